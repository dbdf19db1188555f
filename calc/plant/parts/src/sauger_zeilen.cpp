// The fan's data sheet for the main printout.
#include <string>

#include "calc/plant/parts/sauger.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

namespace {

const zv::text::StringEntry kDatenblattTexte[] = {
    {10126, "Dichte Austritt "},
    {10142, "Hersteller"},
    {10250, "Abgastemperatur"},
    {10335, "Typ"},
    {10544, "Rauchsauger"},
    {10545, "Abgasmenge"},
    {10546, "Abgasmenge (min.)"},
    {10547, "Abgasmenge (max.)"},
    {10548, "benötigter Druck"},
    {10549, "Kennwerte Rauchsauger"},
    {10550, "Kennlinie Rauchsauger"},
    {10551, "Drosselklappe"},
    {10552, "vorhanden"},
    {10553, "nicht vorhanden"},
    {10554, "- Zugbedarf"},
    {10774, "Widerstandsdruck (RS auser Betrieb)"},
};

void RegistriereDatenblattTexte() {
  static const bool registriert = (zv::text::registerStrings(kDatenblattTexte), true);
  (void)registriert;
}

// The maker in the program's makers table, by its number in tag PRIMARY.
bool SucheInHerstellTabelle(long nummer, CSauger::HerstellerAdresse& adresse) {
  CDatenbank* db = zv::plant::Datenbank();
  if (db == nullptr || !db->m_pHerstell || !db->m_pHerstell->IstOffen()) return false;
  CHerstellTabelle& t = *db->m_pHerstell;
  zv::xbase::Table* tab = t.Tabelle();
  try {
    const auto vorher = tab->selectedTag();
    tab->selectTag("PRIMARY");
    const bool gefunden = tab->seek(static_cast<double>(nummer)) == zv::xbase::SeekResult::Found;
    tab->select(vorher);
    if (!gefunden) return false;
    adresse.Name = t.Spalte("NAME").Text();
    adresse.Strasse = t.Spalte("STRASSE").Text();
    adresse.Plz = t.Spalte("PLZ").Ganz();
    adresse.Ort = t.Spalte("ORT").Text();
    adresse.Tel = t.Spalte("TEL").Text();
    adresse.Fax = t.Spalte("FAX").Text();
    return true;
  } catch (const zv::xbase::Error&) {
    return false;
  }
}

CSauger::HerstellerSuche g_Suche = nullptr;

std::string Druck(const CWDouble& wert) {
  CWDouble kopie = wert;
  std::string t;
  kopie.GetDruckText(t, false);
  return t;
}

// The part before the first tab, less the separating character in front of
// it; the whole text when it has no tab.
std::string VorTab(const std::string& text) {
  const auto tab = text.find('\t');
  if (tab == std::string::npos) return text;
  return tab > 0 ? text.substr(0, tab - 1) : std::string();
}

}  // namespace

void CSauger::SetzeHerstellerSuche(HerstellerSuche suche) { g_Suche = suche; }

void CSauger::DatenblattZeilen(int& abschnitt, CAusgabeListe& zeilen) {
  RegistriereDatenblattTexte();
  auto zeile = [&](int art, int id, const std::string& wert = {}, const char* einheit = "") {
    CAusgabeZeile* z = NeueAusgabeZeile(zeilen, abschnitt, 0, 0, art);
    if (id != 0) z->Bezeichnung = zv::text::loadString(id);
    z->Wert[0] = wert;
    z->Einheit = einheit;
    return z;
  };

  ++abschnitt;
  zeile(0, 10544);
  const std::string& text = m_Hersteller.Text;
  const auto tab = text.find('\t');
  if (tab != std::string::npos) m_HerstellerNr = static_cast<std::int32_t>(zv::text::parseLong(text.substr(tab + 1)));
  CAusgabeZeile* hersteller = zeile(1, 10142, VorTab(text));
  HerstellerAdresse adresse;
  const HerstellerSuche suche = g_Suche != nullptr ? g_Suche : &SucheInHerstellTabelle;
  if (suche(m_HerstellerNr, adresse)) {
    if (!adresse.Name.empty()) hersteller->Wert[0] = adresse.Name;
    zeile(1, 0, adresse.Strasse);
    zeile(1, 0, zv::text::format("%d", static_cast<int>(adresse.Plz)) + " " + adresse.Ort);
    zeile(1, 0, "Tel.: " + adresse.Tel);
    zeile(1, 0, "FAX: " + adresse.Fax);
  }
  zeile(1, 10335, VorTab(m_Typ.Text));

  ++abschnitt;
  zeile(0, 10549);
  zeile(0, 10545, Druck(m_Abgasmenge), "m³/h");
  zeile(0, 10546, Druck(m_Kennwerte[0]), "m³/h");
  zeile(0, 10547, Druck(m_Kennwerte[1]), "m³/h");
  zeile(0, 10250, Druck(m_Abgastemperatur), "°C");
  zeile(0, 10126, Druck(m_Dichte), "kg/m³");
  zeile(0, 10548, Druck(m_Zugbedarf), "Pa");
  const bool klappe = m_Drosselklappe.Wert == 1;
  zeile(1, 10551, zv::text::loadString(klappe ? 10552 : 10553));
  if (klappe) zeile(0, 10554, Druck(m_Zugverlust), "Pa");
  if (m_DIN18160.Wert != 0) zeile(0, 10774, Druck(m_Kennwerte[8]), "Pa");

  ++abschnitt;
  zeile(0, 10550);
  zeile(0, 0)->Bezeichnung = " ";
}
