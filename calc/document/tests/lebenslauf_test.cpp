// The document's lifecycle and edit operations: defaults of a new plant,
// modified flag and results, undo and redo, the structure take-over with
// its joins and deletions, group copies, split and shaft switch, and the
// project record.
#include "dokument_umfeld.h"
#include "kwxlib/core/globals.h"
#include "platform/archive/archive.h"
#include "platform/profile/inifile.h"

namespace doc_test {
namespace {

TEST_F(DokumentTest, NeuesDokumentHatDieVorgaben) {
  CZorvaneDoc doc;
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_EQ(doc.Dateiart, -1);
  EXPECT_EQ(doc.IterTemp1, 13.5);
  EXPECT_EQ(doc.IterTemp2, 24.0);
  EXPECT_EQ(doc.MaxIteration, 500);
  EXPECT_EQ(doc.IterationMax, 5);
  EXPECT_TRUE(doc.DinKorrektur);
  EXPECT_DOUBLE_EQ(doc.MaxDistance, 0.3);
  EXPECT_EQ(doc.Undo.Tiefe, 10);
  g_StartModus = StartModus{};
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(dialoge.befehle, std::vector<int>{32783});
  EXPECT_EQ(doc.WaermeListe.size(), 1u);
  CZorvaneDoc zweites;
  ASSERT_TRUE(zweites.OnNewDocument());
  EXPECT_FALSE(zweites.IsModified());
}

TEST_F(DokumentTest, AenderungMachtErgebnisseUngueltig) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  doc.ErgebnisGueltig = 1;
  ErgebnisseGueltig = 1;
  doc.SetModifiedFlag(0);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  doc.SetModifiedFlag(1);
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_EQ(ErgebnisseGueltig, 0);
}

TEST_F(DokumentTest, BemerkungBehaeltDieErgebnisse) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  doc.SetModifiedFlag(0);
  doc.ErgebnisGueltig = 1;
  ErgebnisseGueltig = 1;
  doc.SetzeBemerkung("neu");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_EQ(ErgebnisseGueltig, 1);
  EXPECT_EQ(doc.Bemerkung.Text, "neu");
}

TEST_F(DokumentTest, BefehlszustaendeUndSeiten) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::OhneVerb);
  EXPECT_FALSE(doc.KannVerbindungsstueck());
  EXPECT_FALSE(doc.KannHosenstueckLage());
  doc.Aufbau.m_Hosenstueck.Wert = 2;
  EXPECT_TRUE(doc.KannHosenstueckLage());
  doc.Aufbau.m_HosenstueckZusatz.Wert = 1;
  EXPECT_FALSE(doc.KannHosenstueckLage());
  EXPECT_FALSE(doc.KannDruckverhaeltnisse());

  doc.SetModifiedFlag(0);
  CSauger sauger;
  sauger = doc.Sauger;
  EXPECT_FALSE(doc.UebernimmDialog(101, &sauger));
  EXPECT_FALSE(doc.IsModified());
  sauger.m_Wert1 = 0;
  EXPECT_TRUE(doc.UebernimmDialog(101, &sauger));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.Abfrage(50, 0, 0), 1);  // a fan is in use
  EXPECT_FALSE(doc.UebernimmDialog(999, &sauger));

  const CLuftVerbund verbund = doc.BereiteRaumVerbundVor();
  ASSERT_FALSE(verbund.Feuerstaetten.empty());
  EXPECT_EQ(verbund.Feuerstaetten[0].Nennleistung.Wert, 10.0);
}

