// The shell combo box (unit kxShellComboBox): a popup editor whose drop-down is a shell tree of the
// folders below its root, read again from the disk each time it opens and kept current while it
// shows (a folder shown that is removed or renamed leaves it as the watcher tells).  It keeps one
// folder (CurrentPidl) and an edit value naming it as a text (kx_shell_combo_box_properties.h); a
// typed text is resolved when it is validated: relative to the node selected in the drop-down,
// then the root, then the visible nodes' texts and the special folders' names; a text naming no
// folder under the root stays as typed, without an icon.
//
// Linked to a shell tree view and a shell list view, the three show one folder and one root: a
// folder taken here goes to them (0xB142 to the tree, ShowFolder of the list), their folder and
// root come back (0xB142, 0xB143); the PassingFolder and ReceivingFolder flags keep an exchange
// from echoing.
//
// The unit registers TkxShellComboBoxProperties ("ShellComboBox|Represents a combo box with a
// dropdown shell tree view"), pairs it with TkxFilterShellComboBoxHelper and binds SystemSmallIcons;
// its end undoes the three.
#pragma once

#include "controls/edit_controls/drop_down/kx_drop_down_edit_properties.h"
#include "controls/shell/combo/kx_shell_combo_box_properties.h"
#include "controls/shell/tree/kx_shell_tree_container.h"
#include "platform/core/runtime/units.h"

class TkxCustomShellComboBox;

// Disabling the popup window disables every top-level window of the process; enabling it enables
// them again.
class TkxShellComboBoxPopupWindow : public TkxPopupEditPopupWindow {
  PR_CLASS(TkxShellComboBoxPopupWindow, TkxPopupEditPopupWindow)

 public:
  using TkxPopupEditPopupWindow::TkxPopupEditPopupWindow;
  static TkxCustomEditPopupWindow* Create(TkxCustomDropDownEdit* AEdit) { return new TkxShellComboBoxPopupWindow(AEdit); }
  void Dispatch(TMessage& Message) override;
};

// The drop-down tree: Enter on a selected node and a click on a node's label or icon and label
// accept (4), Escape cancels (3), Alt+Up, Alt+Down and F4 toggle (2).  A cancel puts back what the
// field showed when the drop-down opened (its text and selection, icon and modified state) and
// selects the field's folder again, so that nodes passed with the arrow keys leave nothing behind.
class TkxPopupShellTreeView : public TkxShellTreeView {
  PR_CLASS(TkxPopupShellTreeView, TkxShellTreeView)

 public:
  using TkxShellTreeView::TkxShellTreeView;
  // HidePopup(AReason) of the editor whose popup window holds the tree.
  virtual void CloseOwnerPopup(Byte AReason);

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  TkxCustomShellComboBox* OwnerCombo() const;
};

using TkxPopupShellTreeViewClass = TkxPopupShellTreeView* (*)(TComponent* AOwner);

class TkxCustomShellComboBox : public TkxCustomPopupEdit {
  PR_CLASS(TkxCustomShellComboBox, TkxCustomPopupEdit)

 public:
  explicit TkxCustomShellComboBox(TComponent* AOwner)
      : TkxCustomShellComboBox(AOwner, false, &TkxCustomShellComboBoxProperties::Create) {}
  // Gives CurrentPidl back and clears the linked views' links to it.
  ~TkxCustomShellComboBox() override;

