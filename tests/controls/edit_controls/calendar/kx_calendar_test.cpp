// The month calendar, its month list and its clock under en-US and th-TH: the grid after the
// locale's first day of the week, the keys (a step beyond the years 100 to 9999 keeps the
// selection), week numbers by rule, the year offset in what the header and the list show, the
// day letters, the colours of today, the selection and other months' days, the buttons, the held
// arrow on the fake clock, the wheel, date-and-time mode, and the list's rows, scrolling and
// closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/edit_controls/calendar/kx_calendar.h"
#include "controls/edit_controls/calendar/kx_calendar_year_offset.h"
#include "controls/edit_controls/calendar/kx_clock.h"
#include "controls/edit_controls/calendar/kx_month_list_box.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "platform/os/locale/locale_constants.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// A calendar that records the hide requests it receives (reasons as digits).
class RecordingCalendar : public TkxCustomCalendar {
 public:
  using TkxCustomCalendar::TkxCustomCalendar;
  // The reason is noted before the base class acts on the request. Each call adds one digit, so a
  // later comparison with "4" proves both the reason and that there was exactly one request.
  void RequestHide(TObject* Sender, Byte AReason) override {
    hides += std::to_string(AReason);
    TkxCustomCalendar::RequestHide(Sender, AReason);
  }
  std::string hides;
};

