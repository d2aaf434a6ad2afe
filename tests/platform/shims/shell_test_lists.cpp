/*
 * Turns item lists into plain strings and back, so tests can build and compare them by their
 * bytes. Parsing and binding both start from a newly fetched desktop. Temporary lists are freed
 * here; those from MakeList belong to the caller.
 */
#include "tests/platform/shims/shell_test_lists.h"

#include "platform/core/strings/cp874.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"

std::string ListBytes(LPCITEMIDLIST list) {
  return list == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(list), shell::ListByteSize(list));
}

std::string Item(char kind, std::string_view name) { return shell::ItemBytes(static_cast<TShellItemKind>(kind), name); }

std::string ParseBytes(std::string_view typed, ULONG* attributes) {
  TInterfacePtr<IShellFolder> desktop;
  SHGetDesktopFolder(desktop);
  const std::u16string wide = Utf8ToUtf16(typed);
  LPITEMIDLIST list = nullptr;
  // "-" can't be confused with the empty string, which is a successful parse to a list without
  // items.
  if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.c_str(), nullptr, &list, attributes))) return "-";
  std::string bytes = ListBytes(list);
  shell::TaskFree(list);
  return bytes;
}

LPITEMIDLIST MakeList(const std::string& items) { return shell::NewList(items); }

std::string TakeStrRet(STRRET& name) {
  std::string text = name.uType == STRRET_WSTR ? Utf16ToCp874(name.pOleStr) : std::string();
  // The record still holds the old pointer afterwards, so it must be filled again before another
  // call.
  if (name.uType == STRRET_WSTR) shell::TaskFree(name.pOleStr);
  return text;
}

TInterfacePtr<IShellFolder> RootFolderAt(const std::string& native) {
  TInterfacePtr<IShellFolder> desktop;
  SHGetDesktopFolder(desktop);
  LPITEMIDLIST rootList = MakeList(Item('C', "") + Item('R', native));
  TInterfacePtr<IInterface> bound;
  desktop->BindToObject(rootList, nullptr, IID_IShellFolder, bound);
  shell::TaskFree(rootList);
  return TInterfacePtr<IShellFolder>(Supports<IShellFolder>(bound.get()));
}
