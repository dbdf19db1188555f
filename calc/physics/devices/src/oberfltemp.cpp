/*
 * Finds the temperature at the face between the third and fourth layer of a wall with up to five
 * layers. Berechne lets Abschnitt calculate the pipe section for one case, passes the inner heat
 * transfer found there to Schichten, and divides the temperature drop by the resulting
 * resistances. RohrPruefAbschnitt supplies such a section from a private copy of a pipe. A section
 * has to be set before Berechne can do anything; the output and the archive use the stored
 * results.
 */
#include "calc/physics/devices/oberfltemp.h"

#include "calc/physics/components/modul.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/zahltext.h"
#include "platform/archive/archive.h"
#include "platform/text/string_table.h"

namespace zv::devices {

// Creates the matching concrete type and copies only the CRohr part into it, so the test
// calculation works on its own pipe and the given one is not changed.
RohrPruefAbschnitt::RohrPruefAbschnitt(const CRohr& abschnitt) {
  if (abschnitt.IstVerbindungsstueck != 0)
    rohr_ = std::make_unique<CVerb>();
  else
    rohr_ = std::make_unique<CSchorn>();
  // The qualified call assigns the base part alone, which works whichever of the two types was
  // created.
  rohr_->CRohr::operator=(abschnitt);
}

RohrPruefAbschnitt::~RohrPruefAbschnitt() = default;

// Goes through the constructor again, which picks the concrete type from the copied flag.
std::unique_ptr<PruefAbschnitt> RohrPruefAbschnitt::Kopie() const {
  return std::make_unique<RohrPruefAbschnitt>(*rohr_);
}

bool RohrPruefAbschnitt::IstVerbindungsstueck() const { return rohr_->IstVerbindungsstueck != 0; }

// The record is first picked for the case and then filled; the caller gets a reference to that
// same record, not a copy.
CRechnen& RohrPruefAbschnitt::BerechneFall(double te, int fall) {
  CRechnen& s = rohr_->Fall(true, fall);
  rohr_->BerechneFall(te, true, s);
  return s;
}

}  // namespace zv::devices

COberflTemp::COberflTemp() {
  // Layer 1 keeps the resistance it is given.
  Schichten.Schicht[0].LambdaGegeben = 0;
}

COberflTemp::COberflTemp(const COberflTemp& other) : COberflTemp() { *this = other; }

COberflTemp::~COberflTemp() = default;

// The section is cloned through Kopie, so both objects can calculate without touching each other's
// pipe.
COberflTemp& COberflTemp::operator=(const COberflTemp& o) {
  if (this == &o) return *this;
  AlphaAussen = o.AlphaAussen;
  AlphaInnen = o.AlphaInnen;
  R1 = o.R1;
  R23 = o.R23;
  R45 = o.R45;
  Tu = o.Tu;
  Te = o.Te;
  TO = o.TO;
  Schornstein = o.Schornstein;
  Position = o.Position;
  Belegung = o.Belegung;
  Dh = o.Dh;
  DhAussen = o.DhAussen;
  QForm = o.QForm;
  K = o.K;
  TiwE = o.TiwE;
  Schichttext = o.Schichttext;
  Bemerkung = o.Bemerkung;
  Schichten = o.Schichten;
  Abschnitt = o.Abschnitt ? o.Abschnitt->Kopie() : nullptr;
  return *this;
}

// Results such as TO and K count as well, so a recalculation can make two objects unequal.
// Abschnitt is not compared.
bool COberflTemp::operator==(const COberflTemp& o) const {
  return AlphaAussen == o.AlphaAussen && AlphaInnen == o.AlphaInnen && R1 == o.R1 && R23 == o.R23 &&
         R45 == o.R45 && Tu == o.Tu && Te == o.Te && TO == o.TO && Dh == o.Dh && DhAussen == o.DhAussen &&
         K == o.K && TiwE == o.TiwE && Schornstein == o.Schornstein && Position == o.Position &&
         Belegung == o.Belegung && QForm == o.QForm && Schichttext == o.Schichttext && Bemerkung == o.Bemerkung &&
         Schichten.IstGleich(o.Schichten);
}

// Abschnitt is not stored. The reader drops any section it had, so after loading Berechne does
// nothing until a new one is set.
void COberflTemp::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (double v : {AlphaAussen, AlphaInnen, R1, R23, R45, Tu, Te, TO}) ar.f64(v);
  ar.i32(Schornstein);
  ar.i32(Position);
  ar.i32(Belegung);
  ar.f64(Dh);
  ar.f64(DhAussen);
  ar.i32(QForm);
  ar.f64(K);
  ar.f64(TiwE);
  ar.string(Schichttext);
  ar.string(Bemerkung);
  Schichten.Serialize(ar);
}

