#include "calc/dialogs/basis/master.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

#include "calc/document/anlagenbaum.h"
#include "calc/document/zorvanedoc.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/statics.h"

namespace zv::dlg {

// The plant tree of the master on its QTreeWidget: the status of an item
// is its icon (image indexes 0 to 3: not entered, complete, faulty, and the
// first picture again).
class MasterBaum : public AnlagenBaumLeeren {
 public:
  explicit MasterBaum(QTreeWidget& baum) : m_Baum(baum) {}
  static QIcon Bild(int index) {
    static const QColor farben[] = {QColor(160, 160, 160), QColor(0, 160, 0), QColor(220, 0, 0),
                                    QColor(160, 160, 160)};
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setBrush(farben[index >= 0 && index <= 3 ? index : 0]);
    g.setPen(Qt::black);
    g.drawEllipse(2, 2, 11, 11);
    return QIcon(p);
  }
  void Leere() override { m_Baum.clear(); }
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) override {
    auto* item = eltern ? new QTreeWidgetItem(reinterpret_cast<QTreeWidgetItem*>(eltern))
                        : new QTreeWidgetItem(&m_Baum);
    item->setText(0, QString::fromStdString(text));
    item->setData(0, Qt::UserRole, daten);
    SetzeBild(reinterpret_cast<Eintrag>(item), bild);
    return reinterpret_cast<Eintrag>(item);
  }
  void SetzeBild(Eintrag e, int bild) override {
    if (!e) return;
    auto* item = reinterpret_cast<QTreeWidgetItem*>(e);
    item->setIcon(0, Bild(bild));
    item->setData(0, Qt::UserRole + 1, bild);
  }
  Eintrag ErstesKind(Eintrag e) const override {
    if (!e) return m_Baum.topLevelItemCount() ? reinterpret_cast<Eintrag>(m_Baum.topLevelItem(0)) : 0;
    auto* i = reinterpret_cast<QTreeWidgetItem*>(e);
    return i->childCount() ? reinterpret_cast<Eintrag>(i->child(0)) : 0;
  }
  Eintrag NaechstesGeschwister(Eintrag e) const override {
    if (!e) return 0;
    auto* i = reinterpret_cast<QTreeWidgetItem*>(e);
    QTreeWidgetItem* p = i->parent();
    const int n = p ? p->indexOfChild(i) : m_Baum.indexOfTopLevelItem(i);
    QTreeWidgetItem* next = p ? (n + 1 < p->childCount() ? p->child(n + 1) : nullptr) : m_Baum.topLevelItem(n + 1);
    return reinterpret_cast<Eintrag>(next);
  }
  int Daten(Eintrag e) const override {
    return e ? reinterpret_cast<QTreeWidgetItem*>(e)->data(0, Qt::UserRole).toInt() : 0;
  }

 private:
  QTreeWidget& m_Baum;
};

namespace {

// Runs its task once after a burst of layout requests of the watched widget.
class BereichNachlauf : public QObject {
 public:
  BereichNachlauf(QObject* eltern, std::function<void()> aufgabe) : QObject(eltern), m_Aufgabe(std::move(aufgabe)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest && !m_Ausstehend) {
      m_Ausstehend = true;
      QTimer::singleShot(0, this, [this] {
        m_Ausstehend = false;
        m_Aufgabe();
      });
    }
    return false;
  }

 private:
  std::function<void()> m_Aufgabe;
  bool m_Ausstehend = false;
};

}  // namespace

namespace {

int DatenVon(const QTreeWidgetItem* i) { return i ? i->data(0, Qt::UserRole).toInt() : 0; }

QTreeWidgetItem* NaechstesGeschwister(QTreeWidgetItem* i) {
  if (!i) return nullptr;
  if (QTreeWidgetItem* p = i->parent()) {
    const int n = p->indexOfChild(i);
    return n + 1 < p->childCount() ? p->child(n + 1) : nullptr;
  }
  QTreeWidget* t = i->treeWidget();
  const int n = t->indexOfTopLevelItem(i);
  return n + 1 < t->topLevelItemCount() ? t->topLevelItem(n + 1) : nullptr;
}

QTreeWidgetItem* VorigesGeschwister(QTreeWidgetItem* i) {
  if (!i) return nullptr;
  if (QTreeWidgetItem* p = i->parent()) {
    const int n = p->indexOfChild(i);
    return n > 0 ? p->child(n - 1) : nullptr;
  }
  QTreeWidget* t = i->treeWidget();
  const int n = t->indexOfTopLevelItem(i);
  return n > 0 ? t->topLevelItem(n - 1) : nullptr;
}

QGroupBox* BlaueGruppe(const QString& text, int id, QWidget* eltern) {
  auto* g = new QGroupBox(text, eltern);
  kwxui::SetzeId(g, id);
  g->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 0, 255); }"));
  return g;
}

}  // namespace

