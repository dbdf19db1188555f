#include "quote/document/katalog_layouts.h"

using zv::xbase::FieldDef;

KatalogTags KatalogLayout::EngineTags() const {
  KatalogTags t;
  for (const auto& k : tags) t.emplace_back(k.name, k.ausdruck, "", k.unique == KAT_UNIQUE_STILL);
  return t;
}

const KatalogLayout& SystemsLayout() {
  static const KatalogLayout l{"SYSTEMS",
                               {{"SYSNR", 'N', 10}, {"HERST", 'C', 24}, {"BEZEICH", 'C', 50}, {"DURCHM", 'M', 10},
                                {"ENABLE", 'N', 2}, {"AUS_KURZ", 'M', 10}, {"AUS_LANG", 'M', 10}, {"WG", 'C', 3},
                                {"ZUBEHOER", 'N', 1}, {"POS", 'N', 3}, {"VERB", 'L', 1}, {"SCHORN", 'L', 1}},
                               {{"PRIMKEY", "STR (SYSNR, 10, 0)", KAT_UNIQUE_FEHLER},
                                {"BEZEICH", "BEZEICH", KAT_UNIQUE_NEIN},
                                {"WG", "WG", KAT_UNIQUE_NEIN},
                                {"POS", "STR (POS, 3, 0)", KAT_UNIQUE_NEIN}}};
  return l;
}

const KatalogLayout& ArtikelLayout() {
  static const KatalogLayout l{
      "ARTIKEL",
      {{"ARTNR", 'C', 15}, {"SYSNR", 'N', 10}, {"MATCH", 'C', 15}, {"DURCHM", 'N', 4}, {"DM2", 'N', 4},
       {"SORT", 'C', 8}, {"ARTBEZ1", 'C', 64}, {"ARTBEZ2", 'C', 64}, {"ARTGR", 'N', 3}, {"ME", 'C', 1},
       {"PE", 'C', 1}, {"VKPREIS", 'N', 8, 2}, {"EURO", 'N', 8, 2}, {"BAUTEILNR", 'N', 5}, {"MASZNR", 'N', 8},
       {"ZUSATZ", 'M', 10}, {"IDENTNR", 'C', 20}, {"GEWICHT", 'N', 10, 3}, {"ENABLE", 'N', 1}},
      {{"PRIMKEY", "ARTNR", KAT_UNIQUE_NEIN},
       {"SORT", "STR (SYSNR, 10, 0) + STR (DURCHM, 4, 0) + SORT", KAT_UNIQUE_NEIN},
       {"MATCH", "MATCH", KAT_UNIQUE_NEIN},
       {"IDENTNR", "IDENTNR", KAT_UNIQUE_NEIN},
       {"AUSW", "STR (SYSNR, 10, 0) + STR (DURCHM, 4, 0)", KAT_UNIQUE_NEIN},
       {"ARTGR", "ARTGR", KAT_UNIQUE_NEIN}}};
  return l;
}

const KatalogLayout& SysartiLayout() {
  static const KatalogLayout l{
      "SYSARTI",
      {{"SYSNR", 'N', 10}, {"ARTNR", 'C', 15}, {"DURCHM", 'N', 4}, {"SORT", 'C', 8}, {"FARBE", 'N', 10}},
      {{"PRIMKEY", "ARTNR", KAT_UNIQUE_NEIN},
       {"SEARCH", "STR (SYSNR, 10, 0) + STR(DURCHM, 4, 0)", KAT_UNIQUE_NEIN},
       {"SYSNR", "SYSNR", KAT_UNIQUE_NEIN},
       {"DURCHM", "DURCHM", KAT_UNIQUE_NEIN},
       {"SEARCHART", "STR(SYSNR,10,0)+ARTNR+STR(DURCHM,4,0)", KAT_UNIQUE_NEIN},
       {"SORT", "SORT", KAT_UNIQUE_NEIN},
       {"ARTNRSYS", "STR(SYSNR,10,0)+ARTNR", KAT_UNIQUE_NEIN}}};
  return l;
}

namespace {

KatalogFelder MitMaszen(KatalogFelder anfang, char typ, int laenge, int dez, KatalogFelder ende) {
  for (int i = 1; i <= 10; ++i) anfang.emplace_back("M" + std::to_string(i), typ, laenge, dez);
  for (auto& f : ende) anfang.push_back(f);
  return anfang;
}

}  // namespace

const KatalogLayout& ZuordLayout() {
  static const KatalogLayout l{"ZUORD", MitMaszen({{"ZUORDNR", 'N', 3}, {"BEZEICH", 'C', 32}}, 'C', 24, 0, {}),
                               {{"PRIMKEY", "STR (ZUORDNR, 3, 0)", KAT_UNIQUE_FEHLER},
                                {"BEZEICH", "BEZEICH", KAT_UNIQUE_NEIN}}};
  return l;
}

const KatalogLayout& MaszeLayout() {
  static const KatalogLayout l{
      "MASZE",
      MitMaszen({{"ZUORDNR", 'N', 3}}, 'N', 7, 1, {{"MUFFE", 'N', 1}, {"ARTNR", 'C', 15}, {"ZEICHNR", 'C', 6}}),
      {{"PRIMKEY", "ARTNR", KAT_UNIQUE_STILL}, {"ZEICHKEY", "ZEICHNR", KAT_UNIQUE_NEIN}}};
  return l;
}

const KatalogLayout& SonderarLayout() {
  static const KatalogLayout l{
      "SONDERAR",
      {{"ARTNR", 'C', 15}, {"SYSNR", 'N', 3}, {"MATCH", 'C', 15}, {"DURCHM", 'N', 4}, {"DM2", 'N', 4},
       {"SORT", 'C', 7}, {"ARTBEZ1", 'C', 64}, {"ARTBEZ2", 'C', 64}, {"ARTGR", 'N', 3}, {"ME", 'C', 1},
       {"PE", 'C', 1}, {"VKPREIS", 'N', 8, 2}, {"EURO", 'N', 8, 2}, {"ZEICHNR", 'N', 5}, {"MASZNR", 'N', 8},
       {"ZUSATZ", 'M', 10}, {"GEWICHT", 'N', 10, 3}},
      {{"PRIMKEY", "ARTNR", KAT_UNIQUE_STILL}, {"MATCH", "MATCH", KAT_UNIQUE_STILL}}};
  return l;
}

const KatalogLayout& ExtraLayout() {
  static const KatalogLayout l{"EXTRA",
                               {{"NUMMER", 'N', 3}, {"BEZEICH", 'M', 10}, {"PREIS", 'N', 8, 2}, {"EURO", 'N', 8, 2}},
                               {{"PRIMKEY", "STR (NUMMER, 3, 0)", KAT_UNIQUE_FEHLER}}};
  return l;
}

const std::vector<const KatalogLayout*>& KatalogLayouts() {
  static const std::vector<const KatalogLayout*> l{&SonderarLayout(), &SystemsLayout(), &SysartiLayout(),
                                                   &ZuordLayout(),    &MaszeLayout(),   &ArtikelLayout(),
                                                   &ExtraLayout()};
  return l;
}
