/*
 * Lets the user edit a remark as formatted text and keep remarks in a table under a short key.
 * BearbeiteBemerkung runs the editor: the stored text is parsed into an rtf::Dokument, put into
 * the text edit by FuegeRtfEin, and on accept turned back by RtfAusDokument. The editor's
 * Bemerkung must be set before it is shown, and RtfBemerkung is valid after it was accepted. The
 * two smaller dialogs choose a stored remark and ask for a key; all three share one table, and the
 * chooser passes its choice on as the table's current record.
 */
#include "calc/masterdata/bemerkung.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "calc/document/zorvanedoc.h"
#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/vorlesen.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"

namespace zv::masterdata {

namespace rtf = zv::text::rtf;

namespace {

// Point sizes offered for a scalable face and for one the system does not have; other faces bring
// their own list, see FuelleGroessen.
const int kGroessen[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

bool Tipps() { return ProfilLeseInt("Global", "ToolTip", 1) != 0; }

// Qt makes push buttons in a dialog auto-default, so a focused one would take the Enter key from
// "Weiter". That is switched off here, and the callers name one default button themselves. A null
// tipp means no tooltip.
QPushButton* Knopf(QDialog* d, const char* text, int id, const char* tipp) {
  auto* k = new QPushButton(QString::fromUtf8(text), d);
  kwxui::SetzeId(k, id);
  k->setAutoDefault(false);
  if (tipp && Tipps()) k->setToolTip(QString::fromUtf8(tipp));
  return k;
}

}  // namespace

// One text block becomes one paragraph, and its fragments become runs. Only font family, size,
// bold, italic and underline are carried over; other formatting such as colour is dropped.
rtf::Dokument RtfAusDokument(const QTextDocument& doc) {
  rtf::Dokument d;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    rtf::Absatz a;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat cf = frag.charFormat();
      rtf::Lauf l;
      QString t = frag.text();
      // Qt holds a line break inside a paragraph as U+2028; the run carries it as a plain newline.
      t.replace(QChar::LineSeparator, '\n');
      l.text = t.toStdString();
      const QStringList familien = cf.fontFamilies().toStringList();
      // The same fallback face as the editor's default font, for text that names no family.
      l.schrift = familien.isEmpty() ? std::string("Arial") : familien.front().toStdString();
      const double pt = cf.fontPointSize();
      // Sizes are kept in half points, rounded to the nearest: 10.5 points give 21, and 10.3 give
      // 20.6, also 21. A fragment without a size of its own reports 0 and gets 20, the editor's
      // default of 10 points.
      l.halbpunkte = pt > 0 ? static_cast<int>(pt * 2 + 0.5) : 20;
      // The run knows bold or not: a semi-bold weight comes out as normal, a heavier one than bold
      // as bold.
      l.fett = cf.fontWeight() >= QFont::Bold;
      l.kursiv = cf.fontItalic();
      l.unterstrichen = cf.fontUnderline();
      // Qt also splits fragments where something differs that a run does not hold. Such neighbours
      // are joined again: "ab" in red and "cd" in black become one run "abcd".
      if (!a.laeufe.empty() && a.laeufe.back().GleichesFormat(l))
        a.laeufe.back().text += l.text;
      else
        a.laeufe.push_back(std::move(l));
    }
    // An empty block is kept as a paragraph without runs, so blank lines survive.
    d.absaetze.push_back(std::move(a));
  }
  return d;
}

// Turns a run's fields back into a Qt format, the counterpart of the reading in RtfAusDokument.
// Dividing by 2.0 keeps half sizes: 21 becomes 10.5 points.
static QTextCharFormat Format(const rtf::Lauf& l) {
  QTextCharFormat f;
  f.setFontFamilies({QString::fromStdString(l.schrift)});
  f.setFontPointSize(l.halbpunkte / 2.0);
  f.setFontWeight(l.fett ? QFont::Bold : QFont::Normal);
  f.setFontItalic(l.kursiv);
  f.setFontUnderline(l.unterstrichen);
  return f;
}