CZvnMasterDLG::CZvnMasterDLG(CZorvaneDoc& doc, QWidget* ansicht)
    : CKWXDialog(IDD_MASTER, ansicht, nullptr, EigenerPrompt),
      m_Doc(doc),
      m_Ansicht(ansicht),
      m_Kontext{doc, Objektart::Keine, nullptr, nullptr, nullptr, nullptr} {
  setObjectName(QStringLiteral("CZvnMasterDLG"));
  setWindowTitle(QString::fromUtf8("Datenerfassung"));
  setModal(false);
  auto* haupt = new QHBoxLayout;
  auto* links = new QVBoxLayout;
  m_Titel = new QLabel(this);
  kwxui::SetzeId(m_Titel, IDC_TITELBAND);
  m_Titel->setAutoFillBackground(true);
  QFont tf(QStringLiteral("Arial"));
  tf.setPixelSize(30);
  m_Titel->setFont(tf);
  m_Titel->setMinimumHeight(38);
  links->addWidget(m_Titel);
  // The pages lie in a frame that scrolls where a page is taller or wider
  // than the screen leaves room for.
  m_Rollbereich = new QScrollArea(this);
  m_Rollbereich->setFrameShape(QFrame::NoFrame);
  // The frame around the pages is no stop of Tab; the page's fields are.
  m_Rollbereich->setFocusPolicy(Qt::NoFocus);
  m_Rollbereich->setWidgetResizable(true);
  m_Bereich = new QFrame;
  kwxui::SetzeId(m_Bereich, IDC_SEITENBEREICH);
  auto* bl = new QVBoxLayout(m_Bereich);
  bl->setContentsMargins(0, 0, 0, 0);
  m_Rollbereich->setWidget(m_Bereich);
  // A page that grows once it holds its data (a long entry chosen) widens
  // the area, and the dialog with it.
  m_Bereich->installEventFilter(new BereichNachlauf(this, [this] { PasseSeitenbereichAn(); }));
  links->addWidget(m_Rollbereich, 1);
  haupt->addLayout(links, 1);

  auto* rechts = new QVBoxLayout;
  auto* baumRahmen = BlaueGruppe(QString::fromUtf8("Datenerfassung"), IDC_RAHMEN_BAUM, this);
  auto* bl2 = new QVBoxLayout(baumRahmen);
  m_Baum = new QTreeWidget(baumRahmen);
  kwxui::SetzeId(m_Baum, IDC_BAUM);
  m_Baum->setHeaderHidden(true);
  m_Baum->setColumnCount(1);
  m_Baum->setMinimumWidth(230);
  m_Baum->setFocusPolicy(Qt::StrongFocus);
  m_Baum->installEventFilter(this);
  m_Baum->viewport()->installEventFilter(this);
  bl2->addWidget(m_Baum);
  rechts->addWidget(baumRahmen, 1);
  auto* navRahmen = BlaueGruppe(QString::fromUtf8("Navigieren"), IDC_RAHMEN_NAVIGATION, this);
  auto* nl = new QVBoxLayout(navRahmen);
  auto* platz = new QWidget(navRahmen);
  kwxui::SetzeId(platz, IDC_NAVIGATION);
  platz->setMinimumSize(230, 160);
  (new QVBoxLayout(platz))->setContentsMargins(0, 0, 0, 0);
  nl->addWidget(platz);
  rechts->addWidget(navRahmen);
  haupt->addLayout(rechts);

  auto* knoepfe = new QHBoxLayout;
  m_Zurueck = ErzeugeKnopf(QString::fromUtf8("<  &Zurück"), kwxui::IDABORT);
  m_Weiter = ErzeugeKnopf(QString::fromUtf8("&Weiter  >"), kwxui::IDOK);
  auto* hilfe = ErzeugeKnopf(QString::fromUtf8("Hilfe"), IDC_HILFE);
  auto* abbruch = ErzeugeKnopf(QString::fromUtf8("Abbruch"), kwxui::IDCANCEL);
  m_Weiter->setDefault(true);
  knoepfe->addStretch();
  for (QPushButton* k : {m_Zurueck, m_Weiter, hilfe, abbruch}) knoepfe->addWidget(k);
  auto* gesamt = new QVBoxLayout(this);
  gesamt->addLayout(haupt, 1);
  gesamt->addLayout(knoepfe);

  PasseSeitenbereichAn();
  m_BaumAdapter = std::make_unique<MasterBaum>(*m_Baum);
  m_Register.SetzeWirt(m_Bereich);
  connect(m_Baum, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* neu, QTreeWidgetItem*) { OnBaumAuswahl(neu); });
  // The tree widens to the entries it shows, as they come and as branches
  // open, so that no name of a component is cut.
  auto nachInhalt = [this] { kwxui::ListeNachInhalt(m_Baum); };
  connect(m_Baum, &QTreeWidget::itemExpanded, this, nachInhalt);
  connect(m_Baum->model(), &QAbstractItemModel::rowsInserted, this, nachInhalt);
  connect(m_Baum->model(), &QAbstractItemModel::dataChanged, this, nachInhalt);
  FuelleBaum();
}

CZvnMasterDLG::~CZvnMasterDLG() {
  // The tree's signals must not reach a half-destroyed master.
  m_Baum->disconnect(this);
  LoescheSeiten();
}

void CZvnMasterDLG::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  const bool an = TooltipsAn();
  for (auto [id, text] : {std::pair{1, 10421}, std::pair{3, 10422}, std::pair{IDC_HILFE, 10423}, std::pair{2, 10424}})
    if (QWidget* w = GetDlgItem(id)) w->setToolTip(an ? Text(text) : QString());
  if (SprachKennzeichen() == "RUS") {
    QFont f = m_Titel->font();
    f.setStyleHint(QFont::SansSerif);
    m_Titel->setFont(f);
  }
}

void CZvnMasterDLG::Zentrieren() {
  QWidget* ansicht = m_Ansicht;
  if (!ansicht) return CKWXDialog::Zentrieren();
  const QRect v = ansicht->rect().translated(ansicht->mapToGlobal(QPoint(0, 0)));
  int unten = v.bottom();
  if (auto* mw = qobject_cast<QMainWindow*>(ansicht->window())) unten = mw->frameGeometry().bottom();
  move(v.center().x() - width() / 2, unten - frameGeometry().height() + 1);
  // A view beside the screen's edge must not push the dialog off it.
  kwxui::AufDenBildschirm(this);
}

void CZvnMasterDLG::SetzeNavWurzel(CKWXSkizze* wurzel) {
  m_NavWurzel = wurzel;
  if (m_Leiste) {
    delete m_Leiste;
    m_Leiste = nullptr;
  }
  if (wurzel && NavigationAn()) {
    m_Leiste = new CKWXStatic(wurzel, this, IDC_NAVIGATION);
    m_Leiste->setToolTip(TooltipsAn() ? QStringLiteral(" ") : QString());
    // The strip fills its place in the "Navigieren" frame and follows it as
    // the dialog is sized.
    if (QWidget* platz = GetDlgItem(IDC_NAVIGATION); platz && platz->layout()) {
      m_Leiste->setParent(platz);
      platz->layout()->addWidget(m_Leiste);
      m_Leiste->show();
    }
    // A click on a part of the sketch selects it as the sketch of the plant
    // view does; posted, so that the click returns first.
    connect(m_Leiste, &CKWXStatic::Navigation, this, [this](int nachricht, int art, int lage) {
      if (nachricht != kWaehleKomponente) return;
      QTimer::singleShot(0, this, [this, art, lage] { OnWaehleKomponente(art, lage); });
    });
  }
}

