/*
 * Lets the user build the wall of a pipe section from five layers, each taken from a product or
 * material list or typed in freely. The choice of a maker fills the type list of the inner pipe or
 * the shaft, and UebernehmeSchicht carries the chosen entry into the section's layer, after which
 * the row is shown anew and the wall thickness is summed. The number behind a list entry steers
 * this: positive is a BAUART record, negative a material, 0 a heading or the dash. While
 * OnInitDialog runs, init_ keeps the handlers from overwriting a section that already has its
 * data. ListenModus holds for each row whether it is in list mode (1) or free input (0).
 */
#include "calc/dialogs/abgas/bauart.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/dialogs/abgas/bilder.h"
#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohr.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/material_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"

namespace zv::dlg {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The current BAUART record as the section's product test reads it.
class Satz : public BauartDatensatz {
 public:
  explicit Satz(CTabelle& t) : t_(t) {}
  bool HatFeld(const std::string& name) const override { return t_.HatFeld(name); }
  // A column the table does not have reads as false and is not asked for.
  bool Logisch(const std::string& name) const override { return t_.HatFeld(name) && t_.Spalte(name).Logisch(); }

 private:
  // Only a reference is held, so the answers follow the record the table stands on. BauartZeilen
  // can therefore use one Satz for its whole loop.
  CTabelle& t_;
};

struct BauartZeile {
  // The record number in the table, which the lists keep as the data of their entries.
  long satz;
  std::string name;
  long hersteller;
  bool schacht;
  bool produkt;
  std::string klasse;  // KLNORM + " - " + KLASSI, empty without
};

// The live records of BAUART in table order, with the section's product test.
std::vector<BauartZeile> BauartZeilen(CRohr& rohr) {
  // Each call walks through the whole table and moves its current record, so nothing may rely on
  // the table's position across a call. Without an open table the result is empty and the lists
  // simply stay short.
  std::vector<BauartZeile> z;
  CDatenbank* db = zv::plant::Datenbank();
  if (db == nullptr || !db->m_pBauart || !db->m_pBauart->IstOffen()) return z;
  CBauartTabelle& t = *db->m_pBauart;
  const long n = t.AnzahlSaetze();
  Satz satz(t);
  for (long r = 1; r <= n; ++r) {
    // Deleted records are passed over but still counted, so r remains the real record number.
    if (!t.GeheZu(r) || t.Tabelle()->deleted()) continue;
    BauartZeile b{r, t.Spalte("BEZEICHNUN").Text(), t.Spalte("HERSTELLER").Ganz(), t.Spalte("SCHACHT").Logisch(),
                  rohr.PasstProduktsatz(satz), {}};
    if (t.HatFeld("KLASSI")) b.klasse = t.Spalte("KLNORM").Text() + " - " + t.Spalte("KLASSI").Text();
    z.push_back(std::move(b));
  }
  return z;
}

std::string MakerName(long hnr) {
  // Gives an empty name when the table is not open or has no live record with that number;
  // FuelleHersteller leaves such makers out.
  CDatenbank* db = zv::plant::Datenbank();
  if (db == nullptr || !db->m_pHerstell || !db->m_pHerstell->IstOffen()) return {};
  CHerstellTabelle& t = *db->m_pHerstell;
  const long n = t.AnzahlSaetze();
  for (long r = 1; r <= n; ++r)
    if (t.GeheZu(r) && !t.Tabelle()->deleted() && t.Spalte("HNR").Ganz() == hnr) return t.Spalte("HERSTELLER").Text();
  return {};
}

// Materials with one of the usage bits (65535 all; 1 air, 2 flue pipe, 4
// shaft, 8 insulation), as text and minus the material number.
std::vector<std::pair<std::string, long>> Materialien(int maske) {
  AuswahlListe l;
  CDatenbank* db = zv::plant::Datenbank();
  if (db != nullptr && db->m_pMaterial) db->m_pMaterial->FuelleMaterialCombo(l, maske, false, false);
  std::vector<std::pair<std::string, long>> m;
  for (const auto& e : l.eintraege) m.emplace_back(e.text, e.daten);
  return m;
}

// A product name without its two-character prefix when the second
// character is "-".
std::string ProduktText(const std::string& n) { return n.size() > 1 && n[1] == '-' ? n.substr(2) : n; }

int FindeBeginn(QComboBox* c, const std::string& text) {
  // Each string begins with the empty string, so without this test an empty name would select the
  // first entry.
  if (text.empty()) return -1;
  for (int i = 0; i < c->count(); ++i)
    if (c->itemText(i).startsWith(Q(text))) return i;
  return -1;
}

// Selects an entry; the free-input twin follows, since the bound text is
// read from it.
void Waehle(CMyComboBox* c, int i) {
  // Setting the index from code does not emit activated, so no handler runs. Callers that want the
  // choice to take effect call UebernehmeSchicht or the maker handler themselves.
  c->setCurrentIndex(i);
  if (c->FreieEingabe()) c->FreieEingabe()->setText(i >= 0 ? c->itemText(i) : QString());
}

const char* const kSchichtGruppe[] = {"Einsatzrohr", "Wärmedämmung", "Wärmedämmung", "Luft", "Schacht"};
}  // namespace

