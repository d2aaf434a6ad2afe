/*
 * Keeps the metric values, the monitor list and the double-click time in one process-wide record
 * behind one mutex. Reads copy values out under the lock. Replacing the monitors recomputes the
 * metrics that depend on them, while a reset restores the starting table and the fixed monitor
 * together. The monitor list must stay non-empty, because the primary is taken from its front
 * without a check.
 */
#include "platform/user/system/system_metrics.h"

#include <array>
#include <mutex>

#include "platform/gdi/objects/geometry.h"

namespace user {

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080, kTaskBarHeight = 30;

std::array<int, kSystemMetricCount> ClassicTable() {
  // Value-initialised, so an index absent from the list below reads as 0.
  std::array<int, kSystemMetricCount> m{};
  const std::pair<int, int> values[] = {
      {SM_CXSCREEN, kScreenWidth}, {SM_CYSCREEN, kScreenHeight}, {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16},
      {SM_CYCAPTION, 19}, {SM_CXBORDER, 1}, {SM_CYBORDER, 1}, {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3},
      {SM_CYVTHUMB, 16}, {SM_CXHTHUMB, 16}, {SM_CXICON, 32}, {SM_CYICON, 32}, {SM_CXCURSOR, 32},
      {SM_CYCURSOR, 32}, {SM_CYMENU, 19}, {SM_CXFULLSCREEN, kScreenWidth},
      {SM_CYFULLSCREEN, kScreenHeight - kTaskBarHeight - 19}, {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16},
      {SM_CXHSCROLL, 16}, {SM_CXMIN, 112}, {SM_CYMIN, 27}, {SM_CXSIZE, 18}, {SM_CYSIZE, 18},
      {SM_CXFRAME, 4}, {SM_CYFRAME, 4}, {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27}, {SM_CXDOUBLECLK, 4},
      {SM_CYDOUBLECLK, 4}, {SM_CXICONSPACING, 75}, {SM_CYICONSPACING, 75}, {SM_CMOUSEBUTTONS, 3},
      {SM_CXEDGE, 2}, {SM_CYEDGE, 2}, {SM_CXMINSPACING, 160}, {SM_CYMINSPACING, 24}, {SM_CXSMICON, 16},
      {SM_CYSMICON, 16}, {SM_CYSMCAPTION, 16}, {SM_CXSMSIZE, 12}, {SM_CYSMSIZE, 15}, {SM_CXMENUSIZE, 18},
      {SM_CYMENUSIZE, 18}, {SM_ARRANGE, 8}, {SM_CXMINIMIZED, 160}, {SM_CYMINIMIZED, 24},
      {SM_CXMAXTRACK, kScreenWidth + 12}, {SM_CYMAXTRACK, kScreenHeight + 12},
      {SM_CXMAXIMIZED, kScreenWidth + 8}, {SM_CYMAXIMIZED, kScreenHeight - kTaskBarHeight + 8},
      {SM_NETWORK, 3}, {SM_CXDRAG, 4}, {SM_CYDRAG, 4}, {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},
      {SM_MOUSEWHEELPRESENT, 1}, {SM_CXVIRTUALSCREEN, kScreenWidth}, {SM_CYVIRTUALSCREEN, kScreenHeight},
      {SM_CMONITORS, 1}, {SM_SAMEDISPLAYFORMAT, 1}, {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1}};
  for (auto [index, value] : values) m[std::size_t(index)] = value;
  return m;
}

std::vector<MonitorArea> FixedMonitor() {
  return {{TRect{0, 0, kScreenWidth, kScreenHeight}, TRect{0, 0, kScreenWidth, kScreenHeight - kTaskBarHeight}}};
}

// The members start out as ResetSystemMetrics leaves them, so a fresh process and a reset one give
// the same answers.
struct Metrics {
  std::mutex mutex;
  std::array<int, kSystemMetricCount> values = ClassicTable();
  std::vector<MonitorArea> monitors = FixedMonitor();
  UINT doubleClickTime = 500;
};

// The sizes made from the monitors (the classic table holds them for the fixed monitor): a
// maximised window's frame lies outside the work area, a tracked one may cover every monitor.
void FollowMonitors(Metrics& m) {
  // The caller must hold the mutex and have a non-empty list in place.
  const TRect screen = m.monitors.front().bounds, work = m.monitors.front().work;
  TRect all = screen;
  // Grows the rectangle over each monitor: a primary spanning 0 to 1920 with a neighbour spanning
  // -1280 to 0 gives a left edge of -1280 and a width of 3200.
  for (const MonitorArea& monitor : m.monitors) UnionRect(&all, &all, &monitor.bounds);
  // Read from the current table, so a frame or caption size overridden earlier enters the sums
  // below.
  const int frame = m.values[SM_CXFRAME], caption = m.values[SM_CYCAPTION];
  // With the fixed monitor and the table's frame of 4 and caption of 19, the work height of 1050
  // gives a full-screen height of 1031 and a maximised height of 1058, and the screen width of
  // 1920 gives a largest track width of 1932, the same as in ClassicTable.
  const std::pair<int, int> values[] = {
      {SM_CXSCREEN, screen.Width()}, {SM_CYSCREEN, screen.Height()}, {SM_CXFULLSCREEN, work.Width()},
      {SM_CYFULLSCREEN, work.Height() - caption}, {SM_CXMAXIMIZED, work.Width() + 2 * frame},
      {SM_CYMAXIMIZED, work.Height() + 2 * frame}, {SM_CXMAXTRACK, all.Width() + 3 * frame},
      {SM_CYMAXTRACK, all.Height() + 3 * frame}, {SM_XVIRTUALSCREEN, all.Left}, {SM_YVIRTUALSCREEN, all.Top},
      {SM_CXVIRTUALSCREEN, all.Width()}, {SM_CYVIRTUALSCREEN, all.Height()},
      {SM_CMONITORS, int(m.monitors.size())}};
  for (auto [index, value] : values) m.values[std::size_t(index)] = value;
}

// Built on first use, so it is ready even for calls made while other statics are being
// initialised.
Metrics& MetricsTable() {
  static Metrics metrics;
  return metrics;
}

}  // namespace

