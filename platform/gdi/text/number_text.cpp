// Numbers in running text; see number_text.h.
#include "platform/gdi/text/number_text.h"

#include <algorithm>
#include <array>

namespace gdi {
namespace {

bool IsSeparator(char16_t c) { return c == u',' || c == u'.' || c == u'/' || c == u':' || c == u'-'; }

bool IsLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The marks written on, under or after a Thai letter that continue its word (a unit is no prefix
// of a longer word that goes on with one of them).
bool ContinuesThaiWord(char16_t c) { return (c >= 0x0E30 && c <= 0x0E3A) || (c >= 0x0E45 && c <= 0x0E4E); }

char16_t At(std::u16string_view text, std::size_t i) { return i < text.size() ? text[i] : u'\0'; }

bool DigitAt(std::u16string_view text, std::size_t i) { return i < text.size() && IsNumberDigit(text[i]); }

// Whether a mark that ends a number stands at text[pos]: a minus, a closing bracket, a percent sign
// or a currency sign ("1,500.00-", "(12.5%)", "1,500฿"), or the ".-" of an amount in whole baht
// ("1,500.-").
bool IsTrailAt(std::u16string_view text, std::size_t pos) {
  const char16_t c = At(text, pos);
  return c == u'-' || c == u')' || c == u']' || c == u'%' || IsCurrencySign(c) ||
         (c == u'.' && At(text, pos + 1) == u'-');
}

// Whether a lead mark of a number stands at text[pos]: a hyphen is none.
bool LeadMarkAt(std::u16string_view text, std::size_t pos) {
  return IsNumberLeadMark(text[pos]) && !IsHyphen(text, pos);
}

// Whether the lead marks from pos on reach a digit ("(฿1", "-1", "฿ 1").
bool LeadsToDigit(std::u16string_view text, std::size_t pos) {
  while (pos < text.size() && (LeadMarkAt(text, pos) || JoinsCurrencySign(text, pos))) ++pos;
  return DigitAt(text, pos);
}

// Whether the trail marks that end just before pos follow a digit ("1)%").
bool TrailsDigit(std::u16string_view text, std::size_t pos) {
  while (pos > 0 && IsTrailAt(text, pos - 1)) --pos;
  return pos > 0 && IsNumberDigit(text[pos - 1]);
}

// "บ." is baht written short, "น." the hour of a time ("08:30 น.").
constexpr std::array<std::u16string_view, 16> kThaiUnits = {
    u"บาท", u"บ.", u"สตางค์", u"วัน", u"ชั่วโมง", u"ชม.", u"นาที", u"น.",
    u"เดือน", u"ปี", u"คน",    u"ครั้ง", u"ชิ้น",    u"กก.", u"กม.",  u"ลิตร"};
constexpr std::size_t kLongestUnit =
    std::max_element(kThaiUnits.begin(), kThaiUnits.end(), [](auto a, auto b) { return a.size() < b.size(); })->size();
// Written after an amount ("25 THB") or before it ("USD 1,500.00").
constexpr std::array<std::u16string_view, 3> kCurrencyCodes = {u"THB", u"USD", u"EUR"};
constexpr std::array<std::u16string_view, 3> kLatinUnits = {u"kg", u"km", u"pcs"};

// The length of the unit word of Units starting at at, 0 when none: the longest that is not the
// beginning of a longer word.
template <std::size_t N>
std::size_t UnitLength(std::u16string_view text, std::size_t at, const std::array<std::u16string_view, N>& Units,
                       bool (*Continues)(char16_t)) {
  std::size_t found = 0;
  for (std::u16string_view unit : Units)
    if (text.substr(at, unit.size()) == unit && !Continues(At(text, at + unit.size())))
      found = std::max(found, unit.size());
  return found;
}

bool ContinuesLatinWord(char16_t c) { return IsLatinLetter(c); }

std::size_t CurrencyCodeLength(std::u16string_view text, std::size_t at) {
  return UnitLength(text, at, kCurrencyCodes, ContinuesLatinWord);
}

std::size_t LatinUnitLength(std::u16string_view text, std::size_t at) {
  return std::max(CurrencyCodeLength(text, at), UnitLength(text, at, kLatinUnits, ContinuesLatinWord));
}

// The end of the run of digits and separators between two of them that starts at at.
std::size_t DigitRunEnd(std::u16string_view text, std::size_t at) {
  while (at < text.size() && (IsNumberDigit(text[at]) || (IsSeparator(text[at]) && DigitAt(text, at + 1)))) ++at;
  return at;
}

// Whether pos falls inside the unit word written after a number ("1,500บา|ท").
bool InsideUnit(std::u16string_view text, std::size_t pos) {
  for (std::size_t start = pos; start-- > 0 && pos - start < kLongestUnit;)
    if (ThaiUnitLength(text, start) > pos - start && EndsNumber(text, start)) return true;
  return false;
}

bool IsBlankUnit(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0; }

}  // namespace

bool IsNumberDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0x0E50 && c <= 0x0E59); }

