#include "calc/plant/parts/sauger.h"

#include "calc/physics/devices/umfeld.h"
#include "calc/physics/umgebung.h"
#include "calc/plant/parts/teile_umfeld.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

const std::string kSektion = "SAUGER";

// The maker text of older files carries the maker number after a tab: the
// name, one separating character, the tab and the digits.
std::string NameVorTab(const std::string& text) {
  const auto tab = text.find('\t');
  if (tab == std::string::npos) return text;
  return tab > 0 ? text.substr(0, tab - 1) : std::string();
}

}  // namespace

CSauger::CSauger() {
  zv::parts::RegistriereTeileTexte();
  m_Drosselklappe.SetBeschreibung(1001, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 2, 0, 0.0, 0.0);
  m_DIN18160.SetBeschreibung(1554, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 2, 0, 0.0, 0.0);
  m_Zugverlust.SetBeschreibung(1003, 216, 111, 13, KWX_TYP_DEZIMAL_POSITIV, 0x0300, 0x0300, 1041, 2, 10524, 0.0,
                               5000.0);
  m_Abgastemperatur.SetBeschreibung(1005, 216, 10523, 9, KWX_TYP_DEZIMAL_POSITIV, 0x0200, 0x0200, 0, 2, 10525,
                                    0.0, 400.0);
  m_Abgasmenge.SetBeschreibung(1006, 216, 10523, 9, KWX_TYP_DEZIMAL_POSITIV, 0xC000, 0xC000, 0, 2, 10526, 1.0,
                               50000.0);
  m_Zugbedarf.SetBeschreibung(1007, 216, 10523, 9, KWX_TYP_DEZIMAL_POSITIV, 0x0300, 0x0300, 0, 2, 10527, 0.0,
                              1000.0);
  m_Hersteller.SetBeschreibung(1215, 216, 10528, 56, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  m_Typ.SetBeschreibung(1216, 216, 10529, 56, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  m_ZetaKlappe.Status = 2;
  m_Dichte.Status = 2;
  for (CWDouble& k : m_Kennwerte) k.Status = 2;
  m_Drosselklappe.Wert = -1;
  m_Betrieb.ZetaHose = zv::physics::ProfilZahl("Sauger", "ZetaHose", "0.7");
}

CSauger::~CSauger() = default;

CSauger& CSauger::operator=(const CSauger& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  m_Drosselklappe = o.m_Drosselklappe;
  m_DIN18160 = o.m_DIN18160;
  m_Zugverlust = o.m_Zugverlust;
  m_ZetaKlappe = o.m_ZetaKlappe;
  m_Abgastemperatur = o.m_Abgastemperatur;
  m_Abgasmenge = o.m_Abgasmenge;
  m_Dichte = o.m_Dichte;
  m_Zugbedarf = o.m_Zugbedarf;
  m_Hersteller = o.m_Hersteller;
  m_HerstellerAusListe = o.m_HerstellerAusListe;
  m_HerstellerNr = o.m_HerstellerNr;
  m_Typ = o.m_Typ;
  m_TypAusListe = o.m_TypAusListe;
  for (int i = 0; i < kKennwerte; ++i) m_Kennwerte[i] = o.m_Kennwerte[i];
  m_Text = o.m_Text;
  m_Wert1 = o.m_Wert1;
  m_Wert2 = o.m_Wert2;
  m_ZuegeZusammen = o.m_ZuegeZusammen;
  m_TVorschlag = o.m_TVorschlag;
  m_Betrieb = o.m_Betrieb;
  m_Merker = o.m_Merker;
  return *this;
}

bool CSauger::operator==(const CSauger& o) const {
  if (EingabeStatus != o.EingabeStatus || m_Drosselklappe.Wert != o.m_Drosselklappe.Wert ||
      m_Zugverlust.Wert != o.m_Zugverlust.Wert || m_ZetaKlappe.Wert != o.m_ZetaKlappe.Wert ||
      m_Abgastemperatur.Wert != o.m_Abgastemperatur.Wert || m_Abgasmenge.Wert != o.m_Abgasmenge.Wert ||
      m_Dichte.Wert != o.m_Dichte.Wert || m_Zugbedarf.Wert != o.m_Zugbedarf.Wert ||
      m_DIN18160.Wert != o.m_DIN18160.Wert || m_Hersteller.Text != o.m_Hersteller.Text ||
      m_HerstellerAusListe != o.m_HerstellerAusListe || m_Typ.Text != o.m_Typ.Text ||
      m_TypAusListe != o.m_TypAusListe || m_Text != o.m_Text || m_Wert1 != o.m_Wert1 || m_Wert2 != o.m_Wert2 ||
      m_ZuegeZusammen != o.m_ZuegeZusammen || m_Betrieb.A != o.m_Betrieb.A ||
      m_Betrieb.ZetaHose != o.m_Betrieb.ZetaHose)
    return false;
  for (int i = 0; i < kKennwerte; ++i)
    if (i != 6 && m_Kennwerte[i].Wert != o.m_Kennwerte[i].Wert) return false;
  return true;
}

void CSauger::SetzeArbeitspunkt(double se, double p0, bool drosselklappeVorschlagen, int modus, int schalter,
                                double flaeche) {
  m_Betrieb.SE = se;
  m_Betrieb.P0 = Runden(p0, 100.0);
  if (m_Drosselklappe.Wert == -1) m_Drosselklappe.Wert = 0;
  m_Merker = static_cast<std::uint32_t>(modus);
  m_Wert2 = static_cast<std::uint32_t>(schalter);
  if (modus != 0) m_Drosselklappe.Wert = -1;
  if (drosselklappeVorschlagen && EingabeStatus == 0) m_Zugverlust.Wert = 25.0;
  m_Betrieb.A = flaeche;
}

void CSauger::BerechneBetriebswerte() {
  Betriebswerte& b = m_Betrieb;
  m_Abgastemperatur.Wert = Runden(m_Abgastemperatur.Wert, 10.0);
  // Before the document has given an operating point (no gas constant, no
  // area) nothing can be derived; the values keep what they hold.
  const double nenner = b.R * (m_Abgastemperatur.Wert + 273.15);
  const double rho = nenner != 0.0 ? b.pL / nenner : 0.0;
  m_Dichte.Wert = rho;
  b.w = b.A != 0.0 && rho != 0.0 ? b.m / b.A / rho : 0.0;
  if (m_Abgasmenge.Status != 0 && rho != 0.0) m_Abgasmenge.Wert = Runden(b.m / rho * 3600.0, 10.0);
  double zeta = 0.0;
  if (m_Drosselklappe.Wert != 0 && m_Merker == 0 && b.rho1 != 0.0 && b.w1 != 0.0 && b.SE != 0.0)
    zeta = 2.0 * m_Zugverlust.Wert / b.rho1 / (b.w1 * b.w1) / b.SE;
  m_ZetaKlappe.Wert = zeta;
  const double zetaGesamt = m_ZuegeZusammen != 0 ? zeta + b.ZetaHose : zeta;
  if (m_Zugbedarf.Status != 0) {
    const double p = m_Merker != 0 ? b.P0 - m_Zugverlust.Wert : b.P0 - zetaGesamt * 0.5 * b.rho2 * b.w * b.w * b.SE;
    m_Zugbedarf.Wert = Runden(-p, 100.0);
  }
}

double CSauger::SkaliereDruck(double a, double b) {
  m_Kennwerte[8].Wert = b != 0.0 ? m_Kennwerte[7].Wert * a * a / b : 0.0;
  return m_Kennwerte[8].Wert;
}

const ModulKlasse* CSauger::GetRuntimeClass() const { return &modulklasse::CSauger; }

std::string CSauger::GetBezeichnung() { return zv::text::loadString(10544); }

void CSauger::Serialize(zv::archive::ArchiveWriter& ar) const {
  m_Drosselklappe.Serialize(ar);
  m_Zugverlust.Serialize(ar);
  m_ZetaKlappe.Serialize(ar);
  m_Abgastemperatur.Serialize(ar);
  m_Abgasmenge.Serialize(ar);
  m_Dichte.Serialize(ar);
  m_Zugbedarf.Serialize(ar);
  m_Hersteller.Serialize(ar);
  m_Typ.Serialize(ar);
  for (int i = 0; i < 7; ++i) m_Kennwerte[i].Serialize(ar);
  m_Kennwerte[7].Serialize(ar);
  m_Kennwerte[8].Serialize(ar);
  m_DIN18160.Serialize(ar);
  ar.string(m_Text);
  ar.u32(m_Wert1);
  ar.u32(m_Wert2);
  ar.u32(m_TypAusListe);
  ar.u32(m_HerstellerAusListe);
  ar.f64(m_Betrieb.A);
  ar.f64(m_Betrieb.ZetaHose);
  ar.u32(m_ZuegeZusammen);
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
  ar.f64(m_Betrieb.P0);
  ar.i32(m_HerstellerNr);
}

void CSauger::Serialize(zv::archive::ArchiveReader& ar, int version) {
  // Read into a fresh fan so that a damaged record changes nothing here.
  CSauger neu;
  neu = *this;
  neu.m_Drosselklappe.Serialize(ar);
  neu.m_Zugverlust.Serialize(ar);
  neu.m_ZetaKlappe.Serialize(ar);
  neu.m_Abgastemperatur.Serialize(ar);
  neu.m_Abgasmenge.Serialize(ar);
  neu.m_Dichte.Serialize(ar);
  neu.m_Zugbedarf.Serialize(ar);
  neu.m_Hersteller.Serialize(ar);
  neu.m_Typ.Serialize(ar);
  for (int i = 0; i < 7; ++i) neu.m_Kennwerte[i].Serialize(ar);
  if (version >= 67) {
    neu.m_Kennwerte[7].Serialize(ar);
    neu.m_Kennwerte[8].Serialize(ar);
    neu.m_DIN18160.Serialize(ar);
  }
  neu.m_Text = ar.string();
  neu.m_Wert1 = ar.u32();
  neu.m_Wert2 = ar.u32();
  neu.m_TypAusListe = ar.u32();
  neu.m_HerstellerAusListe = ar.u32();
  if (version >= 25) {
    neu.m_Betrieb.A = ar.f64();
    neu.m_Betrieb.ZetaHose = ar.f64();
    neu.m_ZuegeZusammen = ar.u32();
  }
  if (version >= 44) neu.EingabeStatus = static_cast<std::int32_t>(ar.u32());
  if (version >= 63) neu.m_Betrieb.P0 = ar.f64();
  if (version >= 73) {
    neu.m_HerstellerNr = ar.i32();
  } else {
    const std::string& text = neu.m_Hersteller.Text;
    const auto tab = text.find('\t');
    if (tab != std::string::npos) {
      neu.m_HerstellerNr = static_cast<std::int32_t>(zv::text::parseLong(text.substr(tab + 1)));
      neu.m_Hersteller.Text = NameVorTab(text);
    } else {
      CDatenbank* db = zv::plant::Datenbank();
      neu.m_HerstellerNr = db != nullptr && db->m_pHerstell ? db->m_pHerstell->HerstellerNr(text) : -1;
    }
  }
  *this = neu;
}

void CSauger::Vorschlag(CWerte* wert) {
  if (wert == &m_Zugverlust)
    m_Zugverlust.Wert = 25.0;
  else if (wert == &m_Abgastemperatur)
    m_Abgastemperatur.Wert = m_TVorschlag;
  else if (wert != &m_Abgasmenge && wert != &m_Zugbedarf)
    return;
  wert->Status = 2;
  BerechneBetriebswerte();
}

int CSauger::WertGeaendert(CWerte* wert) {
  if (wert == nullptr) return 0;
  wert->Status = 0;
  if (wert == &m_Zugverlust || wert == &m_Abgastemperatur) BerechneBetriebswerte();
  return 0;
}

const std::string& CSauger::GetSektion() { return kSektion; }

int CSauger::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int anzahl = 0;
  for (CWDouble* w : {&m_Zugverlust, &m_Abgastemperatur, &m_Abgasmenge, &m_Zugbedarf}) {
    std::string m;
    w->PruefeGrenzen(m, fehlerIds);
    if (!m.empty()) {
      meldungen += m;
      ++anzahl;
    }
  }
  return anzahl;
}

int CSauger::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int,
                             bool ende) {
  name.clear();
  wert.clear();
  einheit.clear();
  if (ende) return 0;
  using zv::devices::ZahlMitTrenner;
  const int zeile = position;
  switch (zeile) {
    case 0:
      name = m_Hersteller.Text.empty() ? std::string(" ") : NameVorTab(m_Hersteller.Text);
      break;
    case 1:
      name = m_Typ.Text.empty() ? std::string(" ") : m_Typ.Text;
      break;
    case 2:
      name = "V";
      wert = ZahlMitTrenner(m_Abgasmenge.Wert);
      einheit = "m³/h";
      break;
    case 3:
      name = "P";
      wert = ZahlMitTrenner(m_Zugbedarf.Wert);
      einheit = "Pa";
      break;
    case 4:
      name = "T";
      wert = ZahlMitTrenner(m_Abgastemperatur.Wert);
      einheit = "°C";
      break;
    case 5:
      if (m_DIN18160.Wert == 0) return 0;
      name = "Pr";
      wert = ZahlMitTrenner(m_Kennwerte[8].Wert);
      einheit = "Pa";
      break;
    default:
      return 0;
  }
  ++position;
  return 1;
}
