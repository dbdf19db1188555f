// Every construction type of the default database chosen on the flue
// pages as a planner does (maker, type, shaft, cross section, fittings),
// taken over by its section and calculated: the plant gets a result.
#include <QComboBox>

#include <cmath>
#include <set>

#include "calc/dialogs/abgas/luftleitung.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/supply/rohrteile.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "umfeld.h"

namespace {

using namespace abgas_test;
using namespace zv::dlg;

constexpr std::uint32_t kOhneSchacht = 0x10000000;    // "ohne Schacht (oder Komplettsysteme)"
constexpr std::uint32_t kHinterlueftet = 0x10000120;  // "im Schacht", rear-ventilated
constexpr std::uint32_t kLasKonzentrisch = 0x20010130;  // air-flue chimney, concentric connecting piece
constexpr std::uint32_t kLasLuftleitung = 0x20001130;   // air-flue chimney, own air line to the generator

const char* const kTarvelin = "Tarvelin Schornsteintechnik";
const char* const kBestand = "Bestand";
// The kinds no maker's catalogue carries: not named as the maker's.
const char* const kNeutral = "Herstellerneutral";

struct Querschnitt {
  int form;  // 0 round, 1 square, 2 rectangular
  const char* a;
  const char* b;
};

// What a planner picks for one section: maker and type of the inner pipe,
// its cross section, the shaft (maker, type, inner size) where it has one,
// and one fitting.
struct Wahl {
  const char* hersteller;
  const char* bauart;
  int sysnr;  // the product system the section ends up with
  Querschnitt innen;
  const char* schachtHersteller;  // nullptr: no shaft of its own
  const char* schacht;
  int schachtNr;
  Querschnitt schachtmass;
  const char* rauhigkeitSchacht;  // typed where no shaft type brings it
  const char* formstueck;
};

struct Fall {
  std::uint32_t systemart;
  bool ueberdruck, feucht;
  const char* geraet;  // type of the heat generator of the default database
  const char* hoehe;
  bool aussen;  // the chimney outside the building
  Wahl schorn, verb;
};

constexpr Querschnitt Rund(const char* d) { return {0, d, nullptr}; }
constexpr Querschnitt Quadrat(const char* a) { return {1, a, nullptr}; }
constexpr Querschnitt Rechteck(const char* a, const char* b) { return {2, a, b}; }

constexpr Wahl Rohr(const char* bauart, int sysnr, Querschnitt q, const char* formstueck,
                    const char* hersteller = kTarvelin) {
  return {hersteller, bauart, sysnr, q, nullptr, nullptr, 0, {}, nullptr, formstueck};
}
constexpr Wahl ImSchacht(const char* bauart, int sysnr, Querschnitt q, const char* schachtHersteller,
                         const char* schacht, int schachtNr, Querschnitt s, const char* formstueck,
                         const char* hersteller = kNeutral) {
  return {hersteller, bauart, sysnr, q, schachtHersteller, schacht, schachtNr, s, nullptr, formstueck};
}
// An air-flue system that brings its own outer shell: the planner types
// the shell's inner size and roughness.
constexpr Wahl MitMantel(const char* bauart, int sysnr, Querschnitt q, Querschnitt s, const char* rauhigkeit,
                         const char* formstueck, const char* hersteller = kNeutral) {
  return {hersteller, bauart, sysnr, q, nullptr, nullptr, sysnr, s, rauhigkeit, formstueck};
}

// Every construction type of the database at least once, as chimney,
// liner, shaft or connecting piece.
const Fall kFaelle[] = {
    {kHinterlueftet, false, true, "Oleon 20 NT (Öl-Niedertemperaturkessel)", "9", false,
     ImSchacht("Tarvelin EW-Edelstahl", 51722, Rund("0.13"), kBestand, "Mauerwerksschacht quadratisch", 51850,
               Quadrat("0.2"), "Bogen 45", kTarvelin),
     Rohr("Tarvelin EW-Edelstahl", 51722, Rund("0.13"), "Segmentbogen 90")},
    {kOhneSchacht, false, false, "Atmora 18 (Gas-Heizkessel, Strömungssicherung)", "8", false,
     Rohr("Tarvelin DW-Edelstahl 25", 51744, Rund("0.13"), "Bogen 45"),
     Rohr("Tarvelin DW-Edelstahl 25", 51744, Rund("0.13"), "Segmentbogen 90")},
    {kOhneSchacht, false, false, "Flammo 10 (Kaminofen)", "7", true,
     Rohr("Tarvelin DW-Edelstahl 50", 51745, Rund("0.16"), "Bogen 45"),
     Rohr("Ofenrohr", 51730, Rund("0.15"), "Knie (Ofenrohr)", kNeutral)},
    {kOhneSchacht, false, false, "Lignum 30 (Holzvergaserkessel)", "10", false,
     Rohr("Tarvelin KeraPlus 40", 51800, Rund("0.18"), "Bogen 45"),
     Rohr("Tarvelin DW-Edelstahl 50", 51745, Rund("0.16"), "Segmentbogen 90")},
    // The rear-ventilation gap of the three-shell chimney carries the
    // combustion air down to a room-sealed stove; the system brings its
    // shell.
    {kLasLuftleitung, false, false, "Flammo 8 RLU (Kaminofen, raumluftunabhängig)", "7", false,
     MitMantel("Keramik hinterlüftet", 51801, Rund("0.16"), Quadrat("0.3"), "0.003", "Bogen 45"),
     Rohr("Ofenrohr", 51730, Rund("0.15"), "Knie (Ofenrohr)", kNeutral)},
    // Under positive pressure the concentric system is chosen as the
    // shaft of a plastic pipe: it brings inner and outer pipe, and the
    // section becomes the system with its sizes.
    {kLasKonzentrisch, true, true, "Condora 24 K (Gas-Brennwertkessel)", "9", false,
     ImSchacht("PP starr", 51900, Rund("0.08"), kNeutral, "LAS konzentrisch", 51900, Rund("0.125"),
               "Bogen 15"),
     ImSchacht("PP starr", 51900, Rund("0.08"), kNeutral, "LAS konzentrisch", 51900, Rund("0.125"),
               "Bogen 87")},
    // The rigid plastic liner in an existing brick shaft whose gap carries
    // the combustion air.
    {kLasKonzentrisch, true, true, "Condora 35 K (Gas-Brennwertkessel)", "10", false,
     ImSchacht("PP starr", 51910, Rund("0.096"), kBestand, "Mauerwerksschacht quadratisch", 51850,
               Quadrat("0.2"), "Bogen 15"),
     ImSchacht("PP starr", 51900, Rund("0.08"), kNeutral, "LAS konzentrisch", 51900, Rund("0.125"),
               "Bogen 87")},
    {kHinterlueftet, true, true, "Condora 11 K (Gas-Brennwertkessel)", "9", false,
     ImSchacht("PP flexibel", 51911, Rund("0.074"), kBestand, "Mauerwerksschacht rechteckig", 51851,
               Rechteck("0.14", "0.2"), "Bogen 15"),
     Rohr("PP starr", 51910, Rund("0.076"), "Bogen 87", kNeutral)},
    {kOhneSchacht, false, false, "Carbo 8 A (Dauerbrandofen, Anthrazit)", "7", false,
     {kBestand, "Mauerwerksschacht quadratisch", 51850, Quadrat("0.14"), nullptr, nullptr, 0, {}, nullptr, "Bogen 45"},
     Rohr("Ofenrohr", 51730, Rund("0.13"), "Knie (Ofenrohr)", kNeutral)},
    {kOhneSchacht, false, false, "Oleon 32 NT (Öl-Niedertemperaturkessel)", "10", false,
     {kBestand, "Mauerwerksschacht rechteckig", 51851, Rechteck("0.2", "0.27"), nullptr, nullptr, 0, {}, nullptr,
      "Bogen 45"},
     Rohr("Tarvelin DW-Edelstahl 25", 51744, Rund("0.15"), "Segmentbogen 90")},
};

void Zeige(QWidget* w) {
  w->show();
  QApplication::processEvents();
}

class BauartenTest : public SeitenTest {
 protected:
  // The plant structure, the installation room and the heat generator of
  // the database, as the structure and heat-generator pages leave them.
  void BaueAnlage(CZorvaneDoc& doc, const Fall& f) {
    doc.SetzeAktuell();
    CAufBauE neu = doc.Aufbau;
    neu.m_AbsSchorn.Wert = 0;
    neu.m_AbsVerb.Wert = -1;
    doc.UebernimmAufbau(neu, 1, true);
    neu.m_AbsVerb.Wert = 0;
    neu.m_Ueberdruck.Wert = f.ueberdruck ? 1 : 0;
    neu.m_Feucht.Wert = f.feucht ? 1 : 0;
    neu.m_Zuluft.Wert = (f.systemart & 0x20000000u) ? 1 : 0;
    neu.m_Systemart.Wert = static_cast<decltype(neu.m_Systemart.Wert)>(f.systemart);
    doc.UebernimmAufbau(neu, 1, true);
    doc.Aufbau.m_Status = 1;
    doc.Aufbau.m_Grunddaten.m_Status = 1;
    doc.AufRaum.EingabeStatus = 1;
    CWaermeDBTabelle& t = *db->m_pWaermeDB;
    CWaerme& w = *doc.WaermeListe.at(0);
    for (long r = 1; r <= t.AnzahlSaetze(); ++r)
      if (t.GeheZu(r) && t.Spalte("TYP").Text() == f.geraet) w.LadeAusDatenbank(t);
    std::string m;
    w.m_Status = w.PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
    ASSERT_EQ(w.m_Status, 1u) << m;
    doc.SKopf.Muendung.SetzeStandard();
    doc.SKopf.EingabeStatus = 1;
  }

