/*
 * Moves a window between docks, floating parents and plain parents, and keeps its size, owner,
 * z-order and visibility in step with its place. SetParent is the centre of this: it hides the
 * window, lets ChangePlace leave the old parent and enter the new one, then shows it again and
 * fires the closing events. The place is held in currentDock_, docked_ and floating_, which must
 * agree with the actual parent. Nested counters hold back size updates, move events and showing
 * until a change is complete. Floating windows are also entered in a shared list, through which
 * one hook refreshes them when the application or their forms change.
 */
#include "toolbar/docking/rp_tb_dockable_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/classes/components/object.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_monitors.h"

PR_PUBLISH(TrpTBCustomDockableWindow) {
  using W = TrpTBCustomDockableWindow;
  p.Property("Width", &TControl::Width, &TControl::SetWidth).Stored(&W::IsWidthAndHeightStored).NoDefault();
  p.Property("Height", &TControl::Height, &TControl::SetHeight).Stored(&W::IsWidthAndHeightStored).NoDefault();
}

namespace {

// Built on the first call. The pointers are not owned: a window enters when it starts floating and
// leaves when it stops or is destroyed.
std::vector<TrpTBCustomDockableWindow*>& FloatingWindowList() {
  static std::vector<TrpTBCustomDockableWindow*> list;
  return list;
}

// SWP_FRAMECHANGED makes Windows compute the non-client area again, while the other flags keep
// place, size, order and activation as they are.
constexpr UINT kDockableFrameOnly = SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
constexpr UINT kDockableShowFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

bool DockableIsTopmost(HWND Wnd) { return (GetWindowLongPtrA(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Starts at Wnd's owner, so a window does not count as owned by itself.
bool DockableOwnedBy(HWND Wnd, HWND Owner) {
  for (HWND w = GetWindow(Wnd, GW_OWNER); w != nullptr; w = GetWindow(w, GW_OWNER))
    if (w == Owner) return true;
  return false;
}

// Some window in Wnd's owner chain (Wnd included) is not topmost.
bool DockableChainHasNonTopmost(HWND Wnd) {
  for (HWND w = Wnd; w != nullptr; w = GetWindow(w, GW_OWNER))
    if (!DockableIsTopmost(w)) return true;
  return false;
}

// The window the floating window goes right after in the z-order: above its form and the form's
// other owned windows.
HWND FindZOrderPosition(HWND FormWnd, bool FloatingTopmost) {
  // Climbs from the form towards the top of the z-order. Windows the form owns are passed over, so
  // the result lies above them. For a topmost floating window, those with a non-topmost window in
  // their owner chain are passed over as well. Null means nothing suitable lies above, and the
  // caller then uses HWND_TOP.
  for (HWND w = GetWindow(FormWnd, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
    if (DockableOwnedBy(w, FormWnd)) continue;
    if (FloatingTopmost && DockableChainHasNonTopmost(w)) continue;
    return w;
  }
  return nullptr;
}

}  // namespace

const std::vector<TrpTBCustomDockableWindow*>& FloatingWindows() { return FloatingWindowList(); }

// An MDI child yields the first MDI form on the screen list, or itself if there is none. Other
// forms, and null, come back unchanged.
TCustomForm* GetMDIParent(TCustomForm* Form) {
  if (Form == nullptr || Form->FormStyle() != fsMDIChild) return Form;
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i)
    if (Screen->CustomForms(i)->FormStyle() == fsMDIForm) return Screen->CustomForms(i);
  return Form;
}

// Goes down the z-order and prefers the first usable non-topmost window. A topmost one is the
// fallback, and null means no visible, enabled window was found.
HWND FindTopLevelWindow(HWND Skip) {
  HWND firstTopmost = nullptr;
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == Skip || w == Application->Handle() || !IsWindowVisible(w) || !IsWindowEnabled(w)) continue;
    if (!DockableIsTopmost(w)) return w;
    if (firstTopmost == nullptr) firstTopmost = w;
  }
  return firstTopmost;
}

void RecalcNCArea(TWinControl* Control) {
  if (Control->HandleAllocated()) SetWindowPos(Control->Handle(), nullptr, 0, 0, 0, 0, kDockableFrameOnly);
}

void RedrawNCArea(TrpTBFloatingWindowParent* FloatingWindow, Integer What) {
  if (FloatingWindow != nullptr && FloatingWindow->HandleAllocated() && IsWindowVisible(FloatingWindow->Handle()))
    FloatingWindow->DrawNCArea(false, nullptr, What, nullptr);
}

void InvalidateAll(TWinControl* Control) {
  if (Control->HandleAllocated())
    RedrawWindow(Control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN);
}

TrpTBCustomDockableWindow::TrpTBCustomDockableWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csClickEvents);
  style.Include(csDoubleClicks);
  style.Include(csSetCaption);
  style.Exclude(csCaptureMouse);
  style.Exclude(csOpaque);
  SetControlStyle(style);
  SetColor(clBtnFace);
  // The destructor must unregister this same handler, so that registrations stay paired.
  RegisterHookHandler(&FloatingWindowsHook, {hcActivateApp, hcWindowPosChanged, hcDestroyWindow},
                      ComponentState().Contains(csDesigning));
  BindTrackMouseEvent();
}

