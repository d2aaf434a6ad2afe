// ShellWatch: a shell view's registration for the change notices of one folder (the tree's
// watched node, the list's shown folder), kept with a copy of the folder's list.
#pragma once

#include "controls/shell/kx_shell_common.h"

// The events a view watches: renames, files and folders made and removed, attribute changes and
// updates (0x2B81F).
inline constexpr LONG kShellWatchedEvents = 0x2B81F;

class TkxShellWatch {
 public:
  TkxShellWatch() = default;
  ~TkxShellWatch() { Stop(); }
  TkxShellWatch(const TkxShellWatch&) = delete;
  TkxShellWatch& operator=(const TkxShellWatch&) = delete;

  // Watches the list for the window (notices come as `message` with a change record and the event
  // id); nothing changes when the same list is watched already.  A window of nil or a shell
  // without change notification keeps the list without a registration.
  void Watch(HWND window, LPCITEMIDLIST list, bool recursive, UINT message);
  void Stop();

 private:
  ULONG id_ = 0;
  PItemIdList pidl_ = nullptr;
};
