// The plant tree on a QTreeWidget: the items the document and its
// components add, with the input status as a coloured mark and text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/document/anlagenbaum.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zv::fenster {

// The plant tree filled in memory: every command refreshes the plant view,
// and mostly its tree reads as before. The tree is filled here and the
// widget built anew from it only where it reads otherwise, so that an
// unchanged tree keeps its items (and the user's selection) and is not
// laid out again.
class SpeicherAnlagenBaum : public AnlagenBaumLeeren {
 public:
  void Leere() override { m_Wurzel.kinder.clear(); }
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) override;
  void SetzeBild(Eintrag eintrag, int bild) override;
  Eintrag ErstesKind(Eintrag eintrag) const override;
  Eintrag NaechstesGeschwister(Eintrag eintrag) const override;
  int Daten(Eintrag eintrag) const override;
  // Makes `baum` show this tree; false when it did already (nothing done).
  bool Uebertrage(QTreeWidget& baum) const;

 private:
  struct Knoten {
    std::string text;
    int bild = 0, daten = 0;
    Knoten* eltern = nullptr;
    std::vector<std::unique_ptr<Knoten>> kinder;
  };
  Knoten m_Wurzel;
};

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
