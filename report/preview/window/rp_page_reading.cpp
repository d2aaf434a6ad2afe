/*
 * Collects a page's text commands with their positions, sorts them by top, cuts the sorted run
 * into lines and sorts each line by its left edge; a null page or one without text gives an empty
 * string.
 */
#include "report/preview/window/rp_page_reading.h"

#include <algorithm>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "report/core/pages/rp_page.h"
#include "report/output/draw_commands/rp_draw_text.h"

namespace {

// One text command's place (thousandths of a millimetre) and text.
struct TPlacedText {
  Integer Top, Middle, Left;
  std::string Text;
};

std::string TextOf(const TrpDrawText& Command) {
  if (!Command.WordWrap()) return Command.Text();
  std::string text;
  TStrings* lines = Command.WrappedText();
  for (Integer i = 0; i < lines->Count(); ++i) text += (i > 0 ? "\n" : "") + lines->Strings(i);
  return text;
}

}  // namespace

std::string PageTextInReadingOrder(const TrpPage* Page) {
  if (Page == nullptr) return {};
  std::vector<TPlacedText> texts;
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
    const auto* command = dynamic_cast<const TrpDrawText*>(Page->GetDrawCommands(i));
    if (command == nullptr) continue;
    std::string text = TextOf(*command);
    if (text.empty()) continue;
    texts.push_back({command->Top(), command->Top() + command->Height() / 2, command->Left(), std::move(text)});
  }
  // The sort is stable, so commands with the same top keep their draw order until the sort by left
  // edge.
  std::stable_sort(texts.begin(), texts.end(), [](const TPlacedText& A, const TPlacedText& B) { return A.Top < B.Top; });
  std::string read;
  for (std::size_t first = 0; first < texts.size();) {
    // A line is measured against its first command alone: with top 1000 and height 400 the middle
    // is 1200, so a text at 1150 joins and one at 1200 starts the next line. Starting at first + 1
    // keeps the loop moving even when a command has no height.
    std::size_t end = first + 1;
    while (end < texts.size() && texts[end].Top < texts[first].Middle) ++end;
    std::stable_sort(texts.begin() + std::ptrdiff_t(first), texts.begin() + std::ptrdiff_t(end),
                     [](const TPlacedText& A, const TPlacedText& B) { return A.Left < B.Left; });
    for (std::size_t i = first; i < end; ++i) read += texts[i].Text + (i + 1 < end ? " " : "\n");
    first = end;
  }
  return read;
}