bool IsCurrencySign(char16_t c) { return c == u'$' || c == 0x0E3F || c == 0x20AC || c == 0x00A3 || c == 0x00A5; }

bool IsNumberLeadMark(char16_t c) { return c == u'-' || c == u'+' || c == u'(' || c == u'[' || IsCurrencySign(c); }

bool IsHyphen(std::u16string_view text, std::size_t pos) {
  return pos > 0 && pos < text.size() && text[pos] == u'-' && DigitAt(text, pos + 1) &&
         (IsLatinLetter(text[pos - 1]) || IsNumberDigit(text[pos - 1]));
}

bool JoinsCurrencySign(std::u16string_view text, std::size_t pos) {
  return pos > 0 && pos < text.size() && text[pos] == u' ' && IsCurrencySign(text[pos - 1]) &&
         LeadsToDigit(text, pos + 1);
}

bool StartsNumber(std::u16string_view text, std::size_t pos) { return LeadsToDigit(text, pos); }

bool EndsNumber(std::u16string_view text, std::size_t pos) { return pos <= text.size() && TrailsDigit(text, pos); }

std::size_t ThaiUnitLength(std::u16string_view text, std::size_t at) {
  return UnitLength(text, at, kThaiUnits, ContinuesThaiWord);
}

NumberCut ClassifyNumberCut(std::u16string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return NumberCut::kNone;
  const char16_t before = text[pos - 1], after = text[pos];
  if (IsHyphen(text, pos)) return NumberCut::kBeforeHyphen;
  const bool digitBefore = IsNumberDigit(before), digitAfter = IsNumberDigit(after);
  if (digitBefore && digitAfter) return NumberCut::kInside;
  // A separator between two digits: before it the group is unfinished and reads as a number of
  // its own; after it (but a decimal point) the line visibly goes on.
  if (digitBefore && IsSeparator(after) && DigitAt(text, pos + 1)) return NumberCut::kInside;
  if (IsSeparator(before) && pos >= 2 && IsNumberDigit(text[pos - 2]) && digitAfter)
    return before == u'.' ? NumberCut::kInside : NumberCut::kAfterSeparator;
  if ((LeadMarkAt(text, pos - 1) || JoinsCurrencySign(text, pos - 1)) && LeadsToDigit(text, pos))
    return NumberCut::kBesideSign;
  if (IsTrailAt(text, pos) && TrailsDigit(text, pos)) return NumberCut::kBesideSign;
  if (EndsNumber(text, pos) && ThaiUnitLength(text, pos) > 0) return NumberCut::kBeforeUnit;
  if (InsideUnit(text, pos)) return NumberCut::kInsideUnit;
  return NumberCut::kNone;
}

std::vector<std::pair<std::size_t, std::size_t>> NumberSpans(std::u16string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (std::size_t at = 0; at < text.size();) {
    if (!StartsNumber(text, at)) {
      ++at;
      continue;
    }
    const std::size_t first = at;
    while (!DigitAt(text, at)) ++at;   // the lead marks: StartsNumber found a digit after them
    at = DigitRunEnd(text, at);
    while (at < text.size() && IsTrailAt(text, at)) ++at;
    spans.emplace_back(first, at);
  }
  return spans;
}

bool IsNumberText(std::u16string_view text) {
  std::size_t at = 0, end = text.size();
  while (at < end && IsBlankUnit(text[at])) ++at;
  while (end > at && IsBlankUnit(text[end - 1])) --end;
  text = text.substr(0, end);
  // A currency code, with or without a blank after it ("USD 1,500.00").
  if (const std::size_t code = CurrencyCodeLength(text, at); code > 0)
    at += At(text, at + code) == u' ' ? code + 1 : code;
  // Signs, brackets and currency signs, a blank after a currency sign ("฿ 1,500.00").
  while (at < end && (LeadMarkAt(text, at) || JoinsCurrencySign(text, at))) ++at;
  // Digits, each separator between two of them.
  if (!DigitAt(text, at)) return false;
  at = DigitRunEnd(text, at);
  while (at < end && IsTrailAt(text, at)) ++at;
  if (at < end && text[at] == u' ') ++at;
  // A time after a date ("31/12/2567 08:30:15", a date-time value).
  if (const std::size_t time = DigitRunEnd(text, at); time > at && text.substr(at, time - at).find(u':') != text.npos) {
    at = time;
    if (at < end && text[at] == u' ') ++at;
  }
  if (at == end) return true;
  // A unit word, or a percent sign after a blank ("12.5 %").
  const std::size_t unit = text[at] == u'%' ? 1 : std::max(ThaiUnitLength(text, at), LatinUnitLength(text, at));
  return unit > 0 && at + unit == end;
}

}  // namespace gdi
