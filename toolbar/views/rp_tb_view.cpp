/*
 * Keeps a view's viewers in step with an item tree and serves its hot viewer, popups, priorities
 * and painting. Changes arrive through two handlers, one on the source item and one on the
 * container it resolves to; they edit the viewer list or mark the layout invalid, and the layout
 * is redone once no update or loading holds it back. The hot, popped and priority fields hold raw
 * viewer pointers, so a living view updates them before it frees a viewer. Open popups form a
 * chain through upperView_ and poppedView_ that closes from the deepest view up.
 */
#include "toolbar/views/rp_tb_view.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/font_handle.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/user/messages/timers.h"
#include "platform/user/painting/painting.h"
#include "platform/user/system/system_parameters.h"
#include "toolbar/support/rp_tb_common.h"

PR_IMPLEMENT_CLASS(TrpTBView)

namespace {

bool IsBeingLoaded(const TrpTBCustomItem* Item) { return Item->ComponentState().Contains(csLoading); }

bool OwnerIsLoading(const TrpTBCustomItem* Item) {
  return Item->Owner() != nullptr && Item->Owner()->ComponentState().Contains(csLoading);
}

bool IsControlItemViewer(const TrpTBItemViewer* Viewer) {
  return dynamic_cast<const TrpTBControlItem*>(Viewer->Item()) != nullptr;
}

// An item that is being destroyed has dropped its handlers already (its free notices come last).
bool Alive(const TrpTBCustomItem* Item) { return Item != nullptr && !Item->ComponentState().Contains(csDestroying); }

// A rectangle with negative width or height counts as empty too, not just one of size zero.
bool IsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// Null for no host, for a host that is not a window control and for a window without a handle yet.
// Callers take null to mean that there is nothing on screen to repaint.
HWND HostHandle(TControl* Host) {
  auto* window = dynamic_cast<TWinControl*>(Host);
  return window != nullptr && window->HandleAllocated() ? window->WindowHandle() : nullptr;
}

std::unique_ptr<TFont> toolbarFont;

}  // namespace

TFont* ToolbarFont() {
  if (toolbarFont == nullptr) {
    // The pointer is set before LoadMenuFont runs, because that function calls ToolbarFont again;
    // with the pointer still null the two would recurse without end.
    toolbarFont = std::make_unique<TFont>();
    LoadMenuFont();
  }
  return toolbarFont.get();
}

void LoadMenuFont() {
  NONCLIENTMETRICSA metrics{};
  // The system reads the structure's size from this field, so it is filled in before the call.
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) return;
  ToolbarFont()->SetData(FontDataOf(metrics.lfMenuFont));
}

TrpTBView::TrpTBView(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* ASourceItem, TControl* AHostControl,
                     bool AInToolbar, bool ADesignMode, bool AKeepsPriority)
    : TComponent(AOwner),
      InPopup(!AInToolbar),
      InToolbar(AInToolbar),
      DesignMode(ADesignMode),
      upperView_(AUpperView),
      sourceItem_(ASourceItem),
      hostControl_(AHostControl),
      keepsPriority_(AKeepsPriority) {
  // While this constructor runs, virtual calls reach the base answers, which are null for the
  // leading, window button and chevron items. A view attached here therefore gets viewers for the
  // subitems alone.
  if (ASourceItem != nullptr) AttachSourceItem(ASourceItem);
}

// The change handler reports relinking, and the free notification lets Notification drop
// sourceItem_ when the item is destroyed. RelinkItems then finds the container and builds the
// viewers.
void TrpTBView::AttachSourceItem(TrpTBCustomItem* Item) {
  sourceItem_ = Item;
  Item->AddChangeHandler(SourceHandler());
  Item->FreeNotification(this);
  RelinkItems();
}

TrpTBView::~TrpTBView() {
  CutOffAccObject();
  // The popups below go first, while this view's viewers and fields are still there for them to
  // reach back into.
  ClosePoppedChain();
  if (upperView_ != nullptr && upperView_->InToolbar) {
    upperView_->ViewState |= vfSkipAnimation;
    // ClosePoppedChain clears poppedViewer_ before it frees the popup's window, so the upper view
    // may have no popped viewer left by now.
    if (upperView_->poppedViewer_ != nullptr) upperView_->InvalidateViewer(upperView_->poppedViewer_);
  }
  if (Alive(itemsContainer_)) itemsContainer_->RemoveChangeHandler(ItemsHandler());
  if (Alive(sourceItem_)) sourceItem_->RemoveChangeHandler(SourceHandler());
  FreeViewers();
  // Focus returns to the menu this one opened from.
  if (upperView_ != nullptr) upperView_->AnnounceFocus();
}

