/*
 * Composes a glyph from a bitmap or an image list over its background off screen and copies the
 * finished area to the target in one step, so that no half-drawn state shows. DrawGlyph loads the
 * image, derives a mask from it, applies the draw mode and blends, each step using what the former
 * left in the image and mask bitmaps. Those are scratch bitmaps shared by the whole process and
 * kept between calls without locking, so draws must not overlap. What a scratch getter returns
 * keeps its contents until the same getter is called again.
 */
#include "controls/foundation/graphics/kx_glyph.h"

#include "controls/foundation/graphics/kx_alpha_blend.h"
#include "controls/foundation/graphics/kx_bitmap.h"
#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "controls/foundation/graphics/kx_image_list.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/custom_image_list.h"

namespace {

// Yields the brush colour where the source is black and the destination white, and 0 where the
// source is white or the destination black.
constexpr DWORD kDestAndBrushAndNotSource = 0x00200F09;

struct ScratchBitmaps {
  std::unique_ptr<TkxBitmap> composition, image, mask;
};

// Made at the first call and kept, so that repeated draws reuse the bitmaps.
ScratchBitmaps& Scratch() {
  static ScratchBitmaps scratch;
  return scratch;
}

// The scratch bitmap made or resized to the size (which clears it), with no key colours.
TkxBitmap* EnsureScratchBitmap(std::unique_ptr<TkxBitmap>& Bitmap, Integer Width, Integer Height) {
  if (Bitmap == nullptr) Bitmap = std::make_unique<TkxBitmap>();
  Bitmap->SetSize(Width, Height);
  // BuildGlyphMask only adds key colours, so those of an earlier glyph would otherwise count for
  // this one too.
  Bitmap->ClearKeyColors();
  return Bitmap.get();
}

// A pfDevice bitmap follows the depth of the screen, so it can hold alpha only when the screen has
// at least 32 bits per pixel.
bool IsDeviceFormatWithAlpha(TBitmap* Glyph) {
  const HDC screen = GetSharedScreenCanvas()->GetHandle();
  return Glyph->PixelFormat() == pfDevice && GetDeviceCaps(screen, BITSPIXEL) >= 32;
}

// The glyph or list image copied into I; answers whether it carries alpha.  Without alpha I is
// made opaque.
bool LoadGlyphImage(TkxBitmap* I, TBitmap* Glyph, TCustomImageList* Images, Integer ImageIndex) {
  bool alpha;
  if (Glyph != nullptr) {
    I->CopyFrom(Glyph);
    alpha = Glyph->PixelFormat() == pf32bit || IsDeviceFormatWithAlpha(Glyph);
  } else {
    TkxImageList::GetImageInfo(Images->Handle(), ImageIndex, nullptr, I);
    alpha = TkxImageList::GetImageBitsPerPixel(Images->Handle()) >= 32;
  }
  // The format only makes alpha possible; the image itself has to confirm it.
  alpha = alpha && I->HasAlphaChannel();
  if (!alpha) I->ApplyPixelOperation(TkxPixelOperation::Opaque);
  return alpha;
}

// M: white where I is transparent.
void BuildGlyphMask(TkxBitmap* M, TkxBitmap* I, bool Alpha, TBitmap* Glyph, TCustomImageList* Images,
                    Integer ImageIndex, TColor TransparentColor, bool UseGlyphTransparentColor) {
  M->CopyFrom(I);
  // An image with alpha already says what is transparent, so the list's mask and the key colours
  // are used only without it.
  if (!Alpha) {
    if (Glyph == nullptr) {
      TkxBitmap listMask;
      TkxImageList::GetImageInfo(Images->Handle(), ImageIndex, &listMask, nullptr);
      if (!listMask.Empty()) {
        listMask.ApplyPixelOperation(TkxPixelOperation::SetAlpha);
        M->MaskWith(&listMask);
      }
    }
    if (TransparentColor != clNone) M->AddKeyColor(TransparentColor);
    if (UseGlyphTransparentColor && Glyph != nullptr) M->AddKeyColor(Glyph->TransparentColor());
  }
  M->ApplyPixelOperation(TkxPixelOperation::Mask);
}

// The draw mode's changes to I (and the glyph rectangle); answers the alpha I is blended with.
Byte ApplyDrawMode(GlyphDrawMode Mode, bool Alpha, TkxBitmap* I, TkxBitmap* M, TRect& GlyphRect) {
  switch (Mode) {
    case gdmDisabled:
      if (Alpha) {
        I->ApplyPixelOperation(TkxPixelOperation::WeightedGrey);
        // Out of 255, so about 41 percent of the background shows through an opaque pixel.
        return 151;
      }
      I->ApplyPixelOperation(TkxPixelOperation::Disable);
      // A light edge one pixel right and down gives the engraved look. The image does not grow
      // here, so the glyph rectangle stays as it is.
      AddColorSilhouette(I, M, 1, false, clBtnHighlight);
      return 255;
    case gdmFaded:
      I->ApplyPixelOperation(TkxPixelOperation::Grey);
      return 64;
    case gdmGrayed: I->ApplyPixelOperation(TkxPixelOperation::AverageGrey); return 255;
    case gdmLightened: I->ApplyPixelOperation(TkxPixelOperation::Lighten); return 255;
    case gdmShadowed:
      AddColorSilhouette(I, M, 2, true, clBtnShadow);
      // The shadow makes the image 2 pixels wider and higher, so the rectangle grows by one on
      // each side: 16 becomes 18 in both and the blend does not stretch. The glyph itself thereby
      // moves one pixel up and left.
      GlyphRect = {GlyphRect.Left - 1, GlyphRect.Top - 1, GlyphRect.Right + 1, GlyphRect.Bottom + 1};
      return 255;
    default: return 255;
  }
}

}  // namespace

