// The per-thread registry of window-hook handlers through which docks, floating windows and menu
// bars learn of application activation, window moves, window destruction and queued messages.
//
// A handler subscribes to a set of kinds; three thread hooks serve the four kinds (kinds 0 and 1
// WH_CALLWNDPROC, kind 2 WH_CBT, kind 3 WH_GETMESSAGE).  Counting is two-level: the registry
// counts registrations per handler, the hook table counts uses per hook, so every registration
// (without SkipInstall) adds one use to each hook its kinds need and every unregistration takes
// one away; a hook is removed when its uses reach 0.  Handlers may register or unregister
// handlers (themselves included) while they are called: no other handler is skipped for it.
// The first registration starts rpTBKHookUnit, whose finalisation removes the three hooks whatever
// their use counts (Force) and frees the registry.
#pragma once

#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/runtime/units.h"
#include "platform/user/windows/user_types.h"

PR_ENUM(TrpTBHookProcType, hcActivateApp, hcWindowPosChanged, hcDestroyWindow, hcGetMessage)
using TrpTBHookProcTypes = TSet<TrpTBHookProcType>;

// (Kind, Wnd, WParam, LParam): hcActivateApp and hcWindowPosChanged pass the message's window and
// parameters; hcDestroyWindow the window and 0, 0; hcGetMessage no window, the hook's remove flag
// and a pointer to the MSG.
using TrpTBHookProc = void (*)(TrpTBHookProcType Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);

// A registered handler's count rises (its kinds stay as first given); SkipInstall (design mode)
// records the handler without touching the hooks.
void RegisterHookHandler(TrpTBHookProc Handler, TrpTBHookProcTypes Kinds, bool SkipInstall = false);
// Ignored for a handler that is not registered.
void UnregisterHookHandler(TrpTBHookProc Handler);

// Hook indexes 0..2 as a bit set (bit n: hook n).
using TrpTBHookSet = Byte;
TrpTBHookSet HookSetOfKinds(TrpTBHookProcTypes Kinds);
void InstallThreadHooks(TrpTBHookSet Hooks);
// Force removes the hooks whatever their use counts (the module's finalisation).
void UninstallThreadHooks(TrpTBHookSet Hooks, bool Force);

extern const Unit rpTBKHookUnit;

// For tests and diagnostics: whether hook `Index` is installed, and its use count.
bool ThreadHookInstalled(int Index);
Integer ThreadHookUseCount(int Index);
// The registration count of Handler (0 when not registered).
Integer HookHandlerCount(TrpTBHookProc Handler);
