// The windows that show results beside the plant sketch:
//   CDlgInfo (294 "Ergebnisinfo"): modeless, the advisor's text for a
//     calculation that failed its proof of function, with "&Maßnahme..."
//     to the measures catalogue;
//   CDlgLegende (398 "Legende Funktionsnachweis"): modal, the legend of the
//     proof's abbreviations;
//   CDlgInternaRTF (519 "Interne Werte"): modal, the internal-values table
//     (RTF) shown as rich text, with a copy to the clipboard;
//   CDlgQTab (200 "Querschnittstabelle"): modeless, the cross-section
//     variants the optimisation tried, one row each.
// The modeless pages tell their owner by signals what the old pages posted
// to their view (close 1042 with their id, measures 1047, row chosen 1043).
#pragma once

#include <QDialog>
#include <string>

#include "kwxlib/ui/kwxdialog.h"

class QListWidget;
class QPlainTextEdit;
class QTextEdit;
class QLabel;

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

class CDlgQTab : public CKWXDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 200, IDC_LISTE = 1286, IDC_ALT = 2024, IDC_LEGENDE = 2040 };
  // The plant's cross section before the optimisation: shape (0 round,
  // 1 square, 2 rectangular, 3 oval), hydraulic diameter and the two clear
  // widths in m.
  CDlgQTab(int altForm, double altDh, double altA, double altB, QWidget* eltern = nullptr);
  void LoescheZeilen();
  void FuegeZeileHinzu(const std::string& text);
  void WaehleZeile(int zeile);
  QListWidget* Liste() const { return m_Liste; }
  std::string AlterQuerschnitt() const;
  bool Geschlossen = false;
  void DialogSchliessen() override;
  void reject() override;

 signals:
  void Schliessen(int dialogId);
  void ZeileGewaehlt(int zeile);

 private:
  QListWidget* m_Liste;
  QLabel* m_Alt;
};

}  // namespace zv::fensterdlg
