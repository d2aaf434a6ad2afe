/*
 * Draws and measures the rows of the popup list, turns mouse input into a selection and works out
 * popup sizes that fit whole rows. The lookup creates the list, asks it for row heights and gives
 * it the scroll width, while the list reads its item texts back through the lookup. The list takes
 * settings and handlers from the editor, and uses the inherited behaviour when there is none. A
 * press or release on a row goes through SetItemIndex, which flags the editor so that the next
 * move skips hot-tracking. The widest item's width is kept until ForgetItemWidths is called.
 */
#include "controls/edit_controls/combo_box/kx_combo_box_list.h"

#include <algorithm>

#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/standard_controls/list_box_window.h"

PR_IMPLEMENT_CLASS(TkxCustomComboBoxListBox)
PR_IMPLEMENT_CLASS(TkxComboBoxListBox)
PR_IMPLEMENT_CLASS(TkxComboBoxLookupData)

// --- TkxCustomComboBoxListBox ---

TkxCustomComboBoxListBox::TkxCustomComboBoxListBox(TComponent* AOwner) : TkxCustomEditListBox(AOwner) {
  SetStyle(lbOwnerDrawVariable);
}

TkxCustomComboBox* TkxCustomComboBoxListBox::ComboBox() const { return dynamic_cast<TkxCustomComboBox*>(GetEdit()); }

// Asks for each row separately, since OnMeasureItem can make them differ: rows of 16, 16 and 24
// give 56 for ARowCount 3. ARowCount must not exceed the item count, or the handler is asked about
// rows that do not exist; the lookup caps it first.
Integer TkxCustomComboBoxListBox::GetHeight(Integer ARowCount) {
  Integer height = 0;
  for (Integer i = 0; i < ARowCount; ++i) height += GetItemHeight(i);
  return height;
}

// The base height is taken with index -1 even for a real row, so rows start out equal and
// OnMeasureItem alone makes them differ: with ItemHeight 20 the handler receives 20 and may leave
// or replace it. Index -1 gives the base height without running the handler.
Integer TkxCustomComboBoxListBox::GetItemHeight(Integer AIndex) {
  TkxCustomComboBox* combo = ComboBox();
  if (combo == nullptr) return inherited::GetItemHeight(AIndex);
  const Integer fixed = combo->ActiveProperties()->ItemHeight();
  Integer height = fixed > 0 ? fixed : inherited::GetItemHeight(-1);
  if (AIndex >= 0 && combo->HasCustomMeasure()) combo->FireMeasureItem(AIndex, PaintCanvas(), height);
  return height;
}

void TkxCustomComboBoxListBox::GetItem(Integer AIndex, std::string& Text) {
  TkxCustomComboBox* combo = ComboBox();
  if (combo != nullptr && combo->ComboLookupData() != nullptr) combo->ComboLookupData()->GetItem(AIndex, Text);
  else inherited::GetItem(AIndex, Text);
}

bool TkxCustomComboBoxListBox::CustomDrawItem(Integer AIndex, const TRect& Rect, TOwnerDrawState State) {
  TkxCustomComboBox* combo = ComboBox();
  if (combo == nullptr || !combo->HasCustomDraw()) return false;
  combo->FireDrawItem(PaintCanvas(), AIndex, Rect, State);
  return true;
}

// The uniform height set here leaves OnMeasureItem out. With the handler assigned, the variable
// style makes Windows ask for the height of each row, which MeasureItem answers.
void TkxCustomComboBoxListBox::ApplyItemStyle() {
  TkxCustomComboBox* combo = ComboBox();
  SetItemHeight(GetItemHeight(-1));
  SetStyle(combo != nullptr && combo->HasCustomMeasure() ? lbOwnerDrawVariable : lbOwnerDrawFixed);
}

// The value is kept even before a window exists; CreateWnd then sends it, as a new list box window
// starts with an extent of 0.
void TkxCustomComboBoxListBox::SetScrollWidth(Integer Value) {
  scrollWidth_ = Value;
  if (HandleAllocated()) SendMessageA(WindowHandle(), LB_SETHORIZONTALEXTENT, WPARAM(Value), 0);
}

void TkxCustomComboBoxListBox::CreateWnd() {
  inherited::CreateWnd();
  if (scrollWidth_ != 0) SendMessageA(WindowHandle(), LB_SETHORIZONTALEXTENT, WPARAM(scrollWidth_), 0);
}

// The redraw flag is a window class style, so it is settled when the window is created; a handler
// assigned later does not add it to the existing window.
void TkxCustomComboBoxListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  TkxCustomComboBox* combo = ComboBox();
  if (combo != nullptr && combo->HasCustomDraw()) Params.WindowClass.style |= CS_HREDRAW;
}

void TkxCustomComboBoxListBox::MeasureItem(Integer Index, Integer& Height) { Height = GetItemHeight(Index); }

void TkxCustomComboBoxListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TkxCustomComboBox* combo = ComboBox();
  if (combo != nullptr && combo->IgnoreNextListMove()) {
    combo->SetIgnoreNextListMove(false);
    // The host still sees the move; only the hot-track selection is skipped.
    return TkxCustomInnerListBox::MouseMove(Shift, X, Y);
  }
  inherited::MouseMove(Shift, X, Y);
}

// --- TkxComboBoxListBox ---

void TkxComboBoxListBox::SetItemIndex(Integer Value) {
  // Set before the inherited call, so that a move handled during or right after the change already
  // finds the flag.
  if (TkxCustomComboBox* combo = ComboBox()) combo->SetIgnoreNextListMove(true);
  inherited::SetItemIndex(Value);
}

bool TkxComboBoxListBox::KeepsEditorFocus() const {
  TkxCustomComboBox* combo = ComboBox();
  return combo != nullptr && !combo->ActiveProperties()->PopupTakesFocus();
}

void TkxComboBoxListBox::SelectRowAt(LPARAM Position) {
  // The macros yield signed coordinates, which matters while the mouse is captured: a pointer 5
  // pixels above the list gives y = -5, not 65531. When no row is found the selection stays, and a
  // move within the current row does not set it again.
  const Integer index = ItemAtPos(TPoint{GET_X_LPARAM(Position), GET_Y_LPARAM(Position)}, true);
  if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

void TkxComboBoxListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!KeepsEditorFocus() || !HandleAllocated()) break;
      // The press ends here, without the inherited handling that would move the focus to the list.
      // The capture brings later moves and the release to this window even when the mouse leaves
      // it.
      SetCapture(WindowHandle());
      SelectRowAt(Message.LParam);
      Message.Result = 0;
      return;
    case WM_MOUSEMOVE:
      // Asking for the capture as well as the button leaves out a drag whose capture another
      // window holds. The move still goes on to the inherited handling.
      if (HandleAllocated() && GetCapture() == WindowHandle() && (Message.WParam & MK_LBUTTON) != 0)
        SelectRowAt(Message.LParam);
      break;
    default: break;
  }
  inherited::Dispatch(Message);
}

void TkxComboBoxListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The link tells after the inherited call whether the editor was destroyed during it; if so, the
  // release goes no further.
  const TkxScopedObjectLink self(ComboBox());
  inherited::MouseUp(Button, Shift, X, Y);
  TkxCustomComboBox* combo = ComboBox();
  if (Button != mbLeft || combo == nullptr || !self.Alive()) return;
  if (HandleAllocated() && GetCapture() == WindowHandle()) ReleaseCapture();
  const Integer index = ItemAtPos(TPoint{X, Y}, true);
  // A release beside the rows drops the capture but leaves the popup open.
  if (index < 0) return;
  // The row becomes current before the popup closes, so that closing finds the chosen item.
  SetItemIndex(index);
  combo->HidePopup(4);
}

void TkxComboBoxListBox::Resize() {
  inherited::Resize();
  TkxCustomComboBox* combo = ComboBox();
  if (combo == nullptr || !combo->IsPopupVisible() || !HandleAllocated()) return;
  TRect corner = GetSizeGripRect();
  if (IsRectEmpty(&corner)) return;
  TRect window{};
  GetWindowRect(WindowHandle(), &window);
  // WM_NCPAINT takes its region in screen coordinates, so the corner is moved from window to
  // screen: a left edge of 100 in a window at 300 becomes 400.
  OffsetRect(&corner, window.Left, window.Top);
  HRGN region = CreateRectRgnIndirect(&corner);
  SendMessageA(WindowHandle(), WM_NCPAINT, WPARAM(region), 0);
  // SendMessage returns only after the message is handled, so the region is no longer needed; this
  // method made it and must free it.
  DeleteObject(region);
}

// --- TkxComboBoxLookupData ---

TkxCustomComboBoxListBox* TkxComboBoxLookupData::ComboList() const {
  return dynamic_cast<TkxCustomComboBoxListBox*>(const_cast<TkxComboBoxLookupData*>(this)->GetList());
}

void TkxComboBoxLookupData::CreateListBox(TWinControl* AParent) {
  // ComboList can find the list only once it exists, so the inherited call comes first.
  inherited::CreateListBox(AParent);
  auto* combo = dynamic_cast<TkxCustomComboBox*>(GetEdit());
  if (TkxCustomComboBoxListBox* list = ComboList(); list != nullptr && combo != nullptr)
    list->LookAndFeel()->SetMaster(combo->PopupLookAndFeel());
}

