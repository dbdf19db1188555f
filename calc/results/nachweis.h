// The proof of function ("Funktionsnachweis") of a calculated plant as
// HTML: a summary table with the verdicts of the pressure and the
// temperature condition, then one table of rows in which every condition of
// EN 13384-1 (per case) or EN 13384-2 (per operating state, appliance and
// section) stands with its symbol, its margin and a verdict class ("OK",
// "NOK", "std", "NOKINFO"). Templates and texts come from the string table;
// numbers show the system's decimal separator.
//
// CSKopf::GetNachweisHtml gives the fragment the proof-of-function view
// wraps into its page; NachweisDokument wraps it into a complete page of
// its own (XHTML, UTF-8) for a file.
#pragma once

#include <string>
#include <vector>

class CErgebnis;
class CSKopf;
struct CFstErgebnis;

namespace zv::results {

// The verdicts of a single-occupancy proof of function on its two
// conditions, over the newest full-load case (code 1, or 9 with the
// secondary-air device) and the newest part-load case (2 or 10): the
// pressure condition takes in the supply-air and the maximum-draught
// conditions. Both true when the head holds neither case.
void FunktionsnachweisUrteile(const CSKopf& kopf, bool& druck, bool& temperatur);

// Single occupancy: replaces `text` with the summary and, with valid
// results, appends the case blocks.
void SchreibeFunktionsnachweisEinfach(const CSKopf& kopf, std::string& text);
// Multiple occupancy: the same over the operating states; without a
// multiple-occupancy result `text` stays as it was.
void SchreibeFunktionsnachweis(const CSKopf& kopf, std::string& text);

// The block of one case (single occupancy).
void SchreibeFallNachweis(const CSKopf& kopf, const CErgebnis& ergebnis, std::string& text);
// The rows of one appliance (occupancy and appliance counted from 0) in one
// operating state; `grenzZeilen` for the limit rows of states E and F.
void SchreibeFeuerstaettenZeilen(const CSKopf& kopf, std::string& text, const CFstErgebnis& satz, int belegung,
                                 int feuerstaette, bool grenzZeilen);
// The temperature section of a multiple-occupancy plant.
void SchreibeTemperaturbedingung(const CSKopf& kopf, std::string& text);
// The run-info rows of statistic row `index` (only with the profile switch
// "Statistik" of section "Global"; nothing for an index without a row).
void SchreibeRechenInfo(const CSKopf& kopf, int index, std::string& text);

// One value row: the description (string id, 0 none; one trailing ":" is
// dropped), the symbol (string id), the value, the state (-1 "std",
// 0 "NOK", else "OK") and the unit.
std::string NachweisZeile(int beschreibung, int symbol, double wert, int zustand, const std::string& einheit);
std::string FormatiereNachweisZeile(const std::string& beschreibung, int symbol, double wert, int zustand,
                                    const std::string& einheit);

// The rows of the proof of function that miss a condition, as plain lines
// for the advice of a failed plant: "subject (condition): symbol = margin
// unit", in the proof's own words and with the margin it shows.
// Single occupancy: the rows of case `e` for one condition (BEDINGUNG_DRUCK,
// BEDINGUNG_ZULUFT, BEDINGUNG_MAXZUG from the case's largest-draught
// companion, or BEDINGUNG_TEMPERATUR), e.g. "Volllast (Druckbedingung):
// PZ - PZe = -3,52 Pa"; none while the case meets it.
std::vector<std::string> VerfehlteZeilen(const CSKopf& kopf, const CErgebnis& e, int bedingung);
// Multiple occupancy: the appliances that miss condition `code` (0, 2 or 4
// of CErgebnis_MF::PruefeBedingung) in each state, e.g. "Feuerstätte 3.1
// (Druckbedingung : Einzelbetrieb, Volllast): mWc - mW = -1,46 g/s", or the
// sections that miss the temperature condition (code 9).
std::vector<std::string> VerfehlteZeilenMF(const CSKopf& kopf, int code);

// A complete XHTML page around the proof of `kopf`, with the style of its
// classes; `titel` becomes the page title (HTML-escaped).
std::string NachweisDokument(CSKopf& kopf, const std::string& titel);

}  // namespace zv::results
