#include "app/forms/payroll_user_interface.h"

#include <cstdio>

#include "app/forms/ask_yes_no_form.h"
#include "app/forms/display_message_form.h"
#include "app/forms/fix_recov_form.h"
#include "app/forms/wait_form.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/forms/application.h"
#include "platform/user/system/message_beep.h"

void ShowOnStandardError(const std::string& Text) {
  std::fprintf(stderr, "payroll-import: %s\n", OutputText(Text).c_str());
}

void TPayrollUserInterface::ShowMessageKind(Integer kind, const std::string& text) {
  // Ending on a termination signal (or the display's quit), no one may be there to answer a box:
  // the text goes to standard error and the program ends as asked.
  if (Application != nullptr && Application->EndingOnRequest()) return ShowOnStandardError(text);
  TForm_DisplayMessage::Execute(kind, text);
}

bool TPayrollUserInterface::AskYesNo(Integer kind, const std::string& question) {
  return TForm_AskForYesNo::Execute(kind, question);
}

void TPayrollUserInterface::ShowWait() { ShowWaitForm(); }

void TPayrollUserInterface::CloseWait() { CloseWaitForm(); }

void TPayrollUserInterface::ShowProgressText(const std::string&) {}

bool TPayrollUserInterface::AskRestoreCopy(const std::string& copyName, const std::string& copySize,
                                           const std::string& currentSize, RestoreAdvice advice) {
  return TForm_FixRecov::Execute(copyName, copySize, currentSize, advice);
}

void TPayrollUserInterface::Beep() { MessageBeep(0); }

void TPayrollUserInterface::ShowPlainMessage(const std::string& text) { ShowMessage(text); }
