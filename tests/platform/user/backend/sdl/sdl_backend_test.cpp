// The SDL display on SDL's dummy video driver (no real display needed): windows follow their
// top-level windows, painting reaches the SDL window's pixels, SDL events become the window
// layer's messages (Thai text input as code page 874 WM_CHAR), and clipboard text is mirrored.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/backend/sdl/sdl_backend.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class SdlBackendTest : public UserTest {
 protected:
  SdlBackendTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string reason;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Open(&reason);
    if (backend == nullptr) {
      ADD_FAILURE() << "SDL's dummy video did not start: " << reason;
      return;
    }
    sdl_ = backend.get();
    previous_ = SetBackend(std::move(backend));
    hwnd_ = CreateLogWindow("w", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr);
    Pump();
    MessageLog::Instance().handler = [this](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
      if (h == hwnd_ && m != WM_PAINT) seen_.push_back({m, wp, lp});
      if (m != WM_PAINT || paint_ == CLR_INVALID) return false;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      HBRUSH brush = CreateSolidBrush(paint_);
      FillRect(ps.hdc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(h, &ps);
      return true;
    };
  }
  ~SdlBackendTest() override {
    MessageLog::Instance().handler = nullptr;
    if (sdl_ != nullptr) SetBackend(std::move(previous_));
  }

  SDL_Window* Sdl(HWND h) const { return sdl_->SdlWindowOf(h); }
  Uint32 Id() const { return SDL_GetWindowID(Sdl(hwnd_)); }

  // Pushes the events and lets the window layer take them; returns the messages of interest.
  std::vector<Message> Deliver(std::vector<SDL_Event> events, std::initializer_list<UINT> wanted) {
    seen_.clear();
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    Pump();
    std::vector<Message> kept;
    for (const Message& m : seen_)
      if (std::find(wanted.begin(), wanted.end(), m.message) != wanted.end()) kept.push_back(m);
    return kept;
  }

  SDL_Event Button(Uint32 type, Uint8 button, int x, int y) const {
    SDL_Event e{};
    e.button = {type, 0, Id(), 0, button, Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED), 1, 0, x, y};
    return e;
  }
  SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = 0, bool repeat = false) const {
    SDL_Event e{};
    e.key.type = type;
    e.key.windowID = Id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = modifiers;
    return e;
  }
  SDL_Event TextEvent(const char* utf8) const {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    e.text.windowID = Id();
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
  }
  SDL_Event DropEvent(Uint32 type, const char* item = nullptr) const {
    SDL_Event e{};
    e.drop.type = type;
    e.drop.file = item != nullptr ? SDL_strdup(item) : nullptr;
    e.drop.windowID = Id();
    return e;
  }
  SDL_Event WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) const {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = Id();
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
  }

  // The colour the SDL window shows at one of its points.
  COLORREF Shown(int x, int y) const {
    SDL_Surface* s = SDL_GetWindowSurface(Sdl(hwnd_));
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return RGB(r, g, b);
  }

  SdlBackend* sdl_ = nullptr;
  std::unique_ptr<Backend> previous_;
  HWND hwnd_ = nullptr;
  COLORREF paint_ = CLR_INVALID;
  std::vector<Message> seen_;
};

TEST_F(SdlBackendTest, SdlWindowsFollowTheirTopLevelWindows) {
  SDL_Window* window = Sdl(hwnd_);
  ASSERT_NE(window, nullptr);
  int x, y, width, height;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(std::vector<int>({x, y, width, height}), std::vector<int>({100, 100, 200, 150}));
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
  SetWindowPos(hwnd_, nullptr, 40, 30, 220, 90, SWP_NOZORDER);
  SetWindowTextA(hwnd_, std::string("เงินเดือน"_cp874).c_str());
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(std::vector<int>({x, y, width, height}), std::vector<int>({40, 30, 220, 90}));
  EXPECT_STREQ(SDL_GetWindowTitle(window), "เงินเดือน");
  ShowWindow(hwnd_, SW_HIDE);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);

  struct Case {
    const char* name;
    DWORD style, exStyle;
    bool owned;
    Uint32 flag;
  } cases[] = {{"drop-down", WS_POPUP | WS_BORDER, 0, true, SDL_WINDOW_POPUP_MENU},
               {"topmost", WS_POPUP | WS_CAPTION, WS_EX_TOPMOST, false, SDL_WINDOW_ALWAYS_ON_TOP},
               {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, true, SDL_WINDOW_UTILITY}};
  for (const Case& c : cases) {
    HWND h = CreateLogWindow(c.name, c.style | WS_VISIBLE, 10, 10, 50, 40, c.owned ? hwnd_ : nullptr, c.exStyle);
    ASSERT_NE(Sdl(h), nullptr) << c.name;
    EXPECT_TRUE(SDL_GetWindowFlags(Sdl(h)) & c.flag) << c.name;
    DestroyWindow(h);
    EXPECT_EQ(Sdl(h), nullptr) << c.name;
  }
}

