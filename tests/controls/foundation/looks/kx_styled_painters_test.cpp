// The visual-style painter against the logging fake (which parts and states it draws, what it
// measures, how it falls back per class) and the Office 2003 painter with and without the fake's
// colour scheme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "controls/foundation/looks/kx_office11_painter.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "tests/controls/foundation/looks/painter_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

using fakes::CallLog;
using fakes::LogLines;
using namespace paintertest;

const TkxLookAndFeelPainterClass kNative = TkxWinXPLookAndFeelPainter::Class();
const TkxLookAndFeelPainterClass kOffice11 = TkxOffice11LookAndFeelPainter::Class();

// The fake installed before the units start; `classes` chooses which themes open.
struct FakeFirst {
  // A false `present` hands the scope a null provider, so the fake exists but is never installed.
  // `fake` is declared before `provider` because members are built in declaration order and
  // destroyed in reverse: the fake is complete when its address is taken and outlives the scope
  // that points at it.
  explicit FakeFirst(bool present) : provider(present ? &fake : nullptr) {}
  fakes::TFakeThemeProvider fake;
  fakes::ScopedThemeProvider provider;
};

// The order of the bases matters. FakeFirst is built before PainterTest, whose constructor starts
// the theme units, and is destroyed after PainterTest has ended them, so the units have the fake
// for their whole life.
class NativePainterTest : private FakeFirst, public PainterTest {
 protected:
  // Starting the units may already have logged calls, so the log is emptied to hold only what the
  // test itself causes.
  NativePainterTest() : FakeFirst(true) { CallLog().clear(); }
  fakes::TFakeThemeProvider& Fake() { return fake; }
  // The shared beginning of the names selects both DrawThemeBackground and DrawThemeText, while
  // measuring and colour queries stay out of the result.
  std::vector<std::string> Drawn() { return LogLines("DrawTheme"); }
};

TEST_F(NativePainterTest, PushButtonStatesAndOneCentredLineWhateverTheWordWrap) {
  // Indexed by the button state's own value, so the loop relies on kxbsDefault being 0 and
  // kxbsDisabled 4. The default button is theme state 5; normal, hot, pressed and disabled are 1
  // to 4.
  const int kStates[] = {5, 1, 2, 3, 4};
  for (int s = kxbsDefault; s <= kxbsDisabled; ++s) {
    CallLog().clear();
    // The final argument asks for word wrap, yet the expected text flags are 37 = 1 + 4 + 32:
    // DT_CENTER, DT_VCENTER and DT_SINGLELINE, without DT_WORDBREAK (16). The red and blue passed
    // as colours leave no trace in the logged calls either.
    kNative->PaintButton(kx_, {0, 0, 75, 23}, "Exit", TkxButtonState(s), true, clRed, clBlue, true);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{
                           "DrawThemeBackground Button 1 " + std::to_string(kStates[s]) + " (0, 0, 75, 23)",
                           "DrawThemeText Exit -1 flags 37 (0, 0, 75, 23)"}));
  }
  EXPECT_EQ(surface_.Count(0xFFFFFF), 80 * 40);   // the theme drew it all: no classic pixels
}

TEST_F(NativePainterTest, CheckAndRadioStateTables) {
  // The key reads class, part, state and kind of size. This 13 x 13 is what turns the radio
  // button's position (2, 3) into the rectangle (2, 3, 15, 16) expected below.
  Fake().partSizes["Button 2 1 true"] = {13, 13};
  // Unlike the push button, these parts have no default state of their own: default and normal
  // share an entry. Each checked state is the unchecked one plus 4, for example hot 2 becomes 6.
  const int kUnchecked[] = {1, 1, 2, 3, 4}, kChecked[] = {5, 5, 6, 7, 8};
  for (int s = kxbsDefault; s <= kxbsDisabled; ++s)
    for (bool checked : {false, true}) {
      CallLog().clear();
      const std::string state = std::to_string((checked ? kChecked : kUnchecked)[s]);
      kNative->PaintCheckBox(kx_, {0, 0, 13, 13}, TkxButtonState(s), checked, false);
      kNative->PaintRadioButton(kx_, 2, 3, TkxButtonState(s), checked, false, clDefault, false);
      EXPECT_EQ(Drawn(), (std::vector<std::string>{"DrawThemeBackground Button 3 " + state + " (0, 0, 13, 13)",
                                                   "DrawThemeBackground Button 2 " + state + " (2, 3, 15, 16)"}));
    }
  EXPECT_EQ(kNative->GetCheckBoxBorderWidth(), 0);
  EXPECT_EQ(kNative->GetRadioButtonGlyphSize(), (TSize{13, 13}));
  EXPECT_EQ(kNative->GetCheckBoxGlyphSize(), (TSize{13, 13}));   // part 3 state 5 unknown: the system size
}

