// The layouts of the trade database's tables as the quotation program
// creates, checks and upgrades them: field lists and tag lists handed to the
// table engine. The project tables are a shared format: the customer tool,
// the project tool and the start centre read what the quotation program
// writes, so names, types and widths stay as they are, misspellings
// included ("ALTERTNAT", "ATFAX").
#pragma once

#include <string>
#include <vector>

#include "platform/xbase/schema.h"

struct PrjLayout {
  const char* name;  // table file name without extension
  std::vector<zv::xbase::FieldDef> felder;
  std::vector<zv::xbase::TagDef> tags;
};

const PrjLayout& PrjDruckLayout();   // PRJDRUCK, year folder
const PrjLayout& QebPrjLayout();     // QEBPRJ, year folder
const PrjLayout& PrjAbschLayout();   // PRJABSCH, section folder
const PrjLayout& PrjArtikLayout();   // PRJARTIK, section folder
const PrjLayout& WiedervoLayout();   // WIEDERVO, root folder
const PrjLayout& PlzOrtLayout();     // PLZORT, root folder
const PrjLayout& QebPrjLiLayout();   // QEBPRJLI, year folder
const PrjLayout& RabattLayout();     // RABATT, root folder
const PrjLayout& WgLayout();         // WG, root folder: the product groups of the discounts
const PrjLayout& BemerkunLayout();   // BEMERKUN, root folder
const PrjLayout& AdresseLayout();    // ADRESSE, root folder (created only when missing)
const PrjLayout& ApAdrLayout();      // APADR, root folder (created only when missing)
const PrjLayout& AnwenderLayout();   // ZVNANWENDER, root folder (the calculation program's layout)
