/*
 * Builds pages of the customer form (discounts, contact log, projects, contact persons) and the
 * dialog for one contact entry. The pages work on the one customer object that the form hands out,
 * and reach stored records through the form's database object. A typical path is fields into
 * customer, customer into the database call, then a ListeNeu() that rebuilds the list and the
 * display. Filling a list or grid sets off the same signals as a user's input, so the code holds
 * them off with m_bFuellen or a QSignalBlocker. Rows are matched to their data by position, so
 * list and data have to be rebuilt together.
 */
#include "customers/programm/fenster/seiten.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "customers/programm/modell/einstellungen.h"
#include "customers/programm/modell/qeb.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/zahlfeld.h"
#include "platform/system/process.h"

namespace kunde {

namespace {

// Both directions convert through UTF-8, so umlauts in customer data come back unchanged.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Gives the widget its control id and hands back the same pointer with its own type, so that
// creating, numbering and assigning fit in one expression.
template <class W>
W* Mit(W* w, int id) {
  kwxui::SetzeId(w, id);
  return w;
}

QLabel* Farbig(const QString& text, const char* farbe, int id = 0) {
  auto* l = new QLabel(text);
  l->setStyleSheet(QString("color: %1;").arg(farbe));
  // Id 0 stands for a label without a control id.
  if (id) kwxui::SetzeId(l, id);
  return l;
}

}  // namespace

// Selects the entry for a stored salutation and, if the list has none, adds the text as a
// temporary entry. For example "Dr." in a list of three entries is appended at index 3, marked and
// selected, and the next call removes it again. An empty salutation selects the index given in
// leer.
void ZeigeAnrede(QComboBox& liste, const std::string& anrede, int leer) {
  // The item role that marks the entry of a stored text the list lacks.
  constexpr int kGespeichert = Qt::UserRole + 1;
  // Choosing an entry from code must not look like a choice by the user, so the list stays silent
  // until the function returns.
  const QSignalBlocker sperre(&liste);
  // Runs from the end, because removing an entry moves the later ones up and a forward loop would
  // skip one.
  for (int i = liste.count() - 1; i >= 0; --i)
    if (liste.itemData(i, kGespeichert).toBool()) liste.removeItem(i);
  if (anrede.empty()) {
    liste.setCurrentIndex(leer);
    return;
  }
  // This match compares beginnings and ignores case, so a stored "herr" finds "Herr".
  int i = liste.findText(Q(anrede), Qt::MatchStartsWith);
  if (i < 0) {
    liste.addItem(Q(anrede));
    i = liste.count() - 1;
    liste.setItemData(i, true, kGespeichert);
  }
  liste.setCurrentIndex(i);
}

// Turns year-month-day digits into day-month-year: "20240305" becomes "05-03-2024". A text of
// fewer than eight characters, an empty one included, comes back as it is, which also keeps substr
// within its range. Anything after the eighth character is dropped.
std::string DatumAnzeige(const std::string& d) {
  if (d.size() < 8) return d;
  return d.substr(6, 2) + "-" + d.substr(4, 2) + "-" + d.substr(0, 4);
}

// --- discounts

CDlgRabatteSicht::CDlgRabatteSicht(CKundenForm& form, QWidget* parent) : CKundenSeite(form, parent) {
  auto* lay = new QVBoxLayout(this);
  auto* kopf = new QHBoxLayout;
  kopf->addWidget(Farbig("Warengruppe", "rgb(0,80,0)", 1030));
  // The column heading "&Rabatt" shows its word: its key Alt+R belongs to
  // "O&rt" of the address page of the same form, and a label without a
  // partner would show the "&" itself.
  kopf->addWidget(Farbig("Rabatt", "rgb(0,80,0)", 1071));
  kopf->addWidget(Farbig("Warengruppenbezeichnung", "rgb(0,80,0)", 1072));
  kopf->addStretch();
  lay->addLayout(kopf);
  m_pGitter = Mit(new QTableWidget(0, 3), 1028);
  m_pGitter->horizontalHeader()->hide();
  m_pGitter->verticalHeader()->hide();
  m_pGitter->setColumnWidth(0, 90);
  m_pGitter->setColumnWidth(1, 70);
  m_pGitter->horizontalHeader()->setStretchLastSection(true);
  m_pGitter->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pGitter->setSelectionMode(QAbstractItemView::SingleSelection);
  lay->addWidget(m_pGitter);
  connect(m_pGitter, &QTableWidget::currentCellChanged, this, [this](int, int spalte) {
    // Entering the discount marks the customer's discounts changed: they
    // are stored with the customer.
    if (!m_bFuellen && spalte == 1) m_Form.Kunde().m_bRabatteGeaendert = true;
  });
  // Takes an edited discount into the customer. The row number is the index into m_Rabatte, which
  // holds because ListeNeu() fills the grid in that order. Changes made by the code itself and
  // changes outside column 1 are ignored.
  connect(m_pGitter, &QTableWidget::cellChanged, this, [this](int zeile, int spalte) {
    if (m_bFuellen || spalte != 1) return;
    auto& r = m_Form.Kunde().m_Rabatte;
    if (zeile < 0 || zeile >= static_cast<int>(r.size())) return;
    // A text that is no percentage stays in its cell, marked; the discount
    // keeps what it held.
    double prozent = 0.0;
    m_bFuellen = true;  // the mark changes the cell once more
    // The column holds percentages: "10 %" is typed as often as "10".
    QTableWidgetItem* zelle = m_pGitter->item(zeile, 1);
    if (QString t = zelle->text().trimmed(); t.endsWith(QLatin1Char('%'))) {
      t.chop(1);
      zelle->setText(t.trimmed());
    }
    const bool zahl = kwxui::LeseZahlZelle(m_pGitter->item(zeile, 1), m_pGitter, ZahlArt::DezimalPositiv, prozent);
    m_bFuellen = false;
    if (!zahl) return;
    // The value receives the typed text and is then read back through SpaltenText(), so the cell
    // ends up showing the discount in its own format and not as typed.
    r[zeile]->m_Rabatt.SetWertText(S(m_pGitter->item(zeile, 1)->text()));
    m_Form.Kunde().m_bRabatteGeaendert = true;
    std::string t;
    r[zeile]->SpaltenText(1074, t);
    // Writing the text sends cellChanged again; without the flag this handler would call itself.
    m_bFuellen = true;
    m_pGitter->item(zeile, 1)->setText(Q(t));
    m_bFuellen = false;
  });
  ListeNeu();
}

// Rebuilds the grid from the customer's discounts, row i for entry i. m_bFuellen stays set
// throughout, because setting items and the current cell sends the signals that would otherwise
// mark the discounts as changed.
void CDlgRabatteSicht::ListeNeu() {
  m_bFuellen = true;
  m_pGitter->setRowCount(0);
  auto& r = m_Form.Kunde().m_Rabatte;
  m_pGitter->setRowCount(static_cast<int>(r.size()));
  for (size_t i = 0; i < r.size(); ++i) {
    for (int s = 0; s < 3; ++s) {
      std::string t;
      // Columns 0, 1 and 2 ask for the texts 1030, 1074 and 1072. The edit handler uses 1074 as
      // well, so a discount looks the same after loading and after typing.
      r[i]->SpaltenText(s == 0 ? 1030 : (s == 1 ? 1074 : 1072), t);
      auto* it = new QTableWidgetItem(Q(t));
      // Group and description are read-only here; the discount in column 1 is the one cell of a
      // row that can be edited.
      if (s != 1) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
      if (s == 1) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_pGitter->setItem(static_cast<int>(i), s, it);
    }
  }
  // Puts the cursor on the first discount. This has to happen before the flag is cleared, since
  // entering column 1 counts as a change.
  if (!r.empty()) m_pGitter->setCurrentCell(0, 1);
  m_bFuellen = false;
}

// --- contact log

CDlgInfo::CDlgInfo(CKundenForm& form, QWidget* parent) : CKundenSeite(form, parent) {
  auto* lay = new QGridLayout(this);
  lay->addWidget(Farbig("Kontakt:", "rgb(0,0,80)", 1112), 0, 0);
  lay->addWidget(Farbig("Datum", "rgb(0,80,0)", 1090), 1, 0);
  lay->addWidget(Farbig("Kontaktart (Info-Schlagwort)", "rgb(0,80,0)", 1091), 1, 1);
  m_pListe = Mit(new QTreeWidget, 1134);
  m_pListe->setColumnCount(3);
  m_pListe->setHeaderLabels({"Datum", "Art des Kontakts", ""});
  m_pListe->setRootIsDecorated(false);
  m_pListe->setColumnWidth(0, 90);
  m_pListe->setColumnWidth(1, 190);
  // The hidden third column carries the record number, from which the selection handler loads the
  // contact's text.
  m_pListe->setColumnHidden(2, true);
  m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
  lay->addWidget(m_pListe, 2, 0, 1, 2);
  lay->addWidget(Farbig("Ausgewählten Kontakt:", "rgb(0,0,80)", 1113), 0, 2);
  lay->addWidget(Farbig("Kontaktinfo", "rgb(80,0,0)", 1051), 1, 2);
  m_pText = Mit(new QPlainTextEdit, 1022);
  m_pText->setReadOnly(true);
  lay->addWidget(m_pText, 2, 2);
  auto* knoepfe = new QHBoxLayout;
  auto* neu = Mit(new QPushButton("Hinzufügen"), 1086);
  auto* aendern = Mit(new QPushButton("Ändern"), 1088);
  auto* loeschen = Mit(new QPushButton("Löschen"), 1021);
  knoepfe->addWidget(neu);
  knoepfe->addWidget(aendern);
  knoepfe->addWidget(loeschen);
  knoepfe->addStretch();
  lay->addLayout(knoepfe, 3, 0, 1, 3);
  connect(neu, &QPushButton::clicked, this, &CDlgInfo::Hinzufuegen);
  connect(aendern, &QPushButton::clicked, this, &CDlgInfo::Aendern);
  connect(loeschen, &QPushButton::clicked, this, &CDlgInfo::Loeschen);
  connect(m_pListe, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
    if (!it) return;
    CKunde& k = m_Form.Kunde();
    // The old text is cleared before loading, so a read that brings nothing does not leave the
    // previous contact's text on display.
    k.m_InfoText.Text.clear();
    m_Form.Db().m_Info.TextLesen(k, it->text(2).toInt());
    WerteZeigen();
  });
  // The entry dialog is run through this stored function, modally by default. Hinzufuegen() and
  // Aendern() both depend on it returning only when the dialog is finished, because they rebuild
  // the list straight afterwards.
  m_Ausfuehren = [](QDialog& d) { d.exec(); };
  ListeNeu();
}

