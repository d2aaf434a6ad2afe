// The commands of netmount's disk mode, one a line on its standard input, each answered by one
// line on its standard output:
//   keep          the backing folder as it is becomes the disk's durable image and the kept seed  -> ok
//   again         the backing folder is rewritten to the kept seed (the power on, no cut armed)  -> ok
//   cut N         a power cut comes before the N-th sync (of a file or a folder) from now; 0: none -> ok
//   syncs         the syncs requested since keep, again or restart, the power still on            -> syncs S
//   restart       the power is cut now (unless it was), the backing folder becomes the durable image
//                 and the power comes back                                 -> restarted S (S: syncs before the cut)
//   capacity N    the disk holds N bytes of files (0: no limit)                                    -> ok
//   fail N        the N-th sync from now fails with EIO, the power staying on (0: none)            -> ok
//   failfolder N  the N-th sync of a folder from now fails so (0: none)                            -> ok
//   partial SEED  a cut keeps a part of what was not synced, chosen at random from SEED; 0: none
//                 of it (disk_image.h)                                                             -> ok
// Anything else is answered "netmount: unknown command".  The end of the input stops the mount.
#pragma once

#include <cstdio>

#include "disk_image.h"

// Serves commands from `in` until it ends.
void ServeDiskCommands(DiskImage& disk, FILE* in, FILE* out);
