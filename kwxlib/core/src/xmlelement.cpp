#include "kwxlib/core/xmlelement.h"

#include <cstdlib>

#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

namespace {

// Byte classes of the tag reader.
bool istEnde(unsigned char c) { return c <= 8 || c == 11 || c == 12 || (c >= 14 && c <= 31); }
bool istLeer(unsigned char c) { return c == 9 || c == 10 || c == 13 || c == 32; }
bool istNamenszeichen(unsigned char c) {
  return !istEnde(c) && !istLeer(c) && c != '"' && c != '/' && c != '<' && c != '=' && c != '>';
}

// Reads one tag; the text ends with a virtual NUL (an end-of-text byte).
class Leser {
 public:
  Leser(const std::string& text, std::size_t pos) : text_(text), i_(pos) {}

  unsigned char zeichen() const { return i_ < text_.size() ? static_cast<unsigned char>(text_[i_]) : 0; }
  void weiter() { ++i_; }
  void ueberspringeLeer() {
    while (istLeer(zeichen())) ++i_;
  }
  std::string name() {
    const std::size_t a = i_;
    while (istNamenszeichen(zeichen())) ++i_;
    return text_.substr(a, i_ - a);
  }
  // From after the opening quote to the closing one; false when an
  // end-of-text byte comes first.
  bool inAnfuehrung(std::string& wert) {
    const std::size_t a = i_;
    while (zeichen() != '"') {
      if (istEnde(zeichen())) return false;
      ++i_;
    }
    wert = text_.substr(a, i_ - a);
    ++i_;
    return true;
  }
  std::size_t pos() const { return i_; }

 private:
  const std::string& text_;
  std::size_t i_;
};

}  // namespace

void CXmlElement::Zuruecksetzen() {
  name_.clear();
  schreibName_.clear();
  attribute_.clear();
  startPos_ = 0;
  endeTag_ = false;
}

bool CXmlElement::LeseTag(const std::string& text, int& pos) {
  Zuruecksetzen();
  const std::size_t von = pos > 0 ? static_cast<std::size_t>(pos) : 0;
  const std::size_t auf = text.find('<', von);
  if (auf == std::string::npos) return false;

  Leser l(text, auf);
  l.weiter();
  l.ueberspringeLeer();
  startPos_ = static_cast<int>(l.pos());
  if (l.zeichen() == '/') {
    endeTag_ = true;
    l.weiter();
    l.ueberspringeLeer();
  }
  name_ = l.name();
  l.ueberspringeLeer();
  while (istNamenszeichen(l.zeichen())) {
    Attribut a;
    a.first = l.name();
    l.ueberspringeLeer();
    // An attribute without "=" has an empty value.
    if (l.zeichen() == '=') {
      l.weiter();
      l.ueberspringeLeer();
      if (l.zeichen() == '"') {
        l.weiter();
        if (!l.inAnfuehrung(a.second)) {  // quote not closed
          pos = static_cast<int>(l.pos());
          return false;
        }
      } else {
        a.second = l.name();
      }
      l.ueberspringeLeer();
    }
    attribute_.push_back(std::move(a));
  }
  const unsigned char schluss = l.zeichen();
  if (!istEnde(schluss)) l.weiter();
  pos = static_cast<int>(l.pos());
  return schluss == '>';
}

bool CXmlElement::SucheTag(const std::string& text, int& pos, std::string_view name, bool endeTag) {
  const int alt = pos;
  if (LeseTag(text, pos) && GetName() == name && endeTag_ == endeTag) return true;
  pos = alt;
  return false;
}

bool CXmlElement::PruefeTag(const std::string& text, int pos, std::string_view name, bool endeTag) {
  return SucheTag(text, pos, name, endeTag);
}

void CXmlElement::GetName(std::string& name) const { name = zv::text::toUpper(name_); }

std::string CXmlElement::GetName() const { return zv::text::toUpper(name_); }

bool CXmlElement::HatAttribut(std::string_view name) const {
  for (const auto& a : attribute_)
    if (zv::text::equalsNoCase(a.first, name)) return true;
  return false;
}

bool CXmlElement::LeseAttribut(std::string_view name, std::string& wert) const {
  for (const auto& a : attribute_)
    if (zv::text::equalsNoCase(a.first, name)) {
      wert = a.second;
      return true;
    }
  return false;
}

int CXmlElement::LeseAttributInt(std::string_view name, int vorgabe) const {
  std::string w;
  if (!LeseAttribut(name, w)) return vorgabe;
  // "0x%x": the literal "0x" at the very start, then a hexadecimal number.
  if (w.size() > 2 && w[0] == '0' && w[1] == 'x') {
    const char* anfang = w.c_str() + 2;
    char* ende = nullptr;
    const unsigned long v = std::strtoul(anfang, &ende, 16);
    if (ende != anfang) return static_cast<int>(static_cast<unsigned int>(v));
  }
  std::size_t gelesen = 0;
  const long v = zv::text::parseLong(w, &gelesen);
  return gelesen > 0 ? static_cast<int>(v) : vorgabe;
}

double CXmlElement::LeseAttributDouble(std::string_view name, double vorgabe) const {
  std::string w;
  if (!LeseAttribut(name, w)) return vorgabe;
  std::size_t gelesen = 0;
  const double v = zv::text::parseDouble(w, &gelesen);
  return gelesen > 0 ? v : vorgabe;
}

void CXmlElement::SetzeName(std::string_view name, bool endeTag) {
  schreibName_ = endeTag ? "/" + std::string(name) : std::string(name);
}

void CXmlElement::GetStartTag(std::string& text) const { text = "<" + schreibName_ + ">"; }

void CXmlElement::SchreibeTag(std::string& text, int einzug) const {
  if (einzug > 0) text.append(static_cast<std::size_t>(einzug), '\t');
  text += "<" + schreibName_ + ">\n";
}

void CXmlElement::SchreibeAttribut(std::string& text, std::string_view name, std::string_view wert) {
  // A quoted value cannot hold a quote: one would end the value early and
  // let the rest of it read as further attributes.
  text += " ";
  text += name;
  text += "=\"" + ErsetzeAnfuehrungszeichen(wert) + "\"";
}

void CXmlElement::SchreibeAttributInt(std::string& text, std::string_view name, int wert) {
  text += " ";
  text += name;
  text += zv::text::format("=%d", wert);
}

void CXmlElement::SchreibeAttributDouble(std::string& text, std::string_view name, double wert) {
  text += " ";
  text += name;
  text += zv::text::format("=%g", wert);
}

void CXmlElement::HaengeAn(std::string& text, std::string_view teil) {
  text += " ";
  text += teil;
}
