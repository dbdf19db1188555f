#include "projects/fenster/suchformular.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/zahlfeld.h"
#include "projects/model/prj_einstellungen.h"
#include "projects/model/suchdokument.h"
#include "projects/fenster/suchergebnis.h"

namespace varnprj {

const char* const kMonatsnamen[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A number as the form shows it: 0 as an empty field is not wanted, the
// value objects show their number.
QString ZahlText(double v) { return kwxui::ZahlFeldText(v, 2); }

QLineEdit* NeuesEdit(QWidget* eltern, int id, int laenge = 0) {
  auto* e = new QLineEdit(eltern);
  kwxui::SetzeId(e, id);
  if (laenge > 0) {
    e->setMaxLength(laenge);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
  }
  return e;
}

}  // namespace

CVarnPROJEKTView::CVarnPROJEKTView(CVarnPROJEKTDoc& doc, QWidget* eltern) : QWidget(eltern), m_Doc(doc) {
  kwxui::SetzeId(this, 102);
  auto* haupt = new QVBoxLayout(this);

  // Year and month.
  auto* jahrBox = new QGroupBox(this);
  auto* jl = new QGridLayout(jahrBox);
  m_pJahr = new QComboBox(jahrBox);
  kwxui::SetzeId(m_pJahr, 1001);
  m_pMonat = new QListWidget(jahrBox);
  kwxui::SetzeId(m_pMonat, 1002);
  m_pMonat->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* jahrLabel = new QLabel("&Jahr", jahrBox);
  jahrLabel->setBuddy(m_pJahr);
  jl->addWidget(jahrLabel, 0, 0);
  jl->addWidget(m_pJahr, 0, 1);
  jl->addWidget(new QLabel("Monat", jahrBox), 1, 0, Qt::AlignTop);
  jl->addWidget(m_pMonat, 1, 1);
  haupt->addWidget(jahrBox);

  // The period.
  auto* zeitBox = new QGroupBox("Zeitraum", this);
  auto* zl = new QGridLayout(zeitBox);
  zl->addWidget(new QLabel("M", zeitBox), 0, 1);
  zl->addWidget(new QLabel("JJJJ", zeitBox), 0, 2);
  zl->addWidget(new QLabel("M", zeitBox), 0, 4);
  zl->addWidget(new QLabel("JJJJ", zeitBox), 0, 5);
  zl->addWidget(new QLabel("von", zeitBox), 1, 0);
  zl->addWidget(NeuesEdit(zeitBox, 1011, 2), 1, 1);
  zl->addWidget(NeuesEdit(zeitBox, 1013, 4), 1, 2);
  zl->addWidget(new QLabel("bis", zeitBox), 1, 3);
  zl->addWidget(NeuesEdit(zeitBox, 1014, 2), 1, 4);
  zl->addWidget(NeuesEdit(zeitBox, 1015, 4), 1, 5);
  haupt->addWidget(zeitBox);

  // The criteria.
  auto* kritBox = new QGroupBox(this);
  auto* kl = new QGridLayout(kritBox);
  kl->addWidget(new QLabel("Schlagwort", kritBox), 0, 0);
  kl->addWidget(NeuesEdit(kritBox, 1012), 0, 1, 1, 3);
  auto zeile = [&](int r, const char* text, int von, int bis) {
    kl->addWidget(new QLabel(text, kritBox), r, 0);
    kl->addWidget(new QLabel("von", kritBox), r, 1);
    kl->addWidget(NeuesEdit(kritBox, von), r, 2);
    kl->addWidget(new QLabel("bis", kritBox), r, 3);
    kl->addWidget(NeuesEdit(kritBox, bis), r, 4);
  };
  zeile(1, "Kundennummer", 1018, 1006);
  zeile(2, "Projektnummer", 1005, 998);
  zeile(3, "Angebotssumme", 1009, 1016);
  m_pWaehrung = new QLabel("Euro", kritBox);
  kwxui::SetzeId(m_pWaehrung, 1069);
  kl->addWidget(m_pWaehrung, 3, 5);
  kl->addWidget(new QLabel("Status", kritBox), 4, 0);
  m_pStatus = new QComboBox(kritBox);
  kwxui::SetzeId(m_pStatus, 1261);
  kl->addWidget(m_pStatus, 4, 2);
  haupt->addWidget(kritBox);

  // Why a sum was not taken, in full and wrapped: the status bar of this
  // narrow window would cut it, and it would stay there after the field is
  // corrected.
  m_pHinweis = new QLabel(this);
  m_pHinweis->setObjectName("Hinweis");
  m_pHinweis->setWordWrap(true);
  m_pHinweis->setVisible(false);
  haupt->addWidget(m_pHinweis);

  m_pAuswertung = new QPushButton("Auswertung", this);
  kwxui::SetzeId(m_pAuswertung, 1010);
  haupt->addWidget(m_pAuswertung, 0, Qt::AlignRight);
  haupt->addStretch(1);

  // Sums: unsigned decimals with the user's separator, read when the search
  // starts (ControlsInWerte); no validator drops what was typed. A field
  // corrected to a number loses its mark and its hint as it is typed.
  for (int id : {1009, 1016})
    connect(Edit(id), &QLineEdit::textEdited, this, [this, id] { OnSummeGeaendert(id); });

  connect(m_pAuswertung, &QPushButton::clicked, this, [this] { SucheProjekte(); });
  connect(m_pJahr, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_bLaden) OnJahrGeaendert();
  });
  connect(m_pMonat, &QListWidget::itemSelectionChanged, this, [this] {
    if (!m_bLaden) OnMonatGeaendert();
  });
  for (int id : {1011, 1013, 1014, 1015})
    connect(Edit(id), &QLineEdit::textEdited, this, [this] { OnPeriodeGeaendert(); });
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  ZeigeErgebnis = [this] {
    CDlgSuchergebnis dlg(*this, window());
    dlg.exec();
  };
}

