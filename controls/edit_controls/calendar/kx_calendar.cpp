/*
 * Shows a month grid in which a day can be picked, with arrows and a month list for changing the
 * month and, in the ckDateTime kind, a clock, a time editor and an OK button. selectedDate_ and
 * shownMonthStart_ are separate, so browsing does not change the selection. CalculateLayout
 * derives the rectangles from the font and the chosen options, and the mouse handlers test points
 * against those same rectangles. A finished choice leads to OnDateChosen and RequestHide, during
 * which the calendar may cease to exist. Hot tracking changes the screen's cursor and has to give
 * it back.
 */
#include "controls/edit_controls/calendar/kx_calendar.h"

#include <algorithm>
#include <cmath>

#include "controls/edit_controls/calendar/kx_clock.h"
#include "controls/edit_controls/calendar/kx_month_list_box.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/os/system/clock.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxCustomCalendar)

namespace {

// The controls' hand cursor, shown over a hot caption.
constexpr TCursor kCalendarHandCursor = -2099;

}  // namespace

TDateTime FirstDayOfMonth(TDateTime Date) {
  Word year, month, day;
  DecodeDate(Date, year, month, day);
  return EncodeDate(year, month, 1);
}

// Counts months from year 0, so stepping over a year end needs no special case. 31 January 2024
// plus 1 gives index 24289, which is year 2024 with remainder 1, thus February, and the day is
// clamped to 29. Outside MinYear to MaxYear the result is NullDate.
TDateTime DateMonthsAway(Word Year, Word Month, Word Day, Integer Months) {
  const Integer index = Integer(Year) * 12 + Integer(Month) - 1 + Months;
  if (index < Integer(MinYear) * 12 || index > Integer(MaxYear) * 12 + 11) return NullDate;
  const Word year = Word(index / 12), month = Word(index % 12 + 1);
  return EncodeDate(year, month, ClampDayToMonth(year, month, Day));
}

// The upper bound is the midnight after the last day, so a time of day on 31 December of MaxYear
// still passes.
bool IsValidCalendarDate(TDateTime Date) {
  return Date >= GetMinimalDate() && Date < EncodeDate(MaxYear, 12, 31) + 1;
}

TkxCustomCalendar::TkxCustomCalendar(TComponent* AOwner) : TkxControl(AOwner) {
  TControlStyle style = ControlStyle();
  style.Include(csCaptureMouse);
  style.Include(csOpaque);
  SetControlStyle(style);
  selectedDate_ = Date();
  shownMonthStart_ = FirstDayOfMonth(selectedDate_);
  SetWidth(20);
  SetHeight(20);
  arrowTimer_ = new TkxTimer(this);
  arrowTimer_->SetEnabled(false);
  arrowTimer_->SetInterval(200);
  TNotifyEvent tick;
  tick = [this](TObject* Sender) { ArrowTimerTick(Sender); };
  arrowTimer_->SetOnTimer(tick);
  monthList_.reset(new TkxMonthListBox(this));
  monthList_->FreeNotification(this);
  SetDialogKeys(TkxDialogKeys{dkAll, dkArrows, dkChars, dkTab});
  // The last argument is the Tag that ButtonClick switches on, so the numbers here and the cases
  // there have to agree.
  CreateButton(btnToday, &sCalendarTodayButton, 2);
  CreateButton(btnNow, &sCalendarNowButton, 1);
  CreateButton(btnClear, &sCalendarClearButton, 0);
  CreateButton(btnOk, &sCalendarOkButton, 3);
  OkButton()->SetDefault(true);
  timeEdit_ = new TkxTimeEdit(this);
  timeEdit_->Properties()->SetCircular(true);
  // TimeEditChanged writes to clock_, so the time must not change before clock_ is created a few
  // lines below.
  timeEdit_->Properties()->OnChange = [this](TObject* Sender) { TimeEditChanged(Sender); };
  clock_ = new TkxClock(this);
  clock_->SetFocusOnClick(false);
  clock_->SetTabStop(false);
  clock_->LookAndFeel()->SetMaster(OkButton()->LookAndFeel());
  dateButtons_ = TDateButtons{btnClear, btnToday};
}

TkxCustomCalendar::~TkxCustomCalendar() {
  StopMouseLeaveTracking(this);
  monthList_.reset();
}

