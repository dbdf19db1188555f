#include "platform/system/fehlertext.h"

#include <cerrno>

namespace zv::sys {

std::string fehlertext(int fehler) {
  switch (fehler) {
    case EPERM: return "Der Vorgang ist nicht erlaubt";
    case ENOENT: return "Die Datei oder der Ordner ist nicht vorhanden";
    case EINTR: return "Der Vorgang wurde unterbrochen";
    case EIO: return "Ein- oder Ausgabefehler des Datenträgers";
    case ENXIO: return "Das Gerät ist nicht vorhanden";
    case E2BIG: return "Die Argumentliste ist zu lang";
    case ENOEXEC: return "Die Datei ist kein ausführbares Programm";
    case EBADF: return "Die Datei ist nicht geöffnet";
    case EAGAIN: return "Die Ressource ist zurzeit nicht verfügbar";
    case ENOMEM: return "Nicht genügend Arbeitsspeicher frei";
    case EACCES: return "Keine Berechtigung";
    case EBUSY: return "Das Gerät oder die Ressource ist belegt";
    case EEXIST: return "Die Datei ist bereits vorhanden";
    case EXDEV: return "Die Datei liegt auf einem anderen Datenträger";
    case ENODEV: return "Das Gerät ist nicht vorhanden";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner";
    case EISDIR: return "Ist ein Ordner";
    case EINVAL: return "Ungültiges Argument";
    case ENFILE: return "Im System sind zu viele Dateien geöffnet";
    case EMFILE: return "Das Programm hat zu viele Dateien geöffnet";
    case ETXTBSY: return "Die Programmdatei wird gerade benutzt";
    case EFBIG: return "Die Datei ist zu groß";
    case ENOSPC: return "Auf dem Datenträger ist kein Platz mehr frei";
    case ESPIPE: return "Die Datei erlaubt keinen Sprung an eine Stelle";
    case EROFS: return "Der Datenträger ist schreibgeschützt";
    case EMLINK: return "Zu viele Verknüpfungen";
    case EPIPE: return "Die Gegenstelle hat die Verbindung beendet";
    case ERANGE: return "Das Ergebnis liegt außerhalb des Wertebereichs";
    case EDEADLK: return "Die Sperre würde eine Verklemmung verursachen";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang";
    case ENOLCK: return "Es sind keine Sperren mehr verfügbar";
    case ENOSYS: return "Die Funktion ist nicht verfügbar";
    case ENOTEMPTY: return "Der Ordner ist nicht leer";
    case ELOOP: return "Zu viele Ebenen symbolischer Verknüpfungen";
    case EOVERFLOW: return "Der Wert ist für den Datentyp zu groß";
    case EILSEQ: return "Ungültiges oder unvollständiges Zeichen";
    case ENOTSOCK: return "Ist keine Verbindung (kein Socket)";
    case EADDRINUSE: return "Die Adresse wird schon benutzt";
    case ENETDOWN: return "Das Netzwerk ist nicht erreichbar";
    case ENETUNREACH: return "Das Netzwerk ist nicht erreichbar";
    case ECONNABORTED: return "Die Verbindung wurde abgebrochen";
    case ECONNRESET: return "Die Verbindung wurde von der Gegenstelle zurückgesetzt";
    case ENOBUFS: return "Nicht genügend Pufferspeicher frei";
    case ENOTCONN: return "Keine Verbindung";
    case ETIMEDOUT: return "Zeitüberschreitung";
    case ECONNREFUSED: return "Die Verbindung wurde abgelehnt";
    case EHOSTUNREACH: return "Der Rechner ist nicht erreichbar";
    case ESTALE: return "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig";
    case EDQUOT: return "Das Speicherkontingent ist ausgeschöpft";
    case ECANCELED: return "Der Vorgang wurde abgebrochen";
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    case EOPNOTSUPP:
#endif
    case ENOTSUP: return "Der Vorgang wird nicht unterstützt";
    default: return "Systemfehler " + std::to_string(fehler);
  }
}

std::string fehlertext(const std::error_code& ec) {
  if (ec.category() == std::system_category() || ec.category() == std::generic_category())
    return fehlertext(ec.value());
  return "Systemfehler " + std::to_string(ec.value());
}

}  // namespace zv::sys
