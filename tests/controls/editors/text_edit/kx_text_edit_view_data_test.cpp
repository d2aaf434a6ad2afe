// The text editor's layout and painting at the view-info level: the text rectangle (margins, the
// list styles' extra pixel, one line high at most), the text's base line by vertical alignment,
// the content size of an empty and a short text, the selection colours, and a three-word text
// shown word-wrapped in a field one word wide (rows probed on a headless surface).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/editors/text_edit/kx_text_edit_view_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/core/variant/variant.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Exercises layout and painting by having a view data fill one shared view info, then comparing
// its rectangles, flags and colours, or the pixels it paints. A typical test changes properties_
// or style_, calls Lay, and reads or paints info_. Lay may be called for its effect alone, since
// the results stay in info_ after the returned view data is gone. As info_, properties_ and style_
// live through a whole test, a case has to set each setting it depends on.
class TextEditViewDataTest : public uitest::UiTest {
 protected:
  // The canvas only borrows the surface's device context, so the destructor detaches it before
  // either member is destroyed.
  TextEditViewDataTest() { canvas_.SetHandle(surface_.dc()); }
  ~TextEditViewDataTest() override { canvas_.SetHandle(nullptr); }

  // A fresh view data of the current settings laid out over Bounds with the host's option bits.
  std::unique_ptr<TkxCustomTextEditViewData> Lay(TRect Bounds, Byte Options = 0, const char* Text = "") {
    auto data = std::make_unique<TkxCustomTextEditViewData>(&properties_, &style_, false);
    data->OptionBits = Options;
    // The text goes into info_ first, because Calculate then lays out that same info_. The point
    // (-1, -1) lies outside every bounds the tests pass.
    data->DisplayValueToText(Variant(std::string(Text)), info_);
    data->Calculate(&canvas_, Bounds, TPoint{-1, -1}, 0, TShiftState{}, info_, false);
    return data;
  }
  Integer LineHeight() {
    // The font stays on canvas_ afterwards, so a TextWidth call that follows measures with the
    // style's font too.
    canvas_.Font()->Assign(style_.GetEffectiveFont());
    return canvas_.TextHeight("Zg");
  }
  // The bands of rows holding pixels of the text colour inside R: one per text row drawn.
  std::vector<std::pair<int, int>> InkBands(const TRect& R) const {
    // Bands are half-open: ink on rows 5, 6, 7 and 10 gives {5, 8} and {10, 11}. Two text rows
    // count as two only if a blank pixel row separates them, which a word without descenders such
    // as "Wide" allows.
    std::vector<std::pair<int, int>> bands;
    for (int y = R.Top; y < R.Bottom; ++y) {
      bool ink = false;
      for (int x = R.Left; x < R.Right && !ink; ++x) ink = surface_.At(x, y) == kText;
      if (!ink) continue;
      // A band's end equals y exactly when the row above had ink, so the band grows; after a gap a
      // new one starts.
      if (!bands.empty() && bands.back().second == y) bands.back().second = y + 1;
      else bands.push_back({y, y + 1});
    }
    return bands;
  }

  // Pixels are compared for exact equality, so tests that probe ink first make this the system's
  // window text colour.
  static constexpr COLORREF kText = 0x000000;
  TestCanvas surface_{200, 120};
  TCanvas canvas_;
  TkxCustomTextEditProperties properties_{nullptr};
  TkxEditStyle style_{nullptr, kxStyleNormal, nullptr, false};
  TkxCustomTextEditViewInfo info_;
};