void CDlgInfo::WerteZeigen() { m_pText->setPlainText(Q(m_Form.Kunde().m_InfoText.Text)); }

// Reads the contacts again, selects the first one and shows its text. With no records the list,
// the row data and the text are all left empty.
void CDlgInfo::ListeNeu() {
  CKunde& k = m_Form.Kunde();
  const QSignalBlocker sperre(m_pListe);
  m_pListe->clear();
  k.m_InfoText.Text.clear();
  m_Zeilen = {};
  if (m_Form.Db().m_Info.HatDatensaetze()) {
    m_Form.Db().m_Info.ListeFuellen(k, m_Zeilen);
    for (const InfoZeile& z : m_Zeilen.zeilen) m_pListe->addTopLevelItem(new QTreeWidgetItem({Q(z.datum), Q(z.art), Q(z.nr)}));
    if (m_pListe->topLevelItemCount() > 0) {
      m_pListe->setCurrentItem(m_pListe->topLevelItem(0));
      // The signals are blocked here, so the selection handler does not run and the first
      // contact's text has to be loaded by hand.
      m_Form.Db().m_Info.TextLesen(k, m_pListe->topLevelItem(0)->text(2).toInt());
    }
  }
  // Date and kind of contact whole, beside the contact's text.
  kwxui::ListeNachInhalt(m_pListe);
  WerteZeigen();
}

