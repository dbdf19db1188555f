// The proof view's own reader of its body builds the document the general
// HTML reader builds from the whole page: the same frames, blocks, texts
// and formats, and the same picture; a body it does not know it leaves to
// the general reader, with the document untouched.
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include "calc/shell/fenster/skizze/nachweisdokument.h"
#include "calc/shell/fenster/skizze/nachweisseite.h"

using namespace zv::skizze;

namespace {

// Formats compared by their kind and properties (QTextFormat's own
// comparison also weighs the order the properties were set in).
std::string Formatunterschied(const QTextFormat& a, const QTextFormat& b) {
  if (a.type() != b.type()) return "Formatart";
  if (a.properties() == b.properties()) return {};
  std::string s;
  for (const int k : a.properties().keys() + b.properties().keys())
    if (a.property(k) != b.property(k)) s += " 0x" + QString::number(k, 16).toStdString();
  return "Eigenschaften" + s;
}

// The first difference of two frames, walked in parallel; empty when none.
std::string Unterschied(QTextFrame* a, QTextFrame* b, const std::string& wo) {
  if (std::string u = Formatunterschied(a->frameFormat(), b->frameFormat()); !u.empty()) return wo + ": Rahmen, " + u;
  auto ia = a->begin(), ib = b->begin();
  for (int n = 0; !ia.atEnd() || !ib.atEnd(); ++ia, ++ib, ++n) {
    const std::string hier = wo + "/" + std::to_string(n);
    if (ia.atEnd() || ib.atEnd()) return hier + ": ungleich lang";
    if (ia.currentFrame() || ib.currentFrame()) {
      if (!ia.currentFrame() || !ib.currentFrame()) return hier + ": Rahmen gegen Absatz";
      auto* ta = qobject_cast<QTextTable*>(ia.currentFrame());
      auto* tb = qobject_cast<QTextTable*>(ib.currentFrame());
      if ((ta == nullptr) != (tb == nullptr)) return hier + ": Tabelle gegen Rahmen";
      if (ta) {
        if (ta->rows() != tb->rows() || ta->columns() != tb->columns()) return hier + ": Tabellengröße";
        if (std::string u = Formatunterschied(ta->format(), tb->format()); !u.empty()) return hier + ": Tabelle, " + u;
        for (int r = 0; r < ta->rows(); ++r)
          for (int c = 0; c < ta->columns(); ++c) {
            const QTextTableCell za = ta->cellAt(r, c), zb = tb->cellAt(r, c);
            const std::string zelle = hier + " Zelle " + std::to_string(r) + "," + std::to_string(c);
            if (za.columnSpan() != zb.columnSpan() || za.column() != zb.column()) return zelle + ": Spannweite";
            if (za.row() != r || za.column() != c) continue;
            if (std::string u = Formatunterschied(za.format(), zb.format()); !u.empty()) return zelle + ", " + u;
            QTextBlock ba = ta->document()->findBlock(za.firstPosition());
            QTextBlock bb = tb->document()->findBlock(zb.firstPosition());
            for (; ba.isValid() && ba.position() < za.lastPosition() + 1; ba = ba.next(), bb = bb.next()) {
              if (!bb.isValid() || ba.text() != bb.text()) return zelle + ": Text";
              if (std::string u = Formatunterschied(ba.blockFormat(), bb.blockFormat()); !u.empty())
                return zelle + ": Absatz, " + u;
              if (std::string u = Formatunterschied(ba.charFormat(), bb.charFormat()); !u.empty())
                return zelle + ": Absatzzeichen, " + u;
              auto fa = ba.begin(), fb = bb.begin();
              for (; !fa.atEnd() || !fb.atEnd(); ++fa, ++fb) {
                if (fa.atEnd() || fb.atEnd() || fa.fragment().text() != fb.fragment().text())
                  return zelle + ": Textstücke";
                if (std::string u = Formatunterschied(fa.fragment().charFormat(), fb.fragment().charFormat());
                    !u.empty())
                  return zelle + ": \"" + fa.fragment().text().toStdString() + "\", " + u;
              }
            }
          }
      } else if (std::string u = Unterschied(ia.currentFrame(), ib.currentFrame(), hier); !u.empty()) {
        return u;
      }
      continue;
    }
    const QTextBlock ba = ia.currentBlock(), bb = ib.currentBlock();
    if (ba.text() != bb.text()) return hier + ": Text";
    if (std::string u = Formatunterschied(ba.blockFormat(), bb.blockFormat()); !u.empty()) return hier + ": Absatz, " + u;
    if (std::string u = Formatunterschied(ba.charFormat(), bb.charFormat()); !u.empty())
      return hier + ": Absatzzeichen, " + u;
  }
  return {};
}

QImage Bild(const QTextDocument& doc, int breite) {
  QTextBrowser b;
  b.resize(breite, 600);
  b.setDocument(doc.clone(&b));
  b.show();
  return b.grab().toImage();
}

// The tables of a multiple-occupancy proof as the chimney head writes them
// (the summary, a state's rows with margins and symbols, the not checked
// and no-solution rows), and the summary of a plant not calculated, whose
// verdict cells are empty.
const char* kBerechnet =
    R"(<table cellspacing="1" cellpadding="0" border="0" ><tr><td colspan="2" class="kopfzeile">Funktionsnachweis</td></tr>)"
    R"(<tr><td>Druckbedingung</td><td class="nichterfuellt">nicht erfüllt</td></tr><tr><td>Temperaturbedingung</td>)"
    R"(<td class="erfuellt">erfüllt</td></tr></table><table width="100%%" cellspacing="1" cellpadding="2" border="0" >)"
    R"(<tr><td colspan="3" class="kopfzeile">Druckbedingung : alle Wrz. Volllast</td></tr>)"
    R"(<tr><td>Feuerstätte 1.1</td><td style="width:70px">m<sub>Wc</sub> - m<sub>W</sub></td><td class="OK">10,59 g/s</td></tr>)"
    R"(<tr><td></td><td style="width:70px">P<sub>Z</sub> - P<sub>B</sub></td><td class="NOK">-3,78 Pa</td></tr>)"
    R"(<tr><td>Feuerstätte 2.1</td><td colspan="2" class="NOKINFO">keine rechnerische Lösung!</td></tr>)"
    R"(<tr><td>Feuerstätte 3.1</td><td colspan="2" class="std">nicht geprüft: kein Pwmax angegeben</td></tr>)"
    R"(<tr><td>Belegung 1</td><td style="width:70px">&omega;<sub>m</sub> &amp; T<sub>iob</sub></td><td class="std">1,2&nbsp;m/s</td></tr>)"
    R"(<tr><td>&lt;A&gt; &quot;B&quot;</td><td style="width:70px">T<sub>iob</sub></td><td class="OK">83 °C</td></tr></table>)";
const char* kUnberechnet =
    R"(<table cellspacing="1" cellpadding="0" border="0" ><tr><td colspan="2" class="kopfzeile">Funktionsnachweis</td></tr>)"
    R"(<tr><td>Druckbedingung</td><td class="std"></td></tr><tr><td>Temperaturbedingung</td><td class="std"></td></tr></table>)";

std::string Koerper(const std::string& tabellen) {
  return NeuerKoerper(KoerperGelesen(NachweisLeererKoerper()), tabellen);
}

}  // namespace

