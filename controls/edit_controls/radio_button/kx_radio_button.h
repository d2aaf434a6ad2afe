// TkxRadioButton (unit kxRadioGroup): the platform's radio button (it keeps the check and unchecks
// its siblings) made owner-drawn (BS_OWNERDRAW; WM_DRAWITEM comes back as CN_DRAWITEM) so that the
// painter of its own LookAndFeel draws the glyph, hot-tracked, optionally transparent over its
// parent, with the library's kind of popup menu (a TPopupMenu or a component with IkxPopupMenu;
// anything else is taken as none).
//
// Glyph states: disabled when not enabled; while the button holds the mouse capture pressed over
// the button and hot outside it; otherwise hot under the mouse with no button or modifier key
// held, else normal.  Entering an unchecked button (a Tab, not a click) checks it and runs
// OnClick once.  The caption is drawn beside the glyph, shrunk by AdjustTextRect's table.
#pragma once

#include <memory>

#include "controls/foundation/controls/kx_mouse_tracking.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/ui/standard_controls/radio_button.h"

class TControlCanvas;
class TkxCanvas;
class TkxLookAndFeel;

class TkxRadioButton : public TRadioButton, public IkxMouseTrackingCaller {
  PR_CLASS(TkxRadioButton, TRadioButton)

 public:
  explicit TkxRadioButton(TComponent* AOwner);
  ~TkxRadioButton() override;

  TkxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
  void SetLookAndFeel(TkxLookAndFeel* Value);
  // A TPopupMenu, a component with IkxPopupMenu, or none.
  TComponent* GetKxPopupMenu() const { return PopupMenu(); }
  void SetKxPopupMenu(TComponent* Value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value);
  TkxButtonState GlyphState() const { return glyphState_; }
  const TRect& ButtonRect() const { return buttonRect_; }
  // The handle of the canvas the button paints on; null between paints.
  HDC CanvasHandle() const;

  // The shrinking of the caption's rectangle (left, top, right, bottom; negative grows).
  virtual void AdjustTextRect(TRect& R, bool ANative);
  virtual void DrawCaption(TkxCanvas& ACanvas, bool ANative);
  virtual bool ShowPopupMenu(TComponent* AMenu, Integer X, Integer Y);
  virtual void FillBackground();
  virtual bool IsGroupInplace() { return false; }
  virtual bool UsesNativeParentBackground();
  virtual bool IsNativeStyle();
  virtual bool IsTransparentOverParent();
  virtual bool HasParentBackground();
  virtual void HandleLookAndFeelChange();
  virtual void Paint();
  // AButton: the library's mouse button of the event (kxmbNone for none).
  virtual void UpdateState(Integer AButton, TShiftState AShift, TPoint P);

  bool Focused() const override;
  void Invalidate() override;
  void Dispatch(TMessage& Message) override;

  // IkxMouseTrackingCaller: the pointer has left the button.  Uncounted.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void MouseLeave() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DoEnter() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  TkxCanvas* KxCanvas() const { return kxCanvas_.get(); }

 private:
  void RefreshStateFromCursor();
  void InvalidateButtonRect();
  void WMContextMenu(TMessage& Message);

  std::unique_ptr<TControlCanvas> canvas_;
  std::unique_ptr<TkxCanvas> kxCanvas_;
  std::unique_ptr<TkxLookAndFeel> lookAndFeel_;
  TRect buttonRect_{};
  TkxButtonState glyphState_ = kxbsNormal;
  bool transparent_ = false;
};
