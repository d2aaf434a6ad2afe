// The control library's binding of GDI+: the library "GDIPLUS.DLL" is loaded and its 91 flat calls
// are bound by name on first use (IsGdiPlusAvailable), GDI+ is started with its background thread
// suppressed, and everything is released at shutdown.  Also the unit-procedure loader through which
// the units that need GDI+ run their start-up and shutdown steps, and the base of the GDI+ wrapper
// objects, whose memory comes from GDI+'s own heap.
//
// States: not loaded -> (first IsGdiPlusAvailable) -> available, or unavailable when the library, a
// name or the start-up failed (retried by the next IsGdiPlusAvailable) -> (UnbindGdiPlus) -> not
// loaded.  Interface thread only; nothing is locked.
#pragma once

#include <string_view>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/core/runtime/units.h"
#include "platform/shims/gdiplus/gdiplus.h"

// The bound flat calls, each typed as the platform declares it; all null while not available.
struct TkdGdiPlusEntryPoints {
#define KD_GDIPLUS_ENTRY_POINT(name) decltype(&::name) name = nullptr;
  GDIPLUS_FLAT_API(KD_GDIPLUS_ENTRY_POINT)
#undef KD_GDIPLUS_ENTRY_POINT
};

// The bound calls; use them only after IsGdiPlusAvailable answered True.
const TkdGdiPlusEntryPoints& GdiPlus();
// True while the library is loaded, every call is bound and GDI+ is started.
bool GdiPlusAvailable();

// Binds and starts GDI+ when it is not available yet; answers whether it is available now.
bool IsGdiPlusAvailable();
// Loads the library (file-error boxes suppressed), binds the calls in order (the first name that is
// missing leaves every later one unasked) and starts GDI+.  Any failure leaves it unavailable and
// holds nothing: the library is freed, the calls and the start-up's hook functions are cleared (a
// start-up whose hook failed is shut down).  Nothing when already available.
void BindGdiPlus();
// When available: unhooks, shuts GDI+ down and frees the library.  Nothing otherwise.
void UnbindGdiPlus();
// EAssertionFailed "Invalid operation in GDI+ (kd_gdi_plus_api.cpp, line n)" for a status other
// than Ok.
void CheckGdiPlusStatus(GpStatus Status);
// 0 with the encoder's class identifier in Clsid when an installed encoder has that MIME type
// (case ignored), else 1 (also while GDI+ is not available).
int FindImageEncoder(std::string_view MimeType, CLSID& Clsid);

// The start-up and shutdown procedures of the units that need GDI+.  A program here is never a
// dynamic library, so every start-up procedure runs when it is registered.
class TkdUnitsLoader : public TObject {
  PR_CLASS(TkdUnitsLoader, TObject)

 public:
  using TUnitProc = void (*)();

  TkdUnitsLoader() = default;
  // Runs the remaining shutdown procedures.
  ~TkdUnitsLoader() override;

  // Runs InitProc (when given) at once and keeps FinalProc (when given) for shutdown.
  void RegisterUnitProcs(TUnitProc InitProc, TUnitProc FinalProc);
  // Takes FinalProc out of the shutdown list and, when it was there, runs it.
  void UnregisterUnitProc(TUnitProc FinalProc);
  // When a start-up procedure has run: every kept shutdown procedure, last first, each once; then
  // the list is empty.
  void RunFinalProcs();

 private:
  std::vector<TUnitProc> FinalProcs;
  bool InitProcsRan = false;
};

// The process's loader, made on first use.
TkdUnitsLoader& GetUnitsLoader();
// Frees the process's loader (running what it still holds); the next GetUnitsLoader makes a new one.
void FreeUnitsLoader();

// The base of the GDI+ wrapper objects: their memory comes from GdipAlloc and goes back with
// GdipFree, so they are made only while GDI+ is available (std::bad_alloc otherwise); one freed
// after the unbinding goes back through the platform's GdipFree.
class TkdGPBase : public TObject {
  PR_CLASS(TkdGPBase, TObject)

 public:
  TkdGPBase() = default;
  static void* operator new(std::size_t Size);
  static void operator delete(void* Block);
};

// Registers (mark GDI+ not available, UnbindGdiPlus) with the loader; at shutdown frees the loader,
// so UnbindGdiPlus runs after every other unit's shutdown procedure.
extern const Unit kdGDIPlusApiUnit;
