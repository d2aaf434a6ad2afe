/*
 * Carries one print job through a worker thread and a two-way hand-shake with its caller.
 * PrintInBackground starts the worker and waits on sync_ until ContainerReady signals; it then
 * sets callerReleased_, without which Execute does not return. While waiting on the interface
 * thread it keeps serving messages, since the worker needs that thread to build its container.
 * Cancelling only sets an atomic flag, which Generate tests and the generator gets by pointer.
 */
#include "report/delivery/background/rp_background_print_thread.h"

#include <exception>

#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/thread.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/shims/printing/print_context.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/timers.h"
#include "report/core/utilities/rp_thread_context.h"
#include "report/delivery/background/rp_background_report_generator.h"

namespace {

// Wakes the interface thread's wait for messages.
void WakeInterfaceThread() {
  if (Application != nullptr) PostMessageA(Application->Handle(), WM_NULL, 0, 0);
}

// Adds a line break only between two non-empty texts: "" and "b" give "b", "a" and "b" give two
// lines. Two empty texts stay empty, which Failed relies on.
std::string JoinLines(const std::string& First, const std::string& Second) {
  if (First.empty()) return Second;
  if (Second.empty()) return First;
  return First + "\n" + Second;
}

}  // namespace

// Created suspended, so the priority, OnTerminate and the request can be set before Execute runs.
TrpBackgroundPrintThread::TrpBackgroundPrintThread() : TThread(true) {}

TrpBackgroundPrintThread::~TrpBackgroundPrintThread() {
  // Execute uses the members: it must have ended before they go (a worker that frees itself has).
  if (!Suspended() && !Finished()) {
    // Execute waits for this event without limit, so WaitFor would never return if it were not set
    // first.
    callerReleased_.SetEvent();
    WaitFor();
  }
}

std::string TrpBackgroundPrintThread::FailureText() const { return JoinLines(timeoutFailure_, workerFailure_); }

void TrpBackgroundPrintThread::PrintInBackground(TrpBackgroundPrintRequest* Request) {
  initialised_ = false;
  request_ = Request;
  Start();
  WaitForContainer();
  // Last: the worker may end, and free itself, from here on.
  callerReleased_.SetEvent();
}

void TrpBackgroundPrintThread::WaitForContainer() {
  bool signalled = false;
  for (int i = 0; i < kContainerWaits && !signalled && !initialised_; ++i) signalled = WaitServing(kContainerWaitMs);
  // Testing the flag as well catches a worker that became ready just after the last wait ran out.
  if (signalled || initialised_) return;
  sync_.ResetEvent();
  timeoutFailure_ = "TrpBackgroundPrintThread.PrintInBackground: " + IntToStr(kTimeoutSeconds) +
                    " second timeout exceeded for background printing thread to create report container";
}

bool TrpBackgroundPrintThread::WaitServing(UInt64 Milliseconds) {
  if (Application == nullptr || !IsMainThread()) return sync_.WaitFor(DWORD(Milliseconds)) == TWaitResult::wrSignaled;
  const UInt64 deadline = GetTickCount64() + Milliseconds;
  // The timer ends the wait for messages at the deadline; under a test's fake clock that wait
  // advances the clock instead.
  const UINT_PTR timer = SetTimer(nullptr, 0, UINT(Milliseconds), nullptr);
  ScopeExit kill([timer] { KillTimer(nullptr, timer); });
  for (;;) {
    if (sync_.WaitFor(0) == TWaitResult::wrSignaled) return true;
    if (GetTickCount64() >= deadline) return false;
    Application->ProcessMessages();
    // ProcessMessages may have taken the wake-up message the worker posted, so the signal is
    // tested again; otherwise WaitMessage could sleep although the copy is ready.
    if (sync_.WaitFor(0) == TWaitResult::wrSignaled) return true;
    WaitMessage();
  }
}

void TrpBackgroundPrintThread::CancelReport() { cancelRequested_ = true; }

void TrpBackgroundPrintThread::ContainerReady() {
  // The order matters: flag and event are set before the wake-up, so the woken loop finds the
  // signal.
  initialised_ = true;
  sync_.SetEvent();
  WakeInterfaceThread();
}

void TrpBackgroundPrintThread::Execute() {
  CoInitialize(nullptr);
  ScopeExit uninitialize([] { CoUninitialize(); });
  try {
    Generate();
  } catch (const Exception& E) {
    // Generate's scope exit has already stored the generator's failure during unwinding, so the
    // escaped error is added below it instead of replacing it.
    workerFailure_ = JoinLines(workerFailure_, E.Message());
  } catch (const std::exception& E) {
    workerFailure_ = JoinLines(workerFailure_, E.what());
  } catch (...) {
    workerFailure_ = JoinLines(workerFailure_, "Unknown exception");
  }
  // A worker that ended before its copy existed releases its caller too.
  if (!initialised_) ContainerReady();
  callerReleased_.WaitFor(INFINITE);
}

void TrpBackgroundPrintThread::Generate() {
  if (cancelRequested_) return;
  generator_ = std::make_unique<TrpBackgroundReportGenerator>(&cancelRequested_);
  generator_->OnContainerReady = [this](TObject*) { ContainerReady(); };
  printing_ = true;
  EnterBackgroundPrinting();
  bool processed = false;
  ScopeExit finish([&] {
    // The failure text is copied before the generator that holds it is freed, on a normal end and
    // on a raise alike.
    if (generator_->Failed()) workerFailure_ = generator_->FailureText();
    LeaveBackgroundPrinting();
    generator_.reset();
    if (processed) printing_ = false;
  });
  if (!cancelRequested_) generator_->ProcessRequest(request_);
  processed = true;
  // Read here because the note belongs to this worker's thread; a raise skips it and leaves the
  // note empty.
  heldJobNote_ = LastPrintHeldJobNote();
}
