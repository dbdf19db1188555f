// Reader and writer of the suite's tag texts: tags in angle brackets with
// named attributes, read one after the other from a position. Not an XML
// parser: no nesting model, no entities or escapes, no text content.
//
// One tag: "<" [blank] ["/" [blank]] name [blank]
//          { attribute-name [blank] [ "=" [blank] value [blank] ] } ">"
// A value is quoted (up to the next quote; no escape) or a run of name
// characters.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CXmlElement {
 public:
  using Attribut = std::pair<std::string, std::string>;  // name, value

  // Moves to the next "<" from `pos` and reads that tag; false when there
  // is none or the tag is malformed (the attributes read so far are kept).
  bool LeseTag(const std::string& text, int& pos);
  // As LeseTag, but true only for the expected name (upper case) and closing
  // flag; on false `pos` is restored.
  bool SucheTag(const std::string& text, int& pos, std::string_view name, bool endeTag);
  // The same test without moving the position.
  bool PruefeTag(const std::string& text, int pos, std::string_view name, bool endeTag);

  // Name of the tag read last, in upper case.
  void GetName(std::string& name) const;
  std::string GetName() const;
  bool IstEndeTag() const { return endeTag_; }
  int GetStartPos() const { return startPos_; }

  // Attributes of the tag read last; names compared without case.
  bool HatAttribut(std::string_view name) const;
  // Leaves `wert` unchanged when there is no such attribute.
  bool LeseAttribut(std::string_view name, std::string& wert) const;
  // "0x%x" when that reads a number (0x1F is 31), else "%d"; the default
  // when missing or not a number.
  int LeseAttributInt(std::string_view name, int vorgabe) const;
  double LeseAttributDouble(std::string_view name, double vorgabe) const;
  const std::vector<Attribut>& Attribute() const { return attribute_; }

  void Zuruecksetzen();
  void LoescheAttribute() { attribute_.clear(); }

  // Writing.
  void SetzeName(std::string_view name, bool endeTag = false);
  void GetStartTag(std::string& text) const;                 // "<name>"
  void SchreibeTag(std::string& text, int einzug) const;     // tabs, "<name>", line feed
  // Append a blank, the name, "=" and the value.
  static void SchreibeAttribut(std::string& text, std::string_view name, std::string_view wert);  // quoted
  static void SchreibeAttributInt(std::string& text, std::string_view name, int wert);           // "%d"
  static void SchreibeAttributDouble(std::string& text, std::string_view name, double wert);     // "%g"
  static void HaengeAn(std::string& text, std::string_view teil);                                // blank + text

 private:
  std::string schreibName_;
  int startPos_ = 0;
  std::string name_;
  bool endeTag_ = false;
  std::vector<Attribut> attribute_;
};
