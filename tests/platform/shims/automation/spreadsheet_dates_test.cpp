// Serial numbers of the two date systems, the number formats that make a number a date, and date
// texts.
#include <gtest/gtest.h>

#include "platform/core/dates/date_time.h"
#include "platform/shims/automation/spreadsheet_dates.h"

namespace {

// Checks the steps that decide whether a spreadsheet number is a date and which one: converting
// serials, recognising format codes and built-in format numbers, and parsing date texts. Expected
// values are TDateTime numbers, whole days with the time of day as the fraction. The two date
// systems differ in the day they count from, so the same serial means different dates.
TEST(SpreadsheetDates, SerialNumbersOfBothSystems) {
  struct Case {
    double serial;
    TDateSystem system;
    bool isDate;
    TDateTime expected;
  };
  // TDateTime day 0 is 30 December 1899, so 1 January 1900 is day 2 but serial 1: serials from 1
  // to 59 need one day added, and from 61 on the two agree. In the 1904 system 1462 days are
  // added: 43904 + 1462 = 45366, 15 March 2024. Serials below 1 stay a bare time in both systems.
  const Case cases[] = {
      {0.5, TDateSystem::Days1900, true, 0.5},                            // a time of day alone
      {1, TDateSystem::Days1900, true, EncodeDate(1900, 1, 1)},
      {59, TDateSystem::Days1900, true, EncodeDate(1900, 2, 28)},
      {60, TDateSystem::Days1900, true, EncodeDate(1900, 3, 1)},          // 29 February 1900 never was
      {61, TDateSystem::Days1900, true, EncodeDate(1900, 3, 1)},
      {45366.5, TDateSystem::Days1900, true, EncodeDate(2024, 3, 15) + 0.5},
      {2958465, TDateSystem::Days1900, true, EncodeDate(9999, 12, 31)},
      {2958466, TDateSystem::Days1900, false, 0},
      {-1, TDateSystem::Days1900, false, 0},
      {0.25, TDateSystem::Days1904, true, 0.25},
      {1, TDateSystem::Days1904, true, EncodeDate(1904, 1, 2)},
      {43904, TDateSystem::Days1904, true, EncodeDate(2024, 3, 15)},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a conversion that returns true without storing a
    // result is caught.
    TDateTime result = -1;
    EXPECT_EQ(SerialToDateTime(c.serial, c.system, result), c.isDate) << c.serial;
    if (c.isDate) {
      EXPECT_DOUBLE_EQ(result, c.expected) << c.serial;
    }
  }
}

TEST(SpreadsheetDates, FormatCodesThatShowDatesOrTimes) {
  // Elapsed-time brackets such as [h] count as time, while a locale prefix is skipped and the
  // letters after it decide.
  const char* dates[] = {"dd/mm/yyyy", "hh:mm:ss",     "[h]:mm",  "[mm]:ss",  "mmm",        "d/m/bbbb",
                         "[$-41E]d mmm yy;@", "ว/ด/ปปปป", "yyyy\"\"", "ee",     "General d"};
  for (const char* code : dates) EXPECT_TRUE(IsDateFormatCode(code)) << code;
  // Date letters do not count inside quotes or a colour name, nor after a backslash, underscore or
  // asterisk; an E before a sign is an exponent. Unclosed quotes and brackets hide the rest of the
  // code.
  const char* numbers[] = {"General", "0.00",        "0%",          "#,##0.00",  "0.00E+00", "0.0e-0",
                           "[Red]0.00", "\"day\" 0", "\\d0",        "_d0",       "*y0",      "0 \"บาท\"",
                           "[>100]0",  "\"unclosed", "[unclosed"};
  for (const char* code : numbers) EXPECT_FALSE(IsDateFormatCode(code)) << code;
}

TEST(SpreadsheetDates, BuiltInDateFormats) {
  // These numbers include both ends of each accepted range, and the refused ones below are mostly
  // their direct neighbours.
  for (std::uint32_t id : {14u, 17u, 22u, 27u, 36u, 45u, 47u, 50u, 58u, 71u, 81u}) EXPECT_TRUE(IsBuiltInDateFormat(id)) << id;
  for (std::uint32_t id : {0u, 9u, 13u, 23u, 26u, 37u, 44u, 48u, 49u, 59u, 70u, 82u, 164u})
    EXPECT_FALSE(IsBuiltInDateFormat(id)) << id;
}

TEST(SpreadsheetDates, DateTexts) {
  // Fractions of a second and a final Z are dropped, so 30.250 seconds reads as 30. 29 February
  // 1900 becomes 1 March, as serial 60 does.
  const std::pair<const char*, TDateTime> read[] = {
      {"2024-03-15", EncodeDate(2024, 3, 15)},
      {"2024-03-15 13:45:30", EncodeDate(2024, 3, 15) + EncodeTime(13, 45, 30, 0)},
      {"2024-03-15T13:45:30.250Z", EncodeDate(2024, 3, 15) + EncodeTime(13, 45, 30, 0)},
      {"00:00:30", EncodeTime(0, 0, 30, 0)},
      {"1900-02-29 12:00:00", EncodeDate(1900, 3, 1) + 0.5}};
  for (const auto& [text, expected] : read) {
    TDateTime result = -1;
    EXPECT_TRUE(ParseDateTimeText(text, result)) << text;
    EXPECT_DOUBLE_EQ(result, expected) << text;
  }
  // Fields need their full two digits, days must exist in their month, and anything left over
  // after the text refuses it.
  for (const char* text : {"", "2024-02-30", "2024-3-15", "24:00:00", "2024-03-15 9:00:00", "2024-03-15x", "Z"}) {
    TDateTime result;
    EXPECT_FALSE(ParseDateTimeText(text, result)) << text;
  }
}

}  // namespace
