// The customer form's rules without its window: number proposal, the save
// checks with their messages, the overwrite question, the save question,
// delete with what hangs on the customer, and the take-over into the
// exchange file.
#include "customers/programm/modell/formular.h"
#include "customers/programm/modell/set_basis.h"
#include "customers/programm/modell/tests/umfeld.h"

using namespace kunde;

namespace {

class Form : public kundetest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    form = std::make_unique<CKundenForm>(db, k, bz);
  }
  void TearDown() override {
    form.reset();
    Umfeld::TearDown();
  }
  // A complete address in the form.
  void Adresse(const std::string& nr, const std::string& name) {
    k.m_KundenNr.Text = nr;
    k.m_Name1.Text = name;
    k.m_Strasse.Text = "Lindenweg 3";
    k.m_Plz.Text = "90402";
    k.m_Ort.Text = "Nürnberg";
  }
  std::string Letzte() const { return meldungen.requests().empty() ? "" : meldungen.requests().back().text; }

  Befehlszeile bz;
  CKunde k;
  std::unique_ptr<CKundenForm> form;
};

TEST_F(Form, NummernVorschlag) {
  Kunde("42", "A");
  Kunde("43", "B");
  SetzeLetzteNummer("41");
  form->Neu();
  EXPECT_EQ(k.m_KundenNr.Text, "44");
  EXPECT_TRUE(form->IstNeu());
  // The first proposal without a profile value is 3; a text that is no
  // number starts at 1.
  SetzeLetzteNummer("abc");
  form->Neu();  // nothing typed: no question
  EXPECT_EQ(k.m_KundenNr.Text, "1");
}

TEST_F(Form, SpeichernPruefungen) {
  struct Fall {
    const char *nr, *name, *str, *plz, *ort, *plzpf, *postfach;
    bool gespeichert;
    const char* meldung;
  } const faelle[] = {
      {"", "X", "S", "1", "O", "", "", false,
       "Kein gültiger Datensatz angegeben, der gespeichert werden kann!\n\n(z.B. fehlende KundenNr)"},
      {"1 2", "X", "S", "1", "O", "", "", false,
       "! Achtung ! Ungültige Eingabe!\n(Es dürfen keine Leerzeichen in der Kundennummer vorkommen!)"},
      {"12", " ", "S", "1", "O", "", "", false,
       "Der Datensatz kann nicht gespeichert werden, da kein Name eingegeben wurde!"},
      {"12", "X", "S", "1", "", "", "", false,
       "Die Adressdaten sind nicht komplett!\nAdressdaten bestehen entweder aus:\n\nStraße, PLZ, Ort\n\noder\n\n"
       "PLZ-PF, Postfach !"},
      {"12", "X", "", "", "", "90001", "1234", true, "Datensatz wurde gespeichert!"},
  };
  for (const Fall& f : faelle) {
    form->FormLeeren();
    k.m_KundenNr.Text = f.nr;
    k.m_Name1.Text = f.name;
    k.m_Strasse.Text = f.str;
    k.m_Plz.Text = f.plz;
    k.m_Ort.Text = f.ort;
    k.m_PlzPf.Text = f.plzpf;
    k.m_Postfach.Text = f.postfach;
    const size_t vorher = meldungen.requests().size();
    EXPECT_EQ(form->Speichern(), f.gespeichert) << f.nr;
    if (!f.gespeichert) {
      ASSERT_GT(meldungen.requests().size(), vorher);
      EXPECT_EQ(Letzte(), f.meldung);
      EXPECT_EQ(db.m_RecSet.Adressen()->Tabelle().recordCount(), 0);
    }
  }
  // Saved: the empty free key went in as "...", the number into LastNr,
  // the default country into the record.
  auto* a = db.m_RecSet.Adressen();
  ASSERT_EQ(a->Tabelle().recordCount(), 1);
  a->Tabelle().top();
  EXPECT_EQ(a->Feld("FREEKEY").text(), "...");
  EXPECT_EQ(a->Feld("LAND").text(), "D");
  EXPECT_EQ(LetzteNummer(), "12");
}

