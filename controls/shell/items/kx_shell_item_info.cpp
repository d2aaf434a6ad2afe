/*
 * Loads what the shell knows about one child item in two passes and hands it to readers as copies.
 * The constructor clones the item, runs the basic pass, then joins the parent's list to it and
 * builds the child's folder object from the result. LoadInfo later works on a local copy of the
 * fields and publishes it under fieldsLock_. Two atomics steer that pass: fetching_ admits one
 * thread at a time, and fetched_ tells that results are in. ReplacePidl clears fetched_ so that
 * the same pass runs for the new list.
 */
#include "controls/shell/items/kx_shell_item_info.h"

#include <memory>
#include <new>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/assertion.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/shell/shell_icons.h"

namespace {

// The namespace answers only the bits asked for, so the file-system bit is asked by name.
constexpr SFGAOF kItemInfoFlagsRequest = SFGAO_HIDDEN | SFGAO_SHARE | SFGAO_LINK | SFGAO_REMOVABLE;
// Must contain SFGAO_DROPTARGET and SFGAO_CANRENAME, the two bits LoadInfo reads from this answer.
constexpr SFGAOF kItemInfoCapabilityMask = 0x177;
// SHGFI_PIDL makes SHGetFileInfoA take its first argument as an item list, hence the cast in
// ItemInfoIcon.
constexpr UINT kItemInfoIconFlags = SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_PIDL;

// The item's attributes for a request; false when the folder refuses.
bool ItemInfoAttributes(IShellFolder* folder, LPCITEMIDLIST item, SFGAOF request, SFGAOF& attributes) {
  attributes = request;
  return SUCCEEDED(folder->GetAttributesOf(1, &item, &attributes));
}

// Writes index only on success, so a failed lookup leaves the caller's placeholder icon in place.
bool ItemInfoIcon(LPCITEMIDLIST absolute, UINT flags, int& index) {
  SHFILEINFOA info{};
  if (SHGetFileInfoA(reinterpret_cast<const char*>(absolute), 0, &info, sizeof info, flags) == 0) return false;
  index = info.iIcon;
  return true;
}

}  // namespace

PR_IMPLEMENT_CLASS(TkxShellItemInfo)

TkxShellItemInfo::TkxShellItemInfo(IShellFolder* parentFolder, LPCITEMIDLIST item, LPCITEMIDLIST parentPidl)
    : details_(std::make_unique<TStringList>()) {
  // A constructor that throws gets no destructor call, so both lists are freed here by hand;
  // PidlFree skips the one not yet made.
  try {
    pidl_ = PidlClone(item);
    if (pidl_ == nullptr) throw std::bad_alloc();
    LoadBasicInfo(parentFolder, pidl_);
    fullPidl_ = PidlJoin(parentPidl, item);
    folder_ = std::make_unique<TkxShellFolder>(fullPidl_, parentFolder);
  } catch (...) {
    PidlFree(fullPidl_);
    PidlFree(pidl_);
    throw;
  }
}

TkxShellItemInfo::~TkxShellItemInfo() {
  // The folder goes before the lists it was made from; the details last (a member).
  folder_.reset();
  PidlFree(fullPidl_);
  PidlFree(pidl_);
}

TkxShellItemFields TkxShellItemInfo::Fields() const {
  const std::lock_guard lock(fieldsLock_);
  return fields_;
}

// May run during a full load: LoadInfo reads this one field again before it publishes.
void TkxShellItemInfo::SetHasSubItems(bool value) {
  const std::lock_guard lock(fieldsLock_);
  fields_.HasSubItems = value;
}

