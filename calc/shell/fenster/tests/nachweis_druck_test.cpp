// The printed proof says what was calculated. Every shipped example and a
// plant of each kind (single and multiple occupancy, positive pressure,
// wood, concentric, an installation room supplied by a duct) goes through
// its lifecycle: calculated (the examples by the batch mode of the real
// program, the others in the window), saved, the program ended and started
// again, the plant opened in the window and printed to PDF from there and
// by the print mode of the real program. Both prints are the same, and
// every verdict, margin and value on paper is the one the window shows.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/dialogs/abgas/tests/abschnitt_eingabe.h"
#include "calc/document/run/tests/lauf_umfeld.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/tables/datenbank.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/tests/desktop_umfeld.h"
#include "platform/system/files.h"
#include "platform/system/process.h"

namespace fenster_test {
namespace {

namespace fs = std::filesystem;
using namespace zv::fenster;

std::string Lies(const std::string& datei) { return zv::sys::readFile(datei).value_or(""); }

// The text of a PDF, of one page or (0) of all (pdftotext; -raw keeps the
// order in which the page was drawn, -layout the rows of a table).
std::string PdfText(const std::string& pdf, int seite, bool roh) {
  const std::string aus = pdf + "." + std::to_string(seite) + (roh ? ".roh" : ".txt");
  std::vector<std::string> a{roh ? "-raw" : "-layout"};
  if (seite > 0) a.insert(a.end(), {"-f", std::to_string(seite), "-l", std::to_string(seite)});
  a.insert(a.end(), {pdf, aus});
  const auto r = zv::sys::runProgram("pdftotext", a, true);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  return Lies(aus);
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) {
    const auto a = l.find_first_not_of(' ');
    if (a != std::string::npos) z.push_back(l.substr(a, l.find_last_not_of(' ') + 1 - a));
  }
  return z;
}

// A number as the program writes it, decimal comma or point.
std::optional<double> Zahl(std::string t) {
  for (char& c : t)
    if (c == ',') c = '.';
  std::size_t n = 0;
  try {
    const double v = std::stod(t, &n);
    return n > 0 ? std::optional<double>(v) : std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

// A symbol of the proof as the sketch and the report name it: "P<sub>ZOe</sub>
// - P<sub>ZO</sub>" and "Pzoe - Pzo" are both "pzoepzo"; "Zmax" and "Zm"
// are one.
std::string Symbol(const std::string& t) {
  std::string s;
  bool inTag = false;
  for (char c : t) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag && std::isalnum(static_cast<unsigned char>(c))) s += static_cast<char>(std::tolower(c));
  }
  for (const char* lang : {"max", "min"})
    for (auto p = s.find(lang); p != std::string::npos; p = s.find(lang)) s.replace(p, 3, "m");
  return s;
}

// What the window shows of a plant's results: the proof pane's summary
// and its blocks of rows, and the verdict line of the plant view.
struct Bildschirm {
  struct Zeile {
    std::string beschreibung, symbol, wert, klasse;  // klasse: OK, NOK, std, NOKINFO
  };
  struct Block {
    std::string titel;
    std::vector<Zeile> zeilen;
  };
  std::string druck, temperatur;  // "erfüllt" or "nicht erfüllt"
  std::vector<Block> bloecke;
  std::string verdikt;

