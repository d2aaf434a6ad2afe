// The version of the common-controls library as the class library reports it: the platform's own
// (kCommonControlsVersion, platform/os/files/file_version.h), 6.10, so code that needs 4.70 or later
// (ComCtlVersionIE4), such as the date and time picker, finds what it needs
// (docs/platform-ui-common-controls.md).
#pragma once

#include "platform/user/windows/user_types.h"

inline constexpr DWORD ComCtlVersionIE3 = 0x00040000, ComCtlVersionIE4 = 0x00040046,
                       ComCtlVersionIE401 = 0x00040047, ComCtlVersionIE5 = 0x00050050;

// Major version in the high word, minor in the low word.
DWORD GetComCtlVersion();
