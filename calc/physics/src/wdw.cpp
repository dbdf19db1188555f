// CWdw: thermal resistance of the cylindrical and of plane walls, layer
// values at a temperature, material and system layers, the plant-file
// record and the editing operations.
#include "calc/physics/wdw.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "calc/physics/tabellen.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"

using zv::physics::PhysikFehler;

namespace {

CWdw::Grenzen g_Grenzen;

// Shape factor y of EN 13384-1: 1.1 for square and rectangular sections.
double Formfaktor(int form) { return form == 1 || form == 2 ? 1.1 : 1.0; }

// λ of a layer for the temperature step: a layer given by λ = 0 (an air layer
// whose λ the air formula cleared) counts by its resistance, as one given by
// R does.
double LambdaEffektiv(const SCHICHT& s, double y, double d, double ln) {
  if (s.LambdaGegeben == 1 && s.Waermeleitzahl.Wert != 0.0) return s.Waermeleitzahl.Wert;
  const double r = s.Waermedurchlasswiderstand.Wert;
  if (r == 0.0) {
    if (s.LambdaGegeben == 1)
      throw PhysikFehler("Wandschicht \"" + s.Bezeichnung.Text + "\" hat weder Wärmeleitzahl noch Wärmedurchlaßwiderstand");
    return 200.0;
  }
  return y * d * 0.5 / r * ln;
}

// Takes over a layer's name, values with their status, flags and property
// rows; the target keeps its value descriptions (limits, units). Copying a
// wall and loading a system layer both go this way.
void UebernehmeSchicht(SCHICHT& s, const SCHICHT& q) {
  s.Bezeichnung.Text = q.Bezeichnung.Text;
  for (auto [z, v] : {std::pair{&s.Dicke, &q.Dicke}, std::pair{&s.Waermeleitzahl, &q.Waermeleitzahl},
                      std::pair{&s.Waermedurchlasswiderstand, &q.Waermedurchlasswiderstand}}) {
    z->Wert = v->Wert;
    z->Status = v->Status;
  }
  s.MitTabelle = q.MitTabelle;
  s.Luftschicht = q.Luftschicht;
  s.TemperaturAbhaengig = q.TemperaturAbhaengig;
  s.LambdaGegeben = q.LambdaGegeben;
  s.Systemnummer = q.Systemnummer;
  s.Benutzt = q.Benutzt;
  s.Systemschicht = q.Systemschicht;
  std::copy(&q.Kennwerte[0][0], &q.Kennwerte[0][0] + 80, &s.Kennwerte[0][0]);
}

}  // namespace

SCHICHT::SCHICHT() {
  Dicke.RechenEinheit = Dicke.AnzeigeEinheit = 0x0500;
  Waermeleitzahl.RechenEinheit = Waermeleitzahl.AnzeigeEinheit = 0x0900;
  Waermedurchlasswiderstand.RechenEinheit = Waermedurchlasswiderstand.AnzeigeEinheit = 0x0800;
}

const CWdw::Grenzen& CWdw::LeseGrenzen() {
  if (g_Grenzen.Wamin == -1.0) {
    using zv::physics::ProfilZahl;
    g_Grenzen.Wamin = ProfilZahl("WDW", "Wamin", "0.0001");
    g_Grenzen.Wamax = ProfilZahl("WDW", "Wamax", "0.5");
    g_Grenzen.Wlzmin = ProfilZahl("WDW", "Wlzmin", "0.001");
    g_Grenzen.Wlzmax = ProfilZahl("WDW", "Wlzmax", "500");
    g_Grenzen.Wdwmin = ProfilZahl("WDW", "Wdwmin", "0");
    g_Grenzen.Wdwmax = ProfilZahl("WDW", "Wdwmax", "3");
    g_Grenzen.DickenEinheit = LeseEinheit(1088, "1280 # 0x0500");
  }
  return g_Grenzen;
}

