// The shell combo box's settings and the classes that lay out and draw its value: the properties
// (root, full-path display, relative storing, the drop-down tree's options), the shared small-icon
// list, the view data and view info that put the folder's icon before its text, and the lookup
// data that lists the drop-down tree's visible nodes.
//
// A value is a text: a path relative to the root (StoreRelativePath), a full file-system path, or
// a named path "::{GUID}\name\name..." for a folder without one.  GetDisplayInfo turns a value into
// what is shown: the folder's name or full path with its icon and overlay; a text that names no
// folder is shown as it stands, without an icon.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/drop_down/kx_drop_down_edit_view_data.h"
#include "controls/edit_controls/popup_edit/kx_popup_edit.h"
#include "controls/editors/text_edit/kx_text_edit_lookup_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "controls/shell/roots/kx_shell_root.h"
#include "controls/shell/tree/kx_shell_tree_view.h"
#include "platform/classes/type_info/enum_set.h"
#include "platform/core/runtime/units.h"

PR_ENUM(TkxShellComboBoxShowFullPath, sfpNever, sfpAlways, sfpNotFocused)
PR_ENUM(TkxPopupShellTreeViewOption, tvoContextMenus, tvoHotTrack, tvoShowButtons, tvoShowInfoTips, tvoShowLines,
        tvoShowRoot, tvoShowToolTip, tvoRightClickSelect)
using TkxPopupShellTreeViewOptions = TSet<TkxPopupShellTreeViewOption>;
PR_ENUM(TkxShellComboBoxViewOption, scvoShowFiles, scvoShowHidden)
using TkxShellComboBoxViewOptions = TSet<TkxShellComboBoxViewOption>;

// Context menus, hot tracking, buttons, lines, root and tool tips (119).
inline constexpr TkxPopupShellTreeViewOptions kPopupShellTreeViewDefaultOptions = {
    tvoContextMenus, tvoHotTrack, tvoShowButtons, tvoShowLines, tvoShowRoot, tvoShowToolTip};

// The system's small-icon list, shared by every shell combo box: set by the unit's start, null
// before it and after its end (no icon is drawn and no room is made for one then).
HIMAGELIST SystemSmallIcons();
// The width and height of SystemSmallIcons; 0 x 0 without it.
TSize SystemSmallIconSize();
// The icon index and overlay (1 link, 0 share, -1 none) of an absolute list; -1 and -1 when the
// list names nothing.
void GetPidlIconInfo(LPCITEMIDLIST list, Integer& iconIndex, Integer& overlay);

class TkxCustomShellComboBoxProperties;

// The combo box's root: after each resolution the owning properties report a change, then
// OnFolderResolved runs.
class TkxShellComboBoxRoot : public TkxCustomShellRoot {
  PR_CLASS(TkxShellComboBoxRoot, TkxCustomShellRoot)

 public:
  explicit TkxShellComboBoxRoot(TkxCustomShellComboBoxProperties* AOwner);
  void NotifyRootUpdated() override;

  TNotifyEvent OnFolderResolved;

 private:
  TkxCustomShellComboBoxProperties* properties_;
};

using TkxShellComboBoxAddFolderEvent = TkxShellAddFolderEvent;

class TkxCustomShellComboBoxProperties : public TkxCustomPopupEditProperties {
  PR_CLASS(TkxCustomShellComboBoxProperties, TkxCustomPopupEditProperties)