// release() gives the list up without deleting it, as it is already being destroyed. From then on
// monthList_ is null, which MouseDown and RequestHide test for.
void TkxCustomCalendar::Notification(TComponent* AComponent, TOperation Operation) {
  // The month list is a form: a program freeing every form may free it first.
  if (Operation == opRemove && AComponent == monthList_.get()) monthList_.release();
  inherited::Notification(AComponent, Operation);
}

void TkxCustomCalendar::CreateButton(TCalendarButton Kind, const TResStringRec* Caption, Integer Tag) {
  auto* button = new TkxButton(this);
  button->SetCaption(LoadResStringOrReplacement(Caption));
  button->SetTag(Tag);
  button->SetUseSystemPaint(false);
  button->SetVisible(false);
  button->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
  buttons_[Kind] = button;
}

// --- Settings ---

void TkxCustomCalendar::SetKind(TkxCalendarKind Value) {
  if (Value == kind_) return;
  kind_ = Value;
  TControlStyle style = ControlStyle();
  // Double clicks pick a day just in the ckDateTime kind. In ckDate a single release does so, and
  // without the double-click style a quick second click arrives as a normal press.
  if (kind_ == ckDateTime) {
    style.Include(csClickEvents);
    style.Include(csDoubleClicks);
  } else {
    style.Exclude(csClickEvents);
    style.Exclude(csDoubleClicks);
  }
  SetControlStyle(style);
  CalculateLayout();
}

void TkxCustomCalendar::SetDateButtons(TDateButtons Value) {
  if (Value == dateButtons_) return;
  dateButtons_ = Value;
  ClearButton()->SetVisible(Value.Contains(btnClear));
  NowButton()->SetVisible(Value.Contains(btnNow));
  TodayButton()->SetVisible(Value.Contains(btnToday));
  CalculateLayout();
}

void TkxCustomCalendar::SetArrowsForYear(bool Value) {
  if (Value == arrowsForYear_) return;
  arrowsForYear_ = Value;
  CalculateLayout();
}

void TkxCustomCalendar::SetFlat(bool Value) {
  if (Value == flat_) return;
  flat_ = Value;
  CalculateLayout();
}

void TkxCustomCalendar::SetWeekNumbers(bool Value) {
  if (Value == weekNumbers_) return;
  weekNumbers_ = Value;
  CalculateLayout();
}

TkxTimeEditTimeFormat TkxCustomCalendar::TimeFormat() const { return timeEdit_->Properties()->TimeFormat(); }

void TkxCustomCalendar::SetTimeFormat(TkxTimeEditTimeFormat Value) {
  if (Value == TimeFormat()) return;
  timeEdit_->Properties()->SetTimeFormat(Value);
  CalculateLayout();
}

bool TkxCustomCalendar::Use24HourFormat() const { return timeEdit_->Properties()->Use24HourFormat(); }

void TkxCustomCalendar::SetUse24HourFormat(bool Value) {
  if (Value == Use24HourFormat()) return;
  timeEdit_->Properties()->SetUse24HourFormat(Value);
  CalculateLayout();
}

// --- Dates ---

TDateTime TkxCustomCalendar::DateOfCell(Integer Column, Integer Row) const {
  // The grid starts on the week's first day on or before the 1st. If the 1st itself is that day,
  // it starts a week earlier, so days of the previous month are shown: with the 1st in column 2
  // the first cell is 2 days before it, with column 0 it is 7 days before. The minimal date is
  // exempt, as no valid days precede it.
  TDateTime first = shownMonthStart_ - DayOfWeekFromWeekStart(shownMonthStart_);
  if (DayOfWeekFromWeekStart(shownMonthStart_) == 0 && shownMonthStart_ > GetMinimalDate()) first -= 7;
  return first + 7 * Row + Column;
}

TDateTime TkxCustomCalendar::GetFirstGridDate() { return DateOfCell(0, 0); }

TDateTime TkxCustomCalendar::GetLastDayOfShownMonth() {
  Word year, month, day;
  DecodeDate(shownMonthStart_, year, month, day);
  return shownMonthStart_ + MonthDayCount(year, month) - 1;
}

TDateTime TkxCustomCalendar::GetLastGridDate() {
  Word year, month, day;
  DecodeDate(shownMonthStart_, year, month, day);
  const Integer column = DayOfWeekFromWeekStart(shownMonthStart_);
  // The cells left after the leading days and the month itself are counted on from the last day.
  // With the 1st in column 2 and 31 days that is 42 - 31 - 2 = 9, so the grid ends on the 9th.
  TDateTime last = GetLastDayOfShownMonth() + 42 - MonthDayCount(year, month) - column;
  if (column == 0) last -= 7;
  return last;
}

