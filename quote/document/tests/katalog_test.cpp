// The product catalogue: tables created with their layouts, lookups by key
// (partial keys), stores, dimensions, other costs, the section's article
// search and the plug-in's wrapper.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/profile/inifile.h"
#include "platform/system/process.h"
#include "platform/xbase/table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "umfeld.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

bool PythonDbf() {
  struct stat st {};
  if (::stat(kPython, &st) != 0) return false;
  auto r = zv::sys::runProgram(kPython, {"-c", "import dbf"}, true);
  return r.started && r.exitCode == 0;
}

class Katalogtest : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    kat = std::make_unique<qebtest::Katalog>();
    QebUmgebung().Katalog = &kat->db;
  }
  void TearDown() override {
    kat.reset();
    Umfeld::TearDown();
  }
  std::unique_ptr<qebtest::Katalog> kat;
};

}  // namespace

TEST_F(Katalogtest, FehlendeTabellenEntstehenMitIhremLayout) {
  for (const KatalogLayout* l : KatalogLayouts()) {
    SCOPED_TRACE(l->name);
    auto t = zv::xbase::Table::open(kat->ordner.datei(l->name));
    ASSERT_EQ(t->fields().size(), l->felder.size());
    for (std::size_t i = 0; i < l->felder.size(); ++i) {
      EXPECT_EQ(t->fields()[i].name, l->felder[i].name);
      EXPECT_EQ(t->fields()[i].type, l->felder[i].type);
      EXPECT_EQ(t->fields()[i].length, l->felder[i].length);
      EXPECT_EQ(t->fields()[i].decimals, l->felder[i].decimals);
    }
  }
  EXPECT_EQ(SystemsLayout().felder.size(), 12u);
  EXPECT_EQ(ArtikelLayout().felder.size(), 19u);
  EXPECT_EQ(SonderarLayout().felder.size(), 17u);
  // The catalogue folder comes from "qebD.ini" beside the program.
  qebtest::Ordner prog;
  zv::profile::IniFile ini;
  ini.setString("Datenbank", "Pfad", kat->ordner.pfad());
  ASSERT_TRUE(ini.save(prog.datei("qebD.ini")));
  EXPECT_EQ(LiesKatalogOrdner(prog.pfad()), kat->ordner.pfad());
}

TEST_F(Katalogtest, ArtikelSuchenSpeichernLoeschen) {
  kat->System(51722, "Edelstahl einwandig", "R01");
  kat->Artikel("12-345-080-0001", 51722, 80, "Rohr 500 mm", 1.15);
  kat->Artikel("XXX", 0, 0, "Stand 12/2026", 0);
  CVCArtikel a;
  // The 14-character lookup finds the 15-character number it begins with.
  ASSERT_TRUE(kat->db.LoadArtikel("12-345-080-000", a));
  EXPECT_EQ(a.ArtNr, "12-345-080-0001");
  EXPECT_EQ(a.EuroCent, 115);
  EXPECT_EQ(a.DemCent, 9999);
  EXPECT_EQ(kat->db.Artikel()->GetVersionText(), "Stand 12/2026");
  // A store seeks all 15: the shorter number is a new article.
  CVCArtikel neu;
  neu.ArtNr.assign("12-345-080-000");
  neu.Bezeich1.assign("Kurz");
  kat->db.SaveArtikel(neu, true);
  EXPECT_TRUE(meldungen.requests().empty());
  EXPECT_EQ(kat->db.Artikel()->Tabelle()->recordCount(), 3);
  // Storing an existing number asks; No leaves the row.
  meldungen.scriptAnswer(kwx::Answer::No);
  neu.Bezeich1.assign("Anders");
  kat->db.SaveArtikel(neu, true);
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0], "Artikelnummer existiert bereits!\nSoll der gespeicherte Artikel überschrieben werden?");
  // Deleting the shorter number leaves the longer one that begins with it.
  kat->db.DeleteArtikel("12-345-080-000");
  EXPECT_TRUE(kat->db.LoadArtikel("12-345-080-0001", a));
  EXPECT_EQ(kat->db.Artikel()->Tabelle()->recordCount(), 2);

  // A line from the catalogue: DEM = r(EURO × 1.95583) = r(2.2492) = 2.25,
  // whatever VKPREIS holds; the system number completed from SYSARTI.
  CQEBDoc doc;
  doc.OnNewDocument();
  ASSERT_EQ(kat->db.Artikel()->SeekArtNr("12-345-080-0001"), 0);
  CQebArtikel z;
  z.LadeKatalogArtikel(0, false);
  EXPECT_DOUBLE_EQ(z.PreisEuro, 1.15);
  EXPECT_DOUBLE_EQ(z.PreisNational, 2.25);
  EXPECT_DOUBLE_EQ(z.Preis.Wert, 1.15);
  EXPECT_EQ(z.System.Text, "Edelstahl einwandig");
  // An article number with a quote is sought, never put into an expression.
  EXPECT_EQ(kat->db.Sysarti()->GetSysNr("12'.OR.'1"), -1);
  EXPECT_EQ(kat->db.Sysarti()->GetSysNr("12-345"), 51722);
}