// The window leaves its dock (which arranges the others) while it is still a dockable window.
TrpTBCustomDockableWindow::~TrpTBCustomDockableWindow() {
  // Marks the window as being destroyed first, which keeps SetParent below from firing the docking
  // events.
  Destroying();
  // A last dock that is not the parent may still list this window to keep its place there, and
  // SetParent would not clear that entry. If it is the parent, leaving it below does the work.
  if (lastDock_ != nullptr && lastDock_ != Parent()) lastDock_->ChangeDockList(false, this);
  if (Parent() != nullptr) SetParent(nullptr);
  UnregisterHookHandler(&FloatingWindowsHook);
  std::erase(FloatingWindowList(), this);
  // The window has left its parent above, so the parent it prepared holds it no more.
  preparedFloatingParent_.reset();
}

// --- properties ---

void TrpTBCustomDockableWindow::SetAutoResize(bool Value) {
  autoResize_ = Value;
  if (Value) UpdateSize();
}

void TrpTBCustomDockableWindow::SetBorderStyle(TFormBorderStyle Value) {
  borderStyle_ = Value;
  RecalcNCAreaIfDocked();
}

void TrpTBCustomDockableWindow::SetCloseButton(bool Value) {
  closeButton_ = Value;
  RedrawNCArea(FloatingParent(), twrdCaption | twrdCloseButton);
}

void TrpTBCustomDockableWindow::SetCloseButtonWhenDocked(bool Value) {
  closeButtonWhenDocked_ = Value;
  RecalcNCAreaIfDocked();
}

void TrpTBCustomDockableWindow::SetDragHandleStyle(TrpTBDragHandleStyle Value) {
  dragHandleStyle_ = Value;
  RecalcNCAreaIfDocked();
}

void TrpTBCustomDockableWindow::SetDefaultDock(TrpTBDock* Value) {
  defaultDock_ = Value;
  // The notice lets Notification clear the pointer when the dock is freed.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TrpTBCustomDockableWindow::SetDockPos(Integer Value) {
  dockPos_ = Value;
  ArrangeDockIfDocked();
}

void TrpTBCustomDockableWindow::SetDockRow(Integer Value) {
  dockRow_ = Value;
  ArrangeDockIfDocked();
}