TEST_F(NativePainterTest, ScrollBarThumbsArrowsAndPages) {
  // A thumb takes two draws, the thumb part and then its gripper on top, over the same rectangle.
  // The state reaches only the thumb; the gripper is drawn with state 0.
  kNative->PaintScrollBarElement(kx_, false, {0, 0, 16, 40}, sbeThumb, kxbsHot);
  kNative->PaintScrollBarElement(kx_, true, {0, 0, 40, 16}, sbeThumb, kxbsNormal);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"DrawThemeBackground ScrollBar 3 2 (0, 0, 16, 40)",
                                               "DrawThemeBackground ScrollBar 9 0 (0, 0, 16, 40)",
                                               "DrawThemeBackground ScrollBar 2 1 (0, 0, 40, 16)",
                                               "DrawThemeBackground ScrollBar 8 0 (0, 0, 40, 16)"}));
  // The four arrows share part 1, so the direction is coded into the state: direction * 4 + button
  // state, with up 0, down 1, left 2 and right 3. A pressed right arrow is 3 * 4 + 3 = 15. The
  // page areas have a part each instead (vertical 6 and 7, horizontal 4 and 5) and take the button
  // state unchanged.
  const struct {
    bool horizontal;
    TkxScrollBarElement element;
    TkxButtonState state;
    int part, themeState;
  } kCases[] = {{false, sbeStartArrow, kxbsHot, 1, 0 * 4 + 2},      {false, sbeEndArrow, kxbsDisabled, 1, 1 * 4 + 4},
                {true, sbeStartArrow, kxbsNormal, 1, 2 * 4 + 1},     {true, sbeEndArrow, kxbsPressed, 1, 3 * 4 + 3},
                {false, sbePageBefore, kxbsNormal, 6, 1},            {false, sbePageAfter, kxbsPressed, 7, 3},
                {true, sbePageBefore, kxbsDisabled, 4, 4},           {true, sbePageAfter, kxbsHot, 5, 2}};
  for (const auto& c : kCases) {
    CallLog().clear();
    kNative->PaintScrollBarElement(kx_, c.horizontal, {0, 0, 16, 16}, c.element, c.state);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"DrawThemeBackground ScrollBar " + std::to_string(c.part) + " " +
                                                std::to_string(c.themeState) + " (0, 0, 16, 16)"});
  }
  CallLog().clear();
  // The rectangle has no width, so neither the thumb nor the gripper may reach the theme.
  kNative->PaintScrollBarElement(kx_, false, {0, 0, 0, 16}, sbeThumb, kxbsNormal);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(NativePainterTest, ShortestThumbNeverBelowEight) {
  EXPECT_EQ(kNative->GetMinThumbLength(true), 8);   // no minimum size
  Fake().partSizes["ScrollBar 8 1 min"] = {5, 3};
  EXPECT_EQ(kNative->GetMinThumbLength(true), 8);   // true size fails: the minimum's height, at least 8
  Fake().partSizes["ScrollBar 8 1 min"] = {5, 20};
  EXPECT_EQ(kNative->GetMinThumbLength(true), 20);
  // A known true size counts with 4 added: 30 + 4 = 34, which exceeds the minimum of 20 that is
  // still set.
  Fake().partSizes["ScrollBar 8 1 true"] = {5, 30};
  EXPECT_EQ(kNative->GetMinThumbLength(true), 34);
  // A vertical bar is measured by the width of part 9, not the height of part 8. The minimum gives
  // 11 and the true size only 3 + 4 = 7, so the larger, 11, is expected.
  Fake().partSizes["ScrollBar 9 1 min"] = {11, 2};
  Fake().partSizes["ScrollBar 9 1 true"] = {3, 2};
  EXPECT_EQ(kNative->GetMinThumbLength(false), 11);
  // The single vertical measurement above asks for part 9 exactly twice, once for the minimum and
  // once for the true size.
  EXPECT_EQ(LogLines("GetThemePartSize ScrollBar 9").size(), 2u);
}

