// The numbered central query: every part of the program that needs
// something of the plant asks one question by number. Text answers live in
// g_AbfrageText, value answers in g_AbfrageWert (or point at a document
// member); both are valid until the next question.
#include <cstdio>
#include <stdexcept>

#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"
#include "calc/plant/umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/zahlen.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/rtf.h"
#include "platform/text/string_table.h"

namespace {

// Hands back the first element and throws on an empty list instead of touching front(). Questions
// 10, 19, 42, 44, 83 and 90 rely on it, so for a plant without such an element they raise
// std::invalid_argument rather than answer 0.
template <class L>
auto& Erster(L& liste) {
  if (liste.empty()) throw std::invalid_argument("Liste leer");
  return *liste.front();
}

// The unit is joined directly to the number with no space added here, unlike the cross-section
// text in AnlagenBeschreibung. The labels of questions 29 to 31 are built from it.
std::string WertMitEinheit(CWerte& w) {
  std::string t;
  w.GetWertText(t);
  return t + w.GetEinheitName();
}

// The last result whose case code has the bit, searched from the end.
CErgebnis* LetztesErgebnis(CSKopf& kopf, int bit) {
  // Case codes combine bits. For a list 1, 129, 2, 130, bit 1 finds 129 (128 + 1) and bit 2 finds
  // 130 (128 + 2), because the search runs backwards. Searching from the front would give 1 and 2.
  for (auto it = kopf.Ergebnisse.rbegin(); it != kopf.Ergebnisse.rend(); ++it)
    if ((*it)->Fallcode & bit) return it->get();
  // Questions 17 and 61 pass this null pointer on as the answer 0, so their callers have to test
  // for it.
  return nullptr;
}

// Stops at the first code that fails. The order of the codes therefore does not alter the answer,
// and an empty list would count as fulfilled.
bool AlleChecks(const CErgebnis_MF& mf, std::initializer_list<int> codes) {
  for (int c : codes)
    if (!mf.PruefeGesamt(c)) return false;
  return true;
}

}  // namespace

// The caller casts the number back to a std::string pointer. An appliance or section that is not
// found comes back as an empty text at this same valid address, not as 0. Two text answers share
// the one address, so the first must be copied before the second is asked.
std::intptr_t CZorvaneDoc::Text(const std::string& t) {
  g_AbfrageText = t;
  return reinterpret_cast<std::intptr_t>(&g_AbfrageText);
}

// Compares the module's Belegung with the number of sections left after the deductions. With four
// sections and m_Ueberstroem set the match is 3; if an Aufsatz is also present and ohneAufsatz is
// true, it is 2. The null test comes first, so m may be null.
bool CZorvaneDoc::IstObersterSchorn(const CModul* m, bool ohneAufsatz) const {
  int oberster = static_cast<int>(SchornListe.size());
  if (Aufbau.m_Ueberstroem.Wert != 0) --oberster;  // head-section switch
  if (ohneAufsatz && Aufbau.Aufsatz() != 0) --oberster;
  return m != nullptr && m->IsKindOf(modulklasse::CSchorn) && m->Belegung == oberster;
}

// Counterpart of Text for numbers: the value is copied into the global and the address of that
// copy is returned. Writing through it does not change the plant, unlike the addresses of document
// members that other questions return.
std::intptr_t CZorvaneDoc::Wert(double w) {
  g_AbfrageWert = w;
  return reinterpret_cast<std::intptr_t>(&g_AbfrageWert);
}

// Takes occupancy before position, while the search function wants them the other way round, so
// the two are swapped in the call. The same holds for VerbBei and SchornBei. The list keeps
// ownership of the element, and a search that finds nothing yields nullptr.
CWaerme* CZorvaneDoc::WaermeBei(std::intptr_t belegung, std::intptr_t position) {
  const int i = FindeWaerme(WaermeListe, static_cast<int>(position), static_cast<int>(belegung));
  return i < 0 ? nullptr : WaermeListe[static_cast<std::size_t>(i)].get();
}
CVerb* CZorvaneDoc::VerbBei(std::intptr_t belegung, std::intptr_t position) {
  const int i = FindeVerb(VerbListe, static_cast<int>(position), static_cast<int>(belegung));
  return i < 0 ? nullptr : VerbListe[static_cast<std::size_t>(i)].get();
}
CSchorn* CZorvaneDoc::SchornBei(std::intptr_t belegung, std::intptr_t position) {
  const int i = FindeSchorn(SchornListe, static_cast<int>(position), static_cast<int>(belegung));
  return i < 0 ? nullptr : SchornListe[static_cast<std::size_t>(i)].get();
}

