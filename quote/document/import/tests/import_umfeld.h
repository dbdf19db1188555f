// The surroundings of the import tests: the sample catalogue of the build,
// a fresh quotation and its application object, and the system-rules
// library loaded as QEB loads it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kwxlib/core/kwxfunc.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/tests/umfeld.h"

namespace importtest {

using Menge = std::map<std::string, double>;  // article number -> quantity
struct Abschnitt {
  std::string name;
  int sysNr, durchm;
  Menge artikel;  // the lines with a quantity
};

class Import : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "0");
    kat.SetOrdner(ZV_KATALOG);
    ASSERT_EQ(kat.Open(), 0);
    QebUmgebung().Katalog = &kat;
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
    doc->SetModifiedFlag(false);
    app = std::make_unique<CQEBApp>(*doc);
    std::string meldung;
    ASSERT_TRUE(plugin.Lade("", &wrapper, app.get(), meldung)) << meldung;
  }
  void TearDown() override {
    app.reset();
    doc.reset();
    Umfeld::TearDown();
  }
  static std::string Fixture(const std::string& name) { return std::string(ZV_PLUGIN_FIXTURES) + "/" + name; }

  static std::vector<Abschnitt> Inhalt(const CQEBDoc& d) {
    std::vector<Abschnitt> v;
    for (const auto& a : d.Abschnitte) {
      Abschnitt x{a->Bezeich.Text, a->SysNr.Wert, a->Durchm.Wert, {}};
      for (const auto& z : a->ArtikelListe)
        if (z->Anzahl.Wert != 0.0) x.artikel[z->ArtNr.Text] += z->Anzahl.Wert;
      v.push_back(x);
    }
    return v;
  }

  // Every line a catalogue article at its catalogue price; the net total
  // is the sum of quantity × euro price, the VAT 19 % of it in cents.
  void PruefeKatalogUndSummen(CQEBDoc& d) {
    d.BerechneGesamt();
    double netto = 0;
    for (const auto& a : d.Abschnitte)
      for (const auto& z : a->ArtikelListe) {
        CVCArtikel k;
        ASSERT_TRUE(kat.LoadArtikel(z->ArtNr.Text, k)) << z->ArtNr.Text;
        ASSERT_EQ(std::string(k.ArtNr), z->ArtNr.Text);
        EXPECT_DOUBLE_EQ(z->Preis.Wert, k.EuroCent / 100.0) << z->ArtNr.Text;
        netto += z->Anzahl.Wert * k.EuroCent / 100.0;
      }
    EXPECT_NEAR(d.Nettobetrag, netto, 0.005);
    EXPECT_DOUBLE_EQ(d.MwstProz.Wert, 19.0);
    EXPECT_NEAR(d.MwstBetrag, Runden(netto * 0.19, 100.0), 0.005);
    EXPECT_NEAR(d.Endbetrag.Wert, d.Nettobetrag + d.MwstBetrag, 0.005);
    EXPECT_GT(d.Endbetrag.Wert, 0.0);
  }

  // Saved as an archive and read into a fresh document: the same sections
  // and lines.
  void PruefeArchiv(const std::vector<Abschnitt>& soll) {
    const std::string datei = ordner.datei("angebot.qeb");
    ASSERT_TRUE(doc->SpeichereDatei(datei));
    const double endbetrag = doc->Endbetrag.Wert;
    app.reset();
    doc.reset();
    CQEBDoc gelesen;
    gelesen.OnNewDocument();
    ASSERT_TRUE(gelesen.LadeDatei(datei));
    const auto ist = Inhalt(gelesen);
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t i = 0; i < ist.size(); ++i) {
      EXPECT_EQ(ist[i].name, soll[i].name);
      EXPECT_EQ(ist[i].artikel, soll[i].artikel) << ist[i].name;
    }
    gelesen.BerechneGesamt();
    EXPECT_NEAR(gelesen.Endbetrag.Wert, endbetrag, 0.005);
  }

  qebtest::Ordner ordner;
  CDaBa kat;
  CDLLDatabase wrapper{&kat};
  std::unique_ptr<CQEBDoc> doc;
  std::unique_ptr<CQEBApp> app;
  CTarvelinPlugin plugin;
};

}  // namespace importtest
