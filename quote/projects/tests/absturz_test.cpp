// A project save killed at any moment: a child process saves one project
// over and over, alternating between two versions that differ in every
// table (header, addresses, follow-up, sections, lines, print settings),
// and is killed (SIGKILL) at a random moment inside a save, 200 times. After
// each kill the project loads, and loads as the one version or the other,
// field for field; never a mixture, never "no sections".
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/xbase/src/journal_impl.h"
#include "platform/xbase/src/table_impl.h"
#include "platform/xbase/table.h"

#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_umschaltung.h"
#include "quote/projects/tests/speichern_absturz.h"
#include "umfeld.h"

namespace {

using namespace prjtest;

class Absturz : public Umfeld {};

// Version B of the quotation: no follow-up date, other addresses and
// texts, one more section with six lines, other print settings.
void MacheVersionB(CQEBDoc& d) {
  d.Wiedervorlage.Text.clear();
  d.Bemerkung.Text = "Fassung B: Gerüst stellt der Bauherr.";
  d.Fusstext.Text = "Fassung B";
  d.Projekt.Text(CQebProjekt::ENAME1) = "Bauherrin Schulz";
  for (int i = 0; i < 14; ++i) d.Adressat.Werte[i].Text = "B" + std::to_string(i);
  d.Kopfdruck = 1;
  d.NurEndbetrag = false;
  CQebAbschnitt* s = d.NeuerAbschnitt();
  s->Bezeich.Text = "Schornstein Garage";
  s->System.Text = "Edelstahl einwandig";
  s->SysNr.Wert = 51700;
  s->Durchm.Wert = 100;
  for (int i = 1; i <= 6; ++i) {
    CQebArtikel* z = s->NeueZeile();
    z->ArtNr.Text = "40-" + std::to_string(100 + i) + "-100";
    z->Bezeich1.Text = "Element " + std::to_string(i);
    z->PreisEuro = z->Preis.Wert = z->EuroOrg = 10.0 * i;
    z->PreisNational = z->DemOrg = Runden(10.0 * i * kUmrechnungskurs, 100.0);
    z->Anzahl.Wert = i;
    z->Sort.Text = zv::text::format("%06d", i * 10);
    z->PosNr.Text = std::to_string(i);
  }
  d.Abschnitte[0]->ArtikelListe[0]->Anzahl.Wert = 7;
}

// The lines of `ist` that `soll` does not hold, for the failure message.
std::string Abweichungen(const std::string& ist, const std::string& soll) {
  std::istringstream a(ist), b(soll);
  std::string za, zb, aus;
  while (true) {
    const bool ha = static_cast<bool>(std::getline(a, za)), hb = static_cast<bool>(std::getline(b, zb));
    if (!ha && !hb) break;
    if (za != zb) aus += "  " + (ha ? za : "(fehlt)") + "  statt  " + (hb ? zb : "(fehlt)") + "\n";
    za.clear();
    zb.clear();
  }
  return aus;
}

// The lines reach their document through the program's one document: the
// quotation being saved is made that one.
// Each is the stored project K-1, loaded and changed.
bool Speichere(CQEBDoc& d) {
  QebUmgebung().Dokument = &d;
  AlsGeladen(d);
  return SaveProjekt(d);
}

std::string GeladeneFelder(const std::string& nr, bool* geladen) {
  CQEBDoc d;
  *geladen = LoadProjekt(d, nr);
  return ProjektFelder(d);
}

TEST_F(Absturz, GetoetetesSpeichernLaesstDasAlteOderDasNeueProjekt) {
  SetzeHeute("20260115");
  CQEBDoc a, b;
  FuelleAngebot(a, "K-1");
  FuelleAngebot(b, "K-1");
  MacheVersionB(b);

  // The two versions as a load gives them, and how long a save takes.
  bool geladen = false;
  ASSERT_TRUE(Speichere(b));
  const std::string felderB = GeladeneFelder("K-1", &geladen);
  ASSERT_TRUE(geladen);
  const auto vorher = std::chrono::steady_clock::now();
  constexpr int kMessungen = 4;
  for (int i = 0; i < kMessungen; ++i) ASSERT_TRUE(Speichere(a));
  const auto dauer = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - vorher) /
                     kMessungen;
  const std::string felderA = GeladeneFelder("K-1", &geladen);
  ASSERT_TRUE(geladen);
  ASSERT_NE(felderA, felderB);
  g_PrjDatenbank.SchliesseAlle();  // the child must not share our open tables

