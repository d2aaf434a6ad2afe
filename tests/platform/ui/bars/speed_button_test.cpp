// Speed buttons: the glyph-and-caption layout they share with bit buttons, their states under the
// mouse, groups held down, the flat look and the glyph images of each state.
#include <memory>
#include <vector>

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/bars/speed_button.h"
#include "platform/user/input/input_events.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Goes from plain calculation to the painted button. The first two tests need no window: one
// checks where CalcButtonLayout puts glyph and caption, the other how TButtonGlyph splits a strip
// into images. The fixture then shows three speed buttons in a row, whose click handlers append
// their index to clicks_. Its tests feed mouse or keyboard input and compare State, Down, clicks_
// and single pixels.
constexpr TColor kSpeedLime = 0x00FF00, kSpeedRed = 0x0000FF, kSpeedBlue = 0xFF0000;

// One call of CalcButtonLayout with its expected result. The glyph size is the same for all rows
// and is kept outside; glyph and textAt are the expected top-left corners.
struct LayoutCase {
  TRect client;
  TPoint offset;
  TSize text;
  TButtonLayout layout;
  // A margin of -1 centres the glyph and caption as a group. A spacing of -1 shares out the free
  // room instead of using a fixed gap.
  Integer margin, spacing;
  TPoint glyph;
  TPoint textAt;
};

TEST(ButtonLayoutTest, GlyphAndCaptionFollowLayoutMarginAndSpacing) {
  const TSize glyph{16, 16};
  // In the first row glyph, gap and caption take 16 + 4 + 30 = 50 of 100, so the glyph starts at
  // 25 and the caption at 25 + 16 + 4 = 45. In the fifth row margin and spacing are both -1: the
  // free 100 - 46 = 54 is split into three parts of 18, giving 18 and 18 + 16 + 18 = 52. In the
  // fourth row the glyph sits 2 above the bottom at 80 - 2 - 16 = 62, and the caption is centred
  // in the 62 above it, at 26.
  const LayoutCase cases[] = {
      {{0, 0, 100, 40}, {0, 0}, {30, 10}, blGlyphLeft, -1, 4, {25, 12}, {45, 15}},
      {{0, 0, 100, 40}, {0, 0}, {30, 10}, blGlyphRight, -1, 4, {59, 12}, {25, 15}},
      {{0, 0, 100, 80}, {0, 0}, {30, 10}, blGlyphTop, -1, 4, {42, 25}, {35, 45}},
      {{0, 0, 100, 80}, {0, 0}, {30, 10}, blGlyphBottom, 2, -1, {42, 62}, {35, 26}},
      {{0, 0, 100, 40}, {0, 0}, {30, 10}, blGlyphLeft, -1, -1, {18, 12}, {52, 15}},
      {{0, 0, 100, 40}, {0, 0}, {30, 10}, blGlyphLeft, 3, 4, {3, 12}, {23, 15}},
      {{0, 0, 100, 40}, {0, 0}, {0, 0}, blGlyphLeft, -1, 4, {42, 12}, {58, 20}},   // no caption: no spacing
      {{2, 2, 102, 42}, {1, 1}, {30, 10}, blGlyphLeft, -1, 4, {28, 15}, {48, 18}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << int(c.layout) << " margin " << c.margin << " spacing "
                                    << c.spacing);
    // The offset is added to the origin of the client rectangle: in the last row 2 + 1 moves the
    // first row's glyph from (25, 12) to (28, 15), and its caption by the same 3.
    const TButtonPlacement p = CalcButtonLayout(c.client, c.offset, glyph, c.text, c.layout, c.margin, c.spacing);
    EXPECT_EQ(p.GlyphPos, c.glyph);
    EXPECT_EQ(p.TextBounds, Bounds(c.textAt.X, c.textAt.Y, c.text.cx, c.text.cy));
  }
}

