// The Aluminum theme: its colour and metric tables (also after a highlight change), the alphas of
// its rounded corners, the glyph list's life, the engraved caption glyphs, and a theme sheet with
// each of its 22 paint operations in a cell, probed at named pixels (written as
// "aluminum-theme-sheet.png" to the test's temporary folder for a person to look at).
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_theme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/pictures/png_image.h"
#include "platform/user/system/system_metrics.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "tests/toolbar/themes/rp_tbt_theme_sheet.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_shapes.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"

namespace {

// Painted under everything before an operation runs, so a probe that finds this colour proves that
// the operation left the pixel alone.
constexpr TColor kAluSheetBack = clFuchsia;
// The size of one cell and the cells per row. PaintSheet adds 4 pixels to each pitch and starts 2
// pixels in, so neighbouring cells are 4 pixels apart.
constexpr Integer kAluCellWidth = 64, kAluCellHeight = 40, kAluColumns = 6;

// Resolves system colour constants such as clHighlight to their current RGB value, so that they
// can be compared with pixels and plain colours.
COLORREF AluRgb(TColor C) { return ColorToRGB(C); }

// Holds one reference to the theme, taken by GetTheme and given back by ReleaseTheme in the
// destructor. The order in the constructor matters: the themes unit is initialised and the system
// state read before the theme is asked for by name.
class AluminumThemeTest : public uitest::UiTest {
 protected:
  AluminumThemeTest() {
    InitializeUnits({rpTBTThemesUnit});
    ThemeManager().UpdateSystemState();
    Acquire();
  }
  ~AluminumThemeTest() override { ReleaseTheme(held_); }
  // Separate from the constructor because the glyph list test lets go of the theme and takes it
  // again. Both pointers must be renewed together, as they name the same object.
  void Acquire() {
    held_ = GetTheme("Aluminum");
    // The cast is unchecked and relies on this class being the one registered under the name.
    theme_ = static_cast<TrpTBTAluminumTheme*>(held_);
  }
  // Starts from an all-zero record, so the item is neither pushed nor checked nor a popup parent,
  // and only the fields set here differ. HoverKind 2 is used for an enabled item under the mouse
  // and 1 in most cases for a disabled one.
  static TrpTBTItemDrawInfo Item(DWORD ViewType, Byte HoverKind = 0) {
    TrpTBTItemDrawInfo info{};
    info.ViewType = ViewType;
    info.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
    info.Enabled = 1;
    info.HoverKind = HoverKind;
    return info;
  }
  TrpTBTTheme* held_ = nullptr;
  TrpTBTAluminumTheme* theme_ = nullptr;
};

// Looks up metrics by number, including 99, which the theme does not know and answers with -1.
// Metric 35 has -1 as its real value, so -1 alone does not mean unknown.
TEST_F(AluminumThemeTest, MetricsBordersAndViewColours) {
  struct Metric {
    Integer index, value;
  };
  for (const Metric& m : {Metric{10, 12}, {20, 8}, {21, 3}, {32, 1}, {33, 2}, {34, 2}, {35, -1}, {36, 1}, {37, 2},
                          {50, 6}, {60, 2}, {61, 2}, {62, 1}, {65, 14}, {66, 0}, {99, -1}})
    EXPECT_EQ(theme_->GetIntMetric(m.index), m.value) << "metric " << m.index;
  for (Integer index : {1, 3, 5, 6, 7}) EXPECT_TRUE(theme_->GetBoolMetric(index)) << index;
  for (Integer index : {2, 4, 8}) EXPECT_FALSE(theme_->GetBoolMetric(index)) << index;
  EXPECT_EQ(theme_->GetPopupShadowKind(), 2);
  auto pushed = Item(0x1001, 2);
  pushed.Pushed = pushed.Checked = 1;
  EXPECT_EQ(theme_->GetImageShift(nullptr, pushed, nullptr), (TPoint{0, 0}));
  // Filled with 9 beforehand, so that the zeros expected at the left and top show the theme wrote
  // them.
  TrpTBTMarginRec margins{9, 9, 9, 9};
  theme_->GetPartMargins(2, margins);
  EXPECT_EQ(margins, (TrpTBTMarginRec{0, 0, 2, 2}));
  struct View {
    Integer viewType;
    TPoint border;
    TColor colour;
  };
  // Floating views take their border from the system's frame metrics less one pixel, resizable
  // ones from the sizing frame and others from the fixed frame. The last row is a view type the
  // theme has no special case for: it has no border and gets the toolbar colour.
  for (const View& v :
       {View{0x1001, {2, 2}, theme_->ToolbarColor()}, {0x1002, {2, 2}, theme_->MenuBarColor()},
        {0x1C01, {GetSystemMetrics(SM_CXSIZEFRAME) - 1, GetSystemMetrics(SM_CYSIZEFRAME) - 1}, theme_->ToolbarColor()},
        {0x1801, {GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1}, theme_->ToolbarColor()},
        {0x4000, {2, 2}, theme_->DockPanelColor()}, {0x2001, {2, 2}, theme_->PopupColor()},
        {0x2002, {2, 2}, clWindow}, {0x10000, {0, 0}, theme_->ToolbarColor()}}) {
    // Starts at -1, so that a border of 0 must have been written and not just left over.
    TPoint border{-1, -1};
    theme_->GetViewBorderSize(v.viewType, border);
    EXPECT_EQ(border, v.border) << std::hex << v.viewType;
    EXPECT_EQ(theme_->GetViewColor(v.viewType), v.colour) << std::hex << v.viewType;
  }
}

// The scheme's highlight (10, 36, 106) has lightness 0.23: the tints come from (18, 63, 186), the
// same hue at lightness 0.4.  Blend weights below 100 are percent, from 100 per mille.
TEST_F(AluminumThemeTest, ClassicColourTable) {
  // TColor constants read blue, green, red from left to right. The fill of row 3 is half (18, 63,
  // 186) and half white: red 136.5 rounds to 0x89, green is 159 or 0x9F and blue 220.5 rounds to
  // 0xDD, which gives 0xDD9F89.
  const TrpTBTAluminumTheme& t = *theme_;
  EXPECT_EQ(t.TextureAmplitude(), 12);
  EXPECT_EQ(t.DockColor(), 0xC7C7C7);
  EXPECT_EQ(t.ToolbarColor(), 0xDFDFDF);
  EXPECT_EQ(t.MenuBarColor(), 0xDFDFDF);
  EXPECT_EQ(t.StatusBarColor(), 0xCFCFCF);
  EXPECT_EQ(t.PopupColor(), 0xF9F9F9);   // 10 % of 0xC7 and 90 % of white
  EXPECT_EQ(t.DockPanelColor(), 0xF9F9F9);
  const auto& s = t.ItemStateColors();
  // clNone means that nothing is painted and the background shows through. Code that needs a real
  // colour has to replace it, as the test of opaque toolbars shows.
  EXPECT_EQ(s[0].Fill, clNone);
  EXPECT_EQ(s[0].Frame, clNone);
  EXPECT_EQ(s[0].Text, 0x000000);
  EXPECT_EQ(s[3].Fill, 0xDD9F89);   // half (18, 63, 186), half white
  EXPECT_EQ(s[3].Text, AluRgb(clHighlightText));
  EXPECT_EQ(s[3].Frame, AluRgb(clHighlight));
  // 30 % of the tint and 70 % of white: red 5.4 + 178.5 is 184 or 0xB8, green 197 or 0xC5 and blue
  // 234 or 0xEA.
  EXPECT_EQ(s[4].Fill, 0xEAC5B8);   // 30 % (18, 63, 186)
  EXPECT_EQ(s[5].Fill, s[4].Fill);
  EXPECT_EQ(s[7].Frame, t.PopupFrameColor());
  EXPECT_EQ(s[2].Text, s[0].Text);
  const auto& m = t.MenuItemColors();
  EXPECT_EQ(m[2].Fill, s[4].Fill);
  EXPECT_EQ(m[2].Text, s[4].Text);
  EXPECT_EQ(m[3].Fill, t.PopupColor());
  EXPECT_EQ(m[0].Fill, clNone);
  // Text colours keep their contrast against the backgrounds they are drawn on.
  EXPECT_TRUE(HasContrast(s[0].Text, t.ToolbarColor(), true, 179));
  EXPECT_TRUE(HasContrast(s[6].Text, s[6].Fill, true, 179));
  EXPECT_TRUE(HasContrast(m[0].Text, t.PopupColor(), true, 179));
}

// The theme keeps its computed colours and rebuilds them only when the manager reports a change.
// Only tints follow the highlight; the frame takes the highlight itself, without lightening.
TEST_F(AluminumThemeTest, HighlightChangeRebuildsTheTintsOnTheViewChange) {
  // Runs on any way out of the test. The system colours are reset first and the notification
  // follows, so the rebuilt table is that of the classic scheme again.
  const ScopeExit classic([] {
    gdi::ResetSysColors();
    ThemeManager().NotifyThemeChange();
  });
  struct Case {
    COLORREF highlight;
    TColor pushedFill;
  };
  // (0, 0, 128) has lightness 0.25 and tints from (0, 0, 204); pure red (lightness 0.5) is used
  // as it is.
  for (const Case& c : {Case{0x800000, 0xE68080}, {0x0000FF, 0x8080FF}}) {
    const int index = COLOR_HIGHLIGHT;
    const TColor before = theme_->ItemStateColors()[3].Fill;
    gdi::ChangeSysColors(1, &index, &c.highlight);
    EXPECT_EQ(theme_->ItemStateColors()[3].Fill, before);   // unchanged until the manager tells
    ThemeManager().NotifyThemeChange();
    EXPECT_EQ(theme_->ItemStateColors()[3].Fill, c.pushedFill) << std::hex << c.highlight;
    EXPECT_EQ(theme_->ItemStateColors()[3].Frame, TColor(c.highlight));
    EXPECT_EQ(theme_->DockColor(), 0xC7C7C7);   // the greys do not follow the system
  }
}

// The flags have a priority. Disabled comes first and gives row 1, or row 5 with HoverKind 1,
// whatever else is set. For an enabled item an open popup gives row 7 even when it is also pushed,
// checked and hot; pushed gives row 3, and after that hover and checked decide.
TEST_F(AluminumThemeTest, ItemStatesPickTheirTableRow) {
  struct Case {
    Byte enabled, pushed, hover, checked, popupParent;
    size_t row;
  };
  const auto& rows = theme_->ItemStateColors();
  for (const Case& c : {Case{1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {0, 1, 2, 1, 1, 1}, {1, 0, 0, 1, 0, 2},
                        {1, 1, 0, 1, 0, 3}, {1, 0, 2, 0, 0, 4}, {0, 0, 1, 0, 0, 5}, {1, 0, 1, 1, 0, 6},
                        {1, 1, 2, 1, 1, 7}}) {
    TrpTBTItemDrawInfo info = Item(0x1001, c.hover);
    info.Enabled = c.enabled;
    info.Pushed = c.pushed;
    info.Checked = c.checked;
    info.IsPopupParent = c.popupParent;
    // All three parts are compared because rows may share a colour: rows 4 and 5 have the same
    // fill, so the fill alone could not tell them apart.
    const TrpTBTAluminumColors got{theme_->GetStateColor(info, acpFill), theme_->GetStateColor(info, acpText),
                                   theme_->GetStateColor(info, acpFrame)};
    EXPECT_EQ(got.Fill, rows[c.row].Fill) << "row " << c.row;
    EXPECT_EQ(got.Text, rows[c.row].Text) << "row " << c.row;
    EXPECT_EQ(got.Frame, rows[c.row].Frame) << "row " << c.row;
  }
}

// Covers what becomes of clNone. View type 0x1201 is the opaque form of 0x1001: there
// GetStateColor turns a missing fill into the toolbar colour and a missing frame into grey.
TEST_F(AluminumThemeTest, OpaqueToolbarsAndMenuItemsReplaceMissingColours) {
  TrpTBTItemDrawInfo idle = Item(0x1201);
  EXPECT_EQ(theme_->GetStateColor(idle, acpFill), theme_->ToolbarColor());
  EXPECT_EQ(theme_->GetStateColor(idle, acpFrame), 0x9F9F9F);
  EXPECT_EQ(theme_->GetItemFillColor(idle), theme_->ToolbarColor());
  TrpTBTItemDrawInfo checked = idle;
  checked.Checked = 1;
  // The two queries differ for a checked item on an opaque bar: GetStateColor answers
  // clWindowFrame, while GetItemColor answers the frame from row 2 of the table.
  EXPECT_EQ(theme_->GetStateColor(checked, acpFrame), clWindowFrame);
  EXPECT_EQ(theme_->GetItemColor(checked, acpFrame), theme_->ItemStateColors()[2].Frame);
  // Not opaque: the table's none stays, and the fill falls back to the view colour.
  EXPECT_EQ(theme_->GetItemColor(Item(0x1001), acpFrame), clNone);
  EXPECT_EQ(theme_->GetItemImageBackColor(Item(0x1002)), theme_->MenuBarColor());
  TrpTBTItemDrawInfo menu = Item(0x2001);
  // Clears IO_TOOLBARSTYLE, which makes the theme use the menu item table instead of the one for
  // toolbar items.
  menu.ItemOptions = 0;
  EXPECT_EQ(theme_->GetItemTextColor(menu), theme_->MenuItemColors()[0].Text);
  EXPECT_EQ(theme_->GetItemFillColor(menu), theme_->PopupColor());
  menu.Enabled = 0;
  // A disabled menu item under the mouse takes menu row 3. Its fill equals the popup colour, so it
  // looks unfilled but keeps its own text colour.
  menu.HoverKind = 1;
  EXPECT_EQ(theme_->GetItemFillColor(menu), theme_->MenuItemColors()[3].Fill);
  EXPECT_EQ(theme_->GetItemTextColor(menu), theme_->MenuItemColors()[3].Text);
}

// The glyph list is shared by all instances of the theme and counted. The first instance creates
// it, further ones use the same list, and releasing the last one destroys it and sets the pointer
// back to null.
TEST_F(AluminumThemeTest, GlyphListLivesFromTheFirstThemeToTheLast) {
  EXPECT_EQ(AluminumGlyphRefCount(), 1);
  TCustomImageList* list = AluminumGlyphList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Width(), 16);
  {
    // Made directly and not through GetTheme, so it is a second object beside the held one. It is
    // deleted at the end of the block, which must lower the count without touching the list.
    std::unique_ptr<TrpTBTTheme, TObjectDeleter> second(NewTheme<TrpTBTAluminumTheme>("Second"));
    EXPECT_EQ(AluminumGlyphRefCount(), 2);
    EXPECT_EQ(AluminumGlyphList(), list);
  }
  EXPECT_EQ(AluminumGlyphRefCount(), 1);
  ASSERT_NE(AluminumGlyphList(), nullptr);
  ReleaseTheme(held_);
  EXPECT_EQ(AluminumGlyphRefCount(), 0);
  EXPECT_EQ(AluminumGlyphList(), nullptr);
  // Needed for more than the next line: the fixture's destructor releases held_ and must find a
  // valid reference there.
  Acquire();
  EXPECT_NE(AluminumGlyphList(), nullptr);
}

// A white canvas with one shape of the theme drawn in black.
struct AluCornerCanvas {
  TBitmap bitmap;
  AluCornerCanvas() {
    bitmap.SetSize(12, 12);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(TRect{0, 0, 12, 12});
  }
  HDC dc() { return bitmap.Canvas()->Handle(); }
  // The picture holds only greys, whose three channels are equal, so reading the lowest byte is
  // enough.
  Integer Grey(Integer X, Integer Y) { return Integer(AluRgb(bitmap.Canvas()->Pixels(X, Y)) & 0xFF); }
};

// The four corners must mirror each other, so one table of inward offsets serves all of them. A
// higher alpha means darker, as black is drawn on white.
TEST(AluminumShapes, CornerAlphaTable) {
  struct Pixel {
    Integer dx, dy, alpha;
  };
  struct Radius {
    Integer radius;
    std::vector<Pixel> blended, untouched;   // offsets inwards from each corner pixel
  };
  const std::vector<Radius> table = {
      {1, {{0, 0, 63}, {1, 1, 63}}, {{2, 2, 0}}},
      {2, {{0, 0, 31}, {1, 0, 127}, {0, 1, 127}, {1, 1, 159}}, {{2, 2, 0}}},
      {3, {{1, 0, 47}, {0, 1, 47}, {2, 0, 143}, {0, 2, 143}, {1, 1, 175}, {2, 1, 63}, {1, 2, 63}},
       {{0, 0, 0}, {2, 2, 0}}}};
  // The right and bottom edges are exclusive, so the corner pixels are at 1 and 10, and one white
  // pixel remains around the frame on the 12 x 12 bitmap.
  const TRect r{1, 1, 11, 11};
  for (const Radius& row : table) {
    AluCornerCanvas canvas;
    FrameRoundRect(canvas.dc(), r, RoundCorners(row.radius), clBlack);
    struct Corner {
      Integer x, y, sx, sy;
    };
    // sx and sy turn an offset inwards. At the top-right corner (10, 1) with radius 2, offset (1,
    // 0) is pixel (9, 1); its alpha of 127 must leave a grey of about 128.
    for (const Corner& k : {Corner{1, 1, 1, 1}, {10, 1, -1, 1}, {1, 10, 1, -1}, {10, 10, -1, -1}}) {
      for (const Pixel& p : row.blended) {
        // Black over white at alpha a leaves about 255 - a.
        const Integer grey = canvas.Grey(k.x + k.sx * p.dx, k.y + k.sy * p.dy);
        EXPECT_LE(std::abs(grey - (255 - p.alpha)), 1)
            << "radius " << row.radius << " corner " << k.x << "," << k.y << " offset " << p.dx << "," << p.dy;
      }
      for (const Pixel& p : row.untouched) EXPECT_EQ(canvas.Grey(k.x + k.sx * p.dx, k.y + k.sy * p.dy), 255);
      // The straight edges start right after the corner's radius.
      EXPECT_EQ(canvas.Grey(k.x, k.y + k.sy * row.radius), 0) << "radius " << row.radius;
      EXPECT_EQ(canvas.Grey(k.x + k.sx * row.radius, k.y), 0) << "radius " << row.radius;
    }
  }
}

TEST(AluminumShapes, ThreeDimensionalCornersWithAndWithoutBackground) {
  AluCornerCanvas bare;
  // clNone says that the background is unknown. The top-right and bottom-left corners, where the
  // two edge colours meet, then stay unpainted, while the top-left one still blends with what is
  // on the canvas.
  FrameRoundRect3D(bare.dc(), TRect{1, 1, 11, 11}, RoundCorners(2), clBlack, clBlack, clNone);
  // Top-right and bottom-left of radius 2 draw only the shortened lines without a background.
  for (const TPoint p : {TPoint{10, 1}, TPoint{9, 1}, TPoint{10, 2}, TPoint{1, 10}, TPoint{2, 10}, TPoint{1, 9}})
    EXPECT_EQ(bare.Grey(p.X, p.Y), 255) << p.X << "," << p.Y;
  // The right edge is at 10 and the radius is 2, so 8 is the last pixel of the shortened top line.
  EXPECT_EQ(bare.Grey(8, 1), 0);
  EXPECT_LT(bare.Grey(1, 1), 255);   // top-left blends
  AluCornerCanvas backed;
  FrameRoundRect3D(backed.dc(), TRect{1, 1, 11, 11}, RoundCorners(2), clBlack, clBlack, TColor(0x808080));
  EXPECT_EQ(backed.Grey(10, 1), 0x80);   // the corner pixel becomes the background
  EXPECT_EQ(backed.Grey(1, 10), 0x80);
}

// Every pixel of Area lies within Amplitude of Base's grey and not all are the same.
void ExpectAluminumTexture(TCanvas* Canvas, const TRect& Area, TColor Base, Integer Amplitude, const char* Name) {
  const Integer base = Integer(AluRgb(Base) & 0xFF);
  std::set<COLORREF> seen;
  for (Integer y = Area.Top; y < Area.Bottom; ++y)
    for (Integer x = Area.Left; x < Area.Right; ++x) {
      const COLORREF c = AluRgb(Canvas->Pixels(x, y));
      seen.insert(c);
      // Each channel is checked by itself, with one extra step allowed for rounding. ASSERT leaves
      // the helper at the first bad pixel, so a wrong texture gives one message and not one for
      // each pixel of the area.
      for (Integer shift : {0, 8, 16})
        ASSERT_LE(std::abs(Integer((c >> shift) & 0xFF) - base), Amplitude + 1) << Name << " at " << x << "," << y;
    }
  EXPECT_GT(seen.size(), 1u) << Name << " is a plain fill";
}

// One paint operation with its expectations. paint works in cell coordinates starting at 0, 0.
// check is optional and runs after the origin has been moved back, so it receives the position of
// the cell on the sheet.
struct AluSheetCell {
  const char* name;
  std::function<void(TCanvas*, const TRect&)> paint;
  std::vector<std::pair<TPoint, TColor>> probes;   // relative to the cell's top-left
  std::function<void(TCanvas*, Integer Left, Integer Top)> check = nullptr;
};

// Adds a sheet of cells and an image list holding one solid red image. The mask colour does not
// occur in that image, so all 256 of its pixels are opaque.
class AluminumSheetTest : public AluminumThemeTest {
 protected:
  AluminumSheetTest() : images_(new TCustomImageList(nullptr, 16, 16)) {
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images_->AddMasked(&glyph, clFuchsia);
  }
  // Paints each cell at its own origin, as the controls paint their items, and probes it.
  void PaintSheet(const std::vector<AluSheetCell>& Cells, const std::string& FileName) {
    TBitmap sheet;
    // Rounds up, so a last row that is only partly filled still gets its space: 24 cells in 6
    // columns give (24 + 5) / 6 = 4 rows.
    const Integer rows = (Integer(Cells.size()) + kAluColumns - 1) / kAluColumns;
    sheet.SetSize(kAluColumns * (kAluCellWidth + 4), rows * (kAluCellHeight + 4));
    sheet.Canvas()->Brush()->SetColor(kAluSheetBack);
    sheet.Canvas()->FillRect(TRect{0, 0, sheet.Width(), sheet.Height()});
    for (size_t i = 0; i < Cells.size(); ++i) {
      // For cell 7 the column is 1 and the row is 1, so its corner is at 68 + 2 = 70 and 44 + 2 =
      // 46.
      const Integer left = Integer(i % kAluColumns) * (kAluCellWidth + 4) + 2;
      const Integer top = Integer(i / kAluColumns) * (kAluCellHeight + 4) + 2;
      TPoint old{};
      // Moves the origin so that the operation sees its cell at 0, 0. This does not clip: an
      // operation that paints outside its rectangle reaches the gap or the next cell.
      SetViewportOrgEx(sheet.Canvas()->Handle(), left, top, &old);
      Cells[i].paint(sheet.Canvas(), TRect{0, 0, kAluCellWidth, kAluCellHeight});
      // The old origin must be back before the probes, because Pixels uses the same device context
      // and would otherwise add the offset a second time.
      SetViewportOrgEx(sheet.Canvas()->Handle(), old.X, old.Y, nullptr);
      // All cells share one canvas, and an operation may leave it with another brush style.
      sheet.Canvas()->Brush()->SetStyle(bsSolid);
      for (const auto& [at, colour] : Cells[i].probes)
        EXPECT_EQ(AluRgb(sheet.Canvas()->Pixels(left + at.X, top + at.Y)), AluRgb(colour))
            << Cells[i].name << " at " << at.X << "," << at.Y;
      if (Cells[i].check) Cells[i].check(sheet.Canvas(), left, top);
    }
    // Written after all the probes. A failed expectation does not stop the test, so the sheet is
    // also available for a failing run.
    TPngImage png;
    png.Assign(&sheet);
    png.SaveToFile(testing::TempDir() + FileName);
  }
  std::unique_ptr<TCustomImageList, TObjectDeleter> images_;
};

// Builds one cell for each look to be checked and hands them all to PaintSheet. A probe for the
// sheet's back colour marks a part the operation must leave to others, such as the client area
// inside a frame.
TEST_F(AluminumSheetTest, EveryPaintOperationDrawsTheBrushedMetalLook) {
  TrpTBTAluminumTheme& t = *theme_;
  const auto& rows = t.ItemStateColors();
  const TColor hotFill = rows[4].Fill, hotFrame = rows[4].Frame, ink = 0x000000;
  // Caption height and menu check width depend on the system, so probes near them are computed and
  // not fixed.
  const Integer smallCaption = GetSystemMetrics(SM_CYSMCAPTION), menuCheck = GetSystemMetrics(SM_CXMENUCHECK);
  const TColor floatingEdge = 0x888888;   // 0x9F greys mixed 220/256 with black
  // The lambdas capture the theme and colours by reference, so PaintSheet has to run while the
  // locals of this test are alive.
  std::vector<AluSheetCell> cells;
  // The clip rectangle is 32 pixels wide, so x = 10 is painted and x = 40 must stay untouched. A
  // colour other than the toolbar's own comes out as a plain fill.
  cells.push_back({"DrawViewBackground", [&](TCanvas* c, const TRect& r) {
                     t.DrawViewBackground(c, r, r, TRect{0, 0, 32, 40}, clRed, false, 0x1201);
                   }, {{{10, 10}, clRed}, {{40, 10}, kAluSheetBack}}});
  cells.push_back({"DrawViewBackground textured", [&](TCanvas* c, const TRect& r) {
                     t.DrawViewBackground(c, r, r, r, t.ToolbarColor(), false, 0x1001);
                   }, {}, [&](TCanvas* c, Integer l, Integer tp) {
                     ExpectAluminumTexture(c, TRect{l, tp, l + 64, tp + 40}, t.ToolbarColor(), 12, "toolbar texture");
                   }});
  // The corners have radius 2, so the edge probes are the first pixels of the straight lines: 2
  // from the top or left, and 39 - 2 = 37 at the bottom right.
  cells.push_back({"DrawButton", [&](TCanvas* c, const TRect& r) { t.DrawButton(c, r, Item(0x1001, 2)); },
                   {{{0, 2}, hotFrame}, {{2, 0}, hotFrame}, {{63, 37}, hotFrame}, {{30, 20}, hotFill}}});
  // The rectangle starts at x = 1, yet column 0 is probed: the arrow part reaches one pixel to the
  // left to join the open button beside it.
  cells.push_back({"DrawButton open split arrow", [&](TCanvas* c, const TRect&) {
                     auto info = Item(0x1001);
                     info.ComboPart = 3;
                     info.IsPopupParent = 1;
                     t.DrawButton(c, TRect{1, 0, 64, 40}, info);
                   }, {{{0, 0}, t.PopupFrameColor()},   // square left corner
                       {{0, 1}, rows[7].Fill},          // no line towards the open button
                       {{63, 1}, t.PopupFrameColor()},  // radius 1 at the right
                       {{31, 20}, rows[7].Text}}});
  // A font colour of clNone leaves the choice to the theme. Where the letters fall depends on the
  // font, so the whole cell is searched for the two colours instead of probing fixed points.
  cells.push_back({"DrawCaption", [&](TCanvas* c, const TRect& r) {
                     c->Font()->SetColor(clNone);
                     t.DrawCaption(c, r, Item(0x1001), "IIII", 0, false);
                   }, {}, [&](TCanvas* c, Integer l, Integer tp) {
                     const TRect cell{l, tp, l + 64, tp + 40};
                     std::set<COLORREF> seen;
                     for (Integer y = cell.Top; y < cell.Bottom; ++y)
                       for (Integer x = cell.Left; x < cell.Right; ++x) seen.insert(AluRgb(c->Pixels(x, y)));
                     EXPECT_TRUE(seen.count(0x000000)) << "the caption's ink";
                     EXPECT_TRUE(seen.count(0xEFEFEF)) << "the emboss, 16 over the toolbar grey";
                   }});
  // The probes follow the tick: down from (28, 19) to (30, 21), then up to (34, 17). The mark has
  // no background of its own, so the point above it is unpainted.
  cells.push_back({"DrawCheckMark", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x1001);
                     info.Checked = 1;
                     t.DrawCheckMark(c, r, info);
                   }, {{{28, 19}, ink}, {{30, 21}, ink}, {{34, 17}, ink}, {{31, 10}, kAluSheetBack}}});
  // The glyph is engraved: a darker copy lies one pixel left and up of the ink, from (28, 4) to
  // (27, 3), and a lighter copy shows on the other side.
  cells.push_back({"DrawChevron", [&](TCanvas* c, const TRect& r) { t.DrawChevron(c, r, Item(0x1001, 2)); },
                   {{{28, 4}, ink}, {{27, 3}, AddToColor(hotFill, -32)}, {{29, 9}, AddToColor(hotFill, 24)},
                    {{31, 20}, hotFill}}});
  // From the outside in there is a shadow at the left and a light at the right, 16 below and 16
  // above the toolbar grey 0xDF, then a grey frame and the white field.
  cells.push_back({"DrawEditItem", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditItem(c, r, Item(0x1001), TrpTBTEditDrawInfo{});
                   }, {{{0, 5}, 0xCFCFCF}, {{63, 5}, 0xEFEFEF}, {{1, 5}, 0x9F9F9F}, {{2, 5}, clWhite},
                       {{30, 20}, clWhite}}});
  cells.push_back({"DrawEditButton", [&](TCanvas* c, const TRect& r) {
                     t.DrawEditButton(c, r, Item(0x1001), TrpTBTEditButtonDrawInfo{EBK_DROPDOWN, 0});
                   }, {{{0, 10}, 0x9F9F9F}, {{1, 10}, 0xF7F7F7}, {{61, 10}, 0xC7C7C7}, {{31, 20}, ink}}});
  // The amplitude for docks is 8, against 12 for views and the status bar.
  cells.push_back({"DrawDockBackground", [&](TCanvas* c, const TRect& r) { t.DrawDockBackground(c, r, r, 1); }, {},
                   [&](TCanvas* c, Integer l, Integer tp) {
                     ExpectAluminumTexture(c, TRect{l, tp, l + 64, tp + 40}, t.DockColor(), 8, "dock texture");
                   }});
  // Frame and caption are painted, but the area below the caption is left to the panel's contents.
  cells.push_back({"DrawDockPanelFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTDockPanelDrawInfo panel{};
                     panel.CaptionHorizontal = 1;
                     panel.ShowCaption = 1;
                     panel.CloseButtonState = CDBS_VISIBLE;
                     panel.EffectiveColor = clWhite;
                     panel.Caption = "Panel";
                     t.DrawDockPanelFrame(c, r, panel);
                   }, {{{0, 20}, t.DockColor()}, {{1, 30}, clWhite}, {{1, 38}, t.DockColor()},
                       {{20, 1 + smallCaption}, clWhite}, {{30, 30}, kAluSheetBack}}});
  // The arrow has rows of 5, 3 and 1 pixels around x = 32, starting in row 19. Row 20 is therefore
  // still ink at 32, and row 22 is already below the tip.
  cells.push_back({"DrawDropDownArrow", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x1001);
                     info.ItemOptions = IO_APPACTIVE;
                     t.DrawDropDownArrow(c, r, info);
                   }, {{{32, 20}, ink}, {{30, 19}, ink}, {{32, 22}, kAluSheetBack}}});
  cells.push_back({"DrawFloatingFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTFloatingDrawInfo floating = themesheet::SheetFloating(0, 1, 0, "Float");
                     floating.Color = clWhite;
                     t.DrawFloatingFrame(c, r, floating);
                   }, {{{0, 20}, floatingEdge}, {{1, 20}, floatingEdge}, {{2, 20}, clWhite}, {{2, 37}, 0xC2C2C2},
                       {{50, 2 + smallCaption}, clWhite}, {{50, 1 + smallCaption}, floatingEdge},
                       {{30, 30}, kAluSheetBack}}});
  cells.push_back({"DrawEditFrame", [&](TCanvas* c, const TRect& r) { t.DrawEditFrame(c, r, Item(0x1001, 2)); },
                   {{{0, 5}, hotFrame}, {{5, 0}, hotFrame}, {{1, 5}, clWhite}, {{30, 20}, kAluSheetBack}}});
  cells.push_back({"DrawItemImage", [&](TCanvas* c, const TRect& r) {
                     t.DrawItemImage(c, r, Item(0x1001), images_.get(), 0);
                   }, {{{20, 20}, kAluSheetBack}}, [&](TCanvas* c, Integer l, Integer tp) {
                     // Red at alpha 200 over magenta: the blue channel keeps about 55/255 of 255.
                     const COLORREF p = AluRgb(c->Pixels(l + 5, tp + 5));
                     EXPECT_NEAR(double(p & 0xFF), 255.0, 2.0);
                     EXPECT_NEAR(double((p >> 8) & 0xFF), 0.0, 2.0);
                     EXPECT_NEAR(double(p >> 16), 55.0, 2.0);
                   }});
  // Kind 2 has no glyph, so even the centre of the button shows the fill.
  cells.push_back({"DrawWindowButton", [&](TCanvas* c, const TRect& r) {
                     t.DrawWindowButton(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 14}, Item(0x1002, 2), 2);
                   }, {{{8, 7}, hotFill}, {{20, 20}, kAluSheetBack}}});
  // The submenu arrow is placed from the right by two thirds of the menu check width. With a width
  // of 15 the probe is at 64 - 10 + 1 = 55.
  cells.push_back({"DrawMenuItem", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2001, 2);
                     info.ItemOptions = IO_SUBMENUITEM;
                     t.DrawMenuItem(c, r, info);
                   }, {{{30, 20}, hotFill}, {{0, 5}, hotFrame},
                       {{64 - 2 * menuCheck / 3 + 1, 20}, t.MenuItemColors()[2].Text}}});
  // A disabled item under the mouse gets the highlight as its frame but no tint inside.
  cells.push_back({"DrawMenuItemFrame", [&](TCanvas* c, const TRect& r) {
                     auto info = Item(0x2001, 1);
                     info.ItemOptions = 0;
                     info.Enabled = 0;
                     t.DrawMenuItemFrame(c, r, info);
                   }, {{{30, 20}, t.PopupColor()}, {{0, 5}, clHighlight}}});
  cells.push_back({"DrawScrollArrow", [&](TCanvas* c, const TRect& r) {
                     t.DrawScrollArrow(c, TRect{r.Left, r.Top, r.Left + 16, r.Top + 16}, 2, false);
                   }, {{{0, 8}, 0xB6B6B6}, {{8, 6}, ink}, {{20, 20}, kAluSheetBack}}});
  // The opener reaches down to row 0 of the popup and spans columns 10 to 39. Column 5 is outside
  // and has the solid border, while columns 11 and 12 are under the opener. They are compared as a
  // set because either colour may come first.
  cells.push_back({"DrawPopupFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTPopupDrawInfo popup{};
                     popup.ViewType = 0x2001;
                     popup.OpenerRect = {10, -20, 40, 1};
                     t.DrawPopupFrame(c, r, popup);
                   }, {{{0, 20}, t.PopupFrameColor()}, {{5, 0}, t.PopupFrameColor()}, {{30, 20}, t.PopupColor()}},
                   [&](TCanvas* c, Integer l, Integer tp) {
                     // The border under the opener is a checker of the two colours.
                     const std::set<COLORREF> pair{AluRgb(c->Pixels(l + 11, tp)), AluRgb(c->Pixels(l + 12, tp))};
                     EXPECT_EQ(pair, (std::set<COLORREF>{AluRgb(t.PopupColor()), AluRgb(t.PopupFrameColor())}));
                   }});
  cells.push_back({"DrawSeparator", [&](TCanvas* c, const TRect& r) { t.DrawSeparator(c, r, Item(0x1001), true, false); },
                   {{{2, 20}, t.SeparatorColor()}, {{61, 20}, t.SeparatorColor()}, {{62, 20}, kAluSheetBack},
                    {{1, 20}, kAluSheetBack}}});
  // Client size and borders add up to the cell: 60 + 2 * 2 = 64 across and 36 + 2 * 2 = 40 down.
  cells.push_back({"DrawToolbarFrame", [&](TCanvas* c, const TRect& r) {
                     TrpTBTToolbarDrawInfo toolbar{};
                     toolbar.AllowDrag = 1;
                     toolbar.BorderStyle = 1;
                     toolbar.BorderSize = {2, 2};
                     toolbar.DragHandleStyle = dhSingle;
                     toolbar.CloseButtonState = CDBS_VISIBLE;
                     toolbar.ClientWidth = 60;
                     toolbar.ClientHeight = 36;
                     toolbar.EffectiveColor = 0xDFDFDF;
                     t.DrawToolbarFrame(c, r, toolbar);
                   }, {{{0, 20}, clWhite}, {{63, 20}, 0x7F7F7F},                     // the 3-D border
                       {{4, 16}, 0xC7C7C7}, {{5, 17}, 0x7F7F7F}, {{6, 18}, 0xF1F1F1},  // the first grip dot
                       {{4, 6}, 0x3F3F3F}, {{7, 8}, 0x3F3F3F},                         // the idle cross's ink
                       {{3, 5}, 0xDFDFDF}, {{5, 12}, clWhite}}});                      // its engraving without a fill
  cells.push_back({"DrawCheckControl", [&](TCanvas* c, const TRect& r) {
                     t.DrawCheckControl(c, TRect{r.Left, r.Top, r.Left + 13, r.Top + 13}, 1, CCS_CHECKED, 0);
                   }, {{{1, 1}, 0x9F9F9F}, {{2, 2}, clWhite}, {{5, 8}, rows[0].Text}, {{20, 20}, kAluSheetBack}}});
  // The texture is checked from row 5 on, clear of the line that the part draws along its top
  // edge.
  cells.push_back({"DrawStatusBarPart", [&](TCanvas* c, const TRect& r) { t.DrawStatusBarPart(c, r, 0); },
                   {{{10, 0}, 0xBFBFBF}}, [&](TCanvas* c, Integer l, Integer tp) {
                     ExpectAluminumTexture(c, TRect{l, tp + 5, l + 64, tp + 40}, t.StatusBarColor(), 12, "status texture");
                   }});
  PaintSheet(cells, "aluminum-theme-sheet.png");
}