// The handler is bound afresh at each call. Adding and removing both come through here, so they
// name the same object and method.
TrpTBItemChangedProc TrpTBView::ItemsHandler() {
  TrpTBItemChangedProc handler;
  handler.Bind(this, &TrpTBView::ItemsChanged);
  return handler;
}

TrpTBItemChangedProc TrpTBView::SourceHandler() {
  TrpTBItemChangedProc handler;
  handler.Bind(this, &TrpTBView::SourceItemChanged);
  return handler;
}

// --- mirroring ---

void TrpTBView::RelinkItems() {
  TrpTBCustomItem* container = sourceItem_ != nullptr ? ResolveLinkedItems(sourceItem_) : nullptr;
  // An unchanged container keeps its viewers, hot viewer and open popup. This also covers a source
  // item that resolves to nothing when there was no container before.
  if (container == itemsContainer_) return;
  ClosePoppedChain();
  if (Alive(itemsContainer_)) itemsContainer_->RemoveChangeHandler(ItemsHandler());
  itemsContainer_ = container;
  if (container != nullptr) container->AddChangeHandler(ItemsHandler());
  RebuildViewers();
  // Items under design do not have their actions run.
  if (container != nullptr && !container->ComponentState().Contains(csDesigning)) UpdateItemActions();
}

void TrpTBView::UpdateItemActions() {
  for (TrpTBItemViewer* viewer : ViewerList()) viewer->Item()->InitiateAction();
}

// Index may run from 0 to the list's size. The new viewer is owned from the start, so it is freed
// if the insertion throws. The pointer returned stays good when the vector grows, since the vector
// moves the owners and not the viewers.
TrpTBItemViewer* TrpTBView::CreateViewer(TrpTBCustomItem* Item, size_t Index) {
  std::unique_ptr<TrpTBItemViewer, TObjectDeleter> viewer(Item->GetItemViewerClass(this)(this, Item));
  return viewers_.insert(viewers_.begin() + static_cast<std::ptrdiff_t>(Index), std::move(viewer))->get();
}

bool TrpTBView::HoldsViewer(const TrpTBItemViewer* Viewer) const {
  return std::any_of(viewers_.begin(), viewers_.end(), [Viewer](const auto& v) { return v.get() == Viewer; });
}

void TrpTBView::AssertViewersSound() const {
#ifndef NDEBUG
  const size_t leading = size_t(leadingInternalCount_), trailing = size_t(trailingInternalCount_);
  assert(leading + trailing <= viewers_.size());
  // Starting at -1 makes the test below also fail for a subitem viewer whose item the container
  // does not hold.
  Integer lastIndex = -1;
  for (size_t i = 0; i < viewers_.size(); ++i) {
    const TrpTBItemViewer* viewer = viewers_[i].get();
    assert(viewer != nullptr && viewer->View() == this);
    const Integer index = itemsContainer_ != nullptr ? itemsContainer_->IndexOfItem(viewer->Item()) : -1;
    // With 6 viewers, 1 leading and 2 trailing, positions 0, 4 and 5 are internal and 1 to 3
    // belong to subitems, whose item indexes must rise.
    const bool internal = i < leading || i >= viewers_.size() - trailing;
    // The subitems' viewers in the items' order; the leading item's before, window buttons and chevron after.
    assert(internal ? index < 0 : index > lastIndex);
    if (!internal) lastIndex = index;
  }
  for (auto entry = priorityOrder_.begin(); entry != priorityOrder_.end(); ++entry) {
    assert(keepsPriority_ && HoldsViewer(*entry) && IndexOfViewer(*entry) >= Integer(leading));
    // A viewer may stand in the priority order just once.
    assert(std::find(entry + 1, priorityOrder_.end(), *entry) == priorityOrder_.end());
  }
#endif
}

std::vector<TrpTBItemViewer*> TrpTBView::ViewerList() const {
  std::vector<TrpTBItemViewer*> list;
  list.reserve(viewers_.size());
  for (const auto& viewer : viewers_) list.push_back(viewer.get());
  return list;
}

void TrpTBView::FreeViewers() {
  // The priority order holds bare pointers into the list, so it is emptied before the viewers go.
  priorityOrder_.clear();
  // Taken out of the list first: a viewer's destruction may ask the view about its viewers.
  const auto viewers = std::move(viewers_);
  // A moved-from vector has no promised content, hence the explicit clear. The viewers die with
  // the local list at the end of the function, when the view's own lists are both empty.
  viewers_.clear();
}