// Returns a copy of the row data with the chosen row's index in gewaehlt, or -1 if no row is
// chosen. A current row that is not selected counts as not chosen, since Qt keeps the two apart.
InfoListe CDlgInfo::Auswahl() const {
  InfoListe l = m_Zeilen;
  l.gewaehlt = -1;
  if (auto* it = m_pListe->currentItem(); it && it->isSelected()) l.gewaehlt = m_pListe->indexOfTopLevelItem(it);
  return l;
}

// Tells whether the form holds a customer number that the database finds, and reports an error if
// not. A blank number is rejected before the search is made.
bool CDlgInfo::KundeDa() {
  CKunde& k = m_Form.Kunde();
  if (Trim(k.m_KundenNr.Text).empty() || !m_Form.Db().m_Adr.KundeSuchen(k)) {
    kwx::messages().messageBox("Kein Güliger Kunde angewählt!", {}, kwx::Buttons::Ok, kwx::Icon::Error);
    return false;
  }
  return true;
}

void CDlgInfo::Hinzufuegen() {
  if (!KundeDa()) return;
  // Has to be set before the dialog is created: its constructor reads the flag to decide between
  // today's date with empty fields and the data of an existing entry.
  m_Form.Kunde().m_bNeuerEintrag = true;
  CDlgKontInfo d(m_Form, Auswahl(), this);
  m_Ausfuehren(d);
  ListeNeu();
}

void CDlgInfo::Aendern() {
  if (!KundeDa()) return;
  const InfoListe l = Auswahl();
  if (!m_Form.Db().m_Info.HatDatensaetze() || l.gewaehlt < 0) {
    kwx::messages().messageBox("Kein Datensatz angewählt / vorhanden, der geändert werden könnte", {},
                               kwx::Buttons::Ok, kwx::Icon::Error);
    return;
  }
  // False makes the dialog load the row in l. The flag goes back to true after the dialog, so that
  // a change does not leave the customer in editing mode.
  m_Form.Kunde().m_bNeuerEintrag = false;
  CDlgKontInfo d(m_Form, l, this);
  m_Ausfuehren(d);
  ListeNeu();
  m_Form.Kunde().m_bNeuerEintrag = true;
}