void TkxCustomCalendar::SetShownMonth(TDateTime Date) {
  if (!IsValidCalendarDate(Date)) return;
  const TDateTime first = FirstDayOfMonth(Date);
  if (first == shownMonthStart_) return;
  shownMonthStart_ = first;
  Invalidate();
}

void TkxCustomCalendar::SetSelectedDate(TDateTime Date) { SelectDate(Date, true); }

// NullDate is accepted and clears the selection, while other dates out of range are ignored. The
// mouse handlers pass Move as false, so picking a day of a neighbouring month does not shift the
// grid under the pointer during a drag.
void TkxCustomCalendar::SelectDate(TDateTime Date, bool Move) {
  if (Date == selectedDate_ || (Date != NullDate && !IsValidCalendarDate(Date))) return;
  selectedDate_ = Date;
  if (Move && Date != NullDate) shownMonthStart_ = FirstDayOfMonth(Date);
  if (Move || kind_ == ckDateTime) Invalidate();
  else InvalidateDayArea();
}

void TkxCustomCalendar::InvalidateDayArea() {
  if (HandleAllocated()) InvalidateRect(dayAreaRect_, false);
}

TRect TkxCustomCalendar::CellRect(Integer Column, Integer Row) const {
  const Integer left = dayAreaRect_.Left + WeekNumberColumnWidth() + sideWidth_ + Column * colWidth_;
  const Integer top = headerRect_.Bottom + daysOfWeekHeight_ + Row * rowHeight_;
  return {left, top, left + colWidth_, top + rowHeight_};
}

TDateTime TkxCustomCalendar::GetDateAtPoint(TPoint P) {
  const TRect client = ClientRect();
  if (colWidth_ <= 0 || rowHeight_ <= 0 || !PtInRect(&client, P)) return NullDate;
  const TRect first = CellRect(0, 0);
  // Covers just the 7 by 6 cells, without week numbers, side margins and day names, so the
  // quotients stay within columns 0 to 6 and rows 0 to 5. The size test above keeps the divisors
  // from being zero.
  const TRect area{first.Left, first.Top, dayAreaRect_.Right - sideWidth_, first.Top + 6 * rowHeight_};
  if (!PtInRect(&area, P)) return NullDate;
  return DateOfCell((P.X - area.Left) / colWidth_, (P.Y - area.Top) / rowHeight_);
}

// --- Layout ---

bool TkxCustomCalendar::HasButtonsRegion() const {
  return kind_ == ckDateTime || dateButtons_.Contains(btnToday) || dateButtons_.Contains(btnClear);
}

bool TkxCustomCalendar::IsOffice11Painter() {
  return GetPainter()->GetStyleCode() == pstOffice11;
}

// Copies the calendar's font on each call, so a font change is picked up. The object stays owned
// by smallFont_; size 9 becomes 6.
TFont* TkxCustomCalendar::SmallFont() {
  if (!smallFont_) smallFont_ = std::make_unique<TFont>();
  smallFont_->Assign(Font());
  smallFont_->SetSize(MulDiv(Font()->Size(), 2, 3));
  return smallFont_.get();
}

void TkxCustomCalendar::UpdateTabSettings() {
  const bool dateTime = kind_ == ckDateTime;
  for (TkxButton* button : buttons_) button->SetTabStop(dateTime);
  timeEdit_->SetTabStop(dateTime);
  // Tab orders count among the calendar's children, so they are set once the children are there.
  timeEdit_->SetTabOrder(0);
  TodayButton()->SetTabOrder(1);
  NowButton()->SetTabOrder(2);
  ClearButton()->SetTabOrder(3);
  OkButton()->SetTabOrder(4);
  TkxDialogKeys keys{dkAll, dkArrows, dkChars};
  // With the inner editors and buttons as tab stops, Tab has to stay free for moving between them,
  // so dkTab is requested just in the ckDate kind.
  if (!dateTime) keys.Include(dkTab);
  SetDialogKeys(keys);
}

void TkxCustomCalendar::UpdateButtonsVisibility() {
  ClearButton()->SetVisible(dateButtons_.Contains(btnClear));
  NowButton()->SetVisible(kind_ == ckDateTime && dateButtons_.Contains(btnNow));
  OkButton()->SetVisible(kind_ == ckDateTime);
  TodayButton()->SetVisible(dateButtons_.Contains(btnToday));
  clock_->SetVisible(OkButton()->Visible());
  timeEdit_->SetVisible(OkButton()->Visible());
}

