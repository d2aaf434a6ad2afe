/*
 * Limits a child's memory in one of two ways, chosen by kAddressSanitizer: the parent extends
 * ASAN_OPTIONS before the child starts and puts it back afterwards, or the child lowers its own
 * address-space limit.
 */
#include "tests/controls/editors/masks/capped_child.h"

#include <sys/resource.h>

#include "tests/support/address_sanitizer.h"

namespace {

constexpr long kCapMegabytes = 256;

}  // namespace

TMemoryCapForChildren::TMemoryCapForChildren() {
  if (!kAddressSanitizer) return;
  const char* options = std::getenv("ASAN_OPTIONS");
  hadOptions_ = options != nullptr;
  if (hadOptions_) options_ = options;
  // Joined with a colon so that options already set stay in force: "a=1" becomes
  // "a=1:hard_rss_limit_mb=256".
  const std::string capped = (hadOptions_ ? options_ + ":" : std::string()) +
                             "hard_rss_limit_mb=" + std::to_string(kCapMegabytes);
  setenv("ASAN_OPTIONS", capped.c_str(), 1);
}

TMemoryCapForChildren::~TMemoryCapForChildren() {
  if (!kAddressSanitizer) return;
  if (hadOptions_) setenv("ASAN_OPTIONS", options_.c_str(), 1);
  else unsetenv("ASAN_OPTIONS");
}

void CapChildMemory() {
  if (kAddressSanitizer) return;   // the child's ASAN_OPTIONS carry the cap
  const rlim_t bytes = static_cast<rlim_t>(kCapMegabytes) * 1024 * 1024;
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_AS, &limit);
}
