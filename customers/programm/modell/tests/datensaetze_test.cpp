// The record sets of the customer tool on a temporary trade database:
// settings, the phonetic code, the address record set (save, dates,
// country, steps), key signs, places, pool (key form, code page), contact
// persons, contact log (date checks, renumbering), discounts (limit,
// visibility), projects, and a written table as another dBASE reader
// sees it.
#include <sys/stat.h>

#include <fstream>

#include "customers/programm/modell/set_basis.h"
#include "customers/programm/modell/tests/umfeld.h"
#include "platform/system/process.h"
#include "platform/text/codepage.h"

using namespace kunde;

namespace {

// Drives the record sets of one open trade database and checks what reaches the tables. The tests
// share the state the fixture sets up: the database object, its folder, the settings file and the
// recorded messages. Typically a test fills the text fields of a CKunde, hands it to one record
// set, then either reads the raw table fields or reads back through the same set. Feld works on
// the record the table stands on, so a positioning call has to come before each such read. The
// class adds nothing to its base; it only gives the tests their group name.
class Saetze : public kundetest::Umfeld {};

TEST_F(Saetze, EinstellungenLesenDieHandelsdateiBeiJederAnfrage) {
  EXPECT_EQ(DatenbankRoot(), root);  // the trailing separator is gone
  EXPECT_EQ(db.m_RecSet.Pfad(AdresseLayout()), root + "/ADRESSE");
  // The settings file is changed while the database stays open; a value cached at opening would
  // fail here.
  zv::profile::writeProfileString(ini, "Datenbank", "Jahr", "2027");
  EXPECT_EQ(AktuellesJahr(), "2027");
  EXPECT_EQ(BenutzerModus(), 0);
  zv::profile::writeProfileString(ini, "User", "Modus", "1");
  EXPECT_EQ(BenutzerModus(), 1);
  EXPECT_EQ(StandardLand(), "D");
  EXPECT_EQ(LetzteNummer(), "2");
  SetzeLetzteNummer("41");
  EXPECT_EQ(LetzteNummer(), "41");
}

// ANNA and ANN show the end rule: in ANNA the second N is skipped, giving A500, while in ANN it is
// the last letter and counts, giving A550. In "Müller" the umlaut adds no digit, L gives 4 once
// and R gives 6, so one "0" fills up to M460. "öztürk" is full after z, t and r, so its k no
// longer counts.
TEST(Lautcode, NachDenBuchstabengruppen) {
  // Hand-worked: first letter kept, then the group digits of the following
  // letters, a repeated letter once (not at the end), "0" to fill to four.
  const std::pair<const char*, const char*> faelle[] = {
      {"MEIER", "M600"}, {"Schmidt", "S753"}, {"ANNA", "A500"}, {"OTTO", "O320"},
      {"B", "B000"},     {"ANN", "A550"},     {"", ""},         {"Müller", "M460"},
      {"öztürk", "Ö736"}};
  for (const auto& [name, code] : faelle) EXPECT_EQ(Lautcode(name), code) << name;
}

// One customer is saved twice; the second save must find the first record although the number was
// typed with stray blanks.
TEST_F(Saetze, AdresseSpeichernNeuUndWieder) {
  CKunde k;
  // The number is trimmed and then right-aligned in ten places: "  42 " is stored as eight blanks
  // and "42".
  k.m_KundenNr.Text = "  42 ";
  k.m_Name1.Text = " Jürgen Größer ";
  k.m_Strasse.Text = "Königsallee 5";
  k.m_Plz.Text = "40212";
  k.m_Ort.Text = "Düsseldorf";
  k.m_Land.Text = "D";
  k.m_Anrede.Text = "Herr ";
  // Only the sign before the first blank goes into the key field, here "GH"; the description
  // serves the selection list.
  k.m_KundenKey.Text = "GH Großhandel";
  bool gekappt = false;
  ASSERT_TRUE(kundetest::Speichere(db, k, gekappt));
  auto& t = db.m_RecSet.Adressen()->Tabelle();
  ASSERT_EQ(t.recordCount(), 1);
  auto f = [&](const char* n) { return db.m_RecSet.Adressen()->Feld(n); };
  EXPECT_EQ(f("KUNDENNR").raw(), "        42");
  EXPECT_EQ(f("NAME1").text(), "Jürgen Größer");
  // Windows-1252 on disk.
  EXPECT_EQ(f("NAME1").raw().substr(0, 13), zv::text::utf8ToCp1252("Jürgen Größer"));
  // The code comes from the trimmed name: J is kept, r, g and n give 6, 2 and 5, and the four
  // places are full.
  EXPECT_EQ(f("NAME1_SOUN").text(), "J625");
  EXPECT_EQ(f("ANREDE").raw().substr(0, 5), "Herr ");
  EXPECT_EQ(f("KUNDENKEY").text(), "GH");
  EXPECT_EQ(f("FREEKEY").text(), "");
  EXPECT_EQ(f("ANLEGDAT").text(), Heute());
  EXPECT_EQ(f("AENDERDAT").text(), Heute());

  // Saved again (as on a later day): the same record, the creation date
  // kept; an empty country leaves the stored one.
  f("ANLEGDAT").setText("20200101");
  // Both saves run on the same day, so the dates are set back by hand; otherwise a kept date and a
  // newly written one would look alike.
  f("AENDERDAT").setText("20200101");
  t.flush();
  k.m_Land.Text = "";
  k.m_Ort.Text = "Neuss";
  ASSERT_TRUE(kundetest::Speichere(db, k, gekappt));
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_EQ(f("ANLEGDAT").text(), "20200101");
  EXPECT_EQ(f("AENDERDAT").text(), Heute());
  EXPECT_EQ(f("LAND").text(), "D");

  // A fresh CKunde makes sure the values come from the table. KundeSuchen positions on the record
  // by number, and Lesen then copies that record, with the number trimmed again.
  CKunde g;
  g.m_KundenNr.Text = "42";
  ASSERT_TRUE(db.m_Adr.KundeSuchen(g));
  db.m_Adr.Lesen(g);
  EXPECT_EQ(g.m_KundenNr.Text, "42");
  EXPECT_EQ(g.m_Ort.Text, "Neuss");
  EXPECT_EQ(g.m_Name1.Text, "Jürgen Größer");
}

// The customers are created out of order, so the steps must follow the key and not the order of
// storage. A blank sorts before a digit, which puts nine blanks and "2" ahead of eight blanks and
// "10".
TEST_F(Saetze, SchritteInNummernfolge) {
  Kunde("2", "Zwei");
  Kunde("10", "Zehn");
  Kunde("3", "Drei");
  CKunde k;
  // Right-aligned keys: 2, 3, 10 in number order.
  ASSERT_TRUE(db.m_Adr.Erster(k));
  EXPECT_EQ(k.m_KundenNr.Text, "2");
  ASSERT_TRUE(db.m_Adr.Naechster(k));
  EXPECT_EQ(k.m_KundenNr.Text, "3");
  ASSERT_TRUE(db.m_Adr.Naechster(k));
  EXPECT_EQ(k.m_KundenNr.Text, "10");
  EXPECT_FALSE(db.m_Adr.Naechster(k));
  ASSERT_TRUE(db.m_Adr.Letzter(k));
  EXPECT_EQ(k.m_KundenNr.Text, "10");
  // A step starts from the number held in the CKunde, so setting it chooses the starting point;
  // before the lowest number there is nothing and the step returns false.
  k.m_KundenNr.Text = "2";
  EXPECT_FALSE(db.m_Adr.Vorheriger(k));
  k.m_KundenNr.Text = "";
  ASSERT_TRUE(db.m_Adr.Vorheriger(k));  // empty number: from the last
  EXPECT_EQ(k.m_KundenNr.Text, "10");

  // The overview sorts by the text of the numbers: "10" before "2".
  CKunde a, b;
  a.m_KundenNr.Text = "10";
  b.m_KundenNr.Text = "2";
  EXPECT_EQ(a.Vergleiche(b), -1);

  // A deleted customer is gone for the steps, packed or not.
  k.m_KundenNr.Text = "3";
  ASSERT_TRUE(db.m_Adr.Loeschen(k));
  k.m_KundenNr.Text = "2";
  ASSERT_TRUE(db.m_Adr.Naechster(k));
  EXPECT_EQ(k.m_KundenNr.Text, "10");
}

TEST_F(Saetze, LaenderVorgabeFuerLeereLaender) {
  Kunde("1", "Eins");
  Kunde("2", "Zwei");
  // The later of the two customers is checked below, so filling only the first record would not
  // pass.
  db.m_Adr.LandAuffuellen("A");
  CKunde k;
  k.m_KundenNr.Text = "2";
  ASSERT_TRUE(db.m_Adr.KundeSuchen(k));
  db.m_Adr.Lesen(k);
  EXPECT_EQ(k.m_Land.Text, "A");
}

TEST_F(Saetze, ListenlaeufeFuerDieAuswahl) {
  Kunde("3", "Drei", "Aachen");
  Kunde("1", "Eins", "Bonn");
  Kunde("2", "Zwei", "Celle");
  CKunde k;
  std::vector<std::string> nummern;
  // m_bWeitere carries both directions of the walk: the caller sets it to true to begin, and the
  // set clears it when no further number exists. It must be tested before m_sLaufNr is used, since
  // the last call delivers no number.
  for (k.m_bWeitere = true;;) {
    db.m_Adr.NaechsteKundenNr(k);
    if (!k.m_bWeitere) break;
    nummern.push_back(k.m_sLaufNr);
  }
  // As stored: right-aligned in 10.
  EXPECT_EQ(nummern, (std::vector<std::string>{Rechts("1"), Rechts("2"), Rechts("3")}));
  // Postcodes walk with the country: only matching records set the cursor.
  CKunde a;
  a.m_KundenNr.Text = "2";
  db.m_Adr.LandSetzen(a, "A");
  // Asks for the postcode walk to begin anew at the first record.
  db.m_Adr.m_bPlzLaufNeu = true;
  int treffer = 0, schritte = 0;
  for (k.m_bWeitere = true;;) {
    db.m_Adr.NaechstePlz(k, "A");
    if (!k.m_bWeitere) break;
    // Every record counts as a step, whether or not its country matches; m_bLandGleich tells which
    // ones do. Only customer 2 was given "A", hence three steps and one match.
    ++schritte;
    if (db.m_Adr.m_bLandGleich) ++treffer;
  }
  EXPECT_EQ(schritte, 3);
  EXPECT_EQ(treffer, 1);
}

TEST_F(Saetze, SchluesselUndOrte) {
  auto& kk = db.m_RecSet.KundenKeys()->Tabelle();
  // "HA" is stored first and "GH" twice with different descriptions: the list must come out sorted
  // and keep both "GH" entries.
  for (auto [key, bez] : {std::pair{"HA", "Handwerk"}, {"GH", "Großhandel"}, {"GH", "Großhandel Süd"}}) {
    kk.appendBlank();
    db.m_RecSet.KundenKeys()->Feld("KUNDENKEY").setText(key);
    db.m_RecSet.KundenKeys()->Feld("BEZ").setText(bez);
    kk.flush();
  }
  CKunde k;
  const auto e = db.m_KuKey.AlleEintraege(k);
  EXPECT_EQ(e, (std::vector<std::string>{"GH Großhandel", "GH Großhandel Süd", "HA Handwerk"}));

  auto& po = db.m_RecSet.PlzOrt()->Tabelle();
  for (auto ort : {"Köln", "Köln-Porz"}) {
    po.appendBlank();
    db.m_RecSet.PlzOrt()->Feld("PLZ").setText("51149");
    db.m_RecSet.PlzOrt()->Feld("ORT").setText(ort);
    po.flush();
  }
  std::string ort;
  std::vector<std::string> orte;
  // With an empty place the first match is filled in, and the result is true because the place was
  // set. All places of the postcode are listed either way.
  EXPECT_TRUE(db.m_PlzOrt.OrteZuPlz("51149", ort, orte));
  EXPECT_EQ(ort, "Köln");
  EXPECT_EQ(orte.size(), 2u);
  ort = "Porz";  // an entered place is kept
  EXPECT_FALSE(db.m_PlzOrt.OrteZuPlz("51149", ort, orte));
  EXPECT_EQ(ort, "Porz");
  EXPECT_EQ(orte.size(), 2u);
  // An unknown postcode must also empty the list, which still holds the two places of the call
  // before.
  EXPECT_FALSE(db.m_PlzOrt.OrteZuPlz("99999", ort, orte));
  EXPECT_TRUE(orte.empty());
}

TEST_F(Saetze, PoolEinmalJeKundeInOem) {
  CKunde k;
  k.m_KundenNr.Text = "7";
  k.m_Name1.Text = "Bäcker Müß";
  k.m_Ort.Text = "Fürth";
  // Its active contact person goes with it.
  ApListe l;
  k.m_ApName.Text = "Frau Jäger";
  k.m_ApTelefon.Text = "0911 1";
  db.m_Ap.Speichern(k, l, -1);
  // 0 means the pool is read as code page 850, 1 as Windows-1252; it has to agree with the bytes
  // actually stored.
  k.m_nZeichensatz = 0;
  EXPECT_TRUE(db.m_Pool.KundeAufnehmen(k, &db.m_Ap));
  EXPECT_FALSE(k.m_bImPool);
  // A second take-over of the same customer adds no record; m_bImPool tells the caller why it
  // returned false.
  EXPECT_FALSE(db.m_Pool.KundeAufnehmen(k, &db.m_Ap));
  EXPECT_TRUE(k.m_bImPool);
  auto* pool = db.m_RecSet.Pool();
  ASSERT_EQ(pool->Tabelle().recordCount(), 1);
  EXPECT_EQ(pool->Feld("KUNDENNR").raw(), PoolSchluessel("7"));
  EXPECT_EQ(pool->Feld("NAME1").raw().substr(0, 10), zv::text::utf8ToCp850("Bäcker Müß"));
  // text() decodes the field as Windows-1252, but the pool holds code page 850. Turning the text
  // back into Windows-1252 recovers the stored bytes, which are then decoded properly: "ä" is byte
  // 0x84 there, which Windows-1252 shows as a low quotation mark.
  EXPECT_EQ(zv::text::cp850ToUtf8(zv::text::utf8ToCp1252(pool->Feld("ANSPRECHP").text())), "Frau Jäger");
  auto zeilen = db.m_Pool.ListeFuellen(k);
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0].nummer, "7");
  EXPECT_EQ(zeilen[0].name1, "Bäcker Müß");

  // The character-set change converts the stored pool, each run again.
  PoolNachAnsi(*pool);
  // The conversion has gone over the table, so it is set to its first record before a field is
  // read.
  pool->Tabelle().top();
  EXPECT_EQ(pool->Feld("NAME1").text(), "Bäcker Müß");
  k.m_nZeichensatz = 1;
  EXPECT_EQ(db.m_Pool.ListeFuellen(k)[0].name1, "Bäcker Müß");

  // The number is passed by pointer; a null pointer means that no record was chosen, which is
  // refused with a message.
  const std::string nr = "7";
  EXPECT_TRUE(db.m_Pool.Entfernen(k, &nr));
  EXPECT_TRUE(db.m_Pool.ListeFuellen(k).empty());
  EXPECT_FALSE(db.m_Pool.Entfernen(k, nullptr));
  EXPECT_EQ(Texte().back(), "Kein gültiger Datensatz angegeben der gelöscht werden kann!");
}

