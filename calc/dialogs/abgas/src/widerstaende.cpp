/*
 * Builds and runs the page for the individual resistances of a section: four rows of count,
 * designation, angle and coefficient, with silencer, inlet transition and damper where template
 * and variant have them. The constructor creates the controls and connects the handlers;
 * OnInitDialog then binds them to the CZeta object and fills the lists from catalogue and
 * database. The handlers for designation, transition and damper save the controls into that
 * object, change it and load the controls again, so the screen follows the object. While init_ is
 * set, the transition and damper handlers neither save nor reset coefficients. Positions in the
 * designation combos have to match the catalogue lists held by the page.
 */
#include "calc/dialogs/abgas/widerstaende.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "calc/physics/components/rohr.h"
#include "calc/physics/tabellen.h"
#include "calc/physics/zeta.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controls.h"

namespace zv::dlg {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }


// Reads field i of a split catalogue line as a whole number. A missing field, or one that does not
// start with a number, gives 0, so a short line ends up with an empty usage mask and enters no
// list.
long Ganz(const std::vector<std::string>& f, std::size_t i) {
  if (i >= f.size()) return 0;
  try {
    return std::stol(f[i]);
  } catch (...) {
    return 0;
  }
}

// Selects entry i and copies its text into the free input field by hand, so that both views of the
// combo agree. An index of -1 means no selection and empties the field.
void Waehle(CMyComboBox* c, int i) {
  c->setCurrentIndex(i);
  if (c->FreieEingabe()) c->FreieEingabe()->setText(i >= 0 ? c->itemText(i) : QString());
}

// The position in this list is what EintrittArt stores: OnUebergang shows the angle for 1 and the
// coefficient for 2. Reordering the texts would change the meaning of saved sections.
const char* const kUebergang[] = {"Übergang scharfkantig", "Übergang konisch", "Manuelle Eingabe",
                                  "Nicht berücksichtigen"};
// Runs parallel to kUebergang: entry i is the picture for text i.
const int kUebergangBild[] = {453, 424, 464, 409};
}  // namespace

