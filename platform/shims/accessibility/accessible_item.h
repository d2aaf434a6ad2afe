// The items of a window: parts it draws without a window of their own (a tree's nodes, a status
// bar's panels, a grid's cells, an editor's button, a label), each an accessible object of its
// own under the window's standard object, after the window's child windows.
//
// The window layer knows no items: the item lister (the class library installs one) tells how many
// a window has now and describes each by its place, 0 first, as a window is described (role,
// name, value, the item's own state bits) with its rectangle in the window's client coordinates
// and the name of its default action.  An item object stands for a place: it answers from the
// lister at each call, so it follows the window's changes; a place beyond the items the window has
// now answers E_FAIL, as an object whose window is gone does.  The default action reaches the
// window later, from its message queue, as AccessibleItemActionMessage() with the place in WParam
// (a modal dialog it opens then does not run inside the client's call).  Interface thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/shims/accessibility/standard_accessible.h"

struct TAccItem {
  TAccDescription Description;
  TRect Bounds{};                // client coordinates of the window
  std::u16string DefaultAction;  // empty: none
};

struct TAccItemLister {
  std::size_t (*Count)(HWND hwnd) = nullptr;
  // False: no item at that place now.
  bool (*Describe)(HWND hwnd, std::size_t index, TAccItem& item) = nullptr;
  // The place of the item that has the focus now, none: the window itself (null: the first item
  // whose state says focused, each item asked in turn).
  std::optional<std::size_t> (*Focused)(HWND hwnd) = nullptr;
};
// The lister of the class library (null: windows have no items); answers the previous one.
const TAccItemLister* SetAccessibleItemLister(const TAccItemLister* lister);
std::size_t AccessibleItemCount(HWND hwnd);
bool DescribeAccessibleItem(HWND hwnd, std::size_t index, TAccItem& item);
// The item that has the focus: the lister's answer, else FirstFocusedItem.
std::optional<std::size_t> FocusedAccessibleItem(HWND hwnd);
// The first item whose state says focused, each described in turn (its cost grows with the items).
std::optional<std::size_t> FirstFocusedItem(HWND hwnd);
// The message posted to a window to run the default action of its item (WParam: the place).
UINT AccessibleItemActionMessage();
// Announces `event` for the window's item at Index (NotifyWinEvent naming the item's child id):
// EVENT_OBJECT_FOCUS, the item has the focus (NotifyItemFocus); EVENT_OBJECT_LIVEREGIONCHANGED,
// its text changed as a live region's (a status panel's; heard by a reader that follows it).
void NotifyItemEvent(DWORD event, HWND hwnd, std::size_t index);
void NotifyItemFocus(HWND hwnd, std::size_t index);

class TAccessibleItem final : public TAccessibleObject {
 public:
  TAccessibleItem(TStandardAccessible* window, std::size_t index) : window_(window), index_(index) {}
  // The window's object is going: every call answers E_FAIL from now on.
  void CutOff() { window_ = nullptr; }

  HRESULT get_accParent(TInterfacePtr<IOleDispatch>& Parent) override;
  HRESULT get_accChildCount(LONG* Count) override;
  HRESULT get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) override;
  HRESULT get_accName(const VARIANT& Child, TOleText& Name) override;
  HRESULT get_accValue(const VARIANT& Child, TOleText& Value) override;
  HRESULT get_accDescription(const VARIANT& Child, TOleText& Description) override;
  HRESULT get_accRole(const VARIANT& Child, VARIANT& Role) override;
  HRESULT get_accState(const VARIANT& Child, VARIANT& State) override;
  HRESULT get_accHelp(const VARIANT& Child, TOleText& Help) override;
  HRESULT get_accHelpTopic(TOleText& HelpFile, const VARIANT& Child, LONG* Topic) override;
  HRESULT get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) override;
  HRESULT get_accFocus(VARIANT& Focus) override;
  HRESULT get_accSelection(VARIANT& Selection) override;
  HRESULT get_accDefaultAction(const VARIANT& Child, TOleText& Action) override;
  HRESULT accSelect(LONG Flags, const VARIANT& Child) override;
  HRESULT accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, const VARIANT& Child) override;
  HRESULT accNavigate(LONG Direction, const VARIANT& Start, VARIANT& End) override;
  HRESULT accHitTest(LONG Left, LONG Top, VARIANT& Child) override;
  HRESULT accDoDefaultAction(const VARIANT& Child) override;
  HRESULT put_accName(const VARIANT& Child, const TOleText& Name) override;
  HRESULT put_accValue(const VARIANT& Child, const TOleText& Value) override;

 private:
  // The item's description now; E_INVALIDARG for a child other than CHILDID_SELF, E_FAIL when the
  // window or the place is gone.
  HRESULT Current(const VARIANT& Child, TAccItem& Item) const;
  // Answers S_FALSE with no text for a live item, else Current's failure.
  HRESULT NoText(const VARIANT& Child, TOleText& Text) const;
  // The item's rectangle on the screen.
  TRect ScreenBounds(const TAccItem& Item) const;

  TStandardAccessible* window_;   // not counted: the window's object cuts its items off first
  std::size_t index_;
};
