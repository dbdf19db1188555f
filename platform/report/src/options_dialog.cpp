// The print-options dialog: target (a printer, the preview or a file),
// file name for exports, copies.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

#include "platform/report/report_job.h"
#include "qt_support.h"

namespace zv::report {

std::optional<OutputChoice> runOptionsDialog(const std::string& title, const std::string& currentPrinter,
                                             std::string* error) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (error) *error = "Die Druckoptionen können nur in einem Programm mit Fenstern gezeigt werden.";
    return std::nullopt;
  }
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(title));
  auto* form = new QFormLayout(&dialog);
  auto* target = new QComboBox;
  // Entries: printers first (data: 0 and the name), then preview and files.
  QStringList printers = QPrinterInfo::availablePrinterNames();
  const QString current = currentPrinter.empty() ? QPrinterInfo::defaultPrinterName()
                                                 : QString::fromStdString(currentPrinter);
  for (const QString& p : printers) target->addItem(QStringLiteral("Drucker: ") + p, QStringList{"P", p});
  target->addItem(QStringLiteral("Vorschau"), QStringList{"V", {}});
  target->addItem(QStringLiteral("PDF-Datei"), QStringList{"F", QString::number(int(ExportFormat::Pdf))});
  target->addItem(QStringLiteral("RTF-Datei"), QStringList{"F", QString::number(int(ExportFormat::Rtf))});
  target->addItem(QStringLiteral("HTML-Datei"), QStringList{"F", QString::number(int(ExportFormat::Html))});
  if (const int i = printers.indexOf(current); i >= 0) target->setCurrentIndex(i);
  auto* file = new QLineEdit;
  auto* browse = new QPushButton(QStringLiteral("…"));
  browse->setToolTip(QStringLiteral("Ausgabedatei wählen"));
  browse->setAccessibleName(QStringLiteral("Ausgabedatei wählen"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file);
  fileRow->addWidget(browse);
  auto* copies = new QSpinBox;
  copies->setRange(1, 999);
  form->addRow(QStringLiteral("Ausgabe:"), target);
  form->addRow(QStringLiteral("Datei:"), fileRow);
  form->addRow(QStringLiteral("Exemplare:"), copies);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  auto update = [&] {
    const QStringList d = target->currentData().toStringList();
    const bool isFile = d.value(0) == "F";
    file->setEnabled(isFile);
    browse->setEnabled(isFile);
    copies->setEnabled(d.value(0) == "P");
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!isFile || !file->text().trimmed().isEmpty());
  };
  QObject::connect(target, &QComboBox::currentIndexChanged, &dialog, update);
  QObject::connect(file, &QLineEdit::textChanged, &dialog, update);
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const QString name = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Ausgabedatei"), file->text());
    if (!name.isEmpty()) file->setText(name);
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  update();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList d = target->currentData().toStringList();
  OutputChoice choice;
  if (d.value(0) == "P") {
    choice.kind = 0;
    choice.printerName = d.value(1).toStdString();
    choice.copies = copies->value();
  } else if (d.value(0) == "V") {
    choice.kind = 1;
  } else {
    choice.kind = 2;
    choice.exportFormat = d.value(1).toInt();
    choice.exportFile = file->text().trimmed().toStdString();
  }
  return choice;
}

}  // namespace zv::report
