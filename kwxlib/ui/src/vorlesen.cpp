#include "kwxlib/ui/vorlesen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "zugang.h"

namespace kwxui {

namespace {

// The name Benenne() gave a widget; another name is the program's own.
constexpr const char* kAbgeleitet = "kwxVorlesename";

int Buchstaben(const QString& s) {
  return int(std::count_if(s.begin(), s.end(), [](QChar c) { return c.isLetter(); }));
}

// Inside another control (the edit of a combo or spin box, an editor of a
// list, the buttons of a tab bar): that control is what is read.
bool TeilEinesAnderen(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
        qobject_cast<const QScrollBar*>(p))
      return true;
  return false;
}

bool IstKnopf(const QWidget* w) { return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w); }

// A check or radio button reads its caption; one whose caption is a letter
// ("A") is a field like the others.
bool HatEigenenText(const QWidget* w) {
  auto* b = qobject_cast<const QAbstractButton*>(w);
  return b && !IstKnopf(w) && Buchstaben(Vorlesetext(b->text())) >= 2;
}

// What a user fills in or reads: edits, lists, check boxes without a
// caption of their own, the program's own controls that take the focus.
bool IstFeld(const QWidget* w) {
  if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
      qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w))
    return true;
  if (qobject_cast<const QAbstractButton*>(w)) return !IstKnopf(w) && !HatEigenenText(w);
  const char* klasse = w->metaObject()->className();
  return klasse[0] != 'Q' && (w->focusPolicy() & Qt::TabFocus) && !w->isWindow() &&
         !qobject_cast<const QLabel*>(w) && !qobject_cast<const QGroupBox*>(w);
}

// Anything that stands between a label and a field as a field of its own.
bool IstSteuerelement(const QWidget* w) {
  return w && !w->isHidden() && (IstFeld(w) || qobject_cast<const QAbstractButton*>(w));
}

// The text of a label that names something (a picture or a unit sign does
// not).
QString Beschriftung(const QWidget* w) {
  auto* l = qobject_cast<const QLabel*>(w);
  if (!l || l->isHidden()) return QString();
  const QString t = Vorlesetext(l->text());
  return Buchstaben(t) >= 2 ? t : QString();
}

// A column heading: a label, or the caption of the check box that switches
// the column ("Teillast").
QString Ueberschrift(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !IstKnopf(w) && !b->isHidden())
    return Buchstaben(Vorlesetext(b->text())) >= 2 ? Vorlesetext(b->text()) : QString();
  return Beschriftung(w);
}

// The widgets of a layout item (a widget, or all of a sub-layout's).
void WidgetsVon(QLayoutItem* it, std::vector<QWidget*>& aus) {
  if (!it) return;
  if (QWidget* w = it->widget()) return aus.push_back(w);
  if (QLayout* l = it->layout())
    for (int i = 0; i < l->count(); ++i) WidgetsVon(l->itemAt(i), aus);
}

struct Platz {
  QLayout* layout;
  int index;
};

// The layouts from the parent's own down to the one that holds `ziel`.
bool SucheIn(QLayout* l, const QWidget* ziel, std::vector<Platz>& pfad) {
  for (int i = 0; i < l->count(); ++i) {
    QLayoutItem* it = l->itemAt(i);
    if (it->widget() == ziel) {
      pfad.push_back({l, i});
      return true;
    }
    if (QLayout* sub = it->layout()) {
      pfad.push_back({l, i});
      if (SucheIn(sub, ziel, pfad)) return true;
      pfad.pop_back();
    }
  }
  return false;
}

// What names a field besides its own label: the labels left of it up to
// the field before it, the row's first label, the column's heading.
struct Umgebung {
  QStringList eigene;  // the labels between the field before it and it
  bool versperrt = false;  // another control stands left of it in its row
  QString zeile;      // the row's first label
  QString kopf;       // the label at the head of a grid's or form's row
  // The head names the row rather than its first field: it stands before
  // that field's own label ("Kundennummer von [ ]"), it is the check box
  // that switches the row, or the label of the cell a box of fields sits in.
  // A head right before the first field ("Name 1 [ ] Name 2 [ ]") is that
  // field's label and names no other.
  bool kopfNennt = false;
  QString nachbar;    // the nearest label left of the field, past the fields between
  QString spalte;     // the heading of its column
};