void CDlgInfo::Loeschen() {
  m_Form.Db().m_Info.Loeschen(m_Form.Kunde(), Auswahl());
  ListeNeu();
}

// --- the contact entry

CDlgKontInfo::CDlgKontInfo(CKundenForm& form, const InfoListe& auswahl, QWidget* parent)
    : QDialog(parent), m_Form(form) {
  setWindowTitle("Kontaktinformation");
  auto* lay = new QGridLayout(this);
  auto* kopf = Farbig("Kontaktinfo", "rgb(0,0,120)", 1051);
  lay->addWidget(kopf, 0, 0, 1, 2);
  m_pText = Mit(new QPlainTextEdit, 1046);
  lay->addWidget(m_pText, 1, 0, 1, 2);
  auto* zeit = Mit(new QGroupBox("Zeitraum"), 1114);
  zeit->setStyleSheet("QGroupBox { color: rgb(0,0,120); }");
  auto* zl = new QGridLayout(zeit);
  m_pTag = Mit(new QLineEdit, 1092);
  m_pMonat = Mit(new QLineEdit, 1095);
  m_pJahr = Mit(new QLineEdit, 1094);
  const QString ziffern[] = {"T", "M", "J"};
  QLineEdit* felder[] = {m_pTag, m_pMonat, m_pJahr};
  for (int i = 0; i < 3; ++i) {
    zl->addWidget(new QLabel(ziffern[i]), 0, i);
    // The date fields accept digits and blanks only. This does not check the range: 13 can be
    // typed as a month, and the flags read in Speichern() tell which part was refused.
    felder[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]*"), felder[i]));
    felder[i]->setMaxLength(i == 2 ? 4 : 2);
    zl->addWidget(felder[i], 1, i);
  }
  lay->addWidget(zeit, 2, 0);
  auto* art = Mit(new QGroupBox("Kontaktart (Info-Schlagwort)"), 1115);
  art->setStyleSheet("QGroupBox { color: rgb(0,0,120); }");
  auto* al = new QVBoxLayout(art);
  m_pArt = Mit(new QLineEdit, 1089);
  m_pArt->setMaxLength(20);
  al->addWidget(m_pArt);
  lay->addWidget(art, 2, 1);
  auto* knoepfe = new QHBoxLayout;
  auto* speichern = Mit(new QPushButton("&Speichern"), 1020);
  auto* abbrechen = Mit(new QPushButton("&Abbrechen"), 2);
  knoepfe->addStretch();
  knoepfe->addWidget(speichern);
  knoepfe->addWidget(abbrechen);
  lay->addLayout(knoepfe, 3, 0, 1, 2);
  connect(speichern, &QPushButton::clicked, this, &CDlgKontInfo::Speichern);
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  CKunde& k = m_Form.Kunde();
  if (k.m_bNeuerEintrag) {
    // A new entry starts with today's local date. tm_mon counts from 0 and tm_year from 1900, so 5
    // March 2024 arrives as 5, 2 and 124 and becomes "05", "03" and "2024".
    const std::time_t jetzt = std::time(nullptr);
    std::tm tm{};
    localtime_r(&jetzt, &tm);
    char b[3][16];
    std::snprintf(b[0], sizeof b[0], "%02d", tm.tm_mday);
    std::snprintf(b[1], sizeof b[1], "%02d", tm.tm_mon + 1);
    std::snprintf(b[2], sizeof b[2], "%04d", tm.tm_year + 1900);
    k.m_KontaktText.Text.clear();
    k.m_KontaktArt.Text.clear();
    k.m_KontaktTag.Text = b[0];
    k.m_KontaktMonat.Text = b[1];
    k.m_KontaktJahr.Text = b[2];
  } else {
    m_Form.Db().m_Info.Auswahl(k, auswahl);
  }
  Zeigen();
  m_pText->setFocus();
}

void CDlgKontInfo::Holen() {
  CKunde& k = m_Form.Kunde();
  k.m_KontaktText.Text = S(m_pText->toPlainText());
  k.m_KontaktTag.Text = S(m_pTag->text());
  k.m_KontaktMonat.Text = S(m_pMonat->text());
  k.m_KontaktJahr.Text = S(m_pJahr->text());
  k.m_KontaktArt.Text = S(m_pArt->text());
}

void CDlgKontInfo::Zeigen() {
  CKunde& k = m_Form.Kunde();
  m_pText->setPlainText(Q(k.m_KontaktText.Text));
  m_pTag->setText(Q(k.m_KontaktTag.Text));
  m_pMonat->setText(Q(k.m_KontaktMonat.Text));
  m_pJahr->setText(Q(k.m_KontaktJahr.Text));
  m_pArt->setText(Q(k.m_KontaktArt.Text));
}

