// The plant file: plants of each structure kind are saved, read back and
// saved again byte for byte; files of a later version, damaged files and
// short files are refused without touching the open plant; older files get
// the defaults of their version.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "dokument_umfeld.h"
#include "platform/archive/archive.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace doc_test {
namespace {

std::int32_t Wort(const std::string& d, std::size_t pos) {
  std::int32_t w;
  std::memcpy(&w, d.data() + pos, 4);
  return w;
}

void SetzeWort(std::string& d, std::size_t pos, std::int32_t w) { std::memcpy(d.data() + pos, &w, 4); }

class DateiTest : public DokumentTest, public ::testing::WithParamInterface<Art> {};

TEST_P(DateiTest, SpeichernLesenSpeichernGibtDieselbenBytes) {
  CZorvaneDoc doc;
  BaueAnlage(doc, GetParam());
  MacheGueltig(doc);
  const std::string pfad = Pfad(GetParam() == Art::Mehrfach ? "Anlage.ZQ3" : "Anlage.ZQ1");
  ASSERT_TRUE(doc.OnSaveDocument(pfad));
  EXPECT_FALSE(doc.IsModified());
  const auto erste = zv::sys::readFile(pfad);
  ASSERT_TRUE(erste);
  EXPECT_EQ(Wort(*erste, 0), 118);

  CZorvaneDoc zweites;
  std::string fehler;
  ASSERT_TRUE(zweites.OnOpenDocument(pfad, &fehler)) << fehler;
  EXPECT_EQ(zweites.WaermeListe.size(), doc.WaermeListe.size());
  EXPECT_EQ(zweites.VerbListe.size(), doc.VerbListe.size());
  EXPECT_EQ(zweites.SchornListe.size(), doc.SchornListe.size());
  EXPECT_EQ(zweites.Mehrfachbelegung, doc.Mehrfachbelegung);
  EXPECT_EQ(zweites.Projekt.Text(CProjekt::NUMMER), "4711");
  EXPECT_EQ(zweites.Projekt.Schornsteinfeger, "Bezirk 12");
  EXPECT_EQ(zweites.Projekt.ReserviertZahl, 7);
  EXPECT_EQ(zweites.OrtId, 1234);
  EXPECT_EQ(zweites.Bemerkung.Text, doc.Bemerkung.Text);
  EXPECT_FALSE(zweites.IsModified());

  const std::string pfad2 = Pfad("Zweite" + pfad.substr(pfad.size() - 4));
  ASSERT_TRUE(zweites.OnSaveDocument(pfad2));
  const auto zweite = zv::sys::readFile(pfad2);
  ASSERT_TRUE(zweite);
  EXPECT_EQ(*erste == *zweite, true) << "Größe " << erste->size() << " gegen " << zweite->size();
}

INSTANTIATE_TEST_SUITE_P(Strukturen, DateiTest,
                         ::testing::Values(Art::OhneVerb, Art::MitVerb, Art::Nebenluft, Art::Waermetauscher,
                                           Art::Mehrfach));

TEST_F(DokumentTest, StrukturBestimmtDieListen) {
  struct Fall {
    Art art;
    std::size_t waerme, verb, schorn, abzweige;
  };
  for (const Fall& f : {Fall{Art::OhneVerb, 1, 0, 2, 0}, Fall{Art::MitVerb, 1, 1, 2, 0},
                        Fall{Art::Nebenluft, 1, 2, 2, 1}, Fall{Art::Waermetauscher, 1, 2, 2, 0},
                        Fall{Art::Mehrfach, 3, 4, 2, 3}}) {
    CZorvaneDoc doc;
    BaueAnlage(doc, f.art);
    EXPECT_EQ(doc.WaermeListe.size(), f.waerme) << static_cast<int>(f.art);
    EXPECT_EQ(doc.VerbListe.size(), f.verb) << static_cast<int>(f.art);
    EXPECT_EQ(doc.SchornListe.size(), f.schorn) << static_cast<int>(f.art);
    EXPECT_EQ(doc.AbzweigListe.size(), f.abzweige) << static_cast<int>(f.art);
    EXPECT_EQ(doc.GetWurzel(), &doc.SKopf);
    // Every heat generator is reached by the tree walk.
    std::vector<CModul*> module;
    doc.SKopf.SammleModule(module);
    std::size_t waerme = 0;
    for (CModul* m : module) waerme += m->GetModulTyp() == MODUL_WAERME;
    EXPECT_EQ(waerme, f.waerme) << static_cast<int>(f.art);
  }
}

TEST_F(DokumentTest, MehrfachbelegungNummeriertBelegungenUndPositionen) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  std::vector<std::pair<int, int>> nummern;
  for (auto& w : doc.WaermeListe) nummern.emplace_back(w->Belegung, w->Position);
  EXPECT_EQ(nummern, (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}, {1, 2}}));
  EXPECT_EQ(doc.RaumListeMF.size(), 3u);
}