// One item left of the field in its row: labels are collected (from the
// right), a control ends the search.
bool Links(QLayoutItem* it, const QWidget* selbst, Umgebung& u) {
  std::vector<QWidget*> ws;
  WidgetsVon(it, ws);
  bool steuer = false;
  QStringList texte;
  for (QWidget* w : ws) {
    if (w == selbst || w->isHidden()) continue;
    if (IstSteuerelement(w)) steuer = true;
    else if (const QString t = Beschriftung(w); !t.isEmpty()) texte << t;
  }
  if (steuer) {
    u.versperrt = true;
    return false;
  }
  for (int i = int(texte.size()) - 1; i >= 0; --i) u.eigene.prepend(texte[i]);
  return true;
}

// The nearest label left of the field in a row of items (from the right):
// the label of the pair of fields it belongs to ("bis [M] [JJJJ]").
QString NaechsteBeschriftung(const std::vector<QLayoutItem*>& links) {
  for (int i = int(links.size()) - 1; i >= 0; --i) {
    std::vector<QWidget*> ws;
    WidgetsVon(links[std::size_t(i)], ws);
    for (int j = int(ws.size()) - 1; j >= 0; --j)
      if (!ws[std::size_t(j)]->isHidden())
        if (const QString t = Beschriftung(ws[std::size_t(j)]); !t.isEmpty()) return t;
  }
  return QString();
}

// Whether a row's head label is a head: a second label follows it before
// the row's first control.
bool KopfVorBeschriftung(const std::vector<QLayoutItem*>& reihe) {
  int texte = 0;
  for (QLayoutItem* it : reihe) {
    std::vector<QWidget*> ws;
    WidgetsVon(it, ws);
    for (QWidget* w : ws) {
      if (w->isHidden()) continue;
      if (IstSteuerelement(w)) return false;
      if (!Beschriftung(w).isEmpty() && ++texte == 2) return true;
    }
  }
  return false;
}

// The first label of a row of items, before any control.
QString ErsteBeschriftung(const std::vector<QLayoutItem*>& reihe) {
  for (QLayoutItem* it : reihe) {
    std::vector<QWidget*> ws;
    WidgetsVon(it, ws);
    for (QWidget* w : ws) {
      if (w->isHidden()) continue;
      if (IstSteuerelement(w)) return QString();
      if (const QString t = Beschriftung(w); !t.isEmpty()) return t;
    }
  }
  return QString();
}

