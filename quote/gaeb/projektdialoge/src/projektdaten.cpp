#include "quote/gaeb/projektdialoge/projektdaten.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>

#include "calc/tables/soundex.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/gaeb/projektdialoge/orte_suche.h"
#include "quote/gaeb/projektdialoge/projekt_texte.h"
#include "quote/projects/prj_datenbank.h"

namespace qgaeb {

namespace {

using P = CQebProjekt;

// Control id, project value, label, whether it is a combo box.
struct Steuer {
  int id;
  int wert;
  const char* text;
  bool combo;
};
const Steuer kKopf[] = {{1203, P::NUMMER, "Projekt-Nr.", false},
                        {1145, P::BEARBEITER, "Bearbeiter", true},
                        {1205, P::DATUM, "Datum", false}};
const Steuer kEmpfaenger[] = {
    {1207, P::ENAME1, "Name 1", false},    {1208, P::ENAME2, "Name 2", false},
    {1216, P::EANREDE, "Anrede", false},   {1211, P::EANSPRECH, "Ansprechpartner", false},
    {1209, P::ESTRASSE, "Straße", false},  {1544, P::EPLZ, "PLZ", false},
    {1210, P::EORT, "Ort", true},          {1212, P::ETEL, "Telefon", false},
    {1213, P::EFAX, "Fax", false},         {1225, P::EHANDY, "Handy", false},
    {1558, P::EEMAIL, "E-Mail", false}};
const Steuer kStandort[] = {{1217, P::SNAME1, "Name 1", false},   {1218, P::SNAME2, "Name 2", false},
                            {1219, P::SSTRASSE, "Straße", false}, {1545, P::SPLZ, "PLZ", false},
                            {1220, P::SORT, "Ort", true}};

// The address block in the order of the library's buffers 2-15, for the
// recipient and for the site.
const int kAdresseE[14] = {P::KUNDENNR, P::MATCHCODE, P::EANREDE, P::ENAME1, P::ENAME2, P::ESTRASSE, P::EPLZ,
                           P::EORT,     P::ETEL,      P::EFAX,    P::EHANDY, P::EEMAIL, P::EWEB,     P::EANSPRECH};
const int kAdresseS[14] = {P::SKUNDENNR, P::SMATCHCODE, P::SANREDE, P::SNAME1, P::SNAME2, P::SSTRASSE, P::SPLZ,
                           P::SORT,      P::STEL,       P::SFAX,    P::SHANDY, P::SEMAIL, P::SWEB,     P::SANSPRECH};

std::string Heute() {
  const std::time_t t = std::time(nullptr);
  std::tm l{};
  localtime_r(&t, &l);
  return zv::text::format("%02d.%02d.%04d", l.tm_mday, l.tm_mon + 1, l.tm_year + 1900);
}

std::string Text(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return {};
}

void SetzeText(QWidget* w, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->text() != t) e->setText(t);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    const int i = c->findText(t, Qt::MatchExactly);
    if (i >= 0) c->setCurrentIndex(i);
    c->setEditText(t);
  }
}

void Meldung(const std::string& text) {
  kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
}

}  // namespace

// -------------------------------------------------------------- CDlgProjekt

CDlgProjekt::CDlgProjekt(QWidget* eltern, const CQebProjekt& projekt)
    : CKWXDialog(1550, eltern, nullptr, 0), m_Projekt(projekt) {
  RegistriereProjektdialogTexte();
  kwxui::SetzeId(this, 1550);
  setWindowTitle("Projektdaten");
}

QWidget* CDlgProjekt::Feld(int id) const {
  for (const Bindung& b : m_Bindungen)
    if (b.id == id) return b.w;
  return nullptr;
}

void CDlgProjekt::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  // The editors used before, and the last one as the proposal.
  const zv::profile::IniFile& profil = QebUmgebung().Profil;
  if (m_Bearbeiter) {
    m_Bearbeiter->clear();
    for (int i = 0;; ++i) {
      const std::string name = profil.getString("Bearbeiter", std::to_string(i));
      if (name.empty()) break;
      m_Bearbeiter->addItem(QString::fromStdString(name));
    }
  }
  if (m_Projekt.Text(P::BEARBEITER).empty()) m_Projekt.Text(P::BEARBEITER) = profil.getString("Bearbeiter", "Letzter");
  if (m_Projekt.Text(P::DATUM).empty()) m_Projekt.Text(P::DATUM) = Heute();
}

