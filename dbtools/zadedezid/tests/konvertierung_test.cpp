// The conversion of the old address table: every field in its place, the
// contact persons in APADR, the tags, the backups, the structure check,
// and conversions that cannot or must not finish.
#include <sys/stat.h>

#include <thread>

#include "platform/system/process.h"
#include "platform/text/codepage.h"
#include "tools/absturz/absturz.h"
#include "umfeld.h"

using namespace zadedezid;
using zadtest::kAlt;
using zadtest::kNummer;
using zadtest::Lies;
using zv::xbase::Access;
using zv::xbase::SeekResult;
using zv::xbase::Table;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

bool PythonDbf() {
  struct stat st {};
  if (::stat(kPython, &st) != 0) return false;
  auto r = zv::sys::runProgram(kPython, {"-c", "import dbf"}, true);
  return r.started && r.exitCode == 0;
}

class Konvertierung : public zadtest::Umfeld {};

}  // namespace

TEST_F(Konvertierung, AlteTabelleWirdInDenNeuenAufbauUmgestellt) {
  LegeAlteTabelleAn();
  LegeApAdrAn();
  const std::string altDbf = Lies(R("ADRESSE.DBF"));
  const std::string altDbt = Lies(R("ADRESSE.DBT"));
  ASSERT_TRUE(CDBStrukt(Pfade()).KonvertierungNoetig());

  std::vector<int> einzel;
  std::vector<std::pair<long, long>> gesamt;
  Fortschritt f;
  f.Einzel = [&](int n) { einzel.push_back(n); };
  f.Gesamt = [&](long a, long b) { gesamt.emplace_back(a, b); };
  CRecSet rs(Pfade());
  ASSERT_EQ(rs.Konvertiere(f), Ergebnis::Konvertiert) << rs.FehlerText();
  EXPECT_TRUE(meldungen.requests().empty());

  // Progress: (0, N) first, then each record; the record bar 0 … 14, 30.
  ASSERT_EQ(gesamt.size(), 7u);
  EXPECT_EQ(gesamt.front(), std::make_pair(0L, 6L));
  EXPECT_EQ(gesamt.back(), std::make_pair(6L, 6L));
  const std::vector<int> proSatz = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 30};
  ASSERT_EQ(einzel.size(), 6 * proSatz.size());
  EXPECT_TRUE(std::equal(proSatz.begin(), proSatz.end(), einzel.begin()));

  // The new table: the customer tool's 24 fields in its order, 11 tags.
  auto t = Table::open(R("ADRESSE"), Access::ReadOnly);
  const auto& layout = kunde::AdresseLayout();
  ASSERT_EQ(t->fields().size(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(t->fields()[i].name, layout.felder[i].name);
    EXPECT_EQ(t->fields()[i].length, layout.felder[i].length);
  }
  ASSERT_EQ(t->recordCount(), 6);
  for (long i = 0; i < 6; ++i) {
    SCOPED_TRACE(kAlt[i].match);
    ASSERT_TRUE(t->go(i + 1));
    auto F = [&](const char* n) { return t->fieldOrThrow(n).text(); };
    EXPECT_EQ(t->fieldOrThrow("KUNDENNR").raw(), kNummer[i]);
    EXPECT_EQ(F("MATCH"), zv::text::toUpper(kAlt[i].match));
    EXPECT_EQ(F("NAME1"), kAlt[i].name1);
    EXPECT_EQ(F("NAME2"), "Öfen & Kamine");
    EXPECT_EQ(F("STRASSE"), "Hauptstraße 5");
    EXPECT_EQ(F("PLZ"), "79098");
    EXPECT_EQ(F("ORT"), "Freiburg im Breisgau");
    EXPECT_EQ(F("TELEFON"), zv::text::leftChars(kAlt[i].telefon, 20));  // C 50 to C 20
    EXPECT_EQ(F("TELEFAX"), "0761 99");
    EXPECT_EQ(F("EMAIL"), "info@beispiel.invalid");
    EXPECT_EQ(F("URL"), "www.beispiel.invalid");
    EXPECT_EQ(F("NAME1_SOUN"), "M460");
    EXPECT_EQ(F("LAND"), "D");
    EXPECT_EQ(F("HANDY"), "0171 2345678");
    EXPECT_EQ(t->fieldOrThrow("BEMERKUNG").memo(), kAlt[i].bemerkung);
    // The salutation goes with the contact person, or stays with the
    // address when there is none.
    EXPECT_EQ(F("ANREDE"), *kAlt[i].ansprech ? "" : kAlt[i].anrede);
    for (const char* leer : {"PLZPF", "POSTFACH", "ANLEGDAT", "AENDERDAT", "FREEKEY", "KUNDENKEY", "POOL"})
      EXPECT_EQ(F(leer), "") << leer;
    EXPECT_EQ(t->fieldOrThrow("DUMMY").memo(), "");
    EXPECT_EQ(t->deleted(), kAlt[i].geloescht);
  }
  EXPECT_EQ(Lies(R("ADRESSE.DBF")).substr(0, 1), std::string(1, '\x83'));  // dBASE III with memo
  t->openIndex(layout.tags);
  EXPECT_EQ(t->tagCount(), 11);
  t->selectTag("PRIMARY");
  EXPECT_EQ(t->seek("MÜLLER"), SeekResult::Found);
  EXPECT_EQ(t->fieldOrThrow("KUNDENNR").raw(), "      4711");
  t->selectTag("KUNDENNR");
  EXPECT_EQ(t->seek("         3", true), SeekResult::Found);
  EXPECT_EQ(t->fieldOrThrow("NAME1").text(), "Langnummer Zwei");

  // APADR: the row that was there, then one row per live address with a
  // contact person, the whole text as the name.
  auto ap = Table::open(R("APADR"), Access::ReadOnly);
  ASSERT_EQ(ap->recordCount(), 3);
  struct Zeile {
    const char *kdnr, *name, *anrede;
  };
  const Zeile erwartet[] = {{"       500", "Vorher Dagewesen", ""},
                            {"      4711", "Herr Jürgen Weiß, Einkauf", "Herr"},
                            {"         2", "Frau Groß", "Frau"}};
  for (long i = 0; i < 3; ++i) {
    ASSERT_TRUE(ap->go(i + 1));
    EXPECT_EQ(ap->fieldOrThrow("KUNDENNR").raw(), erwartet[i].kdnr);
    EXPECT_EQ(ap->fieldOrThrow("NAME").text(), erwartet[i].name);
    EXPECT_EQ(ap->fieldOrThrow("ANREDE").text(), erwartet[i].anrede);
    EXPECT_EQ(ap->fieldOrThrow("ID").text(), "1");
    EXPECT_EQ(ap->fieldOrThrow("AKTIV").integer(), 1);
    for (const char* leer : {"TEL", "FAX", "HANDY", "MAIL"}) EXPECT_EQ(ap->fieldOrThrow(leer).text(), "");
  }
  ap->openIndex(kunde::ApAdrLayout().tags);
  ap->selectTag("KDNR_ID");
  EXPECT_EQ(ap->seek("         21"), SeekResult::Found);

  // The backups hold the old table byte for byte; the work files are gone.
  EXPECT_EQ(Lies(R("ADRESSE.DBF.OLD")), altDbf);
  EXPECT_EQ(Lies(R("ADRESSE.DBT.OLD")), altDbt);
  for (const auto& e : std::filesystem::directory_iterator(root)) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n.find(".neu") == std::string::npos && n.find(".wechsel") == std::string::npos) << n;
  }

  // Converted once: the check finds the new layout and nothing happens.
  t.reset();
  EXPECT_FALSE(CDBStrukt(Pfade()).KonvertierungNoetig());
}

