// The label's lettering, probed in the pictures the headless display saves.  Text is drawn without
// antialiasing, so each effect is checked against the ink of a plain label with the same caption
// and font, moved as the effect moves its copies: the probes hold for any font.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/label/kx_label.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/forms/form.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class LabelPaintTest : public UiTest {
 protected:
  LabelPaintTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 700, 400);
    form_->SetColor(clBtnFace);
    form_->Font()->SetName("Tahoma");
    form_->Font()->SetHeight(-15);
  }

  // A label of Caption in a font of FontHeight pixels, set up by Configure, and its picture.
  Picture Shot(const std::string& Caption, Integer FontHeight,
               const std::function<void(TkxLabel*)>& Configure = [](TkxLabel*) {}) {
    auto* label = new TkxLabel(form_);
    label->SetParent(form_);
    label->SetBounds(8, 8, 10, 10);
    label->Font()->SetHeight(FontHeight);
    label->SetCaption(Caption);
    Configure(label);
    driver_->Settle();
    Picture picture(*driver_, label, folder_);
    delete label;
    return picture;
  }
  Ink PlainInk(const std::string& Caption, Integer FontHeight) {
    return Shot(Caption, FontHeight).PixelsNotOf(background_);
  }

  TForm* form_;
  TempFolder folder_;
  const COLORREF background_ = ColorToRGB(clBtnFace), text_ = ColorToRGB(clWindowText);
  const COLORREF shadowed_ = ColorToRGB(clGrayText);
};

// Depth copies at the offsets (From, From) down to (To, To), each step one pixel.
Ink DiagonalCopies(const Ink& Plain, int From, int To) {
  Ink all;
  for (int k = To; k <= From; ++k) all = Joined(all, Shifted(Plain, k, k));
  return all;
}

TEST_F(LabelPaintTest, TheDepthEffectsDrawShiftedCopiesOfTheInkInTheShadowedColour) {
  const Ink plain = PlainInk("Wg", -20);
  ASSERT_GT(plain.size(), 40u);
  const auto effect = [&](TkxLabelEffect Effect, TkxLabelOrientation Orientation) {
    return Shot("Wg", -20, [&](TkxLabel* Label) {
      Label->Properties()->SetDepth(5);
      Label->Properties()->SetLabelEffect(Effect);
      Label->Properties()->SetOrientation(Orientation);
    });
  };
  const Picture extrude = effect(kxleExtrude, kxoRightBottom);
  EXPECT_EQ(extrude.PixelsOf(text_), plain);
  EXPECT_EQ(extrude.PixelsOf(shadowed_), Without(DiagonalCopies(plain, 5, 1), plain));

  const Picture cool = effect(kxleCool, kxoRightBottom);
  EXPECT_EQ(cool.PixelsOf(text_), plain);
  EXPECT_EQ(cool.PixelsOf(shadowed_), Without(Shifted(plain, 5, 5), plain));

  const Picture coolLeft = effect(kxleCool, kxoLeft);
  EXPECT_EQ(coolLeft.PixelsOf(text_), Shifted(plain, 5, 0));
  EXPECT_EQ(coolLeft.PixelsOf(shadowed_), Without(plain, Shifted(plain, 5, 0)));

  // Fun: the outermost copy one fifth of the way from the background to ShadowedColor, the
  // innermost ShadowedColor itself.
  const Picture fun = effect(kxleFun, kxoRightBottom);
  const Ink outermost = Without(Shifted(plain, 5, 5), Joined(DiagonalCopies(plain, 4, 1), plain));
  const Ink innermost = Without(Shifted(plain, 1, 1), plain);
  ASSERT_FALSE(outermost.empty());
  const COLORREF fifth = ColorToRGB(BlendColors(clBtnFace, clGrayText, 1, 5));
  for (const auto& [x, y] : outermost) ASSERT_EQ(fun.At(x, y), fifth) << x << "," << y;
  for (const auto& [x, y] : innermost) ASSERT_EQ(fun.At(x, y), shadowed_) << x << "," << y;
  EXPECT_EQ(fun.PixelsOf(text_), plain);
}

TEST_F(LabelPaintTest, RaisedLettersShowTheHighlightAndFromTwelvePointsTheShadow) {
  for (const Integer height : {-15, -16}) {   // 11 and 12 points
    SCOPED_TRACE(height);
    const Ink plain = PlainInk("Wg", height);
    const Picture raised =
        Shot("Wg", height, [](TkxLabel* Label) { Label->Properties()->SetLabelStyle(kxlsRaised); });
    const Ink text = Shifted(plain, 1, 1);
    EXPECT_EQ(raised.PixelsOf(text_), text);
    if (height == -15) {
      EXPECT_EQ(raised.PixelsOf(ColorToRGB(clBtnHighlight)), Without(plain, text));
    } else {
      const Ink shadow = Without(Shifted(plain, 2, 2), text);
      EXPECT_EQ(raised.PixelsOf(ColorToRGB(clBtnShadow)), shadow);
      EXPECT_EQ(raised.PixelsOf(ColorToRGB(clBtnHighlight)), Without(plain, Joined(text, shadow)));
    }
  }
}

