/*
 * Sets and clears the mouse capture, held as a handle in InputState, through one helper that
 * stores the new holder and then tells the old one.
 */
#include "platform/user/input/capture.h"

#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

HWND ChangeCapture(HWND to) {
  InputState& s = InputState::Instance();
  const HWND old = s.capture;
  if (old == to) return old;
  // Stored before the message goes out, so a handler that reads or changes the capture works on
  // the new state.
  s.capture = to;
  if (old != nullptr && W(old) != nullptr)
    SendFrom(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(to), false);
  return old;
}

}  // namespace

void ReleaseCaptureWithin(HWND hwnd) {
  Window* root = W(hwnd);
  Window* holder = W(InputState::Instance().capture);
  if (root != nullptr && holder != nullptr && IsAncestor(root, holder)) ChangeCapture(nullptr);
}

}  // namespace user

using namespace user;

HWND SetCapture(HWND hwnd) {
  Window* w = W(hwnd);
  // A null handle passes and ends the capture.
  if (hwnd != nullptr && (w == nullptr || w->parent == nullptr)) return nullptr;
  return ChangeCapture(hwnd);
}

BOOL ReleaseCapture() {
  ChangeCapture(nullptr);
  return TRUE;
}

HWND GetCapture() { return InputState::Instance().capture; }