namespace {
// The kind code of an object's element in the plant sketch; 0 for objects
// the sketch has no element for.
int SkizzenArt(Objektart art) {
  switch (art) {
    case Objektart::Waerme: return 2;
    case Objektart::Schorn: return 4;
    case Objektart::Verb: return 5;
    case Objektart::SKopf: return 7;
    default: return 0;
  }
}

template <class Liste>
int NummerIn(const Liste& liste, const void* objekt) {
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i].get() == objekt) return static_cast<int>(i) + 1;
  return 0;
}
}  // namespace

void CZvnMasterDLG::MarkiereInSkizze(int zustand) {
  const int art = SkizzenArt(m_Art);
  CModul* m = m_Kontext.Modul;
  if (!m_NavWurzel || art == 0 || !m) return;
  if (m_Doc.Mehrfachbelegung) {
    m_NavWurzel->SetzeKennung(art, m->Belegung, m->Position, zustand);
  } else {
    // The sketch numbers a component by its place in the document's list,
    // 0 for the head (there is one).
    int nummer = 0;
    if (m_Art == Objektart::Waerme) nummer = NummerIn(m_Doc.WaermeListe, m_Kontext.Objekt);
    if (m_Art == Objektart::Schorn) nummer = NummerIn(m_Doc.SchornListe, m_Kontext.Objekt);
    if (m_Art == Objektart::Verb) nummer = NummerIn(m_Doc.VerbListe, m_Kontext.Objekt);
    m_NavWurzel->SetzeZustand(art, nummer, zustand);
  }
  if (m_Leiste) m_Leiste->update();
}

void CZvnMasterDLG::LoescheSkizzenmarken() {
  if (!m_NavWurzel) return;
  m_NavWurzel->LoescheZustand();
  if (m_Leiste) m_Leiste->update();
}

void CZvnMasterDLG::FuelleBaum() {
  m_Beschaeftigt = true;
  m_Doc.SetzeAktuell();
  FuelleAnlagenBaum(m_Doc, *m_BaumAdapter);
  // A filled tree has no selection until an item is chosen.
  m_Baum->setCurrentItem(nullptr);
  m_Beschaeftigt = false;
}

CZvnDialog* CZvnMasterDLG::Seite(int i) const {
  if (i < 0 || i >= static_cast<int>(m_Seiten.size())) return nullptr;
  return dynamic_cast<CZvnDialog*>(m_Seiten[static_cast<std::size_t>(i)]);
}

void CZvnMasterDLG::LoescheSeiten() {
  EingabeSeiten alt;
  alt.swap(m_Seiten);
  // Hidden first: a field that loses the focus still reports to its page.
  if (QWidget* f = QApplication::focusWidget(); f && m_Bereich->isAncestorOf(f)) m_Weiter->setFocus();
  for (EingabeSeite* s : alt)
    if (auto* w = dynamic_cast<QWidget*>(s)) w->hide();
  for (EingabeSeite* s : alt) delete s;
  m_AktSeite = -1;
}

void CZvnMasterDLG::SpeichereAlleSeiten() {
  for (std::size_t i = 0; i < m_Seiten.size(); ++i)
    if (CZvnDialog* s = Seite(static_cast<int>(i))) s->WerteAustauschen(true);
}

void CZvnMasterDLG::PosteBefehl(int befehl) {
  if (!BefehlPosten) return;
  auto f = BefehlPosten;
  QTimer::singleShot(0, this, [f, befehl] { f(befehl); });
}

void CZvnMasterDLG::SetzeTitel(CZvnDialog* seite) {
  if (!seite) {
    m_Titel->clear();
    m_Titel->setPalette(QPalette());
    return;
  }
  QString titel = QString::fromStdString(seite->Seitentitel);
  if (titel.isEmpty() && m_AktObjekt) {
    // A page without a title of its own is headed as the tree names it.
    QTreeWidgetItem* punkt = m_AktObjekt;
    for (int i = 0; i < m_AktObjekt->childCount(); ++i)
      if (Seite(DatenVon(m_AktObjekt->child(i))) == seite) punkt = m_AktObjekt->child(i);
    titel = punkt->text(0);
  }
  setWindowTitle(titel);
  m_Titel->setText(titel);
  // The band takes the first page's colours.
  CZvnDialog* erste = Seite(0);
  QPalette p = m_Titel->palette();
  p.setColor(QPalette::Window, erste ? erste->KopfFarbe : seite->KopfFarbe);
  p.setColor(QPalette::WindowText, erste ? erste->KopfTextFarbe : seite->KopfTextFarbe);
  m_Titel->setPalette(p);
}

void CZvnMasterDLG::ZeigeSeite(int index) {
  CZvnDialog* s = Seite(index);
  if (!s) return;
  m_AktSeite = index;
  s->setEnabled(true);
  s->show();
  // The page holds its data now; an entry longer than at the start widens it.
  PasseSeitenbereichAn();
  SetzeTitel(s);
  if (!m_Rueckwaerts) PosteAnWirt(this, kErsteEingabe, 0, 0);
}

