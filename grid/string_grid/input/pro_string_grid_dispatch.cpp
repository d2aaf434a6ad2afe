// TProStringGrid: the event dispatchers the painting, editing and input handling call, with the
// grid's own answers they start from (active-cell and cell-property colours, group lines, fixed
// cells, edit permission, alignment), and the cell accessors they rest on.
#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/markup/pro_hint_info.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/grouping_settings.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"

// ---- Look ----

// The hint a handler of OnGridHint leaves also becomes the office hint's notes, which a handler of
// OnOfficeHint then shows.
void TProStringGrid::DoGridHint(Integer ACol, Integer ARow, std::string& Hint) {
  // The two events take the cell in a different order: row first here, column first in
  // OnOfficeHint. Without a handler the notes stay as they were, and OnOfficeHint fires either
  // way.
  if (OnGridHint) {
    OnGridHint(this, ARow, ACol, Hint);
    officeHint_->Notes()->SetText(Hint);
  }
  OnOfficeHint(this, ACol, ARow, officeHint_.get());
}

// Works on whatever brush and font the caller hands in and leaves them alone for other cells. With
// the current cell at column 3, row 5, the cells marked are column 0 of row 5 and row 0 of column
// 3. ACol goes through DisplColIndex first because Col() is compared as a display index.
void TProStringGrid::ApplyActiveCellColors(Integer ACol, Integer ARow, TBrush* ABrush, TFont* AFont) {
  // Only the first fixed column of the current row and the first fixed row of the current column
  // show the active cell.
  const Integer displayCol = DisplColIndex(ACol);
  const bool rowHeader = displayCol == 0 && ARow == Row() && FixedCols() > 0;
  const bool colHeader = ARow == 0 && displayCol == Col() && FixedRows() > 0;
  if (activeCellShow_ && (rowHeader || colHeader)) {
    AFont->Assign(activeCellFont_.get());
    ABrush->SetColor(activeCellColor_);
  }
}