CDlgZeta::CDlgZeta(QWidget* parent, CZeta* zeta, CModul* kopie, int vorlage)
    : CAbgasSeite(vorlage, parent, zeta, kopie), zeta_(zeta) {
  HilfeId = 174;
  auto* haupt = new QVBoxLayout(this);
  // Template 445 gives row 0 a group of its own under id 1136. The other templates use the same id
  // for the damper group further down, so only one of the two exists on a page.
  if (vorlage == 445) {
    auto* ein = NeueGruppe(1136, "Eintritt");
    auto* r = new QGridLayout(ein);
    r->addWidget(NeuesEdit(1141, ein), 0, 0);
    r->addWidget(NeueCombo(1145, ein), 0, 1);
    r->addWidget(NeuesEdit(1149, ein), 0, 2);
    r->addWidget(NeuesEdit(1153, ein), 0, 3);
    haupt->addWidget(ein);
  }
  auto* wid = NeueGruppe(1264, "Widerst&ände");
  auto* r = new QGridLayout(wid);
  r->addWidget(new QLabel("Anzahl", wid), 0, 0);
  r->addWidget(new QLabel("Bezeichnung", wid), 0, 1);
  r->addWidget(new QLabel("Winkel", wid), 0, 2);
  r->addWidget(new QLabel("Zeta", wid), 0, 3);
  // A control's id is its column's base plus the row number: row 2 has count 1143, designation
  // 1147, angle 1151 and coefficient 1155. The handlers find their controls by this sum. With
  // template 445 row 0 has already been created above, so the loop starts at 1.
  for (int i = vorlage == 445 ? 1 : 0; i < 4; ++i) {
    r->addWidget(NeuesEdit(1141 + i, wid), 1 + i, 0);
    auto* c = NeueCombo(1145 + i, wid);
    c->setMinimumWidth(240);
    r->addWidget(c, 1 + i, 1);
    r->addWidget(NeuesEdit(1149 + i, wid), 1 + i, 2);
    r->addWidget(NeuesEdit(1153 + i, wid), 1 + i, 3);
  }
  haupt->addWidget(wid);
  auto* unten = new QHBoxLayout;
  auto* sd = NeueGruppe(1263, "&Schalldämpfer ");
  auto* rs = new QGridLayout(sd);
  rs->addWidget(NeueCombo(1215, sd), 0, 0, 1, 3);
  rs->addWidget(NeueCombo(1106, sd), 1, 0, 1, 3);
  rs->addWidget(NeuesEdit(1108, sd), 2, 0);
  rs->addWidget(NeuesEdit(1109, sd), 2, 1);
  rs->addWidget(NeuesLabel(1140, "Pa", sd), 2, 2);
  unten->addWidget(sd);
  auto* ue = NeueGruppe(1133, "Über&gang am Abschnittseintritt");
  auto* ru = new QGridLayout(ue);
  ru->addWidget(NeueCombo(1157, ue), 0, 0, 1, 2);
  ru->addWidget(NeuesLabel(0, "Winkel", ue), 1, 0);
  ru->addWidget(NeuesEdit(1104, ue), 1, 1);
  ru->addWidget(NeuesLabel(0, "Zeta", ue), 2, 0);
  ru->addWidget(NeuesEdit(1105, ue), 2, 1);
  unten->addWidget(ue);
  if (vorlage != 445) {
    auto* kl = NeueGruppe(1136, "Abgasklap&pe");
    auto* rk = new QGridLayout(kl);
    rk->addWidget(NeueCombo(1216, kl), 0, 0, 1, 2);
    rk->addWidget(NeueCombo(1217, kl), 1, 0, 1, 2);
    rk->addWidget(NeuesLabel(1391, "Zeta-Wert, auf/zu", kl), 2, 0, 1, 2);
    rk->addWidget(NeuesEdit(1218, kl), 3, 0);
    rk->addWidget(NeuesEdit(1220, kl), 3, 1);
    unten->addWidget(kl);
  }
  haupt->addLayout(unten);
  if (vorlage == 442) haupt->addWidget(NeuesLabel(1641, QString()));
  // Room the master gives beyond the page's own stays below the groups.
  haupt->addStretch(1);
  Zeige(1641, false);
  resize(720, 420);
  for (int id : {1264, 1263, 1133, 1136}) SetBlauerText(id);

  // The activated signal comes only from a choice by the user, so setCurrentIndex in Waehle or
  // DatenAustausch does not run these handlers again.
  for (int i = 0; i < 4; ++i)
    if (auto* c = Element<CMyComboBox>(this, 1145 + i))
      connect(c, qOverload<int>(&QComboBox::activated), this, [this, i] { OnBezeichnung(i); });
  connect(Element<CMyComboBox>(this, 1157), qOverload<int>(&QComboBox::activated), this, [this] { OnUebergang(); });
  connect(Element<CMyComboBox>(this, 1215), qOverload<int>(&QComboBox::activated), this,
          [this] { OnSchalldaempferHersteller(); });
  connect(Element<CMyComboBox>(this, 1106), qOverload<int>(&QComboBox::activated), this, [this] {
    auto* c = Element<CMyComboBox>(this, 1106);
    CDatenbank* db = zv::plant::Datenbank();
    // The item data holds the database key of the silencer type. The lookup returns pressure,
    // coefficient and the kind of value that applies, and the kind decides which of the two fields
    // is shown. Without a selection or a database the stored values stay as they are.
    if (c->currentIndex() >= 0 && db && db->m_pZetaZub) {
      double druck = 0, zeta = 0;
      int art = 1;
      db->m_pZetaZub->ZubehoerDruckOderZeta(druck, zeta, art, c->currentData().toLongLong());
      zeta_->SchalldaempferDruck.Wert = druck;
      zeta_->SchalldaempferZeta.Wert = zeta;
      zeta_->Schalldaempfermodus = art;
    }
    ZeigeSchalldaempfermodus();
    Laden();
  });
  if (auto* k = Element<CMyComboBox>(this, 1216))
    connect(k, qOverload<int>(&QComboBox::activated), this, [this] { OnKlappe(); });
  if (auto* k = Element<CMyComboBox>(this, 1217))
    connect(k, qOverload<int>(&QComboBox::activated), this, [this] {
      auto* c = Element<CMyComboBox>(this, 1217);
      // Both coefficients are replaced on each choice of a damper type. If no type is selected or
      // the database is absent, they become 0, because auf and zu keep their starting values.
      zeta_->KlappeAuf.Status = zeta_->KlappeZu.Status = 0;
      CDatenbank* db = zv::plant::Datenbank();
      double auf = 0, zu = 0;
      if (c->currentIndex() >= 0 && db && db->m_pZetaZub)
        db->m_pZetaZub->ZubehoerZeta(auf, zu, c->currentData().toLongLong());
      zeta_->KlappeAuf.Wert = auf;
      zeta_->KlappeZu.Wert = zu;
      Laden();
    });
}

