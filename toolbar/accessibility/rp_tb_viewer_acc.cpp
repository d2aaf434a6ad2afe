/*
 * Describes one toolbar or menu item to accessibility clients and lets them focus or run it.
 * Queries read the viewer, its item and its view afresh at each call, and Viewer turns null once
 * the viewer is cut off. Actions take two stages: accSelect and accDoDefaultAction check the item,
 * make it hot and post through the click queue, and DoAccAction later checks again and enters or
 * drives the menu loop. The selectable, window and available tests at the top are shared by the
 * state, the default action and both stages, so what a client is told matches what it may do.
 */
#include "toolbar/accessibility/rp_tb_viewer_acc.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/controls/hints.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/accessibility/rp_tb_view_acc.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

TWinControl* ViewerHost(TrpTBItemViewer* Viewer) { return dynamic_cast<TWinControl*>(Viewer->View()->HostControl()); }

bool InMenuLoop(TrpTBView* View) { return (View->ViewState & vfModalLoop) != 0; }

// A scrolled-out item counts as reachable because the actions scroll it into view first.
bool PlacedOrScrolledOut(TrpTBItemViewer* Viewer) { return Viewer->Placed || Viewer->ScrolledOut; }

}  // namespace

bool IsItemSelectable(TrpTBItemViewer* Viewer) {
  return Viewer->Item()->Enabled() && (Viewer->Item()->ItemStyle() & tsSelectable) != 0;
}

// Asks whether the host window can take input now: created, not being designed, visible, and
// enabled along its parent chain. Outside a menu loop it must also be the active window or lie
// inside it.
bool IsWindowAccessible(TrpTBItemViewer* Viewer) {
  TWinControl* host = ViewerHost(Viewer);
  if (host == nullptr || host->ComponentState().Contains(csDesigning) || !host->HandleAllocated()) return false;
  const HWND wnd = host->WindowHandle();
  if (!IsWindowVisible(wnd) || !IsWindowChainEnabled(wnd)) return false;
  // While the loop runs, the active window is not consulted, so items stay usable even when their
  // host is not part of it.
  if (InMenuLoop(Viewer->View())) return true;
  const HWND active = GetActiveWindow();
  return active != nullptr && (wnd == active || IsChild(active, wnd));
}

// The full test for running an item; taking focus asks for less, so a disabled item can be focused
// but not executed.
bool IsAvailable(TrpTBItemViewer* Viewer) {
  return Viewer->AccessibleNow() && IsItemSelectable(Viewer) && IsWindowAccessible(Viewer);
}

TrpTBItemViewerAccObject::~TrpTBItemViewerAccObject() {
  // The viewer holds an uncounted pointer to this object, which would dangle if it were not told
  // here.
  if (Viewer != nullptr) Viewer->ForgetAccObject();
}

bool TrpTBItemViewerAccObject::SubmenuOpen() const { return Viewer->View()->PoppedViewer() == Viewer; }

// Runs from the click queue some time after the client's request, so the viewer may have been cut
// off or the window disabled meanwhile; hence the checks are made again.
void TrpTBItemViewerAccObject::DoAccAction(bool Execute) {
  if (Viewer == nullptr) return;
  if (Execute ? !IsAvailable(Viewer) : !IsWindowAccessible(Viewer)) return;
  TrpTBView* view = Viewer->View();
  view->SetHot(Viewer);
  // The scroll works on the hot viewer, so SetHot has to come first.
  view->ScrollHotIntoView();
  if (InMenuLoop(view)) {
    // Run as Enter runs it: here ExecuteHot(false) only opens a submenu and never clicks.
    if (Execute) view->ExecuteHot(true);
  } else if (view->UpperView() == nullptr && GetCapture() == nullptr) {
    // Execute runs the item at the loop's start as Enter does (a button clicks and the loop ends,
    // a submenu opens); opening only (6) left a button hot in a loop that the next action ran.
    view->EnterMenuMode(Execute ? 2 : 4);
  }
}

