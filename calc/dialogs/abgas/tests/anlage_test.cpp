// The flue pages on the example plant: the chimney section, the connecting
// piece and the head edited by control id, taken over by the components,
// calculated; the results equal those of the same plant changed in code.
#include <QCheckBox>

#include "calc/dialogs/abgas/bauart.h"
#include "calc/dialogs/abgas/geometrie.h"
#include "calc/dialogs/abgas/muendung.h"
#include "calc/dialogs/abgas/widerstaende.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/tabellen.h"
#include "calc/results/skopf.h"
#include "calc/shell/planungsdaten.h"
#include "kwxlib/ui/controls.h"
#include "platform/system/files.h"
#include "umfeld.h"

namespace {

using namespace abgas_test;
using namespace zv::dlg;

// A page list for the take-over when the plant is changed in code: the
// working copy and nothing else.
struct KopieSeite : EingabeSeite {
  // Keeps only the pointer, so the object returned by OeffneEingabe, which owns the copy, must
  // live until UebernehmeEingabe has returned.
  explicit KopieSeite(CModul* k) : k_(k) {}
  CModul* Kopie() const override { return k_; }
  CModul* k_;
};

// Stands in for the mouth page: it holds its own CMuendung by value and hands it out by reference,
// so edits stay here until the head takes the list over.
struct KopfKopie : zv::results::MuendungsSeite {
  CMuendung m;
  CMuendung& Arbeitskopie() override { return m; }
};

void Baue(CZorvaneDoc& doc) {
  doc.SetzeAktuell();
  zv::shell::CPlanungsDaten daten;
  daten.Lese(*zv::sys::readFile(ZV_EXAMPLES "/einfamilienhaus.in"));
  // An empty string means the plant was built; any other text is printed as the reason. The fatal
  // check needs a function returning void, and it leaves only this helper, not the calling test.
  ASSERT_EQ(zv::shell::BaueStapelAnlage(doc, daten), "");
}

void Rechne(CZorvaneDoc& doc) {
  // The tests hold two or three documents at once, so the one to be calculated is made current
  // first, whichever was built or edited last.
  doc.SetzeAktuell();
  zv::run::CRechenlauf lauf(doc);
  lauf.Automatisch = true;
  lauf.OnBerechnen();
}

// Every row of the proof's listing: inputs and results of all components.
std::vector<std::string> Zeilen(CZorvaneDoc& doc) {
  doc.SetzeAktuell();
  CAusgabeListe liste;
  int kapitel = 0;
  doc.SKopf.AlleAusgabeZeilen(kapitel, 0, liste);
  doc.SKopf.Muendung.AusgabeZeilen(liste, kapitel);
  std::vector<std::string> z;
  for (const auto& r : liste) {
    // A row becomes one comparable string: number, designation, each value after a bar, then the
    // unit. Number "1", designation "L", values "9" and "8" and unit "m" give "1 L|9|8 m".
    std::string t = r->Nummer + " " + r->Bezeichnung;
    for (const auto& w : r->Wert) t += "|" + w;
    z.push_back(t + " " + r->Einheit);
  }
  return z;
}

// The record number of a BAUART row by name.
long Satz(const char* name) { return zv::physics::Tabellen().SucheBauartName(name).value_or(0); }

// The catalogue line of a fitting or design by its designation.
std::string Katalogzeile(const std::string& bez) {
  // The comparison is exact, so callers need the full designation including the degree sign. The
  // result is the designation, a semicolon and the values; an unknown name gives an empty string.
  for (const auto& z : zv::physics::Tabellen().ZetaKatalog())
    if (z.BEZ == bez) return z.BEZ + ";" + z.WERTE;
  return {};
}

void Zeige(QWidget* w) {
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
}

// Stores the pages as the master dialog does when the user leaves the
// component.
void Speichere(const std::vector<std::unique_ptr<CAbgasSeite>>& seiten) {
  // This writes the controls into the working copy only. The component itself changes in
  // UebernehmeEingabe, which therefore has to come after it.
  for (const auto& s : seiten) s->WerteAustauschen(true);
}

class AnlageTest : public SeitenTest {};

TEST_F(AnlageTest, SeitenBearbeitetGleichInCodeGeaendert) {
  CZorvaneDoc ui, code;
  Baue(ui);
  // Building makes this document the current one, which is why ui is made current again before its
  // pages are opened.
  Baue(code);
  const char* kKera = "Tarvelin KeraPlus 40 (Keramik, gedämmt, Mantelstein)";
  const char* kDw = "Tarvelin DW-Edelstahl 25 (doppelwandig, gedämmt)";

  // ---- through the pages ----
  ui.SetzeAktuell();
  {
    CSchorn& s = *ui.SchornListe.at(0);
    // The pages work directly on *e.Kopie, so e is declared before them and outlives them. Page 0
    // is the construction type, 1 the geometry, 2 the fittings.
    auto e = s.OeffneEingabe();
    ASSERT_EQ(e.Vorlagen.size(), 3u);
    auto seiten = ErzeugeRohrSeiten(e.Vorlagen, *e.Kopie, nullptr);
    ASSERT_EQ(seiten.size(), 3u);
    for (auto& p : seiten) Zeige(p.get());
    QWidget* bauart = seiten[0].get();
    Waehle(bauart, 1215, "Tarvelin Schornsteintechnik");
    Waehle(bauart, 1083, "Tarvelin KeraPlus 40");
    Waehle(bauart, 1084, "Mineralwolle");
    Zeige(bauart);
    // The thickness of layer 1, the mineral wool chosen above; the code branch writes the same
    // 0.03 to Schicht[1].Dicke.
    Tippe(bauart, 1089, "0.03", 1088);
    Foto(bauart, "bauart_schornstein");
    QWidget* geo = seiten[1].get();
    Zeige(geo);
    // The three entries end up in Laenge, WirksameHoehe and Dh, in this order; the expectations
    // after both branches check each of them.
    Tippe(geo, 1036, "9", 1037);
    Tippe(geo, 1037, "9", 1039);
    Tippe(geo, 1039, "0.16", 1036);
    Foto(geo, "geometrie_schornstein");
    QWidget* zeta = seiten[2].get();
    Zeige(zeta);
    // Controls 1142 and 1146 belong to row 1 of the fittings: the count 2 and the bend arrive in
    // Eintrag[1]. Row 0 has its count in 1141 and is left alone here.
    Tippe(zeta, 1142, "2", 1141);
    Waehle(zeta, 1146, "Bogen 45");
    Foto(zeta, "widerstaende_schornstein");
    Speichere(seiten);
    EingabeSeiten liste;
    for (auto& p : seiten) liste.push_back(p.get());
    s.UebernehmeEingabe(liste, nullptr, 0);
    EXPECT_EQ(s.EingabeStatus, 1);
  }
  {
    CVerb& v = *ui.VerbListe.at(0);
    auto e = v.OeffneEingabe();
    auto seiten = ErzeugeRohrSeiten(e.Vorlagen, *e.Kopie, nullptr);
    ASSERT_EQ(seiten.size(), 3u);
    for (auto& p : seiten) Zeige(p.get());
    QWidget* bauart = seiten[0].get();
    Waehle(bauart, 1083, "Tarvelin DW-Edelstahl 25");
    Foto(bauart, "bauart_verbindungsstueck");
    QWidget* geo = seiten[1].get();
    Zeige(geo);
    Tippe(geo, 1036, "1.5", 1037);
    Foto(geo, "geometrie_verbindungsstueck");
    QWidget* zeta = seiten[2].get();
    Zeige(zeta);
    // Row 0 only gets a new count and keeps its fitting; row 1 gets both a count and a bend. The
    // code branch follows the same split.
    Tippe(zeta, 1141, "2", 1142);
    Tippe(zeta, 1142, "1", 1141);
    Waehle(zeta, 1146, "Bogen 30");
    Foto(zeta, "widerstaende_verbindungsstueck");
    Speichere(seiten);
    EingabeSeiten liste;
    for (auto& p : seiten) liste.push_back(p.get());
    v.UebernehmeEingabe(liste, nullptr, 0);
    EXPECT_EQ(v.EingabeStatus, 1);
  }
  {
    EingabeSeiten seiten;
    ui.SKopf.OeffneEingabe(seiten, nullptr);
    ASSERT_EQ(seiten.size(), 2u);
    // The head returns raw pointers and the caller has to delete them. The size check above comes
    // first so that both elements exist; the owners last until the end of the block, past the
    // take-over.
    std::unique_ptr<EingabeSeite> s0(seiten[0]), s1(seiten[1]);
    auto* muendung = dynamic_cast<CDlgMuendung*>(seiten[0]);
    ASSERT_NE(muendung, nullptr);
    Zeige(muendung);
    Waehle(muendung, 1654, "Mündung mit Regenhaube");
    Foto(muendung, "muendung");
    auto* kopf = dynamic_cast<CDlgSKopf*>(seiten[1]);
    Zeige(kopf);
    Foto(kopf, "kopfdaemmung");
    muendung->WerteAustauschen(true);
    kopf->WerteAustauschen(true);
    ui.SKopf.UebernehmeEingabe(seiten, nullptr, 0);
  }

  // ---- the same changes in code ----
  code.SetzeAktuell();
  {
    CSchorn& s = *code.SchornListe.at(0);
    auto e = s.OeffneEingabe();
    CSchorn& c = *e.Kopie;
    c.Bauweise.Wert = 6;
    c.Wandaufbau.Wert = 1;
    c.Hersteller = 1;
    double r1 = 0, r2 = 0, r3 = 0;
    // Returns 0 on success and fills r1 and r2 with the inner and outer roughness of the product.
    // They are stored by hand below because the call receives plain variables, not the fields of
    // the section.
    ASSERT_EQ(c.Schichten.UebernehmeSystemSchicht(0, Satz(kKera), r1, r2, r3, c.Luftfuehrung), 0);
    c.Schichten.Schicht[0].Benutzt = 1;
    c.Rauhigkeit.Wert = r1;
    c.RauhigkeitAussen.Wert = r2;
    c.Rauhigkeit.Status = c.RauhigkeitAussen.Status = 2;
    // The material is set with the thickness the layer already has; the new thickness follows as a
    // separate change, as on the page, where the material is chosen before 0.03 is typed.
    c.Schichten.SetzeMaterial(1, 5, c.Schichten.Schicht[1].Dicke.Wert);
    c.Schichten.Schicht[1].Dicke.Wert = 0.03;
    c.WertGeaendert(&c.Schichten.Schicht[1].Dicke);
    c.Laenge.Wert = 9.0;
    // WertGeaendert is told the address of the changed field, so the new value has to be in place
    // before the call. The same pair of steps repeats for each length and count below.
    c.WertGeaendert(&c.Laenge);
    c.WirksameHoehe.Wert = 9.0;
    c.WertGeaendert(&c.WirksameHoehe);
    c.Dh.Wert = 0.16;
    c.WertGeaendert(&c.Dh);
    c.Formstuecke.Eintrag[1].Anzahl.Wert = 2;
    c.Formstuecke.WertGeaendert(&c.Formstuecke.Eintrag[1].Anzahl);
    // The third argument is the row, here 1, matching the Eintrag[1] whose count was just set. The
    // coefficient of that row is worked out last, when count and catalogue values are both there.
    c.Formstuecke.UebernehmeKatalogzeile(Katalogzeile("Bogen 45°"), 26, 1, c.GetSystemWert());
    c.Formstuecke.ZetaEinesEintrags(1);
    KopieSeite k(&c);
    // The take-over from the pages gets three entries, one per page. The same copy is listed three
    // times so that this list has the same length.
    EingabeSeiten liste{&k, &k, &k};
    s.UebernehmeEingabe(liste, nullptr, 0);
  }
  {
    CVerb& v = *code.VerbListe.at(0);
    auto e = v.OeffneEingabe();
    CVerb& c = *e.Kopie;
    c.Bauweise.Wert = 6;
    c.Wandaufbau.Wert = 1;
    c.Hersteller = 1;
    double r1 = 0, r2 = 0, r3 = 0;
    ASSERT_EQ(c.Schichten.UebernehmeSystemSchicht(0, Satz(kDw), r1, r2, r3, c.Luftfuehrung), 0);
    c.Schichten.Schicht[0].Benutzt = 1;
    c.Rauhigkeit.Wert = r1;
    c.RauhigkeitAussen.Wert = r2;
    c.Rauhigkeit.Status = c.RauhigkeitAussen.Status = 2;
    c.Laenge.Wert = 1.5;
    c.WertGeaendert(&c.Laenge);
    c.Formstuecke.Eintrag[0].Anzahl.Wert = 2;
    c.Formstuecke.WertGeaendert(&c.Formstuecke.Eintrag[0].Anzahl);
    c.Formstuecke.Eintrag[1].Anzahl.Wert = 1;
    c.Formstuecke.WertGeaendert(&c.Formstuecke.Eintrag[1].Anzahl);
    c.Formstuecke.UebernehmeKatalogzeile(Katalogzeile("Bogen 30°"), 9, 1, -1.0);
    c.Formstuecke.ZetaEinesEintrags(1);
    KopieSeite k(&c);
    EingabeSeiten liste{&k, &k, &k};
    v.UebernehmeEingabe(liste, nullptr, 0);
  }
  {
    KopfKopie m;
    // Starts from the present mouth, so everything the design does not set stays as it is in the
    // plant.
    m.m = code.SKopf.Muendung;
    m.m.MuendungsText.Text = "Mündung mit Regenhaube";
    m.m.UebernehmeGestaltung(Katalogzeile("Mündung mit Regenhaube"));
    EingabeSeiten liste{&m};
    code.SKopf.UebernehmeEingabe(liste, nullptr, 0);
  }

  // The pages changed what they were asked to change.
  const CSchorn& s = *ui.SchornListe[0];
  EXPECT_EQ(s.GetSystemNr(), 51800);
  EXPECT_DOUBLE_EQ(s.Laenge.Wert, 9.0);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Wert, 9.0);
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.16);
  // The page was asked for "Mineralwolle" only; the layer carries the full name of the material.
  EXPECT_EQ(s.Schichten.Schicht[1].Bezeichnung.Text, "Mineralwolle (Rohrschale)");
  EXPECT_DOUBLE_EQ(s.Schichten.Schicht[1].Dicke.Wert, 0.03);
  EXPECT_EQ(s.Formstuecke.Eintrag[1].Bezeichnung.Text, "Bogen 45°");
  EXPECT_EQ(s.Formstuecke.Eintrag[1].Anzahl.Wert, 2);
  const CVerb& v = *ui.VerbListe[0];
  EXPECT_EQ(v.GetSystemNr(), 51744);
  EXPECT_DOUBLE_EQ(v.Laenge.Wert, 1.5);
  EXPECT_EQ(v.Formstuecke.Eintrag[0].Anzahl.Wert, 2);
  EXPECT_EQ(v.Formstuecke.Eintrag[1].Bezeichnung.Text, "Bogen 30°");
  EXPECT_EQ(ui.SKopf.Muendung.GetAufsatzArt(), 13);
  EXPECT_DOUBLE_EQ(ui.SKopf.Muendung.ZetaAustritt.Wert, 1.5);

  Rechne(ui);
  Rechne(code);
  // Both runs must be valid before the listings are compared, since two plants that failed alike
  // could also list alike.
  ASSERT_EQ(ui.ErgebnisGueltig, 1);
  ASSERT_EQ(code.ErgebnisGueltig, 1);
  const auto a = Zeilen(ui), b = Zeilen(code);
  ASSERT_EQ(a.size(), b.size());
  // Keeps two empty or nearly empty listings from passing as equal. The size check before it keeps
  // b[i] within range in the loop.
  ASSERT_GT(a.size(), 20u);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
  // ... and they are not the results of the plant as it was.
  CZorvaneDoc alt;
  Baue(alt);
  Rechne(alt);
  ASSERT_EQ(alt.ErgebnisGueltig, 1);
  // Equal listings alone would not show that the edits reach the calculation; a third, untouched
  // plant has to give a different one.
  EXPECT_NE(Zeilen(alt), a);
}

