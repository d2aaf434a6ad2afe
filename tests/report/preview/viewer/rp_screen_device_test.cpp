// The screen device: its place among the devices, the page image and its margin, commands drawn
// at the viewer's zoom (shapes, lines, pictures), calculation pages, hit tests, and the viewer's
// zoom settings.  Lengths: at 96 pixels per inch a length of N thousandths of a millimetre is
// round(N / 1000 * 0.03937 * 96) screen pixels at 100 %.
#include "report/devices/screen/rp_screen_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/pictures/png_image.h"
#include "platform/core/numbers/float_math.h"
#include "tests/support/os/temp_folder.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_rotated_text.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_calc.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/draw_commands/rp_draw_var.h"
#include "report/output/draw_commands/rp_draw_variable.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/preview/viewer/rp_viewer.h"
#include "tests/support/report/test_pages.h"

namespace {

// 100 mm x 50 mm: 378 x 189 screen pixels.
PagePtr ScreenTestPage(bool Final = true) {
  PagePtr page = MakeTestPage(1, 1, Final);
  page->GetPageDef()->SetmmWidth(100000);
  page->GetPageDef()->SetmmHeight(50000);
  page->SetDocumentName("Doc");
  return page;
}

template <class T>
T* ScreenTestAdd(TrpPage* Page, Integer Left, Integer Top, Integer Width, Integer Height) {
  T* command = NewObject<T>(nullptr);
  command->SetLeft(Left);
  command->SetTop(Top);
  command->SetWidth(Width);
  command->SetHeight(Height);
  Page->AddDrawCommand(command);
  return command;
}

// The device's own copy of command Index of the page on display.
TRect ScreenTestRect(const TrpScreenDevice& Device, Integer Index) {
  return Device.GetPage()->GetDrawCommands(Index)->GetDrawRect();
}

TColor ScreenTestPixel(const TrpScreenDevice& Device, Integer X, Integer Y) {
  return Device.PageImage()->Canvas()->Pixels(X, Y);
}

// A picture of Width x Height pixels in one colour.
std::unique_ptr<TPicture> ScreenTestPicture(Integer Width, Integer Height, TColor Color) {
  TBitmap bitmap;
  bitmap.SetSize(Width, Height);
  bitmap.Canvas()->Brush()->SetColor(Color);
  bitmap.Canvas()->FillRect(TRect(0, 0, Width, Height));
  auto picture = std::make_unique<TPicture>();
  picture->SetGraphic(&bitmap);
  return picture;
}

// Whether a pixel holds black text's ink: the device draws text antialiased, so a pixel at least
// half covered (each channel below half).
bool ScreenTestDark(const TrpScreenDevice& Device, Integer X, Integer Y) {
  const std::uint32_t rgb = std::uint32_t(ColorToRGB(ScreenTestPixel(Device, X, Y)));
  return (rgb & 0xFF) < 128 && (rgb >> 8 & 0xFF) < 128 && (rgb >> 16 & 0xFF) < 128;
}

// The first and last columns of Rect's rows From..To (From included) with black text's ink; -1 for none.
std::pair<Integer, Integer> ScreenTestInk(const TrpScreenDevice& Device, const TRect& Rect, Integer From, Integer To) {
  Integer first = -1, last = -1;
  for (Integer x = Rect.Left; x < Rect.Right; ++x)
    for (Integer y = From; y < To; ++y)
      if (ScreenTestDark(Device, x, y)) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

// "xxxx", a gap and "นนนน" in Font, transparent, across the page at Top: Latin letters of the
// x-height beside Thai letters of no mark.
void AddScreenTestWords(TrpPage* Page, TFont& Font, Integer Top) {
  auto* text = ScreenTestAdd<TrpDrawText>(Page, 10000, Top, 60000, 7000);
  text->SetFont(&Font);
  text->SetText(std::string("xxxx          นนนน"_cp874));
  text->SetTransparent(true);
}

struct ScreenTestWord {
  Integer darkRows = 0;   // rows with a pixel darker than mid-grey: the letters' height
  Integer grey = 0;       // pixels between the paper and the text colour
};

// The words drawn in Rect (runs of inked columns more than three blank columns apart), measured.
std::vector<ScreenTestWord> ScreenTestWords(const TrpScreenDevice& Device, const TRect& Rect) {
  // The red channel of a pixel: 255 for the paper, 0 for full ink.
  const auto level = [&](Integer X, Integer Y) { return Integer(ColorToRGB(ScreenTestPixel(Device, X, Y)) & 0xFF); };
  std::vector<std::pair<Integer, Integer>> columns;
  for (Integer x = Rect.Left; x < Rect.Right; ++x) {
    bool ink = false;
    for (Integer y = Rect.Top; y < Rect.Bottom; ++y) ink = ink || level(x, y) < 255;
    if (!ink) continue;
    if (columns.empty() || x - columns.back().second > 4) columns.push_back({x, x});
    columns.back().second = x;
  }
  std::vector<ScreenTestWord> words;
  for (const auto& [first, last] : columns) {
    ScreenTestWord& w = words.emplace_back();
    for (Integer y = Rect.Top; y < Rect.Bottom; ++y) {
      bool dark = false;
      for (Integer x = first; x <= last; ++x) {
        const Integer v = level(x, y);
        dark = dark || v < 128;
        w.grey += v > 0 && v < 255;
      }
      w.darkRows += dark;
    }
  }
  return words;
}

}  // namespace

class ScreenDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartPageUnits();
    InitializeUnits({rpScreenDeviceUnit});
  }
  // A viewer at Zoom percent whose device shows Page.
  TrpScreenDevice* Show(TrpPage* Page, Integer Zoom) {
    viewer_->SetZoomPercentage(Zoom);
    TrpScreenDevice* device = viewer_->ScreenDevice();
    device->PageRequest()->SetPageSetting(psAll);
    device->ReceivePage(Page);
    return device;
  }

  std::unique_ptr<TrpViewer, TObjectDeleter> viewer_{NewObject<TrpViewer>(nullptr)};
};

