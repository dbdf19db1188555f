// What the page tests and the tests of the program's windows share to
// enter a plant as a planner does: a heat generator of the default
// database on the plant structure the structure page leaves, and a pipe
// section chosen on its pages (maker, type, shaft, cross section, one
// fitting) and taken over by the section.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "calc/dialogs/abgas/luftleitung.h"
#include "calc/dialogs/abgas/registrierung.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/supply/rohrteile.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "umfeld.h"

namespace abgas_test {

constexpr std::uint32_t kOhneSchacht = 0x10000000;    // "ohne Schacht (oder Komplettsysteme)"
constexpr std::uint32_t kHinterlueftet = 0x10000120;  // "im Schacht", rear-ventilated
constexpr std::uint32_t kLasKonzentrisch = 0x20010130;  // air-flue chimney, concentric connecting piece
constexpr std::uint32_t kLasLuftleitung = 0x20001130;   // air-flue chimney, own air line to the generator

const char* const kTarvelin = "Tarvelin Schornsteintechnik";
const char* const kBestand = "Bestand";
// The kinds no maker's catalogue carries: not named as the maker's.
const char* const kNeutral = "Herstellerneutral";

struct Querschnitt {
  int form;  // 0 round, 1 square, 2 rectangular
  const char* a;
  const char* b;
};

// What a planner picks for one section: maker and type of the inner pipe,
// its cross section, the shaft (maker, type, inner size) where it has one,
// and one fitting.
struct Wahl {
  const char* hersteller;
  const char* bauart;
  int sysnr;  // the product system the section ends up with
  Querschnitt innen;
  const char* schachtHersteller;  // nullptr: no shaft of its own
  const char* schacht;
  int schachtNr;
  Querschnitt schachtmass;
  const char* rauhigkeitSchacht;  // typed where no shaft type brings it
  const char* formstueck;
};

constexpr Querschnitt Rund(const char* d) { return {0, d, nullptr}; }
constexpr Querschnitt Quadrat(const char* a) { return {1, a, nullptr}; }
constexpr Querschnitt Rechteck(const char* a, const char* b) { return {2, a, b}; }

constexpr Wahl Rohr(const char* bauart, int sysnr, Querschnitt q, const char* formstueck,
                    const char* hersteller = kTarvelin) {
  return {hersteller, bauart, sysnr, q, nullptr, nullptr, 0, {}, nullptr, formstueck};
}
constexpr Wahl ImSchacht(const char* bauart, int sysnr, Querschnitt q, const char* schachtHersteller,
                         const char* schacht, int schachtNr, Querschnitt s, const char* formstueck,
                         const char* hersteller = kNeutral) {
  return {hersteller, bauart, sysnr, q, schachtHersteller, schacht, schachtNr, s, nullptr, formstueck};
}
// An air-flue system that brings its own outer shell: the planner types
// the shell's inner size and roughness.
constexpr Wahl MitMantel(const char* bauart, int sysnr, Querschnitt q, Querschnitt s, const char* rauhigkeit,
                         const char* formstueck, const char* hersteller = kNeutral) {
  return {hersteller, bauart, sysnr, q, nullptr, nullptr, sysnr, s, rauhigkeit, formstueck};
}

inline void Zeige(QWidget* w) {
  w->show();
  QApplication::processEvents();
}

// The plant structure, the installation room and the heat generator of
// type `geraet` of the database table, as the structure and heat-generator
// pages leave them.
inline void BaueAnlage(CZorvaneDoc& doc, CWaermeDBTabelle& t, std::uint32_t systemart, bool ueberdruck, bool feucht,
                       const char* geraet) {
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_AbsVerb.Wert = -1;
  doc.UebernimmAufbau(neu, 1, true);
  neu.m_AbsVerb.Wert = 0;
  neu.m_Ueberdruck.Wert = ueberdruck ? 1 : 0;
  neu.m_Feucht.Wert = feucht ? 1 : 0;
  neu.m_Zuluft.Wert = (systemart & 0x20000000u) ? 1 : 0;
  neu.m_Systemart.Wert = static_cast<decltype(neu.m_Systemart.Wert)>(systemart);
  doc.UebernimmAufbau(neu, 1, true);
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  doc.AufRaum.EingabeStatus = 1;
  CWaerme& w = *doc.WaermeListe.at(0);
  for (long r = 1; r <= t.AnzahlSaetze(); ++r)
    if (t.GeheZu(r) && t.Spalte("TYP").Text() == geraet) w.LadeAusDatenbank(t);
  std::string m;
  w.m_Status = w.PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
  ASSERT_EQ(w.m_Status, 1u) << m;
  doc.SKopf.Muendung.SetzeStandard();
  doc.SKopf.EingabeStatus = 1;
}

inline void Querschnittsform(QWidget* geo, int id, int form) {
  auto* c = qobject_cast<QComboBox*>(kwxui::GetDlgItem(geo, id));
  ASSERT_NE(c, nullptr) << id;
  if (c->currentIndex() == form) return;
  c->setCurrentIndex(form);
  emit c->activated(form);
  QApplication::processEvents();
}

// Maker, type and shaft on the construction-type page, the length and
// the cross sections on the geometry page, one fitting on the fittings
// page; the section takes the pages over.
template <class R>
void Bearbeite(R& rohr, const Wahl& w, const char* laenge, bool aussen) {
  auto e = rohr.OeffneEingabe();
  auto seiten = zv::dlg::ErzeugeRohrSeiten(e.Vorlagen, *e.Kopie, nullptr);
  ASSERT_EQ(seiten.size(), 3u);
  for (auto& p : seiten) Zeige(p.get());
  QWidget* b = seiten[0].get();
  Waehle(b, 1215, w.hersteller);
  Waehle(b, 1083, w.bauart);
  if (w.schacht) {
    Waehle(b, 1651, w.schachtHersteller);
    Waehle(b, 1087, w.schacht);
  }
  if (w.rauhigkeitSchacht) Tippe(b, 1058, w.rauhigkeitSchacht, 1215);
  QWidget* geo = seiten[1].get();
  Zeige(geo);
  Tippe(geo, 1036, laenge, 1039);
  if (kwxui::GetDlgItem(geo, 1037)->isEnabled()) Tippe(geo, 1037, laenge, 1039);
  Querschnittsform(geo, 1073, w.innen.form);
  Tippe(geo, 1039, w.innen.a, 1036);
  if (w.innen.b) Tippe(geo, 1186, w.innen.b, 1036);
  // A product system takes its size with the outer dimensions from one
  // click up and one down its sizes, as on the spin buttons.
  if (e.Kopie->IstProduktSystem()) {
    auto* weite = qobject_cast<CParsedEdit*>(kwxui::GetDlgItem(geo, 1039));
    ASSERT_NE(weite, nullptr);
    weite->Blaettern(0);
    weite->Blaettern(1);
    QApplication::processEvents();
  }
  if (w.schachtmass.a) {
    Querschnittsform(geo, 1074, w.schachtmass.form);
    Tippe(geo, 1051, w.schachtmass.a, 1036);
    if (w.schachtmass.b) Tippe(geo, 1046, w.schachtmass.b, 1036);
  }
  if (aussen) Tippe(geo, 1045, laenge, 1036);
  QWidget* zeta = seiten[2].get();
  Zeige(zeta);
  Tippe(zeta, 1142, "1", 1141);
  Waehle(zeta, 1146, w.formstueck);
  // A knee's coefficient follows from its angle.
  if (std::string(w.formstueck).starts_with("Knie")) Tippe(zeta, 1150, "90", 1141);
  // A connecting piece with its own combustion-air line to the heat
  // generator: the line's page.
  std::unique_ptr<zv::dlg::CDlgVLuftLeitung> luft;
  if (std::ranges::find(e.Vorlagen, 507) != e.Vorlagen.end()) {
    auto* v = dynamic_cast<zv::supply::VerbLuftAdapter*>(e.Kopie->VerbLuft.get());
    ASSERT_NE(v, nullptr);
    luft = std::make_unique<zv::dlg::CDlgVLuftLeitung>(nullptr, &v->Leitung, e.Kopie.get());
    Zeige(luft.get());
    Tippe(luft.get(), 1127, "1.5", 1251);
    Tippe(luft.get(), 1251, "0.1", 1127);
  }
  for (const auto& p : seiten) p->WerteAustauschen(true);
  if (luft) luft->WerteAustauschen(true);
  EingabeSeiten liste;
  for (auto& p : seiten) liste.push_back(p.get());
  if (luft) liste.push_back(luft.get());
  rohr.UebernehmeEingabe(liste, nullptr, 0);
}

}  // namespace abgas_test