TEST_F(TextEditViewDataTest, TheTextRectangleIsTheClientLessTheMarginsAndAtMostOneLineHigh) {
  const Integer line = LineHeight();
  // The last case below needs a line that does not fit: a field 16 high leaves 16 - 4 - 1 - 3 = 8
  // pixels between its margins.
  ASSERT_GT(line, 8);
  struct Case {
    const char* name;
    bool noTyping;
    TAlignment horz;
    TkxEditVertAlignment vert;
    Integer height;
    TRect text;
  };
  // Bounds (0, 0, 100, height): the border takes 2 pixels a side, the margins (1, 1, 1, 3).
  const Case cases[] = {
      {"free text", false, taLeftJustify, taTopJustify, 60, {3, 3, 97, 55}},
      {"a list style, top and left: one pixel down and right", true, taLeftJustify, taTopJustify, 60, {4, 4, 97, 56}},
      {"a list style, right: one pixel left", true, taRightJustify, taTopJustify, 60, {3, 4, 96, 56}},
      {"a list style, centred vertically: no vertical change", true, taLeftJustify, taVCenter, 60, {4, 3, 97, 55}},
      {"too low for a line: one line high, within the client", false, taLeftJustify, taTopJustify, 16,
       {3, 3, 97, std::min<Integer>(3 + line, 14)}},
  };
  for (const Case& c : cases) {
    // Hiding the cursor is what gives a case the list styles' layout.
    properties_.SetHideCursor(c.noTyping);
    properties_.Alignment()->SetHorz(c.horz);
    properties_.Alignment()->SetVert(c.vert);
    Lay(TRect{0, 0, 100, c.height});
    EXPECT_EQ(info_.TextRect, c.text) << c.name;
  }
}

TEST_F(TextEditViewDataTest, TheBaseLineFollowsTheVerticalAlignment_AtTheBottomWhateverTheFont) {
  for (Integer size : {8, 20}) {
    style_.Font()->SetSize(size);
    // Measured after SetSize, since the top and centred expectations depend on the height of the
    // current font.
    const Integer h = GetSharedScreenCanvas()->FontHeight(style_.GetEffectiveFont());
    struct Case {
      TkxEditVertAlignment vert;
      Integer (*expected)(const TRect& R, Integer H);
    };
    // With a rectangle from 3 to 75 and H = 20, the base line is 74 at the bottom, 3 - 1 + 20 = 22
    // at the top and 3 + 20 + (72 - 20) / 2 - 1 = 48 in the centre.
    const Case cases[] = {
        {taBottomJustify, [](const TRect& R, Integer) { return R.Bottom - 1; }},
        {taTopJustify, [](const TRect& R, Integer H) { return R.Top - 1 + H; }},
        {taVCenter, [](const TRect& R, Integer H) { return R.Top + H + (R.Bottom - R.Top - H) / 2 - 1; }},
    };
    for (const Case& c : cases) {
      properties_.Alignment()->SetVert(c.vert);
      Lay(TRect{0, 0, 100, 80});
      EXPECT_EQ(info_.GetTextBaseLine(), c.expected(info_.TextRect, h)) << size << " " << int(c.vert);
    }
    // The loop above takes its expectations from info_.TextRect, so a wrong rectangle could go
    // unnoticed there. Here the expected value comes from the bounds alone and is 74 for both font
    // sizes.
    properties_.Alignment()->SetVert(taBottomJustify);
    Lay(TRect{0, 0, 100, 80});
    EXPECT_EQ(info_.GetTextBaseLine(), 80 - 2 - 3 - 1) << size;   // bounds less border, margin and one
  }
}