bool CZvnMasterDLG::ErzeugeSeitenFuer(QTreeWidgetItem* item) {
  const Baumobjekt b = ObjektDesEintrags(m_Doc, DatenVon(item));
  m_Art = b.Art;
  m_Kontext.Art = b.Art;
  m_Kontext.Objekt = b.Objekt;
  m_Kontext.Modul = b.Modul;
  m_Kontext.Wirt = m_Bereich;
  m_Kontext.Fabrik = &m_Register;
  const Eingabe* e = FindeEingabe(b.Art);
  if (!e || !e->Oeffnen || !b.Objekt) return false;
  m_Doc.SetzeAktuell();
  // The document keeps the index of the component being edited.
  if (b.Art == Objektart::Schorn)
    for (std::size_t i = 0; i < m_Doc.SchornListe.size(); ++i)
      if (m_Doc.SchornListe[i].get() == b.Objekt) m_Doc.EditSchorn = static_cast<int>(i);
  if (b.Art == Objektart::Verb)
    for (std::size_t i = 0; i < m_Doc.VerbListe.size(); ++i)
      if (m_Doc.VerbListe[i].get() == b.Objekt) m_Doc.EditVerb = static_cast<int>(i);
  if (b.Art == Objektart::Waerme)
    for (std::size_t i = 0; i < m_Doc.WaermeListe.size(); ++i)
      if (m_Doc.WaermeListe[i].get() == b.Objekt) m_Doc.EditWaerme = static_cast<int>(i);
  e->Oeffnen(m_Kontext, m_Seiten);
  // A page that the opener did not put into the area goes there now.
  for (std::size_t i = 0; i < m_Seiten.size(); ++i)
    if (CZvnDialog* s = Seite(static_cast<int>(i))) {
      if (s->parentWidget() != m_Bereich) s->ErzeugeSeite(s->Vorlage(), m_Bereich);
      s->Besitzer = this;
      s->hide();
      // A page smaller than the area keeps its own height, at the top.
      if (QLayout* l = m_Bereich->layout()) l->setAlignment(s, Qt::AlignTop);
    }
  PasseSeitenbereichAn();
  return !m_Seiten.empty();
}

bool CZvnMasterDLG::SchreibeSeitenZurueck(QTreeWidgetItem* item) {
  const Eingabe* e = FindeEingabe(m_Art);
  if (!e || !e->Uebernehmen || m_Seiten.empty() || !m_Kontext.Objekt) return false;
  m_Beschaeftigt = true;
  m_Doc.SetzeAktuell();
  const bool neu = e->Uebernehmen(m_Kontext, m_Seiten, m_BaumAdapter.get(), reinterpret_cast<AnlagenBaum::Eintrag>(item));
  if (neu) FuelleBaum();
  m_Beschaeftigt = false;
  if (NachUebernahme) NachUebernahme();
  return neu;
}

void CZvnMasterDLG::Waehle(QTreeWidgetItem* item, bool seitenSchritt) {
  if (!item) return;
  if (m_Baum->currentItem() == item) {
    if (!seitenSchritt) OnBaumAuswahl(item);
    return;
  }
  m_SeitenSchritt = seitenSchritt;
  m_Baum->setCurrentItem(item);
  m_SeitenSchritt = false;
}

void CZvnMasterDLG::OnBaumAuswahl(QTreeWidgetItem* n) {
  if (m_Beschaeftigt || !n) return;
  // Taking an object's pages back and making the next one's may wait in a
  // question of a page; meanwhile the master takes no other object.
  // A close asked for meanwhile (a screen reader presses buttons past the
  // question) waits until the change has ended.
  struct Wechsel {
    CZvnMasterDLG& m;
    explicit Wechsel(CZvnMasterDLG& d) : m(d) { ++m.m_Wechsel; }
    ~Wechsel() {
      if (--m.m_Wechsel == 0 && m.m_WartendesSchliessen != 0) {
        const int ergebnis = std::exchange(m.m_WartendesSchliessen, 0);
        QTimer::singleShot(0, &m, [d = &m, ergebnis] { d->OnMasterSchliessen(ergebnis); });
      }
    }
  } wechsel{*this};
  // Chosen with the tree's keys: the focus goes back to the tree once the
  // pages changed (taking the old ones back moves it away meanwhile).
  struct BaumFokus {
    CZvnMasterDLG& m;
    const bool an;
    ~BaumFokus() {
      if (!an || !m.isVisible()) return;
      m.m_Baum->setFocus(Qt::OtherFocusReason);
      m.m_BaumTaste = true;
    }
  } baumFokus{*this, m_BaumTaste && m_Baum->hasFocus()};
  if (m_SeitenSchritt) {
    m_SeitenSchritt = false;
    return;
  }
  if (n->parent()) {
    // A page item: its page of the current object.
    if (n->parent() != m_AktObjekt) {
      // A page item of another object: the object first, then the page.
      QTreeWidgetItem* kind = n;
      OnBaumAuswahl(n->parent());
      if (m_AktObjekt != kind->parent()) return;
      m_SeitenSchritt = true;
      m_Baum->setCurrentItem(kind);
      m_SeitenSchritt = false;
    }
    if (CZvnDialog* s = AktuelleSeite()) {
      s->WerteAustauschen(true);
      s->hide();
    }
    const int index = DatenVon(n);
    if (index < 0 || index >= static_cast<int>(m_Seiten.size())) return;
    ZeigeSeite(index);
    return;
  }
  // A top-level item.
  m_Zurueck->setEnabled(VorigesGeschwister(n) != nullptr);
  if (CZvnDialog* s = AktuelleSeite()) s->hide();
  if (n != m_AktObjekt) {
    if (QTreeWidgetItem* c = m_AktObjekt) {
      c->setExpanded(false);
      m_Weiter->setFocus();
      SpeichereAlleSeiten();
      const int daten = DatenVon(n);
      const bool neu = SchreibeSeitenZurueck(c);
      if (neu) {
        // The object rebuilt the plant and its tree: start the walk anew
        // from the basic data ("Weiter") or the project data.
        LoescheSkizzenmarken();
        LoescheSeiten();
        m_AktObjekt = nullptr;
        m_Art = Objektart::Keine;
        m_SeitenSchritt = false;
        (void)daten;
        PosteBefehl(Ergebnis == kErgebnisWeiter ? 40001 : 32783);
        return;
      }
      MarkiereInSkizze(0);
    }
    m_AktObjekt = n;
    n->setExpanded(true);
    LoescheSeiten();
    ErzeugeSeitenFuer(n);
    MarkiereInSkizze(1);
    update();
    m_FrischeSeiten = true;
  }
  m_AktSeite = 0;
  if (m_Seiten.empty()) {
    // An object without pages cannot be shown; a walk passes it by.
    SetzeTitel(nullptr);
    const int richtung = m_Laufrichtung;
    if (richtung > 0) {
      if (QTreeWidgetItem* weiter = NaechstesGeschwister(n)) return Waehle(weiter, false);
      PosteBefehl(40005);
      hide();
    } else if (richtung < 0) {
      if (QTreeWidgetItem* zurueck = VorigesGeschwister(n)) return Waehle(zurueck, false);
    }
    return;
  }
  ZeigeSeite(0);
}

