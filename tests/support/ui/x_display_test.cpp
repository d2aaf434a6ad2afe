/*
 * Runs a ui test against a private Xvfb server through the SDL backend, with xdotool making the
 * input and ImageMagick or xdotool reading back what the server shows. StartDisplay comes first
 * and EndDisplay last; between them the waiting methods alternate pumping the backend with
 * settling the test driver, so server events reach the controls.
 */
#include "tests/support/ui/x_display_test.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/user/system/backend.h"
#include "platform/user/system/display_choice.h"

namespace uitest {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

void XDisplayTest::StartDisplay() {
  if (xvfb_.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  xvfb_.UseAsDisplay();
  ASSERT_EQ(user::InstallDisplayBackend().backend, "sdl");
}

void XDisplayTest::EndDisplay() {
  // One last pump lets the backend take in what the server has already sent before the errors are
  // read.
  user::CurrentBackend().PumpEvents(0);
  EXPECT_EQ(user::CurrentBackend().TakeDisplayErrors(), std::vector<std::string>()) << "X protocol errors";
  user::SetBackend(nullptr);
}

bool XDisplayTest::RunUntil(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + kPatience;
  // The condition is tested before the deadline, so one that holds already returns without
  // pumping.
  while (!done()) {
    if (Clock::now() > deadline) return false;
    user::CurrentBackend().PumpEvents(10);
    driver_->Settle();
  }
  return true;
}

bool XDisplayTest::HoldsFor(const std::function<bool()>& holds) {
  const auto end = Clock::now() + kWatched;
  while (Clock::now() < end) {
    if (!holds()) return false;
    user::CurrentBackend().PumpEvents(10);
    driver_->Settle();
  }
  // Tested once more because the last pump and settle may have changed the answer.
  return holds();
}

void XDisplayTest::Xdotool(const std::string& arguments) const {
  // xdotool inherits its display from this process's environment.
  setenv("DISPLAY", xvfb_.Display().c_str(), 1);
  const std::string command = "xdotool " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void XDisplayTest::ClickAt(TControl* control, TPoint point, int button) const {
  const TPoint screen = control->ClientToScreen(point);
  Xdotool("mousemove --sync " + std::to_string(screen.X) + " " + std::to_string(screen.Y) + " click " +
          std::to_string(button));
}

gdi::DecodedImage XDisplayTest::Shot(const TRect& Area, const std::string& Path) const {
  // An Area of {10, 20, 110, 70} becomes the geometry 100x50+10+20.
  const std::string command = "import -display " + xvfb_.Display() + " -window root -crop " +
                              std::to_string(Area.Width()) + "x" + std::to_string(Area.Height()) + "+" +
                              std::to_string(Area.Left) + "+" + std::to_string(Area.Top) + " +repage " + Path;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(Path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = gdi::DecodeImage(bytes);
  EXPECT_TRUE(image) << image.message;
  return image.value;
}

COLORREF XDisplayTest::At(const gdi::DecodedImage& Image, int X, int Y) {
  const std::uint32_t p = Image.Pixel(X, Y);
  // The pixel holds red in bits 16 to 23, while a COLORREF holds it in the lowest byte: 0x112233
  // becomes 0x332211.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TRect XWindowRect(const std::string& Display, const std::string& Title) {
  const std::string command = "DISPLAY=" + Display + " xdotool search --onlyvisible --name '^" + Title +
                              "$' getwindowgeometry --shell 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  int x = 0, y = 0, width = 0, height = 0;
  char line[128];
  while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
    // A line that does not match a pattern leaves its variable alone, so the lines may come in any
    // order and no output leaves the rectangle all zero.
    std::sscanf(line, "X=%d", &x);
    std::sscanf(line, "Y=%d", &y);
    std::sscanf(line, "WIDTH=%d", &width);
    std::sscanf(line, "HEIGHT=%d", &height);
  }
  if (pipe != nullptr) pclose(pipe);
  return TRect{x, y, x + width, y + height};
}

}  // namespace uitest
