// TGUID, the 16-byte identifier record, and its text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": Data1, Data2, Data3 as hexadecimal numbers, then the
// eight Data4 bytes in their memory order (two, a dash, six).  Reading accepts either letter case
// and nothing else: exactly 38 characters with the braces and dashes in place; anything else
// raises EConvertError "'<text>' is not a valid GUID value".  Writing uses upper case.
//
// CreateGUID makes a random (version 4) identifier: 122 random bits, the version nibble (the top
// four bits of Data3) 4 and the variant bits (the top two of Data4[0]) 10, so that its text reads
// "{xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx}" with Y one of 8, 9, A, B.  The random bytes come from a
// replaceable source: the system's entropy until a hook is installed, so that tests can give
// known bytes.  Installing and calling the hook are thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TGUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};
  friend bool operator==(const TGUID&, const TGUID&) = default;
};

TGUID StringToGUID(std::string_view Text);
bool TryStringToGUID(std::string_view Text, TGUID& Value);
std::string GUIDToString(const TGUID& Value);

// Fills Buffer with Size random bytes; false when it cannot.
using TGuidRandomSource = bool (*)(std::uint8_t* Buffer, std::size_t Size);

// Installs Source (nullptr: the system's entropy) and returns the one installed before.
TGuidRandomSource SetGuidRandomSource(TGuidRandomSource Source);
// A new version 4 identifier in Value; false (Value unchanged) when no random bytes can be had.
bool CreateGUID(TGUID& Value);
