/*
 * Draws image-list images with per-pixel effects by reading and writing 32-bit DIB memory
 * directly. Every effect except the plain draw goes through ApplyEffect, which copies the canvas,
 * draws the image into a second buffer prepared according to ImageSource, runs the effect's lambda
 * on the pixels that count as image, and copies the result back. The lambdas see pixels in DIB
 * order (red in the high colour byte), so TColor values pass through SwapRB first. Both buffers
 * are shared by all calls, which is why one effect must not start inside another.
 */
#include "toolbar/support/rp_tb_image_effects.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_drawing.h"

namespace {

// Pre-fills the image buffer; a pixel still holding it is not part of the image (DIB order).
constexpr DWORD kImageKeyColor = 0x203241;

// A 32-bit top-down DIB in its own memory DC, grown as needed and kept for the next call.
struct ScratchBuffer {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  DWORD* bits = nullptr;
  Integer width = 0, height = 0;

  // Grows but never shrinks: a 32x8 buffer asked for 16x16 becomes 32x16. Growing discards the old
  // pixels, so callers fill the buffer after this call.
  void Ensure(Integer W, Integer H) {
    if (W <= width && H <= height && bits != nullptr) return;
    Release();
    width = std::max(W, width);
    height = std::max(H, height);
    void* raw = nullptr;
    bitmap = CreateTopDownDib32(width, height, &raw);
    bits = static_cast<DWORD*>(raw);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
  }
  void Release() {
    if (dc == nullptr) return;
    // The original bitmap goes back first, since a bitmap cannot be deleted while it is selected
    // into a DC. Width and height are kept so that Ensure can grow from them.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    dc = nullptr;
    bits = nullptr;
  }
  // The row stride is the buffer's width, which may exceed that of the image being drawn; 32-bit
  // rows need no padding.
  DWORD& At(Integer X, Integer Y) { return bits[size_t(Y) * size_t(width) + size_t(X)]; }
};

// The background copy and the image copy, made once and kept (never destroyed at exit).
std::array<ScratchBuffer, 2>& Buffers() {
  static auto* buffers = new std::array<ScratchBuffer, 2>();
  return *buffers;
}

// What the image is drawn on decides how its pixels are recognised: a key colour, a copy of the
// background, or white, where every pixel goes to the combiner.
enum ImageSource { isKeyed, isOverBackground, isOnWhite };

Integer Channel(DWORD P, int Shift) { return Integer((P >> Shift) & 0xFF); }

// F gets the matching channels of A and B, and its answer is clamped to 0..255 so that it cannot
// spill into the next channel. The top byte of the result is 0.
DWORD MapChannels(DWORD A, DWORD B, const std::function<Integer(Integer, Integer)>& F) {
  DWORD result = 0;
  for (int shift = 0; shift <= 16; shift += 8) result |= DWORD(std::clamp(F(Channel(A, shift), Channel(B, shift)), 0, 255)) << shift;
  return result;
}

// Brightness scaled by 255, the sum of the weights: 0 for black, 65025 (255 * 255) for white, and
// 255 * g for a grey of level g.
Integer PixelWeight(DWORD P) { return 76 * Channel(P, 16) + 150 * Channel(P, 8) + 29 * Channel(P, 0); }

// Copies the canvas under the work area and draws the image as Source asks, then lets Combine
// turn (background, image) pixels into the background buffer, which goes back to the canvas.
// Combine answers false for a pixel that stays as it was.
void ApplyEffect(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, ImageSource Source,
                 const std::function<bool(DWORD& Background, DWORD Image)>& Combine) {
  // The smaller of image and rectangle, so nothing outside R is drawn; an empty area leaves the
  // canvas untouched.
  const Integer w = std::min(ImageList->Width(), R.Width()), h = std::min(ImageList->Height(), R.Height());
  if (w <= 0 || h <= 0) return;
  auto& [background, image] = Buffers();
  background.Ensure(w, h);
  image.Ensure(w, h);
  HDC dc = Canvas->Handle();
  BitBlt(background.dc, 0, 0, w, h, dc, R.Left, R.Top, SRCCOPY);
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x)
      image.At(x, y) = Source == isKeyed ? kImageKeyColor : Source == isOnWhite ? 0xFFFFFF : background.At(x, y);
  GdiFlush();
  ImageList_Draw(ImageList->Handle(), ImageIndex, image.dc, 0, 0, ILD_NORMAL);
  // The image list draws through GDI, which may batch its work; the bits are read directly only
  // after it has finished.
  GdiFlush();
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) {
      // Drawing may change the unused high byte, so only the three colour bytes are compared.
      const DWORD pixel = image.At(x, y) & 0xFFFFFF;
      const bool isImage = Source == isKeyed      ? pixel != kImageKeyColor
                           : Source == isOnWhite  ? true
                                                  : pixel != (background.At(x, y) & 0xFFFFFF);
      // A combiner keeps a pixel by leaving Background untouched; what it writes there is what
      // reaches the canvas.
      if (isImage) Combine(background.At(x, y), pixel);
    }
  GdiFlush();
  BitBlt(dc, R.Left, R.Top, w, h, background.dc, 0, 0, SRCCOPY);
}

}  // namespace