HRESULT TrpTBItemViewerAccObject::get_accParent(TInterfacePtr<IOleDispatch>& Parent) {
  return AccGuarded([&] {
    if (Viewer == nullptr) return E_FAIL;
    Parent = Viewer->View()->ViewAccObject();
    return S_OK;
  });
}

HRESULT TrpTBItemViewerAccObject::get_accChildCount(LONG* Count) {
  if (Viewer == nullptr) return E_FAIL;
  *Count = SubmenuOpen() ? 1 : 0;
  return S_OK;
}

HRESULT TrpTBItemViewerAccObject::get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) {
  return AccGuarded([&] {
    if (Child.vt != VT_I4) return E_INVALIDARG;
    if (Viewer == nullptr) return E_FAIL;
    if (Child.lVal == CHILDID_SELF) {
      Result = this;
      return S_OK;
    }
    // PoppedView is tested as well as SubmenuOpen because it is dereferenced below.
    if (Child.lVal != 1 || !SubmenuOpen() || Viewer->View()->PoppedView() == nullptr) return E_INVALIDARG;
    Result = Viewer->View()->PoppedView()->ViewAccObject();
    return S_OK;
  });
}

HRESULT TrpTBItemViewerAccObject::get_accName(const VARIANT& Child, TOleText& Name) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    std::string name = StripAccelChars(Viewer->Caption());
    // A button showing only its image is named by its hint, as the mouse user reads it.
    if (name.empty()) name = GetShortHint(Viewer->Item()->Hint);
    // Menu-style items carry their shortcut after a tab: the caption "&Save" with the shortcut
    // text "Ctrl+S" becomes "Save", a tab, then "Ctrl+S". Toolbar-style items get the name alone.
    if (!Viewer->UsesToolbarStyle()) {
      const std::string shortcut = Viewer->Item()->ShortCutText();
      if (!shortcut.empty()) name += "\t" + shortcut;
    }
    return AccText(name, Name);
  });
}

HRESULT TrpTBItemViewerAccObject::get_accValue(const VARIANT& Child, TOleText& Value) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    std::u16string value;
    if (!Viewer->AccessibleValue(value)) return NoAccText(Value);
    // The value is already UTF-16 and is moved across as it stands, without the code page
    // conversion that AccText does.
    Value = std::move(value);
    return S_OK;
  });
}

HRESULT TrpTBItemViewerAccObject::get_accRole(const VARIANT& Child, VARIANT& Role) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    Role = VariantOfI4(Viewer->AccessibleRole());
    return S_OK;
  });
}

// Viewer must not be null; get_accState checks that. An enabled, selectable submenu item that is
// placed and hot in a menu loop, in a usable window with no mouse capture, gives HOTTRACKED,
// FOCUSED, HASPOPUP and FOCUSABLE.
LONG TrpTBItemViewerAccObject::StateBits() const {
  TrpTBView* view = Viewer->View();
  TrpTBCustomItem* item = Viewer->Item();
  LONG state = 0;
  if (view->HotViewer() == Viewer) {
    state |= STATE_SYSTEM_HOTTRACKED;
    // Hot alone is only tracking; it counts as focus just while the menu loop sends keys to the
    // hot viewer.
    if (InMenuLoop(view)) state |= STATE_SYSTEM_FOCUSED;
    if (view->MouseOnHot && view->MouseCaptured) state |= STATE_SYSTEM_PRESSED;
  }
  if ((item->ItemStyle() & tsSubmenu) != 0) state |= STATE_SYSTEM_HASPOPUP;
  // A gap (an item that is never selectable: the report toolbars' spacers) takes no focus.
  const bool selectable = (item->ItemStyle() & tsSelectable) != 0;
  // Invisible and focusable exclude each other. Being disabled does not remove focusable, so a
  // disabled selectable item reports both FOCUSABLE and UNAVAILABLE.
  if (PlacedOrScrolledOut(Viewer) && !IsWindowAccessible(Viewer)) state |= STATE_SYSTEM_INVISIBLE;
  else if (PlacedOrScrolledOut(Viewer) && selectable) state |= STATE_SYSTEM_FOCUSABLE;
  if (!IsItemSelectable(Viewer)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (item->Checked()) state |= STATE_SYSTEM_CHECKED;
  return state;
}

HRESULT TrpTBItemViewerAccObject::get_accState(const VARIANT& Child, VARIANT& State) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    State = VariantOfI4(StateBits());
    return S_OK;
  });
}

