/*
 * Counts OLE set-up per thread; COM calls share the count, and its return to zero revokes the
 * thread's drop targets.
 */
#include "platform/shims/ole/ole_init.h"

#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/os/system/thread.h"

namespace {

thread_local int initializations = 0;

}  // namespace

HRESULT OleInitialize(void* reserved) {
  if (reserved != nullptr) return E_INVALIDARG;
  return ++initializations == 1 ? S_OK : S_FALSE;
}

void OleUninitialize() {
  // A surplus call is ignored, so the count cannot go negative and spoil the next OleInitialize's
  // answer.
  if (initializations == 0) return;
  if (--initializations == 0) ole::RevokeThreadTargets(GetCurrentThreadId());
}

HRESULT CoInitialize(void* reserved) { return OleInitialize(reserved); }

void CoUninitialize() { OleUninitialize(); }

HRESULT CoDisconnectObject(IInterface* Object, DWORD) { return Object == nullptr ? E_INVALIDARG : S_OK; }

namespace ole {

bool OleInitializedOnThisThread() { return initializations > 0; }

}  // namespace ole
