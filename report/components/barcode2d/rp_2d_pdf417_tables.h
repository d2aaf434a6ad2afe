// The tables of PDF417 symbols: codeword patterns of the row clusters and the text compaction
// sub-modes.
#pragma once

#include <cstdint>

// kPdf417ClusterPatterns[k][v]: the 17-module pattern of codeword v in cluster 3 × k (rows 0, 1, 2
// modulo 3), most significant bit the first module, a set bit a dark module.
extern const std::uint32_t kPdf417ClusterPatterns[3][929];

// The sub-modes of text compaction, in the order a character's target sub-mode is looked for.
enum TPdf417SubMode { smAlpha, smLower, smMixed, smPunctuation };
inline constexpr int kPdf417SubModeCount = 4;

// The value (0..29) of character Ch in sub-mode Mode; -1 when the sub-mode has no such character.
int Pdf417TextValue(TPdf417SubMode Mode, unsigned char Ch);
// Whether text compaction can write Ch (some sub-mode has it).
bool Pdf417TextCompactable(unsigned char Ch);
