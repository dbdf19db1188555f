/*
 * Keeps rooms that share combustion air as a tree and sets the air their appliances and exhausts
 * need against the air that reaches them through windows, doors and supply ducts. A node owns its
 * first child in Unterraum and its next sibling in Naechster, so a walk started at a node also
 * covers the siblings behind it. The compound owns the project root and a separate record for the
 * first appliance of an occupancy; occupancy n belongs to record n - 1. AktuellerRaum only points
 * into the tree and has to be cleared before nodes go away. Reader and writer must keep the same
 * field order, with version checks for fields that older files lack.
 */
#include "calc/plant/supply/luftverbund.h"

#include <algorithm>

#include "calc/plant/aufbau.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/string_table.h"

namespace {

using zv::archive::ArchiveError;

// Puts the number in place of the first "%d" of the loaded text; a text without that mark comes
// back unchanged.
std::string BelegungName(std::uint32_t n) {
  std::string t = zv::text::loadString(10503);
  const auto p = t.find("%d");
  if (p != std::string::npos) t.replace(p, 2, std::to_string(n));
  return t;
}

std::unique_ptr<CLVRaum> NeuerKnoten(std::uint32_t art, std::string name, std::string kennung,
                                     std::uint32_t nummer) {
  auto k = std::make_unique<CLVRaum>(art);
  k->Name = std::move(name);
  k->Kennung = std::move(kennung);
  k->Nummer = nummer;
  return k;
}

// The flow functions of a room volume V (m3): the kilowatt figure times 1.6.
double LuftstromOeffnung(double v) { return Runden(v * 0.25 * 1.6, 10); }

// Fourth-degree polynomial in the volume, giving kilowatts that the last line turns into a flow.
// The volume is not limited here, so the curve is also evaluated for very large rooms.
double LuftstromTuer1(double v) {
  const double f = 1.2276e-9 * v * v * v * v + 1.638e-6 * v * v * v - 0.0010927 * v * v + 0.25262 * v - 0.011904;
  return Runden(f * 1.6, 10);
}

double LuftstromTuer2(double v) {
  const double f = 1.1631e-8 * v * v * v * v - 3.8891e-6 * v * v * v - 0.00012541 * v * v + 0.2427 * v - 0.012207;
  return Runden(f * 1.6, 10);
}

// Works in three ranges: a polynomial below 60 m3, straight lines from 60 to 120 m3, and a
// constant above that.
double LuftstromTuer3(double v) {
  double f;
  if (v < 60.0) {
    f = 9.6232e-9 * v * v * v * v * v - 1.668e-6 * v * v * v * v + 0.00013179 * v * v * v - 0.0069315 * v * v +
        0.26193 * v - 0.00075162;
  } else if (v > 120.0) {
    // Equals the last point of the table below, so the curve has no jump at 120 m3.
    f = 5.6;
  } else {
    // Straight lines between (60; 5.1), (80; 5.3), (100; 5.5), (120; 5.6);
    // an interval's upper end belongs to it.
    static const double kPunkte[4] = {5.1, 5.3, 5.5, 5.6};
    // For v = 90 the loop stops at i = 1, so v0 = 80 and f = 10 * 0.2 / 20 + 5.3 = 5.4, which
    // gives a flow of 8.64. For v = 80 it stays at i = 0 and still reaches 5.3. The limit i < 2
    // keeps kPunkte[i + 1] inside the four points.
    int i = 0;
    while (i < 2 && v > 60.0 + 20.0 * (i + 1)) ++i;
    const double v0 = 60.0 + 20.0 * i;
    f = (v - v0) * (kPunkte[i + 1] - kPunkte[i]) / 20.0 + kPunkte[i];
  }
  return Runden(f * 1.6, 10);
}

}  // namespace

// ---------------------------------------------------------------- CLVFeuerstaette

CLVFeuerstaette::CLVFeuerstaette() {
  Nennleistung.AnzeigeEinheit = Nennleistung.RechenEinheit = EINHEIT_KW;
  Feuerraumoeffnung.AnzeigeEinheit = Feuerraumoeffnung.RechenEinheit = EINHEIT_M2;
  Foerderdruck.AnzeigeEinheit = Foerderdruck.RechenEinheit = EINHEIT_PA;
}

// The order of these fields is the file format and must match the reader below. Gesetzt is not
// part of the record.
void CLVFeuerstaette::Serialize(zv::archive::ArchiveWriter& ar) const {
  Nennleistung.Serialize(ar);
  Feuerraumoeffnung.Serialize(ar);
  Foerderdruck.Serialize(ar);
  ar.u32(Brennstoff);
  ar.u32(Klasse);
  ar.u32(Reserve);
  ar.f64(LeistungVolumen);
  ar.f64(Bedarf);
  ar.string(Typtext);
  ar.f64(Angebot);
}

