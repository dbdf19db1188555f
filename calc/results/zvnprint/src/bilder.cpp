// The objects the program draws into the report: the plant sketch, the
// function sketch of multiple occupancy, the fan diagram and the footer.
#include <algorithm>

#include "calc/document/zorvanedoc.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "platform/profile/inifile.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"

using zv::report::Canvas;
using zv::report::Color;
using zv::report::FontSpec;
using zv::report::HAlign;
using zv::report::NoticeAnswer;
using zv::report::PointMm;
using zv::report::RectMm;
using zv::report::VAlign;

namespace {

const Color kSchwarz{0, 0, 0, 255};
const Color kGrau{225, 225, 225, 255};
const Color kRauch{150, 150, 150, 255};

void Schrift(Canvas& c, double pt, bool fett = false) {
  FontSpec f;
  f.family = "Arial";
  f.sizePt = pt;
  f.bold = fett;
  c.setFont(f);
}

// A schematic of the flue path: the chimney rising to the outlet with its
// sections from the bottom (ordered by their number), each heat generator
// to the left with its connecting piece joining the chimney at the foot of
// the section of its occupancy (single occupancy: the lowest section).
// Appliances of one occupancy stand side by side; each part is labelled.
void ZeichneAnlage(Canvas& c, const RectMm& r, CZorvaneDoc& doc) {
  c.save();
  c.setPen(kSchwarz, 0.3);
  c.setNoBrush();
  c.drawRect(r);
  const double schX = r.x + r.w * 0.62, schB = std::min(14.0, r.w * 0.1);
  const double oben = r.y + 12, unten = r.bottom() - 8;
  std::vector<CSchorn*> abschnitte;
  for (auto& s : doc.SchornListe)
    if (s) abschnitte.push_back(s.get());
  std::stable_sort(abschnitte.begin(), abschnitte.end(),
                   [](const CSchorn* a, const CSchorn* b) { return a->Belegung < b->Belegung; });
  const int n = std::max<int>(1, static_cast<int>(abschnitte.size()));
  const double hAbschnitt = (unten - oben) / n;
  Schrift(c, 7);
  for (int i = 0; i < n; ++i) {
    const double y0 = unten - (i + 1) * hAbschnitt;
    c.setBrush(i % 2 ? kGrau : Color{240, 240, 240, 255});
    c.drawRect(RectMm{schX, y0, schB, hAbschnitt});
    if (i < static_cast<int>(abschnitte.size()))
      c.drawText(PointMm{schX + schB + 2, y0 + hAbschnitt / 2},
                 "Abschnitt " + std::to_string(i + 1) + ": " + CZvnPrint::QuerschnittText(*abschnitte[i]),
                 HAlign::Left, VAlign::Middle);
  }
  // Outlet with rising flue gas.
  c.setPen(kRauch, 0.4);
  c.drawPolyline({{schX + schB / 2, oben}, {schX + schB / 2 - 2, oben - 4}, {schX + schB / 2 + 2, oben - 8}});
  c.setPen(kSchwarz, 0.3);
  c.drawText(PointMm{schX + schB + 2, oben - 4}, "Mündung", HAlign::Left, VAlign::Middle);
  // Where an occupancy joins the chimney: the foot of its section.
  auto fussHoehe = [&](int belegung) {
    int index = 0;
    if (doc.Mehrfachbelegung)
      for (int i = 0; i < static_cast<int>(abschnitte.size()); ++i)
        if (abschnitte[i]->Belegung == belegung) index = i;
    return unten - index * hAbschnitt;
  };
  // Heat generators: one row per occupancy, side by side by position.
  int jeBelegung = 1;
  for (const auto& w : doc.WaermeListe)
    if (w) jeBelegung = std::max<int>(jeBelegung, doc.Mehrfachbelegung ? w->Position : 1);
  const double spalte = (schX - r.x - 8) / jeBelegung;
  const double bw = std::min(22.0, spalte - 6), bh = std::min(14.0, hAbschnitt * 0.45);
  for (int i = 0; i < static_cast<int>(doc.WaermeListe.size()); ++i) {
    const CWaerme* w = doc.WaermeListe[i].get();
    if (!w) continue;
    const int pos = doc.Mehrfachbelegung ? std::clamp<int>(w->Position, 1, jeBelegung) : 1;
    const double bx = r.x + 4 + (pos - 1) * spalte;
    const double fuss = fussHoehe(w->Belegung);
    // The box stands just above the section's foot; its connecting piece
    // leaves at its side and runs level into the chimney.
    const double by = std::clamp(fuss - bh - 2, oben, unten - bh);
    const double anschluss = by + bh / 2;
    c.setBrush(kGrau);
    c.drawRect(RectMm{bx, by, bw, bh});
    const std::string name = doc.Mehrfachbelegung
                                 ? zv::text::format("WE %d.%d", static_cast<int>(w->Belegung), static_cast<int>(w->Position))
                                 : "WE " + std::to_string(i + 1);
    c.drawText(PointMm{bx + bw / 2, by + bh / 2}, name, HAlign::Center, VAlign::Middle);
    c.drawLine(PointMm{bx + bw, anschluss}, PointMm{schX, anschluss});
  }
  if (!doc.VerbListe.empty() && doc.VerbListe.front())
    c.drawText(PointMm{r.x + 4, unten + 5}, "Verbindungsstück: " + CZvnPrint::QuerschnittText(*doc.VerbListe.front()),
               HAlign::Left, VAlign::Middle);
  c.restore();
}

// The function verdict of a multiple-occupancy plant: the state of the
// pressure and the temperature condition and the conclusion, as the
// listing's first chapter closes.
void ZeichneBewertung(Canvas& c, const RectMm& r, CZorvaneDoc& doc) {
  c.save();
  c.setPen(kSchwarz, 0.3);
  Schrift(c, 11, true);
  double y = r.y;
  c.drawText(PointMm{r.x + r.w / 2, y}, "Funktionstechnische Bewertung", HAlign::Center, VAlign::Top);
  y += c.lineHeight() + 1.5;
  Schrift(c, 9);
  const double zeile = c.lineHeight();
  if (doc.ErgebnisGueltig == 0) {
    c.drawText(PointMm{r.x + r.w / 2, y}, "Die Anlage ist nicht berechnet.", HAlign::Center, VAlign::Top);
    c.restore();
    return;
  }
  doc.Abfrage(35, 0, 0);
  // "Druckbedingung :\t\terfüllt\r\nTemperaturbedingung :\t\t...": one line
  // each, label and state in two columns.
  std::string rest = g_AbfrageText;
  while (!rest.empty()) {
    const auto ende = rest.find('\n');
    std::string z = rest.substr(0, ende);
    rest = ende == std::string::npos ? std::string() : rest.substr(ende + 1);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    const auto tab = z.find('\t');
    const std::string links = z.substr(0, tab);
    const std::string rechts = tab == std::string::npos ? std::string() : z.substr(z.find_first_not_of('\t', tab));
    c.drawText(PointMm{r.x + r.w / 2 - 2, y}, links, HAlign::Right, VAlign::Top);
    c.drawText(PointMm{r.x + r.w / 2 + 2, y}, rechts, HAlign::Left, VAlign::Top);
    y += zeile;
  }
  y += zeile * 0.5;
  const bool geprueft = doc.Abfrage(92, 0, 0) != 0;
  // The verdict of the proof (pressure and temperature condition), the same
  // the lines above and the listing state.
  const bool erfuellt = doc.SKopf.NachweisErfuellt() != 0;
  const bool ohneNorm = doc.Abfrage(72, 0, 0) != 0;
  std::string urteil;
  if (!geprueft)
    urteil = "Achtung: Es wurden nicht alle Betriebszustände überprüft.";
  else if (!ohneNorm)
    urteil = erfuellt ? "Die Bedingungen nach EN 13384 Teil 2 sind alle erfüllt !"
                      : "Die Bedingungen nach EN 13384 Teil 2 sind NICHT erfüllt !";
  else
    urteil = erfuellt ? "Die Bedingungen sind alle erfüllt !" : "Die Bedingungen sind NICHT alle erfüllt !";
  Schrift(c, 10, true);
  c.drawText(PointMm{r.x + r.w / 2, y}, urteil, HAlign::Center, VAlign::Top);
  y += c.lineHeight();
  if (doc.Abfrage(50, 0, 0) != 0) {
    Schrift(c, 8);
    c.drawText(PointMm{r.x + r.w / 2, y},
               "Nach Herstellerangaben ist bei Einbau eines Rauchsaugers lt. Anlage die Funktionssicherheit der "
               "Abgasanlage gewährleistet !",
               HAlign::Center, VAlign::Top);
  }
  c.restore();
}

void ZeichneSauger(Canvas& c, const RectMm& r, CZorvaneDoc& doc) {
  c.save();
  c.setPen(kSchwarz, 0.25);
  c.setNoBrush();
  const RectMm f{r.x + 10, r.y + 4, r.w - 14, r.h - 14};
  c.drawLine(PointMm{f.x, f.bottom()}, PointMm{f.right(), f.bottom()});
  c.drawLine(PointMm{f.x, f.bottom()}, PointMm{f.x, f.y});
  Schrift(c, 7);
  c.drawText(PointMm{f.right(), f.bottom() + 4}, "V [m³/h]", HAlign::Right, VAlign::Middle);
  c.drawText(PointMm{f.x - 2, f.y}, "p [Pa]", HAlign::Right, VAlign::Middle);
  std::vector<double> werte;
  for (auto& k : doc.Sauger.m_Kennwerte) werte.push_back(k.Wert);
  const double maxW = std::max(1e-9, *std::max_element(werte.begin(), werte.end()));
  std::vector<PointMm> kurve;
  for (std::size_t i = 0; i < werte.size(); ++i)
    kurve.push_back(PointMm{f.x + f.w * i / std::max<std::size_t>(1, werte.size() - 1),
                            f.bottom() - f.h * std::max(0.0, werte[i]) / maxW});
  c.setPen(kSchwarz, 0.35);
  c.drawPolyline(kurve);
  c.restore();
}

}  // namespace

