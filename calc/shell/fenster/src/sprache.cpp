/*
 * Switches the program's display language by loading a Qt translation file and hooking it into
 * both the application and the string table. LadeSprache first drops the current translation, so
 * German, an invalid name or a failed load all end with none installed. The returned Sprachwahl
 * carries a message only in the latter two cases.
 */
#include "calc/shell/fenster/sprache.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cctype>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/string_table.h"

namespace zv::fenster {

namespace {

// The translation in use; the application holds it while it is installed.
QTranslator* g_Uebersetzer = nullptr;

std::string UebersetzeText(int id, const std::string& text) {
  if (!g_Uebersetzer) return {};
  // The id goes in as Qt's disambiguation text, so equal source texts with different ids can be
  // translated differently.
  const QString t = g_Uebersetzer->translate("Texte", text.c_str(), std::to_string(id).c_str());
  return t.isEmpty() ? std::string() : t.toStdString();
}

std::string Gross(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool IstDeutsch(const std::string& sprache) {
  const std::string s = Gross(sprache);
  // Only whole words match: "de" counts as German, while "de-AT" goes on to the file lookup.
  return s.empty() || s == "DE" || s == "DEU" || s == "DEUTSCH" || s == "GERMAN";
}

bool IstName(const std::string& s) {
  // Dots and slashes are refused below, so the setting cannot add a path to the file name.
  if (s.empty() || s.size() > 32) return false;
  for (const unsigned char c : s)
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  return true;
}

constexpr const char* kDeutsch = "\nDas Programm zeigt seine deutschen Texte.";

}  // namespace

std::string SprachDatei(const std::string& sprache) {
  if (IstDeutsch(sprache) || !IstName(sprache)) return {};
  return zv::sys::findProgramFile("Tarvelin13384", "Tarvelin13384_" + sprache + ".qm");
}

Sprachwahl LadeSprache(const std::string& sprache) {
  if (g_Uebersetzer) {
    // The string table lets go first, because its callback uses the object deleted here.
    zv::text::setStringTranslator(nullptr);
    QCoreApplication::removeTranslator(g_Uebersetzer);
    delete g_Uebersetzer;
    g_Uebersetzer = nullptr;
  }
  Sprachwahl w;
  if (IstDeutsch(sprache)) return w;
  if (!IstName(sprache)) {
    w.Meldung = "Die Sprache \"" + sprache + "\" der Einstellung Global/Sprache ist kein gültiger Name." + kDeutsch;
    return w;
  }
  w.Datei = SprachDatei(sprache);
  auto* neu = new QTranslator;
  if (!zv::sys::fileExists(w.Datei) || !neu->load(QString::fromStdString(w.Datei))) {
    delete neu;
    w.Meldung = "Die Sprachdatei \"" + w.Datei + "\" der Sprache \"" + sprache +
                "\" ist nicht vorhanden oder nicht lesbar." + kDeutsch;
    return w;
  }
  QCoreApplication::installTranslator(neu);
  g_Uebersetzer = neu;
  zv::text::setStringTranslator(&UebersetzeText);
  w.Fremd = true;
  return w;
}

}  // namespace zv::fenster
