// The forms unit (FormsUnit, platform/ui/forms/application.h): it makes the program's screen and
// application and installs what the layers of the class library ask of them and of the dialogs
// above them: the screen's and the application's hooks (platform/ui/host/screen_hooks.h,
// platform/ui/host/application_hooks.h), the menus' hooks, the message box of
// TApplication::MessageBox, the printing layer's document properties dialog, the sound device and
// the accessibility describers.  Each hook is in place exactly while the object it answers for is
// (Screen and Application are set), and its finalisation takes everything back.
#include <cstdlib>
#include <memory>

#include "platform/shims/accessibility/accessible_item.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/shims/libraries/sound_device.h"
#include "platform/shims/printing/print_driver.h"
#include "platform/ui/host/application_hooks.h"
#include "platform/ui/controls/control_accessibility.h"
#include "platform/ui/dialogs/document_properties_form.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/host/screen_hooks.h"
#include "platform/ui/menus/menu.h"

namespace {

constexpr TScreenHooks kScreenHooks{
    .Cursor = [] { return Screen->Cursor(); },
    .Cursors = [](Integer Index) { return Screen->Cursors(Index); },
    .MenuFont = [] { return Screen->MenuFont(); },
};

constexpr TApplicationHooks kApplicationHooks{
    .HandleException = [](TObject* Sender) { Application->HandleException(Sender); },
    .ControlDestroyed = [](TControl* Control) { Application->ControlDestroyed(Control); },
    .HintMouseMessage = [](TControl* Control, TMessage& Message) {
      Application->HintMouseMessage(Control, Message);
    },
    .SetHint = [](const std::string& Hint) { Application->SetHint(Hint); },
    .SendAppMessage = [](UINT Msg, WPARAM WParam, LPARAM LParam) {
      return Application->SendAppMessage(Msg, WParam, LParam);
    },
    .MainForm = []() -> IParentForm* { return Application->MainForm(); },
    .ActiveForm = []() -> IParentForm* { return Screen->ActiveForm(); },
};

// The owners of the unit's two objects; Screen and Application point at them while the unit is
// initialized, and keep doing so while each is freed (their destructors still reach them).
std::unique_ptr<TScreen, TObjectDeleter> gScreen;
std::unique_ptr<TApplication, TObjectDeleter> gApplication;

void FinalizeForms();

// A program that leaves (exit, a return from main) without finalising its units still ends the
// application object in order.  Exit handlers run in the reverse order of their registration,
// interleaved with the destruction of function-local statics (the window tree, the class
// registry, the object-instance pool) in the reverse order of their construction.  The owners
// above are destroyed after all of those, when the application's window procedure is gone; this
// handler, registered once the unit's first initialisation has made them all, ends it first.
void EndFormsAtExit() {
  if (gApplication != nullptr || gScreen != nullptr) FinalizeForms();
}

void InitializeForms() {
  SetApplicationMessageBox(&MessageBoxA);
  gScreen.reset(new TScreen(nullptr));
  Screen = gScreen.get();
  SetScreenHooks(kScreenHooks);
  gApplication.reset(new TApplication(nullptr));
  Application = gApplication.get();
  SetApplicationHooks(kApplicationHooks);
  InstallMenuHooks();
  InstallSoundDevice();
  static const bool endsAtExit = std::atexit(&EndFormsAtExit) == 0;
  static_cast<void>(endsAtExit);
  SetAccessibleDescriber(&DescribeControl);
  SetDocumentPropertiesPrompt(&DocumentPropertiesDialog);
  SetAccessibleItemLister(ControlItemLister());
}

void FinalizeForms() {
  SetDocumentPropertiesPrompt(nullptr);
  SetAccessibleDescriber(nullptr);
  SetAccessibleItemLister(nullptr);
  RemoveSoundDevice();
  gApplication.reset();
  Application = nullptr;
  SetApplicationHooks({});
  gScreen.reset();
  Screen = nullptr;
  SetScreenHooks({});
  SetApplicationMessageBox(nullptr);
}

}  // namespace

const Unit FormsUnit{"Forms", &InitializeForms, &FinalizeForms};
