// The reference for the printer benchmark: the same text lines and rules drawn with pango and
// cairo straight onto a PDF surface at the same positions; text as glyph runs, rules as vector
// strokes, nothing rasterised.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstddef>

#include "bench/report/printer_page_layout.h"

namespace {

using namespace printerbench;

// Cairo hands over the PDF piece by piece; only the lengths are summed into the size_t behind
// Closure, and the bytes are dropped.
cairo_status_t CountPdfBytes(void* Closure, const unsigned char*, unsigned int Length) {
  *static_cast<std::size_t*>(Closure) += Length;
  return CAIRO_STATUS_SUCCESS;
}

void BM_PagesThroughPangoCairo(benchmark::State& state) {
  const int Pages = static_cast<int>(state.range(0));
  std::size_t Bytes = 0;
  for (auto _ : state) {
    // Restarted per iteration, so pdf_bytes is the size of one document.
    Bytes = 0;
    cairo_surface_t* Pdf = cairo_pdf_surface_create_for_stream(CountPdfBytes, &Bytes, 595.28, 841.89);
    cairo_t* Cr = cairo_create(Pdf);
    // PDF units are points; scaling by 72/600 = 0.12 lets the code below use 600-dpi pixels, so x
    // = 400 lands at 48 points.
    cairo_scale(Cr, 72.0 / kDpi, 72.0 / kDpi);
    PangoLayout* Layout = pango_cairo_create_layout(Cr);
    PangoFontDescription* Font = pango_font_description_from_string("DejaVu Sans 10");
    // An absolute size bypasses pango's own resolution: 83.33 pixels, scaled by 0.12, gives 10
    // points.
    pango_font_description_set_absolute_size(Font, 10.0 * kDpi / 72.0 * PANGO_SCALE);
    pango_layout_set_font_description(Layout, Font);
    // Set once, so the 12,000 draws of a 200-page run reuse one laid-out text.
    pango_layout_set_text(Layout, kText, -1);
    for (int Page = 0; Page < Pages; ++Page) {
      cairo_set_source_rgb(Cr, 0, 0, 0);
      for (int Line = 0; Line < kLines; ++Line) {
        cairo_move_to(Cr, 300 + 100, LineY(Line) + 100);
        pango_cairo_show_layout(Cr, Layout);
      }
      cairo_set_line_width(Cr, 1);
      for (int Rule = 0; Rule < kRules; ++Rule) {
        // The half pixel centres the stroke: the first rule, at 390.5, covers 390 to 391.
        cairo_move_to(Cr, 400, LineY(Rule * 6) + 90.5);
        cairo_line_to(Cr, 4600, LineY(Rule * 6) + 90.5);
      }
      // Strokes all ten rules as one path and clears it for the next page.
      cairo_stroke(Cr);
      cairo_show_page(Cr);
    }
    pango_font_description_free(Font);
    g_object_unref(Layout);
    cairo_destroy(Cr);
    // Finishing writes out the rest of the PDF, so Bytes is complete only after this.
    cairo_surface_finish(Pdf);
    cairo_surface_destroy(Pdf);
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(Pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["pdf_bytes"] = static_cast<double>(Bytes);
}
BENCHMARK(BM_PagesThroughPangoCairo)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
