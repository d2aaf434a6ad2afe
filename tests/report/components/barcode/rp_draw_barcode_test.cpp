// The bar-code draw command: its stream, the symbol's geometry at printer resolutions, the pixels
// it paints in each orientation, its messages, and the data its first drawing settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/input/virtual_keys.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode/rp_draw_barcode.h"
#include "platform/ui/pictures/metafile.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "tests/support/report/module_shapes_replay.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using BarCodePtr = std::unique_ptr<TrpDrawBarCode, TObjectDeleter>;

// 0.01 inch in thousandths of a millimetre: three pixels at 300 dpi, six at 600.
constexpr Integer kTenMils = 254;

BarCodePtr NewBarCode(TrpBarCodeType type, const std::string& data, Integer barWidth = kTenMils) {
  BarCodePtr command(NewObject<TrpDrawBarCode>(nullptr));
  command->SetBarCodeType(type);
  command->SetData(data);
  command->SetBarWidth(barWidth);
  command->SetPrintHumanReadable(false);
  command->SetAutoSizeFont(false);
  command->Font()->SetName("Courier New");
  command->Font()->SetSize(10);
  return command;
}

// Builds the patterns at Resolution and lays out (or draws) the symbol.
void Render(TrpDrawBarCode& command, TCanvas* canvas, TPoint resolution, bool draw, Integer left = 0, Integer top = 0) {
  const Integer along = command.ReadingResolution(resolution);
  command.BuildPattern(along);
  command.BuildAddOnPattern(along);
  command.DrawBarCode(canvas, left, top, resolution, draw);
}

// A white bitmap of the given size.
std::unique_ptr<TBitmap> WhiteBitmap(Integer width, Integer height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(width, height);
  bitmap->Canvas()->Brush()->SetColor(clWhite);
  bitmap->Canvas()->FillRect(TRect(0, 0, width, height));
  return bitmap;
}

// Row y of the bitmap from x0, Count pixels: '1' for black, '0' for anything else.
std::string RowOf(TBitmap& bitmap, Integer y, Integer x0, Integer count) {
  std::string row;
  for (Integer x = x0; x < x0 + count; ++x) row += bitmap.Canvas()->Pixels(x, y) == clBlack ? '1' : '0';
  return row;
}
std::string ColumnOf(TBitmap& bitmap, Integer x, Integer y0, Integer count) {
  std::string column;
  for (Integer y = y0; y < y0 + count; ++y) column += bitmap.Canvas()->Pixels(x, y) == clBlack ? '1' : '0';
  return column;
}

