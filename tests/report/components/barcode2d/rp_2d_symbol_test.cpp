/*
 * Pins down where a 2D symbol places its drawing rectangle and caption, and how it renders at
 * another resolution, using PDF417 symbols. The layout tests start from a 300 by 120 control,
 * change a property, call Bitmap() and only then read DrawingRect(), so the rectangle belongs to
 * the drawing just made. Two tests also scan pixels, for what the rectangle cannot show.
 */
#include "report/components/barcode2d/rp_2d_symbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "report/components/barcode2d/rp_2d_pdf417.h"

namespace {

// A PDF417 symbol whose rows share the height, so the layout's reserves are all that decide the
// drawing rectangle's height.
std::unique_ptr<TrpStPDF417Barcode> NewLayoutSymbol() {
  auto symbol = std::make_unique<TrpStPDF417Barcode>(nullptr);
  symbol->SetCode("LAYOUT");
  symbol->SetRelativeBarHeight(true);
  symbol->SetBounds(0, 0, 300, 120);
  return symbol;
}

// Bottom itself is not read, so an empty range gives false; any colour but white counts as dark.
bool SymbolColumnHasDark(TBitmap* Picture, Integer X, Integer Top, Integer Bottom) {
  for (Integer y = Top; y < Bottom; ++y) {
    if (Picture->Canvas()->Pixels(X, y) != clWhite) return true;
  }
  return false;
}

}  // namespace

TEST(TwoDSymbolBase, CaptionReservesRoomOnlyWhenThere) {
  auto symbol = NewLayoutSymbol();
  symbol->Bitmap();
  const TRect rect = symbol->DrawingRect();
  EXPECT_EQ(rect.Top, 8);
  EXPECT_EQ(rect.Bottom, 112);

  symbol->SetCaption("LAYOUT");
  const Integer hc = symbol->Bitmap()->Canvas()->TextHeight("Yg0");
  ASSERT_GT(hc, 0);
  const struct {
    TTextLayout Layout;
    Integer Top, Bottom;
  } cases[] = {{tlBottom, 8, 112 - hc - 4}, {tlTop, 8 + hc + 4, 112}, {tlCenter, 8, 112}};
  // With hc = 13, a bottom caption moves Bottom from 112 to 95 and a top one moves Top from 8 to
  // 25; a centred caption reserves nothing.
  for (const auto& c : cases) {
    symbol->SetCaptionLayout(c.Layout);
    symbol->Bitmap();
    EXPECT_EQ(symbol->DrawingRect().Top, c.Top) << c.Layout;
    EXPECT_EQ(symbol->DrawingRect().Bottom, c.Bottom) << c.Layout;
  }
}

TEST(TwoDSymbolBase, HorizontalMarginsByAlignment) {
  auto symbol = NewLayoutSymbol();
  const Integer ws = symbol->CalcBarCodeWidth(300);
  const struct {
    TAlignment Alignment;
    Integer Left, Right;
  } cases[] = {
      {taLeftJustify, 8, 8 + ws},
      {taRightJustify, 300 - ws - 8, 300 - 8},
      {taCenter, (300 - ws) / 2, 300 - (300 - ws) / 2},
  };
  // Halving rounds down when centring: with ws = 201, Left is 99 / 2 = 49 and Right is 251, a
  // rectangle one pixel wider than ws.
  for (const auto& c : cases) {
    symbol->SetAlignment(c.Alignment);
    symbol->Bitmap();
    EXPECT_EQ(symbol->DrawingRect().Left, c.Left) << c.Alignment;
    EXPECT_EQ(symbol->DrawingRect().Right, c.Right) << c.Alignment;
  }
}

TEST(TwoDSymbolBase, CaptionWiderThanTheControlStartsAtTheLeftEdge) {
  auto symbol = NewLayoutSymbol();
  symbol->SetBounds(0, 0, 60, 120);
  symbol->SetAlignment(taRightJustify);
  symbol->SetCaption("WWWWWWWWWWWWWWWWWWWWWWWW");
  TBitmap* picture = symbol->Bitmap();
  // A caption that fitted the 60-pixel control would not exercise the overflow this test is about.
  ASSERT_GT(picture->Canvas()->TextWidth(symbol->Caption()), 60);
  // The quiet zone keeps the symbol off the first columns; the caption's first letter is there.
  const TRect rect = symbol->DrawingRect();
  bool dark = false;
  for (Integer x = 0; x < 4; ++x) dark = dark || SymbolColumnHasDark(picture, x, rect.Bottom, 120);
  EXPECT_TRUE(dark);
}

TEST(TwoDSymbolBase, RenderingAtAnotherResolutionScalesModulesAndRestores) {
  auto symbol = std::make_unique<TrpStPDF417Barcode>(nullptr);
  symbol->SetCode("RESOLUTION");
  Integer horizontal = 0, vertical = 0;
  symbol->GetCurrentResolution(horizontal, vertical);
  ASSERT_EQ(horizontal, 96);

  TBitmap picture;
  Integer height = 0, width = 0;
  // The out parameters come height first, then width. Integer division drops the fractions:
  // 1706.25 is expected as 1706 and 506.25 as 506.
  symbol->RenderToResolution(&picture, 600, height, width, 600);
  EXPECT_EQ(width, 273 * 600 / 96);
  EXPECT_EQ(height, 81 * 600 / 96);
  EXPECT_EQ(picture.Width(), width);
  // Module width 2 at 96 dpi becomes 12 at 600: the start pattern's first bar is 8 modules.
  const Integer y = height / 2;
  Integer x = 0;
  while (x < width && picture.Canvas()->Pixels(x, y) == clWhite) ++x;
  Integer bar = 0;
  while (x + bar < width && picture.Canvas()->Pixels(x + bar, y) != clWhite) ++bar;
  EXPECT_EQ(bar, 8 * 12);

  // Rendering at 600 dpi must leave the symbol's own module width and bitmap size unchanged.
  EXPECT_EQ(symbol->BarWidth(), 2);
  EXPECT_EQ(symbol->Bitmap()->Width(), 273);
  EXPECT_EQ(symbol->Bitmap()->Height(), 81);
}
