// The resize outline: the frame a window being resized by the mouse shows while the mouse moves,
// as DrawFocusRect would draw it on the screen device context.  Nothing draws on "the screen" here
// (every top-level window has its own surface), so the outline is a window of its own, as the drag
// image is (docs/platform-user.md): a topmost, no-activate, layered popup that the mouse looks
// through, whose region is the outline's rings in DrawFocusRect's dotted pattern (the pixels whose
// screen x + y is even), filled black.  One outline exists at a time.
#pragma once

#include "platform/gdi/objects/geometry.h"
#include "platform/user/windows/user_types.h"

namespace user {

// Shows the outline of R (screen coordinates) as Rings nested one-pixel rings, the outermost on
// R's edge; a new call moves it.  An empty R or Rings below 1 hides it.
void ShowResizeOutline(const TRect& R, int Rings);
void HideResizeOutline();
// The outline's window; null before the first outline.  Its window rectangle is the outline's R.
HWND ResizeOutlineWindow();

}  // namespace user
