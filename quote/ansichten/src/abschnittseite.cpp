#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/formmasse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

#include <cstdlib>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/prompt.h"
#include "platform/text/cformat.h"
#include "quote/ansichten/ansichttexte.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kleinecontrols.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/qebview.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {
bool BreiterBildschirm() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s && s->geometry().width() > 1024;
}

QLabel* Beschriftung(QWidget* eltern, const QString& text, int x, int y, int b, int id = -1) {
  auto* l = new QLabel(text, eltern);
  l->setGeometry(x, y, b, 20);
  if (id > 0) kwxui::SetzeId(l, id);
  return l;
}

CParsedEdit* Feld(QWidget* eltern, int id, int x, int y, int b) {
  auto* e = new CParsedEdit(eltern);
  e->setGeometry(x, y, b, 22);
  kwxui::SetzeId(e, id);
  return e;
}
}  // namespace

CDlgPageAbschnitte::CDlgPageAbschnitte(QWidget* parent, CQEBDoc& doc, CQebAbschnitt* abschnitt,
                                       std::vector<CSystem>* systeme, CQEBView* ansicht)
    : CKWXDialog(IDD, parent, nullptr, EigenerPrompt), doc_(doc), abschnitt_(abschnitt), systeme_(systeme),
      ansicht_(ansicht) {
  setWindowFlags(Qt::Widget);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(9);
  setFont(f);

  QLabel* lBez = Beschriftung(this, QStringLiteral("Be&zeichnung"), 4, 6, 84);
  bezeich_ = Feld(this, 1003, 90, 4, 260);
  lBez->setBuddy(bezeich_);
  bezeich_->setMaxLength(40);
  QLabel* lSys = Beschriftung(this, QStringLiteral("&System"), 362, 6, 50);
  system_ = new QComboBox(this);
  lSys->setBuddy(system_);
  system_->setGeometry(412, 4, 290, 22);
  kwxui::SetzeId(system_, 1013);
  label1191_ = Beschriftung(this, QStringLiteral("&Durchmesser"), 4, 32, 84, 1191);
  durchm_ = new QComboBox(this);
  durchm_->setGeometry(90, 30, 100, 22);
  kwxui::SetzeId(durchm_, 1005);
  label1191_->setBuddy(durchm_);
  Beschriftung(this, QStringLiteral("Anmerkung"), 200, 32, 70);
  anmerk_ = Feld(this, 1257, 272, 30, 430);
  anmerk_->setMaxLength(100);
  mitText_ = new QCheckBox(QStringLiteral("MIT Text"), this);
  mitText_->setGeometry(4, 58, 90, 20);
  kwxui::SetzeId(mitText_, 1088);
  alternativ_ = new QCheckBox(QStringLiteral("Alternativ"), this);
  alternativ_->setGeometry(96, 58, 96, 20);
  kwxui::SetzeId(alternativ_, 1009);
  Beschriftung(this, QStringLiteral("ca. Länge [m]"), 200, 58, 84);
  laenge_ = Feld(this, 1092, 286, 56, 70);
  Beschriftung(this, QStringLiteral("Materialpreis (*)"), 366, 58, 110);
  // The material price may be typed once; leaving it makes it read-only.
  material_ = Feld(this, 1026, 478, 56, 90);
  Beschriftung(this, QString(), 572, 58, 40, 1242);
  Beschriftung(this, QStringLiteral("(* incl. Kdn-Rabatt)"), 612, 58, 130);

  // Set-up: the grid takes the list box's place with its row editor, and
  // the column headings follow the editor's cells (behind its marker strip).
  const int kopfY = 84, gridX = 4;
  auto* platzhalter = new QWidget(this);
  platzhalter->setGeometry(gridX, kopfY + 20, 700, 240);
  kwxui::SetzeId(platzhalter, 1002);
  grid_ = CKWXGrid::CreateAtControl(1002, this);
  auto* zeile = new CListDlgArtikel;
  zeile->Abschnitt = [this] { return abschnitt_; };
  zeile->Hinweis = [this](const std::string& t) { ShowPrompt(t); };
  grid_->SetListDlg(zeile, BreiterBildschirm() ? 11 : 10);
  grid_->ZeileGeaendert = [this](int) {
    if (ansicht_) ansicht_->ZeileGeaendert();
  };
  seitenZeilen_ = BreiterBildschirm() ? 12 : 10;
  auto kopf = [&](const char* text, int id, Qt::Alignment ausrichtung, int labelId = -1) {
    koepfe_.push_back({id, Beschriftung(this, QString::fromUtf8(text), 0, kopfY, 0),
                       labelId > 0 ? Beschriftung(this, QString(), 0, kopfY, 0, labelId) : nullptr, ausrichtung});
  };
  kopf("Pos", 1024, Qt::AlignLeft);
  kopf("ArtikelNr.", 1022, Qt::AlignLeft);
  kopf("Bezeichnung", 1008, Qt::AlignLeft);
  kopf("EP", 1011, Qt::AlignRight, 1240);
  kopf("Anz", 1010, Qt::AlignRight);
  kopf("GP", 1021, Qt::AlignRight, 1241);
  kopf("Alt", 1087, Qt::AlignHCenter);

  connect(system_, &QComboBox::activated, this, [this](int i) { SystemGewaehlt(i); });
  connect(durchm_, &QComboBox::activated, this, [this](int i) { DurchmesserGewaehlt(i); });
  connect(alternativ_, &QCheckBox::clicked, this, [this] {
    WerteAustauschen(true);
    if (abschnitt_ && ansicht_) ansicht_->SummenAktualisieren();
    doc_.SetModifiedFlag(true);
  });
  connect(mitText_, &QCheckBox::clicked, this, [this] {
    WerteAustauschen(true);
    doc_.SetModifiedFlag(true);
  });
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  ZeigeAbschnitt();
  if (!doc_.Abschnitte.empty()) {
    doc_.AktAbschnitt = doc_.Abschnitte.front().get();
    int n = 1;
    for (auto& z : doc_.AktAbschnitt->ArtikelListe) z->ZeilenNr = n++;
  }
  if (grid_->GetZeilenAnzahl() > 0) grid_->SetAktZeile(0);
  resize(816, kopfY + 20 + grid_->height() + 30);
  KoepfeSetzen();
  qansicht::MasseNachInhalt(this);
  KoepfeSetzen();
  ZeilenStrecken();
  Einrichten();
}

