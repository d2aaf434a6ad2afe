/*
 * Drives a popup list of consecutive months centred on the calendar's caption and hands the pick
 * to SetShownMonth. ShowPopup fixes the mode, the row size and a base month; after that RowMonth
 * turns rows into months and scrolling only moves topIndex_. Mouse moves set hotRow_ inside the
 * list and run the scroll timer above or below it. ClosePopup applies the hot row in year mode,
 * Click in month mode.
 */
#include "controls/edit_controls/calendar/kx_month_list_box.h"

#include <algorithm>

#include "controls/edit_controls/calendar/kx_calendar.h"
#include "controls/edit_controls/calendar/kx_calendar_year_offset.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/format_settings.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TkxMonthListBox)

namespace {

// The scroll interval (ms) for a pointer 0, 1, 2 or 3 rows beyond the list.
constexpr Cardinal kMonthListScrollIntervals[4] = {500, 250, 100, 50};

}  // namespace

TkxMonthListBox::TkxMonthListBox(TkxCustomCalendar* ACalendar) : TkxCustomPopupWindow(ACalendar), calendar_(ACalendar) {
  SetFocusCapture(false);
  RunsModalLoop = false;
  AutoFitToControls = false;
  TControlStyle style = ControlStyle();
  style.Include(csCaptureMouse);
  style.Include(csOpaque);
  SetControlStyle(style);
  scrollTimer_ = new TkxTimer(this);
  scrollTimer_->SetEnabled(false);
  // Only a starting value: StartScrolling sets the interval before it enables the timer.
  scrollTimer_->SetInterval(200);
  TNotifyEvent tick;
  tick = [this](TObject* Sender) { ScrollTimerTick(Sender); };
  scrollTimer_->SetOnTimer(tick);
}

void TkxMonthListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TkxMonthListBox::RowMonth(Integer Row, Integer& Year, Integer& Month) const {
  // Counting in months carries rows over year ends: for February 2024 and topIndex_ -3, row 0 is
  // 24288 + 1 - 3 = 24286, November 2023. A negative index could leave a negative remainder, so it
  // becomes year -1, which is out of range.
  const Integer index = year_ * 12 + (month_ - 1) + topIndex_ + Row;
  Year = index >= 0 ? index / 12 : -1;
  Month = index >= 0 ? index % 12 + 1 : 1;
}

bool TkxMonthListBox::IsRowInRange(Integer Row) const {
  Integer year, month;
  RowMonth(Row, year, month);
  return year >= MinYear && year <= MaxYear;
}

std::string TkxMonthListBox::RowText(Integer Row) const {
  if (!IsRowInRange(Row)) return std::string();
  Integer year, month;
  RowMonth(Row, year, month);
  std::string text = FormatSettings.LongMonthNames[month - 1];
  if (showsYears_) text += " " + std::to_string(year + CalendarYearOffset);
  return text;
}

void TkxMonthListBox::ShowPopup(TWinControl* ACaller) {
  showsYears_ = calendar_->MonthListShowsYears();
  rowCount_ = showsYears_ ? 7 : 12;
  TControlStyle style = ControlStyle();
  // In year mode MouseUp makes the pick, so click events are off; month mode needs them for Click.
  if (showsYears_) style.Exclude(csClickEvents);
  else style.Include(csClickEvents);
  SetControlStyle(style);
  SetFont(calendar_->Font());
  // At least 1, because MouseMove divides by the row height.
  rowHeight_ = std::max(1, calendar_->HeaderHeight() - 2);
  SetWidth(6 * calendar_->ColumnWidth() + 2);
  SetHeight(rowCount_ * rowHeight_ + 2);
  Word year, month, day;
  DecodeDate(calendar_->ShownMonthStart(), year, month, day);
  year_ = year;
  month_ = month;
  // Year mode puts the shown month in the middle of the seven rows; month mode starts at January,
  // for May with 1 - 5 = -4.
  topIndex_ = showsYears_ ? -3 : 1 - Integer(month);
  const TRect caption = calendar_->MonthCaptionRect();
  const TPoint topLeft = calendar_->ClientToScreen({caption.Left, caption.Top});
  const TPoint bottomRight = calendar_->ClientToScreen({caption.Right, caption.Bottom});
  position_ = {(topLeft.X + bottomRight.X) / 2 - Width() / 2, (topLeft.Y + bottomRight.Y) / 2 - Height() / 2};
  // Forgets the row of the last opening, so closing before a mouse move picks nothing.
  hotRow_ = -1;
  inherited::ShowPopup(ACaller);
}

