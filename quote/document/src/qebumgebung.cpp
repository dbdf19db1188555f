#include "quote/document/qebumgebung.h"

#include "platform/text/string_table.h"
#include "quote/document/qebtexte.h"

int& QebArchivVersion() {
  static int version = kQebArchivVersion;
  return version;
}

CQebUmgebung& QebUmgebung() {
  static CQebUmgebung umgebung;
  return umgebung;
}

std::string QebEuroName() {
  RegistriereQebTexte();
  return zv::text::loadString(IDS_QEB_EURO);
}

bool IstEuroWaehrung(const std::string& waehrung) { return waehrung.empty() || waehrung == QebEuroName(); }
