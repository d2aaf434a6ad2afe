/*
 * Runs a descendant's Execute on a system thread and carries it through to its end. Start, called
 * directly or by AfterConstruction, launches Run, which applies the stored priority, calls
 * Execute, sets finished_, reports through DoTerminate and may then free the object. Both sides
 * share atomic flags, and startReturned_ outlives the object so that Start and a thread freeing
 * itself do not collide.
 */
#include "platform/classes/components/tthread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/os/system/thread.h"

PR_IMPLEMENT_CLASS(TThread)

namespace {
std::atomic<TSynchronizeProc> synchronizeProc{nullptr};
std::atomic<TServeSynchronizeProc> serveSynchronizeProc{nullptr};

// The niceness of each priority; above normal a thread asks for what only a privileged process
// gets (refused: it keeps its niceness).
int ThreadNiceness(TThreadPriority Priority) {
  switch (Priority) {
    case tpIdle: return 19;
    case tpLowest: return 10;
    case tpLower: return 5;
    case tpNormal: return 0;
    case tpHigher: return -5;
    case tpHighest: return -10;
    case tpTimeCritical: return -20;
  }
  return 0;
}

// A priority up to normal never makes a thread less nice than the process (its main thread) is: a
// privileged process run niced would otherwise raise its low-priority threads above itself.
void ApplyThreadPriority(TThreadID Thread, TThreadPriority Priority) {
  // To setpriority an id of 0 means the caller, so without this test the wrong thread would be
  // changed.
  if (Thread == 0) return;
  int niceness = ThreadNiceness(Priority);
  if (niceness >= 0) {
    // A result of -1 from getpriority is also a valid niceness; only errno, cleared first, tells a
    // failure.
    errno = 0;
    const int process = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    // In a process at niceness 5, tpNormal (0) becomes 5 while tpLowest stays at 10.
    if (errno == 0) niceness = std::max(niceness, process);
  }
  setpriority(PRIO_PROCESS, static_cast<id_t>(Thread), niceness);
}
}  // namespace

void SetSynchronizeProc(TSynchronizeProc proc) { synchronizeProc = proc; }
void SetServeSynchronizeProc(TServeSynchronizeProc proc) { serveSynchronizeProc = proc; }

void TThread::Synchronize(const TThreadMethod& Method) {
  const TSynchronizeProc proc = synchronizeProc;
  if (proc == nullptr || IsMainThread()) Method();
  else proc(Method);
}

TThread::TThread(bool CreateSuspended)
    : thread_(std::make_unique<Thread>([this] { Run(); })), createSuspended_(CreateSuspended) {}

TThread::~TThread() {
  if (started_ && !thread_->Finished() && !finished_) {
    Terminate();
    WaitFor();
  }
  if (started_) thread_->WaitFor();
}

void TThread::AfterConstruction() {
  if (!createSuspended_) Start();
}

void TThread::Start() {
  // The exchange lets one caller through; a repeated Start or Resume does nothing.
  if (started_.exchange(true)) return;
  // A local share, because a FreeOnTerminate thread may delete this object soon after it learns
  // that Start is done.
  const std::shared_ptr<std::atomic<bool>> returned = startReturned_;
  try {
    thread_->Start();
  } catch (const std::exception& e) {
    started_ = false;
    throw EThread(Format(classes_text::kThreadCreateError, {e.what()}));
  }
  returned->store(true);   // from here on this object may already be gone
  returned->notify_all();
}

Cardinal TThread::WaitFor() {
  if (IsMainThread() && started_)
    while (!thread_->Finished()) {
      if (const TServeSynchronizeProc serve = serveSynchronizeProc) serve();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  thread_->WaitFor();
  return static_cast<Cardinal>(returnValue_);
}

Cardinal TThread::ThreadID() const { return thread_->ThreadID(); }

void TThread::SetPriority(TThreadPriority Value) {
  priority_ = Value;
  // Before the start the value is only stored; Run applies it.
  if (started_ && !finished_) ApplyThreadPriority(thread_->ThreadID(), Value);
}

void TThread::DoTerminate() {
  if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

void TThread::Run() {
  const std::shared_ptr<std::atomic<bool>> startReturned = startReturned_;
  ApplyThreadPriority(GetCurrentThreadId(), priority_);
  try {
    if (!terminated_) Execute();
  } catch (...) {
    fatalException_ = std::current_exception();
  }
  // Read before OnTerminate runs, so a handler that changes FreeOnTerminate no longer affects this
  // run.
  const bool freeSelf = freeOnTerminate_;
  finished_ = true;
  try {
    DoTerminate();
  } catch (...) {
    // An exception from Execute takes precedence over one raised by the handler.
    if (!fatalException_) fatalException_ = std::current_exception();
  }
  if (freeSelf) {
    startReturned->wait(false);
    // Detached first, since a thread cannot join itself.
    thread_->Detach();
    FreeObject(this);
  }
}