// Reading fails: the open plant stays as it was, and the message follows
// the last-load-complete rule.
TEST_F(DokumentTest, NeuereVersionUndKurzeDateiWerdenAbgewiesen) {
  CZorvaneDoc quelle;
  BaueAnlage(quelle, Art::Nebenluft);
  const std::string gut = quelle.SpeichereInDaten("Anlage.ZQ1");

  CZorvaneDoc offen;
  BaueAnlage(offen, Art::MitVerb);
  offen.Projekt.Text(CProjekt::NUMMER) = "offen";
  const std::string vorher = offen.SpeichereInDaten("Anlage.ZQ1");

  std::string neuer = gut;
  SetzeWort(neuer, 0, 119);
  struct Fall {
    const char* name;
    std::string daten;
  };
  const Fall faelle[] = {{"Version 119", neuer},
                         {"abgeschnitten", gut.substr(0, gut.size() / 2)},
                         {"ein Byte zu kurz", gut.substr(0, gut.size() - 1)},
                         {"Bytes am Ende", gut + std::string(4, '\0')},
                         {"nur Version", gut.substr(0, 4)},
                         {"Version 0", std::string(8, '\0')}};
  for (const Fall& f : faelle) {
    g_LetztesLadenVollstaendig = 1;
    std::string fehler;
    EXPECT_FALSE(offen.LadeAusDaten(f.daten, "Anlage.ZQ1", &fehler)) << f.name;
    EXPECT_NE(fehler.find("Fehler beim Laden der Berechnung."), std::string::npos) << f.name;
    EXPECT_EQ(offen.Projekt.Text(CProjekt::NUMMER), "offen") << f.name;
    EXPECT_EQ(offen.SpeichereInDaten("Anlage.ZQ1"), vorher) << f.name;
  }
  // A second failure in a row gives the framework's message.
  std::string fehler;
  EXPECT_FALSE(offen.LadeAusDaten(neuer, "Anlage.ZQ1", &fehler));
  EXPECT_FALSE(offen.LadeAusDaten(neuer, "Anlage.ZQ1", &fehler));
  EXPECT_EQ(fehler.rfind("Fehler beim Öffnen des Dokuments.", 0), 0u);
  // A good file is read again afterwards.
  EXPECT_TRUE(offen.LadeAusDaten(gut, "Anlage.ZQ1"));
  EXPECT_EQ(offen.Projekt.Text(CProjekt::NUMMER), "4711");
}

TEST_F(DokumentTest, FehlgeschlagenesSpeichernBehaeltDieAlteDatei) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  const std::string pfad = Pfad("Anlage.ZQ1");
  ASSERT_TRUE(doc.OnSaveDocument(pfad));
  const auto alt = zv::sys::readFile(pfad);
  doc.SetModifiedFlag(1);
  std::string fehler;
  EXPECT_FALSE(doc.OnSaveDocument(Pfad("fehlt/Anlage.ZQ1"), &fehler));
  EXPECT_FALSE(fehler.empty());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), pfad);
  EXPECT_EQ(zv::sys::readFile(pfad), alt);
}

// A hand-made file of version 117, put together record by record (the heat
// generator's record of 117 ends before its combustion-air area), with
// stored results: they are not trusted, the plant is recalculated at once.
std::string Version117(CZorvaneDoc& q) {
  zv::archive::ArchiveWriter ar;
  ar.i32(117);
  ar.i32(1);  // restrictive calculation
  ar.i32(2);  // input-limit mode "Keine Eingabegrenzen"
  ar.i32(0);  // single occupancy
  ar.i32(1);  // Kondensat
  ar.i32(0);
  ar.i32(1);  // Gaskonstante
  q.Aufbau.Serialize(ar);
  ar.i32(1);  // stored results flag
  q.Projekt.Serialize(ar);
  q.Bemerkung.Serialize(ar);
  q.AufRaum.Serialize(ar);
  for (auto& w : q.WaermeListe) {
    zv::archive::ArchiveWriter satz;
    w->Serialize(satz);
    ar.bytes(std::string_view(satz.data()).substr(0, satz.size() - 16));
  }
  for (auto& v : q.VerbListe) v->Serialize(ar);
  for (auto& s : q.SchornListe) s->Serialize(ar);
  ar.i32(0);  // GemeinsamerRaum
  q.NebenLuft.Serialize(ar);
  q.SKopf.Serialize(ar);
  q.HosenSt.Serialize(ar);
  q.LuftVerbund.Serialize(ar);
  q.Sauger.Serialize(ar);
  q.WTauscher.Serialize(ar);
  q.AbgasAbluft.Serialize(ar);
  q.OberflTemp.Serialize(ar);
  ar.i32(0);  // EN13384 word: read, not used
  ar.i32(0);  // Schichten
  ar.i32(99);
  ar.i32(3);
  ar.i32(0);  // Zusatzmerker
  return ar.data();
}