// The labels of a field that its layouts give: in a form row, a grid row
// or a row of a box; a box inside a cell asks its cell too.
void AusLayout(const std::vector<Platz>& pfad, std::size_t stufe, const QWidget* feld, Umgebung& u) {
  const Platz p = pfad[stufe];
  auto weiterOben = [&] {
    if (stufe > 0) {
      Umgebung aussen;
      AusLayout(pfad, stufe - 1, feld, aussen);
      // A box of "von [ ] bis [ ]" in a cell: the cell's label is the row's.
      if (u.eigene.isEmpty() && !u.versperrt) u.eigene = aussen.eigene;
      else if (!aussen.eigene.isEmpty()) {
        u.kopf = aussen.eigene.join(QLatin1Char(' '));
        u.kopfNennt = true;
      }
      if (u.zeile.isEmpty()) u.zeile = aussen.zeile;
      if (u.kopf.isEmpty()) {
        u.kopf = aussen.kopf;
        u.kopfNennt = aussen.kopfNennt;
      }
      if (u.nachbar.isEmpty()) u.nachbar = aussen.nachbar;
      if (u.spalte.isEmpty()) u.spalte = aussen.spalte;
    }
  };
  if (auto* form = qobject_cast<QFormLayout*>(p.layout)) {
    int zeile = -1;
    QFormLayout::ItemRole rolle{};
    form->getItemPosition(p.index, &zeile, &rolle);
    if (rolle == QFormLayout::FieldRole)
      if (QLayoutItem* l = form->itemAt(zeile, QFormLayout::LabelRole)) Links(l, feld, u);
    return;
  }
  if (auto* grid = qobject_cast<QGridLayout*>(p.layout)) {
    int r = 0, c = 0, rs = 1, cs = 1;
    grid->getItemPosition(p.index, &r, &c, &rs, &cs);
    QLayoutItem* eigenes = grid->itemAt(p.index);
    std::vector<QLayoutItem*> reihe;
    for (int cc = 0; cc < c; ++cc)
      if (QLayoutItem* it = grid->itemAtPosition(r, cc); it && it != eigenes &&
          (reihe.empty() || reihe.back() != it))
        reihe.push_back(it);
    for (int i = int(reihe.size()) - 1; i >= 0; --i)
      if (!Links(reihe[std::size_t(i)], feld, u)) break;
    u.zeile = ErsteBeschriftung(reihe);
    u.nachbar = NaechsteBeschriftung(reihe);
    // The head of the row: its label, or the check box that switches the
    // row ("max. zulässiger Unterdruck").
    if (c > 0)
      if (QLayoutItem* k = grid->itemAtPosition(r, 0); k && k != eigenes && k->widget()) {
        u.kopf = Ueberschrift(k->widget());
        u.kopfNennt = !qobject_cast<const QLabel*>(k->widget()) || KopfVorBeschriftung(reihe);
      }
    for (int rr = r - 1; rr >= 0 && u.spalte.isEmpty(); --rr)
      if (QLayoutItem* it = grid->itemAtPosition(rr, c); it && it != eigenes) {
        // A heading may be a box of texts ("Dicke" and its unit).
        std::vector<QWidget*> ws;
        WidgetsVon(it, ws);
        QStringList texte;
        bool steuer = false;
        for (QWidget* w : ws) {
          if (IstSteuerelement(w) && !HatEigenenText(w)) steuer = true;
          else if (const QString t = Ueberschrift(w); !t.isEmpty()) texte << t;
        }
        if (!steuer) u.spalte = texte.join(QLatin1Char(' '));
      }
    if (u.eigene.isEmpty() && !u.versperrt) weiterOben();
    return;
  }
  if (auto* box = qobject_cast<QBoxLayout*>(p.layout)) {
    const bool waagrecht = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    if (waagrecht) {
      std::vector<QLayoutItem*> reihe;
      for (int i = 0; i < p.index; ++i) reihe.push_back(box->itemAt(i));
      for (int i = p.index - 1; i >= 0; --i)
        if (!Links(box->itemAt(i), feld, u)) break;
      u.zeile = ErsteBeschriftung(reihe);
      u.nachbar = NaechsteBeschriftung(reihe);
      if (u.eigene.isEmpty() || u.versperrt) weiterOben();
      return;
    }
    // Stacked: the label just above the field.
    if (p.index > 0) {
      std::vector<QWidget*> ws;
      WidgetsVon(box->itemAt(p.index - 1), ws);
      if (ws.size() == 1)
        if (const QString t = Beschriftung(ws.front()); !t.isEmpty()) u.eigene << t;
    }
    if (u.eigene.isEmpty()) weiterOben();
    return;
  }
  weiterOben();
}

