#include "quote/druck/druckeinstellungen.h"

#include <cstdlib>

#include "platform/report/form.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/druck/druck_texte.h"
#include "quote/druck/qebprint.h"

namespace qdruck {

namespace {

zv::profile::IniFile& Profil() { return QebUmgebung().Profil; }

// A margin in the profile: set when it reads as a number other than 0.
bool RandGesetzt(const std::string& text, double& wert) {
  if (text.empty()) return false;
  // Profiles keep "." whatever the desktop's separator.
  std::size_t gelesen = 0;
  const double w = zv::text::parseDouble(text, &gelesen);
  if (gelesen == 0 || w == 0.0) return false;
  wert = w;
  return true;
}

}  // namespace

std::vector<std::string> Hauptformulare() {
  // A key the profile does not hold names the form the print takes then.
  static const struct {
    const char* key;
    const char* standard;
  } kFormulare[] = {{"Formular1", "qeb.LST"},
                    {"FormularAus", "qebaus.lst"},
                    {"FormularBest", "qebbe.lst"},
                    {"FormularSkiz", "qebskizz.lst"}};
  std::vector<std::string> f;
  for (const auto& k : kFormulare) f.push_back(Profil().getString("LUL", k.key, k.standard));
  return f;
}

std::string DruckerDatei(int nr) {
  CQEBDoc* doc = QebUmgebung().Dokument;
  const std::string temp = doc ? CQEBApp(*doc).GetTempPath() : std::string("/tmp/");
  return temp + "QEB" + (nr == 1 ? "_PRT_1.prt" : "_PRT_2.prt");
}

std::string DruckerName(int nr) {
  RegistriereDruckTexte();
  return Profil().getString("LuL", nr == 1 ? "Drucker1" : "Drucker2",
                            zv::text::loadString(nr == 1 ? IDS_DRUCK_DRUCKER1 : IDS_DRUCK_DRUCKER2));
}

void DruckerDefinieren(int nr, const zv::report::PrinterSettings& drucker, CQEBDoc& doc) {
  QebProfilSchreiben("LuL", nr == 1 ? "Drucker1" : "Drucker2", drucker.printerName);
  const std::string datei = DruckerDatei(nr);
  // The printer file of printer N records the choice also without any form.
  zv::report::writePrinterFile(datei, drucker);
  for (const std::string& name : Hauptformulare()) {
    if (name.empty()) continue;
    CQEBPrint druck;
    // The printer is the user's: it goes beside his copy of the form.
    const std::string form = CQEBPrint::FormularZumAendern(name);
    if (form.empty()) continue;
    auto job = druck.OpenJob(doc, form);  // design mode: the designer first
    job->setPrinter(drucker);
    zv::report::writePrinterFile(zv::report::formPrinterFile(form), drucker);
    job->storePrinterConfiguration(datei);
  }
}

Seitenraender LeseSeitenraender() {
  Seitenraender r;
  const std::string oben = Profil().getString("LuL", "RandOben", "");
  const std::string links = Profil().getString("LuL", "RandLinks", "");
  const std::string form = Hauptformulare().front();
  if (form.empty()) return r;
  const auto f = zv::report::loadForm(CQEBPrint::FormularPfad(form));
  // The form's offsets are millimetres, the margins centimetres.
  if (!RandGesetzt(oben, r.oben)) r.oben = f ? f->offsetY / 10.0 : 0.0;
  if (!RandGesetzt(links, r.links)) r.links = f ? f->offsetX / 10.0 : 0.0;
  return r;
}

bool SchreibeSeitenraender(const Seitenraender& r, std::string* meldung, int* feld,
                           std::vector<std::string>* meldungen) {
  RegistriereDruckTexte();
  const bool obenFalsch = r.oben > kRandMax || r.oben < 0.0;
  if (obenFalsch || r.links > kRandMax || r.links < 0.0) {
    if (meldung) *meldung = zv::text::format(zv::text::loadString(IDS_DRUCK_RAND_BEREICH).c_str(), 0.0, kRandMax);
    if (feld) *feld = obenFalsch ? 1 : 2;
    return false;
  }
  const std::vector<std::string> formulare = Hauptformulare();
  QebProfilSchreiben("LuL", "RandOben", zv::text::format("%.3f", r.oben));
  QebProfilSchreiben("LuL", "RandLinks", zv::text::format("%.3f", r.links));
  for (const std::string& name : formulare) {
    if (name.empty()) {
      if (meldungen) meldungen->push_back(zv::text::loadString(IDS_DRUCK_RAND_FEHLER) + name);
      continue;
    }
    // Only the offsets of the form's page line change; a form that cannot
    // be read or written is left as it is.
    const std::string form = CQEBPrint::FormularZumAendern(name);
    if (!form.empty()) zv::report::setFormOffsets(form, r.links * 10.0, r.oben * 10.0);
  }
  return true;
}

}  // namespace qdruck