void CWdw::SetzeBeschreibungen() {
  const Grenzen& g = LeseGrenzen();
  for (int i = 0; i < kSchichten; ++i) {
    SCHICHT& s = Schicht[i];
    s.Bezeichnung.SetBeschreibung(1083 + i, 0, i == 0 ? 10768 : 224, i == 0 ? 58 : 56, KWX_TYP_TEXT, 0, 0, 0, 0, 0,
                                  0, 0);
    s.Dicke.SetBeschreibung(1088 + i, 0, 74, i == 0 ? 13 : 12, KWX_TYP_DEZIMAL_POSITIV, g.DickenEinheit, 0x0500,
                            1103, 0, 69, g.Wamin, g.Wamax);
    s.Waermeleitzahl.SetBeschreibung(1093 + i, 0, 230, 24, KWX_TYP_DEZIMAL_POSITIV, 0x0900, 0x0900, 0, 0, 86,
                                     g.Wlzmin, g.Wlzmax);
    s.Waermedurchlasswiderstand.SetBeschreibung(1093 + i, 0, 229, 24, KWX_TYP_DEZIMAL_POSITIV, 0x0800, 0x0800, 0,
                                                0, 67, g.Wdwmin, g.Wdwmax);
  }
}

CWdw::CWdw() { SetzeBeschreibungen(); }

CWdw::CWdw(const CWdw& other) : CKWXBase(other) {
  SetzeBeschreibungen();
  *this = other;
}

CWdw& CWdw::operator=(const CWdw& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  for (int i = 0; i < kSchichten; ++i) UebernehmeSchicht(Schicht[i], o.Schicht[i]);
  Widerstand = o.Widerstand;
  Dicke = o.Dicke;
  LasVerteilung = o.LasVerteilung;
  return *this;
}

bool CWdw::IstGleich(const CWdw& o) const {
  for (int i = 0; i < kSchichten; ++i) {
    const SCHICHT& a = Schicht[i];
    const SCHICHT& b = o.Schicht[i];
    if (a.Dicke.Wert != b.Dicke.Wert || a.Waermeleitzahl.Wert != b.Waermeleitzahl.Wert ||
        a.Waermedurchlasswiderstand.Wert != b.Waermedurchlasswiderstand.Wert ||
        a.Bezeichnung.Text != b.Bezeichnung.Text || a.MitTabelle != b.MitTabelle || a.Luftschicht != b.Luftschicht ||
        a.TemperaturAbhaengig != b.TemperaturAbhaengig || a.LambdaGegeben != b.LambdaGegeben ||
        a.Systemnummer != b.Systemnummer)
      return false;
  }
  return EingabeStatus == o.EingabeStatus;
}

