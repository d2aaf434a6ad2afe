// Image-list effects probed pixel by pixel: a 4 x 4 image whose left column is transparent, a
// black pixel, a white pixel and red elsewhere, drawn over a white canvas.
#include "toolbar/support/rp_tb_image_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

constexpr TColor kMask = clFuchsia;
constexpr TColor Grey(Integer V) { return V | (V << 8) | (V << 16); }

class ToolbarImageEffectsTest : public uitest::UiTest {
 protected:
  ToolbarImageEffectsTest() : images_(new TCustomImageList(nullptr, 4, 4)) {
    TBitmap image;
    image.SetSize(4, 4);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect(TRect{0, 0, 4, 4});
    for (int y = 0; y < 4; ++y) image.Canvas()->SetPixels(0, y, kMask);
    image.Canvas()->SetPixels(1, 1, clBlack);
    image.Canvas()->SetPixels(2, 2, clWhite);
    images_->AddMasked(&image, kMask);
    canvas_.SetSize(8, 8);
  }
  // Draws on a fresh white canvas at (2, 2) and answers the canvas pixel over image pixel (x, y).
  void Draw(const std::function<void(TCanvas*, const TRect&)>& Effect) {
    canvas_.Canvas()->Brush()->SetColor(clWhite);
    canvas_.Canvas()->FillRect(TRect{0, 0, 8, 8});
    Effect(canvas_.Canvas(), TRect{2, 2, 8, 8});
  }
  TColor At(int x, int y) { return canvas_.Canvas()->Pixels(2 + x, 2 + y); }

  std::unique_ptr<TCustomImageList, TObjectDeleter> images_;
  TBitmap canvas_;
};

TEST_F(ToolbarImageEffectsTest, EffectsChangeOnlyTheImagePixels) {
  Draw([&](TCanvas* c, const TRect& r) { DrawImageSilhouette(c, r, images_.get(), 0, clBlue); });
  EXPECT_EQ(At(0, 0), clWhite);   // transparent column
  EXPECT_EQ(At(1, 1), clBlue);
  EXPECT_EQ(At(3, 3), clBlue);
  EXPECT_EQ(canvas_.Canvas()->Pixels(1, 1), clWhite);   // outside the work area

  Draw([&](TCanvas* c, const TRect& r) { DrawImageTinted(c, r, images_.get(), 0, clWhite, 178); });
  EXPECT_EQ(At(1, 1), Grey(76));   // (255 * 77 + 0 * 178) div 256
  EXPECT_EQ(At(0, 2), clWhite);

  Draw([&](TCanvas* c, const TRect& r) { DrawImageShaded(c, r, images_.get(), 0, 0); });
  EXPECT_EQ(At(1, 1), Grey(169));   // black: factor 170
  EXPECT_EQ(At(0, 0), clWhite);
  EXPECT_EQ(At(2, 2), clWhite);     // white on white changes nothing, so it is not shaded

  Draw([&](TCanvas* c, const TRect& r) { DrawImageHighContrast(c, r, images_.get(), 0, true); });
  EXPECT_EQ(At(1, 1), clWhite);    // dark becomes white (+32 stays white)
  EXPECT_EQ(At(2, 2), Grey(32));   // light becomes black, then 32 brighter
  EXPECT_EQ(At(3, 3), clWhite);   // red weighs as dark

  Draw([&](TCanvas* c, const TRect& r) { DrawImageBlended(c, r, images_.get(), 0, 128); });
  EXPECT_EQ(At(3, 3), (TColor{254 | (126 << 8) | (126 << 16)}));

  Draw([&](TCanvas* c, const TRect& r) { DrawImageDarkMask(c, r, images_.get(), 0, clGreen); });
  EXPECT_EQ(At(1, 1), clGreen);   // dark enough
  EXPECT_EQ(At(2, 2), clWhite);
  EXPECT_EQ(At(3, 3), clGreen);   // red weighs 76 * 255 < 46081
}

TEST_F(ToolbarImageEffectsTest, WorkAreaIsClippedToTheRectangle) {
  Draw([&](TCanvas* c, const TRect&) { DrawImageSilhouette(c, TRect{2, 2, 4, 4}, images_.get(), 0, clBlue); });
  EXPECT_EQ(At(1, 1), clBlue);
  EXPECT_EQ(At(3, 3), clWhite);
}

}  // namespace
