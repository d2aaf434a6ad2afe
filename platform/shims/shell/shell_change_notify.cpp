// Change notification over inotify; see shell_change_notify.h.
//
// Invariant: every record a registration posted and whose handler has not run is in its
// `pending` list; the hidden window's delivery message carries the registration's id and the
// record, and is dropped when either is gone.  A registration whose descriptor is not a wait
// source of its queue (`batching`) has the hidden window's timer of its id running, and the other
// way round.
#include "platform/shims/shell/shell_change_notify.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/shims/shell/shell_folder.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"
#include "platform/os/folders/folder_reader.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr const char* kNotifierClass = "ShellChangeNotifier";
constexpr UINT kDeliverMessage = WM_USER + 1;
// While notices keep coming, a registration's queue wakes for them at most once in this many
// milliseconds: each wake-up reads all that came since (files made and removed 50 times a second
// woke the interface thread for each, a hundred times a second).
constexpr UINT kNoticeBatchMs = 100;
constexpr std::uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

// What the kernel is asked to tell for the events a registration wants: entries made, removed and
// renamed always (a file and a folder are told apart only once read); attribute changes and files
// written only when asked for, so that a file touched or written where nobody wants to hear of it
// wakes nothing.
std::uint32_t KernelEvents(LONG events) {
  std::uint32_t mask = kEntryEvents;
  if (events & SHCNE_ATTRIBUTES) mask |= IN_ATTRIB;
  if (events & SHCNE_UPDATEITEM) mask |= IN_CLOSE_WRITE;
  return mask;
}

struct TWatchedFolder {
  std::string absolute;   // the folder's list, bytes without terminator
  std::string native;
  int depth;              // 0 for an entry's own folder
  bool recursive;
};

// A record waiting for its handler, with the event it tells of.
struct TPostedChange {
  TShellChangeRecord record;
  LONG event;
  ~TPostedChange() {
    shell::TaskFree(record.pidl1);
    shell::TaskFree(record.pidl2);
  }
};
using TOwnedRecord = std::unique_ptr<TPostedChange>;

struct TRegistration {
  TThreadID thread;   // whose queue waits on `inotify`
  HWND window;
  LONG events;
  UINT message;
  int inotify;
  std::map<int, TWatchedFolder> folders;   // by watch descriptor
  std::list<TOwnedRecord> pending;
  // A rename's first half, waiting for its second: cookie, list of the old name.
  std::uint32_t moveCookie = 0;
  std::string moveFrom;
  bool moveFromFolder = false;
  // The descriptor is out of the queue's wait for a batch's time after a wake-up that read notices.
  bool batching = false;

  ~TRegistration() {
    if (const auto queue = user::MessageQueue::Of(thread)) queue->RemoveWaitSource(inotify);
    close(inotify);
  }
};

struct TNotifier {
  std::mutex lock;   // registrations are made and read on the interface thread; the lock keeps the map whole
  std::map<ULONG, std::unique_ptr<TRegistration>> registrations;
  ULONG nextId = 1;
  HWND window = nullptr;
};

TNotifier& ChangeNotifier() {
  static TNotifier* notifier = new TNotifier();   // lives for the whole program
  return *notifier;
}

void WatchFolderTree(TRegistration& registration, const TWatchedFolder& folder) {
  if (static_cast<int>(registration.folders.size()) >= kShellWatchLimit) return;
  const int wd = inotify_add_watch(registration.inotify, folder.native.c_str(), KernelEvents(registration.events));
  if (wd < 0) return;
  registration.folders[wd] = folder;
  if (!folder.recursive || folder.depth >= kShellWatchDepth) return;
  TFolderReader reader(folder.native);
  TFolderEntry entry;
  while (reader.Next(entry))
    if (entry.type == TFolderEntryType::Folder)
      WatchFolderTree(registration, {folder.absolute + shell::ItemBytes(TShellItemKind::Folder, entry.name),
                           folder.native + "/" + entry.name, folder.depth + 1, true});
}

// The list of a child of a watched folder.  A folder is one as the kernel says; another entry's
// kind comes from the disk when it is there (a link to a folder lists as the folder).
std::string ChildList(const TWatchedFolder& folder, const std::string& name, bool isFolder) {
  TShellItemKind kind = isFolder ? TShellItemKind::Folder : TShellItemKind::File;
  if (!isFolder) shell::KindOfNativeEntry(folder.native + "/" + name, kind);
  return folder.absolute + shell::ItemBytes(kind, name);
}

