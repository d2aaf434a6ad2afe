// Writing a whole buffer to an open native descriptor: write(2) may move fewer bytes than asked (a
// pipe, a device, a signal between), so the rest is written until none is left.
#pragma once

#include <string_view>

// Writes all of `bytes` to `fd`, going on after an interrupted call; 0, else the errno value of the
// failing write.
int WriteAllToDescriptor(int fd, std::string_view bytes);
