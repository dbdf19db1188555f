// The heat generator's record in the plant file, with every version gate
// and the conversions of older files.
#include <algorithm>
#include <stdexcept>

#include "calc/plant/aufbau.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "platform/archive/archive.h"
#include "platform/text/codepage.h"

namespace {

// The smallest record the case loop reads: a case record is far larger, but
// every record begins with at least one value record (12 bytes).
constexpr std::size_t kMinFallBytes = 12;

}  // namespace

bool CWaerme::IstSpdDatei(const std::string& name) {
  if (zv::text::charCount(name) < 4) return false;
  std::string ende = name.substr(name.size() - 4);
  for (char& c : ende) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ende == ".SPD";
}

void CWaerme::Serialize(zv::archive::ArchiveWriter& ar, bool spd) const {
  m_Hersteller.Serialize(ar);
  m_Typ.Serialize(ar);
  m_Baujahr.Serialize(ar);
  m_Beschreibung.Serialize(ar);
  for (const CWDouble* w : {&m_MassenstromVL, &m_CO2VL, &m_TwVL, &m_PwVL, &m_PwuVL, &m_MassenstromTL, &m_CO2TL,
                            &m_TwTL, &m_PwTL, &m_PwuTL})
    w->Serialize(ar);
  CWShort brennstoff = m_Brennstoff;
  brennstoff.Wert = Brennstoffsatz().BRSTNR;
  brennstoff.Serialize(ar);
  for (const CWDouble* w : {&m_QnVL, &m_QfVL, &m_EtaVL, &m_VolVL, &m_O2VL, &m_QnTL, &m_QfTL, &m_EtaTL, &m_VolTL,
                            &m_O2TL})
    w->Serialize(ar);
  m_Querschnittsform.Serialize(ar);
  for (const CWDouble* w : {&m_Durchmesser, &m_Flaeche, &m_Umfang, &m_Seite1, &m_Seite2, &m_Laenge,
                            &m_Reservewert, &m_ZetaUebergang, &m_DurchmesserLuft})
    w->Serialize(ar);
  m_Uebergang.Serialize(ar);
  m_OeffnungBreite.Serialize(ar);
  m_OeffnungHoehe.Serialize(ar);
  m_OeffnungFlaeche.Serialize(ar);
  // A stored heat generator never asks for a full recomputation.
  CWShort allesNeu = m_AllesNeu;
  allesNeu.Wert = 0;
  allesNeu.Serialize(ar);
  m_AllesNeu.Wert = 0;
  m_Teillast.Serialize(ar);
  m_Folgeflaeche.Serialize(ar);
  m_Einstellwert.Serialize(ar);
  for (const CWDouble* w : {&m_QnEW, &m_QfEW, &m_EtaEW, &m_VolEW, &m_O2EW, &m_MassenstromEW, &m_CO2EW, &m_TwEW,
                            &m_PwEW, &m_PwuEW})
    w->Serialize(ar);
  if (!spd) {
    m_Geraeteart.Serialize(ar);
    m_Kennlinie.Serialize(ar);
    m_WerteFest.Serialize(ar);
    m_Schalter1218.Serialize(ar);
  }
  m_Rechenmassenstrom.Serialize(ar);
  ar.u32(m_QnModus);
  ar.u32(m_QfStattEta);
  ar.u32(m_O2StattCO2);
  ar.u32(m_PwuStattPw);
  ar.i32(m_LetzterFall);
  ar.u32(m_Status);
  for (int i = 0; i <= m_LetzterFall; ++i) {
    if (i >= static_cast<int>(m_FaelleA.size()) || i >= static_cast<int>(m_FaelleB.size()))
      throw std::invalid_argument("CWaerme: Fallliste kürzer als der letzte Fall");
    m_FaelleA[i]->Serialize(ar);
    m_FaelleB[i]->Serialize(ar);
  }
  if (!spd) {
    ar.string(m_Text1);
    ar.u32(m_Textmerker);
    ar.string(m_Text2);
  }
  if (!m_Nebenluft) throw std::logic_error("CWaerme: keine Nebenlufteinrichtung zum Speichern");
  m_Nebenluft->Serialize(ar);
  ar.u32(m_AusDatenbank);
  m_LuftVerhaeltnis.Serialize(ar);
  m_Luftanschluss.Serialize(ar);
  m_CeNr.Serialize(ar);
  ar.u32(m_Zusatzmerker);
  m_Massenstromrechner.Serialize(ar);
  CWDouble reserve;  // spare record: a new value
  reserve.Serialize(ar);
  m_UnterdruckGrenze.Serialize(ar);
  m_UnterdruckMaxVL.Serialize(ar);
  m_UnterdruckMaxTL.Serialize(ar);
  ar.f64(m_Kennwert);
  m_LuftFlaeche.Serialize(ar);
}

