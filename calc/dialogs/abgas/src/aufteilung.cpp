/*
 * Divides one flue section into two at a chosen point: length, effective height and fittings are
 * shared out between the part before it and the part behind it. OnInitDialog fills the lists from
 * Vorher and Nachher and takes the limits from GesamtLaenge and GesamtHoehe, so these have to be
 * set first; after a later change AktualisiereListen brings the page up to date. OnWertGeaendert
 * gives one part the rest when the other is edited, Verschiebe moves fittings across piece by
 * piece, and SeiteUebernehmen makes the sums agree with the totals. The cross-section controls
 * stay visible only for Art 1.
 */
#include "calc/dialogs/abgas/aufteilung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {
const char* const kBis[] = {"Bis Nebenluftvorrichtung", "Bis Abgaswegauftrennung", "Bis Wärmetauscher"};
const char* const kAb[] = {"Ab Nebenluftvorrichtung", "Ab Abgaswegauftrennung", "Ab Wärmetauscher"};

// The row number at the end of a line (behind the tabs that push it out of
// view); -1 without one.
int ZeilenNummer(const QString& zeile) {
  // The text behind the last tab is the row number: a line ending in ten tabs and "2" gives 2. A
  // line without a tab, or with something else than a number there, gives -1, which Verschiebe
  // refuses.
  const int tab = zeile.lastIndexOf('\t');
  if (tab < 0) return -1;
  bool ok = false;
  const int n = zeile.mid(tab + 1).toInt(&ok);
  return ok ? n : -1;
}
}  // namespace

CDlgSplittRohr::CDlgSplittRohr(QWidget* besitzer) : CAbgasSeite(besitzer ? 450 : 366, nullptr, nullptr) {
  // Without an owner the dialog stands alone, with template 366, its own title and the buttons at
  // the bottom; with one it is built from template 450 and has no buttons. The base gets a null
  // parent in both cases.
  Modal = besitzer == nullptr;
  Besitzer = besitzer;
  if (Modal) setWindowTitle("Lage Nebenluftvorrichtung");
  L1.SetBeschreibung(1218, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 59, 0.1, 99999);
  H1.SetBeschreibung(1219, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL, EINHEIT_M, EINHEIT_M, 0, 0, 60, 0.1, 99999);
  L2.SetBeschreibung(1220, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 59, 0.1, 99999);
  H2.SetBeschreibung(1221, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL, EINHEIT_M, EINHEIT_M, 0, 0, 60, 0.1, 99999);
  Durchmesser.SetBeschreibung(1222, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL, EINHEIT_M, EINHEIT_M, 0, 0, 63, 0.05, 2.0);
  // Weite1 has the same control id as Durchmesser because one edit serves both; ZeigeForm decides
  // which of the two it is bound to.
  Weite1.SetBeschreibung(1222, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL, EINHEIT_M, EINHEIT_M, 0, 0, 65, 0.05, 2.0);
  Weite2.SetBeschreibung(1223, 0, 0, KWX_F_HILFE, KWX_TYP_DEZIMAL, EINHEIT_M, EINHEIT_M, 0, 0, 64, 0.05, 2.0);
  Form.SetBeschreibung(1216, 0, 0, 0, KWX_TYP_GANZ_POSITIV, 0, 0, 0, 0, 0, 0, 0);

  auto* haupt = new QVBoxLayout(this);
  auto* lage = NeueGruppe(1310, "Lage");
  auto* zeilen = new QHBoxLayout(lage);
  auto seite = [&](int gruppe, const char* titel, int el, int eh, const char* tl, const char* th, int liste) {
    auto* g = NeueGruppe(gruppe, QString::fromUtf8(titel), lage);
    auto* r = new QGridLayout(g);
    r->addWidget(NeuesLabel(0, QString::fromUtf8(tl), g), 0, 0);
    r->addWidget(NeuesEdit(el, g), 0, 1);
    r->addWidget(NeuesLabel(0, "m", g), 0, 2);
    r->addWidget(NeuesLabel(0, QString::fromUtf8(th), g), 1, 0);
    r->addWidget(NeuesEdit(eh, g), 1, 1);
    r->addWidget(NeuesLabel(0, "m", g), 1, 2);
    auto* l = new QListWidget(g);
    kwxui::SetzeId(l, liste);
    // The row number behind the tabs stays out of view.
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->addWidget(l, 2, 0, 1, 3);
    zeilen->addWidget(g);
    return l;
  };
  vorher_ = seite(1469, kBis[0], 1218, 1219, "&gestr. Länge (l1)", "wirks. &Höhe (h1)", 1473);
  auto* knoepfe = new QVBoxLayout;
  auto* hin = new QPushButton("-->", lage);
  kwxui::SetzeId(hin, 1474);
  auto* her = new QPushButton("<--", lage);
  kwxui::SetzeId(her, 1476);
  knoepfe->addStretch();
  knoepfe->addWidget(hin);
  knoepfe->addWidget(her);
  knoepfe->addStretch();
  // Only the first side is in the row at this point, so index 1 puts the buttons behind it, and
  // the side built next lands to their right.
  zeilen->insertLayout(1, knoepfe);
  nachher_ = seite(1470, kAb[0], 1220, 1221, "gestr. &Länge (l2)", "wirks. H&öhe (h2)", 1475);
  haupt->addWidget(lage);
  auto* qs = new QGridLayout;
  qs->addWidget(NeuesLabel(1512, "&Querschnitt"), 0, 0);
  qs->addWidget(NeueCombo(1216), 0, 1);
  qs->addWidget(NeuesLabel(1478, "&Durchmesser"), 1, 0);
  qs->addWidget(NeuesEdit(1222), 1, 1);
  qs->addWidget(NeuesLabel(1193, "m"), 1, 2);
  qs->addWidget(NeuesLabel(1472, "lichte Weite &2"), 2, 0);
  qs->addWidget(NeuesEdit(1223), 2, 1);
  qs->addWidget(NeuesLabel(1194, "m"), 2, 2);
  haupt->addLayout(qs);
  auto* bild = NeuesLabel(1477, QString());
  bild->hide();
  if (Modal) {
    auto* k = new QHBoxLayout;
    k->addStretch();
    k->addWidget(ErzeugeKnopf("&Weiter", kwxui::IDOK));
    k->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
    k->addWidget(ErzeugeKnopf("Hilfe", kwxui::ID_HILFE));
    haupt->addLayout(k);
  }
  resize(640, 380);
  for (int id : {1469, 1470, 1310}) SetBlauerText(id);
  connect(hin, &QPushButton::clicked, this, [this] { Verschiebe(true); });
  connect(her, &QPushButton::clicked, this, [this] { Verschiebe(false); });
  connect(vorher_, &QListWidget::itemDoubleClicked, this, [this] { Verschiebe(true); });
  connect(nachher_, &QListWidget::itemDoubleClicked, this, [this] { Verschiebe(false); });
  connect(Element<CMyComboBox>(this, 1216), qOverload<int>(&QComboBox::activated), this, [this] { ZeigeForm(); });
}