TEST(NachweisDokument, BautWasDerAllgemeineLeserAusDerSeiteBaut) {
  for (const char* tabellen : {kBerechnet, kUnberechnet}) {
    const std::string k = Koerper(tabellen);
    SCOPED_TRACE(k);
    QTextDocument allgemein, eigen;
    allgemein.setHtml(QString::fromStdString(NachweisSeite(k)));
    // Over a document that held another page before.
    eigen.setHtml("<p>Die Anlage ist nicht berechnet.</p>");
    ASSERT_TRUE(LeseNachweisKoerper(eigen, k));
    EXPECT_EQ(Unterschied(allgemein.rootFrame(), eigen.rootFrame(), ""), "");
    EXPECT_EQ(eigen.metaInformation(QTextDocument::DocumentTitle), allgemein.metaInformation(QTextDocument::DocumentTitle));
    for (const int breite : {320, 900}) EXPECT_TRUE(Bild(allgemein, breite) == Bild(eigen, breite)) << breite;
  }
}

TEST(NachweisDokument, LaesstUnbekanntesDemAllgemeinenLeser) {
  const std::string gut = R"(<table cellspacing="1" cellpadding="0" border="0" ><tr><td>A</td><td class="OK">1</td></tr></table>)";
  const std::string ohneRand = R"(<table cellspacing="1" cellpadding="0"><tr><td>A</td></tr></table>)";
  ASSERT_TRUE([&] {
    QTextDocument d;
    return LeseNachweisKoerper(d, Koerper(gut));
  }());
  const std::string faelle[] = {
      "<DIV style=\"margin:3px;\"><p>Die Anlage ist nicht berechnet.</p></div>",  // the note
      Koerper(R"(<table cellspacing="1"><tr><td class="neu">A</td></tr></table>)"),  // class
      Koerper(R"(<table cellspacing="1"><tr><td align="right">A</td></tr></table>)"),  // attribute
      Koerper(R"(<table width="100%"><tr><td>A</td></tr></table>)"),  // a width that is taken
      Koerper(R"(<table><tr><td>A  B</td></tr></table>)"),  // blanks the reader folds
      Koerper(R"(<table><tr><td> A</td></tr></table>)"),
      Koerper(R"(<table><tr><td>A&auml;</td></tr></table>)"),  // entity
      Koerper(R"(<table><tr><td>A<b>B</b></td></tr></table>)"),  // tag
      Koerper(R"(<table><tr><td>A<sub>B</td></tr></table>)"),  // sub left open
      Koerper(R"(<table><tr><td>A</td><td></td></tr><tr><td></td><td>B</td></tr></table>)"),  // two empty cells
      Koerper(R"(<table><tr><td>A</td></tr><tr><td colspan="2">B</td></tr></table>)"),  // rows of other widths
      Koerper(R"(<table><tr><td>A</td><td></td></tr></table><table><tr><td>B</td></tr></table>)"),
      Koerper(ohneRand),  // the defaults of a table
      Koerper(gut) + " ",
      "<DIV>" + gut + "</div>",
  };
  for (const std::string& k : faelle) {
    SCOPED_TRACE(k);
    QTextDocument d;
    d.setHtml("<p>vorher</p>");
    EXPECT_FALSE(LeseNachweisKoerper(d, k));
    EXPECT_EQ(d.toPlainText().toStdString(), "vorher");
  }
}
