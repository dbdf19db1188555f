// A run of the real QEB for the tests that follow a trader through several
// working days: one session from the program's own start to its end, with
// what a user does in it (tabs, quantities, the project data, save, open,
// print into a PDF file and read its text), and the other programs of the
// trader as child processes that hand over on QEB's topics.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kwxlib/dde/ddeconn.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/core/zahltext.h"
#include "kwxlib/ui/propsheet.h"
#include "platform/profile/inifile.h"
#include "platform/system/process.h"
#include "platform/xbase/table.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/qebview.h"
#include "quote/ansichten/sonderbauteile.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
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

// Another program of the trader (the project tool, the start centre, the
// customer tool, the calculation program) in a child process. It is forked
// before QEB serves its topics: a copy of a running server would serve the
// transactions it waits for itself. `einrichten` runs once in the child
// (its own topics, its message service); then each order given to Sende
// runs `auftrag` there, whose text comes back as the answer, and between
// the orders the child serves its own topics, if it has any.
class AnderesProgramm {
 public:
  using Auftrag = std::function<std::string(const std::string&)>;
  explicit AnderesProgramm(Auftrag auftrag, std::function<void()> einrichten = {}) {
    if (::pipe(auftrag_) != 0 || ::pipe(antwort_) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(auftrag_[1]);
      ::close(antwort_[0]);
      if (einrichten) einrichten();
      Kind(auftrag);
      if (DDEServer()) DDEServerBeenden();
      ::_exit(0);
    }
    ::close(auftrag_[0]);
    ::close(antwort_[1]);
  }
  ~AnderesProgramm() {
    ::close(auftrag_[1]);  // the child ends at the end of its orders
    ::waitpid(pid_, nullptr, 0);
    ::close(antwort_[0]);
  }
  AnderesProgramm(const AnderesProgramm&) = delete;
  AnderesProgramm& operator=(const AnderesProgramm&) = delete;

  // Runs the order in the child while QEB's event loop runs here; the
  // child's answer ("" when none came within 30 s).
  std::string Sende(const std::string& auftrag) {
    if (!Schreibe(auftrag_[1], auftrag)) return {};
    std::string antwort;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 30000) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      pollfd f{antwort_[0], POLLIN, 0};
      if (::poll(&f, 1, 5) > 0) {
        Lies(antwort_[0], antwort);
        break;
      }
    }
    QApplication::processEvents();
    return antwort;
  }

 private:
  // A message on a pipe: its length in decimal, a line feed, its bytes.
  static bool Schreibe(int fd, const std::string& text) {
    const std::string m = std::to_string(text.size()) + "\n" + text;
    return ::write(fd, m.data(), m.size()) == static_cast<ssize_t>(m.size());
  }
  static bool Lies(int fd, std::string& text) {
    std::string laenge;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') laenge += c;
    if (laenge.empty()) return false;
    text.assign(std::stoul(laenge), '\0');
    for (std::size_t n = 0; n < text.size();) {
      const ssize_t r = ::read(fd, text.data() + n, text.size() - n);
      if (r <= 0) return false;
      n += static_cast<std::size_t>(r);
    }
    return true;
  }
  void Kind(const Auftrag& auftrag) {
    for (;;) {
      pollfd f[2] = {{auftrag_[0], POLLIN, 0}, {DDEWatchFd(), POLLIN, 0}};
      const nfds_t n = f[1].fd >= 0 ? 2 : 1;
      if (::poll(f, n, -1) < 0) continue;
      if (n == 2 && (f[1].revents & POLLIN)) DDEHandlePending();
      if (!(f[0].revents & (POLLIN | POLLHUP))) continue;
      std::string text;
      if (!Lies(auftrag_[0], text)) return;  // the pipe closed: no more orders
      Schreibe(antwort_[1], auftrag(text));
    }
  }
  int auftrag_[2], antwort_[2];
  pid_t pid_ = -1;
};

// The project tool or the start centre: "AKTIVATE" and then a load request
// on one of QEB's topics, one request per call of Sende.
class ZweitesProgramm {
 public:
  ZweitesProgramm()
      : kind_([](const std::string& auftrag) {
          const std::size_t tab = auftrag.find('\t');
          bool ok = false;
          try {
            CDDEConn conn(DDEServiceName(), auftrag.substr(0, tab));
            ok = conn.Execute("AKTIVATE") && conn.Execute(auftrag.substr(tab + 1));
          } catch (const CDDEerr&) {
          }
          return std::string(ok ? "1" : "0");
        }) {}
  // True when the program took both.
  bool Sende(const std::string& thema, const std::string& anfrage) { return kind_.Sende(thema + "\t" + anfrage) == "1"; }

 private:
  AnderesProgramm kind_;
};

}  // namespace qebtest
