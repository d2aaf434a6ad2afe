/*
 * Answers accessibility clients for a whole view by reading the live view at each call; the only
 * state kept here is the View pointer. Methods that use the view test that pointer first, because
 * the private helpers dereference it unchecked. Children are numbered by counting the viewers that
 * are accessible at that moment, so a number can mean another item once the view changes. Parent
 * and child answers link the objects into a tree: host window, view, viewer, then the popup view
 * that the viewer opened.
 */
#include "toolbar/accessibility/rp_tb_view_acc.h"

#include "platform/gdi/objects/geometry.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/accessibility/rp_tb_viewer_acc.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// Turns the yes or no of the lookup into an HRESULT, so a window without a standard object answers
// E_UNEXPECTED.
HRESULT WindowObjectOrFail(HWND Wnd, TInterfacePtr<IOleDispatch>& Result) {
  return AccObjectFromWindow(Wnd, Result) ? S_OK : E_UNEXPECTED;
}

}  // namespace

// Clients expect a size, not the far corner: the rectangle 10, 20, 110, 45 gives left 10, top 20,
// width 100, height 25.
void AccRectResult(const TRect& R, LONG* Left, LONG* Top, LONG* Width, LONG* Height) {
  *Left = R.Left;
  *Top = R.Top;
  *Width = R.Right - R.Left;
  *Height = R.Bottom - R.Top;
}

TrpTBViewAccObject::~TrpTBViewAccObject() {
  // View is still set only when the object dies before its view; the view must then drop its
  // pointer to it.
  if (View != nullptr) View->ForgetAccObject();
}

HWND TrpTBViewAccObject::HostWnd() const {
  auto* host = dynamic_cast<TWinControl*>(View->HostControl());
  return host != nullptr ? host->Handle() : nullptr;
}

// Must use the same test as ChildViewer, or the count would disagree with the numbers that
// ChildViewer accepts.
LONG TrpTBViewAccObject::ChildCount() const {
  LONG count = 0;
  for (Integer i = 0; i < View->ViewerCount(); ++i)
    if (View->Viewers(i)->AccessibleNow()) ++count;
  return count;
}

TrpTBItemViewer* TrpTBViewAccObject::ChildViewer(LONG N) const {
  for (Integer i = 0; i < View->ViewerCount() && N > 0; ++i) {
    TrpTBItemViewer* viewer = View->Viewers(i);
    // N drops only on accessible viewers. With A, a hidden B and C, N = 2 falls to 1 at A, skips B
    // and reaches 0 at C, which is returned. An N of 0 or less never enters the loop and gives
    // null.
    if (viewer->AccessibleNow() && --N == 0) return viewer;
  }
  return nullptr;
}

HRESULT TrpTBViewAccObject::ChildObject(LONG N, TInterfacePtr<IOleDispatch>& Result) {
  TrpTBItemViewer* viewer = ChildViewer(N);
  if (viewer == nullptr) return E_INVALIDARG;
  auto* controlItem = dynamic_cast<TrpTBControlItem*>(viewer->Item());
  auto* control = controlItem != nullptr ? dynamic_cast<TWinControl*>(controlItem->Control()) : nullptr;
  // A control whose window does not exist yet is described by its viewer's object instead, so
  // asking for a child creates no window here.
  if (control != nullptr && control->HandleAllocated()) return WindowObjectOrFail(control->WindowHandle(), Result);
  Result = viewer->ViewerAccObject();
  return S_OK;
}

HRESULT TrpTBViewAccObject::get_accParent(TInterfacePtr<IOleDispatch>& Parent) {
  return AccGuarded([&] {
    if (View == nullptr) return E_FAIL;
    TrpTBView* upper = View->UpperView();
    // A popup hangs under the item that opened it, not under its own window; a view with no such
    // item reports its host window's standard object.
    if (upper != nullptr && upper->PoppedViewer() != nullptr) {
      Parent = upper->PoppedViewer()->ViewerAccObject();
      return S_OK;
    }
    return WindowObjectOrFail(HostWnd(), Parent);
  });
}

HRESULT TrpTBViewAccObject::get_accChildCount(LONG* Count) {
  return AccGuarded([&] {
    if (View == nullptr) return E_FAIL;
    *Count = ChildCount();
    return S_OK;
  });
}

HRESULT TrpTBViewAccObject::get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) {
  return AccGuarded([&] {
    if (Child.vt != VT_I4) return E_INVALIDARG;
    if (View == nullptr) return E_FAIL;
    // CHILDID_SELF is 0, so it never collides with the children, which count from 1.
    if (Child.lVal == CHILDID_SELF) {
      Result = this;
      return S_OK;
    }
    return ChildObject(Child.lVal, Result);
  });
}

