// Whether this build runs under AddressSanitizer: its shadow memory rules out an address-space
// limit (RLIMIT_AS), so a test that caps a child's memory gives the child ASan's own options
// (ASAN_OPTIONS) instead.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
