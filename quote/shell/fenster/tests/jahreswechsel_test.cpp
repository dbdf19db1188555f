// A new business year in the trader's week: the start centre's year change
// ("Wechsel…", "Neues Jahr", "Aktivieren", its own code), QEB started
// again, a calculated plant saved unnamed in the new year, opened, changed
// and saved with Strg+S. The current year is the trade database's, not the
// calendar's: nothing is asked, the plant stays in the new year, and the
// unnamed quotation of another customer in the old year stays as it was,
// on paper too.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xbase/table.h"
#include "quote/ansichten/sonderbauteile.h"
#include "quote/projects/handel_ini.h"
#include "sitzung.h"
#include "start/jahrwechsel.h"

namespace {

using namespace qebtest;

int Kalenderjahr() {
  const std::time_t t = std::time(nullptr);
  std::tm l{};
  localtime_r(&t, &l);
  return l.tm_year + 1900;
}

// The live rows of a project table: project number and recipient name.
std::vector<std::string> Projekte(const fs::path& ordner) {
  std::vector<std::string> v;
  const fs::path tabelle = ordner / "QEBPRJ";
  if (!zv::xbase::Table::exists(tabelle.string())) return v;
  auto t = zv::xbase::Table::open(tabelle.string(), zv::xbase::Access::ReadOnly);
  for (bool da = t->top(); da; da = t->skip(1))
    if (!t->deleted())
      v.push_back(Getrimmt(t->fieldOrThrow("PROJEKTNR").text()) + "|" + Getrimmt(t->fieldOrThrow("EMPNAME1").text()));
  return v;
}

// The questions and texts QEB put to the user since `ab`.
std::vector<std::string> FragenSeit(const Umfeld& u, std::size_t ab) {
  std::vector<std::string> v;
  const auto& r = u.meldungen.requests();
  for (std::size_t i = ab; i < r.size(); ++i) v.push_back(r[i].text);
  return v;
}

TEST(QebJahreswechsel, SpeichernImNeuenJahrErsetztKeinAnderesAngebot) {
  Umfeld u;
  // The suite works in the year of the clock, as its first start sets it
  // up; the start centre lists that year.
  const std::string jahr = std::to_string(Kalenderjahr()), neu = std::to_string(Kalenderjahr() + 1);
  const fs::path root = u.ordner / "root";
  const std::string ini = HandelIniPfad();
  zv::profile::writeProfileString(ini, "Datenbank", "Pfad", (root / jahr).string());
  zv::profile::writeProfileString(ini, "Datenbank", "Jahr", jahr);
  zv::profile::writeProfileString(ini, "Datenbank", "Historie", jahr);
  const std::string start = (u.ordner / "VarnSTART.ini").string();
  zv::profile::writeProfileString(start, "Jahre", "Aktuell", jahr);
  zv::profile::writeProfileString(start, "Jahre", "Historie", jahr);

  // This year: the unnamed quotation of another customer, with a special part.
  {
    Sitzung s(u);
    s.Reiter(1);
    WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    s.Menge(2, "2");
    s.Projektdaten([](QWidget* d) { Tippen(d, 1207, "Bäckerei Groß"); });
    Beim<CSonderbau>([](CSonderbau& d) {
      Tippen(&d, CSonderbau::IDC_ARTNR, "SB-7");
      Tippen(&d, CSonderbau::IDC_BEZEICH1, "Wandhalter Sonderanfertigung");
      Tippen(&d, CSonderbau::IDC_PREIS, MitDezimalTrenner("48.50"));
      Tippen(&d, CSonderbau::IDC_ANZAHL, "2");
      Klick(&d, kwxui::IDOK);
    });
    s.Ansicht().Knopf(1027)->click();
    s.Speichern();
    ASSERT_EQ(s.Doc().Projekt.Text(CQebProjekt::NUMMER), "OhneName");
  }
  ASSERT_EQ(Projekte(root / jahr), std::vector<std::string>{"OhneName|Bäckerei Groß"});

  // The start centre's year change.
  {
    zv::start::CJahrwechsel wechsel(start, jahr);
    wechsel.Init();
    ASSERT_TRUE(wechsel.NeuesJahr(Kalenderjahr()));
    ASSERT_TRUE(wechsel.Aktivieren());
  }
  ASSERT_EQ(GetIniJahr(), neu);

  // QEB again, with a plant of the calculation program.
  {
    Sitzung s(u, Anlage("einfamilienhaus.kwq"));
    ASSERT_EQ(s.Doc().Berechnungsmarke, 1);
    // The new year has no projects yet: the overview says so and keeps its
    // list.
    Beim<qgaeb::CDlgVProjekte>([&](qgaeb::CDlgVProjekte& d) {
      EXPECT_TRUE(d.Eintraege().empty());
      EXPECT_TRUE(d.Liste()->isVisible());
      auto* leer = Feld<QLabel>(&d, qgaeb::CDlgVProjekte::kIdLeer);
      ASSERT_NE(leer, nullptr);
      EXPECT_TRUE(leer->isVisible());
      EXPECT_EQ(leer->text().toStdString(),
                "Im Jahr " + neu + " sind keine Projekte gespeichert.\nDas Jahr, dessen Projekte QEB zeigt, wählen "
                "Sie in VarnSTART mit \"Wechsel...\".");
      EXPECT_FALSE(Feld<QPushButton>(&d, kwxui::IDOK)->isEnabled());
      Bild(&d, "projekte_leeres_jahr");
      Klick(&d, kwxui::IDCANCEL);
    });
    ASSERT_TRUE(s.Rahmen().Befehl(qgaeb::ID_PROJEKT_OEFFNEN));

    const std::size_t ab = u.meldungen.requests().size();
    s.Speichern();
    EXPECT_EQ(FragenSeit(u, ab), std::vector<std::string>{});
    s.Laden("OhneName", [](qgaeb::CDlgVProjekte& d, int) { EXPECT_EQ(d.Eintraege().size(), 1u); });
    s.Menge(0, "3");
    ASSERT_TRUE(s.Doc().IsModified());
    // Strg+S where the keyboard is: in the grid's row.
    s.Rahmen().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.Rahmen()));
    QWidget* menge = Feld(&s.Zeile(), CListDlgArtikel::IDC_ANZAHL);
    menge->setFocus();
    QTest::keyClick(menge, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s.Doc().IsModified());
    EXPECT_EQ(FragenSeit(u, ab), std::vector<std::string>{});
    EXPECT_EQ(s.Doc().Projektjahr, neu);
  }
  EXPECT_EQ(Projekte(root / neu), std::vector<std::string>{"OhneName|"});
  EXPECT_EQ(Projekte(root / jahr), std::vector<std::string>{"OhneName|Bäckerei Groß"});

  // Last year's quotation, opened from the project tool, is the customer's
  // with its special part.
  ZweitesProgramm projektTool;
  Sitzung s(u);
  ASSERT_TRUE(projektTool.Sende("FROMVARNPROJEKT", "LOADPRJ=\"OhneName\" JAHR=\"" + jahr + "\""));
  EXPECT_EQ(s.Doc().Projekt.Text(CQebProjekt::ENAME1), "Bäckerei Groß");
  const std::string pdf = s.Drucken("vorjahr.pdf", [](qdruck::CDlgDrkOptionen& d) { Klick(&d, 1058); });
  EXPECT_NE(pdf.find("Bäckerei Groß"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Wandhalter Sonderanfertigung"), std::string::npos) << pdf;
}

}  // namespace
