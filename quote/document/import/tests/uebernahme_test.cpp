// What the take-over of a calculated plant says and leaves on the
// quotation: every construction type of the shipped database of the
// calculation program either quotes in every size it offers, or is named
// as no maker's product and the quotation says that the catalogue holds
// nothing for it; a free end beyond the maker's limit is warned about; a
// diameter the catalogue does not carry is asked about once and noted on
// the quotation, as is a proof that failed.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <set>
#include <sstream>

#include "DLLs/qebtarvelin/optionen.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/text/cformat.h"
#include "platform/xbase/table.h"
#include "quote/document/import/tests/import_umfeld.h"

namespace {

using importtest::Import;
using zv::text::format;

// A plant text as the calculation program writes it: one chimney section of
// 6 m with a 90° branch, the heat generator, and where given a connecting
// piece of 1 m; sizes in m.
struct Stueck {
  int system;
  double durchm;
};

std::string Anlage(Stueck schorn, std::optional<Stueck> verb, const char* nachweis = nullptr) {
  std::string t = R"(<ABGASANLAGE FORMAT=1 ERZEUGER="Tarvelin 13384")";
  if (nachweis) t += format(R"( NACHWEIS="%s")", nachweis);
  t += R"(><PROJEKT NUMMER="T" BEARBEITER="" DATUM=""><AUFBAU BELEGUNGEN=1 ABSCHNITTE=1 TYP="KONV" )"
       R"(LAS="NEIN" AUSSEN=0 SCHACHT="NEIN" AUFSATZ=0 NLV=0 NLVORT=0><HOSE EINBAU=0><BELEGUNG POS=1 ANZAHL=1>)"
       "</AUFBAU>";
  t += format(R"(<ABSCHNITT POS=1 SYSTEM=%d SYSTEM_S=-1 GESTRECKT=6.00 WIRKSAM=5.00 LUES=0.00 QFORM="RUND" )"
              R"(DURCHM=%.3f DURCHM2=0.000 WA=0.000>)",
              schorn.system, schorn.durchm);
  t += R"(<WIDERSTAND ANZAHL=1 TYP="ABZWEIGE" BEZEICHNUNG="" WINKEL=90.0 DURCHM=0>)";
  if (verb)
    t += format(R"(<VERBSTUECK BELEGUNG=1 POS=1 SYSTEM=%d GESTRECKT=1.00 WIRKSAM=0.00 QFORM="RUND" DURCHM=%.3f )"
                R"(DURCHM2=0.000 WA=0.000></VERBSTUECK>)",
                verb->system, verb->durchm);
  t += format(R"(<WRZ BELEGUNG=1 POS=1 QFORM="RUND" DURCHM=%.3f BRENNSTOFF="Heizöl EL" PWU="JA" TW=150.0>)",
              verb ? verb->durchm : schorn.durchm);
  return t + "</ABSCHNITT></ABGASANLAGE>";
}

// A construction type of the shipped database with the sizes it offers.
struct Bauart {
  std::string name;
  int sysNr = 0;
  long hersteller = 0;
  bool schornstein = false;  // a chimney or a liner; else a connecting piece only
  std::vector<double> weiten;
};

std::vector<Bauart> GelieferteBauarten() {
  std::vector<Bauart> v;
  auto b = zv::xbase::Table::open(std::string(ZV_DB) + "/BAUART", zv::xbase::Access::ReadOnly);
  for (bool da = b->top(); da; da = b->skip())
    v.push_back({b->fieldOrThrow("BEZEICHNUN").text(), static_cast<int>(b->fieldOrThrow("SYSNR").integer()),
                 b->fieldOrThrow("HERSTELLER").integer(),
                 b->fieldOrThrow("SCHORN").boolean() || b->fieldOrThrow("EROHR").boolean(), {}});
  auto q = zv::xbase::Table::open(std::string(ZV_DB) + "/QUERSCHN", zv::xbase::Access::ReadOnly);
  for (bool da = q->top(); da; da = q->skip())
    for (Bauart& a : v)
      if (a.sysNr == q->fieldOrThrow("SYSNR").integer()) a.weiten.push_back(q->fieldOrThrow("WEITE1").number());
  return v;
}

bool HatArtikel(const CQebAbschnitt& a) {
  for (const auto& z : a.ArtikelListe)
    if (z->Anzahl.Wert != 0.0) return true;
  return false;
}

// Every construction type, in every size, as the chimney (or a liner in
// it) or, where it serves for connecting pieces only, as the connecting
// piece of a quoting chimney. A type of the maker (maker 1) quotes: its
// section has lines in the proven size, and nothing is asked or said. Any
// other type is not named as the maker's, and the take-over says that the
// catalogue has nothing for its section.
TEST_F(Import, JedeBauartErgibtZeilenOderDieMeldung) {
  const std::vector<Bauart> bauarten = GelieferteBauarten();
  ASSERT_GE(bauarten.size(), 11u);
  const Stueck begleiter{51744, 0.150};  // the chimney of a connecting piece under test
  std::set<int> quotiert;
  for (const Bauart& b : bauarten) {
    SCOPED_TRACE(b.name);
    ASSERT_FALSE(b.weiten.empty());
    const bool eigen = b.hersteller == 1;
    EXPECT_EQ(eigen, b.name.rfind("Tarvelin", 0) == 0);
    for (double w : b.weiten) {
      SCOPED_TRACE(w);
      meldungen.clear();
      doc->OnNewDocument();
      const std::optional<Stueck> verb = b.schornstein ? (eigen ? std::optional<Stueck>({51722, w}) : std::nullopt)
                                                       : std::optional<Stueck>({b.sysNr, w});
      const Stueck schorn = b.schornstein ? Stueck{b.sysNr, w} : begleiter;
      ASSERT_EQ(KonvertiereAnlagenText(*doc, plugin, Anlage(schorn, verb)), ImportErgebnis::Uebernommen);
      ASSERT_FALSE(doc->Abschnitte.empty());
      const CQebAbschnitt& a = *doc->Abschnitte[0];
      if (eigen) {
        EXPECT_TRUE(Meldungen().empty()) << Meldungen().front();
        const CQebAbschnitt& s = b.schornstein ? a : *doc->Abschnitte.at(1);
        EXPECT_GE(s.SysNr.Wert, 1);
        EXPECT_EQ(s.Durchm.Wert, qeb::round(w * 1000));
        EXPECT_TRUE(HatArtikel(s));
        quotiert.insert(s.SysNr.Wert);
      } else if (b.schornstein) {
        EXPECT_EQ(Meldungen(), std::vector<std::string>{"Für Schornsteinabschnitt 1 enthält der Katalog keine Artikel."});
        EXPECT_EQ(a.SysNr.Wert, -1);
      } else {
        EXPECT_EQ(Meldungen(), std::vector<std::string>{"Für Verbindungsstück 1.1 enthält der Katalog keine Artikel."});
        EXPECT_EQ(doc->Abschnitte.size(), 1u);  // the chimney alone, quoted
        EXPECT_TRUE(HatArtikel(a));
      }
    }
  }
  // Each of the catalogue's four systems is reached from a construction type.
  EXPECT_EQ(quotiert, (std::set<int>{1, 2, 3, 4}));
}

// The option sheet as a user fills it: a free cantilever end (mm).
class KragarmBlatt : public COptionenBlatt {
 public:
  explicit KragarmBlatt(double mm) : mm_(mm) {}
  int Zeige(std::uint32_t, COptionenWerte& w) override {
    w.FreiesEnde = mm_;
    return kIdOk;
  }

