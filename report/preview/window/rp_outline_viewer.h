// TrpOutlineViewer: a report's outline as a tree beside the page viewer.  Each tree node carries
// the absolute page number of its outline entry in Data; a click on a node (or selecting it) moves
// the viewer to that page.  While generation runs the tree only grows, and an unfinished outline
// ends with an empty node and a "...more..." node; the next update after completion removes the
// "...more..." node.  Visibility changes are announced as event 101 through the embedded
// communicator (one parameter, "Visible").
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/ui/common_controls/tree_view.h"

class TrpCommunicator;
class TrpOutlineDrawCommand;
struct TrpOutlineEntry;
using TrpOutlineEntryPtr = std::shared_ptr<const TrpOutlineEntry>;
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
  // Unless a node is selected, the first node (in tree order) of the page becomes the top item;
  // nothing when the page has none.  Found in the page index, not by walking the tree.
  void ScrollToPage(Integer PageNo);
  // The page number a tree node points to (0 for none).
  static Integer NodePageNo(const TTreeNode* Node);

 protected:
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A node that goes leaves the page index too.
  void Delete(TTreeNode* Node) override;

 private:
  void NodeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void NodeChange(TObject* Sender, TTreeNode* Node);
  void CreatePopupMenu();
  void SetMenuCaptions();
  void RebuildOutline(const TrpOutlineEntry& Root, Integer Count);
  void AddNodes(const TrpOutlineEntry& Parent, TTreeNode* TreeParent);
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
  // The entries last counted and how many lie below their root.
  TrpOutlineEntryPtr countedRoot_;
  Integer countedNodes_ = 0;
  // The first node in tree order of each page number (nodes of page 0 and below are not kept), so
  // that showing a page finds its node at once however long the outline is.
  std::unordered_map<Integer, TTreeNode*> pageNodes_;
};
