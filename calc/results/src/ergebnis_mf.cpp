#include <algorithm>
#include <stdexcept>

#include "calc/plant/aufbau.h"
#include "calc/results/ergebnis.h"
#include "calc/results/kopfumfeld.h"
#include "kwxlib/core/zahlen.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"

namespace {

// The process-wide maxima; the first plant structure reads them.
void SichereMaxima() {
  if (g_MaxBelegungen <= 0 || g_MaxFstJeBelegung <= 0) CAufBauE leser;
}

// a - b is not negative; a difference that is not a number counts as not
// negative.
bool NichtNegativ(double a, double b) { return !((a - b) < 0.0); }

enum Wert { M = 0, MTAT = 1, PZ = 2, WERT3 = 3, PB = 4 };

// States E and F: an appliance counts when its needed mass flow is above
// -1.0 (a value that is not a number is not); below that it runs without a
// largest permitted draught and is not checked. It must carry off its flow,
// and the draught at its outlet (value 3) must not exceed its largest
// permitted draught (value 2). Both are draughts, so for an appliance at
// positive pressure this is: its overpressure not below the smallest one
// permitted.
bool GroessterZugGeprueft(const CFstErgebnis& r) { return r.Wert[M] > -1.0; }
bool GroessterZugGilt(const CFstErgebnis& r) {
  return !GroessterZugGeprueft(r) || (NichtNegativ(r.Wert[MTAT], r.Wert[M]) && NichtNegativ(r.Wert[PZ], r.Wert[WERT3]));
}

// The structure's switch of a state for (occupancy, appliance), 0 when the
// structure has no such cell.
int Schalter(const CAufBauE& s, int zustand, int o, int a) {
  const CWShortTabelle* t = nullptr;
  switch (zustand) {
    case ZUSTAND_A: t = &s.m_FstAlleVolllast; break;
    case ZUSTAND_B: t = &s.m_FstAlleTeillast; break;
    case ZUSTAND_C: t = &s.m_FstEinzelVolllast; break;
    case ZUSTAND_D: t = &s.m_FstEinzelTeillast; break;
    default: t = &s.m_FstUnterdruck; break;  // E and F share one table
  }
  if (o < 0 || a < 0 || o >= t->Zeilen() || a >= t->Spalten()) return 0;
  return t->At(o, a).Wert;
}

// Number of appliances of occupancy o (zero-based) that the structure gives,
// bounded by the table's columns.
int AnzahlFst(const CAufBauE* s, int o, int spalten) {
  if (!s || o < 0 || o >= static_cast<int>(s->m_FstJeBelegung.size())) return 0;
  return std::clamp(static_cast<int>(s->m_FstJeBelegung[static_cast<std::size_t>(o)].Wert), 0, spalten);
}

void LeseFlag(zv::archive::ArchiveReader& ar, std::uint8_t& flag) {
  // Computed flags are written as 0 or 1. Anything else means the block was
  // written with other occupancy maxima than this installation's, so the
  // layout does not fit: refuse it rather than read it wrongly.
  const std::int32_t v = ar.i32();
  if (v != 0 && v != 1)
    throw zv::archive::ArchiveError("multiple-occupancy block does not fit the occupancy maxima");
  flag = static_cast<std::uint8_t>(v);
}

}  // namespace

// ---------------------------------------------------------------- CBetriebszustand

void CBetriebszustand::Allokiere(int zeilen, int spalten) {
  m_Zeilen = std::max(0, zeilen);
  m_Spalten = std::max(0, spalten);
  m_Werte.assign(static_cast<std::size_t>(m_Zeilen) * static_cast<std::size_t>(m_Spalten), CFstErgebnis());
}

CFstErgebnis& CBetriebszustand::At(int zeile, int spalte) {
  if (zeile < 0 || spalte < 0 || zeile >= m_Zeilen || spalte >= m_Spalten)
    throw std::out_of_range("CBetriebszustand: cell outside the table");
  return m_Werte[static_cast<std::size_t>(zeile) * static_cast<std::size_t>(m_Spalten) +
                 static_cast<std::size_t>(spalte)];
}

const CFstErgebnis& CBetriebszustand::At(int zeile, int spalte) const {
  return const_cast<CBetriebszustand*>(this)->At(zeile, spalte);
}

// ---------------------------------------------------------------- CErgebnis_MF

