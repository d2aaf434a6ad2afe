// What a person does on a real X display (an Xvfb server, the SDL backend, xdotool): a click on a
// form whose own OnClick frees it, or on a button whose OnClick frees the button and then runs a
// message loop, leaves no freed control under the click's code (the sanitized build reports a use
// after free at once); Ctrl+Z after the first key typed into a masked edit holding a text its
// mask cannot take brings that text back whole and marked.  Skips only when Xvfb cannot start.
#include <string>

#include "platform/ui/edit/mask_edit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/button.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class PersonFreesAndUndoesDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    form_ = NewForm("PersonForm", false);
    form_->SetCaption("PersonForm");
    form_->SetBounds(50, 40, 320, 220);
  }
  void TearDown() override {
    if (!formFreed_) form_->Hide();
    EndDisplay();
  }
  void ShowForm() {
    form_->Show();
    ASSERT_TRUE(RunUntil([&] { return form_->Active(); }));
  }

  TForm* form_ = nullptr;
  bool formFreed_ = false;
};

TEST_F(PersonFreesAndUndoesDisplayTest, AClickWhoseHandlerFreesItsOwnControlLeavesNothingFreedUnderIt) {
  auto* button = new TButton(form_);
  button->SetParent(form_);
  button->SetBounds(20, 20, 90, 26);
  button->SetCaption("Close");
  std::string heard;
  button->OnClick = [&](TObject*) {
    FreeObject(button);
    Application->ProcessMessages();
    heard += button->Caption();   // whole until the click has been handled
  };
  const FreeWatch buttonWatch(button);
  form_->OnClick = [&](TObject*) {
    FreeObject(form_);
    heard += "|" + form_->Caption();
  };
  ShowForm();
  ClickAt(button, TPoint{10, 10});
  EXPECT_TRUE(RunUntil([&] { return buttonWatch.Freed(); }));
  const FreeWatch formWatch(form_);
  ClickAt(form_, TPoint{250, 150});
  formFreed_ = RunUntil([&] { return formWatch.Freed(); });
  EXPECT_TRUE(formFreed_);
  EXPECT_EQ(heard, "Close|PersonForm");
}

TEST_F(PersonFreesAndUndoesDisplayTest, CtrlZAfterTheFirstKeyBringsATextOutsideTheMaskBackMarked) {
  auto* edit = new TMaskEdit(form_);
  edit->SetParent(form_);
  edit->SetBounds(20, 20, 150, 21);
  edit->SetEditMask("00000;1;_");
  edit->SetText("1234567");
  ShowForm();
  ASSERT_TRUE(RunUntil([&] { return edit->Focused(); }));
  Xdotool("key Home type 9");
  ASSERT_TRUE(RunUntil([&] { return edit->Text() == "9    "; })) << edit->Text();
  EXPECT_FALSE(edit->IsTextOutsideMask());
  Xdotool("key ctrl+z");
  EXPECT_TRUE(RunUntil([&] { return edit->Text() == "1234567"; })) << edit->Text();
  EXPECT_TRUE(edit->IsTextOutsideMask());
}

}  // namespace
}  // namespace uitest
