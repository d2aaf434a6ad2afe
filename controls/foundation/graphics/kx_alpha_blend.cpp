/*
 * Blends one rectangle with per-pixel alpha over another, through the system's AlphaBlend or in
 * software. AlphaBlendDCRect makes the choice: it either hands the device contexts straight to
 * AlphaBlendDC, or brings copies of both rectangles to one size, blends those and copies the
 * result back. AlphaBlendBitmapRect is the same for two bitmaps' canvases. The function pointer is
 * shared state set by BindAlphaBlend and dropped by FreeAlphaBlend; while it is null,
 * BlendBitmapPixels does the blending.
 */
#include "controls/foundation/graphics/kx_alpha_blend.h"

#include "controls/foundation/classes/kx_platform_flags.h"
#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "controls/foundation/graphics/kx_pixels.h"
#include "controls/foundation/graphics/kx_resample.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/shims/libraries/image_blending.h"
#include "platform/ui/pictures/bitmap.h"

namespace {

HMODULE alphaBlendLibrary = nullptr;
AlphaBlendProc alphaBlend = nullptr;

// Every pixel of Source blended over Dest's (both of one size) by BlendPixel.
void BlendBitmapPixels(TBitmap* Dest, TBitmap* Source, Byte Alpha) {
  // The loop runs over dest's count, so a smaller source would be read past its end. All three
  // calls pass the same flag, so index i means the same place in both bitmaps.
  TRGBColors dest = ReadBitmapPixels(Dest, false);
  const TRGBColors source = ReadBitmapPixels(Source, false);
  for (std::size_t i = 0; i < dest.size(); ++i) BlendPixel(source[i], dest[i], Alpha);
  WriteBitmapPixels(Dest, dest, false);
}

}  // namespace

void BindAlphaBlend() {
  alphaBlendLibrary = LoadLibraryA("msimg32.dll");
  if (alphaBlendLibrary != nullptr)
    alphaBlend = reinterpret_cast<AlphaBlendProc>(GetProcAddress(alphaBlendLibrary, "AlphaBlend"));
}

void FreeAlphaBlend() {
  // Clearing the pointers makes AlphaBlendDC return false afterwards, which sends callers to the
  // software blend.
  if (alphaBlendLibrary != nullptr) FreeLibrary(alphaBlendLibrary);
  alphaBlendLibrary = nullptr;
  alphaBlend = nullptr;
}

bool IsAlphaBlendBound() { return alphaBlend != nullptr; }

bool AlphaBlendDC(HDC Dest, const TRect& DestRect, HDC Source, const TRect& SourceRect, Byte Alpha) {
  if (alphaBlend == nullptr) return false;
  // With AC_SRC_ALPHA, AlphaBlend expects source colours already multiplied by their alpha. Alpha
  // scales the whole source on top of that; 255 leaves the per-pixel alpha as it is.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, Alpha, AC_SRC_ALPHA};
  return alphaBlend(Dest, DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), Source, SourceRect.Left,
                    SourceRect.Top, SourceRect.Width(), SourceRect.Height(), blend) != 0;
}

void AlphaBlendDCRect(HDC Dest, HDC Source, const TRect& DestRect, Byte Alpha, bool Smooth, const TRect& SourceRect) {
  // With equal sizes there is nothing to resample, so a request for smoothness does not rule out
  // the direct road.
  const bool smooth = Smooth && !SameRectSize(DestRect, SourceRect);
  if (!IsWin9xFamily() && alphaBlend != nullptr && !smooth) {
    AlphaBlendDC(Dest, DestRect, Source, SourceRect, Alpha);
    return;
  }
  // The destination is copied too, since the blend needs the background already there.
  const std::unique_ptr<TBitmap> dest = CopyDCToBitmap(Dest, DestRect);
  const std::unique_ptr<TBitmap> source = CopyDCToBitmap(Source, SourceRect);
  const std::unique_ptr<TBitmap> scaled = NewBitmapOfSize(DestRect.Width(), DestRect.Height(), pf32bit);
  if (smooth) ResampleBitmap(source.get(), scaled.get(), true);
  else StretchCopyBitmap(scaled.get(), source.get());
  const TRect whole{0, 0, DestRect.Width(), DestRect.Height()};
  // The system function gets a second chance here: with both bitmaps at one size it no longer has
  // to stretch, so it also serves the smooth case. The pixel loop runs only when it is unbound or
  // fails.
  if (!AlphaBlendDC(dest->Canvas()->Handle(), whole, scaled->Canvas()->Handle(), whole, Alpha))
    BlendBitmapPixels(dest.get(), scaled.get(), Alpha);
  BitBltRect(Dest, dest->Canvas()->Handle(), DestRect, SRCCOPY, {0, 0});
}

void AlphaBlendBitmapRect(TBitmap* Dest, TBitmap* Source, const TRect& DestRect, Byte Alpha, bool Smooth,
                          const TRect& SourceRect) {
  AlphaBlendDCRect(Dest->Canvas()->Handle(), Source->Canvas()->Handle(), DestRect, Alpha, Smooth, SourceRect);
}
