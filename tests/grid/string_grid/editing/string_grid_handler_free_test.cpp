// The grid's handlers freeing what the grid lies on while other code still runs with it: another
// control's or a timer's handler calls the grid, the grid's handler frees the form, and the first
// handler then runs a message loop (ProcessMessages, a message box "saved") and reads its control:
// the form waits for every handler on it, not only the grid's, also when it was never shown.  A
// grid's handler may switch its own event off and on; a grid owned by a component without a window
// (a module holding a form's lookup parts) has its owner's free refused, naming it.  A free done
// under a running handler is a use after free the sanitized build reports at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/timer.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_box_flags.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

class GridHandlerFreeTest : public StringGridTest {};

// How the first handler reaches the grid, and which of the grid's handlers frees the form.
enum TGridCall { gcSetRow, gcSort, gcCellText };

struct TOuterFreeCase {
  const char* name;
  bool byTimer;          // the outer handler is a timer's OnTimer, else a button's OnClick
  TGridCall call;
  bool switchesItself;   // the grid's handler switches its own event off and back on first
  bool deleteForm;       // delete, else FreeObject
  bool messageBox;       // the outer handler's loop is a message box, else ProcessMessages
  bool twice = false;    // the grid's handler frees the form a second time while the first waits
  bool shown = true;     // false: the form was never shown (no window when the free comes)
};