TEST_F(Saetze, AnsprechpartnerAktivUndNummern) {
  CKunde k;
  k.m_KundenNr.Text = "5";
  ApListe l;
  for (auto name : {"Anna", "Bernd", "Carla"}) {
    db.m_Ap.ListeFuellen(k, l);
    k.m_ApName.Text = name;
    k.m_ApTelefon.Text = std::string("Tel ") + name;
    // Index -1 stores a new person instead of changing an existing row of the list.
    db.m_Ap.Speichern(k, l, -1);
  }
  // Each new person became the active one.
  std::string name = "x", tel = "y";
  db.m_Ap.ErsterAktiver(name, tel, Rechts("5"));
  EXPECT_EQ(name, "Carla");
  db.m_Ap.ListeFuellen(k, l);
  ASSERT_EQ(l.zeilen.size(), 3u);
  // Rows count from 0 and IDs from 1: row 2 is Carla with ID 3.
  EXPECT_EQ(l.aktiv, 2);
  EXPECT_EQ(k.m_ApName.Text, "Carla");  // the active one shown
  // Deleting ID 2 leaves 1 and 3; a new person then gets 4, not a second 3.
  ASSERT_TRUE(db.m_Ap.Loeschen(k, l, 1));
  db.m_Ap.ListeFuellen(k, l);
  ASSERT_EQ(l.zeilen.size(), 2u);
  EXPECT_EQ(l.zeilen[1].id, "3");
  k.m_ApName.Text = "Dora";
  db.m_Ap.Speichern(k, l, -1);
  db.m_Ap.ListeFuellen(k, l);
  EXPECT_EQ(l.zeilen.back().id, "4");
  // Renumbering closes the gap left by the deletion: 1, 3, 4 become 1, 2, 3.
  db.m_Ap.Nummerieren(k);
  db.m_Ap.ListeFuellen(k, l);
  EXPECT_EQ(l.zeilen[2].id, "3");
  // No active person: name and telephone stay.
  name = "bleibt";
  db.m_Ap.ErsterAktiver(name, tel, Rechts("6"));
  EXPECT_EQ(name, "bleibt");
  db.m_Ap.AlleLoeschen("5");
  EXPECT_TRUE(db.m_Ap.OhneAktiven(Rechts("5")));
}

