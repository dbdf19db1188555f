/*
 * Builds four pages that edit, for each assignment of a chimney, its appliances, groupings,
 * connecting pieces and calculation cases. They share a base with a list of row widgets and a
 * sketch drawn from the copy. Each row is bound by pointer to values inside the CAufBauE copy and
 * writes changes there directly, without the page's exchange. The lists are filled when a page is
 * shown, so counts changed on the first page reach the others. That first page also tells document
 * and host whether the plant is a single or a multiple one, which decides the pages on offer.
 */
#include "calc/dialogs/anlage/belegung_seiten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "calc/dialogs/anlage/anlage.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/statics.h"
#include "platform/text/string_table.h"

namespace zv::dlg {

namespace {

QString T(int id) { return QString::fromStdString(zv::text::loadString(id)); }

// Numbers count from 1, and a second number of 0 means none: (2, 1) gives "2.1", (2, 0) gives "2".
std::string Label(int a, int b) {
  char puffer[32];
  if (b > 0) std::snprintf(puffer, sizeof puffer, "%d.%d", a, b);
  else std::snprintf(puffer, sizeof puffer, "%d", a);
  return puffer;
}

QComboBox* Combo(QWidget* p, int id) { return qobject_cast<QComboBox*>(kwxui::GetDlgItem(p, id)); }

// Keeps the count between 1 and the size of the array, so loops up to it can index the values per
// assignment; a stored 0 still yields one row.
int Belegungen(const CAufBauE& a) {
  return std::clamp(a.m_AnzBelegungen.Wert, 1, static_cast<int>(a.m_FstJeBelegung.size()));
}

}  // namespace

// ---- Rows ----

void CDlgBelegung::FuelleListen() {
  QComboBox* anzahl = Combo(this, 1216);
  QComboBox* art = Combo(this, 1217);
  QComboBox* ab = Combo(this, 1218);
  if (!anzahl || !art || !ab) return;
  // Clearing and filling changes the current index. Once the row is bound, that would write into
  // the copy without these blockers.
  const QSignalBlocker s1(anzahl), s2(art), s3(ab);
  anzahl->clear();
  for (int i = 1; i <= MaxFst; ++i) anzahl->addItem(QString::number(i));
  art->clear();
  art->addItems({QString::fromUtf8("Kaskade"), QString::fromUtf8("Sammler")});
  ab->clear();
  ab->addItems({QString::fromUtf8("nein"), QString::fromUtf8("ja")});
}

void CDlgBelegung::OnInitDialog() {
  CListDialog::OnInitDialog();
  // A second run would refill the lists and leave them on their first entries, no longer showing
  // the bound values.
  if (m_Verbreitert) return;
  m_Verbreitert = true;
  // The default row's lists have the template's widths, which in the
  // desktop's style leave no room for "Kaskade": each list is at least as
  // wide as its longest entry, and the lists right of a widened one move
  // along, the gaps as they were.
  FuelleListen();
  // Example: if the first list needs 10 more pixels and the second 30, the second moves by 10, the
  // third by 40, and the row grows by 40.
  int verschiebung = 0;
  for (int id : {1216, 1217, 1218}) {
    QComboBox* c = Combo(this, id);
    if (!c) continue;
    QRect r = c->geometry().translated(verschiebung, 0);
    const int breite = std::max(r.width(), c->sizeHint().width());
    verschiebung += breite - r.width();
    r.setWidth(breite);
    c->setGeometry(r);
  }
  if (verschiebung > 0) setFixedSize(width() + verschiebung, height());
}

// Binds the row to three values of the copy, which must outlive it. It is meant to be called once
// per row, since each call would add another set of connections. The index counts from 0 and is
// shown from 1.
void CDlgBelegung::SetzeZeile(int index, CWShort* fst, CWShort* anschluss, CWShort* abluft, int abgasAbluft) {
  Zeile = index;
  Fst = fst;
  Anschluss = anschluss;
  Abluft = abluft;
  if (auto* e = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1763))) {
    e->setReadOnly(true);
    e->setText(QString::number(index + 1));
  }
  QComboBox* anzahl = Combo(this, 1216);
  QComboBox* art = Combo(this, 1217);
  QComboBox* ab = Combo(this, 1218);
  if (!anzahl || !art || !ab) return;
  // MaxFst is set between creating the row and this call, so the count list has to be filled again
  // with that limit.
  FuelleListen();
  // The values are shown under the blockers and the handlers connected afterwards, so that showing
  // a value never counts as changing it.
  const QSignalBlocker s1(anzahl), s2(art), s3(ab);
  // The entry for n appliances has index n - 1. A value of 0 shows the first entry while the copy
  // keeps its 0.
  anzahl->setCurrentIndex(std::max(0, fst->Wert - 1));
  art->setCurrentIndex(std::clamp(anschluss->Wert, 0, 1));
  ab->setCurrentIndex(std::clamp(abluft->Wert, 0, 1));
  // The choice between cascade and collector is open only with more than one appliance.
  art->setEnabled(anzahl->currentIndex() != 0);
  ab->setEnabled(abgasAbluft != 0);
  connect(anzahl, &QComboBox::currentIndexChanged, this, [this, art](int i) {
    if (i < 0 || !Fst) return;
    Fst->Wert = i + 1;
    art->setEnabled(i != 0);
    // The number of appliances can turn a single plant into a multiple one, so the page has to
    // check again which pages belong to it.
    if (auto* seite = qobject_cast<CPInitBeleg*>(m_Seite.data())) seite->AktualisiereBelegungsart();
  });
  connect(art, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && Anschluss) Anschluss->Wert = i;
  });
  connect(ab, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && Abluft) Abluft->Wert = i;
  });
}

