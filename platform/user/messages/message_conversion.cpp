/*
 * Carries one message across the gap between an 8-bit and a wide window procedure. CallConverted
 * picks a direction, and the function for that direction switches on the message: whole strings,
 * the creation structure and single characters are handled there, while control messages are first
 * classified by ControlTextArgument and then run through CallWithControlText. Converted text lives
 * in local buffers that last only until the procedure returns. Separately, ProcValueFor and
 * ResolveProc share one locked table that turns a procedure and its kind into a handle value and
 * back.
 */
#include "platform/user/messages/message_conversion.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/text_copy.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"

namespace user {

namespace {

// Procedure handles: 0xFFFF0000 + 2 * index (+1 for wide procedures); never a code address.
constexpr std::uintptr_t kHandleBase = 0xFFFF0000;

struct ProcHandles {
  std::mutex mutex;
  // An entry's position is encoded in its handle, so entries are only appended; erasing or
  // reordering them would make handles already given out resolve to another procedure.
  std::vector<std::pair<WNDPROC, bool>> entries;
};

ProcHandles& ConversionHandles() {
  static ProcHandles handles;
  return handles;
}

bool IsCharMessage(UINT message) {
  return message == WM_CHAR || message == WM_SYSCHAR || message == WM_DEADCHAR || message == WM_SYSDEADCHAR ||
         message == WM_IME_CHAR || message == WM_MENUCHAR;
}

// Only the low word is the character; the high word is kept because WM_MENUCHAR carries the menu
// type there. Going wide, byte 0xA1 becomes U+0E01, and going back U+0E01 becomes 0xA1. The
// unsigned casts stop bytes from 0x80 up from sign-extending over the high bits.
WPARAM ConvertChar(WPARAM wParam, bool toUnicode) {
  const WPARAM high = wParam & ~WPARAM(0xFFFF);
  const WORD low = LOWORD(wParam);
  if (toUnicode) return high | Cp874ToUnicode(static_cast<unsigned char>(low & 0xFF));
  return high | static_cast<unsigned char>(UnicodeToCp874(low));
}

// The text controls' own messages that carry text (their numbers lie in the range kept for the
// platform's window classes): EM_REPLACESEL and the list and combo box item strings take a text,
// EM_GETLINE, LB_GETTEXT and CB_GETLBTEXT copy one out.  A list or combo box drawn by its owner
// without LBS_HASSTRINGS / CBS_HASSTRINGS keeps values, not texts: nothing is converted.
constexpr UINT kEmReplaceSel = 0x00C2, kEmGetLine = 0x00C4;
constexpr UINT kCbGetLbText = 0x0148, kCbGetLbTextLen = 0x0149;
constexpr UINT kLbGetText = 0x0189, kLbGetTextLen = 0x018A;
constexpr DWORD kOwnerDrawStyles = 0x0030, kListHasStrings = 0x0040, kComboHasStrings = 0x0200;

// In is a terminated text the procedure reads. ItemOut is written with a terminator after a
// separate length query. LineOut is written without one, into a buffer whose first word states its
// room.
enum class TextArgument { None, In, ItemOut, LineOut };

// For a list box, style 0x0010 alone is owner-drawn without strings and gives false, since lParam
// is then a plain value that must not be read as a pointer; 0x0050 gives true.
bool KeepsTexts(HWND hwnd, DWORD hasStrings) {
  const auto style = DWORD(GetWindowLongPtrA(hwnd, GWL_STYLE));
  return (style & kOwnerDrawStyles) == 0 || (style & hasStrings) != 0;
}

TextArgument ControlTextArgument(HWND hwnd, UINT message) {
  switch (message) {
    case kEmReplaceSel: return TextArgument::In;
    case kEmGetLine: return TextArgument::LineOut;
    case 0x0143: case 0x014A: case 0x014C: case 0x014D: case 0x0158:   // CB_ADD/INSERT/FIND/SELECTSTRING(EXACT)
      return KeepsTexts(hwnd, kComboHasStrings) ? TextArgument::In : TextArgument::None;
    case 0x0180: case 0x0181: case 0x018C: case 0x018F: case 0x01A2:   // LB_ADD/INSERT/SELECT/FINDSTRING(EXACT)
      return KeepsTexts(hwnd, kListHasStrings) ? TextArgument::In : TextArgument::None;
    case kCbGetLbText: return KeepsTexts(hwnd, kComboHasStrings) ? TextArgument::ItemOut : TextArgument::None;
    case kLbGetText: return KeepsTexts(hwnd, kListHasStrings) ? TextArgument::ItemOut : TextArgument::None;
  }
  return TextArgument::None;
}

// Overloading on the view type lets CallWithControlText name one function for both directions and
// deduce the other character type from its result.
std::u16string OtherForm(std::string_view text) { return Cp874ToUtf16(text); }
std::string OtherForm(std::u16string_view text) { return Utf16ToCp874(text); }

// Calls a procedure of the other kind with the text argument in its form; `Char` is the caller's.
template <class Char>
LRESULT CallWithControlText(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, TextArgument arg) {
  auto* callerText = reinterpret_cast<Char*>(lParam);
  if (callerText == nullptr) return proc(hwnd, message, wParam, lParam);
  if (arg == TextArgument::In) {
    const auto text = OtherForm(std::basic_string_view<Char>(callerText));
    return proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
  }
  using Other = typename decltype(OtherForm(std::basic_string_view<Char>()))::value_type;
  if (arg == TextArgument::LineOut) {   // the first word gives the room in characters; no terminator
    WORD room = 0;
    std::memcpy(&room, callerText, sizeof room);
    // At least three units are allocated, so the room word fits even when the caller states 0 and
    // the units are single bytes.
    std::basic_string<Other> buffer(std::max<std::size_t>(room, 2) + 1, Other(0));
    std::memcpy(buffer.data(), &room, sizeof room);
    // The answer is the line's length and the only mark of its end; a negative one is taken as an
    // empty line. With room 80 and an answer of 5, five characters are converted and copied, and 5
    // is returned.
    buffer.resize(std::size_t(std::max<LRESULT>(0, proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(buffer.data())))));
    const auto text = OtherForm(std::basic_string_view<Other>(buffer));
    const std::size_t count = std::min<std::size_t>(text.size(), room);
    std::memcpy(callerText, text.data(), count * sizeof(Char));
    return LRESULT(count);
  }
  // An item's text: its length first, then the text; the caller's buffer was sized by its length.
  const LRESULT length = proc(hwnd, message == kLbGetText ? kLbGetTextLen : kCbGetLbTextLen, wParam, 0);
  // An error such as LB_ERR goes back before it can be used as a size, leaving the caller's buffer
  // untouched.
  if (length < 0) return length;
  std::basic_string<Other> buffer(std::size_t(length) + 1, Other(0));
  const LRESULT copied = proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(buffer.data()));
  if (copied < 0) return copied;
  // Capping at the queried length keeps the text within what the caller could have sized its
  // buffer for. A length of 4 writes four characters plus the terminator and returns 4.
  buffer.resize(std::size_t(std::min(copied, length)));
  const auto text = OtherForm(std::basic_string_view<Other>(buffer));
  std::memcpy(callerText, text.c_str(), (text.size() + 1) * sizeof(Char));
  return LRESULT(text.size());
}

