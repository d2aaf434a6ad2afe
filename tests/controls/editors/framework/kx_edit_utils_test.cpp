// The editors' painting routines: arrow sizes and the arrow's pixels, border sides, poly-lines in
// pixel mode, the frame fill, the text-flag pairs (each DrawText flag with the text-out bit of the
// same meaning), the hot-light decision and colour, and the painter of each look-and-feel kind.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kx_solid_brush_cache.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_office11_painter.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/os/system/os_version.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/system_metrics.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

// Runs the painting and measuring helpers of the editors against small memory surfaces and
// compares exact results. The drawing tests clear a 20 x 20 surface to white, paint on it, and
// compare the set of pixels that are no longer white with a set built by hand. The helpers that
// only compute are fed from tables of inputs and expected values. Button widths and paddings are
// measured with a fake theme provider, so the themed numbers do not depend on the machine. Both
// fixtures start the units they need before use, and let the canvas go before ending them.
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF keeps red in its lowest byte, so this is red and not blue.
constexpr COLORREF kRed = 0x0000FF;

using Pixels = std::set<std::pair<int, int>>;

// A pixel counts as painted when it differs from white. Something drawn in white would go
// unnoticed, which is why the tests paint in red or lime.
class EditUtilsTest : public ::testing::Test {
 protected:
  // The shared brush cache lives between the brush unit's start and end.
  EditUtilsTest() {
    kxEditPaintUtilsUnit.initialize();
    // The canvas draws on the surface's own device context and must have it before a test paints.
    canvas_.SetHandle(surface_.dc());
    canvas_.RequiredState(TCanvasState{csHandleValid});
    surface_.Clear(kWhite);
  }
  ~EditUtilsTest() override {
    // Done first, so that the canvas holds no device context when the unit ends and the surface is
    // destroyed.
    canvas_.SetHandle(nullptr);
    kxEditPaintUtilsUnit.finalize();
  }

  // Gathers the painted pixels as (column, row) pairs, whatever their colour; a test that cares
  // about the colour has to look at a pixel itself.
  Pixels Painted() const {
    Pixels result;
    for (int y = 0; y < surface_.height(); ++y)
      for (int x = 0; x < surface_.width(); ++x)
        if (surface_.At(x, y) != kWhite) result.insert({x, y});
    return result;
  }
  // Right and bottom are exclusive, as in a TRect: Block(2, 2, 3, 8) is one column, x = 2, with
  // the six rows 2 to 7.
  static Pixels Block(int left, int top, int right, int bottom) {
    Pixels result;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) result.insert({x, y});
    return result;
  }

  // Declared before the canvas, so it is destroyed after it and the device context outlives its
  // user.
  TestCanvas surface_{20, 20};
  TCanvas canvas_;
};

TEST(EditArrowSize, IsOddAlongTheBaseAndSwappedSideways) {
  struct Case {
    TSize content;
    TkxGlyphDirection direction;
    TSize expected;
  };
  // The rows agree with a base of half the content's extent along it, lowered to an odd number,
  // and a depth of half the base rounded up. For 8 x 20 pointing up, 8 / 2 = 4 becomes 3 and the
  // depth is 2. An odd base lets the arrow end in a single pixel. Sideways, base and depth change
  // places, so 15 x 15 gives 4 x 7 instead of 7 x 4.
  for (const Case& c : {Case{{15, 15}, gdDown, {7, 4}}, Case{{8, 20}, gdUp, {3, 2}}, Case{{15, 15}, gdLeft, {4, 7}},
                        Case{{20, 8}, gdRight, {2, 3}}, Case{{10, 12}, gdDown, {5, 3}}}) {
    const TSize size = CalcEditArrowSize(c.content, c.direction);
    EXPECT_EQ(size, c.expected) << c.content.cx << "x" << c.content.cy << " dir " << int(c.direction);
  }
}