CDlgBauart::CDlgBauart(QWidget* parent, CRohr* rohr, CModul* kopie)
    : CAbgasSeite(484, parent, rohr, kopie ? kopie : rohr), rohr_(rohr) {
  HilfeId = 159;
  HerstellerText.SetBeschreibung(1215, 0, 0, KWX_F_HILFE | KWX_F_VOREINSTELLUNG, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  HerstellerTextSchacht.SetBeschreibung(1651, 0, 0, KWX_F_HILFE | KWX_F_VOREINSTELLUNG, KWX_TYP_TEXT, 0, 0, 0, 0, 0,
                                        0, 0);
  auto* haupt = new QVBoxLayout(this);
  auto* aufbau = NeueGruppe(1310, "Aufbau");
  auto* g = new QGridLayout(aufbau);
  g->addWidget(new QLabel("Hersteller", aufbau), 0, 1);
  g->addWidget(new QLabel("Typ/Bezeichnung", aufbau), 0, 2);
  auto* wdwKopf = NeuesLabel(1248, "Wärmeduchlasswiderstand [m²K/W]", aufbau);
  auto* wlzKopf = NeuesLabel(1649, "Wärmeleitzahl [W/(m·K)]", aufbau);
  auto* spalte3 = new QVBoxLayout;
  spalte3->addWidget(wdwKopf);
  spalte3->addWidget(wlzKopf);
  g->addLayout(spalte3, 0, 3);
  auto* dickeKopf = new QHBoxLayout;
  dickeKopf->addWidget(new QLabel("Dicke", aufbau));
  dickeKopf->addWidget(NeuesLabel(1103, "m", aufbau));
  g->addLayout(dickeKopf, 0, 4);
  const int gruppen[] = {1311, 1312, 1312, 1454, 1480};
  QFont klein = font();
  klein.setPointSizeF(klein.pointSizeF() * 0.85);
  wdwKopf->setFont(klein);
  wlzKopf->setFont(klein);
  // Heads of a narrow column of numbers break into lines.
  wdwKopf->setWordWrap(true);
  wlzKopf->setWordWrap(true);
  // The ids of a row are a fixed start plus the layer number: type 1083, thickness 1088,
  // conductivity 1093 and its label 1243. Layer 4 thus has 1087, 1092, 1097 and 1247. The other
  // methods find the controls by the same sums, so each run of five ids must stay unbroken.
  for (int k = 0; k < 5; ++k) {
    const int zeile = 1 + k;
    auto* kopf = new QLabel(QString("%1  &%2").arg(kSchichtGruppe[k]).arg(k + 1), aufbau);
    // Both insulation rows stand for group 1312, and only the first head gets the id, so that it
    // stays unique on the page.
    if (k != 2) kwxui::SetzeId(kopf, gruppen[k]);
    g->addWidget(kopf, zeile, 0);
    if (k == 0) g->addWidget(NeueCombo(1215, aufbau), zeile, 1);
    if (k == 4) g->addWidget(NeueCombo(1651, aufbau), zeile, 1);
    auto* typ = NeueCombo(1083 + k, aufbau);
    typ->Mindestbreite = 260;
    g->addWidget(typ, zeile, 2);
    auto* lh = new QHBoxLayout;
    lh->addWidget(NeuesLabel(1243 + k, QString::fromUtf8("λ"), aufbau));
    // Numbers of a few digits: the row's room goes to the names beside them.
    auto* lambda = NeuesEdit(1093 + k, aufbau);
    auto* dicke = NeuesEdit(1088 + k, aufbau);
    for (QWidget* e : {static_cast<QWidget*>(lambda), static_cast<QWidget*>(dicke)}) e->setMaximumWidth(70);
    lh->addWidget(lambda);
    g->addLayout(lh, zeile, 3);
    g->addWidget(dicke, zeile, 4);
  }
  haupt->addWidget(aufbau);
  auto* werte = new QGridLayout;
  int z = 0;
  auto zeile = [&](int labelId, const char* text, int edit, int einheit, const char* e) {
    werte->addWidget(NeuesLabel(labelId, text), z, 0);
    werte->addWidget(NeuesEdit(edit), z, 1);
    werte->addWidget(NeuesLabel(einheit, e), z, 2);
    ++z;
  };
  zeile(0, "Wärmedurchlasswiderstand", 1061, 0, "m²K/W");
  zeile(0, "Wangendicke", 1196, 1197, "m");
  zeile(0, "mittlere &Rauigkeit - innen (6)", 1044, 1191, "m");
  zeile(1652, "- &außen (7)", 1159, 1202, "m");
  zeile(1653, "- &Schacht (8)", 1058, 1192, "m");
  werte->addWidget(NeuesLabel(0, "Kennzeichnung Hersteller"), z, 0);
  werte->addWidget(NeuesEdit(1743), z++, 1, 1, 2);
  werte->addWidget(NeuesLabel(0, "Kennzeichnung lt. Berechnung"), z, 0);
  werte->addWidget(NeuesEdit(1046), z++, 1, 1, 2);
  auto* unten = new QHBoxLayout;
  unten->addLayout(werte, 2);
  // These two labels have no text; they keep room in the layout for the pictures that paintEvent
  // draws under their ids.
  auto* b1 = NeuesLabel(1641, QString());
  auto* b2 = NeuesLabel(1642, QString());
  b1->setMinimumSize(90, 90);
  b2->setMinimumSize(90, 90);
  unten->addWidget(b1);
  unten->addWidget(b2);
  haupt->addLayout(unten);
  resize(860, 480);
  for (int id : {1310, 1311, 1312, 1454, 1480}) SetBlauerText(id);

  // The signal activated comes only from a choice by the user, not from the selections made in
  // code while the lists are filled.
  connect(Combo(1215), qOverload<int>(&QComboBox::activated), this, [this] { OnHersteller(); });
  connect(Combo(1651), qOverload<int>(&QComboBox::activated), this, [this] { OnHerstellerSchacht(); });
  connect(Combo(1083), qOverload<int>(&QComboBox::activated), this, [this] { OnTyp(); });
  for (int k = 1; k < 5; ++k)
    connect(Combo(1083 + k), qOverload<int>(&QComboBox::activated), this, [this, k] { OnMaterial(k); });
}

CMyComboBox* CDlgBauart::Combo(int id) const { return Element<CMyComboBox>(this, id); }

void CDlgBauart::OnInitDialog() {
  init_ = true;
  CZvnDialog::OnInitDialog();
  CRohr& r = *rohr_;
  // Filling the maker list can reset EingabeStatus to 0 when the stored type is no longer offered.
  // The status found on opening is kept here and put back at the end.
  const int uebernommen = r.EingabeStatus;
  // The wall is given by its layers once a layer is applied; a section
  // whose thermal resistance was given directly keeps that until then, so
  // opening the page does not turn a valid section into a faulty one.
  if (r.EingabeStatus == 0 || r.Bauweise.Wert == 6) WandAusSchichten();
  SCHICHT& luft = r.Schichten.Schicht[3];
  if (r.Luftfuehrung == 0) {
    const auto& gr = r.Schichten.LeseGrenzen();
    luft.Dicke.Minimum = gr.Wamin;
    luft.Dicke.Maximum = gr.Wamax;
  } else {
    luft.Dicke.Minimum = luft.Dicke.Maximum = 0;
  }
  Combo(1215)->SubclassWert(&HerstellerText, this);
  Combo(1651)->SubclassWert(&HerstellerTextSchacht, this);
  for (CWerte* w : std::initializer_list<CWerte*>{&r.Waermewiderstand, &r.Wanddicke, &r.Rauhigkeit,
                                                 &r.RauhigkeitAussen, &r.RauhigkeitSchacht, &r.Zusatztext,
                                                 &r.Kennzeichnung.Bezeichnung}) {
    auto* e = Element<CParsedEdit>(this, w->ControlId);
    e->SubclassWert(w, this);
    // Of these values only the shaft roughness can be typed. The others are shown for information,
    // such as the wall thickness, which WanddickeSumme computes from the layers.
    if (w != &r.RauhigkeitSchacht) e->SetzeNurLesen(true);
    WertAnmelden(w);
  }
  // Without valid results the designation would show the outcome of an earlier calculation.
  if (!ErgebnisseGueltig) r.Kennzeichnung.Bezeichnung.Text.clear();
  for (int k = 0; k < 5; ++k) {
    SCHICHT& s = r.Schichten.Schicht[k];
    const bool reineListe = k == 0 && r.IstSchornstein();
    Combo(1083 + k)->SubclassWert(&s.Bezeichnung, this, reineListe ? 0 : 2, ListenModus[k]);
    Element<CParsedEdit>(this, 1088 + k)->SubclassWert(&s.Dicke, this);
    Element<CParsedEdit>(this, 1093 + k)->SubclassWert(&s.Waermeleitzahl, this);
    // The conductivity is not registered here, because its edit may show the resistance instead;
    // ZeigeSchichtzeile registers the one that applies.
    WertAnmelden(&s.Bezeichnung);
    WertAnmelden(&s.Dicke);
    ZeigeSchichtzeile(k);
  }
  // This also fills the type list of the inner pipe through OnHersteller, so it has to come before
  // SetzeVorgaben looks for the default type there.
  FuelleHersteller(Combo(1215), 0, r.Hersteller);
  if (r.Luftfuehrung == 0) Zeige(1651, false);
  else FuelleHersteller(Combo(1651), 1, r.HerstellerS);
  // Without an air duct (Luftfuehrung 0) the insulation rows offer all materials, otherwise only
  // those marked as insulation.
  const int daemm = r.Luftfuehrung == 0 ? 65535 : 8;
  for (int k = 1; k <= 2; ++k) {
    FuelleMaterial(k, daemm);
    WaehleSchichteintrag(k);
    UebernehmeSchicht(k);
  }
  if (r.Luftfuehrung == 0) {
    FuelleMaterial(3, 65535);
    WaehleSchichteintrag(3);
  } else {
    FuelleMaterial(3, 1);
    if (r.Wandaufbau.Wert == 0) luft.Waermedurchlasswiderstand.Wert = 0;
    // Entry 0 is the dash that FuelleMaterial puts first, so with an air duct the air row stands
    // at "no material" and cannot be changed.
    Waehle(Combo(1086), Combo(1086)->count() > 0 ? 0 : -1);
    Combo(1086)->setEnabled(false);
  }
  UebernehmeSchicht(3);
  // With an air duct the list of the shaft row has already been filled by OnHerstellerSchacht, so
  // it is filled from the materials only without one.
  if (r.Luftfuehrung == 0) {
    FuelleMaterial(4, 65535);
    WaehleSchichteintrag(4);
    UebernehmeSchicht(4);
  }
  const bool mitLuft = r.Luftfuehrung != 0;
  Zeige(1159, r.Luftfuehrung == 3);
  Zeige(1652, r.Luftfuehrung == 3);
  Zeige(1202, r.Luftfuehrung == 3);
  Zeige(1058, r.Luftfuehrung == 3);
  Zeige(1653, r.Luftfuehrung == 3);
  Zeige(1192, r.Luftfuehrung == 3);
  (void)mitLuft;
  SetzeVorgaben();
  // From here on the section has the status it came with, even if its type was treated as new in
  // between.
  r.EingabeStatus = uebernommen;
  init_ = false;
  Laden();
}

void CDlgBauart::FuelleHersteller(CMyComboBox* c, int seite, long wunsch) {
  CRohr& r = *rohr_;
  c->clear();
  std::string gemerkt;
  for (const BauartZeile& b : BauartZeilen(r)) {
    if (seite == 1 ? !b.schacht : !b.produkt) continue;
    long hnr = b.hersteller;
    // In a chimney, records without a maker are looked up under number -1. If no maker has that
    // number, the name is empty and the record adds nothing to the list.
    if (seite == 0 && r.IstSchornstein() && hnr == 0) hnr = -1;
    const std::string name = MakerName(hnr);
    if (name.empty()) continue;
    if (FindeBeginn(c, name) < 0) c->addItem(Q(name), static_cast<qlonglong>(hnr));
    if (hnr == wunsch) gemerkt = name;
  }
  // The stored maker is selected when it is among the names. Otherwise the first entry is taken,
  // and an empty list gets no selection.
  const int i = gemerkt.empty() ? (c->count() > 0 ? 0 : -1) : c->findText(Q(gemerkt));
  Waehle(c, i);
  if (seite == 0) OnHersteller();
  else OnHerstellerSchacht();
}

void CDlgBauart::FuelleMaterial(int k, int maske) {
  CMyComboBox* c = Combo(1083 + k);
  c->clear();
  // The dash with data 0 stands for "no layer". It must stay the first entry, since OnInitDialog
  // selects index 0 for the air row and WaehleSchichteintrag falls back on it.
  c->addItem("-", 0);
  for (const auto& [text, daten] : Materialien(maske)) c->addItem(Q(text), static_cast<qlonglong>(daten));
}

void CDlgBauart::OnHersteller() {
  CRohr& r = *rohr_;
  CMyComboBox* m = Combo(1215);
  int i = m->currentIndex();
  if (i < 0) i = FindeBeginn(m, "-");
  if (i < 0) return;
  Speichern();
  // The list follows the maker shown; the section takes the maker number
  // only when the user chooses (opening the page changes nothing).
  const long hnr = m->itemData(i).toLongLong();
  if (!init_) r.Hersteller = static_cast<std::int32_t>(hnr);
  CMyComboBox* c = Combo(1083);
  c->clear();
  // Maker 0 gets a mixed list: the heading "@Systeme", the products without a maker, the heading
  // "@Schichtmaterialien" and the flue pipe materials. UebernehmeSchicht recognises a heading by
  // its "@".
  if (hnr == 0) c->addItem("@Systeme", 0);
  std::vector<BauartZeile> zeilen = BauartZeilen(r);
  // Sorting uses the full table name, while the list shows it without its prefix, so entries are
  // grouped by prefix first. Equal names keep their table order.
  std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const BauartZeile& b : zeilen)
    if (b.hersteller == hnr && b.produkt) c->addItem(Q(ProduktText(b.name)), static_cast<qlonglong>(b.satz));
  if (hnr == 0) {
    c->addItem("@Schichtmaterialien", 0);
    for (const auto& [text, daten] : Materialien(2)) c->addItem(Q(text), static_cast<qlonglong>(daten));
  }
  if (ListenModus[0] == 1) {
    std::string& typ = r.Schichten.Schicht[0].Bezeichnung.Text;
    const int t = FindeBeginn(c, typ);
    if (t >= 0) Waehle(c, t);
    else {
      // A stored type the maker no longer offers: the section is proposed
      // a type as a new one. A section without a product (no type, its
      // wall given as a thickness and a resistance) stays as it was:
      // treating it as new would rebuild its wall from empty layers.
      if (init_ && !typ.empty()) r.EingabeStatus = 0;
      // An empty name together with EingabeStatus 0 is what makes SetzeVorgaben propose the
      // default type later in the set-up.
      typ.clear();
      Waehle(c, -1);
    }
  }
  // After a choice by the user the type now selected is applied at once. If none is selected and
  // the list has no dash, UebernehmeSchicht returns and the layer keeps its data until a type is
  // picked.
  if (!init_) UebernehmeSchicht(0);
}

