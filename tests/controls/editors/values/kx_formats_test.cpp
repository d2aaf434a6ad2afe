// The format controller: its masks, formats and currency format under th-TH and en-US and under
// overridden locale items, and its listeners told of "intl" and time changes through its message
// window.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "controls/editors/values/kx_format_builders.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Compares the texts that a format controller builds from the current format settings with
// expected ones. A test sets the locale or edits FormatSettings before it makes the controller,
// because the masks are compared straight after construction; a later change is looked for after
// Refresh or a broadcast. The constants and helpers below assemble the expected regular
// expressions and cut the plain part out of an extended mask. The listener tests run on a UI
// fixture, send their messages synchronously, then read counters, and take their listeners off
// before these go out of scope.
const std::string kDay = "([012]?[1-9]|[123]0|31)";
// Both patterns refuse zero. For days, an optional 0, 1 or 2 goes before 1 to 9, and 10, 20, 30
// and 31 are listed apart, so 07 and 29 pass while 0 and 00 do not; months work the same way up to
// 12.
const std::string kMonthNumber = "(0?[1-9]|1[012])";
// The first parenthesis closes the keyword group that the mask opened. After it comes an optional
// sign that needs one digit and takes up to four, as in +3 or -1234.
const std::string kSmartTail = ")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";

// The twelve names, each quoted, separated by "|".
std::string Alternatives(const std::string_view (&names)[12]) {
  std::string text;
  for (std::string_view name : names) text += (text.empty() ? "'" : "|'") + std::string(name) + "'";
  return text;
}

// The extended masks hold the plain mask first: "(" + plain + ")|(" keywords ...
std::string PlainPartOf(const std::string& extended) {
  // With "(\d)|('today'" the marker is found at 3, and two characters from index 1 give \d. A text
  // without the marker gives an empty result before front() is reached, so an empty mask can be
  // passed too.
  const size_t end = extended.find(")|('today'");
  return end == std::string::npos || extended.front() != '(' ? "" : extended.substr(1, end - 1);
}

TEST(FormatController, EnUsMasksAndFormats) {
  ScopedLocale locale("en-US");
  TkxFormatController controller;
  EXPECT_EQ(controller.ClassicDateMask, "!99/99/9999;1; ");
  EXPECT_EQ(controller.GeneratedDateMask, "!99/99/9999;1; ");
  EXPECT_EQ(controller.ClassicDateTimeMask, "!99/99/9999\\ 99:99:99\\ cc;1; ");
  const std::string_view names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string date = "(" + kMonthNumber + "|(" + Alternatives(names) + "))\\/" + kDay + "\\/\\d\\d\\d\\d";
  const std::string time = "(0?[1-9]|1[012])\\:[0-5]?\\d\\:[0-5]?\\d' '('AM'|'PM')?";
  EXPECT_EQ(PlainPartOf(controller.DateRegExprMask), date);
  // The blank stands outside the optional group, so this mask asks for it even when the time is
  // left out.
  EXPECT_EQ(PlainPartOf(controller.DateTimeRegExprMask), date + " ' '(" + time + ")?");
  EXPECT_TRUE(controller.DateRegExprMask.ends_with("|'eom'" + kSmartTail));
  EXPECT_TRUE(controller.DateTimeRegExprMask.ends_with("|'eom'|'now'" + kSmartTail));
  EXPECT_EQ(controller.DateDisplayFormat, "mm/dd/yyyy");
  EXPECT_EQ(controller.DateTimeDisplayFormat, "mm/dd/yyyy\" \"hh:nn:ss\" \"ampm");
  EXPECT_EQ(controller.DateEditText, "MM/dd/yyyy");
  EXPECT_EQ(controller.CurrencyText, "$,0.00;($,0.00)");
  EXPECT_EQ(controller.WeekStartDay, 0);   // Sunday
  EXPECT_EQ(controller.FirstWeekRule, 0);
  EXPECT_FALSE(controller.UsePlatformFormats);
  EXPECT_EQ(controller.TimeLayout.ItemList.front().Text, "12H");
}

