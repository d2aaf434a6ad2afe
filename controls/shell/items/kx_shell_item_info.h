// One child of a producer's folder (TkxShellItemInfo): what the shell says about it, loaded in two
// steps.  The basic step (name, whether a folder, placeholder icons) runs when the item is made;
// the full step (attributes, icons) runs once, on the interface thread or the gatherer's worker.
//
// Threads: a full load is claimed by an atomic compare-exchange of Fetching, so two threads never
// load one item together, and its results are computed aside and published under the item's
// field lock, which every reader of the loaded fields takes (Fields()).  Name, Pidl, FullPidl and
// Folder are set before the item is shared and change only on the interface thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "controls/shell/kx_shell_common.h"
#include "controls/shell/roots/kx_shell_root.h"
#include "platform/classes/lists/string_list.h"

// The loaded fields of an item.
struct TkxShellItemFields {
  bool CanRename = false;
  bool HasSubItems = false;
  int IconIndex = 0;
  bool CanDrop = false;
  bool IsFileSystem = false;
  bool IsFolder = false;
  bool IsHidden = false;
  bool IsLink = false;
  bool IsRemovable = false;
  bool IsShared = false;
  int OpenIconIndex = 0;

  // The overlay an item shows: 1 a link, 0 shared, -1 none.
  int OverlayIndex() const { return IsLink ? 1 : IsShared ? 0 : -1; }
};

class TkxShellDetails;

class TkxShellItemInfo : public TObject {
  PR_CLASS(TkxShellItemInfo, TObject)

 public:
  // The item is copied (a failed copy raises); the basic information is loaded at once.
  TkxShellItemInfo(IShellFolder* parentFolder, LPCITEMIDLIST item, LPCITEMIDLIST parentPidl);
  ~TkxShellItemInfo() override;
  TkxShellItemInfo(const TkxShellItemInfo&) = delete;
  TkxShellItemInfo& operator=(const TkxShellItemInfo&) = delete;

  // The full load; nothing when the item is loaded or another thread is loading it.
  void LoadInfo(IShellFolder* folder, LPCITEMIDLIST folderPidl);
  // The item renamed: a copy of the new item, loaded again.  Name, FullPidl and Folder stay.
  void ReplacePidl(IShellFolder* folder, LPCITEMIDLIST folderPidl, LPCITEMIDLIST newItem);
  // The item's detail texts, one per column after the first (kx_shell_details.h).
  void LoadDetails(HWND owner, IShellFolder* folder, const TkxShellDetails& details);
  // Whether a tree node of the item shows an expand button (the producer decides).
  void SetHasSubItems(bool value);

  TkxShellItemFields Fields() const;
  bool Initialized() const { return initialized_; }
  bool Fetched() const { return fetched_.load(std::memory_order_acquire); }
  bool Fetching() const { return fetching_.load(std::memory_order_acquire); }
  void SetFetched() { fetched_.store(true, std::memory_order_release); }

  TStringList* Details() const { return details_.get(); }
  TkxShellFolder* Folder() const { return folder_.get(); }
  LPCITEMIDLIST FullPidl() const { return fullPidl_; }
  const std::u16string& Name() const { return name_; }
  LPCITEMIDLIST Pidl() const { return pidl_; }

 private:
  void LoadBasicInfo(IShellFolder* folder, LPCITEMIDLIST item);

  std::unique_ptr<TStringList> details_;
  std::unique_ptr<TkxShellFolder> folder_;
  PItemIdList fullPidl_ = nullptr;
  bool initialized_ = false;
  std::u16string name_;
  PItemIdList pidl_ = nullptr;
  mutable std::mutex fieldsLock_;
  TkxShellItemFields fields_;
  std::atomic<bool> fetched_{false};
  std::atomic<bool> fetching_{false};
};
