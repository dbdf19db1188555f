// The address dialogs and the remark dialog driven by their control ids:
// every store and delete is in the table at once, as another process
// reading the file sees it.
#include <filesystem>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QtTest>

#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/adresse.h"
#include "calc/masterdata/bemerkung.h"
#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/soundex.h"
#include "platform/text/rtf.h"
#include "stamm_fixture.h"
#include "kwxlib/ui/testbasis/benutzer.h"

using namespace zv::masterdata;

namespace {

using kwxui::test::BeimNaechstenDialog;


// An engine error in the name search (here a table file cut short behind
// the dialog's back) is shown in the engine's error box, not swallowed.
TEST_F(StammdatenTest, AdressSucheZeigtFehlerDerTabelle) {
  db->AdresseOeffnen(true);
  ASSERT_TRUE(db->m_pAdresse && db->m_pAdresse->IstOffen());
  CAdresseTabelle& t = *db->m_pAdresse;
  for (const char* name : {"Hans Meier", "Erika Mayer"}) {
    t.Tabelle()->appendBlank();
    t.Spalte("NAME1").SetzeText(name);
    ASSERT_TRUE(t.Schreibe());
  }
  const std::string datei = ordner + "/db/ADRESSE.DBF";
  const auto ende = static_cast<std::uintmax_t>(t.Tabelle()->headerLength() + t.Tabelle()->recordLength() + 3);
  std::filesystem::resize_file(datei, ende);
  CDlgAdrSuche s(nullptr, t);
  s.show();
  s.Suchbegriff()->setText("Mayer");
  Klick(&s, 4);
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_EQ(meldungen.requests().back().caption, "CODEBASE FEHLER");
  EXPECT_NE(meldungen.requests().back().text.find("ADRESSE"), std::string::npos) << meldungen.requests().back().text;
}

// New, store, edit, find by sound, by record text and by matchcode, and
// delete; the discount group in DUMMY survives every store, and what was
// typed without "S&peich" does not reach the caller.
TEST_F(StammdatenTest, AdresseAnlegenAendernFindenLoeschen) {
  db->AdresseOeffnen(true);
  ASSERT_TRUE(db->m_pAdresse && db->m_pAdresse->IstOffen());
  CAdresseTabelle& t = *db->m_pAdresse;
  {
    CDlgAdrV2 dlg(nullptr, t, db->m_pPlzOrt.get());
    dlg.show();
    Klick(&dlg, 1052);  // "&Neu": a blank record at once
    EXPECT_FALSE(Feld<QPushButton>(&dlg, 1052)->isEnabled());
    const long n = t.Tabelle()->recno();
    t.MemoSpalte("DUMMY") = "Gruppe B";
    t.Schreibe();
    dlg.ZeigeSatz();
    Feld<QLineEdit>(&dlg, 1042)->setText("Hans Meier");
    Feld<QLineEdit>(&dlg, 1044)->setText("Hauptstr. 1");
    Feld<QLineEdit>(&dlg, 1048)->setText("0711 4711");
    dlg.OrtListe()->setEditText("Musterstadt");
    Klick(&dlg, 1057);  // "S&peich"
    EXPECT_TRUE(Feld<QPushButton>(&dlg, 1052)->isEnabled());
    EXPECT_EQ(ZaehleImAnderenProzess("ADRESSE", "NAME1", "Hans Meier"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("ADRESSE", "NAME1_SOUN", BildeSoundex("Hans Meier")), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("ADRESSE", "ORT", "Musterstadt"), 1);
    // A second address, stored with a changed name: the key follows.
    Klick(&dlg, 1052);
    Feld<QLineEdit>(&dlg, 1042)->setText("Becker Erika");
    Feld<QLineEdit>(&dlg, 1061)->setText("MAIER");
    Klick(&dlg, 1057);
    Feld<QLineEdit>(&dlg, 1042)->setText("Mayer Erika");
    Klick(&dlg, 1057);
    EXPECT_EQ(ZaehleImAnderenProzess("ADRESSE", "NAME1", "Mayer Erika"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("ADRESSE", "NAME1", "Becker Erika"), 0);
    EXPECT_EQ(ZaehleImAnderenProzess("ADRESSE", "NAME1_SOUN", BildeSoundex("Mayer Erika")), 1);
    ASSERT_TRUE(t.GeheZu(n));
    dlg.ZeigeSatz();
    EXPECT_EQ(Feld<QLineEdit>(&dlg, 1042)->text().toStdString(), "Hans Meier");
    EXPECT_EQ(t.MemoSpalte("DUMMY").Memo(), "Gruppe B");
    Bild(&dlg, "adressdatenbank");
    // Typed, not stored, taken as recipient: the table keeps the stored.
    Feld<QLineEdit>(&dlg, 1042)->setText("Nicht gespeichert");
    Klick(&dlg, kAlsEmpfaenger);
    EXPECT_EQ(dlg.result(), kAlsEmpfaenger);
    EXPECT_EQ(t.Spalte("NAME1").Text(), "Hans Meier");
    EXPECT_EQ(t.MemoSpalte("DUMMY").Memo(), "Gruppe B");
  }
  // The name search: "Maier" sounds like "Mayer ..." (key M600 spans
  // M600-M699); the text pass finds the matchcode MAIER of the same record,
  // which is then listed twice; the place finds the other address.
  {
    CDlgAdrSuche s(nullptr, t);
    s.show();
    s.Suchbegriff()->setText("Maier");
    Klick(&s, 4);
    QStringList namen;
    for (int i = 0; i < s.Liste()->count(); ++i) namen << s.Liste()->item(i)->text();
    EXPECT_EQ(namen, (QStringList{"Mayer Erika", "Mayer Erika"}));
    Bild(&s, "adresse_suche");
    s.Suchbegriff()->setText("musterSTADT");
    Klick(&s, 4);
    ASSERT_EQ(s.Liste()->count(), 1);
    Klick(&s, kwxui::IDOK);
    ASSERT_GT(s.Gewaehlt, 0);
    ASSERT_TRUE(t.GeheZu(s.Gewaehlt));
    EXPECT_EQ(t.Spalte("NAME1").Text(), "Hans Meier");
    // A quote in the search text is text, not query code.
    s.Suchbegriff()->setText("'x");
    Klick(&s, 4);
    EXPECT_EQ(s.Liste()->count(), 0);
  }
  // The matchcode list: an address without matchcode is listed under the
  // surname; "&Weiter" untouched returns the first line's record; deleting
  // the chosen one chooses the first again.
  {
    CDlgAdrSucheV2 s(nullptr, t);
    s.show();
    ASSERT_EQ(s.Liste()->count(), 2);
    QStringList zeilen;
    for (int i = 0; i < 2; ++i) zeilen << s.Liste()->item(i)->text().left(11);
    EXPECT_TRUE(zeilen.contains("MEIER      "));
    EXPECT_TRUE(zeilen.contains("MAIER      "));
    EXPECT_GT(s.Gewaehlt, 0);
    s.Liste()->setCurrentRow(0);
    EXPECT_FALSE(Feld<QLineEdit>(&s, 1042)->text().isEmpty());
    Bild(&s, "adresse_matchcode");
    // Deleting the chosen line: the first record of the new list is the
    // chosen one, and its number is still the record's after the pack.
    Klick(&s, 3);
    ASSERT_EQ(s.Liste()->count(), 1);
    ASSERT_TRUE(t.GeheZu(s.Gewaehlt));
    EXPECT_EQ(AdressZeile(t.Spalte("MATCH").Text(), t.Spalte("NAME1").Text(), t.Spalte("ORT").Text()),
              s.Liste()->item(0)->text().toStdString());
    EXPECT_EQ(s.Liste()->item(0)->data(Qt::UserRole).toLongLong(), s.Gewaehlt);
    EXPECT_EQ(Saetze("ADRESSE"), 1);  // packed away
  }
  // "&Lösch" in the record dialog: the last address goes, the table is
  // empty, the fields are empty and the arrows report the ends.
  {
    CDlgAdrV2 dlg(nullptr, t, db->m_pPlzOrt.get());
    dlg.show();
    EXPECT_FALSE(Feld<QLineEdit>(&dlg, 1042)->text().isEmpty());
    Klick(&dlg, 1053);
    EXPECT_EQ(Saetze("ADRESSE"), 0);
    EXPECT_TRUE(Feld<QLineEdit>(&dlg, 1042)->text().isEmpty());
    Klick(&dlg, 1055);
    EXPECT_EQ(meldungen.requests().back().text, "Letzter Datensatz gelesen.");
  }
}

// The remark: formats typed in the dialog come back as RTF on OK, stored
// under a key in BEMERKUN (plain text and RTF, seen by another process),
// taken back from the choice list, overwritten under the same key after
// the question, and deleted from the list.
TEST_F(StammdatenTest, BemerkungFormatiertSpeichernLadenLoeschen) {
  {
    CDlgBemerk dlg(nullptr, db.get());
    dlg.Bemerkung = "Alte Zeile";  // an older plant's plain text
    dlg.show();
    QTextEdit* text = Feld<QTextEdit>(&dlg, 1031);
    EXPECT_EQ(text->toPlainText().toStdString(), "Alte Zeile");
    QTextCursor c = text->textCursor();
    c.movePosition(QTextCursor::End);
    text->setTextCursor(c);
    Feld<QPushButton>(&dlg, 9011)->click();  // bold on
    QTest::keyClicks(text, " fett");
    Feld<QPushButton>(&dlg, 9011)->click();
    Bild(&dlg, "bemerkung");
    // "&In Datenb." with the key "gruss".
    BeimNaechstenDialog<CDlgMatchCode>([](CDlgMatchCode* m) {
      QTest::keyClicks(m->Eingabe(), "Gruss");
      EXPECT_EQ(m->Eingabe()->text(), "gruss");  // lower-case input
      Bild(m, "bemerkung_matchcode");
      m->accept();
    });
    Klick(&dlg, 6);
    EXPECT_EQ(ZaehleImAnderenProzess("BEMERKUN", "MATCH", "gruss"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("BEMERKUN", "BEMERKUNG", "Alte Zeile fett"), 1);
    Klick(&dlg, kwxui::IDOK);
    EXPECT_EQ(dlg.Bemerkung, "Alte Zeile fett");
    const zv::text::rtf::Dokument d = zv::text::rtf::Lies(dlg.RtfBemerkung);
    ASSERT_EQ(d.absaetze.size(), 1u);
    ASSERT_EQ(d.absaetze[0].laeufe.size(), 2u);
    EXPECT_FALSE(d.absaetze[0].laeufe[0].fett);
    EXPECT_TRUE(d.absaetze[0].laeufe[1].fett);
    EXPECT_EQ(d.absaetze[0].laeufe[1].text, " fett");
  }
  CBemerkungTabelle& t = *db->m_pBemerkung;
  EXPECT_TRUE(zv::text::rtf::IstRtf(t.Spalte("RTFBEMERK").Memo()));
  {
    CDlgBemerk dlg(nullptr, db.get());
    dlg.show();
    // "&Aus Datenb.": the stored remark comes in with its formats.
    BeimNaechstenDialog<CDlgBemDBV2>([](CDlgBemDBV2* w) {
      ASSERT_EQ(w->Liste()->count(), 1);
      EXPECT_TRUE(w->Liste()->item(0)->text().startsWith("gruss                Alte Zeile fett"));
      Bild(w, "bemerkungstexte");
      w->Liste()->setCurrentRow(0);
      w->accept();
    });
    Klick(&dlg, 5);
    EXPECT_EQ(Feld<QTextEdit>(&dlg, 1031)->toPlainText().toStdString(), "Alte Zeile fett");
    // "&Weiter" without a chosen line takes nothing.
    BeimNaechstenDialog<CDlgBemDBV2>([](CDlgBemDBV2* w) { w->accept(); });
    Klick(&dlg, 5);
    EXPECT_EQ(Feld<QTextEdit>(&dlg, 1031)->toPlainText().toStdString(), "Alte Zeile fett");
    // The same key again: "No" keeps the dialog, "Yes" overwrites in place.
    Feld<QTextEdit>(&dlg, 1031)->setPlainText("Neuer Text");
    meldungen.scriptAnswer(kwx::Answer::No);
    meldungen.scriptAnswer(kwx::Answer::Yes);
    BeimNaechstenDialog<CDlgMatchCode>([](CDlgMatchCode* m) {
      m->Eingabe()->setText("gruss");
      m->accept();
      EXPECT_TRUE(m->isVisible());  // "No": still open
      m->accept();
    });
    Klick(&dlg, 6);
    EXPECT_EQ(meldungen.requests().back().text, "Bemerkung mit diesem Matchcode besteht bereits.\nÜberschreiben?");
    EXPECT_EQ(ZaehleImAnderenProzess("BEMERKUN", "MATCH", "gruss"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("BEMERKUN", "BEMERKUNG", "Neuer Text"), 1);
    // Escape in the key question stores nothing.
    BeimNaechstenDialog<CDlgMatchCode>([](CDlgMatchCode* m) { m->reject(); });
    Feld<QTextEdit>(&dlg, 1031)->setPlainText("Verworfen");
    Klick(&dlg, 6);
    EXPECT_EQ(ZaehleImAnderenProzess("BEMERKUN", "BEMERKUNG", "Verworfen"), 0);
    // Deleting in the choice list; the pack follows when the list closes.
    BeimNaechstenDialog<CDlgBemDBV2>([](CDlgBemDBV2* w) {
      w->Liste()->setCurrentRow(0);
      w->OnLoeschen();
      EXPECT_EQ(w->Liste()->count(), 0);
      w->reject();
    });
    Klick(&dlg, 5);
    EXPECT_EQ(ZaehleImAnderenProzess("BEMERKUN", "MATCH", "gruss"), 0);
    Klick(&dlg, kwxui::IDCANCEL);
  }
}

// Command 40007 on a plant: the dialog titled "Bemerkungen", the plant
// keeps the RTF, is marked modified only when the remark changed, and the
// report text is the plain text.
TEST_F(StammdatenTest, BemerkungDerAnlage) {
  CZorvaneDoc doc;
  doc.Bemerkung.Text = "Erste Zeile\r\nZweite Zeile";
  doc.SetModifiedFlag(0);
  // The dialog's own title, whoever runs it.
  BeimNaechstenDialog<CDlgBemerk>([](CDlgBemerk* b) {
    EXPECT_EQ(b->windowTitle().toStdString(), "Bemerkungen");
    b->accept();
  });
  BemerkungDerAnlage(nullptr, db.get(), doc);
  EXPECT_EQ(doc.Bemerkung.Text, "Erste Zeile\r\nZweite Zeile");  // unchanged: kept as it was
  EXPECT_FALSE(doc.IsModified());
  BeimNaechstenDialog<CDlgBemerk>([](CDlgBemerk* b) {
    QTest::keyClicks(b->Text(), "Neu: ");
    b->accept();
  });
  BemerkungDerAnlage(nullptr, db.get(), doc);
  EXPECT_TRUE(zv::text::rtf::IstRtf(doc.Bemerkung.Text));
  EXPECT_EQ(zv::text::rtf::KlarText(doc.Bemerkung.Text), "Neu: Erste Zeile\r\nZweite Zeile");
  EXPECT_TRUE(doc.IsModified());
}

}  // namespace
