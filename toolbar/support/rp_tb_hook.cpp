/*
 * Listens to the current thread's messages through three Windows hooks and hands the interesting
 * ones to registered callbacks. Registering records the callback and turns its kinds into hook
 * bits for InstallThreadHooks; each hook procedure filters what it sees, passes matches to
 * CallHandlers and then continues the hook chain. The handler list and the hook table are plain
 * globals without a lock, and hooks are set for the calling thread, so registration belongs on the
 * thread whose messages are wanted. A null list means that nobody is registered, and the hook
 * procedures then only forward.
 */
#include "toolbar/support/rp_tb_hook.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/core/runtime/units.h"
#include "platform/os/system/thread.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"

namespace {

struct HookHandlerEntry {
  TrpTBHookProc Proc;
  Integer RefCount;
  TrpTBHookProcTypes Kinds;
};

struct ThreadHook {
  int Type;
  HOOKPROC Routine;
  HHOOK Handle;
  Integer UseCount;
};

LRESULT CallWndProcHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CbtHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT GetMessageHookProc(int code, WPARAM wParam, LPARAM lParam);

// Created on the first registration, freed when it becomes empty.
std::unique_ptr<std::vector<HookHandlerEntry>> hookHandlers;
// The position in this table is the hook index: kHookOfKind, the bits of TrpTBHookSet and the
// fixed indexes in the three hook procedures depend on this order.
std::array<ThreadHook, 3> threadHooks = {{{WH_CALLWNDPROC, CallWndProcHookProc, nullptr, 0},
                                          {WH_CBT, CbtHookProc, nullptr, 0},
                                          {WH_GETMESSAGE, GetMessageHookProc, nullptr, 0}}};
// Indexed by the kind's enum value, so the entries must keep the order of TrpTBHookProcType.
constexpr std::array<int, 4> kHookOfKind = {0, 0, 1, 2};

// Dereferences the list without a test, so callers check or create hookHandlers first.
std::vector<HookHandlerEntry>::iterator FindHandler(TrpTBHookProc Handler) {
  return std::find_if(hookHandlers->begin(), hookHandlers->end(),
                      [Handler](const HookHandlerEntry& e) { return e.Proc == Handler; });
}

// Calls every subscriber of Kind.  Index-based over a list that handlers may change: after a call
// the walk stays on the same index when the entry there is no longer the one just called (it
// left), so the entry that moved into its place is not skipped.
void CallHandlers(TrpTBHookProcType Kind, HWND Wnd, WPARAM WParam, LPARAM LParam) {
  size_t i = 0;
  // The pointer is tested on every pass because a handler that unregisters the last entry frees
  // the whole list.
  while (hookHandlers != nullptr && i < hookHandlers->size()) {
    // A copy, not a reference: the handler may grow, shrink or free the list during its own call.
    const HookHandlerEntry entry = (*hookHandlers)[i];
    if (entry.Kinds.Contains(Kind)) {
      try {
        entry.Proc(Kind, Wnd, WParam, LParam);
      } catch (...) {
        // A failing handler must not stop the others nor the hook chain.
      }
    }
    // With A, B, C in the list, A unregistering itself at index 0 moves B there; the procedures
    // differ, so i stays 0 and B is called next.
    if (hookHandlers != nullptr && i < hookHandlers->size() && (*hookHandlers)[i].Proc == entry.Proc) ++i;
  }
}

LRESULT CallWndProcHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (hookHandlers != nullptr && code == HC_ACTION) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (message->message == WM_ACTIVATEAPP)
      CallHandlers(hcActivateApp, message->hwnd, message->wParam, message->lParam);
    else if (message->message == WM_WINDOWPOSCHANGED)
      CallHandlers(hcWindowPosChanged, message->hwnd, message->wParam, message->lParam);
  }
  // Reached whether or not a handler ran, so other hooks in the chain still see the message.
  return CallNextHookEx(threadHooks[0].Handle, code, wParam, lParam);
}

LRESULT CbtHookProc(int code, WPARAM wParam, LPARAM lParam) {
  // wParam is the window about to be destroyed, so its handle is still valid while the handlers
  // run.
  if (hookHandlers != nullptr && code == HCBT_DESTROYWND)
    CallHandlers(hcDestroyWindow, reinterpret_cast<HWND>(wParam), 0, 0);
  return CallNextHookEx(threadHooks[1].Handle, code, wParam, lParam);
}

