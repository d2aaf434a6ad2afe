// The namespace's entry points and the mapping between lists and native paths; see
// shell_namespace.h.
#include "platform/shims/shell/shell_namespace.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/os/paths/drive_map.h"
#include "platform/os/system/environment.h"
#include "platform/os/folders/folder_reader.h"
#include "platform/os/paths/full_folder_path.h"
#include "platform/os/folders/user_dirs.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/shims/shell/shell_folder.h"
#include "platform/shims/shell/shell_items.h"

namespace shell {
namespace {

// Maps typed and native paths to absolute item-ID lists and back, and builds the shell's entry
// points on that. TypedAbsolutePath reduces a drive, server or slash path to a normalized native
// one. ListOfNativePath finds the kind of each component on disk and writes the items below the
// deepest root folder that holds the path. NativePathOf goes the other way, locating the folder a
// list names or, for a file, its parent. The lists handed out come from the task allocator that
// SHGetMalloc answers, so callers free them through it.
bool IsTypedDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsTypedPathSeparator(char c) { return c == '/' || c == '\\'; }

// `root` + the components of `rest`, "." dropped and ".." taking one back (never above the root).
std::string NormalizedPath(std::string root, std::string_view rest) {
  // Trailing slashes go, so that each join below adds exactly one; a lone "/" stays.
  std::string_view rootView = root;
  while (rootView.size() > 1 && rootView.back() == '/') rootView.remove_suffix(1);
  std::string out(rootView);
  // The length of `out` before each component was added, so ".." only cuts back to the latest
  // mark. With root "/srv/acc" and rest "\a\..\..\b", the first ".." removes "a", the second finds
  // no mark and is ignored, and the result is "/srv/acc/b". The disk is not consulted.
  std::vector<std::size_t> marks;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsTypedPathSeparator(rest[end])) ++end;
    const std::string_view component = rest.substr(0, end);
    rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!marks.empty()) {
        out.resize(marks.back());
        marks.pop_back();
      }
      continue;
    }
    marks.push_back(out.size());
    if (out != "/") out.push_back('/');
    out.append(component);
  }
  return out.empty() ? "/" : out;
}

// The root folders, deepest first.
std::vector<std::string> RootFoldersDeepestFirst() {
  std::vector<std::string> roots = RootFolders();
  // A root inside another has the longer path, so it comes first and "/" comes last.
  std::stable_sort(roots.begin(), roots.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return roots;
}

// A path opened for its place only (O_PATH), with no symbolic link allowed on the way; -1 (errno
// set) when it cannot be.
int OpenWithoutLinks(const std::string& path, std::uint64_t flags) {
  // Zeroed because openat2 refuses a mode that is not zero when no file is being created.
  open_how how{};
  how.flags = O_PATH | O_CLOEXEC | flags;
  how.resolve = RESOLVE_NO_SYMLINKS;
  return static_cast<int>(syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
}

// The components of a native absolute path and their kinds, and the path as on disk, from one
// look at the disk: when every component exists as given and none is a symbolic link, each but
// the last is a folder, and a folder path opens as one.  False (nothing filled) otherwise, for "."
// and ".." components, and where the kernel cannot look so; a walk then tells each component's
// kind (one lstat apiece).
bool ComponentsWithoutLinks(std::string_view native, std::string& actual,
                            std::vector<std::pair<std::string, TShellItemKind>>& components) {
  std::vector<std::string_view> names;
  for (std::string_view rest = native; !rest.empty();) {
    const std::size_t end = std::min(rest.find('/'), rest.size());
    const std::string_view name = rest.substr(0, end);
    rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
    // Names are copied unchanged into the items below, and neither of these is an entry's own
    // name.
    if (name == "." || name == "..") return false;
    if (!name.empty()) names.push_back(name);
  }
  if (names.empty()) return true;   // "/" itself
  const std::string path(native);
  // With O_DIRECTORY, success alone proves that the last component is a folder.
  int fd = OpenWithoutLinks(path, O_DIRECTORY);
  bool lastIsFolder = true;
  if (fd < 0) {
    // No folder at the end, or none on the way: only the first opens without O_DIRECTORY.
    if (errno != ENOTDIR || (fd = OpenWithoutLinks(path, 0)) < 0) return false;
    struct stat last;
    lastIsFolder = fstat(fd, &last) == 0 && S_ISDIR(last.st_mode);
  }
  close(fd);
  // The outputs are first touched here, so every false return above leaves them as the caller set
  // them.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The path was resolved through all components but the last, so those must be folders.
    const bool folder = i + 1 < names.size() || lastIsFolder;
    components.emplace_back(std::string(names[i]), folder ? TShellItemKind::Folder : TShellItemKind::File);
    // `actual` comes in as "/", so only the second and later names need a slash: "srv" and "acc"
    // give "/srv/acc".
    if (i > 0) actual.push_back('/');
    actual += names[i];
  }
  return true;
}

bool PathLiesUnder(std::string_view path, std::string_view root) {
  // The slash test keeps "/srv/accounts" out of "/srv/acc". The index is in range because a path
  // that starts with the root without equaling it is longer. A root other than "/" must come
  // without a trailing slash.
  return root == "/" || path == root || (path.starts_with(root) && path[root.size()] == '/');
}

std::string UserDirPath(std::string_view name) {
  const std::optional<std::string> folder = XdgUserDir(name);
  return folder ? *folder : std::string();
}

}  // namespace