TEST_F(Saetze, KontaktlogDatumspruefung) {
  CKunde k;
  k.m_KundenNr.Text = "9";
  // The cases cover the leap years (2000 and 1996 have a 29 February, 2001 has not), the length of
  // the months, years outside the accepted range, and a blank contact kind. A month typed as " 3"
  // is accepted.
  struct Fall {
    const char *tag, *monat, *jahr, *art;
    bool ok;
    const char* meldung;
  } const faelle[] = {
      {"29", "2", "2000", "Besuch", true, "Datensatz wurde gespeichert!"},
      {"29", "02", "1996", "Besuch", true, "Datensatz wurde gespeichert!"},
      {"29", "2", "2001", "Besuch", false, "Es wurde kein gültiger Tag angegeben!"},
      {"31", "8", "2010", "Besuch", true, "Datensatz wurde gespeichert!"},
      {"31", "9", "2010", "Besuch", false, "Es wurde kein gültiger Tag angegeben!"},
      {"1", "1", "1989", "Besuch", false, "Es wurde kein gültiges Jahr angegeben!"},
      {"1", "13", "2010", "Besuch", false, "Es wurde kein gültiger Monat angegeben!"},
      {"1", "1", "9999", "Besuch", false, "Es wurde kein gültiges Jahr angegeben!"},
      {"1", "1", "2010", " ", false, "Es wurde keine Kontaktart angegeben!"},
      {"5", " 3", "2011", "Anruf", true, "Datensatz wurde gespeichert!"},
  };
  for (const Fall& f : faelle) {
    k.m_bNeuerEintrag = true;
    k.m_KontaktTag.Text = f.tag;
    k.m_KontaktMonat.Text = f.monat;
    k.m_KontaktJahr.Text = f.jahr;
    k.m_KontaktArt.Text = f.art;
    k.m_KontaktText.Text = "Notiz";
    EXPECT_EQ(db.m_Info.Speichern(k), f.ok) << f.tag << "." << f.monat << "." << f.jahr;
    EXPECT_EQ(CSetInfo::Meldung(k), f.meldung) << f.tag << "." << f.monat << "." << f.jahr;
    // The check marks are set back so that each round starts from the same state, whatever the
    // previous case failed on.
    k.m_bTagOk = k.m_bMonatOk = k.m_bJahrOk = k.m_bArtOk = true;
  }
  InfoListe l;
  db.m_Info.ListeFuellen(k, l);
  // Four of the ten cases are valid. They are listed in the order of entry, not by date: the visit
  // of 2000 stands before the one of 1996.
  ASSERT_EQ(l.zeilen.size(), 4u);
  EXPECT_EQ(l.zeilen[0].nr, "1");  // the first entry is number 1
  EXPECT_EQ(l.zeilen[0].datum, "29-02-2000");
  EXPECT_EQ(l.zeilen[3].datum, "05-03-2011");  // made two-digit
  EXPECT_EQ(db.m_Info.Kontaktarten(k), (std::vector<std::string>{"Anruf", "Besuch"}));

  // Deleting entry 2 renumbers the later ones; the selected entry is
  // deleted, whatever was read last.
  l.gewaehlt = 1;
  db.m_Info.TextLesen(k, 4);
  // The question defaults to "Nein": Enter deletes nothing.
  EXPECT_FALSE(db.m_Info.Loeschen(k, l));
  EXPECT_EQ(meldungen.requests().back().buttons, kwx::Buttons::YesNoDefaultNo);
  meldungen.scriptAnswer(kwx::Answer::Yes);
  ASSERT_TRUE(db.m_Info.Loeschen(k, l));
  db.m_Info.ListeFuellen(k, l);
  ASSERT_EQ(l.zeilen.size(), 3u);
  EXPECT_EQ(l.zeilen[1].datum, "31-08-2010");
  EXPECT_EQ(l.zeilen[1].nr, "2");
  EXPECT_EQ(l.zeilen[2].nr, "3");
}

