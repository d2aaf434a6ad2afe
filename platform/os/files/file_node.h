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

// The number of names (hard links) of the regular file `path` names (resolved as above, a link at
// its last component not followed); 0 when it names no regular file.  Above 1, another name (in
// this folder or another: a folder copied with `cp -al`, a hard-link snapshot restored) reaches the
// same file, so that what is written through one name changes what the other reads.
unsigned long HardLinkCountOf(std::string_view path);

// Whether the names `a` and `b` (resolved as above) lead to one file, through symbolic links (at any
// component, however each link is spelt) or as hard links: the same device and inode.  False where
// either leads to nothing.
bool SameFileNode(std::string_view a, std::string_view b);

// The native file the native path `native` leads to through symbolic links at its last component
// (each link's text taken from the folder the link lies in), as an open or a rename over it reaches
// it: `native` itself when it is no link (or missing).  `error` becomes ELOOP where the links loop
// (more than the system follows), and is left as it is otherwise.
std::string FollowSymbolicLinks(std::string native, int& error);

// A regular file, or no file at all (one the program may create as its own).
inline bool IsRegularOrMissing(TFileNode node) { return node == TFileNode::Regular || node == TFileNode::Missing; }