void CWaerme::Serialize(zv::archive::ArchiveReader& ar, int v, bool spd) {
  m_Hersteller.Serialize(ar);
  m_Typ.Serialize(ar);
  m_Baujahr.Serialize(ar);
  if (v >= 37) m_Beschreibung.Serialize(ar);
  for (CWDouble* w : {&m_MassenstromVL, &m_CO2VL, &m_TwVL, &m_PwVL, &m_PwuVL, &m_MassenstromTL, &m_CO2TL, &m_TwTL,
                      &m_PwTL, &m_PwuTL})
    w->Serialize(ar);
  m_Brennstoff.Serialize(ar);
  if (v >= 75)
    m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(std::max(0, m_Brennstoff.Wert)));
  else if (v >= 68 && m_Brennstoff.Wert >= 2)
    m_Brennstoff.Wert -= 2;
  for (CWDouble* w : {&m_QnVL, &m_QfVL, &m_EtaVL, &m_VolVL, &m_O2VL, &m_QnTL, &m_QfTL, &m_EtaTL, &m_VolTL, &m_O2TL})
    w->Serialize(ar);
  m_Querschnittsform.Serialize(ar);
  for (CWDouble* w : {&m_Durchmesser, &m_Flaeche, &m_Umfang, &m_Seite1, &m_Seite2, &m_Laenge, &m_Reservewert,
                      &m_ZetaUebergang})
    w->Serialize(ar);
  if (v >= 33) m_DurchmesserLuft.Serialize(ar);
  m_Uebergang.Serialize(ar, v);
  m_OeffnungBreite.Serialize(ar);
  m_OeffnungHoehe.Serialize(ar);
  m_OeffnungFlaeche.Serialize(ar);
  m_AllesNeu.Serialize(ar);
  m_AllesNeu.Wert = 0;
  m_Teillast.Serialize(ar);
  m_Folgeflaeche.Serialize(ar);
  if (v >= 2) {
    m_Einstellwert.Serialize(ar);
    for (CWDouble* w : {&m_QnEW, &m_QfEW, &m_EtaEW, &m_VolEW, &m_O2EW, &m_MassenstromEW, &m_CO2EW, &m_TwEW, &m_PwEW,
                        &m_PwuEW})
      w->Serialize(ar);
  }
  if (v >= 4) {
    if (!spd) {
      m_Geraeteart.Serialize(ar);
      m_Kennlinie.Serialize(ar, v);
    }
    if (v <= 9) {
      CWShort ganz;
      CWDouble zahl;
      ganz.Serialize(ar);
      for (int k = 0; k < 3; ++k) zahl.Serialize(ar);
    }
    if (!spd) m_WerteFest.Serialize(ar);
  }
  if (v >= 8 && !spd) m_Schalter1218.Serialize(ar);
  if (v >= 5) m_Rechenmassenstrom.Serialize(ar);
  m_QnModus = ar.u32();
  m_QfStattEta = ar.u32();
  m_O2StattCO2 = ar.u32();
  m_PwuStattPw = ar.u32();
  const std::int32_t letzter = ar.i32();
  m_Status = ar.u32();
  // The case count comes from the file: bounded by what the file still holds.
  if (letzter < -1 || letzter > 0x7FFF) throw zv::archive::ArchiveError("CWaerme: Fallanzahl außerhalb des Bereichs");
  m_LetzterFall = static_cast<std::int16_t>(letzter);
  if (m_LetzterFall >= 0) ar.requireCount(static_cast<std::uint64_t>(m_LetzterFall) + 1, kMinFallBytes);
  // The file's records replace the ones held: an open reads the plant a
  // second time into the copy of the first reading, which holds them already.
  LeereFaelle();
  for (int i = 0; i <= m_LetzterFall; ++i) {
    m_FaelleA.push_back(std::make_unique<CRechnen>(Grunddaten()));
    m_FaelleA.back()->Serialize(ar, v);
    m_FaelleB.push_back(std::make_unique<CRechnen>(Grunddaten()));
    // Files before version 5 hold one list: the second gets fresh records,
    // so that both lists keep one record per case and the plant can be
    // stored again.
    if (v >= 5) m_FaelleB.back()->Serialize(ar, v);
  }
  if (!spd) {
    if (v >= 32) m_Text1 = ar.string();
    if (v >= 82) m_Textmerker = ar.u32();
    if (v >= 102) m_Text2 = ar.string();
  }
  if (v >= 58) {
    if (!m_Nebenluft) throw zv::archive::ArchiveError("CWaerme: keine Nebenlufteinrichtung zum Lesen");
    m_Nebenluft->Serialize(ar, v);
  }
  if (v < 68)
    m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(std::max(0, NeueBrennstoffNr(m_Brennstoff.Wert))));
  m_AusDatenbank = v >= 71 ? ar.u32() : 0u;
  if (v >= 88) {
    m_LuftVerhaeltnis.Serialize(ar);
    m_Luftanschluss.Serialize(ar);
    m_CeNr.Serialize(ar);
    if (v >= 89) m_Zusatzmerker = ar.u32();
  } else {
    m_LuftVerhaeltnis.Wert = 0.9;
    m_Luftanschluss.Wert = m_DurchmesserLuft.Wert > 0.0 ? 1 : 0;
    m_Zusatzmerker = 0;
  }
  if (v >= 93) m_Massenstromrechner.Serialize(ar);
  if (v >= 95) {
    CWDouble reserve;
    reserve.Serialize(ar);
  }
  if (v >= 98) {
    m_UnterdruckGrenze.Serialize(ar);
    m_UnterdruckMaxVL.Serialize(ar);
  }
  if (v >= 101) m_UnterdruckMaxTL.Serialize(ar);
  if (v >= 107) m_Kennwert = ar.f64();
  if (v >= 118)
    m_LuftFlaeche.Serialize(ar);
  else
    BerechneLuftFlaeche();
}
