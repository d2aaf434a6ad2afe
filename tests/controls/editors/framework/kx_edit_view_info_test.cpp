// The editor view info's painting on a headless surface, probed pixel by pixel: the ellipsis dots by
// content width, the embossed disabled content, each button style's frame and fill, a simple
// button drawn flat while pressed or hot, and the native editor and buttons through a fake theme
// provider (its content rectangles are the bounds less 3 pixels on each side); and what a new view
// info invalidates on the editor's window against the one painted last.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/editors/framework/kx_edit_view_info.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_solid_brush_cache.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/painting/painting.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Each role's own colour (COLORREF).
constexpr COLORREF kFace = 0x00C8C8, kShadow = 0x000080, kHighlight = 0x80FF80, kDark = 0x400000,
                   kLight = 0xE0E000, kText = 0x202020, kWindow = 0xF0F0FF, kSelection = 0xA00000,
                   kBackground = 0xFFFFFF;

using Pixels = std::set<std::pair<int, int>>;

// Gives eight system colours distinct values, so the exact colour of a pixel tells which role
// painted it. Tests set fields on info_, paint through kx_ into the 40 x 20 surface and read the
// pixels back.
class EditViewInfoTest : public ::testing::Test {
 protected:
  EditViewInfoTest() {
    const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW,
                           COLOR_3DLIGHT, COLOR_BTNTEXT,   COLOR_WINDOW,       COLOR_HIGHLIGHT};
    const COLORREF colors[] = {kFace, kShadow, kHighlight, kDark, kLight, kText, kWindow, kSelection};
    gdi::ChangeSysColors(int(std::size(indexes)), indexes, colors);
    // The units are initialized in array order and finalized in reverse by the destructor, so a
    // new entry's place in units_ decides what is ready before it.
    for (const Unit& unit : units_) unit.initialize();
    canvas_.SetHandle(surface_.dc());
    surface_.Clear(kBackground);
    // With the border and client rectangles equal to the bounds there is no border, and the button
    // takes the right half. Column 5 is therefore the editor's own background, and columns 20 and
    // 39 are the button's outermost ones.
    info_.Bounds = info_.BorderRect = info_.ClientRect = TRect{0, 0, 40, 20};
    info_.BackgroundColor = clWindow;
    // The count comes first because Button(0) is used on the next line.
    info_.SetButtonCount(1);
    Button().Bounds = TRect{20, 0, 40, 20};
  }
  ~EditViewInfoTest() override {
    // The canvas lets go of the surface's device context while the surface is still alive; both
    // are members and are destroyed after this body ends.
    canvas_.SetHandle(nullptr);
    for (auto unit = std::rbegin(units_); unit != std::rend(units_); ++unit) unit->finalize();
    gdi::ResetSysColors();
  }

  TkxEditButtonViewInfo& Button() { return info_.Button(0); }
  // Matches the colour exactly, so a blended pixel of smoothed text belongs to no role and is
  // missing from the result.
  Pixels PixelsOf(COLORREF color) const {
    Pixels result;
    for (int y = 0; y < surface_.height(); ++y)
      for (int x = 0; x < surface_.width(); ++x)
        if (surface_.At(x, y) == color) result.insert({x, y});
    return result;
  }
  // Every pixel of the surface, to compare two paintings.
  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> result;
    for (int y = 0; y < surface_.height(); ++y)
      for (int x = 0; x < surface_.width(); ++x) result.push_back(surface_.At(x, y));
    return result;
  }
  // Shifts without clipping: a moved point may lie off the surface, where PixelsOf can never find
  // one, so callers keep room at the right and bottom.
  static Pixels Moved(const Pixels& pixels, int dx, int dy) {
    Pixels result;
    for (const auto& [x, y] : pixels) result.insert({x + dx, y + dy});
    return result;
  }

  // Declared before provider_, which takes its address, and so destroyed after it.
  fakes::TFakeThemeProvider fake_;
  fakes::ScopedThemeProvider provider_{&fake_};
  const Unit units_[5] = {kxEditPaintUtilsUnit, kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit, kdOffice11Unit,
                          kxLookAndFeelPaintersUnit};
  TestCanvas surface_{40, 20};
  TCanvas canvas_;
  TkxCanvas kx_{&canvas_};
  TkxCustomEditViewInfo info_;
};

