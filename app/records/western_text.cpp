/*
 * Decides whether bytes read better as Western text than as Thai code page 874, stopping at the
 * first byte with no Thai meaning or the first Thai character standing where Thai spelling would
 * not put it.
 */
#include "app/records/western_text.h"

#include "platform/core/strings/cp874.h"
#include "platform/window_classes/edit/edit_units.h"

namespace {

bool IsLatinLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
// The Thai characters of code page 874: consonants, vowels, marks, signs and digits.
bool IsThaiCharacter(unsigned char b) { return b >= 0xA1 && b <= 0xFB; }
bool IsThaiConsonant(unsigned char b) { return b >= 0xA1 && b <= 0xCE; }

}  // namespace

bool IsWesternOnlyByte(unsigned char Byte) {
  // The five values excluded by name have no character in Windows-1252 either, so they speak for
  // neither reading.
  return Byte >= 0x80 && !IsCp874Character(Byte) && Byte != 0x81 && Byte != 0x8D && Byte != 0x8F && Byte != 0x90 &&
         Byte != 0x9D;
}

bool ReadsAsWesternText(std::string_view Text) {
  const auto at = [Text](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const unsigned char b = at(i);
    if (b < 0x80) continue;
    if (IsWesternOnlyByte(b)) return true;
    if (edit::IsLeadingVowel(b) && (i + 1 == Text.size() || !IsThaiConsonant(at(i + 1)))) return true;
    if (i == 0 || !IsLatinLetter(at(i - 1)) || !IsThaiCharacter(b)) continue;
    if (edit::IsThaiMark(b)) return true;
    // A Thai run counts as Western only when Latin letters enclose it: in "a", 0xF1, "o" the byte
    // is n with tilde, not a Thai digit. A run that ends the text or meets a space decides
    // nothing.
    std::size_t end = i;
    while (end < Text.size() && IsThaiCharacter(at(end))) ++end;
    if (end < Text.size() && IsLatinLetter(at(end))) return true;
  }
  return false;
}
