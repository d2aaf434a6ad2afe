// The number fields of the escape sequences both symbols read in their data ("\065", "\X41",
// "\C900", "\G000001", "\E000003").
#pragma once

#include <cstddef>
#include <string>

// Decimal digits Text[From, From + Count) as a number; -1 when one of them is no digit or the text
// is too short.
long EscapeDecimalField(const std::string& Text, std::size_t From, std::size_t Count);
// Two hexadecimal digits at From as a number; -1 likewise.
long EscapeHexField(const std::string& Text, std::size_t From);