// Fixture for the calendar, month list and clock tests. A test sets the locale (and the year
// offset) first and only then makes its calendar. The calendars belong to form_, and the loops
// that make one per case delete it themselves, because NewCalendar puts each of them at the same
// place.
class CalendarTest : public UiTest {
 protected:
  CalendarTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 500, 400);
  }
  // The year offset is a global, so a Thai case would leave 543 behind for the next test if it
  // were not put back to 0 here.
  ~CalendarTest() override { CalendarYearOffset = 0; }

  void UseLocale(const char* Name) {
    // The old override is destroyed before the new one is built. A plain assignment would
    // construct the new one first and destroy the old one afterwards, so the old one's clean-up
    // would run on top of the new locale.
    locale_.reset();
    locale_ = std::make_unique<ScopedLocale>(Name);
    NotifyLocaleChange();
  }
  // The format controller hears of a change of the regional settings.
  static void NotifyLocaleChange() {
    // "intl" is the section Windows names when regional settings change. SendMessage returns only
    // after the window has handled the message, so a calendar made on the next line already meets
    // the notified controller.
    SendMessageA(GetFormatController()->MessageWindow(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
  }
  // Makes a calendar on the form with its handle created and its date selected, then lets pending
  // work settle, so that a test can read pixels or send input at once.
  RecordingCalendar* NewCalendar(TDateTime Selected) {
    auto* calendar = new RecordingCalendar(form_);
    calendar->SetParent(form_);
    calendar->SetLeft(10);
    calendar->SetTop(10);
    calendar->Handle();
    calendar->SetSelectedDate(Selected);
    // Attached after the selection is set, so that this first selection cannot count as a choice
    // in chosen_.
    calendar->OnDateChosen = NotifyEvent([this](TObject*) { ++chosen_; });
    driver_->Settle();
    return calendar;
  }
  static TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
  // Sends a wheel message as Windows lays it out: the delta in the high word of wParam and the
  // pointer in screen coordinates in lParam, hence the conversion from client coordinates. 120 is
  // one notch.
  void Wheel(TWinControl* Control, TPoint ClientPoint, Integer Delta) {
    const TPoint p = Control->ClientToScreen(ClientPoint);
    // The Word casts keep a negative value inside its own 16 bits: -120 becomes FF88 hex and
    // wParam FF880000 hex. Without them the sign bits of X would overwrite the half that holds Y.
    SendMessageA(Control->Handle(), WM_MOUSEWHEEL, WPARAM(WPARAM(Word(Delta)) << 16),
                 LPARAM((LPARAM(Word(p.Y)) << 16) | Word(p.X)));
  }
  // Advances the fake clock by Milliseconds in 50 ms steps, handling the timers as they fall due.
  void Wait(Integer Milliseconds) {
    // The time is rounded up to whole steps, so Wait(1100) takes 22 of them. A step is no longer
    // than the shortest timer interval tested here (50 ms), which lets such a timer fall due once
    // in each step.
    for (Integer t = 0; t < Milliseconds; t += 50) {
      clock_.Advance(50);
      driver_->Settle();
    }
  }

  std::unique_ptr<ScopedLocale> locale_;
  TForm* form_;
  // Counts over all calendars of a test, so a test that checks it per case has to set it to 0
  // before each case.
  int chosen_ = 0;
};

// 1 May 2015 is a Friday, so the grid for May opens on Sunday 26 April, or on Monday 27 April when
// the override "0" makes Monday the first day. The language of the locale makes no difference to
// the dates.
TEST_F(CalendarTest, TheGridStartsOnTheLocalesFirstDayOfTheWeek) {
  const struct {
    const char* locale;
    const char* firstDay;   // LOCALE_IFIRSTDAYOFWEEK override ("" keeps the locale's: Sunday)
    TDateTime mayStart, februaryStart;
  } cases[] = {
      {"en-US", "", EncodeDate(2015, 4, 26), EncodeDate(2015, 1, 25)},
      {"th-TH", "", EncodeDate(2015, 4, 26), EncodeDate(2015, 1, 25)},
      {"en-US", "0", EncodeDate(2015, 4, 27), EncodeDate(2015, 1, 26)},
      {"th-TH", "0", EncodeDate(2015, 4, 27), EncodeDate(2015, 1, 26)},
  };
  for (const auto& c : cases) {
    UseLocale(c.locale);
    if (*c.firstDay != '\0') {
      // The override goes on top of the locale just set, and the controller is notified a second
      // time because the notice in UseLocale went out before this change.
      SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, c.firstDay);
      NotifyLocaleChange();
    }
    TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 5, 13));
    EXPECT_EQ(calendar->GetFirstGridDate(), c.mayStart) << c.locale << c.firstDay;
    // Six rows of seven days make 42 cells, so the last date is the first plus 41: 26 April plus
    // 41 days is 6 June.
    EXPECT_EQ(calendar->GetLastGridDate(), c.mayStart + 41) << c.locale << c.firstDay;
    // 1 February 2015 is a Sunday: with a Sunday start a whole week of January comes first.
    calendar->SetSelectedDate(EncodeDate(2015, 2, 1));
    EXPECT_EQ(calendar->DateOfCell(0, 0), c.februaryStart) << c.locale << c.firstDay;
    // Hit testing must be the inverse of CellRect, which takes the column first and then the row:
    // (0, 0) is the first cell and (6, 5) the last. A point on the caption belongs to no day and
    // gives NullDate.
    EXPECT_EQ(calendar->GetDateAtPoint(Centre(calendar->CellRect(0, 0))), c.februaryStart);
    EXPECT_EQ(calendar->GetDateAtPoint(Centre(calendar->CellRect(6, 5))), c.februaryStart + 41);
    EXPECT_EQ(calendar->GetDateAtPoint(Centre(calendar->MonthCaptionRect())), NullDate);
    delete calendar;
  }
}

