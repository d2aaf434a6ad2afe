// The namespace's folders and their enumerators; see shell_folder.h.
//
// A folder object holds only its location, set when it is made (the desktop's native path once,
// when first needed), so any number of threads may call it at once.  An enumerator holds its
// folder and the item bytes it read when it was made.
#include "platform/shims/shell/shell_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/paths/path.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/locale/collation.h"
#include "platform/os/paths/drive_type.h"
#include "platform/os/folders/folder_reader.h"
#include "platform/os/paths/mount_table.h"
#include "platform/os/folders/user_dirs.h"
#include "platform/shims/ole/external_data_object.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/shims/shell/shell_context_menu.h"
#include "platform/shims/shell/shell_drop_target.h"
#include "platform/shims/shell/shell_namespace.h"
#include "platform/shims/shell/shell_query_info.h"

namespace shell {
namespace {

constexpr std::string_view kComputerName = "Computer";
constexpr std::string_view kHomeName = "Home";
constexpr std::string_view kComputerParsingName = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

// A plain entry is judged by the type the reader gave; only a link costs a further look on disk,
// to see whether it leads to a folder.
bool FolderEntryIsFolder(const std::string& folderNative, const TFolderEntry& entry) {
  return entry.type == TFolderEntryType::Folder ||
         (entry.type == TFolderEntryType::Link && IsNativeFolder(folderNative + "/" + entry.name));
}

// A link keeps its own kinds, FolderLink or FileLink, so that later code can tell it from what it
// leads to. What is neither link nor folder counts as File.
TShellItemKind KindOfFolderEntry(const std::string& folderNative, const TFolderEntry& entry) {
  if (entry.type == TFolderEntryType::Link)
    return IsNativeFolder(folderNative + "/" + entry.name) ? TShellItemKind::FolderLink : TShellItemKind::FileLink;
  return entry.type == TFolderEntryType::Folder ? TShellItemKind::Folder : TShellItemKind::File;
}

bool IsHiddenName(std::string_view name) { return name.starts_with('.'); }

// Whether the folder holds a folder (or a link to one); the scan stops at the first.
bool HasSubfolder(const std::string& native) {
  TFolderReader reader(native);
  TFolderEntry entry;
  while (reader.Next(entry))
    if (FolderEntryIsFolder(native, entry)) return true;
  return false;
}

// Whether the folder is the root of a removable, optical or remote file system.
bool IsRemovableRoot(const std::string& native) {
  // Only a mount point roots a file system: a folder on its parent's device is none, which two
  // stats tell without resolving the path and reading the mount table.
  struct stat self, parent;
  // Both stats follow links, so a link to a mount point is judged by the folder it leads to. A
  // path that cannot be looked at counts as not removable.
  if (stat(native.c_str(), &self) != 0 || stat((native + "/..").c_str(), &parent) != 0) return false;
  // The inode test is there for "/", which is its own parent: "/" and "/.." have the same device
  // and the same inode, so it goes on to the mount table instead of being turned away here.
  if (self.st_dev == parent.st_dev && self.st_ino != parent.st_ino) return false;
  char real[4096];
  if (realpath(native.c_str(), real) == nullptr) return false;
  MountEntry mount;
  // The path has to be the mount point itself. A folder deeper inside the same mount yields a
  // mount whose point differs from `real` and is refused.
  if (!MountOf(real, mount) || mount.mountPoint != real) return false;
  const Cardinal type = DriveTypeOf(mount, IsRemovableBlockDevice);
  return type == DRIVE_REMOVABLE || type == DRIVE_REMOTE || type == DRIVE_CDROM;
}

// The in-folder and the parsing names of a child.
std::string InFolderName(TShellItemKind kind, std::string_view name) {
  // Computer and Home items are made with an empty name, so their text has to come from the
  // constants; the other kinds show the name they carry.
  switch (kind) {
    case TShellItemKind::Computer: return std::string(kComputerName);
    case TShellItemKind::Home: return std::string(kHomeName);
    default: return DisplayName(name);
  }
}

// Walks a list of item bytes that is fixed when the enumerator is made. Clones share that one
// const vector and differ only in their position, so a copy is cheap and later changes on disk do
// not reach it. Invariant: position_ is never greater than the number of items.
class TShellEnumIDList final : public TOleInterfacedObject<IEnumIDList> {
 public:
  TShellEnumIDList(TInterfacePtr<IShellFolder> folder, std::shared_ptr<const std::vector<std::string>> items,
                   std::size_t position)
      : folder_(std::move(folder)), items_(std::move(items)), position_(position) {}