TEST_F(EditUtilsTest, ADownArrowOfSizeFourSitsCentredAsANarrowingTriangle) {
  PaintEditArrow(&canvas_, TSize{7, 4}, TRect{0, 0, 20, 20}, clRed, false, false, gdDown);
  Pixels expected;
  // Centring puts the 7 x 4 arrow at column (20 - 7) / 2 = 6 and row (20 - 4) / 2 = 8. Each row
  // loses a pixel at both ends, giving 7, 5, 3 and 1 pixels.
  for (int line = 0; line < 4; ++line)
    for (int x = 6 + line; x < 13 - line; ++x) expected.insert({x, 8 + line});
  EXPECT_EQ(Painted(), expected) << surface_.Picture(kWhite);

  surface_.Clear(kWhite);
  // With both flags set the arrow is drawn twice, one above the other, and the pair is moved one
  // pixel right and down.
  PaintEditArrow(&canvas_, TSize{7, 4}, TRect{0, 0, 20, 20}, clRed, true, true, gdUp);
  const Pixels pixels = Painted();
  // One arrow has 1 + 3 + 5 + 7 = 16 pixels. Exactly twice that means the two do not overlap: the
  // first ends on row 10 and the second starts on row 11.
  EXPECT_EQ(pixels.size(), 2u * 16u);
  // The 7 x 8 block starts at (6, 6), moved to (7, 7): apexes at column 10, rows 7 and 11.
  EXPECT_TRUE(pixels.count({10, 7}) && !pixels.count({9, 7}) && !pixels.count({10, 6})) << surface_.Picture(kWhite);
  EXPECT_TRUE(pixels.count({10, 11}) && !pixels.count({9, 11})) << "the second apex one size further down";
  EXPECT_TRUE(pixels.count({7, 10}) && pixels.count({13, 14})) << "each base 7 pixels wide";
}

TEST_F(EditUtilsTest, BorderSidesDrawOnlyTheirSidesAndNarrowTheRectangle) {
  TRect r{2, 2, 10, 8};
  // The rectangle is passed in and out: each side drawn is taken off it, leaving the area inside
  // the border. The right side is drawn in column 9, because the right edge 10 is exclusive.
  DrawBorderSides(&canvas_, r, kxSideLeft | kxSideRight, clRed);
  EXPECT_EQ(r, (TRect{3, 2, 9, 8}));
  Pixels expected = Block(2, 2, 3, 8);
  // merge joins the second side into the first set, so expected ends up as both columns together.
  expected.merge(Block(9, 2, 10, 8));
  EXPECT_EQ(Painted(), expected);

  surface_.Clear(kWhite);
  r = TRect{2, 2, 10, 8};
  DrawBorderSides(&canvas_, r, kxSideTop | kxSideBottom, clRed);
  // Now the left and right edges stay put, since those sides were not asked for.
  EXPECT_EQ(r, (TRect{2, 3, 10, 7}));
  expected = Block(2, 2, 10, 3);
  expected.merge(Block(2, 7, 10, 8));
  EXPECT_EQ(Painted(), expected);
}

TEST_F(EditUtilsTest, APixelModePolyLineCoversEverySegmentBothWays) {
  // Five points make four segments, running right, down, left and up. A GDI line leaves out its
  // end point, and which end that is turns with the direction, so both the leftward and the upward
  // run are needed to show that no end is missing.
  const TPoint points[] = {{2, 2}, {8, 2}, {8, 6}, {3, 6}, {3, 4}};
  DrawPolyLineColored(&canvas_, points, 5, true, clRed);
  // Each block covers one segment with both its ends, hence the extra 1 on the exclusive edges.
  // Corners shared by two segments appear once in the set.
  Pixels expected = Block(2, 2, 9, 3);
  expected.merge(Block(8, 2, 9, 7));
  expected.merge(Block(3, 6, 9, 7));
  expected.merge(Block(3, 4, 4, 7));
  EXPECT_EQ(Painted(), expected) << surface_.Picture(kWhite);
}