// The dots are centred in the content. At width 17, (17 - 10) / 2 gives left 3 and (10 - 2) / 2
// gives top 4; at width 10, (10 - 7) / 2 rounds down to 1.
TEST_F(EditViewInfoTest, EllipsisDotsAreTwoPixelsAboveElevenPixelsAndOneUpToIt) {
  Button().Data.Kind = bkEllipsis;
  struct Case {
    Integer width;
    bool pressed;
    int left, top, size;
  };
  // 17 wide: three 2 x 2 dots 2 apart (10 pixels) from (3, 4); 11 wide: 1 x 1 dots (7 pixels) from
  // (2, 4); pressed, one pixel right and down where that still fits.
  for (const Case& c : {Case{17, false, 3, 4, 2}, Case{11, false, 2, 4, 1}, Case{17, true, 4, 5, 2},
                        Case{10, false, 1, 4, 1}}) {
    surface_.Clear(kBackground);
    // clBtnText resolves to kText through the changed system colours, which is the colour looked
    // for below.
    info_.PaintButtonContent(kx_, 0, c.pressed, clBtnFace, clBtnText, TRect{0, 0, c.width, 10});
    Pixels expected;
    // Dots start size + 2 pixels apart: for size 2 from left 3 they cover columns 3-4, 7-8 and
    // 11-12, and for size 1 from left 2 they are columns 2, 5 and 8.
    for (int dot = 0; dot < 3; ++dot)
      for (int y = c.top; y < c.top + c.size; ++y)
        for (int x = c.left + dot * (c.size + 2); x < c.left + dot * (c.size + 2) + c.size; ++x) expected.insert({x, y});
    // Whole sets are compared, so a stray text-coloured pixel fails the case just as a missing one
    // does.
    EXPECT_EQ(PixelsOf(kText), expected) << "width " << c.width << " pressed " << c.pressed << "\n"
                                         << surface_.Picture(kBackground);
  }
}

// The enabled painting serves as the reference: disabled content must show the same shape in the
// shadow colour, with a highlight copy one pixel right and down behind it.
TEST_F(EditViewInfoTest, ADisabledButtonEmbossesItsEllipsisArrowAndCaption) {
  Button().Data.Caption = "&Wx";
  // Ends two pixels short of the surface's right and bottom edges, so the copy shifted by one
  // pixel is not cut off there.
  const TRect content{20, 2, 38, 18};
  for (TkxEditButtonKind kind : {bkEllipsis, bkDown, bkText}) {
    SCOPED_TRACE(int(kind));
    Button().Data.Kind = kind;
    Button().Data.State = ebsNormal;
    Button().Data.TextColor = clBtnText;
    surface_.Clear(kBackground);
    info_.PaintButtonContent(kx_, 0, false, clBtnFace, clBtnText, content);
    // Taken in the normal state before the disabled painting clears the surface; the shadow and
    // highlight sets are both derived from it.
    const Pixels enabled = PixelsOf(kText);
    ASSERT_FALSE(enabled.empty()) << surface_.Picture(kBackground);
    EXPECT_TRUE(PixelsOf(kHighlight).empty());

    Button().Data.State = ebsDisabled;
    surface_.Clear(kBackground);
    info_.PaintButtonContent(kx_, 0, false, clBtnFace, clBtnText, content);
    const Pixels shadow = PixelsOf(kShadow), highlight = PixelsOf(kHighlight);
    EXPECT_TRUE(PixelsOf(kText).empty());
    if (kind == bkText) {
      // Smoothed glyph edges blend colours: compare the extent of each colour instead.
      ASSERT_FALSE(shadow.empty());
      ASSERT_FALSE(highlight.empty());
      const auto maxOf = [](const Pixels& p, auto coordinate) {
        int best = -1;
        for (const auto& point : p) best = std::max(best, coordinate(point));
        return best;
      };
      const auto xOf = [](const std::pair<int, int>& p) { return p.first; };
      const auto yOf = [](const std::pair<int, int>& p) { return p.second; };
      // The highlight copy's last column and last row must lie exactly one pixel beyond the
      // shadow's, which holds even where edge pixels are blended away in both.
      EXPECT_EQ(maxOf(highlight, xOf), maxOf(shadow, xOf) + 1);
      EXPECT_EQ(maxOf(highlight, yOf), maxOf(shadow, yOf) + 1);
      continue;
    }
    EXPECT_EQ(shadow, enabled);
    // The shadow lies on top, so highlight shows only where the two copies do not overlap. A 2 x 2
    // dot at (0, 0) moves to (1, 1)-(2, 2); (1, 1) stays shadow and the other three pixels are
    // highlight.
    Pixels expectedHighlight;
    for (const auto& p : Moved(enabled, 1, 1))
      if (!enabled.count(p)) expectedHighlight.insert(p);
    EXPECT_EQ(highlight, expectedHighlight) << surface_.Picture(kBackground);
  }
}