// Sorts the catalogue into the lists offered by the combos: listeA_ for the ordinary rows, listeB_
// for row 0 when Zusammen is set. Each line is kept whole as designation, semicolon and values,
// because OnBezeichnung later hands it to the CZeta object.
void CDlgZeta::BaueListen() {
  listeA_.clear();
  listeB_.clear();
  for (const auto& z : zv::physics::Tabellen().ZetaKatalog()) {
    // Trailing blanks are cut so that the name shown is the one findText compares with the stored
    // designation.
    std::string bez = z.BEZ;
    while (!bez.empty() && bez.back() == ' ') bez.pop_back();
    const std::string zeile = bez + ";" + z.WERTE;
    const auto f = Felder(zeile);
    const unsigned maske = static_cast<unsigned>(Ganz(f, 1));
    // An entry that matches Maske goes to listeA_ and is not considered for listeB_, even if it
    // also carries bit 4. With Maske 1, a usage mask of 5 lands in listeA_, while a mask of 4
    // reaches listeB_ only with Zusammen, and without Schornstein only if field 2 is 12.
    if (maske & Maske) listeA_.push_back(zeile);
    else if (Zusammen && (maske & 4) && (Schornstein || Ganz(f, 2) == 12)) listeB_.push_back(zeile);
  }
  FuelleZeilen();
}

// Adds the entries in list order without sorting, because OnBezeichnung uses the combo index
// directly as an index into listeA_ or listeB_.
void CDlgZeta::FuelleZeilen() {
  const int erste = Zusammen ? 1 : 0;
  if (Zusammen) {
    auto* c = Element<CMyComboBox>(this, 1145);
    c->clear();
    for (const auto& z : listeB_) c->addItem(Q(Felder(z)[0]));
  }
  for (int i = erste; i < 4; ++i) {
    auto* c = Element<CMyComboBox>(this, 1145 + i);
    if (!c) continue;
    c->clear();
    for (const auto& z : listeA_) c->addItem(Q(Felder(z)[0]));
  }
  for (int i = 0; i < 4; ++i) {
    auto* c = Element<CMyComboBox>(this, 1145 + i);
    if (!c) continue;
    const CZetaEintrag& e = zeta_->Eintrag[i];
    const int idx = c->findText(Q(e.Bezeichnung.Text));
    // The input mode is decided only while the page is being set up: an empty or known designation
    // means list mode, an unknown one is the user's own text and gives 0. Later refills keep the
    // mode that the user may have switched since.
    if (init_) ListenModus[i] = e.Bezeichnung.Text.empty() || idx >= 0 ? 1 : 0;
    if (ListenModus[i]) Waehle(c, idx);
  }
}