// Messages to the plant view: without a view a send answers 0; the close
// message before a change reaches the view's take-over of an open page.
// The fan input 41033 is open while a fan is in use, or with "Sauger"/
// "Aktiv" and valid results.
TEST_F(DokumentTest, NachrichtenAnDieAnsichtUndSaugerBefehl) {
  struct Ansicht : doc_test::Aufzeichnung {
    std::vector<std::pair<int, int>> geschlossen;
    std::vector<unsigned> gepostet;
    int SchliesseEingabe(int w, int l) override {
      geschlossen.push_back({w, l});
      return 1;
    }
    void PosteAnAnsicht(unsigned n, std::intptr_t, std::intptr_t) override { gepostet.push_back(n); }
  } ansicht;
  CZorvaneDoc doc;
  EXPECT_EQ(doc.SendeAnAnsicht(KWXDlgCloseMessage(), 1, -1), 0);  // headless: nobody answers
  SetzeDokumentDialoge(&ansicht);
  EXPECT_EQ(doc.SendeAnAnsicht(KWXDlgCloseMessage(), 1, -1), 1);
  EXPECT_EQ(doc.SendeAnAnsicht(0x400, 1, -1), 0);
  doc.PosteAnAnsicht(0x401, 0, 0);
  EXPECT_EQ(ansicht.gepostet, std::vector<unsigned>{0x401});
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 2;
  doc.UebernimmAufbau(neu, 1, false);
  ASSERT_FALSE(ansicht.geschlossen.empty());
  EXPECT_EQ(ansicht.geschlossen.back(), std::make_pair(1, -1));
  SetzeDokumentDialoge(&dialoge);

  struct Fall {
    std::uint32_t ohneSauger;
    const char* aktiv;
    int gueltig;
    bool offen;
  } faelle[] = {{0, "0", 0, true}, {1, "0", 1, false}, {1, "1", 0, false}, {1, "1", 1, true}};
  for (const Fall& f : faelle) {
    doc.Sauger.m_Wert1 = f.ohneSauger;
    ProfilSchreibeString("Sauger", "Aktiv", f.aktiv);
    doc.ErgebnisGueltig = f.gueltig;
    EXPECT_EQ(doc.KannSauger(), f.offen) << f.ohneSauger << f.aktiv << f.gueltig;
  }
}

TEST_F(DokumentTest, RueckgaengigUndWiederherstellen) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  doc.OnRueckgaengig();  // nothing to undo
  EXPECT_EQ(doc.WaermeListe[0]->m_QnVL.Wert, 10.0);

  doc.MerkeBerechnung(doc.SchrittJetzt());  // first calculation: Qn 10
  doc.WaermeListe[0]->m_QnVL.Wert = 20.0;
  doc.MerkeBerechnung(doc.SchrittJetzt());  // second calculation: Qn 20
  doc.WaermeListe[0]->m_QnVL.Wert = 30.0;
  ASSERT_TRUE(doc.KannRueckgaengig());
  doc.OnRueckgaengig();
  EXPECT_EQ(doc.WaermeListe[0]->m_QnVL.Wert, 10.0);
  EXPECT_EQ(doc.Auswahl, -1);
  ASSERT_TRUE(doc.KannWiederherstellen());
  doc.OnWiederherstellen();
  EXPECT_EQ(doc.WaermeListe[0]->m_QnVL.Wert, 30.0);
}

TEST_F(DokumentTest, UndoTiefeVerwirftDenAeltestenSchritt) {
  // A depth below 1 keeps one step, as a depth of 1 does (it cannot drop
  // the oldest copy of an empty store before the first push).
  struct Fall {
    const char* tiefe;
    int schritte;
    double nachLetztemUndo;
  };
  for (const Fall& f : {Fall{"2", 2, 2.0}, Fall{"0", 1, 3.0}, Fall{"-3", 1, 3.0}}) {
    SCOPED_TRACE(f.tiefe);
    zv::profile::IniFile ini;
    ini.setString("Global", "UndoBuffer", f.tiefe);
    ini.save(ProgrammProfil());
    CZorvaneDoc doc;
    BaueAnlage(doc, Art::MitVerb);
    for (double qn : {1.0, 2.0, 3.0, 4.0}) {
      doc.WaermeListe[0]->m_QnVL.Wert = qn;
      doc.MerkeBerechnung(doc.SchrittJetzt());
    }
    EXPECT_EQ(doc.Undo.AnzahlUndo(), f.schritte);
    for (int i = 0; i < f.schritte; ++i) doc.OnRueckgaengig();
    EXPECT_EQ(doc.WaermeListe[0]->m_QnVL.Wert, f.nachLetztemUndo);
    EXPECT_FALSE(doc.KannRueckgaengig());
  }
}