// A month step keeps the day where it can and otherwise takes the last day of the new month: 31
// January goes to 28 February. Ctrl with Home or End goes to the ends of the month, but
// Ctrl+Shift+Home acts like Home alone, and the Alt arrows leave the date as it is.
TEST_F(CalendarTest, KeysMoveTheSelectionAndNeverBeyondTheYearRange) {
  UseLocale("en-US");
  const struct {
    TDateTime from;
    Word key;
    TShiftState shift;
    TDateTime to;
  } cases[] = {
      {EncodeDate(2015, 1, 31), VK_NEXT, {}, EncodeDate(2015, 2, 28)},
      {EncodeDate(2015, 3, 31), VK_PRIOR, {}, EncodeDate(2015, 2, 28)},
      {EncodeDate(2015, 5, 13), VK_HOME, {}, EncodeDate(2015, 5, 10)},   // Sunday
      {EncodeDate(2015, 5, 13), VK_END, {}, EncodeDate(2015, 5, 16)},    // Saturday
      {EncodeDate(2015, 5, 13), VK_HOME, {ssCtrl}, EncodeDate(2015, 5, 1)},
      {EncodeDate(2015, 5, 13), VK_END, {ssCtrl}, EncodeDate(2015, 5, 31)},
      {EncodeDate(2015, 5, 13), VK_HOME, {ssCtrl, ssShift}, EncodeDate(2015, 5, 10)},
      {EncodeDate(2015, 5, 31), VK_RIGHT, {}, EncodeDate(2015, 6, 1)},
      {EncodeDate(2015, 5, 1), VK_LEFT, {}, EncodeDate(2015, 4, 30)},
      {EncodeDate(2015, 5, 13), VK_UP, {}, EncodeDate(2015, 5, 6)},
      {EncodeDate(2015, 5, 13), VK_DOWN, {}, EncodeDate(2015, 5, 20)},
      {EncodeDate(2015, 5, 13), VK_UP, {ssAlt}, EncodeDate(2015, 5, 13)},
      {EncodeDate(2015, 5, 13), VK_DOWN, {ssAlt}, EncodeDate(2015, 5, 13)},
      // Beyond the years 100 to 9999 the selection stays (it used to become the null date).
      {EncodeDate(100, 1, 15), VK_PRIOR, {}, EncodeDate(100, 1, 15)},
      {EncodeDate(9999, 12, 15), VK_NEXT, {}, EncodeDate(9999, 12, 15)},
      {EncodeDate(100, 1, 1), VK_LEFT, {}, EncodeDate(100, 1, 1)},
      {EncodeDate(9999, 12, 31), VK_DOWN, {}, EncodeDate(9999, 12, 31)},
  };
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 1, 1));
  calendar->SetFocus();
  for (const auto& c : cases) {
    // One calendar serves all cases, so each starts by setting its own date. The case before it
    // has no influence.
    calendar->SetSelectedDate(c.from);
    driver_->PressKey(c.key, c.shift);
    EXPECT_EQ(calendar->SelectedDate(), c.to) << c.key << " from " << c.from;
    // The shown month has to follow the selection over a month's edge: Right on 31 May selects 1
    // June and shows June.
    EXPECT_EQ(calendar->ShownMonthStart(), FirstDayOfMonth(c.to)) << c.key << " from " << c.from;
  }
}

TEST_F(CalendarTest, WeekNumbersFollowTheFirstWeekRule) {
  UseLocale("en-US");
  // January 2019 (1 January a Tuesday) from Sunday 30 December 2018: the week holding 1 January
  // (rule 1), the first full week (rule 2) and the first week of four days (rule 3) differ.
  const struct {
    // Row 0 holds 1 to 5 January, five days of the new year, so rules 1 and 3 both call it week 1.
    // Rule 2 wants a full week, which begins on 6 January, so row 0 is still week 52 of 2018 and
    // row 1 becomes week 1.
    Byte rule;
    Integer row0, row1;
  } cases[] = {{1, 1, 2}, {2, 52, 1}, {3, 1, 2}};
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2019, 1, 15));
  calendar->SetWeekNumbers(true);
  EXPECT_GT(calendar->WeekNumberColumnWidth(), 5);
  for (const auto& c : cases) {
    // The rule is changed under a living calendar: the numbers are read straight afterwards, so
    // they must be worked out from the current rule and not kept from an earlier one.
    GetFormatController()->FirstWeekRule = c.rule;
    EXPECT_EQ(calendar->WeekNumberOfRow(0), c.row0) << int(c.rule);
    EXPECT_EQ(calendar->WeekNumberOfRow(1), c.row1) << int(c.rule);
  }
  // The controller is shared, so rule 3 would otherwise stay in force for the rest of the test.
  GetFormatController()->FirstWeekRule = 0;
  calendar->SetSelectedDate(EncodeDate(100, 1, 1));   // 1 January 100: the first row is out of range
  // 1 January 100 is a Friday, so row 0 begins in December of year 99, before the first supported
  // year, and has the number 0. Row 1 begins on 3 January 100 and has a real number.
  EXPECT_EQ(calendar->WeekNumberOfRow(0), 0);
  EXPECT_GT(calendar->WeekNumberOfRow(1), 0);
}

