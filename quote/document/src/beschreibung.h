// The descriptions the quotation's value members get in their constructors:
// control id, second id, input type, unit (display and calculation alike),
// range text and range. A range of 0..0 is never checked.
#pragma once

#include <cstdint>

#include "kwxlib/core/werte.h"

inline constexpr std::uint16_t kEinheitGeld = 0xB000;
inline constexpr std::uint16_t kEinheitProzent = 0x0600;
inline constexpr std::uint16_t kEinheitMeter = 0x0500;

inline void Beschreibe(CWerte& w, std::uint16_t controlId, std::uint16_t zweiteId, std::int16_t typ,
                       std::uint16_t einheit = 0, std::uint16_t grenzText = 0, double minimum = 0.0,
                       double maximum = 0.0) {
  w.ControlId = controlId;
  w.HelpId = zweiteId;
  w.EingabeTyp = typ;
  w.AnzeigeEinheit = einheit;
  w.RechenEinheit = einheit;
  w.GrenzMeldungId = grenzText;
  w.Minimum = minimum;
  w.Maximum = maximum;
}