void CDlgPageAbschnitte::resizeEvent(QResizeEvent* event) {
  CKWXDialog::resizeEvent(event);
  ZeilenStrecken();
}

void CDlgPageAbschnitte::ZeilenStrecken() {
  const int rechts = width() - 4;
  system_->resize(std::max(system_->minimumSizeHint().width(), rechts - system_->x()), system_->height());
  // The remark ends where the system list ends, as on the form.
  const int ende = system_->geometry().right() + 1;
  anmerk_->resize(std::max(anmerk_->minimumSizeHint().width(), ende - anmerk_->x()), anmerk_->height());
}

void CDlgPageAbschnitte::KoepfeSetzen() {
  CListDlgArtikel* zeile = ZeilenDialog();
  if (!grid_ || !zeile) return;
  // The cells lie behind the grid's frame and the row's marker strip; the
  // headings stand in one line right above the grid, as high as the
  // tallest needs. The headings of the prices and the count stand at their
  // column's right end as the numbers do (the currency last, a space after
  // the heading), the switch's in the middle, the others at the left end:
  // so no two headings meet at the line between their columns.
  const int versatz = grid_->x() + grid_->frameWidth();
  const int abstand = fontMetrics().horizontalAdvance(QLatin1Char(' '));
  int hoehe = 20;
  for (const Kopf& k : koepfe_)
    for (QLabel* l : {k.text, k.waehrung})
      if (l) hoehe = std::max(hoehe, l->minimumSizeHint().height());
  const int oben = grid_->y() - hoehe;
  for (const Kopf& k : koepfe_) {
    const auto s = zeile->Zelle(k.spalte);
    const int links = versatz + s.x + 2, rechts = versatz + s.x + s.breite - 2;
    int ende = rechts;
    if (k.waehrung) {
      const int b = std::max(k.waehrung->minimumSizeHint().width(), 1);
      k.waehrung->setGeometry(rechts - b, oben, b, hoehe);
      ende = rechts - b - abstand;
    }
    k.text->setAlignment(k.ausrichtung | Qt::AlignVCenter);
    k.text->setGeometry(links, oben, std::max(ende - links, 1), hoehe);
  }
}

void CDlgPageAbschnitte::SetzeWaehrung(const QString& waehrung) {
  for (int id : {1240, 1241, 1242})
    if (auto* l = qobject_cast<QLabel*>(GetDlgItem(id))) l->setText(waehrung);
  KoepfeSetzen();
}