 private:
  double mm_;
};

// A calculated DN 250 chimney of the double-wall system (kind 3, limit
// 2500 mm from DN 201 to 300) with 2.6 m free end above the roof: the
// maker's warning that further parts are needed, as the template build
// gives it; at the limit no warning.
TEST_F(Import, FreiesEndeUeberDerGrenzeWirdGewarnt) {
  const std::string warnung =
      "ACHTUNG!\n\nBei dieser Kragarmhöhe sind zusätzliche Bauteile  (z. B. Abspannungen) nötig, welche nicht vom "
      "Programm gesetzt werden!";
  for (const auto& [mm, gewarnt] : {std::pair{2600.0, true}, {2500.0, false}}) {
    SCOPED_TRACE(mm);
    KragarmBlatt blatt(mm);
    plugin.SetzeOptionenBlatt(&blatt);
    meldungen.clear();
    doc->OnNewDocument();
    ASSERT_EQ(KonvertiereAnlagenText(*doc, plugin, Anlage({51744, 0.250}, Stueck{51722, 0.250})),
              ImportErgebnis::Uebernommen);
    plugin.SetzeOptionenBlatt(nullptr);
    EXPECT_EQ(Meldungen(), gewarnt ? std::vector<std::string>{warnung} : std::vector<std::string>{});
    EXPECT_EQ(importtest::Import::Inhalt(*doc).at(0).artikel.count("UX-25"), 1u);  // the cantilever pieces
  }
}

// A plant proven with DN 110 (chimney of kind 3, connecting piece of kind
// 2: both carry 100 below it) whose proof failed: one question for the
// diameter, met four times by the walk; the quotation says on the sections'
// remarks and in its own remark (which the forms print) what was proven and
// what is quoted, and that the proof failed; an archive keeps it.
TEST_F(Import, AbweichenderDurchmesserUndNachweisStehenImAngebot) {
  const std::string frage =
      "Der Durchmesser  110 mm ist nicht im Lieferprogramm!\nSoll dieser durch den Durchmesser  100 mm ersetzt "
      "werden?";
  const std::vector<std::string> vermerke = {
      "Der Funktionsnachweis der berechneten Abgasanlage ist nicht erfüllt.",
      "Schornsteinabschnitt 1 ist mit dem Durchmesser 110 mm berechnet und mit dem Durchmesser 100 mm angeboten.",
      "Verbindungsstück 1.1 ist mit dem Durchmesser 110 mm berechnet und mit dem Durchmesser 100 mm angeboten."};
  doc->Bemerkung.Text = "Vielen Dank für Ihre Anfrage.";
  ASSERT_EQ(KonvertiereAnlagenText(*doc, plugin, Anlage({51744, 0.110}, Stueck{51722, 0.110}, "NICHT ERFUELLT")),
            ImportErgebnis::Uebernommen);
  std::string alle;
  for (const auto& v : vermerke) alle += (alle.empty() ? "" : "\n") + v;
  EXPECT_EQ(Meldungen(), (std::vector<std::string>{frage, alle}));
  EXPECT_EQ(doc->Bemerkung.Text, "Vielen Dank für Ihre Anfrage.\n" + alle);
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  for (const auto& a : doc->Abschnitte) {
    EXPECT_EQ(a->Durchm.Wert, 100);
    EXPECT_EQ(a->Anmerk.Text, "berechnet mit dem Durchmesser 110 mm");
  }
  const std::string datei = ordner.datei("abweichung.qeb");
  ASSERT_TRUE(doc->SpeichereDatei(datei));
  CQEBDoc gelesen;
  gelesen.OnNewDocument();
  ASSERT_TRUE(gelesen.LadeDatei(datei));
  EXPECT_EQ(gelesen.Bemerkung.Text, doc->Bemerkung.Text);
  EXPECT_EQ(gelesen.Abschnitte.at(1)->Anmerk.Text, "berechnet mit dem Durchmesser 110 mm");

  // Refused: neither section is quoted, and nothing is noted about them.
  meldungen.clear();
  doc->OnNewDocument();
  meldungen.scriptAnswer(kwx::Answer::No);
  ASSERT_EQ(KonvertiereAnlagenText(*doc, plugin, Anlage({51744, 0.110}, Stueck{51722, 0.110}, "ERFUELLT")),
            ImportErgebnis::Uebernommen);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{frage});
  for (const auto& a : doc->Abschnitte) EXPECT_EQ(a->Bezeich.Text, "");  // the quotation's blank section only
  EXPECT_EQ(doc->Bemerkung.Text, "");
}

