// Text laid out and drawn by the control library's own rules, on a headless 32-bit surface: the
// row breaking (long words, justification, line breaks, Thai clusters), the vertical distribution,
// selections over rows, the forced ellipsis, and the clipping left as it was found.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "controls/editors/framework/kx_draw_text_utils.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/window_classes/edit/edit_units.h"
#include "tests/support/gdi/test_canvas.h"

namespace {

// COLORREF keeps red in its low byte and blue in its third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr COLORREF kTextWhite = 0xFFFFFF;
constexpr COLORREF kTextRed = 0x0000FF;
constexpr COLORREF kTextBlue = 0xFF0000;

// Each test gets its own surface and a canvas that draws on the surface's device context. The
// canvas only borrows that context, so the destructor detaches it before the members go. The
// surface is declared first and is therefore destroyed after the canvas.
class DrawTextUtilsTest : public ::testing::Test {
 protected:
  DrawTextUtilsTest() {
    canvas_.SetHandle(surface_.dc());
    canvas_.Font()->SetName("Tahoma");
    canvas_.Font()->SetSize(10);
    // Width and Rows hand the raw device context to GDI and to the layout code, so the handle and
    // font are made current here, before anything is measured.
    canvas_.RequiredState(TCanvasState{csHandleValid, csFontValid});
  }
  ~DrawTextUtilsTest() override { canvas_.SetHandle(nullptr); }

