// SHGetFileInfoA over the shell namespace; see shell_icons.h.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/os/folders/file_names.h"
#include "platform/os/paths/path.h"
#include "platform/shims/shell/shell_folder.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"
#include "platform/shims/shell/shell_type_names.h"

namespace {

// What SHGetFileInfoA answers about: one object, its kind and name, and where it lies.
struct TFileInfoObject {
  TShellItemKind kind = TShellItemKind::File;
  std::string name;              // raw
  std::string native;            // "" for Computer or a name known by attributes alone
  bool onDisk = true;            // false with SHGFI_USEFILEATTRIBUTES
  shell::TFolderLocation parent;
  bool hasParent = false;
};

bool ObjectOfList(LPCITEMIDLIST list, TFileInfoObject& object) {
  if (list == nullptr) return false;
  const SHITEMID* last = shell::LastItem(list);
  std::string_view name;
  if (shell::ItemSize(last) == 0 || !shell::ReadItem(last, object.kind, name)) return false;
  object.name = name;
  const std::size_t parentSize = reinterpret_cast<const char*>(last) - reinterpret_cast<const char*>(list);
  LPITEMIDLIST parent = shell::NewList(std::string_view(reinterpret_cast<const char*>(list), parentSize));
  object.hasParent = shell::LocateFolder(parent, object.parent);
  shell::TaskFree(parent);
  if (!object.hasParent) return false;
  object.native = shell::ChildNativePath(object.parent, object.kind, name);
  if (object.native.empty()) return object.kind == TShellItemKind::Computer;
  TShellItemKind onDisk;
  return shell::KindOfNativeEntry(object.native, onDisk);
}

bool ObjectOfPath(const char* path, DWORD fileAttributes, bool byAttributes, TFileInfoObject& object) {
  if (path == nullptr) return false;
  object.name = NativeSpellingOf(ExtractFileName(path));
  LPITEMIDLIST list = byAttributes ? nullptr : shell::ListOfNativePath(ResolvePath(path));
  const bool found = list != nullptr && ObjectOfList(list, object);
  shell::TaskFree(list);
  if (!found) {
    // Known by its name alone: what the attributes say, a file when they are not used.
    object = TFileInfoObject{};
    object.name = NativeSpellingOf(ExtractFileName(path));
    object.kind = byAttributes && (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TShellItemKind::Folder
                                                                              : TShellItemKind::File;
    object.onDisk = false;
  }
  return true;
}

std::string_view IconNameOf(const TFileInfoObject& object, bool open) {
  if (object.kind == TShellItemKind::Computer) return "computer";
  if (object.kind == TShellItemKind::Home) return "user-home";
  if (!shell::IsFolderKind(object.kind)) return {};
  if (object.onDisk)
    if (const std::string_view special = shell::SpecialFolderIconName(object.native); !special.empty()) return special;
  return open ? "folder-open" : "folder";
}

int IconIndexOf(const TFileInfoObject& object, bool open) {
  if (!shell::IsFolderKind(object.kind)) return shell::SystemIconIndex(shell::GenericIconName(object.name));
  return shell::SystemIconIndex(IconNameOf(object, open));
}

template <std::size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  const std::size_t size = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), size);
  field[size] = '\0';
}

}  // namespace

DWORD_PTR SHGetFileInfoA(const char* path, DWORD fileAttributes, SHFILEINFOA* info, UINT size, UINT flags) {
  if (info == nullptr || size < sizeof(SHFILEINFOA)) return 0;
  TFileInfoObject object;
  const bool byAttributes = (flags & SHGFI_USEFILEATTRIBUTES) && !(flags & SHGFI_PIDL);
  const auto* list = reinterpret_cast<LPCITEMIDLIST>(path);
  const bool desktop = (flags & SHGFI_PIDL) && list != nullptr && shell::ItemSize(shell::LastItem(list)) == 0;
  const bool found = desktop || (flags & SHGFI_PIDL ? ObjectOfList(list, object)
                                                    : ObjectOfPath(path, fileAttributes, byAttributes, object));
  if (!found) return 0;
  info->hIcon = nullptr;
  if (flags & SHGFI_ATTRIBUTES) {
    const SFGAOF asked = flags & SHGFI_ATTR_SPECIFIED ? info->dwAttributes : ~SFGAOF(SFGAO_HASSUBFOLDER | SFGAO_REMOVABLE);
    if (desktop) info->dwAttributes = asked & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
    else if (object.hasParent) info->dwAttributes = shell::ItemAttributes(object.parent, object.kind, object.name, asked);
    else info->dwAttributes = asked & (shell::IsFolderKind(object.kind) ? SFGAO_FOLDER : 0);
  }
  if (flags & SHGFI_DISPLAYNAME) {
    const std::string shown = desktop ? "Desktop"
                              : object.kind == TShellItemKind::Computer ? "Computer"
                              : object.kind == TShellItemKind::Home     ? "Home"
                                                                        : shell::DisplayName(object.name);
    CopyText(info->szDisplayName, shown);
  }
  if (flags & SHGFI_TYPENAME)
    CopyText(info->szTypeName, desktop || (!shell::IsFileSystemKind(object.kind) && object.kind != TShellItemKind::Root)
                                   ? "System Folder"
                                   : shell::TypeName(object.name, shell::IsFolderKind(object.kind)));
  if (!(flags & SHGFI_SYSICONINDEX)) return 1;
  info->iIcon = desktop ? shell::SystemIconIndex("user-desktop") : IconIndexOf(object, flags & SHGFI_OPENICON);
  if ((flags & SHGFI_OVERLAYINDEX) && shell::IsLinkKind(object.kind)) info->iIcon |= kShellLinkOverlay << 24;
  return reinterpret_cast<DWORD_PTR>(shell::SystemImageList(flags & SHGFI_SMALLICON));
}
