#include "calc/shell/fenster/skizze/nachweisdokument.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <array>
#include <charconv>
#include <iterator>
#include <string_view>
#include <vector>

namespace zv::skizze {

namespace {

// The cell classes of the page's style rules (nachweisseite.cpp): every
// cell has the background of "td" unless its class gives another; the
// widths the rules and the cells name are not taken by the document's
// tables, which size their columns to their texts.
struct Klasse {
  std::string_view name;
  QRgb hinter;
  bool weiss;
  Qt::Alignment ausrichtung;
  bool fett;
};
constexpr QRgb kZelle = 0xffe4e4e4;
constexpr Klasse kKlassen[] = {
    {"", kZelle, false, Qt::AlignLeft, false},
    {"kopfzeile", 0xffcacaca, false, Qt::AlignLeft, true},
    {"erfuellt", 0xff2d7100, true, Qt::AlignCenter, false},
    {"OK", 0xff2d7100, true, Qt::AlignRight, false},
    {"nichterfuellt", 0xffc70000, true, Qt::AlignCenter, false},
    {"NOK", 0xffc70000, true, Qt::AlignRight, false},
    {"NOKINFO", 0xffc70000, true, Qt::AlignCenter, false},
    {"std", kZelle, false, Qt::AlignRight, false},
};

struct Lauf {
  QString text;
  bool tief;  // in <sub>
};
struct Zelle {
  const Klasse* klasse = &kKlassen[0];
  int spalten = 1;
  std::vector<Lauf> laeufe;
};
struct Tabelle {
  int abstand = -1, innen = -1, rand = -1;  // cellspacing, cellpadding, border: each given
  std::vector<std::vector<Zelle>> zeilen;
  int spalten = 0;
};

constexpr std::string_view kAuf = "<DIV style=\"margin:3px;\">";
constexpr std::string_view kZu = "</div>";

bool Zahl(std::string_view s, int& wert) {
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  return fehler == std::errc() && ende == s.data() + s.size() && wert >= 0 && wert <= 100;
}

// The attributes of a tag's text (what stands between its name and ">"):
// name="value" pairs each after one space; false for anything else.
template <class F>
bool Attribute(std::string_view t, F&& je) {
  while (!t.empty()) {
    if (t == " ") return true;  // "<table ... >"
    if (t.front() != ' ') return false;
    t.remove_prefix(1);
    const std::size_t gleich = t.find("=\"");
    if (gleich == std::string_view::npos) return false;
    const std::string_view name = t.substr(0, gleich);
    t.remove_prefix(gleich + 2);
    const std::size_t ende = t.find('"');
    if (ende == std::string_view::npos) return false;
    if (!je(name, t.substr(0, ende))) return false;
    t.remove_prefix(ende + 1);
  }
  return true;
}

bool Entitaet(std::string_view name, QString& aus) {
  if (name == "amp") aus += QChar('&');
  else if (name == "lt") aus += QChar('<');
  else if (name == "gt") aus += QChar('>');
  else if (name == "quot") aus += QChar('"');
  else if (name == "nbsp") aus += QChar(0x00a0);
  else if (name == "omega") aus += QChar(0x03c9);
  else return false;
  return true;
}

// A cell's content: text and <sub>…</sub>. White space is taken only where
// the general reader keeps it as it stands: single blanks inside the text.
bool LeseZelle(std::string_view s, Zelle& z) {
  bool tief = false;
  QString text;
  auto schliesse = [&] {
    if (!text.isEmpty()) z.laeufe.push_back({text, tief});
    text.clear();
  };
  while (!s.empty()) {
    const char c = s.front();
    if (c == '<') {
      if (s.substr(0, 5) == "<sub>" && !tief) {
        schliesse();
        tief = true;
        s.remove_prefix(5);
      } else if (s.substr(0, 6) == "</sub>" && tief) {
        schliesse();
        tief = false;
        s.remove_prefix(6);
      } else {
        return false;
      }
      continue;
    }
    if (c == '&') {
      const std::size_t ende = s.find(';');
      if (ende == std::string_view::npos || !Entitaet(s.substr(1, ende - 1), text)) return false;
      s.remove_prefix(ende + 1);
      continue;
    }
    if (c == '>' || c == '\t' || c == '\n' || c == '\r') return false;
    std::size_t n = 1;
    while (n < s.size() && s[n] != '<' && s[n] != '&' && s[n] != '>' && s[n] != '\t' && s[n] != '\n' &&
           s[n] != '\r')
      ++n;
    text += QString::fromUtf8(s.data(), static_cast<qsizetype>(n));
    s.remove_prefix(n);
  }
  if (tief) return false;
  schliesse();
  // No blank at the cell's start or end, none doubled.
  QString alles;
  for (const Lauf& l : z.laeufe) alles += l.text;
  return !alles.startsWith(' ') && !alles.endsWith(' ') && !alles.contains(QStringLiteral("  "));
}

bool LeseTabelle(std::string_view& s, Tabelle& t) {
  // <table …>
  const std::size_t ende = s.find('>');
  if (s.substr(0, 6) != "<table" || ende == std::string_view::npos) return false;
  const bool ok = Attribute(s.substr(6, ende - 6), [&](std::string_view name, std::string_view wert) {
    if (name == "cellspacing") return Zahl(wert, t.abstand);
    if (name == "cellpadding") return Zahl(wert, t.innen);
    if (name == "border") return Zahl(wert, t.rand) && t.rand == 0;
    // The template's "100%%" is no width the general reader takes: the
    // table stays as wide as its columns.
    if (name == "width") return wert == "100%%";
    return false;
  });
  // The head's tables name all three; a table without them is left to the
  // general reader with its defaults.
  if (!ok || t.abstand < 0 || t.innen < 0 || t.rand != 0) return false;
  s.remove_prefix(ende + 1);
  while (s.substr(0, 4) == "<tr>") {
    s.remove_prefix(4);
    std::vector<Zelle> zeile;
    int spalten = 0;
    while (s.substr(0, 3) == "<td") {
      const std::size_t zu = s.find('>');
      if (zu == std::string_view::npos) return false;
      Zelle z;
      const bool gut = Attribute(s.substr(3, zu - 3), [&](std::string_view name, std::string_view wert) {
        if (name == "colspan") return Zahl(wert, z.spalten) && z.spalten >= 1;
        if (name == "style") return wert == "width:70px";
        if (name != "class") return false;
        for (const Klasse& k : kKlassen)
          if (!k.name.empty() && k.name == wert) {
            z.klasse = &k;
            return true;
          }
        return false;
      });
      if (!gut) return false;
      s.remove_prefix(zu + 1);
      const std::size_t schluss = s.find("</td>");
      if (schluss == std::string_view::npos || !LeseZelle(s.substr(0, schluss), z)) return false;
      s.remove_prefix(schluss + 5);
      spalten += z.spalten;
      zeile.push_back(std::move(z));
    }
    if (s.substr(0, 5) != "</tr>" || zeile.empty()) return false;
    s.remove_prefix(5);
    // Every row fills the table: rows of other widths are left to the
    // general reader.
    if (t.spalten == 0) t.spalten = spalten;
    if (spalten != t.spalten) return false;
    t.zeilen.push_back(std::move(zeile));
  }
  if (s.substr(0, 8) != "</table>" || t.zeilen.empty()) return false;
  s.remove_prefix(8);
  return true;
}

// The body's font as the rule for html and body gives it.
QTextCharFormat Schrift() {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{"Arial", "Helvetica", "sans-serif"});
  f.setProperty(QTextFormat::FontPixelSize, 13);
  return f;
}

// The formats of a cell of one class, made once for every cell of it.
struct Formate {
  QTextTableCellFormat zelle;
  QTextBlockFormat block;
  QTextCharFormat text, textHinter, textTief;
};

class FormatVorrat {
 public:
  const Formate& Von(const Klasse& k) {
    const std::size_t i = static_cast<std::size_t>(&k - kKlassen);
    if (!m_Da[i]) {
      Baue(k, m_Formate[i]);
      m_Da[i] = true;
    }
    return m_Formate[i];
  }