// The order matters here: bind the values, fill the lists, load the stored choices, then derive
// what is visible and enabled. The flag init_ is cleared only near the end, so half-filled
// controls are not saved over the section's data by the transition and damper handlers.
void CDlgZeta::OnInitDialog() {
  init_ = true;
  // The resistances-only variants lose silencer, transition and damper.
  // The rows stay: their group box holds them, so hiding its frame would
  // hide the rows with it.
  if (NurWiderstaende())
    for (int id : {1263, 1133, 1136, 1106, 1108, 1140, 1109, 1215, 1157, 1104, 1105}) Zeige(id, false);
  CZvnDialog::OnInitDialog();
  CZeta& z = *zeta_;
  for (int i = 0; i < 4; ++i) {
    CZetaEintrag& e = z.Eintrag[i];
    if (auto* a = Element<CParsedEdit>(this, 1141 + i)) {
      a->SubclassWert(&e.Anzahl, this);
      Element<CMyComboBox>(this, 1145 + i)->SubclassWert(&e.Bezeichnung, this, 2, 1);
      Element<CParsedEdit>(this, 1149 + i)->SubclassWert(&e.Winkel, this);
      Element<CParsedEdit>(this, 1153 + i)->SubclassWert(&e.Zeta, this);
      for (CWerte* w : std::initializer_list<CWerte*>{&e.Anzahl, &e.Bezeichnung, &e.Winkel, &e.Zeta}) WertAnmelden(w);
    }
  }
  BaueListen();
  // Has to follow BaueListen, which sets ListenModus. Rows with a designation of the user's own
  // change to the free input field.
  for (int i = 0; i < 4; ++i)
    if (auto* c = Element<CMyComboBox>(this, 1145 + i); c && !ListenModus[i]) c->ZeigeEingabe(false);
  CDatenbank* db = zv::plant::Datenbank();
  if (!NurWiderstaende()) {
    Element<CMyComboBox>(this, 1106)->SubclassWert(&z.SchalldaempferTyp, this, 2, 1);
    Element<CParsedEdit>(this, 1108)->SubclassWert(&z.SchalldaempferDruck, this);
    Element<CParsedEdit>(this, 1109)->SubclassWert(&z.SchalldaempferZeta, this);
    auto* hersteller = Element<CMyComboBox>(this, 1215);
    hersteller->SubclassWert(&z.SchalldaempferHersteller, this);
    WertAnmelden(&z.SchalldaempferHersteller);
    WertAnmelden(&z.SchalldaempferTyp);
    AuswahlListe l;
    if (db && db->m_pZetaZub) db->m_pZetaZub->FuelleZubehoerHersteller(l, z.SchalldaempferHersteller.Text, 1);
    hersteller->clear();
    for (const auto& e : l.eintraege) hersteller->addItem(Q(e.text));
    const int i = hersteller->findText(Q(z.SchalldaempferHersteller.Text));
    // A maker that is empty or not in the list falls back to entry 0, which
    // OnSchalldaempferHersteller treats as free input. An empty list gives -1, and the handler
    // then returns at once.
    hersteller->setCurrentIndex(i >= 0 ? i : (hersteller->count() ? 0 : -1));
    OnSchalldaempferHersteller();
  }
  auto* ueb = Element<CMyComboBox>(this, 1157);
  ueb->clear();
  for (int i = 0; i < 4; ++i) ueb->addItem(Q(kUebergang[i]), kUebergangBild[i]);
  Element<CParsedEdit>(this, 1104)->SubclassWert(&z.EintrittWinkel, this);
  Element<CParsedEdit>(this, 1105)->SubclassWert(&z.EintrittZeta, this);
  WertAnmelden(&z.EintrittWinkel);
  WertAnmelden(&z.EintrittZeta);
  if (!Zusammen && Element<CMyComboBox>(this, 1216)) {
    auto* k = Element<CMyComboBox>(this, 1216);
    Element<CMyComboBox>(this, 1217)->SubclassWert(&z.KlappeTyp, this, 2, 1);
    Element<CParsedEdit>(this, 1218)->SubclassWert(&z.KlappeAuf, this);
    Element<CParsedEdit>(this, 1220)->SubclassWert(&z.KlappeZu, this);
    WertAnmelden(&z.KlappeAuf);
    WertAnmelden(&z.KlappeZu);
    AuswahlListe l;
    if (db && db->m_pZetaZub) db->m_pZetaZub->FuelleZubehoerHersteller(l, z.KlappeHersteller.Text, 2);
    else
      for (const char* t : {"nicht vorhanden", "vorhanden, Typ unbekannt", "nach DIN3388-2 (mechanisch)",
                            "nach DIN3388-4 (thermisch)", "Rückströmsicherung"})
        l.Fuege(t);
    k->clear();
    for (const auto& e : l.eintraege) k->addItem(Q(e.text));
  }
  // Restricted to pages without Zusammen because id 1136 also belongs to the inlet group of
  // template 445, which must remain visible.
  if (!MitKlappe && !Zusammen)
    for (int id : {1136, 1216, 1217, 1218, 1220, 1391}) Zeige(id, false);
  // The stored transition and damper choices must be in the combos before the next two calls,
  // since both read the combo index and write it back into the CZeta object.
  Laden();
  OnUebergang();
  if (MitKlappe) OnKlappe();
  for (int i = 0; i < 4; ++i)
    if (zeta_->Eintrag[i].Anzahl.Wert != 0) ZeilenZustand(i);
    else
      for (int id : {1145 + i, 1149 + i, 1153 + i}) Aktiviere(id, false);
  if (Zusammen && !Schornstein) SetzeText(1136, "Zusammenführung");
  if (!NurWiderstaende()) ZeigeSchalldaempfermodus();
  init_ = false;
  Laden();
}