TEST_F(AluminumThemeTest, WindowButtonGlyphsAreEngraved) {
  TCustomImageList* glyphs = AluminumGlyphList();
  ASSERT_NE(glyphs, nullptr);
  // Replaces the shared glyphs with squares at known places. The change ends with this test, since
  // the fixture releases the last theme and the list goes with it.
  glyphs->Clear();
  TBitmap strip;   // four glyphs, each a 2 x 2 square at (7, 7) on the white mask colour
  strip.SetSize(64, 16);
  strip.Canvas()->Brush()->SetColor(clWhite);
  strip.Canvas()->FillRect(TRect{0, 0, 64, 16});
  strip.Canvas()->Brush()->SetColor(clBlack);
  for (Integer i = 0; i < 4; ++i) strip.Canvas()->FillRect(TRect{16 * i + 7, 7, 16 * i + 9, 9});
  // A strip 64 pixels wide is cut into four images of 16, and the white around the squares becomes
  // transparent.
  glyphs->AddMasked(&strip, clWhite);
  ASSERT_EQ(glyphs->Count(), 4);
  const TColor fill = theme_->ItemStateColors()[4].Fill;
  struct Case {
    Integer kind;
    bool glyph;
  };
  for (const Case& c : {Case{0, true}, {1, true}, {2, false}, {3, true}}) {
    TBitmap bitmap;
    bitmap.SetSize(20, 18);
    theme_->DrawWindowButton(bitmap.Canvas(), TRect{0, 0, 20, 18}, Item(0x1002, 2), c.kind);
    // The glyph sits at (2, 0): its square at (9, 7), the light copy one right and down, the
    // shade one left and up.
    TCanvas* canvas = bitmap.Canvas();
    if (!c.glyph) {
      EXPECT_EQ(AluRgb(canvas->Pixels(9, 7)), AluRgb(fill)) << "kind " << c.kind;
      continue;
    }
    EXPECT_EQ(AluRgb(canvas->Pixels(9, 7)), 0x000000u) << "kind " << c.kind;
    // The square covers columns 9 to 10 and rows 7 to 8, so (11, 9) can belong only to the light
    // copy and (8, 6) only to the shade. (12, 10) is beyond all three and must show the fill.
    EXPECT_EQ(AluRgb(canvas->Pixels(11, 9)), AluRgb(AddToColor(fill, 24))) << "kind " << c.kind;
    EXPECT_EQ(AluRgb(canvas->Pixels(8, 6)), AluRgb(AddToColor(fill, -32))) << "kind " << c.kind;
    EXPECT_EQ(AluRgb(canvas->Pixels(12, 10)), AluRgb(fill)) << "kind " << c.kind;
  }
}

