// A long rich text cut into pages by the report's rich text engine beside pango laying the same
// paragraphs out once and cutting its lines into pages of the same height, the two sides
// alternating round by round.
//
// The document: 2,400 paragraphs of 60 words, Latin and Thai (code page 874, blank-separated),
// as RTF, in Tahoma 10 points.  The page: 700 x 1,000 pixels of a memory context (96 pixels per
// inch).  Side A: TrpRTFEngine::MeasureRange page by page from where the last page ended, as a
// stretching rich text does (each page one FormatRange, then CalcHeight's bisection over the
// control's kept lines); the RTF is read once before timing.  Side B: one PangoLayout per
// paragraph at the page width with word-char wrapping, its line heights summed into pages.
// Prints the processor seconds of the calling thread per round, the pages each side made and the
// ratio of the medians.
#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/memory_stream.h"
#include "platform/classes/tstrings.h"
#include "platform/core/cp874.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "report/components/richtext/rp_rtf_engine.h"

namespace {

constexpr int kParagraphs = 2400, kWordsPerParagraph = 60, kPageWidth = 700, kPageHeight = 1000;

std::vector<std::string> BenchParagraphs() {
  const std::string latin[] = {"payroll", "report", "amount", "employee", "month", "total", "tax", "record"};
  const std::string thai[] = {"เงินเดือน"_cp874, "พนักงาน"_cp874, "ภาษี"_cp874, "รายงาน"_cp874, "ยอดรวม"_cp874};
  std::mt19937 random(20261213);
  std::vector<std::string> paragraphs;
  for (int p = 0; p < kParagraphs; ++p) {
    std::string text;
    for (int w = 0; w < kWordsPerParagraph; ++w) {
      if (w > 0) text += ' ';
      text += random() % 2 == 0 ? latin[random() % 8] : thai[random() % 5];
    }
    paragraphs.push_back(text);
  }
  return paragraphs;
}

std::string BenchRtf(const std::vector<std::string>& Paragraphs) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg874{\\fonttbl{\\f0\\fcharset222 Tahoma;}}\\f0\\fs20 ";
  for (const std::string& paragraph : Paragraphs) {
    for (const char c : paragraph) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x80) rtf += c;
      else rtf += "\\'" + std::string{"0123456789abcdef"[b >> 4], "0123456789abcdef"[b & 15]};
    }
    rtf += "\\par\n";
  }
  return rtf + "}";
}

}  // namespace

int main() {
  const std::vector<std::string> paragraphs = BenchParagraphs();
  const std::string rtf = BenchRtf(paragraphs);
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(CreateHiddenRichEdit(nullptr));
  TMemoryStream stream;
  stream.WriteBuffer(rtf.data(), Integer(rtf.size()));
  stream.SetPosition(0);
  edit->Lines()->LoadFromStream(&stream);
  const Integer count = edit->Document().CharCount();
  HDC dc = CreateCompatibleDC(nullptr);

  int enginePages = 0, pangoPages = 0;
  const auto engine = [&] {
    const double start = ThreadCpuSeconds();
    // A new control's kept lines start empty each round, as a report run's do.
    edit->Perform(EM_FORMATRANGE, 0, 0);
    enginePages = 0;
    for (Integer first = 0; first < count; ++enginePages) {
      Integer height = 0, last = 0;
      TrpRTFEngine::MeasureRange(edit.get(), dc, height, last, TRect{0, 0, kPageWidth, kPageHeight}, {first, count - 1});
      if (last < first) break;
      first = last + 1;
    }
    return (ThreadCpuSeconds() - start) * 1000;
  };
  const auto pango = [&] {
    const double start = ThreadCpuSeconds();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 96);
    PangoFontDescription* font = pango_font_description_from_string("Tahoma 10");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, kPageWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pangoPages = 1;
    int used = 0;
    for (const std::string& paragraph : paragraphs) {
      const std::string utf8 = Cp874ToUtf8(paragraph);
      pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
      for (GSList* line = pango_layout_get_lines_readonly(layout); line != nullptr; line = line->next) {
        PangoRectangle logical;
        pango_layout_line_get_pixel_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
        if (used + logical.height > kPageHeight) {
          ++pangoPages;
          used = 0;
        }
        used += logical.height;
      }
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return (ThreadCpuSeconds() - start) * 1000;
  };
  RunAlternatingSides(3, "rich text engine", engine, "pango reference", pango);
  std::printf("pages: engine %d, pango %d\n", enginePages, pangoPages);
  DeleteDC(dc);
  return 0;
}
