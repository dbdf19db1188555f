// The objects the program draws into the report: the plant sketch, the
// function sketch of multiple occupancy, the fan diagram and the footer.
#include <algorithm>
#include <cstdio>

#include "calc/document/zorvanedoc.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "platform/profile/inidienste.h"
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

void Schrift(Canvas& c, double pt, bool fett = false) {
  FontSpec f;
  f.family = "Arial";
  f.sizePt = pt;
  f.bold = fett;
  c.setFont(f);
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

// The head's main result, 0 when it has none.
int HauptIndex(CZorvaneDoc& doc) { return std::max(0, doc.SKopf.SucheHauptErgebnis()); }

SkizzenDrucker* g_SkizzenDrucker = nullptr;

}  // namespace

void SetzeSkizzenDrucker(SkizzenDrucker* drucker) { g_SkizzenDrucker = drucker; }
SkizzenDrucker* AktuellerSkizzenDrucker() { return g_SkizzenDrucker; }

// "<Name1> / V-6.27 / Projekt :<number>", without the parts not entered: a
// user who has entered no address and a plant without a project number
// leave neither a lone " / " nor a "Projekt :" of nothing on the page.
std::string CZvnPrint::FussLinks(const CZorvaneDoc& doc) {
  std::string name1;
  zv::profile::IniLeseString("Anwender", "Name1", name1, AnwenderDatei(), "");
  const auto leer = [](const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; };
  std::string text = leer(name1) ? std::string() : name1 + " / ";
  text += zv::text::format("V-%s", "6.27");
  const std::string& projekt = doc.Projekt.Text(CProjekt::NUMMER);
  if (!leer(projekt)) text += " / Projekt :" + projekt;
  return text;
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
    if (SkizzenDrucker* d = AktuellerSkizzenDrucker()) d->DruckeSkizze(n.canvas, n.rect, doc, HauptIndex(doc));
    return NoticeAnswer::Continue;
  }
  if (name == "SkizzeMETA") {
    if (job)
      job->setVariableDrawing("SkizzeMETA", [&doc](Canvas& c, const RectMm& r) {
        SkizzenDrucker* d = AktuellerSkizzenDrucker();
        if (!d) return;
        // The picture lives in a private temporary file; the engine reads
        // it when it writes the page, so the sketch module deletes it once
        // the report run is over (BerichtFertig).
        const std::string bild = d->SkizzeAlsBild(r, doc, HauptIndex(doc));
        if (bild.empty()) return;
        c.drawImageFile(r, bild);
      });
    return NoticeAnswer::Continue;
  }
  if (name == "FunktionSkizzeMF") {
    if (SkizzenDrucker* d = AktuellerSkizzenDrucker()) d->DruckeFunktionsskizze(n.canvas, n.rect, doc);
    return NoticeAnswer::Handled;
  }
  if (name == "Rauchsauger") {
    // The fan diagram of the sketch module; without it the fan's stored
    // values as a line.
    SkizzenDrucker* d = AktuellerSkizzenDrucker();
    if (!d || !d->DruckeSaugerDiagramm(n.canvas, n.rect, doc)) ZeichneSauger(n.canvas, n.rect, doc);
    return NoticeAnswer::Handled;
  }
  if (name == "OberflTemp") {
    if (SkizzenDrucker* d = AktuellerSkizzenDrucker()) d->DruckeOberflTempDiagramm(n.canvas, n.rect, doc);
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