std::vector<std::string> RootFolders() {
  // "/" is always present, so every absolute path lies under some root; a drive mapped to "/" is
  // not listed again.
  std::vector<std::string> roots{"/"};
  for (const std::string& root : DriveRootFolders())
    if (root != "/") roots.push_back(Cp874ToUtf8(root));
  return roots;
}

std::string DesktopFolderPath() { return UserDirPath("DESKTOP"); }

bool TypedAbsolutePath(std::string_view typed, std::string& native) {
  // Tested before the single slash, or "//server/share" would be taken for a native path.
  if (typed.size() >= 2 && IsTypedPathSeparator(typed[0]) && IsTypedPathSeparator(typed[1])) {
    // "\\server\share\rest"
    std::size_t serverEnd = 2;
    while (serverEnd < typed.size() && !IsTypedPathSeparator(typed[serverEnd])) ++serverEnd;
    std::size_t shareEnd = serverEnd + 1;
    while (shareEnd < typed.size() && !IsTypedPathSeparator(typed[shareEnd])) ++shareEnd;
    // Refuses "\\server" and "\\server\", which name no share. It must come before the substr
    // calls, since `shareEnd` lies past the end when no separator follows the server.
    if (serverEnd >= typed.size() || shareEnd == serverEnd + 1) return false;
    const std::optional<std::string> root =
        UncRoot(Utf8ToCp874(typed.substr(2, serverEnd - 2)), Utf8ToCp874(typed.substr(serverEnd + 1, shareEnd - serverEnd - 1)));
    if (!root) return false;
    // For "\\srv\acc\x" the server ends at 5 and the share at 9, leaving "\x" to be added to the
    // share's root.
    native = NormalizedPath(*root, typed.substr(std::min(shareEnd, typed.size())));
    return true;
  }
  if (typed.size() >= 2 && IsTypedDriveLetter(typed[0]) && typed[1] == ':') {
    // "D:" alone passes and means the drive's root.
    if (typed.size() > 2 && !IsTypedPathSeparator(typed[2])) return false;   // "D:x" is relative to a drive's folder
    native = NormalizedPath(DriveRoot(typed[0]), typed.substr(2));
    return true;
  }
  if (typed.starts_with('/')) {
    native = NormalizedPath("/", typed);
    return true;
  }
  return false;
}

