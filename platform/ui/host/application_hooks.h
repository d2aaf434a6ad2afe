// What the layers below the forms (controls, actions, menus) ask of the program's application
// (TApplication, platform/ui/forms/application.h): the forms unit installs the answers once it has
// made the application and takes them back once it has freed it.  Without them each does what it
// does without an application: an exception goes on, no hint is shown, there is no main or active
// form.  The screen's part is platform/ui/host/screen_hooks.h.
#pragma once

#include <string>

#include "platform/user/windows/user_types.h"

class IParentForm;
class TControl;
class TObject;
struct TMessage;

struct TApplicationHooks {
  // Application->HandleException: an exception a message raised in Sender.
  void (*HandleException)(TObject* Sender) = nullptr;
  // Application->ControlDestroyed: a control being freed, which the application forgets.
  void (*ControlDestroyed)(TControl* Control) = nullptr;
  // Application->HintMouseMessage: a mouse message of Control, for the hints.
  void (*HintMouseMessage)(TControl* Control, TMessage& Message) = nullptr;
  // Application->SetHint: the hint text of what is under the mouse.
  void (*SetHint)(const std::string& Hint) = nullptr;
  // Application->SendAppMessage.
  LRESULT (*SendAppMessage)(UINT Msg, WPARAM WParam, LPARAM LParam) = nullptr;
  // Application->MainForm and the form the application has active (Screen->ActiveForm), nullptr
  // for none.
  IParentForm* (*MainForm)() = nullptr;
  IParentForm* (*ActiveForm)() = nullptr;
};

void SetApplicationHooks(const TApplicationHooks& Hooks);
const TApplicationHooks& ApplicationHooks();