 private:
  static void Baue(const Klasse& k, Formate& f) {
    const QTextCharFormat schrift = Schrift();
    // The cell: its class's colours and weight, "padding: 1px" of the
    // rule for cells.
    f.zelle.merge(schrift);
    f.zelle.setBackground(QColor::fromRgba(k.hinter));
    if (k.weiss) f.zelle.setForeground(QColor(0xff, 0xff, 0xff));
    if (k.fett) f.zelle.setFontWeight(QFont::Bold);
    f.zelle.setPadding(1);
    f.block.setLayoutDirection(Qt::LeftToRight);
    f.block.setAlignment(k.ausrichtung);
    // The text takes the cell's font, weight and colour, and the cell's
    // background up to the first <sub>: what follows stands in elements
    // of their own, which do not inherit a background.
    f.text = schrift;
    if (k.fett) f.text.setFontWeight(QFont::Bold);
    if (k.weiss) f.text.setForeground(QColor(0xff, 0xff, 0xff));
    f.textHinter = f.text;
    f.textHinter.setBackground(QColor::fromRgba(k.hinter));
    f.textTief = f.text;
    f.textTief.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  }
  std::array<Formate, std::size(kKlassen)> m_Formate;
  std::array<bool, std::size(kKlassen)> m_Da{};
};

void BaueTabelle(QTextCursor& c, const Tabelle& t, FormatVorrat& vorrat) {
  QTextTableFormat tf;
  tf.setProperty(QTextFormat::CssFloat, 0);
  tf.setLayoutDirection(Qt::LeftToRight);
  tf.setBackground(QColor(0xff, 0xff, 0xff));
  tf.setBorder(t.rand);
  tf.setBorderBrush(QColor(0x80, 0x80, 0x80));
  tf.setBorderStyle(QTextFrameFormat::BorderStyle_Outset);
  tf.setWidth(QTextLength());
  tf.setHeight(QTextLength());
  // "margin-bottom: 3px" of the rule for tables, the division's 3 px at
  // the sides.
  tf.setTopMargin(0);
  tf.setBottomMargin(3);
  tf.setLeftMargin(3);
  tf.setRightMargin(3);
  tf.setColumnWidthConstraints(QList<QTextLength>(t.spalten));
  tf.setCellSpacing(t.abstand);
  tf.setCellPadding(t.innen);
  tf.setHeaderRowCount(0);
  tf.setBorderCollapse(false);
  QTextTable* tabelle = c.insertTable(static_cast<int>(t.zeilen.size()), t.spalten, tf);
  for (int r = 0; r < static_cast<int>(t.zeilen.size()); ++r) {
    int spalte = 0;
    for (const Zelle& z : t.zeilen[static_cast<std::size_t>(r)]) {
      if (z.spalten > 1) tabelle->mergeCells(r, spalte, 1, z.spalten);
      const Formate& f = vorrat.Von(*z.klasse);
      QTextTableCell zelle = tabelle->cellAt(r, spalte);
      zelle.setFormat(f.zelle);
      QTextCursor in = zelle.firstCursorPosition();
      // The general reader gives the block of an empty first cell of a row
      // an indent of 0.
      if (z.laeufe.empty() && spalte == 0) {
        QTextBlockFormat bf = f.block;
        bf.setIndent(0);
        in.setBlockFormat(bf);
      } else {
        in.setBlockFormat(f.block);
      }
      bool vorSub = true;
      for (const Lauf& l : z.laeufe) {
        if (l.tief) vorSub = false;
        in.insertText(l.text, l.tief ? f.textTief : vorSub ? f.textHinter : f.text);
      }
      spalte += z.spalten;
    }
  }
  c = tabelle->lastCursorPosition();
  c.movePosition(QTextCursor::NextBlock);
  // After a table whose last cell is empty the general reader carries that
  // cell's empty block format over to the block behind the table.
  if (t.zeilen.back().back().laeufe.empty()) {
    QTextBlockFormat nach;
    nach.setLayoutDirection(Qt::LeftToRight);
    nach.setIndent(0);
    c.setBlockFormat(nach);
  }
}

}  // namespace