void DrawImageHighContrast(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex,
                           bool HighContrast) {
  if (!HighContrast) {
    ImageList->Draw(Canvas, R.Left, R.Top, ImageIndex, true);
    return;
  }
  ApplyEffect(Canvas, R, ImageList, ImageIndex, isKeyed, [](DWORD& Background, DWORD Image) {
    const Integer weight = PixelWeight(Image);
    // In greys, 254 weighs 64770 and turns black, 100 weighs 25500 and turns white, and 101 to 253
    // stay. Pure red weighs only 19380, so it turns white as well.
    const DWORD contrasted = weight > 0xFD00 ? 0x000000 : weight < 25600 ? 0xFFFFFF : Image;
    // Swapped to TColor order for AddToColor and back again for the buffer.
    Background = SwapRB(DWORD(AddToColor(TColor(SwapRB(contrasted)), 32)));
    return true;
  });
}

void DrawImageBlended(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, Integer Alpha) {
  ApplyEffect(Canvas, R, ImageList, ImageIndex, isOverBackground, [Alpha](DWORD& Background, DWORD Image) {
    // Background 200, image 100 and Alpha 128 give (200 * 127 + 100 * 128) / 256 = 149. The
    // weights sum to 255 but the divisor is 256, so the result stays at or below 254.
    Background = MapChannels(Background, Image, [Alpha](Integer b, Integer i) { return (b * (255 - Alpha) + i * Alpha) / 256; });
    return true;
  });
}

void DrawImageTinted(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C,
                     Integer Weight) {
  const DWORD tint = SwapRB(ColorToRGB(C));
  ApplyEffect(Canvas, R, ImageList, ImageIndex, isKeyed, [tint, Weight](DWORD& Background, DWORD Image) {
    // Weight is the image's share, so a smaller one tints more: tint 100, pixel 200 and Weight 64
    // give (19100 + 12800) / 256 = 124. The old background plays no part.
    Background = MapChannels(tint, Image, [Weight](Integer c, Integer p) { return (c * (255 - Weight) + p * Weight) / 256; });
    return true;
  });
}

void DrawImageShaded(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, Integer Kind) {
  static constexpr std::array<Integer, 3> kDivisors = {3, 8, 20}, kOffsets = {170, 224, 243};
  // Keeps the table index in range; a Kind of 5 acts as 2.
  const size_t kind = size_t(std::clamp(Kind, 0, 2));
  ApplyEffect(Canvas, R, ImageList, ImageIndex, isOverBackground, [kind](DWORD& Background, DWORD Image) {
    // The image pixel's bytes from high to low (red, green, blue in DIB order).
    const Integer level = (29 * Channel(Image, 16) + 150 * Channel(Image, 8) + 76 * Channel(Image, 0)) / 256;
    // Level runs from 0 to 254, so the factor spans 170..254, 224..255 or 243..255 by kind and
    // stays below 256. Under a black image pixel a background channel of 200 becomes 132 for kind
    // 0 and 189 for kind 2.
    const Integer factor = level / kDivisors[kind] + kOffsets[kind];
    Background = MapChannels(Background, 0, [factor](Integer b, Integer) { return b * factor / 256; });
    return true;
  });
}

void DrawImageDarkMask(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C) {
  const DWORD paint = SwapRB(ColorToRGB(C));
  ApplyEffect(Canvas, R, ImageList, ImageIndex, isOnWhite, [paint](DWORD& Background, DWORD Image) {
    // Grey 180 weighs 45900 and is painted, grey 181 weighs 46155 and is not. Transparent places
    // show the white fill at 65025 and so keep the background.
    if (PixelWeight(Image) >= 46081) return false;
    Background = paint;
    return true;
  });
}

void DrawImageSilhouette(TCanvas* Canvas, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C) {
  const DWORD paint = SwapRB(ColorToRGB(C));
  ApplyEffect(Canvas, R, ImageList, ImageIndex, isKeyed, [paint](DWORD& Background, DWORD) {
    Background = paint;
    return true;
  });
}