// Rebuilds the lists each time a page with a Rohr is shown after its setup, so they follow the
// current Maske, Zusammen and Schornstein. ListenModus is left alone because init_ is no longer
// set.
void CDlgZeta::showEvent(QShowEvent* e) {
  CAbgasSeite::showEvent(e);
  if (Rohr != nullptr && !init_) {
    BaueListen();
    Laden();
    for (int i = 0; i < 4; ++i)
      if (zeta_->Eintrag[i].Anzahl.Wert != 0) ZeilenZustand(i);
  }
}

// Derives the state of row n from its entry, so callers change the entry first and call this
// afterwards. With a count of 0 only the count field remains usable.
void CDlgZeta::ZeilenZustand(int n) {
  const CZetaEintrag& e = zeta_->Eintrag[n];
  if (!kwxui::GetDlgItem(this, 1141 + n)) return;
  if (e.Anzahl.Wert != 0) {
    const bool liste = ListenModus[n] != 0;
    // Rows entered automatically are locked, except row 0 with Zusammen, where the user still
    // picks the designation.
    const bool fest = e.Automatisch != 0 && !(Zusammen && n == 0);
    Aktiviere(1145 + n, !fest);
    Aktiviere(1141 + n, !fest);
    // The angle appears only for a fitting from the list whose coefficient depends on it.
    Zeige(1149 + n, liste ? e.WinkelAbhaengig != 0 : false);
    Aktiviere(1149 + n, true);
    Aktiviere(1153 + n, !fest);
    Element<CParsedEdit>(this, 1153 + n)->SetzeNurLesen(liste);
    // Comes after the general settings above because it takes back two of them: for these kinds in
    // row 0 the designation can be changed, but count and coefficient cannot.
    if (Zusammen && n == 0 && (e.Art == 12 || (Schornstein && (e.Art == 1 || e.Art == 3 || e.Art == 5 ||
                                                                 e.Art == 6 || e.Art == 23)))) {
      Aktiviere(1141, false);
      Aktiviere(1153, false);
    }
  } else {
    for (int id : {1145 + n, 1149 + n, 1153 + n}) {
      QWidget* w = kwxui::GetDlgItem(this, id);
      if (w && w->hasFocus()) focusNextChild();  // the focus leaves the row before it is locked
      Aktiviere(id, false);
    }
  }
}

