/*
 * Gives the dialog pages their helpers for creating, finding, captioning and binding controls by
 * numeric id, and the two page bases that mix these helpers in. Steuerelemente works on the dialog
 * behind d_, and a value is both attached to its edit and registered with that dialog. When a page
 * is shown, NachZeigen links the labels to their fields once and lays the free-input edits over
 * their combo boxes. Resizing a page repeats that second step, since the edits are placed by hand
 * and not by a layout.
 */
#include "calc/dialogs/abgas/seite.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "calc/plant/supply/verbluft.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"

namespace zv::dlg {

// Cuts at each semicolon and keeps empty fields, so that positions stay fixed: "a;;b" gives "a",
// "" and "b". An empty line gives one empty field, and a trailing semicolon adds an empty last
// one.
std::vector<std::string> Felder(const std::string& zeile) {
  std::vector<std::string> f;
  std::size_t a = 0;
  for (;;) {
    const auto b = zeile.find(';', a);
    f.push_back(zeile.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return f;
}

// Edit 1251 serves the diameter (form 0) as well as the first width (other forms). Speichern
// therefore comes first, while the edit is still bound to the old value, and Laden comes last to
// show the newly bound one.
void Steuerelemente::WendeLeitungsformAn(CVerbLuft& l) {
  Speichern();
  auto* masz = Element<CParsedEdit>(d_, 1251);
  const int form = l.Form.Wert;
  if (form == 0) {
    SetzeText(1250, "&Durchmesser");
    d_->WertAbmelden(&l.Weite1);
    d_->WertAbmelden(&l.Weite2);
    masz->SetWert(&l.Durchmesser);
    d_->WertAnmelden(&l.Durchmesser);
  } else {
    SetzeText(1250, form == 1 ? "lichte We&ite" : "lichte Weite &1");
    d_->WertAbmelden(&l.Durchmesser);
    masz->SetWert(&l.Weite1);
    d_->WertAnmelden(&l.Weite1);
    if (form == 2) {
      SetzeText(1253, "lichte Weite &2");
      d_->WertAnmelden(&l.Weite2);
    } else {
      d_->WertAbmelden(&l.Weite2);
    }
  }
  for (int id : {1253, 1254, 1255}) Zeige(id, form == 2);
  Laden();
}

void Steuerelemente::BindeWert(int id, CWerte* w) {
  if (auto* e = Element<CParsedEdit>(d_, id)) e->SubclassWert(w, d_);
  d_->WertAnmelden(w);
}

// Weite2 is registered here for every shape; WendeLeitungsformAn takes it off again unless the
// form is 2.
void Steuerelemente::BindeLeitungswerte(CVerbLuft& l) {
  BindeWert(1127, &l.Laenge);
  BindeWert(1251, l.Form.Wert == 0 ? static_cast<CWerte*>(&l.Durchmesser) : &l.Weite1);
  BindeWert(1254, &l.Weite2);
  BindeWert(1256, &l.Rauhigkeit);
  BindeWert(1258, &l.Temperatur);
  BindeWert(1260, &l.ZetaSumme);
}

void Steuerelemente::Zeige(int id, bool an) {
  if (QWidget* w = kwxui::GetDlgItem(d_, id)) w->setVisible(an);
}

void Steuerelemente::Aktiviere(int id, bool an) {
  if (QWidget* w = kwxui::GetDlgItem(d_, id)) w->setEnabled(an);
}

// Group boxes and buttons carry their caption in a property of their own; other controls go
// through the window text. An id without a control is ignored.
void Steuerelemente::SetzeText(int id, const QString& text) {
  QWidget* w = kwxui::GetDlgItem(d_, id);
  if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (w) kwxui::SetzeFensterText(w, text.toStdString());
}

QString Steuerelemente::Text(int id) const {
  QWidget* w = kwxui::GetDlgItem(d_, id);
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return w ? QString::fromStdString(kwxui::FensterText(w)) : QString();
}

CParsedEdit* Steuerelemente::NeuesEdit(int id, QWidget* eltern) {
  auto* e = new CParsedEdit(eltern ? eltern : d_);
  kwxui::SetzeId(e, id);
  e->setMinimumWidth(70);
  return e;
}

QLabel* Steuerelemente::NeuesLabel(int id, const QString& text, QWidget* eltern) {
  auto* l = new QLabel(text, eltern ? eltern : d_);
  if (id) kwxui::SetzeId(l, id);
  return l;
}

QLabel* Steuerelemente::NeueEinheit(int id, QWidget* eltern) {
  auto* l = NeuesLabel(id, QString(), eltern);
  l->setMinimumWidth(36);
  return l;
}

CMyComboBox* Steuerelemente::NeueCombo(int id, QWidget* eltern) {
  auto* c = new CMyComboBox(eltern ? eltern : d_);
  kwxui::SetzeId(c, id);
  // Never narrower than the entry chosen: no explicit minimum width, which
  // would take that rule's place.
  c->Mindestbreite = 120;
  // Room left in a row goes to the lists as much as to the edits beside them.
  c->setSizePolicy(QSizePolicy::Expanding, c->sizePolicy().verticalPolicy());
  return c;
}

QGroupBox* Steuerelemente::NeueGruppe(int id, const QString& text, QWidget* eltern) {
  auto* g = new QGroupBox(text, eltern ? eltern : d_);
  if (id) kwxui::SetzeId(g, id);
  return g;
}

QCheckBox* Steuerelemente::NeueCheckbox(int id, const QString& text, QWidget* eltern) {
  auto* c = new QCheckBox(text, eltern ? eltern : d_);
  kwxui::SetzeId(c, id);
  return c;
}

QRadioButton* Steuerelemente::NeuerRadio(int id, const QString& text, QWidget* eltern) {
  auto* r = new QRadioButton(text, eltern ? eltern : d_);
  kwxui::SetzeId(r, id);
  return r;
}

// The labels are linked on the first showing only, the edits are laid over at each one. The queued
// call repeats the placing once the event loop runs, when the layout has given the combo boxes
// their final geometry.
void Steuerelemente::NachZeigen() {
  if (!beschriftet_) {
    beschriftet_ = true;
    VerbindeBeschriftungen();
  }
  // The layout places the combo boxes once the page is shown.
  QMetaObject::invokeMethod(d_, [this] { LegeZwillingeAuf(); }, Qt::QueuedConnection);
  LegeZwillingeAuf();
}

void Steuerelemente::LegeZwillingeAuf() {
  for (CMyComboBox* c : d_->findChildren<CMyComboBox*>()) {
    CParsedEdit* zwilling = c->FreieEingabe();
    if (!zwilling) continue;
    QSizePolicy p = c->sizePolicy();
    // A hidden combo box would otherwise give up its cell in the layout, and its geometry would no
    // longer tell where the edit belongs.
    if (!p.retainSizeWhenHidden()) {
      p.setRetainSizeWhenHidden(true);
      c->setSizePolicy(p);
    }
    zwilling->setGeometry(c->geometry());
  }
}

// A label's "&" shortcut works only with a buddy. The passes go through the grids, then the box
// layouts, and the last one deals with labels that found no partner.
void Steuerelemente::VerbindeBeschriftungen() {
  for (QGridLayout* g : d_->findChildren<QGridLayout*>())
    for (int i = 0; i < g->count(); ++i) {
      auto* l = qobject_cast<QLabel*>(g->itemAt(i)->widget());
      if (!l || l->buddy() || !l->text().contains('&')) continue;
      int r = 0, c = 0, rs = 0, cs = 0;
      g->getItemPosition(i, &r, &c, &rs, &cs);
      // The neighbour starts after the label's span: a label in column 0 spanning two columns
      // looks at column 2.
      QLayoutItem* rechts = g->itemAtPosition(r, c + cs);
      QWidget* ziel = rechts ? rechts->widget() : nullptr;
      // If the cell holds a nested layout, its last item becomes the target.
      if (!ziel && rechts && rechts->layout() && rechts->layout()->count() > 0)
        ziel = rechts->layout()->itemAt(rechts->layout()->count() - 1)->widget();
      if (ziel) l->setBuddy(ziel);
    }
  for (QBoxLayout* b : d_->findChildren<QBoxLayout*>())
    for (int i = 0; i + 1 < b->count(); ++i) {
      auto* l = qobject_cast<QLabel*>(b->itemAt(i)->widget());
      if (l && !l->buddy() && l->text().contains('&') && b->itemAt(i + 1)->widget())
        l->setBuddy(b->itemAt(i + 1)->widget());
    }
  // Without a buddy QLabel would print the "&" as a plain character.
  for (QLabel* l : d_->findChildren<QLabel*>())
    if (!l->buddy() && l->text().contains('&')) l->setText(l->text().remove('&'));
}

CSeitenBasis::CSeitenBasis(int vorlage, QWidget* parent, CKWXBase* objekt)
    : CKWXDialog(vorlage, parent, objekt, EigenerPrompt), Steuerelemente(this) {}

void CSeitenBasis::showEvent(QShowEvent* e) {
  CKWXDialog::showEvent(e);
  NachZeigen();
}

void CSeitenBasis::resizeEvent(QResizeEvent* e) {
  CKWXDialog::resizeEvent(e);
  LegeZwillingeAuf();
}

// The copy is stored as a bare pointer; a page that is to own it gets it through UebernimmKopie as
// well.
CAbgasSeite::CAbgasSeite(int vorlage, QWidget* parent, CKWXBase* objekt, CModul* kopie)
    : CZvnDialog(vorlage, parent, objekt, KeinPrompt), Steuerelemente(this), kopie_(kopie) {}

void CAbgasSeite::showEvent(QShowEvent* e) {
  CZvnDialog::showEvent(e);
  NachZeigen();
}

void CAbgasSeite::resizeEvent(QResizeEvent* e) {
  CZvnDialog::resizeEvent(e);
  LegeZwillingeAuf();
}

}  // namespace zv::dlg
