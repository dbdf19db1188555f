#include "quote/document/katalog_records.h"

#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "quote/document/katalog_tabellen.h"

// ---------------------------------------------------------------- CSystem

CSystem::~CSystem() {
  Hersteller.clear();
  Name.clear();
  Durchmesser.clear();
}

void CSystem::Text(std::string& text, int modus) const {
  if (modus == 0)
    text = zv::text::format("%s %s", Hersteller.c_str(), Name.c_str());
  else
    text = zv::text::format("%3d: %s (%s)", SysNr, Name.c_str(), Hersteller.c_str());
}

int SucheSystemNr(const std::vector<CSystem>& liste, const std::string& text) {
  std::string t;
  for (const auto& s : liste) {
    s.Text(t, 0);
    if (t == text) return s.SysNr;
  }
  return -1;
}

// ------------------------------------------------- dimensions and captions

CArtikelMasz::CArtikelMasz() {
  // Ten signed millimetre values without a range check; dimensions 7 to 10
  // share the unit buttons of dimensions 3 to 6.
  static constexpr std::uint16_t kControl[10] = {1024, 1027, 1030, 1033, 1036, 1039, 1431, 1432, 1433, 1434};
  static constexpr std::uint16_t kEinheitKnopf[10] = {1025, 1028, 1031, 1034, 1037, 1040, 1031, 1034, 1037, 1040};
  for (int i = 0; i < 10; ++i) {
    CWDouble& m = Masz[i];
    m.Wert = 0.0;
    m.ControlId = kControl[i];
    m.EinheitLabelId = kEinheitKnopf[i];
    m.EingabeTyp = KWX_TYP_DEZIMAL;
    m.Status = 0;
    m.AnzeigeEinheit = m.RechenEinheit = 0x0503;  // millimetres
    m.GrenzMeldungId = 0;
    m.Minimum = m.Maximum = 0.0;
  }
}

CZuordnung::CZuordnung() {
  Name.assign("---");
  for (int i = 0; i < 10; ++i) Caption[i].assign("Maß " + std::to_string(i + 1));
}

CZuordnung::~CZuordnung() {
  ZuordNr = 0;
  Name.clear();
  for (auto& c : Caption) c.clear();
}

// ------------------------------------------------------------- CVCArtikel

CVCArtikel::CVCArtikel(const CVCArtikel& o)
    : ArtNr(o.ArtNr), IdentNr(o.IdentNr), SysNr(o.SysNr), Match(o.Match), Durchm(o.Durchm), Sort(o.Sort),
      Bezeich1(o.Bezeich1), Bezeich2(o.Bezeich2), ArtGruppe(o.ArtGruppe), Mengeneinheit(o.Mengeneinheit),
      Preiseinheit(o.Preiseinheit), DemCent(o.DemCent), EuroCent(o.EuroCent), Zusatz(o.Zusatz),
      Gewicht(o.Gewicht), Weitere1(o.Weitere1), Weitere2(o.Weitere2), WeitererText(o.WeitererText),
      WeitererWert(o.WeitererWert), MaszNr(o.MaszNr) {}

CVCArtikel& CVCArtikel::operator=(const CVCArtikel& o) {
  if (this == &o) return *this;
  auto eigenes = std::move(Masz);
  CVCArtikel kopie(o);
  kopie.Masz = std::move(eigenes);
  ArtNr = kopie.ArtNr;
  IdentNr = kopie.IdentNr;
  SysNr = kopie.SysNr;
  Match = kopie.Match;
  Durchm = kopie.Durchm;
  Sort = kopie.Sort;
  Bezeich1 = kopie.Bezeich1;
  Bezeich2 = kopie.Bezeich2;
  ArtGruppe = kopie.ArtGruppe;
  Mengeneinheit = kopie.Mengeneinheit;
  Preiseinheit = kopie.Preiseinheit;
  DemCent = kopie.DemCent;
  EuroCent = kopie.EuroCent;
  Zusatz = kopie.Zusatz;
  Gewicht = kopie.Gewicht;
  Weitere1 = kopie.Weitere1;
  Weitere2 = kopie.Weitere2;
  WeitererText = kopie.WeitererText;
  WeitererWert = kopie.WeitererWert;
  MaszNr = kopie.MaszNr;
  Masz = std::move(kopie.Masz);
  return *this;
}

