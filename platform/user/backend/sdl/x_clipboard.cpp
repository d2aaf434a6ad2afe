/*
 * Asks the X server for the owner of the CLIPBOARD selection, through Xlib functions looked up
 * once in the library SDL already loaded.
 */
#include "platform/user/backend/sdl/x_clipboard.h"

#include "platform/user/backend/sdl/x_window.h"

namespace user {

std::optional<std::uint64_t> QueryXClipboardOwner(SDL_Window* window) {
  static const auto internAtom = BoundLoaded<decltype(&XInternAtom)>(kXlibSoname, "XInternAtom");
  static const auto selectionOwner = BoundLoaded<decltype(&XGetSelectionOwner)>(kXlibSoname, "XGetSelectionOwner");
  SDL_SysWMinfo info;
  if (internAtom == nullptr || selectionOwner == nullptr || !X11WindowInfo(window, info)) return std::nullopt;
  ::Display* display = info.info.x11.display;
  const ::Atom clipboard = internAtom(display, "CLIPBOARD", False);
  // Without the atom the owner is unknown, which must not read as 0, no owner.
  if (clipboard == 0) return std::nullopt;
  return std::uint64_t(selectionOwner(display, clipboard));
}

}  // namespace user
