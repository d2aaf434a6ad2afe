/*
 * Answers system parameter queries, applies changes and maps screen positions to monitors. A
 * parameter call is first sorted into setter or getter; work area, double-click time and
 * non-client metrics are passed on to their own stores, and the plain values live in a locked map
 * here. Successful setters can then broadcast the change. Monitor lookups work on a copy of the
 * metrics' list, and a handle is just a position in that list.
 */
#include "platform/user/system/system_parameters.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/non_client_metrics.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// Values read as UINT (counts, milliseconds, pixels) or BOOL through pvParam.
std::map<UINT, UINT> DefaultValues() {
  // Keyed by the SPI_GET code. A code that is missing here, and that GetParameter does not treat
  // specially, makes the query fail.
  return {{SPI_GETBEEP, TRUE},          {SPI_GETBORDER, 1},
          {SPI_GETDRAGFULLWINDOWS, TRUE}, {SPI_GETSHOWSOUNDS, FALSE},
          {SPI_GETSCREENREADER, FALSE}, {SPI_GETFONTSMOOTHING, TRUE},
          {SPI_GETMOUSEHOVERWIDTH, 4},  {SPI_GETMOUSEHOVERHEIGHT, 4},
          {SPI_GETMOUSEHOVERTIME, 400}, {SPI_GETWHEELSCROLLLINES, 3},
          {SPI_GETMENUSHOWDELAY, 400},  {SPI_GETMENUANIMATION, TRUE},
          {SPI_GETCOMBOBOXANIMATION, TRUE}, {SPI_GETLISTBOXSMOOTHSCROLLING, TRUE},
          {SPI_GETGRADIENTCAPTIONS, TRUE}, {SPI_GETKEYBOARDCUES, FALSE},
          {SPI_GETHOTTRACKING, TRUE},   {SPI_GETMENUFADE, TRUE},
          {SPI_GETSELECTIONFADE, TRUE}, {SPI_GETTOOLTIPANIMATION, TRUE},
          {SPI_GETTOOLTIPFADE, TRUE},   {SPI_GETCURSORSHADOW, TRUE},
          {SPI_GETFLATMENU, FALSE},     {SPI_GETUIEFFECTS, TRUE},
          {SPI_GETFOCUSBORDERWIDTH, 1}, {SPI_GETFOCUSBORDERHEIGHT, 1}};
}

struct Parameters {
  std::mutex mutex;
  std::map<UINT, UINT> values = DefaultValues();
};

// This mutex guards the plain values alone; the metrics have their own.
Parameters& ParametersTable() {
  static Parameters parameters;
  return parameters;
}

// The setters that change a plain value: what they set, and whether the value comes in uParam
// (else in pvParam, as a BOOL).
struct Setter {
  // The value is stored under the getter's code, which is where GetParameter looks for it.
  UINT set, get;
  bool inUParam;
};
// SetParameter and IsSetter both scan this table, so a further plain setter needs just one row
// here.
constexpr Setter kSetters[] = {{SPI_SETDRAGFULLWINDOWS, SPI_GETDRAGFULLWINDOWS, true},
                               {SPI_SETWHEELSCROLLLINES, SPI_GETWHEELSCROLLLINES, true},
                               {SPI_SETMENUSHOWDELAY, SPI_GETMENUSHOWDELAY, true},
                               {SPI_SETMENUANIMATION, SPI_GETMENUANIMATION, false},
                               {SPI_SETKEYBOARDCUES, SPI_GETKEYBOARDCUES, false},
                               {SPI_SETMENUFADE, SPI_GETMENUFADE, false},
                               {SPI_SETGRADIENTCAPTIONS, SPI_GETGRADIENTCAPTIONS, false},
                               {SPI_SETFLATMENU, SPI_GETFLATMENU, false}};

// Monitor handles: 0x10001 for the primary, then one up for each further monitor.
constexpr std::uintptr_t kFirstMonitor = 0x10001;

// GetMonitorInfoA undoes this sum to get the index back, so the two must change together.
HMONITOR MonitorHandle(std::size_t index) { return reinterpret_cast<HMONITOR>(kFirstMonitor + index); }