// Needs the button visibility settled beforehand, as only visible captions count for the common
// button width. GetPreferredSize and the placing methods work from these numbers.
void TkxCustomCalendar::CalculateMetrics() {
  TkxCanvas& canvas = *KxCanvas();
  canvas.SetFont(SmallFont());
  weekNumberWidth_ = canvas.GetTextWidth("99");
  canvas.SetFont(Font());
  const Integer zeroWidth = canvas.GetTextWidth("0"), zeroHeight = canvas.GetTextHeight("0");
  colWidth_ = 3 * zeroWidth;
  sideWidth_ = 2 * zeroWidth;
  rowHeight_ = zeroHeight + 2;
  headerHeight_ = zeroHeight + 5 - (kind_ == ckDate && IsOffice11Painter() ? 1 : 0);
  daysOfWeekHeight_ = rowHeight_ + 1;
  Integer widest = 0;
  for (const TCalendarButton kind : {btnToday, btnNow, btnClear, btnOk})
    if (buttons_[kind]->Visible()) widest = std::max(widest, canvas.GetTextWidth(buttons_[kind]->Caption()));
  buttonWidth_ = widest + colWidth_;
  const Integer fontSize = Font()->Size();
  const Integer wgHeight = canvas.GetTextHeight("Wg");
  buttonsOffset_ = fontSize / 2;
  buttonsHeight_ = MulDiv(wgHeight, 20, 13) + 1;
  if (kind_ == ckDateTime) {
    // The extra pixel for an odd value keeps the space around the buttons odd: font size 8 gives
    // 10 + 1 = 11, size 9 gives 11 + 1 + 1 = 13.
    const Integer a = MulDiv(fontSize, 5, 4);
    buttonsRegionHeight_ = a + 1 + (a % 2 != 0 ? 1 : 0) + buttonsHeight_;
  } else {
    buttonsRegionHeight_ = MulDiv(fontSize, 3, 4) + MulDiv(wgHeight, 20, 13) + buttonsOffset_;
  }
}

// The order matters: visibility feeds the metrics, the metrics feed the size, and the placing
// methods need both the new bounds and the widths GetPreferredSize stores. Without a window there
// is no canvas to measure text on, so it returns at once.
void TkxCustomCalendar::CalculateLayout() {
  if (!HandleAllocated()) return;
  UpdateTabSettings();
  UpdateButtonsVisibility();
  CalculateMetrics();
  const TSize size = GetPreferredSize();
  SetBounds(Left(), Top(), size.cx, size.cy);
  PlaceButtons();
  PlaceTimeArea();
  CalculateHeaderRects();
  Invalidate();
}

Integer TkxCustomCalendar::GetBottomGap() { return Font()->Size() / 2; }

TSize TkxCustomCalendar::GetTimeAreaGaps() {
  const Integer gap = MulDiv(Font()->Size(), 3, 4);
  return {gap, gap};
}

// Uses clockSize_, so GetPreferredSize has to set that first. The editor's width is measured on
// time 0 in the current format, with one digit's width added.
Integer TkxCustomCalendar::TimeAreaWidth() {
  TkxCanvas& canvas = *KxCanvas();
  canvas.SetFont(timeEdit_->Font());
  const std::string zero = FormatDateTime(TimeEditDisplayFormat(TimeFormat(), Use24HourFormat()), 0);
  const Integer editWidth = canvas.GetTextWidth(zero) + canvas.GetTextWidth("0");
  canvas.SetFont(Font());
  return 2 * ButtonsGap() + std::max(clockSize_, editWidth);
}

// Not a pure query: it also stores dateRegionWidth_ and clockSize_, which the placing methods
// read. The height has room for six weeks whatever the month, so the control keeps its size while
// months change.
TSize TkxCustomCalendar::GetPreferredSize() {
  const TSize gaps = GetTimeAreaGaps();
  Integer height = daysOfWeekHeight_ + 6 * rowHeight_ + headerHeight_ + 1;
  if (HasButtonsRegion()) height += buttonsRegionHeight_;
  if (kind_ == ckDateTime) height += gaps.cy + headerHeight_ + GetBottomGap();
  else height += 1;
  if (kind_ == ckDate && IsOffice11Painter()) height += 2;
  dateRegionWidth_ = WeekNumberColumnWidth() + 2 * sideWidth_ + 7 * colWidth_;
  Integer width = dateRegionWidth_;
  if (kind_ == ckDateTime) {
    const Integer g = ButtonsGap();
    // The clock is a square filling the height left after the caption, gap, button strip, time
    // editor and three inner gaps; it cannot go below 0.
    clockSize_ = std::max(0, height - (headerHeight_ + gaps.cy + buttonsRegionHeight_ + timeEdit_->Height() + 3 * g));
    width += 2 * gaps.cx + colWidth_ + TimeAreaWidth();
  }
  return {width, height};
}

