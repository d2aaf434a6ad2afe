// payroll-import: the payroll import tool.  The program block: the platform's and the suite's units,
// the application, the main form (TForm1), the message loop.  The user interface runs on a display
// or from a script (TScriptedRun: PR_UI_SCRIPT, PR_UI_TRANSCRIPT, PR_UI_SCRIPT_TIMEOUT, PR_DISPLAY).
// PR_LOCK_RETRY_MS sets how long the data-file wrapper retries a locked record silently before it
// asks (milliseconds; default 3,000).
//
// The folder it is started in is its program folder (USERDRV.INI, TITLE.COD, QZERROR.MSG).
// `payroll-import --help` prints the usage and ends before anything is read, written or shown.
// Exit status: 0 a normal end (also when no company was chosen, and --help), 1 the user refused to
// go on or a failure was fatal, 2 no display and no script, or a display (PR_DISPLAY, DISPLAY) that
// cannot be used (with the reason on standard error), 3 a script that failed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/forms/main_form.h"
#include "app/forms/payroll_user_interface.h"
#include "app/forms/program_environment.h"
#include "controls/form_images/form_image_classes.h"
#include "controls/shell/shell_units.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/scripts/scripted_run.h"
#include "platform/ui/startup/ui_classes.h"
#include "suite/wrapper/lock_retry.h"
#include "suite/runtime/program_end.h"
#include "suite/settings/suite_runtime.h"
#include "suite/texts/text_routines.h"
#include "suite/runtime/user_interface.h"

namespace {

constexpr const char* kUsage =
    "usage: payroll-import [--help]\n"
    "  Run in the program folder: the company list USERDRV.INI, TITLE.COD and QZERROR.MSG are read there.\n"
    "  A display (DISPLAY) shows the windows; PR_UI_SCRIPT plays a script without one.  Environment:\n"
    "  PR_UI_SCRIPT, PR_UI_TRANSCRIPT, PR_UI_SCRIPT_TIMEOUT, PR_DISPLAY, PR_LOCK_RETRY_MS (docs/payroll-tool.md).\n";

// PR_LOCK_RETRY_MS, when set to a number of milliseconds; false for any other text.
bool ReadLockRetryTime() {
  const char* text = std::getenv("PR_LOCK_RETRY_MS");
  if (text == nullptr) return true;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (*text < '0' || *text > '9' || *end != '\0' || value > 86400000UL) return false;
  LockRetryTimeLimitMs = DWORD(value);
  return true;
}

Integer RunMainForm() {
  TPayrollUserInterface ui;
  SetSuiteUserInterface(&ui);
  InitCalendarOffset();
  Application->CreateForm<TForm1>();
  // A start that ended (no company chosen, or one that cannot be used) shows no window.
  if (!ProgramEndRequested()) Application->Run();
  SetSuiteUserInterface(nullptr);
  return ProgramExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!ReadLockRetryTime()) {
    std::fprintf(stderr, "payroll-import: PR_LOCK_RETRY_MS=%s is not a number of milliseconds\n",
                 std::getenv("PR_LOCK_RETRY_MS"));
    return 2;
  }
  TScriptedRun run("payroll-import");
  InitCommandLineText(argc, argv);
  InitializeUnits({FormsUnit, ProGridUnit});
  InitializeUnits(ShellUnits());
  InitializeSuiteRuntime();
  RegisterUiClasses();
  RegisterFormImageClasses();
  try {
    Application->Initialize();
  } catch (const Exception& e) {
    // The display PR_DISPLAY asks for cannot be used (SDL2 missing, no X server): say why.
    std::fprintf(stderr, "payroll-import: %s\n", e.Message().c_str());
    FinalizeUnits();
    return 2;
  }
  Integer code = 0;
  if (const auto refused = run.Start()) {
    code = *refused;
  } else {
    code = run.Finish(RunMainForm());
  }
  FinalizeUnits();
  return code;
}
