#include "calc/tables/brst_tabelle.h"

#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"

using zv::xbase::Error;

CBrstTabelle::CBrstTabelle(CDatenbank& db) : CTabelle(db) {
  Oeffne(db);
  Waehle("BRSTNR");
}

int CBrstTabelle::Oeffne(CDatenbank& db) {
  return OeffneOderErzeuge(db.TabellenPfad("", "BRST"), GetBrstFelder(), GetBrstTags());
}

int CBrstTabelle::LadeBrennstoffe(unsigned variante) {
  std::vector<BrstDatensatz> saetze;
  if (!m_pTabelle) {
    FuelleBrennstoffe(variante, saetze);
    return static_cast<int>(zv::xbase::ErrorCode::NotOpen);
  }
  const bool hatAktiv = HatFeld("AKTIV");
  try {
    Waehle("BRSTNR");
    for (bool ok = m_pTabelle->top(); ok; ok = m_pTabelle->skip()) {
      BrstDatensatz s;
      s.HatAktiv = hatAktiv;
      s.Aktiv = Spalte("AKTIV").Logisch();
      s.Flag[0] = static_cast<int>(Spalte("FLAG_A").Ganz());
      s.Flag[1] = static_cast<int>(Spalte("FLAG_O").Ganz());
      s.Flag[2] = static_cast<int>(Spalte("FLAG_L").Ganz());
      s.Flag[3] = static_cast<int>(Spalte("FLAG_B").Ganz());
      s.ResId = static_cast<int>(Spalte("RESID").Ganz());
      s.ResId1 = static_cast<int>(Spalte("RESID1").Ganz());
      s.ResId2 = static_cast<int>(Spalte("RESID2").Ganz());
      CBrennstoffSatz& w = s.Werte;
      w.CO2max = Spalte("CO2MAX").Zahl();
      w.FM1 = Spalte("FM1").Zahl();
      w.FM2 = Spalte("FM2").Zahl();
      w.FR_OK = Spalte("FR_OK").Zahl();
      w.FR_MK = Spalte("FR_MK").Zahl();
      w.FC0 = Spalte("FC0").Zahl();
      w.FC1 = Spalte("FC1").Zahl();
      w.FC2 = Spalte("FC2").Zahl();
      w.FC3 = Spalte("FC3").Zahl();
      w.FW = Spalte("FW").Zahl();
      w.GRUPPE = static_cast<std::uint16_t>(Spalte("GRUPPE").Ganz());
      w.FX1 = Spalte("FX1").Zahl();
      w.FX2 = Spalte("FX2").Zahl();
      w.FX3 = Spalte("FX3").Zahl();
      w.FS1 = Spalte("FS1").Zahl();
      w.FS2 = Spalte("FS2").Zahl();
      w.ATMO = static_cast<std::int32_t>(Spalte("ATMO").Ganz());
      w.BRSTNR = static_cast<std::int32_t>(Spalte("BRSTNR").Ganz());
      w.HU = Spalte("HU").Zahl();
      saetze.push_back(s);
    }
  } catch (const Error& e) {
    Melde(e);
    FuelleBrennstoffe(variante, {});
    return e.number();
  }
  if (FuelleBrennstoffe(variante, saetze) > 0)
    m_Db.MeldeFehler(zv::text::format("Die Brennstofftabelle enthält mehr als %d Brennstoffe für diese "
                                      "Feuerstättenart; nur die ersten %d werden geladen.",
                                      kMaxBrennstoffe, kMaxBrennstoffe));
  return 0;
}
