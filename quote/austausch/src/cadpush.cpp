// "VarnData": an outside CAD program pushes its bill of materials. The text
// is a run of tags: an optional PROJEKT element with the quotation header,
// then per section an ABSCHNITT start tag directly followed by its ARTIKEL
// elements. Other elements are skipped.
#include <cmath>
#include <string>
#include <vector>

#include "kwxlib/core/xmlelement.h"
#include "quote/austausch/austausch.h"
#include "quote/austausch/themen.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace qeb::austausch {

namespace {

struct CadArtikel {
  std::string ArtNr;
  double Anzahl = 0;
  double Sonder = 0;
};

struct CadAbschnitt {
  std::string Bez;
  int Art = 0, SysNr = 0, Durchm = 0;
  std::vector<CadArtikel> Artikel;
};

struct CadText {
  std::vector<CXmlElement> Projekte;
  std::vector<CadAbschnitt> Abschnitte;
};

std::string Attribut(const CXmlElement& e, const char* name) {
  std::string w;
  e.LeseAttribut(name, w);
  return w;
}

// A number read as a real and cut toward zero; 0 when missing, or when it
// is no whole number the quotation can hold.
int Ganz(const CXmlElement& e, const char* name) {
  const double v = e.LeseAttributDouble(name, 0.0);
  return v > -1e9 && v < 1e9 ? static_cast<int>(v) : 0;
}

// The largest quantity the quotation's quantity column holds (10 wide,
// 2 decimals).
constexpr double kMaxAnzahl = 9999999.99;

bool AnzahlPasst(double anzahl) { return std::isfinite(anzahl) && std::fabs(anzahl) <= kMaxAnzahl; }

bool IstStart(const CXmlElement& e, const char* name) { return !e.IstEndeTag() && e.GetName() == name; }

CadText LeseCadText(const std::string& text) {
  CadText t;
  CXmlElement tag;
  int pos = 0;
  bool weiter = LeseTagDirekt(tag, text, pos);
  while (weiter) {
    if (IstStart(tag, "PROJEKT")) {
      t.Projekte.push_back(tag);
    } else if (IstStart(tag, "ABSCHNITT")) {
      CadAbschnitt a;
      a.Bez = Attribut(tag, "BEZ");
      a.Art = Ganz(tag, "ART");
      a.SysNr = Ganz(tag, "SYSNR");
      a.Durchm = Ganz(tag, "DURCHM");
      // The articles of the section follow its start tag directly; the tag
      // that ends them (normally the section's end tag) is not looked at
      // again.
      while ((weiter = LeseTagDirekt(tag, text, pos)) && IstStart(tag, "ARTIKEL"))
        a.Artikel.push_back({Attribut(tag, "ARTNR"), tag.LeseAttributDouble("ANZAHL", 0.0),
                             tag.LeseAttributDouble("SONDER", 0.0)});
      t.Abschnitte.push_back(std::move(a));
      if (!weiter) break;
    }
    weiter = LeseTagDirekt(tag, text, pos);
  }
  return t;
}

// The 24 header values of a PROJEKT element, in the order of ProjektDaten.
void ProjektKopf(CQEBApp& app, CXmlElement e) {
  static const char* const kNamen[24] = {"NUMMER", "BEARBEITER", "DATUM", "ENAME1", "ENAME2", "ESTR",
                                         "EPLZ", "EORT", "ETEL", "EFAX", "EHANDY", "EEMAIL", "EURL",
                                         "l_sEmAnrede", "EANSPR", "SNAME1", "SNAME2", "SSTR", "SPLZ", "SORT",
                                         "KDNR", "MATCHCODE", "VERTNR", "RABATT"};
  std::string w[24];
  for (int i = 0; i < 24; ++i) w[i] = Attribut(e, kNamen[i]);
  app.ProjektDaten(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13], w[14],
                   w[15], w[16], w[17], w[18], w[19], w[20], w[21], w[22], w[23]);
}