void TkxMonthListBox::DoShown() {
  SetMouseCapture(showsYears_);
  inherited::DoShown();
}

void TkxMonthListBox::ClosePopup() {
  if (MouseCapture()) SetMouseCapture(false);
  if (!IsVisiblePopupWindow(this)) return;
  // The list may be destroyed while it hides, so its members are read again only if the link is
  // still alive.
  const TkxScopedObjectLink self(this);
  inherited::ClosePopup();
  if (!self.Alive()) return;
  scrollTimer_->SetEnabled(false);
  if (showsYears_ && hotRow_ >= 0) {
    Integer year, month;
    RowMonth(hotRow_, year, month);
    calendar_->SetShownMonth(EncodeDate(Word(year), Word(month), 1));
  }
}

void TkxMonthListBox::SetHotRow(Integer Row) {
  if (Row == hotRow_) return;
  InvalidateRow(hotRow_);
  hotRow_ = Row;
  InvalidateRow(hotRow_);
}

void TkxMonthListBox::InvalidateRow(Integer Row) {
  if (Row < 0 || !HandleAllocated()) return;
  const TRect r{1, 1 + Row * rowHeight_, ClientWidth() - 1, 1 + (Row + 1) * rowHeight_};
  ::InvalidateRect(Handle(), &r, false);
}

void TkxMonthListBox::StartScrolling(Integer Direction, Integer Distance) {
  // Set before the early return, so that a jump from above to below the list also turns a running
  // timer round.
  scrollDirection_ = Direction;
  const Cardinal interval = kMonthListScrollIntervals[std::clamp(Distance, 0, 3)];
  if (scrollTimer_->Enabled() && scrollTimer_->Interval() == interval) return;
  scrollTimer_->SetInterval(interval);
  scrollTimer_->SetEnabled(true);
}

void TkxMonthListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  const TRect client = ClientRect();
  if (X >= client.Left && X < client.Right && Y >= client.Top && Y < client.Bottom) {
    scrollTimer_->SetEnabled(false);
    // The frame adds two pixels: 7 rows of 18 make a height of 128, where Y = 126 gives row 7 and
    // is brought back to 6.
    const Integer row = std::min(Y / rowHeight_, rowCount_ - 1);
    SetHotRow(IsRowInRange(row) ? row : -1);
    return;
  }
  SetHotRow(-1);
  // With rows of 18, Y from -1 to -17 is distance 0 and -18 is 1; the + 1 below makes both sides
  // count alike.
  if (Y < client.Top) StartScrolling(-1, -Y / rowHeight_);
  else if (Y >= client.Bottom) StartScrolling(1, (Y - client.Bottom + 1) / rowHeight_);
  else scrollTimer_->SetEnabled(false);
}

void TkxMonthListBox::ScrollTimerTick(TObject*) {
  const Integer edgeRow = scrollDirection_ < 0 ? 0 : rowCount_ - 1;
  Integer year, month;
  // Tests the month about to come into view; at a limit the list stays put while the timer runs
  // on.
  RowMonth(edgeRow + scrollDirection_, year, month);
  if (year < MinYear || year > MaxYear) return;
  topIndex_ += scrollDirection_;
  Invalidate();
}

void TkxMonthListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (showsYears_) ClosePopup();
}

void TkxMonthListBox::Click() {
  inherited::Click();
  if (showsYears_) return;
  const Integer row = hotRow_;
  const TkxScopedObjectLink self(this);
  // In month mode ClosePopup sets no month itself, so the copied row is applied once, below.
  ClosePopup();
  if (!self.Alive() || row < 0) return;
  Integer year, month;
  RowMonth(row, year, month);
  calendar_->SetShownMonth(EncodeDate(Word(year), Word(month), 1));
}

void TkxMonthListBox::Paint() {
  TkxCanvas& canvas = *PaintCanvas();
  const TRect client = ClientRect();
  canvas.FrameRect(client, clBlack);
  canvas.SetFont(Font());
  for (Integer row = 0; row < rowCount_; ++row) {
    const TRect r{1, 1 + row * rowHeight_, client.Right - 1, 1 + (row + 1) * rowHeight_};
    const bool hot = row == hotRow_;
    const TColor background = hot ? clWindowText : calendar_->Color();
    canvas.FillSolidRect(r, background);
    canvas.GetFont()->SetColor(hot ? calendar_->Color() : clWindowText);
    canvas.GetBrush()->SetStyle(bsClear);
    canvas.DrawText(RowText(row), r, tfAlignHCenter | tfAlignVCenter | tfSingleLine);
  }
}
