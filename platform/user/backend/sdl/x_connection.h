// The descriptor of the X connection SDL uses for a window, which the message queue waits on
// (message_queue.h's wait sources) so that an idle program sleeps until the display has
// something for it.
#pragma once

#include <optional>

struct SDL_Window;

namespace user {

// The connection's file descriptor; none when the window is not on an X11 display.
std::optional<int> XConnectionFd(SDL_Window* window);

}  // namespace user