TEST(FormatController, ThTHMasksAndFormats) {
  ScopedLocale locale("th-TH");
  TkxFormatController controller;
  EXPECT_EQ(controller.DateEditText, "dd/MM/yyyy");
  EXPECT_EQ(controller.ClassicDateMask, "!99/99/9999;1; ");
  // A 24-hour clock has no AM/PM part, so the blank and cc that en-US puts at the end are missing.
  EXPECT_EQ(controller.ClassicDateTimeMask, "!99/99/9999\\ 99:99:99;1; ");
  const std::string_view names[12] = {"ม.ค."_cp874, "ก.พ."_cp874,  "มี.ค."_cp874, "เม.ย."_cp874,
                                 "พ.ค."_cp874, "มิ.ย."_cp874, "ก.ค."_cp874,  "ส.ค."_cp874,
                                 "ก.ย."_cp874, "ต.ค."_cp874,  "พ.ย."_cp874, "ธ.ค."_cp874};
  const std::string date = kDay + "\\/(" + kMonthNumber + "|(" + Alternatives(names) + "))\\/\\d\\d\\d\\d";
  EXPECT_EQ(PlainPartOf(controller.DateRegExprMask), date);
  EXPECT_EQ(PlainPartOf(controller.DateTimeRegExprMask),
            date + " ' '(([01]?\\d|2[0-3])\\:[0-5]?\\d\\:[0-5]?\\d)?");
  EXPECT_EQ(controller.DateTimeDisplayFormat, "dd/mm/yyyy\" \"hh:nn:ss");
  EXPECT_EQ(controller.CurrencyText, "฿,0.00;-฿,0.00"_cp874);
  EXPECT_EQ(controller.TimeLayout.ItemList.front().Text, "24H");
}

TEST(FormatController, CurrencyFollowsTheLocalesLayouts) {
  const struct {
    // 0 puts the symbol before the amount and 1 after it; 2 and 3 do the same with a blank
    // between.
    const char* positive;
    // Codes 0 to 15 have a layout. 16 lies past them and leaves nothing after the semicolon.
    const char* negative;
    const char* format;
  } cases[] = {
      {"0", "0", "$,0.00;($,0.00)"},   {"0", "1", "$,0.00;-$,0.00"},    {"0", "2", "$,0.00;$-,0.00"},
      {"0", "3", "$,0.00;$,0.00-"},    {"0", "4", "$,0.00;(,0.00$)"},   {"0", "5", "$,0.00;-,0.00$"},
      {"0", "6", "$,0.00;,0.00-$"},    {"0", "7", "$,0.00;,0.00$-"},    {"0", "8", "$,0.00;-,0.00 $"},
      {"0", "9", "$,0.00;-$ ,0.00"},   {"0", "10", "$,0.00;,0.00 $-"},  {"0", "11", "$,0.00;$ ,0.00-"},
      {"0", "12", "$,0.00;$ -,0.00"},  {"0", "13", "$,0.00;,0.00- $"},  {"0", "14", "$,0.00;($ ,0.00)"},
      {"0", "15", "$,0.00;(,0.00 $)"}, {"0", "16", "$,0.00;"},          {"1", "1", ",0.00$;-$,0.00"},
      {"2", "1", "$ ,0.00;-$,0.00"},   {"3", "1", ",0.00 $;-$,0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.positive) + " " + c.negative);
    // A fresh scope in each round starts again from the en-US items, so a code set for one case
    // cannot leak into the next.
    ScopedLocale locale("en-US");
    SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICURRENCY, c.positive);
    SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_INEGCURR, c.negative);
    // The controller reads FormatSettings, which must be loaded again from the locale items just
    // changed.
    GetFormatSettings();
    EXPECT_EQ(TkxFormatController().CurrencyText, c.format);
  }
  ScopedLocale locale("en-US");
  // This symbol holds the two characters that a format reads as decimal point and thousand
  // separator, so they come out quoted. With no currency digits the amount ends at the point, as
  // ",0."
  SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, "Rs.,");
  SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICURRDIGITS, "0");
  GetFormatSettings();
  EXPECT_EQ(TkxFormatController().CurrencyText, "Rs'.'',',0.;(Rs'.'',',0.)");
  FormatSettings.CurrencyString.clear();
  EXPECT_EQ(TkxFormatController().CurrencyText, ";(,0.)");
}

