#include "controls/shell/kx_shell_watch.h"

#include "platform/shims/shell/shell_change_notify.h"

void TkxShellWatch::Watch(HWND window, LPCITEMIDLIST list, bool recursive, UINT message) {
  if (list == nullptr) return Stop();
  if (pidl_ != nullptr && PidlSame(pidl_, list)) return;
  Stop();
  pidl_ = PidlClone(list);
  const auto registerProc = Shell32EntryPoints().SHChangeNotifyRegister;
  if (registerProc == nullptr || window == nullptr) return;
  const SHChangeNotifyEntry entry{pidl_, recursive ? TRUE : FALSE};
  id_ = registerProc(window, SHCNRF_InterruptLevel | SHCNRF_ShellLevel, kShellWatchedEvents, message, 1, &entry);
}

void TkxShellWatch::Stop() {
  if (id_ != 0 && Shell32EntryPoints().SHChangeNotifyDeregister != nullptr) Shell32EntryPoints().SHChangeNotifyDeregister(id_);
  id_ = 0;
  PidlFree(pidl_);
  pidl_ = nullptr;
}
