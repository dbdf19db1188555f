#include "DLLs/qebtarvelin/funktionen.h"

#include <climits>
#include <cmath>

#include "kwxlib/core/kwxstring.h"
#include "kwxlib/core/xmlelement.h"
#include "platform/text/cformat.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/katalog_records.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

CDLLDatabase* g_pDLLDatabase = nullptr;
CQEBApp* g_pQEBApp = nullptr;

namespace {

// The one tag element of the library: what was read last, and the tag
// text being built.
struct Tag {
  CXmlElement element;
  std::string geschrieben;
};

Tag& DasTag() {
  static Tag t;
  return t;
}

int Ganz(double wert) {
  if (!(wert > INT_MIN && wert < INT_MAX)) return INT_MIN;
  return static_cast<int>(wert);
}

// The section of that number, or none: an unknown number reaches nothing
// (the application would give the last section for it).
CQebAbschnitt* Abschnitt(int nr) {
  if (!g_pQEBApp || nr < 1 || nr > g_pQEBApp->GetAbschnAnzahl()) return nullptr;
  return g_pQEBApp->GetAbschnZeiger(nr);
}

}  // namespace

CDLLDatabase* SetPointers(CDLLDatabase* db, CQEBApp* app) {
  g_pDLLDatabase = db;
  g_pQEBApp = app;
  return db;
}

double nReadTag(const std::string& text, double& pos) {
  // The reader goes to the next "<" from the position by itself, so tags
  // separated by line feeds (the option text) are read one after another.
  int p = Ganz(pos);
  if (p < 0) p = 0;
  if (text.find('<') == std::string::npos) return 0;
  const bool gelesen = DasTag().element.LeseTag(text, p);
  pos = p;
  return gelesen ? 1 : 0;
}

void vTagName(std::string& name) { name = DasTag().element.GetName(); }

double nIsEndTag() { return DasTag().element.IstEndeTag() ? 1 : 0; }

void vGetTagOption(const std::string& name, std::string& wert) { DasTag().element.LeseAttribut(name, wert); }

double nGetTagNumOption(std::string name, double vorgabe) {
  std::string w;
  if (!DasTag().element.LeseAttribut(name, w)) return vorgabe;
  std::size_t n = 0;
  const double v = zv::text::parseDouble(w, &n);
  return n > 0 && std::isfinite(v) ? v : vorgabe;
}

double nTestTagOption(const std::string& name) { return DasTag().element.HatAttribut(name) ? 1 : 0; }

void vResetTag() {
  DasTag().element.Zuruecksetzen();
  DasTag().geschrieben.clear();
}

void vGenerateTag(const std::string& name, double& ende) {
  DasTag().geschrieben = (Ganz(ende) != 0 ? "/" : "") + name;
}

void vAddTagOption(const std::string& wort) { DasTag().geschrieben += " " + wort; }

void vAddTagNumOption(const std::string& name, double& wert) {
  DasTag().geschrieben += zv::text::format(" %s=%g", name.c_str(), wert);
}

void vAddTagStrOption(const std::string& name, const std::string& wert) {
  DasTag().geschrieben += zv::text::format(" %s=\"%s\"", name.c_str(), wert.c_str());
}

std::string sGetTag() { return "<" + DasTag().geschrieben + ">"; }

double nStr2Num(const std::string& text) {
  std::size_t n = 0;
  const double v = zv::text::parseDouble(text, &n);
  return n > 0 && std::isfinite(v) ? v : 0.0;
}

std::string sNum2Str(double wert, double breite, double stellen) {
  const std::string f = zv::text::format("%%%d.%dlf", qeb::round(breite), qeb::round(stellen));
  return zv::text::format(f.c_str(), wert);
}

std::string sSubString(const std::string& text, double& von, double& bis) {
  const int a = qeb::round(von);
  if (a < 0 || a >= static_cast<int>(text.size())) return {};
  int b = Ganz(bis);
  if (b >= static_cast<int>(text.size())) b = static_cast<int>(text.size()) - 1;
  if (b < a) return {};
  return text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1));
}

double nStringLength(const std::string& text) { return static_cast<double>(text.size()); }

void vProgramInfo(std::string& a, std::string& b, double& x, double& y) {
  a = b = "QEB";
  x = 1;
  y = 0;
}

double nProgramType() { return 3; }

std::string sAbschnittName(double&) { return {}; }

double nGetMasz(const std::string& artNr, const std::string& masz) {
  if (!g_pDLLDatabase) return 0;
  CKWXString nr(artNr), name(masz);
  int zuord = 0;
  double wert = 0;
  g_pDLLDatabase->GetArtikelMasz(nr, name, zuord, wert);
  return wert;
}

void vClearQEB() {
  if (g_pQEBApp) g_pQEBApp->Loeschen();
}

void vQEBZeichnen() {
  if (g_pQEBApp) g_pQEBApp->Zeichnen(0);
}

void vQEBEinblenden(bool zeigen) {
  if (g_pQEBApp) g_pQEBApp->Einblenden(zeigen);
}

