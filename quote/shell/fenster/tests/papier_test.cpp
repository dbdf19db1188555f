// What the customer receives adds up: QEB started through its own start,
// a quotation made, saved, loaded after a restart and printed as every
// document of a sale through the print dialogs into PDF files, whose text
// (pdftotext) is read back line by line: each printed line multiplies out,
// the lines make their section's sum, the sections the material price,
// and every amount between the material price and the final amount is on
// paper, to the cent as the screen shows the totals.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <cstring>
#include <ctime>

#include <cmath>
#include <regex>

#include "platform/xbase/table.h"
#include "platform/profile/inifile.h"
#include "quote/projects/prj_layouts.h"
#include "quote/shell/startwerte.h"
#include "kwxlib/core/zahltext.h"
#include "quote/druck/tests/papier.h"
#include "sitzung.h"

namespace {

using qebtest::Feld;
using qebtest::Klick;
using qebtest::Sitzung;
using qebtest::Tippen;
using qebtest::Umfeld;
using qebtest::Zeilen;
namespace fs = std::filesystem;

// The customer's discounts by goods group, as the customer tool keeps them.
void Kundenrabatte(Umfeld& u, const std::string& kunde, const std::vector<std::pair<std::string, double>>& rabatte) {
  auto t = zv::xbase::Table::create((u.ordner / "root" / "RABATT").string(), RabattLayout().felder);
  for (const auto& [wg, proz] : rabatte) {
    t->appendBlank();
    t->fieldOrThrow("KUNDENNR").setText(kunde);
    t->fieldOrThrow("WARENGRU").setText(wg);
    t->fieldOrThrow("RABATT").setNumber(proz);
  }
  t->close();
}

// The user's own block as the user-data dialog writes it, with the VAT
// identification number an invoice names.
void Anwender(const std::string& ustId) {
  qeb::AnwenderDaten a;
  a.Name1 = "Kaminbau Ofenrot GmbH";
  a.Strasse = "Am Schlot 3";
  a.PLZOrt = "12345 Rauchstadt";
  a.UStIdNr = ustId;
  ASSERT_TRUE(qeb::SchreibeAnwenderDat(qeb::AnwenderDatPfad(), a));
}

// Today as the paper writes it.
std::string Heute() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, "%d.%m.%Y", &tm);
  return b;
}

// "Projektdaten" with the number and the customer's address.
void Projekt(Sitzung& s, const std::string& nr) {
  s.Projektdaten([&](QWidget* d) {
    Tippen(d, 1203, nr);
    Tippen(d, 1207, "Bauherr Lindner");
    Tippen(d, 1209, "Lindenweg 4");
    Tippen(d, 1544, "80995");
    Feld<QComboBox>(d, 1210)->setCurrentText(QStringLiteral("München"));
  });
}

// The print selection and its short form chosen in "Was soll gedruckt werden ?".
std::function<void(qdruck::CDlgDrkOptionen&)> Auswahl(int id, bool kurz = false) {
  return [id, kurz](qdruck::CDlgDrkOptionen& d) {
    Klick(&d, id);
    if (Feld<QCheckBox>(&d, 1069)->isChecked() != kurz) Klick(&d, 1069);
  };
}

// The amount of a header field of the form view in cents.
long long Cent(Sitzung& s, int id) { return qdrucktest::Cent(s.Kopffeld(id)).value_or(-1); }

// The sum of the lines' totals had each system's customer discount been
// taken off the system's sum once instead of off each line: the quotation
// of the test is one where the two differ, so that a cent lost shows.
long long EinmalRabattiert(const CQEBDoc& doc, double prozent) {
  long long summe = 0;
  for (const auto& a : doc.Abschnitte) {
    double brutto = 0;
    for (const auto& z : a->ArtikelListe)
      if (z->Alternativ != 1) brutto += z->Anzahl.Wert * z->Preis.Wert;
    summe += qdrucktest::RundeCent(brutto) - qdrucktest::RundeCent(brutto * prozent / 100.0);
  }
  return summe;
}