void CDlgZeta::OnBezeichnung(int n) {
  auto* c = Element<CMyComboBox>(this, 1145 + n);
  const int idx = c->currentIndex();
  if (idx < 0) return;
  Waehle(c, idx);
  // Saving has to come before the resets below. Done afterwards, it would write the angle and
  // coefficient still on screen back over the zeros.
  Speichern();
  CZetaEintrag& e = zeta_->Eintrag[n];
  e.Winkel.Wert = 0;
  e.Zeta.Wert = 0;
  e.Zeta.Status = 2;
  e.Wert1 = e.Wert2 = 0;
  const bool b = Zusammen && n == 0;
  const std::vector<std::string>& liste = b ? listeB_ : listeA_;
  if (idx >= static_cast<int>(liste.size())) return;
  if (b) auswahl_ = idx;
  // Without a Rohr the limit passed on is -1. The catalogue line must be taken over before
  // ZetaEinesEintrags, which works on the entry just filled.
  MaxWinkel = Rohr != nullptr ? Rohr->GetSystemWert() : -1.0;
  zeta_->UebernehmeKatalogzeile(liste[static_cast<std::size_t>(idx)], Maske, n, MaxWinkel);
  zeta_->ZetaEinesEintrags(n);
  Laden();
  ZeilenZustand(n);
}

int CDlgZeta::OnWertGeaendert(int id, CWerte* wert) {
  const int e = CAbgasSeite::OnWertGeaendert(id, wert);
  // A changed count can empty a row or bring it into use. Going from 0 to 2 in row 1 matches
  // Eintrag[1].Anzahl and unlocks that row.
  for (int i = 0; i < 4; ++i)
    if (wert == &zeta_->Eintrag[i].Anzahl) ZeilenZustand(i);
  return e;
}

// Switches a value between its two ways of input and returns 1 if the value was one it knows,
// otherwise 0. For the silencer, switching on the pressure field selects the coefficient (mode 0),
// and switching on the coefficient selects the pressure (mode 1).
int CDlgZeta::OnEingabeGewechselt(int, CWerte* wert) {
  CZeta& z = *zeta_;
  if (wert == &z.SchalldaempferDruck || wert == &z.SchalldaempferZeta) {
    z.Schalldaempfermodus = wert == &z.SchalldaempferDruck ? 0 : 1;
    ZeigeSchalldaempfermodus();
    // The field the user came from has just been hidden, so the focus moves to the one now shown.
    if (QWidget* f = kwxui::GetDlgItem(this, z.Schalldaempfermodus ? 1108 : 1109)) f->setFocus();
    return 1;
  }
  for (int n = 0; n < 4; ++n) {
    CZetaEintrag& e = z.Eintrag[n];
    if (wert != &e.Bezeichnung) continue;
    ListenModus[n] = ListenModus[n] ? 0 : 1;
    Speichern();
    auto* c = Element<CMyComboBox>(this, 1145 + n);
    // Back in list mode the row starts empty with a read-only coefficient of 0. In free mode the
    // text is kept and the coefficient may be typed between -10 and 10.
    if (ListenModus[n]) {
      c->ZeigeListe(false);
      Element<CParsedEdit>(this, 1153 + n)->SetzeNurLesen(true);
      Waehle(c, -1);
      e.Winkel.Wert = e.Zeta.Wert = 0;
      e.Zeta.Status = 2;
      e.Bezeichnung.Text.clear();
      e.Wert1 = e.Wert2 = 0;
    } else {
      c->ZeigeEingabe(false);
      Element<CParsedEdit>(this, 1153 + n)->SetzeNurLesen(false);
      e.Zeta.Status = 0;
      e.Wert1 = -10;
      e.Wert2 = 10;
      e.Zeta.Minimum = -10;
      e.Zeta.Maximum = 10;
    }
    // Hidden in both directions, since no fitting is chosen yet. The next choice from the list
    // brings the angle back through ZeilenZustand.
    Zeige(1149 + n, false);
    e.Art = 0;
    Laden();
    return 1;
  }
  return 0;
}

