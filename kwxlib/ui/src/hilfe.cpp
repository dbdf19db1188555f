#include "kwxlib/ui/hilfe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/dialogbasis.h"
#include "kwxlib/ui/propsheet.h"
#include "kwxlib/ui/src/hilfefenster.h"
#include "platform/system/datadirs.h"
#include "platform/system/files.h"

namespace kwxui {
namespace {

struct Zustand {
  std::string programm;
  std::string ordner;  // explicit
  std::function<int(unsigned)> abbildung;
  int kontext = -1;  // of the command that runs; -1 none
  int gefragt = 0;
  // The map of the folder read last.
  std::string gelesen;
  std::vector<HilfeThema> themen;
  QPointer<CHilfeFenster> fenster;
  // The window F1 was pressed in, while its help is looked up.
  QPointer<QWidget> vorn;
  // The windows in the order they were shown, the latest last: a "Hilfe"
  // button asks for the help of the window it sits in, which is the one
  // shown last that is still open.
  std::vector<QPointer<QWidget>> gezeigt;
};

Zustand& z() {
  static Zustand s;
  return s;
}

std::string Trim(std::string s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Teile(const std::string& zeile, char trenner) {
  std::vector<std::string> teile;
  std::size_t pos = 0;
  for (;;) {
    const auto ende = zeile.find(trenner, pos);
    teile.push_back(Trim(zeile.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos)));
    if (ende == std::string::npos) break;
    pos = ende + 1;
  }
  return teile;
}

// The first heading of a page.
std::string TitelVon(const std::string& seite) {
  const std::string text = zv::sys::readFile(seite).value_or("");
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto ende = text.find('\n', pos);
    const std::string zeile = text.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
    if (zeile.rfind("# ", 0) == 0) return Trim(zeile.substr(2));
    if (ende == std::string::npos) break;
    pos = ende + 1;
  }
  return {};
}

const std::vector<HilfeThema>& Karte() {
  Zustand& s = z();
  const std::string ordner = HilfeOrdner();
  if (ordner == s.gelesen) return s.themen;
  s.gelesen = ordner;
  s.themen.clear();
  if (ordner.empty()) return s.themen;
  const std::string text = zv::sys::readFile(zv::sys::joinPath(ordner, "themen.txt")).value_or("");
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto ende = text.find('\n', pos);
    const std::string zeile = Trim(text.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos));
    pos = ende == std::string::npos ? text.size() : ende + 1;
    if (zeile.empty() || zeile.front() == '#') continue;
    const std::vector<std::string> teile = Teile(zeile, '|');
    if (teile.size() < 2 || teile[1].empty()) continue;
    HilfeThema t;
    for (const std::string& n : Teile(teile[0], ','))
      if (!n.empty()) t.Nummern.push_back(std::atoi(n.c_str()));
    t.Seite = zv::sys::joinPath(ordner, teile[1]);
    t.Titel = TitelVon(t.Seite);
    for (std::size_t i = 2; i < teile.size(); ++i)
      if (!teile[i].empty()) t.Fenster.push_back(teile[i]);
    s.themen.push_back(std::move(t));
  }
  return s.themen;
}

// The help of a widget: the nearest field with a help id of its own, the
// nearest dialog or sheet (its own help command), the nearest window with a
// help context, across the windows that opened it; else the command's.
void HilfeFuer(QWidget* w) {
  z().vorn = w ? w->window() : nullptr;
  struct Vergiss {
    ~Vergiss() { z().vorn = nullptr; }
  } vergiss;
  for (QWidget* x = w; x; x = x->parentWidget()) {
    if (auto* feld = dynamic_cast<CDlgItem*>(x); feld && feld->Wert && feld->Wert->HelpId) {
      ZeigeHilfe(feld->Wert->HelpId);
      return;
    }
    // A page without a help id of its own leaves it to its sheet or dialog.
    if (auto* d = dynamic_cast<CKWXDialogBasis*>(x); d && (d->HilfeId != 0 || x->isWindow())) {
      d->OnHilfe();
      return;
    }
    if (auto* blatt = qobject_cast<CKWXPropSheet*>(x)) {
      blatt->OnHilfe();
      return;
    }
    if (const QVariant k = x->property("kwxHilfe"); k.isValid()) {
      ZeigeHilfe(k.toInt());
      return;
    }
    if (x->isWindow()) {
      // A window known by its template id has the framework's help context
      // of that window: 0x20000 plus the id.
      if (const int id = GetId(x); id > 0) {
        ZeigeHilfe(0x20000 + id);
        return;
      }
      if (z().kontext >= 0) break;
    }
  }
  ZeigeHilfe(z().kontext >= 0 ? z().kontext : 0);
}

class HilfeTaste : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* ziel, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      if (auto* w = qobject_cast<QWidget*>(ziel); w && w->isWindow() && !w->inherits("QMenu") &&
                                                   w->windowType() != Qt::ToolTip) {
        auto& g = z().gezeigt;
        g.erase(std::remove_if(g.begin(), g.end(), [w](const QPointer<QWidget>& x) { return !x || x == w; }), g.end());
        g.emplace_back(w);
      }
      return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_F1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    auto* w = qobject_cast<QWidget*>(ziel);
    if (!w) return false;
    // The help window's own keys are its own.
    if (z().fenster && (w == z().fenster || z().fenster->isAncestorOf(w))) return false;
    // The press asks, the release is swallowed (the fields act on it).
    if (e->type() == QEvent::KeyPress && !k->isAutoRepeat()) {
      QWidget* fokus = QApplication::focusWidget();
      HilfeFuer(fokus && fokus->window() == w->window() ? fokus : w);
    }
    return true;
  }
};

QWidget* Besitzer() {
  // Above a modal window the help must take input: it opens as a window of
  // the modal one.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return nullptr;
}