TEST_F(Katalogtest, MasseUndZuordnungen) {
  CZuordnung z;
  z.ZuordNr = 3;
  z.Name.assign("Rohr");
  z.Caption[0].assign("NL");
  z.Caption[1].assign("MIT_KLB");
  z.Caption[2].assign("NL");
  zv::xbase::Journal aenderung;
  kat->db.SaveZuordnung(3, z, aenderung);
  CArtikelMasz m;
  m.Text = "12-345";
  m.ZuordNr = 3;
  m.Masz[0].Wert = 2000.0;
  m.Masz[1].Wert = 1.0;
  m.Masz[2].Wert = 500.0;
  kat->db.SaveMasz("12-345", m, aenderung);
  ASSERT_TRUE(kat->db.SchreibeAenderung(aenderung));
  struct Fall {
    const char* artNr;
    const char* name;
    int zuordNr;
    double wert;
  } faelle[] = {
      {"12-345", "Zuordnung", 3, 3.0}, {"12-345", "NL", 3, 2000.0},  // the first of two equal captions
      {"12-345", "MIT_KLB", 3, 1.0},   {"99-999", "Maß 3", 0, 0.0},   // no row: captions "Maß 1" …
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    int nr = -7;
    double wert = -1;
    kat->db.GetArtikelMasz(f.artNr, f.name, nr, wert);
    EXPECT_EQ(nr, f.zuordNr);
    EXPECT_DOUBLE_EQ(wert, f.wert);
  }
  int nr = -7;
  double wert = -1;
  kat->db.GetArtikelMasz("", "NL", nr, wert);
  EXPECT_EQ(nr, -7);
  EXPECT_EQ(wert, 0.0);
}

TEST_F(Katalogtest, SystemlisteUndWarengruppe) {
  kat->System(3, "Drei", "R03", 1, 3);
  kat->System(1, "Eins", "R01", 2, 1);
  kat->System(2, "Zwei", "R02", 0, 2);
  std::vector<CSystem> l;
  kat->db.GetSystemListe(l, true);
  ASSERT_EQ(l.size(), 1u);
  QebUmgebung().Benutzermodus = 1;
  kat->db.GetSystemListe(l, true);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].SysNr, 1);  // POS order
  kat->db.GetSystemListe(l, false);
  EXPECT_EQ(l.size(), 3u);
  EXPECT_EQ(kat->db.FindSystemNr("Tarvelin Drei"), 3);
  std::string t;
  l[2].Text(t, 1);
  EXPECT_EQ(t, "  3: Drei (Tarvelin)");
  kat->db.Systems()->FirstByWarengruppe();
  EXPECT_EQ(kat->db.LoadWarengruppe(2), "R02");
  EXPECT_EQ(kat->db.Systems()->GetWarengruppe(2), "R02");
  EXPECT_EQ(kat->db.LoadWarengruppe(77), "");
  CSystem s;
  CDLLDatabase w(&kat->db);
  w.LoadSystem(77, s);
  EXPECT_EQ(s.SysNr, -1);
  w.LoadSystem(2, s);
  EXPECT_EQ(s.Name, "Zwei");
  CVCArtikel a;
  CKWXString nr("fehlt");
  w.LoadArtikel(nr, a);
  EXPECT_TRUE(a.ArtNr.empty());
}

TEST_F(Katalogtest, KostenWerdenNeuNummeriert) {
  const double dem = 19.56, euro = 10.0;
  for (const char* t : {"Anfahrt", "Montage", "Entsorgung"}) kat->db.SaveKosten(0, t, &dem, &euro);
  std::string texte;
  kat->db.GetKostenTexte(texte);
  EXPECT_EQ(texte, "Anfahrt|Montage|Entsorgung|");
  kat->db.DeleteKosten(2);
  kat->db.SaveKosten(0, "Neu", &dem, &euro);
  kat->db.GetKostenTexte(texte);
  EXPECT_EQ(texte, "Anfahrt|Entsorgung|Neu|");
  std::string text;
  double d = 0, e = 0;
  ASSERT_TRUE(kat->db.LoadKosten(3, text, d, e));
  EXPECT_EQ(text, "Neu");
  EXPECT_DOUBLE_EQ(e, 10.0);
}

