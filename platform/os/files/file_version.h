// The version information of a program file: the four 16-bit parts of the fixed file version that
// a desktop system keeps in a file's version resource.
//
// Files on Linux carry no version resource, so a query answers "none", for files that exist and
// for names that do not, with one exception: the system's common-controls library
// ("comctl32.dll", in any folder and any case) is built into this platform (its window classes
// are platform/window_classes), and a query for it answers kCommonControlsVersion.  Callers take
// "none" as a desktop system does for a file without version information.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/runtime/types.h"

struct TFileVersion {
  Word Major = 0;
  Word Minor = 0;
  Word Release = 0;
  Word Build = 0;
};

// The common-controls library's version, decided in this one place (the class library's
// GetComCtlVersion answers it too): 6.10, build 7601 as the system's own (os_version.h).  From
// 4.70 on the library has the date-time picker; from 6 on it is the newer common controls
// (docs/platform-ui-common-controls.md).
inline constexpr TFileVersion kCommonControlsVersion{6, 10, 7601, 0};

// The fixed file version of the file named (code page 874, native or Windows form); nothing when
// the file has no version information.
std::optional<TFileVersion> QueryFileVersion(std::string_view fileName);
