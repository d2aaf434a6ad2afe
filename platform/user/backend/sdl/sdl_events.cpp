#include "platform/user/backend/sdl/sdl_events.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/user/backend/sdl/sdl_keys.h"
#include "platform/user/backend/sdl/sdl_library.h"
#include "platform/user/backend/sdl/x_keyboard.h"
#include "platform/user/backend/sdl/x_pointer.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/program_end_requests.h"
#include "platform/user/system/backend.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace user {

namespace {

constexpr int kWheelDelta = 120;

HWND WindowOf(Uint32 windowId) {
  SDL_Window* window = sdl::GetWindowFromID(windowId);
  HWND hwnd = window ? static_cast<HWND>(sdl::GetWindowData(window, kHwndKey)) : nullptr;
  return hwnd && IsWindow(hwnd) ? hwnd : nullptr;
}

// The screen point of a point of an SDL window.
bool ScreenPoint(Uint32 windowId, int x, int y, TPoint& out) {
  HWND hwnd = WindowOf(windowId);
  TRect r;
  if (hwnd == nullptr || !GetWindowRect(hwnd, &r)) return false;
  out = {r.Left + x, r.Top + y};
  return true;
}

// Moves the window layer's cursor to where a mouse event happened.  While a window has the capture
// (a title bar or a thumb dragged) the window may have moved since the X server made the event,
// whose point is relative to where the window was then, and SDL gives a button event the point of
// the last motion it saw: the pointer's position is asked of the X server instead, so a dragged
// window follows the pointer exactly.  (Adding the moved corner to the old offset made a drag
// overshoot: a 100-pixel drag ended by the release moved the window 200; SDL's copy of the
// pointer's position lags and made it stop short or overshoot: x_pointer.h.)
bool MoveTo(Uint32 windowId, int x, int y) {
  TPoint p;
  if (GetCapture() == nullptr) {
    if (!ScreenPoint(windowId, x, y, p)) return false;
  } else if (!QueryXPointer(sdl::GetWindowFromID(windowId), p.X, p.Y)) {
    sdl::GetGlobalMouseState(&p.X, &p.Y);
  }
  InjectMouseMove(p.X, p.Y);
  return true;
}

bool Motion(const SDL_MouseMotionEvent& e) { return e.which != SDL_TOUCH_MOUSEID && MoveTo(e.windowID, e.x, e.y); }

bool ButtonOf(Uint8 sdlButton, MouseButton& out) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_X1: out = MouseButton::X1; return true;
    case SDL_BUTTON_X2: out = MouseButton::X2; return true;
    default: return false;
  }
}

bool Button(const SDL_MouseButtonEvent& e) {
  MouseButton button;
  if (e.which == SDL_TOUCH_MOUSEID || !ButtonOf(e.button, button) || !MoveTo(e.windowID, e.x, e.y)) return false;
  InjectMouseButton(button, e.state == SDL_PRESSED);
  return true;
}

bool Wheel(const SDL_MouseWheelEvent& e) {
  const int flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  if (e.y != 0) InjectMouseWheel(e.y * flip * kWheelDelta);
  if (e.x != 0) InjectMouseWheel(e.x * flip * kWheelDelta, true);
  return e.x != 0 || e.y != 0;
}

// The keys that bring no text input take their character from the layout.
bool CharacterFromLayout(int vk, Uint16 modifiers) {
  if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT)) return true;
  // With text input stopped (the keyboard's window takes no composed text) every key gives its
  // layout's character.
  if (!sdl::IsTextInputActive()) return true;
  return vk == VK_RETURN || vk == VK_TAB || vk == VK_BACK || vk == VK_ESCAPE;
}

// A key pressed with the left Alt and without Ctrl is a menu key (Alt+P): its character comes from
// the layout, so that it arrives as WM_SYSCHAR for the accelerators, and the text SDL's text input
// sends for the same press is dropped (it typed "p" into the edit or list that had the keys).  The
// right Alt is left to text input: on many layouts it is AltGr, which types characters.
bool IsMenuKey(int vk, Uint16 modifiers) {
  return vk != VK_MENU && (modifiers & KMOD_LALT) != 0 && (modifiers & KMOD_CTRL) == 0;
}

