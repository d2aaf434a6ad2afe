// A UiTest on a real X display: an Xvfb server of its own, the SDL backend, clicks and keys made
// with xdotool.  Waits are bounded in real time (kPatience at most, the watched time 500 ms).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/gdi/image_codecs/image_format.h"
#include "tests/support/os/xvfb_server.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {

class XDisplayTest : public UiTest {
 protected:
  static constexpr std::chrono::milliseconds kWatched{500};
  // The longest a wait for the display may take.  What comes in milliseconds on a quiet machine
  // took seconds beside busy processors; a wait ends as soon as its condition holds, so only a
  // failing one waits this long.
  static constexpr std::chrono::seconds kPatience{60};

  // Screen: the Xvfb screen, "WIDTHxHEIGHTxDEPTH".
  explicit XDisplayTest(const char* Screen = "800x600x24") : xvfb_(Screen) {}

  // Points the display backend at the server; skips the test when Xvfb cannot start.  A SetUp
  // calling it returns at once when IsSkipped() or HasFatalFailure().
  void StartDisplay();
  // Fails the test when the display reported errors (X protocol errors the program went on
  // after), then puts the headless display back.  A TearDown calls it.
  void EndDisplay();
  // Lets the display and the application work until `done` holds (false after kPatience).
  bool RunUntil(const std::function<bool()>& done);
  // Lets them work for the watched time; false as soon as `holds` stops holding.
  bool HoldsFor(const std::function<bool()>& holds);
  void Xdotool(const std::string& arguments) const;
  // A real click at a point of the control's client area.
  void ClickAt(TControl* control, TPoint point, int button = 1) const;
  // What the X server shows of the screen rectangle Area (ImageMagick's `import`), written to Path
  // and decoded.
  gdi::DecodedImage Shot(const TRect& Area, const std::string& Path) const;
  static COLORREF At(const gdi::DecodedImage& Image, int X, int Y);

  Xvfb xvfb_;
};

// The rectangle of the visible window titled Title as the X server on Display has it (xdotool);
// empty when the server shows no such window.
TRect XWindowRect(const std::string& Display, const std::string& Title);

}  // namespace uitest