TEST_F(SdlBackendTest, PaintingReachesTheSdlWindow) {
  paint_ = RGB(200, 30, 40);
  InvalidateRect(hwnd_, nullptr, TRUE);
  Pump();
  EXPECT_EQ(Shown(0, 0), paint_);
  EXPECT_EQ(Shown(199, 149), paint_);
  // Only the part painted again changes.
  paint_ = RGB(10, 90, 250);
  const TRect part = Rect(50, 50, 60, 60);
  InvalidateRect(hwnd_, &part, TRUE);
  Pump();
  EXPECT_EQ(Shown(55, 55), paint_);
  EXPECT_EQ(Shown(40, 40), RGB(200, 30, 40));
}

TEST_F(SdlBackendTest, ThaiTextInputGivesCodePage874Characters) {
  // An input method delivers its text in pieces of UTF-8, brought by no key of their own.
  const std::vector<Message> chars =
      Deliver({TextEvent("สวั"), TextEvent("สดี"), TextEvent("ครับ 1")}, {WM_CHAR});
  std::string bytes;
  for (const Message& m : chars) {
    bytes.push_back(char(m.wParam));
    EXPECT_EQ(m.lParam, 1) << "a repeat count of 1 and no key data";
  }
  EXPECT_EQ(bytes, std::string("สวัสดีครับ 1"_cp874));
}

// Every key message has its scan code and extended bit; a character, whether SDL's text input or
// the layout brought it, has the key data of the press before it (as TranslateMessage gives it):
// the keypad's decimal key (0x53) is told from the main keyboard's period (0x34), and a character
// of an auto-repeated press has the previous-state bit.
TEST_F(SdlBackendTest, KeysGiveVirtualKeysWithTheExtendedBitAndOnlyTheirOwnCharacters) {
  const std::vector<Message> m = Deliver(
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT),
       KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), TextEvent("a"), KeyEvent(SDL_KEYUP, SDL_SCANCODE_A),
       KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN),
       KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_C, KMOD_LCTRL),
       KeyEvent(SDL_KEYUP, SDL_SCANCODE_C, KMOD_LCTRL), KeyEvent(SDL_KEYUP, SDL_SCANCODE_LCTRL),
       KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_PERIOD, KMOD_NUM), TextEvent("."),
       KeyEvent(SDL_KEYUP, SDL_SCANCODE_KP_PERIOD, KMOD_NUM), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_PERIOD),
       TextEvent("."), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_PERIOD, 0, true), TextEvent("."),
       KeyEvent(SDL_KEYUP, SDL_SCANCODE_PERIOD)},
      {WM_KEYDOWN, WM_KEYUP, WM_CHAR});
  struct Expected {
    UINT message;
    WPARAM wParam;
    int scan;
    bool extended;
  } expected[] = {
      {WM_KEYDOWN, VK_RIGHT, 0x4D, true}, {WM_KEYUP, VK_RIGHT, 0x4D, true},
      {WM_KEYDOWN, 'A', 0x1E, false},     {WM_CHAR, 'a', 0x1E, false},
      {WM_KEYUP, 'A', 0x1E, false},       {WM_KEYDOWN, VK_RETURN, 0x1C, false},
      {WM_CHAR, '\r', 0x1C, false},       {WM_KEYUP, VK_RETURN, 0x1C, false},
      {WM_KEYDOWN, VK_CONTROL, 0x1D, false}, {WM_KEYDOWN, 'C', 0x2E, false},
      {WM_CHAR, 3, 0x2E, false},          {WM_KEYUP, 'C', 0x2E, false},
      {WM_KEYUP, VK_CONTROL, 0x1D, false}, {WM_KEYDOWN, VK_DECIMAL, 0x53, false},
      {WM_CHAR, '.', 0x53, false},        {WM_KEYUP, VK_DECIMAL, 0x53, false},
      {WM_KEYDOWN, VK_OEM_PERIOD, 0x34, false}, {WM_CHAR, '.', 0x34, false},
      {WM_KEYDOWN, VK_OEM_PERIOD, 0x34, false}, {WM_CHAR, '.', 0x34, false},
      {WM_KEYUP, VK_OEM_PERIOD, 0x34, false}};
  ASSERT_EQ(m.size(), std::size(expected));
  LPARAM pressed = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i].message, expected[i].message) << i;
    EXPECT_EQ(m[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ((m[i].lParam >> 16) & 0xFF, expected[i].scan) << i;
    EXPECT_EQ((m[i].lParam >> 24) & 1, LPARAM(expected[i].extended)) << i;
    if (m[i].message == WM_KEYDOWN) pressed = m[i].lParam;
    if (m[i].message == WM_CHAR) {
      EXPECT_EQ(m[i].lParam, pressed) << i << ": the key data of its press";
    }
  }
  EXPECT_EQ((m[19].lParam >> 30) & 1, 1) << "the repeated press's character";
  EXPECT_EQ((m[17].lParam >> 30) & 1, 0) << "the first press's character";
}