TEST_F(Konvertierung, AndererDbaseLeserLiestDasErgebnis) {
  if (!PythonDbf()) GTEST_SKIP() << "python3-dbf fehlt";
  LegeAlteTabelleAn();
  CRecSet rs(Pfade());
  ASSERT_EQ(rs.Konvertiere(), Ergebnis::Konvertiert);
  const std::string script =
      "import dbf\n"
      "t = dbf.Table('" + R("ADRESSE.DBF") + "', codepage='cp1252'); t.open()\n"
      "assert len(t) == 6 and len(t.field_names) == 24, (len(t), t.field_names)\n"
      "r = t[0]\n"
      "assert r.kundennr == '      4711', repr(r.kundennr)\n"
      "assert r.match.rstrip() == 'M\\xdcLLER', repr(r.match)\n"
      "assert r.strasse.rstrip() == 'Hauptstra\\xdfe 5', repr(r.strasse)\n"
      "assert r.bemerkung.rstrip() == 'Zahlt p\\xfcnktlich', repr(r.bemerkung)\n"
      "assert dbf.is_deleted(t[5]) and not dbf.is_deleted(t[4])\n"
      "t.close()\n"
      "a = dbf.Table('" + R("APADR.DBF") + "', codepage='cp1252'); a.open()\n"
      "assert len(a) == 2, len(a)\n"
      "assert a[0].name.rstrip() == 'Herr J\\xfcrgen Wei\\xdf, Einkauf', repr(a[0].name)\n"
      "a.close()\n";
  auto r = zv::sys::runProgram(kPython, {"-c", script}, true);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(Konvertierung, StrukturPruefung) {
  // Missing table: nothing to do.
  EXPECT_FALSE(CDBStrukt(Pfade()).KonvertierungNoetig());
  // The new names with other lengths: nothing to do.
  {
    auto felder = kunde::AdresseLayout().felder;
    for (auto& f : felder)
      if (f.type == 'C') f.length = 30;
    Table::create(R("ADRESSE"), felder)->close();
    EXPECT_FALSE(CDBStrukt(Pfade()).KonvertierungNoetig());
  }
  // One name the new list lacks: old.
  std::filesystem::remove(R("ADRESSE.DBF"));
  std::filesystem::remove(R("ADRESSE.DBT"));
  Table::create(R("ADRESSE"), {{"KUNDENNR", 'C', 10}, {"ANSPRECH", 'C', 50}})->close();
  EXPECT_TRUE(CDBStrukt(Pfade()).KonvertierungNoetig());
}

TEST_F(Konvertierung, TabelleDesAngebotsprogrammsBleibtUnberuehrt) {
  // The quotation program creates ADRESSE with every field of the current
  // list and a column ANSPRECH of its own; its customer numbers are in
  // KUNDENNR.
  auto felder = kunde::AdresseLayout().felder;
  felder.insert(felder.begin() + 13, zv::xbase::FieldDef("ANSPRECH", 'M', 10));
  {
    auto t = Table::create(R("ADRESSE"), felder);
    t->appendBlank();
    t->fieldOrThrow("KUNDENNR").setText("       777");
    t->fieldOrThrow("ANSPRECH").setMemo("Frau Kühn");
  }
  const std::string vorher = Lies(R("ADRESSE.DBF"));
  EXPECT_FALSE(CDBStrukt(Pfade()).KonvertierungNoetig());
  EXPECT_EQ(Lies(R("ADRESSE.DBF")), vorher);
}

TEST_F(Konvertierung, LeereAlteTabelleHinterlaesstLeereNeue) {
  LegeAlteTabelleAn(false);
  CRecSet rs(Pfade());
  ASSERT_EQ(rs.Konvertiere(), Ergebnis::Konvertiert);
  auto t = Table::open(R("ADRESSE"), Access::ReadOnly);
  EXPECT_EQ(t->recordCount(), 0);
  EXPECT_EQ(t->fieldCount(), 24);
  EXPECT_TRUE(std::filesystem::exists(R("ADRESSE.DBF.OLD")));
  EXPECT_TRUE(std::filesystem::exists(R("ADRESSE.DBT.OLD")));
  EXPECT_TRUE(Table::exists(R("APADR")));  // created with its lists
}

TEST_F(Konvertierung, VorhandeneSicherungBleibt) {
  LegeAlteTabelleAn();
  {
    std::ofstream(R("ADRESSE.DBF.OLD")) << "erste Sicherung";
  }
  CRecSet rs(Pfade());
  ASSERT_EQ(rs.Konvertiere(), Ergebnis::Konvertiert);
  EXPECT_EQ(Lies(R("ADRESSE.DBF.OLD")), "erste Sicherung");
}

// A conversion that fails on the way leaves the user's tables as they were.
TEST_F(Konvertierung, BeschaedigtesMemoMittendrin) {
  LegeAlteTabelleAn();
  LegeApAdrAn();
  // The memo file ends after the first record's memos: the second-to-last
  // record's memo pointer leads past its end.
  {
    auto t = Table::open(R("ADRESSE"));
    t->go(4);
    t->fieldOrThrow("BEMERKUNG").setMemo("ein Memo hinter dem Ende");
  }
  const std::string dbt = Lies(R("ADRESSE.DBT"));
  std::filesystem::resize_file(R("ADRESSE.DBT"), dbt.size() - 512);
  const std::string altDbf = Lies(R("ADRESSE.DBF"));
  const std::string altDbt = Lies(R("ADRESSE.DBT"));
  const std::string apDbf = Lies(R("APADR.DBF"));

  CRecSet rs(Pfade());
  EXPECT_EQ(rs.Konvertiere(), Ergebnis::Fehler);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].caption, "CODEBASE FEHLER");
  EXPECT_EQ(Lies(R("ADRESSE.DBF")), altDbf);
  EXPECT_EQ(Lies(R("ADRESSE.DBT")), altDbt);
  EXPECT_EQ(Lies(R("APADR.DBF")), apDbf);
  EXPECT_TRUE(CDBStrukt(Pfade()).KonvertierungNoetig());  // the next start tries again
  auto t = Table::open(R("ADRESSE"), Access::ReadOnly);
  EXPECT_EQ(t->recordCount(), 6);
  ASSERT_TRUE(t->go(1));
  EXPECT_EQ(t->fieldOrThrow("ANSPRECH").text(), "Herr Jürgen Weiß, Einkauf");
}

