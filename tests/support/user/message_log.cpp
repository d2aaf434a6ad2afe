/*
 * Turns the messages of test windows into lines of text held by one process-wide log. A window
 * made by CreateLogWindow belongs to a class whose procedure, LogProc, names the window, records
 * the message, offers it to the test's handler and otherwise passes it to DefWindowProcA. A line
 * is built from the window's name, the message's name and the decoded parameters, so it holds no
 * raw handle that would differ between runs. The log outlives each window and each test, so its
 * user must clear it between tests.
 */
#include "tests/support/user/message_log.h"

#include <cstdio>
#include <map>

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace usertest {

namespace {

// Upper-case digits without padding, so expected lines must be written the same way: 13 gives
// "0xD".
std::string Hex(std::uintptr_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
  return buf;
}

// Both halves are read as signed 16-bit numbers, so a point left of or above the origin prints
// negative: 0xFFFF in the low word gives -1.
std::string Point(LPARAM lp) { return std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp)); }

// Built on the first call and shared afterwards. A message left out of the table is still logged,
// but under its hexadecimal number.
const std::map<UINT, const char*>& Names() {
  static const std::map<UINT, const char*> names = {
      {WM_NULL, "WM_NULL"}, {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_ENABLE, "WM_ENABLE"}, {WM_SETREDRAW, "WM_SETREDRAW"},
      {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}, {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
      {WM_CANCELMODE, "WM_CANCELMODE"}, {WM_SETCURSOR, "WM_SETCURSOR"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
      {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {WM_TIMER, "WM_TIMER"}, {WM_HSCROLL, "WM_HSCROLL"}, {WM_VSCROLL, "WM_VSCROLL"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"}, {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
      {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"}, {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
      {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"}, {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
      {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"}, {WM_MOVING, "WM_MOVING"}, {WM_SIZING, "WM_SIZING"},
      {WM_STYLECHANGING, "WM_STYLECHANGING"}, {WM_STYLECHANGED, "WM_STYLECHANGED"},
      {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"}, {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"},
      {WM_THEMECHANGED, "WM_THEMECHANGED"}, {WM_DISPLAYCHANGE, "WM_DISPLAYCHANGE"},
      {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_PRINT, "WM_PRINT"}, {WM_PRINTCLIENT, "WM_PRINTCLIENT"},
      {WM_COMMAND, "WM_COMMAND"}, {WM_INITMENU, "WM_INITMENU"}, {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
      {WM_MENUSELECT, "WM_MENUSELECT"}, {WM_MENUCHAR, "WM_MENUCHAR"}, {WM_ENTERIDLE, "WM_ENTERIDLE"},
      {WM_UNINITMENUPOPUP, "WM_UNINITMENUPOPUP"}, {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
      {WM_EXITMENULOOP, "WM_EXITMENULOOP"}, {WM_MEASUREITEM, "WM_MEASUREITEM"}, {WM_DRAWITEM, "WM_DRAWITEM"}};
  return names;
}

std::string Details(const MessageLog& log, UINT m, WPARAM wp, LPARAM lp) {
  // Message parameters carry handles as integers; this turns one back into a handle and then into
  // its logged name, "0" for none.
  const auto name = [&](WPARAM h) { return log.NameOf(reinterpret_cast<HWND>(h)); };
  switch (m) {
    case WM_ACTIVATE:
      // Only the low word holds the activation kind; the high word, which tells whether the window
      // is minimized, is not printed.
      return std::string(LOWORD(wp) == WA_INACTIVE ? " WA_INACTIVE" : LOWORD(wp) == WA_ACTIVE ? " WA_ACTIVE" : " WA_CLICKACTIVE") +
             " other=" + name(WPARAM(lp));
    case WM_NCACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_SHOWWINDOW:
    case WM_ENABLE:
    case WM_SETREDRAW: return " " + std::to_string(wp);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return " other=" + name(wp);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    // The key data is cut to 32 bits, so a key-up value with its top bit set prints as 0xC01E0001
    // and not with a sign-extended upper half.
    case WM_SYSKEYUP: return " " + Hex(wp) + " " + Hex(std::uint32_t(lp));
    case WM_CHAR:
    case WM_SYSCHAR: return " " + Hex(wp);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return " " + Point(lp) + " keys=" + Hex(wp);
    case WM_NCHITTEST: return " " + Point(lp);
    // The hit code is signed, as HTTRANSPARENT is -1 and HTERROR is -2; the high word is the mouse
    // message that caused this one.
    case WM_SETCURSOR: return " hit=" + std::to_string(std::int16_t(LOWORD(lp))) + " " + MessageName(HIWORD(lp));
    case WM_MOUSEACTIVATE:
      return " top=" + name(wp) + " hit=" + std::to_string(std::int16_t(LOWORD(lp))) + " " + MessageName(HIWORD(lp));
    case WM_CONTEXTMENU: return " hwnd=" + name(wp) + " " + Point(lp);
    // The system uses the low four bits of the command for itself, so they are masked off: 0xF012
    // is logged as 0xF010.
    case WM_SYSCOMMAND: return " " + Hex(wp & 0xFFF0) + " " + Hex(std::uint32_t(lp));
    case WM_PARENTNOTIFY: return " " + MessageName(LOWORD(wp));
    case WM_SIZE:
    // For WM_SIZE the pair is the client width and height, for WM_MOVE the client area's position.
    case WM_MOVE: return " " + Point(lp);
    case WM_CAPTURECHANGED: return " new=" + name(WPARAM(lp));
    case WM_TIMER: return " id=" + std::to_string(wp);
    case WM_COMMAND: return " id=" + std::to_string(LOWORD(wp)) + " code=" + std::to_string(HIWORD(wp)) + " ctl=" + name(WPARAM(lp));
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP: return " popup=" + std::to_string(wp);
    case WM_INITMENUPOPUP: return " pos=" + std::to_string(LOWORD(lp)) + " sys=" + std::to_string(HIWORD(lp));
    case WM_MENUSELECT:
      // Flags of 0xFFFF together with no menu handle are how the system reports that the menu has
      // closed; this must be tested before the words are read as an item and its flags.
      if (HIWORD(wp) == 0xFFFF && lp == 0) return " closed";
      return " item=" + std::to_string(LOWORD(wp)) + " flags=" + Hex(HIWORD(wp));
    case WM_MENUCHAR: return " " + Hex(LOWORD(wp));
    case WM_HSCROLL:
    // The position is the signed high word, so it covers 16 bits only.
    case WM_VSCROLL: return " code=" + std::to_string(LOWORD(wp)) + " pos=" + std::to_string(std::int16_t(HIWORD(wp)));
    default: return "";
  }
}

}  // namespace

std::string MessageName(UINT message) {
  auto it = Names().find(message);
  return it != Names().end() ? it->second : Hex(message);
}

MessageLog& MessageLog::Instance() {
  static MessageLog log;
  return log;
}

std::vector<std::string> MessageLog::Take() {
  std::vector<std::string> taken = std::move(lines_);
  // A moved-from vector has no promised content, so it is emptied explicitly before it is used
  // again.
  lines_.clear();
  return taken;
}

// Names are appended and never removed, so a destroyed window's late messages still find its name.
void MessageLog::Name(HWND hwnd, std::string name) { names_.emplace_back(hwnd, std::move(name)); }

std::string MessageLog::NameOf(HWND hwnd) const {
  if (hwnd == nullptr) return "0";
  // Searched from the newest entry back, so when a handle value is used again, or a window is
  // named twice, the latest name wins.
  for (auto it = names_.rbegin(); it != names_.rend(); ++it)
    if (it->first == hwnd) return it->second;
  return "?";
}

void MessageLog::Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ignored_.count(message)) return;
  // The line is added before the message is handled, so messages sent while handling it follow it
  // in the log.
  lines_.push_back(NameOf(hwnd) + " " + MessageName(message) + Details(*this, message, wParam, lParam));
}

LRESULT LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog& log = MessageLog::Instance();
  // A window is known by its title from its first message on.
  if (message == WM_NCCREATE) log.Name(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpszName);
  log.Record(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  // The handler sees ignored messages too, since ignoring affects only the recording. Its result
  // counts only when it returns true.
  if (log.handler && log.handler(hwnd, message, wParam, lParam, result)) return result;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* RegisterLogClass() {
  // The initializer runs once per process, so the class is registered on the first call and later
  // calls just return the name.
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = LogProc;
    // A class may give a system colour as its brush by passing the colour's index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOW + 1));
    wc.lpszClassName = "LogWindow";
    RegisterClassExA(&wc);
    return "LogWindow";
  }();
  return name;
}

HWND CreateLogWindow(const std::string& name, DWORD style, int x, int y, int width, int height, HWND parent,
                     DWORD exStyle, int id) {
  // For a child window the menu argument carries the control's id, which is how the id reaches
  // WM_COMMAND.
  return CreateWindowExA(exStyle, RegisterLogClass(), name.c_str(), style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(std::intptr_t(id)), nullptr, nullptr);
}

}  // namespace usertest