bool CDlgProjekt::DatenAustausch(bool speichern) {
  for (const Bindung& b : m_Bindungen) {
    if (speichern) m_Projekt.Text(b.wert) = Text(b.w);
    else SetzeText(b.w, m_Projekt.Text(b.wert));
  }
  return true;
}

// ------------------------------------------------------------ CDlgProjektV4

CDlgProjektV4::CDlgProjektV4(QWidget* eltern, CQEBDoc& doc) : CDlgProjekt(eltern, doc.Projekt), m_Doc(doc) {
  auto* l = new QVBoxLayout(this);
  auto block = [&](const char* titel, int id, const Steuer* steuer, std::size_t n) {
    auto* g = new QGroupBox(QString::fromUtf8(titel));
    kwxui::SetzeId(g, id);
    auto* f = new QGridLayout(g);
    for (std::size_t i = 0; i < n; ++i) {
      QWidget* w;
      if (steuer[i].combo) {
        auto* c = new QComboBox;
        c->setEditable(true);
        w = c;
      } else {
        w = new QLineEdit;
      }
      kwxui::SetzeId(w, steuer[i].id);
      const int zeile = static_cast<int>(i / 2), spalte = static_cast<int>(i % 2) * 2;
      auto* beschriftung = new QLabel(QString::fromUtf8(steuer[i].text));
      beschriftung->setBuddy(w);
      f->addWidget(beschriftung, zeile, spalte);
      f->addWidget(w, zeile, spalte + 1);
      m_Bindungen.push_back({steuer[i].id, steuer[i].wert, w});
    }
    SetBlauerText(id);
    return g;
  };
  l->addWidget(block("Bearbeiter", 1278, kKopf, std::size(kKopf)));
  m_Bearbeiter = qobject_cast<QComboBox*>(Feld(1145));
  QGroupBox* empfaenger = block("Berechnungsempfänger", 1279, kEmpfaenger, std::size(kEmpfaenger));
  QPushButton* inDbE = ErzeugeKnopf("In Datenb.", 1441);
  static_cast<QGridLayout*>(empfaenger->layout())->addWidget(inDbE, 6, 3);
  l->addWidget(empfaenger);
  auto* pfeile = new QHBoxLayout;
  QPushButton* runter = ErzeugeKnopf(QString::fromUtf8("▼"), 1553);
  QPushButton* hoch = ErzeugeKnopf(QString::fromUtf8("▲"), 1554);
  runter->setToolTip(QString::fromUtf8("Berechnungsempfänger als Standort übernehmen"));
  hoch->setToolTip(QString::fromUtf8("Standort als Berechnungsempfänger übernehmen"));
  pfeile->addStretch();
  pfeile->addWidget(runter);
  pfeile->addWidget(hoch);
  pfeile->addStretch();
  l->addLayout(pfeile);
  QGroupBox* standort = block("Standort der Anlage", 1280, kStandort, std::size(kStandort));
  QPushButton* inDbS = ErzeugeKnopf("In Datenb.", 1442);
  static_cast<QGridLayout*>(standort->layout())->addWidget(inDbS, 2, 3);
  l->addWidget(standort);
  auto* knoepfe = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf("&Weiter", kwxui::IDOK);
  weiter->setDefault(true);
  knoepfe->addWidget(weiter);
  knoepfe->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
  knoepfe->addWidget(ErzeugeKnopf("&Hilfe", 32773));
  knoepfe->addStretch();
  QPushButton* datenbank = ErzeugeKnopf("Datenban&k", 1170);
  knoepfe->addWidget(datenbank);
  l->addLayout(knoepfe);

  qobject_cast<QLineEdit*>(Feld(1216))->setMaxLength(50);
  qobject_cast<QLineEdit*>(Feld(1203))->setMaxLength(31);
  connect(datenbank, &QPushButton::clicked, this, [this] { OnDatenbank(); });
  connect(inDbE, &QPushButton::clicked, this, [this] { OnEmpfaengerInDatenbank(); });
  connect(inDbS, &QPushButton::clicked, this, [this] { OnStandortInDatenbank(); });
  connect(runter, &QPushButton::clicked, this, [this] { OnEmpfaengerNachStandort(); });
  connect(hoch, &QPushButton::clicked, this, [this] { OnStandortNachEmpfaenger(); });
  for (int id : {1544, 1545}) {
    auto* plz = qobject_cast<QLineEdit*>(Feld(id));
    const bool e = id == 1544;
    connect(plz, &QLineEdit::editingFinished, this, [this, plz, e] {
      if (plz->isModified()) OnPlzGeaendert(e);
      plz->setModified(false);
    });
    plz->installEventFilter(this);  // F4: the places search
  }
}

