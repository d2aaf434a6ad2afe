/*
 * Registers a window for shell change notices and remembers the folders it registered. A new watch
 * is compared with the current one, and only a different one stops the old registration, copies
 * the lists and registers again. Adding a folder extends the registration in place. The copies
 * live until Stop, which also runs from the destructor.
 */
#include "controls/shell/kx_shell_watch.h"

#include "platform/shims/shell/shell_change_notify.h"

// Entries are compared in order, so the same folders in another order register afresh. The window
// is not compared: an owner whose window goes away must call Stop first, as the list view's
// DestroyWnd does.
bool TkxShellWatch::Watches(const std::vector<TkxShellWatchEntry>& entries, LONG events) const {
  if (entries.size() != pidls_.size() || events != events_) return false;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Recursive != recursive_[i] || !PidlSame(entries[i].List, pidls_[i])) return false;
  return true;
}

void TkxShellWatch::Watch(HWND window, const std::vector<TkxShellWatchEntry>& entries, UINT message, LONG events) {
  if (entries.empty()) return Stop();
  if (Watches(entries, events)) return;
  Stop();
  events_ = events;
  std::vector<SHChangeNotifyEntry> registered;
  for (const TkxShellWatchEntry& entry : entries) {
    // The caller's list may be freed after this call, so the registration is given the copy.
    pidls_.push_back(PidlClone(entry.List));
    recursive_.push_back(entry.Recursive);
    registered.push_back({pidls_.back(), entry.Recursive ? TRUE : FALSE});
  }
  const auto registerProc = Shell32EntryPoints().SHChangeNotifyRegister;
  if (registerProc == nullptr || window == nullptr) return;
  id_ = registerProc(window, SHCNRF_InterruptLevel | SHCNRF_ShellLevel, events, message, int(registered.size()),
                     registered.data());
}

// The shell library exports no way to grow a registration: the platform's own call does it.
void TkxShellWatch::Add(const TkxShellWatchEntry& entry) {
  if (id_ == 0 || entry.List == nullptr) return;
  pidls_.push_back(PidlClone(entry.List));
  recursive_.push_back(entry.Recursive);
  const SHChangeNotifyEntry registered{pidls_.back(), entry.Recursive ? TRUE : FALSE};
  AddShellChangeNotifyEntries(id_, 1, &registered);
}

void TkxShellWatch::Watch(HWND window, LPCITEMIDLIST list, bool recursive, UINT message) {
  if (list == nullptr) return Stop();
  Watch(window, {{list, recursive}}, message);
}

void TkxShellWatch::Stop() {
  if (id_ != 0 && Shell32EntryPoints().SHChangeNotifyDeregister != nullptr) Shell32EntryPoints().SHChangeNotifyDeregister(id_);
  id_ = 0;
  events_ = 0;
  // Freed after the deregistration, which was made with these lists. With id_ at 0 and the vectors
  // empty, a second Stop does nothing.
  for (PItemIdList pidl : pidls_) PidlFree(pidl);
  pidls_.clear();
  recursive_.clear();
}
