// The input-data chapter of a pipe section in the listing that is shown and
// printed before the results: what a reviewer checks of the section (maker,
// construction type, classification, lengths, cross section, wall, zones,
// layers, fittings). Chimney sections and connecting pieces share it.
#include <string>
#include <vector>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohr.h"
#include "calc/physics/components/rohr_tabellen.h"
#include "kwxlib/core/globals.h"
#include "platform/text/string_table.h"

namespace {

// The texts of the chapter. Registered on first use, so that a program that
// loads its own table afterwards still overrides them.
const zv::text::StringEntry kDatenTexte[] = {
    {196, "rund"},
    {197, "quadratisch"},
    {198, "rechteckig"},
    {199, "oval"},
    {252, "ja"},
    {253, "nein"},
    {1067, "vorhanden, Typ unbekannt"},
    {1068, "vorhanden, nach DIN3388-2/mechanisch"},
    {1069, "vorhanden, nach DIN3388-4/thermisch"},
    {10142, "Hersteller"},
    {10143, "Bauart"},
    {10144, "gestreckte Länge"},
    {10145, "wirksame Höhe"},
    {10147, "Wärmedurchlaßwiderstand"},
    {10148, "Wangendicke"},
    {10149, "mittlere Rauhigkeit"},
    {10150, "Summe Einzelwiderstandszahlen"},
    {10151, "SCHACHT"},
    {10152, "EINSATZROHR"},
    {10153, "Isolierung"},
    {10154, "mittlere Rauhigkeit außen"},
    {10155, "getreckte Länge über Schacht"},
    {10156, "Schacht und Einsatzrohr"},
    {10157, "Querschnittsform"},
    {10158, "- Durchmesser"},
    {10159, "- Kantenlänge/hyd.Durchmesser"},
    {10160, "- lichte Weite 1"},
    {10161, "- lichte Weite 2"},
    {10162, "- hydraulischer Durchmesser"},
    {10163, "Anteil Mantelfläche im Freien"},
    {10164, "Anteil Mantelfläche im Kaltbereich"},
    {10165, "gestreckte Länge im Freien"},
    {10166, "gestreckte Länge im Kaltbereich"},
    {10168, "EINZELWIDERSTANDSZAHLEN"},
    {10169, "Anzahl "},
    {10170, "Winkel "},
    {10171, "Zeta"},
    {10172, "Schalldämpfer"},
    {10173, " - Förderdruck"},
    {10174, "Abgasklappe"},
    {10175, " - Zeta-Wert offen, zu"},
    {10176, "SCHICHTENAUFBAU"},
    {10177, "WLZ   "},
    {10178, "WDW   "},
    {10355, "d"},
    {10393, " - Zeta-Wert"},
    {10517, "Volumenstrom"},
    {10555, "ABLUFTVENTILE"},
    {10696, "freie Eingabe"},
    {10926, "Anteil Mantelfläche im Warmbereich"},
    {10927, "Anteil Mantelfläche im Aufstellraum"},
    {10928, "gestreckte Länge im Warmbereich"},
    {10929, "gestreckte Länge im Aufstellraum"},
    {10959, "Klassifizierung"},
};

void RegistriereDatenTexte() {
  static const bool registriert = (zv::text::registerStrings(kDatenTexte), true);
  (void)registriert;
}

std::string Text(int id) { return zv::text::loadString(id); }

// Rows of one section: every row carries the chapter and the section's
// occupancy and position.
class Zeilenbauer {
 public:
  Zeilenbauer(CRohr& rohr, int abschnitt, CAusgabeListe& zeilen) : m_Rohr(rohr), m_Abschnitt(abschnitt), m_Zeilen(zeilen) {
    RegistriereDatenTexte();
  }
  CAusgabeZeile* Zeile(int art, const std::string& bezeichnung) {
    CAusgabeZeile* z = NeueAusgabeZeile(m_Zeilen, m_Abschnitt, m_Rohr.Belegung, m_Rohr.Position, art);
    z->Bezeichnung = bezeichnung;
    return z;
  }
  // A caption row with a text in value column 1.
  void Text1(int id, const std::string& text) { Zeile(1, Text(id))->Wert[0] = text; }
  // A value row of a value object: its print text and its display unit.
  void Wert(const std::string& bezeichnung, CWDouble& wert, bool mitEinheit = true) {
    CAusgabeZeile* z = Zeile(0, bezeichnung);
    wert.GetDruckText(z->Wert[0], false);
    if (mitEinheit) z->Einheit = wert.GetEinheitName();
  }
  void Wert(int id, CWDouble& wert, bool mitEinheit = true) { Wert(Text(id), wert, mitEinheit); }

