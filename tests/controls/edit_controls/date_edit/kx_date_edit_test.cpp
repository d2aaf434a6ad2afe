// The date edit on the fake clock: what an unparsable text becomes (deNoChange keeps the old value),
// the saved time (an empty text clears it with the value), the date-time mask's midnight and its
// corrected time digits, the bounds, a calendar choice of the shown date, the default buttons, and
// Thai years typed and shown in the popup.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "controls/edit_controls/calendar/kx_calendar_year_offset.h"
#include "controls/edit_controls/date_edit/kx_date_edit.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/message_beep.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

constexpr TDateTime kDateEditHalfPast2 = 14.5 / 24;

class DateEditTest : public UiTest {
 protected:
  DateEditTest() {
    InitializeUnits(EditControlsUnits());
    UseLocale("en-US");
    clock_.SetNow(EncodeDate(2015, 5, 13) + 0.75);
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 400, 300);
    other_ = new TEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(8, 100, 100, 21);
  }
  ~DateEditTest() override {
    CalendarYearOffset = 0;
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
  }

  void UseLocale(const char* Name) {
    locale_.reset();
    locale_ = std::make_unique<ScopedLocale>(Name);
    SendMessageA(GetFormatController()->MessageWindow(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
  }
  TkxDateEdit* NewEdit(TkxInputKind Kind, TDateTime Date) {
    auto* edit = new TkxDateEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 160, 21);
    edit->Properties()->SetInputKind(Kind);
    edit->SetDate(Date);
    edit->Properties()->OnEditValueChanged = NotifyEvent([this](TObject*) { ++valueChanges_; });
    driver_->Settle();
    return edit;
  }
  // Focuses the editor, replaces its text by typing and leaves it (validation on exit).
  void TypeAndLeave(TkxDateEdit* Edit, const std::string& Text) {
    Edit->SetFocus();
    Edit->SelectAllText();
    if (Text.empty()) driver_->PressKey(VK_DELETE);
    else driver_->Type(Text);
    other_->SetFocus();
    driver_->Settle();
  }

  std::unique_ptr<ScopedLocale> locale_;
  TForm* form_;
  TEdit* other_;
  int valueChanges_ = 0;
};

TEST_F(DateEditTest, AnUnparsableTextBecomesWhatDateOnErrorSays) {
  const TDateTime old = EncodeDate(2015, 3, 5);
  const struct {
    TDateOnError onError;
    TDateTime expected;   // NullDate: the editor is empty
  } cases[] = {
      {deToday, EncodeDate(2015, 5, 13)},
      {deNull, NullDate},
      // The old value stays (it used to become today, overwriting the user's date).
      {deNoChange, old},
  };
  for (const auto& c : cases) {
    TkxDateEdit* edit = NewEdit(ikStandard, old);
    edit->Properties()->SetDateOnError(c.onError);
    TypeAndLeave(edit, "no date");
    EXPECT_EQ(edit->GetDate(), c.expected) << int(c.onError);
    EXPECT_EQ(edit->Text(), c.expected == NullDate ? "" : DateToStr(c.expected)) << int(c.onError);
    delete edit;
  }
  // With a handler the handler decides: it keeps the error.
  TkxDateEdit* edit = NewEdit(ikStandard, old);
  edit->Properties()->OnValidate = [](TObject*, Variant&, std::string& ErrorText, bool& Error) {
    ErrorText = "mine";
    Error = true;
  };
  edit->SetFocus();
  edit->SelectAllText();
  driver_->Type("no date");
  try {
    edit->ValidateInput(true);
    ADD_FAILURE() << "no error";
  } catch (const EkxEditValidationError& e) {
    EXPECT_STREQ(e.what(), "mine");
  }
  EXPECT_EQ(edit->GetDate(), old);
}

