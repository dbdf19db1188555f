/*
 * Builds two pages that edit a plant's structure on the CAufBauE object handed to them. CDlgAufbau
 * offers operating mode, air supply, position, the arrangement tree and named variants from a
 * database table; CDlgKomponenten offers the components that fit those choices. DatenAustausch
 * carries values between widgets and copy in either direction, and dependent rows and lists are
 * adjusted between a store and a load. Initialisierend, m_Laden and m_BaumBau separate changes
 * made by code from changes made by hand, which detach the copy from its variant. The component
 * page reads values chosen on the other page, so it adjusts itself when shown.
 */
#include "calc/dialogs/anlage/aufbau_seiten.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "calc/dialogs/anlage/anlage.h"
#include "calc/dialogs/basis/custcombo.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/vorlesen.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/text/string_table.h"
#include "platform/xbase/table.h"

namespace zv::dlg {

namespace {

constexpr int kLaengeName = 50;

QString T(int id) { return QString::fromStdString(zv::text::loadString(id)); }

// The order of the entries is part of the data: where DatenAustausch stores the index of such a
// list, an entry inserted in front would shift the meaning of the stored values.
QComboBox* IndexCombo(QWidget* p, int id, const QStringList& eintraege) {
  auto* c = new QComboBox(p);
  kwxui::SetzeId(c, id);
  c->addItems(eintraege);
  return c;
}

QLabel* Beschriftung(QWidget* p, const QString& text, int id = 0) {
  auto* l = new QLabel(text, p);
  if (id) kwxui::SetzeId(l, id);
  return l;
}

QGroupBox* Gruppe(QWidget* p, const QString& text, int id) {
  auto* g = new QGroupBox(text, p);
  kwxui::SetzeId(g, id);
  g->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,255); }"));
  return g;
}

// The pictures of the arrangement trees and the bitmap combos are drawn
// here: a small sketch of a chimney, numbered.
QIcon Anordnungsbild(int nummer, bool raumluftunabhaengig) {
  QPixmap p(32, 32);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setPen(QPen(QColor(90, 60, 40), 2));
  g.drawRect(11, 3, 10, 26);
  // The outer frame lies 3 pixels outside the brown one on the left and right: 11 - 3 = 8 for the
  // edge, 10 + 2 * 3 = 16 for the width.
  if (raumluftunabhaengig) {
    g.setPen(QPen(QColor(0, 90, 200), 1));
    g.drawRect(8, 3, 16, 26);
  }
  g.setPen(Qt::black);
  QFont f = g.font();
  f.setPixelSize(9);
  g.setFont(f);
  g.drawText(QRect(0, 20, 32, 12), Qt::AlignRight, QString::number(nummer));
  return QIcon(p);
}

// An index outside the list clears the selection instead of picking a neighbour. Together with
// LeseIndex this keeps an unknown stored value intact, because a store skips lists without a
// selection.
void SetzeIndex(QWidget* w, int index) {
  if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}
// Returns -1 both for a list without a selection and for a widget that is missing or no combo box;
// callers treat the two alike and leave the value as it was.
int LeseIndex(QWidget* w) {
  auto* c = qobject_cast<QComboBox*>(w);
  return c ? c->currentIndex() : -1;
}

}  // namespace

// ---- The arrangement trees ----

const std::vector<Anordnung>& RaumluftunabhaengigeAnordnungen() {
  // Each group row stands directly before its members, which is how BaueBaum finds their parent.
  // The groups carry code 0 here, meaning that they have no kind of their own to store.
  static const std::vector<Anordnung> t = {
      {10783, 0, 12, true},          {10784, 0x20010000, 0, false}, {10785, 0x20012000, 17, false},
      {10786, 0x20001000, 1, false}, {10787, 0x20003000, 18, false}, {10788, 0, 13, true},
      {10789, 0x20010130, 2, false}, {10790, 0x20001130, 3, false}, {10791, 0, 14, true},
      {10792, 0x20010230, 4, false}, {10793, 0x20001230, 5, false}, {10794, 0, 15, true},
      {10795, 0x20012120, 6, false}, {10796, 0x20003120, 7, false}, {10797, 0x20001120, 8, false},
      {10798, 0, 16, true},          {10799, 0x20012110, 9, false}, {10800, 0x20003110, 10, false},
      {10801, 0x20001110, 11, false}, {10802, 0, 19, true},         {10803, 0x20001220, 20, false},
      {10804, 0x20001210, 21, false},
  };
  return t;
}

const std::vector<Anordnung>& RaumluftabhaengigeAnordnungen() {
  // The first row is a group without members but with a code, so it can be chosen itself. The
  // texts 10807 and 10808 occur twice, once under each of the other groups; only the code tells
  // the entries apart.
  static const std::vector<Anordnung> t = {
      {10805, 0x10000000, 0, true}, {10806, 0, 1, true},           {10807, 0x10000120, 2, false},
      {10808, 0x10000110, 3, false}, {10809, 0, 4, true},          {10807, 0x10000220, 5, false},
      {10808, 0x10000210, 6, false},
  };
  return t;
}