void TrpTBCustomDockableWindow::SetFloatingMode(TrpTBFloatingMode Value) {
  floatingMode_ = Value;
  // Owner and topmost flag depend on the mode, and they are set again when the showing is worked
  // out anew.
  if (HandleAllocated()) Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TrpTBCustomDockableWindow::SetFullSize(bool Value) {
  fullSize_ = Value;
  ArrangeDockIfDocked();
}

void TrpTBCustomDockableWindow::SetStretch(bool Value) {
  stretch_ = Value;
  ArrangeDockIfDocked();
}

void TrpTBCustomDockableWindow::SetResizable(bool Value) {
  resizable_ = Value;
  // The sizing frame belongs to the window style, so an existing floating handle is created again.
  if (TrpTBFloatingWindowParent* parent = FloatingParent(); parent != nullptr && parent->HandleAllocated())
    parent->RecreateWnd();
  UpdateSize();   // the frame's width changes with the style
}

void TrpTBCustomDockableWindow::SetShowCaption(bool Value) {
  showCaption_ = Value;
  if (TrpTBFloatingWindowParent* parent = FloatingParent()) {
    RecalcNCArea(parent);
    UpdateSize();
  }
}

void TrpTBCustomDockableWindow::SetLastDock(TrpTBDock* Value) {
  // While the window is docked and the last dock is in use, the current dock overrides whatever
  // was passed.
  if (useLastDock_ && docked_) Value = currentDock_;
  if (lastDock_ == Value) return;
  // The old last dock drops its entry for this window unless the window is still inside it.
  if (lastDock_ != nullptr && lastDock_ != Parent()) lastDock_->ChangeDockList(false, this);
  lastDock_ = Value;
  if (Value == nullptr) return;
  // Setting a dock also switches on its use, even if SetUseLastDock was never called.
  useLastDock_ = true;
  Value->FreeNotification(this);
  Value->ChangeDockList(true, this);
}

void TrpTBCustomDockableWindow::SetUseLastDock(bool Value) {
  if (useLastDock_ == Value) return;
  // Must change before SetLastDock. With the flag still true, a docked window would have its null
  // replaced by the current dock and the last dock would stay.
  useLastDock_ = Value;
  SetLastDock(Value ? currentDock_ : nullptr);
}

void TrpTBCustomDockableWindow::SetCurrentDock(TrpTBDock* Value) {
  if (ComponentState().Contains(csLoading)) return;
  // A null dock does not leave the window without a parent: it goes to its form, and an exception
  // is raised if there is none.
  if (Value != nullptr) SetParent(Value);
  else SetParent(ValidToolWindowParentForm());
}

TrpTBFloatingWindowParent* TrpTBCustomDockableWindow::FloatingParent() const {
  return floating_ ? dynamic_cast<TrpTBFloatingWindowParent*>(Parent()) : nullptr;
}

void TrpTBCustomDockableWindow::SetFloatingPosition(TPoint Value) {
  floatingPosition_ = Value;
  if (TrpTBFloatingWindowParent* parent = FloatingParent())
    parent->SetBounds(Value.X, Value.Y, parent->Width(), parent->Height());
}

void TrpTBCustomDockableWindow::ArrangeDockIfDocked() {
  if (docked_) currentDock_->ArrangeToolbars();
}

// A new frame or handle changes the window's length along the dock: the dock arranges again.
void TrpTBCustomDockableWindow::RecalcNCAreaIfDocked() {
  if (!docked_) return;
  RecalcNCArea(this);
  currentDock_->ArrangeToolbars();
}

// --- virtual operations ---

Integer TrpTBCustomDockableWindow::DragHandleSize() const {
  // The row depends on the close button, the column on the handle style. With the button, the
  // handle is 14 long in each style; without it, the lengths are 9, 0 and 6.
  static constexpr Integer kSizes[2][3] = {{9, 0, 6}, {14, 14, 14}};
  return kSizes[closeButtonWhenDocked_ ? 1 : 0][dragHandleStyle_];
}

Integer TrpTBCustomDockableWindow::GripOffset() const {
  static constexpr Integer kOffsets[2][3] = {{2, 0, 1}, {3, 0, 5}};
  return kOffsets[closeButtonWhenDocked_ ? 1 : 0][dragHandleStyle_];
}

void TrpTBCustomDockableWindow::GetDockedNCAreaSize(TSize& Size) {
  Size = TSize{0, 0};
  if (!docked_) return;
  // A side dock has its handle along the top, other docks along the left. With style 0 and no
  // close button this gives 4 by 13 in a side dock and 13 by 4 elsewhere.
  Size = TSize{4, 4};
  if (!currentDock_->AllowDrag()) return;
  if (currentDock_->Position() == dpLeft || currentDock_->Position() == dpRight) Size.cy += DragHandleSize();
  else Size.cx += DragHandleSize();
}

bool TrpTBCustomDockableWindow::CanDockTo(TrpTBDock* ADock) { return dockableTo_.Contains(ADock->Position()); }

// OnContent is only ever set to true, so the caller must start it at false. Right and bottom edges
// lie outside a child: one at 10 with width 20 covers 10 to 29.
void TrpTBCustomDockableWindow::IsPointOnContent(TPoint P, bool& OnContent) {
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible() || IsChildTransparent(child)) continue;
    if (P.X >= child->Left() && P.X < child->Left() + child->Width() && P.Y >= child->Top() &&
        P.Y < child->Top() + child->Height()) {
      OnContent = true;
      return;
    }
  }
}

void TrpTBCustomDockableWindow::GetDockedCloseButtonRect(bool LeftRight, TRect& R) {
  // A handle of 14 gives a button of 11 by 11.
  const Integer w = DragHandleSize() - 3;
  R = LeftRight ? Bounds(ClientWidth() - w + 2, 3, w, w) : Bounds(3, 2, w, w);
}

void TrpTBCustomDockableWindow::GetMinShrinkSize(Integer&) {}

// Leaves the caller's values alone. The sizer starts them at 0, so a window that does not override
// this has no maximum.
void TrpTBCustomDockableWindow::GetMinMaxSize(Integer&, Integer&, Integer&, Integer&) {}

TrpTBShrinkMode TrpTBCustomDockableWindow::GetShrinkMode() { return tbsmNone; }

void TrpTBCustomDockableWindow::SizeChanging(Integer, Integer) {}

void TrpTBCustomDockableWindow::GetFloatingBorderSize(TSize& Size) {
  Size = resizable_ ? TSize{GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)}
                    : TSize{GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
}

bool TrpTBCustomDockableWindow::IsChildTransparent(TControl*) { return false; }

void TrpTBCustomDockableWindow::DockChangingHidden(bool AFloating, TrpTBDock* DockingTo) {
  if (!ComponentState().Contains(csDestroying)) OnDockChangingHidden(this, AFloating, DockingTo);
}

TClass TrpTBCustomDockableWindow::GetFloatingWindowParentClass() { return TrpTBFloatingWindowParent::StaticClass(); }

// --- changing place ---