// Inserts at the cursor and leaves it behind the inserted text. A new block is started before each
// paragraph but the first, so the first one continues the line the cursor stands in; three
// paragraphs make two breaks. The edit block turns the whole insertion into one undo step.
void FuegeRtfEin(QTextCursor& cursor, const rtf::Dokument& d) {
  cursor.beginEditBlock();
  for (std::size_t i = 0; i < d.absaetze.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    for (const rtf::Lauf& l : d.absaetze[i].laeufe) cursor.insertText(QString::fromStdString(l.text), Format(l));
  }
  cursor.endEditBlock();
}

// Builds the line of the choice list: key, start of the text, 30 blanks, record number.
// WaehleDatensatz reads the number back from behind the last blank, so it must stay at the end and
// be set off by a blank. For key "rabatt" and record 7 the line starts with "rabatt" and ends in
// "7".
std::string BemerkungZeile(const std::string& match, const std::string& text, long recno) {
  const std::string m = zv::text::fitWidth(zv::text::leftChars(match, 20), 20);
  std::string t = zv::text::leftChars(text, 50);
  // Line breaks and tabs become blanks so that a remark of several lines stays one line in the
  // list.
  for (char& c : t)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return zv::text::format("%s %s%s%ld", m.c_str(), t.c_str(), std::string(30, ' ').c_str(), recno);
}

// ---- CDlgMatchCode ----

CDlgMatchCode::CDlgMatchCode(QWidget* eltern, CBemerkungTabelle& tabelle) : QDialog(eltern), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 1543);
  setWindowTitle("Matchcode");
  auto* l = new QVBoxLayout(this);
  auto* text = new QLabel(QString::fromUtf8(
      "Geben Sie hier bitte einen Matchcode ein. Dieser Matchcode erleichtert es Ihnen anschließend den "
      "Bemerkungstext leichter zu finden."));
  text->setWordWrap(true);
  l->addWidget(text);
  m_Edit = new QLineEdit;
  kwxui::SetzeId(m_Edit, 1547);
  // Matches the 20 characters that BemerkungZeile shows of a key.
  m_Edit->setMaxLength(20);
  // Lower-case input, as the key is typed.
  QObject::connect(m_Edit, &QLineEdit::textEdited, m_Edit, [this](const QString& t) {
    // setText moves the cursor to the end; without restoring the position, typing in the middle of
    // the key would jump. It does not emit textEdited, so this handler does not call itself.
    const int pos = m_Edit->cursorPosition();
    m_Edit->setText(t.toLower());
    m_Edit->setCursorPosition(pos);
  });
  l->addWidget(m_Edit);
  QPushButton* weiter = Knopf(this, "&Weiter", kwxui::IDOK, nullptr);
  weiter->setDefault(true);
  QObject::connect(weiter, &QPushButton::clicked, this, [this] { accept(); });
  l->addWidget(weiter, 0, Qt::AlignRight);
}

// Looks for a live record that already has this key. If the user agrees to overwrite it, its
// number goes into Vorhanden; if not, the dialog stays open for another key. Vorhanden is 0 after
// accepting when no record has the key, and OnInDatenbank then appends one.
void CDlgMatchCode::accept() {
  Matchcode = m_Edit->text().toStdString();
  Vorhanden = 0;
  if (zv::xbase::Table* t = m_Tabelle.Tabelle()) {
    const long n = m_Tabelle.AnzahlSaetze();
    for (long r = 1; r <= n; ++r) {
      if (!m_Tabelle.GeheZu(r) || t->deleted()) continue;
      // Leading blanks of the stored key are dropped before the comparison, which is otherwise
      // exact, case included.
      std::string m = m_Tabelle.Spalte("MATCH").Text();
      while (!m.empty() && m.front() == ' ') m.erase(m.begin());
      if (m != Matchcode) continue;
      if (!kwx::messages().askYesNo("Bemerkung mit diesem Matchcode besteht bereits.\nÜberschreiben?")) {
        m_Edit->setFocus();
        return;
      }
      Vorhanden = r;
      break;
    }
  }
  QDialog::accept();
}

// ---- CDlgBemDBV2 ----

