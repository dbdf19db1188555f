// Rich text as the remark texts keep it: our own small RTF reader and
// writer for what the remark dialog can format (font face, size, bold,
// italic, underline, paragraphs). The plant file and table BEMERKUN
// (RTFBEMERK) hold the RTF; older plants hold plain text, which reads as
// paragraphs in the default format. The printed report and the exchange
// files take the plain text.
//
// Reading is tolerant: groups, the font table, \'hh and \uN escapes and
// the character controls above are understood; every other control word is
// skipped, and so is every destination group ("{\*...}", colour table,
// style sheet, info, pictures). Texts are UTF-8 in memory; the writer puts
// Windows-1252 characters as \'hh and every other one as \uN.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::text::rtf {

// A run of text in one format.
struct Lauf {
  std::string text;
  std::string schrift = "Arial";
  int halbpunkte = 20;  // size in half points (\fsN): 20 = 10 pt
  bool fett = false, kursiv = false, unterstrichen = false;
  bool GleichesFormat(const Lauf& o) const {
    return schrift == o.schrift && halbpunkte == o.halbpunkte && fett == o.fett && kursiv == o.kursiv &&
           unterstrichen == o.unterstrichen;
  }
  bool operator==(const Lauf&) const = default;
};

struct Absatz {
  std::vector<Lauf> laeufe;
  bool operator==(const Absatz&) const = default;
};

struct Dokument {
  std::vector<Absatz> absaetze;
  bool operator==(const Dokument&) const = default;
};

// True when the text begins (after blanks) with "{\rtf".
bool IstRtf(std::string_view text);
// RTF into paragraphs and runs; a text that is no RTF becomes one
// paragraph per line in the default format (Arial, 10 pt).
Dokument Lies(std::string_view text);
std::string Schreibe(const Dokument& dokument);
// The plain text: paragraphs joined by "\r\n"; a text that is no RTF comes
// back unchanged.
std::string KlarText(std::string_view text);
// A plain text as RTF in the default format.
std::string AusKlarText(std::string_view text);

}  // namespace zv::text::rtf
