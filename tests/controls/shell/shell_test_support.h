// What the shell controls' tests share: the shell unit started for a test, a root over a list,
// lists built from item bytes, a drag played with the mouse and a tip read where the pointer rests.
#pragma once

#include <functional>
#include <string>

#include "controls/shell/kx_shell_paths.h"
#include "platform/os/system/clock.h"
#include "platform/gdi/objects/geometry.h"

// Starts the shell library's unit (OLE, the library's entry points) for a test's life.
class ScopedShellUnit {
 public:
  ScopedShellUnit() { kxShellCommonUnit.initialize(); }
  ~ScopedShellUnit() { kxShellCommonUnit.finalize(); }
};

// Starts the units a container control stands on (forms, themes, looks, controls, container) and
// ends them in reverse.
class ScopedContainerUnits {
 public:
  ScopedContainerUnits();
  ~ScopedContainerUnits();
  ScopedContainerUnits(const ScopedContainerUnits&) = delete;
  ScopedContainerUnits& operator=(const ScopedContainerUnits&) = delete;
};

class TWinControl;

// The parent a shell view's tests give it: a control of the class library over a top-level
// window of `width` x `height` (the view's notifications come back to it through that control).
// The caller owns and frees it.
TWinControl* NewHostControl(int width, int height);

// A view's root made the absolute list of item bytes (without terminator).
class TTestShellRoot final : public TkxCustomShellRoot {
 public:
  explicit TTestShellRoot(const std::string& items);
};

// A list from the allocator made of item bytes.
PItemIdList PidlOf(const std::string& items);
// One item of this desktop's namespace: count, kind, name.
std::string ShellItem(char kind, const std::string& name);
// The bytes of a list without its terminator ("-" for nil).
std::string PidlBytes(LPCITEMIDLIST list);

// Queues the input of a drag from one screen point to another, Shift held over the target (a
// move): press, a move farther than the drag distance, the target reached, release.  The next
// pump plays it: the view starts its drag and the drag's loop reads the rest.
void QueueShiftDrag(TPoint from, TPoint to);

// The tip a window shows once the pointer has rested on the screen point `at` for the double-click
// time on `clock` (the tooltip window it answers to `getToolTips`; "" when none shows), `pump`
// running the messages between the steps.  The pointer then moves off to `away` and the tip
// hides, so that the next rest waits again.
std::string RestingTipAt(HWND window, UINT getToolTips, TPoint at, TPoint away, FakeClock& clock,
                         const std::function<void()>& pump);
