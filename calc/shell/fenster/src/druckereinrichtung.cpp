/*
 * Lets the user choose printer, duplex and colour, and keeps that choice as the program's default
 * printer and in a printer file. LadeDruckereinrichtung reads the file back into the default
 * printer, dropping what no longer fits. OnDruckereinrichtung opens the dialog on the current
 * default, merges the three chosen values into it, then activates and writes the result. In the
 * dialog, list index 0 stands for the system's printer and is passed on as an empty printer name.
 */
#include "calc/shell/fenster/druckereinrichtung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calc/results/zvnprint/zvnprint.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/system/files.h"

namespace zv::fenster {

namespace {

QString U(const std::string& t) { return QString::fromStdString(t); }

template <class W>
W* MitId(W* w, int id) {
  kwxui::SetzeId(w, id);
  return w;
}

}  // namespace

CDlgDruckereinrichtung::CDlgDruckereinrichtung(QWidget* eltern, const zv::report::PrinterSettings& bisher,
                                               std::vector<std::string> drucker)
    : QDialog(eltern), m_Drucker(std::move(drucker)) {
  setWindowTitle(QString::fromUtf8("Druckereinrichtung"));
  kwxui::SetzeId(this, 57606);
  m_Name = MitId(new QComboBox(this), kIdDrucker);
  // Entry 0 is the system's default printer, then the printers by name.
  m_Name->addItem(QString::fromUtf8("Standarddrucker des Systems"));
  for (const std::string& n : m_Drucker) m_Name->addItem(U(n));
  const auto it = std::find(m_Drucker.begin(), m_Drucker.end(), bisher.printerName);
  // The list is shifted by one against m_Drucker: a printer found at position 2 is selected as
  // index 3. An empty name, or one not in the list, selects entry 0.
  m_Name->setCurrentIndex(bisher.printerName.empty() || it == m_Drucker.end()
                              ? 0
                              : static_cast<int>(it - m_Drucker.begin()) + 1);
  m_Beschreibung = MitId(new QLabel(this), kIdBeschreibung);
  m_Beschreibung->setWordWrap(true);
  m_Beidseitig = MitId(new QComboBox(this), kIdBeidseitig);
  m_Beidseitig->addItems({QString::fromUtf8("Aus"), QString::fromUtf8("Lange Kante"), QString::fromUtf8("Kurze Kante")});
  // The combo index is itself the duplex value, so the order of the three entries must stay. The
  // clamp keeps a stored value outside 0 to 2 on a real entry, for example 5 becomes 2.
  m_Beidseitig->setCurrentIndex(std::clamp(bisher.duplex, 0, 2));
  m_Farbe = MitId(new QCheckBox(QString::fromUtf8("&Farbe"), this), kIdFarbe);
  m_Farbe->setChecked(bisher.color);

  auto* gruppe = new QGroupBox(QString::fromUtf8("Drucker"), this);
  auto* form = new QFormLayout(gruppe);
  form->addRow(QString::fromUtf8("&Name:"), m_Name);
  form->addRow(QString::fromUtf8("Status:"), m_Beschreibung);
  auto* art = new QGroupBox(QString::fromUtf8("Druck"), this);
  auto* form2 = new QFormLayout(art);
  form2->addRow(QString::fromUtf8("&Beidseitig:"), m_Beidseitig);
  form2->addRow(QString(), m_Farbe);
  auto* hinweis = new QLabel(QString::fromUtf8("Papierformat und Ausrichtung legt das Formular des Berichts fest."),
                             this);
  hinweis->setWordWrap(true);
  auto* knoepfe = new QDialogButtonBox(this);
  QPushButton* ok = knoepfe->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
  QPushButton* abbrechen = knoepfe->addButton(QString::fromUtf8("Abbrechen"), QDialogButtonBox::RejectRole);
  kwxui::SetzeId(ok, kwxui::IDOK);
  kwxui::SetzeId(abbrechen, kwxui::IDCANCEL);
  ok->setDefault(true);
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* l = new QVBoxLayout(this);
  l->addWidget(gruppe);
  l->addWidget(art);
  l->addWidget(hinweis);
  l->addWidget(knoepfe);
  // Connected only after the list is filled and the selection set, because ZeigeBeschreibung
  // writes to m_Beschreibung, which doesn't exist yet at that point. The direct call below
  // supplies the first text.
  connect(m_Name, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { ZeigeBeschreibung(); });
  ZeigeBeschreibung();
  setMinimumWidth(420);
}

void CDlgDruckereinrichtung::ZeigeBeschreibung() {
  const int i = m_Name->currentIndex();
  QString text;
  // Also covers -1, which Qt returns when nothing is selected.
  if (i <= 0) {
    const QString standard = QPrinterInfo::defaultPrinterName();
    text = standard.isEmpty() ? QString::fromUtf8("Es ist kein Drucker eingerichtet.")
                              : QString::fromUtf8("Zurzeit: ") + standard;
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_Name->currentText());
    // The names come from the caller's list, so Qt may know no printer of that name; it is then
    // shown as ready, without details.
    if (info.isNull()) {
      text = QString::fromUtf8("Bereit");
    } else {
      text = info.state() == QPrinter::Error ? QString::fromUtf8("Fehler") : QString::fromUtf8("Bereit");
      if (!info.description().isEmpty()) text += QString::fromUtf8(" – ") + info.description();
      if (!info.location().isEmpty()) text += QString::fromUtf8(", ") + info.location();
    }
  }
  m_Beschreibung->setText(text);
}

