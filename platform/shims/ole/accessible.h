// The accessibility interface: IAccessible over the four methods of an OLE dispatch interface,
// the VARIANT it passes child identifiers and answers in, its role, state, navigation and
// selection constants, and the accessibility library "OLEACC.DLL" as the library registry knows it.
//
// Conventions follow ole_interfaces.h: interfaces handed out travel in a TInterfacePtr, which holds
// the reference.  The name IDispatch belongs to the automation layer's late-bound interface
// (automation.h), so the OLE dispatch methods live in IOleDispatch.  A text answer is a TOleText:
// no value is the nil text of an interface answering S_FALSE, an empty value an empty text.
//
// "OLEACC.DLL" is the platform's accessibility layer (platform/shims/accessibility): it answers a
// window's accessible object, and the desktop bridge (backend/atspi) hands the objects to screen
// readers.  A test may put another image in its place (OverrideLibraryImage), or none.
#pragma once

#include <optional>
#include <string>

#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/non_client/scroll_bar.h"

using VARTYPE = WORD;
inline constexpr VARTYPE VT_EMPTY = 0, VT_I2 = 2, VT_I4 = 3, VT_DISPATCH = 9;

using TOleText = std::optional<std::u16string>;

class IOleDispatch;

// A tagged value: lVal for VT_I4 (iVal, its low 16 bits, for VT_I2), pdispVal for VT_DISPATCH.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  LONG lVal = 0;
  TInterfacePtr<IOleDispatch> pdispVal;
};
VARIANT VariantOfI4(LONG Value);
VARIANT VariantOfI2(std::int16_t Value);
// VT_DISPATCH holding a reference to Object (VT_EMPTY for null).
VARIANT VariantOfDispatch(IOleDispatch* Object);

class IOleDispatch : public IInterface {
 public:
  virtual HRESULT GetTypeInfoCount(UINT* Count) = 0;
  virtual HRESULT GetTypeInfo(UINT Index, DWORD Locale, void** TypeInfo) = 0;
  virtual HRESULT GetIDsOfNames(const IID& Iid, const char16_t* const* Names, UINT Count, DWORD Locale,
                                LONG* DispIds) = 0;
  virtual HRESULT Invoke(LONG DispId, const IID& Iid, DWORD Locale, WORD Flags, void* Params, VARIANT* Result,
                         void* ExcepInfo, UINT* ArgErr) = 0;

 protected:
  ~IOleDispatch() = default;
};

// Child identifiers are VT_I4: CHILDID_SELF (0) the object itself, 1.. its children.  Locations
// are screen pixels.
class IAccessible : public IOleDispatch {
 public:
  virtual HRESULT get_accParent(TInterfacePtr<IOleDispatch>& Parent) = 0;
  virtual HRESULT get_accChildCount(LONG* Count) = 0;
  virtual HRESULT get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) = 0;
  virtual HRESULT get_accName(const VARIANT& Child, TOleText& Name) = 0;
  virtual HRESULT get_accValue(const VARIANT& Child, TOleText& Value) = 0;
  virtual HRESULT get_accDescription(const VARIANT& Child, TOleText& Description) = 0;
  virtual HRESULT get_accRole(const VARIANT& Child, VARIANT& Role) = 0;
  virtual HRESULT get_accState(const VARIANT& Child, VARIANT& State) = 0;
  virtual HRESULT get_accHelp(const VARIANT& Child, TOleText& Help) = 0;
  virtual HRESULT get_accHelpTopic(TOleText& HelpFile, const VARIANT& Child, LONG* Topic) = 0;
  virtual HRESULT get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) = 0;
  virtual HRESULT get_accFocus(VARIANT& Focus) = 0;
  virtual HRESULT get_accSelection(VARIANT& Selection) = 0;
  virtual HRESULT get_accDefaultAction(const VARIANT& Child, TOleText& Action) = 0;
  virtual HRESULT accSelect(LONG Flags, const VARIANT& Child) = 0;
  virtual HRESULT accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, const VARIANT& Child) = 0;
  virtual HRESULT accNavigate(LONG Direction, const VARIANT& Start, VARIANT& End) = 0;
  virtual HRESULT accHitTest(LONG Left, LONG Top, VARIANT& Child) = 0;
  virtual HRESULT accDoDefaultAction(const VARIANT& Child) = 0;
  virtual HRESULT put_accName(const VARIANT& Child, const TOleText& Name) = 0;
  virtual HRESULT put_accValue(const VARIANT& Child, const TOleText& Value) = 0;

 protected:
  ~IAccessible() = default;
};

