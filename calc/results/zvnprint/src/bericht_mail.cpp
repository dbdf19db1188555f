// The e-mail of a calculation.
#include "calc/results/zvnprint/bericht_mail.h"

#include <filesystem>

#include "calc/document/zorvanedoc.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "kwxlib/core/globals.h"
#include "platform/system/files.h"

std::string MailTitel(const std::string& titel) {
  const auto punkt = titel.rfind('.');
  return punkt == std::string::npos ? titel : titel.substr(0, punkt);
}

BerichtMailErgebnis SendeBerechnung(CZorvaneDoc& doc, const BerichtMailOptionen& optionen) {
  BerichtMailErgebnis e;
  const std::string erweiterung = doc.Mehrfachbelegung ? ".ZQ3" : ".ZQ1";
  const std::string format = ProfilLeseString("eMail", "Format", "PDF");
  std::string fehler;
  auto ordner = zv::mail::AttachmentFolder::create(&fehler);
  if (!ordner) {
    e.meldung = fehler.empty() ? "Für die Anhänge kann kein privater Ordner angelegt werden." : fehler;
    return e;
  }
  std::string titel = optionen.titel;
  if (titel.empty()) titel = std::filesystem::path(doc.GetPathName()).filename().string();
  if (titel.empty()) titel = "Unbenannt";
  const std::string name = MailTitel(titel);
  const auto kopie = ordner->filePath(name + erweiterung);
  const auto bericht = ordner->filePath(name + "." + format);
  if (!kopie || !bericht) {
    e.meldung = "Der Name \"" + titel + "\" taugt nicht als Name eines Anhangs.";
    return e;
  }
  // The plant copy: the stored plant, without touching the document's own
  // file name or modified flag.
  if (!zv::sys::writeFileAtomic(*kopie, doc.SpeichereInDaten(name + erweiterung), &fehler)) {
    e.meldung = fehler;
    return e;
  }
  CZvnPrint druck;
  druck.DruckeBericht(7, doc, format, name + "." + format, ordner->path());
  if (!druck.Gedruckt()) {
    e.meldung = druck.Meldung().empty() ? "Der Bericht konnte nicht erstellt werden." : druck.Meldung();
    return e;
  }
  zv::mail::Message& m = e.nachricht;
  m.attachments.push_back({*bericht, name + "." + format});
  if (optionen.frage && optionen.frage("Soll die Projektdatei ebenfalls versendet werden ?"))
    m.attachments.push_back({*kopie, name + erweiterung});
  const std::string adresse = doc.Projekt.Text(CProjekt::EEMAIL);
  // An address the mail program could take for an option or a second
  // address is left out; the user enters the recipient in the mail window.
  if (!adresse.empty() && zv::mail::isValidAddress(adresse)) {
    m.recipients.push_back({doc.Projekt.Text(CProjekt::ENAME1), adresse, zv::mail::Recipient::Kind::To});
    m.receiptRequested = true;
  }
  e.senden = zv::mail::send(m, optionen.senden);
  switch (e.senden.kind) {
    case zv::mail::SendResult::Kind::HandedOver:
      // The mail program reads the attachments later; a later purge
      // removes the folder.
      ordner->keep();
      e.ok = true;
      break;
    case zv::mail::SendResult::Kind::WrittenAsEml:
      e.ok = true;  // the .eml holds the attachments; the folder goes now
      break;
    case zv::mail::SendResult::Kind::Failed:
      e.meldung = "Fehler bei \"Nachricht senden\".";
      if (!e.senden.error.empty()) e.meldung += "\n" + e.senden.error;
      break;
  }
  return e;
}
