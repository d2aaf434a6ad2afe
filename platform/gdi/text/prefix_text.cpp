// Accelerator prefixes; see prefix_text.h.
#include "platform/gdi/text/prefix_text.h"

namespace gdi {

// Separates the shown text from what the caller wrote, keeping for each shown unit its index in
// the original. AcceleratorOf pairs up "&" the same way on 8-bit text, but stops at the first
// marked character.
PrefixedText StripPrefixes(std::u16string_view text) {
  PrefixedText out;
  out.text.reserve(text.size());
  out.source.reserve(text.size() + 1);
  out.accelerator.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool accelerator = false;
    if (text[i] == u'&') {
      // Stepping over the prefix makes the next character the one stored: "a&bc" gives "abc" with
      // source 0, 2, 3, 4.
      if (++i == text.size()) break;   // a lone "&" at the end
      accelerator = text[i] != u'&';
    }
    out.text += text[i];
    out.source.push_back(i);
    out.accelerator.push_back(accelerator);
  }
  out.source.push_back(text.size());
  return out;
}

PrefixedText WithoutPrefixes(std::u16string_view text) {
  PrefixedText out;
  out.text = text;
  out.source.resize(text.size() + 1);
  for (std::size_t i = 0; i <= text.size(); ++i) out.source[i] = i;
  out.accelerator.assign(text.size(), false);
  return out;
}

}  // namespace gdi

std::optional<char> gdi::AcceleratorOf(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    ++i;   // "&&" is an ampersand, not a mark
  }
  return std::nullopt;
}
