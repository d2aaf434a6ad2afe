// The items of this platform's shell namespace and the item-ID lists made of them.
//
// An item's data is one kind byte and then the entry's name as its raw bytes on disk (no
// terminator): nothing that changes while the entry stays, so two lists naming one entry are
// equal byte for byte.  Kinds:
//   'C'  Computer (a child of the desktop), no name
//   'H'  Home (a child of the desktop), no name
//   'R'  a root folder (a child of Computer): the name is its full native path ("/", "/srv/acc")
//   'D'  a folder          'd'  a symbolic link to a folder
//   'F'  a file or other   'f'  a symbolic link to anything else (or to nothing)
// File-system items ('D', 'd', 'F', 'f') lie in the desktop folder (the XDG desktop folder's
// entries), in a root folder or in another file-system folder.
//
// Lists are allocated with the task allocator (shell_namespace.h's SHGetMalloc), so the receiver
// gives them back through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/shims/shell/shell_types.h"

enum class TShellItemKind : char {
  Computer = 'C',
  Home = 'H',
  Root = 'R',
  Folder = 'D',
  FolderLink = 'd',
  File = 'F',
  FileLink = 'f',
};

namespace shell {

// Memory of the task allocator (malloc underneath): lists and STRRET texts.
void* TaskAlloc(std::size_t size);
void TaskFree(void* block);

// Lists are byte runs: an item may start at any address, so its count is read byte by byte
// (ItemSize), never through SHITEMID::cb.
std::uint16_t ItemSize(const SHITEMID* item);
const SHITEMID* FirstItem(LPCITEMIDLIST list);
// The item after `item`; the terminator itself for the last one.
const SHITEMID* NextItem(const SHITEMID* item);
// Bytes of the list without its terminator; 0 for null.
std::size_t ListByteSize(LPCITEMIDLIST list);
std::size_t ItemCount(LPCITEMIDLIST list);
// The last item of a list with items; the terminator of an empty one.
const SHITEMID* LastItem(LPCITEMIDLIST list);
// A new list (task allocator) of the given bytes of items plus a terminator.
LPITEMIDLIST NewList(std::string_view itemBytes);
LPITEMIDLIST CloneList(LPCITEMIDLIST list);
// A new list: `first`'s items then `second`'s.
LPITEMIDLIST JoinLists(LPCITEMIDLIST first, LPCITEMIDLIST second);

// The bytes of one item (count included) of that kind and name.
std::string ItemBytes(TShellItemKind kind, std::string_view name);
// The kind and name of an item; false for an item this namespace never made.
bool ReadItem(const SHITEMID* item, TShellItemKind& kind, std::string_view& name);

bool IsFileSystemKind(TShellItemKind kind);
bool IsFolderKind(TShellItemKind kind);
bool IsLinkKind(TShellItemKind kind);

// The name as the program holds it: a program path (platform/os/paths/path.h), code page 874
// with each character the code page cannot hold, and each byte that is not UTF-8, escaped, so
// that the name typed or joined back finds the entry exactly; drawing shows an escaped character
// as itself, a byte of no character as '?'.
std::string DisplayName(std::string_view rawName);
// A new STRRET_WSTR record of a code page 874 text.
void SetStrRet(STRRET& record, std::string_view cp874);

}  // namespace shell
