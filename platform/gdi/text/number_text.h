// Numbers in running text, as line breaking and the cutting of words keep them whole.
//
// A number is a run of digits (ASCII, or Thai U+0E50-U+0E59) and of the separators that join two
// of them: ',' '.' '/' ':' '-' ("1,234,567.89", "31/12/2567", "08:30", "081-234-5678",
// "1-2345-67890-12-3").  Marks belong to it on either side: before its first digit, signs,
// opening brackets and currency signs ("-", "+", "(", "[", U+0E3F BAHT, "$", U+20AC, U+00A3,
// U+00A5: "-12,345.67", "(฿15,000.00)"; a hyphen is none: "SO-1,250.00" holds 1,250.00); after its
// last digit, a minus, a closing bracket, a percent sign or a currency sign, or the ".-" of an
// amount in whole baht ("1,500.00-", "(12.5%)", "1,500฿", "1,500.-"), and a unit written directly
// after it ("15,000บาท").
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi {

bool IsNumberDigit(char32_t c);
// U+0E3F BAHT, "$", U+20AC, U+00A3, U+00A5.
bool IsCurrencySign(char16_t c);
// A sign, an opening bracket or a currency sign: what may stand before a number's first digit.
bool IsNumberLeadMark(char16_t c);
// Whether text[pos] is a hyphen: a "-" after a Latin letter or a digit and before a digit ("ABC-123",
// "SO-1,250.00"), which joins the two and is no sign of the number after it.  A line may end after
// a hyphen, never start with one.  After Thai text, a blank, a bracket or at the start, a "-" before
// a digit is the number's sign ("ลดหนี้-12,345.67", "(-5)").
bool IsHyphen(std::u16string_view text, std::size_t pos);
// Whether text[pos] is a blank that joins a currency sign to the number after it ("฿ 1,500.00",
// "฿ (1,500.00)", as offices write amounts): it belongs to the number, and no line breaks there.
bool JoinsCurrencySign(std::u16string_view text, std::size_t pos);
// Whether a number begins at text[pos]: a digit, or signs, brackets and currency signs directly
// before one (a currency sign and a blank too).
bool StartsNumber(std::u16string_view text, std::size_t pos);
// Whether a number ends just before text[pos]: a digit, or its trailing marks directly after one.
bool EndsNumber(std::u16string_view text, std::size_t pos);

// What a cut (or a line break) before text[pos] parts, for a number around it, from the worst to
// the least bad: a hyphen from what it joins (a line never starts with one); a sign, bracket,
// currency sign or percent sign from its digits; two digits of one group, a digit from the
// separator after it, or the two sides of a decimal point; a group after its separator (",", "/",
// ":", "-": "15," / "000.00", "31/" / "12/2567", which read as unfinished); the unit written after
// a whole number inside itself ("15,000.00บา" / "ท": the number reads right, its unit not); the
// whole number from that unit ("15,000.00" / "บาท", where "15,000.0" / "0บาท" read as another).
// None: no number is cut there.
enum class NumberCut { kNone, kBeforeHyphen, kBesideSign, kInside, kAfterSeparator, kInsideUnit, kBeforeUnit };
NumberCut ClassifyNumberCut(std::u16string_view text, std::size_t pos);

// The length of the unit word that text holds from at ("บาท", "บ.", "สตางค์", "วัน", "ชั่วโมง",
// "ชม.", "น.", "เดือน", "ปี", "คน", "กก.", "กม." ...), 0 when none starts there.
std::size_t ThaiUnitLength(std::u16string_view text, std::size_t at);

// The numbers of text, each as [first, end) unit positions: its lead marks, its digits and the
// separators between them and its trail marks ("SO-1,250.00" holds 1,250.00 at [3, 11); "ยอด
// (12.50)บาท" holds "(12.50)": a unit cut off leaves the number reading right).
std::vector<std::pair<std::size_t, std::size_t>> NumberSpans(std::u16string_view text);

// Whether text, blanks and line breaks around it aside, is one number with its marks, optionally
// after a currency code ("USD 1,500.00"), a date with its time ("17/12/2569 8:06:58"), followed by
// a blank and a unit word or a percent sign ("15,000.00 บาท", "25 THB", "12.5 %").
bool IsNumberText(std::u16string_view text);

}  // namespace gdi
