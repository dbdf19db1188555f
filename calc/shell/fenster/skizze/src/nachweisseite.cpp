#include "calc/shell/fenster/skizze/nachweisseite.h"

#include <cctype>

namespace zv::skizze {

namespace {

const char* kKopf =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
    "<title>TITEL HIER</title>\n<style type=\"text/css\">\n"
    "html, body { margin: 0; padding: 0; font-family: Arial, Helvetica, sans-serif; font-size: 13px; "
    "background-color: #999999; }\n"
    "table { background-color: #ffffff; width: 100%; margin-bottom: 3px; }\n"
    "td { background-color: #e4e4e4; padding: 1px; }\n"
    ".kopfzeile { background-color: #cacaca; font-weight: bold; }\n"
    ".erfuellt { background-color: #2d7100; color: #FFFFFF; text-align: center; width: 80px; }\n"
    ".OK { background-color: #2d7100; color: #FFFFFF; text-align: right; width: 80px; }\n"
    ".nichterfuellt { background-color: #c70000; color: #FFFFFF; text-align: center; width: 80px; }\n"
    ".NOK { background-color: #c70000; color: #FFFFFF; text-align: right; width: 80px; }\n"
    ".NOKINFO { background-color: #c70000; color: #FFFFFF; text-align: center; }\n"
    ".std { text-align: right; width: 80px; }\n"
    "</style>\n</head>\n<body>";
const char* kFuss = "</body>\n</html>\n";

}  // namespace

std::string NachweisLeererKoerper() { return "<DIV style=\"margin:3px;\"></DIV>"; }

std::string NachweisVorlage() { return NachweisSeite(NachweisLeererKoerper()); }

std::string NachweisSeite(const std::string& koerper) { return std::string(kKopf) + koerper + kFuss; }

std::string KoerperGelesen(const std::string& koerper) {
  std::string r = koerper;
  bool imTag = false, imNamen = false;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const char c = r[i];
    if (c == '<') {
      imTag = imNamen = true;
      continue;
    }
    if (!imTag) continue;
    if (c == '>') {
      imTag = imNamen = false;
      continue;
    }
    if (imNamen) {
      if (c == '/' && r[i - 1] == '<') continue;
      if (std::isalnum(static_cast<unsigned char>(c))) r[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      else imNamen = false;
    }
  }
  return r;
}

std::string NeuerKoerper(const std::string& alt, const std::string& tabellen) {
  std::string behalten = alt;
  std::size_t p = alt.find("<TABLE");
  if (p == std::string::npos) p = alt.find("</DIV>");
  if (p != std::string::npos) behalten = alt.substr(0, p);
  return behalten + tabellen + "</div>";
}

}  // namespace zv::skizze
