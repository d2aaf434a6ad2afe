// TCustomTreeView and TTreeView: a tree of nodes over the SysTreeView32 window class.
//
// The nodes (TTreeNode, kept by TTreeNodes) are the tree's own objects: each holds its text,
// image indexes, overlay, Cut, DropTarget, HasChildren, Expanded and Data, and its children in
// order, and is mirrored by one item of the window while the window exists (the item's value is
// the node).  A window destroyed and made again gets every node back with its expanded state,
// unless the tree was told not to keep them (KeepNodesOnDestroy false), when the nodes go with
// the window.  Deleting a node deletes its children first and calls Delete (OnDeletion) for each,
// before the node object is freed.
//
// The window's notifications become the virtual operations: TVN_ITEMEXPANDING -> CanExpand
// (OnExpanding) or CanCollapse (OnCollapsing), either refusing with false; TVN_ITEMEXPANDED ->
// Expand (OnExpanded) or Collapse (OnCollapsed); TVN_SELCHANGING -> CanChange (OnChanging);
// TVN_SELCHANGED -> Change (OnChange), at once or, with ChangeDelay > 0 milliseconds, on a timer
// of the platform clock that each newer change restarts; TVN_BEGINLABELEDIT -> CanEdit
// (OnEditing; never with ReadOnly); TVN_ENDLABELEDIT with a text -> Edit, which sets the node's
// text and runs OnEdited with the text it may change; WM_CONTEXTMENU -> DoContextPopup.
// Expanding a node in code (Expanded, Expand) asks CanExpand and runs Expand just as the user's
// click does.  RightClickSelect: a right click selects the node under the pointer first.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/controls/win_control.h"
#include "platform/window_classes/common_controls/tree_view_window.h"

class TCustomTreeView;
class TTreeNodes;

PR_ENUM(THitTest, htAbove, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent, htOnLabel, htOnRight,
        htOnStateIcon, htToLeft, htToRight)
using THitTests = TSet<THitTest>;

class TTreeNode : public TPersistent {
  PR_CLASS(TTreeNode, TPersistent)

 public:
  TTreeNode(TTreeNodes* AOwner, TTreeNode* AParent);
  ~TTreeNode() override;

  TTreeNodes* Owner() const { return owner_; }
  TCustomTreeView* TreeView() const;
  HTREEITEM ItemId() const { return item_; }
  TTreeNode* Parent() const { return parent_; }
  int Level() const;
  // The node's place among its parent's children (kept as siblings come and go: no search).
  int Index() const { return index_; }
  // The node's place among all nodes in tree order.
  int AbsoluteIndex() const;
  int Count() const { return int(children_.size()); }
  TTreeNode* Item(int Index) const { return children_[std::size_t(Index)]; }
  TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node in tree order (children first), nullptr after the last.
  TTreeNode* GetNext() const;
  bool HasAsParent(const TTreeNode* Value) const;

  const AnsiString& Text() const { return text_; }
  void SetText(const AnsiString& Value);
  void* Data() const { return data_; }
  void SetData(void* Value) { data_ = Value; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int Value);
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int Value);
  int OverlayIndex() const { return overlayIndex_; }
  void SetOverlayIndex(int Value);
  bool HasChildren() const { return hasChildren_; }
  void SetHasChildren(bool Value);
  bool Cut() const { return cut_; }
  void SetCut(bool Value);
  bool DropTarget() const;
  void SetDropTarget(bool Value);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool Value);
  bool Selected() const;
  void SetSelected(bool Value);
  // Whether every ancestor is expanded.
  bool IsVisible() const;

  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  void MakeVisible();
  bool EditText();
  void EndEdit(bool Cancel);
  // The node's row, or its text only, in client coordinates (empty when not shown).
  TRect DisplayRect(bool TextOnly) const;
  void Delete();
  void DeleteChildren();

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  // Puts the node's fields into its window item (mask: the TVIF_ fields to set).
  void Push(UINT Mask) const;
  UINT StateBits() const;

  TTreeNodes* owner_;
  TTreeNode* parent_;
  int index_ = 0;   // the place among the parent's children (or the top-level nodes)
  std::vector<TTreeNode*> children_;
  HTREEITEM item_ = nullptr;
  AnsiString text_;
  void* data_ = nullptr;
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  int overlayIndex_ = -1;
  bool hasChildren_ = false;
  bool cut_ = false;
  bool expanded_ = false;
};

