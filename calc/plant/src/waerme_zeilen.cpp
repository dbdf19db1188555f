// Everything the heat generator shows as text outside its dialog: data
// rows, result rows, property rows, sketch info lines, designation and the
// texts of appliance kind and fuel.
#include "calc/plant/aufbau.h"
#include "calc/plant/src/plant_intern.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/zahltext.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

using zv::plant::intern::NeueZeile;
using zv::plant::intern::SetzeWert;
using zv::plant::intern::Text;

std::string CWaerme::GetGeraeteArtText() const {
  const int n = Brennstoffsatz().BRSTNR;
  const int k = m_Geraeteart.Wert;
  int id = 1053;
  if (n == 0 || n == 2 || n == 4) {
    if (k == 0) id = 1060;
  } else if (n == 1 || n == 3 || n == 5) {
    static const int ids[] = {1055, 1056, 1057, 1083, 1058, 1059};
    if (k >= 0 && k <= 5) id = ids[k];
  } else if (n >= 6 && n <= 10) {
    if (k == 0) id = 1054;
  } else if (n >= 11 && n <= 16) {
    if (k == 0) id = 1051;
    else if (k == 1) id = 1052;
    else if (k == 2) id = 1078;
  } else {
    return "";
  }
  return Text(id);
}

std::string CWaerme::GetBrennstoffText() const {
  const int sk = Sonderart();
  const std::string name = Text(Brennstoffsatz().NameId);
  if (sk == 2) return Text(10584);
  if (sk == 1) return zv::text::format(Text(174).c_str(), name.c_str());
  return name;
}

std::string CWaerme::GetBezeichnung() {
  std::string t = Text(57682);
  if (MehrfachBelegung()) t += zv::text::format(" (%d.%d)", Belegung, Position);
  return t;
}

void CWaerme::FuelleBaumzweig(AnlagenBaum& baum, AnlagenBaum::Eintrag eltern) const {
  if (ProfilLeseInt("WRZ", "Restrikt", 0) != 0 || !MehrfachBelegung()) return;
  baum.NeuesKind(eltern, Text(10641), static_cast<int>(m_Kennlinie.m_Status), 1);
}