// The labels of a field placed by coordinates: left of it on its line,
// else just above it.
void AusLage(const QWidget* feld, Umgebung& u) {
  const QWidget* eltern = feld->parentWidget();
  if (!eltern) return;
  const QRect f = feld->geometry();
  struct Nachbar {
    const QWidget* w;
    QRect g;
  };
  std::vector<Nachbar> zeile, oben;
  for (QObject* o : eltern->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == feld || w->isHidden() || w->isWindow()) continue;
    const QRect g = w->geometry();
    const int mitte = g.center().y();
    if (mitte >= f.top() - 2 && mitte <= f.bottom() + 2 && g.right() <= f.left() + 4) zeile.push_back({w, g});
    else if (g.bottom() <= f.top() + 2 && g.right() > f.left() && g.left() < f.right() && f.top() - g.bottom() < 40)
      oben.push_back({w, g});
  }
  std::sort(zeile.begin(), zeile.end(), [](const Nachbar& a, const Nachbar& b) { return a.g.left() < b.g.left(); });
  for (int i = int(zeile.size()) - 1; i >= 0; --i) {
    const QWidget* w = zeile[std::size_t(i)].w;
    if (IstSteuerelement(w)) {
      u.versperrt = true;
      break;
    }
    if (const QString t = Beschriftung(w); !t.isEmpty()) u.eigene.prepend(t);
  }
  for (const Nachbar& n : zeile) {
    if (IstSteuerelement(n.w)) break;
    if (const QString t = Beschriftung(n.w); !t.isEmpty()) {
      u.zeile = t;
      break;
    }
  }
  if (u.eigene.isEmpty() && !u.versperrt) {
    std::sort(oben.begin(), oben.end(), [](const Nachbar& a, const Nachbar& b) { return a.g.bottom() > b.g.bottom(); });
    if (!oben.empty() && !IstSteuerelement(oben.front().w))
      if (const QString t = Ueberschrift(oben.front().w); !t.isEmpty()) u.spalte = t;
  }
}

QGroupBox* GruppeVon(const QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* g = qobject_cast<QGroupBox*>(p)) return g;
  return nullptr;
}

Umgebung UmgebungVon(const QWidget* w) {
  Umgebung u;
  // The label whose buddy the field is names it first.
  if (const QWidget* eltern = w->parentWidget()) {
    for (const QObject* o : eltern->children())
      if (auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == w)
        if (const QString t = Vorlesetext(l->text()); Buchstaben(t) >= 2) u.eigene << t;
  }
  std::vector<Platz> pfad;
  const QWidget* eltern = w->parentWidget();
  if (eltern && eltern->layout() && SucheIn(eltern->layout(), w, pfad)) {
    Umgebung l;
    AusLayout(pfad, pfad.size() - 1, w, l);
    if (!u.eigene.isEmpty()) l.eigene = u.eigene;
    u = l;
  } else if (u.eigene.isEmpty()) {
    AusLage(w, u);
  }
  // A label just right of the control that comes before it in its row is
  // that control's unit ("€ Materialrabatt": the price's currency).
  if (u.versperrt && u.eigene.size() > 1) u.eigene.removeFirst();
  // The second field of a row under one head ("Kundennummer von [ ] bis
  // [ ]") is read with the head; a field's own label is never joined to
  // the label of the field before it ("Name 2", not "Name 1 Name 2").
  if (u.versperrt && u.kopfNennt && !u.eigene.isEmpty() && !u.kopf.isEmpty() && !u.eigene.contains(u.kopf))
    u.eigene.prepend(u.kopf);
  // A field that follows another tells itself apart by the row's first
  // label only where that label heads the row.
  if (u.versperrt && !u.kopfNennt && !u.nachbar.isEmpty()) u.zeile.clear();
  else if (u.zeile.isEmpty()) u.zeile = u.kopf;
  return u;
}

