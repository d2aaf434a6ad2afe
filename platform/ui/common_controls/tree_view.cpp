/*
 * Keeps a tree of nodes in memory and copies it into a tree view window whenever one exists, so
 * that nodes can be built and changed without a window. Setters store a value in the node and then
 * push it to the node's item; insertion and creation of the window both go through Mirror, which
 * stores the node's address in the item. Notifications find the node again by that address and
 * become the overridable Can... and event methods. Selection and top node are read from the
 * window, and saved in the tree while there is none. Item handles live no longer than their
 * window, so DestroyWnd forgets them and CreateWnd makes new ones.
 */
#include "platform/ui/common_controls/tree_view.h"

#include <algorithm>
#include <cassert>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TTreeNode)
PR_IMPLEMENT_CLASS(TTreeNodes)
PR_IMPLEMENT_CLASS(TCustomTreeView)
PR_PUBLISH(TTreeView) {
  // The default matches the initial value of borderStyle_, so change the two together.
  p.Property("BorderStyle", &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle).Default(bsSingle);
}

namespace {

// SetTimer, KillTimer and the WM_TIMER test in WndProc must all use this one id.
constexpr UINT_PTR kTreeChangeTimer = 1;

}  // namespace

// --- TTreeNode ---

TTreeNode::TTreeNode(TTreeNodes* AOwner, TTreeNode* AParent) : owner_(AOwner), parent_(AParent) {}

TTreeNode::~TTreeNode() = default;

TCustomTreeView* TTreeNode::TreeView() const { return owner_->Owner(); }

// Counts the ancestors, so a top-level node is at level 0 and its child at level 1.
int TTreeNode::Level() const {
  int level = 0;
  for (TTreeNode* up = parent_; up != nullptr; up = up->parent_) ++level;
  return level;
}

// Walks from the first node, so the cost grows with the position. With top-level nodes A and B and
// A's children A1 and A2, the walk to B passes A, A1 and A2 and gives 3.
int TTreeNode::AbsoluteIndex() const {
  int index = 0;
  for (TTreeNode* node = owner_->GetFirstNode(); node != nullptr && node != this; node = node->GetNext()) ++index;
  return index;
}

// Relies on index_ being the node's true place in the sibling list, which Renumber restores after
// each insertion and deletion.
TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& siblings = owner_->SiblingsOf(parent_);
  const std::size_t at = std::size_t(index_) + 1;
  return at < siblings.size() ? siblings[at] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  return index_ > 0 ? owner_->SiblingsOf(parent_)[std::size_t(index_ - 1)] : nullptr;
}

// Goes down to the first child if there is one; otherwise climbs until some ancestor, or the node
// itself, has a next sibling. With top-level nodes A and B and A2 the last child of A, A2 has no
// sibling after it, so the loop moves to A and returns B.
TTreeNode* TTreeNode::GetNext() const {
  if (!children_.empty()) return children_.front();
  for (const TTreeNode* node = this; node != nullptr; node = node->parent_)
    if (TTreeNode* next = node->GetNextSibling()) return next;
  return nullptr;
}

// Looks at ancestors of any depth, not just the direct parent. The node itself does not count, and
// nullptr gives false because the loop stops before comparing it.
bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
  for (TTreeNode* up = parent_; up != nullptr; up = up->parent_)
    if (up == Value) return true;
  return false;
}

UINT TTreeNode::StateBits() const {
  UINT state = cut_ ? TVIS_CUT : 0;
  // The overlay number sits in bits 8 to 11 of the state. Index 0 becomes 0x100 and index 2
  // becomes 0x300; -1 leaves the bits at zero, meaning no overlay. Indexes 0 to 14 fit in
  // TVIS_OVERLAYMASK.
  if (overlayIndex_ >= 0) state |= UINT(overlayIndex_ + 1) << 8;   // overlay numbers start at 1
  return state;
}

