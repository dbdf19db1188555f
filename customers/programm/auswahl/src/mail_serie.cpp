#include "customers/programm/auswahl/mail_serie.h"

#include <filesystem>

#include "customers/programm/auswahl/auswahl.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inidienste.h"
#include "platform/system/process.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "quote/projects/handel_ini.h"

namespace kunde::auswahl {

zv::mail::Message PoolNachricht(CRecSet& db, int* ohne) {
  zv::mail::Message m;
  int schlecht = 0;
  if (db.Pool() && db.Pool()->IstOffen()) {
    try {
      auto& p = db.Pool()->Tabelle();
      // The pool's own order: the order the selection wrote it in.
      p.selectTag("");
      for (bool ok = p.top(); ok; ok = p.skip(1)) {
        if (p.deleted()) continue;
        const std::string a = Trim(p.fieldOrThrow("EMAIL").text());
        if (a.empty()) continue;
        if (!zv::mail::isValidAddress(a)) {
          ++schlecht;
          continue;
        }
        m.recipients.push_back({a, a, zv::mail::Recipient::Kind::Bcc});
      }
    } catch (const zv::xbase::Error& e) {
      ZeigeTabellenFehler(e.message());
    }
  }
  if (ohne) *ohne = schlecht;
  return m;
}

zv::mail::SendResult MailSenden(CRecSet& db, const zv::mail::SendOptions& optionen) {
  int schlecht = 0;
  auto m = PoolNachricht(db, &schlecht);
  auto r = zv::mail::send(m, optionen);
  if (r.kind == zv::mail::SendResult::Kind::Failed)
    kwx::messages().error("Fehler bei \"Nachricht senden\".\n" + r.error);
  else if (r.kind == zv::mail::SendResult::Kind::WrittenAsEml)
    // No mail program to open: the message waits as a draft file.
    kwx::messages().info(zv::mail::emlNotice(r.emlPath));
  if (schlecht > 0)
    kwx::messages().info(std::to_string(schlecht) +
                         " Kunden mit ungültiger E-Mail-Adresse wurden nicht in die Nachricht übernommen.");
  return r;
}

std::string SerienRoot() {
  std::string root;
  zv::profile::IniLeseString("Datenbank", "Root", root, HandelIniPfad(), "C:\\arkplan");
  return zv::text::leftChars(root, 260);
}

namespace {
// The root joined with a file name. A root written the Windows way keeps
// its separator; otherwise the folder separator of this system.
std::string ImRoot(const std::string& name) {
  const std::string r = SerienRoot();
  const bool windows = r.find('\\') != std::string::npos || (r.size() > 1 && r[1] == ':');
  return r + (windows ? "\\" : "/") + name;
}
}  // namespace

std::string SerienDatenPfad() {
  // The engine names the pool "ADRPOOL.DBF"; a folder of this system shows
  // the file under that name.
  const std::string klein = ImRoot("adrpool.dbf"), gross = ImRoot("ADRPOOL.DBF");
  std::error_code ec;
  return !std::filesystem::exists(klein, ec) && std::filesystem::exists(gross, ec) ? gross : klein;
}
std::string SerienVorlagePfad() { return ImRoot("arkum.dot"); }

bool SerienbriefOeffnen(const Oeffner& oeffnen) {
  const std::string vorlage = SerienVorlagePfad();
  std::error_code ec;
  bool ok = std::filesystem::exists(vorlage, ec) && (oeffnen ? oeffnen(vorlage) : zv::sys::openDocument(vorlage));
  if (!ok)
    kwx::messages().messageBox(
        "Die Daten wurden in einer Datenbank abgelegt, welche unter folgendem Pfad zu finden ist:\n\n" +
            SerienDatenPfad(),
        {}, kwx::Buttons::Ok, kwx::Icon::Information);
  return ok;
}

}  // namespace kunde::auswahl
