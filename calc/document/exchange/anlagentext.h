// The plant tag text: the one exchange text in which the calculation
// program describes a whole plant to the other programs (the answer of the
// DDE topic "BERECHNUNGEN", the "KWQ" file beside every saved plant and the
// ".JER" hand-over file). Written as one line of tags:
//   <ABGASANLAGE ...><PROJEKT ...><AUFBAU ...>...</AUFBAU>
//   component elements ... </ABGASANLAGE>
// Every quoted text is written with its double quotes turned into
// apostrophes, so that no value can end its attribute early. The text is
// UTF-8 in memory; files and the DDE answer carry it in Windows-1252.
#pragma once

#include <string>

class CRohr;
class CWDouble;
class CZorvaneDoc;

namespace zv::exchange {

// The answer for a request while no plant is open.
inline constexpr const char* kLeererAnlagenText = "<ABGASANLAGE FORMAT=0></ABGASANLAGE>";

// Appends the whole plant text to `text`. The document becomes the current
// one (the component writers ask it). The attachment on the outlet (rain
// cap, attachment, air-flue attachment) is the chimney head outlet's kind
// (CMuendung::GetAufsatzArt). A plant without a chimney section is not a
// valid input: std::invalid_argument.
void SchreibeAnlagenText(CZorvaneDoc& doc, std::string& text);

// The resistance elements of one pipe section: a WIDERSTAND tag for every
// fitting entry with a count, then the silencer's.
void SchreibeWiderstandXml(CRohr& rohr, std::string& text);

// The display text of one cross section by shape code (strings 10261 to
// 10264); other codes give an empty text.
void QuerschnittsText(std::string& out, int form, CWDouble& durchmesser, CWDouble& seite, CWDouble& seite2);

// The plant text file beside a plant file: the extension of the file name
// replaced by "KWQ" (or ".KWQ" appended when it has none).
std::string KwqDateiname(const std::string& pfad);

// Writes the KWQ file when the document's mark for a due plant text is set
// and clears the mark; call it after the path name was set. A file that
// cannot be written is skipped silently. True when the file was written.
bool SchreibeKwqDatei(CZorvaneDoc& doc);
// Makes every saved plant leave its KWQ file (CZorvaneDoc::SetPathName).
void RegistriereKwqDatei();

// Registers the texts of this module in the string table (once).
void RegistriereAustauschTexte();

}  // namespace zv::exchange