void CDlgBauart::OnHerstellerSchacht() {
  CRohr& r = *rohr_;
  CMyComboBox* m = Combo(1651);
  int i = m->currentIndex();
  if (i < 0) return;
  Speichern();
  const long hnr = m->itemData(i).toLongLong();
  if (!init_) r.HerstellerS = static_cast<std::int32_t>(hnr);
  CMyComboBox* c = Combo(1087);
  c->clear();
  if (hnr == 0) c->addItem("@Systeme", 0);
  for (const BauartZeile& b : BauartZeilen(r))
    if (b.hersteller == hnr && b.schacht) c->addItem(Q(ProduktText(b.name)), static_cast<qlonglong>(b.satz));
  if (hnr == 0) {
    c->addItem("@Schichtmaterialien", 0);
    for (const auto& [text, daten] : Materialien(4)) c->addItem(Q(text), static_cast<qlonglong>(daten));
  }
  // The stored shaft type is only selected, not applied. If the new maker does not have it, the
  // selection is empty and the layer stays unchanged until the user picks a type.
  Waehle(c, FindeBeginn(c, r.Schichten.Schicht[4].Bezeichnung.Text));
}

void CDlgBauart::OnTyp() {
  CRohr& r = *rohr_;
  UebernehmeSchicht(0);
  CRohr::LadeInnentabellen();
  UebernehmeSchicht(1);
  UebernehmeSchicht(2);
  CMyComboBox* c = Combo(1083);
  // Read after UebernehmeSchicht, which may have moved the choice from a heading to the entry
  // below. Materials have negative numbers and leave the additional text as it was.
  const long satz = c->currentIndex() >= 0 ? c->currentData().toLongLong() : 0;
  if (satz > 0)
    for (const BauartZeile& b : BauartZeilen(r))
      if (b.satz == satz && !b.klasse.empty()) r.Zusatztext.Text = b.klasse;
  Laden();
}

