// The shell routines; see kx_shell_common.h.
#include "controls/shell/kx_shell_common.h"

#include <atomic>
#include <initializer_list>
#include <cstring>
#include <memory>

#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"
#include "controls/shell/kx_context_menu_message_window.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/folders/find_files.h"
#include "platform/shims/automation/automation.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/track_popup_menu.h"
#include "platform/user/windows/window_styles.h"

namespace {

// The limit of PidlItemCount: 260 items give 260, one more gives -1.
constexpr int kMaxItemCount = 260;
constexpr int kPathBufferSize = 261;

// An item begins with its own length in two bytes, low byte first, and the length counts those two
// bytes: 0x14 0x00 is an item of 20 bytes. Zero marks the end of the list. Reading single bytes
// lets an item start at an odd address.
std::uint16_t ItemCb(const void* item) {
  const auto* bytes = static_cast<const std::uint8_t*>(item);
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

const std::uint8_t* Bytes(LPCITEMIDLIST list) { return reinterpret_cast<const std::uint8_t*>(list); }

// A list from the allocator holding `size` bytes of items and a terminator.
PItemIdList NewListOfBytes(const std::uint8_t* items, std::size_t size) {
  // The two extra bytes hold the zero length that ends the list, so a size of 0 still gives a
  // proper empty list. The block belongs to the shell's allocator and goes back through PidlFree.
  auto* bytes = static_cast<std::uint8_t*>(ShellAllocator()->Alloc(size + 2));
  if (size > 0) std::memcpy(bytes, items, size);
  bytes[size] = bytes[size + 1] = 0;
  return reinterpret_cast<PItemIdList>(bytes);
}

struct TShellCommonState {
  TInterfacePtr<IMalloc> allocator;
  HMODULE library = nullptr;
  TkxShell32EntryPoints entryPoints;
  bool oleInitialized = false;
};

// A local static is built at the first call, so the state exists whichever code asks for it first.
TShellCommonState& ShellCommonState() {
  static TShellCommonState state;
  return state;
}

// Filled on first use; two threads filling one at once only repeat the same lookup.
int DummyIconIndex(std::atomic<int>& cache, const char* name, DWORD attributes, UINT flags) {
  // -1 stands for "not looked up yet"; FinalizeShellCommon puts it back.
  if (cache.load() == -1) {
    SHFILEINFOA info{};
    SHGetFileInfoA(name, attributes, &info, sizeof(info), flags);
    cache.store(info.iIcon);
  }
  return cache.load();
}

std::atomic<int> dummyFileIcon{-1}, dummyFolderIcon{-1}, dummyOpenFolderIcon{-1};

// Every entry point stays null when the library or the export is missing, so users of the table
// test a pointer before calling it, as PidlFileSystemPath does.
void InitializeShellCommon() {
  TShellCommonState& state = ShellCommonState();
  // Remembered because only a successful OleInitialize may be paired with OleUninitialize.
  state.oleInitialized = SUCCEEDED(OleInitialize(nullptr));
  state.library = LoadLibraryA("shell32.dll");
  if (state.library == nullptr) return;
  TkxShell32EntryPoints& entry = state.entryPoints;
  entry.SHGetFolderLocation = reinterpret_cast<SHGetFolderLocationProc>(GetProcAddress(state.library, "SHGetFolderLocation"));
  // These two are found by ordinal: GetProcAddress accepts a number in place of the name pointer.
  entry.SHChangeNotifyRegister = reinterpret_cast<SHChangeNotifyRegisterProc>(
      GetProcAddress(state.library, reinterpret_cast<const char*>(std::uintptr_t{kSHChangeNotifyRegisterOrdinal})));
  entry.SHChangeNotifyDeregister = reinterpret_cast<SHChangeNotifyDeregisterProc>(
      GetProcAddress(state.library, reinterpret_cast<const char*>(std::uintptr_t{kSHChangeNotifyDeregisterOrdinal})));
  entry.SHGetPathFromIDListA = reinterpret_cast<SHGetPathFromIDListAProc>(GetProcAddress(state.library, "SHGetPathFromIDListA"));
  entry.SHGetPathFromIDListW = reinterpret_cast<SHGetPathFromIDListWProc>(GetProcAddress(state.library, "SHGetPathFromIDListW"));
}

// Takes things down in reverse dependency order: workers first, then the entry points, the library
// they point into, the allocator interface, and OLE last.
void FinalizeShellCommon() {
  // Workers still running would load items through a library that is about to go; each gatherer's
  // own destructor later finds its worker ended.
  for (TkxShellItemsInfoGatherer* gatherer : GathererRegistry()) gatherer->StopWorker();
  TShellCommonState& state = ShellCommonState();
  // Cleared before the library is freed, so no pointer into unloaded code stays in the table.
  state.entryPoints = {};
  if (state.library != nullptr) FreeLibrary(state.library);
  state.library = nullptr;
  state.allocator = nullptr;
  // The system image list may be another one when the unit starts again.
  for (std::atomic<int>* cache : {&dummyFileIcon, &dummyFolderIcon, &dummyOpenFolderIcon}) cache->store(-1);
  if (state.oleInitialized) OleUninitialize();
  state.oleInitialized = false;
}

}  // namespace

const Unit kxShellCommonUnit{"kxShellCommon", InitializeShellCommon, FinalizeShellCommon};

const TkxShell32EntryPoints& Shell32EntryPoints() { return ShellCommonState().entryPoints; }

// Fetched at the first call and kept until FinalizeShellCommon. The pointer is borrowed from the
// shared state, so callers do not release it.
IMalloc* ShellAllocator() {
  TInterfacePtr<IMalloc>& allocator = ShellCommonState().allocator;
  if (!allocator) SHGetMalloc(allocator);
  return allocator.get();
}

// Four zero bytes read as a list with no items: the first two are already the terminator.
PItemIdList PidlNewEmpty() {
  auto* bytes = static_cast<std::uint8_t*>(ShellAllocator()->Alloc(4));
  std::memset(bytes, 0, 4);
  return reinterpret_cast<PItemIdList>(bytes);
}

// Steps inside the same list, so the result must not be freed. After the last item it returns the
// terminator, not null; null comes only for a null argument or when already on the terminator.
// Loops therefore test ItemCb as well as the pointer.
PItemIdList PidlNextItem(LPCITEMIDLIST item) {
  if (item == nullptr) return nullptr;
  const std::uint16_t cb = ItemCb(item);
  if (cb == 0) return nullptr;
  return reinterpret_cast<PItemIdList>(const_cast<std::uint8_t*>(Bytes(item) + cb));
}

// Points into the given list. For items of 20, 30 and 40 bytes the result lies 50 bytes from the
// start; for an empty list it is the list itself.
PItemIdList PidlLastItem(LPCITEMIDLIST list) {
  if (list == nullptr) return nullptr;
  auto* last = const_cast<ItemIdList*>(list);
  for (PItemIdList item = last; item != nullptr && ItemCb(item) != 0; item = PidlNextItem(item)) last = item;
  return last;
}

int PidlItemCount(LPCITEMIDLIST list) {
  int count = 0;
  for (LPCITEMIDLIST item = list; item != nullptr && ItemCb(item) != 0; item = PidlNextItem(item))
    if (++count > kMaxItemCount) return -1;
  return count;
}

// Leaves out the terminator: items of 20 and 30 bytes give 50, though the list occupies 52. Null
// and empty lists both give 0.
int PidlByteSize(LPCITEMIDLIST list) {
  int size = 0;
  for (LPCITEMIDLIST item = list; item != nullptr && ItemCb(item) != 0; item = PidlNextItem(item)) size += ItemCb(item);
  return size;
}

// The caller owns the copy. An empty list is copied as an empty list; only null gives null.
PItemIdList PidlClone(LPCITEMIDLIST list) {
  return list == nullptr ? nullptr : NewListOfBytes(Bytes(list), static_cast<std::size_t>(PidlByteSize(list)));
}

// Cuts out one item as a list of its own, the form a folder expects for its direct child. At the
// terminator there is nothing to cut and the result is null.
PItemIdList PidlCloneFirst(LPCITEMIDLIST list) {
  if (list == nullptr || ItemCb(list) == 0) return nullptr;
  return NewListOfBytes(Bytes(list), ItemCb(list));
}

// Copies the bytes that lie before the last item: of items of 20, 30 and 40 bytes the first 50. A
// list of one item gives an empty list, which stands for the desktop.
PItemIdList PidlCloneParent(LPCITEMIDLIST list) {
  if (list == nullptr) return nullptr;
  const std::uint8_t* last = Bytes(PidlLastItem(list));
  const std::size_t size = ItemCb(list) == 0 ? 0 : static_cast<std::size_t>(last - Bytes(list));
  return NewListOfBytes(Bytes(list), size);
}

// Writes the second list over the place of the first one's terminator: 50 and 20 bytes of items
// need 72 with the new terminator. When one list is null the result is still a fresh copy, so the
// caller may always free it without touching its arguments.
PItemIdList PidlJoin(LPCITEMIDLIST first, LPCITEMIDLIST second) {
  if (first == nullptr && second == nullptr) return nullptr;
  if (first == nullptr) return PidlClone(second);
  if (second == nullptr) return PidlClone(first);
  const std::size_t firstSize = static_cast<std::size_t>(PidlByteSize(first));
  const std::size_t secondSize = static_cast<std::size_t>(PidlByteSize(second));
  auto* bytes = static_cast<std::uint8_t*>(ShellAllocator()->Alloc(firstSize + secondSize + 2));
  std::memcpy(bytes, first, firstSize);
  std::memcpy(bytes + firstSize, second, secondSize);
  bytes[firstSize + secondSize] = bytes[firstSize + secondSize + 1] = 0;
  return reinterpret_cast<PItemIdList>(bytes);
}

// Compares bytes, not meaning: two lists that name one object in different bytes are not the same.
// Null and an empty list differ too.
bool PidlSame(LPCITEMIDLIST a, LPCITEMIDLIST b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  const int size = PidlByteSize(a);
  return size == PidlByteSize(b) && std::memcmp(a, b, static_cast<std::size_t>(size)) == 0;
}

// A null or empty prefix matches every list. The size test comes first so that memcmp stays inside
// the shorter list. Since items carry their lengths, equal bytes also mean equal item boundaries,
// and a list starts with itself.
bool PidlStartsWith(LPCITEMIDLIST prefix, LPCITEMIDLIST list) {
  const int prefixSize = PidlByteSize(prefix);
  if (prefixSize == 0) return true;
  return PidlByteSize(list) >= prefixSize && std::memcmp(prefix, list, static_cast<std::size_t>(prefixSize)) == 0;
}

// Null is ignored, so cleanup code may call this without a test.
void PidlFree(LPCITEMIDLIST list) {
  if (list != nullptr) ShellAllocator()->Free(const_cast<ItemIdList*>(list));
}

// The array borrows the lists and keeps their order. The caller gives only the array back to
// ShellAllocator, as ShellContextMenuShow does.
LPCITEMIDLIST* PidlListToArray(const TList* lists) {
  if (lists == nullptr) return nullptr;
  const Integer count = lists->Count();
  auto* array = static_cast<LPCITEMIDLIST*>(ShellAllocator()->Alloc(sizeof(LPCITEMIDLIST) * std::size_t(count)));
  for (Integer i = 0; i < count; ++i) array[i] = static_cast<LPCITEMIDLIST>(lists->Items(i));
  return array;
}

// Raises instead of returning null, so callers use the result without a test.
TInterfacePtr<IShellFolder> ShellDesktopFolder() {
  TInterfacePtr<IShellFolder> desktop;
  const HRESULT result = SHGetDesktopFolder(desktop);
  if (FAILED(result) || !desktop) throw EOleSysError("The desktop folder is not available", result);
  return desktop;
}

// Uses up the name: a wide string is freed here and its pointer cleared, so call this once for
// each answer. `item` must be the one the name was asked for, as an offset answer points into it.
std::u16string StrRetToText(STRRET& name, LPCITEMIDLIST item) {
  switch (name.uType) {
    case STRRET_WSTR: {
      std::u16string text = name.pOleStr != nullptr ? std::u16string(name.pOleStr) : std::u16string();
      ShellAllocator()->Free(name.pOleStr);
      name.pOleStr = nullptr;
      return text;
    }
    case STRRET_OFFSET: {
      if (item == nullptr) return {};
      const std::uint16_t cb = ItemCb(item);
      // The offset counts from the start of the item, so one equal to its length is already
      // outside.
      if (name.uOffset >= cb) return {};
      const char* text = reinterpret_cast<const char*>(item) + name.uOffset;
      return Cp874ToUtf16(std::string_view(text, cb - name.uOffset));
    }
    // Bounded by the array size, because a text that fills the array may have no terminator.
    case STRRET_CSTR: return Cp874ToUtf16(std::string_view(name.cStr, strnlen(name.cStr, sizeof name.cStr)));
    default: return {};
  }
}

std::u16string ShellItemName(IShellFolder* folder, LPCITEMIDLIST item) {
  STRRET name{};
  if (folder == nullptr || FAILED(folder->GetDisplayNameOf(item, SHGDN_INFOLDER, &name))) return {};
  return StrRetToText(name, item);
}

// An empty text means that the list has no file-system path; ShellItemHasChildren and
// PidlDisplayText branch on that. The wide routine is preferred, and the directly linked narrow
// one is the last resort when the table has neither.
std::u16string PidlFileSystemPath(LPCITEMIDLIST list) {
  if (list == nullptr) return {};
  const TkxShell32EntryPoints& entry = Shell32EntryPoints();
  if (entry.SHGetPathFromIDListW != nullptr) {
    char16_t path[kPathBufferSize] = {};
    return entry.SHGetPathFromIDListW(list, path) ? std::u16string(path) : std::u16string();
  }
  char path[kPathBufferSize] = {};
  const SHGetPathFromIDListAProc narrow = entry.SHGetPathFromIDListA != nullptr ? entry.SHGetPathFromIDListA : SHGetPathFromIDListA;
  return narrow(list, path) ? Cp874ToUtf16(path) : std::u16string();
}

// A list counts as valid when the shell can find an icon for it.
bool PidlIsValid(LPCITEMIDLIST list) {
  SHFILEINFOA info{};
  return SHGetFileInfoA(reinterpret_cast<const char*>(list), 0, &info, sizeof(info),
                        SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_PIDL) != 0;
}

// Tries the cheapest answer first: the folder's attributes, then a file search when the item has a
// path, then an enumeration of the folder object. `absolute` starts at the desktop, while `parent`
// is asked only about its last item.
bool ShellItemHasChildren(IShellFolder* parent, LPCITEMIDLIST absolute, DWORD enumFlags) {
  if (parent == nullptr || absolute == nullptr) return false;
  LPCITEMIDLIST last = PidlLastItem(absolute);
  // An attribute test holds only when every bit asked for comes back.
  const auto has = [&](SFGAOF bits) {
    SFGAOF attributes = bits;
    return SUCCEEDED(parent->GetAttributesOf(1, &last, &attributes)) && (attributes & bits) == bits;
  };
  if (!has(SFGAO_FOLDER)) return false;
  // When only folders matter, the attribute answers and nothing is enumerated.
  if (!(enumFlags & SHCONTF_NONFOLDERS)) return has(SFGAO_HASSUBFOLDER);
  const std::u16string path = PidlFileSystemPath(absolute);
  if (!path.empty()) {
    PItemIdList parsed = nullptr;
    // The parsed list serves only as a test that the path resolves and is freed at once; a path
    // that does not parse falls through to the enumeration.
    if (SUCCEEDED(ShellDesktopFolder()->ParseDisplayName(nullptr, nullptr, path.c_str(), nullptr, &parsed, nullptr)) &&
        parsed != nullptr) {
      PidlFree(parsed);
      std::string pattern = Utf16ToCp874(path);
      // A drive root ends in a separator already: "C:\" becomes "C:" and then "C:\*.*".
      if (pattern.size() > 1 && (pattern.back() == '\\' || pattern.back() == '/')) pattern.pop_back();
      pattern += "\\*.*";
      Integer mask = faReadOnly + faSysFile + faArchive;
      if (enumFlags & SHCONTF_FOLDERS) mask += faDirectory;
      if (enumFlags & SHCONTF_INCLUDEHIDDEN) mask += faHidden;
      TSearchRec rec;
      bool found = false;
      for (Integer result = FindFirst(pattern, mask, rec); result == 0 && !found; result = FindNext(rec))
        found = rec.Name != "." && rec.Name != "..";
      FindClose(rec);
      return found;
    }
  }
  TInterfacePtr<IInterface> bound;
  if (FAILED(parent->BindToObject(last, nullptr, IID_IShellFolder, bound))) return false;
  // A plain pointer, so `bound` has to outlive its use.
  IShellFolder* folder = Supports<IShellFolder>(bound.get());
  TInterfacePtr<IEnumIDList> enumerator;
  if (folder == nullptr || FAILED(folder->EnumObjects(nullptr, enumFlags, enumerator)) || !enumerator) return false;
  PItemIdList child = nullptr;
  ULONG fetched = 0;
  // One child is enough to answer. If none comes, child is still null and PidlFree ignores it.
  const bool any = enumerator->Next(1, &child, &fetched) == S_OK && fetched == 1;
  PidlFree(child);
  return any;
}

// Asks in turn the folder itself, its UI object for no item, its view object, and its UI object
// for the given item. The first S_OK ends the search, and success is reported only when `details`
// is set.
HRESULT ShellDetailsSource(IShellFolder* folder, LPCITEMIDLIST item, TInterfacePtr<IShellDetails>& details) {
  details = nullptr;
  if (folder == nullptr) return E_NOINTERFACE;
  TInterfacePtr<IInterface> object;
  HRESULT result = E_NOINTERFACE;
  const auto take = [&](HRESULT answer) {
    result = answer;
    if (answer == S_OK && object) details = Supports<IShellDetails>(object.get());
    return answer == S_OK;
  };
  if (IShellDetails* own = Supports<IShellDetails>(folder)) {
    details = own;
    return S_OK;
  }
  if (!take(folder->GetUIObjectOf(nullptr, 0, nullptr, IID_IShellDetails, nullptr, object)) &&
      !take(folder->CreateViewObject(nullptr, IID_IShellDetails, object))) {
    LPCITEMIDLIST items[] = {item};
    // With a null item the count is 0, so the null entry is not offered as an item.
    take(folder->GetUIObjectOf(nullptr, item != nullptr ? 1 : 0, items, IID_IShellDetails, nullptr, object));
  }
  return details ? result : E_NOINTERFACE;
}

// Goes through the packed DOS form in local time, which keeps seconds in steps of two. Returns -1
// when a conversion fails, for example for a year before 1980.
TDateTime ShellFileTimeToDateTime(const FILETIME& time) {
  FILETIME local{};
  Word dosDate = 0, dosTime = 0;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToDosDateTime(&local, &dosDate, &dosTime)) return -1;
  TDateTime date = 0, clock = 0;
  // The date word holds years since 1980 in the top seven bits, then four bits of month and five
  // of day: 0x5A21 gives 45, 1 and 1, so 1 January 2025. The time word 0x6B2F gives 13, 25 and 15
  // doubled, so 13:25:30.
  if (!TryEncodeDate(Word((dosDate >> 9) + 1980), Word((dosDate >> 5) & 0x0F), Word(dosDate & 0x1F), date) ||
      !TryEncodeTime(Word(dosTime >> 11), Word((dosTime >> 5) & 0x3F), Word((dosTime & 0x1F) * 2), 0, clock))
    return -1;
  return date + clock;
}

