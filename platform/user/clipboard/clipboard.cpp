#include "platform/user/clipboard/clipboard.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/os/files/os_error.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/system/backend.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/text_copy.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

struct Entry {
  UINT format;
  HANDLE data;         // nullptr: rendered on request (WM_RENDERFORMAT)
  bool synthesized;
};

struct Clipboard {
  bool open = false;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  std::vector<Entry> entries;
  bool changed = false;         // emptied or set since it was opened
  // The system clipboard as this process last saw it: its text (nullopt: none) and its owner.
  std::optional<std::u16string> mirrored;
  std::uint64_t systemOwner = 0;
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

bool IsText(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }

bool RequireOpen() {
  if (TheClipboard().open) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

Entry* Find(UINT format) {
  auto& e = TheClipboard().entries;
  auto it = std::find_if(e.begin(), e.end(), [&](const Entry& x) { return x.format == format; });
  return it == e.end() ? nullptr : &*it;
}

void Free(const Entry& e) {
  if (e.data == nullptr) return;
  if (e.format == CF_BITMAP || e.format == CF_PALETTE) DeleteObject(e.data);
  else GlobalFree(e.data);
}

HGLOBAL BlockOf(const void* bytes, std::size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

// The zero-terminated text of a block, at most its size.
template <typename Char>
std::basic_string<Char> TextOf(HANDLE data) {
  const auto* p = static_cast<const Char*>(GlobalLock(data));
  const std::size_t max = GlobalSize(data) / sizeof(Char);
  std::basic_string<Char> text;
  for (std::size_t i = 0; p != nullptr && i < max && p[i] != Char(0); ++i) text.push_back(p[i]);
  GlobalUnlock(data);
  return text;
}

// A text format made from the text format that was set.
HANDLE Synthesize(UINT format) {
  const Entry* source = nullptr;
  for (const Entry& e : TheClipboard().entries)
    if (IsText(e.format) && !e.synthesized && e.data != nullptr) source = &e;
  if (source == nullptr) return nullptr;
  if (format == CF_UNICODETEXT) {
    const std::u16string text = Cp874ToUtf16(TextOf<char>(source->data));
    return BlockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t));
  }
  const std::string text =
      source->format == CF_UNICODETEXT ? Utf16ToCp874(TextOf<char16_t>(source->data)) : TextOf<char>(source->data);
  return BlockOf(text.c_str(), text.size() + 1);
}

// The text formats that can be made from what was set, in the order they are listed.
std::vector<UINT> Synthesizable() {
  std::vector<UINT> made;
  const bool hasText = std::any_of(TheClipboard().entries.begin(), TheClipboard().entries.end(),
                                   [](const Entry& e) { return IsText(e.format) && !e.synthesized; });
  if (!hasText) return made;
  for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT})
    if (Find(f) == nullptr) made.push_back(f);
  return made;
}

// The text of the set text format, as UTF-16; nullopt when no text was set.
std::optional<std::u16string> PendingClipboardText() {
  for (const Entry& e : TheClipboard().entries) {
    if (!IsText(e.format) || e.synthesized || e.data == nullptr) continue;
    return e.format == CF_UNICODETEXT ? TextOf<char16_t>(e.data) : Cp874ToUtf16(TextOf<char>(e.data));
  }
  return std::nullopt;
}

// The system clipboard's text, an empty one as none.
std::optional<std::u16string> SystemText() {
  std::optional<std::u16string> text = CurrentBackend().SystemClipboardText();
  if (text && text->empty()) text.reset();
  return text;
}

// Another program took the system clipboard since this process last saw it (its owner or its text
// changed): what it holds replaces what this process held, its text, or nothing at all when it
// offers no text (a picture), so that a paste never gives this process's own older text.  An
// owner of 0 is not known (no window to ask through): it tells no change, and a known owner that
// follows an unknown one is only noted, so that this process's own entries (private formats
// among them) stay while the text is still the one it saw.
void FollowSystemClipboard() {
  Clipboard& c = TheClipboard();
  const std::uint64_t owner = CurrentBackend().SystemClipboardOwner();
  const std::optional<std::u16string> text = SystemText();
  const bool ownerChanged = owner != 0 && c.systemOwner != 0 && owner != c.systemOwner;
  if (!ownerChanged && text == c.mirrored) {
    if (owner != 0) c.systemOwner = owner;
    return;
  }
  for (const Entry& e : c.entries) Free(e);
  c.entries.clear();
  if (text) c.entries.push_back({CF_UNICODETEXT, BlockOf(text->c_str(), (text->size() + 1) * sizeof(char16_t)), false});
  c.owner = nullptr;
  c.mirrored = text;
  c.systemOwner = owner;
}