TEST_F(CalendarTest, TheYearOffsetIsShownButNeverComputed) {
  const struct {
    const char* locale;
    Word offset;
    const char* month;   // UTF-8
    const char* letters;
  } cases[] = {
      {"en-US", 0, "January", "SMTWTFS"},
      {"th-TH", 543, "มกราคม", "อจอพพศส"},
  };
  for (const auto& c : cases) {
    UseLocale(c.locale);
    CalendarYearOffset = c.offset;
    TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 1, 20));
    // Captions come in the Thai code page 874 and the expected texts are UTF-8, so they are
    // converted before comparing. The English texts are ASCII and pass through unchanged.
    EXPECT_EQ(Cp874ToUtf8(calendar->MonthCaptionText()), c.month);
    // The shown year is the Gregorian year plus the offset: 2015 + 543 = 2558.
    EXPECT_EQ(calendar->YearCaptionText(), c.offset == 0 ? "2015" : "2558");
    std::string letters;
    for (Integer column = 0; column < 7; ++column) letters += calendar->DayLetter(column);
    EXPECT_EQ(Cp874ToUtf8(letters), c.letters);
    // Without year arrows the year moves into the month caption, and the offset must be applied
    // there too.
    calendar->SetArrowsForYear(false);
    EXPECT_EQ(Cp874ToUtf8(calendar->MonthCaptionText()), std::string(c.month) + (c.offset == 0 ? " 2015" : " 2558"));
    // Computed dates carry no offset: the grid and its days stay Gregorian.
    EXPECT_EQ(calendar->GetFirstGridDate(), EncodeDate(2014, 12, 28));
    calendar->SetFocus();
    driver_->PressKey(VK_NEXT);
    // Were the offset part of the date, Page Down would land in 2558. It goes from 20 January to
    // 20 February 2015 in both cases.
    EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2015, 2, 20));
    delete calendar;
  }
}

TEST_F(CalendarTest, TodayTheSelectionAndOtherMonthsDaysHaveTheirColours) {
  UseLocale("en-US");
  // Set before the calendar is made, so that its first painting already has this day as today. The
  // half day (noon) shows that the time of day does not disturb the comparison with a cell's date.
  clock_.SetNow(EncodeDate(2015, 5, 13) + 0.5);
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 5, 20));
  // 13 May 2015 is a Wednesday in the third row, 20 May in the fourth; 26 April is the first cell.
  const TRect today = calendar->CellRect(3, 2);
  const TRect selected = calendar->CellRect(3, 3);
  const TRect april = calendar->CellRect(0, 0);
  // Two opposite corners are read to show that the mark of today reaches the edges of the cell.
  // Right and Bottom lie just outside the rectangle, hence the minus 1 in the second check.
  EXPECT_EQ(driver_->Pixel(calendar, today.Left, today.Top), 0x000080u);
  EXPECT_EQ(driver_->Pixel(calendar, today.Right - 1, today.Bottom - 1), 0x000080u);
  EXPECT_EQ(driver_->Pixel(calendar, selected.Left + 1, selected.Top + 1), ColorToRGB(clHighlight));
  // Counts the pixels of exactly one colour. System colours such as clGrayText are turned into RGB
  // first, because the screen pixel holds the resolved colour. Blended edge pixels of a letter do
  // not match, so the checks ask only for some or none.
  auto countOf = [&](const TRect& R, TColor Color) {
    int n = 0;
    for (Integer y = R.Top; y < R.Bottom; ++y)
      for (Integer x = R.Left; x < R.Right; ++x) n += driver_->Pixel(calendar, x, y) == ColorToRGB(Color);
    return n;
  };
  EXPECT_GT(countOf(april, clGrayText), 0);                 // 26 April
  // 1 May stands in the same row as 26 April, so this shows that the gray is chosen by the day's
  // month and not by the row.
  EXPECT_EQ(countOf(calendar->CellRect(5, 0), clGrayText), 0);   // 1 May
  EXPECT_GT(countOf(calendar->CellRect(5, 0), clWindowText), 0);
  EXPECT_GT(countOf(selected, clHighlightText), 0);
}

