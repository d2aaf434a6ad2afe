/*
 * Presents a window to accessibility clients as one object whose children are its visible child
 * windows followed by its windowless items. Name, role, value and action come from DescribeWindow,
 * while states, position, focus and hit tests also consult the live window tree. Check, or the
 * same handle test written out, guards the methods that read the window. Child ids depend on the
 * order and count that VisibleChildren gives, so counting, lookup and event ids must all go
 * through it. CutOff ends the object's link to its window and items while clients may still hold
 * references.
 */
#include "platform/shims/accessibility/standard_accessible.h"

#include <utility>
#include <vector>

#include "platform/gdi/objects/geometry.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

TAccDescriber describer = nullptr;

bool IsTopLevel(HWND hwnd) { return GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow(); }

// The window layer's own answer: the window text, and a role from the window's place.
TAccDescription DefaultDescription(HWND hwnd) {
  TAccDescription d;
  d.Name = StripAccelerator(WindowText(hwnd), &d.Accelerator);
  if (IsTopLevel(hwnd)) d.Role = TopLevelRole(hwnd);
  return d;
}

// Bottom of the z-order first: the order the windows were made in, which is the class library's
// order of its controls (it stacks each later control above the earlier ones).
std::vector<HWND> VisibleChildren(HWND hwnd) {
  std::vector<HWND> children;
  const HWND top = GetWindow(hwnd, GW_CHILD);
  // GW_CHILD gives the topmost child, so the walk jumps to the last sibling and climbs back up.
  // The test reads the child's own WS_VISIBLE bit, so hiding the parent does not change the list
  // or the child ids.
  for (HWND c = top != nullptr ? GetWindow(top, GW_HWNDLAST) : nullptr; c != nullptr; c = GetWindow(c, GW_HWNDPREV))
    if ((GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE) != 0) children.push_back(c);
  return children;
}

bool TakesKeyboard(HWND hwnd) {
  // A top-level window counts without WS_TABSTOP, a style that matters to child controls.
  return IsTopLevel(hwnd) || (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
}

// A text the object may lack: S_FALSE, and none, for an empty one.
HRESULT TextOrNone(std::u16string Text, TOleText& Out) {
  // Out is left untouched for an empty text, so callers must reset it beforehand.
  if (Text.empty()) return S_FALSE;
  Out = std::move(Text);
  return S_OK;
}

bool EnabledChain(HWND hwnd) {
  // IsWindowEnabled reports a window's own flag alone, so each ancestor below the desktop is asked
  // as well.
  for (HWND w = hwnd; w != nullptr && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT))
    if (!IsWindowEnabled(w)) return false;
  return true;
}

}  // namespace

