// A customer save killed at every one of its file changes: the form saves a
// changed address with changed discounts (one changed, one dropped, one
// added, one cut to 100 %) while another customer's discounts stand beside
// them. After each kill the program's next start finds the customer with
// its discounts as they were or as saved, whole: no discount lost, none
// twice, no blank record, the other customer untouched.
#include <algorithm>
#include <functional>

#include "customers/programm/modell/formular.h"
#include "customers/programm/modell/set_basis.h"
#include "customers/programm/modell/tests/umfeld.h"
#include "platform/text/cformat.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/tests/speichern_absturz.h"
#include "tools/absturz/absturz.h"

using namespace kunde;
namespace fs = std::filesystem;

namespace {

class KundeAbsturz : public kundetest::Umfeld {
 protected:
  void Gruppe(const char* code, const char* bez) {
    auto* wg = db.m_RecSet.Warengruppen();
    wg->Tabelle().appendBlank();
    wg->Feld("WG").setText(code);
    wg->Feld("BEZEICH").setText(bez);
    wg->Feld("ENABLE").setInteger(1);
    wg->Tabelle().flush();
  }
  void Rabatt(const char* nr, const char* wg, double p) {
    auto* r = db.m_RecSet.Rabatte();
    r->Tabelle().appendBlank();
    r->Feld("KUNDENNR").setText(Rechts(nr));
    r->Feld("WARENGRU").setText(wg);
    r->Feld("RABATT").setNumber(p);
    r->Tabelle().flush();
  }
  // The old state: two customers, the first with three discounts.
  void Bestand() {
    for (auto [c, b] : {std::pair{"A1", "Edelstahl"}, {"B2", "Keramik"}, {"C3", "Zubehör"}, {"D4", "Dach"}})
      Gruppe(c, b);
    Kunde("4711", "Ofenbau Krämer");
    Kunde("4712", "Nachbar");
    Rabatt("4711", "A1", 10);
    Rabatt("4711", "B2", 20);
    Rabatt("4712", "A1", 7);
    Rabatt("4711", "C3", 5);
  }
  // Every live record of the customer tables as the next start opens them,
  // sorted: the address table and the discounts.
  std::string Stand() {
    CDatenbank d;
    if (!d.Oeffnen()) return "nicht geöffnet";
    std::vector<std::string> z;
    for (CKundenTabelle* t : {d.m_RecSet.Adressen(), d.m_RecSet.Rabatte()}) {
      auto& tab = t->Tabelle();
      const long n = tab.recordCount();
      for (long r = 1; r <= n; ++r) {
        if (!tab.go(r) || tab.deleted()) continue;
        std::string s = std::string(t->Layout().name) + ":";
        for (int i = 0; i < tab.fieldCount(); ++i) s += tab.field(i).text() + "|";
        z.push_back(s);
      }
    }
    std::sort(z.begin(), z.end());
    std::string s;
    for (const auto& x : z) s += x + "\n";
    d.Schliessen();
    return s;
  }
  // The form with the customer loaded and changed: the address and the
  // discounts (one changed, one dropped, one added above 100 %).
  struct Sitzung {
    CDatenbank d;
    Befehlszeile bz;
    CKunde k;
    std::unique_ptr<CKundenForm> f;
  };
  std::unique_ptr<Sitzung> Geaendert() {
    auto s = std::make_unique<Sitzung>();
    if (!s->d.Oeffnen()) return nullptr;
    s->f = std::make_unique<CKundenForm>(s->d, s->k, s->bz);
    CKunde& k = s->k;
    k.m_KundenNr.Text = "4711";
    s->f->Laden();
    if (k.m_Rabatte.size() != 4u) return nullptr;
    k.m_Name1.Text = "Ofenbau Krämer & Söhne";
    k.m_Strasse.Text = "Am Kamin 12";
    k.m_Rabatte[0]->m_Rabatt.Wert = 12.5;
    k.m_Rabatte[1]->m_Rabatt.Wert = 0;
    k.m_Rabatte[3]->m_Rabatt.Wert = 150;
    return s;
  }
  // The stock, closed and kept: `zurueck` puts it back.
  void Vorlage() {
    Bestand();
    db.Schliessen();
    const std::string vorlage = dir + "/vorlage";
    fs::copy(root, vorlage, fs::copy_options::recursive);
    zurueck = [this, vorlage] {
      fs::remove_all(root);
      fs::copy(vorlage, root, fs::copy_options::recursive);
    };
  }
  // The changed customer saved once, to the end.
  void SpeichereGanz() {
    auto s = Geaendert();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->f->Speichern());
  }
  // The save killed at every crash point: after each kill `lesen` finds
  // what it found before the save or after it.
  void ErwarteAltOderNeu(const std::function<std::string()>& lesen, const std::string& alt, const std::string& neu) {
    std::unique_ptr<Sitzung> kind;
    const auto e = absturz::JederPunkt(absturz::Lauf{
        .ordner = root,
        .vorbereiten = zurueck,
        .kindStart = [&] { kind = Geaendert(); },
        .speichern = [&] { kind->f->Speichern(); },
        .pruefen =
            [&] {
              const std::string s = lesen();
              if (s == alt) return absturz::Befund{absturz::Stand::Alt, {}};
              if (s == neu) return absturz::Befund{absturz::Stand::Neu, {}};
              return absturz::Befund{absturz::Stand::Kaputt, "\n" + s};
            },
        .hoechstens = 2000,
        .kindSekunden = 30});
    std::cout << "[          ] " << e.Zusammenfassung() << "\n";
    EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung() << "\nalter Stand:\n" << alt;
    EXPECT_TRUE(e.vollendet);
    EXPECT_GT(e.alt, 0);
    EXPECT_GT(e.neu, 0);
  }
  std::function<void()> zurueck;
};

