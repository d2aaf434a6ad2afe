#include "platform/user/messages/hooks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/os/system/thread.h"

namespace user {

namespace {

struct Hook {
  HHOOK handle = nullptr;
  int id = 0;
  HOOKPROC proc = nullptr;
  TThreadID thread = 0;   // 0: every thread
  bool removed = false;
};

// A kind's hooks as the table publishes them: hooks installed for one thread newest first, then
// hooks installed for every thread newest first.  A thread's chain is this list less the hooks of
// other threads.  Rebuilt whenever a hook of the kind comes or goes and never changed after: a
// chain that runs keeps the list it started with, so a send costs one shared count, not a copy.
using HookChain = std::vector<std::shared_ptr<Hook>>;
using ChainSnapshot = std::shared_ptr<const HookChain>;

bool IsKnownKind(int id) { return id >= WH_MSGFILTER && id <= WH_MOUSE_LL; }

bool RunsOn(const Hook& hook, TThreadID thread) { return hook.thread == 0 || hook.thread == thread; }

class HookTable {
 public:
  static HookTable& Instance() {
    static HookTable table;
    return table;
  }

  HHOOK Add(int id, HOOKPROC proc, TThreadID thread) {
    std::lock_guard lock(mutex_);
    auto hook = std::make_shared<Hook>();
    hook->handle = reinterpret_cast<HHOOK>(0x20000 + 4 * nextSerial_++);
    hook->id = id;
    hook->proc = proc;
    hook->thread = thread;
    hooks_.push_back(hook);
    ++installed_[Slot(id)];
    Republish(id);
    return hook->handle;
  }

  bool Remove(HHOOK handle) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](auto& h) { return h->handle == handle; });
    if (it == hooks_.end()) return false;
    const int id = (*it)->id;
    (*it)->removed = true;
    --installed_[Slot(id)];
    hooks_.erase(it);
    Republish(id);
    return true;
  }

  // Whether the calling thread's chain for a kind has a hook.
  bool Any(int id) const {
    if (NoneInstalled(id)) return false;
    const TThreadID self = GetCurrentThreadId();
    const ChainSnapshot chain = Chain(id);
    return chain && std::any_of(chain->begin(), chain->end(), [&](auto& h) { return RunsOn(*h, self); });
  }

  // The kind's published chain (see HookChain); null or empty when none is installed.  Every message
  // sent asks for two kinds, and most kinds have no hook at all: that answer takes no lock.
  ChainSnapshot Chain(int id) const {
    if (NoneInstalled(id)) return nullptr;
    std::lock_guard lock(mutex_);
    return chains_[Slot(id)];
  }

  std::shared_ptr<Hook> Find(HHOOK handle) const {
    std::lock_guard lock(mutex_);
    for (auto& h : hooks_)
      if (h->handle == handle) return h;
    return nullptr;
  }

 private:
  static constexpr std::size_t kKinds = WH_MOUSE_LL - WH_MSGFILTER + 1;
  static std::size_t Slot(int id) { return std::size_t(id - WH_MSGFILTER); }
  // True when no thread has a hook of the kind (or the kind is unknown): answered without the lock.
  bool NoneInstalled(int id) const {
    return !IsKnownKind(id) || installed_[Slot(id)].load(std::memory_order_acquire) == 0;
  }
  // Builds the kind's chain anew from hooks_ (under the mutex).
  void Republish(int id) {
    auto chain = std::make_shared<HookChain>();
    for (bool everyThread : {false, true})
      for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it)
        if ((*it)->id == id && ((*it)->thread == 0) == everyThread) chain->push_back(*it);
    chains_[Slot(id)] = std::move(chain);
  }

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Hook>> hooks_;
  std::array<ChainSnapshot, kKinds> chains_;
  std::uintptr_t nextSerial_ = 0;
  std::array<std::atomic<int>, kKinds> installed_{};   // hooks of each kind, any thread
};

// A chain being run, the thread it runs for and the position of the hook that runs.  The chain
// is held by the call that started it, which outlives the frames that CallNextHookEx runs inside it.
struct Frame {
  const HookChain* chain;
  std::size_t index;
  TThreadID thread;
};

// The chains running on this thread, innermost last, each with the position of the hook that
// runs: CallNextHookEx continues in the chain as it was when it started, skipping hooks removed
// since, so a hook that unhooks itself still passes on correctly.
thread_local std::vector<Frame*> running;

LRESULT RunFrom(Frame& frame, int code, WPARAM wParam, LPARAM lParam) {
  const HookChain& chain = *frame.chain;
  for (; frame.index < chain.size(); ++frame.index) {
    if (chain[frame.index]->removed || !RunsOn(*chain[frame.index], frame.thread)) continue;
    running.push_back(&frame);
    const ScopeExit pop([] { running.pop_back(); });
    return chain[frame.index]->proc(code, wParam, lParam);
  }
  return 0;
}

HHOOK Install(int idHook, HOOKPROC proc, DWORD threadId) {
  if (proc == nullptr || !IsKnownKind(idHook) || (threadId != 0 && threadId != GetCurrentThreadId())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return HookTable::Instance().Add(idHook, proc, threadId);
}

}  // namespace

LRESULT CallHooks(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  const ChainSnapshot chain = HookTable::Instance().Chain(idHook);
  if (!chain || chain->empty()) return 0;
  Frame frame{chain.get(), 0, GetCurrentThreadId()};
  return RunFrom(frame, code, wParam, lParam);
}

bool HasHooks(int idHook) { return HookTable::Instance().Any(idHook); }

}  // namespace user

using namespace user;

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  return Install(idHook, proc, threadId);
}

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  return Install(idHook, proc, threadId);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  if (HookTable::Instance().Remove(hook)) return TRUE;
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  // Normally the innermost running hook passes on; a hook handle from elsewhere continues after
  // that hook in the chain as it is now.
  Frame* current = running.empty() ? nullptr : running.back();
  if (current != nullptr && (hook == nullptr || (*current->chain)[current->index]->handle == hook)) {
    Frame next{current->chain, current->index + 1, current->thread};
    return RunFrom(next, code, wParam, lParam);
  }
  const std::shared_ptr<Hook> named = HookTable::Instance().Find(hook);
  if (!named) return 0;
  const ChainSnapshot chain = HookTable::Instance().Chain(named->id);
  if (!chain) return 0;
  Frame next{chain.get(), 0, GetCurrentThreadId()};
  while (next.index < chain->size() && (*chain)[next.index] != named) ++next.index;
  ++next.index;
  return RunFrom(next, code, wParam, lParam);
}

BOOL CallMsgFilterA(MSG* message, int code) {
  return CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(message)) != 0;
}

BOOL CallMsgFilterW(MSG* message, int code) { return CallMsgFilterA(message, code); }