  static Bildschirm Von(CSplitterFrame& r) {
    Bildschirm b;
    const std::string h = r.Funk()->Koerper();
    std::smatch m;
    if (std::regex_search(h, m, std::regex("<td>Druckbedingung</td><td class=\"[a-z]+\">([^<]*)</td>")))
      b.druck = m[1];
    if (std::regex_search(h, m, std::regex("<td>Temperaturbedingung</td><td class=\"[a-z]+\">([^<]*)</td>")))
      b.temperatur = m[1];
    const std::regex zeile(
        "<tr><td colspan=\"3\" class=\"kopfzeile\">([^<]*)</td></tr>|"
        "<tr><td>([^<]*)</td><td style=\"width:70px\">(.*?)</td><td class=\"([A-Za-z]+)\">([^<]*)</td></tr>|"
        "<tr><td>([^<]*)</td><td colspan=\"2\" class=\"NOKINFO\">([^<]*)</td></tr>");
    for (auto i = std::sregex_iterator(h.begin(), h.end(), zeile); i != std::sregex_iterator(); ++i) {
      const std::smatch& z = *i;
      if (z[1].matched) b.bloecke.push_back({z[1], {}});
      else if (!b.bloecke.empty() && z[2].matched) b.bloecke.back().zeilen.push_back({z[2], Symbol(z[3]), z[5], z[4]});
      else if (!b.bloecke.empty()) b.bloecke.back().zeilen.push_back({z[6], "", z[7], "NOKINFO"});
    }
    b.verdikt = r.Anlage()->Ergebnis()->text().toStdString();
    return b;
  }
  bool operator==(const Bildschirm&) const = default;
  bool Erfuellt() const { return druck == "erfüllt" && temperatur == "erfüllt"; }
};
bool operator==(const Bildschirm::Zeile& a, const Bildschirm::Zeile& b) {
  return a.beschreibung == b.beschreibung && a.symbol == b.symbol && a.wert == b.wert && a.klasse == b.klasse;
}
bool operator==(const Bildschirm::Block& a, const Bildschirm::Block& b) {
  return a.titel == b.titel && a.zeilen == b.zeilen;
}

// The pressure and the temperature rows of a proof block of one case.
const std::vector<std::string> kDruckSymbole = {Symbol("PZ - PZe"), Symbol("PZOe - PZO"), Symbol("PZ - PB"),
                                                Symbol("PZemax - PZmax"), Symbol("PZOmin - PZOemin")};
const std::vector<std::string> kTemperaturSymbole = {Symbol("Tiob - Tg"), Symbol("Tirb - Tg")};

bool AlleOk(const Bildschirm::Block& b, const std::vector<std::string>& symbole) {
  for (const auto& z : b.zeilen)
    if (std::find(symbole.begin(), symbole.end(), z.symbol) != symbole.end() && z.klasse != "OK") return false;
  return true;
}

// The value of a row of a block by its symbol; the block's result rows
// follow its "Ergebnis" heading, which the parser keeps as a block of its
// own.
std::optional<double> Wert(const Bildschirm::Block& b, const std::string& symbol) {
  for (const auto& z : b.zeilen)
    if (z.symbol == Symbol(symbol)) return Zahl(z.wert);
  return std::nullopt;
}

class NachweisDruck : public FensterTest {
 protected:
  CSplitterFrame* Rahmen(CPlanDokument* d) { return RahmenVon(app->HauptRahmen()->FensterVon(d)); }
  // "Datei > Öffnen..." with the file dialog's answer.
  CPlanDokument* Oeffne(const std::string& datei) {
    wahl.Antworten.push_back(datei);
    Befehl(57601);
    CPlanDokument* d = app->HauptRahmen()->AktivesDokument();
    EXPECT_NE(d, nullptr) << datei;
    return d;
  }
  void SpeichereUnter(const std::string& datei) {
    wahl.Antworten.push_back(datei);
    Befehl(57604);
    EXPECT_TRUE(fs::exists(datei)) << datei;
  }
  // "Drucken/Export..." into a PDF file, as the print options offer it.
  // The program then shows the file with the desktop's viewer, which here
  // is the browser of the test's environment: none.
  void DruckeImFenster(const std::string& pdf) {
    struct Ohne {
      std::optional<std::string> vorher;
      Ohne() {
        if (const char* b = std::getenv("BROWSER")) vorher = b;
        ::setenv("BROWSER", "true", 1);
      }
      ~Ohne() {
        if (vorher) ::setenv("BROWSER", vorher->c_str(), 1);
        else ::unsetenv("BROWSER");
      }
    } ohneAnzeige;
    BeiDialog([pdf](QWidget* d) {
      auto* ziel = d->findChild<QComboBox*>();
      ziel->setCurrentIndex(ziel->findText("PDF-Datei"));
      d->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf));
      d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Befehl(40009);
    EXPECT_TRUE(fs::exists(pdf)) << pdf;
  }
  // The real program in the plant's folder.
  int Programm(const std::string& ordner, const std::string& tag) {
    const auto r = zv::sys::runProgram(ZV_TARVELIN, {tag}, true, ordner);
    EXPECT_TRUE(r.started) << r.error;
    return r.exitCode;
  }
  void DruckeImDruckmodus(const std::string& anlage, const std::string& pdf) {
    const fs::path a(anlage);
    EXPECT_EQ(Programm(a.parent_path().string(), "\"<PRINT PROJEKT=\"" + a.stem().string() + "\" DATEI=\"" + pdf +
                                                     "\" FORMAT=\"PDF\"></PRINT>\""),
              0);
    EXPECT_TRUE(fs::exists(pdf)) << pdf;
  }
};

// Whether two words of a page lie on each other (pdftotext -bbox; boxes
// in points): a text run out of its box over another.
std::vector<std::string> Ueberdeckungen(const std::string& pdf, int seite) {
  const std::string aus = pdf + ".bbox.html";
  zv::sys::runProgram("pdftotext", {"-bbox", "-f", std::to_string(seite), "-l", std::to_string(seite), pdf, aus}, true);
  struct Wort {
    std::string t;
    double x0, y0, x1, y1;
  };
  std::vector<Wort> woerter;
  const std::string b = Lies(aus);
  const std::regex wort("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (auto i = std::sregex_iterator(b.begin(), b.end(), wort); i != std::sregex_iterator(); ++i)
    woerter.push_back({(*i)[5], std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4])});
  std::vector<std::string> paare;
  for (std::size_t i = 0; i < woerter.size(); ++i)
    for (std::size_t j = i + 1; j < woerter.size(); ++j) {
      const Wort &a = woerter[i], &c = woerter[j];
      if (std::min(a.x1, c.x1) - std::max(a.x0, c.x0) > 1.0 && std::min(a.y1, c.y1) - std::max(a.y0, c.y0) > 1.0)
        paare.push_back(a.t + " / " + c.t);
    }
  return paare;
}

