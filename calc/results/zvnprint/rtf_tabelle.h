// The internal values of a calculated plant as a rich-text table, built
// from the user's template "tabelle.rtf" in the database folder: a prolog
// before "<BEGIN", an epilog after "END>", and the blocks "<HEADER".."/HEADER>",
// "<ZEILE".."/ZEILE>", "<ZEILE2".."/ZEILE2>" and "<INFO".."/INFO>" whose
// "@NAME@" placeholders are filled once per row.
#pragma once

#include <optional>
#include <string>

#include "calc/physics/components/ausgabezeile.h"

class CZorvaneDoc;

// The table of `zeilen` from the template text.
std::string RtfTabelleAusVorlage(const std::string& vorlage, const CAusgabeListe& zeilen);
// The document's table: nothing when the template is missing or the results
// are not valid. `vorlage` empty: database folder + "/tabelle.rtf".
std::optional<std::string> RtfTabelle(CZorvaneDoc& doc, const std::string& vorlage = {});
