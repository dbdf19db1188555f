#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/ui/testbasis/namen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QFileInfo>

#include "kwxlib/ui/hilfe.h"

#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/prompt.h"

#include <cstdio>
#include <cstdlib>

namespace kwxui::test {

namespace {

// The command id of an action: its control id, else a whole number the
// program keeps as the action's data.
int IdVon(const QAction* a) {
  if (const int id = a->property(kIdProperty).toInt()) return id;
  bool zahl = false;
  const int id = a->data().toInt(&zahl);
  return zahl && a->data().typeId() == QMetaType::Int ? id : 0;
}

struct Befehl {
  QString name;   // for the report
  QString regel;  // key into the rules: the id, else the caption
  QPointer<QAction> aktion;
  QPointer<QAbstractButton> knopf;
};

void SammleMenue(QMenu* m, std::vector<Befehl>& aus, QSet<QAction*>& schon) {
  for (QAction* a : m->actions()) {
    if (a->isSeparator() || !a->isVisible() || schon.contains(a)) continue;
    if (a->menu()) {
      SammleMenue(a->menu(), aus, schon);
      continue;
    }
    schon.insert(a);
    const int id = IdVon(a);
    const QString text = OhneKuerzelzeichen(a->text());
    aus.push_back({QStringLiteral("Menü \"%1\" > \"%2\"").arg(OhneKuerzelzeichen(m->title()), text) +
                       (id ? QStringLiteral(" (%1)").arg(id) : QString()),
                   id ? QString::number(id) : text, a, nullptr});
  }
}

std::vector<Befehl> Befehle(const Rundgang& r) {
  std::vector<Befehl> aus;
  QSet<QAction*> schon;
  for (QMenuBar* leiste : r.Hauptfenster->findChildren<QMenuBar*>())
    for (QAction* a : leiste->actions())
      if (a->menu() && a->isVisible()) SammleMenue(a->menu(), aus, schon);
  for (QToolBar* t : r.Hauptfenster->findChildren<QToolBar*>()) {
    if (!t->isVisible()) continue;
    for (QAction* a : t->actions()) {
      if (a->isSeparator() || !a->isVisible() || schon.contains(a)) continue;
      QWidget* w = t->widgetForAction(a);
      if (w && !qobject_cast<QAbstractButton*>(w)) continue;  // a combo box or field of the bar
      schon.insert(a);
      const int id = IdVon(a) ? IdVon(a) : (w ? GetId(w) : 0);
      const QString text = OhneKuerzelzeichen(a->text());
      aus.push_back({QStringLiteral("Symbolleiste \"%1\"").arg(text) + (id ? QStringLiteral(" (%1)").arg(id) : QString()),
                     id ? QString::number(id) : text, a, nullptr});
    }
  }
  std::vector<QWidget*> ansichten = r.Ansichten;
  if (ansichten.empty()) ansichten.push_back(r.Hauptfenster);
  for (QWidget* v : ansichten)
    for (QPushButton* b : v->findChildren<QPushButton*>()) {
      if (!b->isVisible()) continue;
      const int id = GetId(b);
      const QString text = OhneKuerzelzeichen(b->text());
      aus.push_back({QStringLiteral("Knopf \"%1\"").arg(text) + (id ? QStringLiteral(" (%1)").arg(id) : QString()),
                     id ? QString::number(id) : text, nullptr, b});
    }
  return aus;
}

void Sammle(const QWidget* w, QStringList& z) {
  for (const QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    if (auto* h = qobject_cast<const CPromptMessage*>(c))
      z << QStringLiteral("H:%1:").arg(h->LetzteArt()) + QString::fromStdString(h->AktuellerText());
    else if (auto* e = qobject_cast<const QLineEdit*>(c)) z << QStringLiteral("E:") + e->text();
    else if (auto* l = qobject_cast<const QLabel*>(c)) {
      // A picture's size too (a page shown larger).
      const QPixmap bild = l->pixmap();
      z << QStringLiteral("L:") + l->text() +
               (bild.isNull() ? QString() : QStringLiteral("/%1x%2").arg(bild.width()).arg(bild.height()));
    }
    else if (auto* k = qobject_cast<const QComboBox*>(c)) z << QStringLiteral("C:") + k->currentText();
    else if (auto* p = qobject_cast<const CKWXBitmapButton*>(c))
      z << QStringLiteral("K:%1%2").arg(p->IstGedrueckt()).arg(p->isEnabled());
    else if (auto* b = qobject_cast<const QAbstractButton*>(c)) z << QStringLiteral("B:%1%2").arg(b->isChecked()).arg(b->isEnabled());
    else if (auto* t = qobject_cast<const QTabBar*>(c)) z << QStringLiteral("T:%1").arg(t->currentIndex());
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) z << QStringLiteral("P:") + p->toPlainText();
    else if (auto* x = qobject_cast<const QTextEdit*>(c)) z << QStringLiteral("X:") + x->toPlainText();
    else if (auto* tw = qobject_cast<const QTableWidget*>(c))
      z << QStringLiteral("G:%1/%2/%3").arg(tw->rowCount()).arg(tw->currentRow()).arg(tw->columnCount());
    else if (auto* tr = qobject_cast<const QTreeWidget*>(c))
      z << QStringLiteral("R:%1/%2").arg(tr->topLevelItemCount()).arg(tr->currentItem() ? tr->currentItem()->text(0) : QString());
    else if (auto* lw = qobject_cast<const QListWidget*>(c))
      z << QStringLiteral("Q:%1/%2/%3").arg(lw->count()).arg(lw->currentRow()).arg(lw->selectedItems().size());
  }
}

}  // namespace

