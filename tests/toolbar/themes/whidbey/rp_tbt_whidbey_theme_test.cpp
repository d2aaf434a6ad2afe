// The Whidbey theme: its metric and colour tables from the classic colours, the gradient ends
// swapped or pulled apart as the window and button face colours move, its colour look-ups, and
// a theme sheet (written as "whidbey-theme-sheet.png") of every paint operation probed at named
// pixels.  The sheet is drawn without the image blending library, so that every gradient takes
// the exact line-by-line steps.
#include "toolbar/themes/whidbey/rp_tbt_whidbey_theme.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/toolbar/themes/flat/rp_tbt_flat_theme_fixture.h"
#include "tests/toolbar/themes/rp_tbt_theme_sheet.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_grad_fill.h"

namespace {

using themesheet::kThemeSheetBackground;
using themesheet::ThemeSheetCell;

// The button face and the window of the classic colours are written out instead of being read from
// the system, so a probe against them compares with a fixed value.
constexpr TColor kFace = TColor(RGB(212, 208, 200)), kWhite = TColor(RGB(255, 255, 255));

// Every gradient starts and ends unbound (the theme itself binds nothing when made).
class WhidbeyThemeTest : public flattheme::FlatThemeTest<TrpTBTWhidbeyTheme> {
 protected:
  // The base is constructed before this body runs, so a gradient function bound during that set-up
  // is dropped as well, and the next gradient drawn has to bind again.
  WhidbeyThemeTest() : FlatThemeTest("Whidbey") { FinalizeGradFill(); }
  ~WhidbeyThemeTest() override { FinalizeGradFill(); }
  // SetSysColors reads two arrays; with a count of one, the addresses of the two by-value
  // parameters serve as arrays of one element.
  static void SetSysColor(int Index, COLORREF Colour) { SetSysColors(1, &Index, &Colour); }
};

TEST_F(WhidbeyThemeTest, IsRegisteredAndAnswersItsMetrics) {
  EXPECT_TRUE(IsThemeRegistered("Whidbey"));
  EXPECT_EQ(theme_->ClassName(), "TrpTBTWhidbeyTheme");
  struct Metric {
    Integer index, value;
  };
  // Indexes 50 and 99 are expected to answer -1, not a size, so a caller cannot use every answer
  // as a length without looking at it.
  for (const Metric& m : {Metric{10, 12}, {20, 8}, {21, 3}, {32, 3}, {33, 8}, {34, 3}, {35, 3}, {36, 2}, {37, 2},
                          {50, -1}, {60, 1}, {61, 2}, {62, 2}, {65, 14}, {66, 1}, {99, -1}})
    EXPECT_EQ(theme_->GetIntMetric(m.index), m.value) << "metric " << m.index;
  for (Integer index : {1, 5, 6, 7}) EXPECT_TRUE(theme_->GetBoolMetric(index)) << index;
  for (Integer index : {0, 3, 4, 8}) EXPECT_FALSE(theme_->GetBoolMetric(index)) << index;
  struct Margins {
    Integer kind;
    TrpTBTMarginRec value;
  };
  for (const Margins& m : {Margins{1, {2, 2, 2, 2}}, {2, {1, 1, 3, 3}}, {3, {3, 3, 1, 1}}, {4, {0, 0, 0, 0}}}) {
    // The record starts with nines, so a kind whose margins were left unwritten would fail; kind 4
    // in particular has to store its four zeros.
    TrpTBTMarginRec margins{9, 9, 9, 9};
    theme_->GetPartMargins(m.kind, margins);
    EXPECT_EQ(margins, m.value) << "kind " << m.kind;
  }
  EXPECT_EQ(theme_->GetPopupShadowKind(), 2);
  struct View {
    Integer viewType;
    TPoint border;
    TColor colour;
  };
  const TrpTBTWhidbeyColors& c = theme_->Colors();
  // The two frame rows are worked out from the system metrics less one pixel, so they hold for
  // whichever frame widths are set. View type 0 fits none of the other rows and expects no border
  // and clBtnFace. Colours are compared unresolved: clWindow must come back as the system colour's
  // name, not as its RGB value.
  for (const View& v : {View{0x2001, {1, 2}, c.PopupColor}, {0x2002, {2, 2}, clWindow}, {0x1001, {2, 2}, c.ToolbarColor},
                        {0x1002, {2, 2}, c.MenuBarColor},
                        {0x1C01, {GetSystemMetrics(SM_CXFRAME) - 1, GetSystemMetrics(SM_CYFRAME) - 1}, c.ToolbarColor},
                        {0x4800, {GetSystemMetrics(SM_CXDLGFRAME) - 1, GetSystemMetrics(SM_CYDLGFRAME) - 1}, c.DockPanelColor},
                        {0, {0, 0}, clBtnFace}}) {
    // Starting at -1 makes the row with a zero border prove that the method writes the point.
    TPoint border{-1, -1};
    theme_->GetViewBorderSize(v.viewType, border);
    EXPECT_EQ(border, v.border) << std::hex << v.viewType;
    EXPECT_EQ(theme_->GetViewColor(v.viewType), v.colour) << std::hex << v.viewType;
  }
}

TEST_F(WhidbeyThemeTest, TheGlyphListLivesFromTheFirstInstanceToTheLast) {
  // This is a reference to the shared strip, not a copy, so every check below sees the count and
  // the list as they stand at that moment.
  const TrpTBTGlyphStrip& glyphs = WhidbeyGlyphList();
  ASSERT_NE(glyphs.List, nullptr);
  TCustomImageList* list = glyphs.List.get();
  TrpTBTTheme* second = NewTheme<TrpTBTWhidbeyTheme>("Whidbey");
  // The fixture's own theme holds the first count and the second instance adds one, while the list
  // stays the same object.
  EXPECT_EQ(glyphs.RefCount, 2);
  EXPECT_EQ(glyphs.List.get(), list);
  FreeObject(second);
  EXPECT_EQ(glyphs.List.get(), list);
  // theme_ is emptied before the release, so the fixture never holds a pointer to a theme that may
  // be gone. This was the last instance, so the count has to reach zero and the list has to be
  // freed with it.
  TrpTBTTheme* theme = std::exchange(theme_, nullptr);
  ReleaseTheme(theme);
  EXPECT_EQ(glyphs.RefCount, 0);
  EXPECT_EQ(glyphs.List, nullptr);
  // A fresh theme is fetched so that the fixture holds a live one again when the test ends.
  theme_ = static_cast<TrpTBTWhidbeyTheme*>(GetTheme("Whidbey"));
}

TEST_F(WhidbeyThemeTest, ClassicColoursGiveTheTables) {
  const TrpTBTWhidbeyGradients& g = WhidbeyGradients();
  // Both sides go through ColorToRGB because a table entry may hold a system colour's name, which
  // would differ from a literal of the same shade.
  EXPECT_EQ(ColorToRGB(g.GradientDark), ColorToRGB(kFace));
  EXPECT_EQ(ColorToRGB(g.GradientLight), ColorToRGB(kWhite));
  EXPECT_EQ(ColorToRGB(g.ToolbarEdgeColor), RGB(132, 132, 132));   // 95 % shadow over the face
  const TrpTBTWhidbeyColors& c = theme_->Colors();
  // Mixes round to the nearest value: for red (212 + 255) / 2 = 233.5 gives 234, and for blue (200
  // + 255) / 2 = 227.5 gives 228.
  EXPECT_EQ(ColorToRGB(c.ToolbarColor), RGB(234, 232, 228));   // half face, half window
  EXPECT_EQ(c.MenuBarColor, c.ToolbarColor);
  // Red is 255 - 0.143 * (255 - 212) = 248.9, which rounds to 249.
  EXPECT_EQ(ColorToRGB(c.PopupColor), RGB(249, 248, 247));   // 14.3 % face
  EXPECT_EQ(c.DockPanelColor, c.PopupColor);
  // The classic highlight is 10, 36, 106, so red is 0.2 * 10 + 0.8 * 255 = 206 and blue is 0.2 *
  // 106 + 0.8 * 255 = 225.2, stored as 225.
  EXPECT_EQ(ColorToRGB(c.ItemStateColors[4].Fill), RGB(206, 211, 225));   // 20 % highlight over the window
  EXPECT_EQ(c.ItemStateColors[5].Fill, c.ItemStateColors[4].Fill);
  EXPECT_EQ(ColorToRGB(c.ItemStateColors[3].Fill), RGB(133, 146, 181));   // half highlight
  EXPECT_EQ(ColorToRGB(c.ItemStateColors[3].Text), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(c.ItemStateColors[1].Text), RGB(128, 128, 128));   // half text over the light end
  EXPECT_EQ(c.MenuItemColors[1].Text, c.ItemStateColors[1].Text);
  // A hot menu row shares its fill, text and frame with a hot toolbar item, so a change to entry 4
  // must reach the menu table too. The idle entry has no frame: its part 2 is clNone, which stands
  // for nothing to draw.
  for (Integer part : {0, 1, 2}) {
    EXPECT_EQ(ColorPart(c.MenuItemColors[2], part), ColorPart(c.ItemStateColors[4], part)) << part;
    EXPECT_EQ(ColorPart(c.ItemStateColors[0], 2), clNone);
  }
  // Entry 3 is the disabled row under the pointer; filled with the popup's own colour, it does not
  // stand out from the menu.
  EXPECT_EQ(c.MenuItemColors[3].Fill, c.PopupColor);
  EXPECT_EQ(ColorToRGB(c.SeparatorColor), RGB(166, 166, 166));   // 70 % shadow over the window
  EXPECT_EQ(c.FloatingColors[0][1].Border, c.FloatingColors[0][0].Border);
  EXPECT_EQ(ColorToRGB(c.FloatingColors[1][0].Caption), ColorToRGB(clBtnFace));
}

TEST_F(WhidbeyThemeTest, GradientEndsFollowTheWindowAndButtonFace) {
  struct Case {
    const char* name;
    COLORREF window, face;
    COLORREF dark, light;
  };
  // Both distances count the face as 208. For the darker window 40 - 208 = -168, and lightening
  // 212, 208, 200 by 168 passes 255 in each channel, so the end stops at white. For the close
  // colours 230 - 208 = 22, and 212 - 22 = 190, 208 - 22 = 186, 200 - 22 = 178. The classic pair
  // is 47 apart and stays as it is.
  const std::vector<Case> cases = {
      {"classic", RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200), RGB(255, 255, 255)},
      // A darker window swaps the ends; the signed difference (-168) is below 30 and the dark end
      // is dark, so the face end is lightened by 168.
      {"darker window", RGB(40, 40, 40), RGB(212, 208, 200), RGB(40, 40, 40), RGB(255, 255, 255)},
      // 22 apart: the face end is darkened by 22.
      {"close colours", RGB(230, 230, 230), RGB(212, 208, 200), RGB(190, 186, 178), RGB(230, 230, 230)},
  };
  for (const Case& c : cases) {
    // The two colours are set one after the other, so between the calls the theme may see a mixed
    // pair; the checks wait until both are in place.
    SetSysColor(COLOR_WINDOW, c.window);
    SetSysColor(COLOR_BTNFACE, c.face);   // the theme rebuilds its colours on the change
    EXPECT_EQ(ColorToRGB(WhidbeyGradients().GradientDark), c.dark) << c.name;
    EXPECT_EQ(ColorToRGB(WhidbeyGradients().GradientLight), c.light) << c.name;
    EXPECT_EQ(WhidbeyGradients().GripBaseColor, WhidbeyGradients().GradientDark) << c.name;
    // A docked toolbar runs from the light end at the top to the dark end at the bottom.
    const auto pixel = [&](Integer Y) {
      // Each call paints a new 20 by 10 surface and reads a single pixel back, so the two readings
      // below cannot disturb one another.
      return themesheet::PaintedPixel(20, 10, [&](TCanvas* canvas) {
        theme_->DrawViewBackground(canvas, TRect{}, TRect{0, 0, 20, 10}, TRect{0, 0, 20, 10}, clNone, false, 0x1001);
      }, TPoint{5, Y});
    };
    // Row 9 is the last of the ten. The order has to hold in the swapped case too, where the light
    // end comes from the button face and not from the window.
    EXPECT_GT(Luminance(pixel(0)), Luminance(pixel(9))) << c.name;
  }
}

