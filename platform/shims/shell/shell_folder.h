// The folder objects of the shell namespace (IShellFolder) and the helpers the namespace's other
// objects share: the kind of a file-system entry, matching a typed name in a folder, and the
// attributes of an item.
#pragma once

#include <string>
#include <string_view>

#include "platform/shims/shell/shell_interfaces.h"
#include "platform/shims/shell/shell_items.h"

namespace shell {

enum class TFolderPlace { Desktop, Computer, FileSystem };

// Where a folder lies: its absolute list (bytes without terminator), its place and, for a
// file-system folder (and the desktop: its XDG folder), its native path.
struct TFolderLocation {
  std::string absolute;
  TFolderPlace place = TFolderPlace::FileSystem;
  std::string native;
};

// The location of an absolute list naming a folder; false for a file or a bad list.
bool LocateFolder(LPCITEMIDLIST absolute, TFolderLocation& location);
// The folder object of a location.
TInterfacePtr<IShellFolder> MakeFolder(TFolderLocation location);
// The desktop's folder object, which reads where its XDG folder lies only when a call needs it.
TInterfacePtr<IShellFolder> MakeDesktopFolder();
// The native path of a child of a folder; "" for Computer, which has none.
std::string ChildNativePath(const TFolderLocation& folder, TShellItemKind kind, std::string_view name);

// The kind of the native path's entry (following a link to see whether it leads to a folder);
// false when there is none.
bool KindOfNativeEntry(const std::string& native, TShellItemKind& kind);
// The entry of the native folder that the typed name (UTF-8) names: the name itself when it
// exists, else the smallest name in byte order equal to it ignoring ASCII case, each read in code
// page 874 with '?' for what it cannot spell (so "caf?" still finds "café").  False when none.
bool MatchChild(const std::string& folderNative, std::string_view typed, std::string& raw, TShellItemKind& kind);

// The SFGAO_ bits among `asked` that the child has; costly bits (drop target, removable, has
// subfolders) are looked at only when asked.
SFGAOF ItemAttributes(const TFolderLocation& folder, TShellItemKind kind, std::string_view name, SFGAOF asked);

// HRESULT of a Windows error code.
HRESULT HResultOfWin32(DWORD error);

}  // namespace shell