CErgebnis_MF::CErgebnis_MF() {
  SichereMaxima();
  m_B = g_MaxBelegungen;
  m_F = g_MaxFstJeBelegung;
  Initialisiere();
}

CErgebnis_MF::CErgebnis_MF(int belegungen, int feuerstaetten)
    : m_B(std::max(0, belegungen)), m_F(std::max(0, feuerstaetten)) {
  Initialisiere();
}

CErgebnis_MF::CErgebnis_MF(const CErgebnis_MF& other) : m_B(other.m_B), m_F(other.m_F) {
  Initialisiere();
  KopiereVon(other);
}

CErgebnis_MF& CErgebnis_MF::operator=(const CErgebnis_MF& other) {
  if (this != &other) KopiereVon(other);
  return *this;
}

void CErgebnis_MF::Initialisiere() {
  for (CBetriebszustand& z : Zustand) z.Allokiere(m_B, m_F);
  Abschnitte.assign(static_cast<std::size_t>(m_B + 3), CAbschnittsErgebnis());
  SWert = SGrenze = Reserve = 0.0;
  DvgwDruck = DvgwMaximum = 0.0;
  DvgwBelegung = DvgwFeuerstaette = DvgwGilt = 0;
  Form = 0;
  Masse[0] = Masse[1] = Masse[2] = 0.0;
}

void CErgebnis_MF::KopiereVon(const CErgebnis_MF& o) {
  if (this == &o) return;
  // A copy takes the other's sizes: the tables are assigned whole.
  m_B = o.m_B;
  m_F = o.m_F;
  for (int z = 0; z < kZustaende; ++z) Zustand[z] = o.Zustand[z];
  Abschnitte = o.Abschnitte;
  SWert = o.SWert;
  SGrenze = o.SGrenze;
  Reserve = o.Reserve;
  DvgwDruck = o.DvgwDruck;
  DvgwMaximum = o.DvgwMaximum;
  DvgwBelegung = o.DvgwBelegung;
  DvgwFeuerstaette = o.DvgwFeuerstaette;
  DvgwGilt = o.DvgwGilt;
  Form = o.Form;
  std::copy(std::begin(o.Masse), std::end(o.Masse), std::begin(Masse));
  Text = o.Text;
  Statistik.clear();
  for (const auto& s : o.Statistik) Statistik.push_back(s ? std::make_unique<CErgebnisStat>(*s) : nullptr);
}

bool CErgebnis_MF::DvgwErfuellt() const { return DvgwGilt == 0 || NichtNegativ(DvgwMaximum, DvgwDruck); }

std::vector<CErgebnis_MF::Verfehlt> CErgebnis_MF::VerfehlteFeuerstaetten(int code) const {
  const CAufBauE* s = zv::results::Kopfdokument().Aufbau();
  std::vector<Verfehlt> verfehlt;
  // Every appliance of the structure whose switch of the state is 0 must
  // satisfy `gilt` in that state.
  auto alle = [&](std::initializer_list<int> zustaende, auto gilt) {
    for (int o = 0; o < m_B; ++o) {
      const int n = AnzahlFst(s, o, m_F);
      for (int a = 0; a < n; ++a)
        for (int z : zustaende)
          if (Schalter(*s, z, o, a) == 0 && !gilt(Zustand[z].At(o, a)))
            verfehlt.push_back({z, o, a, &Zustand[z].At(o, a)});
    }
  };
  auto massenstrom = [](const CFstErgebnis& r) { return NichtNegativ(r.Wert[MTAT], r.Wert[M]); };
  switch (code) {
    case 0: alle({ZUSTAND_A, ZUSTAND_B}, massenstrom); break;
    case 2: alle({ZUSTAND_C, ZUSTAND_D}, massenstrom); break;
    case 4:
      if (s && s->Ueberdruck() != 0) break;
      alle({ZUSTAND_A, ZUSTAND_B, ZUSTAND_C, ZUSTAND_D},
           [](const CFstErgebnis& r) { return NichtNegativ(r.Wert[PZ], r.Wert[PB]); });
      break;
    case 16: alle({ZUSTAND_E}, GroessterZugGilt); break;
    case 17: alle({ZUSTAND_F}, GroessterZugGilt); break;
    default: break;
  }
  return verfehlt;
}

