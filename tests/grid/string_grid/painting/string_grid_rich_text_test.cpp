#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/string_grid/editing/pro_rich_edit.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/size_while_typing.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/grid/string_grid/painting/string_grid_paint_fixture.h"
#include "tests/support/gdi/test_canvas.h"

namespace gridtest {
namespace {

const std::string kRed = R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1\b RED})";
constexpr COLORREF kRedPixel = 0x0000FF;

std::string Paragraphs(int count) {
  std::string rtf = R"({\rtf1 )";
  for (int i = 0; i < count; ++i) rtf += "line " + std::to_string(i) + (i + 1 < count ? "\\par " : "");
  return rtf + "}";
}

class RichTextCellTest : public PaintTest {};

TEST_F(RichTextCellTest, AnRtfCellShowsItsTextInItsColoursInsideTheCell) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetCells(1, 1, kRed);
  grid->SetCells(3, 3, kRed);
  grid->SetSelectionTextColor(TColor(0x00FF00));
  grid->SetSelection(TGridRect{3, 3, 4, 4});   // (3, 3) selected, not the current cell
  Paint(grid);
  EXPECT_GT(Count(grid, 1, 1, kRedPixel), 10);
  for (const auto& [col, row] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}})
    EXPECT_EQ(Count(grid, col, row, kRedPixel), 0) << col << "," << row;
  EXPECT_EQ(Count(grid, 3, 3, kRedPixel), 0) << "a selected cell takes the selection's text colour";
  EXPECT_GT(Count(grid, 3, 3, 0x00FF00), 10);

  grid->SetSelectionRTFKeep(true);
  Paint(grid);
  EXPECT_GT(Count(grid, 3, 3, kRedPixel), 10) << "SelectionRTFKeep keeps the text's own colours";
}

TEST_F(RichTextCellTest, AnRtfCellMeasuresByItsLines) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetCells(1, 1, Paragraphs(1));
  grid->SetCells(2, 1, Paragraphs(3));
  grid->SetCells(3, 1, R"({\rtf1 a text much wider than one cell of sixty pixels})");
  const TSize one = grid->MeasureCellText(1, 1, false);
  const Integer margins = one.cy - grid->RichEdit()->ReqHeight();
  EXPECT_GT(grid->RichEdit()->ReqHeight(), 8);
  const TSize three = grid->MeasureCellText(2, 1, false);
  EXPECT_EQ(three.cy - margins, 3 * (one.cy - margins));
  const TSize wide = grid->MeasureCellText(3, 1, false);
  EXPECT_GT(wide.cx, 60);
  EXPECT_EQ(wide.cy, one.cy);
  const TSize wrapped = grid->MeasureCellText(3, 1, true);   // wrapped to the cell: as wide, more lines
  EXPECT_GT(wrapped.cy, one.cy);
  EXPECT_LT(wrapped.cx, wide.cx);
}

// The grid's text margins, 2 pixels on every side: a rich-text cell is drawn 2 pixels in from its
// content rectangle and measured 4 pixels larger each way than its text asks.
TEST_F(RichTextCellTest, RichTextKeepsTheTwoPixelMarginsDrawnAndMeasured) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetCells(1, 1, kRed);
  const TRect content{10, 10, 150, 50};
  TestCanvas drawn(160, 60);
  TCanvas canvas;
  canvas.SetHandle(drawn.dc());
  grid->DrawRTFCell(1, 1, &canvas, content);
  TestCanvas flush(160, 60);   // the same text printed straight into the content rectangle
  const int dpi = GetDeviceCaps(flush.dc(), LOGPIXELSX);
  const auto twip = [dpi](LONG pixels) { return LONG(pixels * 1440 / dpi); };
  const TRect twips{twip(content.Left), twip(content.Top), twip(content.Right), twip(content.Bottom)};
  FORMATRANGE range{flush.dc(), flush.dc(), twips, twips, {0, -1}};
  grid->RichEdit()->Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&range));
  const TRect inset = drawn.InkBox(kRedPixel), straight = flush.InkBox(kRedPixel);
  ASSERT_GT(straight.Right, straight.Left);
  EXPECT_EQ(inset.Left - straight.Left, 2);
  EXPECT_EQ(inset.Top - straight.Top, 2);

  const TSize size = grid->MeasureCellText(1, 1, false);
  EXPECT_EQ(size.cx - grid->RichEdit()->ReqWidth(), 4);
  EXPECT_EQ(size.cy - grid->RichEdit()->ReqHeight(), 4);
}

