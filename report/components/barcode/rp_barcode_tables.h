// The character tables of the one-dimensional symbologies, as their published standards give them.
// Element strings read left to right; in the UPC/EAN, MSI and FIM tables a character is one module
// ('1' bar, '0' space); in the Interleaved 2 of 5, Code 39 and Codabar tables a character is one
// element, bars and spaces alternating from a bar, '1' wide and '0' narrow; the Code 128 table
// gives each value's six element widths in modules (bar first); Postnet's gives the five bars of a
// digit ('1' full height, '0' half height).
#pragma once

#include <array>
#include <string_view>

#include "platform/core/runtime/types.h"

// UPC/EAN digit sets: A (odd parity, left half), B (even parity, left half), C (right half).
enum class TrpUpcEanSet { A, B, C };
// The seven modules of Digit (0-9) in Set.
std::string_view UpcEanDigitModules(TrpUpcEanSet Set, Integer Digit);
// The sets of EAN-13's digits 2-7 chosen by its first digit, as six letters 'A'/'B'.
std::string_view Ean13LeftParities(Integer FirstDigit);
// The sets of UPC-E's six digits (number system 0) chosen by its check digit.
std::string_view UpcENumberSystem0Parities(Integer CheckDigit);
// The sets of the 2-digit supplement's digits chosen by its value mod 4.
std::string_view AddOn2Parities(Integer ValueMod4);
// The sets of the 5-digit supplement's digits chosen by the last digit of its weighted sum.
std::string_view AddOn5Parities(Integer SumDigit);

// Interleaved 2 of 5: the five elements of Digit ('1' wide).
std::string_view Interleaved2of5Elements(Integer Digit);

// Code 39: the nine elements of an upper-case character ("*" the start/stop); empty when the
// character has none.
std::string_view Code39Elements(char Character);
// Codabar: the seven elements of an upper-case character; empty when it has none.
std::string_view CodabarElements(char Character);

// Code 128: the element widths of values 0-105; kCode128Stop is the stop character's seven.
inline constexpr Integer kCode128ValueCount = 106;
std::string_view Code128Widths(Integer Value);
inline constexpr std::string_view kCode128Stop = "2331112";

// Postnet: the five bars of Digit, '1' a full bar.
std::string_view PostnetBars(Integer Digit);
// FIM A, B or C (upper-case letter): nine positions, '1' a bar; empty for any other letter.
std::string_view FimPositions(char Letter);
// MSI: the modules of a 0 bit and a 1 bit, the start and the stop.
inline constexpr std::string_view kMsiBit0 = "100";
inline constexpr std::string_view kMsiBit1 = "110";
inline constexpr std::string_view kMsiStart = "110";
inline constexpr std::string_view kMsiStop = "100100";
// UPC/EAN guards: the outer guard, the centre guard, UPC-E's end guard, the supplement's start and
// the separator between supplement digits.
inline constexpr std::string_view kUpcEanGuard = "101";
inline constexpr std::string_view kUpcEanCentre = "01010";
inline constexpr std::string_view kUpcEEndGuard = "010101";
inline constexpr std::string_view kAddOnStart = "1011";
inline constexpr std::string_view kAddOnSeparator = "01";
