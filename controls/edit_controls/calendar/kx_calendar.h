// TkxCustomCalendar (unit kxCalendar): the month calendar of the date edit's popup.  A header with
// the month and year captions and the navigation arrows, a row of day letters, a grid of 7 x 6
// days, an optional column of week numbers and a row of buttons (Today, Now, Clear, OK); in
// date-and-time mode also a caption with the chosen date and time, an analog clock and a time
// editor.  The month caption opens the month list (TkxMonthListBox).
//
// Dates are date-time values (days since 30 December 1899, the time as fraction); NullDate
// (-700000) stands for no date.  Valid dates run from 1 January 100 to 31 December 9999; the null
// date also counts as valid for the selection.  Every year the calendar shows has
// CalendarYearOffset added; the dates it computes never do.  The grid's columns follow the format
// controller's first day of the week; a month that begins on that day starts in the second row.
#pragma once

#include <array>
#include <memory>

#include "controls/edit_controls/time_edit/kx_time_edit.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/foundation/controls/kx_control.h"
#include "controls/foundation/controls/kx_mouse_tracking.h"
#include "controls/foundation/controls/kx_timer.h"
#include "platform/core/strings/res_string.h"

class TkxClock;
class TkxMonthListBox;

PR_ENUM(TCalendarButton, btnClear, btnNow, btnToday, btnOk)
using TDateButtons = TSet<TCalendarButton>;
PR_ENUM(TkxCalendarKind, ckDate, ckDateTime)

// The calendar's button captions (numbers 65172 to 65175).
inline constexpr TResStringRec sCalendarTodayButton = {65172, "Today"};
inline constexpr TResStringRec sCalendarNowButton = {65173, "Now"};
inline constexpr TResStringRec sCalendarClearButton = {65174, "Clear"};
inline constexpr TResStringRec sCalendarOkButton = {65175, "OK"};

// The header region under the mouse.
enum TkxCalendarHotRegion : Integer { chrNone = 0, chrMonthCaption = 1, chrYearCaption = 2 };

// The date of the first day of Date's month; Date must be valid.
TDateTime FirstDayOfMonth(TDateTime Date);
// The date Months months away from (Year, Month, Day), the day clamped to that month's length;
// the null date outside the years 100 to 9999.
TDateTime DateMonthsAway(Word Year, Word Month, Word Day, Integer Months);
bool IsValidCalendarDate(TDateTime Date);

class TkxCustomCalendar : public TkxControl, public IkxMouseTrackingCaller {
  PR_CLASS(TkxCustomCalendar, TkxControl)

 public:
  explicit TkxCustomCalendar(TComponent* AOwner);
  ~TkxCustomCalendar() override;

  // --- Settings (a change lays the calendar out again) ---
  TkxCalendarKind Kind() const { return kind_; }
  // ckDateTime also adds the click and double-click control styles; ckDate removes them.
  void SetKind(TkxCalendarKind Value);
  TDateButtons DateButtons() const { return dateButtons_; }
  // Also shows or hides Clear, Now and Today at once.
  void SetDateButtons(TDateButtons Value);
  bool ArrowsForYear() const { return arrowsForYear_; }
  void SetArrowsForYear(bool Value);
  bool Flat() const { return flat_; }
  void SetFlat(bool Value);
  bool WeekNumbers() const { return weekNumbers_; }
  void SetWeekNumbers(bool Value);
  bool YearsInMonthList() const { return yearsInMonthList_; }
  void SetYearsInMonthList(bool Value) { yearsInMonthList_ = Value; }
  // Kept in the time editor's properties.
  TkxTimeEditTimeFormat TimeFormat() const;
  void SetTimeFormat(TkxTimeEditTimeFormat Value);
  bool Use24HourFormat() const;
  void SetUse24HourFormat(bool Value);

