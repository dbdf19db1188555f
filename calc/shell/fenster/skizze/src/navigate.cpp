// The drawer base: tree, marks, hit tests, mappings, the drawing walk, the
// legend band and the labelled boxes.
#include "calc/shell/fenster/skizze/navigate.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "calc/document/zorvanedoc.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxbase.h"

namespace zv::skizze {

SkizzenLayout g_Skizze;
int CNavigate::s_Tiefe = 0;

const char* SkizzenText(unsigned id) {
  static const std::map<unsigned, const char*> texte = {
      {132, "linke Maustaste -> Eingabe Nebenluftvorrichtung"},
      {133, "linke Maustaste -> Eingabe Schornsteinkopf"},
      {239, "Skizze : Volllast/Einstellwert"},
      {240, "Skizze : Teillast"},
      {241, "Skizze : Teillast NLV aktiv"},
      {242, "Skizze : Volllast/Ein.wert NLV aktiv"},
      {10020, " (Belegung %d.%d)"},
      {10037, "erfüllt"},
      {10038, "nicht erfüllt"},
      {10268, "Navigator"},
      {10269, "Aufsatz"},
      {10270, "Belegungsskizze"},
      {10271, "Funktionstechnische Bewertung"},
      {10272, "Die Bedingungen nach EN 13384 Teil 2 sind alle erfüllt !"},
      {10273, "Die Bedingungen nach EN 13384 Teil 2 sind NICHT erfüllt !"},
      {10301, "entfällt"},
      {10374, "Kondensationswärme wurde berücksichtigt !"},
      {10460, "Auswahl der Beschriftung der Skizze (Volllast oder Teillast)."},
      {10556, "Nach Herstellerangaben ist bei Einbau eines Rauchsaugers lt. Anlage die Funktionssicherheit der "
               "Abgasanlage gewährleistet !"},
      {10557, "linke Maustaste -> Eingabe Rauchsauger"},
      {10594, "linke Maustaste -> Eingabe Wärmetauscher"},
      {10610, "linke Maustaste -> Eingabe Abluftöffnung"},
      {10697, "Nachweis"},
      {10698, "Waagr."},
      {10699, "Senkr."},
      {10700, "Diverse"},
      {10831, "Die Bedingungen sind alle erfüllt !"},
      {10832, "Die Bedingungen sind NICHT alle erfüllt !"},
      {10970, "Achtung: Es wurden nicht alle Betriebszustände überprüft."},
      {57345, "Drücken Sie F1, um Hilfe zu erhalten."},
      {61216, "linke Maustaste -> Eingabe Feuerstätte"},
      {61217, "linke Maustaste -> Eingabe Verbindungsstück"},
      {61218, "linke Maustaste -> Eingabe Schornstein"},
  };
  const auto it = texte.find(id);
  return it == texte.end() ? nullptr : it->second;
}

std::intptr_t Abfrage(unsigned nummer, std::intptr_t a, std::intptr_t b) {
  CZorvaneDoc* d = g_Skizze.AktuellesDokument ? g_Skizze.AktuellesDokument : CZorvaneDoc::Aktuell();
  return d ? d->Abfrage(nummer, a, b) : 0;
}

std::string AbfrageText(unsigned nummer, int a, int b) {
  const std::intptr_t p = Abfrage(nummer, a, b);
  return p ? *reinterpret_cast<const std::string*>(p) : std::string();
}

CNavigate::CNavigate(CKWXBase* komponente) : Komponente(komponente) {
  Symbolschrift = Schrift{"Symbol", -25, 0, 400, 0};
  g_Skizze.FarbDruck = ProfilLeseInt("LuL", "Farbe", 0);
  g_Skizze.FuerBildschirm = 0;
  g_Skizze.AnzahlSchorn = 0;
  g_Skizze.AnzahlVerb = 0;
  g_Skizze.AnzahlWrz = 0;
}

CNavigate::~CNavigate() {
  // The chain is destroyed iteratively, so that a long plant cannot
  // exhaust the stack.
  std::unique_ptr<CNavigate> n = std::move(Naechster);
  while (n) n = std::move(n->Naechster);
  if (!Metadatei.empty()) std::remove(Metadatei.c_str());
}

void CNavigate::ZeichneGebaeude(CSkizzenDC&, CSkizzenDC&, std::uint32_t, int) {}

// ---- tree ----

void CNavigate::Einfuegen(std::unique_ptr<CNavigate>* kette, std::unique_ptr<CNavigate> neu) {
  std::unique_ptr<CNavigate>* p = kette;
  while (*p) {
    CNavigate* d = p->get();
    if (d->Art == ART_ABZWEIGE && !d->AbzweigZu) {
      const int art = neu->Art;
      Einfuegen(&d->Zweig, std::move(neu));
      if (art == ART_WAERME || art == ART_NEBENLUFT) d->AbzweigZu = 1;
      return;
    }
    p = &d->Naechster;
  }
  *p = std::move(neu);
}

void CNavigate::ZaehleKomponenten(int& waerme, int& verb, int& schorn) const {
  for (const CNavigate* d = this; d; d = d->Naechster.get()) {
    if (d->Art == ART_WAERME) ++waerme;
    else if (d->Art == ART_VERB) ++verb;
    else if (d->Art == ART_SCHORN) ++schorn;
    if (d->Zweig) d->Zweig->ZaehleKomponenten(waerme, verb, schorn);
  }
}

// ---- marks ----

void CNavigate::SetzeKennung(int art, int belegung, int nummer, int zustand) {
  Art = art;
  AuswahlBelegung = belegung;
  AuswahlNummer = nummer;
  Zustand = zustand;
}

namespace {
// True when the search of that chain stops (a numbered drawer was found).
bool Markiere(CNavigate* d, int art, int nummer, int zustand) {
  for (; d; d = d->Naechster.get()) {
    if (d->Zweig && Markiere(d->Zweig.get(), art, nummer, zustand)) return true;
    if (d->Art == art) {
      if (nummer == 0) d->Zustand = zustand;
      else if (d->Nummer == nummer) {
        d->Zustand = zustand;
        return true;
      }
    }
  }
  return false;
}
}  // namespace

void CNavigate::SetzeZustand(int art, int nummer, int zustand) { Markiere(this, art, nummer, zustand); }

void CNavigate::LoescheZustand() {
  for (CNavigate* d = this; d; d = d->Naechster.get()) {
    d->Zustand = 0;
    if (d->Zweig) d->Zweig->LoescheZustand();
  }
}

int CNavigate::GetZustand(int art, int belegung, int nummer) const {
  return Art == art && AuswahlBelegung == belegung && AuswahlNummer == nummer ? Zustand : 0;
}

// ---- hit tests ----

CNavigate* CNavigate::SucheKnoten(int x, int y) {
  if (Treffer.Enthaelt(x, y)) return this;
  if (Naechster)
    if (CNavigate* n = Naechster->SucheKnoten(x, y)) return n;
  if (Zweig)
    if (CNavigate* n = Zweig->SucheKnoten(x, y)) return n;
  return nullptr;
}

CNavPosM* CNavigate::SucheHotspot(int x, int y, int& versatz) {
  if (Breit) {
    if (versatz == -200) versatz = 0;
    else if (versatz == -1) versatz = 300;
  }
  for (auto& h : Hotspots)
    if (h->Rect.Enthaelt(x + versatz, y)) return h.get();
  return nullptr;
}

// ---- mappings ----

int SkizzenAusdehnungMF(int belegungen) { return belegungen > 5 ? 250 * belegungen : 1250; }

void SkizzeDPtoLP(int w, int h, int& x, int& y) {
  // Window extent 1250 x 1250, viewport (w, -h), origin (0, h).
  if (w <= 0 || h <= 0) return;
  x = static_cast<int>(static_cast<long long>(x) * 1250 / w);
  y = static_cast<int>(static_cast<long long>(h - y) * 1250 / h);
}

void SkizzeDPtoLPMF(int w, int h, int belegungen, int& x, int& y) {
  if (w <= 0 || h <= 0) return;
  const int e = SkizzenAusdehnungMF(belegungen);
  x = static_cast<int>(static_cast<long long>(x) * e / w);
  y = static_cast<int>(static_cast<long long>(y) * e / h);
}

// ---- value popup ----

void CNavigate::ZeigeWerteInfo(WerteInfo& info, int artUeberschreiben, CKWXBase* sauger) {
  const int art = artUeberschreiben != -1 ? artUeberschreiben : Art;
  CKWXBase* quelle = art == ART_SAUGER ? sauger : Komponente;
  info.Verberge();
  info.ZeigeWerte(quelle, 200, g_Skizze.WerteBreite, g_Skizze.FallKennung, Treffer, art, 1250, 1250);
}

void CNavigate::ZeigeWerteInfoMF(WerteInfo& info, CKWXBase* komponente, int art, const Rechteck& rect,
                                 int versatz) {
  if (!komponente) return;
  const int e = Belegungstabelle ? SkizzenAusdehnungMF(Belegungstabelle->m_AnzBelegungen.Wert) : 1250;
  Rechteck r{rect.left - versatz, e - rect.top, rect.right - versatz, e - rect.bottom};
  r = r.Normiert();
  if (r == LetztesPopup) return;
  LetztesPopup = r;
  info.Verberge();
  info.ZeigeWerte(komponente, 200, g_Skizze.WerteBreite, g_Skizze.FallKennung, r, art, e, e);
}

bool CNavigate::VerbergeWerteInfo(WerteInfo* info) {
  LetztesPopup = Rechteck{};
  if (!info) return false;
  const bool war = info->Sichtbar();
  info->Verberge();
  return war;
}

// ---- drawing walk ----

void CNavigate::ZeichneBaum(CSkizzenDC& dc, CSkizzenDC& attr, std::uint32_t fall, int druck) {
  if (s_Tiefe == 0) {
    g_Skizze.WerteXNachweis = g_Skizze.WerteXWaagr = g_Skizze.WerteXSenkr = g_Skizze.WerteXDiverse =
        g_Skizze.WerteLinks - 2;
    if (!(druck && ProfilLeseInt("LuL", "Gebauede", 1) == 0)) ZeichneGebaeude(dc, attr, fall, druck);
    ZeichneLegende(dc, attr);
  }
  ++s_Tiefe;
  if (Naechster) Naechster->ZeichneBaum(dc, attr, fall, druck);
  if (Zweig) Zweig->ZeichneBaum(dc, attr, fall, druck);
  ZeichneSymbol(dc, attr, fall, druck);
  --s_Tiefe;
}

void CNavigate::Waehle(CSkizzenDC& dc, CSkizzenDC& attr, const Stift& s) {
  attr.SetzeStift(s);
  if (&attr != &dc) dc.SetzeStift(s);
}
void CNavigate::Waehle(CSkizzenDC& dc, CSkizzenDC& attr, const Pinsel& p) {
  attr.SetzePinsel(p);
  if (&attr != &dc) dc.SetzePinsel(p);
}
void CNavigate::Waehle(CSkizzenDC& dc, CSkizzenDC& attr, const Schrift& f) {
  attr.SetzeSchrift(f);
  if (&attr != &dc) dc.SetzeSchrift(f);
}

Pinsel CNavigate::Fuellung(int druck, Farbe farbe, const Pinsel& schlicht) {
  if (druck && !g_Skizze.FarbDruck) return schlicht;
  return Pinsel::Fest(farbe);
}

void ZeichneTextImRechteck(CSkizzenDC& dc, const std::string& text, int l, int t, int r, int b, bool senkrecht) {
  const Schrift vorher = dc.AktSchrift();
  if (senkrecht) {
    dc.SetzeSchrift(Schrift{"Courier", 25, 0, 800, 0});
    std::string spalte;
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // One character per line; a UTF-8 sequence stays together.
      std::size_t len = 1;
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      spalte += text.substr(i, len) + "\n";
      i += len - 1;
      ++n;
    }
    const int h = dc.TextHoehe();
    // The column is centred in the strip (y upwards: top > bottom).
    t = t - (t - n * h - b) / 2;
    dc.TextImRechteck(Rechteck{l, t, r, b}, spalte, kFMitte);
    dc.SetzeSchrift(vorher);
    return;
  }
  dc.TextImRechteck(Rechteck{l, t, r, b}, text, kFMitte | kFVMitte | kFEinzeilig);
}

