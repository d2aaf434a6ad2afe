// MDI: a form of style fsMDIForm has an MDI client window over the client area its aligned
// controls leave, and the windows of fsMDIChild forms are children of the main form's MDI client.
// The child on top there is the active MDI child; a maximised child covers the client's area
// with its frame and caption outside it (the client clips them away).
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr char kMDIClientClass[] = "MDIClient";

}  // namespace

void TCustomForm::CreateMDIClient() {
  WNDCLASSEXA windowClass = user::ClassRecord(kMDIClientClass, &DefWindowProcA);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);   // where no child covers it
  user::EnsureClassRegistered(windowClass);
  clientHandle_ = CreateWindowExA(WS_EX_CLIENTEDGE, kMDIClientClass, "",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, ClientWidth(),
                                  ClientHeight(), WindowHandle(), nullptr, nullptr, nullptr);
  Realign();
}

void TCustomForm::DestroyWnd() {
  clientHandle_ = nullptr;   // goes with the form's window
  inherited::DestroyWnd();
}

void TCustomForm::AlignControls(TControl* AControl, TRect& Rect) {
  inherited::AlignControls(AControl, Rect);
  if (clientHandle_ != nullptr)
    SetWindowPos(clientHandle_, HWND_BOTTOM, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), SWP_NOACTIVATE);
}

TCustomForm* TCustomForm::ActiveMDIChild(HWND Except) const {
  if (clientHandle_ == nullptr) return nullptr;
  for (HWND w = GetWindow(clientHandle_, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    auto* form = dynamic_cast<TCustomForm*>(FindControl(w));
    if (w != Except && form != nullptr && form->FormStyle() == fsMDIChild && IsWindowVisible(w)) return form;
  }
  return nullptr;
}

void TCustomForm::MDIChildParams(TCreateParams& Params) {
  if (ComponentState().Contains(csDesigning)) return;
  TCustomForm* frame = Application != nullptr ? Application->MainForm() : nullptr;
  if (frame == nullptr || frame->FormStyle() != fsMDIForm)
    throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
  frame->HandleNeeded();
  Params.WndParent = frame->ClientHandle();
  Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS;
  Params.ExStyle |= WS_EX_MDICHILD;
}

void TCustomForm::MDIChildMinMaxInfo(TMessage& Message) {
  HWND client = GetParent(WindowHandle());
  if (client == nullptr) return;
  TRect r{};
  GetClientRect(client, &r);
  AdjustWindowRectEx(&r, DWORD(GetWindowLongA(WindowHandle(), GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongA(WindowHandle(), GWL_EXSTYLE)));
  auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  info->ptMaxPosition = {r.Left, r.Top};
  info->ptMaxSize = {r.Width(), r.Height()};
}