// A letter with the left Alt is a menu key: WM_SYSCHAR from the layout for the accelerators, the
// text SDL sends for it dropped.  The right Alt (AltGr on many layouts) keeps its text.
TEST_F(SdlBackendTest, AltWithALetterIsAMenuCharacterAndTypesNothing) {
  const std::vector<Message> m =
      Deliver({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_P, KMOD_LALT),
               TextEvent("p"), KeyEvent(SDL_KEYUP, SDL_SCANCODE_P, KMOD_LALT), KeyEvent(SDL_KEYUP, SDL_SCANCODE_LALT),
               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RALT, KMOD_RALT), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_RALT),
               TextEvent("@"), KeyEvent(SDL_KEYUP, SDL_SCANCODE_Q, KMOD_RALT), KeyEvent(SDL_KEYUP, SDL_SCANCODE_RALT),
               KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), TextEvent("a"), KeyEvent(SDL_KEYUP, SDL_SCANCODE_A)},
              {WM_CHAR, WM_SYSCHAR});
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ((std::vector<WPARAM>{m[0].message, m[0].wParam}), (std::vector<WPARAM>{WM_SYSCHAR, 'p'}));
  EXPECT_EQ((std::vector<WPARAM>{m[1].message, m[1].wParam}), (std::vector<WPARAM>{WM_CHAR, '@'}));
  EXPECT_EQ((std::vector<WPARAM>{m[2].message, m[2].wParam}), (std::vector<WPARAM>{WM_CHAR, 'a'}));
}