bool CErgebnis_MF::PruefeBedingung(int code) const {
  switch (code) {
    case 0:
    case 2:
    case 4:
    case 16:
    case 17: return VerfehlteFeuerstaetten(code).empty();
    case 18: return DvgwErfuellt();
    case 9:
      for (const CAbschnittsErgebnis& a : Abschnitte)
        if (!NichtNegativ(a.Wert[0], a.Wert[1]) || !NichtNegativ(a.Wert[4], a.Wert[5])) return false;
      return true;
    default: return true;
  }
}

bool CErgebnis_MF::PruefeGesamt(int code) const {
  if (code == 9) return PruefeBedingung(9);
  if (code != 8) return true;
  const CAufBauE* s = zv::results::Kopfdokument().Aufbau();
  const bool ueberdruck = s && s->Ueberdruck() != 0;
  for (int o = 0; o < m_B; ++o) {
    const int n = AnzahlFst(s, o, m_F);
    for (int a = 0; a < n; ++a) {
      for (int z : {ZUSTAND_A, ZUSTAND_B, ZUSTAND_C, ZUSTAND_D}) {
        const CFstErgebnis& r = Zustand[z].At(o, a);
        if (!NichtNegativ(r.Wert[MTAT], r.Wert[M])) return false;
        if (!ueberdruck && !NichtNegativ(r.Wert[PZ], r.Wert[PB])) return false;
        if (r.Berechnet == 0) return false;
      }
      // The largest draught belongs to the pressure condition as it does in
      // single occupancy, where a failing companion case fails the proof.
      for (int z : {ZUSTAND_E, ZUSTAND_F}) {
        const CFstErgebnis& r = Zustand[z].At(o, a);
        if (!GroessterZugGilt(r) || (GroessterZugGeprueft(r) && r.Berechnet == 0)) return false;
      }
    }
  }
  return DvgwErfuellt();
}

bool CErgebnis_MF::AlleErfuellt() const { return PruefeGesamt(8) && PruefeGesamt(9); }

std::string CErgebnis_MF::QuerschnittText() const {
  // A display line: the sizes with the desktop's decimal separator.
  using zv::text::format;
  const std::string d = ZahlAnzeige(Masse[0], 3);
  const std::string a = ZahlAnzeige(Masse[1], 3);
  const std::string b = ZahlAnzeige(Masse[2], 3);
  std::string text;
  switch (Form) {
    case 0: text = format("rund : %s %s", d.c_str(), "m"); break;
    case 1: text = format("quadratisch : %s %s", d.c_str(), "m"); break;
    case 2: text = format("rechteckig : %s x %s %s", a.c_str(), b.c_str(), "m"); break;
    case 3: text = format("oval : %s x %s %s", a.c_str(), b.c_str(), "m"); break;
    default: break;
  }
  text += PruefeGesamt(8) ? "    P + " : "    P - ";
  text += PruefeGesamt(9) ? "    T + " : "    T - ";
  text += "    w + ";
  text += "    S + ";
  return text;
}

// ---------------------------------------------------------------- stored form

void CErgebnis_MF::Serialize(zv::archive::ArchiveWriter& ar) const {
  auto werte = [&](const CFstErgebnis& r, int von, int bis) {
    for (int k = von; k <= bis; ++k) ar.f64(r.Wert[k]);
  };
  for (int o = 0; o < m_B; ++o)
    for (int f = 0; f < m_F; ++f) {
      const CFstErgebnis& a = Zustand[ZUSTAND_A].At(o, f);
      const CFstErgebnis& b = Zustand[ZUSTAND_B].At(o, f);
      const CFstErgebnis& c = Zustand[ZUSTAND_C].At(o, f);
      const CFstErgebnis& d = Zustand[ZUSTAND_D].At(o, f);
      werte(a, 0, 3);
      werte(b, 0, 3);
      ar.f64(a.Wert[4]);  // 12
      ar.f64(b.Wert[4]);
      werte(c, 0, 3);
      werte(d, 0, 3);
      ar.f64(c.Wert[4]);
      ar.f64(d.Wert[4]);
      for (const CFstErgebnis* r : {&a, &c, &b, &d}) ar.i32(r->Berechnet);  // 22
      for (int z : {ZUSTAND_E, ZUSTAND_F}) {                                // 98
        const CFstErgebnis& r = Zustand[z].At(o, f);
        werte(r, 0, 4);
        ar.f64(r.Wert[4]);  // value 4 is written twice
        ar.i32(r.Berechnet);
      }
    }
  for (const CAbschnittsErgebnis& s : Abschnitte) {
    for (int k = 0; k < 4; ++k) ar.f64(s.Wert[k]);
    ar.i32(s.Marke);  // 22
  }
  ar.f64(SWert);
  ar.f64(SGrenze);
  ar.f64(Reserve);
  ar.i32(DvgwGilt);  // 104
  ar.f64(DvgwDruck);
  ar.f64(DvgwMaximum);
  ar.i32(DvgwBelegung);
  ar.i32(DvgwFeuerstaette);
  for (const CAbschnittsErgebnis& s : Abschnitte) {  // 107
    ar.f64(s.Wert[4]);
    ar.f64(s.Wert[5]);
  }
  ar.i32(static_cast<std::int32_t>(Statistik.size()));  // 116
  const CErgebnisStat leer;
  for (const auto& s : Statistik) (s ? *s : leer).Serialize(ar);
}