TEST_F(TextEditViewDataTest, ContentSizeOfAnEmptyTextIsNoHeightWithOptionBitZeroAndAWidth) {
  const Integer line = LineHeight();
  // Has to follow LineHeight, which leaves the style's font on the canvas.
  const Integer abcWidth = canvas_.TextWidth("abc");
  // A control's extents: width 1 + 1 + its correction 1, height 1 + 3.
  struct Case {
    const char* name;
    Byte options;
    const char* text;
    Integer widthLimit;
    TSize size;
  };
  // The height drops to 0 only when the text is empty, bit 0 is set and a width limit is given
  // together; leaving out any one of them brings back line + 4. A limit of 50 replaces the
  // computed width altogether, and -1 means no limit.
  const Case cases[] = {
      {"empty, bit 0, no width limit: one line all the same", 1, "", -1, {3, line + 4}},
      {"empty, bit 0, a width limit", 1, "", 50, {50, 0}},
      {"empty, no bit: one line", 0, "", -1, {3, line + 4}},
      {"empty, no bit, a width limit", 0, "", 50, {50, line + 4}},
      {"a short text", 0, "abc", -1, {abcWidth + 3, line + 4}},
  };
  for (const Case& c : cases) {
    // The layout supplies only the option bits and text flags here; the text to be measured is
    // passed straight to CalculateTextEditContentSize.
    auto data = Lay(TRect{0, 0, 100, 21}, c.options);
    TkxEditSizeProperties hints;
    hints.Width = c.widthLimit;
    const TSize size = CalculateTextEditContentSize(&canvas_, *data, c.text, true, 0, hints, data->GetTextFlags());
    EXPECT_EQ(size.cx, c.size.cx) << c.name;
    EXPECT_EQ(size.cy, c.size.cy) << c.name;
  }
  TkxEditSizeProperties limited;
  limited.Width = 50;
  // The same zero height has to come out when the view data itself turns a null value into an
  // empty text.
  const TSize emptyValue = Lay(TRect{0, 0, 100, 21}, 1)->CalculateContentSize(&canvas_, Null(), limited);
  EXPECT_EQ(emptyValue.cy, 0);
}

TEST_F(TextEditViewDataTest, TextSettingsMakeTheTextLayoutWhoseDrawValueIsTheEchoedText) {
  // The properties choose the concrete classes, so the casts check what an editor with these
  // settings would really be given.
  ASSERT_NE(dynamic_cast<TkxCustomTextEditViewData*>(properties_.CreateViewData(&style_, false).get()), nullptr);
  // GetViewInfoClass returns a function that makes the view info; the caller owns the result,
  // hence the unique_ptr.
  std::unique_ptr<TkxContainerViewInfo> made(properties_.GetViewInfoClass()());
  ASSERT_NE(dynamic_cast<TkxCustomTextEditViewInfo*>(made.get()), nullptr);
  struct Case {
    const char* name;
    bool password, hideText;
    Variant value;
    const char* text;
  };
  // A password shows one asterisk per character, so "abc" becomes "***", and hidden text leaves
  // nothing at all.
  const Case cases[] = {
      {"a text", false, false, Variant(std::string("abc")), "abc"},
      {"a number", false, false, Variant(Integer(42)), "42"},
      {"a password", true, false, Variant(std::string("abc")), "***"},
      {"hidden text", false, true, Variant(std::string("abc")), ""},
  };
  for (const Case& c : cases) {
    properties_.SetEchoMode(c.password ? eemPassword : eemNormal);
    // Echo mode is a setting of the properties, whereas hiding the text is asked for when the view
    // data is created.
    auto data = properties_.CreateViewData(&style_, false, c.hideText);
    data->EditValueToDrawValue(&canvas_, c.value, info_);
    EXPECT_EQ(info_.Text, c.text) << c.name;
  }
  properties_.SetEchoMode(eemNormal);
  TkxEditSizeProperties unlimited;
  // With no width limit set, a variant holding text measures as the text's width plus 3, the same
  // extents as in the content size test.
  const TSize abc = Lay(TRect{0, 0, 100, 21})->CalculateContentSize(&canvas_, Variant(std::string("abc")), unlimited);
  EXPECT_EQ(abc.cx, canvas_.TextWidth("abc") + 3);
}