// How far a rectangle lies from a monitor: the gaps between them across and down (0 inside).
int Distance(const TRect& r, const TRect& monitor) {
  // At most one of the two gaps is positive for ordinary rectangles: with a monitor ending at
  // 1920, a rectangle from 2000 to 2100 lies 80 across. The result adds the axes instead of taking
  // the straight-line distance.
  const int across = std::max({0, monitor.Left - r.Right, r.Left - monitor.Right});
  const int down = std::max({0, monitor.Top - r.Bottom, r.Top - monitor.Bottom});
  return across + down;
}

// The monitor a rectangle overlaps most; without overlap the primary or the nearest, as asked.
HMONITOR MonitorOf(const TRect& r, DWORD flags) {
  // One copy serves both passes, so the indexes stay valid if the monitors are replaced meanwhile.
  const std::vector<MonitorArea> monitors = Monitors();
  std::size_t best = 0;
  long bestArea = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    TRect common;
    if (!IntersectRect(&common, &r, &monitors[i].bounds)) continue;
    const long area = long(common.Width()) * common.Height();
    // Strictly greater, so on equal overlap the earlier monitor wins, and the primary comes first.
    if (area > bestArea) best = i, bestArea = area;
  }
  // Without any overlap best is still 0, which is the primary.
  if (bestArea > 0 || flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(best);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  // Starts at 1 because best already stands at 0; equal distances keep the earlier monitor.
  for (std::size_t i = 1; i < monitors.size(); ++i)
    if (Distance(r, monitors[i].bounds) < Distance(r, monitors[best].bounds)) best = i;
  return MonitorHandle(best);
}

// False means a refused value or an unknown action, and the caller then sends no broadcast. The
// actions with their own stores are handled before the lock is taken.
bool SetParameter(UINT action, UINT uParam, void* pvParam) {
  if (action == SPI_SETWORKAREA) {
    if (pvParam == nullptr) return false;
    SetWorkArea(*static_cast<const TRect*>(pvParam));
    return true;
  }
  if (action == SPI_SETDOUBLECLICKTIME) return SetDoubleClickTime(uParam) != 0;
  if (action == SPI_SETNONCLIENTMETRICS) return SetNonClientMetrics(static_cast<const NONCLIENTMETRICSA*>(pvParam));
  for (const Setter& s : kSetters)
    if (s.set == action) {
      std::lock_guard lock(ParametersTable().mutex);
      // For the pvParam kind the pointer itself is the value and is not followed: null stores 0,
      // anything else 1.
      ParametersTable().values[s.get] = s.inUParam ? uParam : UINT(reinterpret_cast<std::uintptr_t>(pvParam) != 0);
      return true;
    }
  return false;
}

bool GetParameter(UINT action, void* pvParam) {
  // Each query writes through pvParam, so null fails before the action is looked at.
  if (pvParam == nullptr) return false;
  if (action == SPI_GETWORKAREA) {
    *static_cast<TRect*>(pvParam) = WorkArea();
    return true;
  }
  if (action == SPI_GETNONCLIENTMETRICS) return GetNonClientMetrics(static_cast<NONCLIENTMETRICSA*>(pvParam));
  std::lock_guard lock(ParametersTable().mutex);
  // Unknown actions also end up here, since whatever is not a setter is treated as a query, and
  // they answer false. For the rest pvParam must point to a UINT-sized variable.
  auto it = ParametersTable().values.find(action);
  if (it == ParametersTable().values.end()) return false;
  *static_cast<UINT*>(pvParam) = it->second;
  return true;
}

// Must name the same actions that SetParameter handles; one left out would be taken for a query
// and never set.
bool IsSetter(UINT action) {
  if (action == SPI_SETWORKAREA || action == SPI_SETDOUBLECLICKTIME || action == SPI_SETNONCLIENTMETRICS) return true;
  for (const Setter& s : kSetters)
    if (s.set == action) return true;
  return false;
}

}  // namespace

int WheelScrollLines(int Delta) {
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // With 3 lines and a WHEEL_DELTA of 120, a Delta of 120 gives -3. Multiplying before dividing
  // keeps part notches: 60 gives -180 / 120 = -1, cut toward zero.
  return -Delta * int(lines) / WHEEL_DELTA;
}

