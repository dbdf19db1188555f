/*
 * Lets the user pick or add inner pipe dimensions, a wall roughness or a starting cross-section,
 * and asks whether two sections shall be joined. The selection dialogs keep their data as row
 * text: a chosen row is parsed again to get its numbers, so display format and parser must stay in
 * step. Sizes come from the selected system if it has any for the form, otherwise from the table
 * file. Inputs such as Form, System, Art and Ort are read when a dialog is initialised or shown,
 * so they must be set before that; results are left in members. A list class with its own painter
 * shows rows in red or green.
 */
#include "calc/dialogs/abgas/querschnittdialoge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/dialogs/abgas/innentab.h"
#include "calc/physics/components/modul.h"
#include "calc/physics/components/querschnitte.h"
#include "calc/physics/components/rohr.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/textformat.h"
#include "platform/text/string_table.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {
// A list box takes at most this many rows, as the old list boxes did.
constexpr int kMaxZeilen = 32767;
const char* const kVoll = "Es können keine weitere Elemente in die Listbox gebracht werden !";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Inserts a row into a list kept in byte-wise text order; returns its row.
int SortiertEinfuegen(QListWidget* l, const std::string& text) {
  // Equal texts go behind their equals: "0.200" put into "0.150", "0.200", "0.250" gets row 2.
  // Byte order matches number order only while the integer parts have the same length, since
  // "10.000" sorts before "2.000".
  int i = 0;
  while (i < l->count() && S(l->item(i)->text()) <= text) ++i;
  l->insertItem(i, Q(text));
  return i;
}

// The layout is returned without a parent; the caller must add it to another layout, which then
// owns it.
QHBoxLayout* Knoepfe(CKWXDialog* d, std::initializer_list<std::pair<const char*, int>> k) {
  auto* h = new QHBoxLayout;
  h->addStretch();
  for (const auto& [text, id] : k) h->addWidget(d->ErzeugeKnopf(QString::fromUtf8(text), id));
  return h;
}

// The text is formed with Status 0 and the old Status is put back afterwards, so the caller's
// value is unchanged.
std::string OhneStern(CWDouble& w) {
  const auto s = w.Status;
  w.Status = 0;
  std::string t;
  w.GetWertText(t);
  w.Status = s;
  return t;
}
}  // namespace

// ---- CDlgInnenAus ----

CDlgInnenAus::CDlgInnenAus(QWidget* parent) : CSeitenBasis(141, parent, nullptr) {
  setWindowFlags(Qt::Dialog);
  setWindowTitle("Auswahl Innenmaße");
  HilfeId = 204;
  // OnInitDialog() reads this file and DialogSchliessen() writes it back, so Datei must not change
  // while the dialog is open.
  Datei = CRohr::InnentabDatei();
  auto* v = new QVBoxLayout(this);
  v->addWidget(NeuesLabel(1168, "Durchmesser [m]"));
  liste_ = new QListWidget(this);
  kwxui::SetzeId(liste_, 1167);
  v->addWidget(liste_);
  auto* h = new QHBoxLayout;
  auto* neu = new QPushButton("&Hinzufügen...", this);
  kwxui::SetzeId(neu, 1166);
  auto* weg = new QPushButton("&Löschen", this);
  kwxui::SetzeId(weg, 1169);
  h->addWidget(neu);
  h->addWidget(weg);
  h->addStretch();
  v->addLayout(h);
  v->addLayout(Knoepfe(this, {{"&Weiter", kwxui::IDOK}, {"Hilfe", kwxui::ID_HILFE}, {"Abbruch", kwxui::IDCANCEL}}));
  // Both buttons stay hidden until OnInitDialog() finds that the rows come from the table file,
  // the only source that can be edited here.
  neu->hide();
  weg->hide();
  connect(neu, &QPushButton::clicked, this, [this] { OnHinzufuegen(); });
  connect(weg, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  // A double click takes the full closing path, so changes to the table are written as well.
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { DialogSchliessen(); });
  resize(300, 320);
}

