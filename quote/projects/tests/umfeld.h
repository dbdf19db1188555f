// The surroundings of the project tests: a scratch trade database (root
// folder, a year folder that does not exist yet, "VarnHANDEL.ini"), the
// headless message service, the project database opened over it, and a
// quotation of three sections to store.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/xbase/table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_datenbank.h"

namespace prjtest {

inline std::string Werkzeug() { return std::string(ZV_BINARY_ROOT) + "/quote/projects/tools/zv_qebprojekt"; }

class Ordner {
 public:
  Ordner() {
    std::string t = (std::filesystem::temp_directory_path() / "katXXXXXX").string();
    pfad_ = ::mkdtemp(t.data());
  }
  ~Ordner() {
    std::error_code ec;
    std::filesystem::remove_all(pfad_, ec);
  }
  const std::string& pfad() const { return pfad_; }

 private:
  std::string pfad_;
};

class Umfeld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "prjXXXXXX").string();
    tmp = ::mkdtemp(t.data());
    root = tmp + "/handel";
    std::filesystem::create_directories(root);
    jahr = HeuteAlsText().substr(0, 4);
    ini = tmp + "/VarnHANDEL.ini";
    zv::profile::writeProfileString(ini, "Datenbank", "Root", root);
    zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root + "/" + jahr);
    zv::profile::writeProfileString(ini, "Datenbank", "Jahr", jahr);
    SetHandelIniPfad(ini);
    RegistriereQebTexte();
    kwx::setMessages(&meldungen);
    QebUmgebung() = CQebUmgebung{};
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "1");
    QebUmgebung().Profil.setString("Elemente", "Menge", "1");
    QebArchivVersion() = kQebArchivVersion;
    g_PrjDatenbank.m_strMonatsordner.clear();
    g_PrjDatenbank.Oeffnen();
  }
  void TearDown() override {
    g_PrjDatenbank.SchliesseAlle();
    kwx::setMessages(nullptr);
    QebUmgebung().Rabatte = nullptr;
    SetHandelIniPfad({});
    SetzeHeute({});
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
  }

  std::vector<std::string> Meldungen() const {
    std::vector<std::string> t;
    for (const auto& r : meldungen.requests()) t.push_back(r.text);
    return t;
  }
  bool Gemeldet(const std::string& teil) const {
    for (const auto& m : Meldungen())
      if (m.find(teil) != std::string::npos) return true;
    return false;
  }

  std::string tmp, root, jahr, ini;
  kwx::HeadlessMessages meldungen;
};

// The live rows of a table, each as its field texts joined by "|", sorted:
// what a reader of the table sees, whatever the order of the rows.
inline std::vector<std::string> Zeilen(const std::string& pfad) {
  std::vector<std::string> z;
  if (!zv::xbase::Table::exists(pfad)) return z;
  auto t = zv::xbase::Table::open(pfad, zv::xbase::Access::ReadOnly);
  for (bool ok = t->top(); ok; ok = t->skip()) {
    if (t->deleted()) continue;
    std::string s;
    for (int i = 0; i < t->fieldCount(); ++i) s += t->field(i).text() + "|";
    z.push_back(s);
  }
  std::sort(z.begin(), z.end());
  return z;
}

// The quotation is the stored project of its number in the year in use,
// as after loading it just now: a save replaces that project without a
// question (no header row remembered, so none saved since to notice).
inline void AlsGeladen(CQEBDoc& d) {
  d.GespeichertAls = d.Projekt.Text(CQebProjekt::NUMMER);
  d.GespeichertIn = g_PrjDatenbank.m_strPrjPfad;
  d.GespeicherteKopfzeile = 0;
}

