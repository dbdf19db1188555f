// The heat generator as a WAERMEDB record and the calculations of the
// table's release tools. They need the table engine.
#ifdef ZV_TABLES_MIT_DB
#include "calc/plant/waerme_tabelle.h"

#include "calc/plant/aufbau.h"
#include "calc/plant/umfeld.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/importe.h"

namespace zv::plant {

WaermeDBSatz WaermeDBSatzAus(const CWaerme& w) {
  WaermeDBSatz s;
  s.brstnr = w.Brennstoffsatz().BRSTNR;
  s.qn = w.m_QnVL.Wert;
  s.qf = w.m_QfVL.Wert;
  s.eta = w.m_EtaVL.Wert;
  s.co2 = w.m_CO2VL.Wert;
  s.m = w.m_MassenstromVL.Wert;
  s.tw = w.m_TwVL.Wert;
  s.pw = w.m_PwVL.Wert;
  s.pwu = w.m_PwuVL.Wert;
  s.qfF = w.m_QfVL.Status;
  s.etaF = w.m_EtaVL.Status;
  s.co2F = w.m_CO2VL.Status;
  s.mF = w.m_MassenstromVL.Status;
  s.pwF = w.m_PwVL.Status;
  s.teillast = w.m_Teillast.Wert != 0;
  s.qnTL = w.m_QnTL.Wert;
  s.qfTL = w.m_QfTL.Wert;
  s.etaTL = w.m_EtaTL.Wert;
  s.co2TL = w.m_CO2TL.Wert;
  s.mTL = w.m_MassenstromTL.Wert;
  s.twTL = w.m_TwTL.Wert;
  s.pwTL = w.m_PwTL.Wert;
  s.pwuTL = w.m_PwuTL.Wert;
  s.qfFTL = w.m_QfTL.Status;
  s.etaFTL = w.m_EtaTL.Status;
  s.co2FTL = w.m_CO2TL.Status;
  s.mFTL = w.m_MassenstromTL.Status;
  s.pwFTL = w.m_PwTL.Status;
  s.qform = w.m_Querschnittsform.Wert;
  s.dhw = w.m_Durchmesser.Wert;
  s.l1 = w.m_Seite1.Wert;
  s.l2 = w.m_Seite2.Wert;
  s.dha = w.m_DurchmesserLuft.Wert;
  s.feuBr = w.m_OeffnungBreite.Wert;
  s.feuH = w.m_OeffnungHoehe.Wert;
  s.hersteller = w.m_Hersteller.Text;
  s.typ = w.m_Typ.Text;
  s.baujahr = w.m_Baujahr.Text;
  s.cenr = w.m_CeNr.Text;
  s.volflag = static_cast<int>(w.m_QnModus);
  s.volo2 = w.m_O2StattCO2;
  s.pwuflag = static_cast<int>(w.m_PwuStattPw);
  s.beta = w.m_LuftVerhaeltnis.Wert;
  s.konz = w.m_Luftanschluss.Wert;
  s.pfmax = w.m_UnterdruckMaxVL.Wert;
  return s;
}

int SchreibeInWaermeDB(const CWaerme& w, bool neueNummer) {
  CDatenbank* db = Datenbank();
  if (!db || !db->m_pWaermeDB || !db->m_pWaermeDB->IstOffen()) return 0;
  return db->m_pWaermeDB->SchreibeWaermeDBSatz(WaermeDBSatzAus(w), neueNummer);
}

double LuftverhaeltnisAusSatz(CWaermeDBTabelle& tabelle) {
  CAufBauE aufbau;
  // The kind is set before the record is read, so that reading it already
  // treats an open fireplace as one; the ratio is the same either way.
  const bool kamin = tabelle.Spalte("FEU_BR").Zahl() * tabelle.Spalte("FEU_H").Zahl() > 0.0 &&
                     tabelle.Spalte("QN").Zahl() == 0.0;
  aufbau.m_Sonderart.Wert = kamin ? 1 : 0;
  CWaerme w(&aufbau);
  w.LadeAusDatenbank(tabelle);
  w.BerechneLuftVerhaeltnis();
  return w.m_LuftVerhaeltnis.Wert;
}

std::optional<WaermeDBSatz> GeraetAusSortimentZeile(const std::vector<std::string>& f) {
  if (static_cast<int>(f.size()) < kSortimentFelder) return std::nullopt;
  constexpr std::uint16_t kGrammProSekunde = 0x0402, kMeter = 0x0500;
  CAufBauE aufbau;
  CWaerme w(&aufbau);
  auto zahl = [](CWDouble& wert, const std::string& text) { wert.SetWertText(text); };
  auto zahlIn = [](CWDouble& wert, std::uint16_t einheit, const std::string& text) {
    wert.AnzeigeEinheit = einheit;
    wert.SetWertText(text);
  };
  w.m_Hersteller.SetWertText(f[0]);
  w.m_Typ.SetWertText(f[1]);
  w.m_Baujahr.SetWertText(f[2]);
  if (const auto nr = SortimentBrennstoffNr(f[3])) w.m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(*nr));
  zahl(w.m_QnVL, f[4]);
  zahl(w.m_QfVL, f[5]);
  zahl(w.m_EtaVL, f[6]);
  zahl(w.m_CO2VL, f[7]);
  zahlIn(w.m_MassenstromVL, kGrammProSekunde, f[8]);
  zahl(w.m_TwVL, f[9]);
  zahl(w.m_PwVL, f[10]);
  w.m_PwuVL.Wert = -w.m_PwVL.Wert;
  w.m_PwuStattPw = w.m_PwVL.Wert < 0.0 ? 1 : 0;
  zahl(w.m_UnterdruckMaxVL, f[11]);
  w.m_UnterdruckMaxTL.Wert = w.m_UnterdruckMaxVL.Wert;
  w.m_UnterdruckGrenze.Wert = w.m_UnterdruckMaxVL.Wert != 0.0 ? 1 : 0;
  zahl(w.m_QnTL, f[12]);
  w.m_Teillast.Wert = w.m_QnTL.Wert > 0.0 ? 1 : 0;
  zahl(w.m_QfTL, f[13]);
  zahl(w.m_EtaTL, f[14]);
  zahl(w.m_CO2TL, f[15]);
  zahlIn(w.m_MassenstromTL, kGrammProSekunde, f[16]);
  zahl(w.m_TwTL, f[17]);
  zahl(w.m_PwTL, f[18]);
  w.m_PwuTL.Wert = -w.m_PwTL.Wert;
  zahlIn(w.m_Durchmesser, kMeter, f[19]);
  w.m_Querschnittsform.Wert = 0;
  zahl(w.m_DurchmesserLuft, f[20]);
  if (w.m_DurchmesserLuft.Wert > 0.0) w.m_Luftanschluss.Wert = 1;
  w.BerechneLuftVerhaeltnis();
  std::string meldungen;
  w.m_Status = w.PruefeAlleGrenzen(meldungen, nullptr) ? 2 : 1;
  return WaermeDBSatzAus(w);
}

const WaermeDBRechnung& WaermeDBRechnungDerAnlage() {
  static const WaermeDBRechnung rechnung{&LuftverhaeltnisAusSatz, &GeraetAusSortimentZeile};
  return rechnung;
}

}  // namespace zv::plant
#endif  // ZV_TABLES_MIT_DB