void CDlgBauart::OnMaterial(int k) { UebernehmeSchicht(k); }

void CDlgBauart::UebernehmeSchicht(int k) {
  CRohr& r = *rohr_;
  // A row in free input has no list choice to apply; its typed values stay untouched.
  if (ListenModus[k] != 1) return;
  CMyComboBox* c = Combo(1083 + k);
  int i = c->currentIndex();
  if (i < 0) i = c->findText("-");
  if (i < 0) return;
  // A heading moves the choice to the entry below it.
  if (c->itemText(i).startsWith('@') && i + 1 < c->count()) {
    ++i;
    Waehle(c, i);
  }
  Speichern();
  const bool strich = c->itemText(i) == "-";
  Aktiviere(1088 + k, !strich);
  Aktiviere(1093 + k, !strich);
  // When a section with data is opened, only the edits are switched on or off. Beyond this point
  // the layer is rewritten, which would discard stored values.
  if (init_ && r.EingabeStatus != 0) return;
  SCHICHT& s = r.Schichten.Schicht[k];
  WandAusSchichten();
  if (strich) {
    s.Dicke.Wert = 0;
    s.Bezeichnung.Text.clear();
    s.Waermeleitzahl.Wert = s.Waermedurchlasswiderstand.Wert = 0;
    s.Waermeleitzahl.Status = s.Waermedurchlasswiderstand.Status = 0;
    s.LambdaGegeben = 1;
    s.MitTabelle = s.Luftschicht = s.Systemnummer = s.Benutzt = s.Systemschicht = 0;
    // The fill covers 80 doubles from the start of the two-dimensional array. If its size changes,
    // this count and the one in ZeigeSchichtmodus must change with it.
    std::fill(&s.Kennwerte[0][0], &s.Kennwerte[0][0] + 80, 0.0);
  } else {
    const long daten = c->itemData(i).toLongLong();
    // The roughnesses that come with a product. A material leaves them at 0, which below resets
    // the status of the roughness in question instead of setting a value.
    double r1 = 0, r2 = 0, r3 = 0;
    // The sign separates the two kinds of entry: -12 is material 12, while 12 is record 12 of
    // BAUART.
    if (daten < 0) {
      r.Schichten.SetzeMaterial(k, static_cast<int>(-daten), s.Dicke.Wert);
    } else if (daten > 0) {
      r.Schichten.UebernehmeSystemSchicht(k, daten, r1, r2, r3, r.Luftfuehrung);
      s.Benutzt = 1;
      // A product chosen: the section's maker is the one whose list it is.
      if (CMyComboBox* m = Combo(k == 0 ? 1215 : 1651); m && m->currentIndex() >= 0 && (k == 0 || k == 4)) {
        const auto hnr = static_cast<std::int32_t>(m->currentData().toLongLong());
        (k == 0 ? r.Hersteller : r.HerstellerS) = hnr;
      }
      // This must run before the test below, which asks whether the shaft now belongs to the inner
      // pipe's system. If it does, r1, r2 and r3 are the roughnesses inside, outside and of the
      // shaft; for a shaft chosen on its own, r1 is the shaft's.
      if (k == 0 || k == 4) SetzeSchacht();
    }
    if (daten > 0 && schachtMitSystem_ && (k == 0 || k == 4)) {
      r.Rauhigkeit.Wert = r1;
      r.RauhigkeitAussen.Wert = r2;
      r.RauhigkeitSchacht.Wert = r3;
      r.Rauhigkeit.Status = r.RauhigkeitAussen.Status = r.RauhigkeitSchacht.Status = 2;
      if (r.EingabeStatus == 0) r.NaechsterQuerschnitt(-1);
    } else if (k == 0) {
      if (r1 > 0) {
        r.Rauhigkeit.Wert = r1;
        r.Rauhigkeit.Status = 2;
      } else {
        r.Rauhigkeit.Status = 0;
      }
      if (r2 > 0) {
        r.RauhigkeitAussen.Wert = r2;
        r.RauhigkeitAussen.Status = 2;
      } else {
        r.RauhigkeitAussen.Status = 0;
      }
      // An inner layer that is no system product starts with thickness 0, so the thickness of the
      // product chosen before is not carried over.
      if (s.Systemnummer == 0) s.Dicke.Wert = 0;
    } else if (k == 4) {
      if (r1 > 0) {
        r.RauhigkeitSchacht.Wert = r1;
        r.RauhigkeitSchacht.Status = 2;
      } else {
        r.RauhigkeitSchacht.Status = 0;
      }
    }
  }
  // The row is rebound before loading, since the layer may have changed from conductivity to
  // resistance. The sum comes last because it needs the new thickness.
  ZeigeSchichtzeile(k);
  Laden();
  WanddickeSumme();
}