TkxBitmap* GetCompositionScratch(Integer Width, Integer Height) {
  return EnsureScratchBitmap(Scratch().composition, Width, Height);
}

TkxBitmap* GetImageScratch(Integer Width, Integer Height) { return EnsureScratchBitmap(Scratch().image, Width, Height); }

TkxBitmap* GetMaskScratch(Integer Width, Integer Height) { return EnsureScratchBitmap(Scratch().mask, Width, Height); }

void DrawGlyph(HDC DC, const TRect& GlyphRect, const TRect& AreaRect, TBitmap* Glyph, TCustomImageList* Images,
               Integer ImageIndex, GlyphDrawMode Mode, bool Smooth, HBRUSH BackgroundBrush, TColor TransparentColor,
               bool UseGlyphTransparentColor) {
  if (!IsBitmapAssigned(Glyph)) {
    if (!IsImageIndexValid(Images, ImageIndex)) return;
    // A bitmap takes precedence over the list. Clearing an unassigned one lets the steps below
    // choose the source by testing Glyph alone.
    Glyph = nullptr;
  }
  TkxBitmap* C = GetCompositionScratch(AreaRect.Width(), AreaRect.Height());
  const TRect area{0, 0, AreaRect.Width(), AreaRect.Height()};
  // Without a brush the background is what the target already shows in the area.
  if (BackgroundBrush != nullptr) FillRect(C->Canvas()->Handle(), &area, BackgroundBrush);
  else BitBltRect(C->Canvas()->Handle(), DC, area, SRCCOPY, {AreaRect.Left, AreaRect.Top});
  // The composition starts at (0, 0), so the glyph is placed relative to the area: a left of 12 in
  // an area starting at 10 becomes 2.
  TRect glyphRect{GlyphRect.Left - AreaRect.Left, GlyphRect.Top - AreaRect.Top, GlyphRect.Right - AreaRect.Left,
                  GlyphRect.Bottom - AreaRect.Top};
  const Integer width = Glyph != nullptr ? Glyph->Width() : Images->Width();
  const Integer height = Glyph != nullptr ? Glyph->Height() : Images->Height();
  TkxBitmap* I = GetImageScratch(width, height);
  const bool alpha = LoadGlyphImage(I, Glyph, Images, ImageIndex);
  TkxBitmap* M = GetMaskScratch(width, height);
  BuildGlyphMask(M, I, alpha, Glyph, Images, ImageIndex, TransparentColor, UseGlyphTransparentColor);
  // Has to come before the draw mode, whose silhouettes are added around the shape this mask
  // leaves.
  I->MaskWith(M);
  const Byte blendAlpha = ApplyDrawMode(Mode, alpha, I, M, glyphRect);
  // The image rectangle is read only now because the shadowed mode may have enlarged I.
  AlphaBlendBitmapRect(C, I, glyphRect, blendAlpha, Smooth, I->GetImageRect());
  BitBltRect(DC, C->Canvas()->Handle(), AreaRect, SRCCOPY, {0, 0});
}

