// The two small dialogs of the heat-generator database: CDlgWrzDbInfo
// (template 551) shows the terms of use, which the user accepts once
// before the database is used; CDlgWdbBestell (template 427) reminds of an
// old database and prints the order form "bestwdb.lst".
#pragma once

#include <string>

#include "kwxlib/ui/kwxdialog.h"

class QCheckBox;
class QLabel;
class QTextEdit;

namespace zv::dlg::waerme {

class CDlgWrzDbInfo : public CKWXDialog {
  Q_OBJECT
 public:
  explicit CDlgWrzDbInfo(QWidget* parent = nullptr);
  // "waermedb.dat" in the program folder (tests point it elsewhere).
  static std::string& Datei();
  void OnInitDialog() override;
  // Enter where no button has the focus (in the terms text) presses the
  // default "Akzeptieren".
  void DialogSchliessen() override { done(1); }
  void reject() override {}  // Escape and closing the window do nothing
  QTextEdit* Text() const { return text_; }

 private:
  QTextEdit* text_ = nullptr;
};

// The address the order goes to.
struct Bestelladresse {
  std::string name = "Tarvelin Schornsteintechnik GmbH, Datenbankdienst";
  std::string strasse = "Am Kaminwerk 1";
  std::string ort = "99998 Tarvelstadt";
  std::string tel = "0000 1234-0";
  std::string fax = "0000 1234-99";
};

class CDlgWdbBestell : public CKWXDialog {
  Q_OBJECT
 public:
  explicit CDlgWdbBestell(QWidget* parent = nullptr);
  void OnInitDialog() override;
  void DialogSchliessen() override { done(1); }
  void OnNichtMehrAnzeigen();
  // Prints the order form; batch and tests export it into this file.
  void OnBestellung();
  static std::string& Ausgabedatei();
  std::string LetzteMeldung;

 private:
  Bestelladresse adresse_;
  QCheckBox* nicht_ = nullptr;
};

}  // namespace zv::dlg::waerme