void CWaerme::DatenZeilen(int& abschnitt, CAusgabeListe& zeilen) {
  ++abschnitt;
  const int nr = abschnitt;
  const bool mehrfach = MehrfachBelegung();
  const bool restrikt = ProfilLeseInt("WRZ", "Restrikt", 0) != 0;
  const int sk = Sonderart();
  const bool tl = m_Teillast.Wert != 0, ew = m_Einstellwert.Wert != 0;
  auto zeile = [&](int art) { return NeueZeile(zeilen, nr, Belegung, Position, art); };
  auto spalten = [&](const std::string& label, CWDouble& vl, CWDouble& t, CWDouble& e) {
    // A value marked as not entered (a placeholder of an appliance given by
    // its flue-gas values) is no data of the appliance.
    if (vl.Aktiv == 0) return;
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = label;
    z->Wert[0] = WertDruckText(vl);
    if (tl) z->Wert[1] = WertDruckText(t);
    if (ew) z->Wert[2] = WertDruckText(e);
    z->Einheit = vl.GetEinheitName();
  };
  auto text = [&](int id, const std::string& wert) {
    CAusgabeZeile* z = zeile(1);
    z->Bezeichnung = Text(id);
    z->Wert[0] = wert;
  };

  std::string titel = Text(sk == 2 ? 10584 : 57682);
  if (mehrfach) titel = zv::text::format(Text(10245).c_str(), titel.c_str(), Belegung, Position);
  zeile(0)->Bezeichnung = titel;
  if (ProfilLeseInt("LuL", "PrintHrstWRZ", 1) != 0) text(10334, m_Hersteller.Text);
  text(10335, m_Typ.Text);
  text(10336, m_Baujahr.Text);
  if (!m_Beschreibung.Text.empty()) text(10622, m_Beschreibung.Text);
  if (sk != 2) text(10337, GetBrennstoffText());
  if (mehrfach && !restrikt) text(10222, GetGeraeteArtText());
  if (tl) {
    CAusgabeZeile* z = zeile(0);
    z->Wert[0] = Text(10338);
    z->Wert[1] = Text(10339);
    if (ew) z->Wert[2] = Text(10223);
  }
  if (sk != 1) {
    if (m_QnModus == 0) {
      spalten(Text(10342), m_QnVL, m_QnTL, m_QnEW);
      spalten(Text(10343), m_EtaVL, m_EtaTL, m_EtaEW);
      spalten(Text(10344), m_QfVL, m_QfTL, m_QfEW);
    } else {
      spalten(Text(m_QnModus == 1 ? 10345 : 10585), m_VolVL, m_VolTL, m_VolEW);
    }
  } else {
    for (auto [id, w] : {std::pair<int, CWDouble*>{10340, &m_OeffnungBreite}, {10341, &m_OeffnungHoehe},
                         {10224, &m_OeffnungFlaeche}}) {
      CAusgabeZeile* z = zeile(0);
      z->Bezeichnung = Text(id);
      z->Wert[0] = WertDruckText(*w);
      z->Einheit = w->GetEinheitName();
    }
  }
  if (sk != 2) spalten(Text(10346), m_CO2VL, m_CO2TL, m_CO2EW);
  spalten(Text(10347), m_MassenstromVL, m_MassenstromTL, m_MassenstromEW);
  spalten(Text(10348), m_TwVL, m_TwTL, m_TwEW);
  if (m_PwuStattPw)
    spalten(Text(10349), m_PwuVL, m_PwuTL, m_PwuEW);
  else
    spalten(Text(10225), m_PwVL, m_PwTL, m_PwEW);
  if (m_Aufbau && m_Aufbau->m_Ueberdruck.Wert == 0 && m_PwuStattPw && !mehrfach) {
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = Text(10626);
    z->Einheit = "Pa";
    CWDouble w = m_PwuVL;
    w.Wert = GetSchnappschussWert(1);
    if (ew) {
      z->Wert[2] = WertDruckText(w);
    } else {
      z->Wert[0] = WertDruckText(w);
      if (tl) {
        w.Wert = GetSchnappschussWert(2);
        z->Wert[1] = WertDruckText(w);
      }
    }
  }
  if (m_UnterdruckGrenze.Wert) {
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = Text(m_PwuStattPw ? 10936 : 10935);
    z->Wert[0] = WertDruckText(m_UnterdruckMaxVL);
    if (tl) z->Wert[1] = WertDruckText(m_UnterdruckMaxTL);
    z->Einheit = m_UnterdruckMaxVL.GetEinheitName();
  }
  {
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = Text(10099);
    z->Wert[0] = WertDruckText(m_LuftVerhaeltnis);
  }
  const int form = m_Querschnittsform.Wert;
  text(10226, (form >= 0 && form <= 3) ? Text(196 + form) : std::string());
  auto mass = [&](int id, CWDouble& w) {
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = Text(id);
    z->Wert[0] = WertDruckText(w);
    z->Einheit = w.GetEinheitName();
    return z;
  };
  if (form == 0) {
    CAusgabeZeile* z = mass(10158, m_Durchmesser);
    if (m_Aufbau) {
      const int art = m_Aufbau->m_Systemart.Wert;
      if (art == 0x20010000 || art == 0x20010130 || art == 0x20010230 || art == 0x20012120 || art == 0x20012110)
        z->Wert[1] = WertDruckText(m_DurchmesserLuft);
    }
  } else if (form == 1) {
    mass(10159, m_Durchmesser);
  } else if (form == 2 || form == 3) {
    mass(10160, m_Seite1);
    mass(10161, m_Seite2);
    mass(10162, m_Durchmesser);
  }
  if (mehrfach && !restrikt) {
    CAusgabeZeile* z = zeile(1);
    z->Bezeichnung = Text(10227);
    z->Wert[0] = Text(10228);
    z = zeile(0);
    z->Einheit = Text(10229);
    for (int i = 0; i < 5; ++i) z->Wert[i] = Text(10230 + i);
    const int zustaende[] = {10235, 10236, 10237, 10238};
    auto zustandZeilen = [&](bool druck) {
      for (int s = 0; s < 4; ++s) {
        if (s == 2 && !tl) continue;
        if (s == 3 && !ew) continue;
        CWRZKennlinieFaktoren& f = m_Kennlinie.m_Satz[s];
        CAusgabeZeile* r = zeile(0);
        r->Bezeichnung = Text(zustaende[s]);
        if (druck) {
          r->Einheit = f.m_Wert[6].GetEinheitName();
          for (int i = 0; i < 5; ++i) r->Wert[i] = WertDruckText(f.m_Wert[6 + i]);
        } else {
          r->Einheit = WertDruckText(f.m_Wert[0]);
          r->Wert[0] = WertDruckText(f.m_Wert[1]);
          r->Wert[1] = WertDruckText(f.m_Wert[2]);
          r->Wert[2] = WertDruckText(f.m_Wert[3]);
          r->Wert[3] = WertDruckText(f.m_Wert[4]);
          r->Wert[4] = WertDruckText(f.m_Wert[5]);
        }
      }
    };
    zustandZeilen(false);
    z = zeile(0);
    z->Bezeichnung = Text(10239);
    for (int i = 0; i < 5; ++i) z->Wert[i] = Text(10240 + i);
    zustandZeilen(true);
  }
  bool kopf = false;
  for (CZetaEintrag& e : m_Uebergang.Eintrag) {
    if (e.Anzahl.Wert == 0) continue;
    if (!kopf) {
      CAusgabeZeile* z = zeile(0);
      z->Bezeichnung = Text(10168);
      z->Wert[0] = Text(10169);
      z->Wert[1] = Text(10170);
      z->Wert[2] = Text(10171);
      kopf = true;
    }
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = e.Bezeichnung.Text;
    e.Anzahl.GetDruckText(z->Wert[0]);
    if (e.WinkelAbhaengig == 1) e.Winkel.GetDruckText(z->Wert[1]);
    e.Zeta.GetDruckText(z->Wert[2], true);
  }
  // The room is only listed when one is assigned.
  if (mehrfach && m_Aufstellraum && m_Aufstellraum->LetztesFeld() == 0 && m_Aufbau && m_Aufbau->m_Zuluft.Wert == 0) {
    const int art = m_Aufstellraum->RaumArt();
    text(10000, (art >= 0 && art <= 3) ? Text(262 + art) : std::string());
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = Text(10003);
    // Print texts, as every value of the listing (at most four decimals,
    // the local decimal separator).
    z->Wert[0] = WertDruckText(m_Aufstellraum->NotwendigerFoerderdruck());
    z->Einheit = m_Aufstellraum->EinheitFoerderdruck();
    z = zeile(0);
    z->Bezeichnung = Text(10004);
    z->Wert[0] = WertDruckText(m_Aufstellraum->Exponent());
  }
}