void CDlgBauart::ZeigeSchichtzeile(int k) {
  SCHICHT& s = rohr_->Schichten.Schicht[k];
  auto* e = Element<CParsedEdit>(this, 1093 + k);
  const bool versteckt = s.Systemschicht != 0;
  Zeige(1093 + k, !versteckt);
  Zeige(1243 + k, !versteckt);
  CWDouble* an = s.LambdaGegeben ? &s.Waermeleitzahl : &s.Waermedurchlasswiderstand;
  CWDouble* ab = s.LambdaGegeben ? &s.Waermedurchlasswiderstand : &s.Waermeleitzahl;
  // Both values share one edit, so the one not shown must leave the exchange, or the number typed
  // for the other would be stored in it as well. For a system layer neither takes part and the
  // edit is hidden.
  WertAbmelden(ab);
  if (!versteckt) WertAnmelden(an);
  else WertAbmelden(an);
  e->SetWert(an);
  SetzeText(1243 + k, s.LambdaGegeben ? QString::fromUtf8("λ") : QString("(1/D)"));
}

void CDlgBauart::ZeigeSchichtmodus(int k) {
  SCHICHT& s = rohr_->Schichten.Schicht[k];
  CMyComboBox* c = Combo(1083 + k);
  auto* lambda = Element<CParsedEdit>(this, 1093 + k);
  // OnEingabeGewechselt has already switched the mode, so this sets up the new one. Free input
  // unlocks the edits and drops the table data of the former material; the list locks the
  // conductivity again and applies the selected entry.
  if (ListenModus[k] == 0) {
    c->ZeigeEingabe(false);
    lambda->SetzeNurLesen(false);
    Aktiviere(1088 + k, true);
    Aktiviere(1093 + k, true);
    s.Waermeleitzahl.Status = s.Waermedurchlasswiderstand.Status = 0;
    s.MitTabelle = 0;
    s.TemperaturAbhaengig = 0;
    std::fill(&s.Kennwerte[0][0], &s.Kennwerte[0][0] + 80, 0.0);
  } else {
    c->ZeigeListe(false);
    lambda->SetzeNurLesen(true);
    s.Waermeleitzahl.Status = s.Waermedurchlasswiderstand.Status = 2;
    WaehleSchichteintrag(k);
    UebernehmeSchicht(k);
  }
}