class TTreeNodes : public TPersistent {
  PR_CLASS(TTreeNodes, TPersistent)

 public:
  explicit TTreeNodes(TCustomTreeView* AOwner);
  ~TTreeNodes() override;

  TCustomTreeView* Owner() const { return owner_; }
  // The number of nodes (kept as nodes come and go: no walk).
  int Count() const { return count_; }
  // The node at Index in tree order (a walk of Index steps).
  TTreeNode* Item(int Index) const;
  TTreeNode* GetFirstNode() const { return top_.empty() ? nullptr : top_.front(); }
  const std::vector<TTreeNode*>& TopLevel() const { return top_; }

  // A new last sibling of `Sibling` (the last top-level node for nullptr).
  TTreeNode* Add(TTreeNode* Sibling, const AnsiString& S);
  TTreeNode* AddObject(TTreeNode* Sibling, const AnsiString& S, void* Ptr);
  TTreeNode* AddFirst(TTreeNode* Sibling, const AnsiString& S);
  // A new last (first) child of `Parent` (top level for nullptr).
  TTreeNode* AddChild(TTreeNode* Parent, const AnsiString& S);
  TTreeNode* AddChildObject(TTreeNode* Parent, const AnsiString& S, void* Ptr);
  TTreeNode* AddChildFirst(TTreeNode* Parent, const AnsiString& S);
  // A new node before `Sibling`.
  TTreeNode* Insert(TTreeNode* Sibling, const AnsiString& S);
  void Delete(TTreeNode* Node);
  void Clear();
  // The node of a window item (nullptr for none).
  TTreeNode* NodeOf(HTREEITEM Item) const;

  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TTreeNode* InsertAt(TTreeNode* Parent, int Position, const AnsiString& S, void* Ptr);
  // Gives the siblings from From on their places again (after an insertion or a deletion there).
  static void Renumber(std::vector<TTreeNode*>& Siblings, std::size_t From);
  std::vector<TTreeNode*>& SiblingsOf(TTreeNode* Parent) { return Parent ? Parent->children_ : top_; }
  // Makes the window items of `Node` and its children (after window creation).
  void Mirror(TTreeNode* Node, HTREEITEM After);
  void Forget(TTreeNode* Node);   // clears item handles after the window went

  TCustomTreeView* owner_;
  std::vector<TTreeNode*> top_;
  int count_ = 0;
  int updateCount_ = 0;
};

using TTVExpandingEvent = Event<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = Event<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = Event<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = Event<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVChangedEvent = Event<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = Event<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = Event<void(TObject* Sender, TTreeNode* Node, AnsiString& S)>;

class TCustomTreeView : public TWinControl {
  PR_CLASS(TCustomTreeView, TWinControl)

 public:
  explicit TCustomTreeView(TComponent* AOwner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() const { return nodes_.get(); }
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* Value);
  TTreeNode* DropTarget() const;
  void SetDropTarget(TTreeNode* Value);
  TTreeNode* TopItem() const;
  void SetTopItem(TTreeNode* Value);
  TTreeNode* GetNodeAt(int X, int Y) const;
  THitTests GetHitTestInfoAt(int X, int Y) const;
  bool IsEditing() const;
  void FullExpand();
  void FullCollapse();