// Popup and hot viewer are let go first, through their usual paths, while the viewers they point
// to still exist. The layout is left invalid; bringing it up to date is the caller's part or falls
// to the next ValidateLayout.
void TrpTBView::RebuildViewers() {
  ClosePoppedChain();
  SetHot(nullptr);
  InvalidateLayout();
  FreeViewers();
  leadingInternalCount_ = 0;
  trailingInternalCount_ = 0;
  if (TrpTBCustomItem* leading = LeadingItem()) {
    CreateViewer(leading, viewers_.size());
    leadingInternalCount_ = 1;
  }
  if (itemsContainer_ != nullptr)
    for (Integer i = 0; i < itemsContainer_->Count(); ++i) {
      TrpTBItemViewer* viewer = CreateViewer(itemsContainer_->GetItem(i), viewers_.size());
      // Just the subitems' viewers get a priority. After a rebuild the order is the items' own,
      // the first item highest, whatever NewViewersFirst says.
      if (keepsPriority_) priorityOrder_.push_back(viewer);
    }
  // Here the item's children get the viewers, whereas the leading item and the chevron are shown
  // themselves.
  if (TrpTBCustomItem* buttons = WindowButtonsItem())
    for (Integer i = 0; i < buttons->Count(); ++i) {
      CreateViewer(buttons->GetItem(i), viewers_.size());
      ++trailingInternalCount_;
    }
  if (TrpTBCustomItem* chevron = ChevronItem()) {
    CreateViewer(chevron, viewers_.size());
    ++trailingInternalCount_;
  }
  AssertViewersSound();
}

// The container must already hold Item at Index, since the viewer's place is found from the item
// after it. Take viewers L, A, B, chevron and a new X at index 1: the item at index 2 is B, its
// viewer stands at 2, so X goes in at 2 and B moves to 3.
void TrpTBView::ItemAdded(Integer Index, TrpTBCustomItem* Item) {
  InvalidateLayout();
  // The first position of the trailing internal viewers, 3 in a list of 4 with a chevron. A last
  // item goes here, as does one whose follower has no viewer yet.
  const size_t limit = static_cast<size_t>(std::max<Integer>(ViewerCount() - trailingInternalCount_, 0));
  size_t at = limit;
  if (Index + 1 < itemsContainer_->Count()) {
    TrpTBCustomItem* next = itemsContainer_->GetItem(Index + 1);
    const auto found = std::find_if(viewers_.begin(), viewers_.begin() + static_cast<std::ptrdiff_t>(limit),
                                    [next](const auto& v) { return v->Item() == next; });
    at = static_cast<size_t>(found - viewers_.begin());
  }
  TrpTBItemViewer* viewer = CreateViewer(Item, at);
  if (keepsPriority_) {
    // Items that are loading are appended even with NewViewersFirst, so that they keep their
    // stream order instead of ending up reversed.
    if (NewViewersFirst && !IsBeingLoaded(Item)) priorityOrder_.insert(priorityOrder_.begin(), viewer);
    else priorityOrder_.push_back(viewer);
  }
  AssertViewersSound();
}

// Drops the view's pointers to Viewer, then takes it out of the list, and frees it last, when the
// function returns. The internal counts are not adjusted, so this is for subitem viewers and not
// for leading or trailing ones.
void TrpTBView::ReleaseViewer(TrpTBItemViewer* Viewer) {
  ViewerDestroying(Viewer);
  std::erase(priorityOrder_, Viewer);
  // Looked up after the popup has closed, so that the position fits the list as it is now.
  const Integer index = IndexOfViewer(Viewer);
  if (index < 0) return;
  const std::unique_ptr<TrpTBItemViewer, TObjectDeleter> freed = std::move(viewers_[size_t(index)]);
  viewers_.erase(viewers_.begin() + index);
}

void TrpTBView::ItemRemoving(TrpTBCustomItem* Item) {
  InvalidateLayout();
  // The walk uses a copy because ReleaseViewer erases from viewers_.
  for (TrpTBItemViewer* viewer : ViewerList())
    if (viewer->Item() == Item) ReleaseViewer(viewer);
  AssertViewersSound();
}

void TrpTBView::ItemsChanged(TrpTBCustomItem*, TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item) {
  switch (Kind) {
    case icAdded: ItemAdded(Index, Item); break;
    case icRemoving: ItemRemoving(Item); break;
    case icRelinked: RebuildViewers(); break;
    case icBeginUpdate: BeginUpdate(); break;
    case icEndUpdate: EndUpdate(); break;
    case icRepaint:
      for (const auto& viewer : viewers_)
        if (viewer->Item() == Item) InvalidateViewer(viewer.get());
      break;
    case icRepaintAndResize: InvalidateLayout(); break;
    case icSubmenuImages: InvalidateLayoutDeep(); break;
  }
  // Between icBeginUpdate and its matching icEndUpdate this does nothing, so a batch of changes
  // costs one layout. After a plain repaint the layout is still valid and nothing is computed
  // either.
  UpdateIfIdle();
}

