// TkxCustomInnerListBox (unit kxContainer): the platform list box the library puts inside a
// container or a popup.  It differs from the platform list box in four ways:
// - it hands its input events to the container that hosts it (HostContainer), with points shifted
//   by its own Left and Top, as every inner control of a container does;
// - it hides the native scroll bars behind two painter-drawn TkxScrollBar controls placed over
//   them on its parent window, and paints the corner between them with the host painter's
//   size-grip colour;
// - it selects items by the text typed within AutoCompleteDelay milliseconds of each other
//   (GetTickCount of the platform clock);
// - it draws its owner-drawn items itself, with a focus rectangle only where ShowsFocusRect holds.
//
// The painter-drawn bars follow the native ones after every message that can move them (see
// WndProc) except while redraw is locked by WM_SETREDRAW(FALSE); scrolling with them reaches the
// list through HScrollHandler and VScrollHandler, which then read the native position back, so a
// bar never stands where the list's top cannot follow (the top stops at the last full page).
// Code page 874 has no lead bytes: Backspace removes one byte of the typed text.
#pragma once

#include <memory>
#include <string>

#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/scrolling/scroll_bar.h"

class TkxCanvas;
class TkxContainer;
class TkxScrollBar;

class TkxCustomInnerListBox : public TListBox, public IkxContainerInnerControl {
  PR_CLASS(TkxCustomInnerListBox, TListBox)

 public:
  explicit TkxCustomInnerListBox(TComponent* AOwner);
  ~TkxCustomInnerListBox() override;

  // The container that hosts the list; the embedding code sets it.
  TkxContainer* HostContainer() const { return hostContainer_; }
  void SetHostContainer(TkxContainer* Value) { hostContainer_ = Value; }
  TkxScrollBar* HScrollBar() const { return hScrollBar_.get(); }
  TkxScrollBar* VScrollBar() const { return vScrollBar_.get(); }
  TkxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
  TkxCanvas* PaintCanvas() const { return paintCanvas_.get(); }
  const std::string& TypedText() const { return typedText_; }

  // The corner between both shown bars, relative to the window rectangle; else empty.
  TRect GetSizeGripRect();
  void PaintSizeGripArea(HDC DC);
  // The first item whose text begins with Text (without case); -1 when none.
  Integer FindItemByPrefix(const std::string& Text);
  void HScrollHandler(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos);
  void VScrollHandler(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos);

  virtual void ProcessAutoCompleteKey(char& Key);
  virtual void HandleLookAndFeelChange();
  // True when OnDrawItem is not assigned.
  virtual bool ShowsFocusRect();
  virtual void UpdateScrollBars();
  virtual void DoMouseEnter(TControl*) {}
  virtual void DoMouseLeave(TControl* AControl);

  // IkxContainerInnerControl.
  TWinControl* GetInnerControlOwnControl() override { return this; }
  TkxContainer* GetInnerControlContainer() override { return hostContainer_; }

  TComponent* GetPopupMenu() override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

 protected:
  void Click() override;
  void DblClick() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void DestroyWindowHandle() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  bool Destroying() const { return ComponentState().Contains(csDestroying); }
  bool HostDestroying() const;
  // A left press on a hosted automatic-drag list: the drag starts on the host.
  bool RelaysDragStart(const TMessage& Message) const;
  TkxScrollBar* NewScrollBar(TScrollBarKind Kind);
  void UpdateScrollBar(TkxScrollBar* Bar, LONG ObjectId, int Bar_);
  void PlaceScrollBar(TkxScrollBar* Bar, LONG ObjectId);

  void WMGetDlgCode(TMessage& Message);
  void WMFocus(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMNcPaint(TMessage& Message);
  void WMPrint(TMessage& Message);
  void WMSetRedraw(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void CNDrawItem(TMessage& Message);
  void CMMouseEnterLeave(TMessage& Message, bool Enter);

  std::string typedText_;
  std::unique_ptr<TkxCanvas> paintCanvas_;
  std::unique_ptr<TkxScrollBar, TObjectDeleter> hScrollBar_;
  bool redrawLocked_ = false;
  std::unique_ptr<TkxLookAndFeel> lookAndFeel_;
  DWORD lastKeyTime_ = 0;
  bool scrollBarsCalculating_ = false;
  Integer scrollBarsLockCount_ = 0;
  std::unique_ptr<TkxScrollBar, TObjectDeleter> vScrollBar_;
  TkxContainer* hostContainer_ = nullptr;
};
