// The condition matcher under a pinned locale (dd/mm/yyyy, "/", "," thousands, "." decimals): the
// language's cases with and without case sensitivity, connective chains, quoted connectives, and
// agreement with a literal (exponential) reading of the wildcard rule on random small inputs.
#include "grid/foundation/text/condition_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/float_text.h"
#include "tests/grid/pinned_locale.h"

namespace {

class ConditionMatcher : public ::testing::Test {
 protected:
  // A member, so that the locale is pinned before a test's body starts and stays pinned until it
  // ends; gtest builds a new fixture for each test.
  PinnedLocale locale_;
};

struct MatchCase {
  std::string condition;
  std::string value;
  bool ignoringCase;   // MatchCondition(..., false)
  bool withCase;       // MatchCondition(..., true)
};

// Each pair is matched twice, so a row states both outcomes; they differ only where letter case
// matters, as for ">b" on "C".
void CheckCases(const std::vector<MatchCase>& cases) {
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchCondition(c.condition, c.value, false), c.ignoringCase)
        << "'" << c.condition << "' on '" << c.value << "' ignoring case";
    EXPECT_EQ(MatchCondition(c.condition, c.value, true), c.withCase)
        << "'" << c.condition << "' on '" << c.value << "' with case";
  }
}

// Numbers are compared as numbers when both sides are numbers: "9" is not above "10", although it
// would sort above it as text. Dates come next, and byte order is the last resort.
TEST_F(ConditionMatcher, Comparisons) {
  // Exactly as long as the operand limit. In the row that uses it, the "z" and the "a" both fall
  // behind the cut, so the two sides are equal and ">=" holds; uncut, "a" would sort below "z" and
  // the row would fail.
  const std::string longOperand(255, 'b');
  CheckCases({
      {">10", "12", true, true},
      {">10", "1,234.5", true, true},   // the thousand separator goes
      {">10", "9", false, false},
      {">10", "10", false, false},
      {">=10", "10", true, true},
      {"<=5", "5", true, true},
      {"<5", "5", false, false},
      {"<5", "4.5", true, true},
      {"<5", "abc", false, false},       // byte-wise: "ABC" sorts above "5"
      {">5", "abc", true, true},
      {">01/02/2015", "15/02/2015", true, true},
      {">01/02/2015", "31/01/2015", false, false},
      {">=31/01/2015", "31/01/2015", true, true},
      {"<01/02/2015", "31/13/2015", false, false},   // no such date: compared as text
      {"x>5", "7", true, true},          // operators are found anywhere
      {"> 5", "7", true, true},
      {">\"b c\"", "bz", true, true},    // the operand ends at the blank: "b"
      {">m&<p", "n", true, true},        // two conditions: >m and <p
      {">m&<p", "q", false, false},
      {">=" + longOperand + "z", longOperand + "a", true, true},   // operands are cut to 255
      {">b", "C", true, false},          // with case "C" sorts below "b"
  });
}

// "*" takes any run of characters, also an empty one, while "?" needs exactly one. The pattern
// must use up the whole value: "abc" does not match "ab", and an empty pattern matches only an
// empty value.
TEST_F(ConditionMatcher, Wildcards) {
  CheckCases({
      {"a*", "abc", true, true},
      {"a*", "a", true, true},
      {"*c", "abc", true, true},
      {"*", "", true, true},
      {"?b?", "abc", true, true},
      {"?b?", "ab", false, false},
      {"a\\*", "a*", true, true},
      {"a\\*", "ab", false, false},
      {"a\\", "a", false, false},        // a "\" with nothing after it matches nothing
      {"*a*b*", "xxaxxbxx", true, true},
      {"*a*b*", "xxbxxaxx", false, false},
      {"ABC", "abc", true, false},
      {"abc", "ab", false, false},
      {"", "", true, true},
      {"", "a", false, false},
      {"=abc", "abc", true, true},
      {"==abc", "=abc", true, true},     // only the first "=" goes
      {"\"a b\"", "a b", true, true},    // the blank inside quotes stays, the quotes are skipped
      {" a b ", "ab", true, true},       // blanks outside quotes go
  });
}

// The "!" turns round the result of the whole pattern behind it, wildcards included: "a*" matches
// "abc", so "!a*" does not.
TEST_F(ConditionMatcher, Negation) {
  CheckCases({
      {"!abc", "abc", false, false},
      {"!abc", "abd", true, true},
      {"!a*", "abc", false, false},
      {"!a*", "bcd", true, true},
      {"!\"R&D\"", "R&D", false, false},   // a negated quoted connective is matched, not always true
      {"!\"R&D\"", "HR", true, true},
      {"!\"a^b\"", "a^b", false, false},
  });
}