// A quotation of three sections: a chimney with four lines (one with a
// designation longer than its column, one with an additional text), an
// alternative section and a section of other costs; addresses, dates,
// texts with umlauts, print settings.
inline void FuelleAngebot(CQEBDoc& d, const std::string& nr) {
  d.OnNewDocument();
  d.AbschnitteLoeschen();
  using W = CQebProjekt;
  CQebProjekt& p = d.Projekt;
  p.Text(W::NUMMER) = nr;
  p.Text(W::BEARBEITER) = "Jürgen Weiß";
  p.Text(W::KUNDENNR) = "4711";
  p.Text(W::MATCHCODE) = "MUELLER";
  p.Text(W::ENAME1) = "Bauherr Müller";
  p.Text(W::ENAME2) = "z. Hd. Frau Öztürk";
  p.Text(W::ESTRASSE) = "Lindenstraße 4";
  p.Text(W::EPLZ) = "80331";
  p.Text(W::EORT) = "München";
  p.Text(W::EANREDE) = "Sehr geehrte Damen und Herren";
  p.Text(W::ETEL) = "089 123456";
  p.Text(W::SNAME1) = "Neubau Einfamilienhaus";
  p.Text(W::SORT) = "Garching";
  p.Text(W::SPLZ) = "85748";
  d.Bauvorhaben1.Text = "Neubau Einfamilienhaus";
  d.Bauvorhaben2.Text = "Garching, Am Anger 7";
  d.Wiedervorlage.Text = "05.11.2027";
  d.Bemerkung.Text = "Zufahrt über den Hof.\r\nSchlüssel beim Nachbarn.";
  d.Fusstext.Text = "Es gelten unsere Lieferbedingungen.";
  d.StatusBemerkung.Text = "Angebot verschickt";
  d.StatusIndex = 2;
  d.GesRabattProz.Wert = 3.0;
  d.GesFolgeRabattProz.Wert = 1.5;
  d.FRACHTKOSTEN.Wert = 45.5;
  d.Lieferzeit.Wert = 14;
  d.PRJZuschlag.Wert = 2.0;
  d.Positionsmodus = 1;
  d.PosStart = 10;
  d.PosSchritt = 10;
  d.PosPrefix = "A";
  d.m_dEuroFaktor = 1.95583;
  d.Ueberschrift.Text = "Angebot Schornsteinanlage";
  d.Kopfdruck = 0;
  d.NurEndbetrag = true;
  d.ArtikelErgaenzungDruck = 1;
  d.LzInEp = true;
  d.Aufbau.Verschleiss = true;
  d.Aufbau.Eintritt = 2;
  // Texts that fit the narrowest address columns (5 characters).
  for (int i = 0; i < 14; ++i) {
    d.Adressat.Werte[i].Text = "Ad" + std::to_string(i);
    d.Lieferung.Werte[i].Text = "Lü" + std::to_string(i);
  }
  auto zeile = [](CQebAbschnitt& a, const std::string& art, const std::string& bez, double euro, double anzahl,
                  const std::string& sort) {
    CQebArtikel* z = a.NeueZeile();
    z->ArtNr.Text = art;
    z->Bezeich1.Text = bez;
    z->Bezeich2.Text = "Ø " + std::to_string(a.Durchm.Wert) + " mm";
    z->PreisEuro = euro;
    z->PreisNational = Runden(euro * kUmrechnungskurs, 100.0);
    z->EuroOrg = euro;
    z->DemOrg = z->PreisNational;
    z->Preis.Wert = euro;
    z->Anzahl.Wert = anzahl;
    z->Sort.Text = sort;
    z->PosNr.Text = sort.substr(4);
    z->SysNr.Wert = a.SysNr.Wert;
    z->System.Text = a.System.Text;
    z->Durchm.Wert = a.Durchm.Wert;
    z->Gewicht.Wert = 1.25;
    return z;
  };
  CQebAbschnitt* s1 = d.NeuerAbschnitt();
  s1->Bezeich.Text = "Schornstein Haus 1";
  s1->System.Text = "Edelstahl doppelwandig";
  s1->SysNr.Wert = 51744;
  s1->Durchm.Wert = 130;
  s1->Anmerk.Text = "Dach 35°";
  s1->AusschrText = "Lieferung und Montage eines Schornsteins.\r\nZweite Zeile.";
  s1->PosPrefix = "1";
  s1->Zuschlag.Wert = 2.5;
  s1->Art = 0;
  zeile(*s1, "44-100-130", "Wandfutter", 12.34, 2, "000020");
  zeile(*s1, "44-110-130", "Grundplatte mit Kondensatablauf", 45.60, 1, "000010");
  zeile(*s1, "44-120-130",
        "Längenelement 1000 mm, doppelwandig, mit Klemmband und Dichtung, für Überdruck geeignet", 88.00, 5,
        "000030")
      ->Alternativ = 0;
  zeile(*s1, "44-130-130", "Mündungsabschluss", 21.00, 1, "000040")->Zusatz = "Farbe nach Wahl";
  CQebAbschnitt* s2 = d.NeuerAbschnitt();
  s2->Bezeich.Text = "Alternative: Schornstein Haus 1 in Ø 150";
  s2->System.Text = "Edelstahl doppelwandig";
  s2->SysNr.Wert = 51744;
  s2->Durchm.Wert = 150;
  s2->Alternativ = 1;
  s2->Art = 0;
  zeile(*s2, "44-100-150", "Wandfutter", 14.10, 2, "000010");
  CQebAbschnitt* s3 = d.NeuerAbschnitt();
  s3->Bezeich.Text = "Sonstige Kosten";
  s3->Art = 1;
  zeile(*s3, "", "Anfahrt", 60.00, 1, "000010");
  d.SetModifiedFlag(true);
}

}  // namespace prjtest
