// The heat generator outside the plant file: its elements in the plant's
// exchange text, the copy that every editing path uses and the take-over
// of an edited copy.
#include <memory>
#include <stdexcept>

#include "calc/plant/aufbau.h"
#include "calc/plant/src/plant_intern.h"
#include "calc/plant/waerme.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"

void CWaerme::KopiereFaelle(const CWaerme& o) {
  m_FaelleB.clear();
  for (const auto& r : o.m_FaelleB) m_FaelleB.push_back(std::make_unique<CRechnen>(*r));
  m_FaelleA.clear();
  for (const auto& r : o.m_FaelleA) m_FaelleA.push_back(std::make_unique<CRechnen>(*r));
}

CWaerme& CWaerme::operator=(const CWaerme& o) {
  if (this == &o) return *this;
  m_Status = o.m_Status;
  Belegung = o.Belegung;
  Position = o.Position;
  m_MassenstromVL = o.m_MassenstromVL;
  m_CO2VL = o.m_CO2VL;
  m_TwVL = o.m_TwVL;
  m_PwVL = o.m_PwVL;
  m_PwuVL = o.m_PwuVL;
  m_MassenstromTL = o.m_MassenstromTL;
  m_CO2TL = o.m_CO2TL;
  m_TwTL = o.m_TwTL;
  m_PwTL = o.m_PwTL;
  m_PwuTL = o.m_PwuTL;
  m_Rechenmassenstrom = o.m_Rechenmassenstrom;
  m_Brennstoff = o.m_Brennstoff;
  m_QnVL = o.m_QnVL;
  m_QfVL = o.m_QfVL;
  m_EtaVL = o.m_EtaVL;
  m_VolVL = o.m_VolVL;
  m_O2VL = o.m_O2VL;
  m_QnTL = o.m_QnTL;
  m_QfTL = o.m_QfTL;
  m_EtaTL = o.m_EtaTL;
  m_VolTL = o.m_VolTL;
  m_O2TL = o.m_O2TL;
  m_LuftVerhaeltnis = o.m_LuftVerhaeltnis;
  m_UnterdruckMaxVL = o.m_UnterdruckMaxVL;
  m_UnterdruckMaxTL = o.m_UnterdruckMaxTL;
  m_UnterdruckGrenze = o.m_UnterdruckGrenze;
  m_Einstellwert = o.m_Einstellwert;
  m_QnEW = o.m_QnEW;
  m_QfEW = o.m_QfEW;
  m_EtaEW = o.m_EtaEW;
  m_VolEW = o.m_VolEW;
  m_O2EW = o.m_O2EW;
  m_MassenstromEW = o.m_MassenstromEW;
  m_CO2EW = o.m_CO2EW;
  m_TwEW = o.m_TwEW;
  m_PwEW = o.m_PwEW;
  m_PwuEW = o.m_PwuEW;
  m_Querschnittsform = o.m_Querschnittsform;
  m_Durchmesser = o.m_Durchmesser;
  m_Flaeche = o.m_Flaeche;
  m_Umfang = o.m_Umfang;
  m_Seite1 = o.m_Seite1;
  m_Seite2 = o.m_Seite2;
  m_Laenge = o.m_Laenge;
  m_Reservewert = o.m_Reservewert;
  m_ZetaUebergang = o.m_ZetaUebergang;
  m_Uebergang = o.m_Uebergang;
  m_DurchmesserLuft = o.m_DurchmesserLuft;
  m_Luftanschluss = o.m_Luftanschluss;
  m_LuftFlaeche = o.m_LuftFlaeche;
  m_OeffnungBreite = o.m_OeffnungBreite;
  m_OeffnungHoehe = o.m_OeffnungHoehe;
  m_OeffnungFlaeche = o.m_OeffnungFlaeche;
  m_Flagwort = o.m_Flagwort;
  m_Teillast = o.m_Teillast;
  m_UebertragMarke = o.m_UebertragMarke;
  m_LetzterFall = o.m_LetzterFall;
  m_QnModus = o.m_QnModus;
  m_QfStattEta = o.m_QfStattEta;
  m_O2StattCO2 = o.m_O2StattCO2;
  m_PwuStattPw = o.m_PwuStattPw;
  m_AllesNeu = o.m_AllesNeu;
  m_AusDatenbank = o.m_AusDatenbank;
  m_Hersteller = o.m_Hersteller;
  m_Typ = o.m_Typ;
  m_Baujahr = o.m_Baujahr;
  m_Beschreibung = o.m_Beschreibung;
  m_CeNr = o.m_CeNr;
  m_Zusatzmerker = o.m_Zusatzmerker;
  m_Massenstromrechner = o.m_Massenstromrechner;
  m_Aufbau = o.m_Aufbau;
  m_Kennlinie = o.m_Kennlinie;
  m_Geraeteart = o.m_Geraeteart;
  m_WerteFest = o.m_WerteFest;
  m_Schalter1218 = o.m_Schalter1218;
  m_Text1 = o.m_Text1;
  m_Textmerker = o.m_Textmerker;
  m_Text2 = o.m_Text2;
  m_Kennwert = o.m_Kennwert;
  KopiereFaelle(o);
  return *this;
}

