/*
 * Maintains the table of places with postcode, district and height, and offers a search over it.
 * CDlgOrte shows one record at a time and its buttons act on the table's current record, so the
 * table position is the state that the handlers share. CDlgOrteSearch works on the same table
 * object and moves it while it runs; it hands back a record number in Gewaehlt, and the caller has
 * to position the table afterwards. The search keeps that number as the last word of each list
 * line, which ties OrtZeile to UebernehmeAuswahl.
 */
#include "calc/masterdata/orte.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "calc/tables/plzort_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"

namespace zv::masterdata {

namespace {

// Tooltips are on unless the profile holds ToolTip=0; a missing entry counts as 1.
QPushButton* Knopf(QWidget* eltern, const char* text, int id, const char* tipp) {
  auto* k = new QPushButton(QString::fromUtf8(text), eltern);
  kwxui::SetzeId(k, id);
  if (ProfilLeseInt("Global", "ToolTip", 1) != 0) k->setToolTip(QString::fromUtf8(tipp));
  return k;
}

void Melde(const char* text) { kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Information); }

}  // namespace

// The record number must stay the last word of the line in both orders, since UebernehmeAuswahl
// cuts it off after the last blank. The column named first decides the order, because the list
// widget sorts its lines as text. A place name is cut to 40 characters inside a column of 50.
std::string OrtZeile(bool nachPlz, const std::string& plz, const std::string& ort, long recno) {
  const std::string p = zv::text::fitWidth(zv::text::leftChars(plz, 10), 10);
  const std::string o = zv::text::fitWidth(zv::text::leftChars(ort, 40), 50);
  return nachPlz ? zv::text::format("%s %s                             %ld", p.c_str(), o.c_str(), recno)
                 : zv::text::format("%s %s                             %ld", o.c_str(), p.c_str(), recno);
}

// ---- CDlgOrte ----

CDlgOrte::CDlgOrte(QWidget* eltern, CPlzOrtTabelle& tabelle)
    : CKWXDialog(1541, eltern, nullptr, KeinPrompt), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 1541);
  setWindowTitle("Orte");
  auto* l = new QVBoxLayout(this);
  auto* gruppe = new QGroupBox("Orte");
  kwxui::SetzeId(gruppe, 1282);
  gruppe->setStyleSheet("QGroupBox { color: #0000ff; }");
  auto* form = new QFormLayout(gruppe);
  auto feld = [&](int id, const char* text, int laenge) {
    auto* e = new QLineEdit;
    kwxui::SetzeId(e, id);
    e->setMaxLength(laenge);
    auto* label = new QLabel(QString::fromUtf8(text));
    // The buddy lets the letter marked with & in the label move the focus into the edit field.
    label->setBuddy(e);
    form->addRow(label, e);
    return e;
  };
  m_Plz = feld(1045, "&PLZ :", 10);
  m_Ort = feld(1046, "&Ort :", 50);
  m_Land = feld(1047, "L&and/Bezirk :", 50);
  // The height field is built by hand because its row also holds the unit behind the edit field.
  m_Hoehe = new QLineEdit;
  kwxui::SetzeId(m_Hoehe, 1062);
  m_Hoehe->setMaxLength(5);
  auto* hoehe = new QHBoxLayout;
  hoehe->addWidget(m_Hoehe);
  hoehe->addWidget(new QLabel("m"));
  auto* hl = new QLabel(QString::fromUtf8("geodätische &Höhe :"));
  hl->setBuddy(m_Hoehe);
  form->addRow(hl, hoehe);
  l->addWidget(gruppe);
  m_Unbekannt = new QLabel(QString::fromUtf8(
      "Hinweis: -99 bedeuted, dass für diesen Ort keine geodätische Höhe bekannt ist."));
  kwxui::SetzeId(m_Unbekannt, 1556);
  m_Unbekannt->setStyleSheet("color: #ff0000;");
  m_Unbekannt->setWordWrap(true);
  m_Unbekannt->setVisible(false);
  l->addWidget(m_Unbekannt);

  auto* pflege = new QHBoxLayout;
  struct K {
    const char* text;
    int id;
    const char* tipp;
    void (CDlgOrte::*aus)();
  } pk[] = {{"&Neu", 1052, "Neuen Datensatz anlegen, Ort speichern.", &CDlgOrte::OnNeu},
            {"&Lösch", 1053, "Aktuellen Ort löschen.", &CDlgOrte::OnLoeschen},
            {"Akt&uall", 1057, "Geänderten Ort speichern.", &CDlgOrte::SchreibeOrt},
            {"Su&che", 1056, "Ort suchen.", &CDlgOrte::OnSuche},
            {"&<", 1054, "Vorherigen Ort bearbeiten.", &CDlgOrte::OnZurueck},
            {"&>", 1055, "Nachfolgenden Ort bearbeiten.", &CDlgOrte::OnVor}};
  for (const K& k : pk) {
    QPushButton* b = Knopf(this, k.text, k.id, k.tipp);
    // The member pointer is copied into the lambda: k refers to an element of the local array pk,
    // which is gone once the constructor ends.
    QObject::connect(b, &QPushButton::clicked, this, [this, aus = k.aus] { (this->*aus)(); });
    pflege->addWidget(b);
  }
  l->addLayout(pflege);
  auto* unten = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf(QString::fromUtf8("&Weiter"), kwxui::IDOK);
  weiter->setDefault(true);
  QPushButton* hilfe = ErzeugeKnopf("Hilfe", 32773);
  QPushButton* ab = ErzeugeKnopf("Abbrechen", kwxui::IDCANCEL);
  if (ProfilLeseInt("Global", "ToolTip", 1) != 0) {
    weiter->setToolTip(QString::fromUtf8("PLZ, geodätische Höhe und Ortsnamen übernehmen."));
    hilfe->setToolTip(QString::fromUtf8("Hilfe über die Eingabemaske."));
    ab->setToolTip(QString::fromUtf8("Eingabemaske verlassen, ohne Änderungen zu übernehmen."));
  }
  unten->addWidget(weiter);
  unten->addWidget(hilfe);
  unten->addWidget(ab);
  l->addLayout(unten);
}