// The new tables cannot be put in place (a folder where the staged copy of
// the address table should go stands in the way): nothing is replaced,
// Zadedezid says so, and the next start converts again.
TEST_F(Konvertierung, ErsetzenScheitertUndLaesstBeideTabellen) {
  LegeAlteTabelleAn();
  LegeApAdrAn();
  const std::string altDbf = Lies(R("ADRESSE.DBF"));
  const std::string altDbt = Lies(R("ADRESSE.DBT"));
  const std::string apDbf = Lies(R("APADR.DBF"));
  std::filesystem::create_directory(R(".ADRESSE.DBF.wechsel"));
  CRecSet rs(Pfade());
  EXPECT_EQ(rs.Konvertiere(), Ergebnis::Fehler);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_NE(meldungen.requests()[0].text.find("sie ist unverändert"), std::string::npos);
  EXPECT_EQ(Lies(R("ADRESSE.DBF")), altDbf);
  EXPECT_EQ(Lies(R("ADRESSE.DBT")), altDbt);
  EXPECT_EQ(Lies(R("APADR.DBF")), apDbf);
  std::filesystem::remove(R(".ADRESSE.DBF.wechsel"));
  for (const auto& e : std::filesystem::directory_iterator(root)) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n.find(".neu") == std::string::npos && n.find(".wechsel") == std::string::npos) << n;
  }
  auto t = Table::open(R("ADRESSE"), Access::ReadOnly);
  EXPECT_EQ(t->fieldCount(), 18);
  EXPECT_EQ(t->recordCount(), 6);
  EXPECT_TRUE(CDBStrukt(Pfade()).KonvertierungNoetig());
}

