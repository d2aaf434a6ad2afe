/*
 * Joins the inner shell list to its container. Events of the inner list are passed on with the
 * container as Sender, partly through handlers set at construction and partly by direct calls from
 * the inner list. In the other direction, a move of the container's scroll bars is turned into
 * list view messages, and the position reached is read back. Changes that can alter the scroll
 * range end in UpdateScrollBars, so the emulated bars follow the list.
 */
#include "controls/shell/list/kx_shell_list_container.h"

#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"

PR_IMPLEMENT_CLASS(TkxInnerShellListView)
PR_IMPLEMENT_CLASS(TkxCustomShellListView)

// --- TkxInnerShellListView (the header painting is kx_shell_list_header.cpp) ---

TkxInnerShellListView::TkxInnerShellListView(TComponent* AOwner)
    : TkxShellInnerControl(AOwner), listCanvas_(std::make_unique<TControlCanvas>()) {
  listCanvas_->SetControl(this);
  canvas_ = std::make_unique<TkxCanvas>(listCanvas_.get());
  SetShowColumnHeaders(true);
  OnChange = [this](TObject* sender, TListItem* item, TItemChange change) { HandleItemChange(sender, item, change); };
}

// The header window can still be alive here and would call HeaderWndProc on a half-destroyed
// object, so its own procedure is put back first.
TkxInnerShellListView::~TkxInnerShellListView() { ReleaseHeader(); }

void TkxInnerShellListView::HandleItemChange(TObject*, TListItem* Item, TItemChange Change) {
  // A change without an item reaches neither the container's handler nor the scroll bars.
  if (container_ == nullptr || Item == nullptr) return;
  const ScopeExit follow([this] { container_->UpdateScrollBars(false); });
  if (container_->OnChange) container_->OnChange(container_, Item, Change);
}

// The container's comparison event, when it has one, orders the items.
bool TkxInnerShellListView::DoCompare(TkxShellFolder* folder1, TkxShellFolder* folder2, int& result) {
  // With a container, the list's own OnCompare is not consulted. False tells the producer that no
  // event ordered the pair.
  if (container_ == nullptr) return TkxCustomInnerShellListView::DoCompare(folder1, folder2, result);
  if (!container_->OnCompare) return false;
  container_->OnCompare(container_, folder1, folder2, result);
  return true;
}

void TkxInnerShellListView::CreateParams(TCreateParams& Params) {
  TkxShellInnerControl::CreateParams(Params);
  if (IconOptions()->AutoArrange()) Params.Style |= LVS_AUTOARRANGE;
  else Params.Style &= ~LVS_AUTOARRANGE;
  if (!ShowColumnHeaders()) Params.Style |= LVS_NOCOLUMNHEADER;
}

bool TkxInnerShellListView::MovesScrollBars(const TMessage& Message) const {
  switch (Message.Msg) {
    // Only switching redraw back on counts, because the bars need not follow while drawing is
    // held.
    case WM_SETREDRAW: return Message.WParam != 0;
    case WM_MOUSEWHEEL:
    case LVM_SETITEMCOUNT:
    case KXSM_ITEMFETCHED:
    case KXSM_OPTIONSCHANGED:
    case KXSM_FOLDERCHANGED: return true;
  }
  return TkxShellInnerControl::MovesScrollBars(Message);
}

// --- TkxCustomShellListView ---

TkxCustomShellListView::TkxCustomShellListView(TComponent* AOwner) : TkxShellContainer(AOwner) {
  SetUpContainer(250, 150);
  // Comes after the set-up because it writes to inner_.
  RouteInnerEvents();
}

// The list's own events reach the container's with the container as Sender.
void TkxCustomShellListView::RouteInnerEvents() {
  // The container's handler is looked up when the event fires, so it can be assigned or changed at
  // any later time. OnChange and OnCompare are not routed here: the inner list calls them on its
  // container directly.
  inner_->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
    if (OnSelectItem) OnSelectItem(this, item, selected);
  };
  inner_->BeforeNavigation = [this](TObject*, LPCITEMIDLIST list, const std::u16string&) {
    if (OnBeforeNavigation) OnBeforeNavigation(this, list);
  };
}