// One row type serves two purposes. For sections the list runs from 1 to 3; for groups it begins
// with "-" for 0 and runs on to 98.
CDlgGruppe::CDlgGruppe(bool abschnitte) : CListDialog(547), Abschnitte(abschnitte) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(2, 1, 2, 1);
  l->addWidget(new QLabel(QString::fromUtf8("Position :"), this));
  auto* e = new QLineEdit(this);
  kwxui::SetzeId(e, 1218);
  e->setReadOnly(true);
  e->setFixedWidth(48);
  l->addWidget(e);
  auto* g = new QLabel(abschnitte ? T(10169) + ":" : QString::fromUtf8("Gruppe :"), this);
  kwxui::SetzeId(g, 1765);
  l->addWidget(g);
  auto* c = new QComboBox(this);
  kwxui::SetzeId(c, 1215);
  if (abschnitte) {
    for (int i = 1; i <= 3; ++i) c->addItem(QString::number(i));
  } else {
    c->addItem(QStringLiteral("-"));
    for (int i = 1; i <= 98; ++i) c->addItem(QString::number(i));
  }
  l->addWidget(c);
  l->addStretch();
  setFixedSize(300, 26);
  connect(c, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Index 1 means 2 sections, but group 1, because the group list has the extra entry "-" in
    // front.
    if (i >= 0 && Wert) Wert->Wert = Abschnitte ? i + 1 : i;
  });
}

void CDlgGruppe::SetzeZeile(const std::string& label, CWShort* wert) {
  Wert = wert;
  if (auto* e = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1218))) e->setText(QString::fromStdString(label));
  if (QComboBox* c = Combo(this, 1215)) {
    const QSignalBlocker s(c);
    // A value outside the range is shown as the nearest entry but not written back: 0 sections
    // appear as 1 until the user changes the list.
    c->setCurrentIndex(Abschnitte ? std::clamp(wert->Wert, 1, 3) - 1 : std::clamp(wert->Wert, 0, 98));
  }
}

CDlfFSTNachweis::CDlfFSTNachweis() : CListDialog(1550) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(2, 1, 2, 1);
  auto* e = new QLineEdit(this);
  kwxui::SetzeId(e, 1218);
  e->setReadOnly(true);
  e->setFixedWidth(40);
  l->addWidget(e);
  for (int i = 0; i < 6; ++i) {
    auto* c = new QComboBox(this);
    kwxui::SetzeId(c, 1782 + i);
    c->addItems({QString::fromUtf8("Norm"), QString::fromUtf8("Aus"), QStringLiteral("-")});
    c->setFixedWidth(70);
    l->addWidget(c);
    connect(c, &QComboBox::currentIndexChanged, this, [this](int) { Speichere(); });
  }
  // 40 for the label, six columns of 76 and 10 in reserve make 506 pixels. The page's column
  // headings use the same 76.
  setFixedSize(40 + 6 * 76 + 10, 26);
}

