// What a shell view shows and how it behaves (TkxShellOptions and its list- and tree-view forms),
// the drag-and-drop settings (TkxDragDropSettings) and the drop source a view drags items with
// (TkxDropSource).
//
// A change of ShowFolders, ShowNonFolders or ShowHidden reloads the view at once (0xB140 sent to
// the owner, even for the same value); ContextMenus and TrackShellChanges are read when next used.
#pragma once

#include <cstdint>

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/shims/ole/ole_interfaces.h"

class TWinControl;

class TkxShellOptions : public TPersistent {
  PR_CLASS(TkxShellOptions, TPersistent)

 public:
  explicit TkxShellOptions(TWinControl* owner);

  // Copies every option, ShowToolTip through its setter, then reloads this set's view only.
  void Assign(TPersistent* source) override;
  // Sends 0xB140 to the owner when it has a window.
  void NotifyOwner();
  // The SHCONTF flags of the shown items.
  DWORD EnumFlags() const;

  bool ContextMenus = true;
  bool TrackShellChanges = true;
  bool ShowFolders() const { return showFolders_; }
  void SetShowFolders(bool value);
  bool ShowNonFolders() const { return showNonFolders_; }
  void SetShowNonFolders(bool value);
  bool ShowHidden() const { return showHidden_; }
  void SetShowHidden(bool value);
  bool ShowToolTip() const { return showToolTip_; }
  // Calls OnShowToolTipChanged only when the value changes.
  void SetShowToolTip(bool value);
  TWinControl* Owner() const { return owner_; }

  TNotifyEvent OnShowToolTipChanged;

 protected:
  TPersistent* GetOwner() const override;

 private:
  TWinControl* owner_;
  bool showFolders_ = true;
  bool showToolTip_ = true;
  bool showNonFolders_ = true;
  bool showHidden_ = false;
};

class TkxShellTreeViewOptions : public TkxShellOptions {
  PR_CLASS(TkxShellTreeViewOptions, TkxShellOptions)

 public:
  using TkxShellOptions::TkxShellOptions;
};

class TkxShellListViewOptions : public TkxShellOptions {
  PR_CLASS(TkxShellListViewOptions, TkxShellOptions)

 public:
  using TkxShellOptions::TkxShellOptions;
  void Assign(TPersistent* source) override;

  bool AutoNavigate = true;
};

enum TkxDropEffect { deCopy, deMove, deLink };
// A set of TkxDropEffect: bit (1 << effect).
using TkxDropEffectSet = std::uint8_t;
inline constexpr TkxDropEffectSet kxAllDropEffects = (1 << deCopy) | (1 << deMove) | (1 << deLink);

class TkxDragDropSettings : public TPersistent {
  PR_CLASS(TkxDragDropSettings, TPersistent)

 public:
  // Copies another TkxDragDropSettings (OnChange as SetAllowDragObjects calls it); else the base.
  void Assign(TPersistent* source) override;
  bool AllowDragObjects() const { return allowDragObjects_; }
  // Calls OnChange only when the value changes.
  void SetAllowDragObjects(bool value);
  // The DROPEFFECT bit of DefaultDropEffect.
  DWORD DefaultEffectFlags() const;
  // The DROPEFFECT bits of DropEffect.
  DWORD AllowedEffectFlags() const;

  TkxDropEffect DefaultDropEffect = deMove;
  TkxDropEffectSet DropEffect = kxAllDropEffects;
  // Kept for the published set; nothing reads it.
  bool Scroll = false;
  TNotifyEvent OnChange;

 private:
  bool allowDragObjects_ = true;
};

// The drop source of a drag started by a view: escape cancels, the left or right button held goes
// on, anything else drops.
class TkxDropSource final : public TOleInterfacedObject<IDropSource> {
 public:
  explicit TkxDropSource(TWinControl* owner) : owner_(owner) {}
  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keys) override;
  HRESULT GiveFeedback(DWORD effect) override;
  TWinControl* Owner() const { return owner_; }

 private:
  TWinControl* owner_;
};
