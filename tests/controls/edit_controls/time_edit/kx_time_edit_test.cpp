// The time edit under th-TH and en-US: digit correction per part, the designator typed by one
// letter, seconds read from 12-hour texts, an hour alone, the ends of the day with and without
// Circular, the 12-hour masks following the locale's PM designator, and an empty 12-hour editor
// whose step is refused quietly.
#include <gtest/gtest.h>

#include <string>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/time_edit/kx_time_edit.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class TimeEditTest : public UiTest, public ::testing::WithParamInterface<const char*> {
 protected:
  TimeEditTest() : locale_(GetParam()) {
    InitializeUnits(EditControlsUnits());
    NotifyLocaleChange();
    form_ = NewForm("F");
  }
  // The format controller hears of a change of the regional settings, as after the control panel.
  static void NotifyLocaleChange() {
    SendMessageA(GetFormatController()->MessageWindow(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
  }

  TkxTimeEdit* NewEdit(bool Use24Hours, TDateTime Time) {
    auto* edit = new TkxTimeEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 120, 21);
    edit->Properties()->SetUse24HourFormat(Use24Hours);
    edit->SetTime(Time);
    edit->SetFocus();
    return edit;
  }
  // Types Text at the 0-based caret position.
  void TypeAt(TkxTimeEdit* Edit, Integer Caret, const std::string& Text) {
    Edit->SetSelection(Caret, 1);
    driver_->Type(Text);
  }
  static std::string Am() { return FormatSettings.TimeAMString; }
  static std::string Pm() { return FormatSettings.TimePMString; }

  ScopedLocale locale_;
  TForm* form_;
};

constexpr TDateTime kHour = 1.0 / 24;

TEST_P(TimeEditTest, TypedDigitsAreCorrectedIntoTheirPartsRange) {
  TkxTimeEdit* edit = NewEdit(true, 0);
  EXPECT_EQ(edit->Text(), "00:00:00");
  TypeAt(edit, 3, "7");
  EXPECT_EQ(edit->Text(), "00:07:00");   // 7 over the first minute digit
  TypeAt(edit, 0, "3");
  EXPECT_EQ(edit->Text(), "03:07:00");   // 3 as first 24-hour digit
  TypeAt(edit, 0, "25");   // 23, then 5 as second digit: 25 is no hour, so 05
  TypeAt(edit, 6, "59");
  EXPECT_EQ(edit->Text(), "05:07:59");

  TkxTimeEdit* twelve = NewEdit(false, 10 * kHour);
  EXPECT_EQ(twelve->Text(), "10:00:00 " + Am());
  TypeAt(twelve, 0, "0");
  EXPECT_EQ(twelve->Text(), "01:00:00 " + Am());   // 0 over the 1 of "10"
  TypeAt(twelve, 1, "0");
  EXPECT_EQ(twelve->Text(), "01:00:00 " + Am());   // 00 is no 12-hour hour: the 0 is refused
  TypeAt(twelve, 9, "p");
  EXPECT_EQ(twelve->Text(), "01:00:00 " + Pm());   // one letter writes the designator
  EXPECT_NEAR(twelve->Time(), 13 * kHour, 1e-9);
}

TEST_P(TimeEditTest, SecondsFromTheTextAndAnHourAlone) {
  TkxTimeEdit* edit = NewEdit(false, 0.5 * kHour);
  EXPECT_EQ(edit->Text(), "12:30:00 " + Am());
  EXPECT_EQ(edit->GetValue().AsDouble(), 1800);   // 12 modulo 12 is 0
  edit->SetTime(13.5 * kHour);
  EXPECT_EQ(edit->GetValue().AsDouble(), 13 * 3600 + 1800);

  TkxTimeEdit* hour = NewEdit(true, 0);
  hour->Properties()->SetTimeFormat(tfHour);
  hour->SetText("07");
  EXPECT_NEAR(hour->Time(), 7 * kHour, 1e-9);
  EXPECT_NEAR(hour->TimeTextToEditValue("07").AsDouble(), 7 * kHour, 1e-9);
}

TEST_P(TimeEditTest, TheEndsOfTheDayAreRefusedUnlessCircular) {
  TkxTimeEdit* edit = NewEdit(true, 86399.0 / 86400);
  EXPECT_EQ(edit->Text(), "23:59:59");
  edit->SetSelection(7, 1);
  EXPECT_FALSE(edit->Spin(1));
  EXPECT_EQ(edit->Text(), "23:59:59");
  edit->Properties()->SetCircular(true);
  edit->SetSelection(7, 1);
  EXPECT_TRUE(edit->Spin(1));
  EXPECT_EQ(edit->Text(), "00:00:00");
  EXPECT_EQ(edit->SelStart(), 7);   // the part stepped stays selected
  // The designator toggles.
  TkxTimeEdit* twelve = NewEdit(false, 9 * kHour);
  twelve->SetSelection(9, 1);
  twelve->Spin(1);
  EXPECT_EQ(twelve->Text(), "09:00:00 " + Pm());
  twelve->Spin(1);
  EXPECT_EQ(twelve->Text(), "09:00:00 " + Am());
  // The fast buttons step hours by one hour.
  twelve->SetSelection(0, 1);
  twelve->Spin(3);
  EXPECT_EQ(twelve->Text().substr(0, 2), "10");
}

TEST_P(TimeEditTest, UpInAnEmpty12HourEditorIsRefusedQuietly) {
  TkxTimeEdit* edit = NewEdit(false, 0);
  edit->WriteDisplayedText("");
  const std::string empty = edit->Text();
  EXPECT_NO_THROW(driver_->PressKey(VK_UP));
  EXPECT_FALSE(edit->Spin(1));
  EXPECT_EQ(edit->Text(), empty);
}

TEST_P(TimeEditTest, TheTwelveHourMasksFollowThePmDesignator) {
  const std::string suffix(FormatSettings.TimePMString.size(), 'c');
  EXPECT_EQ(TimeEditMask(tfHourMinSec, false), "00:00:00 " + suffix + ";1;0");
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S2359, "PMX"));
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S1159, "AMX"));
  NotifyLocaleChange();
  EXPECT_EQ(TimeEditMask(tfHourMinSec, false), "00:00:00 ccc;1;0");
  EXPECT_EQ(TimeEditMask(tfHourMin, false), "00:00 ccc;1;0");
  EXPECT_EQ(TimeEditMask(tfHour, false), "00 ccc;1;0");
  EXPECT_EQ(TimeEditMask(tfHourMin, true), "00:00;1;0");
  TkxTimeEdit* edit = NewEdit(false, 15 * kHour);
  EXPECT_EQ(edit->Text(), "03:00:00 PMX");
}

// The form image holds the edit value; Time, read from it, is not written.
TEST_P(TimeEditTest, TheFormImageHoldsTheEditValueNotTheTime) {
  TkxTimeEdit* edit = NewEdit(true, 0.75);
  edit->SetName("T");
  std::string written = FormImageText(form_);
  EXPECT_NE(written.find(" EditValue = "), std::string::npos) << written;
  EXPECT_EQ(written.find(" Time = "), std::string::npos) << written;
  written.replace(written.find("object F:"), 9, "object G:");
  auto* read = dynamic_cast<TkxTimeEdit*>(ReadForm(written)->FindComponent("T"));
  ASSERT_NE(read, nullptr);
  EXPECT_DOUBLE_EQ(read->Time(), 0.75);
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeEditTest, ::testing::Values("th-TH", "en-US"),
                         [](const auto& Info) { return std::string(Info.param).substr(0, 2); });

}  // namespace
}  // namespace uitest