CDlgPageAbschnitte::~CDlgPageAbschnitte() { Abbau = true; }

CListDlgArtikel* CDlgPageAbschnitte::ZeilenDialog() const {
  return grid_ ? static_cast<CListDlgArtikel*>(grid_->ListDlg()) : nullptr;
}

const std::string& CDlgPageAbschnitte::GetSektion() {
  static const std::string s = "CDlgPageAbschnitte";
  return s;
}

int CDlgPageAbschnitte::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  if (!abschnitt_) return 1;
  abschnitt_->Rabatt.PruefeGrenzen(meldungen, fehlerIds);
  return meldungen.empty() ? 1 : 0;
}

int CDlgPageAbschnitte::WertGeaendert(CWerte* wert) {
  doc_.SetModifiedFlag(true);
  if (!abschnitt_) return 0;
  // The section's price values change the totals.
  if (wert == &abschnitt_->Materialpreis || wert == &abschnitt_->Rabatt || wert == &abschnitt_->Zuschlag) {
    if (ansicht_) ansicht_->SummenAktualisieren();
    return 1;
  }
  return 0;
}

int CDlgPageAbschnitte::OnWertGeaendert(int, CWerte* wert) {
  WerteAustauschen(true);
  if (abschnitt_) abschnitt_->WertGeaendert(wert);
  WertGeaendert(wert);
  WerteAustauschen(false);
  return 1;
}

bool CDlgPageAbschnitte::DatenAustausch(bool speichern) {
  if (!abschnitt_) return true;
  if (speichern) {
    abschnitt_->Alternativ = alternativ_->isChecked() ? 1 : 0;
    abschnitt_->MitText = mitText_->isChecked() ? 1 : 0;
  } else {
    alternativ_->setChecked(abschnitt_->Alternativ == 1);
    mitText_->setChecked(abschnitt_->MitText == 1);
  }
  return true;
}

void CDlgPageAbschnitte::Binden() {
  AlleWerteAbmelden();
  Objekt = abschnitt_;
  if (!abschnitt_) return;
  const std::pair<CParsedEdit*, CWerte*> bindung[] = {{bezeich_, &abschnitt_->Bezeich},
                                                      {laenge_, &abschnitt_->Laenge},
                                                      {anmerk_, &abschnitt_->Anmerk},
                                                      {material_, &abschnitt_->Materialpreis}};
  for (auto [edit, wert] : bindung) {
    edit->SubclassWert(wert, this);
    WertAnmelden(wert);
  }
}

void CDlgPageAbschnitte::ZeigeAbschnitt() {
  if (!abschnitt_) return;
  laedt_ = true;
  doc_.AktAbschnitt = abschnitt_;
  if (!gebunden_) {
    gebunden_ = true;
    system_->clear();
    if (systeme_)
      for (std::size_t i = 0; i < systeme_->size(); ++i) {
        std::string t;
        (*systeme_)[i].Text(t, 1);
        system_->addItem(QString::fromStdString(t), int(i));
      }
  }
  Binden();
  // The system entry of the section's system number (the section keeps the
  // short text, the list shows the numbered one).
  int index = -1;
  if (systeme_)
    for (int i = 0; i < system_->count(); ++i) {
      const int k = system_->itemData(i).toInt();
      if (k >= 0 && k < int(systeme_->size()) && (*systeme_)[std::size_t(k)].SysNr == abschnitt_->SysNr.Wert &&
          !abschnitt_->System.Text.empty()) {
        index = i;
        break;
      }
    }
  system_->setCurrentIndex(index);
  FuelleDurchmesser();
  vorherSystem_ = abschnitt_->System.Text;
  vorherDurchm_ = abschnitt_->Durchm.Wert;
  vorherSysNr_ = abschnitt_->SysNr.Wert;
  WerteAustauschen(false);
  SetzeLabel1191();
  laedt_ = false;
  GridFuellen();
}

void CDlgPageAbschnitte::FuelleDurchmesser() {
  durchm_->clear();
  if (!abschnitt_) return;
  CSystem system;
  if (CDaBa* db = QebUmgebung().Katalog; db && db->SucheSystem(abschnitt_->SysNr.Wert, system))
    CComboZugriff(durchm_).FuelleListe(system.Durchmesser, '|', true, false);
  durchm_->setCurrentIndex(-1);
  if (abschnitt_->Durchm.Wert != 0) CComboZugriff(durchm_).SelectWert(abschnitt_->Durchm.Wert);
}

