/*
 * Reads RTF or plain text into a Dokument of paragraphs and formatted runs, writes such a Dokument
 * as RTF, and reduces RTF to its bare text. Leser goes through the input once, keeping the current
 * format in a Zustand that braces save and restore, and appends text to the open paragraph until a
 * paragraph end moves it into the document. Runs carry a font number while reading, which is
 * exchanged for the name at the end. Schreibe goes the other way and builds the body first,
 * because only the runs tell which fonts the table in front must list.
 */
#include "platform/text/rtf.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/text/codepage.h"

namespace zv::text::rtf {

namespace {

void Utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The next code point of a UTF-8 text; a broken sequence gives U+FFFD.
std::uint32_t NaechsterCodepunkt(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  // Number of continuation bytes the lead byte announces; -1 marks a stray continuation byte. The
  // mask below then keeps the payload: 0x1F, 0x0F or 0x07 for one, two or three.
  int mehr = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (mehr < 0) return 0xFFFD;
  std::uint32_t cp = c & (0x3F >> mehr);
  for (; mehr > 0; --mehr) {
    // The byte that does not fit is not consumed, so the next call starts with it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// What a group inherits from the one around it and what its closing brace undoes. Because the two
// destination flags are part of it, groups nested in a skipped group or in the font table are
// treated likewise.
struct Zustand {
  int schrift = 0;
  int halbpunkte = 24;  // RTF's own default, 12 pt
  bool fett = false, kursiv = false, unterstrichen = false;
  int uc = 1;
  bool ueberspringen = false;
  bool schrifttabelle = false;
};

// Good for one reading only: the position just moves forward and Lies moves the document out. It
// keeps a view, so the text must outlive it.
class Leser {
 public:
  explicit Leser(std::string_view s) : s_(s) {}

  Dokument Lies() {
    std::vector<Zustand> stapel;
    Zustand z;
    bool gruppenanfang = false;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '{') {
        ++i_;
        // A copy is saved and z itself goes on, so the group starts with the outer format.
        stapel.push_back(z);
        // Stays set for the very next token only, since a destination word counts at the start of
        // its group.
        gruppenanfang = true;
        continue;
      }
      if (c == '}') {
        ++i_;
        // Stores a font name that ends with its group instead of a semicolon; must come before z
        // is restored, as the flag belongs to the closing group.
        if (z.schrifttabelle) SchriftEnde();
        // A closing brace without an opening one ends the reading, and whatever follows is
        // ignored.
        if (stapel.empty()) break;
        z = stapel.back();
        stapel.pop_back();
        gruppenanfang = false;
        continue;
      }
      if (c == '\\') {
        ++i_;
        Steuerung(z, gruppenanfang);
        gruppenanfang = false;
        continue;
      }
      gruppenanfang = false;
      ++i_;
      if (c == '\r' || c == '\n') continue;
      if (z.ueberspringen) continue;
      if (z.schrifttabelle) {
        SchriftZeichen(c);
        continue;
      }
      if (ueberspringeZeichen_ > 0) {
        --ueberspringeZeichen_;
        continue;
      }
      // Bytes outside \'hh are Windows-1252 as well.
      Text(z, static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : cp1252ToUtf8(std::string(1, c)));
    }
    // Text after the last \par still makes a paragraph, but a document that ends in \par gets no
    // extra empty one.
    if (!absatz_.laeufe.empty()) doc_.absaetze.push_back(std::move(absatz_));
    // The font names were read after the runs that use them.
    for (auto& a : doc_.absaetze)
      for (auto& l : a.laeufe) l.schrift = SchriftName(std::atoi(l.schrift.c_str()));
    return std::move(doc_);
  }

 private:
  // Falls back from the font asked for to the one set by \deff and then to Arial; an entry with an
  // empty name counts as absent.
  std::string SchriftName(int nr) const {
    auto it = schriften_.find(nr);
    if (it != schriften_.end() && !it->second.empty()) return it->second;
    it = schriften_.find(standardSchrift_);
    return it != schriften_.end() && !it->second.empty() ? it->second : "Arial";
  }

  void Text(const Zustand& z, const std::string& t) {
    Lauf l;
    l.text = t;
    l.schrift = std::to_string(z.schrift);  // the name is looked up at the end
    l.halbpunkte = z.halbpunkte;
    l.fett = z.fett;
    l.kursiv = z.kursiv;
    l.unterstrichen = z.unterstrichen;
    // Text arrives mostly character by character, so it is joined to the last run as long as the
    // format is the same.
    if (!absatz_.laeufe.empty() && absatz_.laeufe.back().GleichesFormat(l))
      absatz_.laeufe.back().text += t;
    else
      absatz_.laeufe.push_back(std::move(l));
  }

  void SchriftZeichen(char c) {
    if (c == ';') {
      SchriftEnde();
    } else if (aktuelleSchrift_ >= 0) {
      // Characters before the first \f of an entry belong to no font and are dropped.
      schriftName_ += c;
    }
  }
  // May be called again without harm: afterwards no font is open, so the semicolon, the closing
  // brace and the next \f can each end the same entry.
  void SchriftEnde() {
    if (aktuelleSchrift_ >= 0 && !schriftName_.empty()) {
      std::string n = schriftName_;
      while (!n.empty() && n.front() == ' ') n.erase(n.begin());
      while (!n.empty() && n.back() == ' ') n.pop_back();
      // Names are collected as raw Windows-1252 bytes and converted once here.
      schriften_[aktuelleSchrift_] = cp1252ToUtf8(n);
    }
    schriftName_.clear();
    aktuelleSchrift_ = -1;
  }

  // Called with i_ just behind the backslash; consumes the whole control word or symbol, its
  // number and its delimiter. It must do so in skipped groups too, so that Lies stays in step with
  // the braces.
  void Steuerung(Zustand& z, bool gruppenanfang) {
    if (i_ >= s_.size()) return;
    const char c = s_[i_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++i_;
      switch (c) {
        case '*': z.ueberspringen = true; return;
        case '\'': {
          if (i_ + 2 > s_.size()) return;
          const std::string hex(s_.substr(i_, 2));
          // The digits are consumed before the skip tests; otherwise they would be read as text
          // afterwards.
          i_ += 2;
          const char byte = static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
          if (z.ueberspringen) return;
          if (z.schrifttabelle) {
            // Passed on unconverted, since SchriftEnde converts the whole name.
            SchriftZeichen(byte);
            return;
          }
          if (ueberspringeZeichen_ > 0) {
            --ueberspringeZeichen_;
            return;
          }
          Text(z, cp1252ToUtf8(std::string(1, byte)));
          return;
        }
        // Escaped braces are text and leave the group stack alone.
        case '\\': case '{': case '}':
          if (!z.ueberspringen && !z.schrifttabelle) Text(z, std::string(1, c));
          return;
        case '~':
          if (!z.ueberspringen && !z.schrifttabelle) Text(z, "\xC2\xA0");
          return;
        case '_':
          if (!z.ueberspringen && !z.schrifttabelle) Text(z, "-");
          return;
        // A backslash before a line break acts as \par; of a CR LF pair the LF is then dropped by
        // Lies.
        case '\r': case '\n':
          if (!z.ueberspringen && !z.schrifttabelle) Absatzende();
          return;
        default: return;  // \- and the like
      }
    }
    std::string wort;
    while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) wort += s_[i_++];
    bool hatZahl = false;
    long zahl = 0;
    if (i_ < s_.size() && (s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_])))) {
      std::size_t ende = i_ + 1;
      while (ende < s_.size() && std::isdigit(static_cast<unsigned char>(s_[ende]))) ++ende;
      // strtol needs a terminated text, which a piece of the view is not.
      zahl = std::strtol(std::string(s_.substr(i_, ende - i_)).c_str(), nullptr, 10);
      hatZahl = true;
      i_ = ende;
    }
    // Only one blank goes with the word: "\b  x" still yields " x".
    if (i_ < s_.size() && s_[i_] == ' ') ++i_;  // the delimiting blank belongs to the word

    static const char* const kZiele[] = {"colortbl", "stylesheet", "info", "pict", "object", "header",
                                         "footer", "headerl", "headerr", "footerl", "footerr",
                                         "listtable", "listoverridetable", "rsidtbl", "themedata",
                                         "datastore", "latentstyles", "xmlnstbl", "generator",
                                         "fldinst", "filetbl", "revtbl", "pgdsctbl"};
    // The listed destinations hold no body text. The skip flag lasts until the closing brace
    // brings back the outer state; \pict is honoured anywhere in a group.
    if (gruppenanfang || wort == "pict")
      for (const char* ziel : kZiele)
        if (wort == ziel) {
          z.ueberspringen = true;
          return;
        }
    if (wort == "fonttbl") {
      z.schrifttabelle = true;
      return;
    }
    // Within the font table only \f matters; words such as \fnil or \fcharset must not reach the
    // format handling below.
    if (z.schrifttabelle) {
      if (wort == "f") {
        SchriftEnde();
        aktuelleSchrift_ = static_cast<int>(zahl);
        schriftName_.clear();
      }
      return;
    }
    // Kept in the reader and not in Zustand, so a closing brace does not undo it.
    if (wort == "deff") {
      standardSchrift_ = static_cast<int>(zahl);
      return;
    }
    if (z.ueberspringen) return;
    // A switch without a number turns on, and with 0 turns off: \b and \b1 are bold, \b0 is not.
    const bool an = !hatZahl || zahl != 0;
    // The document has no soft break, so \line starts a new paragraph just as \par does.
    if (wort == "par" || wort == "line") {
      Absatzende();
    } else if (wort == "tab") {
      Text(z, "\t");
    } else if (wort == "f") {
      z.schrift = static_cast<int>(zahl);
    } else if (wort == "fs") {
      if (zahl > 0) z.halbpunkte = static_cast<int>(zahl);
    } else if (wort == "b") {
      z.fett = an;
    } else if (wort == "i") {
      z.kursiv = an;
    } else if (wort == "ul") {
      z.unterstrichen = an;
    } else if (wort == "ulnone") {
      z.unterstrichen = false;
    } else if (wort == "plain") {
      z.schrift = standardSchrift_;
      z.halbpunkte = 24;
      z.fett = z.kursiv = z.unterstrichen = false;
    } else if (wort == "uc") {
      z.uc = static_cast<int>(zahl);
    } else if (wort == "u") {
      std::uint32_t cp = static_cast<std::uint32_t>(zahl < 0 ? zahl + 65536 : zahl);
      std::string t;
      Utf8(t, cp);
      Text(z, t);
      ueberspringeZeichen_ = z.uc;
    } else if (wort == "lquote" || wort == "rquote") {
      Text(z, wort == "lquote" ? "\xE2\x80\x98" : "\xE2\x80\x99");
    } else if (wort == "ldblquote" || wort == "rdblquote") {
      Text(z, wort == "ldblquote" ? "\xE2\x80\x9C" : "\xE2\x80\x9D");
    } else if (wort == "bullet") {
      Text(z, "\xE2\x80\xA2");
    } else if (wort == "emdash" || wort == "endash") {
      Text(z, wort == "emdash" ? "\xE2\x80\x94" : "\xE2\x80\x93");
    }
  }

  void Absatzende() {
    // Empty paragraphs are stored as well, so blank lines are kept.
    doc_.absaetze.push_back(std::move(absatz_));
    absatz_ = {};
  }

  std::string_view s_;
  std::size_t i_ = 0;
  Dokument doc_;
  Absatz absatz_;
  std::map<int, std::string> schriften_;
  int standardSchrift_ = 0;
  // Number of the font whose name is being collected, -1 when none is open.
  int aktuelleSchrift_ = -1;
  std::string schriftName_;
  int ueberspringeZeichen_ = 0;
};