void CDlgProjektV4::OnInitDialog() {
  m_nInitialisierung = 1;
  CDlgProjekt::OnInitDialog();
  m_nInitialisierung = 0;
  GetDlgItem(1441)->setVisible(true);
  GetDlgItem(1442)->setVisible(false);
  // A quotation built from a calculated plant keeps its project number.
  qobject_cast<QLineEdit*>(Feld(1203))->setReadOnly(m_Doc.Berechnungsmarke == 1);
  WerteAustauschen(false);
}

bool CDlgProjektV4::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_F4) {
    OnOrteSuchen(objekt == Feld(1544));
    return true;
  }
  return CDlgProjekt::eventFilter(objekt, ereignis);
}

void CDlgProjektV4::OnPlzGeaendert(bool empfaenger) {
  WerteAustauschen(true);
  const int plzWert = empfaenger ? P::EPLZ : P::SPLZ, ortWert = empfaenger ? P::EORT : P::SORT;
  const std::string plz = m_Projekt.Text(plzWert);
  CTabPlzOrt* orte = g_PrjDatenbank.m_pPlzOrt.get();
  if (plz.empty() || !orte) return;
  std::vector<std::string> liste;
  orte->FuelleOrteZuPlz(plz, m_Projekt.Text(ortWert), liste);
  auto* combo = qobject_cast<QComboBox*>(Feld(empfaenger ? 1210 : 1220));
  combo->clear();
  for (const std::string& o : liste) combo->addItem(QString::fromStdString(o));
  WerteAustauschen(false);
}

void CDlgProjektV4::OnOrteSuchen(bool empfaenger) {
  CTabPlzOrt* orte = g_PrjDatenbank.m_pPlzOrt.get();
  if (!orte) return;
  CDlgOrteSearch dlg(this, *orte);
  if (dlg.exec() == kwxui::IDOK && dlg.m_nGewaehlt > 0 && orte->Tabelle() && orte->Tabelle()->go(dlg.m_nGewaehlt)) {
    WerteAustauschen(true);
    m_Projekt.Text(empfaenger ? P::EORT : P::SORT) = orte->FeldTextGetrimmt("ORT");
    m_Projekt.Text(empfaenger ? P::EPLZ : P::SPLZ) = orte->FeldTextGetrimmt("PLZ");
  }
  WerteAustauschen(false);
}

void CDlgProjektV4::Kopiere(bool nachStandort) {
  WerteAustauschen(true);
  for (int i = 0; i < 14; ++i) {
    const int von = nachStandort ? kAdresseE[i] : kAdresseS[i], nach = nachStandort ? kAdresseS[i] : kAdresseE[i];
    m_Projekt.Text(nach) = m_Projekt.Text(von);
  }
  WerteAustauschen(false);
}

void CDlgProjektV4::OnEmpfaengerNachStandort() { Kopiere(true); }
void CDlgProjektV4::OnStandortNachEmpfaenger() { Kopiere(false); }