// The section's search: offered articles of the system and diameter, in
// SORT order; ENABLE 2 only in user mode 1; a line without text is left out.
TEST_F(Katalogtest, AbschnittSuchtArtikel) {
  kat->System(51722, "Edelstahl einwandig", "R01");
  kat->Artikel("A2", 51722, 130, "Bogen 45°", 20.0, 1, "02");
  kat->Artikel("A1", 51722, 130, "Rohr 1000", 30.0, 1, "01");
  kat->Artikel("A3", 51722, 130, "nur Modus 1", 5.0, 2, "03");
  kat->Artikel("A4", 51722, 150, "anderer Durchmesser", 5.0, 1, "01");
  kat->Artikel("A5", 51722, 130, "", 5.0, 1, "04");
  CQEBDoc doc;
  doc.OnNewDocument();
  CQebAbschnitt& a = *doc.Abschnitte[0];
  a.DeleteArtList();
  a.SysNr.Wert = 51722;
  a.Durchm.Wert = 130;
  a.Search(51722, 130);
  ASSERT_EQ(a.ArtikelListe.size(), 2u);
  EXPECT_EQ(a.ArtikelListe[0]->ArtNr.Text, "A1");
  EXPECT_EQ(a.ArtikelListe[1]->Bezeich1.Text, "Bogen 45°");
  EXPECT_EQ(a.Warengruppe.Text, "R01");
  QebUmgebung().Benutzermodus = 1;
  a.DeleteArtList();
  a.Search(51722, 130);
  EXPECT_EQ(a.ArtikelListe.size(), 3u);
  a.DeleteArtList();
  a.Search(51800, 130);
  EXPECT_TRUE(a.ArtikelListe.empty());
}

TEST_F(Katalogtest, IndexWirdNeuGebaut) {
  kat->Artikel("A1", 1, 80, "Rohr", 1.0);
  kat->db.Close();
  std::filesystem::remove(kat->ordner.datei("ARTIKEL.ZVX"));
  ASSERT_EQ(kat->db.Open(), 0);
  CVCArtikel a;
  EXPECT_TRUE(kat->db.LoadArtikel("A1", a));
  auto t = zv::xbase::Table::open(kat->ordner.datei("ARTIKEL"));
  EXPECT_TRUE(std::filesystem::exists(kat->ordner.datei("ARTIKEL.ZVX")));
}

// An older special-part table is brought to the layout before it opens.
TEST_F(Katalogtest, SonderteileAlterStrukturWerdenUmgebaut) {
  kat->db.Close();
  std::filesystem::remove(kat->ordner.datei("SONDERAR.DBF"));
  std::filesystem::remove(kat->ordner.datei("SONDERAR.DBT"));
  {
    auto t = zv::xbase::Table::create(kat->ordner.datei("SONDERAR"), {{"ARTNR", 'C', 15}, {"ARTBEZ1", 'C', 40}});
    t->appendBlank();
    t->fieldOrThrow("ARTNR").setText("S1");
    t->fieldOrThrow("ARTBEZ1").setText("Sonderbogen");
  }
  ASSERT_EQ(kat->db.Open(), 0);
  EXPECT_EQ(kat->db.Sonderart()->Tabelle()->fields().size(), 17u);
  ASSERT_EQ(kat->db.Sonderart()->SeekArtNr("S1"), 0);
  EXPECT_EQ(kat->db.Sonderart()->Text("ARTBEZ1"), "Sonderbogen");
}

TEST_F(Katalogtest, AndererDbaseLeserLiestDieTexte) {
  if (!PythonDbf()) GTEST_SKIP() << "python3-dbf fehlt";
  kat->System(51744, "Edelstahl doppelwandig, Dämmung 25 mm", "R02");
  kat->Artikel("44-100-130", 51744, 130, "Wandfutter für Ø 130", 12.34);
  kat->db.Close();
  const std::string script =
      "import dbf\n"
      "t = dbf.Table('" + kat->ordner.datei("ARTIKEL.DBF") + "'); t.open()\n"
      "r = t[0]\n"
      "assert r.artbez1.strip() == 'Wandfutter f\\u00fcr \\u00d8 130', repr(r.artbez1)\n"
      "assert abs(r.euro - 12.34) < 1e-9\n"
      "s = dbf.Table('" + kat->ordner.datei("SYSTEMS.DBF") + "'); s.open()\n"
      "assert s[0].bezeich.strip() == 'Edelstahl doppelwandig, D\\u00e4mmung 25 mm', repr(s[0].bezeich)\n"
      "assert int(s[0].sysnr) == 51744\n";
  auto r = zv::sys::runProgram(kPython, {"-c", script}, true);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
}

