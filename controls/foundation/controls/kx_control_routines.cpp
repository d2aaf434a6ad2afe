/*
 * Supplies free helper functions for windowed controls: cursor and coordinate conversion, key and
 * character tests, caption text, and popup menus. The menu helpers accept either an IkxPopupMenu
 * component or a platform TPopupMenu, and try the interface first, so a component that is both is
 * handled through IkxPopupMenu. The helpers keep no state between calls, apart from one current
 * drag object shared by the whole program.
 */
#include "controls/foundation/controls/kx_control_routines.h"

#include <cstdlib>

#include "controls/foundation/controls/kx_popup_menu_intf.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/core/strings/format_settings.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item.h"
#include "platform/ui/host/mouse.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

// A plain pointer that is not owned: replacing it frees nothing, so whoever sets it must clear it
// before the object dies.
TDragObject* currentDragObject = nullptr;

}  // namespace

// Tests HandleAllocated rather than asking for the handle, and counts a window found on the
// control itself or on one of its parents.
bool HasHandleOrParentWindow(TControl* Control) {
  for (TControl* c = Control; c != nullptr; c = c->Parent()) {
    auto* windowed = dynamic_cast<TWinControl*>(c);
    if (windowed != nullptr && (windowed->HandleAllocated() || windowed->ParentWindow() != nullptr)) return true;
  }
  return false;
}

UINT GetSystemDoubleClickTime() { return GetDoubleClickTime(); }

// Failure gives (-1, -1), which a caller cannot tell from a real cursor position there.
TPoint GetCursorPosSafe() {
  TPoint p{};
  return GetCursorPos(&p) ? p : TPoint{-1, -1};
}

// A context menu opened from the keyboard arrives as (-1, -1); it is placed at the control's
// client origin.
TPoint ContextPopupScreenPoint(TControl* Control, TPoint P) {
  return Control->ClientToScreen(P.X == -1 && P.Y == -1 ? TPoint{0, 0} : P);
}

bool HasChildWindowStyle(HWND Window) { return (GetWindowLongPtrA(Window, GWL_STYLE) & WS_CHILD) != 0; }

bool IsWindowOrChild(HWND Parent, HWND Window) {
  return Parent != nullptr && (Parent == Window || IsChild(Parent, Window));
}

bool IsCtrlKeyDown() { return GetAsyncKeyState(VK_CONTROL) < 0; }

// Both comparisons are strict: with a threshold of 5, an offset of 4 is still inside and 5 is
// outside.
bool IsPointInDragThreshold(TPoint Origin, Integer X, Integer Y) {
  return std::abs(X - Origin.X) < Mouse.DragThreshold() && std::abs(Y - Origin.Y) < Mouse.DragThreshold();
}

// Judges one character without its position, so a sign passes anywhere; Kind 1 adds the decimal
// separator, Kind 2 the separator and the exponent letter.
bool IsNumericChar(char C, Integer Kind) {
  if (C == '+' || C == '-' || (C >= '0' && C <= '9')) return true;
  if (Kind == 1 || Kind == 2) {
    if (C == FormatSettings.DecimalSeparator) return true;
    if (Kind == 2) return C == 'e' || C == 'E';
  }
  return false;
}

// Without the Byte cast, characters from 128 up would be negative where char is signed, and would
// fail the test.
bool IsPrintableChar(char C) { return Byte(C) >= 32; }

void MapPointBetweenWindows(HWND From, HWND To, TPoint& P) { MapWindowPoints(From, To, &P, 1); }

void MapRectBetweenWindows(HWND From, HWND To, TRect& R) {
  TPoint topLeft{R.Left, R.Top}, bottomRight{R.Right, R.Bottom};
  MapPointBetweenWindows(From, To, topLeft);
  MapPointBetweenWindows(From, To, bottomRight);
  R = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

std::string StripHotKeyPrefixes(const std::string& Caption) {
  std::string result;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] != '&') {
      result += Caption[i];
    } else if (i + 1 < Caption.size()) {
      // Skipping ahead keeps the character after the prefix literally: "&File" gives "File" and
      // "A&&B" gives "A&B", while a trailing '&' becomes '_'.
      result += Caption[++i];
    } else {
      result += '_';
    }
  }
  return result;
}

WPARAM ShiftStateToMouseKeys(TShiftState Shift) {
  WPARAM keys = 0;
  if (Shift.Contains(ssShift)) keys |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) keys |= MK_CONTROL;
  if (Shift.Contains(ssLeft)) keys |= MK_LBUTTON;
  if (Shift.Contains(ssRight)) keys |= MK_RBUTTON;
  if (Shift.Contains(ssMiddle)) keys |= MK_MBUTTON;
  return keys;
}

Word NormalizeKeyCode(Word Key) { return Key; }

bool IsComponentLoading(TComponent* Component) { return Component->ComponentState().Contains(csLoading); }

bool IsPopupMenuShortCut(TComponent* PopupMenu, TMessage& Message) {
  if (auto* other = dynamic_cast<IkxPopupMenu*>(PopupMenu)) return other->IsShortCut(Message);
  auto* menu = dynamic_cast<TPopupMenu*>(PopupMenu);
  // A TPopupMenu without a window handle is not asked and claims no shortcut.
  return menu != nullptr && menu->WindowHandle() != nullptr && menu->IsShortCut(Message);
}

bool IsKxPopupMenu(TComponent* Component) {
  return dynamic_cast<TPopupMenu*>(Component) != nullptr || dynamic_cast<IkxPopupMenu*>(Component) != nullptr;
}

bool ShowPopupMenuAt(TControl* Control, TComponent* PopupMenu, Integer X, Integer Y) {
  if (auto* other = dynamic_cast<IkxPopupMenu*>(PopupMenu)) return other->PopupFor(Control, X, Y);
  auto* menu = dynamic_cast<TPopupMenu*>(PopupMenu);
  if (menu == nullptr || !menu->AutoPopup()) return false;
  // Set before Popup, so that handlers running while the menu is open can see which control it
  // belongs to.
  menu->SetPopupComponent(Control);
  menu->Popup(X, Y);
  return true;
}

bool MenuItemNeedsMeasuring(TMenu* Menu, TMenuItem* Item) {
  return Menu->OwnerDraw() || Item->GetImageList() != nullptr || Item->HasBitmap();
}

// Hidden items add nothing. With a text height of 15, three visible unmeasured items give 3 * 19 +
// 4 = 61.
Integer GetPopupMenuHeight(TMenu* Menu) {
  TkxScreenCanvas canvas;
  canvas.SetFont(Screen->MenuFont());
  const Integer defaultHeight = canvas.GetTextHeight("Qg") + 4;
  Integer height = 0;
  TMenuItem* items = Menu->Items();
  for (Integer i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    if (!item->Visible()) continue;
    Integer itemWidth = 0, itemHeight = defaultHeight;
    // itemHeight goes in holding the default, which stands unless measuring changes it.
    if (MenuItemNeedsMeasuring(Menu, item)) item->MeasureItem(canvas.Canvas(), itemWidth, itemHeight);
    height += itemHeight;
  }
  return height + 4;
}

TDragObject* GetCurrentDragObject() { return currentDragObject; }

void SetCurrentDragObject(TDragObject* Value) { currentDragObject = Value; }
