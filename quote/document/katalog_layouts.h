// The layouts of the seven catalogue tables: the field and tag lists from
// which a missing table is created and a missing index is built. They are
// the only definition of the tables.
#pragma once

#include <vector>

#include "platform/xbase/schema.h"

using KatalogFelder = std::vector<zv::xbase::FieldDef>;
using KatalogTags = std::vector<zv::xbase::TagDef>;

// Unique modes of the catalogue tags: 0 duplicates allowed; 20 a duplicate
// key is refused with the engine's error; 25 a duplicate key is left out of
// the tag without an error.
enum KatalogUnique : int { KAT_UNIQUE_NEIN = 0, KAT_UNIQUE_FEHLER = 20, KAT_UNIQUE_STILL = 25 };

struct KatalogTag {
  const char* name;
  const char* ausdruck;
  int unique;
};

struct KatalogLayout {
  const char* name;  // file name in the catalogue folder
  KatalogFelder felder;
  std::vector<KatalogTag> tags;
  // The tags as the engine takes them (unique mode 25 leaves duplicates out;
  // mode 20 is checked by the catalogue's stores).
  KatalogTags EngineTags() const;
};

const KatalogLayout& SystemsLayout();
const KatalogLayout& ArtikelLayout();
const KatalogLayout& SysartiLayout();
const KatalogLayout& ZuordLayout();
const KatalogLayout& MaszeLayout();
const KatalogLayout& SonderarLayout();
const KatalogLayout& ExtraLayout();
// All seven in the order the catalogue opens them.
const std::vector<const KatalogLayout*>& KatalogLayouts();