// Returns false when the list is full, after telling the user. Loops must stop then, or the
// message would come again for each further row.
bool CDlgInnenAus::FuegeZeile(const std::string& text) {
  if (liste_->count() >= kMaxZeilen) {
    kwx::messages().messageBox(kVoll, "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return false;
  }
  SortiertEinfuegen(liste_, text);
  return true;
}

void CDlgInnenAus::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  buchstabe_ = FormBuchstabe(Form);
  if (Form == 1) SetzeText(1168, "Kantenlänge [m]");
  else if (Form >= 2) SetzeText(1168, "Länge x Breite [m]");
  const SystemQuerschnitte* q = GetSystemQuerschnitte();
  const std::vector<SystemGroesse> groessen =
      q != nullptr && System > 0 ? q->Groessen(System, Form) : std::vector<SystemGroesse>{};
  // No system, or a system without sizes for this form, falls back to the table file and allows
  // editing.
  if (groessen.empty()) {
    Zeige(1166, true);
    Zeige(1169, true);
    const auto zeilen = LeseInnentabZeilen(Datei, buchstabe_);
    // Counts the rows read, not the rows shown, because SchreibeInnentab() is given this number
    // along with the new rows. It must keep its value when rows are added or deleted.
    gelesen_ = static_cast<int>(zeilen.size());
    for (const auto& z : zeilen)
      if (!FuegeZeile(InnentabAnzeige(z))) break;
  } else {
    // The sizes of a system are fixed. With both buttons disabled their handlers cannot set
    // Geaendert, so closing does not write these sizes into the table file.
    Aktiviere(1166, false);
    Aktiviere(1169, false);
    for (const SystemGroesse& g : groessen) {
      std::string t;
      // For a shaft the row shows W1S and W2S in place of the two widths: form 0 uses W1S, form 1
      // uses W2S, the others use both. A size whose W1S is 0 has no such values and shows its
      // normal widths.
      if (Schacht && g.W1S != 0)
        t = Form == 0 ? FormatiereText("%0.3f", {g.W1S})
            : Form == 1 ? FormatiereText("%0.3f", {g.W2S})
                        : FormatiereText("%0.3f\tx\t%0.3f", {g.W1S, g.W2S});
      else
        t = Form <= 1 ? FormatiereText("%0.3f", {g.Weite1}) : FormatiereText("%0.3f\tx\t%0.3f", {g.Weite1, g.Weite2});
      // Sizes are compared as shown, with three decimals: 0.1801 and 0.1804 both read "0.180" and
      // make one row.
      if (!liste_->findItems(Q(t), Qt::MatchExactly).isEmpty()) continue;
      if (!FuegeZeile(t)) break;
    }
    gelesen_ = liste_->count();
  }
  // Preselecting a row means that confirming at once gives a result; only an empty list leaves
  // nothing to choose.
  if (liste_->count() > 0) liste_->setCurrentRow(0);
}

void CDlgInnenAus::OnHinzufuegen() {
  CDlgInnTHin neu(this);
  // The letter is passed without a "*", so the input dialog asks for no wall thickness.
  neu.Form = std::string(1, buchstabe_);
  if (neu.exec() != QDialog::Accepted) return;
  // A row refused by the full list does not count as a change, so it alone does not cause the file
  // to be rewritten.
  if (FuegeZeile(neu.Ergebnis)) Geaendert = true;
}

void CDlgInnenAus::OnLoeschen() {
  const int i = liste_->currentRow();
  if (i < 0) return;
  // takeItem() only removes the item from the list and hands over its ownership, so it must be
  // deleted here.
  delete liste_->takeItem(i);
  // The selection moves to the row that took the deleted one's place, or to the new last row:
  // after deleting row 4 of rows 0 to 4 it is row 3.
  if (liste_->count() > 0) liste_->setCurrentRow(std::min(i, liste_->count() - 1));
  Geaendert = true;
}