  // --- State ---
  TDateTime ShownMonthStart() const { return shownMonthStart_; }
  TDateTime SelectedDate() const { return selectedDate_; }
  Integer HotTrackRegion() const { return hotTrackRegion_; }
  // Every year the month list lists comes with it in year mode.
  bool MonthListShowsYears() const { return !arrowsForYear_ || yearsInMonthList_; }

  // --- Metrics and rectangles of the last layout ---
  Integer ColumnWidth() const { return colWidth_; }
  Integer SideWidth() const { return sideWidth_; }
  Integer RowHeight() const { return rowHeight_; }
  Integer HeaderHeight() const { return headerHeight_; }
  Integer DaysOfWeekHeight() const { return daysOfWeekHeight_; }
  Integer ButtonsRegionHeight() const { return buttonsRegionHeight_; }
  Integer WeekNumberColumnWidth() const { return weekNumbers_ ? weekNumberWidth_ + 5 : 0; }
  // Arrows 0 previous month, 1 next month, 2 previous year, 3 next year (2 and 3 only with
  // ArrowsForYear).
  const TRect& ArrowRect(Integer Index) const { return arrowRects_[Index]; }
  Integer ArrowCount() const { return arrowsForYear_ ? 4 : 2; }
  const TRect& MonthCaptionRect() const { return monthCaptionRect_; }
  const TRect& YearCaptionRect() const { return yearCaptionRect_; }
  const TRect& HeaderRect() const { return headerRect_; }
  const TRect& DayAreaRect() const { return dayAreaRect_; }
  const TRect& DateTimeCaptionRect() const { return dateTimeCaptionRect_; }
  // The rectangle of a day cell (column 0..6, row 0..5) in client coordinates.
  TRect CellRect(Integer Column, Integer Row) const;

  // --- Children ---
  TkxButton* TodayButton() const { return buttons_[btnToday]; }
  TkxButton* NowButton() const { return buttons_[btnNow]; }
  TkxButton* ClearButton() const { return buttons_[btnClear]; }
  TkxButton* OkButton() const { return buttons_[btnOk]; }
  TkxTimeEdit* TimeEdit() const { return timeEdit_; }
  TkxClock* Clock() const { return clock_; }
  // Null once the list was freed (a program freeing every form).
  TkxMonthListBox* MonthList() const { return monthList_.get(); }
  TkxTimer* ArrowTimer() const { return arrowTimer_; }

  // The date of a cell: ShownMonthStart - its column + 7 x Row + Column (a week earlier when the
  // month begins on the first day of the week).
  TDateTime DateOfCell(Integer Column, Integer Row) const;
  bool HasButtonsRegion() const;
  // What the header shows: with ArrowsForYear the long month name and, apart, the year plus
  // CalendarYearOffset; without, both in the month caption (the year caption empty).
  std::string MonthCaptionText() const;
  std::string YearCaptionText() const;
  // The letter over a column: the first character of the short name of its day of the week (the
  // last for fonts of the Chinese and Arabic character sets whose day names are not ASCII).
  std::string DayLetter(Integer Column);
  // The week number of a row's first date (the format controller's first day and week rule); 0
  // for a row whose first date is invalid.
  Integer WeekNumberOfRow(Integer Row) const;

  // Fires when the user chose a date (a day released, a button, Enter).
  TNotifyEvent OnDateChosen;

  // --- The calendar's virtual operations ---
  virtual void CalculateLayout();
  virtual void UpdateHotTrackRegion();
  virtual Integer GetBottomGap();
  virtual TDateTime GetLastDayOfShownMonth();
  // Horizontal (cx) and vertical (cy) gaps around the time area.
  virtual TSize GetTimeAreaGaps();
  virtual TDateTime GetFirstGridDate();
  virtual TDateTime GetLastGridDate();
  virtual TSize GetPreferredSize();
  // Stops the arrow and month-list timers and closes the month list.
  virtual void RequestHide(TObject* Sender, Byte AReason);
  // The date of the day cell under P (client coordinates), else the null date.
  virtual TDateTime GetDateAtPoint(TPoint P);
  // An invalid date is ignored; else the first of its month is shown.
  virtual void SetShownMonth(TDateTime Date);
  // Selects Date and shows its month.
  virtual void SetSelectedDate(TDateTime Date);

  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  bool UsesNativeStyle();
  bool NeedsScrollBars() override { return false; }
  void AttachScrollBars() override;

