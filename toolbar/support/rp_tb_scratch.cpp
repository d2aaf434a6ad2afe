/*
 * Holds a few GDI objects and optional drawing entry points that the toolbar code shares. Both
 * sets are created on first use, through Scratch() and Blending(), and reused until
 * RecreateScratchObjects replaces them. The handles given out stay owned here: callers must not
 * delete them, nor keep them across a recreation.
 */
#include "toolbar/support/rp_tb_scratch.h"

#include <memory>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/user/non_client/non_client_metrics.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/system/system_parameters.h"

namespace {

struct ScratchObjects {
  HDC probeDC = nullptr;
  HBITMAP probeBitmap = nullptr;
  HGDIOBJ probeOld = nullptr;
  HFONT captionFont = nullptr;

  ScratchObjects() {
    probeDC = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    probeBitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    probeOld = SelectObject(probeDC, probeBitmap);
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    // On failure captionFont stays null, which SmallCaptionFont then returns.
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE)
      captionFont = CreateFontIndirectA(&metrics.lfSmCaptionFont);
  }
  ~ScratchObjects() {
    // The bitmap must be out of the DC before it can be deleted.
    SelectObject(probeDC, probeOld);
    DeleteObject(probeBitmap);
    DeleteDC(probeDC);
    if (captionFont != nullptr) DeleteObject(captionFont);
  }
  // A copy would delete the same handles a second time.
  ScratchObjects(const ScratchObjects&) = delete;
  ScratchObjects& operator=(const ScratchObjects&) = delete;
};

// Kept to the end of the process and never destroyed at exit, when the drawing layer may be gone.
std::unique_ptr<ScratchObjects>& Scratch() {
  static auto* objects = new std::unique_ptr<ScratchObjects>();
  // Runs on the first use and again after RecreateScratchObjects has emptied the pointer.
  if (!*objects) *objects = std::make_unique<ScratchObjects>();
  return *objects;
}

template <class Proc>
Proc BoundEntry(const char* Library, const char* Name) {
  HMODULE module = LoadLibraryA(Library);
  if (module == nullptr) return nullptr;
  auto entry = reinterpret_cast<Proc>(GetProcAddress(module, Name));
  FreeLibrary(module);   // the registry's images outlive their loads: the address stays valid
  return entry;
}

TrpTBBlendingApi BindBlendingApi() {
  // The order must match the fields of TrpTBBlendingApi; an entry that is not found is null.
  return {BoundEntry<UpdateLayeredWindowProc>("USER32.DLL", "UpdateLayeredWindow"),
          BoundEntry<AlphaBlendProc>("MSIMG32.DLL", "AlphaBlend"),
          BoundEntry<GradientFillProc>("MSIMG32.DLL", "GradientFill")};
}

TrpTBBlendingApi& Blending() {
  static TrpTBBlendingApi api = BindBlendingApi();
  return api;
}

}  // namespace

const TrpTBBlendingApi& BlendingApi() { return Blending(); }

// Lasts until RecreateScratchObjects, which binds the system's entries again.
void SetBlendingApi(const TrpTBBlendingApi& Api) { Blending() = Api; }

// ColorToRGB resolves system colour constants first, since GetNearestColor expects a plain RGB
// value.
TColor NearestScreenColor(TColor C) { return TColor(GetNearestColor(Scratch()->probeDC, ColorToRGB(C))); }

HFONT SmallCaptionFont() { return Scratch()->captionFont; }

HDC ScratchDC() { return Scratch()->probeDC; }

void RecreateScratchObjects() {
  // The old objects are freed before the next call builds new ones, so they match the current
  // display and caption font settings.
  Scratch().reset();
  Scratch();
  Blending() = BindBlendingApi();
}