void CWaerme::ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen) {
  endFall = std::min(endFall, static_cast<int>(m_FaelleA.size()));
  auto zeile = [&](int art) { return NeueZeile(zeilen, abschnitt, Belegung, Position, art); };
  zeile(1)->Bezeichnung = " ";
  zeile(2)->Bezeichnung =
      zv::text::toUpper(zv::text::format(Text(10245).c_str(), Text(10216).c_str(), Belegung, Position));
  const bool ueberdruck = m_Aufbau && m_Aufbau->m_Ueberdruck.Wert != 0;
  const double faktor = ueberdruck ? -1.0 : 1.0;
  const bool ohneSauger = zv::plant::Abfrage().OhneSauger();
  using Wahl = double (*)(const CRechnen&);
  auto satzFuer = [&](int i, Wahl auswahl) -> const CRechnen* {
    const CRechnen* a = FallA(i);
    if (a && auswahl(*a) != 0.0) return a;
    const CRechnen* b = FallB(i);
    return b ? b : a;
  };
  const Wahl nenn = [](const CRechnen& r) { return r.WrzWert1; };
  const Wahl co2 = [](const CRechnen& r) { return r.WrzWert2; };
  const Wahl temp = [](const CRechnen& r) { return r.TempEintritt.Wert; };
  auto reihe = [&](const std::string& label, const char* einheit, Wahl auswahl, double (*wert)(const CRechnen&, double, bool),
                   double f) {
    CAusgabeZeile* z = zeile(0);
    z->Bezeichnung = label;
    z->Einheit = einheit;
    int spalte = 0;
    for (int i = ersterFall; i < endFall; ++i)
      if (const CRechnen* s = satzFuer(i, auswahl)) SetzeWert(spalte, z, wert(*s, f, ohneSauger));
  };
  reihe(Text(10246), "kg/s", nenn, [](const CRechnen& r, double, bool) { return r.WrzWert1; }, 1.0);
  reihe(Text(10247), "kg/s", nenn, [](const CRechnen& r, double, bool) { return r.Massenstrom; }, 1.0);
  reihe(Text(10248), "%", co2, [](const CRechnen& r, double, bool) { return r.WrzWert2; }, 1.0);
  reihe(Text(10249), "%", co2, [](const CRechnen& r, double, bool) { return r.CO2; }, 1.0);
  reihe(Text(10250), "°C", temp, [](const CRechnen& r, double, bool) { return r.WrzWert3; }, 1.0);
  reihe(Text(10251), "°C", temp, [](const CRechnen& r, double, bool) { return r.TempEintritt.Wert; }, 1.0);
  reihe(Text(10225), "Pa", temp, [](const CRechnen& r, double, bool) { return r.WrzWert5; }, 1.0);
  reihe(Text(10252), "Pa", temp, [](const CRechnen& r, double, bool) { return r.WrzWert4; }, 1.0);
  reihe(Text(10253), "Pa", temp, [](const CRechnen& r, double, bool) { return r.DruckBedarfLuft; }, 1.0);
  reihe(Text(ueberdruck ? 10284 : 10254), "Pa", temp, [](const CRechnen& r, double f, bool) { return r.Druck1 * f; },
        faktor);
  // Without a fan the value is a - (a - r), numerically the required value r.
  reihe(Text(ueberdruck ? 10282 : 10255), "Pa", temp,
        [](const CRechnen& r, double f, bool ohne) {
          const double a = r.Druck2;
          return (ohne ? a - (a - r.Druck1) : a) * f;
        },
        faktor);
  reihe("Pr", "Pa", temp, [](const CRechnen& r, double, bool) { return r.DruckReibung.Wert; }, 1.0);
  reihe("Pg", "Pa", temp, [](const CRechnen& r, double, bool) { return r.DruckGeschwindigkeit.Wert; }, 1.0);
  // The tee rows follow the first case; without a case in the range none.
  const CRechnen* erster = ersterFall < endFall ? satzFuer(ersterFall, temp) : nullptr;
  if (erster && erster->ZetaVereinigung1.Wert != 0.0) {
    reihe("Zeta23", "", temp, [](const CRechnen& r, double, bool) { return r.ZetaVereinigung1.Wert; }, 1.0);
    reihe("P23", "Pa", temp, [](const CRechnen& r, double, bool) { return r.DruckVereinigung1.Wert; }, 1.0);
  }
  if (erster && erster->ZetaVereinigung2.Wert != 0.0) {
    reihe("Zeta23_B", "", temp, [](const CRechnen& r, double, bool) { return r.ZetaVereinigung2.Wert; }, 1.0);
    reihe("P23_B", "Pa", temp, [](const CRechnen& r, double, bool) { return r.DruckVereinigung2.Wert; }, 1.0);
    reihe("PgB", "Pa", temp, [](const CRechnen& r, double, bool) { return r.LuftDruckGeschwindigkeit.Wert; }, 1.0);
  }
}