void TrpTBView::SourceItemChanged(TrpTBCustomItem*, TrpTBChangeKind Kind, Integer, TrpTBCustomItem*) {
  // When the source item is its own container, both handlers sit on it and ItemsChanged already
  // deals with the images; the comparison keeps that work from being done twice. Relinking is
  // handled here because it may change the container.
  if (Kind == icRelinked) RelinkItems();
  else if (Kind == icSubmenuImages && sourceItem_ != itemsContainer_) InvalidateLayoutDeep();
}

void TrpTBView::ViewerDestroying(TrpTBItemViewer* Viewer) {
  // Cleared directly and not through SetHot, so a viewer about to go gets no SelectionLost and no
  // repaint.
  if (hotViewer_ == Viewer) hotViewer_ = nullptr;
  if (poppedViewer_ == Viewer) ClosePoppedChain();
}

void TrpTBView::RecreateViewer(Integer Index) {
  // An index out of range throws here, before anything has changed; -1 turns into a huge size_t,
  // which at() rejects.
  TrpTBItemViewer* old = Viewers(Index);
  ViewerDestroying(old);
  TrpTBItemViewer* fresh = old->Item()->GetItemViewerClass(this)(this, old->Item());
  // The new viewer inherits the old one's priority. This must come before the reset below, which
  // frees the old viewer.
  std::replace(priorityOrder_.begin(), priorityOrder_.end(), old, fresh);
  viewers_[static_cast<size_t>(Index)].reset(fresh);
  AssertViewersSound();
}

// Searches the internal viewers as well as the subitems'. A miss is an exception here, while
// IndexOfViewer answers -1.
TrpTBItemViewer* TrpTBView::FindViewerOf(TrpTBCustomItem* Item) const {
  for (const auto& viewer : viewers_)
    if (viewer->Item() == Item) return viewer.get();
  throw ETBItemError(LoadResString(&STBViewerNotFound));
}

Integer TrpTBView::IndexOfViewer(TrpTBItemViewer* Viewer) const {
  const auto found =
      std::find_if(viewers_.begin(), viewers_.end(), [Viewer](const auto& v) { return v.get() == Viewer; });
  return Viewer == nullptr || found == viewers_.end() ? -1 : static_cast<Integer>(found - viewers_.begin());
}

void TrpTBView::SetKeepsPriority(bool Value) {
  if (keepsPriority_ == Value) return;
  keepsPriority_ = Value;
  // The rebuild fills the priority order, or leaves it empty when priorities are switched off.
  RebuildViewers();
}

void TrpTBView::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == poppedWindow_.get()) {
    poppedViewer_ = nullptr;
    poppedView_ = nullptr;
    // The window is already being destroyed by someone else, so ownership is given up without
    // deleting it a second time.
    poppedWindow_.release();
  }
  if (AComponent == MirroredView) MirroredView = nullptr;
  if (AComponent != sourceItem_) return;
  sourceItem_ = nullptr;
  // With no source item the container resolves to null: the viewers are freed, and the handler is
  // removed from a container that is still alive. When the container is the dying item itself,
  // Alive skips that removal.
  RelinkItems();
  // The upper view may free this popup view: nothing of it is touched afterwards.
  if (upperView_ != nullptr) upperView_->ClosePoppedChain();
}

// --- layout entry points ---

void TrpTBView::InvalidateLayout() {
  // Several changes in a row ask for one repaint, and a view not yet laid out asks for none.
  if (!layoutValid_) return;
  layoutValid_ = false;
  if (HWND handle = HostHandle(hostControl_)) InvalidateRect(handle, nullptr, TRUE);
}

void TrpTBView::UpdateLayout() {
  TPoint size{0, 0};
  DoUpdateLayout(size);
}

void TrpTBView::ValidateLayout() {
  if (!layoutValid_) UpdateLayout();
}

// When an update or loading holds the layout back it merely stays invalid; a later ValidateLayout,
// such as the one in DrawViewer, still catches up.
void TrpTBView::UpdateIfIdle() {
  if (updateCount_ > 0) return;
  if (sourceItem_ != nullptr && (IsBeingLoaded(sourceItem_) || OwnerIsLoading(sourceItem_))) return;
  ValidateLayout();
}

void TrpTBView::BeginUpdate() { ++updateCount_; }

void TrpTBView::EndUpdate() {
  // Pairs may nest: after two BeginUpdate calls the first EndUpdate takes the count from 2 to 1
  // and does nothing, and the second reaches 0 and lays out. Each BeginUpdate needs its own
  // EndUpdate, or the view stays held back.
  if (--updateCount_ == 0) UpdateIfIdle();
}

