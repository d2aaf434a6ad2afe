// Cell properties: the base-cell rule, what Assign copies and keeps and what it refuses, which
// setters repaint the cell, the look a new properties object takes from its grid, and the base
// grid's published table.
#include "grid/foundation/base/cell_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "grid/foundation/base/base_grid.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/graphics/font.h"
#include "tests/grid/foundation/base/base_grid_fixture.h"

namespace gridtest {
namespace {

// Checks TCellProperties by itself and as part of a TBaseGrid. The first tests construct the
// object directly, set fields and read the outcome back, either from ResolveBaseCell or after
// Assign. A middle test reads names, values and defaults through the property table. The last two
// tests take the object from GetCellProperties on a real grid, because pending repaints and the
// initial look both depend on that grid.
TEST(CellPropertiesTest, ResolveBaseCellFollowsOnlyCoveredCells) {
  const struct {
    const char* what;
    bool isBase;
    Integer spanX, spanY, col, row;
    TPoint base;
  } cases[] = {
      {"fresh", true, -1, -1, 4, 7, {4, 7}},
      {"covered across", false, 2, 0, 5, 3, {3, 3}},
      {"covered down", false, 0, 2, 5, 3, {5, 1}},
      {"base cell of a range", true, 2, 1, 5, 3, {5, 3}},
      {"not base, one span -1", false, -1, 1, 5, 3, {5, 3}},
      {"not base, both spans -1", false, -1, -1, 5, 3, {5, 3}},
  };
  for (const auto& c : cases) {
    TCellProperties props(nullptr, c.col, c.row);
    props.SetIsBaseCell(c.isBase);
    props.SetCellSpanX(c.spanX);
    props.SetCellSpanY(c.spanY);
    // A cell that is not a base cell finds its base by subtracting its spans: column 5 less 2
    // gives 3, or row 3 less 2 gives 1. A single span of -1 stops the subtraction for both axes,
    // so spans -1 and 1 at (5, 3) still answer (5, 3) and not (6, 2). A base cell answers itself
    // whatever its spans are.
    EXPECT_EQ(props.ResolveBaseCell(c.col, c.row), c.base) << c.what;
  }
}

// The two objects differ in grid, column and row, so the checks can tell that the coordinates are
// taken from the source while the owning grid is not.
TEST(CellPropertiesTest, AssignCopiesTheListedFieldsAndKeepsTheOthers) {
  TBaseGrid gridA(nullptr);
  TBaseGrid gridB(nullptr);
  TObject cellObject, graphic;
  // The grids, objects and control are declared before the properties that point at them. Locals
  // are destroyed in reverse order, so those pointers stay valid until both properties objects are
  // gone.
  TControl control(nullptr);
  TCellProperties source(&gridA, 4, 5);
  source.SetIsBaseCell(false);
  source.SetCellSpanX(2);
  source.SetCellSpanY(3);
  source.SetAlignment(taCenter);
  source.SetBorderColor(clBlue);
  source.SetBorderWidth(2);
  source.SetBrushColor(clYellow);
  source.SetBrushStyle(bsCross);
  source.SetFontColor(clGreen);
  source.SetFontStyle(TFontStyles{fsBold, fsItalic});
  source.SetFontName("Tahoma");
  source.SetFontSize(12);
  source.SetReadOnly(true);
  source.SetEditor(edUniMemo);
  source.SetVAlignment(vtaBottom);
  source.SetWordWrap(false);
  source.SetNodeLevel(3);
  source.SetControl(&control);
  source.SetBrushColorTo(clLime);
  source.SetGradientDirection(GradientHorizontal);
  source.SetCellObject(&cellObject);
  source.SetGraphicObject(&graphic);
  source.SetPaintStamp(9);
  source.SetFooterCalc(2);

  TCellProperties target(&gridB, 1, 1);
  target.Assign(&source);
  EXPECT_FALSE(target.IsBaseCell());
  EXPECT_EQ(target.CellSpanX(), 2);
  EXPECT_EQ(target.CellSpanY(), 3);
  EXPECT_EQ(target.OwnerCol(), 4);
  EXPECT_EQ(target.OwnerRow(), 5);
  EXPECT_EQ(target.Alignment(), taCenter);
  EXPECT_EQ(target.BorderColor(), clBlue);
  EXPECT_EQ(target.BorderWidth(), 2);
  EXPECT_EQ(target.BrushColor(), clYellow);
  EXPECT_EQ(target.BrushStyle(), bsCross);
  EXPECT_EQ(target.FontColor(), clGreen);
  EXPECT_EQ(target.FontStyle(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(target.FontName(), "Tahoma");
  EXPECT_EQ(target.FontSize(), 12);
  EXPECT_TRUE(target.ReadOnly());
  EXPECT_EQ(target.Editor(), edUniMemo);
  EXPECT_EQ(target.VAlignment(), vtaBottom);
  EXPECT_FALSE(target.WordWrap());
  EXPECT_EQ(target.NodeLevel(), 3);
  EXPECT_EQ(target.Control(), &control);
  // Kept.
  EXPECT_EQ(target.OwnerGrid(), &gridB);
  // The source was given other values for these fields above, so a target that still reads clNone,
  // nullptr or 0 shows that Assign passed them over.
  EXPECT_EQ(target.BrushColorTo(), clNone);
  EXPECT_EQ(target.GradientDirection(), GradientVertical);
  EXPECT_EQ(target.CellObject(), nullptr);
  EXPECT_EQ(target.GraphicObject(), nullptr);
  EXPECT_EQ(target.PaintStamp(), 0);
  EXPECT_EQ(target.FooterCalc(), 0);
}

TEST(CellPropertiesTest, AssignFromAnotherClassOrNothingRaisesAndChangesNothing) {
  TCellProperties target(nullptr, 1, 2);
  target.SetBrushColor(clRed);
  TFont font;
  // A try block is used here because the message is checked too, and it names both classes.
  // Reaching ADD_FAILURE means that Assign returned without raising.
  try {
    target.Assign(&font);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TFont to a TCellProperties");
  }
  EXPECT_THROW(target.Assign(nullptr), EConvertError);
  // The refusal must come before any field is written: the colour set above, the column from the
  // constructor and the initial base flag are all still there after two failed calls.
  EXPECT_EQ(target.BrushColor(), clRed);
  EXPECT_EQ(target.OwnerCol(), 1);
  EXPECT_TRUE(target.IsBaseCell());
}

TEST(CellPropertiesTest, TheEditorKindsAndTheGridsOwnLineWidthAndDrawingFlagArePublished) {
  const TTypeInfo* editors = TypeInfo<TEditorType>();
  // The 33 names have ordinals 0 to 32, so edUniMemo at 32 is the last one. Adding or moving a
  // kind shifts these numbers.
  EXPECT_EQ(editors->Names.size(), 33u);
  EXPECT_EQ(GetEnumName(editors, 0), "edNormal");
  EXPECT_EQ(GetEnumName(editors, 27), "edNone");
  EXPECT_EQ(GetEnumName(editors, 32), "edUniMemo");

  TBaseGrid grid(nullptr);
  grid.SetGridLineWidth(3);
  grid.SetDefaultDrawing(true);
  // Read through a TCustomGrid reference, the line width and drawing flag are still 0 and false
  // after 3 and true were set on the TBaseGrid. The two classes hold separate values, and the
  // published entries below read those of TBaseGrid.
  const TCustomGrid& libraryGrid = grid;
  EXPECT_EQ(libraryGrid.GridLineWidth(), 0);
  EXPECT_FALSE(libraryGrid.DefaultDrawing());
  EXPECT_TRUE(grid.Options().Contains(goDrawFocusSelected));
  // The value and the published default are separate columns: GridLineWidth was set to 3 but its
  // default is 1, and DefaultDrawing reads as ordinal 1 against a default of 0. The other three
  // were not touched and match their defaults.
  const struct {
    const char* name;
    Integer value, defaultValue;
  } props[] = {{"GridLineWidth", 3, 1},       {"DefaultDrawing", 1, 0},   {"GridLineColor", clSilver, clSilver},
               {"ActiveRowShow", 0, 0},       {"ActiveRowColor", clInfoBk, clInfoBk}};
  for (const auto& p : props) {
    // An unknown name gives null, so the assertion ends the test before info is dereferenced.
    const TPropInfo* info = GetPropInfo(&grid, p.name);
    ASSERT_NE(info, nullptr) << p.name;
    EXPECT_EQ(GetOrdProp(&grid, info), p.value) << p.name;
    EXPECT_EQ(info->Default, p.defaultValue) << p.name;
  }
  // Republished names keep the inherited entry's place.
  for (const char* name : {"GridLineWidth", "DefaultDrawing"})
    EXPECT_EQ(GetPropInfo(TBaseGrid::StaticClass(), name)->NameIndex,
              GetPropInfo(TStringGrid::StaticClass(), name)->NameIndex)
        << name;
  EXPECT_NE(GetPropInfo(TBaseGrid::StaticClass(), "UndoRedo"), nullptr);
  // Compares pointers: the Editor property must refer to the same type info object that TypeInfo
  // returns, not to an equal copy.
  EXPECT_EQ(GetPropInfo(TCellProperties::StaticClass(), "Editor")->PropType, editors);
}

class CellPropertiesRepaintTest : public BaseGridTest {};

TEST_F(CellPropertiesRepaintTest, TheColourAlignmentAndWrapSettersRepaintTheCellAlignmentDoesNot) {
  // The VAlignment case writes back the value it has just read, so that setter must repaint even
  // when nothing changes. All cases act on one properties object, and earlier settings stay in
  // force.
  const struct {
    const char* what;
    std::function<void(TCellProperties&)> set;
    bool repaints;
  } cases[] = {
      {"BrushColor", [](TCellProperties& p) { p.SetBrushColor(clRed); }, true},
      {"BrushColorTo", [](TCellProperties& p) { p.SetBrushColorTo(clRed); }, true},
      {"VAlignment, same value", [](TCellProperties& p) { p.SetVAlignment(p.VAlignment()); }, true},
      {"WordWrap", [](TCellProperties& p) { p.SetWordWrap(false); }, true},
      {"Alignment", [](TCellProperties& p) { p.SetAlignment(taRightJustify); }, false},
      {"FontColor", [](TCellProperties& p) { p.SetFontColor(clRed); }, false},
  };
  TTestBaseGrid* grid = NewGrid(5, 5, 40, 20, 200, 100);
  TCellProperties* props = grid->GetCellProperties(2, 2);
  for (const auto& c : cases) {
    // Repaints left over from the previous case are worked off first, and the assertion confirms
    // it. Otherwise an old pending repaint would pass for the effect of this setter.
    driver_->Settle();
    ASSERT_FALSE(AwaitsRepaint(grid, grid->CellRect(2, 2)));
    c.set(*props);
    EXPECT_EQ(AwaitsRepaint(grid, grid->CellRect(2, 2)), c.repaints) << c.what;
    // The diagonal neighbour must stay untouched, so a setter that repainted the whole grid would
    // fail here.
    EXPECT_FALSE(AwaitsRepaint(grid, grid->CellRect(3, 3))) << c.what;
  }
  TCellProperties orphan(nullptr, 2, 2);
  orphan.SetBrushColor(clRed);   // no grid to repaint: nothing happens
  EXPECT_EQ(orphan.BrushColor(), clRed);
}

TEST_F(CellPropertiesRepaintTest, ANewPropertiesObjectTakesTheGridsInitialLook) {
  TTestBaseGrid* grid = NewGrid(5, 5, 40, 20, 200, 100);
  // The look has to be set before the first GetCellProperties call for the cell, since that call
  // creates the object and fills it from the grid.
  grid->SetColor(clYellow);
  grid->Font()->SetName("Arial");
  grid->Font()->SetSize(10);
  grid->Font()->SetStyle(TFontStyles{fsBold});
  grid->Font()->SetColor(clBlue);
  grid->SetDefaultWordWrap(false);
  EXPECT_FALSE(grid->HasCellProperties(3, 2));
  TCellProperties* props = grid->GetCellProperties(3, 2);
  EXPECT_TRUE(grid->HasCellProperties(3, 2));
  // A second call returns the same object, so a pointer from the first call and the settings made
  // through it stay in use.
  EXPECT_EQ(grid->GetCellProperties(3, 2), props);
  EXPECT_EQ(props->OwnerGrid(), grid);
  EXPECT_EQ(props->OwnerCol(), 3);
  EXPECT_EQ(props->OwnerRow(), 2);
  EXPECT_EQ(props->FontName(), "Arial");
  EXPECT_EQ(props->FontSize(), 10);
  EXPECT_EQ(props->FontStyle(), TFontStyles{fsBold});
  EXPECT_EQ(props->FontColor(), clBlue);
  EXPECT_EQ(props->BrushColor(), clYellow);
  EXPECT_EQ(props->BrushColorTo(), clNone);
  EXPECT_EQ(props->Alignment(), taLeftJustify);
  EXPECT_EQ(props->VAlignment(), vtaTop);
  EXPECT_FALSE(props->WordWrap());
  EXPECT_EQ(props->GradientDirection(), GradientVertical);
  EXPECT_TRUE(props->IsBaseCell());
  EXPECT_EQ(props->CellSpanX(), -1);
  EXPECT_EQ(props->Editor(), edNormal);
}

}  // namespace
}  // namespace gridtest