TEST_F(ScreenDeviceTest, IsTheScreenDeviceAndAsksForTheFirstPage) {
  std::unique_ptr<TrpScreenDevice, TObjectDeleter> device(NewObject<TrpScreenDevice>(nullptr));
  EXPECT_EQ(device->DeviceName(), "Screen");
  EXPECT_EQ(GetDeviceClassByName("screen"), TrpScreenDevice::StaticClass());
  EXPECT_FALSE(device->RequiresFinalPages());
  EXPECT_EQ(device->View(), nullptr);
  EXPECT_EQ(viewer_->ScreenDevice()->View(), static_cast<TrpScreenView*>(viewer_.get()));

  EXPECT_EQ(device->PageRequest()->PageSetting(), psFirstPage);
  device->PageRequest()->SetPageSetting(psSinglePage);
  device->PageRequest()->SetPageRequested(5);
  device->ResetPageRequest();
  EXPECT_EQ(device->PageRequest()->PageSetting(), psFirstPage);
  EXPECT_EQ(device->PageRequest()->PageRequested(), 1);
}

TEST_F(ScreenDeviceTest, PageImageWithoutViewerKeepsAnEighthInchAllRound) {
  std::unique_ptr<TrpScreenDevice, TObjectDeleter> device(NewObject<TrpScreenDevice>(nullptr));
  PagePtr page = ScreenTestPage(false);  // not final: the screen shows it all the same
  device->PageRequest()->SetPageSetting(psAll);
  device->ReceivePage(page.get());

  ASSERT_EQ(device->PageImage()->Width(), 378 + 24);
  EXPECT_EQ(device->PageImage()->Height(), 189 + 24);
  EXPECT_EQ(device->PageOffsetX(), 12);
  EXPECT_EQ(device->PageOffsetY(), 12);
  EXPECT_EQ(device->CalculatedZoom(), 100);
  EXPECT_DOUBLE_EQ(device->ScaleX(), 1.0);
  // The margin in the button shadow colour, the page outlined and white inside.
  EXPECT_EQ(ColorToRGB(ScreenTestPixel(*device, 5, 5)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenTestPixel(*device, 12, 12), clBlack);
  EXPECT_EQ(ScreenTestPixel(*device, 100, 100), clWhite);
  EXPECT_EQ(device->GetAbsolutePageNo(), 1);
}

TEST_F(ScreenDeviceTest, ShapesAndLinesAreDrawnAtTheViewersZoom) {
  PagePtr page = ScreenTestPage();
  // 10 mm, 5 mm, 20 mm, 10 mm: 38, 19, 76 and 38 pixels at 100 %.
  auto* shape = ScreenTestAdd<TrpDrawShape>(page.get(), 10000, 5000, 20000, 10000);
  shape->Brush()->SetColor(clRed);
  shape->Pen()->SetColor(clBlue);
  // Two strokes of 0.75 points: 2 pixels each at 200 %, the second 4 pixels inside the first.
  auto* line = ScreenTestAdd<TrpDrawLine>(page.get(), 10000, 30000, 20000, 10000);
  line->SetWeight(0.75f);
  line->SetLineStyle(lsDouble);
  // Weight 0 still draws one pixel.
  auto* thin = ScreenTestAdd<TrpDrawLine>(page.get(), 50000, 30000, 20000, 10000);
  thin->SetLinePosition(lpLeft);

  for (Integer zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    TrpScreenDevice* device = Show(page.get(), zoom);
    const double scale = zoom / 100.0;
    EXPECT_EQ(device->CalculatedZoom(), zoom);
    EXPECT_DOUBLE_EQ(device->ScaleX(), scale);
    const TRect r = ScreenTestRect(*device, 0);
    EXPECT_EQ(r, TRect(device->PageOffsetX() + Integer(38 * scale), device->PageOffsetY() + Integer(19 * scale),
                       device->PageOffsetX() + Integer(114 * scale), device->PageOffsetY() + Integer(57 * scale)));
    EXPECT_EQ(ScreenTestPixel(*device, r.Left + 5, r.Top + 5), clRed);
    EXPECT_EQ(ScreenTestPixel(*device, r.Left, r.Top + 5), clBlue);
    EXPECT_EQ(ScreenTestPixel(*device, r.Left - 3, r.Top + 5), clWhite);

    const TRect l = ScreenTestRect(*device, 1);
    const Integer t = zoom == 200 ? 2 : 1;
    for (Integer row = 0; row < 4 * t; ++row)
      EXPECT_EQ(ScreenTestPixel(*device, l.Left + 10, l.Top + row),
                row < t || (row >= 2 * t && row < 3 * t) ? clBlack : clWhite)
          << row;
    const TRect v = ScreenTestRect(*device, 2);
    EXPECT_EQ(ScreenTestPixel(*device, v.Left, v.Top + 10), clBlack);
    EXPECT_EQ(ScreenTestPixel(*device, v.Left + 1, v.Top + 10), clWhite);
  }
}

TEST_F(ScreenDeviceTest, PicturesAtTheirNaturalSizeAtTheZoomCutAtTheirCell) {
  PagePtr page = ScreenTestPage();
  // 8 mm is 30 pixels: a centred 10-pixel picture sits 10 pixels in, 20 at 200 %.
  auto* centred = ScreenTestAdd<TrpDrawImage>(page.get(), 10000, 5000, 8000, 8000);
  centred->SetPicture(ScreenTestPicture(10, 10, clRed).get());
  centred->SetCenter(true);
  TrpBorder border(nullptr);
  border.SetVisible(true);
  border.SetBorderPositions(TrpBorderPositions{bpLeft});
  border.SetWeight(1.5f);  // 2 pixels at 100 %, 4 at 200 %
  border.SetColor(clGreen);
  centred->SetBorder(&border);
  // A 40-pixel picture in a 30-pixel cell.
  auto* large = ScreenTestAdd<TrpDrawImage>(page.get(), 50000, 5000, 8000, 8000);
  large->SetPicture(ScreenTestPicture(40, 40, clRed).get());

  for (Integer zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    TrpScreenDevice* device = Show(page.get(), zoom);
    const Integer s = zoom / 100;
    const TRect c = ScreenTestRect(*device, 0);
    const Integer in = 10 * s, size = 10 * s;
    // The border's left side, 2 pixels at 100 %, over the picture's left edge.
    EXPECT_EQ(ScreenTestPixel(*device, c.Left + in, c.Top + in + 1), clGreen);
    EXPECT_EQ(ScreenTestPixel(*device, c.Left + in + 2 * s - 1, c.Top + in + 1), clGreen);
    EXPECT_EQ(ScreenTestPixel(*device, c.Left + in + 2 * s, c.Top + in + 1), clRed);
    EXPECT_EQ(ScreenTestPixel(*device, c.Left + in + size - 1, c.Top + in + size - 1), clRed);
    EXPECT_EQ(ScreenTestPixel(*device, c.Left + in + size, c.Top + in), clWhite);
    EXPECT_EQ(ScreenTestPixel(*device, c.Left + in - 1, c.Top + in + size / 2), clWhite);

    const TRect g = ScreenTestRect(*device, 1);
    EXPECT_EQ(ScreenTestPixel(*device, g.Right - 1, g.Bottom - 1), clRed);
    EXPECT_EQ(ScreenTestPixel(*device, g.Right, g.Top), clWhite);
    EXPECT_EQ(ScreenTestPixel(*device, g.Left, g.Bottom), clWhite);
  }
}

TEST_F(ScreenDeviceTest, CalculationPagesShowTheirProgressNotThemselves) {
  PagePtr shown = ScreenTestPage();
  shown->SetAbsolutePageCount(3);
  TrpScreenDevice* device = Show(shown.get(), 100);
  const TBitmap* image = device->PageImage();
  EXPECT_EQ(viewer_->GetStatus(), shown->GetPageNoText());  // the report's last page is not known yet

  PagePtr calculation = MakeTestPage(2, 7);
  calculation->SetDocumentName("Doc");
  calculation->SetCalculation(true);
  device->ReceivePage(calculation.get());
  EXPECT_EQ(viewer_->GetStatus(), FormatMessageText(4, {"2", "Doc"}));
  EXPECT_EQ(device->PageImage(), image);
  EXPECT_EQ(device->GetAbsolutePageNo(), 1);
  EXPECT_EQ(device->GetPage()->AbsolutePageCount(), 3);

  // A calculation page not asked for brings the page on display the count learnt.
  device->PageRequest()->SetPageSetting(psSinglePage);
  device->PageRequest()->SetPageRequested(5);
  device->ReceivePage(calculation.get());
  EXPECT_EQ(device->GetAbsolutePageNo(), 1);
  EXPECT_EQ(device->GetPage()->AbsolutePageCount(), 7);
}

TEST_F(ScreenDeviceTest, ClickableCommandsAreFoundEdgesIncluded) {
  PagePtr page = ScreenTestPage();
  ScreenTestAdd<TrpDrawShape>(page.get(), 10000, 5000, 20000, 10000)->SetClickable(true);
  ScreenTestAdd<TrpDrawShape>(page.get(), 50000, 5000, 20000, 10000);
  TrpScreenDevice* device = Show(page.get(), 150);
  const TRect r = ScreenTestRect(*device, 0);
  for (const TPoint& p : {TPoint(r.Left, r.Top), TPoint(r.Right, r.Bottom)})
    EXPECT_EQ(device->FindClickableCommand(p.X, p.Y), device->GetPage()->GetDrawCommands(0));
  EXPECT_EQ(device->FindClickableCommand(r.Right + 1, r.Top), nullptr);
  const TRect other = ScreenTestRect(*device, 1);
  EXPECT_EQ(device->FindClickableCommand(other.Left + 1, other.Top + 1), nullptr);
}

TEST_F(ScreenDeviceTest, ViewerZoomPercentageIsClampedAndChosen) {
  struct Case {
    Integer asked, kept;
  };
  for (const Case& c : {Case{10, 25}, Case{300, 250}, Case{120, 120}}) {
    viewer_->SetZoomSetting(zsWholePage);
    viewer_->SetZoomPercentage(c.asked);
    EXPECT_EQ(viewer_->ZoomPercentage(), c.kept);
    EXPECT_EQ(viewer_->ZoomSetting(), zsPercentage);
  }
  EXPECT_EQ(viewer_->PageColor(), clWindow);
}

TEST_F(ScreenDeviceTest, WholePageAndPageWidthFitTheViewer) {
  PagePtr page = ScreenTestPage();
  viewer_->SetBounds(0, 0, 600, 300);
  // The whole 2:1 page in a 300-pixel height: 300 - 2 x 24 = 252 pixels high, a zoom of 133 %,
  // which makes the page round(189 x 1.33) = 251 pixels high.
  TrpScreenDevice* device = Show(page.get(), 100);
  viewer_->SetZoomSetting(zsWholePage);
  device->DisplayPage();
  EXPECT_EQ(device->CalculatedZoom(), 133);
  EXPECT_EQ(device->PageHeightPixels(), 251);
  EXPECT_EQ(device->PageImage()->Width(), 600);
  // Too narrow for that: the height drops a quarter inch at a time until the width fits, three
  // times to 180 pixels (95 %).
  viewer_->SetBounds(0, 0, 400, 300);
  device->DisplayPage();
  EXPECT_EQ(device->PageHeightPixels(), 252 - 24 * 3);
  EXPECT_LT(device->PageWidthPixels(), 400);
  // The page's width: 600 less 24 and 14 pixels of margin and scroll bar, 562 pixels, 281 high,
  // a zoom of 149 %: round(378 x 1.49) = 563 pixels across.
  viewer_->SetBounds(0, 0, 600, 300);
  viewer_->SetZoomSetting(zsPageWidth);
  device->DisplayPage();
  EXPECT_EQ(device->CalculatedZoom(), 149);
  EXPECT_EQ(device->PageWidthPixels(), 563);
}

TEST_F(ScreenDeviceTest, TextLinesAlignedInTheirRectangleAtTheZoom) {
  PagePtr page = ScreenTestPage();
  TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  TStringList wrapped;
  wrapped.Add("aaa bbb cc");
  wrapped.Add(std::string("dd ee") + std::string(TrpTextMarkups::EndOfParagraph()));
  struct Case {
    TrpTextAlignment alignment;
    bool wrap;
  };
  const Case cases[] = {
      {taLeftJustified, false}, {taRightJustified, false}, {taCentered, false}, {taFullJustified, true}};
  Integer top = 2000;
  for (const Case& c : cases) {
    // 60 mm wide, 10 mm high: room for two lines.
    auto* text = ScreenTestAdd<TrpDrawText>(page.get(), 10000, top, 60000, 10000);
    text->SetFont(&font);
    text->SetText("dd ee");
    text->SetTextAlignment(c.alignment);
    text->SetColor(clYellow);
    text->SetWordWrap(c.wrap);
    if (c.wrap) text->SetWrappedText(&wrapped);
    top += 11000;
  }
  Integer widthAt100 = 0;
  for (Integer zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    TrpScreenDevice* device = Show(page.get(), zoom);
    const Integer lineHeight = (zoom == 200 ? 2 : 1) * 16;  // Courier New at 10 points: 13 + 3 pixels a line
    for (Integer i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const TRect r = ScreenTestRect(*device, i);
      EXPECT_EQ(ScreenTestPixel(*device, r.Right - 1, r.Bottom - 1), clYellow);  // not transparent
      const auto [left, right] = ScreenTestInk(*device, r, r.Top, r.Top + lineHeight);
      ASSERT_GE(left, 0);
      switch (cases[i].alignment) {
        case taLeftJustified:
          EXPECT_LE(left - r.Left, 2 * zoom / 100);
          if (zoom == 100) widthAt100 = right - left;
          else EXPECT_NEAR(right - left, 2 * widthAt100, 3);  // the font at the zoom
          break;
        case taRightJustified: EXPECT_LE(r.Right - 1 - right, 2 * zoom / 100); break;
        case taCentered: EXPECT_NEAR(left - r.Left, r.Right - 1 - right, 3); break;
        default: {
          // The first line spread to both edges, the paragraph's last line left as it is.
          EXPECT_LE(left - r.Left, 2 * zoom / 100);
          EXPECT_LE(r.Right - 1 - right, 2 * zoom / 100);
          const auto [lastLeft, lastRight] = ScreenTestInk(*device, r, r.Top + lineHeight, r.Top + 2 * lineHeight);
          EXPECT_LE(lastLeft - r.Left, 2 * zoom / 100);
          EXPECT_NEAR(lastRight - lastLeft, widthAt100 * zoom / 100, 3);
        }
      }
    }
  }
}

// A number the layout holds whole in its box is drawn whole at 100 %, where the screen's font,
// hinted to whole pixels, runs wider than the box: clipped, a right-aligned amount lost the left of
// its first digit ("l,234,567.89"), with a word before it too ("Net l,234,567.89").  A text that is
// no number, or whose box the layout found too narrow (its cut falls outside its number: the page
// shows the fill mark where it falls inside), keeps its clipping.
TEST_F(ScreenDeviceTest, ANumberAFewPixelsWiderThanItsBoxIsDrawnWhole) {
  PagePtr page = ScreenTestPage();
  page->GetPageDef()->SetmmWidth(150000);
  TFont font;
  font.SetName("Tahoma");
  font.SetSize(11);
  const auto layout = TrpMeasuringCanvas::ForLayout(nullptr);
  layout->UseFont(&font);
  TBitmap measure;
  measure.Canvas()->Font()->Assign(&font);
  const auto screenWidth = [&](const std::string& Text) {
    return ToMMThousandths(float(measure.Canvas()->TextWidth(Text) - 3), utScreenPixels, 0, nullptr);
  };
  const auto layoutWidth = [&](const std::string& Text) {
    return ToMMThousandths(float(layout->Canvas()->TextWidth(Text)), layout->Unit(), 0, layout->Printer()) + 300;
  };
  const std::string net = "Net 1,234,567.89", thai(Utf8ToCp874("ยอด 1,234,567.89"));
  const struct {
    std::string text;
    TAlignment alignment;
    Integer width;   // three pixels narrower than the text on the screen, or as the layout holds it
    bool whole;
  } cases[] = {
      {"1,234,567.89", taRightJustify, screenWidth("1,234,567.89"), true},
      {"1,234,567.89", taLeftJustify, screenWidth("1,234,567.89"), true},
      {net, taRightJustify, layoutWidth(net), true},
      {thai, taRightJustify, layoutWidth(thai), true},
      {net, taRightJustify, screenWidth("1,234,567.89"), false},
      {"Net pay total", taRightJustify, screenWidth("Net pay total"), false},
  };
  Integer top = 2000;
  for (const auto& c : cases) {
    // The box, and beside it one with room to spare.
    for (const auto& [left, width] : {std::pair{20000, c.width}, std::pair{80000, c.width + 8000}}) {
      auto* text = ScreenTestAdd<TrpDrawText>(page.get(), left, top, width, 5000);
      text->SetFont(&font);
      text->SetText(c.text);
      text->SetAlignment(c.alignment);
      text->SetTransparent(true);
    }
    top += 5500;
  }
  // At 75 and 137 % the screen's font runs several pixels wider than the layout's measure.
  for (Integer zoom : {75, 100, 137}) {
    SCOPED_TRACE(zoom);
    TrpScreenDevice* device = Show(page.get(), zoom);
    const auto ink = [&](Integer Index) {
      const TRect r = ScreenTestRect(*device, Index);
      return ScreenTestInk(*device, TRect(r.Left - 40, r.Top, r.Right + 40, r.Bottom), r.Top, r.Bottom);
    };
    for (Integer i = 0; i < Integer(std::size(cases)); ++i) {
      SCOPED_TRACE(Cp874ToUtf8(cases[i].text));
      const auto [left, right] = ink(2 * i);
      const auto [roomyLeft, roomyRight] = ink(2 * i + 1);
      ASSERT_GE(left, 0);
      if (cases[i].whole) {
        EXPECT_EQ(right - left, roomyRight - roomyLeft) << "drawn whole";
      } else {
        const TRect r = ScreenTestRect(*device, 2 * i);
        EXPECT_GE(left, r.Left);
        EXPECT_LT(right, r.Right);
      }
    }
  }
}

// A line of Latin and Thai in the components' default font (TFont's: MS Sans Serif, 8 points) at
// 100 %: the Thai letters stand within a row of the Latin x-height, and both have grey edges.
TEST_F(ScreenDeviceTest, ThaiAndLatinInTheDefaultFontAlikeAndAntialiasedAt100Percent) {
  PagePtr page = ScreenTestPage();
  TFont font;   // the default font
  AddScreenTestWords(page.get(), font, 5000);
  TrpScreenDevice* device = Show(page.get(), 100);
  const std::vector<ScreenTestWord> words = ScreenTestWords(*device, ScreenTestRect(*device, 0));
  ASSERT_EQ(words.size(), 2u);
  const ScreenTestWord &latin = words[0], &thai = words[1];
  EXPECT_GE(latin.darkRows, 5);
  EXPECT_LE(std::abs(thai.darkRows - latin.darkRows), 1) << latin.darkRows << " " << thai.darkRows;
  EXPECT_GT(latin.grey, 10);   // antialiased edges
  EXPECT_GT(thai.grey, 10);
}

// A face with its own Thai, as docs/report-templates.md advises for Thai as large as the Latin:
// its Thai letters stand at least as tall as its Latin x-height at every size (the default face's
// Thai is fitted into a Latin face's line and stands lower).
TEST_F(ScreenDeviceTest, AFaceWithItsOwnThaiDrawsThaiAsTallAsItsLatin) {
  PagePtr page = ScreenTestPage();
  const Integer sizes[] = {8, 10, 12};
  for (Integer i = 0; i < 3; ++i) {
    TFont font;
    font.SetName("Loma");
    font.SetSize(sizes[i]);
    AddScreenTestWords(page.get(), font, 2000 + 10000 * i);
  }
  TrpScreenDevice* device = Show(page.get(), 100);
  for (Integer i = 0; i < 3; ++i) {
    SCOPED_TRACE(sizes[i]);
    const std::vector<ScreenTestWord> words = ScreenTestWords(*device, ScreenTestRect(*device, i));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_GE(words[0].darkRows, 5);
    EXPECT_GE(words[1].darkRows, words[0].darkRows);
  }
}

TEST_F(ScreenDeviceTest, RedrawnTransparentTextCoversTheOldValue) {
  std::unique_ptr<TrpScreenDevice, TObjectDeleter> device(NewObject<TrpScreenDevice>(nullptr));
  PagePtr page = ScreenTestPage();
  auto* text = ScreenTestAdd<TrpDrawText>(page.get(), 10000, 5000, 20000, 5000);
  text->SetText("old");
  text->SetColor(clYellow);
  text->SetTransparent(true);
  EXPECT_TRUE(device->Redraw(text));  // no page image yet: nothing to draw on
  device->PageRequest()->SetPageSetting(psAll);
  device->ReceivePage(page.get());
  TrpDrawCommand* shown = device->GetPage()->GetDrawCommands(0);
  const TRect r = shown->GetDrawRect();
  EXPECT_EQ(ScreenTestPixel(*device, r.Right - 1, r.Bottom - 1), clWhite);

  static_cast<TrpDrawText*>(shown)->SetText("new");
  EXPECT_TRUE(device->Redraw(shown));
  EXPECT_EQ(ScreenTestPixel(*device, r.Right - 1, r.Bottom - 1), clYellow);
  EXPECT_TRUE(static_cast<TrpDrawText*>(shown)->Transparent());
}

TEST_F(ScreenDeviceTest, MemoLinesFitTheirHeight) {
  TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  TBitmap probe;
  probe.SetSize(1, 1);
  probe.Canvas()->SetFont(&font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(probe.Canvas()->Handle(), &metrics);
  const Integer natural = metrics.tmHeight;  // a memo without leading: its font's height a line
  TStringList lines;
  for (const char* line : {"AAAA", "AAAA", "AAAA"}) lines.Add(line);

  // The first row at or below From in the rectangle's columns that is (Ink) or is not black.
  const auto findRow = [](const TrpScreenDevice& Device, const TRect& R, Integer From, bool Ink) {
    for (Integer y = From; y < R.Bottom + 40; ++y)
      if ((ScreenTestInk(Device, R, y, y + 1).first >= 0) == Ink) return y;
    return Integer(-1);
  };
  struct Case {
    Integer share;  // the rectangle's height over three lines, pixels
    Integer step;   // the lines' distance expected
  };
  // Within a tenth of the font's height the even share is taken; far below it the font shrinks
  // until three lines fit.
  for (const Case& c : {Case{natural + 1, natural + 1}, Case{natural - 1, natural - 1}, Case{natural / 2, 0}}) {
    SCOPED_TRACE(c.share);
    PagePtr page = ScreenTestPage();
    auto* memo = ScreenTestAdd<TrpDrawText>(page.get(), 10000, 5000, 40000,
                                            ToMMThousandths(float(3 * c.share), utScreenPixels, 1, nullptr));
    memo->SetFont(&font);
    memo->SetIsMemo(true);
    memo->SetWordWrap(true);
    memo->SetWrappedText(&lines);
    memo->SetTransparent(true);
    TrpScreenDevice* device = Show(page.get(), 100);
    const TRect r = ScreenTestRect(*device, 0);
    ASSERT_EQ(r.Height(), 3 * c.share);
    const Integer first = findRow(*device, r, r.Top, true);
    const Integer second = findRow(*device, r, findRow(*device, r, first, false), true);
    if (c.step > 0) {
      EXPECT_EQ(second - first, c.step);
    } else {
      EXPECT_LE(second - first, c.share);                                           // a smaller font, closer lines
      EXPECT_LT(ScreenTestInk(*device, r, r.Bottom, r.Bottom + natural).first, 0);  // nothing below the memo
    }
  }
}

TEST_F(ScreenDeviceTest, TurnedTextsRunAcrossTheirBoxAtTheZoom) {
  PagePtr page = ScreenTestPage();
  TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  // 12 mm wide, 30 mm high: a text turned a quarter runs up its box.
  auto* text = ScreenTestAdd<TrpDrawText>(page.get(), 10000, 5000, 12000, 30000);
  text->SetFont(&font);
  text->SetText("ABCDEFG");
  text->SetAngle(90);
  text->SetColor(clYellow);
  Integer runAt100 = 0;
  for (Integer zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    TrpScreenDevice* device = Show(page.get(), zoom);
    const TRect r = ScreenTestRect(*device, 0);
    EXPECT_EQ(ScreenTestPixel(*device, r.Right - 1, r.Top), clYellow);
    Integer top = -1, bottom = -1;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      if (ScreenTestInk(*device, r, y, y + 1).first >= 0) {
        if (top < 0) top = y;
        bottom = y;
      }
    ASSERT_GE(top, 0);
    const auto [left, right] = ScreenTestInk(*device, r, r.Top, r.Bottom);
    EXPECT_GT(bottom - top, 3 * (right - left));  // seven letters up, one across
    if (zoom == 100) runAt100 = bottom - top;
    else EXPECT_NEAR(bottom - top, 2 * runAt100, 4);
    // Nothing outside the box.
    EXPECT_LT(ScreenTestInk(*device, TRect(r.Left - 20, r.Top, r.Left, r.Bottom), r.Top, r.Bottom).first, 0);
    EXPECT_LT(ScreenTestInk(*device, r, r.Bottom, r.Bottom + 20).first, 0);
  }
}

// An auto-sized turned text in the box the layout measured (its length at the layout's resolution)
// is drawn whole at every zoom, as long as the same text in a box with room to spare: the screen's
// font, hinted to whole pixels, runs longer than the layout's measure at some zooms, and the text
// lost its end at the box's edge ("...ธันวาคม 256" for "...2569" at 71 %).
TEST_F(ScreenDeviceTest, AnAutoSizedTurnedTextIsDrawnWholeAtEveryZoom) {
  PagePtr page = ScreenTestPage();
  page->GetPageDef()->SetmmHeight(200000);   // its edge far below the texts
  TFont font;
  font.SetName("Tahoma");
  font.SetSize(11);
  const std::string text(Utf8ToCp874("ฝ่ายบุคคล ประจำเดือนธันวาคม 2569"));
  const auto layout = TrpMeasuringCanvas::ForLayout(nullptr);
  const TrpRotatedPlacement measured =
      TrpRotatedText::PlaceText(layout->Canvas(), text, taLeftJustify, true, 90, TrpBounds{10000, 20000, 5000, 5000}, &font);
  for (const auto& [left, width, height, autoSize] :
       {std::tuple{10000, measured.Box.Width, measured.Box.Height, true}, std::tuple{40000, 12000, 120000, false}}) {
    auto* turned = ScreenTestAdd<TrpDrawText>(page.get(), left, 20000, width, height);
    turned->SetFont(&font);
    turned->SetText(text);
    turned->SetAngle(90);
    turned->SetAutoSize(autoSize);
    turned->SetTransparent(true);
  }
  for (Integer zoom : {71, 100, 137}) {
    SCOPED_TRACE(zoom);
    TrpScreenDevice* device = Show(page.get(), zoom);
    const auto run = [&](Integer Index) {
      const TRect r = ScreenTestRect(*device, Index);
      Integer top = -1, bottom = -1;
      for (Integer y = r.Top - 40; y < r.Bottom + 40; ++y)
        if (ScreenTestInk(*device, TRect(r.Left - 5, r.Top, r.Right + 5, r.Bottom), y, y + 1).first >= 0) {
          if (top < 0) top = y;
          bottom = y;
        }
      return bottom - top;
    };
    EXPECT_NEAR(run(0), run(1), 1) << "drawn whole";
  }
}

// The page image at each zoom setting, saved as a PNG and read back: with a viewer it is the larger
// of the viewer's page area and the page plus an eighth of an inch all round; at 100 % the page
// keeps its 378 x 189 pixels.
TEST_F(ScreenDeviceTest, PageImagesAtTheFourZoomSettingsAsPngs) {
  TempFolder folder;
  PagePtr page = ScreenTestPage();
  ScreenTestAdd<TrpDrawShape>(page.get(), 10000, 5000, 20000, 10000)->Brush()->SetColor(clRed);
  viewer_->SetBounds(0, 0, 600, 300);
  TrpScreenDevice* device = Show(page.get(), 100);
  struct Case {
    TrpZoomSettingType setting;
    Integer zoom;
  } cases[] = {{zsWholePage, 133}, {zsPageWidth, 149}, {zs100Percent, 100}, {zsPercentage, 250}};
  viewer_->SetZoomPercentage(250);
  for (const Case& c : cases) {
    SCOPED_TRACE(Integer(c.setting));
    viewer_->SetZoomSetting(c.setting);
    device->DisplayPage();
    EXPECT_EQ(device->CalculatedZoom(), c.zoom);
    const Integer width = std::max<Integer>(600, device->PageWidthPixels() + 24);
    const Integer height = std::max<Integer>(300, device->PageHeightPixels() + 24);
    TPngImage png;
    png.Assign(device->PageImage());
    const std::string path = folder / ("page" + std::to_string(Integer(c.setting)) + ".png");
    png.SaveToFile(path);
    TPngImage back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Width(), width);
    EXPECT_EQ(back.Height(), height);
    const TRect r = ScreenTestRect(*device, 0);
    EXPECT_EQ(ScreenTestPixel(*device, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clRed);
  }
  EXPECT_EQ(device->PageWidthPixels(), Integer(Round(378 * 2.5)));
}

// Every draw command class of the output library gets its rectangle from its place at the zoom,
// whether the device draws it (texts, shapes, lines, pictures) or not (an outline, a plain command).
TEST_F(ScreenDeviceTest, CalcDrawRectForEveryDrawCommandClass) {
  PagePtr page = ScreenTestPage();
  TrpScreenDevice* device = Show(page.get(), 150);
  struct Case {
    TClass kind;
    bool drawn;
  } cases[] = {{TrpDrawText::StaticClass(), true},      {TrpDrawCalc::StaticClass(), true},
               {TrpDrawVar::StaticClass(), true},       {TrpDrawVariable::StaticClass(), true},
               {TrpDrawShape::StaticClass(), true},     {TrpDrawLine::StaticClass(), true},
               {TrpDrawImage::StaticClass(), true},     {TrpOutlineDrawCommand::StaticClass(), false},
               {TrpDrawCommand::StaticClass(), false}};
  // 12.5 mm, 7.5 mm, 25 mm, 12.5 mm: 47, 28, 94 and 47 whole pixels at 100 %.
  ASSERT_EQ(device->PageHeightPixels(), 284);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind->ClassName());
    std::unique_ptr<TrpDrawCommand, TObjectDeleter> command(CreateInstance<TrpDrawCommand>(c.kind, nullptr));
    command->SetLeft(12500);
    command->SetTop(7500);
    command->SetWidth(25000);
    command->SetHeight(12500);
    // A printer font draws in the screen font that stands for it.
    if (auto* text = dynamic_cast<TrpDrawText*>(command.get())) text->Font()->SetName("System");
    EXPECT_EQ(device->Draw(command.get()), c.drawn);
    if (dynamic_cast<TrpDrawText*>(command.get()) != nullptr) {
      EXPECT_EQ(device->Canvas()->Font()->Name(), "Arial");
    }
    const Integer x = device->PageOffsetX(), y = device->PageOffsetY();
    const double sx = device->ScaleX(), sy = device->ScaleY();   // 567 / 378 and 284 / 189
    EXPECT_EQ(command->GetDrawRect(), TRect(x + Integer(Round(47 * sx)), y + Integer(Round(28 * sy)),
                                            x + Integer(Round((47 + 94) * sx)), y + Integer(Round((28 + 47) * sy))));
    // A text notes what it was drawn with, for the search marks.
    if (const auto* text = dynamic_cast<const TrpDrawText*>(command.get())) {
      EXPECT_EQ(text->DrawnWidth(), ToMMThousandths(float(command->GetDrawRect().Width()), utScreenPixels, 0, nullptr));
      EXPECT_NE(text->DrawnFontHeight(), 0);
      EXPECT_GT(text->DrawnLineHeight(), 0);
    }
  }
}

// A memo with no wrapped lines (an empty text) draws its box and nothing else, at any zoom.
TEST_F(ScreenDeviceTest, EmptyMemoDrawsWithoutLines) {
  PagePtr page = ScreenTestPage();
  auto* memo = ScreenTestAdd<TrpDrawText>(page.get(), 10000, 5000, 20000, 10000);
  memo->SetIsMemo(true);
  memo->SetWordWrap(true);
  memo->SetTransparent(false);
  memo->SetColor(clYellow);
  for (Integer zoom : {25, 100, 250}) {
    TrpScreenDevice* device = Show(page.get(), zoom);
    const TRect r = ScreenTestRect(*device, 0);
    EXPECT_EQ(ScreenTestPixel(*device, r.Left + 1, r.Top + 1), clYellow) << zoom;
  }
}
