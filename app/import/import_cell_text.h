// The one unwrapping every cell of an import file goes through before its column's grammar reads
// it, and the digits the import reads.  Texts are code page 874.
//
// A cell is taken without the blanks around it (bytes up to 0x20, as Trim cuts them: blanks, tabs,
// line breaks, control characters, NUL bytes, and the no-break space 0xA0 a pasted web page
// leaves); a whole cell ="..." (an exporter's way of keeping "0012" text) is its inner text,
// doubled quotes made one, without the blanks around that; and in the code columns (c0, c15-c18:
// codes, ID card and account numbers) a leading apostrophe, a spreadsheet's mark for text, is
// dropped.  Elsewhere an apostrophe is the text's own: a delimited file holds no text marks, and a
// name may begin with one ("'หนู' สมหญิง").
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

// The bytes a cell is trimmed of: bytes up to 0x20 and the no-break space 0xA0.
inline bool IsCellBlank(char c) {
  constexpr unsigned char kNoBreakSpace = 0xA0;
  const auto b = static_cast<unsigned char>(c);
  return b <= 0x20 || b == kNoBreakSpace;
}
std::string_view TrimCellBlanks(std::string_view Text);
// Whether the column is a code column, whose leading apostrophe is a text mark.
bool IsCodeColumn(Integer Col);
// The cell of column Col unwrapped (above): a view into Cell, or into Room.
std::string_view UnwrappedCell(std::string_view Cell, Integer Col, std::string& Room);

// Whether the text is the word, Latin letters compared without case (Word written in capitals).
bool IsWord(std::string_view Text, std::string_view Word);

// The length of the baht sign "฿" or the word "บาท" that Text begins with (the currency marks an
// amount may carry), 0 when it begins with neither.
std::size_t CurrencyMarkLength(std::string_view Text);

// Whether the text is a number a spreadsheet shortened to E notation, as it writes a long number
// in a column not formatted as text: digits, a decimal point or comma and digits or none, "E" (or
// "e"), a sign and digits ("3.1017E+12", "1E+15", "3,1017E+12"); its digits past the shown ones are
// gone.  The exponent's sign is what a spreadsheet always writes, and what no code such as "1E5" has.
bool IsENotation(std::string_view Text);

// Code page 874's Thai digits ๐ .. ๙.
bool IsThaiDigit(char c);
// The text with its Thai digits written as ASCII digits (a view into Text when it has none, else
// into Room).
std::string_view AsciiDigits(std::string_view Text, std::string& Room);
