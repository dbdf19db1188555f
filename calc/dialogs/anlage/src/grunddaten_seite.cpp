/*
 * Builds and runs an input page for the basic data of a plant: site height, two constants, outside
 * air temperatures and a selectable set of seven ambient temperatures. Edits go into the page's
 * own Arbeitskopie, and each value finds its field through its ControlId. WechsleSatz points the
 * seven set fields at another set, and Beschrifte then adapts captions and visibility.
 * WerteAustauschen(true) brings the typed text into the copy and WerteAustauschen(false) shows the
 * copy again, so code that changes values runs between the two.
 */
#include "calc/dialogs/anlage/grunddaten_seite.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/plzort_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/vorlesen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/string_table.h"

namespace zv::dlg {

namespace {

// A label id of 0 leaves the caption without an id. Beschrifte does not touch those two rows, so
// it never has to look their captions up.
struct Zeile {
  int edit, einheit, label;
  const char* text;
};
// The seven rows of a set, in the order of the template.
const Zeile kSatzZeilen[] = {
    {1077, 1081, 1689, "- &Mündung"},
    {1092, 1093, 1690, "- Mündung (feucht)"},
    {1078, 1082, 1687, "- im &Freien (L<=5m)"},
    {1079, 1083, 1691, "- im Ka&ltbereich"},
    {1090, 1091, 1692, "- im Kaltbereich (L>5 m)"},
    {1080, 1084, 0, "- im Wa&rmbereich"},
    {1085, 1086, 0, "- im Aufs&tellraum"},
};

// A label with its field as buddy: "&" marks the mnemonic (Alt+letter).
QLabel* NeuesLabel(QWidget* p, const QString& text, int id, QWidget* feld = nullptr) {
  auto* l = new QLabel(text, p);
  if (id) kwxui::SetzeId(l, id);
  if (feld) l->setBuddy(feld);
  return l;
}

}  // namespace

// Returns a reference to a static function object, so a place search can be installed by
// assignment. It stays empty until then, which OnAuswahl checks before calling it.
std::function<long(QWidget*)>& CDlgGrunddaten::OrtsSuche() {
  static std::function<long(QWidget*)> suche;
  return suche;
}

// The base receives the address of Arbeitskopie, and the body then fills it from g. The caller's
// data stays untouched until the copy is taken over from outside.
CDlgGrunddaten::CDlgGrunddaten(const CGrunddaten& g, QWidget* besitzer)
    : CZvnDialog(IDD_GRUNDDATEN, besitzer, &Arbeitskopie, KeinPrompt) {
  Arbeitskopie = g;
  HilfeId = 117;
  setObjectName(QStringLiteral("CDlgGrunddaten"));
  auto* haupt = new QVBoxLayout(this);
  // The field starts as a child of the page; adding it to a group's grid layout makes that group
  // box its parent.
  auto edit = [this](int id) {
    auto* e = new CParsedEdit(this);
    kwxui::SetzeId(e, id);
    e->setMaximumWidth(110);
    return e;
  };
  auto einheit = [this](int id) {
    auto* l = NeuesLabel(this, {}, id);
    l->setMinimumWidth(40);
    return l;
  };
  auto* ort = new QGroupBox(QString::fromUtf8("Aufstellort"), this);
  kwxui::SetzeId(ort, 1274);
  auto* go = new QGridLayout(ort);
  auto* hoehe = edit(1064);
  go->addWidget(NeuesLabel(ort, QString::fromUtf8("geodätische &Höhe"), 0, hoehe), 0, 0);
  go->addWidget(hoehe, 0, 1);
  go->addWidget(einheit(1065), 0, 2);
  go->setColumnStretch(3, 1);
  haupt->addWidget(ort);

  auto* konst = new QGroupBox(QString::fromUtf8("Konstanten"), this);
  kwxui::SetzeId(konst, 1275);
  auto* gk = new QGridLayout(konst);
  auto* se = edit(1068);
  auto* sh = edit(1069);
  gk->addWidget(NeuesLabel(konst, QString::fromUtf8("&Strömungstechnische Sicherheitzszahl"), 0, se), 0, 0);
  gk->addWidget(se, 0, 1);
  gk->addWidget(NeuesLabel(konst, QString::fromUtf8("&Korrekturfaktor für fehlende Beharrung"), 0, sh), 1, 0);
  gk->addWidget(sh, 1, 1);
  gk->setColumnStretch(2, 1);
  haupt->addWidget(konst);

  auto* aussen = new QGroupBox(QString::fromUtf8("Außenlufttemperatur"), this);
  kwxui::SetzeId(aussen, 1276);
  auto* ga = new QGridLayout(aussen);
  auto* tl = edit(1072);
  auto* tn = edit(1074);
  ga->addWidget(NeuesLabel(aussen, QString::fromUtf8("&Außenlufttemperatur"), 1431, tl), 0, 0);
  ga->addWidget(tl, 0, 1);
  ga->addWidget(einheit(1073), 0, 2);
  ga->addWidget(NeuesLabel(aussen, QString::fromUtf8("Außenlufttemperatur &Nebenluft"), 1088, tn), 1, 0);
  ga->addWidget(tn, 1, 1);
  ga->addWidget(einheit(1075), 1, 2);
  ga->setColumnStretch(3, 1);
  haupt->addWidget(aussen);

  auto* umg = new QGroupBox(QString::fromUtf8("Umgebungslufttemperaturen anpassen"), this);
  kwxui::SetzeId(umg, 1277);
  auto* gu = new QGridLayout(umg);
  m_Saetze = new QComboBox(umg);
  kwxui::SetzeId(m_Saetze, 1685);
  kwxui::SetzeVorlesename(m_Saetze, QString::fromUtf8("Satz der Umgebungslufttemperaturen"));
  gu->addWidget(m_Saetze, 0, 0, 1, 4);
  // Row 0 belongs to the combo box, which spans all four columns.
  int r = 1;
  for (const Zeile& z : kSatzZeilen) {
    auto* e = edit(z.edit);
    gu->addWidget(NeuesLabel(umg, QString::fromUtf8(z.text), z.label, e), r, 0);
    gu->addWidget(e, r, 1);
    gu->addWidget(einheit(z.einheit), r, 2);
    // This note shares its cell with field 1078. Beschrifte shows one or the other, depending on
    // the set.
    if (z.edit == 1078) gu->addWidget(NeuesLabel(umg, QString::fromUtf8("(Temperatur entsprechend Mündung)"), 1686), r, 1);
    if (z.edit == 1078) gu->addWidget(NeuesLabel(umg, {}, 1688), r, 3);
    if (z.edit == 1090) gu->addWidget(NeuesLabel(umg, {}, 1693), r, 3);
    ++r;
  }
  gu->setColumnStretch(3, 1);
  haupt->addWidget(umg);
  auto* bild = new QLabel(this);
  kwxui::SetzeId(bild, 1641);
  bild->hide();
  haupt->addStretch();
  for (int id : {1274, 1275, 1276, 1277}) SetBlauerText(id);
  for (QGroupBox* g2 : {ort, konst, aussen, umg}) g2->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,255); }"));
  // Filling the box and setting its index from code also emit this signal. Initialisierend keeps
  // those away from WechsleSatz, and an index of -1 means no entry is selected.
  connect(m_Saetze, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!Initialisierend && i >= 0) WechsleSatz(i);
  });
}