// An era in either half empties the combined date-time items, whereas the date alone is emptied
// just by an era in the date pattern.
TEST(FormatController, AnEraEmptiesTheItemsMasksAndFormats) {
  const struct {
    const char* shortDate;
    const char* longTime;
    bool dateEmpty;
  } cases[] = {{"d/M/yyyy gg", "h:mm:ss", true}, {"g d/M/yyyy", "h:mm:ss", true}, {"d/M/yyyy", "h:mm g", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shortDate) + " " + c.longTime);
    ScopedLocale locale("en-US");
    FormatSettings.ShortDateFormat = c.shortDate;
    FormatSettings.LongTimeFormat = c.longTime;
    TkxFormatController controller;
    EXPECT_TRUE(controller.DateTimeLayout.ItemList.empty());
    EXPECT_EQ(controller.ClassicDateTimeMask, "");
    EXPECT_EQ(controller.DateTimeDisplayFormat, "");
    EXPECT_EQ(controller.DateLayout.ItemList.empty(), c.dateEmpty);
    EXPECT_EQ(controller.ClassicDateMask.empty(), c.dateEmpty);
    EXPECT_EQ(controller.DateDisplayFormat.empty(), c.dateEmpty);
    EXPECT_EQ(PlainPartOf(controller.DateRegExprMask).empty(), c.dateEmpty);
    // The table puts the era in exactly one half per case, so the time mask is empty when the date
    // is not.
    EXPECT_EQ(BuildRegExprMask(controller.TimeLayout, TkxFormatGroup::Time).empty(), !c.dateEmpty);
  }
}

TEST(FormatController, NamedMonthsAndLiterals) {
  ScopedLocale locale("en-US");
  FormatSettings.ShortDateFormat = "dd-MMM-yy";
  // The long name is changed and the short one kept, so Janvier in a mask shows that MMMM was
  // used, and its absence that MMM was.
  FormatSettings.LongMonthNames[0] = "Janvier";
  TkxFormatController controller;
  EXPECT_EQ(controller.ClassicDateMask, "!99\\-lll\\-99;1; ");
  EXPECT_EQ(controller.DateDisplayFormat, "dd\"-\"mmm\"-\"yy");
  EXPECT_EQ(controller.DateEditText, "dd-MMM-yy");
  const std::string months = PlainPartOf(controller.DateRegExprMask);
  EXPECT_NE(months.find("|('Jan'|'Feb'|"), std::string::npos) << months;
  EXPECT_EQ(months.find("Janvier"), std::string::npos);
  EXPECT_NE(months.find("'-'\\d\\d"), std::string::npos) << months;

  FormatSettings.ShortDateFormat = "MMMM d";
  // The controller already exists, so the edited settings reach its masks through Refresh.
  controller.Refresh();
  EXPECT_NE(controller.DateRegExprMask.find("|('Janvier'|'February'|"), std::string::npos);
  EXPECT_EQ(controller.DateEditText, "MMMM dd");
}

// A single d or capital M is doubled. Longer runs stay as they are, and case counts: in yyyy-m-D
// neither letter changes.
TEST(FormatController, DateEditTextDoublesLoneDaysAndMonths) {
  const struct {
    const char* format;
    const char* edit;
  } cases[] = {{"d/M/yyyy", "dd/MM/yyyy"}, {"dd/MM/yy", "dd/MM/yy"}, {"M.d.yy", "MM.dd.yy"},
               {"ddd d MMM", "ddd dd MMM"}, {"yyyy-m-D", "yyyy-m-D"}};
  for (const auto& c : cases) EXPECT_EQ(BuildDateEditText(c.format), c.edit) << c.format;
}

// A listener that counts what it is told.
struct FormatListener : IkxFormatListener {
  void FormatChanged() override { ++formatChanges; }
  int formatChanges = 0;
};
// Is added through the same AddListener call as a plain listener; the controller has to find the
// time interface by itself.
struct FormatAndTimeListener : FormatListener, IkxTimeChangeListener {
  void TimeChanged() override { ++timeChanges; }
  int timeChanges = 0;
};

class FormatControllerListeners : public uitest::UiTest {
 protected:
  // SendMessageA returns after the receiving windows have handled the message, so a test can read
  // its counters on the next line. For WM_SETTINGCHANGE the last parameter carries the section
  // name; WM_TIMECHANGE passes none.
  void Broadcast(UINT message, const char* section) {
    SendMessageA(HWND_BROADCAST, message, 0, reinterpret_cast<LPARAM>(section));
  }
  ScopedLocale locale_{"en-US"};
};