LRESULT GetMessageHookProc(int code, WPARAM wParam, LPARAM lParam) {
  // The hook also fires for peeks that leave the message queued, so a handler can meet the same
  // message again; wParam tells whether it is being removed.
  if (hookHandlers != nullptr && code == HC_ACTION) CallHandlers(hcGetMessage, nullptr, wParam, lParam);
  return CallNextHookEx(threadHooks[2].Handle, code, wParam, lParam);
}

}  // namespace

TrpTBHookSet HookSetOfKinds(TrpTBHookProcTypes Kinds) {
  TrpTBHookSet hooks = 0;
  for (Byte kind = hcActivateApp; kind <= hcGetMessage; ++kind)
    if (Kinds.Contains(static_cast<TrpTBHookProcType>(kind))) hooks |= static_cast<Byte>(1u << kHookOfKind[kind]);
  return hooks;
}

void InstallThreadHooks(TrpTBHookSet Hooks) {
  for (size_t i = 0; i < threadHooks.size(); ++i) {
    if ((Hooks & (1u << i)) == 0) continue;
    ThreadHook& hook = threadHooks[i];
    // The use is counted even when the install below fails, so the matching uninstall stays
    // balanced.
    ++hook.UseCount;
    // A failed install leaves the handle 0; the next use tries again.
    if (hook.Handle == nullptr)
      hook.Handle = SetWindowsHookExW(hook.Type, hook.Routine, nullptr, static_cast<DWORD>(GetCurrentThreadId()));
  }
}

void UninstallThreadHooks(TrpTBHookSet Hooks, bool Force) {
  for (size_t i = 0; i < threadHooks.size(); ++i) {
    if ((Hooks & (1u << i)) == 0) continue;
    ThreadHook& hook = threadHooks[i];
    // Stops at 0, because a handler recorded with SkipInstall is unregistered through here without
    // having added a use.
    if (hook.UseCount > 0) --hook.UseCount;
    if ((Force || hook.UseCount == 0) && hook.Handle != nullptr) {
      UnhookWindowsHookEx(hook.Handle);
      hook.Handle = nullptr;
    }
  }
}

// Finalisation: the hooks go whatever their use counts, and the registry with them.
void FinalizeHooks() {
  UninstallThreadHooks(0x07, true);
  // The forced removal takes off only one use, so a count of 3 would still stand at 2 without
  // this.
  for (ThreadHook& hook : threadHooks) hook.UseCount = 0;
  hookHandlers.reset();
}

const Unit rpTBKHookUnit = {"rpTBKHook", nullptr, FinalizeHooks};

void RegisterHookHandler(TrpTBHookProc Handler, TrpTBHookProcTypes Kinds, bool SkipInstall) {
  InitializeUnits({rpTBKHookUnit});   // once: its finalisation removes the hooks
  if (hookHandlers == nullptr) hookHandlers = std::make_unique<std::vector<HookHandlerEntry>>();
  const auto found = FindHandler(Handler);
  if (found != hookHandlers->end()) ++found->RefCount;
  else hookHandlers->push_back({Handler, 1, Kinds});
  if (!SkipInstall) InstallThreadHooks(HookSetOfKinds(Kinds));
}

void UnregisterHookHandler(TrpTBHookProc Handler) {
  if (hookHandlers == nullptr) return;
  const auto found = FindHandler(Handler);
  if (found == hookHandlers->end()) return;
  // Read before the erase, which invalidates the iterator.
  const TrpTBHookSet hooks = HookSetOfKinds(found->Kinds);
  if (--found->RefCount == 0) hookHandlers->erase(found);
  if (hookHandlers->empty()) hookHandlers.reset();
  UninstallThreadHooks(hooks, false);
}

// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
// caught the same way.
bool ThreadHookInstalled(int Index) { return threadHooks.at(static_cast<size_t>(Index)).Handle != nullptr; }

Integer ThreadHookUseCount(int Index) { return threadHooks.at(static_cast<size_t>(Index)).UseCount; }

Integer HookHandlerCount(TrpTBHookProc Handler) {
  if (hookHandlers == nullptr) return 0;
  const auto found = FindHandler(Handler);
  return found == hookHandlers->end() ? 0 : found->RefCount;
}