int CWdw::BerechneWiderstand(double dh, double di, int form, double tg, double k, double tu, double tw, double f,
                             int luftfuehrung, std::span<CWDouble> temperaturen) {
  const double y = Formfaktor(form);
  double summe = 0.0;
  int tempFlag = 0;
  for (const auto& s : Schicht) {
    summe += s.Dicke.Wert;
    if (s.Waermeleitzahl.Status == 3) tempFlag = 1;
  }
  Dicke.Wert = summe;

  Rechenliste.clear();
  // A layer is one entry of the list, or up to five for a system: room for
  // the usual list at once, rather than copying the layers (each with its
  // values and table) at every growth.
  Rechenliste.reserve(kSchichten);
  for (int i = 0; i < kSchichten; ++i) {
    SCHICHT& s = Schicht[i];
    if (s.Luftschicht && (luftfuehrung == 2 || luftfuehrung == 3) && i > 2) {
      s.Waermedurchlasswiderstand.Wert = 0.0;
      break;
    }
    const auto& tab = zv::physics::Tabellen();
    const auto satzNr = s.Systemschicht == 1 ? tab.SucheSystem(s.Systemnummer) : std::nullopt;
    const auto satz = satzNr ? tab.Bauart(*satzNr) : std::nullopt;
    if (satz) {
      double dickeLuft = -1.0;
      for (int p = 0; p < 5; ++p) {
        SCHICHT neu;
        if (!NeueMaterialschicht(satz->S[p], satz->W[p], neu)) continue;
        if (p == 3 && neu.Luftschicht) {
          neu.Dicke.Wert = satz->W[3];
          SetzeLuftspalt(neu, s.Systemnummer, dh, satz->W[0] + satz->W[1] + satz->W[2]);
          dickeLuft = neu.Dicke.Wert;
        }
        Rechenliste.push_back(neu);
      }
      s.Dicke.Wert = satz->W[0] + satz->W[1] + satz->W[2] + satz->W[4] + (dickeLuft >= 0.0 ? dickeLuft : satz->W[3]);
      s.Dicke.Status = 2;
    } else {
      // A system that is not in the table counts with the values of its
      // layer as they stand (the system's stored resistance).
      SCHICHT kopie = s;
      kopie.Herkunft = i;
      Rechenliste.push_back(kopie);
    }
  }

  if (dh == 0.0) {
    Dicke.Status = 2;
    Widerstand.Status = 3;
    return tempFlag;
  }
  double d = di != 0.0 ? di : dh;
  if (tempFlag == 1 && tg == 0.0) {
    Widerstand.Status = 3;
    return tempFlag;
  }
  Widerstand.Wert = 0.0;
  Widerstand.Status = 3;
  Dicke.Wert = 0.0;
  double tIn = tw, tM = tw;
  std::size_t ausgabe = 0;
  for (SCHICHT& e : Rechenliste) {
    const double s = e.Dicke.Wert;
    const double ln = std::log((d + 2.0 * s) / d);
    if (s != 0.0) {
      Dicke.Wert += s;
      if (tg != 0.0) {
        double tOut = tIn;
        for (int pass = 0; pass < 51; ++pass) {
          const double vorher = tM;
          if (e.TemperaturAbhaengig == 1) SchichtwerteBeiTemperatur(e, e.Luftschicht ? tIn : tM);
          const double lambdaE = LambdaEffektiv(e, y, d, ln);
          tOut = tIn - (tg - tu) * k * (y * f * dh * 0.5 / lambdaE) * ln;
          tM = (tIn + tOut) * 0.5;
          if (Runden(tM - vorher, 10) == 0.0) break;
        }
        zv::physics::Endlich(tOut, "Schichttemperatur");
        if (ausgabe < temperaturen.size()) temperaturen[ausgabe].Wert = tOut;
        ++ausgabe;
        tIn = tOut;
      }
    }
    double ri;
    const double lambda = e.Waermeleitzahl.Wert;
    if (e.LambdaGegeben == 1 && lambda != 0.0) {
      ri = Runden(y * 0.5 / lambda * dh * ln, 10000);
      e.Waermedurchlasswiderstand.Wert = y * 0.5 / lambda * d * ln;
    } else if (e.LambdaGegeben == 1 && s == 0.0) {
      ri = 0.0;  // a layer without thickness given by λ adds nothing
    } else {
      if (e.LambdaGegeben == 1 && e.Waermedurchlasswiderstand.Wert == 0.0)
        throw PhysikFehler("Wandschicht \"" + e.Bezeichnung.Text + "\" hat weder Wärmeleitzahl noch Wärmedurchlaßwiderstand");
      const double r = e.Waermedurchlasswiderstand.Wert;
      ri = Runden(r * dh / d, 1000);
      if (e.LambdaGegeben == 0) e.Waermeleitzahl.Wert = r == 0.0 ? 0.0 : y * 0.5 / r * d * ln;
    }
    Widerstand.Wert += ri;
    d += 2.0 * s;
  }
  zv::physics::Endlich(Widerstand.Wert, "Wärmedurchlaßwiderstand der Wand");
  for (const SCHICHT& e : Rechenliste) {
    if (e.Herkunft < 0 || e.Herkunft >= kSchichten) continue;
    Schicht[e.Herkunft].Waermeleitzahl.Wert = e.Waermeleitzahl.Wert;
    Schicht[e.Herkunft].Waermedurchlasswiderstand.Wert = e.Waermedurchlasswiderstand.Wert;
  }
  return 1;
}

