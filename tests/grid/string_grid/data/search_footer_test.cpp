// The search footer: which settings announce a change, Assign, the panel the grid keeps in step
// (layout, texts, button look, enabling by text, painting) and the panel's events reaching the
// grid's finder through real clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/controls/pro_grid_button.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/settings/control_look.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/graphics/font.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Tests the find bar from its settings object to the searches it starts. The first tests use
// settings objects without a grid and count their change events. The later ones use a real grid,
// whose panel must follow the settings and whose finder must react to text and mouse clicks on
// that panel. Found cells are read back as column and row, with (-1, -1) for no match. Drawing and
// layout go through the driver, which has to settle before pixels are read.
class SearchFooterTest : public StringGridTest {
 protected:
  // A shown grid of 3 x 20 cells, "m<row>" in column 1 of rows 3 and 15, its find bar visible.
  TTestStringGrid* Searched() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(3);
    grid->SetRowCount(20);
    grid->SetCellText(1, 3, "m3");
    grid->SetCellText(1, 15, "m15");
    grid->SearchFooter()->SetVisible(true);
    driver_->Settle();
    return grid;
  }
};

// Three kinds of setter are told apart. Some compare first and announce a real change, some
// announce even when given the value they already have, and the search options, which alter
// nothing on the panel, stay silent.
TEST_F(SearchFooterTest, SettersAnnounceChangesByTheirRules) {
  struct Case {
    const char* name;
    std::function<void(TSearchFooter&)> set;
    int changes;
  };
  const std::vector<Case> cases = {
      {"ShowFindNext to its value", [](TSearchFooter& f) { f.SetShowFindNext(true); }, 0},
      {"ShowFindNext changed", [](TSearchFooter& f) { f.SetShowFindNext(false); }, 1},
      {"ShowFindPrev to its value", [](TSearchFooter& f) { f.SetShowFindPrev(true); }, 0},
      {"ShowHighLight to its value", [](TSearchFooter& f) { f.SetShowHighLight(true); }, 0},
      {"ShowMatchCase changed", [](TSearchFooter& f) { f.SetShowMatchCase(false); }, 1},
      {"Visible to its value", [](TSearchFooter& f) { f.SetVisible(false); }, 0},
      {"ShowClose to its value", [](TSearchFooter& f) { f.SetShowClose(true); }, 1},
      {"caption to its value", [](TSearchFooter& f) { f.SetFindNextCaption("Find next"); }, 1},
      {"hint", [](TSearchFooter& f) { f.SetHintClose("x"); }, 1},
      {"colour to its value", [](TSearchFooter& f) { f.SetColor(clWhite); }, 1},
      {"AutoSearch", [](TSearchFooter& f) { f.SetAutoSearch(false); }, 0},
      {"SearchColumn", [](TSearchFooter& f) { f.SetSearchColumn(2); }, 0},
      {"SearchActiveColumnOnly", [](TSearchFooter& f) { f.SetSearchActiveColumnOnly(true); }, 0},
  };
  for (const Case& c : cases) {
    // A new object for each case, so "to its value" in a case name means the default value.
    TSearchFooter footer;
    int changes = 0;
    footer.OnChange = [&changes](TObject*) { ++changes; };
    c.set(footer);
    EXPECT_EQ(changes, c.changes) << c.name;
  }
}

TEST_F(SearchFooterTest, AssignCopiesSettingsWithoutAnnouncingAndLeavesTheSource) {
  TSearchFooter source, target;
  source.SetColorTo(clRed);
  source.SetMatchCaseCaption("Case");
  source.SetHintFindPrev("Back");
  source.SetShowClose(false);
  source.SetSearchColumn(3);
  source.SetVisible(true);
  source.SetAutoSearch(false);
  source.Font()->SetSize(14);
  int changes = 0;
  // Hooked up after the source is prepared and before Assign, so a setter used inside Assign that
  // announces would be counted.
  target.OnChange = [&changes](TObject*) { ++changes; };
  target.Assign(&source);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(target.ColorTo(), clRed);
  EXPECT_EQ(target.MatchCaseCaption(), "Case");
  EXPECT_EQ(target.HintFindPrev(), "Back");
  EXPECT_FALSE(target.ShowClose());
  EXPECT_EQ(target.SearchColumn(), 3);
  EXPECT_TRUE(target.Visible());
  EXPECT_EQ(target.Font()->Size(), 14);
  EXPECT_TRUE(target.AutoSearch());   // not copied
  EXPECT_FALSE(source.AutoSearch());
  EXPECT_EQ(source.MatchCaseCaption(), "Case");

  // An object of another class is accepted without an exception and leaves the earlier settings as
  // they were.
  TPersistent other;
  target.Assign(&other);
  EXPECT_EQ(target.ColorTo(), clRed);
}

