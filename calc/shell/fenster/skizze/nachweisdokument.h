// The proof-of-function view's document read from its body without the
// HTML reader of the text document.
//
// The body the view shows (nachweisseite.h: the opening division, the
// chimney head's tables, "</div>") is a handful of constructs under the
// page's fixed style rules. Read by the general reader, the style rules are
// matched against every element of the body, which for the 40 rows of a
// multiple-occupancy proof cost about as much as the calculation itself.
// This reader knows the template's rules and builds the document that the
// general reader would build from the same page, format for format.
#pragma once

#include <string>

class QTextDocument;

namespace zv::skizze {

// Replaces the content of `doc` with the page of body `koerper` (the page
// head of NachweisVorlage around it), as QTextDocument::setHtml of
// NachweisSeite(koerper) would leave it. False, with `doc` untouched, when
// the body holds anything the reader does not know (a paragraph, another
// tag, attribute, class or entity, white space the general reader would
// fold): the caller then reads the whole page with setHtml.
bool LeseNachweisKoerper(QTextDocument& doc, const std::string& koerper);

}  // namespace zv::skizze