// Fills in just the three values the dialog offers and leaves the others at their defaults, so a
// caller has to merge the result into existing settings, as OnDruckereinrichtung does.
zv::report::PrinterSettings CDlgDruckereinrichtung::Auswahl() const {
  zv::report::PrinterSettings s;
  const int i = m_Name->currentIndex();
  // Reverses the shift from the constructor: index 3 yields m_Drucker[2], while index 0 leaves the
  // name empty.
  if (i > 0 && i <= static_cast<int>(m_Drucker.size())) s.printerName = m_Drucker[static_cast<std::size_t>(i - 1)];
  s.duplex = m_Beidseitig->currentIndex();
  s.color = m_Farbe->isChecked();
  return s;
}

std::string DruckereinrichtungsDatei() { return CZvnPrint::DruckerDatei(0); }

// A missing or unreadable file leaves the current default printer untouched, and no message is
// shown. A saved printer absent from bekannt loses only its name; its duplex and colour values
// still apply.
void LadeDruckereinrichtung(const std::vector<std::string>& bekannt) {
  const std::string datei = DruckereinrichtungsDatei();
  if (!zv::sys::fileExists(datei)) return;
  std::string fehler;
  auto s = zv::report::readPrinterFile(datei, &fehler);
  if (!s) return;
  if (!s->printerName.empty() && std::find(bekannt.begin(), bekannt.end(), s->printerName) == bekannt.end())
    s->printerName.clear();
  // The printer file of a print-to file would send every print there.
  s->outputFile.clear();
  zv::report::setDefaultPrinter(*s);
}

// Returns true only if the user confirmed and the file was written. After a failed write it
// returns false although the new settings are already active.
bool OnDruckereinrichtung(QWidget* eltern, const std::vector<std::string>& drucker) {
  CDlgDruckereinrichtung dlg(eltern, zv::report::defaultPrinter(), drucker);
  if (dlg.exec() != QDialog::Accepted) return false;
  // Copies and the rest of the kept settings stay as they were.
  zv::report::PrinterSettings s = zv::report::defaultPrinter();
  const zv::report::PrinterSettings wahl = dlg.Auswahl();
  s.printerName = wahl.printerName;
  s.duplex = wahl.duplex;
  s.color = wahl.color;
  // Set before writing, so the choice holds for this session even if the file can't be stored,
  // which is what the warning tells the user.
  zv::report::setDefaultPrinter(s);
  std::string fehler;
  if (!zv::report::writePrinterFile(DruckereinrichtungsDatei(), s, &fehler)) {
    kwx::messages().messageBox("Die Druckereinrichtung kann nicht gespeichert werden:\n" + fehler +
                                   "\nSie gilt nur bis zum Ende des Programms.",
                               "Tarvelin 13384", kwx::Buttons::Ok, kwx::Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace zv::fenster