// Gives null for a missing control as well as for one of another type, so callers test the result.
CParsedEdit* CDlgGrunddaten::Feld(int id) { return dynamic_cast<CParsedEdit*>(GetDlgItem(id)); }

void CDlgGrunddaten::OnInitDialog() {
  Initialisierend = true;
  CZvnDialog::OnInitDialog();
  CGrunddaten& g = Arbeitskopie;
  for (CWDouble* w : {&g.m_GeoHoehe, &g.m_Aussentemperatur[0], &g.m_Aussentemperatur[1], &g.m_Se, &g.m_Sh}) {
    if (CParsedEdit* e = Feld(w->ControlId)) e->SubclassWert(w, this);
    WertAnmelden(w);
  }
  // The set fields are first bound to set 0, but not registered here: WechsleSatz registers the
  // values of the set it shows.
  CWDouble* satz0[] = {&g.m_Tuo[0], &g.m_TuoF[0], &g.m_Tul[0], &g.m_Tuu[0], &g.m_TuuF[0], &g.m_Tuh[0], &g.m_Tub[0]};
  for (CWDouble* w : satz0)
    if (CParsedEdit* e = Feld(w->ControlId)) e->SubclassWert(w, this);
  CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
  // With multiple occupancy the second temperature stays visible under another caption, even if
  // NebenluftVerbergen is set.
  if (doc && doc->Mehrfachbelegung) {
    kwxui::SetzeFensterText(GetDlgItem(1088), zv::text::loadString(1076));
    kwxui::SetzeFensterText(GetDlgItem(1431), zv::text::loadString(1077));
  } else if (NebenluftVerbergen) {
    for (int id : {1074, 1075, 1088})
      if (QWidget* w = GetDlgItem(id)) w->hide();
  }
  m_Saetze->clear();
  // The position in the box is used directly as the set index, so the order of these texts must
  // match the sets.
  for (int id = 10849; id <= 10851; ++id) m_Saetze->addItem(Text(id));
  // With the standard values of the presets the proposals are binding.
  if (ProfilLeseInt("Global", "Tuev", 1) != 0)
    for (int id : {1077, 1092, 1072, 1074, 1078, 1069, 1079, 1090, 1080, 1085})
      if (CParsedEdit* e = Feld(id)) e->SetzeNurLesen(true);
  const int satz = doc ? doc->Aufbau.GetVorgabenSatz() : 0;
  // Must name the set the fields were bound to above, because WechsleSatz stores the old texts and
  // deregisters values by it.
  Satz = VorherigerSatz = 0;
  m_Saetze->setCurrentIndex(satz);
  Initialisierend = false;
  // Fill the fields before changing the set: WechsleSatz begins by reading them back, and blank
  // fields would otherwise be read into the copy.
  WerteAustauschen(false);
  WechsleSatz(satz);
}

