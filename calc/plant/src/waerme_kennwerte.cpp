// The heat generator's derived values: the default formulas of EN 13384-1
// by fuel group, the conversions between heat input, mass flow and volume
// flow, the recomputation of every value that was not entered, the
// part-load proposal, the setting-value interpolation and the reactions to
// a proposal request, an entry and a changed display unit.
#include <cmath>

#include "calc/plant/aufbau.h"
#include "calc/plant/src/plant_intern.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/kwxfunc.h"

namespace {

double Lg(double x) { return std::log10(x); }

}  // namespace

double CWaerme::WirkungsgradVorschlag(double qn, std::uint16_t& status) const {
  const int g = Brennstoffsatz().GRUPPE;
  if (g < 1 || g > 4 || qn <= 0.0) return 0.0;
  double v = 0.0;
  status = 2;
  if (g == 1) {
    if (qn <= 1000.0) v = 8.4 * Lg(qn) + 51.6;
    else v = 76.8, status = 1;
  } else if (g == 2) {
    if (qn <= 2000.0) v = 4.35 * Lg(qn) + 68.65;
    else v = 83.0, status = 1;
  } else {
    v = qn <= 1000.0 ? Lg(qn) + 85.0 : 88.0;
  }
  return Runden(v, 100.0);
}

double CWaerme::CO2Vorschlag(double qn, std::uint16_t& status) const {
  const CBrennstoffSatz& b = Brennstoffsatz();
  const int g = b.GRUPPE;
  if (g < 1 || g > 4 || qn <= 0.0) return 0.0;
  double v = 0.0;
  status = 2;
  if (g == 1) {
    if (qn > 1000.0) v = 12.0, status = 1;
    else if (qn > 10.0) v = b.FX2 * Lg(qn) + b.FX1;
    else v = 8.0;
  } else if (g == 2) {
    if (qn > 2000.0) v = 13.0, status = 1;
    else if (qn > 100.0) v = b.FX2 * Lg(qn) + b.FX1;
    else v = 9.5;
  } else {
    v = qn <= 100.0 ? b.FX1 / (1.0 - b.FX2 * Lg(qn)) : b.FX3;
  }
  return Runden(v, 100.0);
}

double CWaerme::FoerderdruckVorschlag(double qn, std::uint16_t& status, int teillast) {
  if (MehrfachBelegung()) {
    status = 2;
    return m_Kennlinie.GetStandardwert(teillast ? 1 : 0);
  }
  const int g = Brennstoffsatz().GRUPPE;
  if (g < 1 || g > 4 || qn <= 0.0) return 0.0;
  double v = 0.0;
  status = 2;
  if (g == 1) {
    if (qn <= 50.0) v = 15.0 * Lg(qn);
    else v = 25.5, status = 1;
  } else if (g == 2) {
    v = qn <= 100.0 ? 15.0 * Lg(qn) : qn <= 1000.0 ? 50.0 * Lg(qn) - 70.0 : 80.0;
  } else {
    v = qn <= 100.0 ? 15.0 * Lg(qn) : 38.5 * Lg(qn) - 47.0;
  }
  return Runden(v, 100.0);
}

double CWaerme::MassenstromAusLeistung(double qf, double co2) const {
  // A CO2 content of 0 (a fuel group outside the formulas) gives no flow.
  if (co2 <= 0.0) return 0.0;
  const CBrennstoffSatz& b = Brennstoffsatz();
  return Runden((b.FM1 / co2 + b.FM2) * qf / 1000.0, 100000.0);
}

double CWaerme::LeistungAusMassenstrom(double m, double co2) const {
  const CBrennstoffSatz& b = Brennstoffsatz();
  const double n = co2 > 0.0 ? b.FM1 / co2 + b.FM2 : 0.0;
  if (n <= 0.0) return 0.0;
  return Runden(m / n * 1000.0, 100.0);
}

double CWaerme::MassenstromAusVolumen(double v, double co2, double tw) {
  double p = 101320.0;
  if (m_QnModus == 2) {
    v = v * 273.15 / (tw + 273.15);
    if (m_Aufbau) {
      m_Aufbau->m_Grunddaten.BerechneLuftdruck();
      p = m_Aufbau->m_Grunddaten.m_pLAktuell;
    }
  }
  const double m = p * v / 983340.0 / ((Brennstoffsatz().FR_OK * co2 + 1.0) * 288.0);
  m_MassenstromVL.Status = 2;
  return Runden(m, 100000.0);
}

