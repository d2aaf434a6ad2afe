/*
 * Loads the accessibility library at run time, threads live accessibility objects onto one locked
 * list, and hooks COM set-up into the application's InitProc chain. Calls that need the library go
 * through InitializeOleAcc, which binds it on first use and remembers the outcome, failure
 * included. Constructors and destructors keep the list current, so finalisation can disconnect
 * whatever clients still hold before COM is shut down.
 */
#include "toolbar/accessibility/rp_tb_acc.h"

#include <mutex>

#include "platform/core/strings/cp874.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/ui/forms/application.h"

namespace {

struct TAccLibrary {
  bool bound = false;
  bool available = false;
  HMODULE module = nullptr;
  LresultFromObjectProc lresultFromObject = nullptr;
  AccessibleObjectFromWindowProc objectFromWindow = nullptr;
};
TAccLibrary accLibrary;

// Guards accListHead and the NextObject and PrevObject links of the listed objects.
std::mutex accListLock;
TrpTBCustomAccObject* accListHead = nullptr;

bool accComInitialized = false;
void (*accSavedInitProc)() = nullptr;

void AccInitProc() {
  if (accSavedInitProc != nullptr) accSavedInitProc();
  // S_FALSE, meaning COM was already set up on this thread, also counts as success and needs its
  // own CoUninitialize.
  accComInitialized = SUCCEEDED(CoInitialize(nullptr));
}

void InitializeAccUnit() {
  accSavedInitProc = InitProc;
  InitProc = &AccInitProc;
}

void FinalizeAccUnit() {
  DisconnectAccObjects();
  // InitProc is put back only while it still points here; otherwise a procedure chained later
  // would be dropped.
  if (InitProc == &AccInitProc) InitProc = accSavedInitProc;
  if (accComInitialized) CoUninitialize();
  accComInitialized = false;
}

void BindAccLibrary() {
  // Set before the load, so a missing library is not searched for again on each call.
  accLibrary.bound = true;
  const UINT oldMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryA("oleacc.dll");
  SetErrorMode(oldMode);
  if (module == nullptr) return;
  accLibrary.module = module;
  accLibrary.lresultFromObject = reinterpret_cast<LresultFromObjectProc>(GetProcAddress(module, "LresultFromObject"));
  accLibrary.objectFromWindow =
      reinterpret_cast<AccessibleObjectFromWindowProc>(GetProcAddress(module, "AccessibleObjectFromWindow"));
  accLibrary.available = accLibrary.lresultFromObject != nullptr && accLibrary.objectFromWindow != nullptr;
}

}  // namespace

const Unit rpTBAccUnit = {"rpTBAcc", InitializeAccUnit, FinalizeAccUnit};

TrpTBCustomAccObject::TrpTBCustomAccObject() {
  std::lock_guard<std::mutex> guard(accListLock);
  NextObject = accListHead;
  if (accListHead != nullptr) accListHead->PrevObject = this;
  accListHead = this;
}

TrpTBCustomAccObject::~TrpTBCustomAccObject() {
  std::lock_guard<std::mutex> guard(accListLock);
  // A null PrevObject marks the head. With the list C, B, A, removing B links C to A, while
  // removing C moves the head to B.
  if (PrevObject != nullptr) PrevObject->NextObject = NextObject;
  else accListHead = NextObject;
  if (NextObject != nullptr) NextObject->PrevObject = PrevObject;
}

bool InitializeOleAcc() {
  if (!accLibrary.bound) BindAccLibrary();
  return accLibrary.available;
}

void ForgetOleAccBinding() {
  if (accLibrary.module != nullptr) FreeLibrary(accLibrary.module);
  accLibrary = TAccLibrary{};
}

bool AccObjectFromWindow(HWND Wnd, TInterfacePtr<IOleDispatch>& Object) {
  Object = nullptr;
  if (!InitializeOleAcc()) return false;
  if (SUCCEEDED(accLibrary.objectFromWindow(Wnd, OBJID_WINDOW, IID_IDispatch, Object)) && Object) return true;
  Object = nullptr;
  return false;
}

LRESULT LresultFromAccObject(WPARAM WParam, IAccessible* Object) {
  if (!InitializeOleAcc()) return 0;
  return accLibrary.lresultFromObject(IID_IAccessible, WParam, Object);
}

void DisconnectAccObjects() {
  std::lock_guard<std::mutex> guard(accListLock);
  for (TrpTBCustomAccObject* p = accListHead; p != nullptr; p = p->NextObject) CoDisconnectObject(static_cast<IAccessible*>(p), 0);
}

Integer LiveAccObjectCount() {
  std::lock_guard<std::mutex> guard(accListLock);
  Integer count = 0;
  for (TrpTBCustomAccObject* p = accListHead; p != nullptr; p = p->NextObject) ++count;
  return count;
}

bool AccUnitInitializedCom() { return accComInitialized; }

// The child is judged before the client: child 3 of a dead client answers E_INVALIDARG, not
// E_FAIL.
HRESULT CheckAccChild(const VARIANT& Child, bool ClientAlive) {
  if (Child.vt != VT_I4 || Child.lVal != CHILDID_SELF) return E_INVALIDARG;
  return ClientAlive ? S_OK : E_FAIL;
}

HRESULT NoAccText(TOleText& Text) {
  Text.reset();
  return S_FALSE;
}

HRESULT AccText(const std::string& Text, TOleText& Result) {
  Result = Cp874ToUtf16(Text);
  return S_OK;
}