void CLVFeuerstaette::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Nennleistung.Serialize(ar);
  Feuerraumoeffnung.Serialize(ar);
  Foerderdruck.Serialize(ar);
  Brennstoff = ar.u32();
  Klasse = ar.u32();
  Reserve = ar.u32();
  LeistungVolumen = ar.f64();
  Bedarf = ar.f64();
  // Older records end after Bedarf; reading on would consume the start of whatever follows them.
  if (version >= 26) {
    Typtext = ar.string();
    Angebot = ar.f64();
  }
}

// ---------------------------------------------------------------- CLVRaum

CLVRaum::CLVRaum(std::uint32_t art) : Art(art) {
  Feuerstaette.SetBeschreibung(1215, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Leistung.SetBeschreibung(1218, 0, 47, 12, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_KW, EINHEIT_KW, 1531, 0, 23, 0.1, 100.0);
  Feuerraumoeffnung.SetBeschreibung(1218, 0, 10578, 14, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M2, EINHEIT_M2, 1531, 0,
                                    10577, 0.001, 100.0);
  Oberflaeche.SetBeschreibung(1218, 0, 47, 12, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M2, EINHEIT_M2, 1531, 0, 10576, 0.001,
                              100.0);
  ZuluftArt.SetBeschreibung(1220, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Zuluft.SetBeschreibung(1223, 0, 10558, 10, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M3_H, EINHEIT_M3_H, 0, 0, 10501, 1.0,
                         2000.0);
  AbluftArt.SetBeschreibung(1221, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Abluft.SetBeschreibung(1222, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M3_H, EINHEIT_M3_H, 0, 0, 10501, 1.0,
                         2000.0);
  Raumvolumen.SetBeschreibung(1219, 0, 10558, 10, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M3, EINHEIT_M3, 0, 0, 10500, 0.001,
                              25000.0);
  Tuer.SetBeschreibung(1217, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Fenster.SetBeschreibung(1216, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Bilanzwert.AnzeigeEinheit = Bilanzwert.RechenEinheit = EINHEIT_M3_H;
}

// The move assignment takes the successor out before the old node dies, so the destructor of a
// node released here finds Naechster empty. Nested Unterraum levels are still released
// recursively.
CLVRaum::~CLVRaum() {
  // The next chain is released node by node, so that a long chain does not
  // unwind recursively.
  std::unique_ptr<CLVRaum> n = std::move(Naechster);
  while (n) n = std::move(n->Naechster);
}

// Copies the values of one node but leaves Unterraum and Naechster of the target alone;
// KopiereBaum adds the links. A new value member has to be added here by hand, or copies of the
// tree lose it.
CLVRaum& CLVRaum::operator=(const CLVRaum& o) {
  if (this == &o) return *this;
  Feuerstaette = o.Feuerstaette;
  Leistung = o.Leistung;
  Feuerraumoeffnung = o.Feuerraumoeffnung;
  Oberflaeche = o.Oberflaeche;
  ZuluftArt = o.ZuluftArt;
  Zuluft = o.Zuluft;
  AbluftArt = o.AbluftArt;
  Abluft = o.Abluft;
  Raumvolumen = o.Raumvolumen;
  Tuer = o.Tuer;
  Fenster = o.Fenster;
  Reservewert = o.Reservewert;
  Bilanzwert = o.Bilanzwert;
  Name = o.Name;
  Kennung = o.Kennung;
  Art = o.Art;
  Nummer = o.Nummer;
  // Both helper objects are owned by their node, so they are duplicated. A missing one in the
  // source also removes the one in the target.
  Volumenhilfe = o.Volumenhilfe ? std::make_unique<CRaum>(*o.Volumenhilfe) : nullptr;
  Leitung = o.Leitung ? std::make_unique<CVerbLuftTRGI>(*o.Leitung) : nullptr;
  return *this;
}

// Copies q with its subtree and the siblings behind it. It recurses along both links, so the stack
// depth grows with the length of a chain as well as with nesting.
std::unique_ptr<CLVRaum> CLVRaum::KopiereBaum(const CLVRaum& q) {
  auto k = std::make_unique<CLVRaum>(q.Art);
  *k = q;
  if (q.Unterraum) k->Unterraum = KopiereBaum(*q.Unterraum);
  if (q.Naechster) k->Naechster = KopiereBaum(*q.Naechster);
  return k;
}

// Tests the kind as well as the number, because an occupancy and its installation room carry the
// same Nummer. Searches the subtree before the siblings.
CLVRaum* CLVRaum::FindeBelegung(std::uint32_t nummer) {
  if (Art == BELEGUNG && Nummer == nummer) return this;
  if (Unterraum)
    if (CLVRaum* r = Unterraum->FindeBelegung(nummer)) return r;
  return Naechster ? Naechster->FindeBelegung(nummer) : nullptr;
}

// Ignores the kind and looks at siblings before children. For number 1 in the standard tree this
// yields the occupancy, not the installation room below it that has the same number.
CLVRaum* CLVRaum::FindeNummer(std::uint32_t nummer) {
  if (Nummer == nummer) return this;
  if (Naechster)
    if (CLVRaum* r = Naechster->FindeNummer(nummer)) return r;
  return Unterraum ? Unterraum->FindeNummer(nummer) : nullptr;
}

// Returns the node whose link holds knoten, which may be its parent or its previous sibling; the
// caller has to test which link it is. The start node itself has no predecessor here. knoten must
// not be null, since an empty link would match it.
CLVRaum* CLVRaum::FindeVorgaenger(const CLVRaum* knoten) {
  if (Unterraum.get() == knoten || Naechster.get() == knoten) return this;
  if (Unterraum)
    if (CLVRaum* r = Unterraum->FindeVorgaenger(knoten)) return r;
  return Naechster ? Naechster->FindeVorgaenger(knoten) : nullptr;
}

// Walks along the links themselves rather than the nodes, so an empty first slot and the end of a
// long chain need no separate cases. The tree takes over ownership.
void CLVRaum::HaengeAn(std::unique_ptr<CLVRaum> knoten, bool alsUnterraum) {
  std::unique_ptr<CLVRaum>* slot = alsUnterraum ? &Unterraum : &Naechster;
  while (*slot) slot = &(*slot)->Naechster;
  *slot = std::move(knoten);
}

// Occupancies are siblings of each other below the project: from the project node the new one goes
// into the child chain, from another node it goes to the end of that node's own chain.
void CLVRaum::HaengeBelegungAn(std::unique_ptr<CLVRaum> knoten) {
  if (Art == PROJEKT)
    HaengeAn(std::move(knoten), true);
  else
    HaengeAn(std::move(knoten), false);
}

// Counts this node, the siblings behind it and what lies below them. Called on the root, it gives
// the node count that the writer stores ahead of the nodes, so both must visit the same nodes.
int CLVRaum::ZaehleKnoten() const {
  int n = 0;
  for (const CLVRaum* p = this; p; p = p->Naechster.get()) {
    ++n;
    if (p->Unterraum) n += p->Unterraum->ZaehleKnoten();
  }
  return n;
}

int CLVRaum::ZaehleFeuerstaetten(std::uint32_t nummer) const {
  int n = 0;
  for (const CLVRaum* p = this; p; p = p->Naechster.get()) {
    if (p->Nummer == nummer && p->Feuerstaette.Wert != 0) ++n;
    if (p->Unterraum) n += p->Unterraum->ZaehleFeuerstaetten(nummer);
  }
  return n;
}

void CLVRaum::SammleNamen(std::string& text) const {
  for (const CLVRaum* p = this; p; p = p->Naechster.get()) {
    text += p->Name + "\n";
    if (p->Unterraum) p->Unterraum->SammleNamen(text);
  }
}

// Looks at direct children only; an installation room nested deeper is not found.
CLVRaum* CLVRaum::Aufstellraum() {
  for (CLVRaum* p = Unterraum.get(); p; p = p->Naechster.get())
    if (p->Art == AUFSTELLRAUM) return p;
  return nullptr;
}

// Builds the way from the start node: "R" steps down to Unterraum, "L" steps on to Naechster. With
// an empty start path the first child gets "R", its next sibling "RL", and the first child of that
// sibling "RLR".
void CLVRaum::SetzePfade(const std::string& pfad) {
  std::string p = pfad;
  for (CLVRaum* k = this; k; k = k->Naechster.get()) {
    k->Kennung = p;
    if (k->Unterraum) k->Unterraum->SetzePfade(p + "R");
    p += "L";
  }
}

// Overwrites Kennung with a running number in pre-order. The counter is raised before use, so a
// start at 0 gives "1", and it carries on through the subtrees to the next sibling.
void CLVRaum::Nummeriere(int& zaehler) {
  for (CLVRaum* k = this; k; k = k->Naechster.get()) {
    k->Kennung = std::to_string(++zaehler);
    if (k->Unterraum) k->Unterraum->Nummeriere(zaehler);
  }
}

// Follows the codes of SetzePfade and hangs the node into the link named by the last letter. For
// "RL" it goes down to the first child and fills that child's Naechster. The nodes on the way must
// already exist, which the pre-order of the writer provides. On false, including for an empty
// path, the caller still owns knoten.
bool CLVRaum::FuegeNachPfadEin(CLVRaum* aktuell, std::unique_ptr<CLVRaum>& knoten, const std::string& pfad) {
  for (std::size_t i = 0; aktuell && i < pfad.size(); ++i) {
    std::unique_ptr<CLVRaum>* slot;
    if (pfad[i] == 'R')
      slot = &aktuell->Unterraum;
    else if (pfad[i] == 'L')
      slot = &aktuell->Naechster;
    else
      return false;
    if (i + 1 == pfad.size()) {
      // A place already taken belongs to a damaged file: the node is dropped.
      if (*slot) return false;
      *slot = std::move(knoten);
      return true;
    }
    aktuell = slot->get();
  }
  return false;
}

// Finds a place from Nummer and from the first and last characters of Kennung, for nodes that
// carry codes like "1.2" instead of a path. The result depends on the order of insertion, as a
// node can only be placed next to those already there. On false the caller keeps ownership.
bool CLVRaum::FuegeNachEbeneEin(CLVRaum* aktuell, std::unique_ptr<CLVRaum>& knoten) {
  while (aktuell) {
    if (aktuell->Art == PROJEKT && aktuell->Unterraum) {
      aktuell = aktuell->Unterraum.get();
      continue;
    }
    // A higher number belongs behind this occupancy, so its subtree is skipped and the node goes
    // to the end of the chain if nothing follows.
    if (aktuell->Art == BELEGUNG && aktuell->Nummer < knoten->Nummer) {
      if (!aktuell->Naechster) {
        aktuell->Naechster = std::move(knoten);
        return true;
      }
      aktuell = aktuell->Naechster.get();
      continue;
    }
    const std::string& neu = knoten->Kennung;
    const std::string& alt = aktuell->Kennung;
    if (!neu.empty() && !alt.empty()) {
      // Same first and higher last character means one level deeper: "1.3" goes below "1.2" if
      // that has no child yet.
      if (neu.back() > alt.back() && neu.front() == alt.front() && !aktuell->Unterraum) {
        aktuell->Unterraum = std::move(knoten);
        return true;
      }
      // Same last and higher first character means a sibling: "2.3" goes behind "1.3".
      if (neu.front() > alt.front() && neu.back() == alt.back() && !aktuell->Naechster) {
        aktuell->Naechster = std::move(knoten);
        return true;
      }
    }
    if (aktuell->Unterraum && FuegeNachEbeneEin(aktuell->Unterraum.get(), knoten)) return true;
    aktuell = aktuell->Naechster.get();
  }
  return false;
}

// Air demand of this node alone in m3/h: the appliance's share plus the exhaust, if one is chosen.
// Kinds 1 to 8 count by power, 9 by surface and 10 by the opening. An 11 kW appliance needs 17.6,
// and an opening of 0.5 m2 needs 270.
double CLVRaum::Luftbedarf() const {
  const double d = AbluftArt.Wert != 0 ? Abluft.Wert : 0.0;
  double a = 0.0;
  const int f = Feuerstaette.Wert;
  if (f == 0) return d;
  if (f >= 1 && f <= 8)
    a = Leistung.Wert * 1.6;
  else if (f == 9)
    a = Oberflaeche.Wert * 1.6;
  else if (f == 10)
    a = Feuerraumoeffnung.Wert * 540.0;
  return Runden(a, 10) + d;
}

// Expresses appliances and exhausts as kilowatts and adds them to summe, which the caller must
// have initialised. An opening counts 340 per m2 here, so 0.5 m2 gives 170; an exhaust of 160 m3/h
// counts as 100.
void CLVRaum::SummeLeistung(double& summe) const {
  for (const CLVRaum* p = this; p; p = p->Naechster.get()) {
    const int f = p->Feuerstaette.Wert;
    if (f >= 1 && f <= 8)
      summe += p->Leistung.Wert;
    else if (f == 9)
      summe += p->Oberflaeche.Wert;
    else if (f == 10)
      summe += Runden(p->Feuerraumoeffnung.Wert * 340.0, 10);
    if (p->AbluftArt.Wert != 0) summe += Runden(p->Abluft.Wert / 1.6, 10);
    if (p->Unterraum) p->Unterraum->SummeLeistung(summe);
  }
}

// Supply of this node alone in m3/h. It is not a plain query: with a duct and a nonzero status the
// duct is recalculated and Zuluft.Wert is overwritten.
double CLVRaum::BerechneLuftzufuhr(bool ohneZuluft) {
  double s = 0.0;
  // A status of 0 marks a value entered by hand, which is used as it stands.
  if (ZuluftArt.Wert != 0 && !ohneZuluft) {
    if (Leitung && Zuluft.Status != 0) {
      Leitung->BerechneLuftvolumenstrom();
      Zuluft.Wert = Leitung->Luftvolumenstrom.Wert;
    }
    s = Zuluft.Wert;
  }
  const double v = Raumvolumen.Wert;
  // The installation room counts its window without regard to Tuer. In other rooms the door
  // decides which flow function applies, and without a window only the supply s remains.
  if (Art == AUFSTELLRAUM) return Fenster.Wert != 0 ? LuftstromOeffnung(v) + s : s;
  if (Fenster.Wert == 0) return s;
  switch (Tuer.Wert) {
    case 1:
    case 4:
      return LuftstromTuer1(v) + s;
    case 2:
    case 5:
      return LuftstromTuer2(v) + s;
    case 3:
      return LuftstromTuer3(v) + s;
    case 6:
    case 7:
    case 8:
    case 9:
      return LuftstromOeffnung(v) + s;
    default:
      return s;
  }
}

// Adds to both sums without clearing them and covers this node, its following siblings and the
// rooms below. Through BerechneLuftzufuhr it may also refresh the supply values of the rooms it
// visits.
void CLVRaum::SummiereBilanz(double& bedarf, double& angebot, bool ohneZuluft) {
  for (CLVRaum* p = this; p; p = p->Naechster.get()) {
    bedarf += p->Luftbedarf();
    angebot += p->BerechneLuftzufuhr(ohneZuluft);
    CLVRaum* u = p->Unterraum.get();
    // A single window-less room behind a door adds nothing, and neither do
    // the rooms below it.
    if (u && !(u->Fenster.Wert == 0 && u->Tuer.Wert < 6 && !u->Naechster))
      u->SummiereBilanz(bedarf, angebot, ohneZuluft);
  }
}

// Recalculates the ducts whatever ZuluftArt and the status say. A failure does not end the walk,
// so the remaining ducts still get their values; a tree without ducts counts as solved.
bool CLVRaum::BerechneZuluftLeitungen() {
  bool geloest = true;
  for (CLVRaum* p = this; p; p = p->Naechster.get()) {
    if (p->Leitung) {
      // A duct without solution delivers 0 (its flow is no result).
      if (!p->Leitung->BerechneLuftvolumenstrom()) geloest = false;
      p->Zuluft.Wert = p->Leitung->Luftvolumenstrom.Wert;
    }
    if (p->Unterraum && !p->Unterraum->BerechneZuluftLeitungen()) geloest = false;
  }
  return geloest;
}

int CLVRaum::GetBildNr(int welche) const {
  static const int kTuer[10] = {409, 404, 405, 408, 401, 403, 407, 402, 410, 400};
  static const int kFeuerstaette[11] = {409, 418, 418, 418, 418, 418, 422, 419, 419, 421, 420};
  static const int kZuluft[4] = {417, 414, 416, 412};
  static const int kAbluft[4] = {417, 413, 415, 411};
  static const int kFenster[3] = {399, 398, 397};
  // A selection outside its table gives 0 instead of an access beyond the array, which matters
  // because the values also come from files.
  auto aus = [](const int* tabelle, int n, int wert) { return wert >= 0 && wert < n ? tabelle[wert] : 0; };
  switch (welche) {
    case 0:
      return aus(kTuer, 10, Tuer.Wert);
    case 1:
      return aus(kFeuerstaette, 11, Feuerstaette.Wert);
    case 2:
      return aus(kZuluft, 4, ZuluftArt.Wert);
    case 3:
      return aus(kAbluft, 4, AbluftArt.Wert);
    case 4:
      return aus(kFenster, 3, Fenster.Wert);
    default:
      return 0;
  }
}

// Writes the given kennung in place of the member, so the compound can store path codes while the
// node stays unchanged. The links are not written; the path alone carries the structure.
void CLVRaum::Serialize(zv::archive::ArchiveWriter& ar, const std::string& kennung) const {
  Feuerstaette.Serialize(ar);
  Leistung.Serialize(ar);
  Feuerraumoeffnung.Serialize(ar);
  Oberflaeche.Serialize(ar);
  ZuluftArt.Serialize(ar);
  Zuluft.Serialize(ar);
  AbluftArt.Serialize(ar);
  Abluft.Serialize(ar);
  Raumvolumen.Serialize(ar);
  Tuer.Serialize(ar);
  Fenster.Serialize(ar);
  Reservewert.Serialize(ar);
  Bilanzwert.Serialize(ar);
  ar.string(Name);
  ar.string(kennung);
  ar.u32(Art);
  ar.u32(Nummer);
  // A flag of 0 or 1 precedes each optional helper, telling the reader whether its data follow.
  ar.u32(Volumenhilfe ? 1 : 0);
  if (Volumenhilfe) Volumenhilfe->Serialize(ar);
  ar.u32(Leitung ? 1 : 0);
  if (Leitung) Leitung->Serialize(ar);
}

void CLVRaum::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Feuerstaette.Serialize(ar);
  Leistung.Serialize(ar);
  Feuerraumoeffnung.Serialize(ar);
  Oberflaeche.Serialize(ar);
  ZuluftArt.Serialize(ar);
  Zuluft.Serialize(ar);
  AbluftArt.Serialize(ar);
  Abluft.Serialize(ar);
  Raumvolumen.Serialize(ar);
  Tuer.Serialize(ar);
  Fenster.Serialize(ar);
  Reservewert.Serialize(ar);
  Bilanzwert.Serialize(ar);
  Name = ar.string();
  Kennung = ar.string();
  Art = ar.u32();
  Nummer = ar.u32();
  // RAUM is the highest valid kind; a larger value would slip past the comparisons that steer the
  // calculation.
  if (Art > RAUM) throw ArchiveError("Verbrennungsluftverbund: ungültige Raumart");
  // Older nodes end here and have no flags for the helper objects.
  if (version < 26) return;
  const std::uint32_t mitRaum = ar.u32();
  if (mitRaum > 1) throw ArchiveError("Verbrennungsluftverbund: ungültige Raumabmessungen");
  if (mitRaum) {
    // The object is read completely before the node takes it, so an exception from the archive
    // leaves the previous one in place.
    auto r = std::make_unique<CRaum>();
    r->Serialize(ar);
    Volumenhilfe = std::move(r);
  } else {
    Volumenhilfe.reset();
  }
  const std::uint32_t mitLeitung = ar.u32();
  if (mitLeitung > 1) throw ArchiveError("Verbrennungsluftverbund: ungültige Zuluftleitung");
  if (mitLeitung) {
    auto l = std::make_unique<CVerbLuftTRGI>();
    l->Serialize(ar, version);
    Leitung = std::move(l);
  } else {
    Leitung.reset();
  }
}

// ---------------------------------------------------------------- CLuftVerbund

std::size_t CLuftVerbund::AnzahlSaetze() {
  // Keeps the count between 5 and the file maximum: a setting of 3 still gives five records.
  const int n = std::clamp(g_MaxBelegungen, 5, kMaxBelegungenDatei);
  return static_cast<std::size_t>(n);
}

// The number of records is fixed from the process-wide maximum at this moment. The standard tree
// is a project with occupancy 1 and its installation room.
CLuftVerbund::CLuftVerbund() : Feuerstaetten(AnzahlSaetze()) {
  TrgiZvshk = ProfilLeseInt("Luftverbund", "TrgiZvshk", 0);
  CalcWithVll = ProfilLeseInt("Luftverbund", "CalcWithVll", 0);
  Wurzel = NeuerKnoten(CLVRaum::PROJEKT, zv::text::loadString(10504), "1.1", 0);
  auto belegung = NeuerKnoten(CLVRaum::BELEGUNG, BelegungName(1), "1.2", 1);
  auto raum = NeuerKnoten(CLVRaum::AUFSTELLRAUM, zv::text::loadString(10505), "1.3", 1);
  // The order matters: "1.2" goes below the project "1.1", and only then does "1.3" find the
  // occupancy to go below.
  CLVRaum::FuegeNachEbeneEin(Wurzel.get(), belegung);
  CLVRaum::FuegeNachEbeneEin(Wurzel.get(), raum);
}

CLuftVerbund::CLuftVerbund(const CLuftVerbund& other) : CKWXBase(other) { *this = other; }

CLuftVerbund::~CLuftVerbund() = default;

CLuftVerbund& CLuftVerbund::operator=(const CLuftVerbund& o) {
  if (this == &o) return *this;
  // The pointer leads into the tree that the next line releases.
  AktuellerRaum = nullptr;
  Wurzel = o.Wurzel ? CLVRaum::KopiereBaum(*o.Wurzel) : nullptr;
  Feuerstaetten = o.Feuerstaetten;
  Bemerkung = o.Bemerkung;
  TrgiZvshk = o.TrgiZvshk;
  CalcWithVll = o.CalcWithVll;
  return *this;
}

const std::string& CLuftVerbund::GetSektion() {
  static const std::string kSektion = "RAUMVERBUND";
  return kSektion;
}

int CLuftVerbund::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>*) {
  meldungen.clear();
  EingabeStatus = 1;
  return 0;
}

// Recognises the edited field by its address within the current room. A value typed by hand no
// longer comes from its helper, so the helper is dropped and the status set to 0, which keeps a
// later balance from overwriting the entry. Returns 1 if it changed something.
int CLuftVerbund::WertGeaendert(CWerte* wert) {
  CLVRaum* r = AktuellerRaum;
  if (!r) return 0;
  if (wert == &r->Raumvolumen) {
    r->Raumvolumen.Status = 0;
    r->Volumenhilfe.reset();
    return 1;
  }
  if (wert == &r->Zuluft) {
    r->Zuluft.Status = 0;
    r->Leitung.reset();
    return 1;
  }
  return 0;
}

CLVRaum* CLuftVerbund::Aufstellraum(std::uint32_t belegung) {
  if (!Wurzel) return nullptr;
  CLVRaum* b = Wurzel->FindeBelegung(belegung);
  return b ? b->Aufstellraum() : nullptr;
}

// Occupancies count from 1, records from 0. The pointer becomes invalid when SetzeFeuerstaette
// enlarges the vector.
CLVFeuerstaette* CLuftVerbund::Feuerstaette(std::uint32_t belegung) {
  if (belegung < 1 || belegung > Feuerstaetten.size()) return nullptr;
  return &Feuerstaetten[belegung - 1];
}

// Does nothing if the number is already taken. Kennung stays empty because the nodes are linked
// directly and path codes are made on saving.
void CLuftVerbund::LegeBelegungAn(std::uint32_t nummer) {
  if (!Wurzel || Wurzel->HatNummer(nummer)) return;
  auto belegung = NeuerKnoten(CLVRaum::BELEGUNG, BelegungName(nummer), "", nummer);
  belegung->Unterraum = NeuerKnoten(CLVRaum::AUFSTELLRAUM, zv::text::loadString(10505), "", nummer);
  Wurzel->HaengeBelegungAn(std::move(belegung));
}

void CLuftVerbund::EntferneRaum(std::uint32_t nummer) {
  if (!Wurzel) return;
  CLVRaum* knoten = Wurzel->FindeNummer(nummer);
  // The root has no owner inside the tree and cannot be removed this way.
  if (!knoten || knoten == Wurzel.get()) return;
  CLVRaum* vor = Wurzel->FindeVorgaenger(knoten);
  if (!vor) return;
  // The current room may be the removed node or lie below it.
  AktuellerRaum = nullptr;
  // The predecessor holds the node either as next sibling or as first child; the removal has to
  // act on that same link.
  std::unique_ptr<CLVRaum>& slot = vor->Naechster.get() == knoten ? vor->Naechster : vor->Unterraum;
  // Taking the node out first keeps it alive while its successors are moved into the gap: from A,
  // B, C without B, A is followed by C. The subtree of B is released with it at the end.
  std::unique_ptr<CLVRaum> weg = std::move(slot);
  slot = std::move(weg->Naechster);
}

// The first call for an index fills the occupancy's record; a further call while Gesetzt is
// nonzero describes another appliance and goes into the installation room. If that room does not
// exist, the appliance data are not stored. index counts from 0, so index 0 is occupancy 1.
void CLuftVerbund::SetzeFeuerstaette(int index, std::uint32_t brennstoff, bool offenerKamin, double foerderdruck,
                                     double leistung, double oeffnung, const std::string& typtext,
                                     std::uint32_t typnummer, const CVerbLuft* leitung) {
  if (index < 0 || index >= kMaxBelegungenDatei) return;
  if (static_cast<std::size_t>(index) >= Feuerstaetten.size()) Feuerstaetten.resize(static_cast<std::size_t>(index) + 1);
  CLVFeuerstaette& r = Feuerstaetten[static_cast<std::size_t>(index)];
  if (r.Gesetzt == 0) {
    // An open fireplace takes precedence over the fuel. Class 2 makes SummeVerbrennungsluft count
    // the opening instead of the rated power.
    r.Klasse = offenerKamin ? 2 : (brennstoff == 1 || brennstoff == 3 || brennstoff == 5) ? 1 : 0;
    r.Foerderdruck.Wert = foerderdruck;
    r.Nennleistung.Wert = leistung;
    r.Feuerraumoeffnung.Wert = oeffnung;
    r.Brennstoff = brennstoff;
    r.Typtext = typtext;
  } else if (CLVRaum* raum = Aufstellraum(static_cast<std::uint32_t>(index) + 1)) {
    // A further appliance of the occupancy stands in the installation room.
    int art;
    if (offenerKamin) {
      art = 10;
    } else {
      // The group of the fuel's row: the fuel number becomes a row index.
      const int zeile = BrennstoffIndex(brennstoff);
      const int gruppe = zeile <= g_Brennstoffe.Letzte ? g_Brennstoffe.Zeilen[zeile].GRUPPE : 0;
      // The fuel group decides first, then the class stored by the first call, then the type
      // number, where 4 becomes kind 5. The value 0xFFFFFFFF is mapped to 1, since adding one to
      // it would give 0, which means no appliance.
      if (gruppe == 1 || gruppe == 2)
        art = 8;
      else if (gruppe == 3 || gruppe == 4)
        art = 7;
      else if (r.Klasse == 1)
        art = 5;
      else
        art = typnummer == 0xFFFFFFFFu ? 1 : static_cast<int>(typnummer) + 1;
    }
    raum->Feuerstaette.Wert = art;
    raum->Leistung.Wert = leistung;
    raum->Feuerraumoeffnung.Wert = oeffnung;
  }
  r.Gesetzt = 1;
  // Has to come after the record is filled, because the duct takes its Foerderdruck from the first
  // record.
  SetzeZuluftLeitung(leitung);
}

// Concerns the installation room of occupancy 1 and changes nothing unless the duct input is valid
// and CalcWithVll is switched on.
void CLuftVerbund::SetzeZuluftLeitung(const CVerbLuft* leitung) {
  CLVRaum* raum = Aufstellraum(1);
  if (!raum || !leitung || leitung->EingabeStatus != 1 || CalcWithVll == 0 || Feuerstaetten.empty()) return;
  raum->ZuluftArt.Wert = 3;
  auto neu = std::make_unique<CVerbLuftTRGI>();
  neu->KopiereVon(*leitung);
  neu->Foerderdruck.Wert = Feuerstaetten[0].Foerderdruck.Wert;
  neu->BerechneLuftvolumenstrom();
  raum->Zuluft.Wert = neu->Luftvolumenstrom.Wert;
  // A nonzero status marks the value as calculated, so BerechneLuftzufuhr refreshes it from the
  // duct and GetZuluftErgebnis reports it.
  raum->Zuluft.Status = 2;
  raum->Leitung = std::move(neu);
}

// Reports calculated supply only; a value entered by hand has status 0 and gives 0 here.
double CLuftVerbund::GetZuluftErgebnis() {
  CLVRaum* raum = Aufstellraum(static_cast<std::uint32_t>(AktuelleBelegung));
  if (raum && raum->ZuluftArt.Wert != 0 && raum->Zuluft.Status != 0) return raum->Zuluft.Wert;
  return 0.0;
}

// Hands out a copy, so changes to ziel do not reach the tree. On false ziel is left as it was.
bool CLuftVerbund::HoleZuluftLeitung(CVerbLuftTRGI& ziel) {
  CLVRaum* raum = Aufstellraum(static_cast<std::uint32_t>(AktuelleBelegung));
  if (!raum || raum->ZuluftArt.Wert == 0 || !raum->Leitung) return false;
  ziel.KopiereVon(*raum->Leitung);
  return true;
}

// Adds the first appliance from its record to what SummeLeistung finds from the installation room
// onwards. An 11 kW record and an exhaust of 160 m3/h in that room give 11 + 100 = 111.
double CLuftVerbund::SummeVerbrennungsluft() {
  const auto n = static_cast<std::uint32_t>(AktuelleBelegung);
  double summe = 0.0;
  if (CLVRaum* raum = Aufstellraum(n)) raum->SummeLeistung(summe);
  if (const CLVFeuerstaette* r = Feuerstaette(n))
    summe += r->Klasse != 2 ? r->Nennleistung.Wert : Runden(r->Feuerraumoeffnung.Wert * 340.0, 10);
  return summe;
}

void CLuftVerbund::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
  // As many records as the compound was made with: the maximum of
  // occupancies of its own plant, which the plant structure stores before
  // the compound. The process-wide maximum may since have been changed by
  // another plant file; writing that count would shift every field behind
  // the records when this file is read again.
  const std::size_t n = std::max<std::size_t>(Feuerstaetten.size(), 5);
  // Fills up to five records when the compound holds fewer, since the reader expects at least
  // five.
  const CLVFeuerstaette leer;
  for (std::size_t i = 0; i < n; ++i) (i < Feuerstaetten.size() ? Feuerstaetten[i] : leer).Serialize(ar);
  // The nodes in pre-order with their path codes.
  struct Schreiber {
    zv::archive::ArchiveWriter& ar;
    // Produces the same codes as SetzePfade, but on the fly, so saving does not touch Kennung.
    void Kette(const CLVRaum* k, std::string pfad) {
      for (; k; k = k->Naechster.get()) {
        k->Serialize(ar, pfad);
        if (k->Unterraum) Kette(k->Unterraum.get(), pfad + "R");
        pfad += "L";
      }
    }
  };
  if (Wurzel) {
    ar.u32(static_cast<std::uint32_t>(Wurzel->ZaehleKnoten()));
    Schreiber{ar}.Kette(Wurzel.get(), "");
  } else {
    ar.u32(0);
  }
  ar.string(Bemerkung);
  ar.u32(static_cast<std::uint32_t>(TrgiZvshk));
  ar.u32(static_cast<std::uint32_t>(CalcWithVll));
}

// Reads into local variables first, so an archive error on the way leaves the compound unchanged.
void CLuftVerbund::Serialize(zv::archive::ArchiveReader& ar, int version) {
  const auto status = static_cast<std::int32_t>(ar.u32());
  // Files before version 97 hold exactly five records. Later ones depend on the process-wide
  // maximum, which must already be set for this plant, or the fields behind the records are
  // misread.
  const std::size_t nSaetze = version < 97 ? 5 : AnzahlSaetze();
  std::vector<CLVFeuerstaette> saetze(std::max(nSaetze, AnzahlSaetze()));
  for (std::size_t i = 0; i < nSaetze; ++i) saetze[i].Serialize(ar, version);

  const std::uint32_t anzahl = ar.u32();
  // A node holds at least its thirteen value records.
  if (anzahl == 0 || anzahl > kMaxKnoten)
    throw zv::archive::ArchiveError("Verbrennungsluftverbund: ungültige Anzahl der Räume");
  ar.requireCount(anzahl, 13 * 12);
  std::unique_ptr<CLVRaum> wurzel;
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    // The kind is provisional; Serialize replaces it with the stored one.
    auto k = std::make_unique<CLVRaum>(CLVRaum::PROJEKT);
    k->Serialize(ar, version);
    // The first node becomes the root whatever its code says; later nodes are placed relative to
    // it.
    if (!wurzel) {
      wurzel = std::move(k);
      continue;
    }
    const std::string pfad = k->Kennung;
    // Older files carry level codes in Kennung, newer ones paths. If the place "RL" is empty, a
    // node "RLR" runs into the missing link and is dropped too.
    if (version < 39)
      CLVRaum::FuegeNachEbeneEin(wurzel.get(), k);
    else
      CLVRaum::FuegeNachPfadEin(wurzel.get(), k, pfad);
    // A node whose place was not found is dropped with k.
  }
  std::string bemerkung;
  // Files from before these fields existed give an empty remark and both switches at 0, not the
  // profile settings used by the constructor.
  if (version >= 46) bemerkung = ar.string();
  std::int32_t trgi = 0, vll = 0;
  if (version >= 91) {
    trgi = static_cast<std::int32_t>(ar.u32());
    vll = static_cast<std::int32_t>(ar.u32());
  }
  // Everything is read: the compound takes it over as a whole.
  EingabeStatus = status;
  Feuerstaetten = std::move(saetze);
  AktuellerRaum = nullptr;
  Wurzel = std::move(wurzel);
  Bemerkung = std::move(bemerkung);
  TrgiZvshk = trgi;
  CalcWithVll = vll;
}
