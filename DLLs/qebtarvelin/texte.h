// The plug-in's own texts (its string table).
#pragma once

inline constexpr const char* kTextSchornsteinabschnitt = "Schornsteinabschnitt";  // 61204
inline constexpr const char* kTextVerbindungsstueck = "Verbindungsstück";         // 61205
inline constexpr const char* kTextErsatzDurchmesser =                              // 135
    "Der Durchmesser %4.0f mm ist nicht im Lieferprogramm!\nSoll dieser durch den Durchmesser %4.0f mm ersetzt "
    "werden?";
// Without a user the replacement follows the rule, and this is logged.
inline constexpr const char* kTextErsatzDurchmesserRegel =
    "Der Durchmesser %.0f mm ist nicht im Lieferprogramm; er wurde durch den Durchmesser %.0f mm ersetzt.";
// The notes a take-over leaves on the quotation: on the section's remark,
// and as a paragraph of the quotation's remark.
inline constexpr const char* kTextBerechnetMit = "berechnet mit dem Durchmesser %.0f mm";
inline constexpr const char* kTextDurchmesserAbweichung =
    "%s ist mit dem Durchmesser %.0f mm berechnet und mit dem Durchmesser %.0f mm angeboten.";
inline constexpr const char* kTextNachweisNichtErfuellt =
    "Der Funktionsnachweis der berechneten Abgasanlage ist nicht erfüllt.";
// The verdict the calculation program writes into the plant text's root
// element (attribute "NACHWEIS"; missing when the plant has no valid
// result): calc/document/exchange.
inline constexpr const char* kNachweisNichtErfuellt = "NICHT ERFUELLT";
inline constexpr const char* kTextKragarm =  // 14
    "ACHTUNG!\n\nBei dieser Kragarmhöhe sind zusätzliche Bauteile  (z. B. Abspannungen) nötig, welche nicht vom "
    "Programm gesetzt werden!";
inline constexpr const char* kTextAbstandBereich = "Abstand von %.0f bis %.0f mm";  // 133
// Solid fuels (149 to 153): a fuel text containing one of them.
inline constexpr const char* kTextKoks = "KOKS";
inline constexpr const char* kTextHolz = "HOLZ";
inline constexpr const char* kTextKohle = "KOHLE";
inline constexpr const char* kTextPellets = "PELLETS";
inline constexpr const char* kTextKamin = "KAMIN";
inline constexpr const char* kTextRegenhaubeNah = "Regenhaube (nah)";
inline constexpr const char* kTextRegenhaubeWeit = "Regenhaube (weit)";