  // Hands out up to `count` new lists, which the caller has to free with the task allocator. With
  // 5 items and a count of 3, the first call gives 3 and S_OK, the second gives 2 and S_FALSE. A
  // count of 0 is S_OK.
  HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override {
    if (items == nullptr) return E_POINTER;
    ULONG done = 0;
    while (done < count && position_ < items_->size()) items[done++] = NewList((*items_)[position_++]);
    if (fetched != nullptr) *fetched = done;
    return done == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    // The position never passes the end, so this subtraction cannot wrap. Skipping 3 with 2 left
    // moves to the end and answers S_FALSE.
    const std::size_t left = items_->size() - position_;
    position_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(TInterfacePtr<IEnumIDList>& clone) override {
    // The clone starts at the present position, not at the beginning, and moves on its own from
    // there.
    clone = new TShellEnumIDList(folder_, items_, position_);
    return S_OK;
  }

 private:
  TInterfacePtr<IShellFolder> folder_;   // kept alive while its items are listed
  std::shared_ptr<const std::vector<std::string>> items_;
  std::size_t position_;
};

// A folder's children are told by one item each. Since location_.absolute has no terminator, the
// absolute list of a child is made by appending the child's item bytes to it; BindToObject and
// ParseDisplayName both rely on this.
class TShellFolder final : public TOleInterfacedObject<IShellFolder> {
 public:
  // `desktopFolderPending` is for a location whose native path is still empty and must be filled
  // by Location(). Every other location has to arrive complete, since nothing fills it later.
  explicit TShellFolder(TFolderLocation location, bool desktopFolderPending = false)
      : location_(std::move(location)), desktopFolderPending_(desktopFolderPending) {}

  HRESULT ParseDisplayName(HWND, void*, const char16_t* displayName, ULONG* eaten, LPITEMIDLIST* item,
                           ULONG* attributes) override;
  HRESULT EnumObjects(HWND, DWORD flags, TInterfacePtr<IEnumIDList>& enumerator) override;
  HRESULT BindToObject(LPCITEMIDLIST item, void*, const IID& iid, TInterfacePtr<IInterface>& object) override;
  HRESULT BindToStorage(LPCITEMIDLIST, void*, const IID&, TInterfacePtr<IInterface>& object) override {
    object = nullptr;
    return E_NOTIMPL;
  }
  HRESULT CompareIDs(LPARAM column, LPCITEMIDLIST item1, LPCITEMIDLIST item2) override;
  // IDropTarget only: the folder's own, when it lies in the file system and may be written.
  HRESULT CreateViewObject(HWND, const IID& iid, TInterfacePtr<IInterface>& object) override;
  HRESULT GetAttributesOf(UINT count, const LPCITEMIDLIST* items, ULONG* attributes) override;
  HRESULT GetUIObjectOf(HWND owner, UINT count, const LPCITEMIDLIST* items, const IID& iid, UINT*,
                        TInterfacePtr<IInterface>& object) override;
  HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) override;
  HRESULT SetNameOf(HWND, LPCITEMIDLIST item, const char16_t* name, DWORD, LPITEMIDLIST* newItem) override;

 private:
  // The kind and name of a child item that belongs in this folder.
  bool ReadChild(LPCITEMIDLIST item, TShellItemKind& kind, std::string_view& name) const;
  // The items of a relative path's components (UTF-8) from this folder.
  bool ParseRelative(std::string_view path, std::string& items) const;

  // The location with its native path: the desktop made by MakeDesktopFolder reads its XDG folder
  // when first asked, since the commonest call, the parse of an absolute path, never needs it.
  // Its list and place are set when it is made and read without this.
  const TFolderLocation& Location() const;

