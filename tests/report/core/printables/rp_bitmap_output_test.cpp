// The DIB header and sizes of bitmaps of each depth, and the fit ratio of pictures into targets.
#include "report/core/printables/rp_bitmap_output.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_objects.h"

namespace {

TEST(BitmapOutput, DIBRowsArePaddedTo32Bits) {
  struct Case {
    int width, height;
    UINT bitsPerPixel;
    WORD dibBits;
    Integer infoSize, imageSize;
  };
  const Case kCases[] = {
      {3, 2, 24, 24, 40, 12 * 2},  // 9 bytes of pixels, 12 with padding
      {33, 3, 1, 1, 48, 8 * 3},    // 33 bits: two 32-bit words; 2 colours in the table
      {5, 4, 32, 24, 40, 16 * 4},  // 32 bits per pixel are sent as 24
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.bitsPerPixel);
    HBITMAP Bitmap = CreateBitmap(C.width, C.height, 1, C.bitsPerPixel, nullptr);
    ASSERT_NE(Bitmap, nullptr);
    BITMAPINFOHEADER Header;
    GetDIBInfo(Bitmap, Header);
    EXPECT_EQ(Header.biSize, 40u);
    EXPECT_EQ(Header.biWidth, C.width);
    EXPECT_EQ(Header.biHeight, C.height);
    EXPECT_EQ(Header.biBitCount, C.dibBits);
    EXPECT_EQ(Header.biCompression, BI_RGB);
    Integer InfoSize = 0;
    Integer ImageSize = 0;
    GetDIBSizes(Bitmap, InfoSize, ImageSize);
    EXPECT_EQ(InfoSize, C.infoSize);
    EXPECT_EQ(ImageSize, C.imageSize);
    DeleteObject(Bitmap);
  }
}

TEST(BitmapOutput, FitRatioKeepsTheAspect) {
  struct Case {
    float width, height, targetWidth, targetHeight, ratio;
  };
  const Case kCases[] = {
      {200, 200, 100, 50, 0.25f},
      {0, 200, 100, 50, 0},
      {200, -1, 100, 50, 0},
      {50, 100, 200, 800, 4},
  };
  for (const Case& C : kCases) {
    EXPECT_FLOAT_EQ(CalcFitRatio(C.width, C.height, C.targetWidth, C.targetHeight), C.ratio);
  }
}

}  // namespace

namespace {

// A memory context holding a Width x 1 display bitmap of the given pixels.
class PixelRow {
 public:
  explicit PixelRow(std::initializer_list<COLORREF> Pixels)
      : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(static_cast<int>(Pixels.size()), 1, 1, 32, nullptr)) {
    previous_ = SelectObject(dc_, bitmap_);
    int X = 0;
    for (COLORREF Pixel : Pixels) SetPixel(dc_, X++, 0, Pixel);
  }
  ~PixelRow() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF at(int X) const { return GetPixel(dc_, X, 0); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

TEST(BitmapOutput, GetDIBGivesTheRowsBottomUpIn24Bits) {
  PixelRow Row({0x0000FF, 0x00FF00, 0xFF0000});  // red, green, blue
  HBITMAP Bitmap = static_cast<HBITMAP>(GetCurrentObject(Row.dc(), OBJ_BITMAP));
  Integer InfoSize = 0;
  Integer ImageSize = 0;
  GetDIBSizes(Bitmap, InfoSize, ImageSize);
  ASSERT_EQ(ImageSize, 12);
  std::vector<unsigned char> Info(static_cast<size_t>(InfoSize));
  std::vector<unsigned char> Bits(static_cast<size_t>(ImageSize), 0xAA);
  ASSERT_TRUE(GetDIB(Bitmap, nullptr, reinterpret_cast<BITMAPINFO*>(Info.data()), Bits.data()));
  // Blue, green, red bytes per pixel, then padding to 12.
  const std::vector<unsigned char> kWant = {0, 0, 255, 0, 255, 0, 255, 0, 0};
  EXPECT_EQ(std::vector<unsigned char>(Bits.begin(), Bits.begin() + 9), kWant);
  EXPECT_EQ(reinterpret_cast<BITMAPINFO*>(Info.data())->bmiHeader.biBitCount, 24);
}

TEST(BitmapOutput, TransparentStretchKeepsTheDestinationUnderWhiteMaskPixels) {
  constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000;
  PixelRow Dest({kRed, kRed, kRed, kRed, kRed, kRed});
  PixelRow Image({kBlue, kBlue, kWhite, kBlue});
  PixelRow Mask({kWhite, kBlack, kBlack, kWhite});
  EXPECT_TRUE(DrawTransparentStretch(Dest.dc(), 1, 0, 4, 1, Image.dc(), 0, 0, Mask.dc(), 0, 0, 4, 1));
  const COLORREF kWant[] = {kRed, kRed, kBlue, kWhite, kRed, kRed};
  for (int X = 0; X < 6; ++X) EXPECT_EQ(Dest.at(X), kWant[X]) << X;
}

}  // namespace