QString Grundname(const QWidget* w, const Umgebung* umgebung = nullptr) {
  // The companion of a combo box (its free input, its display twin) reads
  // as the box does.
  if (auto* z = qobject_cast<const CComboEdit*>(w); z && z->Combo) return NameAusBeschriftung(z->Combo);
  if (auto* d = dynamic_cast<const CDlgItem*>(w))
    if (auto* k = qobject_cast<const QComboBox*>(d->Begleiter); k && !qobject_cast<const QComboBox*>(w))
      return k->accessibleName().isEmpty() ? NameAusBeschriftung(k) : k->accessibleName();
  if (IstKnopf(w) || HatEigenenText(w)) {
    auto* b = static_cast<const QAbstractButton*>(w);
    const QString text = Vorlesetext(b->text());
    if (Buchstaben(text) >= 2) return text;
    // A symbol: what its tip or its action says it does.
    QString tip = b->toolTip();
    if (auto* t = qobject_cast<const QToolButton*>(w); t && t->defaultAction()) {
      if (Buchstaben(Vorlesetext(t->defaultAction()->text())) >= 2) return Vorlesetext(t->defaultAction()->text());
      if (tip.isEmpty()) tip = t->defaultAction()->toolTip();
    }
    tip = Vorlesetext(tip);
    while (tip.endsWith(QLatin1Char('.'))) tip.chop(1);
    return Buchstaben(tip) >= 2 ? tip : QString();
  }
  const Umgebung u = umgebung ? *umgebung : UmgebungVon(w);
  if (!u.eigene.isEmpty()) return u.eigene.join(QLatin1Char(' '));
  // A field right after another without a label between ("bis [M] [JJJJ]",
  // a table row's further columns) reads as the label of the pair, with the
  // row's head where one heads it.
  if (u.versperrt) {
    if (u.kopfNennt && !u.kopf.isEmpty() && !u.nachbar.isEmpty() && u.nachbar != u.kopf)
      return u.kopf + QLatin1Char(' ') + u.nachbar;
    if (!u.nachbar.isEmpty()) return u.nachbar;
    if (!u.kopf.isEmpty()) return u.kopf;
    if (!u.zeile.isEmpty()) return u.zeile;
  }
  if (!u.spalte.isEmpty()) return u.spalte;
  // The only field of a group box is named by its title.
  if (QGroupBox* g = GruppeVon(w)) {
    int felder = 0;
    for (QWidget* k : g->findChildren<QWidget*>())
      if (!k->isHidden() && IstFeld(k) && !TeilEinesAnderen(k)) ++felder;
    if (felder == 1) return Vorlesetext(g->title());
  }
  if (auto* e = qobject_cast<const QLineEdit*>(w); e && Buchstaben(e->placeholderText()) >= 2)
    return Vorlesetext(e->placeholderText());
  // The only field of a window (the text of a remark, a legend) reads as
  // the window is titled.
  const QWidget* fenster = w->window();
  if (!GruppeVon(w) && fenster != w && !fenster->windowTitle().isEmpty()) {
    int felder = 0;
    for (QWidget* k : fenster->findChildren<QWidget*>())
      if (k->window() == fenster && !k->isHidden() && IstFeld(k) && !TeilEinesAnderen(k)) ++felder;
    if (felder == 1) return Vorlesetext(fenster->windowTitle());
  }
  return QString();
}

bool EigenerName(const QWidget* w) {
  return !w->accessibleName().isEmpty() && w->accessibleName() != w->property(kAbgeleitet).toString();
}

void Setze(QWidget* w, const QString& name) {
  if (name.isEmpty() || w->accessibleName() == name) return;
  w->setProperty(kAbgeleitet, name);
  w->setAccessibleName(name);
}

// Names windows as they show, pages shown later in them and fields as they
// take the focus.
class Vorleser : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show && e->type() != QEvent::FocusIn) return false;
    // The accessible interfaces of the library go before the toolkit's,
    // which the application installs after its start routines: by the
    // time a window shows it has.
    if (!zugaenge_) {
      zugaenge_ = true;
      detail::RichteZugaengeEin();
    }
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    // A field taking the focus reads its labels as they are now.
    if (w->isWindow() || e->type() == QEvent::FocusIn) {
      Benenne(w);
      return false;
    }
    // A page shown in a window that is open already: once the events of
    // the change are done.
    QWidget* fenster = w->window();
    if (!fenster->isVisible() || offen_.contains(fenster)) return false;
    offen_.append(fenster);
    if (!geplant_) {
      geplant_ = true;
      QTimer::singleShot(0, this, [this] {
        geplant_ = false;
        const QList<QPointer<QWidget>> liste = std::exchange(offen_, {});
        for (const QPointer<QWidget>& f : liste)
          if (f && f->isVisible()) Benenne(f);
      });
    }
    return false;
  }

 private:
  QList<QPointer<QWidget>> offen_;
  bool geplant_ = false;
  bool zugaenge_ = false;
};

}  // namespace

