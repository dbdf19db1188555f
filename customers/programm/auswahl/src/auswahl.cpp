// The selection run and the lists of the selection dialogs.
#include "customers/programm/auswahl/auswahl.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "customers/programm/auswahl/pool.h"
#include "customers/programm/modell/einstellungen.h"
#include "customers/programm/modell/set_basis.h"
#include "customers/programm/modell/set_klein.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/settings.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"

namespace kunde::auswahl {

using zv::xbase::Table;

namespace {


std::string Cp(const std::string& utf8) { return zv::text::utf8ToCp1252(utf8); }

// The engine's text comparison: as far as the right-hand text reaches.
int Vergleich(std::string_view links, std::string_view rechts) {
  std::string_view l = links.substr(0, std::min(links.size(), rechts.size()));
  int c = l.compare(rechts);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
bool ImBereich(std::string_view wert, std::string_view von, std::string_view bis) {
  return Vergleich(wert, von) >= 0 && Vergleich(wert, bis) <= 0;
}

std::string Roh(Table& t, const char* feld) { return t.fieldOrThrow(feld).raw(); }
std::string Text(Table& t, const char* feld) { return t.fieldOrThrow(feld).text(); }

bool EnthaeltNoCase(const std::vector<std::string>& liste, const std::string& text) {
  for (const auto& e : liste)
    if (zv::text::equalsNoCase(e, text)) return true;
  return false;
}
// The list search of the dialogs: an entry that begins with the text,
// without regard to case.
bool BeginntNoCase(const std::vector<std::string>& liste, const std::string& text) {
  const std::string t = zv::text::toUpper(text);
  for (const auto& e : liste)
    if (zv::text::toUpper(e).rfind(t, 0) == 0) return true;
  return false;
}

std::string Rechtsbuendig10(const std::string& s) { return s.empty() ? s : Kundennummer10(s); }

const char* PlzMeldung(Dialog d) {
  switch (d) {
    case Dialog::Mail:
      return "Zu der von Ihnen angegebenen Postleitzahl existieren keine Daten zur Erstellung von einer E-mailliste!";
    case Dialog::Druck:
      return "Zu der von Ihnen angegebenen Postleitzahl existieren keine druckbaren Daten!";
    case Dialog::Serie:
      return "Zu der von Ihnen angegebenen Postleitzahl existieren keine Daten zur Erstellung von einer "
             "Serienbriefdatenbank!";
  }
  return "";
}
const char* KnrMeldung(Dialog d) {
  switch (d) {
    case Dialog::Mail:
      return "Zu der von Ihnen angegebenen Kundennummer existieren keine Daten zur Erstellung von einer E-mailliste!";
    case Dialog::Druck:
      return "Zu der von Ihnen angegebenen Kundennummer existieren keine druckbaren Daten!";
    case Dialog::Serie:
      return "Zu der von Ihnen angegebenen Kundennummer existieren keine Daten zur Erstellung von einer "
             "Serienbriefdatenbank!";
  }
  return "";
}

bool IstRegion(Kriterium k) { return k == Kriterium::Region || k == Kriterium::KeyUndRegion; }

// Whether a walk over `tag` of `t` finds a record whose key begins with
// `schluessel` and for which `bedingung` holds.
template <typename F>
bool Treffer(Table& t, const char* tag, const std::string& schluessel, F bedingung) {
  t.selectTag(tag);
  if (t.seek(schluessel) != zv::xbase::SeekResult::Found) return false;
  const std::string roh = Cp(schluessel);
  do {
    if (t.currentKey(*t.tag(tag)).rfind(roh, 0) != 0) break;
    if (bedingung(t)) return true;
  } while (t.skip(1));
  return false;
}

bool ImPool(CRecSet& db, const std::string& knr) {
  Table& p = db.Pool()->Tabelle();
  p.selectTag("KUNDENNR");
  // The records an earlier selection left deleted are not in the pool.
  return SucheErsten(p, PoolSchluessel(knr));
}

}  // namespace

std::string Kundennummer10(const std::string& n) {
  const size_t z = zv::text::charCount(n);
  return z >= 10 ? n : std::string(10 - z, ' ') + n;
}

std::string ProfilDatei() { return kunde::ProfilDatei(); }
void SetzeProfilDatei(const std::string& pfad) { kunde::SetzeProfilDatei(pfad); }

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}
std::string RTrim(const std::string& s) {
  size_t b = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(0, b + 1);
}

std::string ZuOem(const std::string& utf8) { return zv::text::cp1252ToUtf8(zv::text::utf8ToCp850(utf8)); }
std::string VonOem(const std::string& utf8) { return zv::text::cp850ToUtf8(zv::text::utf8ToCp1252(utf8)); }

Kriterium KriteriumAusNummer(Dialog dialog, int n) {
  if (dialog == Dialog::Druck) {
    static const Kriterium k[] = {Kriterium::Region,    Kriterium::KundenKey, Kriterium::KeyUndRegion,
                                  Kriterium::KundenNr,  Kriterium::Matchcode, Kriterium::FreierKey,
                                  Kriterium::Pool,      Kriterium::AktuellerKunde};
    return n >= 0 && n < 8 ? k[n] : Kriterium::Keines;
  }
  static const Kriterium k[] = {Kriterium::KundenKey, Kriterium::Region, Kriterium::KeyUndRegion,
                                Kriterium::KundenNr,  Kriterium::Pool,   Kriterium::FreierKey};
  return n >= 0 && n < 6 ? k[n] : Kriterium::Keines;
}

int NummerAusKriterium(Dialog dialog, Kriterium k) {
  const int grenze = dialog == Dialog::Druck ? 8 : 6;
  for (int n = 0; n < grenze; ++n)
    if (KriteriumAusNummer(dialog, n) == k) return n;
  return -1;
}

bool Passt(const Abfrage& a, Table& t) {
  auto region = [&] {
    return ImBereich(Roh(t, "PLZ"), a.p1, a.p2) || ImBereich(Roh(t, "PLZPF"), a.p1, a.p2);
  };
  auto land = [&] {
    if (a.laender.empty()) return true;
    const std::string l = Roh(t, "LAND");
    for (const auto& x : a.laender)
      if (Vergleich(l, x) == 0) return true;
    return false;
  };
  switch (a.kriterium) {
    case Kriterium::KundenKey:
      return ImBereich(Roh(t, "KUNDENKEY"), a.k, a.k);
    case Kriterium::Region:
      return region() && land();
    case Kriterium::KeyUndRegion:
      // Both ranges of the region, then the key sign and the countries for
      // either of them.
      return region() && Vergleich(Roh(t, "KUNDENKEY"), a.k) == 0 && land();
    case Kriterium::KundenNr:
      return ImBereich(Roh(t, "KUNDENNR"), a.n1, a.n2);
    case Kriterium::FreierKey:
      return ImBereich(Roh(t, "FREEKEY"), a.f, a.f);
    case Kriterium::Matchcode: {
      const std::string m = Roh(t, "MATCH");
      return !m.empty() && m[0] != ' ';
    }
    default:
      return false;
  }
}

void PoolSatzAnhaengen(CRecSet& db, Dialog dialog, int zeichensatz) {
  Table& a = db.Adressen()->Tabelle();
  const std::string knr = Text(a, "KUNDENNR");
  std::string apName, apTel;
  if (dialog != Dialog::Mail && db.Ansprechpartner() && db.Ansprechpartner()->IstOffen()) {
    // The first active contact person, sought with the 10-character key.
    Table& ap = db.Ansprechpartner()->Tabelle();
    Treffer(ap, "KUNDENNR", knr, [&](Table& t) {
      if (t.fieldOrThrow("AKTIV").integer() != 1) return false;
      apName = Text(t, "NAME");
      apTel = Text(t, "TEL");
      return true;
    });
  }
  struct Z { const char* pool; const char* adr; };
  static const Z immer[] = {{"KUNDENNR", "KUNDENNR"}, {"NAME1", "NAME1"},   {"NAME2", "NAME2"},
                            {"STR", "STRASSE"},       {"PLZ", "PLZ"},       {"ORT", "ORT"},
                            {"KUNDENKEY", "KUNDENKEY"}, {"ANREDE", "ANREDE"}, {"EMAIL", "EMAIL"},
                            {"LAND", "LAND"},         {"TEL", "TELEFON"},   {"FAX", "TELEFAX"},
                            {"MATCH", "MATCH"},       {"FREEKEY", "FREEKEY"}};
  std::vector<std::pair<const char*, std::string>> werte;
  for (const auto& z : immer) werte.emplace_back(z.pool, Text(a, z.adr));
  if (dialog != Dialog::Mail) {
    werte.emplace_back("PLZPF", Text(a, "PLZPF"));
    werte.emplace_back("ANSPRECHP", apName);
    werte.emplace_back("ANSPRECHT", apTel);
  }
  if (dialog == Dialog::Druck) werte.emplace_back("POSTFACH", Text(a, "POSTFACH"));
  const bool oem = dialog != Dialog::Mail && zeichensatz == 0;
  // The pool's one key form (the number right-aligned in 20), which the
  // form's "Hinzufügen", the pool list and the prints use as well.
  werte[0].second = PoolSchluessel(knr);
  Table& p = db.Pool()->Tabelle();
  p.appendBlank();
  for (auto& [feld, wert] : werte) p.fieldOrThrow(feld).setText(oem ? ZuOem(wert) : wert);
  p.flush();
}

Ergebnis AuswahlErstellen(CRecSet& db, Dialog dialog, AuswahlWerte& w, const VonListen& listen) {
  auto& m = kwx::messages();
  // Customer numbers, trimmed in the values themselves.
  w.knrVon = Trim(w.knrVon);
  w.knrBis = Trim(w.knrBis);
  std::string n1 = Rechtsbuendig10(w.knrVon), n2 = Rechtsbuendig10(w.knrBis);

  if (IstRegion(w.kriterium)) {
    if (w.laender.empty()) w.laender = {kAlleLaender};
    if (!w.plzBis.empty() && w.plzVon > w.plzBis) std::swap(w.plzVon, w.plzBis);
    if (w.plzBis.empty()) {
      if (!w.plzVon.empty() && !EnthaeltNoCase(listen.plzVon, w.plzVon)) {
        m.messageBox(PlzMeldung(dialog), {}, kwx::Buttons::Ok, kwx::Icon::Information);
        return Ergebnis::PlzFehler;
      }
      w.plzBis = w.plzVon;
    }
  }
  if (w.kriterium == Kriterium::KundenNr) {
    if (!n2.empty() || n1.empty()) {
      if (n1 > n2) {
        std::swap(n1, n2);
        std::swap(w.knrVon, w.knrBis);
      }
    } else {
      if (!EnthaeltNoCase(listen.knrVon, n1) && !EnthaeltNoCase(listen.knrVon, w.knrVon)) {
        m.messageBox(KnrMeldung(dialog), {}, kwx::Buttons::Ok, kwx::Icon::Information);
        return Ergebnis::KnrFehler;
      }
      n2 = n1;
      w.knrBis = w.knrVon;
    }
  }
  if (dialog == Dialog::Druck && (w.kriterium == Kriterium::Keines || w.listenart < 0)) {
    m.messageBox("Keine Druckspezifikation  oder Art der Liste angegeben!", {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return Ergebnis::KeinKriterium;
  }
  if (w.kriterium == Kriterium::Pool || w.kriterium == Kriterium::AktuellerKunde ||
      w.kriterium == Kriterium::Keines)
    return Ergebnis::Ok;

  Abfrage q;
  q.kriterium = w.kriterium;
  q.k = w.schluessel == kAlleSchluessel ? std::string() : Cp(zv::text::leftChars(w.schluessel, 2));
  q.n1 = Cp(n1);
  q.n2 = Cp(n2);
  q.p1 = Cp(w.plzVon);
  q.p2 = Cp(w.plzBis);
  q.f = Cp(w.freierSchluessel);
  if (IstRegion(w.kriterium) && std::find(w.laender.begin(), w.laender.end(), kAlleLaender) == w.laender.end())
    for (const auto& l : w.laender) q.laender.push_back(Cp(l));

  const char* sortFeld = "KUNDENNR";
  switch (w.kriterium) {
    case Kriterium::KundenKey: sortFeld = "KUNDENKEY"; break;
    case Kriterium::Region:
    case Kriterium::KeyUndRegion: sortFeld = "PLZ"; break;
    case Kriterium::Matchcode: sortFeld = "MATCH"; break;
    default: break;
  }

  try {
    Table& a = db.Adressen()->Tabelle();
    Table& p = db.Pool()->Tabelle();
    // The hits in the sort order; ties in the customer table's tag order.
    a.selectTag(w.kriterium == Kriterium::Matchcode ? "PRIMARY" : "KUNDENNR");
    std::vector<std::pair<std::string, long>> treffer;
    for (bool ok = a.top(); ok; ok = a.skip(1))
      if (!a.deleted() && Passt(q, a)) treffer.emplace_back(Roh(a, sortFeld), a.recno());
    std::stable_sort(treffer.begin(), treffer.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });

    try {
      LeereDenPool(p);
    } catch (const zv::xbase::Error& e) {
      ZeigeTabellenFehler(e.message());
      return Ergebnis::PoolFehler;
    }

    const bool schlagwort = w.schlagwort && !Trim(w.kontaktart).empty();
    const std::string kontakt = Cp(w.kontaktart.substr(std::min(w.kontaktart.find_first_not_of(' '), w.kontaktart.size())));
    CKundenTabelle* pro = db.Projekte();
    CKundenTabelle* info = db.Infos();
    for (const auto& [schluessel, recno] : treffer) {
      (void)schluessel;
      a.go(recno);
      const std::string knr = Text(a, "KUNDENNR");
      bool nehmen = true, pruefen = false;
      if (schlagwort) {
        pruefen = true;
        nehmen = info && info->IstOffen() && Treffer(info->Tabelle(), "KUNDENNR", knr, [&](Table& t) {
                   return Vergleich(Roh(t, "KONTART"), kontakt) == 0;
                 });
      } else if (w.umsatz) {
        pruefen = true;
        nehmen = pro && pro->IstOffen() && Treffer(pro->Tabelle(), "KUNDENNR", knr, [&](Table& t) {
                   return t.fieldOrThrow("EURMRAB").number() >= w.mindestUmsatz ||
                          t.fieldOrThrow("EURO_END").number() >= w.mindestUmsatz;
                 });
      }
      if (!nehmen) continue;
      if (pruefen && ImPool(db, knr)) continue;
      PoolSatzAnhaengen(db, dialog, w.zeichensatz);
      (void)p;
    }
  } catch (const zv::xbase::Error& e) {
    ZeigeTabellenFehler(e.message());
  }
  return Ergebnis::Ok;
}

// --- lists

bool HatDatensaetze(CKundenTabelle* t) {
  try {
    return t && t->IstOffen() && t->Tabelle().recordCount() > 0;
  } catch (const zv::xbase::Error&) {
    return false;
  }
}

namespace {
template <typename F>
void JederSatz(CKundenTabelle* t, const char* tag, F f) {
  if (!t || !t->IstOffen()) return;
  Table& tab = t->Tabelle();
  tab.selectTag(tag);
  for (bool ok = tab.top(); ok; ok = tab.skip(1))
    if (!tab.deleted()) f(tab);
}
std::vector<std::string> Sortiert(std::set<std::string> s) { return {s.begin(), s.end()}; }
}  // namespace

std::vector<std::string> SchluesselListe(CRecSet& db) {
  std::set<std::string> s{kAlleSchluessel};
  JederSatz(db.KundenKeys(), "KUNDENKEY", [&](Table& t) {
    s.insert(t.fieldOrThrow("KUNDENKEY").raw().substr(0, 2) == "  " ? std::string()
                                                                      : Text(t, "KUNDENKEY") + " " + Text(t, "BEZ"));
  });
  s.erase(std::string());
  return Sortiert(s);
}

std::vector<std::string> KundenNrListe(CRecSet& db) {
  std::set<std::string> s;
  JederSatz(db.Adressen(), "KUNDENNR", [&](Table& t) {
    const std::string k = Text(t, "KUNDENNR");
    if (!k.empty()) s.insert(k);
  });
  return Sortiert(s);
}

std::vector<std::string> FreieSchluesselListe(CRecSet& db) {
  std::set<std::string> s;
  JederSatz(db.Adressen(), "FREEKEY", [&](Table& t) {
    const std::string k = Text(t, "FREEKEY");
    if (!k.empty()) s.insert(k);
  });
  return Sortiert(s);
}

std::vector<std::string> KontaktartenListe(CRecSet& db) {
  std::set<std::string> s;
  JederSatz(db.Infos(), "KONTART", [&](Table& t) {
    const std::string k = Text(t, "KONTART");
    if (!k.empty()) s.insert(k);
  });
  return Sortiert(s);
}

std::vector<std::string> LaenderListe(CRecSet& db) {
  std::set<std::string> s;
  JederSatz(db.Adressen(), "LAND", [&](Table& t) {
    const std::string k = Text(t, "LAND");
    if (!k.empty()) s.insert(k);
  });
  std::vector<std::string> v{kAlleLaender};
  v.insert(v.end(), s.begin(), s.end());
  return v;
}

std::vector<std::string> PlzListe(CRecSet& db, const std::vector<std::string>& laender) {
  std::vector<std::string> v;
  auto dazu = [&](const std::string& plz) {
    if (!plz.empty() && !BeginntNoCase(v, plz)) v.push_back(plz);
  };
  const bool alle = laender.empty() || std::find(laender.begin(), laender.end(), kAlleLaender) != laender.end();
  if (alle) {
    JederSatz(db.Adressen(), "PLZ", [&](Table& t) {
      dazu(Text(t, "PLZ"));
      dazu(Text(t, "PLZPF"));
    });
  } else {
    JederSatz(db.Adressen(), "PLZ", [&](Table& t) {
      if (std::find(laender.begin(), laender.end(), Text(t, "LAND")) != laender.end()) dazu(Text(t, "PLZ"));
    });
  }
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<std::string> LandGeaendert(const std::vector<std::string>& ausgewaehlt, const std::string& geklickt) {
  std::vector<std::string> v;
  if (geklickt == kAlleLaender) {
    if (std::find(ausgewaehlt.begin(), ausgewaehlt.end(), kAlleLaender) != ausgewaehlt.end()) v = {kAlleLaender};
  } else {
    for (const auto& l : ausgewaehlt)
      if (l != kAlleLaender) v.push_back(l);
  }
  if (v.empty()) v = {kAlleLaender};
  return v;
}

}  // namespace kunde::auswahl
