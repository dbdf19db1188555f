#include "kwxlib/core/werte.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/strings.h"
#include "kwxlib/core/textformat.h"
#include "kwxlib/core/zahlen.h"
#include "platform/archive/archive.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

// Position of CWerte::LeseHistorie, shared by all values.
int historienPosition = -1;

char trenner() { return DezimalZeichen(); }

void ersetzeErstes(std::string& text, char alt, char neu) {
  const auto p = text.find(alt);
  if (p != std::string::npos) text[p] = neu;
}

// Display format of a decimal value by its unit.
const char* formatFuer(std::uint16_t einheit) {
  switch (einheit) {
    case 0x0400:
      return "%.5f";
    case 0x0302: case 0x0304: case 0x0500: case 0x0800:
      return "%.4f";
    case 0x0301: case 0x0501: case 0x0504:
      return "%.3f";
    case 0x0100: case 0x0101: case 0x0201: case 0x0300: case 0x0401: case 0x0402: case 0x0502: case 0xB000:
      return "%.2f";
    case 0x0102: case 0x0103: case 0x0200: case 0x0202: case 0x0203: case 0x0303: case 0x0305:
    case 0x0403: case 0x0503: case 0x0600: case 0x0700:
      return "%.1f";
    default:
      return "%f";
  }
}

// The number as "%f" prints it, read back: six decimals. to_chars writes
// the same correctly rounded digits without the C library's printf, which
// cost more than the comparison it serves (every value is checked before a
// calculation).
double sechsStellen(double x) {
  // Most values already are the double nearest to a number of six decimals
  // (as typed, or read from a file or table), and for them the number read
  // back is the same double: when k / 10^6 gives x for a whole k, x is that
  // nearest double; below 2^32 the spacing of doubles is under 10^-6, so x
  // prints as k's six decimals, which read back as x. Only the others are
  // printed.
  if (std::fabs(x) < 4.0e9)
    if (const double k = std::round(x * 1e6); k / 1e6 == x) return x;
  char text[400];  // the 309 digits of the largest double, point and six decimals
  const auto [ende, fehler] = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 6);
  if (fehler != std::errc()) return TextNachDouble(zv::text::format("%f", x));
  return TextNachDouble(std::string_view(text, static_cast<std::size_t>(ende - text)));
}

std::int32_t alsInt32(double x) {
  if (std::isnan(x)) return 0;
  const double t = std::trunc(x);
  if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(t);
}

}  // namespace

// ---------------------------------------------------------------- CWerte

CWerte::CWerte() : Historie(static_cast<std::size_t>(HistorienTiefe())) {}

CWerte::CWerte(const CWerte& other) : Historie(static_cast<std::size_t>(HistorienTiefe())) { *this = other; }

CWerte::~CWerte() = default;

CWerte& CWerte::operator=(const CWerte& other) {
  if (this == &other) return *this;
  ControlId = other.ControlId;
  HelpId = other.HelpId;
  HinweisId = other.HinweisId;
  Funktionstasten = other.Funktionstasten;
  EingabeTyp = other.EingabeTyp;
  Status = other.Status;
  EinheitLabelId = other.EinheitLabelId;
  AnzeigeEinheit = other.AnzeigeEinheit;
  RechenEinheit = other.RechenEinheit;
  GrenzMeldungId = other.GrenzMeldungId;
  Minimum = other.Minimum;
  Maximum = other.Maximum;
  Aktiv = other.Aktiv;
  GleicheGrenzenPruefen = other.GleicheGrenzenPruefen;
  HistorienCursor = other.HistorienCursor;
  const std::size_t n = std::min(Historie.size(), other.Historie.size());
  for (std::size_t i = 0; i < n; ++i) Historie[i] = other.Historie[i];
  return *this;
}