void TkxCustomShellListView::RootChangedNotify() {
  const ScopeExit follow([this] { UpdateScrollBars(false); });
  if (OnRootChanged) OnRootChanged(this);
}

void TkxCustomShellListView::HandleLookAndFeelChange(TkxLookAndFeel* Sender, TkxLookAndFeelValues Values) {
  TkxContainer::HandleLookAndFeelChange(Sender, Values);
  if (inner_ != nullptr && !IsDestroying() && !ComponentState().Contains(csLoading)) inner_->InvalidateHeader();
}

// Thumb tracking moves the list by its own steps: list columns one at a time, report rows by
// their height, icon views by pixels; a list-style list has no vertical tracking.
void TkxCustomShellListView::ThumbTrack(TScrollBarKind Kind, Integer Position) {
  const HWND list = inner_->Handle();
  const int current = GetScrollPos(list, Kind == sbHorizontal ? SB_HORZ : SB_VERT);
  const TViewStyle style = inner_->ViewStyle();
  if (Kind == sbHorizontal) {
    if (style != vsList) {
      // LVM_SCROLL takes a distance, not a position, hence the difference from the current place.
      inner_->Send(LVM_SCROLL, WPARAM(Position - current), 0);
      return;
    }
    // From 2 to 5 this sends SB_LINEDOWN three times, at 2, 3 and 4; from 5 to 2 it sends
    // SB_LINEUP at 5, 4 and 3. Equal positions send nothing.
    for (int at = current; at != Position; at += at < Position ? 1 : -1)
      inner_->Send(WM_HSCROLL, MAKEWPARAM(at < Position ? SB_LINEDOWN : SB_LINEUP, at));
    return;
  }
  if (style == vsList) return;
  if (style != vsReport) {
    inner_->Send(LVM_SCROLL, 0, LPARAM(Position - current));
    return;
  }
  const int top = int(inner_->Send(LVM_GETTOPINDEX));
  // LVM_GETITEMRECT reads the wanted part of the item from the rectangle's Left, so it goes in
  // holding LVIR_BOUNDS.
  TRect row{LVIR_BOUNDS, 0, 0, 0};
  const int rowHeight = inner_->Send(LVM_GETITEMRECT, WPARAM(top), LPARAM(&row)) != 0 ? row.Bottom - row.Top : 1;
  // Report positions count rows but LVM_SCROLL wants pixels. With top row 10, Position 14 and rows
  // 17 high, the list moves (14 - 10) * 17 = 68 pixels. Without a row to measure, the height
  // counts as 1.
  inner_->Send(LVM_SCROLL, 0, LPARAM((Position - top) * rowHeight));
}

void TkxCustomShellListView::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) {
  if (!Enabled() || !inner_->HandleAllocated()) return;
  if (Code == scTrack) {
    ThumbTrack(Kind, Position);
  } else {
    TkxControlScrollBar* own = Kind == sbHorizontal ? HScrollBar() : VScrollBar();
    // Goes straight to the window's default procedure and so past the inner list's own WndProc.
    CallWindowProcA(inner_->DefWndProc(), inner_->Handle(), Kind == sbHorizontal ? WM_HSCROLL : WM_VSCROLL,
                    MAKEWPARAM(Integer(Code), Position),
                    LPARAM(own != nullptr && own->HandleAllocated() ? own->Handle() : nullptr));
    // The list decides how far a line or page step goes, so the caller's Position is replaced by
    // the place actually reached.
    Position = GetScrollPos(inner_->Handle(), Kind == sbHorizontal ? SB_HORZ : SB_VERT);
  }
  UpdateScrollBars(false);
}