TEST(ButtonGlyphTest, ASquareMultipleGlyphSetsTheCountAndEachImageIsThatWide) {
  TButtonGlyph glyph;
  TBitmap strip;
  strip.SetSize(24, 8);
  glyph.SetGlyph(&strip);
  // The strip is three times as wide as it is high, so it counts as three square images.
  EXPECT_EQ(glyph.NumGlyphs(), 3);
  EXPECT_EQ(glyph.GlyphSize(), (TSize{8, 8}));
  strip.SetSize(20, 8);   // not a whole multiple: the count stays
  glyph.SetGlyph(&strip);
  EXPECT_EQ(glyph.NumGlyphs(), 3);
  glyph.SetNumGlyphs(7);
  // A count of 7 is not accepted and becomes 1; it is not cut to the nearest allowed number.
  EXPECT_EQ(glyph.NumGlyphs(), 1);
  glyph.SetGlyph(nullptr);
  EXPECT_EQ(glyph.GlyphSize(), (TSize{0, 0}));
}

class SpeedButtonTest : public UiTest {
 protected:
  void SetUp() override {
    form_ = NewForm("Host", false);
    form_->SetClientWidth(200);
    form_->SetClientHeight(60);
    for (int i = 0; i < 3; ++i) {
      auto* b = new TSpeedButton(form_);
      // The buttons start at x = 10, 60 and 110 and are 40 wide, so 10 pixels of form show between
      // them.
      b->SetBounds(10 + 50 * i, 10, 40, 30);
      b->SetParent(form_);
      // The index is captured by value, so each handler keeps its own number after the loop has
      // moved on.
      b->OnClick = [this, i](TObject*) { clicks_.push_back(i); };
      buttons_.push_back(b);
    }
    form_->Show();
    driver_->Settle();
  }

  // The point is relative to the button. The mouse button stays down until Release, so a test can
  // look at the pressed state or drag away.
  void Press(TSpeedButton* b, TPoint at) {
    driver_->MoveMouseTo(b, at);
    user::InjectMouseButton(user::MouseButton::Left, true);
    driver_->Settle();
  }
  void Release() {
    user::InjectMouseButton(user::MouseButton::Left, false);
    driver_->Settle();
  }
  std::vector<bool> Downs() const {
    std::vector<bool> downs;
    for (TSpeedButton* b : buttons_) downs.push_back(b->Down());
    return downs;
  }
  // 16 x 8, two images on lime (transparent): a red square (up) and a blue one (disabled).
  static std::unique_ptr<TBitmap> TwoImages() {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(16, 8);
    TCanvas* c = bitmap->Canvas();
    c->Brush()->SetColor(kSpeedLime);
    c->FillRect(TRect{0, 0, 16, 8});
    c->Brush()->SetColor(kSpeedRed);
    c->FillRect(TRect{2, 1, 6, 5});
    c->Brush()->SetColor(kSpeedBlue);
    // The blue square starts at 8 + 2, the same place inside the second image as the red one has
    // in the first. One pixel position can therefore tell which image was drawn.
    c->FillRect(TRect{10, 1, 14, 5});
    return bitmap;
  }

  TForm* form_ = nullptr;
  std::vector<TSpeedButton*> buttons_;
  std::vector<int> clicks_;
};

TEST_F(SpeedButtonTest, PressDragOffAndBackThenReleaseClicksOnlyOverTheButton) {
  TSpeedButton* b = buttons_[0];
  Press(b, {5, 5});
  EXPECT_EQ(b->State(), bsDown);
  // x = 60 is past the 40 wide button and lies over its neighbour. The pressed button still
  // follows the mouse and goes up, and the neighbour records no click.
  driver_->MoveMouseTo(b, {60, 5});
  EXPECT_EQ(b->State(), bsUp);
  driver_->MoveMouseTo(b, {6, 6});
  EXPECT_EQ(b->State(), bsDown);
  Release();
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_FALSE(b->Down());   // GroupIndex 0 never stays down
  EXPECT_EQ(clicks_, std::vector<int>{0});
  Press(b, {5, 5});
  // This time the mouse is released outside the button, so clicks_ keeps its single entry.
  driver_->MoveMouseTo(b, {-5, 5});
  Release();
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_EQ(clicks_, std::vector<int>{0});
  b->SetEnabled(false);
  EXPECT_EQ(b->State(), bsDisabled);
  driver_->Click(b);
  EXPECT_EQ(clicks_, std::vector<int>{0});
}

