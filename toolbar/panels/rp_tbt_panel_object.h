// TrpTBTPanelObject: a themed window control standing outside toolbars, with hover, press and
// focus handling and a see-through background (Color clNone paints the parent's background).
//
// Hover: the platform reports moves over a control but not reliably its leaving, so one shared
// timer (MouseTimer, 125 ms of the platform clock, without owner) watches the one hovered object
// (MouseTimerTarget) and ends its hover when the cursor is found elsewhere.  The timer exists from
// the first panel object's construction to the last one's destruction and runs only while some
// object is hovered.
// Press: Pushed from a left press (or the space key with SpaceAsClick) to the release, the space
// key's release (which clicks) or the loss of focus.
// Painting: PaintOptions bit 0 double-buffers; a double-buffered object erases only into its own
// buffer, so that a see-through background does not flicker.
#pragma once

#include <memory>

#include "platform/ui/controls/custom_control.h"

class TTimer;

class TrpTBTPanelObject : public TCustomControl {
  PR_CLASS(TrpTBTPanelObject, TCustomControl)

 public:
  explicit TrpTBTPanelObject(TComponent* AOwner);
  ~TrpTBTPanelObject() override;

  void Dispatch(TMessage& Message) override;
  // The alignment of the control's content before right-to-left exchange.
  virtual TAlignment GetControlsAlignment() const { return taLeftJustify; }

  bool MouseInControl() const { return mouseInControl_; }
  bool Pushed() const { return pushed_; }
  Byte PaintOptions() const { return paintOptions_; }
  void SetPaintOptions(Byte Value);
  bool SmartFocus() const { return smartFocus_; }
  void SetSmartFocus(bool Value) { smartFocus_ = Value; }
  bool SpaceAsClick() const { return spaceAsClick_; }
  void SetSpaceAsClick(bool Value) { spaceAsClick_ = Value; }

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

 protected:
  virtual void DoMouseEnter();
  virtual void DoMouseLeave();
  virtual Integer GetControlHeight() { return Height(); }
  virtual Integer GetControlWidth() { return Width(); }

  void CreateParams(TCreateParams& Params) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

  void MouseEntered();
  void MouseLeft();
  void RemoveMouseTimer();
  void MakeVisible();
  void SetPushed(bool Value) { pushed_ = Value; }

 private:
  void MouseTimerHandler(TObject* Sender);
  void CMEnabledChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMSetFocus(TMessage& Message);

  std::shared_ptr<TTimer> mouseTimer_;   // the hover timer all panel objects share
  bool focusingByMouse_ = false;
  bool mouseInControl_ = false;
  Byte paintOptions_ = 0;
  bool pushed_ = false;
  bool smartFocus_ = false;
  bool spaceAsClick_ = false;
};

// The module's shared hover state (read by tests and by nothing else).
TTimer* MouseTimer();
TrpTBTPanelObject* MouseTimerTarget();
Integer PanelObjectCount();
