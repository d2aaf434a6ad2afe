// The desktop accessibility bridge: a display of the window layer wrapped around the real one
// (display_choice.h: OfferDisplayWrapper), which hands the program's accessible objects to the
// desktop's accessibility bus, where screen readers find them.
//
// The wrapper is installed only when the session names a bus (AT_SPI_BUS_ADDRESS or
// DBUS_SESSION_BUS_ADDRESS set, NO_AT_BRIDGE not 1); otherwise the display is installed as it is
// and nothing of the bridge runs or loads.  The bridge starts when the program first shows a
// window: it opens the accessibility toolkit (atspi_library.h), registers the application on the
// bus, and listens to the window layer's events (win_events.h): focus, name and state changes,
// and popup menus shown and closed.  When the toolkit is missing or the bus does not answer it
// stays off, silently.  While it runs, waiting for input also serves the bus: the wait is cut
// into steps of at most 10 ms, after each of which the bus's requests are answered.  Everything
// else is passed to the wrapped display.  Interface thread.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/user/system/backend.h"

namespace user {

class AtspiBridge final : public Backend {
 public:
  explicit AtspiBridge(std::unique_ptr<Backend> display) : display_(std::move(display)) {}
  ~AtspiBridge() override;

  // The display to install: `display` itself when the session has no bus.
  static std::unique_ptr<Backend> Wrap(std::unique_ptr<Backend> display);
  // Whether the bridge is running (it started and the bus took it).
  bool Running() const { return running_; }

  const char* Name() const override { return display_->Name(); }
  void WindowChanged(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override { display_->WindowDestroyed(hwnd); }
  void WindowActivated(HWND hwnd) override { display_->WindowActivated(hwnd); }
  void TextInputChanged(bool open) override { display_->TextInputChanged(open); }
  void Present(HWND hwnd, const TRect& area) override { display_->Present(hwnd, area); }
  bool PumpEvents(std::optional<DWORD> timeoutMs) override;
  bool HasEventSource() const override { return display_->HasEventSource(); }
  std::optional<std::u16string> SystemClipboardText() override { return display_->SystemClipboardText(); }
  void SetSystemClipboardText(std::u16string_view text) override { display_->SetSystemClipboardText(text); }
  std::uint64_t SystemClipboardOwner() override { return display_->SystemClipboardOwner(); }
  std::vector<std::string> TakeDisplayErrors() override { return display_->TakeDisplayErrors(); }

 private:
  void Start();
  void TellStartFocus();

  std::unique_ptr<Backend> display_;
  bool tried_ = false;
  bool running_ = false;
  // When the focus the program started with is to be announced; none once it was.
  std::optional<std::chrono::steady_clock::time_point> focusToTellAt_;
};

}  // namespace user
