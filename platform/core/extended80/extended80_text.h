// Decimal text to and from the 80-bit extended float, exactly: texts are read straight into the
// 10-byte form, correctly rounded to its 64-bit mantissa (ties to even), without passing through a
// double; values are written with the fewest significant digits that read back to the same bytes.
//
// Accepted text: an optional sign, decimal digits with an optional '.' fraction (at least one digit
// in all, so "1.", ".5" and "1.5" are numbers and "." is not), then an optional exponent: 'e' or 'E',
// an optional sign and at least one digit.  No blanks, separators or other characters.
//
// Written text: "-" for negative values (zero too), the significant digits with a '.' where needed,
// plain for decimal exponents -5 .. 20 ("1650", "999999999.99", "0.00001") and with an exponent
// otherwise ("1.5E-7", "1E25").  Infinities and NaNs are written "INF", "-INF" and "NAN"; they are not
// read back.  At most 21 significant digits are ever needed to single out a 64-bit mantissa.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/extended80/extended80.h"
#include "platform/core/numbers/float_decimal.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"

// Reads the longest number at the start of text into value; answers how many characters it took
// (0, and value unchanged, when the text does not start with a number).
std::size_t ScanExtended80(std::string_view text, Extended80& value);

// Reads a text that is one whole number; false (value unchanged) for anything else.
bool TextToExtended80(std::string_view text, Extended80& value);

// The shortest decimal text that reads back to the same value (to its canonical encoding for the
// non-canonical ones).
std::string Extended80ToText(const Extended80& value);

// --- Under regional settings, as the class library reads and writes its floats ---

// The digits of an 80-bit value as FloatToDecimal gives those of a double: the exact value correctly
// rounded to 18 significant digits (ties to even), then half away from zero to `precision` (1..18)
// significant digits and `decimals` decimals.  Infinities and NaNs give the special exponents.
void Extended80ToDecimal(TFloatRec& result, const Extended80& value, Integer precision, Integer decimals);

// FloatToStrF for an 80-bit value: the same layouts and rules (float_text.h), so that a value that is
// also a double writes the same text either way.
std::string Extended80ToStrF(const Extended80& value, TFloatFormat format, Integer precision, Integer digits);
std::string Extended80ToStrF(const Extended80& value, TFloatFormat format, Integer precision, Integer digits,
                             const TFormatSettings& settings);

// StrToFloat's syntax (blanks around, sign, the settings' decimal separator, exponent; no thousand
// separators), read exactly into the 80-bit form.  A magnitude beyond the 80-bit range fails; one
// below it reads as zero.
bool TryStrToExtended80(std::string_view s, Extended80& value);
bool TryStrToExtended80(std::string_view s, Extended80& value, const TFormatSettings& settings);
// Raises EConvertError "'<text>' is not a valid floating point value" where TryStrToExtended80 fails.
Extended80 StrToExtended80(std::string_view s);
Extended80 StrToExtended80(std::string_view s, const TFormatSettings& settings);
