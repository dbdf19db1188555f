#include "kwxlib/core/kwxstring.h"

#include <algorithm>

#include "kwxlib/core/werte.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

CKWXString::CKWXString(const char* text, std::size_t anzahl)
    : std::string(zv::text::leftChars(text ? text : "", anzahl)) {}

CKWXString& CKWXString::operator=(const CKWXString& other) {
  std::string::operator=(other);
  return *this;
}

CKWXString& CKWXString::operator=(const std::string& text) {
  std::string::operator=(text);
  return *this;
}

CKWXString& CKWXString::operator=(const char* text) {
  std::string::operator=(text ? text : "");
  return *this;
}

void CKWXString::Traditional(const char* text) { *this = text; }

void CKWXString::Rewind() {
  pos_ = 0;
  zeile_ = 0;
}

bool CKWXString::EoS() const { return pos_ < 0 || static_cast<std::size_t>(pos_) >= size(); }

void CKWXString::Forward() {
  ++pos_;
  if (!EoS() && (*this)[static_cast<std::size_t>(pos_)] == '\n') ++zeile_;
}

void CKWXString::Backward() {
  if (pos_ - 1 < 0) throw CKWXStringPosErr();
  --pos_;
  if (!EoS() && (*this)[static_cast<std::size_t>(pos_)] == '\n') --zeile_;
}

char CKWXString::Get() const {
  if (EoS()) throw CKWXStringPosErr();
  return (*this)[static_cast<std::size_t>(pos_)];
}

int CKWXString::CharClass(unsigned char c) {
  if (c == '\t' || c == '\n' || c == '\r' || c == ' ') return KWX_ZK_LEER;
  if (c < 32) return KWX_ZK_STEUER;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return KWX_ZK_BUCHSTABE;
  switch (c) {  // Ä Ö Ü ä ö ü ß in Windows-1252
    case 0xC4: case 0xD6: case 0xDC: case 0xE4: case 0xF6: case 0xFC: case 0xDF:
      return KWX_ZK_BUCHSTABE;
    default:
      break;
  }
  if (c >= '0' && c <= '9') return KWX_ZK_ZIFFER;
  static constexpr std::string_view kSatzzeichen = "!\"#$%&'()*+,-./:;<=>?@[\\]^_|";
  if (kSatzzeichen.find(static_cast<char>(c)) != std::string_view::npos) return KWX_ZK_SATZZEICHEN;
  return KWX_ZK_ANDERE;
}

int CKWXString::CharClassOf(char32_t c) {
  // Below 0x80 and for the national letters, Latin-1 and Windows-1252 agree;
  // the bytes 0x80-0x9F of the code page are no letters either way.
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return CharClass(static_cast<unsigned char>(c));
  return KWX_ZK_ANDERE;
}

int CKWXString::GetClass() const {
  const auto b = static_cast<unsigned char>(Get());
  if (b < 0x80) return CharClass(b);
  // Decode the UTF-8 sequence that starts here.
  int laenge = 0;
  char32_t c = 0;
  if ((b & 0xE0) == 0xC0) { laenge = 2; c = b & 0x1F; }
  else if ((b & 0xF0) == 0xE0) { laenge = 3; c = b & 0x0F; }
  else if ((b & 0xF8) == 0xF0) { laenge = 4; c = b & 0x07; }
  else return KWX_ZK_ANDERE;  // a continuation byte
  const auto p = static_cast<std::size_t>(pos_);
  if (p + static_cast<std::size_t>(laenge) > size()) return KWX_ZK_ANDERE;
  for (int i = 1; i < laenge; ++i) {
    const auto f = static_cast<unsigned char>((*this)[p + static_cast<std::size_t>(i)]);
    if ((f & 0xC0) != 0x80) return KWX_ZK_ANDERE;
    c = (c << 6) | (f & 0x3F);
  }
  return CharClassOf(c);
}

int CKWXString::GetLineFromPos(int pos) const {
  int zeile = 1;
  const std::size_t n = std::min<std::size_t>(pos > 0 ? static_cast<std::size_t>(pos) : 0, size());
  for (std::size_t i = 0; i < n; ++i) {
    const char c = (*this)[i];
    if (c == '\0') break;
    if (c == '\n') ++zeile;
  }
  return zeile;
}

