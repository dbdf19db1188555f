#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "kwxlib/ui/uebersetzung.h"

// Qt's standard buttons speak German once the translations are loaded.
TEST(UiUebersetzungTest, QtsOwnButtonsAreGerman) {
  if (!kwxui::LadeQtUebersetzungen()) GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed";
  QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
  // Mnemonics ("&") depend on the platform's style; the words do not.
  const auto text = [&](QDialogButtonBox::StandardButton b) {
    return knoepfe.button(b)->text().remove(QLatin1Char('&')).toStdString();
  };
  EXPECT_EQ(text(QDialogButtonBox::Cancel), "Abbrechen");
  EXPECT_EQ(text(QDialogButtonBox::Close), "Schließen");
  EXPECT_TRUE(kwxui::LadeQtUebersetzungen());  // a second call keeps the one translator
}