// The batch tool of the demo (zv_kwqangebot) on the plant above: nobody can
// answer, so the replacement follows the rule and the log says once what
// was done, and the quotation's list keeps its columns also on lines with
// "ü" or "°".
TEST_F(Import, OhneBenutzerFolgtDerErsatzDerRegel) {
  const std::string kwq = ordner.datei("gaskessel.kwq");
  ASSERT_TRUE(zv::sys::writeFileAtomic(kwq, zv::text::utf8ToCp1252(Anlage({51744, 0.110}, Stueck{51722, 0.110}))));
  const std::string aus = ordner.datei("aus.txt"), fehler = ordner.datei("fehler.txt");
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::dup2(::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    const std::string programm = ZV_BINARY_ROOT "/quote/document/import/zv_kwqangebot";
    const std::string archiv = ordner.datei("gaskessel.qeb");
    const char* argv[] = {programm.c_str(), kwq.c_str(), ZV_KATALOG, archiv.c_str(), nullptr};
    ::execv(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  const std::string log = zv::sys::readFile(fehler).value_or(""), liste = zv::sys::readFile(aus).value_or("");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  const std::string regel =
      "Der Durchmesser 110 mm ist nicht im Lieferprogramm; er wurde durch den Durchmesser 100 mm ersetzt.";
  const std::size_t erste = log.find(regel);
  EXPECT_NE(erste, std::string::npos) << log;
  EXPECT_EQ(log.find(regel, erste + 1), std::string::npos) << log;
  EXPECT_EQ(log.find("Soll dieser"), std::string::npos) << log;
  // The article lines: quantity, number (14), text (40 characters, a
  // longer one whole), unit price and total (10 each): 87 characters, more
  // only for a text longer than its column.
  std::istringstream zeilen(liste);
  int sonderzeichen = 0;
  for (std::string z; std::getline(zeilen, z);) {
    if (z.size() < 12 || z.compare(0, 4, "    ") != 0 || !std::isdigit(static_cast<unsigned char>(z[7]))) continue;
    SCOPED_TRACE(z);
    const std::size_t n = zv::text::charCount(z);
    EXPECT_GE(n, 87u);
    if (n > 87) {
      EXPECT_NE(zv::text::leftChars(z, n - 22).back(), ' ');
    }
    sonderzeichen += z.find("°") != std::string::npos || z.find("ü") != std::string::npos;
  }
  EXPECT_GE(sonderzeichen, 2) << liste;
}

}  // namespace