std::string SichtbarerZustand(const QWidget* fenster) {
  QStringList z;
  for (const QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible()) z << QStringLiteral("W:") + t->windowTitle();
  if (fenster) {
    Sammle(fenster, z);
    // Bars shown or hidden, the status line's message.
    for (const QStatusBar* s : fenster->findChildren<QStatusBar*>())
      z << QStringLiteral("S:%1:").arg(s->isVisible()) + s->currentMessage();
    for (const QToolBar* t : fenster->findChildren<QToolBar*>()) z << QStringLiteral("V:%1").arg(t->isVisible());
  }
  if (const QClipboard* c = QApplication::clipboard()) z << QStringLiteral("Z:") + c->text();
  return z.join(QLatin1Char('\n')).toStdString();
}

// ---- the walk of a command's windows ----

namespace {

// A window of the toolkit's own: it is closed, not walked.
bool WerkzeugFenster(const QWidget* w) {
  return qobject_cast<const QFileDialog*>(w) || qobject_cast<const QMessageBox*>(w) ||
         qobject_cast<const QColorDialog*>(w) || qobject_cast<const QFontDialog*>(w) ||
         qobject_cast<const QInputDialog*>(w) || qobject_cast<const QProgressDialog*>(w) ||
         w->inherits("QPrintDialog") || w->inherits("QPageSetupDialog") || w->inherits("QPrintPreviewDialog");
}

QString FensterName(const QWidget* w) {
  return w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->windowTitle();
}

// The help window is looked at by the walk, not closed as a window a
// control opened.
bool IstHilfe(const QWidget* w) {
  const QWidget* h = kwxui::HilfeFenster();
  return h && (w == h || h->isAncestorOf(w));
}

// Whether the help window shows the page of `fenster`: one that describes
// a window of that title (not the first page in its place, not another
// window's).
std::string HilfeZeigt(const QString& fensterName) {
  if (!kwxui::HilfeFenster()) return "öffnet keine Hilfe";
  const std::string seite = kwxui::GezeigteSeite();
  for (const kwxui::HilfeThema& t : kwxui::AlleThemen())
    if (QFileInfo(QString::fromStdString(t.Seite)).canonicalFilePath() == QString::fromStdString(seite) && kwxui::BeschreibtFenster(t, fensterName.toStdString())) return {};
  return "zeigt " + seite + " (Thema " + std::to_string(kwxui::GezeigtesThema()) + ", gefragt " +
         std::to_string(kwxui::GefragtesThema()) + "), nicht die Hilfe des Fensters";
}

// A part of another control (the arrows of a spin box, the button of a
// combo box, the scroll buttons of a tab bar, a scroll bar's arrows, an
// editor inside a list).
bool TeilEinesAnderen(const QWidget* w, const QWidget* fenster) {
  for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QLineEdit*>(p) || p->inherits("QCalendarWidget"))
      return true;
  return false;
}

