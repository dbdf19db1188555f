// Readers of the maintenance files that fill reference tables: geodetic
// heights ("geoname.txt"), translated designations ("dbTexte.txt"), places
// ("phonex data.csv"), climate ("klimaGUS.txt") and the range extension of
// the heat-generator database. They only parse; the table objects store.
//
// Texts arrive in Windows-1252 (the files come from Windows tools) and are
// returned in UTF-8. An empty field between two separators is a field: it
// keeps its position, so the fields behind it keep theirs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits at `sep`, keeping empty fields ("a;;b" gives three fields).
std::vector<std::string> TeileFelder(std::string_view text, char sep);
// Splits at CR and LF; empty lines are left out.
std::vector<std::string> TeileZeilen(std::string_view text);

// geoname.txt: "... (12345,'Ort',123 ...)": postcode padded to five digits,
// the place name without its enclosing quotes, the height. Nothing for a
// line without "(...)" or with fewer than three values.
struct GeoHoehe {
  std::string plz, ort;
  double hoehe = 0.0;
};
std::optional<GeoHoehe> LiesGeoNameZeile(std::string_view zeileCp1252);

// dbTexte.txt: "alt;neu". Nothing for a line without ";".
struct TextUebersetzung {
  std::string alt, neu;
};
std::optional<TextUebersetzung> LiesTextUebersetzung(std::string_view zeileCp1252);

// "phonex data.csv": fields separated by ";"; a field that holds a double
// quote starts the next record. Each record has place, height, postcode and
// picture file name; fields a record lacks stay empty (an empty height is
// -99, not known).
struct PhonexOrt {
  std::string ort;
  long geoh = 0;
  std::string plz, jpg;
};
std::vector<PhonexOrt> LiesPhonexDaten(std::string_view textCp1252);

// "klimaGUS.txt": one city per line, "id;country;region;city;temperature;
// permission" (permission a whole number, not 0 = permitted).
struct KlimaZeile {
  long id = 0;
  std::string land, region, stadt;
  double temperatur = 0.0;
  bool erlaubt = false;
};
std::vector<KlimaZeile> LiesKlimaGUS(std::string_view textCp1252);

// The range-extension file of the heat-generator database: 21 fields a
// line. Nothing for a line with fewer fields.
inline constexpr int kSortimentFelder = 21;
std::optional<std::vector<std::string>> LiesSortimentZeile(std::string_view zeileCp1252);
// Fuel number (BRSTNR) of a fuel name of that file, or nothing for a name
// the file format does not know.
std::optional<int> SortimentBrennstoffNr(std::string_view name);
