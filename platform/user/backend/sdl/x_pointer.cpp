#include "platform/user/backend/sdl/x_pointer.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include "platform/user/backend/sdl/sdl_library.h"

namespace user {

namespace {

// A function of a library already loaded (SDL, and the X library SDL loaded for its X11 video),
// bound by name once; nothing is loaded here.
template <typename Function>
Function Bound(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  return handle != nullptr ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

}  // namespace

bool QueryXPointer(SDL_Window* window, int& x, int& y) {
  // SDL's window-manager header brings the X headers, so its query is bound here rather than with
  // the display's other SDL functions (sdl_library.h).
  static const auto windowInfo = Bound<decltype(&SDL_GetWindowWMInfo)>(kSdlLibraryName, "SDL_GetWindowWMInfo");
  static const auto queryPointer = Bound<decltype(&XQueryPointer)>("libX11.so.6", "XQueryPointer");
  if (window == nullptr || windowInfo == nullptr || queryPointer == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!windowInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Window root = 0, child = 0;
  int windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  if (!queryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &x, &y, &windowX, &windowY, &buttons))
    return false;
  return true;
}

}  // namespace user