// The items are read once, not through the per-item lookup (which finds its settings each time).
Integer TkxComboBoxLookupData::MeasureWidestItem(TkxCanvas& ACanvas) {
  const TkxCustomTextEditProperties* properties = GetActiveProperties();
  if (properties == nullptr) return 0;
  const TStringList* items = properties->LookupItems();
  Integer widest = 0;
  for (Integer i = 0; i < items->Count(); ++i) widest = std::max(widest, ACanvas.GetTextWidth(items->Strings(i)));
  return widest;
}

// Example with bars 17 thick: 20 items, 8 rows of 16 and a widest text of 146 give 128 high and
// 150 wide, then 167 wide with the vertical bar. With AMaxWidth 160 the height becomes 145,
// although 150 alone would have fitted, since the vertical bar counts in the comparison.
TSize TkxComboBoxLookupData::GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AMaxWidth) {
  TkxCustomComboBoxListBox* list = ComboList();
  if (list == nullptr) return TSize{0, 0};
  const Integer count = GetItemCount();
  const Integer rows = std::min(GetActiveProperties()->GetDropDownRowCount(), count);
  Integer height = list->GetHeight(rows);
  // A negative width means not yet measured; 0, as for an empty list, counts as measured and is
  // kept.
  if (widestItemWidth_ < 0) {
    TkxScreenCanvas canvas;
    canvas.SetFont(list->Font());
    widestItemWidth_ = MeasureWidestItem(canvas);
  }
  Integer width = widestItemWidth_ + 4;
  list->SetScrollWidth(0);
  // The extent is set before the vertical bar's width is added, since the bar is not part of the
  // scrolled text.
  list->SetScrollWidth(width);
  if (count > rows || (AMaxHeight > 0 && AMaxHeight < height)) width += GetSystemMetrics(SM_CXVSCROLL);
  if (AMaxWidth > 0 && AMaxWidth < width) height += GetSystemMetrics(SM_CYHSCROLL);
  return TSize{width, height};
}

// Row snapping: walking the rows, a candidate height is the rows so far plus a horizontal bar when
// the list's scroll width does not fit the usable width (a vertical bar assumed unless it is the
// last row).  A request equal to a candidate takes it; a larger one goes on; otherwise an enlarging
// drag (or a candidate beyond the limit) goes back one row, and a shrinking one keeps the partly
// visible row.  So the list always shows whole rows.
bool TkxComboBoxLookupData::CanResizeVisualArea(TSize& NewSize, Integer MaxHeight, Integer MaxWidth) {
  TkxCustomComboBoxListBox* list = ComboList();
  if (list == nullptr || (NewSize.cx == list->Width() && NewSize.cy == list->Height())) return true;
  const Integer sw = GetSystemMetrics(SM_CXVSCROLL);
  const Integer sh = GetSystemMetrics(SM_CYHSCROLL);
  const Integer scrollWidth = list->ScrollWidth();
  bool verticalBar = false;
  bool horizontalBar = false;
  // Each call also records which bars go with the height it returns, and the minimum width at the
  // end uses that record. The last call must therefore be the one for the height finally chosen.
  const auto withBars = [&](Integer rowsHeight, bool vertical) {
    const Integer usable = NewSize.cx - (vertical ? sw : 0);
    verticalBar = vertical;
    horizontalBar = scrollWidth > usable || (MaxWidth > 0 && usable > MaxWidth);
    return rowsHeight + (horizontalBar ? sh : 0);
  };
  const auto withinMax = [MaxHeight](Integer h) { return MaxHeight <= 0 || h <= MaxHeight; };
  const Integer count = GetItemCount();
  Integer rowsHeight = 0;
  // -1 means that no height is chosen yet and keeps the loop running.
  Integer height = -1;
  for (Integer i = 0; i < count && height < 0; ++i) {
    const Integer previous = rowsHeight;
    rowsHeight += list->GetItemHeight(i);
    const Integer candidate = withBars(rowsHeight, i < count - 1);
    if (withinMax(candidate) && NewSize.cy >= candidate) {
      if (NewSize.cy == candidate) height = candidate;
      continue;
    }
    // Example with ten rows of 16, no horizontal bar, no limit and a list 64 high: a request for
    // 70 passes 64, fails at 80 and, being at least 64, goes back to 64. A request for 60 fails at
    // 64 and, being smaller than the list, takes 64; the fourth row goes only when the request
    // reaches 48. Going back leaves at least one row out, hence the vertical bar.
    if (!withinMax(candidate) || NewSize.cy >= list->Height()) height = withBars(previous, true);
    else height = candidate;
  }
  // The request is taller than all rows together, or the list is empty: the height ends with the
  // last row and needs no vertical bar.
  if (height < 0) height = withBars(rowsHeight, false);
  NewSize.cy = height;
  NewSize.cx = std::max(NewSize.cx, (verticalBar ? sw : 0) + (horizontalBar ? sw : 0));
  return true;
}