// What this process set goes to the system clipboard when the clipboard is closed; the system
// clipboard is then as this process sees it (its text read back as the display keeps it).
void GiveSystemText() {
  Clipboard& c = TheClipboard();
  const std::optional<std::u16string> text = PendingClipboardText();
  if (!text) return;
  CurrentBackend().SetSystemClipboardText(*text);
  c.mirrored = SystemText();
  c.systemOwner = CurrentBackend().SystemClipboardOwner();
}

}  // namespace

}  // namespace user

using namespace user;

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = TheClipboard();
  if (c.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  FollowSystemClipboard();
  c.open = true;
  c.openedBy = owner;
  c.changed = false;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = TheClipboard();
  if (!RequireOpen()) return FALSE;
  if (c.changed) GiveSystemText();
  c.open = false;
  c.openedBy = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!RequireOpen()) return FALSE;
  Clipboard& c = TheClipboard();
  if (c.owner != nullptr && W(c.owner) != nullptr) SendMessageA(c.owner, WM_DESTROYCLIPBOARD, 0, 0);
  for (const Entry& e : c.entries) Free(e);
  c.entries.clear();
  c.owner = c.openedBy;
  c.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!RequireOpen() || format == 0) return nullptr;
  TheClipboard().changed = true;
  if (Entry* e = Find(format)) {
    Free(*e);
    *e = {format, data, false};
  } else {
    TheClipboard().entries.push_back({format, data, false});
  }
  // What was made from an earlier text no longer matches.
  auto& entries = TheClipboard().entries;
  for (auto it = entries.begin(); it != entries.end();)
    if (it->synthesized && IsText(format)) {
      Free(*it);
      it = entries.erase(it);
    } else {
      ++it;
    }
  return data;
}

HANDLE GetClipboardData(UINT format) {
  if (!RequireOpen()) return nullptr;
  Clipboard& c = TheClipboard();
  Entry* e = Find(format);
  if (e != nullptr && e->data == nullptr && c.owner != nullptr) {
    SendMessageA(c.owner, WM_RENDERFORMAT, format, 0);
    e = Find(format);
  }
  if (e != nullptr) return e->data;
  if (!IsText(format)) return nullptr;
  HANDLE made = Synthesize(format);
  if (made != nullptr) c.entries.push_back({format, made, true});
  return made;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  // Asked before the clipboard is opened (an edit's paste, its Paste command): the answer is the
  // system clipboard's when another program owns it.  While it is open this process's own
  // entries stand.
  if (!TheClipboard().open) FollowSystemClipboard();
  if (Find(format) != nullptr) return TRUE;
  const std::vector<UINT> made = Synthesizable();
  return std::find(made.begin(), made.end(), format) != made.end();
}

UINT EnumClipboardFormats(UINT format) {
  if (!RequireOpen()) return 0;
  std::vector<UINT> all;
  for (const Entry& e : TheClipboard().entries)
    if (!e.synthesized) all.push_back(e.format);
  for (const Entry& e : TheClipboard().entries)
    if (e.synthesized) all.push_back(e.format);
  for (UINT f : Synthesizable()) all.push_back(f);
  SetLastError(ERROR_SUCCESS);
  if (format == 0) return all.empty() ? 0 : all.front();
  auto it = std::find(all.begin(), all.end(), format);
  return it == all.end() || it + 1 == all.end() ? 0 : *(it + 1);
}

int CountClipboardFormats() {
  if (!TheClipboard().open) FollowSystemClipboard();
  return int(TheClipboard().entries.size() + Synthesizable().size());
}

HWND GetClipboardOwner() { return TheClipboard().owner; }

HWND GetOpenClipboardWindow() { return TheClipboard().open ? TheClipboard().openedBy : nullptr; }

UINT RegisterClipboardFormatA(const char* name) { return name ? AtomTable::Instance().Add(name) : 0; }

int GetClipboardFormatNameA(UINT format, char* buffer, int size) {
  const std::string name = AtomTable::Instance().Name(ATOM(format));
  return name.empty() ? 0 : CopyTextOut(name, buffer, size);
}
