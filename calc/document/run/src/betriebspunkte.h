// The operating points of the appliances of one multiple-occupancy case,
// moved together.
//
// Every appliance's balance depends on the flows of all others: they share
// the chimney sections above their junctions and a common room's air
// supply, and the flue gas each brings warms (or, out of operation, its air
// cools) the chimney above it. An appliance that moves its own flow by its
// own secant sees the others move at the same time, so its slope is wrong,
// and the more appliances share the chimney the more rounds the case takes
// (or it never settles). Here the walk against the flow only evaluates
// every balance; then one Newton step on all balances moves all flows
// together. Its Jacobian comes from the walk's own records: each
// appliance's curve slope; for every pipe section the change of its
// friction and of the velocity change into the section above with the
// flows through them, counted for every pair of appliances whose flue gas
// passes it; the room's air supply; and the buoyancy that every
// appliance's temperature gives or takes in the chimney sections above its
// entry, carried up the chimney as the flue gas mixes and cools. The step
// each appliance takes passes the same range tests as its own secant step.
//
// The case has met its balance when every appliance's residual rounds to
// at most 0.1 Pa and Newton's step, the estimated distance of its flow from
// the balanced flow, is within a quarter of a per cent of its flow (out of
// operation: of its flue-gas flow, since the air such an appliance passes
// is small and barely fixed by its balance).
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
  // After a walk against the flow: Eingehalten when every appliance whose
  // step the walk left open meets its balance (their flows are then kept);
  // otherwise every one of them gets its next flow. Festgefahren when the
  // balances have not come closer in kRundenOhneFortschritt rounds: the
  // case has no solution (the appliances ask for less flow than they can
  // carry, or the draught runs out), and the flows are kept as they are.
  enum class Ergebnis { Eingehalten, Weiter, Festgefahren };
  Ergebnis Schritt();

  // The relative flow tolerance of a balance met.
  static constexpr double kFlussToleranz = 0.0025;
  // The least slope of a balance by its own flow (Pa per kg/s).
  static constexpr double kKleinsteSteigung = 10.0;
  // Rounds in which the residuals' norm did not fall below 95 % of its
  // best before a case counts as without solution.
  static constexpr int kRundenOhneFortschritt = 10;

 private:
  void BaueWege();
  void Jacobi(const std::vector<CWaerme*>& offen);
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
  // The best residual norm of the loop (Pa; negative before its first
  // walk) and the rounds since it last fell.
  double m_BesteNorm = -1.0;
  int m_OhneFortschritt = 0;
};

}  // namespace zv::run
