/*
 * Packs the version for comparison as one number: 6.10 gives 0x0006000A.
 */
#include "platform/ui/common_controls/common_controls.h"

#include "platform/os/files/file_version.h"

DWORD GetComCtlVersion() { return DWORD(kCommonControlsVersion.Major) << 16 | kCommonControlsVersion.Minor; }