LPITEMIDLIST ListOfNativePath(std::string_view native) {
  if (!native.starts_with('/')) return nullptr;
  // The entries as they are on disk, component by component from "/".
  std::string actual = "/";
  std::vector<std::pair<std::string, TShellItemKind>> components;
  // When the single look succeeds, `rest` is empty and the walk is skipped. When it fails,
  // `actual` is still "/" and `components` empty, so the walk starts from the top.
  std::string_view rest = ComponentsWithoutLinks(native, actual, components) ? std::string_view() : native.substr(1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('/');
    const std::string_view component = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (component.empty()) continue;
    // Something follows a component that is not a folder. A link to a folder counts as one, so the
    // walk goes on through it.
    if (!components.empty() && !IsFolderKind(components.back().second)) return nullptr;
    std::string raw;
    TShellItemKind kind;
    if (!MatchChild(actual, component, raw, kind)) return nullptr;
    if (actual != "/") actual.push_back('/');
    actual += raw;
    components.emplace_back(std::move(raw), kind);
  }
  for (const std::string& root : RootFoldersDeepestFirst()) {
    if (!PathLiesUnder(actual, root)) continue;
    std::string items = ItemBytes(TShellItemKind::Computer, {}) + ItemBytes(TShellItemKind::Root, root);
    // Components that the root's own name covers get no items. "/srv/acc" has two slashes, so for
    // "/srv/acc/x.txt" the first two are skipped and the list is Computer, the root "/srv/acc",
    // then "x.txt". "/" has a slash but no component, hence the 0.
    const std::size_t rootDepth =
        root == "/" ? 0 : static_cast<std::size_t>(std::count(root.begin(), root.end(), '/'));
    for (std::size_t i = rootDepth; i < components.size(); ++i)
      items += ItemBytes(components[i].second, components[i].first);
    return NewList(items);
  }
  return nullptr;
}

bool NativePathOf(LPCITEMIDLIST absolute, std::string& native) {
  if (absolute == nullptr) return false;
  TFolderLocation location;
  if (LocateFolder(absolute, location)) {
    // Computer is a folder of the namespace without a place on disk.
    if (location.place == TFolderPlace::Computer) return false;
    native = location.native;
    return true;
  }
  // A file: the path of its folder and its name.
  const SHITEMID* last = LastItem(absolute);
  TShellItemKind kind;
  std::string_view name;
  if (ItemSize(last) == 0 || !ReadItem(last, kind, name) || !IsFileSystemKind(kind)) return false;
  // The bytes before the last item are the parent's items: with sizes 3, 11 and 8 that is 14. They
  // are copied because the borrowed list has no terminator at that point.
  const std::size_t parentSize = reinterpret_cast<const char*>(last) - reinterpret_cast<const char*>(absolute);
  LPITEMIDLIST parent = NewList(std::string_view(reinterpret_cast<const char*>(absolute), parentSize));
  const bool found = LocateFolder(parent, location) && location.place != TFolderPlace::Computer;
  // Freed before the result is tested, so both outcomes release it.
  TaskFree(parent);
  if (!found) return false;
  native = ChildNativePath(location, kind, name);
  return true;
}

std::string SpecialFolderNativePath(int csidl) {
  switch (csidl) {
    case CSIDL_PERSONAL:
    case CSIDL_MYDOCUMENTS: return UserDirPath("DOCUMENTS");
    case CSIDL_MYMUSIC: return UserDirPath("MUSIC");
    case CSIDL_MYVIDEO: return UserDirPath("VIDEOS");
    case CSIDL_MYPICTURES: return UserDirPath("PICTURES");
    case CSIDL_DESKTOPDIRECTORY: return DesktopFolderPath();
    case CSIDL_TEMPLATES: return UserDirPath("TEMPLATES");
    case CSIDL_COMMON_DOCUMENTS: return UserDirPath("PUBLICSHARE");
    // This folder comes in code page 874 and is converted, as the result is a native path.
    case CSIDL_APPDATA: return Cp874ToUtf8(AppDataFolder());
    case CSIDL_LOCAL_APPDATA: return XdgDataHome();
    case CSIDL_BITBUCKET: return XdgDataHome() + "/Trash/files";
    case CSIDL_PROFILE: return HomeFolder();
    // Empty means no path for this number, which SHGetSpecialFolderLocation turns into
    // E_INVALIDARG.
    default: return {};
  }
}

}  // namespace shell

