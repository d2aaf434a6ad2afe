// TkxMonthListBox (unit kxCalendar): the list that drops from the calendar's month caption and
// lets the user pick a month by dragging (year mode: seven months with their years around the
// shown month, the mouse captured while it is open) or by clicking (month mode: the twelve months
// of the shown year).  Dragging above or below the list scrolls it, faster the farther away the
// pointer is (500, 250, 100 or 50 ms per month for 0, 1, 2 or 3 rows), never past January 100 or
// December 9999; rows outside those years stay empty.  Only the calendar creates it.
#pragma once

#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/controls/kx_timer.h"

class TkxCustomCalendar;

class TkxMonthListBox : public TkxCustomPopupWindow {
  PR_CLASS(TkxMonthListBox, TkxCustomPopupWindow)

 public:
  explicit TkxMonthListBox(TkxCustomCalendar* ACalendar);

  TkxCustomCalendar* Calendar() const { return calendar_; }
  // The mode chosen at the last opening.
  bool ShowsYears() const { return showsYears_; }
  Integer RowCount() const { return rowCount_; }
  Integer RowHeight() const { return rowHeight_; }
  Integer TopIndex() const { return topIndex_; }
  Integer HotRow() const { return hotRow_; }
  TkxTimer* ScrollTimer() const { return scrollTimer_; }
  // The year and month row Row shows (the year may lie outside 100..9999: an empty row).
  void RowMonth(Integer Row, Integer& Year, Integer& Month) const;
  bool IsRowInRange(Integer Row) const;
  // The text of a row: the long month name, in year mode a blank and the year plus
  // CalendarYearOffset; empty for a row outside the years.
  std::string RowText(Integer Row) const;

  TPoint ComputePopupPosition() override { return position_; }
  // The rows, size and position from the calendar, then shown; year mode takes the mouse capture.
  void ShowPopup(TWinControl* ACaller) override;
  // Releases the capture; when open: hides, stops the timer and, in year mode, shows the hot row's
  // month in the calendar.
  void ClosePopup() override;
  void DoShown() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Click() override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Paint() override;

 private:
  void SetHotRow(Integer Row);
  void InvalidateRow(Integer Row);
  void ScrollTimerTick(TObject* Sender);
  // Runs the scroll timer toward Direction at the interval for Distance rows (0 .. 3).
  void StartScrolling(Integer Direction, Integer Distance);

  TkxCustomCalendar* calendar_;
  bool showsYears_ = true;
  Integer year_ = 0, month_ = 1;
  TPoint position_{};
  Integer topIndex_ = 0;
  Integer rowHeight_ = 1;
  Integer hotRow_ = -1;
  Integer rowCount_ = 7;
  Integer scrollDirection_ = 1;
  TkxTimer* scrollTimer_;
};