TEST_F(Konvertierung, AnderesProgrammHaeltDieTabelle) {
  LegeAlteTabelleAn();
  const std::string altDbf = Lies(R("ADRESSE.DBF"));
  {
    auto anderes = Table::open(R("ADRESSE"), Access::Shared);
    CRecSet rs(Pfade());
    EXPECT_EQ(rs.Konvertiere(), Ergebnis::Gesperrt);
    ASSERT_EQ(meldungen.requests().size(), 1u);
    EXPECT_EQ(meldungen.requests()[0].text,
              "Die Datenbank " + R("ADRESSE") + " muss konvertiert werden.\nDazu müssen alle Programme, die auf " +
                  R("ADRESSE") + " zugreifen beendet werden.\nStarten Sie danach die Software nochmals.");
  }
  meldungen.clear();
  {
    LegeApAdrAn();
    auto anderes = Table::open(R("APADR"), Access::Shared);
    CRecSet rs(Pfade());
    EXPECT_EQ(rs.Konvertiere(), Ergebnis::Gesperrt);
    ASSERT_EQ(meldungen.requests().size(), 1u);
    EXPECT_NE(meldungen.requests()[0].text.find(R("APADR")), std::string::npos);
  }
  EXPECT_EQ(Lies(R("ADRESSE.DBF")), altDbf);
  EXPECT_FALSE(std::filesystem::exists(R("ADRESSE.DBF.OLD")));
}

