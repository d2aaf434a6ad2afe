/*
 * Puts the inner shell tree inside a container that publishes the tree's properties, raises its
 * events again under the container's name and keeps the container's scroll bars level with the
 * tree's native ones. Events travel outward through handlers that RouteInnerEvents installs in the
 * constructor. Scrolling travels inward, from the container's bar through ScrollContent to the
 * tree's window, and the position the tree reached is handed back. Item lists returned for a node
 * are fresh clones that the caller frees.
 */
#include "controls/foundation/controls/kx_control_publishing.h"
#include "controls/shell/tree/kx_shell_tree_container.h"

#include <utility>
#include <vector>

#include "controls/foundation/container/kx_container_publishing.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/looks/kx_painter.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "controls/shell/kx_shell_paths.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"
#include "platform/window_classes/common_controls/tree_view_window.h"

PR_IMPLEMENT_CLASS(TkxInnerShellTreeView)
PR_IMPLEMENT_CLASS(TkxCustomShellTreeView)

PR_PUBLISH(TkxShellTreeView) {
  using E = TkxCustomShellTreeView;
  PublishAlign(p);
  PublishAnchors(p);
  p.Property("AutoExpand", &E::AutoExpand, &E::SetAutoExpand).Default(false);
  p.Property("ChangeDelay", &E::ChangeDelay, &E::SetChangeDelay).Default(0);
  PublishConstraints(p);
  p.Property("DragDropSettings", &E::DragDropSettings, &E::SetDragDropSettings);
  PublishEnabled(p);
  p.Property("HideSelection", &E::HideSelection, &E::SetHideSelection).Default(true);
  p.Property("Indent", &E::Indent, &E::SetIndent);
  p.Property("Options", &E::Options, &E::SetOptions);
  PublishParentColor(p, false);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  p.Property("RightClickSelect", &E::RightClickSelect, &E::SetRightClickSelect).Default(false);
  p.Property("Root", &E::Root, &E::SetRoot);
  p.Property("ShellListView", &E::ShellListView, &E::SetShellListView);
  p.Property("ShowButtons", &E::ShowButtons, &E::SetShowButtons).Default(true);
  PublishShowHint(p);
  p.Property("ShowInfoTips", &E::ShowInfoTips, &E::SetShowInfoTips).Default(false);
  p.Property("ShowLines", &E::ShowLines, &E::SetShowLines).Default(true);
  p.Property("ShowRoot", &E::ShowRoot, &E::SetShowRoot).Default(true);
  p.Property("StateImages", &E::StateImages, &E::SetStateImages);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  p.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  p.Property("TreeHotTrack", &E::TreeHotTrack, &E::SetTreeHotTrack).Default(false);
  PublishVisible(p);
  p.Property("OnAddFolder", &E::OnAddFolder);
  p.Property("OnChange", &E::OnChange);
  p.Property("OnChanging", &E::OnChanging);
  p.Property("OnClick", &TControl::OnClick);
  p.Property("OnCollapsed", &E::OnCollapsed);
  p.Property("OnCollapsing", &E::OnCollapsing);
  p.Property("OnDblClick", &TControl::OnDblClick);
  p.Property("OnEdited", &E::OnEdited);
  p.Property("OnEditing", &E::OnEditing);
  p.Property("OnEnter", &TWinControl::OnEnter);
  p.Property("OnExit", &TWinControl::OnExit);
  p.Property("OnExpanded", &E::OnExpanded);
  p.Property("OnExpanding", &E::OnExpanding);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
  p.Property("OnShellChange", &E::OnShellChange);
}

// --- TkxInnerShellTreeView ---

TkxInnerShellTreeView::TkxInnerShellTreeView(TComponent* AOwner) : TkxShellInnerControl(AOwner) {}

// While the container is being loaded its state decides, not the inner tree's own. A true answer
// keeps CreateWnd and SetUpNode from filling the tree too early.
bool TkxInnerShellTreeView::IsTreeLoading() const {
  return container_ != nullptr ? container_->ComponentState().Contains(csLoading)
                               : TkxCustomInnerShellTreeView::IsTreeLoading();
}

void TkxInnerShellTreeView::CreateWindowHandle(const TCreateParams& Params) {
  TkxShellInnerControl::CreateWindowHandle(Params);
  if (container_ != nullptr) container_->UpdateScrollBars(false);
}

bool TkxInnerShellTreeView::MovesScrollBars(const TMessage& Message) const {
  // KXSM_FOLDERCHANGED is what Drop posts to ask for a later re-read, and TVM_ENSUREVISIBLE can
  // scroll the tree without any scroll message, so both are added to the messages the base names.
  return Message.Msg == KXSM_FOLDERCHANGED || Message.Msg == TVM_ENSUREVISIBLE ||
         TkxShellInnerControl::MovesScrollBars(Message);
}

// --- TkxCustomShellTreeView ---

TkxCustomShellTreeView::TkxCustomShellTreeView(TComponent* AOwner) : TkxShellContainer(AOwner) {
  SetUpContainer(121, 97);
  RouteInnerEvents();
}

