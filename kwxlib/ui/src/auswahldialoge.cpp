#include "kwxlib/ui/auswahldialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/strings.h"
#include "kwxlib/ui/controlid.h"
#include "platform/profile/inifile.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QHBoxLayout* knoepfe(CKWXDialog* d) {
  auto* weiter = d->ErzeugeKnopf(QString::fromUtf8(kwx::texts::kWeiter), kwxui::IDOK);
  weiter->setDefault(true);
  auto* abbruch = d->ErzeugeKnopf(QString::fromUtf8(kwx::texts::kAbbruch), kwxui::IDCANCEL);
  auto* zeile = new QHBoxLayout;
  zeile->addStretch();
  zeile->addWidget(weiter);
  zeile->addWidget(abbruch);
  return zeile;
}
}  // namespace

CDlgHistorie::CDlgHistorie(const std::vector<std::string>& eintraege, QWidget* parent)
    : CKWXDialog(IDD, parent, nullptr, KeinPrompt) {
  setWindowTitle(QString::fromUtf8(kwx::texts::kHistorieTitel));
  auto* text = new QLabel(QString::fromUtf8(kwx::texts::kHistorieErklaerung), this);
  text->setWordWrap(true);
  liste_ = new QListWidget(this);
  kwxui::SetzeId(liste_, IDC_LISTE);
  for (const std::string& e : eintraege)
    if (!e.empty()) liste_->addItem(q(e));
  if (liste_->count() > 0) liste_->setCurrentRow(0);
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(liste_, 1);
  layout->addLayout(knoepfe(this));
  resize(340, 260);
}

int CDlgHistorie::exec() {
  if (liste_->count() == 0) return kwxui::IDCANCEL;  // nothing to choose from
  return CKWXDialog::exec();
}

void CDlgHistorie::OnOK() {
  QListWidgetItem* item = liste_->currentItem();
  if (!item) {
    done(kwxui::IDCANCEL);
    return;
  }
  ergebnis_ = item->text().toStdString();
  done(kwxui::IDOK);
}

CDlgEinheit::CDlgEinheit(std::uint16_t einheit, QWidget* parent)
    : CKWXDialog(IDD, parent, nullptr, KeinPrompt), Einheit(einheit) {
  std::vector<std::string> namen;
  EinheitListe().FuelleListe(einheit, namen);
  aufbauen(namen, einheit & 0xFF);
}

CDlgEinheit::CDlgEinheit(const std::vector<std::string>& namen, int auswahl, QWidget* parent)
    : CKWXDialog(IDD, parent, nullptr, KeinPrompt), Einheit(std::uint16_t(auswahl)) {
  aufbauen(namen, auswahl);
}

void CDlgEinheit::aufbauen(const std::vector<std::string>& namen, int auswahl) {
  setWindowTitle(QString::fromUtf8(kwx::texts::kEinheitTitel));
  liste_ = new QListWidget(this);
  kwxui::SetzeId(liste_, IDC_LISTE);
  for (const std::string& n : namen) liste_->addItem(q(n));
  if (auswahl >= 0 && auswahl < liste_->count()) liste_->setCurrentRow(auswahl);
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(liste_, 1);
  layout->addLayout(knoepfe(this));
  resize(240, 220);
}

void CDlgEinheit::OnOK() {
  int zeile = liste_->currentRow();
  if (zeile >= 0) {
    zeile_ = zeile;
    Einheit = std::uint16_t((Einheit & 0xFF00) | (zeile & 0xFF));
  }
  done(kwxui::IDOK);
}