void TrpTBView::InvalidateLayoutDeep() {
  for (TrpTBView* view = this; view != nullptr; view = view->poppedView_) {
    view->InvalidateLayout();
    view->UpdateIfIdle();
  }
}

void TrpTBView::CollectControls(std::vector<TControl*>& List) {
  // Controls are appended; whatever List already held stays in it.
  for (const auto& viewer : viewers_) {
    auto* item = dynamic_cast<TrpTBControlItem*>(viewer->Item());
    if (item != nullptr && viewer->BeyondEdge && dynamic_cast<TWinControl*>(item->Control()) != nullptr)
      List.push_back(item->Control());
  }
}

void TrpTBView::ContentMargins(TrpTBViewAxis AAxis, TRect& Margins) {
  // The four numbers are widths of the left, top, right and bottom margins, not corners: a
  // floating view keeps 4 pixels at each side, 2 above and 1 below.
  Margins = AAxis == vaFloating ? TRect{4, 2, 4, 1} : TRect{0, 0, 0, 0};
}

TFont* TrpTBView::ItemFont() { return ToolbarFont(); }

// --- hot viewer and popups ---

void TrpTBView::SetHotViewer(TrpTBItemViewer* Viewer, bool ViaMouse) {
  const bool over = MouseOver(Viewer, trackedPoint_);
  // The same viewer again changes just whether the mouse is over it. Popups, timers and selection
  // notices stay as they are.
  if (hotViewer_ == Viewer) {
    if (over == MouseOnHot) return;
    MouseOnHot = over;
    // The pressed look follows the mouse on and off the held button.
    if (MouseCaptured && Viewer != nullptr && (Viewer->Item()->ItemStyle() & tsRedrawOnHover) != 0)
      InvalidateViewer(Viewer);
    return;
  }
  TrpTBItemViewer* previous = hotViewer_;
  if (Viewer != nullptr) ReturnUpperToPopped();
  if ((ViewState & vfModalLoop) != 0) FollowOpenPopup(Viewer, ViaMouse);
  // The button was held on the old hot viewer, so the capture ends before another one takes over.
  ReleaseMouse();
  if (previous != nullptr) previous->SelectionLost();
  // Set after SelectionLost, so during that call HotViewer still answers the old viewer.
  hotViewer_ = Viewer;
  HotByMouse = ViaMouse;
  MouseOnHot = over;
  // Items that draw no selection (separators) are not repainted for it.
  if (previous != nullptr && (previous->Item()->ItemStyle() & tsRedrawOnSelect) != 0) InvalidateViewer(previous);
  if (Viewer != nullptr) {
    if ((Viewer->Item()->ItemStyle() & tsRedrawOnSelect) != 0) InvalidateViewer(Viewer);
    Viewer->SelectionGained(previous);
  }
  AnnounceFocus();
  // Comes last because OpenPopup works on the hot viewer, which must be the new one by now.
  if ((ViewState & vfModalLoop) != 0) OpenOnHover(Viewer, ViaMouse);
}

// The mouse wandered off in the upper menu and came here: the item whose submenu this is turns
// hot again there and its timers stop.
void TrpTBView::ReturnUpperToPopped() {
  TrpTBView* upper = upperView_;
  if (upper == nullptr || upper->poppedViewer_ == nullptr || upper->hotViewer_ == upper->poppedViewer_) return;
  // The upper view's own SetHotViewer does the same for the view above it, so the whole path up to
  // the root is restored. Its popup stays open, since the viewer made hot is the popped one.
  upper->SetHot(upper->poppedViewer_);
  upper->DisarmTimer(tkCloseSubmenu);
  upper->DisarmTimer(tkOpenSubmenu);
}

// An open submenu closes at once on a keyboard move or in a toolbar, and after the menu show delay
// when the mouse leaves its item in a popup (unless the mouse returns first).
void TrpTBView::FollowOpenPopup(TrpTBItemViewer* Viewer, bool ViaMouse) {
  if (!InPopup || !ViaMouse) {
    DisarmTimer(tkCloseSubmenu);
    // Moving back to the item whose popup is open keeps that popup.
    if (Viewer != poppedViewer_) ClosePoppedChain();
  } else if (poppedViewer_ != nullptr && !activeTimers_.Contains(tkCloseSubmenu)) {
    // A timer already running is not restarted, so the delay counts from the moment the mouse
    // first left the item.
    ArmTimer(tkCloseSubmenu, static_cast<UINT>(GetMenuShowDelay()));
  }
}