void vProjektDaten(std::string nr, std::string bearbeiter, std::string datum, std::string name1, std::string name2,
                   std::string strasse, std::string plz, std::string ort, std::string tel, std::string fax,
                   std::string handy, std::string email, std::string web, std::string anrede, std::string ansprech,
                   std::string sname1, std::string sname2, std::string sstrasse, std::string splz, std::string sort,
                   std::string kundenNr, std::string match, std::string vertreter, std::string rabatt) {
  if (!g_pQEBApp) return;
  g_pQEBApp->ProjektDaten(nr, bearbeiter, datum, name1, name2, strasse, plz, ort, tel, fax, handy, email, web, anrede,
                          ansprech, sname1, sname2, sstrasse, splz, sort, kundenNr, match, vertreter, rabatt);
}

double nGetAnzAbschnitt() { return g_pQEBApp ? g_pQEBApp->GetAbschnAnzahl() : 0; }

double nNewAbschnitt() { return g_pQEBApp ? g_pQEBApp->AbschnittAnleg(-1) : 0; }

void vGetAbschnitt(double abschnitt, double& sysNr, double& durchm, std::string& name) {
  CQebAbschnitt* a = Abschnitt(qeb::round(abschnitt));
  sysNr = a ? a->SysNr.Wert : 0;
  durchm = a ? a->Durchm.Wert : 0;
  name = a ? a->Bezeich.Text : std::string();
}

void vSetAbschnitt(double abschnitt, double sysNr, double durchm, std::string name, double oval, double) {
  const int sys = qeb::round(sysNr);
  const int dn = qeb::round(durchm);
  CQebAbschnitt* a = Abschnitt(qeb::round(abschnitt));
  if (!a) return;
  a->SysNr.Wert = sys;
  CSystem system;
  if (g_pDLLDatabase) g_pDLLDatabase->LoadSystem(sys, system);
  std::string text;
  system.Text(text, 0);
  a->System.Text = system.SysNr == sys ? text : std::string();
  a->Bezeich.Text = name;
  a->Durchm.Wert = dn;
  a->Kennung5 = static_cast<int>(oval);
  a->DeleteArtList();
  a->Search(sys, dn);
  if (g_pDLLDatabase) {
    g_pDLLDatabase->LoadAusschrText(sys, 1, a->AusschrText);
    g_pDLLDatabase->LoadAusschrText(sys, 0, a->AusschrText2);
  }
}

double nGetAnzArtikel(double& abschnitt) {
  CQebAbschnitt* a = Abschnitt(qeb::round(abschnitt));
  return a ? static_cast<double>(a->ArtikelListe.size()) : 0;
}

double nNewArtikel(double& abschnitt) {
  return Abschnitt(qeb::round(abschnitt)) ? g_pQEBApp->ArtikelAnleg(qeb::round(abschnitt)) : 0;
}

void vArtikelFromDB(double abschnitt, std::string artNr, double anzahl) {
  const int menge = qeb::round(anzahl);
  const int nr = qeb::round(abschnitt);
  CQebAbschnitt* a = Abschnitt(nr);
  if (!a || !g_pDLLDatabase) return;
  for (auto& z : a->ArtikelListe)
    if (z->ArtNr.Text == artNr) {
      z->Anzahl.Wert += menge;
      return;
    }
  CVCArtikel art;
  CKWXString schluessel(artNr);
  g_pDLLDatabase->LoadArtikel(schluessel, art);
  if (artNr.empty() || art.ArtNr != artNr) return;
  const int zeile = g_pQEBApp->ArtikelAnleg(nr);
  CQebArtikel* z = g_pQEBApp->GetArtikelZeiger(nr, zeile);
  // The same pairing as the program's own entry of a catalogue article.
  z->ArtNr.Text = art.ArtNr;
  z->IdentNr.Text = art.IdentNr;
  z->Match.Text = art.Match;
  z->Bezeich1.Text = art.Bezeich1.empty() ? std::string(art.Zusatz) : std::string(art.Bezeich1);
  z->Bezeich2.Text = art.Bezeich2;
  z->ArtGruppe.Wert = art.ArtGruppe;
  z->SysNr.Wert = art.SysNr;
  z->Durchm.Wert = art.Durchm;
  z->MaszNr = art.MaszNr;
  z->PreisEuro = z->EuroOrg = art.EuroCent / 100.0;
  z->PreisNational = z->DemOrg = art.DemCent / 100.0;
  const bool euro = IstEuroWaehrung(g_pQEBApp->m_pDoc->Waehrung.Text);
  z->Preis.Wert = euro ? z->PreisEuro : z->PreisNational;
  z->Listenpreis.Wert = z->Preis.Wert;
  z->Gewicht.Wert = art.Gewicht;
  z->Zusatz = art.Zusatz;
  z->System.Text = a->System.Text;
  z->Anzahl.Wert = menge;
  z->ZeilenNr = zeile;
  z->Sort.Text = "999998";
  z->Rabatt.Wert = 0;
  z->Zuschlag.Wert = 0;
  z->Laenge.Wert = nGetMasz(artNr, "NL") / 1000.0;
  z->LaengeAlt = z->Laenge.Wert;
}

void vGetArtikel() {}
void vWrite() {}
void vWriteN() {}
void vWriteNN() {}
void vWriteNS() {}
void vWriteS() {}
void vWriteSN() {}
void vWriteSS() {}