void TkxCustomCalendar::PlaceButtons() {
  const Integer w = buttonWidth_, R = dateRegionWidth_;
  if (kind_ == ckDate) {
    const Integer top = ClientHeight() + buttonsOffset_ - buttonsRegionHeight_;
    // Equal spaces lie left of, between and right of the buttons. With R 150 and w 50, two buttons
    // start at 16 and 84; one alone starts at 50, in the middle.
    const Integer clear = ClearButton()->Visible() ? 1 : 0, today = TodayButton()->Visible() ? 1 : 0;
    TodayButton()->SetBounds((R - w - w * clear) / (2 + clear), top, w + 1, buttonsHeight_);
    ClearButton()->SetBounds(R - w - (R - w - w * today) / (2 + today), top, w + 1, buttonsHeight_);
    return;
  }
  std::vector<TkxButton*> visible;
  for (const TCalendarButton kind : {btnToday, btnNow, btnClear, btnOk})
    if (buttons_[kind]->Visible()) visible.push_back(buttons_[kind]);
  if (visible.empty()) return;
  const Integer a = MulDiv(Font()->Size(), 5, 4);
  const Integer top = Height() - buttonsRegionHeight_ + 1 + ButtonsGap();
  // The last visible button, which is OK in this kind, keeps to the right edge, and the others run
  // from the left. With just two, the first sits directly beside the last instead.
  const Integer lastLeft = Width() - a - w - 1;
  for (size_t i = 0; i + 1 < visible.size(); ++i) {
    const Integer left = visible.size() == 2 ? lastLeft - a - w - 1 : a + Integer(i) * (a + w + 1);
    visible[i]->SetBounds(left, top, w + 1, buttonsHeight_);
  }
  visible.back()->SetBounds(lastLeft, top, w + 1, buttonsHeight_);
}

void TkxCustomCalendar::PlaceTimeArea() {
  if (kind_ != ckDateTime) return;
  const TSize gaps = GetTimeAreaGaps();
  const Integer g = ButtonsGap();
  clock_->SetBounds(Width() - gaps.cx - g - clockSize_, gaps.cy + headerHeight_ + g, clockSize_, clockSize_);
  const Integer editWidth = TimeAreaWidth();
  const Integer stripLeft = Width() - gaps.cx - (clockSize_ + 2 * g);
  // Centres the editor under the clock. If the editor is the wider one, the offset is negative and
  // it extends past the clock's strip equally on both sides.
  timeEdit_->SetBounds(stripLeft + (clockSize_ + 2 * g - editWidth) / 2,
                       Height() - buttonsRegionHeight_ - timeEdit_->Height() - g, editWidth, timeEdit_->Height());
}

