// Popup shadows: where the strips go for a popup alone, beside its opener, overlapping it and on
// a low-colour display, the fades of their alpha images, and the click-through windows.
#include "toolbar/support/rp_tb_shadows.h"

#include <gtest/gtest.h>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/support/rp_tb_scratch.h"

namespace {

constexpr Byte kBoth = kShadowStartSide | kShadowEndSide;

TEST(ToolbarShadowGeometry, PiecesFollowTheOutlineOfPopupAndOpener) {
  const TRect popup{100, 100, 200, 300};
  struct Case {
    const char* name;
    TRect opener;
    Integer width;
    TrpTBShadowLayout expected;
  };
  TrpTBShadowLayout alone{}, beside{}, lowColour{};
  alone[ssVert1] = {true, {200, 104, 204, 300}, kShadowStartSide};
  alone[ssHorz1] = {true, {104, 300, 204, 304}, kBoth};
  // The opener item sits left of the popup, level with its top: no strip where they meet.
  beside[ssVert2] = {true, {200, 104, 204, 304}, kBoth};
  beside[ssHorz1] = {true, {54, 120, 100, 124}, kShadowStartSide};
  beside[ssHorz2] = {true, {104, 300, 200, 304}, kShadowStartSide};
  lowColour[ssVert1] = {true, {200, 102, 202, 300}, kShadowStartSide};
  lowColour[ssHorz1] = {true, {102, 300, 202, 302}, kBoth};
  for (const Case& c : {Case{"no opener", {}, 4, alone}, Case{"beside the opener", {50, 100, 100, 120}, 4, beside},
                        Case{"overlapping both ways", {90, 110, 150, 130}, 4, {}},
                        Case{"low colour", {}, ShadowWidth(4, true, true), lowColour}})
    EXPECT_EQ(ShadowLayout(c.opener, popup, c.width), c.expected) << c.name;
  EXPECT_EQ(ShadowWidth(4, false, false), 2);
  EXPECT_EQ(ShadowWidth(4, false, true), 4);
}

TEST(ToolbarShadowGeometry, StackedPopupLeavesOutTheSharedEdge) {
  // A popup hanging below a menu-bar item wider than the item.
  const TrpTBShadowLayout layout = ShadowLayout({100, 80, 140, 100}, {100, 100, 200, 300}, 4);
  EXPECT_FALSE(layout[ssHorz1].Present);   // the item is not left of the popup
  EXPECT_EQ(layout[ssVert1], (TrpTBShadowPiece{true, {140, 84, 144, 100}, kShadowStartSide}));
  EXPECT_EQ(layout[ssHorz2], (TrpTBShadowPiece{true, {104, 300, 204, 304}, kBoth}));
  EXPECT_EQ(layout[ssVert2], (TrpTBShadowPiece{true, {200, 104, 204, 300}, kShadowStartSide}));
  EXPECT_FALSE(layout[ssHorz3].Present);
}

TEST(ToolbarShadowGeometry, AlphaImagesFadeAcrossAndRoundTheirEnds) {
  const auto alpha = [](const std::vector<DWORD>& image, Integer width, Integer x, Integer y) {
    return Integer(image[size_t(y * width + x)] >> 24);
  };
  const std::vector<DWORD> horz = ShadowAlphaImage(10, 4, true, kBoth);
  EXPECT_EQ(alpha(horz, 10, 5, 0), 255);   // the middle fades row by row
  EXPECT_EQ(alpha(horz, 10, 5, 1), 191);
  EXPECT_EQ(alpha(horz, 10, 5, 3), 63);
  EXPECT_EQ(alpha(horz, 10, 0, 0), 63);    // the rounded start corner
  EXPECT_EQ(alpha(horz, 10, 3, 0), 255);
  EXPECT_EQ(alpha(horz, 10, 9, 0), 63);    // and the end corner, mirrored
  EXPECT_EQ(alpha(horz, 10, 0, 3), 0);
  EXPECT_EQ(horz[5] & 0xFFFFFF, 0u);       // black, premultiplied
  const std::vector<DWORD> vert = ShadowAlphaImage(4, 10, false, kShadowStartSide);
  EXPECT_EQ(alpha(vert, 4, 1, 9), 191);    // the middle fades column by column, to the end
  EXPECT_EQ(alpha(vert, 4, 0, 0), 63);
  EXPECT_EQ(alpha(vert, 4, 0, 3), 255);
  // Too short for two corners: each takes half.
  const std::vector<DWORD> shortStrip = ShadowAlphaImage(6, 4, true, kBoth);
  EXPECT_EQ(alpha(shortStrip, 6, 2, 0), alpha(shortStrip, 6, 3, 0));
}

using ToolbarShadowWindowTest = uitest::UiTest;

TEST_F(ToolbarShadowWindowTest, LowColourShadowsAreSolidNarrowAndLetTheMouseThrough) {
  TShadows shadows({}, {10, 10, 60, 90}, 4, 61, true);
  EXPECT_TRUE(shadows.SaveBits());
  TShadow* right = shadows.Shadow(ssVert1);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(shadows.Shadow(ssHorz1), nullptr);
  EXPECT_EQ(shadows.Shadow(ssVert2), nullptr);
  EXPECT_EQ(right->Mode(), 0);
  EXPECT_EQ(right->Width(), 2);
  EXPECT_EQ(right->Left(), 60);
  EXPECT_EQ(right->Top(), 12);
  EXPECT_TRUE(right->SaveBits());
  EXPECT_EQ(SendMessageA(right->Handle(), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  const TShadows blended({}, {10, 10, 60, 90}, 4, 61, false);
  EXPECT_EQ(blended.Shadow(ssVert1)->Mode(), BlendingApi().UpdateLayeredWindow != nullptr ? 1 : 2);
  EXPECT_EQ(blended.Shadow(ssVert1)->Width(), 4);
}

TEST_F(ToolbarShadowWindowTest, WithoutLayeredWindowsTheShadowBlendsOverWhatItCovers) {
  const TrpTBBlendingApi bound = BlendingApi();
  SetBlendingApi({nullptr, bound.AlphaBlend, bound.GradientFill});
  const ScopeExit rebind([] { RecreateScratchObjects(); });
  const TShadows shadows({}, {10, 10, 60, 90}, 4, 61, false);
  TShadow* bottom = shadows.Shadow(ssHorz1);
  ASSERT_EQ(bottom->Mode(), 2);
  TBitmap covered;   // stands for the screen content under the strip
  covered.SetSize(bottom->Width(), bottom->Height());
  covered.Canvas()->Brush()->SetColor(clWhite);
  covered.Canvas()->FillRect(TRect{0, 0, bottom->Width(), bottom->Height()});
  EXPECT_EQ(SendMessageA(bottom->Handle(), WM_ERASEBKGND, WPARAM(covered.Canvas()->Handle()), 0), 1);
  const auto red = [&](int x, int y) { return covered.Canvas()->Pixels(x, y) & 0xFF; };
  EXPECT_NEAR(red(20, 0), 255 - 61, 2);   // full alpha at the top of the middle, at the opacity
  EXPECT_GT(red(20, 3), red(20, 0));      // fading downwards
  EXPECT_GT(red(0, 0), red(20, 0));       // and round at its start
}

}  // namespace