// The pixels of a Width x Height magenta bitmap after Paint, row by row.
std::vector<COLORREF> AluminumPaintedPixels(Integer Width, Integer Height, const std::function<void(TCanvas*)>& Paint) {
  TBitmap bitmap;
  bitmap.SetSize(Width, Height);
  bitmap.Canvas()->Brush()->SetColor(kAluSheetBack);
  bitmap.Canvas()->FillRect(TRect{0, 0, Width, Height});
  Paint(bitmap.Canvas());
  std::vector<COLORREF> pixels;
  for (Integer y = 0; y < Height; ++y)
    for (Integer x = 0; x < Width; ++x) pixels.push_back(AluRgb(bitmap.Canvas()->Pixels(x, y)));
  return pixels;
}

// A disabled drop-down button draws no frame and no fill, just its arrow in the colour of disabled
// text. A disabled spin button draws nothing. Counting the pixels that changed catches any stray
// line.
TEST_F(AluminumThemeTest, DisabledEditButtonsKeepOnlyTheDropDownArrow) {
  TrpTBTItemDrawInfo item = Item(0x1001);
  item.Enabled = 0;
  // Taken after Enabled was cleared, so this is the disabled text colour.
  const COLORREF arrow = AluRgb(theme_->GetItemTextColor(item));
  struct Case {
    Integer kind;
    size_t arrowPixels;   // a 5-3-1 triangle, or nothing at all
  };
  for (const Case& c : {Case{EBK_DROPDOWN, 9}, {EBK_SPIN, 0}}) {
    const auto pixels = AluminumPaintedPixels(14, 20, [&](TCanvas* Canvas) {
      theme_->DrawEditButton(Canvas, TRect{0, 0, 14, 20}, item, TrpTBTEditButtonDrawInfo{c.kind, EBDS_DISABLED});
    });
    size_t painted = 0;
    for (COLORREF p : pixels)
      if (p != AluRgb(kAluSheetBack)) {
        ++painted;
        EXPECT_EQ(p, arrow) << "kind " << c.kind;
      }
    EXPECT_EQ(painted, c.arrowPixels) << "kind " << c.kind;
  }
}

