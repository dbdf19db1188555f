/*
 * Shows and edits one article of a quotation as a row of labels, over which edit fields appear
 * while a value is being changed. BindeZeile moves the row to another article: it stores what was
 * typed into the old one, registers the new one's values and fills the fields. A price, article
 * number or designation edit is opened by its Bearbeiten method and closed by the matching Fertig
 * method when the field loses the focus. New prices and article numbers pass through Neuberechnet,
 * which reprices the line and then the totals. The smaller row for special parts has labels only
 * and just displays its article.
 */
#include "quote/ansichten/artikelzeile.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {
// One cell of the unscaled row: control id, left edge and width in pixels. The cells join without
// gaps, so each x is the previous x plus its width (44 + 96 = 140). The constructor takes the
// row's width from the entry at index 6, so the rightmost cell has to stay there.
struct Vorlagezelle {
  int id, x, breite;
};
// Pos, ArtikelNr., Bezeichnung, EP, Anz, GP, A.
constexpr Vorlagezelle kZellen[] = {{1024, 0, 44},   {1022, 44, 96},  {1008, 140, 300}, {1011, 440, 80},
                                    {1010, 520, 50}, {1021, 570, 90}, {1087, 660, 36}};

// A label that ends with an ellipsis when its text is too long.
class KuerzendesLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Shortens at paint time only: text() keeps the full string, so a wider cell shows more of it
  // without being filled again.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect().adjusted(2, 0, -2, 0);
    p.drawText(r, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
  }
};

// The cell table supplies the place, so an id without a cell gives a label of zero width. The
// parent widget owns the label.
QLabel* Label(QWidget* eltern, int id, bool rechts, bool kuerzen = false) {
  QLabel* l = kuerzen ? new KuerzendesLabel(eltern) : new QLabel(eltern);
  const auto s = CListDlgArtikel::SpalteVon(id);
  l->setGeometry(s.x, 0, s.breite, CListDlgArtikel::kHoehe);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  l->setMargin(1);
  kwxui::SetzeId(l, id);
  return l;
}

// `spalte` decides the place and `id` the identity, which lets an edit lie on its label's cell and
// still be told apart from it.
CParsedEdit* Edit(QWidget* eltern, int id, int spalte, bool sichtbar) {
  auto* e = new CParsedEdit(eltern);
  const auto s = CListDlgArtikel::SpalteVon(spalte);
  e->setGeometry(s.x, 0, s.breite, CListDlgArtikel::kHoehe);
  kwxui::SetzeId(e, id);
  if (CKWXGrid::RechtsBuendig(id)) e->setAlignment(Qt::AlignRight);
  e->setVisible(sichtbar);
  return e;
}

// Without an article the text stays empty, so the label is cleared. Otherwise the article itself
// supplies the text for the control id.
void Text(QLabel* l, CQebArtikel* z, int id) {
  std::string t;
  if (z) z->GetValue(id, t);
  l->setText(QString::fromStdString(t));
}

// Looked up anew at each use and possibly null, so callers test the result first.
CQEBDoc* Dok() { return QebUmgebung().Dokument; }
}  // namespace

// Gives the template cell, not the current place of a control. An id that is neither in the table
// nor an edit twin yields zero x and zero width.
CListDlgArtikel::Spalte CListDlgArtikel::SpalteVon(int id) {
  switch (id) {  // the edit twins lie over their labels
    case IDC_POSNR_FREI: id = IDC_POSNR; break;
    case IDC_ARTNR_EDIT: id = IDC_ARTNR; break;
    case IDC_BEZEICH_EDIT: id = IDC_BEZEICH; break;
    case IDC_PREIS_EDIT: id = IDC_PREIS; break;
    default: break;
  }
  for (const Vorlagezelle& z : kZellen)
    if (z.id == id) return {z.x, z.breite};
  return {0, 0};
}

