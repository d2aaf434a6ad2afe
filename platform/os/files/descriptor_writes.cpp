/*
 * Written bytes leave the view's front, so a retry after EINTR or a short write sends only the
 * rest.
 */
#include "platform/os/files/descriptor_writes.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

int WriteAllToDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}
