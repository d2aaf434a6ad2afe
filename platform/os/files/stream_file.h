// Files a program can read only once, front to back: a FIFO (a named pipe, or /dev/fd/N of a shell's
// process substitution), a socket, a character device (/dev/stdin).  Reading one with the positioned
// reads of a regular file (file.h) fails, and its size reads as 0; a reader that steps back or reads
// twice must take the stream whole first, or refuse it by name.  A file of /proc or /sys whose size
// reads as 0 is one too: the system makes its bytes as it is read (or fails the read:
// /proc/self/mem), so it is taken whole, never taken for empty.
//
// ReadStreamFile opens the stream for reading only (a FIFO waits there for its writer, as any reader
// of a FIFO does; no share mode applies, a stream keeps nothing to protect) and reads until its end:
// for a FIFO, until every writer has closed it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

// What `path` (code page 874, native or Windows form) names when it is such a stream: "a FIFO",
// "a socket", "a character device" or "a file of the system's"; "" for a regular file, a folder,
// or a name that names nothing.
std::string StreamFileKind(std::string_view path);

// Appends all the stream `path` gives to `bytes`.  Errors: 2 / 3 missing file / folder, 5 no access
// or no stream (a regular file, a folder), 223 more than `maxSize` bytes (the bytes read so far are
// kept), 30 a read that fails.
DWORD ReadStreamFile(std::string_view path, std::int64_t maxSize, std::string& bytes);
