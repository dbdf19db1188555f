#include "customers/programm/modell/set_rabatt.h"

#include "customers/programm/modell/set_basis.h"
#include "platform/text/cformat.h"

namespace kunde {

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
    r->m_Rabatt.Wert = (nummer.empty() || !rabatte) ? 0.0 : rabatte->Prozent(Rechts(nummer), r->m_WG.Text);
    k.m_Rabatte.push_back(std::move(r));
  }
}

bool CSetRabatt::HatDatensaetze() {
  auto* t = OffeneTabelle(m_pTab);
  return t && t->recordCount() > 0;
}

double CSetRabatt::Prozent(const std::string& key, const std::string& wg) {
  auto* t = OffeneTabelle(m_pTab);
  if (!t || t->recordCount() <= 0) return 0.0;
  t->selectTag("KUNDENNR");
  for (bool da = SucheErsten(*t, key); da; da = SucheNaechsten(*t, key))
    if (m_pTab->Feld("WARENGRU").text() == wg) return m_pTab->Feld("RABATT").number();
  return 0.0;
}

bool CSetRabatt::Speichern(const CKunde& k, SatzJournal& aenderung) const {
  JournalSchritt s = KundenSchritt(JournalSchritt::Art::Genau, m_pTab, "RABATT", k.m_KundenNr.Text);
  bool gekappt = false;
  for (const auto& r : k.m_Rabatte) {
    double p = r->m_Rabatt.Wert;
    if (p == 0.0) continue;
    if (p > 100.0) {
      p = 100.0;
      gekappt = true;
    }
    s.saetze.push_back({{"KUNDENNR", s.schluessel}, {"WARENGRU", r->m_WG.Text}, {"RABATT", zv::text::format("%.10g", p)}});
  }
  aenderung.schritte.push_back(std::move(s));
  return gekappt;
}

void CSetRabatt::AlleLoeschen(const CKunde& k) {
  if (auto* t = OffeneTabelle(m_pTab)) LoescheAlle(*t, "KUNDENNR", Rechts(Trim(k.m_KundenNr.Text)));
}

}  // namespace kunde
