#include "quote/druck/belegnummern.h"

#include <algorithm>

#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/druck/druck_texte.h"
#include "quote/druck/qebprint.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_texte.h"

namespace qdruck {

namespace {

// The counter's section per kind, as the file names it.
const char* const kZaehler[3] = {"Bestellung", "Lieferschein", "Rechnung"};

void Melde(const std::string& text, kwx::Icon icon = kwx::Icon::Warning) {
  kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, icon);
}

std::string Text(int id) { return zv::text::loadString(id); }

}  // namespace

int BelegFuerAuswahl(int auswahl) {
  switch (auswahl) {
    case DA_BESTELLUNG: return CQEBDoc::BELEG_BESTELLUNG;
    case DA_LIEFERSCHEIN: return CQEBDoc::BELEG_LIEFERSCHEIN;
    case DA_RECHNUNG: return CQEBDoc::BELEG_RECHNUNG;
    default: return -1;
  }
}

std::string BelegName(int beleg) {
  switch (beleg) {
    case CQEBDoc::BELEG_BESTELLUNG: return "Die Bestellung";
    case CQEBDoc::BELEG_LIEFERSCHEIN: return "Der Lieferschein";
    default: return "Die Rechnung";
  }
}

std::string NaechsteBelegnummer(const std::string& root, int beleg, int jahr, std::string* fehler) {
  const std::string datei = CPrjDatenbank::Pfad(root, "Belegnummern.ini");
  const std::string schluessel = zv::text::format("%04d", jahr);
  int n = 0;
  // Read, counted and written under the file's lock, before the number is
  // used: two programs printing at once never get one number, and a number
  // once given is never given again.
  const bool gespeichert = zv::profile::updateProfile(
      datei,
      [&](zv::profile::IniFile& ini) {
        n = std::max(0, ini.getInt(kZaehler[beleg], schluessel, 0)) + 1;
        ini.setString(kZaehler[beleg], schluessel, zv::text::format("%d", n));
        return true;
      },
      fehler);
  if (!gespeichert) return {};
  return zv::text::format("%04d-%04d", jahr, n);
}

bool BelegVorbereiten(CQEBDoc& doc) {
  RegistriereDruckTexte();
  const int beleg = BelegFuerAuswahl(Auswahl(doc));
  if (beleg < 0) return true;
  if (beleg == CQEBDoc::BELEG_RECHNUNG) {
    const QebAnwender& a = QebUmgebung().Anwender;
    if (a.Steuernummer.empty() && a.UStIdNr.empty()) {
      Melde(Text(IDS_DRUCK_OHNE_STEUERNUMMER));
      return false;
    }
    const CQebProjekt& p = doc.Projekt;
    if (p.Text(CQebProjekt::ENAME1).empty() || p.Text(CQebProjekt::EORT).empty()) {
      Melde(Text(IDS_DRUCK_OHNE_KUNDE));
      return false;
    }
  }
  CQEBDoc::Beleg& b = doc.Belege[static_cast<std::size_t>(beleg)];
  if (!b.Nummer.empty()) return true;

  const std::string name = BelegName(beleg);
  const CPrjDatenbank& db = g_PrjDatenbank;
  if (db.m_strRoot.empty() || !db.m_pPrjDruck || !db.m_pPrjDruck->IstOffen()) {
    Melde(zv::text::format(Text(IDS_DRUCK_BELEG_OHNE_DATENBANK).c_str(), name.c_str()));
    return false;
  }
  // The number is kept with the project: a quotation not yet stored under
  // its number is saved first (the user is asked). A stored project takes
  // the number into its row at once, whatever else is still to be saved.
  const std::string& nr = doc.Projekt.Text(CQebProjekt::NUMMER);
  if (doc.GespeichertAls.empty() || doc.GespeichertAls != nr) {
    const std::string frage = zv::text::format(Text(IDS_DRUCK_BELEG_SPEICHERN).c_str(), name.c_str());
    if (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNo, kwx::Icon::Question) != kwx::Answer::Yes)
      return false;
    if (!doc.ProjektSpeichern || !doc.ProjektSpeichern(doc) || doc.GespeichertAls.empty()) return false;
  }
  std::string fehler;
  const int rc = VergibBelegnummer(doc, beleg, &fehler);
  if (rc == 0) return true;
  if (rc == kBelegGesperrt)
    Melde(Text(IDS_PRJ_GESPERRT));
  else
    Melde(zv::text::format(Text(IDS_DRUCK_BELEG_NICHT_VERGEBEN).c_str(), name.c_str(), fehler.c_str()),
          kwx::Icon::Error);
  return false;
}

int VergibBelegnummer(CQEBDoc& doc, int beleg, std::string* fehler) {
  CPrjDatenbank& db = g_PrjDatenbank;
  CQEBDoc::Beleg& b = doc.Belege[static_cast<std::size_t>(beleg)];
  if (!db.m_pPrjDruck || db.LockProjektTabellen() != 0) return kBelegGesperrt;
  struct Entsperren {
    CPrjDatenbank& db;
    ~Entsperren() { db.UnlockProjektTabellen(); }
  } entsperren{db};
  // Another program may have printed it meanwhile: its number stands.
  if (db.m_pPrjDruck->SeekProjekt(doc.GespeichertAls) == kGefunden) {
    auto [nummer, datum] = db.m_pPrjDruck->LiesBeleg(beleg);
    if (!nummer.empty()) {
      b = {nummer, datum};
      return 0;
    }
  }
  const std::string heute = HeuteAlsText();  // YYYYMMDD
  const std::string nummer = NaechsteBelegnummer(db.m_strRoot, beleg, std::atoi(heute.substr(0, 4).c_str()), fehler);
  if (nummer.empty()) return -1;
  b = {nummer, heute.substr(6, 2) + "." + heute.substr(4, 2) + "." + heute.substr(0, 4)};
  const int rc = db.m_pPrjDruck->SpeichereBelege(doc.GespeichertAls, doc);
  if (rc == 0) return 0;
  if (fehler) *fehler = zv::text::format("PRJDRUCK (%d)", rc);
  b = {};
  return rc;
}

}  // namespace qdruck