void CDlgInnenAus::DialogSchliessen() {
  WerteAustauschen(true);
  // The table is written before the selection is looked at. Deleting the last row is thus saved
  // even though the dialog then ends as rejected. A failed write is reported but does not stop the
  // choice.
  if (Geaendert) {
    std::vector<std::string> zeilen;
    for (int j = 0; j < liste_->count(); ++j) zeilen.push_back(S(liste_->item(j)->text()));
    if (!SchreibeInnentab(Datei, buchstabe_, gelesen_, zeilen))
      kwx::messages().messageBox("Fehler beim Schreiben der Querschnittstabelle !", "", kwx::Buttons::Ok,
                                 kwx::Icon::Error);
  }
  QListWidgetItem* gewaehlt = liste_->currentItem();
  if (gewaehlt == nullptr) {
    done(QDialog::Rejected);
    return;
  }
  // The dimensions are read back from the visible text, so they carry the precision shown in the
  // row.
  LeseZeilenmasse(S(gewaehlt->text()), Erste, Zweite);
  done(QDialog::Accepted);
}

// ---- CDlgInnTHin ----

CDlgInnTHin::CDlgInnTHin(QWidget* parent) : CSeitenBasis(142, parent, nullptr) {
  setWindowFlags(Qt::Dialog);
  setWindowTitle("Ergänzen Querschnittstabelle");
  HilfeId = 204;
  Erste.SetBeschreibung(1175, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 63, 0.05, 2.0);
  Zweite.SetBeschreibung(1178, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 63, 0.05, 2.0);
  Dicke.SetBeschreibung(1182, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 69, 0.0001,
                        1.0);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  g->addWidget(NeuesLabel(1176, "&Durchmesser :"), 0, 0);
  g->addWidget(NeuesEdit(1175), 0, 1);
  g->addWidget(NeuesLabel(0, "m"), 0, 2);
  g->addWidget(NeuesLabel(1177, "&Breite :"), 1, 0);
  g->addWidget(NeuesEdit(1178), 1, 1);
  g->addWidget(NeuesLabel(1179, "m"), 1, 2);
  g->addWidget(NeuesLabel(1181, "Wan&gendicke :"), 2, 0);
  g->addWidget(NeuesEdit(1182), 2, 1);
  g->addWidget(NeuesLabel(1183, "m"), 2, 2);
  v->addLayout(g);
  v->addLayout(Knoepfe(this, {{"&Weiter", kwxui::IDOK}, {"Hilfe", kwxui::ID_HILFE}, {"Abbruch", kwxui::IDCANCEL}}));
  // Only the first width is visible at the start; OnInitDialog() brings back the fields that Form
  // asks for.
  for (int id : {1177, 1178, 1179, 1181, 1182, 1183}) Zeige(id, false);
  resize(280, 150);
}

void CDlgInnTHin::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  for (CWDouble* w : {&Erste, &Zweite, &Dicke}) {
    Element<CParsedEdit>(this, w->ControlId)->SubclassWert(w, this);
    WertAnmelden(w);
  }
  buchstabe_ = Form;
  // A "*" in Form switches on the wall thickness and is cut off: "O*" gives the letter "O" with
  // dickenModus_ set. The comparisons below and in DialogSchliessen() rely on the bare letter.
  if (const auto stern = buchstabe_.find('*'); stern != std::string::npos) {
    dickenModus_ = true;
    buchstabe_.resize(stern);
    for (int id : {1181, 1182, 1183}) Zeige(id, true);
  }
  // "O" is given a second width here. "Q" only changes the label of the first, and "R" keeps the
  // diameter.
  if (buchstabe_ == "O") {
    for (int id : {1177, 1178, 1179}) Zeige(id, true);
    SetzeText(1176, "lichte Weite &1");
  } else if (buchstabe_ == "Q") {
    SetzeText(1176, "lichte We&ite");
  }
  WerteAustauschen(false);
}

