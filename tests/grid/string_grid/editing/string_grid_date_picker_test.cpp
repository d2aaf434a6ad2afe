// The grid's date and time picker editor driven through the grid under injected input: what each
// of the three kinds opens and stores, Escape, the calendar dropped at once, the order of the
// events, Tab, the check box, Thai years, and the picker's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/common_controls/date_time_picker_window.h"
#include "tests/grid/string_grid/editing/editor_grid_fixture.h"

namespace gridtest {
namespace {

// The tests put text in a cell, open the picker on it, send keys through the driver, and then
// compare the cell's text with the picker's value and the grid's editing state. The text must be
// in place before the editor opens, since the picker takes its starting value from it. The
// picker's value can change many times during an edit, but the cell changes only when the edit
// ends. Tests that depend on date text set their own locale first, because it fixes the order of
// the fields that the arrow keys walk through.
class DatePickerEditorTest : public EditorGridTest {
 protected:
  // Opens the cell's editor: the picker, focused.
  TGridDatePicker* OpenPicker(TTestStringGrid* Grid) {
    Open(Grid);
    // The cast gives null when the focus is elsewhere or on another control. ASSERT cannot be used
    // in a function that returns a value, so callers must check the result themselves before using
    // it.
    auto* picker = dynamic_cast<TGridDatePicker*>(driver_->FocusedControl());
    EXPECT_NE(picker, nullptr);
    return picker;
  }
  // Cut to the minute, so seconds never decide a comparison; "nn" is minutes because "mm" is the
  // month.
  static std::string Stamp(TDateTime Value) { return FormatDateTime("yyyy-mm-dd hh:nn", Value); }

