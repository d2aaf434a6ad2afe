// The named placeholders of message texts and the two ways callers fill them.
#include <array>
#include <string>
#include <string_view>

#include "report/core/types/rp_messages.h"

namespace {

// In the order ConvertMessagePlaceholders replaces them.  No placeholder contains another, and
// "%s" holds no '<', so replacing one never makes or breaks another.
constexpr std::array<std::string_view, 17> kMessagePlaceholders = {
    "<page>",     "<pagecount>",   "<documentname>", "<printername>", "<columnno>", "<filename>",
    "<minbarwidth>", "<maxbarwidth>", "<character>", "<identifier>",  "<name>",     "<count>",
    "<message>",  "<length>",      "<no>",           "<text>",        "<line>"};

// The placeholder that starts Text at At, or an empty view.
std::string_view PlaceholderAt(std::string_view Text, std::size_t At) {
  for (std::string_view placeholder : kMessagePlaceholders) {
    if (Text.substr(At).starts_with(placeholder)) return placeholder;
  }
  return {};
}

}  // namespace

std::string ConvertMessagePlaceholders(std::string_view Text) {
  std::string result(Text);
  for (std::string_view placeholder : kMessagePlaceholders) {
    for (std::size_t at = result.find(placeholder); at != std::string::npos; at = result.find(placeholder)) {
      result.replace(at, placeholder.size(), "%s");
    }
  }
  return result;
}

std::string FormatMessageText(Integer N, std::initializer_list<std::string_view> Args) {
  const std::string text = LoadMessageText(N);
  std::string result;
  auto arg = Args.begin();
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view placeholder = PlaceholderAt(text, at);
    if (placeholder.empty()) {
      result.push_back(text[at++]);
      continue;
    }
    if (arg != Args.end()) result.append(*arg++);
    at += placeholder.size();
  }
  return result;
}
