/*
 * Answers questions about monitors, mouse tracking and the input code page, with a fall-back where
 * a system function is absent or fails. The monitor queries bind their functions anew on each
 * call, and GetDesktopRect supplies the rectangle if a step fails. Mouse tracking instead keeps
 * its entry in a global, so BindTrackMouseEvent has to run before RequestMouseTracking can
 * succeed.
 */
#include "toolbar/support/rp_tb_monitors.h"

#include <charconv>
#include <cstring>

#include "platform/os/locale/code_pages.h"
#include "platform/os/locale/locale.h"
#include "platform/user/input/keyboard_layout.h"
#include "platform/user/system/system_metrics.h"

namespace {

template <class Proc>
Proc BoundFunction(const char* Library, const char* Name) {
  return reinterpret_cast<Proc>(BindUserFunction(Library, Name));
}

// Result is written only on success, so the caller can fall back after false.
bool MonitorRect(HMONITOR Monitor, const TrpTBMonitorFunctions& Funcs, bool WorkArea, TRect& Result) {
  if (Monitor == nullptr) return false;
  MONITORINFO info{};
  // GetMonitorInfo rejects a structure whose size field is not set.
  info.cbSize = sizeof info;
  if (Funcs.GetInfo(Monitor, &info) == FALSE) return false;
  Result = WorkArea ? info.rcWork : info.rcMonitor;
  return true;
}

// Kept apart from the pointer so that a failed lookup, which leaves the pointer null, is
// remembered too.
bool trackMouseEventBound = false;
TrackMouseEventProc trackMouseEvent = nullptr;

}  // namespace

// The module is always loaded here; the load only finds its handle and is freed again at once.
FARPROC BindUserFunction(const char* Library, const char* Name) {
  HMODULE module = LoadLibraryA(Library);
  if (module == nullptr) return nullptr;
  const FARPROC proc = GetProcAddress(module, Name);
  FreeLibrary(module);
  return proc;
}

void GetDesktopRect(bool WorkArea, TRect& R) {
  if (WorkArea && SystemParametersInfoA(SPI_GETWORKAREA, 0, &R, 0) != FALSE) return;
  // The primary screen starts at (0, 0), so its size also gives the right and bottom edges.
  R = TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool HasMultipleMonitors() {
  const int monitors = GetSystemMetrics(SM_CMONITORS);
  // GetSystemMetrics answers 0 for a metric it does not know, which is treated like a single
  // monitor.
  return monitors != 0 && monitors != 1;
}

bool BindMonitorFunctions(TrpTBMonitorFunctions& Funcs) {
  Funcs.FromRect = BoundFunction<MonitorFromRectProc>("USER32.DLL", "MonitorFromRect");
  Funcs.FromPoint = BoundFunction<MonitorFromPointProc>("USER32.DLL", "MonitorFromPoint");
  Funcs.FromWindow = BoundFunction<MonitorFromWindowProc>("USER32.DLL", "MonitorFromWindow");
  Funcs.GetInfo = BoundFunction<GetMonitorInfoAProc>("USER32.DLL", "GetMonitorInfoA");
  // FromWindow is looked up as well, but its absence does not make the binding fail.
  return Funcs.FromRect != nullptr && Funcs.FromPoint != nullptr && Funcs.GetInfo != nullptr;
}

void GetMonitorRectOfRect(const TRect& R, bool WorkArea, TRect& Result) {
  TrpTBMonitorFunctions funcs;
  // The tests run in order and stop at the first failure, so FromRect is called only once it is
  // known to be bound.
  if (HasMultipleMonitors() && BindMonitorFunctions(funcs) &&
      MonitorRect(funcs.FromRect(&R, MONITOR_DEFAULTTONEAREST), funcs, WorkArea, Result))
    return;
  GetDesktopRect(WorkArea, Result);
}

void GetMonitorRectOfPoint(TPoint P, bool WorkArea, TRect& Result) {
  TrpTBMonitorFunctions funcs;
  if (HasMultipleMonitors() && BindMonitorFunctions(funcs) &&
      MonitorRect(funcs.FromPoint(P, MONITOR_DEFAULTTONEAREST), funcs, WorkArea, Result))
    return;
  GetDesktopRect(WorkArea, Result);
}

void BindTrackMouseEvent() {
  if (trackMouseEventBound) return;
  trackMouseEventBound = true;
  trackMouseEvent = BoundFunction<TrackMouseEventProc>("USER32.DLL", "TrackMouseEvent");
  // The common controls stay loaded once taken: their entry is used for the rest of the run.
  if (trackMouseEvent != nullptr) return;
  // Keeps Windows from showing an error box if the library cannot be opened; the previous mode
  // returns right after the load.
  const UINT mode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HMODULE commonControls = LoadLibraryA("COMCTL32.DLL");
  SetErrorMode(mode);
  if (commonControls != nullptr)
    trackMouseEvent = reinterpret_cast<TrackMouseEventProc>(GetProcAddress(commonControls, "_TrackMouseEvent"));
}

bool RequestMouseTracking(HWND Wnd, DWORD Flags) {
  if (trackMouseEvent == nullptr) return false;
  TRACKMOUSEEVENT request{};
  request.cbSize = sizeof request;
  request.dwFlags = Flags;
  request.hwndTrack = Wnd;
  request.dwHoverTime = 0;
  return trackMouseEvent(&request) != FALSE;
}

Integer GetInputCodePage() {
  // The low word of the layout handle is the language identifier: 0x04090409 gives 0x0409, whose
  // code page text is "1252".
  const auto layout = reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0));
  char text[16] = {};
  if (GetLocaleInfoA(static_cast<LCID>(layout & 0xFFFF), LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) == 0) return 0;
  Integer codePage = 0;
  const char* end = text + strnlen(text, sizeof text);
  const auto [stop, error] = std::from_chars(text, end, codePage);
  // The whole text must be a positive number. Locales without an ANSI code page report "0", which
  // ends here as well.
  if (error != std::errc{} || stop != end || codePage <= 0) return 0;
  return IsValidCodePage(static_cast<std::uint32_t>(codePage)) != 0 ? codePage : 0;
}
