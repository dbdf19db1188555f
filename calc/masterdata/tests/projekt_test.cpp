// The project data page on a working copy: the editor list and the
// running number of the profile, the number proposal, the places of a
// postcode, copying between the blocks, addresses taken from and stored
// into the address table, the chimney-sweep look-up, and the take-back
// into the plant through the page register.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>
#include <cstdlib>
#include <filesystem>

#include "calc/dialogs/basis/seitenregister.h"
#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/adresse.h"
#include "calc/masterdata/projekt_seite.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "kwxlib/ui/controls.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "stamm_fixture.h"

using namespace zv::masterdata;
using P = CProjekt;

namespace {

// Typed into an edit: the store takes only modified edits.
void Tippe(CParsedEdit* e, const QString& text) {
  e->setText(text);
  e->setModified(true);
}

class ProjektTest : public StammdatenTest {
 protected:
  void SetUp() override {
    StammdatenTest::SetUp();
    zv::plant::SetzeDatenbank(db.get());
    db->AdresseOeffnen(true);
    // A postcode of the shipped places with the places it has.
    CPlzOrtTabelle& o = *db->m_pPlzOrt;
    ASSERT_TRUE(o.Tabelle()->top());
    plz = o.Spalte("PLZ").Text();
  }
  void TearDown() override {
    zv::plant::SetzeDatenbank(nullptr);
    StammdatenTest::TearDown();
  }
  std::string plz;
};

TEST_F(ProjektTest, BearbeiterListeUndLaufendeNummer) {
  ProfilSchreibeString("Bearbeiter", "0", "Beta");
  ProfilSchreibeString("Bearbeiter", "1", "Alpha");
  ProfilSchreibeString("Bearbeiter", "3", "Gamma");  // behind the gap: not read
  ProfilSchreibeString("Projekt", "Nr", "1");
  ProfilSchreibeString("Projekt", "LfdNr", "41");
  CProjekt neu;
  CDlgProjektV2 s(nullptr, neu);
  s.show();
  QComboBox* b = Feld<QComboBox>(&s, 1215);
  ASSERT_EQ(b->count(), 2);
  EXPECT_EQ(b->itemText(0), "Alpha");
  EXPECT_EQ(b->itemText(1), "Beta");
  EXPECT_EQ(s.Arbeitskopie.Text(P::NUMMER), "42");
  EXPECT_EQ(ProfilLeseInt("Projekt", "LfdNr", 0), 42);  // taken at once
  EXPECT_EQ(s.Arbeitskopie.Text(P::DATUM).size(), 10u);
  // "alp" is Alpha (prefix, any case): not added, but the last editor.
  b->setEditText("alp");
  s.Uebernehmen();
  EXPECT_EQ(ProfilLeseString("Bearbeiter", "2", ""), "");
  EXPECT_EQ(ProfilLeseString("Bearbeiter", "Letzter", ""), "alp");
  b->setEditText("Zeta");
  s.Uebernehmen();
  EXPECT_EQ(ProfilLeseString("Bearbeiter", "0", ""), "Alpha");
  EXPECT_EQ(ProfilLeseString("Bearbeiter", "1", ""), "Beta");
  EXPECT_EQ(ProfilLeseString("Bearbeiter", "2", ""), "Zeta");
  EXPECT_EQ(ProfilLeseString("Bearbeiter", "Letzter", ""), "Zeta");
  // An existing project (date set) leaves the counter alone.
  CProjekt alt;
  alt.Text(P::DATUM) = "01.02.2020";
  alt.Text(P::NUMMER) = "A-1";
  CDlgProjektV2 s2(nullptr, alt);
  s2.show();
  EXPECT_EQ(s2.Arbeitskopie.Text(P::NUMMER), "A-1");
  EXPECT_EQ(ProfilLeseInt("Projekt", "LfdNr", 0), 42);
}

TEST_F(ProjektTest, NummernvorschlagAusJahrUndBezirk) {
  const std::string ini = ordner + "/VarnHANDEL.ini";
  EXPECT_EQ(ProjektnummerVorschlag(2026, ini), "2026 000 ");
  zv::profile::writeProfileString(ini, "Datenbank", "Bezirk", "1234567890AB");
  EXPECT_EQ(ProjektnummerVorschlag(2026, ini), "2026 123456789 ");
  // Without the running number a new plant gets the proposal.
  CProjekt neu;
  CDlgProjektV2 s(nullptr, neu);
  s.show();
  EXPECT_EQ(s.Arbeitskopie.Text(P::NUMMER).back(), ' ');
  EXPECT_EQ(s.Arbeitskopie.Text(P::NUMMER).find(" 000 "), 4u);
}

TEST_F(ProjektTest, OrteAdressenUndUebernahme) {
  CProjekt p;
  p.Text(P::DATUM) = "01.01.2026";
  p.Text(P::NUMMER) = "7";
  p.Text(P::ETEL) = "0711";
  p.Text(P::SNAME1) = "Alt";
  CDlgProjektV2 s(nullptr, p);
  s.show();
  // A postcode fills the place list; the empty place takes the first.
  Tippe(Feld<CParsedEdit>(&s, 1544), QString::fromStdString(plz));
  s.OnWertGeaendert(1544, &s.Arbeitskopie.Werte[P::EPLZ]);
  QComboBox* orte = Feld<QComboBox>(&s, 1210);
  ASSERT_GT(orte->count(), 0);
  EXPECT_EQ(orte->currentText(), orte->itemText(0));
  Tippe(Feld<CParsedEdit>(&s, 1207), "Kunde Eins");
  Tippe(Feld<CParsedEdit>(&s, 1209), "Weg 2");
  // 1553 copies names, street, place and postcode, not the contact data.
  Klick(&s, 1553);
  EXPECT_EQ(s.Arbeitskopie.Text(P::SNAME1), "Kunde Eins");
  EXPECT_EQ(s.Arbeitskopie.Text(P::SPLZ), plz);
  EXPECT_EQ(Feld<CParsedEdit>(&s, 1212)->text(), "0711");
  Bild(&s, "projektdaten");
  // The site into the address table: another process sees it.
  Klick(&s, 1442);
  EXPECT_EQ(ZaehleImAnderenProzess("ADRESSE", "NAME1", "Kunde Eins"), 1);
  // Taken back from the address dialog as the site of a new project.
  CProjekt q;
  q.Text(P::DATUM) = "01.01.2026";
  CDlgProjektV2 s2(nullptr, q);
  s2.show();
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* a = dynamic_cast<CDlgAdrV2*>(w); a && a->isVisible()) a->done(kAlsStandort);
  });
  Klick(&s2, 1170);
  EXPECT_EQ(s2.Arbeitskopie.Text(P::SNAME1), "Kunde Eins");
  EXPECT_EQ(s2.Arbeitskopie.Text(P::SSTR), "Weg 2");
  EXPECT_EQ(s2.Arbeitskopie.Text(P::ENAME1), "");  // the recipient stays
  // The take-back through the register: the plant gets the page's data and
  // the heights of both places.
  RegistriereProjektSeite();
  CZorvaneDoc doc;
  doc.SetModifiedFlag(0);
  const zv::dlg::Eingabe* e = zv::dlg::FindeEingabe(zv::dlg::Objektart::Projekt);
  ASSERT_NE(e, nullptr);
  QWidget wirt;
  wirt.show();
  zv::dlg::SeitenKontext k{doc, zv::dlg::Objektart::Projekt, &doc.Projekt, nullptr, &wirt, nullptr};
  EingabeSeiten seiten;
  e->Oeffnen(k, seiten);
  ASSERT_EQ(seiten.size(), 1u);
  auto* seite = dynamic_cast<CDlgProjektV2*>(seiten[0]);
  seite->show();
  Tippe(Feld<CParsedEdit>(seite, 1203), "P-9");
  Tippe(Feld<CParsedEdit>(seite, 1545), QString::fromStdString(plz));
  seite->OnWertGeaendert(1545, &seite->Arbeitskopie.Werte[P::SPLZ]);
  seite->DialogSchliessen();
  e->Uebernehmen(k, seiten, nullptr, AnlagenBaum::Eintrag{});
  EXPECT_EQ(doc.Projekt.Text(P::NUMMER), "P-9");
  EXPECT_EQ(doc.Projekt.HoeheStandort,
            db->m_pPlzOrt->GeoHoeheZuOrt(plz, doc.Projekt.Text(P::SORT)));
  EXPECT_TRUE(doc.IsModified());
  for (EingabeSeite* x : seiten) delete x;
}

