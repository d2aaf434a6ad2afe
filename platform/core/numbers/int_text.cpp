/*
 * Reads and writes integers in decimal and hexadecimal. Reading runs through ScanInteger, which
 * yields an unsigned magnitude, a sign and a stop position, and ValAs, which turns these into the
 * target type. The Try, Def and raising forms all rest on Val and differ in how they answer a
 * nonzero code. Writing formats into a stack buffer and pads with zeros afterwards.
 */
#include "platform/core/numbers/int_text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

#include "platform/core/runtime/exceptions.h"

namespace {

// The largest magnitudes a type accepts: decimal text up to its positive maximum (one more with a
// minus sign), hexadecimal text up to all bits set.
struct Limits {
  UInt64 decimal;
  UInt64 hex;
};
constexpr Limits kInteger{std::numeric_limits<Integer>::max(), std::numeric_limits<std::uint32_t>::max()};
constexpr Limits kInt64{std::numeric_limits<Int64>::max(), std::numeric_limits<UInt64>::max()};

struct Scan {
  // Unsigned, so that it can hold 2^63, the magnitude of the lowest Int64, and 64-bit hexadecimal
  // text.
  UInt64 magnitude = 0;
  bool negative = false;
  Integer code = 0;   // 0, or the one-based position where reading stopped
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

Scan ScanInteger(std::string_view s, const Limits& limits) {
  Scan r;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) r.negative = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  const unsigned base = hex ? 16 : 10;
  // The extra one admits -2147483648 for an Integer. Hexadecimal text gets no such allowance, as
  // its limit already covers every bit.
  const UInt64 limit = hex ? limits.hex : limits.decimal + (r.negative ? 1 : 0);
  const std::size_t firstDigit = i;
  for (; i < s.size(); ++i) {
    const int d = HexDigit(s[i]);
    // HexDigit also serves decimal text: 'A' gives 10, which the comparison with the base turns
    // away.
    if (d < 0 || d >= static_cast<int>(base)) break;
    // Tested before multiplying, so the magnitude cannot wrap. With limit 2147483647 and 214748364
    // read so far, a 7 still fits, since (limit - 7) / 10 is 214748364, but an 8 gives 214748363
    // and stops.
    if (r.magnitude > (limit - static_cast<unsigned>(d)) / base) break;   // one more digit overflows
    r.magnitude = r.magnitude * base + static_cast<unsigned>(d);
  }
  // Covers a stray character, a digit that overflows and text without digits: "12a" gives 3, "-"
  // gives 2 and an empty string gives 1.
  if (i < s.size() || i == firstDigit) r.code = static_cast<Integer>(i) + 1;
  return r;
}

template <typename T>
void ValAs(std::string_view s, T& value, Integer& code, const Limits& limits) {
  const Scan r = ScanInteger(s, limits);
  code = r.code;
  using Unsigned = std::make_unsigned_t<T>;
  // Two's-complement wrap-around: hexadecimal text may set the sign bit, and the negative limit's
  // magnitude is one past the positive maximum.
  const auto bits = static_cast<Unsigned>(r.magnitude);
  // The sign is applied on success alone, so "-12x" leaves 12 in `value`.
  value = static_cast<T>(r.negative && code == 0 ? Unsigned(0) - bits : bits);
}

std::string Hex(UInt64 bits, Integer digits) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
  std::string out(buffer, end);
  for (char& c : out)
    if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
  // Pads but does not cut: a `digits` below the length, even a negative one, leaves the text
  // whole.
  if (digits > static_cast<Integer>(out.size())) out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
  return out;
}

}  // namespace

std::string IntToStr(Int64 value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ZeroPaddedDigits(UInt64 value, Integer minDigits) {
  char buffer[24];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const auto length = static_cast<Integer>(end - buffer);
  // The max keeps a small or negative `minDigits` from turning into a huge unsigned length.
  std::string out(static_cast<std::size_t>(std::max(minDigits - length, 0)), '0');
  return out.append(buffer, static_cast<std::size_t>(length));
}

// Going through 32 bits first stops sign extension: -1 gives FFFFFFFF, not sixteen Fs.
std::string IntToHex(Integer value, Integer digits) { return Hex(static_cast<std::uint32_t>(value), digits); }
std::string IntToHex(Int64 value, Integer digits) { return Hex(static_cast<UInt64>(value), digits); }

void Val(std::string_view s, Integer& value, Integer& code) { ValAs(s, value, code, kInteger); }
void Val(std::string_view s, Int64& value, Integer& code) { ValAs(s, value, code, kInt64); }

// `value` is overwritten on failure too, with the digits read so far; callers that need the old
// value must keep it.
bool TryStrToInt(std::string_view s, Integer& value) {
  Integer code;
  Val(s, value, code);
  return code == 0;
}

bool TryStrToInt64(std::string_view s, Int64& value) {
  Integer code;
  Val(s, value, code);
  return code == 0;
}

Integer StrToInt(std::string_view s) {
  Integer value;
  if (!TryStrToInt(s, value)) RaiseNotValid(s, "integer value");
  return value;
}

Int64 StrToInt64(std::string_view s) {
  Int64 value;
  if (!TryStrToInt64(s, value)) RaiseNotValid(s, "integer value");
  return value;
}

Integer StrToIntDef(std::string_view s, Integer defaultValue) {
  Integer value;
  // The local takes the partial result of a failed read, so the caller sees either the full number
  // or the default.
  return TryStrToInt(s, value) ? value : defaultValue;
}

Int64 StrToInt64Def(std::string_view s, Int64 defaultValue) {
  Int64 value;
  return TryStrToInt64(s, value) ? value : defaultValue;
}
