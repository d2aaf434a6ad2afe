// The Default theme in its classic form: its metric and colour tables, and a theme sheet with
// each of its 22 paint operations in a cell of its own, probed at named pixels (the sheet is also
// written as "default-theme-sheet.png" to the test's temporary folder for a person to look at).
#include "toolbar/themes/default/rp_tbt_default_theme.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/system_metrics.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "tests/toolbar/themes/rp_tbt_theme_sheet.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"

namespace {

// Cells are laid out 4 pixels apart, so a column starts every 68 pixels and a row every 44. The
// probes below are worked out for a 64 by 40 cell, so changing either size moves the centred
// shapes away from them.
constexpr Integer kCellWidth = 64, kCellHeight = 40, kColumns = 6;
// This colour marks pixels that nothing has painted. A probe expecting it checks that an operation
// left that spot alone, so a theme colour equal to it would make such a probe meaningless.
constexpr TColor kSheetBackground = clFuchsia;

// The units are initialised and the system state is read before the theme is fetched, and the
// destructor releases the theme that the constructor obtained. Each test therefore starts from
// freshly read system settings.
class DefaultThemeTest : public uitest::UiTest {
 protected:
  DefaultThemeTest() {
    InitializeUnits({rpTBTThemesUnit});
    ThemeManager().UpdateSystemState();
    theme_ = GetTheme("Default");
  }
  ~DefaultThemeTest() override { ReleaseTheme(theme_); }
  TrpTBTTheme* theme_ = nullptr;
};

TEST_F(DefaultThemeTest, ClassicMetricsAndMargins) {
  struct Metric {
    Integer index, value;
  };
  // Only the first entry names its type. The list's element type is deduced from it, and the bare
  // pairs that follow convert to it.
  for (const Metric& m : {Metric{10, 11}, {20, 8}, {21, 3}, {32, 1}, {33, 2}, {34, 2}, {35, -1}, {36, 2}, {37, 4},
                          {50, 6}, {60, 2}, {61, 2}, {62, 1}, {65, 13}, {66, 0}, {99, -1}})
    EXPECT_EQ(theme_->GetIntMetric(m.index), m.value) << "metric " << m.index;
  for (Integer index : {1, 3, 4, 5, 6, 7}) EXPECT_FALSE(theme_->GetBoolMetric(index)) << index;
  struct Margins {
    Integer kind;
    TrpTBTMarginRec value;
  };
  for (const Margins& m : {Margins{1, {2, 2, 2, 2}}, {2, {0, 0, 2, 2}}, {3, {1, 3, 1, 1}}, {4, {0, 0, 0, 0}}}) {
    // The record starts with nines, which no expected row contains. A kind that left it untouched
    // would fail, even kind 4, whose margins are all zero.
    TrpTBTMarginRec margins{9, 9, 9, 9};
    theme_->GetPartMargins(m.kind, margins);
    EXPECT_EQ(margins, m.value) << "kind " << m.kind;
  }
  // Here zero works as the starting value, because all four expected margins are non-zero and so
  // each has to be written.
  TrpTBTMarginRec floating{};
  theme_->GetViewMargins(0x1801, floating);
  EXPECT_EQ(floating, (TrpTBTMarginRec{4, 4, 2, 1}));
  EXPECT_EQ(theme_->GetPopupShadowKind(), 1);
}

TEST_F(DefaultThemeTest, ViewBordersAndColours) {
  struct View {
    Integer viewType;
    TPoint border;
    TColor colour;
  };
  // PanelColor is reached through the concrete class. The row for 0x4000 thus checks that
  // GetViewColor agrees with the theme's own panel colour, not with a fixed one.
  const auto* def = static_cast<TrpTBTDefaultTheme*>(theme_);
  // The borders of 0x1C01 and 0x1801 are read from the system when the test runs, since window
  // frame widths differ between machines and settings. The other borders are fixed numbers.
  for (const View& v : {View{0x2001, {3, 3}, clMenu}, {0x2002, {1, 1}, clWindow}, {0x2004, {3, 3}, clBtnFace},
                        {0x2008, {3, 3}, clMenu}, {0x1001, {2, 2}, clBtnFace},
                        {0x1C01, {GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)}, clBtnFace},
                        {0x1801, {GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)}, clBtnFace},
                        {0x4000, {2, 2}, def->PanelColor()}, {0x10000, {0, 0}, clBtnFace}, {0, {0, 0}, clBtnFace}}) {
    // Minus one is not a valid border here, so the rows expecting {0, 0} pass only if the method
    // really writes zeros.
    TPoint border{-1, -1};
    theme_->GetViewBorderSize(v.viewType, border);
    EXPECT_EQ(border, v.border) << std::hex << v.viewType;
    EXPECT_EQ(theme_->GetViewColor(v.viewType), v.colour) << std::hex << v.viewType;
  }
}