// Alt held through Alt+S, whose press closes this window's dialog and gives the keyboard to
// another window of the program: SDL lets go of Alt as this window loses the keyboard and presses it
// again after the other gains it.  To the window layer Alt stays held throughout, so its release
// over the other window is no Alt pressed alone (WM_SYSKEYUP, the menu key).  Alt let go during the
// move (no press after it) is released with the next event; the keyboard going to another program
// lets go of it at once (no window of ours has the keys to hear it).  A window that is gone (the
// dialog destroyed) loses the keyboard before the X server gives it to the other: the pointer
// crossing into the other, the other's gain and the press again come at a later look.
TEST_F(SdlBackendTest, AModifierHeldWhileTheKeyboardMovesBetweenOurWindowsStaysHeld) {
  HWND other = CreateLogWindow("other", WS_POPUP | WS_VISIBLE, 400, 100, 100, 100, nullptr);
  Pump();
  const Uint32 otherId = SDL_GetWindowID(Sdl(other));
  std::vector<std::pair<HWND, UINT>> alt;   // the window layer's Alt messages, in order
  MessageLog::Instance().handler = [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT&) {
    if ((m == WM_KEYUP || m == WM_SYSKEYUP || m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && wp == VK_MENU)
      alt.emplace_back(h, m);
    return false;
  };
  SDL_Event motion{};
  motion.motion = {SDL_MOUSEMOTION, 0, otherId, 0, 0, 5, 5, 0, 0};
  SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  gained.window.windowID = otherId;
  SDL_Event pressedAgain = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
  SDL_Event released = KeyEvent(SDL_KEYUP, SDL_SCANCODE_LALT);
  pressedAgain.key.windowID = released.key.windowID = otherId;
  struct Case {
    const char* what;
    std::vector<SDL_Event> afterLoss;   // after SDL's release of Alt and this window's focus loss
    bool heldAfterLoss;                  // Alt as the display's input has it then
    SDL_Event next;
    std::vector<std::pair<HWND, UINT>> released;   // Alt's messages after its press
    bool lostByAGoneWindow = false;                // the loss names a window destroyed; the rest comes later
  } cases[] = {
      {"Alt held through the move to our other window", {gained, pressedAgain}, true, released, {{other, WM_KEYUP}}},
      {"Alt let go during the move", {gained}, true, motion, {{other, WM_KEYUP}}},
      {"the keyboard gone to another program", {}, false, motion, {}},
      {"Alt held while the dialog with the keyboard closed", {motion, gained, pressedAgain}, true, released,
       {{other, WM_KEYUP}}, true},
  };
  const Uint32 goneId = otherId + 1000;   // no window of the program's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetActiveWindow(hwnd_);
    SetFocus(hwnd_);
    alt.clear();
    Deliver({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_S, KMOD_LALT),
             KeyEvent(SDL_KEYUP, SDL_SCANCODE_S, KMOD_LALT)},
            {});
    EXPECT_EQ(alt, (std::vector<std::pair<HWND, UINT>>{{hwnd_, WM_SYSKEYDOWN}}));
    alt.clear();
    std::vector<SDL_Event> move = {KeyEvent(SDL_KEYUP, SDL_SCANCODE_LALT), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)};
    if (c.lostByAGoneWindow) {
      move[0].key.windowID = move[1].window.windowID = goneId;
      Deliver(move, {});
      move.clear();
    }
    move.insert(move.end(), c.afterLoss.begin(), c.afterLoss.end());
    Deliver(move, {});
    EXPECT_EQ(GetAsyncKeyState(VK_MENU) < 0, c.heldAfterLoss);
    Deliver({c.next}, {});
    EXPECT_EQ(alt, c.released) << "a release after S, never the menu key";
    EXPECT_GE(GetAsyncKeyState(VK_MENU), 0);
  }
}

TEST_F(SdlBackendTest, MouseButtonsAndWheelReachTheWindowAtTheirPoints) {
  const std::vector<Message> m = Deliver(
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41),
       Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6)},
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP});
  struct Expected {
    UINT message;
    int x, y;
  } expected[] = {{WM_LBUTTONDOWN, 30, 40}, {WM_LBUTTONUP, 31, 41}, {WM_RBUTTONDOWN, 5, 6}, {WM_RBUTTONUP, 5, 6}};
  ASSERT_EQ(m.size(), std::size(expected));
  for (std::size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i].message, expected[i].message) << i;
    EXPECT_EQ(GET_X_LPARAM(m[i].lParam), expected[i].x) << i;
    EXPECT_EQ(GET_Y_LPARAM(m[i].lParam), expected[i].y) << i;
  }
  SDL_Event wheel{};
  wheel.wheel = {SDL_MOUSEWHEEL, 0, Id(), 0, 0, -2, SDL_MOUSEWHEEL_NORMAL, 0.0f, -2.0f, 30, 40};
  const std::vector<Message> w = Deliver({wheel}, {WM_MOUSEWHEEL});
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(short(HIWORD(w[0].wParam)), -240);
}

TEST_F(SdlBackendTest, TheDisplayMovesSizesAndClosesWindows) {
  Deliver({WindowEvent(SDL_WINDOWEVENT_MOVED, 300, 250), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 120, 80)}, {});
  TRect r;
  GetWindowRect(hwnd_, &r);
  EXPECT_EQ(r, Rect(300, 250, 420, 330));
  const std::vector<Message> m = Deliver({WindowEvent(SDL_WINDOWEVENT_CLOSE)}, {WM_SYSCOMMAND});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].wParam & 0xFFF0, WPARAM(SC_CLOSE));
  EXPECT_FALSE(IsWindow(hwnd_)) << "the default handling closes the window";
  EXPECT_EQ(Sdl(hwnd_), nullptr);
}

