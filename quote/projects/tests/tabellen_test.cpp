// The tables of the trade database: their layouts as another dBASE reader
// sees them, the upgrade of older layouts, the follow-up take-over at
// start, the lookups by project number, discounts, places, the customer
// load, the settings file and the reorganisation.
#include <sys/stat.h>

#include "calc/tables/soundex.h"
#include "platform/system/process.h"
#include "platform/text/codepage.h"
#include "quote/document/katalog_records.h"
#include "quote/projects/prj_ablage.h"
#include "umfeld.h"

using prjtest::FuelleAngebot;
using prjtest::Zeilen;
using zv::xbase::Access;
using zv::xbase::Table;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

bool PythonDbf() {
  struct stat st {};
  if (::stat(kPython, &st) != 0) return false;
  auto r = zv::sys::runProgram(kPython, {"-c", "import dbf"}, true);
  return r.started && r.exitCode == 0;
}

class Tabellen : public prjtest::Umfeld {
 protected:
  std::string Jahr(const std::string& name) const { return root + "/" + jahr + "/" + name; }
  std::string Root(const std::string& name) const { return root + "/" + name; }
};

// Every table the opening creates, with its place.
std::vector<std::pair<const PrjLayout*, std::string>> Angelegte(const std::string& root, const std::string& jahr) {
  return {{&QebPrjLayout(), jahr}, {&QebPrjLiLayout(), jahr}, {&PrjDruckLayout(), jahr},
          {&PrjAbschLayout(), jahr}, {&PrjArtikLayout(), jahr}, {&WiedervoLayout(), root},
          {&RabattLayout(), root},  {&PlzOrtLayout(), root},   {&AnwenderLayout(), root}};
}

}  // namespace

TEST_F(Tabellen, ErsterStartLegtJedeTabelleMitIhremLayoutAn) {
  EXPECT_EQ(g_PrjDatenbank.m_bFehler, 0);
  for (auto [layout, ordner] : Angelegte(root, root + "/" + jahr)) {
    SCOPED_TRACE(layout->name);
    auto t = Table::open(ordner + "/" + layout->name, Access::ReadOnly);
    ASSERT_EQ(t->fields().size(), layout->felder.size());
    for (std::size_t i = 0; i < layout->felder.size(); ++i) {
      EXPECT_EQ(t->fields()[i].name, layout->felder[i].name);
      EXPECT_EQ(t->fields()[i].type, layout->felder[i].type);
      EXPECT_EQ(t->fields()[i].length, layout->felder[i].length);
      EXPECT_EQ(t->fields()[i].decimals, layout->felder[i].decimals);
    }
  }
  EXPECT_EQ(QebPrjLayout().felder.size(), 80u);
  EXPECT_EQ(QebPrjLayout().tags.size(), 14u);
  EXPECT_EQ(WiedervoLayout().felder.size(), 73u);
  EXPECT_EQ(WiedervoLayout().tags.size(), 13u);
  EXPECT_EQ(PrjArtikLayout().felder.size(), 32u);
  EXPECT_EQ(QebPrjLiLayout().felder.size(), 29u);
  // The new WIEDERVO was filled from the (empty) project table.
  EXPECT_EQ(zv::profile::readProfileString(ini, "Datenbank", "Wiedervorlage"), "1");
  // Address and remark tables only when they are first used.
  EXPECT_FALSE(Table::exists(Root("ADRESSE")));
  g_PrjDatenbank.OeffneAdressen(true);
  EXPECT_TRUE(Table::exists(Root("ADRESSE")));
  EXPECT_TRUE(Table::exists(Root("APADR")));
  EXPECT_EQ(g_PrjDatenbank.m_bFehler, 0);
}

