// RTF and HTML exports. They flow: the texts, table rows and pictures of
// each page follow each other in reading order (top to bottom), pictures
// are embedded as PNG, and every page after the first starts a new page.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>

#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "qt_support.h"

namespace zv::report {
namespace {

std::vector<const FlowItem*> readingOrder(const Page& page) {
  std::vector<const FlowItem*> items;
  for (const FlowItem& f : page.flow) items.push_back(&f);
  std::stable_sort(items.begin(), items.end(), [](const FlowItem* a, const FlowItem* b) {
    if (std::abs(a->y - b->y) > 0.5) return a->y < b->y;
    return a->x < b->x;
  });
  return items;
}

QByteArray pngOf(const Page& page, const FlowItem& f, int pageCount) {
  const QImage img = renderArea(page, f.primBegin, f.primEnd, f.rect, pageCount, 150);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes;
}

std::string withPageCount(std::string text, int pageCount) {
  const std::string mark = kPageCountMark;
  for (size_t p = text.find(mark); p != std::string::npos; p = text.find(mark, p))
    text.replace(p, mark.size(), std::to_string(pageCount));
  return text;
}

// --- RTF -------------------------------------------------------------------

std::string rtfText(const std::string& utf8) {
  std::string out;
  const QString s = QString::fromStdString(utf8);
  for (const QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\n') {
      out += "\\line ";
    } else if (u >= 0x20 && u < 0x80) {
      out += static_cast<char>(u);
    } else if (u >= 0x80) {
      // Unicode with "?" for readers without it.
      out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
    }
  }
  return out;
}

int twips(double mm) { return static_cast<int>(std::lround(mm * 1440.0 / 25.4)); }

const char* rtfAlign(HAlign a) { return a == HAlign::Right ? "\\qr" : a == HAlign::Center ? "\\qc" : "\\ql"; }

// --- HTML ------------------------------------------------------------------

std::string html(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "<br>"; break;
      default: out += c;
    }
  }
  return out;
}

const char* cssAlign(HAlign a) { return a == HAlign::Right ? "right" : a == HAlign::Center ? "center" : "left"; }

}  // namespace

bool writeRtf(const std::vector<Page>& pages, const std::string& path, std::string* error) {
  const int count = static_cast<int>(pages.size());
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1\n";
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) out += "\\page\n";
    for (const FlowItem* f : readingOrder(pages[p])) {
      switch (f->kind) {
        case FlowItem::Kind::Paragraph:
          out += std::string("\\pard") + rtfAlign(f->align) + "\\f0\\fs" +
                 std::to_string(static_cast<int>(std::lround(f->font.sizePt * 2))) + (f->font.bold ? "\\b " : "\\b0 ") +
                 rtfText(withPageCount(f->text, count)) + "\\par\n";
          break;
        case FlowItem::Kind::Row: {
          out += "\\trowd\\trgaph57";
          double x = 0;
          for (const FlowCell& c : f->cells) {
            x += c.widthMm;
            out += "\\cellx" + std::to_string(twips(x));
          }
          out += "\n";
          for (const FlowCell& c : f->cells)
            out += std::string("\\pard\\intbl") + rtfAlign(c.align) + "\\f0\\fs18" + (c.bold ? "\\b " : "\\b0 ") +
                   rtfText(withPageCount(c.text, count)) + "\\cell\n";
          out += "\\row\n";
          break;
        }
        case FlowItem::Kind::Picture: {
          const QByteArray png = pngOf(pages[p], *f, count);
          out += "\\pard{\\pict\\pngblip\\picwgoal" + std::to_string(twips(f->rect.w)) + "\\pichgoal" +
                 std::to_string(twips(f->rect.h)) + "\n" + png.toHex().toStdString() + "}\\par\n";
          break;
        }
      }
    }
  }
  out += "}\n";
  return zv::sys::writeFileAtomic(path, out, error);
}

bool writeHtml(const std::vector<Page>& pages, const std::string& path, const std::string& title,
               std::string* error) {
  const int count = static_cast<int>(pages.size());
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + html(title) +
      "</title>\n<style>\nbody{font-family:Arial,sans-serif}\nsection.page{margin-bottom:2em;page-break-after:always}\n"
      "table{border-collapse:collapse}\ntd{vertical-align:top;padding:0.4mm 0.8mm}\np{margin:0.5em 0}\n</style>\n"
      "</head>\n<body>\n";
  for (size_t p = 0; p < pages.size(); ++p) {
    out += "<section class=\"page\" id=\"seite-" + std::to_string(pages[p].number) + "\">\n";
    bool inTable = false;
    for (const FlowItem* f : readingOrder(pages[p])) {
      if (f->kind != FlowItem::Kind::Row && inTable) {
        out += "</table>\n";
        inTable = false;
      }
      switch (f->kind) {
        case FlowItem::Kind::Paragraph:
          out += std::string("<p style=\"text-align:") + cssAlign(f->align) +
                 zv::text::format(";font-size:%.1fpt", f->font.sizePt) + (f->font.bold ? ";font-weight:bold" : "") +
                 "\">" + html(withPageCount(f->text, count)) + "</p>\n";
          break;
        case FlowItem::Kind::Row:
          if (!inTable) {
            out += "<table>\n";
            inTable = true;
          }
          out += "<tr>";
          for (const FlowCell& c : f->cells)
            out += zv::text::format("<td style=\"width:%.1fmm;text-align:%s%s\">", c.widthMm, cssAlign(c.align),
                                    c.bold ? ";font-weight:bold" : "") +
                   html(withPageCount(c.text, count)) + "</td>";
          out += "</tr>\n";
          break;
        case FlowItem::Kind::Picture:
          out += zv::text::format("<p><img style=\"width:%.1fmm;height:%.1fmm\" alt=\"\" src=\"data:image/png;base64,",
                                  f->rect.w, f->rect.h) +
                 pngOf(pages[p], *f, count).toBase64().toStdString() + "\"></p>\n";
          break;
      }
    }
    if (inTable) out += "</table>\n";
    out += "</section>\n";
  }
  out += "</body>\n</html>\n";
  return zv::sys::writeFileAtomic(path, out, error);
}

}  // namespace zv::report