void CDlgInnTHin::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  auto ausserhalb = [](const CWDouble& w, double wert) { return wert < w.Minimum || wert > w.Maximum; };
  auto melde = [this](const CWDouble& w, int fokus) {
    kwx::messages().messageBox(FormatiereText(zv::text::loadString(w.GrenzMeldungId), {w.Minimum, w.Maximum}), "",
                               kwx::Buttons::Ok, kwx::Icon::Warning);
    if (QWidget* f = kwxui::GetDlgItem(this, fokus)) f->setFocus();
  };
  // For "R" and "Q" the second width is neither checked nor put into the result. Other forms check
  // both widths against the limits of Erste; Zweite is set up with the same ones.
  const bool einfach = buchstabe_ == "R" || buchstabe_ == "Q";
  if (einfach ? ausserhalb(Erste, Erste.Wert) : (ausserhalb(Erste, Erste.Wert) || ausserhalb(Erste, Zweite.Wert))) {
    melde(Erste, 1175);
    return;
  }
  // A thickness of 0 means not given: it passes the check and is left out of the result.
  if (dickenModus_ && Dicke.Wert != 0 && ausserhalb(Dicke, Dicke.Wert)) {
    melde(Dicke, 1182);
    return;
  }
  // Builds the row for the calling list. Two widths are joined by tab, x, tab, the form
  // CDlgInnenAus uses for its own rows, or by " x " for a product table; a thickness follows after
  // " * ".
  Ergebnis = OhneStern(Erste);
  if (!einfach) Ergebnis += (Produkttabelle ? " x " : "\tx\t") + OhneStern(Zweite);
  if (dickenModus_ && Dicke.Wert != 0) Ergebnis += " * " + OhneStern(Dicke);
  done(QDialog::Accepted);
}

// ---- CDlgRauhAus ----

double RauhigkeitAusZeile(const std::string& zeile) {
  const auto r = zeile.find("r=");
  if (r == std::string::npos) return 0.0;
  double erste = 0.0, zweite = 0.0;
  LeseZeilenmasse(zeile.substr(r + 2), erste, zweite);
  return erste;
}

CDlgRauhAus::CDlgRauhAus(QWidget* parent) : CSeitenBasis(139, parent, nullptr) {
  setWindowFlags(Qt::Dialog);
  setWindowTitle("Auswahl mittlere Rauhigkeit Innenschale");
  HilfeId = 251;
  auto* v = new QVBoxLayout(this);
  v->addWidget(NeuesLabel(0, "Bezeichnung                       Rauhigkeit [m]"));
  liste_ = new QListWidget(this);
  kwxui::SetzeId(liste_, 1160);
  v->addWidget(liste_);
  v->addLayout(Knoepfe(this, {{"&Weiter", kwxui::IDOK}, {"Abbruch", kwxui::IDCANCEL}}));
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { DialogSchliessen(); });
  resize(420, 300);
}

void CDlgRauhAus::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  CDatenbank* db = zv::plant::Datenbank();
  // Without a database the list stays empty, and closing then ends as rejected.
  if (db != nullptr && db->m_pSonst) {
    for (const auto& [bez, werte] : db->m_pSonst->Eintraege("RAUH")) {
      if (liste_->count() >= kMaxZeilen) {
        kwx::messages().messageBox(kVoll, "", kwx::Buttons::Ok, kwx::Icon::Warning);
        break;
      }
      // Name and values become one text, with tabs in place of "@". The "r=" part must remain
      // visible, as DialogSchliessen() reads the roughness from this text. Rows keep the order of
      // the table and are not sorted.
      std::string t = bez + werte;
      std::replace(t.begin(), t.end(), '@', '\t');
      liste_->addItem(Q(t));
    }
  }
  if (liste_->count() > 0) liste_->setCurrentRow(0);
}

void CDlgRauhAus::DialogSchliessen() {
  QListWidgetItem* gewaehlt = liste_->currentItem();
  // A row without a roughness (no "r=" or 0) gives no value: taking 0 as
  // the roughness of a wall would be a wrong input, so the choice counts
  // as cancelled.
  Rauhigkeit = gewaehlt ? RauhigkeitAusZeile(S(gewaehlt->text())) : 0.0;
  done(Rauhigkeit > 0.0 ? QDialog::Accepted : QDialog::Rejected);
}

// ---- CDlgOptiQuerschnitt ----

