// The letter of the missing-generator report: the appliance as entered on
// the heat-generator page, asked for by e-mail at the database service.
// Plain C++, no Qt; the page hands the message to the mail layer.
#pragma once

#include <string>

#include "platform/mail/mail.h"

class CWaerme;

namespace zv::dlg::waerme {

// The sender's address block (from "Anwender.dat") and the versions named
// in the letter.
struct BriefAbsender {
  std::string name1, name2, strasse, plzOrt, tel;
  std::string programm;      // executable name
  std::string version;       // program version text
  int datenbankVersion = 0;  // version of the heat-generator database
};

// The service address the report goes to when the profile names none
// ("WRZ"/"Email").
inline constexpr const char* kDatenbankDienst = "waermeerzeuger-datenbank@tarvelin.invalid";

// The data block: one line per value, label, " : ", value, "\n".
// `offenerKamin` is the structure's appliance kind 1, `mehrfach` the
// plant's multiple occupancy.
std::string Datenblock(CWaerme& w, bool offenerKamin, bool mehrfach);

// Body (with the data block) and signature.
std::string Brieftext(CWaerme& w, bool offenerKamin, bool mehrfach, const BriefAbsender& absender);

// The message: subject "Feuerstätte nicht in Datenbank", the letter as
// text, one recipient To, a receipt requested.
zv::mail::Message Nachricht(CWaerme& w, bool offenerKamin, bool mehrfach, const BriefAbsender& absender,
                            const std::string& empfaenger);

}  // namespace zv::dlg::waerme