void CDlgOrte::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  // Without a table or without records the fields stay empty; otherwise the dialog starts on the
  // first record.
  if (t && m_Tabelle.AnzahlSaetze() > 0 && t->top()) ZeigeOrt();
}

// Fills the members and the controls together from the current record, so it has to follow each
// move of the table. A stored height of -99 stands for an unknown one and brings up the red hint.
void CDlgOrte::ZeigeOrt() {
  Plz = m_Tabelle.Spalte("PLZ").Text();
  Ort = m_Tabelle.Spalte("ORT").Text();
  Land = m_Tabelle.Spalte("LAND").Text();
  const long h = m_Tabelle.Spalte("GEOH").Ganz();
  Hoehe = zv::text::format("%ld", h);
  m_Unbekannt->setVisible(h == -99);
  m_Plz->setText(QString::fromStdString(Plz));
  m_Ort->setText(QString::fromStdString(Ort));
  m_Land->setText(QString::fromStdString(Land));
  m_Hoehe->setText(QString::fromStdString(Hoehe));
}

void CDlgOrte::Lies() {
  Plz = m_Plz->text().toStdString();
  Ort = m_Ort->text().toStdString();
  Land = m_Land->text().toStdString();
  Hoehe = m_Hoehe->text().toStdString();
}

// Overwrites the current record with what the fields show. Lies runs before the check, so the
// members follow the controls even when there is no record to write to.
void CDlgOrte::SchreibeOrt() {
  Lies();
  if (!m_Tabelle.Tabelle() || m_Tabelle.Tabelle()->recno() == 0) return;
  m_Tabelle.Spalte("PLZ").SetzeText(Plz);
  m_Tabelle.Spalte("ORT").SetzeText(Ort);
  m_Tabelle.Spalte("LAND").SetzeText(Land);
  // The height as a whole number of metres ("512.7" is 512).
  m_Tabelle.Spalte("GEOH").SetzeZahl(std::trunc(TextNachDouble(Hoehe)));
  // HAND is set on each write from here, for a new place as well as for a changed one.
  m_Tabelle.Spalte("HAND").SetzeLogisch(true);
  m_Tabelle.Schreibe();
}