// A snapshot reuses the document the full list drops; it must not carry
// the room-air compound of the plant it held before.
TEST_F(DokumentTest, WiederverwendeterSchnappschussVergisstSeinenLuftverbund) {
  zv::profile::IniFile ini;
  ini.setString("Global", "UndoBuffer", "1");
  ini.save(ProgrammProfil());
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  for (double qn : {1.0, 2.0, 3.0, 4.0}) {
    doc.WaermeListe[0]->m_QnVL.Wert = qn;
    doc.LuftVerbund.EingabeStatus = qn == 1.0 ? 1 : 0;  // a compound only in the first plant
    doc.MerkeBerechnung(doc.SchrittJetzt());
  }
  ASSERT_EQ(doc.Undo.AnzahlUndo(), 1);
  doc.OnRueckgaengig();
  EXPECT_EQ(doc.WaermeListe[0]->m_QnVL.Wert, 3.0);
  EXPECT_EQ(doc.LuftVerbund.EingabeStatus, 0);
}

TEST_F(DokumentTest, LadenLeertUndoUndMerktDieAnlage) {
  CZorvaneDoc quelle;
  BaueAnlage(quelle, Art::MitVerb);
  const std::string daten = quelle.SpeichereInDaten("Anlage.ZQ1");
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  doc.MerkeBerechnung(doc.SchrittJetzt());
  doc.MerkeBerechnung(doc.SchrittJetzt());
  ASSERT_TRUE(doc.LadeAusDaten(daten, "Anlage.ZQ1"));
  EXPECT_FALSE(doc.KannRueckgaengig());
  // The loaded plant is the step an undo after the next calculation
  // brings back.
  ASSERT_TRUE(doc.LetzteBerechnung);
  CZorvaneDoc zurueck;
  zurueck.StelleHer(*doc.LetzteBerechnung);
  EXPECT_EQ(zurueck.WaermeListe[0]->m_Hersteller.Text, "Hersteller 1");
  EXPECT_EQ(zurueck.Projekt.Text(CProjekt::NUMMER), "");  // project data are not copied
}

TEST_F(DokumentTest, GleicheStrukturSetztNurVorgaben) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  CVerb* vorher = doc.VerbListe[0].get();
  doc.SetModifiedFlag(0);
  doc.UebernimmAufbau(doc.Aufbau, 1, false);
  EXPECT_EQ(dialoge.befehle, std::vector<int>{40001});
  EXPECT_EQ(doc.VerbListe[0].get(), vorher);
  EXPECT_FALSE(doc.IsModified());
  doc.UebernimmAufbau(doc.Aufbau, 3, false);
  EXPECT_EQ(dialoge.meldungen, std::vector<std::string>{"Fehler beim Öffnen des Eingabedialoges"});
}

TEST_F(DokumentTest, WenigerAbschnitteLoeschenDieOberen) {
  CZorvaneDoc doc;
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 3;
  doc.UebernimmAufbau(neu, 1, true);
  ASSERT_EQ(doc.SchornListe.size(), 4u);
  for (auto& s : doc.SchornListe) s->Zusatztext.Text = "Abschnitt " + std::to_string(s->Belegung);
  neu.m_AbsSchorn.Wert = 1;
  doc.UebernimmAufbau(neu, 1, true);
  ASSERT_EQ(doc.SchornListe.size(), 2u);
  EXPECT_EQ(doc.SchornListe[0]->Zusatztext.Text, "Abschnitt 1");
  EXPECT_EQ(doc.SchornListe[1]->Zusatztext.Text, "Abschnitt 2");
}

struct JaDialoge : Aufzeichnung {
  bool FrageZusammenfuehren(int, int) override { return true; }
};

TEST_F(DokumentTest, NebenluftAusFuehrtVerbindungsstueckeZusammen) {
  JaDialoge ja;
  SetzeDokumentDialoge(&ja);
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Nebenluft);
  ASSERT_EQ(doc.VerbListe.size(), 2u);
  doc.VerbListe[0]->Laenge.Wert = 1.0;
  doc.VerbListe[1]->Laenge.Wert = 2.0;
  CAufBauE neu = doc.Aufbau;
  neu.m_Nebenluft.Wert = 0;
  neu.m_AbsVerb.Wert = 1;
  doc.UebernimmAufbau(neu, 1, true);
  ASSERT_EQ(doc.VerbListe.size(), 1u);
  EXPECT_DOUBLE_EQ(doc.VerbListe[0]->Laenge.Wert, 3.0);
  EXPECT_EQ(doc.Aufbau.AbsVerb(), 0);
  SetzeDokumentDialoge(&dialoge);
}

