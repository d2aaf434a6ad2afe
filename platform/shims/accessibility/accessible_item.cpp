/*
 * Answers accessibility calls for a part of a window that has no window of its own, by asking the
 * installed lister afresh each time. An item object stores just its place and a pointer to the
 * window's standard object, so most methods start with Current, which checks the child id and
 * fetches the description, and return its failure unchanged. Rectangles arrive in client
 * coordinates and are moved to the screen where a caller needs them. The free functions guard the
 * lister against dead windows and bad places, and the standard object uses them too.
 */
#include "platform/shims/accessibility/accessible_item.h"

#include "platform/gdi/objects/geometry.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"

namespace {

// Borrowed, not copied: an installed lister must stay alive until another one, or null, replaces
// it.
const TAccItemLister* lister = nullptr;

}  // namespace

const TAccItemLister* SetAccessibleItemLister(const TAccItemLister* l) {
  const TAccItemLister* old = lister;
  lister = l;
  return old;
}

std::size_t AccessibleItemCount(HWND hwnd) {
  // No lister, no Count function and a dead window all read as zero items, so loops over the count
  // simply do not run.
  return lister != nullptr && lister->Count != nullptr && IsWindow(hwnd) ? lister->Count(hwnd) : 0;
}

bool DescribeAccessibleItem(HWND hwnd, std::size_t index, TAccItem& item) {
  // The count is asked again on each call, so a place that was valid a moment ago is refused once
  // the list has shrunk: with 3 items, place 3 fails before Describe is reached.
  return lister != nullptr && lister->Describe != nullptr && IsWindow(hwnd) && index < lister->Count(hwnd) &&
         lister->Describe(hwnd, index, item);
}

std::optional<std::size_t> FocusedAccessibleItem(HWND hwnd) {
  // For a dead window the scan finds a count of 0 and answers none, so this one fallback serves
  // all three cases.
  if (lister == nullptr || lister->Focused == nullptr || !IsWindow(hwnd)) return FirstFocusedItem(hwnd);
  const std::optional<std::size_t> index = lister->Focused(hwnd);
  // A place past the present count is dropped here, which keeps get_accFocus from making an object
  // for an item that does not exist.
  return index && *index < AccessibleItemCount(hwnd) ? index : std::nullopt;
}

std::optional<std::size_t> FirstFocusedItem(HWND hwnd) {
  const std::size_t count = AccessibleItemCount(hwnd);
  for (std::size_t i = 0; i < count; ++i) {
    TAccItem item;
    // An item that vanishes during the loop fails to describe and is passed over.
    if (DescribeAccessibleItem(hwnd, i, item) && (item.Description.State & STATE_SYSTEM_FOCUSED) != 0) return i;
  }
  return std::nullopt;
}

UINT AccessibleItemActionMessage() {
  // A registered message has no compile-time value, so whoever handles it must compare with this
  // function's result. The name is registered on the first call and the number kept.
  static const UINT message = RegisterWindowMessageA("PrAccessibleItemAction");
  return message;
}

void NotifyItemEvent(DWORD event, HWND hwnd, std::size_t index) {
  // The child id counts the child windows visible at this moment, so it is worked out per event
  // and not stored.
  if (IsWindow(hwnd)) NotifyWinEvent(event, hwnd, OBJID_CLIENT, AccessibleItemChildId(hwnd, index));
}

void NotifyItemFocus(HWND hwnd, std::size_t index) { NotifyItemEvent(EVENT_OBJECT_FOCUS, hwnd, index); }

HRESULT TAccessibleItem::Current(const VARIANT& Child, TAccItem& Item) const {
  // The child id is judged first, so a wrong one answers E_INVALIDARG even after CutOff.
  if (Child.vt != VT_I4 || Child.lVal != CHILDID_SELF) return E_INVALIDARG;
  return window_ != nullptr && DescribeAccessibleItem(window_->Window(), index_, Item) ? S_OK : E_FAIL;
}

HRESULT TAccessibleItem::NoText(const VARIANT& Child, TOleText& Text) const {
  // Cleared before the check, so a failure does not leave the caller's old text in place.
  Text.reset();
  TAccItem item;
  const HRESULT r = Current(Child, item);
  return r == S_OK ? S_FALSE : r;
}

TRect TAccessibleItem::ScreenBounds(const TAccItem& Item) const {
  TPoint origin{0, 0};
  // The client area's corner is mapped to the screen and then added: a corner at (100, 50) moves
  // an item at (10, 20) to (110, 70).
  ClientToScreen(window_->Window(), &origin);
  TRect r = Item.Bounds;
  OffsetRect(&r, origin.X, origin.Y);
  return r;
}

HRESULT TAccessibleItem::get_accParent(TInterfacePtr<IOleDispatch>& Parent) {
  Parent = nullptr;
  TAccItem item;
  if (const HRESULT r = Current(VariantOfI4(CHILDID_SELF), item); r != S_OK) return r;
  // The parent is the window's standard object itself; the window is not asked through
  // WM_GETOBJECT here.
  Parent = window_;
  return S_OK;
}

HRESULT TAccessibleItem::get_accChildCount(LONG* Count) {
  TAccItem item;
  if (const HRESULT r = Current(VariantOfI4(CHILDID_SELF), item); r != S_OK) return r;
  *Count = 0;
  return S_OK;
}

HRESULT TAccessibleItem::get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) {
  Result = nullptr;
  if (Child.vt != VT_I4) return E_INVALIDARG;
  TAccItem item;
  if (const HRESULT r = Current(VariantOfI4(CHILDID_SELF), item); r != S_OK) return r;
  // An item is a leaf, so no id but its own resolves. Liveness is tested before this, so a
  // vanished item answers E_FAIL for any integer id.
  if (Child.lVal != CHILDID_SELF) return E_INVALIDARG;
  Result = this;
  return S_OK;
}

