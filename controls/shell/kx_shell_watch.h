// ShellWatch: a shell view's registration for the change notices of the folders it shows (the
// tree's watched node, with the folders whose children it shows when asked; the list's shown
// folder), kept with copies of the folders' lists.
#pragma once

#include <vector>

#include "controls/shell/kx_shell_common.h"

// The events a view watches: renames, files and folders made and removed, attribute changes and
// updates (0x2B81F).
inline constexpr LONG kShellWatchedEvents = 0x2B81F;
// The events that change a tree of folders alone: folders made, removed and renamed.
inline constexpr LONG kShellFolderEvents = SHCNE_MKDIR | SHCNE_RMDIR | SHCNE_RENAMEFOLDER;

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
  void Watch(HWND window, const std::vector<TkxShellWatchEntry>& entries, UINT message,
             LONG events = kShellWatchedEvents);
  void Watch(HWND window, LPCITEMIDLIST list, bool recursive, UINT message);
  // Watches one folder more in the same registration; nothing without one.
  void Add(const TkxShellWatchEntry& entry);
  void Stop();
  // The registration's id; 0 while nothing is registered.
  ULONG Id() const { return id_; }

 private:
  bool Watches(const std::vector<TkxShellWatchEntry>& entries, LONG events) const;

  ULONG id_ = 0;
  LONG events_ = 0;
  std::vector<PItemIdList> pidls_;
  std::vector<bool> recursive_;
};
