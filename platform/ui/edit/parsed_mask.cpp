/*
 * Parses an edit mask into a table of positions and does the text work of a masked edit on strings
 * that hold one byte per position. The constructor splits off the option fields and ParseBody
 * fills the table; the remaining methods are const and read it. FitValue lays a value into the
 * mask's empty text and ValueOf takes it out again, while Type, Blanked and FirstInvalid handle
 * typing, erasing and checking. Accepts is the shared character test, and it may change the case
 * of the character passed to it.
 */
#include "platform/ui/edit/parsed_mask.h"

#include <algorithm>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format_settings.h"

namespace edit {

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Code page 874: consonants and vowels 0xA1-0xDA (the marks among them included), the leading
// vowels, MAI YAMOK and the tone marks 0xE0-0xEE.
bool IsLetter(unsigned char c) { return IsAsciiLetter(c) || (c >= 0xA1 && c <= 0xDA) || (c >= 0xE0 && c <= 0xEE); }

bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsThaiDigit(unsigned char c) { return c >= 0xF0 && c <= 0xF9; }

// The field separators: the first ";" of the mask that no "\" escapes, then the next ";" after it.
std::size_t FieldEnd(std::string_view mask) {
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // Steps over the escaped character too, so "\;" does not end the body.
    if (mask[i] == '\\') ++i;
    else if (mask[i] == ';') return i;
  }
  return std::string_view::npos;
}

}  // namespace

ParsedMask::ParsedMask(std::string_view Mask) {
  const std::size_t bodyEnd = FieldEnd(Mask);
  ParseBody(Mask.substr(0, bodyEnd));
  if (bodyEnd == std::string_view::npos) return;
  const std::string_view fields = Mask.substr(bodyEnd + 1);
  // For "00/00;0;_" the fields are "0;_": literals are not saved and the blank is "_". An empty
  // first field saves literals, and a missing or empty second one leaves blank_ at its initial
  // value.
  saveLiterals_ = fields.empty() || fields.front() != '0';
  const std::size_t blankField = fields.find(';');
  if (blankField != std::string_view::npos && blankField + 1 < fields.size()) blank_ = fields[blankField + 1];
}

void ParsedMask::ParseBody(std::string_view Body) {
  Case convert = Case::None;
  // Captures convert by reference, so a position gets the case in force when it is parsed: ">L<>L"
  // makes two positions, the first upper case, the second unchanged.
  const auto editable = [&](Kind kind, bool optional) { positions_.push_back({kind, optional, convert, 0}); };
  const auto literal = [&](char c) { positions_.push_back({Kind::Literal, false, Case::None, c}); };
  for (std::size_t i = 0; i < Body.size(); ++i) {
    const char c = Body[i];
    switch (c) {
      case '0': editable(Kind::Digit, false); break;
      case '9': editable(Kind::Digit, true); break;
      case '#': editable(Kind::DigitOrSign, true); break;
      case 'L': editable(Kind::Letter, false); break;
      case 'l': editable(Kind::Letter, true); break;
      case 'A': editable(Kind::LetterOrDigit, false); break;
      case 'a': editable(Kind::LetterOrDigit, true); break;
      case 'C': editable(Kind::Any, false); break;
      case 'c': editable(Kind::Any, true); break;
      case '>': convert = Case::Upper; break;
      case '<':
        if (i + 1 < Body.size() && Body[i + 1] == '>') {
          convert = Case::None;
          ++i;
        } else {
          convert = Case::Lower;
        }
        break;
      case '!': leadingBlanks_ = true; break;
      case '\\':
        // The escaped character becomes a literal even if it is a mask character; a "\" at the
        // very end adds nothing.
        if (++i < Body.size()) literal(Body[i]);
        break;
      // The separators are copied while parsing, so a later change to FormatSettings does not
      // reach this mask.
      case '/': literal(FormatSettings.DateSeparator); break;
      case ':': literal(FormatSettings.TimeSeparator); break;
      case '_': literal(' '); break;
      default: literal(c); break;
    }
  }
}

