// TGridSpin; see grid_spin.h.
#include "grid/string_grid/editing/grid_spin.h"

#include "grid/foundation/text/control_chars.h"
#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/virtual_keys.h"

// Ties a spin edit to the grid cell it edits, reporting steps and text changes to the grid through
// grid_. KeyDown hands Tab, Return and Escape to GridKey, which stores or restores the text before
// the grid is asked to leave. KeyPress then drops the characters that Tab and Return produce, and
// DoExit hides the control when the focus goes.
PR_IMPLEMENT_CLASS(TGridSpin)

namespace {

using namespace grid_chars;

}   // namespace

TGridSpin::TGridSpin(TComponent* AOwner) : TZavSpinEdit(AOwner), grid_(EditorGrid(AOwner)) {
  SetMaxValue(100);
  SetMinValue(0);
  SetIncrement(1);
}

void TGridSpin::StepUp() {
  // The step comes before the event, so the handler is given the value as it stands after the
  // step.
  inherited::StepUp();
  FireSpinEvent(true);
}

void TGridSpin::StepDown() {
  inherited::StepDown();
  FireSpinEvent(false);
}

void TGridSpin::FireSpinEvent(bool Up) {
  TProStringGrid* grid = grid_;
  switch (SpinType()) {
    case sptNormal: grid->OnSpinClick(grid, grid->Col(), grid->Row(), Value(), Up); break;
    case sptFloat: grid->OnFloatSpinClick(grid, grid->Col(), grid->Row(), FloatValue(), Up); break;
    case sptDate: grid->OnDateSpinClick(grid, grid->Col(), grid->Row(), DateValue(), Up); break;
    case sptTime: grid->OnTimeSpinClick(grid, grid->Col(), grid->Row(), TimeValue(), Up); break;
  }
}

void TGridSpin::Change() {
  inherited::Change();
  grid_->EditTextChanged(Text());
}

void TGridSpin::DoExit() {
  grid_->HideCellEdit();
  inherited::DoExit();
}

void TGridSpin::KeyPress(char& Key) {
  if (Key == kTab || Key == kReturn) {
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
}

void TGridSpin::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_HOME || Key == VK_END) {
    const bool home = Key == VK_HOME;
    if (SpinType() == sptNormal) SetValue(home ? MaxValue() : MinValue());
    if (SpinType() == sptFloat) SetFloatValue(home ? MaxFloatValue() : MinFloatValue());
    if (grid_->OnSpinClick) grid_->OnSpinClick(grid_, grid_->Col(), grid_->Row(), Value(), false);
  } else if (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE) {
    GridKey(Key, Shift);
  }
  inherited::KeyDown(Key, Shift);
}

void TGridSpin::GridKey(Word& Key, TShiftState Shift) {
  // Escape short-circuits the store, so an abandoned text is neither written nor validated.
  if (Key != VK_ESCAPE && !StoreControlText(grid_, *this)) {
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE) {
    SetText(grid_->KeptCellText());
    double number = 0;
    // A kept text that is no integer falls back to the lower bound: "abc" gives 0 with the bounds
    // set at creation. The float line below leaves the number alone instead.
    if (SpinType() == sptNormal) SetValue(StrToIntDef(Text(), MinValue()));
    if (SpinType() == sptFloat && TryStrToFloat(Text(), number)) SetFloatValue(number);
  }
  LeaveWithKey(grid_, Key, Shift);
  // KeyDown still calls the inherited handler after this, which then sees key 0 and not the grid
  // key.
  Key = 0;
}

void TGridSpin::WndProc(TMessage& Message) {
  if (Message.Msg == CM_WANTSPECIALKEY) {
    ClaimEditorKeys(grid_, Message);
    // A claimed key ends here, so the inherited handling cannot overwrite the result.
    if (Message.Result != 0) return;
  }
  inherited::WndProc(Message);
}