void CDlgZeta::OnSchalldaempferHersteller() {
  auto* h = Element<CMyComboBox>(this, 1215);
  auto* t = Element<CMyComboBox>(this, 1106);
  const int i = h->currentIndex();
  if (i < 0) return;
  // Entry 0 is free input: both value fields open and the type becomes a text. Any later entry is
  // a maker whose types come from the database with fixed values, so the fields are locked.
  if (i == 0) {
    Aktiviere(1108, true);
    Aktiviere(1109, true);
    t->ZeigeEingabe(false);
    return;
  }
  Aktiviere(1108, false);
  Aktiviere(1109, false);
  t->ZeigeListe(false);
  t->clear();
  AuswahlListe l;
  CDatenbank* db = zv::plant::Datenbank();
  if (db && db->m_pZetaZub)
    db->m_pZetaZub->FuelleZubehoerTypen(l, h->currentText().toStdString(), zeta_->SchalldaempferTyp.Text, 1);
  for (const auto& e : l.eintraege) t->addItem(Q(e.text), static_cast<qlonglong>(e.daten));
  const int gewaehlt = t->findText(Q(zeta_->SchalldaempferTyp.Text));
  Waehle(t, gewaehlt);
  // The stored type is not one of this maker's, so its pressure and coefficient must not remain.
  if (gewaehlt < 0) zeta_->SchalldaempferDruck.Wert = zeta_->SchalldaempferZeta.Wert = 0;
}

// Keeps exactly one of the two silencer values registered, the one whose field is visible. A
// nonzero mode means pressure in Pa, 0 means a coefficient.
void CDlgZeta::ZeigeSchalldaempfermodus() {
  CZeta& z = *zeta_;
  const bool druck = z.Schalldaempfermodus != 0;
  if (druck) {
    WertAnmelden(&z.SchalldaempferDruck);
    WertAbmelden(&z.SchalldaempferZeta);
  } else {
    WertAnmelden(&z.SchalldaempferZeta);
    WertAbmelden(&z.SchalldaempferDruck);
  }
  Zeige(1108, druck);
  Zeige(1140, druck);
  Zeige(1109, !druck);
}

void CDlgZeta::OnUebergang() {
  if (!init_) Speichern();
  CZeta& z = *zeta_;
  const int i = std::max(0, Element<CMyComboBox>(this, 1157)->currentIndex());
  z.EintrittArt.Wert = static_cast<std::int16_t>(i);
  if (NurWiderstaende()) return;
  Zeige(1104, i == 1);
  Zeige(1105, i == 2);
  if (!init_) {
    // Leaving the manual input drops its coefficient: changing from 2 to 1 sets it to 0 with
    // status 3. Choosing 2 sets status 0 so that the user can type. During setup this is skipped
    // and the stored coefficient survives.
    if (i != 2) {
      z.EintrittZeta.Wert = 0;
      z.EintrittZeta.Status = 3;
    } else {
      z.EintrittZeta.Status = 0;
    }
    Laden();
  }
}

