/*
 * Checks text comparison against fixed expectations and against ICU itself. A table of code page
 * 874 pairs is run through the narrow and the wide comparison functions under both locales, then a
 * sort and a set of flag, length and error cases follow. The last test builds a list of short
 * ASCII texts and compares each with each, taking a collator opened directly as the reference for
 * both forms of CompareString. Results of CompareString are 1, 2 or 3 for less, equal and greater,
 * and 0 for failure.
 */
#include "platform/os/locale/collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/locale/locale.h"
#include "platform/os/locale/locale_tables.h"
#include "platform/os/files/os_error.h"

namespace {

// Reduces a result to its sign, as the table states signs and not sizes: 5 gives 1 - 0 = 1, and -3
// gives 0 - 1 = -1.
int Sign(Integer n) { return (n > 0) - (n < 0); }

struct Case {
  std::string_view a, b;
  int sensitive, insensitive;   // the sign of AnsiCompareStr and of AnsiCompareText
};

const Case kCases[] = {
    {"abc", "abc", 0, 0},
    {"abc", "ABC", -1, 0},                    // lower case first, equal without case
    {"a", "B", -1, -1},                       // letters before case
    {"B", "a", 1, 1},
    {"abc", "abd", -1, -1},
    {"ab", "abc", -1, -1},
    {"", "a", -1, -1},
    {"co-op", "coop", -1, -1},                // punctuation counts, before letters
    {"Zebra", "ก"_cp874, -1, -1},              // Latin before Thai
    {"เก"_cp874, "ขา"_cp874, -1, -1},           // by consonant, not by the leading vowel's byte
    {"ไก่"_cp874, "กา"_cp874, 1, 1},
    {"กา"_cp874, "ก่า"_cp874, -1, -1},          // a tone mark is a difference
    {"สมชาย"_cp874, "สมชาย"_cp874, 0, 0},
};

TEST(Collation, AnsiComparisonsInBothLocales) {
  for (const char* locale : {"th-TH", "en-US"}) {
    ScopedLocale scoped(locale);
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << locale << ": " << Cp874ToUtf8(c.a) << " / " << Cp874ToUtf8(c.b));
      EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.sensitive);
      EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.insensitive);
      EXPECT_EQ(Sign(AnsiCompareStr(c.b, c.a)), -c.sensitive);
      EXPECT_EQ(AnsiSameText(c.a, c.b), c.insensitive == 0);
      EXPECT_EQ(AnsiSameStr(c.a, c.b), c.sensitive == 0);
      const std::u16string wa = Cp874ToUtf16(c.a), wb = Cp874ToUtf16(c.b);
      EXPECT_EQ(Sign(WideCompareStr(wa, wb)), c.sensitive);
      EXPECT_EQ(Sign(WideCompareText(wa, wb)), c.insensitive);
      EXPECT_EQ(WideSameText(wa, wb), c.insensitive == 0);
    }
  }
}

TEST(Collation, SortsThaiNamesInDictionaryOrder) {
  ScopedLocale thai("th-TH");
  std::vector<std::string_view> names = {"ไพโรจน์"_cp874, "กมล"_cp874, "เกษม"_cp874, "ขวัญ"_cp874,
                                    "Somchai", "แก้ว"_cp874, "กฤษณ์"_cp874};
  std::sort(names.begin(), names.end(),
            [](std::string_view a, std::string_view b) { return AnsiCompareStr(a, b) < 0; });
  // เกษม stands under its consonant ก, after กฤษณ์, although its first byte is the vowel เ;
  // ไพโรจน์ stands under พ and so comes last.
  const std::vector<std::string_view> expected = {"Somchai", "กมล"_cp874, "กฤษณ์"_cp874, "เกษม"_cp874,
                                             "แก้ว"_cp874, "ขวัญ"_cp874, "ไพโรจน์"_cp874};
  EXPECT_EQ(names, expected);
}

TEST(Collation, CompareStringFlagsLengthsAndFailures) {
  ScopedLocale thai("th-TH");
  const std::string toned("ก่า"_cp874), plain("กา"_cp874);
  // A length of -1 means up to the null; lengths from 0 up count characters and may pass over a
  // null; -2 is refused. A result of 0 goes with an error code, while the other rows must leave
  // the code as it was set before the call.
  struct Call {
    LCID locale; DWORD flags; const char* s1; Integer n1; const char* s2; Integer n2;
    Integer result; DWORD error = ERROR_SUCCESS;
  };
  const Call calls[] = {
      {LOCALE_USER_DEFAULT, 0, "apple", -1, "APPLE", -1, CSTR_LESS_THAN},
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, "apple", -1, "APPLE", -1, CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE | SORT_STRINGSORT, "b", -1, "A", -1, CSTR_GREATER_THAN},
      {LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE, toned.c_str(), -1, plain.c_str(), -1, CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE, "a", -1, "A", -1, CSTR_LESS_THAN},   // case still counts
      {LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE | NORM_IGNORECASE, "a", -1, "A", -1, CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, 0, "abcX", 3, "abcY", 3, CSTR_EQUAL},                 // lengths cut
      {LOCALE_USER_DEFAULT, 0, "ab\0c", 4, "ab\0d", 4, CSTR_LESS_THAN},            // past a null
      {LOCALE_EN_US, 0, "a", -1, "b", -1, CSTR_LESS_THAN},
      {0x0411, 0, "a", -1, "b", -1, 0, ERROR_INVALID_PARAMETER},   // no such locale table
      {LOCALE_USER_DEFAULT, 0x40000000, "a", -1, "b", -1, 0, ERROR_INVALID_FLAGS},
      {LOCALE_USER_DEFAULT, 0, "a", -2, "b", -1, 0, ERROR_INVALID_PARAMETER},   // bad length
  };
  for (const Call& c : calls) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CompareStringA(c.locale, c.flags, c.s1, c.n1, c.s2, c.n2), c.result)
        << c.s1 << " / " << c.s2 << " flags " << c.flags;
    EXPECT_EQ(GetLastError(), c.error) << c.s1 << " / " << c.s2 << " flags " << c.flags;
  }
  // Thai, so the collator compares them; beyond any small buffer.
  const std::u16string longA(300, u'\u0E01'), longB = longA + u"b";
  // The first 300 characters agree and the 301st decides, so a comparison cut short would answer
  // equal.
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, longA.c_str(), -1, longB.c_str(), -1), CSTR_LESS_THAN);
  const std::string narrowA(300, '\xA1'), narrowB = narrowA + "b";
  EXPECT_EQ(AnsiCompareText(narrowB, narrowA), 1);
}

