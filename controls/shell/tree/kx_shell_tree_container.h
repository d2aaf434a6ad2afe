// The shell tree view as a library control: TkxCustomShellTreeView (published as TkxShellTreeView)
// is the container around TkxInnerShellTreeView; it draws the border and the emulated scroll bars
// and publishes the tree's properties and events, each event called with the container as Sender.
//
// The inner tree hands its input to the container as every inner control does (points shifted
// by its own Left and Top): Tab and Enter never reach the container's key handlers as characters,
// a key the container's KeyDown leaves non-zero gets the tree's own handling, and the wheel goes
// to the container first.  After anything that can move the tree's native scroll bars (a resize,
// a scroll, an expansion, a collapse, a change of selection or of Indent, a new root, a refresh
// after a drop) the container's bars follow them.
#pragma once

#include "controls/editors/framework/kx_edit_repository.h"
#include "controls/foundation/container/kx_container.h"
#include "controls/shell/kx_shell_inner_control.h"
#include "controls/shell/list/kx_shell_list_container.h"
#include "controls/shell/tree/kx_shell_tree_view.h"

class TkxCustomShellTreeView;

// The inner control of the container: forwards its input to the container (kx_shell_inner_control.h)
// and answers the container's loading state.
class TkxInnerShellTreeView : public TkxShellInnerControl<TkxCustomInnerShellTreeView, TkxCustomShellTreeView> {
  PR_CLASS(TkxInnerShellTreeView, TkxCustomInnerShellTreeView)

 public:
  explicit TkxInnerShellTreeView(TComponent* AOwner);

  // The container that owns the tree; nil for a tree made on its own.
  TkxCustomShellTreeView* Container() const { return container_; }
  bool IsTreeLoading() const override;

 protected:
  bool MovesScrollBars(const TMessage& Message) const override;
  void CreateWindowHandle(const TCreateParams& Params) override;

 private:
  friend class TkxCustomShellTreeView;
};

class TkxCustomShellTreeView : public TkxShellContainer<TkxInnerShellTreeView> {
  PR_CLASS(TkxCustomShellTreeView, TkxContainer)

 public:
  explicit TkxCustomShellTreeView(TComponent* AOwner);

  TkxInnerShellTreeView* InnerTreeView() const { return inner_.get(); }

  // Forwarded to the inner tree view.
  bool AutoExpand() const { return inner_->AutoExpand(); }
  void SetAutoExpand(bool Value) { inner_->SetAutoExpand(Value); }
  Cardinal ChangeDelay() const { return inner_->ChangeDelay(); }
  void SetChangeDelay(Cardinal Value) { inner_->SetChangeDelay(Value); }
  bool HideSelection() const { return inner_->HideSelection(); }
  void SetHideSelection(bool Value) { inner_->SetHideSelection(Value); }
  int Indent() const { return inner_->Indent(); }
  // A change that takes effect moves the scroll bars.
  void SetIndent(int Value);
  bool ShowButtons() const { return inner_->ShowButtons(); }
  void SetShowButtons(bool Value) { inner_->SetShowButtons(Value); }
  bool ShowLines() const { return inner_->ShowLines(); }
  void SetShowLines(bool Value) { inner_->SetShowLines(Value); }
  bool ShowRoot() const { return inner_->ShowRoot(); }
  void SetShowRoot(bool Value) { inner_->SetShowRoot(Value); }
  TCustomImageList* StateImages() const { return inner_->StateImages(); }
  void SetStateImages(TCustomImageList* Value) { inner_->SetStateImages(Value); }
  bool TreeHotTrack() const { return inner_->HotTrack(); }
  void SetTreeHotTrack(bool Value) { inner_->SetHotTrack(Value); }
  bool RightClickSelect() const { return inner_->RightClickSelect(); }
  void SetRightClickSelect(bool Value) { inner_->SetRightClickSelect(Value); }
  bool ShowInfoTips() const { return inner_->ShowInfoTips(); }
  void SetShowInfoTips(bool Value) { inner_->SetShowInfoTips(Value); }
  // Reading gives the inner tree's objects; writing copies into them.
  TkxShellTreeViewOptions* Options() const { return inner_->Options(); }
  void SetOptions(TkxShellTreeViewOptions* Value) { inner_->Options()->Assign(Value); }
  TkxDragDropSettings* DragDropSettings() const { return inner_->DragDropSettings(); }
  void SetDragDropSettings(TkxDragDropSettings* Value) { inner_->DragDropSettings()->Assign(Value); }
  TkxShellTreeRoot* Root() const { return inner_->Root(); }
  void SetRoot(TkxShellTreeRoot* Value) { inner_->Root()->Assign(Value); }

  // The absolute list a node shows (the caller frees it): its producer's folder once filled, else
  // the root's list joined with the node's and its ancestors' texts looked up from the top; nil
  // when the root is invalid or a text is not found (a name outside code page 874 is not).
  PItemIdList AbsolutePidlOfNode(TTreeNode* Node);
  // AbsolutePidlOfNode of the selected node; nil without a selection.
  PItemIdList SelectedPidl();
  // The linked list view's container (nil when none, or when the link is a bare inner list view);
  // setting links its inner list view (nil unlinks).
  TkxCustomShellListView* ShellListView() const;
  void SetShellListView(TkxCustomShellListView* Value);
  // The options' filter: folders, non-folders, and hidden items when shown or when forced.
  ShellViewFilter ViewFilter(bool ForceHidden) const;

  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandedEvent OnCollapsed;
  TTVCollapsingEvent OnCollapsing;
  TTVEditedEvent OnEdited;
  TTVEditingEvent OnEditing;
  TTVExpandedEvent OnExpanded;
  TTVExpandingEvent OnExpanding;

 protected:
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;

 private:
  friend class TkxShellInnerControl<TkxCustomInnerShellTreeView, TkxCustomShellTreeView>;
  friend class TkxInnerShellTreeView;
  void RouteInnerEvents();
};

class TkxShellTreeView : public TkxCustomShellTreeView {
  PR_CLASS(TkxShellTreeView, TkxCustomShellTreeView)

 public:
  using TkxCustomShellTreeView::TkxCustomShellTreeView;
};