TEST_F(AluminumThemeTest, LowColourViewsArePlainWhileDocksKeepTheTexture) {
  // Set up before the flag is changed, so the real display state is read again on any way out and
  // later tests do not see the forced value.
  const ScopeExit back([] { ThemeManager().UpdateSystemState(); });
  ThemeManager().LowColorDisplay = true;
  const TRect r{0, 0, 64, 40};
  const auto view = AluminumPaintedPixels(64, 40, [&](TCanvas* Canvas) {
    theme_->DrawViewBackground(Canvas, r, r, r, theme_->ToolbarColor(), false, 0x1001);
  });
  // A set with exactly one colour proves two things at once: there is no texture, and no magenta
  // is left uncovered.
  EXPECT_EQ(std::set<COLORREF>(view.begin(), view.end()), std::set<COLORREF>{AluRgb(theme_->ToolbarColor())});
  // Painted on a bitmap of its own because the texture check reads from a canvas, while
  // AluminumPaintedPixels returns just a list of pixels.
  TBitmap dock;
  dock.SetSize(64, 40);
  theme_->DrawDockBackground(dock.Canvas(), r, r, 1);
  ExpectAluminumTexture(dock.Canvas(), r, theme_->DockColor(), 8, "low-colour dock");
}

}  // namespace