int CWdw::BerechneWiderstandEben(double d, double ti, double ta, int luftfuehrung, double alphaI, double alphaA) {
  int tempFlag = 0;
  double summe = 0.0;
  for (const auto& s : Schicht) {
    summe += s.Dicke.Wert;
    if (s.Waermeleitzahl.Status == 3) tempFlag = 1;
  }
  Dicke.Wert = summe;
  if (d == 0.0 || (tempFlag == 1 && ti == 0.0)) return tempFlag;

  auto genommen = [&](int i) {
    return !(Schicht[i].Luftschicht && (luftfuehrung == 2 || luftfuehrung == 3) && i > 2);
  };
  for (int pass = 0; pass < 26; ++pass) {
    const double vorher = Widerstand.Wert;
    Widerstand.Wert = 0.0;
    Dicke.Wert = 0.0;
    int letzte = -1;
    for (int i = 0; i < kSchichten && genommen(i); ++i) {
      SCHICHT& s = Schicht[i];
      letzte = i;
      if (s.Dicke.Wert == 0.0) continue;
      Dicke.Wert += s.Dicke.Wert;
      if (s.LambdaGegeben == 1) {
        if (s.Waermeleitzahl.Wert != 0.0)
          s.Waermedurchlasswiderstand.Wert = s.Dicke.Wert / s.Waermeleitzahl.Wert;
        else if (s.Waermedurchlasswiderstand.Wert == 0.0)
          throw PhysikFehler("Wandschicht \"" + s.Bezeichnung.Text +
                             "\" hat weder Wärmeleitzahl noch Wärmedurchlaßwiderstand");
      }
      Widerstand.Wert += s.Waermedurchlasswiderstand.Wert;
    }
    zv::physics::Endlich(Widerstand.Wert, "Wärmedurchlaßwiderstand der Wand");
    if (std::fabs(Runden(vorher - Widerstand.Wert, 100)) <= 0.05) return 1;

    const double n = 1.0 / alphaI + Widerstand.Wert + 1.0 / alphaA;
    double tAussen = ta + (ti - ta) * (1.0 / alphaA) / n;
    double aussenSumme = 1.0 / alphaA;
    for (int i = std::min(letzte, kSchichten - 1); i >= 1; --i) {
      SCHICHT& s = Schicht[i];
      if (s.Dicke.Wert == 0.0) continue;
      aussenSumme += s.Waermedurchlasswiderstand.Wert;
      const double tInnen = ta + aussenSumme * (ti - ta) / n;
      const double tM = (tAussen + tInnen) / 2.0;
      if (s.TemperaturAbhaengig == 1) {
        if (s.Luftschicht) {
          s.LambdaGegeben = 1;
          s.Waermeleitzahl.Wert = 0.0242 + 0.000067 * tM;
        } else {
          SchichtwerteBeiTemperatur(s, tM);
        }
      }
      tAussen = tInnen;
    }
  }
  // The passes ran out: the resistance never settled.
  return -1;
}

