// A stretching rich text across a report's pages at 600 dpi beside pango laying the same
// paragraphs out once at the same width and cutting the lines into the same pages, the two sides
// alternating round by round.
//
// The document: Markdown of Latin and Thai paragraphs by turns (Thai written without blanks
// between its words), made into RTF by "pandoc -s -t rtf" (pandoc must be installed): Helvetica
// 12 points, 9 points after each paragraph, about 200 A4 pages.  Side A: the report generates
// every page on the fake spooler's 600-dpi printer (the page engine, the title band that grows,
// the rich text measuring the rest of its text from where the last page ended, its bisected
// height, the draw command carrying the RTF and its range; a device that keeps nothing).  Side
// B: pango lays every paragraph out once in the same font at the same width in 600-dpi pixels
// and its lines, each as high as the font's ascent and descent, the paragraph spacing after each
// paragraph's last, are cut into pages as high as the band's room.  Neither side draws.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/report/rich_text_report.h"
#include "bench/support/bench_figures.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/edit/rich_edit.h"
#include "platform/ui/forms/application.h"
#include "report/components/richtext/rp_rich_text.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_report.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_unit.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/fake_page_engine.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/report/test_pages.h"

// After the project's headers: glib defines TRUE and FALSE as macros.
#include <pango/pangocairo.h>

namespace {

constexpr int kParagraphs = 3130;
constexpr int kDpi = 600;
constexpr int kWidthMM = 190;          // the rich text's width: A4 less 10 mm margins
constexpr int kPointsAfter = 9;        // pandoc's \sa180

const char* const kLatin =
    "The payroll import reads every record of the month and checks each amount against the ledger. "
    "Totals are carried from page to page so that nothing is counted twice or left behind.";
const char* const kThai =
    "พนักงานทุกคนได้รับเงินเดือนตรงเวลาและตรวจสอบยอดเงินได้ทุกเดือน"
    "ภาษาไทยเป็นภาษาที่สวยงามและเขียนติดกันโดยไม่เว้นวรรคระหว่างคำ";

std::vector<std::string> MakeParagraphs() {
  std::vector<std::string> paragraphs;
  for (int n = 0; n < kParagraphs; ++n)
    paragraphs.push_back(n % 2 == 0 ? std::string(kLatin) + " " + kLatin + " " + std::to_string(n)
                                    : std::string(kThai) + " " + std::to_string(n));
  return paragraphs;
}

// pandoc's RTF of the paragraphs as Markdown.
std::string PandocRtf(const std::vector<std::string>& Paragraphs, const TempFolder& Folder) {
  const std::string markdown = Folder / "document.md";
  {
    std::ofstream out(markdown, std::ios::binary);
    for (const std::string& paragraph : Paragraphs) out << paragraph << "\n\n";
  }
  std::string rtf;
  FILE* pipe = popen(("pandoc -s -f markdown -t rtf " + markdown).c_str(), "r");
  if (pipe == nullptr) return rtf;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) rtf.append(buffer, n);
  if (pclose(pipe) != 0) rtf.clear();
  return rtf;
}

// The pages pango's lines fill: each paragraph laid out once, its lines stacked (each as high as
// the font's ascent and descent, as the rich edit's lines are), the spacing after it added to its
// last line, a page started where the next line would end below PageHeight.
int PangoPages(PangoContext* Context, const std::vector<std::string>& Paragraphs, int Width, int PageHeight,
               int SpaceAfter) {
  PangoLayout* layout = pango_layout_new(Context);
  PangoFontDescription* font = pango_font_description_from_string("Helvetica 12");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, Width * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  PangoFontMetrics* metrics = pango_context_get_metrics(Context, font, nullptr);
  const int lineHeight = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  int pages = 1, y = 0;
  for (const std::string& paragraph : Paragraphs) {
    pango_layout_set_text(layout, paragraph.data(), int(paragraph.size()));
    const int lines = pango_layout_get_line_count(layout);
    for (int line = 0; line < lines; ++line) {
      const int height = lineHeight + (line + 1 == lines ? SpaceAfter : 0);
      if (y + height > PageHeight && y > 0) {
        ++pages;
        y = 0;
      }
      y += height;
    }
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  return pages;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = PositiveArgument(argc, argv, 1, 5, "rich_text_vs_pango [ROUNDS]");
  TFakePrintSpooler spooler;
  StartRichTextReports(spooler);

  const TempFolder folder;
  const std::vector<std::string> paragraphs = MakeParagraphs();
  const std::string rtf = PandocRtf(paragraphs, folder);
  if (rtf.empty()) {
    std::fprintf(stderr, "pandoc did not make the document's RTF\n");
    return 1;
  }

  // pandoc writes no size: its runs take the component's font, 12 points as RTF has it.
  const RichTextReport made = NewRichTextReport(kWidthMM, rtf);
  TrpReport* report = made.report;
  TrpCustomRichText* rich = made.rich;
  auto* printer = dynamic_cast<TrpCustomPrinter*>(rich->GetPrinter());
  const int dpi = printer != nullptr && printer->GetDeviceContext() != nullptr
                      ? GetDeviceCaps(printer->GetDeviceContext(), LOGPIXELSY)
                      : 0;
  if (dpi != kDpi) {
    std::fprintf(stderr, "the report's printer has %d dpi, not %d\n", dpi, kDpi);
    return 1;
  }

  int reportPages = 0;
  const auto generate = [&] { reportPages = static_cast<int>(RecordAllPages(report->Publisher()).size()); };

  // pango at the printer's resolution; the width and page height in its pixels as the report
  // converts them (the rich text's width less the 45-twip inset, the band's room on the page).
  PangoFontMap* fonts = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(fonts);
  pango_cairo_context_set_resolution(context, kDpi);
  const int width = kWidthMM * kDpi * 10 / 254 - 45 * kDpi / 1440;
  const int pageHeight = 277 * kDpi * 10 / 254;
  const int spaceAfter = kPointsAfter * kDpi / 72;
  int pangoPages = 0;

  RunAlternatingSides(
      rounds, "rich text in a report",
      [&] {
        report->ResetPrintState();
        // Every round lays the text out afresh, as pango's does: the lines the control kept from
        // the last round are dropped.
        rich->RichEdit()->Perform(EM_FORMATRANGE, 0, 0);
        const double start = ThreadCpuSeconds();
        generate();
        return (ThreadCpuSeconds() - start) * 1000;
      },
      "pango layout cut into pages",
      [&] {
        const double start = ThreadCpuSeconds();
        pangoPages = PangoPages(context, paragraphs, width, pageHeight, spaceAfter);
        return (ThreadCpuSeconds() - start) * 1000;
      });
  std::printf("RTF %zu bytes, %zu paragraphs, %d report pages, %d pango pages at %d dpi\n", rtf.size(),
              paragraphs.size(), reportPages, pangoPages, dpi);
  g_object_unref(context);
  delete report;
  FinalizeUnits();
  SetPrintSpooler(nullptr);
  return 0;
}
