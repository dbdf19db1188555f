#include "calc/tables/layouts.h"

#include "platform/text/codepage.h"

using zv::xbase::FieldDef;
using zv::xbase::TagDef;

namespace {

FieldDef C(const char* n, int len) { return {n, 'C', len, 0}; }
FieldDef N(const char* n, int len, int dec = 0) { return {n, 'N', len, dec}; }
FieldDef L(const char* n) { return {n, 'L', 1, 0}; }
FieldDef M(const char* n) { return {n, 'M', 10, 0}; }
TagDef T(const char* n, const char* expr, bool descending = false) { return {n, expr, "", false, descending}; }

}  // namespace

const TagListe& KeineTags() {
  static const TagListe t;
  return t;
}

const FeldListe& GetBauartFelder() {
  static const FeldListe f = {
      C("BEZEICHNUN", 60), N("WA", 6, 4), N("WDW", 6, 3), N("WDWGRUPPE", 2), N("RAUHIGKEIT", 6, 4),
      N("WDWINDEX", 2), N("S1", 3), N("S2", 3), N("S3", 3), N("S4", 3), N("S5", 3),
      N("W1", 6, 4), N("W2", 6, 4), N("W3", 6, 4), N("W4", 6, 4), N("W5", 6, 4),
      N("MAXWINKEL", 6, 3), N("SYSNR", 5), N("VERWENDUNG", 5), N("HERSTELLER", 4), N("TYP", 3),
      C("ZNR", 50), N("KATINDEX", 3), L("VERB"), L("FU"), L("SCHACHT"), L("EROHR"), L("PUE"),
      L("LAS_HL"), L("LAS_NHL"), L("AUFSATZ"), N("RAUSEN", 6, 4), N("TMAX", 5, 1), L("SCHORN"),
      L("WDWCALC"), L("SHFT_NH"), L("SHFT_GLH"), L("SHFT_GEH"), N("RSCHACHT", 6, 4), C("KLASSI", 100),
      C("CENR", 20), C("KLNORM", 20), C("GUELTIG", 4)};
  return f;
}
const TagListe& GetBauartTags() {
  static const TagListe t = {T("PRIMARY", "HERSTELLER"), T("KEY_SYS", "SYSNR")};
  return t;
}

const FeldListe& GetMaterialFelder() {
  static const FeldListe f = {C("BEZ", 50), N("MATNR", 20, 5), L("LUFT"), L("EROHR"),
                              L("SCHACHT"), L("DAEMM"), L("WAND")};
  return f;
}
const TagListe& GetMaterialTags() {
  static const TagListe t = {T("PRIMARY", "MATNR"), T("TAG_BEZ", "BEZ")};
  return t;
}

const FeldListe& GetMatKennwFelder() {
  static const FeldListe f = {N("MATNR", 3), N("WDW", 9, 4), N("WLZ", 9, 4), N("TEMP", 5, 1),
                              N("SDICKE", 6, 3)};
  return f;
}
const TagListe& GetMatKennwTags() {
  static const TagListe t = {T("PRIMARY", "MATNR"), T("PRIM2", "STR(MATNR)+STR(TEMP)+STR(SDICKE)")};
  return t;
}

const FeldListe& GetQuerschnFelder() {
  static const FeldListe f = {N("QFORM", 2), N("SYSNR", 5), N("WEITE1", 6, 3), N("WEITE2", 6, 3),
                              N("WA", 6, 4), N("QFORM_S", 2), N("W1_S", 6, 3), N("W2_S", 6, 3),
                              N("WA_S", 6, 4)};
  return f;
}
const TagListe& GetQuerschnTags() {
  static const TagListe t = {
      T("K_SYS", "STR(SYSNR,5)"), T("K_QFORM", "STR(QFORM,1)"),
      T("K_WEITE", "STR(WEITE1, 5, 3)+STR(WEITE2, 5, 3)"), T("PRIMARY", "STR(SYSNR,5)+STR(QFORM,2)"),
      T("FINDWA", "STR(SYSNR,5)+STR(QFORM,2)+STR(WEITE1, 5, 3)+STR(WEITE2, 5, 3)")};
  return t;
}