// The events an inotify event may be told as: both kinds of a rename (one whose other half is not
// in the watch is a removal or a creation).  The kernel tells a folder by IN_ISDIR; any other entry
// counts as a file here (a link made to a folder is told as a file's creation).
LONG EventsItMayBe(const inotify_event& event) {
  const bool folder = event.mask & IN_ISDIR;
  if (event.mask & (IN_MOVED_FROM | IN_MOVED_TO))
    return folder ? SHCNE_RENAMEFOLDER | SHCNE_RMDIR | SHCNE_MKDIR : SHCNE_RENAMEITEM | SHCNE_DELETE | SHCNE_CREATE;
  if (event.mask & IN_CREATE) return folder ? SHCNE_MKDIR : SHCNE_CREATE;
  if (event.mask & IN_DELETE) return folder ? SHCNE_RMDIR : SHCNE_DELETE;
  if (event.mask & IN_ATTRIB) return SHCNE_ATTRIBUTES;
  if (event.mask & IN_CLOSE_WRITE) return SHCNE_UPDATEITEM;
  return ~LONG(0);   // the watch's own end (IN_IGNORED)
}

void PostChange(ULONG id, TRegistration& registration, LONG event, const std::string& list1, const std::string* list2) {
  if (!(registration.events & event)) return;
  auto* posted = new TPostedChange{{shell::NewList(list1), list2 != nullptr ? shell::NewList(*list2) : nullptr}, event};
  registration.pending.emplace_back(posted);
  PostMessageA(ChangeNotifier().window, kDeliverMessage, id, reinterpret_cast<LPARAM>(posted));
}

void FlushMove(ULONG id, TRegistration& registration) {
  if (registration.moveCookie == 0) return;
  PostChange(id, registration, registration.moveFromFolder ? SHCNE_RMDIR : SHCNE_DELETE, registration.moveFrom, nullptr);
  registration.moveCookie = 0;
}

void HandleEvent(ULONG id, TRegistration& registration, const inotify_event& event) {
  const auto found = registration.folders.find(event.wd);
  if (found == registration.folders.end()) return;
  // What the registration does not want goes before anything is looked up: the kernel cannot be
  // asked for folders alone, and a folder watched for its folders hears of every file made there.
  if (!(registration.events & EventsItMayBe(event))) {
    FlushMove(id, registration);
    return;
  }
  const TWatchedFolder folder = found->second;
  const std::string name = event.len > 0 ? std::string(event.name) : std::string();
  const bool isFolder = event.mask & IN_ISDIR;
  if (event.mask & IN_MOVED_TO && registration.moveCookie != 0 && registration.moveCookie == event.cookie) {
    const std::string to = ChildList(folder, name, isFolder);
    PostChange(id, registration, isFolder ? SHCNE_RENAMEFOLDER : SHCNE_RENAMEITEM, registration.moveFrom, &to);
    registration.moveCookie = 0;
    return;
  }
  FlushMove(id, registration);
  if (event.mask & IN_MOVED_FROM) {
    registration.moveCookie = event.cookie;
    registration.moveFrom = ChildList(folder, name, isFolder);
    registration.moveFromFolder = isFolder;
  } else if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
    const std::string list = ChildList(folder, name, isFolder);
    PostChange(id, registration, isFolder ? SHCNE_MKDIR : SHCNE_CREATE, list, nullptr);
    if (isFolder && folder.recursive && folder.depth < kShellWatchDepth)
      WatchFolderTree(registration, {list, folder.native + "/" + name, folder.depth + 1, true});
  } else if (event.mask & IN_DELETE) {
    PostChange(id, registration, isFolder ? SHCNE_RMDIR : SHCNE_DELETE, ChildList(folder, name, isFolder), nullptr);
  } else if (event.mask & IN_ATTRIB) {
    PostChange(id, registration, SHCNE_ATTRIBUTES, name.empty() ? folder.absolute : ChildList(folder, name, isFolder),
         nullptr);
  } else if (event.mask & IN_CLOSE_WRITE) {
    PostChange(id, registration, SHCNE_UPDATEITEM, ChildList(folder, name, false), nullptr);
  } else if (event.mask & IN_IGNORED) {
    registration.folders.erase(event.wd);
  }
}

