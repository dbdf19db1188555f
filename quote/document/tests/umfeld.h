// The surroundings the quotation tests run in: a program profile, the
// headless message service, a customer-discount table in memory and, where
// a test needs one, a small catalogue in a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "kwxlib/core/messages.h"
#include "platform/xbase/table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace qebtest {

class Ordner {
 public:
  Ordner() {
    std::string t = (std::filesystem::temp_directory_path() / "qebXXXXXX").string();
    pfad_ = ::mkdtemp(t.data());
  }
  ~Ordner() {
    std::error_code ec;
    std::filesystem::remove_all(pfad_, ec);
  }
  const std::string& pfad() const { return pfad_; }
  std::string datei(const std::string& name) const { return pfad_ + "/" + name; }

 private:
  std::string pfad_;
};

// Discounts by (customer number, goods group).
class Rabatte : public CRabattQuelle {
 public:
  double GetRabatt(const std::string& kunde, const std::string& wg) override {
    auto it = werte.find({kunde, wg});
    return it == werte.end() ? 0.0 : it->second;
  }
  std::map<std::pair<std::string, std::string>, double> werte;
};

// A catalogue in a scratch folder with the systems the tests price.
struct Katalog {
  Ordner ordner;
  CDaBa db;
  Katalog() {
    db.SetOrdner(ordner.pfad());
    EXPECT_EQ(db.Open(), 0);
  }
  void System(int nr, const std::string& name, const std::string& wg, int enable = 1, int pos = 0) {
    auto* s = db.Systems();
    s->NeueZeile();
    s->SetzeZahl("SYSNR", nr);
    s->Setze("HERST", "Tarvelin");
    s->Setze("BEZEICH", name);
    s->Setze("WG", wg);
    s->SetzeZahl("ENABLE", enable);
    s->SetzeZahl("POS", pos);
    s->Schreibe();
  }
  void Artikel(const std::string& nr, int sys, int dn, const std::string& bez, double euro, int enable = 1,
               const std::string& sort = "") {
    auto* a = db.Artikel();
    a->NeueZeile();
    a->Setze("ARTNR", nr);
    a->SetzeZahl("SYSNR", sys);
    a->SetzeZahl("DURCHM", dn);
    a->Setze("ARTBEZ1", bez);
    a->SetzeZahl("EURO", euro);
    a->SetzeZahl("VKPREIS", 99.99);  // never used: the national price follows from EURO
    a->SetzeZahl("ENABLE", enable);
    a->Setze("SORT", sort);
    a->Schreibe();
    auto* sa = db.Sysarti();
    sa->NeueZeile();
    sa->SetzeZahl("SYSNR", sys);
    sa->Setze("ARTNR", nr);
    sa->SetzeZahl("DURCHM", dn);
    sa->Setze("SORT", sort);
    sa->Schreibe();
  }
};

// Registers profile, messages and discounts for the duration of a test.
class Umfeld : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistriereQebTexte();
    kwx::setMessages(&meldungen);
    CQebUmgebung& u = QebUmgebung();
    u = CQebUmgebung{};
    u.Profil.setString("Abschnitte", "Anzahl", "2");
    u.Profil.setString("Elemente", "Menge", "3");
    u.Rabatte = &rabatte;
    QebArchivVersion() = kQebArchivVersion;
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    QebUmgebung().Rabatte = nullptr;
    QebUmgebung().Katalog = nullptr;
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Meldungen() const {
    std::vector<std::string> t;
    for (const auto& r : meldungen.requests()) t.push_back(r.text);
    return t;
  }

  kwx::HeadlessMessages meldungen;
  Rabatte rabatte;
};

}  // namespace qebtest