// One control of a window to activate: a tab of a tab bar or a button, a
// check or radio button, a combo box.
struct Steuer {
  QPointer<QWidget> w;
  int reiter = -1;     // the tab's index in its bar
  QString art, text;   // for the report
  int id = 0;
  int rang = 0;        // 0 first, then 1 the tabs, 2 the OK button, 3 Cancel
  QString schluessel;  // stable across runs of the command
};

std::vector<Steuer> SammleSteuer(QDialog* d) {
  std::vector<Steuer> aus;
  std::map<QString, int> anzahl;
  auto neu = [](QWidget* w, int reiter, const QString& art, const QString& text, int id) {
    Steuer s;
    s.w = w;
    s.reiter = reiter;
    s.art = art;
    s.text = text;
    s.id = id;
    return s;
  };
  auto nimm = [&](Steuer s) {
    s.schluessel = s.art + QLatin1Char('|') + QString::number(s.id) + QLatin1Char('|') + s.text;
    s.schluessel += QLatin1Char('|') + QString::number(anzahl[s.schluessel]++);
    aus.push_back(s);
  };
  for (QWidget* c : d->findChildren<QWidget*>()) {
    if (c->window() != d || !c->isVisibleTo(d) || !c->isEnabled() || TeilEinesAnderen(c, d)) continue;
    const int id = GetId(c);
    if (auto* t = qobject_cast<QTabBar*>(c)) {
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabEnabled(i) && t->isTabVisible(i)) {
          // A tab after the controls of the page shown: each page's
          // controls are activated while it is shown.
          Steuer s = neu(t, i, QStringLiteral("Reiter"), OhneKuerzelzeichen(t->tabText(i)), id);
          s.rang = 1;
          nimm(s);
        }
    } else if (auto* k = qobject_cast<QComboBox*>(c)) {
      nimm(neu(k, -1, QStringLiteral("Auswahl"), QString(), id));
    } else if (qobject_cast<QCheckBox*>(c)) {
      nimm(neu(c, -1, QStringLiteral("Kästchen"), OhneKuerzelzeichen(static_cast<QAbstractButton*>(c)->text()), id));
    } else if (qobject_cast<QRadioButton*>(c)) {
      nimm(neu(c, -1, QStringLiteral("Option"), OhneKuerzelzeichen(static_cast<QAbstractButton*>(c)->text()), id));
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      const bool bild = qobject_cast<CKWXBitmapButton*>(c) != nullptr;
      Steuer s = neu(b, -1, bild ? QStringLiteral("Bildknopf") : QStringLiteral("Knopf"), OhneKuerzelzeichen(b->text()), id);
      if (bild && !b->accessibleName().isEmpty()) s.text = b->accessibleName();
      s.rang = id == IDOK ? 2 : id == IDCANCEL ? 3 : 0;
      nimm(s);
    }
  }
  std::stable_sort(aus.begin(), aus.end(), [](const Steuer& a, const Steuer& b) { return a.rang < b.rang; });
  return aus;
}

QString SteuerName(const Steuer& s) {
  QString n = s.art;
  if (!s.text.isEmpty()) n += QStringLiteral(" \"%1\"").arg(s.text);
  if (s.id) n += QStringLiteral(" (%1)").arg(s.id);
  return n;
}

}  // namespace

