#include "report/core/utilities/rp_number_cuts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/text/number_text.h"
#include "report/core/utilities/rp_text_utils.h"

namespace {

TrpNumberFill WholeRoom(Integer Room, Integer MarkWidth) { return TrpNumberFill{{}, std::max(Room / MarkWidth, 1), {}}; }

// Marks fewer than these beside the words on both sides of a number read as a sign ("ยอดค้าง # บาท"):
// the words on the side the box does not cut are kept alone first.
constexpr Integer kFewestMarksBetweenWords = 3;

// Before, marks and After when Room holds the words and at least Fewest marks beside them.
bool FillBeside(std::string_view Before, std::string_view After, Integer Room, Integer MarkWidth,
                const TrpTextWidth& Width, TrpNumberFill& Fill, Integer Fewest = 1) {
  const Integer marks = (Room - Width(Before) - Width(After)) / MarkWidth;
  if (marks < Fewest) return false;
  Fill = TrpNumberFill{std::string(Before), marks, std::string(After)};
  return true;
}

}  // namespace

bool FillCutNumber(std::string_view Text, Integer Room, Integer MarkWidth, TAlignment Alignment,
                   const TrpTextWidth& Width, TrpNumberFill& Fill) {
  const Integer total = Width(Text);
  if (total <= Room) return false;
  MarkWidth = std::max(MarkWidth, 1);
  if (IsNumberText(Text)) {
    Fill = WholeRoom(Room, MarkWidth);
    return true;
  }
  // The part of the text the box shows, measured from the text's start.
  Integer from = 0;
  if (Alignment == taRightJustify) from = total - Room;
  else if (Alignment == taCenter) from = (total - Room) / 2;
  const Integer to = from + Room;
  const std::u16string wide = Cp874ToUtf16(Text);   // one unit a byte
  const std::vector<std::pair<std::size_t, std::size_t>> spans = gdi::NumberSpans(wide);
  // A sign or bracket that begins the text before its words belongs to its first number ("-Net
  // 12,345.67", as a display format with a word writes a negative amount): cut off, the amount reads
  // as a positive one.
  const std::size_t lead = wide.find_first_not_of(u' ');
  std::vector<std::pair<std::size_t, std::size_t>> cut;
  for (const auto& [first, end] : spans) {
    const bool signBefore = first == spans.front().first && lead < first && gdi::IsNumberLeadMark(wide[lead]);
    const Integer start = Width(Text.substr(0, signBefore ? lead : first));
    const Integer stop = Width(Text.substr(0, end));
    // Every number the box does not show whole is cut: one the clip runs through, and one it leaves
    // wholly out (behind words it shows or cuts: "ค่าล่วงเวลา 1,500.00 และโ" left the bonus's
    // 2,000.00 out, nothing said).
    if (start < from || to < stop) cut.emplace_back(first, end);
  }
  if (cut.empty()) return false;
  if (cut.size() == 1) {
    const std::string_view before = Text.substr(0, cut[0].first), after = Text.substr(cut[0].second);
    // The words on both sides where the room holds them and a few marks ("Net ###### only"), else
    // those on the side the box does not cut (what showed before), else both with a mark.
    const bool between = !Trim(before).empty() && !Trim(after).empty();
    if (FillBeside(before, after, Room, MarkWidth, Width, Fill, between ? kFewestMarksBetweenWords : 1)) return true;
    if (Alignment == taLeftJustify && FillBeside(before, {}, Room, MarkWidth, Width, Fill)) return true;
    if (Alignment == taRightJustify && FillBeside({}, after, Room, MarkWidth, Width, Fill)) return true;
    if (FillBeside(before, after, Room, MarkWidth, Width, Fill)) return true;
  }
  Fill = WholeRoom(Room, MarkWidth);
  return true;
}

TrpNumberFill RefitNumberFill(std::string_view Shown, std::string_view Hidden, char Mark, Integer Room,
                              Integer MarkWidth, const TrpTextWidth& Width) {
  MarkWidth = std::max(MarkWidth, 1);
  std::size_t first = 0;
  // Where the two first differ the marks begin (a number never starts with a mark).
  while (first < Shown.size() && first < Hidden.size() && Shown[first] == Hidden[first]) ++first;
  std::size_t end = first;
  while (end < Shown.size() && Shown[end] == Mark) ++end;
  TrpNumberFill fill;
  if (end == first || !FillBeside(Shown.substr(0, first), Shown.substr(end), Room, MarkWidth, Width, fill))
    fill = WholeRoom(Room, MarkWidth);
  return fill;
}
