// The chimney section in the walk against the flow, and its texts: the
// plant-text element, the dimension element and the sketch rows.
#include <cstring>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/schorn.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/zahltext.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

using zv::text::format;
using zv::text::loadString;

// Unlike the base walk it pumps no message, answers none when its own step
// yields none, and takes the summed pressure term of both links over.
CAbgasZustand* CSchorn::Rechenlauf(CAbgasZustand* s, int extra) {
  CAbgasZustand* t = BerechneSchritt(s, g_Lastfall, g_Fallindex, extra);
  if (t == nullptr) return nullptr;
  for (CModul* link : {Zulauf, Zweig}) {
    if (link == nullptr) continue;
    CAbgasZustand* u = link->Rechenlauf(t, extra);
    if (u == nullptr) u = t;
    t->Erfuellt = t->Erfuellt & u->Erfuellt;
    t->Druck.PErforderlich = u->Druck.PErforderlich;
    t->Druck.PLuft = u->Druck.PLuft;
  }
  const bool reiheA = s != nullptr && s->Abzweig.Durchlauf != 0;
  CRechnen& r = Fall(reiheA, LetzterFall);
  r.Druck1 = t->Druck.PErforderlich;
  r.Druck2 = t->Druck.PVerfuegbar;
  r.Druck3 = t->Druck.PLuft;
  return t;
}

void CSchorn::SammleErzeugerWert(double& wert, int& modus, int fall) {
  if (Zulauf == nullptr || !Zulauf->IsKindOf(modulklasse::CAbzweige)) {
    wert = 0;
    return;
  }
  Zulauf->SammleErzeugerWert(wert, modus, fall);
  Fall(false, fall).DruckBedarfLuft = wert;
}

void CSchorn::SchreibeXml(std::string& text, int) {
  const int o = Belegung;
  int kaskade = 0;
  if (o != 0 && Aufbau != nullptr && Aufbau->BelegungsTabelle(0, o - 1, 20) > 1)
    kaskade = Aufbau->BelegungsTabelle(1, o - 1, 20) != 0 ? 1 : 2;
  const double gestreckt = Laenge.Wert + LUES.Wert > Gesamthoehe.Wert ? Laenge.Wert + LUES.Wert : Gesamthoehe.Wert;
  const int form = QForm.Wert;
  const char* wort = (form >= 0 && form <= 3) ? GetQFormText(form) : "";
  text += format(
      "<ABSCHNITT POS=%d KASKADE=%d SYSTEM=%d SYSTEM_S=%d HGES=%.2f GESTRECKT=%.2f WIRKSAM=%.2f LUES=%.2f "
      "QFORM=\"%s\" DURCHM=%.3f DURCHM2=%.3f ISOLIERUNG=\"%s\" WI=%.3f WA=%f W1=%.3f W2=%.3f>",
      o == 0 ? 1 : o, kaskade, GetSystemNr(), GetSystemNrS(), Gesamthoehe.Wert, gestreckt, WirksameHoehe.Wert,
      LUES.Wert, wort, form > 0 ? SeiteA.Wert : Dh.Wert, SeiteB.Wert, Daemmdicke.Wert > 0 ? "JA" : "NEIN",
      Daemmdicke.Wert, Luftfuehrung != 0 ? WanddickeInnenrohr.Wert : Wanddicke.Wert,
      QFormS.Wert != 0 ? SeiteAS.Wert : DhS.Wert, SeiteBS.Wert);
  SchreibeWiderstandXml(text);
  bool geschlossen = false;
  if (Zulauf != nullptr) {
    auto ist = [](const CModul* m, const char* name) { return std::strcmp(m->KlassenName(), name) == 0; };
    const bool nebenluft = ist(Zulauf, "CNebenLuft") || ist(Zulauf, "CAbgasAbluft");
    const bool offenLassen = Zweig != nullptr && nebenluft && ist(Zweig, "CVerb");
    if (!offenLassen && (ist(Zulauf, "CSchorn") || ist(Zulauf, "CHosenSt") || nebenluft)) {
      text += "</ABSCHNITT>";
      geschlossen = true;
    }
  }
  if (Zulauf != nullptr) Zulauf->SchreibeXml(text, 1);
  if (Zweig != nullptr) Zweig->SchreibeXml(text, 1);
  if (!geschlossen && !Dokument().MehrfachBelegung()) text += "</ABSCHNITT>";
}