  static void Querschnittsform(QWidget* geo, int id, int form) {
    auto* c = qobject_cast<QComboBox*>(kwxui::GetDlgItem(geo, id));
    ASSERT_NE(c, nullptr) << id;
    if (c->currentIndex() == form) return;
    c->setCurrentIndex(form);
    emit c->activated(form);
    QApplication::processEvents();
  }

  // Maker, type and shaft on the construction-type page, the length and
  // the cross sections on the geometry page, one fitting on the fittings
  // page; the section takes the pages over.
  template <class R>
  void Bearbeite(R& rohr, const Wahl& w, const char* laenge, bool aussen) {
    auto e = rohr.OeffneEingabe();
    auto seiten = ErzeugeRohrSeiten(e.Vorlagen, *e.Kopie, nullptr);
    ASSERT_EQ(seiten.size(), 3u);
    for (auto& p : seiten) Zeige(p.get());
    QWidget* b = seiten[0].get();
    Waehle(b, 1215, w.hersteller);
    Waehle(b, 1083, w.bauart);
    if (w.schacht) {
      Waehle(b, 1651, w.schachtHersteller);
      Waehle(b, 1087, w.schacht);
    }
    if (w.rauhigkeitSchacht) Tippe(b, 1058, w.rauhigkeitSchacht, 1215);
    QWidget* geo = seiten[1].get();
    Zeige(geo);
    Tippe(geo, 1036, laenge, 1039);
    if (kwxui::GetDlgItem(geo, 1037)->isEnabled()) Tippe(geo, 1037, laenge, 1039);
    Querschnittsform(geo, 1073, w.innen.form);
    Tippe(geo, 1039, w.innen.a, 1036);
    if (w.innen.b) Tippe(geo, 1186, w.innen.b, 1036);
    // A product system takes its size with the outer dimensions from one
    // click up and one down its sizes, as on the spin buttons.
    if (e.Kopie->IstProduktSystem()) {
      auto* weite = qobject_cast<CParsedEdit*>(kwxui::GetDlgItem(geo, 1039));
      ASSERT_NE(weite, nullptr);
      weite->Blaettern(0);
      weite->Blaettern(1);
      QApplication::processEvents();
    }
    if (w.schachtmass.a) {
      Querschnittsform(geo, 1074, w.schachtmass.form);
      Tippe(geo, 1051, w.schachtmass.a, 1036);
      if (w.schachtmass.b) Tippe(geo, 1046, w.schachtmass.b, 1036);
    }
    if (aussen) Tippe(geo, 1045, laenge, 1036);
    QWidget* zeta = seiten[2].get();
    Zeige(zeta);
    Tippe(zeta, 1142, "1", 1141);
    Waehle(zeta, 1146, w.formstueck);
    // A knee's coefficient follows from its angle.
    if (std::string(w.formstueck).starts_with("Knie")) Tippe(zeta, 1150, "90", 1141);
    // A connecting piece with its own combustion-air line to the heat
    // generator: the line's page.
    std::unique_ptr<CDlgVLuftLeitung> luft;
    if (std::ranges::find(e.Vorlagen, 507) != e.Vorlagen.end()) {
      auto* v = dynamic_cast<zv::supply::VerbLuftAdapter*>(e.Kopie->VerbLuft.get());
      ASSERT_NE(v, nullptr);
      luft = std::make_unique<CDlgVLuftLeitung>(nullptr, &v->Leitung, e.Kopie.get());
      Zeige(luft.get());
      Tippe(luft.get(), 1127, "1.5", 1251);
      Tippe(luft.get(), 1251, "0.1", 1127);
    }
    for (const auto& p : seiten) p->WerteAustauschen(true);
    if (luft) luft->WerteAustauschen(true);
    EingabeSeiten liste;
    for (auto& p : seiten) liste.push_back(p.get());
    if (luft) liste.push_back(luft.get());
    rohr.UebernehmeEingabe(liste, nullptr, 0);
  }