void CDlgPageAbschnitte::SetzeLabel1191() {
  const bool schacht = abschnitt_ && abschnitt_->SysNr.Wert == 5;
  // The label's text as the section shows it, without an underlined
  // letter: Alt+D belongs to the menu "Datei".
  label1191_->setText(
      QString::fromStdString(Text(schacht ? qansicht::IDS_SCHACHTINNENMASS : qansicht::IDS_DURCHMESSER)));
}

void CDlgPageAbschnitte::GridFuellen() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  grid_->setUpdatesEnabled(false);
  grid_->AllesLeeren();
  grid_->hide();
  const bool uebersicht = ansicht_ && ansicht_->Uebersicht();
  int gezeigt = 0;
  if (abschnitt_) {
    int n = 1;
    for (auto& z : abschnitt_->ArtikelListe) {
      if (uebersicht && z->Anzahl.Wert == 0.0 && z->PosArt != 1) continue;
      z->ZeilenNr = n++;
      grid_->AddZeile(z.get());
      ++gezeigt;
    }
  }
  const bool unterdrueckt = ansicht_ && ansicht_->GridUnterdrueckt();
  if (!(uebersicht && gezeigt == 0) && !unterdrueckt) grid_->show();
  if (abschnitt_) doc_.AktAbschnitt = abschnitt_;
  grid_->setUpdatesEnabled(true);
  if (gezeigt > 0) grid_->SetAktZeile(0);
  QApplication::restoreOverrideCursor();
}

void CDlgPageAbschnitte::Loslassen() {
  grid_->AllesLeeren();
  grid_->hide();
  AlleWerteAbmelden();
  Objekt = nullptr;
  abschnitt_ = nullptr;
  for (CParsedEdit* e : {bezeich_, anmerk_}) e->SetWert(&leerText_);
  for (CParsedEdit* e : {laenge_, material_}) e->SetWert(&leerZahl_);
  for (CParsedEdit* e : {bezeich_, anmerk_, laenge_, material_}) {
    e->clear();
    e->setModified(false);
  }
  system_->setCurrentIndex(-1);
  durchm_->clear();
  for (QCheckBox* c : {mitText_, alternativ_}) c->setChecked(false);
  vorherSystem_.clear();
  vorherDurchm_ = 0;
  vorherSysNr_ = -1;
}

void CDlgPageAbschnitte::Neuanzeige() {
  AlleWerteAbmelden();
  for (CParsedEdit* e : {bezeich_, anmerk_, laenge_, material_}) e->clear();
  ZeigeAbschnitt();
  SetzeLabel1191();
  WerteAustauschen(false);
}

void CDlgPageAbschnitte::ShowPrompt(const std::string& text) {
  if (PromptFenster) PromptFenster->ZeigeMeldung(text.empty() ? 0 : 3, &text);
}

void CDlgPageAbschnitte::Skalieren(double fx, double fy) {
  const QFont alt = font();
  QFont f = alt;
  if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * fy);
  setFont(f);
  // The row editor adapts itself (its cells and its font, once); the
  // grid's rows take its height, the grid its width.
  if (grid_) grid_->setFont(alt);
  if (CListDlgArtikel* zeile = ZeilenDialog()) zeile->PasseAnBildschirm(fx, fy);
  qansicht::MasseNachInhalt(this);
  KoepfeSetzen();
  GridFuellen();
  // The grid with its row editor stays inside the page, the prompt line
  // below it.
  if (grid_) {
    const QRect g = grid_->geometry();
    resize(std::max(width(), g.right() + 1 + 4), std::max(height(), g.bottom() + 1 + 30));
  }
}

void CDlgPageAbschnitte::Geaendert() {
  doc_.SetModifiedFlag(true);
  if (abschnitt_) abschnitt_->Art = 0;
}