void TTreeNode::Push(UINT Mask) const {
  // Without an item the field alone holds the value; Mirror reads it when the item is made.
  if (item_ == nullptr) return;
  TVITEMA record{};
  // All fields are filled in below, but the window takes only those the mask names, so each setter
  // changes just its own part of the item.
  record.mask = Mask | TVIF_HANDLE;
  record.hItem = item_;
  record.pszText = const_cast<char*>(text_.c_str());
  record.iImage = imageIndex_;
  record.iSelectedImage = selectedIndex_;
  record.cChildren = hasChildren_ ? 1 : 0;
  record.state = StateBits();
  // The state mask keeps this write to the cut and overlay bits. Without that limit, pushing
  // TVIF_STATE would also overwrite the item's expanded and selected bits.
  record.stateMask = TVIS_CUT | TVIS_OVERLAYMASK;
  TreeView()->Send(TVM_SETITEMA, 0, LPARAM(&record));
}

void TTreeNode::SetText(const AnsiString& Value) {
  text_ = Value;
  Push(TVIF_TEXT);
}

void TTreeNode::SetImageIndex(int Value) {
  imageIndex_ = Value;
  Push(TVIF_IMAGE);
}

void TTreeNode::SetSelectedIndex(int Value) {
  selectedIndex_ = Value;
  Push(TVIF_SELECTEDIMAGE);
}

void TTreeNode::SetOverlayIndex(int Value) {
  overlayIndex_ = Value;
  Push(TVIF_STATE);
}

void TTreeNode::SetHasChildren(bool Value) {
  hasChildren_ = Value;
  Push(TVIF_CHILDREN);
}

void TTreeNode::SetCut(bool Value) {
  cut_ = Value;
  Push(TVIF_STATE);
}

bool TTreeNode::DropTarget() const { return item_ != nullptr && TreeView()->DropTarget() == this; }

// Turning the mark off clears it only if this node holds it, since the window has a single drop
// target and another node's mark must stay.
void TTreeNode::SetDropTarget(bool Value) {
  if (Value) TreeView()->SetDropTarget(this);
  else if (DropTarget()) TreeView()->SetDropTarget(nullptr);
}

bool TTreeNode::Selected() const { return item_ != nullptr && TreeView()->Selected() == this; }

// As with the drop target, passing false on a node that is not selected leaves the selection of
// another node alone.
void TTreeNode::SetSelected(bool Value) {
  if (Value) TreeView()->SetSelected(this);
  else if (Selected()) TreeView()->SetSelected(nullptr);
}

// Concerns expansion only: a node scrolled out of the window still counts as visible, and a
// top-level node is visible at all times.
bool TTreeNode::IsVisible() const {
  for (TTreeNode* up = parent_; up != nullptr; up = up->parent_)
    if (!up->expanded_) return false;
  return true;
}

void TTreeNode::SetExpanded(bool Value) {
  // Setting the state the node already has asks no permission and raises no event.
  if (Value == expanded_) return;
  TreeView()->RunExpand(this, Value);
}

// The parent is expanded before its children, so children that an expansion handler adds are there
// for the loop. The loop goes by index and rereads the size because such handlers can grow the
// vector, which would invalidate an iterator.
void TTreeNode::Expand(bool Recurse) {
  SetExpanded(true);
  if (Recurse)
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Expand(true);
}

// Works from the deepest level upwards, so descendants are already collapsed when this node's own
// collapse is asked for.
void TTreeNode::Collapse(bool Recurse) {
  if (Recurse)
    for (TTreeNode* child : children_) child->Collapse(true);
  SetExpanded(false);
}

void TTreeNode::MakeVisible() {
  if (item_ != nullptr) TreeView()->Send(TVM_ENSUREVISIBLE, 0, LPARAM(item_));
}

bool TTreeNode::EditText() { return item_ != nullptr && TreeView()->Send(TVM_EDITLABELA, 0, LPARAM(item_)) != 0; }