void DialogRundgang::Besuche(QDialog* d) {
  if (!d || !d->isVisible()) return;
  const QString name = FensterName(d);
  const std::string fname = name.toStdString();
  auto schliesse = [d] {
    if (!d->isVisible()) return;
    d->reject();
    QApplication::processEvents();
    if (d->isVisible()) d->done(IDCANCEL);
  };
  if (tiefe_ > 0) {
    innen_.push_back(fname);
    return schliesse();
  }
  if (WerkzeugFenster(d)) return schliesse();
  if (Hilfe && hilfe_.insert(fname).second)
    if (const std::string f = HilfeFehlt(d); !f.empty()) tot_.push_back("Fenster \"" + fname + "\": F1 " + f);
  Fenster.insert(fname);
  ++tiefe_;
  innen_.clear();
  std::set<std::string>& erledigt = erledigt_[fname];

  // What a control opens is noted and closed again: windows of windows are
  // not walked.
  QPointer<QDialog> fenster(d);
  QSet<QWidget*> schon;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible()) schon.insert(t);
  QStringList geoeffnet;
  QWidget* letzter = nullptr;
  QTimer schliesser;
  schliesser.setInterval(10);
  QObject::connect(&schliesser, &QTimer::timeout, [&] {
    // The F1 below lets events run: a window of the list may be gone.
    QList<QPointer<QWidget>> oben;
    for (QWidget* t : QApplication::topLevelWidgets()) oben << t;
    for (const QPointer<QWidget>& zeiger : oben) {
      QWidget* t = zeiger.data();
      if (!t || !t->isVisible() || schon.contains(t) || t == fenster) continue;
      if (t->windowType() == Qt::ToolTip || t->inherits("QTipLabel")) continue;
      if (Hilfe && IstHilfe(t)) continue;
      if (auto* m = qobject_cast<QMenu*>(t)) {
        geoeffnet << QStringLiteral("Menü");
        m->close();
        continue;
      }
      auto* n = qobject_cast<QDialog*>(t);
      if (n && n == letzter) {
        n->done(IDCANCEL);
        continue;
      }
      // A window a control opens has its help too.
      if (Hilfe && n && !WerkzeugFenster(n) && hilfe_.insert(FensterName(n).toStdString()).second) {
        if (const std::string f = HilfeFehlt(n); !f.empty())
          tot_.push_back("Fenster \"" + FensterName(n).toStdString() + "\" (aus \"" + fname + "\"): F1 " + f);
      }
      if (HilfeFelder && n && !WerkzeugFenster(n))
        for (const std::string& f : UnerklaerteFelder(n)) Hilfeluecken.insert(f);
      geoeffnet << FensterName(t);
      letzter = t;
      if (n) n->reject();
      else t->close();
      if (t->isVisible() && !n) t->hide();
    }
  });
  schliesser.start();

  auto abdruck = [&] {
    return SichtbarerZustand(fenster) + (Zustand ? Zustand() : std::string());
  };
  // What a screen reader reads, on every page the walk shows.
  auto lies = [&] {
    if (fenster && fenster->isVisible()) Lies(fenster);
  };
  for (;;) {
    lies();
    if (!fenster || !fenster->isVisible()) break;
    // The next control not yet activated; the window's controls are looked
    // at anew each time (a tab shows others, a choice adds some).
    std::vector<Steuer> alle = SammleSteuer(fenster);
    auto naechstes = std::find_if(alle.begin(), alle.end(),
                                  [&](const Steuer& s) { return !erledigt.count(s.schluessel.toStdString()); });
    if (naechstes == alle.end()) break;
    const Steuer s = *naechstes;
    erledigt.insert(s.schluessel.toStdString());
    const std::string sname = SteuerName(s).toStdString();
    const std::string regel = fname + ": " + (s.id ? std::to_string(s.id) : s.text.toStdString());
    // A picture button is named by what it stands for.
    if (auto* b = qobject_cast<CKWXBitmapButton*>(s.w.data());
        b && (b->accessibleName().isEmpty() || b->accessibleName() == b->text()))
      tot_.push_back("Fenster \"" + fname + "\": " + sname + ": heißt nach seinen Bildern, nicht nach dem, wofür er steht");
    if (Regeln.count(regel)) {
      benutzt_.insert(regel);
      continue;
    }
    // What is chosen already is not chosen again.
    if (auto* t = qobject_cast<QTabBar*>(s.w.data()); t && t->currentIndex() == s.reiter) continue;
    if (auto* o = qobject_cast<QRadioButton*>(s.w.data()); o && o->isChecked()) continue;
    if (auto* k = qobject_cast<QComboBox*>(s.w.data()); k && k->count() < 2) continue;

    const std::size_t meldungenVorher = Meldungen ? Meldungen() : 0;
    const int fensterVorher = int(geoeffnet.size());
    const std::size_t innenVorher = innen_.size();
    letzter = nullptr;  // a window of an earlier control may have had the same address
    const std::string vorher = abdruck();
    if (auto* t = qobject_cast<QTabBar*>(s.w.data())) {
      t->setCurrentIndex(s.reiter);
    } else if (auto* k = qobject_cast<QComboBox*>(s.w.data())) {
      const int i = (k->currentIndex() + 1) % k->count();
      k->setCurrentIndex(i);
      emit k->activated(i);
      emit k->textActivated(k->itemText(i));
    } else if (auto* b = qobject_cast<QAbstractButton*>(s.w.data())) {
      b->click();
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    for (int i = 0; i < 100 && QApplication::activeModalWidget() && QApplication::activeModalWidget() != fenster; ++i)
      QTest::qWait(20);
    // A window that shows another page under another title (the input
    // master) has that page's help.
    if (Hilfe && fenster && fenster->isVisible() && !kwxui::HilfeFenster() &&
        hilfe_.insert(FensterName(fenster).toStdString()).second)
      if (const std::string f = HilfeFehlt(fenster); !f.empty())
        tot_.push_back("Fenster \"" + FensterName(fenster).toStdString() + "\": F1 " + f);
    // A "Hilfe" button shows the window's own topic.
    if (Hilfe && kwxui::HilfeFenster()) {
      if (s.text == QStringLiteral("Hilfe"))
        if (const std::string f = HilfeZeigt(FensterName(fenster)); !f.empty())
          tot_.push_back("Fenster \"" + fname + "\": " + sname + " " + f);
      geoeffnet << QStringLiteral("Hilfe");
      kwxui::SchliesseHilfe();
      QApplication::processEvents();
    }
    const bool zu = !fenster || !fenster->isVisible();
    const bool meldung = Meldungen && Meldungen() != meldungenVorher;
    for (std::size_t i = innenVorher; i < innen_.size(); ++i) geoeffnet << QString::fromStdString(innen_[i]);
    const bool offen = int(geoeffnet.size()) > fensterVorher;
    const bool anders = !zu && abdruck() != vorher;
    if (!zu && !meldung && !offen && !anders) {
      tot_.push_back("Fenster \"" + fname + "\": " + sname + ": bewirkt nichts");
      continue;
    }
    std::string was = fname + ": " + sname + ":";
    if (zu) was += " schließt das Fenster";
    if (offen) was += " Fenster \"" + geoeffnet.mid(fensterVorher).join(QStringLiteral("\", \"")).toStdString() + "\"";
    if (meldung) was += " Meldung";
    if (anders) was += " Anzeige geändert";
    Gesehen.push_back(was);
    if (zu) {
      // The controls after it wait for the command's next run.
      for (const Steuer& r : alle)
        if (!erledigt.count(r.schluessel.toStdString())) unfertig_ = true;
      break;
    }
  }
  schliesser.stop();
  --tiefe_;
  if (fenster) schliesse();
  QApplication::processEvents();
}

