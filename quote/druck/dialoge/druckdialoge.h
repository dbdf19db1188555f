// The print dialogs of the quotation program: what is to be printed
// (print options), the two printers, the page margin, the firm logo, the
// footer text with its store of text blocks, and the e-mail format. Every
// control carries its dialog id as "kwxId".
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "platform/report/report_job.h"

class CQEBDoc;
class CTabBemerkung;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qdruck {

// Dialog 144 "Was soll gedruckt werden ?".
class CDlgDrkOptionen : public QDialog {
  Q_OBJECT
 public:
  CDlgDrkOptionen(CQEBDoc& doc, QWidget* eltern = nullptr);
  // The members (shown in the controls by Anzeigen, read by Uebernehmen).
  int m_nAuswahl = -1, m_nAusschrModus = -1;
  int m_bAbschnPreis = 1, m_bGesSumme = 1, m_bMwst = 1, m_bKopf = 1, m_bAbsender = 1, m_bArtikel = 1;
  int m_bMwstEP = 0, m_bAnwender = 1, m_bFirma = 1, m_bNetto = 0, m_bLiefernMontieren = 0;
  // The short form of each print selection that has one (quotation, order,
  // delivery note, invoice: the "LUL" keys "Kurzangebot", "Kurzbestellung",
  // "Kurzliefrschein", "Kurzrechnung"), by print selection.
  int m_bKurz[5] = {0, 0, 0, 0, 0};
  // The rules between the controls (after every click on a choice).
  void Regeln();
  // Writes the members into the document and the profile (after OK); the
  // quotation counts as changed when a setting it keeps changed.
  void InsDokument();
  // The profile key of the short form of a print selection; none for one without.
  static const char* KurzformSchluessel(int auswahl);

 private:
  void Anzeigen();
  void Uebernehmen();
  CQEBDoc& m_Doc;
  QButtonGroup* m_pAuswahl;
  QButtonGroup* m_pModus;
  QCheckBox *m_pAbschnPreis, *m_pGesSumme, *m_pMwst, *m_pKopf, *m_pAbsender, *m_pArtikel, *m_pAnwender, *m_pLiefern;
  QCheckBox* m_pKurz;
  int m_nKurzFuer = -1;  // the selection the short-form box shows
};

// Dialog 437 "Drucker definieren".
class CDlgDruckerDEF : public QDialog {
  Q_OBJECT
 public:
  CDlgDruckerDEF(CQEBDoc& doc, QWidget* eltern = nullptr);
  // The system's printer set-up; none when cancelled. Tests set their own.
  std::function<std::optional<zv::report::PrinterSettings>(QWidget*)> Waehler;
  void DruckerDefinieren(int nr);

 private:
  CQEBDoc& m_Doc;
  QLabel *m_pName1, *m_pName2;
};

// Dialog 204 "Seitenrand".
class CDlgFormularKonf : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgFormularKonf(QWidget* eltern = nullptr);
  void DialogSchliessen();

 private:
  QLineEdit *m_pOben, *m_pLinks;
};

// Dialog 104 "Pfad für Logo auswählen".
class dlgLogo : public QDialog {
  Q_OBJECT
 public:
  explicit dlgLogo(QWidget* eltern = nullptr);
  // The open-file dialog; none when cancelled. Tests set their own.
  std::function<std::optional<std::string>(QWidget*)> DateiWaehler;
  void Waehlen();
  void Ok();
  std::string m_strQuelle, m_strDatei, m_strZiel;

 private:
  void ZeigeBild(const std::string& pfad);
  QLineEdit* m_pPfad;
  QLabel* m_pBild;
};

// Dialogs 1544 "Fußtexte" and 389 "Bemerkungstexte": the stored text blocks.
class CDlgTextbausteine : public QDialog {
  Q_OBJECT
 public:
  CDlgTextbausteine(CTabBemerkung& tabelle, int templateId, const QString& titel, QWidget* eltern = nullptr);
  ~CDlgTextbausteine() override;
  std::string m_strText;  // the selected text
  void Auswahl();
  void Loeschen();

 private:
  CTabBemerkung& m_Tab;
  QComboBox* m_pListe;
  QPlainTextEdit* m_pText;
  bool m_bGeloescht = false;
};
class CDlgFussDBV2 : public CDlgTextbausteine {
 public:
  CDlgFussDBV2(CTabBemerkung& t, QWidget* eltern = nullptr);
};
class CDlgBemDBV2 : public CDlgTextbausteine {
 public:
  CDlgBemDBV2(CTabBemerkung& t, QWidget* eltern = nullptr);
};

// A text of the quotation edited with the stored text blocks of the remark
// table: "&Aus Datenb." inserts a block at the caret, "&In Datenb." stores
// the text under a match code. The table is open while the dialog exists.
class CDlgTextMitBausteinen : public QDialog {
  Q_OBJECT
 public:
  ~CDlgTextMitBausteinen() override;
  std::string m_strText;
  void AusDatenbank();
  void InDatenbank();
  // The text-block dialog; tests replace it to pick a block.
  std::function<std::optional<std::string>(CTabBemerkung&, QWidget*)> Bausteinwahl;

 protected:
  CDlgTextMitBausteinen(const std::string& text, int templateId, const char* titel, int hilfeId, QWidget* eltern);

 private:
  QPlainTextEdit* m_pText;
};

// Dialog 146 "Fußtext" (help 49), its blocks from "Fußtexte".
class CDlgFuss : public CDlgTextMitBausteinen {
  Q_OBJECT
 public:
  CDlgFuss(const std::string& text, QWidget* eltern = nullptr);
};

// Dialog 147 "Bemerkungen" (help 67), the remarks of the quotation, its
// blocks from "Bemerkungstexte".
class CDlgBemerk : public CDlgTextMitBausteinen {
  Q_OBJECT
 public:
  CDlgBemerk(const std::string& text, QWidget* eltern = nullptr);
};

// Dialog 218 "Format": 0 RTF, 1 PDF, 2 GAEB, 3 QEB (4 "Alle", hidden).
class CDlgEMailFormat : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgEMailFormat(QWidget* eltern = nullptr);
  int m_nFormat = 0;

 private:
  QButtonGroup* m_pGruppe;
};

}  // namespace qdruck
