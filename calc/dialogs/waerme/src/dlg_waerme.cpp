#include "calc/dialogs/waerme/dlg_waerme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

#include "calc/dialogs/anlage/massenstrom_dialog.h"
#include "calc/dialogs/waerme/dlg_wrzdbinfo.h"
#include "calc/masterdata/hrstinfo.h"
#include "calc/dialogs/waerme/dlg_wrzsuche.h"
#include "calc/dialogs/waerme/waerme_brief.h"
#include "calc/dialogs/waerme/waerme_datenbank.h"
#include "calc/dialogs/waerme/waerme_seiten.h"
#include "calc/dialogs/waerme/wrztyp.h"
#include "calc/plant/aufbau.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::dlg::waerme {

namespace {

CDatenbank* Db() { return zv::plant::Datenbank(); }
CWaermeDBTabelle* Wdb() {
  CDatenbank* db = Db();
  return db && db->m_pWaermeDB && db->m_pWaermeDB->IstOffen() ? db->m_pWaermeDB.get() : nullptr;
}
CHerstellTabelle* Herstell() {
  CDatenbank* db = Db();
  return db && db->m_pHerstell && db->m_pHerstell->IstOffen() ? db->m_pHerstell.get() : nullptr;
}

QLabel* Label(QWidget* eltern, int id, const QString& text) {
  auto* l = new QLabel(text, eltern);
  if (id) kwxui::SetzeId(l, id);
  return l;
}

// A label with a mnemonic gets the control beside it in its grid row as
// buddy, so that Alt+letter reaches the control and the "&" is not shown.
void SetzeBuddies(QWidget* seite) {
  for (QGridLayout* g : seite->findChildren<QGridLayout*>())
    for (int r = 0; r < g->rowCount(); ++r) {
      QLayoutItem* a = g->itemAtPosition(r, 0);
      QLayoutItem* b = g->itemAtPosition(r, 1);
      auto* l = a ? qobject_cast<QLabel*>(a->widget()) : nullptr;
      if (l && b && b->widget() && l->text().contains(QLatin1Char('&'))) l->setBuddy(b->widget());
    }
}

// The picture of the flue spigot in frame 1641: the appliance with its
// spigot, with the outer air pipe of an air-flue system (system kind mask
// 0x00010000) around it.
class StutzenBild : public QFrame {
 public:
  StutzenBild(const CWaerme& w, QWidget* eltern) : QFrame(eltern), w_(w) {
    setFrameShape(QFrame::Box);
    setMinimumSize(90, 90);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(10, 10, -10, -10);
    const QRectF kessel(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(kessel);
    const bool luft = w_.m_Aufbau && w_.m_Aufbau->PasstSystemArt(0x00010000);
    const double b = r.width() * 0.28;
    const QRectF stutzen(r.center().x() - b / 2, r.top() + 4, b, kessel.top() - r.top() - 4);
    if (luft) {
      p.setBrush(QColor(200, 230, 255));
      p.drawRect(stutzen.adjusted(-b * 0.35, 0, b * 0.35, 0));
    }
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(stutzen);
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    p.drawLine(QPointF(stutzen.center().x(), stutzen.bottom() - 2), QPointF(stutzen.center().x(), r.top()));
  }

 private:
  const CWaerme& w_;
};

kwx::Answer Frage(const std::string& text, kwx::Icon icon = kwx::Icon::Question) {
  return kwx::messages().messageBox(text, {}, kwx::Buttons::YesNo, icon);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and layout (template 102).

CDlgWaerme::CDlgWaerme(std::unique_ptr<CWaerme> kopie, QWidget* parent, int vorlage)
    : CZvnDialog(vorlage, parent, kopie.get(), KeinPrompt), kopie_(std::move(kopie)) {
  HilfeId = 130;
  if (CDatenbank* db = Db()) {
    mitTabelle_ = ProfilLeseInt("Global", "WDBPreOpen", 1) == 0;
    db->WaermeDBOeffnen(true);
  }
  auto* haupt = new QVBoxLayout(this);

  // Maker and type.
  auto* g1 = new QGroupBox(QStringLiteral("Hersteller/Typ"), this);
  kwxui::SetzeId(g1, 1310);
  auto* l1 = new QGridLayout(g1);
  brennstoff_ = new QComboBox(g1);
  kwxui::SetzeId(brennstoff_, 123);
  hersteller_ = new QComboBox(g1);
  hersteller_->setEditable(true);
  hersteller_->setInsertPolicy(QComboBox::NoInsert);
  kwxui::SetzeId(hersteller_, 107);
  typ_ = new CComboWrzTyp(g1);
  kwxui::SetzeId(typ_, 108);
  info_ = new QPushButton(QStringLiteral("i"), g1);
  kwxui::SetzeId(info_, 1645);
  info_->setToolTip(QStringLiteral("Informationen über Hersteller."));
  speichern_ = new QPushButton(QStringLiteral("Speichern"), g1);
  kwxui::SetzeId(speichern_, 1238);
  speichern_->setToolTip(QStringLiteral("Wärmeerzuegerdaten in Datenbank speichern."));
  suche_ = new QPushButton(QStringLiteral("Suchen"), g1);
  kwxui::SetzeId(suche_, 1239);
  suche_->setToolTip(QStringLiteral("Feuerstätte suchen."));
  frage_ = new QPushButton(QStringLiteral("?"), g1);
  kwxui::SetzeId(frage_, 1757);
  frage_->setToolTip(
      QStringLiteral("Feuerstättendaten nicht in der Datenbank? Kenndaten per Email erfragen."));
  auto* jahr = new CParsedEdit(g1);
  kwxui::SetzeId(jahr, 109);
  auto* ce = new CParsedEdit(g1);
  kwxui::SetzeId(ce, 110);
  ce->hide();
  auto* ceLabel = Label(g1, 1453, QStringLiteral("CENR"));
  ceLabel->hide();
  auto* beschreibung = new CParsedEdit(g1);
  kwxui::SetzeId(beschreibung, 1594);
  auto* art = new QComboBox(g1);  // the appliance kind of the page for several heat generators
  kwxui::SetzeId(art, 1215);
  art->hide();
  auto* tausch = new QPushButton(QStringLiteral("Tauschen"), g1);
  kwxui::SetzeId(tausch, 1240);
  tausch->hide();
  auto* zug = new QPushButton(QStringLiteral("Zugberechn&ung..."), g1);  // the page for several heat generators
  kwxui::SetzeId(zug, 1587);
  zug->hide();
  l1->addWidget(Label(g1, 0, QStringLiteral("B&rennstoffart")), 0, 0);
  l1->addWidget(brennstoff_, 0, 1, 1, 2);
  l1->addWidget(Label(g1, 0, QStringLiteral("&Hersteller")), 1, 0);
  l1->addWidget(hersteller_, 1, 1, 1, 2);
  l1->addWidget(info_, 1, 3);
  l1->addWidget(Label(g1, 0, QStringLiteral("T&ype")), 2, 0);
  l1->addWidget(typ_, 2, 1, 1, 2);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(suche_);
  knoepfe->addWidget(speichern_);
  knoepfe->addWidget(frage_);
  knoepfe->addWidget(tausch);
  knoepfe->addStretch();
  l1->addLayout(knoepfe, 5, 1, 1, 3);
  l1->addWidget(zug, 6, 1, Qt::AlignLeft);
  l1->addWidget(Label(g1, 0, QStringLiteral("B&au-/Erfassungsjahr")), 3, 0);
  l1->addWidget(jahr, 3, 1);
  l1->addWidget(Label(g1, 1610, QStringLiteral("Beschreibung")), 4, 0);
  l1->addWidget(beschreibung, 4, 1, 1, 2);
  l1->addWidget(art, 4, 1, 1, 2);
  l1->addWidget(ceLabel, 3, 2);
  l1->addWidget(ce, 3, 3);
  l1->setColumnStretch(1, 1);
  haupt->addWidget(g1);

  // Firing data: full load, part load, set point.
  auto* g2 = new QGroupBox(QStringLiteral("Feuerungstechnische Daten"), this);
  kwxui::SetzeId(g2, 1311);
  auto* l2 = new QGridLayout(g2);
  teillast_ = new QCheckBox(QStringLiteral("Tei&llast"), g2);
  kwxui::SetzeId(teillast_, 128);
  teillast_->setToolTip(QString::fromStdString(zv::text::loadString(10432)));
  einstellwert_ = new QCheckBox(QStringLiteral("Einstellwert"), g2);
  kwxui::SetzeId(einstellwert_, 1324);
  einstellwert_->setToolTip(QString::fromStdString(zv::text::loadString(10433)));
  l2->addWidget(Label(g2, 0, QStringLiteral("Volllast")), 0, 1);
  l2->addWidget(teillast_, 0, 2);
  l2->addWidget(einstellwert_, 0, 3);
  struct Zeile { int label; const char* text; int vl, tl, ew, einheit; const char* einheitText; };
  const Zeile zeilen[] = {
      {1036, "&Nennwärmeleistung", 1035, 124, 130, 129, "kW"},
      {1037, "Wirkungs&grad", 103, 106, 131, 1042, "%"},
      {1038, "Volumenkonzentration CO&2", 101, 114, 132, 1570, "%"},
      {0, "Abgas&massenstrom", 111, 115, 133, 1039, "kg/s"},
      {0, "Abgas&temperatur", 112, 116, 134, 1040, "°C"},
      {1046, "&Förderdruck", 113, 117, 135, 1041, "Pa"},
      {1048, "tatsächlicher Überdruck", 118, 138, 139, 1045, "Pa"},
  };
  int z = 1;
  for (const Zeile& r : zeilen) {
    l2->addWidget(Label(g2, r.label, QString::fromUtf8(r.text)), z, 0);
    for (int s = 0; s < 3; ++s) {
      auto* e = new CParsedEdit(g2);
      kwxui::SetzeId(e, s == 0 ? r.vl : s == 1 ? r.tl : r.ew);
      l2->addWidget(e, z, 1 + s);
    }
    l2->addWidget(Label(g2, r.einheit, QString::fromUtf8(r.einheitText)), z, 4);
    ++z;
  }
  // The fireplace opening takes the place of the first two rows.
  auto* breite = new CParsedEdit(g2);
  kwxui::SetzeId(breite, 1044);
  breite->hide();
  l2->addWidget(breite, 1, 1);
  auto* hoehe = new CParsedEdit(g2);
  kwxui::SetzeId(hoehe, 104);
  hoehe->hide();
  l2->addWidget(hoehe, 2, 1);
  for (int id : {1048, 1045, 118, 138, 139}) kwxui::GetDlgItem(this, id)->hide();
  druckgrenze_ = new QCheckBox(QStringLiteral("max. zulässiger Unterdruck"), g2);
  kwxui::SetzeId(druckgrenze_, 1772);
  l2->addWidget(druckgrenze_, z, 0);
  for (int s = 0; s < 2; ++s) {
    auto* e = new CParsedEdit(g2);
    kwxui::SetzeId(e, s == 0 ? 1071 : 1072);
    l2->addWidget(e, z, 1 + s);
  }
  l2->addWidget(Label(g2, 1047, QStringLiteral("Pa")), z++, 4);
  l2->addWidget(Label(g2, 0, QStringLiteral("Verhältnis Luft-/Abgasm&enge")), z, 0);
  auto* verhaeltnis = new CParsedEdit(g2);
  kwxui::SetzeId(verhaeltnis, 1070);
  l2->addWidget(verhaeltnis, z, 1);
  for (int c = 1; c <= 3; ++c) l2->setColumnStretch(c, 1);
  haupt->addWidget(g2);

  // Flue spigot and combustion-air connection.
  auto* g3 = new QGroupBox(QStringLiteral("Abgasstutzen"), this);
  kwxui::SetzeId(g3, 1312);
  auto* l3 = new QGridLayout(g3);
  form_ = new QComboBox(g3);
  kwxui::SetzeId(form_, 121);
  form_->addItems({QStringLiteral("rund"), QStringLiteral("quadratisch"), QStringLiteral("rechteckig")});
  luft_ = new QComboBox(g3);
  kwxui::SetzeId(luft_, 1216);
  luft_->addItems({QStringLiteral("-"), QStringLiteral("konzentrisch"), QStringLiteral("separat")});
  l3->addWidget(Label(g3, 0, QStringLiteral("Abgas. &Querschnittsform")), 0, 0);
  l3->addWidget(form_, 0, 1);
  l3->addWidget(Label(g3, 125, QStringLiteral("&Durchmesser (1)")), 1, 0);
  auto* d = new CParsedEdit(g3);
  kwxui::SetzeId(d, 120);
  l3->addWidget(d, 1, 1);
  l3->addWidget(Label(g3, 1043, QStringLiteral("m")), 1, 2);
  l3->addWidget(Label(g3, 126, QStringLiteral("lichte Weite &2")), 2, 0);
  auto* d2 = new CParsedEdit(g3);
  kwxui::SetzeId(d2, 122);
  l3->addWidget(d2, 2, 1);
  l3->addWidget(Label(g3, 127, QStringLiteral("m")), 2, 2);
  l3->addWidget(Label(g3, 0, QStringLiteral("Verbrennungsluftanschluss")), 3, 0);
  l3->addWidget(luft_, 3, 1);
  l3->addWidget(Label(g3, 1584, QStringLiteral("Durchm. Verbrennungsluft. (2)")), 4, 0);
  auto* dl = new CParsedEdit(g3);
  kwxui::SetzeId(dl, 136);
  l3->addWidget(dl, 4, 1);
  l3->addWidget(Label(g3, 137, QStringLiteral("m")), 4, 2);
  massenstrom_ = new QPushButton(QStringLiteral("m"), g3);
  kwxui::SetzeId(massenstrom_, 1750);
  massenstrom_->hide();
  l3->addWidget(massenstrom_, 0, 2);
  stutzenBild_ = new StutzenBild(*kopie_, g3);
  kwxui::SetzeId(stutzenBild_, 1641);
  l3->addWidget(stutzenBild_, 0, 3, 5, 1);
  l3->setColumnStretch(1, 1);
  haupt->addWidget(g3);
  haupt->addStretch();

  SetBlauerText(1310);
  SetBlauerText(1311);
  SetBlauerText(1312);
  SetzeBuddies(this);
  for (QComboBox* c : {brennstoff_, hersteller_, static_cast<QComboBox*>(typ_)}) {
    c->setMinimumWidth(240);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  art->setMinimumWidth(240);
  info_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  info_->setFixedWidth(28);

  connect(brennstoff_, qOverload<int>(&QComboBox::activated), this, [this] { OnBrennstoffGewaehlt(); });
  connect(hersteller_, qOverload<int>(&QComboBox::activated), this, [this] { OnHerstellerGewaehlt(); });
  connect(typ_, qOverload<int>(&QComboBox::activated), this, [this] { OnTypGewaehlt(); });
  // The chosen shape is the copy's before the rows are set up and the values
  // shown again, else the list would show the old shape at once.
  connect(form_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index >= 0) kopie_->m_Querschnittsform.Wert = static_cast<std::int16_t>(index);
    OnQuerschnittsform();
  });
  connect(luft_, qOverload<int>(&QComboBox::activated), this, [this] { OnLuftanschluss(); });
  connect(teillast_, &QCheckBox::clicked, this, [this] { OnTeillast(); });
  connect(einstellwert_, &QCheckBox::clicked, this, [this] { OnEinstellwert(); });
  connect(druckgrenze_, &QCheckBox::clicked, this, [this] { OnDruckgrenze(); });
  connect(speichern_, &QPushButton::clicked, this, [this] { SpeichereInDatenbank(); });
  connect(suche_, &QPushButton::clicked, this, [this] { OnSuche(); });
  connect(info_, &QPushButton::clicked, this, [this] { OnHerstellerInfo(); });
  connect(frage_, &QPushButton::clicked, this, [this] { OnFeuerstaetteErfragen(); });
  connect(massenstrom_, &QPushButton::clicked, this, [this] { OnMassenstromHilfe(); });
}

CDlgWaerme::~CDlgWaerme() {
  // A replaced record is removed for good when the page goes.
  if (ersetzt_)
    if (CWaermeDBTabelle* wdb = Wdb()) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      Db()->PackeTabelle(*wdb);
      QApplication::restoreOverrideCursor();
    }
  if (mitTabelle_)
    if (CDatenbank* db = Db()) db->WaermeDBOeffnen(false);
}

CParsedEdit* CDlgWaerme::Edit(int id) const { return dynamic_cast<CParsedEdit*>(kwxui::GetDlgItem(this, id)); }

void CDlgWaerme::Binde(CWerte& w) {
  WertAnmelden(&w);
  if (CParsedEdit* e = Edit(w.ControlId)) e->SetWert(&w);
  if (w.EinheitLabelId)
    if (QWidget* l = kwxui::GetDlgItem(this, w.EinheitLabelId))
      if (auto* label = qobject_cast<QLabel*>(l)) label->setText(QString::fromStdString(w.GetEinheitName()));
}

void CDlgWaerme::Loese(CWerte& w) { WertAbmelden(&w); }

void CDlgWaerme::SetzeLabel(int id, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(kwxui::GetDlgItem(this, id))) l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(this, id))) b->setText(text);
}

