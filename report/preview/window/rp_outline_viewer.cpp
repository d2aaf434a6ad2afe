/*
 * Shows a report's outline as a tree and jumps the page viewer to a node's page when the node is
 * clicked or selected. UpdateOutline takes the outline entries a page carries and rebuilds the
 * tree only when they outnumber those already shown. AddNodes keeps each page number in its node
 * and fills the page-to-node map that ScrollToPage reads and Delete prunes. SetShowOutline applies
 * a change of visibility and announces it through the embedded communicator. ClearOutline forgets
 * the counts, so the next outline with entries builds afresh.
 */
#include "report/preview/window/rp_outline_viewer.h"

#include <cstdint>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/user/messages/message_ids.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_page.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/preview/viewer/rp_viewer.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "report/toolbar/rp_toolbar.h"

PR_IMPLEMENT_CLASS(TrpOutlineViewer)

namespace {

constexpr Integer kMsgHideOutline = 1041;
constexpr Integer kMsgShowOutline = 1042;
constexpr Integer kMsgExpandOutline = 1043;
constexpr Integer kMsgCollapseOutline = 1044;
constexpr Integer kMsgMoreOutline = 1045;

// The popup menu's entries, in order; their Tag is the position.
enum TOutlineMenuEntry { omToggle, omExpand, omCollapse };

// The entries below Entry, at every level.
Integer DescendantCount(const TrpOutlineEntry& Entry) {
  // Entry itself is not counted: a root with two children, one of them holding three leaves, gives
  // (1 + 3) + (1 + 0) = 5.
  Integer count = 0;
  for (const TrpOutlineEntryPtr& child : Entry.Children) count += 1 + DescendantCount(*child);
  return count;
}

// The outline viewer's embedded communicator: only the outline viewer frees it.
class TOutlineCommunicator : public TrpCommunicator {
 public:
  explicit TOutlineCommunicator(TrpOutlineViewer* OutlineViewer)
      : TrpCommunicator(nullptr), outlineViewer_(OutlineViewer) {}
  void BeforeDestruction() override {
    if (outlineViewer_->Communicator() == this)
      throw EDuvudiDuzoderError("TrpOutlineViewer.Notification: Do not try to free the embedded walkie talkie.");
    TrpCommunicator::BeforeDestruction();
  }

 private:
  TrpOutlineViewer* outlineViewer_;
};

}  // namespace

TrpOutlineViewer::TrpOutlineViewer(TComponent* AOwner) : TTreeView(AOwner) {
  SetCtl3D(false);
  SetBorderStyle(bsNone);
  SetDoubleBuffered(true);
  SetHotTrack(true);
  SetReadOnly(true);
  SetShowRoot(false);
  SetTabStop(false);
  // No label names it beside the page: a reader hears it by this name (the library has no message
  // for it).
  SetAccessibleName("Outline");
  // Both handlers are needed: OnChange follows a selection moved by keyboard, while a click on the
  // node already selected changes nothing and reaches only OnMouseDown.
  OnMouseDown.Bind(this, &TrpOutlineViewer::NodeMouseDown);
  OnChange.Bind(this, &TrpOutlineViewer::NodeChange);
  // The communicator has no owner component, so its life rests on communicator_ alone.
  communicator_.reset(new TOutlineCommunicator(this));
}

TrpOutlineViewer::~TrpOutlineViewer() {
  popupMenu_.reset();   // here, while the viewer still hears its free notification as itself
  communicator_.reset();   // cleared before it goes: while it is the viewer's it refuses to be freed
}

// The free notification moves from the old viewer to the new one, so that Notification can null
// viewer_ when that viewer is destroyed. Null just detaches.
void TrpOutlineViewer::SetViewer(TrpViewer* Value) {
  if (viewer_ != nullptr) viewer_->RemoveFreeNotification(this);
  viewer_ = Value;
  if (viewer_ == nullptr) return;
  viewer_->FreeNotification(this);
  viewer_->SetPopupMenu(nullptr);
}

void TrpOutlineViewer::Notification(TComponent* AComponent, TOperation Operation) {
  TTreeView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == viewer_) viewer_ = nullptr;
  // The menu is already being destroyed here, so the pointer is released; a reset would delete it
  // a second time.
  if (AComponent == popupMenu_.get()) popupMenu_.release();
}

void TrpOutlineViewer::WndProc(TMessage& Message) {
  // Double-clicks neither expand nor collapse, and a right click does not select.
  if (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDOWN) return;
  TTreeView::WndProc(Message);
}

// The node's data pointer holds the page number itself, not an address, and must never be
// dereferenced. 0 means no page.
Integer TrpOutlineViewer::NodePageNo(const TTreeNode* Node) {
  return Node == nullptr ? 0 : static_cast<Integer>(reinterpret_cast<std::intptr_t>(Node->Data()));
}

void TrpOutlineViewer::GotoNodePage(TTreeNode* Node) {
  const Integer page = NodePageNo(Node);
  if (page > 0 && viewer_ != nullptr) viewer_->GotoPage(page);
}

