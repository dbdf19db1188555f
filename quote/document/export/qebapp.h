// The quotation program's application object as far as the system-rules
// plug-in and the program's own exchange code work on the open quotation:
// they empty it, create sections and article lines, find them by number,
// hand over the project header and the build-up switches, and ask for a
// recalculation and redraw. Sections and lines created here belong to the
// document; callers never delete them.
#pragma once

#include <string>

class CQEBDoc;
class CQebAbschnitt;
class CQebArtikel;

class CQEBApp {
 public:
  explicit CQEBApp(CQEBDoc& doc) : m_pDoc(&doc) {}

  void Loeschen();
  void Aufbaudaten(bool boden, bool innen, bool schacht, bool aufsatz, int eintritt, bool verschleiss,
                   bool zweitpruefung, bool weiterer, double wert1, double wert2);
  int GetAbschnAnzahl() const;
  // Diameter of the section at list position n (1-based); throws
  // std::invalid_argument for a position that does not exist.
  int GetAbschnDurchm(int n) const;
  // A new section after section n (inserted before it, all renumbered) or,
  // for -1 and numbers no section has, at the end; returns its number.
  int AbschnittAnleg(int n);
  // The section numbered n; the last section when none is; null when the
  // quotation has none.
  CQebAbschnitt* GetAbschnZeiger(int n);
  int GetArtikelAnzahl(int n);
  // Appends an empty line to section n; returns its line number.
  int ArtikelAnleg(int n);
  // Line m (1-based) of section n; throws std::invalid_argument when m is
  // not a line position.
  CQebArtikel* GetArtikelZeiger(int n, int m);
  // The line of section n with that article number, created from the
  // catalogue when missing; null when the catalogue has none either.
  CQebArtikel* GetArtikelZeigerByArtNr(int n, const std::string& artNr);
  // Quantity of the last line of section n with that article number; -1.
  double GetArtikelAnz(int n, const std::string& artNr);
  void Zeichnen(int n);
  // Shows or hides the sections page of the main form view.
  void Einblenden(bool zeigen);
  // Takes over the project header (24 texts; the 24th is not used) and sets
  // the path name in the data folder.
  void ProjektDaten(std::string& nr, std::string& bearbeiter, std::string& datum, std::string& name1,
                    std::string& name2, std::string& strasse, std::string& plz, std::string& ort, std::string& tel,
                    std::string& fax, std::string& handy, std::string& email, std::string& web,
                    std::string& anrede, std::string& ansprech, std::string& sname1, std::string& sname2,
                    std::string& sstrasse, std::string& splz, std::string& sort, std::string& kundenNr,
                    std::string& match, std::string& vertreter, std::string& rabatt);
  // A sentence the take-over of a plant has to tell: the import shows it
  // when the conversion is done. With `aufsPapier` it is also a note of
  // the quotation: a paragraph of its remark, which the forms print and
  // the archive and the project keep.
  void Hinweis(const std::string& satz, bool aufsPapier);
  // The plain text of a rich text (RTF); any other text comes back as it is.
  std::string RTFinText(const std::string& rtf) const;
  // Reorders the sections by their sort key (Kennung7).
  void SortAbschnitte();
  std::string GetTempPath() const;

  CQEBDoc* m_pDoc;
  CQebAbschnitt* m_pAbschnitt = nullptr;  // cursors of Zeichnen, not owned
  CQebArtikel* m_pArtikel = nullptr;
  bool m_bNeuAufbau = false;
};

// A section, or a connecting piece, for which the catalogue holds no article
// (the section's name for %s).
inline constexpr const char* kTextKeineArtikel = "Für %s enthält der Katalog keine Artikel.";

// Rounded half away from zero to a whole number; beyond the range of int
// the nearest end of it, NaN gives 0. In a namespace of its own:
// the C library's round(double) has the same name and another result type.
namespace qeb {
int round(double wert);
}