void CWerte::SetBeschreibung(std::uint16_t controlId, std::uint16_t helpId, std::uint16_t hinweisId,
                             std::uint16_t funktionsTasten, std::int16_t eingabeTyp, std::uint16_t anzeigeEinheit,
                             std::uint16_t rechenEinheit, std::uint16_t einheitLabelId, std::uint16_t status,
                             std::uint16_t grenzMeldungId, double minimum, double maximum,
                             std::uint32_t gleicheGrenzenPruefen) {
  ControlId = controlId;
  HelpId = helpId;
  HinweisId = hinweisId;
  Funktionstasten = funktionsTasten;
  EingabeTyp = eingabeTyp;
  AnzeigeEinheit = anzeigeEinheit;
  RechenEinheit = rechenEinheit;
  EinheitLabelId = einheitLabelId;
  Status = status;
  GrenzMeldungId = grenzMeldungId;
  Minimum = minimum;
  Maximum = maximum;
  GleicheGrenzenPruefen = gleicheGrenzenPruefen;
}

void CWerte::SerializeBasis(zv::archive::ArchiveWriter& ar) const {
  ar.u16(Status);
  ar.u16(AnzeigeEinheit);
  ar.u32(Aktiv);
}

void CWerte::SerializeBasis(zv::archive::ArchiveReader& ar) {
  const std::uint16_t status = ar.u16();
  const std::uint16_t einheit = ar.u16();
  const std::uint32_t aktiv = ar.u32();
  Status = status;
  AnzeigeEinheit = einheit;
  Aktiv = aktiv;
}

void CWerte::Serialize(zv::archive::ArchiveWriter& ar) const { SerializeBasis(ar); }
void CWerte::Serialize(zv::archive::ArchiveReader& ar) { SerializeBasis(ar); }

std::string CWerte::GetHinweisText() const {
  std::string t = zv::text::loadString(HinweisId != 0 ? static_cast<int>(HinweisId) : static_cast<int>(IDS_KWX_HILFE));
  if (Status != KWX_STATUS_EINGABE) t += ", " + zv::text::loadString(IDS_KWX_PROGRAMMWERT);
  return t;
}

void CWerte::GetEinheitName(std::string& name) const { EinheitListe().GetName(name, AnzeigeEinheit); }

std::string CWerte::GetEinheitName() const { return EinheitListe().GetName(AnzeigeEinheit); }

void CWerte::MerkeText(const std::string& text) {
  const std::size_t n = Historie.size();
  if (n == 0 || Historie[n - 1].Text == text) return;
  for (std::size_t i = 0; i + 1 < n; ++i) Historie[i] = std::move(Historie[i + 1]);
  Historie[n - 1].Text = text;
  HistorienCursor = static_cast<std::int32_t>(n) - 1;
}

bool CWerte::Rueckgaengig(std::string& text) {
  // The cursor may come from a value with a deeper history.
  HistorienCursor = std::min<std::int32_t>(HistorienCursor, static_cast<std::int32_t>(Historie.size()) - 1);
  if (HistorienCursor < 0) {
    zv::sys::beep();
    return false;
  }
  text = Historie[static_cast<std::size_t>(HistorienCursor)].Text;
  --HistorienCursor;
  return true;
}

bool CWerte::HatHistorie() const { return !Historie.empty() && HistorienCursor >= 0; }

bool CWerte::LeseHistorie(std::string& text, bool vonNeuestem) {
  if (vonNeuestem) historienPosition = static_cast<int>(Historie.size()) - 1;
  if (historienPosition >= 0 && historienPosition < static_cast<int>(Historie.size())) {
    text = Historie[static_cast<std::size_t>(historienPosition)].Text;
    --historienPosition;
    return true;
  }
  text.clear();
  return false;
}

void CWerte::MerkeGetipptenText() {
  if (!Getippt) return;
  std::string alt;
  GetWertText(alt, false);
  MerkeText(alt);
  Getippt = 0;
}

std::vector<std::string> HistorienZeilen(CWerte& wert) {
  std::vector<std::string> zeilen;
  std::string t;
  for (bool erster = true; wert.LeseHistorie(t, erster); erster = false)
    if (!t.empty()) zeilen.push_back(t);
  return zeilen;
}

bool WaehleAusHistorie(CWerte* wert, std::string& ergebnis) {
  if (!wert) return false;
  const auto wahl = kwx::messages().chooseHistoryEntry(HistorienZeilen(*wert));
  if (!wahl) return false;
  ergebnis = *wahl;
  return true;
}

// ---------------------------------------------------------------- CWDouble