bool CWaerme::VorgaengerPosition(int belegung, int position, int& vb, int& vp) {
  if (position > 1) {
    vb = belegung;
    vp = position - 1;
  } else {
    vb = belegung - 1;
    vp = 1;
  }
  return vb > 0 && vp > 0;
}

bool CWaerme::UebernimmVorgaenger(const CWaerme& v) {
  if (m_Status != 0 || v.m_Status != 1 || &v == this) return false;
  const std::int32_t b = Belegung, p = Position, n = Nummer;
  const std::string text1 = m_Text1;
  const std::uint32_t merker = m_Textmerker;
  *this = v;
  Belegung = b;
  Position = p;
  Nummer = n;
  m_Text1 = text1;
  m_Textmerker = merker;
  return true;
}

bool CWaerme::EingabenGeaendert(const CWaerme& kopie) const {
  if (kopie == *this) return false;
  if (m_Einstellwert.Wert != 0 || kopie.m_Einstellwert.Wert != 0) return true;
  CWaerme vergleich(m_Aufbau);
  vergleich = kopie;
  vergleich.m_Kennlinie.m_Satz[3] = m_Kennlinie.m_Satz[3];
  return !(vergleich == *this);
}

bool CWaerme::UebernehmeEingabe(const CWaerme& kopie) {
  const bool geaendert = EingabenGeaendert(kopie);
  if (geaendert) zv::plant::Abfrage().SetzeGeaendert(0);
  *this = kopie;
  if (m_Aufbau && m_Aufbau->m_Waermetauscher.Wert != 0)
    zv::plant::Abfrage().SetzeWaermetauscherTeillast(m_Teillast.Wert ? 1 : 0);
  return geaendert;
}

void CWaerme::OeffneEingabe(EingabeSeiten& seiten, void* eltern) {
  zv::plant::PlantAbfrage& dok = zv::plant::Abfrage();
  dok.SetzeAktWaerme(this);
  zv::plant::WaermeSeitenFabrik* fabrik = zv::plant::Waermeseitenfabrik();
  if (fabrik == nullptr) return;
  const bool mehrfach = dok.MehrfachBelegung();
  auto kopie = std::make_unique<CWaerme>(m_Aufbau);
  *kopie = *this;
  kopie->Nummer = Nummer;
  int vb = 0, vp = 0;
  if (kopie->m_Status == 0 && mehrfach && VorgaengerPosition(Belegung, Position, vb, vp)) {
    for (CWaerme* w : dok.Waermeerzeuger())
      if (w != nullptr && w != this && w->Belegung == vb && w->Position == vp) {
        kopie->UebernimmVorgaenger(*w);
        break;
      }
  }
  EingabeSeite* seite = fabrik->NeueWaermeSeite(std::move(kopie), mehrfach, eltern);
  if (seite == nullptr) return;
  seiten.push_back(seite);
  if (mehrfach)
    if (EingabeSeite* kurven = fabrik->NeueKennlinienSeite(seite, eltern)) seiten.push_back(kurven);
}