// ---- the comparisons ----

// The proof page of a single-occupancy plant against the proof pane.
void VergleicheEinfach(const Bildschirm& b, const std::string& pdf) {
  const std::vector<std::string> seite = Zeilen(PdfText(pdf, 2, true));
  auto zeile = [&](const std::string& anfang) -> std::string {
    for (const auto& z : seite)
      if (z.rfind(anfang, 0) == 0) return z;
    ADD_FAILURE() << "keine Zeile " << anfang;
    return {};
  };
  // The blocks of the cases and their result blocks.
  std::vector<const Bildschirm::Block*> faelle, ergebnisse;
  for (std::size_t i = 0; i < b.bloecke.size(); ++i)
    (b.bloecke[i].titel == "Ergebnis" ? ergebnisse : faelle).push_back(&b.bloecke[i]);
  ASSERT_FALSE(faelle.empty());
  ASSERT_EQ(faelle.size(), ergebnisse.size());
  const Bildschirm::Block *haupt = faelle[0], *teil = nullptr;
  const Bildschirm::Block *hauptErgebnis = ergebnisse[0], *teilErgebnis = nullptr;
  for (std::size_t i = 0; i < faelle.size(); ++i)
    if (faelle[i]->titel == "Teillast") teil = faelle[i], teilErgebnis = ergebnisse[i];

  // The verdicts of the table: full load, then part load.
  auto urteil = [&](const std::vector<std::string>& symbole) {
    std::string t = AlleOk(*haupt, symbole) ? "ja" : "nein";
    if (teil) t += " / " + std::string(AlleOk(*teil, symbole) ? "ja" : "nein");
    return t;
  };
  const std::string druck = zeile("Druckbedingung "), temperatur = zeile("Temperaturbedingung ");
  EXPECT_TRUE(druck.ends_with(" " + urteil(kDruckSymbole))) << druck;
  EXPECT_TRUE(temperatur.ends_with(" " + urteil(kTemperaturSymbole))) << temperatur;
  // The velocity row checks nothing and says nothing of it.
  EXPECT_TRUE(zeile("Strömungsgeschwindigkeit").ends_with("m/s")) << zeile("Strömungsgeschwindigkeit");

  // The values of the table, each as the proof pane gives it (the
  // velocities there to the thousandth).
  auto werte = [](const std::string& z) {
    std::vector<std::pair<std::string, double>> w;
    const std::regex r("([A-Za-z]+) = (-?[0-9]+(,[0-9]+)?)");
    for (auto i = std::sregex_iterator(z.begin(), z.end(), r); i != std::sregex_iterator(); ++i)
      w.push_back({(*i)[1], *Zahl((*i)[2])});
    return w;
  };
  auto gleich = [](const Bildschirm::Block& e, const std::string& symbol, double papier, double genau) {
    const auto s = Wert(e, symbol);
    ASSERT_TRUE(s) << symbol << " (" << Symbol(symbol) << ") in " << e.titel;
    EXPECT_NEAR(papier, *s, genau) << symbol;
  };
  for (const auto& [name, w] : werte(druck + " " + temperatur)) gleich(*hauptErgebnis, name, w, 1e-9);
  for (const auto& [name, w] : werte(zeile("Strömungsgeschwindigkeit")))
    gleich(*hauptErgebnis, name == "Wm" ? "&omega;m" : "&omega;o", w, 0.0051);
  if (teil) {
    for (const auto& [name, w] : werte(zeile("Teillast "))) gleich(*teilErgebnis, name, w, 1e-9);
  }

  // The verdict under the table and in the plant view.
  const bool erfuellt = b.Erfuellt();
  EXPECT_NE(std::find(seite.begin(), seite.end(),
                      erfuellt ? "Die Funktion der Abgasanlage ist nachgewiesen."
                               : "Die Funktion der Abgasanlage ist nicht nachgewiesen."),
            seite.end());
  EXPECT_EQ(b.verdikt.find(erfuellt ? "ist nachgewiesen" : "nicht alle erfüllt") != std::string::npos, true)
      << b.verdikt;

  // The sketch's proof box: a group per case, its margins those of the
  // pane, sign and all; its result box the main case's values.
  std::size_t i = 0;
  while (i < seite.size() && seite[i] != "Volllast/Einstellwert") ++i;
  ASSERT_LT(i, seite.size()) << "kein Nachweiskasten";
  const std::regex rand("(.+)= (-?[0-9]+(,[0-9]+)?) ?(Pa|°C)");
  std::size_t gruppe = 0;
  std::vector<std::pair<std::string, double>> raender;
  auto pruefeGruppe = [&] {
    ASSERT_LT(gruppe, faelle.size());
    for (const auto& [symbol, w] : raender) gleich(*faelle[gruppe], symbol, w, 1e-9);
    ++gruppe;
    raender.clear();
  };
  for (++i; i < seite.size(); ++i) {
    std::smatch m;
    if (std::regex_match(seite[i], m, rand)) {
      raender.push_back({m[1], *Zahl(m[2])});
    } else if (seite[i] == "Teillast" || seite[i].find("NLV") != std::string::npos) {
      pruefeGruppe();
    } else {
      break;
    }
  }
  pruefeGruppe();
  EXPECT_EQ(gruppe, faelle.size());
  const std::regex ergebnis("(Tiob|Tob|Tg|Pzo?e?|PB)= (-?[0-9]+(,[0-9]+)?) (Pa|°C)");
  int gefunden = 0;
  for (const std::string& z : seite) {
    std::smatch m;
    if (!std::regex_match(z, m, ergebnis)) continue;
    gleich(*hauptErgebnis, m[1].str(), *Zahl(m[2]), 1e-9);
    ++gefunden;
  }
  EXPECT_EQ(gefunden, 6) << PdfText(pdf, 2, true);
}