int CDlgWaerme::FeuerstaettenArt() const { return kopie_->m_Aufbau ? kopie_->m_Aufbau->FeuerstaettenArt() : 0; }

int CDlgWaerme::BrennstoffNr() const {
  const int i = kopie_->m_Brennstoff.Wert;
  if (i < 0 || i >= kMaxBrennstoffe || i > g_Brennstoffe.Letzte) return 0;
  return static_cast<int>(g_Brennstoffe.Zeilen[i].BRSTNR);
}

// ---------------------------------------------------------------------------
// Set-up.

void CDlgWaerme::OnInitDialog() {
  CZvnDialog::OnInitDialog();
  CWaerme& w = *kopie_;
  laden_ = true;
  Initialisierend = true;
  // Terms declined before: the page works without the database. A question
  // still open is asked once the page stands (below).
  if (ProfilLeseInt("WRZ", "Haftung", 0) == 2) OhneDatenbank();
  for (int i = 0; i < 3; ++i) {
    static const int ids[] = {118, 138, 139};
    ueberdruck_[i].SetBeschreibung(static_cast<std::uint16_t>(ids[i]), 0, 40, 0, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_PA,
                                   EINHEIT_PA, 0, 0, 0, 0.0, 0.0);
  }
  const bool mehrfach = zv::plant::Abfrage().MehrfachBelegung();
  // Every edit is bound once to the value it first shows; the alternatives
  // change the value behind an edit later.
  for (CWerte* v : std::initializer_list<CWerte*>{
           &w.m_Baujahr, &w.m_CeNr, &w.m_Beschreibung, &w.m_QnVL, &w.m_QnTL, &w.m_QnEW, &w.m_EtaVL, &w.m_EtaTL,
           &w.m_EtaEW, &w.m_CO2VL, &w.m_CO2TL, &w.m_CO2EW, &w.m_MassenstromVL, &w.m_MassenstromTL,
           &w.m_MassenstromEW, &w.m_TwVL, &w.m_TwTL, &w.m_TwEW, &w.m_PwVL, &w.m_PwTL, &w.m_PwEW,
           &w.m_UnterdruckMaxVL, &w.m_UnterdruckMaxTL, &w.m_LuftVerhaeltnis, &w.m_Durchmesser, &w.m_Seite2,
           &w.m_DurchmesserLuft, &w.m_OeffnungBreite, &w.m_OeffnungHoehe, &ueberdruck_[0], &ueberdruck_[1],
           &ueberdruck_[2]})
    if (CParsedEdit* e = Edit(v->ControlId)) e->SubclassWert(v, this);
  if (!mehrfach) {
    Binde(w.m_Beschreibung);
    if (ErgebnisseGueltig && w.m_Aufbau && w.m_Aufbau->Strukturcode(0) == 0 && w.m_PwuStattPw) {
      kwxui::GetDlgItem(this, 1048)->show();
      kwxui::GetDlgItem(this, 1045)->show();
      if (w.m_Einstellwert.Wert) {
        ueberdruck_[2].Wert = w.GetSchnappschussWert(1);
        Binde(ueberdruck_[2]);
        Edit(139)->show();
      } else {
        ueberdruck_[0].Wert = w.GetSchnappschussWert(1);
        Binde(ueberdruck_[0]);
        Edit(118)->show();
        if (w.m_Teillast.Wert) {
          ueberdruck_[1].Wert = w.GetSchnappschussWert(2);
          Binde(ueberdruck_[1]);
          Edit(138)->show();
        }
      }
    }
    for (int id : {118, 138, 139})
      if (CParsedEdit* e = Edit(id)) e->SetzeNurLesen(true);
  } else {
    Seitentitel += zv::text::format(" (Belegung %d, Position %d)", w.Belegung, w.Position);
    Edit(1594)->hide();
  }
  typ_->SetzeTabelle(Wdb());
  for (CWerte* v : std::initializer_list<CWerte*>{&w.m_Baujahr, &w.m_CeNr, &w.m_MassenstromVL, &w.m_MassenstromTL,
                                                  &w.m_MassenstromEW, &w.m_TwVL, &w.m_TwTL, &w.m_TwEW,
                                                  &w.m_UnterdruckMaxVL, &w.m_UnterdruckMaxTL, &w.m_LuftVerhaeltnis,
                                                  &w.m_DurchmesserLuft})
    Binde(*v);
  if (w.m_Status == 0) {
    w.m_Brennstoff.Wert = ProfilLeseInt("WRZ", "Brst", 1);
    w.m_Massenstromrechner.m_Heizwert.Wert = w.Brennstoffsatz().HU;
    w.m_Massenstromrechner.m_Modus = static_cast<std::uint32_t>(w.m_Brennstoff.Wert);
    w.m_Hersteller.Text = ProfilLeseString("WRZ", "Default", "");
  }
  const int artFst = FeuerstaettenArt();
  if (artFst == 1) {
    if (w.m_Status == 0) w.m_Brennstoff.Wert = 3;
    teillast_->setEnabled(false);
    einstellwert_->setEnabled(false);
    for (int id : {1035, 103}) Edit(id)->hide();
    for (int id : {1044, 104}) Edit(id)->show();
    Binde(w.m_OeffnungBreite);
    Binde(w.m_OeffnungHoehe);
    Edit(1044)->SetWert(&w.m_OeffnungBreite);
    Edit(104)->SetWert(&w.m_OeffnungHoehe);
    SetzeLabel(1036, QStringLiteral("Feuerraumöffnung - Bre&ite"));
    SetzeLabel(1037, QStringLiteral("- H&öhe"));
    ZeigeVariante(101);
    ZeigeVariante(113);
  } else {
    if (artFst == 3) {
      einstellwert_->setEnabled(false);
      if (w.m_Status == 0) {
        for (CWDouble* v : {&w.m_CO2VL, &w.m_CO2TL, &w.m_EtaVL, &w.m_EtaTL, &w.m_QfVL, &w.m_QfTL, &w.m_PwVL,
                            &w.m_PwTL})
          v->Status = 0;
        w.m_QnModus = 1;
      }
    }
    ZeigeAlleVarianten();
  }
  FuelleHerstellerListe();
  {
    const QSignalBlocker sperre(brennstoff_);
    brennstoff_->clear();
    for (int i = 0; i <= g_Brennstoffe.Letzte && i < kMaxBrennstoffe; ++i)
      brennstoff_->addItem(QString::fromStdString(zv::text::loadString(g_Brennstoffe.Zeilen[i].NameId)));
  }
  if (!ProfilLeseString("Global", "SprachKZ", "").empty()) {
    form_->clear();
    for (int id = 196; id <= 199; ++id) form_->addItem(QString::fromStdString(zv::text::loadString(id)));
    luft_->clear();
    luft_->addItems({QStringLiteral("-"), QString::fromStdString(zv::text::loadString(10958)),
                     QString::fromStdString(zv::text::loadString(10907))});
  }
  Edit(130)->SetzeNurLesen(w.m_Einstellwert.Wert == 0);
  AktiviereTeillastFelder(w.m_Teillast.Wert != 0);
  // A standard boiler has no switching of fields.
  if (w.m_Flagwort & 1)
    for (int id : {103, 101, 111}) Edit(id)->SetAktiv(false);
  WerteAustauschen(false);
  OnQuerschnittsform();
  OnLuftanschluss();
  Edit(1071)->SetzeNurLesen(w.m_UnterdruckGrenze.Wert == 0);
  Edit(1072)->SetzeNurLesen(w.m_UnterdruckGrenze.Wert == 0);
  info_->setVisible(DatenbankModus());
  massenstrom_->setVisible(ProfilLeseInt("WRZ", "CalcM", 0) != 0);
  typ_->ErstelleInfo();
  if (artFst == 2) RichteAbluftanlageEin();
  speichern_->setEnabled(Wdb() != nullptr);
  laden_ = false;
  Initialisierend = false;
  WerteAustauschen(false);
  if (ProfilLeseInt("WRZ", "HAFTUNG", 0) == 2) VerbergeDatenbankKnoepfe();
  brennstoff_->setFocus();
  // The database's questions (its terms, its age) are modal. They come from
  // the event loop once the page stands in its window, so that no set-up of
  // the page or of the master around it waits beneath a question; a page
  // closed before takes its pending question along.
  QTimer::singleShot(0, this, [this] { FrageNachDatenbank(); });
}

