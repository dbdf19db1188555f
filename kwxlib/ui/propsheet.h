// Property pages with the whole behaviour of the dialog base
// (CKWXPropertyPage, and CKWXPropPage with its own hint line that the
// programs derive from) and the sheet that holds them (CKWXPropSheet), with
// its remembered start page and its button texts.
#pragma once

#include <QDialog>
#include <QWidget>

#include <string>

#include "kwxlib/ui/dialogbasis.h"

class CKWXPropSheet;
class QPushButton;
class QTabWidget;

class CKWXPropertyPage : public QWidget, public CKWXDialogBasis {
  Q_OBJECT
 public:
  CKWXPropertyPage(int templateId, QWidget* parent, CKWXBase* objekt, int promptModus, int captionId);

  // The tab caption (the string of the caption id).
  std::string Beschriftung() const;
  int TemplateId() const { return templateId_; }
  CKWXPropSheet* Sheet() const;

  // Set-up on the first showing (the page is not centred).
  virtual void OnInitDialog();
  // Saves the values and sends the OK command to the sheet.
  void DialogSchliessen() override;
  int OnSchliessen(int ergebnis) override;
  int OnSchliessenOK(std::intptr_t p1, std::intptr_t p2) override;
  // Leaving the page: false when the save exchange fails.
  virtual bool OnKillActive();

  std::intptr_t SchliessParameter3 = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int templateId_;
  int captionId_;
  bool eingerichtet_ = false;
};

class CKWXPropPage : public CKWXPropertyPage {
  Q_OBJECT
 public:
  CKWXPropPage(int templateId, int captionId, CKWXBase* objekt, QWidget* parent = nullptr);

  void OnInitDialog() override;
  // The Apply state of the sheet: every command of the page sets it.
  bool IstGeaendert() const { return geaendert_; }
  void SetModified(bool on) { geaendert_ = on; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool geaendert_ = false;
};

class CKWXPropSheet : public QDialog {
  Q_OBJECT
 public:
  enum { ID_APPLY = 0x3021 };
  CKWXPropSheet(int captionId, QWidget* parent = nullptr, int ersteSeite = 0);
  CKWXPropSheet(const std::string& caption, QWidget* parent = nullptr, int ersteSeite = 0);

  void AddPage(CKWXPropertyPage* seite);
  int GetPageCount() const;
  CKWXPropertyPage* GetPage(int index) const;
  CKWXPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  bool SetActivePage(int index);
  QTabWidget* Tabs() const { return tabs_; }

  // Opens on the remembered start page.
  int DoModal();
  // Hides Apply and gives OK, Cancel and Help their texts.
  void SetzeSchaltflaechen();
  // The OK command: the active page becomes the next start page.
  void OnOK();
  void OnHilfe();

  int StartSeite = 0;
  int HilfeId = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void aufbauen(const QString& caption);
  QTabWidget* tabs_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* abbrechen_ = nullptr;
  QPushButton* uebernehmen_ = nullptr;
  QPushButton* hilfe_ = nullptr;
  int letzteSeite_ = -1;
  bool wechselSperre_ = false;
};