void DialogRundgang::Lies(const QWidget* fenster) {
  for (const std::string& f : NamensFehler(fenster)) Namensfehler.insert(f);
  if (LayoutPruefen)
    for (const std::string& f : LayoutFehler(fenster)) Layoutfehler.insert(f);
  if (HilfeFelder)
    for (const std::string& f : UnerklaerteFelder(fenster)) Hilfeluecken.insert(f);
}

std::string HilfeFehlt(QWidget* fenster) {
  kwxui::SchliesseHilfe();
  QApplication::processEvents();
  QWidget* ziel = QApplication::focusWidget();
  if (!ziel || ziel->window() != fenster) ziel = fenster;
  QTest::keyClick(ziel, Qt::Key_F1);
  QApplication::processEvents();
  const std::string f = HilfeZeigt(FensterName(fenster));
  kwxui::SchliesseHilfe();
  QApplication::processEvents();
  return f;
}

std::vector<std::string> DialogRundgang::Fehler() const {
  std::vector<std::string> f = tot_;
  f.insert(f.end(), Namensfehler.begin(), Namensfehler.end());
  f.insert(f.end(), Layoutfehler.begin(), Layoutfehler.end());
  f.insert(f.end(), Hilfeluecken.begin(), Hilfeluecken.end());
  // The faults of what a screen reader reads, counted by kind.
  if (std::getenv("ZV_NAMEN_ZAEHLEN")) {
    for (const std::string& n : Namensfehler) std::fprintf(stderr, "NAMENSFEHLER %s\n", n.c_str());
    for (const auto& [art, n] : ZaehleNamensFehler(f)) std::fprintf(stderr, "NAMEN %s: %d\n", art.c_str(), n);
  }
  for (const auto& [regel, grund] : Regeln)
    if (!benutzt_.count(regel) && !Fluechtig.count(regel.substr(0, regel.rfind(": "))))
      f.push_back("Regel \"" + regel + "\" (" + grund + "): kein solches Steuerelement begangen");
  return f;
}