void CVCArtikel::Info(std::string& text) const {
  text = zv::text::format("%s %5d %s", ArtNr.c_str(), Durchm, zv::text::fitWidth(Match, 12).c_str());
}

// --------------------------------------------------- special-part texts
//
// "flags|article number|designation|drawing": the drawing text is all that
// follows the third separator and may hold any character.

namespace {

// The position right behind the n-th "|", npos when there are fewer.
std::size_t NachTrenner(const std::string& s, int n) {
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t t = s.find('|', p);
    if (t == std::string::npos) return std::string::npos;
    p = t + 1;
  }
  return p;
}

void Feld(const std::string& s, int n, std::string& out) {
  out.clear();
  const std::size_t start = NachTrenner(s, n);
  if (start == std::string::npos || start >= s.size()) return;
  // A field that no separator closes runs to the end of the text.
  const std::size_t ende = s.find('|', start);
  out = s.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
}

}  // namespace

const char* CVCArtikel::DxfTextFromSpecial(const std::string& s) {
  const std::size_t p = NachTrenner(s, 3);
  if (p == std::string::npos || p >= s.size()) return nullptr;
  return s.c_str() + p;
}

int CVCArtikel::SpecialEnabled(const std::string& s) { return !s.empty() && s[0] == 'X' ? 0 : 1; }

void CVCArtikel::SpecialEnable(std::string& s, int enable) {
  if (s.empty()) return;
  if (enable == 0)
    s[0] = 'X';
  else if (s[0] == 'X')
    s[0] = 'U';
}

void CVCArtikel::FlagsFromSpecial(const std::string& s, std::string& out) {
  const std::size_t p = NachTrenner(s, 1);
  if (p == std::string::npos || p >= s.size()) {
    out.clear();
    return;
  }
  out = s.substr(0, p - 1);
}

void CVCArtikel::ArtNrFromSpecial(const std::string& s, std::string& out) { Feld(s, 1, out); }

void CVCArtikel::BezeichFromSpecial(const std::string& s, std::string& out) { Feld(s, 2, out); }

void CVCArtikel::ExchangeDXF(std::string& s, const std::string& dxf) {
  const std::size_t p = NachTrenner(s, 3);
  if (p == std::string::npos || p >= s.size()) return;
  s = s.substr(0, p) + dxf;
}

// ------------------------------------------------------------ CDLLDatabase

void CDLLDatabase::GetArtikelMasz(CKWXString& artNr, CKWXString& name, int& zuordNr, double& wert) {
  wert = 0.0;
  if (m_pDaBa) m_pDaBa->GetArtikelMasz(artNr, name, zuordNr, wert);
}

void CDLLDatabase::LoadSystem(int sysNr, CSystem& system) {
  if (m_pDaBa) m_pDaBa->SucheSystem(sysNr, system);
}

void CDLLDatabase::LoadArtikel(CKWXString& artNr, CVCArtikel& artikel) {
  if (m_pDaBa) m_pDaBa->LoadArtikel(artNr, artikel);
}

void CDLLDatabase::LoadArtikelByMatch(CKWXString& match, CVCArtikel& artikel) {
  if (m_pDaBa) m_pDaBa->LoadArtikelByMatch(match, artikel);
}

int CDLLDatabase::LoadArtikelByMatchExact(CKWXString& match, CVCArtikel& artikel, CKWXString& text, int zahl) {
  return m_pDaBa ? m_pDaBa->LoadArtikelByMatchExact(match, artikel, text, zahl) : 0;
}

void CDLLDatabase::LoadAusschrText(int sysNr, int art, std::string& text) {
  if (m_pDaBa) m_pDaBa->LiesAusschrText(sysNr, art, text);
}

std::string CDLLDatabase::LoadWarengruppe(int sysNr) { return m_pDaBa ? m_pDaBa->LoadWarengruppe(sysNr) : std::string(); }
