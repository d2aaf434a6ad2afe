// The code pages this platform converts: 874, the system's 8-bit code page (platform/core/strings/cp874.h),
// and UTF-8 (65001), used at the edges toward Linux.  IsValidCodePage answers those and no other.
#pragma once

#include <cstdint>

#include "platform/core/runtime/types.h"

inline constexpr std::uint32_t CP_THAI = 874, CP_UTF8 = 65001;

// Nonzero for a valid code page.
BOOL IsValidCodePage(std::uint32_t codePage);