const FeldListe& GetHerstellFelder() {
  static const FeldListe f = {C("HERSTELLER", 50), C("STRASSE", 50), N("PLZPOSTFAC", 20, 5),
                              N("PLZ", 20, 5), C("ORT", 50), C("TEL", 50), C("FAX", 50), M("INFO"),
                              N("VONWAS", 20, 5), N("HNR", 20, 5), C("BRST", 60), C("EMAIL", 50),
                              C("WWW", 50), C("NAME", 50)};
  return f;
}
const TagListe& GetHerstellTags() {
  static const TagListe t = {T("PRIMARY", "HNR"), T("KEY_V", "VONWAS")};
  return t;
}

const FeldListe& GetWaermeDBFelder() {
  static const FeldListe f = {
      N("BRENNSTOFF", 2), N("QN", 12, 5), N("QF", 12, 5), N("ETA", 10, 5), N("CO2", 10, 5),
      N("O2", 10, 5), N("M", 10, 5), N("TW", 10, 5), N("PW", 10, 5), N("PWU", 10, 5), N("QFORM", 2),
      N("DHW", 10, 5), N("L1", 10, 5), N("L2", 10, 5), N("QN_TL", 12, 5), N("QF_TL", 12, 5),
      N("ETA_TL", 10, 5), N("CO2_TL", 10, 5), N("O2_TL", 10, 5), N("M_TL", 10, 5), N("TW_TL", 10, 5),
      N("PW_TL", 10, 5), N("PWU_TL", 10, 5), N("VOL", 10, 5), N("VOL_TL", 10, 5), N("FEU_BR", 10, 5),
      N("FEU_H", 10, 5), N("TLFLAG", 1), N("VOLFLAG", 1), N("VOLO2", 10, 5), N("QF_F", 1),
      N("ETA_F", 1), N("CO2_F", 1), N("M_F", 1), N("PW_F", 1), N("QF_F_TL", 1), N("ETA_F_TL", 1),
      N("CO2_F_TL", 1), N("M_F_TL", 1), N("PW_F_TL", 1), N("PWUFLAG", 1), C("HERSTELLER", 50),
      C("TYP", 50), C("TYPSOUND", 10), C("BAUJAHR", 50), L("HAND"), N("DHA", 10, 5),
      C("KENNZEICH", 20), C("ERFASSDAT", 10), C("QST", 16), C("PST", 16), N("BRST", 2),
      N("BETA", 5, 2), N("KONZ", 1), C("CENR", 20), N("WRZNR", 6), N("PFMAX", 10, 5)};
  return f;
}
const TagListe& GetWaermeDBTags() {
  static const TagListe t = {
      T("PRIMARY", "LEFT(HERSTELLER,15)+TYP+STR(BRENNSTOFF)+STR(QN,10,1)+LEFT(BAUJAHR,10)"),
      T("KEY_H", "HERSTELLER"),
      T("KEY_H_BRST", "HERSTELLER+STR(BRENNSTOFF)"),
      T("KEY_T", "TYP"),
      T("KEY_B", "BAUJAHR"),
      T("KEY_QN", "QN"),
      T("KEY_TSND", "TYPSOUND"),
      T("PRIM_E", "LEFT(HERSTELLER,15)+TYP+STR(BRST)+STR(QN,10,1)+LEFT(BAUJAHR,10)", true),
      T("KEY_H_B_E", "HERSTELLER+STR(BRST)"),
      T("KEY_WRZNR", "WRZNR")};
  return t;
}

const FeldListe& GetWrzBttFelder() {
  static const FeldListe f = {
      N("QN", 12, 5), N("QF", 12, 5), N("ETA", 10, 5), N("CO2", 10, 5), N("M", 10, 5), N("TW", 10, 5),
      N("PW", 10, 5), N("PWU", 10, 5), N("B0", 12, 3), N("B2", 12, 3), N("Y1", 12, 3), N("Y2", 12, 3),
      N("QFORM", 2), N("DHW", 10, 5), N("L1", 10, 5), N("L2", 10, 5), N("QN_TL", 12, 5),
      N("QF_TL", 12, 5), N("ETA_TL", 10, 5), N("CO2_TL", 10, 5), N("O2_TL", 10, 5), N("M_TL", 10, 5),
      N("TW_TL", 10, 5), N("PW_TL", 10, 5), N("PWU_TL", 10, 5), N("B0_TL", 12, 3), N("B2_TL", 12, 3),
      N("Y1_TL", 12, 3), N("Y2_TL", 12, 3), N("TLFLAG", 1), N("PWUFLAG", 1), C("HERSTELLER", 50),
      C("TYP", 50), C("BAUJAHR", 50), L("HAND"), N("DHA", 10, 5), C("KENNZEICH", 20),
      C("ERFASSDAT", 10), N("BRST", 2), N("BETA", 5, 2), N("KONZ", 1), C("CENR", 20), N("WRZNR", 6),
      N("PFMAX", 10, 5), N("PFMAX_TL", 10, 5), N("TGB", 10, 5)};
  return f;
}
const TagListe& GetWrzBttTags() {
  static const TagListe t = {T("PRIMARY", "WRZNR"), T("KEY_H", "HERSTELLER"),
                             T("KEY_H_B", "HERSTELLER+STR(BRST)")};
  return t;
}

