// The cross-section variant table of the plant view: CDlgQTab (dialog 200
// "Querschnittstabelle"), a modeless window beside the sketch with one row
// per cross section the optimisation tried and its proof marks, and the
// view's side of it (CVariantenTabelle): fill the table after an update
// with valid results, pre-select the first variant that fulfils every
// condition and take it over, take over the variant of a chosen row
// (message 1043), and on closing (message 1042 with 200) keep the variant
// ("Schließen") or write the old cross section back ("Abbruch"), then
// recalculate.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CZorvaneDoc;
class CErgebnis;
class QLabel;
namespace zv::dlg {
class CLBQtabStd;
}
namespace zv::run {
class CRechenlauf;
}

namespace zv::skizze {

class CDlgQTab : public QDialog {
 public:
  enum : int { IDD = 200, IDC_LISTE = 1286, IDC_ALT = 2024, IDC_ERKLAERUNG = 2040, HILFE_ID = 240 };
  explicit CDlgQTab(QWidget* eltern);
  // The list box (CLBQtabStd, control 1286): rows deleted and appended.
  // It shows them green or red in text order; a row is named by its place
  // in adding order (the variant's index) here and in ZeileGewaehlt.
  void LoescheZeilen();
  void FuegeZeileHinzu(const std::string& text);
  void WaehleZeile(int zeile);  // the view's mark: no request back
  int Zeilen() const;
  std::string Zeile(int i) const;
  zv::dlg::CLBQtabStd* Liste() const { return m_Liste; }
  // Control 2040: the legend of the marks until the view puts its
  // explanation there (multiple occupancy).
  void SetzeErklaerung(const std::string& text);
  std::string Erklaerung() const;
  // The old cross section (shape code 0 round, 1 square, 2 rectangular,
  // 3 oval; hydraulic diameter and the two clear widths in m) as the line
  // "Alter Querschnitt : ..." (strings 1300, 1310, 1320, 1330); empty when
  // all three values are 0.
  void SetzeAlterQuerschnitt(int form, double dh, double a, double b);
  QLabel* AlterQuerschnitt() const { return m_Alt; }
  bool Abgebrochen() const { return m_Abbruch; }
  // Row chosen (message 1043) and window closed (message 1042, 200).
  std::function<void(int zeile)> ZeileGewaehlt;
  std::function<void()> Geschlossen;
  // Button 1 "Schließen", button 2 "Abbruch" (only this one sets the
  // cancel flag). With no one told of the closing (no owner), the window
  // ends like a dialog.
  void Schliesse(bool abbruch);

 protected:
  void reject() override { Schliesse(true); }

 private:
  zv::dlg::CLBQtabStd* m_Liste;
  QLabel* m_Erklaerung;
  QLabel* m_Alt;
  bool m_Abbruch = false;
};

// The row text of a single-occupancy variant: the size by the first
// record's shape ("Dh = %.3f m", "Lw = %.3f m", "%.3f x %.3f m"), then per
// record "\tVL" or "\tTL", " NLV" for a secondary-air case of a plant with
// a secondary-air device, and " +" or " -" by its proof.
std::string VariantenZeile(const std::vector<std::unique_ptr<CErgebnis>>& ergebnisse, int form, double dh,
                           double a, double b, bool nebenluft);

class CVariantenTabelle {
 public:
  CVariantenTabelle(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, QWidget* ansicht);
  ~CVariantenTabelle();
  // After an update with valid results; `offen` the update's hint.
  void Aktualisiere(int offen, bool automatik);
  // Message 1043.
  void UebernimmVariante(int zeile);
  // Message 1042 with 200.
  void Geschlossen();
  CDlgQTab* Fenster() const { return m_Fenster; }
  void Schliesse();
  // What the table asks of the program: all views of the document
  // updated, a command posted (40005 after closing).
  std::function<void()> AktualisiereAnsichten;
  std::function<void(int befehl)> PosteBefehl;

 private:
  void Fuelle();
  void FuelleMF();
  void AlterQuerschnittZurueck();
  CZorvaneDoc& m_Doc;
  zv::run::CRechenlauf& m_Lauf;
  QWidget* m_Ansicht;
  CDlgQTab* m_Fenster = nullptr;
};

}  // namespace zv::skizze
