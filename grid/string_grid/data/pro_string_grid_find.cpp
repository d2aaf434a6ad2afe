// TProStringGrid: finding a text in the cells, the incremental row search and the search footer's
// handlers.
//
// The finder scans from the cell after its start, row by row (fndRowByRow) or column by column,
// forward or backward, and stops at the range's end: it never wraps around.  The search texts are
// kept upper-cased unless fndMatchCase; wide texts are upper-cased in the ASCII letters only (code
// page 874 has no other cased letters, and the 8-bit path stays the platform's).
#include <string>

#include "grid/controls/pro_grid_button.h"
#include "grid/foundation/text/condition_matcher.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/data/sort_index_list.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/edit/edit.h"

namespace {

// TColor holds blue, green and red from the high byte down, so this is pure red.
constexpr TColor kNotFoundColor = 0x0000FF;
// Typing two quotation marks searches for empty cells.
const std::string kEmptyCellSearch = "\"\"";

std::u16string UpperWide(std::u16string Text) {
  for (char16_t& unit : Text)
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
  return Text;
}

// Restricts one axis to a single index.  A start before it (in the scan's direction) moves onto
// it; a start past it stays there, so the scan goes on along the other axis (or ends) instead of
// coming back to a cell it has found already.
void RestrictScan(Integer& Start, Integer& First, Integer& Last, Integer Index, bool Backward) {
  // Scanning forward with Index 3, a start of 1 moves to 3, while a start of 5 stays outside 3..3.
  First = Last = Index;
  if (Backward ? Start > Index : Start < Index) Start = Index;
}

}   // namespace

std::string TProStringGrid::GetCellPlainText(Integer ACol, Integer ARow) {
  return StripMarkup(GetCellText(ACol, ARow));
}

// Has to run before CellMatchesSearch, which reads these members. The search text is folded once
// here, the cell texts at each comparison.
void TProStringGrid::StoreSearch(const std::string& Text, const std::u16string& WideText, TGridFindOptions Options) {
  findOptions_ = Options;
  const bool matchCase = Options.Contains(fndMatchCase);
  findText_ = matchCase ? Text : AnsiUpperCase(Text);
  findWideText_ = matchCase ? WideText : UpperWide(WideText);
}

bool TProStringGrid::CellMatchesSearch(Integer ACol, Integer ARow, bool IsWide) {
  // With hidden columns included the scan already counts real columns; otherwise ACol is a display
  // column and needs converting.
  const Integer col = findOptions_.Contains(fndHiddenColumns) ? ACol : DisplToRealCol(ACol);
  const bool matchCase = findOptions_.Contains(fndMatchCase);
  std::string text = GetCellText(col, ARow);
  if (!matchCase) text = AnsiUpperCase(text);
  if (findOptions_.Contains(fndStripMarkup)) text = StripMarkup(text);
  std::u16string wide;
  if (IsWide) wide = matchCase ? GetWideCells(col, ARow) : UpperWide(GetWideCells(col, ARow));
  // The test for empty cells comes ahead of the condition, whole-cell and match-start options, so
  // none of them affects it.
  if (!IsWide && findText_ == kEmptyCellSearch) return text.empty();
  if (IsWide && findWideText_ == u"\"\"") return wide.empty();
  // A condition decides alone: fndWholeCell and fndMatchStart play no part after it.
  if (findOptions_.Contains(fndCondition)) return MatchCondition(findText_, text, matchCase);
  // Counts from 1, with 0 for not found.
  Integer position = 0;
  bool equal = true;
  if (IsWide) {
    position = PosWide(findWideText_, wide);
    if (findOptions_.Contains(fndWholeCell)) equal = findWideText_ == wide;
  } else {
    // An empty search text would be found at offset 0 of every string, so it is turned into a miss
    // here.
    const size_t at = findText_.empty() ? std::string::npos : text.find(findText_);
    position = at == std::string::npos ? 0 : static_cast<Integer>(at) + 1;
    if (findOptions_.Contains(fndWholeCell)) equal = findText_ == text;
  }
  // Searching "AB" in "CAB" gives offset 1 and position 2: a match in general, but not under
  // fndMatchStart.
  const bool found = findOptions_.Contains(fndMatchStart) ? position == 1 : position > 0;
  return found && equal;
}


