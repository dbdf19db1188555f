#include "calc/dialogs/waerme/dlg_wrzdbinfo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cctype>
#include <fstream>
#include <sstream>

#include "calc/plant/umfeld.h"
#include "calc/results/zvnprint/dblprint.h"
#include "calc/tables/datenbank.h"
#include "calc/dialogs/waerme/waerme_seiten.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

namespace zv::dlg::waerme {

std::string& CDlgWrzDbInfo::Datei() {
  static std::string datei = zv::sys::findProgramFile("Tarvelin13384", "waermedb.dat");
  return datei;
}

CDlgWrzDbInfo::CDlgWrzDbInfo(QWidget* parent) : CKWXDialog(551, parent, nullptr, KeinPrompt) {
  setWindowTitle(QStringLiteral("Info Wärmeerzeugerdatenbank"));
  Titel = "Info Wärmeerzeugerdatenbank";
  auto* l = new QVBoxLayout(this);
  text_ = new QTextEdit(this);
  kwxui::SetzeId(text_, 1775);
  text_->setReadOnly(true);
  l->addWidget(text_, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  auto* ja = new QPushButton(QStringLiteral("Akzeptieren"), this);
  kwxui::SetzeId(ja, 1776);
  auto* nein = new QPushButton(QStringLiteral("NICHT akzeptieren"), this);
  kwxui::SetzeId(nein, 1777);
  knoepfe->addWidget(ja);
  knoepfe->addWidget(nein);
  l->addLayout(knoepfe);
  connect(ja, &QPushButton::clicked, this, [this] { done(1); });
  connect(nein, &QPushButton::clicked, this, [this] { done(2); });
  resize(520, 380);
}

void CDlgWrzDbInfo::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  // The terms are a rich text in the program folder; without the file the
  // text stays empty and the question still stands.
  std::ifstream f(Datei(), std::ios::binary);
  if (f) {
    std::stringstream inhalt;
    inhalt << f.rdbuf();
    const std::string text = zv::text::cp1252ToUtf8(inhalt.str());
    if (text.rfind("{\\rtf", 0) == 0) {
      // Qt reads no RTF: the text between the groups is shown plainly.
      std::string klar;
      int tiefe = 0;
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') ++tiefe;
        else if (c == '}') --tiefe;
        else if (c == '\\') {
          std::size_t j = i + 1;
          while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
          const std::string wort = text.substr(i + 1, j - i - 1);
          if (wort == "par" || wort == "line") klar += "\n";
          while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '-')) ++j;
          if (j < text.size() && text[j] == ' ') ++j;
          i = j - 1;
        } else if (c != '\r' && c != '\n' && tiefe <= 1) {
          klar += c;
        }
      }
      text_->setPlainText(QString::fromStdString(klar));
    } else {
      text_->setPlainText(QString::fromStdString(text));
    }
  }
  QTimer::singleShot(0, text_, [t = text_] { t->moveCursor(QTextCursor::Start); });
}

std::string& CDlgWdbBestell::Ausgabedatei() {
  static std::string datei;
  return datei;
}

CDlgWdbBestell::CDlgWdbBestell(QWidget* parent) : CKWXDialog(427, parent, nullptr, KeinPrompt) {
  setWindowTitle(QStringLiteral("Info Wärmeerzeugerdatenbank"));
  Titel = "Info Wärmeerzeugerdatenbank";
  auto* l = new QVBoxLayout(this);
  auto text = [&](int id) {
    auto* t = new QLabel(this);
    kwxui::SetzeId(t, id);
    t->setWordWrap(true);
    QPalette p = t->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    t->setPalette(p);
    l->addWidget(t);
    return t;
  };
  text(1565);
  text(1567)->setText(QStringLiteral(
      "Sollten Sie Interesse an einer Aktualisierung der Daten haben, klicken Sie auf \"Bestellung\", um ein "
      "Bestellformular auszudrucken. Schicken oder Faxen Sie die Bestellung bitte an folgende Adresse:"));
  text(1568);
  nicht_ = new QCheckBox(QStringLiteral("Diese Information in Zukunft nicht mehr anzeigen."), this);
  kwxui::SetzeId(nicht_, 1008);
  l->addWidget(nicht_);
  auto* knoepfe = new QHBoxLayout;
  auto* bestellung = new QPushButton(QStringLiteral("&Bestellung"), this);
  kwxui::SetzeId(bestellung, 1564);
  knoepfe->addWidget(bestellung);
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(QStringLiteral("OK"), kwxui::IDOK));
  l->addLayout(knoepfe);
  connect(nicht_, &QCheckBox::clicked, this, [this] { OnNichtMehrAnzeigen(); });
  connect(bestellung, &QPushButton::clicked, this, [this] { OnBestellung(); });
  resize(460, 300);
}

void CDlgWdbBestell::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  const std::string stand = ProfilLeseString("Datenbank", "Stand_W", "06/2000");
  const std::string t1 =
      zv::text::format("Sehr geehrter Anwender,\n\ndie in dem Schornsteinquerschnittsberechnungsprogramm integrierte "
                       "Wärmeerzeugerdatenbank sollte regelmäßig aktualisiert werden.\nDie Wärmeerzeugerdatenbank "
                       "hat den Stand %s.",
                       stand.c_str());
  static_cast<QLabel*>(kwxui::GetDlgItem(this, 1565))->setText(QString::fromStdString(t1));
  const std::string t3 = zv::text::format("%s\n%s\n%s\nTel.:%s\nFax:%s", adresse_.name.c_str(),
                                          adresse_.strasse.c_str(), adresse_.ort.c_str(), adresse_.tel.c_str(),
                                          adresse_.fax.c_str());
  static_cast<QLabel*>(kwxui::GetDlgItem(this, 1568))->setText(QString::fromStdString(t3));
  nicht_->setChecked(ProfilLeseInt("Datenbank", "Anzeige_W", 0) != 0);
}

void CDlgWdbBestell::OnNichtMehrAnzeigen() {
  ProfilSchreibeString("Datenbank", "Anzeige_W", nicht_->isChecked() ? "1" : "0");
}

void CDlgWdbBestell::OnBestellung() {
  DblPrintAuftrag job = DblPrintAnlegen(this, "bestwdb.lst", "Bestellformular drucken");
  job.ausgabedatei = Ausgabedatei();
  // The form lies in the folder of the open database.
  if (CDatenbank* db = zv::plant::Datenbank()) job.datenbankOrdner = db->Verzeichnis({});
  const Anwender a = LiesAnwender();
  DblPrintDrucken(job, ProfilLeseInt("LuL", "Designer", 0), a.name1, a.name2, a.strasse, a.plzOrt, a.tel, a.fax,
                  adresse_.name, adresse_.strasse, adresse_.ort, adresse_.fax, zv::plant::Datenbank());
  LetzteMeldung = job.meldung;
  if (!job.meldung.empty()) kwx::messages().info(job.meldung);
}

}  // namespace zv::dlg::waerme
