// The plug-in's library-wide state and its flat functions: the two
// pointers into the quotation program, the one tag element every tag is
// read and written through, numbers and texts, and the catalogue and
// quotation helpers every rule goes through. Numbers cross this interface
// as doubles, also counts and indexes; whole numbers are taken from them
// with qeb::round (halves away from zero).
#pragma once

#include <string>

class CDLLDatabase;
class CQEBApp;

// The quotation program's catalogue wrapper and application object, set
// once by SetPointers before any other call.
extern CDLLDatabase* g_pDLLDatabase;
extern CQEBApp* g_pQEBApp;

// Stores both pointers; returns the first.
CDLLDatabase* SetPointers(CDLLDatabase* db, CQEBApp* app);

// --- the tag element
// Reads the next tag from `pos`; 1 for a tag, 0 when none could be read.
double nReadTag(const std::string& text, double& pos);
void vTagName(std::string& name);  // upper case
double nIsEndTag();
void vGetTagOption(const std::string& name, std::string& wert);  // unchanged when missing
double nGetTagNumOption(std::string name, double vorgabe);
double nTestTagOption(const std::string& name);
void vResetTag();
void vGenerateTag(const std::string& name, double& ende);
void vAddTagOption(const std::string& wort);
void vAddTagNumOption(const std::string& name, double& wert);
void vAddTagStrOption(const std::string& name, const std::string& wert);
std::string sGetTag();

// --- numbers and texts
double nStr2Num(const std::string& text);
std::string sNum2Str(double wert, double breite, double stellen);
std::string sSubString(const std::string& text, double& von, double& bis);
double nStringLength(const std::string& text);
void vProgramInfo(std::string& a, std::string& b, double& x, double& y);
double nProgramType();
std::string sAbschnittName(double& abschnitt);

// --- catalogue and quotation
double nGetMasz(const std::string& artNr, const std::string& masz);
void vClearQEB();
void vQEBZeichnen();
void vQEBEinblenden(bool zeigen);
void vProjektDaten(std::string nr, std::string bearbeiter, std::string datum, std::string name1, std::string name2,
                   std::string strasse, std::string plz, std::string ort, std::string tel, std::string fax,
                   std::string handy, std::string email, std::string web, std::string anrede, std::string ansprech,
                   std::string sname1, std::string sname2, std::string sstrasse, std::string splz, std::string sort,
                   std::string kundenNr, std::string match, std::string vertreter, std::string rabatt);
double nGetAnzAbschnitt();
double nNewAbschnitt();
void vGetAbschnitt(double abschnitt, double& sysNr, double& durchm, std::string& name);
void vSetAbschnitt(double abschnitt, double sysNr, double durchm, std::string name, double oval, double);
double nGetAnzArtikel(double& abschnitt);
double nNewArtikel(double& abschnitt);
// Adds `anzahl` of a catalogue article to a section: onto the line of the
// same article number, else as a new line filled from the catalogue; an
// article number the catalogue does not hold adds nothing.
void vArtikelFromDB(double abschnitt, std::string artNr, double anzahl);

// Exported for other callers of the interface; they do nothing.
void vGetArtikel();
void vWrite();
void vWriteN();
void vWriteNN();
void vWriteNS();
void vWriteS();
void vWriteSN();
void vWriteSS();