CWDouble& CWDouble::operator=(const CWDouble& other) {
  CWerte::operator=(other);
  Wert = other.Wert;
  AnzeigeWert = other.AnzeigeWert;
  return *this;
}

void CWDouble::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.f64(Wert);
  SerializeBasis(ar);
}

void CWDouble::Serialize(zv::archive::ArchiveReader& ar) {
  const double w = ar.f64();
  SerializeBasis(ar);
  Wert = w;
}

void CWDouble::GetWertText(std::string& text, bool inRechenEinheit) {
  double zahl = Wert;
  std::uint16_t einheit = RechenEinheit;
  if (AnzeigeEinheit != RechenEinheit && !inRechenEinheit) {
    zahl = EinheitListe().RechneUm(Wert, RechenEinheit, AnzeigeEinheit);
    einheit = AnzeigeEinheit;
  }
  AnzeigeWert = zahl;
  if (Status == KWX_STATUS_ERGEBNIS && !ErgebnisseGueltig) {
    text = "*";
    return;
  }
  text = zv::text::format(formatFuer(einheit), zahl);
  const char sep = trenner();
  if (sep != '.') ersetzeErstes(text, '.', sep);
  if (AnzeigeEinheit != 0xB000) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == sep) text.pop_back();
  }
  if (Status != KWX_STATUS_EINGABE) text += '*';
}

void CWDouble::SetWertText(const std::string& text) {
  MerkeGetipptenText();
  // A number as a person types it, with either separator where that is
  // unambiguous (the edits let only such texts through). Any other text is
  // read as before: the separator becomes "." and the leading number counts.
  const ZahlEingabe eingabe = LeseZahlEingabe(text, ZahlArt::Dezimal);
  double zahl = eingabe.Wert;
  if (!eingabe.Gueltig) {
    std::string t = text;
    const char sep = trenner();
    if (sep != '.') ersetzeErstes(t, sep, '.');
    zahl = TextNachDouble(t);
  }
  if (zahl != AnzeigeWert) ErgebnisseGueltig = 0;
  AnzeigeWert = zahl;
  Wert = AnzeigeEinheit != RechenEinheit ? EinheitListe().RechneUm(zahl, AnzeigeEinheit, RechenEinheit) : zahl;
}

namespace {
int g_MitWert = 0;

// " – Wert: 300 m" while the range messages tell the refused value.
std::string WertAngabe(CWerte& wert) {
  if (g_MitWert == 0) return {};
  std::string text;
  wert.GetWertText(text);
  while (!text.empty() && text.back() == '*') text.pop_back();
  const std::string einheit = wert.GetEinheitName();
  return " – Wert: " + text + (einheit.empty() ? "" : " " + einheit);
}
}  // namespace

GrenzmeldungMitWert::GrenzmeldungMitWert() { ++g_MitWert; }
GrenzmeldungMitWert::~GrenzmeldungMitWert() { --g_MitWert; }
bool GrenzmeldungMitWert::Aktiv() { return g_MitWert > 0; }

void CWDouble::PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds, int* fehler) {
  meldung.clear();
  if (Status == KWX_STATUS_ERGEBNIS) return;
  // The limits in the display unit, as the message of the value says them.
  const auto grenzText = [this] {
    double minAnzeige = Minimum, maxAnzeige = Maximum;
    if (AnzeigeEinheit != RechenEinheit) {
      minAnzeige = EinheitListe().RechneUm(Minimum, RechenEinheit, AnzeigeEinheit);
      maxAnzeige = EinheitListe().RechneUm(Maximum, RechenEinheit, AnzeigeEinheit);
    }
    const std::string format = zv::text::loadString(GrenzMeldungId);
    return (Maximum < Minimum ? FormatiereText(format, {minAnzeige}) : FormatiereText(format, {minAnzeige, maxAnzeige})) +
           " " + GetEinheitName();
  };
  const auto fehlt = [&] {
    if (fehlerIds) fehlerIds->push_back(ControlId);
    if (fehler) *fehler = 1;
  };
  // A value that is no number (only a file can hold one) is refused
  // whatever the limits and the limit mode: no calculation can use it.
  if (!std::isfinite(Wert)) {
    meldung = (GrenzMeldungId != 0 ? grenzText() + ": " : std::string()) + "der Wert ist keine Zahl\r\n";
    fehlt();
    return;
  }
  if ((Minimum == Maximum && !GleicheGrenzenPruefen) || GrenzModus == 2) return;
  // Compared with six decimals, as the limits are written.
  Wert = sechsStellen(Wert);
  Minimum = sechsStellen(Minimum);
  Maximum = sechsStellen(Maximum);
  const double f = GrenzModus == 1 ? 10.0 : 1.0;
  const double unten = Minimum >= 0.0 ? Minimum / f : Minimum * f;
  const double oben = Maximum >= 0.0 ? Maximum * f : Maximum / f;
  if ((unten <= Wert && Wert <= oben) || GrenzMeldungId == 0) return;
  meldung = grenzText() + WertAngabe(*this) + "\r\n";
  fehlt();
}

