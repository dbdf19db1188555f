// The two small choice dialogs of the value types: the input history
// "Historie" (CDlgHistorie) and the display unit "Auswahl Maßeinheit"
// (CDlgEinheit). Programs reach them through the model's message service
// (QtMeldungen below); the value-bound controls open them with F7 and F5.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/kwxdialog.h"

class QListWidget;

class CDlgHistorie : public CKWXDialog {
  Q_OBJECT
 public:
  enum { IDD = 155, IDC_LISTE = 1089 };
  // The non-empty entries, newest first.
  CDlgHistorie(const std::vector<std::string>& eintraege, QWidget* parent = nullptr);
  int exec() override;
  void OnOK() override;
  const std::string& Ergebnis() const { return ergebnis_; }
  QListWidget* Liste() const { return liste_; }

 private:
  QListWidget* liste_;
  std::string ergebnis_;
};

class CDlgEinheit : public CKWXDialog {
  Q_OBJECT
 public:
  enum { IDD = 109, IDC_LISTE = 1045 };
  // The units of the group of `einheit`, the current one selected.
  explicit CDlgEinheit(std::uint16_t einheit, QWidget* parent = nullptr);
  // The names of one group and the line selected at opening.
  CDlgEinheit(const std::vector<std::string>& namen, int auswahl, QWidget* parent = nullptr);
  void OnOK() override;
  // The chosen unit id (unchanged without a selection or on "Abbruch").
  std::uint16_t Einheit = 0;
  int GewaehlteZeile() const { return zeile_; }
  QListWidget* Liste() const { return liste_; }

 private:
  void aufbauen(const std::vector<std::string>& namen, int auswahl);
  QListWidget* liste_ = nullptr;
  int zeile_ = -1;
};

namespace kwxui {

// The model's message service on Qt message boxes and these dialogs.
class QtMeldungen : public kwx::Messages {
 public:
  kwx::Answer messageBox(const std::string& text, const std::string& caption, kwx::Buttons buttons,
                         kwx::Icon icon) override;
  std::optional<std::string> askText(const std::string& prompt, const std::string& caption,
                                     const std::string& initial) override;
  std::optional<std::string> chooseFolder(const std::string& caption, const std::string& start) override;
  std::optional<std::string> chooseHistoryEntry(const std::vector<std::string>& entries) override;
  std::optional<int> chooseUnit(const std::vector<std::string>& names, int selected) override;
  std::optional<std::string> chooseSaveFile(const std::string& caption, const std::string& proposal,
                                            const std::string& filter) override;
};

// Registers a process-wide QtMeldungen as the message service (a program
// calls it at start once its QApplication exists), and shows through it
// the profile layer's notice of a settings line too long to be read.
void RegistriereQtMeldungen();

}  // namespace kwxui
