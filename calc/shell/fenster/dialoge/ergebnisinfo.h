// The windows that show results beside the plant sketch:
//   CDlgInfo (294 "Ergebnisinfo"): modeless, the advisor's text for a
//     calculation that failed its proof of function, with "&Maßnahme..."
//     to the measures catalogue;
//   CDlgLegende (398 "Legende Funktionsnachweis"): modal, the legend of the
//     proof's abbreviations;
//   CDlgInternaRTF (519 "Interne Werte"): modal, the internal-values table
//     (RTF) shown as rich text, with a copy to the clipboard.
// The cross-section variant table (200 "Querschnittstabelle") is the plant
// view's (calc/shell/fenster/skizze/varianten.h).
// The modeless page tells its owner by signals what the old page posted to
// its view (close 1042 with its id, measures 1047).
#pragma once

#include <QDialog>
#include <string>

#include "kwxlib/ui/kwxdialog.h"

class QPlainTextEdit;
class QTextEdit;

namespace zv::fensterdlg {

// The rich text of an RTF document as HTML: paragraphs, bold, italic,
// right-aligned cells and table rows (\trowd ... \cell ... \row), Windows-1252
// escapes and Unicode characters; destinations such as the font table are
// left out.
std::string RtfAlsHtml(const std::string& rtf);

class CDlgInfo : public CKWXDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 294, IDC_TEXT = 1218, IDC_MASSNAHME = 1329 };
  explicit CDlgInfo(QWidget* eltern = nullptr);
  void SetzeText(const std::string& text);
  std::string Text() const;
  void DialogSchliessen() override;
  void reject() override;

 signals:
  void Geschlossen(int dialogId);
  void MassnahmeGewuenscht();

 private:
  QPlainTextEdit* m_Text;
};

class CDlgLegende : public QDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 398, IDC_TEXT = 1218 };
  CDlgLegende(const std::string& text, QWidget* eltern = nullptr);
};

class CDlgInternaRTF : public QDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 519, IDC_RTF = 1429, IDC_KOPIEREN = 1720 };
  CDlgInternaRTF(std::string rtf, QWidget* eltern = nullptr);
  QTextEdit* Anzeige() const { return m_Anzeige; }
  void Kopiere();

 private:
  std::string m_Rtf;
  QTextEdit* m_Anzeige;
};

}  // namespace zv::fensterdlg
