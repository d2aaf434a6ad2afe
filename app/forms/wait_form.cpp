#include "app/forms/wait_form.h"

#include "app/forms/program_environment.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/panel.h"

// The form image, embedded by the build from wait_form.form.
#include "TFORM_WAIT.res.inc"

namespace {

constexpr Integer kWaitWidth = 185;

TForm_Wait* waitForm = nullptr;

}  // namespace

PR_PUBLISH(TForm_Wait) {
  p.Field("Panel1", &TForm_Wait::Panel1);
  p.Method("FormShow", &TForm_Wait::FormShow);
  p.Method("FormClose", &TForm_Wait::FormClose);
}

// Placed and translated as the suite's dialogs are, without their turn of the pending messages
// (ShowWaitForm).
void TForm_Wait::FormShow(TObject*) { PlaceAndTranslateForm(this); }

void TForm_Wait::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  if (waitForm == this) waitForm = nullptr;
}

void ShowWaitForm() {
  waitForm = NewObject<TForm_Wait>(Application);
  waitForm->SetWidth(kWaitWidth);
  waitForm->Panel1->SetCaption(std::string("รอสักครู่..."_cp874));
  waitForm->Show();
  // Drawn now, without taking a message: the work that shows it runs in a handler, and input or a
  // request to end the program taken here would run under that work (a second Import, the main
  // window closed over the files the import writes).
  waitForm->Update();
}

void CloseWaitForm() {
  if (waitForm != nullptr) waitForm->Close();
}

TForm_Wait* WaitForm() { return waitForm; }
