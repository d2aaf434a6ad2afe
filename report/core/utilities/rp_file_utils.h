// Folders, temporary files and bitmaps of the report library.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/windows/user_types.h"

// The program's bitmap resource Name; null when the program has none (the caller deletes it).
HBITMAP LoadModuleBitmap(std::string_view Name);
// The temporary folder: TMPDIR, else /tmp, with a trailing delimiter.
std::string GetTempFolder();
// The system folder: what stored settings call "($WINSYS)".
std::string GetSystemFolder();
// A new empty file in Folder named Prefix (its first three characters), a hexadecimal number and
// ".TMP", created exclusively so that no other process takes the same name; any length of path.
// "" when no file could be created.
std::string GetTempFileName(std::string_view Folder, std::string_view Prefix);