TEST_F(DokumentTest, LuftfuehrungNachSystemart) {
  struct Fall {
    int art;
    bool mehrfach;
    std::vector<int> modi;  // bottom section first
  };
  for (const Fall& f : {Fall{0x10000220, false, {0, 2, 2, 2}}, Fall{0x10000110, false, {1, 1, 1}},
                        Fall{0x10000220, true, {0, 2, 2}}}) {
    CZorvaneDoc doc;
    CAufBauE neu = doc.Aufbau;
    neu.m_Systemart.Wert = f.art;
    if (f.mehrfach) {
      neu.m_AbsSchorn.Wert = 0;
      neu.m_AnzBelegungen.Wert = 3;
      for (int o = 0; o < 3; ++o) neu.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert = 1;
      doc.Mehrfachbelegung = 1;
      doc.UebernimmAufbauMF(neu, 1);
    } else {
      neu.m_AbsSchorn.Wert = 2;
      doc.UebernimmAufbau(neu, 1, true);
    }
    std::vector<int> modi;
    for (auto& s : doc.SchornListe) modi.push_back(s->Luftfuehrung);
    EXPECT_EQ(modi, f.modi) << std::hex << f.art << " " << f.mehrfach;
  }
}

// The multiple-occupancy rebuild: rooms are one room when every record
// names the same room; the room values follow the room's identifier, not
// the appliance's place; a connecting piece divided into sections gets a
// piece per further section; the annular-gap kind gives every piece its
// duct; the head's drawing style comes from the profile.
TEST_F(DokumentTest, MehrfachListenRaeumeUndVerbindungsstuecke) {
  CZorvaneDoc doc;
  doc.SetzeAktuell();
  ProfilSchreibeString("Global", "NavigateNeu", "1");
  BaueAnlage(doc, Art::Mehrfach);  // occupancy 1: two appliances, occupancy 2: one
  ASSERT_EQ(doc.RaumListeMF.size(), 3u);
  EXPECT_EQ(doc.GemeinsamerRaum, 1);  // no record names a room of its own
  EXPECT_EQ(doc.KopfZeichenstil, 1);

  // Separate rooms: an installation room with a ventilation compound gives
  // every record 4.0 Pa with exponent 1.5.
  doc.AufRaum.Zuluftart.Wert = 1;
  const std::uint32_t raum[] = {1, 2, 2};
  for (std::size_t i = 0; i < 3; ++i) doc.RaumListeMF[i]->RaumNummer = raum[i];
  CAufBauE neu = doc.Aufbau;
  neu.m_FstJeBelegung[1].Wert = 2;
  doc.UebernimmAufbauMF(neu, 1);
  ASSERT_EQ(doc.RaumListeMF.size(), 4u);
  EXPECT_EQ(doc.GemeinsamerRaum, 0);
  for (const auto& r : doc.RaumListeMF) {
    EXPECT_EQ(r->GemeinsamerRaum, 0u);
    EXPECT_DOUBLE_EQ(r->Foerderdruck.Wert, 4.0);
    EXPECT_DOUBLE_EQ(r->Exponent.Wert, 1.5);
  }

  // A record takes the values of its room's first record.
  const double druck[] = {5.0, 6.0, 7.0, 8.0};
  for (std::size_t i = 0; i < 4; ++i) doc.RaumListeMF[i]->Foerderdruck.Wert = druck[i];
  doc.RaumListeMF[3]->RaumNummer = 1;
  neu = doc.Aufbau;
  neu.m_Systemart.Wert = 0x20010000;  // connecting pieces with annular gap
  neu.m_VerbAbschnitte.At(0, 0).Wert = 3;
  doc.UebernimmAufbauMF(neu, 1);
  ASSERT_EQ(doc.RaumListeMF.size(), 4u);
  // The list runs from the top occupancy: rooms 1, none, 2 and (now) 1.
  const double erwartet[] = {5.0, 6.0, 7.0, 5.0};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(doc.RaumListeMF[i]->Foerderdruck.Wert, erwartet[i]) << i;

  // Two appliances: three pieces, one of them divided into three sections:
  // five pieces in occupancy 1.
  std::vector<int> positionen;
  for (const auto& v : doc.VerbListe) {
    EXPECT_EQ(v->Luftfuehrung, 3);
    if (v->Belegung == 1) positionen.push_back(v->Position);
  }
  EXPECT_EQ(positionen, (std::vector<int>{5, 4, 3, 2, 1}));
}