TEST_F(Saetze, RabatteJeWarengruppe) {
  auto* wg = db.m_RecSet.Warengruppen();
  for (auto [code, bez, en] : {std::tuple{"A1", "Edelstahl", 1}, {"B2", "Keramik", 2}, {"C3", "Zubehör", 1}}) {
    wg->Tabelle().appendBlank();
    wg->Feld("WG").setText(code);
    wg->Feld("BEZEICH").setText(bez);
    wg->Feld("ENABLE").setInteger(en);
    wg->Tabelle().flush();
  }
  CKunde k;
  k.m_KundenNr.Text = "12";
  // The last argument is the visibility mode: 0 lists the groups with ENABLE 1, 1 lists all three,
  // and 2 lists none.
  db.m_Wg.RabattListeBauen(k, &db.m_Rabatt, 0);
  ASSERT_EQ(k.m_Rabatte.size(), 2u);  // mode 0: ENABLE 1 only
  k.m_Rabatte[0]->m_Rabatt.Wert = 150;
  k.m_Rabatte[1]->m_Rabatt.Wert = 0;
  bool gekappt = false;
  ASSERT_TRUE(kundetest::Speichere(db, k, gekappt));
  EXPECT_TRUE(gekappt);  // cut to 100
  EXPECT_EQ(db.m_RecSet.Rabatte()->Tabelle().recordCount(), 1);  // 0 % leaves no record
  db.m_Wg.RabattListeBauen(k, &db.m_Rabatt, 1);
  ASSERT_EQ(k.m_Rabatte.size(), 3u);
  EXPECT_DOUBLE_EQ(k.m_Rabatte[0]->m_Rabatt.Wert, 100.0);
  EXPECT_DOUBLE_EQ(k.m_Rabatte[2]->m_Rabatt.Wert, 0.0);
  // Above 100 is no discount: 100.5 is cut as well.
  k.m_Rabatte[1]->m_Rabatt.Wert = 100.5;
  k.m_Rabatte[2]->m_Rabatt.Wert = 12.25;
  ASSERT_TRUE(kundetest::Speichere(db, k, gekappt));
  EXPECT_TRUE(gekappt);
  db.m_Wg.RabattListeBauen(k, &db.m_Rabatt, 1);
  EXPECT_DOUBLE_EQ(k.m_Rabatte[1]->m_Rabatt.Wert, 100.0);
  EXPECT_DOUBLE_EQ(k.m_Rabatte[2]->m_Rabatt.Wert, 12.25);
  db.m_Wg.RabattListeBauen(k, &db.m_Rabatt, 2);
  EXPECT_TRUE(k.m_Rabatte.empty());
  db.m_Rabatt.AlleLoeschen(k);
  // A missing discount record reads as 0 percent, the counterpart to a discount of 0 leaving no
  // record.
  EXPECT_DOUBLE_EQ(db.m_Rabatt.Prozent(Rechts("12"), "A1"), 0.0);
}

