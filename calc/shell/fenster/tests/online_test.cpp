// The online service's start (ULVARO): the program opens the plant the
// service's library delivers, or the plant of the service's planning text,
// and save, save as and the close question hand it back through the library
// instead of writing a file. The test stands in for that library, the one
// part that does not exist here.
#include <QApplication>
#include <QMdiSubWindow>
#include <cmath>
#include <filesystem>
#include <vector>

#include "calc/document/exchange/bibliotheken.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/befehlszeile.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

using namespace zv::fenster;
namespace fs = std::filesystem;

namespace fenster_test {

namespace {

// The service's library as the program sees it: "ReadBerechnung" delivers
// `Anlage` (nothing while it is empty), "WriteBerechnung" records each call
// and answers with new identifiers, as the service may.
struct Dienst {
  struct Aufruf {
    long AnlagenId = 0, Wert = 0, BerechnungId = 0;
    std::string Block, Text1, Text2;
    int Flag1 = -1, Flag2 = -1;
  };
  std::string Anlage;
  long GeleseneId = -1;
  std::vector<Aufruf> Aufrufe;

  explicit Dienst(bool mitSchreiben = true) {
    auto& lib = zv::exchange::OnlineDienst();
    lib.ReadBerechnung = [this](long id, std::string& block) {
      GeleseneId = id;
      block = Anlage;
      return !Anlage.empty();
    };
    if (!mitSchreiben) return;
    lib.WriteBerechnung = [this](long anlage, long& wert, long& id, const std::string& block, const std::string& t1,
                                 const std::string& t2, int f1, int f2) {
      Aufrufe.push_back({anlage, wert, id, block, t1, t2, f1, f2});
      wert = 55;
      id = 8;
    };
  }
  ~Dienst() { zv::exchange::OnlineDienst() = {}; }
};

class OnlineTest : public FensterTest {
 protected:
  void StarteOnline(int berechnungId) {
    fs::create_directories(Pfad("daten"));
    Starte(zv::shell::LeseBefehlszeile("\"<ULVARO DATENPFAD=\"" + Pfad("daten") +
                                       "\" ABGASANLAGENID=4711 BERECHNUNGID=" + std::to_string(berechnungId) +
                                       "></ULVARO>\""),
           true);
  }
  CPlanDokument* Einzige() {
    EXPECT_EQ(app->Dokumente().size(), 1u);
    return app->Dokumente().empty() ? nullptr : app->Dokumente().front();
  }
};

// The head's margin rows by hand: both sides rounded to 1/100 (pressure)
// or 1/10 (temperature), the difference printed as the proof's table
// prints it: without trailing zeros, with the desktop's decimal separator.
std::string Rand(double a, double b, double schritt) {
  const auto r = [schritt](double x) { return std::round(x / schritt) * schritt; };
  std::string s = zv::text::format("%.2f", r(a) - r(b) + 0.0);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  const auto punkt = s.find('.');
  if (punkt != std::string::npos && !DezimalTrenner.empty()) s[punkt] = DezimalTrenner[0];
  return s;
}

// The service's planning text: owner, site and a gas boiler on a
// single-walled steel chimney (the text is written in the code page).
constexpr const char* kPlanungstext = R"([Liegenschaft]
Kd-Nr=K-1001
Straße=Lindenweg 4
Ort=79100 Freiburg

[Eigentümer]
Anrede=Frau
Name=Erika Beispiel
Straße=Am Markt 1
Ort=79098 Freiburg

[Abgasanlage]
Betriebsart=Überdruck
Hinterlüftung=Gleichstrom
Material=ES - Edelstahl, starr
GestreckteLänge=8
WirksameHöhe=8
Querschnittsform=Rund
Länge=0.08

[Feuerstätte-1]
Hersteller=Orvalen Heiztechnik AG
QNMAX=20
Brennstoff=Erdgas

[Verbindungsstück-1]
Länge=1
WirksameHöhe=0.5
Querschnittsform=Rund
Durchmesser=0.08
AnzahlBögen90=1
)";

}  // namespace

