/*
 * Parses a mask into a row of position items and moves text between its typed, masked and value
 * forms. SetMask leaves behind the items, blank character and literal switch that the const
 * methods then work from. Format, FormatWhole and HoldsValueWhole share Fit, which starts from the
 * empty masked text and lets FitChar place one character at a time. GetValueText and IsValid go
 * the other way and read a masked text position by position.
 */
#include "controls/editors/masks/kx_standard_mask.h"

#include <algorithm>

#include "platform/core/strings/format_settings.h"

namespace {

const TkxStandardMaskManyItem* AsMany(const TkxStandardMaskCustomItem& Item) {
  return dynamic_cast<const TkxStandardMaskManyItem*>(&Item);
}

const TkxStandardMaskLiteralItem* AsLiteral(const TkxStandardMaskCustomItem& Item) {
  return dynamic_cast<const TkxStandardMaskLiteralItem*>(&Item);
}

}  // namespace

void TkxStandardMask::Clear() {
  maskText_.clear();
  leadingBlanks_ = false;
  saveLiterals_ = true;
  blankChar_ = '_';
  items_.clear();
}

void TkxStandardMask::SetMask(const std::string& Mask) {
  // Each mask starts from the defaults, so a mask without a field tail does not inherit the blank
  // character or literal switch of the one before.
  Clear();
  maskText_ = Mask;
  std::string_view body = Mask;
  leadingBlanks_ = !body.empty() && body.front() == '!';
  if (leadingBlanks_) body.remove_prefix(1);
  TkxCaseConversion conversion = ccNone;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char ch = body[i];
    switch (ch) {
      case '0': AddMany<TkxStandardMaskNumericItem>(conversion, false); break;
      case '9': AddMany<TkxStandardMaskNumericItem>(conversion, true); break;
      case '#': AddMany<TkxStandardMaskNumericSymbolItem>(conversion, true); break;
      case 'L': AddMany<TkxStandardMaskAlphaItem>(conversion, false); break;
      case 'l': AddMany<TkxStandardMaskAlphaItem>(conversion, true); break;
      case 'A': AddMany<TkxStandardMaskAlphaNumericItem>(conversion, false); break;
      case 'a': AddMany<TkxStandardMaskAlphaNumericItem>(conversion, true); break;
      case 'C': AddMany<TkxStandardMaskASCIIItem>(conversion, false); break;
      case 'c': AddMany<TkxStandardMaskASCIIItem>(conversion, true); break;
      case '>': conversion = ccUpperCase; break;
      case '<':
        // Looks ahead and consumes both characters; left alone, the ">" of "<>" would switch to
        // upper case.
        if (i + 1 < body.size() && body[i + 1] == '>') {
          conversion = ccNone;
          ++i;
        } else {
          conversion = ccLowerCase;
        }
        break;
      case '\\':
        if (i + 1 < body.size()) AddLiteral(body[++i]);   // a "\" at the very end is ignored
        break;
      case '/': AddLiteral(FormatSettings.DateSeparator); break;
      case ':': AddLiteral(FormatSettings.TimeSeparator); break;
      case ';':
        // Tried at each unescaped ";". In "0;1;1;_" the first tail is six characters long and
        // fails, so ";" and "1" become literals; the second, ";1;_", fits and ends the parse.
        if (ReadFieldTail(body.substr(i))) return;
        AddLiteral(ch);
        break;
      default: AddLiteral(ch); break;
    }
  }
}

bool TkxStandardMask::ReadFieldTail(std::string_view Tail) {
  // Two lengths qualify: ";0" sets the switch alone, ";0;*" the blank character too. ";0;" has
  // three characters and is refused before a field is written.
  const bool switchOk = Tail.size() >= 2 && (Tail[1] == '0' || Tail[1] == '1');
  if (switchOk && Tail.size() == 4 && Tail[2] == ';') {
    blankChar_ = Tail[3];
  } else if (!(switchOk && Tail.size() == 2)) {
    return false;
  }
  saveLiterals_ = Tail[1] != '0';
  return true;
}

void TkxStandardMask::AddLiteral(char Ch) { items_.push_back(std::make_unique<TkxStandardMaskLiteralItem>(Ch)); }

template <class Item>
void TkxStandardMask::AddMany(TkxCaseConversion Conversion, bool Optional) {
  items_.push_back(std::make_unique<Item>(Conversion, Optional));
}

void TkxStandardMask::Format(std::string& Text, bool UseConvertedChars, bool TextHasLiterals) const {
  Fit(Text, UseConvertedChars, TextHasLiterals);
}

