// The plant tree on a QTreeWidget: the items the document and its
// components add, with the input status as a coloured mark and text.
#pragma once

#include "calc/document/anlagenbaum.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zv::fenster {

class QtAnlagenBaum : public AnlagenBaumLeeren {
 public:
  explicit QtAnlagenBaum(QTreeWidget& baum) : m_Baum(baum) {}
  void Leere() override;
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) override;
  void SetzeBild(Eintrag eintrag, int bild) override;
  Eintrag ErstesKind(Eintrag eintrag) const override;
  Eintrag NaechstesGeschwister(Eintrag eintrag) const override;
  int Daten(Eintrag eintrag) const override;

 private:
  QTreeWidget& m_Baum;
};

}  // namespace zv::fenster
