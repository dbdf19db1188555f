#include "kwxlib/core/strings.h"

#include "platform/text/string_table.h"

namespace {

const zv::text::StringEntry kTexte[] = {
    {IDS_KWX_UMRECHENFEHLER, "Fehler beim Umrechnen von %0xd nach %0xd !"},
    {IDS_KWX_HILFE, "F1 = Hilfe"},
    {IDS_KWX_PROGRAMMWERT, "(Wert wird vom Programm gesetzt)"},
};

}  // namespace

void kwxRegisterStrings() { zv::text::registerStrings(kTexte); }
