// CQEBView: the main form view of QEB ("Liste"). It shows the open
// quotation: the header values (material price, discounts, project price,
// freight, delivery time, status, resubmission, building project,
// customer), one tab per section with the sections page under the tabs,
// and the buttons for special parts, mixed calculation, overview, quick
// selection, delivery and assembly and price maintenance, each opening its
// dialog. It carries out the article commands of the menu (other costs,
// undo of the mixed calculation, the in-place edits of the current line,
// the position numbering). It is the document's view seam while it
// exists: the document's recalculations show here.
#pragma once

#include <memory>
#include <string>

#include "kwxlib/core/werte.h"
#include "quote/ansichten/formview.h"
#include "quote/document/qebumgebung.h"

class CDlgPageAbschnitte;
class CMyComboBox;
class CParsedEdit;
class CQEBDoc;
class CQebAbschnitt;
class CQebArtikel;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

class CQEBView : public CKWXFormView, public CQebAnsicht {
  Q_OBJECT
 public:
  enum { IDD = 997, HILFE_ID = 8 };
  CQEBView(CQEBDoc& doc, QWidget* parent = nullptr);
  ~CQEBView() override;

  CQEBDoc& Dokument() const { return doc_; }
  CDlgPageAbschnitte* Seite() const { return seite_; }
  QTabBar* Reiter() const { return reiter_; }
  CWDouble& Projektpreis() { return projektpreis_; }

  // The first showing: binds, fills, numbers the sections, builds the page
  // and (unless made by the view switch) asks the start question.
  void OnInitialUpdate();
  // Rebuilds the tabs and shows section n (1-based) at grid row `zeile`.
  void ShowAbschnitt(int n, int zeile);
  // Recomputes the current section and the totals and shows them (0x42A).
  int SummenAktualisieren();
  // The start question (0x40E).
  void OnDateiOeffnen();
  void Anpassen();
  void AbschnittTabsNeu();
  void UebersichtUmschalten();
  // Print of the open quotation: options first, then the print run.
  void Drucken(int art);
  int DruckOptionenSchritt();

  // The buttons: each opens its dialog.
  void OnSonderbauteil();
  void OnMischkalkulation();
  void OnUebersicht();
  void OnSchnellauswahl();
  void OnPreispflege();
  void OnLiefernMontieren();
  // The article commands of the menu: "&Sonstige Kosten..." (32788),
  // "Mischkalkulation rückgängig" (40012), the in-place edits of the
  // current line Alt+1 (32799), Alt+P (32800), Alt+N (32801), its
  // supplement Alt+R (40003) and the position numbering "&Freie Eingabe"
  // (40011) / "&QEB-Vorgabe" (40007).
  void OnSonstigeKosten();
  void OnMischkalkulationRueckgaengig();
  void OnArtikelbezeichnungAendern();
  void OnArtikelpreisAendern();
  void OnArtikelnummerAendern();
  void OnArtikelergaenzung();
  // "Aktuellen Artikel löschen": the line of the current row leaves its
  // section, after a question that names it.
  void OnArtikelLoeschen();
  void OnPositionsnummerFrei();
  void OnPositionsnummerVorgabe();
  // Delivery and assembly with its amount (what the button does after OK).
  void LiefernMontieren(double betrag);
  // Special part: the line filled by the special-part dialog goes into the
  // current section.
  void SonderbauteilUebernehmen(const CQebArtikel& teil);

  int OnBefehl(int befehl) override;
  bool BefehlAktiv(int befehl) const;

  // State the page asks about.
  bool Uebersicht() const { return uebersicht_ != 0; }
  void UebersichtAus();
  bool GridUnterdrueckt() const { return gridUnterdrueckt_ != 0; }
  void SetGridUnterdrueckt(bool on) { gridUnterdrueckt_ = on ? 1 : 0; }
  void SetzeUmschalt(bool on) { umschalt_ = on; }
  void ZeileGeaendert() {}
  bool ErzeugtDurchUmschalten = false;

  // CQebAnsicht (the document's view seam).
  void SummenGeaendert() override;
  void EingabenUebernehmen() override;
  void ZeigeAbschnitt(int abschnNr, int zeile) override { ShowAbschnitt(abschnNr, zeile); }
  void AbschnittEntfaellt(const CQebAbschnitt* abschnitt) override;
  bool DialogAktiv() override { return dialogAktiv_; }
  void SetzeAbschnittReiter(int index, const std::string& text) override;
  void Einblenden(bool zeigen) override;
  void WaehrungGeaendert() override { Waehrungstexte(); }

  QPushButton* Knopf(int id) const;
  QComboBox* StatusCombo() const { return status_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Bauen();
  void Binden();
  void ReiterNeu();
  void AbschnittGewechselt(int index);
  void Waehrungstexte();
  void ProjektUeberschrift();
  // The row editor's position column follows the document's numbering.
  void PositionsspalteAbgleichen();
  // After a change of the current section's lines: the grid anew with the
  // line as current row, the totals recomputed.
  void ZeileNeuAnzeigen(const CQebArtikel* zeile);

  CQEBDoc& doc_;
  CWDouble projektpreis_;
  QGroupBox* gruppe_ = nullptr;
  QComboBox* status_ = nullptr;
  QTabBar* reiter_ = nullptr;
  QWidget* seitenRahmen_ = nullptr;
  CDlgPageAbschnitte* seite_ = nullptr;
  int ersteAktualisierung_ = 1;
  int gridUnterdrueckt_ = 1;
  int uebersicht_ = 0;
  bool umschalt_ = false;
  int aktuellerReiter_ = 0;
  bool angepasst_ = false;
  bool dialogAktiv_ = false;
  bool reiterSperre_ = false;
};