TEST_F(TextEditViewDataTest, SelectionColoursFromTheSetOnesOrTheStyle) {
  struct Case {
    const char* name;
    TColor styleColor, text, background;
    TColor expectedText, expectedBackground;
  };
  // clDefault stands for a colour that is not set. An inverse takes each channel from 0xFF:
  // 0x102030 gives 0xEFDFCF, because 0xFF - 0x10 = 0xEF, 0xFF - 0x20 = 0xDF and 0xFF - 0x30 =
  // 0xCF. The first case leaves the highlight colours because the selection would not stand out
  // from a style already painted in them.
  const Case cases[] = {
      {"none set over a highlight-coloured style: white on black", clHighlight, clDefault, clDefault, clWhite, clBlack},
      {"none set: the highlight colours", clWindow, clDefault, clDefault, clHighlightText, clHighlight},
      {"a text colour alone: on its inverse", clWindow, TColor(0x00FF00), clDefault, TColor(0x00FF00),
       TColor(0xFF00FF)},
      {"a background alone: its inverse as text", clWindow, clDefault, TColor(0x102030), TColor(0xEFDFCF),
       TColor(0x102030)},
      {"both set", clWindow, clRed, clBlue, clRed, clBlue},
  };
  for (const Case& c : cases) {
    style_.SetColor(c.styleColor);
    auto data = std::make_unique<TkxCustomTextEditViewData>(&properties_, &style_, false);
    data->SelStart = 1;
    data->SelLength = 2;
    data->SelTextColor = c.text;
    data->SelBackgroundColor = c.background;
    // Called without a preceding Calculate: the selection fields, the style's colour and info_ are
    // enough for it.
    data->CalculateSelection(info_);
    EXPECT_EQ(info_.SelTextColor, c.expectedText) << c.name;
    EXPECT_EQ(info_.SelBackgroundColor, c.expectedBackground) << c.name;
    EXPECT_EQ(info_.SelStart, 1);
    EXPECT_EQ(info_.SelLength, 2);
  }
}

TEST_F(TextEditViewDataTest, AHostsLayoutDrawsItsTextAtTheAlignedEdge) {
  // Text is painted in the window text colour, which must equal kText for the pixel probes to find
  // it. The temporary arrays live until the call returns.
  gdi::ChangeSysColors(1, std::array<int, 1>{COLOR_WINDOWTEXT}.data(), std::array<COLORREF, 1>{kText}.data());
  struct Case {
    TAlignment horz;
    bool nearRight;
  };
  for (const Case& c : {Case{taRightJustify, true}, Case{taLeftJustify, false}}) {
    properties_.Alignment()->SetHorz(c.horz);
    Lay(TRect{0, 0, 120, 21}, 0, "abc");
    // Wiping the surface keeps the ink of the previous case out of this one's extremes.
    surface_.Clear(0xFFFFFF);
    TkxCanvas canvas(&canvas_);
    info_.PaintTo(canvas);
    // Without any ink maxX stays at -1, which the assertion below catches before the edges are
    // compared.
    int minX = surface_.width(), maxX = -1;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 120; ++x)
        if (surface_.At(x, y) == kText) minX = std::min(minX, x), maxX = std::max(maxX, x);
    ASSERT_GE(maxX, 0) << surface_.Picture();
    const TRect& r = info_.TextRect;
    if (c.nearRight) {
      // Right is exclusive, so this allows up to two blank columns beside the last letter, as the
      // left-hand check does beside the first.
      EXPECT_GE(maxX, r.Right - 3) << surface_.Picture();
    } else {
      EXPECT_LE(minX, r.Left + 2) << surface_.Picture();
    }
    EXPECT_LT(maxX - minX, 40);   // three letters, not a line across
  }
  // The colour change reaches beyond this fixture, so it is put back for the tests that follow.
  gdi::ResetSysColors();
}