TEST(FlatThemeItemState, FollowsEnabledPopupPushedCheckedAndHover) {
  struct Case {
    Byte enabled, hoverKind, checked, pushed, popupParent;
    Integer state, menuState;
  };
  // The rows fix which flag wins. Disabled beats checked, pushed and popup parent (state 1), and
  // hover kind 1 turns it into 5 while kind 2 does not. Among enabled items popup parent beats
  // pushed (7), pushed beats checked (3), and checked becomes 6 under the pointer. The menu state
  // ignores the checked flag: a checked idle item stays 0.
  for (const Case& c : {Case{1, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1, 1}, {0, 1, 0, 0, 0, 5, 3}, {0, 2, 0, 0, 0, 1, 1},
                        {1, 0, 1, 0, 0, 2, 0}, {1, 2, 1, 1, 0, 3, 2}, {1, 2, 0, 0, 0, 4, 2}, {1, 1, 1, 0, 0, 6, 2},
                        {1, 0, 1, 1, 1, 7, 0}}) {
    // The braces zero every other field, so the five flags set here are the sole input to the two
    // functions.
    TrpTBTItemDrawInfo info{};
    info.Enabled = c.enabled;
    info.HoverKind = c.hoverKind;
    info.Checked = c.checked;
    info.Pushed = c.pushed;
    info.IsPopupParent = c.popupParent;
    EXPECT_EQ(FlatItemState(info), c.state) << int(c.enabled) << int(c.hoverKind) << int(c.checked) << int(c.pushed)
                                            << int(c.popupParent);
    EXPECT_EQ(FlatMenuItemState(info), c.menuState) << int(c.enabled) << int(c.hoverKind);
  }
}