// Command 41043: only a dialog closed with devices fitted changes the plant.
TEST_F(DokumentTest, DruckverhaeltnisseMitEingebautenGeraeten) {
  struct Dialog : doc_test::Aufzeichnung {
    bool ok = false, eingebaut = false;
    bool ZeigeDruckverhaeltnisse(CZorvaneDoc&, bool& g) override {
      g = eingebaut;
      return ok;
    }
  } dialog;
  SetzeDokumentDialoge(&dialog);
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  EXPECT_EQ(doc.Befehlszustand(41043), 0);  // no valid results
  doc.ErgebnisGueltig = 1;
  EXPECT_EQ(doc.Befehlszustand(41043), 1);
  EXPECT_EQ(doc.Befehlszustand(40005), -1);  // the run's, not the document's
  struct Fall {
    bool ok, eingebaut, aendert;
  } faelle[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const Fall& f : faelle) {
    dialog.ok = f.ok;
    dialog.eingebaut = f.eingebaut;
    dialog.befehle.clear();
    doc.SetModifiedFlag(0);
    EXPECT_TRUE(doc.OnBefehl(41043));
    EXPECT_EQ(doc.IsModified(), f.aendert);
    EXPECT_EQ(dialog.befehle, f.aendert ? std::vector<int>{40005} : std::vector<int>{});
  }
  SetzeDokumentDialoge(&dialoge);
}

TEST_F(DokumentTest, AbschnittAuswahlUndFinder) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::MitVerb);
  ASSERT_EQ(doc.VerbListe.size(), 1u);
  EXPECT_EQ(doc.GetAbschnitt(1), doc.VerbListe[0].get());
  EXPECT_EQ(doc.GetAbschnitt(5), doc.SchornListe[1].get());
  EXPECT_EQ(doc.GetAbschnitt(9), nullptr);
  EXPECT_THROW(doc.GetAbschnitt(2), std::invalid_argument);
  EXPECT_EQ(doc.FindeKomponente(MODUL_SKOPF, 0, 0), &doc.SKopf);
  EXPECT_EQ(doc.FindeKomponente(MODUL_NEBENLUFT, 1, 1), nullptr);
  doc.SetAktSchorn(doc.SchornListe[1].get());
  EXPECT_EQ(doc.EditSchorn, 1);
}

TEST_F(DokumentTest, KopienAufGruppeUndAlleAbschnitte) {
  CZorvaneDoc doc;
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 2;
  neu.m_Aufsatz.Wert = 1;
  doc.UebernimmAufbau(neu, 1, true);
  ASSERT_EQ(doc.SchornListe.size(), 4u);
  ASSERT_TRUE(doc.SchornListe.back()->Aufsatz);
  CSchorn& quelle = *doc.SchornListe[0];
  quelle.Dh.Wert = 0.25;
  const double aufsatzDh = doc.SchornListe.back()->Dh.Wert;
  doc.QuerschnittAufAlle(quelle);
  EXPECT_EQ(doc.SchornListe[1]->Dh.Wert, 0.25);
  EXPECT_EQ(doc.SchornListe[2]->Dh.Wert, 0.25);
  EXPECT_EQ(doc.SchornListe.back()->Dh.Wert, aufsatzDh);
  EXPECT_EQ(doc.SchornListe[1]->Belegung, 2);
  EXPECT_EQ(g_Kopiermodus, -1);

  doc.SchornListe[0]->Gruppe = doc.SchornListe[2]->Gruppe = 5;
  doc.SchornListe[0]->Zusatztext.Text = "Gruppe 5";
  doc.SchornAufGruppe(*doc.SchornListe[0]);
  EXPECT_EQ(doc.SchornListe[2]->Zusatztext.Text, "Gruppe 5");
  EXPECT_EQ(doc.SchornListe[2]->Belegung, 3);
  EXPECT_NE(doc.SchornListe[1]->Zusatztext.Text, "Gruppe 5");
  EXPECT_EQ(doc.KleinsterAbschnittWert(0), 9999.0);
}