TEST_F(TextEditViewDataTest, ThreeWordsInAFieldOneWordWideWrapWithOptionBitOne) {
  gdi::ChangeSysColors(1, std::array<int, 1>{COLOR_WINDOWTEXT}.data(), std::array<COLORREF, 1>{kText}.data());
  // Starting out centred makes the switch to top alignment visible in the case where the rows do
  // not all fit.
  properties_.Alignment()->SetVert(taVCenter);
  const Integer line = LineHeight();
  const Integer wordWidth = canvas_.TextWidth("Wide");
  // The slack must stay smaller than a blank and another "Wide", or two words would share a row
  // and the row counts would change.
  const Integer width = wordWidth + 2 * 2 + 2 + 6;   // border, margins and a little slack
  struct Case {
    const char* name;
    Byte options;
    Integer height;
    bool wraps;
    bool centred;   // vertical alignment kept
    size_t rows;
  };
  // Borders and margins take 8 pixels of height, so 3 * line + 12 leaves three lines and 4 pixels,
  // and 2 * line + 8 leaves exactly two lines. Bit one is the value 2.
  const Case cases[] = {
      {"single line without the option", 0, 3 * line + 12, false, true, 1},
      {"three rows fit: word-wrapped, still centred", 2, 3 * line + 12, true, true, 3},
      {"two rows fit: top-aligned, the rows that fit", 2, 2 * line + 8, true, false, 2},
  };
  for (const Case& c : cases) {
    Lay(TRect{0, 0, width, c.height}, c.options, "Wide Wide Wide");
    EXPECT_EQ((info_.TextFlags & tofWordBreak) != 0, c.wraps) << c.name;
    EXPECT_EQ((info_.TextFlags & tofSingleLine) == 0, c.wraps) << c.name;
    // The vertical bits are compared as a group, since other flags share the same word.
    EXPECT_EQ((info_.TextFlags & tofVertMask) == tofCenterVert, c.centred) << c.name;
    surface_.Clear(0xFFFFFF);
    TkxCanvas canvas(&canvas_);
    info_.PaintTo(canvas);
    const auto bands = InkBands(info_.TextRect);
    EXPECT_EQ(bands.size(), c.rows) << c.name << surface_.Picture();
    if (!c.centred && !bands.empty()) {
      // Confirms the top alignment in the pixels as well as in the flags.
      EXPECT_LT(bands.front().first, info_.TextRect.Top + line) << c.name;
    }
  }
  gdi::ResetSysColors();
}

TEST_F(TextEditViewDataTest, TheRowCacheClipsTheSelectionLimitsTheRowsAndMovesWithTheViewInfo) {
  struct Case {
    const char* name;
    Integer selStart, selLength, maxLines;
    TkxTextOutFlags flags;
    Integer cachedSelLength, rows;
    bool ellipsis;
  };
  const TkxTextOutFlags wrapped = tofWordBreak | tofWholeRowsOnly | tofKeepLeftEdge | tofKeepTopEdge;
  // A cached selection length is cut to what remains of the text: from 10 only 14 - 10 = 4 bytes
  // are left, from 14 none. An ellipsis is forced only when rows are dropped and tofEndEllipsis is
  // set as well.
  const Case cases[] = {
      {"a selection past the end is cut there (14 bytes)", 10, 10, 0, tofSingleLine, 4, 1, false},
      {"a selection starting at the end selects nothing", 14, 3, 0, tofSingleLine, 0, 1, false},
      {"a negative start selects nothing", -1, 3, 0, tofSingleLine, 0, 1, false},
      {"three rows limited to two end in an ellipsis", 0, 0, 2, wrapped | tofEndEllipsis, 0, 2, true},
      {"limited without an end ellipsis asked", 0, 0, 2, wrapped, 0, 2, false},
  };
  for (const Case& c : cases) {
    Lay(TRect{0, 0, 200, 100}, 0, "Wide Wide Wide");
    // Lay computes the rectangle and flags itself, so these overrides have to come after it and
    // before the cache is built. One word and 4 pixels of width make the wrapped text three rows.
    info_.TextRect = TRect{10, 10, 10 + canvas_.TextWidth("Wide") + 4, 90};
    info_.TextFlags = c.flags;
    info_.MaxLineCount = c.maxLines;
    info_.SelStart = c.selStart;
    info_.SelLength = c.selLength;
    TkxCanvas canvas(&canvas_);
    PrepareTextOutData(canvas, info_);
    // A reference into info_, so it shows the cache after the move, whereas the first row is
    // copied below to keep its old position.
    const TkxTextOutData& data = info_.TextOutData;
    ASSERT_TRUE(data.Initialized) << c.name;
    EXPECT_EQ(data.SelLength, c.cachedSelLength) << c.name;
    EXPECT_EQ(data.RowCount, c.rows) << c.name;
    EXPECT_EQ(data.ForceEndEllipsis, c.ellipsis) << c.name;
    const TkxTextRowInfo first = data.Rows.front();
    info_.OffsetRects(5, 7);   // a built cache moves instead of being built again
    EXPECT_TRUE(data.Initialized);
    // The rectangle set above began at (10, 10) and ended at 90, so moving it by (5, 7) gives 15,
    // 17 and 97. Right is read from info_ after the move and so is already shifted.
    EXPECT_EQ(data.TextRect, (TRect{15, 17, info_.TextRect.Right, 97}));
    EXPECT_EQ(data.Rows.front().X, first.X + 5);
    EXPECT_EQ(data.Rows.front().Y, first.Y + 7);
  }
}

