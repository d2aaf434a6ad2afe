// The string grid's column widths kept in an ini file or the registry (ColumnSize).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/string_grid/settings/column_size.h"
#include "platform/classes/ini_files/ini_file.h"
#include "platform/classes/ini_files/registry_ini_file.h"
#include "platform/os/system/registry.h"
#include "tests/grid/string_grid/string_grid_fixture.h"
#include "tests/support/os/temp_folder.h"

namespace gridtest {
namespace {

// Runs the same width-saving tests against an ini file and against the registry, the parameter
// choosing between them. A grid writes its column widths when it is destroyed and reads them when
// it is loaded or its window is created. The tests open the same key themselves to plant values
// and to check what was written. Both kinds of store live in a temporary folder of the test.
struct StoreCase {
  const char* name;
  TColumnSizeLocation location;
};

class ColumnStoreTest : public StringGridTest, public ::testing::WithParamInterface<StoreCase> {
 protected:
  void SetUp() override {
    StringGridTest::SetUp();
    // Points the registry at the temporary folder before any store is opened, so the registry
    // cases keep their data there.
    SetRegistryFolder(folder_.Path());
  }
  void TearDown() override {
    SetRegistryFolder("");
    StringGridTest::TearDown();
  }

  std::string Key() const { return GetParam().location == clIniFile ? folder_ / "widths.ini" : "Software\\Quendry\\Widths"; }
  std::unique_ptr<TCustomIniFile> Store() const {
    if (GetParam().location == clIniFile) return std::make_unique<TIniFile>(Key());
    return std::make_unique<TRegistryIniFile>(Key());
  }
  // A grid of Cols columns whose ColumnSize names the store (Save as given), not yet shown.
  TTestStringGrid* StoringGrid(Integer Cols, bool Save = true, const std::string& Section = "Grid") {
    TTestStringGrid* grid = NewGrid();
    grid->SetColCount(Cols);
    grid->ColumnSize()->SetKey(Key());
    grid->ColumnSize()->SetSection(Section);
    grid->ColumnSize()->SetLocation(GetParam().location);
    grid->ColumnSize()->SetSave(Save);
    return grid;
  }

  // Created before SetUp and removed after TearDown, so it exists for as long as the stores are
  // used.
  TempFolder folder_;
};

TEST_P(ColumnStoreTest, DestroyWritesEveryColumnAndLoadedReadsThemBack) {
  TTestStringGrid* writer = StoringGrid(5);
  // The widths are 30, 37, 44, 51 and 58, all different, so a width stored under the wrong column
  // would show.
  for (Integer col = 0; col < 5; ++col) writer->SetColWidths(col, 30 + 7 * col);
  delete writer;
  std::unique_ptr<TCustomIniFile> store = Store();
  for (Integer col = 0; col < 5; ++col)
    EXPECT_EQ(store->ReadInteger("Grid", "Col" + std::to_string(col), -1), 30 + 7 * col) << col;
  EXPECT_FALSE(store->ValueExists("Grid", "Col5"));
  store->WriteInteger("Grid", "Col7", 99);   // a column the grid does not have
  // Closes the test's own store before the grids open the same key.
  store.reset();

  // Read back by a grid with more columns (Loaded) and by one with fewer (its window's creation).
  TTestStringGrid* wider = StoringGrid(6);
  // Taken before loading, as the width a column without a stored value has to keep.
  const Integer defaultWidth = wider->ColWidths(5);
  wider->Loaded();
  for (Integer col = 0; col < 5; ++col) EXPECT_EQ(wider->ColWidths(col), 30 + 7 * col) << col;
  EXPECT_EQ(wider->ColWidths(5), defaultWidth);
  EXPECT_EQ(wider->ColCount(), 6);   // Col7 names no column of this grid: ignored
  // Destruction writes while Save is on, so it is turned off to keep this grid's later end from
  // storing its widths.
  wider->ColumnSize()->SetSave(false);

  TTestStringGrid* narrower = StoringGrid(3);
  // Loaded is not called here, so the widths must come from creating the window. Column 2 gets 30
  // + 7 * 2 = 44.
  narrower->HandleNeeded();
  EXPECT_EQ(narrower->ColWidths(2), 44);
  narrower->ColumnSize()->SetSave(false);
}

TEST_P(ColumnStoreTest, NothingIsWrittenOrReadWithoutASectionOrInTheDesigner) {
  {
    std::unique_ptr<TCustomIniFile> store = Store();
    // A planted width that a wrong read would bring into column 1. The block closes the store
    // before the grids are made.
    store->WriteInteger("Grid", "Col1", 77);
  }
  TTestStringGrid* noSection = StoringGrid(3, true, "");
  const Integer width = noSection->ColWidths(1);
  noSection->LoadColumnSizes();
  EXPECT_EQ(noSection->ColWidths(1), width);
  // Column 0 gets a new width in each of the three grids, so a wrong write on destruction would
  // leave Col0 behind for the last check.
  noSection->SetColWidths(0, 12);
  delete noSection;

  TTestStringGrid* designed = StoringGrid(3);
  designed->SetDesigning(true);
  designed->LoadColumnSizes();
  EXPECT_EQ(designed->ColWidths(1), width);
  designed->SetColWidths(0, 13);
  delete designed;

  TTestStringGrid* notSaving = StoringGrid(3, false);
  notSaving->SetColWidths(0, 14);
  notSaving->Loaded();
  EXPECT_EQ(notSaving->ColWidths(1), width);
  delete notSaving;

  EXPECT_FALSE(Store()->ValueExists("Grid", "Col0"));
}

// Each test runs once per store, with the store's name at the end of the test name.
INSTANTIATE_TEST_SUITE_P(Stores, ColumnStoreTest,
                         ::testing::Values(StoreCase{"IniFile", clIniFile}, StoreCase{"Registry", clRegistry}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridtest
