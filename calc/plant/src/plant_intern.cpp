#include "calc/plant/src/plant_intern.h"

#include "calc/plant/umfeld.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::plant {

// The program-wide calculation kind (1 restrictive, the start value).
int g_Restriktiv = 1;

namespace intern {

void QuerschnittInnen(double d, double a, double b, int form, double& flaeche, double& umfang, double& dh) {
  const double pi = 3.141592654;
  switch (form) {
    case 0:
      flaeche = pi * d * d / 4.0;
      umfang = pi * d;
      dh = d;
      break;
    case 1:
      flaeche = a * a;
      umfang = 4.0 * a;
      dh = a;
      break;
    case 2:
    case 3:
      if (a == 0.0 || b == 0.0) return;
      flaeche = form == 2 ? a * b : pi * a * b / 4.0;
      umfang = form == 2 ? 2.0 * (a + b) : pi * (a + b) / 2.0;
      dh = 4.0 * flaeche / umfang;
      break;
    default:
      break;
  }
}

std::string QFormText(int form) {
  static const char* const w[] = {"RUND", "QUADRAT", "RECHTECK", "OVAL"};
  return (form >= 0 && form <= 3) ? w[form] : "";
}

CAusgabeZeile* NeueZeile(CAusgabeListe& liste, int a, int b, int c, int art) {
  auto z = std::make_unique<CAusgabeZeile>();
  z->Nummer = zv::text::format("%02d.%d.%d", a, b, c);
  z->Art = art;
  liste.push_back(std::move(z));
  return liste.back().get();
}

void SetzeWert(int& zaehler, CAusgabeZeile* zeile, double wert) {
  if (zaehler >= 0 && zaehler < 5) zeile->Wert[zaehler] = zv::text::format("%.4f", wert);
  ++zaehler;
}

std::string Text(int id) { return zv::text::loadString(id); }

}  // namespace intern
}  // namespace zv::plant