TEST_F(EditViewInfoTest, ASimpleButtonPressedOrHotIsDrawnAsAFlatOne) {
  Button().Data.Kind = bkEllipsis;
  // Clears the surface before painting and returns a copy of its pixels, so the result for one
  // style survives painting the next on the same surface.
  const auto paintAs = [&](TkxEditButtonStyle style, TkxEditButtonState state) {
    Button().Data.Style = style;
    Button().Data.State = state;
    surface_.Clear(kBackground);
    info_.PaintButton(kx_, 0);
    return Snapshot();
  };
  // The normal state is the control case: there the two styles must differ, otherwise equality in
  // the hot and pressed states would prove nothing.
  for (const auto& [state, sameAsFlat] : {std::pair{ebsNormal, false}, std::pair{ebsSelected, true},
                                          std::pair{ebsPressed, true}}) {
    const auto simple = paintAs(btsSimple, state);
    EXPECT_EQ(simple == paintAs(btsFlat, state), sameAsFlat) << "state " << int(state);
  }
}

TEST_F(EditViewInfoTest, EachButtonStyleHasItsFrameAndFill) {
  Button().Data.Kind = bkGlyph;   // no glyph: nothing drawn inside
  struct Probe {
    int x, y;
    COLORREF color;
  };
  struct Case {
    TkxEditButtonStyle style;
    TkxEditButtonState state;
    std::vector<Probe> probes;
  };
  // The mask drops the top byte of the colour value, leaving the three channels that At returns
  // for a pixel.
  const COLORREF ultraFlatHot = ColorToRGB(GetFlatButtonStateColor(false, false)) & 0xFFFFFF;
  // Columns 20 and 39 are the button's outer edges, 21 and 38 the next ones in, rows 0 and 19 its
  // top and bottom, and (25, 10) the fill. Moving the button's bounds means moving these probes
  // too.
  const Case cases[] = {
      {bts3D, ebsNormal, {{20, 5, kLight}, {39, 5, kDark}, {21, 5, kHighlight}, {38, 5, kShadow}, {25, 10, kFace}}},
      {bts3D, ebsPressed, {{20, 5, kShadow}, {39, 5, kShadow}, {21, 5, kFace}, {25, 10, kFace}}},
      {btsDefault, ebsNormal, {{20, 5, kLight}, {39, 19, kDark}}},
      // Flat: a background line outside the two-colour frame on the left and inside it on the right.
      {btsFlat, ebsNormal, {{20, 5, kFace}, {21, 5, kHighlight}, {39, 5, kShadow}, {38, 5, kFace}}},
      {btsFlat, ebsPressed, {{21, 5, kShadow}, {39, 5, kHighlight}}},
      // Simple: a frame of the editor's background, then face lines on both sides.
      {btsSimple, ebsNormal, {{20, 5, kWindow}, {39, 5, kWindow}, {25, 0, kWindow}, {21, 5, kFace}, {38, 5, kFace}}},
      // Hot-flat, right-aligned and not leftmost: shadow lines top, bottom and right, face inside.
      {btsHotFlat, ebsNormal, {{25, 0, kShadow}, {25, 19, kShadow}, {39, 5, kShadow}, {20, 5, kFace}}},
      {btsHotFlat, ebsSelected, {{39, 5, kShadow}, {25, 10, kShadow}}},
      {btsHotFlat, ebsPressed, {{39, 5, kShadow}, {25, 10, kText}}},
      // Ultra-flat in a borderless editor: a highlight frame when hot, the background's when normal.
      {btsUltraFlat, ebsSelected, {{20, 5, kSelection}, {39, 5, kSelection}, {25, 10, ultraFlatHot}}},
      {btsUltraFlat, ebsNormal, {{20, 5, kWindow}, {25, 10, kFace}}},
  };
  for (const Case& c : cases) {
    Button().Data.Style = c.style;
    Button().Data.State = c.state;
    surface_.Clear(kBackground);
    // Paints the editor's background as well as the button, which the simple and ultra-flat cases
    // need because their frames take that background's colour.
    info_.PaintTo(kx_);
    for (const Probe& p : c.probes)
      EXPECT_EQ(surface_.At(p.x, p.y), p.color)
          << "style " << int(c.style) << " state " << int(c.state) << " at " << p.x << "," << p.y;
    // Left of the button, so this also catches a style that paints outside its own bounds.
    EXPECT_EQ(surface_.At(5, 10), kWindow) << "the editor's background";
  }
}

