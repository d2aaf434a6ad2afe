// The form-control edit and combo; see grid_control_edit.h.
#include "grid/string_grid/editing/grid_control_edit.h"

#include "grid/foundation/text/control_chars.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/virtual_keys.h"

// Lets a form control inside a cell be edited by a masked edit or a combo box that reports back to
// the grid. Both find the grid through their parent at each use and act as plain controls when it
// is something else. Return and Tab arrive in KeyPress and end the edit through EndsControlEdit,
// while loss of focus ends it through DoExit.
PR_PUBLISH(TControlEdit) {}
PR_PUBLISH(TControlCombo) {}

namespace {

// Return or Tab ends the open control edit through the grid; false for any other key.
bool EndsControlEdit(TProStringGrid* Grid, char& Key) {
  if (Grid == nullptr || (Key != grid_chars::kReturn && Key != grid_chars::kTab)) return false;
  // Noted before Key is cleared, because the grid needs to know which key ended the edit.
  const bool tab = Key == grid_chars::kTab;
  Key = 0;
  Grid->EndControlEditByKey(tab);
  return true;
}

}   // namespace

TControlEdit::TControlEdit(TComponent* AOwner) : TMaskEdit(AOwner) {
  // Stays hidden until it is opened over a form control.
  SetVisible(false);
  SetBorderStyle(bsNone);
  SetAutoSize(false);
}

TProStringGrid* TControlEdit::Grid() const { return dynamic_cast<TProStringGrid*>(Parent()); }

void TControlEdit::WndProc(TMessage& Message) {
  if (Message.Msg == CM_WANTSPECIALKEY && (Message.WParam == VK_TAB || Message.WParam == VK_RETURN)) {
    // A result of 1 claims Tab for this control; 0 leaves Return to the form's dialog handling,
    // without asking the base class.
    Message.Result = Message.WParam == VK_TAB ? 1 : 0;
    return;
  }
  inherited::WndProc(Message);
}

void TControlEdit::DoExit() {
  inherited::DoExit();
  if (TProStringGrid* grid = Grid()) grid->ControlEditDone();
}

void TControlEdit::KeyPress(char& Key) {
  if (!EndsControlEdit(Grid(), Key)) inherited::KeyPress(Key);
}

// ---- TControlCombo ----

TControlCombo::TControlCombo(TComponent* AOwner) : TPSGComboBox(AOwner) { SetVisible(false); }

TProStringGrid* TControlCombo::Grid() const { return dynamic_cast<TProStringGrid*>(Parent()); }

void TControlCombo::WndProc(TMessage& Message) {
  // Unlike in the edit, Return goes on to the base class, which decides whether to claim it.
  if (Message.Msg == CM_WANTSPECIALKEY && Message.WParam == VK_TAB) {
    Message.Result = 1;
    return;
  }
  inherited::WndProc(Message);
}

void TControlCombo::DoExit() {
  inherited::DoExit();
  if (TProStringGrid* grid = Grid()) grid->ControlEditDone();
}

void TControlCombo::KeyPress(char& Key) {
  if (!EndsControlEdit(Grid(), Key)) inherited::KeyPress(Key);
}