void CDlgOrte::OnNeu() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  try {
    // A missing table is turned into the same exception that a failing append raises, so both end
    // in one message.
    if (!t) throw zv::xbase::Error(zv::xbase::ErrorCode::Open, "PLZORT");
    t->appendBlank();
  } catch (const zv::xbase::Error&) {
    Melde("Adressdatenbank kann nicht aktualisiert werden.");
    return;
  }
  // The appended record is now the current one, and the controls still hold what the user typed;
  // SchreibeOrt puts that into the blank record. ZeigeOrt then reads it back, so the fields show
  // the values as stored.
  SchreibeOrt();
  ZeigeOrt();
}

// Deleting marks the record, and Packe then removes the marked records. Packing renumbers what
// follows, so the old position means nothing afterwards and the dialog goes to the first record.
// If none is left, the fields are not refilled.
void CDlgOrte::OnLoeschen() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t || t->recno() == 0) return;
  t->setDeleted(true);
  t->flush();
  m_Tabelle.Packe();
  if (t->top()) ZeigeOrt();
}

void CDlgOrte::OnZurueck() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  // At the start of the table the skip is not tried at all. Either way the table is put back on
  // its first record, so that ZeigeOrt reads a real one.
  if (t->bof() || !t->skip(-1)) {
    t->top();
    Melde("Erster Datensatz gelesen.");
  }
  ZeigeOrt();
}

void CDlgOrte::OnVor() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  if (!t->skip(1)) {
    // A step past the last record leaves the table behind its end; bottom brings it back before
    // ZeigeOrt reads the columns.
    t->bottom();
    Melde("Letzter Datensatz gelesen.");
  }
  ZeigeOrt();
}

void CDlgOrte::OnSuche() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  // The search moves this same table while it fills its list and checks heights. The old record
  // number is kept so that a cancelled search, or one without a choice, returns to the place shown
  // before.
  const long vorher = t->recno();
  CDlgOrteSearch s(this, m_Tabelle);
  const bool ok = s.exec() == kwxui::IDOK && s.Gewaehlt > 0;
  if (m_Tabelle.GeheZu(ok ? s.Gewaehlt : vorher)) ZeigeOrt();
}

void CDlgOrte::DialogSchliessen() {
  // The members hold the shown values; nothing is written.
  Lies();
  done(kwxui::IDOK);
}

// ---- CDlgOrteSearch ----

CDlgOrteSearch::CDlgOrteSearch(QWidget* eltern, CPlzOrtTabelle& tabelle)
    : CKWXDialog(1542, eltern, nullptr, KeinPrompt), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 1542);
  setWindowTitle("Suche nach Orten/Postleitzahlen");
  auto* l = new QVBoxLayout(this);
  m_Text = new QLineEdit;
  kwxui::SetzeId(m_Text, 1551);
  l->addWidget(m_Text);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1539);
  m_Liste->setSortingEnabled(true);
  m_Liste->setFont(Listenschrift(font()));
  m_Liste->setMinimumWidth(520);
  // Every line has the same width: the list is as wide as one, so that the
  // places are read whole without scrolling sideways.
  m_Liste->addItem(QString::fromStdString(OrtZeile(true, "", "", 9999999)));
  kwxui::ListeNachInhalt(m_Liste);
  m_Liste->clear();
  l->addWidget(m_Liste, 1);
  auto* gruppe = new QGroupBox("Liste sortiert nach :");
  auto* gl = new QHBoxLayout(gruppe);
  m_NachPlz = new QRadioButton("&Postleitzahlen");
  kwxui::SetzeId(m_NachPlz, 1540);
  m_NachOrt = new QRadioButton("&Ortsnamen");
  kwxui::SetzeId(m_NachOrt, 1541);
  m_NachOrt->setChecked(true);
  gl->addWidget(m_NachPlz);
  gl->addWidget(m_NachOrt);
  l->addWidget(gruppe);
  m_Warnung = new QLabel(QString::fromUtf8("Für die ausgewählte Stadt steht noch keine geodätische zur Verfügung !"));
  kwxui::SetzeId(m_Warnung, 1552);
  m_Warnung->setStyleSheet("color: #ff0000;");
  m_Warnung->setVisible(false);
  l->addWidget(m_Warnung);
  auto* unten = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf(QString::fromUtf8("&Weiter"), kwxui::IDOK);
  weiter->setDefault(true);
  unten->addWidget(weiter);
  unten->addWidget(ErzeugeKnopf("Hilfe", 32773));
  unten->addWidget(ErzeugeKnopf("Abbrechen", kwxui::IDCANCEL));
  l->addLayout(unten);

  // textEdited reports typing by the user, not text set by the program.
  QObject::connect(m_Text, &QLineEdit::textEdited, this, [this](const QString& t) { TextGeaendert(t); });
  for (QRadioButton* r : {m_NachPlz, m_NachOrt})
    QObject::connect(r, &QRadioButton::clicked, this, [this] {
      // The lines are laid out for one order, so a click on either order button empties the list.
      m_Liste->clear();
      m_Text->setFocus();
    });
  QObject::connect(m_Liste, &QListWidget::currentRowChanged, this, [this] { UebernehmeAuswahl(); });
  QObject::connect(m_Liste, &QListWidget::itemDoubleClicked, this, [this] { DialogSchliessen(); });
}

