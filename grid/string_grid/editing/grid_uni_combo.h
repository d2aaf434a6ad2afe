// TGridUniCombo: the string grid's wide-text combo editor (edUniComboEdit, edUniComboList), a
// TPSGUniComboBox working for one TProStringGrid, its owner (another owner raises EInvalidCast).
// It shows the cell's wide text, so a "|\" cell keeps characters code page 874 lacks through it.
//
// It completes the text from its items while typing (compared in their code page 874 form, upper
// case unless the grid's LookupCaseSensitive), steps through its items with the grid's wheel
// message (staying among the items; nothing fires without one), and fires the grid's combo events
// for a new selection.  Its grid keys are those of the 8-bit combo editor (grid_combo.h); none is
// validated by the combo: Escape first shows the cell's wide text (and its item), then every grid
// key leaves through the grid.  Leaving it adds a new text to the items with the grid's
// LookupHistory, keeps the text in KeptWideText, hides it into the cell and, editable, leaves a
// single space as its own text.
#pragma once

#include <string>

#include "grid/controls/zav_uni_combo.h"

class TProStringGrid;

class TGridUniCombo : public TPSGUniComboBox {
  PR_CLASS(TGridUniCombo, TPSGUniComboBox)

 public:
  explicit TGridUniCombo(TComponent* AOwner);

  // The step by which the grid prepares the control before it places and shows it.
  void RecreateWindow() { RecreateWndIfAllocated(); }
  // The dropped list made wide enough for the longest item in the grid's font.
  void SizeDropDown();
  bool LookupArmed() const { return lookupArmed_; }

  TNotifyEvent OnReturnKey;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoExit() override;
  void WndProc(TMessage& Message) override;

 private:
  // OnComboChange and OnComboObjectChange for the selected item, Sender reported as the sender.
  void FireComboChange(TObject* Sender);
  void Complete();

  TProStringGrid* grid_;
  bool lookupArmed_ = true;
};
