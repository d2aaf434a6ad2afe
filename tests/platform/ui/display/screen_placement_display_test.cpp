// Forms placed on real X screens of 1280 x 1024 and 1024 x 768 (an Xvfb server of each size, the
// SDL backend, no window manager): the screen's metrics and work area are the server's, a form
// centred on the screen and a message box lie wholly on it and centred, and a form larger than
// the screen starts at the work area's top-left.  Where the X server put each window is asked of
// the server (xdotool).  Skips only when Xvfb cannot start.
#include <cstdlib>
#include <string>

#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/system/backend.h"
#include "platform/user/system/system_metrics.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

struct ScreenSize {
  const char* xvfb;
  int width, height;
};

class ScreenPlacementDisplayTest : public XDisplayTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  ScreenPlacementDisplayTest() : XDisplayTest(GetParam().xvfb) {}
  void SetUp() override { StartDisplay(); }
  void TearDown() override { EndDisplay(); }

  // The window's rectangle as the X server has it, once the server shows it.
  TRect ShownRect(const std::string& title) {
    TRect r{};
    RunUntil([&] { return !IsRectEmpty(&(r = XWindowRect(xvfb_.Display(), title))); });
    return r;
  }

  // The form, shown centred on the screen, where the server shows it.
  TRect ShowCentred(const std::string& caption, int width, int height) {
    TForm* form = NewForm(caption, false);
    form->SetCaption(caption);
    form->SetBounds(0, 0, width, height);
    form->SetPosition(poScreenCenter);
    form->Show();
    return ShownRect(caption);
  }
};

// Wholly on the screen, and centred on it within a pixel (odd leftovers).
void ExpectCentred(const TRect& r, const TRect& screen) {
  EXPECT_FALSE(IsRectEmpty(&r));
  EXPECT_GE(r.Left, screen.Left);
  EXPECT_GE(r.Top, screen.Top);
  EXPECT_LE(r.Right, screen.Right);
  EXPECT_LE(r.Bottom, screen.Bottom);
  EXPECT_LE(std::abs((r.Left - screen.Left) - (screen.Right - r.Right)), 1) << r.Left << "," << r.Right;
  EXPECT_LE(std::abs((r.Top - screen.Top) - (screen.Bottom - r.Bottom)), 1) << r.Top << "," << r.Bottom;
}

TEST_P(ScreenPlacementDisplayTest, FormsAndBoxesAreCentredOnTheRealScreen) {
  const ScreenSize size = GetParam();
  const TRect screen{0, 0, size.width, size.height};
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), size.width);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), size.height);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), size.width);
  EXPECT_EQ(Screen->WorkAreaRect(), screen) << "no window manager: no panel";

  ExpectCentred(ShowCentred("Centred", 442, 300), screen);
  TRect box{};
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver&) {
    box = ShownRect("Box");
    form.SetModalResult(mrOk);
  });
  MessageBoxA(nullptr, "A message box on the real screen", "Box", MB_OK);
  ExpectCentred(box, screen);
  const TRect large = ShowCentred("Large", size.width + 100, size.height + 50);
  EXPECT_EQ((TPoint{large.Left, large.Top}), (TPoint{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPlacementDisplayTest,
                         ::testing::Values(ScreenSize{"1280x1024x24", 1280, 1024},
                                           ScreenSize{"1024x768x24", 1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace uitest
