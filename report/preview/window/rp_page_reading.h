// What a screen reader reads of a page: its texts in reading order.  The page's text commands
// (labels, data-bound texts, calculations, memos: a word-wrapped one by its lines) are put into
// lines from the top down, a command starting a new line when its top lies below the middle of the
// line's first command, and each line's texts run from left to right, one blank apart; lines end
// with a line feed.  A command the caller names as a mark laid over the page (a search's highlight,
// which repeats a text of the page) is not read.  Code page 874.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpDrawCommand;
class TrpPage;

// Whether a command of the page is a mark laid over it rather than its own (none when empty).
using TIsPageMark = std::function<bool(const TrpDrawCommand*)>;

// The page read: its text, and for each of its draw commands (by index) the line of the text,
// 0-based, where the command's text starts; -1 for a command not read (no text, or an empty one).
// A memo's wrapped line N is line N of the text after the memo's first.
struct TPageReading {
  std::string Text;
  std::vector<Integer> FirstLines;
};

TPageReading ReadPage(const TrpPage* Page, const TIsPageMark& IsMark = {});
std::string PageTextInReadingOrder(const TrpPage* Page, const TIsPageMark& IsMark = {});
// Line Index (0-based) of a reading's text without its line feed; "" past the last.
std::string ReadingLine(const std::string& Text, Integer Index);