namespace {

// What the next open of ADRESSE and APADR finds, as a program of the suite
// opens them: "alt" (18 fields, the old records, APADR as it was), "neu"
// (24 fields, the same addresses, APADR with the contact persons, the old
// table backed up beside it), else what is wrong.
std::string Befund(const std::string& root, const std::string& altDbf, long adressen, long kontakteVorher,
                   long kontakteNeu) {
  const std::string r = root + "/";
  std::string was;
  try {
    auto a = Table::open(r + "ADRESSE");
    auto p = Table::open(r + "APADR");
    const long n = a->recordCount(), k = p->recordCount();
    if (a->fieldCount() == 18 && n == adressen && k == kontakteVorher && Lies(r + "ADRESSE.DBF") == altDbf)
      was = "alt";
    else if (a->fieldCount() == 24 && n == adressen && k == kontakteNeu && Lies(r + "ADRESSE.DBF.OLD") == altDbf)
      was = "neu";
    else
      was = "ADRESSE mit " + std::to_string(a->fieldCount()) + " Feldern und " + std::to_string(n) +
            " Sätzen, APADR mit " + std::to_string(k) + " Sätzen, Sicherung " +
            (std::filesystem::exists(r + "ADRESSE.DBF.OLD") ? "da" : "fehlt");
  } catch (const zv::xbase::Error& e) {
    return e.message();
  }
  for (const auto& e : std::filesystem::directory_iterator(root)) {
    const std::string n = e.path().filename().string();
    if (n.find(".wechsel") != std::string::npos || (n.find(".neu") != std::string::npos && n[0] != '.'))
      return was + ", übrig: " + n;
  }
  return was;
}

}  // namespace

// Zadedezid cut off before every one of its file changes in the database
// folder: the next program to open ADRESSE and APADR finds both as they
// were or both converted, never an empty table or an address table without
// its contact persons, and a converted table always has its backup.
TEST_F(Konvertierung, AbgebrochenLaesstBeideTabellenAltOderUmgestellt) {
  LegeAlteTabelleAn();
  LegeApAdrAn();
  const std::string altDbf = Lies(R("ADRESSE.DBF"));
  const std::string vorlage = root + ".vorlage";
  std::filesystem::copy(root, vorlage, std::filesystem::copy_options::recursive);
  const auto e = absturz::JederPunkt(absturz::Lauf{
      .ordner = root,
      .vorbereiten =
          [&] {
            std::filesystem::remove_all(root);
            std::filesystem::copy(vorlage, root, std::filesystem::copy_options::recursive);
          },
      .kindStart = {},
      .speichern = [&] { CRecSet(Pfade()).Konvertiere(); },
      .pruefen =
          [&] {
            const std::string b = Befund(root, altDbf, 6, 1, 3);
            if (b == "alt") return absturz::Befund{absturz::Stand::Alt, {}};
            if (b == "neu") return absturz::Befund{absturz::Stand::Neu, {}};
            return absturz::Befund{absturz::Stand::Kaputt, b};
          },
      .hoechstens = 500,
      .kindSekunden = 30});
  std::filesystem::remove_all(vorlage);
  std::cout << "[          ] " << e.Zusammenfassung() << "\n";
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  EXPECT_TRUE(e.vollendet);
  EXPECT_GT(e.alt, 0);
  EXPECT_GT(e.neu, 0);
}

