// A project save of the quotation program killed at every crash point, for
// the tests of every program that reads the project tables: the quotation
// "K-1" of customer 4711 is saved over an older version of it (other
// follow-up date, texts and sections), and after each kill the reader the
// test gives reads the tables as it does in its program. It must see the
// old project or the new one: never both, never neither, never a mixture.
//
// The caller has set "VarnHANDEL.ini" (SetHandelIniPfad) to the trade
// database in `root` and its year folder; the reader opens and closes what
// it reads (the killed child must not share an open table of this process).
// The program under test links zv_absturz_lauf.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "quote/document/qebdoc.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/tests/umfeld.h"
#include "tools/absturz/absturz.h"

namespace prjtest {

// The two versions of K-1: both open and with a follow-up date, so a list
// of due projects shows each once; the newer one has another date, other
// texts, one section more and another total.
inline void ProjektFassung(CQEBDoc& d, bool neu) {
  FuelleAngebot(d, "K-1");
  d.StatusIndex = 0;
  if (!neu) return;
  AlsGeladen(d);  // the older version, loaded and changed
  d.Wiedervorlage.Text = "03.02.2027";
  d.Bauvorhaben1.Text = "Umbau Einfamilienhaus";
  d.Projekt.Text(CQebProjekt::ENAME1) = "Bauherrin Schulz";
  CQebAbschnitt* s = d.NeuerAbschnitt();
  s->Bezeich.Text = "Schornstein Garage";
  s->SysNr.Wert = 51700;
  s->Durchm.Wert = 100;
  CQebArtikel* z = s->NeueZeile();
  z->ArtNr.Text = "40-101-100";
  z->Bezeich1.Text = "Element";
  z->PreisEuro = z->Preis.Wert = z->EuroOrg = 10.0;
  z->PreisNational = z->DemOrg = Runden(10.0 * kUmrechnungskurs, 100.0);
  z->Anzahl.Wert = 3;
  z->Sort.Text = "000010";
  d.SetModifiedFlag(true);
}

inline bool SpeichereFassung(bool neu) {
  CQEBDoc d;
  ProjektFassung(d, neu);
  QebUmgebung().Dokument = &d;  // the lines reach their document through it
  const bool ok = SaveProjekt(d);
  QebUmgebung().Dokument = nullptr;
  return ok;
}

// Runs the save of the newer version over the older one for every crash
// point; `leser` gives what the reader sees, as text.
inline absturz::Ergebnis JederPunktEinesProjektSpeicherns(const std::string& root,
                                                           const std::function<std::string()>& leser) {
  namespace fs = std::filesystem;
  const std::string vorlage = root + ".vorlage";
  absturz::Ergebnis leer;
  g_PrjDatenbank.Oeffnen();
  const bool altGespeichert = SpeichereFassung(false);
  g_PrjDatenbank.SchliesseAlle();
  EXPECT_TRUE(altGespeichert);
  if (!altGespeichert) return leer;
  const std::string alt = leser();
  fs::remove_all(vorlage);
  fs::copy(root, vorlage, fs::copy_options::recursive);
  g_PrjDatenbank.Oeffnen();
  const bool neuGespeichert = SpeichereFassung(true);
  g_PrjDatenbank.SchliesseAlle();
  EXPECT_TRUE(neuGespeichert);
  const std::string neu = leser();
  EXPECT_NE(alt, neu) << "der Leser unterscheidet die Fassungen nicht";
  if (!neuGespeichert || alt == neu) return leer;

  absturz::Lauf lauf;
  lauf.ordner = root;
  lauf.vorbereiten = [&] {
    fs::remove_all(root);
    fs::copy(vorlage, root, fs::copy_options::recursive);
  };
  lauf.kindStart = [] { g_PrjDatenbank.Oeffnen(); };
  lauf.speichern = [] { SpeichereFassung(true); };
  lauf.pruefen = [&] {
    const std::string ist = leser();
    if (ist == alt) return absturz::Befund{absturz::Stand::Alt, {}};
    if (ist == neu) return absturz::Befund{absturz::Stand::Neu, {}};
    return absturz::Befund{absturz::Stand::Kaputt, ist};
  };
  const absturz::Ergebnis e = absturz::JederPunkt(lauf);
  fs::remove_all(vorlage);
  std::printf("[          ] Projektspeichern: %s\n", e.Zusammenfassung().c_str());
  return e;
}

}  // namespace prjtest
