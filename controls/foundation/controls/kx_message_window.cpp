/*
 * Provides one hidden window shared by the library, made on first request and freed by the unit's
 * shut-down; its messages go to default handling.
 */
#include "controls/foundation/controls/kx_message_window.h"

#include <memory>

#include "controls/foundation/controls/kx_controls_unit.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"

namespace {

std::unique_ptr<TkxMessageWindow>& LibraryMessageWindow() {
  // Left alone at program exit, when the window layer may be gone: the unit's shut-down frees it.
  static auto* window = new std::unique_ptr<TkxMessageWindow>();
  return *window;
}

}  // namespace

TkxMessageWindow::TkxMessageWindow() {
  TWndMethod method;
  // The window calls back through this captured pointer, so the object must outlive its handle;
  // the destructor releases the handle.
  method = [this](TMessage& Message) { WndProc(Message); };
  handle_ = AllocateHWnd(method);
}

TkxMessageWindow::~TkxMessageWindow() { DeallocateHWnd(handle_); }

void TkxMessageWindow::WndProc(TMessage& Message) {
  Message.Result = DefWindowProcA(handle_, Message.Msg, Message.WParam, Message.LParam);
}

TkxMessageWindow* GetLibraryMessageWindow() {
  std::unique_ptr<TkxMessageWindow>& window = LibraryMessageWindow();
  // Once shut-down has begun no window is made, so callers must accept null.
  if (window == nullptr && !IsControlsUnitFinalized()) window = std::make_unique<TkxMessageWindow>();
  return window.get();
}

void FreeLibraryMessageWindow() { LibraryMessageWindow().reset(); }