void ShellContextMenuShow(HWND owner, IShellFolder* folder, const TList* items, TPoint point) {
  if (folder == nullptr || items == nullptr || items->Count() == 0) return;
  LPCITEMIDLIST* array = PidlListToArray(items);
  TInterfacePtr<IInterface> object;
  IContextMenu* menu = nullptr;
  if (SUCCEEDED(folder->GetUIObjectOf(owner, UINT(items->Count()), array, IID_IContextMenu, nullptr, object)))
    menu = Supports<IContextMenu>(object.get());
  if (menu != nullptr) {
    HMENU popup = CreatePopupMenu();
    // Command numbers start at 1 because TrackPopupMenu returns 0 when nothing is chosen.
    if (SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL))) {
      std::unique_ptr<TkxContextMenuMessageWindow> window;
      // Only a menu with IContextMenu2 needs the hidden window; otherwise the caller's window owns
      // the popup.
      if (IContextMenu2* owned = Supports<IContextMenu2>(menu)) window = std::make_unique<TkxContextMenuMessageWindow>(owned);
      const int command = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.X, point.Y, 0,
                                         window ? window->Handle() : owner, nullptr);
      if (command != 0) {
        CMINVOKECOMMANDINFO info{};
        info.cbSize = 36;
        info.hwnd = owner;
        // A verb passed as a number counts from the first command number, so command 1 is verb 0.
        info.lpVerb = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(command - 1));
        info.nShow = SW_SHOWNORMAL;
        menu->InvokeCommand(&info);
      }
    }
    DestroyMenu(popup);
  }
  // Frees the array alone; the lists in it still belong to `items`.
  ShellAllocator()->Free(array);
}