// A quotation of two sections for a customer with a discount of 10 % on
// the goods group of the system, freight and a TZ surcharge: saved, QEB
// started again, loaded and printed as every document with prices, long
// and short. Each adds up to the cent and ends with the screen's totals;
// the project lists show the paper's final amount. Then with a material
// discount of 3 % and a follow-up discount of 2 % (the customer's
// discounts give way to it): the follow-up discount is on paper as well.
TEST(QebPapier, JedesBelegRechnetAufDenCent) {
  Umfeld u;
  Kundenrabatte(u, "4711", {{"R01", 10.0}});
  Anwender("DE123456789");
  {
    Sitzung s(u, "AUTO LOADKNR=\"4711\"");
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    Tippen(&s.Seite(), 1003, "Schornstein Nord");
    s.Menge(1, "3");
    s.Menge(2, MitDezimalTrenner("2.5"));
    s.Menge(5, "7");
    s.Reiter(2);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("160"));
    Tippen(&s.Seite(), 1003, "Schornstein Süd");
    s.Menge(1, "2");
    s.Menge(3, "1");
    Tippen(&s.Ansicht(), 1056, MitDezimalTrenner("45.00"));  // freight
    Tippen(&s.Ansicht(), 1320, "2");                           // TZ surcharge %
    QTest::keyClick(Feld(&s.Ansicht(), 1320), Qt::Key_Tab);
    Projekt(s, "P-1");
    ASSERT_EQ(s.Doc().Abschnitte[0]->ArtikelListe[0]->Rabatt.Wert, 10.0);
    ASSERT_NE(EinmalRabattiert(s.Doc(), 10.0), qdrucktest::RundeCent(s.Doc().SummeMaterialpreis.Wert));
    s.Speichern();
  }
  Sitzung s(u);
  s.Laden("P-1");
  // Looking at the print options changes nothing.
  qebtest::Beim<qdruck::CDlgDrkOptionen>([](qdruck::CDlgDrkOptionen& d) { Klick(&d, kwxui::IDCANCEL); });
  ASSERT_TRUE(s.Rahmen().Befehl(qdruck::ID_DRUCKEN_EXPORT));
  EXPECT_FALSE(s.Doc().IsModified());

  struct Beleg {
    const char* name;
    int id;
    bool kurz;
  } belege[] = {{"angebot", 1058, false},  {"kurzangebot", 1058, true},   {"bestellung", 1059, false},
                {"kurzbestellung", 1059, true}, {"lieferschein", 1066, false}, {"kurzlieferschein", 1066, true},
                {"rechnung", 1067, false}, {"kurzrechnung", 1067, true},   {"ausschreibung", 1060, false}};
  const qdrucktest::Form form{true, true, {"Schornstein Nord", "Schornstein Süd"}};
  auto pruefe = [&](const Beleg& b) {
    SCOPED_TRACE(b.name);
    const std::string pdf = s.Drucken(std::string(b.name) + ".pdf", Auswahl(b.id, b.kurz));
    const qdrucktest::Papier p = qdrucktest::PruefePapier(pdf, form);
    EXPECT_TRUE(p.Stimmt()) << p.Bericht() << pdf;
    EXPECT_GT(p.artikelzeilen, 0) << pdf;
    EXPECT_EQ(p.materialpreis, Cent(s, 1244)) << pdf;
    EXPECT_EQ(p.endbetrag, Cent(s, 1003)) << pdf;
    return pdf;
  };
  for (const Beleg& b : belege) {
    const std::string pdf = pruefe(b);
    if (!b.kurz && b.id != 1060) {
      // The long forms show each line's discount and net unit price.
      EXPECT_NE(pdf.find("Netto-EP"), std::string::npos) << pdf;
    }
  }
  const long long end = Cent(s, 1003);
  s.Laden("P-1", [&](qgaeb::CDlgVProjekte& d, int zeile) {
    EXPECT_EQ(qdrucktest::Cent(d.Liste()->item(zeile, 4)->text().toStdString()), end);
  });

  for (auto [id, prozent] : {std::pair{1163, "3"}, std::pair{1165, "2"}}) {
    Tippen(&s.Ansicht(), id, prozent);
    QTest::keyClick(Feld(&s.Ansicht(), id), Qt::Key_Return);
  }
  for (const Beleg& b : {belege[0], belege[1], belege[6], belege[7]}) {
    const std::string pdf = pruefe(b);
    EXPECT_NE(pdf.find("Folgerabatt 2 %"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("Netto-EP"), std::string::npos) << pdf;  // no line has a discount now
  }
  EXPECT_NE(s.Doc().GesFolgeRabattWert.Wert, 0.0);
}