// Popups: a submenu item under the mouse opens after the menu show delay.  Toolbars with a menu
// open: the new hot item's menu opens at once.
void TrpTBView::OpenOnHover(TrpTBItemViewer* Viewer, bool ViaMouse) {
  if (InPopup) {
    // Each new hot item starts its own wait; the time spent on the previous one does not count.
    DisarmTimer(tkOpenSubmenu);
    if (ViaMouse && Viewer != nullptr && (Viewer->Item()->ItemStyle() & tsSubmenu) != 0)
      ArmTimer(tkOpenSubmenu, static_cast<UINT>(GetMenuShowDelay()));
    return;
  }
  if (Viewer == nullptr) return;
  if (ViaMouse && upperView_ != nullptr) ViewState |= vfHoverOpens;
  // An item marked tsNoKeyOpen opens under the mouse but not on a keyboard move. A popup opened by
  // keyboard starts with its first entry selected.
  if ((ViewState & vfHoverOpens) != 0 && (ViaMouse || (Viewer->Item()->ItemStyle() & tsNoKeyOpen) == 0))
    OpenPopup(!ViaMouse);
}

TrpTBItemViewer* TrpTBView::ViewerAtPoint(TPoint Point) {
  ValidateLayout();
  for (const auto& viewer : viewers_) {
    const TRect& r = viewer->Bounds;
    // The right and bottom edges are excluded, so neighbours that touch do not both match: with
    // Left 10 and Right 33, X from 10 to 32 hits and 33 belongs to the next viewer.
    if (viewer->Placed && Point.X >= r.Left && Point.X < r.Right && Point.Y >= r.Top && Point.Y < r.Bottom)
      return viewer.get();
  }
  return nullptr;
}

void TrpTBView::SetPopped(TrpTBItemViewer* Viewer, TrpTBView* View, TComponent* Window) {
  poppedViewer_ = Viewer;
  poppedView_ = View;
  // The view owns the window from here on. The free notification covers the case that the window
  // is destroyed by other means, which Notification then handles.
  poppedWindow_.reset(Window);
  if (Window != nullptr) Window->FreeNotification(this);
}

// Closes the deepest popup first. May be called with nothing open; then it just stops the close
// timer.
void TrpTBView::ClosePoppedChain() {
  if (poppedView_ != nullptr) poppedView_->ClosePoppedChain();
  DisarmTimer(tkCloseSubmenu);
  // The fields are cleared before the window is freed, because the end of a popup view reads its
  // upper view's poppedViewer_.
  poppedViewer_ = nullptr;
  poppedView_ = nullptr;
  if (poppedWindow_ != nullptr) {
    // This view is about to free the window itself, so it needs no removal notice for it.
    poppedWindow_->RemoveFreeNotification(this);
    poppedWindow_.reset();
  }
}

void TrpTBView::DismissPopups() {
  // Without this a toolbar would go on opening the menu of each item the mouse passes over.
  if (InToolbar) ViewState &= static_cast<Byte>(~vfHoverOpens);
  ClosePoppedChain();
}

void TrpTBView::ArmTimer(TrpTBViewTimer Kind, UINT Milliseconds) {
  DisarmTimer(Kind);
  // A view without a timer window arms nothing, and the timer is not recorded as active.
  if (HWND window = TimerWindow()) {
    SetTimer(window, kViewTimerBase + Kind, Milliseconds, nullptr);
    activeTimers_.Include(Kind);
  }
}

void TrpTBView::DisarmTimer(TrpTBViewTimer Kind) {
  if (!activeTimers_.Contains(Kind)) return;
  if (HWND window = TimerWindow()) KillTimer(window, kViewTimerBase + Kind);
  // The record is dropped even when the window has gone and there is no timer left to stop.
  activeTimers_.Exclude(Kind);
}

void TrpTBView::DisarmAllTimers() {
  for (TrpTBViewTimer kind : {tkOpenSubmenu, tkCloseSubmenu, tkScrollUp, tkScrollDown}) DisarmTimer(kind);
}

// --- priorities ---

void TrpTBView::RaisePriority(TrpTBItemViewer* Viewer) {
  if (MirroredView != nullptr) {
    // A chevron popup lists the toolbar's hidden viewers in order: raise the toolbar's own one.
    const Integer index = IndexOfViewer(Viewer);
    // The toolbar's leading viewers have no counterpart in the popup: with one of them, the
    // popup's viewer 2 is the toolbar's viewer 3. A viewer not found here has index -1 and is
    // ignored.
    const Integer mirrored = index + MirroredView->leadingInternalCount_;
    if (index >= 0 && mirrored < MirroredView->ViewerCount()) MirroredView->RaisePriority(MirroredView->Viewers(mirrored));
    return;
  }
  const auto found = std::find(priorityOrder_.begin(), priorityOrder_.end(), Viewer);
  if (found != priorityOrder_.end()) {
    priorityOrder_.erase(found);
    priorityOrder_.insert(priorityOrder_.begin(), Viewer);
    // A viewer that is already shown needs no new layout to be raised; one behind the chevron
    // does, so that it can come into view.
    if (!layoutValid_ || Viewer->BeyondEdge) UpdateLayout();
  }
  // Using an entry deep in a menu also raises the item that opened each menu above it, up to the
  // toolbar.
  if (upperView_ != nullptr && upperView_->poppedViewer_ != nullptr) upperView_->RaisePriority(upperView_->poppedViewer_);
}

