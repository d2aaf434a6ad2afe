// TProStringGrid fitting: column widths and row heights sized to the cells' texts and graphics.
#include <algorithm>

#include "grid/foundation/text/grid_values.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/size_while_typing.h"
#include "platform/ui/graphics/canvas.h"

namespace {

// The pixels a combo box's button takes beside the text when it always shows.
constexpr Integer kDropDownButtonWidth = 16;

}  // namespace

// Takes the widest cell of the column, header included, and adds lines and margin once. With a
// line width of 1, xMargin_ 2 and a measured text of 50, the text counts 46 and the column becomes
// 2 + 46 + 2 + 2 = 52. GrowOnly leaves a column that is already wide enough alone, and
// OnUpdateColumnSize is then not called.
void TProStringGrid::FitColumnWidth(Integer ACol, bool GrowOnly) {
  const Integer lines = 2 * GridLineWidth();
  Integer widest = 0;
  for (Integer row = 0; row < RowCount(); ++row) {
    // A cell spanning further columns would otherwise push its whole text into this one.
    if (GetCellSpan(ACol, row).X > 0) continue;
    TPoint graphic{};
    GetCellGraphicSize(ACol, row, graphic);
    // The measurement counts the margin on both sides; the width below adds it once.
    const Integer text = std::max<Integer>(0, MeasureCellText(ACol, row, false).cx - 2 * xMargin_);
    Integer width = graphic.X + text;
    if (controlLook_->DropDownAlwaysVisible() && DoHasComboBox(DisplToRealCol(ACol), row))
      width += kDropDownButtonWidth;
    // Takes off in advance what the final sum adds, so a graphic of 80 that fills its cell gives a
    // column of exactly 80.
    if (const TCellGraphic* cellGraphic = GetCellGraphic(ACol, row);
        cellGraphic != nullptr && cellGraphic->CellHAlign() == haFull)
      width = graphic.X - lines - xMargin_ - 2;
    widest = std::max(widest, width);
  }
  Integer width = lines + widest + xMargin_ + 2;
  if (GrowOnly && ColWidths(ACol) >= width) return;
  OnUpdateColumnSize(this, ACol, width);
  // The limits are applied after the event, so they have the last word.
  SetColWidths(ACol, ClampValue(width, minColWidth_, maxColWidth_));
}

void TProStringGrid::AutoSizeColumns(bool IncludeFixed, Integer Extra) {
  for (Integer col = IncludeFixed ? 0 : FixedCols(); col < ColCount(); ++col) {
    AutoSizeColumn(col);
    // Extra goes on top of the fitted width and is clamped again: 95 plus 10 with a maximum of 100
    // gives 100.
    if (Extra != 0) SetColWidths(col, ClampValue(ColWidths(col) + Extra, minColWidth_, maxColWidth_));
  }
}

// Takes the highest cell of the row, wrapping text at the present column widths when WordWrap is
// on, so columns should be fitted before rows. Cells that are not base cells count as 0.
void TProStringGrid::SizeRowToContents(Integer ARow, bool GrowOnly) {
  const Integer lines = 2 * GridLineWidth();
  Integer highest = 0;
  for (Integer col = 0; col < ColCount(); ++col) {
    if (GetCellSpan(col, ARow).Y > 0) continue;
    Integer height = 0;
    if (IsBaseCell(col, ARow)) {
      Integer text = std::max<Integer>(0, MeasureCellText(col, ARow, WordWrap()).cy - 2 * yMargin_);
      TPoint graphic{};
      GetCellGraphicSize(col, ARow, graphic);
      const TCellGraphic* cellGraphic = GetCellGraphic(col, ARow);
      const TCellType kind = cellGraphic != nullptr ? cellGraphic->CellType() : ctNone;
      if ((kind == ctDataCheckBox || kind == ctVirtCheckBox) && graphic.Y > 0) text = 0;
      height = text + graphic.Y;
      if (cellGraphic != nullptr && cellGraphic->CellVAlign() == vaFull) height = graphic.Y - lines - yMargin_ - 2;
      // These check box kinds override everything measured above with the default row height.
      if (kind == ctCheckBox || kind == ctDataCheckBox) height = DefaultRowHeight();
    }
    highest = std::max(highest, height);
  }
  const Integer height = lines + highest + yMargin_;
  if (GrowOnly && RowHeights(ARow) >= height) return;
  const bool allRowsShown = TopRow() + VisibleRowCount() >= RowCount();
  SetRowHeights(ARow, ClampValue(height, minRowHeight_, maxRowHeight_));
  const bool allRowsShownNow = TopRow() + VisibleRowCount() >= RowCount();
  TProInplaceEdit* editor = GetInplaceEditor();
  // The editor is shown again only when this very change made the rows stop fitting the view, and
  // only with height sizing while typing switched on. The caret then goes to the end of the text.
  if (!allRowsShown || allRowsShownNow || !EditorMode() || editor == nullptr || !sizeWhileTyping_->Height()) return;
  ShowCellEditor();
  editor->SetSelStart(static_cast<Integer>(editor->Text().size()));
}

void TProStringGrid::SetRowHeightForLines(Integer ARow, Integer Lines, Integer Extra) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  TGridDrawState state;
  // Colour handlers may change the font, so they run for the first scrolling column before the
  // text is measured.
  DoGetCellColor(DisplToRealCol(FixedCols()), ARow, state, canvas->Brush(), canvas->Font());
  const Integer h = canvas->TextHeight("gh");
  // Each line gets an eighth of its height as spacing: with h = 16, three lines and Extra 4 give 4
  // + 3 * 18 = 58.
  SetRowHeights(ARow, ClampValue(Extra + Lines * (h + h / 8), minRowHeight_, maxRowHeight_));
}
