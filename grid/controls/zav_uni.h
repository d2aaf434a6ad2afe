// The wide-text window layer: a control of the class library owns a wide (UTF-16) window, so that
// it shows and edits text code page 874 lacks, while the library's own message handling goes on
// with 8-bit text.
//
// CreateWideWindowHandle makes the control's window from a wide class derived from its 8-bit one
// (named "<class>.UnicodeClass"), the system class's wide procedure (EDIT, COMBOBOX) becoming the
// control's default procedure, and installs a trap.  The trap (found from the window through a
// property keyed by the global atom "WinControlTrap.UnicodeClass.<process id>") sits at three
// places: the window procedure, the control's default procedure and its message handler.  A
// character message above U+00FF passes the library's key handlers as 255 (the real character
// kept in the high word) and reaches the window's own editing as itself; a text message the
// library sends itself is re-sent through the window, so the window layer converts it.  A
// finished input-method composition arrives as one wide WM_CHAR per UTF-16 unit.  While the
// control has no window, its TWideCaptionHolder keeps the wide text.
#pragma once

#include <string>

#include "platform/core/runtime/types.h"
#include "platform/ui/edit/edit.h"

class TWideCaptionHolder : public TComponent {
  PR_CLASS(TWideCaptionHolder, TComponent)

 public:
  explicit TWideCaptionHolder(TComponent* AOwner);
  WideString WideCaption;
};

// The control's first caption holder, or nullptr.
TWideCaptionHolder* FindWideCaptionHolder(const TWinControl* Control);
// The control's first caption holder, or a new one owned by it holding Initial.
TWideCaptionHolder* GetWideCaptionHolder(TWinControl* Control, const WideString& Initial);

void CreateWideWindowHandle(TWinControl* Control, const TCreateParams& Params, const char16_t* SubClass);
// The wide window's text; without one the caption holder's, or the 8-bit text widened when the
// control has no holder yet.
WideString GetWideText(const TWinControl* Control);
// Sets the text when it differs and then tells the control (CM_TEXTCHANGED).
void SetWideText(TWinControl* Control, const WideString& Text);

// Only for a wide window; Remove and SaveWideTextAndRemoveTrap do nothing without a trap.
void InstallWideTrap(TWinControl* Control);
void RemoveWideTrap(TWinControl* Control);
// Keeps the window's wide text in the caption holder (unless the control is being destroyed),
// then removes the trap.
void SaveWideTextAndRemoveTrap(TWinControl* Control);

// The atom keying the trap property.
ATOM TrapAtom();

// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH.
bool IsTextMessage(UINT Msg);
// A character message's code of 256 or more moves to the high word and the low word becomes 255,
// the placeholder the 8-bit key handlers see; RestoreWideChar puts it back (a handler that changed
// the low word keeps its change) and clears the high word.
void StashWideChar(TMessage& Message);
void RestoreWideChar(TMessage& Message);
// A finished input-method composition (WM_IME_COMPOSITION with GCS_RESULTSTR) goes to Window as
// one wide WM_CHAR per UTF-16 unit of its result string: true when the message was taken.
bool HandleImeComposition(HWND Window, const TMessage& Message);

// A one-line edit whose window is a wide EDIT window; Text is wide.
class TCustomUNIEdit : public TCustomEdit {
  PR_CLASS(TCustomUNIEdit, TCustomEdit)

 public:
  explicit TCustomUNIEdit(TComponent* AOwner);
  WideString Text() const { return GetWideText(this); }
  void SetText(const WideString& Value) { SetWideText(this, Value); }

 protected:
  void CreateWindowHandle(const TCreateParams& Params) override;
};

// Publishes the edit's properties with a wide Text (zav_uni_publishing.h).
class TZavUniEdit : public TCustomUNIEdit {
  PR_CLASS(TZavUniEdit, TCustomUNIEdit)

 public:
  using TCustomUNIEdit::TCustomUNIEdit;
};
