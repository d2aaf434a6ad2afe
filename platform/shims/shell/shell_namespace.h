// The shell namespace of a Linux desktop: its entry points (SHGetDesktopFolder, SHGetMalloc,
// SHGetSpecialFolderLocation, SHGetFolderLocation, SHGetPathFromIDListA/W) and the mapping
// between item-ID lists and native paths that the rest of the shell library shares.
//
// The namespace (docs/platform-shims-shell.md):
//   Desktop (the empty list): Computer, Home, then the entries of the XDG desktop folder.
//   Computer: "/" and each other folder the drive map points at (DriveRootFolders), each named by
//   its full path.  Below a root folder, Home or a desktop entry: the file system.
// Typed paths (ParseDisplayName of the desktop) are native or Windows form: a drive prefix and a
// share go through the drive map, '\' separates like '/', and each component is taken as typed
// when it exists so, else matched ignoring ASCII case (the smallest name in byte order, as
// platform/os/paths/path.h), the names compared as the program shows them (code page 874, '?' for what
// it cannot hold).  A path gives one list: under the deepest root folder holding it, else "/".
//
// Every call may come from any thread; folders keep no state that changes (the desktop's folder
// reads where its XDG folder lies once, when a call first needs it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/shims/shell/shell_interfaces.h"

HRESULT SHGetDesktopFolder(TInterfacePtr<IShellFolder>& folder);
HRESULT SHGetMalloc(TInterfacePtr<IMalloc>& allocator);
// The absolute list of a special folder (CSIDL_); E_INVALIDARG for a folder this desktop does not
// have or whose folder does not exist.  The desktop (0), Computer (17) and Home (40) are items of
// their own; the others are the folders of the XDG user folders, the application data (26), the
// XDG data home (28) and the trash's files (10), as their paths parse.
HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, LPITEMIDLIST* list);
HRESULT SHGetFolderLocation(HWND owner, int csidl, HANDLE token, DWORD reserved, LPITEMIDLIST* list);
// The file-system path (code page 874, '?' where the page cannot hold a character) into a buffer
// of 260 characters and a zero; FALSE (and an empty buffer) for a virtual item or a bad list.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, char* path);
BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, char16_t* path);

namespace shell {

// Computer's children: "/" and each other folder of DriveRootFolders(), native UTF-8.
std::vector<std::string> RootFolders();
// The XDG desktop folder, whose entries the desktop lists.
std::string DesktopFolderPath();
// The native path of an absolute list; false for Computer, the desktop's virtual items and lists
// this namespace did not make.  The desktop itself is its XDG folder.
bool NativePathOf(LPCITEMIDLIST absolute, std::string& native);
// The absolute list of a native absolute path under the deepest root folder that holds it, the
// components matched as typed paths are; null when a component is missing.
LPITEMIDLIST ListOfNativePath(std::string_view native);
// The native path (UTF-8, separators '/', "." and ".." taken out) of a typed absolute path:
// native, drive-rooted ("C:\DATA", "c:/data") or a share ("\\server\share\x"), the drive
// map applied.  False for a relative path or an unmapped share.
bool TypedAbsolutePath(std::string_view typed, std::string& native);
// The native folder of a special folder (CSIDL); "" for none.
std::string SpecialFolderNativePath(int csidl);

}  // namespace shell
