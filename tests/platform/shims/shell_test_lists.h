// Helpers of the shell namespace's tests: lists as byte strings, parsing through the desktop, and
// the item bytes the namespace makes (kind byte, raw name).
#pragma once

#include <string>
#include <string_view>

#include "platform/shims/shell/shell_interfaces.h"

// The bytes of a list without its terminator ("" for null).
std::string ListBytes(LPCITEMIDLIST list);
// One item's bytes: count, kind, name.
std::string Item(char kind, std::string_view name);
// The desktop's parse of a typed path (UTF-8); "-" when it fails.  The list is freed.
std::string ParseBytes(std::string_view typed, ULONG* attributes = nullptr);
// A list made of item bytes (from the task allocator; the caller frees it).
LPITEMIDLIST MakeList(const std::string& items);
// The folder of a drive root (a native path), bound from the desktop through Computer.
TInterfacePtr<IShellFolder> RootFolderAt(const std::string& native);
// STRRET_WSTR text in code page 874, the record's memory freed.
std::string TakeStrRet(STRRET& name);