CListDlgArtikel::CListDlgArtikel() : CDlgListBox(IDD, nullptr) {
  pos_ = Label(this, IDC_POSNR, true);
  posFrei_ = Edit(this, IDC_POSNR_FREI, IDC_POSNR, false);
  posFrei_->setMaxLength(15);
  artNr_ = Label(this, IDC_ARTNR, false);
  artNrEdit_ = Edit(this, IDC_ARTNR_EDIT, IDC_ARTNR, false);
  artNrEdit_->setMaxLength(15);
  bezeich_ = Label(this, IDC_BEZEICH, false, true);
  bezeichEdit_ = Edit(this, IDC_BEZEICH_EDIT, IDC_BEZEICH, false);
  bezeichEdit_->setMaxLength(64);
  preis_ = Label(this, IDC_PREIS, true);
  preisEdit_ = Edit(this, IDC_PREIS_EDIT, IDC_PREIS, false);
  anzahl_ = Edit(this, IDC_ANZAHL, IDC_ANZAHL, true);
  anzahl_->setMaxLength(10);
  gesamt_ = Label(this, IDC_GPREIS, true);
  alt_ = new QCheckBox(QStringLiteral("A"), this);
  alt_->setLayoutDirection(Qt::RightToLeft);  // the text at the left
  alt_->setFocusPolicy(Qt::ClickFocus);       // Tab stops at the quantity only
  const Spalte s = SpalteVon(IDC_ALTERNATIV);
  alt_->setGeometry(s.x, 0, s.breite, kHoehe);
  kwxui::SetzeId(alt_, IDC_ALTERNATIV);
  // clicked comes from the user's click and not from setChecked, so showing an article does not
  // set off a recalculation. The first exchange must store the box before the prices are computed;
  // the last one shows the results.
  connect(alt_, &QCheckBox::clicked, this, [this] {
    if (!artikel_) return;
    WerteAustauschen(true);
    artikel_->BerechnePreise();
    if (CQEBDoc* doc = Dok()) {
      doc->SetModifiedFlag(true);
      doc->SummenNeu();
    }
    WerteAustauschen(false);
  });
  // The arrow keys stay with the field; only Tab changes the row.
  PfeileWechselnZeile = false;
  // 660 + 36 makes a row 696 pixels wide.
  setFixedSize(kZellen[6].x + kZellen[6].breite, kHoehe);
}

// Reads the live control, so its present geometry counts, where SpalteVon would still give the
// template's.
CListDlgArtikel::Spalte CListDlgArtikel::Zelle(int controlId) const {
  const QWidget* c = GetDlgItem(controlId);
  return c ? Spalte{c->x(), c->width()} : Spalte{0, 0};
}

// Scales at most once, since a second pass would multiply the factors again. On a screen 1024 wide
// nothing is scaled and the flag stays unset.
void CListDlgArtikel::PasseAnBildschirm(double fx, double fy) {
  QScreen* s = QGuiApplication::primaryScreen();
  if (angepasst_ || !s || s->geometry().width() == 1024) return;
  angepasst_ = true;
  // A resolution of zero or less is replaced by 96, which keeps the division below defined. At 120
  // dpi a factor of 1.25 becomes 1.25 * 96 / 120 = 1.0; at 96 dpi only the height factor is
  // reduced.
  const double dpi = s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
  if (dpi == 96.0) {
    fy /= 1.1;
  } else {
    fx *= 96.0 / dpi;
    fy *= 96.0 / dpi;
  }
  Skalieren(fx, fy);
}

// Only an exact zero in PreisEuro counts as having no price; a null row gives false.
bool CListDlgArtikel::OhnePreis(void* zeile) const {
  const auto* z = static_cast<const CQebArtikel*>(zeile);
  return z && z->PreisEuro == 0.0;
}

// Drops the old registrations first, so none is left from the previous article or entered twice.
// Quantity and list price are registered for each article, the position number only while frei_ is
// set. Article number and designation are left out: their edits are bound when they open.
void CListDlgArtikel::Anmelden() {
  AlleWerteAbmelden();
  if (!artikel_) return;
  CQebArtikel& z = *artikel_;
  anzahl_->SubclassWert(&z.Anzahl, this);
  WertAnmelden(&z.Anzahl);
  preisEdit_->SubclassWert(&z.Listenpreis, this);
  WertAnmelden(&z.Listenpreis);
  if (frei_) {
    // The value now answers to the edit's id; AutomatischePositionsnummer sets it back to the
    // label's.
    z.PosNr.ControlId = IDC_POSNR_FREI;
    posFrei_->SubclassWert(&z.PosNr, this);
    WertAnmelden(&z.PosNr);
  }
}

