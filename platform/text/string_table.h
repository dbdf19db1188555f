// Texts by numeric id. Each program keeps its German texts (message boxes,
// hints, captions) in a plain source table of {id, text} rows and registers
// it at start; the code then asks for "string 40" or message 10056 by id.
#pragma once

#include <span>
#include <string>

namespace zv::text {

struct StringEntry {
  int id;
  const char* text;  // UTF-8, a text that lives as long as the process
};

// Adds the rows of a table to the process-wide string table. A later table
// overrides an earlier one for the same id, so a program can replace a
// library text with its own. The table keeps the rows' text pointers, not
// copies: the texts are the literals of the programs' source tables, and a
// program registers some thousand of them at every start, the automatic
// job as well.
void registerStrings(std::span<const StringEntry> table);

// The text with the given id, or an empty text when there is none (the
// Windows string loader gives an empty text then too).
std::string loadString(int id);

// True when a text with the id is registered.
bool hasString(int id);

// The program's texts in another language: given a text's id and its
// registered text, the translation to show, or an empty text for the
// registered one. Null (the start): the registered texts.
using StringTranslator = std::string (*)(int id, const std::string& text);
void setStringTranslator(StringTranslator translator);

}  // namespace zv::text