TEST_F(EditViewInfoTest, AnOffice2003ButtonWithGradientShadesFromTopToBottom) {
  Button().Data.Kind = bkGlyph;
  Button().Data.Style = btsOffice11;
  const auto rgb = [](TColor color) { return ColorToRGB(color) & 0xFFFFFF; };
  Button().Data.Gradient = true;
  // Paints the button without the editor, onto the surface the fixture has just cleared.
  info_.PaintButtons(kx_);
  // Inside the one-pixel frame, the normal state's column starts a pixel below the border's top.
  EXPECT_EQ(surface_.At(25, 1), rgb(Office11Color00));
  // Demands only that the shade changes down the column, leaving the exact colour near the bottom
  // open.
  EXPECT_NE(surface_.At(25, 17), surface_.At(25, 1));
  Button().Data.Gradient = false;
  // Paints over the gradient without clearing, so both probes also show that the plain fill
  // replaces the earlier pixels.
  info_.PaintButtons(kx_);
  EXPECT_EQ(surface_.At(25, 1), rgb(Office11Color02));
  EXPECT_EQ(surface_.At(25, 17), rgb(Office11Color02));
}

TEST_F(EditViewInfoTest, AnUltraFlatHotButtonInABorderedEditorDrawsSeparatorsOnly) {
  info_.BorderStyle = cbsSingle;
  // One pixel is left on each side for the border, and the button's right edge meets the border
  // rectangle's at 39, as a rightmost button's does.
  info_.BorderRect = TRect{1, 1, 39, 19};
  Button().Bounds = TRect{20, 1, 39, 19};
  Button().Data.Kind = bkGlyph;
  Button().Data.Style = btsUltraFlat;
  Button().Data.State = ebsSelected;
  Button().Data.Rightmost = true;
  info_.PaintTo(kx_);
  // The inner (left) side gets a highlight line; the rightmost side only moves in.
  EXPECT_EQ(surface_.At(20, 10), kSelection);
  EXPECT_NE(surface_.At(38, 10), kSelection);
  EXPECT_NE(surface_.At(25, 1), kSelection);
}

TEST_F(EditViewInfoTest, NativeEditorAndButtonsPaintThroughTheTheme) {
  info_.NativeStyle = true;
  info_.BorderStyle = cbsSingle;
  info_.NativeState = 1;
  Button().Data.Kind = bkEllipsis;
  Button().Data.NativeState = 2;
  // The log is shared by the calls to the fake theme, so it is emptied just before painting to
  // keep earlier entries out of the comparison.
  fakes::CallLog().clear();
  info_.PaintTo(kx_);
  // The number before each rectangle is the native state set above, 1 for the editor and 2 for the
  // button. The order matters as well: the editor's background must go first, or it would cover
  // the button.
  EXPECT_EQ(fakes::LogLines("DrawThemeBackground"),
            (std::vector<std::string>{"DrawThemeBackground Edit 1 1 (0, 0, 40, 20)",
                                      "DrawThemeBackground Button 1 2 (20, 0, 40, 20)"}));
  EXPECT_EQ(surface_.At(3, 3), kWindow) << "the editor's content in its background colour";
  // The dots sit in the button theme's content rectangle (23, 3, 37, 17): 2 x 2, from (25, 9).
  EXPECT_EQ(surface_.At(25, 9), kText);
  // The content is 14 x 14, so the dots start at 23 + (14 - 10) / 2 = 25 and 3 + (14 - 2) / 2 = 9.
  // The third covers columns 33-34 and rows 9-10, which puts this probe in its lower left pixel.
  EXPECT_EQ(surface_.At(33, 10), kText);

  Button().Data.ComboBoxStyle = true;
  fakes::CallLog().clear();
  surface_.Clear(kBackground);
  info_.PaintTo(kx_);
  // The button's entry is the last one because it is painted after the editor. Its kind is still
  // bkEllipsis, yet no dots may follow the theme's drawing.
  EXPECT_EQ(fakes::LogLines("DrawThemeBackground").back(), "DrawThemeBackground ComboBox 1 2 (20, 0, 40, 20)");
  EXPECT_TRUE(PixelsOf(kText).empty()) << "the combo-box look has no content of its own";
}