void TTreeNode::EndEdit(bool Cancel) {
  if (item_ != nullptr) TreeView()->Send(TVM_ENDEDITLABELNOW, Cancel ? 1 : 0);
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
  TRect rect{};
  if (item_ == nullptr) return rect;
  // TVM_GETITEMRECT takes the item handle from the start of the same rectangle it fills in, so the
  // handle has to be stored there before the call.
  PutItemRectItem(rect, item_);
  // A zero reply means no rectangle was given; the handle bytes are still in rect then and must
  // not be returned as coordinates.
  if (TreeView()->Send(TVM_GETITEMRECT, TextOnly ? 1 : 0, LPARAM(&rect)) == 0) rect = TRect{};
  return rect;
}

void TTreeNode::Delete() { owner_->Delete(this); }

// Deletes from the back, so no remaining sibling needs a new index. The hasChildren_ flag is
// cleared here because TTreeNodes::Delete does not touch it.
void TTreeNode::DeleteChildren() {
  while (!children_.empty()) owner_->Delete(children_.back());
  hasChildren_ = false;
  Push(TVIF_CHILDREN);
}

// --- TTreeNodes ---

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : owner_(AOwner) {}

TTreeNodes::~TTreeNodes() { Clear(); }

// Steps through the tree in order. An index past the end gives nullptr, and zero or a negative
// index gives the first node.
TTreeNode* TTreeNodes::Item(int Index) const {
  TTreeNode* node = GetFirstNode();
  for (int i = 0; node != nullptr && i < Index; ++i) node = node->GetNext();
  return node;
}

// The reverse of item_: the item's lParam holds the node address that Mirror put there. Without a
// window, or if the window does not know the item, the result is nullptr.
TTreeNode* TTreeNodes::NodeOf(HTREEITEM Item) const {
  if (Item == nullptr || !owner_->HandleAllocated()) return nullptr;
  TVITEMA record{};
  record.mask = TVIF_PARAM;
  record.hItem = Item;
  return owner_->Send(TVM_GETITEMA, 0, LPARAM(&record)) ? reinterpret_cast<TTreeNode*>(record.lParam) : nullptr;
}

// Makes the item for Node and then, recursively, for its subtree. The parent must have its item
// already, since the new item is hung under the parent's handle; top-level nodes go under
// TVI_ROOT.
void TTreeNodes::Mirror(TTreeNode* Node, HTREEITEM After) {
  TVINSERTSTRUCTA insert{Node->parent_ != nullptr ? Node->parent_->item_ : TVI_ROOT, After, {}};
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM | TVIF_STATE;
  insert.item.pszText = const_cast<char*>(Node->text_.c_str());
  insert.item.iImage = Node->imageIndex_;
  insert.item.iSelectedImage = Node->selectedIndex_;
  // A node gets its expand button either from real children or from the flag alone, which lets a
  // node announce children that are only added when it is expanded.
  insert.item.cChildren = Node->hasChildren_ || !Node->children_.empty() ? 1 : 0;
  // This address is the link that NodeOf and the notification handlers follow, so an item must not
  // outlive its node.
  insert.item.lParam = LPARAM(Node);
  insert.item.state = Node->StateBits();
  insert.item.stateMask = TVIS_CUT | TVIS_OVERLAYMASK;
  Node->item_ = reinterpret_cast<HTREEITEM>(owner_->Send(TVM_INSERTITEMA, 0, LPARAM(&insert)));
  // Children are in order, so each one is appended after the one before it.
  for (TTreeNode* child : Node->children_) Mirror(child, TVI_LAST);
  // An expanded node shows expanded again, quietly: its children are there already.
  if (Node->expanded_ && Node->item_ != nullptr) {
    TVITEMA state{};
    state.mask = TVIF_STATE | TVIF_HANDLE;
    state.hItem = Node->item_;
    state.state = TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    state.stateMask = TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    owner_->Send(TVM_SETITEMA, 0, LPARAM(&state));
  }
}

// Clears the handles of the whole subtree without sending anything to the window, so that later
// setters and deletions do not use handles that are gone.
void TTreeNodes::Forget(TTreeNode* Node) {
  Node->item_ = nullptr;
  for (TTreeNode* child : Node->children_) Forget(child);
}

