// GlobalNameSpace: the process-wide lock over the component name space (the components and
// names that streaming creates and looks up).  Code that reads a whole set of components into an
// existing owner takes its write lock for the read, so that another thread never meets the owner
// half filled; lookups from other threads take the read lock.
#pragma once

#include "platform/os/system/sync.h"

TMultiReadExclusiveWriteSynchronizer& GlobalNameSpace();
