// TMouseActions; see mouse_actions.h.
#include "grid/string_grid/settings/mouse_actions.h"

#include "platform/classes/components/component.h"
#include "platform/classes/type_info/publisher.h"

// Registers the grid's mouse settings by name with a getter, a setter and a default, and
// implements the few that do more than store a value. The three disjunct selection setters share
// one pattern: store the value, then ask Designing whether the other two flags must be cleared.
// SetHotmailRowSelect reports through OnChange instead. Assign bypasses all of these setters and
// writes the fields directly, so it neither clears a flag nor raises the event.
PR_PUBLISH(TMouseActions) {
  p.Property("AllColumnSize", &TMouseActions::AllColumnSize, &TMouseActions::SetAllColumnSize).Default(false);
  p.Property("AllRowSize", &TMouseActions::AllRowSize, &TMouseActions::SetAllRowSize).Default(false);
  p.Property("AllSelect", &TMouseActions::AllSelect, &TMouseActions::SetAllSelect).Default(false);
  // The one switch here that defaults to true. Each Default repeats the starting value its field
  // has in mouse_actions.h, so change the two together; otherwise a new object no longer starts at
  // its declared default.
  p.Property("AutoSizeColOnDblClick", &TMouseActions::AutoSizeColOnDblClick, &TMouseActions::SetAutoSizeColOnDblClick)
      .Default(true);
  p.Property("CaretPositioning", &TMouseActions::CaretPositioning, &TMouseActions::SetCaretPositioning).Default(false);
  p.Property("CheckAllCheck", &TMouseActions::CheckAllCheck, &TMouseActions::SetCheckAllCheck).Default(false);
  p.Property("ColSelect", &TMouseActions::ColSelect, &TMouseActions::SetColSelect).Default(false);
  p.Property("DirectComboDrop", &TMouseActions::DirectComboDrop, &TMouseActions::SetDirectComboDrop).Default(false);
  p.Property("DirectDateDrop", &TMouseActions::DirectDateDrop, &TMouseActions::SetDirectDateDrop).Default(false);
  p.Property("DirectEdit", &TMouseActions::DirectEdit, &TMouseActions::SetDirectEdit).Default(false);
  p.Property("DisjunctCellSelect", &TMouseActions::DisjunctCellSelect, &TMouseActions::SetDisjunctCellSelect)
      .Default(false);
  p.Property("DisjunctColSelect", &TMouseActions::DisjunctColSelect, &TMouseActions::SetDisjunctColSelect)
      .Default(false);
  p.Property("DisjunctRowSelect", &TMouseActions::DisjunctRowSelect, &TMouseActions::SetDisjunctRowSelect)
      .Default(false);
  p.Property("FixedColsEdit", &TMouseActions::FixedColsEdit, &TMouseActions::SetFixedColsEdit).Default(fceNone);
  p.Property("FixedRowsEdit", &TMouseActions::FixedRowsEdit, &TMouseActions::SetFixedRowsEdit).Default(fceNone);
  p.Property("HotmailRowSelect", &TMouseActions::HotmailRowSelect, &TMouseActions::SetHotmailRowSelect).Default(false);
  p.Property("MoveRowOnNodeClick", &TMouseActions::MoveRowOnNodeClick, &TMouseActions::SetMoveRowOnNodeClick)
      .Default(false);
  p.Property("NoAutoRangeScroll", &TMouseActions::NoAutoRangeScroll, &TMouseActions::SetNoAutoRangeScroll)
      .Default(false);
  p.Property("NoScrollOnPartialRow", &TMouseActions::NoScrollOnPartialRow, &TMouseActions::SetNoScrollOnPartialRow)
      .Default(false);
  p.Property("NodeAllExpandContract", &TMouseActions::NodeAllExpandContract, &TMouseActions::SetNodeAllExpandContract)
      .Default(false);
  p.Property("PreciseCheckBoxCheck", &TMouseActions::PreciseCheckBoxCheck, &TMouseActions::SetPreciseCheckBoxCheck)
      .Default(false);
  p.Property("RangeSelectAndEdit", &TMouseActions::RangeSelectAndEdit, &TMouseActions::SetRangeSelectAndEdit)
      .Default(false);
  p.Property("RowSelect", &TMouseActions::RowSelect, &TMouseActions::SetRowSelect).Default(false);
  p.Property("RowSelectPersistent", &TMouseActions::RowSelectPersistent, &TMouseActions::SetRowSelectPersistent)
      .Default(false);
  p.Property("SelectOnRightClick", &TMouseActions::SelectOnRightClick, &TMouseActions::SetSelectOnRightClick)
      .Default(false);
  p.Property("SizeFixedCol", &TMouseActions::SizeFixedCol, &TMouseActions::SetSizeFixedCol).Default(false);
  p.Property("SizeFixedRow", &TMouseActions::SizeFixedRow, &TMouseActions::SetSizeFixedRow).Default(false);
  p.Property("WheelAction", &TMouseActions::WheelAction, &TMouseActions::SetWheelAction).Default(waMoveSelection);
  p.Property("WheelIncrement", &TMouseActions::WheelIncrement, &TMouseActions::SetWheelIncrement).Default(0);
}