// Set by a menu key's press until the next key event: the text input of that press.
bool dropMenuKeyText = false;
// Set by the press of a key whose characters come as text input (SDL sends them right after the
// press) until the next key event or that text: the key the text's characters carry the data of.
TextKey textKey;

// The modifiers held while the keyboard moves from one window of this program to another.  SDL
// lets go of every key when its window loses the keyboard (their releases queued just before the
// focus loss) and, once the next window has gained it, presses again the modifiers the X server
// still reports held.  The window layer's key state is the program's, as on the desktop system:
// to it such a key was never let go.  Passed on, the pair made Alt held through Alt+S (Send closing
// the e-mail dialog) and released over the preview an Alt pressed alone, which put the preview's
// toolbar into its menu mode.  A held key's press after the move is dropped; when the first other
// event comes and no such press came (the key was let go meanwhile), its release is passed on then:
// any other key's, a button's, or, once one of ours has gained the keyboard (SDL presses the keys
// again right after the gain), the pointer's.  The pointer crossing into the window under it as a
// closed dialog's window goes comes before that gain.
std::vector<SDL_Scancode> heldAcrossFocus;
bool keyboardRegained = false;   // one of our windows gained the keyboard since keys were held

bool IsModifier(SDL_Scancode scancode) { return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI; }