// The service's stored plant opens as it was stored; save hands it back as
// the bytes of its plant file with the proof of its pressure and
// temperature conditions, and each call gets the identifiers the service
// gave the one before. Save as asks the head for its second result: a plant
// with only one hands over empty texts. No file dialog opens and no file is
// written.
TEST_F(OnlineTest, SaveAndSaveAsHandThePlantToTheService) {
  Dienst dienst;
  const std::string efh = EinfachDatei(true);
  dienst.Anlage = *zv::sys::readFile(efh);
  StarteOnline(7);
  EXPECT_EQ(dienst.GeleseneId, 7);
  CPlanDokument* d = Einzige();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Doc().Projekt.Text(CProjekt::NUMMER), "EFH-1");
  EXPECT_TRUE(d->ErgebnisGueltig());
  EXPECT_FALSE(d->Doc().IsModified());
  Bild(app->HauptRahmen(), "online/start");

  // A change, calculated again: still to be saved.
  d->Doc().SetModifiedFlag(1);
  Befehl(40005);
  ASSERT_TRUE(d->ErgebnisGueltig());
  ASSERT_TRUE(d->Doc().IsModified());
  Befehl(57603);
  ASSERT_EQ(dienst.Aufrufe.size(), 1u);
  const Dienst::Aufruf a = dienst.Aufrufe[0];
  EXPECT_EQ(a.AnlagenId, 4711);
  EXPECT_EQ(a.Wert, 0);
  EXPECT_EQ(a.BerechnungId, 7);
  EXPECT_FALSE(d->Doc().IsModified());
  // The block is a plant file: it reads back as the same plant, which
  // stores to the same bytes again.
  {
    CZorvaneDoc zurueck;
    std::string fehler;
    ASSERT_TRUE(zurueck.LadeAusDaten(a.Block, "zurueck.zq1", &fehler)) << fehler;
    EXPECT_EQ(zurueck.Projekt.Text(CProjekt::NUMMER), "EFH-1");
    EXPECT_EQ(zurueck.ErgebnisGueltig, 1);
    EXPECT_EQ(zurueck.SKopf.AnzahlErgebnisse(), d->Doc().SKopf.AnzahlErgebnisse());
    EXPECT_EQ(zurueck.SpeichereInDaten("zurueck.zq1"), a.Block);
    d->SetzeAktuell();
  }
  // The proof: group 0 of this plant (positive pressure, no secondary-air
  // device) is its full-load case (code 1). Pressure row "Pzoe - Pzo":
  // R2(Pz) - R2(Pze), 60.60 Pa; temperature row "Tiob - Tg": R1(Tiob) -
  // R1(Tg), 15.5 K. The part-load case (code 2) misses the temperature
  // condition (R1(Tiob) - R1(Tg) = -12.5 K, as its proof of function says):
  // the second flag is 0, and the text is that row.
  const CSKopf& kopf = d->Doc().SKopf;
  ASSERT_GE(kopf.SucheErgebnis(1), 0);
  ASSERT_GE(kopf.SucheErgebnis(2), 0);
  const CErgebnis& voll = *kopf.Ergebnisse[static_cast<std::size_t>(kopf.SucheErgebnis(1))];
  const CErgebnis& teil = *kopf.Ergebnisse[static_cast<std::size_t>(kopf.SucheErgebnis(2))];
  EXPECT_EQ(a.Text1, "Pzoe - Pzo = " + Rand(voll.Pz, voll.Pze, 0.01) + " Pa");
  EXPECT_EQ(Rand(voll.Pz, voll.Pze, 0.01), Rand(60.60, 0, 0.01));
  EXPECT_EQ(a.Flag1, 1);
  EXPECT_EQ(a.Text2, "Tiob - Tg = " + Rand(teil.Tiob, teil.Tg, 0.1) + " °C");
  EXPECT_EQ(Rand(teil.Tiob, teil.Tg, 0.1), Rand(-12.5, 0, 0.1));
  EXPECT_EQ(a.Flag2, 0);

  // Save as: the identifiers the service returned, the same proof (the
  // plant has a second result), and still no file dialog.
  Befehl(57604);
  ASSERT_EQ(dienst.Aufrufe.size(), 2u);
  EXPECT_EQ(dienst.Aufrufe[1].Wert, 55);
  EXPECT_EQ(dienst.Aufrufe[1].BerechnungId, 8);
  EXPECT_EQ(dienst.Aufrufe[1].Text1, a.Text1);
  EXPECT_EQ(dienst.Aufrufe[1].Text2, a.Text2);
  EXPECT_EQ(wahl.Aufrufe, 0);
  EXPECT_TRUE(d->Doc().GetPathName().empty());
  EXPECT_TRUE(fs::is_empty(Pfad("daten")));

  // A new plant of the same run is a file as always: it must not take the
  // place of the service's plant.
  KlickeKnopf(57600);
  ASSERT_EQ(app->Dokumente().size(), 2u);
  wahl.Antworten.push_back(Pfad("neu.zq1"));
  Befehl(57603);
  EXPECT_TRUE(fs::exists(Pfad("neu.zq1")));
  EXPECT_EQ(dienst.Aufrufe.size(), 2u);
  Befehl(57602);
  ASSERT_EQ(app->Dokumente().size(), 1u);
  app->HauptRahmen()->Bereich()->setActiveSubWindow(app->HauptRahmen()->FensterVon(d));

  // Part load short of draught as well (a fixture: its margin 5 Pa below
  // zero and its verdict cleared): the pressure flag is 0 and the text the
  // part-load row, its case named.
  {
    CErgebnis& t = *d->Doc().SKopf.Ergebnisse[static_cast<std::size_t>(kopf.SucheErgebnis(2))];
    t.Pz = t.Pze - 5.0;
    t.Erfuellt[BEDINGUNG_DRUCK] = 0;
  }
  Befehl(57603);
  ASSERT_EQ(dienst.Aufrufe.size(), 3u);
  EXPECT_EQ(dienst.Aufrufe[2].Text1, "Pzoe - Pzo (Teillast) = " + Rand(teil.Pz, teil.Pze, 0.01) + " Pa");
  EXPECT_EQ(dienst.Aufrufe[2].Text1.find("= -5"), dienst.Aufrufe[2].Text1.find('=')) << dienst.Aufrufe[2].Text1;
  EXPECT_EQ(dienst.Aufrufe[2].Flag1, 0);

  // The same plant with its full-load result only: save still has its
  // proof, save as finds no second result and hands over nothing but the
  // plant; a new run of the program starts again with the second
  // identifier 0.
  {
    CZorvaneDoc eins;
    ASSERT_TRUE(eins.OnOpenDocument(efh));
    eins.SKopf.VerwerfeLetztenFall();
    ASSERT_EQ(eins.SKopf.AnzahlErgebnisse(), 1);
    dienst.Anlage = eins.SpeichereInDaten("eins.zq1");
  }
  dienst.Aufrufe.clear();
  StarteOnline(7);
  Befehl(57603);
  Befehl(57604);
  ASSERT_EQ(dienst.Aufrufe.size(), 2u);
  EXPECT_EQ(dienst.Aufrufe[0].Wert, 0);
  EXPECT_EQ(dienst.Aufrufe[0].Text1, a.Text1);
  EXPECT_EQ(dienst.Aufrufe[1].Text1, "");
  EXPECT_EQ(dienst.Aufrufe[1].Text2, "");
  EXPECT_EQ(dienst.Aufrufe[1].Flag1, 0);
  EXPECT_EQ(dienst.Aufrufe[1].Flag2, 0);
  EXPECT_FALSE(dienst.Aufrufe[1].Block.empty());
}

