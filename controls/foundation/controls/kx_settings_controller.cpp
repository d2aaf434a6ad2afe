/*
 * Relays one kind of system settings change to the registered controls. A message reaching the
 * hidden window enters MainWndProc, which catches exceptions, and goes on to the virtual WndProc,
 * which either runs NotifyControls or falls back to default handling. AddControl and RemoveControl
 * tie the window to the first and last entry of the list, and GetSettingsController keeps the
 * single instance in a holder that FreeSettingsController empties.
 */
#include "controls/foundation/controls/kx_settings_controller.h"

#include <algorithm>
#include <memory>

#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/non_client_metrics.h"
#include "platform/user/messages/send_message.h"

namespace {

// Left alone at program exit, when the window layer may be gone: the unit's shut-down frees it.
std::unique_ptr<TkxSettingsController>& SettingsController() {
  // The holder itself lives on the heap and is not deleted, so no static destructor runs for the
  // controller.
  static auto* controller = new std::unique_ptr<TkxSettingsController>();
  return *controller;
}

}  // namespace

TkxSettingsController::~TkxSettingsController() {
  // Still set only when controls remain registered; the last RemoveControl has already freed it.
  if (window_ != nullptr) DeallocateHWnd(window_);
}

void TkxSettingsController::AddControl(TWinControl* Control) {
  if (std::find(controls_.begin(), controls_.end(), Control) != controls_.end()) return;
  // Tested before the insertion, so only the first control makes the window.
  if (controls_.empty()) {
    TWndMethod method;
    method = [this](TMessage& Message) { MainWndProc(Message); };
    window_ = AllocateHWnd(method);
  }
  controls_.push_back(Control);
}

void TkxSettingsController::RemoveControl(TWinControl* Control) {
  const auto it = std::find(controls_.begin(), controls_.end(), Control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  if (controls_.empty()) {
    DeallocateHWnd(window_);
    window_ = nullptr;
  }
}

void TkxSettingsController::NotifyControls() {
  for (TWinControl* control : controls_)
    if (control->HandleAllocated()) SendNotifyMessageA(control->Handle(), KXM_SCROLLBARMETRICSCHANGED, 0, 0);
}

void TkxSettingsController::WndProc(TMessage& Message) {
  // WParam names the setting that changed; other changes take the default path below.
  if (Message.Msg == WM_SETTINGCHANGE && Message.WParam == SPI_SETNONCLIENTMETRICS) {
    NotifyControls();
    Message.Result = 0;
    return;
  }
  Message.Result = DefWindowProcA(window_, Message.Msg, Message.WParam, Message.LParam);
}

void TkxSettingsController::MainWndProc(TMessage& Message) {
  try {
    WndProc(Message);
  } catch (...) {
    Application->HandleException(nullptr);
  }
}

TkxSettingsController* GetSettingsController() {
  std::unique_ptr<TkxSettingsController>& controller = SettingsController();
  // The shut-down check keeps a late call from building a new controller after
  // FreeSettingsController, so callers must expect null.
  if (controller == nullptr && !IsControlsUnitFinalized()) controller = std::make_unique<TkxSettingsController>();
  return controller.get();
}

void FreeSettingsController() { SettingsController().reset(); }
