#include "kwxlib/ui/listdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <functional>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"

namespace {
bool erreichbar(const QWidget* w) {
  return !w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

class Waechter : public QLineEdit {
 public:
  Waechter(QWidget* parent, std::function<void()> beiFokus) : QLineEdit(parent), beiFokus_(std::move(beiFokus)) {
    setFixedSize(0, 0);
    setFocusPolicy(Qt::TabFocus);
  }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, beiFokus_);
  }

 private:
  std::function<void()> beiFokus_;
};
}  // namespace

// ---- CListDialog ----------------------------------------------------------

CListDialog::CListDialog(int templateId, int aufrufer) : CKWXDialog(templateId, nullptr, nullptr, KeinPrompt), aufrufer_(aufrufer) {
  setWindowFlags(Qt::Widget);
}

void CListDialog::ErzeugeIn(CListDlg* liste) {
  liste_ = liste;
  setParent(liste->viewport());
  setWindowFlags(Qt::Widget);
}

QWidget* CListDialog::GetAeussererDialog() const {
  QWidget* aussen = nullptr;
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QDialog*>(p)) aussen = p;
  return aussen;
}

QWidget* CListDialog::ErstesTabFeld() const {
  for (QWidget* w : findChildren<QWidget*>())
    if (w != nach_ && w != vor_ && erreichbar(w)) return w;
  return nullptr;
}

QWidget* CListDialog::LetztesTabFeld() const {
  QWidget* letztes = nullptr;
  for (QWidget* w : findChildren<QWidget*>())
    if (w != nach_ && w != vor_ && erreichbar(w)) letztes = w;
  return letztes;
}

// The default row (template 543): 164 x 14 dialog units in "MS Shell Dlg"
// 8, an edit 1763 and three drop-down lists 1216, 1217 and 1218 side by
// side. A row that builds controls of its own keeps them instead.
void CListDialog::BaueStandardzeile() {
  for (int id : {1763, 1216, 1217, 1218})
    if (kwxui::GetDlgItem(this, id)) return;
  QFont schrift(QStringLiteral("MS Shell Dlg"));
  schrift.setPointSize(8);
  setFont(schrift);
  const QFontMetrics fm(schrift);
  // Dialog units: a quarter of the average character width, an eighth of
  // the character height.
  const auto x = [&](int e) { return e * fm.averageCharWidth() / 4; };
  const auto y = [&](int e) { return e * fm.height() / 8; };
  auto* edit = new QLineEdit(this);
  kwxui::SetzeId(edit, 1763);
  edit->setGeometry(x(0), y(0), x(18), y(12));
  struct Liste {
    int id, links, breite;
  } const listen[] = {{1216, 24, 30}, {1217, 60, 48}, {1218, 114, 48}};
  for (const Liste& l : listen) {
    auto* c = new QComboBox(this);
    kwxui::SetzeId(c, l.id);
    c->setGeometry(x(l.links), y(0), x(l.breite), y(12));
  }
  setFixedSize(x(164), y(14));
}

void CListDialog::OnInitDialog() {
  if (eingerichtet_) return;
  eingerichtet_ = true;
  if (TemplateId() == IDD_ZEILE) BaueStandardzeile();
  CKWXDialog::OnInitDialog();
  // Rows alternate, starting with light yellow.
  const int nummer = liste_ ? liste_->count() + 1 : 1;
  hintergrund_ = nummer % 2 ? QColor(255, 255, 192) : QColor(Qt::white);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, hintergrund_);
  pal.setColor(QPalette::Base, hintergrund_);
  setPalette(pal);
  setAutoFillBackground(true);
  QWidget* erstes = ErstesTabFeld();
  QWidget* letztes = LetztesTabFeld();
  nach_ = new Waechter(this, [this] { waechterFokus(ID_WAECHTER_NACH); });
  vor_ = new Waechter(this, [this] { waechterFokus(ID_WAECHTER_VOR); });
  kwxui::SetzeId(nach_, ID_WAECHTER_NACH);
  kwxui::SetzeId(vor_, ID_WAECHTER_VOR);
  if (erstes) QWidget::setTabOrder(vor_, erstes);
  if (letztes) QWidget::setTabOrder(letztes, nach_);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void CListDialog::waechterFokus(int id) {
  if (!liste_) return;
  const int index = liste_->ZeilenIndex(this);
  if (id == ID_WAECHTER_NACH) {
    if (index + 1 < liste_->count()) {
      liste_->MeldeAuswahl(index + 1);
      if (QWidget* f = liste_->Zeile(index + 1)->ErstesTabFeld()) f->setFocus(Qt::TabFocusReason);
    } else {
      liste_->VerlasseListe(true);
    }
  } else {
    if (index <= 0) {
      liste_->VerlasseListe(false);
    } else {
      liste_->MeldeAuswahl(index - 1);
      if (QWidget* f = liste_->Zeile(index - 1)->LetztesTabFeld()) f->setFocus(Qt::BacktabFocusReason);
    }
  }
}