// A multiple-occupancy plant hands over the overall verdicts of its
// result, on save and on save as; once changed (results no longer valid)
// it hands over no verdict.
TEST_F(OnlineTest, MultipleOccupancyHandsOverItsOverallVerdicts) {
  Dienst dienst;
  dienst.Anlage = *zv::sys::readFile(MehrfachDatei(true));
  StarteOnline(3);
  CPlanDokument* d = Einzige();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->IstMehrfach());
  ASSERT_TRUE(d->ErgebnisGueltig());
  // The example misses its pressure conditions and its temperature
  // condition.
  Befehl(57603);
  ASSERT_EQ(dienst.Aufrufe.size(), 1u);
  EXPECT_EQ(dienst.Aufrufe[0].Text1, "nicht OK (Mehrfachbelegung)");
  EXPECT_EQ(dienst.Aufrufe[0].Text2, "nicht OK (Mehrfachbelegung)");
  EXPECT_EQ(dienst.Aufrufe[0].Flag1, 0);
  EXPECT_EQ(dienst.Aufrufe[0].Flag2, 0);

  // With the inner wall temperature of every section 5 K above its limit
  // the temperature condition holds, the others still do not: the second
  // text and flag are the temperature's, on save as too.
  for (CAbschnittsErgebnis& a : d->Doc().SKopf.ErgebnisMF->Abschnitte) {
    a.Wert[0] = a.Wert[1] + 5.0;
    a.Wert[4] = a.Wert[5];
  }
  Befehl(57604);
  ASSERT_EQ(dienst.Aufrufe.size(), 2u);
  EXPECT_EQ(dienst.Aufrufe[1].Text1, "nicht OK (Mehrfachbelegung)");
  EXPECT_EQ(dienst.Aufrufe[1].Text2, "OK (Mehrfachbelegung)");
  EXPECT_EQ(dienst.Aufrufe[1].Flag1, 0);
  EXPECT_EQ(dienst.Aufrufe[1].Flag2, 1);

  d->Doc().SetModifiedFlag(1);
  Befehl(57603);
  ASSERT_EQ(dienst.Aufrufe.size(), 3u);
  EXPECT_EQ(dienst.Aufrufe[2].Text1, "");
  EXPECT_EQ(dienst.Aufrufe[2].Flag1, 0);
  EXPECT_EQ(dienst.Aufrufe[2].Flag2, 0);
}

