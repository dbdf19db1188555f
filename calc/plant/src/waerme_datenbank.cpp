// The heat generator from the heat-generator database and from a
// planning-data file.
#include "calc/plant/aufbau.h"
#include "calc/plant/src/plant_intern.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"

#ifdef ZV_TABLES_MIT_DB
#include "calc/tables/datenbank.h"
#include "calc/tables/tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "platform/xbase/relation.h"
#endif

namespace {

const char* const kNichtGefunden =
    "Folgende Feuerstätte wurde in der Datenbank nicht gefunden:\n%s\n%s\n%s\n%s\nÜberprüfen Sie bitte, die "
    "Schreibweise der Feuerstätte.";
const char* const kMehrfach =
    "In der Datenbank kommt folgender Wärmeerzeuger:\n%s\n%s\n%s\n%s\nmehrfach vor.\nÜberprüfen Sie bitte, ob die "
    "richtige Feuerstätte gesetzt wurde.";

#ifdef ZV_TABLES_MIT_DB
CWaermeDBTabelle* Tabelle() {
  CDatenbank* db = zv::plant::Datenbank();
  if (!db || !db->m_pWaermeDB || !db->m_pWaermeDB->IstOffen()) return nullptr;
  return db->m_pWaermeDB.get();
}
#endif

}  // namespace

std::string CWaerme::SuchJahr(const std::string& baujahr) {
  if (zv::text::charCount(baujahr) >= 4) return baujahr;
  const long jahr = zv::text::parseLong(baujahr);
  // A one-digit year is a year of its decade: "5" is 2005, not 205.
  std::string text = baujahr;
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') text = "0" + text;
  return (jahr >= 50 ? "19" : "20") + text;
}

void CWaerme::LadeAusDatenbank() {
#ifdef ZV_TABLES_MIT_DB
  if (!m_Aufbau) m_Aufbau = zv::plant::Abfrage().Aufbau();
  if (CWaermeDBTabelle* t = Tabelle()) LadeAusDatenbank(*t);
#endif
}

void CWaerme::LadeAusDatenbank([[maybe_unused]] CWaermeDBTabelle& tabelle) {
#ifdef ZV_TABLES_MIT_DB
  if (!m_Aufbau) m_Aufbau = zv::plant::Abfrage().Aufbau();
  CWaermeDBTabelle* t = &tabelle;
  auto zahl = [t](const char* f) { return t->Spalte(f).Zahl(); };
  auto ganz = [t](const char* f) { return static_cast<int>(t->Spalte(f).Ganz()); };
  auto flag = [t](const char* f) { return static_cast<std::uint16_t>(t->Spalte(f).Ganz() & 0xFFFF); };
  m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(std::max(0, ganz("BRST"))));
  m_QnVL.Wert = zahl("QN");
  m_QfVL.Wert = zahl("QF");
  m_EtaVL.Wert = zahl("ETA");
  m_CO2VL.Wert = zahl("CO2");
  m_MassenstromVL.Wert = zahl("M");
  m_TwVL.Wert = zahl("TW");
  m_PwVL.Wert = zahl("PW");
  m_PwuVL.Wert = zahl("PWU");
  m_QfVL.Status = flag("QF_F");
  m_EtaVL.Status = flag("ETA_F");
  m_CO2VL.Status = flag("CO2_F");
  m_MassenstromVL.Status = flag("M_F");
  m_PwVL.Status = flag("PW_F");
  m_Teillast.Wert = ganz("TLFLAG");
  m_QnTL.Wert = zahl("QN_TL");
  m_QfTL.Wert = zahl("QF_TL");
  m_EtaTL.Wert = zahl("ETA_TL");
  m_CO2TL.Wert = zahl("CO2_TL");
  m_MassenstromTL.Wert = zahl("M_TL");
  m_TwTL.Wert = zahl("TW_TL");
  m_PwTL.Wert = zahl("PW_TL");
  m_PwuTL.Wert = zahl("PWU_TL");
  m_QfTL.Status = flag("QF_F_TL");
  m_EtaTL.Status = flag("ETA_F_TL");
  m_CO2TL.Status = flag("CO2_F_TL");
  m_MassenstromTL.Status = flag("M_F_TL");
  m_PwTL.Status = flag("PW_F_TL");
  m_Querschnittsform.Wert = ganz("QFORM");
  m_Durchmesser.Wert = zahl("DHW");
  m_Seite1.Wert = zahl("L1");
  m_Seite2.Wert = zahl("L2");
  m_DurchmesserLuft.Wert = t->HatFeld("DHA") ? zahl("DHA") : 0.0;
  m_OeffnungBreite.Wert = zahl("FEU_BR");
  m_OeffnungHoehe.Wert = zahl("FEU_H");
  m_Hersteller.Text = t->Spalte("HERSTELLER").Text();
  m_Typ.Text = t->Spalte("TYP").Text();
  m_Baujahr.Text = t->Spalte("BAUJAHR").Text();
  m_CeNr.Text = t->Spalte("CENR").Text();
  m_QnModus = static_cast<std::uint32_t>(ganz("VOLFLAG"));
  m_O2StattCO2 = static_cast<std::uint32_t>(ganz("VOLO2"));
  m_PwuStattPw = static_cast<std::uint32_t>(ganz("PWUFLAG"));
  m_LuftVerhaeltnis.Wert = zahl("BETA");
  m_Luftanschluss.Wert = ganz("KONZ");
  m_OeffnungFlaeche.Wert = m_OeffnungHoehe.Wert * m_OeffnungBreite.Wert;
  m_AllesNeu.Wert = 0;
  if (Sonderart() == 1) {
    m_LuftVerhaeltnis.Status = 2;
    BerechneLuftVerhaeltnis();
  } else {
    m_LuftVerhaeltnis.Status = 0;
  }
  if (t->HatFeld("PFMAX")) {
    const double p = zahl("PFMAX");
    m_UnterdruckMaxVL.Wert = m_UnterdruckMaxTL.Wert = p;
    m_UnterdruckGrenze.Wert = p != 0.0 ? 1 : 0;
  } else {
    m_UnterdruckMaxVL.Wert = m_UnterdruckMaxTL.Wert = 0.0;
    m_UnterdruckGrenze.Wert = 0;
  }
  double a = m_Flaeche.Wert, u = m_Umfang.Wert, dh = m_Durchmesser.Wert;
  zv::plant::intern::QuerschnittInnen(m_Durchmesser.Wert, m_Seite1.Wert, m_Seite2.Wert, m_Querschnittsform.Wert, a,
                                      u, dh);
  m_Flaeche.Wert = a;
  m_Umfang.Wert = u;
  m_Durchmesser.Wert = dh;
