// Random byte strings, rich in the characters the languages give meaning to, through the matcher,
// the markup routines, the number and date readers and the other text routines: each ends without
// a sanitizer finding, and only the date readers may raise (their conversion error).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "grid/foundation/markup/markup_rewrites.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/condition_matcher.h"
#include "grid/foundation/text/grid_dates.h"
#include "grid/foundation/text/grid_text_routines.h"
#include "grid/foundation/text/markup_colors.h"
#include "grid/foundation/text/markup_controls.h"
#include "grid/foundation/text/markup_tags.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/exceptions.h"
#include "tests/grid/pinned_locale.h"

namespace {

// Draws test input from a generator seeded with a fixed number, so with the same standard library
// each run gets the same texts and a failing round can be repeated.
class RandomText {
 public:
  explicit RandomText(unsigned seed) : random_(seed) {}

  // Up to `maxLength` pieces: single random bytes mixed with the languages' own tokens.
  std::string Next(int maxLength) {
    static const std::string tokens[] = {
        "<", ">", "\"", "&", "|", "^", ";", "*", "?", "\\", "!", "=", "/", ".", ",", "-", "E", " ", "\r", "\n",
        "<B>", "</B>", "<BR>", "&amp;", "&quot;", "&lt;", "<#", "<CONTROL ", "ID=\"", "TYPE=\"", "VALUE=\"",
        "WIDTH=\"", "PROP=\"", "|\\", "{\\", "(", ")", "12", "31/12/99", "Mc", " II"};
    std::string text;
    // The piece count is drawn once, in the initialiser, and may be 0, which gives an empty
    // string. Since tokens span several characters, the result can exceed `maxLength` bytes: two
    // "<CONTROL " pieces make 18.
    for (int i = std::uniform_int_distribution<int>(0, maxLength)(random_); i > 0; --i) {
      // About one piece in three is a raw byte from the full 0 to 255 range, so texts can hold
      // embedded zeros and bytes above 127.
      if (std::uniform_int_distribution<int>(0, 2)(random_) == 0)
        text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random_));
      else
        text += tokens[std::uniform_int_distribution<std::size_t>(0, std::size(tokens) - 1)(random_)];
    }
    return text;
  }

 private:
  // Every draw advances this state, so adding or reordering `Next` calls changes all later texts
  // of that test.
  std::mt19937 random_;
};

// Swallows `EConvertError` alone; any other exception leaves the call and fails the test.
template <typename Read>
void AllowConversionError(Read read) {
  try {
    read();
  } catch (const EConvertError&) {
  }
}

TEST(RandomInput, MatcherEndsOnAnyConditionAndValue) {
  PinnedLocale locale;
  RandomText random(1);
  for (int round = 0; round < 3000; ++round) {
    const std::string condition = random.Next(24);
    const std::string value = random.Next(24);
    MatchCondition(condition, value, false);
    MatchCondition(condition, value, true);
    MatchCore(condition, value);
    // Called without `AllowConversionError`, so text that is no date must not make it throw.
    TDateTime date = 0;
    ParseLocalDate(value, date);
  }
}

TEST(RandomInput, MarkupRoutinesEndOnAnyText) {
  RandomText random(2);
  for (int round = 0; round < 3000; ++round) {
    std::string text = random.Next(30);
    const std::string search = random.Next(3);
    StripMarkup(text);
    HighlightText(text, search, "B", false);
    HighlightText(text, search, "HI", true);
    const std::string removed = RemoveTagPairs(text, "B");
    // Upper-casing lets the search catch "<b>" too. Tags formed by the removal itself also count:
    // taking only the inner tag out of "<<B>B>" would leave "<B>" and fail here.
    EXPECT_EQ(UpperCase(removed).find("<B>"), std::string::npos) << text;
    const std::string prepared = PrepareMarkupForLayout(text);
    // `rest` is a view into `prepared`, and each pass shortens it: first up to the next '<', then
    // past the tag found there.
    for (std::string_view rest = prepared; !rest.empty();) {
      const std::size_t lt = rest.find('<');
      if (lt == std::string_view::npos) break;
      rest.remove_prefix(lt);
      const std::string_view tag = LeadingMarkupTag(rest);
      // With no complete tag at the front, the whole remainder is tried, so the recogniser also
      // meets unterminated input.
      const TMarkupTagInfo info = RecogniseMarkupTag(tag.empty() ? rest : tag);
      std::string value;
      FindMarkupAttribute(info.attributes, " COLOR", value);
      MarkupColor(value);
      BodyBackgroundColor(value);
      MarkupFontSize(value);
      QuotedValueAfterLetter(info.attributes, 'x');
      ReplaceDisplayEntities(info.attributes);
      // Guarantees progress: a tag drops its own length, at least one character, and an empty one
      // drops everything and ends the loop.
      rest.remove_prefix(tag.empty() ? rest.size() : tag.size());
    }
    HasControlTag(text);
    // At most two pieces, so the ID is often short and sometimes empty.
    const std::string id = random.Next(2);
    NextEditableControlID(text, id);
    GetControlProp(text, id);
    SetControlValue(text, id, random.Next(4));
  }
}

TEST(RandomInput, NumberDateAndTextRoutinesEndOnAnyText) {
  PinnedLocale locale;
  RandomText random(3);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = random.Next(20);
    NormalizeNumberText(text);
    NumberTextKind(text);
    CellTextKind(text, true);
    AllowConversionError([&] { ParseDateDMY(text); });
    AllowConversionError([&] { ParseDateMDY(text); });
    HasTwoDateSeparators(text);
    NameCaseText(text);
    DecodeWideCellText(text);
    CountOddCharRuns('"', text);
    UndoubleChar('"', text);
    TGridCoord cell;
    ParseCellAddress(text, cell);
  }
}

}  // namespace
