// The plant tag text, its resistance elements and the KWQ file.
#include "calc/document/exchange/anlagentext.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "calc/document/zorvanedoc.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

using zv::text::format;

namespace zv::exchange {

namespace {

bool Ist(const CModul* m, const char* name) { return m != nullptr && std::strcmp(m->KlassenName(), name) == 0; }

std::string Q(std::string_view t) { return ErsetzeAnfuehrungszeichen(t); }

// The element tag of a section as its own writer forms it, without the
// walk: the links are taken off for the call and put back afterwards.
std::string EigenesElement(CModul& m, const char* endeTag) {
  CModul* zulauf = m.Zulauf;
  CModul* zweig = m.Zweig;
  m.Zulauf = m.Zweig = nullptr;
  std::string t;
  try {
    m.SchreibeXml(t, 0);
  } catch (...) {
    m.Zulauf = zulauf;
    m.Zweig = zweig;
    throw;
  }
  m.Zulauf = zulauf;
  m.Zweig = zweig;
  const std::size_t n = std::strlen(endeTag);
  if (t.size() >= n && t.compare(t.size() - n, n, endeTag) == 0) t.resize(t.size() - n);
  return t;
}

CWaerme* WaermeVon(CModul* m) { return dynamic_cast<CWaerme*>(m); }

struct Walk {
  std::string& text;
  bool mehrfach;
  int aufsatzArt;
  std::string aufsatzText;
  bool aufsatzOffen;  // the head attachment is still to be written

  void Aufsatz() {
    if (!aufsatzOffen) return;
    aufsatzOffen = false;
    const char* typ = aufsatzArt == CMuendung::REGENHAUBE ? "REGENHAUBE"
                      : aufsatzArt == CMuendung::AUFSATZ  ? "AUFSATZ"
                      : aufsatzArt == CMuendung::LAS_AUFSATZ ? "LASAUFSATZ"
                                                             : "UNBEKANNT";
    text += format("<WIDERSTAND ANZAHL=1 TYP=\"%s\" BEZEICHNUNG=\"%s\" WINKEL=0 DURCHM=0>", typ,
                   Q(aufsatzText).c_str());
  }