TEST_F(EditViewInfoTest, HostHooksPaintInsteadOfTheViewInfo) {
  // The handlers hold this local by reference, so info_ must not be painted again once the test
  // body has returned.
  std::vector<std::string> log;
  Button().Data.Kind = bkEllipsis;
  info_.BeforePaintHandler = [&](TObject*, TkxCanvas*) { log.push_back("before"); };
  TkxEditCustomBackgroundEvent background;
  background = [&](TObject*, TkxCanvas* canvas, bool& handled) {
    // A null canvas means the hook is only being asked whether it would handle the background; it
    // must answer through handled and draw nothing.
    log.push_back(canvas != nullptr ? "background" : "background asked");
    if (canvas != nullptr) canvas->FillSolidRect(TRect{0, 0, 40, 20}, clRed);
    handled = true;
  };
  info_.SetCustomBackgroundHandler(std::move(background));
  // Not in place: the hook is not asked and the classic background is painted.
  info_.PaintTo(kx_);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(surface_.At(5, 10), kWindow);
  // Reports whether the hook is in effect, not whether one is set: the same handler gives false
  // here and true once IsInplace is set.
  EXPECT_FALSE(info_.HasBackgroundHandler());

  info_.IsInplace = true;
  log.clear();
  info_.PaintTo(kx_);
  // One painting runs the background hook once with a canvas, with no separate question logged
  // before it.
  EXPECT_EQ(log, (std::vector<std::string>{"before", "background"}));
  // A COLORREF keeps red in its lowest byte, so clRed reads back as 0x0000FF.
  EXPECT_EQ(surface_.At(5, 10), 0x0000FFu);
  EXPECT_EQ(surface_.At(21, 5), kHighlight) << "the button is still painted, in its 3-D frame";
  EXPECT_TRUE(info_.HasBackgroundHandler());

  // A border hook that keeps the whole button as background: face fill, dots, no frame.
  info_.CustomButtonBorderHandler = [](TObject*, TkxCanvas* canvas, Integer, TRect& background, TRect& content,
                                       bool& handled) {
    // Set before the null check because a caller that only asks needs the answer too; the
    // rectangles are left alone in that case.
    handled = true;
    if (canvas == nullptr) return;
    background = content = TRect{20, 0, 40, 20};
  };
  surface_.Clear(kBackground);
  info_.PaintButtons(kx_);
  EXPECT_EQ(surface_.At(20, 0), kFace);
  // The 3-D frame would leave kDark in this corner, so finding the face colour here shows that the
  // frame was skipped.
  EXPECT_EQ(surface_.At(39, 19), kFace);
  EXPECT_FALSE(PixelsOf(kText).empty());
  EXPECT_TRUE(info_.IsButtonCustomPainted(0));

  // A whole-button hook that paints: nothing of the view info's own button.
  info_.CustomButtonHandler = [](TObject*, TkxCanvas*, Integer, bool& handled) { handled = true; };
  surface_.Clear(kBackground);
  info_.PaintButtons(kx_);
  EXPECT_EQ(PixelsOf(kBackground).size(), std::size_t(40 * 20));
}

TEST_F(EditViewInfoTest, AHostPaintingTheEditorElsewhereMovesTheBackgroundHandlersOrigin) {
  info_.IsInplace = true;
  // Draws at its own (0, 0), unaware of where the host places the editor; the shifted origin alone
  // must bring the 3 x 2 block to (10, 5).
  info_.CustomBackgroundHandler = [](TObject*, TkxCanvas* canvas, bool& handled) {
    handled = true;
    if (canvas != nullptr) canvas->FillSolidRect(TRect{0, 0, 3, 2}, clRed);
  };
  surface_.Clear(kBackground);
  EXPECT_TRUE(info_.RunBackgroundHandlerAt(kx_, TPoint{10, 5}));
  EXPECT_EQ(PixelsOf(0x0000FF), (Pixels{{10, 5}, {11, 5}, {12, 5}, {10, 6}, {11, 6}, {12, 6}}));
  // A shift left behind would displace whatever is painted next on the same canvas.
  EXPECT_EQ(kx_.GetWindowOrg(), (TPoint{0, 0})) << "the origin is back";
  info_.IsInplace = false;
  EXPECT_FALSE(info_.RunBackgroundHandlerAt(kx_, TPoint{10, 5})) << "a control's background has no host handler";
}