CDlgOptiQuerschnitt::CDlgOptiQuerschnitt(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Startquerschnitt Optimieren");
  auto* v = new QVBoxLayout(this);
  auto* text = new QLabel(
      "Wählen Sie hier den Querschnitt aus, ab dem optimiert werden soll.\nIst bereits ein Querschnitt markiert, "
      "ist dies der empfohlene Startquerschnitt.",
      this);
  kwxui::SetzeId(text, 1495);
  text->setStyleSheet("color: rgb(0, 0, 255);");
  text->setWordWrap(true);
  v->addWidget(text);
  liste_ = new QListWidget(this);
  kwxui::SetzeId(liste_, 1497);
  v->addWidget(liste_);
  auto* h = new QHBoxLayout;
  h->addStretch();
  auto* ok = new QPushButton("&Weiter", this);
  kwxui::SetzeId(ok, kwxui::IDOK);
  auto* ab = new QPushButton("Abbruch", this);
  kwxui::SetzeId(ab, kwxui::IDCANCEL);
  h->addWidget(ok);
  h->addWidget(ab);
  v->addLayout(h);
  // accept() is virtual, so the button and the double click both reach the version of this class,
  // which rereads the chosen row.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
  connect(liste_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  resize(360, 300);
}

void CDlgOptiQuerschnitt::showEvent(QShowEvent* e) {
  // A dialog can be shown more than once; the flag keeps a later show event from refilling the
  // list and losing the user's selection. Filling this late lets the caller set Form, System and
  // Flaeche after construction.
  if (!gefuellt_) Fuelle();
  QDialog::showEvent(e);
}

void CDlgOptiQuerschnitt::Fuelle() {
  gefuellt_ = true;
  liste_->clear();
  const char b = FormBuchstabe(Form);
  std::vector<std::string> zeilen;
  const SystemQuerschnitte* q = GetSystemQuerschnitte();
  const auto groessen = q != nullptr && System > 0 ? q->Groessen(System, Form) : std::vector<SystemGroesse>{};
  if (groessen.empty()) {
    for (const auto& z : LeseInnentabZeilen(CRohr::InnentabDatei(), b)) zeilen.push_back(InnentabAnzeige(z));
  } else {
    for (const auto& g : groessen)
      zeilen.push_back(Form <= 1 ? FormatiereText("%0.3f", {g.Weite1})
                                 : FormatiereText("%0.3f\tx\t%0.3f", {g.Weite1, g.Weite2}));
  }
  // Held as an item pointer and not as a row number, because rows inserted above it later would
  // shift the number.
  QListWidgetItem* vorschlag = nullptr;
  for (const auto& z : zeilen) {
    if (liste_->count() >= kMaxZeilen) {
      kwx::messages().messageBox(kVoll, "", kwx::Buttons::Ok, kwx::Icon::Warning);
      break;
    }
    const int i = SortiertEinfuegen(liste_, z);
    // The proposal is the first passing row in reading order; it stays
    // selected while later rows are sorted in around it.
    if (vorschlag == nullptr && PruefeStartquerschnitt(z)) vorschlag = liste_->item(i);
  }
  // Without a passing row nothing is selected, and accept() then rejects until the user picks one.
  if (vorschlag) liste_->setCurrentItem(vorschlag);
  else liste_->setCurrentRow(-1);
}

// Besides answering, this writes Erste and Zweite, and Dh once the area is computed. They always
// belong to the row tested last.
bool CDlgOptiQuerschnitt::PruefeStartquerschnitt(const std::string& zeile) {
  LeseZeilenmasse(zeile, Erste, Zweite);
  double flaeche = 0.0, umfang = 0.0, dh = Erste;
  // Forms with two widths need both above 0. The early return leaves Dh as it was.
  if (Form >= 2 && (Erste <= 0 || Zweite <= 0)) return false;
  BerechneQuerschnittInnen(Erste, Erste, Zweite, Form, &flaeche, &umfang, &dh);
  Dh = dh;
  // Flaeche is the least area needed. With 0.03 m² a round section of 0.200 m passes with about
  // 0.0314, while 0.190 m fails with about 0.0284.
  return Flaeche <= flaeche;
}

void CDlgOptiQuerschnitt::accept() {
  QListWidgetItem* gewaehlt = liste_->currentItem();
  // In Qt an item can be current without being selected, for instance after it was deselected, so
  // both are tested.
  if (gewaehlt == nullptr || !gewaehlt->isSelected()) {
    reject();
    return;
  }
  // Called for its side effects: filling the list left the dimensions of some other row in the
  // members. The answer is ignored, so the user may also start from a section smaller than the one
  // needed.
  PruefeStartquerschnitt(S(gewaehlt->text()));
  QDialog::accept();
}

// ---- CLBQtabStd ----

namespace {
// Draws the rows of CLBQtabStd, with the colour telling whether IstSchlecht() finds the row's text
// bad: red for bad, green for good.
class QtabZeichner : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const std::string text = S(i.data().toString());
    if (text.empty()) return;
    const bool schlecht = CLBQtabStd::IstSchlecht(text);
    const bool gewaehlt = o.state & QStyle::State_Selected;
    p->save();
    // Selection swaps the colours: a selected row is white with a black frame and keeps its
    // verdict in the text colour, so it can still be told apart.
    if (gewaehlt) {
      p->fillRect(o.rect, Qt::white);
      p->setPen(Qt::black);
      // drawRect() with a thin pen reaches one pixel past the width and height, so the frame is
      // shrunk to stay inside the row.
      p->drawRect(o.rect.adjusted(0, 0, -1, -1));
      p->setPen(schlecht ? QColor(255, 0, 0) : QColor(0, 128, 0));
    } else {
      p->fillRect(o.rect, schlecht ? QColor(255, 0, 0) : QColor(0, 255, 0));
      p->setPen(schlecht ? Qt::white : Qt::black);
    }
    // The text from the left of the item, each tab to the next tab stop.
    int x = 0;
    const QStringList teile = i.data().toString().split('\t');
    for (int k = 0; k < teile.size(); ++k) {
      // x counts from the row's left edge. A first part 40 pixels wide lets the next begin at 60;
      // one 70 wide moves it on to 120.
      if (k > 0) x = CLBQtabStd::NaechsterTabstopp(x);
      p->drawText(QRect(o.rect.left() + x, o.rect.top(), o.rect.width(), o.rect.height()),
                  Qt::AlignVCenter | Qt::AlignLeft, teile[k]);
      x += p->fontMetrics().horizontalAdvance(teile[k]);
    }
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QSize s = QStyledItemDelegate::sizeHint(o, i);
    return {s.width(), std::max(s.height(), 16)};
  }
};
}  // namespace