// The chimney-sweep look-up of "VEREvavuz.dll" in the program folder,
// over a stand-in library: without the file the group stays hidden and
// "Suchen" does nothing; with it the site's postcode, place and street are
// asked (the recipient's where the site has no postcode or street), the
// texts cross in Windows-1252 and the answer fills the group's text, at
// most 1024 characters.
TEST_F(ProjektTest, SchornsteinfegerAusDerBibliothekDesProgrammordners) {
  const std::string alt = CDlgProjektV2::Programmordner();
  CDlgProjektV2::Programmordner() = ordner;
  const std::string protokoll = ordner + "/standin.txt";
  setenv("ZV_STANDIN_PROTOKOLL", protokoll.c_str(), 1);
  CProjekt p;
  p.Text(P::DATUM) = "01.01.2026";
  p.Text(P::NUMMER) = "7";
  p.Text(P::EPLZ) = "70173";
  p.Text(P::EORT) = "Stuttgart";
  p.Text(P::ESTR) = "Königstraße 1";
  p.Text(P::SPLZ) = "89073";
  p.Text(P::SORT) = "Ulm";
  p.Text(P::SSTR) = "Münsterplatz 2";
  {
    CDlgProjektV2 s(nullptr, p);
    s.show();
    EXPECT_FALSE(kwxui::GetDlgItem(&s, 1561)->isVisible());
    s.OnSucheBSM();
    EXPECT_EQ(s.Arbeitskopie.Schornsteinfeger, "");
    EXPECT_FALSE(std::filesystem::exists(protokoll));
  }
  std::filesystem::copy_file(ZV_AUSSEN_STANDIN, ordner + "/VEREvavuz.dll");
  struct Fall {
    const char* name;
    const char* standortStrasse;
    const char* gefragt;  // the library's protocol line, in UTF-8
    std::string antwort;
  } faelle[] = {
      {"Standort", "Münsterplatz 2", "GetAdresseBSM|89073|Ulm|Münsterplatz 2",
       "Bezirksschornsteinfegermeister für 89073 Ulm:\r\nJ. Schäfer, Münsterplatz 2"},
      {"Standort ohne Straße", "", "GetAdresseBSM|70173|Stuttgart|Königstraße 1",
       "Bezirksschornsteinfegermeister für 70173 Stuttgart:\r\nJ. Schäfer, Königstraße 1"},
      {"Antwort so lang wie der Puffer", "lang", "GetAdresseBSM|89073|Ulm|lang", std::string(1024, 'x')},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove(protokoll);
    CProjekt q = p;
    q.Text(P::SSTR) = f.standortStrasse;
    CDlgProjektV2 s(nullptr, q);
    s.show();
    EXPECT_TRUE(kwxui::GetDlgItem(&s, 1561)->isVisible());
    Klick(&s, 1443);
    const auto zeilen = zv::sys::readFile(protokoll);
    ASSERT_TRUE(zeilen.has_value());
    EXPECT_EQ(zv::text::cp1252ToUtf8(*zeilen), std::string(f.gefragt) + "\n");
    EXPECT_EQ(s.Arbeitskopie.Schornsteinfeger, f.antwort);
    // The group shows it (its last line, whatever the edit makes of "\r\n").
    const std::string gezeigt = Feld<QPlainTextEdit>(&s, 1560)->toPlainText().toStdString();
    EXPECT_NE(gezeigt.find(f.antwort.substr(f.antwort.rfind('\n') + 1)), std::string::npos) << gezeigt;
  }
  unsetenv("ZV_STANDIN_PROTOKOLL");
  CDlgProjektV2::Programmordner() = alt;
}

}  // namespace
