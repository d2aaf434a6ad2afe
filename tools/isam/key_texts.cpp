// Key texts given on the command line; see key_texts.h.
#include "tools/isam/key_texts.h"

#include <cstdio>

#include "platform/core/strings/code_point_name.h"
#include "platform/core/strings/cp874.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

std::string ByteName(char b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(b)));
  return text;
}
}  // namespace

std::optional<std::string> KeyTextOf(const std::string& given, std::string& refusal) {
  std::string text;
  for (std::size_t i = 0; i < given.size();) {
    const std::size_t at = i;
    const char32_t u = cp874_detail::DecodeUtf8(given, i);
    const std::string character = given.substr(at, i - at);
    // The decoder gives U+FFFD for one byte that starts no character; the character itself takes three.
    if (u == kReplacement && character.size() == 1) {
      refusal = "the key text \"" + given + "\" holds the byte " + ByteName(character[0]) +
                ", which starts no UTF-8 character (key texts are given in UTF-8)";
      return std::nullopt;
    }
    const int byte = cp874_detail::FromUnicode(u);
    if (byte < 0) {
      refusal = "the key text \"" + given + "\" holds \"" + character + "\" (" + CodePointName(u) +
                "), which code page 874, the code of the record files' key texts, cannot hold";
      return std::nullopt;
    }
    text += static_cast<char>(byte);
  }
  return text;
}
