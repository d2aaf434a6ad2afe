// TProStringGrid: registering its drop target (grid_drop_target.h) for its window and revoking it,
// the marks a drag over the grid shows, and dragging cells or a header out of the grid
// (grid_drop_source.h): an armed press, the start past 3 pixels, and what a move takes away.
#include <cstdlib>

#include "grid/controls/arrow_window.h"
#include "grid/controls/popup_button.h"
#include "grid/string_grid/exchange/grid_drop_source.h"
#include "grid/string_grid/exchange/grid_drop_target.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/user/input/cursor.h"

// Two flags carry the state here: oleDropTargetRegistered_ tells whether the current window is
// known to OLE, and pointer_.DragArmed whether a press may still become a drag. ArmOleDrag sets
// the second; then either TrackOleDragStart clears it and hands over to DragHeaderOut or
// DragCellsOut, or ReleaseArmedOleDrag clears it and treats the press as a plain click. While
// cells are being dragged, oleDragSource_ holds their range so that ShiftOleDragSource can keep it
// in step with row changes.
void TProStringGrid::UpdateOleDropTarget() {
  if (!dragDropSettings_->OleDropTarget()) return RevokeOleDropTarget();
  if (oleDropTargetRegistered_ || (!HandleAllocated() && Parent() == nullptr)) return;   // CreateWnd registers
  if (oleDropTarget_ == nullptr) {
    oleDropTarget_ = new TGridDropTarget(this);
    // The grid keeps this reference of its own until ReleaseOleDropTarget, so the target outlives
    // a revoke and can be registered again.
    oleDropTarget_->_AddRef();
  }
  oleDropTarget_->SetAcceptText(dragDropSettings_->OleAcceptText());
  oleDropTarget_->SetAcceptFiles(dragDropSettings_->OleAcceptFiles());
  // Any result but S_OK leaves the flag false, so a later call tries again.
  oleDropTargetRegistered_ = RegisterDragDrop(Handle(), oleDropTarget_) == S_OK;
}

void TProStringGrid::RevokeOleDropTarget() {
  if (oleDropTargetRegistered_ && HandleAllocated()) RevokeDragDrop(WindowHandle());
  // Cleared even when no window is left to revoke, otherwise UpdateOleDropTarget would return
  // early and never register a new window.
  oleDropTargetRegistered_ = false;
}

void TProStringGrid::ReleaseOleDropTarget() {
  RevokeOleDropTarget();
  if (oleDropTarget_ != nullptr) oleDropTarget_->_Release();
  oleDropTarget_ = nullptr;
}

// ---- Dragging out of the grid ----

namespace {

constexpr Integer kDragThreshold = 3;       // a drag starts past this many pixels from the press
constexpr Integer kColumnBorderZone = 4;    // a press this near a column border may size it
constexpr Integer kColumnArrowLift = 8;     // the upper column arrow stands this far above the cell
constexpr Integer kRowArrowGap = 10;        // the row arrow stands this far left of the row
constexpr Integer kDropArrowSize = 11;      // the arrow windows' square
constexpr DWORD kDragEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
constexpr TGridRect kNoRange{-1, -1, -1, -1};

void PlaceArrow(TArrowWindow* Arrow, TPoint At) {
  if (Arrow == nullptr) return;   // none in the designer
  Arrow->SetBounds(At.X, At.Y, kDropArrowSize, kDropArrowSize);
  Arrow->SetVisible(true);
}

}   // namespace