bool CDlfFSTNachweis::AlleGesetzt() const {
  return std::all_of(std::begin(Faelle), std::end(Faelle), [](const CWShort* f) { return f != nullptr; });
}

// Copies the six pointers, so the caller's array may be a local one, while the values they point
// to must outlive the row. If one of them is null, the row neither shows nor stores anything.
void CDlfFSTNachweis::SetzeZeile(const std::string& label, CWShort* faelle[6]) {
  if (auto* e = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(this, 1218))) e->setText(QString::fromStdString(label));
  for (int i = 0; i < 6; ++i) Faelle[i] = faelle[i];
  if (!AlleGesetzt()) return;
  for (int i = 0; i < 6; ++i)
    if (QComboBox* c = Combo(this, 1782 + i)) {
      const QSignalBlocker s(c);
      c->setCurrentIndex(std::clamp(Faelle[i]->Wert, 0, 2));
    }
}

// A change in one list writes all six. A value outside 0 to 2, which is shown clamped, is
// therefore replaced by the clamped one as soon as any list of the row changes.
void CDlfFSTNachweis::Speichere() {
  if (!AlleGesetzt()) return;
  for (int i = 0; i < 6; ++i)
    if (QComboBox* c = Combo(this, 1782 + i))
      if (c->currentIndex() >= 0) Faelle[i]->Wert = c->currentIndex();
}

// ---- CInitSeite ----

CInitSeite::CInitSeite(int vorlage, QWidget* besitzer, CAufBauE* kopie)
    : CZvnDialog(vorlage, besitzer, kopie, KeinPrompt), m_Kopie(kopie) {
  RegistriereAnlagenTexte();
  m_Liste = new CListDlg(this);
  m_Schema = new CMehrStatic(this);
  kwxui::SetzeId(m_Schema, 1390);
  m_Schema->setMinimumSize(220, 200);
  // The sketch reads the copy and Schemamodus at the moment of painting, so after a change an
  // update() of the field is enough.
  connect(m_Schema, &CMehrStatic::Zeichnen, this,
          [this](CMehrStatic* feld, QPainter* p) { ZeichneSchema(*p, feld->rect(), *m_Kopie, Schemamodus); });
}

// Leaves the list disabled; whoever refills it has to enable it again.
void CInitSeite::LeereListe() {
  m_Liste->setEnabled(false);
  while (m_Liste->count()) {
    QListWidgetItem* i = m_Liste->item(m_Liste->count() - 1);
    // The row widget is looked up through its item, so this must happen before the item is taken
    // out and deleted.
    QWidget* w = m_Liste->itemWidget(i);
    delete m_Liste->takeItem(m_Liste->count() - 1);
    delete w;
  }
}

void CInitSeite::showEvent(QShowEvent* e) {
  CZvnDialog::showEvent(e);
  // Filling belongs here because FuelleListe does nothing for an invisible page, and because
  // another page may have changed the counts since the last showing.
  FuelleListe();
}

// ---- CPInitBeleg ----

CPInitBeleg::CPInitBeleg(QWidget* besitzer, CAufBauE* kopie) : CInitSeite(IDD_BELEGUNG, besitzer, kopie) {
  setObjectName(QStringLiteral("CPInitBeleg"));
  kwxui::SetzeId(m_Liste, 1762);
  m_Liste->SichtbareZeilen = 6;
  m_Liste->FesteHoehe = true;
  auto* haupt = new QHBoxLayout(this);
  auto* rahmen = new QGroupBox(QString::fromUtf8("Belegungstabelle"), this);
  kwxui::SetzeId(rahmen, 1665);
  rahmen->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,255); }"));
  auto* l = new QVBoxLayout(rahmen);
  auto* oben = new QHBoxLayout;
  oben->addWidget(new QLabel(QString::fromUtf8("Anzahl Belegungen"), rahmen));
  m_Anzahl = new QComboBox(rahmen);
  kwxui::SetzeId(m_Anzahl, 1215);
  oben->addWidget(m_Anzahl);
  oben->addStretch();
  l->addLayout(oben);
  auto* koepfe = new QHBoxLayout;
  for (const char* k : {"Bel.", "Anz.Fst.", "Verb.stück"}) koepfe->addWidget(new QLabel(QString::fromUtf8(k), rahmen));
  auto* abluft = new QLabel(QString::fromUtf8("Abluft"), rahmen);
  kwxui::SetzeId(abluft, 1774);
  koepfe->addWidget(abluft);
  koepfe->addStretch();
  l->addLayout(koepfe);
  l->addWidget(m_Liste);
  l->addStretch();
  haupt->addWidget(rahmen);
  haupt->addWidget(m_Schema, 1);
  // The focus trap: an invisible edit that turns into Enter.
  auto* falle = new QLineEdit(this);
  kwxui::SetzeId(falle, 1218);
  falle->setFixedSize(0, 0);
  falle->move(0, 0);
  falle->installEventFilter(this);
  struct Falle : QObject {
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
      // The key press goes to the edit's parent, the page. It is posted, so the focus change
      // finishes first, and the event queue then owns the event.
      if (e->type() == QEvent::FocusIn && o->parent())
        QCoreApplication::postEvent(o->parent(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
      return false;
    }
  };
  // The filter is a child of the edit and is deleted together with it.
  falle->installEventFilter(new Falle(falle));
  connect(m_Anzahl, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!Initialisierend) OnAnzahlBelegungen();
  });
}

