// Pictures in the grid's markup: a file named by "FILE://", the program's resource named by
// "RES://" and a picture of the grid's PictureContainer, in a cell, in a measured cell and in the
// floating footer's template; the container's end clears the grid's reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "grid/foundation/markup/html_picture.h"
#include "grid/foundation/markup/picture_cache.h"
#include "grid/foundation/markup/picture_container.h"
#include "grid/string_grid/data/floating_footer.h"
#include "platform/classes/streams/memory_stream.h"
#include "tests/grid/foundation/markup/picture_fixtures.h"
#include "tests/grid/string_grid/painting/string_grid_paint_fixture.h"

namespace gridtest {
namespace {

using namespace picturetest;

constexpr COLORREF kFileColour = RGB(255, 0, 0);       // the file's picture, 12 x 10
constexpr COLORREF kResourceColour = RGB(64, 192, 32);  // RES_PICTURE, 4 x 4
constexpr COLORREF kNamedColour = RGB(0, 0, 255);      // the container's "logo", 12 x 30

class PicturesTest : public PaintTest {
 protected:
  PicturesTest() { WriteRawFile(folder_ / "file.bmp", Text(SolidBmp(12, 10, 0xFF0000))); }

  // A container owned by the grid's form holding "logo".
  TPictureContainer* NewContainer(TProStringGrid* Grid) {
    auto* container = new TPictureContainer(Grid->Owner());
    TPictureItem* item = container->Items()->Add();
    item->SetName("logo");
    const Bytes bytes = SolidBmp(12, 30, 0x0000FF);
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
    stream.SetPosition(0);
    item->Picture()->LoadFromStream(&stream);
    return container;
  }
  std::string Image(const std::string& Source) { return "<IMG src=\"" + Source + "\">"; }
  std::string FileImage() { return Image("FILE://" + (folder_ / "file.bmp")); }

  TempFolder folder_;
};

TEST_F(PicturesTest, CellsShowPicturesOfEverySource) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetDefaultRowHeight(40);
  grid->SetPictureContainer(NewContainer(grid));
  grid->SetCellText(1, 1, FileImage());
  grid->SetCellText(2, 1, Image("RES://RES_PICTURE"));
  grid->SetCellText(3, 1, Image("logo"));
  grid->SetCellText(4, 1, Image("LOGO"));   // container names are found without regard to case
  Paint(grid);
  EXPECT_EQ(Count(grid, 1, 1, kFileColour), 12 * 10);
  EXPECT_EQ(Count(grid, 2, 1, kResourceColour), 4 * 4);
  EXPECT_EQ(Count(grid, 3, 1, kNamedColour), 12 * 30);
  EXPECT_EQ(Count(grid, 4, 1, kNamedColour), 12 * 30);
  // Each URL is loaded once, into the grid's cache.
  ASSERT_EQ(grid->PictureCache()->Count(), 2);
  EXPECT_NE(grid->PictureCache()->FindPicture("RES://RES_PICTURE"), nullptr);
  Paint(grid);
  EXPECT_EQ(grid->PictureCache()->Count(), 2);
}

// Measured, a picture's cell is the picture (at least a line of text high) and the margins: 2 on
// each side and 2 more.
TEST_F(PicturesTest, AMeasuredCellMakesRoomForItsPicture) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetPictureContainer(NewContainer(grid));
  grid->SetCellText(1, 1, "<b>a</b>");
  const Integer line = grid->MeasureCellText(1, 1, false).cy - 6;
  ASSERT_LT(line, 30);
  const struct {
    const char* what;
    std::string source;
    Integer width, height;
  } cases[] = {{"file", FileImage(), 12, 10}, {"resource", Image("RES://RES_PICTURE"), 4, 4},
               {"container", Image("logo"), 12, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    grid->SetCellText(1, 1, c.source);
    const TSize size = grid->MeasureCellText(1, 1, false);
    EXPECT_EQ(size.cx, c.width + 6);
    EXPECT_EQ(size.cy, std::max(c.height, line) + 6);
  }
  // A row fitted to its pictures shows each of them whole.
  grid->SetCellText(1, 1, FileImage());
  grid->SetCellText(2, 1, Image("RES://RES_PICTURE"));
  grid->SetCellText(3, 1, Image("logo"));
  grid->FitRowHeight(1);
  EXPECT_EQ(grid->RowHeights(1), grid->MeasureCellText(3, 1, false).cy);
  Paint(grid);
  EXPECT_EQ(Count(grid, 1, 1, kFileColour), 12 * 10);
  EXPECT_EQ(Count(grid, 2, 1, kResourceColour), 4 * 4);
  EXPECT_EQ(Count(grid, 3, 1, kNamedColour), 12 * 30);
}

TEST_F(PicturesTest, TheFooterTemplateShowsPicturesOfEverySource) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetPictureContainer(NewContainer(grid));
  grid->SetDefaultRowHeight(40);
  TFloatingFooter* footer = grid->FloatingFooter();
  footer->SetFooterStyle(fsCustomPreview);
  footer->SetCustomTemplate(FileImage() + Image("RES://RES_PICTURE") + Image("logo"));
  footer->SetVisible(true);
  Paint(grid);
  TFooterPanel* panel = grid->FooterPanel();
  ASSERT_GT(panel->Height(), 30);
  std::map<COLORREF, Integer> counts;
  for (Integer y = 0; y < panel->Height(); ++y)
    for (Integer x = 0; x < panel->Width(); ++x) ++counts[driver_->Pixel(panel, x, y)];
  EXPECT_EQ(counts[kFileColour], 12 * 10);
  EXPECT_EQ(counts[kResourceColour], 4 * 4);
  EXPECT_EQ(counts[kNamedColour], 12 * 30);
}

TEST_F(PicturesTest, FreeingTheContainerClearsTheGridsReference) {
  TPaintGrid* grid = NewPaintGrid();
  TPictureContainer* container = NewContainer(grid);
  grid->SetPictureContainer(container);
  grid->SetCellText(1, 1, Image("logo"));
  Paint(grid);
  ASSERT_EQ(Count(grid, 1, 1, kNamedColour), 12 * (20 - 2 - 2));   // cut to the cell
  delete container;
  EXPECT_EQ(grid->PictureContainer(), nullptr);
  Paint(grid);   // under the sanitizers: nothing reads the freed container
  EXPECT_EQ(Count(grid, 1, 1, kNamedColour), 0);
}

}  // namespace
}  // namespace gridtest
