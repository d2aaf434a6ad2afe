// The SDL display: one borderless SDL window per visible top-level window (the window layer
// draws frames and captions itself), at the window's screen rectangle, with its title.
//
// Owned popups without a caption (drop-down lists, menus, hints) become popup-menu windows (no
// window-manager placement or focus, not in the task bar), tool windows utility windows,
// WS_EX_TOPMOST windows stay on top, and the window at the top of the window layer's z-order is
// raised.  Drop-downs and windows with WS_EX_NOACTIVATE never take activation from the display:
// they are shown without activation, the keyboard focus the display gives them when it maps them
// (SDL does so when no window manager runs) or when they are clicked goes back to the active
// window, and those focus changes are not turned into activation, which would close the
// drop-down.  Whenever the window layer activates a window (also when the window that had the
// keyboard hides or goes) the display gives that window the keyboard, so the keyboard follows
// activation with or without a window manager; a dialog (an owned window with a caption) is
// transient for its owner's SDL window, or for the window its modal loop disabled, which a
// window manager keeps it above.  A layered window's constant alpha is the SDL window's opacity
// (a compositing window manager shows it); colour keys, per-pixel alpha and window regions are
// applied in process only: on the display the window shows its whole rectangle.  The display's
// monitors (bounds and usable bounds) are the window layer's at the start and after each
// display event (system_parameters.h).
//
// A minimised window (WS_MINIMIZE) keeps its place and size on the display and is iconified there
// (SDL_MinimizeWindow): the window layer's small rectangle far off the screen, which IsIconic and
// GetWindowPlacement answer from, is not the display's.  Restoring it in the program gives it back
// at its rectangle (SDL_RestoreWindow); the display restoring it (a window manager's task bar or
// window list), or a click on it where no window manager iconified it, restores it in the program
// (WM_SYSCOMMAND SC_RESTORE, as a desktop sends it).
//
// Presenting copies the surface rectangle that changed to the SDL window; an exposed window is
// presented whole.  The desktop overlay (the XOR outline of a window being moved or sized) shows
// over the windows: while it holds anything, presented pixels are mixed with it by XOR, and each
// look at the display presents again the windows its latest change crosses.  Events become input through sdl_events.h; the cursor shape follows
// GetCursor (standard shapes as the display's system cursors, picture cursors as colour
// cursors).  The system clipboard carries text as UTF-8.  Interface thread only.
//
// Waiting: the X connection is one of the interface thread's wait sources (message_queue.h), so a
// program with nothing to do sleeps in the kernel until the display, another thread or a deadline
// has something.  Two cases still look every 10 ms: a display without such a connection, and text
// input while an input method may answer over the session bus (the environment names one), since
// SDL reads the bus only when pumped.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/user/system/backend.h"

struct SDL_Window;
union SDL_Event;
struct SDL_Cursor;

namespace user {

struct Window;
class MessageQueue;

class SdlBackend final : public Backend {
 public:
  // The backend, loading SDL2 the first time (sdl_library.h); nullptr when SDL2 cannot be loaded or
  // its video cannot start (no display), with `reason` saying why.  Unless SDL_VIDEODRIVER names a
  // driver, only the displays DISPLAY and WAYLAND_DISPLAY name are tried: never SDL's fall-back
  // driver that shows nothing.
  static std::unique_ptr<SdlBackend> Open(std::string* reason = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  const char* Name() const override { return "sdl"; }
  void WindowChanged(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowActivated(HWND hwnd) override;
  void Present(HWND hwnd, const TRect& area) override;
  bool PumpEvents(std::optional<DWORD> timeoutMs) override;
  bool HasEventSource() const override { return true; }
  std::optional<std::u16string> SystemClipboardText() override;
  void SetSystemClipboardText(std::u16string_view text) override;
  std::uint64_t SystemClipboardOwner() override;
  void TextInputChanged(bool open) override;
  std::vector<std::string> TakeDisplayErrors() override;

  // The SDL window showing a top-level window (nullptr when none), for tests and diagnostics.
  SDL_Window* SdlWindowOf(HWND hwnd) const;

 private:
  SdlBackend() = default;
  SDL_Window* Create(HWND hwnd);
  void Iconify(HWND hwnd, SDL_Window* window);
  bool RestoreFromDisplay(const SDL_Event& event);
  bool HandleEvent(const SDL_Event& event);
  bool PollDisplay();
  void Sync(HWND hwnd, SDL_Window* window);
  void FollowCursor();
  void FollowCapture();
  void ReturnKeyboardToActiveWindow();
  void KeepAboveOwner(HWND hwnd, SDL_Window* window);
  void PresentMixed(SDL_Window* window, const Window* w, const TRect& area);
  void ShowOverlayChange();

  std::map<HWND, SDL_Window*> windows_;
  std::set<HWND> iconified_;   // minimised windows whose SDL window was asked to iconify
  HWND raised_ = nullptr;
  HCURSOR shownCursor_ = nullptr;
  std::map<HCURSOR, SDL_Cursor*> cursors_;
  bool captured_ = false;
  // The X connection, a wait source of the interface thread's queue from the first window on; -1
  // before it, or on a display without one.  The queue is held: the backend may outlive the
  // thread's own hold on it (it goes at the program's exit).
  int displayFd_ = -1;
  std::shared_ptr<MessageQueue> displayQueue_;
  bool textInputOpen_ = true;
  // Whether an input method may answer over the session bus (SDL reads it only when pumped).
  bool inputMethodOnBus_ = false;
};

}  // namespace user
