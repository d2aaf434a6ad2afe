// The wide-text routines; see zav_uni_strings.h.
#include "grid/controls/zav_uni_strings.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/core/runtime/exceptions.h"
#include "platform/os/locale/collation.h"

namespace {

// The size word in front of every buffer.
using SizeWord = std::uint32_t;

}   // namespace

Integer WideCompareText(std::u16string_view A, std::u16string_view B, LCID Locale) {
  // Both lengths are passed explicitly, so neither view needs a terminating zero.
  const auto compare = [&](LCID locale) {
    return CompareStringW(locale, NORM_IGNORECASE, A.data(), Integer(A.size()), B.data(), Integer(B.size()));
  };
  Integer answer = compare(Locale);
  // CompareStringW answers 1, 2 or 3 for less, equal and greater, and 0 when it fails, for
  // instance on a locale it does not know. So 0 is no ordering and leads to the second call.
  if (answer == 0) answer = compare(LOCALE_USER_DEFAULT);
  return answer - CSTR_EQUAL;
}

std::size_t WideStrLen(const char16_t* Str) {
  if (Str == nullptr) return 0;
  std::size_t length = 0;
  while (Str[length] != u'\0') ++length;
  return length;
}

char16_t* WideStrMove(char16_t* Dest, const char16_t* Source, std::size_t Count) {
  std::memmove(Dest, Source, Count * sizeof(char16_t));
  return Dest;
}

char16_t* WideStrAlloc(std::size_t Size) {
  // For Size 4 this is 4 * 2 + 4 = 12 bytes, and 12 is also what the size word records.
  const std::size_t bytes = Size * sizeof(char16_t) + sizeof(SizeWord);
  void* block = std::calloc(1, bytes);
  if (block == nullptr) throw EOutOfMemory("Out of memory");
  const auto word = SizeWord(bytes);
  std::memcpy(block, &word, sizeof word);
  return reinterpret_cast<char16_t*>(static_cast<char*>(block) + sizeof(SizeWord));
}

char16_t* WideStrNew(const char16_t* Str) {
  if (Str == nullptr) return nullptr;
  const std::size_t length = WideStrLen(Str);
  // Only the text's own units are copied; the one extra unit is still zero from calloc and ends
  // the copy.
  return WideStrMove(WideStrAlloc(length + 1), Str, length);
}

void WideStrDispose(char16_t* Str) {
  // Steps back over the size word to the address calloc returned, so Str must be the very pointer
  // handed out, not one moved along the text.
  if (Str != nullptr) std::free(reinterpret_cast<char*>(Str) - sizeof(SizeWord));
}
