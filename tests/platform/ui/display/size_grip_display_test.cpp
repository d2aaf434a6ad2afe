// A status bar's size grip dragged on a real X display (an Xvfb server, the SDL backend, the pointer
// moved with xdotool): the form grows by the pointer's travel, the X window with it, and the screen
// shows the grip again at the form's new bottom-right corner.  The grip used to be drawn only.
// Skips only when Xvfb cannot start.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/bars/status_bar.h"
#include "platform/user/input/capture.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class SizeGripDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override { StartDisplay(); }
  void TearDown() override { EndDisplay(); }

  // The grip's square as the X server shows it, read from the bar's bottom-right corner.
  std::vector<COLORREF> ShownGrip(TStatusBar* Bar, const std::string& Path) const {
    const TRect grip = Bar->SizeGripRect();
    const TPoint corner = Bar->ClientToScreen(TPoint{Bar->Width(), Bar->Height()});
    const gdi::DecodedImage shot =
        Shot(TRect{corner.X - grip.Width(), corner.Y - grip.Height(), corner.X, corner.Y}, Path);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < grip.Height(); ++y)
      for (int x = 0; x < grip.Width(); ++x) pixels.push_back(At(shot, x, y));
    return pixels;
  }

  // The grip's square as the bar's window draws it, from the same corner.
  std::vector<COLORREF> DrawnGrip(TStatusBar* Bar) const {
    const TRect grip = Bar->SizeGripRect();
    std::vector<COLORREF> pixels;
    for (int y = grip.Top; y < grip.Bottom; ++y)
      for (int x = grip.Left; x < grip.Right; ++x) pixels.push_back(driver_->Pixel(Bar, x, y));
    return pixels;
  }

  TempFolder folder_;
};

TEST_F(SizeGripDisplayTest, DraggingTheGripSizesTheFormOnTheScreen) {
  TForm* form = NewForm("Gripped", false);
  form->SetCaption("Gripped");
  form->SetBounds(50, 40, 320, 220);
  auto* bar = new TStatusBar(form);
  bar->SetParent(form);
  bar->Panels()->Add()->SetWidth(120);
  form->Show();
  ASSERT_TRUE(RunUntil([&] {
    const TRect shown = XWindowRect(xvfb_.Display(), "Gripped");
    return shown.Width() == 320;
  }));
  ASSERT_TRUE(bar->ShowsSizeGrip());
  std::vector<COLORREF> drawn;
  ASSERT_TRUE(RunUntil([&] {
    drawn = DrawnGrip(bar);
    return std::count(drawn.begin(), drawn.end(), drawn.front()) != std::ptrdiff_t(drawn.size());
  })) << "the grip's ridges are drawn";
  ASSERT_TRUE(RunUntil([&] { return ShownGrip(bar, folder_ / "before.png") == drawn; }));
  const TRect grip = bar->SizeGripRect();
  const TPoint from = bar->ClientToScreen(TPoint{grip.Left + grip.Width() / 2, grip.Top + grip.Height() / 2});
  const std::string x = std::to_string(from.X), y = std::to_string(from.Y);
  // Pressed on the grip, released 90 across and 60 down.
  Xdotool("mousemove --sync " + x + " " + y + " mousedown 1 mousemove " + std::to_string(from.X + 30) + " " +
          std::to_string(from.Y + 20) + " mousemove " + std::to_string(from.X + 90) + " " +
          std::to_string(from.Y + 60) + " mouseup 1");
  ASSERT_TRUE(RunUntil([&] { return form->Width() != 320 && GetCapture() == nullptr; }));
  EXPECT_EQ((TRect{form->Left(), form->Top(), form->Left() + form->Width(), form->Top() + form->Height()}),
            (TRect{50, 40, 460, 320}));
  EXPECT_TRUE(RunUntil([&] {
    const TRect shown = XWindowRect(xvfb_.Display(), "Gripped");
    return shown.Width() == 410 && shown.Height() == 280;
  })) << "the X window has the form's size";
  EXPECT_EQ(bar->Width(), form->ClientWidth());
  // The screen shows the grip again at the new corner.
  EXPECT_EQ(DrawnGrip(bar), drawn);
  EXPECT_TRUE(RunUntil([&] { return ShownGrip(bar, folder_ / "after.png") == drawn; }))
      << "the grip is shown at the form's new corner";
}

}  // namespace
}  // namespace uitest