CDlgBemDBV2::CDlgBemDBV2(QWidget* eltern, CBemerkungTabelle& tabelle) : QDialog(eltern), m_Tabelle(tabelle) {
  kwxui::SetzeId(this, 389);
  setWindowTitle("Bemerkungstexte");
  auto* l = new QVBoxLayout(this);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1059);
  m_Liste->setFont(Listenschrift(font()));
  m_Liste->setMinimumWidth(640);
  l->addWidget(m_Liste, 1);
  auto* k = new QHBoxLayout;
  QPushButton* weiter = Knopf(this, "&Weiter", kwxui::IDOK, "Bemerkung aus der Datenbank übernehmen.");
  weiter->setDefault(true);
  QPushButton* ab = Knopf(this, "Abbruch", kwxui::IDCANCEL, "Eingabemaske verlassen, ohne Änderungen zu übernehmen.");
  QPushButton* loesch = Knopf(this, "&Löschen", 3, "Ausgewählte Bemerkung löschen.");
  k->addWidget(weiter);
  k->addWidget(ab);
  k->addWidget(loesch);
  l->addLayout(k);
  QObject::connect(weiter, &QPushButton::clicked, this, [this] { accept(); });
  QObject::connect(ab, &QPushButton::clicked, this, [this] { reject(); });
  QObject::connect(loesch, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  QObject::connect(m_Liste, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

  if (zv::xbase::Table* t = m_Tabelle.Tabelle()) {
    const long n = m_Tabelle.AnzahlSaetze();
    for (long r = 1; r <= n; ++r) {
      // Records another program marked deleted are not offered.
      if (!m_Tabelle.GeheZu(r) || t->deleted()) continue;
      // The line shows the plain text from BEMERKUNG; the formatted one is read when a remark is
      // taken over.
      m_Liste->addItem(QString::fromStdString(
          BemerkungZeile(m_Tabelle.Spalte("MATCH").Text(), m_Tabelle.Spalte("BEMERKUNG").Memo(), r)));
    }
  }
}

// Packing waits until the dialog goes, because it renumbers the records and the list lines carry
// record numbers. The error is caught here since an exception leaving a destructor would end the
// program.
CDlgBemDBV2::~CDlgBemDBV2() {
  // Packing needs the table alone; while another program has it open the
  // records stay marked until a later pack.
  if (m_Geloescht && m_Tabelle.Tabelle()) {
    try {
      m_Tabelle.Tabelle()->pack();
    } catch (const zv::xbase::Error&) {
    }
  }
}

// Moves the table to the record of the chosen line and leaves it there; OnLoeschen and the caller
// of the dialog work on that current record.
bool CDlgBemDBV2::WaehleDatensatz() {
  QListWidgetItem* z = m_Liste->currentItem();
  // An item can be current without being selected, and such a line does not count as chosen.
  if (!z || !z->isSelected()) return false;
  const QString t = z->text().trimmed();
  // Takes what follows the last blank: a line ending in "   12" gives 12. Text that is no number
  // gives 0 and is refused below.
  const long r = t.mid(t.lastIndexOf(' ') + 1).toLong();
  // The mark is checked again, as another program may have deleted the record since the list was
  // filled.
  return r > 0 && m_Tabelle.GeheZu(r) && !m_Tabelle.Tabelle()->deleted();
}

void CDlgBemDBV2::OnLoeschen() {
  if (!WaehleDatensatz()) return;
  m_Tabelle.Tabelle()->setDeleted(true);
  // The line leaves the list after the mark has been written; if that fails, list and table still
  // agree.
  if (!m_Tabelle.Schreibe()) return;
  m_Geloescht = true;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete m_Liste->takeItem(m_Liste->currentRow());
  // Qt makes a neighbouring line current after the removal. Clearing it keeps a second press of
  // "Löschen" from hitting a remark the user did not choose.
  m_Liste->setCurrentRow(-1);
}

void CDlgBemDBV2::accept() {
  // Without a chosen line nothing is taken (no stored text the user did not
  // choose lands in the remark).
  if (!WaehleDatensatz()) {
    reject();
    return;
  }
  QDialog::accept();
}

// ---- CDlgBemerk ----

CDlgBemerk::CDlgBemerk(QWidget* eltern, CDatenbank* db) : QDialog(eltern), m_Db(db) {
  kwxui::SetzeId(this, 147);
  // Opens the table of remarks if it is not open yet and notes that, so that the destructor closes
  // it in that case and leaves a table opened by others alone. Without a database the editor still
  // works; the two database buttons then do nothing.
  if (m_Db && !m_Db->m_pBemerkung) {
    m_Db->BemerkungenOeffnen(true);
    m_SelbstGeoeffnet = true;
  }
  auto* l = new QVBoxLayout(this);
  auto* format = new QHBoxLayout;
  m_Schrift = new QComboBox;
  kwxui::SetzeId(m_Schrift, 9000);
  QStringList familien = QFontDatabase::families();
  // Arial is listed even where the system lacks it, because AktualisiereFormat falls back on this
  // entry and must find it.
  if (!familien.contains("Arial")) familien << "Arial";
  familien.sort(Qt::CaseInsensitive);
  familien.removeDuplicates();
  m_Schrift->addItems(familien);
  m_Schrift->setMinimumWidth(200);
  m_Groesse = new QComboBox;
  kwxui::SetzeId(m_Groesse, 9005);
  auto stil = [&](const char* text, int id) {
    auto* b = Knopf(this, text, id, nullptr);
    b->setCheckable(true);
    b->setFixedWidth(32);
    // Connected to clicked, which setChecked does not emit: AktualisiereFormat can set the buttons
    // without changing the text. The id is captured by value, since it is gone once the helper
    // returns.
    QObject::connect(b, &QPushButton::clicked, this, [this, id](bool an) { SetzeEffekt(id, an); });
    return b;
  };
  m_Fett = stil("F", 9011);
  QFont f = m_Fett->font();
  f.setBold(true);
  m_Fett->setFont(f);
  m_Kursiv = stil("K", 9017);
  f = m_Kursiv->font();
  f.setItalic(true);
  m_Kursiv->setFont(f);
  m_Unter = stil("U", 9013);
  f = m_Unter->font();
  f.setUnderline(true);
  m_Unter->setFont(f);
  format->addWidget(m_Schrift);
  format->addWidget(m_Groesse);
  format->addWidget(m_Fett);
  format->addWidget(m_Kursiv);
  format->addWidget(m_Unter);
  format->addStretch();
  l->addLayout(format);

  m_Text = new QTextEdit;
  kwxui::SetzeId(m_Text, 1031);
  m_Text->setAcceptRichText(true);
  m_Text->setContextMenuPolicy(Qt::CustomContextMenu);
  m_Text->setMinimumSize(520, 260);
  QFont standard("Arial");
  standard.setPointSize(10);
  // Used for text without a font of its own; the fallbacks in RtfAusDokument have to match it.
  m_Text->document()->setDefaultFont(standard);
  l->addWidget(m_Text, 1);
  // The format bar reads by what its parts do, the text as the remark.
  kwxui::SetzeVorlesename(m_Schrift, QString::fromUtf8("Schriftart"));
  kwxui::SetzeVorlesename(m_Groesse, QString::fromUtf8("Schriftgröße"));
  kwxui::SetzeVorlesename(m_Fett, QString::fromUtf8("Fett"));
  kwxui::SetzeVorlesename(m_Kursiv, QString::fromUtf8("Kursiv"));
  kwxui::SetzeVorlesename(m_Unter, QString::fromUtf8("Unterstrichen"));
  kwxui::SetzeVorlesename(m_Text, QString::fromUtf8("Bemerkung"));

  auto* k = new QHBoxLayout;
  QPushButton* weiter = Knopf(this, "&Weiter", kwxui::IDOK, "Bemerkung übernehmen.");
  weiter->setDefault(true);
  QPushButton* aus = Knopf(this, "&Aus Datenb.", 5, "Bemerkung aus der Datenbank laden.");
  QPushButton* in = Knopf(this, "&In Datenb.", 6, "Bemerkung in die Datenbank ablegen.");
  QPushButton* loesch = Knopf(this, "&Löschen", 1718, "Löscht die eingegebene Bemerkung.");
  QPushButton* hilfe = Knopf(this, "Hilfe", 32773, "Hilfe über die Eingabemaske.");
  QPushButton* ab = Knopf(this, "Abbruch", kwxui::IDCANCEL, "Eingabemaske verlassen, ohne Änderungen zu übernehmen.");
  for (QPushButton* b : {weiter, aus, in, loesch, hilfe, ab}) k->addWidget(b);
  l->addLayout(k);

  QObject::connect(weiter, &QPushButton::clicked, this, [this] { accept(); });
  QObject::connect(ab, &QPushButton::clicked, this, [this] { reject(); });
  QObject::connect(aus, &QPushButton::clicked, this, [this] { OnAusDatenbank(); });
  QObject::connect(in, &QPushButton::clicked, this, [this] { OnInDatenbank(); });
  QObject::connect(loesch, &QPushButton::clicked, this, [this] { OnLoeschen(); });
  QObject::connect(hilfe, &QPushButton::clicked, this, [] { kwxui::ZeigeHilfe(29); });
  // activated is emitted for a choice by the user, not for setCurrentIndex, so showing the format
  // at the caret does not apply it to the text again.
  QObject::connect(m_Schrift, &QComboBox::activated, this, [this] { SchriftGewaehlt(); });
  QObject::connect(m_Groesse, &QComboBox::activated, this, [this] { GroesseGewaehlt(); });
  QObject::connect(m_Text, &QTextEdit::cursorPositionChanged, this, [this] { AktualisiereFormat(); });
  QObject::connect(m_Text, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { Kontextmenue(p); });
}

CDlgBemerk::~CDlgBemerk() {
  if (m_SelbstGeoeffnet && m_Db) m_Db->BemerkungenOeffnen(false);
}

void CDlgBemerk::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog gets a show event each time it is shown. Without this flag the remark would be
  // inserted a second time. The loading sits here and not in the constructor because Titel and
  // Bemerkung are set in between.
  if (m_Eingerichtet) return;
  m_Eingerichtet = true;
  setWindowTitle(QString::fromStdString(Titel));
  QTextCursor c(m_Text->document());
  FuegeRtfEin(c, rtf::Lies(Bemerkung));
  // The default format at the caret: Arial, 10 points.
  QTextCursor anfang(m_Text->document());
  m_Text->setTextCursor(anfang);
  // An empty text has no run that could supply a format, so the one for the first typed characters
  // is set explicitly.
  if (m_Text->document()->isEmpty()) {
    QTextCharFormat f;
    f.setFontFamilies({"Arial"});
    f.setFontPointSize(10);
    m_Text->setCurrentCharFormat(f);
  }
  AktualisiereFormat();
  m_Text->setFocus();
}