// Today gives the bare date, Now the date with the clock's 18:00 (0.75), and OK the selected day
// with the editor's 06:00 (0.25). Clear gives NullDate. Each click must choose once and ask once
// to hide.
TEST_F(CalendarTest, TheButtonsChooseTheirDatesAndHideWithReasonFour) {
  UseLocale("en-US");
  clock_.SetNow(EncodeDate(2015, 5, 13) + 0.75);
  const struct {
    TCalendarButton button;
    TkxCalendarKind kind;
    TDateTime chosen;
  } cases[] = {
      {btnToday, ckDate, EncodeDate(2015, 5, 13)},   // the clock untouched: 00:00
      {btnClear, ckDate, NullDate},
      {btnNow, ckDateTime, EncodeDate(2015, 5, 13) + 0.75},
      {btnOk, ckDateTime, EncodeDate(2015, 5, 20) + 0.25},   // the selection with the editor's time
  };
  for (const auto& c : cases) {
    RecordingCalendar* calendar = NewCalendar(EncodeDate(2015, 5, 20));
    calendar->SetKind(c.kind);
    // btnOk is not in this set: the OK button comes with ckDateTime. The set is the same for all
    // cases, and only the kind changes.
    calendar->SetDateButtons(TDateButtons{btnClear, btnToday, btnNow});
    if (c.button == btnOk) calendar->TimeEdit()->SetTime(0.25);
    chosen_ = 0;
    TkxButton* button = c.button == btnToday ? calendar->TodayButton()
                        : c.button == btnClear ? calendar->ClearButton()
                        : c.button == btnNow   ? calendar->NowButton()
                                               : calendar->OkButton();
    // An assertion that ends the test, since a click on a hidden button would make the checks
    // below meaningless.
    ASSERT_TRUE(button->Visible()) << int(c.button);
    driver_->Click(button);
    // The tolerance of 1e-6 day is just under a tenth of a second and absorbs rounding in the time
    // fraction.
    EXPECT_NEAR(calendar->SelectedDate(), c.chosen, 1e-6) << int(c.button);
    EXPECT_EQ(chosen_, 1) << int(c.button);
    EXPECT_EQ(calendar->hides, "4") << int(c.button);
    delete calendar;
  }
}

TEST_F(CalendarTest, AHeldArrowRepeatsEveryTwoHundredMillisecondsAndItsReleaseDoesNotClose) {
  UseLocale("en-US");
  RecordingCalendar* calendar = NewCalendar(EncodeDate(2015, 1, 10));
  driver_->PressMouse(calendar, Centre(calendar->ArrowRect(1)));
  // The press itself steps one month at once, before any timer has run.
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2015, 2, 1));
  // Ticks fall at 200, 400, 600, 800 and 1000 ms, which leads from February to July. 1100 lies
  // midway between two ticks, so the count does not hang on an exact boundary.
  Wait(1100);
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2015, 7, 1));   // the press and five ticks
  driver_->ReleaseMouse();
  // Two more ticks would fit in here if the release had not stopped the timer.
  Wait(400);
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2015, 7, 1));
  EXPECT_EQ(calendar->hides, "");
  EXPECT_EQ(chosen_, 0);
  // Arrows change only the month shown. The selected date stays in January although July is on
  // view.
  EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2015, 1, 10));
  // The year arrows step whole years; a click on a day selects it, chooses it and hides.
  driver_->ClickAt(calendar, Centre(calendar->ArrowRect(2)));
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2014, 7, 1));
  // 1 July 2014 is a Tuesday, so the grid opens on 29 June. Column 4 of row 1 is 11 days later, 10
  // July.
  driver_->ClickAt(calendar, Centre(calendar->CellRect(4, 1)));   // Thursday 10 July 2014
  EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2014, 7, 10));
  EXPECT_EQ(calendar->hides, "4");
  EXPECT_EQ(chosen_, 1);
}

// A positive delta goes back in time and a negative one forward. From May 2015 one notch up over
// the year gives 2014, and two down give 2016. Only the shown month moves, never the selection.
TEST_F(CalendarTest, TheWheelOverTheCaptionsStepsMonthsAndYearsAndOverTheGridNothing) {
  UseLocale("en-US");
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 5, 13));
  Wheel(calendar, Centre(calendar->YearCaptionRect()), 120);
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2014, 5, 1));
  Wheel(calendar, Centre(calendar->YearCaptionRect()), -120);
  Wheel(calendar, Centre(calendar->YearCaptionRect()), -120);
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2016, 5, 1));
  Wheel(calendar, Centre(calendar->MonthCaptionRect()), 120);
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2016, 4, 1));
  Wheel(calendar, Centre(calendar->CellRect(3, 3)), -120);
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2016, 4, 1));
  EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2015, 5, 13));
}

