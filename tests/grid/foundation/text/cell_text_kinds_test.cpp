// Cell text kinds, number text kinds and the number text cells convert from (with the text after
// it), under "," / "." and under the swapped separators.
#include "grid/foundation/text/cell_text_kinds.h"

#include <gtest/gtest.h>

#include "tests/grid/pinned_locale.h"

namespace {

// The prefix decides first: "=" makes a formula even with markup off, and a text starting with the
// encoded prefix stays wide text although "<B" follows it. Only a text without such a prefix is
// searched for markup, and then only when the flag allows it.
TEST(CellTextKind, PrefixesDecideBeforeMarkup) {
  using namespace std::string_literals;
  struct Case {
    // A std::string and not a const char*, because two rows hold a NUL byte that would end a C
    // string early and lose the "=" or "A" behind it.
    std::string text;
    bool markup;
    Integer kind;
  };
  const Case cases[] = {
      {"", true, ctkPlain},
      {"plain", true, ctkPlain},
      {"=A1+1", false, ctkFormula},
      {"{\\rtf1 x}", true, ctkRichText},
      {"a <B>b</B>", true, ctkMarkup},
      {"a <B>b</B>", false, ctkPlain},
      {"<I>x", true, ctkMarkup},
      {"x</", true, ctkMarkup},
      {"only <b>lower</b>", true, ctkMarkup},   // "</" is there
      {"<b>lower", true, ctkPlain},              // "<b>" alone is no markup
      {"|\\\0="s, true, ctkFormula},              // a wide text whose fourth character is "="
      {"|\\\0A"s, true, ctkWideText},
      {"|\\<B"s, true, ctkWideText},               // encoded text is never markup
      {"|\\", true, ctkWideText},
  };
  for (const Case& c : cases) EXPECT_EQ(CellTextKind(c.text, c.markup), c.kind) << c.text;
}

struct NumberCase {
  const char* text;
  Integer kind;
  const char* normalized;
  // A row that leaves this out still checks something: the number must then run to the end of the
  // text.
  const char* after = "";   // TextAfterNumber: where the number stops
};

// The three routines are checked independently, since a text can fail as a number and still yield
// one: "12 kg" is ntkNotANumber, yet it normalizes to "12" and leaves " kg".
void CheckNumbers(const NumberCase* begin, const NumberCase* end) {
  for (const NumberCase* c = begin; c != end; ++c) {
    EXPECT_EQ(NumberTextKind(c->text), c->kind) << "'" << c->text << "'";
    EXPECT_EQ(NormalizeNumberText(c->text), c->normalized) << "'" << c->text << "'";
    EXPECT_EQ(TextAfterNumber(c->text), c->after) << "'" << c->text << "'";
  }
}

// The kind judges the whole text strictly, while the normal form takes what it can: "(1,234.50)"
// is no number by kind, but its parenthesis becomes a minus sign and its comma goes, giving
// "-1234.50".
TEST(NumberText, KindsAndNormalFormWithCommaThousands) {
  PinnedLocale locale(',', '.');
  const NumberCase cases[] = {
      {"123", ntkInteger, "123"},
      {"-", ntkInteger, "-"},
      {"-12", ntkInteger, "-12"},
      {"1,234.5", ntkDecimal, "1234.5"},
      {"1,234,567", ntkNotANumber, "1234567"},
      {",234", ntkNotANumber, "234"},
      {"1.5E-3", ntkScientific, "1.5E-3"},
      {"-1E-5", ntkScientific, "-1E-5"},
      {"1e5", ntkScientific, "1e5"},
      {"1E-5-", ntkNotANumber, "1E-5-"},
      {"1E--5-", ntkNotANumber, "1E--5-"},
      {"1E5E", ntkNotANumber, "1E5E"},
      {"1.2.3", ntkNotANumber, "1.2.3"},
      {"E5", ntkNotANumber, "E5"},
      {"12-3", ntkNotANumber, "12-3"},
      {"", ntkNotANumber, ""},
      {"(1,234.50)", ntkNotANumber, "-1234.50", ")"},
      {"$ 12", ntkNotANumber, "12"},
      {"12 kg", ntkNotANumber, "12", " kg"},
      {"45 000", ntkNotANumber, "45", " 000"},
      {"4a5", ntkNotANumber, "4", "a5"},
      {"45,000.00 THB", ntkNotANumber, "45000.00", " THB"},
      {"  -$5  ", ntkNotANumber, "-5"},
      {"\t(7)\r\n", ntkNotANumber, "-7", ")"},   // control characters are cut at the ends like blanks
      {"abc", ntkNotANumber, "", "c"},
      {"N/A", ntkNotANumber, "", "A"},
  };
  CheckNumbers(std::begin(cases), std::end(cases));
}

TEST(NumberText, SwappedSeparatorsAreReadFromTheLocaleAtEachCall) {
  // With "." for thousands, "1.5E3" loses its point and becomes "15E3", while the comma of "1,5E3"
  // turns into the point of "1.5E3".
  PinnedLocale locale('.', ',');
  const NumberCase cases[] = {
      {"1.234,5", ntkDecimal, "1234.5"},
      {"1,5", ntkDecimal, "1.5"},
      {"1.234.567", ntkNotANumber, "1234567"},
      {"1,5E3", ntkScientific, "1.5E3"},
      {"1.5E3", ntkNotANumber, "15E3"},
  };
  CheckNumbers(std::begin(cases), std::end(cases));
}

}  // namespace