  // IkxMouseTrackingCaller (uncounted): the hot region is updated when the pointer left.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void MouseLeave() override;

 protected:
  void Paint() override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void NotifyFontChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoMouseEnter(TControl* AControl) override;
  void DoMouseLeave(TControl* AControl) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

  // Nothing when Date equals the selection or is invalid; with Move a non-null date's month is
  // shown.  With Move or in date-and-time mode the whole calendar repaints, else the day area.
  void SelectDate(TDateTime Date, bool Move);
  // Sets the hot region (0, 1 or 2) and repaints the captions that changed.
  void SetHotTrackRegion(Integer Region);
  // The region of the caption under P: the full caption rectangles.
  Integer CaptionRegionAt(TPoint P) const;
  // A press or release on a caption: its rectangle narrowed by one pixel at the top (date-and-time
  // mode or not Flat) and the bottom.
  bool IsOnCaptionForClick(const TRect& Caption, TPoint P) const;
  void InvalidateDayArea();
  void StopArrowTimer();
  // The time of the time editor (0 when it holds none).
  TDateTime TimeEditorTime();

 private:
  void CreateButton(TCalendarButton Kind, const TResStringRec* Caption, Integer Tag);
  void ButtonClick(TObject* Sender);
  void TimeEditChanged(TObject* Sender);
  void ArrowTimerTick(TObject* Sender);
  // Steps the month or year of arrow Index; the null date outside the year range.
  void StepByArrow(Integer Index);
  Integer ArrowAt(TPoint P) const;
  void UpdateButtonsVisibility();
  void UpdateTabSettings();
  void CalculateMetrics();
  void PlaceButtons();
  void PlaceTimeArea();
  void CalculateHeaderRects();
  bool IsOffice11Painter();
  Integer TimeAreaWidth();
  Integer ClockSize();
  Integer ButtonsGap() const { return (buttonsRegionHeight_ - buttonsHeight_ - 1) / 2; }
  // Painting steps; each excludes what it painted from the clip region.
  void PaintDateTimeCaption();
  void PaintHeader();
  void PaintDaysOfWeek();
  void PaintDays();
  void PaintWeekNumbers();
  void PaintButtonsRegion();
  TFont* SmallFont();

  TDateTime shownMonthStart_ = 0;
  TDateTime selectedDate_ = 0;
  TkxCalendarKind kind_ = ckDate;
  TDateButtons dateButtons_;
  bool arrowsForYear_ = true;
  bool flat_ = true;
  bool weekNumbers_ = false;
  bool yearsInMonthList_ = true;
  Integer hotTrackRegion_ = chrNone;
  TCursor savedCursor_ = 0;
  Integer pressedArrow_ = -1;

  Integer colWidth_ = 0, sideWidth_ = 0, rowHeight_ = 0, headerHeight_ = 0, daysOfWeekHeight_ = 0;
  Integer weekNumberWidth_ = 0, buttonWidth_ = 0, buttonsHeight_ = 0, buttonsOffset_ = 0;
  Integer buttonsRegionHeight_ = 0, dateRegionWidth_ = 0, clockSize_ = 0;
  std::array<TRect, 4> arrowRects_{};
  TRect monthCaptionRect_{}, yearCaptionRect_{}, headerRect_{}, dayAreaRect_{}, dateTimeCaptionRect_{};

  std::array<TkxButton*, 4> buttons_{};
  TkxTimeEdit* timeEdit_ = nullptr;
  TkxClock* clock_ = nullptr;
  std::unique_ptr<TkxMonthListBox, TObjectDeleter> monthList_;   // the calendar is its Owner too
  TkxTimer* arrowTimer_ = nullptr;
  std::unique_ptr<TFont> smallFont_;
};