double CWaerme::GetNennleistungAusMassenstrom() const {
  const CBrennstoffSatz& b = Brennstoffsatz();
  if (m_CO2VL.Wert <= 0.0) return 0.0;
  const double n = b.FM1 / m_CO2VL.Wert + b.FM2;
  if (n == 0.0) return 0.0;
  return m_MassenstromVL.Wert * 1000.0 / n * m_EtaVL.Wert / 100.0;
}

void CWaerme::BerechneKennwerte() {
  const CBrennstoffSatz& b = Brennstoffsatz();
  const bool neu = m_AllesNeu.Wert != 0;
  m_Massenstromrechner.m_Heizwert.Wert = b.HU;
  if (m_QnModus != 0) {
    if (m_MassenstromVL.Status != 0)
      m_MassenstromVL.Wert = MassenstromAusVolumen(m_VolVL.Wert, m_CO2VL.Wert, m_TwVL.Wert);
    if (m_VolTL.Wert != 0.0 && m_MassenstromTL.Status != 0) {
      m_MassenstromTL.Wert = MassenstromAusVolumen(m_VolTL.Wert, m_CO2TL.Wert, m_TwTL.Wert);
    }
    return;
  }
  const int sk = Sonderart();
  if (sk != 1) {
    if (m_QnVL.Wert == 0.0) return;
    const bool mehrfach = MehrfachBelegung();
    auto spalte = [&](CWDouble& qn, CWDouble& qf, CWDouble& eta, CWDouble& co2, CWDouble& m, CWDouble& pw,
                      CWDouble& pwu, bool volllast) {
      if (eta.Status != 0 || neu) eta.Wert = WirkungsgradVorschlag(qn.Wert, eta.Status);
      if (m_QfStattEta && qf.Wert != 0.0 && qf.Status == 0)
        eta.Wert = qn.Wert / qf.Wert * 100.0;
      else
        qf.Wert = eta.Wert != 0.0 ? qn.Wert * 100.0 / eta.Wert : 0.0;
      if (co2.Status != 0 || neu) co2.Wert = CO2Vorschlag(qn.Wert, co2.Status);
      if (m.Status != 0 || neu) m.Wert = MassenstromAusLeistung(qf.Wert, co2.Wert);
      const bool fest = volllast && mehrfach && m_WerteFest.Wert != 0;
      if (pw.Status != 0 && m_PwuStattPw == 0 && !fest) {
        pw.Wert = FoerderdruckVorschlag(qn.Wert, pw.Status, 0);
        pwu.Wert = -pw.Wert;
      }
    };
    spalte(m_QnVL, m_QfVL, m_EtaVL, m_CO2VL, m_MassenstromVL, m_PwVL, m_PwuVL, true);
    if (mehrfach && m_TwVL.Status != 0 && m_WerteFest.Wert == 0) Vorschlag(&m_TwVL);
    if (m_LuftVerhaeltnis.Status != 0) BerechneLuftVerhaeltnis();
    if (m_QnTL.Wert != 0.0) spalte(m_QnTL, m_QfTL, m_EtaTL, m_CO2TL, m_MassenstromTL, m_PwTL, m_PwuTL, false);
    return;
  }
  m_OeffnungFlaeche.Wert = m_OeffnungHoehe.Wert * m_OeffnungBreite.Wert;
  if (m_MassenstromVL.Status != 0) m_MassenstromVL.Wert = FeuerraumMassenstrom();
  if (m_PwVL.Status != 0) m_PwVL.Wert = KaminFoerderdruck(0.0);
  if (m_CO2VL.Status != 0) m_CO2VL.Wert = 1.0;
  if (m_TwVL.Wert == 0.0) m_TwVL.Wert = 80.0;
  if (m_LuftVerhaeltnis.Status != 0) BerechneLuftVerhaeltnis();
}

void CWaerme::LeistungIterieren(int spalte) {
  const bool voll = spalte == 1;
  CWDouble& qn = voll ? m_QnVL : m_QnTL;
  CWDouble& qf = voll ? m_QfVL : m_QfTL;
  CWDouble& eta = voll ? m_EtaVL : m_EtaTL;
  CWDouble& co2 = voll ? m_CO2VL : m_CO2TL;
  CWDouble& m = voll ? m_MassenstromVL : m_MassenstromTL;
  CWDouble& pw = voll ? m_PwVL : m_PwTL;
  CWDouble& pwu = voll ? m_PwuVL : m_PwuTL;
  const CBrennstoffSatz& b = Brennstoffsatz();
  double e = eta.Wert / 100.0;
  for (int i = 0; i < 26; ++i) {
    const double alt = qn.Wert;
    const double n = co2.Wert > 0.0 ? b.FM1 / co2.Wert + b.FM2 : 0.0;
    qf.Wert = n != 0.0 ? Runden(m.Wert / n * 1000.0, 100.0) : 0.0;
    qn.Wert = qf.Wert * e;
    e = WirkungsgradVorschlag(qn.Wert, eta.Status) / 100.0;
    co2.Wert = CO2Vorschlag(qn.Wert, co2.Status);
    if (static_cast<long long>(qn.Wert * 100.0 - alt * 100.0) == 0) break;
  }
  eta.Wert = Runden(e, 10000.0) * 100.0;
  m.Status = 2;
  if ((pw.Status != 0 || m_AllesNeu.Wert != 0) && m_PwuStattPw == 0) {
    pw.Wert = FoerderdruckVorschlag(qn.Wert, pw.Status, 0);
    pwu.Wert = -pw.Wert;
  }
}