void CDlgBauart::WaehleSchichteintrag(int k) {
  SCHICHT& s = rohr_->Schichten.Schicht[k];
  CMyComboBox* c = Combo(1083 + k);
  int i = -1;
  // The list shows product names without their prefix, so a stored "X-Rohr" would not be found by
  // its text when the entry reads "Rohr". The record number behind the entry finds it; the search
  // by text is the second way and the first entry the last.
  if (s.Systemnummer > 0)
    for (const BauartZeile& b : BauartZeilen(*rohr_))
      if (i < 0 && b.name == s.Bezeichnung.Text) i = c->findData(static_cast<qlonglong>(b.satz));
  if (i < 0) i = FindeBeginn(c, s.Bezeichnung.Text);
  if (i < 0) i = c->count() > 0 ? 0 : -1;
  Waehle(c, i);
}

void CDlgBauart::SetzeSchacht() {
  CRohr& r = *rohr_;
  // The shaft belongs to the system when the inner pipe is a system layer, there is an air duct
  // and both layers carry the same system number. Only a change of this state does anything below.
  const bool mitSystem = r.Schichten.Schicht[0].Systemschicht != 0 && r.Luftfuehrung != 0 &&
                         r.Schichten.Schicht[4].Systemnummer == r.Schichten.Schicht[0].Systemnummer;
  if (mitSystem && !schachtMitSystem_) {
    schachtMitSystem_ = true;
    r.HerstellerS = 0;
    Zeige(1651, false);
    // In free input mode UebernehmeSchicht passes this row by, so the shaft data that came with
    // the system is not overwritten from the list.
    ListenModus[4] = 0;
    Combo(1087)->ZeigeEingabe(true);
    Combo(1087)->SetzeNurLesen(true);
  } else if (!mitSystem && schachtMitSystem_) {
    // The flag is cleared before UebernehmeSchicht(4), which can call this method again; with the
    // old flag it would enter this branch a second time.
    schachtMitSystem_ = false;
    Zeige(1651, r.Luftfuehrung != 0);
    ListenModus[4] = 1;
    Combo(1087)->ZeigeListe(false);
    std::string name;
    r.GetDefBauArt(name, BauartKennung(), true);
    const int i = FindeBeginn(Combo(1087), name);
    if (i >= 0) Waehle(Combo(1087), i);
    UebernehmeSchicht(4);
  }
}