std::string CDlgSplittRohr::Zeile(const CZetaEintrag& e, int zeile) {
  std::string t = e.WinkelAbhaengig ? zv::text::format("%2d x %s %s°", static_cast<int>(e.Anzahl.Wert),
                                                       e.Bezeichnung.Text.c_str(), ZahlAnzeige(e.Winkel.Wert, 1).c_str())
                                    : zv::text::format("%2d x %s", static_cast<int>(e.Anzahl.Wert),
                                                       e.Bezeichnung.Text.c_str());
  // The lists leave out empty rows, so the position of a line does not tell its row in the CZeta.
  // With rows 1 and 3 filled, the second line has index 1 but carries a 3 at its end.
  return t + std::string(10, '\t') + std::to_string(zeile);
}

void CDlgSplittRohr::FuelleListe(QListWidget* l, const CZeta& z) {
  l->clear();
  // For a Schornstein section row 0 is not listed. The search for a free row in Verschiebe starts
  // at the same row; if the two differed, a moved piece could land in a row that is not shown.
  for (int r = Schornstein ? 1 : 0; r < 4; ++r)
    if (z.Eintrag[r].Anzahl.Wert != 0) l->addItem(QString::fromStdString(Zeile(z.Eintrag[r], r)));
}

void CDlgSplittRohr::Grenzen() {
  L1.Minimum = L2.Minimum = 0.05;
  L1.Maximum = L2.Maximum = GesamtLaenge;
  const bool hoehe = GesamtHoehe != 0.0;
  Aktiviere(1219, hoehe);
  Aktiviere(1221, hoehe);
  // The height difference may be negative, and the range then lies below zero: a total of -2
  // allows -2 to 0, a total of 3 allows 0 to 3. With a total of 0 both limits are 0 and the two
  // edits are disabled.
  H1.Minimum = H2.Minimum = GesamtHoehe > 0 ? 0.0 : GesamtHoehe;
  H1.Maximum = H2.Maximum = GesamtHoehe > 0 ? GesamtHoehe : 0.0;
}

