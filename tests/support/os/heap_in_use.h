// The bytes the program holds on the heap now, for leak checks between cycles of a program's work
// (what is given back only at exit shows as growth from one cycle to the next, where the leak check
// at exit sees nothing): the sanitizer's allocator's count in the sanitized build (its malloc is
// not the C library's), the C library's (mallinfo2) otherwise.
#pragma once

#include <cstddef>

std::size_t HeapBytesInUse();