// The previous article must still exist here, because it is written to and perhaps recomputed.
// Null is allowed and leaves the row without an article.
void CListDlgArtikel::BindeZeile(void* zeile) {
  auto* neu = static_cast<CQebArtikel*>(zeile);
  CQebArtikel* alt = artikel_;
  if (alt) {
    // What was typed into the row goes into its line; a changed quantity,
    // discount or surcharge recomputes it before the next line shows.
    const double anzahl = alt->Anzahl.Wert, rabatt = alt->Rabatt.Wert, zuschlag = alt->Zuschlag.Wert;
    // The three numbers were copied beforehand because this call overwrites them. If the quantity
    // goes from 2 to 3 and the rest stays, only the quantity's WertGeaendert runs. Binding the
    // same article again stores the input but skips this comparison.
    WerteAustauschen(true);
    if (alt != neu) {
      if (alt->Anzahl.Wert != anzahl) alt->WertGeaendert(&alt->Anzahl);
      if (alt->Rabatt.Wert != rabatt) alt->WertGeaendert(&alt->Rabatt);
      if (alt->Zuschlag.Wert != zuschlag) alt->WertGeaendert(&alt->Zuschlag);
    }
  }
  // Has to be set before the calls below, which all work on artikel_.
  artikel_ = neu;
  Objekt = neu;
  Anmelden();
  ZeigeHinweis();
  WerteAustauschen(false);
  for (CParsedEdit* e : {anzahl_, posFrei_, preisEdit_}) e->setModified(false);
  if (neu)
    if (CQEBDoc* doc = Dok()) doc->AktArtikel = neu;
  update();
}

// Unlike binding null, this does not store the typed text first. artikel_ is cleared at the start,
// so methods that test it do nothing while the fields are being emptied.
void CListDlgArtikel::Leeren() {
  artikel_ = nullptr;
  Abmelden();
  // The fields point at an empty value of the editor: typing changes no line.
  for (CParsedEdit* e : {anzahl_, posFrei_, preisEdit_, artNrEdit_, bezeichEdit_}) {
    e->SetWert(&leer_);
    e->clear();
    e->setModified(false);
  }
  for (QLabel* l : {pos_, artNr_, bezeich_, preis_, gesamt_}) l->clear();
  alt_->setChecked(false);
}

// Covers the checkbox and the labels, which are not among the values registered in Anmelden.
// Storing writes the checkbox alone, since labels take no input.
bool CListDlgArtikel::DatenAustausch(bool speichern) {
  if (!artikel_) return true;
  if (speichern) {
    artikel_->Alternativ = alt_->isChecked() ? 1 : 0;
    return true;
  }
  alt_->setChecked(artikel_->Alternativ != 0);
  Text(pos_, artikel_, IDC_POSNR);
  Text(artNr_, artikel_, IDC_ARTNR);
  Text(bezeich_, artikel_, IDC_BEZEICH);
  Text(preis_, artikel_, IDC_PREIS);
  Text(gesamt_, artikel_, IDC_GPREIS);
  return true;
}

int CListDlgArtikel::OnWertGeaendert(int controlId, CWerte* wert) {
  CDlgListBox::OnWertGeaendert(controlId, wert);
  // Every further change of the field is reported again.
  return 1;
}

// Without an article an empty string is passed on, so the previous article's hint does not stay.
void CListDlgArtikel::ZeigeHinweis() {
  if (Hinweis) Hinweis(artikel_ ? artikel_->Bezeich2.Text : std::string());
}

void CListDlgArtikel::MengeFokus() { anzahl_->setFocus(Qt::OtherFocusReason); }