// Stores the entry and closes the dialog on success. Refused input and a declined overwrite both
// return early, which leaves the dialog open with the typed text.
void CDlgKontInfo::Speichern() {
  Holen();
  CKunde& k = m_Form.Kunde();
  const bool gespeichert = m_Form.Db().m_Info.Speichern(k);
  // The checks run in the order kind, year, month, day, and the first one that failed gets the
  // message and the focus. With a bad month and a bad day the user is sent to the month first.
  struct { bool ok; QLineEdit* feld; } const pruefung[] = {
      {k.m_bArtOk, m_pArt}, {k.m_bJahrOk, m_pJahr}, {k.m_bMonatOk, m_pMonat}, {k.m_bTagOk, m_pTag}};
  for (const auto& p : pruefung)
    if (!p.ok) {
      kwx::messages().messageBox(CSetInfo::Meldung(k), {}, kwx::Buttons::Ok, kwx::Icon::Error);
      p.feld->setFocus();
      // The flags live in the customer object and outlast this attempt, so they are set back once
      // the message has been shown.
      k.m_bTagOk = k.m_bMonatOk = k.m_bJahrOk = k.m_bArtOk = true;
      return;
    }
  // Declined overwrite: the dialog stays with what was typed.
  if (!gespeichert) return;
  kwx::messages().messageBox("Datensatz wurde gespeichert!", {}, kwx::Buttons::Ok, kwx::Icon::Information);
  Zeigen();
  accept();
}

// --- projects

CDlgPRJ::CDlgPRJ(CKundenForm& form, QWidget* parent) : CKundenSeite(form, parent) {
  auto* lay = new QVBoxLayout(this);
  m_pListe = Mit(new QTreeWidget, 1225);
  m_pListe->setColumnCount(6);
  m_pListe->setHeaderLabels({"ProjektNr", "Datum", "AngebotsPr", "ProjektPr", "Status", "Bauvorhaben"});
  const int breiten[] = {90, 80, 90, 90, 60, 225};
  for (int i = 0; i < 6; ++i) m_pListe->setColumnWidth(i, breiten[i]);
  m_pListe->setRootIsDecorated(false);
  m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pListe->setStyleSheet("QTreeWidget { background: rgb(230,230,255); }");
  lay->addWidget(m_pListe);
  connect(m_pListe, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
    // Remembers the project number of the current row for ProjektOeffnen(). When no row is current
    // the number becomes empty, and opening then does nothing.
    m_sProjekt = it ? S(it->data(0, Qt::UserRole).toString()) : std::string();
  });
  connect(m_pListe, &QTreeWidget::itemDoubleClicked, this, [this] { ProjektOeffnen(); });
  ListeNeu();
}

// Lists the projects of the customer, or nothing if the customer number is blank. The blocked
// signals mean that m_sProjekt has to be cleared by hand.
void CDlgPRJ::ListeNeu() {
  const QSignalBlocker sperre(m_pListe);
  m_pListe->clear();
  m_sProjekt.clear();
  const CKunde& k = m_Form.Kunde();
  if (Trim(k.m_KundenNr.Text).empty()) return;
  static const char* const status[] = {"offen", "erledigt", "TARVELIN"};
  for (const Projekt& p : m_Form.Db().m_Pro.ProjekteDesKunden(k.m_KundenNr.Text, "EMKUNDENR")) {
    // A price of 0 counts as not entered. The project price is eurMRab or else euroEnd, and the
    // offer price is eingPreEur or else that project price. With eurMRab 0, euroEnd 1200 and
    // eingPreEur 0 both columns show 1200.
    const double projekt = p.eurMRab != 0.0 ? p.eurMRab : p.euroEnd;
    const double angebot = p.eingPreEur != 0.0 ? p.eingPreEur : projekt;
    QStringList spalten;
    spalten << Q(p.projektNr) << Q(DatumAnzeige(p.aenderung));
    spalten << kwxui::ZahlFeldText(angebot, 2) << kwxui::ZahlFeldText(projekt, 2);
    // The status is an index into the three texts; a number outside 0 to 2 leaves the column
    // empty.
    spalten << (p.status >= 0 && p.status <= 2 ? status[p.status] : "") << Q(p.bauvor1);
    auto* it = new QTreeWidgetItem(spalten);
    it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    it->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    it->setData(0, Qt::UserRole, Q(p.projektNr));
    m_pListe->addTopLevelItem(it);
  }
}

void CDlgPRJ::ProjektOeffnen() {
  if (m_sProjekt.empty()) return;
  // A quote in the number would change the request QEB reads.
  if (!FuerAnfrageGeeignet(m_sProjekt) || !FuerAnfrageGeeignet(AktuellesJahr())) return;
  // Always a new QEB with the project on its command line; the year is the
  // current one, since the list shows the current year's table.
  const std::string befehl = ProjektBefehl(m_sProjekt, AktuellesJahr());
  // A result of 0 means the start worked. Other values are error codes and appear in hexadecimal,
  // so 13 is shown as D.
  if (const int fehler = StarteQebMitProjekt(befehl)) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "Modul \"%s\" kann nicht gestartet werden (Fehler %0X).\n Installieren Sie die komplette Software "
                  "neu.",
                  "QEB", static_cast<unsigned>(fehler));
    kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Error);
  }
}

