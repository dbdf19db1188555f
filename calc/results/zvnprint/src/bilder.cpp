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

// A schematic of the flue path: heat generators at the bottom (one column
// per occupancy), their connecting pieces, the chimney rising to the
// outlet, each part labelled with its cross section.
void ZeichneAnlage(Canvas& c, const RectMm& r, CZorvaneDoc& doc) {
  c.save();
  c.setPen(kSchwarz, 0.3);
  c.setNoBrush();
  c.drawRect(r);
  const double schX = r.x + r.w * 0.62, schB = std::min(14.0, r.w * 0.1);
  const double oben = r.y + 12, unten = r.bottom() - 8;
  // Chimney with its sections from bottom to top.
  std::vector<CSchorn*> abschnitte;
  for (auto& s : doc.SchornListe)
    if (s) abschnitte.push_back(s.get());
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
  // Heat generators and connecting pieces.
  const int wrz = std::max<int>(1, static_cast<int>(doc.WaermeListe.size()));
  const double spalte = (schX - r.x - 6) / wrz;
  for (int i = 0; i < static_cast<int>(doc.WaermeListe.size()); ++i) {
    const CWaerme* w = doc.WaermeListe[i].get();
    const double bx = r.x + 4 + i * spalte, bw = std::min(22.0, spalte - 4), bh = 16;
    const int belegung = doc.Mehrfachbelegung && w ? std::max(0, static_cast<int>(w->Belegung) - 1) : 0;
    const double by = unten - bh - belegung * std::min(25.0, (unten - oben) / 4);
    c.setBrush(kGrau);
    c.drawRect(RectMm{bx, by, bw, bh});
    c.drawText(PointMm{bx + bw / 2, by + bh / 2}, "WE " + std::to_string(i + 1), HAlign::Center, VAlign::Middle);
    c.drawLine(PointMm{bx + bw / 2, by}, PointMm{bx + bw / 2, by - 4});
    c.drawLine(PointMm{bx + bw / 2, by - 4}, PointMm{schX, by - 4});
  }
  if (!doc.VerbListe.empty() && doc.VerbListe.front())
    c.drawText(PointMm{r.x + 4, unten + 5}, "Verbindungsstück: " + CZvnPrint::QuerschnittText(*doc.VerbListe.front()),
               HAlign::Left, VAlign::Middle);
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
    // The room-air compound's own sketch is drawn by its page; the frame
    // the form gives stays.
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
    ZeichneAnlage(n.canvas, n.rect, doc);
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