void TrpOutlineViewer::NodeMouseDown(TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
  TTreeNode* node = GetNodeAt(X, Y);
  // GetNodeAt alone is not enough: the hit test keeps a click beside the item, or on its expand
  // button, from turning the page.
  if (node != nullptr && GetHitTestInfoAt(X, Y).Contains(htOnItem)) GotoNodePage(node);
}

void TrpOutlineViewer::NodeChange(TObject*, TTreeNode* Node) { GotoNodePage(Node); }

void TrpOutlineViewer::ToggleOutline() { SetShowOutline(!Visible()); }

void TrpOutlineViewer::SetShowOutline(bool Value) {
  // A call that arrives while SetVisible is still at work is dropped. The count falls again right
  // after SetVisible, even on an exception, so the menu and the announcement below run with the
  // guard lifted; the viewer's display stays suspended until the method returns.
  if (updateCount_ > 0) return;
  ++updateCount_;
  if (viewer_ != nullptr) viewer_->SetDisplaySuspended(true);
  ScopeExit resume([this] {
    if (viewer_ != nullptr) viewer_->SetDisplaySuspended(false);
  });
  {
    ScopeExit countDown([this] { --updateCount_; });
    SetVisible(Value);
  }
  if (Value) AttachPopupMenu();
  SetMenuCaptions();
  SendVisibility(Value);
}

void TrpOutlineViewer::SendVisibility(bool Value) {
  TscParamList params;
  // The parameter is given this local's address, which is good only until the method returns; a
  // listener must not keep it.
  bool visible = Value;
  params.SetValuePointer(params.AddParam("Visible", sdtBoolean), &visible);
  communicator_->SendEventNotify(communicator_.get(), kEventOutlineVisibility, &params);
}

// The tree and the page viewer share one menu, and hiding the outline leaves it attached, so the
// page's menu can bring the outline back.
void TrpOutlineViewer::AttachPopupMenu() {
  if (popupMenu_ == nullptr) CreatePopupMenu();
  SetPopupMenu(popupMenu_.get());
  if (viewer_ != nullptr) viewer_->SetPopupMenu(popupMenu_.get());
}

void TrpOutlineViewer::CreatePopupMenu() {
  popupMenu_.reset(NewObject<TrpPopupMenuBase>(this));
  popupMenu_->SetImages(GetToolImageList());
  // Indexed by the entry's position, so the order must match TOutlineMenuEntry; null leaves the
  // toggle without an image.
  const char* images[] = {nullptr, "RPEXPANDOUTLINE", "RPCOLLAPSEOUTLINE"};
  for (Integer entry = omToggle; entry <= omCollapse; ++entry) {
    TrpTBTItem* item = popupMenu_->AddItem();
    item->SetTag(entry);
    if (images[entry] != nullptr) item->SetImageIndex(GetToolImageList()->GetImageIndex(images[entry]));
    item->OnClick.Bind(this, &TrpOutlineViewer::RunMenuItem);
  }
  SetMenuCaptions();
}

void TrpOutlineViewer::RunMenuItem(TObject* Sender) {
  switch (static_cast<TComponent*>(Sender)->Tag()) {
    case omToggle: ToggleOutline(); break;
    case omExpand: ExpandAll(); break;
    case omCollapse: CollapseAll(); break;
    default: break;
  }
}

void TrpOutlineViewer::SetMenuCaptions() {
  if (popupMenu_ == nullptr) return;
  TrpTBCustomItem* items = popupMenu_->Items();
  const bool visible = Visible();
  items->GetItem(omToggle)->SetCaption(LoadMessageText(visible ? kMsgHideOutline : kMsgShowOutline));
  items->GetItem(omExpand)->SetCaption(LoadMessageText(kMsgExpandOutline));
  items->GetItem(omCollapse)->SetCaption(LoadMessageText(kMsgCollapseOutline));
  items->GetItem(omExpand)->SetEnabled(visible);
  items->GetItem(omCollapse)->SetEnabled(visible);
}

void TrpOutlineViewer::ExpandAll() {
  Items()->BeginUpdate();
  ScopeExit end([this] { Items()->EndUpdate(); });
  FullExpand();
}

void TrpOutlineViewer::CollapseAll() {
  Items()->BeginUpdate();
  ScopeExit end([this] { Items()->EndUpdate(); });
  TTreeNode* first = Items()->GetFirstNode();
  if (first == nullptr) return;
  TTreeNode* second = first->GetNextSibling();
  // The blank second node is the spacer RebuildOutline puts before its closing line. With top
  // nodes "Sales", "" and that line, Sales counts as the single report and stays open.
  if (second != nullptr && !second->Text().empty()) {
    for (TTreeNode* node = first; node != nullptr; node = node->GetNextSibling()) node->Collapse(true);
    return;
  }
  // A single report node stays open: only its children close.
  for (Integer i = 0; i < first->Count(); ++i) first->Item(i)->Collapse(true);
}

