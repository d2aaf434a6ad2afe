// OleInitialize / OleUninitialize: OLE is set up per thread, counted.  The first OleInitialize of
// a thread answers S_OK, each further one S_FALSE; every successful call is matched by one
// OleUninitialize.  The last OleUninitialize of a thread revokes the drop targets still
// registered for that thread's windows (drag_drop_registry.h), so no reference outlives OLE.
// Registering drop targets and running a drag need OLE set up on the calling thread
// (CO_E_NOTINITIALIZED otherwise).
#pragma once

#include "platform/shims/ole/ole_types.h"

// `reserved` must be nullptr (E_INVALIDARG otherwise).
HRESULT OleInitialize(void* reserved);
void OleUninitialize();
// CoInitialize / CoUninitialize: COM set up for the thread (a worker that may create objects).  COM
// and OLE share the thread's count here, OLE adding nothing COM needs: the answers and the pairing
// are OleInitialize's and OleUninitialize's.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
// Cuts the connections of other processes' clients to Object.  Objects are never handed to other
// processes here (every client holds the object itself), so there is nothing to cut: S_OK, or
// E_INVALIDARG for null.
HRESULT CoDisconnectObject(IInterface* Object, DWORD Reserved);

namespace ole {

bool OleInitializedOnThisThread();

}  // namespace ole
