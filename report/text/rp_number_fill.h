// Numbers a box cannot hold.  A number that its box cannot show whole is never shown in part (a
// part reads as another number: "1,234,567.89" cut to "1,234,567.8" or clipped to "234,567.89"):
// the page shows the fill mark in its place, '#' repeated as often as the box's room holds, and
// the report is told (TrpCustomReport::TellHiddenNumber).  Only a text that is one number as a
// whole, with its sign, brackets, currency sign, separators, percent sign and unit (IsNumberText,
// report/core/utilities/rp_text_utils.h), is filled; any other text keeps its clipping.
//
// Lengths are thousandths of a millimetre, measured on the layout's canvas with the text's font
// selected.  The room of a text that is not wrapped keeps kNumberEdgeAllowance free: the devices
// place a line up to that much off its measured place (the PDF widens a line by a hundredth of an
// inch before aligning it right and clips half a point inside a box's right edge), and a number
// that fits only without it would lose its edge on one of them.
#pragma once

#include <string>
#include <string_view>

#include "report/core/types/rp_types.h"
#include "report/core/utilities/rp_text_utils.h"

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
// Tells Component's main report that Value printed as the fill mark on the page being made.
void TellHiddenNumber(TrpComponent* Component, const std::string& Value);