// Sets just the one property that belongs to the id; merging leaves face, size and the other
// effects of the selection as they are. Without a selection it applies to what is typed next.
void CDlgBemerk::SetzeEffekt(int id, bool an) {
  QTextCharFormat f;
  if (id == 9011) f.setFontWeight(an ? QFont::Bold : QFont::Normal);
  if (id == 9017) f.setFontItalic(an);
  if (id == 9013) f.setFontUnderline(an);
  m_Text->mergeCurrentCharFormat(f);
  m_Text->setFocus();
}

void CDlgBemerk::SchriftGewaehlt() {
  QTextCharFormat f;
  f.setFontFamilies({m_Schrift->currentText()});
  m_Text->mergeCurrentCharFormat(f);
  // The new face may offer other sizes. Refilling drops the selected size, which
  // AktualisiereFormat then sets again from the text.
  FuelleGroessen();
  AktualisiereFormat();
  m_Text->setFocus();
}

void CDlgBemerk::GroesseGewaehlt() {
  QTextCharFormat f;
  f.setFontPointSize(m_Groesse->currentText().toDouble());
  m_Text->mergeCurrentCharFormat(f);
  m_Text->setFocus();
}

void CDlgBemerk::FuelleGroessen() {
  const QString face = m_Schrift->currentText();
  m_Groesse->clear();
  QList<int> groessen;
  // A face missing from the system has no sizes to ask for, so it gets the fixed list as well;
  // this is the case for an Arial added by hand in the constructor.
  if (QFontDatabase::isSmoothlyScalable(face) || !QFontDatabase::families().contains(face)) {
    for (int g : kGroessen) groessen << g;
  } else {
    groessen = QFontDatabase::pointSizes(face);
  }
  for (int g : groessen) m_Groesse->addItem(QString::number(g));
}

