// Modifier keys across a window manager's minimise and restore, on a real X display (an Xvfb server,
// twm, the SDL backend; keys, twm's own key bindings and the restore made with xdotool), as a person
// does it: the modifier pressed over the form, the form minimised by twm's Ctrl+F11 or Shift+F11,
// the modifier let go (over no window of the program) or held, the form restored by the display
// (mapped again, as a click on its icon does).  After the restore the form has the keyboard, the
// modifier is down exactly while the display holds it, and Enter arrives with it or without it.
// Before, the keyboard stayed with no window after twm's restore until a click, and then a Ctrl let
// go while minimised was still down: Enter was Ctrl+Enter.
// Skips only when Xvfb or twm cannot start.
#include <memory>
#include <string>

#include "platform/ui/forms/form.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/twm_window_manager.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

constexpr const char* kTitle = "MinimiseForm";

class MinimiseModifiersDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    if (xvfb_.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    twm_ = std::make_unique<TwmWindowManager>(xvfb_.Display());
    if (!twm_->Running()) GTEST_SKIP() << "twm could not start (scripts/install-deps.sh installs it)";
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    form_ = NewForm(kTitle, false);
    form_->SetCaption(kTitle);
    form_->SetBounds(60, 50, 300, 200);
    form_->SetKeyPreview(true);
    form_->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
      if (Key == VK_RETURN) enterShift_ = Shift, ++enters_;
    };
    form_->Show();
    ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == form_->Handle() && Mapped(); }));
  }
  void TearDown() override {
    if (form_ != nullptr) form_->Hide();
    if (!IsSkipped()) EndDisplay();
  }

  // Whether the X server shows the form's window (twm unmaps a window it minimises).
  bool Mapped() const {
    return RunCommand("DISPLAY=" + xvfb_.Display() + " xdotool search --onlyvisible --name '^" + kTitle +
                      "$' >/dev/null 2>&1")
               .status == 0;
  }
  // The display restores the window: it is mapped again, which a window manager takes as a wish to
  // restore it (ICCCM), as a click on its icon is.
  void RestoreFromTheDisplay() const {
    Xdotool(std::string("search --name '^") + kTitle + "$' windowmap");
  }
  // The pointer over the form's client area, where twm's bindings act.
  void PointAtForm() const {
    const TPoint at = form_->ClientToScreen(TPoint{100, 80});
    Xdotool("mousemove " + std::to_string(at.X) + " " + std::to_string(at.Y));
  }

  std::unique_ptr<TwmWindowManager> twm_;
  TForm* form_ = nullptr;
  TShiftState enterShift_;
  int enters_ = 0;
};

TEST_F(MinimiseModifiersDisplayTest, AModifierFollowsTheDisplayAfterTheWindowManagersRestore) {
  const struct {
    const char* row;
    const char* key;   // xdotool's name of the modifier
    int vk;
    TShiftStateItem flag;
    bool heldThrough;   // still held when the form is back
  } cases[] = {
      {"Ctrl pressed, window minimised by the display, Ctrl released while no window of the program has the "
       "keyboard, restored",
       "ctrl", VK_CONTROL, ssCtrl, false},
      {"Shift pressed, minimised by Shift+F11, Shift released meanwhile, restored", "shift", VK_SHIFT, ssShift, false},
      {"Ctrl held through the minimise and the restore", "ctrl", VK_CONTROL, ssCtrl, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    PointAtForm();
    Xdotool(std::string("keydown ") + c.key);
    ASSERT_TRUE(RunUntil([&] { return GetKeyState(c.vk) < 0; }));
    Xdotool("key F11");
    ASSERT_TRUE(RunUntil([&] { return !Mapped(); })) << "twm did not minimise the form";
    if (!c.heldThrough) Xdotool(std::string("keyup ") + c.key);
    RestoreFromTheDisplay();
    ASSERT_TRUE(RunUntil([&] { return Mapped() && GetActiveWindow() == form_->Handle(); }))
        << "the restored form did not take the keyboard";
    EXPECT_TRUE(RunUntil([&] { return (GetKeyState(c.vk) < 0) == c.heldThrough; }));
    enters_ = 0;
    PointAtForm();
    Xdotool("key Return");
    ASSERT_TRUE(RunUntil([&] { return enters_ == 1; })) << "Enter did not reach the form";
    EXPECT_EQ(enterShift_.Contains(c.flag), c.heldThrough);
    if (c.heldThrough) Xdotool(std::string("keyup ") + c.key);
    ASSERT_TRUE(RunUntil([&] { return GetKeyState(c.vk) >= 0; }));
  }
}

}  // namespace
}  // namespace uitest
