// The rich-text table of the internal values from the user's template.
#include "calc/results/zvnprint/rtf_tabelle.h"

#include "calc/document/exchange/texte.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/ausgabezeile.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/system/files.h"

namespace {

// The text strictly between the first `auf` and the next `zu` after it.
std::string Block(const std::string& t, const std::string& auf, const std::string& zu) {
  // A missing opening marker gives an empty block; a missing closing one gives the rest of the
  // template.
  const auto a = t.find(auf);
  if (a == std::string::npos) return {};
  const auto anfang = a + auf.size();
  const auto e = t.find(zu, anfang);
  if (e == std::string::npos) return t.substr(anfang);
  return t.substr(anfang, e - anfang);
}

// Replaces the first "@NAME@" only.
void Fuelle(std::string& t, const std::string& name, const std::string& wert) {
  const std::string p = "@" + name + "@";
  const auto pos = t.find(p);
  if (pos != std::string::npos) t.replace(pos, p.size(), wert);
}

// Rich-text special characters of a value; texts beyond 7 bits as \uN?.
std::string RtfText(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      unsigned cp = 0;
      int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      cp = c & (0x3F >> n);
      std::size_t j = i + 1;
      for (int k = 0; k < n && j < utf8.size(); ++k, ++j) cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
      i = j;
      const int s = cp > 0x7FFF ? static_cast<int>(cp) - 0x10000 : static_cast<int>(cp);
      out += "\\u" + std::to_string(s) + "?";
    }
  }
  return out;
}

}  // namespace

// Works on the template text alone: prolog, then one filled block per row, then epilog. Null rows
// are skipped, and a block the template lacks adds nothing for its rows.
std::string RtfTabelleAusVorlage(const std::string& vorlageRoh, const CAusgabeListe& zeilen) {
  const std::string vorlage = vorlageRoh.substr(0, vorlageRoh.find('\0'));
  const auto beginn = vorlage.find("<BEGIN");
  std::string prolog = beginn == std::string::npos ? std::string() : vorlage.substr(0, beginn);
  if (!prolog.empty()) prolog.pop_back();  // the character just before the marker
  const auto ende = vorlage.find("END>");
  const std::string epilog = ende == std::string::npos ? std::string() : vorlage.substr(ende + 4);
  const std::string kopf = Block(vorlage, "<HEADER", "/HEADER>");
  // "<ZEILE" also matches the start of "<ZEILE2", so the template must hold the ZEILE block before
  // the ZEILE2 block.
  const std::string daten = Block(vorlage, "<ZEILE", "/ZEILE>");
  const std::string text = Block(vorlage, "<ZEILE2", "/ZEILE2>");
  const std::string info = Block(vorlage, "<INFO", "/INFO>");

  std::string out = prolog;
  out.reserve(prolog.size() + zeilen.size() * daten.size() + epilog.size());
  std::string letzte;
  bool erste = true;
  for (const auto& z : zeilen) {
    if (!z) continue;
    const std::string kapitel = zv::results::KapitelKennung(*z);
    // The first row of a chapter becomes its header and gives only its Bezeichnung; its unit and
    // values are not written. `erste` forces a header for the first row even if its chapter key is
    // empty and so equals the initial `letzte`.
    if (erste || kapitel != letzte) {
      std::string b = kopf;
      Fuelle(b, "HEADER", RtfText(z->Bezeichnung));
      out += b;
      letzte = kapitel;
      erste = false;
      continue;
    }
    std::string b;
    // Art picks the block: 2 and 3 give the info line, 0 the data line with unit and five values,
    // anything else the text line with the first value.
    if (z->Art == 3 || z->Art == 2) {
      b = info;
      Fuelle(b, "INFO", RtfText(z->Bezeichnung));
    } else if (z->Art != 0) {
      b = text;
      Fuelle(b, "ZEILE2_1", RtfText(z->Bezeichnung));
      Fuelle(b, "ZEILE2_2", RtfText(z->Wert[0]));
    } else {
      b = daten;
      Fuelle(b, "BEZEICHNUNG", RtfText(z->Bezeichnung));
      Fuelle(b, "EINH", RtfText(z->Einheit));
      for (int k = 0; k < 5; ++k) Fuelle(b, "W" + std::to_string(k + 1), RtfText(z->Wert[k]));
    }
    // Blanks one leftover placeholder of each name, so that an info or text block using data names
    // does not print them raw.
    for (const char* leer : {"BEZEICHNUNG", "EINH", "W1", "W2", "W3", "W4"}) Fuelle(b, leer, "");
    out += b;
  }
  out += epilog;
  return out;
}

std::optional<std::string> RtfTabelle(CZorvaneDoc& doc, const std::string& vorlage) {
  const std::string pfad = vorlage.empty() ? zv::sys::joinPath(GetDatenbankPfad(), "tabelle.rtf") : vorlage;
  auto text = zv::sys::readFile(pfad);
  // No table without a readable template or without valid results; the caller gets nullopt, not an
  // empty text.
  if (!text || doc.ErgebnisGueltig == 0) return std::nullopt;
  CAusgabeListe zeilen;
  int kapitel = 0;
  // Multiple occupancy: the internal values of every operating state;
  // single occupancy: the flue-gas properties of every component.
  if (doc.Mehrfachbelegung)
    zv::exchange::InterneWerteZeilen(doc, zeilen, kapitel);
  else
    doc.SKopf.AlleStoffwerte(zeilen, kapitel);
  return RtfTabelleAusVorlage(*text, zeilen);
}
