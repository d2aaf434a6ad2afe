/*
 * Recodes UTF-8 as code page 874 by way of UTF-16, turning each character into a mark, nothing or
 * one byte.
 */
#include "report/core/types/rp_word_break_mark.h"

#include "platform/core/strings/cp874.h"

namespace {

bool MarksWordBreak(char32_t C) { return C == 0x200B || C == 0x200C || C == 0x00AD; }
bool JoinsWords(char32_t C) { return C == 0x200D || C == 0x2060 || C == 0xFEFF; }

}  // namespace

std::string Utf8DataToCp874(std::string_view Utf8, bool& Lost) {
  const std::u16string wide = Utf8ToUtf16(Utf8);
  std::string text;
  text.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    // Joins a surrogate pair and steps over its low half, so one character yields one byte, not
    // two.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    if (MarksWordBreak(c)) {
      text += kWordBreakMark;
    } else if (!JoinsWords(c)) {
      const char byte = UnicodeToCp874(c);
      // Lost is only ever raised here, so the caller must start it at false; a '?' already in the
      // data does not count.
      Lost = Lost || (byte == '?' && c != U'?');
      text += byte;
    }
  }
  return text;
}
