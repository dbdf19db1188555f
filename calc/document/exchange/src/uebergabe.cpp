// The result hand-over: proof rows, warnings, the ".JER" file, the batch
// result lines and the start of QEB.
#include "calc/document/exchange/uebergabe.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "calc/document/exchange/anlagentext.h"
#include "calc/document/zorvanedoc.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "platform/system/fehlertext.h"

using zv::text::format;

namespace zv::exchange {

namespace {

void RegistriereTexte() {
  static const zv::text::StringEntry texte[] = {
      {10338, "Volllast"},
      {10339, "Teillast"},
      {10033, "Druckbedingung"},
      {10034, "Temperaturbedingung"},
      {10060, "Unbenann.ZQ1"},
      {10059, "Unbenann.ZQ3"},
  };
  static const bool einmal = (zv::text::registerStrings(texte), true);
  (void)einmal;
}

std::string QebProgramm(const Uebergabe& u) { return zv::sys::joinPath(u.ProgrammOrdner, "QEB"); }

}  // namespace

bool IstGueltigeProjektId(const std::string& id) {
  if (id.empty() || id.size() > 64 || id.front() == '.') return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

std::string PlanDateiname(const std::string& ordner, const std::string& nummer, bool mehrfach) {
  RegistriereTexte();
  std::string name;
  for (const char c : nummer) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || b < 0x20 || b == 0x7F) continue;
    if (name.empty() && (c == '.' || c == ' ')) continue;
    name += c;
  }
  if (name.empty()) return zv::sys::joinPath(ordner, zv::text::loadString(mehrfach ? 10059 : 10060));
  return zv::sys::joinPath(ordner, name + (mehrfach ? ".ZQ3" : ".ZQ1"));
}

void SchreibeErgebnisZeilen(const Uebergabe& u, const ErgebnisZeilenQuelle& zeilen) {
  RegistriereTexte();
  if (u.Portal == nullptr || !u.Portal->WriteErgebnis || !zeilen) return;
  const auto& senden = u.Portal->WriteErgebnis;
  int k = -1;
  int g = 0;
  ErgebnisZeile z;
  while (zeilen(z)) {
    ++k;
    if (z.Label.empty()) continue;
    std::string label = z.Label;
    if (const auto at = label.find('@'); at != std::string::npos) {
      label.resize(at);
      k = 0;
    }
    std::string titel;
    if (k == 0) {
      if (senden(u.ProjektId, format("%d0", g), zv::text::loadString(g == 0 ? 10338 : 10339), "", "", 0) == 0)
        return;
      ++g;
      titel = zv::text::loadString(10033);
    } else if (k == 2) {
      titel = zv::text::loadString(10034);
    }
    const int flag = !label.empty() && label.front() == '-' ? 0 : 1;
    if (senden(u.ProjektId, format("%02d", z.Nummer + 1), titel, label, z.Wert + " " + z.Einheit, flag) == 0)
      return;
  }
}

bool MeldeWarnung(const Uebergabe& u, const std::string& meldung) {
  if (!u.Stapel) {
    if (u.Portal == nullptr || !u.Portal->WriteErgebnis) return false;
    u.Portal->WriteErgebnis(u.ProjektId, "00", meldung, "", "", 0);
    return true;
  }
  std::string aus;
  std::size_t anfang = 0;
  while (anfang <= meldung.size()) {
    std::size_t ende = meldung.find_first_of("\r\n", anfang);
    if (ende == std::string::npos) ende = meldung.size();
    std::string zeile = meldung.substr(anfang, ende - anfang);
    if (!zeile.empty()) {
      std::replace(zeile.begin(), zeile.end(), '\t', ' ');
      aus += "*\tWARNING\t" + zeile + "\r\n";  // the message is text, never a format
    }
    anfang = ende + 1;
  }
  aus += "i\tlieferbar\t0";
  if (u.OutDatei.empty()) return false;
  // The OUT file is the answer to a caller that waits for this program and
  // reads it as soon as the program has ended: it is renamed into place
  // whole, so the caller never reads half of it, but not waited for on the
  // disk (after a power cut the caller starts the job again).
  return zv::sys::writeFileAtomic(u.OutDatei, zv::text::utf8ToCp1252(aus), nullptr, zv::sys::Durability::Fast);
}