void CDlgSplittRohr::AktualisiereListen() {
  // Refilling clears both lists and with them the selection. The limits are renewed before the
  // values are loaded into the edits.
  FuelleListe(vorher_, Vorher);
  FuelleListe(nachher_, Nachher);
  Grenzen();
  Laden();
}

void CDlgSplittRohr::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  QFont f = font();
  f.setBold(false);
  vorher_->setFont(f);
  nachher_->setFont(f);
  // Weite1 is not bound here, since it would compete with Durchmesser for edit 1222; ZeigeForm
  // swaps it in when the shape needs it.
  for (CWDouble* w : {&L1, &H1, &L2, &H2, &Durchmesser, &Weite2}) {
    Element<CParsedEdit>(this, w->ControlId)->SubclassWert(w, this);
    WertAnmelden(w);
  }
  auto* form = Element<CMyComboBox>(this, 1216);
  for (const char* t : {"rund", "quadratisch", "rechteckig", "oval"}) form->addItem(t);
  Grenzen();
  AktualisiereListen();
  const int a = std::clamp(Art, 0, 2);
  SetzeText(1469, QString::fromUtf8(kBis[a]));
  SetzeText(1470, QString::fromUtf8(kAb[a]));
  Laden();
  ZeigeForm();
  // This has to follow ZeigeForm, which shows label 1478 and edit 1222 whatever the shape is.
  if (Art != 1)
    for (int id : {1216, 1222, 1512, 1478, 1193, 1472, 1223, 1194}) Zeige(id, false);
  if (Art == 1) setWindowTitle(QString::fromUtf8("Lage Hosenstück"));
  if (Art == 2) setWindowTitle(QString::fromUtf8("Lage Wärmetauscher"));
  init_ = false;
}

bool CDlgSplittRohr::DatenAustausch(bool speichern) {
  auto* c = Element<CMyComboBox>(this, 1216);
  // The list index is the shape: 0 round, 1 square, 2 rectangular, 3 oval. No selection (-1) is
  // stored as 0, and a stored number outside 0 to 3 is clamped before it selects an entry.
  if (speichern) Form.Wert = static_cast<std::int16_t>(std::max(0, c->currentIndex()));
  else c->setCurrentIndex(std::clamp<int>(Form.Wert, 0, 3));
  return true;
}

void CDlgSplittRohr::ZeigeForm() {
  // What was typed must be stored while edit 1222 is still bound to the previous value; after the
  // rebinding it would go into the wrong one. During the set-up this stores nothing.
  Speichern();
  Zeige(1478, true);
  Zeige(1222, true);
  auto* e = Element<CParsedEdit>(this, 1222);
  if (Form.Wert == 0) {
    SetzeText(1478, "&Durchmesser");
    for (int id : {1472, 1194, 1223}) Zeige(id, false);
    WertAbmelden(&Weite1);
    WertAbmelden(&Weite2);
    WertAnmelden(&Durchmesser);
    e->SetWert(&Durchmesser);
  } else if (Form.Wert == 1) {
    SetzeText(1478, "lichte We&ite");
    for (int id : {1472, 1194, 1223}) Zeige(id, false);
    WertAbmelden(&Durchmesser);
    WertAbmelden(&Weite2);
    WertAnmelden(&Weite1);
    e->SetWert(&Weite1);
  } else {
    SetzeText(1478, "lichte Weite &1");
    SetzeText(1472, "lichte Weite &2");
    for (int id : {1472, 1194, 1223}) Zeige(id, true);
    // Rectangular and oval both come here. The diameter leaves the exchange, because it and the
    // first width would otherwise both be read from edit 1222.
    WertAbmelden(&Durchmesser);
    WertAnmelden(&Weite1);
    WertAnmelden(&Weite2);
    e->SetWert(&Weite1);
  }
  Laden();
}

int CDlgSplittRohr::OnWertGeaendert(int, CWerte* wert) {
  Speichern();
  int erledigt = 1;
  // The part that was not edited takes the rest: with 5 m in all, typing 2 for L1 makes L2 3.
  // Values other than these four are only stored and loaded, and the result is 0.
  if (wert == &L1) L2.Wert = GesamtLaenge - L1.Wert;
  else if (wert == &L2) L1.Wert = GesamtLaenge - L2.Wert;
  else if (wert == &H1) H2.Wert = GesamtHoehe - H1.Wert;
  else if (wert == &H2) H1.Wert = GesamtHoehe - H2.Wert;
  else erledigt = 0;
  Laden();
  return erledigt;
}

