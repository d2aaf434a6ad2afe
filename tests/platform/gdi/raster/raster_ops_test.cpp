// Block transfers: the ternary raster operations on 2 x 2 bitmaps, monochrome and colour
// conversion, stretching, the alpha byte, AlphaBlend and GradientFill against their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/gdi/device_contexts/clip.h"
#include "tests/support/gdi/test_canvas.h"

namespace {

using Fn = std::function<std::uint32_t(std::uint32_t p, std::uint32_t s, std::uint32_t d)>;

// A 2 x 2 memory bitmap of raw 32-bit values (top-down).
struct Tile {
  // Index i goes to column i % 2 and row i / 2, so values[2] is the bottom-left pixel. The tests
  // read results back with the same mapping.
  explicit Tile(const std::uint32_t (&values)[4]) : canvas(2, 2) {
    for (int i = 0; i < 4; ++i) canvas.SetRaw(i % 2, i / 2, values[i]);
  }
  TestCanvas canvas;
};

TEST(RasterOps, EveryNamedCodeOnTwoByTwoBitmaps) {
  // Expected values written from each operation's reverse-Polish name, over all 32 bits.
  struct Case {
    DWORD rop;
    const char* name;
    // Takes pattern, source and destination as whole pixel values, so the alpha byte goes through
    // the operation like the colour bytes.
    Fn expected;
  };
  // The names read as reverse Polish: operands P, S and D, then a, o, x and n for and, or, xor and
  // not. PSDPxax is therefore p ^ (s & (d ^ p)). For pixel 1, d ^ p is 0xFF33CCF0, the and with s
  // gives 0x8033CCF0, and the last xor with p gives 0x800000FF.
  const Case cases[] = {
      {SRCCOPY, "S", [](auto, auto s, auto) { return s; }},
      {SRCAND, "DSa", [](auto, auto s, auto d) { return d & s; }},
      {SRCPAINT, "DSo", [](auto, auto s, auto d) { return d | s; }},
      {SRCINVERT, "DSx", [](auto, auto s, auto d) { return d ^ s; }},
      {DSTINVERT, "Dn", [](auto, auto, auto d) { return ~d; }},
      {PATCOPY, "P", [](auto p, auto, auto) { return p; }},
      {PATINVERT, "DPx", [](auto p, auto, auto d) { return d ^ p; }},
      {MERGECOPY, "PSa", [](auto p, auto s, auto) { return p & s; }},
      {0x220326, "DSna", [](auto, auto s, auto d) { return d & ~s; }},
      {0x200F09, "PDSnaa", [](auto p, auto s, auto d) { return p & d & ~s; }},
      {0xEE0086, "DSo", [](auto, auto s, auto d) { return d | s; }},
      {0x550009, "Dn", [](auto, auto, auto d) { return ~d; }},
      {0xB8074A, "PSDPxax", [](auto p, auto s, auto d) { return p ^ (s & (d ^ p)); }},
      {0xE20746, "DSPDxax", [](auto p, auto s, auto d) { return d ^ (s & (p ^ d)); }},
      {SRCERASE, "SDna", [](auto, auto s, auto d) { return s & ~d; }},
      {NOTSRCCOPY, "Sn", [](auto, auto s, auto) { return ~s; }},
      {MERGEPAINT, "DSno", [](auto, auto s, auto d) { return d | ~s; }},
      {PATPAINT, "DPSnoo", [](auto p, auto s, auto d) { return d | p | ~s; }},
      {BLACKNESS, "0", [](auto, auto, auto) { return 0u; }},
      {WHITENESS, "1", [](auto, auto, auto) { return 0xFFFFFFFFu; }},
  };
  const std::uint32_t src[4] = {0x00FF00FF, 0x80FFFFFF, 0x00000000, 0x12345678};
  const std::uint32_t dst[4] = {0x00F0F0F0, 0xFF0000FF, 0x7F00FF00, 0x87654321};
  const COLORREF brush = RGB(0x33, 0xCC, 0x0F);   // pixel value 0x0033CC0F, alpha 0
  // Written out separately because a COLORREF keeps red in its low byte while a pixel keeps blue
  // there: the brush above is 0x000FCC33 as a COLORREF.
  const std::uint32_t p = 0x0033CC0F;
  for (const Case& c : cases) {
    // Both tiles are rebuilt for each code, since the transfer overwrites the destination that the
    // next expected value starts from.
    Tile s(src), d(dst);
    HBRUSH b = CreateSolidBrush(brush);
    HGDIOBJ old = SelectObject(d.canvas.dc(), b);
    ASSERT_TRUE(BitBlt(d.canvas.dc(), 0, 0, 2, 2, s.canvas.dc(), 0, 0, c.rop));
    // The brush has to leave the context before it is deleted.
    SelectObject(d.canvas.dc(), old);
    DeleteObject(b);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(d.canvas.Raw(i % 2, i / 2), c.expected(p, src[i], dst[i])) << c.name << " pixel " << i;
  }
}

TEST(RasterOps, PatBltWithAPatternBrush) {
  TestCanvas canvas(4, 1, kBlack);
  const std::uint32_t cells[2] = {0x00FF0000, 0x000000FF};
  HBITMAP bm = CreateBitmap(2, 1, 1, 32, cells);
  HBRUSH brush = CreatePatternBrush(bm);
  SelectObject(canvas.dc(), brush);
  // On a black canvas the xor leaves the pattern itself. The two cells repeat across the four
  // pixels, so x = 3 shows cell 3 % 2 = 1, the blue one.
  ASSERT_TRUE(PatBlt(canvas.dc(), 0, 0, 4, 1, PATINVERT));
  EXPECT_EQ(canvas.Raw(0, 0), 0x00FF0000u);
  EXPECT_EQ(canvas.Raw(3, 0), 0x000000FFu);
  EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 4, 1, SRCCOPY));   // PatBlt takes no source
  // Selecting a stock brush releases the pattern brush, so that it can be deleted while the canvas
  // still has its context.
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  DeleteObject(bm);
}

