// CListDlgArtikel: the row editor of the article grid on the sections page.
// Its cells are the position, the article number, description 1, the unit
// price, the quantity, the line total and the switch "A" (alternative).
// Only the quantity is typed in directly; description, unit price and
// article number are opened in place by the commands "Artikelbezeichnung&1
// ändern" (Alt+1), "Artikel&preis ändern" (Alt+P) and "Artikel&nummer
// ändern" (Alt+N) and taken over when their edit loses the focus: a typed
// price becomes the line's price in both currencies, a typed article
// number loads that catalogue article into the line. The position is a
// label while the document numbers automatically and an edit in free
// input ("Positionsn&ummer" / "&Freie Eingabe").
//
// CListDlgSonder: the row editor of the special-part list (article number,
// two description lines, unit price; read-only).
#pragma once

#include <functional>
#include <string>

#include "kwxlib/core/werte.h"
#include "quote/ansichten/kwxgrid.h"

class CParsedEdit;
class CQebAbschnitt;
class CQebArtikel;
class QCheckBox;
class QLabel;

class CListDlgArtikel : public CDlgListBox {
  Q_OBJECT
 public:
  enum {
    IDD = 999,
    IDC_POSNR = 1024,
    IDC_POSNR_FREI = 1310,
    IDC_ARTNR = 1022,
    IDC_ARTNR_EDIT = 1299,
    IDC_BEZEICH = 1008,
    IDC_BEZEICH_EDIT = 1301,
    IDC_PREIS = 1011,
    IDC_PREIS_EDIT = 1302,
    IDC_ANZAHL = 1010,
    IDC_GPREIS = 1021,
    IDC_ALTERNATIV = 1087
  };
  CListDlgArtikel();

  void BindeZeile(void* zeile) override;
  void Leeren() override;
  // A line without a euro catalogue price.
  bool OhnePreis(void* zeile) const override;
  CQebArtikel* Artikel() const { return artikel_; }
  int OnWertGeaendert(int controlId, CWerte* wert) override;
  bool DatenAustausch(bool speichern) override;

  // The quantity field takes the focus (the view's first field).
  void MengeFokus();
  // The in-place edits of the commands Alt+1, Alt+P and Alt+N: each hides
  // its label, shows its edit with the current value and gives it the
  // focus; false without a line.
  bool BezeichnungBearbeiten();
  bool PreisBearbeiten();
  bool ArtikelnummerBearbeiten();
  // The position column: the edit of free input or the label of automatic
  // numbering.
  void FreiePositionsnummer();
  void AutomatischePositionsnummer();
  bool FreieEingabe() const { return frei_; }

  // The section whose lines the editor edits (the article number look-up
  // takes its system).
  std::function<CQebAbschnitt*()> Abschnitt;
  // The page's hint line: the second description of the line.
  std::function<void(const std::string&)> Hinweis;

  // The column geometry of the template, without the marker strip (x,
  // width).
  struct Spalte {
    int x, breite;
  };
  static Spalte SpalteVon(int controlId);
  static constexpr int kHoehe = 22;
  // Where the cell of that id lies now in the editor (marker strip
  // included), which the page's headings follow.
  Spalte Zelle(int controlId) const;

  // The screen adaptation, once, with the page's factors: nothing on a
  // screen 1024 pixels wide; otherwise at 96 pixels per inch the row is a
  // tenth less tall than the page's rows (fy / 1.1), at other densities
  // both factors also take 96 / density; then cells and font scale.
  void PasseAnBildschirm(double fx, double fy);
  bool Angepasst() const { return angepasst_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BezeichnungFertig();
  void PreisFertig();
  void ArtikelnummerFertig();
  void Anmelden();
  void ZeigeHinweis();
  void Neuberechnet();

  CQebArtikel* artikel_ = nullptr;
  CWDouble leer_;  // what the fields show without a line
  QLabel* pos_;
  CParsedEdit* posFrei_;
  QLabel* artNr_;
  CParsedEdit* artNrEdit_;
  QLabel* bezeich_;
  CParsedEdit* bezeichEdit_;
  QLabel* preis_;
  CParsedEdit* preisEdit_;
  CParsedEdit* anzahl_;
  QLabel* gesamt_;
  QCheckBox* alt_;
  bool frei_ = false;
  bool angepasst_ = false;
};

class CListDlgSonder : public CDlgListBox {
  Q_OBJECT
 public:
  enum { IDD = 142 };
  CListDlgSonder();
  void BindeZeile(void* zeile) override;
  void Leeren() override;
  CQebArtikel* Artikel() const { return artikel_; }
  bool DatenAustausch(bool speichern) override;

 private:
  CQebArtikel* artikel_ = nullptr;
  QLabel* artNr_;
  QLabel* bezeich1_;
  QLabel* bezeich2_;
  QLabel* preis_;
};
