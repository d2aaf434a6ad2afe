// Filtering and finding in the string grid: how filter items combine and which text each reads,
// the filter's progress, the finder's scan order and options, its progress reports, the
// incremental row search and the search footer's handlers.
#include <gtest/gtest.h>

#include <map>

#include "grid/controls/pro_grid_button.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/data/sort_index_list.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/ui/edit/edit.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// A grid whose calculated cell text is "calc".
class TCalcGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;

 protected:
  // A fixed answer that no cell holds, so a filter on "calc" can pass only when the item really
  // reads the calculated text.
  void GetCalculatedCellText(Integer, Integer, std::string& Text) override { Text = "calc"; }
};

// The settings of one filter item. The defaults let a case name only a column and a condition: {1,
// "a"} is a foSHORT item on the display text of column 1 with nothing to strip.
struct Item {
  SmallInt column;
  const char* condition;
  TFilterOperation operation = foSHORT;
  TFilterCells data = fcVirtual;
  const char* prefix = "";
  const char* suffix = "";
};

class FilterTest : public StringGridTest {
 protected:
  // One data row (row 1) with "a" in column 1 and "b" in column 2.
  TTestStringGrid* OneRow() {
    TTestStringGrid* grid = NewGrid();
    grid->SetRowCount(2);
    grid->SetCellText(1, 1, "a");
    grid->SetCellText(2, 1, "b");
    // Leaves the text as it is and counts the reads per column, which shows whether a later item
    // was evaluated or skipped.
    grid->OnGetDisplText = [this](TObject*, Integer col, Integer, std::string&) { ++reads_[col]; };
    return grid;
  }
  static void SetFilter(TProStringGrid* Grid, const std::vector<Item>& Items) {
    // The items replace the earlier filter; left in place, old items would combine with the new
    // ones.
    Grid->Filter()->Clear();
    for (const Item& i : Items) {
      TFilterData* item = Grid->Filter()->Add();
      item->SetColumn(i.column);
      item->SetCondition(i.condition);
      item->SetOperation(i.operation);
      item->SetData(i.data);
      item->SetPrefix(i.prefix);
      item->SetSuffix(i.suffix);
    }
  }
  std::map<Integer, Integer> reads_;
};

