/*
 * Checks the locale tables, the selection of one of them, and the settings record derived from it.
 * Items are read for the selected or a named locale, as values or into a caller's buffer. An
 * override lies over the selected locale's table and is seen by item reads at once, but reaches
 * the global FormatSettings when the settings are read again. Selection, overrides and
 * FormatSettings are shared by the program, so the tests that depend on them select a locale
 * first, often through a scope that puts the former state back.
 */
#include "platform/os/locale/locale.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"

namespace {

TEST(Locale, ItemsOfTheSelectedAndOfANamedLocale) {
  ScopedLocale english("en-US");
  struct Case { LCID locale; LCTYPE type; std::string_view expected; };
  // User and system default both mean the selected locale, here en-US. Name items are numbered in
  // a row, so December is the first month item plus 11. LOCALE_IDATE is 0 for month first and 1
  // for day first.
  const Case cases[] = {
      {LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, "M/d/yyyy"},
      {LOCALE_SYSTEM_DEFAULT, LOCALE_IDATE, "0"},
      {LOCALE_TH_TH, LOCALE_SSHORTDATE, "d/M/yyyy"},
      {LOCALE_TH_TH, LOCALE_IDATE, "1"},
      {LOCALE_TH_TH, LOCALE_SDATE, "/"},
      {LOCALE_TH_TH, LOCALE_STIME, ":"},
      {LOCALE_TH_TH, LOCALE_SDECIMAL, "."},
      {LOCALE_TH_TH, LOCALE_STHOUSAND, ","},
      {LOCALE_TH_TH, LOCALE_SCURRENCY, "฿"_cp874},
      {LOCALE_TH_TH, LOCALE_SMONTHNAME1 + 11, "ธันวาคม"_cp874},
      {LOCALE_TH_TH, LOCALE_SDAYNAME1 + 6, "อาทิตย์"_cp874},   // the seventh day item is Sunday
      {LOCALE_TH_TH | LOCALE_NOUSEROVERRIDE, LOCALE_SNAME, "th-TH"},
      {LOCALE_EN_US, LOCALE_IDEFAULTANSICODEPAGE, "874"},
  };
  for (const Case& c : cases) {
    // The flag is part of the item type, not of the locale.
    const LCID locale = c.locale & ~LOCALE_NOUSEROVERRIDE;
    // The table carries the flag in its locale column; here it moves to the item type, where the
    // call expects it.
    const LCTYPE type = c.type | (c.locale & LOCALE_NOUSEROVERRIDE);
    EXPECT_EQ(GetLocaleInfo(locale, type), std::string(c.expected)) << c.locale << " " << c.type;
  }
  EXPECT_FALSE(GetLocaleInfo(0x0411, LOCALE_SSHORTDATE));   // a locale the program has no table for
  EXPECT_FALSE(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x7777));
}

TEST(Locale, BufferFormAnswersSizesAndRefusesShortBuffers) {
  ScopedLocale thai("th-TH");
  char buffer[16];
  // A known filling, so that an untouched buffer can be told after the refused call.
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  // Eight characters of d/M/yyyy and the null; the 8 bytes offered next are one short.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, nullptr, 0), 9);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, 9), 9);
  EXPECT_STREQ(buffer, "d/M/yyyy");
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x7777, buffer, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  // A null buffer with a size is refused, unlike null with size 0, which asks for the length.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, nullptr, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLocaleInfoA(0x0411, LOCALE_SDATE, buffer, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Locale, FormatSettingsFollowTheTable) {
  ScopedLocale thai("th-TH");
  const TFormatSettings& fs = FormatSettings;
  EXPECT_EQ(fs.ShortDateFormat, "d/M/yyyy");
  EXPECT_EQ(fs.LongDateFormat, "d MMMM yyyy");
  EXPECT_EQ(fs.EraYearOffset, 543);
  EXPECT_EQ(fs.CurrencyString, "฿"_cp874);
  EXPECT_EQ(fs.NegCurrFormat, 1);
  EXPECT_EQ(fs.LongTimeFormat, "h:mm:ss");   // 24-hour clock: no AM/PM part
  EXPECT_EQ(fs.ShortTimeFormat, "h:mm");
  // The locale items start on Monday, so the seventh item has to land at index 0 and the first at
  // index 1.
  EXPECT_EQ(fs.LongDayNames[0], "อาทิตย์"_cp874);   // the class library's week starts on Sunday
  EXPECT_EQ(fs.ShortDayNames[1], "จ."_cp874);
  EXPECT_EQ(fs.LongMonthNames[0], "มกราคม"_cp874);
  EXPECT_EQ(fs.ShortMonthNames[11], "ธ.ค."_cp874);
  for (char separator : {fs.DateSeparator, fs.TimeSeparator, fs.DecimalSeparator, fs.ThousandSeparator})
    EXPECT_NE(separator, '\0');
}