// Rectangles are first worked out from the top left corner, as the ckDate kind needs them; the
// ckDateTime kind shifts them at the end, below its caption and past the gap.
void TkxCustomCalendar::CalculateHeaderRects() {
  const bool office11Date = kind_ == ckDate && IsOffice11Painter();
  const Integer i = kind_ == ckDateTime || !flat_ ? 1 : 0;
  const Integer ml = office11Date ? 2 : 0, mt = ml, mr = ml;
  const Integer cw = colWidth_, H = headerHeight_, R = dateRegionWidth_;
  arrowRects_ = {};
  arrowRects_[0] = {i + ml, i + mt, i + ml + cw - 2, mt + H - 1};
  // The rightmost arrow has index 3 or 1, since the order is previous month, next month, previous
  // year, next year, as in StepByArrow.
  const Integer last = arrowsForYear_ ? 3 : 1;
  arrowRects_[last] = {R - cw - i - mr + 2, i + mt, R - i - mr, mt + H - 1};
  yearCaptionRect_ = {};
  if (!arrowsForYear_) {
    monthCaptionRect_ = {arrowRects_[0].Right, mt, arrowRects_[1].Left, mt + H};
  } else {
    TkxCanvas& canvas = *KxCanvas();
    canvas.SetFont(Font());
    Integer m = 0;
    for (const std::string& name : FormatSettings.LongMonthNames) m = std::max(m, canvas.GetTextWidth(name));
    const Integer y = canvas.GetTextWidth("9999");
    // Spare width after four arrows and the widest month and year texts. It is split in proportion
    // to those texts: with m 60, y 30 and f 30 the month caption gets 60 + 20 and the year caption
    // the remaining 40.
    const Integer f = R - 2 * i - ml - mr - m - y - 4 * cw + 8;
    const Integer nextMonthLeft = arrowRects_[0].Right + m + (m + y != 0 ? (m * f) / (m + y) : 0);
    arrowRects_[1] = {nextMonthLeft, arrowRects_[0].Top, nextMonthLeft + cw - 2, arrowRects_[0].Bottom};
    arrowRects_[2] = arrowRects_[1];
    OffsetRect(&arrowRects_[2], cw - 2, 0);
    monthCaptionRect_ = {arrowRects_[0].Right, mt, arrowRects_[1].Left, mt + H};
    yearCaptionRect_ = {arrowRects_[2].Right, mt, arrowRects_[3].Left, mt + H};
  }
  headerRect_ = {0, monthCaptionRect_.Top, R, monthCaptionRect_.Bottom};
  dayAreaRect_ = {0, monthCaptionRect_.Bottom + 1, R,
                  monthCaptionRect_.Bottom + 1 + daysOfWeekHeight_ + 6 * rowHeight_ + 1};
  dateTimeCaptionRect_ = {};
  if (kind_ != ckDateTime) return;
  dateTimeCaptionRect_ = {0, 0, Width(), H};
  if (IsOffice11Painter()) {
    dateTimeCaptionRect_.Left += 2;
    dateTimeCaptionRect_.Top += 2;
    dateTimeCaptionRect_.Right -= 2;
  }
  const TSize gaps = GetTimeAreaGaps();
  for (TRect* r : {&arrowRects_[0], &arrowRects_[1], &arrowRects_[2], &arrowRects_[3], &monthCaptionRect_,
                   &yearCaptionRect_, &headerRect_, &dayAreaRect_})
    OffsetRect(r, gaps.cx, gaps.cy + H);
}

bool TkxCustomCalendar::CanResize(Integer& NewWidth, Integer& NewHeight) {
  // Once measured, the control replaces a requested size by its preferred one; before that the
  // caller's size goes through.
  if (colWidth_ > 0) {
    const TSize size = GetPreferredSize();
    NewWidth = size.cx;
    NewHeight = size.cy;
  }
  return inherited::CanResize(NewWidth, NewHeight);
}

bool TkxCustomCalendar::UsesNativeStyle() {
  return TodayButton()->LookAndFeel()->GetEffectiveNativeStyle() && AreVisualStylesAvailable(1u << kThemedHeader);
}

void TkxCustomCalendar::AttachScrollBars() {
  inherited::AttachScrollBars();
  for (TkxButton* button : buttons_) button->SetParent(this);
  clock_->SetParent(this);
  timeEdit_->SetParent(this);
  CalculateLayout();
}

void TkxCustomCalendar::NotifyFontChanged() {
  inherited::NotifyFontChanged();
  CalculateLayout();
}

// --- Buttons and the time editor ---

TDateTime TkxCustomCalendar::TimeEditorTime() { return timeEdit_->Time(); }

void TkxCustomCalendar::ButtonClick(TObject* Sender) {
  TDateTime result = NullDate;
  switch (static_cast<TComponent*>(Sender)->Tag()) {
    case 0: break;
    case 1: result = Now(); break;
    // Before day 0 a TDateTime is negative but its fraction still counts forward from midnight, so
    // the time takes the date's sign: day -2 at 06:00 is -2.25, whereas -1.75 would be day -1 at
    // 18:00.
    case 2: result = Date() + GetSignFactor(Date()) * clock_->Time(); break;
    default: result = selectedDate_ + GetSignFactor(selectedDate_) * clock_->Time(); break;
  }
  clock_->SetTime(TimeOnlyPart(result));
  timeEdit_->SetTime(clock_->Time());
  // An OnDateChosen handler may destroy the calendar, so RequestHide is called afterwards just if
  // the link still reports it alive.
  const TkxScopedObjectLink self(this);
  SetSelectedDate(result);
  OnDateChosen(this);
  if (self.Alive()) RequestHide(this, 4);
}

void TkxCustomCalendar::TimeEditChanged(TObject*) {
  clock_->SetTime(TimeEditorTime());
  if (!HandleAllocated()) return;
  TRect r{0, 0, Width(), headerHeight_ - 1};
  if (!flat_) InflateRect(&r, -1, -1);
  InvalidateRect(r, false);
}

