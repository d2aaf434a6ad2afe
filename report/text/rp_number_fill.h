// Numbers a box cannot hold.  A number that its box cannot show whole is never shown in part (a
// part reads as another number: "1,234,567.89" cut to "1,234,567.8" or clipped to "234,567.89"):
// the page shows the fill mark in its place, '#' repeated as often as the box's room holds, and
// the report is told (TrpCustomReport::TellHiddenNumber).  A text that is one number as a whole,
// with its sign, brackets, currency sign, separators, percent sign and unit (IsNumberText,
// report/core/utilities/rp_text_utils.h), becomes the mark alone; a text with words whose number
// the box cuts (or leaves wholly out) keeps its words and shows the mark in the number's place ("Net
// ######", report/core/utilities/rp_number_cuts.h); a text whose every number shows keeps its
// clipping.
//
// Lengths are thousandths of a millimetre, measured on the layout's canvas with the text's font
// selected.  The room of a text that is not wrapped keeps kNumberEdgeAllowance free: the devices
// place a line up to that much off its measured place (the PDF widens a line by a hundredth of an
// inch before aligning it right and clips half a point inside a box's right edge), and a number
// that fits only without it would lose its edge on one of them.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/controls/control_types.h"
#include "report/core/types/rp_types.h"
#include "report/core/utilities/rp_text_utils.h"

class TStrings;
class TrpBorder;
class TrpComponent;
class TrpMeasuringCanvas;
struct TRect;

inline constexpr Integer kNumberEdgeAllowance = 254;

// The width a text of the print rectangle Rect has inside the left and right lines of Border.
Integer NumberRoom(const TRect& Rect, const TrpBorder* Border);
// Whether the one-line Text fits Room with the edge allowance.
bool NumberFits(TrpMeasuringCanvas& Measuring, std::string_view Text, Integer Room);
// The fill mark for a box of Room: as many '#' as fit with the edge allowance, at least one.
std::string NumberFillMark(TrpMeasuringCanvas& Measuring, Integer Room);
// The text a one-line box of Room aligned by Alignment shows for Text when it cuts a number of it,
// with the edge allowance; empty when it cuts none (Text shows, or keeps its clipping).
std::string CutNumberText(TrpMeasuringCanvas& Measuring, std::string_view Text, Integer Room, TAlignment Alignment);
// The lines of a word-wrapped box of Room that holds Text only up to Resume: when the box cuts a
// number there (one begun on its last line, or one wholly in the part left out of the paragraph
// its lines stop in),
// its last line shows the fill mark in the number's place, or is the mark alone; true then.  A
// text that is one number becomes the mark alone.
bool FillWrappedCutNumber(TrpMeasuringCanvas& Measuring, std::string_view Text, int Resume, Integer Room,
                          TStrings* Lines);
// Tells Component's main report that Value printed as the fill mark on the page being made.
void TellHiddenNumber(TrpComponent* Component, const std::string& Value);
