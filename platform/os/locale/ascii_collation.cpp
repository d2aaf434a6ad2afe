#include "platform/os/locale/ascii_collation.h"

#include <array>
#include <string_view>

namespace {

// Printable ASCII in the collators' letter order, each letter once in lower case: spaces and
// punctuation, symbols, currency, digits, letters.
constexpr std::string_view kLetterOrder =
    " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";

constexpr char kFirst = ' ', kLast = '~';

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The letter weight of every printable character (its place in kLetterOrder, one for both cases).
constexpr std::array<unsigned char, kLast - kFirst + 1> kWeights = [] {
  std::array<unsigned char, kLast - kFirst + 1> weights{};
  for (char c = kFirst; c <= kLast; ++c)
    weights[static_cast<std::size_t>(c - kFirst)] = static_cast<unsigned char>(kLetterOrder.find(Lower(c)));
  return weights;
}();
static_assert(kLetterOrder.size() == kLast - kFirst + 1 - 26, "every printable character once, letters in one case");

template <typename Char>
bool Printable(const Char* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (s[i] < static_cast<Char>(kFirst) || s[i] > static_cast<Char>(kLast)) return false;
  return true;
}

int Sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

template <typename Char>
std::optional<int> CompareAsciiTexts(const Char* s1, std::size_t n1, const Char* s2, std::size_t n2,
                                     bool CaseMatters) {
  if (!Printable(s1, n1) || !Printable(s2, n2)) return std::nullopt;
  const std::size_t common = n1 < n2 ? n1 : n2;
  int firstCaseDifference = 0;
  for (std::size_t i = 0; i < common; ++i) {
    const char a = static_cast<char>(s1[i]), b = static_cast<char>(s2[i]);
    const int letters = kWeights[static_cast<std::size_t>(a - kFirst)] - kWeights[static_cast<std::size_t>(b - kFirst)];
    if (letters != 0) return Sign(letters);
    // Same letter weight: the same character or its other case.  Lower case sorts first, so the
    // upper-case side is the greater one.
    if (firstCaseDifference == 0 && a != b) firstCaseDifference = a < b ? 1 : -1;
  }
  if (n1 != n2) return n1 < n2 ? -1 : 1;
  return CaseMatters ? firstCaseDifference : 0;
}

template std::optional<int> CompareAsciiTexts<char>(const char*, std::size_t, const char*, std::size_t, bool);
template std::optional<int> CompareAsciiTexts<char16_t>(const char16_t*, std::size_t, const char16_t*, std::size_t,
                                                        bool);
