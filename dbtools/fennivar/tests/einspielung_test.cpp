// The installation on a delivered and an installed pair of tables
// (bestand.h): hand-entered heat generators survive, known manufacturers
// keep their numbers, the modes, and runs that fail or are cancelled
// part-way leave the installed tables as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "bestand.h"
#include "dbtools/fennivar/einspielung.h"
#include "kwxlib/core/messages.h"
#include "platform/xbase/table.h"

using fnvtest::Bestand;
using fnvtest::Lies;
using zv::fennivar::Auftrag;
using zv::fennivar::CWaermeDBEinspielung;
using zv::fennivar::LeseBefehlszeile;
using zv::xbase::Table;
namespace fs = std::filesystem;

namespace {

struct Mitschrift : zv::fennivar::Rueckmeldung {
  std::vector<std::string> zeilen, knopf;
  std::vector<std::pair<long, long>> stand;
  std::function<void(long, long)> beiFortschritt;
  void Protokoll(const std::string& z) override { zeilen.push_back(z); }
  void Fortschritt(long a, long g) override {
    stand.emplace_back(a, g);
    if (beiFortschritt) beiFortschritt(a, g);
  }
  void Knopftext(const std::string& t) override { knopf.push_back(t); }
};

struct Meldungen {
  kwx::HeadlessMessages m;
  Meldungen() { kwx::setMessages(&m); }
  ~Meldungen() { kwx::setMessages(nullptr); }
};

// The records of a table: field values by name, one map per record.
std::vector<std::map<std::string, std::string>> Saetze(const std::string& pfad) {
  std::vector<std::map<std::string, std::string>> v;
  auto t = Table::open(pfad, zv::xbase::Access::ReadOnly);
  for (long r = 1; r <= t->recordCount(); ++r) {
    t->go(r);
    std::map<std::string, std::string> s;
    for (int i = 0; i < t->fieldCount(); ++i) s[t->field(i).name()] = t->field(i).text();
    v.push_back(s);
  }
  return v;
}

std::vector<std::string> Dateien(const std::string& ordner) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(ordner)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST(Einspielung, HandSaetzeBleibenUndHerstellerBehaltenIhreNummern) {
  Bestand b;
  b.Alles();
  const std::string quelleVorher = Lies(b.Quelle() + "/WAERMEDB.DBF") + Lies(b.Quelle() + "/herstell.DBF");
  const std::string zielWdbVorher = Lies(b.Ziel() + "/WAERMEDB.DBF");
  const std::string zielHerstVorher = Lies(b.Ziel() + "/HERSTELL.DBF");
  Meldungen meldungen;
  Mitschrift m;
  CWaermeDBEinspielung e(LeseBefehlszeile(b.Befehl()), m);
  ASSERT_EQ(e.FehlendeDatei(), "");
  ASSERT_EQ(e.Durchfuehren(), CWaermeDBEinspielung::Ausgang::Erfolg);
  EXPECT_EQ(e.EndText(), "Datenbank wurde erfolgreich eingespielt !");
  EXPECT_TRUE(meldungen.m.requests().empty());

  const std::vector<std::string> log = {
      "Starte Datenübernahme...",
      "Sicherer alte WDB-Datenbank...",
      "Alte WDB-Datenbank gesichert.",
      "Index neue Datenbank erstellen...",
      "Index neue Datenbank erstellt.",
      "Kopiere manuell erfasste WDB-Daten...",
      "Manuell erfasste WDB-Daten kopiert.",
      "Erstelle neue Datenbank...",
      "Neue Datenbank erstellt.",
      "Hersteller Datenbank aktualisieren...",
      "Hersteller Datenbank aktualisiert",
      "Index Hersteller-Daten neu aufbauen...",
      "Index Hersteller-Daten neu aufbaut",
  };
  EXPECT_EQ(m.zeilen, log);
  EXPECT_EQ(m.knopf, std::vector<std::string>{"Abbrechen"});

  // The delivered heat generators, then the two entered by hand, with every
  // field of the calculation program's layout (BRST, WRZNR, CENR lie beyond
  // the 51 fields Fennivar itself knows).
  const auto wdb = Saetze(b.Ziel() + "/WAERMEDB");
  ASSERT_EQ(wdb.size(), 4u);
  EXPECT_EQ(wdb[0].at("TYP"), "NW 18");
  EXPECT_EQ(wdb[1].at("QN"), "21.00000");
  EXPECT_EQ(wdb[2].at("TYP"), "EB 1");
  EXPECT_EQ(wdb[2].at("HAND"), "T");
  EXPECT_EQ(wdb[2].at("QN"), "12.50000");
  EXPECT_EQ(wdb[2].at("BRST"), "6");
  EXPECT_EQ(wdb[2].at("WRZNR"), "4711");
  EXPECT_EQ(wdb[2].at("CENR"), "CE-0001");
  EXPECT_EQ(wdb[3].at("TYP"), "EB 2");

  const auto h = Saetze(b.Ziel() + "/herstell");
  ASSERT_EQ(h.size(), 5u);
  const std::vector<std::vector<std::string>> erwartet = {
      {"Altwerk", "1", "7", ""},            // delivered record, installed number
      {"Neuwerk", "1", "101", ""},          // new maker
      {"Altwerk", "3", "102", ""},          // same name, another kind: its own number
      {"Eigenbau", "1", "9", "selbst angelegt"},  // only installed: appended with its note
      {"Altwerk", "2", "11", ""},           // same name, no delivered record of kind 2
  };
  for (size_t i = 0; i < erwartet.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h[i].at("HERSTELLER"), erwartet[i][0]);
    EXPECT_EQ(std::stod(h[i].at("VONWAS")), std::stod(erwartet[i][1]));
    EXPECT_EQ(std::stod(h[i].at("HNR")), std::stod(erwartet[i][2]));
    EXPECT_EQ(h[i].at("INFO"), erwartet[i][3]);
  }
  // The delivered maker's own fields stay the delivery's.
  EXPECT_EQ(h[0].at("ORT"), "Ort von Altwerk");

