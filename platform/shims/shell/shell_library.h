// The shell's library "SHELL32.DLL" as the registry answers it: always present, exporting by name
// SHGetDesktopFolder, SHGetMalloc, SHGetSpecialFolderLocation, SHGetFolderLocation,
// SHGetPathFromIDListA, SHGetPathFromIDListW, SHGetFileInfoA, ShellExecuteA, and by ordinal 2
// SHChangeNotifyRegister and 4 SHChangeNotifyDeregister (which it does not export by name).
#pragma once

#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/shell/shell_change_notify.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/shims/shell/shell_namespace.h"

using SHGetFolderLocationProc = HRESULT (*)(HWND owner, int csidl, HANDLE token, DWORD reserved, LPITEMIDLIST* list);
using SHGetPathFromIDListAProc = BOOL (*)(LPCITEMIDLIST list, char* path);
using SHGetPathFromIDListWProc = BOOL (*)(LPCITEMIDLIST list, char16_t* path);
using SHChangeNotifyRegisterProc = ULONG (*)(HWND hwnd, int sources, LONG events, UINT message, int count,
                                             const SHChangeNotifyEntry* entries);
using SHChangeNotifyDeregisterProc = BOOL (*)(ULONG id);

inline constexpr WORD kSHChangeNotifyRegisterOrdinal = 2;
inline constexpr WORD kSHChangeNotifyDeregisterOrdinal = 4;

// The registry's entry for "SHELL32.DLL".
TLibraryImage& ShellLibraryImage();