void TrpOutlineViewer::LanguageChanged(TrpOutlineDrawCommand*) { SetMenuCaptions(); }

void TrpOutlineViewer::ClearOutline() {
  Items()->BeginUpdate();
  {
    ScopeExit end([this] { Items()->EndUpdate(); });
    Items()->Clear();
  }
  SetSelected(nullptr);
  shownNodeCount_ = 0;
  completed_ = false;
  countedRoot_.reset();
  // The menu is taken off the viewer and the tree before it is freed, so neither keeps a dangling
  // pointer. AttachPopupMenu makes a new one at the next show.
  if (viewer_ != nullptr) viewer_->SetPopupMenu(nullptr);
  SetPopupMenu(nullptr);
  popupMenu_.reset();
}

void TrpOutlineViewer::DisableHotTrack() {
  SetHotTrack(false);
  SetToolTips(false);
}

void TrpOutlineViewer::UpdateOutline(TrpPage* Page) {
  if (Page == nullptr) return;
  // A selection left from another page is dropped, which also lets ScrollToPage work again, since
  // it does nothing while a node is selected.
  if (Selected() != nullptr && NodePageNo(Selected()) != Page->AbsolutePageNo()) SetSelected(nullptr);
  auto* command = dynamic_cast<TrpOutlineDrawCommand*>(Page->GetOutlineDrawCommand());
  // The tree as the frozen entries the pages share: no nodes are made for the page shown, and the
  // entries shown last time (every page of a finished outline shares them) are not counted again.
  const TrpOutlineEntryPtr root = command != nullptr ? command->OutlineEntries() : nullptr;
  if (root == nullptr) return;
  completed_ = command->Completed();
  // Identity is enough to skip the count: countedRoot_ keeps the entries alive, so their address
  // cannot pass to another outline.
  if (root != countedRoot_) {
    countedRoot_ = root;
    countedNodes_ = DescendantCount(*root);
  }
  // The tree only grows: with 5 entries shown, a page carrying 8 rebuilds it, and going back to
  // the page with 5 leaves all 8 in place.
  if (shownNodeCount_ < countedNodes_) {
    RebuildOutline(*root, countedNodes_);
    return;
  }
  // Reached when nothing was added. If the tree was built from an unfinished outline of the same
  // size, its closing line is still there and goes now.
  if (!completed_) return;
  if (root->Children.empty() || root->Children[0]->NodeType == ntNoOutline) DisableHotTrack();
  const auto& top = Items()->TopLevel();
  if (!top.empty() && top.back()->Text() == LoadMessageText(kMsgMoreOutline)) Items()->Delete(top.back());
}

// Root gets no node; its children become the top level. completed_ must be set before the call, as
// it decides on the closing lines.
void TrpOutlineViewer::RebuildOutline(const TrpOutlineEntry& Root, Integer Count) {
  Items()->BeginUpdate();
  ScopeExit end([this] { Items()->EndUpdate(); });
  Items()->Clear();
  AddNodes(Root, nullptr);
  FullExpand();
  // The two closing lines stay out of the count. With 5 entries the tree holds 7 nodes, and
  // counting 7 would hide the growth to 6.
  shownNodeCount_ = Count;
  if (Count > 0 && !completed_) {
    Items()->Add(nullptr, "");
    Items()->Add(nullptr, LoadMessageText(kMsgMoreOutline));
  }
  if (Count == 1 && completed_) DisableHotTrack();
}

void TrpOutlineViewer::AddNodes(const TrpOutlineEntry& Parent, TTreeNode* TreeParent) {
  for (const TrpOutlineEntryPtr& entry : Parent.Children) {
    void* page = reinterpret_cast<void*>(static_cast<std::intptr_t>(entry->PageReference));
    TTreeNode* added = Items()->AddChildObject(TreeParent, entry->Caption, page);
    // Nodes come in tree order: the first one of a page is the one its page scrolls to.
    if (entry->PageReference > 0) pageNodes_.emplace(entry->PageReference, added);
    AddNodes(*entry, added);
  }
}

void TrpOutlineViewer::ScrollToPage(Integer PageNo) {
  // A node the user selected on this page stays where it is in view.
  if (Selected() != nullptr) return;
  const auto found = pageNodes_.find(PageNo);
  if (found == pageNodes_.end()) return;
  Items()->BeginUpdate();
  ScopeExit end([this] { Items()->EndUpdate(); });
  SetTopItem(found->second);
}

void TrpOutlineViewer::Delete(TTreeNode* Node) {
  const auto found = pageNodes_.find(NodePageNo(Node));
  // The node must match as well as the page: if two nodes lead to page 3, deleting the second must
  // not unmap the first. Erasing the mapped one keeps ScrollToPage from using a deleted node.
  if (found != pageNodes_.end() && found->second == Node) pageNodes_.erase(found);
  TTreeView::Delete(Node);
}
