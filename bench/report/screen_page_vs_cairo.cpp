// A text-heavy A4 page drawn by the preview's screen device into its page image, beside cairo and
// pango drawing the same lines, rules and picture into an image surface of the same size, at 100 %
// and at 200 %, the two sides alternating round by round.
//
// The page: 60 lines of text (Thai and Latin by turns, 10-point Tahoma, one line of 4.5 mm each),
// a 0.5-point rule under every line, and a 400 x 300 pixel picture stretched into a 60 x 40 mm
// box.  Side A: the viewer's device (zoom 100 % or 200 %) shows the page once, then redraws it
// Pages times (DisplayPage: a new page image filled with the viewer's colour, the page rectangle,
// every command drawn through the device: the text's font set and scaled, its line measured and
// written, the rules stroked, the picture stretched).  Side B: a cairo image surface of the same
// size, filled and the page rectangle drawn, then each text line laid out by pango in the same
// font at the same scaled size and shown, each rule filled as a rectangle as thick as the device
// makes it, the picture scaled and painted, the text antialiased (grey levels) and the rules
// without antialiasing, as the device draws them.  Neither side shows anything on screen; the ink
// each side leaves on the page is printed once per zoom.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/viewer/rp_viewer.h"
#include "tests/support/report/test_pages.h"

// After the project's headers: glib defines TRUE and FALSE as macros.
#include <pango/pangocairo.h>

