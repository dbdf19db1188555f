// CModul: the abstract base of every component of a flue-gas installation,
// and the component tree they form. The document owns the components; the
// tree only links them (the root is the chimney head, every component links
// to the next component upstream, a junction also to its second chain).
// The calculation walks, the listings, the plant text and the sketch are
// recursive walks over this tree through the virtual operations below.
//
// Also here: the component kind codes, the cross-section geometry by shape,
// the value iteration step, the output-row builders, the choice of the fuel
// coefficient column and the calculation failure CCalcExeption.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/physics/calc_exeption.h"
#include "calc/physics/components/ausgabezeile.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

class CAbgasZustand;
class CModul;

// Run-time class of a component: its name and its base, so that the tree
// can ask "is it a kind of" (subclasses included) and compare exact names.
struct ModulKlasse {
  const char* Name;
  const ModulKlasse* Basis;
  bool IstArtVon(const ModulKlasse& andere) const;
};

// The class records of every component class the tree tests. They live
// with the base so that the walks can name classes whose modules come
// later; each class's GetRuntimeClass returns its record.
namespace modulklasse {
extern const ModulKlasse CModul;
extern const ModulKlasse CAbzweige;
extern const ModulKlasse CWaerme;
extern const ModulKlasse CNebenLuft;
extern const ModulKlasse CAbgasAbluft;  // derives from CNebenLuft
extern const ModulKlasse CRohr;
extern const ModulKlasse CSchorn;       // derives from CRohr
extern const ModulKlasse CVerb;         // derives from CRohr
extern const ModulKlasse CSKopf;
extern const ModulKlasse CWTauscher;
extern const ModulKlasse CSauger;
extern const ModulKlasse CUeberStroem;
extern const ModulKlasse CHosenSt;
}  // namespace modulklasse

// Kind codes of GetModulTyp (6 and 9 are not used; -1 for any other class).
enum ModulTyp : int {
  MODUL_ABZWEIGE = 1,
  MODUL_WAERME = 2,
  MODUL_NEBENLUFT = 3,
  MODUL_SCHORN = 4,
  MODUL_VERB = 5,
  MODUL_SKOPF = 7,
  MODUL_WTAUSCHER = 8,
  MODUL_SAUGER = 10,
  MODUL_SONST = -1,
};

// The plant tree control as the components fill and refresh it. The
// program's tree widget implements it; tests use a recording one.
class AnlagenBaum {
 public:
  using Eintrag = std::intptr_t;  // 0: no item
  virtual ~AnlagenBaum() = default;
  // Appends a child as the last child of `eltern` with image = selected
  // image = `bild` and the item data `daten`.
  virtual Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) = 0;
  // Sets image and selected image.
  virtual void SetzeBild(Eintrag eintrag, int bild) = 0;
  virtual Eintrag ErstesKind(Eintrag eintrag) const = 0;
  virtual Eintrag NaechstesGeschwister(Eintrag eintrag) const = 0;
  virtual int Daten(Eintrag eintrag) const = 0;
};

// One input page as the take-over of a component sees it: the working copy
// the page is bound to (the first page holds the component's edited copy)
// and a page's own choice (the inlet fitting of the fittings page, the
// installation setting of the secondary-air page), and for a device that
// sits between two sections (secondary-air device, heat exchanger) the
// split of those sections that its page edits.
class EingabeSeite {
 public:
  virtual ~EingabeSeite() = default;
  virtual CModul* Kopie() const { return nullptr; }
  virtual int Auswahl() const { return -1; }
  // Writes the page's split into the two sections around the device, after
  // the device and its place were taken over; true when a section changed.
  virtual bool UebernehmeAufteilung() { return false; }
};
using EingabeSeiten = std::vector<EingabeSeite*>;

// Dispatches at most one pending user-interface message, so that the
// progress window stays live during a walk. The program registers its own;
// without one the walks pump nothing.
class MeldungsPumpe {
 public:
  virtual ~MeldungsPumpe() = default;
  virtual void PumpeEineMeldung() = 0;
};
void SetzeMeldungsPumpe(MeldungsPumpe* pumpe);  // not owned; null: none
MeldungsPumpe* Meldungspumpe();
// Dispatches one pending message through the registered pump, if any.
void PumpeMeldung();

// Load-case code and index of the per-case state slot being filled
// (0xFFFF = none); set by the calculation run before it starts a walk.
extern std::uint16_t g_Lastfall;
extern std::uint16_t g_Fallindex;