void CZvnMasterDLG::DialogSchliessen() {
  // "Weiter" and "Zurück" pressed while a change waits in a question.
  if (m_Wechsel || m_Beschaeftigt) return;
  QTreeWidgetItem* s = m_Baum->currentItem();
  QTreeWidgetItem* c = m_AktObjekt;
  if (!s) return;
  struct Lauf {
    int& r;
    ~Lauf() { r = 0; }
  } lauf{m_Laufrichtung};
  if (Ergebnis == kErgebnisZurueck) {
    m_Laufrichtung = -1;
    if (s != c) {
      if (s->parent() && s->parent()->indexOfChild(s) == 0) Waehle(c, false);
      else if (QTreeWidgetItem* v = VorigesGeschwister(s)) Waehle(v, false);
      else Waehle(c, false);
      return;
    }
    QTreeWidgetItem* p = VorigesGeschwister(c);
    if (!p) return;
    Waehle(p, false);
    if (m_AktObjekt == p && p->childCount()) Waehle(p->child(p->childCount() - 1), false);
    return;
  }
  m_Laufrichtung = 1;
  if (s->childCount()) return Waehle(s->child(0), false);
  if (QTreeWidgetItem* n = NaechstesGeschwister(s)) return Waehle(n, false);
  if (QTreeWidgetItem* n = NaechstesGeschwister(c)) return Waehle(n, false);
  PosteBefehl(40005);
  hide();
}

int CZvnMasterDLG::OnNaechsteSeite(bool vonVorn) {
  if (m_Seiten.empty()) return 0;
  if (CZvnDialog* s = AktuelleSeite()) s->hide();
  int index = vonVorn ? 0 : m_AktSeite + 1;
  QTreeWidgetItem* sel = m_Baum->currentItem();
  if (sel && sel->childCount() == 0) {
    QTreeWidgetItem* n = sel->parent() ? NaechstesGeschwister(sel) : nullptr;
    index = n ? DatenVon(n) : static_cast<int>(m_Seiten.size());
    if (vonVorn) index = 0;
  }
  if (index >= 0 && index < static_cast<int>(m_Seiten.size())) {
    QTreeWidgetItem* ziel = sel == m_AktObjekt ? (m_AktObjekt->childCount() ? m_AktObjekt->child(0) : nullptr)
                                               : NaechstesGeschwister(sel);
    if (ziel) Waehle(ziel, true);
    m_Rueckwaerts = true;  // the focus is set here, not by the first-input search
    ZeigeSeite(index);
    m_Rueckwaerts = false;
    CZvnDialog* s = AktuelleSeite();
    if (QWidget* f = ErstesTabFeld(s, false)) f->setFocus();
    else if (s) s->SetzeStartFokus();
    return 1;
  }
  if (CZvnDialog* s = Seite(m_AktSeite)) s->setEnabled(false);
  if (QTreeWidgetItem* n = m_AktObjekt ? NaechstesGeschwister(m_AktObjekt) : nullptr) {
    Ergebnis = kErgebnisWeiter;
    m_Laufrichtung = 1;
    Waehle(n, false);
    m_Laufrichtung = 0;
  } else {
    PosteBefehl(40005);
  }
  return 1;
}

int CZvnMasterDLG::OnVorherigeSeite() {
  m_Rueckwaerts = true;
  if (CZvnDialog* s = AktuelleSeite()) s->hide();
  const int index = m_AktSeite - 1;
  if (index < 0) {
    QTreeWidgetItem* p = m_AktObjekt ? VorigesGeschwister(m_AktObjekt) : nullptr;
    if (!p) {
      if (CZvnDialog* s = AktuelleSeite()) s->show();
      m_Rueckwaerts = false;
      return 0;
    }
    Waehle(p, false);
    if (m_AktObjekt == p && p->childCount()) Waehle(p->child(p->childCount() - 1), false);
  } else {
    QTreeWidgetItem* sel = m_Baum->currentItem();
    QTreeWidgetItem* v = sel && sel->parent() ? VorigesGeschwister(sel) : nullptr;
    if (v) Waehle(v, true);
    else if (m_AktObjekt) {
      Waehle(m_AktObjekt, true);
      m_AktObjekt->setExpanded(true);
    }
    ZeigeSeite(index);
  }
  CZvnDialog* s = AktuelleSeite();
  if (QWidget* f = ErstesTabFeld(s, true)) f->setFocus();
  else if (s) s->SetzeStartFokus();
  m_Rueckwaerts = false;
  return 1;
}

QWidget* CZvnMasterDLG::ErstesTabFeld(CZvnDialog* seite, bool rueckwaerts) const {
  const QList<QWidget*> felder = TabFelder(seite);
  if (felder.isEmpty()) return nullptr;
  return rueckwaerts ? felder.last() : felder.first();
}

void CZvnMasterDLG::PasseSeitenbereichAn() {
  // Every page of the object counts, also those not shown yet, so that the
  // walk through them never squeezes one.
  QSize mindest(620, 440), soll = mindest;
  for (std::size_t i = 0; i < m_Seiten.size(); ++i)
    if (CZvnDialog* s = Seite(static_cast<int>(i))) {
      mindest = mindest.expandedTo(s->minimumSizeHint());
      soll = soll.expandedTo(s->sizeHint()).expandedTo(s->minimumSizeHint());
    }
  // What the title band, the tree and the buttons take of the screen.
  const QSize rest = sizeHint() - m_Rollbereich->sizeHint().expandedTo(m_Rollbereich->minimumSize());
  m_Bereich->setMinimumSize(mindest);
  m_Rahmen = kwxui::Rahmen(this);
  const QSize platz = (kwxui::FreierPlatz(this) - rest).expandedTo(QSize(200, 150));
  m_Rollbereich->setMinimumSize(kwxui::Rollflaeche(
      soll, platz,
      {m_Rollbereich->verticalScrollBar()->sizeHint().width(),
       m_Rollbereich->horizontalScrollBar()->sizeHint().height()}));
  if (isVisible()) kwxui::WachseMitInhalt(this);
}