// Opening the pages and leaving them without an edit changes nothing in
// the plant: no question, no faulty section, the same listing after the
// calculation. Both examples: the single-occupancy one with products, and
// the multiple-occupancy one whose sections carry no product and their
// wall only as a thickness and a thermal resistance.
TEST_F(AnlageTest, DurchblaetternAendertNichts) {
  for (const bool mehrfach : {false, true}) {
    CZorvaneDoc ui, alt;
    // Both documents get the same plant; only ui is opened and stored, alt stays untouched as the
    // reference.
    for (CZorvaneDoc* d : {&ui, &alt}) {
      if (mehrfach) zv::run::BaueBeispielMehrfamilienhaus(*d);
      else Baue(*d);
    }
    ui.SetzeAktuell();
    std::vector<CRohr*> rohre;
    for (auto& v : ui.VerbListe) rohre.push_back(v.get());
    for (auto& r : ui.SchornListe) rohre.push_back(r.get());
    for (CRohr* r : rohre) {
      std::vector<int> vorlagen;
      std::unique_ptr<CRohr> kopie;
      // OeffneEingabe is called on the concrete type, and the copy is then moved into a base
      // pointer so that the rest of the loop serves both kinds. The list holds only CVerb and
      // CSchorn, so the static_cast below holds.
      if (auto* s = dynamic_cast<CSchorn*>(r)) {
        auto e = s->OeffneEingabe();
        vorlagen = e.Vorlagen;
        kopie = std::move(e.Kopie);
      } else {
        auto e = static_cast<CVerb*>(r)->OeffneEingabe();
        vorlagen = e.Vorlagen;
        kopie = std::move(e.Kopie);
      }
      // Taken before the pages exist, because filling and showing them could already alter the
      // copy. The name is compared after showing, the two numbers after storing.
      const std::string vorher = kopie->Schichten.Schicht[0].Bezeichnung.Text;
      const double wand = kopie->Wanddicke.Wert, wdw = kopie->Waermewiderstand.Wert;
      auto seiten = ErzeugeRohrSeiten(vorlagen, *kopie, nullptr);
      for (auto& p : seiten) Zeige(p.get());
      EXPECT_EQ(kopie->Schichten.Schicht[0].Bezeichnung.Text, vorher) << mehrfach;
      Speichere(seiten);
      // Compared exactly, without a tolerance: a value that came back rounded from its control,
      // say 0.1234 as 0.123, counts as a change.
      EXPECT_EQ(kopie->Wanddicke.Wert, wand) << mehrfach;
      EXPECT_EQ(kopie->Waermewiderstand.Wert, wdw) << mehrfach;

      EingabeSeiten liste;
      for (auto& p : seiten) liste.push_back(p.get());
      // Drops earlier messages so that the loop below sees only those of this section's take-over.
      // Only texts containing "Bauart" fail the test.
      meldungen.clear();
      r->UebernehmeEingabe(liste, nullptr, 0);
      for (const auto& q : meldungen.requests())
        EXPECT_EQ(q.text.find("Bauart"), std::string::npos) << mehrfach << " " << q.text;
      std::string m;
      r->PruefeAlleGrenzen(m, nullptr);
      EXPECT_EQ(r->EingabeStatus, 1) << mehrfach << " " << m;
    }
    {
      EingabeSeiten seiten;
      ui.SKopf.OeffneEingabe(seiten, nullptr);
      std::unique_ptr<EingabeSeite> s0(seiten[0]), s1(seiten[1]);
      for (EingabeSeite* s : seiten) Zeige(dynamic_cast<QWidget*>(s));
      // The list holds the pages as EingabeSeite; showing needs their QWidget side and storing
      // their CKWXDialog side, hence the two casts.
      for (EingabeSeite* s : seiten) dynamic_cast<CKWXDialog*>(s)->WerteAustauschen(true);
      ui.SKopf.UebernehmeEingabe(seiten, nullptr, 0);
    }
    Rechne(ui);
    Rechne(alt);
    // The reference must be valid or the comparison says nothing, so this check ends the test. The
    // one for ui lets it go on, so that the differing listings are still printed.
    ASSERT_EQ(alt.ErgebnisGueltig, 1) << mehrfach;
    EXPECT_EQ(ui.ErgebnisGueltig, 1) << mehrfach;
    const auto a = Zeilen(ui), b = Zeilen(alt);
    // On a difference both listings are printed whole, since an added or missing row would shift
    // every row after it in a comparison by index.
    if (a != b) {
      std::string da, db;
      for (const auto& z : a) da += z + "\n";
      for (const auto& z : b) db += z + "\n";
      ADD_FAILURE() << "durchgeblaettert:\n" << da << "\nunveraendert:\n" << db;
    }
  }
}

}  // namespace
