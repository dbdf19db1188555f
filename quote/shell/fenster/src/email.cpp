#include "quote/shell/fenster/email.h"

#include <unistd.h>

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"

namespace {

constexpr const char* kProgramm = "Tarvelin13384";
constexpr const char* kKeinModul = "Kann EN-Modul nicht initalisieren !";

bool Ausfuehrbar(const std::string& pfad) {
  std::error_code ec;
  return !pfad.empty() && std::filesystem::is_regular_file(pfad, ec) && ::access(pfad.c_str(), X_OK) == 0;
}

void Meldung(const std::string& text) {
  kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
}

// The wait cursor for the writing and the hand-over.
struct Sanduhr {
  Sanduhr() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

std::string QebMailTitel(const std::string& titel) {
  std::string t = titel;
  std::string klein = t;
  std::transform(klein.begin(), klein.end(), klein.begin(), [](unsigned char c) { return std::tolower(c); });
  if (klein.size() >= 4 && klein.compare(klein.size() - 4, 4, ".qeb") == 0) t.resize(t.size() - 4);
  if (const auto punkt = t.rfind('.'); punkt != std::string::npos) t.resize(punkt);
  return t;
}

std::string QebBerechnungsBefehl(const std::string& ordner, const std::string& pdfName, const std::string& projekt) {
  // The tag's attributes end at a double quote: a project number or a path
  // holding one (or an angle bracket) would add attributes of its own.
  for (const std::string* teil : {&ordner, &pdfName, &projekt})
    if (teil->find_first_of("\"<>") != std::string::npos) return {};
  std::string o = ordner;
  if (!o.empty() && o.back() != '/') o += '/';
  return zv::text::format(
      "\"<ZORVANE FORMAT=1 ERZEUGER=\"QEB\"><PRINT FORMAT=\"PDF\" DATEI=\"%s%s\" PROJEKT=\"%s\"></ZORVANE>\"", o.c_str(),
      pdfName.c_str(), projekt.c_str());
}

std::string QebBerechnungsprogramm() {
  const std::string neben = zv::sys::programDir() + "/" + kProgramm;
  if (Ausfuehrbar(neben)) return neben;
  return {};
}

bool QebEMailSenden(CQEBDoc& doc, QWidget* eltern, const QebMailBausteine& teile, const QebMailOptionen& optionen) {
  RegistriereQebTexte();
  // 1. The view's edits into the values, the totals recomputed.
  if (teile.AnsichtUebernehmen) teile.AnsichtUebernehmen();
  doc.SummenNeu();

  // 2. The calculation program prints the plant's PDF (the trade
  // database's address library does this for the quotation program).
  const std::string rechner = optionen.Berechnungsprogramm.empty() ? QebBerechnungsprogramm() : optionen.Berechnungsprogramm;
  if (!Ausfuehrbar(rechner)) {
    Meldung(kKeinModul);
    return false;
  }

  // 3./4. Format and its options.
  int format = 1;
  if (doc.Formularansicht) {
    const std::optional<int> f = teile.FormatWaehlen ? teile.FormatWaehlen(eltern) : std::nullopt;
    if (!f) return false;
    format = *f;
  } else {
    doc.DruckAuswahl = 20;
  }
  int phase = 0, zeichensatz = 0;
  std::string endung;
  switch (format) {
    case 0:
      if (!teile.DruckOptionen || !teile.DruckOptionen(doc, eltern)) return false;
      endung = "RTF";
      break;
    case 1:
      if (doc.Formularansicht && (!teile.DruckOptionen || !teile.DruckOptionen(doc, eltern))) return false;
      endung = "PDF";
      break;
    case 2:
      if (!teile.GaebOptionen || !teile.GaebOptionen(eltern, phase, zeichensatz)) return false;
      endung = phase == 2 ? "d84" : (phase == 1 ? "d83" : "d81");
      break;
    case 3:
      endung = "qeb";
      break;
    default:
      return false;
  }

  Sanduhr sanduhr;
  // 6. The names.
  std::string titel = doc.Titel();
  if (titel.empty()) titel = doc.Projekt.Text(CQebProjekt::NUMMER);
  const std::string basis = QebMailTitel(titel);
  const std::string anhangName = basis + "_qeb." + endung;
  const std::string pdfName = basis + "_din.pdf";
  std::string fehler;
  auto ordner = zv::mail::AttachmentFolder::create(&fehler);
  if (!ordner) {
    Meldung(fehler.empty() ? "Für den Anhang kann kein privater Ordner angelegt werden." : fehler);
    return false;
  }
  const std::optional<std::string> anhang = ordner->filePath(anhangName);
  if (!anhang) {
    Meldung("Der Name \"" + anhangName + "\" taugt nicht als Dateiname des Anhangs.");
    return false;
  }

  // 7. The attachment.
  bool geschrieben = false;
  switch (format) {
    case 0:
    case 1:
      geschrieben = teile.Drucken && teile.Drucken(doc, endung, anhangName, ordner->path(), &fehler);
      break;
    case 2:
      geschrieben = teile.GaebSchreiben && teile.GaebSchreiben(doc, phase, zeichensatz, *anhang);
      break;
    case 3:
      geschrieben = zv::sys::writeFileAtomic(*anhang, doc.ArchivBytes(), &fehler);
      break;
  }
  std::error_code ec;
  if (!geschrieben || !std::filesystem::exists(*anhang, ec)) {
    Meldung("Der Anhang " + anhangName + " konnte nicht geschrieben werden." + (fehler.empty() ? "" : "\n" + fehler));
    return false;
  }
  zv::mail::Message nachricht;
  nachricht.attachments.push_back({*anhang, anhangName});

  // 9. The calculation's PDF, when the quotation came from a calculation;
  // one that does not appear is left out.
  if (doc.Berechnungsmarke != 0) {
    const std::string befehl =
        QebBerechnungsBefehl(ordner->path(), pdfName, doc.Projekt.Text(CQebProjekt::NUMMER));
    if (!befehl.empty()) {
      zv::sys::runProgram(rechner, {befehl}, true);
      if (const auto pdf = ordner->filePath(pdfName); pdf && std::filesystem::is_regular_file(*pdf, ec))
        nachricht.attachments.push_back({*pdf, pdfName});
    }
  }

  // 10. The customer as recipient.
  const std::string adresse = doc.Projekt.Text(CQebProjekt::EEMAIL);
  if (!adresse.empty() && zv::mail::isValidAddress(adresse))
    nachricht.recipients.push_back({doc.Projekt.Text(CQebProjekt::ENAME1), adresse, zv::mail::Recipient::Kind::To});

  // 11. The hand-over.
  const zv::mail::SendResult r = zv::mail::send(nachricht, optionen.Senden);
  switch (r.kind) {
    case zv::mail::SendResult::Kind::HandedOver:
      // The mail program reads the files later; a later purge removes them.
      ordner->keep();
      return true;
    case zv::mail::SendResult::Kind::WrittenAsEml:
      // No mail program took it: the user opens or sends the file himself.
      kwx::messages().info(zv::mail::emlNotice(r.emlPath));
      return true;
    case zv::mail::SendResult::Kind::Failed:
      break;
  }
  std::string text = zv::text::loadString(IDS_QEB_MAIL_FEHLER);
  if (!r.error.empty()) text += "\n" + r.error;
  Meldung(text);
  return false;
}
