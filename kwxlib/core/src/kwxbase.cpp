#include "kwxlib/core/kwxbase.h"

#include "kwxlib/core/globals.h"
#include "kwxlib/core/werte.h"
#include "platform/text/cformat.h"

int CKWXBase::GetAnzeigeZeile(int&, std::string&, std::string&, std::string&, int, bool) { return 0; }

void CKWXBase::GetInfoText(std::string& text, int) { text.clear(); }

void CKWXBase::SpeichereEinheit(const CWerte& wert) {
  const unsigned einheit = wert.AnzeigeEinheit;
  ProfilSchreibeString(GetSektion(), zv::text::format("0x%04X", static_cast<unsigned>(wert.ControlId)),
                       zv::text::format("%u # 0x%04X", einheit, einheit));
}

std::uint16_t CKWXBase::LeseEinheit(int controlId, const std::string& vorgabe) {
  const std::string text =
      ProfilLeseString(GetSektion(), zv::text::format("0x%04X", static_cast<unsigned>(controlId)), vorgabe);
  return static_cast<std::uint16_t>(zv::text::parseLong(text));
}