namespace {

// The product a section is built of: its construction type, else the
// product of its first wall layer (a section taken from a system).
std::string Bauart(const CRohr& r) {
  return r.Material.Text.empty() ? r.Schichten.Schicht[0].Bezeichnung.Text : r.Material.Text;
}

}  // namespace

std::string CZorvaneDoc::AnlagenBeschreibung() {
  // The first section is read directly below to set up the sums, so an empty list has to be
  // refused here.
  if (SchornListe.empty()) throw std::invalid_argument("kein Schornsteinabschnitt");
  // The whole chimney: its height and its developed length are the sums
  // over all its sections, whichever occupancy a section belongs to (the
  // sections above the lowest occupancy are as much part of the plant).
  CWDouble laenge = SchornListe[0]->Laenge, hoehe = SchornListe[0]->Laenge;
  // Both sums begin as copies of the first section's Laenge, so that they carry its unit and
  // number format into GetWertText. Only the number is reset before adding up.
  laenge.Wert = hoehe.Wert = 0.0;
  // LUES counts towards both sums: a section with Laenge 5, WirksameHoehe 4 and LUES 1 adds 6 to
  // the length and 5 to the height.
  for (auto& s : SchornListe) {
    laenge.Wert += s->Laenge.Wert + s->LUES.Wert;
    hoehe.Wert += s->LUES.Wert + s->WirksameHoehe.Wert;
  }
  std::string h, l;
  hoehe.GetWertText(h);
  laenge.GetWertText(l);
  const std::string einheit = laenge.GetEinheitName();
  // With schacht set it reads the shaft's shape and diameter (QFormS, DhS), otherwise those of the
  // flue itself. Both must be switched together, or the text would pair one shape with the other's
  // size.
  const auto querschnitt = [](CRohr& r, bool schacht) {
    CWDouble& d = schacht ? r.DhS : r.Dh;
    std::string t;
    d.GetWertText(t);
    return std::string(GetQFormText(schacht ? r.QFormS.Wert : r.QForm.Wert)) + " " + t + " " + d.GetEinheitName();
  };
  const std::string art = Aufbau.AnlagenArtText(3);
  // The construction is that of the last section of the first occupancy.
  std::string text;
  // Each matching section overwrites the text, which is how the last one wins. If no section has
  // occupancy 1, the result is an empty string.
  for (auto& s : SchornListe) {
    if (s->Belegung != 1) continue;
    // A section with an air duct gets two blocks, shaft and liner, each with its own construction
    // and cross-section. Without one, a single block is enough.
    if (s->GetLuftfuehrung() != 0)
      text = zv::text::format(
          "%s\r\nSchacht\r\n-Bauart :\t%s\r\n-Querschnitt :\t%s\r\n\r\nEinsatzrohr\r\n-Bauart :\t%s\r\n-Querschnitt "
          ":\t%s\r\n\r\nges.Höhe :\t%s %s\r\nges.Länge :\t%s %s",
          art.c_str(), s->Text4.Text.c_str(), querschnitt(*s, true).c_str(), Bauart(*s).c_str(),
          querschnitt(*s, false).c_str(), h.c_str(), einheit.c_str(), l.c_str(), einheit.c_str());
    else
      text = zv::text::format("%s\r\nBauart :\t%s\r\nQuerschnitt :\t%s\r\n\r\nges.Höhe :\t%s %s\r\nges.Länge :\t%s %s",
                              art.c_str(), Bauart(*s).c_str(), querschnitt(*s, false).c_str(), h.c_str(),
                              einheit.c_str(), l.c_str(), einheit.c_str());
  }
  return text;
}