int CDlgBauart::BauartKennung() const {
  const CRohr& r = *rohr_;
  const AnlagenStruktur* a = r.GetAufbau();
  const int modus = a ? a->Ueberdruck() : 0;
  // The result is 1, 2, 8 or 16 and picks the default type. A chimney with Luftfuehrung 2 and
  // overpressure gives 8, without overpressure 16, and one without air duct 2. A connecting pipe
  // counts as overpressure only above 0, a chimney at any value other than 0.
  if (const_cast<CRohr&>(r).IstSchornstein() == 0) return modus > 0 ? 8 : 1;
  if (r.Aufsatz) return r.Luftfuehrung == 0 ? 2 : (modus != 0 ? 8 : 16);
  if (r.Luftfuehrung == 1) return 16;
  if (r.Luftfuehrung == 2 || r.Luftfuehrung == 3) return modus != 0 ? 8 : 16;
  return 2;
}

std::string CDlgBauart::DefaultBauart() const {
  std::string name;
  const_cast<CRohr&>(*rohr_).GetDefBauArt(name, BauartKennung(), false);
  return name;
}

void CDlgBauart::SetzeVorgaben() {
  CRohr& r = *rohr_;
  const std::string vorgabe = DefaultBauart();
  if (r.EingabeStatus == 0 && r.Schichten.Schicht[0].Bezeichnung.Text.empty()) {
    const int i = FindeBeginn(Combo(1083), vorgabe);
    if (i >= 0) {
      Waehle(Combo(1083), i);
      // With the flag off, Speichern inside UebernehmeSchicht really stores the controls. It is
      // set again because OnInitDialog is still running.
      init_ = false;
      UebernehmeSchicht(0);
      init_ = true;
    }
  } else {
    // A section with data was left alone by UebernehmeSchicht, so its inner row and the link
    // between shaft and system are brought up to date here.
    ZeigeSchichtzeile(0);
    SetzeSchacht();
  }
}

void CDlgBauart::WanddickeSumme() {
  CRohr& r = *rohr_;
  const SCHICHT* s = r.Schichten.Schicht;
  double d = s[0].Dicke.Wert + s[1].Dicke.Wert + s[2].Dicke.Wert;
  // The air and shaft layers count only for Luftfuehrung 0 and 1. Layers of 0.001, 0.03, 0, 0.02
  // and 0.1 m give 0.151 m there, but 0.031 m for 2 or 3.
  if (r.Luftfuehrung == 0 || r.Luftfuehrung == 1) d += s[3].Dicke.Wert + s[4].Dicke.Wert;
  r.Wanddicke.Wert = d;
  Laden();
}