// ---- CDlgVariante ----

CDlgVariante::CDlgVariante(QWidget* eltern) : QDialog(eltern) {
  setWindowTitle(QString::fromUtf8("Variante definieren"));
  setObjectName(QStringLiteral("CDlgVariante"));
  auto* l = new QVBoxLayout(this);
  auto* text = Beschriftung(
      this,
      QString::fromUtf8("Geben Sie eine Bezeichnung an, unter der die von Ihnen vorgenommenen Einstellungen "
                        "gespeichert werden sollen.\nDanach können Sie die gewünschte Variante abrufen, ohne "
                        "weitere Angaben zu der Feuerungsanlage machen zu müssen."),
      1673);
  text->setWordWrap(true);
  text->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
  l->addWidget(text);
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(Beschriftung(this, QString::fromUtf8("Bezeichnung")));
  m_Feld = new QLineEdit(this);
  kwxui::SetzeId(m_Feld, 1218);
  m_Feld->setMaxLength(kLaengeName);
  zeile->addWidget(m_Feld, 1);
  l->addLayout(zeile);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  auto* ok = new QPushButton(QString::fromUtf8("OK"), this);
  kwxui::SetzeId(ok, 1);
  ok->setDefault(true);
  auto* abbruch = new QPushButton(QString::fromUtf8("Abbrechen"), this);
  kwxui::SetzeId(abbruch, 2);
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbruch);
  l->addLayout(knoepfe);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
  resize(460, 150);
}

// Name is set only when the dialog is confirmed, so a caller reads it after exec() has returned
// Accepted.
void CDlgVariante::accept() {
  const std::string t = m_Feld->text().toStdString();
  // The field of the table holds 50 characters.
  if (m_Feld->text().size() > kLaengeName) return;
  Name = t;
  QDialog::accept();
}

// ---- CDlgAufbau ----

std::function<bool(QWidget*, std::string&)>& CDlgAufbau::FrageName() {
  // The function object is static and handed out by reference, so another way of asking can be
  // assigned to it. Whatever replaces it must fill the name and return true, or return false to
  // leave the variant unsaved.
  static std::function<bool(QWidget*, std::string&)> frage = [](QWidget* eltern, std::string& name) {
    CDlgVariante d(eltern);
    if (d.exec() != QDialog::Accepted) return false;
    name = d.Name;
    return true;
  };
  return frage;
}