// Messages without text, and WM_SETTEXT or WM_SETTINGCHANGE with a null lParam, reach the plain
// call at the end with their arguments unchanged.
LRESULT CallWideFromAnsi(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
    case WM_SETTINGCHANGE: {
      if (lParam == 0) break;
      const std::u16string text = Cp874ToUtf16(reinterpret_cast<const char*>(lParam));
      return proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT: {
      // The extra zero unit guarantees a terminator even if the procedure fills all wParam units.
      // The length is then measured from the buffer, not taken from the procedure's answer.
      std::u16string buffer(wParam + 1, u'\0');
      proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(buffer.data()));
      buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
      return CopyTextOut(Utf16ToCp874(buffer), reinterpret_cast<char*>(lParam), int(wParam));
    }
    case WM_NCCREATE:
    case WM_CREATE: {
      const auto* a = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      const std::u16string name = a->lpszName ? Cp874ToUtf16(a->lpszName) : u"";
      // A class given as an atom is a small number in the pointer, not a string, so it is passed
      // through as it is; reading it as text would access an invalid address. IS_INTRESOURCE also
      // holds for null, which therefore stays null.
      const std::u16string cls = a->lpszClass && !IS_INTRESOURCE(a->lpszClass) ? Cp874ToUtf16(a->lpszClass) : u"";
      CREATESTRUCTW w{a->lpCreateParams, a->hInstance, a->hMenu, a->hwndParent, a->cy, a->cx, a->y, a->x,
                      a->style, a->lpszName ? name.c_str() : nullptr,
                      IS_INTRESOURCE(a->lpszClass) ? reinterpret_cast<const char16_t*>(a->lpszClass) : cls.c_str(),
                      a->dwExStyle};
      return proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(&w));
    }
    default:
      if (IsCharMessage(message)) return proc(hwnd, message, ConvertChar(wParam, true), lParam);
      if (const TextArgument arg = ControlTextArgument(hwnd, message); arg != TextArgument::None)
        return CallWithControlText<char>(proc, hwnd, message, wParam, lParam, arg);
  }
  return proc(hwnd, message, wParam, lParam);
}

