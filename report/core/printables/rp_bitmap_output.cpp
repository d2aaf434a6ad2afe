#include "report/core/printables/rp_bitmap_output.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"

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

float CalcFitRatio(float Width, float Height, float TargetWidth, float TargetHeight) {
  if (Width <= 0 || Height <= 0) return 0;
  return std::min(TargetWidth / Width, TargetHeight / Height);
}
