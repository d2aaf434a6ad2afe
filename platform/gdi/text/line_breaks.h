// Where DrawText may wrap a line: after a run of blanks (spaces and tabs), after a zero-width space
// (U+200B, an invisible word break), between two Thai words, and where Thai meets a Latin letter
// or digit.  Thai is written without spaces between words; its word boundaries come from the Thai
// word breaker's dictionary (libthai), as the platform's complex-script line breaking finds them,
// each run of Thai analysed alone; never after a leading vowel (U+0E40-U+0E44), which belongs to
// the consonant after it, nor before a mark written over or under the letter before it.  A
// no-break space (U+00A0) is no blank: the words it joins stay together.
#pragma once

#include <string_view>
#include <vector>

namespace gdi {

inline constexpr char16_t kZeroWidthSpace = 0x200B;

bool IsBlank(char16_t c);

// breaks[i] (0 < i < n) is true when a line may end before unit i; breaks[0] and breaks[n] are
// false.  With the font system locked (the word breaker is not thread-safe).
std::vector<bool> LineBreaks(std::u16string_view line);

}  // namespace gdi