inline constexpr IID IID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// An accessible object of this system: its four OLE dispatch methods answer E_NOTIMPL, since the
// clients here (the desktop bridge, the tests) use the IAccessible methods directly.
class TAccessibleObject : public TOleInterfacedObject<IAccessible> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, DWORD, void**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const IID&, const char16_t* const*, UINT, DWORD, LONG*) override { return E_NOTIMPL; }
  HRESULT Invoke(LONG, const IID&, DWORD, WORD, void*, VARIANT*, void*, UINT*) override { return E_NOTIMPL; }
};

inline constexpr LONG ROLE_SYSTEM_MENUBAR = 2, ROLE_SYSTEM_ALERT = 8, ROLE_SYSTEM_WINDOW = 9, ROLE_SYSTEM_CLIENT = 10,
                      ROLE_SYSTEM_MENUPOPUP = 11, ROLE_SYSTEM_MENUITEM = 12, ROLE_SYSTEM_DIALOG = 18,
                      ROLE_SYSTEM_GROUPING = 20, ROLE_SYSTEM_SEPARATOR = 21, ROLE_SYSTEM_TOOLBAR = 22,
                      ROLE_SYSTEM_STATUSBAR = 23, ROLE_SYSTEM_TABLE = 24, ROLE_SYSTEM_LIST = 33,
                      ROLE_SYSTEM_LISTITEM = 34, ROLE_SYSTEM_OUTLINE = 35, ROLE_SYSTEM_PAGETABLIST = 60,
                      ROLE_SYSTEM_STATICTEXT = 41, ROLE_SYSTEM_PUSHBUTTON = 43,
                      ROLE_SYSTEM_CHECKBUTTON = 44, ROLE_SYSTEM_RADIOBUTTON = 45, ROLE_SYSTEM_COMBOBOX = 46,
                      ROLE_SYSTEM_BUTTONMENU = 57, ROLE_SYSTEM_DOCUMENT = 15, ROLE_SYSTEM_CELL = 29,
                      ROLE_SYSTEM_OUTLINEITEM = 36;
// A menu item the user checks and clears (it checks itself, or is checked): the extended role the
// desktop system's second accessibility interface gives it, beyond the roles above.
inline constexpr LONG IA2_ROLE_CHECK_MENU_ITEM = 0x403;
// STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_INVISIBLE and STATE_SYSTEM_PRESSED are the window layer's
// (scroll_bar.h), which answers them for scroll bars and combo box buttons too.
inline constexpr LONG STATE_SYSTEM_SELECTED = 0x2, STATE_SYSTEM_FOCUSED = 0x4,
                      STATE_SYSTEM_CHECKED = 0x10, STATE_SYSTEM_READONLY = 0x40, STATE_SYSTEM_HOTTRACKED = 0x80,
                      STATE_SYSTEM_EXPANDED = 0x200, STATE_SYSTEM_COLLAPSED = 0x400,
                      STATE_SYSTEM_FOCUSABLE = 0x100000, STATE_SYSTEM_SELECTABLE = 0x200000,
                      STATE_SYSTEM_PROTECTED = 0x20000000,
                      STATE_SYSTEM_HASPOPUP = 0x40000000;
inline constexpr LONG NAVDIR_UP = 1, NAVDIR_DOWN = 2, NAVDIR_LEFT = 3, NAVDIR_RIGHT = 4, NAVDIR_NEXT = 5,
                      NAVDIR_PREVIOUS = 6, NAVDIR_FIRSTCHILD = 7, NAVDIR_LASTCHILD = 8;
inline constexpr LONG SELFLAG_TAKEFOCUS = 1;

// The exports of "OLEACC.DLL".  LresultFromObject answers the value a WM_GETOBJECT handler
// returns for Object (a reference the client takes over).
using LresultFromObjectProc = LRESULT (*)(const IID& Iid, WPARAM WParam, IInterface* Object);
using AccessibleObjectFromWindowProc = HRESULT (*)(HWND Wnd, DWORD ObjectId, const IID& Iid,
                                                   TInterfacePtr<IOleDispatch>& Object);

// The registry's image of "OLEACC.DLL" (platform/shims/accessibility/accessibility_library.h).
TLibraryImage& AccessibilityLibraryImage();