int CKWXString::GetLine(std::string& zeile, int n) const {
  std::size_t anfang = 0;
  for (int k = 0; k < n; ++k) {
    const auto lf = find('\n', anfang);
    if (lf == npos) return -1;
    anfang = lf + 1;
  }
  if (anfang >= size()) return -1;
  std::size_t ende = anfang;
  while (ende < size() && static_cast<unsigned char>((*this)[ende]) >= 32) ++ende;
  zeile = substr(anfang, ende - anfang);
  return static_cast<int>(anfang);
}

void CKWXString::Trim(char modus) {
  if (modus != 'L' && modus != 'R' && modus != 'B') return;
  const auto steuer = std::find_if(begin(), end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
  erase(steuer, end());
  if (modus == 'R' || modus == 'B') {
    const auto letzte = find_last_not_of(' ');
    erase(letzte == npos ? 0 : letzte + 1);
  }
  if (modus == 'L' || modus == 'B') erase(0, std::min(find_first_not_of(' '), size()));
}

void CKWXString::Fill(int laenge, char fuell, char modus) {
  if (modus != 'R') throw modus;
  const std::size_t jetzt = zv::text::charCount(*this);
  if (laenge > 0 && jetzt < static_cast<std::size_t>(laenge)) append(static_cast<std::size_t>(laenge) - jetzt, fuell);
}

void CKWXString::Insert(std::string_view text, int pos) {
  const std::size_t p = std::clamp<long long>(pos, 0, static_cast<long long>(size()));
  insert(p, text);
}

int CKWXString::Find2(std::string_view muster, int start, int ende) const {
  if (muster.empty()) return -1;
  const long long bis = ende < 0 ? static_cast<long long>(size()) : std::min<long long>(ende, size());
  for (long long i = std::max(start, 0); i < bis; ++i)
    if (compare(static_cast<std::size_t>(i), muster.size(), muster) == 0 &&
        static_cast<std::size_t>(i) + muster.size() <= size())
      return static_cast<int>(i);
  return -1;
}

void CKWXString::Replace(std::string_view alt, std::string_view neu) {
  if (alt.empty()) return;
  std::size_t p = find(alt);
  while (p != npos) {
    replace(p, alt.size(), neu);
    p = find(alt, p + neu.size());  // never search an inserted text again
  }
}

bool CKWXString::SplitString(int& pos, std::string_view trenner, std::string& teil) const {
  if (pos < 0) pos = 0;
  const auto p = static_cast<std::size_t>(pos);
  if (p >= size()) {
    teil.clear();
    return false;
  }
  const auto t = trenner.empty() ? npos : find(trenner, p);
  if (t == npos) {
    teil = substr(p);
    pos = static_cast<int>(size());
  } else {
    teil = substr(p, t - p);
    pos = static_cast<int>(t + trenner.size());
  }
  return true;
}

void CKWXString::MustBeginWith(char c) {
  if (empty() || front() != c) insert(begin(), c);
}

void CKWXString::MustEndWith(char c) {
  if (empty() || back() != c) push_back(c);
}

void CKWXString::MustNotBeginWith(char c) {
  const auto p = find_first_not_of(c);
  erase(0, p == npos ? size() : p);
}

void CKWXString::MustNotEndWith(char c) {
  const auto p = find_last_not_of(c);
  erase(p == npos ? 0 : p + 1);
}

CKWXString& CKWXString::operator<<(const char* text) {
  if (text) append(text);
  return *this;
}

CKWXString& CKWXString::operator<<(const std::string& text) {
  append(text);
  return *this;
}

CKWXString& CKWXString::operator<<(int zahl) {
  append(zv::text::format("%d", zahl));
  return *this;
}

CKWXString& CKWXString::operator<<(long zahl) { return *this << static_cast<long long>(zahl); }

CKWXString& CKWXString::operator<<(long long zahl) {
  append(zv::text::format("%lld", zahl));
  return *this;
}

CKWXString& CKWXString::operator<<(unsigned zahl) { return *this << static_cast<unsigned long long>(zahl); }

CKWXString& CKWXString::operator<<(unsigned long zahl) { return *this << static_cast<unsigned long long>(zahl); }

CKWXString& CKWXString::operator<<(unsigned long long zahl) {
  append(zv::text::format("%llu", zahl));
  return *this;
}

CKWXString& CKWXString::operator<<(double zahl) {
  std::string t = zv::text::format("%lf", zahl);
  if (t.find_first_of("Ee") == std::string::npos) {
    while (t.size() > 1 && t.back() == '0') t.pop_back();
    if (t.size() > 1 && t.back() == '.') t.pop_back();
  }
  append(t);
  return *this;
}

CKWXString& CKWXString::operator<<(const CWDouble& wert) { return *this << wert.Wert; }
