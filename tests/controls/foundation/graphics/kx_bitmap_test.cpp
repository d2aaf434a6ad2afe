// The control library's bitmaps: every pixel operation on a small bitmap with a key pixel and a
// key colour (weights, halves to even), BlendPixel, the eight turns and mirrors, key pixels and
// batched change reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "controls/foundation/graphics/kx_bitmap.h"
#include "controls/foundation/graphics/kx_pixels.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/system/system_parameters.h"

namespace {

// The alpha of 0x80 is neither 0 nor 0xFF, so the tables below can tell a key pixel left alone
// (0x80123456) from one forced opaque (0xFF123456).
constexpr std::uint32_t kBitmapKey = 0x80123456;
// The key pixel; (3, 1, 44) opaque, whose grey is 6.5; red with alpha 0; (9, 3, 132) at alpha 128,
// whose grey is 19.5; lime at alpha 0x7F, a key colour.
const TRGBColors kPixels = {kBitmapKey, 0xFF03012C, 0x00FF0000, 0x80090384, 0x7F00FF00};

// The operations change the pixels in place, so a test takes a fresh sample for each case. The
// lime pixel counts as transparent through AddKeyColor, although it differs from the key pixel.
std::unique_ptr<TkxBitmap> SampleBitmap() {
  auto bitmap = std::make_unique<TkxBitmap>(5, 1);
  bitmap->SetKeyPixel(kBitmapKey);
  bitmap->AddKeyColor(clLime);
  bitmap->WritePixels(kPixels);
  return bitmap;
}

TEST(PixelOperations, EachOperationOnEveryKindOfPixel) {
  // The button shadow is pinned to grey 128 so that the expected values don't depend on the
  // system's colours.
  const int index = COLOR_BTNSHADOW;
  const COLORREF shadow = RGB(128, 128, 128);
  SetSysColors(1, &index, &shadow);
  // Some rows worked out: Lighten keeps 0.7 of a channel and adds 76.5, so 44 gives 30.8 + 76.5 =
  // 107.3, or 0x6B. Disable keeps 0.3 of the grey, so greys 6 and 76 come out 21 apart, as 121 and
  // 142. AverageGrey divides the plain sum by three: (9 + 3 + 132) / 3 = 48, or 0x30. SetAlpha
  // changes just the pixel whose alpha is 0, while Opaque forces 0xFF on key pixels too.
  const struct {
    TkxPixelOperation operation;
    TRGBColors expected;
  } kCases[] = {
      {TkxPixelOperation::Lighten, {kBitmapKey, 0xFF4F4D6B, 0x4DFF4D4D, 0xA6534FA9, 0x7F00FF00}},
      {TkxPixelOperation::Disable, {kBitmapKey, 0xFF797979, 0xB38E8E8E, 0xD97D7D7D, 0x7F00FF00}},
      {TkxPixelOperation::AverageGrey, {kBitmapKey, 0xFF101010, 0x00555555, 0x80303030, 0x7F00FF00}},
      {TkxPixelOperation::Opaque, {0xFF123456, 0xFF03012C, 0xFFFF0000, 0xFF090384, 0xFF00FF00}},
      {TkxPixelOperation::Mask, {0xFFFFFFFF, 0, 0, 0, 0xFFFFFFFF}},
      // 6.5 rounds to 6 and 19.5 to 20: halves go to the even neighbour.
      {TkxPixelOperation::Grey, {kBitmapKey, 0xFF060606, 0x004C4C4C, 0x80141414, 0x7F00FF00}},
      // Red weighs 0.0729 (255 gives 19) and blue 0.2125 ((9, 3, 132) gives 31).
      {TkxPixelOperation::WeightedGrey, {kBitmapKey, 0xFF0A0A0A, 0x00131313, 0x801F1F1F, 0x7F00FF00}},
      {TkxPixelOperation::SetAlpha, {kBitmapKey, 0xFF03012C, 0xFFFF0000, 0x80090384, 0x7F00FF00}},
      {TkxPixelOperation::Fill, {kBitmapKey, kBitmapKey, kBitmapKey, kBitmapKey, kBitmapKey}},
  };
  for (const auto& c : kCases) {
    const std::unique_ptr<TkxBitmap> bitmap = SampleBitmap();
    bitmap->ApplyPixelOperation(c.operation);
    const TRGBColors pixels = bitmap->ReadPixels();
    for (std::size_t i = 0; i < pixels.size(); ++i)
      EXPECT_EQ(pixels[i], c.expected[i]) << "operation " << int(c.operation) << " pixel " << i << std::hex
                                          << " got " << pixels[i];
  }
  // The system colours are shared by the whole process. The checks above are EXPECTs, so a failing
  // one still reaches this reset.
  gdi::ResetSysColors();
}

TEST(BlendPixel, ConstantAlphaScalesTheSourcesOwn) {
  // Source channels and source alpha are both scaled by alpha / 255, then added to the destination
  // times what the scaled source alpha leaves. For 0xFF808080 at 64 over nothing, 255 becomes 64
  // (0x40) and 128 becomes 32 (0x20).
  const struct {
    std::uint32_t source, destination;
    Byte alpha;
    std::uint32_t expected;
  } kCases[] = {
      {0xFF0000FF, 0xFF00FF00, 255, 0xFF0000FF},   // opaque source replaces
      {0xFF0000FF, 0xFF00FF00, 0, 0xFF00FF00},     // constant alpha 0 keeps the destination
      {0x000000FF, 0xFF00FF00, 255, 0xFF00FFFF},   // alpha 0 adds (the source counts as premultiplied)
      {0xFF808080, 0xFF000000, 128, 0xFF404040},
      {0xFFFFFFFF, 0xFFFFFFFF, 255, 0xFFFFFFFF},   // capped at 255
      {0xFF808080, 0x00000000, 64, 0x40202020},
  };
  for (const auto& c : kCases) {
    std::uint32_t destination = c.destination;
    BlendPixel(c.source, destination, c.alpha);
    EXPECT_EQ(destination, c.expected) << std::hex << c.source << " over " << c.destination << " at " << int(c.alpha);
  }
  // Both halves are needed: 6.5 to 6 rules out rounding halves up, and 7.5 to 8 rules out cutting
  // the fraction off.
  EXPECT_EQ(RoundChannel(6.5), 6);
  EXPECT_EQ(RoundChannel(7.5), 8);
  EXPECT_EQ(RoundChannel(254.6), 255);
  EXPECT_EQ(RoundChannel(300), 255);
}

// 1 2 3 / 4 5 6 as pixel values.
TRGBColors Rotated(Integer Turn, bool Mirror, Integer& Width, Integer& Height) {
  TkxBitmap bitmap(3, 2);
  bitmap.WritePixels({4, 5, 6, 1, 2, 3});   // bottom-up rows
  bitmap.RotateFlip(Turn, Mirror);
  // The size is read after the turn, because turns 1 and 2 exchange width and height.
  Width = bitmap.Width();
  Height = bitmap.Height();
  // With true the rows come back top-down, the opposite of the order in which WritePixels took
  // them.
  return ReadBitmapPixels(&bitmap, true);
}

TEST(RotateFlip, AllEightTurnsAndMirrors) {
  // Turn 1 is a quarter turn counter-clockwise, 2 a quarter turn clockwise and 3 a half turn. The
  // mirror comes after the turn and reverses the order of the rows: turn 1 gives 3 6 / 2 5 / 1 4,
  // and mirrored 1 4 / 2 5 / 3 6.
  const struct {
    Integer turn;
    bool mirror;
    Integer width, height;
    TRGBColors expected;   // top-down
  } kCases[] = {
      {0, false, 3, 2, {1, 2, 3, 4, 5, 6}}, {0, true, 3, 2, {4, 5, 6, 1, 2, 3}},
      {1, false, 2, 3, {3, 6, 2, 5, 1, 4}}, {1, true, 2, 3, {1, 4, 2, 5, 3, 6}},
      {2, false, 2, 3, {4, 1, 5, 2, 6, 3}}, {2, true, 2, 3, {6, 3, 5, 2, 4, 1}},
      {3, false, 3, 2, {6, 5, 4, 3, 2, 1}}, {3, true, 3, 2, {3, 2, 1, 6, 5, 4}},
  };
  for (const auto& c : kCases) {
    Integer width = 0, height = 0;
    EXPECT_EQ(Rotated(c.turn, c.mirror, width, height), c.expected) << c.turn << " " << c.mirror;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST(TkxBitmap, ClearingFollowsTheKeyPixelsAlpha) {
  const std::unique_ptr<TkxBitmap> white = TkxBitmap::CreateWithKey(2, 2, 0xFFFFFFFF);
  EXPECT_EQ(white->ReadPixels(), TRGBColors(4, 0xFFFFFFFF));
  // With a key alpha of 0 the pixels are cleared to plain 0, not to the key's own colour 0x123456.
  const std::unique_ptr<TkxBitmap> black = TkxBitmap::CreateWithKey(2, 2, 0x00123456);
  EXPECT_EQ(black->ReadPixels(), TRGBColors(4, 0));
  EXPECT_FALSE(black->HasAlphaChannel());
  white->SetSize(3, 1);   // a new size is cleared too
  EXPECT_EQ(white->ReadPixels(), TRGBColors(3, 0xFFFFFFFF));
  EXPECT_EQ(white->PixelFormat(), pf32bit);
}

TEST(TkxBitmap, AKeyColourMakesThoseColoursTransparentAndTheRestOpaque) {
  TkxBitmap bitmap(3, 1);
  bitmap.WritePixels({0x00FF00FF, 0x00112233, 0x80445566});
  // The pixels are written first because setting the key colour works on what the bitmap already
  // holds. A pixel of another colour becomes opaque if its alpha is 0; the one at 0x80 keeps its
  // alpha.
  bitmap.SetKeyColor(clFuchsia);
  EXPECT_EQ(bitmap.KeyPixel(), 0x00FF00FFu);
  EXPECT_EQ(bitmap.ReadPixels(), (TRGBColors{0x00FF00FF, 0xFF112233, 0x80445566}));
  EXPECT_TRUE(bitmap.IsKeyPixel(0x7FFF00FF));   // by colour, whatever its alpha
  EXPECT_FALSE(bitmap.IsKeyPixel(0x00FF00FE));
  bitmap.ApplyPixelOperation(TkxPixelOperation::Mask);
  EXPECT_EQ(bitmap.ReadPixels(), (TRGBColors{0xFFFFFFFF, 0, 0}));
}

TEST(TkxCustomBitmap, ChangesWhileLockedAreReportedOnceWhenUnlocked) {
  TkxCustomBitmap bitmap(4, 4, pf24bit);
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
  EXPECT_EQ(bitmap.GetImageRect(), (TRect{0, 0, 4, 4}));
  int changes = 0;
  // Assigned after construction, so the count starts with the changes made below.
  bitmap.OnChange = [&changes](TObject*) { ++changes; };
  bitmap.LockChanges();
  bitmap.SetSize(8, 8);
  bitmap.Canvas()->FillRect({0, 0, 2, 2});
  EXPECT_EQ(changes, 0);
  // The resize and the painting, two changes under one lock, end in a single report.
  bitmap.UnlockChanges();
  EXPECT_EQ(changes, 1);
  bitmap.LockChanges();
  bitmap.UnlockChanges();
  EXPECT_EQ(changes, 1);
  bitmap.LockChanges();
  // Passing true asks for a report even though nothing changed under this lock; the pair before
  // it, without true, stayed silent.
  bitmap.UnlockChanges(true);
  EXPECT_EQ(changes, 2);
  bitmap.UnlockChanges();   // never below 0
  EXPECT_FALSE(bitmap.IsLocked());
  bitmap.SetWidth(9);   // Width goes through SetSize: one report
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(TkxCustomBitmap::CreateFromRect({5, 5, 8, 10})->GetImageRect(), (TRect{0, 0, 3, 5}));
}

}  // namespace
