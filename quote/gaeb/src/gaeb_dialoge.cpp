#include "quote/gaeb/gaeb_dialoge.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebumgebung.h"

namespace qgaeb {

namespace {

constexpr int KeinPrompt = 0;

std::string& QebIni() {
  static std::string pfad;
  return pfad;
}

QRadioButton* Radio(const char* text, int id, QButtonGroup* gruppe, int index, QLayout* l) {
  auto* r = new QRadioButton(QString::fromUtf8(text));
  kwxui::SetzeId(r, id);
  gruppe->addButton(r, index);
  l->addWidget(r);
  return r;
}

// The selected button of a group, -1 when none; and the reverse.
int Gewaehlt(QButtonGroup* g) { return g->checkedId(); }
void Waehle(QButtonGroup* g, int index) {
  if (QAbstractButton* b = g->button(index)) {
    b->setChecked(true);
    return;
  }
  // A value outside the group leaves no button selected.
  g->setExclusive(false);
  for (QAbstractButton* b : g->buttons()) b->setChecked(false);
  g->setExclusive(true);
}

zv::profile::IniFile& Profil() { return QebUmgebung().Profil; }

// The folder of "Global"/"DatPfad" for the file dialogs (the process's
// current folder is not changed: the dialog starts there).
QString Datenordner() { return QString::fromStdString(Profil().getString("Global", "DatPfad")); }

void DateiNichtGeoeffnet() {
  kwx::messages().messageBox(zv::text::loadString(73), {}, kwx::Buttons::Ok, kwx::Icon::Warning);
}

}  // namespace

void SetQebIniPfad(const std::string& pfad) { QebIni() = pfad; }
std::string QebIniPfad() { return QebIni().empty() ? zv::sys::findProgramFile("QEB", "qeb.ini") : QebIni(); }

// ----------------------------------------------------------------- CDlgGaeb

CDlgGaeb::CDlgGaeb(QWidget* eltern) : CKWXDialog(198, eltern, nullptr, KeinPrompt) {
  kwxui::SetzeId(this, 198);
  setWindowTitle("GAEB");
  auto* l = new QVBoxLayout(this);
  auto* phase = new QGroupBox("Austauschphase");
  kwxui::SetzeId(phase, 1243);
  auto* pl = new QVBoxLayout(phase);
  m_Phase = new QButtonGroup(this);
  Radio("Leistungsverzeichnisübergabe (81)", 1227, m_Phase, 0, pl);
  Radio("Angebotsaufforderung (83)", 1228, m_Phase, 1, pl);
  Radio("Angebotsabgabe (84)", 1231, m_Phase, 2, pl);
  l->addWidget(phase);
  auto* zs = new QGroupBox("Zeichensatz");
  kwxui::SetzeId(zs, 1244);
  auto* zl = new QHBoxLayout(zs);
  m_Zeichensatz = new QButtonGroup(this);
  Radio("Windows", 1229, m_Zeichensatz, 0, zl);
  Radio("DOS", 1230, m_Zeichensatz, 1, zl);
  l->addWidget(zs);
  auto* knoepfe = new QHBoxLayout;
  QPushButton* weiter = ErzeugeKnopf("&Weiter", kwxui::IDOK);
  weiter->setDefault(true);
  knoepfe->addWidget(weiter);
  knoepfe->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
  l->addLayout(knoepfe);
  SetBlauerText(1243);
  SetBlauerText(1244);
}

void CDlgGaeb::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  m_nZeichensatz = Profil().getInt("GAEB", "Zeichensatz", 0);
  m_nPhase = Profil().getInt("GAEB", "Phase", 0);
  WerteAustauschen(false);
}

bool CDlgGaeb::DatenAustausch(bool speichern) {
  if (speichern) {
    m_nPhase = Gewaehlt(m_Phase);
    m_nZeichensatz = Gewaehlt(m_Zeichensatz);
  } else {
    Waehle(m_Phase, m_nPhase);
    Waehle(m_Zeichensatz, m_nZeichensatz);
  }
  return true;
}

void CDlgGaeb::OnOK() {
  WerteAustauschen(true);
  QebProfilSchreiben("GAEB", "Zeichensatz", std::to_string(m_nZeichensatz));
  QebProfilSchreiben("GAEB", "Phase", std::to_string(m_nPhase));
  CKWXDialog::OnOK();
}

// ----------------------------------------------------------- CAusschreibung

CAusschreibung::CAusschreibung(QWidget* eltern) : CKWXDialog(150, eltern, nullptr, KeinPrompt) {
  kwxui::SetzeId(this, 150);
  setWindowTitle("Ausschreibungstext");
  auto* l = new QVBoxLayout(this);
  m_Text = new QPlainTextEdit;
  kwxui::SetzeId(m_Text, 1086);
  m_Text->setMinimumSize(460, 260);
  l->addWidget(m_Text, 1);
  auto* knoepfe = new QHBoxLayout;
  QPushButton* uebernahme = ErzeugeKnopf("Über&nahme", kwxui::IDOK);
  knoepfe->addWidget(uebernahme);
  knoepfe->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
  QPushButton* inDb = ErzeugeEigenenKnopf("&In DB", 3);  // id 3 is no abort here
  QPushButton* ausDb = ErzeugeKnopf("Aus &DB", 4);
  QPushButton* laden = ErzeugeKnopf("extern &laden", 5);
  QPushButton* speichern = ErzeugeKnopf("extern &speichern", 6);
  for (QPushButton* k : {inDb, ausDb, laden, speichern}) knoepfe->addWidget(k);
  l->addLayout(knoepfe);
  connect(inDb, &QPushButton::clicked, this, [this] { OnInDB(); });
  connect(ausDb, &QPushButton::clicked, this, [this] { OnAusDB(); });
  connect(laden, &QPushButton::clicked, this, [this] { OnExternLaden(); });
  connect(speichern, &QPushButton::clicked, this, [this] { OnExternSpeichern(); });
}