// Brings the format bar in line with the text at the caret. It runs at each cursor move and after
// a new face is chosen, and has to select the size after FuelleGroessen, which empties that list.
void CDlgBemerk::AktualisiereFormat() {
  const QTextCharFormat cf = m_Text->currentCharFormat();
  for (auto [b, an] : {std::pair{m_Fett, cf.fontWeight() >= QFont::Bold}, std::pair{m_Kursiv, cf.fontItalic()},
                       std::pair{m_Unter, cf.fontUnderline()}})
    b->setChecked(an);
  const QStringList fam = cf.fontFamilies().toStringList();
  QString face = fam.isEmpty() ? QString("Arial") : fam.front();
  int i = m_Schrift->findText(face);
  if (i < 0) {
    // A face the list does not offer: the selection takes Arial.
    QTextCharFormat f;
    f.setFontFamilies({"Arial"});
    m_Text->mergeCurrentCharFormat(f);
    i = m_Schrift->findText("Arial");
  }
  m_Schrift->setCurrentIndex(i);
  FuelleGroessen();
  // Fractions are cut for the display: 10.5 points select "10", while the text keeps its size.
  // Without a size the default 10 is shown.
  const int pt = cf.fontPointSize() > 0 ? static_cast<int>(cf.fontPointSize()) : 10;
  const int g = m_Groesse->findText(QString::number(pt));
  m_Groesse->setCurrentIndex(g);
  if (g < 0) m_Groesse->setEditText(QString::number(pt));
}