// No connective binds tighter than another. For "a|b&c" on "a" the running result is true after
// "a|b" and false after "&c"; if "&" went first, the row would be true.
TEST_F(ConditionMatcher, ConnectivesFromLeftToRight) {
  CheckCases({
      {"a|b", "a", true, true},
      {"a|b", "b", true, true},
      {"a|b", "c", false, false},
      {"a;b", "b", true, true},
      {"a^b", "b", true, true},
      {"a|b&c", "a", false, false},        // (a or b) and c
      {"a*|b*&*c", "ac", true, true},
      {"a*&*b", "ab", true, true},
      {"a&b", "a&b", false, false},
      {"\"a&b\"", "a&b", true, true},
      {"\"a|b\"", "a|b", true, true},
      {"\"a;b\"|x", "a;b", true, true},
      {">1&<3|9", "9", true, true},        // (>1 and <3) or 9
      {">1&<3|9", "2", true, true},
      {">1&<3|9", "5", false, false},
      {"b|=a", "a", false, false},         // only the whole condition loses a leading "="
  });
}

// Uses TEST and not the fixture, because it pins a locale of its own. Read month first,
// "02/01/2015" is 1 February and so lies after 31 January.
TEST(ConditionMatcherLocale, SeparatorsAndDateOrderComeFromTheLocale) {
  PinnedLocale swapped('.', ',', "mm/dd/yyyy");
  EXPECT_TRUE(MatchCondition(">1,5", "1.234,5", false));
  EXPECT_FALSE(MatchCondition(">1.234,6", "1.234,5", false));
  EXPECT_TRUE(MatchCondition(">01/31/2015", "02/01/2015", false));
  EXPECT_EQ(PlainNumberText("1.234,5"), "1234.5");
}

TEST(ConditionMatcherParts, StripUnquotedSpacesAndParseLocalDate) {
  PinnedLocale locale;
  // The quotes themselves stay in the result, because later steps still need them to tell a quoted
  // blank or connective from a live one.
  EXPECT_EQ(StripUnquotedSpaces(" a \" b c \" d "), "a\" b c \"d");
  EXPECT_EQ(StripUnquotedSpaces("\"a\" b \"c"), "\"a\"b\"c");
  EXPECT_EQ(PlainNumberText("1,234.5"), "1234.5");

  struct Case {
    const char* text;
    bool ok;
    TDateTime date;
  };
  const Case cases[] = {
      {"15/02/2015", true, EncodeDate(2015, 2, 15)},
      {"1/2/15", true, EncodeDate(15, 2, 1)},     // a two-digit year is taken as written
      {"30/02/2015", false, 0},
      {"00/02/2015", false, 0},
      {"32/01/2015", false, 0},
      {"01/13/2015", false, 0},
      {"1/2", false, 0},
      {"1/2/3/4", false, 0},
      {"a/2/2015", false, 0},
      {"-1/2/2015", false, 0},
      {"1/2/70000", false, 0},
  };
  for (const Case& c : cases) {
    TDateTime date = -1;
    EXPECT_EQ(ParseLocalDate(c.text, date), c.ok) << c.text;
    // The date is compared only after a success; what a refused text leaves in the out parameter
    // is not checked here.
    if (c.ok) {
      EXPECT_EQ(date, c.date) << c.text;
    }
  }
}

// MatchCore read literally: "*" tries every tail of the value recursively, shortest first.
bool LiteralCompare(std::string_view condition, std::string_view value, char op) {
  // The first occurrence counts wherever it stands, so "x>5" reads its operand from the "5".
  // LiteralCore calls this only when the operator is present.
  std::size_t at = condition.find(op) + 1;
  const bool inclusive = at < condition.size() && condition[at] == '=';
  if (inclusive) ++at;
  while (at < condition.size() && condition[at] == ' ') ++at;
  // An opening quote is skipped and lets "&" and "|" into the operand. It does not protect blanks:
  // the operand of >"b c" is "b".
  bool quoted = at < condition.size() && condition[at] == '"';
  if (quoted) ++at;
  std::string operand;
  for (; at < condition.size() && operand.size() < 255; ++at) {
    if (condition[at] == ' ' || (!quoted && (condition[at] == '&' || condition[at] == '|'))) break;
    // Quotes met later switch the quoted state but are also kept in the operand; only one at its
    // very end is removed after the loop.
    if (condition[at] == '"') quoted = !quoted;
    operand += condition[at];
  }
  if (!operand.empty() && operand.back() == '"') operand.pop_back();
  // PlainNumberText writes "." as the decimal separator whatever the locale uses, so its result
  // has to be read with a point.
  TFormatSettings point;
  point.DecimalSeparator = '.';
  double v = 0, o = 0;
  // The sign tells where the value stands relative to the operand: above it is positive. The text
  // branch passes the operand first and therefore negates the result.
  int order = 0;
  TDateTime dv = 0, dop = 0;
  // Both sides must be numbers, or both dates, to be compared as such. For "<5" on "abc" only the
  // operand is a number, so the two are compared as text.
  if (TryStrToFloat(PlainNumberText(value), v, point) && TryStrToFloat(PlainNumberText(operand), o, point))
    order = v < o ? -1 : v > o ? 1 : 0;
  else if (ParseLocalDate(operand, dop) && ParseLocalDate(value, dv))
    order = dv < dop ? -1 : dv > dop ? 1 : 0;
  else
    order = -CompareStr(operand.substr(0, 255), value.substr(0, 255));
  // Equal sides satisfy only the forms with "=": on "5", ">=5" is true and ">5" is false.
  if (order == 0) return inclusive;
  return op == '>' ? order > 0 : order < 0;
}

