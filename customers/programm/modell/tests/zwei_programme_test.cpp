// Two customer tools at once, each a process of its own with its tables
// open: two new customers never share a number, and a customer both have
// loaded keeps both tools' changes, or the later save names the field both
// changed and asks before it replaces the other's value.
#include <gtest/gtest.h>

#include <sstream>

#include "customers/programm/modell/formular.h"
#include "customers/programm/modell/set_basis.h"
#include "customers/programm/modell/tests/umfeld.h"
#include "tools/absturz/absturz.h"

using namespace kunde;

namespace {

// A form of the customer tool over its own tables: the program the test
// drives here, or the other one in its own process.
struct Werkzeug {
  CDatenbank d;
  Befehlszeile bz;
  CKunde k;
  std::unique_ptr<CKundenForm> f;
  Werkzeug() {
    d.Oeffnen();
    f = std::make_unique<CKundenForm>(d, k, bz);
  }
  // "neu NAME", "laden NR", "feld NAME WERT", "rabatt INDEX WERT",
  // "speichern": the answer is the number shown and whether it was saved.
  std::string Tue(const std::string& befehl) {
    std::istringstream in(befehl);
    std::string was, a, b;
    in >> was >> a;
    std::getline(in >> std::ws, b);
    if (was == "neu") {
      f->Neu();
      k.m_Name1.Text = a;
      k.m_Strasse.Text = "Lindenweg 3";
      k.m_Plz.Text = "90402";
      k.m_Ort.Text = "Nürnberg";
    } else if (was == "laden") {
      k.m_KundenNr.Text = a;
      f->Laden();
    } else if (was == "feld") {
      Feld(a) = b;
    } else if (was == "rabatt") {
      k.m_Rabatte.at(std::stoul(a))->m_Rabatt.Wert = std::stod(b);
    } else if (was == "speichern") {
      return f->Speichern() ? "gespeichert " + k.m_KundenNr.Text : "nicht gespeichert";
    }
    return k.m_KundenNr.Text;
  }
  std::string& Feld(const std::string& name) {
    if (name == "TELEFON") return k.m_Telefon.Text;
    if (name == "EMAIL") return k.m_Email.Text;
    return k.m_Name2.Text;
  }
};

class ZweiProgramme : public kundetest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    auto* wg = db.m_RecSet.Warengruppen();
    for (auto [code, bez] : {std::pair{"A1", "Edelstahl"}, {"B2", "Keramik"}}) {
      wg->Tabelle().appendBlank();
      wg->Feld("WG").setText(code);
      wg->Feld("BEZEICH").setText(bez);
      wg->Feld("ENABLE").setInteger(1);
      wg->Tabelle().flush();
    }
    db.Schliessen();
    Grundstand();
  }
  // Customer 4711 as every case begins: no telephone, no e-mail, no
  // discounts.
  void Grundstand() {
    db.Oeffnen();
    CKunde k;
    k.m_KundenNr.Text = "4711";
    db.m_Rabatt.AlleLoeschen(k);
    Kunde("4711", "Ofenbau Krämer");
    db.Schliessen();
  }
  // The other program: a customer tool of its own, started now.
  std::unique_ptr<absturz::Zweiter> Anderes() {
    return std::make_unique<absturz::Zweiter>([this] { anderes = std::make_unique<Werkzeug>(); },
                                               [this](const std::string& b) { return anderes->Tue(b); });
  }
  // The stored customer, as the next program to open the tables finds it.
  std::string Gespeichert(const std::string& nr) {
    CDatenbank d;
    d.Oeffnen();
    const KundenStand s = d.Stand(nr);
    if (!s.da) return "fehlt";
    std::string t;
    for (const char* f : {"NAME1", "NAME2", "TELEFON", "EMAIL"}) t += std::string(f) + "=" + s.felder.at(f) + " ";
    for (const auto& [wg, p] : s.rabatte) t += wg + "=" + std::to_string(p) + " ";
    return t;
  }
  std::unique_ptr<Werkzeug> anderes;
};

// Both tools propose the same number for a new customer; the one that
// saves second gets the next free number and is told which; both
// customers are stored, neither over the other.
TEST_F(ZweiProgramme, ZweiNeueKundenBekommenZweiNummern) {
  auto a = Anderes();
  Werkzeug b;
  const std::string vorschlag = a->Sende("neu Erster");
  EXPECT_EQ(b.Tue("neu Zweiter"), vorschlag);
  EXPECT_EQ(a->Sende("speichern"), "gespeichert " + vorschlag);
  meldungen.clear();
  const std::string naechste = std::to_string(std::stol(vorschlag) + 1);
  EXPECT_EQ(b.Tue("speichern"), "gespeichert " + naechste);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text, "Die Kundennummer " + vorschlag +
                                              " wurde inzwischen von einem anderen Programm vergeben.\nDer Kunde "
                                              "wurde unter der Nummer " + naechste + " gespeichert.");
  a.reset();
  EXPECT_EQ(Gespeichert(vorschlag).find("NAME1=Erster "), 0u) << Gespeichert(vorschlag);
  EXPECT_EQ(Gespeichert(naechste).find("NAME1=Zweiter "), 0u) << Gespeichert(naechste);
  EXPECT_EQ(LetzteNummer(), naechste);
}