QLineEdit* CVarnPROJEKTView::Edit(int id) { return static_cast<QLineEdit*>(kwxui::GetDlgItem(this, id)); }

int CVarnPROJEKTView::GewaehlterMonat() const {
  const auto sel = m_pMonat->selectedItems();
  return sel.isEmpty() ? -1 : m_pMonat->row(sel.first());
}

void CVarnPROJEKTView::OnInitialUpdate() {
  if (m_bErstesUpdate) {
    FuelleJahresliste();
    FuelleMonatsliste();
    FuelleStatusliste();
    m_Doc.LiesWaehrung();
    m_bErstesUpdate = false;
  }
  WerteInControls();
}

void CVarnPROJEKTView::WerteInControls() {
  m_bLaden = true;
  const Suchkriterien& k = m_Doc.Kriterien;
  Edit(1012)->setText(Q(k.Schlagwort));
  Edit(1018)->setText(Q(k.KundenVon));
  Edit(1006)->setText(Q(k.KundenBis));
  Edit(1005)->setText(Q(k.ProjektVon));
  Edit(998)->setText(Q(k.ProjektBis));
  // A sum field holding a text that is no number keeps it until corrected.
  for (const auto& [id, summe] : {std::pair{1009, k.SummeVon}, std::pair{1016, k.SummeBis}})
    if (!kwxui::ZahlFeldFalsch(Edit(id))) Edit(id)->setText(ZahlText(summe));
  Edit(1011)->setText(QString::number(k.MonatVon));
  Edit(1013)->setText(QString::number(k.JahrVon));
  Edit(1014)->setText(QString::number(k.MonatBis));
  Edit(1015)->setText(QString::number(k.JahrBis));
  m_pWaehrung->setText(Q(m_Doc.Waehrung));
  const int j = m_pJahr->findText(Q(k.JahrText), Qt::MatchStartsWith);
  m_pJahr->setCurrentIndex(k.JahrText.empty() ? -1 : j);
  m_pMonat->clearSelection();
  if (k.Monat >= 0 && k.Monat < m_pMonat->count()) m_pMonat->item(k.Monat)->setSelected(true);
  const int s = m_pStatus->findText(Q(m_Doc.StatusName), Qt::MatchStartsWith);
  if (s >= 0) m_pStatus->setCurrentIndex(s);
  m_bLaden = false;
}