void CDlgSplittRohr::SeiteUebernehmen() {
  Speichern();
  // Parts that add up already keep their values: the difference of the
  // total and l1 may lie a rounding step off the l2 the section holds.
  const auto ergaenze = [](CWDouble& erster, CWDouble& zweiter, double gesamt) {
    // Where the parts do not add up, the first one counts: with a total of 5, L1 = 2 and L2 = 4,
    // L2 becomes 3.
    if (std::abs(erster.Wert + zweiter.Wert - gesamt) > 1e-9) zweiter.Wert = gesamt - erster.Wert;
  };
  ergaenze(L1, L2, GesamtLaenge);
  ergaenze(H1, H2, GesamtHoehe);
  Laden();
}

bool CDlgSplittRohr::Verschiebe(bool vonVorher) {
  QListWidget* s = vonVorher ? vorher_ : nachher_;
  CZeta& fs = vonVorher ? Vorher : Nachher;
  CZeta& ft = vonVorher ? Nachher : Vorher;
  const int index = s->currentRow();
  if (index < 0) return false;
  const int r = ZeilenNummer(s->currentItem()->text());
  // The row was read from the line's text, so it is checked before it serves as an index into the
  // four rows.
  if (r < 0 || r > 3) return false;
  CZetaEintrag& quelle = fs.Eintrag[r];
  // The piece goes into the row of the same number on the other side when
  // that row is empty or holds the same fitting; a row with another fitting
  // keeps it (it would otherwise silently change its kind), and the piece
  // takes the first empty row there instead.
  auto gleich = [&](const CZetaEintrag& e) {
    return e.Art == quelle.Art && e.Bezeichnung.Text == quelle.Bezeichnung.Text;
  };
  int t = -1;
  if (ft.Eintrag[r].Anzahl.Wert == 0 || gleich(ft.Eintrag[r])) t = r;
  // Runs only when the row of the same number holds another fitting. It stops at the first row
  // that is empty or already holds this fitting.
  for (int i = Schornstein ? 1 : 0; i < 4 && t < 0; ++i)
    if (ft.Eintrag[i].Anzahl.Wert == 0 || gleich(ft.Eintrag[i])) t = i;
  if (t < 0) {
    kwx::messages().messageBox(
        "Im anderen Abschnitt ist keine Zeile für dieses Formstück frei. Entfernen Sie dort zuerst ein Formstück.",
        "", kwx::Buttons::Ok, kwx::Icon::Warning);
    return false;
  }
  CZetaEintrag& ziel = ft.Eintrag[t];
  const bool neu = ziel.Anzahl.Wert == 0;
  const int anzahl = ziel.Anzahl.Wert + 1;
  // An empty row takes over kind, name, angle and the other data of the fitting; a row that
  // already holds the fitting keeps its own and only gains a piece.
  if (neu) {
    ziel.Art = quelle.Art;
    ziel.Bezeichnung.Text = quelle.Bezeichnung.Text;
    ziel.Winkel.Wert = quelle.Winkel.Wert;
    ziel.WinkelAbhaengig = quelle.WinkelAbhaengig;
    ziel.Wert1 = quelle.Wert1;
    ziel.Wert2 = quelle.Wert2;
    ziel.Zeta.Status = quelle.Zeta.Status;
  }
  // The coefficient of a row is that of all its pieces: one piece's share
  // moves with it.
  const double jeStueck = quelle.Anzahl.Wert != 0 ? quelle.Zeta.Wert / quelle.Anzahl.Wert : 0.0;
  ziel.Anzahl.Wert = static_cast<std::int16_t>(anzahl);
  // Three pieces with 0.9 in all have 0.3 each: moving one leaves two with 0.6 and adds 0.3 on the
  // other side. A row that was empty starts from the share alone, whatever coefficient it still
  // held.
  ziel.Zeta.Wert = neu ? jeStueck : ziel.Zeta.Wert + jeStueck;
  quelle.Anzahl.Wert = static_cast<std::int16_t>(quelle.Anzahl.Wert - 1);
  quelle.Zeta.Wert -= jeStueck;
  if (quelle.Anzahl.Wert <= 0) fs.LoescheEintrag(r);
  FuelleListe(vorher_, Vorher);
  FuelleListe(nachher_, Nachher);
  // Refilling has dropped the selection. The same index is selected again so that repeated clicks
  // keep moving pieces; if that line is gone the first one is taken, and an empty list gets none.
  s->setCurrentRow(index < s->count() ? index : (s->count() ? 0 : -1));
  return true;
}

void CDlgSplittRohr::paintEvent(QPaintEvent* e) { CAbgasSeite::paintEvent(e); }

}  // namespace zv::dlg
