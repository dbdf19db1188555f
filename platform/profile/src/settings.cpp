#include "platform/profile/settings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/profile/inidienste.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace zv::profile {

std::string registryFile(std::string_view keyPath) {
  std::string path = sys::joinPath(sys::configHome(), "registry");
  std::size_t pos = 0;
  std::string rel;
  while (pos <= keyPath.size()) {
    auto end = keyPath.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = keyPath.size();
    const std::string_view part = keyPath.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == "." || part == "..") continue;
    rel = sys::joinPath(rel, part);
  }
  if (rel.empty()) rel = "default";
  const std::string file = sys::joinPath(path, rel) + ".ini";
  // The registry makes a key when a program opens it: the folders that
  // stand in for the keys above are made here, so that a program's first
  // save of its settings (and what it keeps beside them) finds its folder,
  // whichever program of the suite comes first.
  sys::makeFolders(file.substr(0, file.rfind('/')));
  return file;
}

std::string winIniFile() { return sys::joinPath(sys::configHome(), "win.ini"); }

namespace {

// The locales (language_TERRITORY) whose numbers the C library writes with
// a decimal comma, from its locale sources (glibc 2.36); every other one
// writes a point. Modifiers ("@euro", "@latin") do not change it.
constexpr std::array<std::string_view, 120> kKommaLocales = {
    "ab_GE",  "agr_PE", "an_ES",  "ast_ES", "ayc_PE", "az_AZ",  "be_BY",  "bg_BG",  "br_FR",  "bs_BA",
    "ca_AD",  "ca_ES",  "ca_FR",  "ca_IT",  "ce_RU",  "crh_UA", "cs_CZ",  "csb_PL", "cv_RU",  "da_DK",
    "de_AT",  "de_BE",  "de_DE",  "de_IT",  "de_LU",  "dsb_DE", "el_CY",  "el_GR",  "en_DK",  "es_AR",
    "es_BO",  "es_CL",  "es_CO",  "es_CR",  "es_CU",  "es_EC",  "es_ES",  "es_PE",  "es_PY",  "es_UY",
    "es_VE",  "et_EE",  "eu_ES",  "eu_FR",  "ff_SN",  "fi_FI",  "fo_FO",  "fr_BE",  "fr_CA",  "fr_FR",
    "fr_LU",  "fur_IT", "fy_DE",  "fy_NL",  "gl_ES",  "hr_HR",  "hsb_DE", "ht_HT",  "hu_HU",  "ia_FR",
    "id_ID",  "is_IS",  "it_IT",  "ka_GE",  "kab_DZ", "kk_KZ",  "kl_GL",  "ku_TR",  "ky_KG",  "lb_LU",
    "li_BE",  "li_NL",  "lij_IT", "ln_CD",  "lt_LT",  "lv_LV",  "mg_MG",  "mhr_RU", "mk_MK",  "mn_MN",
    "nb_NO",  "nds_DE", "nds_NL", "nl_AW",  "nl_BE",  "nl_NL",  "nn_NO",  "oc_FR",  "os_RU",  "pap_AW",
    "pap_CW", "pl_PL",  "pt_BR",  "pt_PT",  "quz_PE", "ro_RO",  "ru_RU",  "ru_UA",  "rw_RW",  "sah_RU",
    "sc_IT",  "se_NO",  "sgs_LT", "sk_SK",  "sl_SI",  "sq_AL",  "sq_MK",  "sr_ME",  "sr_RS",  "sv_FI",
    "sv_SE",  "szl_PL", "tg_TJ",  "tr_CY",  "tr_TR",  "tt_RU",  "uk_UA",  "vi_VN",  "wa_BE",  "wo_SN",
};
static_assert(std::is_sorted(kKommaLocales.begin(), kKommaLocales.end()));

}  // namespace

std::string decimalSeparatorOfLocaleName(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  const std::size_t ende = name.find_first_of(".@");
  std::string_view basis = name.substr(0, ende);
  std::string schluessel(basis);
  if (basis.find('_') == std::string_view::npos && !basis.empty()) {
    schluessel += '_';
    for (char c : basis) schluessel += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return std::binary_search(kKommaLocales.begin(), kKommaLocales.end(), std::string_view(schluessel)) ? ","
                                                                                                       : ".";
}

std::string numericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
    if (const char* wert = std::getenv(variable); wert && *wert) return wert;
  return "C";
}

std::string decimalSeparator() {
  std::string fromSetting;
  IniLeseString("intl", "sDecimal", fromSetting, winIniFile(), "");
  if (!fromSetting.empty()) return fromSetting;
  // The user's locale without touching the process locale.
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
    std::string sep = ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    if (radix && *radix) sep = radix;
    freelocale(loc);
    return sep;
  }
  // The locale the desktop names is not generated here: its name still
  // says how its users write numbers.
  return decimalSeparatorOfLocaleName(numericLocaleName());
}

}  // namespace zv::profile