// Losing the focus ends an open edit. The visibility test keeps a field that was not opened, or is
// already closed, from writing into the article. The event still goes on to the base class.
bool CListDlgArtikel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !Abbau) {
    if (watched == bezeichEdit_ && bezeichEdit_->isVisible()) BezeichnungFertig();
    if (watched == preisEdit_ && preisEdit_->isVisible()) PreisFertig();
    if (watched == artNrEdit_ && artNrEdit_->isVisible()) ArtikelnummerFertig();
  }
  if (event->type() == QEvent::FocusIn && watched == anzahl_) ZeigeHinweis();
  return CDlgListBox::eventFilter(watched, event);
}

// Binds the edit to the current article's Bezeich1 at each opening. The document is marked as
// changed here already, even if nothing is typed afterwards.
bool CListDlgArtikel::BezeichnungBearbeiten() {
  if (!artikel_) return false;
  bezeich_->hide();
  artikel_->Listenpreis.Wert = artikel_->Preis.Wert;
  bezeichEdit_->SetWert(&artikel_->Bezeich1);
  bezeichEdit_->setText(QString::fromStdString(artikel_->Bezeich1.Text));
  bezeichEdit_->setModified(false);
  bezeichEdit_->show();
  if (CQEBDoc* doc = Dok()) doc->SetModifiedFlag(true);
  bezeichEdit_->SetzeNurLesen(false);
  // The edit needs the focus, because losing it is what closes it in eventFilter.
  bezeichEdit_->setFocus(Qt::OtherFocusReason);
  bezeichEdit_->selectAll();
  return true;
}

// Takes the text straight from the field, then shows it through the label. Prices are not
// recomputed here.
void CListDlgArtikel::BezeichnungFertig() {
  if (!artikel_) return;
  WerteAustauschen(true);
  artikel_->Bezeich1.Text = bezeichEdit_->text().toStdString();
  bezeichEdit_->setModified(false);
  bezeichEdit_->hide();
  bezeich_->show();
  WerteAustauschen(false);
}

// The edit starts from the line's current price: Preis is copied to Listenpreis, the value
// preisEdit_ is registered on, and the exchange then shows it. The copy must therefore come first.
bool CListDlgArtikel::PreisBearbeiten() {
  if (!artikel_) return false;
  preis_->hide();
  artikel_->Listenpreis.Wert = artikel_->Preis.Wert;
  preisEdit_->show();
  WerteAustauschen(false);
  preisEdit_->setModified(false);
  if (CQEBDoc* doc = Dok()) {
    doc->SetModifiedFlag(true);
    doc->PreisEditAktiv = true;
  }
  preisEdit_->SetzeNurLesen(false);
  preisEdit_->setFocus(Qt::OtherFocusReason);
  preisEdit_->selectAll();
  return true;
}

// The exchange puts the typed price into Listenpreis, from where SetzeGetipptenPreis takes it. If
// the exchange fails, PreisEditAktiv also stays set.
void CListDlgArtikel::PreisFertig() {
  if (!artikel_) return;
  // A text that is no price keeps the edit open (the field says why).
  if (!WerteAustauschen(true)) return;
  preisEdit_->setModified(false);
  preisEdit_->hide();
  preis_->show();
  if (CQEBDoc* doc = Dok()) doc->PreisEditAktiv = false;
  // The typed price in the quotation's currency, the other currency at the
  // fixed rate: a load prices the line from this pair again.
  artikel_->SetzeGetipptenPreis(artikel_->Listenpreis.Wert);
  Neuberechnet();
}

// Opening this edit does not mark the document as changed; that waits until a different number has
// been entered.
bool CListDlgArtikel::ArtikelnummerBearbeiten() {
  if (!artikel_) return false;
  artNr_->hide();
  artNrEdit_->SetWert(&artikel_->ArtNr);
  artNrEdit_->setText(QString::fromStdString(artikel_->ArtNr.Text));
  artNrEdit_->setModified(false);
  artNrEdit_->show();
  artNrEdit_->SetzeNurLesen(false);
  artNrEdit_->setFocus(Qt::OtherFocusReason);
  artNrEdit_->selectAll();
  return true;
}