// The multiple-occupancy listing's proof table and the proof page against
// the proof pane.
void VergleicheMehrfach(const Bildschirm& b, const std::string& pdf) {
  // Every margin of the pane with its verdict, in the order shown.
  std::vector<std::pair<std::string, std::string>> schirm;
  for (const auto& block : b.bloecke)
    for (const auto& z : block.zeilen) {
      if (z.klasse == "NOKINFO") {
        schirm.push_back({"-", "*"});
        continue;
      }
      const auto w = Zahl(z.wert);
      ASSERT_TRUE(w) << z.wert;
      char t[32];
      std::snprintf(t, sizeof t, "%.2f", *w);
      schirm.push_back({t, z.klasse == "OK" ? "ja" : "nein"});
    }
  // The listing's proof table: the margin column and the verdict column.
  std::vector<std::pair<std::string, std::string>> papier;
  const std::vector<std::string> liste = Zeilen(PdfText(pdf, 0, false));
  const std::regex zeile("(Feuerstätte [0-9]+\\.[0-9]+ +|Abschnitt [0-9]+ +)?(g/s|Pa|°C) +(\\S+) +(\\S+) +(\\S+) +(ja|nein|\\*)");
  bool drin = false;
  std::string druck, temperatur;
  for (const auto& z : liste) {
    if (z == "01.0.0 Funktionsnachweis") drin = true;
    if (!drin) continue;
    std::smatch m;
    if (std::regex_match(z, m, zeile)) {
      const auto w = Zahl(m[5]);
      char t[32];
      if (w) std::snprintf(t, sizeof t, "%.2f", *w);
      papier.push_back({w ? t : m[5].str(), m[6]});
    } else if (std::regex_match(z, m, std::regex("(Druck|Temperatur)bedingung +erfüllt +(ja|nein|entfällt)"))) {
      (m[1] == "Druck" ? druck : temperatur) = m[2];
      if (m[1] == "Temperatur") break;
    }
  }
  EXPECT_EQ(papier, schirm);
  // The evaluation: the listing's, the page's and the pane's.
  EXPECT_EQ(druck, b.druck == "erfüllt" ? "ja" : "nein");
  if (temperatur != "entfällt") {
    EXPECT_EQ(temperatur, b.temperatur == "erfüllt" ? "ja" : "nein");
  }
  const std::string seite = PdfText(pdf, 2, true);
  EXPECT_NE(seite.find("Druckbedingung : " + b.druck + "\n"), std::string::npos) << seite;
  EXPECT_NE(seite.find(b.Erfuellt() ? "sind alle erfüllt !" : "NICHT"), std::string::npos) << seite;
}

