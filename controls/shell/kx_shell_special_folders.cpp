/*
 * Keeps a single table of the shell's special folders, indexed by CSIDL, and hands it out
 * read-only. A build first empties the table, then asks the shell for each folder's list and
 * derives names, path and attributes from it. The unit object ties building and freeing to
 * start-up and shut-down. A rebuild frees the lists, so a reader must not keep an entry's Pidl
 * across one.
 */
#include "controls/shell/kx_shell_special_folders.h"

#include "controls/editors/masks/kx_edit_errors.h"

namespace {

TkxSpecialFolderTable& SpecialFolderStorage() {
  static TkxSpecialFolderTable table;
  return table;
}

}  // namespace

const Unit kxShellListViewUnit{"kxShellListView", BuildSpecialFolderTable, FreeSpecialFolderTable};

const TkxSpecialFolderTable& SpecialFolderTable() { return SpecialFolderStorage(); }

std::u16string ShellUpperCase(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return upper;
}

void BuildSpecialFolderTable() {
  FreeSpecialFolderTable();
  TInterfacePtr<IShellFolder> desktop = ShellDesktopFolder();
  for (int csidl = 0; csidl < kSpecialFolderCount; ++csidl) {
    TkxShellSpecialFolderInfoTableItem& entry = SpecialFolderStorage()[csidl];
    PItemIdList list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || list == nullptr) continue;
    // Stored before anything below can raise, so the table already owns the list and the next free
    // releases it.
    entry.Pidl = list;
    entry.DisplayName = PidlDisplayText(list, false);
    entry.UpperDisplayName = ShellUpperCase(entry.DisplayName);
    entry.UpperPath = ShellUpperCase(PidlFileSystemPath(list));
    // The desktop's own list (CSIDL 0) is a folder with no last item to ask about.
    if (PidlByteSize(list) == 0) {
      entry.Attributes = SFGAO_FOLDER;
      continue;
    }
    LPCITEMIDLIST last = PidlLastItem(list);
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_HIDDEN;
    TInterfacePtr<IInterface> bound;
    PItemIdList parentList = PidlCloneParent(list);
    TInterfacePtr<IShellFolder> parent = desktop;
    // A folder directly under the desktop has an empty parent list, and the desktop itself is
    // asked about it.
    if (PidlByteSize(parentList) > 0 && SUCCEEDED(desktop->BindToObject(parentList, nullptr, IID_IShellFolder, bound)))
      parent = Supports<IShellFolder>(bound.get());
    PidlFree(parentList);
    if (!parent || FAILED(parent->GetAttributesOf(1, &last, &attributes))) throw EkxEditError("");
    // GetAttributesOf may hand back bits that were not asked for, so they are masked off.
    entry.Attributes = attributes & (SFGAO_FOLDER | SFGAO_HIDDEN);
  }
}

void FreeSpecialFolderTable() {
  for (TkxShellSpecialFolderInfoTableItem& entry : SpecialFolderStorage()) {
    PidlFree(entry.Pidl);
    // Clearing Pidl keeps a second call, such as the one that opens a build, from freeing the same
    // list twice.
    entry = TkxShellSpecialFolderInfoTableItem{};
  }
}