  bool AutoExpand() const { return HasStyle(TVS_SINGLEEXPAND); }
  void SetAutoExpand(bool Value) { SetStyleBit(TVS_SINGLEEXPAND, Value); }
  bool HideSelection() const { return !HasStyle(TVS_SHOWSELALWAYS); }
  void SetHideSelection(bool Value) { SetStyleBit(TVS_SHOWSELALWAYS, !Value); }
  bool HotTrack() const { return HasStyle(TVS_TRACKSELECT); }
  void SetHotTrack(bool Value) { SetStyleBit(TVS_TRACKSELECT, Value); }
  // bsSingle: a sunken edge (Ctl3D) or a line around the tree; bsNone: no frame.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle Value);
  bool ReadOnly() const { return !HasStyle(TVS_EDITLABELS); }
  void SetReadOnly(bool Value) { SetStyleBit(TVS_EDITLABELS, !Value); }
  bool ShowButtons() const { return HasStyle(TVS_HASBUTTONS); }
  void SetShowButtons(bool Value) { SetStyleBit(TVS_HASBUTTONS, Value); }
  bool ShowLines() const { return HasStyle(TVS_HASLINES); }
  void SetShowLines(bool Value) { SetStyleBit(TVS_HASLINES, Value); }
  bool ShowRoot() const { return HasStyle(TVS_LINESATROOT); }
  void SetShowRoot(bool Value) { SetStyleBit(TVS_LINESATROOT, Value); }
  bool ToolTips() const { return !HasStyle(TVS_NOTOOLTIPS); }
  void SetToolTips(bool Value) { SetStyleBit(TVS_NOTOOLTIPS, !Value); }
  int Indent() const;
  void SetIndent(int Value);
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TCustomImageList* Value) { stateImages_ = Value; }
  Cardinal ChangeDelay() const { return changeDelay_; }
  void SetChangeDelay(Cardinal Value) { changeDelay_ = Value; }
  bool RightClickSelect() const { return rightClickSelect_; }
  void SetRightClickSelect(bool Value) { rightClickSelect_ = Value; }
  // Whether a window destroyed and made again keeps the nodes (true unless told otherwise).
  bool KeepNodesOnDestroy() const { return keepNodes_; }
  void SetKeepNodesOnDestroy(bool Value) { keepNodes_ = Value; }

  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVExpandedEvent OnDeletion;

  void Dispatch(TMessage& Message) override;
  // A screen reader's items: the nodes shown (every ancestor expanded), in order, as tree items
  // with their texts, selection and expansion.  The selected one is announced as the focus when it
  // changes while the tree has the keyboard; when the tree gets the keyboard, its window's focus
  // event is the one announcement (a reader asks the window for its focused item then).
  Integer AccessibleItemCount() override;
  bool DescribeAccessibleItem(Integer Index, TAccItem& Item) override;
  // The selected node's place among the shown ones while the tree has the keyboard (one walk).
  Integer FocusedAccessibleItem() override;

 protected:
  virtual bool CanExpand(TTreeNode* Node);
  virtual void Expand(TTreeNode* Node);
  virtual bool CanCollapse(TTreeNode* Node);
  virtual void Collapse(TTreeNode* Node);
  virtual bool CanChange(TTreeNode* Node);
  virtual void Change(TTreeNode* Node);
  virtual bool CanEdit(TTreeNode* Node);
  virtual void Edit(const TVITEMA& Item);
  virtual void Delete(TTreeNode* Node);
  // WM_NOTIFY from the window; descendants handle the codes they want first.
  virtual void CNNotify(TMessage& Message);
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  LRESULT Send(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) const;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  bool HasStyle(DWORD Bit) const { return (styleBits_ & Bit) != 0; }
  void SetStyleBit(DWORD Bit, bool On);
  void DeliverChange();
  // The nodes a reader meets, in order (every ancestor expanded).
  std::vector<TTreeNode*> ShownNodes() const;
  void AnnounceSelected();
  void RunExpand(TTreeNode* Node, bool Expanding);

  std::unique_ptr<TTreeNodes> nodes_;
  DWORD styleBits_ = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS;
  TBorderStyle borderStyle_ = bsSingle;
  int indent_ = kTreeViewDefaultIndent;
  TCustomImageList* images_ = nullptr;
  TCustomImageList* stateImages_ = nullptr;
  Cardinal changeDelay_ = 0;
  bool rightClickSelect_ = false;
  bool keepNodes_ = true;
  TTreeNode* savedSelection_ = nullptr;
  TTreeNode* savedTop_ = nullptr;
  bool expandingInCode_ = false;
  bool changePending_ = false;
};

class TTreeView : public TCustomTreeView {
  PR_CLASS(TTreeView, TCustomTreeView)

 public:
  explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};
