// zv_qebprojekt: the quotation's project save and load without a window.
//
//   zv_qebprojekt speichern INI ARCHIV [--versuche N]
//       reads the quotation archive ARCHIV and stores it as a project in the
//       trade database that the settings file INI ("VarnHANDEL.ini") names;
//       an existing project of the number is overwritten.
//   zv_qebprojekt laden INI PROJEKTNR ARCHIV [--versuche N]
//       loads the project PROJEKTNR of the working year and writes it to
//       the archive ARCHIV.
//   zv_qebprojekt zeigen INI PROJEKTNR [--versuche N]
//       loads the project and prints every value it keeps, one line each.
//
// While another instance holds the project tables the program is told to
// wait and try again: with --versuche it does so up to N times, a tenth of
// a second apart. Messages go to standard error; the exit status is 0 on
// success, 1 when the work failed, 2 for a wrong command line.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_texte.h"

namespace {

int Aufruf() {
  std::cerr << "Aufruf: zv_qebprojekt speichern INI ARCHIV [--versuche N]\n"
               "       zv_qebprojekt laden INI PROJEKTNR ARCHIV [--versuche N]\n"
               "       zv_qebprojekt zeigen INI PROJEKTNR [--versuche N]\n";
  return 2;
}

// True when the last message was the one about the locked tables.
bool WarGesperrt(const kwx::HeadlessMessages& m, std::size_t ab) {
  const std::string gesperrt = zv::text::loadString(IDS_PRJ_GESPERRT);
  for (std::size_t i = ab; i < m.requests().size(); ++i)
    if (m.requests()[i].text == gesperrt) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  int versuche = 1;
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    if (a[i] == "--versuche") {
      versuche = std::max(1, std::atoi(a[i + 1].c_str()));
      a.erase(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(i) + 2);
      break;
    }
  if (a.size() < 3) return Aufruf();
  const bool speichern = a[0] == "speichern";
  const bool zeigen = a[0] == "zeigen";
  if (!(speichern && a.size() == 3) && !(a[0] == "laden" && a.size() == 4) && !(zeigen && a.size() == 3))
    return Aufruf();

  kwx::HeadlessMessages meldungen;
  meldungen.setEcho(&std::cerr);
  kwx::setMessages(&meldungen);
  SetHandelIniPfad(a[1]);
  RegistrierePrjTexte();

  CQEBDoc doc;
  doc.OnNewDocument();
  VerbindeProjektAblage(doc);
  g_PrjDatenbank.Oeffnen();
  if (g_PrjDatenbank.m_bFehler) {
    std::cerr << "Die Tabellen der Handelsdatenbank konnten nicht geöffnet werden.\n";
    return 1;
  }
  LeseHandelsEinstellungen(doc);

  bool ok = false;
  if (speichern) {
    if (!doc.LadeDatei(a[2])) return 1;
    // A quotation read from an archive belongs to no year: it is stored
    // in the current business year, as the project of its number there
    // (the command says it replaces one stored under that number).
    doc.Projektjahr = doc.AktuellesJahr = Geschaeftsjahr();
    doc.GespeichertAls = doc.Projekt.Text(CQebProjekt::NUMMER);
    doc.GespeichertIn = GeschaeftsjahrOrdner();
    for (int v = 0; v < versuche && !ok; ++v) {
      if (v) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::size_t ab = meldungen.requests().size();
      doc.SetModifiedFlag(true);
      ok = SaveProjekt(doc);
      if (!ok && !WarGesperrt(meldungen, ab)) break;
    }
  } else {
    for (int v = 0; v < versuche && !ok; ++v) {
      if (v) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::size_t ab = meldungen.requests().size();
      ok = LoadProjekt(doc, a[2]);
      if (!ok && !WarGesperrt(meldungen, ab)) break;
    }
    if (ok && zeigen) std::cout << ProjektFelder(doc);
    else if (ok) ok = doc.SpeichereDatei(a[3]);
  }
  g_PrjDatenbank.SchliesseAlle();
  kwx::setMessages(nullptr);
  return ok ? 0 : 1;
}
