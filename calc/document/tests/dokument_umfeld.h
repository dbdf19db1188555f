// What the document tests share: a headless dialog service that records
// what the document asked, a private program profile, the fuel rows and
// the plants of each structure kind built through the structure take-over.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/texte.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"

namespace doc_test {

struct Aufzeichnung : DokumentDialoge {
  std::vector<std::string> meldungen;
  std::vector<int> befehle;
  void Meldung(const std::string& t) override { meldungen.push_back(t); }
  void PosteBefehl(int b) override { befehle.push_back(b); }
};

inline CBrennstoffSatz Brennstoff(int brstnr, int gruppe, int nameId) {
  CBrennstoffSatz s;
  s.CO2max = 11.93;
  s.GRUPPE = static_cast<std::uint16_t>(gruppe);
  s.BRSTNR = brstnr;
  s.NameId = nameId;
  return s;
}

class DokumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner = std::filesystem::temp_directory_path() /
             ("zv_doc_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(ordner);
    SetzeProgrammProfil((ordner / "Tarvelin13384.ini").string());
    zv::plant::RegistrierePlantTexte();
    zv::components::RegistriereKomponentenTexte();
    SetzeDokumentDialoge(&dialoge);
    g_LetztesLadenVollstaendig = 1;
    g_Brennstoffe = CBrennstoffTabelle{};
    g_Brennstoffe.Zeilen[0] = Brennstoff(0, 4, 0);
    g_Brennstoffe.Zeilen[1] = Brennstoff(1, 1, 0);
    g_Brennstoffe.Zeilen[2] = Brennstoff(6, 2, 0);
    g_Brennstoffe.Zeilen[3] = Brennstoff(10, 3, 0);
    g_Brennstoffe.Letzte = 3;
  }
  void TearDown() override {
    SetzeDokumentDialoge(nullptr);
    SetzeProgrammProfil("");
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::string Pfad(const std::string& name) const { return (ordner / name).string(); }

  std::filesystem::path ordner;
  Aufzeichnung dialoge;
};

// The structure kinds the tests build.
enum class Art { OhneVerb, MitVerb, Nebenluft, Waermetauscher, Mehrfach };

// The structure of a kind, taken over into the document: it builds the
// component lists.
inline void UebernimmStruktur(CZorvaneDoc& doc, Art art) {
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 1;
  switch (art) {
    case Art::OhneVerb: neu.m_AbsVerb.Wert = -1; break;
    case Art::MitVerb: neu.m_AbsVerb.Wert = 0; break;
    case Art::Nebenluft:
      neu.m_AbsVerb.Wert = 1;
      neu.m_Nebenluft.Wert = 1;
      neu.m_NebenluftOrt.Wert = 1;
      break;
    case Art::Waermetauscher:
      neu.m_AbsVerb.Wert = 1;
      neu.m_Waermetauscher.Wert = 1;
      break;
    case Art::Mehrfach:
      neu.m_AbsSchorn.Wert = 0;
      neu.m_AnzBelegungen.Wert = 2;
      neu.m_FstJeBelegung[0].Wert = 2;
      neu.m_FstJeBelegung[1].Wert = 1;
      break;
  }
  if (art == Art::Mehrfach) {
    doc.Mehrfachbelegung = 1;
    doc.UebernimmAufbauMF(neu, 1);
  } else {
    doc.UebernimmAufbau(neu, 1, true);
  }
}

inline void BaueAnlage(CZorvaneDoc& doc, Art art) {
  UebernimmStruktur(doc, art);
  // Entered values, so that the records carry more than defaults.
  int n = 0;
  for (auto& w : doc.WaermeListe) {
    w->m_Hersteller.Text = "Hersteller " + std::to_string(++n);
    w->m_QnVL.Wert = 10.0 * n;
    w->m_Status = 1;
  }
  for (auto& v : doc.VerbListe) {
    v->Laenge.Wert = 1.5;
    v->Dh.Wert = 0.13;
    v->EingabeStatus = 1;
  }
  for (auto& s : doc.SchornListe) {
    s->Laenge.Wert = 4.0;
    s->WirksameHoehe.Wert = 4.0;
    s->Dh.Wert = 0.16;
    s->EingabeStatus = 1;
  }
  doc.Projekt.Text(CProjekt::NUMMER) = "4711";
  doc.Projekt.Text(CProjekt::EORT) = "Süderstadt";
  doc.Projekt.Schornsteinfeger = "Bezirk 12";
  doc.Projekt.Reserviert[1] = "r2";
  doc.Projekt.ReserviertZahl = 7;
  doc.Projekt.Status = 1;
  doc.Bemerkung.Text = "Erste Zeile\r\nZweite Zeile";
  doc.OrtId = 1234;
}

// The rest of the values that the range checks of the components want, so
// that every component marked complete passes its check as after its page
// (a file that holds values a page refuses opens without its results).
inline void MacheGueltig(CZorvaneDoc& doc) {
  for (auto& w : doc.WaermeListe) {
    w->m_EtaVL.Wert = 92.0;
    w->m_CO2VL.Wert = 9.0;
    w->m_MassenstromVL.Wert = 0.0045;
    w->m_TwVL.Wert = 120.0;
    w->m_LuftVerhaeltnis.Wert = 0.9;
    w->m_Durchmesser.Wert = 0.13;
  }
  for (auto& v : doc.VerbListe) v->Wanddicke.Wert = 0.02;
  for (auto& s : doc.SchornListe) s->Wanddicke.Wert = 0.05;
}

}  // namespace doc_test