// --- Keys ---

void TkxCustomCalendar::KeyDown(Word& Key, TShiftState Shift) {
  const TDateTime current = selectedDate_ != NullDate ? selectedDate_ : Date();
  Word year, month, day;
  DecodeDate(current, year, month, day);
  const TDateTime weekStart = current - DayOfWeekFromWeekStart(current);
  TDateTime next = NullDate;
  switch (Key) {
    case VK_PRIOR: next = DateMonthsAway(year, month, day, -1); break;
    case VK_NEXT: next = DateMonthsAway(year, month, day, 1); break;
    case VK_END:
      // Home and End stay within the week unless Ctrl is the sole modifier, when they go to the
      // ends of the month.
      next = Shift == TShiftState{ssCtrl} ? EncodeDate(year, month, MonthDayCount(year, month)) : weekStart + 6;
      break;
    case VK_HOME: next = Shift == TShiftState{ssCtrl} ? EncodeDate(year, month, 1) : weekStart; break;
    case VK_LEFT: next = current - 1; break;
    case VK_RIGHT: next = current + 1; break;
    case VK_UP:
      if (Shift != TShiftState{ssAlt}) next = current - 7;
      break;
    case VK_DOWN:
      if (Shift != TShiftState{ssAlt}) next = current + 7;
      break;
    default: break;
  }
  // A step beyond the years 100 to 9999 leaves the selection as it is.
  if (next != NullDate && IsValidCalendarDate(next)) SetSelectedDate(next);
  inherited::KeyDown(Key, Shift);
}

// --- Mouse ---

Integer TkxCustomCalendar::CaptionRegionAt(TPoint P) const {
  if (PtInRect(&monthCaptionRect_, P)) return chrMonthCaption;
  if (arrowsForYear_ && PtInRect(&yearCaptionRect_, P)) return chrYearCaption;
  return chrNone;
}

bool TkxCustomCalendar::IsOnCaptionForClick(const TRect& Caption, TPoint P) const {
  TRect r = Caption;
  if (kind_ == ckDateTime || !flat_) ++r.Top;
  --r.Bottom;
  return PtInRect(&r, P);
}

Integer TkxCustomCalendar::ArrowAt(TPoint P) const {
  for (Integer i = 0; i < ArrowCount(); ++i)
    if (PtInRect(&arrowRects_[i], P)) return i;
  return -1;
}

// Steps from day 1, so a short month cannot change the day. Index is the position in arrowRects_,
// which the table below follows.
void TkxCustomCalendar::StepByArrow(Integer Index) {
  Word year, month, day;
  DecodeDate(shownMonthStart_, year, month, day);
  static constexpr Integer kArrowMonths[4] = {-1, 1, -12, 12};
  SetShownMonth(DateMonthsAway(year, month, 1, kArrowMonths[Index]));
}

void TkxCustomCalendar::StopArrowTimer() {
  arrowTimer_->SetEnabled(false);
  pressedArrow_ = -1;
}

// Steps by whichever arrow is under the pointer now, not by the one first pressed. Off the arrows
// it pauses, and the timer runs on until MouseUp or RequestHide stops it.
void TkxCustomCalendar::ArrowTimerTick(TObject*) {
  TPoint cursor;
  GetCursorPos(&cursor);
  const Integer arrow = ArrowAt(ScreenToClient(cursor));
  if (arrow >= 0) StepByArrow(arrow);
}

void TkxCustomCalendar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  UpdateHotTrackRegion();
  const TPoint p{X, Y};
  const TDateTime date = GetDateAtPoint(p);
  if (date != NullDate) return SelectDate(date, false);
  const Integer arrow = ArrowAt(p);
  if (arrow >= 0) {
    StepByArrow(arrow);
    pressedArrow_ = arrow;
    arrowTimer_->SetEnabled(true);
    return;
  }
  if (IsOnCaptionForClick(monthCaptionRect_, p)) {
    // Clears the hand cursor before the list opens, because UpdateHotTrackRegion does nothing
    // while the list is visible.
    SetHotTrackRegion(chrNone);
    if (monthList_ != nullptr) monthList_->ShowPopup(this);
  }
}

void TkxCustomCalendar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  UpdateHotTrackRegion();
  if (HandleAllocated()) StartMouseLeaveTracking(this, ClientRect(), this);
  // A held arrow keeps its repeat even if the pointer strays over the days; otherwise dragging
  // with the left button selects day by day without moving the month.
  if (arrowTimer_->Enabled() || !Shift.Contains(ssLeft)) return;
  const TDateTime date = GetDateAtPoint({X, Y});
  if (date != NullDate) SelectDate(date, false);
}