LONG InheritedItemStates(HWND hwnd) {
  LONG state = 0;
  if (!EnabledChain(hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (!IsWindowVisible(hwnd) || user::IsWindowOutOfSight(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
  return state;
}

LONG TopLevelRole(HWND hwnd) {
  const HWND owner = GetWindow(hwnd, GW_OWNER);
  return owner != nullptr && IsWindowVisible(owner) ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_WINDOW;
}

TAccDescriber SetAccessibleDescriber(TAccDescriber d) {
  TAccDescriber old = describer;
  describer = d;
  return old;
}

std::u16string WindowText(HWND hwnd) {
  // The extra character is room for the terminator, which the resize below removes: "Save" gets a
  // buffer of 5, the copy returns 4, and 4 characters remain.
  std::u16string text(size_t(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  return text;
}

TAccDescription DescribeWindow(HWND hwnd) {
  TAccDescription d;
  // When the describer declines, anything it had already filled in is dropped, because the default
  // answer starts from a fresh description.
  if (describer != nullptr && describer(hwnd, d)) return d;
  return DefaultDescription(hwnd);
}

std::u16string StripAccelerator(const std::u16string& caption, char16_t* accelerator) {
  std::u16string plain;
  *accelerator = 0;
  for (size_t i = 0; i < caption.size(); ++i) {
    // "Save && E&xit" becomes "Save & Exit" with accelerator x: the doubled mark yields one "&",
    // and the mark before x is skipped. The first marked character wins, and a lone "&" at the
    // very end stays in the text.
    if (caption[i] == u'&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != u'&' && *accelerator == 0) *accelerator = caption[i];
    }
    plain += caption[i];
  }
  return plain;
}

UINT AccessibleActionMessage() {
  static const UINT message = RegisterWindowMessageA("PrAccessibleAction");
  return message;
}

TStandardAccessible::TStandardAccessible(HWND hwnd) : hwnd_(hwnd) {}

// Clients can hold items longer than this object lives, and each item points back here uncounted,
// so the pointers are cleared before the memory goes.
TStandardAccessible::~TStandardAccessible() {
  for (const TInterfacePtr<TAccessibleItem>& item : items_)
    if (item) item->CutOff();
}

void TStandardAccessible::CutOff() {
  hwnd_ = nullptr;
  for (const TInterfacePtr<TAccessibleItem>& item : items_)
    if (item) item->CutOff();
  // Clearing drops this object's references only, so the items had to be cut off first.
  items_.clear();
}

// Ids start at 1 because CHILDID_SELF is 0: with 2 visible child windows, the item at place 0 has
// id 3. Showing or hiding a child window shifts the ids of all items.
LONG AccessibleItemChildId(HWND hwnd, size_t Index) { return LONG(VisibleChildren(hwnd).size() + Index + 1); }

TAccessibleItem* TStandardAccessible::Item(size_t Index) {
  // The list may have gaps: asking for place 5 first makes six slots and fills the last. This is
  // why the loops over items_ test for null.
  if (items_.size() <= Index) items_.resize(Index + 1);
  if (!items_[Index]) items_[Index] = TInterfacePtr<TAccessibleItem>(new TAccessibleItem(this, Index));
  return items_[Index].get();
}

HRESULT TStandardAccessible::Check(const VARIANT& Child) const {
  // A wrong child id is reported before a dead window, so it answers E_INVALIDARG in either case.
  if (Child.vt != VT_I4 || Child.lVal != CHILDID_SELF) return E_INVALIDARG;
  return hwnd_ != nullptr && IsWindow(hwnd_) ? S_OK : E_FAIL;
}

LONG TStandardAccessible::States() const {
  LONG state = DescribeWindow(hwnd_).State;
  const bool enabled = EnabledChain(hwnd_);
  if (!enabled) state |= STATE_SYSTEM_UNAVAILABLE;
  // Focusable is added only for a window that is in sight, enabled along its whole chain and takes
  // the keyboard.
  if (!IsWindowVisible(hwnd_) || user::IsWindowOutOfSight(hwnd_)) state |= STATE_SYSTEM_INVISIBLE;
  else if (enabled && TakesKeyboard(hwnd_)) state |= STATE_SYSTEM_FOCUSABLE;
  // A top-level window also counts as focused while it is active, even when the keyboard focus
  // sits in one of its children.
  if (GetFocus() == hwnd_ || (IsTopLevel(hwnd_) && GetActiveWindow() == hwnd_)) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

HRESULT TStandardAccessible::get_accParent(TInterfacePtr<IOleDispatch>& Parent) {
  Parent = nullptr;
  if (hwnd_ == nullptr || !IsWindow(hwnd_)) return E_FAIL;
  if (IsTopLevel(hwnd_)) return S_FALSE;
  // Asking for the parent's client object lets a parent with an object of its own answer with that
  // one.
  return AccessibleObjectFromWindow(GetAncestor(hwnd_, GA_PARENT), DWORD(OBJID_CLIENT), IID_IDispatch, Parent);
}

HRESULT TStandardAccessible::get_accChildCount(LONG* Count) {
  if (hwnd_ == nullptr || !IsWindow(hwnd_)) return E_FAIL;
  *Count = LONG(VisibleChildren(hwnd_).size() + AccessibleItemCount(hwnd_));
  return S_OK;
}

HRESULT TStandardAccessible::get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) {
  Result = nullptr;
  if (Child.vt != VT_I4) return E_INVALIDARG;
  if (hwnd_ == nullptr || !IsWindow(hwnd_)) return E_FAIL;
  if (Child.lVal == CHILDID_SELF) {
    Result = this;
    return S_OK;
  }
  const std::vector<HWND> children = VisibleChildren(hwnd_);
  // Tested before the casts below, where a negative id would turn into a huge unsigned number.
  if (Child.lVal < 1) return E_INVALIDARG;
  if (size_t(Child.lVal) <= children.size())
    return AccessibleObjectFromWindow(children[size_t(Child.lVal) - 1], DWORD(OBJID_CLIENT), IID_IDispatch, Result);
  // With 2 visible child windows and 3 items, ids 1 and 2 are windows and 3 to 5 are items. Id 4
  // gives place 4 - 2 - 1 = 1, and id 6 gives place 3, which the next test refuses.
  const size_t item = size_t(Child.lVal) - children.size() - 1;
  if (item >= AccessibleItemCount(hwnd_)) return E_INVALIDARG;
  Result = Item(item);
  return S_OK;
}

HRESULT TStandardAccessible::get_accName(const VARIANT& Child, TOleText& Name) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  // An empty name still answers S_OK, unlike an empty description or default action.
  Name = DescribeWindow(hwnd_).Name;
  return S_OK;
}

HRESULT TStandardAccessible::get_accValue(const VARIANT& Child, TOleText& Value) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  Value = DescribeWindow(hwnd_).Value;
  return Value ? S_OK : S_FALSE;
}

HRESULT TStandardAccessible::get_accDescription(const VARIANT& Child, TOleText& Description) {
  Description.reset();
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  return TextOrNone(DescribeWindow(hwnd_).Description, Description);
}

HRESULT TStandardAccessible::get_accRole(const VARIANT& Child, VARIANT& Role) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  Role = VariantOfI4(DescribeWindow(hwnd_).Role);
  return S_OK;
}

HRESULT TStandardAccessible::get_accState(const VARIANT& Child, VARIANT& State) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  State = VariantOfI4(States());
  return S_OK;
}

HRESULT TStandardAccessible::get_accHelp(const VARIANT& Child, TOleText& Help) {
  Help.reset();
  // No help is offered, so a live window answers S_FALSE and Check supplies the error otherwise.
  return Check(Child) == S_OK ? S_FALSE : Check(Child);
}

HRESULT TStandardAccessible::get_accHelpTopic(TOleText& HelpFile, const VARIANT& Child, LONG* Topic) {
  HelpFile.reset();
  *Topic = 0;
  return Check(Child) == S_OK ? S_FALSE : Check(Child);
}

HRESULT TStandardAccessible::get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  const char16_t key = DescribeWindow(hwnd_).Accelerator;
  if (key == 0) {
    Shortcut.reset();
    return S_FALSE;
  }
  // The key keeps the case it has in the caption: "&File" gives "Alt+F", "E&xit" gives "Alt+x".
  Shortcut = u"Alt+" + std::u16string(1, key);
  return S_OK;
}

HRESULT TStandardAccessible::get_accFocus(VARIANT& Focus) {
  Focus = VARIANT{};
  if (hwnd_ == nullptr || !IsWindow(hwnd_)) return E_FAIL;
  const HWND focus = GetFocus();
  // The window's own focus is refined to an item when one has it; FocusedAccessibleItem has
  // already dropped places beyond the count.
  if (focus == hwnd_) {
    const std::optional<size_t> item = FocusedAccessibleItem(hwnd_);
    Focus = item ? VariantOfDispatch(Item(*item)) : VariantOfI4(CHILDID_SELF);
    return S_OK;
  }
  // IsChild accepts descendants at any depth, so the object answered need not be a direct child.
  if (focus == nullptr || !IsChild(hwnd_, focus)) return S_FALSE;
  TInterfacePtr<IOleDispatch> object;
  if (FAILED(AccessibleObjectFromWindow(focus, DWORD(OBJID_CLIENT), IID_IDispatch, object))) return S_FALSE;
  Focus = VariantOfDispatch(object.get());
  return S_OK;
}

HRESULT TStandardAccessible::get_accSelection(VARIANT& Selection) {
  Selection = VARIANT{};
  return S_FALSE;
}

HRESULT TStandardAccessible::get_accDefaultAction(const VARIANT& Child, TOleText& Action) {
  Action.reset();
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  return TextOrNone(DescribeWindow(hwnd_).DefaultAction, Action);
}

HRESULT TStandardAccessible::accSelect(LONG Flags, const VARIANT& Child) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  // An exact match is required: taking the focus combined with any other selection flag is refused
  // too.
  if (Flags != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
  // SetFocus answers the window that had the focus before, which is null if none had it, so
  // GetFocus is asked as well before reporting S_FALSE.
  return SetFocus(hwnd_) != nullptr || GetFocus() == hwnd_ ? S_OK : S_FALSE;
}

HRESULT TStandardAccessible::accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, const VARIANT& Child) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  TRect r{};
  // A described place is already in screen coordinates, as is the rectangle from GetWindowRect, so
  // neither needs converting.
  if (const std::optional<TRect> place = DescribeWindow(hwnd_).Place) r = *place;
  else GetWindowRect(hwnd_, &r);
  *Left = r.Left;
  *Top = r.Top;
  *Width = r.Right - r.Left;
  *Height = r.Bottom - r.Top;
  return S_OK;
}