TrpTBItemViewer* TrpTBView::TopPriorityViewer() {
  ValidateLayout();
  // Without a priority order the viewers are tried in their list order. Separators and viewers
  // that are not placed are passed over.
  for (TrpTBItemViewer* viewer : priorityOrder_.empty() ? ViewerList() : priorityOrder_)
    if (viewer->Placed && (viewer->Item()->ItemStyle() & tsSeparator) == 0) return viewer;
  return nullptr;
}

void TrpTBView::ExecuteDefaultItem() {
  for (TrpTBItemViewer* viewer : ViewerList()) {
    TrpTBCustomItem* item = viewer->Item();
    // An entry scrolled out of a long popup still counts as shown.
    if ((viewer->Placed || viewer->ScrolledOut) && item->EffectiveOptions().Contains(tboDefault) &&
        (item->ItemStyle() & tsSelectable) != 0 && item->Enabled() && item->Visible()) {
      viewer->Trigger(true);
      return;
    }
  }
}

// --- exit actions ---

TrpTBView* TrpTBView::RootView() {
  TrpTBView* view = this;
  while (view->upperView_ != nullptr) view = view->upperView_;
  return view;
}

// The root holds one exit action and each of these calls overwrites it whole, so the last one
// queued is what the menu loop finds.
void TrpTBView::QueueCancel() { RootView()->ExitAction = {dkClose, nullptr, nullptr, 0}; }

void TrpTBView::QueueClick(TrpTBItemViewer* Viewer) {
  // The item is recorded and not its viewer, since a popup's viewers go away with the popup.
  RootView()->ExitAction = {dkClick, Viewer->Item(), nullptr, Viewer->View()->InPopup ? 1 : 0};
}

void TrpTBView::QueueHelp(Integer Context) { RootView()->ExitAction = {dkHelp, nullptr, nullptr, Context}; }

void TrpTBView::QueueKeyMenu(HWND Window, Integer Character) {
  RootView()->ExitAction = {dkKeyMenu, nullptr, Window, Character};
}

// --- painting ---

void TrpTBView::DrawAll(TCanvas* Canvas) {
  const bool inOrder = (ViewState & vfPaintInOrder) != 0;
  for (TrpTBItemViewer* viewer : ViewerList())
    if (inOrder || viewer != hotViewer_) DrawViewer(viewer, Canvas, false);
  if (!inOrder && hotViewer_ != nullptr) DrawViewer(hotViewer_, Canvas, false);
  ViewState &= static_cast<Byte>(~vfPaintInOrder);
}

// Sets up one of three looks: menu entries that are hot get a filled highlight brush, everything
// else a clear one, and disabled items get grey text, embossed where needed. In design mode
// disabled items are coloured like enabled ones.
void TrpTBView::PrepareCanvas(TrpTBItemViewer* Viewer, TCanvas* Canvas, bool IsHot, bool& Embossed) {
  const bool toolbarStyle = Viewer->UsesToolbarStyle();
  const bool menuHot = IsHot && !toolbarStyle;
  if (menuHot) Canvas->Brush()->SetColor(FlatMenusEnabled() ? clMenuHighlight : clHighlight);
  else Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->Assign(ItemFont());
  Embossed = false;
  if (Viewer->Item()->Enabled() || DesignMode) {
    Canvas->Font()->SetColor(menuHot ? clHighlightText : toolbarStyle ? clBtnText : clMenuText);
    return;
  }
  Canvas->Font()->SetColor(clGrayText);
  const TColor hostColor = hostControl_ != nullptr ? hostControl_->Color() : clBtnFace;
  // Disabled toolbar items are embossed in any case. A menu entry is embossed where the host's
  // colour is the grey text colour, or, when not hot, the button face; without a host the button
  // face is assumed.
  Embossed = toolbarStyle || (IsHot ? hostColor == clGrayText : hostColor == clBtnFace || hostColor == clGrayText);
}