// Siblings before From keep their index. After inserting at 1 in a list of three, only places 1, 2
// and 3 are written again.
void TTreeNodes::Renumber(std::vector<TTreeNode*>& Siblings, std::size_t From) {
  for (std::size_t i = From; i < Siblings.size(); ++i) Siblings[i]->index_ = int(i);
}

TTreeNode* TTreeNodes::InsertAt(TTreeNode* Parent, int Position, const AnsiString& S, void* Ptr) {
  auto& siblings = SiblingsOf(Parent);
  // An out-of-range place is moved to the nearest valid one: 5 among three siblings becomes 3,
  // which appends.
  Position = std::clamp(Position, 0, int(siblings.size()));
  auto* node = new TTreeNode(this, Parent);
  node->text_ = S;
  node->data_ = Ptr;
  siblings.insert(siblings.begin() + Position, node);
  // Must come before anything that can run a handler or walk the tree, since sibling lookups trust
  // index_.
  Renumber(siblings, std::size_t(Position));
  ++count_;
  if (Parent != nullptr && !Parent->hasChildren_) Parent->SetHasChildren(true);
  // A node under a parent that has no item stays in memory only. Otherwise its item goes first or
  // directly after the item of its previous sibling, so that window and vector keep the same
  // order.
  if (owner_->HandleAllocated() && (Parent == nullptr || Parent->item_ != nullptr))
    Mirror(node, Position == 0 ? TVI_FIRST : siblings[std::size_t(Position - 1)]->item_);
  return node;
}

