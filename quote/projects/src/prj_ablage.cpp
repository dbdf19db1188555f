#include "quote/projects/prj_ablage.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_texte.h"
#include "quote/projects/prj_umschaltung.h"

namespace {

CPrjDatenbank& Db() { return g_PrjDatenbank; }

void Meldung(int id, kwx::Icon icon = kwx::Icon::Error) {
  kwx::messages().messageBox(zv::text::loadString(id), {}, kwx::Buttons::Ok, icon);
}

void Gesperrt() { Meldung(IDS_PRJ_GESPERRT, kwx::Icon::Warning); }

// Moves the section and line tables into the given month folder when they
// are open in another one.
void WechsleMonatsordner(CQEBDoc& doc, const std::string& monat) {
  doc.Monatsordner = monat;
  if (monat == Db().m_strMonatsordner && Db().m_pAbschnitte && Db().m_pArtikel) return;
  Db().SchliesseAbschnittsTabellen();
  Db().m_strMonatsordner = monat;
  Db().OeffneAbschnittsTabellen();
}

// A month text "01" … "12", else empty.
std::string GueltigerMonat(const std::string& m) {
  if (m.size() == 2 && m >= "01" && m <= "12" && m.find_first_not_of("0123456789") == std::string::npos) return m;
  return {};
}

std::string Jahresordner(const std::string& jahr) { return CPrjDatenbank::Pfad(Db().m_strRoot, jahr); }

// A folder as a path to compare: ".", ".." and a closing "/" left out.
std::filesystem::path Ordnerpfad(const std::string& ordner) {
  std::filesystem::path p = std::filesystem::path(ordner).lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

bool GleicherOrdner(const std::string& a, const std::string& b) { return Ordnerpfad(a) == Ordnerpfad(b); }

// The year a year folder stands for: its name.
std::string JahrDesOrdners(const std::string& ordner) { return Ordnerpfad(ordner).filename().string(); }

// The project tables open in that year folder (made when missing); nothing
// happens when they are open there already.
void OeffneJahresordner(const std::string& ordner) {
  CPrjDatenbank& db = Db();
  if (db.m_pProjekte && GleicherOrdner(db.m_strPrjPfad, ordner)) return;
  db.SchliesseProjektTabellen();
  db.m_strPrjPfad = ordner;
  CPrjDatenbank::ErzeugeOrdner(ordner);
  db.OeffneProjektTabellen();
}

// "dd.mm.yyyy" of a date stored as "yyyymmdd"; empty for anything else.
std::string TagAusTabelle(const std::string& t) {
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return {};
  return t.substr(6, 2) + "." + t.substr(4, 2) + "." + t.substr(0, 4);
}

// Whose the project is on which the table stands, and when it was saved,
// as the question before a save in its place names them.
std::string Besitzer(CSetQebProjekte& prj) {
  const std::string name = prj.FeldTextGetrimmt("EMPNAME1");
  std::string kunde = prj.FeldTextGetrimmt("KUNDENNR");
  kunde.erase(0, kunde.find_first_not_of(' '));
  std::string t = name.empty() && kunde.empty()
                      ? zv::text::loadString(IDS_PRJ_OHNE_KUNDE)
                      : zv::text::format(zv::text::loadString(IDS_PRJ_KUNDE).c_str(),
                                         (name.empty() ? kunde : kunde.empty() ? name : name + " (" + kunde + ")").c_str());
  std::string tag = TagAusTabelle(prj.FeldTextGetrimmt("AENDERUNG"));
  if (tag.empty()) tag = TagAusTabelle(prj.FeldTextGetrimmt("ANLEGDATUM"));
  if (!tag.empty()) t += zv::text::format(zv::text::loadString(IDS_PRJ_GESPEICHERT_AM).c_str(), tag.c_str());
  return t;
}

// The project taken out of the year it was loaded from, once it stands in
// the current year. A refused lock leaves it there as well, and says so.
void EntferneAusAltemJahr(const std::string& nr, const std::string& jahresPfad, const std::string& monat,
                          const std::string& jahr) {
  CPrjDatenbank alt;
  alt.m_strRoot = Db().m_strRoot;
  alt.m_strPrjPfad = jahresPfad;
  alt.m_strMonatsordner = monat;
  const std::string ab = monat.empty() ? jahresPfad : CPrjDatenbank::Pfad(jahresPfad, monat);
  alt.m_pProjekte = std::make_unique<CSetQebProjekte>(CPrjDatenbank::Pfad(jahresPfad, "QEBPRJ"));
  alt.m_pAbschnitte = std::make_unique<CSetQebPrjAbschnitte>(CPrjDatenbank::Pfad(ab, "PRJABSCH"));
  alt.m_pArtikel = std::make_unique<CSetQebPrjArtikel>(CPrjDatenbank::Pfad(ab, "PRJARTIK"));
  alt.m_pLiefer = std::make_unique<CSetQebPrjLiefer>(CPrjDatenbank::Pfad(jahresPfad, "QEBPRJLI"));
  alt.m_pPrjDruck = std::make_unique<CSetPrjDruck>(CPrjDatenbank::Pfad(jahresPfad, "PRJDRUCK"));
  // WIEDERVO spans all years: the follow-up row just written stays.
  if (alt.LockProjektTabellen() != 0) {
    kwx::messages().messageBox(
        zv::text::format(zv::text::loadString(IDS_PRJ_ALTES_JAHR_BLEIBT).c_str(), jahr.c_str()), {},
        kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  // Hidden in one switch, like the rows a save replaces.
  PrjUmschaltung u;
  u.projektNr = nr;
  auto alte = [&](CPrjProjektTabelle* t, const char* name, const std::string& m) {
    if (t && t->IstOffen())
      for (long r : t->LebendeZeilen(nr)) u.zeilen.push_back({false, m, name, r, true, false});
  };
  alte(alt.m_pProjekte.get(), "QEBPRJ", {});
  alte(alt.m_pAbschnitte.get(), "PRJABSCH", alt.Monatsordner());
  alte(alt.m_pArtikel.get(), "PRJARTIK", alt.Monatsordner());
  alte(alt.m_pLiefer.get(), "QEBPRJLI", {});
  alte(alt.m_pPrjDruck.get(), "PRJDRUCK", {});
  if (!SchalteProjektUm(alt, u))
    kwx::messages().messageBox(
        zv::text::format(zv::text::loadString(IDS_PRJ_ALTES_JAHR_BLEIBT).c_str(), jahr.c_str()), {},
        kwx::Buttons::Ok, kwx::Icon::Warning);
  alt.UnlockProjektTabellen();
}

// The data state a quotation was made with against the catalogue's: an
// empty one counts as current. ARTSTAND keeps 8 characters, so a state read
// back from a project is compared in that width.
bool GleicherDatenstand(const std::string& projekt, const std::string& katalog) {
  if (projekt.empty()) return true;
  auto acht = [](const std::string& t) {
    std::string s = zv::text::fitWidth(t, 8);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  return acht(projekt) == acht(katalog);
}

std::string OhneRandBlanks(const std::string& t) {
  const std::size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

std::string AktuellerMonat() { return HeuteAlsText().substr(4, 2); }

// The project's section and line rows in section folders other than the one
// open: the month folder of its last change and the year folder itself.
// They are hidden with the switch of the save; when another program holds
// those tables they stay (rows nobody loads: the load looks in the folder
// of the last change).
void AlteAbschnitteAusserhalb(CPrjDatenbank& db, const std::string& nr, const std::string& monat,
                              PrjUmschaltung& u) {
  std::vector<std::string> monate;
  const std::string m = GueltigerMonat(monat);
  if (!m.empty()) monate.push_back(m);
  monate.emplace_back();
  for (const std::string& mo : monate) {
    const std::string o = mo.empty() ? db.m_strPrjPfad : CPrjDatenbank::Pfad(db.m_strPrjPfad, mo);
    if (o == db.AbschnittsOrdner() || !zv::xbase::Table::exists(CPrjDatenbank::Pfad(o, "PRJABSCH"))) continue;
    CSetQebPrjAbschnitte ab(CPrjDatenbank::Pfad(o, "PRJABSCH"));
    CSetQebPrjArtikel art(CPrjDatenbank::Pfad(o, "PRJARTIK"));
    if (ab.IstOffen())
      for (long r : ab.LebendeZeilen(nr)) u.zeilen.push_back({false, mo, "PRJABSCH", r, true, true});
    if (art.IstOffen())
      for (long r : art.LebendeZeilen(nr)) u.zeilen.push_back({false, mo, "PRJARTIK", r, true, true});
  }
}

}  // namespace

// -------------------------------------------------------------- date check

int PruefeDatum(const std::string& t) {
  if (t.size() != 10 || t.find('.') != 2 || t.find('.', 3) != 5) return 0;
  auto zahl = [&](std::size_t pos, std::size_t n) {
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return -1;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  const int tag = zahl(0, 2), monat = zahl(3, 2), jahr = zahl(6, 4);
  if (tag < 1 || tag > 31 || monat < 1 || monat > 12 || jahr < 1900 || jahr > 2037) return 0;
  std::tm tm{};
  tm.tm_mday = tag;
  tm.tm_mon = monat - 1;
  tm.tm_year = jahr - 1900;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  if (std::mktime(&tm) == static_cast<std::time_t>(-1) && jahr >= 1970) return 0;
  const std::string zurueck = zv::text::format("%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return zurueck == t ? 1 : 0;
}

// ---------------------------------------------------------------- the save

bool SaveProjekt(CQEBDoc& doc) {
  RegistrierePrjTexte();
  CPrjDatenbank& db = Db();
  // What the form shows is saved, the field being typed into included;
  // the totals follow it.
  auto* ansicht = QebUmgebung().Ansicht;
  if (ansicht) ansicht->EingabenUebernehmen();
  doc.BerechneGesamt();
  if (ansicht) ansicht->SummenGeaendert();

  for (auto [text, id] : {std::pair{&doc.Wiedervorlage.Text, IDS_PRJ_WIEDERVORLAGEDATUM},
                          std::pair{&doc.Projekt.Text(CQebProjekt::DATUM), IDS_PRJ_PROJEKTDATUM}}) {
    if (!text->empty() && !PruefeDatum(*text)) {
      kwx::messages().messageBox(zv::text::format(zv::text::loadString(IDS_PRJ_FORMATFEHLER).c_str(),
                                                  zv::text::loadString(id).c_str()),
                                 {}, kwx::Buttons::Ok, kwx::Icon::Error);
      return false;
    }
  }
  std::string& nummer = doc.Projekt.Text(CQebProjekt::NUMMER);
  if (nummer.empty()) nummer = zv::text::loadString(IDS_QEB_OHNENAME);
  std::string nr = nummer;

  // The business year is the trade database's, read anew: the start centre
  // may have moved it on since the quotation was begun. A quotation not
  // stored yet belongs to it. A stored one goes back into the year folder
  // it came from, unless it is converted into the current year; it leaves
  // its old year only after it stands in the current one, so no refusal on
  // the way can leave it stored nowhere.
  doc.AktuellesJahr = Geschaeftsjahr();
  const std::string aktuellerOrdner = GeschaeftsjahrOrdner();
  std::string ziel = aktuellerOrdner;
  std::string altesJahr, alterOrdner, alterMonat;
  if (!doc.GespeichertIn.empty() && !GleicherOrdner(doc.GespeichertIn, aktuellerOrdner)) {
    const std::string jahrDesProjekts = JahrDesOrdners(doc.GespeichertIn);
    const std::string frage =
        zv::text::format(zv::text::loadString(IDS_PRJ_JAHR_KONVERTIEREN).c_str(), jahrDesProjekts.c_str());
    if (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes) {
      altesJahr = jahrDesProjekts;
      alterOrdner = doc.GespeichertIn;
      alterMonat = GueltigerMonat(doc.Monatsordner);
    } else {
      ziel = doc.GespeichertIn;
    }
  }
  // A save that fails after the tables moved to another year folder goes
  // back to the folder and year the quotation was in, so that the next try
  // asks again.
  struct Zurueck {
    CQEBDoc& doc;
    CPrjDatenbank& db;
    std::string ordner, monat, jahr;
    bool aktiv = true;
    ~Zurueck() {
      if (!aktiv || GleicherOrdner(db.m_strPrjPfad, ordner)) return;
      OeffneJahresordner(ordner);
      WechsleMonatsordner(doc, monat);
      doc.Projektjahr = jahr;
    }
  } zurueck{doc, db, db.m_strPrjPfad, doc.Monatsordner, doc.Projektjahr};
  OeffneJahresordner(ziel);
  if (GleicherOrdner(ziel, aktuellerOrdner)) doc.Projektjahr = doc.AktuellesJahr;

  QebArchivVersion() = kQebArchivVersion;
  // The sections and lines go into the folder of the month of this save,
  // which is the month of the header's change date: the load and the
  // project overview look for them there.
  WechsleMonatsordner(doc, AktuellerMonat());

  if (db.LockProjektTabellen() != 0) {
    Gesperrt();
    return false;
  }
  struct Entsperren {
    CPrjDatenbank& db;
    ~Entsperren() { db.UnlockProjektTabellen(); }
  } entsperren{db};
  // The rows of the save go to the files together, before the journal
  // that names them (SchalteProjektUm).
  db.HalteSchreiben();

  if (!db.m_pProjekte || !db.m_pLiefer || !db.m_pWiedervorlagen || !db.m_pAbschnitte || !db.m_pArtikel ||
      !db.m_pPrjDruck || !db.m_pProjekte->IstOffen()) {
    Meldung(IDS_PRJ_NICHT_GESPEICHERT);
    return false;
  }
  CSetQebProjekte& prj = *db.m_pProjekte;
  // The project this quotation was loaded from, or last saved as, is
  // replaced without a question. Any other project under the number in the
  // year folder saved into (an "OhneName" of another customer, a number
  // typed into the project data, the project of that number in the current
  // year when one of an older year is converted into it) is named first,
  // with its customer and the day it was saved, and the next free number
  // proposed: no quotation gives way to another unless the user keeps its
  // number on purpose and confirms that.
  const auto offen = [&](const std::string& n) {
    return n == doc.GespeichertAls && GleicherOrdner(db.m_strPrjPfad, doc.GespeichertIn);
  };
  const std::string jahr = JahrDesOrdners(db.m_strPrjPfad);
  // The open project saved by another program since this quotation was
  // loaded or saved: replacing it would drop that save unseen.
  if (offen(nr) && doc.GespeicherteKopfzeile != 0 && prj.SeekProjekt(nr) == kGefunden &&
      prj.Tabelle()->recno() != doc.GespeicherteKopfzeile) {
    const std::string tag = TagAusTabelle(prj.FeldTextGetrimmt("AENDERUNG"));
    const std::string am = tag.empty() ? std::string() : " (am " + tag + ")";
    const std::string frage = zv::text::format(zv::text::loadString(IDS_PRJ_INZWISCHEN_GESPEICHERT).c_str(),
                                               nr.c_str(), am.c_str());
    if (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNoDefaultNo, kwx::Icon::Warning) != kwx::Answer::Yes)
      return false;
  }
  while (prj.SeekProjekt(nr) == kGefunden && !offen(nr)) {
    const std::string frage = zv::text::format(zv::text::loadString(IDS_PRJ_ANDERE_NUMMER).c_str(), nr.c_str(),
                                               jahr.c_str(), Besitzer(prj).c_str());
    const std::optional<std::string> antwort = kwx::messages().askText(frage, {}, NaechsteFreieProjektNr(prj));
    // At most the 31 characters the project data take.
    const std::string neu = antwort ? OhneRandBlanks(zv::text::fitWidth(OhneRandBlanks(*antwort), 31)) : std::string();
    if (neu.empty()) return false;  // nothing saved; the quotation stays as it is
    if (neu == nr) {
      // The number kept on purpose: that project is replaced once the
      // user confirms it.
      if (kwx::messages().messageBox(zv::text::loadString(IDS_PRJ_PROJEKT_VORHANDEN), {}, kwx::Buttons::YesNo,
                                     kwx::Icon::Information) != kwx::Answer::Yes)
        return false;
      break;
    }
    nr = neu;
  }
  const std::string alteNr = doc.GespeichertAls;
  nummer = nr;
  CSetQebPrjLiefer& li = *db.m_pLiefer;
  CSetQebWiedervorlage& wv = *db.m_pWiedervorlagen;
  CSetQebPrjAbschnitte& ab = *db.m_pAbschnitte;
  CSetQebPrjArtikel& art = *db.m_pArtikel;
  CSetPrjDruck& dr = *db.m_pPrjDruck;
  int fehler = 0;
  auto pruefe = [&](int rc) {
    if (rc < -1 || rc > 0) fehler = rc;
  };
  const bool mitWiedervorlage = !doc.Wiedervorlage.Text.empty();

  doc.Gespeichert = false;
  // The project is replaced as a whole: the new rows are written hidden,
  // then one switch hides the old rows and reveals the new ones (see
  // prj_umschaltung.h). Until the switch, every reader finds the old
  // project; an error or a crash before it leaves the old project alone.
  PrjUmschaltung umschaltung;
  umschaltung.projektNr = nr;
  const std::string monat = db.Monatsordner();
  auto alte = [&](CPrjProjektTabelle& t, const char* name, bool root, const std::string& m, bool optional) {
    for (long r : t.LebendeZeilen(nr)) umschaltung.zeilen.push_back({root, m, name, r, true, optional});
  };
  auto neue = [&](CPrjTabelle& t, const char* name, bool root, const std::string& m) {
    umschaltung.zeilen.push_back({root, m, name, t.Tabelle()->recno(), false, false});
  };
  std::vector<std::string> alterKopf, alteAdressen;
  if (prj.SeekProjekt(nr) == kGefunden) {
    if (!GleicherDatenstand(doc.Datenstand, QebUmgebung().Datenstand)) {
      Meldung(IDS_PRJ_NICHT_UEBERSCHREIBEN);
      return false;
    }
    // The header and address rows keep what the other programs wrote into
    // them (the creation date among it): the new rows start as copies.
    alterKopf = prj.LiesZeile();
    if (li.SeekProjekt(nr) == kGefunden) alteAdressen = li.LiesZeile();
    alte(prj, "QEBPRJ", false, {}, false);
    alte(li, "QEBPRJLI", false, {}, false);
    alte(wv, "WIEDERVO", true, {}, false);
    alte(ab, "PRJABSCH", false, monat, false);
    alte(art, "PRJARTIK", false, monat, false);
    alte(dr, "PRJDRUCK", false, {}, false);
    // The old sections and lines lie in the folder of the month of the
    // last save (or, from before month folders, in the year folder).
    AlteAbschnitteAusserhalb(db, nr, prj.GetAenderungsMonat(nr), umschaltung);
  }

  pruefe(li.AppendVerborgen());
  if (!fehler) {
    if (!alteAdressen.empty()) li.SchreibeZeile(alteAdressen);
    pruefe(li.Speichern(nr, doc.Adressat, doc.Lieferung));
    neue(li, "QEBPRJLI", false, {});
  }
  long kopfzeile = 0;
  if (!fehler) pruefe(prj.AppendVerborgen());
  if (!fehler) {
    if (!alterKopf.empty()) prj.SchreibeZeile(alterKopf);
    pruefe(prj.Speichern(doc));
    neue(prj, "QEBPRJ", false, {});
    kopfzeile = prj.Tabelle()->recno();
  }
  if (!fehler && mitWiedervorlage) {
    pruefe(wv.AppendVerborgen());
    if (!fehler) {
      pruefe(wv.Speichern(doc));
      neue(wv, "WIEDERVO", true, {});
    }
  }

  for (const auto& a : doc.Abschnitte) {
    if (fehler) break;
    // A section without designation, system and diameter is left out, but
    // only when none of its lines holds anything: typed lines are kept.
    if (a->Bezeich.Text.empty() && a->SysNr.Wert == 0 && a->Durchm.Wert == 0 &&
        std::none_of(a->ArtikelListe.begin(), a->ArtikelListe.end(), [](const auto& z) {
          return !z->ArtNr.Text.empty() || !z->Bezeich1.Text.empty() || !z->Zusatz.empty();
        }))
      continue;
    pruefe(ab.AppendVerborgen());
    if (fehler) break;
    neue(ab, "PRJABSCH", false, monat);
    pruefe(ab.Speichern(nr, *a));
    if (a->AbschnNr.Wert == 1) {
      pruefe(art.AppendVerborgen());
      if (fehler) break;
      neue(art, "PRJARTIK", false, monat);
      pruefe(art.SpeichereEuroFaktor(nr, doc.m_dEuroFaktor));
    }
    for (const auto& z : a->ArtikelListe) {
      pruefe(art.AppendVerborgen());
      if (fehler) break;
      neue(art, "PRJARTIK", false, monat);
      pruefe(art.Speichern(nr, a->AbschnNr.Wert, *z));
    }
  }
  pruefe(ab.Flush());
  pruefe(art.Flush());
  if (!fehler) {
    pruefe(dr.AppendVerborgen());
    if (!fehler) {
      neue(dr, "PRJDRUCK", false, {});
      pruefe(dr.Speichern(doc));
    }
  }
  std::string grund;
  if (fehler || !SchalteProjektUm(db, umschaltung, &grund)) {
    db.UnlockProjektTabellen();
    std::string text = zv::text::loadString(IDS_PRJ_NICHT_GESPEICHERT);
    if (!grund.empty()) text += "\n" + grund;
    kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return false;
  }
  // The replaced sections leave the table once they make up half of it and
  // nobody else has it open; until then they wait, hidden, like the
  // replaced lines (a pack writes the whole table anew and waits for the
  // disk four times: on every save it would cost more than the save).
  if (ab.HalbGeloescht()) ab.Packen();
  db.UnlockProjektTabellen();
  doc.SetModifiedFlag(false);
  doc.Gespeichert = true;
  doc.GespeichertAls = nr;
  doc.GespeichertIn = db.m_strPrjPfad;
  doc.GespeicherteKopfzeile = kopfzeile;
  zurueck.aktiv = false;
  // The old year loses the project that was loaded from it, under its own
  // number (the one saved now may have been changed on the way).
  if (!altesJahr.empty() && !alteNr.empty()) EntferneAusAltemJahr(alteNr, alterOrdner, alterMonat, altesJahr);
  return true;
}

// ---------------------------------------------------------------- the load

bool LoadProjekt(CQEBDoc& doc, const std::string& projektNrEingabe) {
  RegistrierePrjTexte();
  CPrjDatenbank& db = Db();
  const std::string projektNr = projektNrEingabe;
  if (db.LockProjektTabellen() != 0) {
    Gesperrt();
    return false;
  }
  // A project that is not there changes nothing: the open quotation keeps
  // its sections, its header and its modified flag.
  auto nichtGefunden = [&] {
    db.UnlockProjektTabellen();
    Meldung(IDS_PRJ_NICHT_GEFUNDEN, kwx::Icon::Warning);
    return false;
  };
  if (!db.m_pProjekte || db.m_pProjekte->SeekProjekt(projektNr) != kGefunden) return nichtGefunden();
  if (doc.IsModified()) {
    std::string& alt = doc.Projekt.Text(CQebProjekt::NUMMER);
    const std::string name = alt.empty() ? zv::text::loadString(IDS_QEB_OHNENAME) : alt;
    const std::string frage =
        zv::text::format(zv::text::loadString(IDS_QEB_AENDERUNGEN_SPEICHERN).c_str(), name.c_str());
    switch (kwx::messages().messageBox(frage, {}, kwx::Buttons::YesNoCancel, kwx::Icon::Question)) {
      case kwx::Answer::Yes:
        // The save takes the lock itself; a save that fails keeps the
        // quotation open, unsaved work is never thrown away.
        db.UnlockProjektTabellen();
        if (!SaveProjekt(doc)) return false;
        if (db.LockProjektTabellen() != 0) {
          Gesperrt();
          return false;
        }
        break;
      case kwx::Answer::No: doc.SetModifiedFlag(false); break;
      default: db.UnlockProjektTabellen(); return false;
    }
  }
  struct Entsperren {
    CPrjDatenbank& db;
    ~Entsperren() { db.UnlockProjektTabellen(); }
  } entsperren{db};

  // Seek again: the save asked for above may have taken a moment.
  if (!db.m_pProjekte || db.m_pProjekte->SeekProjekt(projektNr) != kGefunden) return nichtGefunden();
  const long kopfzeile = db.m_pProjekte->Tabelle()->recno();
  if (!doc.Zusammenfuehren) doc.AbschnitteLoeschen();
  doc.Gespeichert = false;
  if (db.m_pLiefer && db.m_pLiefer->SeekProjekt(projektNr) == kGefunden)
    db.m_pLiefer->Laden(doc.Adressat, doc.Lieferung);
  const int dbvers = db.m_pProjekte->Laden(doc);
  const std::string& datum = doc.Projekt.Text(CQebProjekt::DATUM);
  WechsleMonatsordner(doc, dbvers >= 77 && datum.size() >= 5 ? GueltigerMonat(datum.substr(3, 2)) : std::string());
  if (!db.Gesperrt()) {
    Gesperrt();
    return false;
  }
  // The document numbers are the project's: none when it has no print row.
  doc.Belege = {};
  if (db.m_pPrjDruck && db.m_pPrjDruck->SeekProjekt(projektNr) == kGefunden) db.m_pPrjDruck->Laden(doc);

  if (!db.m_pAbschnitte || db.m_pAbschnitte->SeekErster(projektNr) != kGefunden) {
    // Sections stored before month folders were used lie in the year folder.
    WechsleMonatsordner(doc, {});
    if (!db.Gesperrt()) {
      Gesperrt();
      return false;
    }
    if (db.m_pAbschnitte) db.m_pAbschnitte->SeekErster(projektNr);
  }
  CDaBa* katalog = QebUmgebung().Katalog;
  const bool euro = IstEuroWaehrung(doc.Waehrung.Text);
  doc.m_dEuroFaktor = 0.0;
  int schornsteine = 0;
  const std::string schornstein = zv::text::loadString(IDS_PRJ_SCHORNSTEIN);
  bool weiter = db.m_pAbschnitte && db.m_pAbschnitte->IstOffen() &&
                db.m_pAbschnitte->Tabelle()->recno() > 0 && !db.m_pAbschnitte->Geloescht() &&
                PrjSchluessel(db.m_pAbschnitte->FeldText("PROJEKTNR")) == PrjSchluessel(projektNr);
  while (weiter) {
    auto a = std::make_unique<CQebAbschnitt>();
    db.m_pAbschnitte->Laden(*a);
    if (a->Bezeich.Text.find(schornstein) != std::string::npos && a->Alternativ != 1) ++schornsteine;
    if (a->SysNr.Wert > 0) a->Art = 0;
    CQebAbschnitt& abschnitt = *a;
    doc.Abschnitte.push_back(std::move(a));
    auto zeilen = db.m_pArtikel ? db.m_pArtikel->LadeAbschnitt(projektNr, abschnitt.AbschnNr.Wert)
                                : std::vector<std::unique_ptr<CQebArtikel>>();
    for (auto& z : zeilen) {
      z->PosSchluessel = CQebArtikel::Schluessel(z->PosNr.Text);
      z->Preis.Wert = euro ? z->PreisEuro : z->PreisNational;
      z->Listenpreis.Wert = z->Preis.Wert;
      if (z->Bezeich1.Text == "m_dEuroFaktor") {
        doc.m_dEuroFaktor = TextNachDouble(z->Bezeich2.Text);
        continue;
      }
      if (katalog && z->SysNr.Wert != abschnitt.SysNr.Wert && katalog->Sysarti()) {
        const std::string key = zv::text::format("%10d", abschnitt.SysNr.Wert) +
                                zv::text::fitWidth(z->ArtNr.Text, 15) + zv::text::format("%4d", abschnitt.Durchm.Wert);
        if (katalog->Sysarti()->Seek("SEARCHART", key) == 0) z->SysNr.Wert = abschnitt.SysNr.Wert;
      }
      abschnitt.ArtikelListe.push_back(std::move(z));
    }
    weiter = db.m_pAbschnitte->SeekNaechster(projektNr) == kGefunden;
  }
  db.UnlockProjektTabellen();

  doc.EinSchornstein = schornsteine == 1;
  if (doc.m_dEuroFaktor == 0.0 && !doc.Abschnitte.empty() && !doc.Abschnitte.front()->ArtikelListe.empty()) {
    const CQebArtikel& z = *doc.Abschnitte.front()->ArtikelListe.front();
    // A first line without a euro price gives no factor; the fixed rate then.
    doc.m_dEuroFaktor = z.PreisEuro != 0.0 ? z.PreisNational / z.PreisEuro : kUmrechnungskurs;
  }
  if (doc.m_dEuroFaktor == 0.0) doc.m_dEuroFaktor = kUmrechnungskurs;
  const std::string& stand = QebUmgebung().Datenstand;
  bool veraltet = !GleicherDatenstand(doc.Datenstand, stand);
  QebUmgebung().DatenAktuell = !veraltet;
  auto* ansicht = QebUmgebung().Ansicht;
  // The sections page that the VAT question hid shows the loaded sections.
  if (ansicht) ansicht->Einblenden(true);
  if (doc.Abschnitte.empty() || doc.Abschnitte.front()->ArtikelListe.empty()) {
    doc.OnNewDocument();
    if (ansicht) ansicht->ZeigeAbschnitt(1, 0);
    Meldung(IDS_PRJ_LADEFEHLER);
    doc.SetModifiedFlag(false);
    return false;
  }
  // The customer's discounts, the lines' prices, the sums of every section
  // (which also number the lines) and the quotation's totals, before the
  // view shows the first line: whoever shows or prints the project next
  // finds its own figures, never those of the quotation open before, nor
  // lines not yet priced.
  doc.BerechneGesamt();
  const std::string ordner = db.m_strPrjPfad;
  if (ansicht) ansicht->ZeigeAbschnitt(1, 0);
  if (veraltet && kwx::messages().messageBox(zv::text::loadString(IDS_PRJ_DATENSTAND_VERALTET), {},
                                             kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes) {
    KonvertiereArtikel(doc);
    WechsleInsAktuelleJahr(doc);
    doc.BerechneGesamt();
    if (ansicht) ansicht->ZeigeAbschnitt(1, 0);
  }
  doc.NummerBehalten = doc.Berechnungsmarke != 1;
  if (ansicht) ansicht->SummenGeaendert();
  doc.SetPathNameIntern(doc.Projekt.Text(CQebProjekt::NUMMER));
  doc.GespeichertAls = doc.Projekt.Text(CQebProjekt::NUMMER);
  doc.GespeichertIn = ordner;
  doc.GespeicherteKopfzeile = kopfzeile;
  doc.SetModifiedFlag(false);
  return true;
}

void KonvertiereArtikel(CQEBDoc& doc) {
  CDaBa* db = QebUmgebung().Katalog;
  if (!db) return;
  const bool euro = IstEuroWaehrung(doc.Waehrung.Text);
  auto preise = [&](CQebArtikel& z) {
    z.Preis.Wert = euro ? z.PreisEuro : z.PreisNational;
    z.Listenpreis.Wert = z.Preis.Wert;
    z.PreisMwst.Wert = Runden(z.Preis.Wert * (1.0 + doc.MwstProz.Wert / 100.0), 100.0);
  };
  for (auto& a : doc.Abschnitte) {
    std::vector<std::unique_ptr<CQebArtikel>> alte = std::move(a->ArtikelListe);
    a->ArtikelListe.clear();
    a->Search(a->SysNr.Wert, a->Durchm.Wert);
    for (auto& alt : alte) {
      CQebArtikel* neu = nullptr;
      for (auto& n : a->ArtikelListe)
        if (n->ArtNr.Text == alt->ArtNr.Text && n->Anzahl.Wert == 0.0 && n->Zusatz == alt->Zusatz) neu = n.get();
      if (neu) {
        neu->Anzahl.Wert = alt->Anzahl.Wert;
        continue;
      }
      if (CARTIKEL* t = db->Artikel(); t && t->SeekArtNr(alt->ArtNr.Text) == 0) {
        auto z = std::make_unique<CQebArtikel>();
        t->ReadRow(*z);
        int zuord = 0;
        double laenge = 0.0;
        db->GetArtikelMasz(alt->ArtNr.Text, "NL", zuord, laenge);
        z->MaszNr = zuord;
        z->Laenge.Wert = laenge / 1000.0;
        z->Anzahl.Wert = alt->Anzahl.Wert;
        z->Zusatz = alt->Zusatz;
        preise(*z);
        a->ArtikelListe.push_back(std::move(z));
      } else if (CSONDERART* s = db->Sonderart(); s && s->SeekArtNr(alt->ArtNr.Text) == 0) {
        auto z = std::make_unique<CQebArtikel>();
        s->ReadRow(*z);
        z->Anzahl.Wert = alt->Anzahl.Wert;
        z->SysNr.Wert = 99;
        preise(*z);
        a->ArtikelListe.push_back(std::move(z));
      }
    }
  }
  doc.Datenstand = QebUmgebung().Datenstand;
  QebUmgebung().DatenAktuell = true;
}

// ----------------------------------------------------------- year folders

void SetJahr(CQEBDoc& doc, int jahr) {
  const std::string text = zv::text::format("%d", jahr);
  CPrjDatenbank& db = Db();
  db.SchliesseProjektTabellen();
  db.m_strRoot = GetIniRoot();
  db.m_strPrjPfad = Jahresordner(text);
  db.OeffneProjektTabellen();
  doc.Projektjahr = text;
}

void LeseHandelsEinstellungen(CQEBDoc& doc) {
  CPrjDatenbank& db = Db();
  db.SchliesseProjektTabellen();
  db.m_strPrjPfad = GetIniPfad();
  doc.Projektjahr = GetIniJahr();
  db.OeffneProjektTabellen();
}

std::string Geschaeftsjahr() {
  const std::string jahr = GetIniJahr();
  return jahr.empty() ? HeuteAlsText().substr(0, 4) : jahr;
}

std::string GeschaeftsjahrOrdner() {
  // The start centre writes the year and its folder together.
  const std::string pfad = GetIniPfad();
  if (!pfad.empty() && !GetIniJahr().empty()) return pfad;
  return Jahresordner(Geschaeftsjahr());
}

void WechsleInsAktuelleJahr(CQEBDoc& doc) {
  doc.AktuellesJahr = Geschaeftsjahr();
  OeffneJahresordner(GeschaeftsjahrOrdner());
  doc.Projektjahr = doc.AktuellesJahr;
}

std::string VorschlagProjektNr(const std::string& bezirk) { return GetIniJahr() + " " + bezirk + " "; }

std::string NaechsteFreieProjektNr(CSetQebProjekte& projekte) {
  const std::string anfang = VorschlagProjektNr(GetIniBezirk());
  for (int n = 1;; ++n) {
    const std::string nr = anfang + std::to_string(n);
    if (!projekte.IstOffen() || projekte.SeekProjekt(nr) != kGefunden) return nr;
  }
}

void OnProjektTabellenPacken(CQEBDoc& doc) {
  RegistrierePrjTexte();
  CPrjDatenbank& db = Db();
  const std::string monat = doc.Monatsordner;
  db.SchliesseProjektTabellen();
  db.OeffneProjektTabellen();
  if (db.LockProjektTabellen() != 0) {
    Gesperrt();
    return;
  }
  if (db.Hinweis) db.Hinweis(zv::text::loadString(IDS_PRJ_REORGANISATION));
  auto packe = [](CPrjTabelle* t) {
    if (t && t->IstOffen()) t->Packen(true);
  };
  // The pack renumbers the rows: the open project's header row is looked
  // up again afterwards, and one another program had replaced before
  // stays marked as replaced (-1 is no row).
  auto kopfzeile = [&]() -> long {
    if (doc.GespeicherteKopfzeile == 0 || !db.m_pProjekte || !GleicherOrdner(db.m_strPrjPfad, doc.GespeichertIn) ||
        db.m_pProjekte->SeekProjekt(doc.GespeichertAls) != kGefunden)
      return 0;
    return db.m_pProjekte->Tabelle()->recno();
  };
  const bool kopfAktuell = kopfzeile() == doc.GespeicherteKopfzeile;
  packe(db.m_pProjekte.get());
  if (doc.GespeicherteKopfzeile != 0) doc.GespeicherteKopfzeile = kopfAktuell ? kopfzeile() : -1;
  auto packeAbschnitte = [&](const std::string& m) {
    const std::string ordner = m.empty() ? db.m_strPrjPfad : CPrjDatenbank::Pfad(db.m_strPrjPfad, m);
    if (!zv::xbase::Table::exists(CPrjDatenbank::Pfad(ordner, "PRJABSCH"))) return;
    WechsleMonatsordner(doc, m);
    if (!db.Gesperrt()) return;
    packe(db.m_pAbschnitte.get());
    packe(db.m_pArtikel.get());
  };
  packeAbschnitte({});
  for (int m = 1; m <= 12 && db.Gesperrt(); ++m) packeAbschnitte(zv::text::format("%02d", m));
  if (db.Gesperrt()) {
    packe(db.m_pLiefer.get());
    packe(db.m_pPrjDruck.get());
  } else {
    Gesperrt();  // another instance holds a month's tables: the rest waits
  }
  db.UnlockProjektTabellen();
  WechsleMonatsordner(doc, monat);
  if (db.Hinweis) db.Hinweis({});
  db.SchliesseProjektTabellen();
  db.OeffneProjektTabellen();
}

// ------------------------------------------------------------ customer load

void LoadKunde(CQEBDoc& doc, const std::string& kundenNr) {
  if (kundenNr.empty()) return;
  CPrjDatenbank& db = Db();
  db.OeffneAdressen(true);
  struct Schliessen {
    CPrjDatenbank& db;
    ~Schliessen() { db.OeffneAdressen(false); }
  } schliessen{db};
  CTabAdresse* ad = db.m_pAdressen.get();
  if (!ad || !ad->IstOffen()) return;
  const std::string schluessel = zv::text::fitWidth(kundenNr, 10, zv::text::Align::Right);
  if (ad->Seek("KUNDENNR", schluessel) != kGefunden) return;
  CQebProjekt& p = doc.Projekt;
  using W = CQebProjekt;
  p.Text(W::ENAME1) = ad->FeldTextGetrimmt("NAME1");
  p.Text(W::ENAME2) = ad->FeldTextGetrimmt("NAME2");
  p.Text(W::ESTRASSE) = ad->FeldTextGetrimmt("STRASSE");
  p.Text(W::EPLZ) = ad->FeldTextGetrimmt("PLZ");
  p.Text(W::EORT) = ad->FeldTextGetrimmt("ORT");
  p.Text(W::ETEL) = ad->FeldTextGetrimmt("TELEFON");
  p.Text(W::EFAX) = ad->FeldTextGetrimmt("TELEFAX");
  p.Text(W::EEMAIL) = ad->FeldTextGetrimmt("EMAIL");
  p.Text(W::EWEB) = ad->FeldTextGetrimmt("URL");
  doc.Bemerkung.Text = ad->FeldText("DUMMY");
  doc.BemerkungKopie.Text = doc.Bemerkung.Text;
  p.Text(W::EANREDE) = ad->FeldTextGetrimmt("ANREDE");
  CTabApAdr* ap = db.m_pApAdr.get();
  if (!ap || !ap->IstOffen()) return;
  for (int r = ap->Seek("KUNDENNR", schluessel); r == kGefunden; r = ap->SeekNaechsterSchluessel(schluessel)) {
    if (ap->Ganz("AKTIV") == 0) continue;
    auto nimm = [&](const char* feld, int wert) {
      const std::string t = ap->FeldTextGetrimmt(feld);
      if (!t.empty()) p.Text(wert) = t;
    };
    nimm("ANREDE", W::EANREDE);
    nimm("NAME", W::EANSPRECH);
    nimm("MAIL", W::EEMAIL);
    nimm("TEL", W::ETEL);
    nimm("FAX", W::EFAX);
    nimm("HANDY", W::EHANDY);
    break;
  }
}

void VerbindeProjektAblage(CQEBDoc& doc) {
  RegistrierePrjTexte();
  doc.ProjektSpeichern = [](CQEBDoc& d) { return SaveProjekt(d); };
  if (Db().m_pRabatt) QebUmgebung().Rabatte = Db().m_pRabatt.get();
  // A new quotation belongs to the current business year, in whose folder
  // the tables then are (while the program has them open at all).
  QebUmgebung().InsGeschaeftsjahr = [](CQEBDoc& d) {
    if (!Db().m_pProjekte) return Geschaeftsjahr();
    WechsleInsAktuelleJahr(d);
    return d.AktuellesJahr;
  };
}

// ------------------------------------------------------------ field listing

namespace {
std::string Zahl(double v) { return zv::text::format("%.4f", v); }
}  // namespace

std::string ProjektFelder(const CQEBDoc& d) {
  std::string t;
  auto f = [&](const std::string& name, const std::string& wert) { t += name + "=" + wert + "\n"; };
  for (int i = 0; i < CQebProjekt::kWerte; ++i)
    if (i != CQebProjekt::ZEIT && i != 18 && i != 32 && i < 35) f("Kopf" + std::to_string(i), d.Projekt.Text(i));
  for (int i = 0; i < 14; ++i) {
    f("Adressat" + std::to_string(i), d.Adressat.Werte[i].Text);
    f("Lieferung" + std::to_string(i), d.Lieferung.Werte[i].Text);
  }
  f("Wiedervorlage", d.Wiedervorlage.Text);
  f("Bemerkung", d.Bemerkung.Text);
  f("Fusstext", d.Fusstext.Text);
  f("StatusBemerkung", d.StatusBemerkung.Text);
  f("Status", std::to_string(d.StatusIndex));
  f("Bauvorhaben", d.Bauvorhaben1.Text + "/" + d.Bauvorhaben2.Text);
  f("Datenstand", d.Datenstand);
  f("Mwst", Zahl(d.MwstProz.Wert));
  f("Waehrung", d.Waehrung.Text);
  f("Rabatt", Zahl(d.GesRabattProz.Wert));
  f("Folgerabatt", Zahl(d.GesFolgeRabattProz.Wert));
  f("Fracht", Zahl(d.FRACHTKOSTEN.Wert));
  f("Farbzuschlag", Zahl(d.Farbzuschlag.Wert));
  f("TZ", Zahl(d.PRJZuschlag.Wert));
  f("ZuschlagArt", std::to_string(d.ZuschlagArt));
  f("Lieferzeit", std::to_string(d.Lieferzeit.Wert));
  f("Berechnungsmarke", std::to_string(d.Berechnungsmarke));
  f("Position", zv::text::format("%d %d %d %s %d %d %d", d.Positionsmodus, d.PosStart, d.PosSchritt,
                                 d.PosPrefix.c_str(), d.NummerJeAbschnitt, d.PositionJeAbschnitt, d.Sortiermodus));
  f("Preisschalter", zv::text::format("%d %d %d", d.KeineKundenrabatte, d.LzSeparat, d.LzInEp));
  f("Aufbau", zv::text::format("%d %d %d %d %d %d %d", d.Aufbau.Boden, d.Aufbau.Innen, d.Aufbau.Schacht,
                               d.Aufbau.Aufsatz, d.Aufbau.Verschleiss, d.Aufbau.Zweitpruefung, d.Aufbau.Eintritt));
  f("Summen", Zahl(d.SummeNational) + " " + Zahl(d.SummeEuro) + " " + Zahl(d.GesBruttoNational) + " " +
                  Zahl(d.GesBruttoEuro) + " " + Zahl(d.GesNettoNational.Wert) + " " + Zahl(d.GesNettoEuro.Wert));
  f("Eingabepreis", Zahl(d.EingabeNational) + " " + Zahl(d.EingabeEuro));
  f("Euro-Faktor", Zahl(d.m_dEuroFaktor));
  f("Druck", zv::text::format("%d|%s|%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", d.DruckAuswahl,
                              d.Ueberschrift.Text.c_str(), d.Kopfdruck, d.Absenderdruck, d.Firmadruck,
                              d.Artikeldruck, d.AusschrDruckModus, d.Artikelpreise, d.MitMwstDruck,
                              d.AbschnittspreiseDruck, d.GesamtsummeDruck, d.RabatteDruck, d.ZuschlagDruck,
                              d.ArtikelErgaenzungDruck, d.LieferungProArtikel, d.NurMontieren,
                              d.LieferArtikelpreise, d.NurEndbetrag));
  for (const auto& ap : d.Abschnitte) {
    const CQebAbschnitt& a = *ap;
    if (a.Bezeich.Text.empty() && a.SysNr.Wert == 0 && a.Durchm.Wert == 0 &&
        std::none_of(a.ArtikelListe.begin(), a.ArtikelListe.end(), [](const auto& z) {
          return !z->ArtNr.Text.empty() || !z->Bezeich1.Text.empty() || !z->Zusatz.empty();
        }))
      continue;
    const std::string n = "Abschnitt" + std::to_string(a.AbschnNr.Wert);
    f(n, zv::text::format("%d|%d|%s|%s|%d|%d|%s|%s|%d|%d|%s", a.Alternativ, a.MitText, a.Bezeich.Text.c_str(),
                          a.System.Text.c_str(), a.SysNr.Wert, a.Durchm.Wert, a.Anmerk.Text.c_str(),
                          a.PosPrefix.c_str(), a.Art, a.MitFarbZu, a.AusschrText.c_str()));
    f(n + ".Zahlen", Zahl(a.Rabatt.Wert) + " " + Zahl(a.Zuschlag.Wert) + " " + Zahl(a.Laenge.Wert) + " " +
                         Zahl(a.ZwSumme) + " " + Zahl(a.EuroZw) + " " + Zahl(a.EndSumme) + " " + Zahl(a.EuroEnd));
    // Lines in the order of their SORT column, the order of a load.
    std::vector<const CQebArtikel*> zeilen;
    for (const auto& z : a.ArtikelListe)
      if (!z->ArtNr.Text.empty() || !z->Bezeich1.Text.empty() || !z->Zusatz.empty()) zeilen.push_back(z.get());
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const CQebArtikel* x, const CQebArtikel* y) { return x->CompareItem(*y) < 0; });
    int i = 0;
    for (const CQebArtikel* z : zeilen) {
      const std::string m = n + ".Zeile" + std::to_string(++i);
      f(m, zv::text::format("%s|%s|%s|%s|%s|%s|%s|%s|%d|%d|%s|%d|%d|%d|%d|%d|%d", z->PosNr.Text.c_str(),
                            z->ArtNr.Text.c_str(), z->Match.Text.c_str(), z->Bezeich1.Text.c_str(),
                            z->Bezeich2.Text.c_str(), z->Zusatz.c_str(), z->Sort.Text.c_str(),
                            z->System.Text.c_str(), z->SysNr.Wert, z->Durchm.Wert, z->BezOrtf.c_str(),
                            z->Alternativ, z->ZordNr, z->SonderAk, z->TzGr.Wert, z->PosArt, z->MaszNr == 1));
      f(m + ".Zahlen", Zahl(z->PreisNational) + " " + Zahl(z->DemOrg) + " " + Zahl(z->PreisEuro) + " " +
                           Zahl(z->EuroOrg) + " " + Zahl(z->Preis.Wert) + " " + Zahl(z->Anzahl.Wert) + " " +
                           Zahl(z->Rabatt.Wert) + " " + Zahl(z->Zuschlag.Wert) + " " + Zahl(z->ZwSumme) + " " +
                           Zahl(z->EuroZw) + " " + Zahl(z->EndSumme) + " " + Zahl(z->EuroEnd) + " " +
                           Zahl(z->Laenge.Wert) + " " + Zahl(z->Gewicht.Wert));
    }
  }
  return t;
}
