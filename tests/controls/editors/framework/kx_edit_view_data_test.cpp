// The editor layout: where the view data places the embedded buttons (natural and given widths,
// text and glyph buttons, left and right sides, an editor narrower than its buttons), which buttons
// it shows for each button transparency, the state of each button under the mouse, and how it
// shares the space left among stretching buttons (also buttons of natural width, whose own Width
// is 0, instead of dividing by a zero total).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/editors/framework/kx_edit_view_data.h"
#include "controls/editors/framework/kx_edit_view_info.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/system/system_metrics.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Checks how an editor's rectangle is divided among its embedded buttons and the text, and what
// state the buttons take from the mouse. The sharing of spare space is tried on its own with plain
// numbers. The other tests fill a set of properties with buttons, run a view data over a
// rectangle, and read the result from a view info. A view data serves for one calculation, while
// the fixture's view info lives through the whole test and carries the pressed and hot buttons
// from one calculation to the next.
TEST(EditButtonStretching, SharesTheSpaceByLaidOutWidths) {
  struct Case {
    const char* name;
    std::vector<Integer> widths;
    // An array and not a vector, because vector<bool> packs its elements and cannot be viewed as a
    // span of bool. It has three places whatever the case, so the call cuts the span to the number
    // of widths.
    std::array<bool, 3> stretchable;
    Integer space;
    std::vector<Integer> gains;
  };
  // Shares are in proportion to the widths, rounded down, and the pixels left over go to the first
  // button that takes part. With widths 20 and 16 taking part in 12 pixels, 12 * 20 / 36 gives 6
  // and 12 * 16 / 36 gives 5; the missing pixel makes the first 7. If no button is stretchable,
  // all take part. Zero or negative space gives nothing and never shrinks a button.
  const Case cases[] = {
      {"three stretchable buttons", {10, 10, 20}, {{true, true, true}}, 20, {5, 5, 10}},
      {"the first takes the remainder", {10, 10, 10}, {{true, true, true}}, 10, {4, 3, 3}},
      {"natural-width buttons, none stretchable", {16, 16}, {{false, false}}, 9, {5, 4}},
      {"only the stretchable share", {16, 20, 16}, {{false, true, true}}, 12, {0, 7, 5}},
      {"no space left", {10, 20}, {{true, true}}, 0, {0, 0}},
      {"narrower than the buttons", {10, 20}, {{true, true}}, -5, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShareStretchSpace(c.widths, std::span<const bool>(c.stretchable.data(), c.widths.size()), c.space),
              c.gains)
        << c.name;
  }
}

// Buttons as the test writes them: kind, Width, left-aligned, caption.
struct ButtonSpec {
  // The defaults let a test write just the kind for a right-aligned button without a caption.
  TkxEditButtonKind kind = bkEllipsis;
  // 0 stands for the natural width, worked out from the kind and the content.
  Integer width = 0;
  bool left = false;
  const char* caption = "";
};

class EditViewDataTest : public uitest::UiTest {
 protected:
  // The layout measures captions, so the canvas needs a device context even though these tests do
  // not look at pixels.
  EditViewDataTest() { canvas_.SetHandle(surface_.dc()); }
  ~EditViewDataTest() override { canvas_.SetHandle(nullptr); }

  void SetButtons(const std::vector<ButtonSpec>& specs) {
    // Replaces the old list. The button objects are new after this call, so a glyph or a disabled
    // state set on an earlier button has to be set again.
    properties_.Buttons()->Clear();
    for (const ButtonSpec& spec : specs) {
      TkxEditButton* button = properties_.Buttons()->Add();
      button->SetKind(spec.kind);
      button->SetWidth(spec.width);
      button->SetLeftAlignment(spec.left);
      button->SetCaption(spec.caption);
    }
  }
  // A fresh view data laid out over (0, 0, width, 21); the style's transparent border takes 2
  // pixels on each side.
  std::unique_ptr<TkxCustomEditViewData> Lay(Integer width, TPoint p = {-1, -1}, Integer button = 0,
                                             TShiftState shift = {}, bool focused = false) {
    // A new view data for each layout means that anything remembered between two calls of Lay has
    // come through info_.
    auto data = std::make_unique<TkxCustomEditViewData>(&properties_, &style_, false);
    // Has to be set before Calculate, which uses the focus to decide whether buttons are hidden or
    // transparent.
    data->Focused = focused;
    data->Calculate(&canvas_, TRect{0, 0, width, 21}, p, button, shift, info_, true);
    return data;
  }
  // The full place of a button, which may reach past the editor's edge; Visible gives the part of
  // it that fits.
  TRect Bounds(Integer i) const { return info_.Button(i).Bounds; }
  TRect Visible(Integer i) const { return info_.Button(i).VisibleBounds; }