void CWaerme::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.empty() || seiten[0] == nullptr) throw std::invalid_argument("Keine Eingabeseite");
  auto* kopie = dynamic_cast<CWaerme*>(seiten[0]->Kopie());
  if (kopie == nullptr) throw std::invalid_argument("Eingabeseite ohne Wärmeerzeuger");
  if (auto* seite = dynamic_cast<zv::plant::WaermeSeite*>(seiten[0])) seite->VorUebernahme();
  UebernehmeEingabe(*kopie);
  if (baum != nullptr && eintrag != 0) baum->SetzeBild(eintrag, static_cast<int>(m_Status));
  if (zv::plant::Abfrage().MehrfachBelegung()) {
    zv::plant::Abfrage().WaermeAufGruppe(*this);
    if (baum != nullptr && eintrag != 0)
      if (AnlagenBaum::Eintrag kind = baum->ErstesKind(eintrag); kind != 0)
        baum->SetzeBild(kind, static_cast<int>(m_Kennlinie.m_Status));
  }
}

void CWaerme::SchreibeXml(std::string& text) const {
  const int form = m_Querschnittsform.Wert;
  const double durchm = form <= 0 ? m_Durchmesser.Wert : m_Seite1.Wert;
  // Every text goes into a quoted attribute: a double quote in it would end
  // the value and let the rest become attributes of its own.
  text += zv::text::format(
      "<WRZ BELEGUNG=%d POS=%d QFORM=\"%s\" DURCHM=%.3f DURCHM2=%.3f TYP=\"%s\" HERSTELL=\"%s\" "
      "BRENNSTOFF=\"%s\" BAUJAHR=\"%s\" FEUERRAUM=%.4f NENNWL=%.1f PWU=\"%s\" TW=%.1f>",
      Belegung, Position, zv::plant::intern::QFormText(form).c_str(), durchm, m_Seite2.Wert,
      ErsetzeAnfuehrungszeichen(m_Typ.Text).c_str(), ErsetzeAnfuehrungszeichen(m_Hersteller.Text).c_str(),
      ErsetzeAnfuehrungszeichen(GetBrennstoffText()).c_str(), ErsetzeAnfuehrungszeichen(m_Baujahr.Text).c_str(),
      m_OeffnungFlaeche.Wert, m_QnVL.Wert, m_PwuStattPw ? "JA" : "NEIN", m_TwVL.Wert);
}

void CWaerme::SchreibeWiderstandXml(std::string& text) {
  std::string alle;
  for (const CZetaEintrag& e : m_Uebergang.Eintrag) {
    if (e.Anzahl.Wert == 0) continue;
    const int art = e.Art;
    const int n = e.Anzahl.Wert;
    const double w = e.Winkel.Wert;
    alle += "<WIDERSTAND ";
    if (art == 1 || art == 2)
      alle += zv::text::format("ANZAHL=%d TYP=\"KNICK\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", n, w);
    else if (art >= 3 && art <= 11)
      alle += zv::text::format("ANZAHL=%d TYP=\"BOGEN\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", n, w);
    else if (art == 12)
      alle += zv::text::format("ANZAHL=%d TYP=\"ABZWEIGE\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", n, w);
    else if (art == 14)
      alle += zv::text::format("ANZAHL=%d TYP=\"HOSE\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", n, w);
    else if (art >= 15 && art <= 18)
      alle += zv::text::format("ANZAHL=%d TYP=\"UEBERG\" BEZEICHNUNG=\"\" WINKEL=0 DURCHM=0>", n);
    else
      alle += zv::text::format("ANZAHL=%d TYP=\"UNBEKANNT\" BEZEICHNUNG=\"%s\" WINKEL=0 DURCHM=0>", n,
                               ErsetzeAnfuehrungszeichen(e.Bezeichnung.Text).c_str());
  }
  text += alle;
}