  // The index: the tags of the calculation program find the records.
  {
    auto t = Table::open(b.Ziel() + "/WAERMEDB");
    t->openIndex(GetWaermeDBTags());
    t->selectTag("KEY_WRZNR");
    EXPECT_EQ(t->seek(4712.0), zv::xbase::SeekResult::Found);
    EXPECT_EQ(t->fieldOrThrow("TYP").text(), "EB 2");
    auto hs = Table::open(b.Ziel() + "/herstell");
    hs->openIndex(GetHerstellTags());
    hs->selectTag("PRIMARY");
    EXPECT_EQ(hs->seek(9.0), zv::xbase::SeekResult::Found);
    EXPECT_EQ(hs->fieldOrThrow("HERSTELLER").text(), "Eigenbau");
  }

  // The backups hold the tables as they were; the delivery is untouched; no
  // working folder is left behind, and the installed names keep their case.
  EXPECT_EQ(Lies(b.Ziel() + "/WAERMEDB.DBF.OLD"), zielWdbVorher);
  EXPECT_EQ(Lies(b.Ziel() + "/HERSTELL.DBF.OLD"), zielHerstVorher);
  EXPECT_TRUE(fs::exists(b.Ziel() + "/HERSTELL.DBT.OLD"));
  EXPECT_EQ(Lies(b.Quelle() + "/WAERMEDB.DBF") + Lies(b.Quelle() + "/herstell.DBF"), quelleVorher);
  for (const auto& name : Dateien(b.Ziel())) {
    EXPECT_EQ(name.find(".fennivar"), std::string::npos) << name;
    EXPECT_EQ(name.find("herstell"), std::string::npos) << name;
  }
}

