// The label (unit kxLabel): TkxCustomLabel, a read-only editor that shows one text with the
// lettering of its properties (kx_label_properties.h; laid out and painted by its view data and
// view info), and TkxLabel, the control placed on forms.
//
// The caption and the edit value follow each other: setting the caption sets the edit value to it,
// and setting the edit value sets the caption to the value's string form, each once (a flag keeps
// the two steps from re-entering each other).  A standalone label never takes the focus, not even
// when clicked; its accelerator ("&File": Alt+F) focuses FocusControl.  It takes its parent's
// colour by default and sizes itself to its text (the turned text's box, the depth and the style's
// pixels), keeping its width when the text wraps.
//
// The unit kxLabel registers TkxLabelProperties ("Label|Represents a Label") with the registry of
// properties classes and TkxFilterTextEditHelper as its filter helper; its end removes both.
#pragma once

#include "controls/edit_controls/label/kx_label_properties.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "platform/core/runtime/units.h"

class TkxCustomLabelViewInfo;

class TkxCustomLabel : public TkxCustomEdit {
  PR_CLASS(TkxCustomLabel, TkxCustomEdit)

 public:
  explicit TkxCustomLabel(TComponent* AOwner) : TkxCustomLabel(AOwner, false) {}
  TkxCustomLabel(TComponent* AOwner, bool AIsInplace)
      : TkxCustomLabel(AOwner, AIsInplace, &TkxCustomLabelProperties::Create) {}
  ~TkxCustomLabel() override;

  TkxCustomLabelProperties* ActiveProperties() const {
    return static_cast<TkxCustomLabelProperties*>(GetActiveProperties());
  }
  TkxCustomLabelViewInfo* GetLabelViewInfo() const;
  // The control the accelerator focuses; the label itself is never taken, and a freed control is
  // forgotten.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* Value);

  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomLabelProperties::Create; }
  // Only in place (a host's cell) may a label take the focus.
  bool CanFocus() override { return IsInPlaceMode(); }
  bool CanFocusOnClick() override;
  bool UsesParentColorByDefault() override { return true; }
  // Auto size sets the width too unless the text wraps.
  bool IsWidthAutomatic() override;
  // Measured without a width limit while the width follows the text, else within the width.
  TkxEditSizeProperties GetEditSizeProperties() override;
  // The base line of the text's first line; only an unturned label (Angle exactly 0) has one.
  Integer GetBaseLine() override;
  bool HasBaseLine() override;
  // The view info's text := the edit value's string form; the label is laid out and repainted.
  void SynchronizeDisplayValue() override;
  // CM_DIALOGCHAR: the accelerator of the caption focuses FocusControl (the own properties'
  // ShowAccelChar on, the label enabled, the control able to take the focus).
  void Dispatch(TMessage& Message) override;

 protected:
  // Removes mouse capture from the control style and starts 121 x 21 (then auto size).
  TkxCustomLabel(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  // The framework's step, then (unless the caption is being applied) the caption := the value.
  void InternalSetEditValue(const Variant& Value) override;
  // The caption changed: the edit value := the caption, with the caption-applying flag set.
  void DoTextChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TWinControl* focusControl_ = nullptr;
  bool applyingCaption_ = false;
};

class TkxLabel : public TkxCustomLabel {
  PR_CLASS(TkxLabel, TkxCustomLabel)

 public:
  explicit TkxLabel(TComponent* AOwner) : TkxCustomLabel(AOwner, false, &TkxLabelProperties::Create) {}

  // Reading gives the label's own properties; writing copies into them.
  TkxLabelProperties* Properties() const { return static_cast<TkxLabelProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxLabelProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxLabelProperties::Create; }
};

extern const Unit kxLabelUnit;