  // Mutable because the const Location() fills in the native path. Only `native` is written after
  // construction, so `absolute` and `place` can be read while another thread is filling it.
  mutable TFolderLocation location_;
  const bool desktopFolderPending_;
  mutable std::once_flag desktopFolderRead_;
};

const TFolderLocation& TShellFolder::Location() const {
  // call_once makes threads that arrive together wait until the path is written, so the returned
  // reference shows a finished location. Code that needs the native path must come through here
  // and not read location_.native itself.
  if (desktopFolderPending_) std::call_once(desktopFolderRead_, [this] { location_.native = DesktopFolderPath(); });
  return location_;
}

bool TShellFolder::ReadChild(LPCITEMIDLIST item, TShellItemKind& kind, std::string_view& name) const {
  if (item == nullptr || !ReadItem(FirstItem(item), kind, name)) return false;
  // The place decides which kinds belong: roots lie under Computer and nowhere else, Computer
  // holds nothing but roots, and a file-system folder holds only file-system kinds. An item taken
  // from another sort of folder is refused here.
  switch (location_.place) {
    case TFolderPlace::Desktop: return kind != TShellItemKind::Root;
    case TFolderPlace::Computer: return kind == TShellItemKind::Root;
    case TFolderPlace::FileSystem: return IsFileSystemKind(kind);
  }
  return false;
}

// Goes down one component at a time, with `current` as the folder reached so far. From a folder
// /d, "Docs\a.txt" matches Docs in /d, moves `current` to /d/Docs and matches a.txt there, giving
// two items. On failure `items` may hold the components matched so far, so the caller must drop
// it.
bool TShellFolder::ParseRelative(std::string_view path, std::string& items) const {
  // A copy, since the walk changes it; taken through Location() because MatchChild needs the
  // native path.
  TFolderLocation current = Location();
  while (!path.empty()) {
    const std::size_t end = path.find_first_of("/\\");
    const std::string_view component = path.substr(0, end);
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
    // A leading, doubled or trailing separator gives an empty component, which is passed over.
    if (component.empty()) continue;
    if (current.place == TFolderPlace::Computer) return false;
    TShellItemKind kind;
    std::string raw;
    // The desktop's own two names are tried before the disk, so they win over entries of the same
    // name in the desktop's folder.
    if (current.place == TFolderPlace::Desktop && SameText(component, kComputerName)) {
      kind = TShellItemKind::Computer;
    } else if (current.place == TFolderPlace::Desktop && SameText(component, kHomeName)) {
      kind = TShellItemKind::Home;
    } else if (!MatchChild(current.native, component, raw, kind)) {
      return false;
    }
    // With more of the path to come, this component has to be a folder to be looked into.
    if (!path.empty() && !IsFolderKind(kind)) return false;
    const std::string item = ItemBytes(kind, raw);
    items += item;
    current.absolute += item;
    // The new path is built from the parent's native path still held in `current`, so `current`
    // has to be the parent until this line.
    current.native = ChildNativePath(current, kind, raw);
    current.place = kind == TShellItemKind::Computer ? TFolderPlace::Computer : TFolderPlace::FileSystem;
  }
  // A path that is empty or made of separators alone names nothing and counts as a failure.
  return !items.empty();
}

// Takes either an absolute path, turned into a list by ListOfNativePath, or a path below this
// folder, matched by ParseRelative. The result is always relative to this folder. On success the
// caller owns *item; on failure it is null, unless `item` itself was null.
HRESULT TShellFolder::ParseDisplayName(HWND, void*, const char16_t* displayName, ULONG* eaten, LPITEMIDLIST* item,
                                       ULONG* attributes) {
  if (item == nullptr) return E_POINTER;
  *item = nullptr;
  if (displayName == nullptr) return E_INVALIDARG;
  const std::u16string_view wide(displayName);
  const std::string typed = NativeSpellingOf(wide);
  std::string items;
  std::string native;
  const bool absolutePath = TypedAbsolutePath(typed, native);
  if (absolutePath && location_.place == TFolderPlace::FileSystem) return E_INVALIDARG;   // names below it only
  if (absolutePath) {
    LPITEMIDLIST absolute = ListOfNativePath(native);
    if (absolute == nullptr) return HResultOfWin32(ERROR_FILE_NOT_FOUND);
    // Computer's lists leave out its own first item.
    const std::size_t skip = location_.place == TFolderPlace::Computer ? ItemSize(FirstItem(absolute)) : 0;
    // ListByteSize leaves out the terminator, which is the form location_.absolute and `items`
    // share; NewList below puts it back. The bytes are copied here because the list is freed next.
    items.assign(reinterpret_cast<const char*>(absolute) + skip, ListByteSize(absolute) - skip);
    TaskFree(absolute);
  } else if (location_.place == TFolderPlace::Computer || !ParseRelative(typed, items)) {
    return HResultOfWin32(ERROR_FILE_NOT_FOUND);
  }
  *item = NewList(items);
  // Parsing succeeds only for the whole name, so all its UTF-16 units count as eaten.
  if (eaten != nullptr) *eaten = static_cast<ULONG>(wide.size());
  if (attributes != nullptr && *attributes != 0) {
    // The attributes of the last item, seen from its own parent.
    const std::string whole = location_.absolute + items;
    std::size_t lastStart = 0;   // `items` has no terminator: walk it by the counts
    // With items of 20 and 30 bytes, lastStart goes from 0 to 20 and lastSize becomes 30. Cutting
    // 30 bytes from the end of `whole` then leaves the parent's list.
    for (std::size_t at = 0; at < items.size(); at += ItemSize(reinterpret_cast<const SHITEMID*>(items.data() + at)))
      lastStart = at;
    const std::size_t lastSize = items.size() - lastStart;
    LPITEMIDLIST parentList = NewList(std::string_view(whole).substr(0, whole.size() - lastSize));
    TFolderLocation parent;
    TShellItemKind kind;
    std::string_view name;
    *attributes = LocateFolder(parentList, parent) &&
                          ReadItem(reinterpret_cast<const SHITEMID*>(whole.data() + whole.size() - lastSize), kind, name)
                      ? ItemAttributes(parent, kind, name, *attributes)
                      : 0;
    TaskFree(parentList);
  }
  return S_OK;
}

// Reads everything at once into a vector that the enumerator then owns, so the folder is not read
// again while a caller steps through it.
HRESULT TShellFolder::EnumObjects(HWND, DWORD flags, TInterfacePtr<IEnumIDList>& enumerator) {
  enumerator = nullptr;
  const bool folders = flags & SHCONTF_FOLDERS, files = flags & SHCONTF_NONFOLDERS,
             hidden = flags & SHCONTF_INCLUDEHIDDEN;
  auto items = std::make_shared<std::vector<std::string>>();
  if (location_.place == TFolderPlace::Computer) {
    if (folders)
      for (const std::string& root : RootFolders()) items->push_back(ItemBytes(TShellItemKind::Root, root));
  } else {
    // These two are no entries on disk, so they are added by hand, ahead of the folder's entries,
    // and only when folders are asked for.
    if (location_.place == TFolderPlace::Desktop && folders) {
      items->push_back(ItemBytes(TShellItemKind::Computer, {}));
      items->push_back(ItemBytes(TShellItemKind::Home, {}));
    }
    const std::string& native = Location().native;
    TFolderReader reader(native);
    // A file-system folder that cannot be opened gives S_FALSE and leaves the enumerator null, so
    // callers must check for S_OK. The desktop goes on, because it still has Computer and Home to
    // list.
    if (!reader.Opened() && location_.place == TFolderPlace::FileSystem) return S_FALSE;
    TFolderEntry entry;
    while (reader.Next(entry)) {
      if (IsHiddenName(entry.name) && !hidden) continue;
      const TShellItemKind kind = KindOfFolderEntry(native, entry);
      // Each entry answers to one flag only: folder kinds to SHCONTF_FOLDERS, the others to
      // SHCONTF_NONFOLDERS. With neither flag set the enumerator is empty.
      if (IsFolderKind(kind) ? folders : files) items->push_back(ItemBytes(kind, entry.name));
    }
  }
  enumerator = new TShellEnumIDList(this, std::move(items), 0);
  return S_OK;
}

// Accepts a list of several items. ReadChild checks that the first belongs here, and LocateFolder
// then checks the whole absolute list, so a file anywhere in it ends in E_INVALIDARG.
HRESULT TShellFolder::BindToObject(LPCITEMIDLIST item, void*, const IID& iid, TInterfacePtr<IInterface>& object) {
  object = nullptr;
  if (!(iid == IID_IShellFolder)) return E_NOINTERFACE;
  TShellItemKind kind;
  std::string_view name;
  if (!ReadChild(item, kind, name)) return E_INVALIDARG;
  LPITEMIDLIST absolute = NewList(location_.absolute + std::string(reinterpret_cast<const char*>(item),
                                                                   ListByteSize(item)));
  TFolderLocation location;
  const bool found = LocateFolder(absolute, location);
  TaskFree(absolute);
  if (!found) return E_INVALIDARG;
  TInterfacePtr<IShellFolder> folder = MakeFolder(std::move(location));
  object = folder.get();
  return S_OK;
}

// Walks both lists in step until an item differs or a list ends. The column is ignored: the order
// is by name whichever column is asked for.
HRESULT TShellFolder::CompareIDs(LPARAM, LPCITEMIDLIST item1, LPCITEMIDLIST item2) {
  const SHITEMID* a = item1 != nullptr ? FirstItem(item1) : nullptr;
  const SHITEMID* b = item2 != nullptr ? FirstItem(item2) : nullptr;
  while (true) {
    const bool endA = a == nullptr || ItemSize(a) == 0, endB = b == nullptr || ItemSize(b) == 0;
    // The order travels in the low 16 bits of a success code: -1 becomes 0x0000FFFF, which the
    // caller reads back as a signed short. The cast to 16 bits keeps the sign from spreading and
    // turning the result into a failure code. A list that ends first sorts first.
    if (endA || endB) return static_cast<HRESULT>(static_cast<std::uint16_t>(endA && endB ? 0 : endA ? -1 : 1));
    TShellItemKind kindA, kindB;
    std::string_view nameA, nameB;
    const bool okA = ReadItem(a, kindA, nameA), okB = ReadItem(b, kindB, nameB);
    if (!okA || !okB) return E_INVALIDARG;
    // The desktop's own items first; then names by the locale's collation without case, then by
    // their bytes, then the kind, so only the same item compares equal.
    int order = 0;
    // Computer gets 0, Home 1 and everything else 2, so Computer comes before Home and both before
    // any entry, whatever their names.
    const auto rank = [](TShellItemKind k) { return k == TShellItemKind::Computer ? 0 : k == TShellItemKind::Home ? 1 : 2; };
    order = rank(kindA) - rank(kindB);
    if (order == 0) order = AnsiCompareText(InFolderName(kindA, nameA), InFolderName(kindB, nameB));
    // "A.txt" and "a.txt" tie in the comparison without case; here the byte 0x41 puts "A.txt"
    // before 0x61. Without this step two different files could compare as the same item.
    if (order == 0) order = nameA.compare(nameB);
    if (order == 0) order = static_cast<int>(kindA) - static_cast<int>(kindB);
    if (order != 0) return static_cast<HRESULT>(static_cast<std::uint16_t>(order < 0 ? -1 : 1));
    // Reached only when the two items are equal in every step above; the next pair decides.
    a = NextItem(a);
    b = NextItem(b);
  }
}

HRESULT TShellFolder::CreateViewObject(HWND, const IID& iid, TInterfacePtr<IInterface>& object) {
  object = nullptr;
  // An empty native path means there is no folder to drop into, as for Computer.
  if (!(iid == IID_IDropTarget) || Location().native.empty()) return E_NOINTERFACE;
  object = MakeFolderDropTarget(Location().native).get();
  return object ? S_OK : E_NOINTERFACE;
}

HRESULT TShellFolder::GetAttributesOf(UINT count, const LPCITEMIDLIST* items, ULONG* attributes) {
  if (attributes == nullptr) return E_POINTER;
  // Starts from the bits asked for, and each item can only take bits away. Asked for FOLDER and
  // LINK, a plain folder leaves FOLDER and a file after it leaves nothing.
  SFGAOF common = *attributes;
  for (UINT i = 0; i < count; ++i) {
    TShellItemKind kind;
    std::string_view name;
    if (items == nullptr || !ReadChild(items[i], kind, name)) return E_INVALIDARG;
    // Passing `common` as the question means a bit already lost is not looked up again, which
    // spares the costly disk checks for the remaining items.
    common = ItemAttributes(Location(), kind, name, common);
  }
  *attributes = common;
  return S_OK;
}

// All the items are checked first and the interface is chosen afterwards, so one foreign item
// fails the call whichever interface was asked for. Menus and data objects take one or more items,
// drop targets and query info exactly one.
HRESULT TShellFolder::GetUIObjectOf(HWND owner, UINT count, const LPCITEMIDLIST* items, const IID& iid, UINT*,
                                    TInterfacePtr<IInterface>& object) {
  object = nullptr;
  std::vector<std::string> children;
  for (UINT i = 0; i < count; ++i) {
    TShellItemKind kind;
    std::string_view name;
    if (items == nullptr || !ReadChild(items[i], kind, name)) return E_INVALIDARG;
    // Keeps a copy of the item's bytes without a terminator, so the objects made below do not
    // depend on the caller's lists. These bytes may be read as one item but not walked as a list.
    children.emplace_back(reinterpret_cast<const char*>(FirstItem(items[i])), ItemSize(FirstItem(items[i])));
  }
  if (iid == IID_IContextMenu || iid == IID_IContextMenu2) {
    if (children.empty()) return E_INVALIDARG;
    object = MakeContextMenu(this, Location(), std::move(children), owner);
    return object ? S_OK : E_NOINTERFACE;
  }
  if (iid == IID_IDataObject) {
    // The items as files dropped from another program would come: their native paths.
    std::vector<std::u16string> paths;
    for (const std::string& child : children) {
      TShellItemKind kind;
      std::string_view name;
      // The result needs no check: ReadChild has already read these same bytes.
      ReadItem(reinterpret_cast<const SHITEMID*>(child.data()), kind, name);
      // Computer has no native path to hand over, so its presence refuses the whole selection
      // rather than leaving it out unnoticed.
      if (kind == TShellItemKind::Computer) return E_INVALIDARG;
      paths.push_back(Utf8ToUtf16(ChildNativePath(Location(), kind, name)));
    }
    if (paths.empty()) return E_INVALIDARG;
    object = TExternalDataObject::ForFiles(std::move(paths)).get();
    return S_OK;
  }
  if (iid == IID_IDropTarget && children.size() == 1) {
    TShellItemKind kind;
    std::string_view name;
    ReadItem(reinterpret_cast<const SHITEMID*>(children.front().data()), kind, name);
    // Nothing can be dropped on a file, nor on Computer, which is a folder kind but has no native
    // path.
    if (!IsFolderKind(kind) || kind == TShellItemKind::Computer) return E_NOINTERFACE;
    object = MakeFolderDropTarget(ChildNativePath(Location(), kind, name)).get();
    return object ? S_OK : E_NOINTERFACE;
  }
  if (iid == IID_IQueryInfo && children.size() == 1) {
    object = MakeQueryInfo(this, Location(), children.front());
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT TShellFolder::GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) {
  if (name == nullptr) return E_POINTER;
  TShellItemKind kind;
  std::string_view raw;
  if (!ReadChild(item, kind, raw)) return E_INVALIDARG;
  // One item names a child; a longer list is walked through the child's folder.
  if (ItemSize(NextItem(FirstItem(item))) != 0) {
    TInterfacePtr<IInterface> child;
    const std::string first(reinterpret_cast<const char*>(FirstItem(item)), ItemSize(FirstItem(item)));
    // The child folder is bound with the first item alone, copied into a list with its own
    // terminator.
    LPITEMIDLIST firstList = NewList(first);
    const HRESULT bound = BindToObject(firstList, nullptr, IID_IShellFolder, child);
    TaskFree(firstList);
    if (FAILED(bound)) return bound;
    // The rest of the caller's list is a list in its own right, as it ends with the same
    // terminator, so no copy is needed. Each call takes off one item until a single one is left.
    return Supports<IShellFolder>(child.get())
        ->GetDisplayNameOf(reinterpret_cast<LPCITEMIDLIST>(NextItem(FirstItem(item))), flags, name);
  }
  // Only FORPARSING without INFOLDER gives the full form. For a.txt in /d that is the path
  // /d/a.txt; any other mix of flags gives a.txt.
  const bool parsing = flags & SHGDN_FORPARSING, inFolder = flags & SHGDN_INFOLDER;
  std::string text;
  if (parsing && !inFolder) {
    if (kind == TShellItemKind::Computer) text = kComputerParsingName;
    else text = DisplayName(ChildNativePath(Location(), kind, raw));
  } else {
    text = InFolderName(kind, raw);
  }
  SetStrRet(*name, text);
  return S_OK;
}

HRESULT TShellFolder::SetNameOf(HWND, LPCITEMIDLIST item, const char16_t* name, DWORD, LPITEMIDLIST* newItem) {
  if (newItem != nullptr) *newItem = nullptr;
  TShellItemKind kind;
  std::string_view raw;
  // Only a direct child can be renamed; a second item in the list would name something deeper.
  if (!ReadChild(item, kind, raw) || ItemSize(NextItem(FirstItem(item))) != 0) return E_INVALIDARG;
  if (!IsFileSystemKind(kind)) return HResultOfWin32(ERROR_ACCESS_DENIED);
  // A null name becomes an empty one and is turned down below with the other names that cannot be
  // an entry: the two dot names and anything with a slash, which would move the entry to another
  // folder.
  const std::string wanted = name != nullptr ? NativeSpellingOf(std::u16string_view(name)) : std::string();
  if (wanted.empty() || wanted == "." || wanted == ".." || wanted.find('/') != std::string::npos)
    return HResultOfWin32(ERROR_INVALID_NAME);
  const std::string from = ChildNativePath(Location(), kind, raw), to = ChildNativePath(Location(), kind, wanted);
  // Never replaces an entry: a sibling of that name keeps its place and the rename is refused.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
    return HResultOfWin32(errno == EEXIST ? ERROR_ALREADY_EXISTS : errno == ENOENT ? ERROR_FILE_NOT_FOUND
                                                                                   : ERROR_ACCESS_DENIED);
  // The kind can be kept: renameat2 renames a link itself, not its target, and the entry stays in
  // the same folder, so even a relative link leads where it did.
  if (newItem != nullptr) *newItem = NewList(ItemBytes(kind, wanted));
  return S_OK;
}

}  // namespace

// Error 2 becomes 0x80070002: the failure bit, facility 7 and the code in the low 16 bits. Zero
// stays a success.
HRESULT HResultOfWin32(DWORD error) {
  return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFF) | 0x80070000u);
}