// Printable ASCII texts are compared without the collator; every answer must still be the
// collator's, in every locale table and for every strength flag.
std::vector<std::u16string> AsciiTexts() {
  // The empty text, 95 single characters, 13 x 13 = 169 pairs and 27 triples make 292 texts, so
  // 85264 comparisons for each locale and flag set.
  std::vector<std::u16string> texts = {u""};
  for (char16_t c = u' '; c <= u'~'; ++c) texts.push_back(std::u16string(1, c));
  // Pairs with both cases let a letter difference in second place meet a case difference in first:
  // "Aa" comes before "aB", since letters outrank case.
  const std::u16string pairs = u" -.0_~$aAbBzZ", triples = u"aA-";
  for (char16_t a : pairs)
    for (char16_t b : pairs) texts.push_back({a, b});
  for (char16_t a : triples)
    for (char16_t b : triples)
      for (char16_t c : triples) texts.push_back({a, b, c});
  return texts;
}

UCollator* ReferenceCollator(const char* localeId, DWORD flags) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(localeId, &status);
  // Gives punctuation a weight of its own at the first level; otherwise "co-op" and "coop" could
  // come out equal. ICU calls that take a status do nothing once it holds a failure, so one check
  // at the end covers them.
  ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  const bool ignoreCase = flags & NORM_IGNORECASE, ignoreAccents = flags & NORM_IGNORENONSPACE;
  // Primary looks at base letters, secondary adds accents, tertiary adds case. Ignoring accents
  // has to be asked first, because dropping them takes the primary level even when case is ignored
  // too.
  ucol_setStrength(collator, ignoreAccents ? UCOL_PRIMARY : ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
  // Primary strength drops case along with accents; the extra case level brings case back alone,
  // so "a" and "A" still differ.
  if (ignoreAccents && !ignoreCase) ucol_setAttribute(collator, UCOL_CASE_LEVEL, UCOL_ON, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << localeId;
  return collator;
}

TEST(Collation, AsciiTextsCompareAsTheCollatorDoes) {
  const std::vector<std::u16string> texts = AsciiTexts();
  const LCID locales[] = {LOCALE_TH_TH, LOCALE_EN_US};
  ASSERT_EQ(std::size(locales), kLocaleTableCount);
  for (LCID lcid : locales) {
    const LocaleTable* table = FindLocaleTable(lcid);
    ASSERT_NE(table, nullptr);
    for (DWORD flags : {DWORD{0}, NORM_IGNORECASE, NORM_IGNORENONSPACE, NORM_IGNORECASE | NORM_IGNORENONSPACE}) {
      UCollator* reference = ReferenceCollator(table->collation, flags);
      int mismatches = 0;
      for (const std::u16string& a : texts) {
        const std::string narrowA(a.begin(), a.end());
        for (const std::u16string& b : texts) {
          // The collator answers -1, 0 or 1; adding CSTR_EQUAL, which is 2, gives CompareString's
          // 1, 2 or 3.
          const Integer expected = ucol_strcoll(reference, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                static_cast<int32_t>(b.size())) + CSTR_EQUAL;
          const std::string narrowB(b.begin(), b.end());
          const Integer wide = CompareStringW(lcid, flags, a.data(), static_cast<Integer>(a.size()), b.data(),
                                              static_cast<Integer>(b.size()));
          const Integer narrow = CompareStringA(lcid, flags, narrowA.data(), static_cast<Integer>(narrowA.size()),
                                                narrowB.data(), static_cast<Integer>(narrowB.size()));
          // The counter moves on for mismatches alone, as && skips it otherwise; five are printed,
          // the rest just counted.
          if ((wide != expected || narrow != expected) && ++mismatches <= 5)
            ADD_FAILURE() << table->collation << " flags " << flags << ": \"" << narrowA << "\" / \"" << narrowB
                          << "\" gave " << narrow << " and " << wide << ", the collator " << expected;
        }
      }
      EXPECT_EQ(mismatches, 0);
      ucol_close(reference);
    }
  }
}

}  // namespace
