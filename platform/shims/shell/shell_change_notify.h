// Shell change notification over inotify: SHChangeNotifyRegister and SHChangeNotifyDeregister
// (the shell library's exports by ordinal 2 and 4).
//
// A registration watches the folders of its entries (their native paths; a recursive entry also
// the folders below, to kShellWatchDepth levels and at most kShellWatchLimit folders in all,
// folders made later included) and tells its window of each change as the message it chose:
// wParam points at a TShellChangeRecord, lParam is the event (SHCNE_):
//   a folder made / removed        SHCNE_MKDIR / SHCNE_RMDIR       (pidl1 the folder)
//   a file made / removed          SHCNE_CREATE / SHCNE_DELETE     (pidl1 the file)
//   an entry renamed in a folder   SHCNE_RENAMEFOLDER / SHCNE_RENAMEITEM (pidl1 old, pidl2 new)
//   attributes changed (chmod)     SHCNE_ATTRIBUTES                (pidl1 the entry)
//   a file written and closed      SHCNE_UPDATEITEM                (pidl1 the file)
// only the events the registration asked for (the kernel is not even asked for attribute changes
// and files written when those are not wanted).  Lists are absolute.  A record belongs to the
// notifier: it is freed once the window's handler has run, or when the registration ends.
//
// The kernel queues an event when the changing call returns.  Inotify is read on the thread that
// registered (the interface thread), when its message queue's wait finds the registration's
// descriptor readable (a wait source, platform/user/messages/message_queue.h: nothing looks
// while nothing changes) or at once by DeliverShellChangeNotifications; the messages go through
// the notifier's hidden window, which sends each to the registration's window.  So a test makes
// its change, calls DeliverShellChangeNotifications and takes its messages without ever waiting.
#pragma once

#include "platform/shims/shell/shell_types.h"

inline constexpr int kShellWatchDepth = 4;
inline constexpr int kShellWatchLimit = 1024;

struct TShellChangeRecord {
  LPITEMIDLIST pidl1;
  LPITEMIDLIST pidl2;   // null unless a rename
};

// The registration's id, 0 when nothing can be watched (no window, no entry, a virtual folder).
ULONG SHChangeNotifyRegister(HWND hwnd, int sources, LONG events, UINT message, int count,
                             const SHChangeNotifyEntry* entries);
// Watches the entries' folders too for a registration (a shell view showing more folders keeps
// one registration: the shell library has no such export, and a registration made anew would
// read every folder it watches again); FALSE when the registration is unknown.  A folder watched
// already is not watched twice.
BOOL AddShellChangeNotifyEntries(ULONG id, int count, const SHChangeNotifyEntry* entries);
BOOL SHChangeNotifyDeregister(ULONG id);
// Reads what the kernel has queued for the calling thread's registrations and posts it to the
// notifier's window.
void DeliverShellChangeNotifications();
