/*
 * Tests a character against what one position of an expression accepts. The enumeration classes
 * share one Accepts, which asks the derived Contains for membership and then applies the inverse
 * flag; the bracketed kind answers from its table or by asking its member items in turn. A copy is
 * built from the same constructor arguments, so copying a bracketed enumeration copies its members
 * deeply and works out the table again.
 */
#include "controls/editors/masks/kx_reg_expr_items.h"

#include <string_view>

#include "controls/editors/masks/kx_reg_expr_lexems.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format_settings.h"

namespace {

char LocaleUpper(char Ch) { return AnsiUpperCase(std::string_view(&Ch, 1))[0]; }

}  // namespace

bool TkxRegExprItem::GetSingleChar(char&) const { return false; }

bool TkxRegExprSymbol::Accepts(char& Ch, bool CaseInsensitive) const {
  // The exact match comes first: it leaves Ch alone and spares the locale conversion.
  if (Ch == character_) return true;
  if (!CaseInsensitive || LocaleUpper(Ch) != LocaleUpper(character_)) return false;
  // With character_ "a", a typed "A" is accepted and comes back as "a".
  Ch = character_;
  return true;
}

std::unique_ptr<TkxRegExprItem> TkxRegExprSymbol::Copy() const { return std::make_unique<TkxRegExprSymbol>(character_); }

bool TkxRegExprSymbol::GetSingleChar(char& Ch) const {
  Ch = character_;
  return true;
}

bool TkxRegExprTimeSeparator::Accepts(char& Ch, bool) const { return Ch == FormatSettings.TimeSeparator; }

std::unique_ptr<TkxRegExprItem> TkxRegExprTimeSeparator::Copy() const { return std::make_unique<TkxRegExprTimeSeparator>(); }

bool TkxRegExprTimeSeparator::GetSingleChar(char& Ch) const {
  Ch = FormatSettings.TimeSeparator;
  return true;
}

bool TkxRegExprDateSeparator::Accepts(char& Ch, bool) const { return Ch == FormatSettings.DateSeparator; }

std::unique_ptr<TkxRegExprItem> TkxRegExprDateSeparator::Copy() const { return std::make_unique<TkxRegExprDateSeparator>(); }

bool TkxRegExprDateSeparator::GetSingleChar(char& Ch) const {
  Ch = FormatSettings.DateSeparator;
  return true;
}

bool TkxRegExprSubrange::Accepts(char& Ch, bool) const {
  // Plain char may be signed; without the casts a byte of 128 or more could compare as negative.
  const auto byte = static_cast<unsigned char>(Ch);
  return static_cast<unsigned char>(first_) <= byte && byte <= static_cast<unsigned char>(last_);
}

std::unique_ptr<TkxRegExprItem> TkxRegExprSubrange::Copy() const {
  return std::make_unique<TkxRegExprSubrange>(first_, last_);
}

bool TkxRegExprEnumeration::Accepts(char& Ch, bool CaseInsensitive) const {
  // Contains may rewrite its argument even when the inverse flag then refuses it. For the inverse
  // of "a" without case, "A" becomes "a" in the copy, and the caller still has "A".
  char candidate = Ch;
  if (Contains(candidate, CaseInsensitive) == inverse_) return false;
  Ch = candidate;
  return true;
}

TkxRegExprUserEnumeration::TkxRegExprUserEnumeration(bool AInverse, std::vector<std::unique_ptr<TkxRegExprItem>> AItems)
    : TkxRegExprEnumeration(AInverse), items_(std::move(AItems)) {
  // One item that is not fixed rules the table out for the whole enumeration.
  for (const auto& item : items_) tabled_ = tabled_ && item->IsFixed();
  if (!tabled_) return;
  for (int byte = 0; byte < 256; ++byte) {
    char ch = static_cast<char>(byte);
    for (const auto& item : items_) {
      if (item->Accepts(ch, false)) {
        table_.set(static_cast<std::size_t>(byte));
        break;
      }
    }
  }
}

std::unique_ptr<TkxRegExprItem> TkxRegExprUserEnumeration::Copy() const {
  std::vector<std::unique_ptr<TkxRegExprItem>> items;
  items.reserve(items_.size());
  for (const auto& item : items_) items.push_back(item->Copy());
  return std::make_unique<TkxRegExprUserEnumeration>(Inverse(), std::move(items));
}

bool TkxRegExprUserEnumeration::Contains(char& Ch, bool CaseInsensitive) const {
  // The table was filled by case-sensitive tests, so it cannot answer the others.
  if (tabled_ && !CaseInsensitive) return table_.test(static_cast<unsigned char>(Ch));
  for (const auto& item : items_) {
    // The first member that accepts decides what Ch becomes: without case, "A" tested against "a"
    // and then "A" turns into "a".
    if (item->Accepts(Ch, CaseInsensitive)) return true;
  }
  return false;
}

std::unique_ptr<TkxRegExprItem> TkxRegExprDigit::Copy() const { return std::make_unique<TkxRegExprDigit>(Inverse()); }

bool TkxRegExprDigit::Contains(char& Ch, bool) const { return IsDecimalDigit(Ch); }

std::unique_ptr<TkxRegExprItem> TkxRegExprIdLetter::Copy() const { return std::make_unique<TkxRegExprIdLetter>(Inverse()); }

bool TkxRegExprIdLetter::Contains(char& Ch, bool) const {
  return (Ch >= 'a' && Ch <= 'z') || (Ch >= 'A' && Ch <= 'Z') || IsDecimalDigit(Ch) || Ch == '_';
}

std::unique_ptr<TkxRegExprItem> TkxRegExprSpace::Copy() const { return std::make_unique<TkxRegExprSpace>(Inverse()); }

bool TkxRegExprSpace::Contains(char& Ch, bool) const { return IsRegExprBlank(Ch); }

bool TkxRegExprAll::Accepts(char&, bool) const { return true; }

std::unique_ptr<TkxRegExprItem> TkxRegExprAll::Copy() const { return std::make_unique<TkxRegExprAll>(); }
