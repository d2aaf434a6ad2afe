// TGUID, the 16-byte identifier record, and its text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": Data1, Data2, Data3 as hexadecimal numbers, then the
// eight Data4 bytes in their memory order (two, a dash, six).  Reading accepts either letter case
// and nothing else: exactly 38 characters with the braces and dashes in place; anything else
// raises EConvertError "'<text>' is not a valid GUID value".  Writing uses upper case.
#pragma once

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