  TestCanvas surface_{200, 40};
  TCanvas canvas_;
  TkxCustomEditProperties properties_{nullptr};
  TkxEditStyle style_{nullptr, kxStyleNormal, nullptr, false};
  // Kept across layouts on purpose: the mouse test depends on the states left here by the
  // calculation before.
  TkxCustomEditViewInfo info_;
};

TEST_F(EditViewDataTest, PlacesButtonsByKindWidthAndSide) {
  const Integer scroll = GetSystemMetrics(SM_CYHSCROLL);
  // The rectangles in the table are written for a 16 pixel scroll bar, such as 98 - 16 = 82. On
  // another metric the test stops here instead of failing row by row.
  ASSERT_EQ(scroll, 16);
  TBitmap glyph;
  glyph.SetSize(10, 10);
  SetButtons({{bkText, 0, false, "Open"}});
  // One layout is run before the caption is measured, so the measurement uses the canvas in the
  // state a layout leaves it in.
  Lay(100);
  // A text button takes margins, caption and 3 pixels, but is not narrower than the scroll bar's
  // height.
  const Integer textWidth = std::max(scroll, 4 + canvas_.TextWidth("Open") + 3);

  struct Case {
    const char* name;
    std::vector<ButtonSpec> buttons;
    bool withGlyph;
    std::vector<TRect> bounds;
    TRect client;
  };
  // An editor 100 wide has 2 to 98 inside its border, and the client rectangle is what the buttons
  // leave of it. The 10 pixel glyph with 4 pixels of margins starts at 98 - 14 = 84. With two
  // right-aligned buttons the later one is outermost, so the first starts at 98 - 32 = 66.
  const Case cases[] = {
      {"one ellipsis of Width 0: as wide as a scroll bar is high", {{bkEllipsis}}, false,
       {{82, 2, 98, 19}}, {2, 2, 82, 19}},
      {"a given Width", {{bkEllipsis, 25}}, false, {{73, 2, 98, 19}}, {2, 2, 73, 19}},
      {"a text button: margins, caption and 3 pixels", {{bkText, 0, false, "Open"}}, false,
       {{98 - textWidth, 2, 98, 19}}, {2, 2, 98 - textWidth, 19}},
      {"a glyph button: the glyph and the margins, narrower than a scroll bar", {{bkGlyph}}, true,
       {{84, 2, 98, 19}}, {2, 2, 84, 19}},
      {"the last right-aligned item sits at the right edge", {{bkEllipsis}, {bkDown}}, false,
       {{66, 2, 82, 19}, {82, 2, 98, 19}}, {2, 2, 66, 19}},
      {"a left and a right button each from its own edge", {{bkEllipsis, 0, true}, {bkDown}}, false,
       {{2, 2, 18, 19}, {82, 2, 98, 19}}, {18, 2, 82, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetButtons(c.buttons);
    // Set after SetButtons, which has just created the button anew.
    if (c.withGlyph) properties_.Buttons()->Items(0)->SetGlyph(&glyph);
    Lay(100);
    // Stops before the loop if the count is wrong, as the loop asks for buttons by index.
    ASSERT_EQ(info_.ButtonCount(), Integer(c.bounds.size()));
    for (std::size_t i = 0; i < c.bounds.size(); ++i) {
      EXPECT_EQ(Bounds(Integer(i)), c.bounds[i]) << "button " << i;
      // Everything fits in these cases, so the visible part equals the full place.
      EXPECT_EQ(Visible(Integer(i)), c.bounds[i]) << "button " << i;
    }
    EXPECT_EQ(info_.ClientRect, c.client);
  }
}

// A view info that notes the font its caption drawing was prepared with.
class TCaptionPreparingViewInfo : public TkxCustomEditViewInfo {
 public:
  // Records the call in place of the inherited work, and takes the font at that very moment, which
  // shows what was selected when the captions were prepared.
  void PrepareButtonText(TCanvas* ACanvas) override { preparedWith.push_back(ACanvas->Font()->Name()); }
  std::vector<std::string> preparedWith;
};

TEST_F(EditViewDataTest, TheFirstTextButtonPreparesTheCaptionsOncePerLayout) {
  style_.Font()->SetName("Courier New");
  // One view info serves all the cases. The second leaves ButtonTextPrepared set, so the third
  // passes only if each layout starts with the flag cleared.
  TCaptionPreparingViewInfo info;
  struct Case {
    std::vector<ButtonSpec> buttons;
    std::size_t prepared;
  };
  // Two text buttons still prepare once, and a text button that comes second after another kind
  // does so as well: what counts is the first text button, not the first button.
  for (const Case& c : {Case{{{bkEllipsis}, {bkDown}}, 0}, Case{{{bkText, 0, false, "A"}, {bkText, 0, false, "B"}}, 1},
                        Case{{{bkEllipsis}, {bkText, 0, false, "B"}}, 1}}) {
    SetButtons(c.buttons);
    info.preparedWith.clear();
    // The canvas is put back to a different font before each layout, so finding the style's font
    // in the record means that the layout selected it.
    canvas_.Font()->SetName("Arial");
    TkxCustomEditViewData data(&properties_, &style_, false);
    data.Calculate(&canvas_, TRect{0, 0, 100, 21}, TPoint{-1, -1}, 0, {}, info, false);
    EXPECT_EQ(info.preparedWith.size(), c.prepared);
    EXPECT_EQ(info.ButtonTextPrepared, c.prepared > 0);
    if (c.prepared > 0) {
      EXPECT_EQ(info.preparedWith[0], "Courier New") << "with the style's font selected";
    }
  }
}

TEST_F(EditViewDataTest, MarksTheOuterAndInnerButtonOfEachSide) {
  // One button on the left and two on the right: the marks are given within a side, not across the
  // editor. That is why button 0 is also rightmost although two buttons stand further right.
  SetButtons({{bkEllipsis, 0, true}, {bkDown}, {bkDown}});
  Lay(100);
  const auto flags = [&](Integer i) {
    return std::pair(info_.Button(i).Data.Leftmost, info_.Button(i).Data.Rightmost);
  };
  EXPECT_EQ(flags(0), std::pair(true, true)) << "the only left button is both";
  EXPECT_EQ(flags(1), std::pair(true, false)) << "the inner right button, next to the text";
  EXPECT_EQ(flags(2), std::pair(false, true)) << "the outer right button";
}

TEST_F(EditViewDataTest, OnlyALoneDownButtonHasTheComboBoxLook) {
  SetButtons({{bkDown}});
  Lay(100);
  EXPECT_TRUE(info_.Button(0).Data.ComboBoxStyle);
  // The kind alone is not enough: a second button takes the combo box look from both.
  SetButtons({{bkDown}, {bkDown}});
  Lay(100);
  EXPECT_FALSE(info_.Button(0).Data.ComboBoxStyle);
  EXPECT_FALSE(info_.Button(1).Data.ComboBoxStyle);
  // Being alone is not enough either; the kind has to be a down button.
  SetButtons({{bkEllipsis}});
  Lay(100);
  EXPECT_FALSE(info_.Button(0).Data.ComboBoxStyle);
}

TEST_F(EditViewDataTest, ANarrowEditorCutsTheVisibleBoundsOnly) {
  SetButtons({{bkEllipsis}, {bkDown}, {bkDown}});
  Lay(30);   // 26 pixels inside the border for 48 pixels of buttons
  // Places are handed out from the right edge inwards: button 2 takes 12 to 28, and button 1 would
  // need -4 to 12 but has only 2 to 12 inside the border. Nothing is left for button 0, which
  // still exists but gets empty rectangles.
  EXPECT_EQ(Bounds(2), (TRect{12, 2, 28, 19}));
  EXPECT_EQ(Visible(2), (TRect{12, 2, 28, 19}));
  EXPECT_EQ(Bounds(1), (TRect{-4, 2, 12, 19})) << "the full width is kept";
  EXPECT_EQ(Visible(1), (TRect{2, 2, 12, 19})) << "only the space left shows";
  EXPECT_EQ(Bounds(0), TRect{}) << "no space is left for it";
  EXPECT_EQ(Visible(0), TRect{});
}

TEST_F(EditViewDataTest, ButtonTransparencyHidesButtonsByFocusAndHover) {
  SetButtons({{bkEllipsis}});
  struct Case {
    TkxEditButtonTransparency transparency;
    bool focused;
    TPoint mouse;
    Integer buttons;
    bool transparent;
  };
  // The point called over lies on the text, well left of the button at 82 to 98. Hovering
  // therefore counts for the editor as a whole and not just for the button.
  const TPoint away{-1, -1}, over{40, 10};
  // ebtHideInactive looks at the focus alone, while ebtHideUnselected accepts focus or hover.
  // ebtInactive keeps the button but draws it transparent until the mouse arrives, and ebtAlways
  // stays transparent even with focus and mouse together.
  const Case cases[] = {
      {ebtNone, false, away, 1, false},          {ebtHideInactive, false, away, 0, false},
      {ebtHideInactive, false, over, 0, false},  {ebtHideInactive, true, away, 1, false},
      {ebtHideUnselected, false, away, 0, false}, {ebtHideUnselected, false, over, 1, false},
      {ebtHideUnselected, true, away, 1, false}, {ebtInactive, false, away, 1, true},
      {ebtInactive, false, over, 1, false},      {ebtAlways, true, over, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "transparency " << int(c.transparency) << ", focused " << c.focused
                                    << ", mouse at " << c.mouse.X);
    style_.SetButtonTransparency(c.transparency);
    Lay(100, c.mouse, 0, {}, c.focused);
    ASSERT_EQ(info_.ButtonCount(), c.buttons);
    // A hidden button is missing from the view info altogether, so there is nothing to ask about
    // its transparency.
    if (c.buttons == 1) {
      EXPECT_EQ(info_.Button(0).Data.Transparent, c.transparent);
    }
  }
}

TEST_F(EditViewDataTest, ButtonStatesFollowTheMouse) {
  SetButtons({{bkEllipsis}, {bkDown}});   // view info 0 at (66, 82), 1 at (82, 98)
  const TPoint on0{70, 10}, on1{90, 10}, text{20, 10};
  const TShiftState left{ssLeft}, none{};
  // Each step is one calculation after the one before it (the view info keeps the last states).
  struct Step {
    const char* name;
    TPoint p;
    Integer button;
    TShiftState shift;
    TkxEditButtonState state0, state1;
    Integer pressed, hot;
  };
  // A held button stays pressed only if the calculation before had it pressed. Leaving button 0
  // clears PressedButton to -1, so coming back with the mouse still held does not press it again;
  // a new press is needed. While the left button is held, no button becomes hot, and a pressed
  // button is not reported as hot.
  const Step steps[] = {
      {"the mouse over button 0", on0, 0, none, ebsSelected, ebsNormal, -1, 0},
      {"a left press on it", on0, 1, left, ebsPressed, ebsNormal, 0, -1},
      {"moving on it with the button held", on0, 0, left, ebsPressed, ebsNormal, 0, -1},
      {"moving onto button 1 with the button held", on1, 0, left, ebsNormal, ebsNormal, -1, -1},
      {"back onto button 0, which was not pressed last", on0, 0, left, ebsNormal, ebsNormal, -1, -1},
      {"released over the text", text, 1, none, ebsNormal, ebsNormal, -1, -1},
      {"a double-click press", on1, 1, TShiftState{ssLeft, ssDouble}, ebsNormal, ebsPressed, 1, -1},
      {"a right press does not press", on0, 2, TShiftState{ssRight}, ebsNormal, ebsNormal, -1, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Lay(100, s.p, s.button, s.shift);
    EXPECT_EQ(info_.Button(0).Data.State, s.state0);
    EXPECT_EQ(info_.Button(1).Data.State, s.state1);
    EXPECT_EQ(info_.PressedButton, s.pressed);
    EXPECT_EQ(info_.HotButton, s.hot);
  }

  properties_.Buttons()->Items(0)->SetEnabled(false);
  // The mouse is over the button, so this also shows that disabled wins over selected.
  Lay(100, on0, 0, none);
  EXPECT_EQ(info_.Button(0).Data.State, ebsDisabled) << "a disabled button";
  // Enabled again so that the disabled editor is the one cause left in the next check.
  properties_.Buttons()->Items(0)->SetEnabled(true);
  // Lay offers no way to disable the editor, and Enabled must be set before Calculate, so the view
  // data is made by hand here.
  auto data = std::make_unique<TkxCustomEditViewData>(&properties_, &style_, false);
  data->Enabled = false;
  data->Calculate(&canvas_, TRect{0, 0, 100, 21}, on1, 0, none, info_, true);
  EXPECT_EQ(info_.Button(1).Data.State, ebsDisabled) << "a disabled editor";
}

TEST_F(EditViewDataTest, ButtonsOnlyStretchIntoTheSpaceLeft) {
  properties_.SetButtonsViewStyle(bvsButtonsOnly);
  struct Case {
    const char* name;
    std::vector<Integer> widths;
    Integer editorWidth;
    std::vector<Integer> laidOut;
  };
  // The border takes 4 pixels off the editor's width. For 64 that leaves 60, less 40 of buttons is
  // 20 to share, as 5, 5 and 10. Two natural buttons of 16 in 46 - 4 = 42 leave 10, so each
  // becomes 21; their own Width of 0 cannot serve as the measure. In the last case 24 - 4 = 20 is
  // already used up.
  const Case cases[] = {
      {"widths 10, 10, 20 gain 5, 5, 10", {10, 10, 20}, 64, {15, 15, 30}},
      {"natural widths share the space", {0, 0}, 46, {21, 21}},
      {"no space left", {10, 10}, 24, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ButtonSpec> specs;
    for (Integer w : c.widths) specs.push_back({bkDown, w});
    SetButtons(specs);
    Lay(c.editorWidth);
    ASSERT_EQ(info_.ButtonCount(), Integer(c.laidOut.size()));
    Integer right = 2;   // the buttons fill the area inside the border, left to right
    for (std::size_t i = 0; i < c.laidOut.size(); ++i) {
      // Each button has to start exactly where the one before it ended, so a gap or an overlap
      // fails here.
      EXPECT_EQ(Bounds(Integer(i)).Left, right) << "button " << i;
      EXPECT_EQ(Bounds(Integer(i)).Width(), c.laidOut[i]) << "button " << i;
      EXPECT_FALSE(info_.Button(Integer(i)).Data.LeftAlignment);
      right = Bounds(Integer(i)).Right;
    }
    // The last button must end at the inner right edge, which shows that the spare space was used
    // to the last pixel.
    EXPECT_EQ(right, c.editorWidth - 2);
  }
}

TEST_F(EditViewDataTest, MeasuresTheFixedPartAndTheTallestGlyph) {
  TBitmap glyph;
  // Much taller than wide, so that the height asked for below can only come from the glyph.
  glyph.SetSize(12, 30);
  SetButtons({{bkGlyph}});
  properties_.Buttons()->Items(0)->SetGlyph(&glyph);
  auto data = std::make_unique<TkxCustomEditViewData>(&properties_, &style_, false);
  TSize fixed{}, minContent{};
  data->GetEditorSize(&canvas_, nullptr, fixed, minContent);
  // The button's 16 pixels are the glyph's 12 and 4 of margins. The height of the fixed part is
  // just the border, 2 above and 2 below.
  EXPECT_EQ(fixed, (TSize{2 + 16 + 2, 4})) << "the border and the glyph button";
  // 30 pixels of glyph, the button area's 2 + 2 and the button frame's padding, less the border.
  const Integer padding = 2;   // the hot-flat buttons of a single-border editor
  // The height comes to 30 + 4 + 2 - 4 = 32. The border is taken off because the fixed size
  // already holds it, and the width is 0 because the button is counted there too.
  EXPECT_EQ(minContent, (TSize{0, 30 + 4 + padding - 4}));
}

}  // namespace
