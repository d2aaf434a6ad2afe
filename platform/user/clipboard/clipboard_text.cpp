/*
 * Copies whole strings to and from the clipboard. One template reads and one writes; the narrow
 * and wide calls only pair a character type with its format. Each call that opens the clipboard
 * closes it before returning. Trimming closing line ends is separate and touches no clipboard.
 */
#include "platform/user/clipboard/clipboard_text.h"

#include <cstring>

#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/global_memory.h"

namespace {

// The text of one text format up to its terminator or the end of the block.
template <class Char>
std::basic_string<Char> ReadText(HWND Owner, UINT Format) {
  if (OpenClipboard(Owner) == FALSE) return {};
  std::basic_string<Char> text;
  if (HANDLE data = GetClipboardData(Format)) {
    if (const auto* units = static_cast<const Char*>(GlobalLock(data))) {
      // The block's size bounds the scan, as a terminator may be absent: 7 bytes give 3 wide units
      // and the odd byte is ignored.
      const std::size_t room = GlobalSize(data) / sizeof(Char);
      std::size_t length = 0;
      while (length < room && units[length] != Char(0)) ++length;
      text.assign(units, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

template <class Char>
bool WriteText(HWND Owner, UINT Format, std::basic_string_view<Char> Text) {
  if (OpenClipboard(Owner) == FALSE) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(Char));
  if (memory != nullptr) {
    auto* units = static_cast<Char*>(GlobalLock(memory));
    std::memcpy(units, Text.data(), Text.size() * sizeof(Char));
    units[Text.size()] = Char(0);
    GlobalUnlock(memory);
    // The clipboard owns the block from here on, so it is not freed in this function.
    SetClipboardData(Format, memory);
  }
  CloseClipboard();
  return memory != nullptr;
}

}  // namespace

std::string ClipboardText(HWND Owner) { return ReadText<char>(Owner, CF_TEXT); }

bool SetClipboardText(HWND Owner, std::string_view Text) { return WriteText<char>(Owner, CF_TEXT, Text); }

std::u16string ClipboardWideText(HWND Owner) { return ReadText<char16_t>(Owner, CF_UNICODETEXT); }

bool SetClipboardWideText(HWND Owner, std::u16string_view Text) {
  return WriteText<char16_t>(Owner, CF_UNICODETEXT, Text);
}

std::string_view WithoutClosingLineEnds(std::string_view Text) {
  // For "ab" followed by CR LF, last is 1 and two characters stay; line ends alone give npos and
  // an empty view. The result points into the caller's characters.
  const std::size_t last = Text.find_last_not_of("\r\n");
  return Text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}
