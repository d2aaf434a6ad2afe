/*
 * Converts identifiers to and from their 38-character text and makes random ones. One table of
 * digit positions drives both directions: parsing checks length and punctuation before reading the
 * parts, and formatting writes the parts into a string prefilled with dashes. Creation draws 16
 * bytes from the installed source, or from the kernel when none is set, then overwrites the
 * version and variant bits.
 */
#include "platform/core/runtime/guid.h"

#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "platform/core/runtime/exceptions.h"

namespace {

constexpr std::size_t kGuidTextLength = 38;
// Where the hexadecimal digits of each part start and how many there are.
struct TGuidTextPart {
  std::size_t start;
  std::size_t digits;
};
// Offsets count the opening brace as 0. Entries 3 to 10 are the Data4 bytes, with the dash at 24
// falling between the second and third.
constexpr TGuidTextPart kGuidTextParts[] = {{1, 8},  {10, 4}, {15, 4}, {20, 2}, {22, 2}, {25, 2},
                                            {27, 2}, {29, 2}, {31, 2}, {33, 2}, {35, 2}};

// Indexes Text without a bounds check, so the length must be verified first; eight digits are the
// most Value can hold.
bool GuidHexDigits(std::string_view Text, TGuidTextPart Part, std::uint32_t& Value) {
  Value = 0;
  for (std::size_t i = Part.start; i < Part.start + Part.digits; ++i) {
    const char c = Text[i];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else return false;
    Value = Value * 16 + digit;
  }
  return true;
}

bool GuidSystemEntropy(std::uint8_t* Buffer, std::size_t Size) {
  std::size_t done = 0;
  while (done < Size) {
    // May deliver fewer bytes than asked or be interrupted by a signal, hence the loop.
    const ssize_t got = getrandom(Buffer + done, Size - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::atomic<TGuidRandomSource> guidRandomSource{nullptr};

}  // namespace

TGuidRandomSource SetGuidRandomSource(TGuidRandomSource Source) { return guidRandomSource.exchange(Source); }

bool CreateGUID(TGUID& Value) {
  std::uint8_t bytes[16];
  // Loaded once, so the null test and the call use the same pointer even if another thread swaps
  // the hook.
  const TGuidRandomSource source = guidRandomSource.load();
  if (!(source != nullptr ? source : &GuidSystemEntropy)(bytes, sizeof bytes)) return false;
  TGUID made;
  made.Data1 = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  made.Data2 = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
  // Bytes 6 and 7 of FF FF give 0xFFFF, which becomes 0x4FFF.
  made.Data3 = static_cast<std::uint16_t>(((bytes[6] | bytes[7] << 8) & 0x0FFF) | 0x4000);
  for (std::size_t i = 0; i < 8; ++i) made.Data4[i] = bytes[8 + i];
  made.Data4[0] = static_cast<std::uint8_t>((made.Data4[0] & 0x3F) | 0x80);
  Value = made;
  return true;
}

bool TryStringToGUID(std::string_view Text, TGUID& Value) {
  if (Text.size() != kGuidTextLength || Text[0] != '{' || Text[37] != '}') return false;
  for (std::size_t dash : {9u, 14u, 19u, 24u})
    if (Text[dash] != '-') return false;
  // Collected locally so that a bad digit in a later part leaves Value untouched.
  std::uint32_t parts[std::size(kGuidTextParts)];
  for (std::size_t i = 0; i < std::size(kGuidTextParts); ++i)
    if (!GuidHexDigits(Text, kGuidTextParts[i], parts[i])) return false;
  Value.Data1 = parts[0];
  Value.Data2 = static_cast<std::uint16_t>(parts[1]);
  Value.Data3 = static_cast<std::uint16_t>(parts[2]);
  for (std::size_t i = 0; i < 8; ++i) Value.Data4[i] = static_cast<std::uint8_t>(parts[3 + i]);
  return true;
}

TGUID StringToGUID(std::string_view Text) {
  TGUID value;
  if (!TryStringToGUID(Text, value)) throw EConvertError("'" + std::string(Text) + "' is not a valid GUID value");
  return value;
}

std::string GUIDToString(const TGUID& Value) {
  static constexpr char kGuidHex[] = "0123456789ABCDEF";
  std::string text(kGuidTextLength, '-');
  text.front() = '{';
  text.back() = '}';
  const std::uint32_t parts[] = {Value.Data1, Value.Data2, Value.Data3, Value.Data4[0], Value.Data4[1],
                                 Value.Data4[2], Value.Data4[3], Value.Data4[4], Value.Data4[5],
                                 Value.Data4[6], Value.Data4[7]};
  for (std::size_t i = 0; i < std::size(kGuidTextParts); ++i) {
    const TGuidTextPart part = kGuidTextParts[i];
    // Highest digit first: in an eight-digit part, d = 0 shifts by 28 and d = 7 by 0.
    for (std::size_t d = 0; d < part.digits; ++d)
      text[part.start + d] = kGuidHex[(parts[i] >> (4 * (part.digits - 1 - d))) & 0xF];
  }
  return text;
}
