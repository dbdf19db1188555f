#include "kwxlib/core/zahlen.h"

#include <clocale>
#include <cmath>
#include <limits>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/werte.h"
#include "platform/profile/settings.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

char DezimalZeichen() { return DezimalTrenner.empty() ? '.' : DezimalTrenner[0]; }

void UebernimmDezimalTrenner() {
  std::setlocale(LC_NUMERIC, "C");
  const std::string trenner = zv::profile::decimalSeparator();
  DezimalTrenner = trenner.empty() ? std::string(".") : trenner;
}

DezimalTrennerSolange::DezimalTrennerSolange(std::string trenner) : vorher_(DezimalTrenner) {
  DezimalTrenner = std::move(trenner);
}

DezimalTrennerSolange::~DezimalTrennerSolange() { DezimalTrenner = vorher_; }

ZahlArt ZahlArtVon(int typ) {
  switch (typ) {
    case KWX_TYP_DEZIMAL_POSITIV: return ZahlArt::DezimalPositiv;
    case KWX_TYP_GANZ: return ZahlArt::Ganz;
    case KWX_TYP_GANZ_POSITIV: return ZahlArt::GanzPositiv;
    default: return ZahlArt::Dezimal;
  }
}

bool IstZahlenTyp(int typ) {
  return typ == KWX_TYP_GANZ || typ == KWX_TYP_GANZ_POSITIV || typ == KWX_TYP_DEZIMAL ||
         typ == KWX_TYP_DEZIMAL_POSITIV;
}

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }
bool istLeer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// „text“ for the messages.
std::string inAnfuehrung(std::string_view text) { return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C"; }

ZahlEingabe abgelehnt(std::string meldung) {
  ZahlEingabe e;
  e.Meldung = std::move(meldung);
  return e;
}

}  // namespace

ZahlEingabe LeseZahlEingabe(std::string_view roh, ZahlArt art, char trenner) {
  if (trenner != ',' && trenner != '.') trenner = '.';
  const char anderes = trenner == ',' ? '.' : ',';
  const bool ganz = art == ZahlArt::Ganz || art == ZahlArt::GanzPositiv;
  const bool positiv = art == ZahlArt::DezimalPositiv || art == ZahlArt::GanzPositiv;

  std::string_view t = roh;
  while (!t.empty() && istLeer(t.front())) t.remove_prefix(1);
  while (!t.empty() && istLeer(t.back())) t.remove_suffix(1);
  // The program's own values are shown with "*" after the number.
  if (!t.empty() && t.back() == '*') {
    t.remove_suffix(1);
    while (!t.empty() && istLeer(t.back())) t.remove_suffix(1);
  }
  if (t.empty()) return abgelehnt(ganz ? "Bitte eine ganze Zahl eingeben." : "Bitte eine Zahl eingeben.");

  // The text as typed, cut to 40 characters (never inside one).
  constexpr std::size_t kGezeigt = 40;
  const std::string gezeigt = inAnfuehrung(zv::text::charCount(roh) > kGezeigt
                                               ? zv::text::leftChars(roh, kGezeigt) + "\xE2\x80\xA6"
                                               : std::string(roh));
  const std::string keineZahl = gezeigt + (ganz ? " ist keine ganze Zahl." : " ist keine Zahl.");

  std::size_t i = 0;
  bool negativ = false;
  if (t[0] == '-' || t[0] == '+') {
    negativ = t[0] == '-';
    i = 1;
  }
  std::string vorn, hinten;  // digits before and after the separator
  int trennerAnzahl = 0;
  char gesehen = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (istZiffer(c)) {
      (trennerAnzahl == 0 ? vorn : hinten) += c;
    } else if (c == ',' || c == '.') {
      ++trennerAnzahl;
      gesehen = c;
    } else {
      return abgelehnt(keineZahl);
    }
  }
  if (vorn.empty() && hinten.empty()) return abgelehnt(keineZahl);
  if (trennerAnzahl > 1)
    return abgelehnt(gezeigt + " ist keine Zahl: nur ein Dezimalzeichen (" + inAnfuehrung(std::string(1, trenner)) +
                     "), ohne Tausendertrennzeichen.");
  if (ganz && trennerAnzahl == 1) return abgelehnt(keineZahl + " Hier gehen nur ganze Zahlen.");
  if (negativ && positiv) return abgelehnt(gezeigt + ": hier gehen keine negativen Zahlen.");
  if (trennerAnzahl == 1 && gesehen == anderes) {
    // "1.234" under "," and "1,234" under "." may be a thousand and more:
    // one to three digits, not beginning with 0, then exactly three.
    const bool tausender = hinten.size() == 3 && !vorn.empty() && vorn.size() <= 3 && vorn[0] != '0';
    if (tausender)
      return abgelehnt(gezeigt + " ist nicht eindeutig: das Dezimalzeichen ist " +
                       inAnfuehrung(std::string(1, trenner)) + ", Tausendertrennzeichen gibt es nicht.");
  }

  std::string zahl = negativ ? "-" : "";
  zahl += vorn.empty() ? "0" : vorn;
  if (!hinten.empty()) zahl += "." + hinten;
  const double wert = TextNachDouble(zahl);
  if (ganz && (wert > std::numeric_limits<std::int32_t>::max() || wert < std::numeric_limits<std::int32_t>::min()))
    return abgelehnt(gezeigt + " ist zu groß.");
  if (!std::isfinite(wert)) return abgelehnt(gezeigt + " ist zu groß.");
  // A number the reading cannot hold is refused rather than taken as 0 or
  // as a shadow of itself: digits other than 0 below the smallest normal
  // double.
  const bool nichtNull = (vorn + hinten).find_first_not_of('0') != std::string::npos;
  if (nichtNull && !std::isnormal(wert)) return abgelehnt(gezeigt + " liegt zu nahe an 0.");
  ZahlEingabe e;
  e.Gueltig = true;
  e.Wert = wert;
  return e;
}

ZahlEingabe LeseZahlEingabe(std::string_view text, ZahlArt art) { return LeseZahlEingabe(text, art, DezimalZeichen()); }

std::string ZahlAnzeige(double wert, int nachkomma) {
  return MitDezimalTrenner(zv::text::format("%.*f", nachkomma < 0 ? 0 : nachkomma, wert));
}

std::string MitDezimalTrenner(std::string text) {
  const char sep = DezimalZeichen();
  if (sep != '.') {
    const auto p = text.find('.');
    if (p != std::string::npos) text[p] = sep;
  }
  return text;
}
