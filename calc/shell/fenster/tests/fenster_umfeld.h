// What the window tests share: a private database copy and profile, the
// headless message service with scripted answers, scripted file dialogs,
// the application started without its interactive steps, the example
// plants as files, and screenshots into the build tree.
#pragma once

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calc/shell/fenster/app.h"

namespace kwx {
class HeadlessMessages;
}
namespace zv::dlg {
class CZvnMasterDLG;
}

namespace fenster_test {

// The scripted message service of the tests.
kwx::HeadlessMessages& Meldungen();

class SkriptDateiwahl : public zv::fenster::Dateiwahl {
 public:
  std::optional<std::string> Oeffnen(QWidget*, const std::string&, const std::string& filter) override;
  std::optional<std::string> Speichern(QWidget*, const std::string& vorschlag, const std::string& filter) override;
  std::deque<std::optional<std::string>> Antworten;
  std::string LetzterFilter, LetzterVorschlag, LetzterOrdner;
  int Aufrufe = 0;
};

// Closes every "Druckverhältnisse in der Abgasanlage" (with OK, nothing
// fitted) that a multiple-occupancy plant's calculation opens by itself,
// while the object lives; for tests about other things.
class DruckverhaeltnisseAbbrechen {
 public:
  DruckverhaeltnisseAbbrechen();
  ~DruckverhaeltnisseAbbrechen();
  int Gezeigt = 0;

 private:
  std::unique_ptr<QObject> m_Takt;
};

class FensterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new application object over the test's folder (the previous one is
  // destroyed first, as at the end of a process).
  void Starte(bool interaktiv = false);
  // The same with the start parameters of a command line.
  void Starte(const zv::shell::StartParameter& p, bool interaktiv);
  std::string Pfad(const std::string& name) const { return ordner + "/" + name; }
  // The calculated (or not) example plants as files of the test's folder.
  std::string EinfachDatei(bool berechnet);
  std::string MehrfachDatei(bool berechnet);
  // The calculated detached house open in a program started anew.
  zv::fenster::CPlanDokument* Beispiel();
  int Befehl(int id);  // through the menu's action
  // The input master of a plant's window, null while it never opened.
  zv::dlg::CZvnMasterDLG* Master(zv::fenster::CPlanDokument* d);
  void KlickeKnopf(int id);  // the tool-bar button
  bool Aktiv(int id);
  std::vector<std::string> Fragen() const;
  static void Bild(QWidget* w, const std::string& name);

  std::string ordner;
  // "Druckverhältnisse in der Abgasanlage" opens by itself after a
  // multiple-occupancy calculation that fails its pressure conditions; the
  // tests about other things let this close it. Tests of that dialog reset it.
  std::unique_ptr<DruckverhaeltnisseAbbrechen> druckWaechter;
  std::unique_ptr<zv::fenster::CZorvaneApp> app;
  SkriptDateiwahl wahl;
};

// Waits (with the events running) until `bedingung` holds, at most 5 s.
bool Warte(const std::function<bool()>& bedingung);

// Runs `schritt` on the modal dialog the next command opens, once it shows
// (after 5 s it gives up and runs nothing).
void BeiDialog(std::function<void(QWidget*)> schritt);

}  // namespace fenster_test
