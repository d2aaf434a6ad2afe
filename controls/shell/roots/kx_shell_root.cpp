/*
 * Resolves a browse folder or typed path to an item list and a bound shell folder, and describes
 * single items by their parent folder and relative list. The setters and Assign run through
 * ChangeRoot, which calls CheckRoot and puts the old setting back if that throws. CheckRoot
 * resolves the list and hands it to BecomeDesktop or AssignPidl, which store their own copy and
 * call NotifyRootUpdated to rebuild the folder object. OnChange follows only once the whole change
 * has succeeded.
 */
#include "controls/shell/roots/kx_shell_root.h"

#include <array>
#include <memory>
#include <utility>

#include "controls/editors/masks/kx_edit_errors.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/files/sys_error_text.h"
#include "platform/shims/shell/shell_namespace.h"

namespace {

// The desktop's attributes as a root: a file-system folder.
constexpr SFGAOF kShellRootDesktopAttributes = SFGAO_FILESYSTEM;
// The namespace answers only the bits asked for: a root's attributes are its cheap ones.
constexpr SFGAOF kShellRootAttributesRequest =
    SFGAO_FOLDER | SFGAO_BROWSABLE | SFGAO_FILESYSTEM | SFGAO_HIDDEN | SFGAO_LINK | SFGAO_CANRENAME;

// CSIDL of each browse folder, in the enumeration's order.
constexpr std::array<int, kBrowseFolderCount> kShellRootCsidls = {
    -1, 7, 10, 25, 46, 31, 23, 22, 24, 45, 3, 0, 16, 17, 4, 6, 20, 34, 13, 39, 18, 40, 38, 2, 8, 11, 7, 21};

// Gives a nil pointer for an empty list, a failed bind or an object without IShellFolder, so
// callers need only one test.
TInterfacePtr<IShellFolder> ShellRootBind(IShellFolder* desktop, LPCITEMIDLIST list) {
  TInterfacePtr<IInterface> bound;
  if (PidlByteSize(list) == 0 || FAILED(desktop->BindToObject(list, nullptr, IID_IShellFolder, bound))) return {};
  return Supports<IShellFolder>(bound.get());
}

}  // namespace

PR_IMPLEMENT_CLASS(TkxShellFolder)
PR_IMPLEMENT_CLASS(TkxCustomShellRoot)

int ShellRootCsidl(TkxBrowseFolder folder) { return kShellRootCsidls.at(std::size_t(folder)); }

TkxShellFolder::TkxShellFolder(LPCITEMIDLIST absolutePidl) : absolutePidl_(absolutePidl) {
  TInterfacePtr<IShellFolder> desktop = ShellDesktopFolder();
  if (PidlByteSize(absolutePidl) == 0) {
    parentFolder_ = desktop;
    return;
  }
  // For a list of two items, A then B, the parent list is A and the relative list is B. For A
  // alone the parent list is empty, and the desktop itself is the parent.
  PItemIdList parentList = PidlCloneParent(absolutePidl);
  const ScopeExit freeParent([&] { PidlFree(parentList); });
  parentFolder_ = PidlByteSize(parentList) == 0 ? desktop : ShellRootBind(desktop.get(), parentList);
  relativePidl_ = PidlCloneFirst(PidlLastItem(absolutePidl));
}

TkxShellFolder::TkxShellFolder(LPCITEMIDLIST absolutePidl, IShellFolder* parentFolder)
    : absolutePidl_(absolutePidl) {
  if (parentFolder == nullptr || PidlByteSize(absolutePidl) == 0) {
    TkxShellFolder bound(absolutePidl);
    parentFolder_ = bound.parentFolder_;
    // Taken out of the temporary, whose destructor would otherwise free the list this object now
    // owns.
    relativePidl_ = std::exchange(bound.relativePidl_, nullptr);
    return;
  }
  parentFolder_ = TInterfacePtr<IShellFolder>(parentFolder);
  relativePidl_ = PidlCloneFirst(PidlLastItem(absolutePidl));
}

TkxShellFolder::~TkxShellFolder() { PidlFree(relativePidl_); }