std::string CSchorn::GetMasseXml() {
  if (EingabeStatus != 1) return {};
  auto mm = [](double m) { return static_cast<int>(m * 1000); };
  const int w = static_cast<int>(Formstuecke.Eintrag[0].Winkel.Wert);
  if (GetSkizzenTyp() == 9)
    return format(
        "<Masse><DHS>%d</DHS><DS>%d</DS><DAEMM>%d</DAEMM><L>%d</L><DHE>%d</DHE><DH>%d</DH><WINKEL>%d</WINKEL></Masse>",
        mm(DhS.Wert), mm(Schichten.Schicht[4].Dicke.Wert),
        mm(Schichten.Schicht[2].Dicke.Wert + Schichten.Schicht[1].Dicke.Wert), mm(WirksameHoehe.Wert), mm(Dh.Wert),
        mm(Dh.Wert), w);
  if (Belegung == 1)
    return format(
        "<Masse><L2>100</L2><L3>%d</L3><BODEN>1</BODEN><WINKEL>%d</WINKEL><DH>%d</DH><DAEMM>%d</DAEMM></Masse>",
        mm(WirksameHoehe.Wert), w, mm(Dh.Wert), mm(Wanddicke.Wert));
  return format("<Masse><L3>%d</L3><L2>0</L2><DH>%d</DH><DAEMM>%d</DAEMM><WINKEL>%d</WINKEL></Masse>",
                mm(WirksameHoehe.Wert), mm(Dh.Wert), mm(Wanddicke.Wert), w);
}

int CSchorn::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit,
                             int index, bool ende) {
  if (ende || EingabeStatus != 1) return 0;
  const CRechnen* a = HatFall(index, true) ? ZustaendeA[index].get() : nullptr;
  if (!HatFall(index, false)) return 0;
  const CRechnen& b = *ZustaendeB[index];
  const int zeile = position;  // the row this call produces
  if (zeile >= 18) return 0;
  if (a == nullptr && zeile >= 5) return 0;
  position = zeile + 1;
  name.clear();
  wert.clear();
  einheit.clear();
  const bool ungueltig = ErgebnisseGueltig == 0;
  auto f2 = [](double x, double schritt) { return format("%.2f", Runden(x, schritt)); };
  switch (zeile) {
    case 0: name = Schichten.Schicht[0].Bezeichnung.Text; break;
    case 1: {
      CWDouble l = Laenge;
      l.Wert = Laenge.Wert + LUES.Wert;
      l.GetWertText(wert);
      einheit = Laenge.GetEinheitName();
      name = loadString(10188);
      break;
    }
    case 2: {
      CWDouble h = WirksameHoehe;
      h.Wert = WirksameHoehe.Wert + LUES.Wert;
      h.GetWertText(wert);
      einheit = WirksameHoehe.GetEinheitName();
      name = loadString(10189);
      break;
    }
    case 3:
      if (QForm.Wert != 0) {
        name = loadString(10191);
        SeiteA.GetWertText(wert);
        einheit = SeiteA.GetEinheitName();
      } else {
        name = loadString(10190);
        Dh.GetWertText(wert);
        einheit = Dh.GetEinheitName();
      }
      break;
    case 4:
      if (QForm.Wert > 1) {
        name = loadString(10192);
        SeiteB.GetWertText(wert);
        einheit = SeiteB.GetEinheitName();
      }
      break;
    case 5:
      if (Belegung == 1) {
        name = loadString(10675);
        wert = ungueltig ? "*.**" : format("%.1f", a->Get(CStoff::Trockenlaenge));
        einheit = "m";
      }
      break;
    case 6: name = loadString(10171); wert = f2(ZetaSumme.Wert, 100); break;
    case 7: name = loadString(10668); wert = f2(AlphaAussen.Wert, 100); break;
    case 8: name = loadString(10664); wert = f2(a->TempMittel.Wert, 10); einheit = "°C"; break;
    case 9: name = loadString(10665); wert = f2(a->TempEintritt.Wert, 10); einheit = "°C"; break;
    case 10: name = loadString(10666); wert = f2(a->TempAustritt.Wert, 10); einheit = "°C"; break;
    case 11: name = loadString(10671); wert = f2(a->TempInnenwandMuendung.Wert, 10); einheit = "°C"; break;
    case 12: {
      double w = 0;
      for (const CWDouble& t : a->WandTempEintritt) {
        if (t.Wert == 0) break;
        w = t.Wert;
      }
      name = loadString(10667);
      wert = ungueltig ? "*.**" : f2(w, 10);
      einheit = "°C";
      break;
    }
    case 13: name = loadString(10669); wert = f2(Umgebungstemperatur.Wert, 10); einheit = "°C"; break;
    case 14: name = loadString(10329); wert = f2(b.Get(CStoff::W), 100); einheit = "m/s"; break;
    case 15: name = loadString(10670); wert = f2(b.Get(CStoff::Rho), 100); einheit = "kg/m³"; break;
    case 16: name = loadString(10193); wert = f2(b.DruckRuhe.Wert, 100); einheit = "Pa"; break;
    case 17: name = loadString(10194); wert = f2(b.DruckSumme.Wert, 100); einheit = "Pa"; break;
    default: break;
  }
  if (zeile == 7 && Dokument().MehrfachBelegung()) position = 18;
  wert = MitDezimalTrenner(std::move(wert));
  return 1;
}