// Mirror of CallWideFromAnsi; a message added to one switch normally needs its counterpart in the
// other.
LRESULT CallAnsiFromWide(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
    case WM_SETTINGCHANGE: {
      if (lParam == 0) break;
      const std::string text = Utf16ToCp874(reinterpret_cast<const char16_t*>(lParam));
      return proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT: {
      // wParam counts characters, and a code page 874 character is one byte, so the same count
      // serves as the byte size.
      std::string buffer(wParam + 1, '\0');
      proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(buffer.data()));
      buffer.resize(std::char_traits<char>::length(buffer.c_str()));
      return CopyTextOut(Cp874ToUtf16(buffer), reinterpret_cast<char16_t*>(lParam), int(wParam));
    }
    case WM_NCCREATE:
    case WM_CREATE: {
      const auto* w = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      const std::string name = w->lpszName ? Utf16ToCp874(w->lpszName) : "";
      const std::string cls = w->lpszClass && !IS_INTRESOURCE(w->lpszClass) ? Utf16ToCp874(w->lpszClass) : "";
      CREATESTRUCTA a{w->lpCreateParams, w->hInstance, w->hMenu, w->hwndParent, w->cy, w->cx, w->y, w->x,
                      w->style, w->lpszName ? name.c_str() : nullptr,
                      IS_INTRESOURCE(w->lpszClass) ? reinterpret_cast<const char*>(w->lpszClass) : cls.c_str(),
                      w->dwExStyle};
      return proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(&a));
    }
    default:
      if (IsCharMessage(message)) return proc(hwnd, message, ConvertChar(wParam, false), lParam);
      if (const TextArgument arg = ControlTextArgument(hwnd, message); arg != TextArgument::None)
        return CallWithControlText<char16_t>(proc, hwnd, message, wParam, lParam, arg);
  }
  return proc(hwnd, message, wParam, lParam);
}

}  // namespace

WPARAM ConvertCharParam(UINT message, WPARAM wParam, bool toUnicode) {
  return IsCharMessage(message) ? ConvertChar(wParam, toUnicode) : wParam;
}

// The caller's kind is taken to be the opposite of procUnicode. Calling this when both kinds match
// would misread the text, so callers must compare them first.
LRESULT CallConverted(WNDPROC proc, bool procUnicode, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return procUnicode ? CallWideFromAnsi(proc, hwnd, message, wParam, lParam)
                     : CallAnsiFromWide(proc, hwnd, message, wParam, lParam);
}

// Looking the pair up before appending gives repeated reads the same handle and keeps the table
// from growing. The lock spans both steps so that two threads cannot add the same pair twice. A
// wide procedure at index 1 yields 0xFFFF0000 + 2 + 1 = 0xFFFF0003.
WNDPROC ProcValueFor(WNDPROC proc, bool procUnicode, bool callerUnicode) {
  if (proc == nullptr || procUnicode == callerUnicode) return proc;
  ProcHandles& h = ConversionHandles();
  std::lock_guard lock(h.mutex);
  std::size_t index = 0;
  while (index < h.entries.size() && h.entries[index] != std::pair{proc, procUnicode}) ++index;
  if (index == h.entries.size()) h.entries.emplace_back(proc, procUnicode);
  return reinterpret_cast<WNDPROC>(kHandleBase + 2 * index + (procUnicode ? 1 : 0));
}

ResolvedProc ResolveProc(WNDPROC value, bool callerUnicode) {
  const auto raw = reinterpret_cast<std::uintptr_t>(value);
  // Values outside the handle range, null included, are plain procedures of the caller's own kind.
  if (raw < kHandleBase || raw > kHandleBase + 0xFFFF) return {value, callerUnicode};
  ProcHandles& h = ConversionHandles();
  std::lock_guard lock(h.mutex);
  // The division drops the kind bit, so 0xFFFF0003 gives index 1; the kind is read from the entry
  // instead.
  const std::size_t index = (raw - kHandleBase) / 2;
  // A value in the range that was not handed out resolves to a null procedure, which callers must
  // check before calling.
  if (index >= h.entries.size()) return {nullptr, callerUnicode};
  return {h.entries[index].first, h.entries[index].second};
}

}  // namespace user
