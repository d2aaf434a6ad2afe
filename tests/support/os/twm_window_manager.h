// twm, a window manager of Debian's, on a test's Xvfb display with the tests' configuration
// (tests/support/ui/twmrc: Ctrl+F11 and Shift+F11 minimise the window that has the keyboard,
// Ctrl+F4 closes it through WM_DELETE_WINDOW, Ctrl+right click closes the window under the
// pointer), for the display tests of what a window manager does to the
// program's windows.  Its process is started here and ended by its id.
#pragma once

#include <sys/types.h>

#include <string>

class TwmWindowManager {
 public:
  // Starts twm on Display and waits (60 s at most) until it manages the screen: its icon
  // manager's window stands, made once twm holds the screen's window management.
  explicit TwmWindowManager(const std::string& Display);
  ~TwmWindowManager();
  TwmWindowManager(const TwmWindowManager&) = delete;
  TwmWindowManager& operator=(const TwmWindowManager&) = delete;

  // False when twm is missing, ended, or did not come up.
  bool Running() const { return running_; }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
};