// One record is changed step by step, so each expectation depends on the fields set before it.
// Reordering the steps changes what is being tested.
TEST_F(DefaultThemeTest, ItemColoursFollowStateAndActivation) {
  TrpTBTItemDrawInfo menu{};
  menu.ViewType = 0x2001;
  menu.Enabled = 1;
  EXPECT_EQ(theme_->GetItemTextColor(menu), clMenuText);
  menu.HoverKind = 2;
  EXPECT_EQ(theme_->GetItemTextColor(menu), clHighlightText);
  EXPECT_EQ(theme_->GetItemFillColor(menu), clHighlight);
  // HoverKind is still 2 at this point, so the grey text shows that the disabled state wins over
  // the highlight.
  menu.Enabled = 0;
  EXPECT_EQ(theme_->GetItemTextColor(menu), clGrayText);
  TrpTBTItemDrawInfo bar{};
  // ItemOptions is still zero, so IO_APPACTIVE is missing and the text is expected grey although
  // the item is enabled.
  bar.ViewType = 0x1002;
  bar.Enabled = 1;
  EXPECT_EQ(theme_->GetItemTextColor(bar), clGrayText);   // an inactive application's menu bar
  bar.ItemOptions = IO_APPACTIVE;
  EXPECT_EQ(theme_->GetItemTextColor(bar), clBtnText);
  // The shift of one pixel right and down has to come from the item record, because null is passed
  // for the other two arguments.
  bar.Pushed = 1;
  EXPECT_EQ(theme_->GetImageShift(nullptr, bar, nullptr), (TPoint{1, 1}));
}

// The colours of a 13 x 13 checked check box and a toolbar separator as the theme draws them.
std::vector<TColor> CheckAndSeparator(TrpTBTTheme& Theme) {
  // The bitmap holds both drawings without overlap: the check box in rows 0 to 12 and the
  // separator in rows 16 to 29, with three untouched rows between them.
  TBitmap bitmap;
  bitmap.SetSize(40, 30);
  bitmap.Canvas()->Brush()->SetColor(kSheetBackground);
  bitmap.Canvas()->FillRect(TRect{0, 0, 40, 30});
  Theme.DrawCheckControl(bitmap.Canvas(), TRect{0, 0, 13, 13}, 1, CCS_CHECKED, 0);
  TrpTBTItemDrawInfo separator{};
  separator.ViewType = 0x1001;
  separator.ItemOptions = IO_TOOLBARSTYLE;
  separator.Enabled = 1;
  Theme.DrawSeparator(bitmap.Canvas(), TRect{0, 16, 40, 30}, separator, true, false);
  std::vector<TColor> pixels;
  // Pixels are stored row by row, so (x, y) lands at y * 40 + x and the result has 1200 entries.
  // The caller slices the vector by this layout, so the width of 40 must stay the same in both
  // places.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) pixels.push_back(bitmap.Canvas()->Pixels(x, y));
  return pixels;
}

TEST_F(DefaultThemeTest, BuiltInProviderThemesItsClassesAndLeavesTheOthersClassic) {
  // The classic pixels are taken first, while the built-in provider is not yet installed, to serve
  // as the reference for both comparisons below.
  const std::vector<TColor> classic = CheckAndSeparator(*theme_);
  // Locals are destroyed in reverse order, so declaring this before the scoped provider makes the
  // refresh run after that provider's scope has ended. Swapped, the state would be refreshed while
  // the built-in provider was still in place.
  const ScopeExit backToClassic([] { ThemeManager().UpdateSystemState(); });
  fakes::ScopedThemeProvider builtin(&BuiltInThemeProvider());
  ThemeManager().UpdateSystemState();
  // An assertion that ends the test is used here, because comparing themed with classic pixels
  // means nothing when visual styles are off.
  ASSERT_TRUE(ThemeManager().UseVisualStyles);
  EXPECT_NE(ThemeManager().ThemeHandles[tcButton], nullptr);
  EXPECT_EQ(ThemeManager().ThemeHandles[tcToolbar], nullptr);   // the provider has no toolbar parts
  EXPECT_TRUE(theme_->GetBoolMetric(ThemedDockBackground));
  EXPECT_EQ(theme_->GetIntMetric(SplitButtonArrowWidth), 11);
  const std::vector<TColor> themed = CheckAndSeparator(*theme_);
  const auto checkBox = [](const std::vector<TColor>& pixels) {
    std::vector<TColor> box;
    // Takes the first 13 pixels of each of the first 13 rows. Row 2, for example, contributes
    // indexes 80 to 92.
    for (int y = 0; y < 13; ++y) box.insert(box.end(), pixels.begin() + y * 40, pixels.begin() + y * 40 + 13);
    return box;
  };
  EXPECT_NE(checkBox(themed), checkBox(classic));   // the BUTTON class draws the check box
  // Index 640 is the start of row 16, so this compares the 560 pixels of the separator area and
  // leaves out the check box and the gap.
  EXPECT_EQ(std::vector<TColor>(themed.begin() + 16 * 40, themed.end()),
            std::vector<TColor>(classic.begin() + 16 * 40, classic.end()));   // the separator stays classic
}

