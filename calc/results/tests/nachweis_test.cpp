// The proof of function as HTML: the summary with its verdicts, the rows of
// a case and of an operating state, and a page that parses as XML.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "calc/results/nachweis.h"
#include "calc/results/skopf.h"
#include "calc/results/tests/kopftestdokument.h"
#include "kwxlib/core/globals.h"

namespace {

// A minimal well-formedness check of XML-compatible markup: every element
// closed in order, attributes quoted, no stray "<" or "&" (named and
// numeric references are accepted, since HTML entities such as &omega; are
// part of the page), valid UTF-8. Returns an empty text or what is wrong.
std::string Pruefe(const std::string& x) {
  // Names of the elements still open, innermost last. An end tag must match the last entry, and
  // the text is complete when the stack is empty at the end.
  std::vector<std::string> offen;
  std::size_t i = 0;
  // Reads a name from p and moves p behind it, so callers go on at the next character. An empty
  // result means that no name starts here, which each caller reports as an error.
  auto name = [&](std::size_t& p) {
    const std::size_t a = p;
    while (p < x.size() && (std::isalnum(static_cast<unsigned char>(x[p])) || x[p] == '-' || x[p] == ':' ||
                            x[p] == '_'))
      ++p;
    return x.substr(a, p - a);
  };
  while (i < x.size()) {
    const unsigned char c = static_cast<unsigned char>(x[i]);
    if (c >= 0x80) {  // UTF-8 sequence
      // Number of continuation bytes announced by the lead byte, for example 1 for the two bytes
      // of "ü". A continuation byte in lead position, or a byte from 0xF8 up, gives -1.
      const int n = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
      // The test for n < 0 has to come first, because i + n is computed unsigned. The sequence's
      // last byte sits at i + n and must lie inside the text before the loop below reads it.
      if (n < 0 || i + n >= x.size() + 0) return "bad UTF-8 at " + std::to_string(i);
      for (int k = 1; k <= n; ++k)
        if ((static_cast<unsigned char>(x[i + k]) & 0xC0) != 0x80) return "bad UTF-8 at " + std::to_string(i);
      i += n + 1;
      continue;
    }
    // Takes "&name;" and "&#digits;" by their form alone; whether the entity exists is not looked
    // up. In "A & B" the blank after the ampersand leaves the name empty, which makes it stray.
    if (c == '&') {
      std::size_t p = i + 1;
      if (p < x.size() && x[p] == '#') ++p;
      const std::string n = name(p);
      if (n.empty() || p >= x.size() || x[p] != ';') return "stray & at " + std::to_string(i);
      i = p + 1;
      continue;
    }
    // Ordinary text, including a lone ">", is passed over one byte at a time.
    if (c != '<') {
      ++i;
      continue;
    }
    // Has to come before the tag handling: "!" is no name character, so a DOCTYPE would be
    // reported there as a stray "<".
    if (x.compare(i, 9, "<!DOCTYPE") == 0) {
      i = x.find('>', i);
      if (i == std::string::npos) return "open DOCTYPE";
      ++i;
      continue;
    }
    std::size_t p = i + 1;
    const bool ende = p < x.size() && x[p] == '/';
    if (ende) ++p;
    // For "1 < 2" a blank follows the bracket, the name is empty and the bracket counts as stray.
    const std::string tag = name(p);
    if (tag.empty()) return "stray < at " + std::to_string(i);
    // attributes
    while (true) {
      while (p < x.size() && x[p] == ' ') ++p;
      if (p >= x.size()) return "open tag " + tag;
      // The loop is left with p on ">" or on the "/" of "/>"; the code after it relies on that to
      // tell an empty element from an opened one.
      if (x[p] == '>' || x.compare(p, 2, "/>") == 0) break;
      if (ende) return "attribute in end tag " + tag;
      const std::string a = name(p);
      // The length is tested before x[p] and x[p + 1] are read. Just double quotes are accepted,
      // so x=1 and x='1' both end here.
      if (a.empty() || p + 1 >= x.size() || x[p] != '=' || x[p + 1] != '"')
        return "unquoted attribute in " + tag + " at " + std::to_string(p);
      // The search starts behind the opening quote, so an empty value "" is found with q equal to
      // p + 2.
      const std::size_t q = x.find('"', p + 2);
      if (q == std::string::npos) return "open attribute";
      const std::string wert = x.substr(p + 2, q - p - 2);
      if (wert.find('<') != std::string::npos) return "< in attribute";
      p = q + 1;
    }
    // An element closed in itself never enters the stack, since no end tag will follow to take it
    // off.
    if (x[p] == '/') {
      i = p + 2;  // empty element
      continue;
    }
    i = p + 1;
    if (ende) {
      // For "<a><b></a></b>" the stack holds a, b when "</a>" arrives; b is innermost, so the
      // message is "</a> closes b".
      if (offen.empty() || offen.back() != tag) return "</" + tag + "> closes " + (offen.empty() ? "nothing" : offen.back());
      offen.pop_back();
    } else {
      offen.push_back(tag);
    }
  }
  return offen.empty() ? std::string() : "unclosed " + offen.back();
}

// doc is declared before kopf, so its constructor has registered the head calculation before the
// head exists, and its destructor withdraws the head step after the head is gone.
struct NachweisTest : ::testing::Test {
  zv::results::test::KopfTestDokument doc;
  CSKopf kopf;

