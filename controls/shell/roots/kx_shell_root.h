// Where a shell view starts: a special folder or a typed path (TkxCustomShellRoot), resolved to an
// absolute item-ID list and its folder; and one shell item seen from its parent (TkxShellFolder),
// which the views hand to their user events.
//
// A root resolves when its owning view's window is made (CheckRoot, silent: a root that does not
// resolve stays invalid and the view shows nothing) and whenever a property setter or Assign
// changes it.  A setter's failure raises EkxEditError with the shell's message, after the old
// value has been put back and resolved again silently.
#pragma once

#include <memory>
#include <string>

#include "controls/shell/kx_shell_common.h"
#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/classes/type_info/type_info.h"

// The folder a root starts from; each but bfCustomPath names a CSIDL (ShellRootCsidl).
enum TkxBrowseFolder {
  bfCustomPath,
  bfAltStartup,
  bfBitBucket,
  bfCommonDesktopDirectory,
  bfCommonDocuments,
  bfCommonFavorites,
  bfCommonPrograms,
  bfCommonStartMenu,
  bfCommonStartup,
  bfCommonTemplates,
  bfControls,
  bfDesktop,
  bfDesktopDirectory,
  bfDrives,
  bfPrinters,
  bfFavorites,
  bfFonts,
  bfHistory,
  bfMyMusic,
  bfMyPictures,
  bfNetHood,
  bfProfile,
  bfProgramFiles,
  bfPrograms,
  bfRecent,
  bfStartMenu,
  bfStartUp,
  bfTemplates,
};
inline constexpr int kBrowseFolderCount = bfTemplates + 1;
PR_ENUM_TYPEINFO(TkxBrowseFolder, bfCustomPath, bfAltStartup, bfBitBucket, bfCommonDesktopDirectory, bfCommonDocuments,
                 bfCommonFavorites, bfCommonPrograms, bfCommonStartMenu, bfCommonStartup, bfCommonTemplates, bfControls,
                 bfDesktop, bfDesktopDirectory, bfDrives, bfPrinters, bfFavorites, bfFonts, bfHistory, bfMyMusic,
                 bfMyPictures, bfNetHood, bfProfile, bfProgramFiles, bfPrograms, bfRecent, bfStartMenu, bfStartUp,
                 bfTemplates)

// The CSIDL a browse folder resolves to; -1 for bfCustomPath.
int ShellRootCsidl(TkxBrowseFolder folder);

// One shell item seen from its parent: the parent's folder and a copy of the last item.  An empty
// or nil list is the desktop seen from itself (no item).
class TkxShellFolder : public TObject {
  PR_CLASS(TkxShellFolder, TObject)

 public:
  // The list is borrowed: it must outlive the object.
  explicit TkxShellFolder(LPCITEMIDLIST absolutePidl);
  // The same, with the parent's folder already bound (the folder that listed the item), which
  // spares looking the desktop up and binding the parent again for every item; nil binds it.
  TkxShellFolder(LPCITEMIDLIST absolutePidl, IShellFolder* parentFolder);
  ~TkxShellFolder() override;
  TkxShellFolder(const TkxShellFolder&) = delete;
  TkxShellFolder& operator=(const TkxShellFolder&) = delete;

  LPCITEMIDLIST AbsolutePidl() const { return absolutePidl_; }
  IShellFolder* ParentFolder() const { return parentFolder_.get(); }
  LPCITEMIDLIST RelativePidl() const { return relativePidl_; }

 private:
  LPCITEMIDLIST absolutePidl_;
  TInterfacePtr<IShellFolder> parentFolder_;
  PItemIdList relativePidl_ = nullptr;
};

class TkxCustomShellRoot : public TPersistent {
  PR_CLASS(TkxCustomShellRoot, TPersistent)

 public:
  TkxCustomShellRoot(TPersistent* owner, HWND parentWindow);
  ~TkxCustomShellRoot() override;
  TkxCustomShellRoot(const TkxCustomShellRoot&) = delete;
  TkxCustomShellRoot& operator=(const TkxCustomShellRoot&) = delete;

  // Resolves the root from BrowseFolder and CustomPath (see the header comment).
  virtual void CheckRoot();
  // Runs after every resolution, also a failed one: the base makes Folder anew over Pidl.
  virtual void NotifyRootUpdated();

  void Assign(TPersistent* source) override;
  // Makes an absolute list the root (copied); nil is ignored.
  void AssignPidl(LPCITEMIDLIST list);
  // Takes over a linked view's root; does nothing while a linked root is being taken over, so
  // two linked views never echo their changes for ever.
  void AssignLinked(TkxCustomShellRoot* other);
  // Calls OnChange unless a linked root is being taken over.
  void NotifyChange();
  // The root's parsing name; empty without a list or when the desktop refuses it.
  std::u16string ParsingName() const;

  TkxBrowseFolder BrowseFolder() const { return browseFolder_; }
  void SetBrowseFolder(TkxBrowseFolder value);
  const std::u16string& CustomPath() const { return customPath_; }
  void SetCustomPath(const std::u16string& value);

  SFGAOF Attributes() const { return attributes_; }
  TkxShellFolder* Folder() const { return folder_.get(); }
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND window) { parentWindow_ = window; }
  LPCITEMIDLIST Pidl() const { return pidl_; }
  IShellFolder* ShellFolder() const { return shellFolder_.get(); }
  // The root's folder, resolved silently first when it has none; nil when it does not resolve.
  IShellFolder* ValidShellFolder();
  bool IsValid() const { return isValid_; }
  bool Updating() const { return updating_; }
  bool RootChanging() const { return rootChangingCount_ > 0; }

  TNotifyEvent OnChange;

 protected:
  TPersistent* GetOwner() const override { return owner_; }

 private:
  HRESULT Resolve(IShellFolder* desktop, TkxBrowseFolder folder, PItemIdList* list) const;
  void BecomeDesktop(IShellFolder* desktop, LPCITEMIDLIST list);
  // Runs a change with RootChangingCount raised; on failure puts the old values back, resolves
  // them silently and raises the first failure.
  template <class Change, class Restore>
  void ChangeRoot(Change change, Restore restore);

  SFGAOF attributes_ = 0;
  TkxBrowseFolder browseFolder_ = bfDesktop;
  std::u16string customPath_;
  std::unique_ptr<TkxShellFolder> folder_;
  bool isRootChecking_ = false;
  TPersistent* owner_;
  HWND parentWindow_;
  PItemIdList pidl_ = nullptr;
  int rootChangingCount_ = 0;
  TInterfacePtr<IShellFolder> shellFolder_;
  bool updating_ = false;
  bool isValid_ = false;
};