// Another program opens ADRESSE and APADR over and over while Zadedezid
// converts a table of some thousand addresses: it finds them held or as
// they were, never half replaced, and takes nothing from the conversion,
// which ends with both tables converted.
TEST_F(Konvertierung, AnderesProgrammOeffnetWaehrendDerUmstellung) {
  LegeAlteTabelleAn();
  LegeApAdrAn();
  constexpr long kMehr = 3000;
  {
    auto t = Table::open(R("ADRESSE"));
    for (long i = 0; i < kMehr; ++i) {
      t->appendBlank();
      t->fieldOrThrow("MATCH").setText("m" + std::to_string(i));
      t->fieldOrThrow("NAME1").setText("Kunde " + std::to_string(i));
      t->fieldOrThrow("ANSPRECH").setText("Ansprechpartner " + std::to_string(i));
      t->fieldOrThrow("DUMMY").setMemo(std::to_string(20000 + i));
    }
  }
  const std::string altDbf = Lies(R("ADRESSE.DBF"));
  const long adressen = 6 + kMehr, kontakte = 3 + kMehr;
  const std::string halt = root + ".halt";
  absturz::Zweiter anderes({}, [&](const std::string&) {
    // Opens until told to stop; each open finds the tables held, old or
    // converted.
    long offen = 0, gehalten = 0;
    std::string falsch;
    while (!std::filesystem::exists(halt)) {
      try {
        auto a = Table::open(R("ADRESSE"));
        auto p = Table::open(R("APADR"));
        const bool alt = a->fieldCount() == 18 && a->recordCount() == adressen && p->recordCount() == 1;
        const bool neu = a->fieldCount() == 24 && a->recordCount() == adressen && p->recordCount() == kontakte;
        if (!alt && !neu && falsch.empty())
          falsch = "ADRESSE mit " + std::to_string(a->fieldCount()) + " Feldern, " + std::to_string(a->recordCount()) +
                   " Sätzen, APADR mit " + std::to_string(p->recordCount());
        ++offen;
      } catch (const zv::xbase::Error& e) {
        if (e.code() != zv::xbase::ErrorCode::Exclusive && falsch.empty()) falsch = e.message();
        ++gehalten;
      }
    }
    return falsch.empty() ? "gut " + std::to_string(offen) + "/" + std::to_string(gehalten) : falsch;
  });
  std::thread beobachter;
  std::string gesehen;
  beobachter = std::thread([&] { gesehen = anderes.Sende("los"); });
  // When the other program happens to hold a table at the moment the
  // conversion starts, the conversion refuses and changes nothing, as it
  // must; the user starts it again.
  Ergebnis ergebnis = Ergebnis::Gesperrt;
  std::string fehler;
  for (int versuch = 0; ergebnis == Ergebnis::Gesperrt && versuch < 50; ++versuch) {
    if (versuch > 0) {
      EXPECT_EQ(Befund(root, altDbf, adressen, 1, kontakte), "alt");
    }
    CRecSet rs(Pfade());
    ergebnis = rs.Konvertiere();
    fehler = rs.FehlerText();
  }
  std::ofstream(halt) << "1";
  beobachter.join();
  std::filesystem::remove(halt);
  EXPECT_EQ(ergebnis, Ergebnis::Konvertiert) << fehler;
  EXPECT_EQ(gesehen.rfind("gut ", 0), 0u) << gesehen;
  std::cout << "[          ] geöffnet/gehalten: " << gesehen << "\n";
  EXPECT_EQ(Befund(root, altDbf, adressen, 1, kontakte), "neu");
}
