/*
 * Drives a caller's retry loop: true means repeat the engine call, and the start tick kept between
 * calls joins successive conflicts into one timed phase.
 */
#include "suite/wrapper/lock_retry.h"

#include <optional>

#include "platform/core/strings/cp874.h"
#include "platform/os/system/clock.h"
#include "suite/isam/status/isam_status.h"
#include "suite/texts/number_text.h"
#include "suite/runtime/program_end.h"
#include "suite/runtime/user_interface.h"

DWORD LockRetryTimeLimitMs = kDefaultLockRetryTimeLimitMs;
DWORD LockRetryPauseMs = kDefaultLockRetryPauseMs;
std::function<bool()> LockRetryEndAsked;

namespace {

constexpr Integer kRetryLockConflictClass = 2;

// Tick count of the first conflict of the silent phase under way.
std::optional<UInt64> phaseStart;

bool AskToRetry() {
  std::string question = "(";
  question += IntToText(IsamErrorCode);
  question += ") ";
  question += "มีการล็อคข้อมูลซ้อนกัน. โปรดลองใหม่อีกครั้ง"_cp874;
  if (AskYesNoDefaultYes(question)) return true;
  RequestProgramEnd(1);
  return false;
}

}  // namespace

bool LockRetryQuestion(bool ask) {
  if (IsamLastOK || IsamErrorClass() != kRetryLockConflictClass) {
    phaseStart.reset();
    return false;
  }
  if (LockRetryEndAsked && LockRetryEndAsked()) {
    phaseStart.reset();
    RequestProgramEnd(1);
    return false;
  }
  const UInt64 now = GetTickCount64();
  if (!phaseStart) phaseStart = now;
  // With the default limit of 3000 and a phase started at tick 10000, a conflict at 12999 still
  // pauses and retries; one at 13000 ends the phase.
  if (now - *phaseStart < LockRetryTimeLimitMs) {
    Sleep(LockRetryPauseMs);
    return true;
  }
  // Cleared before the question, so that after Yes the next conflict starts a full silent phase.
  phaseStart.reset();
  return ask && AskToRetry();
}
