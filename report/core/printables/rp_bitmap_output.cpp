#include "report/core/printables/rp_bitmap_output.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/palette.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/user/painting/window_dc.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/graphic.h"
#include "report/core/printables/rp_device_canvas.h"

void GetDIBInfo(HBITMAP Bitmap, BITMAPINFOHEADER& Header) {
  BITMAP Info{};
  GetObject(Bitmap, sizeof(Info), &Info);
  Header = {};
  Header.biSize = sizeof(BITMAPINFOHEADER);
  Header.biWidth = Info.bmWidth;
  Header.biHeight = Info.bmHeight;
  Header.biPlanes = 1;
  const WORD BitCount = static_cast<WORD>(Info.bmBitsPixel * Info.bmPlanes);
  Header.biBitCount = BitCount == 16 || BitCount == 32 ? 24 : BitCount;
  Header.biCompression = BI_RGB;
  const DWORD RowBytes = ((static_cast<DWORD>(Header.biWidth) * Header.biBitCount + 31) & ~DWORD{31}) / 8;
  Header.biSizeImage = RowBytes * static_cast<DWORD>(std::abs(Header.biHeight));
}

void GetDIBSizes(HBITMAP Bitmap, Integer& InfoSize, Integer& ImageSize) {
  BITMAPINFOHEADER Header;
  GetDIBInfo(Bitmap, Header);
  InfoSize = static_cast<Integer>(sizeof(BITMAPINFOHEADER));
  if (Header.biBitCount <= 8) InfoSize += static_cast<Integer>(sizeof(RGBQUAD)) << Header.biBitCount;
  ImageSize = static_cast<Integer>(Header.biSizeImage);
}

bool GetDIB(HBITMAP Bitmap, HPALETTE Palette, BITMAPINFO* Info, void* Bits) {
  GetDIBInfo(Bitmap, Info->bmiHeader);
  HDC Memory = CreateCompatibleDC(nullptr);
  HPALETTE PreviousPalette = nullptr;
  if (Palette) {
    PreviousPalette = SelectPalette(Memory, Palette, false);
    RealizePalette(Memory);
  }
  const int Rows =
      GetDIBits(Memory, Bitmap, 0, static_cast<UINT>(std::abs(Info->bmiHeader.biHeight)), Bits, Info, DIB_RGB_COLORS);
  if (PreviousPalette) SelectPalette(Memory, PreviousPalette, false);
  DeleteDC(Memory);
  return Rows > 0;
}

bool DrawTransparentStretch(HDC DestDC, Integer DestX, Integer DestY, Integer DestWidth, Integer DestHeight,
                            HDC ImageDC, Integer ImageX, Integer ImageY, HDC MaskDC, Integer MaskX, Integer MaskY,
                            Integer Width, Integer Height) {
  HDC Work = CreateCompatibleDC(ImageDC);
  HBITMAP WorkBitmap = CreateCompatibleBitmap(ImageDC, Width, Height);
  HGDIOBJ PreviousBitmap = SelectObject(Work, WorkBitmap);
  // The image context's palette shows when another is selected in its place.
  auto* DefaultPalette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HPALETTE ImagePalette = SelectPalette(ImageDC, DefaultPalette, false);
  SelectPalette(ImageDC, ImagePalette, false);
  HPALETTE PreviousPalette = SelectPalette(Work, ImagePalette ? ImagePalette : DefaultPalette, true);
  RealizePalette(Work);

  // Work: the image where the mask is black, black where it is white.
  StretchBlt(Work, 0, 0, Width, Height, MaskDC, MaskX, MaskY, Width, Height, SRCCOPY);
  StretchBlt(Work, 0, 0, Width, Height, ImageDC, ImageX, ImageY, Width, Height, SRCERASE);
  // The destination cleared where the mask is black, then the work laid over it.
  const COLORREF PreviousText = SetTextColor(DestDC, 0x000000);
  const COLORREF PreviousBack = SetBkColor(DestDC, 0xFFFFFF);
  StretchBlt(DestDC, DestX, DestY, DestWidth, DestHeight, MaskDC, MaskX, MaskY, Width, Height, SRCAND);
  StretchBlt(DestDC, DestX, DestY, DestWidth, DestHeight, Work, 0, 0, Width, Height, SRCINVERT);
  SetTextColor(DestDC, PreviousText);
  SetBkColor(DestDC, PreviousBack);

  SelectPalette(Work, PreviousPalette, true);
  SelectObject(Work, PreviousBitmap);
  DeleteObject(WorkBitmap);
  DeleteDC(Work);
  return true;
}

float CalcFitRatio(float Width, float Height, float TargetWidth, float TargetHeight) {
  if (Width <= 0 || Height <= 0) return 0;
  return std::min(TargetWidth / Width, TargetHeight / Height);
}

namespace {

// Graphic as a bitmap: itself, or a copy drawn into Holder.
TBitmap* GraphicAsBitmap(TGraphic* Graphic, std::unique_ptr<TBitmap>& Holder) {
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Graphic)) return Bitmap;
  Holder = std::make_unique<TBitmap>();
  Holder->SetSize(Graphic->Width(), Graphic->Height());
  Holder->Canvas()->Draw(0, 0, Graphic);
  return Holder.get();
}