// One cell of the sheet: what it draws and the probes that must hold.
struct SheetCell {
  const char* name;
  // Called with a rectangle at the origin, not at the cell's place on the sheet, because the loop
  // that paints the cells moves the viewport instead.
  std::function<void(TCanvas*, const TRect&)> paint;
  std::vector<std::pair<TPoint, TColor>> probes;   // relative to the cell's top-left
  // A match anywhere in the cell is enough, so this suits text and glyphs whose exact pixels are
  // not pinned down. The default lets a cell leave it out.
  std::vector<TColor> present = {};                 // colours found somewhere in the cell
};

// Left and Top are sheet coordinates, so the viewport must be back at its old origin before the
// call. Both colours go through ColorToRGB because system colours such as clBtnText are symbolic
// values, while a pixel read back is plain RGB.
bool CellHas(TCanvas* Canvas, Integer Left, Integer Top, TColor Colour) {
  for (Integer y = 0; y < kCellHeight; ++y)
    for (Integer x = 0; x < kCellWidth; ++x)
      if (ColorToRGB(Canvas->Pixels(Left + x, Top + y)) == ColorToRGB(Colour)) return true;
  return false;
}

class DefaultThemeSheetTest : public DefaultThemeTest {
 protected:
  // The list's single image is solid red. The mask colour, fuchsia, does not occur in it, so no
  // part becomes transparent and both the first and the last pixel can be probed as red.
  DefaultThemeSheetTest() : images_(new TCustomImageList(nullptr, 16, 16)) {
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images_->AddMasked(&glyph, clFuchsia);
  }
  // IO_APPACTIVE is set by default because items without it can be drawn grey. Cells that assign
  // ItemOptions afterwards replace both flags rather than adding to them.
  static TrpTBTItemDrawInfo Item(DWORD ViewType, Byte Enabled = 1) {
    TrpTBTItemDrawInfo info{};
    info.ViewType = ViewType;
    info.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
    info.Enabled = Enabled;
    return info;
  }
  std::unique_ptr<TCustomImageList, TObjectDeleter> images_;
};