bool LeseNachweisKoerper(QTextDocument& doc, const std::string& koerper) {
  std::string_view s = koerper;
  if (s.substr(0, kAuf.size()) != kAuf || s.size() < kAuf.size() + kZu.size() ||
      s.substr(s.size() - kZu.size()) != kZu)
    return false;
  s = s.substr(kAuf.size(), s.size() - kAuf.size() - kZu.size());
  std::vector<Tabelle> tabellen;
  while (!s.empty()) {
    Tabelle t;
    if (!LeseTabelle(s, t)) return false;
    tabellen.push_back(std::move(t));
  }
  if (tabellen.empty()) return false;
  // Empty cells: the general reader lets an empty cell's block take over
  // the format of an empty one before it, and that of a table's empty last
  // cell the block behind the table. Only the cases the proof's tables
  // hold are built here: no two empty cells one after the other, an empty
  // last cell only in the last table.
  bool leer = false;
  for (std::size_t i = 0; i < tabellen.size(); ++i) {
    for (const auto& zeile : tabellen[i].zeilen)
      for (const Zelle& z : zeile) {
        if (z.laeufe.empty() && leer) return false;
        leer = z.laeufe.empty();
      }
    if (leer && i + 1 < tabellen.size()) return false;
  }

  // One change of the document, laid out once at its end, as setHtml does.
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  QTextCursor block(&doc);
  block.beginEditBlock();
  doc.clear();
  doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("TITEL HIER"));
  QTextFrameFormat wurzel = doc.rootFrame()->frameFormat();
  wurzel.setBackground(QColor(0x99, 0x99, 0x99));
  doc.rootFrame()->setFrameFormat(wurzel);
  QTextCursor c(&doc);
  // The division's block: its margin of 3 px, the body's font.
  QTextBlockFormat div;
  div.setLayoutDirection(Qt::LeftToRight);
  div.setTopMargin(3);
  div.setBottomMargin(3);
  div.setLeftMargin(3);
  div.setRightMargin(3);
  c.setBlockFormat(div);
  c.setBlockCharFormat(Schrift());
  FormatVorrat vorrat;
  for (const Tabelle& t : tabellen) BaueTabelle(c, t, vorrat);
  block.endEditBlock();
  doc.setUndoRedoEnabled(undo);
  return true;
}

}  // namespace zv::skizze