void CDlgGrunddaten::WechsleSatz(int satz) {
  if (satz < 0 || satz >= CGrunddaten::kSaetze) return;
  // Read the typed texts while the fields still point to the old set; after SetWert they would
  // belong to the new one.
  WerteAustauschen(true);
  CGrunddaten& g = Arbeitskopie;
  auto werte = [&g](int s) {
    return std::vector<CWDouble*>{&g.m_Tuo[s], &g.m_TuoF[s], &g.m_Tul[s], &g.m_Tuu[s], &g.m_TuuF[s], &g.m_Tuh[s],
                                  &g.m_Tub[s]};
  };
  for (CWDouble* w : werte(VorherigerSatz)) WertAbmelden(w);
  for (CWDouble* w : werte(satz)) {
    WertAnmelden(w);
    if (CParsedEdit* e = Feld(w->ControlId)) e->SetWert(w);
  }
  VorherigerSatz = Satz = satz;
  if (m_Saetze->currentIndex() != satz) {
    // After a choice by the user the index already matches. For other callers the box follows
    // here, and the flag stops its signal from calling this method again.
    Initialisierend = true;
    m_Saetze->setCurrentIndex(satz);
    Initialisierend = false;
  }
  Beschrifte();
  WerteAustauschen(false);
}

// Set 0 shows the note 1686 instead of field 1078 and its unit. Set 1 alone shows field 1090 with
// caption and unit, and set 2 alone the note 1693.
void CDlgGrunddaten::Beschrifte() {
  auto text = [this](int id, int str) { kwxui::SetzeFensterText(GetDlgItem(id), zv::text::loadString(str)); };
  auto zeige = [this](int id, bool an) {
    if (QWidget* w = GetDlgItem(id)) w->setVisible(an);
  };
  text(1687, Satz == 0 ? 10745 : 10748);
  zeige(1078, Satz != 0);
  zeige(1082, Satz != 0);
  zeige(1686, Satz == 0);
  zeige(1688, Satz != 0);
  if (Satz != 0) text(1688, 10749);
  text(1689, Satz == 1 ? 10750 : 10746);
  text(1690, Satz == 1 ? 10751 : 10747);
  text(1691, Satz == 0 ? 10752 : 10753);
  for (int id : {1090, 1091, 1692}) zeige(id, Satz == 1);
  zeige(1693, Satz == 2);
  if (Satz == 2) text(1693, 10749);
}