CLBQtabStd::CLBQtabStd(QWidget* parent) : QListWidget(parent) {
  kwxui::SetzeId(this, 1286);
  // The view does not take ownership of a delegate; the parent given here deletes it together with
  // the list.
  setItemDelegate(new QtabZeichner(this));
}

int CLBQtabStd::FuegeZeileHinzu(const std::string& text) {
  if (count() >= kMaxZeilen) return -1;
  // The number is the order of arrival and stays with the item while sorting moves its row: after
  // adding "b" and then "a", "b" has number 0 but stands in row 1.
  const int nummer = count();
  const int i = SortiertEinfuegen(this, text);
  item(i)->setData(Qt::UserRole, nummer);
  // zeilen_ mirrors the sorted rows, so the text must go in at the same index as the item.
  zeilen_.insert(zeilen_.begin() + i, text);
  return i;
}

int CLBQtabStd::Nummer(int zeile) const {
  const QListWidgetItem* e = zeile >= 0 && zeile < count() ? item(zeile) : nullptr;
  return e ? e->data(Qt::UserRole).toInt() : -1;
}

// The reverse of Nummer(), found by searching all rows, since later insertions shift them. An
// unknown number gives -1.
int CLBQtabStd::ZeileDerNummer(int nummer) const {
  for (int z = 0; z < count(); ++z)
    if (item(z)->data(Qt::UserRole).toInt() == nummer) return z;
  return -1;
}

// The stop must lie to the right of x: 0 goes to 60, 60 itself to 120, and 360 to 364.
int CLBQtabStd::NaechsterTabstopp(int x) {
  for (int stopp = 60; stopp <= 360; stopp += 60)
    if (stopp > x) return stopp;
  // Past the last stop a tab is one blank's width.
  return x + 4;
}