// --- contact persons

CDlgAnsprech::CDlgAnsprech(CKundenForm& form, QWidget* parent, bool uebernahme) : CKundenSeite(form, parent) {
  auto* lay = new QGridLayout(this);
  lay->addWidget(Mit(new QLabel("ak"), 1245), 0, 0);
  lay->addWidget(Mit(new QLabel(" Name"), 1246), 0, 1);
  m_pListe = Mit(new QTreeWidget, 1244);
  m_pListe->setColumnCount(2);
  m_pListe->setHeaderLabels({"Name", "AP-ID"});
  m_pListe->setColumnWidth(0, 222);
  m_pListe->setColumnHidden(1, true);
  m_pListe->setRootIsDecorated(false);
  m_pListe->setHeaderHidden(true);
  m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
  lay->addWidget(m_pListe, 1, 0, 7, 2);
  m_pNameLabel = Mit(new QLabel("Name"), 1249);
  m_pNameRot = Farbig("Name", "rgb(255,0,0)", 1251);
  m_pName = Mit(new QLineEdit, 1229);
  m_pName->setMaxLength(100);
  m_pAnrede = Mit(new QComboBox, 1247);
  // Index 0, "----", stands for no salutation: WerteHolen() turns it into an empty text and
  // WerteZeigen() selects it for one.
  m_pAnrede->addItems({"----", "Herr", "Frau"});
  m_pTel = Mit(new QLineEdit, 1025);
  m_pHandy = Mit(new QLineEdit, 1236);
  m_pFax = Mit(new QLineEdit, 1237);
  m_pMail = Mit(new QLineEdit, 1238);
  auto* nameZeile = new QHBoxLayout;
  nameZeile->addWidget(m_pNameLabel);
  nameZeile->addWidget(m_pNameRot);
  lay->addLayout(nameZeile, 1, 2);
  lay->addWidget(m_pName, 1, 3);
  lay->addWidget(m_pAnrede, 2, 3);
  const char* titel[] = {" Telefon", " Handy", " Fax", " Email"};
  QLineEdit* felder[] = {m_pTel, m_pHandy, m_pFax, m_pMail};
  for (int i = 0; i < 4; ++i) {
    lay->addWidget(new QLabel(titel[i]), 3 + i, 2);
    lay->addWidget(felder[i], 3 + i, 3);
  }
  auto* loeschen = Mit(new QPushButton("Löschen"), 1239);
  auto* neu = Mit(new QPushButton("neuen Ansprechpartner anlegen"), 1117);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(loeschen);
  knoepfe->addWidget(neu);
  lay->addLayout(knoepfe, 8, 0, 1, 4);
  connect(loeschen, &QPushButton::clicked, this, &CDlgAnsprech::Loeschen);
  connect(neu, &QPushButton::clicked, this, &CDlgAnsprech::NeuerAnsprechpartner);
  connect(m_pName, &QLineEdit::textChanged, this, &CDlgAnsprech::NameGeaendert);
  connect(m_pListe, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
    if (!m_bFuellen && it) ZeileGewechselt(m_pListe->indexOfTopLevelItem(it));
  });
  connect(m_pListe, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int) {
    // Unchecking a row is ignored here, so it does not change which person is recorded as active.
    if (m_bFuellen || !it || it->checkState(0) != Qt::Checked) return;
    // The checked row becomes the active person; only one is checked.
    m_bFuellen = true;
    // Each setCheckState() call may send itemChanged again, which is why m_bFuellen is set around
    // the loop.
    const int zeile = m_pListe->indexOfTopLevelItem(it);
    for (int i = 0; i < m_pListe->topLevelItemCount(); ++i)
      m_pListe->topLevelItem(i)->setCheckState(0, i == zeile ? Qt::Checked : Qt::Unchecked);
    m_Ap.aktiv = zeile;
    m_Ap.aktivGewechselt = true;
    m_bGeaendert = true;
    m_bFuellen = false;
    ZeileGewechselt(zeile);
  });
  // The filter reaches the widgets that exist at this moment, so this line has to follow the
  // creation of all fields. A widget added later would not report its key presses.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  m_bFuellen = true;
  // What the customer object holds (the handed-in contact person).
  WerteZeigen();
  // Without a handed-in person the page starts empty. With one, the fields shown above stay, and
  // m_bNeu makes a later Speichern() store them as a new person.
  if (!uebernahme) {
    FelderLeeren();
    ListeNeu();
  } else {
    ListeNeu();
    m_bNeu = true;
  }
  AktivenWaehlen();
  WerteZeigen();
  m_bFuellen = false;
}

