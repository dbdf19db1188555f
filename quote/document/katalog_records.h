// The records the product catalogue is read into — a chimney system, a
// catalogue article, the dimension values of an article and the captions of
// a dimension set — the row data of the article lists, and the catalogue
// wrapper through which the system-rules plug-in reads the catalogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kwxlib/core/kwxstring.h"
#include "kwxlib/core/werte.h"

class CDaBa;

class CSystem {
 public:
  CSystem() = default;
  CSystem(const CSystem&) = default;
  CSystem& operator=(const CSystem&) = default;
  ~CSystem();

  // Mode 0: "maker name" (the short text lists show); any other mode
  // "%3d: name (maker)".
  void Text(std::string& text, int modus) const;
  void Edit() {}

  int SysNr = -1;
  CKWXString Hersteller;
  CKWXString Name;
  CKWXString Durchmesser;  // the diameters, separated by "|"
  bool Verbindung = true;  // serves for connecting pieces
  bool Schornstein = true; // serves for chimneys
};

// The number of the first system whose short text equals `text`, else -1.
int SucheSystemNr(const std::vector<CSystem>& liste, const std::string& text);

// Dimension values of one article (row of MASZE).
class CArtikelMasz {
 public:
  CArtikelMasz();
  std::string Text;  // the article number of the row
  int ZuordNr = 0;   // set number
  CWDouble Masz[10];
};

// Captions of one dimension set (row of ZUORD).
class CZuordnung {
 public:
  CZuordnung();
  ~CZuordnung();
  int ZuordNr = 0;
  CKWXString Name;
  CKWXString Caption[10];
};

class CVCArtikel {
 public:
  CVCArtikel() = default;
  // Copies every member but the dimension record, which starts as none.
  CVCArtikel(const CVCArtikel& other);
  // Copies every member but the dimension record, which keeps its own.
  CVCArtikel& operator=(const CVCArtikel& other);
  ~CVCArtikel() = default;

  // "%s %5d %s": article number, diameter, match code padded to 12.
  void Info(std::string& text) const;
  void operator~() {}

  // The special-part text: "flags|article number|designation|drawing".
  static const char* DxfTextFromSpecial(const std::string& s);
  static int SpecialEnabled(const std::string& s);
  static void SpecialEnable(std::string& s, int enable);
  static void FlagsFromSpecial(const std::string& s, std::string& out);
  static void ArtNrFromSpecial(const std::string& s, std::string& out);
  static void BezeichFromSpecial(const std::string& s, std::string& out);
  static void ExchangeDXF(std::string& s, const std::string& dxf);

  CKWXString ArtNr;
  CKWXString IdentNr;
  int SysNr = 0;
  CKWXString Match;
  int Durchm = 0;
  CKWXString Sort;
  CKWXString Bezeich1;
  CKWXString Bezeich2;
  int ArtGruppe = 0;
  int Mengeneinheit = 0;  // ME code
  int Preiseinheit = 0;   // PE code
  int DemCent = 0;
  int EuroCent = 0;
  CKWXString Zusatz;
  double Gewicht = 0.0;
  int Weitere1 = 0, Weitere2 = 0;
  CKWXString WeitererText;
  double WeitererWert = 0.0;
  int MaszNr = 0;
  std::unique_ptr<CArtikelMasz> Masz;
};

// The data behind one row of an article list.
class CItemData {
 public:
  virtual ~CItemData() = default;
  std::string Texte[5];
  double Anzahl = -1.0;
  int Zahl = 0;
  int SatzNr = -1;
};

// The catalogue as the plug-in sees it: every operation forwards to the
// catalogue object. The wrapper never owns or closes the catalogue.
class CDLLDatabase {
 public:
  explicit CDLLDatabase(CDaBa* db) : m_pDaBa(db) {}
  CDLLDatabase(const CDLLDatabase&) = default;
  CDLLDatabase& operator=(const CDLLDatabase&) = default;

  void GetArtikelMasz(CKWXString& artNr, CKWXString& name, int& zuordNr, double& wert);
  void LoadSystem(int sysNr, CSystem& system);
  void LoadArtikel(CKWXString& artNr, CVCArtikel& artikel);
  void LoadArtikelByMatch(CKWXString& match, CVCArtikel& artikel);
  int LoadArtikelByMatchExact(CKWXString& match, CVCArtikel& artikel, CKWXString& text, int zahl);
  void LoadAusschrText(int sysNr, int art, std::string& text);
  std::string LoadWarengruppe(int sysNr);

  CDaBa* m_pDaBa;
};