CDlgAufbau::CDlgAufbau(QWidget* besitzer, CAufBauE* kopie)
    : CZvnDialog(IDD_AUFBAU, besitzer, kopie, KeinPrompt), m_Kopie(kopie) {
  RegistriereAnlagenTexte();
  setObjectName(QStringLiteral("CDlgAufbau"));
  HilfeId = 99;
  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  auto* rahmen = Gruppe(this, QString::fromUtf8("Aufbau Abgasanlage"), 1665);
  auto* gl = new QGridLayout(rahmen);
  // The order is shared with the text and picture tables in OnInitDialog and with the index tests
  // in the change handler: 0 pressure, 1 moisture, 2 air supply, 3 position.
  const int ids[4] = {1666, 1667, 1668, 1669};
  for (int i = 0; i < 4; ++i) {
    m_Bild[i] = new CCustComboBox(rahmen);
    kwxui::SetzeId(m_Bild[i], ids[i]);
    m_Bild[i]->Zeilenhoehe = 20;
  }
  gl->addWidget(Beschriftung(rahmen, QString::fromUtf8("Betriebsweise"), 1310), 0, 0);
  gl->addWidget(m_Bild[0], 0, 1);
  gl->addWidget(m_Bild[1], 1, 1);
  gl->addWidget(Beschriftung(rahmen, QString::fromUtf8("Verbrennungsluft"), 1311), 2, 0);
  gl->addWidget(m_Bild[2], 2, 1);
  gl->addWidget(Beschriftung(rahmen, QString::fromUtf8("Lage"), 1312), 3, 0);
  gl->addWidget(m_Bild[3], 3, 1);
  gl->addWidget(Beschriftung(rahmen, QString::fromUtf8("Abschnitte")), 4, 0);
  // The stored value is the index, one less than the number shown: choosing "3" stores 2, which is
  // the value BaueListen of the component page tests for.
  gl->addWidget(IndexCombo(rahmen, 1674, {"1", "2", "3"}), 4, 1);
  gl->addWidget(Beschriftung(rahmen, QString::fromUtf8("Aufsatz")), 5, 0);
  gl->addWidget(IndexCombo(rahmen, 1675, {"nein", "ja"}), 5, 1);
  gl->addWidget(Beschriftung(rahmen, QString::fromUtf8("Abgas/Abluft Anlage")), 6, 0);
  gl->addWidget(IndexCombo(rahmen, 1320, {"nein", "ja"}), 6, 1);
  // The operating mode is two lists under one label.
  kwxui::SetzeVorlesenamen(this, {{1666, "Betriebsweise Druck"}, {1667, "Betriebsweise Feuchte"}});
  gl->addWidget(Beschriftung(rahmen, QString::fromUtf8("Überströmöffnung"), 1677), 7, 0);
  gl->addWidget(IndexCombo(rahmen, 1321, {"nein", "ja"}), 7, 1);
  links->addWidget(rahmen);
  auto* var = Gruppe(this, QString::fromUtf8("Variante"), 1480);
  auto* vl = new QHBoxLayout(var);
  m_Variante = new CMyComboBox(var);
  kwxui::SetzeId(m_Variante, 1670);
  m_Variante->setMinimumWidth(200);
  vl->addWidget(m_Variante, 1);
  auto* sichern = new QPushButton(QString::fromUtf8("Speichern"), var);
  kwxui::SetzeId(sichern, 1672);
  sichern->setToolTip(QString::fromUtf8("Einstellungen als Variante speichern"));
  auto* loeschen = new QPushButton(QString::fromUtf8("Löschen"), var);
  kwxui::SetzeId(loeschen, 1537);
  loeschen->setToolTip(QString::fromUtf8("Ausgewählte Variante löschen"));
  vl->addWidget(sichern);
  vl->addWidget(loeschen);
  links->addWidget(var);
  links->addStretch();
  haupt->addLayout(links);
  auto* ord = Gruppe(this, QString::fromUtf8("Anordnung"), 1454);
  auto* ol = new QVBoxLayout(ord);
  m_Baum = new QTreeWidget(ord);
  kwxui::SetzeId(m_Baum, 1671);
  m_Baum->setHeaderHidden(true);
  m_Baum->setIconSize(QSize(32, 32));
  m_Baum->setMinimumWidth(300);
  ol->addWidget(m_Baum);
  haupt->addWidget(ord, 1);

  for (int i = 0; i < 4; ++i)
    connect(m_Bild[i], &QComboBox::currentIndexChanged, this, [this, i](int) {
      if (Initialisierend || m_Laden) return;
      // A new air supply needs the other tree. ZuluftGeaendert does all the work for it, including
      // dropping the variant, so the steps below are skipped.
      if (i == 2) return ZuluftGeaendert();
      LoescheVariante();
      // Whether the overflow row is offered depends on the pressure mode as well as on the air
      // supply.
      if (i == 0) UeberstroemZeile();
    });
  for (int id : {1675})
    connect(qobject_cast<QComboBox*>(GetDlgItem(id)), &QComboBox::currentIndexChanged, this, [this](int) {
      if (!Initialisierend && !m_Laden) LoescheVariante();
    });
  // Only Initialisierend is tested here. Selections made while m_Laden is set must still get
  // through to BaumAuswahl, which records them in m_Letztes but then spares the variant.
  connect(m_Baum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n, QTreeWidgetItem*) {
    if (!Initialisierend) BaumAuswahl(n);
  });
  // activated is sent for a choice by the user and not for setCurrentIndex. Picking the entry
  // already shown sends it too, which loads the stored settings again.
  connect(m_Variante, &QComboBox::activated, this, [this](int) { WendeVarianteAn(); });
  connect(sichern, &QPushButton::clicked, this, [this] { SpeichereVariante(); });
  connect(loeschen, &QPushButton::clicked, this, [this] { EntferneVariante(); });
}

// The entries of m_Variante keep record numbers as their data. Packing an xBase table renumbers
// the records behind a removed one, for example record 3 becomes 2 once 2 is gone, so it waits
// until the list is no longer used.
CDlgAufbau::~CDlgAufbau() {
  // Deleted variants are removed for good when the page goes.
  if (m_TabelleGeaendert)
    if (CDatenbank* db = zv::plant::Datenbank(); db && db->m_pVariante && db->m_pVariante->IstOffen()) {
      if (db->m_pVariante->Tabelle()) db->m_pVariante->Tabelle()->flush();
      db->PackeTabelle(*db->m_pVariante);
    }
}

