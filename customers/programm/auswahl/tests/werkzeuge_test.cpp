// The pool list, the customer overview, the import of the outside customer
// file, the mail to the pool, the serial-letter data and the small settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "customers/programm/auswahl/einstellungen.h"
#include "customers/programm/auswahl/kunden_druck.h"
#include "customers/programm/auswahl/mail_serie.h"
#include "customers/programm/auswahl/pendraxo_import.h"
#include "customers/programm/auswahl/pool.h"
#include "customers/programm/auswahl/tests/umgebung.h"
#include "customers/programm/auswahl/uebersicht.h"
#include "platform/text/codepage.h"
#include "platform/report/form.h"

using namespace kunde::auswahl;
using kunde::test::Umgebung;
using V = std::vector<std::string>;

namespace {
void AllesInDenPool(Umgebung& u, Dialog d = Dialog::Druck, int zeichensatz = 1) {
  AuswahlWerte w;
  w.kriterium = Kriterium::KundenKey;
  w.schluessel = "alle";
  w.zeichensatz = zeichensatz;
  ASSERT_EQ(AuswahlErstellen(u.Db(), d, w, {}), Ergebnis::Ok);
}
std::string Lies(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// The customer numbers of the overview's rows, trimmed.
V Nummern(const UebersichtListe& l) {
  V nr;
  for (size_t i = 0; i < l.size(); ++i) nr.push_back(Trim(l.Text(i, 0)));
  return nr;
}
}  // namespace

TEST(PoolListe, ShowsRemovesAndEmpties) {
  // Alone, and while another VarnKunde has the shared pool open (it can
  // then be neither packed nor zapped).
  for (const bool anderer : {false, true}) {
    SCOPED_TRACE(anderer ? "another program holds the pool" : "alone");
    Umgebung u;
    u.Standard();
    std::unique_ptr<zv::xbase::Table> zweiter;
    if (anderer) zweiter = zv::xbase::Table::open(u.root + "/ADRPOOL.DBF");
    EXPECT_TRUE(PoolListe(u.Db(), 0).empty());
    EXPECT_TRUE(PoolLeeren(u.Db()));  // an empty pool: nothing to say
    AllesInDenPool(u, Dialog::Druck, 0);
    auto z = PoolListe(u.Db(), 0);
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[0].kundenNr, "1");
    EXPECT_EQ(z[0].name1, "Müller Bau");  // read back from the DOS code page
    EXPECT_EQ(z[4].kundenNr, "42");
    ASSERT_TRUE(PoolEntfernen(u.Db(), z[0].satz));
    z = PoolListe(u.Db(), 0);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].kundenNr, "5");
    EXPECT_TRUE(PoolLeeren(u.Db()));
    EXPECT_TRUE(PoolListe(u.Db(), 0).empty());
    EXPECT_TRUE(u.Meldungen().empty()) << u.Meldungen().front();
  }
}

TEST(Uebersicht, SixOrdersSearchAndDelete) {
  Umgebung u;
  u.Standard();
  struct Fall {
    int ordnung;
    V erste;  // the first column of every row
  };
  for (const Fall& f : {Fall{0, V{"1", "5", "17", "23", "42"}}, Fall{1, V{"23", "17", "42", "1", "5"}},
                        Fall{2, V{"17", "42", "1", "23", "5"}}, Fall{3, V{"17", "23", "42", "5", "1"}},
                        Fall{4, V{"23", "42", "17", "5", "1"}}, Fall{5, V{"23", "42", "17", "1", "5"}}}) {
    SCOPED_TRACE(f.ordnung);
    EXPECT_EQ(Nummern(UebersichtListe(u.Db(), f.ordnung)), f.erste);
  }
  const UebersichtListe z(u.Db(), 0);
  // Customer numbers: leading blanks trimmed, no case change.
  EXPECT_EQ(z.Suchen("17"), 2);
  EXPECT_EQ(z.Suchen(" 4"), 4);
  EXPECT_EQ(z.Suchen("99"), 0);  // no match: the first row
  EXPECT_EQ(UebersichtListe(u.Db(), 2).Suchen("zü"), 4);  // upper case on both sides
  EXPECT_EQ(UebersichtListe(u.Db(), 5).Suchen("inn"), 2);
  EXPECT_EQ(UebersichtListe().Suchen("x"), 0);

  SchreibeSortierung(4);
  EXPECT_EQ(LeseSortierung(), 4);

  // Deleting takes the contact persons, the log and the discounts along.
  u.NeuerAnsprech("5", "1", "Herr Fünf", 1);
  u.NeueInfo("5", 1, "2026-01-01", "Besuch");
  u.NeuerRabatt("5", "A01", 10);
  u.NeuerAnsprech("42", "1", "Frau Zweiundvierzig", 1);
  EXPECT_EQ(UebersichtLoeschen(u.Db(), {"5", "17", "999"}), 2);
  EXPECT_EQ(Nummern(UebersichtListe(u.Db(), 0)), (V{"1", "23", "42"}));
  EXPECT_EQ(u.Db().Ansprechpartner()->Tabelle().recordCount(), 1);
  EXPECT_EQ(u.Db().Infos()->Tabelle().recordCount(), 0);
  EXPECT_EQ(u.Db().Rabatte()->Tabelle().recordCount(), 0);

  // While another program has the customer table open, the customer is
  // marked deleted and leaves the list; the pack waits.
  auto fremd = zv::xbase::Table::open(u.Db().Adressen()->Pfad());
  EXPECT_EQ(UebersichtLoeschen(u.Db(), {"42"}), 1);
  EXPECT_EQ(UebersichtListe(u.Db(), 0).size(), 2u);
  fremd->go(3);
  EXPECT_TRUE(fremd->deleted());
  EXPECT_TRUE(u.Meldungen().empty());
}