HRESULT TrpTBItemViewerAccObject::get_accHelpTopic(TOleText& HelpFile, const VARIANT&, LONG* Topic) {
  *Topic = 0;
  return NoAccText(HelpFile);
}

HRESULT TrpTBItemViewerAccObject::get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    // An accelerator is offered only if the caption is shown. For "&File" the key is "f": a popup
    // answers "f" alone, other views put the Alt key's name and a plus sign before it.
    const char accel = Viewer->ShowsCaption() ? FindAccelChar(Viewer->Caption()) : '\0';
    if (accel == '\0') return NoAccText(Shortcut);
    const std::string key = AnsiLowerCase(std::string(1, accel));
    return AccText(Viewer->View()->InPopup ? key : GetAltKeyName() + "+" + key, Shortcut);
  });
}

HRESULT TrpTBItemViewerAccObject::get_accFocus(VARIANT& Focus) {
  if (Viewer == nullptr) return E_FAIL;
  TrpTBView* view = Viewer->View();
  const bool focused = InMenuLoop(view) && view->HotViewer() == Viewer;
  Focus = focused ? VariantOfI4(CHILDID_SELF) : VARIANT{};
  return focused ? S_OK : S_FALSE;
}

HRESULT TrpTBItemViewerAccObject::get_accSelection(VARIANT& Selection) {
  Selection = VARIANT{};
  return S_FALSE;
}

HRESULT TrpTBItemViewerAccObject::get_accDefaultAction(const VARIANT& Child, TOleText& Action) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    if (!IsAvailable(Viewer)) return NoAccText(Action);
    TrpTBView* view = Viewer->View();
    const char* action = "Press";
    // Tested first because an item with its submenu open also has tsSubmenu and would otherwise
    // answer "Open". accDoDefaultAction makes the same split between closing and running.
    if (SubmenuOpen()) action = "Close";
    else if ((Viewer->Item()->ItemStyle() & tsSubmenu) != 0) action = "Open";
    else if (view->InPopup || (view->ViewStyle & sfMenuBar) != 0) action = "Execute";
    return AccText(action, Action);
  });
}

HRESULT TrpTBItemViewerAccObject::accSelect(LONG Flags, const VARIANT& Child) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    // The flags must equal SELFLAG_TAKEFOCUS exactly; a combination with another flag is refused
    // too.
    if (Flags != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
    if (!IsWindowAccessible(Viewer) || !PlacedOrScrolledOut(Viewer)) return E_FAIL;
    TrpTBView* view = Viewer->View();
    view->SetHot(Viewer);
    view->ScrollHotIntoView();
    // Entering the menu loop is left to the click queue, so the client's call returns without
    // waiting for the loop to end. Inside a loop, making the viewer hot has already moved the
    // focus.
    if (!InMenuLoop(view) && view->UpperView() == nullptr) Viewer->PostAccAction(false);
    return S_OK;
  });
}

// Converts a screen point to the host's client coordinates, the ones Bounds uses; without a
// windowed host the point comes back unchanged.
TPoint TrpTBItemViewerAccObject::ClientPoint(LONG Left, LONG Top) const {
  TPoint p{Left, Top};
  if (TWinControl* host = ViewerHost(Viewer); host != nullptr) ScreenToClient(host->Handle(), &p);
  return p;
}

