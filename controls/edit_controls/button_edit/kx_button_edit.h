// The button edit (unit kxButtonEdit): a masked text editor with embedded buttons at its right
// edge.  TkxCustomButtonEditProperties gives every properties object one button (an ellipsis,
// Default); TkxButtonEditProperties publishes the settings; TkxCustomButtonEdit honours and streams
// its styles' button values (ButtonStyle, ButtonTransparency, GradientButtons); TkxButtonEdit is
// the control placed on forms, whose buttons read from a form image replace the default one.
//
// Clicks go through the editor base: a release over the pressed button, or ClickKey (Ctrl+Enter
// unless set otherwise) for the Default button, fires OnButtonClick of the editor's own properties
// and then of a linked repository item's, with the editor as Sender and the button's index in
// Buttons.
//
// The unit kxButtonEdit registers TkxButtonEditProperties with the registry of properties classes
// ("ButtonEdit|Represents an edit control with embedded buttons") at its start; its end leaves the
// entry, as the masked editor's does.
#pragma once

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "controls/editors/mask_edit/kx_mask_edit_properties.h"
#include "platform/core/runtime/units.h"

class TReader;

class TkxCustomButtonEditProperties : public TkxCustomMaskEditProperties {
  PR_CLASS(TkxCustomButtonEditProperties, TkxCustomMaskEditProperties)

 public:
  // The masked settings, then one button: kind bkEllipsis, Default.
  explicit TkxCustomButtonEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomButtonEditProperties(AOwner); }

  // TkxButtonEdit.
  TClass GetEditClass() const override;
};

// The settings of TkxButtonEdit, published.
class TkxButtonEditProperties : public TkxCustomButtonEditProperties {
  PR_CLASS(TkxButtonEditProperties, TkxCustomButtonEditProperties)

 public:
  using TkxCustomButtonEditProperties::TkxCustomButtonEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxButtonEditProperties(AOwner); }
};

class TkxCustomButtonEdit : public TkxCustomMaskEdit {
  PR_CLASS(TkxCustomButtonEdit, TkxCustomMaskEdit)

 public:
  explicit TkxCustomButtonEdit(TComponent* AOwner) : TkxCustomButtonEdit(AOwner, false) {}
  TkxCustomButtonEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomButtonEdit(AOwner, AIsInplace, &TkxCustomButtonEditProperties::Create) {}

  TkxCustomButtonEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomButtonEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomButtonEditProperties::Create; }
  // The editor base's set less ButtonStyle, ButtonTransparency and GradientButtons: PopupBorderStyle,
  // Gradient and GradientDirection stay unsupported (kept, but never streamed).
  TkxContainerStyleValues GetUnsupportedStyleValues() override;

 protected:
  TkxCustomButtonEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
      : TkxCustomMaskEdit(AOwner, AIsInplace, APropertiesClass) {}
};

class TkxButtonEdit : public TkxCustomButtonEdit {
  PR_CLASS(TkxButtonEdit, TkxCustomButtonEdit)

 public:
  explicit TkxButtonEdit(TComponent* AOwner) : TkxCustomButtonEdit(AOwner, false, &TkxButtonEditProperties::Create) {}

  // Reading gives the editor's own properties; writing copies into them (never replaces them).
  TkxButtonEditProperties* Properties() const {
    return static_cast<TkxButtonEditProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxButtonEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxButtonEditProperties::Create; }
  // Set once the default button has gone before the first form image was read.
  bool DefaultButtonsCleared() const { return defaultButtonsCleared_; }

  // Before the first image only: the own properties' buttons are cleared, so the image's list
  // replaces the default button; a later image (an inherited form) keeps the buttons read before
  // where it lists none.  A linked repository item's buttons are never touched.
  void ReadState(TReader* Reader) override;

 private:
  bool defaultButtonsCleared_ = false;
};

extern const Unit kxButtonEditUnit;