TEST_F(WhidbeyThemeTest, ItemColourLookUps) {
  const TrpTBTWhidbeyColors& c = theme_->Colors();
  struct Case {
    const char* name;
    TrpTBTItemDrawInfo info;
    Integer part;
    TColor item, state;
  };
  auto checked = Item(0x1201);
  checked.Checked = 1;
  auto menuItem = Item(0x2001, 0, 1);
  // With the options cleared the disabled hot item takes its fill from the menu table, entry 3,
  // whereas GetStateColor still answers from the item table, entry 5.
  menuItem.ItemOptions = 0;
  const std::vector<Case> cases = {
      {"disabled hot menu item", menuItem, 0, c.MenuItemColors[3].Fill, c.ItemStateColors[5].Fill},
      {"disabled hot toolbar item", Item(0x1001, 0, 1), 0, c.ItemStateColors[5].Fill, c.ItemStateColors[5].Fill},
      {"idle opaque fill", Item(0x1201), 0, c.ToolbarColor, c.ToolbarColor},
      {"idle opaque frame", Item(0x1201), 2, clBtnShadow, clBtnShadow},
      {"checked opaque frame", checked, 2, c.ItemStateColors[2].Frame, clWindowFrame},
      {"idle plain frame", Item(0x1001), 2, clNone, clNone},
  };
  // The two look-ups agree for an idle item and part on a checked opaque frame, where the item
  // colour comes from the table and the state colour is clWindowFrame. Part 0 is the fill and part
  // 2 the frame. The opaque views differ from the plain one by the bit 0x200: 0x1201 against
  // 0x1001.
  for (const Case& k : cases) {
    EXPECT_EQ(theme_->GetItemColor(k.info, k.part), k.item) << k.name;
    EXPECT_EQ(theme_->GetStateColor(k.info, k.part), k.state) << k.name;
  }
  // An idle item on a plain toolbar still answers a real colour here, that of the toolbar behind
  // it.
  EXPECT_EQ(theme_->GetItemFillColor(Item(0x1001)), c.ToolbarColor);
  // A hot item's image moves one pixel up and to the left; a checked item without the pointer
  // keeps its image in place.
  EXPECT_EQ(theme_->GetImageShift(nullptr, Item(0x1001, 1, 2), nullptr), (TPoint{-1, -1}));
  EXPECT_EQ(theme_->GetImageShift(nullptr, checked, nullptr), (TPoint{0, 0}));
}