TEST_F(TextEditViewDataTest, ATextTruncatedUnderThePointIsReportedForAHint) {
  const Integer line = LineHeight();
  const Integer oneWord = canvas_.TextWidth("Wide") + 2 * 2 + 2 + 6;   // border, margins, slack
  struct Case {
    const char* name;
    const char* text;
    TRect bounds;
    Byte options;
    TPoint point;   // relative to the bounds' top left
    TRect area;     // likewise; empty: the text rectangle
    bool truncated, multiLine;
  };
  // Moving the field to (30, 40) with the same point shows that points count from the bounds'
  // corner. In the last case the text starts at 3 and the area ends at 8, which leaves 5 pixels
  // for a word that fits the field itself.
  const Case cases[] = {
      {"a word that fits", "Wide", {0, 0, 200, 21}, 0, {5, 5}, {}, false, false},
      {"three words on one line in a one-word field", "Wide Wide Wide", {0, 0, oneWord, 21}, 0, {5, 5}, {},
       true, false},
      {"the same field placed elsewhere", "Wide Wide Wide", {30, 40, 30 + oneWord, 61}, 0, {5, 5}, {}, true, false},
      {"the point outside the text", "Wide Wide Wide", {0, 0, oneWord, 21}, 0, {oneWord + 5, 5}, {}, false, false},
      {"three wrapped rows that fit", "Wide Wide Wide", {0, 0, oneWord, 3 * line + 12}, 2, {5, 5}, {}, false, false},
      {"three wrapped rows in two rows' height", "Wide Wide Wide", {0, 0, oneWord, 2 * line + 8}, 2, {5, 5}, {},
       true, true},
      {"a word wider than the area given", "Wide", {0, 0, 200, 21}, 0, {3, 5}, {0, 0, 8, 21}, true, false},
  };
  for (const Case& c : cases) {
    Lay(c.bounds, c.options, c.text);
    TkxCanvas canvas(&canvas_);
    TRect rect{};
    bool multiLine = false;
    std::string text;
    EXPECT_EQ(info_.GetTruncatedTextInfo(canvas, c.point, c.area, rect, multiLine, text), c.truncated) << c.name;
    // The output arguments are checked only when truncation is reported.
    if (!c.truncated) continue;
    EXPECT_EQ(multiLine, c.multiLine) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    // The whole text rectangle is reported, even when a narrower area was passed in.
    EXPECT_EQ(rect, info_.TextRect) << c.name;
  }
}

}  // namespace
