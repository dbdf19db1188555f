// The small selection dialogs around the cross sections:
// - CDlgInnenAus (141 "Auswahl Innenmaße"): the inner sizes of the product
//   system, or the rows of the inner cross-section table file, which can
//   be added to and deleted here;
// - CDlgInnTHin (142 "Ergänzen Querschnittstabelle"): one new row;
// - CDlgRauhAus (139 "Auswahl mittlere Rauhigkeit Innenschale"): the mean
//   roughness of an inner-shell material;
// - CDlgOptiQuerschnitt (377 "Startquerschnitt Optimieren"): the start size
//   of the cross-section optimisation;
// - CLBQtabStd: the list of the cross-section table, rows green or red;
// - CDlgZusammRohr (371): the question whether two sections are merged.
#pragma once

#include <QDialog>
#include <QListWidget>

#include <string>
#include <vector>

#include "calc/dialogs/abgas/seite.h"
#include "kwxlib/core/werte.h"

class QLabel;

namespace zv::dlg {

class CDlgInnenAus : public CSeitenBasis {
  Q_OBJECT
 public:
  explicit CDlgInnenAus(QWidget* parent);
  void OnInitDialog() override;
  void DialogSchliessen() override;
  void OnHinzufuegen();
  void OnLoeschen();

  // Set by the caller.
  int Form = 0;
  int System = 0;  // 0: no product system on that side
  bool Schacht = false;
  // Results.
  bool Geaendert = false;
  double Erste = 0.0, Zweite = 0.0;
  std::string Datei;  // the table file (set at construction)

  QListWidget* Liste() const { return liste_; }

 private:
  // Adds a row in text order; false when the list is full.
  bool FuegeZeile(const std::string& text);
  QListWidget* liste_;
  int gelesen_ = 0;
  char buchstabe_ = 'R';
};

class CDlgInnTHin : public CSeitenBasis {
  Q_OBJECT
 public:
  explicit CDlgInnTHin(QWidget* parent);
  void OnInitDialog() override;
  void DialogSchliessen() override;

  std::string Form;              // shape letter, "*" appended for the thickness mode
  bool Produkttabelle = false;   // rows of a product: " x " between the sides
  std::string Ergebnis;          // the row text on OK

  CWDouble Erste, Zweite, Dicke;

 private:
  bool dickenModus_ = false;
  std::string buchstabe_;
};

class CDlgRauhAus : public CSeitenBasis {
  Q_OBJECT
 public:
  explicit CDlgRauhAus(QWidget* parent);
  void OnInitDialog() override;
  void DialogSchliessen() override;
  double Rauhigkeit = 0.0;  // m, on OK
  QListWidget* Liste() const { return liste_; }

 private:
  QListWidget* liste_;
};

// The number after "r=" of a roughness row (a comma read as the point); 0
// when the row has none.
double RauhigkeitAusZeile(const std::string& zeile);

class CDlgOptiQuerschnitt : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgOptiQuerschnitt(QWidget* parent);
  // Fills the list (the set-up of the dialog); run by the first showing.
  void Fuelle();
  // The row test: the row's dimensions go into the members; true when its
  // free area reaches the required area.
  bool PruefeStartquerschnitt(const std::string& zeile);
  void accept() override;

  int Form = 0;
  int System = 0;
  double Flaeche = 0.0;  // required area, m2
  double Dh = 0.0, Erste = 0.0, Zweite = 0.0;  // results
  QListWidget* Liste() const { return liste_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QListWidget* liste_;
  bool gefuellt_ = false;
};

// The rows are shown in the text order of their whole text; the caller
// counts them in the order it added them (the n-th row added is its n-th
// variant), so the list translates between both.
class CLBQtabStd : public QListWidget {
  Q_OBJECT
 public:
  explicit CLBQtabStd(QWidget* parent = nullptr);
  // Adds a row in byte-wise text order; returns its index, -1 when the list
  // is full.
  int FuegeZeileHinzu(const std::string& text);
  void LoescheZeilen();
  // A row is bad when its text holds a "-" anywhere.
  static bool IstSchlecht(const std::string& text) { return text.find('-') != std::string::npos; }
  // The text of list row i.
  std::string Zeile(int i) const { return zeilen_.at(static_cast<std::size_t>(i)); }
  // The place in adding order of list row `zeile`, and the list row of the
  // row added as number `nummer`; -1 for none.
  int Nummer(int zeile) const;
  int ZeileDerNummer(int nummer) const;
  // The tab stops of a row: 60, 120, ... 360 device units; a tab moves
  // the text to the next stop beyond what was drawn.
  static int NaechsterTabstopp(int x);

 private:
  std::vector<std::string> zeilen_;  // in list order
};

class CDlgZusammRohr : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgZusammRohr(QWidget* parent);
  int Art = 0;   // 0 secondary-air device, 1 breeches piece, 2 heat exchanger
  int Ort = 0;   // 0 connecting piece, else chimney
  std::string Text;
  std::string Bild;
  // The question text and the picture name of a kind and place.
  static std::string FrageText(int art, int ort);
  static std::string BildName(int art);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QLabel* text_;
};

}  // namespace zv::dlg