void CDlgOrteSearch::OnInitDialog() { CKWXDialog::OnInitDialog(); }

// A new first letter refills the list and selects nothing yet; further letters search within the
// lines already loaded. Typing "n" loads the places under N, and "ne" then selects the first line
// that starts with "ne", in either case. Without a match the current row stays, and an empty field
// changes nothing.
void CDlgOrteSearch::TextGeaendert(const QString& text) {
  const std::string t = zv::text::toUpper(text.toStdString());
  if (t.empty()) return;
  if (t[0] != m_Buchstabe) {
    m_Buchstabe = t[0];
    FuelleListe();
    return;
  }
  for (int i = 0; i < m_Liste->count(); ++i) {
    if (m_Liste->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
      m_Liste->setCurrentRow(i);
      break;
    }
  }
  // Selecting the row that is already current sends no signal, so the choice is taken over here
  // explicitly.
  UebernehmeAuswahl();
}

// Loads the records whose key in the chosen index starts with m_Buchstabe. The seek finds the
// first of them and seekNext goes on until the key no longer matches, so the rest of the table is
// not read.
void CDlgOrteSearch::FuelleListe() {
  zv::xbase::Table* t = m_Tabelle.Tabelle();
  if (!t) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_Liste->clear();
  const bool nachPlz = m_NachPlz->isChecked();
  const std::string schluessel(1, m_Buchstabe);
  try {
    t->selectTag(nachPlz ? "PLZ" : "KEYORT");
    for (auto r = t->seek(schluessel); r == zv::xbase::SeekResult::Found; r = t->seekNext(schluessel)) {
      const std::string zeile =
          OrtZeile(nachPlz, m_Tabelle.Spalte("PLZ").Text(), m_Tabelle.Spalte("ORT").Text(), t->recno());
      m_Liste->addItem(QString::fromStdString(zeile));
    }
    // Back to the postcode order once the list is filled.
    t->selectTag("PLZ");
  } catch (const zv::xbase::Error&) {
    // A tag the table lacks: the list stays as far as it got.
  }
  // This stands behind the try block so that it also runs after an error. Each override cursor
  // needs its own restore, or the wait cursor would stay; the return for a missing table therefore
  // comes before it is set.
  QApplication::restoreOverrideCursor();
}

// Reads the record number from the end of the selected line: a line ending in " 87" gives 87. 0
// means that nothing is selected, and the callers test for it.
void CDlgOrteSearch::UebernehmeAuswahl() {
  QListWidgetItem* z = m_Liste->currentItem();
  Gewaehlt = 0;
  if (z) {
    const QString text = z->text().trimmed();
    Gewaehlt = text.mid(text.lastIndexOf(' ') + 1).toLong();
  }
  if (HoehenWarnung) {
    // GeheZu moves the shared table to the selected place, as the height is not part of the line.
    // This happens only with HoehenWarnung set.
    const bool unbekannt = Gewaehlt > 0 && m_Tabelle.GeheZu(Gewaehlt) && m_Tabelle.Spalte("GEOH").Ganz() == -99;
    m_Warnung->setVisible(unbekannt);
  }
}

// Closes with IDOK even when no line is selected; Gewaehlt is 0 then, so the result code alone
// does not tell that a place was chosen.
void CDlgOrteSearch::DialogSchliessen() {
  UebernehmeAuswahl();
  done(kwxui::IDOK);
}

}  // namespace zv::masterdata
