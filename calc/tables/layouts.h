// The layouts of the calculation program's tables: field lists and index
// tag lists as they are handed to the table engine to create a table, build
// its index or check a stored structure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/schema.h"

using FeldListe = std::vector<zv::xbase::FieldDef>;
using TagListe = std::vector<zv::xbase::TagDef>;

// One table: its file name, the directory key letter of its folder (empty:
// the plain key "Pfad"), fields and tags.
struct TabellenLayout {
  const char* name;
  const char* schluessel;
  const FeldListe& felder;
  const TagListe& tags;
};

const FeldListe& GetBauartFelder();
const TagListe& GetBauartTags();
const FeldListe& GetMaterialFelder();
const TagListe& GetMaterialTags();
const FeldListe& GetMatKennwFelder();
const TagListe& GetMatKennwTags();
const FeldListe& GetQuerschnFelder();
const TagListe& GetQuerschnTags();
const FeldListe& GetHerstellFelder();
const TagListe& GetHerstellTags();
const FeldListe& GetWaermeDBFelder();
const TagListe& GetWaermeDBTags();
const FeldListe& GetWrzBttFelder();
const TagListe& GetWrzBttTags();
const FeldListe& GetBrstFelder();
const TagListe& GetBrstTags();
const FeldListe& GetSonstFelder();
const TagListe& GetSonstTags();
const FeldListe& GetInfoDBFelder();
const TagListe& GetInfoDBTags();
const FeldListe& GetZetaZubFelder();
const TagListe& GetZetaZubTags();
const FeldListe& GetBildFelder();
const TagListe& GetBildTags();
const FeldListe& GetVarianteFelder();
const FeldListe& GetAnwenderFelder();
const TagListe& GetAnwenderTags();  // empty
const FeldListe& GetKlimaFelder();
const FeldListe& GetPlzOrtFelder();
const TagListe& GetPlzOrtTags();
const FeldListe& GetSaugerFelder();
const TagListe& GetSaugerTags();
const FeldListe& GetAdresseFelder();
const TagListe& GetAdresseTags();
const FeldListe& GetBemerkungFelder();
const TagListe& GetBemerkungTags();  // empty
const TagListe& KeineTags();

// Every table of the database folder, in the order the database object
// opens them, with the user and climate tables at the end.
const std::vector<TabellenLayout>& AlleTabellenLayouts();
// The layout of a table by name (without regard to case); null when none.
const TabellenLayout* FindeTabellenLayout(std::string_view name);