void SetSystemMetric(int index, int value) {
  // An index outside the table is ignored, which keeps the array write in bounds.
  if (index < 0 || index >= kSystemMetricCount) return;
  Metrics& m = MetricsTable();
  std::lock_guard lock(m.mutex);
  m.values[std::size_t(index)] = value;
}

void ResetSystemMetrics() {
  Metrics& m = MetricsTable();
  std::lock_guard lock(m.mutex);
  m.values = ClassicTable();
  m.monitors = FixedMonitor();
  m.doubleClickTime = 500;
}

// Hands out a copy, so the caller can walk the list after the lock is gone while another thread
// replaces it.
std::vector<MonitorArea> Monitors() {
  Metrics& m = MetricsTable();
  std::lock_guard lock(m.mutex);
  return m.monitors;
}

void SetMonitors(const std::vector<MonitorArea>& monitors) {
  // An empty list would leave FollowMonitors and WorkArea without a front element.
  if (monitors.empty()) return;
  Metrics& m = MetricsTable();
  std::lock_guard lock(m.mutex);
  m.monitors = monitors;
  FollowMonitors(m);
}

TRect WorkArea() {
  Metrics& m = MetricsTable();
  std::lock_guard lock(m.mutex);
  return m.monitors.front().work;
}

// Touches the primary's work rectangle alone; its bounds and the other monitors stay as they are.
void SetWorkArea(const TRect& area) {
  Metrics& m = MetricsTable();
  std::lock_guard lock(m.mutex);
  m.monitors.front().work = area;
}

}  // namespace user

int GetSystemMetrics(int index) {
  // Indexes beyond the table answer 0, among them SM_REMOTESESSION, whose 0x1000 is far above the
  // last slot, 84.
  if (index < 0 || index >= user::kSystemMetricCount) return 0;
  user::Metrics& m = user::MetricsTable();
  std::lock_guard lock(m.mutex);
  return m.values[std::size_t(index)];
}

UINT GetDoubleClickTime() {
  user::Metrics& m = user::MetricsTable();
  std::lock_guard lock(m.mutex);
  return m.doubleClickTime;
}

BOOL SetDoubleClickTime(UINT milliseconds) {
  user::Metrics& m = user::MetricsTable();
  std::lock_guard lock(m.mutex);
  // Zero restores the default of 500 instead of being stored.
  m.doubleClickTime = milliseconds == 0 ? 500 : milliseconds;
  return TRUE;
}