TEST_F(Saetze, ProjekteDesKunden) {
  auto* p = db.m_RecSet.Projekte();
  ASSERT_TRUE(p && p->IstOffen());
  struct P { const char* nr; const char* kd; double eurmrab, euroEnd, eingpre; int status; bool weg; };
  // QEB keeps the recipient's number as it took it: right-aligned from the
  // exchange file, left-aligned as typed or loaded (P-5).
  for (const P& x : {P{"P-1", "        12", 0, 500, 0, 0, false}, P{"P-2", "        12", 300, 400, 250, 3, false},
                     P{"P-3", "        12", 1, 1, 1, 1, true}, P{"P-4", "       123", 1, 1, 1, 1, false},
                     P{"P-5", "12", 1, 1, 1, 1, false}, P{"P-6", "123", 1, 1, 1, 1, false}}) {
    p->Tabelle().appendBlank();
    p->Feld("PROJEKTNR").setText(x.nr);
    // This field holds number and name together, while EMKUNDENR holds the number alone; the
    // search below is told which field to compare.
    p->Feld("KUNDENNR").setText(std::string(x.kd) + " Bäckerei");
    p->Feld("EMKUNDENR").setText(x.kd);
    p->Feld("EURMRAB").setNumber(x.eurmrab);
    p->Feld("EURO_END").setNumber(x.euroEnd);
    p->Feld("EINGPREEUR").setNumber(x.eingpre);
    p->Feld("STATUS").setInteger(x.status);
    p->Feld("AENDERUNG").setText("20260315");
    // The record is only marked as deleted and stays in the table, so the search has to skip it
    // itself.
    if (x.weg) p->Tabelle().setDeleted(true);
    p->Tabelle().flush();
  }
  // The number is compared without regard to its alignment but as a whole: "12" finds P-1, P-2 and
  // P-5, while "123" in P-4 and P-6 must not match as a mere beginning.
  const auto liste = db.m_Pro.ProjekteDesKunden("12", "EMKUNDENR");
  ASSERT_EQ(liste.size(), 3u);  // not the deleted one, not customer 123
  EXPECT_EQ(liste[0].projektNr, "P-1");
  EXPECT_EQ(liste[1].status, 3);
  EXPECT_EQ(Trim(liste[2].projektNr), "P-5");
}