// While Initialisierend is set, DatenAustausch returns at once, so filling the lists cannot
// overwrite the copy with their first entries. Loading a variant lifts the flag for a moment. The
// last exchange, after the flag is cleared, brings the copy into the finished lists.
void CDlgAufbau::OnInitDialog() {
  Initialisierend = true;
  CZvnDialog::OnInitDialog();
  m_Variante->SubclassWert(&m_Kopie->m_Variante, this);
  WertAnmelden(&m_Kopie->m_Variante);
  const int texte[4][3] = {{10731, 10732, 0}, {10733, 10734, 0}, {10735, 10736, 0}, {10737, 10738, 10739}};
  const int bilder[4][3] = {{485, 486, 0}, {487, 488, 0}, {489, 490, 0}, {491, 492, 493}};
  for (int i = 0; i < 4; ++i) {
    m_Bild[i]->clear();
    // A text id of 0 ends a row early: the first three lists get two entries, the last one three.
    for (int k = 0; k < 3 && texte[i][k]; ++k) {
      char puffer[200];
      // The loaded text is itself the format and receives the picture number, 485 for the first
      // entry of the first list. It may therefore hold one integer placeholder and no other;
      // anything beyond 199 bytes is cut off.
      std::snprintf(puffer, sizeof puffer, zv::text::loadString(texte[i][k]).c_str(), bilder[i][k]);
      m_Bild[i]->NeuerEintrag(puffer);
    }
  }
  BaueBaum(m_Kopie->m_Zuluft.Wert != 0);
  LadeVarianten();
  for (int id : {1675, 1320, 1321}) FuelleListeAusTexten(id, 253, 252);
  // Still initialising: the store of the row's update leaves the lists'
  // first entries out of the copy.
  UeberstroemZeile();
  Initialisierend = false;
  WerteAustauschen(false);
}

// Moves the eight list indexes and the kind code of the tree. A store takes the code from
// m_Letztes, the item last accepted by BaumAuswahl; a load searches the tree for the item that
// carries the code.
bool CDlgAufbau::DatenAustausch(bool speichern) {
  if (Initialisierend) return true;
  CAufBauE& a = *m_Kopie;
  struct Paar {
    int id;
    CWShort* wert;
  };
  const Paar paare[] = {{1666, &a.m_Ueberdruck}, {1667, &a.m_Feucht},   {1668, &a.m_Zuluft},
                        {1669, &a.m_Lage},       {1675, &a.m_Aufsatz},  {1674, &a.m_AbsSchorn},
                        {1320, &a.m_AbgasAbluft}, {1321, &a.m_Ueberstroem}};
  for (const Paar& p : paare) {
    QWidget* w = GetDlgItem(p.id);
    if (speichern) {
      const int i = LeseIndex(w);
      if (i >= 0) p.wert->Wert = i;
    } else {
      // Without the blocker, loading a value would look like a change by hand and would clear the
      // variant name.
      QSignalBlocker sperre(w);
      SetzeIndex(w, p.wert->Wert);
    }
  }
  if (speichern) {
    // Without an accepted item, or with one of code 0, the kind code in the copy stays as it is.
    // ZuluftGeaendert relies on this after it has set a new code.
    if (m_Letztes && m_Letztes->data(0, Qt::UserRole).toInt() != 0)
      a.m_Systemart.Wert = m_Letztes->data(0, Qt::UserRole).toInt();
  } else {
    // The item of the kind code: each root item, then its children.
    m_Laden = true;
    // Roots are compared too, because a group without members can carry a code. After a rebuild, a
    // kind code of 0 finds the first group with code 0, and BaumAuswahl moves on to its first
    // child; in the tree for independent air supply that stores 0x20010000.
    QTreeWidgetItem* treffer = nullptr;
    for (int i = 0; i < m_Baum->topLevelItemCount() && !treffer; ++i) {
      QTreeWidgetItem* t = m_Baum->topLevelItem(i);
      if (t->data(0, Qt::UserRole).toInt() == a.m_Systemart.Wert) treffer = t;
      for (int k = 0; k < t->childCount() && !treffer; ++k)
        if (t->child(k)->data(0, Qt::UserRole).toInt() == a.m_Systemart.Wert) treffer = t->child(k);
    }
    // If no item carries the code, the selection stays unchanged. Otherwise this triggers
    // BaumAuswahl, which sets m_Letztes; m_Laden keeps it from dropping the variant.
    if (treffer) m_Baum->setCurrentItem(treffer);
    m_Laden = false;
  }
  return true;
}

// Replaces the whole tree, so earlier item pointers are invalid afterwards and callers reset
// m_Letztes first. m_BaumBau makes BaumAuswahl ignore selection changes that arise while items
// vanish and appear.
void CDlgAufbau::BaueBaum(bool raumluftunabhaengig) {
  m_BaumBau = true;
  m_Baum->clear();
  QTreeWidgetItem* gruppe = nullptr;
  for (const Anordnung& z : raumluftunabhaengig ? RaumluftunabhaengigeAnordnungen() : RaumluftabhaengigeAnordnungen()) {
    // A member hangs below the group read last. A table must therefore begin with a group row, or
    // its first items would belong to no tree.
    QTreeWidgetItem* item = z.Gruppe ? new QTreeWidgetItem(m_Baum) : new QTreeWidgetItem(gruppe);
    if (z.Gruppe) gruppe = item;
    item->setText(0, T(z.TextId));
    item->setIcon(0, Anordnungsbild(z.Bild, raumluftunabhaengig));
    item->setData(0, Qt::UserRole, z.Code);
  }
  m_Baum->expandAll();
  // The arrangement's names whole, the page widening with them.
  kwxui::ListeNachInhalt(m_Baum);
  m_BaumBau = false;
}

