// Pixel probes of the markup renderer's drawing.
#include <gtest/gtest.h>

#include "grid/foundation/text/theme_api.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/text/text_constants.h"
#include "tests/grid/foundation/markup/markup_test_support.h"
#include "tests/grid/recording_theme_provider.h"

namespace {

using markuptest::MarkupCanvas;

// Draws markup on a memory canvas and probes single pixels, pixel counts and lines. Draw runs
// DrawMarkup, keeps its output in last and returns the hit flag; the drawing stays on the canvas
// until Clear, so a test that draws twice clears in between when old ink would mislead it. Later
// tests check that pen, brush, font and font handles are as before, and which theme calls a field
// makes. TColor has red in its low byte, so the markup colour #ff0000 is 0x0000FF here.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00;

class MarkupPaint : public ::testing::Test {
 protected:
  bool Draw(TDrawMarkupInput in) {
    TDrawMarkupOutput out;
    const bool hit = DrawMarkup(in, out);
    last = out;
    return hit;
  }
  bool Draw(const std::string& text, const TRect& rect) { return Draw(c.Input(text, rect)); }

  MarkupCanvas c;
  TDrawMarkupOutput last;
};

TEST_F(MarkupPaint, FontColorInksTheText) {
  Draw("<FONT COLOR=\"#ff0000\">WWW</FONT>", {0, 0, 200, 40});
  EXPECT_GT(c.Count({0, 0, 200, 40}, kRed), 10);
  EXPECT_EQ(c.Count({0, 0, 200, 40}, clBlack), 0);
}

TEST_F(MarkupPaint, AnchorsAreUnderlinedInTheUrlColour) {
  const std::string text = "<A HREF=\"a\">mmm</A> <A HREF=\"b\">mmm</A>";
  // The second anchor starts after the 1 pixel margin, the first word and the blank between them.
  const Integer w = c.TextWidth("mmm"), second = 1 + w + c.TextWidth(" "), gh = c.GH();
  TDrawMarkupInput in = c.Input(text, {0, 0, 200, 40});
  Draw(in);
  EXPECT_TRUE(c.HasLine(1, 1 + w, 0, gh + 2, clBlue));
  EXPECT_TRUE(c.HasLine(second, second + w, 0, gh + 2, clBlue));
  // Without this the underline from the first drawing would still be found under the first anchor.
  c.Clear();
  in.HoverStyle = true;
  // HoverAnchor counts from 1, so 2 is the second anchor. With HoverStyle on, the first anchor
  // loses its underline but keeps its colour. FocusAnchor, in a later test, counts from 0.
  in.HoverAnchor = 2;
  Draw(in);
  EXPECT_FALSE(c.HasLine(1, 1 + w, 0, gh + 2, clBlue));
  EXPECT_GT(c.Count({1, 0, 1 + w, gh}, clBlue), 10);   // still in the anchor colour
  EXPECT_TRUE(c.HasLine(second, second + w, 0, gh + 2, clBlue));
}

TEST_F(MarkupPaint, SelectedTextKeepsItsColour) {
  TDrawMarkupInput in = c.Input("<A HREF=\"a\">mmm</A><FONT COLOR=\"#ff0000\">mmm</FONT>", {0, 0, 200, 40});
  in.Selected = true;
  Draw(in);
  // With Selected set, neither the anchor colour nor the FONT colour reaches the canvas: both
  // words are inked in black.
  EXPECT_EQ(c.Count({0, 0, 200, 40}, clBlue), 0);
  EXPECT_EQ(c.Count({0, 0, 200, 40}, kRed), 0);
  EXPECT_GT(c.Count({0, 0, 200, 40}, clBlack), 20);
}

// Without WordWrap a run that does not fit ends the line with an ellipsis and drops the rest.
TEST_F(MarkupPaint, ARunThatDoesNotFitEndsTheLineWithAnEllipsis) {
  const TRect rect{0, 0, 120, 60};
  Draw("aaaa <B>bbbbbbbbbbbbbbbbbbbbbbbb</B><BR>more", rect);
  EXPECT_EQ(last.MarkupHeight, c.GH());
  // The plain text has the bold run in full although the screen shows it cut, but "more" is
  // missing because layout stops at the line that overflowed.
  EXPECT_EQ(last.PlainText, "aaaa bbbbbbbbbbbbbbbbbbbbbbbb");

  // The expected picture is drawn on a second canvas by the platform's own DrawTextA, so the
  // ellipsis need not be described pixel by pixel.
  MarkupCanvas expected;
  TCanvas* e = expected.Canvas();
  const UINT format = DT_SINGLELINE | DT_BOTTOM | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX | DT_END_ELLIPSIS;
  e->Brush()->SetStyle(bsClear);
  e->RequiredState({csHandleValid, csFontValid, csBrushValid});
  TRect first{1, 0, 120, c.GH()};
  DrawTextA(e->Handle(), "aaaa ", -1, &first, format);
  e->Font()->SetStyle({fsBold});
  // The style change must be selected into the device context before DrawTextA uses the handle
  // directly; otherwise the second run would be drawn in the regular font.
  e->RequiredState({csHandleValid, csFontValid, csBrushValid});
  TRect second{1 + c.TextWidth("aaaa "), 0, 120, c.GH()};
  DrawTextA(e->Handle(), "bbbbbbbbbbbbbbbbbbbbbbbb", -1, &second, format);
  // The scan goes 10 pixels past the right edge at 120, so ink that spills out of the rectangle is
  // caught too. The assertion stops at the first pixel that differs.
  for (Integer y = 0; y < 60; ++y)
    for (Integer x = 0; x < 130; ++x) ASSERT_EQ(c.At(x, y), expected.At(x, y)) << x << "," << y;
}

TEST_F(MarkupPaint, AParagraphColourFillsItsBand) {
  const Integer gh = c.GH();
  Draw("<P BGCOLOR=\"#00ff00\">x</P>y", {10, 0, 150, 60});
  // The band fills the whole rectangle width, from 10 up to but not including 150, and one line in
  // height. The "y" line below it stays white.
  EXPECT_EQ(c.At(10, 1), kGreen);
  EXPECT_EQ(c.At(149, gh - 1), kGreen);
  EXPECT_EQ(c.At(9, 1), clWhite);
  EXPECT_EQ(c.At(150, 1), clWhite);
  EXPECT_EQ(c.At(149, gh + 1), clWhite);
}

TEST_F(MarkupPaint, ARuleIsBlackOnePixelBelowTheWorkingBottom) {
  const Integer gh = c.GH();
  Draw("abc<HR>def", {10, 0, 150, 60});
  // The rule is a single pixel row at gh + 1, from x 11 to 149. It starts at the text margin, not
  // at the rectangle's edge, and the rows above and below it are white.
  for (Integer x : {11, 100, 149}) EXPECT_EQ(c.At(x, gh + 1), clBlack) << x;
  EXPECT_EQ(c.At(10, gh + 1), clWhite);
  EXPECT_EQ(c.At(150, gh + 1), clWhite);
  EXPECT_EQ(c.At(149, gh), clWhite);
  EXPECT_EQ(c.At(149, gh + 2), clWhite);
}

TEST_F(MarkupPaint, TheErrorMarkZigZagStartsBelowOnAMultipleOfFour) {
  const Integer b = c.GH();
  Draw("<E>abcd</E>", {3, 0, 150, 60});   // the text starts at x 4
  // The zigzag turns every two pixels and its phase comes from x itself, not from the start of the
  // text. At x 4, a multiple of four, it is below the line and at 6 above. Text starting at 6
  // therefore begins above and comes down at 8.
  EXPECT_EQ(c.At(4, b + 1), kRed);
  EXPECT_NE(c.At(4, b - 1), kRed);
  EXPECT_EQ(c.At(6, b - 1), kRed);
  c.Clear();
  Draw("<E>abcd</E>", {5, 0, 150, 60});   // x 6
  EXPECT_EQ(c.At(6, b - 1), kRed);
  EXPECT_NE(c.At(6, b + 1), kRed);
  EXPECT_EQ(c.At(8, b + 1), kRed);
}

// One dotted rectangle per line of a two-line anchor; the focus anchor's HREF is reported.
TEST_F(MarkupPaint, TheFocusAnchorGetsARectangleOnEachOfItsLines) {
  const Integer gh = c.GH();
  // The rectangle is exactly as wide as the text, which is too narrow once the margin is added, so
  // "bbb" wraps and the anchor covers two lines.
  TDrawMarkupInput in = c.Input("<A HREF=\"f\">aaa bbb</A>", {0, 0, c.TextWidth("aaa bbb"), 60});
  in.WordWrap = true;
  in.FocusAnchor = 0;
  Draw(in);
  EXPECT_EQ(last.FocusAnchorHref, "f");
  const Integer firstRight = 1 + c.TextWidth("aaa"), secondRight = 1 + c.TextWidth("bbb");
  for (Integer line = 0; line < 2; ++line) {
    const Integer right = line == 0 ? firstRight : secondRight;
    // Some white but less than a full column of it means a dotted edge. The left edge is at x 0,
    // one pixel before the text, and the right edge is in the column just after it.
    EXPECT_GT(c.Count({0, line * gh, 1, (line + 1) * gh}, clWhite), 0) << line;
    EXPECT_LT(c.Count({0, line * gh, 1, (line + 1) * gh}, clWhite), gh) << line;   // dotted left edge
    EXPECT_LT(c.Count({right, line * gh, right + 1, (line + 1) * gh}, clWhite), gh) << line;
  }
  // The third line has no part of the anchor, so its column must be entirely white.
  EXPECT_EQ(c.Count({0, 2 * gh, 1, 3 * gh}, clWhite), gh);
}

TEST_F(MarkupPaint, ShadowsAreInTheShadowColour) {
  TDrawMarkupInput in = c.Input("<SHAD>WWW</SHAD>", {0, 0, 200, 40});
  in.ShadowColor = kRed;
  in.ShadowOffset = 2;
  Draw(in);
  EXPECT_GT(c.Count({0, 0, 200, 40}, kRed), 5);
  EXPECT_GT(c.Count({0, 0, 200, 40}, clBlack), 5);
}

TEST_F(MarkupPaint, TheCanvasComesBackAsItWas) {
  TCanvas* canvas = c.Canvas();
  canvas->Pen()->SetColor(clGreen);
  canvas->Pen()->SetWidth(2);
  canvas->Brush()->SetColor(clYellow);
  // None of these tags is closed, so the canvas can only come back if the renderer restores it at
  // the end of the text as well as at closing tags.
  Draw("<B><I><FONT COLOR=\"#ff0000\" FACE=\"Courier New\" SIZE=\"5\" BGCOLOR=\"#0000ff\"><P BGCOLOR=\"#00ff00\">"
       "x<HR><E>y<HI>z<A HREF=\"a\">w",
       {0, 0, 200, 100});
  EXPECT_EQ(canvas->Pen()->Color(), clGreen);
  EXPECT_EQ(canvas->Pen()->Width(), 2);
  EXPECT_EQ(canvas->Brush()->Color(), clYellow);
  EXPECT_EQ(canvas->Brush()->Style(), bsSolid);
  EXPECT_EQ(canvas->Font()->Name(), "Arial");
  EXPECT_EQ(canvas->Font()->Size(), 10);
  EXPECT_EQ(canvas->Font()->Color(), clBlack);
  EXPECT_TRUE(canvas->Font()->Style().Empty());

  // Filling the paragraph band needs a brush that paints, so a clear brush set by the caller has
  // to be put back afterwards.
  canvas->Brush()->SetStyle(bsClear);
  Draw("<P BGCOLOR=\"#00ff00\">x", {0, 0, 200, 100});
  EXPECT_EQ(canvas->Brush()->Style(), bsClear);
}

// An unclosed rotated-text tag: the font selected before it is selected again and the rotated font
// is gone.
TEST_F(MarkupPaint, AnUnclosedRotationLeavesNoFontBehind) {
  TCanvas* canvas = c.Canvas();
  // The font handle must exist before the current object and the font count are read; otherwise a
  // font created during the first drawing would look like one left behind.
  canvas->RequiredState({csHandleValid, csFontValid});
  const HGDIOBJ before = GetCurrentObject(canvas->Handle(), OBJ_FONT);
  const std::size_t fonts = gdi::HandleTable::Instance().Count(gdi::ObjectKind::Font);
  Draw("<R a=\"90\">rotated", {0, 0, 200, 100});
  EXPECT_EQ(GetCurrentObject(canvas->Handle(), OBJ_FONT), before);
  EXPECT_EQ(gdi::HandleTable::Instance().Count(gdi::ObjectKind::Font), fonts);
  // Covers a closed rotation followed by one opened while another is still open. Both unclosed
  // fonts must be released, not just the last.
  Draw("<R a=\"90\">a</R>b<R A=\"45\">c<R a=\"30\">d", {0, 0, 200, 100});
  EXPECT_EQ(GetCurrentObject(canvas->Handle(), OBJ_FONT), before);
  EXPECT_EQ(gdi::HandleTable::Instance().Count(gdi::ObjectKind::Font), fonts);
}

TEST_F(MarkupPaint, FieldsDrawThemedOnlyWhileThemesAreActive) {
  themetest::TRecordingThemeProvider provider;
  themetest::ScopedThemeProvider scope(provider);
  // Loading comes after the recording provider is installed, and the log is cleared afterwards so
  // that it holds the calls of the drawing alone.
  VerUZED::LoadThemeApi();
  const std::string text = "<CONTROL TYPE=\"COMBO\" ID=\"c\" VALUE=\"v\" WIDTH=\"60\">";
  provider.log.clear();
  Draw(text, {0, 0, 200, 40});
  const std::vector<std::string> themed = {"call IsThemeActive", "call OpenThemeData combobox",
                                           "call DrawThemeBackground 1 1", "call CloseThemeData"};
  // The theme handle is opened and closed within a single drawing. While themes are inactive, the
  // renderer asks once and makes no further theme call.
  EXPECT_EQ(provider.log, themed);
  provider.themeActive = FALSE;
  provider.log.clear();
  Draw(text, {0, 0, 200, 40});
  EXPECT_EQ(provider.log, std::vector<std::string>{"call IsThemeActive"});
  EXPECT_LT(c.Count({0, 0, 200, 40}, clWhite), 200 * 40);   // the classic combo box
  VerUZED::UnloadThemeApi();
}

}  // namespace
