// The encoders of the one-dimensional symbologies: data in, a pixel pattern out.
//
// A pattern holds one character per device pixel along the reading direction: '1' bar, '0'
// space; Postnet's '2' is a full-height bar and '1' a short one.  Module widths come from the
// unrounded narrow module in pixels (bar width in inches x resolution): a narrow element is
// round() of it, a wide element round() of it x the wide ratio, halves to even.
//
// Each encoder settles its data first (appends or replaces the check digit the symbology carries in
// its data; Code 128's automatic encoding rewrites it), so that encoding the settled data again
// leaves it as it is.  Data an encoder has no character for, or a symbol that would need more than
// kMaxBarPatternPixels pixels (or a module width that is not a finite number), gives no pattern and
// Ok false.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"
#include "report/core/types/rp_types.h"

inline constexpr std::size_t kMaxBarPatternPixels = 1000000;

// Code 128's control bytes in the data.
inline constexpr unsigned char kCode128Fnc3 = 201;
inline constexpr unsigned char kCode128Fnc2 = 202;
inline constexpr unsigned char kCode128Shift = 203;
inline constexpr unsigned char kCode128CodeC = 204;
inline constexpr unsigned char kCode128CodeB = 205;
inline constexpr unsigned char kCode128CodeA = 206;
inline constexpr unsigned char kCode128Fnc1 = 207;
inline constexpr unsigned char kCode128StartA = 208;
inline constexpr unsigned char kCode128StartB = 209;
inline constexpr unsigned char kCode128StartC = 210;

struct TrpBarCodeOptions {
  TrpBarCodeType Type = bcCode39;
  bool CalcCheckDigit = true;
  bool AutoEncode = false;
  double ModulePixels = 0;   // the narrow module in pixels, unrounded
  double WideBarRatio = 3;
};

struct TrpBarCodeEncoding {
  std::string Pattern;
  bool Ok = true;
  // Code 128's data fault: message 451-458 (0 none); Character is the byte message 453 names.
  Integer Message = 0;
  unsigned char Character = 0;
};

// Settles Data for Options.Type and encodes it.  Data is expected trimmed of nothing: blanks are
// characters of the symbologies that have them.
TrpBarCodeEncoding EncodeBarCode(const TrpBarCodeOptions& Options, std::string& Data);
// The 2- or 5-digit UPC/EAN supplement; empty for any other length or a non-digit.
std::string EncodeAddOn(std::string_view Code, double ModulePixels);
// Code 128's automatic choice of start, code sets and shifts: Data with its start, switch and
// shift bytes replaced by the shortest-looking choice (see the definition for the rules).
std::string Code128AutoEncode(std::string_view Data);

// Modulo-10 check digits over decimal digits: weights alternate FirstWeight and 4 - FirstWeight
// from the left (3: UPC-A, EAN-8, Interleaved 2 of 5; 1: EAN-13).
char WeightedCheckDigit(std::string_view Digits, Integer FirstWeight);
// UPC-E's six digits in the 11-digit UPC-A form (number system 0) whose check digit UPC-E carries.
std::string UpcEToUpcA(std::string_view SixDigits);
// The digit that makes the digit sum a multiple of 10 (Postnet).
char DigitSumCheckDigit(std::string_view Digits);
// MSI's modulo-10 (Luhn) check digit.
char MsiCheckDigit(std::string_view Digits);