// The order matters: the store brings the new air supply into the copy, then the kind code is
// replaced, because the old one does not occur in the other tree, and only then is the tree
// rebuilt and the new code selected by a load.
void CDlgAufbau::ZuluftGeaendert() {
  WerteAustauschen(true);
  const bool unabhaengig = m_Kopie->m_Zuluft.Wert != 0;
  // Both start values exist in their tables: 0x20010130 is the first member of the group 10788,
  // 0x10000000 the group without members.
  m_Kopie->m_Systemart.Wert = unabhaengig ? 0x20010130 : 0x10000000;
  // The item is about to be deleted with the old tree. Being null also stops the store inside
  // UeberstroemZeile from writing the old item's code over the new one.
  m_Letztes = nullptr;
  BaueBaum(unabhaengig);
  UeberstroemZeile();
  WerteAustauschen(false);
  if (!m_Laden) LoescheVariante();
}

void CDlgAufbau::BaumAuswahl(QTreeWidgetItem* n) {
  if (m_BaumBau || !n) return;
  // A group cannot stay selected: its first child is taken.
  if (!n->parent() && n->childCount()) {
    m_Baum->setCurrentItem(n->child(0));
    // Selecting the child calls this method again with the child, and that inner call does the
    // storing.
    return;
  }
  m_Letztes = n;
  if (const int code = n->data(0, Qt::UserRole).toInt()) m_Kopie->m_Systemart.Wert = code;
  if (!m_Laden) LoescheVariante();
}

// Marks the settings as no longer those of a stored variant: empty name, number -1 and no
// selection. The settings themselves stay.
void CDlgAufbau::LoescheVariante() {
  m_Kopie->m_Variante.Text.clear();
  m_Kopie->m_VarianteNr = -1;
  QSignalBlocker sperre(m_Variante);
  m_Variante->setCurrentIndex(-1);
}

// The row is offered only with independent air supply and pressure mode 0. The store must come
// first, since the lists may hold newer values than the copy, and the load last: without it the
// hidden list would keep its "ja" and the next store would bring the 1 back.
void CDlgAufbau::UeberstroemZeile() {
  WerteAustauschen(true);
  const bool zeigen = m_Kopie->m_Zuluft.Wert != 0 && m_Kopie->m_Ueberdruck.Wert == 0;
  for (int id : {1321, 1677})
    if (QWidget* w = GetDlgItem(id)) w->setVisible(zeigen);
  if (!zeigen) m_Kopie->m_Ueberstroem.Wert = 0;
  WerteAustauschen(false);
}

// Fills the list from the table and applies the entry that fits the copy. A known variant name
// thus has its stored configuration read into the copy again, replacing what was there.
void CDlgAufbau::LadeVarianten() {
  QSignalBlocker sperre(m_Variante);
  m_Variante->clear();
  CDatenbank* db = zv::plant::Datenbank();
  if (db && db->m_pVariante && db->m_pVariante->IstOffen()) {
    CVarianteTabelle& t = *db->m_pVariante;
    const long n = t.AnzahlSaetze();
    for (long r = 1; r <= n; ++r) {
      // Records count from 1, and those marked as deleted remain in the table until it is packed,
      // so they have to be skipped.
      if (!t.GeheZu(r) || t.Tabelle()->deleted()) continue;
      const QString name = QString::fromStdString(t.Spalte("VARIANTE").Text());
      // A sorted list.
      int stelle = 0;
      while (stelle < m_Variante->count() && QString::compare(m_Variante->itemText(stelle), name) < 0) ++stelle;
      m_Variante->insertItem(stelle, name, static_cast<qlonglong>(r));
    }
  }
  const int i = m_Variante->findText(QString::fromStdString(m_Kopie->m_Variante.Text), Qt::MatchExactly);
  if (i >= 0) m_Variante->setCurrentIndex(i);
  else m_Variante->setCurrentIndex(m_Kopie->m_Status == 0 && m_Variante->count() ? 0 : -1);
  WendeVarianteAn();
}