std::vector<std::string> ToteBefehle(const Rundgang& r, std::vector<std::string>* gesehen) {
  std::vector<std::string> tot;
  if (!r.Hauptfenster) return {"kein Hauptfenster"};
  const std::vector<Befehl> befehle = Befehle(r);
  QSet<QString> geprueft;
  // The windows the commands open are walked too.
  DialogRundgang eigener;
  DialogRundgang* dialoge = r.Dialoge ? r.Dialoge : &eigener;
  if (!dialoge->Meldungen) dialoge->Meldungen = r.Meldungen;
  if (!dialoge->Zustand) dialoge->Zustand = r.Zustand;
  if (r.Hilfe) {
    dialoge->Hilfe = true;
    if (const std::string f = HilfeFehlt(r.Hauptfenster); !f.empty())
      tot.push_back("Hauptfenster \"" + FensterName(r.Hauptfenster).toStdString() + "\": F1 " + f);
  }
  if (r.HilfeFelder) dialoge->HilfeFelder = true;
  // The main window is read as a screen reader reads it before and after
  // each command.
  auto lies = [&] { dialoge->Lies(r.Hauptfenster); };
  lies();
  for (const Befehl& b : befehle) {
    const std::string name = b.name.toStdString();
    if (r.Regeln.count(b.regel.toStdString())) continue;
    if (geprueft.contains(b.regel)) continue;  // the same command in the menu and on the bar
    if (r.Vorher) {
      r.Vorher();
      QApplication::processEvents();
    }
    if (!b.aktion && !b.knopf) continue;  // gone with an earlier command's window
    const bool aktiv = b.aktion ? b.aktion->isEnabled() : (b.knopf->isEnabled() && b.knopf->isVisible());
    if (!aktiv) {
      tot.push_back(name + ": gesperrt, ohne Regel");
      continue;
    }
    geprueft.insert(b.regel);
    // What opens is noted and closed again, also windows of windows; a
    // dialog is walked first.
    QSet<QWidget*> vorher, besucht;
    QStringList fenster;
    QTimer schliesser;
    schliesser.setInterval(10);
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
      // A walk lets events run: a window of the list may be gone (the help
      // window among them).
      QList<QPointer<QWidget>> oben;
      for (QWidget* t : QApplication::topLevelWidgets()) oben << t;
      for (const QPointer<QWidget>& zeiger : oben) {
        QWidget* t = zeiger.data();
        if (!t || !t->isVisible() || vorher.contains(t) || qobject_cast<QMenu*>(t)) continue;
        if (t->windowType() == Qt::ToolTip || t->inherits("QTipLabel")) continue;
        if (dialoge->Hilfe && IstHilfe(t)) continue;  // looked at by the dialog's walk
        fenster << (t->windowTitle().isEmpty() ? QString::fromLatin1(t->metaObject()->className()) : t->windowTitle());
        if (auto* d = qobject_cast<QDialog*>(t)) {
          // Walked the first time it shows in this run.
          if (!besucht.contains(d)) {
            besucht.insert(d);
            dialoge->Besuche(d);
          }
          if (d->isVisible()) d->reject();
        } else {
          t->close();
        }
        if (zeiger && t->isVisible()) t->hide();
      }
    });
    auto laufe = [&] {
      vorher.clear();
      besucht.clear();
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible()) vorher.insert(t);
      schliesser.start();
      if (b.aktion) b.aktion->trigger();
      else b.knopf->click();
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      schliesser.stop();
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && !vorher.contains(t) && !qobject_cast<QMenu*>(t) && t->windowType() != Qt::ToolTip) {
          fenster << t->windowTitle();  // a modeless window
          if (auto* d = qobject_cast<QDialog*>(t); d && !besucht.contains(d)) dialoge->Besuche(d);
          t->close();
        }
    };
    // What a command copies shows in the clipboard.
    if (QClipboard* c = QApplication::clipboard()) c->setText(QStringLiteral("(Rundgang)"));
    const std::size_t meldungenVorher = r.Meldungen ? r.Meldungen() : 0;
    const std::string zustandVorher = SichtbarerZustand(r.Hauptfenster) + (r.Zustand ? r.Zustand() : std::string());
    laufe();
    QApplication::processEvents();
    lies();
    const bool meldung = r.Meldungen && r.Meldungen() != meldungenVorher;
    const bool anders =
        (SichtbarerZustand(r.Hauptfenster) + (r.Zustand ? r.Zustand() : std::string())) != zustandVorher;
    if (fenster.isEmpty() && !meldung && !anders) {
      tot.push_back(name + ": bewirkt nichts");
    } else if (gesehen) {
      std::string was = name + ":";
      if (!fenster.isEmpty()) was += " Fenster \"" + fenster.join(QStringLiteral("\", \"")).toStdString() + "\"";
      if (meldung) was += " Meldung";
      if (anders) was += " Anzeige geändert";
      gesehen->push_back(was);
    }
    // A control of its window closed it early: the command again for the
    // controls after it, from the starting state.
    for (int lauf = 0; dialoge->NochEinmal() && lauf < 10; ++lauf) {
      if (r.Vorher) {
        r.Vorher();
        QApplication::processEvents();
      }
      if (!b.aktion && !b.knopf) break;
      laufe();
      QApplication::processEvents();
    }
  }
  for (const std::string& f : dialoge->Fehler()) tot.push_back(f);
  if (gesehen) gesehen->insert(gesehen->end(), dialoge->Gesehen.begin(), dialoge->Gesehen.end());
  return tot;
}

::testing::AssertionResult KeinToterBefehl(const Rundgang& r) {
  std::vector<std::string> gesehen;
  const std::vector<std::string> tot = ToteBefehle(r, &gesehen);
  if (std::getenv("ZV_RUNDGANG_ZEIGEN"))
    for (const std::string& g : gesehen) std::fprintf(stderr, "RUNDGANG %s\n", g.c_str());

  if (tot.empty()) return ::testing::AssertionSuccess();
  auto a = ::testing::AssertionFailure();
  for (const std::string& z : tot) a << "\n  " << z;
  return a;
}

}  // namespace kwxui::test
