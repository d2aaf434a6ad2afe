/*
 * Shows the rows of a drop-down editor and reports which one is picked. Measuring a width and
 * drawing fetch the row's text through the virtual GetItem, so a descendant can replace the source
 * in one place and use the string list just for the row count. Hot tracking and code go through
 * SetItemIndex, clicks through Click, and both end in DoSelectItem, which updates the scroll bars
 * before it runs the handler.
 */
#include "controls/editors/text_edit/kx_edit_list_box.h"

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/host/mouse.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_pos.h"

PR_IMPLEMENT_CLASS(TkxCustomEditListBox)

TkxCustomEditListBox::TkxCustomEditListBox(TComponent* AOwner) : TkxCustomInnerListBox(AOwner) {
  SetBorderStyle(bsNone);
}

bool TkxCustomEditListBox::CustomDrawItem(Integer, const TRect&, TOwnerDrawState) { return false; }

void TkxCustomEditListBox::GetItem(Integer AIndex, std::string& Text) { Text = Items()->Strings(AIndex); }

Integer TkxCustomEditListBox::GetHeight(Integer ARowCount) { return ARowCount * GetItemHeight(-1); }

Integer TkxCustomEditListBox::GetItemHeight(Integer) {
  TkxScreenCanvas canvas;
  canvas.SetFont(Font());
  return canvas.GetTextHeight("Wg");
}

Integer TkxCustomEditListBox::GetItemWidth(Integer AIndex) {
  std::string text;
  GetItem(AIndex, text);
  TkxScreenCanvas canvas;
  canvas.SetFont(Font());
  return canvas.GetTextWidth(text);
}

// The old index is not compared, so setting the same row again still notifies; a handler that set
// the index here would run itself again.
void TkxCustomEditListBox::SetItemIndex(Integer Value) {
  inherited::SetItemIndex(Value);
  DoSelectItem();
}

void TkxCustomEditListBox::Click() {
  inherited::Click();
  DoSelectItem();
}

void TkxCustomEditListBox::DoSelectItem() {
  UpdateScrollBars();
  if (OnItemSelected) OnItemSelected(this);
}

TkxCustomEdit* TkxCustomEditListBox::GetEdit() const {
  auto* popup = dynamic_cast<TkxCustomPopupWindow*>(Parent());
  return popup != nullptr ? dynamic_cast<TkxCustomEdit*>(popup->AttachedControl()) : nullptr;
}

bool TkxCustomEditListBox::ShowsFocusRect() {
  TkxCustomEdit* edit = GetEdit();
  const auto* properties =
      edit != nullptr ? dynamic_cast<const TkxCustomTextEditProperties*>(edit->GetActiveProperties()) : nullptr;
  if (properties == nullptr) return false;
  const TkxTextEntryStyle style = properties->GetEditingStyle();
  return style == tesListOnly || style == tesNoTyping;
}

bool TkxCustomEditListBox::IsVisible() const {
  // IsWindowVisible also looks at the parents, so the list counts as hidden while its popup is.
  return HandleAllocated() && IsWindowVisible(WindowHandle()) != FALSE;
}

void TkxCustomEditListBox::SetItemCount(Integer N) {
  TStrings* items = Items();
  // Just the tail changes: going from 5 rows to 3 deletes rows 4 and 3. The scope exit closes the
  // update even if a change throws.
  items->BeginUpdate();
  const ScopeExit endUpdate([&] { items->EndUpdate(); });
  while (items->Count() < N) items->Add("");
  while (items->Count() > N) items->Delete(items->Count() - 1);
}

// The text from GetItem, 2 pixels in from the reading side.
void TkxCustomEditListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // Comes before the fill, so a custom drawer also owns the row's background.
  if (CustomDrawItem(Index, Rect, State)) return;
  TCanvas* canvas = Canvas();
  canvas->FillRect(Rect);
  if (Index < 0 || Index >= Items()->Count()) return;
  std::string text;
  GetItem(Index, text);
  if (UseRightToLeftReading())
    Rect.Right -= 2;
  else
    Rect.Left += 2;
  // DrawTextA works past the canvas, so the handle must already carry the current font and brush.
  canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
  DrawTextA(canvas->Handle(), text.data(), int(text.size()), &Rect,
            UINT(DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX)));
}

void TkxCustomEditListBox::MeasureItem(Integer, Integer& Height) { Height = GetItemHeight(-1); }

void TkxCustomEditListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  // Hot tracking pauses while the list holds the mouse capture, as during a drag with the button
  // down.
  if (!hotTrack_ || GetCapture() == WindowHandle()) return;
  const Integer index = ItemAtPos(TPoint{X, Y}, true);
  // The current row is skipped, or each mouse move within it would run the handler again.
  if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

bool TkxCustomEditListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Just the sign of WheelDelta is used; with 3 wheel lines, one call sends three line scrolls.
  const WPARAM code = WheelDelta > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (Integer i = 0; i < Mouse.WheelScrollLines(); ++i) SendMessageA(Handle(), WM_VSCROLL, code, 0);
  return true;
}

void TkxCustomEditListBox::Dispatch(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Message.Msg == CM_SHOWINGCHANGED && HandleAllocated())
    CallWindowProcA(DefWndProc(), WindowHandle(), WM_SETFOCUS, 0, 0);
}