void CWaerme::Teillastvorschlag() {
  if (m_MassenstromVL.Wert == 0.0 || m_QnVL.Wert == 0.0 || m_QnModus || m_O2StattCO2 || m_CO2VL.Wert == 0.0 ||
      m_EtaVL.Wert == 0.0)
    return;
  m_MassenstromTL.Wert = m_MassenstromVL.Wert / 3.0;
  double eta = m_EtaVL.Wert / 100.0;
  m_CO2TL.Wert = m_CO2VL.Wert;
  m_QnTL.Wert = m_QnVL.Wert * 0.25;
  std::uint16_t st = 0;
  for (int i = 0; i < 26; ++i) {
    const double alt = m_QnTL.Wert;
    m_QfTL.Wert = LeistungAusMassenstrom(m_MassenstromTL.Wert, m_CO2TL.Wert);
    m_QnTL.Wert = m_QfTL.Wert * eta;
    eta = WirkungsgradVorschlag(m_QnTL.Wert, st) / 100.0;
    m_CO2TL.Wert = CO2Vorschlag(m_QnTL.Wert, st);
    if (static_cast<long long>(m_QnTL.Wert * 100.0 - alt * 100.0) == 0) break;
  }
  m_TwTL.Wert = 2.0 * m_TwVL.Wert / 3.0;
  if (MehrfachBelegung()) m_Kennlinie.BerechneKoeffizienten(4, m_TwTL.Wert);
  m_EtaTL.Wert = eta * 100.0;
  Vorschlag(&m_PwTL);
}

void CWaerme::EinstellwertInterpolieren() {
  const double x = m_QnEW.Wert, tl = m_QnTL.Wert, vl = m_QnVL.Wert;
  auto ip = [&](CWDouble& ew, const CWDouble& yt, const CWDouble& yv) {
    ew.Wert = (tl == vl) ? yt.Wert : yt.Wert + (x - tl) * (yv.Wert - yt.Wert) / (vl - tl);
  };
  const bool mehrfach = MehrfachBelegung();
  ip(m_QfEW, m_QfTL, m_QfVL);
  ip(m_EtaEW, m_EtaTL, m_EtaVL);
  ip(m_VolEW, m_VolTL, m_VolVL);
  ip(m_O2EW, m_O2TL, m_O2VL);
  ip(m_MassenstromEW, m_MassenstromTL, m_MassenstromVL);
  ip(m_CO2EW, m_CO2TL, m_CO2VL);
  ip(m_TwEW, m_TwTL, m_TwVL);
  if (mehrfach) m_Kennlinie.BerechneKoeffizienten(5, m_TwEW.Wert);
  ip(m_PwEW, m_PwTL, m_PwVL);
  if (mehrfach) m_Kennlinie.BerechneKoeffizienten(2, m_PwuStattPw ? 0.0 : m_PwEW.Wert);
  ip(m_PwuEW, m_PwuTL, m_PwuVL);
}