void CWdw::SchichtwerteBeiTemperatur(SCHICHT& schicht, double t) {
  if (schicht.MitTabelle != 1) return;
  auto& kw = schicht.Kennwerte;
  double& lambda = schicht.Waermeleitzahl.Wert;
  double& r = schicht.Waermedurchlasswiderstand.Wert;

  if (schicht.Luftschicht) {
    const double s = std::min(schicht.Dicke.Wert, 0.05);
    const double a = 4.36 - 0.0351 * t + 0.000082 * t * t;
    const double b = 0.1165 - 0.000488 * t + 0.00000065 * t * t;
    const double c = 58 - 0.46 * t + 0.0011 * t * t;
    r = Runden(a * s + b - c * s * s, 1000);
    lambda = 0.0;
    return;
  }

  if (kw[0][SDICKE] == 0.0) {
    // Rows by temperature, up to the first row without one.
    int n = 0;
    while (n < 20 && kw[n][TEMP] != 0.0) ++n;
    if (n == 0) {
      lambda = r = 0.0;
      return;
    }
    if (t <= kw[0][TEMP]) {
      lambda = kw[0][WLZ];
      r = kw[0][WDW];
    } else if (t >= kw[n - 1][TEMP]) {
      lambda = kw[n - 1][WLZ];
      r = kw[n - 1][WDW];
    } else {
      int i = 1;
      while (t > kw[i][TEMP]) ++i;
      const double u = (t - kw[i - 1][TEMP]) / (kw[i][TEMP] - kw[i - 1][TEMP]);
      lambda = Runden(kw[i - 1][WLZ] + u * (kw[i][WLZ] - kw[i - 1][WLZ]), 1000);
      r = Runden(kw[i - 1][WDW] + u * (kw[i][WDW] - kw[i - 1][WDW]), 1000);
    }
    return;
  }

  // Thickness-dependent: up to four groups of five rows, one temperature each.
  const double s = schicht.Dicke.Wert;
  if (Runden(s - 0.01, 1000) < 0.0) {
    lambda = r = 0.0;
    return;
  }
  struct Werte {
    double lambda, r;
    bool interpoliert;
  };
  auto gruppenwert = [&](int g) -> Werte {
    const double (*zeilen)[4] = &kw[g * 5];
    int anzahl = 0;
    while (anzahl < 5 && zeilen[anzahl][SDICKE] > 0.0) ++anzahl;
    if (anzahl == 0) return {0.0, 0.0, false};
    if (s <= 0.01) {
      for (int i = 0; i < anzahl; ++i)
        if (zeilen[i][SDICKE] >= s) return {zeilen[i][WLZ], zeilen[i][WDW], false};
      return {zeilen[anzahl - 1][WLZ], zeilen[anzahl - 1][WDW], false};
    }
    int unten = -1;
    for (int i = 0; i < anzahl; ++i)
      if (zeilen[i][SDICKE] <= s) unten = i;
    if (s >= 0.05 || unten == anzahl - 1) {
      const int i = unten >= 0 ? unten : 0;
      return {zeilen[i][WLZ], zeilen[i][WDW], false};
    }
    if (unten < 0) return {zeilen[0][WLZ], zeilen[0][WDW], false};
    const int oben = unten + 1;
    const double u = (s - zeilen[unten][SDICKE]) / (zeilen[oben][SDICKE] - zeilen[unten][SDICKE]);
    return {zeilen[unten][WLZ] + u * (zeilen[oben][WLZ] - zeilen[unten][WLZ]),
            zeilen[unten][WDW] + u * (zeilen[oben][WDW] - zeilen[unten][WDW]), true};
  };
  int gruppen = 0;
  while (gruppen < 4 && kw[gruppen * 5][TEMP] != 0.0) ++gruppen;
  if (gruppen == 0) {
    lambda = r = 0.0;
    return;
  }
  auto temp = [&](int g) { return kw[g * 5][TEMP]; };
  // The groups that enclose t; a temperature outside the groups takes the
  // nearest group alone.
  int erste = -1, letzte = -1;
  for (int g = 0; g < gruppen; ++g) {
    if (temp(g) < t) letzte = g;
    if (erste < 0 && temp(g) >= t) erste = g;
  }
  Werte w;
  if (t <= 40.0 || letzte < 0) {
    w = gruppenwert(erste >= 0 ? erste : gruppen - 1);
  } else if (t >= 200.0 || erste < 0) {
    int g = 0;
    for (int i = 0; i < gruppen; ++i)
      if (temp(i) <= t) g = i;
    w = gruppenwert(g);
  } else {
    const Werte a = gruppenwert(letzte), b = gruppenwert(erste);
    const double u = (t - temp(letzte)) / (temp(erste) - temp(letzte));
    w = {a.lambda + u * (b.lambda - a.lambda), a.r + u * (b.r - a.r), true};
  }
  if (w.interpoliert) {
    w.lambda = Runden(w.lambda, 1000);
    w.r = Runden(w.r, 1000);
  }
  lambda = w.lambda;
  r = w.r;
}