// Sibling only selects the list to append to, through its parent; the new node goes to the end of
// it, not next to Sibling.
TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const AnsiString& S) { return AddObject(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const AnsiString& S, void* Ptr) {
  TTreeNode* parent = Sibling != nullptr ? Sibling->parent_ : nullptr;
  return InsertAt(parent, int(SiblingsOf(parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const AnsiString& S) {
  return InsertAt(Sibling != nullptr ? Sibling->parent_ : nullptr, 0, S, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const AnsiString& S) { return AddChildObject(Parent, S, nullptr); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const AnsiString& S, void* Ptr) {
  return InsertAt(Parent, int(SiblingsOf(Parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const AnsiString& S) { return InsertAt(Parent, 0, S, nullptr); }

// The new node takes Sibling's place and pushes it one further. Without a sibling there is nothing
// to stand before, so the node is appended to the top level.
TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const AnsiString& S) {
  if (Sibling == nullptr) return Add(nullptr, S);
  return InsertAt(Sibling->parent_, Sibling->Index(), S, nullptr);
}

// Removes the subtree bottom up. The tree's Delete hook runs while the node is still linked and
// readable, and the object is freed last, because the window may send notifications carrying its
// address while its item is being deleted.
void TTreeNodes::Delete(TTreeNode* Node) {
  if (Node == nullptr) return;
  while (!Node->children_.empty()) Delete(Node->children_.back());
  owner_->Delete(Node);
  // The saved pointers are used again when a window is created, so they must not keep pointing at
  // a freed node.
  if (owner_->savedSelection_ == Node) owner_->savedSelection_ = nullptr;
  if (owner_->savedTop_ == Node) owner_->savedTop_ = nullptr;
  auto& siblings = SiblingsOf(Node->parent_);
  assert(siblings[std::size_t(Node->index_)] == Node);
  siblings.erase(siblings.begin() + Node->index_);
  // The node's index_ still holds its old place, which is now that of its former next sibling, so
  // numbering resumes there.
  Renumber(siblings, std::size_t(Node->index_));
  --count_;
  if (Node->item_ != nullptr && owner_->HandleAllocated()) owner_->Send(TVM_DELETEITEM, 0, LPARAM(Node->item_));
  FreeObject(Node);
}

// The window's items go at once, so the caret does not wander from node to node (each move a
// change event) while they are deleted one by one.
void TTreeNodes::Clear() {
  // Order matters here: the window drops its items while the nodes they point to still exist, then
  // Forget clears the handles, so the Delete calls that follow send no TVM_DELETEITEM for items
  // already gone.
  BeginUpdate();
  if (owner_->HandleAllocated()) owner_->Send(TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
  for (TTreeNode* node : top_) Forget(node);
  while (!top_.empty()) Delete(top_.back());
  EndUpdate();
}

// Calls nest: only the step from 0 to 1 turns drawing off, and only the step back to 0 turns it
// on. A Clear inside a caller's own update therefore leaves drawing off until the caller's
// EndUpdate.
void TTreeNodes::BeginUpdate() {
  if (updateCount_++ == 0 && owner_->HandleAllocated()) owner_->Send(WM_SETREDRAW, 0);
}

void TTreeNodes::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go below zero.
  if (updateCount_ > 0 && --updateCount_ == 0 && owner_->HandleAllocated()) owner_->Send(WM_SETREDRAW, 1);
}

// --- TCustomTreeView ---

TCustomTreeView::TCustomTreeView(TComponent* AOwner) : TWinControl(AOwner), nodes_(std::make_unique<TTreeNodes>(this)) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TCustomTreeView::~TCustomTreeView() {
  keepNodes_ = false;
  // Clearing in the destructor body lets deletion still use OnDeletion and the saved pointers; as
  // members declared after nodes_, they are destroyed before it. A descendant's override of Delete
  // is no longer reached at this point.
  nodes_->Clear();
}

LRESULT TCustomTreeView::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const {
  return SendMessageA(const_cast<TCustomTreeView*>(this)->Handle(), Msg, WParam, LParam);
}

// styleBits_ is the lasting copy, which the style properties read and CreateParams puts into each
// new window. A window that already exists has just this one bit changed in its current style, so
// its other bits stay as they are.
void TCustomTreeView::SetStyleBit(DWORD Bit, bool On) {
  const DWORD bits = On ? styleBits_ | Bit : styleBits_ & ~Bit;
  if (bits == styleBits_) return;
  styleBits_ = bits;
  if (HandleAllocated()) {
    const DWORD style = DWORD(GetWindowLongPtrA(Handle(), GWL_STYLE));
    SetWindowLongPtrA(Handle(), GWL_STYLE, LONG_PTR(On ? style | Bit : style & ~Bit));
    InvalidateRect(Handle(), nullptr, TRUE);
  }
}

// The window owns the selection while it exists; savedSelection_ stands in for it between windows.
TTreeNode* TCustomTreeView::Selected() const {
  if (!HandleAllocated()) return savedSelection_;
  return nodes_->NodeOf(reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CARET)));
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
  if (!HandleAllocated()) {
    savedSelection_ = Value;
    return;
  }
  // A null handle clears the selection.
  Send(TVM_SELECTITEM, TVGN_CARET, LPARAM(Value != nullptr ? Value->item_ : nullptr));
}

TTreeNode* TCustomTreeView::DropTarget() const {
  if (!HandleAllocated()) return nullptr;
  return nodes_->NodeOf(reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_DROPHILITE)));
}

void TCustomTreeView::SetDropTarget(TTreeNode* Value) {
  if (HandleAllocated()) Send(TVM_SELECTITEM, TVGN_DROPHILITE, LPARAM(Value != nullptr ? Value->item_ : nullptr));
}

TTreeNode* TCustomTreeView::TopItem() const {
  if (!HandleAllocated()) return savedTop_;
  return nodes_->NodeOf(reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE)));
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
  if (!HandleAllocated()) {
    savedTop_ = Value;
    return;
  }
  // Some item has to be first in the window, so nullptr is ignored here, though without a window
  // it clears the saved node.
  if (Value != nullptr) Send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, LPARAM(Value->item_));
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) const {
  if (!HandleAllocated()) return nullptr;
  TVHITTESTINFO hit{TPoint{X, Y}, 0, nullptr};
  Send(TVM_HITTEST, 0, LPARAM(&hit));
  // The whole row counts as the node, including its indent, its button and the space to the right
  // of the text.
  return (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)) != 0
             ? nodes_->NodeOf(hit.hItem)
             : nullptr;
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) const {
  THitTests tests;
  if (!HandleAllocated()) return tests;
  TVHITTESTINFO hit{TPoint{X, Y}, 0, nullptr};
  Send(TVM_HITTEST, 0, LPARAM(&hit));
  const struct {
    UINT flag;
    THitTest test;
  } map[] = {{TVHT_ABOVE, htAbove},           {TVHT_BELOW, htBelow},         {TVHT_NOWHERE, htNowhere},
             {TVHT_ONITEMBUTTON, htOnButton}, {TVHT_ONITEMICON, htOnIcon},   {TVHT_ONITEMINDENT, htOnIndent},
             {TVHT_ONITEMLABEL, htOnLabel},   {TVHT_ONITEMRIGHT, htOnRight}, {TVHT_TOLEFT, htToLeft},
             {TVHT_TORIGHT, htToRight}};
  for (const auto& m : map)
    if ((hit.flags & m.flag) != 0) tests.Include(m.test);
  // TVHT_ONITEM combines several flags, so it is tested apart from the map: a hit on the text
  // gives both htOnLabel and htOnItem.
  if ((hit.flags & TVHT_ONITEM) != 0) tests.Include(htOnItem);
  return tests;
}