bool TkxStandardMask::FormatWhole(std::string& Text, bool UseConvertedChars, bool TextHasLiterals, std::size_t From,
                                  std::size_t To) const {
  const std::vector<Integer> taken = Fit(Text, UseConvertedChars, TextHasLiterals);
  // The cap on To turns the npos default into the end of the text; an empty range answers true.
  for (std::size_t i = From; i < std::min(To, taken.size()); ++i) {
    if (taken[i] < 0) return false;
  }
  return true;
}

bool TkxStandardMask::HoldsValueWhole(const std::string& Value, bool UseConvertedChars) const {
  std::string masked = Value;
  const std::vector<Integer> taken = Fit(masked, UseConvertedChars, false);
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (taken[i] < 0) return false;
    const auto position = static_cast<std::size_t>(taken[i]);
    // A space is exempt because a blank position reads back as a space anyway, and a literal
    // position because its character is copied as it stands.
    if (Value[i] != ' ' && AsMany(*items_[position]) != nullptr && masked[position] == blankChar_) return false;
  }
  return true;
}

std::vector<Integer> TkxStandardMask::Fit(std::string& Text, bool UseConvertedChars, bool TextHasLiterals) const {
  std::string result = GetEmptyText();
  std::vector<Integer> taken(Text.size());
  // With leading blanks the text fills the mask from its last character backwards.
  const Integer step = leadingBlanks_ ? -1 : 1;
  // For mask "!999" and text "12" the cursor starts at 2: "2" lands there and "1" at 1, giving
  // "_12" and taken {1, 2}.
  Integer cursor = leadingBlanks_ ? Count() - 1 : 0;
  for (std::size_t n = 0; n < Text.size(); ++n) {
    const std::size_t i = leadingBlanks_ ? Text.size() - 1 - n : n;
    taken[i] = FitChar(Text[i], cursor, step, result, UseConvertedChars, TextHasLiterals);
  }
  Text = std::move(result);
  return taken;
}

Integer TkxStandardMask::FitChar(char Ch, Integer& Cursor, Integer Step, std::string& Result, bool UseConvertedChars,
                                 bool TextHasLiterals) const {
  // Walks with a local index, so a character that no position takes leaves Cursor where it was for
  // the next one.
  for (Integer i = Cursor; i >= 0 && i < Count(); i += Step) {
    const TkxStandardMaskCustomItem& item = PositionItems(i);
    const bool many = AsMany(item) != nullptr;
    if (!many && !saveLiterals_ && !TextHasLiterals) continue;   // the text cannot hold literals
    // A fresh copy per position, because Check may change the case even when it refuses the
    // character.
    char converted = Ch;
    if (item.Check(converted)) {
      Result[static_cast<std::size_t>(i)] = UseConvertedChars ? converted : Ch;
      Cursor = i + Step;
      return i;
    }
    // Result already holds the blank here from GetEmptyText, so moving the cursor on is enough.
    if (many && (Ch == blankChar_ || Ch == ' ')) {
      Cursor = i + Step;
      return i;
    }
  }
  return -1;
}

void TkxStandardMask::GetValueText(std::string& Text) const {
  std::string value;
  // The shorter length bounds the walk, so a text of another length is read as far as both reach.
  const std::size_t count = std::min(Text.size(), items_.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (AsLiteral(*items_[i]) != nullptr) {
      if (saveLiterals_) value += Text[i];
    } else {
      value += Text[i] == blankChar_ ? ' ' : Text[i];
    }
  }
  Text = std::move(value);
}

bool TkxStandardMask::IsValid(std::string& Text) const {
  if (Text.size() != items_.size()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    char ch = Text[i];
    if (items_[i]->Check(ch)) {
      // The conversion is written as the walk goes, so a false answer can leave earlier characters
      // already converted.
      Text[i] = ch;
      continue;
    }
    const TkxStandardMaskManyItem* many = AsMany(*items_[i]);
    if (many == nullptr || !many->Optional() || (Text[i] != blankChar_ && Text[i] != ' ')) return false;
  }
  return true;
}

std::string TkxStandardMask::GetEmptyText() const {
  std::string text;
  for (const auto& item : items_) {
    const TkxStandardMaskLiteralItem* literal = AsLiteral(*item);
    text += literal != nullptr ? literal->Literal() : blankChar_;
  }
  return text;
}

std::string TkxStandardMask::GetEmptyValue() const {
  std::string value;
  for (const auto& item : items_) {
    const TkxStandardMaskLiteralItem* literal = AsLiteral(*item);
    if (literal == nullptr) value += ' ';
    else if (saveLiterals_) value += literal->Literal();
  }
  return value;
}