const FeldListe& GetBrstFelder() {
  static const FeldListe f = {
      C("BRST", 20), N("BRSTNR", 2), N("RESID", 5), N("GRUPPE", 2), N("CO2MAX", 6, 2), N("FM1", 5, 2),
      N("FM2", 6, 3), N("FR_OK", 7, 4), N("FR_MK", 7, 4), N("FC0", 5, 1), N("FC1", 6, 3),
      N("FC2", 9, 6), N("FC3", 7, 4), N("FW", 5), N("FS1", 6, 1), N("FS2", 6, 1), N("FX1", 6, 1),
      N("FX2", 6, 3), N("FX3", 6, 1), N("ATMO", 1), N("FLAG_A", 1), N("FLAG_O", 1), N("FLAG_L", 1),
      N("FLAG_B", 1), N("RESID1", 5), N("RESID2", 5), L("AKTIV"), N("HU", 5, 2)};
  return f;
}
const TagListe& GetBrstTags() {
  static const TagListe t = {T("BRSTNR", "brstnr")};
  return t;
}

const FeldListe& GetSonstFelder() {
  static const FeldListe f = {C("KEY", 5), C("BEZ", 50), M("WERTE")};
  return f;
}
const TagListe& GetSonstTags() {
  static const TagListe t = {T("PRIMARY", "KEY")};
  return t;
}

const FeldListe& GetInfoDBFelder() {
  static const FeldListe f = {N("INFOID", 20, 5), M("INFO")};
  return f;
}
const TagListe& GetInfoDBTags() {
  static const TagListe t = {T("PRIMARY", "STR(INFOID,3)")};
  return t;
}

const FeldListe& GetZetaZubFelder() {
  static const FeldListe f = {C("HERSTELLER", 50), C("BEZ", 50), N("ZOFFEN", 7, 3), N("ZZU", 7, 3),
                              N("POFFEN", 7, 3), N("PZU", 7, 3), N("TYP", 2), N("DIN", 2)};
  return f;
}
const TagListe& GetZetaZubTags() {
  static const TagListe t = {T("PRIMARY", "TRIM(HERSTELLER)+STR(TYP,2,0)"), T("TYP", "TYP")};
  return t;
}

const FeldListe& GetBildFelder() {
  static const FeldListe f = {N("PICID", 4), M("PICTURE"), C("KBZ", 30), C("FNAME", 30)};
  return f;
}
const TagListe& GetBildTags() {
  static const TagListe t = {T("PICID", "PICID")};
  return t;
}

const FeldListe& GetVarianteFelder() {
  static const FeldListe f = {N("BART", 6), C("VARIANTE", 50), M("CONFIG")};
  return f;
}

const FeldListe& GetAnwenderFelder() {
  static const FeldListe f = {C("SNR", 16), C("NAME1", 50), C("NAME2", 50), C("STRASSE", 50),
                              C("PLZORT", 50), C("TEL", 20), C("FAX", 20), C("HANDY", 20),
                              C("EMAIL", 50), C("WWW", 30), C("NAME3", 50)};
  return f;
}
const TagListe& GetAnwenderTags() { return KeineTags(); }

const FeldListe& GetKlimaFelder() {
  static const FeldListe f = {N("ID", 19, 5), C("LAND", 50), C("REGION", 50), C("STADT", 50),
                              N("TEMPERATUR", 19, 5), L("ERLAUBT")};
  return f;
}

