// The tables of MaxiCode symbols: the code sets A to E and where codeword bits lie in the grid.
#pragma once

#include <cstdint>

inline constexpr int kMaxiCodeRows = 33;
inline constexpr int kMaxiCodeColumns = 30;
inline constexpr int kMaxiCodeSymbolCodewords = 144;

// kMaxiCodeModuleOfBit[6 × k + b]: the module (row × 30 + column) of bit b of symbol codeword k,
// bit 0 the most significant of the six.
extern const std::uint16_t kMaxiCodeModuleOfBit[6 * kMaxiCodeSymbolCodewords];
// The orientation modules that are always dark.
extern const std::uint16_t kMaxiCodeFixedDark[13];

// Code sets A to E (0 to 4).
enum TMaxiCodeSet { mcsA, mcsB, mcsC, mcsD, mcsE };
inline constexpr int kMaxiCodeSetCount = 5;

// The value (0..63) of character Ch in code set Set; -1 when the set has no such character.
int MaxiCodeSetValue(TMaxiCodeSet Set, unsigned char Ch);
