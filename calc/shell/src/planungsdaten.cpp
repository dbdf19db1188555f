#include "calc/shell/planungsdaten.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/cformat.h"

namespace zv::shell {

namespace {

std::vector<std::string> Felder(std::string_view zeile) {
  std::vector<std::string> f;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = zeile.find('\t', start);
    f.emplace_back(zeile.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return f;
}

double Zahl(const std::string& s) { return zv::text::parseDouble(s); }
int Ganz(const std::string& s) { return static_cast<int>(zv::text::parseLong(s)); }

}  // namespace

void CPlanungsDaten::Lese(const std::string& text) {
  using Setzer = std::function<void(const std::string&)>;
  auto d = [](double& z) { return Setzer([&z](const std::string& w) { z = Zahl(w); }); };
  auto i = [](int& z) { return Setzer([&z](const std::string& w) { z = Ganz(w); }); };
  const std::map<std::string, Setzer, std::less<>> schluessel = {
      {"BRE_LAND", [this](const std::string& w) { BRE_LAND = w; }},
      {"ORT_HOEHE", d(ORT_HOEHE)},       {"ORT_TUMG_MAX", d(ORT_TUMG_MAX)}, {"ORT_TUMG_MIN", d(ORT_TUMG_MIN)},
      {"ORT_WIND", d(ORT_WIND)},         {"ORT_KUESTE", i(ORT_KUESTE)},     {"CONT_TRAN", i(CONT_TRAN)},
      {"BRST1_TYPNR", i(Brst1.TypNr)},   {"BRST1_MassVL", d(Brst1.MassVL)}, {"BRST1_MassTL", d(Brst1.MassTL)},
      {"BRST1_TWVL", d(Brst1.TWVL)},     {"BRST1_TWTL", d(Brst1.TWTL)},     {"BRST1_dPwVL", d(Brst1.dPwVL)},
      {"BRST1_dPwTL", d(Brst1.dPwTL)},   {"BRST1_ddTv", d(Brst1.ddTv)},     {"BRST2_TYPNR", i(Brst2.TypNr)},
      {"BRST2_SG", d(Brst2.SG)},         {"BRST2_MassVL", d(Brst2.MassVL)}, {"BRST2_MassTL", d(Brst2.MassTL)},
      {"BRST2_TWVL", d(Brst2.TWVL)},     {"BRST2_TWTL", d(Brst2.TWTL)},     {"BRST2_dPwVL", d(Brst2.dPwVL)},
      {"BRST2_dPwTL", d(Brst2.dPwTL)},   {"BRST2_ddTv", d(Brst2.ddTv)},     {"dHges", d(dHges)},
      {"dHw", d(dHw)},                   {"s_IR", d(s_IR)},                 {"VERB_Laenge", d(VERB_Laenge)},
      {"VERB_Bogen", i(VERB_Bogen)},     {"VERB_Bogen45", i(VERB_Bogen45)}, {"VERB_Daemmung", i(VERB_Daemmung)},
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t ende = text.find_first_of("\r\n", start);
    if (ende == std::string::npos) ende = text.size();
    const std::string_view zeile(text.data() + start, ende - start);
    start = ende + 1;
    if (zeile.empty()) continue;
    const auto f = Felder(zeile);
    if (f.size() < 3) continue;  // kind and key alone set nothing
    if (zv::text::equalsNoCase(f[1], "DABGAS")) {
      DABGAS = Zahl(f[2]);
      continue;
    }
    const auto it = schluessel.find(f[1]);
    if (it != schluessel.end()) it->second(f[2]);
  }
}

int CPlanungsDaten::BrennstoffZeile1() const {
  switch (Brst1.TypNr) {
    case 2: return 2;
    case 6: case 7: case 8: return 4;
    default: return 0;
  }
}

int CPlanungsDaten::BrennstoffZeile2() const {
  if (Brst2.TypNr != 4) return 6;
  if (Brst2.SG < 1.0) return 10;
  if (Brst2.SG < 2.0) return 9;
  if (Brst2.SG < 4.0) return 8;
  return kBrennstoffUndefiniert;
}

}  // namespace zv::shell
