// Which display the program uses, chosen once at start-up by the environment variable PR_DISPLAY.
//
// A program can use the displays it links: each display library offers itself here by name when
// it is linked (its link options pull in the file that calls OfferDisplay during static
// initialisation), so neither the window layer nor the class library depends on a display.
//
//   PR_DISPLAY       display
//   unset or empty   "sdl" when offered and DISPLAY or WAYLAND_DISPLAY names a display, refused
//                    (saying why) when that display does not open; headless otherwise
//   "headless"       headless
//   another name     the display of that name; refused, saying why, when the program does not
//                    link it or it does not open
//
// Headless is the "headless" display when linked (backend/headless), else the window layer's
// built-in display; either way windows stay in memory.
//
// A program may also link a wrapper of the real display (backend/atspi, the desktop accessibility
// bridge): it is offered the display chosen, other than headless, and answers the display to
// install (the same one when it has nothing to add).
#pragma once

#include <memory>
#include <string>

#include "platform/user/system/backend.h"

namespace user {

// Opens a display; nullptr, with `reason` set, when it cannot start.
using DisplayOpener = std::unique_ptr<Backend> (*)(std::string& reason);
// Makes a display choosable by name; answers true (for the static initialisers that call it).
bool OfferDisplay(const char* name, DisplayOpener open);
// Wraps an opened display; answers the display to install.
using DisplayWrapper = std::unique_ptr<Backend> (*)(std::unique_ptr<Backend> display);
// Makes `wrap` the wrapper of every display other than headless; answers true.
bool OfferDisplayWrapper(DisplayWrapper wrap);

struct DisplayChoice {
  std::string backend;   // the display installed ("sdl", "headless"); empty when PR_DISPLAY's is refused
  std::string note;      // why the display asked for (or SDL, when chosen by default) is not used
};

// Installs the chosen display (backend.h: SetBackend) and tells which it is.  A refused display
// installs nothing.
DisplayChoice InstallDisplayBackend();

}  // namespace user