// A table the engine cannot read stops the opening with the engine's
// message; the tables after it stay closed.
TEST_F(Katalogtest, BeschaedigteTabelleWirdGemeldet) {
  kat->db.Close();
  {
    std::ofstream f(kat->ordner.datei("SYSARTI.DBF"), std::ios::binary | std::ios::trunc);
    f << "keine Tabelle";
  }
  EXPECT_NE(kat->db.Open(), 0);
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_EQ(meldungen.requests().back().caption, "CODEBASE FEHLER");
  EXPECT_NE(kat->db.Systems(), nullptr);
  EXPECT_EQ(kat->db.Sysarti(), nullptr);
  EXPECT_EQ(kat->db.Artikel(), nullptr);
  CVCArtikel a;
  EXPECT_FALSE(kat->db.LoadArtikel("A1", a));
}

// A catalogue that several users share: opened again as a program opens it,
// the maker's tables are read only; the price maintenance writes them
// under its lock, a write outside it is refused with the engine's message
// and changes nothing, and the users' own tables (special parts, other
// costs) are written in every use. A second program reads each maintained
// price.
TEST_F(Katalogtest, GemeinsamerKatalogWirdNurVonDerPflegeGeschrieben) {
  kat->System(51722, "Edelstahl einwandig", "R01");
  kat->Artikel("12-345-080-0001", 51722, 80, "Rohr 500 mm", 1.15);
  CDaBa& db = kat->db;
  db.Close();
  ASSERT_EQ(db.Open(), 0);
  EXPECT_FALSE(db.InPflege());
  ASSERT_EQ(db.Artikel()->Tabelle()->access(), zv::xbase::Access::ReadOnly);

  ASSERT_EQ(db.Artikel()->Seek("PRIMKEY", "12-345-080-0001", true), 0);
  db.Artikel()->SetzeZahl("EURO", 9.99);
  db.Artikel()->Schreibe();
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_NE(meldungen.requests().back().text.find("nur zum Lesen"), std::string::npos);
  CVCArtikel a;
  ASSERT_TRUE(db.LoadArtikel("12-345-080-0001", a));
  EXPECT_EQ(a.EuroCent, 115);

  ASSERT_TRUE(db.SavePreis("12-345-080-0001", 4.50, 2.30));
  EXPECT_FALSE(db.InPflege());
  EXPECT_EQ(db.Artikel()->Tabelle()->access(), zv::xbase::Access::ReadOnly);
  CDaBa zweites;
  zweites.SetOrdner(kat->ordner.pfad());
  ASSERT_EQ(zweites.Open(), 0);
  ASSERT_TRUE(zweites.LoadArtikel("12-345-080-0001", a));
  EXPECT_EQ(a.EuroCent, 230);

  {
    // The maintenance keeps the record and tag the table stood on.
    ASSERT_EQ(db.Artikel()->Seek("PRIMKEY", "12-345-080-0001", true), 0);
    const long satz = db.Artikel()->Tabelle()->recno();
    const CKatalogPflege pflege(&db);
    ASSERT_TRUE(pflege.Ok());
    EXPECT_TRUE(db.InPflege());
    EXPECT_EQ(db.Artikel()->Tabelle()->recno(), satz);
    EXPECT_EQ(db.Artikel()->Tabelle()->access(), zv::xbase::Access::Shared);
    EXPECT_TRUE(db.Artikel()->Tabelle()->recordLocked(satz));
    db.Artikel()->SetzeZahl("EURO", 3.10);
    EXPECT_TRUE(db.Artikel()->Schreibe());
    // The article list's relation still finds the article of its system.
    ASSERT_NE(db.Sysarti(), nullptr);
    EXPECT_EQ(db.Sysarti()->GetSysNr("12-345-080-0001"), 51722);
  }
  EXPECT_FALSE(db.InPflege());
  ASSERT_TRUE(zweites.LoadArtikel("12-345-080-0001", a));
  EXPECT_EQ(a.EuroCent, 310);

  CVCArtikel sonder;
  sonder.ArtNr = "SB-1";
  sonder.Bezeich1 = "Sonderbauteil";
  db.SaveSonderArtikel(sonder, true);
  db.SaveKosten(1, "Kran", nullptr, nullptr);
  EXPECT_EQ(db.Sonderart()->SeekArtNr("SB-1"), 0);
  EXPECT_EQ(db.KostenTexte(), std::vector<std::string>{"Kran"});
}