// Pos must lie within the mask. Ch is changed only when it is accepted, so callers that must keep
// the original pass a copy.
bool ParsedMask::Accepts(int Pos, char& Ch) const {
  const Position& p = positions_[std::size_t(Pos)];
  const auto c = static_cast<unsigned char>(Ch);
  // A space is refused even where any character is allowed; FitValue and Type treat it as a blank
  // themselves.
  if (c < 0x20 || c == ' ') return false;
  bool ok = false;
  switch (p.kind) {
    case Kind::Literal: return false;
    case Kind::Digit: ok = IsAsciiDigit(c); break;
    case Kind::DigitOrSign: ok = IsAsciiDigit(c) || c == '+' || c == '-'; break;
    case Kind::Letter: ok = IsLetter(c); break;
    case Kind::LetterOrDigit: ok = IsLetter(c) || IsAsciiDigit(c) || IsThaiDigit(c); break;
    case Kind::Any: ok = true; break;
  }
  if (ok && p.convert == Case::Upper) Ch = UpCase(Ch);
  if (ok && p.convert == Case::Lower) Ch = LoCase(Ch);
  return ok;
}

int ParsedMask::NextEditable(int Pos) const {
  while (Pos < Width() && IsLiteral(Pos)) ++Pos;
  // Width() means no editable position is left; a Pos already beyond the mask is brought back to
  // it.
  return std::min(Pos, Width());
}

int ParsedMask::PrevEditable(int Pos) const {
  // The search starts before Pos, unlike NextEditable, which may return Pos itself.
  for (--Pos; Pos >= 0; --Pos) {
    if (!IsLiteral(Pos)) return Pos;
  }
  return -1;
}

std::string ParsedMask::EmptyText(char Blank) const {
  std::string text;
  text.reserve(positions_.size());
  for (const Position& p : positions_) text += p.kind == Kind::Literal ? p.literal : Blank;
  return text;
}

std::string ParsedMask::Fit(std::string_view Value, bool ValueHasLiterals, char Blank) const {
  return FitValue(Value, ValueHasLiterals, Blank, true).text;
}

bool ParsedMask::HoldsValue(std::string_view Value) const {
  // In a value a blank is a space, so the mask's blank character counts as one that cannot be
  // held, unless it is a space itself.
  return FitValue(Value, saveLiterals_, blank_, false).whole;
}

bool ParsedMask::HoldsMasked(std::string_view Masked) const { return FitValue(Masked, true, blank_, true).whole; }

ParsedMask::Fitted ParsedMask::FitValue(std::string_view Value, bool ValueHasLiterals, char Blank,
                                        bool BlankIsEmpty) const {
  Fitted fitted{EmptyText(Blank)};
  // Leading blanks fill the mask from its right end: "!999" with "12" leaves position 0 blank and
  // puts "1" and "2" at positions 1 and 2.
  const int step = leadingBlanks_ ? -1 : 1;
  int pos = leadingBlanks_ ? Width() - 1 : 0;
  int at = leadingBlanks_ ? int(Value.size()) - 1 : 0;
  const auto more = [&] { return at >= 0 && at < int(Value.size()); };
  for (; pos >= 0 && pos < Width() && more(); pos += step) {
    if (IsLiteral(pos)) {
      // A literal is consumed only where the value has it, so with "/" as the separator both
      // "12/25" and "1225" fit "00/00" as "12/25".
      if (ValueHasLiterals && Value[std::size_t(at)] == Literal(pos)) at += step;
      continue;
    }
    char c = Value[std::size_t(at)];
    at += step;
    // A blank, a space or a refused character still uses up its position, so later characters keep
    // their places. Refusing anything but a space makes the fit not whole: "x5" in "00" leaves a
    // blank and then "5".
    if (c == Blank) fitted.whole &= BlankIsEmpty || c == ' ';
    else if (Accepts(pos, c)) fitted.text[std::size_t(pos)] = c;
    else fitted.whole &= c == ' ';
  }
  fitted.whole &= !more();   // characters past the last position are dropped
  return fitted;
}

bool ParsedMask::IsBlankAt(std::string_view Masked, int Pos) const {
  const char c = Masked[std::size_t(Pos)];
  return !IsLiteral(Pos) && (c == blank_ || c == ' ');
}