HRESULT TrpTBViewAccObject::get_accName(const VARIANT& Child, TOleText& Name) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, View != nullptr); hr != S_OK) return hr;
    std::string caption;
    TrpTBView* upper = View->UpperView();
    // A popup is named after the item that opened it, without the accelerator marks. The host's
    // text steps in when that gives nothing, and an empty result is still answered with S_OK.
    if (upper != nullptr && upper->PoppedViewer() != nullptr) caption = StripAccelChars(upper->PoppedViewer()->Caption());
    if (caption.empty() && View->HostControl() != nullptr) caption = View->HostControl()->Text();
    return AccText(caption, Name);
  });
}

HRESULT TrpTBViewAccObject::get_accRole(const VARIANT& Child, VARIANT& Role) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, View != nullptr); hr != S_OK) return hr;
    LONG role = ROLE_SYSTEM_TOOLBAR;
    // Tested before the menu bar style, so a popup that also carries sfMenuBar is still reported
    // as a popup menu.
    if (View->InPopup) role = ROLE_SYSTEM_MENUPOPUP;
    else if ((View->ViewStyle & sfMenuBar) != 0) role = ROLE_SYSTEM_MENUBAR;
    Role = VariantOfI4(role);
    return S_OK;
  });
}

HRESULT TrpTBViewAccObject::get_accState(const VARIANT& Child, VARIANT& State) {
  const HRESULT hr = CheckAccChild(Child, View != nullptr);
  if (hr == S_OK) State = VariantOfI4(0);
  return hr;
}

HRESULT TrpTBViewAccObject::get_accHelpTopic(TOleText& HelpFile, const VARIANT&, LONG* Topic) {
  *Topic = 0;
  return NoAccText(HelpFile);
}

HRESULT TrpTBViewAccObject::get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, View != nullptr); hr != S_OK) return hr;
    // Only a menu bar has a key of its own, the Alt key; other views answer with no text.
    if ((View->ViewStyle & sfMenuBar) == 0) return NoAccText(Shortcut);
    return AccText(GetAltKeyName(), Shortcut);
  });
}

HRESULT TrpTBViewAccObject::get_accFocus(VARIANT& Focus) {
  // Focus is never reported at this level; the hot viewer's own object answers for it while the
  // menu loop runs.
  Focus = VARIANT{};
  return S_FALSE;
}

HRESULT TrpTBViewAccObject::get_accSelection(VARIANT& Selection) {
  Selection = VARIANT{};
  return S_FALSE;
}

HRESULT TrpTBViewAccObject::accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, const VARIANT& Child) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Child, View != nullptr); hr != S_OK) return hr;
    TRect r{};
    GetWindowRect(HostWnd(), &r);
    AccRectResult(r, Left, Top, Width, Height);
    return S_OK;
  });
}

HRESULT TrpTBViewAccObject::accNavigate(LONG Direction, const VARIANT& Start, VARIANT& End) {
  return AccGuarded([&] {
    if (const HRESULT hr = CheckAccChild(Start, View != nullptr); hr != S_OK) return hr;
    End = VARIANT{};
    const LONG count = ChildCount();
    // A view leads only down to its children; sibling directions answer S_FALSE with End empty.
    // Testing the count here also keeps NAVDIR_LASTCHILD from asking for child 0.
    if (count == 0 || (Direction != NAVDIR_FIRSTCHILD && Direction != NAVDIR_LASTCHILD)) return S_FALSE;
    TInterfacePtr<IOleDispatch> child;
    const HRESULT hr = ChildObject(Direction == NAVDIR_FIRSTCHILD ? 1 : count, child);
    if (hr != S_OK) return hr;
    End = VariantOfDispatch(child.get());
    return S_OK;
  });
}

HRESULT TrpTBViewAccObject::accHitTest(LONG Left, LONG Top, VARIANT& Child) {
  return AccGuarded([&] {
    if (View == nullptr) return E_FAIL;
    Child = VARIANT{};
    const HWND wnd = HostWnd();
    TRect r{};
    TPoint p{Left, Top};
    GetWindowRect(wnd, &r);
    if (!PtInRect(&r, p)) return S_FALSE;
    // The window rectangle above is in screen coordinates, but the child window and viewer lookups
    // below take client ones, so the point is converted between the two steps.
    ScreenToClient(wnd, &p);
    const HWND under = ChildWindowFromPointEx(wnd, p, CWP_SKIPINVISIBLE);
    // A child window at the point wins over the viewer beneath it. The host itself, or null for a
    // point outside its client area, means no child window was hit.
    if (under != nullptr && under != wnd) {
      TInterfacePtr<IOleDispatch> object;
      if (!AccObjectFromWindow(under, object)) return E_UNEXPECTED;
      Child = VariantOfDispatch(object.get());
      return S_OK;
    }
    TrpTBItemViewer* viewer = View->ViewerAtPoint(p);
    Child = viewer != nullptr ? VariantOfDispatch(viewer->ViewerAccObject()) : VariantOfI4(CHILDID_SELF);
    return S_OK;
  });
}