// The documents of a sale after the quotation: the delivery note and the
// invoice get the trade database's running numbers at their first print,
// kept with the project. The invoice names what an invoice must: its
// number and date, the delivery date (the delivery note's), the seller with
// his VAT identification number, the customer, the net amount at its VAT
// rate and the VAT. After a restart the same numbers are printed again; the
// next project's invoice is the next number. Without the seller's tax
// number an invoice is refused, and so is one without a customer.
TEST(QebPapier, RechnungUndLieferscheinMitEigenerNummer) {
  Umfeld u;
  Anwender("");
  const std::string heute = Heute(), jahr = heute.substr(6, 4);
  // The print of a document that is refused: no output is asked for.
  auto abgelehnt = [&](Sitzung& s, int id) {
    const std::size_t vorher = u.meldungen.requests().size();
    qebtest::Beim<qdruck::CDlgDrkOptionen>([id](qdruck::CDlgDrkOptionen& d) {
      Klick(&d, id);
      Klick(&d, kwxui::IDOK);
    });
    EXPECT_TRUE(s.Rahmen().Befehl(qdruck::ID_DRUCKEN_EXPORT));
    EXPECT_EQ(u.meldungen.requests().size(), vorher + 1);
    return u.meldungen.requests().empty() ? std::string() : u.meldungen.requests().back().text;
  };
  {
    Sitzung s(u);
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
    s.Menge(2, "2");
    s.Projektnummer("R-1");
    s.Speichern();
    EXPECT_NE(abgelehnt(s, 1067).find("Steuernummer"), std::string::npos);
    Anwender("DE123456789");
  }
  {
    Sitzung s(u);
    s.Laden("R-1");
    EXPECT_NE(abgelehnt(s, 1067).find("Namen und die Anschrift des Kunden"), std::string::npos);
    Projekt(s, "R-1");
    s.Speichern();
    const std::string lieferschein = s.Drucken("lieferschein.pdf", Auswahl(1066));
    EXPECT_NE(lieferschein.find("Lieferschein Nr. " + jahr + "-0001"), std::string::npos) << lieferschein;
    EXPECT_NE(lieferschein.find("Lieferdatum: " + heute), std::string::npos) << lieferschein;
    const std::string rechnung = s.Drucken("rechnung.pdf", Auswahl(1067));
    for (const std::string& t :
         {"Rechnung Nr. " + jahr + "-0001", "Rechnungsdatum: " + heute, "Lieferdatum: " + heute,
          "Lieferschein Nr. " + jahr + "-0001", std::string("USt-IdNr.: DE123456789"),
          std::string("Kaminbau Ofenrot GmbH · Am Schlot 3 · 12345 Rauchstadt"), std::string("Bauherr Lindner"),
          std::string("80995 München"), std::string("Nettobetrag Euro zu 19 % MwSt."), std::string("zzgl. 19 % MwSt.")})
      EXPECT_NE(rechnung.find(t), std::string::npos) << t << "\n" << rechnung;
    const qdrucktest::Papier p = qdrucktest::PruefePapier(rechnung);
    EXPECT_TRUE(p.Stimmt()) << p.Bericht() << rechnung;
  }
  {
    Sitzung s(u);
    s.Laden("R-1");
    const std::string nochmal = s.Drucken("rechnung2.pdf", Auswahl(1067));
    EXPECT_NE(nochmal.find("Rechnung Nr. " + jahr + "-0001"), std::string::npos) << nochmal;
    EXPECT_NE(nochmal.find("Rechnungsdatum: " + heute), std::string::npos) << nochmal;
  }
  {
    // The next quotation, not yet saved: its invoice asks to save it first.
    Sitzung s(u);
    s.Reiter(1);
    qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("160"));
    s.Menge(1, "1");
    Projekt(s, "R-2");
    u.meldungen.scriptAnswer(kwx::Answer::Yes);
    const std::size_t vorher = u.meldungen.requests().size();
    const std::string rechnung = s.Drucken("rechnung3.pdf", Auswahl(1067));
    EXPECT_NE(rechnung.find("Rechnung Nr. " + jahr + "-0002"), std::string::npos) << rechnung;
    // Asked before the print (the print's own note of the file it wrote follows).
    const auto& fragen = u.meldungen.requests();
    EXPECT_TRUE(std::any_of(fragen.begin() + static_cast<std::ptrdiff_t>(vorher), fragen.end(), [](const auto& r) {
      return r.text.find("Die Rechnung bekommt eine laufende Nummer") != std::string::npos;
    }));
    EXPECT_EQ(s.Doc().GespeichertAls, "R-2");
  }
}