TEST_F(SearchFooterTest, ThePanelFollowsTheSettings) {
  TTestStringGrid* grid = Searched();
  TSearchFooter* footer = grid->SearchFooter();
  TSearchPanel* panel = grid->SearchPanel();
  // These are the default settings: the edit spans 25 to 135, and the buttons follow from left to
  // right.
  EXPECT_EQ(panel->Height(), 32);
  EXPECT_EQ(panel->SearchEdit()->Left(), 25);
  EXPECT_EQ(panel->SearchEdit()->Width(), 110);
  EXPECT_EQ(panel->FindPrevButton()->Left(), 235);
  EXPECT_EQ(panel->FindNextButton()->Caption(), "Find next");
  EXPECT_EQ(panel->MatchCase()->Caption(), "Match case");
  EXPECT_EQ(panel->CloseButton()->Hint(), "Close");
  EXPECT_TRUE(panel->CloseButton()->ShowHint());
  // The previous button starts at 235 and takes a place of 95 pixels, so the highlight button
  // starts at 330; another 95 pixels put the check box at 425.
  EXPECT_EQ(panel->MatchCase()->Left(), 425);

  footer->SetShowHighLight(false);
  // With the highlight button gone, the check box moves into its place at 330. A hidden control is
  // shrunk to height 0.
  EXPECT_EQ(panel->MatchCase()->Left(), 330);
  EXPECT_EQ(panel->HighlightButton()->Height(), 0);
  footer->SetShowMatchCase(false);
  EXPECT_EQ(panel->MatchCase()->Height(), 0);
  footer->SetShowHighLight(true);
  // The check box is still hidden here, yet its position is worked out all the same, so it is
  // right when the box is shown again.
  EXPECT_EQ(panel->MatchCase()->Left(), 425);
  EXPECT_EQ(panel->HighlightButton()->Height(), 23);

  // An empty hint text also turns ShowHint off, so no empty hint window can appear.
  footer->SetHintFindNext("");
  EXPECT_FALSE(panel->FindNextButton()->ShowHint());
  footer->SetFindPrevCaption("Back");
  EXPECT_EQ(panel->FindPrevButton()->Caption(), "Back");
  footer->SetVisible(false);
  // Hiding the bar both clears Visible and takes the height away, so code that reads just the
  // height gets 0 as well.
  EXPECT_EQ(panel->Height(), 0);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(SearchFooterTest, TheTextButtonsTakeTheLooksFlatness) {
  struct Case {
    ProGrid::TControlStyle style;
    bool themeAdapt;
    bool flat, autoXPStyle, autoThemeAdapt;
  };
  // The new grid's XP look gave the buttons AutoXPStyle, which the flat look keeps.
  const Case cases[] = {{ProGrid::csFlat, false, true, true, false},
                        {ProGrid::csClassic, false, false, false, false},
                        {ProGrid::csWinXP, false, false, true, false},
                        {ProGrid::csClassic, false, false, false, false},
                        {ProGrid::csWinXP, true, true, false, true},
                        {ProGrid::csClassic, true, true, false, true}};
  // One grid serves all cases, so their order matters: each starts from the button look the case
  // before left behind. The classic case between the two XP cases proves that AutoXPStyle is
  // cleared and then set anew.
  TTestStringGrid* grid = NewGrid();
  for (const Case& c : cases) {
    grid->ControlLook()->SetControlStyle(c.style);
    // Theme adaption wins over the style: with it on, XP and classic both give flat buttons with
    // AutoXPStyle off.
    grid->SetAutoThemeAdapt(c.themeAdapt);
    for (TProGridButton* button : {grid->SearchPanel()->FindNextButton(), grid->SearchPanel()->FindPrevButton(),
                                   grid->SearchPanel()->HighlightButton()}) {
      SCOPED_TRACE(testing::Message() << int(c.style) << " " << c.themeAdapt);
      EXPECT_EQ(button->Flat(), c.flat);
      EXPECT_EQ(button->AutoXPStyle(), c.autoXPStyle);
      EXPECT_EQ(button->AutoThemeAdapt(), c.autoThemeAdapt);
    }
  }
}

// The close button shows its hot glyph (a red cross) under the mouse and its plain one (dark grey)
// otherwise; the highlight button is a check-style button.
TEST_F(SearchFooterTest, TheCloseButtonTurnsHotUnderTheMouse) {
  TTestStringGrid* grid = Searched();
  TSearchPanel* panel = grid->SearchPanel();
  TProGridButton* close = panel->CloseButton();
  EXPECT_EQ(panel->HighlightButton()->Style(), tasCheck);
  // Counts the button's pixels that have exactly the given colour, after pending painting is done.
  // The tests ask for more than 10 rather than an exact number, so the glyph's shape may vary a
  // little.
  const auto inked = [&](COLORREF Ink) {
    driver_->Settle();
    Integer count = 0;
    for (Integer y = 0; y < close->Height(); ++y)
      for (Integer x = 0; x < close->Width(); ++x) count += driver_->Pixel(close, x, y) == Ink;
    return count;
  };
  constexpr COLORREF kCross = RGB(64, 64, 64), kHotCross = RGB(192, 0, 0);
  // Puts the mouse on the panel beside the button first, so the plain glyph is tested from a known
  // mouse position.
  driver_->MoveMouseTo(panel, TPoint{300, 28});
  EXPECT_GT(inked(kCross), 10);
  EXPECT_EQ(inked(kHotCross), 0);
  driver_->MoveMouseTo(close, TPoint{7, 7});
  EXPECT_TRUE(close->MouseInControl());
  EXPECT_GT(inked(kHotCross), 10);
  EXPECT_EQ(inked(kCross), 0);
}

TEST_F(SearchFooterTest, TextEnablesTheTextButtonsAndClearingDisablesThem) {
  TTestStringGrid* grid = Searched();
  TSearchPanel* panel = grid->SearchPanel();
  const std::vector<TProGridButton*> buttons = {panel->FindNextButton(), panel->FindPrevButton(),
                                              panel->HighlightButton()};
  // The edit starts out empty, so there is nothing to search for yet.
  for (TProGridButton* button : buttons) EXPECT_FALSE(button->Enabled());
  panel->SearchEdit()->SetText("m");
  for (TProGridButton* button : buttons) EXPECT_TRUE(button->Enabled());
  // Closing needs no search text, so this button does not follow the edit.
  EXPECT_TRUE(panel->CloseButton()->Enabled());
  panel->SearchEdit()->SetText("");
  for (TProGridButton* button : buttons) EXPECT_FALSE(button->Enabled());
}

TEST_F(SearchFooterTest, ClicksOnThePanelReachTheFinder) {
  TTestStringGrid* grid = Searched();
  TSearchPanel* panel = grid->SearchPanel();
  // Turned off before the text is set; otherwise the text itself would start a search and the
  // first click would continue from its result.
  grid->SearchFooter()->SetAutoSearch(false);
  panel->SearchEdit()->SetText("m");
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{-1, -1}));   // typing searched nothing
  // The clicks step through the two matches: row 3, row 15, then back to row 3. Each search goes
  // on from the cell found last.
  driver_->Click(panel->FindNextButton());
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{1, 3}));
  driver_->Click(panel->FindNextButton());
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{1, 15}));
  driver_->Click(panel->FindPrevButton());
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{1, 3}));

  driver_->Click(panel->HighlightButton());
  EXPECT_TRUE(panel->HighlightButton()->Down());
  // While highlighting is on, reading the cell gives the text with the match marked up; releasing
  // the button gives the plain text back.
  EXPECT_EQ(grid->GetCellText(1, 15), "<hi>m</hi>15");
  driver_->Click(panel->HighlightButton());
  EXPECT_FALSE(panel->HighlightButton()->Down());
  EXPECT_EQ(grid->GetCellText(1, 15), "m15");

  // The click goes through the settings object, so Visible changes there and the panel follows.
  driver_->Click(panel->CloseButton());
  EXPECT_FALSE(grid->SearchFooter()->Visible());
  EXPECT_EQ(panel->Height(), 0);
}