void SchreibeText(std::string& out, std::string_view t) {
  for (std::size_t i = 0; i < t.size();) {
    const std::uint32_t cp = NaechsterCodepunkt(t, i);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      // The blank ends the control word; without it a following letter would become part of the
      // word.
      out += "\\tab ";
    } else if (cp == '\r' || cp == '\n') {
      // Line breaks inside a run are not produced by the dialog; kept as a
      // soft break.
      out += "\\line ";
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      std::string u;
      Utf8(u, cp);
      // A NUL as replacement marks "not in the code page"; it cannot be a real result, as cp is at
      // least 0x80 here. The euro sign comes out as \'80.
      const std::string b = utf8ToCp1252(u, '\0');
      char hex[8];
      if (b.size() == 1 && b[0] != '\0') {
        std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(b[0]));
        out += hex;
      } else {
        out += "\\u" + std::to_string(cp > 32767 && cp < 65536 ? static_cast<int>(cp) - 65536
                                                                 : static_cast<int>(cp > 65535 ? 0xFFFD - 65536 : cp)) +
               "?";
      }
    }
  }
}

// Names need the same escaping as text, since a bare brace would upset the groups of the font
// table.
std::string FontName1252(const std::string& n) {
  std::string out;
  SchreibeText(out, n);
  return out;
}

}  // namespace