void CErgebnis_MF::Serialize(zv::archive::ArchiveReader& ar, int version) {
  // Files older than version 13 hold three appliances per occupancy.
  const int fDatei = version < 13 ? 3 : m_F;
  CFstErgebnis ueberzaehlig;  // appliances beyond this record's columns
  auto zelle = [&](int z, int o, int f) -> CFstErgebnis& {
    return f < m_F ? Zustand[z].At(o, f) : ueberzaehlig;
  };
  auto werte = [&](CFstErgebnis& r, int von, int bis) {
    for (int k = von; k <= bis; ++k) r.Wert[k] = ar.f64();
  };
  for (int o = 0; o < m_B; ++o)
    for (int f = 0; f < fDatei; ++f) {
      CFstErgebnis& a = zelle(ZUSTAND_A, o, f);
      CFstErgebnis& b = zelle(ZUSTAND_B, o, f);
      werte(a, 0, 3);
      werte(b, 0, 3);
      if (version >= 12) {
        a.Wert[4] = ar.f64();
        b.Wert[4] = ar.f64();
        CFstErgebnis& c = zelle(ZUSTAND_C, o, f);
        CFstErgebnis& d = zelle(ZUSTAND_D, o, f);
        werte(c, 0, 3);
        werte(d, 0, 3);
        c.Wert[4] = ar.f64();
        d.Wert[4] = ar.f64();
        if (version >= 22)
          for (CFstErgebnis* r : {&a, &c, &b, &d}) LeseFlag(ar, r->Berechnet);
      }
      if (version >= 98)
        for (int z : {ZUSTAND_E, ZUSTAND_F}) {
          CFstErgebnis& r = zelle(z, o, f);
          werte(r, 0, 4);
          r.Wert[4] = ar.f64();  // the second copy of value 4 holds
          LeseFlag(ar, r.Berechnet);
        }
    }
  for (CAbschnittsErgebnis& s : Abschnitte) {
    if (version < 12) {
      ar.f64();
      ar.f64();
    }
    for (int k = 0; k < 4; ++k) s.Wert[k] = ar.f64();
    if (version >= 22) s.Marke = ar.i32();
  }
  if (version < 12)
    for (int k = 0; k < 8; ++k) ar.f64();
  SWert = ar.f64();
  SGrenze = ar.f64();
  if (version < 12) {
    ar.f64();
    ar.f64();
  }
  Reserve = ar.f64();
  if (version >= 104) {
    DvgwGilt = ar.i32();
    DvgwDruck = ar.f64();
    DvgwMaximum = ar.f64();
    DvgwBelegung = ar.i32();
    DvgwFeuerstaette = ar.i32();
  }
  if (version >= 107)
    for (CAbschnittsErgebnis& s : Abschnitte) {
      s.Wert[4] = ar.f64();
      s.Wert[5] = ar.f64();
    }
  if (version >= 116) {
    const std::int32_t n = ar.i32();
    if (n < 0) throw zv::archive::ArchiveError("negative number of statistic rows");
    ar.requireCount(static_cast<std::uint64_t>(n), 16);
    Statistik.clear();
    for (std::int32_t i = 0; i < n; ++i) {
      auto row = std::make_unique<CErgebnisStat>();
      row->Serialize(ar);
      Statistik.push_back(std::move(row));
    }
  }
}