  HDC dc() { return canvas_.Handle(); }
  // Breaks the text exactly as the layout code does, without drawing: the flags are first turned
  // into layout parameters, then rows are made for a rectangle that is width pixels wide and 1000
  // high.
  TkxTextRows Rows(const std::string& text, Integer width, TkxTextOutFlags flags) {
    TkxTextLayoutParams params;
    CalcTextParams(&canvas_, flags, params);
    TkxTextRows rows;
    Integer count = 0;
    MakeTextRows(dc(), text.data(), static_cast<Integer>(text.size()), TRect{0, 0, width, 1000}, 0, count, rows, params);
    return rows;
  }
  // Measures with GDI on the same context and font, which gives the tests an expected width that
  // doesn't come from the code under test.
  Integer Width(std::string_view text) {
    TSize size{};
    GetTextExtentPoint32A(dc(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  // The right-most column of a band of rows holding a pixel that is not white, or -1.
  int RightmostPainted(int top, int bottom) const {
    // Columns are scanned from the right, so the first non-white pixel found is already the
    // maximum. The bottom row is exclusive, as in a TRect.
    for (int x = surface_.width() - 1; x >= 0; --x)
      for (int y = top; y < bottom; ++y)
        if (surface_.At(x, y) != kTextWhite) return x;
    return -1;
  }
  int CountIn(COLORREF color, int top, int bottom) const {
    int n = 0;
    // The comparison adds 0 or 1 for each pixel. Only exact matches count, so a blended edge pixel
    // of a glyph is not taken for the colour.
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < surface_.width(); ++x) n += surface_.At(x, y) == color;
    return n;
  }

  TestCanvas surface_{200, 120};
  TCanvas canvas_;
};

// The length bounds the copy, so nothing here depends on a terminator at the end of a row.
std::string RowText(const TkxTextRowInfo& row) { return std::string(row.Text, static_cast<size_t>(row.TextLength)); }

TEST_F(DrawTextUtilsTest, AWordWiderThanTheRowOverflowsOrBreaks) {
  const std::string word = "abcdefghijklmnopqrstuvwxyz";
  // With word breaks alone there is nowhere to split the word, so it stays in one row whose
  // reported width exceeds the 30 pixels offered.
  const TkxTextRows whole = Rows(word, 30, tofWordBreak);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(RowText(whole[0]), word);
  EXPECT_GT(whole[0].Width, 30);

  const TkxTextRows broken = Rows(word, 30, tofWordBreak | tofBreakAnywhere);
  ASSERT_GT(broken.size(), 2u);
  std::string joined;
  for (const auto& row : broken) {
    EXPECT_GE(row.TextLength, 1);
    // A row may be too wide only when it holds a single character, because a row must take at
    // least one for the breaking to move on.
    EXPECT_TRUE(row.Width <= 30 || row.TextLength == 1) << RowText(row);
    // The offset must equal the bytes already joined, which rules out gaps and overlaps between
    // rows. The comparison after the loop then shows that nothing was lost at the end.
    EXPECT_EQ(row.StartOffset, static_cast<Integer>(joined.size()));
    joined += RowText(row);
  }
  EXPECT_EQ(joined, word);
  const TkxTextRows oneLetter = Rows(word, 1, tofWordBreak | tofBreakAnywhere);   // at least one per row
  EXPECT_EQ(oneLetter.size(), word.size());
}

TEST_F(DrawTextUtilsTest, TheFittingLengthIsTheLongestPrefixThatFits) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  TkxTextLayoutParams params;
  CalcTextParams(&canvas_, 0, params);
  for (Integer maxWidth : {1, 7, 30, 61, 100, 150, 400}) {
    Integer longest = 1;   // at least one byte
    // Tries every prefix and keeps the last that fits, a slow but simple reference for the
    // function's answer.
    for (Integer n = 1; n <= static_cast<Integer>(text.size()); ++n)
      if (Width(text.substr(0, n)) <= maxWidth) longest = n;
    // Starts at a value no measurement can give, so a width that was never written would fail the
    // checks.
    Integer width = -1;
    const Integer fit = GetFittingLength(dc(), params, text.data(), width, maxWidth, static_cast<Integer>(text.size()));
    // For a limit of 1, any text wider than 8 pixels takes this branch: the answer is one
    // character and a width of 0, so the caller can't use that width as a measurement.
    if (Width(text) > 8 * maxWidth) {   // far too wide: left to the caller, character by character
      EXPECT_EQ(fit, 1) << maxWidth;
      EXPECT_EQ(width, 0) << maxWidth;
      continue;
    }
    EXPECT_EQ(fit, longest) << maxWidth;
    EXPECT_EQ(width, Width(text.substr(0, fit))) << maxWidth;
  }
}

TEST_F(DrawTextUtilsTest, CalcRectMeasuresAndTheResultCountsRowsOrPixels) {
  TkxTextLayoutParams params;
  CalcTextParams(&canvas_, 0, params);
  const Integer narrow = Width("abc d");
  // The extra 7 pixels are the indents of 4 and 3 passed below, which leaves exactly the width of
  // "abc d" for text. "def" does not fit after "abc ", so two rows result. The rectangle starts
  // with no height and must grow to hold them.
  TRect rect{10, 5, 10 + narrow + 7, 5};
  const Integer height = DrawTextInRect(&canvas_, "abc def", rect, tofWordBreak | tofCalcRect, 0, 0, clNone, clNone, 0, 4, 3);
  EXPECT_EQ(height, 2 * params.CharHeight);
  EXPECT_EQ(rect.Left, 10);
  EXPECT_EQ(rect.Right, 10 + 4 + std::max(Width("abc "), Width("def")) + 3);   // a row keeps its break
  EXPECT_EQ(rect.Top, 5);
  EXPECT_EQ(rect.Bottom, 5 + 2 * params.CharHeight);
  EXPECT_EQ(RightmostPainted(0, 120), -1) << "measuring draws nothing";

  TRect drawn{0, 0, narrow, 100};
  EXPECT_EQ(DrawTextInRect(&canvas_, "abc def", drawn, tofWordBreak | tofRowCountResult, 0, 0, clNone, clNone), 2);
  EXPECT_EQ(DrawTextInRect(&canvas_, "", drawn, tofWordBreak, 0, 0, clNone, clNone), 0);
  // Empty text and a rectangle without width both end with a result of 0.
  TRect empty{0, 0, 0, 100};
  EXPECT_EQ(DrawTextInRect(&canvas_, "abc", empty, tofWordBreak, 0, 0, clNone, clNone), 0);
}

TEST_F(DrawTextUtilsTest, LineBreaksEndRowsUnlessSingleLine) {
  // Each entry pairs with the text of the same index below. A single line keeps the CR LF as part
  // of its row, and two breaks in succession give an empty row between them.
  const struct {
    TkxTextOutFlags flags;
    std::vector<std::string> rows;
  } cases[] = {
      {0, {"ab", "cd"}},
      {tofWordBreak, {"ab", "cd"}},
      {tofSingleLine, {"ab\r\ncd"}},
      {tofWordBreak, {"ab", "", "cd"}},
  };
  const std::string texts[] = {"ab\r\ncd", "ab\r\ncd", "ab\r\ncd", "ab\r\n\r\ncd"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TkxTextRows rows = Rows(texts[i], 150, cases[i].flags);
    ASSERT_EQ(rows.size(), cases[i].rows.size()) << i;
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(RowText(rows[r]), cases[i].rows[r]) << i;
  }
  // "ab" and the CR LF take offsets 0 to 3, so the second row starts at 4: the break counts in
  // offsets though it is in neither row's text.
  EXPECT_EQ(Rows("ab\r\ncd", 150, 0)[1].StartOffset, 4);
}

TEST_F(DrawTextUtilsTest, JustifyLeavesTheLastRowJustifyAllWidensIt) {
  const std::string text = "ab cd";
  const int natural = Width(text);
  for (TkxTextOutFlags mode : {tofJustify, tofJustifyAll}) {
    // Both modes draw on the same surface, so the ink of the first must go before the second is
    // measured.
    surface_.Clear(kTextWhite);
    TRect rect{0, 0, 150, 40};
    DrawTextInRect(&canvas_, text.c_str(), rect, mode | tofWordBreak, 0, 0, clNone, clNone);
    const int right = RightmostPainted(0, 40);
    if (mode == tofJustify) EXPECT_LT(right, natural + 1) << "the only row is the last one";
    else EXPECT_GT(right, 140) << "the space is widened to fill the row";
  }
}

TEST_F(DrawTextUtilsTest, DistributedRowsSpreadOverTheHeight) {
  TkxTextLayoutParams params;
  params.CharHeight = 16;
  params.RowHeight = 16;
  params.VertMode = tofDistributeVert;
  TkxTextRows rows(3);
  // The last row must end at the bottom, so its top is 100 - 16 = 84 and the two steps before it
  // are 42 each. The call also replaces RowHeight with that step, which is why it is set back to
  // 16 before the second call.
  PlaceTextRows(dc(), TRect{0, 0, 50, 100}, params, 3, rows);
  EXPECT_EQ(params.RowHeight, 42);   // (100 - 16) div 2
  EXPECT_EQ(rows[0].Y, 0);
  EXPECT_EQ(rows[1].Y, 42);
  EXPECT_EQ(rows[2].Y, 84);

  params.RowHeight = 16;   // 101 - 16 = 85: one pixel left over, given to the first row
  PlaceTextRows(dc(), TRect{0, 0, 50, 101}, params, 3, rows);
  EXPECT_EQ(rows[1].Y, 43);
  EXPECT_EQ(rows[2].Y, 85);
}

TEST_F(DrawTextUtilsTest, ASelectionOverTwoRowsIsDrawnInBoth) {
  const std::string text = "abc def";
  TkxTextLayoutParams params;
  CalcTextParams(&canvas_, tofWordBreak, params);
  const int rowHeight = params.RowHeight;
  const struct {
    Integer start, length;
    bool firstRow, secondRow;
  } cases[] = {{1, 5, true, true}, {4, 100, false, true}, {0, 2, true, false}, {9, 2, false, false}};
  // The rows are "abc " at offsets 0 to 3 and "def" at 4 to 6. Start 1 with length 5 covers
  // offsets 1 to 5 and so touches both. A length of 100 runs past the end and is still drawn in
  // the second row, while a start of 9 lies beyond the text and paints nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    surface_.Clear(kTextWhite);
    TRect rect{0, 0, Width("abc d"), 100};
    DrawTextInRect(&canvas_, text.c_str(), rect, tofWordBreak, c.start, c.length, clRed, clWhite);
    EXPECT_EQ(CountIn(kTextRed, 0, rowHeight) > 0, c.firstRow);
    EXPECT_EQ(CountIn(kTextRed, rowHeight, 2 * rowHeight) > 0, c.secondRow);
  }
}

TEST_F(DrawTextUtilsTest, TheForcedEllipsisEndsTheLastOfTwoRows) {
  const std::string text = "one two three four five";
  TkxTextLayoutParams params;
  CalcTextParams(&canvas_, tofWordBreak, params);
  // Just wide enough for the longest word, so each word gets its own row and "two" is the last row
  // allowed by the limit of 2.
  TRect rect{0, 0, Width("three") + 2, 110};
  const Integer height = DrawTextInRect(&canvas_, text.c_str(), rect,
                                        tofWordBreak | tofWholeRowsOnly | tofEndEllipsis, 0, 0, clNone, clNone, 2);
  EXPECT_EQ(height, 2 * params.CharHeight);
  EXPECT_EQ(RightmostPainted(2 * params.RowHeight, 120), -1) << "only two rows are drawn";
  const int ellipsisEnd = Width("two...");
  // Ink beyond the width of "two" can only be the dots, and it must stop within the width of
  // "two...".
  EXPECT_GE(RightmostPainted(params.RowHeight, 2 * params.RowHeight), Width("two") + 1);
  EXPECT_LE(RightmostPainted(params.RowHeight, 2 * params.RowHeight), ellipsisEnd);
  surface_.Clear(kTextWhite);   // without whole rows only the ellipsis is not forced
  DrawTextInRect(&canvas_, text.c_str(), rect, tofWordBreak | tofEndEllipsis, 0, 0, clNone, clNone, 2);
  EXPECT_LE(RightmostPainted(params.RowHeight, 2 * params.RowHeight), Width("two"));
}

TEST_F(DrawTextUtilsTest, DrawingLeavesTheClippingAsItWas) {
  // Smaller than the 200 by 120 surface, so code that simply removed the clipping afterwards would
  // be noticed.
  IntersectClipRect(dc(), 0, 0, 180, 100);
  TRect before{};
  GetClipBox(dc(), &before);
  TkxTextLayoutParams params;
  CalcTextParams(&canvas_, tofWordBreak, params);
  TRect rect{10, 10, 150, 80};   // the rows fit: they are not clipped themselves
  DrawTextInRect(&canvas_, "abc def", rect, tofWordBreak, 1, 3, clRed, clWhite);
  // Makes sure that a selection was really painted; without it the final check for no red would
  // pass trivially.
  ASSERT_GT(surface_.Count(kTextRed), 0);
  TRect after{};
  GetClipBox(dc(), &after);
  EXPECT_EQ(after.Left, before.Left);
  EXPECT_EQ(after.Right, before.Right);
  EXPECT_EQ(after.Top, before.Top);
  EXPECT_EQ(after.Bottom, before.Bottom);
  // What is painted next reaches the selection's area too.
  HBRUSH blue = CreateSolidBrush(kTextBlue);
  // GetClipBox gives only the bounding box, which stays the same if a hole is left inside the
  // region. Filling everything with blue finds such a hole, since red would survive in it.
  const TRect all{0, 0, 200, 120};
  FillRect(dc(), &all, blue);
  DeleteObject(blue);
  EXPECT_EQ(surface_.Count(kTextRed), 0);
  SelectClipRgn(dc(), nullptr);
}

TEST_F(DrawTextUtilsTest, ThaiMarksStayWithTheirLetters) {
  // In code page 874 each vowel sign or tone mark is a byte of its own, so breaking byte by byte
  // could put a mark at the start of a row, away from its letter.
  const std::string text(("ที่นี่มีน้ำใจ กิ่งไม้"_cp874));
  for (Integer width : {1, 8, 20}) {
    SCOPED_TRACE(width);
    const TkxTextRows rows = Rows(text, width, tofWordBreak | tofBreakAnywhere);
    ASSERT_GT(rows.size(), 1u);
    for (const auto& row : rows) {
      ASSERT_GT(row.TextLength, 0);
      // The cast keeps Thai bytes, which lie above 0x7F, from turning negative where char is
      // signed.
      EXPECT_FALSE(edit::IsThaiMark(static_cast<unsigned char>(row.Text[0]))) << row.StartOffset;
    }
  }
  const std::string latin = "abcdef";   // Latin text still breaks byte by byte
  EXPECT_EQ(Rows(latin, 1, tofWordBreak | tofBreakAnywhere).size(), latin.size());
}

}  // namespace