 private:
  CRohr& m_Rohr;
  int m_Abschnitt;
  CAusgabeListe& m_Zeilen;
};

// The maker row: only for a known maker and when the profile does not
// switch it off ("PrintHrstVerb" for a connecting piece, "PrintHrstSchorn"
// for a chimney section).
void HerstellerZeile(CRohr& r, Zeilenbauer& b) {
  const char* schalter = r.IstVerbindungsstueck != 0 ? "PrintHrstVerb" : "PrintHrstSchorn";
  if (r.Hersteller < 1 || ProfilLeseInt("LuL", schalter, 1) == 0) return;
  std::string name;
  r.GetHerstellerName(name);
  b.Text1(10142, name);
}

bool IstLasSystem(const CRohr& r) {
  const RohrTabellen* t = GetRohrTabellen();
  return t != nullptr && t->IstLasSystem(r.GetSystemNr());
}

// The classification the section's product must carry (its designation):
// the last calculation's, or for a plant read from its file with valid
// results the one its stored classes make (the file keeps the classes, not
// the text). Invalid results list none, as the values do.
std::string Klassifizierung(const CRohr& r) {
  const std::string& t = r.Kennzeichnung.Bezeichnung.Text;
  if (!t.empty() || ErgebnisseGueltig == 0) return t;
  return r.Kennzeichnung.Text();
}

}  // namespace

void CRohr::DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) {
  ++abschnitt;
  Zeilenbauer b(*this, abschnitt, zeilen);
  std::string titel;
  GetAbschnittsTitel(titel);
  b.Zeile(0, titel);

  if (Luftfuehrung == 0) {
    HerstellerZeile(*this, b);
    b.Text1(10143, Schichten.Schicht[0].Bezeichnung.Text);
    b.Text1(10959, Klassifizierung(*this));
    b.Wert(10144, Laenge);
    b.Wert(10145, WirksameHoehe);
    QuerschnittZeilen(abschnitt, auswahl, zeilen, QForm.Wert, Dh, SeiteA, SeiteB);
    b.Wert(10147, Waermewiderstand);
    b.Wert(10148, Wanddicke);
    b.Wert(10149, Rauhigkeit);
    BereichsZeilen(abschnitt, auswahl, zeilen);
    SchichtenZeilen(abschnitt, auswahl, zeilen);
    EinzelwiderstandZeilen(abschnitt, auswahl, zeilen, Formstuecke);
    b.Wert(10150, ZetaSumme, false);
    // The exhaust-air valves of a multiple-occupancy chimney whose
    // occupancy takes them in. The structure answers for an occupancy it has
    // no entry for with "no valves".
    AbluftVentilTeil::Angaben v;
    if (AbluftVentile && Aufbau != nullptr && Dokument().MehrfachBelegung() && Aufbau->AbluftVentilFuer(Belegung) &&
        Aufbau->AbluftVentileAn() != 0 && AbluftVentile->DatenAngaben(v)) {
      b.Zeile(1, Text(10555));
      for (int n = 0; n < (v.ZweitesVentil ? 2 : 1); ++n) b.Zeile(0, v.Text[n])->Wert[2] = v.Zeta[n];
      CAusgabeZeile* z = b.Zeile(0, Text(10517));
      z->Wert[0] = v.Volumenstrom;
      z->Einheit = "m³/h";
    }
  } else {
    SchachtZeilen(abschnitt, auswahl, zeilen);
    EinsatzrohrZeilen(abschnitt, auswahl, zeilen);
  }

  // The duct's own chapter. A section that should have a duct but owns no
  // duct object lists none (and takes no chapter number for it).
  const AnlagenStruktur* a = Aufbau;
  const bool kanal = a != nullptr && ((a->PasstSystemArt(0x1000) && (IstVerbindungsstueck != 0 || a->AbsVerb() == -1)) ||
                                      (a->PasstSystemArt(0x2000) && IstSchornstein() != 0) ||
                                      a->PasstSystemArt(0x3000));
  if (kanal && (Luftfuehrung != 0 || Aufsatz == 0) && VerbLuft) {
    ++abschnitt;
    // The duct keeps a record per case of the section: its flows are named
    // by the case's load, as the room's duct names them. The states of
    // multiple occupancy are too many for columns: the first one stands.
    std::vector<std::string> lasten;
    if (!Dokument().MehrfachBelegung())
      for (const auto& z : ZustaendeA) {
        if ((z->Fallcode & 1) != 0)
          lasten.push_back("Volllast");
        else if ((z->Fallcode & 2) != 0)
          lasten.push_back("Teillast");
        else {
          lasten.clear();
          break;
        }
      }
    VerbLuft->AusgabeZeilen(abschnitt, zeilen, lasten);
  }
  if (Ueberstroem) Ueberstroem->DatenZeilen(abschnitt, auswahl, zeilen);
}