  // Appends a case that fulfils its conditions; the verdict flags keep their defaults, and a test
  // sets single ones to 0 for a failure. The list holds pointers, so the returned reference stays
  // valid when further cases are added.
  CErgebnis& Fall(int code) {
    auto e = std::make_unique<CErgebnis>();
    e->Fallcode = code;
    // Chosen to need rounding: 18.004 is shown as 18, and the margin 18.004 - 16 = 2.004 as 2.
    e->Pz = 18.004;
    e->Pze = 16.0;
    e->PZuluft = 4.0;
    // Rounded to 0.1 this is 42.0, so the margin to Tg = 38 is shown as 4 and not as 3.96.
    e->Tiob = 41.96;
    e->Tob = 60.0;
    e->Tg = 38.0;
    // Far above Tg, so that no section below the head decides the temperature condition.
    e->TiobAbschnitte = 9999.0;
    e->Wm = 1.5;
    e->Wo = 1.6;
    kopf.Ergebnisse.push_back(std::move(e));
    return *kopf.Ergebnisse.back();
  }
  // The separator is a global; without the reset a comma set in one test would reach the expected
  // numbers of the next.
  void TearDown() override { DezimalTrenner.assign(1, '.'); }
};

constexpr const char* kZusammenfassungErfuellt =
    R"(<table cellspacing="1" cellpadding="0" border="0" ><tr><td colspan="2" class="kopfzeile">Funktionsnachweis</td></tr>)"
    R"(<tr><td>Druckbedingung</td><td class="erfuellt">erfüllt</td></tr>)"
    R"(<tr><td>Temperaturbedingung</td><td class="erfuellt">erfüllt</td></tr></table>)";

TEST_F(NachweisTest, EinfachbelegungErfuellt) {
  Fall(1);
  std::string html = "alt";
  kopf.GetNachweisHtml(html);
  // Rows of a condition carry the class OK or NOK, plain values the class std. The comparison
  // covers the entire text, so an added, missing or reordered row fails the test.
  const std::string erwartet =
      std::string(kZusammenfassungErfuellt) +
      R"(<table width="100%%" cellspacing="1" cellpadding="2" border="0" >)"
      R"(<tr><td colspan="3" class="kopfzeile">Volllast</td></tr>)"
      R"(<tr><td>Druckbedingung</td><td style="width:70px">P<sub>Z</sub> - P<sub>Ze</sub></td><td class="OK">2 Pa</td></tr>)"
      R"(<tr><td></td><td style="width:70px">P<sub>Z</sub> - P<sub>B</sub></td><td class="OK">14 Pa</td></tr>)"
      R"(<tr><td>Temperaturbedingung</td><td style="width:70px">T<sub>iob</sub> - T<sub>g</sub></td><td class="OK">4 °C</td></tr>)"
      R"(<tr><td colspan="3" class="kopfzeile">Ergebnis</td></tr>)"
      R"(<tr><td>Unterdruck Abgaseinführung</td><td style="width:70px">P<sub>Z</sub></td><td class="std">18 Pa</td></tr>)"
      R"(<tr><td>notw. Unterdruck Abgaseinführung</td><td style="width:70px">P<sub>Ze</sub></td><td class="std">16 Pa</td></tr>)"
      R"(<tr><td>Förderdruck Zuluft</td><td style="width:70px">P<sub>B</sub></td><td class="std">4 Pa</td></tr>)"
      R"(<tr><td>Austrittstemperatur</td><td style="width:70px">T<sub>ob</sub></td><td class="std">60 °C</td></tr>)"
      R"(<tr><td>Innenwandtemperatur Austritt</td><td style="width:70px">T<sub>iob</sub></td><td class="std">42 °C</td></tr>)"
      R"(<tr><td>Grenztemperatur </td><td style="width:70px">T<sub>g</sub></td><td class="std">38 °C</td></tr>)"
      R"(<tr><td>mittlere Abgasgeschwindigkeit</td><td style="width:70px">&omega;<sub>m</sub></td><td class="std">1,5 m/s</td></tr>)"
      R"(<tr><td>Abgasgeschwindigkeit Austritt</td><td style="width:70px">&omega;<sub>o</sub></td><td class="std">1,6 m/s</td></tr>)"
      R"(</table>)";
  // The two velocities are the values that keep a decimal after rounding, so they show the comma
  // as "1,5" and "1,6".
  DezimalTrenner.assign(1, ',');
  // The string still holds the first call's output. The exact comparison therefore also proves
  // that the text is replaced and not appended to.
  kopf.GetNachweisHtml(html);
  EXPECT_EQ(html, erwartet);
}

TEST_F(NachweisTest, EinfachbelegungNichtErfuelltMitBegleitfall) {
  CErgebnis& e = Fall(1);
  // The head step does not run here, so flag and temperature are set by hand and have to agree:
  // 27.97 rounds to 28.0, and 28 - 38 gives the -10 °C expected below.
  e.Erfuellt[BEDINGUNG_TEMPERATUR] = 0;
  e.Tiob = 27.97;
  CErgebnis& b = Fall(129);  // its companion: draught above the largest permitted
  b.Pz = 30.0;
  // Case 1 keeps its own pressure flag fulfilled. The summary's pressure condition fails through
  // this companion flag alone, with the margin 16 - 30 = -14 Pa.
  b.Erfuellt[BEDINGUNG_MAXZUG] = 0;
  kopf.FasseErgebnisseZusammen();
  std::string html;
  kopf.GetNachweisHtml(html);
  EXPECT_NE(html.find(R"(<td>Druckbedingung</td><td class="nichterfuellt">nicht erfüllt</td>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<td>Temperaturbedingung</td><td class="nichterfuellt">nicht erfüllt</td>)"),
            std::string::npos);
  EXPECT_NE(html.find(R"(P<sub>Zemax</sub> - P<sub>Zmax</sub></td><td class="NOK">-14 Pa)"), std::string::npos);
  EXPECT_NE(html.find(R"(T<sub>iob</sub> - T<sub>g</sub></td><td class="NOK">-10 °C)"), std::string::npos);
  // The companion gets no block of its own.
  EXPECT_EQ(html.find("Größter zulässiger Unterdruck"), std::string::npos);
  // The page part consists of tables side by side; the div gives them the single root that XML
  // requires.
  EXPECT_EQ(Pruefe("<div>" + html + "</div>"), "");
}

TEST_F(NachweisTest, UeberdruckUndNebenluftReihenfolge) {
  doc.aufbau.m_Ueberdruck.Wert = 1;
  doc.aufbau.m_Nebenluft.Wert = 1;
  Fall(1);
  Fall(9);
  std::string html;
  kopf.GetNachweisHtml(html);
  // A plant with a secondary-air device lists its cases from the last to the first.
  const std::size_t nl = html.find(R"(class="kopfzeile">Volllast (NL aktiv)</td>)");
  // The closing tag belongs to the search text: it keeps the plain heading from being confused
  // with a longer one that starts with the same word.
  const std::size_t vl = html.find(R"(class="kopfzeile">Volllast</td>)");
  // npos is the largest value of its type, so without these two checks a missing full-load block
  // would pass the order comparison.
  ASSERT_NE(nl, std::string::npos);
  ASSERT_NE(vl, std::string::npos);
  EXPECT_LT(nl, vl);
  // Label and sign turn together: with the negated pressures the margin is -16 - (-18) = 2, the
  // same 2 Pa as on a negative-pressure plant.
  EXPECT_NE(html.find(R"(<td>Druckbedingung</td><td style="width:70px">P<sub>ZOe</sub> - P<sub>ZO</sub></td><td class="OK">2 Pa</td>)"),
            std::string::npos);
  EXPECT_EQ(html.find("P<sub>Z</sub> - P<sub>B</sub>"), std::string::npos);
  EXPECT_NE(html.find(R"(<td>vorhand. Überdruck Abgaseinführung </td><td style="width:70px">P<sub>ZO</sub></td><td class="std">-18 Pa</td>)"),
            std::string::npos);
  EXPECT_NE(html.find(R"(<td>Überdruck Abgaseinführung </td><td style="width:70px">P<sub>ZOe</sub></td><td class="std">-16 Pa</td>)"),
            std::string::npos);
}

// Before a calculation the summary has neither verdicts nor their colours.
TEST_F(NachweisTest, OhneGueltigeErgebnisseNurDieZusammenfassung) {
  // The failed flag is set on purpose: it must not show through as "nicht erfüllt" while the
  // results are not valid.
  Fall(1).Erfuellt[BEDINGUNG_DRUCK] = 0;
  doc.gueltig = false;
  std::string html;
  kopf.GetNachweisHtml(html);
  EXPECT_EQ(html,
            R"(<table cellspacing="1" cellpadding="0" border="0" ><tr><td colspan="2" class="kopfzeile">Funktionsnachweis</td></tr>)"
            R"(<tr><td>Druckbedingung</td><td class="std"></td></tr>)"
            R"(<tr><td>Temperaturbedingung</td><td class="std"></td></tr></table>)");
}

// Two appliances in state A: 1.1 fine, 1.2 without a solution; sections fine.
TEST_F(NachweisTest, MehrfachbelegungAlsSeite) {
  doc.mehrfach = true;
  doc.aufbau.m_AnzBelegungen.Wert = 1;
  doc.aufbau.m_FstJeBelegung[0].Wert = 2;
  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
  CErgebnis_MF& mf = *kopf.ErgebnisMF;
  kopf.Zustandsindex[ZUSTAND_A] = 0;
  CFstErgebnis& a = mf.Zustand[ZUSTAND_A].At(0, 0);
  // Mass flows are stored in kg/s and shown in g/s: 12.5 - 10 = 2.5. The pressure row takes
  // Wert[2] - Wert[4] = 5.5 - 2.25 = 3.25 Pa.
  a.Wert[0] = 0.0100;
  a.Wert[1] = 0.0125;
  a.Wert[2] = 5.5;
  a.Wert[4] = 2.25;
  mf.Zustand[ZUSTAND_A].At(0, 1).Berechnet = 0;
  for (auto& s : mf.Abschnitte) {
    s.Wert[0] = 45.5;
    s.Wert[1] = 40.25;
  }
  // The title contains characters that are markup in HTML, so the page parses only if they are
  // escaped; escaping them twice would fail the title check below.
  const std::string seite = zv::results::NachweisDokument(kopf, "Anlage <1> & Co");
  EXPECT_EQ(Pruefe(seite), "") << seite;
  EXPECT_NE(seite.find("<title>Anlage &lt;1&gt; &amp; Co</title>"), std::string::npos);
  // Searched as one connected text, so the order of the rows is checked too, and that appliance
  // 1.2 has one message row in place of its two margins.
  EXPECT_NE(seite.find(R"(<tr><td colspan="3" class="kopfzeile">Druckbedingung : alle Wrz. Volllast</td></tr>)"
                       R"(<tr><td>Feuerstätte 1.1</td><td style="width:70px">m<sub>Wc</sub> - m<sub>W</sub></td>)"
                       R"(<td class="OK">2.5 g/s</td></tr>)"
                       R"(<tr><td></td><td style="width:70px">P<sub>Z</sub> - P<sub>B</sub></td><td class="OK">3.25 Pa</td></tr>)"
                       R"(<tr><td>Feuerstätte 1.2</td><td colspan="2" class="NOKINFO">keine rechnerische Lösung!</td></tr>)"),
            std::string::npos);
  // 45.5 - 40.25 = 5.25, shown with one decimal as 5.3.
  EXPECT_NE(seite.find(R"(<td>Belegung 1</td><td style="width:70px">T<sub>iob</sub> - T<sub>g</sub></td><td class="OK">5.3 °C</td>)"),
            std::string::npos);
  // The appliance without a solution cannot fulfil the pressure condition.
  EXPECT_NE(seite.find(R"(<td>Druckbedingung</td><td class="nichterfuellt">nicht erfüllt</td>)"), std::string::npos);
  EXPECT_NE(seite.find(R"(<td>Temperaturbedingung</td><td class="erfuellt">erfüllt</td>)"), std::string::npos);

  // Without its result the text stays as passed.
  kopf.ErgebnisMF.reset();
  // A text that is not empty reveals clearing as well as appending.
  std::string text = "unverändert";
  kopf.GetNachweisHtml(text);
  EXPECT_EQ(text, "unverändert");
}

// The block of the largest draught at full load: the margin between the
// largest permitted draught and the draught at the outlet, then both
// values; on a positive-pressure plant the calculated and the smallest
// permitted overpressure. Appliance 1.2 has no permitted value: its row
// says that it was not checked, and it does not fail the summary.
TEST_F(NachweisTest, GroessterZugMitBeidenWerten) {
  // block holds the connected rows of the state, druck the summary's pressure cell that has to go
  // with them.
  const struct {
    bool ueber;
    const char* block;
    const char* druck;
  } faelle[] = {
      {false,
       R"(<tr><td colspan="3" class="kopfzeile">Druckbedingung : max. Unterdruck, Volllast</td></tr>)"
       R"(<tr><td>Feuerstätte 1.1</td><td style="width:70px">m<sub>Wc</sub> - m<sub>W</sub></td>)"
       R"(<td class="OK">2 g/s</td></tr>)"
       R"(<tr><td></td><td style="width:70px">P<sub>wmax</sub> - P<sub>wcmax</sub></td>)"
       R"(<td class="OK">2.51 Pa</td></tr>)"
       R"(<tr><td></td><td style="width:70px">P<sub>wmax</sub></td><td class="std">25 Pa</td></tr>)"
       R"(<tr><td></td><td style="width:70px">P<sub>wcmax</sub></td><td class="std">22.49 Pa</td></tr>)"
       R"(<tr><td>Feuerstätte 1.2</td><td colspan="2" class="std">nicht geprüft: kein Pwmax angegeben</td></tr>)",
       R"(<td>Druckbedingung</td><td class="erfuellt">erfüllt</td>)"},
      {true,
       R"(<tr><td colspan="3" class="kopfzeile">Druckbedingung : min. Überdruck, Volllast</td></tr>)"
       R"(<tr><td>Feuerstätte 1.1</td><td style="width:70px">m<sub>Wc</sub> - m<sub>W</sub></td>)"
       R"(<td class="OK">2 g/s</td></tr>)"
       R"(<tr><td></td><td style="width:70px">P<sub>wocmin</sub> - P<sub>womin</sub></td>)"
       R"(<td class="NOK">-2 Pa</td></tr>)"
       R"(<tr><td></td><td style="width:70px">P<sub>wocmin</sub></td><td class="std">8 Pa</td></tr>)"
       R"(<tr><td></td><td style="width:70px">P<sub>womin</sub></td><td class="std">10 Pa</td></tr>)"
       R"(<tr><td>Feuerstätte 1.2</td><td colspan="2" class="std">nicht geprüft: kein Pwomin angegeben</td></tr>)",
       R"(<td>Druckbedingung</td><td class="nichterfuellt">nicht erfüllt</td>)"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ueber ? "Überdruck" : "Unterdruck");
    // Found without its namespace through the type of doc. It creates a new result object and sets
    // the pressure kind either way, so nothing of the first pass remains in the second.
    GroessterZugZweierFeuerstaetten(doc, kopf, f.ueber);
    std::string html;
    kopf.GetNachweisHtml(html);
    EXPECT_NE(html.find(f.block), std::string::npos) << html;
    // At positive pressure the stored draughts -10 and -8 appear as 10 and 8 Pa, and the margin 8
    // - 10 = -2 fails the condition although the mass flow is sufficient.
    EXPECT_NE(html.find(f.druck), std::string::npos);
    EXPECT_EQ(Pruefe("<div>" + html + "</div>"), "");
  }
}

// Tests the checker itself: if it accepted everything, the page tests above would pass without
// proving anything. Each faulty text is stopped by a different check.
TEST(NachweisPruefer, ErkenntFehler) {
  EXPECT_EQ(Pruefe("<a><b></b></a>"), "");
  EXPECT_NE(Pruefe("<a><b></a></b>"), "");
  EXPECT_NE(Pruefe("<a x=1></a>"), "");
  EXPECT_NE(Pruefe("<a>1 < 2</a>"), "");
  EXPECT_NE(Pruefe("<a>A & B</a>"), "");
  // Nothing is wrong until the text ends; the element left on the stack is what gets reported.
  EXPECT_NE(Pruefe("<a>"), "");
}

}  // namespace
