// What the report tests share: a private profile and program folder, the
// forms of data/forms, plants built through the structure take-over with
// results filled in, and the text of a PDF (pdftotext).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/tests/dokument_umfeld.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/tables/bindings/tabellen_bindung.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

namespace druck_test {

inline std::string Formular(const char* name) { return std::string(ZV_SOURCE_ROOT) + "/data/forms/" + name; }

// Text of a PDF page range through pdftotext (-layout keeps rows together).
inline std::string PdfText(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  const std::string cmd = "pdftotext -layout '" + pdf + "' '" + txt + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return {};
  auto t = zv::sys::readFile(txt);
  return t ? *t : std::string();
}

// Whether one line of the text holds both parts, in this order.
inline bool ZeileMit(const std::string& text, const std::string& a, const std::string& b) {
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string::npos) ende = text.size();
    const std::string z = text.substr(anfang, ende - anfang);
    const auto pa = z.find(a);
    if (pa != std::string::npos && z.find(b, pa + a.size()) != std::string::npos) return true;
    anfang = ende + 1;
  }
  return false;
}

inline int ZeilenMit(const std::string& text, const std::string& a, const std::string& b) {
  int n = 0;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string::npos) ende = text.size();
    const std::string z = text.substr(anfang, ende - anfang);
    const auto pa = z.find(a);
    if (pa != std::string::npos && z.find(b, pa + a.size()) != std::string::npos) ++n;
    anfang = ende + 1;
  }
  return n;
}

// A listing under a German desktop: its figures carry the comma, none a
// point before four decimals ("0.9276", "160.0000").
inline void ErwarteKommazahlen(const std::string& text) {
  std::smatch m;
  EXPECT_FALSE(std::regex_search(text, m, std::regex(R"([0-9]\.[0-9]{4}\b)"))) << m.str(0) << "\n" << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"([0-9],[0-9])"))) << text;
}

inline bool HatPdfText() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

inline int Anzahl(const std::string& text, const std::string& teil) {
  int n = 0;
  for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + teil.size())) ++n;
  return n;
}

class DruckTest : public doc_test::DokumentTest {
 protected:
  void SetUp() override {
    DokumentTest::SetUp();
    ProfilSchreibeString("LuL", "Formular1", Formular("zvn1.LST"));
    ProfilSchreibeString("LuL", "Formular1_MF", Formular("zvn_MF2.LST"));
    ProfilSchreibeString("LuL", "Formular", "1");
    altProgramm = CZvnPrint::Programmordner();
    CZvnPrint::Programmordner() = ordner.string();
    altAnwender = CZvnPrint::AnwenderDatei();
    CZvnPrint::AnwenderDatei() = Pfad("Anwender.dat");
    // The address file is Windows-1252, like every profile.
    zv::sys::writeFileAtomic(Pfad("Anwender.dat"), zv::text::utf8ToCp1252(
                             "[Anwender]\r\nName1=Planungsbüro Esser\r\nName2=Abgastechnik\r\nStrasse=Ofenstraße 7\r\n"
                             "PLZOrt=54321 Rußheim\r\nTEL=0123 4567\r\nFAX=0123 4568\r\neMail=info@esser.example\r\n"));
    zv::results::RegistriereKopfRechnung();
  }
  void TearDown() override {
    CZvnPrint::Programmordner() = altProgramm;
    CZvnPrint::AnwenderDatei() = altAnwender;
    zv::results::SetzeKopfSchritt(nullptr);
    DokumentTest::TearDown();
  }

  // A plant with a calculated main case (and a part-load case).
  std::unique_ptr<CZorvaneDoc> Anlage(doc_test::Art art, bool erfuellt = true) {
    auto doc = std::make_unique<CZorvaneDoc>();
    doc->SetzeAktuell();
    doc_test::BaueAnlage(*doc, art);
    doc_test::MacheGueltig(*doc);
    CProjekt& p = doc->Projekt;
    p.Text(CProjekt::ENAME1) = "Familie Brenner";
    p.Text(CProjekt::ESTR) = "Kaminweg 3";
    p.Text(CProjekt::EPLZ) = "12345";
    p.Text(CProjekt::BEARBEITER) = "M. Ruß";
    p.Text(CProjekt::ANREDE) = "Herr";
    p.Text(CProjekt::EANSPRECH) = "Brenner";
    doc->Bemerkung.Text = "@BEGRUESSUNG@,\r\nanbei die Berechnung zu Projekt @PRJNR@.";
    if (!doc->Mehrfachbelegung) {
      auto voll = std::make_unique<CErgebnis>();
      voll->Fallcode = FALL_VOLLLAST;
      voll->Pz = 12.34;
      voll->Pze = 8.5;
      voll->Tiob = 61.2;
      voll->Tg = 45.0;
      voll->Wm = 3.21;
      voll->GesamtErfuellt = erfuellt ? 1 : 0;
      voll->Erfuellt[BEDINGUNG_DRUCK] = erfuellt ? 1 : 0;
      doc->SKopf.Ergebnisse.push_back(std::move(voll));
    }
    if (doc->Mehrfachbelegung) {
      doc->SKopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
      doc->SKopf.ErgebnisMF->Initialisiere();
    }
    doc->ErgebnisGueltig = 1;
    return doc;
  }

  std::string altProgramm, altAnwender;
};

// The reports of plants that the calculation run computes over a private
// copy of the default database.
class RechenDruckTest : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    kwx::setMessages(&meldungen);
    std::filesystem::create_directories(Pfad("db"));
    for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), Pfad("db/" + e.path().filename().string()));
    db = std::make_unique<CDatenbank>(Pfad("db"));
    ASSERT_TRUE(zv::run::RichteRechenumgebungEin(*db));
  }
  void TearDown() override {
    zv::bindings::RegistriereTabellen(nullptr);
    db.reset();
    kwx::setMessages(nullptr);
    DruckTest::TearDown();
  }
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CDatenbank> db;
};

}  // namespace druck_test