int CDlgBauart::OnWertGeaendert(int id, CWerte* wert) {
  const int e = CAbgasSeite::OnWertGeaendert(id, wert);
  for (int k = 0; k < 5; ++k)
    if (wert == &rohr_->Schichten.Schicht[k].Dicke || wert == &rohr_->Schichten.Schicht[k].Waermeleitzahl ||
        wert == &rohr_->Schichten.Schicht[k].Waermedurchlasswiderstand) {
      // Typing a thickness, conductivity or resistance of a layer is enough to make the layers
      // define the wall, even if it was given as a whole before.
      WandAusSchichten();
      WanddickeSumme();
    }
  return e;
}

void CDlgBauart::WandAusSchichten() {
  // OnInitDialog tests for this 6 to see that the wall is given by its layers; the two values are
  // set together.
  rohr_->Bauweise.Wert = 6;
  rohr_->Wandaufbau.Wert = 1;
}

int CDlgBauart::OnEingabeGewechselt(int id, CWerte* wert) {
  for (int k = 0; k < 5; ++k) {
    SCHICHT& s = rohr_->Schichten.Schicht[k];
    if (wert == &s.Bezeichnung || id == 1083 + k) {
      ListenModus[k] = ListenModus[k] ? 0 : 1;
      s.Benutzt = 1;
      ZeigeSchichtmodus(k);
      Laden();
      return 1;
    }
    if (wert == &s.Waermeleitzahl || wert == &s.Waermedurchlasswiderstand) {
      // The value passed in is the one shown so far, so the row changes to the other. Speichern
      // runs before ZeigeSchichtzeile rebinds the edit, so the typed number still goes into the
      // value it was meant for.
      s.LambdaGegeben = wert == &s.Waermeleitzahl ? 0 : 1;
      Speichern();
      ZeigeSchichtzeile(k);
      Laden();
      return 1;
    }
  }
  return 0;
}

int CDlgBauart::OnVoreinstellung(CWerte* wert) {
  CRohr& r = *rohr_;
  Speichern();
  // The maker is kept apart for a chimney top, a chimney and a connecting pipe. With "_S" added
  // the same key holds the shaft's maker.
  const char* schluessel = r.IstSchornstein() ? (r.Aufsatz ? "HerstellerSysA" : "HerstellerSysS") : "HerstellerSysV";
  const std::string kennung = zv::text::format("DefBauArt%d", BauartKennung());
  if (wert == &HerstellerText) ProfilSchreibeString("Global", schluessel, std::to_string(r.Hersteller));
  else if (wert == &HerstellerTextSchacht)
    ProfilSchreibeString("Global", std::string(schluessel) + "_S", std::to_string(r.HerstellerS));
  else if (wert == &r.Schichten.Schicht[0].Bezeichnung) {
    // The maker is stored along with the type, since the type is found only in that maker's list.
    // The type's key contains the result of BauartKennung, for example "DefBauArt2", with "_A"
    // added for a top.
    ProfilSchreibeString("Global", schluessel, std::to_string(r.Hersteller));
    ProfilSchreibeString(r.GetSektion(), kennung + (r.Aufsatz ? "_A" : ""), r.Schichten.Schicht[0].Bezeichnung.Text);
  } else if (wert == &r.Schichten.Schicht[4].Bezeichnung) {
    ProfilSchreibeString("Global", std::string(schluessel) + "_S", std::to_string(r.HerstellerS));
    ProfilSchreibeString(r.GetSektion(), kennung + "_S", r.Schichten.Schicht[4].Bezeichnung.Text);
  }
  return CAbgasSeite::OnVoreinstellung(wert);
}

const std::string* CDlgBauart::GetEintragText(int index, CMyComboBox* combo) {
  if (combo != Combo(1083) || index < 0 || index >= combo->count()) return nullptr;
  const long satz = combo->itemData(index).toLongLong();
  if (satz <= 0) return nullptr;
  for (const BauartZeile& b : BauartZeilen(*rohr_))
    if (b.satz == satz && !b.klasse.empty()) {
      // The longer text has the form "name { norm - class }". The pointer returned refers to a
      // member and holds only until the next call that builds a text; null means there is no
      // longer text.
      langerText_ = combo->itemText(index).toStdString() + " { " + b.klasse + " }";
      return &langerText_;
    }
  return nullptr;
}

void CDlgBauart::paintEvent(QPaintEvent* e) {
  CAbgasSeite::paintEvent(e);
  QPainter p(this);
  // Drawn after the base has painted, so that its painting does not cover the pictures.
  ZeichneBild(p, this, 1641, 20);
  ZeichneBild(p, this, 1642, 21);
}

}  // namespace zv::dlg
