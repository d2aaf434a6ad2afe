// The Office XP theme: its metric and colour tables from the classic colours and on a low-colour
// display, its colour look-ups, a hot image raised over its shadow, and a theme sheet (written as
// "officexp-theme-sheet.png") of every paint operation probed at named pixels.
#include "toolbar/themes/officexp/rp_tbt_officexp_theme.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/system/system_metrics.h"
#include "tests/toolbar/themes/flat/rp_tbt_flat_theme_fixture.h"
#include "tests/toolbar/themes/rp_tbt_theme_sheet.h"

namespace {

using themesheet::kThemeSheetBackground;
using themesheet::ThemeSheetCell;

// Literal values for the classic button face and window white, so that a probe is compared with a
// fixed number and not with another system colour look-up.
constexpr TColor kXPFace = TColor(RGB(212, 208, 200)), kXPWhite = TColor(RGB(255, 255, 255));

// The base supplies `theme_`, the theme created under the name given below, and the `Item` helper.
// Its three arguments are used here as view type, enabled and hover kind, so `Item(0x1001, 1, 2)`
// is an enabled hot toolbar item.
class OfficeXPThemeTest : public flattheme::FlatThemeTest<TrpTBTOfficeXPTheme> {
 protected:
  OfficeXPThemeTest() : FlatThemeTest("OfficeXP") {}
};

TEST_F(OfficeXPThemeTest, IsRegisteredAndAnswersItsMetrics) {
  EXPECT_TRUE(IsThemeRegistered("OfficeXP"));
  EXPECT_EQ(theme_->ClassName(), "TrpTBTOfficeXPTheme");
  struct Metric {
    Integer index, value;
  };
  // Each pair is an index and the answer expected for it. The last one, 99, stands for an index
  // the theme has no metric for, which must answer -1 and not 0.
  for (const Metric& m : {Metric{10, 12}, {20, 8}, {21, 3}, {32, 5}, {33, 3}, {34, 3}, {35, 3}, {36, 2}, {37, 2},
                          {50, 6}, {60, 1}, {61, 2}, {62, 2}, {65, 14}, {66, 1}, {99, -1}})
    EXPECT_EQ(theme_->GetIntMetric(m.index), m.value) << "metric " << m.index;
  for (Integer index : {1, 3, 7}) EXPECT_TRUE(theme_->GetBoolMetric(index)) << index;
  for (Integer index : {4, 5, 6}) EXPECT_FALSE(theme_->GetBoolMetric(index)) << index;
  // Zeroed first, so a field that `GetPartMargins` failed to write shows up as 0 and not as stack
  // garbage; the expected margins are all non-zero.
  TrpTBTMarginRec margins{};
  theme_->GetPartMargins(3, margins);
  EXPECT_EQ(margins, (TrpTBTMarginRec{1, 3, 1, 1}));
  TPoint border{};
  theme_->GetViewBorderSize(0x2001, border);
  EXPECT_EQ(border, (TPoint{1, 2}));
  const TrpTBTOfficeXPColors& c = theme_->Colors();
  // View types are mapped to the colour tables: the menu bar, toolbar, popup and dock panel views
  // each answer with their own entry.
  EXPECT_EQ(theme_->GetViewColor(0x1002), c.MenuBarColor);
  EXPECT_EQ(theme_->GetViewColor(0x1001), c.ToolbarColor);
  EXPECT_EQ(theme_->GetViewColor(0x2008), c.PopupColor);
  EXPECT_EQ(theme_->GetViewColor(0x4000), c.DockPanelColor);
}

TEST_F(OfficeXPThemeTest, ClassicColoursGiveTheTables) {
  const TrpTBTOfficeXPColors& c = theme_->Colors();
  // Worked per channel from face to white: 212 + 0.165 * 43 = 219.1, 208 + 0.165 * 47 = 215.8 and
  // 200 + 0.165 * 55 = 209.1, rounded to the nearest whole number.
  EXPECT_EQ(ColorToRGB(c.ToolbarColor), RGB(219, 216, 209));   // 16.5 % window over the face
  EXPECT_EQ(ColorToRGB(c.MenuBarColor), ColorToRGB(kXPFace));
  EXPECT_EQ(ColorToRGB(c.PopupColor), RGB(249, 248, 247));
  EXPECT_EQ(c.DockPanelColor, c.PopupColor);
  EXPECT_EQ(ColorToRGB(c.ItemStateColors[3].Fill), RGB(133, 146, 181));
  // State 7 borrows from two other entries, the toolbar's fill and the popup's frame. A change to
  // either of those colours has to reach this state as well.
  EXPECT_EQ(c.ItemStateColors[7].Fill, c.ToolbarColor);
  EXPECT_EQ(c.ItemStateColors[7].Frame, c.PopupFrameColor);
  // With a shadow of 128 and a window of 255, 0.9 * 128 + 0.1 * 255 = 140.7, which rounds to 141
  // in each channel.
  EXPECT_EQ(ColorToRGB(c.ItemStateColors[5].Text), RGB(141, 141, 141));   // 90 % shadow over the window
  EXPECT_EQ(c.MenuSeparatorColor, c.ToolbarSeparatorColor);
  EXPECT_EQ(ColorToRGB(c.DockPanelFloatingColors[0].Caption), ColorToRGB(kXPFace));
  // A quarter black over the hot fill.
  const COLORREF h = ColorToRGB(c.ItemStateColors[4].Fill), shadow = ColorToRGB(c.ImageShadowColor);
  // Adding 50 before the division rounds to the nearest value: a channel of 182 gives 13700 / 100
  // = 137, where plain truncation would give 136.
  EXPECT_EQ(GetRValue(shadow), (GetRValue(h) * 75 + 50) / 100);
  EXPECT_EQ(GetBValue(shadow), (GetBValue(h) * 75 + 50) / 100);
}

TEST_F(OfficeXPThemeTest, LowColourDisplayTakesPlainSystemColours) {
  // Set up before the flag is forced, so the shared theme manager is put back however the test
  // ends. The order inside matters: the system state is read again first, because `RefreshColors`
  // builds the tables from it.
  const ScopeExit restore([this] {
    ThemeManager().UpdateSystemState();
    theme_->RefreshColors();
  });
  ThemeManager().LowColorDisplay = true;
  // Setting the flag alone leaves the tables as they were; they are rebuilt for the low-colour
  // display here.
  theme_->RefreshColors();
  const TrpTBTOfficeXPColors& c = theme_->Colors();
  struct Case {
    const char* name;
    TColor actual, expected;
  };
  // The raw `TColor` values are compared, not their RGB. A mixed colour that happened to resolve
  // to the same RGB as the system colour would still fail.
  for (const Case& k : {Case{"toolbar", c.ToolbarColor, clBtnFace}, {"popup", c.PopupColor, clWindow},
                        {"popup frame", c.PopupFrameColor, clBtnText}, {"drag handle", c.DragHandleColor, clBtnText},
                        {"image shadow", c.ImageShadowColor, clBtnFace}, {"hot fill", c.ItemStateColors[4].Fill, clWindow},
                        {"pushed fill", c.ItemStateColors[3].Fill, clHighlight},
                        {"disabled hot menu text", c.MenuItemColors[3].Text, clGrayText},
                        {"floating caption", c.FloatingColors[1].CaptionText, clBtnHighlight}})
    EXPECT_EQ(k.actual, k.expected) << k.name;   // system colours as they are: no nearest-colour mapping
  // A toolbar border is dithered: its edges a checker of the toolbar colour and the disabled text.
  TrpTBTToolbarDrawInfo toolbar{};
  toolbar.ViewType = 0x1001;
  toolbar.BorderStyle = 1;
  // Paints a fresh 20 x 10 toolbar for each pixel asked for. The brush is set to red beforehand
  // because the frame fills its inside with the canvas's current brush, which the probe at 5,5
  // confirms.
  const auto pixel = [&](TPoint At) {
    return ColorToRGB(themesheet::PaintedPixel(20, 10, [&](TCanvas* canvas) {
      canvas->Brush()->SetColor(clRed);
      theme_->DrawToolbarFrame(canvas, TRect{0, 0, 20, 10}, toolbar);
    }, At));
  };
  // The corner pixel is skipped by the border, so it keeps the sheet background.
  EXPECT_EQ(pixel({0, 0}), ColorToRGB(kThemeSheetBackground));
  // Two neighbours on the top edge must differ, which tells a dither from a solid line of either
  // colour.
  EXPECT_NE(pixel({1, 0}), pixel({2, 0}));
  // Which of the two colours a given pixel takes depends on the phase of the checker, so either is
  // accepted on the edges.
  for (TPoint at : {TPoint{1, 0}, {2, 0}, {0, 1}, {19, 2}})
    EXPECT_TRUE(pixel(at) == ColorToRGB(clBtnFace) || pixel(at) == ColorToRGB(clBtnShadow)) << at.X << "," << at.Y;
  EXPECT_EQ(pixel({5, 5}), ColorToRGB(clRed));
  // A dock panel's frame: the panel colour, a dithered ring of it and the shadow, the panel colour.
  TrpTBTDockPanelDrawInfo panel{};
  panel.CaptionHorizontal = 1;
  panel.BorderSize = {3, 3};
  panel.EffectiveColor = clRed;
  // Paints a 30 x 30 panel with a 3-pixel border. Ring 0 and ring 2 are solid red, and ring 1
  // between them is dithered except at its corners, which is why 1,1 and 28,1 are expected to be
  // red too.
  const auto panelPixel = [&](TPoint At) {
    return ColorToRGB(themesheet::PaintedPixel(30, 30, [&](TCanvas* canvas) {
      theme_->DrawDockPanelFrame(canvas, TRect{0, 0, 30, 30}, panel);
    }, At));
  };
  for (TPoint at : {TPoint{0, 0}, {1, 1}, {28, 1}, {2, 2}, {27, 27}})
    EXPECT_EQ(panelPixel(at), ColorToRGB(clRed)) << at.X << "," << at.Y;
  // Position 2,1 is the first pixel past the corner of the dithered ring, so it and its right-hand
  // neighbour must show the two different colours of the checker.
  EXPECT_NE(panelPixel({2, 1}), panelPixel({3, 1}));
  EXPECT_TRUE(panelPixel({2, 1}) == ColorToRGB(clRed) || panelPixel({2, 1}) == ColorToRGB(clBtnShadow));
}

TEST_F(OfficeXPThemeTest, ItemColourLookUps) {
  const TrpTBTOfficeXPColors& c = theme_->Colors();
  // Disabled but with a hover kind set: such a menu item still has a hot entry of its own, number
  // 3 in the menu table.
  auto menuItem = Item(0x2001, 0, 1);
  menuItem.ItemOptions = 0;
  auto checked = Item(0x1201);
  checked.Checked = 1;
  struct Case {
    const char* name;
    TrpTBTItemDrawInfo info;
    Integer part;
    TColor item, state;
  };
  // Parts are 0 for the fill, 1 for the text and 2 for the frame. Both look-ups run on the same
  // input because they may differ: for a disabled hot menu item `GetItemColor` answers from the
  // menu table while `GetStateColor` stays with the item states, and a checked item in view 0x1201
  // gets the state 2 frame from one and `clWindowFrame` from the other.
  for (const Case& k : {Case{"disabled hot menu item", menuItem, 1, c.MenuItemColors[3].Text, c.ItemStateColors[5].Text},
                        {"disabled hot toolbar item", Item(0x1001, 0, 1), 1, c.ItemStateColors[5].Text,
                         c.ItemStateColors[5].Text},
                        {"idle opaque fill", Item(0x1201), 0, c.ToolbarColor, c.ToolbarColor},
                        {"checked opaque frame", checked, 2, c.ItemStateColors[2].Frame, clWindowFrame},
                        {"idle opaque text", Item(0x1201), 1, c.ItemStateColors[0].Text, c.ItemStateColors[0].Text}}) {
    EXPECT_EQ(theme_->GetItemColor(k.info, k.part), k.item) << k.name;
    EXPECT_EQ(theme_->GetStateColor(k.info, k.part), k.state) << k.name;
  }
}

TEST_F(OfficeXPThemeTest, HotImageIsRaisedOverItsShadowAndACheckedOneIsNot) {
  const auto images = themesheet::MarkedImageList();
  const TColor shadow = TColor(ColorToRGB(theme_->Colors().ImageShadowColor));
  struct Case {
    const char* name;
    Byte checked;
    std::vector<std::pair<TPoint, TColor>> probes;
  };
  // The 16 x 16 image is given the rectangle from 2 to 18. When hot it moves up and left by one,
  // covering 1 to 16, and its shadow moves down and right by one, covering 3 to 18, so 17 and 18
  // show shadow and 19 is untouched. When checked it stays at 2 to 17 with no shadow at 18.
  const std::vector<Case> cases = {
      {"hot", 0, {{{1, 1}, clBlue}, {{16, 16}, clRed}, {{17, 17}, shadow}, {{18, 18}, shadow}, {{19, 19}, kThemeSheetBackground}}},
      {"checked hot", 1, {{{1, 1}, kThemeSheetBackground}, {{2, 2}, clBlue}, {{17, 17}, clRed}, {{18, 18}, kThemeSheetBackground}}},
  };
  for (const Case& c : cases) {
    auto info = Item(0x1001, 1, 2);
    info.Checked = c.checked;
    for (const auto& [at, colour] : c.probes) {
      // The picture is painted again for each probe, so no probe depends on what an earlier one
      // left behind.
      const TColor pixel = themesheet::PaintedPixel(24, 24, [&](TCanvas* canvas) {
        theme_->DrawItemImage(canvas, TRect{2, 2, 18, 18}, info, images.get(), 0);
      }, at);
      EXPECT_EQ(ColorToRGB(pixel), ColorToRGB(colour)) << c.name << " at " << at.X << "," << at.Y;
    }
  }
}

TEST_F(OfficeXPThemeTest, EveryPaintOperationDrawsTheOfficeXPLook) {
  TrpTBTOfficeXPTheme& t = *theme_;
  const TrpTBTOfficeXPColors& k = t.Colors();
  const TrpTBTItemColors &normal = k.ItemStateColors[0], &hot = k.ItemStateColors[4];
  const auto images = themesheet::MarkedImageList();
  // The close button is a square of `cap - 1` pixels whose right edge is 61, the cell width of 64
  // less the 3-pixel border. With a small caption of 16 its left edge is 61 - 15 = 46. Reading the
  // metric keeps the probes right where the caption height differs.
  const Integer cap = GetSystemMetrics(SM_CYSMCAPTION), closeLeft = 61 - (cap - 1);
  // Builds a submenu item whose `PopupMargin` of 20 sets the width of the strip down its left
  // side. Hover kind 2 makes it hot, 0 leaves it idle.
  const auto menu = [](Byte HoverKind, Byte Checked) {
    auto info = Item(0x2001, 1, HoverKind);
    info.ItemOptions = IO_SUBMENUITEM;
    info.Checked = Checked;
    info.PopupMargin = 20;
    return info;
  };
  // The paint functions capture the locals above by reference and do not run until
  // `CheckThemeSheet` at the end, so `t`, `k`, `hot` and `images` must stay alive until then.
  std::vector<ThemeSheetCell> cells;
  // The rectangle of 32 x 40 limits the fill: x = 10 lies inside it and turns red, x = 40 lies
  // outside and keeps the background.
  cells.push_back({"DrawViewBackground", [&](TCanvas* c, const TRect& r) {
                     t.DrawViewBackground(c, r, r, TRect{0, 0, 32, 40}, clRed, false, 0x1001);
                   }, {{{10, 10}, clRed}, {{40, 10}, kThemeSheetBackground}}});
  // The probe expects the background to survive: this theme's dock paints nothing at that point.
  cells.push_back({"DrawDockBackground", [&](TCanvas* c, const TRect& r) { t.DrawDockBackground(c, r, r, 1); },
                   {{{30, 20}, kThemeSheetBackground}}});
  cells.push_back({"DrawButton", [&](TCanvas* c, const TRect& r) { t.DrawButton(c, r, Item(0x1001, 1, 2)); },
                   {{{0, 0}, hot.Frame}, {{30, 20}, hot.Fill}}});
  // An idle item has no frame of its own; the design-time option gives it one but leaves the
  // inside unfilled.
  cells.push_back({"DrawButton designing", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x1001);
                     info.ItemOptions |= IO_DESIGNING;
                     t.DrawButton(c, r, info);
                   }, {{{0, 0}, TColor(RGB(178, 175, 171))}, {{30, 20}, kThemeSheetBackground}}});
  // A font colour of `clNone` leaves the choice of text colour to the theme. Where the glyphs land
  // depends on the font, so the text colour is looked for in the whole cell and not at a named
  // pixel.
  cells.push_back({"DrawCaption", [&](TCanvas* c, const TRect& r) {
                     c->Font()->SetColor(clNone);
                     t.DrawCaption(c, r, Item(0x1001), "IIII", 0, false);
                   }, {}, {normal.Text}});
  cells.push_back({"DrawCheckMark", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2001);
                     info.Checked = 1;
                     t.DrawCheckMark(c, r, info);
                   }, {{{28, 19}, k.ItemStateColors[2].Text}, {{32, 23}, kThemeSheetBackground}}});
  // Two strokes with a gap between them on row 4: text colour at 28 and 32, background at 30.
  cells.push_back({"DrawChevron", [&](TCanvas* c, const TRect& r) { t.DrawChevron(c, r, Item(0x1001)); },
                   {{{28, 4}, normal.Text}, {{30, 4}, kThemeSheetBackground}, {{32, 4}, normal.Text}}});
  // An idle edit leaves its outermost ring unpainted, since a frame is for the hot state; the
  // white starts at 1,1.
  cells.push_back({"DrawEditItem", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditItem(c, r, Item(0x1001), TrpTBTEditDrawInfo{});
                   }, {{{0, 0}, kThemeSheetBackground}, {{1, 1}, kXPWhite}, {{30, 20}, kXPWhite}}});
  // The rectangle starts at x = 4 so that the line drawn one pixel to its left, at x = 3, still
  // falls in the cell. The arrow is centred at (4 + 64) / 2 = 34.
  cells.push_back({"DrawEditButton plain", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, TRect{r.Left + 4, r.Top, r.Right, r.Bottom}, Item(0x1001),
                                      TrpTBTEditButtonDrawInfo{EBK_DROPDOWN, 0});
                   }, {{{3, 20}, kXPWhite}, {{4, 0}, kXPWhite}, {{63, 39}, kXPWhite}, {{5, 1}, kThemeSheetBackground},
                       {{34, 20}, normal.Text}}});
  // The 20-pixel height is split into two buttons of 10, so the lower one's frame starts at row
  // 10. Each half has its own arrow on the centre column, 7.
  cells.push_back({"DrawEditButton spin", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, TRect{r.Left, r.Top, r.Left + 14, r.Top + 20}, Item(0x1001),
                                      TrpTBTEditButtonDrawInfo{EBK_SPIN, 0});
                   }, {{{0, 0}, kXPWhite}, {{0, 10}, kXPWhite}, {{13, 19}, kXPWhite}, {{1, 1}, kThemeSheetBackground},
                       {{7, 4}, normal.Text}, {{7, 15}, normal.Text}}});
  // A hot frame reaches one row above the rectangle, so the rectangle starts at 2 to keep that row
  // inside the cell. The line between the halves is then at 2 + 10 = 12.
  cells.push_back({"DrawEditButton hot spin", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, TRect{r.Left, r.Top + 2, r.Left + 14, r.Top + 22}, Item(0x1001, 1, 2),
                                      TrpTBTEditButtonDrawInfo{EBK_SPIN, EBDS_HOT});
                   }, {{{0, 1}, hot.Frame}, {{1, 5}, hot.Fill}, {{0, 12}, hot.Frame}, {{7, 6}, hot.Text}}});
  // The caption strip starts below the 2-pixel border and is `cap - 1` high, so the red line under
  // it is at row 2 + cap - 1, or 17 for a caption of 16. The corner at 1,1 keeps the face colour
  // while the line beside it is red.
  cells.push_back({"DrawDockPanelFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTDockPanelDrawInfo panel{};
                     panel.CaptionHorizontal = 1;
                     panel.BorderSize = {2, 2};
                     panel.EffectiveColor = clRed;
                     panel.Caption = "Panel";
                     t.DrawDockPanelFrame(c, r, panel);
                   }, {{{0, 0}, kXPFace}, {{1, 1}, kXPFace}, {{2, 1}, clRed}, {{30, 2 + cap - 1}, clRed}, {{3, 3}, kXPFace}}});
  // With `CaptionHorizontal` left at 0 the caption runs down the left side and the close button
  // sits at its lower end. The button ends at 38, the cell height less the border, so its top is
  // 38 - (cap - 1), or 23 for a caption of 16.
  cells.push_back({"DrawDockPanelFrame down the side", [&](TCanvas* c, const TRect& r) {
                     TrpTBTDockPanelDrawInfo panel{};
                     panel.BorderSize = {2, 2};
                     panel.EffectiveColor = clRed;
                     panel.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
                     panel.Caption = "Panel";
                     t.DrawDockPanelFrame(c, r, panel);
                   }, {{{1, 38}, kXPFace}, {{62, 1}, clRed}, {{2 + cap - 1, 10}, clRed}, {{3, 10}, kXPFace},
                       {{2, 38 - cap + 1}, hot.Frame}, {{3, 38 - cap + 2}, hot.Fill}}});
  cells.push_back({"DrawDropDownArrow", [&](TCanvas* c, const TRect& r) { t.DrawDropDownArrow(c, r, Item(0x1001)); },
                   {{{32, 20}, normal.Text}, {{30, 19}, normal.Text}, {{32, 23}, kThemeSheetBackground}}});
  cells.push_back({"DrawFloatingFrame", [&](TCanvas* c, const TRect& r) {
                     t.DrawFloatingFrame(c, r, themesheet::SheetFloating(TVT_TOOLBAR, 1, CDBS_HOT, "Tools"));
                   }, {{{0, 0}, k.FloatingColors[0].Border}, {{3, 4}, clBtnShadow}, {{closeLeft, 3}, hot.Frame},
                       {{closeLeft + 1, 4}, hot.Fill}}});
  // The close button is passed as hot here too, but its corner is expected in the caption's face
  // colour, not in the hot frame colour of the cell before.
  cells.push_back({"DrawFloatingFrame inactive panel", [&](TCanvas* c, const TRect& r) {
                     t.DrawFloatingFrame(c, r, themesheet::SheetFloating(TVT_DOCKPANEL, 0, CDBS_HOT, "Tools"));
                   }, {{{0, 0}, clBtnShadow}, {{3, 4}, kXPFace}, {{closeLeft, 3}, kXPFace}}});
  cells.push_back({"DrawEditFrame", [&](TCanvas* c, const TRect& r) { t.DrawEditFrame(c, r, Item(0x1001, 1, 2)); },
                   {{{0, 0}, hot.Frame}, {{30, 20}, hot.Fill}}});
  cells.push_back({"DrawItemImage", [&](TCanvas* c, const TRect& r) {
                     t.DrawItemImage(c, TRect{r.Left + 2, r.Top + 2, r.Left + 18, r.Top + 18}, Item(0x1001, 1, 2),
                                     images.get(), 0);
                   }, {{{1, 1}, clBlue}, {{18, 18}, k.ImageShadowColor}, {{0, 0}, kThemeSheetBackground}}});
  // The probe at 8,8 falls inside the hollow glyph, so it shows the hot fill and not the text
  // colour.
  cells.push_back({"DrawWindowButton maximise", [&](TCanvas* c, const TRect& r) {
                     t.DrawWindowButton(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 14}, Item(0x1002, 1, 2), 2);
                   }, {{{0, 0}, hot.Frame}, {{8, 8}, hot.Fill}, {{20, 20}, kThemeSheetBackground}}});
  cells.push_back({"DrawMenuItem", [&](TCanvas* c, const TRect& r) { t.DrawMenuItem(c, r, menu(2, 0)); },
                   {{{0, 20}, k.ToolbarColor}, {{1, 0}, hot.Frame}, {{30, 20}, hot.Fill}}, {k.MenuItemColors[2].Text}});
  // Without hover the check box is drawn inside the 20-pixel strip, framed from 2,1, and the
  // item's area past the strip stays unpainted.
  cells.push_back({"DrawMenuItem checked", [&](TCanvas* c, const TRect& r) { t.DrawMenuItem(c, r, menu(0, 1)); },
                   {{{1, 20}, k.ToolbarColor}, {{2, 1}, k.ItemStateColors[2].Frame}, {{10, 20}, k.ItemStateColors[2].Fill},
                    {{30, 20}, kThemeSheetBackground}}});
  cells.push_back({"DrawScrollArrow", [&](TCanvas* c, const TRect& r) {
                     t.DrawScrollArrow(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 16}, 1, true);
                   }, {{{0, 0}, hot.Frame}, {{1, 1}, hot.Fill}, {{8, 8}, hot.Text}}});
  // Limited to the popup, the opener covers columns 0 to 29. Its two end columns keep the frame
  // colour, so the top edge is open from 1 to 28 and the popup seems to grow out of its opener.
  cells.push_back({"DrawPopupFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTPopupDrawInfo popup{};
                     popup.ViewType = 0x2001;
                     popup.OpenerRect = TRect{-5, -20, 30, 1};   // wider than the popup: limited to its frame
                     t.DrawPopupFrame(c, r, popup);
                   }, {{{0, 0}, k.PopupFrameColor}, {{1, 0}, k.ToolbarColor}, {{28, 0}, k.ToolbarColor},
                       {{29, 0}, k.PopupFrameColor}, {{0, 1}, k.PopupFrameColor}, {{30, 20}, k.PopupColor}}});
  // The line starts some way past the 20-pixel strip, so x = 28 is still background, and it runs
  // at half the cell height, row 20.
  cells.push_back({"DrawSeparator menu", [&](TCanvas* c, const TRect& r) {
                     auto info = menu(0, 0);
                     info.ItemOptions = 0;
                     t.DrawSeparator(c, r, info, true, false);
                   }, {{{0, 20}, k.ToolbarColor}, {{28, 20}, kThemeSheetBackground}, {{40, 20}, k.MenuSeparatorColor}}});
  // A single pixel wide at the middle of the cell, 64 / 2 = 32, with nothing drawn at 31.
  cells.push_back({"DrawSeparator vertical", [&](TCanvas* c, const TRect& r) {
                     t.DrawSeparator(c, r, Item(0x1001), false, false);
                   }, {{{32, 10}, k.ToolbarSeparatorColor}, {{31, 10}, kThemeSheetBackground}}});
  // The frame fills with the canvas's brush, so the brush must hold the toolbar colour before the
  // call. The drag handle alternates by row, handle colour at 17 and toolbar colour at 18, below
  // the close button that starts at 2,2.
  cells.push_back({"DrawToolbarFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTToolbarDrawInfo tb{};
                     tb.ViewType = 0x1001;
                     tb.AllowDrag = 1;
                     tb.BorderStyle = 1;
                     tb.DragHandleStyle = dhSingle;
                     tb.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
                     c->Brush()->SetColor(k.ToolbarColor);
                     t.DrawToolbarFrame(c, r, tb);
                   }, {{{0, 0}, kThemeSheetBackground}, {{1, 0}, k.ToolbarColor}, {{63, 39}, kThemeSheetBackground},
                       {{8, 17}, k.DragHandleColor}, {{8, 18}, k.ToolbarColor}, {{2, 2}, hot.Frame}, {{3, 3}, hot.Fill},
                       {{5, 5}, hot.Text}}});
  cells.push_back({"DrawCheckControl", [&](TCanvas* c, const TRect& r) {
                     t.DrawCheckControl(c, TRect{r.Left, r.Top, r.Left + 13, r.Top + 13}, 1, CCS_CHECKED | CCS_HOT, 0);
                   }, {{{1, 1}, hot.Frame}, {{2, 2}, hot.Fill}, {{5, 8}, hot.Text}}});
  // Read along the bottom row from the right: one face pixel, two of shadow, then the white
  // highlight.
  cells.push_back({"DrawStatusBarPart grip", [&](TCanvas* c, const TRect& r) {
                     t.DrawStatusBarPart(c, TRect{r.Left, r.Top, r.Left + 20, r.Top + 20}, 3);
                   }, {{{19, 19}, kXPFace}, {{18, 19}, clBtnShadow}, {{17, 19}, clBtnShadow}, {{16, 19}, kXPWhite}}});
  // The pane's frame ends at column 61, leaving a gap on the right before the cell's edge.
  cells.push_back({"DrawStatusBarPart pane", [&](TCanvas* c, const TRect& r) { t.DrawStatusBarPart(c, r, 1); },
                   {{{0, 0}, k.StatusPaneColor}, {{61, 20}, k.StatusPaneColor}, {{63, 20}, kThemeSheetBackground}}});
  themesheet::CheckThemeSheet(cells, "officexp-theme-sheet.png");
}

}  // namespace
