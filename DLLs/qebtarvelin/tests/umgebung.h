// The plug-in's tests run against the sample catalogue of the build and a
// fresh quotation; SetPointers hands both to the library as QEB does.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "DLLs/qebtarvelin/funktionen.h"
#include "DLLs/qebtarvelin/zorva2qeb.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/tests/umfeld.h"

namespace plugintest {

using Menge = std::map<std::string, double>;

class Umgebung : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "0");
    kat.SetOrdner(std::string(ZV_BINARY_ROOT) + "/data/katalog");
    ASSERT_EQ(kat.Open(), 0);
    QebUmgebung().Katalog = &kat;
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
    app = std::make_unique<CQEBApp>(*doc);
    SetPointers(&wrapper, app.get());
  }
  void TearDown() override {
    SetPointers(nullptr, nullptr);
    app.reset();
    doc.reset();
    Umfeld::TearDown();
  }
  // A new section of the kind and diameter, as the readers set it up.
  double Abschnitt(double art, double durchm) {
    const double nr = nNewAbschnitt();
    vSetAbschnitt(nr, art, durchm, "Test", 0, 0);
    return nr;
  }
  // The lines of a section with a quantity (all lines when `mitNull`).
  Menge Inhalt(double nr, bool mitNull = false) {
    Menge m;
    for (const auto& z : app->GetAbschnZeiger(static_cast<int>(nr))->ArtikelListe)
      if (mitNull || z->Anzahl.Wert != 0.0) m[z->ArtNr.Text] += z->Anzahl.Wert;
    return m;
  }

  CDaBa kat;
  CDLLDatabase wrapper{&kat};
  std::unique_ptr<CQEBDoc> doc;
  std::unique_ptr<CQEBApp> app;
  CVP_Zorva2QEB k;
};

}  // namespace plugintest
