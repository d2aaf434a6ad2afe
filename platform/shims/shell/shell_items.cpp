// Item-ID lists of this namespace's items; see shell_items.h.
#include "platform/shims/shell/shell_items.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/strings/cp874.h"
#include "platform/os/paths/path.h"

namespace shell {

// Packs item-ID lists into allocated memory and takes them apart again. A list is a run of items,
// each opening with a two-byte size that counts itself, and ends at a size of zero. ItemBytes lays
// out one item, NewList copies finished items into a block and closes it, and ReadItem checks an
// item before its kind and name are used. Every walk stops only at the zero size, so a list must
// be terminated before it is passed in.
void* TaskAlloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void TaskFree(void* block) { std::free(block); }

std::uint16_t ItemSize(const SHITEMID* item) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(item);
  // Low byte first: the bytes 05 01 give 0x0105, 261.
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

const SHITEMID* FirstItem(LPCITEMIDLIST list) { return reinterpret_cast<const SHITEMID*>(list); }

const SHITEMID* NextItem(const SHITEMID* item) {
  return reinterpret_cast<const SHITEMID*>(reinterpret_cast<const std::uint8_t*>(item) + ItemSize(item));
}

std::size_t ListByteSize(LPCITEMIDLIST list) {
  if (list == nullptr) return 0;
  std::size_t size = 0;
  for (const SHITEMID* item = FirstItem(list); ItemSize(item) != 0; item = NextItem(item)) size += ItemSize(item);
  return size;
}

std::size_t ItemCount(LPCITEMIDLIST list) {
  std::size_t count = 0;
  if (list != nullptr)
    for (const SHITEMID* item = FirstItem(list); ItemSize(item) != 0; item = NextItem(item)) ++count;
  return count;
}

// `last` trails the walk by one item, so it stays on the final one when the terminator is met.
// Unlike ItemCount, this needs a list that is not null.
const SHITEMID* LastItem(LPCITEMIDLIST list) {
  const SHITEMID* last = FirstItem(list);
  for (const SHITEMID* item = last; ItemSize(item) != 0; item = NextItem(item)) last = item;
  return last;
}

LPITEMIDLIST NewList(std::string_view itemBytes) {
  auto* bytes = static_cast<std::uint8_t*>(TaskAlloc(itemBytes.size() + 2));
  if (!itemBytes.empty()) std::memcpy(bytes, itemBytes.data(), itemBytes.size());
  bytes[itemBytes.size()] = bytes[itemBytes.size() + 1] = 0;
  return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// Null gives a new empty list, not null: the size is 0 and NewList writes the terminator alone.
LPITEMIDLIST CloneList(LPCITEMIDLIST list) {
  return NewList({reinterpret_cast<const char*>(list), ListByteSize(list)});
}

LPITEMIDLIST JoinLists(LPCITEMIDLIST first, LPCITEMIDLIST second) {
  // ListByteSize leaves out the terminator, so the second list's items follow the first's
  // directly; a zero size between them would end the joined list early.
  std::string bytes(reinterpret_cast<const char*>(first), ListByteSize(first));
  bytes.append(reinterpret_cast<const char*>(second), ListByteSize(second));
  return NewList(bytes);
}

std::string ItemBytes(TShellItemKind kind, std::string_view name) {
  // Two size bytes and the kind byte come before the name: "abc" makes an item of 6. The size must
  // fit 16 bits, which leaves 65532 bytes for a name.
  const std::size_t size = 3 + name.size();
  std::string bytes;
  bytes.reserve(size);
  bytes.push_back(static_cast<char>(size & 0xFF));
  bytes.push_back(static_cast<char>(size >> 8));
  bytes.push_back(static_cast<char>(kind));
  bytes.append(name);
  return bytes;
}

bool ReadItem(const SHITEMID* item, TShellItemKind& kind, std::string_view& name) {
  // The terminator, with its size of 0, is refused here too.
  if (item == nullptr || ItemSize(item) < 3) return false;
  const char* data = reinterpret_cast<const char*>(item) + 2;
  kind = static_cast<TShellItemKind>(data[0]);
  // The name is a view into the item and lasts only as long as the list does.
  name = std::string_view(data + 1, ItemSize(item) - 3u);
  switch (kind) {
    case TShellItemKind::Computer:
    case TShellItemKind::Home: return name.empty();
    case TShellItemKind::Root: return name.starts_with('/');
    case TShellItemKind::Folder:
    case TShellItemKind::FolderLink:
    case TShellItemKind::File:
    // A single path component, so that joined to its folder it names a direct child.
    case TShellItemKind::FileLink: return !name.empty() && name.find('/') == std::string_view::npos;
  }
  return false;
}

bool IsFileSystemKind(TShellItemKind kind) {
  return kind == TShellItemKind::Folder || kind == TShellItemKind::FolderLink || kind == TShellItemKind::File ||
         kind == TShellItemKind::FileLink;
}

bool IsFolderKind(TShellItemKind kind) {
  return kind != TShellItemKind::File && kind != TShellItemKind::FileLink;
}

bool IsLinkKind(TShellItemKind kind) {
  return kind == TShellItemKind::FolderLink || kind == TShellItemKind::FileLink;
}

std::string DisplayName(std::string_view rawName) { return ProgramPathOfNative(rawName); }

void SetStrRet(STRRET& record, std::string_view cp874) {
  const std::u16string wide = Cp874ToUtf16(cp874);
  auto* text = static_cast<char16_t*>(TaskAlloc((wide.size() + 1) * sizeof(char16_t)));
  std::memcpy(text, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  record.uType = STRRET_WSTR;
  record.pOleStr = text;
}

}  // namespace shell
