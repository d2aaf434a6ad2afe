/*
 * Defines Window's constructor and destructor where WindowSurface is complete, since either may
 * have to delete the surface.
 */
#include "platform/user/windows/window.h"

#include "platform/user/painting/window_surface.h"

namespace user {

Window::Window() = default;
Window::~Window() = default;

}  // namespace user