void CRohr::SchachtZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) {
  Zeilenbauer b(*this, abschnitt, zeilen);
  const std::string bauart = Schichten.Schicht[4].Bezeichnung.Text;
  if (IstLasSystem(*this)) {
    // An air-flue product: maker and type name the whole system.
    HerstellerZeile(*this, b);
    b.Text1(10143, bauart);
    b.Zeile(1, Text(10151));
  } else {
    b.Zeile(1, Text(10151));
    b.Text1(10143, bauart);
  }
  b.Text1(10959, Klassifizierung(*this));
  b.Wert(10144, Laenge);
  b.Wert(10145, WirksameHoehe);
  QuerschnittZeilen(abschnitt, auswahl, zeilen, QFormS.Wert, DhS, SeiteAS, SeiteBS);
  b.Wert(10148, WanddickeSchacht);
  b.Wert(10149, RauhigkeitSchacht);
  BereichsZeilen(abschnitt, auswahl, zeilen);
  EinzelwiderstandZeilen(abschnitt, auswahl, zeilen, Luftformstuecke);
  b.Wert(10150, Wert5, false);
}

void CRohr::EinsatzrohrZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) {
  Zeilenbauer b(*this, abschnitt, zeilen);
  b.Zeile(1, Text(10152));
  if (!IstLasSystem(*this)) {
    HerstellerZeile(*this, b);
    b.Text1(10143, Schichten.Schicht[0].Bezeichnung.Text);
  }
  b.Wert(" - " + Text(10148), WanddickeInnenrohr);
  // The liner is insulated when an insulation thickness is given.
  b.Text1(10153, Text(Daemmdicke.Wert > 0 ? 252 : 253));
  b.Wert(" - " + Text(10148), Daemmdicke);
  QuerschnittZeilen(abschnitt, auswahl, zeilen, QForm.Wert, Dh, SeiteA, SeiteB);
  b.Wert(10149, Rauhigkeit);
  if (Luftfuehrung == 3) b.Wert(10154, RauhigkeitAussen);
  b.Wert(10155, LUES);
  EinzelwiderstandZeilen(abschnitt, auswahl, zeilen, Formstuecke);
  b.Wert(10150, ZetaSumme, false);
  b.Text1(10147, Text(10156));
  b.Wert(10147, Waermewiderstand);
  b.Wert(10148, Wanddicke);
  SchichtenZeilen(abschnitt, auswahl, zeilen);
}

