// Where DrawText may wrap a line: after a run of blanks (spaces and tabs), after a zero-width space
// (U+200B, an invisible word break), between two Thai words, and where Thai meets a Latin letter
// or digit.  Thai is written without spaces between words; its word boundaries come from the Thai
// word breaker's dictionary (libthai), as the platform's complex-script line breaking finds them,
// each run of Thai analysed alone; never after a leading vowel (U+0E40-U+0E44), which belongs to
// the consonant after it, nor before a mark written over or under the letter before it, nor inside
// a syllable (SplitsThaiSyllable).  A no-break space (U+00A0) is no blank: the words it joins stay
// together.
//
// A number stays whole (number_text.h): Thai meets a number where its signs, brackets or currency
// sign begin ("ลดหนี้" / "-12,345.67", "ค่าจ้าง" / "฿15,000.00"), and the baht sign U+0E3F and the
// Thai digits, though they lie in the Thai block, are the number's and no Thai letters; a unit
// written directly after a number stays with it ("15,000บาท"), and so does a currency sign written
// a blank before it ("฿ 1,500.00").
#pragma once

#include <string_view>
#include <vector>

namespace gdi {

inline constexpr char16_t kZeroWidthSpace = 0x200B;

bool IsBlank(char16_t c);

// Whether a break or cut before text[pos] would part a Thai syllable: before SARA A, SARA AA, SARA
// AM or LAKKHANGYAO (U+0E30, U+0E32, U+0E33, U+0E45), which end the syllable of the letter before
// them, before a letter carrying THANTHAKHAT (U+0E4C, a silent letter of the syllable before), or
// inside the abbreviations "ฯลฯ" and "ฯพณฯ".
bool SplitsThaiSyllable(std::u16string_view text, std::size_t pos);

// breaks[i] (0 < i < n) is true when a line may end before unit i; breaks[0] and breaks[n] are
// false.  With the font system locked (the word breaker is not thread-safe).
std::vector<bool> LineBreaks(std::u16string_view line);

}  // namespace gdi