void RichteVorleserEin() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || app->property("kwxVorleser").toBool()) return;
  app->setProperty("kwxVorleser", true);
  auto* vorleser = new Vorleser;
  vorleser->setParent(app);
  app->installEventFilter(vorleser);
}

QString Vorlesetext(const QString& text) {
  QString t = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
  if (const int tab = t.indexOf(QLatin1Char('\t')); tab >= 0) t.truncate(tab);
  QString r;
  r.reserve(t.size());
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('&')) {
      if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&')) r += t[++i];
      continue;
    }
    r += t[i];
  }
  r = r.simplified();
  while (r.endsWith(QLatin1Char(':'))) r = r.chopped(1).trimmed();
  return r;
}

QString NameAusBeschriftung(const QWidget* w) { return w ? Grundname(w) : QString(); }

void SetzeVorlesename(QWidget* w, const QString& name) {
  if (!w) return;
  w->setProperty(kAbgeleitet, QVariant());
  w->setAccessibleName(name);
}

void SetzeVorlesenamen(QWidget* fenster, std::initializer_list<std::pair<int, const char*>> namen) {
  for (const auto& [id, name] : namen) SetzeVorlesename(GetDlgItem(fenster, id), QString::fromUtf8(name));
}

void Benenne(QWidget* w) {
  if (!w) return;
  QWidget* fenster = w->window();
  struct Eintrag {
    QWidget* w;
    QString name;
    Umgebung u;
    bool feld;
  };
  std::vector<Eintrag> alle;
  for (QWidget* k : fenster->findChildren<QWidget*>()) {
    if (k->window() != fenster || TeilEinesAnderen(k)) continue;
    detail::ErsetzeZugang(k);
    if (EigenerName(k)) continue;
    const bool feld = IstFeld(k);
    if (!feld && !IstKnopf(k) && !HatEigenenText(k)) continue;
    Eintrag e{k, QString(), {}, feld};
    if (feld) e.u = UmgebungVon(k);
    e.name = Grundname(k, feld ? &e.u : nullptr);
    alle.push_back(std::move(e));
  }
  // Fields that would read alike are told apart by their row's label, then
  // by their column's heading, then by their group's title, each where it
  // tells them apart.
  auto unterscheide = [&](auto zusatz) {
    std::map<QString, std::vector<Eintrag*>> nachName;
    for (Eintrag& e : alle)
      if (e.feld && !e.name.isEmpty() && e.w->isVisibleTo(fenster)) nachName[e.name].push_back(&e);
    for (auto& [name, es] : nachName) {
      if (es.size() < 2) continue;
      std::vector<QString> neu;
      for (Eintrag* e : es) neu.push_back(zusatz(*e));
      std::vector<QString> verschieden = neu;
      std::sort(verschieden.begin(), verschieden.end());
      if (std::unique(verschieden.begin(), verschieden.end()) - verschieden.begin() < 2) continue;
      for (std::size_t i = 0; i < es.size(); ++i) es[i]->name = neu[i];
    }
  };
  unterscheide([](const Eintrag& e) {
    return e.u.zeile.isEmpty() || e.name.startsWith(e.u.zeile) ? e.name : e.u.zeile + QLatin1Char(' ') + e.name;
  });
  unterscheide([](const Eintrag& e) {
    return e.u.spalte.isEmpty() || e.u.spalte == e.name ? e.name : e.name + QStringLiteral(", ") + e.u.spalte;
  });
  unterscheide([](const Eintrag& e) {
    const QGroupBox* g = GruppeVon(e.w);
    const QString t = g ? Vorlesetext(g->title()) : QString();
    return t.isEmpty() || t == e.name ? e.name : e.name + QStringLiteral(", ") + t;
  });
  // The rows of a table without labels of their own are counted.
  std::map<QString, int> gezaehlt;
  unterscheide([&](const Eintrag& e) { return e.name + QStringLiteral(" (%1)").arg(++gezaehlt[e.name]); });
  for (Eintrag& e : alle) Setze(e.w, e.name);
}

}  // namespace kwxui
