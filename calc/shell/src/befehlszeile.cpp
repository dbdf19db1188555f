#include "calc/shell/befehlszeile.h"

#include "kwxlib/core/xmlelement.h"

namespace zv::shell {

StartParameter LeseBefehlszeile(const std::string& text) {
  StartParameter p;
  if (text.rfind("AUTO", 0) == 0) {
    p.Automatik = true;
    return p;
  }
  if (text.empty()) return p;
  const std::string rest = text.substr(1);
  CXmlElement tag;
  int pos = 0;
  while (tag.LeseTag(rest, pos)) {
    if (tag.IstEndeTag()) break;
    const std::string name = tag.GetName();
    auto text_ = [&](const char* attr) {
      std::string w;
      tag.LeseAttribut(attr, w);
      return w;
    };
    if (name == "ZORVANE") {
      (void)tag.LeseAttributInt("FORMAT", 0);  // read and dropped
      (void)text_("ERZEUGER");
    } else if (name == "PRINT") {
      p.Drucken = true;
      p.Projekt = text_("PROJEKT");
      p.Datei = text_("DATEI");
      p.Format = text_("FORMAT");
      p.Automatik = true;
      p.FensterVersteckt = true;
    } else if (name == "BERECHNUNG") {
      p.Berechnung = true;
      p.Datei = text_("DATEI");
      p.Automatik = true;
    } else if (name == "ULVARO") {
      p.Ulvaro = true;
      p.DatenPfad = text_("DATENPFAD");
      // The folder always ends in a separator; the Windows one of older
      // callers is accepted as it stands.
      if (p.DatenPfad.empty() || (p.DatenPfad.back() != '\\' && p.DatenPfad.back() != '/')) p.DatenPfad += '\\';
      p.AnlagenId = tag.LeseAttributInt("ABGASANLAGENID", 0);
      p.BerechnungId = tag.LeseAttributInt("BERECHNUNGID", 0);
      p.Automatik = true;
    } else if (name == "VORUZIR") {
      p.VoruZir = true;
      p.Projekt = text_("PROJEKTID");
      p.Automatik = true;
    } else if (name == "VEZIDEZ") {
      p.Vezidez = 1;
      p.EinDatei = text_("IN");
      p.AusDatei = text_("OUT");
      p.Debug = tag.LeseAttributInt("DEBUG", 0);
      p.Automatik = true;
      p.FensterVersteckt = p.Debug == 0;
    }
  }
  return p;
}

std::string BefehlszeileAusArgumenten(int argc, const char* const* argv) {
  std::string t;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) t += ' ';
    t += argv[i];
  }
  return t;
}

}  // namespace zv::shell
