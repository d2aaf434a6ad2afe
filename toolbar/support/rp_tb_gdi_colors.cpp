/*
 * Paints fills, frames, lines, polygons and one-colour glyphs on a DC from TColor values. Most
 * shape routines get a pen or brush from CreatePenOfColor or CreateBrushOfColor, use it for one
 * GDI call and release it, so nothing is cached between calls. Glyph patterns and image-list masks
 * first become a monochrome bitmap, which BlitMask lays down in the wanted colour. Whatever is
 * selected into a DC is taken out again before it is deleted.
 */
#include "toolbar/support/rp_tb_gdi_colors.h"

#include <cstring>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/painting/window_dc.h"

namespace {

// ((D xor P) and S) xor D: where the mask is set the brush, elsewhere the destination.
constexpr DWORD kMaskedBrushRop = 0xE20746;

// Lays the monochrome Mask (its top-left Width x Height) at (X, Y) in C.
void BlitMask(HDC DC, HBITMAP Mask, Integer X, Integer Y, Integer Width, Integer Height, TColor C) {
  HDC maskDC = CreateCompatibleDC(DC);
  HGDIOBJ oldBitmap = SelectObject(maskDC, Mask);
  HBRUSH brush = CreateBrushOfColor(C);
  HGDIOBJ oldBrush = SelectObject(DC, brush);
  // A blit from a monochrome bitmap to a colour DC turns clear bits into the text colour and set
  // bits into the background colour. Black and white thus give the all-zeros and all-ones S that
  // the raster operation needs.
  const COLORREF oldText = SetTextColor(DC, 0x000000), oldBack = SetBkColor(DC, 0xFFFFFF);
  BitBlt(DC, X, Y, Width, Height, maskDC, 0, 0, kMaskedBrushRop);
  SetTextColor(DC, oldText);
  SetBkColor(DC, oldBack);
  SelectObject(DC, oldBrush);
  DeleteBrushOfColor(C, brush);
  SelectObject(maskDC, oldBitmap);
  DeleteDC(maskDC);
}

// An odd leftover puts its extra pixel before the item: for 0..21 and Size 8 the start is (21 - 8
// + 1) / 2 = 7, with 7 pixels before and 6 after.
Integer CentredStart(Integer Low, Integer High, Integer Size) { return (Low + High - Size + 1) / 2; }

}  // namespace

HPEN CreatePenOfColor(TColor C) {
  if (C == clNone) return CreatePen(PS_NULL, 1, 0);
  return CreatePen(PS_SOLID, 1, ColorToRGB(C));
}

HBRUSH CreateBrushOfColor(TColor C) {
  if (C == clNone) {
    LOGBRUSH hollow{BS_NULL, 0, 0};
    return CreateBrushIndirect(&hollow);
  }
  // A system colour has its top bit set, so it is negative; its low byte is the index.
  if (C < 0) return GetSysColorBrush(C & 0xFF);
  return CreateSolidBrush(ColorToRGB(C));
}

// C must be the value the brush was made from, as it alone tells an owned brush from the system's
// shared one.
void DeleteBrushOfColor(TColor C, HBRUSH Brush) {
  if (C == clNone || C >= 0) DeleteObject(Brush);
}

bool FillRectColor(HDC DC, const TRect& R, TColor C) {
  if (C == clNone) return false;
  HBRUSH brush = CreateBrushOfColor(C);
  FillRect(DC, &R, brush);
  DeleteBrushOfColor(C, brush);
  return true;
}

bool FrameRectColor(HDC DC, TRect& R, TColor C, bool Shrink) {
  bool drawn = false;
  if (C != clNone) {
    HBRUSH brush = CreateBrushOfColor(C);
    FrameRect(DC, &R, brush);
    DeleteBrushOfColor(C, brush);
    drawn = true;
  }
  if (Shrink) R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  return drawn;
}

void DrawLineColor(HDC DC, Integer X1, Integer Y1, Integer X2, Integer Y2, TColor C) {
  const TPoint points[2] = {{X1, Y1}, {X2, Y2}};
  PolylineColor(DC, points, 1, C);
}

bool PolylineColor(HDC DC, const TPoint* Points, Integer High, TColor C) {
  if (C == clNone) return false;
  HPEN pen = CreatePenOfColor(C);
  HGDIOBJ old = SelectObject(DC, pen);
  const bool drawn = Polyline(DC, Points, High + 1) != FALSE;
  SelectObject(DC, old);
  DeleteObject(pen);
  return drawn;
}