void CNavigate::ZeichneStreifenText(CSkizzenDC& dc, unsigned id, int l, int t, int r, int b, bool senkrecht) {
  const char* text = SkizzenText(id);
  ZeichneTextImRechteck(dc, text ? text : "", l, t, r, b, senkrecht);
}

void CNavigate::ZeichneLegende(CSkizzenDC& dc, CSkizzenDC& attr) {
  if (g_Skizze.FuerBildschirm != 1) return;
  g_Skizze.WerteBreite = (900 - g_Skizze.WerteLinks) / 4 + 4;
  g_Skizze.WerteHoehe = 235;
  const Pinsel vorher = attr.AktPinsel();
  Waehle(dc, attr, Pinsel::Fest({0, 0, 255}));
  dc.Rechteck(Rechteck{0, 1250, 25, 310});
  Waehle(dc, attr, vorher);
  const Farbe text = attr.Textfarbe();
  attr.SetzeTextfarbe(kWeiss);
  if (&attr != &dc) dc.SetzeTextfarbe(kWeiss);
  ZeichneStreifenText(dc, 10697, 0, 1250, 25, 1015, true);
  ZeichneStreifenText(dc, 10698, 0, 1015, 25, 780, true);
  ZeichneStreifenText(dc, 10699, 0, 780, 25, 545, true);
  ZeichneStreifenText(dc, 10700, 0, 545, 25, 310, true);
  attr.SetzeTextfarbe(text);
  if (&attr != &dc) dc.SetzeTextfarbe(text);
}

void CNavigate::ZeichneKasten(CSkizzenDC& dc, int links, int oben, const std::string& titel, int druck) {
  const Pinsel vorher = dc.AktPinsel();
  if (!druck) dc.SetzePinsel(Pinsel::Fest({255, 255, 192}));
  dc.Rechteck(Rechteck{links, oben, links + g_Skizze.WerteBreite, oben - g_Skizze.WerteHoehe});
  if (!druck) dc.SetzePinsel(Pinsel::Fest({0, 255, 0}));
  dc.Rechteck(Rechteck{links, oben, links + g_Skizze.WerteBreite, oben - g_Skizze.WerteTitelHoehe});
  ZeichneTextImRechteck(dc, titel, links, oben, links + g_Skizze.WerteBreite, oben - g_Skizze.WerteTitelHoehe,
                        false);
  dc.SetzePinsel(vorher);
}

void CNavigate::ZeichneKastenMitId(CSkizzenDC& dc, int links, int oben, unsigned id, int druck) {
  const char* t = SkizzenText(id);
  ZeichneKasten(dc, links, oben, t ? t : "", druck);
}

std::string CNavigate::PositionText() const {
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, " %d", Nummer);
  return puffer;
}

}  // namespace zv::skizze