// ---- the plants ----

struct Anlage {
  const char* name;
  const char* beispiel;  // a shipped example through the batch mode, or none
  std::function<void(CZorvaneDoc&)> baue;
};

const Anlage kAnlagen[] = {
    // The shipped examples: a condensing boiler under positive pressure
    // whose part load fails the temperature condition, and a gas boiler
    // with draught diverter that meets every condition.
    {"einfamilienhaus", "einfamilienhaus.in", nullptr},
    {"gaskessel", "gaskessel.in", nullptr},
    // Multiple occupancy: three oil boilers on one chimney.
    {"mehrfamilienhaus", nullptr,
     [](CZorvaneDoc& doc) {
       zv::run::BaueBeispielMehrfamilienhaus(doc);
       for (auto& w : doc.WaermeListe) zv::run::SetzeOelkesselKennlinien(*w);
     }},
    // Wood: a pellet boiler on a masonry chimney.
    {"pellets", nullptr,
     [](CZorvaneDoc& doc) {
       lauf_test::BaueEinfach(doc, "Kessmar Feuerstätten GmbH", "Pellix 15 (Pelletkessel)", 13, 15.0,
                              {8.0, 0.16, 0.115, 0.12, 0.005, 1});
     }},
    // The condensing boiler of 24 kW under negative pressure in a room
    // supplied by a combustion-air duct.
    {"zuluftleitung", nullptr,
     [](CZorvaneDoc& doc) {
       lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", "Condora 24 K (Gas-Brennwertkessel)", 0, 24.0,
                              {8.0, 0.1, 0.0006, 0.22, 0.001, 5});
       doc.AufRaum.SetzeVerbrennungsluftleitung();
       doc.AufRaum.Leitung.EingabeStatus = 1;
     }},
    // Concentric: the condensing boiler under positive pressure in the
    // concentric air-flue system, chosen on the section pages.
    {"konzentrisch", nullptr,
     [](CZorvaneDoc& doc) {
       using namespace abgas_test;
       BaueAnlage(doc, *zv::plant::Datenbank()->m_pWaermeDB, kLasKonzentrisch, true, true,
                  "Condora 24 K (Gas-Brennwertkessel)");
       const Wahl las = ImSchacht("PP starr", 51900, Rund("0.08"), kNeutral, "LAS konzentrisch", 51900, Rund("0.125"),
                                  "Bogen 87");
       Bearbeite(*doc.SchornListe.at(0), las, "9", false);
       Bearbeite(*doc.VerbListe.at(0), las, "1", false);
       doc.SetModifiedFlag(1);
     }},
};