TEST_F(CalendarTest, DateAndTimeModeAddsOkTheClockAndTheTimeEditorWithTabBetweenThem) {
  UseLocale("en-US");
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 5, 13));
  // Kept to show that date-and-time mode widens the calendar and that going back restores exactly
  // this width.
  const Integer dateWidth = calendar->Width();
  EXPECT_FALSE(calendar->OkButton()->Visible());
  EXPECT_FALSE(calendar->TimeEdit()->Visible());
  EXPECT_TRUE(calendar->TodayButton()->Visible());
  EXPECT_TRUE(calendar->ClearButton()->Visible());
  calendar->SetKind(ckDateTime);
  EXPECT_TRUE(calendar->OkButton()->Visible());
  EXPECT_TRUE(calendar->Clock()->Visible());
  EXPECT_TRUE(calendar->TimeEdit()->Visible());
  EXPECT_FALSE(calendar->NowButton()->Visible());   // not among the date buttons
  EXPECT_GT(calendar->Width(), dateWidth);
  EXPECT_GT(calendar->Clock()->Width(), 0);
  // The clock follows the time editor.
  calendar->TimeEdit()->SetTime(0.5);
  EXPECT_NEAR(calendar->Clock()->Time(), 0.5, 1e-9);
  // The clock keeps only the time of day.
  calendar->Clock()->SetTime(42000.25);
  EXPECT_NEAR(calendar->Clock()->Time(), 0.25, 1e-9);
  calendar->TimeEdit()->SetFocus();
  calendar->TimeEdit()->SetFocus();
  const std::vector<TWinControl*> order = {calendar->TodayButton(), calendar->ClearButton(), calendar->OkButton(),
                                           calendar};
  // The order matters: each Tab starts from the control that the previous one reached. The
  // calendar itself is the last stop before the time editor comes round again.
  for (TWinControl* next : order) {
    driver_->PressKey(VK_TAB);
    EXPECT_EQ(driver_->FocusedControl(), next) << driver_->FocusedControl()->ClassName();
  }
  driver_->PressKey(VK_TAB);
  // The focus lands on a child window inside the time editor, so its parent is compared and not
  // the focused control itself.
  EXPECT_EQ(driver_->FocusedControl()->Parent(), calendar->TimeEdit());
  // Back in date mode the buttons are no tab stops and the calendar keeps Tab.
  calendar->SetKind(ckDate);
  EXPECT_FALSE(calendar->TodayButton()->TabStop());
  EXPECT_TRUE(calendar->DialogKeys().Contains(dkTab));
  EXPECT_EQ(calendar->Width(), dateWidth);
}

// The shown month stands in the middle, row 3, with three months on either side: March 2015 gives
// December 2014 to June 2015. Each row carries its own year, with the offset added for display.
TEST_F(CalendarTest, TheMonthListShowsSevenMonthsAroundTheShownOneWithTheirYears) {
  const struct {
    const char* locale;
    Word offset;
    const char* first;   // UTF-8
    const char* middle;
    const char* last;
  } cases[] = {
      {"en-US", 0, "December 2014", "March 2015", "June 2015"},
      {"th-TH", 543, "ธันวาคม 2557", "มีนาคม 2558", "มิถุนายน 2558"},
  };
  for (const auto& c : cases) {
    UseLocale(c.locale);
    CalendarYearOffset = c.offset;
    TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 3, 10));
    TkxMonthListBox* list = calendar->MonthList();
    // The button is pressed and held, not clicked: the list opens on the press, follows the drag
    // and takes the hot row on release.
    driver_->PressMouse(calendar, Centre(calendar->MonthCaptionRect()));
    ASSERT_TRUE(IsVisiblePopupWindow(list));
    EXPECT_TRUE(list->ShowsYears());
    EXPECT_EQ(list->RowCount(), 7);
    EXPECT_EQ(Cp874ToUtf8(list->RowText(0)), c.first);
    EXPECT_EQ(Cp874ToUtf8(list->RowText(3)), c.middle);
    EXPECT_EQ(Cp874ToUtf8(list->RowText(6)), c.last);
    // The list is centred on the month caption.
    const TPoint caption = calendar->ClientToScreen(Centre(calendar->MonthCaptionRect()));
    // The popup's position is in screen coordinates, so the caption's centre is converted as well.
    // One pixel of tolerance covers the halving of odd sizes.
    EXPECT_NEAR(list->Left() + list->Width() / 2, caption.X, 1);
    EXPECT_NEAR(list->Top() + list->Height() / 2, caption.Y, 1);
    // Dragging onto the fifth row and releasing there shows that month.
    driver_->MoveMouseTo(list, {list->Width() / 2, 4 * list->RowHeight() + 2});
    // Rows count from 0 and the pointer is two pixels inside row 4, one below the shown March, so
    // the release shows April.
    EXPECT_EQ(list->HotRow(), 4);
    driver_->ReleaseMouse();
    EXPECT_FALSE(IsVisiblePopupWindow(list));
    EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2015, 4, 1));
    EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2015, 3, 10));
    delete calendar;
  }
}

