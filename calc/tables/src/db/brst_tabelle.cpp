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
  // The columns are looked up once: the loop reads every field of every
  // record, in an order other than the layout's.
  CSpalte &aktiv = Spalte("AKTIV"), &flagA = Spalte("FLAG_A"), &flagO = Spalte("FLAG_O"), &flagL = Spalte("FLAG_L"),
          &flagB = Spalte("FLAG_B"), &resId = Spalte("RESID"), &resId1 = Spalte("RESID1"), &resId2 = Spalte("RESID2"),
          &co2max = Spalte("CO2MAX"), &fm1 = Spalte("FM1"), &fm2 = Spalte("FM2"), &frOk = Spalte("FR_OK"),
          &frMk = Spalte("FR_MK"), &fc0 = Spalte("FC0"), &fc1 = Spalte("FC1"), &fc2 = Spalte("FC2"), &fc3 = Spalte("FC3"),
          &fw = Spalte("FW"), &gruppe = Spalte("GRUPPE"), &fx1 = Spalte("FX1"), &fx2 = Spalte("FX2"), &fx3 = Spalte("FX3"),
          &fs1 = Spalte("FS1"), &fs2 = Spalte("FS2"), &atmo = Spalte("ATMO"), &brstnr = Spalte("BRSTNR"), &hu = Spalte("HU");
  try {
    Waehle("BRSTNR");
    for (bool ok = m_pTabelle->top(); ok; ok = m_pTabelle->skip()) {
      BrstDatensatz s;
      s.HatAktiv = hatAktiv;
      s.Aktiv = aktiv.Logisch();
      s.Flag[0] = static_cast<int>(flagA.Ganz());
      s.Flag[1] = static_cast<int>(flagO.Ganz());
      s.Flag[2] = static_cast<int>(flagL.Ganz());
      s.Flag[3] = static_cast<int>(flagB.Ganz());
      s.ResId = static_cast<int>(resId.Ganz());
      s.ResId1 = static_cast<int>(resId1.Ganz());
      s.ResId2 = static_cast<int>(resId2.Ganz());
      CBrennstoffSatz& w = s.Werte;
      w.CO2max = co2max.Zahl();
      w.FM1 = fm1.Zahl();
      w.FM2 = fm2.Zahl();
      w.FR_OK = frOk.Zahl();
      w.FR_MK = frMk.Zahl();
      w.FC0 = fc0.Zahl();
      w.FC1 = fc1.Zahl();
      w.FC2 = fc2.Zahl();
      w.FC3 = fc3.Zahl();
      w.FW = fw.Zahl();
      w.GRUPPE = static_cast<std::uint16_t>(gruppe.Ganz());
      w.FX1 = fx1.Zahl();
      w.FX2 = fx2.Zahl();
      w.FX3 = fx3.Zahl();
      w.FS1 = fs1.Zahl();
      w.FS2 = fs2.Zahl();
      w.ATMO = static_cast<std::int32_t>(atmo.Ganz());
      w.BRSTNR = static_cast<std::int32_t>(brstnr.Ganz());
      w.HU = hu.Zahl();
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
