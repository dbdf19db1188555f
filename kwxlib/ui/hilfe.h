// Help pages. A program keeps one page per help context id in its help
// folder ("hilfe/<id>.html" beside the program or in its settings folder);
// a topic without a page gives a German message instead.
#pragma once

#include <string>

namespace kwxui {

// The help folder; by default "hilfe" found for the running program.
void SetzeHilfeOrdner(const std::string& ordner);
std::string HilfeOrdner();
// The page of a help context id, empty when there is none.
std::string HilfeSeite(int helpId);
// Opens the page, or says that there is no help for the topic.
void ZeigeHilfe(int helpId);

}  // namespace kwxui