TEST_F(RichTextCellTest, HostileRichTextPaintsAndMeasuresAsItsReadableText) {
  TPaintGrid* grid = NewPaintGrid();
  const std::string hostile[] = {
      "{\\" + std::string(200000, '{') + "x",                               // deep and never closed
      R"({\rtf1\fs99999999999999\cf1 \u99999999999999 ok}}}}})",          // huge numbers, extra braces
      R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 A}\cf1 B})",     // text after the document
  };
  for (const std::string& text : hostile) {
    grid->SetCells(1, 1, text);
    Paint(grid);
    const TSize size = grid->MeasureCellText(1, 1, false);
    EXPECT_GE(size.cy, 0);
    EXPECT_EQ(Count(grid, 2, 1, kRedPixel), 0);
  }
  EXPECT_GT(Count(grid, 1, 1, kRedPixel), 0) << "the document's own text still shows";
}

TEST_F(RichTextCellTest, CopiesAndDragsTakeTheRichTextsPlainText) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetCells(1, 1, R"({\rtf1{\fonttbl{\f0 Tahoma;}}\f0 first\par second})");
  grid->SetCells(2, 1, "plain");
  grid->CopyRangeToClipboard(TGridRect{1, 1, 2, 1}, false);
  // A plain text of two paragraphs is one field: quoted, its break an LF, as spreadsheets copy it.
  EXPECT_EQ(ClipboardText(nullptr), "\"first\nsecond\"\tplain");
  grid->SetSelection(TGridRect{1, 1, 2, 1});
  EXPECT_EQ(grid->SelectionDragText(), "\"first\nsecond\"\tplain");
  grid->LoadRichEditFromCell(1, 1, grid->RichEditor());
  EXPECT_EQ(ReadRichText(grid->RichEditText(grid->RichEditor())), ReadRichText(grid->Cells(1, 1)));
  grid->LoadRichEditFromCell(3, 3, grid->RichEditor());   // an empty cell clears the edit
  EXPECT_EQ(grid->RichEditor()->Lines()->Count(), 0);
}

TEST_F(RichTextCellTest, RichTextGrowsTheRowOnlyToTheGridsBottom) {
  TPaintGrid* grid = NewPaintGrid();   // 170 pixels high, rows of 20
  grid->SizeWhileTyping()->SetHeight(true);
  grid->SetCol(1);
  grid->SetRow(2);
  TProRichEdit* editor = grid->RichEditor();
  editor->SetParent(grid);
  const TRect cell = grid->CellRect(1, 2);
  editor->SetBounds(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top);
  std::vector<Integer> endRowSizes;
  grid->OnEndRowSize = [&endRowSizes](TObject*, Integer row) { endRowSizes.push_back(row); };
  editor->Perform(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);

  editor->Lock();
  grid->SetCells(1, 2, Paragraphs(3));
  grid->LoadRichEditFromCell(1, 2, editor);
  EXPECT_EQ(grid->RowHeights(2), 20) << "a locked editor grows nothing";
  editor->Unlock();
  grid->LoadRichEditFromCell(1, 2, editor);
  const Integer grown = grid->RowHeights(2);
  EXPECT_GT(grown, 20);
  EXPECT_EQ(editor->Height(), grown - 1);
  EXPECT_EQ(endRowSizes, std::vector<Integer>{2});

  grid->SetCells(1, 2, Paragraphs(30));   // far past the grid's bottom
  grid->LoadRichEditFromCell(1, 2, editor);
  EXPECT_EQ(grid->RowHeights(2), grown);
  EXPECT_EQ(endRowSizes.size(), 1u);
}

