// The mount table (/proc/self/mountinfo): which mount holds a folder, its file-system type, its
// source and its options.  Drive types (drive_type.h) and lock reach (mount_locks.h) are read from it.
//
// One line per mount:
//   "36 35 98:0 /sub /mnt/acc rw,relatime shared:1 - cifs //nas/acc rw,vers=3.0,nobrl"
//    id parent major:minor root mount-point mount-options [optional fields...] - type source
//    super-options
// A space, tab, newline or backslash in the root, the mount point or the source is written as a
// three-digit octal escape ("\040").  The root is the folder of the file system that the mount
// shows ("/" unless it is a bind mount of a sub-folder); nothing here needs it.  A mount over
// another at the same point has the covered mount as its parent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"

struct MountEntry {
  std::string device;       // the source: "/dev/sda1", "server:/export", "//nas/acc", "/srv/src"
  std::string mountPoint;   // native, unescaped
  std::string type;         // "ext4", "nfs4", "cifs", "fuse.sshfs", "fuse"
  std::string options;      // the mount's options, then its file system's: "rw,relatime,rw,nobrl"
  UInt64 id = 0;            // the table's mount id (statx's STATX_MNT_ID)
  UInt64 parentId = 0;
};

// The lines of a mount table text; lines with too few fields are skipped.
std::vector<MountEntry> ParseMountTable(std::string_view text);
// The entry whose mount point holds the native absolute path most closely: the longest mount
// point, and among mounts at one point the one on top (mounted over the others; the later line
// when the table does not tell).  Null when none holds it.
const MountEntry* FindMount(const std::vector<MountEntry>& mounts, std::string_view path);
// Whether `option` ("nobrl", "local_lock=all") is one of the entry's comma-separated options.
bool HasMountOption(const MountEntry& mount, std::string_view option);

// The mount that holds an existing native folder, from this process's table: the line of the
// mount id statx gives (exact, whatever bind mounts and mounts over mounts there are), or, on a
// kernel without mount ids, the line FindMount picks for the folder's real path.  The line is kept
// per mount (by the kernel's unique mount id, else by mount id and device; not at all without mount
// ids), so later folders of a known mount cost two statx calls.  A folder the table has no line for (no /proc) gets an entry
// built from statfs, not kept: the type its magic number names, no source and no options, the
// folder itself as mount point.  False when the folder cannot be looked at.
bool MountOf(const std::string& nativeFolder, MountEntry& mount);
