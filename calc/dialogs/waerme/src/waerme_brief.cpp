#include "calc/dialogs/waerme/waerme_brief.h"

#include "calc/plant/waerme.h"
#include "platform/text/cformat.h"

namespace zv::dlg::waerme {

namespace {

std::string Druck(CWDouble& v) {
  std::string t;
  v.GetDruckText(t, false);
  return t;
}

void Zeile(std::string& b, const std::string& label, const std::string& wert) {
  b += label + " : " + wert + "\n";
}

// Full load, " / " and part load when part load is on, then the unit.
void Zweifach(std::string& b, const std::string& label, CWDouble& vl, CWDouble& tl, bool teillast,
              bool blankVorEinheit = false) {
  std::string wert = Druck(vl);
  if (teillast) wert += " / " + Druck(tl);
  wert += (blankVorEinheit ? " " : "") + vl.GetEinheitName();
  Zeile(b, label, wert);
}

void Einfach(std::string& b, const std::string& label, CWDouble& v) { Zeile(b, label, Druck(v) + v.GetEinheitName()); }

const char* FormName(int form) {
  switch (form) {
    case 0: return "rund";
    case 1: return "quadratisch";
    case 2: return "rechteckig";
    case 3: return "oval";
    default: return "";
  }
}

const char* AnschlussName(int code) {
  switch (code) {
    case 1: return "konzentrisch";
    case 2: return "separat";
    default: return "-";
  }
}

}  // namespace

std::string Datenblock(CWaerme& w, bool offenerKamin, bool mehrfach) {
  std::string b;
  const bool tl = w.m_Teillast.Wert != 0;
  Zeile(b, "Hersteller", w.m_Hersteller.Text);
  Zeile(b, "Typ", w.m_Typ.Text);
  Zeile(b, "Bau-/Erfassungsjahr", w.m_Baujahr.Text);
  Zeile(b, "Beschreibung", w.m_Beschreibung.Text);
  Zeile(b, "Brennstoff", w.GetBrennstoffText());
  if (mehrfach) Zeile(b, "Art", w.GetGeraeteArtText());
  if (offenerKamin) {
    Einfach(b, "Feuerraumöffnung - Breite", w.m_OeffnungBreite);
    Einfach(b, " - Höhe", w.m_OeffnungHoehe);
    Einfach(b, "- Fläche", w.m_OeffnungFlaeche);
  } else if (w.m_QnModus == 0) {
    Zweifach(b, "Nennwärmeleistung", w.m_QnVL, w.m_QnTL, tl);
    Zweifach(b, "Wirkungsgrad", w.m_EtaVL, w.m_EtaTL, tl);
    Zweifach(b, "Feuerungswärmeleistung", w.m_QfVL, w.m_QfTL, tl);
  } else {
    Zweifach(b, w.m_QnModus == 1 ? "Normvolumenstrom" : "Betriebsvolumenstrom", w.m_VolVL, w.m_VolTL, tl);
  }
  Zweifach(b, "Volumenkonzentration an CO2", w.m_CO2VL, w.m_CO2TL, tl);
  Zweifach(b, "Abgasmassenstrom", w.m_MassenstromVL, w.m_MassenstromTL, tl);
  Zweifach(b, "Abgastemperatur", w.m_TwVL, w.m_TwTL, tl);
  if (w.m_PwuStattPw == 0)
    Zweifach(b, "notwendiger Förderdruck", w.m_PwVL, w.m_PwTL, tl, true);
  else
    Zweifach(b, "Überdruck", w.m_PwuVL, w.m_PwuTL, tl);
  Zeile(b, "Verhältnis Luft-/Abgasmenge", Druck(w.m_LuftVerhaeltnis));
  const int form = w.m_Querschnittsform.Wert;
  Zeile(b, "Abgasstutzen - Form", FormName(form));
  if (form == 0) {
    Einfach(b, "- Durchmesser", w.m_Durchmesser);
  } else if (form == 1) {
    Einfach(b, "- Kantenlänge/hyd.Durchmesser", w.m_Seite1);
  } else if (form == 2 || form == 3) {
    Einfach(b, "- lichte Weite 1", w.m_Seite1);
    Einfach(b, "- lichte Weite 2", w.m_Seite2);
  }
  const int anschluss = w.m_Luftanschluss.Wert;
  Zeile(b, "Verbrennungsluftanschluss", AnschlussName(anschluss));
  if (anschluss != 0) Einfach(b, "hydraulischer Durchmesser", w.m_DurchmesserLuft);
  return b;
}

std::string Brieftext(CWaerme& w, bool offenerKamin, bool mehrfach, const BriefAbsender& a) {
  const std::string version =
      zv::text::format("%s (%s/%d)\n", a.programm.c_str(), a.version.c_str(), a.datenbankVersion);
  std::string text =
      "Sehr geehrte Damen und Herren,\n\nleider vermissen wir folgende Feuerstätte in der Datenbank:\n\n" +
      Datenblock(w, offenerKamin, mehrfach) +
      "\n\nBitte ergänzen Sie diesen Kessel in der Datenbank und senden Sie uns kostenlos ein Update zu.\n"
      "Für die von uns zur Verfügung gestellten Werte übernehmen wir keine Gewähr auf Richtigkeit.\n\n"
      "Mit freundlichen Grüßen\n" +
      a.name1 + "\n\nPS: Wir setzen folgende Version ein: " + version + "\n";
  text += std::string(80, '-') + "\n" + a.name1 + "\n" + a.name2 + "\n" + a.strasse + "\n" + a.plzOrt +
          "\nTel.: " + a.tel;
  return text;
}

zv::mail::Message Nachricht(CWaerme& w, bool offenerKamin, bool mehrfach, const BriefAbsender& a,
                            const std::string& empfaenger) {
  zv::mail::Message m;
  m.subject = "Feuerstätte nicht in Datenbank";
  m.text = Brieftext(w, offenerKamin, mehrfach, a);
  // An address the mail layer would refuse (empty, or not one address)
  // leaves the recipient to the mail program, which then asks for it.
  if (zv::mail::isValidAddress(empfaenger)) m.recipients.push_back({empfaenger, empfaenger, zv::mail::Recipient::Kind::To});
  m.receiptRequested = true;
  return m;
}

}  // namespace zv::dlg::waerme
