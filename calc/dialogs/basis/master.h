// CZvnMasterDLG: the modeless input master dialog. The plant view creates
// it once, hidden, and shows it whenever a part of the plant is to be
// entered. On its right the plant tree (filled by the document) and the
// navigation strip, on its left the page area in which the pages of the
// selected object appear, above them the title band in the object's header
// colours. "Weiter" and "Zurück" walk through the pages of an object and on
// through the objects; past the last one the master posts the calculation
// (40005) to the view and hides.
//
// The master is the broker between the plant and the pages: for the chosen
// tree item it asks the page register (seitenregister.h) to open the
// object's pages on a working copy, and when the user leaves the object it
// has the object take the copy back. Cancel discards the copy.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "calc/dialogs/basis/seitenregister.h"
#include "calc/dialogs/basis/zvndialog.h"

class CKWXSkizze;
class CKWXStatic;
class CZorvaneDoc;
class QFrame;
class QScrollArea;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv::dlg {

class MasterBaum;

// Control ids of template 458.
inline constexpr int IDD_MASTER = 458, IDC_SEITENBEREICH = 1644, IDC_RAHMEN_BAUM = 1607, IDC_BAUM = 1637,
                     IDC_RAHMEN_NAVIGATION = 1606, IDC_TITELBAND = 1374;

class CZvnMasterDLG : public CKWXDialog, public CSeitenWirt {
  Q_OBJECT
 public:
  CZvnMasterDLG(CZorvaneDoc& doc, QWidget* ansicht);
  ~CZvnMasterDLG() override;

  void OnInitDialog() override;
  void Zentrieren() override;

  // Selects the object's top-level item and shows the dialog; false when
  // the tree has no item for it.
  bool ZeigeKomponente(const void* objekt);
  // The view's show commands (32771, 32780, 32785, 40001, 40003, 40006,
  // 32783, 40004, 32777, 41538, 41035); false for another command or an
  // object the plant does not have.
  bool ZeigeBefehl(int befehl);
  static bool IstZeigeBefehl(int befehl);

  // Takes the pages back and closes; the view command that shows the same
  // kind of object again, or 0.
  int UebernehmeSeiten();
  int BefehlDerSeite() const;
  // Drops the pages and has the document fill the tree anew.
  void BaueBaumNeu();
  // The document's requests (the close message with -1 to -4); 1 when the
  // master had pages to take back or drop.
  int DokumentAnfrage(int code);

  // "Weiter" (result 1) and "Zurück" (result 3).
  void DialogSchliessen() override;
  void reject() override { OnMasterSchliessen(kErgebnisAbbruch); }
  std::intptr_t SeitenNachricht(int nachricht, std::intptr_t w, std::intptr_t l) override;

  // Handlers of the page messages.
  int OnNaechsteSeite(bool vonVorn);
  int OnVorherigeSeite();
  void OnErsteEingabe();
  int OnSeitenzweigZeigen(int seite);
  int OnSeitenzweigEntfernen(int seite);
  void OnKomponenteUeberspringen();
  void OnMasterSchliessen(int ergebnis);
  void OnWaehleKomponente(int art, std::intptr_t lage);
  void OnHilfe() override;

  // What the view and the tests look at.
  QTreeWidget* Baum() const { return m_Baum; }
  QLabel* Titelband() const { return m_Titel; }
  QFrame* Seitenbereich() const { return m_Bereich; }
  const EingabeSeiten& Seiten() const { return m_Seiten; }
  CZvnDialog* Seite(int i) const;
  CZvnDialog* AktuelleSeite() const { return Seite(m_AktSeite); }
  int AktuellerSeitenIndex() const { return m_AktSeite; }
  QTreeWidgetItem* AktuellesObjekt() const { return m_AktObjekt; }
  Objektart AktuelleArt() const { return m_Art; }
  CZorvaneDoc& Dokument() { return m_Doc; }
  void SetzeNavWurzel(CKWXSkizze* wurzel);
  CKWXSkizze* NavWurzel() const { return m_NavWurzel; }
  CKWXStatic* Navigationsleiste() const { return m_Leiste; }

  // How the master posts a view command (40005, 40001, 32783); the view
  // sets it. Without one the command is dropped.
  std::function<void(int befehl)> BefehlPosten;
  // Told after the master hid itself through cancel (the view's answer to
  // the old WM_USER+18 with wParam 2).
  std::function<void()> Abgebrochen;
  // Told after an object took its copy back (the view shows the plant anew).
  std::function<void()> NachUebernahme;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void OnBaumAuswahl(QTreeWidgetItem* neu);
  void Waehle(QTreeWidgetItem* item, bool seitenSchritt);
  void ZeigeSeite(int index);
  void LoescheSeiten();
  void SpeichereAlleSeiten();
  bool ErzeugeSeitenFuer(QTreeWidgetItem* item);
  bool SchreibeSeitenZurueck(QTreeWidgetItem* item);
  void PosteBefehl(int befehl);
  void FuelleBaum();
  void SetzeTitel(CZvnDialog* seite);
  QTreeWidgetItem* FindeObjekt(const void* objekt) const;
  QTreeWidgetItem* KindMitDaten(QTreeWidgetItem* eltern, int daten) const;
  QWidget* ErstesTabFeld(CZvnDialog* seite, bool rueckwaerts) const;
  // The page's fields that Tab reaches, in the order it reaches them.
  QList<QWidget*> TabFelder(CZvnDialog* seite) const;
  QWidget* ErstesOffenesFeld(CZvnDialog* seite) const;
  bool HatFehler(CZvnDialog* seite) const;
  // Gives the page area the room the object's pages ask for, within the
  // screen; what does not fit scrolls.
  void PasseSeitenbereichAn();
  // The frame the page area was last reckoned with.
  QSize m_Rahmen;
  // Tells the sketch whether the component being shown is the one edited
  // (state 1) or no longer (state 0); other objects have no sketch element.
  void MarkiereInSkizze(int zustand);
  void LoescheSkizzenmarken();

  CZorvaneDoc& m_Doc;
  QPointer<QWidget> m_Ansicht;
  CKWXSkizze* m_NavWurzel = nullptr;
  CKWXStatic* m_Leiste = nullptr;
  EingabeSeiten m_Seiten;
  int m_AktSeite = -1;
  QTreeWidgetItem* m_AktObjekt = nullptr;
  Objektart m_Art = Objektart::Keine;
  SeitenKontext m_Kontext;
  Seitenregister m_Register;
  bool m_FrischeSeiten = false;
  QTreeWidget* m_Baum = nullptr;
  std::unique_ptr<MasterBaum> m_BaumAdapter;
  QFrame* m_Bereich = nullptr;
  QScrollArea* m_Rollbereich = nullptr;
  QLabel* m_Titel = nullptr;
  QPushButton* m_Weiter = nullptr;
  QPushButton* m_Zurueck = nullptr;
  QPoint m_Ziehpunkt{-1, -1};
  bool m_SeitenSchritt = false;
  bool m_Rueckwaerts = false;
  bool m_Beschaeftigt = false;
  int m_Laufrichtung = 0;  // +1 "Weiter", -1 "Zurück" while the walk selects an item
  int m_Wechsel = 0;       // depth of the tree selection's handling
  int m_WartendesSchliessen = 0;  // a close that came during a change
  bool m_BaumTaste = false;       // the tree's selection moves by its keys
};

}  // namespace zv::dlg