bool TCustomTreeView::IsEditing() const { return HandleAllocated() && Send(TVM_GETEDITCONTROL) != 0; }

void TCustomTreeView::FullExpand() {
  // Goes by index with the size read each time, because expansion handlers may add top-level nodes
  // during the loop; those are expanded too.
  for (std::size_t i = 0; i < nodes_->top_.size(); ++i) nodes_->top_[i]->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* node : nodes_->top_) node->Collapse(true);
}

int TCustomTreeView::Indent() const { return HandleAllocated() ? int(Send(TVM_GETINDENT)) : indent_; }

void TCustomTreeView::SetIndent(int Value) {
  indent_ = Value;
  if (HandleAllocated()) Send(TVM_SETINDENT, WPARAM(Value));
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
  images_ = Value;
  if (HandleAllocated()) Send(TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(images_ != nullptr ? images_->Handle() : nullptr));
}

// The path for expanding and collapsing in code: ask, record the new state, move the window's
// item, then report. A refusal leaves everything unchanged, and a node without an item still goes
// through the questions and events.
void TCustomTreeView::RunExpand(TTreeNode* Node, bool Expanding) {
  if (Expanding ? !CanExpand(Node) : !CanCollapse(Node)) return;
  Node->expanded_ = Expanding;
  if (Node->item_ != nullptr) {
    // Makes CNNotify ignore the expansion notifications this message may cause; otherwise the
    // question and the event would run twice. Selection notifications do not look at the flag and
    // are handled as usual.
    expandingInCode_ = true;
    Send(TVM_EXPAND, Expanding ? TVE_EXPAND : TVE_COLLAPSE, LPARAM(Node->item_));
    expandingInCode_ = false;
  }
  if (Expanding) Expand(Node);
  else Collapse(Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
  bool allow = true;
  if (OnExpanding) OnExpanding(this, Node, allow);
  return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
  if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
  bool allow = true;
  if (OnCollapsing) OnCollapsing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
  if (OnCollapsed) OnCollapsed(this, Node);
}

bool TCustomTreeView::CanChange(TTreeNode* Node) {
  bool allow = true;
  if (OnChanging) OnChanging(this, Node, allow);
  return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
  if (OnChange) OnChange(this, Node);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
  // A read-only tree refuses at once, and OnEditing is not asked.
  bool allow = !ReadOnly();
  if (allow && OnEditing) OnEditing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Edit(const TVITEMA& Item) {
  TTreeNode* node = reinterpret_cast<TTreeNode*>(Item.lParam);
  // The window sends a null text when the edit was cancelled; the node then keeps its old text and
  // OnEdited does not run.
  if (node == nullptr || Item.pszText == nullptr) return;
  // A copy, so that the handler can change it. SetText then pushes the final text to the item,
  // which is needed because the notification's result stays 0 and the window does not take the
  // typed text by itself.
  AnsiString text = Item.pszText;
  if (OnEdited) OnEdited(this, node, text);
  node->SetText(text);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
  if (OnDeletion) OnDeletion(this, Node);
}

void TCustomTreeView::DeliverChange() {
  // The pending flag and the timer are cleared before the event runs, so a handler that changes
  // the selection again can start a new delay without having it cancelled here.
  changePending_ = false;
  if (HandleAllocated()) KillTimer(Handle(), kTreeChangeTimer);
  // Reports the selection as it is now, not the node of the notification that started the delay.
  Change(Selected());
  AnnounceSelected();
}

// The accessible item numbers are places in this list. It is built anew for each question, so a
// number holds only until a node is added, deleted, expanded or collapsed.
std::vector<TTreeNode*> TCustomTreeView::ShownNodes() const {
  std::vector<TTreeNode*> shown;
  for (TTreeNode* node = nodes_->GetFirstNode(); node != nullptr; node = node->GetNext())
    if (node->IsVisible()) shown.push_back(node);
  return shown;
}

void TCustomTreeView::AnnounceSelected() {
  if (!HandleAllocated()) return;
  if (const Integer index = FocusedAccessibleItem(); index >= 0) NotifyItemFocus(WindowHandle(), std::size_t(index));
}

// Gives -1 without keyboard focus, without a selection, or when the selected node lies under a
// collapsed ancestor and so is not in the list.
Integer TCustomTreeView::FocusedAccessibleItem() {
  if (!Focused() || Selected() == nullptr) return -1;
  const std::vector<TTreeNode*> shown = ShownNodes();
  const auto at = std::find(shown.begin(), shown.end(), Selected());
  return at != shown.end() ? Integer(at - shown.begin()) : -1;
}

Integer TCustomTreeView::AccessibleItemCount() { return Integer(ShownNodes().size()); }

bool TCustomTreeView::DescribeAccessibleItem(Integer Index, TAccItem& Item) {
  const std::vector<TTreeNode*> shown = ShownNodes();
  if (Index < 0 || std::size_t(Index) >= shown.size()) return false;
  const TTreeNode* node = shown[std::size_t(Index)];
  TAccDescription& d = Item.Description;
  d.Role = ROLE_SYSTEM_OUTLINEITEM;
  d.Name = Cp874ToUtf16(node->Text());
  d.State = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (node->Selected()) d.State |= STATE_SYSTEM_SELECTED | (Focused() ? STATE_SYSTEM_FOCUSED : 0);
  // Only a node that has children or claims to have them gets an expanded or collapsed state; a
  // plain leaf reports neither.
  if (node->Count() > 0 || node->HasChildren())
    d.State |= node->Expanded() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
  Item.Bounds = node->DisplayRect(false);
  return true;
}

void TCustomTreeView::CNNotify(TMessage& Message) {
  // Each notification structure read here begins with an NMHDR, so the code can be read first and
  // the pointer then cast to the type that belongs to it.
  const auto* header = reinterpret_cast<const NMHDR*>(Message.LParam);
  const auto* tree = reinterpret_cast<const NMTREEVIEWA*>(Message.LParam);
  // Zero lets the window go ahead; the asking notifications below set 1 to refuse.
  Message.Result = 0;
  switch (header->code) {
    case TVN_ITEMEXPANDINGA: {
      // RunExpand has already asked, so the window is simply allowed to proceed.
      if (expandingInCode_) return;
      TTreeNode* node = reinterpret_cast<TTreeNode*>(tree->itemNew.lParam);
      const bool expanding = tree->action == TVE_EXPAND;
      Message.Result = (expanding ? CanExpand(node) : CanCollapse(node)) ? 0 : 1;
      return;
    }
    case TVN_ITEMEXPANDEDA: {
      if (expandingInCode_) return;
      TTreeNode* node = reinterpret_cast<TTreeNode*>(tree->itemNew.lParam);
      // The state is recorded before the event runs, so handlers see the new value, as they do in
      // RunExpand.
      node->expanded_ = tree->action == TVE_EXPAND;
      if (node->expanded_) Expand(node);
      else Collapse(node);
      return;
    }
    case TVN_SELCHANGINGA:
      Message.Result = CanChange(reinterpret_cast<TTreeNode*>(tree->itemNew.lParam)) ? 0 : 1;
      return;
    case TVN_SELCHANGEDA:
      if (changeDelay_ == 0) return DeliverChange();
      changePending_ = true;
      // Setting a timer with the same id replaces the running one, so quick changes merge. With a
      // delay of 200, changes at 0 and 100 ms give one event at about 300 ms.
      SetTimer(Handle(), kTreeChangeTimer, changeDelay_, nullptr);
      return;
    case TVN_BEGINLABELEDITA: {
      const auto* info = reinterpret_cast<const NMTVDISPINFOA*>(Message.LParam);
      Message.Result = CanEdit(reinterpret_cast<TTreeNode*>(info->item.lParam)) ? 0 : 1;
      return;
    }
    case TVN_ENDLABELEDITA: Edit(reinterpret_cast<const NMTVDISPINFOA*>(Message.LParam)->item); return;
  }
}

void TCustomTreeView::DoContextPopup(TPoint MousePos, bool& Handled) {
  // A negative X skips the hit test and leaves the selection alone. Otherwise the node is selected
  // before the inherited call, so the popup handling already sees the new selection.
  if (rightClickSelect_ && MousePos.X >= 0) {
    if (TTreeNode* node = GetNodeAt(MousePos.X, MousePos.Y)) SetSelected(node);
  }
  inherited::DoContextPopup(MousePos, Handled);
}

void TCustomTreeView::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_NOTIFY) return CNNotify(Message);
  inherited::Dispatch(Message);
}