void CPInitBeleg::OnInitDialog() {
  // Adding the first entry selects it. Without the flag that would run OnAnzahlBelegungen with a
  // count of 1 and overwrite the stored number before it is shown.
  Initialisierend = true;
  CZvnDialog::OnInitDialog();
  m_Anzahl->clear();
  const int max = static_cast<int>(m_Kopie->m_FstJeBelegung.size());
  for (int i = 1; i <= max; ++i) m_Anzahl->addItem(QString::number(i));
  m_Anzahl->setCurrentIndex(Belegungen(*m_Kopie) - 1);
  Initialisierend = false;
}

void CPInitBeleg::BaumErgaenzen(AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (baum) m_Kopie->FuelleBaumzweig(*baum, eintrag);
}

void CPInitBeleg::FuelleListe() {
  if (!isVisible()) return;
  m_Liste->hide();
  LeereListe();
  const int n = Belegungen(*m_Kopie);
  for (int o = 0; o < n; ++o) {
    auto* z = new CDlgBelegung(this);
    // The limit has to be set before SetzeZeile, which fills the count list by it.
    z->MaxFst = m_Kopie->Feuerstaettengrenze();
    const int index = m_Liste->AddEintrag(z);
    z->SetzeZeile(index, &m_Kopie->m_FstJeBelegung[o], &m_Kopie->m_VerbJeBelegung[o], &m_Kopie->m_AbluftJeBelegung[o],
                  m_Kopie->m_AbgasAbluft.Wert);
  }
  m_Liste->setEnabled(true);
  if (m_Liste->count()) m_Liste->MeldeAuswahl(0);
  m_Liste->show();
}

// Adjusts the list at its end instead of rebuilding it, so the remaining rows keep their values.
// Going from 4 to 2 clears and removes the rows with index 3 and 2; going from 2 to 3 adds index
// 2.
void CPInitBeleg::OnAnzahlBelegungen() {
  const int i = m_Anzahl->currentIndex();
  if (i < 0) return;
  const int n = i + 1;
  m_Kopie->m_AnzBelegungen.Wert = n;
  m_Liste->setEnabled(false);
  while (m_Liste->count() > n) {
    const int o = m_Liste->count() - 1;
    // The values of a dropped assignment are reset in the copy, so it does not return with old
    // settings when the count is raised again.
    m_Kopie->m_FstJeBelegung[o].Wert = 0;
    m_Kopie->m_VerbJeBelegung[o].Wert = 0;
    m_Kopie->m_AbluftJeBelegung[o].Wert = 0;
    QWidget* w = m_Liste->itemWidget(m_Liste->item(o));
    delete m_Liste->takeItem(o);
    delete w;
  }
  while (m_Liste->count() < n) {
    const int o = m_Liste->count();
    auto* z = new CDlgBelegung(this);
    z->MaxFst = m_Kopie->Feuerstaettengrenze();
    const int index = m_Liste->AddEintrag(z);
    // A new assignment starts with one appliance; the value is set first so that SetzeZeile shows
    // it.
    m_Kopie->m_FstJeBelegung[o].Wert = 1;
    z->SetzeZeile(index, &m_Kopie->m_FstJeBelegung[o], &m_Kopie->m_VerbJeBelegung[o], &m_Kopie->m_AbluftJeBelegung[o],
                  m_Kopie->m_AbgasAbluft.Wert);
  }
  m_Liste->setEnabled(true);
  AktualisiereBelegungsart();
}