TEST(Einspielung, ZweiterLaufVerdoppeltNichts) {
  // The delivery is not changed by a run, so a second run of the same
  // update gives the same tables.
  Bestand b;
  b.Alles();
  Meldungen meldungen;
  Mitschrift m1, m2;
  ASSERT_EQ(CWaermeDBEinspielung(LeseBefehlszeile(b.Befehl()), m1).Durchfuehren(),
            CWaermeDBEinspielung::Ausgang::Erfolg);
  ASSERT_EQ(CWaermeDBEinspielung(LeseBefehlszeile(b.Befehl()), m2).Durchfuehren(),
            CWaermeDBEinspielung::Ausgang::Erfolg);
  EXPECT_EQ(Saetze(b.Ziel() + "/WAERMEDB").size(), 4u);
  EXPECT_EQ(Saetze(b.Ziel() + "/herstell").size(), 5u);
}

TEST(Einspielung, TabelleOhneHandWirdLeerNeuAngelegt) {
  Bestand b;
  b.Alles();
  // An installed table of an old layout without HAND.
  {
    auto t = Table::create(b.Ziel() + "/WAERMEDB", {{"HERSTELLER", 'C', 50}, {"TYP", 'C', 50}}, {}, true);
    t->appendBlank();
    t->fieldOrThrow("TYP").setText("alt");
    t->close();
  }
  Meldungen meldungen;
  Mitschrift m;
  CWaermeDBEinspielung e(LeseBefehlszeile(b.Befehl()), m);
  ASSERT_EQ(e.Durchfuehren(), CWaermeDBEinspielung::Ausgang::Erfolg);
  const auto wdb = Saetze(b.Ziel() + "/WAERMEDB");
  ASSERT_EQ(wdb.size(), 2u);  // the delivered records, nothing carried over
  EXPECT_EQ(wdb[0].at("TYP"), "NW 18");
  // The old table is in the backup.
  auto alt = Table::create(b.Wurzel() + "/ALT", {{"X", 'C', 1}});
  alt->close();
  fs::copy_file(b.Ziel() + "/WAERMEDB.DBF.OLD", b.Wurzel() + "/ALT.DBF", fs::copy_options::overwrite_existing);
  EXPECT_EQ(Saetze(b.Wurzel() + "/ALT").at(0).at("TYP"), "alt");
}

TEST(Einspielung, NurHerstellerUndNurIndex) {
  Meldungen meldungen;
  {
    // HERST: the heat-generator files need not exist and are not created.
    Bestand b;
    b.Herst(b.Ziel() + "/HERSTELL", false);
    b.Herst(b.Quelle() + "/herstell", true);
    Mitschrift m;
    CWaermeDBEinspielung e(LeseBefehlszeile(b.Befehl() + " HERST"), m);
    EXPECT_EQ(e.FehlendeDatei(), "");
    ASSERT_EQ(e.Durchfuehren(), CWaermeDBEinspielung::Ausgang::Erfolg);
    EXPECT_EQ(m.zeilen.front(), "Starte Datenübernahme...");
    EXPECT_EQ(m.zeilen.at(1), "Hersteller Datenbank aktualisieren...");
    EXPECT_EQ(Saetze(b.Ziel() + "/herstell").size(), 5u);
    EXPECT_FALSE(Table::exists(b.Ziel() + "/WAERMEDB"));
  }
  {
    // BUILDINDEX with AUTO: the installed table is indexed, its records stay.
    Bestand b;
    b.Wdb(b.Ziel() + "/WAERMEDB", false);
    Mitschrift m;
    CWaermeDBEinspielung e(LeseBefehlszeile("AUTO BUILDINDEX >T\"" + b.Ziel() + "\""), m);
    ASSERT_EQ(e.Durchfuehren(), CWaermeDBEinspielung::Ausgang::Erfolg);
    EXPECT_EQ(e.EndText(), "Index wurde erfolgreich aufgebaut !");
    EXPECT_EQ(m.zeilen, (std::vector<std::string>{"Index WDB-Daten aufbauen...", "Index WDB-Daten aufgebaut."}));
    EXPECT_EQ(Saetze(b.Ziel() + "/WAERMEDB").size(), 4u);
    EXPECT_TRUE(fs::exists(b.Ziel() + "/WAERMEDB.ZVX"));
  }
  {
    // Without a table the index build creates it empty, with the 51 fields.
    Bestand b;
    Mitschrift m;
    CWaermeDBEinspielung e(LeseBefehlszeile("AUTO BUILDINDEX >T\"" + b.Ziel() + "\""), m);
    ASSERT_EQ(e.Durchfuehren(), CWaermeDBEinspielung::Ausgang::Erfolg);
    auto t = Table::open(b.Ziel() + "/WAERMEDB");
    EXPECT_EQ(t->fieldCount(), 51);
    EXPECT_EQ(t->fields().back().name, "PST");
    EXPECT_EQ(t->recordCount(), 0);
  }
}