// Loads the selected variant into the copy and the page. The name is taken over even if the table
// is closed or the record cannot be reached; the settings then stay as they are.
void CDlgAufbau::WendeVarianteAn() {
  const int i = m_Variante->currentIndex();
  if (i < 0) return;
  m_Kopie->m_Variante.Text = m_Variante->itemText(i).toStdString();
  CDatenbank* db = zv::plant::Datenbank();
  if (!db || !db->m_pVariante || !db->m_pVariante->IstOffen()) return;
  CVarianteTabelle& t = *db->m_pVariante;
  if (!t.GeheZu(m_Variante->itemData(i).toLongLong())) return;
  m_Laden = true;
  m_Kopie->SetzeKennung(t.Spalte("CONFIG").Memo());
  const bool alt = Initialisierend;
  // LadeVarianten calls this during initialisation, when DatenAustausch would do nothing. The flag
  // is lifted for the load and then put back to what it was.
  Initialisierend = false;
  m_Letztes = nullptr;
  BaueBaum(m_Kopie->m_Zuluft.Wert != 0);
  WerteAustauschen(false);
  Initialisierend = alt;
  m_Laden = false;
  m_Kopie->m_VarianteNr = static_cast<std::int32_t>(t.Spalte("BART").Ganz());
}

// The store comes before the question so that GetKennung covers what the lists show. The new entry
// joins the list only after the record has been written.
void CDlgAufbau::SpeichereVariante() {
  WerteAustauschen(true);
  std::string name;
  if (!FrageName()(this, name)) return;
  CDatenbank* db = zv::plant::Datenbank();
  if (!db || !db->m_pVariante || !db->m_pVariante->IstOffen() || !db->m_pVariante->Tabelle()) return;
  CVarianteTabelle& t = *db->m_pVariante;
  try {
    t.Tabelle()->appendBlank();
  } catch (const std::exception&) {
    return;  // a failed append leaves the list as it is
  }
  t.Spalte("VARIANTE").SetzeText(name);
  t.Spalte("CONFIG").SetzeMemo(m_Kopie->GetKennung());
  if (!t.Schreibe()) return;
  t.Tabelle()->flush();
  // The number of the appended record becomes the data of the entry; applying and deleting the
  // variant find the record through it.
  const long satz = t.Tabelle()->recno();
  QSignalBlocker sperre(m_Variante);
  int stelle = 0;
  const QString q = QString::fromStdString(name);
  while (stelle < m_Variante->count() && QString::compare(m_Variante->itemText(stelle), q) < 0) ++stelle;
  m_Variante->insertItem(stelle, q, static_cast<qlonglong>(satz));
  m_Variante->setCurrentIndex(stelle);
  m_Kopie->m_Variante.Text = name;
}

void CDlgAufbau::EntferneVariante() {
  const int i = m_Variante->currentIndex();
  if (i < 0) return;
  char frage[400];
  std::snprintf(frage, sizeof frage, zv::text::loadString(10869).c_str(), m_Variante->itemText(i).toStdString().c_str());
  if (kwx::messages().messageBox(frage, "", kwx::Buttons::YesNoDefaultNo, kwx::Icon::Question) != kwx::Answer::Yes) return;
  CDatenbank* db = zv::plant::Datenbank();
  if (!db || !db->m_pVariante || !db->m_pVariante->IstOffen()) return;
  CVarianteTabelle& t = *db->m_pVariante;
  if (!t.GeheZu(m_Variante->itemData(i).toLongLong())) return;
  // This only marks the record. The numbers kept by the other entries stay valid until the
  // destructor packs the table.
  t.Tabelle()->setDeleted(true);
  t.Tabelle()->flush();
  m_TabelleGeaendert = true;
  {
    QSignalBlocker sperre(m_Variante);
    m_Variante->removeItem(i);
    // The entry before the removed one is selected: after removing index 3 it is 2, after removing
    // index 0 it is the new first one, and -1 once the list is empty.
    m_Variante->setCurrentIndex(m_Variante->count() ? std::max(0, i - 1) : -1);
  }
  // The page follows the list: the neighbour's settings are loaded, or the name is cleared if no
  // variant is left.
  if (m_Variante->currentIndex() < 0) LoescheVariante();
  else WendeVarianteAn();
}

int CDlgAufbau::OnVoreinstellung(CWerte* wert) {
  // The variant name becomes the one new plants start with.
  if (wert == &m_Kopie->m_Variante) {
    WerteAustauschen(true);
    // An empty name is not written, so a default saved earlier remains.
    if (!m_Kopie->m_Variante.Text.empty())
      ProfilSchreibeString(m_Kopie->GetSektion(), "Variante", m_Kopie->m_Variante.Text);
  }
  return CZvnDialog::OnVoreinstellung(wert);
}

void CDlgAufbau::OnCancel() {
  // The page does not close itself but asks its host, naming itself by its template number.
  // Without a host nothing happens.
  if (Besitzer) PosteAnWirt(Besitzer, kSchliessen, 2, IDD_AUFBAU);
}

// ---- CDlgKomponenten ----

