/*
 * Answers modal dialogs from a script and keeps a transcript of them. UseForm puts a test's form
 * behind an abstract dialog class until the destructor, and Answer hands the test driver a
 * callback that runs later, when a modal form is shown.
 */
#include "tests/support/report/report_dialog_answers.h"

#include <utility>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/scripts/test_driver.h"
#include "report/core/hooks/rp_dialog_registry.h"

ReportDialogAnswers::ReportDialogAnswers(TTestDriver& Driver) : driver_(Driver) {}

ReportDialogAnswers::~ReportDialogAnswers() {
  for (TClass abstractClass : registered_) UnregisterDialogClass(abstractClass);
}

void ReportDialogAnswers::UseForm(TClass AbstractClass, TClass FormClass) {
  RegisterDialogClass(AbstractClass, FormClass);
  registered_.push_back(AbstractClass);
}

void ReportDialogAnswers::Answer(std::string_view FormClassName, TModalResult Result, TPrepare Prepare) {
  // The callback runs after Answer has returned, so it owns copies of the name and of Prepare; it
  // also writes to this object's transcript.
  driver_.OnNextModal([this, expected = std::string(FormClassName), Result, prepare = std::move(Prepare)](
                          TCustomForm& Form, TTestDriver& Driver) {
    // Taken before Prepare runs, so the transcript has the caption the dialog came up with.
    const std::string shown = Form.ClassName() + " \"" + Form.Caption() + "\"";
    if (!SameText(Form.ClassName(), expected)) {
      transcript_.push_back(shown + " unexpected (expected " + expected + ")");
      return;
    }
    if (prepare) prepare(Form, Driver);
    Form.SetModalResult(Result);
    transcript_.push_back(shown + " -> " + IntToStr(Result));
  });
}
