// program_end_child [slow | dialog | dialog-first | dialog-own-loop | unfinalized | self]: a program for the
// program-end tests.  It
// shows a main form and runs the application; each step it reaches is a line on stdout: "running"
// (first idle turn of the loop, when termination signals are watched), "close query" and "close"
// from the form's handlers ("close, not on request" where the application is not ending on a
// request from outside), "ended" after the loop.  With "self" the program closes its main form
// itself at the first idle turn.  With "slow" the close handler says "closing",
// waits until another close request has arrived (the test's second signal), then says "closed".
// With "dialog" the main loop's first idle turn shows a modal dialog, with "dialog-first" the
// dialog shows before the loop runs (as a dialog of the main form's creation does); "running"
// then comes from the dialog's loop, "dialog closes on request" from its close handler where the
// application is ending on a request, and "dialog cancelled" or "dialog ended" once it returns.
// With "dialog-own-loop" the program runs no main loop: it shows its form, has the requests to end
// close that form, and loops until the form has gone, as a tool showing one window does (rtm
// preview); the form says "window closes" as it closes and frees itself.
// With "unfinalized" main returns without finalising the units, as a program may: the application
// object still stands when the process's exit handlers run.
#include <cstdio>
#include <string>

#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/program_end_requests.h"

namespace {

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

void WaitForAnotherCloseRequest() {
  MSG request{};
  while (!PeekMessageA(&request, Application->Handle(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE)) WaitMessage();
}

// A modal dialog whose loop says "running" at its first idle turn; afterwards how it ended.
void RunDialog(bool& running) {
  auto* dialog = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  dialog->SetCaption("Dialog");
  dialog->SetBounds(60, 60, 160, 80);
  dialog->OnClose = [](TObject*, TCloseAction&) {
    if (Application->EndingOnRequest()) Say("dialog closes on request");
  };
  running = false;
  Say(dialog->ShowModal() == mrCancel ? "dialog cancelled" : "dialog ended");
  delete dialog;
}

// Shows the form and loops until it has gone, a request to end the program closing it.
void RunOwnLoop(TForm* form) {
  bool gone = false;
  form->OnClose = [](TObject*, TCloseAction& Action) {
    Say("window closes");
    Action = caFree;
  };
  form->OnDestroy = [&gone](TObject*) { gone = true; };
  form->Show();
  const user::ProgramEndRequests requests(form->Handle());
  while (!gone) Application->HandleMessage();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool slow = mode == "slow";
  InitializeUnits({FormsUnit});
  Application->Initialize();
  auto* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  form->SetCaption("Program end");
  form->SetBounds(40, 40, 240, 120);
  if (mode != "dialog-own-loop") Application->SetMainForm(form);
  bool running = false, dialogShown = false;
  Application->OnIdle = [&](TObject*, bool& done) {
    done = true;
    if ((mode == "dialog" || mode == "dialog-own-loop") && !dialogShown) {
      dialogShown = true;
      return RunDialog(running);
    }
    if (!running) Say("running");
    running = true;
    if (mode == "self") form->Close();
  };
  form->OnCloseQuery = [](TObject*, bool& canClose) {
    Say("close query");
    canClose = true;
  };
  form->OnClose = [slow](TObject*, TCloseAction&) {
    if (!slow) return Say(Application->EndingOnRequest() ? "close" : "close, not on request");
    Say("closing");
    WaitForAnotherCloseRequest();
    Say("closed");
  };
  if (mode == "dialog-first") RunDialog(running);
  if (mode == "dialog-own-loop") RunOwnLoop(form);
  else Application->Run();
  Say("ended");
  if (mode != "unfinalized") FinalizeUnits();
  return 0;
}