// Returns 0 for a value it does not handle. The typed height is read first, so the number on
// screen becomes the proposal, not an older one.
int CDlgGrunddaten::OnVoreinstellung(CWerte* wert) {
  // Only the site height becomes a profile default.
  if (wert != &Arbeitskopie.m_GeoHoehe) return 0;
  WerteAustauschen(true);
  Arbeitskopie.m_GeoHoeheVorschlag = Arbeitskopie.m_GeoHoehe.Wert;
  Arbeitskopie.SpeichereVoreinstellung();
  Arbeitskopie.Vorschlag(&Arbeitskopie.m_GeoHoehe);
  WerteAustauschen(false);
  return 1;
}

int CDlgGrunddaten::OnAuswahl(CWerte* wert) {
  if (wert != &Arbeitskopie.m_GeoHoehe) return 0;
  // From here on the result is 1 even if nothing is chosen or found, because the request did
  // concern the height.
  if (!OrtsSuche()) return 1;
  const long satz = OrtsSuche()(this);
  if (satz <= 0) return 1;
  CDatenbank* db = zv::plant::Datenbank();
  if (!db || !db->m_pPlzOrt || !db->m_pPlzOrt->IstOffen() || !db->m_pPlzOrt->GeheZu(satz)) return 1;
  CPlzOrtTabelle& t = *db->m_pPlzOrt;
  const double h = t.Spalte("GEOH").Zahl();
  // -99 marks a place without known height: nothing changes.
  if (h == -99.0) return 1;
  // Save the other fields' typed texts first, since the final exchange rewrites the fields from
  // the copy. The height is set afterwards, or its old text would overwrite it.
  WerteAustauschen(true);
  Arbeitskopie.m_GeoHoehe.Wert = h;
  Arbeitskopie.m_GeoHoehe.Status = 2;
  if (CParsedEdit* e = Feld(1064)) e->setModified(false);
  if (t.HatFeld("JPG"))
    if (CZorvaneDoc* doc = CZorvaneDoc::Aktuell()) doc->Abfrage(82, t.Spalte("ID").Ganz(), 0);
  WerteAustauschen(false);
  return 1;
}

void CDlgGrunddaten::OnCancel() {
  if (Besitzer) PosteAnWirt(Besitzer, kSchliessen, 2, reinterpret_cast<std::intptr_t>(this));
}

// A failed exchange ends the method before anyone is notified. The result of PruefeWerte is merely
// kept and does not stop the closing; the kind of owner decides which message is sent.
void CDlgGrunddaten::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  Pruefergebnis = PruefeWerte();
  if (!Besitzer) return;
  if (dynamic_cast<CSeitenWirt*>(Besitzer.data()))
    return (void)SendeAnWirt(Besitzer, kWirtSchliessen, Ergebnis, reinterpret_cast<std::intptr_t>(this));
  PosteSchliessMeldung(Ergebnis, IDD_GRUNDDATEN);
}

}  // namespace zv::dlg