TEST_F(Form, UeberschreibenNurBeiGeaenderterNummer) {
  Kunde("7", "Alt");
  k.m_KundenNr.Text = "7";
  form->Laden();
  EXPECT_EQ(k.m_Name1.Text, "Alt");
  // Loaded and not touched: overwritten without a question.
  k.m_Name1.Text = "Neu";
  ASSERT_TRUE(form->Speichern());
  EXPECT_TRUE(meldungen.requests().empty());
  // A new customer typed with the number of an existing one: asked; "Nein"
  // keeps the stored one.
  form->FormLeeren();
  form->Neu();
  Adresse("7", "Fremd");
  meldungen.scriptAnswer(kwx::Answer::No);
  EXPECT_FALSE(form->Speichern());
  EXPECT_EQ(Letzte(), "! Achtung ! Es existiert bereits ein Kunde unter dieser Nummer!\nSoll dieser überschrieben werden?");
  CKunde g;
  g.m_KundenNr.Text = "7";
  db.m_Adr.KundeSuchen(g);
  db.m_Adr.Lesen(g);
  EXPECT_EQ(g.m_Name1.Text, "Neu");
}

TEST_F(Form, RabattUeber100WirdGekapptUndGemeldet) {
  auto* wg = db.m_RecSet.Warengruppen();
  wg->Tabelle().appendBlank();
  wg->Feld("WG").setText("A1");
  wg->Feld("ENABLE").setInteger(1);
  wg->Tabelle().flush();
  Adresse("8", "Rabattkunde");
  form->Laden();
  ASSERT_EQ(k.m_Rabatte.size(), 1u);
  k.m_Rabatte[0]->m_Rabatt.Wert = 120;
  ASSERT_TRUE(form->Speichern());
  EXPECT_NE(Letzte().find("Es wurde mindestens ein Rabatt über 100% gesetzt!"), std::string::npos);
  ASSERT_EQ(k.m_Rabatte.size(), 1u);  // reloaded
  EXPECT_DOUBLE_EQ(k.m_Rabatte[0]->m_Rabatt.Wert, 100.0);
}

TEST_F(Form, SicherungsfrageSchuetztAenderungen) {
  Kunde("1", "Eins");
  Kunde("2", "Zwei");
  form->ErsteLadung();
  EXPECT_EQ(k.m_Name1.Text, "Eins");
  // Changed and changed back: nothing to ask.
  k.m_Name2.Text = "x";
  EXPECT_TRUE(form->Geaendert());
  k.m_Name2.Text = "";
  EXPECT_FALSE(form->Geaendert());
  // A change before a step is asked for; "Ja" saves it.
  k.m_Name2.Text = "GmbH";
  meldungen.scriptAnswer(kwx::Answer::Yes);
  form->Navigieren(Schritt::Vor);
  EXPECT_EQ(meldungen.requests().at(0).text,
            "Der zur Zeit aktive Kunde wurde verändert und nicht gespeichert.\n\n Soll die Veränderung jetzt "
            "gespeichert werden? ");
  EXPECT_EQ(k.m_KundenNr.Text, "2");
  CKunde g;
  g.m_KundenNr.Text = "1";
  db.m_Adr.KundeSuchen(g);
  db.m_Adr.Lesen(g);
  EXPECT_EQ(g.m_Name2.Text, "GmbH");
  // ">>>" on the last: message, the customer stays.
  form->Navigieren(Schritt::Vor);
  EXPECT_EQ(Letzte(), "Letzter Datensatz erreicht!");
  EXPECT_EQ(k.m_KundenNr.Text, "2");
  // End with a change: "Ja" but the save is refused: the program stays.
  k.m_Name1.Text = " ";
  meldungen.scriptAnswer(kwx::Answer::Yes);
  struct Ende : FormAnsicht {
    bool beendet = false;
    void WerteHolen() override {}
    void WerteZeigen() override {}
    void Fokus(int) override {}
    void NummerLabel(const std::string&) override {}
    void LoeschenAktiv(bool) override {}
    void Fortschritt(int) override {}
    void Statuszeile(const std::string&) override {}
    void SeiteNeu() override {}
    void SeiteSpeichern() override {}
    void Beenden() override { beendet = true; }
    void AnredeWaehlen(const std::string&) override {}
    void SchluesselWaehlen(const std::string&) override {}
    void OrteZeigen(const std::vector<std::string>&) override {}
  } ansicht;
  form->SetzeAnsicht(&ansicht);
  form->Ende();
  EXPECT_FALSE(ansicht.beendet);
  EXPECT_EQ(Letzte(), "Der Datensatz kann nicht gespeichert werden, da kein Name eingegeben wurde!");
  meldungen.scriptAnswer(kwx::Answer::No);
  form->Ende();
  EXPECT_TRUE(ansicht.beendet);
  form->SetzeAnsicht(nullptr);
}