bool CZvnMasterDLG::event(QEvent* e) {
  const bool erledigt = CKWXDialog::event(e);
  // The window manager frames the master after it is shown: the page area
  // was reckoned with a frame it did not have yet. With the real frame the
  // area is reckoned again and the master made to fit the free area, so
  // that neither its frame reaches below the screen nor a page that
  // scrolls upright loses the bar's width and scrolls sideways.
  if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && isVisible() && kwxui::Rahmen(this) != m_Rahmen) {
    m_Rahmen = kwxui::Rahmen(this);
    QTimer::singleShot(0, this, [this] {
      PasseSeitenbereichAn();
      kwxui::AufDenBildschirm(this);
    });
  }
  return erledigt;
}

bool CZvnMasterDLG::HatFehler(CZvnDialog* seite) const {
  if (!seite || !seite->Objekt) return false;
  std::string m;
  std::vector<int> ids;
  if (seite->Objekt->PruefeAlleGrenzen(m, &ids) == 0) return false;
  for (int id : ids)
    if (seite->GetDlgItem(id)) return true;
  return false;
}

void CZvnMasterDLG::OnErsteEingabe() {
  QTreeWidgetItem* sel = m_Baum->currentItem();
  if (sel && sel == m_AktObjekt && m_FrischeSeiten) {
    m_FrischeSeiten = false;
    for (std::size_t i = 0; i < m_Seiten.size(); ++i)
      if (HatFehler(Seite(static_cast<int>(i)))) {
        if (i > 0)
          if (QTreeWidgetItem* k = KindMitDaten(m_AktObjekt, static_cast<int>(i))) return Waehle(k, false);
        break;
      }
  }
  CZvnDialog* s = AktuelleSeite();
  if (!s) return;
  // A user walking the tree with the arrows stays in it; the page follows.
  // A click in the tree moves on into the page.
  if (m_BaumTaste && m_Baum->hasFocus()) return;
  if (HatFehler(s)) {
    if (QWidget* f = ErstesOffenesFeld(s)) return f->setFocus();
    return s->SetzeStartFokus();
  }
  if (QWidget* f = ErstesTabFeld(s, false)) f->setFocus();
  else s->SetzeStartFokus();
}

QList<QWidget*> CZvnMasterDLG::TabFelder(CZvnDialog* seite) const {
  QList<QWidget*> felder;
  if (!seite) return felder;
  for (QWidget* w = seite->nextInFocusChain(); w && w != seite; w = w->nextInFocusChain()) {
    if (!seite->isAncestorOf(w)) continue;
    if (w == static_cast<QWidget*>(seite->SteuerTab())) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) felder.append(w);
  }
  return felder;
}

QWidget* CZvnMasterDLG::ErstesOffenesFeld(CZvnDialog* seite) const {
  // Where the input of a faulty page begins: the first field, as the page
  // reads, that is faulty or still empty. A faulty thickness behind an
  // empty layer type is mended by choosing the type first.
  std::string m;
  std::vector<int> ids;
  if (seite->Objekt) seite->Objekt->PruefeAlleGrenzen(m, &ids);
  QList<QWidget*> offen;
  for (QWidget* w : TabFelder(seite)) {
    const bool falsch = std::find(ids.begin(), ids.end(), kwxui::GetId(w)) != ids.end();
    const auto* e = qobject_cast<const QLineEdit*>(w);
    const bool leer = (e || qobject_cast<const QComboBox*>(w)) && !(e && e->isReadOnly()) &&
                      QString::fromStdString(kwxui::FensterText(w)).trimmed().isEmpty();
    if (falsch || leer) offen.append(w);
  }
  return kwxui::ErstesInLesefolge(offen);
}

QTreeWidgetItem* CZvnMasterDLG::KindMitDaten(QTreeWidgetItem* eltern, int daten) const {
  if (!eltern) return nullptr;
  for (int i = 0; i < eltern->childCount(); ++i)
    if (DatenVon(eltern->child(i)) == daten) return eltern->child(i);
  return nullptr;
}

int CZvnMasterDLG::OnSeitenzweigZeigen(int seite) {
  if (seite == 0) seite = 1;
  if (!m_AktObjekt) return 0;
  if (KindMitDaten(m_AktObjekt, seite)) {
    m_AktObjekt->setExpanded(true);
    return 0;
  }
  if (CZvnDialog* s = AktuelleSeite())
    s->BaumErgaenzen(m_BaumAdapter.get(), reinterpret_cast<AnlagenBaum::Eintrag>(m_AktObjekt));
  m_AktObjekt->setExpanded(true);
  return 1;
}

int CZvnMasterDLG::OnSeitenzweigEntfernen(int seite) {
  if (QTreeWidgetItem* k = KindMitDaten(m_AktObjekt, seite)) {
    if (m_Baum->currentItem() == k) {
      m_SeitenSchritt = true;
      m_Baum->setCurrentItem(m_AktObjekt);
      m_SeitenSchritt = false;
    }
    delete k;
  }
  return 1;
}

void CZvnMasterDLG::OnKomponenteUeberspringen() {
  QTreeWidgetItem* sel = m_Baum->currentItem();
  if (!sel) return;
  QTreeWidgetItem* oben = sel->parent() ? sel->parent() : sel;
  QTreeWidgetItem* n = NaechstesGeschwister(oben);
  if (m_AktObjekt) m_AktObjekt->setExpanded(false);
  Ergebnis = kErgebnisWeiter;
  if (!n) {
    PosteBefehl(40005);
    hide();
    return;
  }
  m_Laufrichtung = 1;
  Waehle(n, false);
  m_Laufrichtung = 0;
}