void CDlgProjektV4::OnDatenbank() {
  WerteAustauschen(true);
  std::string felder[15];
  felder[0] = "1";
  const std::string& e = m_Projekt.Text(P::KUNDENNR);
  felder[1] = !e.empty() ? e : m_Projekt.Text(P::SKUNDENNR);
  if (!GetAdresse || !GetAdresse(felder)) {
    Meldung("Kann Adressdatenbank nicht initalisieren (LoadLibary)!");
    return;
  }
  const int* ziel = felder[0] == "0" ? kAdresseE : felder[0] == "1" ? kAdresseS : nullptr;
  if (ziel) {
    for (int i = 0; i < 14; ++i) m_Projekt.Text(ziel[i]) = zv::text::leftChars(felder[i + 1], 255);
    m_Doc.SetModifiedFlag();
  }
  WerteAustauschen(false);
  if (ziel) Feld(ziel == kAdresseE ? 1207 : 1217)->setFocus();
}

void CDlgProjektV4::OnEmpfaengerInDatenbank() {
  WerteAustauschen(true);
  // The recipient goes in with its own customer number, match code and
  // salutation, and the number that comes back is the recipient's: the
  // library stores under that number.
  std::string felder[15];
  felder[0] = "1";
  for (int i = 0; i < 14; ++i) felder[i + 1] = zv::text::leftChars(m_Projekt.Text(kAdresseE[i]), 255);
  if (!SetAdresse || !SetAdresse(felder)) {
    Meldung("Kann Adressdatenbank nicht initalisieren !");
    return;
  }
  // The recipient as the library holds it now: its number, and what it
  // kept of another program's changes.
  for (int i = 0; i < 14; ++i) {
    const std::string wert = zv::text::leftChars(felder[i + 1], 255);
    if (m_Projekt.Text(kAdresseE[i]) == wert) continue;
    m_Projekt.Text(kAdresseE[i]) = wert;
    if (i > 0) m_Doc.SetModifiedFlag();
  }
  // Back in front of the library's own window.
  raise();
  activateWindow();
  Feld(1207)->setFocus();
  WerteAustauschen(false);
}

void CDlgProjektV4::OnStandortInDatenbank() {
  CPrjDatenbank& db = g_PrjDatenbank;
  if (!db.m_pAdressen) db.OeffneAdressen(true);
  CTabAdresse* adr = db.m_pAdressen.get();
  if (db.m_bFehler || !adr || !adr->IstOffen()) {
    Meldung(zv::text::loadString(35));
    return;
  }
  WerteAustauschen(true);
  if (adr->AppendBlank() != 0) {
    Meldung(zv::text::loadString(36));
    return;
  }
  const struct {
    const char* feld;
    int wert;
  } spalten[] = {{"NAME1", P::SNAME1},     {"NAME2", P::SNAME2},  {"STRASSE", P::SSTRASSE}, {"ORT", P::SORT},
                 {"PLZ", P::SPLZ},         {"TELEFON", P::STEL}, {"TELEFAX", P::SFAX},
                 {"HANDY", P::SHANDY},     {"EMAIL", P::SEMAIL},  {"ANREDE", P::SANREDE}};
  for (const auto& s : spalten) adr->SetWert(s.feld, m_Projekt.Text(s.wert));
  adr->SetMemo("ANSPRECH", m_Projekt.Text(P::SANSPRECH));  // a memo column
  adr->SetWert("NAME1_SOUN", BildeSoundex(m_Projekt.Text(P::SNAME1)));
  if (adr->Flush() != 0) Meldung(zv::text::loadString(36));
}

void CDlgProjektV4::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  const std::string bearbeiter = m_Projekt.Text(P::BEARBEITER);
  if (!bearbeiter.empty() && m_Bearbeiter->findText(QString::fromStdString(bearbeiter), Qt::MatchExactly) < 0)
    m_Bearbeiter->addItem(QString::fromStdString(bearbeiter));
  for (int i = 0; i < m_Bearbeiter->count(); ++i)
    QebProfilSchreiben("Bearbeiter", std::to_string(i), m_Bearbeiter->itemText(i).toStdString());
  QebProfilSchreiben("Bearbeiter", "Letzter", bearbeiter);
  done(1);
}

}  // namespace qgaeb