void TrpTBView::DrawViewer(TrpTBItemViewer* Viewer, TCanvas* Canvas, bool Offscreen) {
  ValidateLayout();
  if ((Viewer->ViewerFlags & kViewerDrawOffscreen) != 0) {
    // InvalidateViewer sets this flag for one repaint, so it is used up here.
    Viewer->ViewerFlags &= static_cast<Byte>(~kViewerDrawOffscreen);
    Offscreen = true;
  }
  const TRect r = Viewer->Bounds;
  if (!Viewer->Placed || IsEmpty(r) || IsControlItemViewer(Viewer)) return;
  const bool isHot = Viewer == hotViewer_;
  // An item looks pressed while its popup is open, or while the button is held with the mouse
  // still on it.
  const bool isPushed = isHot && (Viewer == poppedViewer_ || (MouseOnHot && MouseCaptured));
  const TRect area{0, 0, r.Right - r.Left, r.Bottom - r.Top};
  Canvas->Refresh();
  HDC dc = Canvas->Handle();
  const int saved = SaveDC(dc);
  const ScopeExit restore([&] {
    // RestoreDC puts the earlier pen, brush and font back without the canvas knowing, so the
    // canvas is refreshed afterwards to select its own again.
    RestoreDC(dc, saved);
    Canvas->Refresh();
  });
  TRect clip{};
  if (IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom) == NULLREGION || GetClipBox(dc, &clip) == NULLREGION)
    return;
  bool embossed = false;
  if (!Offscreen) {
    // Moves the origin so that the viewer paints from (0, 0): with Left at 30 the window origin
    // becomes -30 and logical 0 lands on pixel 30.
    OffsetWindowOrgEx(dc, -r.Left, -r.Top, nullptr);
    // A pattern brush that repeats every two pixels then starts at the viewer's own corner,
    // whether its position is odd or even.
    SetBrushOrgEx(dc, r.Left % 2, r.Top % 2, nullptr);
    PrepareCanvas(Viewer, Canvas, isHot, embossed);
    Viewer->PaintViewer(Canvas, area, isHot, isPushed, embossed);
    return;
  }
  // The host's background and the item arrive at once: both go into a bitmap of the viewer's size
  // whose origin stands at the viewer's top-left, which is then copied to the window.
  TBitmap bitmap;
  bitmap.SetSize(area.Right, area.Bottom);
  TCanvas* offscreen = bitmap.Canvas();
  HDC bitmapDc = offscreen->Handle();
  // The host erases in its own client coordinates, so this shift brings the part behind the viewer
  // to the bitmap's pixel (0, 0). It is undone before the viewer paints, which counts from its own
  // corner.
  SetWindowOrgEx(bitmapDc, r.Left, r.Top, nullptr);
  if (HWND host = HostHandle(hostControl_)) SendMessage(host, WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmapDc), 0);
  SetWindowOrgEx(bitmapDc, 0, 0, nullptr);
  PrepareCanvas(Viewer, offscreen, isHot, embossed);
  Viewer->PaintViewer(offscreen, area, isHot, isPushed, embossed);
  BitBlt(dc, r.Left, r.Top, area.Right, area.Bottom, bitmapDc, 0, 0, SRCCOPY);
}

void TrpTBView::InvalidateViewer(TrpTBItemViewer* Viewer) {
  HWND handle = HostHandle(hostControl_);
  // With an invalid layout the bounds are out of date, and InvalidateLayout has already asked for
  // the whole window.
  if (!layoutValid_ || handle == nullptr || !Viewer->Placed || IsEmpty(Viewer->Bounds) || IsControlItemViewer(Viewer))
    return;
  Viewer->ViewerFlags |= kViewerDrawOffscreen;
  // No erase is requested: the off-screen drawing brings its own background, and erasing the
  // window first would flicker.
  InvalidateRect(handle, &Viewer->Bounds, FALSE);
}

void TrpTBView::SetAccelsVisible(bool Show) {
  const bool wanted = Show || (ViewStyle & sfHideAccels) == 0 || AccelUnderlinesAlwaysShown();
  if (wanted == ((ViewState & vfAccelsVisible) != 0)) return;
  // The test above has shown that the bit differs from what is wanted, so flipping it sets the
  // right value.
  ViewState ^= vfAccelsVisible;
  if (hostControl_ == nullptr || !hostControl_->Visible()) return;
  // Just captions that contain an accelerator look different, so the other viewers are not
  // repainted.
  for (const auto& viewer : viewers_)
    if (viewer->ShowsCaption() && FindAccelChar(viewer->Caption()) != '\0') InvalidateViewer(viewer.get());
}

UINT TrpTBView::PrefixFlags() const {
  // Underlines are hidden when the style asks for it, they have not been switched on for now, and
  // the system does not show them at all times. SetAccelsVisible applies the same conditions.
  const bool hidden = (ViewStyle & sfHideAccels) != 0 && (ViewState & vfAccelsVisible) == 0 && !AccelUnderlinesAlwaysShown();
  return hidden ? DT_HIDEPREFIX : 0;
}
