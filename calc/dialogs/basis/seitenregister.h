// The register of the input pages. The page libraries (plant, rooms,
// flue-gas path, heat generators) make their pages known here, each from
// its one registration function that the windows library calls at start:
//
// - per kind of plant object: how its pages are opened on a working copy
//   and how the object takes the copy back (RegistriereEingabe);
// - per page template: how the page of that template is made over a
//   working copy (RegistriereVorlage). Through these the register answers
//   the model's page factory (zv::devices::SeitenFabrik), which the
//   components' own opening operations call.
//
// The input master dialog asks the register for the object of a tree item
// and never knows a page class itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"
#include "calc/physics/devices/umfeld.h"

class CZorvaneDoc;
class QWidget;

namespace zv::dlg {

class CZvnDialog;

// The kinds of objects the plant tree shows.
enum class Objektart {
  Keine,
  Projekt,         // CProjekt
  Aufbau,          // CAufBauE
  Grunddaten,      // CGrunddaten
  Aufstellraum,    // CAufRaum
  AufstellraumMF,  // CAufRaum_MF (first room of multiple occupancy)
  Waerme,          // CWaerme
  Verb,            // CVerb
  Schorn,          // CSchorn
  SKopf,           // CSKopf
  Nebenluft,       // CNebenLuft
  WTauscher,       // CWTauscher
  AbgasAbluft,     // CAbgasAbluft
  Sonstige,
};

// What an opener or a take-back gets: the document, the object, the page
// area the pages are created in, the register's page factory.
struct SeitenKontext {
  CZorvaneDoc& Doc;
  Objektart Art = Objektart::Keine;
  void* Objekt = nullptr;    // the document's object of that kind
  CModul* Modul = nullptr;   // the same as a component, for the component kinds
  QWidget* Wirt = nullptr;   // page area: every page is created as its child
  zv::devices::SeitenFabrik* Fabrik = nullptr;
};

// Creates the object's pages on a working copy and appends them.
using Oeffner = std::function<void(SeitenKontext& k, EingabeSeiten& seiten)>;
// Takes the pages' working copy back into the object (marks the document
// modified, checks the object, sets its item's picture). True when the
// plant tree must be built anew (the structure changed the components).
using Uebernehmer =
    std::function<bool(SeitenKontext& k, EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag)>;

struct Eingabe {
  using Verwerfer = std::function<void(SeitenKontext& k, EingabeSeiten& seiten)>;
  Eingabe() = default;
  // {opener, take-back} or with the optional parts.
  Eingabe(Oeffner oeffnen, Uebernehmer uebernehmen, std::function<bool()> bereit = {}, Verwerfer verwerfen = {})
      : Oeffnen(std::move(oeffnen)),
        Uebernehmen(std::move(uebernehmen)),
        Bereit(std::move(bereit)),
        Verwerfen(std::move(verwerfen)) {}
  Oeffner Oeffnen;
  Uebernehmer Uebernehmen;
  // Whether the pages can be made now (their templates are registered);
  // none: always.
  std::function<bool()> Bereit;
  // Told when the pages are dropped without take-back (cancel, loading):
  // what a page already changed in the document is undone here.
  Verwerfer Verwerfen;
};

// A later registration for the same kind replaces the earlier one.
void RegistriereEingabe(Objektart art, Eingabe eingabe);
const Eingabe* FindeEingabe(Objektart art);
// An opener and a take-back are registered and ready: the show command of
// that kind can be offered.
bool KannOeffnen(Objektart art);
// The kind a view show command opens (32771, 32780, ... 41035).
Objektart ArtDesBefehls(int befehl);

// Page maker of one template: the page over the working copy it owns (null
// for a page without one), the page's mode and its partner page; the
// register then creates the page in the page area (ErzeugeSeite).
struct VorlagenAuftrag {
  int Vorlage = 0;
  std::unique_ptr<CModul> Kopie;
  int Modus = 0;
  EingabeSeite* Partner = nullptr;
  QWidget* Wirt = nullptr;
};
using VorlagenMacher = std::function<CZvnDialog*(VorlagenAuftrag& auftrag)>;
void RegistriereVorlage(int vorlage, VorlagenMacher macher);
bool HatVorlage(int vorlage);

// The model's page factory over the registered templates; pages go into
// the given page area.
class Seitenregister : public zv::devices::SeitenFabrik {
 public:
  explicit Seitenregister(QWidget* wirt = nullptr) : m_Wirt(wirt) {}
  void SetzeWirt(QWidget* wirt) { m_Wirt = wirt; }
  EingabeSeite* NeueSeite(int vorlage, std::unique_ptr<CModul> kopie, int modus, EingabeSeite* partner) override;

 private:
  QWidget* m_Wirt;
};

// The object of a top-level item of the plant tree (its item data as the
// document fills it): kind, object and, for a component, the component.
struct Baumobjekt {
  Objektart Art = Objektart::Keine;
  void* Objekt = nullptr;
  CModul* Modul = nullptr;
};
Baumobjekt ObjektDesEintrags(CZorvaneDoc& doc, int daten);
// The kind of a component by its class.
Objektart ArtDesModuls(CModul* m);
// The view command that shows that kind again (0 for none).
int BefehlDerArt(Objektart art, const CModul* m);

// The registrations of this library: the components whose opening lives in
// the model (secondary-air device, heat exchanger, flue-gas/exhaust-air
// unit, chimney head) open through the page factory; their take-back is
// their own. Called by the windows library at start.
void RegistriereBasisSeiten();

}  // namespace zv::dlg
