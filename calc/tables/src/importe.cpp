#include "calc/tables/importe.h"


#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

namespace {

std::string Utf8(std::string_view cp1252) { return zv::text::cp1252ToUtf8(cp1252); }

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

std::string OhneAnfuehrung(std::string s) {
  if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

std::vector<std::string> TeileFelder(std::string_view text, char sep) {
  std::vector<std::string> felder;
  std::size_t start = 0;
  for (;;) {
    const std::size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      felder.emplace_back(text.substr(start));
      return felder;
    }
    felder.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

std::vector<std::string> TeileZeilen(std::string_view text) {
  std::vector<std::string> zeilen;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t pos = text.find_first_of("\r\n", start);
    if (pos == std::string_view::npos) pos = text.size();
    if (pos > start) zeilen.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  return zeilen;
}

std::optional<GeoHoehe> LiesGeoNameZeile(std::string_view zeile) {
  const auto auf = zeile.find('(');
  if (auf == std::string_view::npos) return std::nullopt;
  const auto zu = zeile.find(')', auf + 1);
  if (zu == std::string_view::npos) return std::nullopt;
  const auto werte = TeileFelder(zeile.substr(auf + 1, zu - auf - 1), ',');
  if (werte.size() < 3) return std::nullopt;
  GeoHoehe g;
  g.plz = Trim(werte[0]);
  if (g.plz.size() < 5) g.plz.insert(0, 5 - g.plz.size(), '0');
  g.ort = Utf8(OhneAnfuehrung(Trim(werte[1])));
  g.hoehe = zv::text::parseDouble(werte[2]);
  return g;
}

std::optional<TextUebersetzung> LiesTextUebersetzung(std::string_view zeile) {
  const auto pos = zeile.find(';');
  if (pos == std::string_view::npos) return std::nullopt;
  return TextUebersetzung{Utf8(zeile.substr(0, pos)), Utf8(zeile.substr(pos + 1))};
}

std::vector<PhonexOrt> LiesPhonexDaten(std::string_view text) {
  std::vector<PhonexOrt> orte;
  std::vector<std::string> slots;
  auto beende = [&] {
    if (slots.empty()) return;
    slots.resize(4);
    // An empty height is an unknown one (-99), which the height import fills.
    const long geoh = Trim(slots[1]).empty() ? -99 : zv::text::parseLong(slots[1]);
    orte.push_back(PhonexOrt{Utf8(slots[0]), geoh, Utf8(slots[2]), Utf8(slots[3])});
    slots.clear();  // a record never inherits the fields of the one before
  };
  for (const std::string& feld : TeileFelder(text, ';')) {
    if (feld.find('"') != std::string::npos) {
      beende();
    } else if (slots.size() < 4) {
      slots.push_back(Trim(feld));
    }
  }
  beende();  // the last record has no marker behind it
  return orte;
}

std::vector<KlimaZeile> LiesKlimaGUS(std::string_view text) {
  std::vector<KlimaZeile> zeilen;
  for (const std::string& zeile : TeileZeilen(text)) {
    auto f = TeileFelder(zeile, ';');
    f.resize(6);
    KlimaZeile k;
    k.id = zv::text::parseLong(f[0]);
    k.land = Utf8(f[1]);
    k.region = Utf8(f[2]);
    k.stadt = Utf8(f[3]);
    k.temperatur = zv::text::parseDouble(f[4]);
    k.erlaubt = zv::text::parseLong(f[5]) != 0;
    zeilen.push_back(std::move(k));
  }
  return zeilen;
}

std::optional<std::vector<std::string>> LiesSortimentZeile(std::string_view zeile) {
  auto f = TeileFelder(zeile, ';');
  if (static_cast<int>(f.size()) < kSortimentFelder) return std::nullopt;
  f.resize(kSortimentFelder);
  for (auto& s : f) s = Utf8(s);
  return f;
}

std::optional<int> SortimentBrennstoffNr(std::string_view name) {
  // Fuel numbers of the shipped fuel table (see data/README.md).
  static const struct {
    const char* name;
    int nr;
  } kNamen[] = {
      {"Erdgas mit Gebläse", 0},
      {"Erdgas ohne Gebläse", 1},
      {"Flüssiggas mit Gebläse", 4},
      {"Heizöl EL", 6},
      {"Heizöl EL schwefelarm", 6},
      {"Heizöl EL Schwefelgehalt < 50 ppm", 6},
      {"Holz (23,1% Feuchte)", 11},
      {"Pellets (Wassergehalt 10 %)", 13},
      {"Koks", 14},
  };
  for (const auto& n : kNamen)
    if (name == n.name) return n.nr;
  return std::nullopt;
}
