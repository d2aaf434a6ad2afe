// Docks: how ArrangeToolbars lays out rows (empty rows, full-size bars, wrapping on minimum
// lengths, one-row docks, stretching, row thickness), the dock's own size on each edge, and the
// dock's two errors.  Bars have a 2-pixel frame and a 6-pixel drag handle: 10 pixels along the
// dock and 4 across on top of their content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "tests/toolbar/docking/docking_test_bar.h"

namespace dockingtest {
namespace {

// One bar as a case asks for it. Width and Height are content sizes, so the bar on the dock comes
// out larger by its frame and handle; the defaults describe a plain bar that neither stretches nor
// shrinks.
struct BarSpec {
  Integer Row, Pos, Width, Height;
  bool FullSize = false, Stretch = false;
  TrpTBShrinkMode Shrink = tbsmNone;
  Integer MinLength = 0;
};
// One bar as the dock lays it out: outer bounds in the dock, and the effective row, which can
// differ from the row asked for (5 becomes 1 when the rows between are empty).
struct BarResult {
  Integer Row, Left, Top, Width, Height;
};
// Expected runs parallel to Bars: entry i describes the bar made from spec i, not the i-th bar
// along the dock. A full-size bar listed second can therefore expect row 0 while the first one
// expects row 1.
struct ArrangeCase {
  const char* Name;
  std::vector<BarSpec> Bars;
  bool LimitToOneRow;
  std::vector<BarResult> Expected;
  Integer DockHeight;
};

class DockArrangeTest : public DockingTest {
 protected:
  // Creates the case's bars on the dock and returns them in spec order. NewBar docks a bar before
  // its remaining settings are made, so the whole build sits between BeginUpdate and EndUpdate,
  // and the layout under test is the one with the complete settings.
  std::vector<TestBar*> Place(const ArrangeCase& Case) {
    std::vector<TestBar*> bars;
    dock_->SetLimitToOneRow(Case.LimitToOneRow);
    dock_->BeginUpdate();
    for (const BarSpec& spec : Case.Bars) {
      TestBar* bar = NewBar("Bar" + std::to_string(bars.size()), dock_, spec.Row, spec.Pos, spec.Width, spec.Height);
      bar->SetFullSize(spec.FullSize);
      bar->SetStretch(spec.Stretch);
      // Shrink and MinLength are plain fields of TestBar: assigning them tells the dock nothing,
      // so they have to be in place before EndUpdate.
      bar->Shrink = spec.Shrink;
      bar->MinLength = spec.MinLength;
      bars.push_back(bar);
    }
    dock_->EndUpdate();
    return bars;
  }
};

TEST_F(DockArrangeTest, RowsPositionsAndLengthsFollowTheRules) {
  // The dock is 400 long. Bars of 150 content pixels are 160 long, with a minimum of 150: three
  // minimums make 450, so the third bar wraps to row 1 and keeps its position 20, while the first
  // two stand at 0 and 160. Limited to one row, the bars take 150 each and the last ends at 450,
  // past the dock's end. A stretching bar asked for at 100 starts where its neighbour ends, at 60,
  // and runs to the next bar (300 - 60 = 240) or to the dock's end (400 - 60 = 340).
  const std::vector<ArrangeCase> cases = {
      {"empty rows vanish: rows 0 and 5 become 0 and 1", {{0, 0, 50, 20}, {5, 0, 50, 22}}, false,
       {{0, 0, 0, 60, 24}, {1, 0, 24, 60, 26}}, 50},
      {"a row of 2147483647 is the row after the others", {{0, 0, 50, 20}, {2147483647, 0, 50, 22}}, false,
       {{0, 0, 0, 60, 24}, {1, 0, 24, 60, 26}}, 50},
      {"a full-size bar in row 2147483647 gets a row of its own",
       {{2147483647, 0, 50, 20}, {2147483647, 100, 50, 20, true}}, false, {{1, 0, 24, 60, 24}, {0, 0, 0, 400, 24}}, 48},
      {"a full-size bar gets a row of its own", {{0, 0, 50, 20}, {0, 100, 50, 20, true}, {0, 200, 50, 20}}, false,
       {{1, 0, 24, 60, 24}, {0, 0, 0, 400, 24}, {1, 200, 24, 60, 24}}, 48},
      {"minimum lengths wrap the first bar that does not fit",
       {{0, 0, 150, 20, false, false, tbsmChevron, 150},
        {0, 10, 150, 20, false, false, tbsmChevron, 150},
        {0, 20, 150, 20, false, false, tbsmChevron, 150}},
       false,
       {{0, 0, 0, 160, 24}, {0, 160, 0, 160, 24}, {1, 20, 24, 160, 24}}, 48},
      {"one row only: the bars shrink to their minimum instead",
       {{0, 0, 150, 20, false, false, tbsmChevron, 150},
        {0, 10, 150, 20, false, false, tbsmChevron, 150},
        {0, 20, 150, 20, false, false, tbsmChevron, 150}},
       true,
       {{0, 0, 0, 150, 24}, {0, 150, 0, 150, 24}, {0, 300, 0, 150, 24}}, 24},
      {"a stretching bar fills the gap to the next", {{0, 0, 50, 20}, {0, 100, 50, 20, false, true}, {0, 300, 50, 20}},
       false, {{0, 0, 0, 60, 24}, {0, 60, 0, 240, 24}, {0, 300, 0, 60, 24}}, 24},
      {"the last stretching bar reaches the dock's end", {{0, 0, 50, 20}, {0, 100, 50, 20, false, true}}, false,
       {{0, 0, 0, 60, 24}, {0, 60, 0, 340, 24}}, 24},
      {"a row is as thick as its thickest bar plus 4", {{0, 0, 50, 20}, {0, 100, 50, 30}}, false,
       {{0, 0, 0, 60, 34}, {0, 100, 0, 60, 34}}, 34},
  };
  for (const ArrangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TestBar*> bars = Place(c);
    for (size_t i = 0; i < bars.size(); ++i) {
      SCOPED_TRACE(i);
      const BarResult& e = c.Expected[i];
      EXPECT_EQ(bars[i]->EffectiveDockRow(), e.Row);
      EXPECT_EQ((std::vector<Integer>{bars[i]->Left(), bars[i]->Top(), bars[i]->Width(), bars[i]->Height()}),
                (std::vector<Integer>{e.Left, e.Top, e.Width, e.Height}));
    }
    EXPECT_EQ(dock_->Height(), c.DockHeight);
    // The fixture's dock serves all the cases, so each one has to leave it empty; the height of 0
    // confirms that no bar or row stays behind for the next.
    for (TestBar* bar : bars) FreeObject(bar);
    EXPECT_EQ(dock_->Height(), 0);
  }
}

// The empty dock is measured in three states: 0 pixels normally, 1 with FixAlign, and 9 in design
// mode after an explicit ArrangeToolbars. Design mode is switched off again before the other docks
// are made.
TEST_F(DockArrangeTest, AnEmptyDockIsThinAndDocksOnTheFarEdgesKeepThatEdge) {
  EXPECT_EQ(dock_->Height(), 0);
  dock_->SetFixAlign(true);
  EXPECT_EQ(dock_->Height(), 1);
  dock_->SetDesigning(true);
  dock_->ArrangeToolbars();
  EXPECT_EQ(dock_->Height(), 9);
  dock_->SetDesigning(false);

  TrpTBDock* bottom = NewDock("BottomDock", dpBottom);
  NewBar("BottomBar", bottom, 0, 0, 50, 20);
  // 20 content pixels plus 4 of frame; the dock grows upwards, its lower edge staying on the
  // form's.
  EXPECT_EQ(bottom->Height(), 24);
  EXPECT_EQ(bottom->Top() + bottom->Height(), form_->ClientHeight());
  TrpTBDock* right = NewDock("RightDock", dpRight);
  TestBar* side = NewBar("SideBar", right, 0, 0, 50, 20);
  // On a side dock the extra pixels swap axes: 50 + 4 across gives the width of 54, and 20 + 10
  // along the dock gives the bar's height of 30.
  EXPECT_EQ(right->Width(), 54);
  EXPECT_EQ(right->Left() + right->Width(), form_->ClientWidth());
  EXPECT_EQ((std::vector<Integer>{side->Left(), side->Top(), side->Width(), side->Height()}),
            (std::vector<Integer>{0, 0, 54, 30}));
  // Bound lines take a pixel each from the dock's client area.
  right->SetBoundLines({blLeft, blRight});
  EXPECT_EQ(right->NonClientWidth(), 2);
  EXPECT_EQ(right->Width(), 56);
}

TEST_F(DockArrangeTest, TheDesignerMovingABarPicksItsRowByItsCentreAndRunTimeImagesSaySo) {
  NewBar("Top", dock_, 0, 0);
  TestBar* lower = NewBar("Lower", dock_, 1, 0);
  // The move below depends on this start: row 0 is 24 thick, so the second row begins at 24.
  ASSERT_EQ(lower->Top(), 24);
  EXPECT_NE(uitest::FormImageText(lower).find("SavedAtRunTime = True"), std::string::npos);
  lower->SetDesigning(true);
  EXPECT_EQ(uitest::FormImageText(lower).find("SavedAtRunTime"), std::string::npos);
  lower->SetBounds(100, 5, lower->Width(), lower->Height());   // centre 17 lies in row 0
  EXPECT_EQ(lower->DockRow(), 0);
  EXPECT_EQ(lower->DockPos(), 100);
  // The bar snaps to the row's top instead of staying at 5. Its neighbour ends at 60, so position
  // 100 is free, both bars share row 0 and the dock shrinks back to one row.
  EXPECT_EQ((std::vector<Integer>{lower->Left(), lower->Top()}), (std::vector<Integer>{100, 0}));
  EXPECT_EQ(dock_->Height(), 24);
}

TEST_F(DockArrangeTest, ADockRefusesAnotherPositionOnceItHoldsBarsAndParentsThatAreBarsOrDocks) {
  struct ErrorCase {
    const char* Name;
    std::function<void()> Act;
    std::string Message;
  };
  TestBar* bar = NewBar("Bar", dock_, 0, 0);
  // Left without a parent, so that a refused SetParent can be told from one that took effect
  // before the error.
  auto* inner = new TrpTBDock(form_);
  const std::vector<ErrorCase> cases = {
      {"position", [&] { dock_->SetPosition(dpLeft); },
       "Cannot change Position of a TTBDock if it already contains controls"},
      {"inside a dock", [&] { inner->SetParent(dock_); },
       "A TTBDock control cannot be placed inside a tool window or another TTBDock"},
      {"inside a bar", [&] { inner->SetParent(bar); },
       "A TTBDock control cannot be placed inside a tool window or another TTBDock"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      c.Act();
      // Reached when Act returns normally; an exception of another type leaves the test body and
      // fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  // A refused change must leave the old state: the dock keeps its edge and the inner dock has no
  // parent.
  EXPECT_EQ(dock_->Position(), dpTop);
  EXPECT_EQ(inner->Parent(), nullptr);
  // An empty dock changes its edge and its alignment.
  inner->SetPosition(dpLeft);
  EXPECT_EQ(inner->Align(), alLeft);
}

}  // namespace
}  // namespace dockingtest
