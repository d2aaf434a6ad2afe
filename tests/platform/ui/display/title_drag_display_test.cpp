// A title bar dragged on a real X display (an Xvfb server, the SDL backend, the pointer moved with
// xdotool): the window follows the pointer exactly.  The moves are queued before the window layer
// handles the press, so each later one was made while the window stood where it was at the press:
// added to the corner the window had moved to, they made it overshoot.
// Skips only when Xvfb cannot start.
#include <string>

#include "platform/user/system/backend.h"
#include "platform/user/input/capture.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class TitleDragDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override { StartDisplay(); }
  void TearDown() override { user::SetBackend(nullptr); }
};

TEST_F(TitleDragDisplayTest, ADraggedTitleBarFollowsThePointerExactly) {
  TForm* form = NewForm("Dragged", false);
  form->SetCaption("Dragged");
  form->SetBounds(50, 40, 320, 220);
  form->Show();
  ASSERT_TRUE(RunUntil([&] {
    const TRect shown = XWindowRect(xvfb_.Display(), "Dragged");
    return !IsRectEmpty(&shown);
  }));
  // Pressed on the caption at (150, 50); released at (230, 90): 80 across, 40 down.
  Xdotool("mousemove --sync 150 50 mousedown 1 mousemove 170 60 mousemove 200 75 mousemove 230 90 mouseup 1");
  ASSERT_TRUE(RunUntil([&] { return form->Left() != 50 && GetCapture() == nullptr; }));
  EXPECT_EQ((TPoint{form->Left(), form->Top()}), (TPoint{130, 80}));
  EXPECT_TRUE(RunUntil([&] {
    const TRect shown = XWindowRect(xvfb_.Display(), "Dragged");
    return shown.Left == 130 && shown.Top == 80;
  })) << "the X window stands where the window is";
}

}  // namespace
}  // namespace uitest
