/*
 * Keeps a date-time value and its display options in the control and mirrors them to a date-time
 * picker window. Code that sets a value goes through SendValue, while the user's edits come back
 * as CN_NOTIFY and update the fields before the events run. Options that are window styles take
 * effect by recreating the window, and CreateParams and CreateWnd then restore everything from the
 * fields. The fields therefore stay right when there is no window.
 */
#include "platform/ui/common_controls/date_time_picker.h"

#include "platform/classes/type_info/type_info.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/dates/system_time.h"
#include "platform/os/system/clock.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/common_controls/date_time_picker_window.h"

PR_PUBLISH(TDateTimePicker) {
  PublishAnchors(p);
  p.Property("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked).Default(true);
  PublishColor(p);
  PublishConstraints(p);
  p.Property("Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate).Type(DateTimeTypeInfo());
  p.Property("DateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat).Default(dfShort);
  p.Property("DateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode).Default(dmComboBox);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("Format", &TDateTimePicker::Format, &TDateTimePicker::SetFormat);
  p.Property("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind).Default(dtkDate);
  PublishParentColor(p, false);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox).Default(false);
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  p.Property("Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime).Type(DateTimeTypeInfo());
  PublishVisible(p);
  p.Property("OnChange", &TDateTimePicker::OnChange);
  p.Property("OnCloseUp", &TDateTimePicker::OnCloseUp);
  p.Property("OnDropDown", &TDateTimePicker::OnDropDown);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
}

// A new picker starts at the current date and time.
TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner), dateTime_(Now()) {
  // The window holds the mouse itself while its calendar is down.
  SetControlStyle({csOpaque, csClickEvents, csDoubleClicks});
  SetBounds(Left(), Top(), 186, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TDateTimePicker::CreateParams(TCreateParams& Params) {
  // The class must be registered before CreateSubClass bases the window on it.
  RegisterDateTimePickerClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, DATETIMEPICK_CLASS);
  // The sunken edge is the window's client edge, as an edit's: the window draws only its field.
  Params.ExStyle |= Ctl3D() ? WS_EX_CLIENTEDGE : 0;
  Params.Style |= Ctl3D() ? 0 : WS_BORDER;
  // The time kind ignores DateFormat and DateMode, though their values are kept for a return to
  // dates.
  if (kind_ == dtkTime) Params.Style |= DTS_TIMEFORMAT;
  else
    Params.Style |=
        (dateFormat_ == dfLong ? DTS_LONGDATEFORMAT : DTS_SHORTDATEFORMAT) | (dateMode_ == dmUpDown ? DTS_UPDOWN : 0);
  if (showCheckbox_) Params.Style |= DTS_SHOWNONE;
}

void TDateTimePicker::CreateWnd() {
  inherited::CreateWnd();
  // With no format of its own the window keeps the locale's, so nothing is sent.
  if (!format_.empty()) SendMessageA(Handle(), DTM_SETFORMATA, 0, LPARAM(format_.c_str()));
  SendValue();
}

// Does nothing without a window; CreateWnd calls it again once there is one.
void TDateTimePicker::SendValue() {
  if (!HandleAllocated()) return;
  SYSTEMTIME st;
  DateTimeToSystemTime(dateTime_, st);
  // The value goes first even when unchecked, so the window holds it for the moment the user ticks
  // the box. GDT_NONE then clears the box.
  SendMessageA(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
  if (!checked_) SendMessageA(Handle(), DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

template <class T>
void TDateTimePicker::SetStyleOption(T& Field, T Value) {
  // CreateParams reads these fields when the window is made, so a real change needs a new window;
  // an equal value avoids that cost.
  if (Field == Value) return;
  Field = Value;
  RecreateWndIfAllocated();
}

void TDateTimePicker::SetKind(TDateTimeKind Value) { SetStyleOption(kind_, Value); }
void TDateTimePicker::SetDateMode(TDTDateMode Value) { SetStyleOption(dateMode_, Value); }
void TDateTimePicker::SetDateFormat(TDTDateFormat Value) { SetStyleOption(dateFormat_, Value); }
void TDateTimePicker::SetShowCheckbox(bool Value) { SetStyleOption(showCheckbox_, Value); }

void TDateTimePicker::SetFormat(const std::string& Value) {
  format_ = Value;
  // A null format gives the window back its locale format.
  if (HandleAllocated()) SendMessageA(Handle(), DTM_SETFORMATA, 0, Value.empty() ? 0 : LPARAM(format_.c_str()));
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
  dateTime_ = Value;
  SendValue();
}

// The whole part is the day and the fraction the time: with 45000.75 held, Date is 45000 and Time
// 0.75, and SetDate(45010.25) gives 45010.75.
TDateTime TDateTimePicker::Date() const { return TDateTime(Trunc(dateTime_)); }
TDateTime TDateTimePicker::Time() const { return Frac(dateTime_); }
void TDateTimePicker::SetDate(TDateTime Value) { SetDateTime(TDateTime(Trunc(Value)) + Time()); }
void TDateTimePicker::SetTime(TDateTime Value) { SetDateTime(Date() + Frac(Value)); }

// The value is sent again together with the state, so checking the box by code shows the date kept
// here.
void TDateTimePicker::SetChecked(bool Value) {
  checked_ = Value;
  SendValue();
}

void TDateTimePicker::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_NOTIFY) return CNNotify(Message);
  inherited::Dispatch(Message);
}

void TDateTimePicker::CNNotify(TMessage& Message) {
  Message.Result = 0;
  const auto* header = reinterpret_cast<const NMHDR*>(Message.LParam);
  switch (header->code) {
    case DTN_DATETIMECHANGE: {
      const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(Message.LParam);
      // When the user clears the box the notification carries no usable value, so dateTime_ keeps
      // the last one. Both fields are set before Change, so an OnChange handler reads the new
      // state.
      checked_ = LRESULT(change->dwFlags) != GDT_NONE;
      if (checked_) dateTime_ = SystemTimeToDateTime(change->st);
      Change();
      return;
    }
    case DTN_DROPDOWN:
      // Set before the event, so DroppedDown already answers true inside OnDropDown; the closing
      // case mirrors this.
      droppedDown_ = true;
      DropDown();
      return;
    case DTN_CLOSEUP:
      droppedDown_ = false;
      CloseUp();
      return;
  }
}

void TDateTimePicker::Change() { OnChange(this); }
void TDateTimePicker::DropDown() { OnDropDown(this); }
void TDateTimePicker::CloseUp() { OnCloseUp(this); }
