// One run of QEB as a trader has it, for the tests that follow a quotation
// over several working days: the program started through its own start
// with its real main window and ended as closing the window does, the
// print through the print dialogs into a PDF file read back by pdftotext,
// and the small readers of the printed text.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kwxlib/ui/propsheet.h"
#include "platform/system/process.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/qebview.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/druck/dialoge/druckdialoge.h"
#include "quote/druck/druck.h"
#include "quote/gaeb/gaeb.h"
#include "quote/gaeb/projektdialoge/projekt_uebersicht.h"
#include "quote/gaeb/projektdialoge/projektdaten.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "bedienung.h"
#include "umfeld.h"

namespace qebtest {

namespace fs = std::filesystem;

inline constexpr int kSpeichern = 57603;

// A plant text of the calculation program.
inline std::string Anlage(const char* name) { return std::string(ZV_PLUGIN_FIXTURES) + "/" + name; }

inline std::string Lies(const fs::path& datei) {
  std::ifstream f(datei);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream in(text);
  for (std::string zeile; std::getline(in, zeile);) z.push_back(zeile);
  return z;
}

inline std::string Getrimmt(std::string t) {
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The printed line of an article: the text line of the PDF that holds its
// match code as a word; empty when there is none.
inline std::string DruckzeileVon(const std::string& pdf, const std::string& match) {
  const std::regex wort("(^|\\s)" + match + "(\\s|$)");
  for (const std::string& z : Zeilen(pdf))
    if (std::regex_search(z, wort)) return z;
  return {};
}

// Whether a printed line holds an amount: digits with two decimals, not
// part of a date or a longer number. The position a line starts with
// ("1.10") is none.
inline bool HatBetrag(const std::string& zeile) {
  static const std::regex position(R"(^\s*\d+\.\d+\s)");
  static const std::regex betrag(R"((^|[^\d.,])\d{1,3}(\.\d{3})*[.,]\d{2}($|[^\d.,]))");
  return std::regex_search(std::regex_replace(zeile, position, " "), betrag);
}

// The first word of a printed line: its position.
inline std::string ErstesWort(const std::string& zeile) {
  std::istringstream in(zeile);
  std::string w;
  in >> w;
  return w;
}

// One run of the program, from its own start to its end (the destructor
// ends it as closing the window does). The start question is cancelled;
// the option sheet of a plant taken over at the start is confirmed as it
// stands.
class Sitzung {
 public:
  explicit Sitzung(Umfeld& u, const std::string& befehlszeile = "")
      : u_(u), start_(u, befehlszeile, [](QDialog* d) {
          if (!dynamic_cast<CKWXPropSheet*>(d)) return false;
          Klick(d, kwxui::IDOK);
          return true;
        }) {
    start_.Bereit();
    Rahmen().activateWindow();
    (void)QTest::qWaitForWindowActive(&Rahmen());
  }
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  CMainFrame& Rahmen() { return *start_.programm.Rahmen(); }
  CQEBDoc& Doc() { return start_.programm.Dokument(); }
  CQEBView& Ansicht() {
    auto* v = qobject_cast<CQEBView*>(Rahmen().Ansicht());
    EXPECT_NE(v, nullptr);
    return *v;
  }
  CDlgPageAbschnitte& Seite() { return *Ansicht().Seite(); }
  CKWXGrid& Grid() { return *Seite().Grid(); }
  CListDlgArtikel& Zeile() { return *Seite().ZeilenDialog(); }
  // The windows the start closed (its start question).
  const std::vector<QString>& Geschlossen() const { return start_.modale; }

  // The section's tab clicked.
  void Reiter(int nr) { Ansicht().ShowAbschnitt(nr, 0); }
  // The quantity typed into the grid's row `reihe` of the section shown; its line.
  CQebArtikel* Menge(int reihe, const std::string& menge) {
    Grid().SetAktZeile(reihe);
    CQebArtikel* a = Zeile().Artikel();
    EXPECT_NE(a, nullptr) << reihe;
    Tippen(&Zeile(), CListDlgArtikel::IDC_ANZAHL, menge);
    QTest::keyClick(Feld(&Zeile(), CListDlgArtikel::IDC_ANZAHL), Qt::Key_Tab);
    return a;
  }
  // What the position column shows for the line (its row made current).
  std::string PositionAufDemSchirm(const CQebArtikel* a) {
    for (int i = 0; i < Grid().GetZeilenAnzahl(); ++i)
      if (Grid().Zeile(i) == a) Grid().SetAktZeile(i);
    EXPECT_EQ(Zeile().Artikel(), a);
    auto* pos = Feld<QLabel>(&Zeile(), CListDlgArtikel::IDC_POSNR);
    return pos ? Getrimmt(pos->text().toStdString()) : std::string();
  }
  // The catalogue becomes a copy of the sample catalogue in the test's
  // folder, which the test may change.
  CDaBa& EigenerKatalog() {
    const fs::path kopie = u_.ordner / "katalog";
    if (!fs::exists(kopie)) fs::copy(fs::path(ZV_BINARY_ROOT) / "data" / "katalog", kopie, fs::copy_options::recursive);
    CDaBa& db = *QebUmgebung().Katalog;
    db.Close();
    db.SetOrdner(kopie.string());
    EXPECT_EQ(db.Open(), 0);
    return db;
  }
  // The text of one of the header's fields (1244 price, 1053 project
  // price, 1003 final amount, 1264/1218 construction project).
  std::string Kopffeld(int id) {
    auto* e = Feld<QLineEdit>(&Ansicht(), id);
    return e ? e->text().toStdString() : std::string();
  }

  // "Projektdaten": `eintragen` types into the dialog, "Weiter" takes it.
  void Projektdaten(const std::function<void(QWidget*)>& eintragen) {
    Beim<qgaeb::CDlgProjektV4>([&](qgaeb::CDlgProjektV4& d) {
      eintragen(&d);
      Klick(&d, kwxui::IDOK);
    });
    ASSERT_TRUE(Rahmen().Befehl(qgaeb::ID_PROJEKTDATEN));
  }
  void Projektnummer(const std::string& nr) {
    Projektdaten([&](QWidget* d) { Tippen(d, 1203, nr); });
  }
  void Speichern() {
    ASSERT_TRUE(Rahmen().Befehl(kSpeichern));
    EXPECT_FALSE(Doc().IsModified());
  }
  // "Öffnen": the project chosen in the overview and loaded; `liste` sees
  // the overview first.
  void Laden(const std::string& nr, const std::function<void(qgaeb::CDlgVProjekte&, int)>& liste = {}) {
    Beim<qgaeb::CDlgVProjekte>([&](qgaeb::CDlgVProjekte& d) {
      int zeile = -1;
      for (std::size_t i = 0; i < d.Eintraege().size(); ++i)
        if (Getrimmt(d.Eintraege()[i]->ProjektNr.Text) == nr) zeile = static_cast<int>(i);
      if (zeile < 0) {
        ADD_FAILURE() << "Projekt " << nr << " fehlt in der Übersicht";
        d.reject();
        return;
      }
      if (liste) liste(d, zeile);
      d.Liste()->selectRow(zeile);
      Klick(&d, kwxui::IDOK);
    });
    ASSERT_TRUE(Rahmen().Befehl(qgaeb::ID_PROJEKT_OEFFNEN));
    EXPECT_EQ(Doc().Projekt.Text(CQebProjekt::NUMMER), nr);
  }

  // "Drucken" into the PDF file `name`: in the form view first "Was soll
  // gedruckt werden ?", where `optionen` clicks (nothing to keep what the
  // quotation holds), then the output dialog with "PDF-Datei". The PDF's text.
  std::string Drucken(const std::string& name, const std::function<void(qdruck::CDlgDrkOptionen&)>& optionen = {}) {
    const fs::path pdf = u_.ordner / name;
    auto ausgabe = [pdf](QDialog& d) {
      auto* ziel = d.findChild<QComboBox*>();
      ziel->setCurrentIndex(ziel->findText(QStringLiteral("PDF-Datei")));
      d.findChild<QLineEdit*>()->setText(QString::fromStdString(pdf.string()));
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    auto istAusgabe = [](QDialog& d) {
      auto* ziel = d.findChild<QComboBox*>();
      return !dynamic_cast<qdruck::CDlgDrkOptionen*>(&d) && ziel && ziel->findText(QStringLiteral("PDF-Datei")) >= 0;
    };
    if (Rahmen().AktAnsicht() == CMainFrame::ID_LISTE) {
      Beim<qdruck::CDlgDrkOptionen>([&](qdruck::CDlgDrkOptionen& d) {
        if (optionen) optionen(d);
        Beim<QDialog>(ausgabe, istAusgabe);
        Klick(&d, kwxui::IDOK);
      });
    } else {
      Beim<QDialog>(ausgabe, istAusgabe);
    }
    {
      // The exported file is opened in the desktop's viewer afterwards: a
      // silent stand-in for the opener comes first on PATH.
      const fs::path bin = u_.ordner / "bin";
      fs::create_directories(bin);
      std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
      fs::permissions(bin / "xdg-open", fs::perms::owner_all);
      const std::string pfad = std::getenv("PATH") ? std::getenv("PATH") : "";
      ::setenv("PATH", (bin.string() + ":" + pfad).c_str(), 1);
      EXPECT_TRUE(Rahmen().Befehl(qdruck::ID_DRUCKEN_EXPORT));
      ::setenv("PATH", pfad.c_str(), 1);
    }
    EXPECT_TRUE(fs::exists(pdf)) << name;
    const fs::path txt = u_.ordner / (name + ".txt");
    EXPECT_EQ(zv::sys::runProgram("pdftotext", {"-layout", "-enc", "UTF-8", pdf.string(), txt.string()}, true)
                  .exitCode,
              0);
    return Lies(txt);
  }

  // The titles of the modal windows that open while `schritt` runs (and a
  // moment after); each is cancelled.
  std::vector<QString> ModaleBei(const std::function<void()>& schritt) {
    std::vector<QString> titel;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&titel] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        titel.push_back(d->windowTitle());
        d->reject();
      }
    });
    t.start(20);
    schritt();
    QTest::qWait(300);
    return titel;
  }

 private:
  Umfeld& u_;
  qebtest::Start start_;
};

}  // namespace qebtest
