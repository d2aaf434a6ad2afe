// The shell's system image lists (16 x 16 small, 32 x 32 large, 32-bit with alpha) and
// SHGetFileInfoA, which answers an object's icon index, attributes, display name and type name.
//
// The lists begin with our own folder (index 0) and file (index 1) icons and our own share and
// link overlays (images 2 and 3, overlays 1 and 2).  Further icons join both lists, at one index,
// the first time they are asked for, by their freedesktop icon name: the open folder
// ("folder-open"), Computer ("computer"), Home ("user-home"), the XDG folders ("user-desktop",
// "folder-documents", "folder-download", "folder-music", "folder-pictures", "folder-publicshare",
// "folder-templates", "folder-videos"), the trash ("user-trash") and the kinds of files (the
// generic icon name of their type, shell_type_names.h).  Each is taken from the installed icon
// theme (PNG files of the exact size in the "Adwaita" theme, else "hicolor", under
// $XDG_DATA_HOME/icons and each $XDG_DATA_DIRS/icons), else drawn by us.  A change of those
// folders makes the next lookups search again.  A special folder has its own icon however its
// list was reached.  The lists live for the whole program and must not be destroyed by callers.
#pragma once

#include <string_view>

#include "platform/gdi/icons/image_list.h"

#include "platform/gdi/objects/gdi_types.h"
#include "platform/shims/shell/shell_types.h"
#include "platform/user/windows/user_types.h"

inline constexpr UINT SHGFI_LARGEICON = 0x0000, SHGFI_SMALLICON = 0x0001, SHGFI_SYSICONINDEX = 0x4000;

inline constexpr int kShellFolderIconIndex = 0;
inline constexpr int kShellFileIconIndex = 1;
inline constexpr int kShellShareOverlay = 1;
inline constexpr int kShellLinkOverlay = 2;

struct SHFILEINFOA {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  char szDisplayName[260];
  char szTypeName[80];
};

// `path` is a program path (code page 874, native or Windows form) or, with SHGFI_PIDL, an
// absolute item-ID list.  With SHGFI_USEFILEATTRIBUTES nothing is read from the disk: the object
// is a folder when `fileAttributes` holds FILE_ATTRIBUTE_DIRECTORY, else a file of that name.
// Flags answered:
//   SHGFI_SYSICONINDEX  iIcon (SHGFI_OPENICON: the open form of a folder; SHGFI_OVERLAYINDEX: the
//                       overlay number in bits 24-31, 2 for a link); the result is the handle of
//                       the small (SHGFI_SMALLICON) or large list
//   SHGFI_ATTRIBUTES    dwAttributes: the SFGAO_ bits, only those dwAttributes asks for with
//                       SHGFI_ATTR_SPECIFIED
//   SHGFI_DISPLAYNAME   szDisplayName: the name as shown
//   SHGFI_TYPENAME      szTypeName: the type name ("" when unknown)
// A path that names nothing is known by its name alone, as with SHGFI_USEFILEATTRIBUTES and no
// attributes: a file.  The result without SHGFI_SYSICONINDEX is 1; 0 for a list that names
// nothing, without `info` or with a size smaller than SHFILEINFOA.  Other flags
// are ignored (hIcon stays null).
DWORD_PTR SHGetFileInfoA(const char* path, DWORD fileAttributes, SHFILEINFOA* info, UINT size, UINT flags);

namespace shell {

// The system image list of small (16 x 16) or large (32 x 32) icons.
HIMAGELIST SystemImageList(bool small);
// The index of a named icon in both system image lists, added on first use.
int SystemIconIndex(std::string_view iconName);
// The icon name of a special folder's native path, "" for any other path.
std::string_view SpecialFolderIconName(std::string_view native);

}  // namespace shell