bool KindOfNativeEntry(const std::string& native, TShellItemKind& kind) {
  struct stat st;
  // lstat looks at the link itself, so a link whose target is gone still counts as an entry. On
  // failure `kind` is left as it was.
  if (lstat(native.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) kind = IsNativeFolder(native) ? TShellItemKind::FolderLink : TShellItemKind::FileLink;
  else kind = S_ISDIR(st.st_mode) ? TShellItemKind::Folder : TShellItemKind::File;
  return true;
}

bool MatchChild(const std::string& folderNative, std::string_view typed, std::string& raw, TShellItemKind& kind) {
  if (typed.empty() || typed == "." || typed == ".." || folderNative.empty()) return false;
  // For the root the prefix is dropped, so that joining gives "/etc" and not "//etc".
  const std::string folder = folderNative == "/" ? std::string() : folderNative;
  // The exact spelling is one lstat; only when it fails is the whole folder read and compared.
  if (KindOfNativeEntry(folder + "/" + std::string(typed), kind)) {
    raw = typed;
    return true;
  }
  const std::string spelt = Utf8ToCp874(typed);
  TFolderReader reader(folderNative);
  TFolderEntry entry;
  bool found = false;
  while (reader.Next(entry)) {
    // The reader's order does not matter. Typing "readme" with Readme read first and README
    // second, README replaces it because 'E' is below 'e'; read the other way round, Readme is
    // passed over. Testing the bytes first also spares the conversion for names that could not
    // win.
    if ((found && entry.name >= raw) || !SameText(Utf8ToCp874(entry.name), spelt)) continue;
    raw = entry.name;
    kind = KindOfFolderEntry(folder, entry);
    found = true;
  }
  return found;
}

// Home and Root do not depend on `folder`: Home is always the home folder, and a root's name is
// itself a native path. Only the other kinds are joined to the folder's path.
std::string ChildNativePath(const TFolderLocation& folder, TShellItemKind kind, std::string_view name) {
  switch (kind) {
    case TShellItemKind::Computer: return {};
    case TShellItemKind::Home: return HomeFolder();
    case TShellItemKind::Root: return std::string(name);
    default: return (folder.native == "/" ? std::string() : folder.native) + "/" + std::string(name);
  }
}

SFGAOF ItemAttributes(const TFolderLocation& folder, TShellItemKind kind, std::string_view name, SFGAOF asked) {
  SFGAOF has = 0;
  if (IsFolderKind(kind)) has |= SFGAO_FOLDER | SFGAO_BROWSABLE;
  if (IsLinkKind(kind)) has |= SFGAO_LINK;
  if (IsFileSystemKind(kind) && IsHiddenName(name)) has |= SFGAO_HIDDEN;
  if (kind != TShellItemKind::Computer) has |= SFGAO_FILESYSTEM;
  if (IsFileSystemKind(kind)) has |= SFGAO_CANRENAME;
  // Answered without looking, because Computer has no native path to scan.
  if (kind == TShellItemKind::Computer && (asked & SFGAO_HASSUBFOLDER)) has |= SFGAO_HASSUBFOLDER;
  const SFGAOF costly = SFGAO_DROPTARGET | SFGAO_REMOVABLE | SFGAO_HASSUBFOLDER;
  if ((asked & costly) && IsFolderKind(kind) && kind != TShellItemKind::Computer) {
    const std::string native = ChildNativePath(folder, kind, name);
    // Making an entry in a folder takes both write and search permission, so both are tested.
    if ((asked & SFGAO_DROPTARGET) && access(native.c_str(), W_OK | X_OK) == 0) has |= SFGAO_DROPTARGET;
    if ((asked & SFGAO_REMOVABLE) && IsRemovableRoot(native)) has |= SFGAO_REMOVABLE;
    if ((asked & SFGAO_HASSUBFOLDER) && HasSubfolder(native)) has |= SFGAO_HASSUBFOLDER;
  }
  // The cheap bits above are set without regard to the question; this mask removes those not asked
  // for.
  return has & asked;
}

bool LocateFolder(LPCITEMIDLIST absolute, TFolderLocation& location) {
  if (absolute == nullptr) return false;
  // The desktop's folder is read from the user folders' file only for a list that needs it.
  const SHITEMID* first = FirstItem(absolute);
  TShellItemKind firstKind = TShellItemKind::Computer;
  std::string_view firstName;
  // An empty list is the desktop itself, and a first item of a file-system kind lies in its
  // folder. Lists that start with Computer or Home get their path from ChildNativePath without it.
  const bool onDesktopFolder = ItemSize(first) == 0 || (ReadItem(first, firstKind, firstName) && IsFileSystemKind(firstKind));
  location = TFolderLocation{std::string(reinterpret_cast<const char*>(absolute), ListByteSize(absolute)),
                             TFolderPlace::Desktop, onDesktopFolder ? DesktopFolderPath() : std::string()};
  for (const SHITEMID* item = FirstItem(absolute); ItemSize(item) != 0; item = NextItem(item)) {
    TShellItemKind kind;
    std::string_view name;
    // Every item has to be a folder, the last one included. On false `location` is left part way
    // down the list and must not be used.
    if (!ReadItem(item, kind, name) || !IsFolderKind(kind)) return false;
    const bool fits = location.place == TFolderPlace::Desktop   ? kind != TShellItemKind::Root
                      : location.place == TFolderPlace::Computer ? kind == TShellItemKind::Root
                                                                 : IsFileSystemKind(kind);
    if (!fits) return false;
    // Follows the list one folder at a time. For Computer, a root "/" and a folder "etc", the path
    // goes "", "/", "/etc". The empty path after Computer does no harm, as a root brings its own.
    location.native = ChildNativePath(location, kind, name);
    location.place = kind == TShellItemKind::Computer ? TFolderPlace::Computer : TFolderPlace::FileSystem;
  }
  return true;
}

TInterfacePtr<IShellFolder> MakeFolder(TFolderLocation location) {
  return TInterfacePtr<IShellFolder>(new TShellFolder(std::move(location)));
}

TInterfacePtr<IShellFolder> MakeDesktopFolder() {
  // The empty list is the desktop's absolute list, and `true` leaves the native path to
  // Location().
  return TInterfacePtr<IShellFolder>(new TShellFolder(TFolderLocation{{}, TFolderPlace::Desktop, {}}, true));
}

}  // namespace shell