class WhidbeySheetTest : public WhidbeyThemeTest {
 protected:
  // The fake wraps the library's registered image and is then marked as not present. The base
  // constructor has already unbound the gradient function, so the next gradient looks the library
  // up again and finds this fake.
  WhidbeySheetTest() : absent_("img", RegisteredLibraryImage("MSIMG32.DLL")) {
    absent_.present = false;
    OverrideLibraryImage("MSIMG32.DLL", &absent_);
  }
  // The override goes before the member absent_ is destroyed; otherwise the registry would keep a
  // pointer to a dead object while the base classes are torn down.
  ~WhidbeySheetTest() override { OverrideLibraryImage("MSIMG32.DLL", nullptr); }
  fakes::TLoggingLibraryImage absent_;
};

TEST_F(WhidbeySheetTest, WithoutTheLibraryADockedToolbarStepsFromWhiteAtTheTop) {
  // GradFill takes the light end as its second colour: the first row is one step past white, the
  // last exactly the button face; a dock's last column is exactly white.
  TrpTBTToolbarDrawInfo toolbar{};
  // The other fields stay zero, so there is no border and no drag handle to cover the gradient at
  // the probed pixels.
  toolbar.ViewType = 0x1001;
  const auto pixel = [&](TPoint At, bool Dock) {
    return ColorToRGB(themesheet::PaintedPixel(10, 4, [&](TCanvas* c) {
      if (Dock) theme_->DrawDockBackground(c, TRect{0, 0, 10, 4}, TRect{0, 0, 10, 4}, 1);
      else theme_->DrawToolbarFrame(c, TRect{0, 0, 10, 4}, toolbar);
    }, At));
  };
  // Steps are cut to whole numbers: over four rows red falls by 43 / 4 = 10 to 245, green by 47 /
  // 4 = 11 to 244 and blue by 55 / 4 = 13 to 242. The fourth step is the full distance, so the
  // last row meets the face exactly.
  EXPECT_EQ(pixel({5, 0}, false), RGB(245, 244, 242));
  EXPECT_EQ(pixel({5, 3}, false), ColorToRGB(kFace));
  // A dock runs across from the face to white: over ten columns the first step adds 43 / 10 = 4 to
  // 212 and 55 / 10 = 5 to 200.
  EXPECT_EQ(pixel({0, 2}, true), RGB(216, 212, 205));
  EXPECT_EQ(pixel({9, 2}, true), ColorToRGB(kWhite));
}

