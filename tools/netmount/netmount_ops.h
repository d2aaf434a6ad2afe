// The file operations of the test network mount (FUSE low-level interface): every call goes to the
// same path under the backing folder, except that writes wait in the mount's client cache and that
// the kernel's page cache and attributes are kept between the coherence points (client_cache.h).
// In disk mode there is no client cache: writes, creations, renames, removals and cuts land in the
// backing folder at once, through the disk's image, which remembers them until syncs of files and
// folders make them durable, and a power cut, a failing sync or a full disk can come (disk_image.h).
// Byte-range locks go to the backing files as open-file-description locks of the backing
// descriptor that stands for the mount's open file, so every mount (and every program on the
// backing folder) sees them, and they go when that file is released, as an OFD lock's do.
//
// Node ids are the backing files' inode numbers (the backing folder's root is node 1), so one
// backing folder must lie on one file system, without an inode numbered 1 below its root.
#pragma once

#define FUSE_USE_VERSION 31
#include <fuse3/fuse_lowlevel.h>

#include <string>

#include "client_cache.h"
#include "disk_image.h"

// The operations, serving `backing` (an absolute folder) through `cache` (a network mount) or `disk`
// (disk mode), one of them null, both outliving the session; `session` is set once the session
// exists, before it serves anything.
fuse_lowlevel_ops NetmountOperations(const std::string& backing, ClientCache* cache, DiskImage* disk,
                                     fuse_session** session);
