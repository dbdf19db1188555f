/*
 * Two dialogs around the heat generator database: one shows its terms and asks for consent, the
 * other reminds of an update and prints an order form. The terms are read from a file on opening,
 * turned from rich text or plain Windows-1252 into UTF-8 and shown read-only; the two buttons end
 * the dialog with 1 or 2. The reminder fills its labels from the state of the database and from
 * adresse_, and keeps the wish not to see it again in the profile.
 */
#include "calc/dialogs/waerme/dlg_wrzdbinfo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "calc/plant/umfeld.h"
#include "calc/results/zvnprint/dblprint.h"
#include "calc/tables/datenbank.h"
#include "calc/dialogs/waerme/waerme_datenbank.h"
#include "calc/dialogs/waerme/waerme_seiten.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/system/datadirs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

namespace zv::dlg::waerme {

namespace {

// The text of a rich text as the terms are written: paragraphs, hex
// escapes of the code page, groups of fonts, colours and styles left out.
std::string RtfAlsText(const std::string& rtf) {
  // Collected as code page bytes, since hex escapes and plain characters both are such bytes; one
  // conversion at the end covers them.
  std::string klar;  // Windows-1252
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      static const char* weg[] = {"{\\fonttbl", "{\\colortbl", "{\\stylesheet", "{\\info", "{\\*"};
      bool ueberspringen = false;
      for (const char* w : weg) ueberspringen = ueberspringen || rtf.compare(i, std::strlen(w), w) == 0;
      if (ueberspringen) {
        // Counts braces from the opening one, so nested groups are left out too and the group ends
        // where the depth is 0 again. A backslash jumps over the next character, which keeps
        // escaped braces out of the count. i stays on the closing brace and the outer loop goes on
        // behind it.
        int tiefe = 0;
        for (; i < rtf.size(); ++i) {
          if (rtf[i] == '\\') ++i;
          else if (rtf[i] == '{') ++tiefe;
          else if (rtf[i] == '}' && --tiefe == 0) break;
        }
      }
    } else if (c == '\\' && i + 1 < rtf.size()) {
      const char n = rtf[i + 1];
      // Two hex digits follow: \'e4 gives 0xE4, the letter ä in Windows-1252.
      if (n == '\'' && i + 3 < rtf.size()) {
        unsigned wert = 0;
        std::from_chars(rtf.data() + i + 2, rtf.data() + i + 4, wert, 16);
        klar += static_cast<char>(wert);
        i += 3;
      } else if (n == '\\' || n == '{' || n == '}') {
        klar += n;
        ++i;
      } else {
        // Reads a control word with its number and the one blank that ends it. In "\par Text" the
        // word is par, j ends on the T and i on the blank, so the loop goes on with the T. The
        // word is compared whole, so pard gives no line break.
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const std::string wort = rtf.substr(i + 1, j - i - 1);
        if (wort == "par" || wort == "line") klar += "\n";
        else if (wort == "tab") klar += "\t";
        while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-')) ++j;
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        i = j - 1;
      }
    } else if (c != '}' && c != '\r' && c != '\n') {
      // Line ends of the file itself are left out: in rich text only control words break a line.
      klar += c;
    }
  }
  return zv::text::cp1252ToUtf8(klar);
}

}  // namespace

// Looked up once, at the first call; the reference lets a caller set another path. If the second
// search comes back empty, the path in the program folder stays.
std::string& CDlgWrzDbInfo::Datei() {
  // The program folder's file first, else the one shipped with the forms.
  static std::string datei = [] {
    const std::string daneben = zv::sys::findProgramFile("Tarvelin13384", "waermedb.dat");
    if (zv::sys::fileExists(daneben)) return daneben;
    const std::string mitgeliefert = zv::sys::findDataPath("waermedb.dat");
    return mitgeliefert.empty() ? daneben : mitgeliefert;
  }();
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
  ja->setDefault(true);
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
    const std::string roh = inhalt.str();
    // Only a file that begins with the rich text mark goes through RtfAlsText.
    text_->setPlainText(QString::fromStdString(roh.rfind("{\\rtf", 0) == 0 ? RtfAlsText(roh)
                                                                            : zv::text::cp1252ToUtf8(roh)));
  }
  // Runs once control is back in the event loop; with text_ as context the call is dropped if the
  // field is gone by then.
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
  // Makes a blue label that wraps its text. 1565 and 1568 get their text in OnInitDialog, which
  // finds them by id and casts without a check, so both have to remain a QLabel.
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
  // Enter closes the reminder; the order is a button to choose.
  bestellung->setAutoDefault(false);
  QPushButton* ok = ErzeugeKnopf(QStringLiteral("OK"), kwxui::IDOK);
  ok->setDefault(true);
  knoepfe->addWidget(ok);
  l->addLayout(knoepfe);
  connect(nicht_, &QCheckBox::clicked, this, [this] { OnNichtMehrAnzeigen(); });
  connect(bestellung, &QPushButton::clicked, this, [this] { OnBestellung(); });
  resize(460, 300);
}

void CDlgWdbBestell::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  const std::string stand = StandZumLesen(DatenbankStand());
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
  // Without a profile entry the box is clear. setChecked sends no clicked signal, so showing the
  // stored choice does not write it again.
  nicht_->setChecked(ProfilLeseInt("Datenbank", "Anzeige_W", 0) != 0);
}

// Writes at each click, so the choice holds however the dialog is closed.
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
  // Kept for the caller as well as shown; an empty message opens no box.
  LetzteMeldung = job.meldung;
  if (!job.meldung.empty()) kwx::messages().info(job.meldung);
}

}  // namespace zv::dlg::waerme