#endif
}

void CWaerme::SucheInDatenbank() {
  const std::string jahr = SuchJahr(m_Baujahr.Text);
  // The fourth line of both messages: the two texts it was built from are
  // never filled, so it shows one blank.
  const std::string vierte = " ";
#ifdef ZV_TABLES_MIT_DB
  CWaermeDBTabelle* t = Tabelle();
  bool gefunden = false;
  if (t) {
    // Maker and type enter as quoted literals: no character of them can end
    // the literal or add to the expression.
    const std::string filter = GleichText("HERSTELLER", m_Hersteller.Text) + " .AND. " +
                               GleichText("TYP", m_Typ.Text) +
                               zv::text::format(" .AND. BRST=%d .AND. QN=%.6f", Brennstoffsatz().BRSTNR, m_QnVL.Wert);
    t->SetFilterWaermeDB(filter, "");
    zv::xbase::Relation* r = t->Relation();
    gefunden = r && r->top();
    if (gefunden) {
      LadeAusDatenbank();
      if (m_Baujahr.Text != jahr) {
        long anzahl = 1;
        while (r->skip(1)) ++anzahl;
        if (anzahl >= 2) {
          kwx::messages().info(zv::text::format(kMehrfach, m_Hersteller.Text.c_str(), m_Typ.Text.c_str(),
                                                jahr.c_str(), vierte.c_str()));
        }
        r->top();
      }
    }
    t->SetFilterWaermeDB("", "");
  }
  if (!gefunden) {
    kwx::messages().info(zv::text::format(kNichtGefunden, m_Hersteller.Text.c_str(), m_Typ.Text.c_str(),
                                          jahr.c_str(), vierte.c_str()));
    m_AusDatenbank = 0;
    m_Status = 2;
    return;
  }
#else
  kwx::messages().info(zv::text::format(kNichtGefunden, m_Hersteller.Text.c_str(), m_Typ.Text.c_str(), jahr.c_str(),
                                        vierte.c_str()));
  m_AusDatenbank = 0;
  m_Status = 2;
  return;
#endif
  std::string m;
  m_Status = PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
}

void CWaerme::SucheNachVorlage(const CWaerme& v) {
  m_Hersteller.Text = v.m_Hersteller.Text;
  m_Typ.Text = v.m_Typ.Text;
  m_Baujahr.Text = v.m_Baujahr.Text;
  m_Brennstoff.Wert = v.m_Brennstoff.Wert;
  m_QnVL.Wert = v.m_QnVL.Wert;
  SucheInDatenbank();
}

void CWaerme::ImportiereText(const std::string& pfad) {
  {
    CWaerme neu(m_Aufbau);
    *this = neu;
  }
  const char* const s = "Feuerstätte-1";
  auto text = [&](const char* key) {
    std::string v = zv::profile::readProfileString(pfad, s, key, "");
    return zv::text::charCount(v) > 1023 ? zv::text::fitWidth(v, 1023) : v;
  };
  auto zahl = [&](const char* key) { return TextNachDouble(zv::profile::readProfileString(pfad, s, key, "0")); };
  m_Hersteller.Text = text("Hersteller");
  m_Typ.Text = text("Typ");
  m_Baujahr.Text = text("Baujahr");
  m_QnVL.Wert = zahl("QN");
  if (m_QnVL.Wert == 0.0) m_QnVL.Wert = zahl("QNMAX");
  m_QnTL.Wert = zahl("QNMIN");
  const std::string art = text("BrennerArt");
  const std::string b = text("Brennstoff");
  int nummer = 0;
  if (b == "Erdgas" || b == "Stadtgas")
    nummer = art == "ohne Gebläse" ? 1 : 0;
  else if (b == "Flüssiggas/-Luftgemisch")
    nummer = art == "ohne Gebläse" ? 5 : 4;
  else if (b == "Heizöl")
    nummer = 6;
  else if (b == "Holz")
    nummer = 11;
  m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(nummer));
  SucheInDatenbank();
  std::string m;
  m_Status = PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
}
