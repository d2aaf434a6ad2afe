// The one rule for a number a box cuts, in a measure of one unit a byte (a fixed-length field's, or
// columns of Latin text): what each box shows, and the fill fitted again to another room.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/strings/cp874.h"
#include "report/core/utilities/rp_number_cuts.h"

namespace {

Integer Bytes(std::string_view Part) { return static_cast<Integer>(Part.size()); }

std::string Shown(const TrpNumberFill& Fill) { return Fill.before + std::string(Fill.marks, '#') + Fill.after; }

TEST(NumberCuts, ABoxThatCutsANumberShowsTheMarkInItsPlace) {
  constexpr TAlignment left = taLeftJustify, right = taRightJustify, centre = taCenter;
  const struct {
    const char* what;
    std::string text;
    Integer room;
    TAlignment alignment;
    const char* shown;   // nullptr: the box cuts no number
  } cases[] = {
      {"fits", "Net 1,234.50", 12, left, nullptr},
      {"a number alone is the mark alone", "-1,234.50", 5, right, "#####"},
      {"a currency sign belongs to its number", "฿ 1,234.50", 6, left, "######"},
      // A word before the number: cut at the right end ("Net 1,2") or the left one ("234.50").
      {"cut at the right end", "Net 1,234.50", 7, left, "Net ###"},
      {"cut at the left end", "Net 1,234.50", 7, right, "Net ###"},
      {"cut at both ends", "Net 1,234,567.50 THB", 11, centre, "Net ### THB"},
      {"words on both sides", "Net 1,234,567.50 only", 12, left, "Net ### only"},
      // Fewer than three marks between words read as a sign ("Net # only"): the words the box
      // does not cut stay alone.
      {"too few marks between words", "Net 1,234,567.50 only", 11, left, "Net #######"},
      {"too few marks, centred", "Net 1,234,567.50 THB", 10, centre, "Net ## THB"},
      // The words the box does not cut stay when both sides do not fit with a mark.
      {"the words before stay", "Net 1,234.50 baht only", 8, left, "Net ####"},
      {"the words after stay", "sum of 1,234.50 baht", 8, right, "### baht"},
      {"no room for the words and a mark", "Net 1,234.50 baht", 6, centre, "######"},
      // The sign a display format writes before its word is the amount's: cut off, the amount
      // showed as a positive one.
      {"a sign before the word", "-Net 1,234.50", 10, right, "-Net #####"},
      {"a sign and its word beside two marks", "-Net 1,234.50", 7, right, "-Net ##"},
      {"only the word is cut", "Net 1,234.50", 10, right, nullptr},
      {"only the words after are cut", "1,234.50 baht only", 12, left, nullptr},
      // A number left wholly out is cut, whatever stands between it and the clip: the box read
      // as if it held no amount ("Total" alone, "Total du").
      {"left out behind a word the clip cuts", "Total due 1,234.50", 8, left, "########"},
      {"left out after the words that show", "Total 1,234.50", 6, left, "######"},
      {"left out before the words that show", "1,234.50 baht", 5, right, "#####"},
      {"left out past blanks", "Total   1,234.50 baht", 7, left, "#######"},
      {"two numbers cut", "1,234 x 5,678", 9, centre, "#########"},
      // Two amounts, one shown whole: the other is cut all the same ("OT 1,500.00 and bo" left
      // the 2,000.00 out; aligned right, "nd bonus 2,000.00" the 1,500.00).
      {"the second amount left out", "OT 1,500.00 and bonus 2,000.00", 18, left, "##################"},
      {"the first amount left out", "OT 1,500.00 and bonus 2,000.00", 17, right, "#################"},
      {"the first amount cut", "OT 1,500.00 and bonus 2,000.00", 24, right, "##### and bonus 2,000.00"},
      {"the second amount cut, words kept", "OT 1,500.00 and bonus 2,000.00", 27, left,
       "OT 1,500.00 and bonus #####"},
      {"both amounts shown, a word cut", "OT 1,500.00 and bonus 2,000.00 paid", 32, left, nullptr},
      {"a negative amount left out", "Paid 100.00 less (2,000.00)", 14, left, "##############"},
      // A hyphen joins an order and its amount: no sign.
      {"a hyphen is no sign", "SO-1,250.00", 7, left, "SO-####"},
      {"no number", "abcdefghijkl", 5, left, nullptr},
  };
  for (const auto& c : cases) {
    TrpNumberFill fill;
    const bool cut = FillCutNumber(Utf8ToCp874(c.text), c.room, 1, c.alignment, Bytes, fill);
    EXPECT_EQ(cut, c.shown != nullptr) << c.what;
    if (!cut || c.shown == nullptr) continue;
    EXPECT_EQ(Shown(fill), Utf8ToCp874(c.shown)) << c.what;
    EXPECT_LE(Bytes(Shown(fill)), c.room) << c.what;
  }
}

TEST(NumberCuts, AFillIsFittedAgainToAnotherRoom) {
  const struct {
    const char* what;
    std::string shown, hidden;
    Integer room;
    const char* refitted;
  } cases[] = {
      {"words before", "Net ######", "Net 1,234,567.89", 8, "Net ####"},
      {"words on both sides", "ยอด ### บาท", "ยอด 1,234.50 บาท", 14, "ยอด ###### บาท"},
      {"the mark alone", "####", "1,234.50", 6, "######"},
      {"no room beside the words", "Net ###", "Net 1,234.50", 4, "####"},
      {"a mark among the words", "No.#5 ###", "No.#5 1,234.50", 10, "No.#5 ####"},
  };
  for (const auto& c : cases) {
    const std::string shown = Utf8ToCp874(c.shown), hidden = Utf8ToCp874(c.hidden);
    EXPECT_EQ(Shown(RefitNumberFill(shown, hidden, '#', c.room, 1, Bytes)), Utf8ToCp874(c.refitted)) << c.what;
  }
}

}  // namespace