void TrpTBCustomDockableWindow::SetStateFromParent() {
  currentDock_ = dynamic_cast<TrpTBDock*>(Parent());
  floating_ = dynamic_cast<TrpTBFloatingWindowParent*>(Parent()) != nullptr;
  docked_ = currentDock_ != nullptr;
}

void TrpTBCustomDockableWindow::UpdateFloatingWindowList() {
  std::vector<TrpTBCustomDockableWindow*>& list = FloatingWindowList();
  // Removing first prevents a duplicate entry, and a window that is still floating moves to the
  // end.
  std::erase(list, this);
  if (floating_) list.push_back(this);
}

// The floating window goes to FloatingPosition, keeping its size.
void TrpTBCustomDockableWindow::FollowFloatingParent() {
  UpdateFloatingWindowList();
  if (TrpTBFloatingWindowParent* parent = FloatingParent())
    parent->SetBounds(floatingPosition_.X, floatingPosition_.Y, parent->Width(), parent->Height());
}

void TrpTBCustomDockableWindow::LeaveDock(TrpTBDock* OldDock) {
  // The last dock keeps the window in its list after it has left, so its place is remembered.
  // Other docks drop it.
  if (!useLastDock_ || lastDock_ != OldDock) std::erase(OldDock->dockList_, this);
  OldDock->ToolbarVisibilityChanged(this, true);
}

void TrpTBCustomDockableWindow::ArriveInDock(TrpTBDock* NewDock) {
  // During a live drag the window joins the dock's list but lastDock_ is not touched, so passing
  // over a dock does not replace the remembered one.
  if (!useLastDock_ || liveDragging_) {
    NewDock->ChangeDockList(true, this);
    return;
  }
  SetLastDock(NewDock);
  NewDock->ToolbarVisibilityChanged(this, false);
}

// The window handle is kept across the change: taken from the control, the control moved, the
// handle given back and re-parented by the window layer.  On a failure the state follows the
// parent the control actually has.
void TrpTBCustomDockableWindow::ReparentKeepingHandle(TWinControl* AParent, TrpTBDock* NewDock) {
  bool done = false;
  ScopeExit restore([&] {
    if (!done) SetStateFromParent();
  });
  const HWND kept = DetachHandle();
  // Runs before restore, being declared later. If an exception comes while the handle is detached,
  // it is given back here rather than lost.
  ScopeExit reattach([&] {
    if (kept != nullptr && WindowHandle() == nullptr) AttachHandle(kept);
  });
  // The handle is detached by now, so leaving the old parent cannot destroy it.
  inherited::SetParent(nullptr);
  // The state is set before the control enters its new parent, so code run by that step already
  // sees the new place.
  currentDock_ = NewDock;
  floating_ = dynamic_cast<TrpTBFloatingWindowParent*>(AParent) != nullptr;
  docked_ = NewDock != nullptr;
  if (kept != nullptr) {
    AttachHandle(kept);
    ::SetParent(kept, AParent->Handle());
    // Docked and floating places have different frames, so the kept handle needs its non-client
    // area computed again.
    SetWindowPos(kept, nullptr, 0, 0, 0, 0, kDockableFrameOnly);
  }
  inherited::SetParent(AParent);
  effectiveDockRow_ = -1;
  done = true;
}

void TrpTBCustomDockableWindow::SetParent(TWinControl* AParent) {
  auto* newDock = dynamic_cast<TrpTBDock*>(AParent);
  const bool toFloat = dynamic_cast<TrpTBFloatingWindowParent*>(AParent) != nullptr;
  // Setting the same parent again only refreshes the state and the list. No events are fired and
  // nothing is arranged.
  if (AParent == Parent()) {
    SetStateFromParent();
    UpdateFloatingWindowList();
    return;
  }
  const bool announce = !ComponentState().Contains(csDestroying) && AParent != nullptr;
  if (announce) {
    OnDockChanging(this, toFloat, newDock);
    OnRecreating(this);
  }
  {
    // With hideCount_ raised, ShouldBeVisible is false and the UpdateVisibility below hides the
    // window. The scope exit lowers both counters and shows it again, also after an exception.
    // Move events are held back meanwhile, and DoMove reports the change once afterwards.
    ++hideCount_;
    ++moveEventDisable_;
    ScopeExit lower([this] {
      --hideCount_;
      --moveEventDisable_;
      UpdateVisibility();
    });
    UpdateVisibility();
    ChangePlace(AParent, newDock, toFloat);
  }
  if (Parent() != nullptr) DoMove();
  if (announce) {
    OnRecreated(this);
    OnDockChanged(this);
  }
}