// The class library's neutral settings are the en-US ones: the en-US table must give them back.
TEST(Locale, EnglishTableGivesTheNeutralSettings) {
  TFormatSettings fs;
  // Wrong values beforehand show that both fields are really written: the offset, for one, must go
  // from 99 to 0.
  fs.EraYearOffset = 99;
  fs.ShortDateFormat = "junk";
  GetLocaleFormatSettings(LOCALE_EN_US, fs);
  const TFormatSettings neutral;
  EXPECT_EQ(fs.ShortDateFormat, neutral.ShortDateFormat);
  EXPECT_EQ(fs.LongDateFormat, neutral.LongDateFormat);
  EXPECT_EQ(fs.ShortTimeFormat, neutral.ShortTimeFormat);
  EXPECT_EQ(fs.LongTimeFormat, neutral.LongTimeFormat);
  EXPECT_EQ(fs.LongDayNames, neutral.LongDayNames);
  EXPECT_EQ(fs.ShortDayNames, neutral.ShortDayNames);
  EXPECT_EQ(fs.LongMonthNames, neutral.LongMonthNames);
  EXPECT_EQ(fs.CurrencyString, neutral.CurrencyString);
  EXPECT_EQ(fs.EraYearOffset, 0);
}

TEST(Locale, OverridesBelongToTheSelectedLocaleOnly) {
  ScopedLocale thai("th-TH");
  EXPECT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
  EXPECT_TRUE(SetLocaleInfo(LOCALE_TH_TH, LOCALE_SSHORTDATE, "dd/MM/yyyy"));
  EXPECT_FALSE(SetLocaleInfo(LOCALE_EN_US, LOCALE_SDECIMAL, ","));
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), ",");
  EXPECT_EQ(GetLocaleInfo(LOCALE_TH_TH, LOCALE_SSHORTDATE), "dd/MM/yyyy");
  // The flag reads the table's own value past the override.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE), ".");
  EXPECT_EQ(GetLocaleInfo(LOCALE_EN_US, LOCALE_SDECIMAL), ".");
  EXPECT_EQ(FormatSettings.DecimalSeparator, '.');   // until the settings are read again
  GetFormatSettings();
  EXPECT_EQ(FormatSettings.DecimalSeparator, ',');
  EXPECT_EQ(FormatSettings.ShortDateFormat, "dd/MM/yyyy");
  // Selecting a locale starts from its plain table, so going away and back drops the decimal
  // comma.
  ASSERT_TRUE(SetLocale("en-US"));
  ASSERT_TRUE(SetLocale("th-TH"));
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), ".");
}

TEST(Locale, SelectionByNameAndScopedRestore) {
  ASSERT_TRUE(SetLocale("th-TH"));
  SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SLIST, ";");
  // Set by hand and differing from the override ";", so it can come back only if the scope keeps
  // the record itself and does not rebuild it from the locale.
  FormatSettings.ListSeparator = '|';
  {
    ScopedLocale english("EN_us");   // case and '_' do not matter
    EXPECT_EQ(LocaleName(), "en-US");
    EXPECT_EQ(GetUserDefaultLCID(), LOCALE_EN_US);
    EXPECT_EQ(GetThreadLocale(), LOCALE_EN_US);
    EXPECT_EQ(FormatSettings.ShortDateFormat, "M/d/yyyy");
    EXPECT_FALSE(SetLocale("fr-FR"));   // nothing changes
    EXPECT_EQ(LocaleName(), "en-US");
    EXPECT_THROW(ScopedLocale("xx-XX"), std::invalid_argument);
  }
  EXPECT_EQ(LocaleName(), "th-TH");
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SLIST), ";");
  EXPECT_EQ(FormatSettings.ListSeparator, '|');
  ASSERT_TRUE(SetLocale("th-TH"));
}

TEST(Locale, UnitSelectsTheThaiDefault) {
  // Starts from the other locale, so that th-TH can only come from initializing the unit.
  ASSERT_TRUE(SetLocale("en-US"));
  InitializeUnits({LocaleUnit});
  EXPECT_EQ(LocaleName(), "th-TH");
  EXPECT_EQ(FormatSettings.EraYearOffset, 543);
  FinalizeUnits();
}

}  // namespace