TEST(Einspielung, FehlendeDateiInDerReihenfolgeDerPruefung) {
  Bestand b;
  b.Alles();
  Mitschrift m;
  fs::remove(b.Quelle() + "/WAERMEDB.DBF");
  EXPECT_EQ(CWaermeDBEinspielung(LeseBefehlszeile(b.Befehl()), m).FehlendeDatei(), b.Quelle() + "/WAERMEDB.DBF");
  // With HERST the heat-generator files are not checked.
  EXPECT_EQ(CWaermeDBEinspielung(LeseBefehlszeile(b.Befehl() + " HERST"), m).FehlendeDatei(), "");
  fs::remove(b.Ziel() + "/HERSTELL.DBF");
  EXPECT_EQ(CWaermeDBEinspielung(LeseBefehlszeile(b.Befehl() + " HERST"), m).FehlendeDatei(),
            b.Ziel() + "/herstell.DBF");
  // Without ">S" and ">T" the manufacturer paths are empty: ".DBF" is named.
  const auto vorher = fs::current_path();
  fs::current_path(b.Ziel());
  fnvtest::Bestand leer;
  Auftrag a = LeseBefehlszeile("HERST");
  EXPECT_EQ(CWaermeDBEinspielung(a, m).FehlendeDatei(), b.Ziel() + "/.DBF");
  fs::current_path(vorher);
  EXPECT_EQ(zv::fennivar::FehlendeDateiMeldung("/x/WAERMEDB.DBF"),
            "Installation kann nicht durchgeführt werden.\nDie Datei /x/WAERMEDB.DBF wurde nicht gefunden.\n"
            "Führen Sie SETUP erneut durch und achten Sie darauf,\ndass als Verzeichnis das Zorvane-Verzeichnis "
            "ausgewählt wird.");
}

// The delivered table `name` made anew with one record, its field `feld`
// left out (typ 0) or of another type.
static void LieferungMitFeldern(Bestand& b, const std::string& name, const std::string& feld, char typ) {
  auto felder = name == "WAERMEDB" ? GetWaermeDBFelder() : GetHerstellFelder();
  auto it = std::find_if(felder.begin(), felder.end(), [&](const auto& f) { return f.name == feld; });
  if (typ == 0) {
    felder.erase(it);
  } else {
    it->type = typ;
    it->length = 1;
    it->decimals = 0;
  }
  auto t = Table::create(b.Quelle() + "/" + name, felder, {}, true);
  t->appendBlank();
  t->fieldOrThrow("HERSTELLER").setText("Neuwerk");
  t->close();
}