// The title of the window whose help is asked for: the one F1 was pressed
// in, else the one shown last that is still open (its "Hilfe" button),
// else the modal or the active one.
bool IstHilfefenster(const QWidget* w) { return z().fenster && (w == z().fenster || z().fenster->isAncestorOf(w)); }

std::string FensterVorn() {
  QWidget* w = z().vorn;
  for (auto i = z().gezeigt.rbegin(); !w && i != z().gezeigt.rend(); ++i)
    if (*i && (*i)->isVisible() && !IstHilfefenster(*i)) w = *i;
  if (!w) w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  if (w && IstHilfefenster(w)) w = nullptr;
  return w ? w->windowTitle().toStdString() : std::string();
}

// The page of a topic for the window in front. Several windows may share
// one topic number (the mapping gives a whole group of dialogs, or every
// window it does not know, one number): among the pages of the topic the
// one describing the window wins, and a window with a page of its own
// gets it where its topic has none. A topic without a page and without a
// page for the window opens the program's first page.
HilfeThema SeiteFuer(const std::vector<HilfeThema>& karte, int thema, const std::string& titel) {
  const HilfeThema* ersteDesThemas = nullptr;
  const HilfeThema* desFensters = nullptr;
  for (const HilfeThema& t : karte) {
    const bool vomThema = std::find(t.Nummern.begin(), t.Nummern.end(), thema) != t.Nummern.end();
    const bool vomFenster = !titel.empty() && BeschreibtFenster(t, titel);
    if (vomThema && vomFenster) return t;
    if (vomThema && !ersteDesThemas) ersteDesThemas = &t;
    if (vomFenster && !desFensters) desFensters = &t;
  }
  if (desFensters) return *desFensters;
  if (ersteDesThemas) return *ersteDesThemas;
  return karte.front();
}

}  // namespace

void SetzeHilfeProgramm(const std::string& programm) { z().programm = programm; }
void SetzeHilfeOrdner(const std::string& ordner) { z().ordner = ordner; }

std::string HilfeOrdner() {
  Zustand& s = z();
  if (!s.ordner.empty()) return s.ordner;
  std::string programm = s.programm;
  if (programm.empty()) programm = QCoreApplication::applicationName().toStdString();
  if (programm.empty()) return {};
  return zv::sys::findDataPath("hilfe/" + programm);
}

void SetzeHilfeAbbildung(std::function<int(unsigned)> abbildung) { z().abbildung = std::move(abbildung); }

HilfeThema Thema(int nummer) {
  for (const HilfeThema& t : Karte())
    for (int n : t.Nummern)
      if (n == nummer) return t;
  HilfeThema leer;
  leer.Nummern.push_back(nummer);
  return leer;
}

std::vector<HilfeThema> AlleThemen() { return Karte(); }

bool BeschreibtFenster(const HilfeThema& thema, const std::string& titel) {
  for (const std::string& f : thema.Fenster) {
    if (!f.empty() && f.back() == '*') {
      if (titel.rfind(f.substr(0, f.size() - 1), 0) == 0) return true;
    } else if (f == titel) {
      return true;
    }
  }
  return false;
}

void ZeigeHilfe(int kontext) {
  const Zustand& s = z();
  if (s.abbildung) {
    const int thema = s.abbildung(static_cast<unsigned>(kontext));
    if (thema == 0) return;  // help switched off
    ZeigeHilfeThema(thema);
  } else {
    ZeigeHilfeThema(kontext);
  }
}

void ZeigeHilfeThema(int thema) {
  z().gefragt = thema;
  const std::vector<HilfeThema>& karte = Karte();
  if (karte.empty()) {
    kwx::messages().messageBox("Die Hilfe dieses Programms ist nicht installiert: es fehlt der Ordner \"hilfe/" +
                                   (z().programm.empty() ? QCoreApplication::applicationName().toStdString()
                                                         : z().programm) +
                                   "\" in den Datenordnern der Suite.",
                               {}, kwx::Buttons::Ok, kwx::Icon::Information);
    return;
  }
  HilfeThema t = SeiteFuer(karte, thema, FensterVorn());
  if (std::find(t.Nummern.begin(), t.Nummern.end(), thema) == t.Nummern.end())
    thema = t.Nummern.empty() ? 0 : t.Nummern.front();
  Zustand& s = z();
  QWidget* besitzer = Besitzer();
  if (s.fenster && s.fenster->parentWidget() != besitzer) {
    s.fenster->close();
    delete s.fenster.data();
  }
  if (!s.fenster) s.fenster = new CHilfeFenster(karte, HilfeOrdner(), besitzer);
  s.fenster->Zeige(thema, t.Seite);
}

void RichteHilfeTasteEin() {
  static bool eingerichtet = false;
  if (eingerichtet || !qApp) return;
  eingerichtet = true;
  qApp->installEventFilter(new HilfeTaste(qApp));
}

void SetzeHilfeKontext(QWidget* fenster, int kontext) {
  if (fenster) fenster->setProperty("kwxHilfe", kontext);
}

HilfeKontextSolange::HilfeKontextSolange(int kontext) : vorher_(z().kontext) { z().kontext = kontext; }
HilfeKontextSolange::~HilfeKontextSolange() { z().kontext = vorher_; }

QWidget* HilfeFenster() { return z().fenster && z().fenster->isVisible() ? z().fenster.data() : nullptr; }
int GezeigtesThema() { return HilfeFenster() ? z().fenster->Thema() : 0; }
int GefragtesThema() { return z().gefragt; }
std::string GezeigteSeite() { return HilfeFenster() ? z().fenster->Seite() : std::string(); }

void SchliesseHilfe() {
  if (z().fenster) z().fenster->close();
}

}  // namespace kwxui