TkxCustomShellRoot::TkxCustomShellRoot(TPersistent* owner, HWND parentWindow)
    : owner_(owner), parentWindow_(parentWindow) {}

TkxCustomShellRoot::~TkxCustomShellRoot() {
  // The folder refers to the root's list: it goes first.
  folder_.reset();
  PidlFree(pidl_);
}

HRESULT TkxCustomShellRoot::Resolve(IShellFolder* desktop, TkxBrowseFolder folder, PItemIdList* list) const {
  if (folder == bfCustomPath) {
    // Typed paths pass through the ANSI code page, as the shell's typed names do.
    const std::u16string typed = Cp874ToUtf16(Utf16ToCp874(customPath_));
    return desktop->ParseDisplayName(parentWindow_, nullptr, typed.c_str(), nullptr, list, nullptr);
  }
  const int csidl = ShellRootCsidl(folder);
  // Uses the entry point when the loaded shell32 has it, and the older call otherwise.
  if (SHGetFolderLocationProc getFolderLocation = Shell32EntryPoints().SHGetFolderLocation)
    return getFolderLocation(parentWindow_, csidl, nullptr, 0, list);
  return SHGetSpecialFolderLocation(parentWindow_, csidl, list);
}

void TkxCustomShellRoot::CheckRoot() {
  // Stops recursion: a NotifyRootUpdated override that leads back here while a root is being
  // resolved returns at once.
  if (isRootChecking_) return;
  TInterfacePtr<IShellFolder> desktop = ShellDesktopFolder();
  isValid_ = false;
  shellFolder_ = {};
  PidlFree(pidl_);
  pidl_ = nullptr;
  // An empty custom path resolves as the desktop, while browseFolder_ itself keeps bfCustomPath.
  const TkxBrowseFolder effective =
      browseFolder_ == bfCustomPath && customPath_.empty() ? bfDesktop : browseFolder_;
  PItemIdList resolved = nullptr;
  isRootChecking_ = true;
  // Runs on the throw below as well. Freeing the list here is right because both branches at the
  // end keep only clones of it.
  const ScopeExit endChecking([&] {
    isRootChecking_ = false;
    PidlFree(resolved);
  });
  HRESULT result = Resolve(desktop.get(), effective, &resolved);
  // A call that reports success but gives no list counts as a failure.
  if (SUCCEEDED(result) && resolved == nullptr) result = E_FAIL;
  if (FAILED(result)) {
    // Inside ChangeRoot the failure is thrown so that the old setting can be restored. Elsewhere
    // the root just stays invalid, with no list, and the update notice still goes out.
    if (rootChangingCount_ > 0) throw EkxEditError(SysErrorMessage(DWORD(result)));
    NotifyRootUpdated();
    return;
  }
  if (effective == bfDesktop)
    BecomeDesktop(desktop.get(), resolved);
  else
    AssignPidl(resolved);
}

void TkxCustomShellRoot::BecomeDesktop(IShellFolder* desktop, LPCITEMIDLIST list) {
  shellFolder_ = desktop;
  pidl_ = PidlClone(list);
  isValid_ = true;
  attributes_ = kShellRootDesktopAttributes;
  NotifyRootUpdated();
}

void TkxCustomShellRoot::NotifyRootUpdated() {
  folder_.reset();
  folder_ = std::make_unique<TkxShellFolder>(pidl_);
}

