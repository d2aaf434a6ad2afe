// The standard accessible object of a window: what a screen reader learns of a window that does
// not answer WM_GETOBJECT with an object of its own.
//
// Role, name, value, the control's own state bits, its keyboard shortcut ("Alt+" and its
// accelerator) and its default action come from the window's describer: the class
// library installs one that knows its controls (a button's caption, an edit's text and the label
// that names it, a check box's state); without it the window layer's answer is used (the window
// text as name, a top-level window as window or dialog, any other as client).  The object adds
// the window's own states: unavailable when it or an ancestor is disabled, invisible when it or an
// ancestor is hidden, focusable when it takes the keyboard, focused when it has it.
//
// Children are the window's visible child windows from the bottom of the z-order up (the order
// they were made in, which is the class library's order of its controls), each as the object that
// window answers (AccessibleObjectFromWindow with
// OBJID_CLIENT: its own, or its standard one), then the window's items: the parts it draws
// without a window of their own (a tree's nodes, a status bar's panels, a grid's cells, a label),
// which the item lister knows (accessible_item.h).  The focus of a window that has the keyboard is
// its item that has the focus (a list's caret item, a tree's selected node: FocusedAccessibleItem),
// else the window itself.  The default action reaches the window later, from its message queue, as
// AccessibleActionMessage().  One object per window while the window lives
// (StandardAccessibleOf), one per item place; once the window is gone every call answers E_FAIL.
// Interface thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/shims/ole/accessible.h"

// An editable text (the toolbar's edit viewer names the same role for its items).
inline constexpr LONG ROLE_SYSTEM_TEXT = 42;

struct TAccDescription {
  LONG Role = ROLE_SYSTEM_CLIENT;
  std::u16string Name;                    // without accelerator marks
  std::optional<std::u16string> Value;    // none: the control has no value
  LONG State = 0;                         // the control's own bits (checked, read-only, ...)
  char16_t Accelerator = 0;               // the key that Alt goes with to act on it, 0: none
  std::u16string DefaultAction;           // what its default action does ("Press"), empty: none
  std::optional<TRect> Place;             // on the screen; none: its window's (a window of no size
                                          // standing for what another shows: the preview's page)
};

// Fills `description` for the window; false leaves the window to the window layer's answer.
using TAccDescriber = bool (*)(HWND hwnd, TAccDescription& description);
// The describer of the class library (null: none); answers the previous one.
TAccDescriber SetAccessibleDescriber(TAccDescriber describer);
// A top-level window's role: a dialog over a shown owner, else a window.
LONG TopLevelRole(HWND hwnd);
// The describer's answer, or the window layer's.
TAccDescription DescribeWindow(HWND hwnd);
// The window's text, as a reader is told it.
std::u16string WindowText(HWND hwnd);
// A caption's text without its accelerator marks ("&&" is one "&"); `accelerator` gets the marked
// character, 0 when none.
std::u16string StripAccelerator(const std::u16string& caption, char16_t* accelerator);
// The message posted to a window to run its own default action (the describer names it).
UINT AccessibleActionMessage();

class TAccessibleItem;

class TStandardAccessible final : public TAccessibleObject {
 public:
  explicit TStandardAccessible(HWND hwnd);   // out of line, as the items' type is complete only there
  ~TStandardAccessible() override;
  HWND Window() const { return hwnd_; }
  // The window is gone: every call answers E_FAIL from now on, its items' too.
  void CutOff();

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
  // S_OK for CHILDID_SELF of a live window; E_INVALIDARG for another child; E_FAIL when gone.
  HRESULT Check(const VARIANT& Child) const;
  LONG States() const;
  // The object of the item at Index, made on first use and kept for that place.
  TAccessibleItem* Item(size_t Index);

  HWND hwnd_;
  std::vector<TInterfacePtr<TAccessibleItem>> items_;
};

// The window's own states that its items share: unavailable and invisible.
LONG InheritedItemStates(HWND hwnd);
// The child id of the window's item at Index (after its visible child windows), found without
// making the window's object.
LONG AccessibleItemChildId(HWND hwnd, size_t Index);