std::string StreamBytes(TComponent* component) {
  TMemoryStream stream;
  stream.WriteComponent(component);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

class DrawBarCodeTest : public uitest::UiTest {
 protected:
  DrawBarCodeTest() {
    StartPageUnits();
    InitializeUnits({rpBarCodeDrawUnit});
  }
  std::unique_ptr<TBitmap> scratch_ = WhiteBitmap(8, 8);
  TCanvas* Scratch() { return scratch_->Canvas(); }
};

TEST_F(DrawBarCodeTest, GeometryFollowsEachSymbologysRulesAtPrinterResolutions) {
  struct Case {
    TrpBarCodeType type;
    std::string data;
    Integer dpi, sideMargin, width, height;
  };
  const Case cases[] = {
      // 95 modules of three pixels, nine modules of margin each side, 0.85 of the pattern high.
      {bcEAN_13, "4006381333931", 300, 27, 339, 242},
      {bcEAN_13, "4006381333931", 600, 54, 678, 484},  // 484.5 rounds to even
      // UPC: 73.85 modules high (18758 thousandths of a millimetre).
      {bcUPC_A, "012345678905", 300, 27, 339, 222},
      {bcUPC_A, "012345678905", 600, 54, 678, 443},
      {bcUPC_E, "0123457", 300, 27, 207, 222},
      {bcEAN_8, "96385074", 300, 27, 255, 171},
      // Interleaved 2 of 5: 243 pixels, margins of 3 % of them, 0.6 of the width high.
      {bcInt2of5, "12345670", 300, 7, 257, 154},
      {bcCode39, "A", 300, 0, 153, 38},
      {bcCode39, "A", 600, 0, 306, 76},
      // Code 128: at least a quarter inch high.
      {bcCode128, "\xD2" "12", 300, 0, 138, 75},
      {bcPostnet, "1", 300, 0, 80, 38},  // an eighth of an inch, 37.5 to even
      {bcFIM, "A", 300, 0, 54, 60},
      {bcMSI, "1", 300, 0, 99, 20},
      {bcCodabar, "A1B", 300, 0, 120, 30},
      // A module below half a pixel: no pattern, the least height.
      {bcCode39, "A", 25, 0, 0, 5},
  };
  for (const Case& c : cases) {
    auto command = NewBarCode(c.type, c.data, c.dpi == 25 ? 25 : kTenMils);
    const Integer dpi = c.dpi == 25 ? 300 : c.dpi;
    Render(*command, Scratch(), TPoint(dpi, dpi), false);
    EXPECT_EQ(command->SideMargin(), c.sideMargin) << c.data << " at " << c.dpi;
    EXPECT_EQ(command->SymbolWidth(), c.width) << c.data << " at " << c.dpi;
    EXPECT_EQ(command->SymbolHeight(), c.height) << c.data << " at " << c.dpi;
  }
}

TEST_F(DrawBarCodeTest, ASupplementAddsItsPatternAndNineModules) {
  auto command = NewBarCode(bcEAN_13, "4006381333931");
  command->SetAddOnCode("12");
  Render(*command, Scratch(), TPoint(300, 300), false);
  EXPECT_EQ(command->AddOnPattern().size(), 60u);
  EXPECT_EQ(command->SymbolWidth(), 339 + 60 + 27);
  // A stored non-numeric code draws no supplement; other symbologies have none.
  command->SetAddOnCode("1A");
  Render(*command, Scratch(), TPoint(300, 300), false);
  EXPECT_EQ(command->AddOnPattern(), "");
  EXPECT_EQ(command->SymbolWidth(), 339);
  auto code39 = NewBarCode(bcCode39, "A");
  code39->SetAddOnCode("12");
  Render(*code39, Scratch(), TPoint(300, 300), false);
  EXPECT_EQ(code39->AddOnPattern(), "");
}

TEST_F(DrawBarCodeTest, TheTextLineAddsItsHeightOrTakesItFromTheBars) {
  auto command = NewBarCode(bcCode39, "A");
  Render(*command, Scratch(), TPoint(300, 300), false);
  const Integer bare = command->SymbolHeight();
  command->SetPrintHumanReadable(true);
  Render(*command, Scratch(), TPoint(300, 300), false);
  const Integer textHeight = Scratch()->TextHeight("0");
  EXPECT_GT(textHeight, 0);
  EXPECT_EQ(command->SymbolHeight(), bare + textHeight + textHeight / 4);
  // Without AutoSize the height is the command's own, plus a quarter line.
  command->SetAutoSize(false);
  command->SetHeight(10160);  // 0.4 inch: 120 pixels
  Render(*command, Scratch(), TPoint(300, 300), false);
  EXPECT_EQ(command->SymbolHeight(), 120 + textHeight / 4);
}

TEST_F(DrawBarCodeTest, FontFittingShrinksTheTextToTheSymbol) {
  // Thirty characters: a quarter of the symbol's height is a size whose digits are too wide.
  auto command = NewBarCode(bcCode39, std::string(30, 'A'));
  Render(*command, Scratch(), TPoint(300, 300), false);
  const Integer start = static_cast<Integer>(Round(ScreenPixelsPerInch() / 300.0 * command->SymbolHeight() * 0.25));
  command->SetAutoSizeFont(true);
  command->SetPrintHumanReadable(true);
  Render(*command, Scratch(), TPoint(300, 300), false);
  const Integer size = command->Font()->Size();
  EXPECT_LT(size, start);
  EXPECT_EQ(Scratch()->Font()->Size(), size);
  EXPECT_LE(Scratch()->TextWidth("0") * 30, command->SymbolWidth());
  Scratch()->Font()->SetSize(size + 1);
  EXPECT_GT(Scratch()->TextWidth("0") * 30, command->SymbolWidth());
}

// The pattern's pixels along the box in each orientation, at the mapped device places.
TEST_F(DrawBarCodeTest, BarsFollowThePatternInEachOrientation) {
  const Integer margin = 10;
  for (TrpBarCodeOrientation orientation : {orLeftToRight, orRightToLeft, orTopToBottom, orBottomToTop}) {
    auto command = NewBarCode(bcCode39, "A");
    command->SetOrientation(orientation);
    Render(*command, Scratch(), TPoint(300, 300), false);
    const Integer length = command->SymbolWidth(), across = command->SymbolHeight();
    const bool vertical = orientation == orTopToBottom || orientation == orBottomToTop;
    auto bitmap = WhiteBitmap(2 * margin + (vertical ? across : length), 2 * margin + (vertical ? length : across));
    Render(*command, bitmap->Canvas(), TPoint(300, 300), true, margin, margin);
    const std::string pattern = command->BarPattern();
    std::string reversed(pattern.rbegin(), pattern.rend());
    switch (orientation) {
      case orLeftToRight: EXPECT_EQ(RowOf(*bitmap, margin + across / 2, margin, length), pattern); break;
      case orRightToLeft: EXPECT_EQ(RowOf(*bitmap, margin + across / 2, margin, length), reversed); break;
      case orTopToBottom: EXPECT_EQ(ColumnOf(*bitmap, margin + across / 2, margin, length), pattern); break;
      // One pixel up, as the orientation maps it.
      case orBottomToTop: EXPECT_EQ(ColumnOf(*bitmap, margin + across / 2, margin - 1, length), reversed); break;
    }
    // Nothing outside the box but that row.
    EXPECT_EQ(RowOf(*bitmap, margin / 2, 0, bitmap->Width()).find('1'), std::string::npos) << orientation;
  }
}

TEST_F(DrawBarCodeTest, UpcTextBoxesCutTheDataBarsAndLeaveTheGuardsLong) {
  auto command = NewBarCode(bcUPC_A, "01234567890");
  command->SetPrintHumanReadable(true);
  command->SetAutoSizeFont(true);
  Render(*command, Scratch(), TPoint(300, 300), false);
  const Integer width = command->SymbolWidth(), height = command->SymbolHeight();
  const Integer textHeight = Scratch()->TextHeight("0");
  const Integer barEnd = height - textHeight - textHeight / 4;
  const Integer longEnd = barEnd - 3 + (height - barEnd) / 2;
  auto bitmap = WhiteBitmap(width, height);
  Render(*command, bitmap->Canvas(), TPoint(300, 300), true);
  const Integer margin = command->SideMargin();
  // The first guard bar (module 0) and the first bar of the digit 6 (module 51 + 2: set C "1010000").
  const Integer guard = margin + 1, data = margin + 3 * 50 + 1;
  EXPECT_EQ(ColumnOf(*bitmap, guard, 0, longEnd), std::string(static_cast<std::size_t>(longEnd), '1'));
  EXPECT_EQ(bitmap->Canvas()->Pixels(guard, longEnd), clWhite);
  EXPECT_EQ(ColumnOf(*bitmap, data, 0, barEnd), std::string(static_cast<std::size_t>(barEnd), '1'));
  EXPECT_EQ(bitmap->Canvas()->Pixels(data, barEnd), clWhite);
  // Digits 2-11 in the boxes, 1 and 12 smaller outside the bars: ink below the bars in each place.
  const auto inkBelowBars = [&](Integer x0, Integer x1) {
    for (Integer y = barEnd; y < height; ++y) {
      if (RowOf(*bitmap, y, x0, x1 - x0).find('1') != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(inkBelowBars(0, margin));
  EXPECT_TRUE(inkBelowBars(margin + 30, margin + 135));
  EXPECT_TRUE(inkBelowBars(margin + 150, margin + 255));
  EXPECT_TRUE(inkBelowBars(width - margin, width));
}

TEST_F(DrawBarCodeTest, VerticalTextLiesBesideTheBarsOnTheSideTheOrientationTurnsItTo) {
  for (TrpBarCodeOrientation orientation : {orTopToBottom, orBottomToTop}) {
    auto command = NewBarCode(bcCode39, "AB");
    command->SetPrintHumanReadable(true);
    command->SetOrientation(orientation);
    Render(*command, Scratch(), TPoint(300, 300), false);
    const Integer across = command->SymbolHeight(), length = command->SymbolWidth();
    const Integer textHeight = Scratch()->TextHeight("0");
    const Integer barEnd = across - textHeight - textHeight / 4;
    auto bitmap = WhiteBitmap(across, length + 1);
    Render(*command, bitmap->Canvas(), TPoint(300, 300), true, 0, 1);
    // Top to bottom turns the symbol's top to the right: the text is at the left; bottom to top
    // the other way round.
    const Integer textLeft = orientation == orTopToBottom ? 0 : barEnd;
    const Integer barsLeft = orientation == orTopToBottom ? across - barEnd : 0;
    Integer textInk = 0;
    for (Integer y = 0; y <= length; ++y) {
      const std::string row = RowOf(*bitmap, y, textLeft, across - barEnd);
      textInk += static_cast<Integer>(std::count(row.begin(), row.end(), '1'));
    }
    EXPECT_GT(textInk, 0) << orientation;
    EXPECT_LT(textInk, (across - barEnd) * length / 2) << orientation;
    // The bars span the bar area whole.
    const Integer firstBarRow = orientation == orTopToBottom ? 1 : length - 1;
    EXPECT_EQ(RowOf(*bitmap, firstBarRow, barsLeft, barEnd), std::string(static_cast<std::size_t>(barEnd), '1'))
        << orientation;
  }
}

TEST_F(DrawBarCodeTest, BearerBarsAndTheBackgroundOfInvalidData) {
  auto command = NewBarCode(bcInt2of5, "12345670");
  command->SetBearerBars(true);
  Render(*command, Scratch(), TPoint(300, 300), false);
  auto bitmap = WhiteBitmap(command->SymbolWidth(), command->SymbolHeight());
  Render(*command, bitmap->Canvas(), TPoint(300, 300), true);
  const std::string solid(static_cast<std::size_t>(command->SymbolWidth()), '1');
  for (Integer y : {0, 8, command->SymbolHeight() - 9, command->SymbolHeight() - 1}) {
    EXPECT_EQ(RowOf(*bitmap, y, 0, command->SymbolWidth()), solid) << y;
  }
  EXPECT_NE(RowOf(*bitmap, 9, 0, command->SymbolWidth()), solid);
  // CodeOK False: no pattern, an empty box, nothing drawn in the bars' colour.
  const Integer width = command->SymbolWidth(), height = command->SymbolHeight();
  command->SetCodeOK(false);
  auto invalid = WhiteBitmap(width, height);
  Render(*command, invalid->Canvas(), TPoint(300, 300), true);
  EXPECT_EQ(command->BarPattern(), "");
  EXPECT_EQ(command->SymbolWidth(), 0);
  for (Integer y = 0; y < height; ++y) EXPECT_EQ(RowOf(*invalid, y, 0, width).find('1'), std::string::npos) << y;
}

TEST_F(DrawBarCodeTest, Code128FaultsShowTheirMessageUnlessAPrinterDraws) {
  struct Case {
    std::string data;
    Integer message;
    std::string argument;
  };
  const Case cases[] = {{"ABC", 451, ""}, {"\xD0" "a", 453, "a"}, {"\xD2" "123", 455, ""}};
  for (const Case& c : cases) {
    auto command = NewBarCode(bcCode128, c.data);
    driver_->OnNextModal([](TCustomForm&, TTestDriver& driver) { driver.PressKey(VK_RETURN); });
    Render(*command, Scratch(), TPoint(300, 300), false);
    EXPECT_FALSE(command->CodeOK());
    ASSERT_FALSE(driver_->Transcript().empty());
    EXPECT_EQ(driver_->Transcript().back().Caption, "Information");
    EXPECT_EQ(driver_->Transcript().back().Text, FormatMessageText(c.message, {c.argument}));
    EXPECT_NE(driver_->Transcript().back().Text, "");
    if (!c.argument.empty()) {
      EXPECT_NE(driver_->Transcript().back().Text.find("\"" + c.argument + "\""), std::string::npos);
    }
  }
  const std::size_t shown = driver_->Transcript().size();
  auto printing = NewBarCode(bcCode128, "ABC");
  printing->SetDrawingToPrinter(true);
  Render(*printing, Scratch(), TPoint(300, 300), false);
  EXPECT_FALSE(printing->CodeOK());
  EXPECT_EQ(driver_->Transcript().size(), shown);
}

TEST_F(DrawBarCodeTest, TheFirstDrawingSettlesTheDataAndLaterOnesKeepIt) {
  auto command = NewBarCode(bcCode128, "Code 128 1234567890");
  command->SetAutoEncode(true);
  Render(*command, Scratch(), TPoint(300, 300), false);
  const std::string settled = command->Data();
  EXPECT_EQ(settled, "\xD1" "Code 128 " "\xCC" "1234567890");
  const std::string pattern = command->BarPattern();
  Render(*command, Scratch(), TPoint(300, 300), false);
  EXPECT_EQ(command->Data(), settled);
  EXPECT_EQ(command->BarPattern(), pattern);
  auto upc = NewBarCode(bcUPC_A, "01234567890");
  Render(*upc, Scratch(), TPoint(600, 600), false);
  EXPECT_EQ(upc->Data(), "012345678905");
}

TEST_F(DrawBarCodeTest, ALongSymbolDrawsWholeAndAnImpossibleOneOnlyItsBackground) {
  // 1,000 characters at 600 dpi: 66,234 pixels, the last bar drawn where the pattern ends.
  auto command = NewBarCode(bcCode128, "\xD1" + std::string(1000, 'x'));
  Render(*command, Scratch(), TPoint(600, 600), false);
  EXPECT_TRUE(command->CodeOK());
  EXPECT_EQ(command->BarPattern().size(), (1002u * 11 + 13) * 6);
  // The symbol's last 100 pixels on a small bitmap (the box placed left of it).
  auto bitmap = WhiteBitmap(100, 20);
  Render(*command, bitmap->Canvas(), TPoint(600, 600), true, 100 - command->SymbolWidth(), 0);
  EXPECT_EQ(RowOf(*bitmap, 10, 88, 12), "111111111111");  // the stop's last bar, two modules
  // A stored ratio of 1e30 or NaN: CodeOK False, no pattern.
  for (float ratio : {1e30f, std::numeric_limits<float>::quiet_NaN()}) {
    auto code39 = NewBarCode(bcCode39, "ABC");
    code39->SetWideBarRatio(ratio);
    Render(*code39, Scratch(), TPoint(600, 600), false);
    EXPECT_FALSE(code39->CodeOK()) << ratio;
    EXPECT_EQ(code39->BarPattern(), "");
  }
}

TEST_F(DrawBarCodeTest, TheStreamKeepsEverySettingAndAnArchivedPageRedrawsTheSamePixels) {
  auto command = NewBarCode(bcEAN_13, "400638133393");
  command->SetAddOnCode("52495");
  command->SetAlignment(taCenter);
  command->SetBarColor(clBlack);
  command->SetColor(clWhite);
  command->SetOrientation(orRightToLeft);
  command->SetWideBarRatio(2.5f);
  command->SetPrintHumanReadable(true);
  command->SetLeft(1000);
  command->SetTop(2000);
  command->Font()->SetStyle(TFontStyles{fsBold});
  const std::string bytes = StreamBytes(command.get());
  BarCodePtr read(NewObject<TrpDrawBarCode>(nullptr));
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  stream.SetPosition(0);
  stream.ReadComponent(read.get());
  EXPECT_EQ(StreamBytes(read.get()), bytes);
  EXPECT_EQ(read->AddOnCode(), "52495");
  EXPECT_EQ(read->Orientation(), orRightToLeft);
  EXPECT_FLOAT_EQ(read->WideBarRatio(), 2.5f);
  EXPECT_TRUE(read->Font()->Style().Contains(fsBold));

  // On a page through the stream, by class name, the command draws the same pixels.
  PagePtr page = MakeTestPage(1, 1);
  command->SetPage(page.get());
  const BarCodePtr keep(command.release());
  TMemoryStream pageStream;
  pageStream.WriteComponent(page.get());
  pageStream.SetPosition(0);
  PagePtr archived(NewObject<TrpPage>(nullptr));
  pageStream.ReadComponent(archived.get());
  ASSERT_EQ(archived->GetDrawCommandCount(), 1);
  auto* replayed = dynamic_cast<TrpDrawBarCode*>(archived->GetDrawCommands(0));
  ASSERT_NE(replayed, nullptr);
  auto* original = dynamic_cast<TrpDrawBarCode*>(page->GetDrawCommands(0));
  std::vector<std::string> images;
  for (TrpDrawBarCode* each : {original, replayed}) {
    Render(*each, Scratch(), TPoint(300, 300), false);
    auto bitmap = WhiteBitmap(each->SymbolWidth(), each->SymbolHeight());
    Render(*each, bitmap->Canvas(), TPoint(300, 300), true);
    std::string image;
    for (Integer y = 0; y < each->SymbolHeight(); ++y) image += RowOf(*bitmap, y, 0, each->SymbolWidth());
    images.push_back(image);
  }
  EXPECT_EQ(images[0], images[1]);
  EXPECT_NE(images[0].find('1'), std::string::npos);
}

// A printer device over the "Screen" pseudo printer: the rectangle it gives a command is the
// command's size at the screen's resolution from (Left, Top) = (12, 7); it notes the borders asked for.
class TScreenPrinterDevice : public TrpPrinterDevice {
 public:
  TScreenPrinterDevice() : TrpPrinterDevice(nullptr) { printer_.SetPrinterName(kScreenPrinterName); }
  TObject* Printer() const override { return &printer_; }
  void CalcDrawRect(TrpDrawCommand* Command) override {
    const Integer dpi = ScreenPixelsPerInch();
    const auto pixels = [&](Integer Value) { return static_cast<Integer>(Round(Value / 25400.0 * dpi)); };
    Command->SetDrawRect(TRect(12, 7, 12 + pixels(Command->Width()), 7 + pixels(Command->Height())));
  }
  void DrawBorder(TrpDrawCommand* /*Command*/, const TRect& Rect) override { borders.push_back(Rect); }
  std::vector<TRect> borders;

 private:
  mutable TrpPrinter printer_;
};

TEST_F(DrawBarCodeTest, ThePrinterDeviceAndTheRecordedPictureDrawWhatTheCanvasShows) {
  const Integer dpi = ScreenPixelsPerInch();
  auto command = NewBarCode(bcCode39, "AB1");
  command->CalcSize(nullptr);
  command->Border()->SetVisible(true);
  command->Border()->SetBorderPositions(TrpBorderPositions{bpLeft, bpTop, bpRight, bpBottom});
  command->Border()->SetWeight(3);  // 4 pixels at 96 dpi: the symbol starts that far inside
  const Integer inset = static_cast<Integer>(Round(dpi * 3 / 72.0));

  // What the symbol looks like on a plain canvas at that resolution.
  auto expected = WhiteBitmap(400, 200);
  Render(*command, expected->Canvas(), TPoint(dpi, dpi), true);
  const Integer width = command->SymbolWidth(), height = command->SymbolHeight();

  TScreenPrinterDevice device;
  // The display cannot be read back: once the printer has its context, its canvas draws on a
  // page bitmap instead.
  auto page = WhiteBitmap(500, 300);
  TCanvas* pageCanvas = page->Canvas();
  static_cast<TrpPrinter*>(device.Printer())->GetDeviceContext();
  static_cast<TrpPrinter*>(device.Printer())->GetCanvas()->SetHandle(pageCanvas->Handle());
  EXPECT_TRUE(command->Draw(&device));
  static_cast<TrpPrinter*>(device.Printer())->GetCanvas()->SetHandle(nullptr);
  EXPECT_FALSE(command->DrawingToPrinter());
  ASSERT_EQ(device.borders.size(), 1u);
  EXPECT_EQ(device.borders[0], command->GetDrawRect());
  int differing = 0;
  for (Integer y = 0; y < height; ++y)
    for (Integer x = 0; x < width; ++x)
      differing += pageCanvas->Pixels(12 + inset + x, 7 + inset + y) != expected->Canvas()->Pixels(x, y);
  EXPECT_EQ(differing, 0);

  const std::unique_ptr<TMetafile> picture = command->AsMetafile();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->Recording(), nullptr);
  EXPECT_EQ(picture->Width(), static_cast<Integer>(Round(command->Width() / 25400.0 * dpi)));
  TCanvas* recorded = picture->Recording()->Canvas();
  // The picture has the command's size: the symbol pushed inside the border loses its far edges
  // under the right and bottom lines.
  differing = 0;
  for (Integer y = 0; y < height - 2 * inset; ++y)
    for (Integer x = 0; x < width - 2 * inset; ++x)
      differing += recorded->Pixels(inset + x, inset + y) != expected->Canvas()->Pixels(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(recorded->Pixels(1, height / 2), clBlack) << "the border's left line";

  // The screen device stretches that picture into the rectangle it gives the command on its page.
  std::unique_ptr<TrpPage, TObjectDeleter> screenPage(NewObject<TrpPage>(nullptr));
  screenPage->GetPageDef()->SetmmWidth(100000);
  screenPage->GetPageDef()->SetmmHeight(50000);
  auto* onPage = NewObject<TrpDrawBarCode>(nullptr);
  onPage->Assign(command.get());
  onPage->SetLeft(10000);
  onPage->SetTop(10000);
  screenPage->AddDrawCommand(onPage);
  std::unique_ptr<TrpScreenDevice, TObjectDeleter> screen(NewObject<TrpScreenDevice>(nullptr));
  screen->PageRequest()->SetPageSetting(psAll);
  screen->ReceivePage(screenPage.get());
  const TRect drawn = screen->GetPage()->GetDrawCommands(0)->GetDrawRect();
  ASSERT_GT(drawn.Right - drawn.Left, 2 * inset);
  TCanvas* image = screen->PageImage()->Canvas();
  EXPECT_EQ(image->Pixels(drawn.Left, (drawn.Top + drawn.Bottom) / 2), clBlack) << "the border's left line";
  EXPECT_EQ(image->Pixels(drawn.Left - 2, (drawn.Top + drawn.Bottom) / 2), clWhite) << "nothing left of it";
  int dark = 0;
  for (Integer x = drawn.Left + inset; x < drawn.Right - inset; ++x) dark += image->Pixels(x, drawn.Top + height / 2) == clBlack;
  EXPECT_GT(dark, (drawn.Right - drawn.Left) / 5) << "the bars inside";

  // Other devices draw nothing; a fault found while a device draws shows no box.
  TrpDevice other(nullptr);
  EXPECT_FALSE(command->Draw(&other));
  const std::size_t shown = driver_->Transcript().size();
  auto faulty = NewBarCode(bcCode128, "ABC");
  faulty->SetWidth(command->Width());
  faulty->SetHeight(command->Height());
  EXPECT_TRUE(faulty->Draw(&device));
  faulty->AsMetafile();
  EXPECT_EQ(driver_->Transcript().size(), shown);
  EXPECT_FALSE(faulty->FaultMessage().empty());
}


// The PDF writer takes the bars as shapes and pictures the rest: painted back over that picture the
// shapes must give the symbol drawn whole, in every orientation, with the digits' boxes cutting
// UPC/EAN bars, bearer bars and a supplement's bars among them.
TEST_F(DrawBarCodeTest, BarsHandedOverAsShapesRebuildTheWholeSymbol) {
  struct Case {
    TrpBarCodeType Type;
    const char* Data;
    TrpBarCodeOrientation Orientation;
    bool Bearer;
    const char* AddOn;
  };
  const Case cases[] = {{bcCode128, "E0001", orLeftToRight, false, ""},
                        {bcEAN_13, "590123412345", orLeftToRight, false, "12"},
                        {bcUPC_A, "01234567890", orTopToBottom, false, ""},
                        {bcInt2of5, "123456", orBottomToTop, true, ""},
                        {bcCode39, "AB1", orRightToLeft, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Data);
    auto command = NewBarCode(c.Type, c.Data);
    command->SetPrintHumanReadable(true);
    command->SetOrientation(c.Orientation);
    command->SetBearerBars(c.Bearer);
    command->SetAutoEncode(true);  // Code 128 picks its code sets
    command->SetAddOnCode(c.AddOn);
    command->CalcSize(nullptr);
    command->Border()->SetVisible(true);
    const ModuleShapesComparison comparison = CompareModulesAsShapes(command.get(), 300);
    EXPECT_GT(comparison.Shapes, 10);
    EXPECT_GT(comparison.Dark, 1000);
    EXPECT_EQ(comparison.Differing, 0);
  }
}

// A frame around a symbol keeps the symbology's quiet zone light before the first bar (the symbol's
// own margin counted), where an unframed symbol starts at its box; a box sized to a framed symbol
// grows by that zone at both ends, so the last bar stays clear of the frame too.
TEST_F(DrawBarCodeTest, AFrameStaysTheQuietZoneAwayFromTheBars) {
  struct Case {
    TrpBarCodeType Type;
    const char* Data;
    Integer QuietModules;   // the standard's, at the symbol's wider end
  };
  const Case cases[] = {{bcCode128, "E0001", 10}, {bcEAN_13, "590123412345", 11}, {bcCode39, "AB1", 10},
                        {bcInt2of5, "123456", 10}};
  const TPoint dpi(600, 600);
  const Integer module = 6;   // ten mils at 600 dpi
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Data);
    Integer widths[2] = {};
    for (bool framed : {false, true}) {
      auto command = NewBarCode(c.Type, c.Data);
      command->SetAutoEncode(true);
      command->Border()->SetBorderPositions({bpLeft, bpTop, bpRight, bpBottom});
      command->Border()->SetVisible(framed);
      auto bitmap = WhiteBitmap(2400, 200);
      Render(*command, bitmap->Canvas(), dpi, true);
      const std::size_t first = RowOf(*bitmap, 20, 0, 2400).find('1');
      ASSERT_NE(first, std::string::npos);
      if (framed) {
        EXPECT_GE(Integer(first), c.QuietModules * module);
      } else {
        EXPECT_LT(Integer(first), c.QuietModules * module);
      }
      command->CalcSize(nullptr);
      widths[framed] = command->Width();
    }
    // At least the two modules EAN-13's nine-module margin lacks of its eleven, at each end.
    EXPECT_GE(widths[1] - widths[0], 2 * 2 * kTenMils);
  }
}

}  // namespace
