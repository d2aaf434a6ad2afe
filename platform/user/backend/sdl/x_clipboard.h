// Who owns the X CLIPBOARD selection (XGetSelectionOwner on the connection SDL uses for a window).
// SDL tells the clipboard's text only, and nothing when the program that copied last offered no
// text (a picture): the owner tells that another program copied.  One round trip to the server a
// call.
#pragma once

#include <cstdint>
#include <optional>

struct SDL_Window;

namespace user {

// The X window owning the CLIPBOARD selection, 0 when no program owns it; nullopt when the window
// is not on an X11 display.
std::optional<std::uint64_t> QueryXClipboardOwner(SDL_Window* window);

}  // namespace user
