// The printed sketches: the plant sketch of the drawer tree in print style
// and the occupancy sketch of a multiple-occupancy plant with its function
// verdict, both drawn into the rectangle the report hands over.
#include <algorithm>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/skizze/navigate.h"
#include "platform/text/cformat.h"

namespace zv::skizze {

void CNavigate::DruckeSkizze(CSkizzenDC& dc, CSkizzenDC& ref, int left, int top, int right, int bottom,
                             int index) {
  g_Skizze.AktuellesDokument = reinterpret_cast<CZorvaneDoc*>(Abfrage(37, 0, 0));
  CZorvaneDoc* doc = g_Skizze.AktuellesDokument;
  const bool nl = doc && doc->Aufbau.m_Nebenluft.Wert != 0 && doc->Aufbau.NebenluftOrt() < 3;
  const int r = nl ? 40 : 0;
  int w = 0, v = 0, s = 0;
  ZaehleKomponenten(w, v, s);
  if (v == 3 && Abfrage(38, 0, 0) == 1) v = 2;
  if (Abfrage(33, 0, 0) != 0) --s;
  if (s <= 0) return;
  g_Skizze.SkizzeX = 20;
  g_Skizze.SkizzeY = 980;
  g_Skizze.VerbLaenge = (435 - r) / std::max(1, v);
  g_Skizze.SchornHoehe = 990 / s;
  g_Skizze.SkizzeRand = 60;
  g_Skizze.AnzahlWrz = w;
  g_Skizze.AnzahlVerb = v;
  g_Skizze.AnzahlSchorn = s;
  ref.Speichere();
  if (&dc != &ref) dc.Speichere();
  // y runs upwards from the rectangle's bottom edge.
  ref.SetzeAbbildung(1250, 1250, right - left, top - bottom, left, bottom);
  if (&dc != &ref) dc.SetzeAbbildung(1250, 1250, right - left, top - bottom, left, bottom);
  const Schrift schrift{"Arial", 27, 0, 400, 0};
  Waehle(dc, ref, schrift);
  ref.SetzeTransparent(true);
  dc.SetzeTransparent(true);
  g_Skizze.Zeilenhoehe = ref.TextHoehe() + ref.ZeilenAbstand();
  g_Skizze.FuerBildschirm = 1;
  Waehle(dc, ref, Stift{kSchwarz, 2, false});
  ZeichneBaum(dc, ref, static_cast<std::uint32_t>(index), 1);
  g_Skizze.FuerBildschirm = 0;
  if (&dc != &ref) dc.Stelle();
  ref.Stelle();
}

}  // namespace zv::skizze