// Whether the window with that id is one of ours gaining the keyboard in an event still queued
// after `from`.
bool OwnWindowGainsFocus(const SDL_Event* pending, int from, int count) {
  for (int i = from; i < count; ++i)
    if (pending[i].type == SDL_WINDOWEVENT && pending[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
        WindowOf(pending[i].window.windowID) != nullptr)
      return true;
  return false;
}

// Whether SDL queued this release for its window losing the keyboard to another window of ours:
// only releases lie between it and that window's focus loss, and one of ours gains it after.  A
// window of ours destroyed (a dialog the very key closed) loses it before the X server has given
// it to the window the program activated meanwhile: that gain comes at a later look.
bool ReleasedForFocusMove(const SDL_KeyboardEvent& e) {
  SDL_Event pending[32];
  const int n = sdl::PeepEvents(pending, 32, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  for (int i = 0; i < n; ++i) {
    if (pending[i].type == SDL_KEYUP) continue;
    const bool ownGone = WindowOf(e.windowID) == nullptr && GetActiveWindow() != nullptr;
    return pending[i].type == SDL_WINDOWEVENT && pending[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
           pending[i].window.windowID == e.windowID && (ownGone || OwnWindowGainsFocus(pending, i + 1, n));
  }
  return false;
}

// Passes on the releases of the keys still held across a focus move whose press did not come.
void LetGoOfHeldKeys() {
  keyboardRegained = false;
  for (SDL_Scancode scancode : std::exchange(heldAcrossFocus, {})) {
    const VirtualKey key = VirtualKeyOf(scancode, false);
    InjectKey(key.vk, false, key.extended, char16_t(0));
  }
}

// True when the event is one of a key held across a focus move (held: nothing to pass on).
bool HeldAcrossFocus(const SDL_KeyboardEvent& e) {
  const SDL_Scancode scancode = e.keysym.scancode;
  if (e.state == SDL_RELEASED && IsModifier(scancode) && ReleasedForFocusMove(e)) {
    if (heldAcrossFocus.empty()) keyboardRegained = false;
    heldAcrossFocus.push_back(scancode);
    return true;
  }
  const auto held = std::find(heldAcrossFocus.begin(), heldAcrossFocus.end(), scancode);
  if (e.state == SDL_PRESSED && held != heldAcrossFocus.end()) {
    heldAcrossFocus.erase(held);
    return true;
  }
  LetGoOfHeldKeys();
  return false;
}

// A modifier of the window layer's, the key state's own key for it, and the keys of the display
// that are it (both Shift keys are one to the window layer).
struct Modifier {
  int vk;
  bool extended;
  int sided;
  std::vector<SDL_Scancode> keys;
};
const Modifier kModifiers[] = {{VK_CONTROL, false, VK_LCONTROL, {SDL_SCANCODE_LCTRL}},
                               {VK_CONTROL, true, VK_RCONTROL, {SDL_SCANCODE_RCTRL}},
                               {VK_SHIFT, false, VK_LSHIFT, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},
                               {VK_MENU, false, VK_LMENU, {SDL_SCANCODE_LALT}},
                               {VK_MENU, true, VK_RMENU, {SDL_SCANCODE_RALT}},
                               {VK_LWIN, true, VK_LWIN, {SDL_SCANCODE_LGUI}},
                               {VK_RWIN, true, VK_RWIN, {SDL_SCANCODE_RGUI}}};

// A modifier the window layer holds already, pressed again without repeating: the display telling
// again what the window layer follows (SyncModifiersWithTheDisplay), not a key pressed.
bool PressedAgain(const SDL_KeyboardEvent& e) {
  if (e.state != SDL_PRESSED || e.repeat != 0) return false;
  for (const Modifier& m : kModifiers)
    if (std::find(m.keys.begin(), m.keys.end(), e.keysym.scancode) != m.keys.end())
      return IsKeyDown(KeyStateKind::Async, m.sided);
  return false;
}

bool Key(const SDL_KeyboardEvent& e) {
  const VirtualKey key = VirtualKeyOf(e.keysym.scancode, (e.keysym.mod & KMOD_NUM) != 0);
  if (key.vk == 0 || HeldAcrossFocus(e) || PressedAgain(e)) return false;
  const bool pressed = e.state == SDL_PRESSED;
  dropMenuKeyText = pressed && IsMenuKey(key.vk, e.keysym.mod);
  const bool layout = pressed && (dropMenuKeyText || CharacterFromLayout(key.vk, e.keysym.mod));
  textKey = pressed && !layout ? TextKey{key.vk, key.extended, e.repeat != 0} : TextKey{};
  InjectKey(key.vk, pressed, key.extended, layout ? kLayoutChar : char16_t(0));
  return true;
}

bool Text(const SDL_TextInputEvent& e) {
  if (dropMenuKeyText) {
    dropMenuKeyText = false;
    return false;
  }
  const std::u16string text = Utf8ToUtf16(e.text);
  if (text.empty()) return false;
  InjectText(text, std::exchange(textKey, TextKey{}));
  return true;
}

// The keyboard comes to a window of ours: the window layer's modifiers follow what the display
// reports held.  One let go while no window of ours had the keyboard, whose release SDL told none (a
// window manager's Ctrl+F11 minimised the window and took the focus in a way SDL does not heed; Ctrl
// let go over another program: Enter after the restore was Ctrl+Enter), is released; one held into
// the window is pressed, before the keys that follow (SDL presses it too, up to 200 ms later, after
// the next keys: that press finds it down and is dropped, Key).
void SyncModifiersWithTheDisplay(Uint32 windowId) {
  const std::optional<std::vector<SDL_Scancode>> held = QueryXHeldModifiers(sdl::GetWindowFromID(windowId));
  if (!held) return;
  for (const Modifier& m : kModifiers) {
    const bool down = std::any_of(m.keys.begin(), m.keys.end(), [&](SDL_Scancode key) {
      return std::find(held->begin(), held->end(), key) != held->end();
    });
    if (down == IsKeyDown(KeyStateKind::Async, m.sided)) continue;
    if (!down)
      for (SDL_Scancode key : m.keys) std::erase(heldAcrossFocus, key);
    InjectKey(m.vk, down, m.extended, char16_t(0));
  }
}

// The display gives a window of ours the keyboard, or offers it (a window manager that asks first,
// WM_TAKE_FOCUS, as twm does when it restores a window from its icon: the keyboard stayed with no
// window until a click).  The window is activated, or, while a modal loop disables it, the dialog
// over it, as a click on a window under a dialog brings the dialog up; the display's keyboard goes
// to the window activated.  True when the activation changed.
bool TakeKeyboard(HWND hwnd, Uint32 windowId) {
  const HWND taker = IsWindowEnabled(hwnd) ? hwnd : DialogOver(hwnd);
  if (taker == nullptr) return false;
  SyncModifiersWithTheDisplay(windowId);
  if (GetActiveWindow() != taker) {
    SetActiveWindow(taker);
    return true;
  }
  if (taker != hwnd || !(sdl::GetWindowFlags(sdl::GetWindowFromID(windowId)) & SDL_WINDOW_INPUT_FOCUS))
    CurrentBackend().WindowActivated(taker);
  return false;
}

// True when an event still waiting gives the keyboard to another window of this program.
bool FocusMovesToOwnWindow() {
  SDL_Event pending[32];
  const int n = sdl::PeepEvents(pending, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (pending[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED && WindowOf(pending[i].window.windowID) != nullptr)
      return true;
  return false;
}

bool WindowEvent(const SDL_WindowEvent& e) {
  HWND hwnd = WindowOf(e.windowID);
  if (hwnd == nullptr) return false;
  TRect r;
  GetWindowRect(hwnd, &r);
  constexpr UINT kKeep = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: return CloseFromDisplay(hwnd);
    case SDL_WINDOWEVENT_MOVED:
      if (e.data1 == r.Left && e.data2 == r.Top) return false;
      return SetWindowPos(hwnd, nullptr, e.data1, e.data2, 0, 0, kKeep | SWP_NOSIZE) != 0;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (e.data1 == r.Width() && e.data2 == r.Height()) return false;
      return SetWindowPos(hwnd, nullptr, 0, 0, e.data1, e.data2, kKeep | SWP_NOMOVE) != 0;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      keyboardRegained = !heldAcrossFocus.empty();
      // A gain reported after the window was hidden is old news: the keyboard has moved on since.
      if (!IsWindowVisible(hwnd)) return false;
      return TakeKeyboard(hwnd, e.windowID);
    case SDL_WINDOWEVENT_TAKE_FOCUS:
      return IsWindowVisible(hwnd) && TakeKeyboard(hwnd, e.windowID);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Another program took the keyboard: this one stops being active, as when the user switches
      // programs.  The focus moving to one of our own windows is the activation moving inside the
      // program, which the window layer has already done (or the gain that follows does).
      if (GetActiveWindow() != hwnd || FocusMovesToOwnWindow()) return false;
      SetApplicationActive(false);
      return true;
    default:
      return false;
  }
}

// Where a drop from another program lands: the pointer, when it lies over the window SDL names
// (SDL's drop events carry no point), else the middle of that window's client area.
TPoint DropPoint(Uint32 windowId) {
  TPoint pointer{};
  sdl::GetGlobalMouseState(&pointer.X, &pointer.Y);
  HWND hwnd = WindowOf(windowId);
  TRect r{};
  if (hwnd == nullptr || (GetWindowRect(hwnd, &r) && PtInRect(&r, pointer))) return pointer;
  GetClientRect(hwnd, &r);
  TPoint middle{r.Width() / 2, r.Height() / 2};
  ClientToScreen(hwnd, &middle);
  return middle;
}

// The files SDL lists between SDL_DROPBEGIN and SDL_DROPCOMPLETE, dropped together.
std::vector<std::u16string>& PendingFiles() {
  static std::vector<std::u16string> files;
  return files;
}

bool Drop(const SDL_DropEvent& e) {
  std::u16string item = e.file != nullptr ? Utf8ToUtf16(e.file) : std::u16string();
  sdl::free(e.file);
  switch (e.type) {
    case SDL_DROPBEGIN:
      PendingFiles().clear();
      return false;
    case SDL_DROPFILE:
      PendingFiles().push_back(std::move(item));
      return false;
    case SDL_DROPTEXT: return DropText(DropPoint(e.windowID), item);
    case SDL_DROPCOMPLETE: {
      const std::vector<std::u16string> files = std::move(PendingFiles());
      PendingFiles().clear();
      return DropFiles(DropPoint(e.windowID), files);
    }
    default: return false;
  }
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP && event.type != SDL_WINDOWEVENT &&
      (event.type != SDL_MOUSEMOTION || keyboardRegained))
    LetGoOfHeldKeys();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return Motion(event.motion);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Button(event.button);
    case SDL_MOUSEWHEEL: return Wheel(event.wheel);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Key(event.key);
    case SDL_TEXTINPUT: return Text(event.text);
    case SDL_WINDOWEVENT: return WindowEvent(event.window);
    case SDL_QUIT:
      RequestProgramEnd();
      return true;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE: return Drop(event.drop);
    default: return false;
  }
}

}  // namespace user
