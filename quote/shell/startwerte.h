// The settings and small services of QEB's start and of its application
// commands that need no window: the profile's name and its reads, the
// user's own address block ("Anwender.dat"), the print presets of profile
// section "LUL", the sweep district, the sweep-district library named in
// "kehr.ini", the help-topic map, the window placement texts and the
// build stamps of the About box and the start picture. Plain C++; the
// windowed part and the tests call it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CQEBDoc;

namespace qeb {

// Message texts of the program's string table.
inline constexpr const char* kTextKehrFehler = "Fehler beim laden der Kehrbezirksschnittstelle";  // 10260
inline constexpr const char* kTextOrdnerWaehlen = "Wählen Sie einen Standardordner aus.";  // 31
inline constexpr const char* kTextWaehrungUngueltig = "Ungültige Währungsbezeichnung!";    // 61455
inline constexpr const char* kVersion = "2.08";
inline constexpr const char* kDokumentString =
    "QEB Kalkulationsprogramm\nQEB\nQEB\nQEB (*.qeb)\n.QEB\nQEB Document\nKalkulation";

// The profile's file name: the program's name without extension, then
// "_tarvelin" and ".INI" ("QEB" gives "QEB_tarvelin.INI").
std::string ProfilName(const std::string& programmDatei);
// Where the profile lies: the program folder when it is there or may be
// written, else the program's per-user folder.
std::string ProfilPfad();
// Sets the profile of the class library and reads it into the document's
// environment (both see the same file from now on).
void RichteProfilEin(const std::string& pfad);
// A write of the program: the file and the document's copy of it.
void ProfilSchreiben(const std::string& sektion, const std::string& schluessel, const std::string& wert);
std::string ProfilLesen(const std::string& sektion, const std::string& schluessel, const std::string& vorgabe = {});
int ProfilLesenInt(const std::string& sektion, const std::string& schluessel, int vorgabe);

// The user's own address block: nine texts of section "Anwender", each at
// most 50 characters; a missing file or key gives an empty text. Besides
// them the tax number and the VAT identification number ("Steuernummer",
// "UStIdNr") that an invoice names.
struct AnwenderDaten {
  std::string Name1, Name2, Strasse, PLZOrt, TEL, FAX, eMail, WWW, Handy;
  std::string Steuernummer, UStIdNr;
};
AnwenderDaten LeseAnwenderDat(const std::string& pfad);
// "Anwender.dat" of the program folder (or the per-user folder).
std::string AnwenderDatPfad();
// Writes the block as the user-data dialog does (keys "Name1", "Name2",
// "Strasse", "PLZOrt", "FAX", "TEL", "Handy", "eMail", "WWW", "Steuernummer",
// "UStIdNr").
bool SchreibeAnwenderDat(const std::string& pfad, const AnwenderDaten& a);

// The 24 print presets of profile section "LUL", read in this order.
struct LulSchalter {
  int Kopfdruck = 1, Absenderdruck = 1, Artikeldruck = 1, MwStEPdruck = 0, Anwenderdruck = 1, Firmadruck = 1;
  int Artikelpreise = 1, RabatteDruck = 1, Kurzangebot = 0, LiefernundMontieren = 0, Kurzbestellung = 0;
  int Kurzrechnung = 0;
  bool Kurzauftragsbestaetigun = false, Kurzliefrschein = false, Laengendruck = true;
  int PrintDEM = 1, PrintEuro = 0;
  bool LZ_SEPARAT = true, LZ_IN_EP = true;
  int BESTELLUNG_MIT_PREISEN = 1;
  bool NeuerAusdruck = false, AdresseRechts = false, SystembezeichnungDrucken = true, LZ_HinweisDrucken = true;
  bool NUR_ENDBETRAG = false;
};
LulSchalter LiesLulSchalter();
// Presets the print switches the document keeps.
void WendeLulSchalterAn(const LulSchalter& s, CQEBDoc& doc);

// The district: a "0" put in front while it is shorter than 3 characters.
std::string BezirkAuffuellen(std::string bezirk);

// Help context of the framework to the help file's topic number.
unsigned HilfeThema(unsigned kontext);

// The version a library reports through its export "DllGetVersion" (a
// 20-byte version record whose first field is its size): major * 65536 +
// minor; 0 when the library cannot be loaded, lacks the export or the call
// fails.
unsigned GetDllVersion(const std::string& bibliothek);

// Profile "Window size"/"Rect": four numbers at character positions 0, 5,
// 10 and 15 (a text too short for one gives 0); written "%04d %04d %04d %04d".
struct Rechteck {
  int links = 0, oben = 0, rechts = 0, unten = 0;
};
bool LiesRechteck(const std::string& text, Rechteck& r);  // false: empty text
std::string SchreibeRechteck(const Rechteck& r);

// Compile date and time ("Mmm dd yyyy", "hh:mm:ss") as the About box shows
// them ("from dd. Mmm yyyy   hh:mm:ss") and as the start picture's build
// line ("( vom dd. Mmm yyyy )"); a day below 10 keeps its leading blank.
std::string AboutStempel(const char* datum, const char* zeit);
std::string StartbildStempel(const char* datum);

// The sweep-district library of "kehr.ini" ([Kehrbezirk] "KehrSW",
// "KehrSW_DLL") in the database root. Only a plain file name is taken, and
// only from the program folder: a library from the shared database folder
// would run code that anyone with write access there placed.
class KehrBezirk {
 public:
  KehrBezirk() = default;
  ~KehrBezirk();  // "StoppDAO" once, then the library freed
  KehrBezirk(const KehrBezirk&) = delete;
  KehrBezirk& operator=(const KehrBezirk&) = delete;
  // Reads the switch; when it is not 0 loads the library and calls
  // "StartDAO". A library that cannot be loaded: message 10260, switch 0.
  void Lade(const std::string& datenbankRoot, const std::string& programmOrdner);
  int Schalter() const { return m_nKehrSW; }
  bool Geladen() const { return m_hKehrDLL != nullptr; }

 private:
  int m_nKehrSW = 0;
  void* m_hKehrDLL = nullptr;
};

}  // namespace qeb
