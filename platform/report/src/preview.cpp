// The preview window: the pages one below the other, with zoom and print.
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/report/form.h"
#include "platform/report/report_job.h"
#include "qt_support.h"

namespace zv::report {

bool previewPages(const Form& form, const std::vector<Page>& pages, const std::string& title, std::string* error) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (error) *error = "Die Vorschau kann nur in einem Programm mit Fenstern gezeigt werden.";
    return false;
  }
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromUtf8("Vorschau") +
                        (title.empty() ? QString() : QStringLiteral(" - ") + QString::fromStdString(title)));
  auto* layout = new QVBoxLayout(&dialog);
  auto* scroll = new QScrollArea;
  auto* inner = new QWidget;
  auto* pagesLayout = new QVBoxLayout(inner);
  auto* buttons = new QHBoxLayout;
  auto* zoomIn = new QPushButton(QStringLiteral("Vergrößern"));
  auto* zoomOut = new QPushButton(QStringLiteral("Verkleinern"));
  auto* print = new QPushButton(QStringLiteral("Drucken…"));
  auto* close = new QPushButton(QStringLiteral("Schließen"));
  buttons->addWidget(zoomOut);
  buttons->addWidget(zoomIn);
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(close);
  std::vector<QLabel*> labels;
  double dpi = 72;
  auto render = [&] {
    for (size_t i = 0; i < pages.size(); ++i)
      labels[i]->setPixmap(QPixmap::fromImage(renderPage(form, pages[i], static_cast<int>(pages.size()), dpi)));
  };
  for (size_t i = 0; i < pages.size(); ++i) {
    auto* label = new QLabel;
    label->setFrameShape(QFrame::Box);
    labels.push_back(label);
    pagesLayout->addWidget(label, 0, Qt::AlignHCenter);
  }
  render();
  scroll->setWidget(inner);
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll);
  layout->addLayout(buttons);
  QObject::connect(zoomIn, &QPushButton::clicked, [&] {
    dpi = std::min(200.0, dpi * 1.25);
    render();
  });
  QObject::connect(zoomOut, &QPushButton::clicked, [&] {
    dpi = std::max(30.0, dpi / 1.25);
    render();
  });
  QObject::connect(print, &QPushButton::clicked, [&] {
    std::string err;
    if (!printPages(form, pages, PrinterSettings{}, 1, title, &err)) {
      QLabel* msg = new QLabel(QString::fromStdString(err));
      layout->addWidget(msg);
    }
  });
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  dialog.resize(static_cast<int>(form.pageWidthMm * dpi / 25.4) + 80, 800);
  dialog.exec();
  return true;
}

}  // namespace zv::report