void CWDouble::GetDruckText(std::string& text, bool leerBeiNull) {
  if (leerBeiNull && Wert == 0.0) {
    text.clear();
    return;
  }
  std::string t;
  GetWertText(t, false);
  const char sep = trenner();
  if (sep != '.') ersetzeErstes(t, sep, '.');
  double zahl = TextNachDouble(t);
  zahl += zahl >= 0.0 ? 0.00004 : -0.00004;
  text = zv::text::format("%.4f", zahl);
  // Trailing zeros and then the point become blanks: the text keeps its
  // length, so printed columns stay aligned.
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '0') {
      text[i] = ' ';
      continue;
    }
    if (text[i] == '.') text[i] = ' ';
    break;
  }
  if (sep != '.') ersetzeErstes(text, '.', sep);
}

// ---------------------------------------------------------------- CWShort

CWShort& CWShort::operator=(const CWShort& other) {
  CWerte::operator=(other);
  Wert = other.Wert;
  return *this;
}

void CWShort::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.i32(Wert);
  SerializeBasis(ar);
}

void CWShort::Serialize(zv::archive::ArchiveReader& ar) {
  const std::int32_t w = ar.i32();
  SerializeBasis(ar);
  Wert = w;
}

void CWShort::GetWertText(std::string& text, bool) { text = zv::text::format("%d", Wert); }

void CWShort::SetWertText(const std::string& text) {
  MerkeGetipptenText();
  Wert = alsInt32(TextNachDouble(text));
}

void CWShort::PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds, int* fehler) {
  meldung.clear();
  if ((Minimum == Maximum && !GleicheGrenzenPruefen) || Status == KWX_STATUS_ERGEBNIS || GrenzModus == 2) return;
  const double f = GrenzModus == 1 ? 10.0 : 1.0;
  const double unten = std::trunc(Minimum / f);
  const double oben = std::trunc(Maximum * f);
  if ((Wert >= unten && Wert <= oben) || GrenzMeldungId == 0) return;
  meldung = FormatiereText(zv::text::loadString(GrenzMeldungId), {Minimum, Maximum});
  meldung += " " + GetEinheitName() + WertAngabe(*this);
  if (fehlerIds) {
    fehlerIds->push_back(ControlId);
    meldung += "\r\n";
  }
  if (fehler) *fehler = 1;
}

void CWShort::GetDruckText(std::string& text, bool leerBeiNull) {
  CWDouble zahl;
  zahl.Wert = Wert;
  zahl.GetDruckText(text, leerBeiNull);
}

// ---------------------------------------------------------------- CWString

CWString& CWString::operator=(const CWString& other) {
  CWerte::operator=(other);
  Text = other.Text;
  return *this;
}

void CWString::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.string(Text);
  SerializeBasis(ar);
}

void CWString::Serialize(zv::archive::ArchiveReader& ar) {
  std::string t = ar.string();
  SerializeBasis(ar);
  Text = std::move(t);
}

void CWString::GetWertText(std::string& text, bool) { text = Text; }

void CWString::SetWertText(const std::string& text) {
  MerkeGetipptenText();
  Text = text;
}

void CWString::PruefeGrenzen(std::string& meldung, std::vector<int>*, int*) { meldung.clear(); }
