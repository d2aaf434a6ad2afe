// The graphics objects' work with bitmaps, kept with TBitmap: TCanvas::BrushCopy and the pattern
// brush of TBrush::Bitmap (canvas.h and brush.h name TBitmap only).
#include <cstdint>

#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
  const Integer width = Source.Width();
  const Integer height = Source.Height();
  if (Bitmap == nullptr || width <= 0 || height <= 0) return;
  // The source pixels and this canvas's brush on two 32-bit pictures of the source's size; the
  // pixels of Color take the brush's pixel at the same place, then the result is copied.
  const TRect whole{0, 0, width, height};
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(width, height);
  picture.Canvas()->CopyRect(whole, Bitmap->Canvas(), Source);
  TBitmap fill;
  fill.SetPixelFormat(pf32bit);
  fill.SetSize(width, height);
  fill.Canvas()->SetBrush(brush_.get());
  fill.Canvas()->FillRect(whole);
  const COLORREF key = ColorToRGB(Color);
  const std::uint32_t keyPixel = GetRValue(key) << 16 | GetGValue(key) << 8 | GetBValue(key);   // 0x00RRGGBB
  for (Integer y = 0; y < height; ++y) {
    auto* pixels = static_cast<std::uint32_t*>(picture.ScanLine(y));
    const auto* brush = static_cast<const std::uint32_t*>(fill.ScanLine(y));
    for (Integer x = 0; x < width; ++x)
      if ((pixels[x] & 0xFFFFFF) == keyPixel) pixels[x] = brush[x];
  }
  CopyRect(Dest, picture.Canvas(), whole);
}

HBRUSH TBrush::PatternBrush(TBitmap* Bitmap) {
  return Bitmap != nullptr && !Bitmap->Empty() ? CreatePatternBrush(Bitmap->Handle()) : nullptr;
}