TEST_F(Saetze, AndererDbaseLeserSiehtDieAdressen) {
  struct stat st {};
  // The interpreter is looked for first, so the trial import runs only when it exists; without
  // either, the test is skipped and not failed.
  if (::stat("/usr/bin/python3", &st) != 0 ||
      zv::sys::runProgram("/usr/bin/python3", {"-c", "import dbf"}, true).exitCode != 0)
    GTEST_SKIP() << "python3-dbf fehlt";
  Kunde("42", "Jürgen Größer", "Düsseldorf");
  // The tables are closed before another process opens the file, so that it reads the finished
  // record.
  db.Schliessen();
  const std::string skript = dir + "/lies.py";
  // The unnamed stream is closed at the end of this statement, so the script is complete on disk
  // before it is run. It strips the name and place but not the number, so the alignment in ten
  // places is checked too.
  std::ofstream(skript) << "import dbf, sys\n"
                           "t = dbf.Table(sys.argv[1], codepage='cp1252')\n"
                           "t.open()\n"
                           "r = t[0]\n"
                           "open(sys.argv[2], 'w', encoding='utf-8').write('|'.join([r.kundennr, r.name1.strip(), "
                           "r.ort.strip(), r.name1_soun]))\n";
  const auto r =
      zv::sys::runProgram("/usr/bin/python3", {skript, root + "/ADRESSE.DBF", dir + "/aus.txt"}, true);
  ASSERT_EQ(r.exitCode, 0);
  std::ifstream in(dir + "/aus.txt");
  std::string zeile;
  std::getline(in, zeile);
  EXPECT_EQ(zeile, "        42|Jürgen Größer|Düsseldorf|J625");
}

}  // namespace
