// Where the pointer is now, as the X server answers (XQueryPointer on the connection SDL uses for
// the window).  SDL's own answer (SDL_GetGlobalMouseState) is a copy taken when it last saw the
// pointer's raw motion, which can lag a drag by a motion or more: a dragged title bar then
// stopped short or overshot.  One round trip to the server a call.
#pragma once

struct SDL_Window;

namespace user {

// The pointer's screen position; false (nothing set) when the window is not on an X11 display.
bool QueryXPointer(SDL_Window* window, int& x, int& y);

}  // namespace user
