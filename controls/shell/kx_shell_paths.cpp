// Typed paths; see kx_shell_paths.h.
#include "controls/shell/kx_shell_paths.h"

#include <vector>

#include "controls/shell/kx_shell_special_folders.h"

namespace {

// The length of a "::{...}" prefix: "::{" is 3 characters, the GUID 36 and "}" 1, together 40.
constexpr std::size_t kPrefixLength = 40;

bool IsPathKindLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsPathKindSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
// "C:\" and "c:/x" pass; "C:" and "C:x" do not, as no separator follows the colon.
bool IsDriveRooted(std::u16string_view path) {
  return path.size() >= 3 && IsPathKindLetter(path[0]) && path[1] == u':' && IsPathKindSeparator(path[2]);
}
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) { return ShellUpperCase(a) == ShellUpperCase(b); }

// The child of the enumeration whose in-folder name is `name`: exactly, else ignoring ASCII case
// (the smallest name in byte order).  The others are given back.
PItemIdList FindByName(IShellFolder* folder, DWORD enumFlags, std::u16string_view name) {
  TInterfacePtr<IEnumIDList> enumerator;
  if (folder == nullptr || FAILED(folder->EnumObjects(nullptr, enumFlags, enumerator)) || !enumerator) return nullptr;
  PItemIdList best = nullptr;
  std::u16string bestName;
  PItemIdList child = nullptr;
  ULONG fetched = 0;
  // Each child fetched belongs to this loop and is either returned, held in best or freed. An
  // exact match ends the search at once; otherwise the whole enumeration is read.
  while (enumerator->Next(1, &child, &fetched) == S_OK && fetched == 1) {
    const std::u16string childName = ShellItemName(folder, child);
    if (childName == name) {
      PidlFree(best);
      return child;
    }
    // With "DATA" and "Data" present, "data" finds "DATA" in whatever order they come, because 'A'
    // sorts before 'a'.
    if (SameIgnoringCase(childName, name) && (best == nullptr || childName < bestName)) {
      PidlFree(best);
      best = child;
      bestName = childName;
    } else {
      PidlFree(child);
    }
  }
  return best;
}

bool IsFolderItem(IShellFolder* folder, LPCITEMIDLIST child) {
  // The mask goes in as the question and comes back as the answer, so it must be set before the
  // call.
  SFGAOF attributes = SFGAO_FOLDER;
  return SUCCEEDED(folder->GetAttributesOf(1, &child, &attributes)) && (attributes & SFGAO_FOLDER);
}

}  // namespace

// The first special folder (CSIDL order) of that display name that passes the filter: exactly,
// else ignoring case.
PItemIdList SpecialFolderNamed(std::u16string_view name, ShellViewFilter filter) {
  const TkxSpecialFolderTable& table = SpecialFolderTable();
  // The whole table is searched for an exact name first, so a later exact match wins over an
  // earlier one that differs in case.
  for (bool exact : {true, false})
    for (const TkxShellSpecialFolderInfoTableItem& entry : table)
      if (entry.Pidl != nullptr && ShellItemPassesFilter(filter, entry.Attributes) &&
          (exact ? entry.DisplayName == name : entry.UpperDisplayName == ShellUpperCase(name)))
        return PidlClone(entry.Pidl);
  return nullptr;
}

// The order of the tests matters: network and prefixed paths are taken out first, then rooted
// ones, so that only forms needing currentPath reach the end. A path may be rewritten even when
// the answer is spkInvalid.
ShellPathKindValue ShellPathKind(std::u16string& path, std::u16string_view currentPath, bool allowRelative) {
  if (path.empty()) return spkInvalid;
  // "C:\a\" becomes "C:\a", but "C:\" keeps its separator, without which it would be a
  // drive-relative form. A lone "\" stays too.
  if (path.size() > 1 && IsPathKindSeparator(path.back()) && path[path.size() - 2] != u':') path.pop_back();
  if (path.size() > 2 && path[0] == u'\\' && path[1] == u'\\') return spkNetwork;
  if (path.size() >= kPrefixLength) {
    // The prefix constants are in upper case, so the head is raised to match a GUID typed in lower
    // case.
    const std::u16string head = ShellUpperCase(std::u16string_view(path).substr(0, kPrefixLength));
    if (head == kShellDesktopPathPrefix) return spkDesktopRelative;
    if (head == kShellRootPathPrefix) return spkRootRelative;
    if (path.starts_with(u"::{")) return spkShellGuid;
  }
  if (IsDriveRooted(path) || path[0] == u'/') return spkAbsolute;
  // Rooted drives have already returned, so this leaves "D:" and "D:x".
  const bool driveForm = path.size() >= 2 && IsPathKindLetter(path[0]) && path[1] == u':';
  if (path[0] != u'\\' && !driveForm) return spkRelative;
  if (currentPath.starts_with(u'/')) {
    // A native current path has no drive: "\" and "\x" start at its root, a drive form is invalid.
    if (driveForm) return spkInvalid;
    path[0] = u'/';
    return spkAbsolute;
  }
  if (!IsDriveRooted(currentPath)) return spkInvalid;
  if (path[0] == u'\\') {
    // Against "C:\work", "\" becomes "C:\" and "\x" becomes "C:\x".
    path = path.size() == 1 ? std::u16string(currentPath.substr(0, 3)) : std::u16string(currentPath.substr(0, 2)) + path;
    return spkAbsolute;
  }
  if (ShellUpperCase(path.substr(0, 1)) != ShellUpperCase(currentPath.substr(0, 1))) return spkInvalid;
  if (!allowRelative) return spkInvalid;
  // Against "C:\work", "C:x" becomes the relative "x", while a bare "C:" becomes "C:\work" itself.
  if (path.size() > 2) {
    path.erase(0, 2);
    return spkRelative;
  }
  path = std::u16string(currentPath);
  return spkAbsolute;
}

