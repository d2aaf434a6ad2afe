/*
 * Asks the X server where the pointer is, on the screen that SDL's window belongs to.
 */
#include "platform/user/backend/sdl/x_pointer.h"

#include "platform/user/backend/sdl/x_window.h"

namespace user {

bool QueryXPointer(SDL_Window* window, int& x, int& y) {
  static const auto queryPointer = BoundLoaded<decltype(&XQueryPointer)>(kXlibSoname, "XQueryPointer");
  SDL_SysWMinfo info;
  if (queryPointer == nullptr || !X11WindowInfo(window, info)) return false;
  ::Window root = 0, child = 0;
  int windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  // x and y receive the position relative to the root window; the result is False when the pointer
  // is on another screen than the window.
  if (!queryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &x, &y, &windowX, &windowY, &buttons))
    return false;
  return true;
}

}  // namespace user