namespace {

constexpr int kLines = 60;
constexpr int kPages = 20;   // pages drawn per round and side
constexpr Integer kLineStep = 4500;   // thousandths of a mm
constexpr Integer kLeft = 15000, kTop = 20000, kTextWidth = 180000;

const char* const kLatin = "Payroll import: every record of the month checked against the ledger, totals carried on.";
const char* const kThai = "พนักงานทุกคนได้รับเงินเดือนตรงเวลาและตรวจสอบยอดเงินได้ทุกเดือน";

std::string LineText(int Line) { return Line % 2 == 0 ? kLatin : kThai; }

PagePtr MakeBenchPage(TPicture* Picture) {
  PagePtr page = MakeTestPage(1, 1);
  page->GetPageDef()->SetmmWidth(210000);
  page->GetPageDef()->SetmmHeight(297000);
  TFont font;
  font.SetName("Tahoma");
  font.SetSize(10);
  for (int line = 0; line < kLines; ++line) {
    auto* text = NewObject<TrpDrawText>(nullptr);
    text->SetLeft(kLeft);
    text->SetTop(kTop + line * kLineStep);
    text->SetWidth(kTextWidth);
    text->SetHeight(kLineStep);
    text->SetFont(&font);
    text->SetText(line % 2 == 0 ? std::string(kLatin) : Utf8ToCp874(kThai));
    page->AddDrawCommand(text);
    auto* rule = NewObject<TrpDrawLine>(nullptr);
    rule->SetLeft(kLeft);
    rule->SetTop(kTop + line * kLineStep);
    rule->SetWidth(kTextWidth);
    rule->SetHeight(kLineStep);
    rule->SetLinePosition(lpBottom);
    rule->SetWeight(0.5f);
    page->AddDrawCommand(rule);
  }
  auto* image = NewObject<TrpDrawImage>(nullptr);
  image->SetLeft(kLeft);
  image->SetTop(kTop + kLines * kLineStep + 5000);
  image->SetWidth(60000);
  image->SetHeight(40000);
  image->SetStretch(true);
  image->SetPicture(Picture);
  page->AddDrawCommand(image);
  return page;
}

// The screen pixels of a length at 96 pixels per inch and the zoom, as the device rounds them.
double Pixels(Integer MMThousandths, double Zoom) { return MMThousandths / 25400.0 * 96 * Zoom; }

struct CairoPage {
  int width, height;
  double zoom;
  cairo_surface_t* picture;
};

// Pixels that are neither white nor the surround's grey inside the page: the ink of one drawing,
// printed so that the two sides are seen to draw alike.
long CairoInk(cairo_surface_t* Surface) {
  cairo_surface_flush(Surface);
  const unsigned char* data = cairo_image_surface_get_data(Surface);
  const int stride = cairo_image_surface_get_stride(Surface);
  long ink = 0;
  for (int y = 0; y < cairo_image_surface_get_height(Surface); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(Surface); ++x) {
      const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
      ink += pixel != 0xFFFFFF && pixel != 0x808080 && pixel != 0x7F7F7F;
    }
  return ink;
}

long DeviceInk(TrpScreenDevice* Device) {
  TCanvas* canvas = Device->Canvas();
  const auto surround = TColor(ColorToRGB(clBtnShadow));
  long ink = 0;
  for (Integer y = 0; y < Device->PageImage()->Height(); ++y)
    for (Integer x = 0; x < Device->PageImage()->Width(); ++x) {
      const TColor pixel = canvas->Pixels(x, y);
      ink += pixel != clWhite && pixel != surround;
    }
  return ink;
}

// Draws the page; answers its ink when asked.
long DrawWithCairo(const CairoPage& Page, bool CountInk = false) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Page.width, Page.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  const double pageWidth = Pixels(210000, Page.zoom), pageHeight = Pixels(297000, Page.zoom);
  const double x0 = (Page.width - pageWidth) / 2, y0 = (Page.height - pageHeight) / 2;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x0, y0, pageWidth, pageHeight);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Rules without antialiasing, text with grey levels, as the device draws them.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  pango_layout_context_changed(layout);
  const double rule = std::max(1.0, std::round(96 * 0.5 / 72 * Page.zoom));
  PangoFontDescription* font = pango_font_description_from_string("Tahoma");
  pango_font_description_set_absolute_size(font, 13.0 * Page.zoom * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  for (int line = 0; line < kLines; ++line) {
    const double top = y0 + Pixels(kTop + line * kLineStep, Page.zoom);
    const std::string text = LineText(line);
    pango_layout_set_text(layout, text.data(), int(text.size()));
    cairo_move_to(cr, x0 + Pixels(kLeft, Page.zoom), top);
    pango_cairo_show_layout(cr, layout);
    cairo_rectangle(cr, x0 + Pixels(kLeft, Page.zoom), top + Pixels(kLineStep, Page.zoom) - rule,
                    Pixels(kTextWidth, Page.zoom), rule);
    cairo_fill(cr);
  }
  cairo_save(cr);
  const double boxWidth = Pixels(60000, Page.zoom), boxHeight = Pixels(40000, Page.zoom);
  cairo_translate(cr, x0 + Pixels(kLeft, Page.zoom), y0 + Pixels(kTop + kLines * kLineStep + 5000, Page.zoom));
  cairo_scale(cr, boxWidth / 400, boxHeight / 300);
  cairo_set_source_surface(cr, Page.picture, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_font_options_destroy(options);
  cairo_destroy(cr);
  const long ink = CountInk ? CairoInk(surface) : 0;
  cairo_surface_destroy(surface);
  return ink;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
  StartPageUnits();
  InitializeUnits({rpScreenDeviceUnit});

  TBitmap bitmap;
  bitmap.SetSize(400, 300);
  bitmap.Canvas()->Brush()->SetColor(clTeal);
  bitmap.Canvas()->FillRect(TRect(0, 0, 400, 300));
  TPicture picture;
  picture.SetGraphic(&bitmap);
  PagePtr page = MakeBenchPage(&picture);
  cairo_surface_t* cairoPicture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300);

  std::printf("A4 page, %d text lines, %d rules, one picture; %d pages per side and round; load %s\n", kLines,
              kLines, kPages, LoadAverage().c_str());
  for (Integer zoom : {100, 200}) {
    const std::unique_ptr<TrpViewer, TObjectDeleter> viewer(NewObject<TrpViewer>(nullptr));
    viewer->SetZoomPercentage(zoom);
    TrpScreenDevice* device = viewer->ScreenDevice();
    device->PageRequest()->SetPageSetting(psAll);
    device->ReceivePage(page.get());
    const CairoPage cairoPage{device->PageImage()->Width(), device->PageImage()->Height(), zoom / 100.0,
                              cairoPicture};
    std::printf("zoom %d %%: page image %d x %d, ink pixels: screen device %ld, cairo and pango %ld\n", int(zoom),
                cairoPage.width, cairoPage.height, DeviceInk(device), DrawWithCairo(cairoPage, true));
    RunAlternatingSides(
        rounds, "screen device",
        [&] {
          const double start = NowSeconds();
          for (int n = 0; n < kPages; ++n) device->DisplayPage();
          return SecondsSince(start) * 1000;
        },
        "cairo and pango",
        [&] {
          const double start = NowSeconds();
          for (int n = 0; n < kPages; ++n) DrawWithCairo(cairoPage);
          return SecondsSince(start) * 1000;
        });
  }
  cairo_surface_destroy(cairoPicture);
  return 0;
}