TEST_F(NativePainterTest, AMissingListViewThemeGivesTheStandardBorder) {
  EXPECT_EQ(kNative->GetControlBorderWidth(), 2);
  // With a separate colour for each role, the two pixels below prove which ring is which: the
  // outer one is the shadow and the inner one the dark shadow, making up the width of 2.
  SetDistinctSysColors();
  kNative->PaintControlBorder(kx_, {0, 0, 20, 20});
  EXPECT_EQ(surface_.At(0, 0), kShadow);
  EXPECT_EQ(surface_.At(1, 1), kDark);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(NativePainterTest, APressedHeaderMovesItsText) {
  const std::string text = "Name";
  TkxCellText cell;
  cell.HorzAlign = taCenter;
  // The cell holds a pointer to the string, so `text` has to live until both paint calls are done.
  cell.Text = &text;
  // Both calls pass the same text rectangle (2, 2, 58, 18). Pressed moves it by one pixel right
  // and down to (3, 3, 59, 19); hot leaves it in place. The background rectangle does not move in
  // either state.
  kNative->PaintHeader(kx_, {0, 0, 60, 20}, {2, 2, 58, 18}, {}, kxBordersAll, kxbsPressed, cell, false, false);
  kNative->PaintHeader(kx_, {0, 0, 60, 20}, {2, 2, 58, 18}, {}, kxBordersAll, kxbsHot, cell, false, false);
  const std::vector<std::string> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0], "DrawThemeBackground Header 1 3 (0, 0, 60, 20)");
  // The rectangle is the last 14 characters of the line, so comparing only these leaves the text
  // flags out of the check.
  EXPECT_EQ(drawn[1].substr(drawn[1].size() - 14), "(3, 3, 59, 19)");
  EXPECT_EQ(drawn[2], "DrawThemeBackground Header 1 2 (0, 0, 60, 20)");
  EXPECT_EQ(drawn[3].substr(drawn[3].size() - 14), "(2, 2, 58, 18)");
}

TEST_F(NativePainterTest, MeasuresFromTheButtonThemeAndFallsBackWhenACallFails) {
  // The margins are left, top, right and bottom. The border width comes out as 4, the left one.
  Fake().contentMargins["Button"] = {4, 3, 5, 6};
  EXPECT_EQ(kNative->GetButtonBorderWidth(kxbsNormal), 4);
  EXPECT_EQ(kNative->GetGroupButtonBorders(2, 0), (TRect{4, 3, 5, 6}));
  // For a partly transparent theme the group button is painted one pixel larger on each side, so
  // 10..20 becomes 9..21, and each border is one smaller to match: 4, 3, 5, 6 becomes 3, 2, 4, 5.
  Fake().transparentClasses = {"Button"};
  EXPECT_EQ(kNative->GetGroupButtonBorders(2, 0), (TRect{3, 2, 4, 5}));
  EXPECT_EQ(kNative->GetGroupButtonPaintRect({10, 10, 20, 20}, 2, 0), (TRect{9, 9, 21, 21}));
  // The focus rectangle is the theme's content rectangle: left 4, top 3, right 75 - 5 = 70, bottom
  // 23 - 6 = 17.
  EXPECT_EQ(kNative->CalcFocusFrameRect(kx_, {0, 0, 75, 23}), (TRect{4, 3, 70, 17}));
  // Once the content rectangle cannot be had, the focus frame is a plain inset of 4 on each side:
  // 75 - 4 = 71 and 23 - 4 = 19.
  Fake().failing = {"GetThemeBackgroundContentRect"};
  EXPECT_EQ(kNative->CalcFocusFrameRect(kx_, {0, 0, 75, 23}), (TRect{4, 4, 71, 19}));
  // Colours: the fill (3802) and text (3803) properties, else the classic ones.
  EXPECT_EQ(kNative->GetButtonFaceColor(kxbsHot), clBtnFace);
  EXPECT_EQ(kNative->GetButtonGlyphColor(kxbsNormal, clDefault), clBtnText);
  Fake().colors["Button 3802"] = 0x112233;
  Fake().colors["Button 3803"] = 0x445566;
  EXPECT_EQ(kNative->GetButtonFaceColor(kxbsHot), TColor(0x112233));
  EXPECT_EQ(kNative->GetButtonGlyphColor(kxbsDisabled, clDefault), TColor(0x445566));
  // The disabled glyph was looked up under part 1 state 4, and just once; the earlier query for
  // the normal glyph used another state and does not match.
  EXPECT_EQ(LogLines("GetThemeColor Button 1 4 3803").size(), 1u);
  EXPECT_TRUE(kNative->HotTracksButtons());
  EXPECT_EQ(kNative->GetPressedTextShift(), 0);
  EXPECT_EQ(kNative->GetSmallCloseButtonSize(), (TPoint{16, 14}));   // "Window" 19 has no size
  Fake().partSizes["Window 19 1 true"] = {13, 13};
  // The part's true size plus 4 in each direction: 13 + 4 = 17.
  EXPECT_EQ(kNative->GetSmallCloseButtonSize(), (TPoint{17, 17}));
}