// The search finds the first row of the list whose name begins with the
// text, whether the names ascend in list order (the search seeks) or not
// (a name in lower case after the capitals, as the name tag sorts bytes:
// the search walks).
TEST(Uebersicht, SearchFindsTheFirstRowInEitherListOrder) {
  // The names as the table stores them: Windows-1252, padded with blanks
  // (or NULs, as some programs pad) to the field's width. A text with a
  // character the table cannot hold ("Ω") begins no name.
  const auto gespeichert = [](const V& namen) {
    V z;
    for (const auto& n : namen) z.push_back(zv::text::utf8ToCp1252(n) + std::string(50 - n.size() % 50, n == "Zander" ? '\0' : ' '));
    return z;
  };
  const V geordnet = gespeichert({" Abel", "Meier", "Meier 1", "Meier 10", "Meier 2", "Zander  "});
  const V ungeordnet = gespeichert({"Abel", "Meier 2", "Zander", "de Vries", "meier 1", "müller", "Wer? GmbH"});
  const auto suche = [](const V& z) { return UebersichtSuche(std::vector<std::string_view>(z.begin(), z.end()), true); };
  struct Fall {
    const V* zeilen;
    const char* text;
    int zeile;
  };
  for (const Fall& f : {Fall{&geordnet, "meier 1", 2}, Fall{&geordnet, "MEIER", 1}, Fall{&geordnet, "Meier 2", 4},
                        Fall{&geordnet, "Meier 3", 0}, Fall{&geordnet, " zander ", 5}, Fall{&geordnet, "Zz", 0},
                        Fall{&geordnet, "abel", 0}, Fall{&geordnet, "", 0}, Fall{&ungeordnet, "meier", 1},
                        Fall{&ungeordnet, "meier 1", 4}, Fall{&ungeordnet, "DE", 3}, Fall{&ungeordnet, "MÜ", 5},
                        Fall{&ungeordnet, "zander", 2}, Fall{&ungeordnet, "x", 0}, Fall{&ungeordnet, "wer?", 6},
                        Fall{&ungeordnet, "werΩ", 0}}) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(suche(*f.zeilen).Suchen(f.text), f.zeile);
  }
  EXPECT_EQ(UebersichtSuche().Suchen("x"), 0);
}