void CDlgPageAbschnitte::SystemGewaehlt(int index) {
  if (!abschnitt_ || !systeme_ || index < 0 || index >= system_->count()) return;
  // A group heading ("@...") is not a system: the choice moves on to the
  // entry beyond it, away from the system chosen before.
  if (system_->itemText(index).startsWith('@')) {
    int vorher = -1;
    for (int i = 0; i < system_->count(); ++i) {
      const int k = system_->itemData(i).toInt();
      if ((*systeme_)[std::size_t(k)].SysNr == vorherSysNr_) vorher = i;
    }
    index = (vorher >= 0 && vorher < index) ? index + 1 : index - 1;
    if (index < 0 || index >= system_->count()) return;
    system_->setCurrentIndex(index);
  }
  const CSystem& sys = (*systeme_)[std::size_t(system_->itemData(index).toInt())];
  std::string text;
  sys.Text(text, 0);
  Geaendert();
  if (text != vorherSystem_) {
    vorherSystem_ = text;
    abschnitt_->System.Text = text;
    abschnitt_->SysNr.Wert = sys.SysNr;
    if (CDaBa* db = QebUmgebung().Katalog) db->LiesAusschrText(sys.SysNr, 1, abschnitt_->AusschrText);
    if (abschnitt_->AbschnNr.Wert == 1) {
      doc_.ErsteSysNr = sys.SysNr;
    }
    // The row dialog lets go of its line before the lines are deleted.
    grid_->AllesLeeren();
    abschnitt_->DeleteArtList();
    FuelleDurchmesser();
    if (abschnitt_->Durchm.Wert != 0) {
      abschnitt_->Search(sys.SysNr, abschnitt_->Durchm.Wert);
      CComboZugriff(durchm_).SelectWert(abschnitt_->Durchm.Wert);
    }
    GridFuellen();
    if (ansicht_) ansicht_->SummenAktualisieren();
  }
  vorherSysNr_ = sys.SysNr;
  if (ansicht_) ansicht_->UebersichtAus();
  vorherDurchm_ = abschnitt_->Durchm.Wert;
  SetzeLabel1191();
  WerteAustauschen(false);
}

void CDlgPageAbschnitte::DurchmesserGewaehlt(int index) {
  if (!abschnitt_ || index < 0) return;
  const std::string text = durchm_->itemText(index).toStdString();
  const int neu = std::atoi(text.c_str());
  abschnitt_->Durchm.Wert = neu;
  Geaendert();
  if (neu == vorherDurchm_) return;
  // The lines typed so far: their quantities move to the new diameter's
  // lines of the same article.
  std::vector<std::unique_ptr<CQebArtikel>> sicherung;
  for (auto& z : abschnitt_->ArtikelListe) {
    auto kopie = std::make_unique<CQebArtikel>();
    z->KopiereWerte(*kopie);
    kopie->Anzahl.Wert = z->Anzahl.Wert;
    kopie->Alternativ = z->Alternativ;
    sicherung.push_back(std::move(kopie));
  }
  grid_->AllesLeeren();
  abschnitt_->DeleteArtList();
  if (!abschnitt_->System.Text.empty()) abschnitt_->Search(abschnitt_->SysNr.Wert, neu);
  for (auto& alt : sicherung) {
    if (alt->Anzahl.Wert == 0.0) continue;
    const std::string nr = NeueArtikelNr(alt->ArtNr.Text, vorherDurchm_, neu);
    for (auto& z : abschnitt_->ArtikelListe)
      if (z->ArtNr.Text == nr) {
        z->Anzahl.Wert = alt->Anzahl.Wert;
        z->Alternativ = alt->Alternativ;
        z->BerechnePreise();
      }
  }
  vorherDurchm_ = neu;
  GridFuellen();
  if (ansicht_) ansicht_->SummenAktualisieren();
  CComboZugriff(durchm_).SelectText(text);
}

std::string CDlgPageAbschnitte::NeueArtikelNr(const std::string& artNr, int alterDurchm, int neuerDurchm) {
  const std::string alt = zv::text::format("%02d", alterDurchm / 10);
  const std::string neu = zv::text::format("%02d", neuerDurchm / 10);
  if (artNr.size() >= alt.size() && artNr.compare(artNr.size() - alt.size(), alt.size(), alt) == 0)
    return artNr.substr(0, artNr.size() - 2) + neu;
  return artNr;
}

void CDlgPageAbschnitte::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  CKWXDialog::keyPressEvent(event);
}

bool CDlgPageAbschnitte::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Shift) {
      umschalt_ = event->type() == QEvent::KeyPress;
      if (ansicht_) ansicht_->SetzeUmschalt(umschalt_);
    }
    if (event->type() == QEvent::KeyPress && k->key() == Qt::Key_Escape && ansicht_) {
      // Esc belongs to the main form view.
      QApplication::sendEvent(ansicht_, event);
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && watched == material_) {
    WerteAustauschen(true);
    doc_.SetModifiedFlag(true);
    material_->SetzeNurLesen(true);
  }
  return CKWXDialog::eventFilter(watched, event);
}
