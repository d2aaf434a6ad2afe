/*
 * Makes the first attempt outside the loop, so zero `retries` still means one try, with no pause
 * before it.
 */
#include "suite/settings/locked_open.h"

#include "platform/os/system/clock.h"
#include "suite/texts/text_routines.h"

Integer OpenRetryingWhileLocked(const std::function<Integer()>& tryOpen, Integer retries, DWORD pauseMs) {
  Integer result = tryOpen();
  for (Integer retry = 0; retry < retries && result == FileLockedIOResult; ++retry) {
    if (pauseMs > 0) Sleep(pauseMs);
    result = tryOpen();
  }
  return result;
}
