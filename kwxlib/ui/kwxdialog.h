// CKWXDialog: the base of every input dialog of the suite, a QDialog with
// the shared behaviour of CKWXDialogBasis.
#pragma once

#include <QDialog>

#include "kwxlib/ui/dialogbasis.h"

class QPushButton;

class CKWXDialog : public QDialog, public CKWXDialogBasis {
  Q_OBJECT
 public:
  CKWXDialog(int templateId, QWidget* parent, CKWXBase* objekt, int promptModus);
  // The parameterless form of the list rows; Initialisiere() resets it.
  CKWXDialog();

  int TemplateId() const { return templateId_; }

  // Set-up on the first showing: centring, caption, hint line. Derived
  // dialogs bind their values here and then run a load exchange.
  virtual void OnInitDialog();
  void Zentrieren() override;
  // Saves the values and ends the dialog with the stored result; a failed
  // save keeps it open.
  void DialogSchliessen() override;

  // A push button of the dialog with its id; ids 1 (OK), 2 (Cancel),
  // 3 (Abort) and the help ids are connected to their handlers.
  QPushButton* ErzeugeKnopf(const QString& text, int id);
  // The same without the handler of its id: a button whose id is a
  // standard one but that does the dialog's own work (id 3 stores or
  // deletes in some dialogs). Never cut a handler off afterwards with a
  // disconnect() of all the button's signals: that also cuts the
  // toolkit's accessibility cache off its destroyed signal, the cache then
  // keeps the button's interface past its end and hands it to the next
  // button built at that address, which a screen reader's question then
  // crashes.
  QPushButton* ErzeugeEigenenKnopf(const QString& text, int id);

  void done(int r) override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int templateId_ = 0;
  bool eingerichtet_ = false;
};

// Connects the standard button ids of a dialog base to its handlers.
void VerbindeKnopf(CKWXDialogBasis* dialog, QPushButton* knopf, int id);
