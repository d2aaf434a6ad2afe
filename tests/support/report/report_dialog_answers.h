// Scripted answers for report dialogs.  A test registers its own forms for the abstract dialog
// classes the report library shows (the dialog registry), queues an answer per dialog expected,
// and the platform's test driver gives each answer inside the dialog's modal loop.  Every dialog
// answered, and any that was not expected, is kept in a transcript:
//     TTestNoDataDialog "No Data Found" -> 1
// (the form's class, its caption as shown, the modal result given).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/ui/controls/control_types.h"

class TCustomForm;
class TTestDriver;

class ReportDialogAnswers {
 public:
  using TPrepare = std::function<void(TCustomForm& Form, TTestDriver& Driver)>;

  explicit ReportDialogAnswers(TTestDriver& Driver);
  // Unregisters the forms registered through this object.
  ~ReportDialogAnswers();
  ReportDialogAnswers(const ReportDialogAnswers&) = delete;
  ReportDialogAnswers& operator=(const ReportDialogAnswers&) = delete;

  // FormClass shows the dialogs of AbstractClass while this object lives.
  void UseForm(TClass AbstractClass, TClass FormClass);
  // The next modal form, expected to be of the class named FormClassName, gets Prepare (filling
  // its fields, say) and then Result.  A form of another class is noted in the transcript as
  // unexpected and left to the driver, which cancels it.
  void Answer(std::string_view FormClassName, TModalResult Result, TPrepare Prepare = {});

  const std::vector<std::string>& Transcript() const { return transcript_; }

 private:
  TTestDriver& driver_;
  std::vector<TClass> registered_;
  std::vector<std::string> transcript_;
};