TEST(RasterOps, MonochromeAndColourConversion) {
  // Colour to monochrome: the source context's background colour becomes white, the rest black.
  TestCanvas colour(2, 2);
  colour.SetRaw(0, 0, 0x00112233);
  colour.SetRaw(1, 0, 0x00445566);
  colour.SetRaw(0, 1, 0x00112233);
  colour.SetRaw(1, 1, 0x80112233);   // alpha takes no part in the match
  HDC monoDc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(2, 2, 1, 1, nullptr);
  SelectObject(monoDc, mono);
  // The background colour belongs to the source context here, and it acts as the key that decides
  // which pixels turn white.
  SetBkColor(colour.dc(), RGB(0x11, 0x22, 0x33));
  ASSERT_TRUE(BitBlt(monoDc, 0, 0, 2, 2, colour.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(monoDc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(monoDc, 1, 0), kBlack);
  EXPECT_EQ(GetPixel(monoDc, 0, 1), kWhite);
  EXPECT_EQ(GetPixel(monoDc, 1, 1), kWhite);

  // Monochrome to colour: 0 bits take the destination's text colour, 1 bits its background.
  TestCanvas target(2, 2);
  SetTextColor(target.dc(), kRed);
  SetBkColor(target.dc(), kBlue);
  // The mask still holds white everywhere but (1, 0), so that pixel alone takes the red text
  // colour and the others take the blue background.
  ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 2, 2, monoDc, 0, 0, SRCCOPY));
  EXPECT_EQ(target.At(0, 0), kBlue);
  EXPECT_EQ(target.At(1, 0), kRed);

  // The transparent-copy idiom built on it: mask from the key colour, then DSna / DSo.
  TestCanvas image(2, 2);
  image.SetRaw(0, 0, 0x00FF00FF);   // magenta: transparent
  image.SetRaw(1, 0, 0x0000FF00);
  image.SetRaw(0, 1, 0x00FF00FF);
  image.SetRaw(1, 1, 0x000000FF);
  // Magenta becomes the key, so the copy below turns the transparent pixels white in the mask and
  // the others black.
  SetBkColor(image.dc(), RGB(255, 0, 255));
  BitBlt(monoDc, 0, 0, 2, 2, image.dc(), 0, 0, SRCCOPY);   // mask: white where transparent
  TestCanvas screen(2, 2, kRed);
  SetTextColor(screen.dc(), kBlack);
  SetBkColor(screen.dc(), kWhite);
  // White mask bits expand to 0xFFFFFF and keep the screen; black ones expand to 0 and clear it.
  // Black text and white background on the screen context are what make the and work this way.
  BitBlt(screen.dc(), 0, 0, 2, 2, monoDc, 0, 0, SRCAND);             // holes where the image shows
  SetTextColor(image.dc(), kBlack);
  SetBkColor(image.dc(), kWhite);
  // Here the image is the destination, so its own text and background colours expand the mask.
  // DSna is d & ~s: white mask pixels clear the image, black ones leave it as it was.
  BitBlt(image.dc(), 0, 0, 2, 2, monoDc, 0, 0, 0x220326);            // image black where transparent
  // At each pixel one side is now black, so the or simply joins them: at (0, 0) red with black
  // gives red, at (1, 0) black with green gives green.
  BitBlt(screen.dc(), 0, 0, 2, 2, image.dc(), 0, 0, SRCPAINT);
  EXPECT_EQ(screen.At(0, 0), kRed);
  EXPECT_EQ(screen.At(1, 0), kGreen);
  EXPECT_EQ(screen.At(0, 1), kRed);
  EXPECT_EQ(screen.At(1, 1), kBlue);
  DeleteDC(monoDc);
  DeleteObject(mono);
}