TEST_F(DokumentTest, AlteDateiMitErgebnissenWirdNeuBerechnet) {
  CZorvaneDoc quelle;
  BaueAnlage(quelle, Art::MitVerb);
  MacheGueltig(quelle);
  quelle.ErgebnisGueltig = 1;

  CZorvaneDoc neu;
  ASSERT_TRUE(neu.LadeAusDaten(quelle.SpeichereInDaten("Anlage.ZQ1"), "Anlage.ZQ1"));
  EXPECT_EQ(neu.ErgebnisGueltig, 1);
  EXPECT_TRUE(dialoge.befehle.empty());

  CZorvaneDoc alt;
  std::string fehler;
  ASSERT_TRUE(alt.LadeAusDaten(Version117(quelle), "Anlage.ZQ1", &fehler)) << fehler;
  EXPECT_EQ(g_DateiVersion, 117);
  EXPECT_EQ(alt.ErgebnisGueltig, 0);
  EXPECT_EQ(ErgebnisseGueltig, 0);
  EXPECT_EQ(dialoge.befehle, std::vector<int>{40005});
  EXPECT_EQ(alt.EN13384, 1);
  EXPECT_EQ(alt.Kondensat, 1);
  EXPECT_EQ(alt.Gaskonstante, 1);
  EXPECT_EQ(GrenzModus, 2);
  EXPECT_EQ(alt.OrtId, 99);
  EXPECT_EQ(alt.StartIndex, 3);
  EXPECT_EQ(alt.Zusatzmerker, 0);
  EXPECT_EQ(alt.WaermeListe[0]->m_Hersteller.Text, "Hersteller 1");
  GrenzModus = 0;
  // Saved again, it is a file of the current version.
  EXPECT_EQ(Wort(alt.SpeichereInDaten("Anlage.ZQ1"), 0), 118);
}

// Values that no input page lets through, in a file of the current version
// that holds its results: the plant opens with the faulty component marked
// to be checked and without its results, and the message names the
// component and the value. Unchanged, the same plant opens with them.
TEST_F(DokumentTest, UnzulaessigeWerteZeigenKeineGespeichertenErgebnisse) {
  struct Fall {
    const char* name;
    std::function<void(CZorvaneDoc&)> setze;
    std::function<int(const CZorvaneDoc&)> status;
    const char* meldung;  // the line of the message
  };
  const auto schorn = [](const CZorvaneDoc& d) { return d.SchornListe[0]->EingabeStatus; };
  const Fall faelle[] = {
      {"unchanged", [](CZorvaneDoc&) {}, schorn, nullptr},
      {"height -10 m", [](CZorvaneDoc& d) { d.SchornListe[0]->WirksameHoehe.Wert = -10.0; }, schorn,
       "Schornstein 1: wirksame Höhe: "},
      {"diameter 0", [](CZorvaneDoc& d) { d.SchornListe[0]->Dh.Wert = 0.0; }, schorn,
       "Schornstein 1: Durchmesser: Wert von "},
      {"10^9 kW", [](CZorvaneDoc& d) { d.WaermeListe[0]->m_QnVL.Wert = 1e9; },
       [](const CZorvaneDoc& d) { return static_cast<int>(d.WaermeListe[0]->m_Status); }, "Feuerstätte 1: Nennwärmeleistung: "},
      {"not a number", [](CZorvaneDoc& d) { d.VerbListe[0]->Laenge.Wert = std::numeric_limits<double>::quiet_NaN(); },
       [](const CZorvaneDoc& d) { return d.VerbListe[0]->EingabeStatus; }, "Verbindungsstück 1: gestreckte Länge: "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CZorvaneDoc quelle;
    BaueAnlage(quelle, Art::MitVerb);
    MacheGueltig(quelle);
    f.setze(quelle);
    quelle.ErgebnisGueltig = 1;
    const std::string datei = quelle.SpeichereInDaten("Anlage.ZQ1");
    dialoge.meldungen.clear();
    CZorvaneDoc geladen;
    ASSERT_TRUE(geladen.LadeAusDaten(datei, "Anlage.ZQ1"));
    EXPECT_TRUE(dialoge.befehle.empty());
    if (!f.meldung) {
      EXPECT_EQ(geladen.ErgebnisGueltig, 1);
      EXPECT_EQ(f.status(geladen), 1);
      EXPECT_TRUE(dialoge.meldungen.empty()) << dialoge.meldungen.front();
      continue;
    }
    EXPECT_EQ(geladen.ErgebnisGueltig, 0);
    EXPECT_EQ(ErgebnisseGueltig, 0);
    EXPECT_EQ(f.status(geladen), 2);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.meldungen[0].rfind("Die Berechnung enthält unzulässige Werte; ihre gespeicherten Ergebnisse "
                                         "gelten nicht.\nBitte prüfen Sie:\n", 0),
              0u)
        << dialoge.meldungen[0];
    EXPECT_NE(dialoge.meldungen[0].find(f.meldung), std::string::npos) << dialoge.meldungen[0];
  }
}

