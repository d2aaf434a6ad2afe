// A person editing a string grid on a real X display (an Xvfb server, the SDL backend, keys and
// clicks made with xdotool) while the program changes the grid: a change of the fixed rows ends
// the edit in its own cell; the program's value written under an open edit is what Escape leaves,
// and the cell draws exactly as a cell the program wrote the same value into; a grid freed while
// its editor has the keyboard goes quietly and the form keeps working; a masked cell's text the
// mask cannot hold shows whole and red in its editor and stays unless the person changes it; an
// edit Down could not leave goes on, and a refused text keeps the editor showing the cell's text.
// Skips only when Xvfb cannot start.
#include <string>

#include "grid/string_grid/pro_string_grid.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/grid/inplace_edit.h"
#include "platform/user/input/focus.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class GridEditDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    form_ = NewForm("GridEditForm", false);
    form_->SetCaption("GridEditForm");
    form_->SetBounds(40, 30, 420, 300);
    grid_ = new TProStringGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(10, 10, 380, 200);
    grid_->SetColCount(3);
    grid_->SetRowCount(6);
    grid_->SetOptions(grid_->Options() + TGridOptions{goEditing});
    for (Integer row = 0; row < 6; ++row)
      for (Integer col = 0; col < 3; ++col) grid_->SetCellText(col, row, "c" + std::to_string(col) + "r" + std::to_string(row));
    edit_ = new TEdit(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(10, 230, 150, 21);
    form_->Show();
    ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == form_->Handle(); }));
  }
  void TearDown() override {
    if (form_ != nullptr) form_->Hide();
    EndDisplay();
  }

  // A click in the middle of the cell (which becomes current and takes the keyboard).
  void ClickCell(Integer ACol, Integer ARow) {
    const TRect cell = grid_->CellRect(ACol, ARow);
    ClickAt(grid_, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    ASSERT_TRUE(RunUntil([&] { return grid_->Col() == ACol && grid_->Row() == ARow; }));
  }
  bool EditorOpen() const { return grid_->EditorActive() && GetFocus() != grid_->WindowHandle(); }

  // What the display shows of a cell, inside its grid lines.
  gdi::DecodedImage CellShot(Integer ACol, Integer ARow, const std::string& Name) {
    TRect cell = grid_->CellRect(ACol, ARow);
    const TPoint origin = grid_->ClientToScreen(TPoint{cell.Left + 2, cell.Top + 2});
    const TRect area{origin.X, origin.Y, origin.X + cell.Width() - 4, origin.Y + cell.Height() - 4};
    return Shot(area, ::testing::TempDir() + Name + ".png");
  }

  TForm* form_ = nullptr;
  TProStringGrid* grid_ = nullptr;
  TEdit* edit_ = nullptr;
};

TEST_F(GridEditDisplayTest, FixedRowsSetUnderAnOpenEditEndTheEditInItsOwnCell) {
  ClickCell(1, 3);
  Xdotool("type EDIT");
  ASSERT_TRUE(RunUntil([&] { return EditorOpen(); }));
  grid_->SetFixedRows(2);
  Xdotool("key Return");
  EXPECT_TRUE(HoldsFor([&] { return grid_->GetCellText(1, 3) == "EDIT"; })) << grid_->GetCellText(1, 3);
  EXPECT_EQ(grid_->GetCellText(1, 2), "c1r2");
}

TEST_F(GridEditDisplayTest, EscapeAfterTheProgramWroteTheEditedCellLeavesTheProgramsValue) {
  grid_->SetCellText(1, 3, "1,000.00");
  grid_->SetCellText(1, 4, "2,500.00");
  ClickCell(1, 3);
  Xdotool("key F2 type 9");
  ASSERT_TRUE(RunUntil([&] { return EditorOpen(); }));
  grid_->SetCellText(1, 3, "2,500.00");   // a recalculation while the person types
  Xdotool("key Escape");
  ASSERT_TRUE(RunUntil([&] { return !grid_->EditorActive(); }));
  EXPECT_EQ(grid_->GetCellText(1, 3), "2,500.00");
  ClickCell(2, 1);   // the selection off both cells, so they draw alike
  driver_->Settle();
  const gdi::DecodedImage edited = CellShot(1, 3, "grid_escape_edited_cell");
  const gdi::DecodedImage written = CellShot(1, 4, "grid_escape_written_cell");
  ASSERT_EQ(edited.width, written.width);
  ASSERT_EQ(edited.height, written.height);
  Integer differing = 0, ink = 0;
  for (int y = 0; y < edited.height; ++y)
    for (int x = 0; x < edited.width; ++x) {
      if (At(edited, x, y) != At(written, x, y)) ++differing;
      if (At(edited, x, y) != At(edited, 0, 0)) ++ink;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 20) << "the cell shows no text";
}

