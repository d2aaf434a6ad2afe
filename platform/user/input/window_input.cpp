/*
 * Turns gestures on a window's client area into raw injected input, moving the cursor before a
 * button is pressed, and asks windows to close by posting a message.
 */
#include "platform/user/input/window_input.h"

#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"

namespace user {

void MoveMouseTo(HWND hwnd, int x, int y) {
  TPoint p{x, y};
  ClientToScreen(hwnd, &p);
  InjectMouseMove(p.X, p.Y);
}

void Click(HWND hwnd, int x, int y, MouseButton button) {
  MoveMouseTo(hwnd, x, y);
  InjectMouseButton(button, true);
  InjectMouseButton(button, false);
}

// The cursor moves only once, inside Click, so both clicks land on the same point.
void DoubleClick(HWND hwnd, int x, int y) {
  Click(hwnd, x, y);
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseButton(MouseButton::Left, false);
}

void PressKey(int vk) {
  InjectKey(vk, true);
  InjectKey(vk, false);
}

void TypeText(std::u16string_view text) { InjectText(text); }

bool CloseFromDisplay(HWND hwnd) {
  if (!IsWindow(hwnd)) return false;
  // DialogOver is consulted only for a disabled window; a null answer drops the request.
  const HWND target = IsWindowEnabled(hwnd) ? hwnd : DialogOver(hwnd);
  return target != nullptr && PostMessageA(target, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
}

}  // namespace user