TEST_F(DokumentTest, TeilenUndSchachtNurWoEsPasst) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Nebenluft);
  doc.VerbListe[0]->EingabeStatus = 0;
  const double laenge = doc.VerbListe[0]->Laenge.Wert;
  doc.TeileRohr(0, false, false);
  EXPECT_EQ(doc.VerbListe[0]->Laenge.Wert, laenge);
  EXPECT_EQ(doc.Teilungen[0], 0);

  const std::string vorher = doc.SpeichereInDaten("Anlage.ZQ1");
  for (auto& s : doc.SchornListe) ASSERT_EQ(s->GetLuftfuehrung(), 0);
  doc.SchachtUmschalten(0, 0);
  EXPECT_EQ(doc.SpeichereInDaten("Anlage.ZQ1"), vorher);

  doc.SchachtUmschalten(1, 0);
  EXPECT_EQ(doc.SchornListe[0]->DhS.Wert, 0.16);
  EXPECT_EQ(doc.SchornListe[0]->Dh.Wert, 0.0);
  EXPECT_EQ(doc.SchornListe[0]->EingabeStatus, 3);
}

// Command 41027 offers the split at the breeches piece again: a split the
// user confirms changes the plant and asks for a new calculation; a
// cancelled one changes nothing.
TEST_F(DokumentTest, LageHosenstueckTeiltErneut) {
  struct Teilen : doc_test::Aufzeichnung {
    bool ok = true;
    bool ZeigeTeilung(Teilung& t) override {
      if (!ok) return false;
      t.LaengeA = 0.4;
      t.LaengeB = 1.1;
      return true;
    }
  } teilen;
  SetzeDokumentDialoge(&teilen);
  CZorvaneDoc doc;
  doc.SetzeAktuell();
  BaueAnlage(doc, Art::Nebenluft);
  doc.Aufbau.m_Hosenstueck.Wert = 1;
  ASSERT_TRUE(doc.KannHosenstueckLage());
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    teilen.ok = ok;
    teilen.befehle.clear();
    doc.SetModifiedFlag(0);
    doc.ErgebnisGueltig = 1;
    EXPECT_TRUE(doc.OnBefehl(41027));
    EXPECT_EQ(doc.IsModified(), ok);
    EXPECT_EQ(doc.ErgebnisGueltig, ok ? 0 : 1);
    EXPECT_EQ(teilen.befehle, ok ? std::vector<int>{40005} : std::vector<int>{});
    EXPECT_DOUBLE_EQ(doc.VerbListe[0]->Laenge.Wert, ok ? 0.4 : 1.5);
  }
  SetzeDokumentDialoge(&dialoge);
}

TEST_F(DokumentTest, ProjektAlteFassungenUndVergleich) {
  CProjekt p;
  p.Text(CProjekt::EORT) = "12345 Süderstadt";
  p.Text(CProjekt::SORT) = "Nordheim";
  p.Text(CProjekt::EPLZ) = "neu";
  // A version-19 record: values 1-9, 17-21 and the customer values.
  zv::archive::ArchiveWriter ar;
  for (int i = CProjekt::NUMMER; i <= CProjekt::EFAX; ++i) p.Werte[i].Serialize(ar);
  for (int i = CProjekt::SNAME1; i <= CProjekt::ANREDE; ++i) p.Werte[i].Serialize(ar);
  for (int i : {CProjekt::KDNR, CProjekt::MATCHCODE, CProjekt::VERTNR}) p.Werte[i].Serialize(ar);
  CProjekt alt;
  zv::archive::ArchiveReader leser(ar.data());
  alt.Serialize(leser, 19);
  EXPECT_TRUE(leser.atEnd());
  EXPECT_EQ(alt.Text(CProjekt::EPLZ), "12345");
  EXPECT_EQ(alt.Text(CProjekt::EORT), "Süderstadt");
  EXPECT_EQ(alt.Text(CProjekt::SPLZ), "");
  EXPECT_EQ(alt.Text(CProjekt::SORT), "Nordheim");
  EXPECT_EQ(alt.HoeheEmpfaenger, -99.0);
  EXPECT_EQ(alt.Status, 1);  // files before 51 load as complete

  CProjekt kopie = alt;
  kopie.Status = 0;
  kopie.HoeheStandort = 300.0;
  EXPECT_TRUE(kopie == alt);
  kopie.Reserviert[2] = "x";
  EXPECT_FALSE(kopie == alt);
}