void AngebotLeeren(CQEBDoc& doc) {
  for (auto& a : doc.Abschnitte) a->DeleteArtList();
  doc.AbschnitteLoeschen();
}

void NimmArtikel(CQEBApp& app, int n, CQebAbschnitt& a, const CadArtikel& c) {
  // A quantity that is no number or does not fit the quotation is no
  // quantity: the article is dropped rather than priced with it.
  if (!AnzahlPasst(c.Anzahl)) return;
  CDaBa* db = QebUmgebung().Katalog;
  const bool sonder = c.Sonder != 0.0 && c.ArtNr.rfind("s0", 0) != 0;
  CQebArtikel* z = nullptr;
  if (sonder && db && db->Artikel() && db->Artikel()->SeekArtNr(c.ArtNr) == 0) {
    // A special line of a catalogue article: always a line of its own.
    z = a.NeueZeile();
    z->LadeKatalogArtikel(a.SysNr.Wert, true);
    z->AusCad = true;
    z->ZeilenNr = static_cast<int>(a.ArtikelListe.size());
  } else if (sonder) {
    z = app.GetArtikelZeigerByArtNr(0, c.ArtNr);
  } else {
    z = app.GetArtikelZeigerByArtNr(n, c.ArtNr);
    if (z) z->Listenpreis.Wert = z->Preis.Wert;
  }
  // An article neither the section nor the catalogue has is dropped, and
  // so is one whose quantity would take its line beyond the column.
  if (!z || !AnzahlPasst(z->Anzahl.Wert + c.Anzahl)) return;
  z->Anzahl.Wert += c.Anzahl;
  z->BerechnePreise();
}

}  // namespace

void CVarnCadData::OnData(std::string& text, bool bEmpfangen) {
  if (!bEmpfangen) {
    text.clear();
    return;
  }
  const CadText cad = LeseCadText(text);
  // A text that describes no quotation leaves the open one as it is.
  if (cad.Projekte.empty() && cad.Abschnitte.empty()) return;
  AblehnenWaehrendUebernahme("Die Stückliste wurde nicht übernommen.");
  CQEBDoc& doc = m_A.Doc();
  CQEBApp& app = m_A.App();
  // The push replaces the quotation: a changed one is asked about first.
  if (doc.IsModified()) {
    if (!doc.SaveModified()) return;
    doc.SetModifiedFlag(false);
  }
  AngebotLeeren(doc);
  for (const CXmlElement& p : cad.Projekte) ProjektKopf(app, p);
  CDaBa* db = QebUmgebung().Katalog;
  for (const CadAbschnitt& c : cad.Abschnitte) {
    const int n = app.AbschnittAnleg(-1);
    CQebAbschnitt* a = app.GetAbschnZeiger(n);
    if (!a) continue;
    CSystem system;
    std::string systemText;
    if (db && db->SucheSystem(c.SysNr, system)) system.Text(systemText, 0);
    a->SysNr.Wert = c.SysNr;
    a->System.Text = systemText;
    a->Durchm.Wert = c.Durchm;
    a->Bezeich.Text = c.Bez;
    a->Art = c.Art;
    if (db) {
      db->LiesAusschrText(c.SysNr, 1, a->AusschrText);
      db->LiesAusschrText(c.SysNr, 0, a->AusschrText2);
    }
    a->Search(c.SysNr, c.Durchm);
    for (const CadArtikel& art : c.Artikel) NimmArtikel(app, n, *a, art);
  }
  doc.AktAbschnitt = doc.Abschnitte.empty() ? nullptr : doc.Abschnitte.front().get();
  if (CQebAnsicht* v = QebUmgebung().Ansicht) v->ZeigeAbschnitt(1, 0);
  doc.SummenNeu();
  doc.SetModifiedFlag(true);
}

}  // namespace qeb::austausch
