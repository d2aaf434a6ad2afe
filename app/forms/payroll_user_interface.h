// TPayrollUserInterface: the suite's user interface (suite/runtime/user_interface.h) filled with the tool's
// dialogs: message boxes (TForm_DisplayMessage; while the program ends on a termination signal, on
// standard error instead, TApplication::EndingOnRequest), questions (TForm_AskForYesNo), the wait popup
// (TForm_Wait), the saved-copy question (TForm_FixRecov), the beep and the class library's plain
// message box.  The progress text of each file being opened is not shown.  The program installs
// one at start-up (SetSuiteUserInterface) and keeps it while it runs.
#pragma once

#include <string>

#include "suite/runtime/user_interface.h"

// A message the program gives where no box waits for anyone: "payroll-import: " and the text on
// standard error, in the output's encoding.
void ShowOnStandardError(const std::string& Text);

class TPayrollUserInterface final : public SuiteUserInterface {
 public:
  void ShowMessageKind(Integer kind, const std::string& text) override;
  bool AskYesNo(Integer kind, const std::string& question) override;
  void ShowWait() override;
  void CloseWait() override;
  void ShowProgressText(const std::string& text) override;
  bool AskRestoreCopy(const std::string& copyName, const std::string& copySize, const std::string& currentSize,
                      RestoreAdvice advice) override;
  void Beep() override;
  void ShowPlainMessage(const std::string& text) override;
};