bool IstRtf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t')) ++i;
  return text.substr(i, 5) == "{\\rtf";
}

// In plain text CR, LF and CR LF each end one paragraph: "a\r\n\r\nb" gives three, the middle one
// without runs. A break at the very end adds no empty paragraph.
Dokument Lies(std::string_view text) {
  if (IstRtf(text)) return Leser(text).Lies();
  Dokument d;
  std::string zeile;
  auto ende = [&] {
    Absatz a;
    if (!zeile.empty()) a.laeufe.push_back(Lauf{zeile});
    d.absaetze.push_back(std::move(a));
    zeile.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      ende();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      zeile += text[i];
    }
  }
  if (!zeile.empty()) ende();
  return d;
}

std::string Schreibe(const Dokument& dokument) {
  std::vector<std::string> schriften;
  // Gives the index of the name in the list and appends it when new, so each name has one entry
  // and its index serves as the \f number.
  auto nummer = [&](const std::string& n) {
    for (std::size_t i = 0; i < schriften.size(); ++i)
      if (schriften[i] == n) return static_cast<int>(i);
    schriften.push_back(n);
    return static_cast<int>(schriften.size()) - 1;
  };
  // Takes number 0, which \deff0 in the header refers to, even when no run uses it.
  nummer("Arial");
  std::string rumpf;
  for (const Absatz& a : dokument.absaetze) {
    for (const Lauf& l : a.laeufe) {
      // Each run starts from \plain, so a style of the run before never has to be switched off. A
      // bold run starts like "\plain\f0\fs24\b ".
      rumpf += "\\plain\\f" + std::to_string(nummer(l.schrift)) + "\\fs" + std::to_string(l.halbpunkte);
      if (l.fett) rumpf += "\\b";
      if (l.kursiv) rumpf += "\\i";
      if (l.unterstrichen) rumpf += "\\ul";
      // Ends the last control word; the reader swallows this blank, so it does not become text.
      rumpf += ' ';
      SchreibeText(rumpf, l.text);
    }
    rumpf += "\\par\r\n";
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < schriften.size(); ++i)
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + FontName1252(schriften[i]) + ";}";
  out += "}\r\n\\viewkind4\\uc1\\pard ";
  out += rumpf;
  out += "}";
  return out;
}

// Plain input comes back unchanged, line breaks included. For RTF the breaks stand only between
// paragraphs, not after the last one.
std::string KlarText(std::string_view text) {
  if (!IstRtf(text)) return std::string(text);
  const Dokument d = Lies(text);
  std::string out;
  for (std::size_t i = 0; i < d.absaetze.size(); ++i) {
    if (i > 0) out += "\r\n";
    for (const Lauf& l : d.absaetze[i].laeufe) out += l.text;
  }
  return out;
}

// Input that is RTF already is read and written anew, so whatever the reader skips, such as
// pictures, is gone from the result.
std::string AusKlarText(std::string_view text) { return Schreibe(Lies(text)); }

}  // namespace zv::text::rtf