// The hidden part of a change of place: every dock involved arranges once, at the end.
void TrpTBCustomDockableWindow::ChangePlace(TWinControl* AParent, TrpTBDock* NewDock, bool ToFloat) {
  auto* oldDock = dynamic_cast<TrpTBDock*>(Parent());
  if (oldDock != nullptr) oldDock->BeginUpdate();
  if (NewDock != nullptr) NewDock->BeginUpdate();
  ++arrangeBoundsCount_;
  // The guards unwind in reverse: endSize runs first, so the pending size is worked out while the
  // docks are still held. Only then do they end their updates.
  ScopeExit endUpdates([&] {
    --arrangeBoundsCount_;
    if (NewDock != nullptr) NewDock->EndUpdate();
    if (oldDock != nullptr) oldDock->EndUpdate();
  });
  if (AParent != nullptr) DockChangingHidden(ToFloat, NewDock);
  BeginSizeUpdate();
  ScopeExit endSize([this] { EndSizeUpdate(); });
  shrunkLength_ = 0;
  // Must come before the parent changes.
  if (oldDock != nullptr) LeaveDock(oldDock);
  auto* oldFloatingParent = dynamic_cast<TrpTBFloatingWindowParent*>(Parent());
  if (AParent != nullptr) {
    ReparentKeepingHandle(AParent, NewDock);
  } else {
    inherited::SetParent(nullptr);
    SetStateFromParent();
  }
  // A live drag keeps the old floating parent. Otherwise it is freed here, through its owner if it
  // is the prepared one, since freeing it directly would leave preparedFloatingParent_ pointing at
  // a deleted object.
  if (oldFloatingParent != nullptr && !liveDragging_) {
    if (oldFloatingParent == preparedFloatingParent_.get()) preparedFloatingParent_.reset();   // left above
    else FreeObject(oldFloatingParent);
  }
  if (NewDock != nullptr) ArriveInDock(NewDock);
  FollowFloatingParent();
  // Sizing is still held at this point, so this just marks it pending, and EndSizeUpdate does the
  // work on leaving.
  UpdateSize();
}

// Returns a new floating parent that the caller owns. Until Dismiss, an exception in any of the
// steps frees it.
TrpTBFloatingWindowParent* TrpTBCustomDockableWindow::PrepareFloatingParent(TCustomForm* Form) {
  auto* window = static_cast<TrpTBFloatingWindowParent*>(GetFloatingWindowParentClass()->Create(nullptr));
  ScopeExit freeOnFailure([&] { FreeObject(window); });
  window->ParentForm = Form;
  window->DockableWindow = this;
  // The prefix of 23 characters, eight hex digits and the final zero take 32 of the 40 bytes. The
  // address tells apart the names of floating parents that exist together.
  char name[40];
  std::snprintf(name, sizeof name, "NBFloatingWindowParent_%.8x", unsigned(reinterpret_cast<uintptr_t>(window)));
  window->SetName(name);
  window->SetCaption(Caption());
  window->SetBorderStyle(bsToolWindow);
  const TRect nc = window->GetFloatingNCArea();
  // Built from the client size, because the docked frame and drag handle do not come along. The
  // floating frame is added around it.
  window->SetBounds(0, 0, ClientWidth() + nc.Left + nc.Right, ClientHeight() + nc.Top + nc.Bottom);
  window->SetShowHint(true);
  window->SetVisible(true);
  freeOnFailure.Dismiss();
  return window;
}

void TrpTBCustomDockableWindow::SetFloating(bool Value) {
  if (Value == floating_) return;
  // Ending the floating state puts the window on its form, not in a dock. The designer uses the
  // form in both directions.
  if (!Value || ComponentState().Contains(csDesigning)) {
    SetParent(ValidToolWindowParentForm());
    return;
  }
  TCustomForm* form = ValidToolWindowParentForm();
  // A prepared parent is reused only for the same form, as it keeps a pointer to that form.
  if (preparedFloatingParent_ == nullptr || preparedFloatingParent_->ParentForm != form) {
    // The window is not floating, so it is in neither parent.
    preparedFloatingParent_.reset(PrepareFloatingParent(form));
  }
  // Lets Notification act when the form is freed before this window.
  form->FreeNotification(this);
  SetParent(preparedFloatingParent_.get());
  // Sets the size again now that floating_ is true, which fits the floating parent around the
  // window.
  SetBounds(0, 0, Width(), Height());
}

// --- size ---

