#include "calc/shell/planungsdaten.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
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

bool IstLeer(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// What the reading makes of a value of a number key.
enum class Befund {
  Zahl,            // a number as a whole (or empty: 0)
  KeineZahl,       // not a number as a whole
  KeineGanzeZahl,  // a count with a fraction
  AusserBereich,   // a count beyond the whole numbers the plant holds
  ZuGross,         // beyond every double
  ZuNaheNull,      // so near 0 that nothing of it is left in a double
};

// Reads the value with the C library's conversion ("1e3" is 1000); a count
// is taken only when it is whole and fits an int, never converted beyond
// that range.
Befund Lies(const std::string& s, bool ganz, double& z) {
  z = 0.0;
  if (IstLeer(s)) return Befund::Zahl;
  std::size_t gelesen = 0;
  z = zv::text::parseDouble(s, &gelesen);
  if (gelesen == 0 || !IstLeer(std::string_view(s).substr(gelesen))) return Befund::KeineZahl;
  // Digits 1 to 9 before the exponent that end as 0 fell below the
  // smallest double.
  const std::string_view mantisse = std::string_view(s).substr(0, s.find_first_of("eE"));
  const bool nichtNull = mantisse.find_first_of("123456789") != std::string_view::npos;
  if (!std::isfinite(z)) return Befund::ZuGross;
  if (nichtNull && !std::isnormal(z)) return Befund::ZuNaheNull;
  if (!ganz) return Befund::Zahl;
  if (z != std::trunc(z)) return Befund::KeineGanzeZahl;
  if (z < std::numeric_limits<int>::min() || z > std::numeric_limits<int>::max()) return Befund::AusserBereich;
  return Befund::Zahl;
}

bool IstUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

// The value as the message quotes it: readable whichever code page the file
// has, without control characters, and not longer than a line.
std::string Zitat(const std::string& w) {
  std::string t = IstUtf8(w) ? w : zv::text::cp1252ToUtf8(w);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  constexpr std::size_t kZeichen = 40;
  return zv::text::charCount(t) > kZeichen ? zv::text::leftChars(t, kZeichen) + "…" : t;
}

}  // namespace

std::string CPlanungsDaten::ZahlfehlerText() const {
  std::string t;
  for (const auto& z : Zahlfehler) t += (t.empty() ? "" : "\n") + z;
  return t;
}

void CPlanungsDaten::Lese(const std::string& text) {
  using Setzer = std::function<void(const std::string&, const std::string&)>;
  // A value that is no usable number goes into Zahlfehler by key and value;
  // the key then keeps the number the C library reads from its start (a
  // count clamped to an int, nothing beyond a double), and the plant is not
  // built from it.
  const auto lies = [this](const std::string& schluessel, const std::string& w, bool ganz) {
    double z = 0.0;
    const Befund b = Lies(w, ganz, z);
    if (b == Befund::Zahl) return z;
    std::string m = "Der Wert „" + Zitat(w) + "“ von " + schluessel;
    switch (b) {
      case Befund::KeineZahl:
        m += ganz ? " ist keine ganze Zahl" : " ist keine Zahl";
        if (w.find(',') != std::string::npos) m += " (Zahlen der Eingabedatei haben einen Dezimalpunkt)";
        break;
      case Befund::KeineGanzeZahl: m += " ist keine ganze Zahl"; break;
      case Befund::AusserBereich: m += " ist keine ganze Zahl von -2147483648 bis 2147483647"; break;
      case Befund::ZuGross: m += " ist zu groß"; break;
      default: m += " liegt zu nahe an 0"; break;
    }
    Zahlfehler.push_back(m + ".");
    if (ganz) return static_cast<double>(zv::text::parseLong(w));
    return std::isfinite(z) ? z : 0.0;
  };
  auto d = [&lies](double& z) {
    return Setzer([&z, &lies](const std::string& k, const std::string& w) { z = lies(k, w, false); });
  };
  auto i = [&lies](int& z) {
    return Setzer([&z, &lies](const std::string& k, const std::string& w) { z = static_cast<int>(lies(k, w, true)); });
  };
  const std::map<std::string, Setzer, std::less<>> schluessel = {
      {"BRE_LAND", [this](const std::string&, const std::string& w) { BRE_LAND = w; }},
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
      d(DABGAS)(f[1], f[2]);
      continue;
    }
    const auto it = schluessel.find(f[1]);
    if (it != schluessel.end()) it->second(f[1], f[2]);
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