// A new user's empty customer table: the start says how to add the first
// customer, once; only moving through the empty table warns.
TEST_F(Form, LeereTabelleSagtBeimStartWieDerErsteKundeEntsteht) {
  form->ErsteLadung();
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].icon, kwx::Icon::Information);
  EXPECT_EQ(meldungen.requests()[0].text.substr(0, meldungen.requests()[0].text.find('\n')),
            "Die Kundendatenbank enthält noch keinen Kunden.");
  EXPECT_NE(meldungen.requests()[0].text.find("\"Neu\""), std::string::npos);
  EXPECT_EQ(meldungen.requests()[0].text.find("Achtung"), std::string::npos);
  form->Navigieren(Schritt::Ende);
  EXPECT_EQ(meldungen.requests().back().icon, kwx::Icon::Error);
  EXPECT_EQ(meldungen.requests().back().text,
            "! Achtung ! Es können keine Daten angezeigt werden, da die Datenbank leer ist!");
  form->Navigieren(Schritt::Anfang);
  EXPECT_EQ(meldungen.requests().back().icon, kwx::Icon::None);
}

TEST_F(Form, LoeschenNimmtAllesDesKundenMit) {
  Kunde("3", "Drei");
  Kunde("4", "Vier");
  k.m_KundenNr.Text = "3";
  form->Laden();
  ApListe l;
  k.m_ApName.Text = "Frau X";
  db.m_Ap.Speichern(k, l, -1);
  k.m_bNeuerEintrag = true;
  k.m_KontaktTag.Text = "1";
  k.m_KontaktMonat.Text = "1";
  k.m_KontaktJahr.Text = "2020";
  k.m_KontaktArt.Text = "Anruf";
  ASSERT_TRUE(db.m_Info.Speichern(k));
  meldungen.scriptAnswer(kwx::Answer::Yes);
  form->Loeschen();
  EXPECT_EQ(meldungen.requests().at(0).text, "Soll der aktuelle Datensatz gelöscht werden?");
  EXPECT_EQ(k.m_KundenNr.Text, "4");  // the first customer shown
  EXPECT_TRUE(db.m_Ap.OhneAktiven(Rechts("3")));
  InfoListe il;
  CKunde g;
  g.m_KundenNr.Text = "3";
  db.m_Info.ListeFuellen(g, il);
  EXPECT_TRUE(il.zeilen.empty());
  g.m_KundenNr.Text = "";
  form->FormLeeren();
  form->Loeschen();
  EXPECT_EQ(Letzte(), "Kein gültiger Datensatz angegeben der gelöscht werden kann!");
}

TEST_F(Form, UebernahmeSchreibtDieAustauschdatei) {
  Kunde("15", "Übernahme AG");
  bz.befehlsModus = true;
  bz.udatei = dir + "/tausch.ini";
  k.m_KundenNr.Text = "15";
  form->Laden();
  k.m_Telefon.Text = "0911 4711";
  meldungen.scriptAnswer(kwx::Answer::No);  // the typed telephone is not saved ...
  form->Uebernehmen("1");
  // ... but handed over as shown.
  auto lies = [&](const char* key) { return zv::profile::readProfileString(bz.udatei, "VarnKunde", key, "?"); };
  EXPECT_EQ(lies("Kennung"), "1");
  EXPECT_EQ(lies("Name1"), "Übernahme AG");
  EXPECT_EQ(lies("Tel"), "0911 4711");  // no active person: the customer's own
  EXPECT_EQ(lies("Ansprech"), "");
  EXPECT_EQ(lies("Anrede"), "");
  EXPECT_EQ(lies("Ort"), "München");
  // The number right-aligned in 10, as the file holds it.
  const std::string roh = zv::profile::IniFile::load(bz.udatei).toBytes();
  EXPECT_NE(roh.find("KundenNr=        15"), std::string::npos) << roh;
}

TEST_F(Form, ZwischenablageUndPool) {
  EXPECT_FALSE(form->ZwischenablageText());
  Adresse("5", "Ofenbau Weiß");
  k.m_Anrede.Text = "Firma";
  k.m_Land.Text = "D";
  EXPECT_EQ(*form->ZwischenablageText(), "Firma\nOfenbau Weiß\n\nLindenweg 3\nD-90402 Nürnberg\n");
  EXPECT_TRUE(form->PoolAufnehmen());
  EXPECT_FALSE(form->PoolAufnehmen());
  EXPECT_TRUE(k.m_bImPool);
}

}  // namespace
