/*
 * Carries files and text dropped at a screen point to the window that takes them, and lets a
 * receiver read the dropped files back. A drop looks upward from the window under the point; one
 * with a drop target is served through the installed host, while one that merely accepts files is
 * posted a memory block. The query functions unpack that block afresh on each call, so it must
 * stay alive until DragFinish. The host pointer is the state shared by the drop functions.
 */
#include "platform/user/clipboard/drop_files.h"

#include <algorithm>
#include <cstring>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr UINT kCountQuery = 0xFFFFFFFF;

// The paths of a drop, read from its block (empty for a handle that is not a drop).
std::vector<std::u16string> PathsOf(HDROP drop) {
  std::vector<std::u16string> paths;
  const std::size_t size = GlobalSize(drop);
  const auto* base = static_cast<const unsigned char*>(GlobalLock(drop));
  if (base == nullptr) return paths;
  DROPFILES header{};
  if (size >= sizeof header) std::memcpy(&header, base, sizeof header);
  // The tests run left to right: the size test proves the header was filled, and pFiles <= size
  // keeps the unsigned subtraction below from wrapping. A block without fWide yields no paths.
  if (size >= sizeof header && header.fWide && header.pFiles >= sizeof header && header.pFiles <= size) {
    const std::size_t units = (size - header.pFiles) / sizeof(char16_t);
    std::u16string all(units, u'\0');
    std::memcpy(all.data(), base + header.pFiles, units * sizeof(char16_t));
    for (std::size_t at = 0; at < all.size() && all[at] != u'\0';) {
      // For "a", NUL, "b", NUL, NUL the paths start at 0 and 2, and the NUL at 4 ends the loop.
      // When no NUL follows, find gives npos and min cuts the path at the block's end.
      const std::size_t end = std::min(all.find(u'\0', at), all.size());
      paths.push_back(all.substr(at, end - at));
      at = end + 1;
    }
  }
  GlobalUnlock(drop);
  return paths;
}

template <class Char>
UINT CopyPath(const std::basic_string<Char>& path, Char* buffer, UINT size) {
  if (buffer == nullptr) return UINT(path.size());
  // Must come before size - 1, which would wrap for an unsigned 0. With size 4, a path of 5
  // characters is cut to 3 plus the NUL, and 3 is returned.
  if (size == 0) return 0;
  const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
  std::copy_n(path.data(), n, buffer);
  buffer[n] = Char(0);
  return UINT(n);
}

bool AcceptsFiles(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

// Returns a reference to the pointer, so that SetDropTargetHost can assign through it.
user::DropTargetHost*& Host() {
  static user::DropTargetHost* host = nullptr;
  return host;
}

bool HasTarget(HWND hwnd) { return Host() != nullptr && Host()->HasTarget(hwnd); }

bool HasTargetOrAcceptsFiles(HWND hwnd) { return HasTarget(hwnd) || AcceptsFiles(hwnd); }

// Where a drop at the screen point lands in client coordinates, or the screen point itself with
// `nonClient` when it lies outside the target's client area.
TPoint DropPointOf(HWND target, TPoint screen, bool& nonClient) {
  TPoint client = screen;
  ScreenToClient(target, &client);
  TRect area{};
  GetClientRect(target, &area);
  nonClient = !PtInRect(&area, client);
  return nonClient ? screen : client;
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
  // The mask is widened before it is inverted, so clearing the flag keeps all the other bits of
  // the style.
  const LONG_PTR wanted = accept ? style | WS_EX_ACCEPTFILES : style & ~LONG_PTR(WS_EX_ACCEPTFILES);
  if (wanted != style) SetWindowLongPtrA(hwnd, GWL_EXSTYLE, wanted);
}

UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT size) {
  const std::vector<std::u16string> paths = PathsOf(drop);
  if (index == kCountQuery) return UINT(paths.size());
  return index < paths.size() ? CopyPath(paths[index], buffer, size) : 0;
}

UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size) {
  const std::vector<std::u16string> paths = PathsOf(drop);
  if (index == kCountQuery) return UINT(paths.size());
  // The path is converted before it is measured or cut, so lengths and size count code page 874
  // bytes.
  return index < paths.size() ? CopyPath(Utf16ToCp874(paths[index]), buffer, size) : 0;
}

BOOL DragQueryPoint(HDROP drop, TPoint* point) {
  const auto* base = static_cast<const unsigned char*>(GlobalLock(drop));
  if (base == nullptr || GlobalSize(drop) < sizeof(DROPFILES)) {
    if (base != nullptr) GlobalUnlock(drop);
    return FALSE;
  }
  DROPFILES header{};
  std::memcpy(&header, base, sizeof header);
  GlobalUnlock(drop);
  // The point is handed over even when FALSE follows for a drop outside the client area; it is
  // then in screen coordinates. Only an unreadable block leaves it untouched.
  if (point != nullptr) *point = header.pt;
  return header.fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop) { GlobalFree(drop); }

namespace user {

HDROP MakeDropFiles(const std::vector<std::u16string>& paths, TPoint pt, bool nonClient) {
  std::u16string list;
  // Paths must not be empty, because PathsOf takes an empty string for the end of the list. "a"
  // and "b" make 5 units: two characters, their two NULs and the closing one.
  for (const std::u16string& path : paths) list.append(path).push_back(u'\0');
  list.push_back(u'\0');
  const DROPFILES header{sizeof(DROPFILES), pt, nonClient ? TRUE : FALSE, TRUE};
  const std::size_t bytes = sizeof header + list.size() * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  auto* base = static_cast<unsigned char*>(GlobalLock(block));
  // Locking a null handle also gives nullptr, so this one test covers a failed allocation too.
  if (base == nullptr) return nullptr;
  std::memcpy(base, &header, sizeof header);
  std::memcpy(base + sizeof header, list.data(), list.size() * sizeof(char16_t));
  GlobalUnlock(block);
  return block;
}

HWND NearestWindowAt(TPoint screen, bool (*wanted)(HWND)) {
  for (HWND h = WindowFromPoint(screen); h != nullptr;) {
    if (wanted(h)) return h;
    // Checked after wanted, so a top-level window can itself be chosen. Stopping here keeps the
    // walk from passing to the owner that GetParent gives for a popup.
    if ((GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) == 0) return nullptr;
    h = GetParent(h);
  }
  return nullptr;
}

bool DropFiles(TPoint screen, const std::vector<std::u16string>& paths) {
  HWND target = paths.empty() ? nullptr : NearestWindowAt(screen, HasTargetOrAcceptsFiles);
  if (target == nullptr) return false;
  // The host's answer is final: a target that refuses the files does not get WM_DROPFILES instead.
  if (HasTarget(target)) return Host()->DropFiles(target, screen, paths);
  bool nonClient = false;
  const TPoint pt = DropPointOf(target, screen, nonClient);
  HDROP drop = MakeDropFiles(paths, pt, nonClient);
  if (drop != nullptr && PostMessageA(target, WM_DROPFILES, WPARAM(drop), 0)) return true;
  // The receiver frees the block only if the message was posted; otherwise it is still owned here.
  if (drop != nullptr) DragFinish(drop);
  return false;
}

bool DropText(TPoint screen, std::u16string_view text) {
  // Searches with HasTarget alone, so a window that only accepts files is passed over in favour of
  // a parent with a target. A window found this way also proves that a host is installed.
  HWND target = text.empty() ? nullptr : NearestWindowAt(screen, HasTarget);
  return target != nullptr && Host()->DropText(target, screen, text);
}

void SetDropTargetHost(DropTargetHost* host) { Host() = host; }

void DropTargetWindowFreed(HWND hwnd) {
  if (Host() != nullptr) Host()->WindowFreed(hwnd);
}

}  // namespace user