// Items are taken from left to right, each joining the result so far by its own operation. A
// failing foSHORT item ends the row, so column 2 is never read; a failing foNONE item does not,
// and a foSHORT item after it can still pass the row. In "none discards what came before", "a"
// passes, "x" makes the result false and the last foNONE item starts afresh with "b": true after
// two reads of column 2.
TEST_F(FilterTest, ItemsCombineByTheirOperation) {
  const struct {
    const char* what;
    std::vector<Item> items;
    bool passes;
    Integer column2Reads;
  } cases[] = {
      {"empty filter", {}, true, 0},
      {"short pass", {{1, "a"}, {2, "b"}}, true, 1},
      {"short failure stops", {{1, "x"}, {2, "b"}}, false, 0},
      {"and", {{1, "a", foNONE}, {2, "x", foAND}}, false, 1},
      {"or", {{1, "x", foNONE}, {2, "b", foOR}}, true, 1},
      {"xor of two matches", {{1, "a", foNONE}, {2, "b", foXOR}}, false, 1},
      {"xor of one match", {{1, "x", foNONE}, {2, "b", foXOR}}, true, 1},
      {"none discards what came before", {{1, "a"}, {2, "x", foAND}, {2, "b", foNONE}}, true, 2},
      {"short after a failure", {{1, "x", foNONE}, {2, "b", foSHORT}}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = OneRow();
    SetFilter(grid, c.items);
    // Drops reads made while the grid was set up and those of the previous case. A column that is
    // not read afterwards then counts 0, as the map creates missing entries with zero.
    reads_.clear();
    EXPECT_EQ(grid->FilterRowMatches(1), c.passes);
    EXPECT_EQ(reads_[2], c.column2Reads);
  }
}

// With prefix "ID-" taken off, "ID-0042" leaves "0042", which compares as a number with 40. In
// "kg12kg" the first "kg" stands at the start and not at the end, so the row fails. For stripped
// markup the hook runs first: "<b>x</b>" becomes "<b>x</b>!" and then "x!", while fcVirtual keeps
// the tags and does not match.
TEST_F(FilterTest, EachItemReadsTheTextItsSettingsName) {
  const struct {
    const char* what;
    std::string cell;
    Item item;
    bool passes;
  } cases[] = {
      {"prefix off before a number", "ID-0042", {1, ">40", foSHORT, fcVirtual, "ID-"}, true},
      {"suffix at the end", "12kg", {1, "12", foSHORT, fcVirtual, "", "kg"}, true},
      {"suffix first found elsewhere", "kg12kg", {1, "12", foSHORT, fcVirtual, "", "kg"}, false},
      {"display text", "x", {1, "x!"}, true},
      {"stored text", "x", {1, "x", foSHORT, fcNormal}, true},
      {"markup stripped", "<b>x</b>", {1, "x!", foSHORT, fcStripHTML}, true},
      {"markup kept", "<b>x</b>", {1, "x!"}, false},
      {"calculated", "x", {1, "calc", foSHORT, fcCalculated}, true},
      {"wide text decoded", EncodeWideCellText(u"wide"), {1, "wide", foSHORT, fcNormal}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TForm* form = NewForm("FilterForm", false);
    auto* grid = new TCalcGrid(form);
    grid->SetRowCount(2);
    grid->SetCellText(1, 1, c.cell);
    // The display hook marks the texts that tell the display text from the stored one.
    grid->OnGetDisplText = [](TObject*, Integer, Integer, std::string& value) {
      if (value == "x" || value == "<b>x</b>") value += "!";
    };
    SetFilter(grid, {c.item});
    EXPECT_EQ(grid->FilterRowMatches(1), c.passes);
    // The grid was created with the form as its owner and goes with it.
    delete form;
  }
}

// Each row reports its share of the data rows as a rounded percentage, halves going to the even
// number: row 1 of 8 is 12.5 and gives 12, row 3 is 37.5 and gives 38. A closing 100 follows the
// last row's own 100, hence nine values. Without data rows nothing is reported, not even the
// closing value.
TEST_F(FilterTest, ProgressRunsOverTheDataRowsOnly) {
  for (Integer dataRows : {8, 0}) {
    SCOPED_TRACE(dataRows);
    TTestStringGrid* grid = NewGrid();
    // A fixed row, the data rows and a footer row.
    grid->SetRowCount(dataRows + 2);
    grid->FloatingFooter()->SetVisible(true);
    std::vector<Integer> progress;
    grid->OnFilterProgress = [&](TObject*, SmallInt percent) { progress.push_back(percent); };
    // Switching the filter on runs it at once, so the progress handler has to be in place before.
    grid->SetFilterActive(true);
    const std::vector<Integer> expected{12, 25, 38, 50, 62, 75, 88, 100, 100};
    EXPECT_EQ(progress, dataRows == 0 ? std::vector<Integer>{} : expected);
  }
}

class FindTest : public StringGridTest {
 protected:
  // FixedRows 1, FixedCols 1; cells (col,row): (1,1) "ab", (2,1) "x", (1,2) "", (2,2) "abc",
  // (1,3) "b", (2,3) "AB".
  TTestStringGrid* Cells() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    Fill(grid, {{"h0", "h1", "h2"}, {"r1", "ab", "x"}, {"r2", "", "abc"}, {"r3", "b", "AB"}});
    return grid;
  }
  // FindCellFrom repeated from each result, starting at (-1, -1).
  static std::vector<TPoint> FoundInTurn(TProStringGrid* Grid, const std::string& Text, TGridFindOptions Options,
                                         size_t Count) {
    std::vector<TPoint> found;
    TPoint start{-1, -1};
    // Bounded by the number of expected results, because a miss does not end the loop: it returns
    // (-1, -1), and the next search starts again from the top.
    while (found.size() < Count) {
      TPoint cell;
      Grid->FindCellFrom(start, Text, cell, Options);
      found.push_back(cell);
      start = cell;
    }
    return found;
  }
};

// Both the answer of a search that finds nothing and the start that makes a search begin at the
// first cell.
constexpr TPoint None{-1, -1};

// Without fndRowByRow the scan goes down each column, so (1,3) comes before (2,2). Case is ignored
// unless fndMatchCase is given, which drops "AB" at (2,3). The text "" written as two quotes finds
// empty cells. Fixed cells are skipped unless fndIncludeFixed is set.
TEST_F(FindTest, ScanOrderAndOptions) {
  const TGridFindOptions rows{fndRowByRow};
  const struct {
    const char* text;
    TGridFindOptions options;
    std::vector<TPoint> found;
  } cases[] = {
      {"b", rows, {{1, 1}, {2, 2}, {1, 3}, {2, 3}, None, {1, 1}}},
      {"b", {}, {{1, 1}, {1, 3}, {2, 2}, {2, 3}, None}},
      {"b", rows + TGridFindOptions{fndBackward}, {{2, 3}, {1, 3}, {2, 2}, {1, 1}, None}},
      {"b", rows + TGridFindOptions{fndMatchCase}, {{1, 1}, {2, 2}, {1, 3}, None}},
      {"ab", rows + TGridFindOptions{fndWholeCell}, {{1, 1}, {2, 3}, None}},
      {"b", rows + TGridFindOptions{fndMatchStart}, {{1, 3}, None}},
      {"\"\"", rows, {{1, 2}, None}},
      {"b", rows + TGridFindOptions{fndCurrentRow}, {{2, 2}, None}},
      {"h", rows + TGridFindOptions{fndIncludeFixed}, {{0, 0}, {1, 0}, {2, 0}, None}},
      {"b", {fndPresetColumn}, {{2, 2}, {2, 3}, None}},
      // A restricted column scanned row by row steps on to the next row instead of finding the
      // same cell again.
      {"b", rows + TGridFindOptions{fndPresetColumn}, {{2, 2}, {2, 3}, None}},
      {"b", {fndCurrentRow}, {{2, 2}, None}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TTestStringGrid* grid = Cells();
    // Row and preset column are set for every case, so the cases without fndCurrentRow or
    // fndPresetColumn also show that these settings alone do not narrow the search.
    grid->SetRow(2);
    grid->SetPresetSearchCol(2);
    EXPECT_EQ(FoundInTurn(grid, c.text, c.options, c.found.size()), c.found);
  }
}

// The condition compares numbers: 99 fails ">100" although it sorts after "100" as text. The plain
// search for "ac" misses "<b>a</b>c" because the tags split the letters; with fndStripMarkup that
// earlier cell is found, and fndGotoCell also moves the selection to it.
TEST_F(FindTest, ConditionsAndMarkup) {
  TTestStringGrid* grid = NewGrid(true);
  Fill(grid, {{"", "", ""}, {"", "99", "<b>a</b>c"}, {"", "150", "ac"}});
  TPoint found;
  grid->FindCellFrom(None, ">100", found, TGridFindOptions{fndCondition});
  EXPECT_EQ(found, (TPoint{1, 2}));
  grid->FindCellFrom(None, "ac", found, TGridFindOptions{fndRowByRow});
  EXPECT_EQ(found, (TPoint{2, 2}));
  grid->FindCellFrom(None, "ac", found, TGridFindOptions{fndRowByRow, fndStripMarkup, fndGotoCell});
  EXPECT_EQ(found, (TPoint{2, 1}));
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->Col(), 2);
}

// The first number of an entry is the stage: 0 at the start, 1 for a tested cell, then 4 after a
// hit or 2 after a miss. The second is the row, or -1 outside the scan. Finding "x" tests (1,1)
// and (2,1), so row 1 appears twice.
TEST_F(FindTest, FindTextReportsEachTestedCell) {
  TTestStringGrid* grid = Cells();
  TPoint found;
  grid->FindText(None, "x", found, TGridFindOptions{fndRowByRow});
  EXPECT_EQ(grid->log, (std::vector<std::string>{"save 0,-1", "save 1,1", "save 1,1", "save 4,-1"}));
  grid->log.clear();
  // The start cell itself is not tested: from (1,3) only (2,3) remains, which gives a single entry
  // for row 3.
  grid->FindText(TPoint{1, 3}, "zz", found, TGridFindOptions{fndRowByRow});
  EXPECT_EQ(grid->log, (std::vector<std::string>{"save 0,-1", "save 1,3", "save 2,-1"}));
}

TEST_F(FindTest, RowByPrefixSearchesTheSortColumn) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetFixedCols(0);
  Fill(grid, {{"", "", ""}, {"ab", "x", "ab"}, {"", "<i>aBc</i>", ""}, {"", "abd", ""}});
  EXPECT_EQ(grid->FindRowByPrefix("AB"), 1);   // the first normal column while no sort is shown
  grid->SortSettings()->SetShow(true);
  grid->SortSettings()->SetColumn(1);
  // Row 2 matches because the tags of "<i>aBc</i>" are dropped and case is ignored.
  EXPECT_EQ(grid->FindRowByPrefix("AB"), 2);
  EXPECT_EQ(grid->FindRowByPrefix("ZZ"), -1);
  // A multi-column sort searches its first index column, FixedCols while the index is empty.
  grid->SortSettings()->SetIndexShow(true);
  EXPECT_EQ(grid->FindRowByPrefix("X"), -1);
  grid->SortIndexes()->AddIndex(1, false);
  EXPECT_EQ(grid->FindRowByPrefix("X"), 1);
  grid->SortIndexes()->Clear();
  grid->SortIndexes()->AddIndex(2, true);
  grid->SortIndexes()->AddIndex(1, true);
  EXPECT_EQ(grid->FindRowByPrefix("AB"), 1);
  // Column 1 does hold "x", but it is only the second index column and is not searched.
  EXPECT_EQ(grid->FindRowByPrefix("X"), -1);
}