TEST(RasterOps, AlphaByteAsTheDrawingLeavesIt) {
  TestCanvas canvas(4, 1, kWhite);
  canvas.SetRaw(0, 0, 0xFF00FF00);
  HBRUSH red = CreateSolidBrush(kRed);
  TRect r{0, 0, 1, 1};
  FillRect(canvas.dc(), &r, red);   // GDI drawing writes alpha 0
  EXPECT_EQ(canvas.Raw(0, 0), 0x00FF0000u);
  DeleteObject(red);
  // SRCCOPY between 32-bit surfaces keeps the source's alpha.
  TestCanvas source(1, 1);
  source.SetRaw(0, 0, 0x80402010);
  BitBlt(canvas.dc(), 1, 0, 1, 1, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Raw(1, 0), 0x80402010u);
  // A 24-bit source has no alpha: it arrives as 0.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* raw = nullptr;
  HBITMAP dib24 = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
  auto* bits = static_cast<std::uint8_t*>(raw);
  // A 24-bit pixel is stored blue, green, red, so these bytes are the colour 0x302010.
  bits[0] = 0x10, bits[1] = 0x20, bits[2] = 0x30;
  HDC dc24 = CreateCompatibleDC(nullptr);
  SelectObject(dc24, dib24);
  // The target starts with alpha 0xFF, so the 0 expected below can only come from the copy.
  canvas.SetRaw(2, 0, 0xFFFFFFFF);
  BitBlt(canvas.dc(), 2, 0, 1, 1, dc24, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Raw(2, 0), 0x00302010u);
  DeleteDC(dc24);
  DeleteObject(dib24);
}

// Rounds halves up and caps at 255, so 127.5 becomes 128. The arguments here are never negative,
// which the conversion to unsigned relies on.
std::uint32_t Round255(double v) { return std::uint32_t(std::min(255.0, std::floor(v + 0.5))); }

