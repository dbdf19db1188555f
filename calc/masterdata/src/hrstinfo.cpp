/*
 * Builds a manufacturer's address text from the current table record and shows it in a dialog
 * above an editable note. The dialog shares the caller's table and remembers a record number; it
 * moves the table to that record when it opens and again on OK, when the note goes back into INFO.
 * HerstellerAdresse does not move the table itself, so its caller has to position it first.
 */
#include "calc/masterdata/hrstinfo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "calc/tables/herstell_tabelle.h"
#include "platform/text/cformat.h"
#include "kwxlib/ui/controlid.h"

namespace zv::masterdata {

std::string HerstellerAdresse(CHerstellTabelle& t) {
  std::string text;
  auto zeile = [&](const std::string& z) {
    // The break stands in front of a further line, so a skipped field leaves no blank line behind.
    if (!text.empty()) text += "\n\r";
    text += z;
  };
  const std::string name = t.Spalte("NAME").Text();
  zeile(name.empty() ? t.Spalte("HERSTELLER").Text() : name);
  if (const std::string s = t.Spalte("STRASSE").Text(); !s.empty()) zeile(s);
  // PLZ is numeric in HERSTELL (decimals included); 0 is an empty field. It
  // reads as a postcode: whole, five digits with its leading zeros.
  if (const double zahl = t.Spalte("PLZ").Zahl(); zahl != 0) {
    const long plz = std::lround(zahl);
    // 1067 passes and becomes "01067". 1234.5 rounds to 1235, which differs from the stored value,
    // so the field's own text is used; the same happens to 123456, which has too many digits.
    const bool ganz = static_cast<double>(plz) == zahl && plz > 0 && plz <= 99999;
    zeile((ganz ? zv::text::format("%05ld", plz) : t.Spalte("PLZ").Text()) + " " + t.Spalte("ORT").Text());
  }
  if (const std::string s = t.Spalte("TEL").Text(); !s.empty()) zeile("Tel. " + s);
  if (const std::string s = t.Spalte("FAX").Text(); !s.empty()) zeile("Fax " + s);
  if (const std::string s = t.Spalte("EMAIL").Text(); !s.empty()) text += "\n\rEmail " + s;
  if (const std::string s = t.Spalte("WWW").Text(); !s.empty()) zeile(s);
  return text;
}

CDlgHrstInfo::CDlgHrstInfo(QWidget* eltern, CHerstellTabelle& tabelle, long recno)
    : QDialog(eltern), m_Tabelle(tabelle), m_Recno(recno) {
  kwxui::SetzeId(this, 486);
  setWindowTitle(QString::fromUtf8("Info über Hersteller"));
  auto* l = new QVBoxLayout(this);
  m_Adresse = new QLabel;
  kwxui::SetzeId(m_Adresse, 1644);
  m_Adresse->setAlignment(Qt::AlignCenter);
  m_Adresse->setFrameShape(QFrame::Panel);
  m_Adresse->setFrameShadow(QFrame::Sunken);
  l->addWidget(m_Adresse);
  auto* gruppe = new QGroupBox("Bemerkung");
  kwxui::SetzeId(gruppe, 1310);
  auto* gl = new QVBoxLayout(gruppe);
  m_Notiz = new QPlainTextEdit;
  kwxui::SetzeId(m_Notiz, 1600);
  gl->addWidget(m_Notiz);
  l->addWidget(gruppe);
  auto* ok = new QPushButton("OK");
  kwxui::SetzeId(ok, kwxui::IDOK);
  ok->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  l->addWidget(ok, 0, Qt::AlignHCenter);

  if (m_Tabelle.GeheZu(m_Recno)) {
    // The label shows the lines; "\n\r" is the stored form of a line break.
    QString a = QString::fromStdString(HerstellerAdresse(m_Tabelle));
    a.replace("\n\r", "\n");
    m_Adresse->setText(a);
    m_Notiz->setPlainText(QString::fromStdString(m_Tabelle.Spalte("INFO").Memo()));
  }
}

// The table is shared and may stand elsewhere by now, so the record is looked up again before the
// note is written. If it cannot be reached, nothing is written and the dialog still closes as
// accepted.
void CDlgHrstInfo::accept() {
  if (m_Tabelle.GeheZu(m_Recno)) {
    m_Tabelle.Spalte("INFO").SetzeMemo(m_Notiz->toPlainText().toStdString());
    m_Tabelle.Schreibe();
  }
  QDialog::accept();
}

}  // namespace zv::masterdata