TEST_F(NativePainterTest, ClassesTheThemeLacksFallBackToTheStandardLook) {
  // Only "Button" can be opened now, so header, splitter, tabs and scroll bar must each give their
  // standard answer, and nothing may be drawn through the theme.
  Fake().classes = {"Button"};
  SetDistinctSysColors();
  EXPECT_EQ(kNative->GetHeaderBorderWidth(), 1);
  EXPECT_EQ(kNative->GetSplitterBorderColor(), TColor(0x9D9DA1));
  EXPECT_FALSE(kNative->SupportsTabPainting(false));
  kNative->PaintScrollBarElement(kx_, false, {0, 0, 16, 16}, sbeStartArrow, kxbsNormal);
  EXPECT_EQ(surface_.At(0, 0), kFace);   // the standard scroll button's outer ring
  EXPECT_EQ(kNative->GetMinThumbLength(true), 8);
  EXPECT_TRUE(Drawn().empty());
}

class Office11PainterTest : private FakeFirst, public PainterTest {
 protected:
  // The flag decides whether FakeFirst installs the fake, and it does so before PainterTest starts
  // the Office 2003 colour unit.
  explicit Office11PainterTest(bool scheme) : FakeFirst(scheme) {}
};

// TEST_F needs a fixture that can be built without arguments, hence one small type for each value
// of the flag.
struct Office11WithScheme : Office11PainterTest {
  Office11WithScheme() : Office11PainterTest(true) {}
};
struct Office11WithoutScheme : Office11PainterTest {
  Office11WithoutScheme() : Office11PainterTest(false) {}
};

// Face, hot, pressed and disabled faces of a 30 x 20 button, at its centre.
std::vector<COLORREF> PaintedFaces(TkxCanvas& kx, TestCanvas& surface) {
  std::vector<COLORREF> faces;
  for (TkxButtonState s : {kxbsNormal, kxbsHot, kxbsPressed, kxbsDisabled}) {
    // The caption is empty so that the centre pixel (15, 10) shows the face and not a letter. Each
    // state paints over the one before, so the surface is not cleared in between.
    kOffice11->PaintButton(kx, {0, 0, 30, 20}, "", s, true, clDefault, clDefault, false);
    faces.push_back(surface.At(15, 10));
  }
  return faces;
}

TEST_F(Office11WithScheme, ColoursOfTheBlueScheme) {
  // The Office11Color values depend on the scheme in force, so the test stops here if the blue one
  // was not recognised.
  ASSERT_EQ(GetOffice11Scheme(), 1);
  EXPECT_EQ(PaintedFaces(kx_, surface_), (std::vector<COLORREF>{Shown(Office11Color02), Shown(Office11Color22),
                                                                  Shown(Office11Color24), Shown(clBtnFace)}));
  EXPECT_EQ(kOffice11->GetButtonGlyphColor(kxbsPressed, clDefault), Office11Color30);   // a scheme keeps its glyph
  EXPECT_EQ(kOffice11->GetButtonGlyphColor(kxbsDisabled, clDefault), Office11Color31);
  EXPECT_EQ(kOffice11->GetFaceColor(), Office11Color02);
  EXPECT_EQ(kOffice11->GetSelectionTextColor(), clWindowText);
}

TEST_F(Office11WithoutScheme, ClassicMixesAndAPressedGlyphInHighlightText) {
  ASSERT_EQ(GetOffice11Scheme(), 0);
  const std::vector<COLORREF> faces = PaintedFaces(kx_, surface_);
  EXPECT_EQ(faces, (std::vector<COLORREF>{Shown(Office11Color02), Shown(Office11Color22), Shown(Office11Color24),
                                          Shown(clBtnFace)}));
  EXPECT_EQ(kOffice11->GetButtonGlyphColor(kxbsPressed, clDefault), clHighlightText);
  // The red passed in is ignored: the normal glyph has the painter's own colour.
  EXPECT_EQ(kOffice11->GetButtonGlyphColor(kxbsNormal, clRed), Office11Color30);
}