void COberflTemp::Serialize(zv::archive::ArchiveReader& ar, int version) {
  for (double* v : {&AlphaAussen, &AlphaInnen, &R1, &R23, &R45, &Tu, &Te, &TO}) *v = ar.f64();
  Schornstein = ar.i32();
  Position = ar.i32();
  Belegung = ar.i32();
  Dh = ar.f64();
  DhAussen = ar.f64();
  QForm = ar.i32();
  K = ar.f64();
  TiwE = ar.f64();
  Schichttext = ar.string();
  Bemerkung = ar.string();
  Schichten.Serialize(ar, version);
  Abschnitt.reset();
}

// Without a section the stored results simply stay. The inner heat transfer has to be fetched
// before the layers are calculated, since their resistances are worked out with it.
void COberflTemp::Berechne() {
  if (!Abschnitt) return;
  CRechnen& s = Abschnitt->BerechneFall(Te, Fall);
  K = s.Waermedurchgang.Wert;
  TiwE = s.TempInnenwandEintritt.Wert;
  AlphaInnen = s.Get(CStoff::AlphaI);

  Schichten.Widerstand.Wert = 0.0;
  // Layers whose temperatures never settle give no surface temperature:
  // the check keeps its last result and says why.
  if (Schichten.BerechneWiderstandEben(Dh, Te, Tu, 0, AlphaInnen, AlphaAussen) < 0)
    throw zv::physics::PhysikFehler("Die Temperaturen der Wandschichten stellen sich nicht ein; "
                                    "die Oberflächentemperatur kann nicht berechnet werden.");
  const auto r = [&](int i) { return Schichten.Schicht[i].Waermedurchlasswiderstand.Wert; };
  // Layers are grouped as 1, 2 + 3 and 4 + 5, the same groups that the printed list marks with
  // (1), (2) and (3).
  R1 = r(0);
  R23 = r(1) + r(2);
  R45 = r(3) + r(4);
  // The face between layers 3 and 4: layers 4 and 5 count on the outer side.
  const double aussen = R45 + 1.0 / AlphaAussen;
  // The drop divides in proportion to the resistances. With Te 200, Tu 20, alphas of 10 inside and
  // 8 outside, R1 0.2, R23 0.5 and R45 0.075, the outer part is 0.2 of a total of 1.0, which gives
  // 20 + 180 * 0.2 = 56 °C.
  TO = Tu + (Te - Tu) * aussen / (1.0 / AlphaInnen + R1 + R23 + aussen);
  // The rounded number is what gets stored, so archive, comparison and output all see the same
  // value.
  TO = Runden(TO, 1);
}

// The counter c is raised at the start and again before the closing lines, which puts those into a
// section of their own. The line helper reads c by reference and so follows the change.
void COberflTemp::AusgabeZeilen(int& c, CAusgabeListe& zeilen) {
  using zv::text::loadString;
  auto zeile = [&](const std::string& text, int art) {
    return NeueAusgabeZeile(zeilen, c, 0, 0, art, text);
  };
  ++c;
  zeile(loadString(10682), 0);
  zeile(loadString(10683), 1)->Wert[0] = Schichten.Schicht[0].Bezeichnung.Text;
  CAusgabeZeile* z = zeile(loadString(10176), 0);
  z->Wert[0] = loadString(10177);
  z->Wert[1] = loadString(10178);
  z->Wert[2] = loadString(10355) + " [" + Schichten.Schicht[0].Dicke.GetEinheitName() + "]";

  for (int n = 0; n < CWdw::kSchichten; ++n) {
    SCHICHT& s = Schichten.Schicht[n];
    // A thickness of zero marks an unused layer, which gets no line.
    if (s.Dicke.Wert == 0.0) continue;
    std::string text = n == 0 ? Schichttext + " (1)" : s.Bezeichnung.Text;
    // Only the part before a tab is printed, without trailing blanks. For layers 2 to 5 the group
    // mark is added after the cut.
    const auto tab = text.find('\t');
    if (tab != std::string::npos) {
      text.erase(tab);
      while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    if (n == 1 || n == 2) text += " (2)";
    if (n == 3 || n == 4) text += " (3)";
    z = zeile(text, 0);
    z->Wert[1] = WertDruckText(s.Waermedurchlasswiderstand);
    z->Wert[2] = WertDruckText(s.Dicke);
  }
  auto wert = [&](int id, double v, const char* einheit) {
    CAusgabeZeile* r = zeile(loadString(id), 0);
    r->Wert[0] = WertDruckText(v);
    r->Einheit = einheit;
  };
  wert(10685, Runden(Te, 1), "°C");
  wert(10686, Runden(Tu, 1), "°C");
  wert(10120, Runden(AlphaInnen, 10), "W/(m²K)");
  wert(10121, Runden(AlphaAussen, 10), "W/(m²K)");
  wert(10687, Runden(TO, 1), "°C");
  ++c;
  zeile(loadString(10688), 0);
  zeile("  ", 0);
}
