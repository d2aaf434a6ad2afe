// ShellWatch: a shell view's registration for the change notices of the folders it shows (the
// tree's watched node, with the folders whose children it shows when asked; the list's shown
// folder), kept with copies of the folders' lists.
#pragma once

#include <vector>

#include "controls/shell/kx_shell_common.h"

// The events a view watches: renames, files and folders made and removed, attribute changes and
// updates (0x2B81F).
inline constexpr LONG kShellWatchedEvents = 0x2B81F;

// A folder to watch, and whether the folders below it count too.
struct TkxShellWatchEntry {
  LPCITEMIDLIST List;
  bool Recursive;
};

class TkxShellWatch {
 public:
  TkxShellWatch() = default;
  ~TkxShellWatch() { Stop(); }
  TkxShellWatch(const TkxShellWatch&) = delete;
  TkxShellWatch& operator=(const TkxShellWatch&) = delete;

  // Watches the entries' folders for the window (notices come as `message` with a change record
  // and the event id); nothing changes when the same folders are watched already.  No entries
  // stop the watch; a window of nil or a shell without change notification keeps the lists
  // without a registration.
  void Watch(HWND window, const std::vector<TkxShellWatchEntry>& entries, UINT message);
  void Watch(HWND window, LPCITEMIDLIST list, bool recursive, UINT message);
  void Stop();

 private:
  bool Watches(const std::vector<TkxShellWatchEntry>& entries) const;

  ULONG id_ = 0;
  std::vector<PItemIdList> pidls_;
  std::vector<bool> recursive_;
};