// The same scan as FindText, but without progress reports and with wide text allowed.
void TProStringGrid::FindCellFrom(TPoint Start, const std::string& Text, TPoint& Found, TGridFindOptions Options,
                                  bool IsWide, const std::u16string& WideText) {
  ScanForCell(Start, Text, Found, Options, IsWide, WideText, false);
}

// Brackets the scan with progress calls: 0 before it, 1 with the row for each cell tested, then 4
// for a hit or 2 for a miss.
void TProStringGrid::FindText(TPoint Start, const std::string& Text, TPoint& Found, TGridFindOptions Options) {
  SaveProgress(0, -1);
  ScanForCell(Start, Text, Found, Options, false, {}, true);
  SaveProgress(Found.X >= 0 ? 4 : 2, -1);
}

void TProStringGrid::ScanForCell(TPoint Start, const std::string& Text, TPoint& Found, TGridFindOptions Options,
                                 bool IsWide, const std::u16string& WideText, bool Report) {
  // Set before any return, so a negative X tells the caller that nothing was found.
  Found = TPoint{-1, -1};
  StoreSearch(Text, WideText, Options);
  if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() == FixedRows() || RowCount() == 0) return;
  const bool wholeGrid = Options.Contains(fndIncludeFixed);
  // With 10 columns, 1 fixed on the left and 1 on the right, the range is 1 to 8; with the fixed
  // cells included it is 0 to 9.
  FindScanRange scan{wholeGrid ? 0 : FixedCols(), wholeGrid ? ColCount() - 1 : ColCount() - FixedRightCols() - 1,
                wholeGrid ? 0 : FixedRows(), wholeGrid ? RowCount() - 1 : RowCount() - FixedFooters() - 1, 0, 0};
  if (Options.Contains(fndHiddenColumns)) scan.LastCol += NumHiddenColumns();
  const bool backward = Options.Contains(fndBackward);
  const bool rowByRow = Options.Contains(fndRowByRow);
  // The start is placed within the full range first; the restrictions below then narrow the range
  // and pull the start along where needed.
  PlaceScanStart(scan, Start, backward, rowByRow);
  if (Options.Contains(fndCurrentRow)) RestrictScan(scan.StartRow, scan.FirstRow, scan.LastRow, Row(), backward);
  if (Options.Contains(fndPresetRow)) RestrictScan(scan.StartRow, scan.FirstRow, scan.LastRow, presetRow_, backward);
  if (Options.Contains(fndCurrentColumn)) RestrictScan(scan.StartCol, scan.FirstCol, scan.LastCol, Col(), backward);
  if (Options.Contains(fndPresetColumn))
    RestrictScan(scan.StartCol, scan.FirstCol, scan.LastCol, presetCol_, backward);
  const Integer step = backward ? -1 : 1;
  // The outer axis steps after each pass over the inner axis, which then restarts at its edge.
  Integer& outer = rowByRow ? scan.StartRow : scan.StartCol;
  // These are references into scan, so one pair of loops serves both scan orders and goes on from
  // the start just placed.
  Integer& inner = rowByRow ? scan.StartCol : scan.StartRow;
  const Integer outerFirst = rowByRow ? scan.FirstRow : scan.FirstCol;
  const Integer outerLast = rowByRow ? scan.LastRow : scan.LastCol;
  const Integer innerFirst = rowByRow ? scan.FirstCol : scan.FirstRow;
  const Integer innerLast = rowByRow ? scan.LastCol : scan.LastRow;
  const Integer innerRestart = backward ? innerLast : innerFirst;
  for (; outer >= outerFirst && outer <= outerLast; outer += step) {
    // The first pass may be empty when the start lies past the edge; the outer loop then simply
    // moves on to the next line.
    for (; inner >= innerFirst && inner <= innerLast; inner += step) {
      const Integer col = rowByRow ? inner : outer;
      const Integer row = rowByRow ? outer : inner;
      if (Report) SaveProgress(1, row);
      if (!CellMatchesSearch(col, row, IsWide)) continue;
      Found = TPoint{col, row};
      if (Options.Contains(fndGotoCell)) GoToFoundCell(Found);
      return;
    }
    // Only the first pass begins in mid-line; without this reset the later passes would begin
    // where the previous one ended and test nothing.
    inner = innerRestart;
  }
}

