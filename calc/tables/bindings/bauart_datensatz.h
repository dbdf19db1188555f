// The current record of the construction-type table BAUART as the pipe
// sections' product test reads it (CRohr::IstProduktErlaubt,
// CRohr::PasstProduktsatz): a dialog walks the BAUART relation under the
// section's product filter and asks the section about each record.
#pragma once

#include <string>

#include "calc/physics/components/rohr.h"

class CBauartTabelle;

namespace zv::bindings {

class BauartTabellenSatz : public BauartDatensatz {
 public:
  explicit BauartTabellenSatz(CBauartTabelle& tabelle) : m_Tabelle(tabelle) {}
  // False for a field the open table lacks (older tables lack the later
  // fields) and when the table is not open.
  bool HatFeld(const std::string& name) const override;
  // "T" as the first character; false for a field the table lacks.
  bool Logisch(const std::string& name) const override;

 private:
  CBauartTabelle& m_Tabelle;
};

}  // namespace zv::bindings