  TkxCustomShellComboBoxProperties* ActiveProperties() const {
    return static_cast<TkxCustomShellComboBoxProperties*>(GetActiveProperties());
  }
  TkxCustomShellComboBoxProperties* Properties() const {
    return static_cast<TkxCustomShellComboBoxProperties*>(TkxCustomEdit::Properties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomShellComboBoxProperties::Create; }

  // The folder shown (owned); nil when the value names none.
  LPCITEMIDLIST CurrentPidl() const { return currentPidl_; }
  // The drop-down tree; nil at design time and once it is being freed (with its popup window).
  TkxPopupShellTreeView* PopupTree() const;
  bool PassingFolder() const { return passingFolder_; }
  bool ReceivingFolder() const { return receivingFolder_; }
  bool OpeningPopup() const { return openingPopup_; }
  bool PopupShowing() const { return popupShowing_; }
  TkxCustomShellListView* ShellListView() const { return shellListView_; }
  TkxCustomShellTreeView* ShellTreeView() const { return shellTreeView_; }
  // Link a view both ways (its inner control's ComboBoxControl); nil unlinks.
  void SetShellListView(TkxCustomShellListView* Value);
  void SetShellTreeView(TkxCustomShellTreeView* Value);

  // --- The folder and its value ---
  // Takes AList (not owned; nil for none) as the folder: it becomes the edit value (relative, full
  // or named path; the text itself for nil) and ADisplayText or its display text is shown.
  virtual void SetFolder(LPCITEMIDLIST AList, const std::string& ADisplayText);
  // A copy of AList becomes CurrentPidl and goes to the linked views; nil clears it quietly.
  void SetCurrentPidl(LPCITEMIDLIST AList);
  void PassFolderToLinkedViews();
  // Selects CurrentPidl in the open drop-down.
  void SyncTreeToFolder();
  // The folder the inner edit's text names under the root (the caller frees it); nil when none.
  PItemIdList ResolveTypedPath();
  // The selected node when its text is AText, else the first visible node with it (exact first,
  // then ignoring case); nil when none.
  TTreeNode* FindNodeByText(const std::string& AText);
  // The node at APosition among the visible nodes (or ANode itself); APosition becomes the match's
  // position, or the visible count when nothing matched.
  TTreeNode* VisibleNodeAt(Integer& APosition, TTreeNode* ANode = nullptr);
  void ExpandFirstNode();
  void InvalidateIcon();
  // Whether the value shows its full path with the editor's own focus.
  bool ShowsFullPath();
  // The icon shown before the text (-1: none) and its overlay (1 link, 0 share, -1 none).
  Integer IconIndex() const { return iconIndex_; }
  Integer IconOverlay() const { return overlay_; }
  void SetIconInfo(Integer AIconIndex, Integer AOverlay);

  // --- Editor steps ---
  // Display from the edit value: the folder it names, its display text and icon.
  void SynchronizeDisplayValue() override;
  // Edit value from the text: SetFolder(ResolveTypedPath, the text).
  void SynchronizeEditValue() override;
  void HandleLookupSelection(TObject* Sender) override;
  void PropertiesChanged(TObject* Sender) override;
  bool CanShowPopup() override { return true; }
  // Validates (reasons 1 and 4), or puts back what the field showed at the opening (3), and posts
  // the close; nothing is committed from a lookup.
  void HidePopup(Byte AReason) override;
  void PreparePopupContent() override;
  void HandlePopupShowing(TObject* Sender) override;
  void HandlePopupClosed(TObject* Sender) override;
  void HandlePopupShown(TObject* Sender) override;
  virtual TkxPopupShellTreeViewClass GetPopupTreeClass() const;
  // The drop-down tree's OnChange: the node's text and icon are shown (the value waits for the
  // validation).
  virtual void HandleTreeSelectionChanged(TObject* Sender, TTreeNode* ANode);
  void Dispatch(TMessage& Message) override;

 protected:
  TkxCustomShellComboBox(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void RequestPopup() override;
  void ConfigurePopupWindow() override;

 private:
  friend class TkxPopupShellTreeView;
  void InstallRootEvents();
  void PassRootToLinkedViews();
  void HandleFolderResolved();
  void FireAddFolder(TObject* Sender, TkxShellFolder* AFolder, bool& ACanAdd);
  void ReceiveFolder(LPCITEMIDLIST AList);
  // The edit value and display text of a folder (see SetFolder).
  // False when the folder has no file-system path and cannot be named.
  bool FolderValueAndText(LPCITEMIDLIST AList, std::string& AValue, std::string& AText);
  bool NamedPathOf(LPCITEMIDLIST AList, std::string& APath, std::string& ALastName);
  std::string UnnamedFolderText(LPCITEMIDLIST AList);
  void ShowDisplayText(const std::string& AText);
  // The edit value stored as it is, the text shown and the icon; OnEditValueChanged on a change.
  void StoreValue(const std::string& AValue, const std::string& AText, Integer AIconIndex, Integer AOverlay);
  // An empty text: the value "", the root as the folder, nothing shown.
  void TakeBlankValue();
  void ClearLinkedViewLinks();
  void RestoreShownAtOpening();

  PItemIdList currentPidl_ = nullptr;
  bool passingFolder_ = false;
  bool receivingFolder_ = false;
  bool openingPopup_ = false;
  TkxPopupShellTreeView* popupTree_ = nullptr;
  bool popupShowing_ = false;
  TkxCustomShellListView* shellListView_ = nullptr;
  TkxCustomShellTreeView* shellTreeView_ = nullptr;
  Integer iconIndex_ = -1;
  Integer overlay_ = -1;
  // What the field showed when the drop-down last opened.
  struct TShownField {
    std::string Text;
    Integer SelStart = 0, SelLength = 0;   // bytes of Text
    Integer IconIndex = -1;
    Integer Overlay = -1;
    bool Modified = false;
  } shownAtOpening_;
};

class TkxShellComboBox : public TkxCustomShellComboBox {
  PR_CLASS(TkxShellComboBox, TkxCustomShellComboBox)

 public:
  explicit TkxShellComboBox(TComponent* AOwner)
      : TkxCustomShellComboBox(AOwner, false, &TkxShellComboBoxProperties::Create) {}

  TkxShellComboBoxProperties* Properties() const {
    return static_cast<TkxShellComboBoxProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxShellComboBoxProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxShellComboBoxProperties::Create; }
};

// A filter editor's shell combo box.
class TkxFilterShellComboBoxHelper : public TkxFilterDropDownEditHelper {
  PR_CLASS(TkxFilterShellComboBoxHelper, TkxFilterDropDownEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
};

extern const Unit kxShellComboBoxUnit;
