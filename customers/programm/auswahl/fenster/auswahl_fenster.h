// The customer tool's selection, print, mail, serial-letter, overview,
// pool-list, import and settings dialogs, on Qt Widgets. Every control
// carries its control id (kwxId); the work is done by the model of
// customers/programm/auswahl.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "customers/programm/auswahl/auswahl.h"
#include "customers/programm/auswahl/kunden_druck.h"
#include "customers/programm/auswahl/mail_serie.h"
#include "customers/programm/auswahl/pendraxo_import.h"
#include "customers/programm/auswahl/uebersicht.h"
#include "platform/mail/mail.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QKeyEvent;
class QTreeView;
class QTreeWidget;

namespace kunde::auswahl {

// What the dialogs need of the program around them.
struct Umfeld {
  CRecSet* db = nullptr;
  // The customer shown in the main window and its selected page (0
  // discounts, 1 contact log, 2 projects, 3 contact persons). Without the
  // customer object the customer of the number is read from the table.
  const CKunde* aktuellerKunde = nullptr;
  std::function<std::string()> aktuelleKundenNr;
  std::function<int()> aktuelleSeite;
  // How the mail and the serial letter are handed over (tests replace them).
  zv::mail::SendOptions mailOptionen;
  Oeffner serienOeffner;
  // Print destination for the print dialog's buttons; tests export PDFs.
  std::function<bool(int formular, const std::vector<DruckZeile>&, bool vorschau)> drucken;
};

// The selection values that outlive a dialog: the last criteria, the print
// list kind, the contact-person mode (1 or 2), the character-set setting.
struct AuswahlZustand {
  int kriteriumMailSerie = 0;
  int kriteriumDruck = 7;
  int listenart = 0;
  int ansprechModus = 1;
  std::string schluessel;
  std::string kontaktartSerie;  // the keyword text survives in the serial-letter dialog
};
AuswahlZustand& Zustand();

// The e-mail list (template 166), print (159) and serial-letter (164)
// dialogs: the shared criteria controls and lists, each with its own
// buttons.
class CDlgAuswahl : public QDialog {
  Q_OBJECT
 public:
  CDlgAuswahl(Dialog art, const Umfeld& umfeld, QWidget* parent = nullptr);
  Dialog Art() const { return m_Art; }
  // The values as the controls hold them.
  AuswahlWerte Werte() const;
  // The criterion button of that number was clicked.
  void KriteriumGewaehlt(int nummer);
  // Runs the selection; the result of the model.
  Ergebnis AuswahlErstellen();
  // The action buttons: "Senden" (mail), "&Erstellen" (serial letter),
  // "&Weiter >>" and "Druck&vorschau" (print).
  void OnSenden();
  void OnErstellen();
  void OnWeiter();
  void OnVorschau();

  // The property that holds a field's help context, which F1 opens
  // (kwxui::RichteHilfeTasteEin).
  static constexpr const char* kHilfeId = "kwxHilfe";

 private:
  void Aufbauen();
  void HilfeIdsSetzen();
  void KriterienZuruecksetzen();
  void Freigeben(const std::vector<int>& ids, bool an);
  void FuelleListe(QComboBox* box, const std::vector<std::string>& eintraege);
  void LaenderFuellen();
  void PlzNachLandFuellen();
  void LandGeaendertHandler(const QString& geklickt);
  void BedingungenFreigeben(bool an);
  void ListenartenFreigeben();
  void Drucke(bool vorschau);
  std::vector<std::string> Laender() const;

  Dialog m_Art;
  Umfeld m_Umfeld;
  int m_nKriterium = 0;
  QButtonGroup* m_pKriterien = nullptr;
  QButtonGroup* m_pListenart = nullptr;
  QButtonGroup* m_pAnsprech = nullptr;
  QComboBox *m_pSchluessel, *m_pNrVon, *m_pNrBis, *m_pPlzVon, *m_pPlzBis, *m_pFreeKey, *m_pKontaktart;
  QLineEdit* m_pUmsatz;
  QListWidget* m_pLaender;
  QCheckBox *m_pMitUmsatz, *m_pMitSchlagwort;
  bool m_bLaenderAktiv = false;
};

// "Kunden Pool" (template 167).
class CDlgPoolList : public QDialog {
  Q_OBJECT
 public:
  CDlgPoolList(CRecSet& db, int zeichensatz, QWidget* parent = nullptr);
  void ListeNeu();
  void OnLoeschen();
  void OnLeeren();

 private:
  CRecSet& m_Db;
  int m_nZeichensatz;
  QTreeWidget* m_pListe;
};

class UebersichtModell;

// "Kundenübersicht" (template 195).
class CDlgKundenuebersicht : public QDialog {
  Q_OBJECT
 public:
  CDlgKundenuebersicht(CRecSet& db, QWidget* parent = nullptr);
  void ListeNeu();
  void Suchen(const QString& text);
  void OnLoeschen();
  void OnEntfernen();
  void accept() override;
  // The customer number of the chosen row after OK.
  const std::string& Ergebnis() const { return m_sErgebnis; }

 private:
  CRecSet& m_Db;
  int m_nOrdnung = 0;
  // The customers and their deletion marks; the list shows the rows it
  // has room for.
  UebersichtModell* m_pModell;
  QTreeView* m_pListe;
  QLineEdit* m_pSuche;
  QButtonGroup* m_pOrdnung;
  std::string m_sErgebnis;
};

// "Kundendaten "Pendraxoverlund" importieren" (template 101).
class CDlgPendraxoImport : public QDialog {
  Q_OBJECT
 public:
  CDlgPendraxoImport(CRecSet& db, QWidget* parent = nullptr);
  void Lesen();
  void Einmischen();
  void accept() override { Einmischen(); }

 private:
  CRecSet& m_Db;
  std::vector<ImportZeile> m_Zeilen;
  QLineEdit* m_pPfad;
  QTreeWidget* m_pListe;
};

// "Länderkennung" (template 180).
class CDlgLand : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgLand(QWidget* parent = nullptr);
  void accept() override;

 private:
  QLineEdit* m_pLand;
};

// "Zeichensatz" (template 186). The radio buttons change the setting at
// once; OK converts the pool when it differs from the start and stores it.
class CDlgZeichen : public QDialog {
  Q_OBJECT
 public:
  CDlgZeichen(CRecSet& db, int& zeichensatz, QWidget* parent = nullptr);
  void accept() override;

 private:
  CRecSet& m_Db;
  int& m_nZeichensatz;
  int m_nStart;
};

// "Seitenrand" (template 204).
class CDlgFormularKonf : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgFormularKonf(QWidget* parent = nullptr);
  void accept() override;

 private:
  QLineEdit *m_pOben, *m_pLinks;
};

}  // namespace kunde::auswahl
