/*
 * Starts and stops the library's process-wide services and answers work-area queries. Both halves
 * share one UnitState: start-up loads the user library into it, the queries look their monitor
 * functions up through that handle, and shut-down clears it. Without the handle or the function, a
 * query falls back to the system's general work area. kxControlsUnit hands the start-up and
 * shut-down routines to the program's unit handling.
 */
#include "controls/foundation/controls/kx_controls_unit.h"

#include <cstdint>

#include "controls/foundation/controls/kx_message_window.h"
#include "controls/foundation/controls/kx_mouse_tracking.h"
#include "controls/foundation/controls/kx_settings_controller.h"
#include "controls/foundation/controls/kx_timer.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/libraries/user_library.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/cursor.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/system/system_parameters.h"

#include "KX_COLORPICKERCURSOR.res.inc"
#include "KX_DOWNSCROLLCURSOR.res.inc"
#include "KX_DRAGCOPYCURSOR.res.inc"
#include "KX_DRAGCURSOR.res.inc"
#include "KX_FULLSCROLLCURSOR.res.inc"
#include "KX_HORSCROLLCURSOR.res.inc"
#include "KX_HORZSIZECURSOR.res.inc"
#include "KX_LEFTSCROLLCURSOR.res.inc"
#include "KX_MULTIDRAGCURSOR.res.inc"
#include "KX_NODROPCURSOR.res.inc"
#include "KX_REMOVECURSOR.res.inc"
#include "KX_RIGHTSCROLLCURSOR.res.inc"
#include "KX_UPSCROLLCURSOR.res.inc"
#include "KX_VERSCROLLCURSOR.res.inc"
#include "KX_VERTSIZECURSOR.res.inc"

namespace {

struct LibraryCursor {
  TCursor id;
  const char* resource;   // null: the system's hand
};

// In the order they are registered.
constexpr LibraryCursor kLibraryCursors[] = {
    {crKxDragCopy, "KX_DRAGCOPYCURSOR"},       {crKxFullScroll, "KX_FULLSCROLLCURSOR"},
    {crKxHorScroll, "KX_HORSCROLLCURSOR"},     {crKxVerScroll, "KX_VERSCROLLCURSOR"},
    {crKxUpScroll, "KX_UPSCROLLCURSOR"},       {crKxRightScroll, "KX_RIGHTSCROLLCURSOR"},
    {crKxDownScroll, "KX_DOWNSCROLLCURSOR"},   {crKxLeftScroll, "KX_LEFTSCROLLCURSOR"},
    {crKxRemove, "KX_REMOVECURSOR"},           {crKxVertSize, "KX_VERTSIZECURSOR"},
    {crKxHorzSize, "KX_HORZSIZECURSOR"},       {crKxMultiDrag, "KX_MULTIDRAGCURSOR"},
    {crKxNoDrop, "KX_NODROPCURSOR"},           {crKxDrag, "KX_DRAGCURSOR"},
    {crKxHandPoint, nullptr},                  {crKxColorPicker, "KX_COLORPICKERCURSOR"}};

struct UnitState {
  bool finalized = false;
  HMODULE userModule = nullptr;
};

// Built on first use, so a query made before start-up finds a null module and an unset flag.
UnitState& ControlsUnit() {
  static UnitState state;
  return state;
}

// Looks the function up afresh at each call and caches nothing, so after shut-down has cleared the
// module callers get null, not a pointer into a freed library. Callers must test the result.
template <class Proc>
Proc BoundUserFunction(const char* name) {
  const HMODULE module = ControlsUnit().userModule;
  return module != nullptr ? reinterpret_cast<Proc>(GetProcAddress(module, name)) : nullptr;
}

void RegisterLibraryCursors() {
  // Screen is used without a null test, so it must exist before this unit starts.
  for (const LibraryCursor& cursor : kLibraryCursors)
    Screen->SetCursors(cursor.id, cursor.resource != nullptr ? LoadCursorA(HInstance, cursor.resource)
                                                             : LoadCursorA(nullptr, IDC_HAND));
}

void InitializeControls() {
  UnitState& state = ControlsUnit();
  // Cleared again so that a restarted unit can make its shared objects anew.
  state.finalized = false;
  MeasurePlatformFlags(GetVersionEx());
  RegisterLibraryCursors();
  state.userModule = LoadLibraryA("USER32");
}

void FinalizeControls() {
  UnitState& state = ControlsUnit();
  // Set before anything is freed, so a late request during shut-down, such as
  // GetLibraryMessageWindow, does not make a new object.
  state.finalized = true;
  FreeMouseTrackingList();
  // By the old LoadLibrary convention values up to 32 are error codes, not modules; the test
  // covers null as well.
  if (reinterpret_cast<std::uintptr_t>(state.userModule) > 32) FreeLibrary(state.userModule);
  state.userModule = nullptr;
  FreeSettingsController();
  FreeTimerWindow();
  FreeRunningTimerList();
  FreeLibraryMessageWindow();
}

}  // namespace

bool IsControlsUnitFinalized() { return ControlsUnit().finalized; }

TRect GetWorkAreaAtPoint(TPoint P) {
  const auto monitorFromPoint = BoundUserFunction<MonitorFromPointProc>("MonitorFromPoint");
  // A null monitor is a valid argument here and leads to the fallback.
  return GetMonitorWorkAreaSafe(monitorFromPoint != nullptr ? monitorFromPoint(P, MONITOR_DEFAULTTONEAREST) : nullptr);
}

TRect GetMonitorWorkAreaSafe(HMONITOR Monitor) {
  const auto getMonitorInfo = BoundUserFunction<GetMonitorInfoAProc>("GetMonitorInfoA");
  // GetMonitorInfoA requires the structure's size to be filled in before the call.
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  if (Monitor != nullptr && getMonitorInfo != nullptr && getMonitorInfo(Monitor, &info)) return info.rcWork;
  // Zeroed first, so a failing system call yields an empty rectangle. SPI_GETWORKAREA describes
  // the primary monitor.
  TRect area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

const Unit kxControlsUnit = {"kxControls", InitializeControls, FinalizeControls};
