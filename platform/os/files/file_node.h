// What a name stands for in its folder, without following a symbolic link at its last component:
// the check a program makes before it takes a file of a data folder as its own (reads, rewrites,
// cuts or locks it), so that a link that leads out of the folder, or a FIFO, device or socket in
// a file's place, is refused rather than written through.
//
// The name is resolved as every file entry point resolves it (path.h: Windows form, drive map,
// components matched without case), so the entry judged is the one an open of the same name would
// reach; links in the folders above the last component are followed, as an open follows them.
#pragma once

#include <string>
#include <string_view>

enum class TFileNode {
  Missing,   // no entry of that name (nor of its spelling without case)
  Regular,   // a regular file
  Folder,
  Link,      // a symbolic link, whatever it leads to (a file, a folder, nothing)
  Fifo,
  Device,    // a character or block device
  Socket,
};

// The node `path` (code page 874, native or Windows form) names.  For a link, `linkTarget` (when
// given) receives what the link holds, as a program path (code page 874) to show a user.
TFileNode FileNodeOf(std::string_view path, std::string* linkTarget = nullptr);

// A regular file, or no file at all (one the program may create as its own).
inline bool IsRegularOrMissing(TFileNode node) { return node == TFileNode::Regular || node == TFileNode::Missing; }