CDlgKomponenten::CDlgKomponenten(QWidget* besitzer, CAufBauE* kopie)
    : CZvnDialog(IDD_KOMPONENTEN, besitzer, kopie, KeinPrompt), m_Kopie(kopie) {
  RegistriereAnlagenTexte();
  setObjectName(QStringLiteral("CDlgKomponenten"));
  HilfeId = 109;
  auto* haupt = new QVBoxLayout(this);
  auto* rahmen = Gruppe(this, QString::fromUtf8("Komponenten Feuerungsanlage"), 1665);
  auto* gl = new QGridLayout(rahmen);
  // The lists start empty because their texts, and for three of them also the choice of entries,
  // are only settled in OnInitDialog and BaueListen.
  auto zeile = [&](int r, const QString& text, int id, int labelId = 0) {
    gl->addWidget(Beschriftung(rahmen, text, labelId), r, 0);
    auto* c = IndexCombo(rahmen, id, {});
    c->setMinimumWidth(330);
    gl->addWidget(c, r, 1);
    return c;
  };
  zeile(0, QString::fromUtf8("Feuerstätte"), 1677);
  zeile(1, QString::fromUtf8("Verbindungsstück"), 1678);
  zeile(2, QString::fromUtf8("Wärmetauscher"), 1679);
  zeile(3, QString::fromUtf8("Hosenstück"), 1680);
  zeile(4, QString(), 1681);
  zeile(5, QString::fromUtf8("Nebenluftvorrichtung"), 1682, 1684);
  zeile(6, QString(), 1683);
  // The lists that each refine the row above them.
  kwxui::SetzeVorlesenamen(this, {{1681, "Hosenstück, Einsatzrohre und Schächte"}, {1683, "Nebenluftvorrichtung, Ort"}});
  gl->setColumnStretch(2, 1);
  haupt->addWidget(rahmen);
  haupt->addStretch();
  auto combo = [this](int id) { return qobject_cast<QComboBox*>(GetDlgItem(id)); };
  // This value decides which entries the three position lists offer, so it is stored first, the
  // lists are rebuilt from the copy, and the result is loaded.
  connect(combo(1678), &QComboBox::currentIndexChanged, this, [this](int) {
    if (Initialisierend) return;
    WerteAustauschen(true);
    BaueListen();
    WerteAustauschen(false);
  });
  connect(combo(1680), &QComboBox::currentIndexChanged, this, [this, combo](int i) {
    if (Initialisierend) return;
    WerteAustauschen(true);
    if (i >= 0) m_Kopie->m_Hosenstueck.Wert = combo(1680)->itemData(i).toInt();
    combo(1681)->setVisible(m_Kopie->m_Hosenstueck.Wert != 0);
  });
  connect(combo(1679), &QComboBox::currentIndexChanged, this, [this, combo](int i) {
    if (Initialisierend) return;
    WerteAustauschen(true);
    if (i >= 0) m_Kopie->m_Waermetauscher.Wert = combo(1679)->itemData(i).toInt();
  });
  connect(combo(1682), &QComboBox::currentIndexChanged, this, [this, combo](int) {
    if (Initialisierend) return;
    WerteAustauschen(true);
    combo(1683)->setVisible(m_Kopie->m_Nebenluft.Wert != 0);
  });
  connect(combo(1683), &QComboBox::currentIndexChanged, this, [this, combo](int i) {
    if (Initialisierend) return;
    WerteAustauschen(true);
    if (i >= 0) m_Kopie->m_NebenluftOrt.Wert = combo(1683)->itemData(i).toInt();
  });
}

// BaueListen works on the copy directly and so can run while DatenAustausch is still switched off.
// The visibility of the two dependent lists is set from the copy after the load.
void CDlgKomponenten::OnInitDialog() {
  Initialisierend = true;
  CZvnDialog::OnInitDialog();
  BaueListen();
  FuelleListeAusTexten(1677, 10833, 10836);
  FuelleListeAusTexten(1678, 10837, 10840);
  FuelleListeAusTexten(1681, 10845, 10846);
  FuelleListeAusTexten(1682, 10847, 10848);
  Initialisierend = false;
  WerteAustauschen(false);
  if (QWidget* w = GetDlgItem(1681)) w->setVisible(m_Kopie->m_Hosenstueck.Wert != 0);
  WerteAustauschen(true);
  if (QWidget* w = GetDlgItem(1683)) w->setVisible(m_Kopie->m_Nebenluft.Wert != 0);
}