// The format version of the plant file being read (the document sets it;
// 118 when writing).
extern int g_DateiVersion;
inline constexpr int DATEI_VERSION_AKTUELL = 118;

class CModul {
 public:
  CModul() = default;
  CModul(const CModul&) = delete;
  CModul& operator=(const CModul&) = delete;

  // ---- The virtual operations, in the order of their slots. ----
  virtual const ModulKlasse* GetRuntimeClass() const;
  virtual ~CModul();
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version);
  virtual void GetLuftTemperaturen(int argument, int reiheA, double& tEintritt, double& tAustritt);
  virtual std::string GetMasseXml();
  virtual int GetSkizzenTyp();
  virtual void GetNachweisHtml(std::string& text);
  // 0 none, 1 and 2 air-flue system, 3 annular gap.
  virtual int GetLuftfuehrung();
  virtual bool ReserviertA(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t e,
                           std::uint32_t f, std::uint32_t g);
  // d, a, b, shape; the shaft's D_S, a_S, b_S, shape_S. True on success.
  virtual bool SetzeQuerschnitt(double d, double a, double b, int form, double dS, double aS, double bS,
                                int formS);
  // The component's outlet state from the state of its upstream chain and
  // of its second chain.
  virtual CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex,
                                       CAbgasZustand* zweig, int extra) = 0;
  virtual void SetzeFolgeFlaeche(double flaeche) = 0;
  virtual double GetFlaeche() = 0;
  virtual void SetzeLuftwert(double wert) = 0;
  virtual double GetLuftwert() = 0;
  // 1 complete, 2 faulty.
  virtual int GetEingabeStatus() = 0;
  virtual void ReserviertB(std::int32_t a);
  virtual void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag);
  virtual void FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern);
  virtual std::string GetBezeichnung();
  virtual double GetUmgebungsTemp(int fall);
  virtual void SetzeMassenstrom(int fall, double massenstrom);
  virtual void SammleErzeugerWert(double& wert, int& modus, int fall);
  virtual void SchreibeXml(std::string& text, int flag);
  virtual void ReserviertC();
  virtual void AlleAusgabeZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen);
  virtual void SchreibeWiderstandXml(std::string& text);
  // First case, end case (exclusive), running number, rows.
  virtual void ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen);
  virtual void UebergebeEintrittswinkel(double& winkel);
  virtual void SetzeKettensumme(double wert) = 0;
  virtual void AddiereKettensumme(double wert) = 0;
  virtual double GetKettensumme() = 0;
  virtual void ResetKettensumme() = 0;
  virtual int HatAbzweigFormstueck() = 0;
  virtual void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt);
  virtual void DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen);
  virtual void VerwerfeLetztenFall();
  virtual void UebernehmeAlsFall(int fall);
  virtual double GetAnschlussFlaeche();
  // Step against the flow: the own state, or null.
  virtual CAbgasZustand* BerechneSchritt(CAbgasZustand* zustand, int lastfall, int fallindex, int extra);
  virtual void UebergebeKettenwerte(int& a, double& b, double& c);
  virtual void GetFallKennwerte(double& massenstrom, double& flaeche, double& luftwert,
                                double& luftMassenstrom, int reiheA);
  // Walk against the flow; never null.
  virtual CAbgasZustand* Rechenlauf(CAbgasZustand* zustand, int extra);

  // ---- The air path of an air-flue system. ----
  // The combustion air an annular gap hands down to this component's inlet
  // in the walk, per series (0 temperature condition, 1 pressure
  // condition), degrees C. Only an appliance keeps it.
  virtual void NimmVerbrennungsluft(int reihe, double temperatur) {
    (void)reihe;
    (void)temperatur;
  }
  // The component takes its combustion air at its top end from the air
  // path above and solves its gap from both ends (a coupled annular gap).
  virtual bool LuftVonObenGeloest() const { return false; }

  // ---- Tree. ----
  // Inserts `neu` into the tree whose root `slot` holds.
  static void FuegeEin(CModul*& slot, CModul* neu);
  // Inserts one component after the other into the same tree, as FuegeEin
  // does, but resumes each walk where the previous one ended, so that
  // building a tree of n components takes time in proportion to n. The
  // tree must not be changed by other means between two insertions, except
  // that a junction may be marked served.
  class Einfueger {
   public:
    explicit Einfueger(CModul*& wurzel) : wurzel_(wurzel) {}
    void operator()(CModul* neu);

   private:
    CModul*& wurzel_;
    CModul* ab_ = nullptr;          // where the next walk resumes; null: at the root
    std::vector<CModul*> offen_;    // unserved junctions the walk went into, outermost first
  };
  void SetzeZulauf(CModul* zulauf);
  void UebernehmePosition(const CModul& andere);
  void UeberbrueckeAbzweige();
  void LoeseVerkettung();
  CModul* GetZulauf(int typ, int belegung, int position) const;
  CModul* GetZweig(int typ, int belegung, int position) const;
  CModul* SucheModul(int typ, int belegung, int position);
  int GetModulTyp() const;
  bool IsKindOf(const ModulKlasse& klasse) const { return GetRuntimeClass()->IstArtVon(klasse); }
  const char* KlassenName() const { return GetRuntimeClass()->Name; }
  void SammleModule(std::vector<CModul*>& liste);

  // ---- Walks. ----
  CAbgasZustand* BerechneKette();
  CAbgasZustand* BerechneKetteMitMeldungen(int extra);
  void UebergabeKette(int* a, double* b, double* c);
  void VerteileAbzweigMerkmal(int wert);
  void SummenAbgleich();
  void AlleStoffwerte(CAusgabeListe& zeilen, int& abschnitt);
  void AlleLetztenVerwerfen();
  void AlleAlsFallUebernehmen(int fall);
  void AlleEintrittswerte(double* winkel);
  double SummeAnschlussFlaechen();
  void VorschlagDurchmesser(double* durchmesser);

  // One step of a value iteration; true when the caller shall evaluate
  // the new x, false when the iteration ends ("abgebrochen" tells why).
  bool IterationsSchritt(bool& abgebrochen, double d, double& x, double& xp, double& dp, bool gueltig,
                         int& n, double s, double& g, bool daempfen);

  // Sketch items; 0 when no sketch library is registered.
  std::intptr_t SkizzeAufbauen();

  // ---- Members. ----
  std::int32_t Belegung = 0;     // occupancy number
  std::int32_t Position = 0;     // position within the occupancy
  std::int32_t Gruppe = 0;       // group number (same class and group: one physical part)
  std::int32_t AbzweigMerkmal = 0;  // tee mark
  std::vector<double> Iterationen;  // the values tried, at most 25
  double BestesResiduum = 0.0;
  double BesterWert = 0.0;
  CModul* Zweig = nullptr;   // second link, not owning
  CModul* Zulauf = nullptr;  // upstream link, not owning
  std::uint16_t Bedient = 0; // served flag of a junction

 private:
  void KettensummenWeitergeben();
  void ResetAlleKettensummen();
};

