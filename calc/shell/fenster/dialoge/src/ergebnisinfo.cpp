/*
 * Presents result texts in three windows: a modeless information window, a legend and a table of
 * internal values. RtfAlsHtml reads the RTF in one pass, keeps the character format on a stack
 * that follows the braces, and gathers text into a paragraph or table cell until a control word
 * writes it out as HTML. CDlgInternaRTF displays that HTML but keeps the RTF source, so that
 * copying can offer both. CDlgInfo acts on nothing itself: it reports its closing and a press of
 * the measure button as signals.
 */
#include "calc/shell/fenster/dialoge/ergebnisinfo.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "calc/shell/fenster/dialoge/src/bausteine.h"
#include "calc/shell/fenster/dialoge/texte.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/hilfe.h"
#include "platform/text/codepage.h"

namespace zv::fensterdlg {

using namespace detail;

namespace {

// The info texts end each paragraph with a line of 50 "=": the text field
// is wide enough for it in its own font, so that it never wraps.
void PlatzFuerTrennlinie(QPlainTextEdit* e) {
  // Measured with the font the field has now, so a different font must be set before this call.
  const int linie = e->fontMetrics().horizontalAdvance(QString(50, QLatin1Char('=')));
  // Adds what the field takes away from the text: frame, margin and a spare pixel on both sides,
  // then scroll bar and cursor. A frame of 1, a margin of 4, a scroll bar of 16 and a cursor of 1
  // give 2 * 6 + 16 + 1 = 29 pixels.
  const int rand = 2 * (e->frameWidth() + static_cast<int>(e->document()->documentMargin()) + 1) +
                   e->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, e) + e->cursorWidth();
  e->setMinimumWidth(linie + rand);
}

}  // namespace

// ---- RTF ----