// Reads what the kernel queued for the registration; whether there was anything.
bool ReadRegistration(ULONG id, TRegistration& registration) {
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  bool read = false;
  while (true) {
    const ssize_t size = ::read(registration.inotify, buffer, sizeof buffer);
    if (size <= 0) break;
    read = true;
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      HandleEvent(id, registration, *event);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  FlushMove(id, registration);   // a rename out of the watched folders is a removal
  return read;
}

void WakeForNotices(ULONG id);

// Puts the registration's descriptor back into its queue's wait, or takes it out for a batch's time.
void SetBatching(ULONG id, TRegistration& registration, bool batching) {
  if (registration.batching == batching) return;
  registration.batching = batching;
  const auto queue = user::MessageQueue::Of(registration.thread);
  if (batching) {
    if (queue) queue->RemoveWaitSource(registration.inotify);
    SetTimer(ChangeNotifier().window, id, kNoticeBatchMs, nullptr);
  } else {
    KillTimer(ChangeNotifier().window, id);
    if (queue) queue->AddWaitSource(registration.inotify, [id] { WakeForNotices(id); });
  }
}

// The queue woke because the registration's descriptor can be read: its notices are read, and the
// next ones wait for the batch's timer.
void WakeForNotices(ULONG id) {
  TNotifier& notifier = ChangeNotifier();
  const std::lock_guard<std::mutex> guard(notifier.lock);
  const auto found = notifier.registrations.find(id);
  if (found != notifier.registrations.end() && ReadRegistration(id, *found->second))
    SetBatching(id, *found->second, true);
}

// A batch's time is over: what came meanwhile is read, and while nothing more comes the descriptor
// goes back into the queue's wait.
void EndBatch(ULONG id) {
  TNotifier& notifier = ChangeNotifier();
  const std::lock_guard<std::mutex> guard(notifier.lock);
  const auto found = notifier.registrations.find(id);
  if (found == notifier.registrations.end()) {
    KillTimer(notifier.window, id);
    return;
  }
  if (!ReadRegistration(id, *found->second)) SetBatching(id, *found->second, false);
}

// Sends a delivered record to its registration's window, then frees it.
void DeliverPostedChange(ULONG id, TPostedChange* posted) {
  TNotifier& notifier = ChangeNotifier();
  HWND window;
  UINT message;
  {
    const std::lock_guard<std::mutex> guard(notifier.lock);
    const auto found = notifier.registrations.find(id);
    if (found == notifier.registrations.end()) return;
    const auto& pending = found->second->pending;
    if (std::none_of(pending.begin(), pending.end(), [posted](const TOwnedRecord& r) { return r.get() == posted; }))
      return;
    window = found->second->window;
    message = found->second->message;
  }
  SendMessageA(window, message, reinterpret_cast<WPARAM>(&posted->record), posted->event);
  const std::lock_guard<std::mutex> guard(notifier.lock);
  const auto found = notifier.registrations.find(id);
  if (found != notifier.registrations.end())
    found->second->pending.remove_if([posted](const TOwnedRecord& r) { return r.get() == posted; });
}

LRESULT NotifierProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDeliverMessage) {
    DeliverPostedChange(static_cast<ULONG>(wParam), reinterpret_cast<TPostedChange*>(lParam));
    return 0;
  }
  if (message == WM_TIMER) {
    EndBatch(static_cast<ULONG>(wParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void WatchEntries(TRegistration& registration, int count, const SHChangeNotifyEntry* entries) {
  for (int i = 0; i < count; ++i) {
    std::string native;
    if (!shell::NativePathOf(entries[i].pidl, native) || !IsNativeFolder(native)) continue;
    const std::string absolute(reinterpret_cast<const char*>(entries[i].pidl), shell::ListByteSize(entries[i].pidl));
    WatchFolderTree(registration, {absolute, native, 0, entries[i].fRecursive != FALSE});
  }
}

}  // namespace

ULONG SHChangeNotifyRegister(HWND hwnd, int, LONG events, UINT message, int count, const SHChangeNotifyEntry* entries) {
  if (hwnd == nullptr || count <= 0 || entries == nullptr) return 0;
  auto registration = std::make_unique<TRegistration>();
  registration->window = hwnd;
  registration->events = events;
  registration->message = message;
  registration->inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (registration->inotify < 0) return 0;
  WatchEntries(*registration, count, entries);
  if (registration->folders.empty()) return 0;
  TNotifier& notifier = ChangeNotifier();
  const std::lock_guard<std::mutex> guard(notifier.lock);
  // A window-layer reset (tests) may have destroyed the hidden window: make a new one.
  if (notifier.window != nullptr && !IsWindow(notifier.window)) notifier.window = nullptr;
  if (notifier.window == nullptr && user::EnsureClassRegistered(user::ClassRecord(kNotifierClass, &NotifierProc))) {
    notifier.window = CreateWindowExA(0, kNotifierClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  if (notifier.window == nullptr) return 0;
  const ULONG id = notifier.nextId++;
  registration->thread = GetCurrentThreadId();
  user::MessageQueue::Current().AddWaitSource(registration->inotify, [id] { WakeForNotices(id); });
  notifier.registrations.emplace(id, std::move(registration));
  return id;
}

BOOL AddShellChangeNotifyEntries(ULONG id, int count, const SHChangeNotifyEntry* entries) {
  TNotifier& notifier = ChangeNotifier();
  const std::lock_guard<std::mutex> guard(notifier.lock);
  const auto found = notifier.registrations.find(id);
  if (found == notifier.registrations.end() || count <= 0 || entries == nullptr) return FALSE;
  WatchEntries(*found->second, count, entries);
  return TRUE;
}

BOOL SHChangeNotifyDeregister(ULONG id) {
  TNotifier& notifier = ChangeNotifier();
  const std::lock_guard<std::mutex> guard(notifier.lock);
  const auto found = notifier.registrations.find(id);
  if (found == notifier.registrations.end()) return FALSE;
  if (found->second->batching) KillTimer(notifier.window, id);
  notifier.registrations.erase(found);
  return TRUE;
}

void DeliverShellChangeNotifications() {
  TNotifier& notifier = ChangeNotifier();
  const std::lock_guard<std::mutex> guard(notifier.lock);
  for (auto& [id, registration] : notifier.registrations) ReadRegistration(id, *registration);
}
