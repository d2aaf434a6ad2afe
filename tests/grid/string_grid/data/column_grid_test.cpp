// The column collection of TProColumnGrid: new items taking the look of the item before, display
// names, what repaints, headers with and without fixed rows, the column count following the items
// and staying while the grid loads, and the unit's registration.
#include <gtest/gtest.h>

#include <functional>

#include "grid/string_grid/data/column_grid.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/ui/graphics/font.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Checks how a grid's column items and its columns stay in step. The test class counts calls to
// Invalidate and then forwards them, so a case can tell whether a setter asked for a repaint. The
// fixture builds a new form and grid for each call. The table-driven test changes such a grid with
// one function and inspects it with another, so no case sees what another did.
class TCountingColumnGrid : public TProColumnGrid {
 public:
  using TProColumnGrid::Loaded;
  using TProColumnGrid::TProColumnGrid;
  void Invalidate() override {
    ++repaints;
    TProColumnGrid::Invalidate();
  }
  Integer repaints = 0;
};

class ColumnGridTest : public StringGridTest {
 protected:
  // The running number gives each form its own name, since one test may ask for several grids. The
  // form is both owner and parent of the grid.
  TCountingColumnGrid* Grid() {
    TForm* form = NewForm("ColumnGridForm" + std::to_string(++forms_), false);
    auto* grid = new TCountingColumnGrid(form);
    grid->SetParent(form);
    return grid;
  }
  Integer forms_ = 0;
};

TEST_F(ColumnGridTest, ItemsFollowTheColumnsAndTakeTheLookOfTheItemBefore) {
  TCountingColumnGrid* grid = Grid();
  grid->ApplyColumnCount(2);
  ASSERT_EQ(grid->Columns()->Count(), 2);
  TGridColumnItem* second = grid->Columns()->Items(1);
  second->SetAlignment(taRightJustify);
  second->SetEditor(edComboList);
  second->SetMinSize(30);
  second->SetHeader("Qty");
  second->SetName("Quantity");
  second->SetTag(7);
  second->SetColor(clRed);
  second->Font()->SetSize(20);
  // Set after the second item got size 20, so the 11 found in the third item must come from the
  // grid and not from the item before.
  grid->Font()->SetSize(11);
  grid->AddColumnItem();
  TGridColumnItem* third = grid->Columns()->Items(2);
  EXPECT_EQ(third->Alignment(), taRightJustify);
  EXPECT_EQ(third->Editor(), edComboList);
  EXPECT_EQ(third->MinSize(), 30);
  // Header, name and tag identify one column, so they start empty; colour and font start from the
  // grid. Alignment, editor and smallest size are what the new item takes over.
  EXPECT_EQ(third->Header(), "");
  EXPECT_EQ(third->Name(), "");
  EXPECT_EQ(third->Tag(), 0);
  EXPECT_EQ(third->Color(), grid->Color());
  EXPECT_EQ(third->Font()->Size(), 11);
  EXPECT_EQ(grid->ColCount(), 3);   // the collection's update made the column
}

TEST_F(ColumnGridTest, ItemBehaviour) {
  const struct {
    const char* what;
    std::function<void(TCountingColumnGrid*)> act;
    std::function<void(TCountingColumnGrid*)> check;
  } cases[] = {
      {"display names",
       [](TCountingColumnGrid* g) { g->Columns()->Items(2)->SetName("Price"); },
       [](TCountingColumnGrid* g) {
         // A named item shows its index and its name, an unnamed one its index alone.
         EXPECT_EQ(g->Columns()->Items(2)->DisplayName(), "Col 2: Price");
         EXPECT_EQ(g->Columns()->Items(0)->DisplayName(), "Column 0");
       }},
      {"a combo editor does not repaint",
       [](TCountingColumnGrid* g) { g->Columns()->Items(1)->SetEditor(edComboList); },
       [](TCountingColumnGrid* g) { EXPECT_EQ(g->repaints, 0); }},
      {"a data check box repaints",
       [](TCountingColumnGrid* g) { g->Columns()->Items(1)->SetEditor(edDataCheckBox); },
       [](TCountingColumnGrid* g) { EXPECT_EQ(g->repaints, 1); }},
      {"a header with fixed rows",
       [](TCountingColumnGrid* g) { g->Columns()->Items(1)->SetHeader("Name"); },
       [](TCountingColumnGrid* g) {
         EXPECT_EQ(g->GetCellText(1, 0), "Name");
         EXPECT_EQ(g->ColumnHeaders()->Strings(1), "Name");
       }},
      {"a header without fixed rows",
       [](TCountingColumnGrid* g) {
         // Without fixed rows, row 0 holds ordinary data, which a header must not overwrite. The
         // text is kept in the item and in the header list instead.
         g->SetFixedRows(0);
         g->SetCellText(1, 0, "cell");
         g->Columns()->Items(1)->SetHeader("Name");
       },
       [](TCountingColumnGrid* g) {
         EXPECT_EQ(g->GetCellText(1, 0), "cell");
         EXPECT_EQ(g->Columns()->Items(1)->Header(), "Name");
         // Setting one header fills the list to one entry per item, so index 1 still means column
         // 1.
         EXPECT_EQ(g->ColumnHeaders()->Count(), g->Columns()->Count());
         EXPECT_EQ(g->ColumnHeaders()->Strings(1), "Name");
       }},
      {"items added while loading leave the column count",
       [](TCountingColumnGrid* g) {
         // The flag stays set through both additions: the items grow from 5 to 7 while the 5
         // columns stay.
         g->IncludeState(csLoading);
         g->Columns()->Add();
         g->Columns()->Add();
       },
       [](TCountingColumnGrid* g) {
         EXPECT_EQ(g->ColCount(), 5);
         EXPECT_EQ(g->Columns()->Count(), 7);
       }},
      {"items added otherwise add columns",
       [](TCountingColumnGrid* g) { g->Columns()->Add(); },
       [](TCountingColumnGrid* g) { EXPECT_EQ(g->ColCount(), 6); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCountingColumnGrid* grid = Grid();
    ASSERT_EQ(grid->Columns()->Count(), 5);
    // Building the grid may already have counted repaints, so the count starts again just before
    // the change.
    grid->repaints = 0;
    c.act(grid);
    c.check(grid);
  }
}

TEST_F(ColumnGridTest, TheUnitRegistersTheClasses) {
  // The lookups by name depend on the unit's initialization having run first.
  InitializeUnits({ProColumnGridUnit});
  EXPECT_EQ(GetClass("TProColumnGrid"), TProColumnGrid::StaticClass());
  EXPECT_EQ(GetClass("TGridColumnItem"), TGridColumnItem::StaticClass());
  EXPECT_EQ(GetClass("TGridColumnCollection"), TGridColumnCollection::StaticClass());
}

}   // namespace
}   // namespace gridtest
