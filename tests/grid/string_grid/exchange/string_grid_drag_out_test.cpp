// Dragging out of the string grid under injected input, the grid being its own drop target: the
// events in order for an armed press that moves 3 pixels (no drag) or 4 (a drag), a move that
// clears its cells, Ctrl for a copy, Escape, a refusing OnOleDrag, rows removed by a move (also
// when the drop inserts rows above them), a header drag reaching OnOleDropCol with its floating
// button and arrows, and scrolling while the pointer rests past the view's edges.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "grid/controls/arrow_window.h"
#include "grid/controls/popup_button.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// What the person does next: each is performed when the drag starts and after each step the grid
// is dragged over, so that the drag loop always finds the next input waiting.
struct Act {
  enum Kind { MoveTo, KeyDown, KeyUp, Release } kind;
  Integer col = 0;   // MoveTo: the cell (3 pixels inside its top-left corner, or Corner: the
  Integer row = 0;   // client area's bottom-right corner); KeyDown / KeyUp: col is the key
};

Act MoveTo(Integer col, Integer row) { return {Act::MoveTo, col, row}; }
Act Press(Integer vk) { return {Act::KeyDown, vk, 0}; }
Act Lift(Integer vk) { return {Act::KeyUp, vk, 0}; }
Act Release() { return {Act::Release}; }
constexpr Integer Corner = -1;

class GridDragOutTest : public StringGridTest {
 protected:
  GridDragOutTest() { OleInitialize(nullptr); }
  ~GridDragOutTest() override { OleUninitialize(); }

  // A shown 6 x 6 grid with one fixed row and column, cell (c, r) holding "<c><r>" and the header
  // (c, 0) "H<c>", dragging out and taking drops; its drag and drop events logged.
  TTestStringGrid* DragGrid() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(6);
    grid->SetRowCount(6);
    for (Integer c = 0; c < 6; ++c)
      for (Integer r = 0; r < 6; ++r)
        grid->SetCellText(c, r, r == 0 ? "H" + std::to_string(c) : std::to_string(c) + std::to_string(r));
    grid->DragDropSettings()->SetOleDropSource(true);
    grid->DragDropSettings()->SetOleDropTarget(true);
    grid->Navigation()->SetAllowClipboardAlways(true);   // drops paste without goEditing
    grid->OnClickCell = [this](TObject*, Integer ARow, Integer ACol) { Log("click", ACol, ARow); };
    grid->OnOleDrag = [this](TObject*, Integer ARow, Integer ACol, const std::string& Data, bool& Allow) {
      Log("drag", ACol, ARow, Data);
      Allow = allowDrag_;
    };
    grid->OnOleDragStart = [this](TObject*, Integer ARow, Integer ACol) {
      Log("start", ACol, ARow);
      PerformNext();
    };
    grid->OnOleDragOver = [this, grid](TObject*, Integer ARow, Integer ACol, bool& Allow) {
      Log("over", ACol, ARow, Allow ? "" : "refused");
      if (whileOver_) whileOver_(grid);
      PerformNext();
    };
    grid->OnOleDrop = [this](TObject*, Integer ARow, Integer ACol, const std::string& Data, bool&) {
      Log("drop", ACol, ARow, Data);
    };
    grid->OnOleDropped = [this](TObject*, TGridRect R) {
      log_.push_back("dropped " + Cell(R.Left, R.Top) + ".." + Cell(R.Right, R.Bottom));
    };
    grid->OnOleDropCol = [this](TObject*, Integer ARow, Integer ACol, Integer DropCol) {
      Log("dropcol", ACol, ARow, std::to_string(DropCol));
    };
    grid->OnOleDragStop = [this](TObject*, Integer Effect) { log_.push_back("stop " + std::to_string(Effect)); };
    grid_ = grid;
    return grid;
  }

  // Presses on cell (ACol, ARow) 10 pixels inside it, moves Pixels to the right, then plays Script.
  void Drag(Integer ACol, Integer ARow, Integer Pixels, std::deque<Act> Script) {
    script_ = std::move(Script);
    const TRect cell = grid_->CellRect(ACol, ARow);
    const TPoint press{cell.Left + 10, cell.Top + 10};
    driver_->PressMouse(grid_, press);
    driver_->MoveMouseTo(grid_, TPoint{press.X + Pixels, press.Y});
    PerformNext();   // a move that started no drag: the script goes on here
    while (!script_.empty()) PerformNext();
    driver_->Settle();
    if (GetAsyncKeyState(VK_LBUTTON) < 0) driver_->ReleaseMouse();   // after Escape
  }

  void PerformNext() {
    if (script_.empty()) return;
    const Act act = script_.front();
    script_.pop_front();
    switch (act.kind) {
      case Act::MoveTo: {
        const TPoint client = act.col == Corner ? TPoint{grid_->ClientWidth() - 2, grid_->ClientHeight() - 2}
                                                : TPoint{grid_->CellRect(act.col, act.row).Left + 3,
                                                         grid_->CellRect(act.col, act.row).Top + 3};
        const TPoint screen = grid_->ClientToScreen(client);
        user::InjectMouseMove(screen.X, screen.Y);
        break;
      }
      case Act::KeyDown: user::InjectKey(act.col, true); break;
      case Act::KeyUp: user::InjectKey(act.col, false); break;
      case Act::Release: user::InjectMouseButton(user::MouseButton::Left, false); break;
    }
  }

  void Log(const char* What, Integer ACol, Integer ARow, const std::string& Data = "") {
    log_.push_back(std::string(What) + " " + Cell(ACol, ARow) + (Data.empty() ? "" : " " + Data));
  }
  static std::string Cell(Integer ACol, Integer ARow) { return std::to_string(ACol) + "," + std::to_string(ARow); }
  std::string SelectionText() const {
    const TGridRect s = grid_->Selection();
    return Cell(s.Left, s.Top) + ".." + Cell(s.Right, s.Bottom);
  }

  TTestStringGrid* grid_ = nullptr;
  std::deque<Act> script_;
  std::vector<std::string> log_;
  bool allowDrag_ = true;
  std::function<void(TTestStringGrid*)> whileOver_;
};