// An editor window of 60 x 20 with an inner edit at (2, 2, 30, 18) and two buttons.
class EditViewInfoRepaintTest : public uitest::UiTest {
 protected:
  EditViewInfoRepaintTest() {
    form_ = NewForm("Host");
    editor_ = new TPanel(form_);
    editor_->SetBounds(10, 10, 60, 20);
    editor_->SetParent(form_);
    driver_->Settle();
    // Both view infos get the same geometry, so a later difference between them is just what the
    // test sets. The first button spans columns 30 to 44 and the second 45 to 59.
    for (TkxCustomEditViewInfo* info : {&old_, &new_}) {
      info->Bounds = info->BorderRect = TRect{0, 0, 60, 20};
      info->SetButtonCount(2);
      info->Button(0).Bounds = TRect{30, 0, 45, 20};
      info->Button(1).Bounds = TRect{45, 0, 60, 20};
    }
  }
  // editor_ was created with form_ as its owner, so it is not deleted separately.
  ~EditViewInfoRepaintTest() override { delete form_; }

  // Repaints new_ against old_ on a clean window; answers which probe points then need painting.
  std::vector<bool> Invalidated(bool& Result) {
    // A null rectangle validates the whole client area, so the update region read below holds
    // nothing but what this call to RepaintExceptRect adds.
    ValidateRect(editor_->Handle(), nullptr);
    Result = new_.RepaintExceptRect(editor_, kInner, &old_);
    // GetUpdateRgn fills an existing region rather than creating one, so an empty region is made
    // first; it belongs to this function and is deleted after the probes.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // Reads the region without validating it, and FALSE keeps the call from erasing the window's
    // background.
    GetUpdateRgn(editor_->Handle(), region, FALSE);
    std::vector<bool> result;
    for (const TPoint& p : kProbes) result.push_back(PtInRegion(region, p.X, p.Y) != FALSE);
    DeleteObject(region);
    return result;
  }

  static constexpr TRect kInner{2, 2, 30, 18};
  // The frame, the inner edit, the first button, the second button.
  static constexpr TPoint kProbes[] = {{0, 10}, {15, 10}, {37, 10}, {52, 10}};
  TForm* form_ = nullptr;
  TPanel* editor_ = nullptr;
  TkxCustomEditViewInfo old_, new_;
};

TEST_F(EditViewInfoRepaintTest, OnlyWhatChangedIsInvalidated) {
  bool result = false;
  EXPECT_EQ(Invalidated(result), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(result);

  new_.Button(1).Data.State = ebsSelected;
  // The four answers follow the order of kProbes: frame, inner edit, first button, second button.
  EXPECT_EQ(Invalidated(result), (std::vector<bool>{false, false, false, true})) << "the hot button only";
  EXPECT_TRUE(result);
  EXPECT_TRUE(new_.IsHotTrackEnabled());

  new_.Button(1).Data.State = ebsNormal;
  // The button is back to normal, leaving the colour as the sole difference. It touches the whole
  // editor, yet the excluded rectangle keeps the inner edit from being repainted.
  new_.BackgroundColor = clYellow;
  EXPECT_EQ(Invalidated(result), (std::vector<bool>{true, false, true, true})) << "the frame down to the inner edit";
  EXPECT_TRUE(result);

  // The copy takes over the yellow background too, so the two compare equal again and nothing is
  // invalidated.
  old_.Assign(&new_);
  EXPECT_EQ(Invalidated(result), (std::vector<bool>{false, false, false, false})) << "an assigned copy";
  EXPECT_FALSE(result);
}

TEST_F(EditViewInfoRepaintTest, TheRepaintRegionIsTheChangedButtonsOrTheWholeBounds) {
  // Asks for the region anew at each probe, so a change made to new_ between two calls is taken
  // into account.
  const auto covers = [&](const TPoint& p) {
    return PtInRegion(new_.GetRepaintRegion(&old_)->Handle(), p.X, p.Y) != FALSE;
  };
  new_.Button(0).Data.State = ebsPressed;
  EXPECT_TRUE(covers(kProbes[2]));
  EXPECT_FALSE(covers(kProbes[3]));
  EXPECT_FALSE(covers(kProbes[0]));
  // The first button is still pressed here, but a changed border is no longer a matter of single
  // buttons: the region grows to the full bounds and takes in the unchanged second button.
  new_.BorderStyle = cbsSingle;
  EXPECT_TRUE(covers(kProbes[0]));
  EXPECT_TRUE(covers(kProbes[3]));
}

}  // namespace