void CDlgBemerk::Kontextmenue(const QPoint& p) {
  QMenu menu(this);
  const bool auswahl = m_Text->textCursor().hasSelection();
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  // The part after the tab is shown as the shortcut and has no effect itself. The number set as
  // data is what the switch below goes by, so both must be changed together.
  QAction* aus = menu.addAction(QString::fromUtf8("Ausschneiden\tStrg+X"));
  aus->setData(40047);
  aus->setEnabled(auswahl);
  QAction* kop = menu.addAction(QString::fromUtf8("Kopieren\tStrg+C"));
  kop->setData(40048);
  kop->setEnabled(auswahl);
  QAction* ein = menu.addAction(QString::fromUtf8("Einfügen\tStrg+V"));
  ein->setData(40049);
  ein->setEnabled(clip && clip->hasText());
  // The text edit reports the position relative to its viewport, not to its frame, so it is mapped
  // from there. Closing the menu without a choice gives a null action.
  QAction* a = menu.exec(m_Text->viewport()->mapToGlobal(p));
  if (!a) return;
  switch (a->data().toInt()) {
    case 40047: m_Text->cut(); break;
    case 40048: m_Text->copy(); break;
    case 40049: m_Text->paste(); break;
  }
}

// Empties the editor, not the table. The caller's remark changes only if the dialog is then
// accepted.
void CDlgBemerk::OnLoeschen() {
  m_Text->clear();
  Bemerkung.clear();
  m_Text->setFocus();
}

void CDlgBemerk::OnAusDatenbank() {
  if (!m_Db || !m_Db->m_pBemerkung || !m_Db->m_pBemerkung->Tabelle()) return;
  CBemerkungTabelle& t = *m_Db->m_pBemerkung;
  // Has to live until the columns below are read: its destructor may pack the table, after which
  // the current record need not be the chosen one.
  CDlgBemDBV2 wahl(this, t);
  if (wahl.exec() != QDialog::Accepted) return;
  std::string text = t.Spalte("RTFBEMERK").Memo();
  // A record without formatted text supplies its plain text instead.
  if (text.empty()) text = t.Spalte("BEMERKUNG").Memo();
  QTextCursor c = m_Text->textCursor();
  // The remark replaces a selection; without one it is inserted at the caret, and the text around
  // it stays.
  c.removeSelectedText();
  FuegeRtfEin(c, rtf::Lies(text));
  m_Text->setTextCursor(c);
  m_Text->setFocus();
}

