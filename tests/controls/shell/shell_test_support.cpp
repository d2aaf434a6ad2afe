/*
 * Builds shell lists from plain bytes, starts and ends the units that container controls need, and
 * plays mouse input for the shell controls' tests. ShellItem encodes one item, PidlOf joins
 * encoded items into an allocated list, and PidlBytes turns a list back into the same bytes, so
 * tests can compare lists as strings. The input helpers only queue events: QueueShiftDrag leaves
 * running them to its caller, while RestingTipAt pumps between its steps and moves a fake clock.
 * Lists need the shell unit started first.
 */
#include "tests/controls/shell/shell_test_support.h"

#include <cstring>
#include <iterator>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/user/message_log.h"

TTestShellRoot::TTestShellRoot(const std::string& items) : TkxCustomShellRoot(nullptr, nullptr) {
  PItemIdList list = PidlOf(items);
  // The list is freed right after this call, so the root must not depend on the caller's copy.
  AssignPidl(list);
  PidlFree(list);
}

PItemIdList PidlOf(const std::string& items) {
  // Two extra bytes hold the terminator, an item whose count is zero. Empty input gives just those
  // two bytes, which is the desktop's list. The caller frees the result with PidlFree.
  auto* bytes = static_cast<char*>(ShellAllocator()->Alloc(items.size() + 2));
  if (!items.empty()) std::memcpy(bytes, items.data(), items.size());
  bytes[items.size()] = bytes[items.size() + 1] = 0;
  return reinterpret_cast<PItemIdList>(bytes);
}

std::string ShellItem(char kind, const std::string& name) {
  // The count covers its own two bytes, the kind and the name, and is stored low byte first.
  // "Data" with kind 'D' gives 7, stored as 07 00. Names up to 65532 bytes fit the two-byte count.
  const std::size_t size = name.size() + 3;
  return std::string{char(size & 0xFF), char(size >> 8), kind} + name;
}

std::string PidlBytes(LPCITEMIDLIST list) {
  // A null list and an empty one must stay apart: the first gives "-", the second "".
  return list == nullptr ? "-" : std::string(reinterpret_cast<const char*>(list), std::size_t(PidlByteSize(list)));
}

namespace {

// The order is the starting order; the destructor walks the same array backwards.
const Unit* const kShellTestContainerUnits[] = {&FormsUnit,          &kdUxTheme::kdUxThemeUnit, &kdThemeManagerUnit,
                                                &kdOffice11Unit,     &kxLookAndFeelsUnit,       &kxLookAndFeelPaintersUnit,
                                                &kxControlsUnit,     &kxContainerUnit};

}  // namespace

ScopedContainerUnits::ScopedContainerUnits() {
  for (const Unit* unit : kShellTestContainerUnits)
    if (unit->initialize) unit->initialize();
}

ScopedContainerUnits::~ScopedContainerUnits() {
  for (auto it = std::rbegin(kShellTestContainerUnits); it != std::rend(kShellTestContainerUnits); ++it)
    if ((*it)->finalize) (*it)->finalize();
}

void QueueShiftDrag(TPoint from, TPoint to) {
  user::InjectMouseMove(from.X, from.Y);
  user::InjectMouseButton(user::MouseButton::Left, true);
  // Twelve pixels sideways are meant to pass the drag distance, so the drag starts near the press
  // and not at the target.
  user::InjectMouseMove(from.X + 12, from.Y);
  user::InjectMouseMove(to.X, to.Y);
  // Shift goes down only at the target, and the one-pixel move after it gives the drag a mouse
  // event with the key held. The button is released before Shift, so the drop still sees the key.
  user::InjectKey(VK_SHIFT, true);
  user::InjectMouseMove(to.X + 1, to.Y);
  user::InjectMouseButton(user::MouseButton::Left, false);
  user::InjectKey(VK_SHIFT, false);
}

std::string RestingTipAt(HWND window, UINT getToolTips, TPoint at, TPoint away, FakeClock& clock,
                         const std::function<void()>& pump) {
  // Runs what is already waiting first, so that older messages do not disturb the rest.
  pump();
  user::InjectMouseMove(at.X, at.Y);
  pump();
  // The waiting time passes on the fake clock, and the pump after it lets timers that have come
  // due run.
  clock.Advance(GetDoubleClickTime());
  pump();
  const auto tooltip = reinterpret_cast<HWND>(SendMessageA(window, getToolTips, 0, 0));
  // Zeroed, so a missing or hidden tooltip window gives the empty string. Longer tips are cut to
  // 255 characters.
  char shown[256] = {};
  if (tooltip != nullptr && IsWindowVisible(tooltip)) GetWindowTextA(tooltip, shown, sizeof shown);
  // The text has been read by now, since moving away makes the tip hide.
  user::InjectMouseMove(away.X, away.Y);
  pump();
  clock.Advance(1000);
  pump();
  return std::string(shown);
}

TWinControl* NewHostControl(int width, int height) {
  // Made without an owner, so nothing else deletes it.
  auto* host = new TWinControl(nullptr);
  host->SetParentWindow(usertest::CreateLogWindow("host", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr));
  host->SetBounds(0, 0, width, height);
  return host;
}