void CWdw::LadeKennwerte(SCHICHT& schicht, int matnr) {
  schicht.MitTabelle = 0;
  std::fill(&schicht.Kennwerte[0][0], &schicht.Kennwerte[0][0] + 80, 0.0);
  const auto zeilen = zv::physics::Tabellen().Kennwerte(matnr);
  // A layer holds 20 rows; rows beyond them (higher temperatures) are not used.
  const std::size_t n = std::min<std::size_t>(zeilen.size(), 20);
  for (std::size_t k = 0; k < n; ++k) {
    const auto& z = zeilen[k];
    if (k == 0) {
      schicht.Waermedurchlasswiderstand.Wert = z.WDW;
      schicht.Waermeleitzahl.Wert = z.WLZ;
      schicht.LambdaGegeben = z.WLZ != 0.0 ? 1 : 0;
      const std::uint16_t status = z.TEMP == 0.0 ? 2 : 3;
      schicht.Waermeleitzahl.Status = schicht.Waermedurchlasswiderstand.Status = status;
    } else {
      schicht.MitTabelle = 1;
    }
    schicht.Kennwerte[k][SDICKE] = z.SDICKE;
    schicht.Kennwerte[k][WDW] = z.WDW;
    schicht.Kennwerte[k][WLZ] = z.WLZ;
    schicht.Kennwerte[k][TEMP] = z.TEMP;
  }
}

int CWdw::SetzeSchichtMaterial(SCHICHT& schicht, int matnr, double dicke) {
  const auto m = zv::physics::Tabellen().Material(matnr);
  if (!m) return 1;
  schicht.Bezeichnung.Text = m->BEZ;
  schicht.Dicke.Wert = dicke;
  schicht.Dicke.Status = 2;
  schicht.Systemnummer = 0;
  schicht.Luftschicht = m->LUFT ? 1 : 0;
  LadeKennwerte(schicht, matnr);
  return 0;
}

bool CWdw::NeueMaterialschicht(int matnr, double dicke, SCHICHT& schicht) {
  if (matnr == 0) return false;
  SCHICHT neu;
  if (SetzeSchichtMaterial(neu, matnr, dicke) != 0) return false;
  schicht = neu;
  return true;
}

void CWdw::SetzeLuftspalt(SCHICHT& schicht, int sysnr, double dh, double summeInnen) {
  const auto w1s = zv::physics::Tabellen().QuerschnittW1S(sysnr, dh);
  if (!w1s || !(*w1s > 0.0)) return;
  const double g = (*w1s - (dh + 2.0 * summeInnen)) * 0.5;
  if (g > 0.0) schicht.Dicke.Wert = g;
}

void CWdw::LadeMaterialwerte(int n, int matnr) {
  if (n >= 0 && n < kSchichten) LadeKennwerte(Schicht[n], matnr);
}

int CWdw::SetzeMaterial(int n, int matnr, double dicke) {
  if (n < 0 || n >= kSchichten) return 1;
  return SetzeSchichtMaterial(Schicht[n], matnr, dicke);
}

int CWdw::UebernehmeSystemSchicht(int n, long satzNr, double& r1, double& r2, double& r3, int f) {
  const auto satz = zv::physics::Tabellen().Bauart(satzNr);
  if (!satz || n < 0 || n >= kSchichten) return 1;
  if (f != 0 && satz->LAS_HL) {
    LasVerteilung = f;
    VerteileSystemschichten(*satz);
  } else {
    LasVerteilung = 0;
    SCHICHT& s = Schicht[n];
    s.Bezeichnung.Text = satz->BEZEICHNUN;
    s.Luftschicht = 0;
    s.Dicke.Wert = satz->WA;
    s.Dicke.Status = 2;
    s.LambdaGegeben = 0;
    s.Waermedurchlasswiderstand.Wert = satz->WDW;
    s.Waermedurchlasswiderstand.Status = 2;
    s.Waermeleitzahl.Wert = 0.0;
    s.Systemnummer = satz->SYSNR;
    s.MitTabelle = 0;
    s.TemperaturAbhaengig = 1;
    s.Systemschicht = satz->WDWCALC.value_or(false) ? 1 : 0;
    if (s.Systemschicht == 1) s.Waermedurchlasswiderstand.Status = 3;
    std::fill(&s.Kennwerte[0][0], &s.Kennwerte[0][0] + 80, 0.0);
  }
  r1 = satz->RAUHIGKEIT;
  r2 = satz->RAUSEN != 0.0 ? satz->RAUSEN : satz->RAUHIGKEIT;
  r3 = satz->RSCHACHT.value_or(satz->RAUHIGKEIT);
  return 0;
}

