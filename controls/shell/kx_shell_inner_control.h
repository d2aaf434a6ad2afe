// What every inner shell view (the tree's and the list's) and its container share.
//
// TkxShellInnerControl, the inner side: the input forwarding, a class template over the inner
// view class (Base) and the container class (Container, which names this template its friend).
//
// Points handed to the container are shifted by the inner control's Left and Top.  Tab never
// reaches the container's key handlers as a character or key-up; Enter reaches its KeyPress only;
// its KeyDown runs first and a key it clears gets no handling of the view; the wheel goes to it
// first; WM_GETDLGCODE adds DLGC_WANTCHARS (and DLGC_WANTTAB without Ctrl).  After a message that
// can move the view's native scroll bars (MovesScrollBars) the container's bars follow them.  A
// view made without a container behaves as its Base.
//
// TkxShellContainer, the container side, a class template over the inner control class (Inner):
// the data binding, the inner control made as the container's child with scroll steps of 1, the
// routes of the events both inner views raise (OnAddFolder, OnShellChange with the container as
// Sender; the root changed), the root's list, and the scroll bars following the view.
#pragma once

#include <memory>

#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/editors/framework/kx_edit_repository.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/looks/kx_painter.h"
#include "controls/shell/kx_shell_common.h"
#include "controls/shell/roots/kx_shell_root.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"

template <class Inner>
class TkxShellContainer;

template <class Base, class Container>
class TkxShellInnerControl : public Base, public IkxContainerInnerControl {
 public:
  explicit TkxShellInnerControl(TComponent* AOwner) : Base(AOwner), container_(dynamic_cast<Container*>(AOwner)) {
    // The container draws the border.
    this->SetCtl3D(false);
    TControlStyle style = this->ControlStyle();
    style.Include(csDoubleClicks);
    this->SetControlStyle(style);
    this->SetParentColor(false);
    this->SetParentFont(true);
  }

  // The container that owns the view; nil for a view made on its own.
  Container* OwnerContainer() const { return container_; }

  // IkxContainerInnerControl.
  TWinControl* GetInnerControlOwnControl() override { return this; }
  TkxContainer* GetInnerControlContainer() override { return container_; }

  TComponent* GetPopupMenu() override { return container_ != nullptr ? container_->GetPopupMenu() : Base::GetPopupMenu(); }
  bool CanFocus() override { return container_ != nullptr ? container_->CanFocusWithForm() : Base::CanFocus(); }
  bool ExecuteAction(TBasicAction* Action) override {
    return Base::ExecuteAction(Action) || (container_ != nullptr && container_->DataBinding()->ExecuteAction(Action));
  }
  bool UpdateAction(TBasicAction* Action) override {
    return Base::UpdateAction(Action) || (container_ != nullptr && container_->DataBinding()->UpdateAction(Action));
  }

  void WndProc(TMessage& Message) override {
    if (container_ == nullptr) return Base::WndProc(Message);
    if (container_->HandleInnerControlKeyMessage(Message)) return;
    if (StartsContainerDrag(Message)) return container_->BeginAutoDrag();
    if (Message.Msg == WM_NCPAINT && IsScrollBarEmulationEnabled()) {
      // The container's bars stand over the native ones: only the corner between them is painted.
      // The frame is drawn as the view comes on screen, also when a hidden window that holds it is
      // shown: bars hidden while the native ones counted as off screen are placed again first.
      Message.Result = 1;
      container_->UpdateScrollBars(false);
      if (BothBarsShown()) PaintSizeGripCorner();
      return;
    }
    Base::WndProc(Message);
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
    if (MovesScrollBars(Message)) container_->UpdateScrollBars(false);
  }

 protected:
  // The messages after which the view's native scroll bars may have moved; a view adds its own.
  virtual bool MovesScrollBars(const TMessage& Message) const {
    switch (Message.Msg) {
      case WM_WINDOWPOSCHANGED:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case CM_WININICHANGE: return true;
    }
    return false;
  }