bool CDlgAnsprech::eventFilter(QObject* o, QEvent* e) {
  // Any key typed on the page counts as a change.
  if (e->type() == QEvent::KeyPress) {
    // Tab, Backtab and Shift are left out because they merely move the focus or prepare another
    // key. The event is passed on in every case.
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Shift) m_bGeaendert = true;
  }
  return QWidget::eventFilter(o, e);
}

void CDlgAnsprech::WerteHolen() {
  CKunde& k = m_Form.Kunde();
  k.m_ApName.Text = S(m_pName->text());
  k.m_ApTelefon.Text = S(m_pTel->text());
  k.m_ApHandy.Text = S(m_pHandy->text());
  k.m_ApFax.Text = S(m_pFax->text());
  k.m_ApMail.Text = S(m_pMail->text());
  k.m_ApAnrede2.Text = m_pAnrede->currentIndex() <= 0 ? std::string() : S(m_pAnrede->currentText());
}

void CDlgAnsprech::WerteZeigen() {
  const CKunde& k = m_Form.Kunde();
  m_pName->setText(Q(k.m_ApName.Text));
  m_pTel->setText(Q(k.m_ApTelefon.Text));
  m_pHandy->setText(Q(k.m_ApHandy.Text));
  m_pFax->setText(Q(k.m_ApFax.Text));
  m_pMail->setText(Q(k.m_ApMail.Text));
  ZeigeAnrede(*m_pAnrede, k.m_ApAnrede2.Text, 0);  // "----" for none
  NameGeaendert();
}

// Swaps the two name labels, so that exactly one is visible: the red one while the name is blank,
// the plain one otherwise.
void CDlgAnsprech::NameGeaendert() {
  const bool leer = Trim(S(m_pName->text())).empty();
  m_pNameLabel->setVisible(!leer);
  m_pNameRot->setVisible(leer);
}

// Rebuilds the list and leaves the typed fields as they were. They are first taken into the
// customer, saved around the database call and shown again at the end.
void CDlgAnsprech::ListeNeu() {
  WerteHolen();
  // The earlier state is restored and not simply cleared, because callers such as Speichern() hold
  // the flag across several of these calls.
  const bool vorher = m_bFuellen;
  m_bFuellen = true;
  m_pListe->clear();
  // The list fill shows the active person; the page keeps what is typed.
  CKunde& k = m_Form.Kunde();
  const std::string n = k.m_ApName.Text, t = k.m_ApTelefon.Text, h = k.m_ApHandy.Text, f = k.m_ApFax.Text,
                    m = k.m_ApMail.Text, a = k.m_ApAnrede2.Text;
  m_Form.Db().m_Ap.ListeFuellen(k, m_Ap);
  k.m_ApName.Text = n, k.m_ApTelefon.Text = t, k.m_ApHandy.Text = h, k.m_ApFax.Text = f, k.m_ApMail.Text = m,
  k.m_ApAnrede2.Text = a;
  for (size_t i = 0; i < m_Ap.zeilen.size(); ++i) {
    auto* it = new QTreeWidgetItem({Q(m_Ap.zeilen[i].name), Q(m_Ap.zeilen[i].id)});
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, static_cast<int>(i) == m_Ap.aktiv ? Qt::Checked : Qt::Unchecked);
    m_pListe->addTopLevelItem(it);
  }
  m_bFuellen = vorher;
  WerteZeigen();
}

// Empties the person's fields in the customer and on the page and switches to a new person. It
// also resets the active row to -1, so callers that need that row must note it first and follow
// with ListeNeu().
void CDlgAnsprech::FelderLeeren() {
  WerteHolen();
  CKunde& k = m_Form.Kunde();
  k.m_ApTelefon.Text.clear();
  k.m_ApFax.Text.clear();
  k.m_ApMail.Text.clear();
  k.m_ApName.Text.clear();
  k.m_ApHandy.Text.clear();
  k.m_ApAnrede2.Text.clear();
  m_nAktuell = -1;
  m_Ap.gewaehlt = m_Ap.aktiv = -1;
  m_bNeu = true;
  WerteZeigen();
}

// Makes the active person's row current without loading that person into the fields, since
// m_bFuellen keeps the selection handler out. An empty list or an active row of -1 changes
// nothing.
void CDlgAnsprech::AktivenWaehlen() {
  if (m_pListe->topLevelItemCount() == 0 || m_Ap.aktiv < 0) return;
  const bool vorher = m_bFuellen;
  m_bFuellen = true;
  m_pListe->setCurrentItem(m_pListe->topLevelItem(m_Ap.aktiv));
  m_nAktuell = m_Ap.aktiv;
  m_bFuellen = vorher;
}