// A text given by code that the classic mask cannot hold is read as given, as the standard input
// reads it: it was fitted into the mask first, from its right end, so the editor's own text of a
// date with a time, saved and given back, became no date (" 1/20/000 ") and "05/13/2015 12:00"
// became 1 May 1200.
TEST_F(DateEditTest, ATextTheClassicMaskCannotHoldIsReadAsGiven) {
  const TDateTime noon = EncodeDate(2015, 5, 13) + 0.5;
  TkxDateEdit* source = NewEdit(ikMask, noon);
  source->Properties()->SetSaveTime(false);
  const struct {
    TkxInputKind kind;
    std::string text;
    TDateTime expected;   // NullDate: no date
  } cases[] = {
      {ikMask, source->Text(), noon},   // "5/13/2015 12:00:00 PM"
      {ikStandard, source->Text(), noon},
      {ikMask, "05/13/2015 12:00", noon},
      {ikMask, "5/13/2015", EncodeDate(2015, 5, 13)},   // the mask holds it
      {ikMask, "no date", NullDate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TkxDateEdit* edit = NewEdit(c.kind, EncodeDate(2015, 3, 5));
    edit->Properties()->SetSaveTime(false);
    edit->SetText(c.text);
    EXPECT_EQ(edit->GetDate(), c.expected);
    delete edit;
  }
}

TEST_F(DateEditTest, SaveTimeKeepsTheTimeAndAnEmptyTextClearsIt) {
  const TDateTime value = EncodeDate(2015, 3, 5) + kDateEditHalfPast2;
  TkxDateEdit* edit = NewEdit(ikStandard, value);
  EXPECT_NEAR(edit->SavedTime(), kDateEditHalfPast2, 1e-9);
  TypeAndLeave(edit, "3/6/2015");
  EXPECT_NEAR(edit->GetDate(), EncodeDate(2015, 3, 6) + kDateEditHalfPast2, 1e-9);
  // An empty text is Null, and the saved time goes with it (it used to make 14:30 on day 0).
  TypeAndLeave(edit, "");
  EXPECT_TRUE(edit->GetEditValue().IsNull());
  EXPECT_EQ(edit->SavedTime(), 0);
  TypeAndLeave(edit, "3/7/2015");
  EXPECT_EQ(edit->GetDate(), EncodeDate(2015, 3, 7));

  TkxDateEdit* plain = NewEdit(ikStandard, value);
  plain->Properties()->SetSaveTime(false);
  plain->SetDate(value);
  TypeAndLeave(plain, "3/6/2015");
  EXPECT_EQ(plain->GetDate(), EncodeDate(2015, 3, 6));
  // SetDate of a date without time keeps the saved time.
  edit->SetDate(value);
  edit->SetDate(EncodeDate(2015, 4, 1));
  EXPECT_NEAR(edit->GetDate(), EncodeDate(2015, 4, 1) + kDateEditHalfPast2, 1e-9);
}

TEST_F(DateEditTest, TheDateTimeMaskShowsMidnightAndCorrectsTimeDigitsAsTheTimeEdit) {
  UseLocale("th-TH");   // a 24-hour clock
  TkxDateEdit* edit = NewEdit(ikMask, NullDate);
  edit->Properties()->SetKind(ckDateTime);
  EXPECT_EQ(edit->Properties()->InputKind(), ikMask);
  edit->Properties()->SetInputKind(ikMask);
  edit->SetFocus();
  driver_->Settle();
  const std::string text = edit->Text();
  ASSERT_GE(text.size(), 8u);
  EXPECT_EQ(text.substr(text.size() - 8), "00:00:00");
  EXPECT_EQ(text.find_first_of("0123456789"), text.size() - 8) << text;   // a blank date
  // 7 over the first minute digit is 07, as in the time edit.
  const Integer minute = Integer(text.size()) - 5;
  edit->SetSelection(minute, 1);
  driver_->Type("7");
  EXPECT_EQ(edit->Text().substr(text.size() - 8), "00:07:00");
}

TEST_F(DateEditTest, BoundsRefuseTypedDatesAndClampAnUnmodifiedEditor) {
  TkxDateEdit* edit = NewEdit(ikStandard, EncodeDate(2015, 2, 1));
  edit->Properties()->SetMinDate(EncodeDate(2015, 1, 1));
  edit->SetFocus();
  edit->SelectAllText();
  driver_->Type("12/1/2014");
  try {
    edit->ValidateInput(true);
    ADD_FAILURE() << "no error";
  } catch (const EkxEditValidationError& e) {
    EXPECT_STREQ(e.what(), "Value out of bounds");
  }
  EXPECT_EQ(edit->GetDate(), EncodeDate(2015, 2, 1));
  delete edit;

  TkxDateEdit* held = NewEdit(ikStandard, EncodeDate(2014, 12, 1));
  held->Properties()->SetMinDate(EncodeDate(2015, 1, 1));
  EXPECT_EQ(held->GetDate(), EncodeDate(2015, 1, 1));
  // MaxDate below MinDate: no bound at all.
  held->Properties()->SetMaxDate(EncodeDate(2014, 1, 1));
  EXPECT_FALSE(held->Properties()->IsValueBoundsDefined());
  TypeAndLeave(held, "12/1/2013");
  EXPECT_EQ(held->GetDate(), EncodeDate(2013, 12, 1));
}

TEST_F(DateEditTest, TheCalendarChoosesDatesAndChoosingTheShownDateChangesNothing) {
  TkxDateEdit* edit = NewEdit(ikRegExpr, EncodeDate(2015, 3, 5));
  int changes = 0;
  edit->Properties()->OnChange = NotifyEvent([&](TObject*) { ++changes; });
  valueChanges_ = 0;
  edit->SetFocus();
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(edit->IsPopupVisible());
  TkxPopupCalendar* calendar = edit->Calendar();
  EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2015, 3, 5));
  EXPECT_TRUE(calendar->TodayButton()->Visible());
  EXPECT_TRUE(calendar->ClearButton()->Visible());
  EXPECT_FALSE(calendar->NowButton()->Visible());
  driver_->PressKey(VK_RETURN);   // the date already shown
  driver_->Settle();
  EXPECT_FALSE(edit->IsPopupVisible());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(valueChanges_, 0);
  EXPECT_EQ(edit->CloseReason(), 4);
  // Another day: the value follows, once.
  driver_->PressKey(VK_F4);
  driver_->PressKey(VK_RIGHT);
  driver_->PressKey(VK_RETURN);
  driver_->Settle();
  EXPECT_EQ(edit->GetDate(), EncodeDate(2015, 3, 6));
  EXPECT_EQ(edit->Text(), "3/6/2015");
  EXPECT_EQ(changes, 1);
  // Escape cancels.
  driver_->PressKey(VK_F4);
  driver_->PressKey(VK_RIGHT);
  driver_->PressKey(VK_ESCAPE);
  driver_->Settle();
  EXPECT_EQ(edit->CloseReason(), 3);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2015, 3, 6));
}

