// The keyboard after a dialog on a real X display without a window manager (an Xvfb server, the
// SDL backend, keys typed with xdotool): while a message box, a modal form or the open file dialog
// shows, the X server's input focus is on the dialog's window; once it closes the focus is back on
// the form beneath, and a typed key reaches the form's focused edit.
// Skips only when Xvfb cannot start.
#include <cstdio>
#include <functional>
#include <string>

#include "platform/ui/edit/edit.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/focus.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class FocusAfterDialogDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    form_ = NewForm("FocusForm", false);
    form_->SetCaption("FocusForm");
    form_->SetBounds(50, 40, 320, 220);
    edit_ = new TEdit(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(20, 20, 150, 21);
    form_->Show();
    ASSERT_TRUE(RunUntil([&] { return edit_->Focused() && XFocusName() == "FocusForm"; })) << XFocusName();
  }
  void TearDown() override {
    if (form_ != nullptr) form_->Hide();
    EndDisplay();
  }

  // The title of the window holding the X server's input focus, as the server answers it.
  std::string XFocusName() const {
    setenv("DISPLAY", xvfb_.Display().c_str(), 1);
    FILE* pipe = popen("xdotool getwindowfocus getwindowname 2>/dev/null", "r");
    if (pipe == nullptr) return "";
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string name = read ? line : "";
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  }

  TForm* form_ = nullptr;
  TEdit* edit_ = nullptr;
};

TEST_F(FocusAfterDialogDisplayTest, TheFormBeneathAClosedDialogHasTheKeyboard) {
  const struct {
    const char* dialog;   // its caption
    std::function<void()> show;
  } cases[] = {
      {"Box", [] { MessageBoxA(nullptr, "text", "Box", MB_OK); }},
      {"Modal", [&] {
         TForm* modal = NewForm("Modal", false);
         modal->SetCaption("Modal");
         modal->SetBounds(80, 60, 200, 120);
         modal->ShowModal();
       }},
      {"Open", [&] { TOpenDialog(form_).Execute(); }},
  };
  std::string typed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    std::string focusedInDialog;
    driver_->OnNextModal([&](TCustomForm& dialog, TTestDriver&) {
      RunUntil([&] { return (focusedInDialog = XFocusName()) == c.dialog; });
      dialog.SetModalResult(mrCancel);
    });
    c.show();
    EXPECT_EQ(focusedInDialog, c.dialog) << "the shown dialog takes the keyboard";
    EXPECT_TRUE(RunUntil([&] { return XFocusName() == "FocusForm"; })) << XFocusName();
    EXPECT_EQ(GetActiveWindow(), form_->Handle());
    typed += "k";
    Xdotool("type k");
    EXPECT_TRUE(RunUntil([&] { return edit_->Text() == typed; })) << edit_->Text();
  }
}

}  // namespace
}  // namespace uitest