TEST(Import, ReadsSplitsAndMergesTheOutsideFile) {
  // Splitting: adjacent semicolons give an empty field, a last ";" none;
  // fields beyond the eleventh are dropped; a line without ";" is skipped.
  EXPECT_EQ(ImportZeileLesen("4711;Beispiel GmbH;;Hauptstr. 1;12345;Musterstadt;Einkauf;0123;;;"),
            (ImportZeile{"4711", "Beispiel GmbH", "", "Hauptstr. 1", "12345", "Musterstadt", "Einkauf", "0123", "", ""}));
  EXPECT_EQ(ImportZeileLesen("a;b"), (ImportZeile{"a", "b"}));
  EXPECT_FALSE(ImportZeileLesen("4711").has_value());
  EXPECT_FALSE(ImportLesen("/nicht/da.csv").has_value());

  auto zeilen = ImportLesen(std::string(ZV_FIXTURES) + "/pendraxo.csv");
  ASSERT_TRUE(zeilen.has_value());
  ASSERT_EQ(zeilen->size(), 4u);
  EXPECT_EQ((*zeilen)[2].size(), 11u);
  EXPECT_EQ((*zeilen)[3][1], "Umlaut Ärger");  // a Windows code-page file

  Umgebung u;
  u.Standard();
  u.NeuerAnsprech("17", "1", "Herr Alt", 1);
  auto e = Einmischen(u.Db(), *zeilen);
  EXPECT_EQ(e.neu, 3);
  EXPECT_EQ(e.geaendert, 1);
  EXPECT_EQ(e.ansprechpartner, 2);
  auto& a = u.Db().Adressen()->Tabelle();
  a.selectTag("KUNDENNR");
  ASSERT_EQ(a.seek("      4711", true), zv::xbase::SeekResult::Found);
  EXPECT_EQ(a.fieldOrThrow("NAME1").text(), "Beispiel GmbH");
  EXPECT_EQ(a.fieldOrThrow("NAME2").text(), "");
  EXPECT_EQ(a.fieldOrThrow("TELEFON").text(), "0123");
  ASSERT_EQ(a.seek(std::string(10, ' '), true), zv::xbase::SeekResult::Found);  // an empty number: ten blanks
  EXPECT_EQ(a.fieldOrThrow("NAME1").text(), "Ohne Nummer");
  // The existing customer 17 is updated in the file's fields and keeps the rest.
  ASSERT_EQ(a.seek("        17", true), zv::xbase::SeekResult::Found);
  EXPECT_EQ(a.fieldOrThrow("NAME1").text(), "Alpenkamin neu");
  EXPECT_EQ(a.fieldOrThrow("HANDY").text(), "0664");
  EXPECT_EQ(a.fieldOrThrow("EMAIL").text(), "neu@alpen.example");
  EXPECT_EQ(a.fieldOrThrow("MATCH").text(), "ALPEN");
  EXPECT_EQ(a.fieldOrThrow("KUNDENKEY").text(), "HA");
  // Found by sound as every saved customer is: BEISPIEL GMBH is B, S 7,
  // P 1, L 4 (the vowels add nothing); ALPENKAMIN NEU is A, L 4, P 1, N 5.
  a.selectTag("SOUND");
  ASSERT_EQ(a.seek("B714", true), zv::xbase::SeekResult::Found);
  EXPECT_EQ(a.fieldOrThrow("KUNDENNR").text(), "      4711");
  ASSERT_EQ(a.seek("A415", true), zv::xbase::SeekResult::Found);
  EXPECT_EQ(a.fieldOrThrow("KUNDENNR").text(), "        17");
  auto& ap = u.Db().Ansprechpartner()->Tabelle();
  ap.selectTag("KUNDENNR");
  ASSERT_EQ(ap.seek("      4711", true), zv::xbase::SeekResult::Found);
  EXPECT_EQ(ap.fieldOrThrow("NAME").text(), "Einkauf");
  EXPECT_EQ(ap.fieldOrThrow("ID").text(), "1");
  EXPECT_EQ(ap.fieldOrThrow("AKTIV").integer(), 1);
  ASSERT_EQ(ap.seek("    M\xc3\xbcller", true), zv::xbase::SeekResult::Found);
  EXPECT_EQ(ap.fieldOrThrow("NAME").text(), "Frau Böhm");
  // The same file again adds no second person.
  e = Einmischen(u.Db(), *zeilen);
  EXPECT_EQ(e.neu, 0);
  EXPECT_EQ(e.ansprechpartner, 0);
  EXPECT_EQ(ap.recordCount(), 3);
}

TEST(Mail, PoolGoesToTheMailProgramAsBlindCopies) {
  Umgebung u;
  u.Standard();
  AuswahlWerte w;
  w.kriterium = Kriterium::KundenNr;
  w.knrVon = "1";
  w.knrBis = "42";
  ASSERT_EQ(AuswahlErstellen(u.Db(), Dialog::Mail, w, {}), Ergebnis::Ok);
  // Customer 5 has no address and adds no recipient.
  auto m = PoolNachricht(u.Db());
  ASSERT_EQ(m.recipients.size(), 4u);
  V adr;
  for (auto& r : m.recipients) {
    adr.push_back(r.address);
    EXPECT_EQ(r.name, r.address);
    EXPECT_EQ(r.kind, zv::mail::Recipient::Kind::Bcc);
  }
  EXPECT_EQ(adr, (V{"info@mueller.example", "office@alpen.example", "pf@kunde.example", "o.kamin@berlin.example"}));
  // The mail layer's test transport: the message written as a draft file.
  zv::mail::SendOptions o;
  o.mailProgram = "";
  o.emlFolder = u.dir;
  auto r = MailSenden(u.Db(), o);
  ASSERT_EQ(r.kind, zv::mail::SendResult::Kind::WrittenAsEml);
  const std::string eml = Lies(r.emlPath);
  EXPECT_NE(eml.find("Bcc:"), std::string::npos);
  EXPECT_NE(eml.find("o.kamin@berlin.example"), std::string::npos);
  EXPECT_EQ(eml.find("\nTo:"), std::string::npos);
  ASSERT_EQ(u.Meldungen().size(), 1u);  // where the draft is
  EXPECT_NE(u.Meldungen()[0].find(r.emlPath), std::string::npos);
}