TEST_F(DateEditTest, TheDefaultButtonsFollowTheKind) {
  TkxDateEdit* edit = NewEdit(ikRegExpr, NullDate);
  EXPECT_EQ(edit->Properties()->DateButtons(), (TDateButtons{btnClear, btnToday}));
  EXPECT_FALSE(edit->Properties()->IsDateButtonsStored());
  edit->Properties()->SetKind(ckDateTime);
  EXPECT_EQ(edit->Properties()->DateButtons(), (TDateButtons{btnClear, btnNow}));
  EXPECT_EQ(edit->Properties()->InputKind(), ikRegExpr);   // assigned by NewEdit
  edit->SetFocus();
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(edit->IsPopupVisible());
  TkxPopupCalendar* calendar = edit->Calendar();
  EXPECT_TRUE(calendar->NowButton()->Visible());
  EXPECT_TRUE(calendar->ClearButton()->Visible());
  EXPECT_TRUE(calendar->OkButton()->Visible());
  EXPECT_FALSE(calendar->TodayButton()->Visible());
  // Today (the popup was opened on a Null value) is selected; OK takes it with the editor's time.
  EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2015, 5, 13));
  calendar->TimeEdit()->SetTime(0.25);
  driver_->Click(calendar->OkButton());
  driver_->Settle();
  EXPECT_FALSE(edit->IsPopupVisible());
  EXPECT_NEAR(edit->GetDate(), EncodeDate(2015, 5, 13) + 0.25, 1e-6);
  // An explicit set is stored.
  edit->Properties()->SetDateButtons(TDateButtons{btnToday});
  EXPECT_TRUE(edit->Properties()->IsDateButtonsStored());
}

TEST_F(DateEditTest, ThaiYearsAreTypedAndShownWithTheOffset) {
  UseLocale("th-TH");
  CalendarYearOffset = 543;
  TkxDateEdit* edit = NewEdit(ikStandard, NullDate);
  TypeAndLeave(edit, "8/12/2569");
  EXPECT_EQ(edit->GetDate(), EncodeDate(2026, 12, 8));
  edit->SetFocus();
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(edit->IsPopupVisible());
  EXPECT_EQ(edit->Calendar()->ShownMonthStart(), EncodeDate(2026, 12, 1));
  EXPECT_EQ(edit->Calendar()->YearCaptionText(), "2569");
}