void CListDlgArtikel::ArtikelnummerFertig() {
  if (!artikel_) return;
  WerteAustauschen(true);
  const std::string nr = artNrEdit_->text().trimmed().toStdString();
  // Must be read before the modified mark is reset. Blanks around the number do not count, so "
  // 4711 " typed over "4711" loads nothing.
  const bool geaendert = artNrEdit_->isModified() && nr != artikel_->ArtNr.Text;
  artNrEdit_->setModified(false);
  artNrEdit_->hide();
  artNr_->show();
  if (!geaendert) {
    WerteAustauschen(false);
    return;
  }
  if (!artikel_->LadeNachArtikelnummer(nr, Abschnitt ? Abschnitt() : nullptr)) {
    const std::string t = qansicht::Text(qansicht::IDS_KEINE_ARTIKEL);
    ZeigeWarnung(t);
  }
  // Also runs after the warning, so the label and prices show what the article holds then.
  Neuberechnet();
}

// Needs a bound article, which both callers check. The line is priced before the totals are
// formed, and the second exchange shows the new amounts.
void CListDlgArtikel::Neuberechnet() {
  CQEBDoc* doc = Dok();
  if (doc) doc->SetModifiedFlag(true);
  WerteAustauschen(false);
  artikel_->BerechnePreise();
  if (doc) doc->SummenNeu();
  WerteAustauschen(false);
  if (Grid()) Grid()->viewport()->update();
}

// frei_ must be set before Anmelden, which registers the field only then. The flag belongs to the
// row, not the article, so it stays in force for lines bound later.
void CListDlgArtikel::FreiePositionsnummer() {
  frei_ = true;
  pos_->hide();
  Anmelden();
  posFrei_->show();
  WerteAustauschen(false);
  posFrei_->setModified(false);
}

void CListDlgArtikel::AutomatischePositionsnummer() {
  // What was typed stays with the line before the label takes over.
  if (frei_ && artikel_) WerteAustauschen(true);
  frei_ = false;
  posFrei_->hide();
  if (artikel_) artikel_->PosNr.ControlId = IDC_POSNR;
  // Anmelden no longer touches this field once frei_ is false, so it is detached from the line's
  // number here.
  posFrei_->SetWert(&leer_);
  Anmelden();
  pos_->show();
  WerteAustauschen(false);
}

// ------------------------------------------------------- special parts

namespace {
QLabel* SonderLabel(QWidget* eltern, int id, int x, int y, int b, int h, bool rechts = false) {
  auto* l = new QLabel(eltern);
  l->setGeometry(x, y, b, h);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  kwxui::SetzeId(l, id);
  return l;
}
}  // namespace

// Two text lines of 20 pixels each: the designations stand one above the other at x 110, and the
// price ends at 390 + 70 = 460.
CListDlgSonder::CListDlgSonder() : CDlgListBox(IDD, nullptr) {
  artNr_ = SonderLabel(this, 1022, 0, 0, 110, 20);
  bezeich1_ = SonderLabel(this, 1008, 110, 0, 280, 20);
  bezeich2_ = SonderLabel(this, 1009, 110, 20, 280, 20);
  preis_ = SonderLabel(this, 1011, 390, 0, 70, 20, true);
  setFixedSize(460, 40);
}

// Nothing is stored for the previous article, since this row has no input fields.
void CListDlgSonder::BindeZeile(void* zeile) {
  artikel_ = static_cast<CQebArtikel*>(zeile);
  Objekt = artikel_;
  WerteAustauschen(false);
  update();
}

void CListDlgSonder::Leeren() {
  artikel_ = nullptr;
  Abmelden();
  for (QLabel* l : {artNr_, bezeich1_, bezeich2_, preis_}) l->clear();
}

// Without an article the labels keep their texts; emptying them is left to Leeren.
bool CListDlgSonder::DatenAustausch(bool speichern) {
  if (speichern || !artikel_) return true;
  Text(artNr_, artikel_, 1022);
  Text(bezeich1_, artikel_, 1008);
  Text(bezeich2_, artikel_, 1009);
  Text(preis_, artikel_, 1011);
  return true;
}
