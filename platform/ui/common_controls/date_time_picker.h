// TDateTimePicker: a date or a time of day edited field by field, over the platform's date-time
// picker window class (date_time_picker_window.h).
//
// Kind (dtkDate) shows the date or the time fields; DateMode (dmComboBox) gives a date a month
// calendar that drops down or an up-down's arrows (dmUpDown; the time kind always has the arrows);
// DateFormat (dfShort) picks the locale's short or long date format, and Format, when not empty,
// replaces the locale's format.  DateTime holds the value, Date its whole days and Time its
// fraction (setting one keeps the other).  ShowCheckbox (False) shows a check box; Checked (True)
// is its state, cleared when the user clears the box.
//
// OnChange runs for each change the user makes (DTN_DATETIMECHANGE reflected as CN_NOTIFY), after
// the control took the new value; values set by code run nothing.  OnDropDown runs when the
// calendar is about to show, OnCloseUp when it has closed (after the OnChange of a chosen day);
// DroppedDown tells whether it is down.  The control does not take the mouse at a press (no
// csCaptureMouse): the window holds it while the calendar is down.  Default size 186 x 21, the
// window colour, a tab stop.
#pragma once

#include <string>

#include "platform/ui/controls/win_control.h"

PR_ENUM(TDateTimeKind, dtkDate, dtkTime)
PR_ENUM(TDTDateMode, dmComboBox, dmUpDown)
PR_ENUM(TDTDateFormat, dfShort, dfLong)

class TDateTimePicker : public TWinControl {
  PR_CLASS(TDateTimePicker, TWinControl)

 public:
  explicit TDateTimePicker(TComponent* AOwner);

  TDateTimeKind Kind() const { return kind_; }
  void SetKind(TDateTimeKind Value);
  TDTDateMode DateMode() const { return dateMode_; }
  void SetDateMode(TDTDateMode Value);
  TDTDateFormat DateFormat() const { return dateFormat_; }
  void SetDateFormat(TDTDateFormat Value);
  const std::string& Format() const { return format_; }
  void SetFormat(const std::string& Value);
  TDateTime DateTime() const { return dateTime_; }
  void SetDateTime(TDateTime Value);
  TDateTime Date() const;
  void SetDate(TDateTime Value);
  TDateTime Time() const;
  void SetTime(TDateTime Value);
  bool Checked() const { return checked_; }
  void SetChecked(bool Value);
  bool ShowCheckbox() const { return showCheckbox_; }
  void SetShowCheckbox(bool Value);
  bool DroppedDown() const { return droppedDown_; }

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  void Dispatch(TMessage& Message) override;

 protected:
  virtual void Change();
  virtual void DropDown();
  virtual void CloseUp();
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

 private:
  void CNNotify(TMessage& Message);
  template <class T>
  void SetStyleOption(T& Field, T Value);
  // The value and the check box to the window.
  void SendValue();

  TDateTimeKind kind_ = dtkDate;
  TDTDateMode dateMode_ = dmComboBox;
  TDTDateFormat dateFormat_ = dfShort;
  std::string format_;
  TDateTime dateTime_ = 0;
  bool checked_ = true;
  bool showCheckbox_ = false;
  bool droppedDown_ = false;
};