TEST(RasterOps, AlphaBlendFollowsTheDocumentedFormulas) {
  // The third source pixel has alpha 0 but full colour, more than a premultiplied pixel can hold.
  // With constant 255 its red sum is 255 + 0x20, which makes the cap at 255 matter.
  const std::uint32_t src[4] = {0xFF102030, 0x80402000, 0x00FFFFFF, 0x40404040};
  const std::uint32_t dst[4] = {0x00FFFFFF, 0xFF808080, 0x10203040, 0xFF000000};
  struct Case {
    BYTE constant;
    BYTE format;
  };
  // The constant is tried with and without per-pixel alpha. In Case{0, 0} the source contributes
  // nothing and the destination must come back unchanged.
  for (const Case c : {Case{255, AC_SRC_ALPHA}, Case{128, AC_SRC_ALPHA}, Case{128, 0}, Case{0, 0}, Case{200, 0}}) {
    Tile s(src), d(dst);
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, c.constant, c.format};
    ASSERT_TRUE(AlphaBlend(d.canvas.dc(), 0, 0, 2, 2, s.canvas.dc(), 0, 0, 2, 2, bf));
    for (int i = 0; i < 4; ++i) {
      std::uint32_t expected = 0;
      // The source's alpha scaled by the constant, rounded before use. Only the AC_SRC_ALPHA
      // branch reads it; the other weights the destination by the constant alone.
      const std::uint32_t sa = Round255(((src[i] >> 24) & 0xFF) * c.constant / 255.0);
      for (int k = 0; k < 4; ++k) {
        const double sv = (src[i] >> (8 * k)) & 0xFF, dv = (dst[i] >> (8 * k)) & 0xFF;
        // Each product is rounded on its own before the sum. For pixel 1 with constant 128 and
        // source alpha, sa is 64; red is round(64 * 128 / 255) = 32 plus round(128 * 191 / 255) =
        // 96, giving 128.
        const std::uint32_t v = c.format == AC_SRC_ALPHA
                                    ? std::min(255u, Round255(sv * c.constant / 255.0) + Round255(dv * (255 - sa) / 255.0))
                                    : std::min(255u, Round255(sv * c.constant / 255.0) + Round255(dv * (255 - c.constant) / 255.0));
        expected |= v << (8 * k);
      }
      EXPECT_EQ(d.canvas.Raw(i % 2, i / 2), expected) << int(c.constant) << "/" << int(c.format) << " pixel " << i;
    }
  }
  // A source rectangle outside the source bitmap fails and draws nothing.
  Tile s(src), d(dst);
  // The source rectangle covers columns 1 and 2, but the bitmap ends after column 1.
  EXPECT_FALSE(AlphaBlend(d.canvas.dc(), 0, 0, 2, 2, s.canvas.dc(), 1, 0, 2, 2, {AC_SRC_OVER, 0, 255, 0}));
  EXPECT_EQ(d.canvas.Raw(0, 0), dst[0]);
}

