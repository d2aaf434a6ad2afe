/*
 * Brings every change of the timer's settings to UpdateTimer, the one place that sets or kills the
 * window timer. Ticks arrive at the hidden window and go through WndProc and Timer to the handler.
 */
#include "platform/ui/forms/timer.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/timers.h"

PR_PUBLISH(TTimer) {
  p.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  p.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  p.Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

namespace {
constexpr UINT_PTR kTimerId = 1;
}  // namespace

// Enabled starts true, yet nothing ticks until SetOnTimer supplies a handler.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  TWndMethod method;
  method = [this](TMessage& m) { WndProc(m); };
  window_ = AllocateHWnd(method);
}

TTimer::~TTimer() {
  // Cleared first so that UpdateTimer only kills the timer, while its window still exists.
  enabled_ = false;
  UpdateTimer();
  DeallocateHWnd(window_);
}

void TTimer::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  enabled_ = Value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  // Assigning the same interval returns early and so does not restart the running one; SetOnTimer
  // restarts it each time.
  if (interval_ == Value) return;
  interval_ = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  onTimer_ = std::move(Value);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  KillTimer(window_, kTimerId);
  // Tested after the kill, so a zero interval or an empty handler also stops a running timer.
  if (interval_ == 0 || !enabled_ || !onTimer_) return;
  if (SetTimer(window_, kTimerId, interval_, nullptr) == 0) throw EOutOfResources("Not enough timers available");
}

void TTimer::Timer() {
  const TRunningHandlers::TCall call(running_, this);
  if (onTimer_) onTimer_(this);
}

void TTimer::WndProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER) {
    Timer();
    Message.Result = 0;
    return;
  }
  Message.Result = DefWindowProcA(window_, Message.Msg, Message.WParam, Message.LParam);
}