void TCustomTreeView::WndProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == kTreeChangeTimer) {
    // A tick still waiting in the queue when the change was delivered finds the flag cleared and
    // does nothing.
    if (changePending_) DeliverChange();
    return;
  }
  inherited::WndProc(Message);
}

void TCustomTreeView::CreateParams(TCreateParams& Params) {
  // The window class is registered before CreateSubClass refers to it by name.
  RegisterTreeViewClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, kTreeViewClassName);
  Params.Style |= styleBits_;
  if (borderStyle_ != bsSingle) return;
  if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
  else Params.Style |= WS_BORDER;
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  // The frame is chosen in CreateParams, so an existing window has to be made again to show it.
  RecreateWndIfAllocated();
}

// The kept nodes come back into the new window with their states, the selection and top node too.
void TCustomTreeView::CreateWnd() {
  inherited::CreateWnd();
  Send(TVM_SETINDENT, WPARAM(indent_));
  if (images_ != nullptr) Send(TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(images_->Handle()));
  // Items must exist before the selection and top node can be restored through their handles.
  for (TTreeNode* node : nodes_->top_) nodes_->Mirror(node, TVI_LAST);
  // The exchange empties the saved pointer before the call, so it holds nothing while the window
  // is the source of the selection.
  if (savedSelection_ != nullptr) SetSelected(std::exchange(savedSelection_, nullptr));
  // Restored last, because selecting a node can scroll the tree and move a top node set earlier.
  if (savedTop_ != nullptr) SetTopItem(std::exchange(savedTop_, nullptr));
}

void TCustomTreeView::DestroyWnd() {
  // The indent, selection and top node are read while the window can still answer.
  indent_ = Indent();
  if (keepNodes_) {
    savedSelection_ = Selected();
    savedTop_ = TopItem();
    for (TTreeNode* node : nodes_->top_) nodes_->Forget(node);
  } else {
    // With the window still there, its items are deleted along with the nodes, and the deletion
    // event runs for each node.
    nodes_->Clear();
  }
  inherited::DestroyWnd();
}
