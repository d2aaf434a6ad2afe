#include "platform/core/strings/western_text.h"

#include "platform/core/strings/cp874.h"

namespace {

// The Thai characters of code page 874: consonants, vowels, marks, signs and digits.
bool IsThaiCharacter(unsigned char b) { return b >= 0xA1 && b <= 0xFB; }
bool IsThaiConsonant(unsigned char b) { return b >= 0xA1 && b <= 0xCE; }
// The signs written on or under the character before them: MAI HAN-AKAT, the above and below
// vowels, the tone and other marks.
bool IsThaiMark(unsigned char b) { return b == 0xD1 || (b >= 0xD4 && b <= 0xDA) || (b >= 0xE7 && b <= 0xEE); }
// The vowels written before their consonant (เ แ โ ใ ไ).
bool IsLeadingVowel(unsigned char b) { return b >= 0xE0 && b <= 0xE4; }

}  // namespace

bool IsLatinLetter(unsigned char Byte) { return (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z'); }

bool IsWesternOnlyByte(unsigned char Byte) {
  return Byte >= 0x80 && !IsCp874Character(Byte) && Byte != 0x81 && Byte != 0x8D && Byte != 0x8F && Byte != 0x90 &&
         Byte != 0x9D;
}

bool ReadsAsWesternText(std::string_view Text) {
  const auto at = [Text](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const unsigned char b = at(i);
    if (b < 0x80) continue;
    if (IsWesternOnlyByte(b)) return true;
    if (IsLeadingVowel(b) && (i + 1 == Text.size() || !IsThaiConsonant(at(i + 1)))) return true;
    if (i == 0 || !IsLatinLetter(at(i - 1)) || !IsThaiCharacter(b)) continue;
    if (IsThaiMark(b)) return true;
    std::size_t end = i;
    while (end < Text.size() && IsThaiCharacter(at(end))) ++end;
    if (end < Text.size() && IsLatinLetter(at(end))) return true;
  }
  return false;
}