void PolygonColor(HDC DC, const TPoint* Points, Integer High, TColor OutlineColor, TColor FillColor) {
  // With just one colour clNone, the null pen or hollow brush suppresses that part and the other
  // is still drawn.
  if (OutlineColor == clNone && FillColor == clNone) return;
  HPEN pen = CreatePenOfColor(OutlineColor);
  HBRUSH brush = CreateBrushOfColor(FillColor);
  HGDIOBJ oldPen = SelectObject(DC, pen);
  HGDIOBJ oldBrush = SelectObject(DC, brush);
  Polygon(DC, Points, High + 1);
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteBrushOfColor(FillColor, brush);
  DeleteObject(pen);
}

HBRUSH CreateDitherBrush(TColor BackColor, TColor ForeColor) {
  const COLORREF back = ColorToRGB(BackColor), fore = ColorToRGB(ForeColor);
  HDC screen = GetDC(nullptr);
  // A new memory DC holds a monochrome bitmap, so a bitmap compatible with dc instead of the
  // screen would lose the colours.
  HBITMAP checker = CreateCompatibleBitmap(screen, 8, 8);   // a colour bitmap, as the screen is
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, checker);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixelV(dc, x, y, (x + y) % 2 == 0 ? back : fore);
  SelectObject(dc, old);
  DeleteDC(dc);
  HBRUSH brush = CreatePatternBrush(checker);
  DeleteObject(checker);
  return brush;
}

void FillRectDither(HDC DC, const TRect& R, TColor BackColor, TColor ForeColor) {
  HBRUSH brush = CreateDitherBrush(BackColor, ForeColor);
  FillRect(DC, &R, brush);
  DeleteObject(brush);
}

// The lines run on the last pixel row and column, so R is shortened first. For (0, 0, 10, 10) the
// top-left line stops before (9, 0), and the bottom-right one runs from there to (0, 9),
// overpainting that shared corner. R ends as (1, 1, 9, 9) with Adjust and (0, 0, 8, 8) without.
void DrawEdge3D(HDC DC, TRect& R, TColor TopLeftColor, TColor BottomRightColor, bool Adjust) {
  --R.Right;
  --R.Bottom;
  const TPoint topLeft[3] = {{R.Left, R.Bottom}, {R.Left, R.Top}, {R.Right, R.Top}};
  const TPoint bottomRight[3] = {{R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom}};
  PolylineColor(DC, topLeft, 2, TopLeftColor);
  PolylineColor(DC, bottomRight, 2, BottomRightColor);
  if (Adjust) {
    ++R.Left;
    ++R.Top;
  } else {
    --R.Right;
    --R.Bottom;
  }
}

void FillLongs(DWORD* Dest, Integer Count, DWORD Value) {
  for (Integer i = 0; i < Count; ++i) Dest[i] = Value;
}

void MoveLongs(const DWORD* Source, DWORD* Dest, Integer Count) {
  // A negative Count would turn into a huge size_t below; memmove allows the ranges to overlap.
  if (Count <= 0 || Source == Dest) return;
  std::memmove(Dest, Source, size_t(Count) * sizeof(DWORD));
}

void DrawGlyphPattern(HDC DC, const TRect& R, Integer Width, Integer Height, const TrpTBGlyphPattern& Pattern,
                      TColor C) {
  if (C == clNone) return;
  HBITMAP mask = CreateBitmap(8, 8, 1, 1, Pattern.data());   // rows of 16 bits, low byte first
  BlitMask(DC, mask, CentredStart(R.Left, R.Right, Width), CentredStart(R.Top, R.Bottom, Height), Width, Height, C);
  DeleteObject(mask);
}

void DrawImageMono(HDC DC, Integer X, Integer Y, TCustomImageList* ImageList, Integer ImageIndex, TColor C) {
  if (C == clNone) return;
  const Integer w = ImageList->Width(), h = ImageList->Height();
  // The list's own monochrome export: its mask drawn black on white, inverted so the image is set.
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HDC maskDC = CreateCompatibleDC(DC);
  HGDIOBJ old = SelectObject(maskDC, mask);
  // CreateBitmap without bits leaves the pixels undefined, so they are set first.
  PatBlt(maskDC, 0, 0, w, h, WHITENESS);
  ImageList_Draw(ImageList->Handle(), ImageIndex, maskDC, 0, 0, ILD_MASK);
  PatBlt(maskDC, 0, 0, w, h, DSTINVERT);
  // A bitmap can be selected into only one DC at a time, so mask has to leave maskDC before
  // BlitMask selects it into its own.
  SelectObject(maskDC, old);
  DeleteDC(maskDC);
  BlitMask(DC, mask, X, Y, w, h, C);
  DeleteObject(mask);
}

void DrawImageMonoCentered(HDC DC, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C) {
  DrawImageMono(DC, CentredStart(R.Left, R.Right, ImageList->Width()),
                CentredStart(R.Top, R.Bottom, ImageList->Height()), ImageList, ImageIndex, C);
}
