// TGridDatePicker: the date and time picker the grid opens over edDateEdit (a calendar drops down),
// edDateEditUpDown (up-down arrows) and edTimeEdit cells, while DatePickerAvailable.  It opens on
// the cell's text read as a date and time (a time for edTimeEdit), or on now when the text does not
// read, and closes storing its text in the picture it shows (empty while its box is cleared).
//
// Grid keys (none while the calendar is down: the picker's window answers them then): Tab, Return,
// Escape, PageUp, PageDown and End.  Escape shows the cell's text again (now when it does not read)
// and ends the edit storing nothing, so the cell keeps its text.  Tab with goTabs hides the edit
// into the cell, gives the grid the focus, writes the picker's text into the current cell and moves
// to the next tab stop; any other grid key leaves through the grid's LeaveEditControl.  Return and
// Tab (with goTabs) are claimed from the form's dialog keys.  Leaving the picker hides it into the
// cell.  Its calendar's close-up fires the grid's OnDatePickerCloseUp; the grid's OnDateTimeChange
// follows its changes (the grid is its parent and sees the change notification first).
//
// The picker shows no 3D border: after each painting of its frame a 2-pixel frame in the window
// colour covers the sunken edge.
#pragma once

#include <string>

#include "platform/ui/common_controls/date_time_picker.h"

class TProStringGrid;

class TGridDatePicker : public TDateTimePicker {
  PR_CLASS(TGridDatePicker, TDateTimePicker)

 public:
  // The grid (AOwner as a TProStringGrid); EInvalidCast for another owner.
  explicit TGridDatePicker(TComponent* AOwner);

  // The step by which the grid prepares the picker before it fills, places and shows it.
  void RecreateWindow() { RecreateWndIfAllocated(); }
  // Filled for a new edit: the value of Text (ShowCellValue), ticked unless the box is shown and the
  // text is empty.
  void Fill(const std::string& Text);
  // Text read as a time (the time kind) or a date and time; now when it is empty or does not read.
  void ShowCellValue(const std::string& Text);
  // What the cell takes when the edit closes: the picker's text while ticked, else an empty text.
  std::string CellText() const;
  // Escape ended the edit: closing stores nothing.
  bool Cancelled() const { return cancelled_; }

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoExit() override;
  void CloseUp() override;
  void WndProc(TMessage& Message) override;

 private:
  // Tab, Return, Escape, PageUp, PageDown, End; Key is 0 afterwards.
  void GridKey(Word& Key, TShiftState Shift);
  // The frame over the sunken edge, in the window colour.
  void CoverEdge();

  TProStringGrid* grid_;
  bool cancelled_ = false;
};