bool CDlgKomponenten::DatenAustausch(bool speichern) {
  if (Initialisierend) return true;
  CAufBauE& a = *m_Kopie;
  struct Paar {
    int id;
    CWShort* wert;
  };
  // The plain lists exchange their index, the three position lists the
  // code of their entry.
  for (const Paar& p : {Paar{1677, &a.m_Sonderart}, Paar{1678, &a.m_AbsVerb}, Paar{1681, &a.m_Schalter7},
                        Paar{1682, &a.m_Nebenluft}}) {
    QWidget* w = GetDlgItem(p.id);
    if (speichern) {
      if (LeseIndex(w) >= 0) p.wert->Wert = LeseIndex(w);
    } else {
      QSignalBlocker s(w);
      SetzeIndex(w, p.wert->Wert);
    }
  }
  for (const Paar& p : {Paar{1679, &a.m_Waermetauscher}, Paar{1680, &a.m_Hosenstueck}, Paar{1683, &a.m_NebenluftOrt}}) {
    auto* c = qobject_cast<QComboBox*>(GetDlgItem(p.id));
    if (!c) continue;
    if (speichern) {
      // Index and code differ once an entry is left out: with codes 0, 2 and 3 offered, the second
      // entry has index 1 but code 2.
      if (c->currentIndex() >= 0) p.wert->Wert = c->itemData(c->currentIndex()).toInt();
    } else {
      QSignalBlocker s(c);
      // A code that is not offered gives -1 and so no selection; the next store then leaves the
      // value alone.
      c->setCurrentIndex(c->findData(p.wert->Wert));
    }
  }
  return true;
}

// Rebuilds the three lists whose entries depend on other choices. A value that is no longer
// offered is replaced in the copy as well, so that list and copy agree afterwards.
void CDlgKomponenten::BaueListen() {
  CAufBauE& a = *m_Kopie;
  const bool ohneVerb = a.m_AbsVerb.Wert == 3;
  struct Liste {
    int id, erste, letzte, merke;
    CWShort* wert;
    std::function<bool(int)> zeigen;
  };
  const Liste listen[] = {
      {1683, 10756, 10762, 0, &a.m_NebenluftOrt,
       [&](int code) {
         switch (code) {
           // Codes 1, 3 and 4 drop out when m_AbsVerb is 3, code 2 needs the value 2 there, and
           // code 6 needs m_AbsSchorn to be 2. Codes 0 and 5 are offered in any case.
           case 1: case 3: case 4: return !ohneVerb;
           case 2: return a.m_AbsVerb.Wert == 2;
           case 6: return a.m_AbsSchorn.Wert == 2;
           default: return true;
         }
       }},
      {1679, 10763, 10765, 1, &a.m_Waermetauscher, [&](int code) { return !(code == 1 && ohneVerb); }},
      {1680, 10763, 10766, 1, &a.m_Hosenstueck, [&](int code) { return !(code == 1 && ohneVerb); }},
  };
  for (const Liste& l : listen) {
    auto* c = qobject_cast<QComboBox*>(GetDlgItem(l.id));
    if (!c) continue;
    QSignalBlocker s(c);
    c->clear();
    int merke = l.merke;
    int code = 0;
    // The code is the distance from the first text id, and skipped entries use theirs up too:
    // 10765 has code 2 in the list 1679 whether or not 10764 is shown.
    for (int id = l.erste; id <= l.letzte; ++id, ++code) {
      if (!l.zeigen(code)) continue;
      c->addItem(T(id), code);
      if (code == l.wert->Wert) merke = c->count() - 1;
    }
    // A value whose entry is left out falls back.
    if (merke >= c->count()) merke = c->count() - 1;
    // Example for list 1679: the value is 1 and m_AbsVerb is 3. Codes 0 and 2 remain, nothing
    // matches, merke stays at its preset 1, and the copy receives code 2.
    if (merke >= 0 && c->itemData(merke).toInt() != l.wert->Wert) l.wert->Wert = c->itemData(merke).toInt();
    c->setCurrentIndex(merke);
  }
}

// Pressure mode and number of sections are chosen on the other page, so the rows are adapted at
// each showing. With overpressure the secondary air rows are only hidden; their values stay in the
// copy.
void CDlgKomponenten::Gezeigt() {
  WerteAustauschen(true);
  const bool ueberdruck = m_Kopie->m_Ueberdruck.Wert != 0;
  for (int id : {1684, 1682})
    if (QWidget* w = GetDlgItem(id)) w->setVisible(!ueberdruck);
  if (!ueberdruck) {
    BaueListen();
    if (QWidget* w = GetDlgItem(1683)) w->setVisible(m_Kopie->m_Nebenluft.Wert != 0);
  } else if (QWidget* w = GetDlgItem(1683)) {
    w->hide();
  }
  WerteAustauschen(false);
}

void CDlgKomponenten::showEvent(QShowEvent* e) {
  CZvnDialog::showEvent(e);
  Gezeigt();
}

void CDlgKomponenten::OnCancel() {
  if (Besitzer) PosteAnWirt(Besitzer, kSchliessen, 2, IDD_KOMPONENTEN);
}

}  // namespace zv::dlg