void CRohr::SchichtenZeilen(int& abschnitt, int, CAusgabeListe& zeilen) {
  if (Bauweise.Wert != 6) return;
  Zeilenbauer b(*this, abschnitt, zeilen);
  CAusgabeZeile* kopf = b.Zeile(0, Text(10176));
  kopf->Wert[0] = Text(10177);
  kopf->Wert[1] = Text(10178);
  kopf->Wert[2] = Text(10355) + " [" + Schichten.Schicht[0].Dicke.GetEinheitName() + "]";
  for (SCHICHT& s : Schichten.Schicht) {
    if (!(s.Dicke.Wert > 0)) continue;
    CAusgabeZeile* z = b.Zeile(0, s.Bezeichnung.Text);
    if (s.LambdaGegeben != 0)
      s.Waermeleitzahl.GetDruckText(z->Wert[0], false);
    else
      s.Waermedurchlasswiderstand.GetDruckText(z->Wert[1], false);
    s.Dicke.GetDruckText(z->Wert[2], false);
  }
}

void CRohr::QuerschnittZeilen(int& abschnitt, int, CAusgabeListe& zeilen, int form, CWDouble& dh, CWDouble& weite1,
                              CWDouble& weite2) {
  Zeilenbauer b(*this, abschnitt, zeilen);
  b.Text1(10157, form >= 0 && form <= 3 ? Text(196 + form) : std::string());
  switch (form) {
    case 0: b.Wert(10158, dh); break;
    case 1: b.Wert(10159, dh); break;
    case 2:
    case 3:
      b.Wert(10160, weite1);
      b.Wert(10161, weite2);
      b.Wert(10162, dh);
      break;
    default: break;
  }
}

void CRohr::BereichsZeilen(int& abschnitt, int, CAusgabeListe& zeilen) {
  Zeilenbauer b(*this, abschnitt, zeilen);
  const bool aufstellraum = Dokument().HatVierteZone(Belegung);
  if (Wert6 == 0) {
    b.Wert(10163, Prozent1);
    b.Wert(10164, Prozent2);
    b.Wert(10926, Prozent3);
    if (aufstellraum) b.Wert(10927, Prozent4);
  } else {
    b.Wert(10165, Laenge1);
    b.Wert(10166, Laenge2);
    b.Wert(10928, Laenge3);
    if (aufstellraum) b.Wert(10929, Laenge4);
  }
}

void CRohr::EinzelwiderstandZeilen(int& abschnitt, int, CAusgabeListe& zeilen, CZeta& zeta) {
  Zeilenbauer b(*this, abschnitt, zeilen);
  bool kopf = false;
  for (CZetaEintrag& e : zeta.Eintrag) {
    if (e.Anzahl.Wert == 0) continue;
    if (!kopf) {
      CAusgabeZeile* h = b.Zeile(0, Text(10168));
      h->Wert[0] = Text(10169);
      h->Wert[1] = Text(10170);
      h->Wert[2] = Text(10171);
      kopf = true;
    }
    CAusgabeZeile* z = b.Zeile(0, e.Bezeichnung.Text);
    e.Anzahl.GetDruckText(z->Wert[0], false);
    if (e.WinkelAbhaengig != 0) e.Winkel.GetDruckText(z->Wert[1], false);
    e.Zeta.GetDruckText(z->Wert[2], true);
  }
  if (zeta.SchalldaempferDruck.Wert != 0 || zeta.SchalldaempferZeta.Wert != 0) {
    const std::string& hersteller = zeta.SchalldaempferHersteller.Text;
    b.Text1(10172, hersteller == Text(10696) ? zeta.SchalldaempferTyp.Text
                                              : hersteller + " - " + zeta.SchalldaempferTyp.Text);
    if (zeta.Schalldaempfermodus != 0) {
      b.Wert(10173, zeta.SchalldaempferDruck);
    } else {
      b.Wert(10393, zeta.SchalldaempferZeta, false);
    }
  }
  const int klappe = zeta.KlappeAuswahl.Wert;
  if (klappe != 0) {
    b.Text1(10174, klappe >= 1 && klappe <= 3 ? Text(1066 + klappe)
                                               : zeta.KlappeHersteller.Text + ", " + zeta.KlappeTyp.Text);
    CAusgabeZeile* w = b.Zeile(0, Text(10175));
    zeta.KlappeAuf.GetDruckText(w->Wert[0], false);
    zeta.KlappeZu.GetDruckText(w->Wert[1], false);
  }
}