// Called whenever the number of assignments or of appliances in a row changes. It informs the
// document if there is one, has the host exchange the dependent pages and redraws the sketch.
void CPInitBeleg::AktualisiereBelegungsart() {
  CZorvaneDoc* doc = CZorvaneDoc::Aktuell();
  // One assignment with two appliances already counts as multiple; one with a single appliance
  // does not. Looking at the first assignment suffices, as more than one assignment fulfils the
  // condition by itself.
  const bool mehrfach = m_Kopie->m_AnzBelegungen.Wert > 1 || m_Kopie->m_FstJeBelegung[0].Wert > 1;
  if (mehrfach) {
    if (doc) doc->Abfrage(85, m_Kopie->m_AnzBelegungen.Wert, reinterpret_cast<std::intptr_t>(m_Kopie->m_FstJeBelegung.data()));
    // Page 4 and the pages 2, 3 and 5 exclude each other. In both branches the pages that no
    // longer apply are removed before the others are shown.
    SendeAnWirt(Besitzer, kSeitenzweigEntfernen, 4, 0);
    for (int s : {2, 3, 5}) SendeAnWirt(Besitzer, kSeitenzweigZeigen, s, 0);
  } else {
    if (doc) doc->Abfrage(84, 0, 0);
    for (int s : {2, 3, 5}) SendeAnWirt(Besitzer, kSeitenzweigEntfernen, s, 0);
    SendeAnWirt(Besitzer, kSeitenzweigZeigen, 4, 0);
  }
  m_Schema->update();
}

void CPInitBeleg::OnCancel() {
  // These pages identify themselves to the host by their address, not by a template number, so the
  // receiver has to read the last argument accordingly.
  if (Besitzer) PosteAnWirt(Besitzer, kSchliessen, 2, reinterpret_cast<std::intptr_t>(this));
}

// ---- PInitGruppe ----

PInitGruppe::PInitGruppe(QWidget* besitzer, CAufBauE* kopie) : CInitSeite(IDD_GRUPPE, besitzer, kopie) {
  setObjectName(QStringLiteral("PInitGruppe"));
  Schemamodus = 1;
  Art.SetBeschreibung(1215, 0, 0, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  kwxui::SetzeId(m_Liste, 1764);
  m_Liste->SichtbareZeilen = 8;
  m_Liste->FesteHoehe = true;
  auto* haupt = new QHBoxLayout(this);
  auto* rahmen = new QGroupBox(QString::fromUtf8("Gruppierungen"), this);
  kwxui::SetzeId(rahmen, 1665);
  rahmen->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,255); }"));
  auto* l = new QVBoxLayout(rahmen);
  auto* oben = new QHBoxLayout;
  oben->addWidget(new QLabel(QString::fromUtf8("Zu gruppieren"), rahmen));
  m_Art = new QComboBox(rahmen);
  kwxui::SetzeId(m_Art, 1215);
  m_Art->addItems({QString::fromUtf8("Feuerstätten"), QString::fromUtf8("Verbindungsstücke"),
                   QString::fromUtf8("Schornsteinabschnitte"), QString::fromUtf8("Aufstellräume")});
  oben->addWidget(m_Art);
  oben->addStretch();
  l->addLayout(oben);
  l->addWidget(m_Liste);
  l->addStretch();
  haupt->addWidget(rahmen);
  haupt->addWidget(m_Schema, 1);
  connect(m_Art, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (Initialisierend || i < 0) return;
    Art.Wert = i;
    FuelleListe();
  });
}

void PInitGruppe::OnInitDialog() {
  Initialisierend = true;
  CZvnDialog::OnInitDialog();
  if (!SprachKennzeichen().empty()) {
    m_Art->clear();
    // The texts must keep the order of the entries they replace, because the index is the value of
    // Art.
    for (int id = 10951; id <= 10954; ++id) m_Art->addItem(T(id));
  }
  // Refilling has moved the selection to the first entry; Initialisierend kept that from reaching
  // Art, so the earlier choice can be restored here.
  m_Art->setCurrentIndex(Art.Wert);
  Initialisierend = false;
}

