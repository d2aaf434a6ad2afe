// TrpOutlineViewer: a report's outline as a tree beside the page viewer.  Each tree node carries
// the absolute page number of its outline entry in Data; a click on a node (or selecting it) moves
// the viewer to that page.  While generation runs the tree only grows, and an unfinished outline
// ends with an empty node and a "...more..." node; the next update after completion removes the
// "...more..." node.  Visibility changes are announced as event 101 through the embedded
// communicator (one parameter, "Visible").
#pragma once

#include <memory>

#include "platform/ui/common_controls/tree_view.h"

class TrpCommunicator;
class TrpOutlineDrawCommand;
class TrpOutlineNode;
class TrpPage;
class TrpPopupMenuBase;
class TrpViewer;

inline constexpr Integer kEventOutlineVisibility = 101;

class TrpOutlineViewer : public TTreeView {
  PR_CLASS(TrpOutlineViewer, TTreeView)

 public:
  explicit TrpOutlineViewer(TComponent* AOwner);
  ~TrpOutlineViewer() override;

  TrpCommunicator* Communicator() const { return communicator_.get(); }
  TrpViewer* Viewer() const { return viewer_; }
  void SetViewer(TrpViewer* Value);
  TObject* Preview() const { return preview_; }
  void SetPreview(TObject* Value) { preview_ = Value; }
  bool Completed() const { return completed_; }
  Integer ShownNodeCount() const { return shownNodeCount_; }
  TrpPopupMenuBase* OutlinePopupMenu() const { return popupMenu_.get(); }

  bool GetShowOutline() const { return Visible(); }
  void SetShowOutline(bool Value);
  void ToggleOutline();
  void AttachPopupMenu();
  void ExpandAll();
  void CollapseAll();
  void LanguageChanged(TrpOutlineDrawCommand* Command);
  void ClearOutline();
  void UpdateOutline(TrpPage* Page);
  void ScrollToPage(Integer PageNo);
  // The page number a tree node points to (0 for none).
  static Integer NodePageNo(const TTreeNode* Node);

 protected:
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void NodeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void NodeChange(TObject* Sender, TTreeNode* Node);
  void CreatePopupMenu();
  void SetMenuCaptions();
  void RebuildOutline(TrpOutlineDrawCommand* Command, Integer Count);
  void AddNodes(TrpOutlineNode* Parent, TTreeNode* TreeParent);
  void DisableHotTrack();
  void SendVisibility(bool Value);
  void GotoNodePage(TTreeNode* Node);
  void RunMenuItem(TObject* Sender);

  std::unique_ptr<TrpCommunicator, TObjectDeleter> communicator_;
  bool completed_ = false;
  Integer shownNodeCount_ = 0;
  std::unique_ptr<TrpPopupMenuBase, TObjectDeleter> popupMenu_;
  TObject* preview_ = nullptr;
  TrpViewer* viewer_ = nullptr;
  Integer updateCount_ = 0;
};
