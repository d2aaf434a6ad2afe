// Shortcut routing across forms.  Toolbars that process shortcuts (menu bars always) join one
// list; while it is not empty the application's main window is hooked: a key that no control and
// no form handled (CM_APPKEYDOWN) is offered to the toolbars of the active form and then to those
// of the main form, and an owned form's Alt+letter (CM_APPSYSCOMMAND) reaches the menu bars of
// the active form.
#include <algorithm>
#include <vector>

#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/docking/rp_tb_toolbar.h"

namespace {

std::vector<TrpTBCustomToolbar*>& ShortCutToolbars() {
  static std::vector<TrpTBCustomToolbar*> toolbars;
  return toolbars;
}

bool AppHookProc(TMessage& Message) {
  TCustomForm* active = Screen != nullptr ? Screen->ActiveForm() : nullptr;
  if (Message.Msg == CM_APPKEYDOWN) {
    TCustomForm* mainForm = Application->MainForm();
    if (ShortCutKeyDown(active, Message)) return true;
    return active != mainForm && ShortCutKeyDown(mainForm, Message);
  }
  if (Message.Msg == CM_APPSYSCOMMAND && active != nullptr && RelaySysCommand(active, Message)) {
    Message.Result = 1;
    return true;
  }
  return false;
}

TWindowHook& AppHook() {
  static TWindowHook hook = [] {
    TWindowHook h;
    h = &AppHookProc;
    return h;
  }();
  return hook;
}

}  // namespace

void AddShortCutToolbar(TrpTBCustomToolbar* Toolbar) {
  std::vector<TrpTBCustomToolbar*>& list = ShortCutToolbars();
  if (std::find(list.begin(), list.end(), Toolbar) != list.end()) return;
  if (list.empty() && Application != nullptr) Application->HookMainWindow(AppHook());
  list.push_back(Toolbar);
}

void RemoveShortCutToolbar(TrpTBCustomToolbar* Toolbar) {
  std::vector<TrpTBCustomToolbar*>& list = ShortCutToolbars();
  const auto at = std::find(list.begin(), list.end(), Toolbar);
  if (at == list.end()) return;
  list.erase(at);
  if (list.empty() && Application != nullptr) Application->UnhookMainWindow(AppHook());
}

bool ShortCutKeyDown(TCustomForm* Form, TMessage& Msg) {
  if (Form == nullptr) return false;
  // A handler may add or remove toolbars: walk a copy, skipping the ones that left.
  const std::vector<TrpTBCustomToolbar*> toolbars = ShortCutToolbars();
  for (TrpTBCustomToolbar* toolbar : toolbars) {
    const std::vector<TrpTBCustomToolbar*>& now = ShortCutToolbars();
    if (std::find(now.begin(), now.end(), toolbar) == now.end()) continue;
    if (!toolbar->Showing() || !toolbar->ProcessShortCuts() || toolbar->GetToolWindowParentForm() != Form) continue;
    if (!Form->HandleAllocated() || !IsWindowEnabled(Form->Handle())) continue;
    bool handled = false;
    toolbar->OnShortCut(Msg, handled);
    if (!handled) handled = toolbar->Items()->ExecuteShortCut(Msg);
    if (handled) {
      Msg.Result = 1;
      return true;
    }
  }
  return false;
}

bool RelaySysCommand(TWinControl* Control, TMessage& Msg) { return SendMenuEvent(Control, Msg); }

// Alt+letter typed while the main form's MDI client has the focus, and Alt+"-" typed into a
// window inside it (an MDI child's system menu), belong to the main form's menu bar: the message
// taken from the queue goes to the main form's window instead.
void MenuBarMessageHook(TrpTBHookProcType Kind, HWND, WPARAM WParam, LPARAM LParam) {
  auto* msg = reinterpret_cast<MSG*>(LParam);
  if (Kind != hcGetMessage || WParam != PM_REMOVE || msg == nullptr || msg->message != WM_SYSCHAR) return;
  TCustomForm* mainForm = Application != nullptr ? Application->MainForm() : nullptr;
  if (mainForm == nullptr || !mainForm->HandleAllocated() || GetCapture() != nullptr) return;
  HWND client = mainForm->ClientHandle();
  if (client == nullptr) return;
  if (msg->hwnd == client || (msg->wParam == '-' && IsChild(client, msg->hwnd))) msg->hwnd = mainForm->Handle();
}

void TrpTBCustomToolbar::UpdateShortCutHook() {
  if ((processShortCuts_ || menuBar_) && !Designing()) InstallShortCutHook();
  else RemoveShortCutHook();
}

void TrpTBCustomToolbar::InstallShortCutHook() {
  if (shortCutHooked_) return;
  AddShortCutToolbar(this);
  shortCutHooked_ = true;
}

void TrpTBCustomToolbar::RemoveShortCutHook() {
  if (!shortCutHooked_) return;
  RemoveShortCutToolbar(this);
  shortCutHooked_ = false;
}