void CDlgAnsprech::ZeileGewechselt(int zeile) {
  WerteHolen();
  m_nAktuell = zeile;
  m_bNeu = false;
  m_Form.Db().m_Ap.Zeigen(m_Form.Kunde(), m_Ap, zeile);
  const bool vorher = m_bFuellen;
  m_bFuellen = true;
  WerteZeigen();
  m_bFuellen = vorher;
}

// For a new person, tells whether something is entered; a salutation alone does not count. For a
// listed person the database object compares the fields with the row, and with no row chosen the
// answer is false.
bool CDlgAnsprech::HatDaten() {
  WerteHolen();
  const CKunde& k = m_Form.Kunde();
  if (m_bNeu)
    return !Trim(k.m_ApName.Text).empty() || !Trim(k.m_ApFax.Text).empty() || !Trim(k.m_ApHandy.Text).empty() ||
           !k.m_ApMail.Text.empty() || !k.m_ApTelefon.Text.empty();
  if (m_nAktuell < 0) return false;
  return m_Form.Db().m_Ap.Geaendert(k, m_Ap, m_nAktuell);
}

void CDlgAnsprech::FrageSpeichern() {
  if (!m_bGeaendert) return;
  if (kwx::messages().messageBox("Es wurden Veränderungen an Daten eines Ansprechparterns vollzogen, sollen diese "
                                 "gespeichert werden?\n\n(Bei Nein gehen die Veränderungen verloren!)",
                                 {}, kwx::Buttons::YesNo, kwx::Icon::Question) == kwx::Answer::Yes)
    Speichern();
}

void CDlgAnsprech::Speichern() {
  WerteHolen();
  CKunde& k = m_Form.Kunde();
  k.m_ApName.Text = Trim(k.m_ApName.Text);
  if (k.m_ApName.Text.empty()) {
    // Nothing typed at all is nothing to store (the form saves the page
    // with every customer).
    if (!m_bNeu || HatDaten())
      kwx::messages().messageBox("Ansprechpartner kann nicht gespeichert werden!\nEs wurde kein Name eingegeben!", {},
                                 kwx::Buttons::Ok, kwx::Icon::None);
    return;
  }
  if (Trim(k.m_KundenNr.Text).empty()) return;
  // Row -1 stands for a new person, other values for the row to overwrite. The call has to come
  // before FelderLeeren(), which resets both the row and the fields.
  m_Form.Db().m_Ap.Speichern(k, m_Ap, m_bNeu ? -1 : m_nAktuell);
  m_bFuellen = true;
  FelderLeeren();
  ListeNeu();
  AktivenWaehlen();
  // The fields are empty again: what is typed next is a new person (not
  // an overwrite of the active one, whose row is only marked). Choosing a
  // row shows that person for changing.
  m_nAktuell = -1;
  m_bNeu = true;
  WerteZeigen();
  m_bGeaendert = false;
  m_bFuellen = false;
}

void CDlgAnsprech::Loeschen() {
  WerteHolen();
  // The selected person (the fields may be empty for a new one meanwhile).
  if (auto* it = m_pListe->currentItem()) m_nAktuell = m_pListe->indexOfTopLevelItem(it);
  // Noted before FelderLeeren() and ListeNeu(), which replace both numbers. The test for 0 or more
  // keeps -1 for no row from matching -1 for no active person.
  const bool warAktiv = m_nAktuell >= 0 && m_nAktuell == m_Ap.aktiv;
  CKunde& k = m_Form.Kunde();
  if (m_Form.Db().m_Ap.Loeschen(k, m_Ap, m_nAktuell)) m_Form.Db().m_Ap.Nummerieren(k);
  m_bFuellen = true;
  FelderLeeren();
  ListeNeu();
  if (warAktiv && !m_Ap.zeilen.empty()) {
    // The first remaining person becomes the active one.
    m_Ap.aktiv = 0;
    m_Ap.aktivGewechselt = true;
    m_pListe->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // The fields are empty at this point, so the first person's data is loaded into the customer
    // first; otherwise Speichern() would be handed blank values for row 0.
    m_Form.Db().m_Ap.Zeigen(k, m_Ap, 0);
    m_Form.Db().m_Ap.Speichern(k, m_Ap, 0);
    // The list is read once more, so that it shows the newly stored active person.
    FelderLeeren();
    ListeNeu();
  }
  AktivenWaehlen();
  WerteZeigen();
  m_bFuellen = false;
}

// Offers to save what is on the page and then starts an empty entry. The question has to come
// first, because FelderLeeren() discards the fields. It appears only if there is data and
// m_bGeaendert is set.
void CDlgAnsprech::NeuerAnsprechpartner() {
  if (HatDaten()) FrageSpeichern();
  m_pName->setFocus();
  m_bFuellen = true;
  FelderLeeren();
  ListeNeu();
  m_bNeu = true;
  m_bGeaendert = false;
  m_bFuellen = false;
}

}  // namespace kunde
