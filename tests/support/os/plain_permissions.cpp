/*
 * Clears two capability bits from the calling thread's effective set and later puts the saved word
 * back, which works because the permitted set is left alone.
 */
#include "tests/support/os/plain_permissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kDacRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool ReadCaps(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool WriteCaps(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ScopedPlainPermissions::ScopedPlainPermissions() {
  __user_cap_data_struct data[2] = {};
  // When neither right is in effect dropped_ stays false, and the destructor then changes nothing.
  if (!ReadCaps(data) || (data[0].effective & kDacRights) == 0) return;
  effective_ = data[0].effective;
  data[0].effective &= ~kDacRights;
  dropped_ = WriteCaps(data);
}

ScopedPlainPermissions::~ScopedPlainPermissions() {
  __user_cap_data_struct data[2] = {};
  // Reading again keeps the other words as they are now; only the low effective word goes back.
  if (!dropped_ || !ReadCaps(data)) return;
  data[0].effective = effective_;
  WriteCaps(data);
}