  // Forces the global flag on for each test; the last test overrides it with an inner scope.
  ScopedValue<bool> pickerAvailable_{DatePickerAvailable, true};
};

TEST_F(DatePickerEditorTest, EachKindOpensOnTheCellsValueStoresItsTextOnEnterAndKeepsTheTextOnEscape) {
  ScopedLocale locale("en-US");
  // Holds date and time. Its first 11 characters are the date and the space after it, to which the
  // time cases add their own clock time.
  const std::string today = Stamp(clock_.Now());
  struct Case {
    const char* name;
    TEditorType kind;
    std::string cell;
    std::string opened;   // the picker's value when it opens
    Word key;             // after one Up on the first field
    std::string stored;   // the cell afterwards
  };
  // Up raises the first field, the month or the hour. April becomes May, 1 PM becomes 2 PM, and
  // January 31 becomes February 28 because the day is cut to the shorter month. A time of day in a
  // date cell reaches the picker but is not stored. Text that cannot be read, or none, opens on
  // the current moment, so the last case expects one hour (1.0 / 24 of a day) more.
  const Case cases[] = {
      {"date, Enter", edDateEdit, "4/15/2026 13:30", "2026-04-15 13:30", VK_RETURN, "5/15/2026"},
      {"up-down date, Enter", edDateEditUpDown, "1/31/2026", "2026-01-31 00:00", VK_RETURN, "2/28/2026"},
      {"time, Enter", edTimeEdit, "1:30:00 PM", today.substr(0, 11) + "13:30", VK_RETURN, "2:30:00 PM"},
      {"date, Escape", edDateEdit, "04/15/2026", "2026-04-15 00:00", VK_ESCAPE, "04/15/2026"},
      {"time, Escape", edTimeEdit, "13:30", today.substr(0, 11) + "13:30", VK_ESCAPE, "13:30"},
      {"no date, Escape", edDateEdit, "soon", today, VK_ESCAPE, "soon"},
      {"no time, Enter", edTimeEdit, "", today, VK_RETURN, FormatDateTime("h:nn:ss AM/PM", clock_.Now() + 1.0 / 24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = NewEditGrid(c.kind, c.cell);
    TGridDatePicker* picker = OpenPicker(grid);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Parent(), grid);
    EXPECT_EQ(grid->ActiveEditControl(), picker);
    EXPECT_EQ(picker->Kind(), c.kind == edTimeEdit ? dtkTime : dtkDate);
    // The date mode is compared for the two date kinds only; for the time kind it is not part of
    // the expectation.
    if (c.kind != edTimeEdit) {
      EXPECT_EQ(picker->DateMode(), c.kind == edDateEditUpDown ? dmUpDown : dmComboBox);
    }
    EXPECT_EQ(Stamp(picker->DateTime()), c.opened);
    const TRect cell = grid->CellRect(1, 1);
    EXPECT_EQ(picker->Left(), cell.Left);
    EXPECT_EQ(picker->Top(), cell.Top);
    EXPECT_EQ(picker->Width(), cell.Right - cell.Left - 1);
    // Only a lower bound, as the picker may be taller than its cell.
    EXPECT_GE(picker->Height(), cell.Bottom - cell.Top - 1);
    // The value is changed before the closing key, so Enter has something to store and Escape
    // something to discard.
    driver_->PressKey(VK_UP);
    driver_->PressKey(c.key);
    EXPECT_EQ(grid->GetCellText(1, 1), c.stored);
    // The picker is hidden, not destroyed, which is why its value can still be read below.
    EXPECT_FALSE(picker->Visible());
    EXPECT_FALSE(grid->EditorActive());
    EXPECT_EQ(grid->ActiveEditControl(), nullptr);
    EXPECT_EQ(driver_->FocusedControl(), grid);
    if (c.key == VK_ESCAPE) {
      EXPECT_EQ(Stamp(picker->DateTime()), c.opened) << "Escape shows the cell's value again";
    }
  }
}

TEST_F(DatePickerEditorTest, DirectDateDropOpensTheCalendarAtOnceAndItsKeysStayWithThePicker) {
  ScopedLocale locale("en-US");
  struct Case {
    TEditorType kind;
    bool drops;
  };
  // Only the combo box kind has a calendar to drop; the other two must open as usual with the
  // option on.
  for (const Case c : {Case{edDateEdit, true}, Case{edDateEditUpDown, false}, Case{edTimeEdit, false}}) {
    SCOPED_TRACE(std::to_string(c.kind));
    TTestStringGrid* grid = NewEditGrid(c.kind, "4/15/2026");
    grid->MouseActions()->SetDirectDateDrop(true);
    TGridDatePicker* picker = OpenPicker(grid);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->DroppedDown(), c.drops);
    // DTM_GETMONTHCAL returns the calendar's window, or null when none is down, so this checks the
    // native control as well as the property.
    EXPECT_EQ(SendMessageA(picker->Handle(), DTM_GETMONTHCAL, 0, 0) != 0, c.drops);
    // With no calendar down, Escape ends the edit at once and leaves nothing open for the next
    // kind.
    if (!c.drops) {
      driver_->PressKey(VK_ESCAPE);
      continue;
    }
    // While the calendar is down Return and Escape are the calendar's: the edit goes on.
    driver_->PressKey(VK_NEXT);   // the month after
    // Return picks May 15 and closes the calendar only. The picker now differs from the cell,
    // which keeps its old text until a second Return.
    driver_->PressKey(VK_RETURN);
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_TRUE(picker->Visible());
    EXPECT_TRUE(grid->EditorActive());
    EXPECT_EQ(grid->GetCellText(1, 1), "4/15/2026");
    // F4 drops the calendar again. Escape then closes just the calendar, and May 15 is still the
    // value that the last Return stores.
    driver_->PressKey(VK_F4);
    driver_->PressKey(VK_ESCAPE);
    EXPECT_TRUE(grid->EditorActive());
    driver_->PressKey(VK_RETURN);
    EXPECT_EQ(grid->GetCellText(1, 1), "5/15/2026");
  }
}

TEST_F(DatePickerEditorTest, TheEventsFireInOrderForTheCurrentCell) {
  ScopedLocale locale("en-US");
  TTestStringGrid* grid = NewEditGrid(edDateEdit, "4/15/2026");
  std::vector<std::string> log;
  // The cell's text is logged with each change to show that it is still the old one while the
  // picker moves.
  grid->OnDateTimeChange = [&](TObject*, Integer ACol, Integer ARow, TDateTime Value) {
    log.push_back("change " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Stamp(Value) + " cell " +
                  grid->GetCellText(1, 1));
  };
  // This handler takes the row before the column, the reverse of the change handler above.
  grid->OnDatePickerCloseUp = [&](TObject*, Integer ARow, Integer ACol) {
    log.push_back("closeup " + std::to_string(ACol) + "," + std::to_string(ARow));
  };
  grid->OnEditingDone = [&](TObject*) { log.push_back("done " + grid->GetCellText(1, 1)); };
  TGridDatePicker* picker = OpenPicker(grid);
  ASSERT_NE(picker, nullptr);
  // Set after opening, so the log starts with the first key.
  picker->OnChange = [&](TObject*) { log.push_back("picker change " + Stamp(picker->DateTime())); };
  driver_->PressKey(VK_RIGHT);   // the day
  driver_->PressKey(VK_UP);
  // Alt+Down drops the calendar without changing the value, so it adds nothing to the log.
  driver_->PressKey(VK_DOWN, {ssAlt});
  driver_->PressKey(VK_RIGHT);   // the calendar's next day
  driver_->PressKey(VK_RETURN);  // chosen
  driver_->PressKey(VK_RETURN);  // the edit ends
  // The handler refers to this test's log and picker variables, and the base fixture clears only
  // the grid's handlers, so this one must be cleared here.
  picker->OnChange = {};
  // For each step the grid's event comes before the picker's own: 15 to 16 by Up, then 16 to 17 in
  // the calendar. The first Return adds only the close-up, and the second stores the text before
  // "done" is logged.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "change 1,1 2026-04-16 00:00 cell 4/15/2026",
                     "picker change 2026-04-16 00:00",
                     "change 1,1 2026-04-17 00:00 cell 4/15/2026",
                     "picker change 2026-04-17 00:00",
                     "closeup 1,1",
                     "done 4/17/2026",
                 }));
}

