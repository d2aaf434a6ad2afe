#include "report/preview/window/rp_page_reading.h"

#include <algorithm>

#include "platform/classes/lists/string_list.h"
#include "report/core/pages/rp_page.h"
#include "report/output/draw_commands/rp_draw_text.h"

namespace {

// One text command's place (thousandths of a millimetre), text and index among the page's commands.
struct TPlacedText {
  Integer Top, Middle, Left;
  std::string Text;
  Integer Command;
};

std::string TextOf(const TrpDrawText& Command) {
  if (!Command.WordWrap()) return Command.Text();
  std::string text;
  TStrings* lines = Command.WrappedText();
  for (Integer i = 0; i < lines->Count(); ++i) text += (i > 0 ? "\n" : "") + lines->Strings(i);
  return text;
}

std::vector<TPlacedText> PlacedTexts(const TrpPage& Page, const TIsPageMark& IsMark) {
  std::vector<TPlacedText> texts;
  for (Integer i = 0; i < Page.GetDrawCommandCount(); ++i) {
    const auto* command = dynamic_cast<const TrpDrawText*>(Page.GetDrawCommands(i));
    if (command == nullptr || (IsMark && IsMark(command))) continue;
    std::string text = TextOf(*command);
    if (text.empty()) continue;
    texts.push_back({command->Top(), command->Top() + command->Height() / 2, command->Left(), std::move(text), i});
  }
  return texts;
}

}  // namespace

TPageReading ReadPage(const TrpPage* Page, const TIsPageMark& IsMark) {
  TPageReading read;
  if (Page == nullptr) return read;
  read.FirstLines.assign(std::size_t(Page->GetDrawCommandCount()), -1);
  std::vector<TPlacedText> texts = PlacedTexts(*Page, IsMark);
  std::stable_sort(texts.begin(), texts.end(), [](const TPlacedText& A, const TPlacedText& B) { return A.Top < B.Top; });
  Integer line = 0;
  for (std::size_t first = 0; first < texts.size();) {
    std::size_t end = first + 1;
    while (end < texts.size() && texts[end].Top < texts[first].Middle) ++end;
    std::stable_sort(texts.begin() + std::ptrdiff_t(first), texts.begin() + std::ptrdiff_t(end),
                     [](const TPlacedText& A, const TPlacedText& B) { return A.Left < B.Left; });
    for (std::size_t i = first; i < end; ++i) {
      read.FirstLines[std::size_t(texts[i].Command)] = line;
      read.Text += texts[i].Text + (i + 1 < end ? " " : "\n");
      line += Integer(std::count(texts[i].Text.begin(), texts[i].Text.end(), '\n'));
    }
    ++line;
    first = end;
  }
  return read;
}

std::string PageTextInReadingOrder(const TrpPage* Page, const TIsPageMark& IsMark) {
  return ReadPage(Page, IsMark).Text;
}

std::string ReadingLine(const std::string& Text, Integer Index) {
  std::size_t start = 0;
  for (Integer i = 0; i < Index && start != std::string::npos; ++i) {
    start = Text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start >= Text.size()) return {};
  return Text.substr(start, Text.find('\n', start) - start);
}