void CZvnMasterDLG::OnMasterSchliessen(int ergebnis) {
  if (ergebnis != kErgebnisAbbruch) {
    if (m_AktObjekt) m_AktObjekt->setExpanded(false);
    return;
  }
  // A cancel during a change: its pages are being written back and may not
  // go before that has ended.
  if (m_Wechsel) {
    m_WartendesSchliessen = ergebnis;
    return;
  }
  if (m_Beschaeftigt) return;
  if (m_AktObjekt) m_AktObjekt->setExpanded(false);
  if (const Eingabe* e = FindeEingabe(m_Art); e && e->Verwerfen && !m_Seiten.empty()) e->Verwerfen(m_Kontext, m_Seiten);
  const bool hatte = m_AktObjekt != nullptr;
  LoescheSkizzenmarken();
  LoescheSeiten();
  m_AktObjekt = nullptr;
  m_Art = Objektart::Keine;
  m_Beschaeftigt = true;
  m_Baum->setCurrentItem(nullptr);
  m_Baum->clearSelection();
  // The tree shows the plant as it is again (a page may have changed it).
  if (hatte) FuelleBaum();
  m_Beschaeftigt = false;
  SetzeTitel(nullptr);
  CKWXDialog::done(kErgebnisAbbruch);
  if (Abgebrochen) Abgebrochen();
}

int CZvnMasterDLG::UebernehmeSeiten() {
  if (!m_AktObjekt || m_Beschaeftigt) return 0;
  const int befehl = BefehlDerSeite();
  m_Weiter->setFocus();
  SpeichereAlleSeiten();
  QTreeWidgetItem* c = m_AktObjekt;
  const bool neu = SchreibeSeitenZurueck(c);
  if (!neu && m_AktObjekt) m_AktObjekt->setExpanded(false);
  // Closed as with cancel; the copy is in the plant already.
  LoescheSkizzenmarken();
  LoescheSeiten();
  m_AktObjekt = nullptr;
  m_Art = Objektart::Keine;
  m_Beschaeftigt = true;
  m_Baum->setCurrentItem(nullptr);
  m_Beschaeftigt = false;
  SetzeTitel(nullptr);
  CKWXDialog::done(kErgebnisAbbruch);
  return befehl;
}

int CZvnMasterDLG::BefehlDerSeite() const {
  if (m_Seiten.empty()) return 0;
  return BefehlDerArt(m_Art, m_Kontext.Modul);
}

void CZvnMasterDLG::BaueBaumNeu() {
  LoescheSeiten();
  m_AktObjekt = nullptr;
  m_Art = Objektart::Keine;
  m_SeitenSchritt = false;
  FuelleBaum();
  // The sketch follows the plant's new tree.
  if (m_Leiste) m_Leiste->update();
}

int CZvnMasterDLG::DokumentAnfrage(int code) {
  switch (code) {
    case -4: {
      const bool hatte = m_AktObjekt != nullptr;
      OnMasterSchliessen(kErgebnisAbbruch);
      BaueBaumNeu();
      return hatte ? 1 : 0;
    }
    case -3: {
      const int befehl = UebernehmeSeiten();
      BaueBaumNeu();
      if (befehl) PosteBefehl(befehl);
      return befehl ? 1 : 0;
    }
    case -2:
    case -1: {
      const bool hatte = m_AktObjekt != nullptr;
      UebernehmeSeiten();
      return hatte ? 1 : 0;
    }
    default: return 0;
  }
}

QTreeWidgetItem* CZvnMasterDLG::FindeObjekt(const void* objekt) const {
  if (!objekt) return nullptr;
  for (int i = 0; i < m_Baum->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = m_Baum->topLevelItem(i);
    if (ObjektDesEintrags(m_Doc, DatenVon(it)).Objekt == objekt) return it;
  }
  return nullptr;
}

bool CZvnMasterDLG::ZeigeKomponente(const void* objekt) {
  if (m_Wechsel) return false;
  QTreeWidgetItem* item = FindeObjekt(objekt);
  if (!item) {
    // The tree may be of an older plant state.
    FuelleBaum();
    item = FindeObjekt(objekt);
  }
  if (!item) return false;
  show();
  raise();
  Waehle(item, false);
  return true;
}

bool CZvnMasterDLG::IstZeigeBefehl(int b) {
  switch (b) {
    case 32771: case 32780: case 32785: case 40001: case 40003: case 40006:
    case 32783: case 40004: case 32777: case 41538: case 41035: return true;
    default: return false;
  }
}

bool CZvnMasterDLG::ZeigeBefehl(int befehl) {
  CZorvaneDoc& d = m_Doc;
  auto ausListe = [](auto& liste, std::int32_t& index) -> const void* {
    if (liste.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(liste.size())) index = 0;
    return liste[static_cast<std::size_t>(index)].get();
  };
  const void* objekt = nullptr;
  switch (befehl) {
    case 32771: objekt = ausListe(d.WaermeListe, d.EditWaerme); break;
    case 32780: objekt = ausListe(d.VerbListe, d.EditVerb); break;
    case 32785: objekt = ausListe(d.SchornListe, d.EditSchorn); break;
    case 40001: objekt = &d.Aufbau.m_Grunddaten; break;
    case 40003: objekt = &d.SKopf; break;
    case 40006:
      // Rooms of their own: the first per-appliance record; one shared
      // room: the installation room.
      objekt = d.Mehrfachbelegung && !d.GemeinsamerRaum && !d.RaumListeMF.empty()
                   ? static_cast<const void*>(d.RaumListeMF[0].get())
                   : static_cast<const void*>(&d.AufRaum);
      break;
    case 32783: objekt = &d.Projekt; break;
    case 40004: objekt = static_cast<const CModul*>(&d.NebenLuft); break;
    case 32777: objekt = &d.Aufbau; break;
    case 41538: objekt = static_cast<const CModul*>(&d.WTauscher); break;
    case 41035: objekt = static_cast<const CModul*>(&d.AbgasAbluft); break;
    default: return false;
  }
  // Components are found by their CModul part (the navigation list's).
  if (befehl == 32771 && objekt) objekt = static_cast<const CModul*>(static_cast<const CWaerme*>(objekt));
  if (befehl == 32780 && objekt) objekt = static_cast<const CModul*>(static_cast<const CVerb*>(objekt));
  if (befehl == 32785 && objekt) objekt = static_cast<const CModul*>(static_cast<const CSchorn*>(objekt));
  if (befehl == 40003) objekt = static_cast<const CModul*>(&d.SKopf);
  return ZeigeKomponente(objekt);
}