TEST_F(EditUtilsTest, TheFrameFillLeavesTheInnerRectangle) {
  // The frame is 2 pixels wide on the left, 1 at the top and 3 on the right and bottom. The uneven
  // widths would show up swapped sides. Of the 10 x 8 = 80 pixels, the inner 5 x 4 = 20 stay
  // white.
  FillFrameWithBrush(&canvas_, TRect{1, 1, 11, 9}, TRect{3, 2, 8, 6}, GetCachedSolidBrush(clRed));
  Pixels expected = Block(1, 1, 11, 9);
  for (const auto& p : Block(3, 2, 8, 6)) expected.erase(p);
  EXPECT_EQ(Painted(), expected);
  // The set comparison does not look at colours, so the brush's colour is checked on one pixel.
  EXPECT_EQ(surface_.At(1, 1), kRed);
}

TEST_F(EditUtilsTest, AGlyphLeavesItsTransparentColourOutEnabledOrDisabled) {
  TBitmap glyph;
  glyph.SetSize(4, 4);
  glyph.Canvas()->Brush()->SetColor(clLime);
  glyph.Canvas()->FillRect(TRect{0, 0, 4, 4});
  // One corner pixel gets the colour that is then declared transparent, so a single pixel
  // separates drawing with transparency from a plain copy.
  glyph.Canvas()->SetPixels(0, 0, clFuchsia);
  glyph.SetTransparentColor(clFuchsia);
  ASSERT_TRUE(IsBitmapPaintable(&glyph));
  TBitmap empty;
  // A bitmap without a size and a missing bitmap are both refused.
  EXPECT_FALSE(IsBitmapPaintable(&empty));
  EXPECT_FALSE(IsBitmapPaintable(nullptr));

  PaintGlyph(&canvas_, 2, 3, nullptr, clNone, true, &glyph);
  // The 4 x 4 glyph placed at (2, 3) covers columns 2 to 5 and rows 3 to 6, less its transparent
  // corner.
  Pixels expected = Block(2, 3, 6, 7);
  expected.erase({2, 3});
  EXPECT_EQ(Painted(), expected) << surface_.Picture(kWhite);
  EXPECT_EQ(surface_.At(5, 6), 0x00FF00u);

  surface_.Clear(kWhite);
  PaintGlyph(&canvas_, 2, 3, nullptr, clNone, false, &glyph);
  EXPECT_EQ(surface_.At(2, 3), kWhite) << "the transparent pixel stays the background";
  EXPECT_EQ(surface_.Count(0x00FF00), 0) << "the disabled look replaces the glyph's colour";
  // Without this check a disabled glyph that painted nothing at all would pass the two checks
  // above.
  EXPECT_FALSE(Painted().empty());
}

// Each DrawText flag pairs with the text-out bit of the same meaning; a vertically centred text
// never turns into a horizontally centred one, and DT_CENTER and DT_BOTTOM stay out both ways.
TEST(EditInnerEditHeight, OneMorePixelOnlyInPlaceWithButtons) {
  TkxCustomEditProperties properties(nullptr);
  EXPECT_EQ(GetNativeInnerEditHeightCorrection(properties, true), 0) << "no buttons";
  // The button is made invisible to show that the correction goes by the presence of buttons, not
  // by whether one can be seen.
  properties.Buttons()->Add()->SetVisible(false);
  EXPECT_EQ(GetNativeInnerEditHeightCorrection(properties, true), 1) << "any button counts";
  EXPECT_EQ(GetNativeInnerEditHeightCorrection(properties, false), 0) << "a control";
}

TEST(EditTextFlags, EachPairKeepsItsMeaning) {
  struct Pair {
    TkxTextOutFlags textOut;
    UINT drawText;
  };
  for (const Pair& p : {Pair{tofCenterVert, DT_VCENTER}, Pair{tofRight, DT_RIGHT}, Pair{tofSingleLine, DT_SINGLELINE},
                        Pair{tofWordBreak, DT_WORDBREAK}, Pair{tofCalcRect, DT_CALCRECT},
                        Pair{tofExpandTabs, DT_EXPANDTABS}}) {
    // The comparison is for equality in both directions, so a flag that brought an extra bit along
    // would fail too.
    EXPECT_EQ(MapTextOutFlagsToDrawTextFlags(p.textOut), p.drawText) << std::hex << p.textOut;
    EXPECT_EQ(MapDrawTextFlagsToTextOutFlags(p.drawText), p.textOut) << std::hex << p.drawText;
  }
  struct Unmapped {
    TkxTextOutFlags textOut;
    UINT drawText;
  };
  // These text-out flags have no counterpart in the mapping and must vanish without turning into
  // some other DrawText flag.
  for (const Unmapped& u : {Unmapped{tofCenterHorz, 0}, Unmapped{tofBottom, 0}, Unmapped{tofJustify, 0},
                            Unmapped{tofDistributeVert, 0}, Unmapped{tofEndEllipsis, 0}})
    EXPECT_EQ(MapTextOutFlagsToDrawTextFlags(u.textOut), u.drawText) << std::hex << u.textOut;
  EXPECT_EQ(MapDrawTextFlagsToTextOutFlags(DT_CENTER | DT_BOTTOM), 0u);
  EXPECT_EQ(MapDrawTextFlagsToTextOutFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE), tofCenterVert | tofSingleLine);
}