PItemIdList ShellFindChild(IShellFolder* folder, std::u16string_view name, ShellViewFilter filter) {
  if (folder == nullptr) return nullptr;
  const std::u16string text(name);
  PItemIdList child = nullptr;
  // Names the attributes wanted from the parse; the filter below needs both to judge the item.
  SFGAOF attributes = SFGAO_FOLDER | SFGAO_HIDDEN;
  if (SUCCEEDED(folder->ParseDisplayName(nullptr, nullptr, text.c_str(), nullptr, &child, &attributes)) &&
      child != nullptr) {
    // A name that parses but fails the filter ends the search; enumeration is tried only when
    // parsing finds nothing.
    if (ShellItemPassesFilter(filter, attributes)) return child;
    PidlFree(child);
    return nullptr;
  }
  return FindByName(folder, ShellFilterToEnumFlags(filter), name);
}

PItemIdList ShellPathToPidl(std::u16string_view path, TkxCustomShellRoot& root, ShellViewFilter filter,
                            bool mustLieUnderRoot) {
  IShellFolder* rootFolder = root.ValidShellFolder();
  if (rootFolder == nullptr) return nullptr;   // a root that does not resolve shows nothing
  if (path.empty()) return PidlClone(root.Pidl());
  // The typed case is kept: names match exactly first (see the header).
  std::u16string typed(path);
  PItemIdList result = nullptr;
  // Relative forms are refused here, so "C:x" is invalid even when the root is on drive C.
  switch (ShellPathKind(typed, PidlFileSystemPath(root.Pidl()), false)) {
    case spkRelative: {
      PItemIdList child = ShellFindChild(rootFolder, typed, filter);
      if (child != nullptr) {
        result = PidlJoin(root.Pidl(), child);
        PidlFree(child);
      } else {
        // No child of the root has this name, so it may be the display name of a special folder,
        // which can lie outside the root.
        result = SpecialFolderNamed(typed, filter);
      }
      break;
    }
    case spkDesktopRelative:
    case spkRootRelative: result = ShellResolveNamedPath(typed, root, filter); break;
    case spkInvalid: return nullptr;
    // Absolute, network and GUID paths are parsed by the desktop, the top of the namespace, so the
    // list found is already absolute and needs no join.
    default: result = ShellFindChild(ShellDesktopFolder().get(), typed, filter); break;
  }
  // A root with an empty list, the desktop, is a prefix of everything, so nothing is rejected
  // under it.
  if (mustLieUnderRoot && result != nullptr && !PidlStartsWith(root.Pidl(), result)) {
    PidlFree(result);
    return nullptr;
  }
  return result;
}

// Walks the components one folder at a time. On each round accumulated is the absolute list of
// folder, so the two must advance together; accumulated is owned here and freed on every way out.
PItemIdList ShellResolveNamedPath(std::u16string_view path, TkxCustomShellRoot& root, ShellViewFilter filter) {
  if (path.size() < kPrefixLength) return nullptr;
  const bool fromDesktop = ShellUpperCase(path.substr(0, kPrefixLength)) == kShellDesktopPathPrefix;
  TInterfacePtr<IShellFolder> folder = fromDesktop ? ShellDesktopFolder() : TInterfacePtr<IShellFolder>(root.ValidShellFolder());
  PItemIdList accumulated = fromDesktop ? PidlNewEmpty() : PidlClone(root.Pidl());
  // Skips the prefix and the separator after it, so a path of 40 or 41 characters leaves nothing
  // to walk.
  const std::u16string_view remainder = path.size() > kPrefixLength + 1 ? path.substr(kPrefixLength + 1) : u"";
  if (remainder.empty()) {
    PidlFree(accumulated);
    return PidlNewEmpty();
  }
  std::vector<std::u16string_view> components;
  // The bound includes the end itself, so the last component is taken too: "a\b" gives "a" at 0
  // and "b" at 2, then start is 4 and the loop stops.
  for (std::size_t start = 0; start <= remainder.size();) {
    const std::size_t end = std::min(remainder.find(u'\\', start), remainder.size());
    components.push_back(remainder.substr(start, end - start));
    start = end + 1;
  }
  const DWORD flags = ShellFilterToEnumFlags(filter);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    PItemIdList child = FindByName(folder.get(), flags, components[i]);
    if (child == nullptr) {
      if (last) break;
      continue;   // an unknown component is passed over
    }
    if (last) {
      PItemIdList result = PidlJoin(accumulated, child);
      PidlFree(child);
      PidlFree(accumulated);
      return result;
    }
    TInterfacePtr<IInterface> bound;
    // Only a component with more after it gets here, so it must be a folder that can be opened;
    // the last may be any item.
    if (!IsFolderItem(folder.get(), child) || FAILED(folder->BindToObject(child, nullptr, IID_IShellFolder, bound))) {
      PidlFree(child);
      break;
    }
    folder = Supports<IShellFolder>(bound.get());
    // PidlJoin builds a new list, so both parts are freed before accumulated takes the longer one.
    PItemIdList longer = PidlJoin(accumulated, child);
    PidlFree(child);
    PidlFree(accumulated);
    accumulated = longer;
    if (!folder) break;
  }
  PidlFree(accumulated);
  return nullptr;
}
