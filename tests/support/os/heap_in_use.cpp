#include "tests/support/os/heap_in_use.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its allocator interface; g++ ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

std::size_t HeapBytesInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>

std::size_t HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}
#endif