// The plant of the service's planning text opens changed and is calculated
// at once; closing it asks whether to save it in the service: cancel keeps
// it, no closes it, yes hands it over and closes it. Without the service's
// library yes hands nothing over: the user is told and the plant stays
// open, still changed.
TEST_F(OnlineTest, ClosingAChangedPlantAsksToSaveItInTheService) {
  ProfilSchreibeString("Global", "DatPfad", ordner);
  struct Fall {
    kwx::Answer antwort;
    bool bibliothek, bleibtOffen;
    std::size_t uebergaben;
  };
  for (const Fall& f : {Fall{kwx::Answer::Cancel, true, true, 0}, Fall{kwx::Answer::No, true, false, 0},
                        Fall{kwx::Answer::Yes, true, false, 1}, Fall{kwx::Answer::Yes, false, true, 0}}) {
    SCOPED_TRACE(static_cast<int>(f.antwort) * 10 + f.bibliothek);
    Dienst dienst(f.bibliothek);
    fs::create_directories(Pfad("daten"));
    ASSERT_TRUE(zv::sys::writeFileAtomic(Pfad("daten/Zorvane.txt"), zv::text::utf8ToCp1252(kPlanungstext)));
    StarteOnline(0);
    EXPECT_EQ(dienst.GeleseneId, -1);  // calculation id 0: the planning text
    CPlanDokument* d = Einzige();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(fs::exists(Pfad("daten/Zorvane.txt")));
    EXPECT_EQ(d->Doc().GetPathName(), Pfad("K-1001.ZQ1"));
    // Calculated at once; its heat generator is not in the tables, so the
    // input check stops the run and the plant has no results.
    EXPECT_EQ(d->Rechenlaeufe(), 1);
    EXPECT_FALSE(d->ErgebnisGueltig());
    EXPECT_TRUE(d->Doc().IsModified());

    Meldungen().clear();
    Meldungen().scriptAnswer(f.antwort);
    app->HauptRahmen()->FensterVon(d)->close();
    QApplication::processEvents();
    ASSERT_GE(Fragen().size(), 1u);
    EXPECT_EQ(Fragen()[0],
              "Sollen die Änderungen an der Anlage mit der Projektnummer K-1001 im Online-Dienst gespeichert werden?");
    EXPECT_EQ(Meldungen().requests()[0].buttons, kwx::Buttons::YesNoCancel);
    EXPECT_EQ(Meldungen().requests()[0].icon, kwx::Icon::Warning);
    EXPECT_EQ(app->Dokumente().size(), f.bleibtOffen ? 1u : 0u);
    EXPECT_EQ(dienst.Aufrufe.size(), f.uebergaben);
    if (!f.bibliothek) {
      ASSERT_EQ(Fragen().size(), 2u);
      EXPECT_EQ(Fragen()[1],
                "Die Berechnung wurde nicht an den Online-Dienst übergeben.\nDie Bibliothek des Online-Dienstes ist "
                "nicht verfügbar.\nDie Änderungen an der Anlage sind noch nicht gespeichert.");
      EXPECT_TRUE(d->Doc().IsModified());
    } else {
      EXPECT_EQ(Fragen().size(), 1u);
    }
    // Nothing of it is a file.
    EXPECT_FALSE(fs::exists(Pfad("K-1001.ZQ1")));
    if (f.uebergaben) {
      // A plant without results is handed over with empty proof texts and
      // both flags 0.
      const Dienst::Aufruf& a = dienst.Aufrufe[0];
      EXPECT_EQ(a.AnlagenId, 4711);
      EXPECT_EQ(a.BerechnungId, 0);
      EXPECT_EQ(a.Text1 + a.Text2, "");
      EXPECT_EQ(a.Flag1 + a.Flag2, 0);
      CZorvaneDoc zurueck;
      ASSERT_TRUE(zurueck.LadeAusDaten(a.Block, "K-1001.ZQ1"));
      EXPECT_EQ(zurueck.Projekt.Text(CProjekt::SORT), "Freiburg");
    }
  }
}

// A data folder that is not there gives no plant: the start says so and
// the program ends.
TEST_F(OnlineTest, WithoutItsDataFolderTheStartEnds) {
  Dienst dienst;
  zv::shell::Umgebung u;
  u.ProgrammOrdner = u.DatenbankOrdner = ordner;
  app = std::make_unique<CZorvaneApp>(
      zv::shell::LeseBefehlszeile("\"<ULVARO DATENPFAD=\"" + Pfad("fehlt") + "\" BERECHNUNGID=0></ULVARO>\""), u);
  Meldungen().clear();
  EXPECT_FALSE(app->InitInstance(true));
  EXPECT_TRUE(app->Dokumente().empty());
  ASSERT_EQ(Fragen().size(), 1u);
  EXPECT_EQ(Fragen()[0], "Der Datenordner \"" + Pfad("fehlt") + "\" ist ungültig oder fehlt.");
}

}  // namespace fenster_test