void TrpTBCustomDockableWindow::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // While floating, the given size is the window's own and the parent grows around it: 200 wide
  // with borders of 3 makes the parent 206. The given position is dropped; the parent stays put
  // and the window sits at its origin.
  if (floating_ && !ComponentState().Contains(csDesigning)) {
    TrpTBFloatingWindowParent* parent = FloatingParent();
    const TRect nc = parent->GetFloatingNCArea();
    parent->SetBounds(parent->Left(), parent->Top(), AWidth + nc.Left + nc.Right, AHeight + nc.Top + nc.Bottom);
    ALeft = 0;
    ATop = 0;
  }
  // Sizes that come from arranging or from CalcSize raise arrangeBoundsCount_, so SizeChanging
  // hears just of sizes set from outside.
  if (arrangeBoundsCount_ == 0 && (AWidth != Width() || AHeight != Height())) SizeChanging(AWidth, AHeight);
  const TComponentState state = ComponentState();
  const bool moved = ALeft != Left() || ATop != Top();
  if (state.Contains(csDesigning) && !state.Contains(csLoading) && docked_ && arrangeBoundsCount_ == 0 && moved) {
    // The designer moved the window inside its dock: its centre across the dock picks the row.
    const bool leftRight = currentDock_->Position() == dpLeft || currentDock_->Position() == dpRight;
    dockRow_ = currentDock_->GetDesignModeRowOf(leftRight ? ALeft + Width() / 2 : ATop + Height() / 2);
    dockPos_ = leftRight ? ATop : ALeft;
    // The old position is kept here, since the dock places the window from the new row and
    // position. With ALeft 40 and a width of 30 in a side dock, the row is looked up at 55.
    inherited::SetBounds(Left(), Top(), AWidth, AHeight);
    currentDock_->ArrangeToolbars();
    return;
  }
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TrpTBCustomDockableWindow::UpdateSize() {
  // The request is remembered, not lost: EndSizeUpdate picks it up, and Loaded calls UpdateSize
  // itself.
  if (sizeUpdateDisable_ > 0 || ComponentState().Contains(csLoading) || Parent() == nullptr) {
    sizeUpdatePending_ = true;
    return;
  }
  sizeUpdatePending_ = false;
  TSize size{0, 0};
  CalcSize(true, GetDockTypeOf(currentDock_, floating_), floating_, currentDock_, size);
  if (autoResize_ || docked_ || floating_) ChangeSize(size.cx, size.cy);
}

void TrpTBCustomDockableWindow::ChangeSize(Integer AWidth, Integer AHeight) {
  // In a dock the dock decides the size, so the arguments are ignored.
  if (docked_) {
    currentDock_->ArrangeToolbars();
    return;
  }
  TSize nc{0, 0};
  GetDockedNCAreaSize(nc);
  AWidth += nc.cx;
  AHeight += nc.cy;
  if (!floating_) {
    // Anchored to both sides, the window follows its parent's width, and the computed one must not
    // replace it. The same holds for the height.
    if (Anchors().Contains(akLeft) && Anchors().Contains(akRight)) AWidth = Width();
    if (Anchors().Contains(akTop) && Anchors().Contains(akBottom)) AHeight = Height();
  }
  ++arrangeBoundsCount_;
  ScopeExit lower([&] { --arrangeBoundsCount_; });
  SetBounds(Left(), Top(), AWidth, AHeight);
}

void TrpTBCustomDockableWindow::EndSizeUpdate() {
  // Calls nest, and just the outermost one runs a pending update. Each call needs its
  // BeginSizeUpdate.
  if (--sizeUpdateDisable_ == 0 && sizeUpdatePending_) UpdateSize();
}

void TrpTBCustomDockableWindow::DoMove() {
  if (!ComponentState().Contains(csLoading) && moveEventDisable_ == 0) OnMove(this);
}

// --- actions ---

void TrpTBCustomDockableWindow::Close() {
  bool canClose = true;
  // A handler can refuse by clearing canClose, and then neither Hide nor OnClose happens.
  OnCloseQuery(this, canClose);
  if (!canClose) return;
  Hide();
  OnClose(this);
}

void TrpTBCustomDockableWindow::DoubleClick() {
  if (docked_) {
    if (!dblClickUndock_ || dockMode_ != dmCanFloat) return;
    SetFloating(true);
    MoveOnScreen(true);
    return;
  }
  if (!floating_) return;
  // The remembered dock comes before the default one. With neither, the double click does nothing.
  if (lastDock_ != nullptr) {
    SetParent(lastDock_);
  } else if (defaultDock_ != nullptr) {
    // Set before SetParent, so the dock finds them when it arranges the newcomer.
    dockRow_ = 0;
    dockPos_ = -8;
    SetParent(defaultDock_);
  }
}

bool TrpTBCustomDockableWindow::IsMovable() { return (docked_ && currentDock_->AllowDrag()) || floating_; }

void TrpTBCustomDockableWindow::MoveOnScreen(bool OnlyIfFullyOffscreen) {
  TrpTBFloatingWindowParent* parent = FloatingParent();
  if (parent == nullptr) return;
  TRect r = Bounds(parent->Left(), parent->Top(), parent->Width(), parent->Height());
  TRect work{};
  GetMonitorRectOfRect(r, true, work);
  TRect meet{};
  // Any overlap with the work area is enough to leave the window where it is in this mode.
  if (OnlyIfFullyOffscreen && IntersectRect(&meet, &r, &work)) return;
  // Left and top are corrected last, so they win when the window is too large. In a work area from
  // 0 to 1000, a window 1200 wide at 900 first moves to -200, then to 0.
  if (r.Right > work.Right) OffsetRect(&r, work.Right - r.Right, 0);
  if (r.Bottom > work.Bottom) OffsetRect(&r, 0, work.Bottom - r.Bottom);
  if (r.Left < work.Left) OffsetRect(&r, work.Left - r.Left, 0);
  if (r.Top < work.Top) OffsetRect(&r, 0, work.Top - r.Top);
  parent->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  floatingPosition_ = TPoint{r.Left, r.Top};   // floating again later, it comes back here
}