Integer DeviceBitsPerPixel(HDC Dc) { return GetDeviceCaps(Dc, BITSPIXEL) * GetDeviceCaps(Dc, PLANES); }

// A monochrome picture of Bitmap: white where it is white (transparent), black elsewhere.
HBITMAP WhiteMaskOf(TBitmap* Bitmap) {
  HBITMAP Mono = CreateBitmap(Bitmap->Width(), Bitmap->Height(), 1, 1, nullptr);
  HDC Work = CreateCompatibleDC(nullptr);
  HGDIOBJ Previous = SelectObject(Work, Mono);
  HDC Source = Bitmap->Canvas()->Handle();
  const COLORREF Back = SetBkColor(Source, 0xFFFFFF);
  BitBlt(Work, 0, 0, Bitmap->Width(), Bitmap->Height(), Source, 0, 0, SRCCOPY);
  SetBkColor(Source, Back);
  SelectObject(Work, Previous);
  DeleteDC(Work);
  return Mono;
}

}  // namespace

HBITMAP CopyBitmapToDDB(TBitmap* Bitmap) {
  HDC Screen = GetDC(nullptr);
  HBITMAP Copy = CreateCompatibleBitmap(Screen, Bitmap->Width(), Bitmap->Height());
  ReleaseDC(nullptr, Screen);
  HDC Work = CreateCompatibleDC(nullptr);
  HGDIOBJ Previous = SelectObject(Work, Copy);
  HPALETTE PreviousPalette = SelectPalette(Work, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), false);
  RealizePalette(Work);
  BitBlt(Work, 0, 0, Bitmap->Width(), Bitmap->Height(), Bitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
  SelectPalette(Work, PreviousPalette, false);
  SelectObject(Work, Previous);
  DeleteDC(Work);
  return Copy;
}

void StretchDrawDIBits(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, DWORD RasterOp) {
  std::unique_ptr<TBitmap> Holder;
  TBitmap* Bitmap = GraphicAsBitmap(Graphic, Holder);
  const bool OwnCopy = RasterOp == SRCAND;
  HBITMAP Source = OwnCopy ? CopyBitmapToDDB(Bitmap) : Bitmap->Handle();
  HDC Dc = Canvas->Handle();
  SelectPalette(Dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), false);
  RealizePalette(Dc);
  BITMAP Info{};
  GetObject(Source, sizeof(Info), &Info);
  const Integer DeviceBits = DeviceBitsPerPixel(Dc);
  const Integer SourceBits = Info.bmBitsPixel * Info.bmPlanes;
  if (DeviceBits <= 8 && DeviceBits < SourceBits) {
    TPoint Origin;
    GetBrushOrgEx(Dc, &Origin);
    SetStretchBltMode(Dc, HALFTONE);
    SetBrushOrgEx(Dc, Origin.X, Origin.Y, nullptr);
  } else if (SourceBits != 1) {
    SetStretchBltMode(Dc, COLORONCOLOR);
  }
  Integer InfoSize = 0, ImageSize = 0;
  GetDIBSizes(Source, InfoSize, ImageSize);
  std::vector<Byte> InfoBytes(static_cast<std::size_t>(InfoSize));
  std::vector<Byte> Bits(static_cast<std::size_t>(ImageSize));
  auto* DibInfo = reinterpret_cast<BITMAPINFO*>(InfoBytes.data());
  GetDIB(Source, nullptr, DibInfo, Bits.data());
  StretchDIBits(Dc, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), 0, 0, DibInfo->bmiHeader.biWidth,
                std::abs(DibInfo->bmiHeader.biHeight), Bits.data(), DibInfo, DIB_RGB_COLORS, RasterOp);
  if (OwnCopy) DeleteObject(Source);
}

void PrintTransparentGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic) {
  HDC Dc = Canvas->Handle();
  const bool Monochrome = DeviceBitsPerPixel(Dc) == 1;
  const Integer Width = Monochrome ? Rect.Width() : Graphic->Width();
  const Integer Height = Monochrome ? Rect.Height() : Graphic->Height();
  const TRect Work{0, 0, Width, Height};
  TrpDeviceCompatibleCanvas Image(Dc, Width, Height, nullptr);
  StretchDrawDIBits(&Image, Work, Graphic, SRCCOPY);
  std::unique_ptr<TBitmap> Holder;
  TBitmap Mask;
  Mask.SetHandle(WhiteMaskOf(GraphicAsBitmap(Graphic, Holder)));
  TrpDeviceCompatibleCanvas MaskCanvas(Dc, Width, Height, nullptr);
  StretchDrawDIBits(&MaskCanvas, Work, &Mask, SRCCOPY);
  Canvas->Brush()->SetStyle(bsClear);
  DrawTransparentStretch(Dc, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Image.Handle(), 0, 0,
                         MaskCanvas.Handle(), 0, 0, Width, Height);
}

void PrintGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, DWORD RasterOp) {
  if (GetDeviceCaps(Canvas->Handle(), RASTERCAPS) & RC_STRETCHBLT) PrintTransparentGraphic(Canvas, Rect, Graphic);
  else StretchDrawDIBits(Canvas, Rect, Graphic, RasterOp);
}
