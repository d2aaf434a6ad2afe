#include "platform/user/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/strings/cp874.h"
#include "platform/os/system/sync.h"
#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/raster/pixel_surface.h"
#include "platform/user/backend/sdl/sdl_cursor.h"
#include "platform/user/backend/sdl/sdl_events.h"
#include "platform/user/backend/sdl/sdl_library.h"
#include "platform/user/backend/sdl/x_clipboard.h"
#include "platform/user/backend/sdl/x_connection.h"
#include "platform/user/backend/sdl/x_errors.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/desktop_overlay.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/painting/window_surface.h"
#include "platform/user/system/display_choice.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/windows/window_tree.h"

namespace user {

namespace {

// Whether the environment names an input method SDL would reach over the session bus.
bool InputMethodNamed() {
  for (const char* variable : {"SDL_IM_MODULE", "XMODIFIERS", "GTK_IM_MODULE", "IBUS_ADDRESS"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr) continue;
    const std::string_view text(value);
    if (std::string_view(variable) == "IBUS_ADDRESS" ? !text.empty()
                                                      : text.find("ibus") != text.npos || text.find("fcitx") != text.npos)
      return true;
  }
  return false;
}

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// How often a wait for the display looks at it, in milliseconds.
constexpr long long kPollMs = 10;

// Puts a rectangle of the SDL window's pixels on the display.  The first time under X11 brings up
// the shared-memory image extension, whose records the X libraries keep for the life of the
// process: the leak checker is told so.
void ShowPixels(SDL_Window* window, const SDL_Rect& r) {
#if defined(__SANITIZE_ADDRESS__)
  const __lsan::ScopedDisabler processLifetime;
#endif
  sdl::UpdateWindowSurfaceRects(window, &r, 1);
}

bool Shown(const Window* w) { return w != nullptr && w->IsTopLevel() && (w->style & WS_VISIBLE); }

bool Minimised(const Window* w) { return (w->style & WS_MINIMIZE) != 0; }

// Where a window stands on the display: a minimised one where it was before.
const TRect& DisplayRect(const Window* w) { return Minimised(w) ? w->normalRect : w->rect; }

// A popup without a caption that another window owns: a drop-down list, a menu, a hint.
bool IsDropDown(const Window* w) {
  return (w->style & WS_POPUP) && (w->style & WS_CAPTION) != WS_CAPTION && w->owner != nullptr;
}

// A tool window without a caption of the display's kind (a floating toolbar draws its own): it
// hands the activation to its form, so the display's focus never stays with it.
bool IsCaptionlessToolWindow(const Window* w) {
  return (w->exStyle & WS_EX_TOOLWINDOW) && (w->style & WS_CAPTION) != WS_CAPTION;
}

// Windows the display must not activate: the window layer alone decides whether they are.
bool ShownWithoutActivation(const Window* w) {
  return IsDropDown(w) || IsCaptionlessToolWindow(w) || (w->exStyle & WS_EX_NOACTIVATE);
}

Uint32 CreationFlags(const Window* w) {
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (IsDropDown(w)) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  else if (w->exStyle & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_UTILITY;
  if (w->exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  return flags;
}

// The window's surface as an SDL surface sharing its pixels (the alpha byte is not shown).
SDL_Surface* SourceOf(const Window* w) {
  gdi::PixelSurface& pixels = w->surface->Object()->Surface();
  return sdl::CreateRGBSurfaceWithFormatFrom(pixels.Row(0), pixels.Width(), pixels.Height(), 32, pixels.Stride(),
                                            SDL_PIXELFORMAT_RGB888);
}

// The window's pixels of `area` (inside its surface) with the desktop overlay mixed in by XOR, as
// the screen would show an outline drawn over it; `pixels` holds them while the surface lives.
SDL_Surface* MixedWithOverlay(const Window* w, const TRect& area, std::vector<std::uint32_t>& pixels) {
  gdi::PixelSurface& surface = w->surface->Object()->Surface();
  const int width = int(area.Width()), height = int(area.Height()), stride = width * 4;
  pixels.resize(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[std::size_t(y) * std::size_t(width)], surface.Row(int(area.Top) + y) + area.Left * 4,
                std::size_t(stride));
  TRect screen = area;
  OffsetRect(&screen, w->rect.Left, w->rect.Top);
  XorDesktopOverlayInto(screen, pixels.data(), stride);
  return sdl::CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, stride, SDL_PIXELFORMAT_RGB888);
}

// The display's monitors as SDL reports them, its first display (the X screen's primary) first; a
// display without usable bounds (no window-manager hint) gives its whole rectangle.
std::vector<MonitorArea> DisplayMonitors() {
  std::vector<MonitorArea> monitors;
  const int count = sdl::GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{}, usable{};
    if (sdl::GetDisplayBounds(i, &bounds) != 0) continue;
    if (sdl::GetDisplayUsableBounds(i, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = bounds;
    monitors.push_back(
        {Bounds(bounds.x, bounds.y, bounds.w, bounds.h), Bounds(usable.x, usable.y, usable.w, usable.h)});
  }
  return monitors;
}

// The displays the environment names, as SDL's drivers ("x11", "wayland", SDL's order), and how
// they are named there ("DISPLAY=:1").  Empty when it names none.
struct NamedDisplays {
  std::string drivers, names;
};

NamedDisplays DisplaysNamedByEnvironment() {
  NamedDisplays named;
  for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    named.drivers += (named.drivers.empty() ? "" : ",") + std::string(driver);
    named.names += (named.names.empty() ? "" : " or ") + std::string(variable) + "=" + value;
  }
  return named;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* reason) {
  std::string missing;
  if (!sdl::Load(missing)) {
    if (reason != nullptr) *reason = missing;
    return nullptr;
  }
  // Termination signals are the window layer's (program_end_requests.h), and closing the last
  // window is the program's business, not a quit request.
  sdl::SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl::SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click that brings a window the keyboard is still a click (SDL drops one that comes within
  // 10 ms of the focus change), as a click on an inactive window activates it and acts.
  sdl::SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window layer paints in memory and only copies pixels to the screen: the display's own
  // framebuffer does that, and SDL's accelerated one would load a GL driver with a pool of render
  // threads (and their dynamic thread-local storage) for nothing.
  sdl::SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Where no display server answers, SDL falls back to its "offscreen" driver, which shows nothing:
  // a program would run unseen and wait for ever.  Unless SDL_VIDEODRIVER names a driver, only
  // those of the displays the environment names are tried.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool chosenHere = asked == nullptr || *asked == '\0';
  const NamedDisplays named = chosenHere ? DisplaysNamedByEnvironment() : NamedDisplays{};
  if (chosenHere && named.drivers.empty()) {
    if (reason != nullptr) *reason = "neither DISPLAY nor WAYLAND_DISPLAY names a display";
    return nullptr;
  }
  if (chosenHere) sdl::SetHint(SDL_HINT_VIDEODRIVER, named.drivers.c_str());
  if (sdl::InitSubSystem(kSubsystems) != 0) {
    if (reason != nullptr)
      *reason = chosenHere ? "no display answers at " + named.names + " (SDL: " + sdl::GetError() + ")"
                           : std::string("SDL video did not start: ") + sdl::GetError();
    return nullptr;
  }
  // Xlib's default handler would end the program on the first protocol error (x_errors.h).
  if (const char* driver = sdl::GetCurrentVideoDriver(); driver != nullptr && std::string_view(driver) == "x11")
    CatchXProtocolErrors();
  sdl::StartTextInput();
  DisplayChanged(DisplayMonitors());
  std::unique_ptr<SdlBackend> backend(new SdlBackend);
  backend->inputMethodOnBus_ = InputMethodNamed();
  return backend;
}

SdlBackend::~SdlBackend() {
  if (displayQueue_ != nullptr) displayQueue_->RemoveWaitSource(displayFd_);
  for (auto& [cursor, sdlCursor] : cursors_) sdl::FreeCursor(sdlCursor);
  for (auto& [hwnd, window] : windows_) sdl::DestroyWindow(window);
  sdl::StopTextInput();
  // The display is the program's only user of SDL: quitting the whole library also closes the
  // session-bus connection its X11 input methods opened.
  sdl::Quit();
}

void SdlBackend::TextInputChanged(bool open) {
  textInputOpen_ = open;
  if (open)
    sdl::StartTextInput();
  else
    sdl::StopTextInput();
}

SDL_Window* SdlBackend::SdlWindowOf(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second;
}

SDL_Window* SdlBackend::Create(HWND hwnd) {
  const Window* w = W(hwnd);
  const std::string title = Utf16ToUtf8(w->text);
  const TRect& r = DisplayRect(w);
  SDL_Window* window =
      sdl::CreateWindow(title.c_str(), r.Left, r.Top, std::max(1, r.Width()), std::max(1, r.Height()), CreationFlags(w));
  if (window == nullptr) return nullptr;
  sdl::SetWindowData(window, kHwndKey, hwnd);
  windows_[hwnd] = window;
  if (displayFd_ < 0)
    if (const std::optional<int> fd = XConnectionFd(window)) {
      displayFd_ = *fd;
      MessageQueue::Current();   // made if the thread has none yet
      displayQueue_ = MessageQueue::Of(GetCurrentThreadId());
      displayQueue_->AddWaitSource(displayFd_, [] {});   // the loop's next look reads it
    }
  return window;
}

// Position, size, title, opacity and stacking follow the window.
void SdlBackend::Sync(HWND hwnd, SDL_Window* window) {
  const Window* w = W(hwnd);
  int x = 0, y = 0, width = 0, height = 0;
  sdl::GetWindowPosition(window, &x, &y);
  sdl::GetWindowSize(window, &width, &height);
  if (x != w->rect.Left || y != w->rect.Top) sdl::SetWindowPosition(window, w->rect.Left, w->rect.Top);
  if (width != w->rect.Width() || height != w->rect.Height())
    sdl::SetWindowSize(window, std::max(1, w->rect.Width()), std::max(1, w->rect.Height()));
  const std::string title = Utf16ToUtf8(w->text);
  if (title != sdl::GetWindowTitle(window)) sdl::SetWindowTitle(window, title.c_str());
  sdl::SetWindowAlwaysOnTop(window, (w->exStyle & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
  const bool faded = (w->exStyle & WS_EX_LAYERED) && (w->layeredFlags & LWA_ALPHA);
  sdl::SetWindowOpacity(window, faded ? float(w->layeredAlpha) / 255.0f : 1.0f);
}

void SdlBackend::WindowChanged(HWND hwnd) {
  const Window* w = W(hwnd);
  SDL_Window* window = SdlWindowOf(hwnd);
  if (!Shown(w)) {
    if (window == nullptr) return;
    const bool hadKeyboard = sdl::GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS;
    sdl::HideWindow(window);
    if (raised_ == hwnd) raised_ = nullptr;
    if (hadKeyboard) ReturnKeyboardToActiveWindow();
    return;
  }
  if (window == nullptr && (window = Create(hwnd)) == nullptr) return;
  if (Minimised(w)) return Iconify(hwnd, window);
  if (iconified_.erase(hwnd) != 0) sdl::RestoreWindow(window);
  Sync(hwnd, window);
  if (sdl::GetWindowFlags(window) & SDL_WINDOW_HIDDEN) {
    const bool keepOwnerActive = ShownWithoutActivation(w);
    sdl::SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, keepOwnerActive ? "1" : "0");
    KeepAboveOwner(hwnd, window);
    sdl::ShowWindow(window);
    // Without a window manager SDL gives a window it maps the keyboard, and a window activated
    // before it was shown could not take it: the keyboard goes to the active window.
    ReturnKeyboardToActiveWindow();
  }
  if (GetTopWindow(nullptr) == hwnd && raised_ != hwnd) {
    sdl::RaiseWindow(window);
    raised_ = hwnd;
  }
  if (w->surface) Present(hwnd, Rect(0, 0, w->rect.Width(), w->rect.Height()));
}

// Asked once per minimising; a window shown minimised is mapped first, without the keyboard.
void SdlBackend::Iconify(HWND hwnd, SDL_Window* window) {
  if (!iconified_.insert(hwnd).second) return;
  if (sdl::GetWindowFlags(window) & SDL_WINDOW_HIDDEN) {
    sdl::SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    sdl::ShowWindow(window);
    ReturnKeyboardToActiveWindow();
  }
  if (raised_ == hwnd) raised_ = nullptr;
  sdl::MinimizeWindow(window);
}

// The display restored a minimised window (a window manager's task bar, or its window list), or
// the window was clicked (without a window manager the display cannot iconify it, and it stays in
// sight): the program restores it, as a desktop's SC_RESTORE asks.  True when the event was that
// (the click is not passed on).
bool SdlBackend::RestoreFromDisplay(const SDL_Event& event) {
  const bool restoring = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED;
  const bool clicked = event.type == SDL_MOUSEBUTTONDOWN;
  if (!restoring && !clicked) return false;
  SDL_Window* window = sdl::GetWindowFromID(clicked ? event.button.windowID : event.window.windowID);
  const HWND hwnd = window ? static_cast<HWND>(sdl::GetWindowData(window, kHwndKey)) : nullptr;
  if (!IsIconic(hwnd)) return false;
  SendMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  return true;
}

// The window is forgotten before its X window goes: nothing asks for it by its handle any more,
// and events still on their way for it (focus, input) find no window and are dropped.
void SdlBackend::WindowDestroyed(HWND hwnd) {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  SDL_Window* window = it->second;
  windows_.erase(it);
  iconified_.erase(hwnd);
  if (raised_ == hwnd) raised_ = nullptr;
  const bool hadKeyboard = sdl::GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS;
  sdl::SetWindowData(window, kHwndKey, nullptr);
  sdl::DestroyWindow(window);
  if (hadKeyboard) ReturnKeyboardToActiveWindow();
}

void SdlBackend::WindowActivated(HWND) { ReturnKeyboardToActiveWindow(); }

// A dialog (an owned window with a caption) is transient for the nearest owner on the display; a
// form owned by the application's hidden window is transient for the window its modal loop
// disabled (the active window, disabled while the dialog shows).
void SdlBackend::KeepAboveOwner(HWND hwnd, SDL_Window* window) {
  const Window* w = W(hwnd);
  if (w->owner == nullptr || IsDropDown(w) || (w->style & WS_CAPTION) != WS_CAPTION) return;
  SDL_Window* above = nullptr;
  for (const Window* owner = w->owner; owner != nullptr && above == nullptr; owner = owner->owner)
    above = SdlWindowOf(owner->handle);
  const HWND active = GetActiveWindow();
  if (above == nullptr && active != hwnd && active != nullptr && !IsWindowEnabled(active))
    above = SdlWindowOf(active);
  if (above != nullptr) sdl::SetWindowModalFor(window, above);
}

void SdlBackend::Present(HWND hwnd, const TRect& area) {
  const Window* w = W(hwnd);
  SDL_Window* window = SdlWindowOf(hwnd);
  // A minimised window's surface is its small iconic one: the display keeps what it showed.
  if (window == nullptr || w == nullptr || !w->surface || Minimised(w) || (sdl::GetWindowFlags(window) & SDL_WINDOW_HIDDEN))
    return;
  SDL_Surface* target = sdl::GetWindowSurface(window);
  if (DesktopOverlayDrawn()) {
    PresentMixed(window, w, area);
    return;
  }
  SDL_Surface* source = SourceOf(w);
  if (target != nullptr && source != nullptr) {
    SDL_Rect r{int(area.Left), int(area.Top), int(area.Width()), int(area.Height())};
    sdl::SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    sdl::UpperBlit(source, &r, target, &r);
    ShowPixels(window, r);
  }
  sdl::FreeSurface(source);
}

// While the desktop overlay shows something (the outline of a window being moved or sized), a
// window's pixels go to the display mixed with it.
void SdlBackend::PresentMixed(SDL_Window* window, const Window* w, const TRect& area) {
  SDL_Surface* target = sdl::GetWindowSurface(window);
  const TRect whole{0, 0, w->rect.Width(), w->rect.Height()};
  TRect part;
  if (target == nullptr || (sdl::GetWindowFlags(window) & SDL_WINDOW_HIDDEN) || !IntersectRect(&part, &area, &whole))
    return;
  std::vector<std::uint32_t> pixels;
  SDL_Surface* source = MixedWithOverlay(w, part, pixels);
  if (source == nullptr) return;
  SDL_Rect r{int(part.Left), int(part.Top), int(part.Width()), int(part.Height())};
  sdl::SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  sdl::UpperBlit(source, nullptr, target, &r);
  ShowPixels(window, r);
  sdl::FreeSurface(source);
}

// The overlay's latest change goes to the display on every window it crosses.
void SdlBackend::ShowOverlayChange() {
  const TRect changed = TakeDesktopOverlayChange();
  if (changed.Left >= changed.Right) return;
  for (const auto& [hwnd, window] : windows_) {
    const Window* w = W(hwnd);
    TRect part;
    if (w == nullptr || !w->surface || !IntersectRect(&part, &changed, &w->rect)) continue;
    OffsetRect(&part, -w->rect.Left, -w->rect.Top);
    PresentMixed(window, w, part);
  }
}

void SdlBackend::FollowCursor() {
  HCURSOR cursor = GetCursor();
  if (cursor == shownCursor_) return;
  shownCursor_ = cursor;
  if (cursor == nullptr) {
    sdl::ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_Cursor*& sdlCursor = cursors_[cursor];
  if (sdlCursor == nullptr) sdlCursor = CreateSdlCursor(cursor);
  if (sdlCursor != nullptr) sdl::SetCursor(sdlCursor);
  sdl::ShowCursor(SDL_ENABLE);
}

// While a window has the capture the display sends the mouse here even outside the windows.
void SdlBackend::FollowCapture() {
  const bool wanted = GetCapture() != nullptr;
  if (wanted == captured_) return;
  captured_ = wanted;
  sdl::CaptureMouse(wanted ? SDL_TRUE : SDL_FALSE);
}

// The keyboard goes to the active window when it is on the display and not on its way out (a window
// being destroyed is about to lose its X window).  One the window manager minimised while the window
// layer keeps it up (a modal dialog iconified by its own key, the window beneath left disabled with
// nothing in sight to answer) comes back first: the keyboard coming to the window beneath is the
// person going back to it.
void SdlBackend::ReturnKeyboardToActiveWindow() {
  const HWND hwnd = GetActiveWindow();
  const Window* w = W(hwnd);
  SDL_Window* active = SdlWindowOf(hwnd);
  if (active == nullptr || w == nullptr || w->destroying) return;
  // Iconified, SDL has it hidden (unmapped) too.
  if ((sdl::GetWindowFlags(active) & SDL_WINDOW_MINIMIZED) && Shown(w) && !Minimised(w)) sdl::RestoreWindow(active);
  if (sdl::GetWindowFlags(active) & SDL_WINDOW_HIDDEN) return;
  sdl::SetWindowInputFocus(active);
}

// One display event: true when it became input or changed a window.
bool SdlBackend::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_DISPLAYEVENT) {
    DisplayChanged(DisplayMonitors());
    return false;
  }
  if (RestoreFromDisplay(event)) return true;
  if (event.type == SDL_WINDOWEVENT) {
    SDL_Window* window = sdl::GetWindowFromID(event.window.windowID);
    HWND hwnd = window ? static_cast<HWND>(sdl::GetWindowData(window, kHwndKey)) : nullptr;
    const Window* w = W(hwnd);
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      if (w != nullptr) Present(hwnd, Rect(0, 0, w->rect.Width(), w->rect.Height()));
      return false;
    }
    // The display focusing a drop-down (its mapping, or a click in it), or offering it the
    // keyboard, changes no activation.
    const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         event.window.event == SDL_WINDOWEVENT_TAKE_FOCUS;
    if (focused && w != nullptr && ShownWithoutActivation(w)) {
      ReturnKeyboardToActiveWindow();
      return false;
    }
  }
  return TranslateSdlEvent(event);
}

// Every event the display has queued; true when any became input or changed a window.
bool SdlBackend::PollDisplay() {
  bool any = false;
  SDL_Event e;
  while (sdl::PollEvent(&e)) any |= HandleEvent(e);
  return any;
}

// The display is never waited on inside SDL: a wait inside SDL (SDL_WaitEventTimeout) has each
// event SDL queues meanwhile wake it with a message sent through a second X connection to the
// newest SDL window, and a dialog closed by that very event (Escape, Enter) destroyed its window
// through the first connection, which the X server could carry out first: the message then failed
// with BadWindow (X_SendEvent) and Xlib's handler ended the program.  The wait is on the thread's
// message queue instead, which a post wakes at once and the X connection too (a wait source); SDL
// has read all the connection held when the wait starts, so what arrives then wakes it.  Without
// that, the display is looked at every 10 ms until something comes or the time is up.
bool SdlBackend::PumpEvents(std::optional<DWORD> timeoutMs) {
  FollowCursor();
  FollowCapture();
  ShowOverlayChange();
  bool any = PollDisplay();
  MessageQueue& queue = MessageQueue::Current();
  if (!any && timeoutMs.value_or(0) > 0 && displayFd_ >= 0 && !(textInputOpen_ && inputMethodOnBus_)) {
    queue.Wait(*timeoutMs == INFINITE ? std::nullopt : timeoutMs);
    return PollDisplay();
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs.value_or(0));
  for (Clock::time_point now = Clock::now(); !any && now < end; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    queue.Wait(DWORD(std::clamp<long long>(left, 1, kPollMs)));
    any = PollDisplay();
    if (queue.HasPosted() || queue.HasSent()) break;   // the caller has work
  }
  return any;
}

std::optional<std::u16string> SdlBackend::SystemClipboardText() {
  if (!sdl::HasClipboardText()) return std::nullopt;
  char* text = sdl::GetClipboardText();
  std::optional<std::u16string> result;
  if (text != nullptr) result = Utf8ToUtf16(text);
  sdl::free(text);
  return result;
}

void SdlBackend::SetSystemClipboardText(std::u16string_view text) {
  sdl::SetClipboardText(Utf16ToUtf8(text).c_str());
}

// The X connection is reached through any window of this program's (all share SDL's one
// connection); without a window, or off X11, the owner is not known (0).
std::uint64_t SdlBackend::SystemClipboardOwner() {
  if (windows_.empty()) return 0;
  return QueryXClipboardOwner(windows_.begin()->second).value_or(0);
}

std::vector<std::string> SdlBackend::TakeDisplayErrors() {
  std::vector<std::string> texts;
  for (const XProtocolError& error : TakeXProtocolErrors()) texts.push_back(error.Text());
  return texts;
}

}  // namespace user

namespace {

std::unique_ptr<user::Backend> OpenSdlDisplay(std::string& reason) {
  return user::SdlBackend::Open(&reason);
}

}  // namespace

// Linking this library offers the display to the start-up choice (display_choice.h): the library's
// link options name this symbol as undefined, which pulls this file into every program linking it.
extern "C" const bool pr_sdl_display_offered = user::OfferDisplay("sdl", &OpenSdlDisplay);
