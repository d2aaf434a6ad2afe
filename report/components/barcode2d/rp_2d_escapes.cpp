/*
 * Turns fixed-width digit fields into numbers, checking the length first; -1 can mark failure
 * because no valid field is negative.
 */
#include "report/components/barcode2d/rp_2d_escapes.h"

#include <cctype>

long EscapeDecimalField(const std::string& Text, std::size_t From, std::size_t Count) {
  if (From + Count > Text.size()) return -1;
  long value = 0;
  for (std::size_t i = From; i < From + Count; ++i) {
    // Without the cast a negative char would be undefined behaviour in isdigit.
    if (!std::isdigit(static_cast<unsigned char>(Text[i]))) return -1;
    value = value * 10 + (Text[i] - '0');
  }
  return value;
}

long EscapeHexField(const std::string& Text, std::size_t From) {
  if (From + 2 > Text.size()) return -1;
  long value = 0;
  for (std::size_t i = From; i < From + 2; ++i) {
    // Lowercasing lets one letter branch serve both cases: "4A" gives 4 * 16 + 10 = 74.
    const int ch = std::tolower(static_cast<unsigned char>(Text[i]));
    if (!std::isxdigit(ch)) return -1;
    value = value * 16 + (std::isdigit(ch) ? ch - '0' : ch - 'a' + 10);
  }
  return value;
}