TEST_F(CalendarTest, DraggingBeyondTheMonthListScrollsItFasterTheFartherAway) {
  UseLocale("en-US");
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 3, 10));
  TkxMonthListBox* list = calendar->MonthList();
  driver_->PressMouse(calendar, Centre(calendar->MonthCaptionRect()));
  ASSERT_TRUE(IsVisiblePopupWindow(list));
  // Client rows of pixels end at ClientHeight - 1, so this is the first y below the list.
  const Integer below = list->ClientHeight();
  // The interval depends on how many whole rows the pointer is away: 0 rows give 500 ms, 1 gives
  // 250, 2 give 100, and 3 or more give 50. Above the list, -1 counts as the nearest distance too.
  const struct {
    Integer y;   // client y of the pointer
    Cardinal interval;
  } cases[] = {{below, 500}, {below + list->RowHeight(), 250}, {below + 2 * list->RowHeight(), 100},
               {below + 3 * list->RowHeight(), 50}, {below + 9 * list->RowHeight(), 50}, {-1, 500}};
  for (const auto& c : cases) {
    driver_->MoveMouseTo(list, {list->Width() / 2, c.y});
    EXPECT_TRUE(list->ScrollTimer()->Enabled()) << c.y;
    EXPECT_EQ(list->ScrollTimer()->Interval(), c.interval) << c.y;
    EXPECT_EQ(list->HotRow(), -1) << c.y;
  }
  // Three rows below: one month every 50 ms.
  driver_->MoveMouseTo(list, {list->Width() / 2, below + 3 * list->RowHeight()});
  // Read after the pointer has moved, so that only the timer's steps count: 200 ms at 50 ms each
  // make 4.
  const Integer top = list->TopIndex();
  Wait(200);
  EXPECT_EQ(list->TopIndex(), top + 4);
  // Inside, the timer stops; released outside with no hot row, the month stays.
  driver_->MoveMouseTo(list, {list->Width() / 2, 2});
  EXPECT_FALSE(list->ScrollTimer()->Enabled());
  driver_->MoveMouseTo(list, {list->Width() + 30, 2});
  // Beyond the side edge there is no hot row and no scrolling either; only positions above or
  // below the list scroll it.
  EXPECT_EQ(list->HotRow(), -1);
  EXPECT_FALSE(list->ScrollTimer()->Enabled());
  driver_->ReleaseMouse();
  EXPECT_FALSE(IsVisiblePopupWindow(list));
  // Scrolling moves just the list. Without a hot row at release the calendar still shows March,
  // however far the list went.
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2015, 3, 1));
}