void CDlgZeta::OnKlappe() {
  auto* k = Element<CMyComboBox>(this, 1216);
  if (!k) return;
  if (!init_) Speichern();
  CZeta& z = *zeta_;
  const int i = std::max(0, k->currentIndex());
  z.KlappeAuswahl.Wert = static_cast<std::int16_t>(i);
  // Entries below 5 describe a kind of damper and not a maker, so they leave the stored maker
  // untouched.
  if (i >= 5) z.KlappeHersteller.Text = k->currentText().toStdString();
  Zeige(1217, i != 0);
  Zeige(1391, i != 0);
  Zeige(1218, i >= 2);
  Zeige(1220, i != 0);
  // For a maker's damper the coefficients belong to the chosen type and cannot be typed.
  Aktiviere(1218, i < 5);
  Aktiviere(1220, i < 5);
  auto* typ = Element<CMyComboBox>(this, 1217);
  if (i >= 5) {
    typ->ZeigeListe(false);
    typ->clear();
    AuswahlListe l;
    CDatenbank* db = zv::plant::Datenbank();
    if (db && db->m_pZetaZub) db->m_pZetaZub->FuelleZubehoerTypen(l, z.KlappeHersteller.Text, z.KlappeTyp.Text, 2);
    for (const auto& e : l.eintraege) typ->addItem(Q(e.text), static_cast<qlonglong>(e.daten));
    Waehle(typ, typ->findText(Q(z.KlappeTyp.Text)));
  } else if (i != 0) {
    typ->ZeigeEingabe(false);
  }
  // Proposals are made only when the user changes the choice; during setup they would replace
  // stored coefficients. Entry 4, for example, sets 1.2 for open and 1000 for closed.
  if (!init_) {
    if (i == 1) z.Vorschlag(&z.KlappeAuf);
    if (i == 2 || i == 3) {
      z.Vorschlag(&z.KlappeAuf);
      z.Vorschlag(&z.KlappeZu);
    }
    if (i == 4) {
      z.KlappeAuf.Wert = 1.2;
      z.KlappeZu.Wert = 1000.0;
      z.KlappeAuf.Status = z.KlappeZu.Status = 2;
    }
    Laden();
  }
}

// Moves the two choices that are not bound to a value with SubclassWert. A combo without a
// selection is not saved, and a stored index beyond the list is limited when loading: 7 with four
// entries selects entry 3.
bool CDlgZeta::DatenAustausch(bool speichern) {
  CZeta& z = *zeta_;
  auto* ueb = Element<CMyComboBox>(this, 1157);
  auto* klappe = Element<CMyComboBox>(this, 1216);
  if (speichern) {
    if (ueb && ueb->currentIndex() >= 0) z.EintrittArt.Wert = static_cast<std::int16_t>(ueb->currentIndex());
    if (MitKlappe && klappe && klappe->currentIndex() >= 0)
      z.KlappeAuswahl.Wert = static_cast<std::int16_t>(klappe->currentIndex());
  } else {
    if (ueb && ueb->count() > 0) ueb->setCurrentIndex(std::clamp<int>(z.EintrittArt.Wert, 0, ueb->count() - 1));
    if (MitKlappe && klappe && klappe->count() > 0)
      klappe->setCurrentIndex(std::clamp<int>(z.KlappeAuswahl.Wert, 0, klappe->count() - 1));
  }
  return true;
}

bool CDlgZeta::WerteAustauschen(bool speichern) {
  // The maker list shows a silencer without a maker as its first entry,
  // "freie Eingabe": a section that never had a maker keeps its empty one
  // while that entry stays chosen, so that paging through changes nothing.
  const bool ohneHersteller = zeta_->SchalldaempferHersteller.Text.empty();
  // The empty maker is noted before this call, because the exchange can put the text of the
  // selected entry into it.
  const bool ok = CAbgasSeite::WerteAustauschen(speichern);
  auto* hersteller = NurWiderstaende() ? nullptr : Element<CMyComboBox>(this, 1215);
  if (speichern && ohneHersteller && hersteller && hersteller->currentIndex() == 0)
    zeta_->SchalldaempferHersteller.Text.clear();
  return ok;
}

void CDlgZeta::DialogSchliessen() {
  // A failed exchange keeps the page open. The result of the check is stored in the object before
  // the base class closes the page.
  if (!WerteAustauschen(true)) return;
  zeta_->EingabeStatus = PruefeWerte();
  CZvnDialog::DialogSchliessen();
}

}  // namespace zv::dlg
