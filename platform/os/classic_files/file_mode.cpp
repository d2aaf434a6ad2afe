// Open modes to access and share flags; see file_mode.h.
#include "platform/os/classic_files/file_mode.h"

#include "platform/os/files/file.h"

// Splits a mode number into platform flags, one function for each bit field: 0x42 gives read and
// write access, with both kinds of sharing.
DWORD FileModeAccess(Word mode) {
  switch (mode & 3) {
    case fmOpenRead: return GENERIC_READ;
    case fmOpenWrite: return GENERIC_WRITE;
    case fmOpenReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return 0;
  }
}

DWORD FileModeShare(Word mode, DWORD compatShare) {
  switch (mode & 0xF0) {
    case fmShareCompat: return compatShare;
    // The mode names what others are denied, the flag what they are still allowed.
    case fmShareDenyWrite: return FILE_SHARE_READ;
    case fmShareDenyRead: return FILE_SHARE_WRITE;
    case fmShareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;   // fmShareExclusive and undefined values
  }
}
