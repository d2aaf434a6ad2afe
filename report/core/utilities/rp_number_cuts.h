// Numbers a box cuts.  A box too narrow for its one line of text clips the line at one end (the
// right end of a left-aligned text, the left end of a right-aligned one) or both (a centred one).
// Where that cut falls inside a number, the part that shows reads as another number ("Net
// 1,234,567.89" clipped to "Net 1,234,56" or "234,567.89"): the box shows the fill mark in the
// number's place instead ("Net ######"), or, where its words leave no room for a mark, its whole
// room as the mark.  A text that is one number as a whole (IsNumberText) is the mark alone; a
// sign, currency sign or bracket belongs to its number (gdi::NumberSpans).  Every number the box
// does not show whole counts as cut, the clip running through it or leaving it wholly out, whatever
// other numbers the text holds; a clip that falls among words only, every number shown, keeps the
// clipping.
//
// One rule in any measure: the layout's thousandths of a millimetre, the report-text file's
// columns, a fixed-length field's bytes.  Width measures a part of the text in that measure, and
// widths add up (the platform's text widths do, docs/platform-gdi-text.md).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"
#include "platform/ui/controls/control_types.h"

using TrpTextWidth = std::function<Integer(std::string_view Part)>;

// What a box shows for a text whose number it cuts: Before, Marks fill marks, After.
struct TrpNumberFill {
  std::string before;
  Integer marks = 0;
  std::string after;
};

// Whether a box of Room, aligned by Alignment, cuts a number of Text (code page 874, one line); the
// fill it shows then, Marks as many as Room leaves of MarkWidth each beside the words kept (at least
// one), else Room's marks alone.
bool FillCutNumber(std::string_view Text, Integer Room, Integer MarkWidth, TAlignment Alignment,
                   const TrpTextWidth& Width, TrpNumberFill& Fill);

// The fill of Shown, a text that shows fill marks in the place of Hidden's number (the words kept
// before and after the marks: Mark repeated, where Shown first differs from Hidden), fitted to Room
// of another measure: as many marks as Room leaves beside those words, at least one, else Room's
// marks alone.
TrpNumberFill RefitNumberFill(std::string_view Shown, std::string_view Hidden, char Mark, Integer Room,
                              Integer MarkWidth, const TrpTextWidth& Width);
