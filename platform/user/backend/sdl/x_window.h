// What the X queries of the display share: the functions of the libraries SDL loaded for its X11
// video, and the X connection and window SDL uses for one of its windows.  SDL's window-manager
// header brings Xlib's names (Window, None, Status), which the window layer's headers use too: only
// files compiled alone (pr_compile_alone) include this one.
#pragma once

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include "platform/user/backend/sdl/sdl_library.h"

namespace user {

// The X library SDL loads for its X11 video.
inline constexpr const char kXlibSoname[] = "libX11.so.6";

// A function of a library already loaded (SDL, or the X library SDL loaded), bound by name; null
// when the library is not loaded or lacks it.  Nothing is loaded here.
template <typename Function>
Function BoundLoaded(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  return handle != nullptr ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

// Fills `info` with what SDL knows of the window's window manager; false when the window is null,
// SDL's query is missing or fails, or the window is not on an X11 display.
inline bool X11WindowInfo(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL's window-manager query is bound here rather than with the display's other SDL functions
  // (sdl_library.h), since its header brings the X headers.
  static const auto windowInfo = BoundLoaded<decltype(&SDL_GetWindowWMInfo)>(kSdlLibraryName, "SDL_GetWindowWMInfo");
  if (window == nullptr || windowInfo == nullptr) return false;
  SDL_VERSION(&info.version);
  return windowInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace user