  void Click() override {
    Base::Click();
    if (container_ != nullptr) container_->Click();
  }
  void DblClick() override {
    Base::DblClick();
    if (container_ != nullptr) container_->DblClick();
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    if (container_ != nullptr) container_->KeyDown(Key, Shift);
    if (Key != 0) Base::KeyDown(Key, Shift);
  }
  void KeyPress(char& Key) override {
    if (Key == '\t') Key = '\0';
    if (Key != '\0' && container_ != nullptr) container_->KeyPress(Key);
    if (Key == '\r') Key = '\0';
    if (Key != '\0') Base::KeyPress(Key);
  }
  void KeyUp(Word& Key, TShiftState Shift) override {
    if (Key == VK_TAB) Key = 0;
    if (container_ != nullptr) container_->KeyUp(Key, Shift);
    if (Key != 0) Base::KeyUp(Key, Shift);
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    Base::MouseDown(Button, Shift, X, Y);
    if (container_ == nullptr) return;
    const bool pressing = container_->InnerMouseDown();
    const ScopeExit restore([this, pressing] { container_->SetInnerMouseDown(pressing); });
    container_->SetInnerMouseDown(true);
    container_->MouseDown(Button, Shift, X + this->Left(), Y + this->Top());
  }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    Base::MouseMove(Shift, X, Y);
    if (container_ != nullptr) container_->MouseMove(Shift, X + this->Left(), Y + this->Top());
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    Base::MouseUp(Button, Shift, X, Y);
    if (container_ != nullptr) container_->MouseUp(Button, Shift, X + this->Left(), Y + this->Top());
  }
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override {
    if (container_ != nullptr && container_->DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    return Base::DoMouseWheel(Shift, WheelDelta, MousePos);
  }
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override {
    if (container_ == nullptr) return Base::DragOver(Source, X, Y, State, Accept);
    container_->DragOver(Source, X + this->Left(), Y + this->Top(), State, Accept);
  }
  void DragDrop(TObject* Source, Integer X, Integer Y) override {
    if (container_ == nullptr) return Base::DragDrop(Source, X, Y);
    container_->DragDrop(Source, X + this->Left(), Y + this->Top());
  }

  Container* container_ = nullptr;

 private:
  template <class Inner>
  friend class TkxShellContainer;

  // A left press or double click that starts the container's automatic drag instead.
  bool StartsContainerDrag(const TMessage& Message) const {
    return (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) &&
           container_->DragMode() == dmAutomatic && !container_->IsDesigning();
  }
  bool BothBarsShown() const {
    return container_->HScrollBar() != nullptr && container_->HScrollBar()->Visible() &&
           container_->VScrollBar()->Visible();
  }
  // Focus coming from the container's own window is the container handing the focus on.
  void NotifyFocusChange(const TMessage& Message) {
    if (container_->IsDestroying()) return;
    if (Message.Msg == WM_SETFOCUS && container_->HandleAllocated() && HWND(Message.WParam) == container_->Handle())
      return;
    container_->DoFocusChanged();
  }
  void PaintSizeGripCorner() {
    const TRect grip = GetInnerSizeGripRect(this);
    if (IsRectEmpty(&grip)) return;
    HDC dc = GetWindowDC(this->Handle());
    const ScopeExit release([window = this->Handle(), dc] { ReleaseDC(window, dc); });
    HBRUSH brush = CreateSolidBrush(ColorToRGB(container_->GetPainter()->GetSizeGripAreaColor()));
    FillRect(dc, &grip, brush);
    DeleteObject(brush);
  }
};

// Makes a container's data binding (owner, data component).
using TkxDataBindingClass = TkxCustomDataBinding* (*)(TComponent* AOwner, TComponent* ADataComponent);

template <class Inner>
class TkxShellContainer : public TkxContainer {
 public:
  ~TkxShellContainer() override {
    // The inner control goes before the binding, and before the container's own parts.
    inner_.reset();
    dataBinding_.reset();
  }

  TkxCustomDataBinding* DataBinding() const { return dataBinding_.get(); }
  // A copy of the root's list (the caller frees it), the root resolved first when it has no
  // folder; nil without an inner control.
  PItemIdList RootPidl() {
    if (inner_ == nullptr) return nullptr;
    if (inner_->Root()->ShellFolder() == nullptr) inner_->Root()->ValidShellFolder();
    return PidlClone(inner_->Root()->Pidl());
  }

  decltype(Inner::OnAddFolder) OnAddFolder;
  decltype(Inner::OnShellChange) OnShellChange;

  // The inner view's root changed: the scroll bars follow.
  virtual void RootChangedNotify() { UpdateScrollBars(false); }
  // Makes a TkxDataBinding.
  virtual TkxDataBindingClass GetDataBindingClass() const {
    return [](TComponent* AOwner, TComponent* ADataComponent) -> TkxCustomDataBinding* {
      return new TkxDataBinding(AOwner, ADataComponent);
    };
  }

  bool NeedsScrollBars() override { return true; }
  void UpdateScrollBars(bool KeepBars) override {
    if (updatingScrollBars_) return;
    const ScopedValue<bool> updating(updatingScrollBars_, true);
    TkxContainer::UpdateScrollBars(KeepBars);
  }

 protected:
  using TkxContainer::TkxContainer;

  // The container's constructor calls it first, once the container is whole enough for the inner
  // control to find it (the inner control's constructor looks its owner up as the container).
  void SetUpContainer(Integer AWidth, Integer AHeight) {
    dataBinding_.reset(GetDataBindingClass()(this, this));
    inner_ = std::make_unique<Inner>(this);
    inner_->SetParent(this);
    SetInnerControl(inner_.get());
    inner_->OnAddFolder = [this](TObject*, TkxShellFolder* folder, bool& canAdd) {
      if (OnAddFolder) OnAddFolder(this, folder, canAdd);
    };
    inner_->OnShellChange = [this](TObject*, LONG event, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
      if (OnShellChange) OnShellChange(this, event, pidl1, pidl2);
    };
    inner_->OnRootChanged = [this] { RootChangedNotify(); };
    if (HScrollBar() != nullptr) {
      HScrollBar()->SetSmallChange(1);
      VScrollBar()->SetSmallChange(1);
    }
    SetBounds(Left(), Top(), AWidth, AHeight);
  }

  void Loaded() override {
    TkxContainer::Loaded();
    inner_->Loaded();
    UpdateScrollBars(false);
  }

  std::unique_ptr<Inner> inner_;

 private:
  std::unique_ptr<TkxCustomDataBinding> dataBinding_;
  bool updatingScrollBars_ = false;
};
