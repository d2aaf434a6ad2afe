#include "report/core/printables/rp_bitmap_output.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blt.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/raster_ops.h"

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