  void Schreibe(CModul* m, int flag) {
    if (m == nullptr) return;
    if (Ist(m, "CSchorn")) {
      text += EigenesElement(*m, "</ABSCHNITT>");
      SchreibeWiderstandXml(static_cast<CRohr&>(*m), text);
      // One head has one attachment: it is written inside the top chimney
      // section only, the first one the walk from the head meets.
      Aufsatz();
      bool geschlossen = false;
      if (m->Zulauf != nullptr) {
        const bool nebenluft = Ist(m->Zulauf, "CNebenLuft") || Ist(m->Zulauf, "CAbgasAbluft");
        const bool offenLassen = nebenluft && Ist(m->Zweig, "CVerb");
        if (!offenLassen && (Ist(m->Zulauf, "CSchorn") || Ist(m->Zulauf, "CHosenSt") || nebenluft)) {
          text += "</ABSCHNITT>";
          geschlossen = true;
        }
      }
      Schreibe(m->Zulauf, 1);
      Schreibe(m->Zweig, 1);
      if (!geschlossen && !mehrfach) text += "</ABSCHNITT>";
      return;
    }
    if (Ist(m, "CVerb")) {
      text += EigenesElement(*m, "</VERBSTUECK>");
      SchreibeWiderstandXml(static_cast<CRohr&>(*m), text);
      if (CWaerme* w = Ist(m->Zulauf, "CWaerme") ? WaermeVon(m->Zulauf) : nullptr) w->SchreibeWiderstandXml(text);
      text += "</VERBSTUECK>";
      Schreibe(m->Zulauf, 0);
      Schreibe(m->Zweig, 0);
      return;
    }
    if (Ist(m, "CWaerme")) {
      if (CWaerme* w = WaermeVon(m)) w->SchreibeXml(text);
      return;
    }
    if (Ist(m, "CAbzweige")) {
      Schreibe(m->Zulauf, 0);
      if (mehrfach && flag == 1 && !Ist(m->Zweig, "CVerb")) text += "</ABSCHNITT>";
      Schreibe(m->Zweig, 0);
      return;
    }
    Schreibe(m->Zulauf, flag);
    Schreibe(m->Zweig, flag);
  }
};

const char* JaNein(bool ja) { return ja ? "JA" : "NEIN"; }

}  // namespace

void RegistriereAustauschTexte() {
  static const zv::text::StringEntry texte[] = {
      {57344, "Tarvelin 13384"},
      {10261, "rund : %s %s"},
      {10262, "quadratisch : %s %s"},
      {10263, "rechteckig : %s x %s %s"},
      {10264, "oval : %s x %s %s"},
  };
  static const bool einmal = (zv::text::registerStrings(texte), true);
  (void)einmal;
}

void SchreibeWiderstandXml(CRohr& rohr, std::string& text) {
  for (CZetaEintrag& e : rohr.Formstuecke.Eintrag) {
    const int n = e.Anzahl.Wert;
    if (n == 0) continue;
    const int art = e.Art;
    const double w = e.Winkel.Wert;
    const std::string bez = Q(e.Bezeichnung.Text);
    text += "<WIDERSTAND ";
    switch (art) {
      case 1: case 2: case 19: case 21: case 22: case 23: case 25:
        text += format("ANZAHL=%d TYP=\"KNICK\" BEZEICHNUNG=\"%s\" WINKEL=%.1f DURCHM=0>", n, bez.c_str(), w);
        break;
      case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
        text += format("ANZAHL=%d TYP=\"BOGEN\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", n, w > 0 ? w : 90.0);
        break;
      case 12: text += format("ANZAHL=%d TYP=\"ABZWEIGE\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", n, w); break;
      case 14: text += format("ANZAHL=%d TYP=\"HOSE\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", n, w); break;
      case 15: case 16: case 17: case 18:
        text += format("ANZAHL=%d TYP=\"UEBERG\" BEZEICHNUNG=\"\" WINKEL=0 DURCHM=0>", n);
        break;
      case 20: text += format("ANZAHL=%d TYP=\"REV\" BEZEICHNUNG=\"\" WINKEL=0 DURCHM=0>", n); break;
      default:
        text += format("ANZAHL=%d TYP=\"UNBEKANNT\" BEZEICHNUNG=\"%s\" WINKEL=0 DURCHM=0>", n, bez.c_str());
        break;
    }
  }
  const std::string& daempfer = rohr.Formstuecke.SchalldaempferTyp.Text;
  if (!daempfer.empty())
    text += format("<WIDERSTAND ANZAHL=1 TYP=\"SCHALLDAEMPFER\" BEZEICHNUNG=\"%s\" WINKEL=0 DURCHM=0>",
                   Q(daempfer).c_str());
}

void SchreibeAnlagenText(CZorvaneDoc& doc, std::string& text) {
  const int aufsatzArt = doc.SKopf.Muendung.GetAufsatzArt();
  if (doc.SchornListe.empty()) throw std::invalid_argument("Anlage ohne Schornsteinabschnitt");
  RegistriereAustauschTexte();
  doc.SetzeAktuell();
  const CAufBauE& a = doc.Aufbau;
  const CProjekt& p = doc.Projekt;
  auto t = [&](CProjekt::Wert w) { return Q(p.Text(w)); };

  text += format("<ABGASANLAGE FORMAT=%d ERZEUGER=\"%s\"", 1, Q(zv::text::loadString(57344)).c_str());
  // The verdict of a plant with a valid result, so that the quotation
  // program can say that it quotes a plant whose proof failed; readers
  // that do not know the attribute pass it over.
  if (doc.ErgebnisGueltig != 0)
    text += format(" NACHWEIS=\"%s\"", doc.SKopf.NachweisErfuellt() != 0 ? "ERFUELLT" : "NICHT ERFUELLT");
  text += ">";
  text += format("<PROJEKT NUMMER=\"%s\" BEARBEITER=\"%s\" DATUM=\"%s\"", t(CProjekt::NUMMER).c_str(),
                 t(CProjekt::BEARBEITER).c_str(), t(CProjekt::DATUM).c_str());
  text += format(" KDNR=\"%s\" MATCHCODE=\"%s\" VERTNR=\"%s\" RABATT=\"%s\"", t(CProjekt::KDNR).c_str(),
                 t(CProjekt::MATCHCODE).c_str(), t(CProjekt::VERTNR).c_str(), t(CProjekt::RABATT).c_str());
  text += format(
      " ENAME1=\"%s\" ENAME2=\"%s\" ESTR=\"%s\" EPLZ=\"%s\" EORT=\"%s\" ETEL=\"%s\" EFAX=\"%s\" EHANDY=\"%s\" "
      "EEMIAL=\"%s\" EANSPRECH=\"%s\" ANREDE=\"%s\"",
      t(CProjekt::ENAME1).c_str(), t(CProjekt::ENAME2).c_str(), t(CProjekt::ESTR).c_str(),
      t(CProjekt::EPLZ).c_str(), t(CProjekt::EORT).c_str(), t(CProjekt::ETEL).c_str(), t(CProjekt::EFAX).c_str(),
      t(CProjekt::EHANDY).c_str(), t(CProjekt::EEMAIL).c_str(), t(CProjekt::EANSPRECH).c_str(),
      t(CProjekt::ANREDE).c_str());
  text += format(" SNAME1=\"%s\" SNAME2=\"%s\" SSTR=\"%s\" SPLZ=\"%s\" SORT=\"%s\">", t(CProjekt::SNAME1).c_str(),
                 t(CProjekt::SNAME2).c_str(), t(CProjekt::SSTR).c_str(), t(CProjekt::SPLZ).c_str(),
                 t(CProjekt::SORT).c_str());

  // The structure keeps the construction as its pressure regime (a
  // positive-pressure plant is a flue-gas line), its wet-operation switch
  // (a moisture-insensitive chimney) and the older arrangement value.
  const bool abgasleitung = a.m_Ueberdruck.Wert != 0;
  const bool feuchteunempfindlich = a.m_Feucht.Wert != 0;
  const char* typ;
  const char* las = "NEIN";
  const char* hinterluft = "NEIN";
  if (abgasleitung) {
    typ = "AL";
    if (a.PasstSystemArt(0x30) || a.PasstSystemArt(0x10000)) las = "Ja";
  } else if (!feuchteunempfindlich) {
    typ = "KONV";
    // A plant of an old file names its rear-ventilated shaft by the older
    // arrangement value; the structure pages choose it as the arrangement
    // "hinterlüftet" (kind digit 2 at 0x20), as for the chimney below.
    if (a.m_AltAnordnung.Wert == 4 || a.PasstSystemArt(0x20)) hinterluft = "JA";
  } else {
    typ = "FU";
    if (a.PasstSystemArt(0x20)) hinterluft = "JA";
  }
  CSchorn& s0 = *doc.SchornListe.front();
  const bool mehrfach = doc.Mehrfachbelegung != 0;
  text += format(
      "<AUFBAU BELEGUNGEN=%d ABSCHNITTE=%d TYP=\"%s\" LAS=\"%s\" AUSSEN=%d SCHACHT=\"%s\" SANIERUNG=\"%s\" "
      "HINTERLUFT=\"%s\" AUFSATZ=%d NLV=%d NLVORT=%d DHZ=%d GEGV=%d GEGS=%d LUFT=%d>",
      mehrfach ? static_cast<int>(a.m_AnzBelegungen.Wert) : 1, static_cast<int>(doc.SchornListe.size()), typ, las,
      a.GetLage() != 0 ? 1 : 0, JaNein(s0.GetLuftfuehrung() != 0), JaNein(a.m_Sanierung.Wert != 0), hinterluft,
      static_cast<int>(a.m_Aufsatz.Wert), static_cast<int>(a.m_Nebenluft.Wert),
      static_cast<int>(a.m_NebenluftOrt.Wert), a.AbsVerb() < 0 ? 1 : 0,
      !doc.VerbListe.empty() && doc.VerbListe.front()->GetLuftfuehrung() == 3 ? 1 : 0,
      s0.GetLuftfuehrung() == 3 ? 1 : 0, doc.SKopf.Muendung.GetLasKennziffer());
  if (!mehrfach) {
    text += format("<HOSE EINBAU=%d>", a.Hosenstueck());
    text += "<BELEGUNG POS=1 ANZAHL=1>";
  } else {
    const int grenze = static_cast<int>(a.m_FstJeBelegung.size());
    for (int i = 0; i < grenze; ++i) {
      const int n = a.m_FstJeBelegung[static_cast<std::size_t>(i)].Wert;
      if (n == 0) break;
      text += format("<BELEGUNG POS=%d ANZAHL=%d>", i + 1, n);
    }
  }
  text += "</AUFBAU>";

  int hoechste = 0;
  for (const auto& s : doc.SchornListe) hoechste = std::max(hoechste, static_cast<int>(s->Belegung));
  Walk walk{text, mehrfach, aufsatzArt, doc.SKopf.Muendung.MuendungsText.Text,
            hoechste == 1 && aufsatzArt != CMuendung::OHNE_AUFSATZ};
  walk.Schreibe(doc.GetWurzel(), 0);
  text += "</ABGASANLAGE>";
}

void QuerschnittsText(std::string& out, int form, CWDouble& d, CWDouble& a, CWDouble& b) {
  RegistriereAustauschTexte();
  out.clear();
  std::string wd, wa, wb;
  switch (form) {
    case 0:
      d.GetWertText(wd);
      out = format(zv::text::loadString(10261).c_str(), wd.c_str(), d.GetEinheitName().c_str());
      break;
    case 1:
      a.GetWertText(wa);
      out = format(zv::text::loadString(10262).c_str(), wa.c_str(), a.GetEinheitName().c_str());
      break;
    case 2:
    case 3:
      a.GetWertText(wa);
      b.GetWertText(wb);
      out = format(zv::text::loadString(form == 2 ? 10263 : 10264).c_str(), wa.c_str(), wb.c_str(),
                   d.GetEinheitName().c_str());
      break;
    default: break;
  }
}

std::string KwqDateiname(const std::string& pfad) {
  const std::size_t ordner = pfad.find_last_of("/\\");
  const std::size_t punkt = pfad.find_last_of('.');
  if (punkt == std::string::npos || (ordner != std::string::npos && punkt < ordner)) return pfad + ".KWQ";
  return pfad.substr(0, punkt + 1) + "KWQ";
}

bool SchreibeKwqDatei(CZorvaneDoc& doc) {
  if (doc.KwqSchreiben == 0) return false;
  doc.KwqSchreiben = 0;
  if (doc.GetPathName().empty() || doc.SchornListe.empty()) return false;
  std::string text;
  SchreibeAnlagenText(doc, text);
  return zv::sys::writeFileAtomic(KwqDateiname(doc.GetPathName()), zv::text::utf8ToCp1252(text));
}

void RegistriereKwqDatei() { CZorvaneDoc::SetzeKwqSchreiber(&SchreibeKwqDatei); }

}  // namespace zv::exchange