// Both tools load the customer and change different things (an address
// field, a discount); in either order both saves say "gespeichert", nobody
// is asked, and the customer keeps both changes.
TEST_F(ZweiProgramme, AenderungenAnVerschiedenenFeldernBleibenBeide) {
  for (const bool andererZuerst : {true, false}) {
    SCOPED_TRACE(andererZuerst);
    Grundstand();
    auto a = Anderes();
    Werkzeug b;
    a->Sende("laden 4711");
    b.Tue("laden 4711");
    a->Sende("feld TELEFON 0711 " + std::string(andererZuerst ? "1" : "2"));
    a->Sende("rabatt 0 12.5");
    b.Tue("feld EMAIL info@kraemer.invalid");
    b.Tue("rabatt 1 " + std::string(andererZuerst ? "3" : "4"));
    meldungen.clear();
    if (andererZuerst) {
      EXPECT_EQ(a->Sende("speichern"), "gespeichert 4711");
    }
    EXPECT_EQ(b.Tue("speichern"), "gespeichert 4711");
    if (!andererZuerst) {
      EXPECT_EQ(a->Sende("speichern"), "gespeichert 4711");
    }
    EXPECT_TRUE(meldungen.requests().empty());
    a.reset();
    EXPECT_EQ(Gespeichert("4711"), std::string("NAME1=Ofenbau Krämer NAME2= TELEFON=0711 ") + (andererZuerst ? "1" : "2") +
                                       " EMAIL=info@kraemer.invalid A1=12.500000 B2=" + (andererZuerst ? "3" : "4") +
                                       ".000000 ");
    // What the tool that saved second shows is what is stored.
    if (!andererZuerst) continue;
    EXPECT_EQ(b.k.m_Telefon.Text, "0711 1");
  }
}

// Both tools change the same field (and a discount) differently: the later
// save names each, with the stored value and the one typed, and asks. "No"
// keeps the earlier change and saves nothing; "Yes" writes the typed values
// over it. A customer the other tool deleted meanwhile is saved again only
// when the user says so.
TEST_F(ZweiProgramme, GleichesFeldWirdGenanntUndGefragt) {
  for (const kwx::Answer antwort : {kwx::Answer::No, kwx::Answer::Yes}) {
    SCOPED_TRACE(antwort == kwx::Answer::Yes);
    auto a = Anderes();
    Werkzeug b;
    a->Sende("laden 4711");
    b.Tue("laden 4711");
    a->Sende("feld TELEFON 0711 1");
    a->Sende("rabatt 1 7");
    EXPECT_EQ(a->Sende("speichern"), "gespeichert 4711");
    b.Tue("feld TELEFON 0711 2");
    b.Tue("feld NAME2 Öfen & Kamine");
    b.Tue("rabatt 1 8");
    meldungen.clear();
    meldungen.scriptAnswer(antwort);
    const bool ja = antwort == kwx::Answer::Yes;
    EXPECT_EQ(b.Tue("speichern"), ja ? "gespeichert 4711" : "nicht gespeichert");
    ASSERT_FALSE(meldungen.requests().empty());
    EXPECT_EQ(meldungen.requests()[0].text,
              "Der Kunde 4711 wurde von einem anderen Programm geändert, seit er hier geladen wurde:\n\n"
              "Telefon: gespeichert \"0711 1\", Ihre Eingabe \"0711 2\"\nRabatt B2: gespeichert 7,00 %, Ihre Eingabe "
              "8,00 %\n\nSollen diese Angaben mit Ihren Eingaben überschrieben werden?\n(Was nur das andere Programm "
              "geändert hat, bleibt erhalten.)");
    a.reset();
    EXPECT_EQ(Gespeichert("4711"), ja ? "NAME1=Ofenbau Krämer NAME2=Öfen & Kamine TELEFON=0711 2 EMAIL= B2=8.000000 "
                                      : "NAME1=Ofenbau Krämer NAME2= TELEFON=0711 1 EMAIL= B2=7.000000 ");
    // What is typed stays in the form after "No".
    if (!ja) {
      EXPECT_EQ(b.k.m_Telefon.Text, "0711 2");
    }
    Grundstand();
  }

  // Deleted by another program after the tool loaded it (the other tool
  // still has the tables open).
  auto offen = Anderes();
  Werkzeug b;
  b.Tue("laden 4711");
  {
    CDatenbank d;
    d.Oeffnen();
    CKunde k;
    k.m_KundenNr.Text = "4711";
    ASSERT_TRUE(d.m_Adr.Loeschen(k));
  }
  b.Tue("feld TELEFON 0711 3");
  meldungen.clear();
  meldungen.scriptAnswer(kwx::Answer::No);
  EXPECT_EQ(b.Tue("speichern"), "nicht gespeichert");
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text,
            "Der Kunde 4711 wurde von einem anderen Programm gelöscht, seit er hier geladen wurde.\n\nSoll er mit "
            "Ihren Eingaben wieder gespeichert werden?");
  EXPECT_EQ(Gespeichert("4711"), "fehlt");
  meldungen.scriptAnswer(kwx::Answer::Yes);
  EXPECT_EQ(b.Tue("speichern"), "gespeichert 4711");
  EXPECT_EQ(Gespeichert("4711"), "NAME1=Ofenbau Krämer NAME2= TELEFON=0711 3 EMAIL= ");
}

}  // namespace