TEST(EditHotLight, OnlyNineXMinorVersionsAndNtFiveOfferIt) {
  struct Case {
    DWORD platform, major, minor;
    bool supported;
  };
  // On the Windows 9x platform the minor version decides, 4.10 being accepted and 4.0 not. On NT
  // the major version 5 is accepted, while 4 and 6 are not.
  for (const Case& c : {Case{VER_PLATFORM_WIN32_WINDOWS, 4, 10, true}, Case{VER_PLATFORM_WIN32_WINDOWS, 4, 0, false},
                        Case{VER_PLATFORM_WIN32_NT, 5, 1, true}, Case{VER_PLATFORM_WIN32_NT, 5, 0, true},
                        Case{VER_PLATFORM_WIN32_NT, 6, 1, false}, Case{VER_PLATFORM_WIN32_NT, 4, 0, false}}) {
    OSVERSIONINFO version;
    // The record is filled by hand, so the decision can be tried for systems other than the one
    // the test runs on.
    version.dwPlatformId = c.platform;
    version.dwMajorVersion = c.major;
    version.dwMinorVersion = c.minor;
    EXPECT_EQ(DetectHotLightColorSupport(version), c.supported) << c.platform << " " << c.major << "." << c.minor;
  }
  // The platform answers 6.1: the unit start finds no hot-light colour, and pure blue stands in.
  kxEditUtilsUnit.initialize();
  EXPECT_FALSE(IsHotLightColorSupported());
  EXPECT_EQ(GetHotLightColor(), TColor(0xFF0000));
}

TEST(EditPainters, EachKindHasItsPainterAndTheOffice11HighlightItsColour) {
  EXPECT_EQ(SelectLookAndFeelPainterClass(false, lfFlat), TkxFlatLookAndFeelPainter::Class());
  EXPECT_EQ(SelectLookAndFeelPainterClass(false, lfStandard), TkxStandardLookAndFeelPainter::Class());
  EXPECT_EQ(SelectLookAndFeelPainterClass(false, lfUltraFlat), TkxUltraFlatLookAndFeelPainter::Class());
  EXPECT_EQ(SelectLookAndFeelPainterClass(false, lfOffice11), TkxOffice11LookAndFeelPainter::Class());
  EXPECT_EQ(SelectLookAndFeelPainterClass(true, lfFlat), TkxFlatLookAndFeelPainter::Class())
      << "no visual styles without a theme provider";
  EXPECT_EQ(GetHighlightBorderColor(false), clHighlight);
  // The expected colour is asked from the ultra-flat painter instead of being written out, so the
  // two stay tied together if that painter's pressed colour changes.
  EXPECT_EQ(GetFlatButtonStateColor(true, false), TkxUltraFlatLookAndFeelPainter::Class()->GetButtonFaceColor(kxbsPressed));
}

}  // namespace