TCustomForm* TrpTBCustomDockableWindow::GetToolWindowParentForm() {
  TCustomForm* result = nullptr;
  // A floating parent ends the search with the form it serves. Otherwise the climb goes on, so
  // that the outermost form is returned, or null.
  for (TWinControl* control = Parent(); control != nullptr; control = control->Parent()) {
    if (auto* floatingParent = dynamic_cast<TrpTBFloatingWindowParent*>(control)) return floatingParent->ParentForm;
    if (auto* form = dynamic_cast<TCustomForm*>(control)) result = form;
  }
  return result;
}

TCustomForm* TrpTBCustomDockableWindow::ValidToolWindowParentForm() {
  TCustomForm* form = GetToolWindowParentForm();
  if (form == nullptr) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  return form;
}

// --- visibility of floating windows ---

bool TrpTBCustomDockableWindow::FloatingHiddenByForm() {
  if (floatingMode_ == fmOnTopOfParentForm) {
    // The form itself and, for an MDI child, its MDI form: either minimised or hidden hides it.
    TCustomForm* form = GetToolWindowParentForm();
    TCustomForm* mdiForm = GetMDIParent(form);
    const auto shown = [](TCustomForm* F) {
      return F->Visible() && IsWindowVisible(F->Handle()) && !IsIconic(F->Handle());
    };
    // The test for null must stay first: GetMDIParent returns null just for a null form, so
    // mdiForm is valid in the tests after it.
    if (form == nullptr || !form->HandleAllocated() || !mdiForm->HandleAllocated()) return true;
    TCustomForm* main = Application->MainForm();
    if (main != nullptr && main->HandleAllocated() && IsIconic(main->Handle())) return true;
    if (!shown(form) || !shown(mdiForm)) return true;
  }
  return hideWhenInactive_ && !HasActiveWindow();
}

bool TrpTBCustomDockableWindow::ShouldBeVisible() {
  if (!Showing() || hideCount_ > 0) return false;
  if (!floating_ || ComponentState().Contains(csDesigning)) return true;
  return !FloatingHiddenByForm();
}