void DisplayChanged(const std::vector<MonitorArea>& monitors) {
  const std::vector<MonitorArea> before = Monitors();
  if (monitors.empty() || monitors == before) return;
  // Done before the messages go out, so a window that asks for metrics while handling them gets
  // the new ones.
  SetMonitors(monitors);
  // The sizes are compared first because std::equal reads as many elements from the old list as
  // the new one has. When just a work area changed, this is false and WM_DISPLAYCHANGE is left
  // out.
  const bool moved = monitors.size() != before.size() ||
                     !std::equal(monitors.begin(), monitors.end(), before.begin(),
                                 [](const MonitorArea& a, const MonitorArea& b) { return a.bounds == b.bounds; });
  constexpr WPARAM kBitsPerPixel = 32;
  const TRect screen = monitors.front().bounds;
  if (moved) SendMessageA(HWND_BROADCAST, WM_DISPLAYCHANGE, kBitsPerPixel, MAKELPARAM(screen.Width(), screen.Height()));
  SendMessageA(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

void ResetSystemParameters() {
  // Called before the lock is taken, so the two stores are reset one after the other.
  ResetNonClientMetrics();
  std::lock_guard lock(ParametersTable().mutex);
  ParametersTable().values = DefaultValues();
}

}  // namespace user

using namespace user;

BOOL SystemParametersInfoA(UINT action, UINT uParam, void* pvParam, UINT winIni) {
  if (!IsSetter(action)) return GetParameter(action, pvParam);
  if (!SetParameter(action, uParam, pvParam)) return FALSE;
  // By now SetParameter has released its lock, so a window may query parameters while handling the
  // message. SPIF_UPDATEINIFILE has no effect here.
  if (winIni & SPIF_SENDCHANGE) SendMessageA(HWND_BROADCAST, WM_SETTINGCHANGE, action, 0);
  return TRUE;
}

// Only the non-client metrics differ in the wide form (their LOGFONTW records).
BOOL SystemParametersInfoW(UINT action, UINT uParam, void* pvParam, UINT winIni) {
  if (action == SPI_GETNONCLIENTMETRICS) return GetNonClientMetrics(static_cast<NONCLIENTMETRICSW*>(pvParam));
  if (action != SPI_SETNONCLIENTMETRICS) return SystemParametersInfoA(action, uParam, pvParam, winIni);
  if (!SetNonClientMetrics(static_cast<const NONCLIENTMETRICSW*>(pvParam))) return FALSE;
  if (winIni & SPIF_SENDCHANGE) SendMessageA(HWND_BROADCAST, WM_SETTINGCHANGE, action, 0);
  return TRUE;
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors) {
  // Null arrays are accepted with a count of 0; the broadcast and the redraw still follow.
  if (count < 0 || (count > 0 && (indexes == nullptr || colors == nullptr))) return FALSE;
  gdi::ChangeSysColors(count, indexes, colors);
  SendMessageA(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
  // Frames and child windows are included because they are drawn in system colours too.
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

HMONITOR MonitorFromPoint(TPoint point, DWORD flags) {
  // Widened to one pixel, since an empty rectangle overlaps nothing. At x = 1920 it spans 1920 to
  // 1921 and so falls to the monitor that begins there, not the one that ends there.
  const TRect r{point.X, point.Y, point.X + 1, point.Y + 1};
  return MonitorOf(r, flags);
}

HMONITOR MonitorFromRect(const TRect* rect, DWORD flags) {
  // With no rectangle to measure, nearest also means the primary.
  if (rect == nullptr) return flags != MONITOR_DEFAULTTONULL ? MonitorHandle(0) : nullptr;
  return MonitorOf(*rect, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  Window* w = W(hwnd);
  // A handle without a window, and a window without a parent, get the primary unless the flags ask
  // for null.
  if (w == nullptr || w->parent == nullptr) return flags != MONITOR_DEFAULTTONULL ? MonitorHandle(0) : nullptr;
  const TRect r = ScreenRect(w);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
  const std::vector<MonitorArea> monitors = Monitors();
  // Unsigned, so a handle below the first one, null included, wraps to a huge index and fails the
  // range check.
  const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(monitor) - kFirstMonitor;
  // The caller must fill in cbSize beforehand; a larger size is accepted, a smaller one refused
  // before anything is written.
  if (index >= monitors.size() || info == nullptr || info->cbSize < sizeof(MONITORINFO)) return FALSE;
  info->rcMonitor = monitors[index].bounds;
  info->rcWork = monitors[index].work;
  info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