namespace {

// Works on the same heap as TaskAlloc, so lists and STRRET texts made there can be freed or
// resized through this object.
class TTaskAllocator final : public TOleInterfacedObject<IMalloc> {
 public:
  void* Alloc(std::size_t size) override { return shell::TaskAlloc(size); }
  // A size of 0 could make realloc free the block; asking for one byte keeps a block to return.
  void* Realloc(void* block, std::size_t size) override { return std::realloc(block, size == 0 ? 1 : size); }
  void Free(void* block) override { shell::TaskFree(block); }
  // The usable size may be larger than the size asked for.
  std::size_t GetSize(void* block) override { return block == nullptr ? static_cast<std::size_t>(-1) : malloc_usable_size(block); }
};

template <class Char>
BOOL CopyPath(LPCITEMIDLIST list, Char* path, std::basic_string<Char> (*convert)(std::string_view)) {
  if (path == nullptr) return FALSE;
  // Set first, so that every later failure leaves an empty string.
  path[0] = 0;
  std::string native;
  if (!shell::NativePathOf(list, native)) return FALSE;
  const std::basic_string<Char> text = convert(native);
  // The caller's buffer must hold 260 characters: 259 of text and the terminator, counted after
  // conversion.
  if (text.size() >= 260) return FALSE;
  std::copy(text.begin(), text.end(), path);
  path[text.size()] = 0;
  return TRUE;
}

std::string NativeToCp874(std::string_view native) { return shell::DisplayName(native); }
// Goes through the escaped code page form, so both exports report the same name.
std::u16string NativeToUtf16(std::string_view native) { return Cp874ToUtf16(shell::DisplayName(native)); }

}  // namespace

HRESULT SHGetDesktopFolder(TInterfacePtr<IShellFolder>& folder) {
  folder = shell::MakeDesktopFolder();
  return S_OK;
}

HRESULT SHGetMalloc(TInterfacePtr<IMalloc>& allocator) {
  static TTaskAllocator* const kAllocator = [] {
    auto* allocator = new TTaskAllocator();
    // Callers' releases can then never bring the count to zero and destroy the shared object.
    allocator->_AddRef();   // one reference for the whole program
    return allocator;
  }();
  allocator = kAllocator;
  return S_OK;
}

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  // These three have fixed lists that need no path; Home is its own item here, not a folder below
  // a root.
  switch (csidl) {
    case CSIDL_DESKTOP: *list = shell::NewList({}); return S_OK;
    case CSIDL_DRIVES: *list = shell::NewList(shell::ItemBytes(TShellItemKind::Computer, {})); return S_OK;
    case CSIDL_PROFILE: *list = shell::NewList(shell::ItemBytes(TShellItemKind::Home, {})); return S_OK;
    default: break;
  }
  const std::string native = shell::SpecialFolderNativePath(csidl);
  // A folder that is configured but absent from the disk fails like an unknown number.
  if (native.empty() || !IsNativeFolder(native)) return E_INVALIDARG;
  *list = shell::ListOfNativePath(native);
  return *list != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT SHGetFolderLocation(HWND owner, int csidl, HANDLE, DWORD, LPITEMIDLIST* list) {
  // Only the low byte selects the folder, so flag bits above it are dropped: 0x8005 becomes 5. The
  // token and the reserved value are ignored.
  return SHGetSpecialFolderLocation(owner, csidl & 0xFF, list);
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, char* path) { return CopyPath<char>(list, path, NativeToCp874); }

BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, char16_t* path) { return CopyPath<char16_t>(list, path, NativeToUtf16); }