TEST_F(FindTest, TheSearchFooter) {
  TTestStringGrid* grid = NewGrid(true);
  Fill(grid, {{"", "", ""}, {"", "m1", ""}, {"", "", "m2"}});
  TSearchFooter* footer = grid->SearchFooter();
  TSearchPanel* panel = grid->SearchPanel();
  // With automatic search on, setting the text would already search and move the last found cell
  // before the first SearchFindNext.
  footer->SetAutoSearch(false);
  panel->SearchEdit()->SetText("m");
  std::vector<TPoint> found;
  for (int i = 0; i < 4; ++i) {
    grid->SearchFindNext(nullptr);
    found.push_back(grid->LastFoundCell());
  }
  // The miss after the last match resets the position, so the fourth call finds the first match
  // again.
  EXPECT_EQ(found, (std::vector<TPoint>{{1, 1}, {2, 2}, None, {1, 1}}));

  footer->SetAutoSearch(true);
  panel->SearchEdit()->SetText("zz");
  // A miss colours the edit red (TColor keeps red in its low byte); the next hit restores the
  // window colour.
  EXPECT_EQ(panel->SearchEdit()->Color(), TColor{0x0000FF});
  panel->SearchEdit()->SetText("m2");
  EXPECT_EQ(panel->SearchEdit()->Color(), clWindow);
  EXPECT_EQ(grid->LastFoundCell(), (TPoint{2, 2}));

  panel->SearchEdit()->SetText("m");
  panel->HighlightButton()->SetDown(true);
  // The handler goes by the button's state, so SetDown comes first. Switching off takes the marks
  // out of the cell texts again.
  grid->SearchHighlightToggled(nullptr);
  EXPECT_EQ(grid->GetCellText(1, 1), "<hi>m</hi>1");
  EXPECT_EQ(grid->GetCellText(2, 2), "<hi>m</hi>2");
  panel->HighlightButton()->SetDown(false);
  grid->SearchHighlightToggled(nullptr);
  EXPECT_EQ(grid->GetCellText(1, 1), "m1");
  footer->SetVisible(true);
  grid->SearchClose(nullptr);
  EXPECT_FALSE(footer->Visible());
}

}   // namespace
}   // namespace gridtest