// The cell after Start in the scan order; (-1, -1) starts at the range's first corner.
void TProStringGrid::PlaceScanStart(FindScanRange& Scan, TPoint Start, bool Backward, bool RowByRow) const {
  if (Start.X == -1 && Start.Y == -1) {
    Scan.StartCol = Backward ? Scan.LastCol : Scan.FirstCol;
    Scan.StartRow = Backward ? Scan.LastRow : Scan.FirstRow;
    return;
  }
  Integer& inner = RowByRow ? Scan.StartCol : Scan.StartRow;
  Integer& outer = RowByRow ? Scan.StartRow : Scan.StartCol;
  const Integer innerStart = RowByRow ? Start.X : Start.Y;
  const Integer outerStart = RowByRow ? Start.Y : Start.X;
  const Integer innerFirst = RowByRow ? Scan.FirstCol : Scan.FirstRow;
  const Integer innerLast = RowByRow ? Scan.LastCol : Scan.LastRow;
  const Integer outerFirst = RowByRow ? Scan.FirstRow : Scan.FirstCol;
  const Integer outerLast = RowByRow ? Scan.LastRow : Scan.LastCol;
  // The step may leave the range by one. Row by row over columns 1 to 8, a start at (8, 4) gives
  // column 9 in row 4; that pass is empty and the scan continues at column 1 of row 5.
  if (!Backward && innerStart <= innerLast) {
    inner = innerStart + 1, outer = outerStart;
  } else if (!Backward && outerStart <= outerLast) {
    // The start lies past the line's end, so the scan takes up the next line from its first cell.
    inner = innerFirst, outer = outerStart + 1;
  } else if (Backward && innerStart >= innerFirst) {
    inner = innerStart - 1, outer = outerStart;
  } else if (Backward && outerStart >= outerFirst) {
    inner = innerLast, outer = outerStart - 1;
  } else {
    // Reached when the start lies beyond the range on both axes: the scan begins at the corner it
    // would use without a start.
    Scan.StartCol = Backward ? Scan.LastCol : Scan.FirstCol;
    Scan.StartRow = Backward ? Scan.LastRow : Scan.FirstRow;
  }
}

void TProStringGrid::GoToFoundCell(TPoint Cell) {
  // In this mode the hit is shown by selecting its row alone, and the current cell stays where it
  // is.
  if (mouseActions_->DisjunctRowSelect()) {
    ClearDisjunctRowSelection();
    SetDisjunctRowSelected(Cell.Y, true);
    return;
  }
  SetRow(Cell.Y);
  SetCol(Cell.X);
}

// Text must already be upper-case, since only the cell's side is folded here. An empty Text
// matches the first row after the fixed ones.
Integer TProStringGrid::FindRowByPrefix(const std::string& Text) {
  if (RowCount() < 2) return -1;
  // The search goes down the first normal column, unless sorting is shown: then it follows the
  // sorted column, or the first column of the sort index when that is in use and not empty.
  Integer col = FixedCols();
  if (sortSettings_->Show() && !sortSettings_->IndexShow()) col = sortSettings_->Column();
  if (sortSettings_->Show() && sortSettings_->IndexShow() && sortIndex_->Count() > 0)
    col = sortIndex_->GetSortColumn(0);
  for (Integer row = FixedRows(); row < RowCount(); ++row)
    if (AnsiUpperCase(GetCellPlainText(col, row).substr(0, Text.size())) == Text) return row;
  return -1;
}

// ---- The search footer ----