// Builds one row per item of the chosen kind, each bound to its own value in the copy. The range
// check also covers the switch and the table of sketch modes below.
void PInitGruppe::FuelleListe() {
  if (!isVisible() || Art.Wert < 0 || Art.Wert > 3) return;
  LeereListe();
  const int n = Belegungen(*m_Kopie);
  auto zeile = [this](const std::string& label, CWShort* wert) {
    auto* z = new CDlgGruppe(false);
    m_Liste->AddEintrag(z);
    z->SetzeZeile(label, wert);
  };
  for (int o = 0; o < n; ++o) {
    const int fst = m_Kopie->m_FstJeBelegung[o].Wert;
    // With two assignments of 2 and 1 appliances, kinds 0 and 3 give the rows 1.1, 1.2 and 2.1,
    // each kind with its own values. Kind 2 has one row per assignment, labelled 1 and 2.
    switch (Art.Wert) {
      case 0:
        for (int q = 0; q < fst; ++q) zeile(Label(o + 1, q + 1), &m_Kopie->m_VerbSchalter1.At(o, q));
        break;
      case 1:
        for (int q = 0; q < VerbindungsstueckeDerBelegung(*m_Kopie, o); ++q)
          zeile(Label(o + 1, q + 1), &m_Kopie->m_VerbGruppe.At(o, q));
        break;
      case 2: zeile(Label(o + 1, 0), &m_Kopie->m_VerbSchalter3.At(o, 0)); break;
      case 3:
        for (int q = 0; q < fst; ++q) zeile(Label(o + 1, q + 1), &m_Kopie->m_VerbSchalter2.At(o, q));
        break;
    }
  }
  m_Liste->setEnabled(true);
  if (m_Liste->count()) m_Liste->MeldeAuswahl(0);
  // Indexed by the kind: appliances and rooms share mode 1, connecting pieces use 2 and chimney
  // sections 4.
  const int modi[] = {1, 2, 4, 1};
  Schemamodus = modi[Art.Wert];
  m_Schema->update();
}

void PInitGruppe::OnCancel() {
  if (Besitzer) PosteAnWirt(Besitzer, kSchliessen, 2, reinterpret_cast<std::intptr_t>(this));
}

// ---- PInitAnzVerb ----

PInitAnzVerb::PInitAnzVerb(QWidget* besitzer, CAufBauE* kopie) : CInitSeite(IDD_ANZVERB, besitzer, kopie) {
  setObjectName(QStringLiteral("PInitAnzVerb"));
  Schemamodus = 2;
  kwxui::SetzeId(m_Liste, 1764);
  m_Liste->SichtbareZeilen = 6;
  m_Liste->FesteHoehe = true;
  auto* haupt = new QHBoxLayout(this);
  auto* rahmen = new QGroupBox(QString::fromUtf8("Anzahl Abschnitte Verbindungssück"), this);
  kwxui::SetzeId(rahmen, 1665);
  rahmen->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,255); }"));
  auto* l = new QVBoxLayout(rahmen);
  auto* hinweis = new QLabel(
      QString::fromUtf8("Verbindungsstücke, die nochmals unterteilt werden können (Zahl > 1 Anzahl der Abschnitte)"), rahmen);
  kwxui::SetzeId(hinweis, 1429);
  hinweis->setWordWrap(true);
  l->addWidget(hinweis);
  l->addWidget(m_Liste);
  l->addStretch();
  haupt->addWidget(rahmen);
  haupt->addWidget(m_Schema, 1);
}

// One row for each connecting piece of each assignment; the row stores the number of sections, 1
// to 3, straight into the copy.
void PInitAnzVerb::FuelleListe() {
  if (!isVisible()) return;
  LeereListe();
  const int n = Belegungen(*m_Kopie);
  for (int o = 0; o < n; ++o)
    for (int q = 0; q < VerbindungsstueckeDerBelegung(*m_Kopie, o); ++q) {
      auto* z = new CDlgGruppe(true);
      m_Liste->AddEintrag(z);
      z->SetzeZeile(Label(o + 1, q + 1), &m_Kopie->m_VerbAbschnitte.At(o, q));
    }
  m_Liste->setEnabled(true);
  if (m_Liste->count()) m_Liste->MeldeAuswahl(0);
  m_Schema->update();
}

// ---- PInitFSTBerech ----