  std::mt19937 zufall(4711);
  std::uniform_int_distribution<long> moment(0, 2 * static_cast<long>(dauer.count()) + 1);
  int alt = 0, neu = 0, journale = 0;
  constexpr int kTode = 200;
  for (int tod = 0; tod < kTode; ++tod) {
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      ::close(rohr[0]);
      g_PrjDatenbank.Oeffnen();
      const char bereit = 1;
      if (::write(rohr[1], &bereit, 1) != 1) ::_exit(2);
      for (bool wechsel = tod % 2 == 0;; wechsel = !wechsel) Speichere(wechsel ? b : a);
    }
    ::close(rohr[1]);
    char bereit = 0;
    ASSERT_EQ(::read(rohr[0], &bereit, 1), 1);
    ::close(rohr[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(zufall)));
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "Speicherlauf " << tod << " endete von selbst";

    if (zv::xbase::journalPending(root + "/" + jahr, "QEBPRJ")) ++journale;
    g_PrjDatenbank.Oeffnen();
    const std::string felder = GeladeneFelder("K-1", &geladen);
    g_PrjDatenbank.SchliesseAlle();
    ASSERT_TRUE(geladen) << "nach Tod " << tod << ": " << ::testing::PrintToString(Meldungen());
    if (felder == felderA)
      ++alt;
    else if (felder == felderB)
      ++neu;
    else
      FAIL() << "nach Tod " << tod << " ist das Projekt eine Mischung; gegen Fassung A:\n"
             << Abweichungen(felder, felderA) << "gegen Fassung B:\n" << Abweichungen(felder, felderB);
  }
  std::cout << "[          ] " << kTode << " Tode beim Speichern (ein Speichern ~" << dauer.count()
            << " µs): " << alt << "× Fassung A, " << neu << "× Fassung B, " << journale
            << "× mit einem Journal, das der nächste Zugriff vollendete\n";
  EXPECT_EQ(alt + neu, kTode);
  EXPECT_GT(alt, 0);
  EXPECT_GT(neu, 0);
  EXPECT_FALSE(zv::xbase::journalPending(root + "/" + jahr, "QEBPRJ"));
  g_PrjDatenbank.Oeffnen();  // for TearDown
}

// The same kind of save killed at every crash point in turn: after each
// kill the quotation program's next load finds the old or the new version
// whole, and a save that ran through leaves the new one.
TEST_F(Absturz, JederAbsturzpunktLaesstDasAlteOderDasNeueProjekt) {
  SetzeHeute("20260115");
  g_PrjDatenbank.SchliesseAlle();
  const absturz::Ergebnis e = JederPunktEinesProjektSpeicherns(root, [] {
    g_PrjDatenbank.Oeffnen();
    CQEBDoc d;
    const std::string felder = LoadProjekt(d, "K-1") ? ProjektFelder(d) : "nicht geladen";
    g_PrjDatenbank.SchliesseAlle();
    return felder;
  });
  EXPECT_TRUE(e.vollendet);
  EXPECT_GT(e.alt, 0);
  EXPECT_GT(e.neu, 0);
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
  g_PrjDatenbank.Oeffnen();  // for TearDown
}

// A journal a killed save left behind while this program had the tables
// open is finished when the group is locked, before anything is read.
TEST_F(Absturz, JournalWirdVomNaechstenZugriffVollendet) {
  CQEBDoc a;
  FuelleAngebot(a, "J-1");
  ASSERT_TRUE(SaveProjekt(a));
  CSetQebProjekte& prj = *g_PrjDatenbank.m_pProjekte;
  const std::vector<long> kopf = prj.LebendeZeilen("J-1");
  ASSERT_EQ(kopf.size(), 1u);
  // The header hidden by a journal whose process died before it turned it.
  zv::xbase::StoredJournal j;
  j.tables = {{"QEBPRJ", -1}};
  zv::xbase::StoredJournal::Step s;
  s.kind = zv::xbase::JournalStep::Kind::Mark;
  s.record = kopf[0];
  s.guard = "PROJEKTNR";
  s.guardValues = {"J-1"};
  s.deleted = true;
  j.steps = {s};
  ASSERT_TRUE(zv::sys::writeFileAtomic(g_PrjDatenbank.m_strPrjPfad + "/QEBPRJ-k1l2m3.JNL", zv::xbase::storedJournalText(j)));
  {
    // As the killed save did before its first change.
    auto t = zv::xbase::Table::open(g_PrjDatenbank.m_strPrjPfad + "/QEBPRJ");
    t->impl().announceLook();
  }
  ASSERT_EQ(g_PrjDatenbank.LockProjektTabellen(), 0);
  EXPECT_TRUE(prj.LebendeZeilen("J-1").empty());
  g_PrjDatenbank.UnlockProjektTabellen();
  EXPECT_FALSE(zv::xbase::journalPending(g_PrjDatenbank.m_strPrjPfad, "QEBPRJ"));
}

}  // namespace