// Besides writing the file, this leaves its path in g_AbfrageText. Question 54 itself returns 0,
// so the path can be read from there until the next text answer replaces it.
void CZorvaneDoc::SchreibeAllgemeinIni() {
  // For the draught program, in the folder it is started in: beside the
  // profile (the user's folder, or the folder a shared installation keeps
  // its users' files in), never in an installed program folder.
  const std::string pfad =
      zv::sys::joinPath(zv::sys::exchangeFolder("Tarvelin13384", ProgrammProfil()), "kwx_allgemein.ini");
  g_AbfrageText = pfad;
  // The old file goes before the new one is built, so a failed save does not leave a previous
  // plant's data to be picked up. The return value is ignored because the file may simply not
  // exist yet.
  std::remove(pfad.c_str());
  zv::profile::IniFile ini;
  const auto setze = [&](const char* sektion, const char* schluessel, const std::string& wert) {
    ini.setString(sektion, schluessel, wert);
  };
  const CProjekt& p = Projekt;
  setze("Projekt", "PNr", p.Text(CProjekt::NUMMER));
  setze("Projekt", "Bearbeiter", p.Text(CProjekt::BEARBEITER));
  setze("Projekt", "datum", p.Text(CProjekt::DATUM));
  setze("Empfaenger", "Name1", p.Text(CProjekt::ENAME1));
  setze("Empfaenger", "Name2", p.Text(CProjekt::ENAME2));
  setze("Empfaenger", "Str", p.Text(CProjekt::ESTR));
  setze("Empfaenger", "PLZ", p.Text(CProjekt::EPLZ));
  setze("Empfaenger", "Ort", p.Text(CProjekt::EORT));
  setze("Standort", "Name1", p.Text(CProjekt::SNAME1));
  setze("Standort", "Name2", p.Text(CProjekt::SNAME2));
  setze("Standort", "Str", p.Text(CProjekt::SSTR));
  setze("Standort", "PLZ", p.Text(CProjekt::SPLZ));
  setze("Standort", "Ort", p.Text(CProjekt::SORT));
  std::string geo;
  {
    // The object acts for as long as it lives, so the altitude has to be formatted inside this
    // block.
    const DezimalPunkt punkt;  // the file for the other program keeps "."
    Aufbau.m_Grunddaten.m_GeoHoehe.GetWertText(geo);
  }
  setze("Standort", "GEO", geo + " " + Aufbau.m_Grunddaten.m_GeoHoehe.GetEinheitName());
  // Remark lines end at a carriage return (its line feed is skipped) or at
  // a lone line feed, so that no line break lands inside a value.
  const std::string b = zv::text::rtf::KlarText(Bemerkung.Text);
  std::string zeile;
  int n = 0;
  // Example: "a\r\nb\n\nc" gives Zeile1 = a, Zeile2 = b, an empty Zeile3 and, after the loop,
  // Zeile4 = c. Empty lines inside the remark keep their number.
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == '\r' || b[i] == '\n') {
      setze("Bemerkung", zv::text::format("Zeile%d", ++n).c_str(), zeile);
      zeile.clear();
      if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
    } else {
      zeile += b[i];
    }
  }
  // Writes a last line that has no line break after it. A remark that ends with a break gets no
  // extra empty entry.
  if (!zeile.empty()) setze("Bemerkung", zv::text::format("Zeile%d", ++n).c_str(), zeile);
  ini.save(pfad);
}