TEST_F(DatePickerEditorTest, TabWithGoTabsStoresTheTextAndMovesToTheNextCell) {
  ScopedLocale locale("en-US");
  TTestStringGrid* grid = NewEditGrid(edDateEdit, "4/15/2026");
  grid->SetOptions(grid->Options() + TGridOptions{goTabs});
  TGridDatePicker* picker = OpenPicker(grid);
  ASSERT_NE(picker, nullptr);
  driver_->PressKey(VK_UP);
  driver_->PressKey(VK_TAB);
  // Tab ends the edit as Return does, storing the month raised from 4 to 5, and then moves from
  // column 1 to 2.
  EXPECT_EQ(grid->GetCellText(1, 1), "5/15/2026");
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_FALSE(picker->Visible());
}

// The picker's check box, when the application shows it: an empty cell opens cleared and stays
// empty; a cleared box stores an empty text.
TEST_F(DatePickerEditorTest, AClearedBoxStoresAnEmptyText) {
  ScopedLocale locale("en-US");
  for (const char* cell : {"", "4/15/2026"}) {
    SCOPED_TRACE(cell);
    TTestStringGrid* grid = NewEditGrid(edDateEdit, cell);
    // The box is switched on before the editor opens, so that opening can set it from the cell's
    // text.
    grid->EditorControls()->DatePicker()->SetShowCheckbox(true);
    TGridDatePicker* picker = OpenPicker(grid);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Checked(), *cell != 0);
    // Space clears the box only for the filled cell; in the empty one it would tick the box and a
    // date would be stored.
    if (picker->Checked()) driver_->PressKey(VK_SPACE);
    driver_->PressKey(VK_RETURN);
    EXPECT_EQ(grid->GetCellText(1, 1), "");
  }
}

