// A title bar dragged on a real X display (an Xvfb server, the SDL backend, the pointer moved with
// xdotool): the window follows the pointer exactly.  The moves are queued before the window layer
// handles the press, so each later one was made while the window stood where it was at the press:
// added to the corner the window had moved to, they made it overshoot; a release after one move
// made it overshoot too.
// Skips only when Xvfb cannot start.
#include <cstdlib>
#include <string>

#include "platform/user/system/backend.h"
#include "platform/user/input/capture.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class TitleDragDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override { StartDisplay(); }
  void TearDown() override { EndDisplay(); }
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
  // Pressed, moved 100 across in one step, the window moved, then released: SDL gives the release
  // the point of the last motion it saw, relative to where the window stood before the move, and
  // the window went 200; SDL's copy of the pointer's position, read for the motion, lagged and the
  // window stayed.  (Pressed 20 pixels from the last release, so that the press is no double click.)
  // The press runs the window layer's move loop, so the steps are played from outside: the release
  // comes once the X server shows the window moved (a bounded number of looks, no timer).
  const std::string moved =
      "xdotool search --onlyvisible --name '^Dragged$' getwindowgeometry --shell | grep -qx X=230";
  Xdotool("mousemove --sync 250 90");
  const std::string steps = "(xdotool mousedown 1 mousemove 350 90; for i in $(seq 400); do " + moved +
                            " && break; done; xdotool mouseup 1) >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(steps.c_str()), 0);   // DISPLAY is the test's server (Xdotool set it)
  ASSERT_TRUE(RunUntil([&] { return form->Left() != 130 && GetCapture() == nullptr; }));
  EXPECT_TRUE(HoldsFor([&] { return form->Left() == 230 && form->Top() == 80; }))
      << form->Left() << "," << form->Top();
}

}  // namespace
}  // namespace uitest