TEST(Serienbrief, PoolTableIsTheDataOfTheLetter) {
  Umgebung u;
  u.Standard();
  u.NeuerAnsprech("1", "1", "Frau Öztürk", 1, "089 3");
  AuswahlWerte w;
  w.kriterium = Kriterium::KundenKey;
  w.schluessel = "AB Architekten";
  w.zeichensatz = 1;
  ASSERT_EQ(AuswahlErstellen(u.Db(), Dialog::Serie, w, {}), Ergebnis::Ok);

  // No template: the user is told where the data are.
  std::string geoeffnet;
  auto oeffner = [&](const std::string& p) {
    geoeffnet = p;
    return true;
  };
  EXPECT_FALSE(SerienbriefOeffnen(oeffner));
  ASSERT_EQ(u.Meldungen().size(), 1u);
  EXPECT_NE(u.Meldungen()[0].find(u.root + "/"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(SerienDatenPfad())) << SerienDatenPfad();
  std::ofstream(u.root + "/arkum.dot") << "Vorlage";
  EXPECT_TRUE(SerienbriefOeffnen(oeffner));
  EXPECT_EQ(geoeffnet, u.root + "/arkum.dot");

  // Another dBASE reader reads the letter's data.
  if (!Umgebung::PythonDbf()) GTEST_SKIP() << "python3-dbf missing";
  u.db.reset();
  const std::string script = "import dbf\nt = dbf.Table('" + SerienDatenPfad() +
                             "')\nt.open()\nassert len(t) == 3, len(t)\n"
                             "r = t[0]\nassert r.kundennr.strip() == '1', r.kundennr\n"
                             "assert r.name1.rstrip() == 'Müller Bau', r.name1\n"
                             "assert r.ansprechp.rstrip() == 'Frau Öztürk', r.ansprechp\n"
                             "assert r.postfach.strip() == '', r.postfach\n"
                             "t.close()\n";
  auto r = zv::sys::runProgram("/usr/bin/python3", {"-c", script}, true);
  EXPECT_EQ(r.exitCode, 0);
}

TEST(Serienbrief, RootDefaultAndTrailingSeparator) {
  Umgebung u;
  zv::profile::IniSchreibeString("Datenbank", "Root", "C:\\daten\\", u.ini);
  EXPECT_EQ(SerienVorlagePfad(), "C:\\daten\\\\arkum.dot");
  std::filesystem::remove(u.ini);
  EXPECT_EQ(SerienRoot(), "C:\\arkplan");
  EXPECT_EQ(SerienDatenPfad(), "C:\\arkplan\\adrpool.dbf");
}

TEST(Einstellungen, CountryCode) {
  Umgebung u;
  EXPECT_EQ(LeseLand(), "D");
  std::string f;
  EXPECT_EQ(PruefeLand(" at ", f), "AT");
  for (const char* schlecht : {"D1", "A-B", "F'", "°C", "€", "a\\b"}) {
    f.clear();
    EXPECT_FALSE(PruefeLand(schlecht, f).has_value()) << schlecht;
    EXPECT_NE(f.find("unzulässige"), std::string::npos);
  }
  EXPECT_FALSE(PruefeLand("   ", f).has_value());
  EXPECT_EQ(f, "Bitte Geben Sie eine Standardländerkennung ein!");
  SchreibeLand("CH");
  EXPECT_EQ(LeseLand(), "CH");
}

TEST(Einstellungen, CharacterSetConvertsThePool) {
  Umgebung u;
  u.Standard();
  AllesInDenPool(u, Dialog::Druck, 1);
  EXPECT_EQ(u.PoolRoh("1", "NAME1").substr(0, 10), "M\xfcller Bau");
  ASSERT_TRUE(PoolUmwandeln(u.Db(), 0));
  EXPECT_EQ(u.PoolRoh("1", "NAME1").substr(0, 10), "M\x81ller Bau");
  ASSERT_TRUE(PoolUmwandeln(u.Db(), 1));
  EXPECT_EQ(u.PoolFeld("1", "NAME1"), "Müller Bau");
  SchreibeZeichensatz(1);
  EXPECT_EQ(LeseZeichensatz(), 1);
}

TEST(Einstellungen, MarginsGoIntoBothFormsWithBackups) {
  Umgebung u;
  const std::string f1 = u.dir + "/kunde.lst", f2 = u.dir + "/blatt.lst";
  std::filesystem::copy_file(std::string(ZV_FORMS) + "/kundenliste.LST", f1);
  std::filesystem::copy_file(std::string(ZV_FORMS) + "/kundenblatt.LST", f2);
  zv::profile::IniSchreibeString("LUL", "Formular1", f1, u.profil);
  // A second form that cannot be written: its message names it.
  zv::profile::IniSchreibeString("LUL", "Formular2", u.dir + "/fehlt/blatt.lst", u.profil);
  EXPECT_EQ(SchreibeRaender({1.5, 1.5}),
            "Fehler beim Schreiben der Seitenrandinformationen !\nFehler in Formular: " + u.dir + "/fehlt/blatt.lst\n");
  zv::profile::IniSchreibeString("LUL", "Formular2", f2, u.profil);
  EXPECT_EQ(SchreibeRaender({1.5, 0.5}), "");
  for (const auto& f : {f1, f2}) {
    auto form = zv::report::loadForm(f);
    ASSERT_TRUE(form.has_value());
    EXPECT_DOUBLE_EQ(form->offsetX, 5.0);   // mm
    EXPECT_DOUBLE_EQ(form->offsetY, 15.0);
  }
  EXPECT_TRUE(std::filesystem::exists(u.dir + "/kunde.ls"));  // the backup
  EXPECT_TRUE(std::filesystem::exists(u.dir + "/blatt.ls"));
  // The dialog starts from the first form, or from the profile's margins.
  EXPECT_DOUBLE_EQ(LeseRaender().oben, 1.5);
  EXPECT_DOUBLE_EQ(LeseRaender().links, 0.5);
  zv::profile::IniSchreibeString("LuL", "RandOben", "0,8", u.profil);
  EXPECT_DOUBLE_EQ(LeseRaender().oben, 0.8);
}

// Out of the box (no form in the profile) the margins are those of the
// forms the prints use: shipped read-only with the suite, they are changed
// in the user's own copies, which the prints then take.
TEST(Einstellungen, MarginsOfTheShippedForms) {
  Umgebung u;
  const char* alt = std::getenv("XDG_DATA_DIRS");
  const std::string altDirs = alt ? alt : "";
  ::setenv("XDG_DATA_DIRS", (u.dir + "/nirgends").c_str(), 1);
  const std::string geliefert = u.dir + "/data/zorvane";
  std::filesystem::create_directories(geliefert);
  for (const char* f : {"kundenliste.LST", "kundenblatt.LST"}) {
    std::filesystem::copy_file(std::string(ZV_FORMS) + "/" + f, geliefert + "/" + f);
    ::chmod((geliefert + "/" + f).c_str(), 0444);
  }
  const auto start = zv::report::loadForm(geliefert + "/kundenliste.LST");
  ASSERT_TRUE(start.has_value());
  EXPECT_DOUBLE_EQ(LeseRaender().oben, start->offsetY / 10.0);
  EXPECT_EQ(DruckFormular(1), geliefert + "/kundenliste.LST");

  EXPECT_EQ(SchreibeRaender({1.2, 0.7}), "");
  // (Also for root, who could write the shipped forms.)
  const std::string eigen = u.dir + "/config/VarnKunde";
  EXPECT_EQ(DruckFormular(1), eigen + "/kundenliste.LST");
  EXPECT_EQ(DruckFormular(2), eigen + "/kundenblatt.LST");
  for (int n : {1, 2}) {
    auto form = zv::report::loadForm(DruckFormular(n));
    ASSERT_TRUE(form.has_value()) << n;
    EXPECT_DOUBLE_EQ(form->offsetX, 7.0) << n;
    EXPECT_DOUBLE_EQ(form->offsetY, 12.0) << n;
  }
  EXPECT_TRUE(std::filesystem::exists(eigen + "/kundenliste.LS"));  // the backups beside them
  EXPECT_TRUE(std::filesystem::exists(eigen + "/kundenblatt.LS"));
  EXPECT_DOUBLE_EQ(LeseRaender().oben, 1.2);
  EXPECT_DOUBLE_EQ(LeseRaender().links, 0.7);
  EXPECT_DOUBLE_EQ(zv::report::loadForm(geliefert + "/kundenliste.LST")->offsetY, start->offsetY);
  alt ? (void)::setenv("XDG_DATA_DIRS", altDirs.c_str(), 1) : (void)::unsetenv("XDG_DATA_DIRS");
}
