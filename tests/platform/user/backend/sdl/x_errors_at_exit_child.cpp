// The program the X error test ends: it installs the recording handler on the X library, records
// an error, and at its exit, after the record's static would have gone, provokes another on a
// connection of its own (mapping a window id no client owns), as the display's backend meets one
// when it closes its connection at the exit of a program whose window another client destroyed.
// Exit status 0 when it ended normally; 3 when the handler could not be installed.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>

#include "platform/user/backend/sdl/x_errors.h"

namespace {

constexpr XID kNoWindow = 0x1fffff0;
void* xlib = nullptr;

void ProvokeAnXError() {
  const auto open = reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(xlib, "XOpenDisplay"));
  const auto map = reinterpret_cast<decltype(&XMapWindow)>(dlsym(xlib, "XMapWindow"));
  const auto sync = reinterpret_cast<decltype(&XSync)>(dlsym(xlib, "XSync"));
  const auto close = reinterpret_cast<decltype(&XCloseDisplay)>(dlsym(xlib, "XCloseDisplay"));
  Display* display = open(nullptr);
  if (display == nullptr) return;
  map(display, kNoWindow);
  sync(display, False);
  close(display);
}

}  // namespace

int main() {
  xlib = dlopen("libX11.so.6", RTLD_NOW);
  // Registered before the record is made, so it runs after the record's static would be destroyed.
  std::atexit(ProvokeAnXError);
  if (xlib == nullptr || !user::CatchXProtocolErrors()) return 3;
  // The first error makes the record, holding it.
  ProvokeAnXError();
  return 0;
}
