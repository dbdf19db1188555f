// The small windows of QEB's shell: the start picture, the settings dialog
// "Voreinstellungen", the district dialog "Bezirk" and the About box.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QWidget>

#include "kwxlib/ui/kwxdialog.h"

class CParsedEdit;
class CQEBDoc;
class QLineEdit;

// The start picture (template 996): a window without caption that shows the
// product line, the maker and the build date, stays on top and deletes
// itself at the second tick of its one-second timer, or at a click.
class CDlgStart : public QWidget {
 public:
  explicit CDlgStart(QWidget* eltern = nullptr);
  int Ticks() const { return m_nTicks; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void timerEvent(QTimerEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  int m_nTicks = 0;
  int m_nTimer = 0;
};

// "Voreinstellungen" (template 148): the VAT rate of the quotation and the
// data folder. The options command hands it the euro factor, the
// customer-discount switch and the print currency and takes them back
// after OK with the euro choice (which no control changes).
class CEinstellungen : public CKWXDialog {
 public:
  enum : int { IDD = 148, IDC_GRUPPE_MWST = 1078, IDC_MWST = 1081, IDC_GRUPPE_SONST = 1147,
               IDC_DATENPFAD = 1146, IDC_UMRECHNUNG = 1254 };
  CEinstellungen(QWidget* eltern, CQEBDoc& doc);

  void OnInitDialog() override;
  // "Über&nahme": the VAT rate into the document; refused while the
  // quotation's currency text is empty or all blanks.
  void DialogSchliessen() override;
  void reject() override;
  void OnDatenpfad();

  std::string m_strWaehrung;  // kept currency text, put back at cancel
  double m_dWert = 0;         // the caller's double: the euro factor
  bool m_bKeineKundenrabatte = false;
  int m_nPrintDem = 1;
  int m_nEuroWahl = 1;
  // The folder picker; tests replace it.
  std::function<std::string(QWidget*, const std::string& titel)> OrdnerWaehlen;

 private:
  CQEBDoc& m_Doc;
  CParsedEdit* m_Mwst = nullptr;
};

// The notices of a long database job (templates 30386, the structure
// update, and 30388, the reorganisation): no caption and no buttons, the
// program icon (1035) beside the text (1260). Shown at once when made and
// removed when deleted; it stays above the other windows meanwhile.
class CDlgDbHinweis : public QFrame {
 public:
  enum : int { IDD_UPDATE = 30386, IDD_REORG = 30388, IDC_ICON = 1035, IDC_TEXT = 1260 };
  CDlgDbHinweis(int templateId, const std::string& text);

 protected:
  void changeEvent(QEvent*) override;
};

// "Bezirk" (template 224): the sweep district, at most 3 characters, with
// a word of what it is for (QEB asks for it at its first start).
class CDlgBezirk : public QDialog {
 public:
  enum : int { IDD = 224, IDC_BEZIRK = 1266, IDC_ERKLAERUNG = 1267 };
  CDlgBezirk(QWidget* eltern, const std::string& bezirk);
  std::string Bezirk() const;

 private:
  QLineEdit* m_Edit;
};

// "About QEB" (template 100): version and build stamp (control 1252).
class CAboutDlg : public QDialog {
 public:
  enum : int { IDD = 100, IDC_STEMPEL = 1252 };
  explicit CAboutDlg(QWidget* eltern);
};