// The classic date mask: a typed date separator finishes the field it is typed in (a day or month
// of one digit takes a leading zero) and the caret goes to the next field, so a date typed with
// separators means what it says, as one typed with every digit does; a year typed short is refused
// with the editor's message.  A pasted date is taken as the same keys typed, but whole or not at
// all: where typing drops a key silently (no position left, a letter), the paste changes nothing
// and beeps ("3/4/20261" was held as 3 April 2026).
TEST_F(DateEditTest, DatesTypedOrPastedIntoTheMaskWithAndWithoutSeparators) {
  const struct {
    const char* locale;
    const char* typed;
    TDateTime expected;   // NullDate: refused as "Invalid Date", the old value kept
    bool pasteRefused = false;
  } cases[] = {
      {"en-US", "1/1/1900", EncodeDate(1900, 1, 1)},   {"en-US", "3/4/2026", EncodeDate(2026, 3, 4)},
      {"en-US", "03042026", EncodeDate(2026, 3, 4)},   {"en-US", "12/25/2026", EncodeDate(2026, 12, 25)},
      {"en-US", "3//4/2026", EncodeDate(2026, 3, 4)},  {"en-US", "3/4/26", NullDate},
      {"th-TH", "1/1/2443", EncodeDate(1900, 1, 1)},   {"th-TH", "3/4/2569", EncodeDate(2026, 4, 3)},
      {"th-TH", "03042569", EncodeDate(2026, 4, 3)},   {"th-TH", "3/4/69", NullDate},
      {"en-US", "3/4/20261", EncodeDate(2026, 3, 4), true},
      {"en-US", "3/4x/2026", EncodeDate(2026, 3, 4), true},
  };
  const TDateTime old = EncodeDate(2015, 3, 5);
  for (const bool pasted : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.locale) + (pasted ? " pasted " : " typed ") + c.typed);
      UseLocale(c.locale);
      CalendarYearOffset = std::string(c.locale) == "th-TH" ? 543 : 0;
      TkxDateEdit* edit = NewEdit(ikMask, old);
      ASSERT_EQ(edit->Properties()->InputKind(), ikMask);
      edit->SetFocus();
      edit->SelectAllText();
      const std::string shown = edit->GetDisplayedText();
      int changes = 0, beeps = 0;
      edit->Properties()->OnChange = [&](TObject*) { ++changes; };
      user::SetBeepListener([&](UINT) { ++beeps; });
      if (pasted) PasteInto(edit, c.typed);
      else driver_->Type(c.typed);
      user::SetBeepListener(nullptr);
      const bool refused = pasted && c.pasteRefused;
      if (refused) {
        EXPECT_EQ(edit->GetDisplayedText(), shown);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(beeps, 1);
        EXPECT_FALSE(edit->EditModified());
      }
      const TDateTime expected = refused ? old : c.expected;
      try {
        edit->ValidateInput(true);
        EXPECT_NE(expected, NullDate) << "not refused";
      } catch (const EkxEditValidationError& e) {
        EXPECT_EQ(expected, NullDate) << "refused";
        EXPECT_STREQ(e.what(), "Invalid Date");
      }
      EXPECT_EQ(edit->GetDate(), expected == NullDate ? old : expected);
      delete edit;
    }
}

// A date no calendar holds is refused by SetDate, naming it; the value stays.
TEST_F(DateEditTest, SetDateRefusesNaNAndDaysPastTheCalendar) {
  TkxDateEdit* edit = NewEdit(ikStandard, EncodeDate(2015, 3, 5));
  for (const TDateTime bad : {std::nan(""), 2958466.0, -693594.0}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(edit->SetDate(bad), EConvertError);
    EXPECT_EQ(edit->GetDate(), EncodeDate(2015, 3, 5));
  }
  try {
    edit->SetDate(std::nan(""));
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'NAN' is not a valid date");
  }
  edit->SetDate(EncodeDate(9999, 12, 31) + 0.5);
  EXPECT_EQ(edit->GetDate(), EncodeDate(9999, 12, 31) + 0.5);
}

}  // namespace
}  // namespace uitest
