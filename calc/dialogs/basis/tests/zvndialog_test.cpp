// The page base alone: title and header colours by section, the close
// protocol (OK stores before the message leaves, cancel stores nothing),
// F6 swallowed, the Greek letters.
#include <QCoreApplication>

#include "basis_umfeld.h"
#include "platform/profile/inifile.h"

namespace basis_test {
namespace {

using zv::dlg::CSchliessMeldung;

// Records the close messages a page posts to its owner.
struct Empfaenger : QObject {
  bool event(QEvent* e) override {
    if (e->type() == CSchliessMeldung::Typ()) {
      auto* m = static_cast<CSchliessMeldung*>(e);
      meldungen.emplace_back(m->Ergebnis, m->Code);
      return true;
    }
    return QObject::event(e);
  }
  std::vector<std::pair<int, std::intptr_t>> meldungen;
};

// A model object naming a profile section.
struct Objekt : CKWXBase {
  explicit Objekt(std::string s) : sektion(std::move(s)) {}
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override { return sektion; }
  int PruefeAlleGrenzen(std::string&, std::vector<int>*) override { return 0; }
  std::string sektion;
};

TEST_F(BasisTest, TitelUndKopffarbenNachSektion) {
  struct Fall {
    std::string sektion, titel;
  };
  for (const Fall& f : {Fall{"", ""}, Fall{"Grunddaten", "Grunddaten der Berechnung"},
                        Fall{"INIT-EINFACH", "Aufbau Feuerungsanlage"}, Fall{"MUENDUNG", "Mündung"},
                        Fall{"XYZ", ""}}) {
    Objekt o(f.sektion);
    zv::dlg::CZvnDialog seite(1, nullptr, &o, 0);
    ASSERT_TRUE(seite.ErzeugeSeite(1, nullptr));
    EXPECT_EQ(seite.Seitentitel, f.titel) << f.sektion;
    EXPECT_EQ(seite.KopfFarbe, QColor(255, 255, 128));
    EXPECT_EQ(seite.KopfTextFarbe, QColor(0, 0, 0));
  }
  ProfilSchreibeString("WRZ", "CLHEADER", "0 128 255");
  ProfilSchreibeString("WRZ", "CLFONT", "kaputt");
  Objekt w("WRZ");
  zv::dlg::CZvnDialog seite(1, nullptr, &w, 0);
  seite.ErzeugeSeite(1, nullptr);
  EXPECT_EQ(seite.Seitentitel, "Feuerstätte");  // single occupancy: no number
  EXPECT_EQ(seite.KopfFarbe, QColor(0, 128, 255));
  EXPECT_EQ(seite.KopfTextFarbe, QColor(0, 0, 0));  // unreadable: the default
}

TEST_F(BasisTest, OkSpeichertVorDerMeldungAbbruchNie) {
  CGrunddaten g;
  g.m_GeoHoehe.Wert = 100;
  Empfaenger besitzer;
  GrundSeite seite(g);
  seite.Besitzer = &besitzer;
  seite.show();
  Tippe(seite.hoehe, "250");
  QTest::keyClick(seite.hoehe, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(seite.Kopie.m_GeoHoehe.Wert, 100.0);
  ASSERT_EQ(besitzer.meldungen.size(), 1u);
  EXPECT_EQ(besitzer.meldungen[0], (std::pair<int, std::intptr_t>{2, 0}));
  Tippe(seite.hoehe, "250");
  seite.Ergebnis = 1;
  seite.DialogSchliessen();
  EXPECT_DOUBLE_EQ(seite.Kopie.m_GeoHoehe.Wert, 250.0);
  QCoreApplication::processEvents();
  ASSERT_EQ(besitzer.meldungen.size(), 2u);
  EXPECT_EQ(besitzer.meldungen[1].first, 1);
  // "Zurück" (button id 3) closes with 3; without a message when asked.
  seite.Ergebnis = 3;
  seite.DialogSchliessen();
  seite.SchliesseOhneMeldung();
  QCoreApplication::processEvents();
  ASSERT_EQ(besitzer.meldungen.size(), 3u);
  EXPECT_EQ(besitzer.meldungen[2].first, 3);
}

TEST_F(BasisTest, F6ErreichtKeinFeldUndGriechischeBuchstaben) {
  CGrunddaten g;
  GrundSeite seite(g);
  seite.show();
  seite.hoehe->setFocus();
  Tippe(seite.hoehe, "1");
  const QString vorher = seite.hoehe->text();
  QTest::keyClick(seite.hoehe, Qt::Key_F6);
  EXPECT_EQ(seite.hoehe->text(), vorher);
  EXPECT_EQ(zv::dlg::Griechisch('l'), QString::fromUtf8("λ"));
  EXPECT_EQ(zv::dlg::Griechisch('a'), QString::fromUtf8("α"));
  EXPECT_EQ(zv::dlg::Griechisch('b'), QString::fromUtf8("β"));
  EXPECT_EQ(zv::dlg::Griechisch('z'), QString::fromUtf8("ζ"));
}

}  // namespace
}  // namespace basis_test
