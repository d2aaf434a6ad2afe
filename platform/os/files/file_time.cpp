// File time conversions; see file_time.h.
#include "platform/os/files/file_time.h"

#include <cstdint>
#include <ctime>

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochSeconds = 11'644'473'600;   // 1601-01-01 to 1970-01-01

std::int64_t Ticks(const FILETIME& time) {
  // The high half is widened before the shift, which would overflow 32 bits: high 1 and low 5 give
  // 4294967301. A set top bit comes out negative, which both conversions refuse.
  return static_cast<std::int64_t>((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME FromTicks(std::int64_t ticks) {
  return {static_cast<DWORD>(std::uint64_t(ticks) & 0xFFFFFFFF), static_cast<DWORD>(std::uint64_t(ticks) >> 32)};
}

}  // namespace

bool FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (utc == nullptr || local == nullptr) return false;
  const std::int64_t ticks = Ticks(*utc);
  if (ticks < 0) return false;
  // 116444736000000000 ticks are 11644473600 seconds, which gives 0, the start of 1970; earlier
  // times go negative.
  const std::time_t seconds = static_cast<std::time_t>(ticks / kTicksPerSecond - kUnixEpochSeconds);
  std::tm parts{};
  if (localtime_r(&seconds, &parts) == nullptr) return false;
  // Shifting the ticks instead of rebuilding them from the parts keeps the fraction of a second.
  // An offset of 7 hours adds 252000000000 ticks.
  const std::int64_t shifted = ticks + std::int64_t(parts.tm_gmtoff) * kTicksPerSecond;
  // A zone west of UTC can push a time early in 1601 below zero.
  if (shifted < 0) return false;
  *local = FromTicks(shifted);
  return true;
}

bool FileTimeToDosDateTime(const FILETIME* time, Word* dosDate, Word* dosTime) {
  if (time == nullptr || dosDate == nullptr || dosTime == nullptr) return false;
  const std::int64_t ticks = Ticks(*time);
  if (ticks < 0) return false;
  const std::time_t seconds = static_cast<std::time_t>(ticks / kTicksPerSecond - kUnixEpochSeconds);
  std::tm parts{};
  if (gmtime_r(&seconds, &parts) == nullptr) return false;
  const int year = parts.tm_year + 1900;
  // The year has seven bits counted from 1980. 2024-03-15 packs as 44, 3, 15 into 22639, and
  // 13:45:31 as 13, 45, 15 into 28079.
  if (year < 1980 || year > 2107) return false;
  *dosDate = static_cast<Word>(((year - 1980) << 9) | ((parts.tm_mon + 1) << 5) | parts.tm_mday);
  *dosTime = static_cast<Word>((parts.tm_hour << 11) | (parts.tm_min << 5) | (parts.tm_sec / 2));
  return true;
}