// The cells are only described at first, and the loop at the end runs each paint function and
// checks its probes. The probes do not stop the test, so one wrong colour still leaves a complete
// sheet to be saved.
TEST_F(DefaultThemeSheetTest, EveryPaintOperationDrawsItsClassicForm) {
  TrpTBTTheme& t = *theme_;
  const TColor face = clBtnFace;
  std::vector<SheetCell> cells;
  // The fill is bounded by the 32 pixel wide rectangle, not by the whole cell: x = 10 turns red,
  // while x = 40 keeps the sheet colour.
  cells.push_back({"DrawViewBackground", [&](TCanvas* c, const TRect& r) {
                     t.DrawViewBackground(c, r, r, TRect{0, 0, 32, 40}, clRed, false, 0x1001);
                   }, {{{10, 10}, clRed}, {{40, 10}, kSheetBackground}}});
  // A checked button looks sunken, with shadow at the top left and highlight at the bottom right.
  // The neighbours (1, 1) and (2, 1) differ because the checked fill mixes face and highlight
  // pixels.
  cells.push_back({"DrawButton", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x1001);
                     info.Checked = 1;
                     t.DrawButton(c, r, info);
                   }, {{{0, 0}, clBtnShadow}, {{1, 1}, face}, {{2, 1}, clBtnHighlight}, {{63, 39}, clBtnHighlight}}});
  // The item is disabled, so its text must show both highlight and shadow, the two tones of
  // engraved text. The rectangle is copied first because the one handed to the cell is const.
  cells.push_back({"DrawCaption", [&](TCanvas* c, const TRect& r) {
                     c->Font()->SetColor(clNone);
                     TRect text = r;
                     t.DrawCaption(c, text, Item(0x1001, 0), "IIII", 0, false);
                   }, {}, {clBtnHighlight, clBtnShadow}});
  cells.push_back({"DrawCheckMark", [&](TCanvas* c, const TRect& r) { t.DrawCheckMark(c, r, Item(0x2001)); },
                   {{{30, 21}, clBtnText}, {{28, 20}, clBtnHighlight}}});
  // The probes follow the slant of the stroke: row 4 is painted at x = 28 and 29 but not at 30,
  // and two rows lower x = 30 is painted.
  cells.push_back({"DrawChevron", [&](TCanvas* c, const TRect& r) { t.DrawChevron(c, r, Item(0x1001)); },
                   {{{28, 4}, clBtnText}, {{29, 4}, clBtnText}, {{30, 4}, kSheetBackground}, {{30, 6}, clBtnText}}});
  // Going inwards along the diagonal, the probes meet an untouched pixel at 0, the face colour at
  // 1 and the window colour from 2 on.
  cells.push_back({"DrawEditItem", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditItem(c, r, Item(0x1001), TrpTBTEditDrawInfo{});
                   }, {{{1, 1}, face}, {{2, 2}, clWindow}, {{30, 20}, clWindow}, {{0, 0}, kSheetBackground}}});
  cells.push_back({"DrawEditButton", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, r, Item(0x1001), TrpTBTEditButtonDrawInfo{EBK_DROPDOWN, 0});
                   }, {{{1, 10}, clWindow}, {{33, 20}, clBtnText}, {{33, 17}, kSheetBackground}}});
  // The probe expects the sheet colour, so in the classic form this operation must leave the
  // middle of the dock unpainted.
  cells.push_back({"DrawDockBackground", [&](TCanvas* c, const TRect& r) { t.DrawDockBackground(c, r, r, 1); },
                   {{{30, 20}, kSheetBackground}}});
  cells.push_back({"DrawDockPanelFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTDockPanelDrawInfo panel{};
                     panel.CaptionHorizontal = 1;
                     panel.ShowCaption = 1;
                     panel.Caption = "Panel";
                     t.DrawDockPanelFrame(c, r, panel);
                   }, {{{0, 0}, face}, {{1, 38}, clWindow}, {{30, 30}, kSheetBackground}}});
  // Assigning IO_APPACTIVE alone drops the toolbar style from the item. The arrow is probed in
  // rows 19 and 20, and row 23 must already be clear of it.
  cells.push_back({"DrawDropDownArrow", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x1001);
                     info.ItemOptions = IO_APPACTIVE;
                     t.DrawDropDownArrow(c, r, info);
                   }, {{{32, 20}, clBtnText}, {{30, 19}, clBtnText}, {{32, 23}, kSheetBackground}}});
  cells.push_back({"DrawFloatingFrame", [&](TCanvas* c, const TRect& r) {
                     t.DrawFloatingFrame(c, r, themesheet::SheetFloating(0, 1, 0, nullptr));
                   }, {{{63, 39}, cl3DDkShadow}, {{3, 5}, clActiveCaption}, {{20, 33}, kSheetBackground}}});
  cells.push_back({"DrawEditFrame", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x1001);
                     info.HoverKind = 2;
                     t.DrawEditFrame(c, r, info);
                   }, {{{0, 0}, clBtnShadow}, {{63, 39}, clBtnHighlight}, {{2, 2}, clWindow}}});
  cells.push_back({"DrawItemImage", [&](TCanvas* c, const TRect& r) {
                     t.DrawItemImage(c, r, Item(0x1001), images_.get(), 0);
                   }, {{{0, 0}, clRed}, {{15, 15}, clRed}, {{16, 16}, kSheetBackground}}});
  cells.push_back({"DrawWindowButton", [&](TCanvas* c, const TRect& r) {
                     t.DrawWindowButton(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 14}, Item(0x1002), 0);
                   }, {{{20, 20}, kSheetBackground}}, {clBtnText}});
  cells.push_back({"DrawMenuItem", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2001);
                     info.ItemOptions = IO_SUBMENUITEM;
                     info.HoverKind = 2;
                     t.DrawMenuItem(c, r, info);
                   }, {{{2, 2}, clHighlight}}, {clHighlightText}});
  cells.push_back({"DrawMenuItemFrame", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2001);
                     info.HoverKind = 2;
                     t.DrawMenuItemFrame(c, r, info);
                   }, {{{30, 20}, clHighlight}}});
  cells.push_back({"DrawScrollArrow", [&](TCanvas* c, const TRect& r) {
                     t.DrawScrollArrow(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 16}, 1, false);
                   }, {{{20, 20}, kSheetBackground}}, {clBtnText}});
  cells.push_back({"DrawPopupFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTPopupDrawInfo popup{};
                     popup.ViewType = 0x2001;
                     t.DrawPopupFrame(c, r, popup);
                   }, {{{2, 2}, clMenu}, {{61, 37}, clMenu}, {{30, 20}, kSheetBackground}}});
  // The line is centred in the 40 pixel high cell, with shadow in row 19 and highlight just below
  // it in row 20.
  cells.push_back({"DrawSeparator", [&](TCanvas* c, const TRect& r) { t.DrawSeparator(c, r, Item(0x1001), true, false); },
                   {{{30, 19}, clBtnShadow}, {{30, 20}, clBtnHighlight}, {{30, 10}, kSheetBackground}}});
  // The brush is set to the face colour before the call, and the probe at (30, 20) expects that
  // colour inside the frame. The drag handle shows as a raised bar, highlight at x = 2 and shadow
  // at x = 4.
  cells.push_back({"DrawToolbarFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTToolbarDrawInfo toolbar{};
                     toolbar.AllowDrag = 1;
                     toolbar.DragHandleStyle = dhSingle;
                     toolbar.ClientWidth = 64;
                     toolbar.ClientHeight = 40;
                     c->Brush()->SetColor(clBtnFace);
                     t.DrawToolbarFrame(c, r, toolbar);
                   }, {{{2, 5}, clBtnHighlight}, {{4, 5}, clBtnShadow}, {{30, 20}, face}}});
  // The probes step through the box from its shadow edge at (1, 1) to the window fill at (2, 2)
  // and the tick at (5, 8). The point (20, 20) lies outside the 13 pixel box and must stay clear.
  cells.push_back({"DrawCheckControl", [&](TCanvas* c, const TRect& r) {
                     t.DrawCheckControl(c, TRect{r.Left, r.Top, r.Left + 13, r.Top + 13}, 1, CCS_CHECKED, 0);
                   }, {{{1, 1}, clBtnShadow}, {{2, 2}, clWindow}, {{5, 8}, clBtnText}, {{20, 20}, kSheetBackground}}});
  cells.push_back({"DrawStatusBarPart", [&](TCanvas* c, const TRect& r) { t.DrawStatusBarPart(c, r, 0); },
                   {{{30, 20}, face}}});
  // Catches a cell that was dropped or added without updating the count, before anything is
  // painted.
  ASSERT_EQ(cells.size(), 22u);

  TBitmap sheet;
  // The division rounds up so that a partly filled last row gets its space: 22 cells give (22 + 5)
  // / 6 = 4 rows, and the sheet becomes 408 by 176 pixels.
  const Integer rows = (Integer(cells.size()) + kColumns - 1) / kColumns;
  sheet.SetSize(kColumns * (kCellWidth + 4), rows * (kCellHeight + 4));
  sheet.Canvas()->Brush()->SetColor(kSheetBackground);
  sheet.Canvas()->FillRect(TRect{0, 0, sheet.Width(), sheet.Height()});
  for (size_t i = 0; i < cells.size(); ++i) {
    // Cells fill the sheet from left to right, then down. Cell 13, for example, falls in column 1
    // of row 2, at left 68 and top 88.
    const Integer left = Integer(i % kColumns) * (kCellWidth + 4), top = Integer(i / kColumns) * (kCellHeight + 4);
    // Each operation paints at the origin, as the controls paint their items.
    HDC dc = sheet.Canvas()->Handle();
    TPoint old{};
    SetViewportOrgEx(dc, left, top, &old);
    cells[i].paint(sheet.Canvas(), TRect{0, 0, kCellWidth, kCellHeight});
    // The origin is restored before probing, because the probes add left and top themselves and
    // the offset would otherwise count twice. The handle is asked for again instead of reusing dc,
    // as painting through the canvas may have changed it.
    SetViewportOrgEx(sheet.Canvas()->Handle(), old.X, old.Y, nullptr);
    // All cells share one canvas, so a brush style left behind by one operation could otherwise
    // carry over into the next cell.
    sheet.Canvas()->Brush()->SetStyle(bsSolid);
    for (const auto& [at, colour] : cells[i].probes)
      EXPECT_EQ(ColorToRGB(sheet.Canvas()->Pixels(left + at.X, top + at.Y)), ColorToRGB(colour))
          << cells[i].name << " at " << at.X << "," << at.Y;
    for (TColor colour : cells[i].present)
      EXPECT_TRUE(CellHas(sheet.Canvas(), left, top, colour)) << cells[i].name << " lacks " << std::hex << colour;
  }
  themesheet::SaveSheetPng(sheet, "default-theme-sheet.png");
}

}  // namespace