std::string RtfAlsHtml(const std::string& rtf) {
  std::string html = "<html><body>";
  // absatz gathers text outside a table, zelle the text of the current cell, and zeile the
  // finished cells of the open row.
  std::string absatz, zeile;
  bool fett = false, kursiv = false, rechts = false, inTabelle = false, zeileOffen = false;
  std::string zelle;
  // What a closing brace brings back. Alignment and table state are not part of it and carry on
  // past the end of a group.
  struct Stand {
    bool fett, kursiv, ueberspringen;
  };
  std::vector<Stand> stapel;
  bool ueberspringen = false;
  // Text from every branch below passes through here. The HTML special characters are replaced
  // before the bold and italic tags are added, as the tags would otherwise be escaped as well.
  auto zeichen = [&](const std::string& s) {
    if (ueberspringen) return;
    std::string e;
    for (char c : s) {
      if (c == '<') e += "&lt;";
      else if (c == '>') e += "&gt;";
      else if (c == '&') e += "&amp;";
      else e += c;
    }
    if (fett) e = "<b>" + e + "</b>";
    if (kursiv) e = "<i>" + e + "</i>";
    (inTabelle ? zelle : absatz) += e;
  };
  for (std::size_t i = 0; i < rtf.size();) {
    const char c = rtf[i];
    if (c == '{') {
      // Saved before the destination check below, so skipping ends with this group. A group nested
      // inside a skipped one inherits the flag and stays skipped.
      stapel.push_back({fett, kursiv, ueberspringen});
      ++i;
      // A destination ("{\*\..." or a font, colour, style or info table).
      for (const char* ziel : {"\\*", "\\fonttbl", "\\colortbl", "\\stylesheet", "\\info"})
        if (rtf.compare(i, std::char_traits<char>::length(ziel), ziel) == 0) ueberspringen = true;
      continue;
    }
    if (c == '}') {
      // A surplus closing brace finds the stack empty and changes nothing.
      if (!stapel.empty()) {
        fett = stapel.back().fett;
        kursiv = stapel.back().kursiv;
        ueberspringen = stapel.back().ueberspringen;
        stapel.pop_back();
      }
      ++i;
      continue;
    }
    // Raw line breaks only wrap the RTF source; paragraphs come from the control word par.
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      // Takes the whole run up to the next special character, so the conversion to UTF-8 works on
      // a piece of text and not on single bytes.
      std::size_t j = i;
      while (j < rtf.size() && rtf[j] != '\\' && rtf[j] != '{' && rtf[j] != '}' && rtf[j] != '\r' && rtf[j] != '\n')
        ++j;
      zeichen(zv::text::cp1252ToUtf8(rtf.substr(i, j - i)));
      i = j;
      continue;
    }
    // A control symbol or word.
    ++i;
    if (i >= rtf.size()) break;
    const char s = rtf[i];
    // A byte given as two hex digits, such as e4 for "ä" in code page 1252. Here i stands on the
    // quote, so 3 steps pass it and both digits.
    if (s == '\'' && i + 2 < rtf.size()) {
      const std::string hex = rtf.substr(i + 1, 2);
      const char b = static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
      zeichen(zv::text::cp1252ToUtf8(std::string(1, b)));
      i += 3;
      continue;
    }
    // A control symbol is one character that is not a letter. Escaped backslashes and braces are
    // text, the tilde is a no-break space, and the others are dropped.
    if (!std::isalpha(static_cast<unsigned char>(s))) {
      if (s == '\\' || s == '{' || s == '}') zeichen(std::string(1, s));
      else if (s == '~') zeichen("\xC2\xA0");
      ++i;
      continue;
    }
    // A control word is a run of letters with an optional number. Words that the chain below does
    // not know are dropped, while the text after them is kept.
    std::size_t j = i;
    while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
    const std::string wort = rtf.substr(i, j - i);
    std::string zahl;
    if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
      std::size_t k = j + 1;
      while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
      zahl = rtf.substr(j, k - j);
      j = k;
    }
    // One space ends the control word and belongs to it; a second one would be text. In "\b0 Text"
    // the word is b, the number 0, and the text starts at the T.
    if (j < rtf.size() && rtf[j] == ' ') ++j;
    i = j;
    // Without a number zahl is empty, which differs from "0" and so switches bold on.
    if (wort == "b") fett = zahl != "0";
    else if (wort == "i") kursiv = zahl != "0";
    else if (wort == "qr") rechts = true;
    else if (wort == "pard") rechts = false;
    else if (wort == "trowd") {
      // trowd may come again for each row, but only the first opens the table. Text still waiting
      // is written out before it, so that it stays in front of the table.
      if (!inTabelle) {
        if (!absatz.empty()) html += "<p>" + absatz + "</p>";
        absatz.clear();
        html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">";
      }
      inTabelle = true;
      // A further trowd inside an open row must not throw away the cells gathered so far.
      if (!zeileOffen) zeile = "<tr>";
      zeileOffen = true;
    } else if (wort == "cell" && inTabelle) {
      // The alignment holds for one cell only and is reset after it.
      zeile += std::string(rechts ? "<td align=\"right\">" : "<td>") + zelle + "</td>";
      zelle.clear();
      rechts = false;
    } else if (wort == "row" && inTabelle) {
      html += zeile + "</tr>";
      zeile.clear();
      zeileOffen = false;
    } else if (wort == "par") {
      // A par after a finished row ends the table. Inside an open row it does nothing, so the text
      // goes on in the same cell.
      if (inTabelle && !zeileOffen) {
        html += "</table>";
        inTabelle = false;
      }
      if (!inTabelle) {
        html += "<p>" + absatz + "</p>";
        absatz.clear();
      }
    } else if (wort == "tab") {
      zeichen("\t");
    } else if (wort == "u" && !zahl.empty()) {
      const long cp = std::strtol(zahl.c_str(), nullptr, 10);
      // RTF writes the code as a signed 16-bit number, so values above 32767 arrive negative:
      // -4096 becomes 61440.
      const char32_t u = static_cast<char32_t>(cp < 0 ? cp + 65536 : cp);
      zeichen(QString::fromUcs4(&u, 1).toStdString());
      if (i < rtf.size() && rtf[i] != '\\' && rtf[i] != '{' && rtf[i] != '}') ++i;  // the fallback character
    }
  }
  // Input that stops in the middle of a table still gets its row and table closed, and a last
  // paragraph without par is written below.
  if (inTabelle) html += (zeileOffen ? zeile + "</tr>" : std::string()) + "</table>";
  if (!absatz.empty()) html += "<p>" + absatz + "</p>";
  return html + "</body></html>";
}

// ---- CDlgInfo ----

