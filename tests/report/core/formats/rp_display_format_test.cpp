// Display formats under the Thai regional settings and under settings with "," decimals: the
// texts below are worked out by hand from the settings (Buddhist-era years, the baht sign).
#include "report/core/formats/rp_display_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/format_settings.h"
#include "platform/os/locale/locale.h"

namespace {

// One value with the text expected from it under each of two settings; the name is used only to
// tell which row failed.
struct DisplayCase {
  const char* Name;
  TrpDataType DataType;
  const char* DisplayFormat;
  // Its type need not agree with DataType: the number 1 given as dtBoolean skips "Yes;No" and
  // prints as "1".
  Variant Value;
  std::string Thai;   // under th-TH
  std::string Comma;  // th-TH with "," decimals and "." thousands
};

// A date-time counts days, with the time as a fraction of a day, so the two can simply be added.
// The year 2026 prints as 2569, which is 2026 + 543.
TDateTime March4th2026(double TimeOfDay = 0) { return EncodeDate(2026, 3, 4) + TimeOfDay; }

// The table is built anew on each call because the dd-mmm row reads its month name from
// FormatSettings, so call this only once the locale is set. Index 2 is March, as the names count
// from 0. Two rows pin how halves round: 1234.5 without decimals gives 1,235, and the currency
// 1234.55 with one decimal gives 1,234.6.
std::vector<DisplayCase> DisplayCases() {
  const std::string baht(std::string_view("฿"_cp874));
  const double halfPastOne = EncodeTime(13, 30, 55, 0);
  return {
      {"true Yes;No", dtBoolean, "Yes;No", Variant(true), "Yes", "Yes"},
      {"false Yes;No", dtBoolean, "Yes;No", Variant(false), "No", "No"},
      {"true ;Not OK", dtBoolean, ";Not OK", Variant(true), "", ""},
      {"false ;Not OK", dtBoolean, ";Not OK", Variant(false), "Not OK", "Not OK"},
      {"false without ;", dtBoolean, "Done", Variant(false), "", ""},
      {"boolean unformatted", dtBoolean, "", Variant(false), "False", "False"},
      {"boolean of a number", dtBoolean, "Yes;No", Variant(1), "1", "1"},
      {"date, short date format", dtDate, "", Variant::FromDateTime(March4th2026()), "4/3/2569", "4/3/2569"},
      {"date-time c", dtDateTime, "c", Variant::FromDateTime(March4th2026(halfPastOne)), "4/3/2569 13:30:55",
       "4/3/2569 13:30:55"},
      {"time, long time format", dtTime, "", Variant::FromDateTime(halfPastOne), "13:30:55", "13:30:55"},
      {"date dd-mmm", dtDate, "dd-mmm-yy", Variant::FromDateTime(March4th2026()),
       "04-" + FormatSettings.ShortMonthNames[2] + "-69", "04-" + FormatSettings.ShortMonthNames[2] + "-69"},
      {"1234.5 $#,0.00", dtDouble, "$#,0.00", Variant(1234.5), baht + "1,234.50", baht + "1.234,50"},
      {"1234.5 $#,0 has no decimals", dtDouble, "$#,0;($#,0)", Variant(1234.5), baht + "1,235", baht + "1.235"},
      {"1234.5 #,0.00", dtDouble, "#,0.00", Variant(1234.5), "1,234.50", "1.234,50"},
      {"-1234.4 0.00 %", dtExtended, "0.00 %", Variant(-1234.4), "-1234.40 %", "-1234,40 %"},
      {"currency unformatted", dtCurrency, "", Variant(Currency::FromDouble(1234.5)), baht + "1,234.50",
       baht + "1.234,50"},
      {"currency #,0.0", dtCurrency, "#,0.0", Variant(Currency::FromDouble(1234.55)), "1,234.6", "1.234,6"},
      {"integer unformatted", dtInteger, "", Variant(1234), "1234", "1234"},
      {"a third unformatted", dtDouble, "", Variant(1.0 / 3), "0.333333333333333", "0,333333333333333"},
      {"zip code mask", dtString, "00000;0; ", Variant("10110"), "10110", "10110"},
      {"phone mask", dtString, "!\\(999\\)\\ 000\\-0000;0; ", Variant("5551234567"), "(555) 123-4567",
       "(555) 123-4567"},
      {"text unformatted", dtMemo, "", Variant("as it is"), "as it is", "as it is"},
      {"null number", dtDouble, "#,0.00", Null(), "", ""},
      {"null boolean", dtBoolean, "Yes;No", Null(), "", ""},
      {"variant", dtVariant, "#,0.00", Variant(1234.5), "", ""},
      {"graphic", dtGraphic, "", Variant("x"), "", ""},
  };
}

TEST(DisplayFormat, FormatUnderThaiAndCommaDecimalSettings) {
  // Must stand before the first DisplayCases() call, which already reads the settings.
  ScopedLocale thai("th-TH");
  for (const DisplayCase& c : DisplayCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TrpDisplayFormat::Class().Format(c.DisplayFormat, c.DataType, c.Value), c.Thai);
  }
  // Both separators change together, since a "," for decimals and thousands alike would make
  // 1234.5 print as "1,234,50". The date settings stay as they are, so the date rows expect the
  // same text in both columns.
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  for (const DisplayCase& c : DisplayCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TrpDisplayFormat::Class().Format(c.DisplayFormat, c.DataType, c.Value), c.Comma);
  }
}