TEST_F(KundeAbsturz, GetoetetesSpeichernLaesstDenKundenAltOderNeu) {
  Vorlage();
  const std::string alt = Stand();
  zurueck();
  SpeichereGanz();
  const std::string neu = Stand();
  ASSERT_NE(alt, neu);
  ASSERT_NE(neu.find("Am Kamin 12"), std::string::npos);
  ASSERT_NE(neu.find("RABATT:      4711|D4|100.00|"), std::string::npos) << neu;
  ErwarteAltOderNeu([this] { return Stand(); }, alt, neu);
}

// What a customer tool that is running shows of customer 4711 when it
// loads it again: the address and the discount rows.
std::string Zeige(CKundenForm& f, CKunde& k) {
  k.m_KundenNr.Text = "4711";
  f.Laden();
  std::string s = k.m_Name1.Text + "|" + k.m_Strasse.Text + "|" + k.m_Telefon.Text;
  for (const auto& r : k.m_Rabatte) s += "|" + r->m_WG.Text + "=" + zv::text::format("%.2f", r->m_Rabatt.Wert);
  return s;
}

// The same save killed at every crash point while a second customer tool
// runs that had the customer loaded before the save began. After each kill
// that tool shows the customer as it was or as saved, never half saved;
// it then saves a new telephone number with success, and the next program
// to open the tables finds that number kept beside the customer as it was
// or as saved: the killed save's journal is finished before the tool's
// change, never carried out over it.
TEST_F(KundeAbsturz, LaufendesProgrammSiehtUndSpeichertNachGetoetetemSpeichernAltOderNeu) {
  Vorlage();
  auto telefon = [](Sitzung& s) {
    s.k.m_Telefon.Text = "0711 999";
    return s.f->Speichern() ? std::string("gespeichert") : std::string("nicht gespeichert");
  };
  auto sitzung = [this] {
    auto s = std::make_unique<Sitzung>();
    EXPECT_TRUE(s->d.Oeffnen());
    s->f = std::make_unique<CKundenForm>(s->d, s->k, s->bz);
    return s;
  };
  // Without a kill: the tool's change on the old customer, and on the new
  // one saved meanwhile by the other tool.
  zurueck();
  std::string zeigeAlt, zeigeNeu, altMitTelefon, neuMitTelefon;
  {
    auto b = sitzung();
    zeigeAlt = Zeige(*b->f, b->k);
    ASSERT_EQ(telefon(*b), "gespeichert");
  }
  altMitTelefon = Stand();
  zurueck();
  {
    auto b = sitzung();
    Zeige(*b->f, b->k);
    SpeichereGanz();
    zeigeNeu = Zeige(*b->f, b->k);
    Zeige(*b->f, b->k);
    ASSERT_EQ(telefon(*b), "gespeichert");
  }
  neuMitTelefon = Stand();
  ASSERT_NE(zeigeAlt, zeigeNeu);
  ASSERT_NE(neuMitTelefon.find("0711 999"), std::string::npos);
  ASSERT_NE(neuMitTelefon.find("Am Kamin 12"), std::string::npos);

  std::unique_ptr<absturz::Zweiter> laufend;
  std::unique_ptr<Sitzung> b, kind;
  const auto e = absturz::JederPunkt(absturz::Lauf{
      .ordner = root,
      .vorbereiten =
          [&] {
            laufend.reset();
            zurueck();
            laufend = std::make_unique<absturz::Zweiter>(
                [&] {
                  b = sitzung();
                  Zeige(*b->f, b->k);
                },
                [&](const std::string& befehl) { return befehl == "zeigen" ? Zeige(*b->f, b->k) : telefon(*b); });
          },
      .kindStart = [&] { kind = Geaendert(); },
      .speichern = [&] { kind->f->Speichern(); },
      .pruefen =
          [&] {
            const std::string gezeigt = laufend->Sende("zeigen");
            const std::string gespeichert = laufend->Sende("telefon");
            laufend.reset();
            const std::string danach = Stand();
            const bool war = gezeigt == zeigeAlt;
            if (!war && gezeigt != zeigeNeu) return absturz::Befund{absturz::Stand::Kaputt, "gezeigt: " + gezeigt};
            if (gespeichert != "gespeichert" || danach != (war ? altMitTelefon : neuMitTelefon))
              return absturz::Befund{absturz::Stand::Kaputt, gespeichert + ", danach:\n" + danach};
            return absturz::Befund{war ? absturz::Stand::Alt : absturz::Stand::Neu, {}};
          },
      .hoechstens = 2000,
      .kindSekunden = 30});
  laufend.reset();
  std::cout << "[          ] " << e.Zusammenfassung() << "\n";
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  EXPECT_TRUE(e.vollendet);
  EXPECT_GT(e.alt, 0);
  EXPECT_GT(e.neu, 0);
}