TEST_F(SpeedButtonTest, AGroupKeepsOneButtonDownAndAllowAllUpLetsItGoUp) {
  struct Case {
    bool allowAllUp;
    std::vector<int> clicksOn;
    std::vector<bool> downs;
  };
  const Case cases[] = {
      {false, {0}, {true, false, false}},
      {false, {0, 1}, {false, true, false}},
      {false, {0, 0}, {true, false, false}},   // the down button stays down
      {true, {0, 0}, {false, false, false}},
      {true, {2, 1}, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowAllUp " << c.allowAllUp << " clicks " << c.clicksOn.size());
    for (TSpeedButton* b : buttons_) {
      b->SetGroupIndex(1);
      // AllowAllUp must be on before SetDown(false), because a group without it refuses to let its
      // down button go up. The value under test is set once the button is up.
      b->SetAllowAllUp(true);
      b->SetDown(false);
      b->SetAllowAllUp(c.allowAllUp);
    }
    clicks_.clear();
    for (int i : c.clicksOn) driver_->Click(buttons_[size_t(i)]);
    EXPECT_EQ(Downs(), c.downs);
    // A click is reported even when it changes nothing, as with the second click on a button that
    // has to stay down.
    EXPECT_EQ(clicks_, c.clicksOn);
    for (size_t i = 0; i < buttons_.size(); ++i)
      EXPECT_EQ(buttons_[i]->State(), c.downs[i] ? bsExclusive : bsUp);
  }
  // Down set by the program raises the rest of its group too; another group is left alone.
  buttons_[2]->SetGroupIndex(2);
  buttons_[2]->SetDown(true);
  // Button 1 is still down from the last row and goes up now, since it shares group 1 with button
  // 0. Button 2 has moved to group 2 and stays down.
  buttons_[0]->SetDown(true);
  EXPECT_EQ(Downs(), (std::vector<bool>{true, false, true}));
}

TEST_F(SpeedButtonTest, FramesShowUpPressedHeldAndFlatHoverStates) {
  TSpeedButton* b = buttons_[0];
  const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW),
                 face = GetSysColor(COLOR_BTNFACE), dark = GetSysColor(COLOR_3DDKSHADOW);
  EXPECT_EQ(driver_->Pixel(b, 0, 0), hi);
  // The button is 40 x 30, so (39, 29) is its last pixel at the bottom right.
  EXPECT_EQ(driver_->Pixel(b, 39, 29), dark);
  Press(b, {5, 5});
  EXPECT_EQ(driver_->Pixel(b, 0, 0), shadow);
  EXPECT_EQ(driver_->Pixel(b, 39, 29), hi);
  Release();
  b->SetGroupIndex(1);
  b->SetDown(true);   // held down: sunken, a checkerboard of face and highlight inside
  driver_->Settle();
  EXPECT_EQ(driver_->Pixel(b, 0, 0), shadow);
  const COLORREF a = driver_->Pixel(b, 10, 10), c = driver_->Pixel(b, 11, 10);
  EXPECT_NE(a, c);
  // Which of the two neighbours has the face colour depends on where the checkerboard starts, so
  // either order is accepted.
  EXPECT_TRUE((a == face && c == hi) || (a == hi && c == face));
  b->SetDown(false);   // AllowAllUp is off: it stays down
  EXPECT_TRUE(b->Down());

  TSpeedButton* flat = buttons_[1];
  flat->SetFlat(true);
  // The buttons end at x = 150, so this point is over the bare form and the flat button is not
  // hovered.
  driver_->MoveMouseTo(form_, {195, 55});
  EXPECT_EQ(driver_->Pixel(flat, 0, 0), face);   // transparent: the form shows
  driver_->MoveMouseTo(flat, {5, 5});
  EXPECT_TRUE(flat->MouseInControl());
  EXPECT_EQ(driver_->Pixel(flat, 0, 0), hi);
  // The hover frame is lighter than the normal one: its bottom-right pixel has the shadow colour,
  // not the dark shadow.
  EXPECT_EQ(driver_->Pixel(flat, 39, 29), shadow);
  Press(flat, {5, 5});
  EXPECT_EQ(driver_->Pixel(flat, 0, 0), shadow);
  Release();
  driver_->MoveMouseTo(form_, {195, 55});
  EXPECT_FALSE(flat->MouseInControl());
  EXPECT_EQ(driver_->Pixel(flat, 0, 0), face);
}

