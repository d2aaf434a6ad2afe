// The PDF device beside cairo's own PDF surface: 100 cached pages of 50 texts each, in Arial and
// Tahoma 10 points, a fifth of them Thai names, a tenth wrapped over two lines.  Side A hands the
// pages to a TrpPDFDevice writing into memory (texts measured on its printer, Thai through its font
// runs, the Thai face embedded as a subset, the other fonts named only); side B draws the same
// strings at the same points in the same fonts through pango onto a cairo PDF surface writing into
// memory (which embeds a subset of every font it uses).  Both compress their content streams.
// Figures: milliseconds of the calling thread's processor time a document, the ratio, and both
// files' sizes (a plain program, so that the two sides alternate round by round).  With a folder
// as its argument it keeps the last round's files there (device.pdf, cairo.pdf).
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/graphics/font.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_page_def.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/devices/pdf/rp_pdf_device.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "tests/support/report/test_pages.h"

namespace {

constexpr int kPages = 100;
constexpr int kTextsPerPage = 50;
constexpr Integer kRowHeight = 5200;   // thousandths of a millimetre

const char* const kThaiNames[] = {"สมชาย ใจดี", "สมศรี มีสุข", "ประยุทธ์ ศรีสวัสดิ์", "วิไลวรรณ ทองคำ",
                                  "ณัฐพล พึ่งบุญ"};
const char* const kLatinTexts[] = {"Total salary", "Employee 10234", "Overtime 12.50", "Social security 750.00",
                                   "Net pay 28,431.75", "Department: Accounts"};

struct BenchText {
  std::string text;   // code page 874
  std::vector<std::string> lines;   // a wrapped text's two lines
  bool thai = false, tahoma = false;
  Integer left = 0, top = 0;
};

std::vector<BenchText> PageTexts(int Page) {
  std::vector<BenchText> texts;
  for (int i = 0; i < kTextsPerPage; ++i) {
    BenchText t;
    const int n = Page * kTextsPerPage + i;
    t.thai = n % 5 == 0;
    t.tahoma = t.thai || n % 2 == 1;
    t.text = t.thai ? Utf8ToCp874(kThaiNames[n % 5]) : std::string(kLatinTexts[n % 6]) + " " + std::to_string(n);
    if (n % 10 == 3) t.lines = {t.text + " and a wrapped", "second line " + std::to_string(n)};
    t.left = 20000 + (i % 2) * 90000;
    t.top = 10000 + (i / 2) * kRowHeight * 2 + (i % 2) * kRowHeight;
    texts.push_back(t);
  }
  return texts;
}

PagePtr MakePage(int No, const std::vector<BenchText>& Texts) {
  PagePtr page = MakeTestPage(No, kPages);
  for (const BenchText& t : Texts) {
    auto* command = NewObject<TrpDrawText>(nullptr);
    TFont font;
    font.SetName(t.tahoma ? "Tahoma" : "Arial");
    font.SetSize(10);
    command->SetFont(&font);
    command->SetTransparent(true);
    command->SetLeft(t.left);
    command->SetTop(t.top);
    command->SetWidth(85000);
    command->SetHeight(t.lines.empty() ? 4500 : 9000);
    if (t.lines.empty()) {
      command->SetText(t.text);
    } else {
      command->SetWordWrap(true);
      TStringList lines;
      for (const std::string& line : t.lines) lines.Add(line);
      command->SetWrappedText(&lines);
    }
    command->SetPage(page.get());
  }
  return page;
}

cairo_status_t AppendToString(void* Closure, const unsigned char* Data, unsigned int Length) {
  static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  StartPageUnits();
  InitializeUnits(ReportPDFUnits());
  std::vector<std::vector<BenchText>> texts;
  std::vector<PagePtr> pages;
  for (int p = 0; p < kPages; ++p) {
    texts.push_back(PageTexts(p));
    pages.push_back(MakePage(p + 1, texts.back()));
  }
  const double pageWidth = TrpPDFUtils::MMThousandthsToPoints(pages[0]->GetPageDef()->mmWidth());
  const double pageHeight = TrpPDFUtils::MMThousandthsToPoints(pages[0]->GetPageDef()->mmHeight());
  std::printf("%d pages of %d texts (Arial and Tahoma 10, a fifth Thai, a tenth wrapped); load %s\n", kPages,
              kTextsPerPage, LoadAverage().c_str());
  std::string deviceFile, cairoFile;
  auto device = [&] {
    const double start = ThreadCpuSeconds();
    TMemoryStream file;
    TrpPDFDevice pdf;
    pdf.SetOutputStream(&file);
    pdf.StartJob();
    for (const PagePtr& page : pages) pdf.ReceivePage(page.get());
    pdf.EndJob();
    deviceFile.assign(static_cast<const char*>(file.Memory()), std::size_t(file.Size()));
    return (ThreadCpuSeconds() - start) * 1000;
  };
  auto cairo = [&] {
    const double start = ThreadCpuSeconds();
    std::string file;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToString, &file, pageWidth, pageHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72);
    PangoFontDescription* arial = pango_font_description_from_string("Arial 10");
    PangoFontDescription* tahoma = pango_font_description_from_string("Tahoma 10");
    for (const std::vector<BenchText>& page : texts) {
      for (const BenchText& t : page) {
        pango_layout_set_font_description(layout, t.tahoma ? tahoma : arial);
        const std::vector<std::string> lines = t.lines.empty() ? std::vector<std::string>{t.text} : t.lines;
        double y = TrpPDFUtils::MMThousandthsToPoints(t.top);   // cairo's y runs down from the top
        for (const std::string& line : lines) {
          const std::string utf8 = Cp874ToUtf8(line);
          pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
          cairo_move_to(cr, TrpPDFUtils::MMThousandthsToPoints(t.left), y);
          pango_cairo_show_layout(cr, layout);
          y += pango_layout_get_baseline(layout) / double(PANGO_SCALE) * 1.2;
        }
      }
      cairo_show_page(cr);
    }
    pango_font_description_free(arial);
    pango_font_description_free(tahoma);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    cairoFile = file;
    return (ThreadCpuSeconds() - start) * 1000;
  };
  RunAlternatingSides(5, "PDF device (CPU ms)", device, "cairo and pango (CPU ms)", cairo);
  std::printf("PDF device %zu bytes, cairo %zu bytes\n", deviceFile.size(), cairoFile.size());
  if (argc > 1) {
    std::ofstream(std::string(argv[1]) + "/device.pdf", std::ios::binary) << deviceFile;
    std::ofstream(std::string(argv[1]) + "/cairo.pdf", std::ios::binary) << cairoFile;
  }
  FinalizeUnits();
  return 0;
}
