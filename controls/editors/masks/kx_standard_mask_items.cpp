/*
 * Decides which characters an editable mask position takes: Check applies the position's case
 * conversion, and the Accepts of the item's class judges the typed character.
 */
#include "controls/editors/masks/kx_standard_mask_items.h"

#include "platform/core/strings/ansi_strings.h"

namespace {

bool IsAsciiLetter(char Ch) { return (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z'); }

}  // namespace

// Ch comes back converted even when the answer is false, so a caller that still needs the original
// must keep it.
bool TkxStandardMaskManyItem::Check(char& Ch) const {
  const char typed = Ch;
  if (conversion_ == ccUpperCase) Ch = UpCase(Ch);
  if (conversion_ == ccLowerCase) Ch = LoCase(Ch);
  return Accepts(typed);
}

bool TkxStandardMaskAlphaItem::Accepts(char Ch) const { return IsAsciiLetter(Ch); }

bool TkxStandardMaskAlphaNumericItem::Accepts(char Ch) const { return IsAsciiLetter(Ch) || IsDecimalDigit(Ch); }

bool TkxStandardMaskNumericItem::Accepts(char Ch) const { return IsDecimalDigit(Ch); }

bool TkxStandardMaskNumericSymbolItem::Accepts(char Ch) const { return IsDecimalDigit(Ch) || Ch == '+' || Ch == '-'; }
