// Reading and rewriting a small file whole (a settings record, a list of lines) with the classic
// files' results.
//
// A read opens the file as the classic Reset does (FileMode's share bits, where "compat" shares
// reading and writing with other programs) and takes every byte, line ends and Ctrl-Z included.
//
// A rewrite does what the classic Rewrite, the writes and CloseFile would, but never in place: the bytes go into a new
// file beside it, made durable and renamed over it (ReplaceFileContents, platform/os/files/file_ops.h), so a kill, a
// power cut or a full disk at any moment leaves the old file or the new one whole, never a cut one.
//
// What the classic Rewrite refuses is refused here too, before anything is written: a file that
// another program holds without sharing writing (FileHeldIOResult, 255, which callers retry), and
// a file with the read-only attribute (5), whoever the process runs as.  The file is found as every
// classic open finds it (drive map, each component matched without regard to case where it does
// not exist as written), so rewriting PRINFO.DAT where prinfo.dat exists replaces prinfo.dat, and a
// new file is made exactly as named.  A symbolic link stays a link: the file it leads to is
// replaced.  The new file takes the old one's permission bits and, where the process may, its
// owner.  Unlike a rewrite in place, the folder must let the process create a file in it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

// The bytes of the file `name`: the classic result, 0 when read (2 / 3 missing file or folder, 5 no
// access or not a file, FileHeldIOResult when another program holds it without sharing reading).
Integer LoadWholeFile(std::string_view name, std::string& bytes);

// The classic result: 0 when `bytes` are the whole file now; else FileHeldIOResult, 5 (access
// denied: read-only file or folder, a folder in the file's place), 2 / 3 (missing folder),
// 101 (the disk is full) or the platform's number of another failure, and the file as it was;
// or UnconfirmedSaveIOResult when the new file took the old one's place but the folder's sync
// failed (the running system sees `bytes`; a power cut may still bring the old file back).
Integer RewriteWholeFile(std::string_view name, std::string_view bytes);