// Both must be emptied together to stay parallel. The numbering then starts again at 0, so numbers
// kept from before no longer fit.
void CLBQtabStd::LoescheZeilen() {
  clear();
  zeilen_.clear();
}

// ---- CDlgZusammRohr ----

std::string CDlgZusammRohr::FrageText(int art, int ort) {
  // Place 0 is the connecting piece; every other value is taken as the chimney.
  const bool schorn = ort != 0;
  switch (art) {
    case 0:
      return schorn ? "Sie haben eine Nebenluftvorrichtung aus dem Schornstein entfernt.\nSoll Zorvane den Abschnitt bis "
                      "zur Nebenluftvorrichtung und den Abschnitt ab der Nebenluftvorrichtung zusammenfassen?\n(Bezug "
                      "ist der Abschnitt bis zur Auftrennung des Nebenluftvorrichtung)"
                    : "Sie haben eine Nebenluftvorrichtung aus dem Verbindungsstück entfernt.\nSoll Zorvane den "
                      "Abschnitt bis zur Nebenluftvorrichtung und den Abschnitt ab der Nebenluftvorrichtung "
                      "zusammenfassen?\n(Bezug ist der Abschnitt bis zur Nebenluftvorrichtung)";
    case 1:
      // The std::string around the choice is needed, since two plain C texts cannot be joined with
      // +.
      return std::string(schorn ? "Sie haben das Hosenstück aus dem Schornstein entfernt."
                                : "Sie haben das Hosenstück aus dem Verbindungsstück entfernt.") +
             "\nSoll Zorvane den Abschnitt bis zur Auftrennung des Abgasweges und den Abschnitt ab der Auftrennung "
             "des Abgasweges zusammenfassen?\n(Bezug ist der Abschnitt bis zur Auftrennung des Abgasweges)";
    // Any art other than 0 and 1 is treated as the heat exchanger.
    default:
      return std::string(schorn ? "Sie haben den Wärmetauscher aus dem Schornstein entfernt."
                                : "Sie haben den Wärmetauscher aus dem Verbindungsstück entfernt.") +
             "\nSoll Zorvane den Abschnitt bis zum Wärmetauscher und den Abschnitt ab dem Wärmetauscher "
             "zusammenfassen?\n(Bezug ist der Abschnitt bis zum Wärmetauscher)";
  }
}

std::string CDlgZusammRohr::BildName(int art) { return art == 1 ? "IDB_ROHR_ZU_1" : "IDB_ROHR_ZU"; }

CDlgZusammRohr::CDlgZusammRohr(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Anschnitte zusammenführen");
  auto* v = new QVBoxLayout(this);
  text_ = new QLabel(this);
  kwxui::SetzeId(text_, 1479);
  text_->setWordWrap(true);
  text_->setStyleSheet("color: rgb(0, 128, 0);");
  v->addWidget(text_);
  auto* bild = new QLabel(this);
  kwxui::SetzeId(bild, 1477);
  bild->hide();
  auto* h = new QHBoxLayout;
  h->addStretch();
  auto* ja = new QPushButton("&Ja", this);
  kwxui::SetzeId(ja, kwxui::IDOK);
  auto* nein = new QPushButton("&Nein", this);
  kwxui::SetzeId(nein, kwxui::IDCANCEL);
  auto* hilfe = new QPushButton("&Hilfe", this);
  kwxui::SetzeId(hilfe, kwxui::ID_HILFE);
  h->addWidget(ja);
  h->addWidget(nein);
  h->addWidget(hilfe);
  v->addLayout(h);
  connect(ja, &QPushButton::clicked, this, &QDialog::accept);
  connect(nein, &QPushButton::clicked, this, &QDialog::reject);
  resize(460, 200);
}

void CDlgZusammRohr::showEvent(QShowEvent* e) {
  // The texts are made when the dialog is shown because Art and Ort get their values only after
  // construction. A repeated show picks up changed values.
  Text = FrageText(Art, Ort);
  Bild = BildName(Art);
  text_->setText(Q(Text));
  QDialog::showEvent(e);
}

}  // namespace zv::dlg