void CWaerme::Vorschlag(CWerte* wert) {
  auto beide = [this] {
    BerechneKennwerte();
    EinstellwertInterpolieren();
  };
  auto eta = [&](CWDouble& e, const CWDouble& qn) {
    if (qn.Wert == 0.0) return;
    e.Wert = WirkungsgradVorschlag(qn.Wert, e.Status);
    beide();
  };
  auto qf = [&](CWDouble& f, CWDouble& e, const CWDouble& qn) {
    if (qn.Wert == 0.0) return;
    e.Wert = WirkungsgradVorschlag(qn.Wert, e.Status);
    f.Status = 2;
    f.Wert = e.Wert != 0.0 ? 100.0 / e.Wert * qn.Wert : 0.0;
    beide();
  };
  auto co2 = [&](CWDouble& c, const CWDouble& qn) {
    if (qn.Wert == 0.0) return;
    c.Wert = CO2Vorschlag(qn.Wert, c.Status);
    beide();
  };
  auto masse = [&](CWDouble& m, const CWDouble& c, const CWDouble& vol, const CWDouble& tw, const CWDouble& f,
                   bool volllast) {
    if (!(c.Wert != 0.0 || (volllast && m_QnModus))) return;
    m.Wert = m_QnModus ? MassenstromAusVolumen(vol.Wert, c.Wert, tw.Wert) : MassenstromAusLeistung(f.Wert, c.Wert);
    m.Status = 2;
    beide();
  };
  if (wert == &m_EtaVL) eta(m_EtaVL, m_QnVL);
  else if (wert == &m_QfVL) qf(m_QfVL, m_EtaVL, m_QnVL);
  else if (wert == &m_CO2VL) co2(m_CO2VL, m_QnVL);
  else if (wert == &m_MassenstromVL) masse(m_MassenstromVL, m_CO2VL, m_VolVL, m_TwVL, m_QfVL, true);
  else if (wert == &m_TwVL) {
    m_TwVL.Wert = m_Kennlinie.GetStandardwert(3);
    m_TwVL.Status = 2;
  } else if (wert == &m_PwVL) {
    if (m_QnVL.Wert != 0.0) {
      m_PwVL.Wert = FoerderdruckVorschlag(m_QnVL.Wert, m_PwVL.Status, 0);
      m_PwuVL.Wert = -m_PwVL.Wert;
    } else if (Sonderart() == 1) {
      m_PwVL.Wert = KaminFoerderdruck(0.0);
      m_PwuVL.Wert = -m_PwVL.Wert;
      m_PwVL.Status = 2;
    }
  } else if (wert == &m_LuftVerhaeltnis) {
    BerechneLuftVerhaeltnis();
    m_LuftVerhaeltnis.Status = 2;
  } else if (wert == &m_EtaTL) eta(m_EtaTL, m_QnTL);
  else if (wert == &m_QfTL) qf(m_QfTL, m_EtaTL, m_QnTL);
  else if (wert == &m_CO2TL) co2(m_CO2TL, m_QnTL);
  else if (wert == &m_QnTL) Teillastvorschlag();
  else if (wert == &m_MassenstromTL) masse(m_MassenstromTL, m_CO2TL, m_VolTL, m_TwTL, m_QfTL, false);
  else if (wert == &m_TwTL) {
    m_TwTL.Wert = 2.0 * m_TwVL.Wert / 3.0;
    m_TwTL.Status = 2;
  } else if (wert == &m_PwTL) {
    if (m_QnTL.Wert != 0.0) {
      m_PwTL.Wert = FoerderdruckVorschlag(m_QnTL.Wert, m_PwTL.Status, 1);
      m_PwuTL.Wert = -m_PwTL.Wert;
      if (m_PwTL.Wert > m_PwVL.Wert) {
        m_PwTL.Wert = m_PwVL.Wert;
        m_PwTL.Status = 0;
        m_PwuTL.Wert = -m_PwVL.Wert;
        if (MehrfachBelegung()) m_Kennlinie.BerechneKoeffizienten(1, m_PwTL.Wert);
      }
    }
  }
}