TEST_F(FormatControllerListeners, IntlTellsEachListenerOnceAndTheMasksFollow) {
  TkxFormatController controller;
  FormatListener plain;
  FormatAndTimeListener timed;
  controller.AddListener(&plain);
  controller.AddListener(&timed);
  controller.AddListener(&plain);   // ignored: already listening
  SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, "dd-MM-yyyy");

  Broadcast(WM_SETTINGCHANGE, "Intl");   // the section is compared exactly
  EXPECT_EQ(plain.formatChanges + timed.formatChanges, 0);
  EXPECT_EQ(controller.ClassicDateMask, "!99/99/9999;1; ");

  // While the application's updating is off, even the exact section name neither reloads
  // FormatSettings nor tells the listeners. It goes back on at once, since the next broadcast
  // depends on it.
  Application->SetUpdateFormatSettings(false);
  Broadcast(WM_SETTINGCHANGE, "intl");
  Application->SetUpdateFormatSettings(true);
  EXPECT_EQ(plain.formatChanges + timed.formatChanges, 0);
  EXPECT_EQ(FormatSettings.ShortDateFormat, "M/d/yyyy");

  Broadcast(WM_SETTINGCHANGE, "intl");
  EXPECT_EQ(plain.formatChanges, 1);
  EXPECT_EQ(timed.formatChanges, 1);
  EXPECT_EQ(timed.timeChanges, 0);
  EXPECT_EQ(FormatSettings.ShortDateFormat, "dd-MM-yyyy");
  EXPECT_EQ(controller.ClassicDateMask, "!99\\-99\\-9999;1; ");
  EXPECT_EQ(controller.DateEditText, "dd-MM-yyyy");
  EXPECT_TRUE(PlainPartOf(controller.DateRegExprMask).starts_with("([012]?[1-9]|[123]0|31)'-'"));
  // The listeners are declared after the controller and so are destroyed before it; taking them
  // off first keeps it from holding their addresses too long.
  controller.RemoveListener(&plain);
  controller.RemoveListener(&timed);
}

TEST_F(FormatControllerListeners, TimeChangesReachOnlyTimeChangeListeners) {
  TkxFormatController controller;
  FormatListener plain;
  FormatAndTimeListener timed;
  controller.AddListener(&plain);
  controller.AddListener(&timed);
  Broadcast(WM_TIMECHANGE, nullptr);
  EXPECT_EQ(timed.timeChanges, 1);
  EXPECT_EQ(plain.formatChanges + timed.formatChanges, 0);
  controller.RemoveListener(&timed);
  Broadcast(WM_TIMECHANGE, nullptr);
  EXPECT_EQ(timed.timeChanges, 1);
  controller.RemoveListener(&plain);
}

TEST_F(FormatControllerListeners, AnErrorInAListenerGoesToTheApplicationsHandler) {
  struct Failing : IkxFormatListener {
    void FormatChanged() override { throw EConvertError("no such format"); }
  } failing;
  TkxFormatController controller;
  controller.AddListener(&failing);
  EXPECT_TRUE(Application->UpdateFormatSettings());   // the application's default
  // The answer must be waiting before the broadcast, as the box opens inside that call.
  driver_->AnswerNextMessageBox(IDOK);
  Broadcast(WM_SETTINGCHANGE, "intl");
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript().back().Text, "no such format.");
  controller.RemoveListener(&failing);
}

// The first AddListener makes the window, the second reuses it, and removing the last listener
// destroys it. The handle is kept in a local so that it can still be tested once MessageWindow
// gives null.
TEST_F(FormatControllerListeners, TheMessageWindowLivesWhileListenersDo) {
  TkxFormatController controller;
  EXPECT_EQ(controller.MessageWindow(), nullptr);
  FormatListener first, second;
  controller.AddListener(&first);
  const HWND window = controller.MessageWindow();
  ASSERT_TRUE(IsWindow(window));
  controller.AddListener(&second);
  EXPECT_EQ(controller.MessageWindow(), window);
  controller.RemoveListener(&first);
  EXPECT_TRUE(IsWindow(window));
  controller.RemoveListener(&first);   // not listening any more: nothing happens
  EXPECT_EQ(controller.Listeners().size(), 1u);
  controller.RemoveListener(&second);
  EXPECT_EQ(controller.MessageWindow(), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormatControllerListeners, TheSingleControllerIsTheFirstMade) {
  TkxFormatController* single = GetFormatController();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(GetFormatController(), single);
  TkxFormatController another;
  EXPECT_EQ(GetFormatController(), single);
}

}  // namespace