// After a plant is taken over from the calculation program the quotation
// is printed with today's date and without labels of what the project does
// not have; saved under no name of its own, its paper names no project.
TEST(QebPapier, DeckblattNenntWasDasProjektHat) {
  Umfeld u;
  {
    Sitzung s(u, qebtest::Anlage("einfamilienhaus.kwq"));
    const std::string pdf = s.Drucken("uebernahme.pdf", Auswahl(1058));
    EXPECT_NE(pdf.find("Datum: " + Heute()), std::string::npos) << pdf;
    for (const std::string& z : Zeilen(pdf)) {
      for (const char* leer : {"Projekt:", "Bearbeiter:"}) {
        const auto i = z.find(leer);
        EXPECT_TRUE(i == std::string::npos || z.find_first_not_of(' ', i + std::strlen(leer)) != std::string::npos)
            << z;
      }
    }
    s.Speichern();
  }
  Sitzung s(u);
  s.Laden("OhneName");
  // A long construction project: the page footer, which names it, stays
  // within the right margin (12 mm of 210) like everything on the page.
  s.Projektdaten([](QWidget* d) {
    Tippen(d, 1217, "Neubau eines Mehrfamilienhauses mit Tiefgarage und Gewerbe");
    Tippen(d, 1218, "Am langen Feldweg 117, Hinterhaus, drittes Obergeschoss");
  });
  const std::string pdf = s.Drucken("ohnename.pdf", Auswahl(1058));
  EXPECT_EQ(pdf.find("OhneName"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Datum: "), std::string::npos) << pdf;
  const fs::path bbox = u.ordner / "ohnename.html";
  ASSERT_EQ(zv::sys::runProgram("pdftotext", {"-bbox", (u.ordner / "ohnename.pdf").string(), bbox.string()}, true)
                .exitCode,
            0);
  const std::string b = qebtest::Lies(bbox);
  const std::regex wort(R"RE(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)RE");
  int woerter = 0;
  for (auto it = std::sregex_iterator(b.begin(), b.end(), wort); it != std::sregex_iterator(); ++it, ++woerter)
    EXPECT_LE(std::stod((*it)[1].str()) * 25.4 / 72.0, 198.2) << (*it)[2].str();
  EXPECT_GT(woerter, 20);
}

// "Liefern und Montieren" for a blank tender: every printed line says so.
TEST(QebPapier, BlankoAusschreibungLiefernUndMontieren) {
  Umfeld u;
  Sitzung s(u);
  s.Reiter(1);
  qebtest::WaehleSystem(s.Seite(), QStringLiteral("1: VOLDIRAN"), QStringLiteral("140"));
  s.Menge(2, "2");
  s.Menge(4, "1");
  const std::string pdf = s.Drucken("blanko.pdf", [](qdruck::CDlgDrkOptionen& d) {
    Klick(&d, 1060);
    Klick(&d, 1064);
    if (!Feld<QCheckBox>(&d, 1053)->isChecked()) Klick(&d, 1053);
  });
  std::size_t n = 0;
  for (std::size_t i = pdf.find("liefern und montieren"); i != std::string::npos; i = pdf.find("liefern und montieren", i + 1))
    ++n;
  EXPECT_GE(n, s.Doc().Abschnitte[0]->ArtikelListe.size()) << pdf;
}

}  // namespace
