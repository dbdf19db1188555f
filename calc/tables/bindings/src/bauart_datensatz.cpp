#include "calc/tables/bindings/bauart_datensatz.h"

#include "calc/tables/bauart_tabelle.h"

namespace zv::bindings {

bool BauartTabellenSatz::HatFeld(const std::string& name) const {
  return m_Tabelle.IstOffen() && m_Tabelle.HatFeld(name);
}

bool BauartTabellenSatz::Logisch(const std::string& name) const {
  return HatFeld(name) && m_Tabelle.Spalte(name).Logisch();
}

}  // namespace zv::bindings