namespace kwxui {

kwx::Answer QtMeldungen::messageBox(const std::string& text, const std::string& caption, kwx::Buttons buttons,
                                    kwx::Icon icon) {
  QMessageBox box(QApplication::activeWindow());
  box.setText(q(text));
  box.setWindowTitle(caption.empty() ? QApplication::applicationName() : q(caption));
  switch (icon) {
    case kwx::Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case kwx::Icon::Question: box.setIcon(QMessageBox::Question); break;
    case kwx::Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case kwx::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case kwx::Icon::None: break;
  }
  struct Knopf {
    kwx::Answer antwort;
    const char* text;
    QMessageBox::ButtonRole rolle;
  };
  std::vector<Knopf> liste;
  using A = kwx::Answer;
  switch (buttons) {
    case kwx::Buttons::Ok: liste = {{A::Ok, "OK", QMessageBox::AcceptRole}}; break;
    case kwx::Buttons::OkCancel:
      liste = {{A::Ok, "OK", QMessageBox::AcceptRole}, {A::Cancel, "Abbrechen", QMessageBox::RejectRole}};
      break;
    case kwx::Buttons::AbortRetryIgnore:
      liste = {{A::Abort, "&Abbrechen", QMessageBox::RejectRole},
               {A::Retry, "&Wiederholen", QMessageBox::AcceptRole},
               {A::Ignore, "&Ignorieren", QMessageBox::AcceptRole}};
      break;
    case kwx::Buttons::YesNoCancel:
      liste = {{A::Yes, "&Ja", QMessageBox::YesRole},
               {A::No, "&Nein", QMessageBox::NoRole},
               {A::Cancel, "Abbrechen", QMessageBox::RejectRole}};
      break;
    case kwx::Buttons::YesNo:
    case kwx::Buttons::YesNoDefaultNo:
      liste = {{A::Yes, "&Ja", QMessageBox::YesRole}, {A::No, "&Nein", QMessageBox::NoRole}};
      break;
    case kwx::Buttons::RetryCancel:
      liste = {{A::Retry, "&Wiederholen", QMessageBox::AcceptRole},
               {A::Cancel, "Abbrechen", QMessageBox::RejectRole}};
      break;
  }
  std::vector<QAbstractButton*> qk;
  for (const Knopf& k : liste) qk.push_back(box.addButton(QString::fromUtf8(k.text), k.rolle));
  box.setDefaultButton(static_cast<QPushButton*>(buttons == kwx::Buttons::YesNoDefaultNo ? qk.back() : qk.front()));
  box.exec();
  for (std::size_t i = 0; i < qk.size(); ++i)
    if (box.clickedButton() == qk[i]) return liste[i].antwort;
  // Closed by Escape or the window frame: the cancelling button, if any.
  for (const Knopf& k : liste)
    if (k.antwort == A::Cancel || k.antwort == A::No) return k.antwort;
  return liste.front().antwort;
}

std::optional<std::string> QtMeldungen::askText(const std::string& prompt, const std::string& caption,
                                                const std::string& initial) {
  bool ok = false;
  QString t = QInputDialog::getText(QApplication::activeWindow(),
                                    caption.empty() ? QApplication::applicationName() : q(caption), q(prompt),
                                    QLineEdit::Normal, q(initial), &ok);
  if (!ok) return std::nullopt;
  return t.toStdString();
}

std::optional<std::string> QtMeldungen::chooseFolder(const std::string& caption, const std::string& start) {
  const QString ordner =
      QFileDialog::getExistingDirectory(QApplication::activeWindow(), q(caption), q(start), QFileDialog::ShowDirsOnly);
  if (ordner.isEmpty()) return std::nullopt;
  return ordner.toStdString();
}

std::optional<std::string> QtMeldungen::chooseHistoryEntry(const std::vector<std::string>& entries) {
  CDlgHistorie dlg(entries, QApplication::activeWindow());
  if (dlg.exec() != IDOK) return std::nullopt;
  return dlg.Ergebnis();
}

std::optional<int> QtMeldungen::chooseUnit(const std::vector<std::string>& names, int selected) {
  CDlgEinheit dlg(names, selected, QApplication::activeWindow());
  if (dlg.exec() != IDOK) return std::nullopt;
  // "&Weiter" without a line chosen ends with OK and keeps the unit.
  return dlg.GewaehlteZeile() < 0 ? selected : dlg.GewaehlteZeile();
}

std::optional<std::string> QtMeldungen::chooseSaveFile(const std::string& caption, const std::string& proposal,
                                                      const std::string& filter) {
  const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), q(caption), q(proposal), q(filter));
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

void RegistriereQtMeldungen() {
  static QtMeldungen meldungen;
  kwx::setMessages(&meldungen);
  // A settings file with a line too long to be read is named to the user;
  // the message waits for the event loop, since a file is read in the
  // middle of whatever the program does.
  zv::profile::setLongLineHandler([](const std::string& text) {
    QTimer::singleShot(0, QCoreApplication::instance(), [text] {
      kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    });
  });
}

}  // namespace kwxui