TEST(Einspielung, FehlschlagUndAbbruchLassenDieInstallierteTabelle) {
  struct Fall {
    const char* name;
    std::function<void(Bestand&)> vorbereiten;
    // Called at each progress report with the run, to cancel it.
    std::function<void(CWaermeDBEinspielung&, Mitschrift&, long, long)> abbrechen;
    bool herstellerEingespielt;
  };
  const Fall faelle[] = {
      {"delivered table damaged",
       [](Bestand& b) { fnvtest::Schreib(b.Quelle() + "/WAERMEDB.DBF", "kein dBASE"); }, nullptr, false},
      {"cancelled while the hand-entered records are copied", nullptr,
       [](CWaermeDBEinspielung& e, Mitschrift& m, long anzahl, long) {
         if (anzahl == 2 && m.zeilen.back() == "Kopiere manuell erfasste WDB-Daten...") e.Durchfuehren();
       },
       false},
      {"cancelled during the backup, with no record to copy later",
       [](Bestand& b) {
         auto t = Table::open(b.Ziel() + "/WAERMEDB");
         for (long r = 1; r <= t->recordCount(); ++r) {
           t->go(r);
           t->fieldOrThrow("HAND").setBoolean(false);
         }
       },
       [](CWaermeDBEinspielung& e, Mitschrift& m, long, long) {
         if (m.zeilen.back() == "Sicherer alte WDB-Datenbank...") e.Durchfuehren();
       },
       false},
      {"delivered manufacturers' memo file missing",
       [](Bestand& b) { fs::remove(b.Quelle() + "/herstell.DBT"); }, nullptr, false},
      {"delivered manufacturers' memo reference not a number",
       [](Bestand& b) {
         // The INFO reference of the last record: ten bytes of text in the
         // record image (deletion byte, then the fields in their order).
         long kopf = 0, satz = 0, vor = 1;
         {
           auto t = Table::open(b.Quelle() + "/herstell", zv::xbase::Access::ReadOnly);
           kopf = t->headerLength();
           satz = t->recordLength();
           for (const auto& f : t->fields()) {
             if (f.name == "INFO") break;
             vor += f.length;
           }
         }
         std::string roh = Lies(b.Quelle() + "/herstell.DBF");
         roh.replace(static_cast<size_t>(kopf + 2 * satz + vor), 10, "  kaputt  ");
         fnvtest::Schreib(b.Quelle() + "/herstell.DBF", roh);
       },
       nullptr, false},
      // A delivery without a field the installation goes by: the records
      // entered by hand, or the installed manufacturers' numbers, would be
      // lost with it.
      {"delivered heat generators without TYP", [](Bestand& b) { LieferungMitFeldern(b, "WAERMEDB", "TYP", 0); },
       nullptr, false},
      {"delivered heat generators with HAND as a number",
       [](Bestand& b) { LieferungMitFeldern(b, "WAERMEDB", "HAND", 'N'); }, nullptr, false},
      {"delivered manufacturers without VONWAS", [](Bestand& b) { LieferungMitFeldern(b, "herstell", "VONWAS", 0); },
       nullptr, false},
      {"cancelled while the manufacturers are merged", nullptr,
       [](CWaermeDBEinspielung& e, Mitschrift& m, long anzahl, long) {
         if (anzahl == 2 && m.zeilen.back() == "Hersteller Datenbank aktualisieren...") e.Durchfuehren();
       },
       false},
      // The notes of the installed manufacturers no longer read: its backup
      // of the last run is all that still holds them.
      {"installed manufacturers' memo file cut short",
       [](Bestand& b) {
         fs::resize_file(b.Ziel() + "/HERSTELL.DBT", 512);
         fnvtest::Schreib(b.Ziel() + "/HERSTELL.DBF.OLD", "Sicherung des letzten Laufs");
         fnvtest::Schreib(b.Ziel() + "/HERSTELL.DBT.OLD", "Notizen des letzten Laufs");
       },
       nullptr, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Bestand b;
    b.Alles();
    if (f.vorbereiten) f.vorbereiten(b);
    const std::string wdbVorher = Lies(b.Ziel() + "/WAERMEDB.DBF");
    const std::string herstVorher = Lies(b.Ziel() + "/HERSTELL.DBF") + Lies(b.Ziel() + "/HERSTELL.DBT");
    Meldungen meldungen;
    Mitschrift m;
    CWaermeDBEinspielung e(LeseBefehlszeile(b.Befehl()), m);
    if (f.abbrechen) m.beiFortschritt = [&](long a, long g) { f.abbrechen(e, m, a, g); };
    EXPECT_EQ(e.Durchfuehren(), CWaermeDBEinspielung::Ausgang::Fehlschlag);
    EXPECT_EQ(m.zeilen.back(), "Datenübernahme abgebrochen");
    if (f.abbrechen) {
      EXPECT_NE(std::find(m.zeilen.begin(), m.zeilen.end(), "Datenübernahme abbrechen..."), m.zeilen.end());
      EXPECT_EQ(m.knopf.back(), "Durchführen");
    } else {
      ASSERT_FALSE(meldungen.m.requests().empty());
      EXPECT_EQ(meldungen.m.requests().front().caption, "CODEBASE FEHLER");
    }
    // The manufacturers as they were, whatever step stopped.
    EXPECT_EQ(Lies(b.Ziel() + "/HERSTELL.DBF") + Lies(b.Ziel() + "/HERSTELL.DBT"), herstVorher);
    const bool herstKaputt = std::string(f.name) == "installed manufacturers' memo file cut short";
    if (herstKaputt) {
      EXPECT_NE(m.zeilen.at(m.zeilen.size() - 2).find("ihre Sicherung (.OLD) bleibt, wie sie ist."), std::string::npos)
          << m.zeilen.at(m.zeilen.size() - 2);
      EXPECT_EQ(Lies(b.Ziel() + "/HERSTELL.DBF.OLD"), "Sicherung des letzten Laufs");
      EXPECT_EQ(Lies(b.Ziel() + "/HERSTELL.DBT.OLD"), "Notizen des letzten Laufs");
    } else {
      EXPECT_EQ(Saetze(b.Ziel() + "/herstell").size(), 3u);
    }
    // A failure in step 3 comes after step 2 has installed the new heat
    // generators (with the hand-entered ones); before that the installed
    // table is unchanged. Either way it opens with every record entered by hand.
    const bool schritt3 = herstKaputt || std::string(f.name) == "cancelled while the manufacturers are merged";
    if (!schritt3) {
      EXPECT_EQ(Lies(b.Ziel() + "/WAERMEDB.DBF"), wdbVorher);
    }
    // A damaged delivery is found before anything is touched: not even the
    // backups of the installed tables are made.
    if (std::string(f.name).find("delivered") == 0) {
      if (std::string(f.name).find(" without ") != std::string::npos ||
          std::string(f.name).find(" as a ") != std::string::npos) {
        EXPECT_NE(meldungen.m.requests().front().text.find("ist unvollständig: das Feld"), std::string::npos);
      }
      EXPECT_FALSE(fs::exists(b.Ziel() + "/WAERMEDB.DBF.OLD"));
      EXPECT_EQ(std::find(m.zeilen.begin(), m.zeilen.end(), "Sicherer alte WDB-Datenbank..."), m.zeilen.end());
    }
    const auto wdb = Saetze(b.Ziel() + "/WAERMEDB");
    EXPECT_EQ(wdb.size(), 4u);
    const bool ohneHand = std::string(f.name).find("no record") != std::string::npos;
    EXPECT_EQ(std::count_if(wdb.begin(), wdb.end(), [](const auto& s) { return s.at("HAND") == "T"; }),
              ohneHand ? 0 : 2);
    for (const auto& name : Dateien(b.Ziel())) EXPECT_EQ(name.find(".fennivar"), std::string::npos) << name;
  }
}

TEST(Einspielung, Fortschritt) {
  using zv::fennivar::FortschrittBreite;
  using zv::fennivar::FortschrittText;
  // count × 100 ÷ total, integer division; a total of 0 counts as 1.
  EXPECT_EQ(FortschrittText(0, 0), "0 %");
  EXPECT_EQ(FortschrittText(1, 3), "33 %");
  EXPECT_EQ(FortschrittText(2, 3), "66 %");
  EXPECT_EQ(FortschrittText(3, 3), "100 %");
  // 150 wide: 150 × 1 ÷ 3 = 50; 150 × 2 ÷ 3 = 100.
  EXPECT_EQ(FortschrittBreite(150, 1, 3), 50);
  EXPECT_EQ(FortschrittBreite(150, 2, 3), 100);
  EXPECT_EQ(FortschrittBreite(150, 0, 0), 0);
}

TEST(Einspielung, AndereFeldfolgeWirdNachNamenUebernommen) {
  // A delivery of an older layout: DHA missing, so every field behind it
  // sits elsewhere in the record. The hand-entered records still arrive
  // with their values in the right fields.
  Bestand b;
  b.Alles();
  {
    auto felder = GetWaermeDBFelder();
    felder.erase(std::find_if(felder.begin(), felder.end(), [](const auto& f) { return f.name == "DHA"; }));
    auto t = Table::create(b.Quelle() + "/WAERMEDB", felder, {}, true);
    t->appendBlank();
    t->fieldOrThrow("TYP").setText("NW 18");
    t->close();
  }
  {
    auto t = Table::open(b.Ziel() + "/WAERMEDB");
    t->go(2);
    t->fieldOrThrow("KENNZEICH").setText("Z-12");
    t->fieldOrThrow("ERFASSDAT").setText("01.02.2026");
    t->fieldOrThrow("DHA").setNumber(0.13);
    t->close();
  }
  Meldungen meldungen;
  Mitschrift m;
  ASSERT_EQ(CWaermeDBEinspielung(LeseBefehlszeile(b.Befehl()), m).Durchfuehren(),
            CWaermeDBEinspielung::Ausgang::Erfolg);
  const auto wdb = Saetze(b.Ziel() + "/WAERMEDB");
  ASSERT_EQ(wdb.size(), 3u);
  EXPECT_EQ(wdb[1].at("TYP"), "EB 1");
  EXPECT_EQ(wdb[1].at("KENNZEICH"), "Z-12");
  EXPECT_EQ(wdb[1].at("ERFASSDAT"), "01.02.2026");
  EXPECT_EQ(wdb[1].at("HAND"), "T");
  EXPECT_EQ(wdb[1].at("WRZNR"), "4711");
  EXPECT_EQ(wdb[1].count("DHA"), 0u);  // the delivery's layout has none
}

TEST(Einspielung, OhneSicherungOderBeiBenutzterTabelleBleibtAllesStehen) {
  struct Fall {
    const char* name;
    std::function<void(Bestand&)> vorbereiten;
    const char* logzeile;  // the reason in the log; empty: an engine error box
  };
  std::unique_ptr<Table> offen;
  const Fall faelle[] = {
      {"the backup cannot be written",
       [](Bestand& b) {
         fs::create_directories(b.Ziel() + "/WAERMEDB.DBF.OLD/belegt");
       },
       "kann nicht nach"},
      {"another program has the installed table open",
       [&offen](Bestand& b) { offen = Table::open(b.Ziel() + "/WAERMEDB"); },
       "wird von einem anderen Programm benutzt."},
      // The backup of the last run stays: it holds the last good state.
      {"installed table damaged",
       [](Bestand& b) {
         fnvtest::Schreib(b.Ziel() + "/WAERMEDB.DBF", "beschaedigt");
         fnvtest::Schreib(b.Ziel() + "/WAERMEDB.DBF.OLD", "Sicherung des letzten Laufs");
       },
       ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Bestand b;
    b.Alles();
    f.vorbereiten(b);
    const std::string wdbVorher = Lies(b.Ziel() + "/WAERMEDB.DBF");
    Meldungen meldungen;
    Mitschrift m;
    EXPECT_EQ(CWaermeDBEinspielung(LeseBefehlszeile(b.Befehl()), m).Durchfuehren(),
              CWaermeDBEinspielung::Ausgang::Fehlschlag);
    offen.reset();
    EXPECT_EQ(m.zeilen.back(), "Datenübernahme abgebrochen");
    if (*f.logzeile) {
      EXPECT_NE(m.zeilen.at(m.zeilen.size() - 2).find(f.logzeile), std::string::npos) << m.zeilen.at(m.zeilen.size() - 2);
    } else {
      ASSERT_FALSE(meldungen.m.requests().empty());
      EXPECT_EQ(meldungen.m.requests().back().caption, "CODEBASE FEHLER");
    }
    EXPECT_EQ(Lies(b.Ziel() + "/WAERMEDB.DBF"), wdbVorher);
    if (std::string(f.name) == "installed table damaged") {
      EXPECT_EQ(Lies(b.Ziel() + "/WAERMEDB.DBF.OLD"), "Sicherung des letzten Laufs");
    }
    EXPECT_EQ(Saetze(b.Ziel() + "/herstell").size(), 3u);  // step 3 did not run
    for (const auto& name : Dateien(b.Ziel())) EXPECT_EQ(name.find(".fennivar"), std::string::npos) << name;
  }
}