TEST_F(SpeedButtonTest, GlyphImagesFollowTheStateAndMoveWhenPressed) {
  TSpeedButton* b = buttons_[0];
  // The temporary bitmap is destroyed at the end of this statement, so the pixels read below
  // depend on the button having its own copy.
  b->SetGlyph(TwoImages().get());
  EXPECT_EQ(b->NumGlyphs(), 2);
  driver_->Settle();
  // Inside the 2-pixel frame the 36 x 26 face centres the 8 x 8 image at (16, 11).
  EXPECT_EQ(driver_->Pixel(b, 18, 12), kSpeedRed);
  EXPECT_EQ(driver_->Pixel(b, 16, 11), GetSysColor(COLOR_BTNFACE));   // the transparent colour is not drawn
  Press(b, {5, 5});
  // The image has moved one pixel right and down, so the old corner of the square shows the face
  // and the red starts at (19, 13).
  EXPECT_EQ(driver_->Pixel(b, 18, 12), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(driver_->Pixel(b, 19, 13), kSpeedRed);
  Release();
  b->SetEnabled(false);
  driver_->Settle();
  // With two images the disabled state draws the second, so the same position is now blue.
  EXPECT_EQ(driver_->Pixel(b, 18, 12), kSpeedBlue);
  // One image only: disabled draws its shape embossed.
  b->SetNumGlyphs(1);
  b->SetGlyph(nullptr);
  auto single = TwoImages();
  // Cutting the strip to 8 x 8 leaves the first image alone, with its red square. The button is
  // still disabled, so this image now has to serve for that state.
  single->SetSize(8, 8);
  b->SetGlyph(single.get());
  driver_->Settle();
  // 8 x 8 image centred at (16, 11): the square (2..5, 1..4) in shadow, its highlight copy one pixel
  // right and down showing at the bottom-right corner.
  EXPECT_EQ(driver_->Pixel(b, 18, 12), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(driver_->Pixel(b, 22, 16), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(SpeedButtonTest, TheCaptionAcceleratorClicksOnlyAnEnabledButtonOnShow) {
  struct Case {
    const char* name;
    bool enabled;
    bool visible;
    char key;
    std::vector<int> clicks;
  };
  const Case cases[] = {
      {"enabled, shown", true, true, 'G', {1}},
      {"disabled", false, true, 'G', {}},
      {"hidden", true, false, 'G', {}},
      {"another letter", true, true, 'H', {}},
  };
  buttons_[1]->SetCaption("&Go");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both properties are set for each row, so a row does not inherit the disabled or hidden state
    // of the one before.
    buttons_[1]->SetEnabled(c.enabled);
    buttons_[1]->SetVisible(c.visible);
    clicks_.clear();
    // The "&" in the caption makes G the accelerator, and it is pressed together with Alt.
    driver_->PressKey(c.key, {ssAlt});
    EXPECT_EQ(clicks_, c.clicks);
  }
}

}  // namespace
}  // namespace uitest