TEST_F(SearchFooterTest, TheMatchCaseBoxAndTheSearchColumnShapeTheAutomaticSearch) {
  // Column by column: (1, 3) "m3" comes before (2, 1) "M1".
  TTestStringGrid* grid = Searched();
  // This match lies in an earlier row but a later column, so the result shows which way the search
  // runs.
  grid->SetCellText(2, 1, "M1");
  TSearchPanel* panel = grid->SearchPanel();
  panel->SearchEdit()->SetText("M");
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{1, 3}));
  // Limits the search to column 2. Case does not count yet, so "m" finds "M1" there.
  grid->SearchFooter()->SetSearchColumn(2);
  panel->SearchEdit()->SetText("m");
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{2, 1}));
  grid->SearchFooter()->SetSearchColumn(7);   // no such column: ignored
  // With case counting, "M" passes over "m3" and "m15" in column 1 and reaches "M1", though no
  // column limit applies.
  panel->MatchCase()->SetChecked(true);
  panel->SearchEdit()->SetText("M");
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{2, 1}));
  // The cell holds "m3", so with case counting there is no match: the found cell is reset and the
  // edit turns red.
  panel->SearchEdit()->SetText("M3");
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{-1, -1}));
  EXPECT_EQ(panel->SearchEdit()->Color(), clRed);
}

