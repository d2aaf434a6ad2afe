// The label's routines and rules without a window: the depth delta of every effect and
// orientation, the text flags in both flag sets, the normalised angle, the blended colours of the
// fun effect, the clamped extents.
#include <gtest/gtest.h>

#include <climits>

#include "controls/edit_controls/label/kx_label_properties.h"
#include "controls/edit_controls/label/kx_label_routines.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "platform/gdi/text/text_constants.h"

namespace {

// These tests call the label's calculations directly, on plain values or on a properties object
// without an owner, so no form, driver or unit initialisation is needed. Most are tables of inputs
// with the expected result beside them, and the loops name the failing case where the values alone
// would not. A new effect, orientation or flag needs its own entry in the matching table.
TEST(LabelRoutines, TheDepthDeltaFollowsTheEffectAndTheOrientation) {
  // By orientation, in the enumeration's order, for a depth of 5.
  const TPoint kByOrientation[] = {{5, 0}, {5, 0}, {0, 5}, {0, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}};
  TkxCustomLabelProperties properties(nullptr);
  properties.SetDepth(5);
  for (const TkxLabelEffect effect : {kxleNormal, kxleFun, kxleExtrude, kxleCool}) {
    properties.SetLabelEffect(effect);
    // The orientation is also the index into the table, so the enumerators must run from 0 without
    // gaps in the table's order.
    for (Integer orientation = kxoLeft; orientation <= kxoRightBottom; ++orientation) {
      properties.SetOrientation(TkxLabelOrientation(orientation));
      // Without an effect there is no depth to draw, so the delta is zero even though Depth is 5.
      const TPoint expected = effect == kxleNormal ? TPoint{0, 0} : kByOrientation[orientation];
      EXPECT_EQ(properties.GetDepthDelta(), expected) << int(effect) << " " << orientation;
    }
  }
}

TEST(LabelRoutines, TextFlagsInTheDrawTextAndTheCanvasSets) {
  // Each row holds one input and its result in both flag sets. The sets treat the prefix in
  // opposite ways: DrawText needs DT_NOPREFIX when it is off, the canvas needs tfShowPrefix when
  // it is on. Left and top are zero in DrawText, so the first row expects 0 there.
  const struct {
    TAlignment horizontal;
    TkxEditVertAlignment vertical;
    bool prefix, wordWrap, ellipsis;
    Integer tabs;
    UINT drawText, canvas;
  } cases[] = {
      {taLeftJustify, taTopJustify, true, false, false, 0, 0, tfAlignLeft | tfAlignTop | tfShowPrefix},
      {taLeftJustify, taTopJustify, false, false, false, 0, DT_NOPREFIX, tfAlignLeft | tfAlignTop},
      {taRightJustify, taBottomJustify, true, true, false, 0, DT_RIGHT | DT_BOTTOM | DT_WORDBREAK,
       tfAlignRight | tfAlignBottom | tfShowPrefix | tfWordBreak},
      {taCenter, taVCenter, false, false, true, 2, DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                                                       DT_EXPANDTABS | DT_TABSTOP,
       tfAlignHCenter | tfAlignVCenter | tfEndEllipsis | tfExpandTabs},
      // The horizontal index is taken from its low 7 bits.
      {TAlignment(0x80 | taCenter), taTopJustify, true, false, false, 0, DT_CENTER, tfAlignHCenter | tfAlignTop | tfShowPrefix},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalculateLabelTextFlags(0, c.horizontal, c.vertical, c.prefix, true, c.tabs, c.wordWrap, c.ellipsis),
              c.drawText);
    EXPECT_EQ(CalculateLabelTextFlags(0, c.horizontal, c.vertical, c.prefix, false, c.tabs, c.wordWrap, c.ellipsis),
              c.canvas);
  }
  // The first argument holds flags to start from, and they are kept: nothing else here adds a
  // flag, so DT_SINGLELINE comes back alone.
  EXPECT_EQ(CalculateLabelTextFlags(DT_SINGLELINE, taLeftJustify, taTopJustify, true, true, 0, false, false),
            DT_SINGLELINE);
}

TEST(LabelRoutines, AnglesNormaliseIntoOneTurnAndExtentsNeverGoNegative) {
  // The result lies in 0 to 359. A negative remainder gains a turn: -90 gives 270, and INT_MIN
  // leaves -128, hence 232. 2000000000 is 5555555 turns and 200 degrees.
  const std::pair<Integer, Integer> angles[] = {{0, 0},       {360, 0},         {-360, 0},        {90, 90},
                                                {-90, 270},   {725, 5},         {2000000000, 200}, {-2000000000, 160},
                                                {INT_MAX, 127}, {INT_MIN, 232}};
  for (const auto& [angle, normal] : angles) EXPECT_EQ(NormalizeLabelAngle(angle), normal) << angle;
  // The right edge lies left of the left edge, 4 - 10 = -6, and the width becomes 0.
  EXPECT_EQ(ClampedRectWidth(TRect{10, 0, 4, 0}), 0);
  EXPECT_EQ(ClampedRectHeight(TRect{0, 3, 0, 9}), 6);
}

TEST(LabelRoutines, FunLayersBlendFromTheBackgroundToTheShadowedColour) {
  // Each channel moves by itself, one fifth of its distance: 100 / 5 = 20, 200 / 5 = 40, 255 / 5 =
  // 51. At step 5 of 5 the second colour is reached exactly.
  EXPECT_EQ(BlendColors(TColor(RGB(0, 0, 0)), TColor(RGB(100, 200, 255)), 1, 5), TColor(RGB(20, 40, 51)));
  EXPECT_EQ(BlendColors(TColor(RGB(200, 10, 0)), TColor(RGB(100, 200, 255)), 5, 5), TColor(RGB(100, 200, 255)));
  // A fifth of the way down from 255 to 254 is 254.8, which truncates to 254.
  EXPECT_EQ(BlendColors(TColor(RGB(255, 255, 255)), TColor(RGB(254, 254, 254)), 1, 5), TColor(RGB(254, 254, 254)));
  // Half of 255 is 127.5, and the fraction is dropped.
  EXPECT_EQ(BlendColors(clBlack, clWhite, 1, 2), TColor(RGB(127, 127, 127)));
}

TEST(LabelRoutines, RaisedAndLoweredLettersTakeOneOrTwoPixels) {
  // The second argument is the font size in points. The step from one pixel to two lies between 11
  // and 12; other styles add nothing at any size tested.
  EXPECT_EQ(LabelStyleOffset(kxlsRaised, 11), 1);
  EXPECT_EQ(LabelStyleOffset(kxlsLowered, 12), 2);
  EXPECT_EQ(LabelStyleOffset(kxlsOutLine, 12), 0);
  EXPECT_EQ(LabelStyleOffset(kxlsNormal, 8), 0);
}

}  // namespace
