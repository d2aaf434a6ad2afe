// TProStringGrid: the editor life cycle and its glue.  CanEditShow chooses the editor kind of the
// current cell (DefaultEditor, then OnGetEditorType for the base cell): the plain text kinds are
// edited in place by TProInplaceEdit; edNone and cells with a clickable graphic are not edited;
// every other kind is an editor control, opened over the cell by OpenEditControl and read back by
// CloseEditControl (pro_string_grid_edit_controls.cpp).  A kind without a control here (and
// edDataCheckBox) opens nothing, closes storing nothing and leaves the cell its text.  An edit ends
// with OnEditingDone and the posted "GridEditDone".
#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_tree.h"

namespace {

bool IsInplaceKind(TEditorType Kind) {
  switch (Kind) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase: return true;
    default: return false;
  }
}

}   // namespace

TInplaceEdit* TProStringGrid::CreateEditor() { return new TProInplaceEdit(this); }

TProInplaceEdit* TProStringGrid::GetInplaceEditor() const { return dynamic_cast<TProInplaceEdit*>(InplaceEditor()); }

bool TProStringGrid::IsPasswordCellFlag(Integer ACol, Integer ARow) {
  bool password = false;
  DoIsPasswordCell(ACol, ARow, password);
  return password;
}

bool TProStringGrid::CanEditShow() {
  if (editSession_.Validating()) return false;
  bool answer = inherited::CanEditShow();
  if (ComponentState().Contains(csDesigning)) return answer;
  if (Col() >= ColCount() || Row() >= RowCount()) return false;   // the selection is put aside
  if (ColWidths(Col()) <= 0 || RowHeights(Row()) <= 0) return false;   // no editor over a cell without room
  const TPoint base = GetBaseCell(Col(), Row());
  if (answer && !editSession_.Active() && HasClickableGraphic(base.X, base.Y)) return false;
  if (editSession_.Phase() == epControl) return false;   // an editor control is over the cell
  if (answer && !editSession_.Active()) {
    editSession_.SetSuppressEditChange(true);
    RememberCellValue(Col(), Row());
    activeEditorType_ = EditorKindOf(base.X, base.Y);
    if (activeEditorType_ == edNone) return false;
    editSession_.Begin();
    if (IsEditControlKind(activeEditorType_)) {
      OpenEditControl(base.X, base.Y);
      editSession_.Show(false);
      return false;
    }
  }
  if (answer) editSession_.Show(true);
  return answer;
}

TEditorType TProStringGrid::EditorKindOf(Integer ACol, Integer ARow) {
  const TPoint base = GetBaseCell(ACol, ARow);
  TEditorType kind = DefaultEditor();
  DoGetEditorType(DisplToRealCol(base.X), base.Y, kind);
  return kind;
}

bool TProStringGrid::IsEditControlKind(TEditorType Kind) { return Kind != edNone && !IsInplaceKind(Kind); }

void TProStringGrid::ShowCellEditor() {
  if (HasClickableGraphic(Col(), Row())) return;
  if (Row() < TopRow()) SetTopRow(Row());
  if (Col() < LeftCol()) SetLeftCol(Col());
  RememberCellValue(Col(), Row());
  ShowEditor();
}

void TProStringGrid::HideCellEdit() {
  if (!editSession_.Active()) return;
  HideEditor();
  CloseEditControl(Col(), Row());
  editSession_.End();
  SelectCell(Col(), Row());
}

// The grid goes while an edit is open: nothing is validated or stored into a grid that is going,
// and the focus leaves the grid and its editors while the grid is whole, so no editor learns of its
// loss from a grid that is gone (an editor hears it as one of a destroyed grid and lets it be).
void TProStringGrid::DropEditForDestruction() {
  editSession_.SetStarted(false);
  editSession_.End();
  if (!HandleAllocated()) return;
  const HWND focus = GetFocus();
  if (focus != nullptr && (focus == WindowHandle() || IsChild(WindowHandle(), focus))) ::SetFocus(nullptr);
}

// No editor stands over a cell without room (the class library's hides itself there and a new
// one does not open), so an edit whose column a program gives no width ends as leaving the cell
// ends it: its text validated and stored, the editor closed.  The validation and OnEditChange
// (EditTextChanged) end theirs themselves.
void TProStringGrid::EndEditOfCellWithoutRoom(bool Validated) {
  if (!editSession_.Active() || followedEdit_ != nullptr || editSession_.Validating()) return;
  if (Col() >= ColCount() || ColWidths(Col()) > 0) return;
  TProInplaceEdit* editor = Validated ? GetInplaceEditor() : nullptr;
  if (editor != nullptr) editor->ShowValidatedText(GetEditText(Col(), Row()));   // written back as it closes
  HideCellEdit();
}

void TProStringGrid::EndEditForLinesChange() {
  HideCellEdit();
  inherited::EndEditForLinesChange();
}

// ---- Lines changed while the person types ----

