// The DIB header and sizes of bitmaps of each depth, and the fit ratio of pictures into targets.
#include "report/core/printables/rp_bitmap_output.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/printables/rp_device_canvas.h"

namespace {

// A row's bits are rounded up to a multiple of 32 before they are multiplied by the height, so a
// size computed from raw pixel bytes would be too small for the first two cases and also for the
// 5-pixel row, whose 15 bytes become 16.
TEST(BitmapOutput, DIBRowsArePaddedTo32Bits) {
  struct Case {
    int width, height;
    UINT bitsPerPixel;
    WORD dibBits;
    Integer infoSize, imageSize;
  };
  // The info size is the 40-byte header plus four bytes for each colour-table entry: 40 + 2 * 4 =
  // 48 for the monochrome case, and 40 alone where the DIB has 24 bits and no table.
  const Case kCases[] = {
      {3, 2, 24, 24, 40, 12 * 2},  // 9 bytes of pixels, 12 with padding
      {33, 3, 1, 1, 48, 8 * 3},    // 33 bits: two 32-bit words; 2 colours in the table
      {5, 4, 32, 24, 40, 16 * 4},  // 32 bits per pixel are sent as 24
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.bitsPerPixel);
    // No initial bits are passed, so the pixels are undefined; the checks below depend on
    // dimensions and depth alone.
    HBITMAP Bitmap = CreateBitmap(C.width, C.height, 1, C.bitsPerPixel, nullptr);
    ASSERT_NE(Bitmap, nullptr);
    // The header starts uninitialised, so the fields checked below must have been filled in by
    // GetDIBInfo.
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

// The ratio is the smaller of the two side quotients, so the scaled picture fits both ways: 200 x
// 200 into 100 x 50 gives min(0.5, 0.25) = 0.25, and 50 x 100 into 200 x 800 gives min(4, 8) = 4.
// A picture side of zero or less yields 0.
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
    // The bitmap must be selected before the loop, because SetPixel writes to whatever bitmap the
    // context currently holds. The handle it replaces is kept for the destructor.
    previous_ = SelectObject(dc_, bitmap_);
    int X = 0;
    for (COLORREF Pixel : Pixels) SetPixel(dc_, X++, 0, Pixel);
  }
  // GDI will not delete a bitmap that is still selected into a context, so the original one goes
  // back first, then the bitmap and the context are deleted.
  ~PixelRow() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // An X outside the row gives CLR_INVALID, which matches none of the colours used in these tests.
  COLORREF at(int X) const { return GetPixel(dc_, X, 0); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

TEST(BitmapOutput, GetDIBGivesTheRowsBottomUpIn24Bits) {
  PixelRow Row({0x0000FF, 0x00FF00, 0xFF0000});  // red, green, blue
  // The handle is borrowed from the context and still belongs to Row, so it must not be deleted
  // here.
  HBITMAP Bitmap = static_cast<HBITMAP>(GetCurrentObject(Row.dc(), OBJ_BITMAP));
  Integer InfoSize = 0;
  Integer ImageSize = 0;
  GetDIBSizes(Bitmap, InfoSize, ImageSize);
  ASSERT_EQ(ImageSize, 12);
  std::vector<unsigned char> Info(static_cast<size_t>(InfoSize));
  // The 0xAA filler differs from both 0 and 255, so a pixel byte that GetDIB failed to write would
  // show up in the comparison.
  std::vector<unsigned char> Bits(static_cast<size_t>(ImageSize), 0xAA);
  ASSERT_TRUE(GetDIB(Bitmap, nullptr, reinterpret_cast<BITMAPINFO*>(Info.data()), Bits.data()));
  // Blue, green, red bytes per pixel, then padding to 12.
  const std::vector<unsigned char> kWant = {0, 0, 255, 0, 255, 0, 255, 0, 0};
  // The comparison stops after 3 pixels * 3 bytes; the content of the three padding bytes is left
  // open.
  EXPECT_EQ(std::vector<unsigned char>(Bits.begin(), Bits.begin() + 9), kWant);
  EXPECT_EQ(reinterpret_cast<BITMAPINFO*>(Info.data())->bmiHeader.biBitCount, 24);
}

// A white mask pixel keeps the destination and a black one takes the image. The image is blue
// under both white mask pixels, yet red must remain there, and its own white pixel is copied
// because the mask, not the image colour, decides.
TEST(BitmapOutput, TransparentStretchKeepsTheDestinationUnderWhiteMaskPixels) {
  constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000;
  PixelRow Dest({kRed, kRed, kRed, kRed, kRed, kRed});
  PixelRow Image({kBlue, kBlue, kWhite, kBlue});
  PixelRow Mask({kWhite, kBlack, kBlack, kWhite});
  EXPECT_TRUE(DrawTransparentStretch(Dest.dc(), 1, 0, 4, 1, Image.dc(), 0, 0, Mask.dc(), 0, 0, 4, 1));
  // The four source pixels land on X 1 to 4: keep, blue, white, keep. X 0 and 5 lie outside the
  // target rectangle and show that nothing spills over its edges.
  const COLORREF kWant[] = {kRed, kRed, kBlue, kWhite, kRed, kRed};
  for (int X = 0; X < 6; ++X) EXPECT_EQ(Dest.at(X), kWant[X]) << X;
}

}  // namespace

namespace {

// A 3 x 1 picture: red, white, blue.
std::unique_ptr<TBitmap> RedWhiteBlue() {
  auto Bitmap = std::make_unique<TBitmap>();
  // The size has to be set first, since a new bitmap has no pixels to write to.
  Bitmap->SetSize(3, 1);
  Bitmap->Canvas()->SetPixels(0, 0, 0x0000FF);
  Bitmap->Canvas()->SetPixels(1, 0, 0xFFFFFF);
  Bitmap->Canvas()->SetPixels(2, 0, 0xFF0000);
  return Bitmap;
}

// Three source pixels go into the rectangle from X 1 up to but not including 7, so each one covers
// two target pixels. Both cases use the same picture and differ in the drawing routine alone.
TEST(BitmapOutput, PicturesReachTheCanvasStretchedAndWithWhiteTransparent) {
  constexpr COLORREF kGreen = 0x00FF00, kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
  std::unique_ptr<TBitmap> Picture = RedWhiteBlue();
  struct Case {
    const char* what;
    bool transparent;
    std::vector<COLORREF> want;
  };
  const Case kCases[] = {
      {"as a DIB, stretched twice", false, {kGreen, kRed, kRed, kWhite, kWhite, kBlue, kBlue, kGreen}},
      {"transparent: the green stays under white", true, {kGreen, kRed, kRed, kGreen, kGreen, kBlue, kBlue, kGreen}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.what);
    TBitmap Target;
    Target.SetSize(8, 1);
    // The green background makes untouched pixels recognisable, both at the two ends and under the
    // white part of the transparent case.
    Target.Canvas()->Brush()->SetColor(kGreen);
    Target.Canvas()->FillRect(TRect{0, 0, 8, 1});
    if (C.transparent) PrintGraphic(Target.Canvas(), TRect{1, 0, 7, 1}, Picture.get(), SRCCOPY);
    else StretchDrawDIBits(Target.Canvas(), TRect{1, 0, 7, 1}, Picture.get(), SRCCOPY);
    for (int X = 0; X < 8; ++X) EXPECT_EQ(Target.Canvas()->Pixels(X, 0), C.want[X]) << X;
  }
}

TEST(BitmapOutput, ScreenCompatibleCopyKeepsThePicture) {
  std::unique_ptr<TBitmap> Picture = RedWhiteBlue();
  // The caller gets a bitmap handle of its own and deletes it at the end of the test, separately
  // from the picture.
  HBITMAP Copy = CopyBitmapToDDB(Picture.get());
  HDC Dc = CreateCompatibleDC(nullptr);
  HGDIOBJ Previous = SelectObject(Dc, Copy);
  EXPECT_EQ(GetPixel(Dc, 0, 0), 0x0000FFu);
  EXPECT_EQ(GetPixel(Dc, 2, 0), 0xFF0000u);
  // The copy is deselected before the deletions, because GDI refuses to delete a selected bitmap.
  SelectObject(Dc, Previous);
  DeleteDC(Dc);
  DeleteObject(Copy);
}

TEST(DeviceCanvas, FontsKeepTheirPointSizeForTheDevice) {
  TFont Font;
  Font.SetSize(10);
  // Ten points at 600 dots per inch are 10 * 600 / 72 = 83.3 pixels, stored as the negative height
  // -83. Converting back gives 9.96, which rounds to 10 again.
  MatchFontResolution(&Font, 600);
  EXPECT_EQ(Font.Height(), -83);
  EXPECT_EQ(Font.Size(), 10);
}

TEST(DeviceCanvas, DrawsOffScreenAndCopiesOntoTheDevice) {
  TBitmap Target;
  Target.SetSize(6, 4);
  Target.Canvas()->Brush()->SetColor(0x00FF00);
  Target.Canvas()->FillRect(TRect{0, 0, 6, 4});
  HDC Dc = Target.Canvas()->Handle();
  {
    // The 3 x 2 canvas is copied into a 3 x 2 rectangle, so nothing is scaled: its pixel (0, 0)
    // arrives at (2, 1) and its pixel (2, 1) at (4, 2).
    TrpDeviceCompatibleCanvas Canvas(Dc, 3, 2, nullptr);
    EXPECT_EQ(GetPixel(Canvas.Handle(), 0, 0), 0xFFFFFFu);  // starts white
    Canvas.Brush()->SetColor(0x0000FF);
    // Columns 0 and 1 turn red while column 2 keeps its initial white, so the checks after the
    // copy can tell drawn pixels from background ones.
    Canvas.FillRect(TRect{0, 0, 2, 2});
    Canvas.CopyToDevice(TRect{2, 1, 5, 3}, nullptr, SRCCOPY);
  }
  EXPECT_EQ(Target.Canvas()->Pixels(2, 1), 0x0000FFu);
  EXPECT_EQ(Target.Canvas()->Pixels(4, 2), 0xFFFFFFu);
  EXPECT_EQ(Target.Canvas()->Pixels(1, 1), 0x00FF00u);  // outside: as it was
}

}  // namespace