  // The section as chosen: valid, of the chosen systems and sizes.
  static void PruefeAbschnitt(CRohr& r, const Wahl& w) {
    std::string m;
    EXPECT_EQ(r.PruefeAlleGrenzen(m, nullptr), 0) << m;
    EXPECT_EQ(r.EingabeStatus, 1);
    EXPECT_EQ(r.GetSystemNr(), w.sysnr);
    if (w.schachtNr) {
      EXPECT_EQ(r.GetSystemNrS(), w.schachtNr);
    }
    EXPECT_DOUBLE_EQ(w.innen.form == 0 ? r.Dh.Wert : r.SeiteA.Wert, std::stod(w.innen.a));
  }
};

TEST_F(BauartenTest, JedeBauartErgibtEineBerechneteAnlage) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.schorn.bauart);
    SCOPED_TRACE(f.geraet);
    CZorvaneDoc doc;
    ASSERT_NO_FATAL_FAILURE(BaueAnlage(doc, f));
    doc.SetzeAktuell();
    CSchorn& s = *doc.SchornListe.at(0);
    ASSERT_NO_FATAL_FAILURE(Bearbeite(s, f.schorn, f.hoehe, f.aussen));
    PruefeAbschnitt(s, f.schorn);
    CVerb& v = *doc.VerbListe.at(0);
    ASSERT_NO_FATAL_FAILURE(Bearbeite(v, f.verb, "1", false));
    PruefeAbschnitt(v, f.verb);
    EXPECT_EQ(v.Formstuecke.Eintrag[1].Anzahl.Wert, 1);
    doc.SetModifiedFlag(1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
    ASSERT_GE(doc.SKopf.AnzahlErgebnisse(), 1);
    for (const auto& e : doc.SKopf.Ergebnisse) {
      SCOPED_TRACE(e->Fallcode);
      EXPECT_TRUE(std::isfinite(e->Pz) && std::isfinite(e->Pze) && std::isfinite(e->Tiob));
    }
  }
}

// No construction type of the database is left without a case above.
TEST_F(BauartenTest, JedeBauartHatIhrenFall) {
  std::set<int> gewaehlt;
  for (const Fall& f : kFaelle)
    for (const Wahl* w : {&f.schorn, &f.verb}) gewaehlt.insert({w->sysnr, w->schachtNr});
  CBauartTabelle& t = *db->m_pBauart;
  for (long r = 1; r <= t.AnzahlSaetze(); ++r) {
    ASSERT_TRUE(t.GeheZu(r));
    EXPECT_TRUE(gewaehlt.contains(static_cast<int>(t.Spalte("SYSNR").Ganz()))) << t.Spalte("BEZEICHNUN").Text();
  }
}

}  // namespace