// The meaning of a and b depends on the number: occupancy and position, the address of a module or
// value, or a plain setting. The result is likewise a number, a flag or an address, and the caller
// must know which. Several questions also change state, among them 18, 21, 71, 84 to 87 and 93, so
// they cannot be repeated or reordered freely.
std::intptr_t CZorvaneDoc::Abfrage(unsigned nummer, std::intptr_t a, std::intptr_t b) {
  // Happens for every number, even those that answer in another way. A value read late through an
  // earlier answer's address is therefore already 0. g_AbfrageText is not cleared here.
  g_AbfrageWert = 0.0;
  const auto brst = [](const CWaerme& w) -> const CBrennstoffSatz& { return w.Brennstoffsatz(); };
  const auto zeiger = [](const void* p) { return reinterpret_cast<std::intptr_t>(p); };
  switch (nummer) {
    case 0:
      for (auto& w : WaermeListe) {
        const int nr = brst(*w).BRSTNR;
        if (nr == 1 || nr == 3 || nr == 5) return 1;
      }
      return 0;
    case 1: return Aufbau.Strukturcode(4) != 0;
    case 2: return Mehrfachbelegung;
    case 3: return zeiger(&WaermeListe);
    case 4: {
      CWaerme* w = WaermeBei(a, b);
      // 3 means there is no such appliance. It has to differ from the folded fuel groups below:
      // groups 1 and 2 give 2, group 3 gives 1, the others 0.
      if (!w) return 3;
      const int g = brst(*w).GRUPPE;
      return g == 1 || g == 2 ? 2 : g == 3 ? 1 : 0;
    }
    case 5: {
      CWaerme* w = WaermeBei(a, b);
      return Text(w ? "Qn=" + ZahlAnzeige(w->m_QnVL.Wert, 1) + " kW" : std::string());
    }
    case 6: {
      CWaerme* w = WaermeBei(a, b);
      if (!w) return Text({});
      // A full-load temperature of 0 counts as not given, and m_TwEW is shown instead.
      const double tw = w->m_TwVL.Wert != 0.0 ? w->m_TwVL.Wert : w->m_TwEW.Wert;
      return Text("Tw=" + ZahlAnzeige(tw, 1) + " °C");
    }
    case 7: {
      CWaerme* w = WaermeBei(a, b);
      return Text(w ? "Pw=" + ZahlAnzeige(w->m_PwVL.Wert, 1) + " Pa" : std::string());
    }
    case 8: return LaufWert;
    case 9: return zeiger(&SKopf);
    case 10:
      // Without multiple occupancy the answer is a copy of the fixed 1.5. Otherwise it is the
      // address inside the first room, so it follows later changes of that room.
      if (!Mehrfachbelegung) return Wert(1.5);
      return zeiger(&Erster(RaumListeMF).Exponent.Wert);
    case 11:
      for (auto& w : WaermeListe)
        if (brst(*w).GRUPPE != 4) return 0;
      // Also reached with no appliance at all, so an empty list answers 1 here, while question 12
      // answers 0 for it.
      return 1;
    case 12:
      for (auto& w : WaermeListe)
        if (w->m_Status != 0 && (brst(*w).GRUPPE == 1 || brst(*w).GRUPPE == 2)) return 1;
      return 0;
    case 13: return Dateiart;
    case 14: return SKopf.MitSchichten;
    case 15: return Aufbau.m_Zuluft.Wert != 0;
    case 16: {
      const auto art = static_cast<std::uint32_t>(Aufbau.m_Systemart.Wert);
      return art == 0x20001130u || art == 0x20001230u;
    }
    case 17: return zeiger(LetztesErgebnis(SKopf, 1));
    case 18:
      // Only the validity flags are dropped. The results stay in SKopf, so questions 17 and 61 can
      // still return them afterwards.
      ErgebnisGueltig = 0;
      ErgebnisseGueltig = 0;
      return 0;
    case 19: return Erster(WaermeListe).m_PwuStattPw;
    case 20: {
      CWaerme* w = WaermeBei(a, b);
      return Text(w ? "Dhw=" + ZahlAnzeige(w->m_Durchmesser.Wert, 3) + " m" : std::string());
    }
    case 21: {
      SetModifiedFlag(1);
      // The climate values are taken over only when the caller asks for it with a and g_Restriktiv
      // is 1.
      if (a != 0 && zv::plant::g_Restriktiv == 1) Aufbau.m_Grunddaten.UebernimmKlimawerte();
      if (Mehrfachbelegung) {
        bool geaendert = false;
        for (CWShortTabelle* t : {&Aufbau.m_VerbSchalter0})
          for (int z = 0; z < t->Zeilen(); ++z)
            for (int s = 0; s < t->Spalten(); ++s)
              if (t->At(z, s).Wert > 1) {
                // Entries above 1 are cut to 1, while 0 and 1 stay as they are. The flag makes
                // sure that the lists are rebuilt only if something really changed.
                t->At(z, s).Wert = 1;
                geaendert = true;
              }
        if (geaendert) {
          // The rebuild must come before the loop below, because the status has to be set on the
          // connecting pieces that are in the list afterwards.
          BaueListenMF();
          for (auto& v : VerbListe) v->EingabeStatus = 2;
        }
      }
      return 0;
    }
    case 22: {
      double s = 0.0;
      for (auto& c : SchornListe) s += c->Laenge1.Wert + c->LUES.Wert;
      // Metres become whole millimetres, with the fraction cut off rather than rounded.
      return static_cast<std::intptr_t>(s * 1000.0);
    }
    case 23: {
      double s = 0.0;
      for (auto& c : SchornListe) {
        const double h = c->LUES.Wert + c->WirksameHoehe.Wert;
        // A section without any height yet counts as 3 m. Two sections with heights 0 and 4.5 give
        // 7500.
        s += h == 0.0 ? 3.0 : h;
      }
      return static_cast<std::intptr_t>(s * 1000.0);
    }
    case 24: {
      CWaerme* w = WaermeBei(a, b);
      if (!w) return 0;
      for (auto& v : VerbListe)
        if (v->Zulauf == w) return v->Formstuecke.KlappeAuswahl.Wert;
      return 0;
    }
    case 25: {
      CWaerme* w = WaermeBei(a, b);
      if (!w) return Text({});
      std::string name = zv::text::loadString(brst(*w).NameId);
      // Keeps the fuel name up to its first space. If there is none, find returns npos and substr
      // keeps the whole name.
      return Text(name.substr(0, name.find(' ')));
    }
    case 26: {
      CWaerme* w = WaermeBei(a, b);
      return Text(w ? w->m_Hersteller.Text : std::string());
    }
    case 27: {
      CWaerme* w = WaermeBei(a, b);
      return Text(w ? w->m_Typ.Text : std::string());
    }
    case 28: {
      CWaerme* w = WaermeBei(a, b);
      return Text(w ? w->GetGeraeteArtText() : std::string());
    }
    case 29: {
      CVerb* v = VerbBei(a, b);
      if (!v) return Text({});
      return Text(v->GetBezeichnung() + "\r\nL=" + WertMitEinheit(v->Laenge) + " H=" +
                  WertMitEinheit(v->WirksameHoehe) + "\r\nDh=" + WertMitEinheit(v->Dh));
    }
    case 30: {
      CSchorn* s = SchornBei(a, b);
      return Text(s ? "L=" + WertMitEinheit(s->Laenge) + " H=" + WertMitEinheit(s->WirksameHoehe) : std::string());
    }
    case 31: {
      CSchorn* s = SchornBei(a, b);
      return Text(s ? "Dh=" + WertMitEinheit(s->Dh) : std::string());
    }
    case 32: return Aufbau.AbsSchorn() + (Aufbau.Aufsatz() != 0 ? 1 : 0);
    case 33: return Aufbau.Aufsatz();
    case 34: return Text(AnlagenBeschreibung());
    case 35: {
      const auto erfuellt = [](bool ok) { return std::string(ok ? "erfüllt" : "nicht erfüllt"); };
      // SKopf.ErgebnisMF is tested first, so without such a result both conditions read "nicht
      // erfüllt" instead of dereferencing a null pointer.
      const bool druck = SKopf.ErgebnisMF && AlleChecks(*SKopf.ErgebnisMF, {18, 17, 16, 8, 4, 3, 2, 1, 0});
      const bool temp = SKopf.ErgebnisMF && SKopf.ErgebnisMF->PruefeGesamt(9);
      return Text("Druckbedingung :\t\t" + erfuellt(druck) + "\r\nTemperaturbedingung :\t\t" + erfuellt(temp));
    }
    case 36: return SKopf.ErgebnisMF && AlleChecks(*SKopf.ErgebnisMF, {18, 17, 16, 9, 4, 3, 2, 1, 0});
    case 37: return zeiger(this);
    case 38: return Aufbau.Hosenstueck();
    case 39: {
      // a is an occupancy counted from 1. It is checked against the table before it becomes the
      // index a - 1, and anything outside answers 0.
      if (a < 1 || a > static_cast<std::intptr_t>(Aufbau.m_FstJeBelegung.size())) return 0;
      const std::size_t o = static_cast<std::size_t>(a - 1);
      // m_VerbJeBelegung is reported only where m_FstJeBelegung is at least 2.
      return Aufbau.m_FstJeBelegung[o].Wert < 2 ? 0 : Aufbau.m_VerbJeBelegung[o].Wert;
    }
    case 40: return Kondensat;
    case 41: Kondensat = static_cast<std::int32_t>(a); return 0;
    case 42: return zeiger(&Erster(WaermeListe).m_MassenstromVL);
    case 43: return Aufbau.m_Anordnung.Wert == 1;
    case 44: return zeiger(&Erster(SchornListe).VersatzWinkel);
    case 45: return VerbListe.empty() ? 0 : VerbListe[0]->EingabeStatus;
    case 46: return Laufzustand;
    case 47: {
      double winkel = 0.0;
      SKopf.AlleEintrittswerte(&winkel);
      return 0;
    }
    case 48: {
      // Takes the highest occupancy number, not the number of sections. Several sections may share
      // one occupancy. No sections give 0.
      int m = 0;
      for (auto& s : SchornListe) m = std::max(m, static_cast<int>(s->Belegung));
      return m;
    }
    case 49: return zeiger(GetAbschnitt(static_cast<int>(a)));
    case 50: return Sauger.m_Wert1 == 0;
    case 51: return zeiger(&Aufbau);
    case 52: case 53: return 0;
    case 54: SchreibeAllgemeinIni(); return 0;
    case 55: case 56: case 57: case 58: {
      // Both helpers turn an index past the end of the list into 0, so the selections below need
      // no size checks of their own.
      const auto v = [&](std::size_t i) -> std::intptr_t { return i < VerbListe.size() ? zeiger(VerbListe[i].get()) : 0; };
      const auto s = [&](std::size_t i) -> std::intptr_t { return i < SchornListe.size() ? zeiger(SchornListe[i].get()) : 0; };
      // Codes 1 and 2 select connecting pieces, 5 and 6 chimney sections. Question 56 uses the
      // same codes but moves each one element further along its list.
      if (nummer == 55) return a == 1 ? v(0) : a == 2 ? v(1) : a == 5 ? s(0) : a == 6 ? s(1) : 0;
      if (nummer == 56) return a == 1 ? v(1) : a == 2 ? v(2) : a == 5 ? s(1) : a == 6 ? s(2) : 0;
      if (nummer == 57) return a == 1 ? v(0) : a == 2 ? s(0) : 0;
      if (a == 1) return v(1);
      // With exactly two sections, the second is returned only if there is no Aufsatz. From three
      // sections on it is returned either way.
      if (a == 2 && ((SchornListe.size() == 2 && Aufbau.Aufsatz() == 0) || SchornListe.size() > 2)) return s(1);
      return 0;
    }
    case 59: return Gaskonstante;
    case 60: Gaskonstante = static_cast<std::int32_t>(a); return 0;
    case 61: return zeiger(LetztesErgebnis(SKopf, 2));
    case 62: return EN13384;
    case 63: {
      if (a == 0) return 0;
      auto* m = reinterpret_cast<CModul*>(a);
      // Looks for a selected flap whose closed loss coefficient reaches 1000, on any connecting
      // piece that the module feeds or branches into. The values set by question 71 meet this
      // exactly, so after it this question answers 1 for the same module.
      for (auto& v : VerbListe)
        if ((v->Zulauf == m || v->Zweig == m) && v->Formstuecke.KlappeAuswahl.Wert > 0 &&
            v->Formstuecke.KlappeZu.Wert >= 1000.0)
          return 1;
      return 0;
    }
    case 64: case 65: {
      // 64: the outlet record, whose loss coefficient the topmost section
      // adds; 65: the air inlet's loss coefficient of the outlet (control
      // 1226, an air-flue system's inlet at the head), which the air side
      // of the topmost section adds.
      auto* m = reinterpret_cast<CModul*>(a);
      // The two questions can mean different sections: with three sections, an Aufsatz and no
      // m_Ueberstroem, question 64 answers for Belegung 3 and question 65 for Belegung 2. Any
      // other section gets a null address or the value 0.0, so it adds nothing.
      if (!IstObersterSchorn(m, nummer == 65)) return nummer == 64 ? 0 : Wert(0.0);
      if (nummer == 64) return zeiger(&SKopf.Muendung);
      return Wert(SKopf.Muendung.ZetaEintritt.Wert);
    }
    // The answer is 0 only when EN13384 is set and the profile entry is 0 or absent. Every other
    // combination gives 1.
    case 66: return EN13384 && ProfilLeseInt("Material", "WDWLuft", 0) == 0 ? 0 : 1;
    case 67: return 0;
    case 68: {
      double s = 0.0;
      for (auto& c : SchornListe) s += c->Laenge1.Wert + c->Laenge2.Wert;
      return Wert(s);
    }
    case 69: return Mehrfachbelegung ? 0 : zeiger(&AufRaum);
    case 70: {
      auto* m = reinterpret_cast<CModul*>(a);
      // Only the Zulauf link counts here, whereas questions 63 and 71 also accept Zweig.
      for (auto& v : VerbListe)
        if (m && v->Zulauf == m) return zeiger(v.get());
      return 0;
    }
    case 71: {
      auto* m = reinterpret_cast<CModul*>(a);
      if (!m) return 0;
      for (auto& v : VerbListe)
        if (v->Zulauf == m || v->Zweig == m) {
          CZeta& z = v->Formstuecke;
          // Presets the flap on the first connecting piece linked to the module, then stops. The
          // maker's name is cleared because the values no longer belong to a chosen product. The
          // answer 1 tells the caller that something was changed.
          z.KlappeAuswahl.Wert = 4;
          z.KlappeAuf.Wert = 1.2;
          z.KlappeZu.Wert = 1000.0;
          z.KlappeAuf.Status = z.KlappeZu.Status = 2;
          z.KlappeHersteller.Text.clear();
          return 1;
        }
      return 0;
    }
    case 72:
      for (auto& w : WaermeListe)
        if (w->m_PwVL.Wert < 0.0 && (w->m_Teillast.Wert == 0 || w->m_PwTL.Wert < 0.0)) return 1;
      return 0;
    case 73: return zeiger(a == 1 ? &IterTemp1 : &IterTemp2);
    case 74:
      // Outside multiple occupancy each call restores 0.4, so a value written through the returned
      // address lasts only until this question is asked again.
      if (!Mehrfachbelegung) MaxDistance = 0.4;
      return zeiger(&MaxDistance);
    case 75: {
      // b is the address of a double, and a null address stores 0.0. Any a other than 1 writes to
      // IterTemp2.
      const double w = b ? *reinterpret_cast<const double*>(b) : 0.0;
      (a == 1 ? IterTemp1 : IterTemp2) = w;
      return 0;
    }
    case 76: {
      const double w = (a & 0xFFFF) == 1 ? IterTemp1 : IterTemp2;
      // If IterTemp1 holds -999.0, a request for it gets the address of IterTemp2 instead. A
      // request for IterTemp2 always gets its own address. Only the low 16 bits of a are looked
      // at.
      return zeiger(w == -999.0 ? &IterTemp2 : (a & 0xFFFF) == 1 ? &IterTemp1 : &IterTemp2);
    }
    case 77: Schichten = static_cast<std::int32_t>(a); return 0;
    case 78: return Schichten;
    case 79: return static_cast<std::intptr_t>(WaermeListe.size());
    case 80: {
      double s = 0.0;
      for (auto& w : WaermeListe) {
        double x = 0.0;
        // Appliances for which GetFallWert reports no value are left out of the sum. Any non-zero
        // a is reduced to 1 first.
        if (w->GetFallWert(a != 0 ? 1 : 0, static_cast<int>(b), 4, x)) s += x;
      }
      return Wert(s);
    }
    case 81: {
      if (Aufbau.m_Zuluft.Wert != 0) return 0;
      // Without separate rooms, or with one shared room, the single installation room decides and
      // a is ignored. Otherwise the room of occupancy a decides, and a missing one answers 0.
      if (RaumListeMF.empty() || GemeinsamerRaum) return AufRaum.Zuluftart.Wert != 1;
      for (auto& r : RaumListeMF)
        if (static_cast<std::intptr_t>(r->Belegung) == a) return r->Art.Wert == 0;
      return 0;
    }
    case 82: OrtId = static_cast<std::int32_t>(a); return 0;
    case 83: return Erster(WaermeListe).m_Einstellwert.Wert != 0;
    case 84: {
      // The old state is returned so that the caller can put it back later. Question 85 does the
      // same for the opposite switch.
      const std::intptr_t alt = Mehrfachbelegung;
      Aufbau.m_AnzBelegungen.Wert = 1;
      Mehrfachbelegung = 0;
      return alt;
    }
    case 85: {
      const std::intptr_t alt = Mehrfachbelegung;
      // An a outside 2 to the table size leaves the number of occupancies alone, yet multiple
      // occupancy is still switched on below. If b is given, it must point to at least a entries.
      if (a > 1 && a <= static_cast<std::intptr_t>(Aufbau.m_FstJeBelegung.size())) {
        Aufbau.m_AnzBelegungen.Wert = static_cast<std::int16_t>(a);
        const auto* tabelle = reinterpret_cast<const CWShort*>(b);
        if (tabelle)
          for (std::intptr_t o = 0; o < a; ++o) Aufbau.m_FstJeBelegung[static_cast<std::size_t>(o)].Wert = tabelle[o].Wert;
      }
      Mehrfachbelegung = 1;
      return alt;
    }
    case 86: {
      const double t = a ? *reinterpret_cast<const double*>(a) : 0.0;
      // One temperature replaces all the outside temperatures and m_TlAktuell, so that they agree.
      // A null address in a sets them to 0.
      for (auto& w : Aufbau.m_Grunddaten.m_Aussentemperatur) {
        w.Wert = t;
        w.Status = 0;
      }
      Aufbau.m_Grunddaten.m_TlAktuell = t;
      return 0;
    }
    case 87: Zusatzmerker = static_cast<std::int32_t>(a); return 0;
    case 88:
      for (auto& w : WaermeListe)
        if (w->Belegung == a) return Wert(w->GetKennwert());
      return Wert(0.0);
    case 89:
      // Both switches have to change together. They are a global and a static member of CRohr, so
      // they act on every open document and not just this one.
      g_RSVarianteEN13384_2 = a != 0;
      CRohr::s_RSVariante = a != 0 ? 1 : 0;
      return 0;
    case 90: return Erster(WaermeListe).m_UnterdruckMaxVL.Wert != 0.0;
    case 91: return 0;
    case 92: return Aufbau.AlleSchalterAus();
    case 93:
      // Clears six switch tables. m_VerbSchalter0, which question 21 limits, is not among them.
      for (CWShortTabelle* t : {&Aufbau.m_FstAlleVolllast, &Aufbau.m_FstEinzelVolllast, &Aufbau.m_FstAlleTeillast,
                                &Aufbau.m_FstEinzelTeillast, &Aufbau.m_FstTemperatur, &Aufbau.m_FstUnterdruck})
        for (int z = 0; z < t->Zeilen(); ++z)
          for (int s = 0; s < t->Spalten(); ++s) t->At(z, s).Wert = 0;
      Aufbau.m_OhneIteration.Wert = 0;
      return 0;
    case 94: return DinKorrektur ? 1 : 0;
    case 95: return MaxIteration;
    // An unknown number cannot be told apart from a genuine answer of 0.
    default: return 0;
  }
}
