// IParentForm: what a control asks of the form it stands on: the keys the form previews, its
// modal result, the shortcuts of its menu, its focus and active control, and ending a mode
// (capture, a drag) when another control takes over.  TCustomForm (platform/ui/forms/form.h) is
// the one form there is; the control layer reaches forms only through this (AsParentForm and
// ParentFormOf, platform/ui/controls/control.h), so that it stands below them.
#pragma once

#include "platform/core/runtime/types.h"

class TControl;
class TWinControl;
struct TMessage;

class IParentForm {
 public:
  // The form itself, as the windowed control it is.
  virtual TWinControl* FormControl() = 0;
  virtual bool KeyPreview() const = 0;
  // A TModalResult: set, a modal form closes with it.
  virtual void SetModalResult(Integer Value) = 0;
  // True when the key message is a shortcut of the form's menu or action lists (which ran it).
  virtual bool IsShortCut(TMessage& Message) = 0;
  virtual TWinControl* ActiveControl() const = 0;
  virtual void SetActiveControl(TWinControl* Control) = 0;
  // False when the form refuses the focus moving to Control (it then stays where it is).
  virtual bool SetFocusedControl(TWinControl* Control) = 0;
  virtual void FocusControl(TWinControl* Control) = 0;
  virtual void DefocusControl(TWinControl* Control, bool Removing) = 0;
  virtual void SendCancelMode(TControl* Sender) = 0;

 protected:
  ~IParentForm() = default;
};