TEST_F(SearchFooterTest, ThePanelPaintsPlainOrAGradient) {
  TTestStringGrid* grid = Searched();
  TSearchPanel* panel = grid->SearchPanel();
  // Each channel falls by 180 from start to end. At 31/32 of the way that is 174.375, taken as
  // 174, so 200, 220 and 240 become 26, 46 and 66.
  const TColor from = RGB(200, 220, 240), to = RGB(20, 40, 60);
  grid->SearchFooter()->SetColor(from);
  // Without a second colour the panel is filled evenly, so a pixel near the top and one near the
  // bottom must match.
  grid->SearchFooter()->SetColorTo(clNone);
  panel->Invalidate();
  driver_->Settle();
  EXPECT_EQ(driver_->Pixel(panel, 200, 1), COLORREF(from));
  EXPECT_EQ(driver_->Pixel(panel, 200, 30), COLORREF(from));
  grid->SearchFooter()->SetColorTo(to);
  panel->Invalidate();
  driver_->Settle();
  EXPECT_EQ(driver_->Pixel(panel, 200, 0), COLORREF(from));
  // 32 bands over 32 pixels: the last is 31/32 of the way.
  EXPECT_EQ(driver_->Pixel(panel, 200, 31), COLORREF(RGB(26, 46, 66)));
}

TEST_F(SearchFooterTest, ScrollingDownKeepsTheCurrentRowAboveTheVisiblePanel) {
  TTestStringGrid* grid = Searched();
  // 21-pixel rows (22 with the grid line) under a 246-pixel client area (its three columns fit, so
  // it shows no horizontal bar): a 30-pixel row just below the view, scrolled into it with row 3 on
  // top, ends at 229, behind the panel's 32 pixels at the client area's foot.
  const Integer below = grid->VisibleRowCount() + 1;
  grid->SetRowHeights(below, 30);
  // The panel begins at 246 - 32 = 214, and the row would end at 229. Scrolling one more 22-pixel
  // row away brings its end to 207, above the panel, hence row 4 on top.
  grid->SetRow(below);
  EXPECT_EQ(grid->TopRow(), 4);
  // Goes back to the starting view, so the second scroll differs from the first in the hidden
  // panel alone and needs fewer rows to move.
  grid->SetRow(1);
  grid->SetTopRow(1);
  grid->SearchFooter()->SetVisible(false);
  grid->SetRow(below);
  EXPECT_EQ(grid->TopRow(), 2);
}

}   // namespace
}   // namespace gridtest