void CDlgWaerme::FrageNachDatenbank() {
  if (!PruefeHaftung()) return;
  if (ProfilLeseInt("WRZ", "HAFTUNG", 0) == 2) {
    // Declined just now: the lists and buttons of the database go.
    VerbergeDatenbankKnoepfe();
    FuelleHerstellerListe();
    speichern_->setEnabled(false);
    WerteAustauschen(false);
  }
  PruefeDatenbankStand();
}

void CDlgWaerme::VerbergeDatenbankKnoepfe() {
  for (QWidget* b : {static_cast<QWidget*>(info_), static_cast<QWidget*>(speichern_), static_cast<QWidget*>(suche_),
                     static_cast<QWidget*>(frage_)})
    b->hide();
}

void CDlgWaerme::OhneDatenbank() {
  if (CDatenbank* db = Db()) db->m_pWaermeDB.reset();
  typ_->SetzeTabelle(nullptr);
  kopie_->m_AusDatenbank = 0;
}

bool CDlgWaerme::DatenAustausch(bool speichern) {
  CWaerme& w = *kopie_;
  if (speichern) {
    if (brennstoff_->currentIndex() >= 0) w.m_Brennstoff.Wert = brennstoff_->currentIndex();
    w.m_Hersteller.Text = hersteller_->currentText().trimmed().toStdString();
    w.m_Typ.Text = typ_->currentText().trimmed().toStdString();
    if (form_->currentIndex() >= 0) w.m_Querschnittsform.Wert = form_->currentIndex();
    if (luft_->currentIndex() >= 0) w.m_Luftanschluss.Wert = luft_->currentIndex();
    w.m_Teillast.Wert = teillast_->isChecked() ? 1 : 0;
    w.m_Einstellwert.Wert = einstellwert_->isChecked() ? 1 : 0;
    w.m_UnterdruckGrenze.Wert = druckgrenze_->isChecked() ? 1 : 0;
  } else {
    const QSignalBlocker a(brennstoff_), b(hersteller_), c(typ_), d(form_), e(luft_);
    if (w.m_Brennstoff.Wert < brennstoff_->count()) brennstoff_->setCurrentIndex(w.m_Brennstoff.Wert);
    const QString h = QString::fromStdString(w.m_Hersteller.Text);
    const int hi = hersteller_->findText(h, Qt::MatchExactly);
    if (hi >= 0) hersteller_->setCurrentIndex(hi);
    hersteller_->setEditText(h);
    const QString t = QString::fromStdString(w.m_Typ.Text);
    const int ti = typ_->findText(t, Qt::MatchExactly);
    if (ti >= 0) typ_->setCurrentIndex(ti);
    typ_->setEditText(t);
    if (w.m_Querschnittsform.Wert < form_->count()) form_->setCurrentIndex(w.m_Querschnittsform.Wert);
    if (w.m_Luftanschluss.Wert < luft_->count()) luft_->setCurrentIndex(w.m_Luftanschluss.Wert);
    teillast_->setChecked(w.m_Teillast.Wert != 0);
    einstellwert_->setChecked(w.m_Einstellwert.Wert != 0);
    druckgrenze_->setChecked(w.m_UnterdruckGrenze.Wert != 0);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Alternatives of the firing rows.

void CDlgWaerme::ZeigeVariante(int gruppe) {
  CWaerme& w = *kopie_;
  const int spalten[3][3] = {{1035, 124, 130}, {103, 106, 131}, {101, 114, 132}};
  auto tausche = [&](int reihe, std::initializer_list<CWDouble*> weg, std::initializer_list<CWDouble*> hin) {
    for (CWDouble* v : weg) Loese(*v);
    int s = 0;
    for (CWDouble* v : hin) {
      Binde(*v);
      if (CParsedEdit* e = Edit(spalten[reihe][s])) e->SetWert(v);
      ++s;
    }
  };
  auto zeigeReihe = [&](int reihe, int label, int einheit, bool an) {
    for (int id : spalten[reihe]) Edit(id)->setVisible(an);
    kwxui::GetDlgItem(this, label)->setVisible(an);
    kwxui::GetDlgItem(this, einheit)->setVisible(an);
  };
  switch (gruppe) {
    case 1035:
      if (w.m_QnModus == 0) {
        tausche(0, {&w.m_VolVL, &w.m_VolTL, &w.m_VolEW}, {&w.m_QnVL, &w.m_QnTL, &w.m_QnEW});
        SetzeLabel(1036, QStringLiteral("&Nennwärmeleistung"));
        zeigeReihe(1, 1037, 1042, true);
        ZeigeVariante(103);
      } else {
        tausche(0, {&w.m_QnVL, &w.m_QnTL, &w.m_QnEW}, {&w.m_VolVL, &w.m_VolTL, &w.m_VolEW});
        SetzeLabel(1036, w.m_QnModus == 2 ? QStringLiteral("Betriebsvolume&nstrom")
                                          : QStringLiteral("Normvolume&nstrom"));
        zeigeReihe(1, 1037, 1042, false);
        for (CWDouble* v : {&w.m_EtaVL, &w.m_EtaTL, &w.m_EtaEW, &w.m_QfVL, &w.m_QfTL, &w.m_QfEW}) Loese(*v);
      }
      break;
    case 103:
      if (w.m_QnModus != 0) break;
      if (w.m_QfStattEta == 0) {
        tausche(1, {&w.m_QfVL, &w.m_QfTL, &w.m_QfEW}, {&w.m_EtaVL, &w.m_EtaTL, &w.m_EtaEW});
        SetzeLabel(1037, QStringLiteral("Wirkungs&grad"));
      } else {
        tausche(1, {&w.m_EtaVL, &w.m_EtaTL, &w.m_EtaEW}, {&w.m_QfVL, &w.m_QfTL, &w.m_QfEW});
        SetzeLabel(1037, QStringLiteral("Feuerungs&wärmeleistung"));
      }
      break;
    case 101:
      if (w.m_O2StattCO2 == 0) {
        tausche(2, {&w.m_O2VL, &w.m_O2TL, &w.m_O2EW}, {&w.m_CO2VL, &w.m_CO2TL, &w.m_CO2EW});
        SetzeLabel(1038, QStringLiteral("Volumenkonzentration CO&2"));
      } else {
        tausche(2, {&w.m_CO2VL, &w.m_CO2TL, &w.m_CO2EW}, {&w.m_O2VL, &w.m_O2TL, &w.m_O2EW});
        SetzeLabel(1038, QStringLiteral("Volumenkonzentration O&2"));
      }
      break;
    case 113: {
      const int ids[3] = {113, 117, 135};
      CWDouble* pw[3] = {&w.m_PwVL, &w.m_PwTL, &w.m_PwEW};
      CWDouble* pwu[3] = {&w.m_PwuVL, &w.m_PwuTL, &w.m_PwuEW};
      const bool ueber = w.m_PwuStattPw != 0;
      for (int s = 0; s < 3; ++s) {
        Loese(ueber ? *pw[s] : *pwu[s]);
        Binde(ueber ? *pwu[s] : *pw[s]);
        if (CParsedEdit* e = Edit(ids[s])) e->SetWert(ueber ? pwu[s] : pw[s]);
      }
      SetzeLabel(1046, ueber ? QStringLiteral("&Überdruck") : QStringLiteral("&Förderdruck"));
      druckgrenze_->setText(ueber ? QStringLiteral("min. zulässiger Überdruck")
                                  : QStringLiteral("max. zulässiger Unterdruck"));
      break;
    }
    default:
      break;
  }
}

void CDlgWaerme::ZeigeAlleVarianten() {
  for (int g : {1035, 103, 101, 101, 113}) ZeigeVariante(g);
}

int CDlgWaerme::OnEingabeGewechselt(int controlId, CWerte* wert) {
  CWaerme& w = *kopie_;
  WerteAustauschen(true);
  const bool mehrfach = zv::plant::Abfrage().MehrfachBelegung();
  const bool tuev = ProfilLeseInt("Global", "Tuev", 1) != 0;
  const bool normkessel = (w.m_Flagwort & 1) != 0;
  int gruppe = 0;
  auto ist = [&](std::initializer_list<CWerte*> l) { return std::find(l.begin(), l.end(), wert) != l.end(); };
  if (ist({&w.m_QnVL, &w.m_QnTL})) {
    gruppe = 1035;
    if (mehrfach && tuev) kwx::messages().info("Option Abgasvolumenstrom bei Mehrfachbelegung nicht möglich.");
    else if (normkessel) kwx::messages().info("Bei Auswahl \"Normkessel\" umschalten der Eingabefelder nicht möglich!");
    else w.m_QnModus = 1;
  } else if (ist({&w.m_VolVL, &w.m_VolTL})) {
    gruppe = 1035;
    if (FeuerstaettenArt() == 2) w.m_QnModus = w.m_QnModus == 1 ? 2 : 1;
    else w.m_QnModus = w.m_QnModus == 1 ? 2 : 0;
  } else if (ist({&w.m_EtaVL, &w.m_EtaTL})) {
    gruppe = 103;
    w.m_QfStattEta = 1;
  } else if (ist({&w.m_QfVL, &w.m_QfTL})) {
    gruppe = 103;
    w.m_QfStattEta = 0;
  } else if (ist({&w.m_CO2VL, &w.m_CO2TL})) {
    gruppe = 101;
    if (normkessel) kwx::messages().info("Bei Auswahl \"Normkessel\" umschalten der Eingabefelder nicht möglich!");
    else w.m_O2StattCO2 = 1;
  } else if (ist({&w.m_O2VL, &w.m_O2TL})) {
    gruppe = 101;
    w.m_O2StattCO2 = 0;
  } else if (ist({&w.m_PwVL, &w.m_PwTL, &w.m_PwuVL, &w.m_PwuTL})) {
    gruppe = 113;
    const bool zuUeber = w.m_PwuStattPw == 0;
    if (zuUeber && mehrfach && tuev) {
      kwx::messages().info("Überdruck bei Mehrfachbelegung nicht möglich.");
    } else if (zuUeber && normkessel) {
      kwx::messages().info("Bei Auswahl \"Normkessel\" umschalten der Eingabefelder nicht möglich!");
    } else {
      w.WertGeaendert(wert);
      for (CWDouble* v : {&w.m_PwVL, &w.m_PwTL, &w.m_PwuVL, &w.m_PwuTL}) v->Status = 0;
      if (zuUeber) {
        w.m_PwuVL.Wert = -w.m_PwVL.Wert;
        w.m_PwuTL.Wert = -w.m_PwTL.Wert;
      } else {
        w.m_PwVL.Wert = -w.m_PwuVL.Wert;
        w.m_PwTL.Wert = -w.m_PwuTL.Wert;
      }
      w.m_PwuStattPw = zuUeber ? 1 : 0;
    }
  } else if (controlId == 107 || controlId == 108) {
    if (Wdb() != nullptr) {
      w.m_AusDatenbank = DatenbankModus() ? 0 : 1;
      info_->setVisible(DatenbankModus());
      if (DatenbankModus()) FuelleHerstellerListe();
    }
  } else {
    return 1;
  }
  if (gruppe) ZeigeVariante(gruppe);
  WerteAustauschen(false);
  return 1;
}

int CDlgWaerme::OnVoreinstellung(CWerte* wert) {
  WerteAustauschen(true);
  CWaerme& w = *kopie_;
  if (wert == &w.m_Hersteller) ProfilSchreibeString("WRZ", "Default", w.m_Hersteller.Text);
  else if (wert == &w.m_Brennstoff) ProfilSchreibeString("WRZ", "Brst", std::to_string(w.m_Brennstoff.Wert));
  else if (wert == &w.m_Querschnittsform)
    ProfilSchreibeString(w.GetSektion(), "QFORM", std::to_string(w.m_Querschnittsform.Wert));
  return CZvnDialog::OnVoreinstellung(wert);
}

// ---------------------------------------------------------------------------
// Lists.

void CDlgWaerme::FuelleHerstellerListe() {
  const QSignalBlocker sperre(hersteller_);
  hersteller_->clear();
  if (CHerstellTabelle* h = Herstell(); h && DatenbankModus()) {
    for (const ListenEintrag& e : HerstellerListe(*h, BrennstoffNr()))
      hersteller_->addItem(QString::fromStdString(e.text), QVariant::fromValue<qlonglong>(e.satz));
    hersteller_->model()->sort(0);
  }
  const QString text = QString::fromStdString(kopie_->m_Hersteller.Text);
  hersteller_->setEditText(text);
  if (!text.isEmpty()) {
    const int i = hersteller_->findText(text, Qt::MatchExactly);
    if (i >= 0) {
      hersteller_->setCurrentIndex(i);
      FuelleTypListe();
    }
  }
}

void CDlgWaerme::FuelleTypListe() {
  letzteWahl_ = 0;
  const QSignalBlocker sperre(typ_);
  typ_->clear();
  if (CWaermeDBTabelle* wdb = Wdb(); wdb && DatenbankModus())
    for (const ListenEintrag& e :
         TypListe(*wdb, kopie_->m_Hersteller.Text, BrennstoffNr(), FeuerstaettenArt() == 1))
      typ_->addItem(QString::fromStdString(e.text), QVariant::fromValue<qlonglong>(e.satz));
  const QString text = QString::fromStdString(kopie_->m_Typ.Text);
  const int i = text.isEmpty() ? -1 : typ_->findText(text, Qt::MatchExactly);
  typ_->setCurrentIndex(i);
  typ_->setEditText(text);
}

void CDlgWaerme::OnHerstellerGewaehlt() {
  if (hersteller_->currentIndex() >= 0) {
    kopie_->m_Hersteller.Text = hersteller_->currentText().toStdString();
    kopie_->m_Status = 0;
    FuelleTypListe();
  } else {
    typ_->clear();
  }
}

void CDlgWaerme::OnTypGewaehlt() {
  const int i = typ_->currentIndex();
  CWaermeDBTabelle* wdb = Wdb();
  if (i < 0 || wdb == nullptr) return;
  letzteWahl_ = typ_->itemData(i).toLongLong();
  if (!wdb->GeheZu(letzteWahl_)) return;
  kopie_->LadeAusDatenbank(*wdb);
  kopie_->m_Status = 0;
  NachDatenbankwahl();
}

void CDlgWaerme::NachDatenbankwahl() {
  CWaerme& w = *kopie_;
  for (CWDouble* v : {&w.m_QnEW, &w.m_VolEW, &w.m_EtaEW, &w.m_QfEW, &w.m_CO2EW, &w.m_O2EW, &w.m_MassenstromEW,
                      &w.m_TwEW, &w.m_PwEW, &w.m_PwuEW})
    v->Wert = 0.0;
  w.m_Einstellwert.Wert = 0;
  if (FeuerstaettenArt() == 0) {
    AktiviereTeillastFelder(w.m_Teillast.Wert != 0);
    ZeigeAlleVarianten();
  }
  const bool ueber = w.m_PwVL.Wert < 0.0 && (w.m_Teillast.Wert == 0 || w.m_PwTL.Wert < 0.0);
  if (ProfilLeseInt("WRZ", "PwuModus", 0) == 0 && zv::plant::Abfrage().MehrfachBelegung() && ueber &&
      !(typ_->view() && typ_->view()->isVisible())) {
    QWidget* fokus = QApplication::focusWidget();
    if (Frage("Sie haben eine Feuerstätten mit Überdruck aus der Datenbank ausgewählt.\nNach EN 13384/2 dürfen "
              "aber nur Feuerstätten berechnet werden, die planmäßig im Unterdruck arbeiten.\nWählen Sie <JA>, "
              "dann wird der Überdruck mit 0 Pa berücksichtigt.\nWählen Sie <NEIN>, dann wird der Überdruck bei "
              "der Berechnung berücksichtigt.",
              kwx::Icon::Information) == kwx::Answer::Yes)
      for (CWDouble* v : {&w.m_PwVL, &w.m_PwTL, &w.m_PwuVL, &w.m_PwuTL}) v->Wert = 0.0;
    if (fokus) fokus->setFocus();
  }
  WerteAustauschen(false);
  OnQuerschnittsform();
  OnLuftanschluss();
  NachUebernahme();
  if (CWaermeDBTabelle* wdb = Wdb())
    if (wdb->Tabelle()) letzterSatz_ = wdb->Tabelle()->recno();
  w.m_Status = static_cast<std::uint32_t>(PruefeWerte());
}

// ---------------------------------------------------------------------------
// Switches and rows.

void CDlgWaerme::OnBrennstoffGewaehlt() {
  WerteAustauschen(true);
  CWaerme& w = *kopie_;
  if (FeuerstaettenArt() == 1) {
    w.m_Teillast.Wert = 0;
    teillast_->setChecked(false);
    AktiviereTeillastFelder(false);
    teillast_->setEnabled(false);
  } else {
    w.BerechneKennwerte();
  }
  WerteAustauschen(false);
  FuelleHerstellerListe();
}

void CDlgWaerme::OnQuerschnittsform() {
  CWaerme& w = *kopie_;
  const int form = form_->currentIndex();
  auto zweite = [&](bool an) {
    for (int id : {126, 127, 122}) kwxui::GetDlgItem(this, id)->setVisible(an);
  };
  if (form == 0) {
    SetzeLabel(125, QString::fromStdString(zv::text::loadString(8)) + QStringLiteral(" (1)"));
    if (zv::text::loadString(8).empty()) SetzeLabel(125, QStringLiteral("&Durchmesser (1)"));
    zweite(false);
    Loese(w.m_Seite1);
    Loese(w.m_Seite2);
    Binde(w.m_Durchmesser);
    Edit(120)->SetWert(&w.m_Durchmesser);
  } else if (form == 1) {
    SetzeLabel(125, QStringLiteral("lichte We&ite"));
    zweite(false);
    Loese(w.m_Durchmesser);
    Loese(w.m_Seite2);
    Binde(w.m_Seite1);
    Edit(120)->SetWert(&w.m_Seite1);
  } else if (form == 2) {
    SetzeLabel(125, QStringLiteral("lichte Weite &1"));
    SetzeLabel(126, QStringLiteral("lichte Weite &2"));
    zweite(true);
    Loese(w.m_Durchmesser);
    Binde(w.m_Seite1);
    Binde(w.m_Seite2);
    Edit(120)->SetWert(&w.m_Seite1);
  }
  WerteAustauschen(false);
  stutzenBild_->update();
}

void CDlgWaerme::OnLuftanschluss() {
  if (!laden_) WerteAustauschen(true);
  const bool an = luft_->currentIndex() > 0;
  for (int id : {136, 1584, 137}) kwxui::GetDlgItem(this, id)->setVisible(an);
  if (an) kopie_->BerechneLuftFlaeche();
}

void CDlgWaerme::OnTeillast() {
  WerteAustauschen(true);
  CWaerme& w = *kopie_;
  if (w.m_Teillast.Wert == 0) {
    w.m_Einstellwert.Wert = 0;
    Edit(130)->SetzeNurLesen(true);
  }
  AktiviereTeillastFelder(w.m_Teillast.Wert != 0);
  const double eingabe = w.m_QnModus == 0 ? w.m_QnTL.Wert : w.m_VolTL.Wert;
  if (w.m_Teillast.Wert != 0 && eingabe == 0.0) w.Teillastvorschlag();
  w.BerechneLuftFlaeche();
  WerteAustauschen(false);
}

void CDlgWaerme::AktiviereTeillastFelder(bool an) {
  CWaerme& w = *kopie_;
  for (int id : {124, 116, 117}) Edit(id)->SetAktiv(an);
  if (w.m_QnModus == 0) einstellwert_->setEnabled(an && FeuerstaettenArt() != 3 && FeuerstaettenArt() != 1);
  if (!an) {
    w.m_Einstellwert.Wert = 0;
    einstellwert_->setChecked(false);
  }
  const bool normkessel = (w.m_Flagwort & 1) != 0;
  for (int id : {106, 114, 115, 1072}) Edit(id)->SetAktiv(an && !normkessel);
}

void CDlgWaerme::OnEinstellwert() {
  WerteAustauschen(true);
  Edit(130)->SetzeNurLesen(kopie_->m_Einstellwert.Wert == 0);
  WerteAustauschen(false);
}

void CDlgWaerme::OnDruckgrenze() {
  const bool an = druckgrenze_->isChecked();
  Edit(1071)->SetzeNurLesen(!an);
  Edit(1072)->SetzeNurLesen(!an);
}

void CDlgWaerme::RichteAbluftanlageEin() {
  CWaerme& w = *kopie_;
  w.m_Flagwort = static_cast<std::uint16_t>(w.m_Flagwort & ~1u);
  for (CWDouble* v : {&w.m_CO2VL, &w.m_CO2TL, &w.m_CO2EW, &w.m_O2VL, &w.m_O2TL, &w.m_O2EW}) Loese(*v);
  for (int id : {101, 114, 132, 1038, 1570}) kwxui::GetDlgItem(this, id)->hide();
  for (CWDouble* v : {&w.m_TwVL, &w.m_TwTL, &w.m_TwEW}) v->Minimum = 0.0;
  WerteAustauschen(false);
}

// ---------------------------------------------------------------------------
// Database functions.

void CDlgWaerme::OnSuche() {
  WerteAustauschen(true);
  CdlgWrzSuche suche(this);
  suche.VorgabeBrennstoff = BrennstoffNr();
  suche.VorgabeHersteller = kopie_->m_Hersteller.Text;
  CWaermeDBTabelle* wdb = Wdb();
  if (FuehreAus(suche) == QDialog::Accepted && wdb != nullptr) {
    const long satz = suche.GewaehlterSatz;
    if (satz > 0 && wdb->GeheZu(satz)) {
      kopie_->LadeAusDatenbank(*wdb);
      kopie_->m_AusDatenbank = 1;
      FuelleHerstellerListe();
      WerteAustauschen(false);
      const std::string typ = kopie_->m_Typ.Text;
      OnBrennstoffGewaehlt();
      kopie_->m_Typ.Text = typ;
      FuelleTypListe();
      WerteAustauschen(false);
      WerteAustauschen(true);
      OnHerstellerGewaehlt();
      if (wdb->GeheZu(satz)) {
        letzteWahl_ = satz;
        NachDatenbankwahl();
      }
    }
  }
  brennstoff_->setFocus();
}

void CDlgWaerme::OnHerstellerInfo() {
  CHerstellTabelle* h = Herstell();
  const int i = hersteller_->currentIndex();
  if (h != nullptr && i >= 0 && hersteller_->itemText(i) == hersteller_->currentText()) {
    zv::masterdata::CDlgHrstInfo info(this, *h, hersteller_->itemData(i).toLongLong());
    FuehreAus(info);
  }
  hersteller_->setFocus();
}

void CDlgWaerme::SpeichereInDatenbank() {
  WerteAustauschen(true);
  CWaerme& w = *kopie_;
  int status = PruefeWerte();
  if (w.m_Uebergang.EingabeStatus == 2 || w.m_Hersteller.Text.empty() || w.m_Typ.Text.empty() ||
      w.m_Baujahr.Text.empty())
    status = 2;
  w.m_Status = static_cast<std::uint32_t>(status);
  if (status != 1) {
    kwx::messages().messageBox("Feuerstätte wurden nicht komplett eingegeben.", {}, kwx::Buttons::Ok,
                               kwx::Icon::Error);
    NaechsteFalscheingabe();
    return;
  }
  if (Frage("Soll die Feuerstätte tatsächlich gespeichert werden ?") != kwx::Answer::Yes) return;
  CDatenbank* db = Db();
  if (db == nullptr) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Speichern s = zv::dlg::waerme::SpeichereInDatenbank(*db, w, BrennstoffNr(), [](const std::string& typ) {
    QApplication::restoreOverrideCursor();
    const bool ja = Frage(zv::text::format("Feuerstätte mit identischen Werten als Typ %s schon in der Datenbank. "
                                           "Daten ändern ?",
                                           typ.c_str())) == kwx::Answer::Yes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return ja;
  });
  QApplication::restoreOverrideCursor();
  switch (s.ergebnis) {
    case Speichern::Ergebnis::Gespeichert:
      letzterSatz_ = s.neuerSatz;
      ersetzt_ = ersetzt_ || s.ersetzt;
      break;
    case Speichern::Ergebnis::KeinNeuerSatz:
      kwx::messages().messageBox("Feuerstättendatenbank kann nicht aktualisiert werden.", {}, kwx::Buttons::Ok,
                                 kwx::Icon::Information);
      break;
    case Speichern::Ergebnis::Schreibfehler:
      kwx::messages().error("Beim Schreiben der Feuerstättendaten ist ein Fehler aufgetreten.");
      break;
    case Speichern::Ergebnis::Abgebrochen:
      break;
  }
  brennstoff_->setFocus();
}

namespace {

// A modal question of the page. The dialog is the page's child on the
// heap, never a local: a page deleted while the question is open (its
// master dropped it) deletes the dialog with it, and nothing frees it a
// second time. -1 when the page or the dialog went meanwhile.
template <class Dialog>
int FrageDerSeite(QWidget* seite) {
  QPointer<QWidget> bleibt(seite);
  QPointer<Dialog> d = new Dialog(seite);
  const int ergebnis = FuehreAus(*d);
  if (!bleibt || !d) return -1;
  delete d.data();
  return ergebnis;
}

}  // namespace

bool CDlgWaerme::PruefeHaftung() {
  int haftung = ProfilLeseInt("WRZ", "Haftung", 0);
  if (haftung == 0) {
    haftung = FrageDerSeite<CDlgWrzDbInfo>(this);
    // The page went before the answer: the terms stay to be asked.
    if (haftung < 0) return false;
    ProfilSchreibeString("WRZ", "Haftung", std::to_string(haftung));
  }
  if (haftung == 2) OhneDatenbank();
  return true;
}

bool CDlgWaerme::PruefeDatenbankStand() {
  if (ProfilLeseInt("Datenbank", "Anzeige_W", 0) != 0) return true;
  if (!DatenbankVeraltet(ProfilLeseString("Datenbank", "Stand_W", "2000/06"), std::time(nullptr))) return true;
  return FrageDerSeite<CDlgWdbBestell>(this) >= 0;
}

void CDlgWaerme::VorUebernahme() {
  WerteAustauschen(true);
  if (!PruefeDatenbankStand()) return;
  CWaerme& w = *kopie_;
  int status = PruefeWerte();
  if (w.m_Uebergang.EingabeStatus == 2) status = 2;
  w.m_Status = static_cast<std::uint32_t>(status);
  if (status == 1) {
    double a = 0, u = 0, dh = 0;
    const int form = w.m_Querschnittsform.Wert;
    const double d = form == 0 ? w.m_Durchmesser.Wert : w.m_Seite1.Wert;
    const double b = form == 2 ? w.m_Seite2.Wert : d;
    constexpr double pi = 3.141592654;
    if (form == 0) a = pi * d * d / 4, u = pi * d, dh = d;
    else if (form == 1) a = d * d, u = 4 * d, dh = d;
    else if (form == 2 && d > 0 && b > 0) a = d * b, u = 2 * (d + b), dh = 4 * a / u;
    if (a > 0) {
      w.m_Flaeche.Wert = a;
      w.m_Umfang.Wert = u;
      w.m_Durchmesser.Wert = dh;
    }
  }
}

void CDlgWaerme::OnFeuerstaetteErfragen() {
  WerteAustauschen(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Anwender a = LiesAnwender();
  BriefAbsender absender{a.name1, a.name2, a.strasse, a.plzOrt, a.tel, kProgramm, kVersion,
                         Db() ? Db()->LiesWaermeDBVersion() : 0};
  const std::string empfaenger = ProfilLeseString("WRZ", "Email", kDatenbankDienst);
  const zv::mail::Message m = Nachricht(*kopie_, FeuerstaettenArt() == 1, zv::plant::Abfrage().MehrfachBelegung(),
                                        absender, empfaenger);
  QApplication::restoreOverrideCursor();
  LetzteMail() = zv::mail::send(m, MailOptionen());
  if (LetzteMail().kind == zv::mail::SendResult::Kind::Failed)
    kwx::messages().error("Fehler bei \"Nachricht senden\".");
  else if (LetzteMail().kind == zv::mail::SendResult::Kind::WrittenAsEml)
    // No mail program took the letter: the user sends the file himself.
    kwx::messages().info(zv::mail::emlNotice(LetzteMail().emlPath));
  hersteller_->setFocus();
}

void CDlgWaerme::OnMassenstromHilfe() {
  WerteAustauschen(true);
  CWaerme& w = *kopie_;
  zv::dlg::CDlgCalcMassenstrom rechner(this);
  rechner.Rechner = w.m_Massenstromrechner;
  if (FuehreAus(rechner) == 1) {
    w.m_Massenstromrechner = rechner.Rechner;
    const CCalcMassenstrom& r = w.m_Massenstromrechner;
    w.m_QnModus = 1;
    ZeigeAlleVarianten();
    w.m_QnVL.Wert = r.m_Nennleistung.Wert;
    w.m_QfVL.Wert = r.m_Feuerungsleistung.Wert;
    w.m_EtaVL.Wert = r.m_Wirkungsgrad.Wert;
    w.m_VolVL.Wert = r.m_Normvolumenstrom.Wert;
    w.m_TwVL.Wert = r.m_Abgastemperatur.Wert;
    for (CWDouble* v : {&w.m_PwVL, &w.m_CO2VL, &w.m_PwuVL, &w.m_TwVL, &w.m_LuftVerhaeltnis}) v->Status = 0;
    w.m_MassenstromVL.Status = 1;
    w.m_LuftVerhaeltnis.Wert = 0.9;
    w.BerechneKennwerte();
    WerteAustauschen(false);
  }
  if (CParsedEdit* e = Edit(1035)) e->setFocus();
}

}  // namespace zv::dlg::waerme