UebergabeStatus UebergebeAnQEB(CZorvaneDoc& doc, const Uebergabe& u) {
  UebergabeStatus st;
  if (!IstGueltigeProjektId(u.ProjektId)) {
    st.Hinweis = "Ungültige Projektkennung \"" + ErsetzeAnfuehrungszeichen(u.ProjektId) +
                 "\": die Übergabe an das Angebotsmodul wurde nicht geschrieben.";
    return st;
  }
  const std::string jer = zv::sys::joinPath(u.ProgrammOrdner, u.ProjektId + ".JER");
  std::string text;
  SchreibeAnlagenText(doc, text);
  std::string fehler;
  // The hand-over lives only while QEB, started next, reads it: whole by
  // its rename, not waited for on the disk.
  if (!zv::sys::writeFileAtomic(jer, zv::text::utf8ToCp1252(text), &fehler, zv::sys::Durability::Fast)) {
    st.Hinweis = "Die Übergabedatei " + jer + " konnte nicht geschrieben werden: " + fehler;
    return st;
  }
  const std::string qeb = QebProgramm(u);
  if (!zv::sys::fileExists(qeb)) {
    st.Hinweis = "Das Angebotsmodul QEB ist nicht installiert; die Übergabe steht in " + jer +
                 ", der Start entfällt.";
    return st;
  }
  // QEB gets the tag as one argument; the wait is on the child itself.
  const auto lauf = zv::sys::runProgram(
      qeb, {"<VORUZIR FORMAT=1 PROJEKTID=\"" + u.ProjektId + "\"></VORUZIR>"}, true);
  st.QebGestartet = lauf.started;
  if (!lauf.started) st.Hinweis = lauf.error;
  std::error_code ec;
  std::filesystem::remove(jer, ec);
  return st;
}

UebergabeStatus SchreibeStapelErgebnis(CZorvaneDoc& doc, const Uebergabe& u, const StapelWerte& werte) {
  UebergabeStatus st;
  doc.SetzeAktuell();  // the head's verdict asks the current document
  if (doc.SchornListe.empty() || doc.SKopf.NachweisErfuellt() == 0) {
    MeldeWarnung(u, "Es wurde keine rechnerische Lösung gefunden.");
    return st;
  }
  const CSchorn& s = *doc.SchornListe.front();
  const double* t = werte.Abgastemperaturen;
  const double tMax = std::max(std::max(t[0], t[1]), std::max(t[2], t[3]));
  std::string zeilen = format("R\tVERB_Temp\t%.3f\r\n", tMax);
  zeilen += format("R\tdDhcalc\t%.3f\r\n", s.Dh.Wert);
  zeilen += format("R\tdDicke\t%.3f\r\n", s.Wanddicke.Wert);
  zeilen += format("R\tsDha\t%.3f\r\n", s.DhAussen.Wert);
  zeilen += format("R\tsH\t%.3f\r\n", s.Laenge.Wert);
  // Appended to the input file only while it still exists.
  std::error_code ec;
  const bool vorhanden = !u.InDatei.empty() && std::filesystem::exists(u.InDatei, ec);
  if (!vorhanden) {
    st.Hinweis = "Die Eingabedatei " + u.InDatei + " ist nicht mehr vorhanden; es wurde kein Ergebnis geschrieben.";
    return st;
  }
  // The lines are not written into the user's file in place: the whole
  // file with the lines added replaces it, so a crash leaves it as it was
  // or complete. A link is followed, so that the file it names gets the
  // lines; a file the user made read-only is not replaced.
  int grund = 0;
  bool ok = false;
  const std::filesystem::path ziel = std::filesystem::canonical(u.InDatei, ec);
  if (ec) {
    grund = ec.value();
  } else if (!std::filesystem::is_regular_file(ziel, ec)) {
    grund = EISDIR;
  } else if (::access(ziel.c_str(), W_OK) != 0) {
    grund = errno;
  } else if (const auto alt = zv::sys::readFile(ziel.string()); !alt) {
    grund = errno != 0 ? errno : EIO;
  } else {
    errno = 0;
    // The input stays good without the result lines: the content is on the
    // disk before it replaces the old file, the rename is not waited for.
    ok = zv::sys::writeFileAtomic(ziel.string(), *alt + zeilen, nullptr, zv::sys::Durability::ContentFirst);
    if (!ok) grund = errno;
  }
  if (!ok) {
    st.Fehlgeschlagen = true;
    st.Hinweis = "Das Ergebnis konnte nicht in die Eingabedatei " + u.InDatei + " geschrieben werden";
    st.Hinweis += grund != 0 ? std::string(": ") + zv::sys::fehlertext(grund) + "." : ".";
    MeldeWarnung(u, st.Hinweis);
    return st;
  }
  if (!u.QebStarten) return st;
  const std::string qeb = QebProgramm(u);
  if (!zv::sys::fileExists(qeb)) {
    st.Hinweis = "Das Angebotsmodul QEB ist nicht installiert; das Ergebnis steht in " + u.InDatei +
                 ", der Start entfällt.";
    return st;
  }
  const auto lauf = zv::sys::runProgram(qeb, u.Befehlszeile, true);
  st.QebGestartet = lauf.started;
  if (!lauf.started) MeldeWarnung(u, "Starten Angebotsmodul fehlgeschlagen.");
  return st;
}

UebergabeStatus ErgebnisUebergeben(CZorvaneDoc& doc, const Uebergabe& u, const ErgebnisZeilenQuelle& zeilen,
                                   const StapelWerte& werte) {
  if (u.Stapel) return SchreibeStapelErgebnis(doc, u, werte);
  if (u.Portal != nullptr && u.Portal->WriteBerechnug) u.Portal->WriteBerechnug(u.ProjektId, doc.SpeichereInDaten());
  SchreibeErgebnisZeilen(u, zeilen);
  UebergabeStatus st = UebergebeAnQEB(doc, u);
  doc.SetModifiedFlag(0);
  return st;
}

}  // namespace zv::exchange