HRESULT TStandardAccessible::accNavigate(LONG, const VARIANT& Start, VARIANT& End) {
  End = VARIANT{};
  if (const HRESULT r = Check(Start); r != S_OK) return r;
  return S_FALSE;
}

HRESULT TStandardAccessible::accHitTest(LONG Left, LONG Top, VARIANT& Child) {
  Child = VARIANT{};
  if (hwnd_ == nullptr || !IsWindow(hwnd_)) return E_FAIL;
  TRect r{};
  GetWindowRect(hwnd_, &r);
  // The whole window counts here, borders and caption included, with the right and bottom edges
  // outside.
  if (Left < r.Left || Left >= r.Right || Top < r.Top || Top >= r.Bottom) return S_FALSE;
  TPoint point{Left, Top};
  ScreenToClient(hwnd_, &point);
  // This looks at direct children only and expects client coordinates. A deeper window is found by
  // asking the returned object in turn. Skipping invisible windows agrees with VisibleChildren.
  const HWND under = ChildWindowFromPointEx(hwnd_, point, CWP_SKIPINVISIBLE);
  // Null means the point is outside the client area, for example on the caption, and still belongs
  // to this window.
  if (under == nullptr || under == hwnd_) {
    Child = VariantOfI4(CHILDID_SELF);
    const size_t count = AccessibleItemCount(hwnd_);
    for (size_t i = 0; i < count; ++i) {
      TAccItem item;
      // Items are tried from place 0 up and the first one containing the point wins, so among
      // overlapping items the lowest place is answered.
      if (DescribeAccessibleItem(hwnd_, i, item) && PtInRect(&item.Bounds, point)) {
        Child = VariantOfDispatch(Item(i));
        break;
      }
    }
    return S_OK;
  }
  TInterfacePtr<IOleDispatch> object;
  if (FAILED(AccessibleObjectFromWindow(under, DWORD(OBJID_CLIENT), IID_IDispatch, object))) return E_UNEXPECTED;
  Child = VariantOfDispatch(object.get());
  return S_OK;
}

// Posted, as an item's: a dialog the action opens does not run inside the client's call.
HRESULT TStandardAccessible::accDoDefaultAction(const VARIANT& Child) {
  if (const HRESULT r = Check(Child); r != S_OK) return r;
  // Refused before posting, so the window gets no message for an action it does not name.
  if (DescribeWindow(hwnd_).DefaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
  return PostMessageW(hwnd_, AccessibleActionMessage(), 0, 0) ? S_OK : E_FAIL;
}

// Writing is turned down without reading the arguments or touching the window; the same holds for
// the value below.
HRESULT TStandardAccessible::put_accName(const VARIANT&, const TOleText&) { return S_FALSE; }

HRESULT TStandardAccessible::put_accValue(const VARIANT&, const TOleText&) { return S_FALSE; }