void CDlgBemerk::OnInDatenbank() {
  if (!m_Db || !m_Db->m_pBemerkung || !m_Db->m_pBemerkung->Tabelle()) return;
  CBemerkungTabelle& t = *m_Db->m_pBemerkung;
  // The plain text is derived from the same RTF that is stored, so both columns hold the same
  // remark.
  const std::string rtfText = rtf::Schreibe(RtfAusDokument(*m_Text->document()));
  const std::string klar = rtf::KlarText(rtfText);
  CDlgMatchCode mc(this, t);
  // Without a key nothing is stored.
  if (mc.exec() != QDialog::Accepted) return;
  try {
    // An existing remark of that key is overwritten in place, so that a
    // failing write never loses the old one.
    if (mc.Vorhanden > 0 && t.GeheZu(mc.Vorhanden)) {
    } else {
      // Reached for a new key, or if the old record cannot be gone to. Otherwise the condition has
      // already moved the table to the old record, which is why its branch is empty.
      t.Tabelle()->appendBlank();
    }
  } catch (const zv::xbase::Error&) {
    kwx::messages().error("Kann Bemerkungen nicht wegschreiben.");
    return;
  }
  t.Spalte("MATCH").SetzeText(mc.Matchcode);
  t.Spalte("BEMERKUNG").SetzeMemo(klar);
  // Key and plain text are written first, the formatted text in a second step. If that one fails
  // for a new record, the remark can still be loaded from its plain text.
  if (!t.Schreibe()) return;
  t.Spalte("RTFBEMERK").SetzeMemo(rtfText);
  t.Schreibe();
}

void CDlgBemerk::accept() {
  RtfBemerkung = rtf::Schreibe(RtfAusDokument(*m_Text->document()));
  Bemerkung = rtf::KlarText(RtfBemerkung);
  QDialog::accept();
}

// A remark without its empty runs and trailing empty paragraphs, for the
// comparison of the old and the new one.
static rtf::Dokument Normal(rtf::Dokument d) {
  // Empty runs go first, because a paragraph holding nothing else counts as empty only after that.
  // "A" followed by two empty paragraphs becomes "A" alone; empty paragraphs between texts stay.
  for (auto& a : d.absaetze)
    std::erase_if(a.laeufe, [](const rtf::Lauf& l) { return l.text.empty(); });
  while (!d.absaetze.empty() && d.absaetze.back().laeufe.empty()) d.absaetze.pop_back();
  return d;
}

// Returns true and replaces text only if the user accepted and something really changed; otherwise
// text is left alone. An empty titel keeps the title the dialog already has.
bool BearbeiteBemerkung(QWidget* eltern, CDatenbank* db, std::string& text, const std::string& titel) {
  CDlgBemerk dlg(eltern, db);
  dlg.Bemerkung = text;
  if (!titel.empty()) dlg.Titel = titel;
  if (dlg.exec() != QDialog::Accepted) return false;
  // A remark whose text and formats stayed as they were keeps its stored
  // form (an older plain text is not rewritten just by looking at it).
  if (Normal(rtf::Lies(dlg.RtfBemerkung)) == Normal(rtf::Lies(text))) return false;
  text = dlg.RtfBemerkung;
  return true;
}

void BemerkungDerAnlage(QWidget* eltern, CDatenbank* db, CZorvaneDoc& doc) {
  // Works on a copy, so the document is told of a new remark only after a real change, not after
  // cancelling or merely looking.
  std::string text = doc.Bemerkung.Text;
  if (BearbeiteBemerkung(eltern, db, text)) doc.SetzeBemerkung(text);
}

}  // namespace zv::masterdata
