// The page of the proof-of-function view: a fixed template with the style
// rules of the proof's tables, whose body is rewritten on every repaint
// with the table the chimney head writes.
#pragma once

#include <string>

namespace zv::skizze {

// The page template: XHTML 1.0 Transitional, UTF-8, title "TITEL HIER",
// the style rules, a body holding only the opening division.
std::string NachweisVorlage();
// The body of the template ("<DIV style=...></DIV>", tag names in capitals
// as the page's body reads back).
std::string NachweisLeererKoerper();
// The body read back as the page gives it: tag names in capitals.
std::string KoerperGelesen(const std::string& koerper);
// The new body: the old one (as read back) cut at its first "<TABLE", else
// at its first "</DIV>" (both case-sensitive), else kept whole; then the
// head's tables and "</div>".
std::string NeuerKoerper(const std::string& alt, const std::string& tabellen);
// The whole page with that body.
std::string NachweisSeite(const std::string& koerper);

}  // namespace zv::skizze
