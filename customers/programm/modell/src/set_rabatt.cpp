/*
 * Builds a customer's discount list from the product groups and turns the edited list back into
 * records to store. RabattListeBauen makes one row per visible group and asks Prozent for its
 * value; AusKunde reads the rows back, and Speichern adds them to a journal. The table changes
 * only once that journal is committed, so discounts can be saved together with other tables.
 */
#include "customers/programm/modell/set_rabatt.h"

#include "customers/programm/modell/set_basis.h"
#include "platform/text/cformat.h"

namespace kunde {

// Groups with 1 show in modes 0 and 1, those with 2 only in mode 1; any other mode shows none.
bool WgSichtbar(int enable, int modus) {
  if (modus == 0) return enable == 1;
  if (modus == 1) return enable == 1 || enable == 2;
  return false;
}

bool CSetWg::HatDatensaetze() {
  auto* t = OffeneTabelle(m_pTab);
  return t && t->recordCount() > 0;
}

void CSetWg::RabattListeBauen(CKunde& k, CSetRabatt* rabatte, int modus) {
  k.m_Rabatte.clear();
  auto* t = OffeneTabelle(m_pTab);
  if (!t || t->recordCount() <= 0) return;
  t->selectTag("WG");
  const std::string nummer = Trim(k.m_KundenNr.Text);
  // Collected first: the percentage look-up moves another table only, but
  // the walk stays on its own records this way whatever the look-up does.
  for (bool da = Anfang(*t); da; da = Schritt(*t, 1)) {
    if (!WgSichtbar(static_cast<int>(m_pTab->Feld("ENABLE").integer()), modus)) continue;
    auto r = std::make_unique<CRabatte>();
    r->m_WG.Text = m_pTab->Feld("WG").text();
    r->m_Bezeich.Text = m_pTab->Feld("BEZEICH").text();
    // Without a customer number or discount table the row still appears, with 0 percent.
    r->m_Rabatt.Wert = (nummer.empty() || !rabatte) ? 0.0 : rabatte->Prozent(Rechts(nummer), r->m_WG.Text);
    k.m_Rabatte.push_back(std::move(r));
  }
}

bool CSetRabatt::HatDatensaetze() {
  auto* t = OffeneTabelle(m_pTab);
  return t && t->recordCount() > 0;
}

// The first live match counts; 0 stands equally for no record and no open table.
double CSetRabatt::Prozent(const std::string& key, const std::string& wg) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t || t->recordCount() <= 0) return 0.0;
  t->selectTag("KUNDENNR");
  for (bool da = SucheErsten(*t, key); da; da = SucheNaechsten(*t, key))
    if (m_pTab->Feld("WARENGRU").text() == wg) return m_pTab->Feld("RABATT").number();
  return 0.0;
}

// emplace keeps the first record of a group entered twice, the same one Prozent would return.
std::map<std::string, double> CSetRabatt::Gespeichert(const std::string& nummer) {
  std::map<std::string, double> r;
  auto* t = OffeneTabelle(m_pTab);
  if (!t || t->recordCount() <= 0) return r;
  t->selectTag("KUNDENNR");
  const std::string key = Rechts(Trim(nummer));
  for (bool da = SucheErsten(*t, key); da; da = SucheNaechsten(*t, key))
    r.emplace(m_pTab->Feld("WARENGRU").text(), m_pTab->Feld("RABATT").number());
  return r;
}

// Cuts values above 100 and reports it through gekappt: 150 is returned as 100, while the
// customer's own row keeps 150.
std::map<std::string, double> CSetRabatt::AusKunde(const CKunde& k, bool& gekappt) {
  std::map<std::string, double> r;
  gekappt = false;
  for (const auto& z : k.m_Rabatte) {
    double p = z->m_Rabatt.Wert;
    if (p > 100.0) {
      p = 100.0;
      gekappt = true;
    }
    r[z->m_WG.Text] = p;
  }
  return r;
}

// Zero discounts get no record, matching Prozent, which returns 0 where none exists. The step is
// added even when no records remain.
void CSetRabatt::Speichern(const std::string& nummer, const std::map<std::string, double>& rabatte,
                           zv::xbase::Journal& aenderung) const {
  zv::xbase::JournalStep s = KundenSchritt(zv::xbase::JournalStep::Kind::Exact, m_pTab, nummer);
  for (const auto& [wg, p] : rabatte)
    if (p != 0.0) s.records.push_back({{"KUNDENNR", s.key}, {"WARENGRU", wg}, {"RABATT", zv::text::format("%.10g", p)}});
  aenderung.steps.push_back(std::move(s));
}

void CSetRabatt::AlleLoeschen(const CKunde& k) {
  if (auto* t = OffeneTabelle(m_pTab)) LoescheAlle(*t, "KUNDENNR", Rechts(Trim(k.m_KundenNr.Text)));
}

}  // namespace kunde