// The sketch library's "AddItem": (class name, occupancy, position, item
// type, item of the second link, item of the upstream link) -> item.
using SkizzenAddItem = std::intptr_t (*)(const char* klasse, int belegung, int position, int typ,
                                         std::intptr_t zweig, std::intptr_t zulauf);
// Registers the sketch library's entry (null: no library, the sketch is empty).
void SetzeSkizzenBibliothek(SkizzenAddItem addItem);

// The failure of a section calculation with the module text "%s(%d.%d)"
// of the component's class name, occupancy and position filled in.
CCalcExeption RechenFehler(const CModul& modul);

// Cross-section geometry by shape (0 "RUND", 1 "QUADRAT", 2 "RECHTECK",
// 3 "OVAL"), pi = 3.141592654, wall thickness t. Nothing is written for a
// rectangle or oval with a side of 0, nor for a code above 3.
void BerechneQuerschnitt(double d, double a, double b, double t, int form, double* flaeche, double* umfang,
                         double* dh, double* umfangAussen, double* dhAussen);
void BerechneQuerschnittInnen(double d, double a, double b, int form, double* flaeche, double* umfang,
                              double* dh);
// The shape word; for a code outside 0 to 3 the word of the previous call.
const char* GetQFormText(int form);
double SekantenSchritt(double d, double x, double xp, double dp, bool daempfen);
// 2 when wet operation is on and w2 > w1, else 1.
int WaehleKoeffizientenSpalte(bool feucht, double w1, double w2);

// Appends a row numbered "%02d.%d.%d" of a, b, c with the kind.
CAusgabeZeile* NeueAusgabeZeile(CAusgabeListe& liste, int a, int b, int c, int art);
// The same row with its caption set, as the devices' data rows start.
CAusgabeZeile* NeueAusgabeZeile(CAusgabeListe& liste, int a, int b, int c, int art, const std::string& bezeichnung);
// "%.4f" of the value into column zaehler+1 (when 0 to 4); zaehler + 1.
void SetzeAusgabeWert(int& zaehler, CAusgabeZeile* zeile, double wert);