HRESULT TrpTBItemViewerAccObject::accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height,
                                              const VARIANT& Child) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    const TPoint origin = ClientPoint(0, 0);
    TRect r = Viewer->Bounds;
    // The screen's origin in client coordinates is the negated client origin, so subtracting it
    // moves Bounds to the screen. With the client area at 100, 200 the origin is -100, -200, and
    // Bounds 5, 3, 45, 25 becomes 105, 203, 145, 225.
    OffsetRect(&r, -origin.X, -origin.Y);
    AccRectResult(r, Left, Top, Width, Height);
    return S_OK;
  });
}

// Skips viewers that are not accessible and does not wrap: going back from index 0 makes i -1,
// which ends the loop with null.
TrpTBItemViewer* TrpTBItemViewerAccObject::Neighbour(bool Forward) const {
  TrpTBView* view = Viewer->View();
  const Integer step = Forward ? 1 : -1;
  for (Integer i = view->IndexOfViewer(Viewer) + step; i >= 0 && i < view->ViewerCount(); i += step)
    if (view->Viewers(i)->AccessibleNow()) return view->Viewers(i);
  return nullptr;
}

HRESULT TrpTBItemViewerAccObject::accNavigate(LONG Direction, const VARIANT& Start, VARIANT& End) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Start, Viewer != nullptr); hr != S_OK) return hr;
    IOleDispatch* found = nullptr;
    switch (Direction) {
      case NAVDIR_UP:
      case NAVDIR_LEFT:
      case NAVDIR_PREVIOUS:
      case NAVDIR_DOWN:
      case NAVDIR_RIGHT:
      case NAVDIR_NEXT: {
        // Vertical and horizontal directions are treated alike, whatever the layout: down, right
        // and next go forward, the rest go back.
        const bool forward = Direction == NAVDIR_DOWN || Direction == NAVDIR_RIGHT || Direction == NAVDIR_NEXT;
        if (TrpTBItemViewer* next = Neighbour(forward); next != nullptr) found = next->ViewerAccObject();
        break;
      }
      case NAVDIR_FIRSTCHILD:
      case NAVDIR_LASTCHILD:
        // First and last child are the same object, as an open submenu is the only child.
        if (SubmenuOpen() && Viewer->View()->PoppedView() != nullptr) found = Viewer->View()->PoppedView()->ViewAccObject();
        break;
      default: break;
    }
    End = VariantOfDispatch(found);
    return found != nullptr ? S_OK : S_FALSE;
  });
}

HRESULT TrpTBItemViewerAccObject::accHitTest(LONG Left, LONG Top, VARIANT& Child) {
  return AccGuarded([&] {
    if (Viewer == nullptr) return E_FAIL;
    // PtInRect leaves out the right and bottom edges, so with Bounds from 5 to 45 across, x = 44
    // hits and x = 45 misses.
    const bool inside = PtInRect(&Viewer->Bounds, ClientPoint(Left, Top)) != FALSE;
    Child = inside ? VariantOfI4(CHILDID_SELF) : VARIANT{};
    return inside ? S_OK : S_FALSE;
  });
}

HRESULT TrpTBItemViewerAccObject::accDoDefaultAction(const VARIANT& Child) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, Viewer != nullptr); hr != S_OK) return hr;
    if (!IsAvailable(Viewer)) return E_FAIL;
    TrpTBView* view = Viewer->View();
    if (SubmenuOpen()) {
      // Closing happens at once, while running the item is posted. The cancel is queued only from
      // a view that is not itself a popup, so closing a nested submenu asks for no cancel.
      view->DismissPopups();
      if (InMenuLoop(view) && !view->InPopup) view->QueueCancel();
    } else {
      view->SetHot(Viewer);
      view->ScrollHotIntoView();
      Viewer->PostAccAction(true);
    }
    return S_OK;
  });
}