// Each cell pairs a paint call with pixels that must have a given colour. Cells are 64 by 40, so
// {63, 39} is the last pixel and {32, 20} the middle. A probe for the sheet background proves that
// an operation left that spot alone. Cells with text also name a colour without a pixel, because
// the place of the strokes depends on the font.
TEST_F(WhidbeySheetTest, EveryPaintOperationDrawsTheWhidbeyLook) {
  TrpTBTWhidbeyTheme& t = *theme_;
  const TrpTBTWhidbeyColors& k = t.Colors();
  const TrpTBTItemColors &normal = k.ItemStateColors[0], &hot = k.ItemStateColors[4];
  const auto images = themesheet::MarkedImageList();
  // The close button sits at the right of the small caption, so its left edge depends on the
  // caption height: with a caption of 16 it is 61 - 15 = 46.
  const Integer cap = GetSystemMetrics(SM_CYSMCAPTION), closeLeft = 61 - (cap - 1);
  // A single drag handle is asked for in every case; cells that need another handle, direction or
  // close button change the returned copy.
  const auto toolbar = [](Byte BorderStyle) {
    TrpTBTToolbarDrawInfo tb{};
    tb.ViewType = 0x1001;
    tb.AllowDrag = 1;
    tb.BorderStyle = BorderStyle;
    tb.DragHandleStyle = dhSingle;
    return tb;
  };
  std::vector<ThemeSheetCell> cells;
  // The values fit a gradient of 42 lines, one beyond the cell at either end. Row 0 is then the
  // second step, 255 - 2 * 43 / 42 = 253, and row 39 the forty-first, 255 - 41 * 43 / 42 = 214,
  // with the quotients cut to whole numbers.
  cells.push_back({"DrawViewBackground", [&](TCanvas* c, const TRect& r) {
                     t.DrawViewBackground(c, TRect{}, r, r, clRed, false, 0x1001);
                   }, {{{0, 0}, TColor(RGB(253, 253, 253))}, {{0, 39}, TColor(RGB(214, 210, 202))}}});
  // Over 64 columns the first step is cut to nothing (55 / 64 = 0), so column 0 is exactly the
  // face, unlike the ten-column dock above.
  cells.push_back({"DrawDockBackground", [&](TCanvas* c, const TRect& r) { t.DrawDockBackground(c, r, r, 1); },
                   {{{0, 20}, kFace}, {{63, 20}, kWhite}}});
  cells.push_back({"DrawButton", [&](TCanvas* c, const TRect& r) { t.DrawButton(c, r, Item(0x1001, 1, 2)); },
                   {{{0, 0}, hot.Frame}, {{30, 20}, hot.Fill}}});
  // An idle button has no fill or frame of its own, so the red outline for designing is drawn
  // round an untouched middle.
  cells.push_back({"DrawButton designing", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x1001);
                     info.ItemOptions |= IO_DESIGNING;
                     t.DrawButton(c, r, info);
                   }, {{{0, 0}, clRed}, {{63, 39}, clRed}, {{30, 20}, kThemeSheetBackground}}});
  cells.push_back({"DrawCaption", [&](TCanvas* c, const TRect& r) {
                     // With clNone in the font the caption must take its colour from the item's
                     // state, here the normal text colour.
                     c->Font()->SetColor(clNone);
                     t.DrawCaption(c, r, Item(0x1001), "IIII", 0, false);
                   }, {}, {normal.Text}});
  cells.push_back({"DrawCheckMark", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2001);
                     info.Checked = 1;
                     t.DrawCheckMark(c, r, info);
                   }, {{{28, 19}, k.ItemStateColors[2].Text}, {{32, 20}, k.ItemStateColors[2].Text},
                       {{32, 23}, kThemeSheetBackground}}});
  cells.push_back({"DrawChevron", [&](TCanvas* c, const TRect& r) { t.DrawChevron(c, r, Item(0x1001)); },
                   {{{2, 4}, normal.Text}, {{4, 4}, kThemeSheetBackground}, {{6, 4}, normal.Text}, {{4, 5}, normal.Text}}});
  // The hot frame and the white field are separated by a ring one pixel wide, at {1, 1}, that the
  // call leaves unpainted.
  cells.push_back({"DrawEditItem", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditItem(c, r, Item(0x1001, 1, 2), TrpTBTEditDrawInfo{});
                   }, {{{0, 0}, hot.Frame}, {{1, 1}, kThemeSheetBackground}, {{2, 2}, kWhite}, {{30, 20}, kWhite}}});
  // The white at {1, 0} is a line beside the arrow and not a fill: below the arrow, at {32, 23},
  // the sheet still shows through.
  cells.push_back({"DrawEditButton", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, r, Item(0x1001), TrpTBTEditButtonDrawInfo{EBK_DROPDOWN, 0});
                   }, {{{0, 0}, kThemeSheetBackground}, {{1, 0}, kWhite}, {{32, 20}, normal.Text}, {{32, 23}, kThemeSheetBackground}}});
  cells.push_back({"DrawDockPanelFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTDockPanelDrawInfo panel{};
                     panel.CaptionHorizontal = 1;
                     panel.BorderSize = {2, 2};
                     panel.Caption = "Panel";
                     t.DrawDockPanelFrame(c, r, panel);
                   }, {{{0, 0}, kFace}, {{1, 1}, kFace}, {{2, 1}, kThemeSheetBackground}, {{61, 3}, kWhite}}, {clBtnText}});
  // The caption strip is as wide as the small caption, from column 2, and its gradient runs down
  // the 36 rows inside the border. The first step adds 43 / 36 = 1 to 212, giving 213, and row 37,
  // the last one inside, is white.
  cells.push_back({"DrawDockPanelFrame down the side", [&](TCanvas* c, const TRect& r) {
                     TrpTBTDockPanelDrawInfo panel{};
                     panel.BorderSize = {2, 2};
                     panel.Caption = "Panel";
                     t.DrawDockPanelFrame(c, r, panel);
                   }, {{{1, 1}, kFace}, {{1, 38}, kFace}, {{62, 1}, kThemeSheetBackground},
                       {{3, 2}, TColor(RGB(213, 209, 201))}, {{3, 37}, kWhite}, {{2 + cap, 20}, kThemeSheetBackground}},
                   {clBtnText}});
  cells.push_back({"DrawDropDownArrow", [&](TCanvas* c, const TRect& r) { t.DrawDropDownArrow(c, r, Item(0x1001)); },
                   {{{32, 20}, normal.Text}, {{30, 19}, normal.Text}, {{32, 23}, kThemeSheetBackground}}});
  cells.push_back({"DrawFloatingFrame active hot", [&](TCanvas* c, const TRect& r) {
                     t.DrawFloatingFrame(c, r, themesheet::SheetFloating(TVT_TOOLBAR, 1, CDBS_HOT, "Tools"));
                   }, {{{0, 0}, k.FloatingColors[0][0].Border}, {{63, 39}, k.FloatingColors[0][0].Border},
                       {{3, 4}, clBtnShadow}, {{closeLeft, 3}, hot.Frame}, {{closeLeft + 1, 4}, hot.Fill}}});
  // The same hot close button as in the cell before, but on an inactive frame: neither its frame
  // nor its fill may appear, and the caption has the plain button face.
  cells.push_back({"DrawFloatingFrame inactive hot", [&](TCanvas* c, const TRect& r) {
                     t.DrawFloatingFrame(c, r, themesheet::SheetFloating(TVT_TOOLBAR, 0, CDBS_HOT, "Tools"));
                   }, {{{3, 4}, clBtnFace}, {{closeLeft, 3}, clBtnFace}, {{closeLeft + 1, 4}, clBtnFace}}});
  cells.push_back({"DrawEditFrame", [&](TCanvas* c, const TRect& r) { t.DrawEditFrame(c, r, Item(0x1001, 1, 2)); },
                   {{{0, 0}, hot.Frame}, {{30, 20}, hot.Fill}}});
  cells.push_back({"DrawItemImage", [&](TCanvas* c, const TRect& r) {
                     t.DrawItemImage(c, r, Item(0x1001), images.get(), 0);
                   }, {{{8, 8}, TColor(RGB(254, 0, 0))}, {{16, 16}, kThemeSheetBackground}}});
  cells.push_back({"DrawWindowButton", [&](TCanvas* c, const TRect& r) {
                     t.DrawWindowButton(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 14}, Item(0x1002, 1, 2), 0);
                   }, {{{0, 0}, hot.Frame}, {{8, 8}, hot.Fill}, {{20, 20}, kThemeSheetBackground}}});
  // The hot frame starts at column 1, so column 0 still shows the margin beneath it. The list
  // popup in the next cell has its frame from column 0.
  cells.push_back({"DrawMenuItem", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2001, 1, 2);
                     info.ItemOptions = IO_SUBMENUITEM;
                     info.PopupMargin = 20;
                     t.DrawMenuItem(c, r, info);
                   }, {{{0, 20}, TColor(RGB(254, 253, 253))}, {{1, 0}, hot.Frame}, {{30, 20}, hot.Fill}},
                   {k.MenuItemColors[2].Text}});
  cells.push_back({"DrawMenuItemFrame list popup", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2005, 1, 2);
                     info.ItemOptions = 0;
                     info.PopupMargin = 20;
                     t.DrawMenuItemFrame(c, r, info);
                   }, {{{0, 0}, hot.Frame}, {{1, 20}, hot.Fill}}});
  cells.push_back({"DrawScrollArrow", [&](TCanvas* c, const TRect& r) {
                     t.DrawScrollArrow(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 16}, 1, false);
                   }, {{{0, 0}, clBtnShadow}, {{1, 1}, kFace}, {{8, 8}, normal.Text}, {{20, 20}, kThemeSheetBackground}}});
  // The opener reaches one row into the popup, from column 10 up to but not including 30. The top
  // frame is opened between its two edges: 10 and 29 keep the frame colour, while 11 to 28 take
  // the popup's colour, so that the two look joined.
  cells.push_back({"DrawPopupFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTPopupDrawInfo popup{};
                     popup.ViewType = 0x2001;
                     popup.OpenerRect = TRect{10, -20, 30, 1};
                     t.DrawPopupFrame(c, r, popup);
                   }, {{{0, 0}, k.PopupFrameColor}, {{10, 0}, k.PopupFrameColor}, {{11, 0}, k.PopupColor},
                       {{28, 0}, k.PopupColor}, {{29, 0}, k.PopupFrameColor}, {{30, 20}, k.PopupColor}}});
  cells.push_back({"DrawSeparator", [&](TCanvas* c, const TRect& r) { t.DrawSeparator(c, r, Item(0x1001), true, false); },
                   {{{30, 20}, kWhite}, {{30, 19}, k.SeparatorColor}, {{63, 20}, kThemeSheetBackground}}});
  // Row 0 is one step below white: 255 - 43 / 40 = 254. The dark bottom edge does not reach the
  // corner, so {0, 39} keeps the face while {30, 39} has the edge colour.
  cells.push_back({"DrawToolbarFrame", [&](TCanvas* c, const TRect& r) { t.DrawToolbarFrame(c, r, toolbar(1)); },
                   {{{0, 0}, TColor(RGB(229, 227, 222))}, {{0, 39}, kFace}, {{30, 39}, TColor(RGB(132, 132, 132))},
                    {{3, 6}, TColor(RGB(148, 147, 145))}, {{5, 8}, TColor(RGB(232, 230, 226))},
                    {{30, 0}, TColor(RGB(254, 254, 254))}}});
  // Although dragging is still allowed, {3, 6} shows the bare gradient: row 6 is the seventh step,
  // 255 - 7 * 43 / 40 = 248, where the bordered toolbar has a handle mark of 148.
  cells.push_back({"DrawToolbarFrame without border", [&](TCanvas* c, const TRect& r) {
                     auto info = toolbar(0);
                     info.CloseButtonState = CDBS_VISIBLE;
                     t.DrawToolbarFrame(c, r, info);
                   }, {{{3, 6}, TColor(RGB(248, 247, 246))}, {{0, 0}, TColor(RGB(254, 254, 254))}}});
  // Standing up, the dark edge moves from the bottom to the right side, column 39, and the handle
  // lies across the top with the close button's cross to its right.
  cells.push_back({"DrawToolbarFrame standing", [&](TCanvas* c, const TRect&) {
                     auto info = toolbar(1);
                     info.IsVertical = 1;
                     info.DragHandleStyle = dhDouble;
                     info.CloseButtonState = CDBS_VISIBLE;
                     t.DrawToolbarFrame(c, TRect{0, 0, 40, 40}, info);
                   }, {{{0, 0}, kFace}, {{0, 38}, kFace}, {{39, 20}, TColor(RGB(132, 132, 132))},
                       {{6, 5}, TColor(RGB(148, 147, 145))}, {{6, 9}, TColor(RGB(148, 147, 145))},
                       {{18, 9}, TColor(RGB(148, 147, 145))}, {{28, 5}, normal.Text}}});
  // The 20 rows split into two halves of ten, with an arrow near the middle of each, at rows 4 and
  // 15. The white line in column 1 runs on into the lower half.
  cells.push_back({"DrawEditButton spin", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, TRect{r.Left, r.Top, r.Left + 14, r.Top + 20}, Item(0x1001),
                                      TrpTBTEditButtonDrawInfo{EBK_SPIN, 0});
                   }, {{{0, 0}, kThemeSheetBackground}, {{1, 0}, kWhite}, {{1, 10}, kWhite}, {{7, 4}, normal.Text},
                       {{7, 15}, normal.Text}}});
  // The button starts two rows down because its hot frame begins one row above its own top, at row
  // 1, and would otherwise fall outside the cell. The second half starts at 2 + 10 = 12, and
  // EBDS_HOT lights both halves.
  cells.push_back({"DrawEditButton hot spin", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, TRect{r.Left, r.Top + 2, r.Left + 14, r.Top + 22}, Item(0x1001, 1, 2),
                                      TrpTBTEditButtonDrawInfo{EBK_SPIN, EBDS_HOT});
                   }, {{{0, 1}, hot.Frame}, {{0, 5}, hot.Frame}, {{2, 5}, hot.Fill}, {{0, 12}, hot.Frame},
                       {{2, 16}, hot.Fill}}});
  cells.push_back({"DrawCheckControl", [&](TCanvas* c, const TRect& r) {
                     t.DrawCheckControl(c, TRect{r.Left, r.Top, r.Left + 13, r.Top + 13}, 1, CCS_CHECKED, 0);
                   }, {{{1, 1}, clBtnShadow}, {{2, 2}, kThemeSheetBackground}, {{5, 8}, normal.Text}}});
  // The grip's stripes repeat every four pixels along the bottom row: shadow at 19 and 18, white
  // at 17, face at 16 and shadow again at 15.
  cells.push_back({"DrawStatusBarPart", [&](TCanvas* c, const TRect& r) {
                     t.DrawStatusBarPart(c, TRect{r.Left, r.Top, r.Left + 20, r.Top + 20}, 3);
                   }, {{{19, 19}, clBtnShadow}, {{18, 19}, clBtnShadow}, {{17, 19}, kWhite}, {{16, 19}, kFace},
                       {{15, 19}, clBtnShadow}, {{30, 30}, kThemeSheetBackground}}});
  themesheet::CheckThemeSheet(cells, "whidbey-theme-sheet.png");
}

}  // namespace