TEST_F(Office11WithScheme, AHotHeaderCellIsSolidWithAGradientLineAlongItsBottom) {
  TkxCellText cell;
  kOffice11->PaintCellContent(kx_, {10, 5, 50, 25}, {10, 5, 50, 25}, kxbsHot, cell, false);
  // The solid part ends at row 22. The line then takes rows 23 to 25, one row beyond the cell,
  // whose Bottom of 25 is exclusive.
  for (int y = 5; y <= 22; ++y) ASSERT_EQ(surface_.At(30, y), Shown(Office11Color00)) << y;
  for (int y = 23; y <= 25; ++y) {   // the line: rows 23 .. 25 from the hot colour down, 1 pixel left of the cell
    EXPECT_NE(surface_.At(30, y), Shown(Office11Color00)) << y;
    EXPECT_NE(surface_.At(30, y), 0xFFFFFFu) << y;
  }
  // Only the ends of the gradient are compared, and only for being different, so the test does not
  // fix the exact blend.
  EXPECT_NE(surface_.At(30, 23), surface_.At(30, 25));
  EXPECT_NE(surface_.At(9, 24), 0xFFFFFFu);
  EXPECT_EQ(surface_.At(30, 26), 0xFFFFFFu);
  // A normal cell: the top colour, then a 4-row gradient to the shade colour.
  Clear();
  kOffice11->PaintCellContent(kx_, {10, 5, 50, 25}, {10, 5, 50, 25}, kxbsNormal, cell, false);
  const COLORREF top = Shown(TkxOffice11LookAndFeelPainter::Class()->GetHeaderTopColor());
  // With Bottom at 25 the four gradient rows are 21 to 24. Row 20 is therefore the last plain one,
  // and row 25, which the hot cell's line did cover, must stay white here.
  EXPECT_EQ(surface_.At(30, 20), top);
  EXPECT_NE(surface_.At(30, 24), top);
  EXPECT_EQ(surface_.At(30, 25), 0xFFFFFFu);
}

}  // namespace

namespace {

// The provider scope is the first base for the same reason as FakeFirst above: the built-in themes
// must be in place before PainterTest starts the units.
class BuiltInPainterTest : private fakes::ScopedThemeProvider, public PainterTest {
 protected:
  BuiltInPainterTest() : fakes::ScopedThemeProvider(&BuiltInThemeProvider()) {}
};

TEST_F(BuiltInPainterTest, AThemedButtonAndScrollBarShowTheStylesParts) {
  kNative->PaintButton(kx_, {0, 0, 75, 23}, "Exit", kxbsNormal, true, clDefault, clDefault, false);
  // White at the corner and the border's grey one pixel further along show that the button's
  // corner is cut off.
  EXPECT_EQ(surface_.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(surface_.At(1, 0), COLORREF(RGB(112, 112, 112)));
  EXPECT_EQ(surface_.At(3, 3), COLORREF(RGB(236, 236, 236)));
  EXPECT_GT(surface_.Count(0), 10);   // the caption in the part's text colour
  EXPECT_EQ(kNative->GetButtonBorderWidth(kxbsNormal), 3);
  EXPECT_EQ(kNative->GetButtonFaceColor(kxbsHot), TColor(RGB(229, 241, 251)));
  EXPECT_EQ(kNative->GetControlBorderWidth(), 1);
  EXPECT_EQ(kNative->GetMinThumbLength(true), 12);   // the gripper's 8 plus 4
  Clear();
  kNative->PaintScrollBarElement(kx_, false, {0, 0, 16, 17}, sbeStartArrow, kxbsNormal);
  // The thumb lies directly under the arrow, in rows 17 to 40. Its middle is (17 + 40) / 2 = 28,
  // which is the row where the gripper is looked for below.
  kNative->PaintScrollBarElement(kx_, false, {0, 17, 16, 40}, sbeThumb, kxbsNormal);
  EXPECT_EQ(surface_.At(8, 6), COLORREF(RGB(0, 0, 0)));        // the up arrow
  EXPECT_EQ(surface_.At(5, 28), COLORREF(RGB(120, 120, 120)));  // the gripper
  EXPECT_EQ(surface_.At(3, 20), COLORREF(RGB(205, 205, 205)));  // the thumb
  // "ComboBox" opens but defines no border colour: the splitter colour is the standard one.
  EXPECT_EQ(kNative->GetSplitterBorderColor(), TColor(0x9D9DA1));
}

}  // namespace