HRESULT TAccessibleItem::get_accName(const VARIANT& Child, TOleText& Name) {
  TAccItem item;
  if (const HRESULT r = Current(Child, item); r != S_OK) return r;
  Name = item.Description.Name;
  return S_OK;
}

HRESULT TAccessibleItem::get_accValue(const VARIANT& Child, TOleText& Value) {
  TAccItem item;
  if (const HRESULT r = Current(Child, item); r != S_OK) return r;
  Value = item.Description.Value;
  return Value ? S_OK : S_FALSE;
}

HRESULT TAccessibleItem::get_accDescription(const VARIANT& Child, TOleText& Description) {
  return NoText(Child, Description);
}

HRESULT TAccessibleItem::get_accRole(const VARIANT& Child, VARIANT& Role) {
  TAccItem item;
  if (const HRESULT r = Current(Child, item); r != S_OK) return r;
  Role = VariantOfI4(item.Description.Role);
  return S_OK;
}

HRESULT TAccessibleItem::get_accState(const VARIANT& Child, VARIANT& State) {
  TAccItem item;
  if (const HRESULT r = Current(Child, item); r != S_OK) return r;
  LONG state = item.Description.State | InheritedItemStates(window_->Window());
  // An item scrolled out of the window's client area is not seen.
  TRect client{}, seen{};
  GetClientRect(window_->Window(), &client);
  // Both rectangles are in client coordinates, so they compare directly. Edges that merely touch
  // do not intersect: in a client area 200 wide, an item from 200 to 260 is invisible.
  if (!IntersectRect(&seen, &client, &item.Bounds)) state |= STATE_SYSTEM_INVISIBLE;
  State = VariantOfI4(state);
  return S_OK;
}

HRESULT TAccessibleItem::get_accHelp(const VARIANT& Child, TOleText& Help) { return NoText(Child, Help); }

HRESULT TAccessibleItem::get_accHelpTopic(TOleText& HelpFile, const VARIANT& Child, LONG* Topic) {
  *Topic = 0;
  return NoText(Child, HelpFile);
}

HRESULT TAccessibleItem::get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) {
  return NoText(Child, Shortcut);
}

HRESULT TAccessibleItem::get_accFocus(VARIANT& Focus) {
  Focus = VARIANT{};
  TAccItem item;
  if (const HRESULT r = Current(VariantOfI4(CHILDID_SELF), item); r != S_OK) return r;
  // The focus bit comes from the lister's description, not from GetFocus, as an item has no window
  // that could hold the focus.
  if ((item.Description.State & STATE_SYSTEM_FOCUSED) == 0) return S_FALSE;
  Focus = VariantOfI4(CHILDID_SELF);
  return S_OK;
}

HRESULT TAccessibleItem::get_accSelection(VARIANT& Selection) {
  Selection = VARIANT{};
  return S_FALSE;
}

HRESULT TAccessibleItem::get_accDefaultAction(const VARIANT& Child, TOleText& Action) {
  TAccItem item;
  if (const HRESULT r = Current(Child, item); r != S_OK) return r;
  Action.reset();
  // accDoDefaultAction makes the same test, so an item that names no action also refuses to run
  // one.
  if (item.DefaultAction.empty()) return S_FALSE;
  Action = item.DefaultAction;
  return S_OK;
}

HRESULT TAccessibleItem::accSelect(LONG, const VARIANT& Child) {
  TAccItem item;
  const HRESULT r = Current(Child, item);
  // The flags are not looked at: a live item refuses each kind of selection, while a bad child id
  // or a vanished item keeps its own error.
  return r == S_OK ? DISP_E_MEMBERNOTFOUND : r;
}

HRESULT TAccessibleItem::accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, const VARIANT& Child) {
  TAccItem item;
  if (const HRESULT r = Current(Child, item); r != S_OK) return r;
  const TRect r = ScreenBounds(item);
  *Left = r.Left;
  *Top = r.Top;
  *Width = r.Right - r.Left;
  *Height = r.Bottom - r.Top;
  return S_OK;
}

HRESULT TAccessibleItem::accNavigate(LONG, const VARIANT& Start, VARIANT& End) {
  End = VARIANT{};
  TAccItem item;
  const HRESULT r = Current(Start, item);
  return r == S_OK ? S_FALSE : r;
}

HRESULT TAccessibleItem::accHitTest(LONG Left, LONG Top, VARIANT& Child) {
  Child = VARIANT{};
  TAccItem item;
  if (const HRESULT r = Current(VariantOfI4(CHILDID_SELF), item); r != S_OK) return r;
  const TRect r = ScreenBounds(item);
  // The right and bottom edges lie outside: an item spanning 110 to 150 contains 149 but not 150.
  if (!PtInRect(&r, TPoint{Left, Top})) return S_FALSE;
  Child = VariantOfI4(CHILDID_SELF);
  return S_OK;
}

HRESULT TAccessibleItem::accDoDefaultAction(const VARIANT& Child) {
  TAccItem item;
  if (const HRESULT r = Current(Child, item); r != S_OK) return r;
  if (item.DefaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
  // S_OK means the message was queued, not that the action ran. The message carries a place, so if
  // the list changes before it is handled, that place may hold another item.
  return PostMessageW(window_->Window(), AccessibleItemActionMessage(), index_, 0) ? S_OK : E_FAIL;
}

HRESULT TAccessibleItem::put_accName(const VARIANT&, const TOleText&) { return S_FALSE; }

HRESULT TAccessibleItem::put_accValue(const VARIANT&, const TOleText&) { return S_FALSE; }
