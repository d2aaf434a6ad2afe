/*
 * Takes one snapshot of the server's key state and tests in it the keycode of each modifier
 * keysym, giving the held ones as SDL scan codes.
 */
#include "platform/user/backend/sdl/x_keyboard.h"

#include <X11/keysym.h>

#include <utility>

#include "platform/user/backend/sdl/x_window.h"

namespace user {

std::optional<std::vector<SDL_Scancode>> QueryXHeldModifiers(SDL_Window* window) {
  static const auto queryKeymap = BoundLoaded<decltype(&XQueryKeymap)>(kXlibSoname, "XQueryKeymap");
  static const auto keysymToKeycode = BoundLoaded<decltype(&XKeysymToKeycode)>(kXlibSoname, "XKeysymToKeycode");
  SDL_SysWMinfo info;
  if (queryKeymap == nullptr || keysymToKeycode == nullptr || !X11WindowInfo(window, info)) return std::nullopt;
  char keys[32] = {};
  if (queryKeymap(info.info.x11.display, keys) == 0) return std::nullopt;
  // Two keysyms stand for the right Alt, so SDL_SCANCODE_RALT can appear twice in the result.
  const std::pair<KeySym, SDL_Scancode> modifiers[] = {
      {XK_Control_L, SDL_SCANCODE_LCTRL}, {XK_Control_R, SDL_SCANCODE_RCTRL},        {XK_Shift_L, SDL_SCANCODE_LSHIFT},
      {XK_Shift_R, SDL_SCANCODE_RSHIFT},  {XK_Alt_L, SDL_SCANCODE_LALT},             {XK_Alt_R, SDL_SCANCODE_RALT},
      {XK_ISO_Level3_Shift, SDL_SCANCODE_RALT}, {XK_Super_L, SDL_SCANCODE_LGUI}, {XK_Super_R, SDL_SCANCODE_RGUI}};
  std::vector<SDL_Scancode> held;
  for (const auto& [keysym, scancode] : modifiers) {
    const KeyCode code = keysymToKeycode(info.info.x11.display, keysym);
    // The snapshot has one bit per keycode: 37 is bit 5 of byte 4. Keycode 0 means that no key
    // carries the keysym, and is skipped.
    if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) held.push_back(scancode);
  }
  return held;
}

}  // namespace user