// Colours are laid on in three layers, each able to override the one before: active-cell colours,
// the cell's own properties, then the OnGetCellColor handler. Changing the order changes which one
// wins.
void TProStringGrid::DoGetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) {
  ApplyActiveCellColors(ACol, ARow, ABrush, AFont);
  if (HasCellProperties(ACol, ARow)) {
    const TCellProperties* props = GetCellProperties(ACol, ARow);
    // Cells that draw a control of their own (check boxes, progress bars, ...) keep the brush.
    switch (GetCellType(ACol, ARow)) {
      case ctIcon:
      case ctNone:
      case ctImageList:
      case ctEmpty:
      case ctImages:
      case ctComment:
        if (props->BrushColor() != clNone) ABrush->SetColor(props->BrushColor());
        break;
      default:
        break;
    }
    // Each property has a value meaning "not set" (clNone, an empty style, size 0, an empty name)
    // that leaves the font as it is. A cell with only a size set therefore keeps the colour, style
    // and name it came with, and an empty style cannot take bold away.
    if (props->FontColor() != clNone) AFont->SetColor(props->FontColor());
    if (!props->FontStyle().Empty()) AFont->SetStyle(props->FontStyle());
    if (props->FontSize() != 0) AFont->SetSize(props->FontSize());
    if (!props->FontName().empty()) AFont->SetName(props->FontName());
  }
  OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

// No active-cell or property colours are applied here, unlike in DoGetCellColor; beyond what the
// caller passes in, print colours come from the handler alone.
void TProStringGrid::DoGetCellPrintColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush,
                                         TFont* AFont) {
  OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

// The type of the cell in column 0 decides for the whole row, so a node or summary row gets its
// line in the columns after it while column 0 gets none. The assignment replaces the borders
// passed in, and the handler, called last, can still change both borders and pen.
void TProStringGrid::DoGetCellBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) {
  if (ACol > 0 && GetCellType(0, ARow) == ctNode && grouping_->HeaderUnderline()) {
    Borders = TCellBorders{cbBottom};
    APen->SetColor(grouping_->HeaderLineColor());
    APen->SetWidth(grouping_->HeaderLineWidth());
  }
  if (ACol > 0 && GetCellType(0, ARow) == ctSummary && grouping_->SummaryLine()) {
    Borders = TCellBorders{cbTop};
    APen->SetColor(grouping_->SummaryLineColor());
    APen->SetWidth(grouping_->SummaryLineWidth());
  }
  OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TProStringGrid::DoGetCellPrintBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) {
  OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TProStringGrid::DoGetAlignment(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  // This replaces the alignment GetCellAlignment has worked out, cell properties included; only
  // the handler comes after it.
  if (ACol == 0 && mouseActions_->HotmailRowSelect()) HAlign = taCenter;
  OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TProStringGrid::DoGetFormat(Integer ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix) {
  OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

void TProStringGrid::DoGetWordWrap(Integer ACol, Integer ARow, bool& WordWrap) {
  OnGetWordWrap(this, ACol, ARow, WordWrap);
}

void TProStringGrid::DoIsPasswordCell(Integer ACol, Integer ARow, bool& IsPassword) {
  OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

// Starts from left and the grid's vertical setting, then lets number detection, the cell's
// properties and finally DoGetAlignment override in turn.
std::pair<TAlignment, TVAlignment> TProStringGrid::GetCellAlignment(Integer ACol, Integer ARow) {
  TVAlignment vertical = vAlignment_;
  TAlignment horizontal = taLeftJustify;
  const std::string display = GetCellText(ACol, ARow);
  if (AutoNumAlign()) {
    // The size test must come first, since index 3 is read only when the text has at least four
    // characters.
    const bool wideFormula = display.size() > 3 && display.starts_with("|\\") && display[3] == '=';
    std::string text = display;
    // A formula is judged by its calculated result, so one that yields a number lines up with
    // plain numbers.
    if (display.starts_with("=") || wideFormula) GetCalculatedCellText(ACol, ARow, text);
    const Integer kind = NumberTextKind(Trim(text));
    if (kind == ntkInteger || kind == ntkDecimal || kind == ntkScientific) horizontal = taRightJustify;
  }
  // Under AutoNumAlign a text starting with "=" keeps the alignment found from its result; other
  // cells take the one in their properties.
  if (HasCellProperties(ACol, ARow) && (!AutoNumAlign() || !display.starts_with("=")))
    horizontal = GetCellProperties(ACol, ARow)->Alignment();
  DoGetAlignment(ACol, ARow, horizontal, vertical);
  return {horizontal, vertical};
}

// ---- Fixed cells and edit permission ----

void TProStringGrid::DoIsFixedCell(Integer ACol, Integer ARow, bool& IsFixed) {
  // A cell already marked fixed is settled, and the handler is asked only about cells the grid
  // itself finds normal. It can add fixed cells but not release one.
  if (IsFixed) return;
  // Once the grid has shrunk to just its loaded fixed rows, those rows still count as fixed
  // whatever FixedRows() says. With loadedFixedRows_ at 1 and one row left, row 0 is fixed.
  const bool keptFixedRow = fixedRowAlways_ && RowCount() == loadedFixedRows_ && ARow < loadedFixedRows_;
  const bool keptFixedCol = fixedColAlways_ && ColCount() == loadedFixedCols_ && ACol < loadedFixedCols_;
  IsFixed = keptFixedRow || keptFixedCol || ACol < FixedCols() || ARow < FixedRows();
  if (!IsFixed) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TProStringGrid::DoCanEditCell(Integer ACol, Integer ARow, bool& CanEdit) {
  OnCanEditCell(this, ARow, ACol, CanEdit);
}

// The base cell of the cell's range decides: a read-only cell cannot be edited; without goEditing
// nothing can, unless the grid edits a fixed cell (forced edit) or RangeSelectAndEdit is on.
void TProStringGrid::CanEditCell(Integer ACol, Integer ARow, bool& CanEdit) {
  const TPoint base = GetBaseCell(ACol, ARow);
  // The incoming CanEdit is tested too, so a cell the caller has already refused is not reopened
  // by its properties.
  if (HasCellProperties(base.X, base.Y) && CanEdit) CanEdit = !GetCellProperties(base.X, base.Y)->ReadOnly();
  if (!Options().Contains(goEditing) && !forcedEdit_ && !mouseActions_->RangeSelectAndEdit()) CanEdit = false;
  // The handler has the last word and can allow what the steps above refused. It is given the base
  // cell, not the cell asked about.
  DoCanEditCell(base.X, base.Y, CanEdit);
}

bool TProStringGrid::GetCellReadOnly(Integer ACol, Integer ARow) { return GetCellProperties(ACol, ARow)->ReadOnly(); }

TControl* TProStringGrid::GetCellControl(Integer ACol, Integer ARow) {
  return HasCellProperties(ACol, ARow) ? GetCellProperties(ACol, ARow)->Control() : nullptr;
}

void TProStringGrid::DoGetEditorType(Integer ACol, Integer ARow, TEditorType& AEditor) {
  OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TProStringGrid::DoHasComboBox(Integer ACol, Integer ARow) {
  // False is the answer when the handler leaves the value alone.
  bool hasComboBox = false;
  OnHasComboBox(this, ACol, ARow, hasComboBox);
  return hasComboBox;
}

void TProStringGrid::DoGetCheckTrue(Integer ACol, Integer ARow, std::string& Value) {
  // The grid-wide text is the default; whatever Value held on entry is lost before the handler
  // sees it.
  Value = checkTrue_;
  OnGetCheckTrue(this, ACol, ARow, Value);
}

void TProStringGrid::DoGetCheckFalse(Integer ACol, Integer ARow, std::string& Value) {
  Value = checkFalse_;
  OnGetCheckFalse(this, ACol, ARow, Value);
}

// ---- Rows ----

void TProStringGrid::DoCanAddRow(bool& CanAdd) { OnCanAddRow(this, CanAdd); }

void TProStringGrid::DoCanInsertRow(Integer ARow, bool& CanInsert) { OnCanInsertRow(this, ARow, CanInsert); }

void TProStringGrid::DoDatePickerCloseUp() { OnDatePickerCloseUp(this, Row(), Col()); }

// ---- Scrolling to a cell ----

void TProStringGrid::ScrollToCell(Integer ACol, Integer ARow) {
  if (ACol >= ColCount() || ARow >= RowCount()) return;
  // Both are read before SetCol and SetRow, so a direction in which the cell is already in view
  // returns to its old position even if those calls scroll.
  Integer left = LeftCol();
  Integer top = TopRow();
  if (ACol < LeftCol() || ACol >= LeftCol() + VisibleColCount()) {
    SetCol(ACol);
    // Puts the column near the middle of the view. Column 40 with 10 visible columns and one fixed
    // gives 40 - 5 = 35, while column 3 would give -2 and is held at 1, the first column after the
    // fixed one.
    left = std::max(ACol - VisibleColCount() / 2, FixedCols());
  }
  if (ARow < TopRow() || ARow >= TopRow() + VisibleRowCount()) {
    SetRow(ARow);
    top = std::max(ARow - VisibleRowCount() / 2, FixedRows());
  }
  SetLeftCol(std::min(left, ColCount() - VisibleColCount() + 1));
  SetTopRow(std::min(top, RowCount() - VisibleRowCount() + 1));
}