std::string CZvnPrint::FussLinks(const CZorvaneDoc& doc) {
  const std::string name1 = zv::profile::readProfileString(AnwenderDatei(), "Anwender", "Name1", "");
  return name1 + zv::text::format(" / V-%s / Projekt :", "6.27") + doc.Projekt.Text(CProjekt::NUMMER);
}

std::string CZvnPrint::FussRechts(int seite) { return zv::text::format("Seite -%2d-", seite); }

NoticeAnswer CZvnPrint::ObjektCallback(zv::report::ObjectNotice& n, CZorvaneDoc& doc, zv::report::ReportJob* job) {
  const std::string_view name = n.object;
  if (!n.beforeDrawing) {
    // The room-air compound's tree, over what the form draws for the object.
    if (name == "VBLuft") {
      const double einheit = doc.LuftVerbund.SkizzenMassstab(n.rect.w, n.rect.h);
      doc.LuftVerbund.ZeichneSkizze(n.canvas, n.rect.x, n.rect.y, einheit);
    }
    return NoticeAnswer::Continue;
  }
  if (name == "FunktionSkizze") {
    ZeichneAnlage(n.canvas, n.rect, doc);
    return NoticeAnswer::Continue;
  }
  if (name == "SkizzeMETA") {
    if (job)
      job->setVariableDrawing("SkizzeMETA", [&doc](Canvas& c, const RectMm& r) { ZeichneAnlage(c, r, doc); });
    return NoticeAnswer::Continue;
  }
  if (name == "FunktionSkizzeMF") {
    // The sketch above, the function verdict of the whole plant below it.
    const double unten = std::min(45.0, n.rect.h * 0.3);
    RectMm skizze = n.rect;
    skizze.h -= unten;
    ZeichneAnlage(n.canvas, skizze, doc);
    ZeichneBewertung(n.canvas, RectMm{n.rect.x, skizze.bottom() + 3, n.rect.w, unten - 3}, doc);
    return NoticeAnswer::Handled;
  }
  if (name == "Rauchsauger") {
    ZeichneSauger(n.canvas, n.rect, doc);
    return NoticeAnswer::Handled;
  }
  if (name == "FUSS") {
    Canvas& c = n.canvas;
    c.save();
    c.setPen(kSchwarz, 0.2);
    c.drawLine(PointMm{n.rect.x, n.rect.y}, PointMm{n.rect.right(), n.rect.y});
    Schrift(c, 8);
    c.drawText(PointMm{n.rect.x, n.rect.bottom()}, FussLinks(doc), HAlign::Left, VAlign::Bottom);
    c.drawText(PointMm{n.rect.right(), n.rect.bottom()}, FussRechts(n.page), HAlign::Right, VAlign::Bottom);
    c.restore();
    return NoticeAnswer::Handled;
  }
  return NoticeAnswer::Continue;
}
