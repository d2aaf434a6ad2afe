// The file operations of the test network mount: every call goes to the same path under the
// backing folder, except that writes wait in the mount's client cache and that the kernel's page
// cache and attributes are kept between the coherence points (client_cache.h).  Byte-range locks
// go to the backing files as open-file-description locks of the backing descriptor that stands for
// the mount's open file, so every mount (and every program on the backing folder) sees them.
#pragma once

#define FUSE_USE_VERSION 31
#include <fuse3/fuse.h>

#include <string>

#include "client_cache.h"

// The operations, serving `backing` (an absolute folder) through `cache` (both outlive the mount).
fuse_operations NetmountOperations(const std::string& backing, ClientCache& cache);
