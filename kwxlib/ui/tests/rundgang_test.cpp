// The walk of a command's dialog finds its dead controls: a dialog built
// with one control of each kind, some doing something and some nothing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/vorlesen.h"

namespace {

struct Probe : QDialog {
  QLabel* zaehler = new QLabel(QStringLiteral("0"));
  int gedruckt = 0;
  Probe() {
    setWindowTitle(QStringLiteral("Probe"));
    auto* l = new QVBoxLayout(this);
    auto* reiter = new QTabWidget;
    auto* eins = new QWidget;
    auto* l1 = new QVBoxLayout(eins);
    auto* zaehlen = new QPushButton(QStringLiteral("&Zählen"));
    connect(zaehlen, &QPushButton::clicked, this,
            [this] { zaehler->setText(QString::number(zaehler->text().toInt() + 1)); });
    l1->addWidget(zaehlen);
    l1->addWidget(new QPushButton(QStringLiteral("&Tot")));
    // Printing leaves no trace in the window: its rule says so.
    auto* drucken = new QPushButton(QStringLiteral("&Drucken"));
    connect(drucken, &QPushButton::clicked, this, [this] { ++gedruckt; });
    l1->addWidget(drucken);
    // A picture button named by its pictures, and one by its measure.
    auto* bild = new CKWXBitmapButton;
    bild->setText(QStringLiteral("VERBISO_"));
    l1->addWidget(bild);
    auto* benannt = new CKWXBitmapButton;
    benannt->setText(QStringLiteral("OPTIM_"));
    benannt->setAccessibleName(QStringLiteral("Querschnitt optimieren"));
    l1->addWidget(benannt);
    reiter->addTab(eins, QStringLiteral("Eins"));
    // The second page's controls are found once it is shown.
    auto* zwei = new QWidget;
    auto* l2 = new QVBoxLayout(zwei);
    l2->addWidget(new QCheckBox(QStringLiteral("&Haken")));
    auto* oeffnet = new QPushButton(QStringLiteral("Ö&ffnet..."));
    connect(oeffnet, &QPushButton::clicked, this, [this] {
      QDialog n(this);
      n.setWindowTitle(QStringLiteral("Unterdialog"));
      n.exec();
    });
    l2->addWidget(oeffnet);
    auto* kontrolle = new QPushButton(QStringLiteral("&Kontrolle"));
    kwxui::SetzeId(kontrolle, 1733);
    l2->addWidget(kontrolle);
    reiter->addTab(zwei, QStringLiteral("Zwei"));
    l->addWidget(reiter);
    l->addWidget(zaehler);
    auto* uebernehmen = new QPushButton(QStringLiteral("Ü&bernehmen"));
    connect(uebernehmen, &QPushButton::clicked, this, [this] { done(7); });
    l->addWidget(uebernehmen);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    kwxui::SetzeId(ok, kwxui::IDOK);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* abbruch = new QPushButton(QStringLiteral("Abbruch"));
    kwxui::SetzeId(abbruch, kwxui::IDCANCEL);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // OK and Cancel are built first and still come last.
    l->insertWidget(0, abbruch);
    l->insertWidget(0, ok);
  }
};

bool Enthaelt(const std::vector<std::string>& zeilen, const std::string& text) {
  return std::any_of(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.find(text) != std::string::npos; });
}

TEST(UiDialogRundgang, EveryControlIsActivatedAndTheDeadOnesAreNamed) {
  kwxui::test::DialogRundgang r;
  r.Regeln = {{"Probe: Drucken", "prints without a trace in the window"},
              {"Probe: 4711", "a control the dialog does not have"}};
  Probe d;
  // The command opening the dialog runs again while a control closed it
  // before the others had their turn.
  std::vector<int> ergebnisse;
  int laeufe = 0;
  do {
    ++laeufe;
    d.show();
    r.Besuche(&d);
    ergebnisse.push_back(d.result());
    ASSERT_FALSE(d.isVisible());
  } while (r.NochEinmal() && laeufe < 10);
  // "Übernehmen", OK and Cancel each ended one run.
  EXPECT_EQ(laeufe, 3);
  EXPECT_EQ(ergebnisse, (std::vector<int>{7, QDialog::Accepted, QDialog::Rejected}));
  EXPECT_EQ(d.zaehler->text(), QStringLiteral("1"));
  EXPECT_EQ(d.gedruckt, 0) << "a control with a rule is left alone";

  const std::vector<std::string> f = r.Fehler();
  EXPECT_EQ(f.size(), 4u);
  EXPECT_TRUE(Enthaelt(f, "Fenster \"Probe\": Knopf \"Tot\": bewirkt nichts"));
  EXPECT_TRUE(Enthaelt(f, "Fenster \"Probe\": Knopf \"Kontrolle\" (1733): bewirkt nichts"));
  EXPECT_TRUE(Enthaelt(f, "Fenster \"Probe\": Bildknopf \"VERBISO_\": heißt nach seinen Bildern"));
  EXPECT_TRUE(Enthaelt(f, "Regel \"Probe: 4711\""));
  // What the others did.
  const std::vector<std::string>& g = r.Gesehen;
  EXPECT_TRUE(Enthaelt(g, "Probe: Knopf \"Zählen\": Anzeige geändert"));
  EXPECT_TRUE(Enthaelt(g, "Probe: Reiter \"Zwei\": Anzeige geändert"));
  EXPECT_TRUE(Enthaelt(g, "Probe: Kästchen \"Haken\": Anzeige geändert"));
  EXPECT_TRUE(Enthaelt(g, "Probe: Knopf \"Öffnet...\": Fenster \"Unterdialog\""));
  EXPECT_TRUE(Enthaelt(g, "Probe: Bildknopf \"Querschnitt optimieren\": Anzeige geändert"));
  EXPECT_TRUE(Enthaelt(g, "Probe: Knopf \"Übernehmen\": schließt das Fenster"));
  EXPECT_TRUE(Enthaelt(g, "Probe: Knopf \"Abbruch\" (2): schließt das Fenster"));
  // Walked once: a later command opening the same window only closes it.
  d.show();
  r.Besuche(&d);
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(r.NochEinmal());
  EXPECT_EQ(d.zaehler->text(), QStringLiteral("1"));
}

