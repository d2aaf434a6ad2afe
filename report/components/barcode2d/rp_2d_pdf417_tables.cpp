#include "report/components/barcode2d/rp_2d_pdf417_tables.h"

#include <array>

namespace {

// The sub-mode tables of text compaction (ISO/IEC 15438, table of text compaction sub-modes):
// the character of each value 0..29; 0 marks the values that are latches and shifts, not
// characters (ll, ml, ps, as, pl, al).
// clang-format off
constexpr unsigned char kPdf417SubModeChars[kPdf417SubModeCount][30] = {
    // Alpha: A-Z, space, then ll 27, ml 28, ps 29.
    {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
     'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', ' ', 0, 0, 0},
    // Lower: a-z, space, then as 27, ml 28, ps 29.
    {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
     'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', ' ', 0, 0, 0},
    // Mixed: digits, & CR HT , : # - . $ / + % * = ^, pl 25, space, ll 27, al 28, ps 29.
    {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '&', '\r', '\t', ',', ':',
     '#', '-', '.', '$', '/', '+', '%', '*', '=', '^', 0, ' ', 0, 0, 0},
    // Punctuation: ; < > @ [ \ ] _ ` ~ ! CR HT , : LF - . $ / " | * ( ) ? { } ', al 29.
    {';', '<', '>', '@', '[', '\\', ']', '_', '`', '~', '!', '\r', '\t', ',', ':',
     '\n', '-', '.', '$', '/', '"', '|', '*', '(', ')', '?', '{', '}', '\'', 0},
};
// clang-format on

// The inverse tables: value of each character code per sub-mode, -1 when absent.
struct Pdf417TextIndex {
  std::array<std::array<signed char, 256>, kPdf417SubModeCount> Value{};
  constexpr Pdf417TextIndex() {
    for (auto& mode : Value) mode.fill(-1);
    for (int m = 0; m < kPdf417SubModeCount; ++m) {
      for (int v = 0; v < 30; ++v) {
        if (kPdf417SubModeChars[m][v] != 0) Value[m][kPdf417SubModeChars[m][v]] = static_cast<signed char>(v);
      }
    }
  }
};
constexpr Pdf417TextIndex kPdf417TextIndex;

}  // namespace

int Pdf417TextValue(TPdf417SubMode Mode, unsigned char Ch) { return kPdf417TextIndex.Value[Mode][Ch]; }

bool Pdf417TextCompactable(unsigned char Ch) {
  for (int m = 0; m < kPdf417SubModeCount; ++m) {
    if (kPdf417TextIndex.Value[m][Ch] >= 0) return true;
  }
  return false;
}