void TkxShellItemInfo::LoadBasicInfo(IShellFolder* folder, LPCITEMIDLIST item) {
  if (initialized_) return;
  TkxShellItemFields fields = Fields();
  SFGAOF attributes = 0;
  if (ItemInfoAttributes(folder, item, SFGAO_FOLDER, attributes)) {
    fields.IsFolder = (attributes & SFGAO_FOLDER) != 0;
  } else {
    // With no answer the item counts as a plain file that may be renamed and dropped on.
    fields.IsFolder = fields.IsFileSystem = false;
    fields.CanDrop = fields.CanRename = true;
  }
  // A folder is taken to have children until SetHasSubItems says otherwise.
  fields.HasSubItems = fields.IsFolder;
  fields.IconIndex = fields.IsFolder ? DummyFolderIconIndex() : DummyFileIconIndex();
  fields.OpenIconIndex = fields.IsFolder ? DummyOpenFolderIconIndex() : DummyFileIconIndex();
  name_ = ShellItemName(folder, item);
  {
    const std::lock_guard lock(fieldsLock_);
    fields_ = fields;
  }
  initialized_ = true;
}

void TkxShellItemInfo::LoadInfo(IShellFolder* folder, LPCITEMIDLIST folderPidl) {
  if (Fetched()) return;
  bool idle = false;
  // The losing thread returns at once without waiting, so a return from LoadInfo does not mean
  // that the item is fetched.
  if (!fetching_.compare_exchange_strong(idle, true, std::memory_order_acq_rel)) return;
  // A load that fails keeps the placeholders and may be tried again.
  const ScopeExit endFetching([&] { fetching_.store(false, std::memory_order_release); });
  Assert(pidl_ != nullptr, "Item object not initialized");
  PItemIdList absolute = PidlJoin(folderPidl, pidl_);
  const ScopeExit freeAbsolute([&] { PidlFree(absolute); });
  LoadBasicInfo(folder, pidl_);

  TkxShellItemFields fields = Fields();
  SFGAOF attributes = 0;
  // Each request stands alone: one that is refused keeps the values the fields already had.
  if (ItemInfoAttributes(folder, pidl_, SFGAO_FILESYSTEM, attributes)) fields.IsFileSystem = (attributes & SFGAO_FILESYSTEM) != 0;
  if (ItemInfoAttributes(folder, pidl_, kItemInfoFlagsRequest, attributes)) {
    fields.IsHidden = (attributes & SFGAO_HIDDEN) != 0;
    fields.IsShared = (attributes & SFGAO_SHARE) != 0;
    fields.IsLink = (attributes & SFGAO_LINK) != 0;
    fields.IsRemovable = (attributes & SFGAO_REMOVABLE) != 0;
  }
  if (ItemInfoAttributes(folder, pidl_, kItemInfoCapabilityMask, attributes)) {
    fields.CanDrop = (attributes & SFGAO_DROPTARGET) != 0;
    fields.CanRename = (attributes & SFGAO_CANRENAME) != 0;
  }
  if (ItemInfoIcon(absolute, kItemInfoIconFlags, fields.IconIndex)) {
    // Files, and folders without an open icon, use the normal icon for both states.
    if (!fields.IsFolder || !ItemInfoIcon(absolute, kItemInfoIconFlags | SHGFI_OPENICON, fields.OpenIconIndex))
      fields.OpenIconIndex = fields.IconIndex;
  }
  {
    const std::lock_guard lock(fieldsLock_);
    fields.HasSubItems = fields_.HasSubItems;
    fields_ = fields;
  }
  // Set after the fields are published; the release pairs with the acquire in Fetched().
  fetched_.store(true, std::memory_order_release);
}

void TkxShellItemInfo::ReplacePidl(IShellFolder* folder, LPCITEMIDLIST folderPidl, LPCITEMIDLIST newItem) {
  if (newItem == nullptr) return;
  // Copied before the old list is freed, so a failed copy leaves the item as it was.
  PItemIdList copy = PidlClone(newItem);
  if (copy == nullptr) throw std::bad_alloc();
  PidlFree(pidl_);
  pidl_ = copy;
  fetched_.store(false, std::memory_order_release);
  LoadInfo(folder, folderPidl);
}