// A command's own closer hands in the window a control opened while its
// dialog is walked: it is closed, counted for that control, and not walked.
TEST(UiDialogRundgang, AWindowHandedInDuringAWalkCountsForItsControl) {
  kwxui::test::DialogRundgang r;
  QDialog d;
  d.setWindowTitle(QStringLiteral("Aussen"));
  auto* l = new QVBoxLayout(&d);
  auto* oeffnet = new QPushButton(QStringLiteral("&Bemerkung..."));
  QObject::connect(oeffnet, &QPushButton::clicked, &d, [&] {
    QDialog innen(&d);
    innen.setWindowTitle(QStringLiteral("Innen"));
    innen.setLayout(new QVBoxLayout);
    innen.layout()->addWidget(new QPushButton(QStringLiteral("&Tot")));
    QTimer::singleShot(0, &innen, [&] { r.Besuche(&innen); });
    innen.exec();
  });
  l->addWidget(oeffnet);
  d.show();
  r.Besuche(&d);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(r.Fehler().empty()) << ::testing::PrintToString(r.Fehler());
  EXPECT_TRUE(Enthaelt(r.Gesehen, "Aussen: Knopf \"Bemerkung...\": Fenster \"Innen\""))
      << ::testing::PrintToString(r.Gesehen);
  EXPECT_FALSE(r.Fenster.count("Innen"));
}

}  // namespace

// The help check finds a field its page only lists (also with its
// choices in brackets), one whose unit the page leaves out, and one it
// names only in passing. A field in a column reads with its row's label,
// and the unit at the row's end is its unit too.
TEST(UiDialogRundgang, TheHelpPageExplainsEveryFieldWithItsUnit) {
  QDialog d;
  d.setWindowTitle(QStringLiteral("Feuerstätte"));
  auto* g = new QGridLayout(&d);
  g->addWidget(new QLabel(QStringLiteral("Volllast")), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Teillast")), 0, 2);
  auto* leistung = new QLabel(QStringLiteral("&Nennwärmeleistung"));
  g->addWidget(leistung, 1, 0);
  auto* voll = new QLineEdit;
  leistung->setBuddy(voll);
  g->addWidget(voll, 1, 1);
  g->addWidget(new QLineEdit, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("kW")), 1, 3);
  g->addWidget(new QLabel(QStringLiteral("&Brennstoffart")), 2, 0);
  auto* brennstoff = new QComboBox;
  brennstoff->addItems({QStringLiteral("Gas"), QStringLiteral("Öl")});
  g->addWidget(brennstoff, 2, 1);
  g->addWidget(new QCheckBox(QStringLiteral("&Gebläse")), 3, 0);
  d.show();
  kwxui::Benenne(&d);
  QApplication::processEvents();

  const QString erklaert = QStringLiteral(
      "- **Nennwärmeleistung** (kW, Volllast und Teillast): die Leistung, die die Feuerstätte abgibt.\n"
      "- **Teillast**: schaltet die zweite Spalte ein, für die kleinste Leistung.\n"
      "- **Brennstoffart**: der Brennstoff, den sie verbrennt.\n"
      "  - „Gas“: Erdgas.\n"
      "- **Gebläse**: die Feuerstätte hat ein Gebläse.\n");
  struct Fall {
    const char* was;
    QString seite;
    std::vector<std::string> fehler;  // "<first name>: <fault>"
  };
  const std::vector<Fall> faelle = {
      {"all explained", erklaert, {}},
      {"a bare list of labels",
       QStringLiteral("- Nennwärmeleistung (in kW)\n- Brennstoffart\n  (zur Wahl: Gas, Öl oder Holz)\n- Gebläse\n"),
       {"Brennstoffart: erklärt es nicht", "Gebläse: erklärt es nicht", "Nennwärmeleistung, Teillast: erklärt es nicht",
        "Nennwärmeleistung: erklärt es nicht"}},
      {"the unit left out", QString(erklaert).replace(QStringLiteral("(kW, "), QStringLiteral("(")),
       {"Nennwärmeleistung, Teillast: nennt seine Einheit \"kW\" nicht",
        "Nennwärmeleistung: nennt seine Einheit \"kW\" nicht"}},
      {"named in passing only",
       QString(erklaert).replace(QStringLiteral("- **Gebläse**: die"), QStringLiteral("- Die Feuerstätte hat ein Gebläse: die")),
       {"Gebläse: erklärt es nicht"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    std::vector<std::string> fehler;
    for (const std::string& z : kwxui::test::UnerklaerteFelder(&d, f.seite)) {
      // Feld "<name>" / "<other name>": die Hilfe <fault>
      const std::size_t a = z.find("Feld \"") + 6;
      fehler.push_back(z.substr(a, z.find('"', a) - a) + ": " + z.substr(z.find(": die Hilfe ") + 12));
    }
    std::sort(fehler.begin(), fehler.end());
    EXPECT_EQ(fehler, f.fehler);
  }
}
