/*
 * Converts whole texts between code page 874, UTF-16 and UTF-8 one code point at a time, and tells
 * UTF-8 from other 8-bit text. For UTF-8 and UTF-16 input a decoder advances the caller's index
 * past one character, and the result is then encoded or looked up in the header's table. Malformed
 * input does not stop a conversion: a bad UTF-8 byte becomes U+FFFD and a lone surrogate is passed
 * on as it is. IsUtf8Text uses a stricter check of its own instead of that lenient decoding.
 */
#include "platform/core/strings/cp874.h"

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+0E01 becomes E0 B8 81: its top four bits are 0, the middle six 0x38 and the low six 0x01.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // U+1F600 leaves 0xF600 here; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
    // give DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// Decodes one code point of UTF-16 at s[i]; a lone surrogate stands for itself.
char32_t DecodeUtf16(std::u16string_view s, std::size_t& i) {
  // i moves on by at least one unit whatever follows; the callers' loops do not step it themselves
  // and end only because of this.
  const char16_t hi = s[i++];
  if (hi >= 0xD800 && hi <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF)
    return 0x10000 + ((char32_t(hi) - 0xD800) << 10) + (s[i++] - 0xDC00);
  return hi;
}

}  // namespace

std::u16string Cp874ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += Cp874ToUnicode(static_cast<unsigned char>(c));
  return out;
}

std::string Utf16ToCp874(std::u16string_view text) {
  // Counting code points instead of UTF-16 units makes the size exact for the fill below: a
  // surrogate pair is two units but yields a single '?'.
  std::string out(Cp874Length(text), '\0');
  Utf16ToCp874(text, out.data(), out.size());
  return out;
}

bool IsCp874Text(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (cp874_detail::FromUnicode(DecodeUtf16(text, i)) < 0) return false;
  return true;
}

std::size_t Cp874Length(std::u16string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) DecodeUtf16(text, i);
  return n;
}

std::size_t Utf16ToCp874(std::u16string_view text, char* out, std::size_t capacity) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size() && n < capacity; ++n) out[n] = UnicodeToCp874(DecodeUtf16(text, i));
  return n;
}

std::string Cp874ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) AppendUtf8(out, Cp874ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp874(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out += UnicodeToCp874(cp874_detail::DecodeUtf8(text, i));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // UTF-16 never needs more units than the UTF-8 had bytes: even a four-byte sequence makes only
  // two.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf16(out, cp874_detail::DecodeUtf8(text, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, DecodeUtf16(text, i));
  return out;
}

namespace {

// The length of the well-formed UTF-8 sequence at bytes[i] whose lead byte is above 0x7F, or 0.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  // The second byte's range depends on the lead (RFC 3629): it excludes overlong forms, the
  // surrogates and code points above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  std::size_t length = 0;
  // 0xC0 and 0xC1 could only start overlong forms; like stray continuation bytes and leads above
  // 0xF4, they leave length at 0.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0 || i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(bytes[i + k]);
    // Only the second byte has the narrowed range. E0 80 80 fails at k = 1 because 0x80 is below
    // the 0xA0 set for that lead.
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
  bool multiByte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(bytes, i);
    // One bad sequence settles the answer: the code page 874 bytes C3 CB fail because 0xCB is
    // above 0xBF.
    if (length == 0) return false;
    multiByte = true;
    i += length;
  }
  return multiByte;
}