CDlgInfo::CDlgInfo(QWidget* eltern) : CKWXDialog(IDD, eltern, nullptr, KeinPrompt) {
  RegistriereTexte();
  setWindowTitle(U("Ergebnisinfo"));
  Titel = "Ergebnisinfo";
  HilfeId = 237;
  setModal(false);
  // German text, which needs no shaping: glyphs are looked up one by one,
  // with the font's kerning (the window's words are laid out at every
  // calculation).
  QFont schrift = font();
  schrift.setStyleStrategy(QFont::PreferNoShaping);
  setFont(schrift);
  auto* hinweis = new QLabel(U("Wählen Sie Maßnahme oder befolgen Sie einen der Lösungsvorschläge"), this);
  m_Text = MitId(new QPlainTextEdit(this), IDC_TEXT);
  m_Text->setReadOnly(true);
  // White, in a font of normal weight.
  QFont f = m_Text->font();
  f.setWeight(QFont::Normal);
  m_Text->setFont(f);
  PlatzFuerTrennlinie(m_Text);
  QPalette p = m_Text->palette();
  p.setColor(QPalette::Base, Qt::white);
  m_Text->setPalette(p);
  auto* massnahme = MitId(new QPushButton(U("&Maßnahme..."), this), IDC_MASSNAHME);
  connect(massnahme, &QPushButton::clicked, this, [this] { emit MassnahmeGewuenscht(); });
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(massnahme);
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(U("Schließen"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(U("Hilfe"), kwxui::ID_HILFE));
  auto* l = new QVBoxLayout(this);
  l->addWidget(hinweis);
  l->addWidget(m_Text, 1);
  l->addLayout(knoepfe);
  resize(460, 300);
}

void CDlgInfo::SetzeText(const std::string& text) { m_Text->setPlainText(U(text)); }
std::string CDlgInfo::Text() const { return m_Text->toPlainText().toStdString(); }

void CDlgInfo::DialogSchliessen() {
  // Sent before done(), so directly connected receivers run before the dialog is ended.
  emit Geschlossen(IDD);
  CKWXDialog::done(kwxui::IDOK);
}

// QDialog comes here for the Escape key by default, so this way out has to report Geschlossen as
// well; only the result code differs from DialogSchliessen.
void CDlgInfo::reject() {
  emit Geschlossen(IDD);
  CKWXDialog::done(kwxui::IDCANCEL);
}

// ---- CDlgLegende ----

CDlgLegende::CDlgLegende(const std::string& text, QWidget* eltern) : QDialog(eltern) {
  setWindowTitle(U("Legende Funktionsnachweis"));
  kwxui::SetzeId(this, IDD);
  auto* edit = MitId(new QPlainTextEdit(U(text), this), IDC_TEXT);
  edit->setReadOnly(true);
  PlatzFuerTrennlinie(edit);
  auto* ok = MitId(new QPushButton(U("OK"), this), kwxui::IDOK);
  auto* hilfe = MitId(new QPushButton(U("Hilfe"), this), kwxui::ID_HILFE);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(hilfe, &QPushButton::clicked, this, [] { kwxui::ZeigeHilfe(55); });
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ok);
  knoepfe->addWidget(hilfe);
  auto* l = new QVBoxLayout(this);
  l->addWidget(edit, 1);
  l->addLayout(knoepfe);
  resize(520, 420);
}

// ---- CDlgInternaRTF ----

CDlgInternaRTF::CDlgInternaRTF(std::string rtf, QWidget* eltern) : QDialog(eltern), m_Rtf(std::move(rtf)) {
  setWindowTitle(U("Interne Werte"));
  kwxui::SetzeId(this, IDD);
  m_Anzeige = MitId(new QTextEdit(this), IDC_RTF);
  m_Anzeige->setReadOnly(true);
  // Reads m_Rtf and not the parameter rtf, which the initialiser list has already moved from.
  m_Anzeige->setHtml(U(RtfAlsHtml(m_Rtf)));
  m_Anzeige->moveCursor(QTextCursor::Start);
  auto* kopieren = MitId(new QPushButton(U("In Zwischenablage kopieren"), this), IDC_KOPIEREN);
  auto* ok = MitId(new QPushButton(U("OK"), this), kwxui::IDOK);
  connect(kopieren, &QPushButton::clicked, this, [this] { Kopiere(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(kopieren);
  knoepfe->addStretch();
  knoepfe->addWidget(ok);
  auto* l = new QVBoxLayout(this);
  l->addWidget(m_Anzeige, 1);
  l->addLayout(knoepfe);
  resize(760, 560);
}

void CDlgInternaRTF::Kopiere() {
  // The table as rich text and as plain text, the RTF itself for programs
  // that read it; the selection is set back to the start afterwards.
  m_Anzeige->selectAll();
  auto* daten = new QMimeData;
  daten->setHtml(m_Anzeige->toHtml());
  daten->setText(m_Anzeige->toPlainText());
  daten->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(m_Rtf));
  // The clipboard takes ownership of daten, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(daten);
  // textCursor() returns a copy, which takes effect only through setTextCursor(). setPosition
  // moves the anchor too, and that drops the selection.
  QTextCursor c = m_Anzeige->textCursor();
  c.setPosition(0);
  m_Anzeige->setTextCursor(c);
}

}  // namespace zv::fensterdlg