// The same save killed at every crash point, and then the quotation
// program started before the customer tool runs again: its discount
// lookup (what its quotation lines take for the customer's product groups)
// and its customer load (the address it puts into a quotation) see the
// customer as it was or as saved, and the neighbour as he was.
TEST_F(KundeAbsturz, QebSiehtNachGetoetetemSpeichernAltOderNeu) {
  Vorlage();
  RegistriereQebTexte();
  auto qeb = [] {
    g_PrjDatenbank.Oeffnen();
    std::string s;
    CRabattQuelle* rabatte = QebUmgebung().Rabatte;
    if (!rabatte) return std::string("keine Rabatte");
    // First as a quotation's pass over its lines looks them up (the
    // left-over save finished once, as the pass begins), then one by one.
    std::string gang;
    const auto nachschlagen = [&](std::string& in) {
      for (auto [nr, wg] : {std::pair{"4711", "A1"}, {"4711", "B2"}, {"4711", "C3"}, {"4711", "D4"}, {"4712", "A1"}})
        in += std::string(nr) + "/" + wg + " " + zv::text::format("%.2f", rabatte->GetRabatt(nr, wg)) + "\n";
    };
    {
      const CRabattLesegang lesegang(rabatte);
      nachschlagen(gang);
    }
    nachschlagen(s);
    if (gang != s) s += "im Lesegang:\n" + gang;
    {
      CQEBDoc doc;
      LoadKunde(doc, "4711");
      s += doc.Projekt.Text(CQebProjekt::ENAME1) + " | " + doc.Projekt.Text(CQebProjekt::ESTRASSE) + "\n";
    }
    g_PrjDatenbank.SchliesseAlle();
    return s;
  };
  zurueck();
  const std::string alt = qeb();
  zurueck();
  SpeichereGanz();
  const std::string neu = qeb();
  ASSERT_EQ(alt, "4711/A1 10.00\n4711/B2 20.00\n4711/C3 5.00\n4711/D4 0.00\n4712/A1 7.00\n"
                 "Ofenbau Krämer | Hauptstraße 1\n");
  ASSERT_EQ(neu, "4711/A1 12.50\n4711/B2 0.00\n4711/C3 5.00\n4711/D4 100.00\n4712/A1 7.00\n"
                 "Ofenbau Krämer & Söhne | Am Kamin 12\n");
  ErwarteAltOderNeu(qeb, alt, neu);
}

// A project save of the quotation program killed at every crash point: the
// customer's project list shows the project once, as it was or as saved.
TEST_F(KundeAbsturz, ProjektlisteNachGetoetetemProjektSpeichern) {
  db.Schliessen();
  SetzeHeute("20260115");
  const auto e = prjtest::JederPunktEinesProjektSpeicherns(root, [] {
    CDatenbank d;
    if (!d.Oeffnen()) return std::string("nicht geöffnet");
    std::string v;
    for (const Projekt& p : d.m_Pro.ProjekteDesKunden("4711"))
      v += p.projektNr + "|" + p.bauvor1 + "|" + p.empName1 + "|" + std::to_string(p.euroEnd) + "\n";
    d.Schliessen();
    return v;
  });
  SetzeHeute({});
  EXPECT_TRUE(e.vollendet);
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
}

}  // namespace
