// TProStringGrid: copying, cutting and pasting through the clipboard, and smart paste (see
// pro_string_grid.h and docs/grid-clipboard.md).
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/foundation/text/cell_line_breaks.h"
#include "grid/foundation/text/grid_dates.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/exchange/clipboard_text.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/clipboard/global_memory.h"

namespace {

// Moves grid cells to and from the Windows clipboard and can continue a pasted run over the rest
// of the selection. A copy widens the selection to merged cells, sets the text, then adds rich
// text and the grid's own cell format where the navigation settings allow them; a cut is a copy
// followed by clearing. A paste takes one format while the clipboard is open, closes it, stores
// the cells and returns a count, from which the smart fill decides between repeating a value,
// continuing a series and doing nothing. Copy and cut leave copyOrigin_ and lastOperationCopy_
// behind for the CellsPasted call of a later paste.
UINT RichTextFormat() {
  static const UINT format = RegisterClipboardFormatA("Rich Text Format");
  return format;
}

// Sets Bytes on the open clipboard under Format (the clipboard is not emptied); false when the
// clipboard cannot be opened or the memory not had (nothing is left allocated then).
bool AddClipboardBytes(HWND Owner, UINT Format, const void* Bytes, size_t Size, UINT Flags) {
  // The memory is allocated and filled before the clipboard is opened, so a failed allocation
  // never touches the clipboard and it stays open only briefly.
  HGLOBAL memory = GlobalAlloc(Flags, Size);
  if (memory == nullptr) return false;
  std::memcpy(GlobalLock(memory), Bytes, Size);
  GlobalUnlock(memory);
  if (OpenClipboard(Owner) == FALSE) {
    GlobalFree(memory);
    return false;
  }
  // Once SetClipboardData succeeds the system owns the memory, so it is freed here only when the
  // call fails.
  if (SetClipboardData(Format, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
  return true;
}

// The bytes of the clipboard's data in Format (the clipboard open); false when it has none.
bool ClipboardBytes(UINT Format, std::string& Bytes) {
  // The handle stays the clipboard's property: it is locked, copied and unlocked, but never freed
  // here.
  HANDLE data = GetClipboardData(Format);
  if (data == nullptr) return false;
  const auto* bytes = static_cast<const char*>(GlobalLock(data));
  if (bytes == nullptr) return false;
  // GlobalSize can be larger than the size once asked for, so Bytes may hold a terminating NUL and
  // more bytes after it; callers have to find the end of the text themselves.
  Bytes.assign(bytes, GlobalSize(data));
  GlobalUnlock(data);
  return true;
}

// A date-like text holds the date separator at its second character or later and once more after
// it, or holds the time separator.
bool IsDateLike(const std::string& Text) {
  // With '/' as the separator, "3/4/2024" has one at index 1 and another at 3 and passes; "3/4"
  // has only one and "/3/4" begins with it, so both fail unless they hold the time separator.
  const size_t first = Text.find(FormatSettings.DateSeparator);
  if (first != std::string::npos && first >= 1 && Text.find(FormatSettings.DateSeparator, first + 1) != std::string::npos)
    return true;
  return Text.find(FormatSettings.TimeSeparator) != std::string::npos;
}

// The clipboard's text as rows of fields (see SplitClipboardText); nothing when it holds no text.
std::vector<std::vector<std::string>> ClipboardTextBlock(HWND Owner) {
  std::string bytes;
  if (OpenClipboard(Owner) == FALSE) return {};
  const bool text = IsClipboardFormatAvailable(CF_TEXT) && ClipboardBytes(CF_TEXT, bytes);
  CloseClipboard();
  std::vector<std::vector<std::string>> block;
  if (!text) return block;
  for (TClipboardLine& line : SplitClipboardText(bytes)) block.push_back(std::move(line.Fields));
  return block;
}

}   // namespace

// ---- Copying and cutting ----

void TProStringGrid::ExtendSelectionToMergedCells() {
  TGridRect sel = Selection();
  bool merged = false;
  // Two corners are tested, top left and bottom right, on a copy of the selection; the grid's own
  // selection is set again only when one of them lies in a merged cell.
  if (IsMergedCell(sel.Left, sel.Top)) {
    const TPoint base = GetBaseCell(sel.Left, sel.Top);
    sel.Left = std::min(sel.Left, base.X);
    sel.Top = std::min(sel.Top, base.Y);
    merged = true;
  }
  if (IsMergedCell(sel.Right, sel.Bottom)) {
    const TPoint base = GetBaseCell(sel.Right, sel.Bottom);
    const TPoint span = GetCellSpan(base.X, base.Y);
    sel.Right = std::max(sel.Right, base.X + span.X);
    sel.Bottom = std::max(sel.Bottom, base.Y + span.Y);
    merged = true;
  }
  if (merged) SetSelection(sel);
}

void TProStringGrid::CopyToClipboard() {
  ExtendSelectionToMergedCells();
  const bool disjunct = mouseActions_->DisjunctRowSelect() || mouseActions_->DisjunctColSelect();
  // Rows or columns picked one by one are copied by their flags out of the whole save range. With
  // the cell format allowed the plain selection rectangle is copied instead, flags ignored, as
  // that format is written from one rectangle.
  if (!disjunct || navigation_->AllowFmtClipboard())
    CopyRangeToClipboard(Selection(), false);
  else
    CopyRangeToClipboard(TGridRect{FirstSaveCol(), FirstSaveRow(), LastSaveCol(), LastSaveRow()}, true);
  lastOperationCopy_ = true;
}

void TProStringGrid::CutToClipboard() {
  CopyToClipboard();
  // Read after the copy, which may have widened the selection to merged cells, so that what is
  // cleared matches what was copied.
  const TGridRect sel = Selection();
  if (mouseActions_->DisjunctRowSelect()) {
    for (Integer row = FixedRows(); row < RowCount(); ++row)
      if (RowSelectedForCopy(row)) ClearRows(row, 1);
  } else if (mouseActions_->DisjunctColSelect()) {
    for (Integer col = FixedCols(); col < ColCount(); ++col)
      if (GetColSelect(col)) ClearCols(col, 1);
  } else {
    for (Integer row = sel.Top; row <= sel.Bottom; ++row)
      for (Integer col = sel.Left; col <= sel.Right; ++col) {
        // Editing tests and cell texts go by the real column, while FreeCellContents below gets
        // the displayed one; the two can differ when columns are hidden.
        const Integer real = DisplToRealCol(col);
        if (navigation_->AllowClipboardAlways() || IsCellEditable(real, row)) SetCellText(real, row, "");
        if (navigation_->AllowFmtClipboard()) FreeCellContents(col, row);
      }
  }
  // CopyToClipboard has just set this to true; it must be reset after that call for the next paste
  // to report a cut.
  lastOperationCopy_ = false;
  if (NumHiddenColumns() > 0) Invalidate();
}

bool TProStringGrid::RowSelectedForCopy(Integer ARow) {
  // With persistent row selection the flag is looked up by the real row, so the displayed row is
  // translated first.
  return GetRowSelect(mouseActions_->RowSelectPersistent() ? DisplayToRealRow(ARow) : ARow);
}

std::string TProStringGrid::CopiedCellText(Integer ACol, Integer ARow) {
  std::string text;
  GetSaveCellText(DisplToRealCol(ACol), ARow, text);
  // "</" is taken as the sign of HTML and "{\" as that of rich text. With tags not copied,
  // "<b>x</b>" goes through GetCellPlainText; with tags copied, the same text stays as it is
  // unless it also holds "{\".
  if (!navigation_->CopyHTMLTagsToClipboard() && text.find("</") != std::string::npos)
    text = GetCellPlainText(ACol, ARow);
  else if (text.find("{\\") != std::string::npos)
    text = RichTextPlain(text);
  return ClipboardCellText(std::move(text));
}

std::string TProStringGrid::ClipboardCellText(std::string Text) {
  // Only a text of two or more lines, with quoting switched on, gets its line breaks quoted; all
  // others take the ordinary field form.
  if (!QuoteMultiLineCells() || CountTextLines(Text, Multilinecells()) <= 1) return ClipboardField(Text);
  QuoteLineBreaks(Text);
  return Text;
}

std::string TProStringGrid::RangeClipboardText(const TGridRect& Range, bool Disjunct) {
  // Column flags win when both kinds are on, and without Disjunct neither applies, so the full
  // rectangle is copied.
  const bool rowsByFlag =
      Disjunct && mouseActions_->DisjunctRowSelect() && !mouseActions_->DisjunctColSelect();
  const bool colsByFlag = Disjunct && mouseActions_->DisjunctColSelect();
  // Stage 1 stands for a range from the fixed rows down to the last row above the fixed footers, 3
  // for a smaller one. With 1 fixed row, 10 rows and no footers, Top 0 and Bottom 9 give 1.
  const Integer rowStage = Range.Top <= FixedRows() - 1 && Range.Bottom >= RowCount() - FixedFooters() - 1 ? 1 : 3;
  const bool multiRow = Range.Bottom > Range.Top;
  std::string text;
  for (Integer row = Range.Top; row <= Range.Bottom; ++row) {
    SaveProgress(rowStage, row);
    if (rowsByFlag && !RowSelectedForCopy(row)) continue;
    bool any = false;
    for (Integer col = Range.Left; col <= Range.Right; ++col) {
      if (colsByFlag && !GetColSelect(col)) continue;
      // The tab goes before each copied column but the first, so a skipped column leaves no empty
      // field behind.
      if (any) text += '\t';
      text += CopiedCellText(col, row);
      any = true;
    }
    // A range of one row gets no line end, so a single cell is copied as its bare text; two rows
    // of two give "a\tb\r\nc\td\r\n".
    if (any && multiRow) text += "\r\n";
  }
  return text;
}

void TProStringGrid::CopyRangeToClipboard(const TGridRect& Range, bool Disjunct) {
  copyOrigin_ = TPoint{Range.Left, Range.Top};
  SaveProgress(0, -1);
  const HWND owner = HandleAllocated() ? Handle() : nullptr;
  SetClipboardText(owner, RangeClipboardText(Range, Disjunct));
  // Rich text is taken from the range's top left cell alone, and the two extra formats follow the
  // text because they are added to what the clipboard already holds.
  if (navigation_->AllowRTFClipboard()) CopyRTFToClipboard(Range.Left, Range.Top);
  if (navigation_->AllowFmtClipboard()) CopyCellsToClipboard(Range);
  SaveProgress(2, -1);
}

void TProStringGrid::CopyRTFToClipboard(Integer ACol, Integer ARow) {
  const std::string text = GetCellText(ACol, ARow);
  if (text.find("{\\") == std::string::npos) return;
  // The size counts the terminating NUL, which is where PasteClipboardAt cuts the text again.
  AddClipboardBytes(HandleAllocated() ? Handle() : nullptr, RichTextFormat(), text.c_str(), text.size() + 1,
                    GMEM_MOVEABLE);
}

void TProStringGrid::CopyCellsToClipboard(const TGridRect& Range) {
  TMemoryStream stream;
  WriteCellRangeComponents(Range, &stream);
  AddClipboardBytes(HandleAllocated() ? Handle() : nullptr, GridCellsClipboardFormat(), stream.Memory(),
                    static_cast<size_t>(stream.Size()), GMEM_MOVEABLE | GMEM_DDESHARE);
}

// ---- Pasting ----

void TProStringGrid::PasteFromClipboard() {
  LoadProgress(0, -1);
  ExtendSelectionToMergedCells();
  const TGridRect sel = Selection();
  // With whole-row selection the paste starts at the first column that is not fixed, wherever the
  // selection begins.
  const Integer pasted = PasteClipboardAt(Options().Contains(goRowSelect) ? FixedCols() : sel.Left, sel.Top);
  if (navigation_->AllowSmartClipboard()) SmartFill(Selection(), pasted);
}

Integer TProStringGrid::PasteClipboardAt(Integer ACol, Integer ARow) {
  // The data is taken while the clipboard is open; the paste runs after it is closed, so the
  // events it fires may use the clipboard.
  enum class Kind { None, Cells, RichText, Text } kind = Kind::None;
  std::string bytes;
  if (OpenClipboard(HandleAllocated() ? Handle() : nullptr) == FALSE) return 0;
  // The first format that is both allowed and present decides, from the grid's cells through rich
  // text to plain text. If its data cannot be read nothing is pasted; the next format is not
  // tried.
  if (navigation_->AllowFmtClipboard() && IsClipboardFormatAvailable(GridCellsClipboardFormat()))
    kind = ClipboardBytes(GridCellsClipboardFormat(), bytes) ? Kind::Cells : Kind::None;
  else if (navigation_->AllowRTFClipboard() && IsClipboardFormatAvailable(RichTextFormat()))
    kind = ClipboardBytes(RichTextFormat(), bytes) ? Kind::RichText : Kind::None;
  else if (IsClipboardFormatAvailable(CF_TEXT))
    kind = ClipboardBytes(CF_TEXT, bytes) ? Kind::Text : Kind::None;
  CloseClipboard();

  switch (kind) {
    case Kind::Cells: {
      BeforePaste();
      TMemoryStream stream;
      stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
      // Writing left the position at the end of the stream, so it is set back for PasteCellsFormat
      // to read from the start.
      stream.SetPosition(0);
      const Integer cells = PasteCellsFormat(ACol, ARow, &stream);
      AfterPaste();
      return cells;
    }
    case Kind::RichText:
      bytes.resize(strnlen(bytes.data(), bytes.size()));
      // Rich text goes whole into one cell, and the count of 0 keeps SmartFill from repeating or
      // continuing it.
      if (IsCellEditable(DisplToRealCol(ACol), ARow)) SetCellFromText(ACol, ARow, bytes);
      return 0;
    case Kind::Text:
      return PasteTextAt(ACol, ARow, bytes);
    case Kind::None:
      break;
  }
  return 0;
}

void TProStringGrid::PasteBlockIntoSelection(const TGridRect& Sel) {
  const std::vector<std::vector<std::string>> block = ClipboardTextBlock(HandleAllocated() ? Handle() : nullptr);
  if (block.empty()) return;
  for (Integer row = Sel.Top; row <= Sel.Bottom && row < RowCount(); ++row) {
    const std::vector<std::string>& fields = block[size_t(row - Sel.Top) % block.size()];
    for (Integer col = Sel.Left; col <= Sel.Right && col < ColCount(); ++col)
      PasteField(col, row, fields[size_t(col - Sel.Left) % fields.size()]);
  }
  CellsPasted(copyOrigin_, Sel, lastOperationCopy_);
  CellsChanged(TRect{DisplToRealCol(Sel.Left), Sel.Top, DisplToRealCol(Sel.Right), Sel.Bottom});
}

void TProStringGrid::MeasureTextBlock(std::string_view Text, Integer& Cols, Integer& Rows) {
  Cols = 0;
  // Rows ends as the number of lines with content minus one, while Cols is a plain count:
  // "a\tb\r\nc\td" gives Cols 2 and Rows 1, and an empty text leaves Rows at -1.
  Rows = -1;
  for (const TClipboardLine& line : SplitClipboardText(Text)) {
    Cols = std::max(Cols, static_cast<Integer>(line.Fields.size()));
    if (line.Fields.size() > 1 || !line.Fields.front().empty()) ++Rows;
  }
}

bool TProStringGrid::PastesTextInto(Integer ACol, Integer ARow) {
  // The bounds come first and hold even under AllowClipboardAlways, so a field outside a grid that
  // may not grow is dropped.
  if (ACol >= ColCount() || ARow >= RowCount()) return false;
  return navigation_->AllowClipboardAlways() || IsCellEditable(DisplToRealCol(ACol), ARow);
}

void TProStringGrid::PasteField(Integer ACol, Integer ARow, std::string Field) {
  if (!PastesTextInto(ACol, ARow)) return;
  bool allow = true;
  // A field beginning with "|\" is encoded wide text: the handler sees it decoded, and its result
  // is encoded again before it is stored.
  if (Field.starts_with("|\\")) {
    std::u16string wide = DecodeWideCellText(Field);
    OnClipboardBeforePasteWideCell(this, ACol, ARow, wide, allow);
    Field = EncodeWideCellText(wide);
  } else {
    OnClipboardBeforePasteCell(this, ACol, ARow, Field, allow);
  }
  if (allow) SetCellFromText(ACol, ARow, Field);
}

Integer TProStringGrid::PasteTextAt(Integer ACol, Integer ARow, std::string_view Text) {
  if (ACol < 0 || ARow < 0) return 0;
  if (!Options().Contains(goEditing) && !navigation_->AllowClipboardAlways() && !mouseActions_->RangeSelectAndEdit())
    return 0;
  const bool footerRow = floatingFooter_->Visible() && floatingFooter_->FooterStyle() == fsFixedLastRow;
  const std::vector<TClipboardLine> lines = SplitClipboardText(Text);
  // fields counts every field met, also those a handler or a read-only cell refuses; the caller
  // compares this count with the size of the selection.
  Integer fields = 0, row = ARow, lastCol = ACol, lastRow = ARow;
  for (size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) {
      ++row;
      lastRow = row;
      // row moves down one at a time, so testing for equality catches the first row past the data.
      // With 10 rows of which the last is the footer, row 9 triggers growth to 11 and the footer
      // row becomes row 10.
      if (row == RowCount() - (footerRow ? 1 : 0) && navigation_->AllowClipboardRowGrow()) SetRowCount(RowCount() + 1);
    }
    LoadProgress(3, row);
    const TClipboardLine& line = lines[l];
    // Room for the whole line is made before its first field is stored (a column at a time made a
    // wide line cost the square of its fields); without growth a field outside is dropped.
    const auto lineWidth = static_cast<Integer>(line.Fields.size());
    if (ACol + lineWidth > ColCount() && navigation_->AllowClipboardColGrow()) SetColCount(ACol + lineWidth);
    for (Integer k = 0; k < lineWidth; ++k) {
      ++fields;
      const std::string& field = line.Fields[static_cast<size_t>(k)];
      // An empty field at the very end of a text without a final line end is counted but not
      // stored, so "a\t" leaves the second cell as it was.
      const bool lastField = !line.Ended && l + 1 == lines.size() && k + 1 == lineWidth;
      if (!(lastField && field.empty())) PasteField(ACol + k, row, field);
    }
    lastCol = std::max(lastCol, ACol + lineWidth - 1);
  }
  const TGridRect range{ACol, ARow, lastCol, lastRow};
  CellsPasted(copyOrigin_, range, lastOperationCopy_);
  CellsChanged(TRect{DisplToRealCol(range.Left), range.Top, DisplToRealCol(range.Right), range.Bottom});
  return fields;
}

void TProStringGrid::SetCellFromText(Integer ACol, Integer ARow, const std::string& Text) {
  bool state = false;
  if (GetCheckBoxState(ACol, ARow, state)) {
    // A check box cell takes no text: the text for the checked state checks it and any other text
    // unchecks it.
    SetCheckBoxState(ACol, ARow, Text == CheckText(ACol, ARow, true));
    return;
  }
  const Integer real = DisplToRealCol(ACol);
  SetCellText(real, ARow, Text);
  if (real != ACol) RepaintCell(ACol, ARow);
}

// ---- Smart paste ----

bool TProStringGrid::SmartWritable(Integer ACol, Integer ARow) {
  // Unlike PastesTextInto this does not test the bounds, so callers must pass cells inside the
  // grid.
  return navigation_->AllowClipboardAlways() || IsCellEditable(DisplToRealCol(ACol), ARow);
}

void TProStringGrid::OfferSmartValue(Integer ACol, Integer ARow, bool First, std::string Value) {
  bool allow = true;
  // The first cell of a run is stored without asking the handler; for the others it may change the
  // value or refuse it.
  if (!First) OnClipboardBeforePasteCell(this, ACol, ARow, Value, allow);
  if (allow) SetCellFromText(ACol, ARow, Value);
}

void TProStringGrid::SmartFill(const TGridRect& Sel, Integer Pasted) {
  // One factor is widened to 64 bits before the product, so a very large selection does not
  // overflow.
  const Int64 cells = Int64{Sel.Right - Sel.Left + 1} * (Sel.Bottom - Sel.Top + 1);
  // A block that fills the selection has nothing left to continue.
  if (cells > 1 && Pasted == cells) return;
  BeforePaste();
  if (Pasted == 1 && cells > 1) FillSelectionWithTopLeft(Sel);
  AfterPaste();
  // A series needs at least two pasted values and a selection one column wide or one row high;
  // anything else is only redrawn.
  if (Pasted < 2 || (Sel.Left != Sel.Right && Sel.Top != Sel.Bottom)) {
    LoadProgress(2, -1);
    AllCellsChanged();
    return;
  }
  FillSeries(Sel, Pasted);
}

void TProStringGrid::FillSelectionWithTopLeft(const TGridRect& Sel) {
  std::string value = GetCellText(Sel.Left, Sel.Top);
  // A check box is copied as the text for its state, which SetCellFromText turns back into that
  // state in the target cells.
  if (bool state = false; GetCheckBoxState(Sel.Left, Sel.Top, state)) value = CheckText(Sel.Left, Sel.Top, state);
  for (Integer col = Sel.Left; col <= Sel.Right; ++col)
    for (Integer row = Sel.Top; row <= Sel.Bottom; ++row) {
      if (!SmartWritable(col, row)) continue;
      OfferSmartValue(col, row, col == Sel.Left && row == Sel.Top, value);
      CellsPasted(copyOrigin_, TGridRect{col, row, col, row}, true);
    }
}

void TProStringGrid::FillSeries(const TGridRect& Sel, Integer Pasted) {
  const bool column = Sel.Left == Sel.Right;
  const std::string t1 = GetCellText(Sel.Left, Sel.Top);
  const std::string t2 = column ? GetCellText(Sel.Left, Sel.Top + 1) : GetCellText(Sel.Left + 1, Sel.Top);
  const Integer count = column ? Sel.Bottom - Sel.Top + 1 : Sel.Right - Sel.Left + 1;
  // Each cell of the single column (row) in order, with its place in the run.
  auto forEachCell = [&](auto&& Visit) {
    for (Integer i = 0; i < count; ++i) {
      const Integer col = column ? Sel.Left : Sel.Left + i, row = column ? Sel.Top + i : Sel.Top;
      if (!Visit(col, row, i)) return;
    }
  };
  const char decimal = FormatSettings.DecimalSeparator;
  const bool decimals = t1.find(decimal) != std::string::npos || t2.find(decimal) != std::string::npos;

  // The kinds are tried in a fixed order: dates, whole numbers, repeated text, decimals. Dates
  // come first because with '.' as the date separator and as the decimal one, "01.02.2024" would
  // otherwise count as a decimal.
  if (IsDateLike(t1) && IsDateLike(t2)) {
    try {
      TDateTime date = StrToDateTime(t1);
      const TDateTime second = StrToDateTime(t2);
      Word y1, m1, d1, y2, m2, d2;
      DecodeDate(date, y1, m1, d1);
      DecodeDate(second, y2, m2, d2);
      const TDateTime delta = second - date;
      const bool timeOnly = t1.find(FormatSettings.DateSeparator) == std::string::npos;
      forEachCell([&](Integer col, Integer row, Integer i) {
        if (SmartWritable(col, row))
          OfferSmartValue(col, row, i == 0,
                          FormatDateTime(timeOnly ? FormatSettings.LongTimeFormat : FormatSettings.ShortDateFormat, date));
        // The step is passed both as calendar differences and as a span of days: 15 January to 15
        // February is 0 years, 1 month, 0 days and 31. The differences are signed, as December to
        // January gives month -11. The date moves on even past a cell that cannot be written, so
        // later cells keep their place in the series.
        date = StepDate(static_cast<SmallInt>(y2 - y1), static_cast<SmallInt>(m2 - m1), static_cast<SmallInt>(d2 - d1),
                        date, delta);
        return true;
      });
    } catch (const EConvertError&) {
      // A text that does not read as a date, or a step to a day that does not exist, ends the fill.
    }
    // Date-like texts end here even when they could not be read; they are not tried as numbers.
    return;
  }

  Int64 v1 = 0, v2 = 0;
  if (!decimals && TryStrToInt64(t1, v1) && TryStrToInt64(t2, v2)) {
    // 64 bits: a series goes on past the 32-bit range; it stops where 64 bits end.
    Int64 step = 0;
    if (__builtin_sub_overflow(v2, v1, &step)) return;
    Int64 value = v1;
    forEachCell([&](Integer col, Integer row, Integer i) {
      if (SmartWritable(col, row)) OfferSmartValue(col, row, i == 0, IntToStr(value));
      // Returning false on overflow ends the run, leaving the remaining cells untouched. Otherwise
      // 10 and 20 over four cells give 10, 20, 30, 40.
      return !__builtin_add_overflow(value, step, &value);
    });
    return;
  }

  if (!decimals) {
    // The pasted block (one field a line down a column) repeats down the column (across the row).
    const Integer block = Pasted;
    forEachCell([&](Integer col, Integer row, Integer i) {
      // The pasted cells are left alone, and each later one copies the cell one block back, which
      // may itself have just been filled: a, b over five cells becomes a, b, a, b, a.
      if (i >= block && SmartWritable(col, row))
        OfferSmartValue(col, row, false, column ? GetCellText(col, row - block) : GetCellText(col - block, row));
      return true;
    });
    LoadProgress(2, -1);
    AllCellsChanged();
    return;
  }

  try {
    double value = StrToFloat(t1);
    // The step is the difference of the first two values, so 1.5 and 2.0 over four cells give 1.5,
    // 2, 2.5 and 3, each written with FloatFormat, the first two cells included.
    const double step = StrToFloat(t2) - value;
    forEachCell([&](Integer col, Integer row, Integer i) {
      if (SmartWritable(col, row)) OfferSmartValue(col, row, i == 0, Format(FloatFormat(), {value}));
      value += step;
      return true;
    });
  } catch (const EConvertError&) {
    // A text that does not read as a number ends the fill.
  }
}
