// The operating points of the appliances of one multiple-occupancy case,
// moved together.
//
// Every appliance's balance depends on the flows of all others: they share
// the chimney sections above their junctions and a common room's air
// supply, and the flue gas each brings warms (or, out of operation, its air
// cools) the chimney above it. An appliance that moves its own flow by its
// own secant sees the others move at the same time, so its slope is wrong,
// and the more appliances share the chimney the more rounds the case takes.
// Here the walk against the flow only evaluates every balance; then one
// Newton step on all balances moves all flows together. Its Jacobian comes
// from the walk's own records: each appliance's curve slope; for every pipe
// section the change of its friction and of the velocity change into the
// section above with the flows through them, counted for every pair of
// appliances whose flue gas passes it; the room's air supply; and the
// buoyancy that every appliance's temperature gives or takes in the
// chimney sections above its entry, carried up the chimney as the flue gas
// mixes and cools. The step each appliance takes passes the same range
// tests as its own secant step.
//
// An appliance out of operation that sits at its smallest flow and is
// still short of draught takes no part in the step: its flow cannot go
// lower, and counted in, its residual would move the others' flows.
//
// A step after which the balances lie further off than before it is
// halved back towards the point it came from; where halving does not help,
// or the Jacobian is singular, every appliance takes its own secant step.
//
// The case has met its balance when every appliance's residual is within
// kToleranz, a quarter of what an appliance's own step takes as met: once
// the step of all together converges, one more round brings every balance
// that close, and the flows lie closer to their balanced flows than the
// appliances' own steps left them. Where a round no longer comes closer
// (the branch temperature or the air path moves each walk a little), the
// appliances' own tolerance holds.
#pragma once

#include <cstddef>
#include <vector>

class CZorvaneDoc;
class CWaerme;
class CRohr;
class CRechnen;

namespace zv::run {

class Betriebspunkte {
 public:
  explicit Betriebspunkte(CZorvaneDoc& doc) : D(doc) {}
  // A new correction loop of a case.
  void Neu();
  // After a walk against the flow: true when every appliance whose step
  // the walk left open meets its balance (their flows are then kept);
  // otherwise every one of them gets its next flow.
  bool Schritt();

  // The residual (Pa) within which every balance of the case counts as met.
  static constexpr double kToleranz = 0.005;
  // The least slope of a balance by its own flow (Pa per kg/s).
  static constexpr double kKleinsteSteigung = 10.0;
  // Halvings of a step that made the balances worse before the appliances
  // take their own secant steps.
  static constexpr int kHalbierungen = 3;

 private:
  void BaueWege();
  void Jacobi(const std::vector<CWaerme*>& offen);
  void EigeneSchritte(const std::vector<CWaerme*>& offen);
  CZorvaneDoc& D;
  // The plant's pipe sections, and per appliance (in list order) the pipe
  // sections its flue gas passes, from the head down (indices into
  // m_Rohre), and how many of them at the end are its own (below the
  // first junction its flue gas meets).
  std::vector<CRohr*> m_Rohre;
  std::vector<std::vector<std::size_t>> m_Wege;
  std::vector<std::size_t> m_Eigene;
  bool m_WegeGebaut = false;
  // The same for the appliances of the last step: their paths, their own
  // pipes and the open appliances that pass each pipe; the pipes' records.
  std::vector<CWaerme*> m_StrukturOffen;
  std::vector<const std::vector<std::size_t>*> m_OffeneWege;
  std::vector<std::size_t> m_OffeneEigene;
  std::vector<std::vector<std::size_t>> m_Nutzer;
  std::vector<const CRechnen*> m_Saetze;
  // The Jacobian of the last step (row-major).
  std::vector<double> m_J;
  // The point the last Newton step came from (the open appliances, their
  // flows and the residuals' norm), the step and the share of it taken.
  std::vector<CWaerme*> m_Offen;
  std::vector<double> m_X, m_Delta;
  double m_Norm = 0.0, m_Anteil = 1.0;
  int m_Halbiert = 0;
  bool m_HatPunkt = false;
};

}  // namespace zv::run