bool LiteralCore(std::string_view condition, std::string_view value) {
  const bool hasGreater = condition.find('>') != std::string_view::npos;
  const bool hasLess = condition.find('<') != std::string_view::npos;
  // A missing operator counts as true here, which is why the later tests ask again whether the
  // operator is present before they trust the result.
  const bool greater = !hasGreater || LiteralCompare(condition, value, '>');
  const bool less = !hasLess || LiteralCompare(condition, value, '<');
  if (condition.find('^') != std::string_view::npos && (hasGreater || hasLess)) return greater || less;
  if (condition.find('&') != std::string_view::npos && hasGreater && hasLess) return greater && less;
  // A true comparison settles the answer. A false one does not: the condition goes on to the
  // wildcard loop, where the operator is an ordinary character.
  if (hasGreater && greater) return true;
  if (hasLess && less) return true;
  std::size_t p = 0, v = 0;
  bool negate = false, match = true;
  // Runs until both texts are used up or a step fails. If only the condition is used up, the last
  // branch fails, so "ab" does not match "abc".
  while (match && !(p == condition.size() && v == value.size())) {
    const char ch = p < condition.size() ? condition[p] : '\0';
    if (p < condition.size() && ch == '!') {
      // Set, not toggled, so a second "!" changes nothing. It consumes no character of the value
      // and acts only at the final return.
      negate = true;
      ++p;
    } else if (p < condition.size() && ch == '"') {
      ++p;
    } else if (p < condition.size() && ch == '*') {
      while (p < condition.size() && condition[p] == '*') ++p;
      match = false;
      // Starts with the empty tail and grows it down to v. For the value "abc" with v at 1 the
      // tails are "", "c" and "bc". The decrement inside the test lets the loop reach tail 0 with
      // an unsigned counter.
      for (std::size_t tail = value.size() + 1; tail-- > v && !match;)
        match = LiteralCore(condition.substr(p), value.substr(tail));
      // The recursive call has already judged the rest of both texts, so both positions move to
      // the end and the loop stops with its result.
      p = condition.size();
      v = value.size();
    } else if (p < condition.size() && ch == '?') {
      match = v < value.size();
      ++p;
      ++v;
    } else if (p < condition.size() && ch == '\\') {
      // Needs a character after the backslash. Without one the match fails, and p, now past the
      // end, is not used again.
      match = p + 1 < condition.size() && v < value.size() && condition[p + 1] == value[v];
      p += 2;
      ++v;
    } else {
      match = p < condition.size() && v < value.size() && ch == value[v];
      ++p;
      ++v;
    }
  }
  // Unequal means exactly one of the two is true: a match without "!", or a mismatch with it.
  return match != negate;
}

TEST_F(ConditionMatcher, AgreesWithTheLiteralRuleOnRandomSmallInputs) {
  // "*" and ">" stand here twice and so are drawn twice as often. There is no blank, so the blank
  // rules are left to the fixed cases.
  const std::string conditionChars = "ab12**?\\!\">><=&^/.";
  const std::string valueChars = "ab12/.";
  // The fixed seed gives the same inputs on each run, so a disagreement can be repeated.
  std::mt19937 random(42);
  // Lengths stay small because each "*" in the literal reading may try every tail, which
  // multiplies with the number of stars.
  std::uniform_int_distribution<int> conditionLength(0, 9);
  std::uniform_int_distribution<int> valueLength(0, 8);
  std::uniform_int_distribution<std::size_t> conditionChar(0, conditionChars.size() - 1);
  std::uniform_int_distribution<std::size_t> valueChar(0, valueChars.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string condition, value;
    for (int i = conditionLength(random); i > 0; --i) condition += conditionChars[conditionChar(random)];
    for (int i = valueLength(random); i > 0; --i) value += valueChars[valueChar(random)];
    ASSERT_EQ(MatchCore(condition, value), LiteralCore(condition, value))
        << "'" << condition << "' on '" << value << "'";
  }
}

}  // namespace
