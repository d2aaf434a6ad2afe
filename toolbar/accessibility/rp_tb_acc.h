// The accessibility objects' common part: the OLE dispatch methods no client needs here, the
// process-wide list of live objects, the binding of the accessibility library by name, and the
// unit that sets COM up with the application.
//
// Objects are made only when InitializeOleAcc answers true; on this platform the library is absent
// (platform/shims/ole/accessible.h), so programs make none.  Every object answers for a client (a
// view or an item viewer) that may go first: ClientIsDestroying then cuts it off, and its methods
// answer E_FAIL from then on.
#pragma once

#include <string>

#include "platform/core/runtime/units.h"
#include "platform/shims/ole/accessible.h"

// The four OLE dispatch methods (GetTypeInfoCount, GetTypeInfo, GetIDsOfNames, Invoke) answer
// E_NOTIMPL, as every accessible object of the platform's does (TAccessibleObject): clients use the
// IAccessible methods directly.
class TrpTBBaseAccObject : public TAccessibleObject {
 public:
  // The view or viewer described is being destroyed: forget it.
  virtual void ClientIsDestroying() = 0;
};

// A live object: linked into the process-wide list from construction to destruction.
class TrpTBCustomAccObject : public TrpTBBaseAccObject {
 public:
  TrpTBCustomAccObject();
  ~TrpTBCustomAccObject() override;
  TrpTBCustomAccObject* NextObject = nullptr;
  TrpTBCustomAccObject* PrevObject = nullptr;
};

// True when "OLEACC.DLL" exports both "LresultFromObject" and "AccessibleObjectFromWindow"; decided
// on the first call, the library then staying loaded.
bool InitializeOleAcc();
// Test switch: the next InitializeOleAcc looks the library up again (a test has put an image in
// its place, or taken it away).
void ForgetOleAccBinding();
// The window's standard accessible object (OBJID_WINDOW); false and null when unavailable.
bool AccObjectFromWindow(HWND Wnd, TInterfacePtr<IOleDispatch>& Object);
// What a WM_GETOBJECT handler answers for Object; 0 without the library.
LRESULT LresultFromAccObject(WPARAM WParam, IAccessible* Object);
// CoDisconnectObject on every live object.
void DisconnectAccObjects();
// How many objects are live now.
Integer LiveAccObjectCount();
// Whether the unit's start-up procedure set COM up.
bool AccUnitInitializedCom();

// Chains its start-up procedure (COM set-up) into the application's; finalisation disconnects the
// live objects and undoes its COM set-up.
extern const Unit rpTBAccUnit;

// S_OK for a VT_I4 CHILDID_SELF child of a live client; E_INVALIDARG for any other child,
// E_FAIL once the client is gone.
HRESULT CheckAccChild(const VARIANT& Child, bool ClientAlive);
// The nil text with S_FALSE.
HRESULT NoAccText(TOleText& Text);
// Text (code page 874) as a client's text, with S_OK.
HRESULT AccText(const std::string& Text, TOleText& Result);
// Body's answer; an exception inside it answers E_UNEXPECTED instead of reaching the client.
template <class Body>
HRESULT AccGuarded(Body&& body) {
  try {
    return body();
  } catch (...) {
    return E_UNEXPECTED;
  }
}