TEST_F(GridHandlerFreeTest, AFormTheGridsHandlerFreesWaitsForTheHandlerThatCalledTheGrid) {
  const std::vector<TOuterFreeCase> cases = {
      {"a click sets the row; OnSelectCell frees the form; ProcessMessages", false, gcSetRow, false, false, false},
      {"a click sets the row; OnSelectCell deletes the form; a message box", false, gcSetRow, false, true, true},
      {"a click sorts; OnCustomCompare frees the form; a message box", false, gcSort, false, false, true},
      {"a click writes a cell shown; OnGetCellColor frees the form", false, gcCellText, false, false, false},
      {"a click sets the row; OnSelectCell switches itself off and on, frees", false, gcSetRow, true, false, true},
      {"a timer sets the row; OnSelectCell frees the form; ProcessMessages", true, gcSetRow, false, false, false},
      {"a timer sorts; OnCustomCompare deletes the form; a message box", true, gcSort, false, true, true},
      {"a timer sets the row; OnSelectCell switches itself off and on, deletes", true, gcSetRow, true, true, false},
      {"a click sets the row; OnSelectCell frees the form twice; ProcessMessages", false, gcSetRow, false, false, false,
       true},
      {"a timer sorts; OnCustomCompare deletes the form twice; a message box", true, gcSort, false, true, true, true},
      // A form not shown yet had no window to wait on: it went at once under the compare handler.
      {"a form never shown: a timer sorts; OnCustomCompare frees the form", true, gcSort, false, false, false, false,
       false},
      {"a form never shown: a timer sets the row; OnSelectCell deletes the form; a message box", true, gcSetRow,
       false, true, true, false, false},
  };
  for (const TOuterFreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = NewGrid(c.shown);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    for (Integer row = 1; row < 6; ++row) grid->SetCellText(1, row, std::to_string(9 - row));
    TCustomForm* form = GetParentForm(grid);
    auto* button = new TButton(form);
    button->SetCaption("Save");
    button->SetBounds(400, 10, 80, 24);
    button->SetParent(form);
    auto* timer = new TTimer(form);
    timer->SetInterval(100);
    driver_->Settle();   // painted before the handlers are set
    uitest::FreeWatch formWatch(form), gridWatch(grid);
    Integer frees = 0;
    const auto freeForm = [&] {
      if (frees++ != 0) return;
      for (int free = 0; free < (c.twice ? 2 : 1); ++free) {
        if (c.deleteForm)
          delete form;
        else
          FreeObject(form);
      }
    };
    switch (c.call) {
      case gcSetRow:
        grid->OnSelectCell = [&, grid, freeForm](TObject*, Integer, Integer, bool&) {
          if (c.switchesItself) {
            const auto kept = grid->OnSelectCell;
            grid->OnSelectCell = nullptr;
            grid->OnSelectCell = kept;
          }
          freeForm();
        };
        break;
      case gcSort:
        grid->OnGetFormat = [](TObject*, Integer, TSortStyle& Style, std::string&, std::string&) { Style = ssCustom; };
        grid->OnCustomCompare = [freeForm](TObject*, const std::string& S1, const std::string& S2, Integer& Result) {
          Result = S1.compare(S2);
          freeForm();
        };
        break;
      case gcCellText:
        grid->OnGetCellColor = [freeForm](TObject*, Integer, Integer, TGridDrawState, TBrush*, TFont*) { freeForm(); };
        break;
    }
    std::vector<std::string> heard;
    const std::string captured(64, 'c');   // the closure's own heap, read after the loop
    TNotifyEvent outer;
    outer = [&, captured, grid](TObject*) {
      timer->SetEnabled(false);
      switch (c.call) {
        case gcSetRow: grid->SetRow(3); break;
        case gcSort:
          grid->SortSettings()->SetColumn(1);
          grid->SortByColumn();
          break;
        case gcCellText:
          grid->SetCellText(2, 2, "changed");
          driver_->Settle();   // painted: the colour handler runs
          break;
      }
      if (c.messageBox) {
        driver_->AnswerNextMessageBox(IDOK);
        Application->MessageBox("saved", "Payroll", MB_OK);
      } else {
        Application->ProcessMessages();
      }
      EXPECT_FALSE(formWatch.Freed());   // whole while a handler on it runs
      heard.push_back(captured + button->Caption() + std::to_string(grid->RowCount()));
    };
    if (c.byTimer) {
      timer->SetOnTimer(outer);
      RunClock(150);
    } else {
      button->OnClick = outer;
      driver_->Click(button);
    }
    driver_->Settle();
    EXPECT_GE(frees, 1);   // the first call frees; a sort calls the compare handler again
    EXPECT_EQ(heard, std::vector<std::string>{captured + "Save6"});
    EXPECT_TRUE(formWatch.Freed());
    EXPECT_TRUE(gridWatch.Freed());
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

// A module without a window owning the grid (its form's lookup parts): freeing the module in the
// grid's handler is refused with the module named; the edit goes on, and the module frees once the
// handler returned.
TEST_F(GridHandlerFreeTest, AGridsPlainOwnerFreedInItsHandlerRefusesNamingItself) {
  for (const bool inValidation : {false, true}) {
    SCOPED_TRACE(inValidation ? "OnCellValidate" : "OnKeyDown");
    TForm* form = NewForm(inValidation ? "ValidationForm" : "KeyForm");
    auto* module = new TComponent(nullptr);
    module->SetName("LookupParts");
    auto* grid = new TTestStringGrid(module);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 300, 200);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->SetCol(1);
    grid->SetRow(1);
    grid->SetFocus();
    driver_->Settle();
    uitest::FreeWatch moduleWatch(module), gridWatch(grid);
    std::vector<std::string> refusals;
    const auto freeModule = [&] {
      try {
        FreeObject(module);
      } catch (const EComponentError& e) {
        refusals.push_back(e.Message());
      }
    };
    if (inValidation)
      grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string&, bool&) { freeModule(); };
    else
      grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
        if (Key == VK_RETURN) freeModule();
      };
    driver_->Type("7");
    driver_->PressKey(VK_RETURN);
    driver_->Settle();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_THAT(refusals[0], testing::StartsWith("LookupParts cannot be freed while a handler"));
    EXPECT_FALSE(moduleWatch.Freed());
    EXPECT_EQ(grid->GetCellText(1, 1), "7");
    FreeObject(module);
    EXPECT_TRUE(gridWatch.Freed());
    EXPECT_EQ(form->ControlCount(), 0);
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

}  // namespace
}  // namespace gridtest