// The button widths and paddings, classic and through the fake theme (its "Button" content
// rectangle is the box less 3, 1, 4 and 5 pixels; "ComboBox" is not offered).
class EditButtonSizeTest : public ::testing::Test {
 protected:
  EditButtonSizeTest() {
    // The members already exist when this body runs, so the fake provider is in place before the
    // theme units start and may look for classes.
    fake_.classes = {"Button", "Edit"};
    fake_.contentMargins["Button"] = RECT{3, 1, 4, 5};
    kdUxTheme::kdUxThemeUnit.initialize();
    kdThemeManagerUnit.initialize();
    canvas_.SetHandle(surface_.dc());
  }
  ~EditButtonSizeTest() override {
    canvas_.SetHandle(nullptr);
    // The units end in the reverse order of their start, the theme manager before the theme unit.
    kdThemeManagerUnit.finalize();
    kdUxTheme::kdUxThemeUnit.finalize();
  }

  fakes::TFakeThemeProvider fake_;
  // Declared after the fake it points to, and so destroyed before it.
  fakes::ScopedThemeProvider provider_{&fake_};
  TestCanvas surface_{20, 20};
  TCanvas canvas_;
};

TEST_F(EditButtonSizeTest, AGivenWidthKeepsTheMarginsAndANaturalOneFollowsTheContent) {
  TBitmap glyph;
  glyph.SetSize(10, 7);
  const std::string caption = "Browse the files";
  // Measured on the same canvas the function gets, which keeps the expected widths independent of
  // the font in use.
  const Integer captionWidth = canvas_.TextWidth(caption);
  const Integer scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  struct Case {
    TkxEditButtonKind kind;
    Integer width;
    bool native;
    bool comboBox;
    Integer expected;
  };
  // Width 0 asks for the natural width; another width is kept unless it is less than the margins.
  // The classic margins are 4 pixels, so the glyph needs 10 + 4 = 14 and a width of 3 becomes 4.
  // The themed margins are 3 + 4 = 7, giving 17 for the glyph. A caption takes 3 pixels more than
  // its margins: 4 + 3 = 7 classic, 7 + 3 = 10 themed. The combo box row gets the classic 4, since
  // its theme class is not offered.
  const Case cases[] = {
      {bkEllipsis, 0, false, false, scrollHeight}, {bkEllipsis, 3, false, false, 4},
      {bkEllipsis, 20, false, false, 20},          {bkGlyph, 0, false, false, 14},
      {bkText, 0, false, false, captionWidth + 7}, {bkText, 2, false, false, 4},
      {bkEllipsis, 3, true, false, 7},             {bkGlyph, 0, true, false, 17},
      {bkDown, 1, true, true, 4},                  {bkText, 0, true, false, captionWidth + 10}};
  for (const Case& c : cases) {
    TkxEditButtonViewInfo button;
    button.Data.Kind = c.kind;
    button.Data.Width = c.width;
    button.Data.NativeStyle = c.native;
    button.Data.ComboBoxStyle = c.comboBox;
    button.Data.VisibleCaption = caption;
    // The same glyph and caption are given to every kind, so the kind alone decides which of them
    // counts.
    button.Glyph = &glyph;
    EXPECT_EQ(GetEditButtonWidth(&canvas_, button), c.expected)
        << "kind " << int(c.kind) << " width " << c.width << " native " << c.native << " combo " << c.comboBox;
  }
}

TEST_F(EditButtonSizeTest, ThePaddingFollowsTheStyleOrTheThemeInsets) {
  const std::pair<TkxEditButtonStyle, Integer> classic[] = {{btsDefault, 0}, {bts3D, 4},     {btsFlat, 2},
                                                            {btsSimple, 2},  {btsHotFlat, 2}, {btsUltraFlat, 2},
                                                            {btsOffice11, 2}};
  for (const auto& [style, padding] : classic) EXPECT_EQ(GetButtonContentPadding(&canvas_, style, false), padding);
  // The themed padding is vertical: 1 pixel above and 5 below the fake's content rectangle make 6.
  EXPECT_EQ(GetButtonContentPadding(&canvas_, bts3D, true), 6);
  fake_.classes = {"Edit"};
  // Theme handles opened earlier have to be closed after the list of classes changes, so that the
  // next request meets the new list.
  CloseAllThemeHandles();
  // With native style asked for but no button theme, the padding is 0; it does not fall back to
  // the classic 4 of bts3D.
  EXPECT_EQ(GetButtonContentPadding(&canvas_, bts3D, true), 0);
}