void CWdw::VerteileSystemschichten(const zv::physics::BauartSatz& satz) {
  for (int i : {1, 2}) {
    SCHICHT& s = Schicht[i];
    s.Bezeichnung.Text.clear();
    for (CWDouble* v : {&s.Dicke, &s.Waermeleitzahl, &s.Waermedurchlasswiderstand}) {
      v->Wert = 0.0;
      v->Status = 0;
    }
    s.MitTabelle = s.Luftschicht = s.Systemnummer = s.Benutzt = s.Systemschicht = 0;
    s.TemperaturAbhaengig = s.LambdaGegeben = 1;
    std::fill(&s.Kennwerte[0][0], &s.Kennwerte[0][0] + 80, 0.0);
  }
  SCHICHT w;
  int ziel = 0;
  for (int p = 1; p <= 5; ++p) {
    // A position without a known material is left out; it does not repeat
    // the material of the position before.
    if (satz.S[p - 1] == 0 || SetzeSchichtMaterial(w, satz.S[p - 1], satz.W[p - 1]) != 0) continue;
    if (p == 1)
      ziel = 0;
    else if ((p == 2 || p == 3) && w.Luftschicht)
      ziel = 3;
    else
      ziel = ziel + 1;
    if (ziel >= kSchichten) break;
    // The copy keeps the target's descriptions.
    UebernehmeSchicht(Schicht[ziel], w);
    if (ziel == 4) break;
  }
  std::string name = satz.BEZEICHNUN;
  if (name.size() >= 2 && name[0] >= 'a' && name[0] <= 'z' && name[1] == '-') name.erase(0, 2);
  for (int i : {0, 4}) {
    Schicht[i].Bezeichnung.Text = name;
    Schicht[i].Systemnummer = satz.SYSNR;
  }
}

bool CWdw::LadeSystemSchichtNachName(const std::string& name, int n, double& r1, double& r2, double& r3, int f) {
  const auto satz = zv::physics::Tabellen().SucheBauartName(name);
  return satz && UebernehmeSystemSchicht(n, *satz, r1, r2, r3, f) == 0;
}

bool CWdw::LadeSystemSchicht(int sysnr, int n, double& r1, double& r2, double& r3, int f) {
  const auto satz = zv::physics::Tabellen().SucheSystem(sysnr);
  return satz && UebernehmeSystemSchicht(n, *satz, r1, r2, r3, f) == 0;
}

void CWdw::Serialize(zv::archive::ArchiveWriter& ar) const {
  Widerstand.Serialize(ar);
  Dicke.Serialize(ar);
  for (const SCHICHT& s : Schicht) {
    s.Bezeichnung.Serialize(ar);
    s.Dicke.Serialize(ar);
    s.Waermeleitzahl.Serialize(ar);
    s.Waermedurchlasswiderstand.Serialize(ar);
    ar.i32(s.MitTabelle);
    ar.i32(s.Luftschicht);
    ar.i32(s.TemperaturAbhaengig);
    ar.i32(s.LambdaGegeben);
    ar.i32(s.Benutzt);
    ar.i32(s.Systemnummer);
    ar.i32(s.Systemschicht);
    for (const auto& z : s.Kennwerte)
      for (double v : z) ar.f64(v);
  }
  ar.i32(EingabeStatus);
  ar.i32(LasVerteilung);
}

