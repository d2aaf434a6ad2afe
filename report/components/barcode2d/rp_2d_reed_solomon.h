// The Reed-Solomon check codewords of the two-dimensional symbols.  Data is the message polynomial
// with Data[0] the highest-degree coefficient; the CheckCount check codewords are written highest
// degree first, so that data followed by checks is a multiple of the generator polynomial, whose
// roots are a^1 .. a^CheckCount.
#pragma once

#include <cstdint>

// PDF417: the prime field of 929 elements, a = 3; CheckCount 2^(level + 1), level 0..8.
void Pdf417CheckCodewords(const std::uint16_t* Data, int Count, int CheckCount, std::uint16_t* Check);
// MaxiCode: GF(64) with the field polynomial x^6 + x + 1, a = x (2); CheckCount 10, 20 or 28.
void MaxiCodeCheckCodewords(const std::uint8_t* Data, int Count, int CheckCount, std::uint8_t* Check);