void TkxCustomCalendar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  UpdateHotTrackRegion();
  // A release that ends an arrow press must not go on to the closing code below.
  if (arrowTimer_->Enabled()) return StopArrowTimer();
  const TPoint p{X, Y};
  if (kind_ == ckDate) {
    const TRect client = ClientRect();
    if (!PtInRect(&client, p) || IsOnCaptionForClick(monthCaptionRect_, p) ||
        (arrowsForYear_ && IsOnCaptionForClick(yearCaptionRect_, p)))
      return;
    // Worked out before RequestHide, after which the calendar may be gone. A release beside the
    // days still closes, but reports no date.
    const bool onDay = GetDateAtPoint(p) != NullDate;
    const TkxScopedObjectLink self(this);
    RequestHide(this, 4);
    if (self.Alive() && onDay) OnDateChosen(this);
    return;
  }
  // The ckDateTime kind stays open; the shown month follows the selection now that the mouse is
  // released.
  if (selectedDate_ != NullDate) SetShownMonth(selectedDate_);
}

void TkxCustomCalendar::DblClick() {
  inherited::DblClick();
  if (kind_ != ckDateTime) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  const TDateTime date = GetDateAtPoint(ScreenToClient(cursor));
  if (date == NullDate) return;
  SelectDate(date, false);
  const TkxScopedObjectLink self(this);
  RequestHide(this, 4);
  if (self.Alive()) OnDateChosen(this);
}

bool TkxCustomCalendar::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (IsVisiblePopupWindow(monthList_.get())) return false;
  const Integer region = CaptionRegionAt(ScreenToClient(MousePos));
  if (region == chrNone) return false;
  Word year, month, day;
  DecodeDate(shownMonthStart_, year, month, day);
  const Integer months = region == chrMonthCaption ? 1 : 12;
  // Wheel up goes back in time, by 1 month over the month caption and by 12 over the year caption.
  SetShownMonth(DateMonthsAway(year, month, 1, WheelDelta > 0 ? -months : months));
  return true;
}

// --- Hot tracking ---

void TkxCustomCalendar::SetHotTrackRegion(Integer Region) {
  if (Region == hotTrackRegion_) return;
  auto captionOf = [this](Integer R) { return R == chrMonthCaption ? monthCaptionRect_ : yearCaptionRect_; };
  if (hotTrackRegion_ != chrNone) InvalidateRect(captionOf(hotTrackRegion_), false);
  if (Region != chrNone) InvalidateRect(captionOf(Region), false);
  // The old cursor is saved just when coming from no region. Moving from one caption straight to
  // the other must not save again, or the hand cursor would be the one restored at the end.
  if (hotTrackRegion_ == chrNone) {
    savedCursor_ = Screen->Cursor();
    Screen->SetCursor(kCalendarHandCursor);
  } else if (Region == chrNone) {
    Screen->SetCursor(savedCursor_);
  }
  hotTrackRegion_ = Region;
}

void TkxCustomCalendar::UpdateHotTrackRegion() {
  // While the mouse is captured, as during a drag, or the list is open, the region stays as it
  // was.
  if (!HandleAllocated() || IsVisiblePopupWindow(monthList_.get()) || GetCaptureControl() != nullptr) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  SetHotTrackRegion(CaptionRegionAt(ScreenToClient(cursor)));
}

void TkxCustomCalendar::DoMouseEnter(TControl* AControl) {
  inherited::DoMouseEnter(AControl);
  UpdateHotTrackRegion();
}

void TkxCustomCalendar::DoMouseLeave(TControl* AControl) {
  inherited::DoMouseLeave(AControl);
  // With the pointer outside, the region becomes chrNone and the screen's former cursor comes
  // back.
  UpdateHotTrackRegion();
  StopMouseLeaveTracking(this);
}

void TkxCustomCalendar::MouseLeave() { DoMouseLeave(nullptr); }

// Stops what may still be running: the arrow repeat, the list's scroll timer and the open list.
// monthList_ is null if the list was freed first.
void TkxCustomCalendar::RequestHide(TObject*, Byte) {
  StopArrowTimer();
  if (monthList_ == nullptr) return;
  monthList_->ScrollTimer()->SetEnabled(false);
  if (IsVisiblePopupWindow(monthList_.get())) monthList_->ClosePopup();
}