// Returns true only when the press is armed. The selection stays as it is, so a range of several
// cells can be dragged by any cell in it.
bool TProStringGrid::ArmOleDrag(TGridCoord Cell, Integer X, Integer Y) {
  if (!dragDropSettings_->OleDropSource() || Options().Contains(goEditing)) return false;
  // In a merged block the base cell stands for the whole block, so the selection and the button
  // tests look at it.
  const TPoint base = GetBaseCell(Cell.X, Cell.Y);
  const Integer realCol = DisplToRealCol(base.X);
  const TGridRect selection = Selection();
  const bool selected = base.X >= selection.Left && base.X <= selection.Right && base.Y >= selection.Top &&
                        base.Y <= selection.Bottom;
  const bool header = Cell.Y < FixedRows();
  // An unselected cell arms nothing, except a header while EnhRowColMove is off.
  if (!selected && !(header && !EnhRowColMove())) return false;
  if (IsButtonCell(realCol, base.Y) || IsCheckBoxCell(realCol, base.Y) || Cell.X < FixedCols()) return false;
  const TRect rect = CellRect(Cell.X, Cell.Y);
  // With a cell from 100 to 180, a press at 103 is refused (3 < 4) and one at 104 passes.
  if (Options().Contains(goColSizing) && (X - rect.Left < kColumnBorderZone || rect.Right - X < kColumnBorderZone))
    return false;
  if (header && (mouseActions_->ColSelect() || mouseActions_->AllSelect())) return false;
  pointer_.DragArmed = true;
  pointer_.DragStart = TPoint{X, Y};
  OnClickCell(this, Cell.Y, realCol);
  return true;
}

// Makes up for the selection change that the armed press held back. True means that Ctrl toggled a
// disjunct row and the selection was left alone; fixed or invalid cells also leave it, but return
// false.
bool TProStringGrid::ReleaseArmedOleDrag(TGridCoord Cell, TShiftState Shift) {
  pointer_.DragArmed = false;
  if (!Cell.IsCell() || Cell.X < FixedCols() || Cell.Y < FixedRows()) return false;
  if (mouseActions_->DisjunctRowSelect()) {
    if (Shift.Contains(ssCtrl)) {
      SetDisjunctRowSelected(Cell.Y, !GetRowSelect(Cell.Y));
      return true;
    }
    ClearDisjunctRowSelection();
  }
  if (Options().Contains(goRowSelect))
    SetSelection(TGridRect{FixedCols(), Cell.Y, ColCount() - 1, Cell.Y});
  else
    SetSelection(TGridRect{Cell.X, Cell.Y, Cell.X, Cell.Y});
  return false;
}

void TProStringGrid::TrackOleDragStart(TGridCoord Cell, Integer X, Integer Y) {
  if (!pointer_.DragArmed || !Cell.IsCell()) return;
  const TPoint start = pointer_.DragStart;
  // Either axis is enough: from (50, 20), a move to (53, 23) does nothing, while (54, 20) goes on.
  if (std::abs(X - start.X) <= kDragThreshold && std::abs(Y - start.Y) <= kDragThreshold) return;
  if (!dragDropSettings_->OleDropSource() || GridState() == gsColSizing || pointer_.FixedColSizing ||
      pointer_.OnResizer)
    return;
  // Disarmed before the events and the drag, so one press leads to one attempt at most, even when
  // the handler refuses it.
  pointer_.DragArmed = false;
  const Integer realCol = DisplToRealCol(Cell.X);
  bool allow = true;
  OnOleDrag(this, Cell.Y, realCol, GetCellText(realCol, Cell.Y), allow);
  if (!allow) {
    if (GridState() == gsNormal) SetGridState(gsSelecting);
    return;
  }
  OnOleDragStart(this, Cell.Y, realCol);
  if (Cell.Y < FixedRows() && dragDropSettings_->OleColumnDragDrop())
    DragHeaderOut(Cell.X, realCol);
  else
    DragCellsOut();
}

// ACol is the displayed column, needed for the width; ARealCol is the data column, used for the
// caption, the drag and the events.
void TProStringGrid::DragHeaderOut(Integer ACol, Integer ARealCol) {
  TInterfacePtr<TGridDropSource> source(new TGridDropSource(this));
  if (popupButton_ != nullptr) {
    TPoint at{};
    GetCursorPos(&at);
    const bool gradient = look_ == glXP;   // the looks with gradient headers
    popupButton_->SetBounds(at.X, at.Y, ColWidths(ACol), RowHeights(0));
    popupButton_->SetCaption(GetCellText(ARealCol, 0));
    popupButton_->SetGradFrom(gradient ? fixedGradientFrom_ : clNone);
    popupButton_->SetGradTo(gradient ? fixedGradientTo_ : clNone);
    popupButton_->SetImages(gridImages_);
    popupButton_->SetVisible(true);
  }
  DWORD effect = DROPEFFECT_NONE;
  // OnOleDragStop fires only after a drop; a cancelled drag just hides the marks.
  if (source->StartColumnDrag(ARealCol, kDragEffects, effect) == DRAGDROP_S_DROP)
    OnOleDragStop(this, static_cast<Integer>(source->LastEffect()));
  HideOleDropMarks();
}