// Reads the owner's state afresh on each call, so the answer follows the owner as it enters or
// leaves design mode. Without an owner the answer is false, and the disjunct setters then only
// store.
bool TMouseActions::Designing() const { return owner_ != nullptr && owner_->ComponentState().Contains(csDesigning); }

// Switching off leaves the other two flags alone, so all three may be off together. In the
// designer, with column selection on, SetDisjunctRowSelect(true) ends with row true, column false
// and cell false; at run time the same call leaves row and column both true.
void TMouseActions::SetDisjunctRowSelect(bool Value) {
  disjunctRowSelect_ = Value;
  if (!Value || !Designing()) return;
  // The other flags are cleared as fields, after the new value is stored. The three setters must
  // stay symmetrical: a fourth exclusive mode would have to be cleared in each of them.
  disjunctColSelect_ = false;
  disjunctCellSelect_ = false;
}

// Same rule as SetDisjunctRowSelect, with the column flag as the one that survives. In the
// designer the last flag switched on wins.
void TMouseActions::SetDisjunctColSelect(bool Value) {
  disjunctColSelect_ = Value;
  if (!Value || !Designing()) return;
  disjunctRowSelect_ = false;
  disjunctCellSelect_ = false;
}

// Same rule again for single cells: only a true value set at design time touches the row and
// column flags.
void TMouseActions::SetDisjunctCellSelect(bool Value) {
  disjunctCellSelect_ = Value;
  if (!Value || !Designing()) return;
  disjunctRowSelect_ = false;
  disjunctColSelect_ = false;
}

// Stores before it notifies, so a handler that reads HotmailRowSelect sees the new value. There is
// no comparison with the old value, so setting the same value again notifies again.
void TMouseActions::SetHotmailRowSelect(bool Value) {
  hotmailRowSelect_ = Value;
  OnChange(this);
}

void TMouseActions::Assign(TPersistent* Source) {
  // The cast gives null both for a null Source and for an object of another type, so either one
  // returns before a field is touched.
  auto* source = dynamic_cast<TMouseActions*>(Source);
  if (source == nullptr) return;
  // The three flags are copied as they stand. A source that has two of them on, which run time
  // allows, passes both on even when this object's owner is being designed. The owner and the
  // OnChange handler stay those of the target.
  disjunctRowSelect_ = source->disjunctRowSelect_;
  disjunctColSelect_ = source->disjunctColSelect_;
  disjunctCellSelect_ = source->disjunctCellSelect_;
  AllColumnSize_ = source->AllColumnSize_;
  AllRowSize_ = source->AllRowSize_;
  AllSelect_ = source->AllSelect_;
  AutoSizeColOnDblClick_ = source->AutoSizeColOnDblClick_;
  CaretPositioning_ = source->CaretPositioning_;
  CheckAllCheck_ = source->CheckAllCheck_;
  ColSelect_ = source->ColSelect_;
  DirectComboDrop_ = source->DirectComboDrop_;
  DirectDateDrop_ = source->DirectDateDrop_;
  DirectEdit_ = source->DirectEdit_;
  MoveRowOnNodeClick_ = source->MoveRowOnNodeClick_;
  NoAutoRangeScroll_ = source->NoAutoRangeScroll_;
  NodeAllExpandContract_ = source->NodeAllExpandContract_;
  NoScrollOnPartialRow_ = source->NoScrollOnPartialRow_;
  PreciseCheckBoxCheck_ = source->PreciseCheckBoxCheck_;
  RangeSelectAndEdit_ = source->RangeSelectAndEdit_;
  RowSelect_ = source->RowSelect_;
  RowSelectPersistent_ = source->RowSelectPersistent_;
  SelectOnRightClick_ = source->SelectOnRightClick_;
  SizeFixedCol_ = source->SizeFixedCol_;
  FixedRowsEdit_ = source->FixedRowsEdit_;
  FixedColsEdit_ = source->FixedColsEdit_;
  WheelIncrement_ = source->WheelIncrement_;
  WheelAction_ = source->WheelAction_;
}
