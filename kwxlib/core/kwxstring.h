// The in-house text class for reading and composing texts: a std::string
// (UTF-8) with a read cursor and a line counter, character classes, padding,
// trimming, searching, replacing, splitting and stream-style appending.
// The quotation program hands it to the system-rules plug-in, so its
// operations are part of that contract. Cursor and positions count bytes;
// padding counts characters.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class CWDouble;

class CKWXStringErr : public std::runtime_error {
 public:
  CKWXStringErr() : std::runtime_error("Fehler in CKWXString") {}
  explicit CKWXStringErr(const std::string& what) : std::runtime_error(what) {}
};

// The cursor is not on a character.
class CKWXStringPosErr : public CKWXStringErr {
 public:
  CKWXStringPosErr() : CKWXStringErr("Position außerhalb des Textes") {}
};

// Values of CKWXString::CharClass.
enum KwxZeichenKlasse : int {
  KWX_ZK_STEUER = 1,
  KWX_ZK_LEER = 2,
  KWX_ZK_BUCHSTABE = 4,
  KWX_ZK_ZIFFER = 8,
  KWX_ZK_SATZZEICHEN = 16,
  KWX_ZK_ANDERE = 32,
};

class CKWXString : public std::string {
 public:
  CKWXString() = default;
  CKWXString(const char* text) : std::string(text ? text : "") {}  // NOLINT: plain text converts
  CKWXString(const char* text, std::size_t anzahl);
  CKWXString(const std::string& text) : std::string(text) {}       // NOLINT
  CKWXString(std::string_view text) : std::string(text) {}         // NOLINT
  CKWXString(const CKWXString&) = default;
  CKWXString& operator=(const CKWXString& other);
  CKWXString& operator=(const std::string& text);
  CKWXString& operator=(const char* text);

  void Traditional(const char* text);
  const char* Traditional() const { return c_str(); }
  void operator~() { clear(); }

  // Cursor and lines.
  void Rewind();
  int TellPos() const { return pos_; }
  int TellLine() const { return zeile_; }
  bool EoS() const;
  void Forward();
  void Backward();  // CKWXStringPosErr below 0
  char Get() const;  // CKWXStringPosErr at or beyond the end
  int GetClass() const;
  // Class of a Windows-1252 byte.
  static int CharClass(unsigned char c);
  // Class of a character (Unicode code point).
  static int CharClassOf(char32_t c);
  // 1 plus the line feeds among the first `pos` characters.
  int GetLineFromPos(int pos) const;
  // Text of line n (0 = first), up to its first control character; the
  // index the line begins at, or -1 when there is no such line.
  int GetLine(std::string& zeile, int n) const;

  // Editing.
  void Trim(char modus);  // 'L', 'R', 'B'; cuts at the first control character
  void Trim(std::string_view modus) { Trim(modus.empty() ? '\0' : modus[0]); }
  // Mode 'R' pads on the right to `laenge` characters; any other mode
  // throws the mode character.
  void Fill(int laenge, char fuell, char modus);
  void Fill(int laenge, char fuell, std::string_view modus) { Fill(laenge, fuell, modus.empty() ? '\0' : modus[0]); }
  void Insert(std::string_view text, int pos);
  int Find2(std::string_view muster, int start, int ende = -1) const;
  void Replace(std::string_view alt, std::string_view neu);
  bool SplitString(int& pos, std::string_view trenner, std::string& teil) const;
  bool SplitString(int& pos, char trenner, std::string& teil) const {
    return SplitString(pos, std::string_view(&trenner, 1), teil);
  }

  // Ensure or remove a first or last character.
  void MustBeginWith(char c);
  void MustEndWith(char c);
  void MustNotBeginWith(char c);
  void MustNotEndWith(char c);

  // Stream-style appending.
  CKWXString& operator<<(const char* text);
  CKWXString& operator<<(const std::string& text);
  CKWXString& operator<<(int zahl);  // "%d", as the wider whole numbers below
  CKWXString& operator<<(long zahl);
  CKWXString& operator<<(long long zahl);
  CKWXString& operator<<(unsigned zahl);
  CKWXString& operator<<(unsigned long zahl);
  CKWXString& operator<<(unsigned long long zahl);
  CKWXString& operator<<(double zahl);  // "%lf" with trailing zeros removed
  CKWXString& operator<<(const CWDouble& wert);  // its value in the calculation unit

 private:
  int pos_ = 0;
  int zeile_ = 0;
};