// The tree's own events reach the container's with the container as Sender; the bars follow an
// expansion, a collapse, a new selection or a new text even when the handler raises.
void TkxCustomShellTreeView::RouteInnerEvents() {
  // The container's handler is looked up at each event, so one assigned after construction still
  // works. The flag goes by reference: a handler's refusal reaches the tree, and without a handler
  // the tree's own value stands.
  inner_->OnChanging = [this](TObject*, TTreeNode* node, bool& allow) {
    if (OnChanging) OnChanging(this, node, allow);
  };
  inner_->OnCollapsing = [this](TObject*, TTreeNode* node, bool& allow) {
    if (OnCollapsing) OnCollapsing(this, node, allow);
  };
  inner_->OnExpanding = [this](TObject*, TTreeNode* node, bool& allow) {
    if (OnExpanding) OnExpanding(this, node, allow);
  };
  inner_->OnEditing = [this](TObject*, TTreeNode* node, bool& allow) {
    if (OnEditing) OnEditing(this, node, allow);
  };
  inner_->OnEdited = [this](TObject*, TTreeNode* node, AnsiString& text) {
    const ScopeExit follow([this] { UpdateScrollBars(false); });
    if (OnEdited) OnEdited(this, node, text);
  };
  // Takes a pointer to the event member rather than a copy of its handler, so the current handler
  // is found at each call. This compiles while OnChange, OnCollapsed and OnExpanded share one
  // event type.
  const auto routeNodeEvent = [this](TTVChangedEvent TkxCustomShellTreeView::*event) {
    return [this, event](TObject*, TTreeNode* node) {
      const ScopeExit follow([this] { UpdateScrollBars(false); });
      if (this->*event) (this->*event)(this, node);
    };
  };
  inner_->OnChange = routeNodeEvent(&TkxCustomShellTreeView::OnChange);
  inner_->OnCollapsed = routeNodeEvent(&TkxCustomShellTreeView::OnCollapsed);
  inner_->OnExpanded = routeNodeEvent(&TkxCustomShellTreeView::OnExpanded);
}

PItemIdList TkxCustomShellTreeView::AbsolutePidlOfNode(TTreeNode* Node) {
  if (Node == nullptr) return nullptr;
  if (LPCITEMIDLIST filled = inner_->NodeFolderPidl(Node)) return PidlClone(filled);
  TkxShellTreeRoot* root = inner_->Root();
  TInterfacePtr<IShellFolder> folder = root->ValidShellFolder();
  if (!folder || root->Pidl() == nullptr) return nullptr;
  // Collected from the node upward and then walked backward, leaving out the root node. For
  // Windows\System32 under the root, path holds System32, Windows and is read as Windows,
  // System32. For the root node path is empty and the result is a clone of the root's list.
  std::vector<TTreeNode*> path;
  for (TTreeNode* node = Node; node->Parent() != nullptr; node = node->Parent()) path.push_back(node);
  PItemIdList result = PidlClone(root->Pidl());
  for (auto it = path.rbegin(); it != path.rend() && result != nullptr; ++it) {
    PItemIdList child = ShellFindChild(folder.get(), Cp874ToUtf16((*it)->Text()), ViewFilter(false));
    // The null test comes first, so a text that was not found is never bound. The folder just
    // bound becomes the place where the next text is sought; the last node must bind as well, so
    // an item that is no folder gives nil.
    TInterfacePtr<IInterface> bound;
    if (child == nullptr || FAILED(folder->BindToObject(child, nullptr, IID_IShellFolder, bound)) ||
        !(folder = Supports<IShellFolder>(bound.get()))) {
      PidlFree(child);
      PidlFree(std::exchange(result, nullptr));
      break;
    }
    // PidlJoin reads the old list before exchange replaces it, and the old list is freed after
    // that.
    PidlFree(std::exchange(result, PidlJoin(result, child)));
    PidlFree(child);
  }
  return result;
}

TkxCustomShellListView* TkxCustomShellTreeView::ShellListView() const {
  auto* inner = dynamic_cast<TkxInnerShellListView*>(inner_->ListView());
  return inner != nullptr ? inner->Container() : nullptr;
}

void TkxCustomShellTreeView::SetShellListView(TkxCustomShellListView* Value) {
  inner_->LinkListView(Value != nullptr ? Value->InnerListView() : nullptr);
}

PItemIdList TkxCustomShellTreeView::SelectedPidl() { return AbsolutePidlOfNode(inner_->Selected()); }

ShellViewFilter TkxCustomShellTreeView::ViewFilter(bool ForceHidden) const {
  const TkxShellTreeViewOptions* options = inner_->Options();
  ShellViewFilter filter = 0;
  if (options->ShowFolders()) filter |= svfFolders;
  if (options->ShowNonFolders()) filter |= svfNonFolders;
  if (options->ShowHidden() || ForceHidden) filter |= svfHidden;
  return filter;
}

void TkxCustomShellTreeView::SetIndent(int Value) {
  if (Value == inner_->Indent()) return;
  inner_->SetIndent(Value);
  UpdateScrollBars(false);
}

void TkxCustomShellTreeView::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) {
  if (!Enabled() || !inner_->HandleAllocated()) return;
  const int bar = Kind == sbHorizontal ? SB_HORZ : SB_VERT;
  // The scroll message has room for the low 16 bits of the position, so 70000 would arrive as
  // 4464. The native bar is therefore given the full position first.
  if (Kind == sbVertical && Code == scTrack) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, Position, 0};
    SetScrollInfo(inner_->Handle(), SB_VERT, &info, TRUE);
  }
  TkxControlScrollBar* own = Kind == sbHorizontal ? HScrollBar() : VScrollBar();
  // Calls the window's underlying procedure directly, so the message does not pass through the
  // inner tree's WndProc. Code becomes the low word as it stands, which requires its values to
  // equal the SB_ request codes.
  CallWindowProcA(inner_->DefWndProc(), inner_->Handle(), Kind == sbHorizontal ? WM_HSCROLL : WM_VSCROLL,
                  MAKEWPARAM(Integer(Code), Position),
                  LPARAM(own != nullptr && own->HandleAllocated() ? own->Handle() : nullptr));
  // When the tree stops short of the request, the caller gets the position it really reached.
  Position = GetScrollPos(inner_->Handle(), bar);
  UpdateScrollBars(false);
}
