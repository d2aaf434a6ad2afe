// The display behind the window layer.  The window manager keeps the whole window tree, the
// surfaces and the input rules itself; a backend only shows top-level windows and turns the
// display's events into injected input (input_events.h).
//
// `headless` (backend/headless) keeps everything in memory and is the default; `sdl` (backend/sdl)
// puts each visible top-level window on a real display.  Calls come from the interface thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/windows/user_types.h"

namespace user {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // A top-level window was shown, hidden, moved, sized, re-stacked or renamed.
  virtual void WindowChanged(HWND) {}
  virtual void WindowDestroyed(HWND) {}
  // The window layer activated a top-level window (a dialog hid or went and its owner took over,
  // a modal loop ended, code activated it): the display gives it the keyboard.
  virtual void WindowActivated(HWND) {}
  // Whether the display's input method composes text for the window with the keyboard (false:
  // keys give the characters of the keyboard's layout only).
  virtual void TextInputChanged(bool) {}
  // Pixels of a top-level window's surface changed inside `area` (window coordinates).
  virtual void Present(HWND, const TRect&) {}
  // Turns the display's pending events into injected input; waits up to `timeoutMs` (nullopt:
  // no wait; INFINITE: no limit) for the first one, or for the thread's queue to be woken.
  // Returns true when anything was injected.
  virtual bool PumpEvents(std::optional<DWORD> timeoutMs) { (void)timeoutMs; return false; }
  // True when PumpEvents can wait for the display (the message loop then waits there instead of
  // on its queue alone).
  virtual bool HasEventSource() const { return false; }
  // The display's system clipboard, text only: what another program (or this one) put there last
  // (nullopt: no text, such as a picture, or no system clipboard), and putting text there.
  virtual std::optional<std::u16string> SystemClipboardText() { return std::nullopt; }
  virtual void SetSystemClipboardText(std::u16string_view) {}
  // Who owns the system clipboard, as a number that changes when another program takes it (0: no
  // owner, or the display cannot tell); the same while this program keeps it.
  virtual std::uint64_t SystemClipboardOwner() { return 0; }
  // The errors the display reported and the program went on after (X protocol errors), as texts,
  // since the last call; the call empties the record.  Tests fail on any.
  virtual std::vector<std::string> TakeDisplayErrors() { return {}; }
};

// The installed backend; the headless one until another is installed.
Backend& CurrentBackend();
// Installs a backend (nullptr: back to headless) and returns the previous one.
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);
// True while a backend other than the built-in default is installed, so start-up code can choose
// a display without replacing one a program or test installed.
bool BackendInstalled();

}  // namespace user
