// The button's click: group check, modal result, and the drop-down menu with the clean-up of the
// mouse presses that closed it.
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/menus/menu.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_pos.h"
#include "toolbar/panels/rp_tbt_button.h"
#include "toolbar/panels/rp_tbt_panel_routines.h"
#include "toolbar/themed_bars/rp_tbt_popup_menu.h"

namespace {

// The presses and double clicks among WM_LBUTTONDOWN .. WM_MBUTTONDBLCLK; the rest are releases.
bool IsMousePress(UINT Msg) {
  return Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDOWN || Msg == WM_RBUTTONDBLCLK ||
         Msg == WM_MBUTTONDOWN || Msg == WM_MBUTTONDBLCLK;
}

}  // namespace

void TrpTBTCustomButton::Click() {
  // A repeating click goes straight to the inherited one: no group toggle, no modal result and no
  // MouseLeft, so the hover look lasts between ticks.
  if (repeating_ && !inDropDown_) return inherited::Click();
  // MouseDown tests this flag, so a press arriving during the click cannot open the menu again.
  inClick_ = true;
  ScopeExit reset([this] { inClick_ = false; });
  if (groupIndex_ != 0 && !inDropDown_) SetChecked(!checked_);
  MouseLeft();
  // A combo opens its menu only from a press on the arrow; a button without DropDownCombo opens it
  // from the keyboard too.
  if (dropDownMenu_ == nullptr || (dropDownCombo_ && !inDropDown_)) {
    TCustomForm* form = GetParentForm(this);
    // Set before the inherited click, so a click handler can still change the result.
    if (modalResult_ != mrNone && form != nullptr) form->SetModalResult(modalResult_);
    return inherited::Click();
  }
  DropDown();
}

bool TrpTBTCustomButton::DoDropDown() {
  bool allow = dropDownMenu_ != nullptr;
  if (allow) OnDropDown(this, allow);
  return allow;
}

void TrpTBTCustomButton::DropDown() {
  ReleaseCapture();
  // A refused drop-down goes directly to the inherited click and leaves the form's modal result
  // alone.
  if (!DoDropDown()) return inherited::Click();
  ShowDropDownMenu();
}

void TrpTBTCustomButton::ShowDropDownMenu() {
  TPopupMenu* menu = dropDownMenu_;
  const TPoint p = ClientToScreen(TPoint{0, Height()});
  const TPopupAlignment alignment = menu->Alignment();
  menu->SetPopupComponent(this);
  // Runs once the popup call returns, or if it throws, and puts back the alignment saved above.
  ScopeExit after([this, menu, alignment] {
    menu->SetAlignment(alignment);
    SetPushed(false);
    Invalidate();
    RepostMouseMessages();
  });
  if (auto* themed = dynamic_cast<TrpTBTPopupMenu*>(menu)) {
    TRect r = ClientRect();
    ApplyControlMargins(r, *Margins());
    const TPoint topLeft = ClientToScreen(TPoint{r.Left, r.Top});
    // The themed menu gets the button's screen rectangle without its margins, while a plain menu
    // gets only the control's bottom left corner.
    themed->PopupEx(TRect{topLeft.X, topLeft.Y, topLeft.X + r.Right - r.Left, topLeft.Y + r.Bottom - r.Top});
  } else {
    menu->Popup(p.X, p.Y);
  }
}

void TrpTBTCustomButton::RepostMouseMessages() {
  std::vector<MSG> held;
  // Messages are re-posted only after the loop; posted inside it, they would be fetched again
  // without end.
  ScopeExit repost([&held] {
    for (const MSG& m : held) PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
  });
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE) != FALSE) {
    // PeekMessage returns WM_QUIT whatever the filter, so it has to be posted again or the
    // application would not end.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (IsMousePress(msg.message)) {
      TPoint p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      ::ClientToScreen(msg.hwnd, &p);
      // Only presses on this button are dropped; releases are kept.
      if (FindDragTarget(p, true) == this) continue;
    }
    held.push_back(msg);
  }
}