// A close the display asks of a window that a dialog disables (a window manager's close button on
// the window beneath a modal dialog) reaches the dialog, whose close is its Cancel; the window stays.
// With no dialog up, a disabled window's close is dropped.
TEST_F(SdlBackendTest, TheDisplaysCloseOfAWindowADialogDisablesReachesTheDialog) {
  for (const bool dialogUp : {true, false}) {
    SCOPED_TRACE(dialogUp ? "a dialog up" : "no dialog");
    HWND dialog = dialogUp ? CreateLogWindow("dialog", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 150, 120, 120, 80, nullptr)
                           : nullptr;
    EnableWindow(hwnd_, FALSE);
    std::vector<UINT> toDialog;
    MessageLog::Instance().handler = [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT& result) {
      if (h == hwnd_ && m != WM_PAINT) seen_.push_back({m, wp, 0});
      if (h != dialog || m != WM_SYSCOMMAND) return false;
      toDialog.push_back(UINT(wp & 0xFFF0));
      result = 0;
      return true;   // the dialog's own handling (its Cancel) is not this layer's
    };
    EXPECT_TRUE(Deliver({WindowEvent(SDL_WINDOWEVENT_CLOSE)}, {WM_SYSCOMMAND, WM_CLOSE}).empty());
    EXPECT_EQ(toDialog, dialogUp ? std::vector<UINT>{SC_CLOSE} : std::vector<UINT>{});
    EXPECT_TRUE(IsWindow(hwnd_));
    MessageLog::Instance().handler = nullptr;
    if (dialog != nullptr) DestroyWindow(dialog);
    EnableWindow(hwnd_, TRUE);
  }
}

// A window manager that offers the keyboard first (WM_TAKE_FOCUS: twm restoring a window from its
// icon) gets it taken: the window is activated, or, while a dialog disables it, the dialog is.  A
// click on the disabled window brings the dialog up too.  Before, nothing took the offer, and the
// keys went nowhere until a click; and the click did nothing under a dialog.
TEST_F(SdlBackendTest, TheKeyboardTheDisplayOffersIsTakenByTheWindowOrTheDialogOverIt) {
  HWND dialog = CreateLogWindow("dialog", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 150, 120, 120, 80, nullptr);
  Pump();
  for (const bool disabled : {false, true}) {
    SCOPED_TRACE(disabled ? "disabled under the dialog" : "enabled");
    EnableWindow(hwnd_, disabled ? FALSE : TRUE);
    SetApplicationActive(false);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    Deliver({WindowEvent(SDL_WINDOWEVENT_TAKE_FOCUS)}, {});
    EXPECT_EQ(GetActiveWindow(), disabled ? dialog : hwnd_);
  }
  SetApplicationActive(false);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  Deliver({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 20), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20)}, {});
  EXPECT_EQ(GetActiveWindow(), dialog) << "a click on the disabled window";
  EnableWindow(hwnd_, TRUE);
  DestroyWindow(dialog);
}

// The keyboard going to another program deactivates the program; coming back activates it.  The
// keyboard moving to another window of ours leaves the program active.
TEST_F(SdlBackendTest, TheKeyboardFocusOfTheDisplayActivatesAndDeactivatesTheProgram) {
  SetActiveWindow(hwnd_);
  SetFocus(hwnd_);
  const std::initializer_list<UINT> wanted{WM_ACTIVATEAPP, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS};
  std::vector<Message> m = Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, wanted);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].message, UINT(WM_ACTIVATE));
  EXPECT_EQ(LOWORD(m[0].wParam), WA_INACTIVE);
  EXPECT_EQ(m[1].message, UINT(WM_ACTIVATEAPP));
  EXPECT_EQ(m[1].wParam, WPARAM(FALSE));
  EXPECT_EQ(m[2].message, UINT(WM_KILLFOCUS));
  EXPECT_EQ(GetActiveWindow(), nullptr);

  m = Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, wanted);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].message, UINT(WM_ACTIVATEAPP));
  EXPECT_EQ(m[0].wParam, WPARAM(TRUE));
  EXPECT_EQ(m[1].message, UINT(WM_ACTIVATE));
  EXPECT_EQ(LOWORD(m[1].wParam), WA_ACTIVE);
  EXPECT_EQ(m[2].message, UINT(WM_SETFOCUS));

  HWND other = CreateLogWindow("other", WS_POPUP | WS_VISIBLE, 400, 100, 100, 100, nullptr);
  Pump();
  SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  gained.window.windowID = SDL_GetWindowID(Sdl(other));
  m = Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), gained}, {WM_ACTIVATEAPP});
  EXPECT_TRUE(m.empty()) << "the program stays active";
  EXPECT_EQ(GetActiveWindow(), other);
}