TEST_F(GridEditDisplayTest, AGridFreedWhileItsEditorHasTheKeyboardGoesQuietly) {
  Integer validations = 0;
  grid_->OnCellValidate = [&](TObject*, Integer, Integer, std::string&, bool&) { ++validations; };
  ClickCell(1, 3);
  Xdotool("type 7");
  ASSERT_TRUE(RunUntil([&] { return EditorOpen(); }));
  delete grid_;
  grid_ = nullptr;
  driver_->Settle();
  EXPECT_EQ(validations, 0);
  ClickAt(edit_, TPoint{20, 10});
  ASSERT_TRUE(RunUntil([&] { return edit_->Focused(); }));
  Xdotool("type ok");
  EXPECT_TRUE(RunUntil([&] { return edit_->Text() == "ok"; })) << edit_->Text();
}

TEST_F(GridEditDisplayTest, AMaskedCellsTextShowsWholeAndRedAndStaysUnlessThePersonChangesIt) {
  grid_->OnGetEditMask = [](TObject*, Integer ACol, Integer, std::string& Value) {
    if (ACol == 1) Value = "00000;1;_";
  };
  grid_->SetCellText(1, 3, "1234567");
  const auto redInk = [&](const std::string& Name) {
    const gdi::DecodedImage shot = CellShot(1, 3, Name);
    Integer red = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const COLORREF c = At(shot, x, y);
        red += GetRValue(c) >= 0x80 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60;
      }
    return red;
  };
  ClickCell(1, 3);
  Xdotool("key F2");
  ASSERT_TRUE(RunUntil([&] { return EditorOpen(); }));
  driver_->Settle();
  EXPECT_GT(redInk("grid_mask_marked"), 10) << "the whole text, marked";
  Xdotool("key Return");
  EXPECT_TRUE(HoldsFor([&] { return grid_->GetCellText(1, 3) == "1234567"; })) << grid_->GetCellText(1, 3);
  Xdotool("key F2 key Home type 54321");
  ASSERT_TRUE(RunUntil([&] { return EditorOpen(); }));
  driver_->Settle();
  EXPECT_EQ(redInk("grid_mask_typed"), 0);
  Xdotool("key Return");
  EXPECT_TRUE(RunUntil([&] { return grid_->GetCellText(1, 3) == "54321"; })) << grid_->GetCellText(1, 3);
  grid_->OnGetEditMask = {};
}

TEST_F(GridEditDisplayTest, AnEditDownCouldNotLeaveGoesOnAndARefusedTextKeepsTheEditorOnTheCellsText) {
  grid_->OnCellValidate = [](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
    Valid = Value.find('d') == std::string::npos;
    for (char& ch : Value) ch = ch == 'a' ? 'A' : ch;   // the program writes its own form
  };
  const auto editorShows = [&](const std::string& Text) {
    return EditorOpen() && grid_->InplaceEditor()->Text() == Text && grid_->GetCellText(1, 5) == Text;
  };
  ClickCell(1, 5);   // the last row
  Xdotool("type ab");
  ASSERT_TRUE(RunUntil([&] { return EditorOpen(); }));
  Xdotool("key Down");
  EXPECT_TRUE(RunUntil([&] { return editorShows("Ab"); })) << grid_->GetCellText(1, 5);
  Xdotool("key End type d");   // type takes every word after it
  Xdotool("key Return");
  EXPECT_TRUE(HoldsFor([&] { return editorShows("Ab"); })) << grid_->GetCellText(1, 5);
  EXPECT_EQ(grid_->Row(), 5);
  grid_->OnCellValidate = {};
}

}  // namespace
}  // namespace uitest
