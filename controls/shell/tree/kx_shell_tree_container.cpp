#include "controls/shell/tree/kx_shell_tree_container.h"

#include <utility>
#include <vector>

#include "controls/foundation/container/kx_container_publishing.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/looks/kx_painter.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "controls/shell/kx_shell_paths.h"
#include "platform/classes/publisher.h"
#include "platform/core/cp874.h"
#include "platform/core/scope_exit.h"
#include "platform/core/scoped_value.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pens_brushes.h"
#include "platform/gdi/region.h"
#include "platform/ui/colors.h"
#include "platform/ui/control_messages.h"
#include "platform/ui/control_publishing.h"
#include "platform/user/key_state.h"
#include "platform/user/message_ids.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/send_message.h"
#include "platform/user/virtual_keys.h"
#include "platform/user/window_dc.h"
#include "platform/window_classes/tree_view_window.h"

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
  PublishPopupMenu(p);
  p.Property("RightClickSelect", &E::RightClickSelect, &E::SetRightClickSelect).Default(false);
  p.Property("Root", &E::Root, &E::SetRoot);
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

TkxInnerShellTreeView::TkxInnerShellTreeView(TComponent* AOwner)
    : TkxCustomInnerShellTreeView(AOwner), container_(dynamic_cast<TkxCustomShellTreeView*>(AOwner)) {
  // The container draws the border.
  SetCtl3D(false);
  TControlStyle style = ControlStyle();
  style.Include(csDoubleClicks);
  SetControlStyle(style);
  SetParentColor(false);
  SetParentFont(true);
}

bool TkxInnerShellTreeView::IsTreeLoading() const {
  return container_ != nullptr ? container_->ComponentState().Contains(csLoading)
                               : TkxCustomInnerShellTreeView::IsTreeLoading();
}

TkxContainer* TkxInnerShellTreeView::GetInnerControlContainer() { return container_; }

TComponent* TkxInnerShellTreeView::GetPopupMenu() {
  return container_ != nullptr ? container_->GetPopupMenu() : inherited::GetPopupMenu();
}

bool TkxInnerShellTreeView::CanFocus() {
  return container_ != nullptr ? container_->CanFocusWithForm() : inherited::CanFocus();
}

bool TkxInnerShellTreeView::ExecuteAction(TBasicAction* Action) {
  return inherited::ExecuteAction(Action) ||
         (container_ != nullptr && container_->DataBinding()->ExecuteAction(Action));
}

bool TkxInnerShellTreeView::UpdateAction(TBasicAction* Action) {
  return inherited::UpdateAction(Action) ||
         (container_ != nullptr && container_->DataBinding()->UpdateAction(Action));
}

void TkxInnerShellTreeView::Click() {
  inherited::Click();
  if (container_ != nullptr) container_->Click();
}

void TkxInnerShellTreeView::DblClick() {
  inherited::DblClick();
  if (container_ != nullptr) container_->DblClick();
}

void TkxInnerShellTreeView::KeyDown(Word& Key, TShiftState Shift) {
  if (container_ != nullptr) container_->KeyDown(Key, Shift);
  if (Key != 0) inherited::KeyDown(Key, Shift);
}

void TkxInnerShellTreeView::KeyPress(char& Key) {
  if (Key == '\t') Key = '\0';
  if (Key != '\0' && container_ != nullptr) container_->KeyPress(Key);
  if (Key == '\r') Key = '\0';
  if (Key != '\0') inherited::KeyPress(Key);
}

void TkxInnerShellTreeView::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB) Key = 0;
  if (container_ != nullptr) container_->KeyUp(Key, Shift);
  if (Key != 0) inherited::KeyUp(Key, Shift);
}

void TkxInnerShellTreeView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (container_ == nullptr) return;
  const bool pressing = container_->InnerMouseDown();
  const ScopeExit restore([this, pressing] { container_->SetInnerMouseDown(pressing); });
  container_->SetInnerMouseDown(true);
  container_->MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TkxInnerShellTreeView::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  if (container_ != nullptr) container_->MouseMove(Shift, X + Left(), Y + Top());
}

void TkxInnerShellTreeView::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (container_ != nullptr) container_->MouseUp(Button, Shift, X + Left(), Y + Top());
}

bool TkxInnerShellTreeView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (container_ != nullptr && container_->DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  return inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TkxInnerShellTreeView::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  if (container_ == nullptr) return inherited::DragOver(Source, X, Y, State, Accept);
  container_->DragOver(Source, X + Left(), Y + Top(), State, Accept);
}

void TkxInnerShellTreeView::DragDrop(TObject* Source, Integer X, Integer Y) {
  if (container_ == nullptr) return inherited::DragDrop(Source, X, Y);
  container_->DragDrop(Source, X + Left(), Y + Top());
}

void TkxInnerShellTreeView::CreateWindowHandle(const TCreateParams& Params) {
  inherited::CreateWindowHandle(Params);
  if (container_ != nullptr) container_->UpdateScrollBars(false);
}

bool TkxInnerShellTreeView::MovesScrollBars(UINT Msg) {
  switch (Msg) {
    case WM_WINDOWPOSCHANGED:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case CM_WININICHANGE:
    case KXSM_FOLDERCHANGED:
    case TVM_ENSUREVISIBLE: return true;
  }
  return false;
}