void CAusschreibung::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  GetDlgItem(3)->setEnabled(m_nSchreibrecht == 1);
  GetDlgItem(5)->setVisible(false);
  GetDlgItem(6)->setVisible(false);
  WerteAustauschen(false);
}

bool CAusschreibung::DatenAustausch(bool speichern) {
  if (speichern) m_strText = m_Text->toPlainText().toStdString();
  else m_Text->setPlainText(QString::fromStdString(m_strText));
  return true;
}

namespace {
// The catalogue's system table standing on the dialog's system, or null.
CSYSTEMS* SystemZeile(int sysNr) {
  CDaBa* db = QebUmgebung().Katalog;
  CSYSTEMS* s = db ? db->Systems() : nullptr;
  if (!s || s->Seek("PRIMKEY", zv::text::format("%10d", sysNr)) != 0) return nullptr;
  return s;
}
const char* MemoFeld(int art) { return art == 1 ? "AUS_KURZ" : art == 0 ? "AUS_LANG" : nullptr; }
}  // namespace

void CAusschreibung::OnAusDB() {
  WerteAustauschen(true);
  CSYSTEMS* s = SystemZeile(m_nSysNr);
  if (!s) return;
  if (const char* feld = MemoFeld(m_nTextArt)) m_strText = s->Memo(feld);
  WerteAustauschen(false);
}

void CAusschreibung::OnInDB() {
  WerteAustauschen(true);
  // A tender text stored with its system is a change of the catalogue.
  const CKatalogPflege pflege(QebUmgebung().Katalog);
  CSYSTEMS* s = SystemZeile(m_nSysNr);
  const char* feld = MemoFeld(m_nTextArt);
  if (!s || !feld) return;
  s->SetzeMemo(feld, m_strText);
  s->Schreibe();  // written now rather than when the table moves on
}

void CAusschreibung::OnExternLaden() {
  const QString pfad = QFileDialog::getOpenFileName(this, QString(), Datenordner(), "Textdatei (*.txt)");
  if (!pfad.isEmpty()) {
    const auto inhalt = zv::sys::readFile(pfad.toStdString());
    if (!inhalt) {
      DateiNichtGeoeffnet();
    } else {
      std::string text = *inhalt;
      if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
      m_strText = zv::text::cp1252ToUtf8(text);
    }
  }
  WerteAustauschen(false);
}

void CAusschreibung::OnExternSpeichern() {
  WerteAustauschen(true);
  QString pfad = QFileDialog::getSaveFileName(this, QString(), Datenordner(), "Textdatei (*.txt)");
  if (pfad.isEmpty()) return;
  if (!pfad.contains('.')) pfad += ".txt";
  if (!zv::sys::writeFileAtomic(pfad.toStdString(), zv::text::utf8ToCp1252(m_strText))) DateiNichtGeoeffnet();
}

// ------------------------------------------------------- CDlgWriteAuschreib

CDlgWriteAuschreib::CDlgWriteAuschreib(QWidget* eltern) : CKWXDialog(163, eltern, nullptr, KeinPrompt) {
  kwxui::SetzeId(this, 163);
  setWindowTitle("Ausschreibungstexte");
  auto* l = new QVBoxLayout(this);
  m_Liste = new QListWidget;
  kwxui::SetzeId(m_Liste, 1126);
  m_Liste->setMinimumSize(320, 200);
  l->addWidget(m_Liste, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(ErzeugeKnopf("Weiter", kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf("Abbruch", kwxui::IDCANCEL));
  l->addLayout(knoepfe);
  connect(m_Liste, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CDlgWriteAuschreib::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  const zv::profile::IniFile ini = zv::profile::IniFile::load(QebIniPfad());
  for (int n = 1;; ++n) {
    // The old list read at most 49 characters of a value.
    const std::string wert = zv::text::leftChars(ini.getString("AText", "Text" + std::to_string(n)), 49);
    if (wert.empty()) break;
    m_Liste->insertItem(n - 1, QString::fromStdString(wert));
  }
  kwxui::ListeNachInhalt(m_Liste);
}

bool CDlgWriteAuschreib::DatenAustausch(bool speichern) {
  if (speichern) {
    QListWidgetItem* z = m_Liste->currentItem();
    m_strAuswahl = z && z->isSelected() ? z->text().toStdString() : std::string();
  }
  return true;
}

void CDlgWriteAuschreib::OnOK() {
  WerteAustauschen(true);
  done(kwxui::IDOK);
}

}  // namespace qgaeb
