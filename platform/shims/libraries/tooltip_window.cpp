/*
 * Implements the tooltip window, which shows a tool's text once the pointer has rested on the
 * tool. Mouse messages come in as TTM_RELAYEVENT, from the owner or from SubclassProc on a watched
 * tool window, and Relay and PointerMoved turn them into the phases Idle, Waiting and Shown.
 * Timers on the tip window do the rest: the show delay ends in ShowDue, the auto-pop delay in Pop
 * and Expire, and a periodic watch finds out that the pointer has left. All of it works on one
 * TooltipState per window, attached at WM_NCCREATE and freed at WM_NCDESTROY. Notifications are
 * sent synchronously and their receiver may change the tools meanwhile, so tools are remembered by
 * key and looked up again.
 */
#include "platform/shims/libraries/tooltip_window.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/windows/window_styles.h"

namespace {

// The show delay, the auto-pop delay and the watch that notices the pointer leaving a shown tip.
constexpr UINT_PTR kShowTimer = 1, kPopTimer = 2, kWatchTimer = 3;
// In milliseconds: a tip can outstay the pointer by about this long when no relayed message
// reports the leaving.
constexpr UINT kWatchPeriod = 100;
// On the tool window: the subclass record (Subclass) while a tooltip watches it.
constexpr char kSubclassProp[] = "TooltipSubclass";
constexpr size_t kTitleLimit = 99;
// Layout in pixels: inner margin, title icon, gap after the icon and under the title, balloon
// corner, distance of the tip below the pointer's hot spot.
constexpr int kMargin = 6, kIconSize = 16, kGap = 4, kCorner = 12, kBelowPointer = 20;

// What identifies a tool. `hwnd` is the window that gets the notifications; `id` is a plain
// number, or with TTF_IDISHWND the handle of the window that is the tool.
struct ToolKey {
  HWND hwnd;
  UINT_PTR id;
  bool operator==(const ToolKey&) const = default;
};

struct Tool {
  UINT flags;
  ToolKey key;
  // In client coordinates of the tool's window; not looked at for hits when TTF_IDISHWND makes the
  // whole window the tool.
  TRect rect;
  HINSTANCE hinst;
  bool callback;   // the text is asked for each time
  std::string text;
  LPARAM lParam;
};

// Waiting means the show timer is running for `current`; Shown means the tip window is up with the
// pop and watch timers running.
enum class Phase { Idle, Waiting, Shown };

struct TooltipState {
  std::vector<Tool> tools;
  bool active = true;
  int initial = -1, autopop = -1, reshow = -1;   // milliseconds; -1 the default
  COLORREF back = 0, fore = 0;
  std::string title;
  WPARAM icon = TTI_NONE;
  Phase phase = Phase::Idle;
  // Pop leaves this set, so that the auto-pop branch of WM_TIMER can still expire the tool whose
  // tip it has just hidden.
  std::optional<ToolKey> current;   // the tool waited for or shown
  std::optional<ToolKey> expired;   // auto-popped or pressed: no tip until the pointer leaves it
  bool reshowing = false;           // the next tip waits the reshow delay
  std::string shownText;
  HFONT titleFont = nullptr;        // bold form of the text font
};

// One tool window's subclass: its procedure before, and the tooltips it relays to.
struct Subclass {
  WNDPROC previous;
  std::vector<HWND> tooltips;
};

// The subclass records of the watched tool windows (the window property points at its own).
std::unordered_map<HWND, std::unique_ptr<Subclass>>& Subclasses() {
  // The window property holds a bare pointer to a record owned here, so an entry is erased only
  // together with that property.
  static std::unordered_map<HWND, std::unique_ptr<Subclass>> subclasses;
  return subclasses;
}

TooltipState* StateOf(HWND w) { return user::WindowStateOf<TooltipState>(w); }
DWORD Style(HWND w) { return DWORD(GetWindowLongPtrA(w, GWL_STYLE)); }

// The window the pointer has to be over, which for a TTF_IDISHWND tool is not the one that is
// notified.
HWND ToolWindow(const Tool& tool) {
  return (tool.flags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(tool.key.id) : tool.key.hwnd;
}

// The pointer leads into the vector: adding or removing a tool can invalidate it, so it must not
// be used after a message to the owner.
Tool* FindTool(TooltipState& s, const ToolKey& key) {
  auto it = std::find_if(s.tools.begin(), s.tools.end(), [&](const Tool& t) { return t.key == key; });
  return it == s.tools.end() ? nullptr : &*it;
}

// The default delays follow the double-click time, as on the platform.
UINT Delay(const TooltipState& s, WPARAM which) {
  // An initial delay that was set also moves the unset ones: 300 gives 3000 for auto-pop and 60
  // for reshow. With nothing set and a double-click time of 500 they are 500, 5000 and 100.
  const UINT base = s.initial >= 0 ? UINT(s.initial) : GetDoubleClickTime();
  switch (which) {
    case TTDT_AUTOPOP: return s.autopop >= 0 ? UINT(s.autopop) : base * 10;
    case TTDT_RESHOW: return s.reshow >= 0 ? UINT(s.reshow) : base / 5;
    default: return base;
  }
}

void SetDelay(TooltipState& s, WPARAM which, LPARAM value) {
  // Only the low word counts, as a signed number: 40000 reads as -25536 and so brings back the
  // default; the longest delay is 32767.
  const int ms = std::int16_t(LOWORD(value));
  const int kept = ms < 0 ? -1 : ms;
  switch (which) {
    case TTDT_AUTOMATIC:
      // 500 sets 500, 5000 and 100. A negative value returns all three to their defaults.
      s.initial = kept;
      s.autopop = kept < 0 ? -1 : kept * 10;
      s.reshow = kept < 0 ? -1 : kept / 5;
      break;
    case TTDT_RESHOW: s.reshow = kept; break;
    case TTDT_AUTOPOP: s.autopop = kept; break;
    case TTDT_INITIAL: s.initial = kept; break;
  }
}

// ---- Subclassing the tool windows ----

bool IsRelayed(UINT message) {
  // Relay takes whatever is not WM_MOUSEMOVE for a press, so a message added here would hide the
  // tip.
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
         message == WM_MBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

LRESULT SubclassProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* sub = static_cast<Subclass*>(GetPropA(w, kSubclassProp));
  if (sub == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  // Copied out first, because the record may be freed before the last line: by WM_NCDESTROY below,
  // or by a tip that stops watching while it handles the relayed event.
  const WNDPROC previous = sub->previous;
  if (IsRelayed(message)) {
    MSG msg{w, message, wParam, lParam, 0, {}};
    GetCursorPos(&msg.pt);
    // Walks a copy, since handling the event can take a tooltip out of the list. The point is the
    // cursor's screen position; lParam keeps the client position that HitTool uses.
    for (HWND tip : std::vector<HWND>(sub->tooltips)) SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  } else if (message == WM_NCDESTROY) {
    RemovePropA(w, kSubclassProp);
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    Subclasses().erase(w);
  }
  return CallWindowProcA(previous, w, message, wParam, lParam);
}

void WatchToolWindow(HWND tool, HWND tip) {
  // A tool window has one record however many tooltips watch it, so it is subclassed only once.
  auto* sub = static_cast<Subclass*>(GetPropA(tool, kSubclassProp));
  if (sub == nullptr) {
    auto& owned = Subclasses()[tool];
    owned.reset(new Subclass{reinterpret_cast<WNDPROC>(GetWindowLongPtrA(tool, GWLP_WNDPROC)), {}});
    sub = owned.get();
    // The property goes in before the procedure is swapped: without it SubclassProc would pass
    // messages to DefWindowProcA instead of the window's former procedure.
    SetPropA(tool, kSubclassProp, sub);
    SetWindowLongPtrA(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  }
  // Several tools of one tip can share a window; the tip is listed once and so gets each event
  // once.
  if (std::find(sub->tooltips.begin(), sub->tooltips.end(), tip) == sub->tooltips.end()) sub->tooltips.push_back(tip);
}

// The tooltip stops relaying; the subclass goes when no tooltip is left and nobody subclassed the
// window after it (else it stays, passing messages on, until the window goes).
void StopWatchingToolWindow(HWND tool, HWND tip) {
  auto* sub = static_cast<Subclass*>(GetPropA(tool, kSubclassProp));
  if (sub == nullptr) return;
  std::erase(sub->tooltips, tip);
  // A procedure installed later calls SubclassProc as its predecessor, and SubclassProc needs the
  // record to reach `previous`; removing it would cut the window's own procedure out of the chain.
  const bool ours = GetWindowLongPtrA(tool, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassProc);
  if (!sub->tooltips.empty() || !ours) return;
  SetWindowLongPtrA(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub->previous));
  RemovePropA(tool, kSubclassProp);
  Subclasses().erase(tool);
}

// ---- Showing and hiding ----

void Notify(HWND w, const Tool& tool, UINT code) {
  // Goes to the tool's `hwnd`, also when the tool is another window. SendMessageA returns only
  // after the owner has handled it, so `tool` may be gone by then.
  NMHDR header{w, tool.key.id, code};
  SendMessageA(tool.key.hwnd, WM_NOTIFY, WPARAM(tool.key.id), reinterpret_cast<LPARAM>(&header));
}

// The tool's text; a callback tool asks its window (TTF_DI_SETITEM keeps the answer).  A resource
// number in place of a text finds no string resources here and counts as no text.
std::string TextOf(HWND w, TooltipState& s, const ToolKey& key) {
  const Tool* tool = FindTool(s, key);
  if (tool == nullptr) return {};
  if (!tool->callback) return tool->text;
  NMTTDISPINFOA info{};
  info.hdr = NMHDR{w, key.id, TTN_GETDISPINFOA};
  // The owner can either write into szText or point lpszText at a text of its own; both are read
  // through lpszText.
  info.lpszText = info.szText;
  info.hinst = tool->hinst;
  info.uFlags = tool->flags;
  info.lParam = tool->lParam;
  SendMessageA(key.hwnd, WM_NOTIFY, WPARAM(key.id), reinterpret_cast<LPARAM>(&info));
  // A pointer value below 0x10000 is a resource number and must not be read as a string; answering
  // with the callback marker again also counts as no text.
  const bool isText = reinterpret_cast<std::uintptr_t>(info.lpszText) >= 0x10000 && info.lpszText != LPSTR_TEXTCALLBACKA;
  std::string text = isText ? std::string(info.lpszText) : std::string();
  Tool* after = FindTool(s, key);   // the owner may have removed it meanwhile
  if (after != nullptr && (info.uFlags & TTF_DI_SETITEM) != 0) {
    after->callback = false;
    after->text = text;
  }
  return text;
}

// The tool's window itself must be the topmost at the pointer, so a window covering it counts as
// having left. PtInRect leaves out the right and bottom edges.
bool PointerOn(const Tool& tool) {
  TPoint screen{};
  GetCursorPos(&screen);
  const HWND window = ToolWindow(tool);
  if (WindowFromPoint(screen) != window) return false;
  if ((tool.flags & TTF_IDISHWND) != 0) return true;
  ScreenToClient(window, &screen);
  return PtInRect(&tool.rect, screen) != FALSE;
}

void KillTimers(HWND w) {
  for (UINT_PTR id : {kShowTimer, kPopTimer, kWatchTimer}) KillTimer(w, id);
}

// Also serves to cancel a wait: TTN_POP goes out only if a tip was up. All timers stop here, the
// watch included, so a caller that wants the tool expired calls Expire afterwards.
void Pop(HWND w, TooltipState& s) {
  KillTimers(w);
  const Phase was = s.phase;
  // Set before hiding and notifying, so that a Pop called from the owner's handler finds nothing
  // shown and does not notify twice.
  s.phase = Phase::Idle;
  if (was != Phase::Shown) return;
  ShowWindow(w, SW_HIDE);
  if (const Tool* tool = s.current ? FindTool(s, *s.current) : nullptr) Notify(w, *tool, TTN_POP);
}

void Wait(HWND w, TooltipState& s, const ToolKey& key) {
  s.current = key;
  s.phase = Phase::Waiting;
  // Setting a timer that already runs restarts it, which is how each further move over the tool
  // begins the delay anew.
  SetTimer(w, kShowTimer, Delay(s, s.reshowing ? TTDT_RESHOW : TTDT_INITIAL), nullptr);
}

// No tip on this tool until the pointer leaves it (the watch notices).
void Expire(HWND w, TooltipState& s, const ToolKey& key) {
  s.expired = key;
  SetTimer(w, kWatchTimer, kWatchPeriod, nullptr);
}

// What the tip occupies: the title line (icon and bold title) over the text, inside the margin.
struct Layout {
  TSize size;
  int titleHeight;   // 0 without a title or icon
};

TSize TextBlock(HDC dc, HFONT font, const std::string& text) {
  // Without this an empty text could still be given the height of a line.
  if (text.empty()) return {0, 0};
  HGDIOBJ old = SelectObject(dc, font);
  TRect r{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and widens `r` to the text; the font is put back before the DC is
  // released.
  DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
  SelectObject(dc, old);
  return {r.Right - r.Left, r.Bottom - r.Top};
}

HFONT TextFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Paint calls this again, so both must agree on margins and gaps. With an icon, a title of 80 x 13
// and a text of 120 x 13, the title line is 20 + 80 = 100 wide and 16 high, and the tip is 120 +
// 12 = 132 by 16 + 4 + 13 + 12 = 45.
Layout Measure(HWND w, const TooltipState& s) {
  HDC dc = GetDC(w);
  const TSize title = TextBlock(dc, s.titleFont, s.title);
  const TSize body = TextBlock(dc, TextFont(), s.shownText);
  ReleaseDC(w, dc);
  const int iconWidth = s.icon != TTI_NONE ? kIconSize + (s.title.empty() ? 0 : kGap) : 0;
  const int titleHeight = s.icon != TTI_NONE || !s.title.empty() ? std::max(title.cy, s.icon != TTI_NONE ? kIconSize : 0) : 0;
  const int width = std::max(iconWidth + title.cx, body.cx) + 2 * kMargin;
  const int height = titleHeight + (titleHeight > 0 ? kGap : 0) + body.cy + 2 * kMargin;
  return {{width, height}, titleHeight};
}

// Needs `current` to be set, as ShowDue has checked.
void Show(HWND w, TooltipState& s, const std::string& text) {
  s.shownText = text;
  SetWindowTextA(w, text.c_str());
  // Sent before measuring, so a title or icon the owner sets in answer is included in the size.
  if (const Tool* tool = FindTool(s, *s.current)) Notify(w, *tool, TTN_SHOW);
  const Layout layout = Measure(w, s);
  TPoint at{};
  GetCursorPos(&at);
  at.Y += kBelowPointer;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a tip
  // wider than the screen starts at its left edge. On a screen 1920 wide, a tip of 132 at pointer
  // 1900 moves to 1788.
  at.X = std::clamp(at.X, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - layout.size.cx));
  // Too low, the tip goes above the pointer: with a screen height of 1080, pointer at 1050 and tip
  // height 45, Y goes from 1070 to 1005, and the tip ends at 1050.
  if (at.Y + layout.size.cy > GetSystemMetrics(SM_CYSCREEN)) at.Y -= kBelowPointer + layout.size.cy;
  // SWP_NOACTIVATE leaves the active window as it is while the tip comes up on top.
  SetWindowPos(w, HWND_TOPMOST, at.X, at.Y, layout.size.cx, layout.size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(w, nullptr, TRUE);
  s.phase = Phase::Shown;
  s.reshowing = false;
  SetTimer(w, kPopTimer, Delay(s, TTDT_AUTOPOP), nullptr);
  SetTimer(w, kWatchTimer, kWatchPeriod, nullptr);
}

void ShowDue(HWND w, TooltipState& s) {
  // A window timer repeats until killed, and this one is wanted once per wait.
  KillTimer(w, kShowTimer);
  const Tool* tool = s.current ? FindTool(s, *s.current) : nullptr;
  // Relayed moves tell nothing once the pointer is over some other window, so its position is
  // checked again when the delay ends.
  if (tool == nullptr || !PointerOn(*tool)) {
    s.phase = Phase::Idle;
    s.reshowing = false;
    return;
  }
  // Copied because TextOf may ask the owner, who can remove the tool that `tool` points to.
  const ToolKey key = tool->key;
  const std::string text = TextOf(w, s, key);
  if (s.phase != Phase::Waiting || s.current != key) return;   // the request popped or moved it
  // An owner with no text to give is not asked again until the pointer has left the tool.
  if (text.empty()) {
    s.phase = Phase::Idle;
    Expire(w, s, key);
    return;
  }
  Show(w, s, text);
}

// ---- The pointer over the tool windows ----

const Tool* HitTool(const TooltipState& s, HWND window, LPARAM position) {
  // The words are signed because a captured mouse reports positions left of or above the window:
  // 0xFFFB is -5.
  const TPoint p{std::int16_t(LOWORD(position)), std::int16_t(HIWORD(position))};
  // Where tools overlap, the one added first wins.
  for (const Tool& tool : s.tools) {
    if (ToolWindow(tool) != window) continue;
    if ((tool.flags & TTF_IDISHWND) != 0 || PtInRect(&tool.rect, p)) return &tool;
  }
  return nullptr;
}

void PointerMoved(HWND w, TooltipState& s, const Tool* hit) {
  // Off every tool everything starts afresh: the next tip waits the full initial delay, and an
  // expired tool may show again.
  if (hit == nullptr) {
    Pop(w, s);
    s.reshowing = false;
    s.expired.reset();
    return;
  }
  // A copy, since Pop below notifies the owner and `hit` points into the tool list.
  const ToolKey key = hit->key;
  if (s.expired == key) return;
  // Another tool is hit, so the pointer has left the expired one and its watch has nothing more to
  // wait for.
  if (s.expired) {
    s.expired.reset();
    KillTimer(w, kWatchTimer);
  }
  if (s.phase == Phase::Shown) {
    if (s.current == key) return;
    // Going straight from a shown tip to another tool earns the shorter reshow delay, which Wait
    // picks by `reshowing`.
    Pop(w, s);
    s.reshowing = true;
  }
  Wait(w, s, key);   // waiting: the pointer must rest the whole delay again
}

void Relay(HWND w, TooltipState& s, const MSG& msg) {
  if (!s.active) return;
  const Tool* hit = HitTool(s, msg.hwnd, msg.lParam);
  if (msg.message == WM_MOUSEMOVE) return PointerMoved(w, s, hit);
  Pop(w, s);   // a press hides the tip, and none shows on that tool until the pointer leaves it
  s.reshowing = false;
  if (hit != nullptr) Expire(w, s, hit->key);
}

// The watch runs while a tip shows or a tool is expired: the pointer off that tool hides the tip
// and lets the tool show again.
void Watch(HWND w, TooltipState& s) {
  // A tool removed in the meantime is not found and is treated like one the pointer has left,
  // which ends the watch.
  const std::optional<ToolKey> watched = s.phase == Phase::Shown ? s.current : s.expired;
  const Tool* tool = watched ? FindTool(s, *watched) : nullptr;
  if (tool != nullptr && PointerOn(*tool)) return;
  Pop(w, s);
  KillTimer(w, kWatchTimer);
  s.reshowing = false;
  s.expired.reset();
}

// ---- Tools ----

bool ValidSize(const TOOLINFOA* info) {
  // The size tells the two layouts apart; lParam is read or written only for V2, since the V1
  // structure ends before it.
  return info != nullptr && (info->cbSize == TTTOOLINFOA_V1_SIZE || info->cbSize == TTTOOLINFOA_V2_SIZE);
}

LRESULT AddTool(HWND w, TooltipState& s, const TOOLINFOA* info) {
  if (!ValidSize(info)) return FALSE;
  const ToolKey key{info->hwnd, info->uId};
  // A second tool with the same key is refused, so each key finds one tool.
  if (FindTool(s, key) != nullptr) return FALSE;
  const bool callback = info->lpszText == LPSTR_TEXTCALLBACKA;
  // A resource number or null is kept as an empty text, and ShowDue then shows no tip for the
  // tool.
  const bool isText = !callback && reinterpret_cast<std::uintptr_t>(info->lpszText) >= 0x10000;
  const LPARAM lParam = info->cbSize == TTTOOLINFOA_V2_SIZE ? info->lParam : 0;
  s.tools.push_back(Tool{info->uFlags, key, info->rect, info->hinst, callback,
                         isText ? std::string(info->lpszText) : std::string(), lParam});
  if ((info->uFlags & TTF_SUBCLASS) != 0) WatchToolWindow(ToolWindow(s.tools.back()), w);
  return TRUE;
}

void RemoveTool(HWND w, TooltipState& s, const ToolKey& key) {
  auto it = std::find_if(s.tools.begin(), s.tools.end(), [&](const Tool& t) { return t.key == key; });
  if (it == s.tools.end()) return;
  // Must come before the erase: Pop looks the tool up to send TTN_POP. `current` and `expired` are
  // cleared only afterwards.
  if (s.current == key) Pop(w, s);
  if ((it->flags & TTF_SUBCLASS) != 0) StopWatchingToolWindow(ToolWindow(*it), w);
  s.tools.erase(it);
  if (s.current == key) s.current.reset();
  if (s.expired == key) s.expired.reset();
}

LRESULT EnumTool(const TooltipState& s, WPARAM index, TOOLINFOA* info) {
  // The caller fills in cbSize beforehand; the index counts the tools left in the order they were
  // added.
  if (!ValidSize(info) || index >= s.tools.size()) return FALSE;
  const Tool& tool = s.tools[index];
  info->uFlags = tool.flags;
  info->hwnd = tool.key.hwnd;
  info->uId = tool.key.id;
  info->rect = tool.rect;
  info->hinst = tool.hinst;
  info->lpszText = tool.callback ? LPSTR_TEXTCALLBACKA : nullptr;   // a kept text is not handed out
  if (info->cbSize == TTTOOLINFOA_V2_SIZE) info->lParam = tool.lParam;
  return TRUE;
}

LRESULT GetTitle(const TooltipState& s, TTGETTITLE* out) {
  if (out == nullptr) return 0;
  out->uTitleBitmap = UINT(s.icon);
  // The icon is reported even without a buffer. A cch of 0 has to stop here, as cch - 1 below
  // would wrap around.
  if (out->pszTitle == nullptr || out->cch == 0) return 0;
  const std::u16string title = Cp874ToUtf16(s.title);
  // cch counts UTF-16 units with the terminator: 5 leaves room for "Warn" out of "Warning".
  const size_t n = std::min<size_t>(title.size(), out->cch - 1);
  std::copy_n(title.begin(), n, out->pszTitle);
  out->pszTitle[n] = 0;
  return 0;
}

// ---- Painting ----

// The title icons are drawn, 16 x 16: information a blue disc with a white "i", warning a yellow
// triangle with a black "!", error a red disc with a white cross.
void DrawTitleIcon(HDC dc, WPARAM icon, int x, int y) {
  const COLORREF fill = icon == TTI_INFO ? RGB(0, 90, 200) : icon == TTI_WARNING ? RGB(250, 200, 0) : RGB(210, 30, 30);
  const COLORREF mark = icon == TTI_WARNING ? RGB(0, 0, 0) : RGB(255, 255, 255);
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  if (icon == TTI_WARNING) {
    const TPoint triangle[] = {{x + 8, y}, {x + 15, y + 15}, {x, y + 15}};
    Polygon(dc, triangle, 3);
  } else {
    Ellipse(dc, x, y, x + kIconSize, y + kIconSize);
  }
  HBRUSH markBrush = CreateSolidBrush(mark);
  if (icon == TTI_ERROR) {
    for (int i = 0; i < 8; ++i) {   // a cross of 2-pixel diagonals
      // Two bars, each 2 wide and 1 high, shift one pixel per row in opposite directions: from x+4
      // and x+10 in the first row to x+11 and x+3 in the last.
      const TRect a{x + 4 + i, y + 4 + i, x + 6 + i, y + 5 + i}, b{x + 10 - i, y + 4 + i, x + 12 - i, y + 5 + i};
      FillRect(dc, &a, markBrush);
      FillRect(dc, &b, markBrush);
    }
  } else {
    const int top = icon == TTI_INFO ? y + 3 : y + 5;
    const TRect dot{x + 7, top, x + 9, top + 2}, stem{x + 7, top + 3, x + 9, y + 13};
    FillRect(dc, icon == TTI_INFO ? &dot : &stem, markBrush);
    FillRect(dc, icon == TTI_INFO ? &stem : &dot, markBrush);
  }
  // The DC's own brush and pen go back first, because an object must not be deleted while
  // selected. markBrush is only handed to FillRect and never selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(markBrush);
  DeleteObject(brush);
  DeleteObject(pen);
}

void Paint(HWND w, HDC dc, const TooltipState& s) {
  TRect client{};
  GetClientRect(w, &client);
  HBRUSH back = CreateSolidBrush(s.back);
  // Covers the whole client area, since WM_ERASEBKGND paints nothing and a balloon's outline
  // leaves the corners outside it.
  FillRect(dc, &client, back);
  HPEN frame = CreatePen(PS_SOLID, 1, s.fore);
  HGDIOBJ oldBrush = SelectObject(dc, back), oldPen = SelectObject(dc, frame);
  if ((Style(w) & TTS_BALLOON) != 0) {
    RoundRect(dc, client.Left, client.Top, client.Right, client.Bottom, kCorner, kCorner);
  } else {
    Rectangle(dc, client.Left, client.Top, client.Right, client.Bottom);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(frame);
  DeleteObject(back);

  const Layout layout = Measure(w, s);
  int x = kMargin;
  if (s.icon != TTI_NONE) {
    DrawTitleIcon(dc, s.icon, x, kMargin);
    // The same step as iconWidth in Measure, so the title fits the width reckoned there.
    x += kIconSize + kGap;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s.fore);
  const UINT format = DT_NOPREFIX | DT_LEFT | DT_NOCLIP;
  // Keeps the DC's original font; the later switch to the text font drops its result, and this one
  // is restored at the end.
  HGDIOBJ oldFont = SelectObject(dc, s.titleFont);
  TRect title{x, kMargin, client.Right - kMargin, kMargin + layout.titleHeight};
  DrawTextA(dc, s.title.c_str(), int(s.title.size()), &title, format);
  SelectObject(dc, TextFont());
  // In Measure's example the text starts at 6 + 16 + 4 = 26, and 26 + 13 + 6 gives the tip's
  // height of 45.
  const int top = kMargin + layout.titleHeight + (layout.titleHeight > 0 ? kGap : 0);
  TRect body{kMargin, top, client.Right - kMargin, client.Bottom - kMargin};
  DrawTextA(dc, s.shownText.c_str(), int(s.shownText.size()), &body, format);
  SelectObject(dc, oldFont);
}

// Makes a new font from the stock font's description. The result belongs to the caller and is
// deleted in Destroy, unlike the stock font.
HFONT BoldTextFont() {
  LOGFONTA font{};
  GetObjectA(TextFont(), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  return CreateFontIndirectA(&font);
}

// The colours are read once here and afterwards change only by TTM_SETTIPBKCOLOR and
// TTM_SETTIPTEXTCOLOR. WS_EX_TOOLWINDOW keeps the tip off the taskbar.
TooltipState* Create(HWND w) {
  auto* s = new TooltipState;
  s->back = GetSysColor(COLOR_INFOBK);
  s->fore = GetSysColor(COLOR_INFOTEXT);
  s->titleFont = BoldTextFont();
  SetWindowLongPtrA(w, GWL_EXSTYLE, GetWindowLongPtrA(w, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  return s;
}

void Destroy(HWND w, TooltipState& s) {
  // Timers and subclasses go before the state, so that tool windows stop relaying to this tip. `s`
  // is dead after the last line.
  KillTimers(w);
  for (const Tool& tool : s.tools)
    if ((tool.flags & TTF_SUBCLASS) != 0) StopWatchingToolWindow(ToolWindow(tool), w);
  DeleteObject(s.titleFont);
  user::FreeWindowState<TooltipState>(w);
}

LRESULT Message(HWND w, TooltipState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TTM_ACTIVATE:
      s.active = wParam != 0;
      // Turning the tip off also ends a wait in progress; the tools stay, and Relay ignores events
      // until it is turned on again.
      if (!s.active) Pop(w, s);
      return 0;
    case TTM_SETDELAYTIME: SetDelay(s, wParam, lParam); return 0;
    case TTM_GETDELAYTIME: return LRESULT(Delay(s, wParam));
    case TTM_ADDTOOLA: return AddTool(w, s, reinterpret_cast<const TOOLINFOA*>(lParam));
    case TTM_DELTOOLA: {
      const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (ValidSize(info)) RemoveTool(w, s, ToolKey{info->hwnd, info->uId});
      return 0;
    }
    case TTM_RELAYEVENT:
      if (lParam != 0) Relay(w, s, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_GETTOOLCOUNT: return LRESULT(s.tools.size());
    case TTM_ENUMTOOLSA: return EnumTool(s, wParam, reinterpret_cast<TOOLINFOA*>(lParam));
    case TTM_SETTIPBKCOLOR: s.back = COLORREF(wParam); return 0;
    case TTM_SETTIPTEXTCOLOR: s.fore = COLORREF(wParam); return 0;
    case TTM_GETTIPBKCOLOR: return LRESULT(s.back);
    case TTM_GETTIPTEXTCOLOR: return LRESULT(s.fore);
    case TTM_POP: {
      // Read before Pop, which resets the phase. Only a tip that was really up gives the next one
      // the short delay, and clearing `expired` lets the same tool show again at the next move.
      const bool shown = s.phase == Phase::Shown;
      Pop(w, s);
      s.reshowing = shown;
      s.expired.reset();
      return 0;
    }
    case TTM_SETTITLEA:
      // Only the built-in icon numbers are taken; anything larger, such as an icon handle, is
      // refused and leaves the old title standing.
      if (wParam > TTI_ERROR) return FALSE;
      s.icon = wParam;
      s.title = lParam != 0 ? std::string(reinterpret_cast<const char*>(lParam)).substr(0, kTitleLimit) : std::string();
      return TRUE;
    case TTM_GETTITLE: return GetTitle(s, reinterpret_cast<TTGETTITLE*>(lParam));
  }
  return 0;
}

}  // namespace

void RegisterTooltipClass() {
  user::EnsureClassRegistered(user::ClassRecord(TOOLTIPS_CLASSA, &TooltipWindowProc, CS_HREDRAW | CS_VREDRAW,
                                                int(sizeof(LONG_PTR))));
}

LRESULT TooltipWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state has to be attached before it is looked up. Messages that come before this one find
  // none and get the default handling.
  if (message == WM_NCCREATE) user::AttachWindowState(w, Create(w));
  TooltipState* state = StateOf(w);
  if (state == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  TooltipState& s = *state;
  // The whole range ends in Message: a number in it without a case there answers 0 and does not
  // reach DefWindowProcA.
  if (message >= TTM_ACTIVATE && message <= TTM_GETTITLE) return Message(w, s, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      Destroy(w, s);
      // The state is freed by now, so only the window's own arguments may be used.
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_TIMER:
      if (wParam == kShowTimer) ShowDue(w, s);
      else if (wParam == kPopTimer) {
        Pop(w, s);
        // After Pop, which would kill the watch Expire starts. Without it the next small move on
        // the tool would bring the tip back.
        if (s.current) Expire(w, s, *s.current);
      } else if (wParam == kWatchTimer) {
        Watch(w, s);
      }
      return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: user::PaintClient(w, wParam, [&](HDC dc) { Paint(w, dc, s); }); return 0;
    case WM_ERASEBKGND: return 1;
    // The tip is no target for the mouse, so clicks and moves go to the window beneath it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}