void TkxCustomShellRoot::AssignPidl(LPCITEMIDLIST list) {
  if (list == nullptr) return;
  // Copied first: the list may be the root's own.
  PItemIdList copy = PidlClone(list);
  const ScopeExit freeCopy([&] { PidlFree(copy); });
  PidlFree(pidl_);
  pidl_ = nullptr;
  isValid_ = false;
  attributes_ = 0;
  TInterfacePtr<IShellFolder> desktop = ShellDesktopFolder();
  TInterfacePtr<IShellFolder> bound = ShellRootBind(desktop.get(), copy);
  // An empty list never binds, so it comes this way and makes the desktop the root.
  if (!bound) {
    BecomeDesktop(desktop.get(), copy);
    return;
  }
  shellFolder_ = bound;
  // Asked of the item's own parent: the desktop holds only its children's attributes.
  const TkxShellFolder item(copy);
  SFGAOF attributes = kShellRootAttributesRequest;
  LPCITEMIDLIST last = item.RelativePidl();
  attributes_ = item.ParentFolder() != nullptr && SUCCEEDED(item.ParentFolder()->GetAttributesOf(1, &last, &attributes))
                    ? attributes
                    : 0;
  // The list and the valid flag must be in place before NotifyRootUpdated, which builds folder_
  // from pidl_.
  pidl_ = PidlClone(copy);
  isValid_ = true;
  NotifyRootUpdated();
}

IShellFolder* TkxCustomShellRoot::ValidShellFolder() {
  // Resolves on first use and tries again on later calls while there is no folder, so the result
  // can still be null.
  if (!shellFolder_) CheckRoot();
  return shellFolder_.get();
}

void TkxCustomShellRoot::NotifyChange() {
  if (!updating_) OnChange(this);
}

void TkxCustomShellRoot::AssignLinked(TkxCustomShellRoot* other) {
  // Breaks the loop between linked roots: a copy that comes back while this one is running is
  // ignored. NotifyChange also stays silent meanwhile, so the copy raises no OnChange here.
  if (updating_) return;
  updating_ = true;
  const ScopeExit endUpdating([&] { updating_ = false; });
  Assign(other);
}

template <class Change, class Restore>
void TkxCustomShellRoot::ChangeRoot(Change change, Restore restore) {
  ++rootChangingCount_;
  try {
    change();
  } catch (...) {
    --rootChangingCount_;
    restore();
    // Resolved silently: an old value that fails too leaves the root invalid, and the first
    // failure is the one raised.
    const int changing = rootChangingCount_;
    // In a nested change the count goes from 2 to 1 above, is held at 0 for this call so that
    // CheckRoot can't throw its own error, then returns to 1.
    rootChangingCount_ = 0;
    const ScopeExit restoreCount([&] { rootChangingCount_ = changing; });
    CheckRoot();
    throw;
  }
  --rootChangingCount_;
  NotifyChange();
}

void TkxCustomShellRoot::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TkxCustomShellRoot*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  const TkxBrowseFolder oldFolder = browseFolder_;
  std::u16string oldPath = customPath_;
  // Only the two settings are copied; the list is resolved again from them, not taken from the
  // other root.
  browseFolder_ = other->browseFolder_;
  customPath_ = other->customPath_;
  ChangeRoot([&] { CheckRoot(); },
             [&] {
               browseFolder_ = oldFolder;
               customPath_ = std::move(oldPath);
             });
}

void TkxCustomShellRoot::SetBrowseFolder(TkxBrowseFolder value) {
  const TkxBrowseFolder old = browseFolder_;
  ChangeRoot(
      [&] {
        if (value != browseFolder_) {
          browseFolder_ = value;
          // A new value is always resolved, the same value only while there is no list yet.
          // ChangeRoot calls NotifyChange in either case.
          CheckRoot();
        } else if (pidl_ == nullptr) {
          CheckRoot();
        }
      },
      [&] { browseFolder_ = old; });
}

void TkxCustomShellRoot::SetCustomPath(const std::u16string& value) {
  std::u16string old = customPath_;
  customPath_ = value;
  ChangeRoot(
      [&] {
        // With another browse folder chosen the path is only stored, and is resolved once
        // bfCustomPath is set.
        if (browseFolder_ == bfCustomPath) CheckRoot();
      },
      [&] { customPath_ = std::move(old); });
}

std::u16string TkxCustomShellRoot::ParsingName() const {
  if (pidl_ == nullptr) return {};
  STRRET name{};
  if (FAILED(ShellDesktopFolder()->GetDisplayNameOf(pidl_, SHGDN_FORPARSING, &name))) return {};
  // The list is passed along because a STRRET may hold just an offset into it instead of the text.
  return StrRetToText(name, pidl_);
}
