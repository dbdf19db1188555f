#include "calc/physics/components/rohr_grenzen.h"

#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxbase.h"
#include "platform/text/cformat.h"

namespace {
constexpr std::uint16_t kM = 0x0500;
const int kEinheitIds[10] = {1036, 1039, 1196, 1043, 1044, 1051, 1047, 1088, 1198, 1089};
}  // namespace

void RohrGrenzen::Lese(CKWXBase& basis, const char* sektion, const char* lmax, const char* hmin,
                       const char* hmax) {
  const auto d = [sektion](const char* schluessel, const char* vorgabe) {
    return zv::text::parseDouble(ProfilLeseString(sektion, schluessel, vorgabe));
  };
  Lmin = d("Lmin", ".01");
  Lmax = d("Lmax", lmax);
  Hmin = d("Hmin", hmin);
  Hmax = d("Hmax", hmax);
  Dhmin = d("Dhmin", "0.05");
  Dhmax = d("Dhmax", "2.0");
  Wdwmax = d("Wdwmax", "10.0");
  Wamin = d("Wamin", "0.0001");
  Wamax = d("Wamax", "1.0");
  Rmin = d("Rmin", "0.0005");
  Rmax = d("Rmax", "0.005");
  R_VOR = d("R_VOR", "0.001");
  for (int i = 0; i < 10; ++i) Einheit[i] = basis.LeseEinheit(kEinheitIds[i], "1280 # 0x0500");
}

std::uint16_t RohrGrenzen::EinheitVon(int controlId) const {
  for (int i = 0; i < 10; ++i)
    if (kEinheitIds[i] == controlId) return Einheit[i];
  return kM;
}