void TProStringGrid::SearchEditChanged(TObject*) {
  TEdit* edit = searchPanel_->SearchEdit();
  const std::string text = edit->Text();
  const bool highlightDown = searchPanel_->HighlightButton()->Down();
  const bool matchCase = searchPanel_->MatchCase()->Checked();
  bool defaultSearch = true;
  // The handler is told of each edit, even with AutoSearch off, and can clear defaultSearch to
  // take the search over.
  OnSearchEditChange(this, text, defaultSearch);
  if (!defaultSearch || !searchFooter_->AutoSearch()) return;
  // Without fndRowByRow the scan goes down each column before moving to the next.
  TGridFindOptions options{fndGotoCell};
  if (highlightDown) options = options + TGridFindOptions{fndStripMarkup};
  if (matchCase) options = options + TGridFindOptions{fndMatchCase};
  if (searchFooter_->SearchActiveColumnOnly()) options = options + TGridFindOptions{fndCurrentColumn};
  // A column outside the grid, such as -1, means no restriction. ScanForCell reads presetCol_, so
  // it has to be set before FindText is called.
  if (searchFooter_->SearchColumn() >= 0 && searchFooter_->SearchColumn() < ColCount()) {
    options = options + TGridFindOptions{fndPresetColumn};
    presetCol_ = searchFooter_->SearchColumn();
  }
  // Colour and highlighting are reset before the search, so an emptied field shows no trace of the
  // last one.
  edit->SetColor(clWindow);
  UnHighlightInGrid(false);
  if (!text.empty()) {
    // Each edit searches from the first corner again, so a longer text can stay on the cell
    // already found. The hit kept in lastFound_ is where the next and previous buttons go on from.
    FindText(TPoint{-1, -1}, text, lastFound_, options);
    if (lastFound_.X < 0) {
      edit->SetColor(kNotFoundColor);
    } else {
      ScrollToCell(lastFound_.X, lastFound_.Y);
      if (highlightDown) HighlightInGrid(false, matchCase, text);
    }
  }
  ScrollFoundRowAboveFooter();
}

void TProStringGrid::SearchFindNext(TObject*) { FindWithFooter(false); }

void TProStringGrid::SearchFindPrevious(TObject*) { FindWithFooter(true); }

void TProStringGrid::FindWithFooter(bool Backward) {
  const std::string text = searchPanel_->SearchEdit()->Text();
  // With AutoSearch off, typing does not move lastFound_, so a changed text has to start over here
  // instead of after the old text's hit.
  if (!searchFooter_->AutoSearch() && text != searchFooter_->LastSearch()) lastFound_ = TPoint{-1, -1};
  searchFooter_->SetLastSearch(text);
  TGridFindOptions options{fndGotoCell};
  if (Backward) options = options + TGridFindOptions{fndBackward};
  TPoint found;
  FindText(lastFound_, text, found, options);
  // A miss stores (-1, -1), so pressing the button again starts from the range's first corner, or
  // from its last one when going backward.
  lastFound_ = found;
  ScrollFoundRowAboveFooter();
}

void TProStringGrid::SearchClose(TObject*) { searchFooter_->SetVisible(false); }

void TProStringGrid::SearchHighlightToggled(TObject*) {
  if (searchPanel_->HighlightButton()->Down())
    HighlightInGrid(false, searchPanel_->MatchCase()->Checked(), searchPanel_->SearchEdit()->Text());
  else
    UnHighlightInGrid(false);
}

// Keeps the found row out from behind the footer: the view moves down two rows when the current
// row lies in its last two rows and not every row fits.
void TProStringGrid::ScrollFoundRowAboveFooter() {
  // With TopRow 10 and 8 visible rows the view ends at row 17. A current row of 17 exceeds 10 + 8
  // - 2 = 16, so the top becomes 12 and the row stands third from the bottom.
  if (Row() > TopRow() + VisibleRowCount() - 2 && VisibleRowCount() + FixedRows() < RowCount())
    SetTopRow(TopRow() + 2);
}