bool TkxInnerShellTreeView::StartsContainerDrag(const TMessage& Message) const {
  return (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && container_->DragMode() == dmAutomatic &&
         !container_->IsDesigning();
}

// Focus coming from the container's own window is the container handing the focus on.
void TkxInnerShellTreeView::NotifyFocusChange(const TMessage& Message) {
  if (container_->IsDestroying()) return;
  if (Message.Msg == WM_SETFOCUS && container_->HandleAllocated() && HWND(Message.WParam) == container_->Handle())
    return;
  container_->DoFocusChanged();
}

void TkxInnerShellTreeView::PaintSizeGripCorner(HRGN) {
  const TRect grip = GetInnerSizeGripRect(this);
  if (IsRectEmpty(&grip)) return;
  HDC dc = GetWindowDC(Handle());
  const ScopeExit release([window = Handle(), dc] { ReleaseDC(window, dc); });
  HBRUSH brush = CreateSolidBrush(ColorToRGB(container_->GetPainter()->GetSizeGripAreaColor()));
  FillRect(dc, &grip, brush);
  DeleteObject(brush);
}

void TkxInnerShellTreeView::WndProc(TMessage& Message) {
  if (container_ == nullptr) return inherited::WndProc(Message);
  if (container_->HandleInnerControlKeyMessage(Message)) return;
  if (StartsContainerDrag(Message)) return container_->BeginAutoDrag();
  if (Message.Msg == WM_NCPAINT && IsScrollBarEmulationEnabled()) {
    // The container's bars stand over the native ones: only the corner between them is painted.
    Message.Result = 1;
    if (container_->HScrollBar() != nullptr && container_->HScrollBar()->Visible() &&
        container_->VScrollBar()->Visible())
      PaintSizeGripCorner(HRGN(Message.WParam));
    return;
  }
  inherited::WndProc(Message);
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result |= DLGC_WANTCHARS;
      if (GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return NotifyFocusChange(Message);
    case WM_NCCALCSIZE:
      if (IsScrollBarEmulationEnabled()) container_->UpdateScrollBars(false);
      return;
    case CM_MOUSELEAVE: container_->RefreshStateFromCursor(true); return;
  }
  if (MovesScrollBars(Message.Msg)) container_->UpdateScrollBars(false);
}

// --- TkxCustomShellTreeView ---

TkxCustomShellTreeView::TkxCustomShellTreeView(TComponent* AOwner) : TkxContainer(AOwner) {
  dataBinding_ = GetDataBindingClass()(this, this);
  inner_ = new TkxInnerShellTreeView(this);
  inner_->SetParent(this);
  SetInnerControl(inner_);
  RouteInnerEvents();
  if (HScrollBar() != nullptr) {
    HScrollBar()->SetSmallChange(1);
    VScrollBar()->SetSmallChange(1);
  }
  SetBounds(Left(), Top(), 121, 97);
}

TkxCustomShellTreeView::~TkxCustomShellTreeView() {
  delete inner_;
  inner_ = nullptr;
  delete dataBinding_;
}

TkxDataBindingClass TkxCustomShellTreeView::GetDataBindingClass() const {
  return [](TComponent* AOwner, TComponent* ADataComponent) -> TkxCustomDataBinding* {
    return new TkxDataBinding(AOwner, ADataComponent);
  };
}

// Each event reaches the container's with the container as Sender; the bars follow an expansion,
// a collapse, a new selection or a new text even when the handler raises.
void TkxCustomShellTreeView::RouteInnerEvents() {
  inner_->OnAddFolder = [this](TObject*, TkxShellFolder* folder, bool& canAdd) {
    if (OnAddFolder) OnAddFolder(this, folder, canAdd);
  };
  inner_->OnShellChange = [this](TObject*, LONG event, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
    if (OnShellChange) OnShellChange(this, event, pidl1, pidl2);
  };
  inner_->OnRootChanged = [this] { RootChangedNotify(); };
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
  std::vector<TTreeNode*> path;
  for (TTreeNode* node = Node; node->Parent() != nullptr; node = node->Parent()) path.push_back(node);
  PItemIdList result = PidlClone(root->Pidl());
  for (auto it = path.rbegin(); it != path.rend() && result != nullptr; ++it) {
    PItemIdList child = ShellFindChild(folder.get(), Cp874ToUtf16((*it)->Text()), ViewFilter(false));
    TInterfacePtr<IInterface> bound;
    if (child == nullptr || FAILED(folder->BindToObject(child, nullptr, IID_IShellFolder, bound)) ||
        !(folder = Supports<IShellFolder>(bound.get()))) {
      PidlFree(child);
      PidlFree(std::exchange(result, nullptr));
      break;
    }
    PidlFree(std::exchange(result, PidlJoin(result, child)));
    PidlFree(child);
  }
  return result;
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

void TkxCustomShellTreeView::UpdateScrollBars(bool KeepBars) {
  if (updatingScrollBars_) return;
  const ScopedValue<bool> updating(updatingScrollBars_, true);
  TkxContainer::UpdateScrollBars(KeepBars);
}

void TkxCustomShellTreeView::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) {
  if (!Enabled() || !inner_->HandleAllocated()) return;
  const int bar = Kind == sbHorizontal ? SB_HORZ : SB_VERT;
  if (Kind == sbVertical && Code == scTrack) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, Position, 0};
    SetScrollInfo(inner_->Handle(), SB_VERT, &info, TRUE);
  }
  TkxControlScrollBar* own = Kind == sbHorizontal ? HScrollBar() : VScrollBar();
  CallWindowProcA(inner_->DefWndProc(), inner_->Handle(), Kind == sbHorizontal ? WM_HSCROLL : WM_VSCROLL,
                  MAKEWPARAM(Integer(Code), Position),
                  LPARAM(own != nullptr && own->HandleAllocated() ? own->Handle() : nullptr));
  Position = GetScrollPos(inner_->Handle(), bar);
  UpdateScrollBars(false);
}

void TkxCustomShellTreeView::Loaded() {
  TkxContainer::Loaded();
  inner_->Loaded();
  UpdateScrollBars(false);
}