 public:
  // Sizeable, not opening on typing, not fitted to the control, validating on Enter.
  explicit TkxCustomShellComboBoxProperties(TPersistent* AOwner);
  ~TkxCustomShellComboBoxProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomShellComboBoxProperties(AOwner); }

  // With other shell combo settings, in one update: the popup settings, then the shell combo's.
  void Assign(TPersistent* Source) override;
  TClass GetEditClass() const override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TkxTextEditLookupDataClass GetLookupDataClass() const override;
  TkxCustomEditPopupWindowClass GetPopupWindowClass() const override;
  // Equal display texts (case-sensitive) and, unless FastSearch, equal icons and overlays.
  bool AreEditValuesEqual(const Variant& V1, const Variant& V2) const override;
  // The unfocused display text.
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  bool AcceptsEditValue(const Variant&, bool) const override { return true; }
  // A shell path has no text of its own to format: the display text is GetDisplayInfo's.
  bool HasExternalDisplayText(bool) const override { return false; }

  // Resolves Root silently when it has no folder yet (no change is reported).
  void EnsureRootResolved() const;
  // Folders, with scvoShowFiles files too, with scvoShowHidden hidden items.
  ShellViewFilter GetViewFilter() const;
  // The folder a value names under the root (the caller frees it); nil for Null, Empty or a text
  // naming no folder there.
  virtual PItemIdList PathToPidl(const Variant& Value) const;
  // The root was resolved again: a change.
  virtual void RootUpdated() { Changed(); }
  // What a value shows (see the header comment); AFocused picks the name or the full path with
  // sfpNotFocused.
  void GetDisplayInfo(const Variant& Value, bool AFocused, Integer& AOverlay, Integer& AIconIndex,
                      std::string& AText) const;
  std::u16string GetValueText(const Variant& Value) const;
  // Whether a value shows its full path: sfpAlways, or sfpNotFocused without the focus.
  bool ShowsFullPath(bool AFocused) const;

  bool DropDownSizeable() const { return PopupSizeable(); }
  void SetDropDownSizeable(bool Value) { SetPopupSizeable(Value); }
  Integer DropDownWidth() const { return PopupWidth(); }
  void SetDropDownWidth(Integer Value) { SetPopupWidth(Value); }
  bool FastSearch() const { return fastSearch_; }
  void SetFastSearch(bool Value);
  // The combo's own search flag (the text editor's stays apart): the lookup lists the tree's
  // visible nodes only while it is set.
  bool IncrementalSearch() const { return incrementalSearch_; }
  void SetIncrementalSearch(bool Value);
  TkxShellComboBoxRoot* Root() const { return root_.get(); }
  void SetRoot(TkxShellComboBoxRoot* Value) { root_->Assign(Value); }
  TkxShellComboBoxShowFullPath ShowFullPath() const { return showFullPath_; }
  void SetShowFullPath(TkxShellComboBoxShowFullPath Value);
  bool StoreRelativePath() const { return storeRelativePath_; }
  void SetStoreRelativePath(bool Value);
  TkxPopupShellTreeViewOptions TreeViewOptions() const { return treeViewOptions_; }
  void SetTreeViewOptions(TkxPopupShellTreeViewOptions Value);
  TkxShellComboBoxViewOptions ViewOptions() const { return viewOptions_; }
  void SetViewOptions(TkxShellComboBoxViewOptions Value);

  TkxShellAddFolderEvent OnAddFolder;

 private:
  void GetFastDisplayText(const Variant& Value, std::string& AText) const;

  bool fastSearch_ = false;
  bool incrementalSearch_ = false;
  std::unique_ptr<TkxShellComboBoxRoot> root_;
  TkxShellComboBoxShowFullPath showFullPath_ = sfpNever;
  bool storeRelativePath_ = true;
  TkxPopupShellTreeViewOptions treeViewOptions_ = kPopupShellTreeViewDefaultOptions;
  TkxShellComboBoxViewOptions viewOptions_;
};

class TkxShellComboBoxProperties : public TkxCustomShellComboBoxProperties {
  PR_CLASS(TkxShellComboBoxProperties, TkxCustomShellComboBoxProperties)

 public:
  using TkxCustomShellComboBoxProperties::TkxCustomShellComboBoxProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxShellComboBoxProperties(AOwner); }

  // The published Alignment (the reader refreshes its proxy).
  TkxEditAlignment* PublishedAlignment() const {
    return const_cast<TkxShellComboBoxProperties*>(this)->Alignment();
  }
};

// The text area: the folder's icon (with its overlay) at IconX, IconY, then the text.
class TkxShellComboBoxViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxShellComboBoxViewInfo, TkxCustomTextEditViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxShellComboBoxViewInfo(); }

  // The icon on the background colour (unless transparent), kept out of the base's painting.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  void OffsetRects(Integer DX, Integer DY) override;
  TRect IconRect() const;

  Integer IconX = 0, IconY = 0;
  Integer IconIndex = -1;
  Integer Overlay = -1;
};

class TkxShellComboBoxViewData : public TkxCustomDropDownEditViewData {
  PR_CLASS(TkxShellComboBoxViewData, TkxCustomDropDownEditViewData)

 public:
  using TkxCustomDropDownEditViewData::TkxCustomDropDownEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxShellComboBoxViewData(AProperties, AStyle, AIsInplace);
  }

  std::string ValueToDisplayText(const Variant& Value) const override;
  // At least the icon's height when in place or auto-sized.
  void GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                        TSize& MinContentSize) override;
  // The icon 1 pixel inside the border's left edge, centred vertically.
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // The unfocused display of the value, with its icon.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  // Room on the left for the icon and 4 pixels (not for a grid cell's FastSearch value).
  TRect GetClientExtent(TCanvas* Canvas, const TkxCustomEditViewInfo& AViewInfo) const override;

 private:
  const TkxCustomShellComboBoxProperties* ShellProperties() const {
    return static_cast<const TkxCustomShellComboBoxProperties*>(Properties());
  }
};

// The drop-down tree's visible nodes as lookup items (none unless IncrementalSearch).
class TkxShellComboBoxLookupData : public TkxCustomTextEditLookupData {
  PR_CLASS(TkxShellComboBoxLookupData, TkxCustomTextEditLookupData)

 public:
  using TkxCustomTextEditLookupData::TkxCustomTextEditLookupData;
  static TkxCustomTextEditLookupData* Create(TPersistent* AOwner) { return new TkxShellComboBoxLookupData(AOwner); }

  void GetItem(Integer AIndex, std::string& Text) override;
  Integer GetItemCount() override;
  void UpdateListItemCount() override {}
};
