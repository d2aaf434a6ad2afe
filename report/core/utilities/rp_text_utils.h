// Text routines that the report library's objects, devices and dialogs share.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

class TMemoryStream;
class TStringList;
class TStrings;

// Clears List and adds every piece of Text before a ',' unchanged (an empty piece between two
// commas too); the rest after the last comma only when it is not empty.
void CommaTextToList(std::string_view Text, TStringList* List);
std::string RemoveChar(char Ch, std::string_view Text);
// The text up to and including the last path delimiter ('\' or '/'); "" when there is none.
std::string ExtractPathWithDelimiter(std::string_view FileName);
// Text cut or padded with blanks to exactly Width bytes: Alignment 1 pads on the left, 2 on both
// sides (the odd blank on the right), any other value (0, or a full justification) on the right.
std::string PadToWidth(std::string_view Text, Integer Width, Integer Alignment);
// Text (code page 874) is one number with its sign, brackets, currency sign, separators, percent
// sign and unit, blanks and line breaks around it aside (platform/gdi/text/number_text.h): a box
// that cannot show it whole shows the fill mark instead (report/text/rp_number_fill.h).
bool IsNumberText(std::string_view Text);
// Whether Text holds a number anywhere (gdi::NumberSpans), as it does wherever it holds a digit
// (ASCII or Thai): "Net 1,234.00", "SO-1,250.00"; told without converting the text.
bool HoldsNumber(std::string_view Text);
// In every item, the first '.' becomes the regional settings' decimal separator.
void ReplaceDotWithDecimalSeparator(TStrings* Strings);
// Clears Stream and writes List's lines, each ended by CR LF, without a terminating zero; nothing
// when either is nil.
void StringListToMemoryStream(TStrings* List, TMemoryStream* Stream);
// The platform's StrToDateTime (EConvertError on bad text).
double TextToDateTime(std::string_view Text);
// A version text as an integer of thousandths: "10.09" gives 10090, "4.21" 4210 (the leading
// digits and dots, at most 20; the first dot dropped, zeros appended until three digits follow
// its place).  EConvertError when no digit leads.
Integer VersionToInteger(std::string_view Text);
// Clears Strings and fills it with the page numbers of Text formatted "%8d" (each once, in
// numeric order, left-trimmed with TrimItems): digits make numbers, anything else ends one, and
// a '-' after a number makes a range up to the next number ("1,3,5-7", "5-3" gives 3 and 5), with
// only blanks between the dash and that number.  EConvertError for a number beyond the Integer
// range, a list naming over 100,000 distinct pages, or any other character inside a range (the
// message gives its code and 1-based position); Strings is unchanged then.  The work is bounded by
// the text's length and the pages named, however often a range repeats.
void ParsePageList(std::string_view Text, TStrings* Strings, bool TrimItems);
