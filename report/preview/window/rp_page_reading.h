// What a screen reader reads of a page: its texts in reading order.  The page's text commands
// (labels, data-bound texts, calculations, memos: a word-wrapped one by its lines) are put into
// lines from the top down, a command starting a new line when its top lies below the middle of the
// line's first command, and each line's texts run from left to right, one blank apart; lines end
// with a line feed.  Code page 874.
#pragma once

#include <string>

class TrpPage;

std::string PageTextInReadingOrder(const TrpPage* Page);
