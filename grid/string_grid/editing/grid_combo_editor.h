// TGridCombo: the editor control of the string grid's edComboEdit and edComboList cells, on the
// grid library's combo box (grid/controls/grid_combo.h).
//
// It completes the text from its items while typing (then from the grid's LookupItems,
// without selecting an item), steps through its items with the grid's wheel message (staying
// among the items; nothing fires without one), fires the grid's combo events, and leaves the cell
// with its grid keys: in a drop-down list or while dropped down Tab, Return, Escape, Left and
// Right; editable and closed Tab, Return, Escape, PageUp, PageDown, End, Up and Down (Alt+Down
// never).  Tab, Return, Up and Down store the text into the cell and validate it first (a refusal
// shows the cell's text again and keeps the combo); Escape shows the cell's text and its item.
#pragma once

#include <string>

#include "grid/controls/grid_combo.h"

class TProStringGrid;

// The grid keys of a combo editor: in list mode (a drop-down list, or the list dropped down) Tab,
// Return, Escape, Left and Right; editable and closed Tab, Return, Escape, PageUp, PageDown, End,
// Up and Down.
bool IsComboGridKey(Word Key, bool ListMode);
// The item the grid's wheel message (wheel value Delta) selects from Index among Count items: the
// next one when turned towards the user, else the previous one; Index itself at either end (so -1
// while no item is selected and none can be).
Integer WheelComboStep(Integer Index, Integer Count, SmallInt Delta);
// The dropped list's width Width made room for an item ItemWidth pixels wide (Scrolls: the list
// holds more items than it shows).
Integer WidenDropDown(Integer Width, bool Scrolls, Integer ItemWidth);
// The grid's OnComboChange and OnComboObjectChange for the current cell (its real column).
void FireGridComboChange(TProStringGrid* Grid, TObject* Sender, Integer Index, const std::string& Selection,
                         TObject* Object);

class TGridCombo : public TPSGComboBox {
  PR_CLASS(TGridCombo, TPSGComboBox)

 public:
  explicit TGridCombo(TComponent* AOwner);

  void RecreateWindow() { RecreateWndIfAllocated(); }
  // The dropped list made wide enough for the longest item in the grid's font.
  void SizeDropDown();
  bool LookupArmed() const { return lookupArmed_; }
  // OnComboChange and OnComboObjectChange for the selected item.
  void FireComboChange(TObject* Sender, const std::string& Selection);

  TNotifyEvent OnReturnKey;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void Change() override;
  void DoExit() override;
  void WndProc(TMessage& Message) override;

 private:
  bool IsGridKey(Word Key, TShiftState Shift);
  void GridKey(Word& Key, TShiftState Shift);
  void Complete();

  TProStringGrid* grid_;
  bool lookupArmed_ = true;
};
