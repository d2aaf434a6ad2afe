/*
 * Reads the descriptor from Xlib's record of SDL's connection, without asking the server.
 */
#include "platform/user/backend/sdl/x_connection.h"

#include "platform/user/backend/sdl/x_window.h"

namespace user {

std::optional<int> XConnectionFd(SDL_Window* window) {
  // Looked up once and kept, null included, so the first call must follow SDL's loading of Xlib.
  static const auto connectionNumber = BoundLoaded<decltype(&XConnectionNumber)>(kXlibSoname, "XConnectionNumber");
  SDL_SysWMinfo info;
  if (connectionNumber == nullptr || !X11WindowInfo(window, info)) return std::nullopt;
  return connectionNumber(info.info.x11.display);
}

}  // namespace user