TEST_F(GridDragOutTest, ACellDragStartsPastThreePixelsAndItsEffectDecidesWhatStays) {
  const struct Case {
    const char* name;
    Integer pixels;
    bool allowDrag;
    std::deque<Act> script;
    std::vector<std::string> log;
    std::string source, target;   // cells (2, 2) and (3, 4) afterwards
    std::string selection;
  } cases[] = {
      {"3 pixels: no drag, the release selects the cell", 3, true, {Release()}, {"click 2,2"}, "22", "34", "2,2..2,2"},
      {"4 pixels, released on (3, 4): a move clears the source", 4, true, {MoveTo(3, 4), Release()},
       {"click 2,2", "drag 2,2 22", "start 2,2", "over 3,4", "drop 3,4 22", "dropped 3,4..3,4", "stop 2"}, "", "22",
       "3,4..3,4"},
      {"Ctrl held: a copy keeps the source", 4, true, {MoveTo(3, 4), Press(VK_CONTROL), Release(), Lift(VK_CONTROL)},
       {"click 2,2", "drag 2,2 22", "start 2,2", "over 3,4", "over 3,4", "drop 3,4 22", "dropped 3,4..3,4", "stop 1"},
       "22", "22", "3,4..3,4"},
      {"Escape: nothing changes and no stop", 4, true, {MoveTo(3, 4), Press(VK_ESCAPE), Lift(VK_ESCAPE)},
       {"click 2,2", "drag 2,2 22", "start 2,2", "over 3,4"}, "22", "34", "2,2..2,2"},
      {"OnOleDrag refuses: the grid selects instead", 4, false, {MoveTo(3, 4), Release()},
       {"click 2,2", "drag 2,2 22"}, "22", "34", "2,2..3,4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    allowDrag_ = c.allowDrag;
    TTestStringGrid* grid = DragGrid();
    grid->SetCol(2);
    grid->SetRow(2);
    Drag(2, 2, c.pixels, c.script);
    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(grid->GetCellText(2, 2), c.source);
    EXPECT_EQ(grid->GetCellText(3, 4), c.target);
    EXPECT_EQ(SelectionText(), c.selection);
    EXPECT_FALSE(grid->ArrowWindow(2)->Visible());
  }
}

TEST_F(GridDragOutTest, AMovedRowIsRemovedWhereverTheDropPutsIt) {
  const struct Case {
    const char* name;
    Integer from, to;
    bool insertRows;
    std::vector<std::string> rows;   // column 1, rows 1 .. RowCount - 1
  } cases[] = {
      {"down, into an inserted row", 2, 4, true, {"11", "13", "12", "14", "15"}},
      {"up, the inserted row moving the dragged one down", 4, 2, true, {"11", "14", "12", "13", "15"}},
      {"up, over a row: the dragged row itself goes", 4, 2, false, {"11", "14", "13", "15"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = DragGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->DragDropSettings()->SetOleRemoveRows(true);
    grid->DragDropSettings()->SetOleInsertRows(c.insertRows);
    grid->SetRow(c.from);
    Drag(2, c.from, 4, {MoveTo(2, c.to), Release()});
    EXPECT_EQ(Column(grid, 1, 1, grid->RowCount() - 1), c.rows);
  }
}

TEST_F(GridDragOutTest, AHeaderDragShowsItsButtonAndArrowsAndReachesOnOleDropCol) {
  TTestStringGrid* grid = DragGrid();
  grid->SetEnhRowColMove(false);
  grid->DragDropSettings()->SetOleColumnDragDrop(true);
  // The marks of a step show from the next one on: the first over sees only the button.
  std::vector<std::string> seen;
  whileOver_ = [&seen](TTestStringGrid* Grid) {
    TPopupButton* button = Grid->PopupButton();
    const TRect cell = Grid->CellRect(4, 0);
    const TPoint pointer = Grid->ClientToScreen(TPoint{cell.Left + 3, cell.Top + 3});
    const TPoint upper = Grid->ClientToScreen(TPoint{cell.Left, cell.Top - 8});
    const TPoint lower = Grid->ClientToScreen(TPoint{cell.Left, cell.Bottom});
    const bool onPointer = button->Left() == pointer.X && button->Top() == pointer.Y - button->Height();
    const bool arrowsAtEdge = Grid->ArrowWindow(1)->Visible() && Grid->ArrowWindow(1)->Left() == upper.X &&
                              Grid->ArrowWindow(1)->Top() == upper.Y && Grid->ArrowWindow(0)->Visible() &&
                              Grid->ArrowWindow(0)->Left() == lower.X && Grid->ArrowWindow(0)->Top() == lower.Y;
    seen.push_back(std::string(button->Visible() ? "button " : "no button ") + button->Caption() + " " +
                   std::to_string(button->Width()) + "x" + std::to_string(button->Height()) +
                   (onPointer ? " on the pointer" : "") + (arrowsAtEdge ? ", arrows at the edge" : ""));
  };
  Drag(2, 0, 4, {MoveTo(4, 0), Press(VK_SHIFT), Release(), Lift(VK_SHIFT)});
  EXPECT_EQ(log_, (std::vector<std::string>{"click 2,0", "drag 2,0 H2", "start 2,0", "over 4,0", "over 4,0",
                                            "dropcol 4,0 2", "stop 2"}));
  const std::string button =
      "button H2 " + std::to_string(grid->ColWidths(2)) + "x" + std::to_string(grid->RowHeights(0)) + " on the pointer";
  EXPECT_EQ(seen, (std::vector<std::string>{button, button + ", arrows at the edge"}));
  EXPECT_FALSE(grid->PopupButton()->Visible());
  EXPECT_FALSE(grid->ArrowWindow(0)->Visible());
  EXPECT_FALSE(grid->ArrowWindow(1)->Visible());
}

TEST_F(GridDragOutTest, RestingPastTheViewScrollsRowsEachStepAndColumnsOncePerTick) {
  TTestStringGrid* grid = DragGrid();
  grid->SetColCount(20);
  grid->SetRowCount(40);
  grid->SetBounds(0, 0, 290, 190);
  driver_->Settle();
  const TGridCoord corner = grid->MouseCoord(grid->ClientWidth() - 2, grid->ClientHeight() - 2);
  ASSERT_EQ(corner.X, grid->LeftCol() + grid->VisibleColCount()) << "a partly shown column at the right";
  ASSERT_EQ(corner.Y, grid->TopRow() + grid->VisibleRowCount()) << "a partly shown row at the bottom";
  ASSERT_EQ(grid->TickCount() % 2, 0);
  const Integer top = grid->TopRow();
  const Integer left = grid->LeftCol();
  grid->SetCol(2);
  grid->SetRow(2);
  Drag(2, 2, 4, {MoveTo(Corner, 0), Press(VK_SHIFT), Lift(VK_SHIFT), Press(VK_ESCAPE), Lift(VK_ESCAPE)});
  // Each step reports the cell under the resting pointer before it scrolls.
  EXPECT_EQ(log_, (std::vector<std::string>{"click 2,2", "drag 2,2 22", "start 2,2", "over " + Cell(corner.X, corner.Y),
                                            "over " + Cell(corner.X + 1, corner.Y + 1),
                                            "over " + Cell(corner.X + 1, corner.Y + 2)}));
  EXPECT_EQ(grid->TopRow(), top + 3);
  EXPECT_EQ(grid->LeftCol(), left + 1);
}

}   // namespace
}   // namespace gridtest
