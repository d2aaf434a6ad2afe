/*
 * Loads GDI+ at run time, keeps its calls in one process-wide binding and runs the start-up and
 * shutdown procedures of the units built on it. IsGdiPlusAvailable leads to BindGdiPlus, which
 * fills the binding in one go or resets it; the other functions read the calls from there. The
 * loader keeps shutdown procedures as a stack, so UnbindGdiPlus, registered first, runs after
 * those that still need GDI+.
 */
#include "controls/edit_controls/gdi_plus/kd_gdi_plus_api.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/assertion.h"
#include "platform/shims/libraries/library_registry.h"

PR_IMPLEMENT_CLASS(TkdUnitsLoader)
PR_IMPLEMENT_CLASS(TkdGPBase)

namespace {

struct GdiPlusBinding {
  HMODULE library = nullptr;
  bool available = false;
  TkdGdiPlusEntryPoints calls;
  ULONG_PTR startupToken = 0;
  ULONG_PTR hookToken = 0;
  GdiplusStartupOutput startupOutput{};
};

GdiPlusBinding& Binding() {
  static GdiPlusBinding binding;
  return binding;
}

// Binds every call in order; the first missing name stops the asking.
bool BindEntryPoints(HMODULE library, TkdGdiPlusEntryPoints& calls) {
  // If the third name is missing, the first two calls hold addresses, the third is set to null and
  // the rest keep their null defaults. The caller must therefore discard the whole table when this
  // returns false.
  bool found = true;
#define KD_GDIPLUS_BIND(name)                                                 \
  if (found) {                                                                \
    const FARPROC address = GetProcAddress(library, #name);                   \
    found = address != nullptr;                                               \
    calls.name = reinterpret_cast<decltype(calls.name)>(address);             \
  }
  GDIPLUS_FLAT_API(KD_GDIPLUS_BIND)
#undef KD_GDIPLUS_BIND
  return found;
}

// Clears the flag only, leaving the library and the tokens alone, so it belongs before the first
// binding.
void MarkGdiPlusUnavailable() { Binding().available = false; }

std::unique_ptr<TkdUnitsLoader, TObjectDeleter>& LoaderSlot() {
  static std::unique_ptr<TkdUnitsLoader, TObjectDeleter> loader;
  return loader;
}

}  // namespace

const TkdGdiPlusEntryPoints& GdiPlus() { return Binding().calls; }

bool GdiPlusAvailable() { return Binding().available; }

bool IsGdiPlusAvailable() {
  if (!Binding().available) BindGdiPlus();
  return Binding().available;
}

void BindGdiPlus() {
  GdiPlusBinding& b = Binding();
  if (b.available) return;
  // The error mode belongs to the whole process, so the previous one is put back straight after
  // the load, whether or not it succeeded.
  const UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  b.library = LoadLibraryA("gdiplus.dll");
  SetErrorMode(previousMode);
  if (b.library == nullptr) return;
  if (BindEntryPoints(b.library, b.calls)) {
    GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    // With its background thread suppressed, GDI+ returns a hook and an unhook function in the
    // start-up output. The hook has to be called after start-up and the unhook before shutdown.
    input.SuppressBackgroundThread = TRUE;
    input.SuppressExternalCodecs = FALSE;
    if (b.calls.GdiplusStartup(&b.startupToken, &input, &b.startupOutput) == GpStatus::Ok) {
      b.available = b.startupOutput.NotificationHook(&b.hookToken) == GpStatus::Ok;
      // GDI+ did start here, so it must be shut down before the library is freed below.
      if (!b.available) b.calls.GdiplusShutdown(b.startupToken);
    }
  }
  // A failed binding holds nothing: the next IsGdiPlusAvailable tries again from the start.
  if (!b.available) {
    FreeLibrary(b.library);
    b = GdiPlusBinding{};
  }
}

void UnbindGdiPlus() {
  GdiPlusBinding& b = Binding();
  if (!b.available) return;
  // The order is the reverse of BindGdiPlus: unhook and shutdown are code inside the library and
  // must run before FreeLibrary. Clearing the binding afterwards leaves no pointers into the
  // unloaded library.
  b.startupOutput.NotificationUnhook(b.hookToken);
  b.calls.GdiplusShutdown(b.startupToken);
  FreeLibrary(b.library);
  b = GdiPlusBinding{};
}

void CheckGdiPlusStatus(GpStatus Status) { Assert(Status == GpStatus::Ok, "Invalid operation in GDI+"); }

int FindImageEncoder(std::string_view MimeType, CLSID& Clsid) {
  if (!GdiPlusAvailable()) return 1;
  const TkdGdiPlusEntryPoints& api = GdiPlus();
  UINT count = 0, size = 0;
  // size is in bytes and includes the texts behind the records, so the buffer length comes from it
  // and not from count. The division rounds up: with records of 100 bytes, a size of 250 gives 3
  // records.
  if (api.GdipGetImageEncodersSize(&count, &size) != GpStatus::Ok || size == 0) return 1;
  // ImageCodecInfo records, then their texts; aligned for the records' pointers.
  std::vector<ImageCodecInfo> buffer((size + sizeof(ImageCodecInfo) - 1) / sizeof(ImageCodecInfo));
  if (api.GdipGetImageEncoders(count, size, buffer.data()) != GpStatus::Ok) return 1;
  const std::string wanted = LowerCase(MimeType);
  for (UINT i = 0; i < count; ++i) {
    std::string mime;
    // Characters outside ASCII become '?', which is enough for comparing with MIME types, as these
    // are plain ASCII.
    for (const char16_t* c = buffer[i].MimeType; c != nullptr && *c != 0; ++c)
      mime += *c < 0x80 ? char(*c) : '?';
    if (LowerCase(mime) == wanted) {
      Clsid = buffer[i].Clsid;
      return 0;
    }
  }
  return 1;
}

// --- the unit-procedure loader ---

TkdUnitsLoader::~TkdUnitsLoader() { RunFinalProcs(); }

void TkdUnitsLoader::RegisterUnitProcs(TUnitProc InitProc, TUnitProc FinalProc) {
  if (InitProc != nullptr) {
    // Set before the call. If InitProc throws, its FinalProc is not kept, but the procedures
    // registered earlier still run at shutdown.
    InitProcsRan = true;
    InitProc();
  }
  if (FinalProc != nullptr) FinalProcs.push_back(FinalProc);
}

void TkdUnitsLoader::UnregisterUnitProc(TUnitProc FinalProc) {
  const auto it = std::find(FinalProcs.begin(), FinalProcs.end(), FinalProc);
  if (it == FinalProcs.end()) return;
  // Erased before it runs, so a later RunFinalProcs does not run it again. Only the first match
  // goes; a procedure registered twice stays in the list once.
  FinalProcs.erase(it);
  FinalProc();
}

void TkdUnitsLoader::RunFinalProcs() {
  // If no start-up procedure was ever given, the kept shutdown procedures are dropped without
  // running.
  if (InitProcsRan) {
    // Each procedure leaves the list before it runs, so one that registers or unregisters another
    // cannot make it run twice.
    while (!FinalProcs.empty()) {
      const TUnitProc last = FinalProcs.back();
      FinalProcs.pop_back();
      last();
    }
  }
  InitProcsRan = false;
  FinalProcs.clear();
}

TkdUnitsLoader& GetUnitsLoader() {
  auto& loader = LoaderSlot();
  if (loader == nullptr) loader.reset(NewObject<TkdUnitsLoader>());
  return *loader;
}

// reset empties the slot before it destroys the old loader, so a shutdown procedure that calls
// GetUnitsLoader meanwhile gets a new loader, not the one being destroyed.
void FreeUnitsLoader() { LoaderSlot().reset(); }

// --- GDI+ heap objects ---

void* TkdGPBase::operator new(std::size_t Size) {
  if (!GdiPlusAvailable()) throw std::bad_alloc();
  void* block = GdiPlus().GdipAlloc(Size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void TkdGPBase::operator delete(void* Block) {
  if (Block == nullptr) return;
  // An object outliving the binding (freed after UnbindGdiPlus) goes back through the platform's
  // GdipFree, the very call the library exports, instead of a cleared pointer.
  const auto free = GdiPlus().GdipFree != nullptr ? GdiPlus().GdipFree : &::GdipFree;
  free(Block);
}

const Unit kdGDIPlusApiUnit = {"kdGDIPlusApi",
                               [] { GetUnitsLoader().RegisterUnitProcs(MarkGdiPlusUnavailable, UnbindGdiPlus); },
                               FreeUnitsLoader};
