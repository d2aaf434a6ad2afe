// Which modifier keys the X server reports held now (XQueryKeymap on the connection SDL uses for
// the window).  SDL's own keyboard state is what it last heard: a window manager that took a key
// (Ctrl+F11 minimising the window) and gave the keyboard back without a focus event SDL heeds
// leaves a modifier down there that was let go long since.  One round trip to the server a call.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <optional>
#include <vector>

struct SDL_Window;

namespace user {

// The modifier keys held (SDL's scan codes: the Ctrl, Shift, Alt and Windows keys of either side;
// ISO_Level3_Shift, the AltGr of many layouts, counts as the right Alt, as SDL reports it); nullopt
// when the window is not on an X11 display or the server cannot be asked.
std::optional<std::vector<SDL_Scancode>> QueryXHeldModifiers(SDL_Window* window);

}  // namespace user
