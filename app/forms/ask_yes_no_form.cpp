/*
 * Asks a question in a modal form and turns the way it was closed into a bool. Execute leaves the
 * text and kind in two file-level variables, creates the form and shows it; FormShow then reads
 * them to fill and arrange the form. Only the first button sets mrOk, and the other ways out go
 * through Close.
 */
#include "app/forms/ask_yes_no_form.h"

#include <memory>

#include "app/forms/message_form_layout.h"
#include "app/forms/program_environment.h"
#include "controls/foundation/controls/kx_button.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "suite/runtime/user_interface.h"

// The form image, embedded by the build from ask_yes_no_form.form.
#include "TFORM_ASKFORYESNO.res.inc"

namespace {

// Shared by all instances of the form, so Execute must set both before ShowModal; the next call
// overwrites them.
std::string questionText;
Integer questionKind = QuestionDefaultYes;

}  // namespace

PR_PUBLISH(TForm_AskForYesNo) {
  p.Field("Image1", &TForm_AskForYesNo::Image1);
  p.Field("Image2", &TForm_AskForYesNo::Image2);
  p.Field("Label1", &TForm_AskForYesNo::Label1);
  p.Field("Panel1", &TForm_AskForYesNo::Panel1);
  p.Field("kxButton1", &TForm_AskForYesNo::kxButton1);
  p.Field("kxButton2", &TForm_AskForYesNo::kxButton2);
  p.Method("FormShow", &TForm_AskForYesNo::FormShow);
  p.Method("kxButton1Click", &TForm_AskForYesNo::kxButton1Click);
  p.Method("kxButton2Click", &TForm_AskForYesNo::kxButton2Click);
  p.Method("FormKeyPress", &TForm_AskForYesNo::FormKeyPress);
}

bool TForm_AskForYesNo::Execute(Integer Kind, const std::string& Question) {
  questionText = Question;
  questionKind = Kind;
  std::unique_ptr<TForm_AskForYesNo, TObjectDeleter> form(NewObject<TForm_AskForYesNo>(nullptr));
  return form->ShowModal() == mrOk;
}

void TForm_AskForYesNo::FormShow(TObject*) {
  // A kind that is neither of the two shows no image and makes the second button the default.
  const bool yesFirst = questionKind == QuestionDefaultYes;
  Label1->SetCaption(questionText);
  Image1->SetVisible(yesFirst);
  Image2->SetVisible(questionKind == QuestionDefaultNo);
  kxButton1->SetDefault(yesFirst);
  kxButton2->SetDefault(!yesFirst);
  // Needs the caption already set, as the form is sized to the label; centring follows once the
  // size is settled.
  FitMessageToWorkArea(this, Label1, Panel1);
  PrepareForm(this);
  CentreOnActiveWindow(this);
  SetActiveControl(yesFirst ? kxButton1 : kxButton2);
}

void TForm_AskForYesNo::kxButton1Click(TObject*) { SetModalResult(mrOk); }

// Sets no mrOk, so Execute answers false, as it does after Escape.
void TForm_AskForYesNo::kxButton2Click(TObject*) { Close(); }

void TForm_AskForYesNo::FormKeyPress(TObject*, char& Key) {
  if (Key != kEscapeChar) return;
  // Clearing the key marks it as handled, so the form's controls do not act on it too.
  Key = 0;
  Close();
}

std::string TForm_AskForYesNo::BoxText() const { return Label1->Caption(); }
