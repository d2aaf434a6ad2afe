// Typed paths to item-ID lists: the kind of a typed path, a child found by name, a path resolved
// from a view's root, and the paths named from the desktop or the root by a "::{...}" prefix.
//
// Names keep the case they were typed in: a name is matched exactly first, and ignoring ASCII
// case only when nothing matches exactly (then the smallest name in byte order), so on a
// case-sensitive file system "Data" and "DATA" each find their own folder.
//
// Drive rules on this desktop (docs/controls-shell.md): a native absolute path ("/srv/a") is
// absolute like a drive-rooted one; '/' separates like '\'; a current path that is native has no
// drive letter: "\" and "\x" are taken from its file system's root "/", and a drive-relative form
// ("D:", "D:x") is invalid against it.
#pragma once

#include <string>
#include <string_view>

#include "controls/shell/kx_shell_common.h"
#include "controls/shell/roots/kx_shell_root.h"

enum ShellPathKindValue {
  spkAbsolute = 0,
  spkRelative = 1,
  spkNetwork = 2,
  spkShellGuid = 3,
  spkDesktopRelative = 4,
  spkRootRelative = 5,
  spkInvalid = 6,
};

// "::{...}" prefixes: display names from the desktop, and from the root folder.
inline constexpr std::u16string_view kShellDesktopPathPrefix = u"::{9C211B58-E6F1-456A-9F22-7B3B418A7BB1}";
inline constexpr std::u16string_view kShellRootPathPrefix = u"::{63BE9ADB-E4B5-4623-96AA-57440B4EF5A8}";

// The kind of a typed path; may rewrite it (a trailing separator dropped, a path completed from
// the current path).
ShellPathKindValue ShellPathKind(std::u16string& path, std::u16string_view currentPath, bool allowRelative);
// The relative list of the child of that name (or relative path) that passes the filter; nil
// when none.
PItemIdList ShellFindChild(IShellFolder* folder, std::u16string_view name, ShellViewFilter filter);
// The absolute list a typed path names from the root; nil when none, or when it must lie under
// the root and does not.
PItemIdList ShellPathToPidl(std::u16string_view path, TkxCustomShellRoot& root, ShellViewFilter filter,
                            bool mustLieUnderRoot);
// A copy of the first special folder (CSIDL order) of that display name that passes the filter:
// exactly, else ignoring ASCII case; nil when none.
PItemIdList SpecialFolderNamed(std::u16string_view name, ShellViewFilter filter);
// The absolute list of a path with a "::{...}" prefix of 40 characters; nil when none.
PItemIdList ShellResolveNamedPath(std::u16string_view path, TkxCustomShellRoot& root, ShellViewFilter filter);