void CWaerme::StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) {
  ++abschnitt;
  const int nr = abschnitt;
  auto zeile = [&](int art) { return NeueZeile(zeilen, nr, Belegung, Position, art); };
  zeile(1)->Bezeichnung = Text(10216);
  const bool tatsaechlich = m_Aufbau && m_Aufbau->m_Ueberdruck.Wert == 0 && m_PwuStattPw;
  for (const auto& s : m_FaelleA) {
    zeile(2)->Bezeichnung = Text(10217) + " " + s->Fallbezeichnung;
    zeile(4);
    auto wert = [&](int id, double v, const char* einheit) {
      CAusgabeZeile* z = zeile(0);
      z->Bezeichnung = Text(id);
      z->Wert[0] = WertDruckText(v);
      z->Einheit = einheit;
    };
    wert(10218, s->Get(CStoff::Rho), "kg/m³");
    wert(10219, s->Get(CStoff::W), "m/s");
    wert(10220, m_ZetaUebergang.Wert, "");
    wert(10221, s->DruckReibung.Wert, "Pa");
    if (tatsaechlich) {
      CWDouble w = m_PwuVL;
      w.Wert = s->WrzWert4;
      CAusgabeZeile* z = zeile(0);
      z->Bezeichnung = Text(10626);
      w.GetDruckText(z->Wert[0]);
      z->Einheit = "Pa";
    }
  }
  if (zv::plant::Abfrage().HatBrennerOhneGeblaese() && !MehrfachBelegung() && m_Nebenluft)
    m_Nebenluft->StoffwertZeilen(zeilen, abschnitt);
}