// For June 100 the list opens on March to September, so two steps up bring January 100 to the top
// and April to the middle. For July 9999 two steps down bring December to the bottom and September
// to the middle.
TEST_F(CalendarTest, TheMonthListNeverScrollsPastTheYearRange) {
  UseLocale("en-US");
  const struct {
    TDateTime shown;
    Integer direction;   // -1 drag above, +1 below
    const char* edgeRow;   // the first row (above) or the last row (below) after scrolling
    const char* middle;
  } cases[] = {{EncodeDate(100, 6, 1), -1, "January 100", "April 100"},
               {EncodeDate(9999, 7, 1), 1, "December 9999", "September 9999"}};
  for (const auto& c : cases) {
    TkxCustomCalendar* calendar = NewCalendar(c.shown);
    TkxMonthListBox* list = calendar->MonthList();
    driver_->PressMouse(calendar, Centre(calendar->MonthCaptionRect()));
    const Integer y = c.direction < 0 ? -4 * list->RowHeight() : list->ClientHeight() + 4 * list->RowHeight();
    driver_->MoveMouseTo(list, {list->Width() / 2, y});
    // At four rows away the timer runs every 50 ms, so 20 ticks fall due where two steps reach the
    // edge. The other 18 must change nothing.
    Wait(1000);
    EXPECT_EQ(list->RowText(c.direction < 0 ? 0 : 6), c.edgeRow);
    EXPECT_EQ(list->RowText(3), c.middle);
    driver_->ReleaseMouse();
    EXPECT_EQ(calendar->ShownMonthStart(), c.shown);
    delete calendar;
  }
  // A row beyond the range shows nothing and cannot become hot.
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(100, 2, 1));
  TkxMonthListBox* list = calendar->MonthList();
  driver_->PressMouse(calendar, Centre(calendar->MonthCaptionRect()));
  // With February 100 in the middle row, row 0 would be November 99 and row 1 December 99. Row 2
  // is the first month in range.
  EXPECT_EQ(list->RowText(0), "");
  EXPECT_EQ(list->RowText(2), "January 100");
  driver_->MoveMouseTo(list, {list->Width() / 2, 2});
  EXPECT_EQ(list->HotRow(), -1);
  driver_->ReleaseMouse();
}

// Without years the list holds the twelve months of the shown year, and row 7 is August, so the
// pick gives August 2015.
TEST_F(CalendarTest, InMonthModeTheListPicksAMonthOfTheShownYearByClick) {
  UseLocale("en-US");
  TkxCustomCalendar* calendar = NewCalendar(EncodeDate(2015, 3, 10));
  calendar->SetYearsInMonthList(false);
  TkxMonthListBox* list = calendar->MonthList();
  // A full click this time: the list must stay open after the release, and a second click picks
  // the row.
  driver_->ClickAt(calendar, Centre(calendar->MonthCaptionRect()));
  ASSERT_TRUE(IsVisiblePopupWindow(list));
  EXPECT_FALSE(list->ShowsYears());
  EXPECT_EQ(list->RowCount(), 12);
  EXPECT_EQ(list->RowText(0), "January");
  EXPECT_EQ(list->RowText(11), "December");
  driver_->ClickAt(list, {list->Width() / 2, 7 * list->RowHeight() + 2});
  EXPECT_FALSE(IsVisiblePopupWindow(list));
  EXPECT_EQ(calendar->ShownMonthStart(), EncodeDate(2015, 8, 1));
}

TEST_F(CalendarTest, TheClockPaintsItsFaceAtItsTime) {
  auto* clock = new TkxClock(form_);
  clock->SetParent(form_);
  clock->SetBounds(10, 10, 80, 80);
  // White is the colour that handsAt takes as blank, so whatever else is painted counts as ink.
  clock->SetColor(clWhite);
  clock->SetTime(0);
  driver_->Settle();
  // Returns one flag for each of the 80 by 80 pixels, true where it is not white. Comparing two
  // such lists tells whether the clock looks the same at two times. The bounds must match the
  // clock's size.
  auto handsAt = [&](TDateTime Time) {
    clock->SetTime(Time);
    driver_->Settle();
    std::vector<bool> ink;
    for (Integer y = 0; y < 80; ++y)
      for (Integer x = 0; x < 80; ++x) ink.push_back(driver_->Pixel(clock, x, y) != 0xFFFFFFu);
    return ink;
  };
  const std::vector<bool> three = handsAt(0.125);   // 03:00
  const std::vector<bool> nine = handsAt(0.375);    // 09:00
  EXPECT_NE(three, nine);
  // Going back to 03:00 must give the very same picture, so nothing of the 09:00 hands may be left
  // behind.
  EXPECT_EQ(handsAt(0.125), three);
  EXPECT_EQ(driver_->Pixel(clock, 40, 40) != 0xFFFFFFu, true);   // the hands meet in the middle
  EXPECT_EQ(clock->MinuteDotColor(), clWindow);
}

}  // namespace
}  // namespace uitest
