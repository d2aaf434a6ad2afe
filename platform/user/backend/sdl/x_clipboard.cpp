#include "platform/user/backend/sdl/x_clipboard.h"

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

std::optional<std::uint64_t> QueryXClipboardOwner(SDL_Window* window) {
  static const auto windowInfo = Bound<decltype(&SDL_GetWindowWMInfo)>(kSdlLibraryName, "SDL_GetWindowWMInfo");
  static const auto internAtom = Bound<decltype(&XInternAtom)>("libX11.so.6", "XInternAtom");
  static const auto selectionOwner = Bound<decltype(&XGetSelectionOwner)>("libX11.so.6", "XGetSelectionOwner");
  if (window == nullptr || windowInfo == nullptr || internAtom == nullptr || selectionOwner == nullptr)
    return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!windowInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  ::Display* display = info.info.x11.display;
  const ::Atom clipboard = internAtom(display, "CLIPBOARD", False);
  if (clipboard == 0) return std::nullopt;
  return std::uint64_t(selectionOwner(display, clipboard));
}

}  // namespace user
