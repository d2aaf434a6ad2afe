// The flat look shared by the 8-bit and the wide grid-library combo box (TPSGCustomCombo,
// TPSGUniCustomCombo): Combo is the combo box class it extends (TCustomComboBox or
// TCustomUNIComboBox).
//
// With Flat (on at creation) the client is filled with the control's colour and the drop-down
// button drawn ButtonWidth (14..32; the vertical scroll bar's width + 4 at creation) pixels wide at
// the right, a flat scroll-bar combo arrow, or the visual style's "combobox" drop-down button
// (pressed while a mouse button is held) when IsWinXP is set and the style's functions are bound
// and active; the window paints its field around it.  Then the borders: a frame in the parent's
// colour (the button face's, turning into a sunken edge, while the focus border shows: FocusBorder,
// and the mouse over the control or the control active) and one in the control's colour; the
// button's edge is raised (Etched: etched; flat while dropped down) while the control is hot or
// focused, else the button area is plain button face.  A disabled flat combo shows its parent's
// colour and gets its own back when enabled.  DropWidth above 0 is the dropped list's width.
// AutoFocus: the control takes the focus when the mouse enters it.
//
// Member definitions live in flat_combo.cpp, instantiated there for both combo box classes.
#pragma once

#include "platform/core/runtime/types.h"
#include "platform/ui/standard_controls/combo_box.h"

template <class Combo>
class TFlatCombo : public Combo {
 public:
  explicit TFlatCombo(TComponent* AOwner);

  bool AutoFocus() const { return autoFocus_; }
  void SetAutoFocus(bool Value) { autoFocus_ = Value; }
  // Taken only from 14 to 32.
  Integer ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(Integer Value);
  // Writing it also sets Ctl3D to its opposite.
  bool Flat() const { return flat_; }
  void SetFlat(bool Value);
  bool Etched() const { return etched_; }
  void SetEtched(bool Value);
  bool FocusBorder() const { return focusBorder_; }
  void SetFocusBorder(bool Value) { focusBorder_ = Value; }
  // The dropped list's width; 0 or less keeps the window's.
  Integer DropWidth() const { return dropWidth_; }
  void SetDropWidth(Integer Value);
  // Draw the drop-down button in the visual style (set by the owner).
  bool IsWinXP() const { return isWinXP_; }
  void SetIsWinXP(bool Value) { isWinXP_ = Value; }
  bool MouseInControl() const { return mouseInControl_; }

  void Dispatch(TMessage& Message) override;

 private:
  void WMPaint(TMessage& Message);
  void DrawButton(HDC DC);
  void RedrawBorders();
  void DrawButtonBorder(HDC DC, Integer ClientWidth, Integer ClientHeight);
  void MouseChanged(bool Inside);
  void EnabledChanged();
  bool IsHot() const;
  bool ShowsFocusBorder() const;
  bool ShowsButtonEdge() const;

  bool autoFocus_ = false;
  bool flat_ = true;
  bool etched_ = false;
  TColor oldColor_;
  bool oldParentColor_;
  Integer buttonWidth_;
  bool focusBorder_ = false;
  bool mouseInControl_ = false;
  Integer dropWidth_ = 0;
  bool isWinXP_ = false;
};