// The recovery file lives in the user's state folder, which a logout or a
// reboot leaves alone; each running program has its own, and a program
// takes over only the file of one that is gone.
TEST_F(DokumentTest, WiederherstellungsdateiJeProgrammImZustandsordner) {
  const char* vorher = std::getenv("XDG_STATE_HOME");
  const std::string alt = vorher ? vorher : "";
  ::setenv("XDG_STATE_HOME", ordner.c_str(), 1);
  struct Zurueck {
    std::string wert;
    bool gesetzt;
    ~Zurueck() {
      CZorvaneDoc::LoescheWiederherstellung();
      gesetzt ? ::setenv("XDG_STATE_HOME", wert.c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
    }
  } zurueck{alt, vorher != nullptr};
  const std::filesystem::path zustand = ordner / "zorvane";
  const std::string pfad = CZorvaneDoc::WiederherstellungsPfad();
  ASSERT_EQ(pfad.rfind(zustand.string() + "/ZvnTempCalc.", 0), 0u) << pfad;
  EXPECT_EQ(std::filesystem::status(zustand).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // Another program's plant, saved before its calculation.
  CZorvaneDoc anderer;
  BaueAnlage(anderer, Art::MitVerb);
  const std::string fremd = (zustand / "ZvnTempCalc.77-abc.$$$").string();
  ASSERT_TRUE(zv::sys::writeFileDirect(fremd, anderer.SpeichereInDaten("ZvnTempCalc.$$$")));
  // While that program runs (it holds its lock), its file is not taken.
  const std::string sperre = (zustand / "ZvnTempCalc.77-abc.lock").string();
  const int fd = ::open(sperre.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_FALSE(CZorvaneDoc::UebernimmVerwaisteWiederherstellung());
  EXPECT_TRUE(std::filesystem::exists(fremd));
  EXPECT_FALSE(std::filesystem::exists(pfad));
  // This program's own calculation and end leave that file alone.
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  doc.Projekt.Text(CProjekt::NUMMER) = "0815";
  ASSERT_TRUE(doc.SchreibeWiederherstellung());
  EXPECT_TRUE(std::filesystem::exists(pfad));
  std::remove(pfad.c_str());

  // Gone without its exit (lock free), its file becomes this program's.
  ::close(fd);
  // A lock left by a program gone before any calculation is cleared.
  const std::string leer = (zustand / "ZvnTempCalc.78-def.lock").string();
  std::fclose(std::fopen(leer.c_str(), "w"));
  EXPECT_TRUE(CZorvaneDoc::UebernimmVerwaisteWiederherstellung());
  EXPECT_FALSE(std::filesystem::exists(fremd));
  EXPECT_FALSE(std::filesystem::exists(sperre));
  EXPECT_FALSE(std::filesystem::exists(leer));
  CZorvaneDoc neu;
  ASSERT_TRUE(neu.LadeWiederherstellung());
  EXPECT_EQ(neu.Projekt.Text(CProjekt::NUMMER), "4711");
  // Offered once: nothing further to take over.
  EXPECT_FALSE(CZorvaneDoc::UebernimmVerwaisteWiederherstellung());

  // The program's exit removes its file and its lock, nothing else.
  CZorvaneDoc::LoescheWiederherstellung();
  EXPECT_TRUE(std::filesystem::is_empty(zustand));
}


// The fuel rows follow the appliance kind of the plant read (an open
// fireplace has six); a file that fails half-way leaves the rows of the
// open plant, a new plant gets the rows of ordinary appliances, and undo
// and redo follow the snapshot's kind.
TEST_F(DokumentTest, GeleseneAnlageLaedtDieBrennstoffeIhrerFeuerstaettenart) {
  for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
    std::filesystem::copy_file(e.path(), ordner / e.path().filename());
  CDatenbank db(ordner.string());
  db.OeffneDatenbanken();
  ASSERT_TRUE(db.m_pBrst && db.m_pBrst->IstOffen());
  ASSERT_EQ(db.m_pBrst->LadeBrennstoffe(0), 0);
  zv::plant::SetzeDatenbank(&db);
  struct Abmelden {
    ~Abmelden() { zv::plant::SetzeDatenbank(nullptr); }
  } abmelden;
  const int alleZeilen = g_Brennstoffe.Letzte;

  CZorvaneDoc kamin;
  BaueAnlage(kamin, Art::MitVerb);
  kamin.Aufbau.m_Sonderart.Wert = 1;
  kamin.WaermeListe[0]->m_Brennstoff.Wert = BrennstoffIndex(12);  // wood, 33.3 % moisture
  const std::string daten = kamin.SpeichereInDaten("Kamin.ZQ1");

  CZorvaneDoc offen;
  BaueAnlage(offen, Art::MitVerb);
  EXPECT_FALSE(offen.LadeAusDaten(daten.substr(0, daten.size() / 2), "Kamin.ZQ1"));
  EXPECT_EQ(g_Brennstoffe.Letzte, alleZeilen);

  ASSERT_TRUE(offen.LadeAusDaten(daten, "Kamin.ZQ1"));
  EXPECT_EQ(g_Brennstoffe.Letzte, 5);
  EXPECT_EQ(offen.WaermeListe[0]->m_Brennstoff.Wert, 4);
  EXPECT_EQ(offen.WaermeListe[0]->Brennstoffsatz().BRSTNR, 12);

  offen.OnNewDocument();
  EXPECT_EQ(g_Brennstoffe.Letzte, alleZeilen);

  // Undo and redo bring back the rows of the snapshot's appliance kind.
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  doc.MerkeBerechnung(doc.SchrittJetzt());  // an ordinary plant
  doc.Aufbau.m_Sonderart.Wert = 1;
  doc.MerkeBerechnung(doc.SchrittJetzt());  // then an open fireplace
  CZorvaneDoc::LadeBrennstoffe(1);
  doc.OnRueckgaengig();
  EXPECT_EQ(g_Brennstoffe.Letzte, alleZeilen);
  doc.OnWiederherstellen();
  EXPECT_EQ(g_Brennstoffe.Letzte, 5);
}

}  // namespace
}  // namespace doc_test

namespace doc_test {
namespace {

// A record that cannot be written (the pipe sections of a "*.SPD" file
// need their exhaust-air valve records) fails the save cleanly: reported,
// the old file kept, the plant still modified.
TEST_F(DokumentTest, NichtSchreibbarerSatzScheitertOhneAbsturz) {
  const std::string pfad = Pfad("Anlage.SPD");
  ASSERT_TRUE(zv::sys::writeFileAtomic(pfad, "alt"));
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  std::string fehler;
  EXPECT_FALSE(doc.OnSaveDocument(pfad, &fehler));
  EXPECT_NE(fehler.find("nicht gespeichert"), std::string::npos);
  EXPECT_EQ(zv::sys::readFile(pfad).value(), "alt");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.Serialisiert, 0);
}

// The structure decides how many components are built before their
// records are read: counts that the pages cannot enter are refused, even
// when the file holds a record for every component they build, and a count
// whose records cannot fit into the rest of the file is refused before
// anything is built.
TEST_F(DokumentTest, StrukturzahlenAusserhalbDerGrenzenLadenNichts) {
  struct Fall {
    const char* name;
    Art art;
    void (*aendere)(CAufBauE&);
    bool laedt;
  };
  const Fall faelle[] = {
      {"zehn Abschnitte", Art::MitVerb, [](CAufBauE& a) { a.m_AbsSchorn.Wert = 10; }, true},
      {"elf Abschnitte", Art::MitVerb, [](CAufBauE& a) { a.m_AbsSchorn.Wert = 11; }, false},
      {"negative Abschnitte", Art::MitVerb, [](CAufBauE& a) { a.m_AbsSchorn.Wert = -3; }, false},
      {"elf Verbindungsstücke", Art::MitVerb, [](CAufBauE& a) { a.m_AbsVerb.Wert = 11; }, false},
      {"Verbindungsstück -2", Art::MitVerb, [](CAufBauE& a) { a.m_AbsVerb.Wert = -2; }, false},
      {"fünf Wärmeerzeuger", Art::MitVerb, [](CAufBauE& a) { a.m_AnzWrz.Wert = a.Feuerstaettengrenze() - 1; }, true},
      {"zu viele Wärmeerzeuger", Art::MitVerb, [](CAufBauE& a) { a.m_AnzWrz.Wert = a.Feuerstaettengrenze(); }, false},
      {"volle Belegung", Art::Mehrfach,
       [](CAufBauE& a) { a.m_FstJeBelegung[1].Wert = static_cast<std::int16_t>(a.Feuerstaettengrenze()); }, true},
      {"überfüllte Belegung", Art::Mehrfach,
       [](CAufBauE& a) { a.m_FstJeBelegung[1].Wert = static_cast<std::int16_t>(a.Feuerstaettengrenze() + 1); },
       false},
      {"negative Belegung", Art::Mehrfach, [](CAufBauE& a) { a.m_FstJeBelegung[0].Wert = -1; }, false},
      {"Verbindungsstück in zehn Abschnitten", Art::Mehrfach,
       [](CAufBauE& a) { a.m_VerbAbschnitte.At(0, 0).Wert = 10; }, true},
      {"Verbindungsstück in elf Abschnitten", Art::Mehrfach,
       [](CAufBauE& a) { a.m_VerbAbschnitte.At(0, 0).Wert = 11; }, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CZorvaneDoc quelle;
    UebernimmStruktur(quelle, f.art);
    f.aendere(quelle.Aufbau);
    if (f.art == Art::Mehrfach)
      quelle.BaueListenMF();
    else
      quelle.BaueListenEinfach();
    const std::string daten = quelle.SpeichereInDaten("Anlage.ZQ1");
    CZorvaneDoc offen;
    g_LetztesLadenVollstaendig = 1;
    EXPECT_EQ(offen.LadeAusDaten(daten, "Anlage.ZQ1"), f.laedt);
  }

  // A structure whose table of connecting-piece sections asks for tens of
  // thousands of pieces, in a file of a few kilobytes, is refused before a
  // single piece is built.
  {
    CZorvaneDoc quelle;
    UebernimmStruktur(quelle, Art::Mehrfach);
    quelle.BaueListenMF();
    for (int o = 0; o < quelle.Aufbau.m_VerbAbschnitte.Zeilen(); ++o)
      for (int q = 0; q < quelle.Aufbau.m_VerbAbschnitte.Spalten(); ++q) quelle.Aufbau.m_VerbAbschnitte.At(o, q).Wert = 32767;
    const std::string daten = quelle.SpeichereInDaten("Anlage.ZQ1");
    CZorvaneDoc offen;
    std::string fehler;
    EXPECT_FALSE(offen.LadeAusDaten(daten, "Anlage.ZQ1", &fehler));
    EXPECT_NE(fehler.find("Abschnitte eines Verbindungsstücks"), std::string::npos) << fehler;
    EXPECT_TRUE(offen.VerbListe.empty());
  }

  // A file that ends shortly after the structure: its components are not
  // built at all.
  CZorvaneDoc quelle;
  UebernimmStruktur(quelle, Art::MitVerb);
  const std::string daten = quelle.SpeichereInDaten("Anlage.ZQ1");
  zv::archive::ArchiveWriter struktur;
  quelle.Aufbau.Serialize(struktur);
  // version and six document words, the structure, the results flag
  const std::size_t ende = 28 + struktur.data().size() + 4;
  CZorvaneDoc offen;
  std::string fehler;
  EXPECT_FALSE(offen.LadeAusDaten(daten.substr(0, ende + 40), "Anlage.ZQ1", &fehler));
  EXPECT_NE(fehler.find("Anzahl der Komponenten"), std::string::npos) << fehler;
}

}  // namespace
}  // namespace doc_test