TEST(RasterOps, GradientFillFollowsTheDocumentedRounding) {
  TestCanvas canvas(7, 5);
  // Vertex colours are 16 bits per channel, with the visible byte on top. Red rises from 0x10 to
  // 0xF0, green falls from 0xFF to 0 and blue rises from 0 to 0x80, so both directions of change
  // are covered.
  TRIVERTEX v[2] = {{0, 0, 0x1000, 0xFF00, 0x0000, 0x0000}, {7, 5, 0xF000, 0x0000, 0x8000, 0x0000}};
  GRADIENT_RECT rect{0, 1};
  ASSERT_TRUE(GradientFill(canvas.dc(), v, 2, &rect, 1, GRADIENT_FILL_RECT_H));
  for (int x = 0; x < 7; ++x) {
    // The step divides by the width 7, not by 6, so the last column stops short of the end colour:
    // at x = 6 red is 0x1000 + 0xC000 = 0xD000, byte 0xD0 rather than 0xF0.
    const std::uint32_t r = (0x1000 + (0xF000 - 0x1000) * x / 7) >> 8;
    // The difference is negative here, and integer division truncates it towards zero before the
    // shift takes the top byte.
    const std::uint32_t g = (0xFF00 + (0 - 0xFF00) * x / 7) >> 8;
    const std::uint32_t b = (0 + 0x8000 * x / 7) >> 8;
    EXPECT_EQ(canvas.Raw(x, 3), r << 16 | g << 8 | b) << x;
  }
  ASSERT_TRUE(GradientFill(canvas.dc(), v, 2, &rect, 1, GRADIENT_FILL_RECT_V));
  // At() gives a COLORREF, with red in the low byte, whereas Raw() has red in bits 16 to 23.
  // Vertically the divisor is the height 5, so y = 1 gives 15564 >> 8 = 0x3C.
  for (int y = 0; y < 5; ++y) EXPECT_EQ(canvas.At(6, y) & 0xFF, DWORD((0x1000 + 0xE000 * y / 5) >> 8)) << y;
  // Vertices given right to left run the gradient from the right.
  TRIVERTEX swapped[2] = {v[1], v[0]};
  ASSERT_TRUE(GradientFill(canvas.dc(), swapped, 2, &rect, 1, GRADIENT_FILL_RECT_H));
  // The steps are counted from the right edge, so column 6 is step 0 and has the full 0xF0, while
  // column 0 is step 6 and has 0x30. Sorting the vertices and filling from the left would give
  // 0xD0 and 0x10 instead.
  EXPECT_EQ(canvas.Raw(6, 0) >> 16 & 0xFF, 0xF0u);
  EXPECT_EQ(canvas.Raw(0, 0) >> 16 & 0xFF, DWORD((0xF000 - 0xE000 * 6 / 7) >> 8));
  // Index 2 lies past the two vertices passed in, so the whole call must fail.
  GRADIENT_RECT bad{0, 2};
  EXPECT_FALSE(GradientFill(canvas.dc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
  // Clipped, each pixel still takes its place's colour, and nothing outside the clip changes.
  TestCanvas clipped(7, 5, kBlack);
  IntersectClipRect(clipped.dc(), 2, 1, 5, 4);
  ASSERT_TRUE(GradientFill(clipped.dc(), v, 2, &rect, 1, GRADIENT_FILL_RECT_H));
  // The vertical fill covers the horizontal one, so the loop below checks the vertical colours
  // alone.
  ASSERT_TRUE(GradientFill(clipped.dc(), v, 2, &rect, 1, GRADIENT_FILL_RECT_V));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
      // The colour depends on the place in the whole rectangle, not in the clip: the first visible
      // row, y = 1, has red 0x3C, not the starting 0x10.
      EXPECT_EQ(clipped.Raw(x, y) >> 16 & 0xFF, inside ? DWORD((0x1000 + 0xE000 * y / 5) >> 8) : 0u) << x << "," << y;
    }
  ASSERT_TRUE(GradientFill(clipped.dc(), v, 2, &rect, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(clipped.Raw(3, 2) >> 16 & 0xFF, DWORD((0x1000 + 0xE000 * 3 / 7) >> 8));
}

TEST(RasterOps, StretchModes) {
  // A 4 x 1 source shrunk to 2 x 1, enlarged to 8 x 1, and mirrored.
  TestCanvas source(4, 1);
  const std::uint32_t px[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  for (int i = 0; i < 4; ++i) source.SetRaw(i, 0, px[i]);
  struct Case {
    // A negative width mirrors the picture. The expected pixels are listed from target column 0 in
    // every case.
    int mode, width;
    std::vector<std::uint32_t> expected;
  };
  // Shrinking to 2 merges px[0] with px[1] and px[2] with px[3]. COLORONCOLOR keeps the first of
  // each pair, BLACKONWHITE ands them and WHITEONBLACK ors them. HALFTONE averages each channel:
  // 255 and 0 give 127.5, rounded up to 0x80.
  const Case cases[] = {
      {COLORONCOLOR, 2, {px[0], px[2]}},
      {BLACKONWHITE, 2, {px[0] & px[1], px[2] & px[3]}},
      {WHITEONBLACK, 2, {px[0] | px[1], px[2] | px[3]}},
      {HALFTONE, 2, {0x00808000, 0x008080FF}},   // the average of each pair, rounded
      {COLORONCOLOR, 8, {px[0], px[0], px[1], px[1], px[2], px[2], px[3], px[3]}},
      {COLORONCOLOR, -4, {px[3], px[2], px[1], px[0]}},
  };
  for (const Case& c : cases) {
    TestCanvas target(8, 1, kBlack);
    SetStretchBltMode(target.dc(), c.mode);
    // A mirrored transfer extends leftwards from x, so width -4 starts at 4 and fills columns 0 to
    // 3.
    const int x = c.width < 0 ? -c.width : 0;
    ASSERT_TRUE(StretchBlt(target.dc(), x, 0, c.width, 1, source.dc(), 0, 0, 4, 1, SRCCOPY));
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(target.Raw(int(i), 0), c.expected[i]) << c.mode << " width " << c.width << " pixel " << i;
  }
}

TEST(RasterOps, BlitWithinOneSurfaceReadsTheOriginalPixels) {
  TestCanvas canvas(6, 1);
  for (int i = 0; i < 6; ++i) canvas.SetRaw(i, 0, std::uint32_t(i + 1));
  // Source and destination overlap, shifted by one. A plain left-to-right copy would read pixels
  // it had just written and spread the first value, 1, along the row; the right result is 1, 2, 3,
  // 4, 5 from column 1 on.
  ASSERT_TRUE(BitBlt(canvas.dc(), 1, 0, 5, 1, canvas.dc(), 0, 0, SRCCOPY));
  for (int i = 1; i < 6; ++i) EXPECT_EQ(canvas.Raw(i, 0), std::uint32_t(i)) << i;
  // Source pixels outside the source bitmap leave the destination alone.
  TestCanvas small(2, 2, kRed), big(4, 4, kBlue);
  BitBlt(big.dc(), 0, 0, 4, 4, small.dc(), 0, 0, SRCCOPY);
  // (1, 1) is the last pixel the 2 x 2 source covers; (2, 2) is the first diagonal one beyond it.
  EXPECT_EQ(big.At(1, 1), kRed);
  EXPECT_EQ(big.At(2, 2), kBlue);
}

// A memory context on a DIB section of `bits` per pixel whose pixel (x, y) is PixelOf(x, y, seed).
class Numbered {
 public:
  Numbered(int width, int height, int bits, int seed) {
    BITMAPINFO info{};
    // The negative height makes the section top-down, and the bit count is the only thing that
    // differs between the depths tested.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, WORD(bits), BI_RGB, 0, 0, 0, 0, 0};
    void* unused = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &unused, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    // Filled through SetPixel rather than the raw bits, so the same loop serves 24-bit and 32-bit
    // sections without knowing their row layout.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc_, x, y, PixelOf(x, y, seed));
  }
  // The order matters: the bitmap must be out of the context before it is deleted, so the
  // context's first bitmap goes back in and the context is deleted first.
  ~Numbered() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  // Red and green give the position and blue gives the seed, so a pixel from the wrong place or
  // the wrong surface shows up. The largest surface used is 12 x 9, which keeps red at 89 and
  // green at 64 or below, within a byte.
  static COLORREF PixelOf(int x, int y, int seed) { return RGB(x * 8 + seed, y * 8, seed); }
  HDC dc() const { return dc_; }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_;
};

TEST(RasterOps, SourceCopyBetweenSurfacesHonoursClipOriginsAndTheSourceBounds) {
  // Each destination pixel gets the source pixel under it where the clip lets it and the source
  // image has one; every other pixel keeps its own.
  struct Case {
    int dstBits, srcBits;
    TPoint origin;     // the destination's window origin
    int srcX, srcY;    // the source corner of the copy (logical = surface for the source)
  };
  // Equal and mixed depths, with source corners that are negative on one axis or run past the 7 x
  // 7 source at the far side, so each edge of the source gets to cut the copy.
  const Case cases[] = {
      {32, 32, {0, 0}, 0, 0},  {24, 24, {0, 0}, 1, 2},  {32, 32, {2, -1}, -3, 1},
      {24, 24, {-1, 0}, 4, -2}, {32, 24, {0, 0}, 1, 1},  {24, 32, {1, 1}, -1, 3},
  };
  constexpr int kWidth = 12, kHeight = 9, kSource = 7;
  for (const Case& c : cases) {
    // Seed 1 marks the destination and seed 3 the source, so blue alone tells whether a pixel was
    // copied.
    Numbered dst(kWidth, kHeight, c.dstBits, 1), src(kSource, kSource, c.srcBits, 3);
    SetWindowOrgEx(dst.dc(), c.origin.X, c.origin.Y, nullptr);
    // Adding the origin to each logical coordinate cancels it out: on the surface the clip is
    // columns 1 to 9 and rows 1 to 7 in all cases, and one expectation serves them all.
    IntersectClipRect(dst.dc(), c.origin.X + 1, c.origin.Y + 1, c.origin.X + 10, c.origin.Y + 8);
    ExcludeClipRect(dst.dc(), c.origin.X + 4, c.origin.Y + 3, c.origin.X + 6, c.origin.Y + 5);
    ASSERT_TRUE(BitBlt(dst.dc(), c.origin.X + 2, c.origin.Y + 1, 8, 7, src.dc(), c.srcX, c.srcY, SRCCOPY));
    // The origin and the clip are reset before reading, because GetPixel takes logical coordinates
    // and does not return pixels outside the clip.
    SetWindowOrgEx(dst.dc(), 0, 0, nullptr);
    SelectClipRgn(dst.dc(), nullptr);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool clipped = x >= 1 && x < 10 && y >= 1 && y < 8 && !(x >= 4 && x < 6 && y >= 3 && y < 5);
        // Surface pixel (2, 1) is the destination corner, so it maps to the source corner. With a
        // source corner of -3, 1 the columns 2 to 4 fall left of the source, and column 5 is the
        // first to be copied, from source column 0.
        const int sx = c.srcX + x - 2, sy = c.srcY + y - 1;
        // The right and bottom edges of the copy need no test of their own: it ends at column 10
        // and row 8, just where the clip does.
        const bool copied = clipped && x >= 2 && y >= 1 && sx >= 0 && sy >= 0 && sx < kSource && sy < kSource;
        EXPECT_EQ(GetPixel(dst.dc(), x, y), copied ? Numbered::PixelOf(sx, sy, 3) : Numbered::PixelOf(x, y, 1))
            << c.dstBits << " from " << c.srcBits << " bits, source corner " << c.srcX << "," << c.srcY
            << ", pixel " << x << "," << y;
      }
  }
}

TEST(RasterOps, SolidFillsHonourTheClipAndTheOriginOnEitherDepth) {
  // A solid colour copied by FillRect or PatBlt lands exactly on the rectangle inside the clip (a
  // rectangle with a hole); every other pixel keeps its own.  32-bit surfaces fill rows in place,
  // 24-bit ones go through spans: both give the same pixels.
  struct Case {
    int bits;
    TPoint origin;
    bool patBlt;
  };
  const Case cases[] = {{32, {0, 0}, false}, {24, {0, 0}, false}, {32, {2, -1}, true}, {24, {-1, 2}, true}};
  constexpr int kWidth = 12, kHeight = 9;
  const COLORREF kFill = RGB(10, 200, 30);
  for (const Case& c : cases) {
    Numbered dst(kWidth, kHeight, c.bits, 1);
    SetWindowOrgEx(dst.dc(), c.origin.X, c.origin.Y, nullptr);
    IntersectClipRect(dst.dc(), c.origin.X + 1, c.origin.Y + 1, c.origin.X + 10, c.origin.Y + 8);
    ExcludeClipRect(dst.dc(), c.origin.X + 4, c.origin.Y + 3, c.origin.X + 6, c.origin.Y + 5);
    const HBRUSH brush = CreateSolidBrush(kFill);
    // On the surface this is columns 2 to 10 and rows 0 to 5, so the clip trims the top row and
    // the last column, while the left and bottom edges lie inside it.
    const TRect fill{c.origin.X + 2, c.origin.Y, c.origin.X + 11, c.origin.Y + 6};
    // PatBlt paints with the brush selected in the context, while FillRect is handed its brush, so
    // only this branch selects and restores.
    if (c.patBlt) {
      const HGDIOBJ old = SelectObject(dst.dc(), brush);
      ASSERT_TRUE(PatBlt(dst.dc(), fill.Left, fill.Top, fill.Right - fill.Left, fill.Bottom - fill.Top, PATCOPY));
      SelectObject(dst.dc(), old);
    } else {
      ASSERT_TRUE(FillRect(dst.dc(), &fill, brush));
    }
    DeleteObject(brush);
    SetWindowOrgEx(dst.dc(), 0, 0, nullptr);
    SelectClipRgn(dst.dc(), nullptr);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool clipped = x >= 1 && x < 10 && y >= 1 && y < 8 && !(x >= 4 && x < 6 && y >= 3 && y < 5);
        // Only the left and bottom edges of the fill are tested, since the clip is tighter than
        // the fill at the top and on the right.
        const bool filled = clipped && x >= 2 && y < 6;
        EXPECT_EQ(GetPixel(dst.dc(), x, y), filled ? kFill : Numbered::PixelOf(x, y, 1))
            << c.bits << " bits, PatBlt " << c.patBlt << ", pixel " << x << "," << y;
      }
  }
}

TEST(RasterOps, TransparentBltSkipsTheKeyColour) {
  TestCanvas source(2, 1), target(4, 2, kBlue);
  source.SetRaw(0, 0, 0x00FF00FF);
  source.SetRaw(1, 0, 0x00FF0000);
  // The picture is doubled in both directions, so the magenta pixel covers columns 0 and 1, which
  // stay blue, and the red one covers columns 2 and 3.
  ASSERT_TRUE(TransparentBlt(target.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(target.At(0, 0), kBlue);
  EXPECT_EQ(target.At(1, 1), kBlue);
  EXPECT_EQ(target.At(2, 0), kRed);
  EXPECT_EQ(target.At(3, 1), kRed);
}

}  // namespace