TEST_F(LabelPaintTest, AnOutlineKeepsTheInsideOfAThickStrokeInTheBackground) {
  const auto bold = [](TkxLabel* Label) { Label->Font()->SetStyle(TFontStyles{fsBold}); };
  const Ink plain = Shot("I", -60, bold).PixelsNotOf(background_);
  const Picture outline = Shot("I", -60, [&](TkxLabel* Label) {
    bold(Label);
    Label->Properties()->SetLabelStyle(kxlsOutLine);
  });
  // Pixels two or more pixels inside the letter's ink on every side.
  Ink inside;
  for (const auto& [x, y] : plain) {
    bool deep = true;
    for (int dy = -2; dy <= 2 && deep; ++dy)
      for (int dx = -2; dx <= 2 && deep; ++dx) deep = plain.count({x + dx, y + dy}) != 0;
    if (deep) inside.insert({x, y});
  }
  ASSERT_GT(inside.size(), 20u);
  for (const auto& [x, y] : inside) ASSERT_EQ(outline.At(x, y), background_) << x << "," << y;
  const Ink stroke = outline.PixelsOf(text_);
  EXPECT_GT(stroke.size(), 40u);
  EXPECT_EQ(outline.PixelsNotOf(background_), stroke);
}

TEST_F(LabelPaintTest, AGlyphFillsTheLettersWithItsColoursOnly) {
  TBitmap glyph;
  glyph.SetSize(2, 1);
  glyph.Canvas()->SetPixels(0, 0, clRed);
  glyph.Canvas()->SetPixels(1, 0, clBlue);
  const Picture filled = Shot("W", -48, [&](TkxLabel* Label) { Label->Properties()->SetGlyph(&glyph); });
  const Ink ink = filled.PixelsNotOf(background_);
  const Ink red = filled.PixelsOf(ColorToRGB(clRed)), blue = filled.PixelsOf(ColorToRGB(clBlue));
  EXPECT_GT(red.size(), 40u);
  EXPECT_GT(blue.size(), 40u);
  EXPECT_EQ(Joined(red, blue), ink);
  // Tiles at whole multiples of the glyph's size: a column holds one colour.
  for (const auto& [x, y] : red) EXPECT_EQ(blue.count({x, y + 1}), 0u);
}

TEST_F(LabelPaintTest, ATransparentLabelShowsItsParent) {
  form_->SetColor(TColor(RGB(0, 128, 0)));
  const auto yellow = [](TkxLabel* Label) { Label->GetStyle()->SetColor(clYellow); };
  const Picture opaque = Shot("Wg", -20, yellow);
  const Picture transparent = Shot("Wg", -20, [&](TkxLabel* Label) {
    yellow(Label);
    Label->SetTransparent(true);
  });
  EXPECT_GT(opaque.PixelsOf(ColorToRGB(clYellow)).size(), 100u);
  EXPECT_TRUE(transparent.PixelsOf(ColorToRGB(clYellow)).empty());
  // The parent shows where the opaque label shows its colour (and in the ring around it).
  const COLORREF green = RGB(0, 128, 0);
  EXPECT_EQ(transparent.PixelsOf(green), Joined(opaque.PixelsOf(ColorToRGB(clYellow)), opaque.PixelsOf(green)));
}

TEST_F(LabelPaintTest, TextTurnedAQuarterReadsUpwardsInThePlainBoxTurned) {
  const std::string caption = "I....";
  const Ink plain = PlainInk(caption, -20);
  const Ink turned = Shot(caption, -20, [](TkxLabel* Label) { Label->Properties()->SetAngle(90); }).PixelsOf(text_);
  const TRect p = BoxOf(plain), t = BoxOf(turned);
  EXPECT_NEAR(t.Right - t.Left, p.Bottom - p.Top, 1);
  EXPECT_NEAR(t.Bottom - t.Top, p.Right - p.Left, 1);
  // The first letter (the tall I) lies lowest, the dots above it.
  const int fifth = (t.Bottom - t.Top) / 5;
  std::size_t low = 0, high = 0;
  for (const auto& [x, y] : turned) {
    low += y >= t.Bottom - fifth;
    high += y < t.Top + fifth;
  }
  EXPECT_GT(low, 2 * high);
}

}  // namespace
}  // namespace uitest