TEST_F(SdlBackendTest, FilesDroppedTogetherAreOneDropOnTheWindow) {
  DragAcceptFiles(hwnd_, TRUE);
  const std::vector<Message> m =
      Deliver({DropEvent(SDL_DROPBEGIN), DropEvent(SDL_DROPFILE, "/tmp/a b.txt"),
               DropEvent(SDL_DROPFILE, "/tmp/\xE0\xB8\x81.csv"), DropEvent(SDL_DROPCOMPLETE)},
              {WM_DROPFILES});
  ASSERT_EQ(m.size(), 1u);
  HDROP files = HDROP(m[0].wParam);
  char16_t path[32];
  ASSERT_EQ(DragQueryFileW(files, 0xFFFFFFFF, nullptr, 0), 2u);
  DragQueryFileW(files, 0, path, 32);
  EXPECT_EQ(std::u16string(path), u"/tmp/a b.txt");
  DragQueryFileW(files, 1, path, 32);
  EXPECT_EQ(std::u16string(path), u"/tmp/\u0E01.csv");
  DragFinish(files);
}

// Takes any text it is offered and keeps it as code page 874 (CF_TEXT).
class TextTarget : public TOleInterfacedObject<IDropTarget> {
 public:
  HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return Copy(effect); }
  HRESULT DragOver(DWORD, POINTL, DWORD* effect) override { return Copy(effect); }
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) override {
    const FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&text, &medium) != S_OK) return DV_E_FORMATETC;
    dropped = static_cast<const char*>(GlobalLock(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    at = TPoint{point.x, point.y};
    return Copy(effect);
  }
  std::string dropped;
  TPoint at{};

 private:
  static HRESULT Copy(DWORD* effect) {
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
};

TEST_F(SdlBackendTest, TextDroppedOnAWindowWithADropTargetReachesIt) {
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  TInterfacePtr<TextTarget> target(new TextTarget);
  ASSERT_EQ(RegisterDragDrop(hwnd_, target.get()), S_OK);
  TPoint pointer{};
  SDL_GetGlobalMouseState(&pointer.X, &pointer.Y);
  TRect r{};
  GetWindowRect(hwnd_, &r);
  ASSERT_FALSE(PtInRect(&r, pointer)) << "the dummy display's pointer is off the window";
  Deliver({DropEvent(SDL_DROPBEGIN), DropEvent(SDL_DROPTEXT, "\xE0\xB8\x81 OK"), DropEvent(SDL_DROPCOMPLETE)}, {});
  EXPECT_EQ(target->dropped, "\xA1 OK") << "code page 874";
  EXPECT_EQ(target->at, (TPoint{200, 175})) << "the middle of the window, as the drop event has no point";
  EXPECT_EQ(RevokeDragDrop(hwnd_), S_OK);
  OleUninitialize();
}

TEST_F(SdlBackendTest, ClipboardTextTravelsAsUtf8) {
  const std::string thai("ค่าจ้าง"_cp874);
  ASSERT_TRUE(OpenClipboard(hwnd_));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, thai.size() + 1);
  std::memcpy(GlobalLock(block), thai.c_str(), thai.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, "ค่าจ้าง");
  SDL_free(text);

  SDL_SetClipboardText("โบนัส");
  ASSERT_TRUE(OpenClipboard(hwnd_));
  HANDLE got = GetClipboardData(CF_TEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(got))), std::string("โบนัส"_cp874));
  GlobalUnlock(got);
  CloseClipboard();
}

}  // namespace
}  // namespace usertest