int CListDialog::OnWertGeaendert(int controlId, CWerte* wert) {
  if (!Objekt) {
    // Rows without their own object leave the change to the outer dialog.
    if (auto* aussen = liste_ ? DialogVon(liste_) : nullptr) return aussen->OnWertGeaendert(controlId, wert);
    return 0;
  }
  return CKWXDialog::OnWertGeaendert(controlId, wert);
}

bool CListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && liste_) {
    int index = liste_->ZeilenIndex(this);
    if (index >= 0 && liste_->currentRow() != index) liste_->MeldeAuswahl(index);
  } else if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool strg = k->modifiers() & Qt::ControlModifier;
    auto* aussen = liste_ ? DialogVon(liste_) : nullptr;
    int befehl = 0;
    if (strg && k->key() == Qt::Key_Tab) befehl = ID_STRG_TAB;
    else if (strg && k->key() == Qt::Key_Backtab) befehl = ID_STRG_UMSCHALT_TAB;
    else if (strg && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) befehl = ID_STRG_ENTER;
    if (befehl) {
      if (aussen) aussen->OnBefehl(befehl);
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      // Esc in a row cancels the outer dialog when it has a Cancel button.
      if (QWidget* a = GetAeussererDialog(); a && kwxui::GetDlgItem(a, kwxui::IDCANCEL))
        if (auto* d = qobject_cast<QDialog*>(a)) QTimer::singleShot(0, d, &QDialog::reject);
      return true;
    }
  }
  return CKWXDialog::eventFilter(watched, event);
}

// ---- CListDlg -------------------------------------------------------------

CListDlg::CListDlg(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setSpacing(0);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
}

CListDialog* CListDlg::Zeile(int index) const {
  QListWidgetItem* i = item(index);
  return i ? dynamic_cast<CListDialog*>(itemWidget(i)) : nullptr;
}

int CListDlg::ZeilenIndex(const CListDialog* zeile) const {
  for (int i = 0; i < count(); ++i)
    if (Zeile(i) == zeile) return i;
  return -1;
}

int CListDlg::AddEintrag(CListDialog* zeile) {
  zeile->ErzeugeIn(this);
  zeile->adjustSize();
  zeile->OnInitDialog();
  std::string text;
  zeile->GetSortierText(text);
  int pos = count();
  for (int i = 0; i < count(); ++i) {
    std::string anderer;
    Zeile(i)->GetSortierText(anderer);
    if (text < anderer) {
      pos = i;
      break;
    }
  }
  auto* eintrag = new QListWidgetItem;
  eintrag->setSizeHint(zeile->size());
  insertItem(pos, eintrag);
  setItemWidget(eintrag, zeile);
  zeile->show();
  groesseAnpassen();
  return pos;
}

void CListDlg::groesseAnpassen() {
  if (count() == 0) return;
  const QSize zeile = item(0)->sizeHint();
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int breite = zeile.width() + 2;
  int hoehe;
  if (FesteHoehe) {
    breite += scroll;
    hoehe = SichtbareZeilen * zeile.height() + 2;
  } else {
    const int n = std::min(count(), SichtbareZeilen);
    hoehe = n * zeile.height() + 2;
    if (count() >= SichtbareZeilen) hoehe += 2;
    if (count() > SichtbareZeilen) breite += scroll;
  }
  setFixedSize(breite, hoehe);
}

void CListDlg::MeldeAuswahl(int index) {
  setCurrentRow(index);
  QTimer::singleShot(0, this, [this] { emit Auswahl(kwxui::GetId(this)); });
}

void CListDlg::VerlasseListe(bool vorwaerts) { kwxui::VerlasseBereich(this, vorwaerts); }

void CListDlg::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  if (CListDialog* z = Zeile(currentRow()))
    if (QWidget* f = event->reason() == Qt::BacktabFocusReason ? z->LetztesTabFeld() : z->ErstesTabFeld())
      f->setFocus(event->reason());
}