bool CVarnPROJEKTView::ControlsInWerte() {
  Suchkriterien& k = m_Doc.Kriterien;
  k.Schlagwort = S(Edit(1012)->text());
  k.KundenVon = S(Edit(1018)->text());
  k.KundenBis = S(Edit(1006)->text());
  k.ProjektVon = S(Edit(1005)->text());
  k.ProjektBis = S(Edit(998)->text());
  // A sum as typed (empty: 0); a text that is no number keeps the
  // criterion as it was, its field marked and the reason in the hint.
  std::string grund;
  const bool von = LeseSumme(1009, k.SummeVon, grund);
  const bool bis = LeseSumme(1016, k.SummeBis, grund);
  ZeigeHinweis(grund);
  k.MonatVon = Edit(1011)->text().toInt();
  k.JahrVon = Edit(1013)->text().toInt();
  k.MonatBis = Edit(1014)->text().toInt();
  k.JahrBis = Edit(1015)->text().toInt();
  k.JahrText = S(m_pJahr->currentText());
  k.Monat = GewaehlterMonat();
  k.StatusPos = std::max(0, m_pStatus->currentIndex());
  m_Doc.StatusName = S(m_pStatus->currentText());
  return von && bis;
}

bool CVarnPROJEKTView::LeseSumme(int id, double& wert, std::string& grund) {
  QLineEdit* feld = Edit(id);
  if (feld->text().trimmed().isEmpty()) return kwxui::LeseZahlFeldOderNull(feld, ZahlArt::DezimalPositiv, wert);
  std::string warum;
  if (kwxui::LeseZahlFeld(feld, ZahlArt::DezimalPositiv, wert, &warum)) return true;
  grund += (grund.empty() ? "" : "\n") + warum;
  return false;
}

void CVarnPROJEKTView::ZeigeHinweis(const std::string& text) {
  m_pHinweis->setText(Q(text));
  m_pHinweis->setVisible(!text.empty());
}

void CVarnPROJEKTView::OnSummeGeaendert(int id) {
  // Only a text that now reads as a number changes the mark: a half-typed
  // number is not flagged while it is typed.
  if (!kwxui::ZahlFeldFalsch(Edit(id))) return;
  if (!Edit(id)->text().trimmed().isEmpty() &&
      !LeseZahlEingabe(S(Edit(id)->text()), ZahlArt::DezimalPositiv).Gueltig)
    return;
  double wert = 0.0;
  std::string grund;
  LeseSumme(id, wert, grund);
  for (int andere : {1009, 1016})
    if (andere != id && kwxui::ZahlFeldFalsch(Edit(andere))) LeseSumme(andere, wert, grund);
  ZeigeHinweis(grund);
}

void CVarnPROJEKTView::FuelleJahresliste() {
  m_bLaden = true;
  m_pJahr->clear();
  for (const std::string& jahr : m_Doc.JahreAusHistorie(DatenbankHistorie())) m_pJahr->addItem(Q(jahr));
  m_pJahr->model()->sort(0);  // a sorted list
  m_bLaden = false;
  m_Doc.Kriterien.JahrText = DatenbankJahr();
  WerteInControls();
}

void CVarnPROJEKTView::FuelleMonatsliste() {
  m_bLaden = true;
  const QString jahr = m_pJahr->currentText();
  m_pMonat->clear();
  const QDate heute = QDate::currentDate();
  const int bis = jahr == QString::asprintf("%04d", heute.year()) ? heute.month() : 12;
  for (int m = 0; m < bis; ++m) m_pMonat->addItem(QString::fromUtf8(kMonatsnamen[m]));
  m_bLaden = false;
  if (m_Doc.Kriterien.Monat >= bis) m_Doc.Kriterien.Monat = -1;
  WerteInControls();
}

