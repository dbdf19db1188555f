// What the printed quotation carries besides the document itself: the firm
// block, the remark and footer texts kept outside the quotation, and the
// print switches of the program session. (The documents' numbers are the
// project's, CQEBDoc::Belege; the seller's tax numbers the user's.) The
// program may fill it (SetzeDruckZusatz); everything is empty or off by
// default, the logo on.
#pragma once

#include <string>

namespace qdruck {

struct DruckZusatz {
  std::string FirmenName1, FirmenName2, FirmenStr, FirmenPLZ, FirmenOrt, FirmenTel, FirmenFax, FirmenURL,
      FirmenEMail, FirmenGeschaeftsfuehrer, FirmenGericht;
  std::string FirmenBank[2], FirmenBLZ[2], FirmenKontoNr[2], FirmenIBAN[2], FirmenBIC[2];
  // Remark texts printed in "BemerkungFlex", and the standard footer.
  std::string BemerkungFlex, ZusatzAngebot, ZusatzAusschreibung, StdFusstext;
  // Switches of the print options dialog the document does not store.
  bool NettoAngebot = false;
  int LiefernMontieren = -1;  // -1: profile "LUL"/"LiefernundMontieren"
  bool LogoDrucken = true;
  int VorschubJederSeite = 0;
};
void SetzeDruckZusatz(const DruckZusatz& zusatz);
const DruckZusatz& GetDruckZusatz();
DruckZusatz& DruckZusatzSchreiben();

}  // namespace qdruck