void TrpTBCustomDockableWindow::UpdateVisibility() {
  if (!ComponentState().Contains(csDesigning)) {
    // The inactive caption concerns floating windows that stay shown while the application is
    // inactive.
    const bool inactive = floating_ && !hideWhenInactive_ && !HasActiveWindow();
    if (inactive != inactiveCaption_) {
      inactiveCaption_ = inactive;
      RedrawNCArea(FloatingParent(), twrdAll);
    }
  }
  // Compares the real state of the window with the wanted one, so the message goes out only on a
  // difference.
  if (HandleAllocated() && bool(IsWindowVisible(Handle())) != ShouldBeVisible()) Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TrpTBCustomDockableWindow::UpdateTopmostFlag() {
  TrpTBFloatingWindowParent* parent = FloatingParent();
  if (parent == nullptr || !parent->HandleAllocated()) return;
  const HWND wnd = parent->Handle();
  bool topmost = false;
  // On top of all forms, the window is topmost while enabled. Otherwise it takes over its owner's
  // flag.
  if (floatingMode_ == fmOnTopOfAllForms) topmost = Enabled();
  else if (HWND owner = GetWindow(wnd, GW_OWNER); owner != nullptr) topmost = DockableIsTopmost(owner);
  // Acts only on a change, because SetWindowPos would also move the window within the z-order.
  if (topmost != DockableIsTopmost(wnd))
    SetWindowPos(wnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TrpTBCustomDockableWindow::PlaceFloatingParent(bool Show) {
  TrpTBFloatingWindowParent* parent = FloatingParent();
  if (parent == nullptr) return;
  if (Show) {
    const HWND wnd = parent->Handle();
    if (floatingMode_ == fmOnTopOfAllForms) {
      // For a top-level window this index sets the owner, not a parent.
      SetWindowLongPtrA(wnd, GWLP_HWNDPARENT, LONG_PTR(Application->Handle()));
    } else if (TCustomForm* form = GetMDIParent(parent->ParentForm); form != nullptr && form->HandleAllocated() &&
                                                                     GetWindow(wnd, GW_OWNER) != form->Handle()) {
      SetWindowLongPtrA(wnd, GWLP_HWNDPARENT, LONG_PTR(form->Handle()));
      // A new owner does not move the window in the z-order, so it is placed explicitly.
      HWND after = FindZOrderPosition(form->Handle(), DockableIsTopmost(wnd));
      SetWindowPos(wnd, after != nullptr ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  // Comes after the owner is set, as the flag may be copied from it.
  UpdateTopmostFlag();
  parent->ShouldShow = Show;
  parent->Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TrpTBCustomDockableWindow::ShowingChanged() {
  if (!HandleAllocated()) return;
  const bool show = ShouldBeVisible();
  PlaceFloatingParent(show);
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kDockableShowFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  // If the window was active when hidden, activation is passed on to another top-level window.
  if (!show && GetActiveWindow() == Handle()) SetActiveWindow(FindTopLevelWindow(nullptr));
}

void TrpTBCustomDockableWindow::FloatingWindowsHook(TrpTBHookProcType Kind, HWND Wnd, WPARAM, LPARAM LParam) {
  // A copy, because updating a window can change the list during the loop.
  const std::vector<TrpTBCustomDockableWindow*> windows = FloatingWindowList();
  for (TrpTBCustomDockableWindow* window : windows) {
    if (!window->HandleAllocated()) continue;
    switch (Kind) {
      case hcActivateApp: window->UpdateVisibility(); break;
      case hcWindowPosChanged: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(LParam);
        // Plain moves and resizes are ignored; just showing, hiding and frame changes can affect
        // visibility here.
        if (pos == nullptr || (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) == 0) break;
        TCustomForm* form = window->GetToolWindowParentForm();
        if (window->floatingMode_ != fmOnTopOfParentForm || form == nullptr || !form->HandleAllocated()) break;
        // IsChild asks whether the form lies inside Wnd, so a change to a window that contains the
        // form counts too.
        if (Wnd == form->Handle() || IsChild(Wnd, form->Handle())) window->UpdateVisibility();
        break;
      }
      case hcDestroyWindow: {
        TrpTBFloatingWindowParent* parent = window->FloatingParent();
        // Windows destroys owned windows together with their owner. Handing the floating parent to
        // the application's window first lets it outlive the form's handle.
        if (parent != nullptr && parent->HandleAllocated() && GetWindow(parent->Handle(), GW_OWNER) == Wnd)
          SetWindowLongPtrA(parent->Handle(), GWLP_HWNDPARENT, LONG_PTR(Application->Handle()));
        break;
      }
      default: break;
    }
  }
}

// --- streaming and notifications ---

bool TrpTBCustomDockableWindow::HasParent() const {
  // The floating parent is a helper and not part of the stored form, so streaming is told there is
  // no parent.
  return dynamic_cast<TrpTBFloatingWindowParent*>(Parent()) == nullptr && inherited::HasParent();
}

TComponent* TrpTBCustomDockableWindow::GetParentComponent() const {
  if (dynamic_cast<TrpTBFloatingWindowParent*>(Parent()) != nullptr) return nullptr;
  return inherited::GetParentComponent();
}

void TrpTBCustomDockableWindow::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // Written outside the designer only, and with the value true. Loaded uses it to tell screen
  // positions from form positions.
  Filer->DefineProperty("SavedAtRunTime", [this](TReader* Reader) { savedAtRunTime_ = Reader->ReadBoolean(); },
                        [](TWriter* Writer) { Writer->WriteBoolean(true); },
                        !ComponentState().Contains(csDesigning));
}

// A floating window stored at design time holds its position relative to its form's client area.
void TrpTBCustomDockableWindow::Loaded() {
  inherited::Loaded();
  TrpTBFloatingWindowParent* parent = FloatingParent();
  if (!savedAtRunTime_ && !ComponentState().Contains(csDesigning) && parent != nullptr &&
      parent->ParentForm != nullptr) {
    const TPoint at = parent->ParentForm->ClientToScreen(TPoint{Left(), Top()});
    parent->SetBounds(at.X, at.Y, parent->Width(), parent->Height());
    MoveOnScreen(false);
  }
  LoadedComplete();
  // Size requests made while loading were just marked pending, and this call carries them out.
  UpdateSize();
}

void TrpTBCustomDockableWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Without these class styles a resize does not invalidate the whole client area, which reduces
  // flicker.
  if (!ComponentState().Contains(csDesigning)) Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TrpTBCustomDockableWindow::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == defaultDock_) defaultDock_ = nullptr;
  if (AComponent == lastDock_) lastDock_ = nullptr;
  TrpTBFloatingWindowParent* prepared = preparedFloatingParent_.get();
  if (prepared == nullptr || AComponent != prepared->ParentForm) return;
  if (prepared != Parent()) {
    // Must go now, as it would otherwise keep a pointer to the freed form.
    preparedFloatingParent_.reset();   // the window is elsewhere: nothing holds it
    return;
  }
  // The form is going: nothing the window's leaving sets off (hooks on its handle) may ask it.
  prepared->ParentForm = nullptr;
  // Leaving the parent makes ChangePlace free the prepared one. In fmOnTopOfAllForms the window
  // keeps floating without a form.
  if (floatingMode_ != fmOnTopOfAllForms) SetParent(nullptr);
}