std::string ParsedMask::ValueOf(std::string_view Masked) const {
  const int size = std::min(Width(), int(Masked.size()));
  std::vector<int> kept;
  for (int pos = 0; pos < size; ++pos) {
    if (saveLiterals_ || !IsLiteral(pos)) kept.push_back(pos);
  }
  if (!saveLiterals_) {
    // Trailing (or, when blanks lead, leading) blank positions are no part of the value.
    if (leadingBlanks_) {
      const auto first = std::find_if(kept.begin(), kept.end(), [&](int p) { return !IsBlankAt(Masked, p); });
      kept.erase(kept.begin(), first);
    } else {
      while (!kept.empty() && IsBlankAt(Masked, kept.back())) kept.pop_back();
    }
  }
  std::string value;
  value.reserve(kept.size());
  // Blanks between kept characters become spaces to hold the places of those after them: with
  // blank "_" and literals not saved, "1_3" in "000" gives "1 3", but "1__" gives "1".
  for (int pos : kept) value += IsBlankAt(Masked, pos) ? ' ' : Masked[std::size_t(pos)];
  return value;
}

// Returns -1 for a complete text, the first missing position for one that is too short and Width()
// for one that is too long. In "09" the text "1_" passes with blank "_", while "_1" fails at 0.
int ParsedMask::FirstInvalid(std::string_view Masked) const {
  for (int pos = 0; pos < Width(); ++pos) {
    if (pos >= int(Masked.size())) return pos;
    char c = Masked[std::size_t(pos)];
    if (IsLiteral(pos)) {
      if (c != Literal(pos)) return pos;
    } else if (IsBlankAt(Masked, pos)) {
      if (!positions_[std::size_t(pos)].optional) return pos;
    } else if (!Accepts(pos, c)) {
      return pos;
    }
  }
  return int(Masked.size()) > Width() ? Width() : -1;
}

std::string ParsedMask::Blanked(std::string_view Masked, int From, int To) const {
  std::string text(Masked);
  // From is included and To is not; both are clamped to the text, and bytes past the mask's width
  // stay as they are.
  for (int pos = std::max(From, 0); pos < std::min(To, int(text.size())); ++pos) {
    if (pos < Width() && !IsLiteral(pos)) text[std::size_t(pos)] = blank_;
  }
  return text;
}

// Returns the caret position after typing Ch, or -1 when it is refused. Masked changes only if Ch
// lands on an editable position. In "00/00" at position 2, "/" just returns 3, while "5" skips the
// literal, goes into position 3 and returns 4.
int ParsedMask::Type(std::string& Masked, int Pos, char Ch) const {
  for (; Pos < Width() && IsLiteral(Pos); ++Pos) {
    if (Ch == Literal(Pos)) return Pos + 1;
  }
  if (Pos >= Width() || Pos >= int(Masked.size())) return -1;
  char c = Ch;
  // Tried before the literal searches below, so a position that takes any character stores a "/"
  // instead of jumping.
  if (Accepts(Pos, c) || (c == ' ' && positions_[std::size_t(Pos)].optional)) {
    Masked[std::size_t(Pos)] = c == ' ' ? blank_ : c;
    return Pos + 1;
  }
  // Must come before the forward search: in "00/00/00" a "/" typed at 3 stays there instead of
  // jumping to 6.
  if (Pos > 0 && IsLiteral(Pos - 1) && Literal(Pos - 1) == Ch) return Pos;   // typed after the caret skipped it
  // A literal further on moves the caret past it and leaves the skipped positions untouched: "/"
  // at position 1 of "00/00" returns 3.
  for (int later = Pos + 1; later < Width(); ++later) {
    if (IsLiteral(later) && Literal(later) == Ch) return later + 1;
  }
  return -1;
}

}  // namespace edit

std::string FormatMaskText(std::string_view EditMask, std::string_view Value) {
  const edit::ParsedMask mask(EditMask);
  // Empty positions come out as spaces whatever blank the mask names: "12" in "00/00;0;_" gives
  // "12/" and two spaces.
  return mask.Fit(Value, mask.SaveLiterals(), ' ');
}