void MakeGlyphMask(TBitmap* Glyph, TBitmap* Mask) {
  const std::unique_ptr<TkxBitmap> copy = CopyAsTkxBitmap(Glyph);
  // Without alpha the glyph's transparent colour decides what the mask shows as transparent.
  if (!copy->HasAlphaChannel()) copy->SetKeyColor(Glyph->TransparentColor());
  copy->ApplyPixelOperation(TkxPixelOperation::Mask);
  // Mask is not resized here, so the caller provides it at the size of the glyph.
  BitBltRect(Mask->Canvas()->Handle(), copy->Canvas()->Handle(), copy->GetImageRect(), SRCCOPY, {0, 0});
}

std::unique_ptr<TkxBitmap> CopyAsTkxBitmap(TBitmap* Bitmap) {
  auto copy = std::make_unique<TkxBitmap>(Bitmap->Width(), Bitmap->Height());
  copy->CopyFrom(Bitmap);
  return copy;
}

// Adds a flat copy of the mask's shape in Color, D pixels right and down, visible only where the
// glyph is transparent. With D 1 and a row opaque up to column 10, column 11 gets the colour.
void AddColorSilhouette(TkxBitmap* B, TkxBitmap* Mask, Integer D, bool Grow, TColor Color) {
  const Integer w = B->Width(), h = B->Height();
  // T1: white, the mask inside at (D, D); then, drawn over itself D further on, the colour where
  // the mask is opaque D pixels back and transparent here.
  const std::unique_ptr<TkxBitmap> t1 = TkxBitmap::CreateWithKey(w + 2 * D, h + 2 * D, 0xFFFFFFFF);
  t1->CopyRectFrom(Mask, {D, D, D + w, D + h}, SRCCOPY, {0, 0});
  t1->Canvas()->Brush()->SetColor(Color);
  // The raster operation reads the brush selected in the context, so the new colour must be there
  // first.
  t1->Canvas()->RequiredState({csHandleValid, csBrushValid});
  // For a width of 16 and D 1 the target runs from 1 to 19 while t1 ends at 18; the excess is
  // clipped. The first D rows and columns stay white and are skipped by the copy to t2.
  t1->CopyRectFrom(t1.get(), {D, D, w + 3 * D, h + 3 * D}, kDestAndBrushAndNotSource, {0, 0});
  // Black marks the pixels outside the silhouette, so it becomes the key before alpha is set.
  t1->SetKeyPixel(0);
  t1->ApplyPixelOperation(TkxPixelOperation::SetAlpha);
  // T2: B over black, the silhouette added.  32 bits, so that B's alpha survives the copy (at 24
  // bits every pixel would come back with alpha 0, and the blend would add the glyph to what is
  // under it).
  TkxBitmap t2(w + D, h + D);
  BitBltRect(t2.Canvas()->Handle(), B->Canvas()->Handle(), {0, 0, w, h}, SRCCOPY, {0, 0});
  // Starting at (D, D) lines the silhouette up with B. SRCPAINT combines by OR, which leaves the
  // glyph's colours alone because the silhouette is black there.
  BitBltRect(t2.Canvas()->Handle(), t1->Canvas()->Handle(), t2.GetImageRect(), SRCPAINT, {D, D});
  // Makes room for the D extra columns and rows; a caller that asks for it has to enlarge its
  // target rectangle as well.
  if (Grow) B->SetSize(w + D, h + D);
  B->CopyFrom(&t2);
}

// Pointers obtained from the scratch getters are invalid afterwards; the next getter call makes a
// new bitmap.
void FreeScratchBitmaps() {
  ScratchBitmaps& scratch = Scratch();
  scratch.composition.reset();
  scratch.image.reset();
  scratch.mask.reset();
}