// The editor is held through the handler (the class library neither ends the edit when the lines
// change nor reloads the editor elsewhere), the edited cell followed; then the edit goes on in its
// cell where it stands, or ends with it.
void TProStringGrid::EditTextChanged(const std::string& Value) {
  const Integer col = Col(), row = Row();
  if (!OnEditChange || editSession_.SuppressEditChange()) return;   // not while an editor is filled
  if (!editSession_.Active() || followedEdit_ != nullptr || col >= ColCount() || row >= RowCount())
    return OnEditChange(this, col, row, Value);
  TProInplaceEdit* editor = activeEditControl_ == nullptr ? GetInplaceEditor() : nullptr;
  const bool inPlace = editor != nullptr && editor->IsShown();
  const Integer selStart = inPlace ? editor->SelStart() : 0, selLength = inPlace ? editor->SelLength() : 0;
  TFollowedCell edited(col, DisplayToRealRow(row));
  Integer at = -1;
  {
    const TFollowedCells::Scope following(followedCells_, edited);
    const ScopedValue<TFollowedCell*> followedEdit(followedEdit_, &edited);
    const EditorHeld held(this);
    editWrittenByProgram_ = false;
    OnEditChange(this, col, row, Value);
    if (!editSession_.Active()) return;   // the handler ended the edit itself
    at = ShownRowOf(edited);
    if (at < 0 || ColWidths(edited.Col()) <= 0) return EndEditWithItsRow();
    MoveEditedCell(edited.Col(), at);
  }
  CarryEditTo(edited.Col(), at, inPlace, selStart, selLength);
}

// The current cell follows the edited one (as a sort's MoveRowOnSort follows the current row's
// data: nothing is selected or validated, and the next move reports its row from -1).  The in-place
// editor keeps its text and caret; one the handler's move of the current cell hid (its text went
// to its cell then) shows again with them.  A program's write into the cell renews the edit's
// starting text and the editor shows it.  An editor control moves onto the cell.
void TProStringGrid::CarryEditTo(Integer ACol, Integer ARow, bool InPlace, Integer SelStart, Integer SelLength) {
  lastUpdatedRow_ = -1;
  editSession_.Keep(ACol, ARow, editSession_.KeptText(), editSession_.KeptWideText());
  if (editWrittenByProgram_) {
    RememberCellValue(ACol, ARow);
    InvalidateEditor();
  } else if (TProInplaceEdit* editor = GetInplaceEditor(); InPlace && editor != nullptr) {
    if (!editor->IsShown()) ShowEditor();
    if (editor->IsShown()) {
      editor->SetSelStart(SelStart);
      editor->SetSelLength(SelLength);
    }
  }
  PlaceEditControlOnCurrentCell();
  Invalidate();
}

// The edit's cell went (its text with it), its row was hidden (its text into the row's entry) or
// its column given no width (its text in the cell): the edit ends there, unvalidated, for its
// cell is not on show.
void TProStringGrid::EndEditWithItsRow() {
  editSession_.SetStarted(false);
  editSession_.End();
  HideEditor();
  CloseEditControl(Col(), Row());
  typedForGoneCell_ = true;
  if (HandleAllocated() && !Focused() && CanFocus()) SetFocus();   // the characters come to the grid
}

bool TProStringGrid::SwallowsKeyForGoneCell(const TMessage& Message) {
  if (!typedForGoneCell_) return false;
  switch (Message.Msg) {
    case WM_CHAR: {
      const auto code = static_cast<unsigned char>(Message.WParam);
      return code == VK_BACK || code >= 0x20;
    }
    case WM_KEYDOWN:
      switch (Message.WParam) {
        case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_PRIOR: case VK_NEXT: case VK_HOME:
        case VK_END: case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_F2: case VK_DELETE: case VK_INSERT:
          typedForGoneCell_ = false;
      }
      return false;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_KILLFOCUS:
      typedForGoneCell_ = false;
      return false;
    default:
      return false;
  }
}

void TProStringGrid::NotifyEditingDone(Integer ACol, Integer ARow) {
  OnEditingDone(this);
  if (HandleAllocated()) PostMessage(Handle(), GridEditDoneMessage(), WPARAM(ACol), LPARAM(ARow));
  if (searchFooter_->Visible()) RefreshSearchPanel();
}

// ---- The editor's text transfer ----

std::string TProStringGrid::GetEditText(Integer ACol, Integer ARow) {
  const TPoint base = GetBaseCell(DisplToRealCol(ACol), ARow);
  std::string text = inherited::GetEditText(base.X, base.Y);
  if (TProInplaceEdit* editor = GetInplaceEditor())
    editor->SetVAlign(GetCellAlignment(ACol, ARow).first == taRightJustify);
  return EditWithTags() ? text : StripMarkup(text);
}

void TProStringGrid::SetEditText(Integer ACol, Integer ARow, const std::string& Value) {
  if (followedEdit_ != nullptr) {   // the editor's text goes to its cell where it stands now
    ARow = ShownRowOf(*followedEdit_);
    if (ARow < 0) return StoreFollowedText(*followedEdit_, Value);
    ACol = followedEdit_->Col();
  }
  const TPoint base = GetBaseCell(DisplToRealCol(ACol), ARow);
  inherited::SetEditText(base.X, base.Y, Value);
  if (GetCellText(base.X, base.Y) != Value) SetCellText(base.X, base.Y, Value);
}

std::string TProStringGrid::GetCurrentCellText() {
  const TPoint base = GetBaseCell(Col(), Row());
  return GetRawCellText(base.X, base.Y);
}

void TProStringGrid::SetCurrentCellText(const std::string& Value) {
  const TPoint base = GetBaseCell(Col(), Row());
  SetCellText(base.X, base.Y, Value);
}

void TProStringGrid::SetCurrentEditText(const std::string& Value) {
  const TPoint base = GetBaseCell(Col(), Row());
  SetEditText(base.X, base.Y, Value);
}

std::string TProStringGrid::DoEllipsClick(const std::string& Value) {
  std::string text = Value;
  OnEllipsClick(this, DisplToRealCol(Col()), Row(), text);
  return text;
}
