/*
 * Numbers assignments from 1 across threads, leaving 0 for unassigned events.
 */
#include "platform/classes/components/event.h"

#include <atomic>

std::uint64_t TEventBase::NextIdentity() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