// Hidden is a further condition, not a kind of its own: a hidden folder needs both svfFolders and
// svfHidden, while svfHidden alone lets nothing through.
bool ShellItemPassesFilter(ShellViewFilter filter, SFGAOF attributes) {
  const bool folder = attributes & SFGAO_FOLDER, hidden = attributes & SFGAO_HIDDEN;
  return (!hidden || (filter & svfHidden)) && (folder || (filter & svfNonFolders)) && (!folder || (filter & svfFolders));
}

DWORD ShellFilterToEnumFlags(ShellViewFilter filter) {
  DWORD flags = 0;
  if (filter & svfNonFolders) flags |= SHCONTF_NONFOLDERS;
  if (filter & svfFolders) flags |= SHCONTF_FOLDERS;
  if (filter & svfHidden) flags |= SHCONTF_INCLUDEHIDDEN;
  return flags;
}

// Walks down from the desktop, binding to each folder on the way, since a folder can name only its
// own children. For display only the last item's name is returned; for parsing, the file-system
// path is preferred, and without one the names are joined with backslashes. An empty list gives an
// empty text.
std::u16string PidlDisplayText(LPCITEMIDLIST list, bool forParsing) {
  if (list == nullptr) return {};
  if (forParsing) {
    std::u16string path = PidlFileSystemPath(list);
    if (!path.empty()) return path;
  }
  TInterfacePtr<IShellFolder> folder = ShellDesktopFolder();
  std::u16string text;
  for (LPCITEMIDLIST item = list; item != nullptr && ItemCb(item) != 0; item = PidlNextItem(item)) {
    PItemIdList first = PidlCloneFirst(item);
    // The current item is not the terminator, so the next one is never null here.
    const bool last = ItemCb(PidlNextItem(item)) == 0;
    if (!forParsing && last) {
      STRRET name{};
      text = SUCCEEDED(folder->GetDisplayNameOf(first, SHGDN_NORMAL, &name)) ? StrRetToText(name, first) : u"";
      PidlFree(first);
      return text;
    }
    if (forParsing) text += (text.empty() ? u"" : u"\\") + ShellItemName(folder.get(), first);
    TInterfacePtr<IInterface> bound;
    if (!last && SUCCEEDED(folder->BindToObject(first, nullptr, IID_IShellFolder, bound)))
      folder = Supports<IShellFolder>(bound.get());
    PidlFree(first);
    // The bound object offered no folder interface, so the text gathered so far is the answer.
    if (!folder) break;
  }
  return text;
}

// SHGFI_USEFILEATTRIBUTES makes the shell answer from the name and attributes alone, so the file
// need not exist. The same holds for the two folder icons below.
int DummyFileIconIndex() {
  return DummyIconIndex(dummyFileIcon, "C:\\KXDUMMYFILE.TXT", FILE_ATTRIBUTE_NORMAL, SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
}

int DummyFolderIconIndex() {
  return DummyIconIndex(dummyFolderIcon, "C:\\KXDUMMYFOLDER", FILE_ATTRIBUTE_DIRECTORY, SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
}

int DummyOpenFolderIconIndex() {
  return DummyIconIndex(dummyOpenFolderIcon, "C:\\KXDUMMYFOLDER", FILE_ATTRIBUTE_DIRECTORY,
                        SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SHGFI_OPENICON);
}