// A move takes the cells away: the dragged rows with OleRemoveRows under goRowSelect, else (unless
// OleCopyAlways) their texts; disjunct rows when rows are selected that way.
void TProStringGrid::DragCellsOut() {
  TInterfacePtr<TGridDropSource> source(new TGridDropSource(this));
  oleDragSource_ = Selection();
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = source->StartTextDrag(SelectionDragText(), std::string(), kDragEffects, effect);
  // Read back after the drag because ShiftOleDragSource may have moved it, then reset at once,
  // also on a cancel, so that later row changes, including the deletion below, shift nothing.
  const TGridRect range = oleDragSource_;
  oleDragSource_ = kNoRange;
  if (result != DRAGDROP_S_DROP) return;
  if (source->LastEffect() == DROPEFFECT_MOVE) {
    const bool disjunct = mouseActions_->DisjunctRowSelect();
    if (dragDropSettings_->OleRemoveRows() && Options().Contains(goRowSelect)) {
      if (disjunct) RemoveSelectedRows();
      else DeleteRows(range.Top, range.Bottom - range.Top + 1);
    } else if (!dragDropSettings_->OleCopyAlways()) {
      if (disjunct) ClearSelectedCells();
      else ClearRange(range.Left, range.Top, range.Right, range.Bottom);
    }
  }
  // Fires after the cells were taken away, so the handler sees the grid in its final state; copies
  // are reported too.
  OnOleDragStop(this, static_cast<Integer>(source->LastEffect()));
}

// Keeps the dragged range on its own rows when rows above it come or go. With rows 5 to 7 dragged,
// a shift of 2 at row 3 gives 7 to 9, and DragCellsOut then deletes three rows from 7. A change
// below Top leaves the range alone, and a negative Left means no drag is running.
void TProStringGrid::ShiftOleDragSource(Integer ARow, Integer ACount) {
  if (oleDragSource_.Left < 0 || oleDragSource_.Top < ARow) return;
  oleDragSource_.Top += ACount;
  oleDragSource_.Bottom += ACount;
}

void TProStringGrid::ShowOleDropMarks(TGridCoord Cell, bool Column) {
  // The arrows of the previous position go first, since a column mark uses two of them and a row
  // mark a third.
  HideMoveArrows();
  if (Column) {
    const TRect cell = CellRect(Cell.X, Cell.Y);
    PlaceArrow(arrows_[1], ClientToScreen(TPoint{cell.Left, cell.Top - kColumnArrowLift}));
    PlaceArrow(arrows_[0], ClientToScreen(TPoint{cell.Left, cell.Bottom}));
    return;
  }
  // Row 0 can't be a drop row while it is always fixed, so the mark moves to row 1.
  const Integer row = Cell.Y == 0 && FixedRowAlways() ? 1 : Cell.Y;
  // When entire rows are dropped, the arrow stands at the first column that isn't fixed, whichever
  // cell is under the pointer.
  const TRect start = CellRect(dragDropSettings_->OleEntireRows() ? FixedCols() : Cell.X, row);
  PlaceArrow(arrows_[2], ClientToScreen(TPoint{start.Left - kRowArrowGap, start.Top}));
}

void TProStringGrid::HideOleDropMarks() {
  HideMoveArrows();
  if (popupButton_ != nullptr) popupButton_->SetVisible(false);
}

// Lets a scroll step through on an even count only and makes the count odd itself: at 4 it returns
// true and leaves 5, so further calls return false until the count changes elsewhere.
bool TProStringGrid::TakeOleScrollTick() {
  if (tickCount_ % 2 != 0) return false;
  ++tickCount_;
  return true;
}

void TProStringGrid::FollowOleDragButton() {
  if (popupButton_ == nullptr || !popupButton_->Visible()) return;
  TPoint at{};
  GetCursorPos(&at);
  // Puts the button's bottom edge at the pointer: with the pointer at 300 and a height of 20, its
  // top is 280.
  popupButton_->SetBounds(at.X, at.Y - popupButton_->Height(), popupButton_->Width(), popupButton_->Height());
}