int CWaerme::WertGeaendert(CWerte* wert) {
  auto neu = [this] {
    BerechneKennwerte();
    EinstellwertInterpolieren();
  };
  auto leer = [](const CWerte* w) { return static_cast<const CWDouble*>(w)->Wert == 0.0; };
  const bool mehrfach = MehrfachBelegung();
  const int sk = Sonderart();
  if (wert == &m_OeffnungBreite || wert == &m_OeffnungHoehe) {
    BerechneKennwerte();
  } else if (wert == &m_QnVL || wert == &m_QnTL) {
    if (leer(wert) && wert == &m_QnTL) return 1;
    neu();
  } else if (wert == &m_VolVL) {
    m_PwVL.Status = m_CO2VL.Status = m_CO2TL.Status = m_PwTL.Status = 0;
    if (!leer(wert)) neu();
  } else if (wert == &m_EtaVL) {
    if (leer(wert)) return 1;
    m_Massenstromrechner.m_Wirkungsgrad.Wert = m_EtaVL.Wert;
    m_EtaVL.Status = m_QfVL.Status = 0;
    neu();
  } else if (wert == &m_QfVL) {
    if (leer(wert)) return 1;
    m_EtaVL.Status = m_QfVL.Status = 0;
    neu();
  } else if (wert == &m_EtaTL) {
    if (leer(wert)) return 1;
    m_EtaTL.Status = 0;
    neu();
  } else if (wert == &m_QfTL) {
    if (leer(wert)) return 1;
    m_QfTL.Status = m_EtaTL.Status = 0;
    neu();
  } else if (wert == &m_CO2VL || wert == &m_CO2TL) {
    if (leer(wert)) return 1;
    wert->Status = 0;
    neu();
  } else if (wert == &m_MassenstromVL) {
    if (leer(wert)) return 1;
    m_MassenstromVL.Status = 0;
    if (m_AllesNeu.Wert && sk == 0) LeistungIterieren(1);
    EinstellwertInterpolieren();
    if (m_LuftVerhaeltnis.Status != 0) BerechneLuftVerhaeltnis();
  } else if (wert == &m_MassenstromTL) {
    if (leer(wert)) return 1;
    m_MassenstromTL.Status = 0;
    if (m_AllesNeu.Wert) LeistungIterieren(2);
    EinstellwertInterpolieren();
  } else if (wert == &m_TwVL) {
    if (!mehrfach) {
      if (m_QnModus) neu();
      m_Massenstromrechner.m_Abgastemperatur.Wert = m_TwVL.Wert;
    } else {
      m_Kennlinie.BerechneKoeffizienten(3, m_TwVL.Wert);
      m_Massenstromrechner.m_Abgastemperatur.Wert = m_TwVL.Wert;
      m_TwVL.Status = 0;
    }
  } else if (wert == &m_TwTL) {
    if (mehrfach && sk == 0) {
      m_Kennlinie.BerechneKoeffizienten(4, m_TwTL.Wert);
      m_TwTL.Status = 0;
    } else {
      EinstellwertInterpolieren();
    }
  } else if (wert == &m_PwVL) {
    if (!mehrfach) {
      if (m_QnVL.Wert != 0.0 || sk != 0) {
        m_PwVL.Status = 0;
        m_PwuVL.Wert = -m_PwVL.Wert;
        EinstellwertInterpolieren();
      }
    } else if (sk == 0) {
      if (m_QnVL.Wert != 0.0) {
        m_Kennlinie.BerechneKoeffizienten(0, m_PwVL.Wert);
        m_PwuVL.Wert = -m_PwVL.Wert;
        m_PwVL.Status = m_PwuVL.Status = 0;
        EinstellwertInterpolieren();
      }
    } else {
      return 0;
    }
  } else if (wert == &m_PwuVL) {
    m_PwuVL.Status = 0;
    m_PwVL.Wert = -m_PwuVL.Wert;
    m_PwVL.Status = 0;
    if (mehrfach && sk == 0) m_Kennlinie.BerechneKoeffizienten(0, 0.0);
    EinstellwertInterpolieren();
  } else if (wert == &m_PwTL) {
    if (mehrfach && sk == 0) {
      m_PwTL.Status = m_PwuTL.Status = 0;
      m_Kennlinie.BerechneKoeffizienten(1, m_PwTL.Wert);
      m_PwuTL.Wert = -m_PwTL.Wert;
      EinstellwertInterpolieren();
    } else if (m_QnTL.Wert != 0.0) {
      m_PwTL.Status = m_PwuTL.Status = 0;
      m_PwuTL.Wert = -m_PwTL.Wert;
      EinstellwertInterpolieren();
    }
  } else if (wert == &m_PwuTL) {
    m_PwuTL.Status = 0;
    m_PwTL.Wert = -m_PwuTL.Wert;
    m_PwTL.Status = 0;
    if (mehrfach && sk == 0) m_Kennlinie.BerechneKoeffizienten(1, 0.0);
    EinstellwertInterpolieren();
  } else if (wert == &m_O2VL || wert == &m_O2TL || wert == &m_QnEW) {
    EinstellwertInterpolieren();
  } else if (wert == &m_Durchmesser || wert == &m_Seite1 || wert == &m_Seite2) {
    double a = m_Flaeche.Wert, u = m_Umfang.Wert, dh = m_Durchmesser.Wert;
    zv::plant::intern::QuerschnittInnen(m_Durchmesser.Wert, m_Seite1.Wert, m_Seite2.Wert, m_Querschnittsform.Wert,
                                        a, u, dh);
    m_Flaeche.Wert = a;
    m_Umfang.Wert = u;
    m_Durchmesser.Wert = dh;
    BerechneLuftFlaeche();
    if (sk == 1) BerechneKennwerte();
  } else if (wert == &m_DurchmesserLuft) {
    BerechneLuftFlaeche();
    return 0;
  } else if (wert == &m_LuftVerhaeltnis) {
    m_LuftVerhaeltnis.Status = 0;
  } else {
    return 0;
  }
  return 1;
}