TEST_F(NachweisDruck, PapierSagtWasDerBildschirmZeigt) {
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils fehlen";
  zv_test::DesktopUmfeld desktop("de_DE.UTF-8");
  CZvnPrint::Programmordner() = ZV_EXAMPLES "/../forms";
  Starte();
  for (const Anlage& a : kAnlagen) {
    SCOPED_TRACE(a.name);
    const std::string hier = Pfad(a.name);
    fs::create_directories(hier);
    const std::string stamm = hier + "/" + a.name;
    std::string datei;
    std::optional<Bildschirm> gerechnet;
    if (a.beispiel) {
      // Calculated and saved by the batch mode; the program ends.
      fs::copy_file(std::string(ZV_EXAMPLES "/") + a.beispiel, stamm + ".in");
      datei = stamm + ".ZQ1";
      const int status = Programm(hier, "\"<VEZIDEZ IN=\"" + std::string(a.name) + ".in\" OUT=\"" + a.name +
                                            ".out\" ANLAGE=\"" + a.name + ".ZQ1\"></VEZIDEZ>\"");
      EXPECT_LE(status, 1);
    } else {
      // Entered, then calculated and saved in the window.
      CZorvaneDoc doc;
      ASSERT_NO_FATAL_FAILURE(a.baue(doc));
      std::string fehler;
      ASSERT_TRUE(doc.OnSaveDocument(stamm + "_neu.zq1", &fehler)) << fehler;
      Starte();
      CPlanDokument* d = Oeffne(stamm + "_neu.zq1");
      ASSERT_NE(d, nullptr);
      Befehl(40005);
      ASSERT_TRUE(d->ErgebnisGueltig()) << ::testing::PrintToString(Fragen());
      gerechnet = Bildschirm::Von(*Rahmen(d));
      datei = stamm + (d->Doc().Mehrfachbelegung ? ".ZQ3" : ".ZQ1");
      SpeichereUnter(datei);
    }
    // The program started again, the plant opened: the window shows what
    // it showed when the plant was calculated.
    Starte();
    CPlanDokument* d = Oeffne(datei);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->ErgebnisGueltig());
    const Bildschirm schirm = Bildschirm::Von(*Rahmen(d));
    ASSERT_FALSE(schirm.bloecke.empty());
    if (gerechnet) {
      EXPECT_TRUE(schirm == *gerechnet);
    }
    const bool mehrfach = d->Doc().Mehrfachbelegung != 0;
    // Printed in the window and by the print mode: the same paper, also
    // when a value typed into another plant's page has cleared the
    // process's results-valid flag since the window last drew.
    ErgebnisseGueltig = 0;
    DruckeImFenster(stamm + "_fenster.pdf");
    DruckeImDruckmodus(datei, stamm + "_druck.pdf");
    const auto fenster = Zeilen(PdfText(stamm + "_fenster.pdf", 0, true)),
               druck = Zeilen(PdfText(stamm + "_druck.pdf", 0, true));
    EXPECT_EQ(fenster.size(), druck.size());
    for (std::size_t i = 0; i < std::min(fenster.size(), druck.size()); ++i)
      if (fenster[i] != druck[i]) {
        ADD_FAILURE() << "Zeile " << i << ": im Fenster \"" << fenster[i] << "\", im Druckmodus \"" << druck[i] << "\"";
        break;
      }
    // The proof page as a picture to look at.
    fs::create_directories(ZV_SHOTS "/nachweis");
    zv::sys::runProgram("pdftoppm", {"-png", "-singlefile", "-r", "80", "-f", "2", "-l", "2", stamm + "_druck.pdf",
                                     std::string(ZV_SHOTS "/nachweis/") + a.name},
                        true);
    // No text of the proof page on another.
    EXPECT_EQ(Ueberdeckungen(stamm + "_druck.pdf", 2), std::vector<std::string>{});
    // No value stands on paper as the mark of a result not calculated.
    for (const auto& z : druck) EXPECT_FALSE(std::regex_search(z, std::regex("[=(] *\\*"))) << z;
    if (mehrfach)
      VergleicheMehrfach(schirm, stamm + "_druck.pdf");
    else
      VergleicheEinfach(schirm, stamm + "_druck.pdf");
  }
}

}  // namespace
}  // namespace fenster_test