// An edRichEdit cell: F2 opens the grid's rich edit on the cell, typing goes after the cell's text
// (EditSelectAll off) in its format; Down stores the rich text and moves the grid's row unless the
// grid keeps multi-line cells, when the caret moves inside instead.
TEST_F(RichTextCellTest, TypingIntoARichTextCellStoresItsRichTextOnLeaving) {
  for (bool multiline : {false, true}) {
    SCOPED_TRACE(multiline ? "Multilinecells" : "single lines");
    TPaintGrid* grid = NewPaintGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->SetDefaultEditor(edRichEdit);
    grid->Navigation()->SetEditSelectAll(false);
    grid->SetWordWrap(false);
    grid->SetMultilinecells(multiline);
    grid->SetCells(1, 2, R"({\rtf1{\b ab}})");
    grid->SetCol(1);
    grid->SetRow(2);
    grid->SetFocus();
    driver_->PressKey(VK_F2);
    driver_->Type("cd");
    TProRichEdit* editor = grid->RichEditor();
    ASSERT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->Focused());
    EXPECT_EQ(editor->Document().PlainText(), "abcd");
    driver_->PressKey(VK_DOWN);
    EXPECT_EQ(editor->Visible(), multiline);
    EXPECT_EQ(grid->Row(), multiline ? 2 : 3);
    if (multiline) continue;
    const TRichDocument stored = ReadRichText(grid->Cells(1, 2));
    ASSERT_EQ(stored.Paragraphs.size(), 1u);
    TRichCharFormat bold;
    bold.Bold = true;
    EXPECT_EQ(stored.Paragraphs[0].Runs, (std::vector<TRichRun>{{"abcd", bold}}));
  }
}

// The open rich edit lays its text out 2 pixels in from each of its edges.
TEST_F(RichTextCellTest, TheOpenRichEditKeepsItsText2PixelsIn) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->SetDefaultEditor(edRichEdit);
  grid->SetCells(1, 2, kRed);
  grid->SetCol(1);
  grid->SetRow(2);
  grid->SetFocus();
  driver_->PressKey(VK_F2);
  TProRichEdit* editor = grid->RichEditor();
  ASSERT_TRUE(editor->Visible());
  TRect format{};
  editor->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format, (TRect{2, 2, editor->ClientWidth() - 2, editor->ClientHeight() - 2}));
  const auto redInk = [editor] {
    TestCanvas canvas(editor->Width(), editor->Height());
    editor->Perform(WM_PAINT, WPARAM(canvas.dc()), 0);
    return canvas.InkBox(kRedPixel);
  };
  const TRect inset = redInk();
  editor->Perform(EM_SETRECTNP, 0, 0);   // the whole client area
  const TRect flush = redInk();
  ASSERT_GT(flush.Right, flush.Left);
  EXPECT_EQ(inset.Left - flush.Left, 2);
  EXPECT_EQ(inset.Top - flush.Top, 2);
}

// Typed paragraphs grow the row as the edit asks, and a focus loss while PopupClosed is set is not
// handled: the edit stays open.
TEST_F(RichTextCellTest, TypedParagraphsGrowTheRowAndAClosedPopupKeepsTheEditOpen) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->SetDefaultEditor(edRichEdit);
  grid->SizeWhileTyping()->SetHeight(true);
  grid->SetCol(1);
  grid->SetRow(2);
  grid->SetFocus();
  driver_->PressKey(VK_F2);
  driver_->Type("a\rb\rc");
  TProRichEdit* editor = grid->RichEditor();
  ASSERT_TRUE(editor->Visible());
  EXPECT_EQ(editor->Document().Paragraphs.size(), 3u);
  EXPECT_GT(grid->RowHeights(2), 20);
  grid->SetPopupClosed(true);
  grid->SetFocus();
  driver_->Settle();
  EXPECT_TRUE(editor->Visible());
  EXPECT_EQ(grid->Cells(1, 2), "");
}

// The editing rich edit reports each move of its caret or selection: the grid fires
// OnRichEditSelectionChange once for each typed character and each caret key.
TEST_F(RichTextCellTest, TypingInARichTextCellFiresTheSelectionChanges) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->SetDefaultEditor(edRichEdit);
  grid->Navigation()->SetEditSelectAll(false);
  grid->SetCells(1, 2, R"({\rtf1 ab})");
  grid->SetCol(1);
  grid->SetRow(2);
  grid->SetFocus();
  Integer changes = 0;
  grid->OnRichEditSelectionChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, grid);
    ++changes;
  };
  driver_->PressKey(VK_F2);
  TProRichEdit* editor = grid->RichEditor();
  ASSERT_TRUE(editor->Visible());
  EXPECT_EQ(editor->SelStart(), 2);
  changes = 0;
  driver_->Type("cd");
  EXPECT_EQ(changes, 2);
  driver_->PressKey(VK_LEFT);
  driver_->PressKey(VK_HOME);
  EXPECT_EQ(changes, 4);
  driver_->PressKey(VK_HOME);   // the caret stays: nothing to report
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(editor->Document().PlainText(), "abcd");
}

}  // namespace
}  // namespace gridtest