// The project data name an unsaved plant's first save, not its path: the
// number without the blank the proposal ends with, the extension of the
// occupancy at the time of the save. The path stays empty.
TEST_F(DokumentTest, ProjektGibtDemErstenSpeichernDenNamen) {
  zv::profile::IniFile ini;
  ini.setString("Global", "DatPfad", "/daten");
  ini.save(ProgrammProfil());
  struct Fall {
    std::string nummer, name;
  };
  for (const Fall& f : {Fall{"4711", "4711.ZQ1"}, Fall{"", "Unbenann.ZQ1"}, Fall{"../x/y", ".._x_y.ZQ1"},
                        Fall{"2026 000 ", "2026 000.ZQ1"}, Fall{"  ", "Unbenann.ZQ1"}}) {
    SCOPED_TRACE(f.nummer);
    CZorvaneDoc doc;
    CProjekt p;
    p.Text(CProjekt::NUMMER) = f.nummer;
    doc.SetModifiedFlag(0);
    EXPECT_EQ(doc.VorgeschlagenerDateiname(), "");
    doc.UebernimmProjekt(p);
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.VorgeschlagenerDateiname(), f.name);
    EXPECT_EQ(doc.Projekt.Status, 1);
    EXPECT_EQ(doc.IsModified(), !f.nummer.empty());
    doc.Mehrfachbelegung = 1;
    EXPECT_EQ(doc.VorgeschlagenerDateiname(), f.name.substr(0, f.name.size() - 1) + "3");
  }
}

// A save may replace the file the plant came from or went to while that
// file holds what it held then; a file written by another plant since, or
// any other file, is not its own.
TEST_F(DokumentTest, EigeneDateiBisEinAndererSieSchreibt) {
  CZorvaneDoc a, b;
  BaueAnlage(a, Art::MitVerb);
  BaueAnlage(b, Art::MitVerb);
  const std::string pfad = Pfad("anlage.ZQ1"), andere = Pfad("andere.ZQ1");
  EXPECT_FALSE(a.IstEigeneDatei(pfad));
  ASSERT_TRUE(a.OnSaveDocument(pfad));
  EXPECT_TRUE(a.IstEigeneDatei(pfad));
  EXPECT_FALSE(b.IstEigeneDatei(pfad));
  ASSERT_TRUE(b.OnSaveDocument(andere));
  EXPECT_FALSE(a.IstEigeneDatei(andere));
  CZorvaneDoc c;
  ASSERT_TRUE(c.OnOpenDocument(pfad));
  EXPECT_TRUE(c.IstEigeneDatei(pfad));
  b.Bemerkung.Text = "die zweite Anlage";
  ASSERT_TRUE(b.OnSaveDocument(pfad));
  EXPECT_FALSE(a.IstEigeneDatei(pfad));
  EXPECT_FALSE(c.IstEigeneDatei(pfad));
  EXPECT_TRUE(b.IstEigeneDatei(pfad));
}

// The basic data take the site's height, the recipient's only when the
// site's is not known, and keep a height the planner entered.
TEST_F(DokumentTest, ProjektGibtDenGrunddatenDieHoeheDesStandorts) {
  const struct Fall {
    double empfaenger, standort, erwartet;
  } faelle[] = {{5.0, 914.0, 914.0}, {5.0, -99.0, 5.0}, {-99.0, 914.0, 914.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.standort);
    CZorvaneDoc doc;
    CProjekt p;
    p.HoeheEmpfaenger = f.empfaenger;
    p.HoeheStandort = f.standort;
    doc.UebernimmProjekt(p);
    EXPECT_DOUBLE_EQ(doc.Aufbau.m_Grunddaten.m_GeoHoehe.Wert, f.erwartet);
    EXPECT_EQ(doc.Aufbau.m_Grunddaten.m_GeoHoehe.Status, 2);
  }
  CZorvaneDoc doc;
  CGrunddaten& g = doc.Aufbau.m_Grunddaten;
  g.m_GeoHoehe.Wert = 1120.0;
  g.m_GeoHoehe.Status = 0;
  g.m_Status = 1;
  CProjekt p;
  p.HoeheStandort = 914.0;
  doc.UebernimmProjekt(p);
  EXPECT_DOUBLE_EQ(g.m_GeoHoehe.Wert, 1120.0);
}

TEST_F(DokumentTest, SpeichernBehaeltDieDateiart) {
  CZorvaneDoc doc;
  BaueAnlage(doc, Art::Mehrfach);
  doc.Dateiart = -1;
  ASSERT_TRUE(doc.OnDateiSpeichern(Pfad("Anlage.ZQ3")));
  EXPECT_EQ(doc.Dateiart, -1);
}

}  // namespace
}  // namespace doc_test