void CZvnMasterDLG::OnWaehleKomponente(int art, std::intptr_t lage) {
  if (m_Wechsel) return;
  CZorvaneDoc& d = m_Doc;
  const int lo = static_cast<int>(lage & 0xFFFF), hi = static_cast<int>((lage >> 16) & 0xFFFF);
  const CModul* objekt = nullptr;
  auto waehle = [&](auto& liste, std::int32_t& index, bool mitPosition) {
    if (!d.Mehrfachbelegung) {
      if (lage >= 0 && lage < static_cast<std::intptr_t>(liste.size())) {
        index = static_cast<std::int32_t>(lage);
        objekt = liste[static_cast<std::size_t>(lage)].get();
      }
      return;
    }
    index = 0;
    for (std::size_t i = 0; i < liste.size(); ++i)
      if (liste[i]->Belegung == lo && (!mitPosition || liste[i]->Position == hi)) {
        index = static_cast<std::int32_t>(i);
        break;
      }
    if (!liste.empty()) objekt = liste[static_cast<std::size_t>(index)].get();
  };
  switch (art) {
    case 2: waehle(d.WaermeListe, d.EditWaerme, true); break;
    case 3: objekt = &d.NebenLuft; break;
    case 4: waehle(d.SchornListe, d.EditSchorn, false); break;
    case 5:
    case 6: waehle(d.VerbListe, d.EditVerb, true); break;
    case 7: objekt = &d.SKopf; break;
    case 8: objekt = &d.WTauscher; break;
    case 9: objekt = &d.AbgasAbluft; break;
    default: return;
  }
  QTreeWidgetItem* item = FindeObjekt(objekt);
  if (!item && objekt) {
    // The same class at the same occupancy and position, when the object
    // itself is not in the tree.
    for (int i = 0; i < m_Baum->topLevelItemCount() && !item; ++i) {
      QTreeWidgetItem* it = m_Baum->topLevelItem(i);
      const Baumobjekt b = ObjektDesEintrags(m_Doc, DatenVon(it));
      if (b.Modul && std::string(b.Modul->KlassenName()) == objekt->KlassenName() && objekt->Belegung > 0 &&
          b.Modul->Belegung == objekt->Belegung && b.Modul->Position == objekt->Position)
        item = it;
    }
  }
  if (item) Waehle(item, false);
}

void CZvnMasterDLG::OnHilfe() {
  CZvnDialog* s = AktuelleSeite();
  kwxui::ZeigeHilfe(m_AktObjekt && s ? s->HilfeId : 0);
}

std::intptr_t CZvnMasterDLG::SeitenNachricht(int nachricht, std::intptr_t w, std::intptr_t l) {
  switch (nachricht) {
    case kWirtSchliessen:
      Ergebnis = static_cast<int>(w);
      DialogSchliessen();
      return 1;
    case kWaehleKomponente: OnWaehleKomponente(static_cast<int>(w), l); return 1;
    case kSchliessen: OnMasterSchliessen(static_cast<int>(w)); return 1;
    case kNaechsteSeite: return OnNaechsteSeite(w != 0);
    case kVorherigeSeite: return OnVorherigeSeite();
    case kErsteEingabe: OnErsteEingabe(); return 1;
    case kSeitenzweigZeigen: return OnSeitenzweigZeigen(static_cast<int>(w));
    case kSeitenzweigEntfernen: return OnSeitenzweigEntfernen(static_cast<int>(w));
    case kKomponenteUeberspringen: OnKomponenteUeberspringen(); return 1;
    case kZetaSeitenAustauschen: {
      if (l != 442 && l != 445) return 0;
      bool eine = false;
      for (std::size_t i = 0; i < m_Seiten.size(); ++i)
        if (CZvnDialog* s = Seite(static_cast<int>(i)); s && (s->Vorlage() == 442 || s->Vorlage() == 445)) {
          s->WerteAustauschen(w != 0);
          eine = true;
        }
      return eine ? 1 : 0;
    }
    default: return 0;
  }
}

void CZvnMasterDLG::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) m_Ziehpunkt = e->position().toPoint();
  CKWXDialog::mousePressEvent(e);
}

bool CZvnMasterDLG::focusNextPrevChild(bool next) {
  // Tab runs in a ring: the page's fields (past its last one the next page),
  // the buttons, the plant tree beside the page, and the page again.
  // Shift+Tab from the page's first field reaches the tree at once, and from
  // the first button the page's last field.
  CZvnDialog* s = AktuelleSeite();
  QWidget* f = QApplication::focusWidget();
  if (s && f) {
    const QList<QWidget*> felder = TabFelder(s);
    QWidget* abbruch = GetDlgItem(kwxui::IDCANCEL);
    QWidget* ersterKnopf = m_Zurueck->isEnabled() ? m_Zurueck : m_Weiter;
    QWidget* ziel = nullptr;
    if (next && f == abbruch) ziel = m_Baum;
    else if (next && f == m_Baum && !felder.isEmpty()) ziel = felder.first();
    else if (!next && f == m_Baum) ziel = abbruch;
    else if (!next && !felder.isEmpty() && f == felder.first()) ziel = m_Baum;
    else if (!next && f == ersterKnopf && !felder.isEmpty()) ziel = felder.last();
    if (ziel) {
      ziel->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return CKWXDialog::focusNextPrevChild(next);
}

bool CZvnMasterDLG::eventFilter(QObject* o, QEvent* e) {
  if (o == m_Baum || o == m_Baum->viewport()) {
    if (e->type() == QEvent::KeyPress) m_BaumTaste = true;
    else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusOut) m_BaumTaste = false;
  }
  return CKWXDialog::eventFilter(o, e);
}

void CZvnMasterDLG::mouseMoveEvent(QMouseEvent* e) {
  if ((e->buttons() & Qt::LeftButton) && m_Ziehpunkt.x() >= 0) move(pos() + e->position().toPoint() - m_Ziehpunkt);
  CKWXDialog::mouseMoveEvent(e);
}

}  // namespace zv::dlg