const FeldListe& GetPlzOrtFelder() {
  static const FeldListe f = {C("PLZ", 10), C("ORT", 50), C("LAND", 50), N("GEOH", 5), L("HAND"),
                              C("JPG", 12), N("ID", 5), C("LIEFER", 30)};
  return f;
}
const TagListe& GetPlzOrtTags() {
  static const TagListe t = {T("PLZ", "PLZ"), T("KEYORT", "UPPER(LEFT(ORT,1))"), T("ID", "ID")};
  return t;
}

const FeldListe& GetSaugerFelder() {
  static const FeldListe f = {C("BEZEICHNUN", 30), C("TYP", 30), N("VOLMIN", 20, 5), N("VOLMAX", 20, 5),
                              C("A", 15), C("B", 15), C("C", 15), C("D", 15), C("LAND", 4), C("BMP", 8),
                              N("HERSTELLER", 11), N("EINSATZ", 2), N("OMEGA", 7, 1)};
  return f;
}
const TagListe& GetSaugerTags() {
  static const TagListe t = {T("HERSTELLER", "HERSTELLER"),
                             T("PRIMARY", "STR(HERSTELLER)+LAND+STR(EINSATZ)+STR(VOLMAX)"),
                             T("LAND", "LAND+STR(EINSATZ)")};
  return t;
}

const FeldListe& GetAdresseFelder() {
  static const FeldListe f = {C("MATCH", 10), C("NAME1", 50), C("NAME2", 50), C("NAME1_SOUN", 4),
                              C("STRASSE", 50), C("PLZ", 10), C("ORT", 50), C("LAND", 50),
                              C("TELEFON", 50), C("TELEFAX", 50), C("ANSPRECH", 50), M("BEMERKUNG"),
                              C("EMAIL", 50), C("URL", 50), M("DUMMY"), C("HANDY", 15)};
  return f;
}
const TagListe& GetAdresseTags() {
  static const TagListe t = {T("PRIMARY", "MATCH"), T("SOUND", "NAME1_SOUN")};
  return t;
}

const FeldListe& GetBemerkungFelder() {
  static const FeldListe f = {C("MATCH", 20), M("BEMERKUNG"), M("RTFBEMERK")};
  return f;
}
const TagListe& GetBemerkungTags() { return KeineTags(); }

const std::vector<TabellenLayout>& AlleTabellenLayouts() {
  static const std::vector<TabellenLayout> l = {
      {"BAUART", "B", GetBauartFelder(), GetBauartTags()},
      {"MATERIAL", "M", GetMaterialFelder(), GetMaterialTags()},
      {"MATKENNW", "M", GetMatKennwFelder(), GetMatKennwTags()},
      {"HERSTELL", "H", GetHerstellFelder(), GetHerstellTags()},
      {"QUERSCHN", "B", GetQuerschnFelder(), GetQuerschnTags()},
      {"INFODB", "", GetInfoDBFelder(), GetInfoDBTags()},
      {"PLZORT", "P", GetPlzOrtFelder(), GetPlzOrtTags()},
      {"SAUGER", "", GetSaugerFelder(), GetSaugerTags()},
      {"ADRESSE", "A", GetAdresseFelder(), GetAdresseTags()},
      {"BEMERKUN", "", GetBemerkungFelder(), GetBemerkungTags()},
      {"WAERMEDB", "W", GetWaermeDBFelder(), GetWaermeDBTags()},
      {"SONST", "B", GetSonstFelder(), GetSonstTags()},
      {"ZETAZUB", "", GetZetaZubFelder(), GetZetaZubTags()},
      {"ZVNPICT", "", GetBildFelder(), GetBildTags()},
      {"VARIANTE", "", GetVarianteFelder(), KeineTags()},
      {"BRST", "", GetBrstFelder(), GetBrstTags()},
      {"ZVNANWENDER", "A", GetAnwenderFelder(), KeineTags()},
      {"KLIMA", "", GetKlimaFelder(), KeineTags()},
      {"WrzBTT", "W", GetWrzBttFelder(), GetWrzBttTags()},
  };
  return l;
}

const TabellenLayout* FindeTabellenLayout(std::string_view name) {
  for (const auto& l : AlleTabellenLayouts())
    if (zv::text::equalsNoCase(l.name, name)) return &l;
  return nullptr;
}