void CVarnPROJEKTView::FuelleStatusliste() {
  m_bLaden = true;
  m_pStatus->clear();
  for (const char* s : {"alle", "offen", "erledigt", "TARVELIN"}) m_pStatus->addItem(s);
  m_pStatus->setCurrentIndex(0);
  m_bLaden = false;
}

void CVarnPROJEKTView::OnJahrGeaendert() {
  ControlsInWerte();
  FuelleMonatsliste();
}

void CVarnPROJEKTView::OnMonatGeaendert() {
  ControlsInWerte();
  if (m_Doc.Kriterien.Monat < 0) return;
  Suchkriterien& k = m_Doc.Kriterien;
  k.MonatVon = k.JahrVon = k.MonatBis = k.JahrBis = 0;
  WerteInControls();
}

void CVarnPROJEKTView::OnPeriodeGeaendert() {
  m_bLaden = true;
  m_pMonat->clearSelection();
  m_bLaden = false;
  m_Doc.Kriterien.Monat = -1;
}

void CVarnPROJEKTView::NeueSuche() {
  m_Doc.OnNewDocument();
  for (int id : {1009, 1016}) kwxui::SetzeZahlFeld(Edit(id), 0.0, 2);
  ZeigeHinweis({});
  WerteInControls();
}

void CVarnPROJEKTView::SucheProjekte() {
  if (!ControlsInWerte()) return;  // no search with a sum that is no number
  Suchkriterien& k = m_Doc.Kriterien;
  // The form as it opens searches the year of the list; the period filled
  // in shows what was searched.
  if (PeriodeDesJahres(k)) WerteInControls();
  if (k.Monat < 0) {
    std::vector<int> fehler;
    const std::string meldung = PruefePeriode(k, m_Doc.ErsterJahr, m_Doc.LetzterJahr, &fehler);
    m_Doc.Pruefergebnis = meldung.empty() ? 1 : 2;
    if (!meldung.empty()) {
      kwx::messages().messageBox("Überprüfen Sie Ihre Eingaben!", "", kwx::Buttons::Ok, kwx::Icon::Error);
      // The first faulty field gets the focus, its range message is shown.
      if (QWidget* w = kwxui::GetDlgItem(this, fehler.front())) w->setFocus();
      const std::string erste = EinzeiligeMeldung(meldung.substr(0, meldung.find("\r\n")));
      kwx::messages().messageBox(erste + " (F8 = nächste Falscheingabe)", "", kwx::Buttons::Ok,
                                 kwx::Icon::Information);
      return;
    }
  }
  if (OrdneGrenzen(k)) WerteInControls();
  const Suchplan plan = BaueSuchplan(k, m_Doc.IstEuro());
  m_Filter = plan.Filter;
  m_nErster = plan.ErsterJahr;
  m_nLetzter = plan.LetzterJahr;
  m_Doc.PeriodeVon = plan.PeriodeVon;
  m_Doc.PeriodeBis = plan.PeriodeBis;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_Doc.SucheAusfuehren(m_Filter, k.Schlagwort, m_nErster, m_nLetzter, kSortProjektNr);
  QApplication::restoreOverrideCursor();
  if (!m_Doc.Ergebnis.empty()) {
    if (ZeigeErgebnis) ZeigeErgebnis();
  } else {
    kwx::messages().messageBox("Zu den angegebenen Kriterien wurde kein Projekt gefunden.", "", kwx::Buttons::Ok,
                               kwx::Icon::Warning);
  }
}

bool CVarnPROJEKTView::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Enter acts as Tab when the operating mode asks for it.
  if (ereignis->type() == QEvent::KeyPress && Settings().Bedienung != 0) {
    auto* k = static_cast<QKeyEvent*>(ereignis);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      if (QWidget* fokus = QApplication::focusWidget()) QApplication::sendEvent(fokus, &tab);
      (void)objekt;
      return true;
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}

}  // namespace varnprj