int CWaerme::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                             bool ende) {
  name.clear();
  wert.clear();
  einheit.clear();
  if (ende || m_Status != 1) return 0;
  const int n = position++;
  const int fall = index & 0xFFFF;
  const bool teil = ((index >> 16) & 1) != 0;
  const CRechnen* s = FallA(fall);
  if (!s && n > 4) return 0;
  if (n > 10) return 0;
  const bool ew = m_Einstellwert.Wert != 0;
  auto wahl = [&](CWDouble& vl, CWDouble& tl, CWDouble& e) -> CWDouble& { return teil ? tl : ew ? e : vl; };
  auto zeige = [&](CWDouble& w) {
    w.GetWertText(wert);
    einheit = w.GetEinheitName();
  };
  switch (n) {
    case 0: name = m_Hersteller.Text; break;
    case 1: name = m_Typ.Text; break;
    case 2: name = GetBrennstoffText(); break;
    case 3:
      if (Sonderart() == 1) {
        name = Text(10209);
        zeige(m_MassenstromVL);
      } else if (m_QnModus) {
        name = Text(10210);
        (teil ? m_VolTL : m_VolVL).GetWertText(wert);
        einheit = m_VolVL.GetEinheitName();
      } else {
        name = Text(10211);
        wahl(m_QnVL, m_QnTL, m_QnEW).GetWertText(wert);
        einheit = m_QnVL.GetEinheitName();
      }
      break;
    case 4:
      name = Text(10212);
      wahl(m_TwVL, m_TwTL, m_TwEW).GetWertText(wert);
      einheit = m_TwVL.GetEinheitName();
      break;
    case 5:
      name = Text(m_PwuStattPw ? 10213 : 10214);
      (m_PwuStattPw ? wahl(m_PwuVL, m_PwuTL, m_PwuEW) : wahl(m_PwVL, m_PwTL, m_PwEW)).GetWertText(wert);
      einheit = m_PwVL.GetEinheitName();
      break;
    case 6: {
      const bool einfach = !MehrfachBelegung();
      if (m_PwuStattPw && einfach && m_Aufbau && m_Aufbau->m_Ueberdruck.Wert == 0 && s) {
        name = Text(10672);
        CWDouble w = m_PwuVL;
        w.Wert = s->WrzWert4;
        w.GetWertText(wert);
        einheit = m_PwVL.GetEinheitName();
      }
      if (einfach && Brennstoffsatz().ATMO) {
        name = Text(10825);
        CWDouble w = m_PwVL;
        w.Wert = m_Nebenluft ? m_Nebenluft->Fallwert(fall) : 0.0;
        w.GetWertText(wert);
        einheit = m_PwVL.GetEinheitName();
      }
      break;
    }
    case 7:
      name = Text(10215);
      zeige(m_Durchmesser);
      break;
    case 8:
      name = Text(10670);
      wert = zv::text::format("%.2f", s->Get(CStoff::Rho));
      einheit = "kg/m³";
      break;
    case 9:
      name = Text(10195);
      wert = zv::text::format("%.2f", s->Get(CStoff::W));
      einheit = "m/s";
      break;
    case 10:
      name = Text(10194);
      wert = zv::text::format("%.2f", s->DruckReibung.Wert);
      einheit = "Pa";
      break;
    default: break;
  }
  wert = MitDezimalTrenner(wert);
  return 1;
}