TEST_F(Tabellen, AndererDbaseLeserLiestFelderUndTexte) {
  if (!PythonDbf()) GTEST_SKIP() << "python3-dbf fehlt";
  CQEBDoc doc;
  FuelleAngebot(doc, "Ü-1");
  ASSERT_TRUE(SaveProjekt(doc));
  g_PrjDatenbank.OeffneAdressen(true);
  g_PrjDatenbank.OeffneBemerkungen(true);
  g_PrjDatenbank.SchliesseAlle();
  const std::string monat = root + "/" + jahr + "/" + doc.Monatsordner;
  // Each table's field list as the reader gives it, then the texts.
  std::string script = "import dbf\n";
  auto tabellen = Angelegte(root, root + "/" + jahr);
  for (const PrjLayout* l : {&AdresseLayout(), &ApAdrLayout(), &BemerkunLayout()}) tabellen.push_back({l, root});
  for (auto [layout, ordner] : tabellen) {
    const std::string pfad =
        (std::string(layout->name).rfind("PRJA", 0) == 0 ? monat : ordner) + "/" + layout->name + ".DBF";
    std::string erwartet;
    for (const auto& f : layout->felder) {
      if (!erwartet.empty()) erwartet += "; ";
      std::string n = f.name;
      for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      erwartet += n + " " + f.type;
      if (f.type == 'C' || f.type == 'N')
        erwartet += "(" + std::to_string(f.length) + (f.type == 'N' ? "," + std::to_string(f.decimals) : "") + ")";
    }
    script += "t = dbf.Table('" + pfad + "', codepage='cp1252'); t.open()\n"
              "assert t.structure() == '" + erwartet + "'.split('; '), ('" + layout->name +
              "', t.structure())\n"
              "t.close()\n";
  }
  script +=
      "p = dbf.Table('" + root + "/" + jahr + "/QEBPRJ.DBF'); p.open()\n"
      "r = p[0]\n"
      "assert r.projektnr.rstrip() == '\\u00dc-1', repr(r.projektnr)\n"
      "assert r.empname1.rstrip() == 'Bauherr M\\u00fcller', repr(r.empname1)\n"
      "assert r.kundennr == '      4711'.ljust(50), repr(r.kundennr)\n"
      "assert r.bemerkung.startswith('Zufahrt \\u00fcber den Hof.'), repr(r.bemerkung)\n"
      "assert abs(r.mwst - 19.0) < 1e-9 and int(r.dbvers) == 84\n"
      "a = dbf.Table('" + monat + "/PRJARTIK.DBF'); a.open()\n"
      "texte = sorted((x.bezeich1.rstrip(), x.zusatz) for x in a)\n"
      "assert ('', 'L\\u00e4ngenelement 1000 mm, doppelwandig, mit Klemmband und Dichtung, f\\u00fcr "
      "\\u00dcberdruck geeignet') in texte, texte\n"
      "assert ('m_dEuroFaktor', '') in texte, texte\n";
  auto r = zv::sys::runProgram(kPython, {"-c", script}, true);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(Tabellen, AelteresLayoutWirdMitSeinenZeilenUmgestellt) {
  g_PrjDatenbank.SchliesseAlle();
  // A PRJABSCH of an older layout (no POSPREFIX, ZUSCHLAG, MITFARBZU; a
  // narrower BEZEICH) with two sections, a RABATT with a narrower discount
  // and a PLZORT of the calculation program's own layout.
  for (const char* n : {"PRJABSCH", "PRJARTIK", "RABATT", "PLZORT"}) {
    for (const char* e : {".DBF", ".DBT", ".ZVX"}) std::filesystem::remove(root + "/" + jahr + "/" + n + e);
    for (const char* e : {".DBF", ".DBT", ".ZVX"}) std::filesystem::remove(root + "/" + n + e);
  }
  {
    std::vector<zv::xbase::FieldDef> alt(PrjAbschLayout().felder.begin(), PrjAbschLayout().felder.begin() + 18);
    alt[4].length = 30;
    auto t = Table::create(Jahr("PRJABSCH"), alt);
    for (int nr : {2, 1}) {
      t->appendBlank();
      t->fieldOrThrow("PROJEKTNR").setText(PrjSchluessel("ALT"));
      t->fieldOrThrow("ABSCHN_NR").setInteger(nr);
      t->fieldOrThrow("BEZEICH").setText("Schornstein Süd " + std::to_string(nr));
      t->fieldOrThrow("AUSSCHRTXT").setMemo("Ausschreibung " + std::to_string(nr));
      t->fieldOrThrow("LAENGE").setNumber(7.25);
    }
    t->close();
    auto r = Table::create(Root("RABATT"), {{"KUNDENNR", 'C', 10}, {"WARENGRU", 'C', 3}, {"RABATT", 'N', 5, 1}});
    r->appendBlank();
    r->fieldOrThrow("KUNDENNR").setText("4711");
    r->fieldOrThrow("WARENGRU").setText("007");
    r->fieldOrThrow("RABATT").setNumber(12.5);
    r->close();
    auto p = Table::create(Root("PLZORT"), {{"PLZ", 'C', 5}, {"ORT", 'C', 40}, {"GEOH", 'N', 5}, {"BEMERK", 'C', 20}});
    p->close();
  }
  g_PrjDatenbank.Oeffnen();
  auto t = Table::open(Jahr("PRJABSCH"), Access::ReadOnly);
  ASSERT_EQ(t->fields().size(), PrjAbschLayout().felder.size());
  EXPECT_EQ(t->fieldOrThrow("BEZEICH").length(), 50);
  ASSERT_EQ(t->recordCount(), 2);
  t->go(1);
  EXPECT_EQ(t->fieldOrThrow("BEZEICH").text(), "Schornstein Süd 2");
  EXPECT_EQ(t->fieldOrThrow("AUSSCHRTXT").memo(), "Ausschreibung 2");
  EXPECT_DOUBLE_EQ(t->fieldOrThrow("LAENGE").number(), 7.25);
  EXPECT_TRUE(std::filesystem::exists(Jahr("PRJABSCH.DBF.OLD")));
  // The converted sections are found in ascending number.
  CSetQebPrjAbschnitte& ab = *g_PrjDatenbank.m_pAbschnitte;
  ASSERT_EQ(ab.SeekErster("ALT"), kGefunden);
  EXPECT_EQ(ab.Ganz("ABSCHN_NR"), 1);
  ASSERT_EQ(ab.SeekNaechster("ALT"), kGefunden);
  EXPECT_EQ(ab.Ganz("ABSCHN_NR"), 2);
  EXPECT_NE(ab.SeekNaechster("ALT"), kGefunden);
  EXPECT_DOUBLE_EQ(g_PrjDatenbank.m_pRabatt->GetRabatt("4711", "007"), 12.5);
  EXPECT_EQ(Table::open(Root("RABATT"), Access::ReadOnly)->fieldOrThrow("RABATT").length(), 10);
  // The places table of another layout stays as it is.
  EXPECT_EQ(Table::open(Root("PLZORT"), Access::ReadOnly)->fields().size(), 4u);
}

TEST_F(Tabellen, WiedervorlagenWerdenEinmalUebernommen) {
  g_PrjDatenbank.SchliesseAlle();
  for (const char* e : {".DBF", ".DBT", ".ZVX"}) std::filesystem::remove(Root(std::string("WIEDERVO") + e));
  {
    auto p = Table::open(Jahr("QEBPRJ"));
    const std::pair<const char*, const char*> zeilen[] = {{"P1", "20270301"}, {"P2", ""}, {"P3", "20270415"}};
    for (auto [nr, wv] : zeilen) {
      p->appendBlank();
      p->fieldOrThrow("PROJEKTNR").setText(PrjSchluessel(nr));
      p->fieldOrThrow("WIEDERVORL").setText(wv);
      p->fieldOrThrow("KUNDENNR").setText(std::string(40, ' ') + "1234567890");
      p->fieldOrThrow("STAANREDE").setText("Sehr geehrter Herr");
      p->fieldOrThrow("END_SUMME").setNumber(1234.56);
      p->fieldOrThrow("ANGPREIS").setInteger(1);
      p->fieldOrThrow("BEMERKUNG").setMemo("Rückruf");
      p->fieldOrThrow("FARB_ZU").setNumber(3);
    }
    p->close();
  }
  g_PrjDatenbank.Oeffnen();
  EXPECT_EQ(zv::profile::readProfileString(ini, "Datenbank", "Wiedervorlage"), "1");
  auto w = Table::open(Root("WIEDERVO"), Access::ReadOnly);
  ASSERT_EQ(w->recordCount(), 2);
  ASSERT_TRUE(w->go(2));
  EXPECT_EQ(w->fieldOrThrow("PROJEKTNR").text(), "P3");
  EXPECT_EQ(w->fieldOrThrow("WIEDERVORL").text(), "20270415");
  EXPECT_EQ(w->fieldOrThrow("KUNDENNR").raw(), std::string(10, ' '));  // the first 10 characters
  EXPECT_EQ(w->fieldOrThrow("STAANREDE").text(), "Sehr geehr");
  EXPECT_DOUBLE_EQ(w->fieldOrThrow("END_SUMME").number(), 1234.56);
  EXPECT_EQ(w->fieldOrThrow("ANGPREIS").integer(), 1);
  EXPECT_EQ(w->fieldOrThrow("BEMERKUNG").memo(), "Rückruf");
  EXPECT_TRUE(w->fieldOrThrow("SAVEYEAR").isEmpty());
  w->close();
  // A second start adds nothing.
  g_PrjDatenbank.SchliesseAlle();
  g_PrjDatenbank.Oeffnen();
  EXPECT_EQ(Table::open(Root("WIEDERVO"), Access::ReadOnly)->recordCount(), 2);
}

TEST_F(Tabellen, SuchenNachProjektnummer) {
  CSetPrjDruck& dr = *g_PrjDatenbank.m_pPrjDruck;
  const std::string lang = std::string(50, 'X');
  for (const std::string& nr : {std::string("A"), std::string("A"), lang}) {
    ASSERT_EQ(dr.NeueZeile(), 0);
    dr.SetWert("PROJEKTNR", PrjSchluessel(nr));
    dr.SetWert("UEBERSCHR", std::string(60, 'u'));
    dr.Flush();
  }
  // The first row of "A" marked deleted: the seek finds the second.
  dr.Tabelle()->go(1);
  dr.Tabelle()->setDeleted(true);
  dr.Flush();
  ASSERT_EQ(dr.SeekProjekt("A"), kGefunden);
  EXPECT_EQ(dr.Tabelle()->recno(), 2);
  EXPECT_EQ(dr.FeldTextGetrimmt("UEBERSCHR").size(), 50u);
  // 51 characters whose first 50 are equal find the same row.
  ASSERT_EQ(dr.SeekProjekt(lang + "Y"), kGefunden);
  EXPECT_EQ(dr.Tabelle()->recno(), 3);
  dr.LoescheProjekt("A");
  EXPECT_NE(dr.SeekProjekt("A"), kGefunden);

  // A header that exists only as a deleted row is not found.
  CSetQebProjekte& p = *g_PrjDatenbank.m_pProjekte;
  p.AppendBlank();
  p.SetWert("PROJEKTNR", PrjSchluessel("G"));
  p.SetWert("AENDERUNG", "20080315");
  p.Flush();
  EXPECT_EQ(p.GetAenderungsMonat("G"), "03");
  EXPECT_EQ(p.LoescheProjekt("G"), kNichtGefunden);
  EXPECT_NE(p.SeekProjekt("G"), kGefunden);
  EXPECT_EQ(p.GetAenderungsMonat("G"), "");

  // The section key of section 7 of "A"; sections in ascending number.
  CSetQebPrjAbschnitte& ab = *g_PrjDatenbank.m_pAbschnitte;
  for (int nr : {7, 3, 12}) {
    ab.AppendBlank();
    ab.SetWert("PROJEKTNR", PrjSchluessel("A"));
    ab.SetZahl("ABSCHN_NR", nr);
  }
  ab.Flush();
  ab.Tabelle()->go(1);
  EXPECT_EQ(ab.Tabelle()->currentKey(*ab.Tabelle()->tag("PRIMKEY")), "A" + std::string(49, ' ') + "  7");
  std::vector<long> folge;
  for (int r = ab.SeekErster("A"); r == kGefunden; r = ab.SeekNaechster("A")) folge.push_back(ab.Ganz("ABSCHN_NR"));
  EXPECT_EQ(folge, (std::vector<long>{3, 7, 12}));
  EXPECT_EQ(ab.LoescheProjekt("A"), kNichtGefunden);
  EXPECT_EQ(ab.Tabelle()->recordCount(), 0);  // packed: this program alone had it open
}

TEST_F(Tabellen, KundenrabattMitZweiSchluesseln) {
  g_PrjDatenbank.SchliesseAlle();
  {
    auto r = Table::open(Root("RABATT"));
    const std::tuple<std::string, std::string, double> zeilen[] = {
        {"4711", "007", 5.0}, {"      0815", "7", 7.5}, {"      0042", "007", 9.0}, {"      0099", "", 2.0}};
    for (const auto& [k, wg, rabatt] : zeilen) {
      r->appendBlank();
      r->fieldOrThrow("KUNDENNR").setText(k);
      r->fieldOrThrow("WARENGRU").setText(wg);
      r->fieldOrThrow("RABATT").setNumber(rabatt);
    }
    r->close();
  }
  g_PrjDatenbank.Oeffnen();
  CSetRabatt& r = *g_PrjDatenbank.m_pRabatt;
  const std::tuple<const char*, const char*, double> faelle[] = {
      {"4711", "007", 5.0},  // key 1: left-aligned customer, group as given
      {"0815", "007", 7.5},  // key 2: right-aligned customer, leading zeros gone
      {"0042", "007", 0.0},  // right-aligned with "007": found by neither
      {"0099", "000", 2.0},  // only zeros: an empty group
      {"1234", "007", 0.0},
  };
  for (const auto& [k, wg, soll] : faelle) EXPECT_DOUBLE_EQ(r.GetRabatt(k, wg), soll) << k << " " << wg;
  EXPECT_EQ(QebUmgebung().Rabatte, &r);
}

TEST_F(Tabellen, OrteZurPostleitzahl) {
  CTabPlzOrt& t = *g_PrjDatenbank.m_pPlzOrt;
  for (auto [plz, ort] : {std::pair{"85748", "Garching"}, {"80331", "München"}, {"85748", "Hochbrück"},
                          {"85748", "Dirnismaning"}}) {
    t.AppendBlank();
    t.SetWert("PLZ", plz);
    t.SetWert("ORT", ort);
  }
  t.Flush();
  std::vector<std::string> orte;
  std::string ort;
  EXPECT_EQ(t.FuelleOrteZuPlz("85748", ort, orte), 1);
  EXPECT_EQ(orte, (std::vector<std::string>{"Garching", "Hochbrück", "Dirnismaning"}));
  EXPECT_EQ(ort, "Garching");
  ort = "Eching";
  EXPECT_EQ(t.FuelleOrteZuPlz("85748", ort, orte), 0);
  EXPECT_EQ(ort, "Eching");
  EXPECT_EQ(orte.size(), 3u);
  EXPECT_EQ(t.FuelleOrteZuPlz("99999", ort, orte), 0);
  EXPECT_TRUE(orte.empty());
}

TEST_F(Tabellen, KundeLadenMitAktivemAnsprechpartner) {
  g_PrjDatenbank.OeffneAdressen(true);
  {
    CTabAdresse& a = *g_PrjDatenbank.m_pAdressen;
    a.AppendBlank();
    a.SetWert("KUNDENNR", "      4711");
    a.SetWert("NAME1", "Heizungsbau Maier");
    a.SetWert("ORT", "Freising");
    a.SetWert("EMAIL", "info@maier.example");
    a.SetWert("TELEFON", "08161 1");
    a.SetMemo("DUMMY", "Stammkunde");
    a.Flush();
    CTabApAdr& p = *g_PrjDatenbank.m_pApAdr;
    for (auto [name, aktiv, mail] : {std::tuple{"Herr Alt", 0, "alt@maier.example"}, {"Frau Jung", 1, ""}}) {
      p.AppendBlank();
      p.SetWert("KUNDENNR", "      4711");
      p.SetWert("NAME", name);
      p.SetZahl("AKTIV", aktiv);
      p.SetWert("MAIL", mail);
      p.SetWert("TEL", "08161 2");
    }
    p.Flush();
  }
  g_PrjDatenbank.OeffneAdressen(false);
  // Its index state gone: the next opening builds the index and the
  // phonetic keys anew.
  std::filesystem::remove(Root("ADRESSE.ZVX"));
  CQEBDoc doc;
  LoadKunde(doc, "4711");
  {
    auto a = Table::open(Root("ADRESSE"), Access::ReadOnly);
    ASSERT_TRUE(a->top());
    EXPECT_EQ(a->fieldOrThrow("NAME1_SOUN").text(), BildeSoundex("Heizungsbau Maier"));
  }
  using W = CQebProjekt;
  EXPECT_EQ(doc.Projekt.Text(W::ENAME1), "Heizungsbau Maier");
  EXPECT_EQ(doc.Projekt.Text(W::EORT), "Freising");
  EXPECT_EQ(doc.Bemerkung.Text, "Stammkunde");
  EXPECT_EQ(doc.Projekt.Text(W::EANSPRECH), "Frau Jung");          // the active one
  EXPECT_EQ(doc.Projekt.Text(W::EEMAIL), "info@maier.example");    // her e-mail is empty
  EXPECT_EQ(doc.Projekt.Text(W::ETEL), "08161 2");
  EXPECT_EQ(doc.Projekt.Text(W::KUNDENNR), "");                    // not written by the load
  EXPECT_FALSE(g_PrjDatenbank.m_pAdressen);                        // closed again
  // An unknown customer changes nothing.
  LoadKunde(doc, "9999");
  EXPECT_EQ(doc.Projekt.Text(W::ENAME1), "Heizungsbau Maier");
}

TEST_F(Tabellen, Handelseinstellungen) {
  zv::profile::writeProfileString(ini, "User", "Modus", "2b");
  EXPECT_EQ(GetIniModus(), 2);
  zv::profile::writeProfileString(ini, "User", "Modus", "abc");
  EXPECT_EQ(GetIniModus(), 0);
  zv::profile::writeProfileString(ini, "Datenbank", "Jahr", "2031");
  EXPECT_EQ(GetIniJahr(), "2031");  // read again on every call
  SetIniBezirk("017");
  EXPECT_EQ(GetIniBezirk(), "017");
  EXPECT_EQ(VorschlagProjektNr("017"), "2031 017 ");
  SetHandelIniPfad(tmp + "/fehlt/VarnHANDEL.ini");
  EXPECT_EQ(GetIniRoot(), "");
  EXPECT_EQ(GetIniPfad(), "");
  EXPECT_EQ(GetIniModus(), 0);
}

TEST_F(Tabellen, JahrWechselnUndSperreOhneTabellen) {
  CQEBDoc doc;
  CSetRabatt* rabatt = g_PrjDatenbank.m_pRabatt.get();
  SetJahr(doc, 99);
  EXPECT_EQ(g_PrjDatenbank.m_strPrjPfad, root + "/99");
  EXPECT_EQ(doc.Projektjahr, "99");
  EXPECT_TRUE(Table::exists(root + "/99/QEBPRJ"));
  EXPECT_EQ(g_PrjDatenbank.m_pWiedervorlagen->Pfad(), Root("WIEDERVO"));
  EXPECT_EQ(g_PrjDatenbank.m_pRabatt.get(), rabatt);  // untouched by the switch
  g_PrjDatenbank.SchliesseProjektTabellen();
  EXPECT_EQ(g_PrjDatenbank.LockProjektTabellen(), 0);
  g_PrjDatenbank.UnlockProjektTabellen();
  WechsleInsAktuelleJahr(doc);
  EXPECT_EQ(g_PrjDatenbank.m_strPrjPfad, root + "/" + HeuteAlsText().substr(0, 4));
}

TEST_F(Tabellen, ReorganisationPacktJahrUndMonatsordner) {
  CQEBDoc doc;
  for (const char* heute : {"20260310", "20261105"}) {
    SetzeHeute(heute);
    FuelleAngebot(doc, std::string("R-") + heute);
    ASSERT_TRUE(SaveProjekt(doc));
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(SaveProjekt(doc));  // overwritten: the old rows are marked deleted
  }
  ASSERT_FALSE(std::filesystem::exists(root + "/" + jahr + "/01"));
  // Another instance holds the tables: nothing is packed.
  {
    CPrjDatenbank andere;
    andere.m_strRoot = root;
    andere.m_strPrjPfad = root + "/" + jahr;
    andere.OeffneProjektTabellen();
    ASSERT_EQ(andere.LockProjektTabellen(), 0);
    OnProjektTabellenPacken(doc);
    EXPECT_TRUE(Gemeldet("durch eine andere Programminstanz gesperrt"));
  }
  const long vorher = Table::open(root + "/" + jahr + "/11/PRJARTIK", Access::ReadOnly)->recordCount();
  OnProjektTabellenPacken(doc);
  for (const char* m : {"03", "11"}) {
    auto t = Table::open(root + "/" + jahr + "/" + m + "/PRJARTIK", Access::ReadOnly);
    EXPECT_EQ(t->recordCount(), 7) << m;  // only the live rows of the project
  }
  EXPECT_GT(vorher, 7);
  EXPECT_EQ(doc.Monatsordner, "11");
  EXPECT_EQ(g_PrjDatenbank.m_pAbschnitte->Pfad(), root + "/" + jahr + "/11/PRJABSCH");
}

TEST_F(Tabellen, BemerkungenEinmalOffen) {
  g_PrjDatenbank.OeffneBemerkungen(true);
  CTabBemerkung* t = g_PrjDatenbank.m_pBemerkungen.get();
  ASSERT_TRUE(t && t->IstOffen());
  for (auto [m, text] : {std::pair{"GRUSS", "Mit freundlichen Grüßen"}, {"ZAHLUNG", "Netto 30 Tage"},
                         {"GRUSS", "Freundliche Grüße"}}) {
    t->AppendBlank();
    t->SetWert("MATCH", m);
    t->SetMemo("BEMERKUNG", text);
  }
  t->Flush();
  g_PrjDatenbank.OeffneBemerkungen(true);
  EXPECT_EQ(g_PrjDatenbank.m_pBemerkungen.get(), t);
  EXPECT_EQ(t->SucheText("GRUSS"), "Freundliche Grüße");  // the last one wins
  EXPECT_EQ(t->SucheText("FEHLT"), "");
  g_PrjDatenbank.OeffneBemerkungen(false);
  EXPECT_FALSE(g_PrjDatenbank.m_pBemerkungen);
}

TEST(ArtikelMasz, ZehnMillimeterwerteMitIhrenIds) {
  CArtikelMasz m;
  EXPECT_EQ(m.Text, "");
  EXPECT_EQ(m.ZuordNr, 0);
  for (const CWDouble& w : m.Masz) {
    EXPECT_EQ(w.Wert, 0.0);
    EXPECT_EQ(w.AnzeigeEinheit, 0x0503);
    EXPECT_EQ(w.RechenEinheit, 0x0503);
    EXPECT_EQ(w.EingabeTyp, KWX_TYP_DEZIMAL);
    EXPECT_EQ(w.Minimum, 0.0);
    EXPECT_EQ(w.Maximum, 0.0);
  }
  EXPECT_EQ(m.Masz[0].ControlId, 1024);
  EXPECT_EQ(m.Masz[0].EinheitLabelId, 1025);
  EXPECT_EQ(m.Masz[6].ControlId, 1431);
  EXPECT_EQ(m.Masz[6].EinheitLabelId, 1031);  // the unit button of dimension 3
  EXPECT_EQ(m.Masz[9].ControlId, 1434);
  EXPECT_EQ(m.Masz[9].EinheitLabelId, 1040);
}