void CWdw::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Widerstand.Serialize(ar);
  Dicke.Serialize(ar);
  for (SCHICHT& s : Schicht) {
    s.Bezeichnung.Serialize(ar);
    s.Dicke.Serialize(ar);
    s.Waermeleitzahl.Serialize(ar);
    s.Waermedurchlasswiderstand.Serialize(ar);
    s.MitTabelle = ar.i32();
    s.Luftschicht = ar.i32();
    s.TemperaturAbhaengig = ar.i32();
    s.LambdaGegeben = ar.i32();
    s.Benutzt = version >= 57 ? ar.i32() : (s.Dicke.Wert > 0.0 ? 1 : 0);
    if (version >= 60) s.Systemnummer = ar.i32();
    if (version >= 74) s.Systemschicht = ar.i32();
    for (auto& z : s.Kennwerte)
      for (double& v : z) v = ar.f64();
  }
  EingabeStatus = ar.i32();
  if (version >= 69) LasVerteilung = ar.i32();
}

const std::string& CWdw::GetSektion() {
  static const std::string kSektion = "WDW";
  return kSektion;
}

void CWdw::Vorschlag(CWerte* wert) {
  for (SCHICHT& s : Schicht) {
    if (wert == &s.Waermeleitzahl) {
      if (s.Kennwerte[1][WLZ] != 0.0) {
        s.Waermeleitzahl.Wert = 0.0;
        s.Waermeleitzahl.Status = 3;
      } else {
        s.Waermeleitzahl.Wert = s.Kennwerte[0][WLZ];
        s.Waermeleitzahl.Status = 2;
      }
    } else if (wert == &s.Waermedurchlasswiderstand) {
      if (s.Kennwerte[1][WDW] != 0.0) {
        s.Waermedurchlasswiderstand.Wert = 0.0;
        s.Waermedurchlasswiderstand.Status = 3;
      } else {
        s.Waermedurchlasswiderstand.Wert = s.Kennwerte[0][WDW];
        s.Waermedurchlasswiderstand.Status = 2;
      }
    } else if (wert == &s.Dicke && s.Systemnummer != 0) {
      const auto& tab = zv::physics::Tabellen();
      const auto nr = tab.SucheSystem(s.Systemnummer);
      const auto satz = nr ? tab.Bauart(*nr) : std::nullopt;
      s.Dicke.Wert = satz ? satz->WA : 0.0;
      s.Dicke.Status = 2;
    }
  }
}

int CWdw::WertGeaendert(CWerte* wert) {
  for (SCHICHT& s : Schicht) {
    if (wert == &s.Waermeleitzahl || wert == &s.Waermedurchlasswiderstand) {
      wert->Status = 0;
      return 1;
    }
    if (wert == &s.Dicke) {
      const double getippt = s.Dicke.Wert;
      s.Dicke.Status = 0;
      Vorschlag(wert);
      if (s.Dicke.Wert != getippt) {
        s.Dicke.Wert = getippt;
        s.Dicke.Status = 0;
      }
      return 1;
    }
  }
  return 0;
}

void CWdw::EinheitGeaendert(CWerte* wert) {
  bool eigene = false;
  for (const SCHICHT& s : Schicht) eigene = eigene || wert == &s.Dicke;
  if (!eigene) return;
  const std::uint16_t einheit = wert->AnzeigeEinheit;
  for (SCHICHT& s : Schicht) {
    s.Dicke.AnzeigeEinheit = einheit;
    SpeichereEinheit(s.Dicke);
  }
  LeseGrenzen();
  g_Grenzen.DickenEinheit = einheit;
}

int CWdw::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  auto pruefe = [&](CWerte& w) { fehler |= PruefeUndSammle(w, meldungen, fehlerIds); };
  pruefe(Schicht[0].Dicke);
  for (int i = 1; i < kSchichten; ++i) {
    SCHICHT& s = Schicht[i];
    if (s.Benutzt != 1) continue;
    pruefe(s.Dicke);
    if (s.LambdaGegeben == 1)
      pruefe(s.Waermeleitzahl);
    else
      pruefe(s.Waermedurchlasswiderstand);
  }
  EingabeStatus = fehler ? 2 : 1;
  return fehler;
}