// Under the Thai calendar the picker shows the Buddhist era's year, holds the Gregorian date, and
// the cell's text comes back as it was.
TEST_F(DatePickerEditorTest, ThaiYearsRoundTripThroughTheCell) {
  ScopedLocale locale("th-TH");
  // Each year is the Gregorian one plus 543, as 2026 + 543 = 2569. The leap day shows that the
  // year is converted before the date is checked: 2024 has a February 29, but 2567 taken as a
  // Gregorian year has none.
  const struct {
    const char* cell;
    TDateTime date;
  } cases[] = {
      {"8/12/2569", EncodeDate(2026, 12, 8)},
      {"29/2/2567", EncodeDate(2024, 2, 29)},
      {"1/1/2500", EncodeDate(1957, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    TTestStringGrid* grid = NewEditGrid(edDateEdit, c.cell);
    TGridDatePicker* picker = OpenPicker(grid);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Date(), c.date);
    EXPECT_EQ(picker->Text(), c.cell);
    // Return without any change writes the text anew from the date, so it must match the original,
    // including the missing leading zeros.
    driver_->PressKey(VK_RETURN);
    EXPECT_EQ(grid->GetCellText(1, 1), c.cell);
  }
  // A year typed in the Buddhist era is the Gregorian one less 543.
  TTestStringGrid* grid = NewEditGrid(edDateEdit, "8/12/2569");
  TGridDatePicker* picker = OpenPicker(grid);
  ASSERT_NE(picker, nullptr);
  // The fields run day, month, year here, so two steps reach the year.
  driver_->PressKey(VK_RIGHT);
  driver_->PressKey(VK_RIGHT);
  driver_->Type("2570");
  // Read before Return: the four digits already count, and 2570 - 543 = 2027.
  EXPECT_EQ(picker->Date(), EncodeDate(2027, 12, 8));
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(grid->GetCellText(1, 1), "8/12/2570");
}

TEST_F(DatePickerEditorTest, ThePickerShowsNoSunkenEdge) {
  ScopedLocale locale("en-US");
  TTestStringGrid* grid = NewEditGrid(edDateEdit, "4/15/2026");
  TGridDatePicker* picker = OpenPicker(grid);
  ASSERT_NE(picker, nullptr);
  const COLORREF window = ColorToRGB(clWindow);
  const TPoint corner{picker->Left(), picker->Top()};
  // The points cover the outer corner, one pixel inside it, the inner top line and the far corner,
  // where a sunken edge would show its shadow or highlight colours.
  for (const TPoint at : {corner, TPoint{corner.X + 1, corner.Y + 1}, TPoint{corner.X + 5, corner.Y + 1},
                          TPoint{corner.X + picker->Width() - 1, corner.Y + picker->Height() - 1}})
    EXPECT_EQ(driver_->Pixel(grid, at.X, at.Y), window) << at.X << "," << at.Y;
  // A plain picker keeps its edge.
  auto* plain = new TDateTimePicker(grid->Owner());
  plain->SetParent(static_cast<TWinControl*>(grid->Owner()));
  plain->SetBounds(300, 300, 120, 21);
  driver_->Settle();
  // Finding the shadow colour here proves that sampling a corner pixel does detect an edge, so the
  // checks above mean something.
  EXPECT_EQ(driver_->Pixel(static_cast<TControl*>(grid->Owner()), 300, 300), ColorToRGB(clBtnShadow));
}

TEST_F(DatePickerEditorTest, WithoutThePickerTheDateKindsOpenAndStoreNothing) {
  // Must stand before the grid is made and opened; the fixture's own value returns when the test
  // ends.
  ScopedValue<bool> unavailable(DatePickerAvailable, false);
  for (TEditorType kind : {edDateEdit, edDateEditUpDown, edTimeEdit}) {
    SCOPED_TRACE(std::to_string(kind));
    TTestStringGrid* grid = NewEditGrid(kind, "4/15/2026");
    Open(grid);
    EXPECT_EQ(grid->EditorControls()->DatePickerIfMade(), nullptr);
    EXPECT_EQ(driver_->FocusedControl(), grid);
    // Leaving the cell is when an open editor would store its value, so unchanged text after the
    // move shows that no edit had begun.
    grid->SetCol(2);
    driver_->Settle();
    EXPECT_EQ(grid->GetCellText(1, 1), "4/15/2026");
  }
}

}   // namespace
}   // namespace gridtest