PInitFSTBerech::PInitFSTBerech(QWidget* besitzer, CAufBauE* kopie) : CInitSeite(IDD_FSTBERECH, besitzer, kopie) {
  setObjectName(QStringLiteral("PInitFSTBerech"));
  Schemamodus = 1;
  kwxui::SetzeId(m_Liste, 1764);
  m_Liste->SichtbareZeilen = 6;
  m_Liste->FesteHoehe = true;
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* rahmen = new QGroupBox(
      QString::fromUtf8("Wie sollen Feuerstätten bei der Berechnung berücksichtigt werden"), this);
  kwxui::SetzeId(rahmen, 1665);
  rahmen->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,0,255); }"));
  auto* l = new QVBoxLayout(rahmen);
  auto* koepfe = new QHBoxLayout;
  for (const char* k : {"Bel.", "Alle\nVolllast", "Einzel\nVolllast", "Alle\nTeillast", "Einzel\nTeillast",
                        "Temperatur-\nbedingung", "max. zul.\nUnterdruck"}) {
    auto* kopf = new QLabel(QString::fromUtf8(k), rahmen);
    // The widths follow the rows of CDlfFSTNachweis, whose label is 40 and whose columns are 76
    // wide, so that each heading stands above its list.
    kopf->setFixedWidth(std::string(k) == "Bel." ? 44 : 76);
    koepfe->addWidget(kopf);
  }
  koepfe->addStretch();
  l->addLayout(koepfe);
  l->addWidget(m_Liste);
  auto* ohne = new CMyButton(QString::fromUtf8("Berechnung OHNE Iterationen durchführen"), rahmen);
  ohne->setCheckable(true);
  kwxui::SetzeId(ohne, 1783);
  l->addWidget(ohne);
  auto* erkl = new QLabel(rahmen);
  kwxui::SetzeId(erkl, 1784);
  erkl->setWordWrap(true);
  erkl->setAutoFillBackground(true);
  QPalette p = erkl->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 210));
  erkl->setPalette(p);
  erkl->setMinimumHeight(50);
  l->addWidget(erkl);
  oben->addWidget(rahmen, 1);
  haupt->addLayout(oben, 1);
  m_Schema->setMinimumSize(200, 140);
  haupt->addWidget(m_Schema);
}

void PInitFSTBerech::OnInitDialog() {
  CZvnDialog::OnInitDialog();
  // The text must be read before the exchange, which puts it into the field 1784.
  Erklaerung = CZorvaneDoc::LiesInfoText(22);
  WerteAustauschen(false);
}

// Only the switch for calculating without iterations travels this way; the six cases of each
// appliance are written by the rows themselves. The explanation is set on a load only.
bool PInitFSTBerech::DatenAustausch(bool speichern) {
  auto* ohne = qobject_cast<QAbstractButton*>(GetDlgItem(1783));
  if (ohne) {
    if (speichern) m_Kopie->m_OhneIteration.Wert = ohne->isChecked() ? 1 : 0;
    else ohne->setChecked(m_Kopie->m_OhneIteration.Wert != 0);
  }
  if (!speichern) kwxui::SetzeFensterText(GetDlgItem(1784), Erklaerung);
  return true;
}

void PInitFSTBerech::FuelleListe() {
  if (!isVisible()) return;
  LeereListe();
  const int n = Belegungen(*m_Kopie);
  for (int o = 0; o < n; ++o)
    for (int q = 0; q < m_Kopie->m_FstJeBelegung[o].Wert; ++q) {
      auto* z = new CDlfFSTNachweis();
      m_Liste->AddEintrag(z);
      // The order must match the column headings in the constructor, since the rows know the cases
      // only by position.
      CWShort* faelle[6] = {&m_Kopie->m_FstAlleVolllast.At(o, q), &m_Kopie->m_FstEinzelVolllast.At(o, q),
                            &m_Kopie->m_FstAlleTeillast.At(o, q), &m_Kopie->m_FstEinzelTeillast.At(o, q),
                            &m_Kopie->m_FstTemperatur.At(o, q),   &m_Kopie->m_FstUnterdruck.At(o, q)};
      z->SetzeZeile(Label(o + 1, q + 1), faelle);
    }
  m_Liste->setEnabled(true);
  if (m_Liste->count()) m_Liste->MeldeAuswahl(0);
  m_Schema->update();
}

}  // namespace zv::dlg
