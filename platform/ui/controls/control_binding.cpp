/*
 * Links each new window to its control object through one shared slot and one window property. A
 * class is registered with InitWndProc; the slot CreationControl returns must hold the control
 * when the window's first message arrives. That message empties the slot, binds the window and is
 * passed on to the control's own procedure. FindControl later reads the control back from the
 * property.
 */
#include "platform/ui/controls/control_binding.h"

#include "platform/core/runtime/exceptions.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr char kControlProperty[] = "ControlOfs";

}  // namespace

TWinControl*& CreationControl() {
  static TWinControl* control = nullptr;
  return control;
}

void RegisterControlClass(const std::string& ClassName, WNDCLASSEXA WindowClass) {
  WNDCLASSEXA registered{};
  registered.cbSize = sizeof registered;
  const bool known = GetClassInfoExA(nullptr, ClassName.c_str(), &registered) != 0;
  // A class already registered with InitWndProc stays as it is, so the WindowClass passed in is
  // then ignored.
  if (known && registered.lpfnWndProc == &InitWndProc) return;
  if (known) UnregisterClassA(ClassName.c_str(), nullptr);
  WindowClass.cbSize = sizeof WindowClass;
  WindowClass.lpfnWndProc = &InitWndProc;
  WindowClass.lpszClassName = ClassName.c_str();
  if (RegisterClassExA(&WindowClass) == 0) throw EOutOfResources("Cannot register window class " + ClassName);
}

LRESULT InitWndProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  TWinControl* control = CreationControl();
  if (control == nullptr) return DefWindowProcA(Window, Message, WParam, LParam);
  // Emptied before binding, so that a window created while this message is handled cannot claim
  // the same control.
  CreationControl() = nullptr;
  control->BindHandle(Window);
  return CallWindowProcA(control->objectInstance_, Window, Message, WParam, LParam);
}

void BindControl(HWND Window, TWinControl* Control) { SetPropA(Window, kControlProperty, Control); }

void UnbindControl(HWND Window) { RemovePropA(Window, kControlProperty); }

TWinControl* FindControl(HWND Handle) {
  if (Handle == nullptr || !IsWindow(Handle)) return nullptr;
  return static_cast<TWinControl*>(GetPropA(Handle, kControlProperty));
}

// Looks at direct children only; with duplicate ids the first in z-order wins.
HWND ChildWithId(HWND Parent, UINT Id) {
  for (HWND child = GetWindow(Parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (UINT(GetWindowLongPtrA(child, GWLP_ID)) == Id) return child;
  return nullptr;
}