TEST(DisplayFormat, FormatDisplayValueGoesThroughTheRegisteredClass) {
  // A descendant put in DisplayFormatClass formats everywhere; without a class nothing prints.
  class TUpperFormat : public TrpDisplayFormat {
   public:
    // Ignores the format and the data type, so angle brackets in a result prove that this override
    // was called.
    std::string Format(std::string_view, TrpDataType, const Variant& Value) const override {
      return "<" + Value.AsString() + ">";
    }
  };
  // DisplayFormatClass gets only the address of this local, so the object has to outlive every
  // call made through it.
  const TUpperFormat upper;
  rpDisplayFormatUnit.initialize();
  EXPECT_EQ(FormatDisplayValue("Yes;No", dtBoolean, Variant(true)), "Yes");
  DisplayFormatClass = &upper;
  EXPECT_EQ(FormatDisplayValue("", dtString, Variant("a")), "<a>");
  // Had the pointer to the local class stayed in use, the next result would be in angle brackets
  // instead of empty.
  rpDisplayFormatUnit.finalize();
  EXPECT_EQ(FormatDisplayValue("Yes;No", dtBoolean, Variant(true)), "");
}

// The list starts with a stray entry, so the counts checked below hold only if GetDisplayFormats
// clears the list first, even for a type that has no formats.
std::vector<std::string> FormatsOf(TrpDataType DataType) {
  TStringList list;
  list.Add("left from before");
  TrpDisplayFormat::Class().GetDisplayFormats(DataType, &list);
  std::vector<std::string> entries;
  for (Integer i = 0; i < list.Count(); ++i) entries.push_back(list.Strings(i));
  return entries;
}

// Each entry is a sample text, the character 1 and then the format that gives the sample.
TEST(DisplayFormat, ReadyMadeFormatsPerDataType) {
  const std::vector<std::string> dates = FormatsOf(dtDate);
  ASSERT_EQ(dates.size(), 9u);
  EXPECT_EQ(dates[0], "3/4/95\x01m/d/yy");
  // The literal is split after \x01 because a hex escape takes in all hex digits that follow:
  // "\x01d" would be the single character 0x1D. Formats starting with m, # or ; need no split.
  EXPECT_EQ(dates[3],
            "4-Mar-95 \x01"
            "d-mmm-yy");  // the sample's trailing blank is kept
  EXPECT_EQ(dates[4],
            "04-Mar-95 \x01"
            "dd-mmm-yy");
  const std::vector<std::string> dateTimes = FormatsOf(dtDateTime);
  // Two formats with date and time, then the nine date formats in the same order: 2 + 9 = 11. The
  // assertion also guards the index and the begin() + 2 below.
  ASSERT_EQ(dateTimes.size(), 11u);
  EXPECT_EQ(dateTimes[0], "3/4/95 1:30:55 PM\x01m/d/yy h:nn:ss AM/PM");
  EXPECT_EQ(std::vector<std::string>(dateTimes.begin() + 2, dateTimes.end()), dates);
  // The sample before the separator is empty because the part for true, ahead of the ";", is
  // empty.
  EXPECT_EQ(FormatsOf(dtBoolean).at(6), "\x01;Not OK");
  EXPECT_EQ(FormatsOf(dtTime).size(), 4u);
  EXPECT_EQ(FormatsOf(dtString).at(0), "Phone\x01!\\(999\\)\\ 000\\-0000;0; ");
  for (TrpDataType number : {dtInteger, dtSingle, dtDouble, dtExtended, dtCurrency, dtLongint, dtLargeInt}) {
    SCOPED_TRACE(number);
    ASSERT_EQ(FormatsOf(number).size(), 9u);
    EXPECT_EQ(FormatsOf(number)[1], "-1,234.40\x01#,0.00;-#,0.00");
  }
  // dtMemo and dtChar offer nothing, unlike dtString.
  for (TrpDataType none : {dtChar, dtVariant, dtBLOB, dtMemo, dtGraphic, dtNotKnown, dtGUID}) {
    EXPECT_TRUE(FormatsOf(none).empty()) << none;
  }
}

// Only the part before the first ";" counts, so "#,0;-#,0.00" gives 0. Every character after the
// point is counted, not just digits: "0.0 %" gives 3, for the 0, the blank and the percent sign.
TEST(DisplayFormat, DecimalsOf) {
  const std::pair<const char*, Integer> cases[] = {
      {"", 0},         {"#,0", 0},         {"#,0.00", 2}, {"$#,0.00;($#,0.00)", 2},
      {"0.0000;0", 4}, {"#,0;-#,0.00", 0}, {"0.", 0},     {"0.0 %", 3}};
  for (const auto& [format, decimals] : cases) EXPECT_EQ(TrpDisplayFormat::DecimalsOf(format), decimals) << format;
}

}  // namespace
