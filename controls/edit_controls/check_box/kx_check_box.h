// The check box (unit kxCheckBox): TkxCustomCheckBox, an editor without inner control whose value
// maps onto three states (kx_check_box_properties.h), TkxCheckBox, the control placed on forms, and
// its action link TkxCheckBoxActionLink.
//
// Every change of state, the user's or the program's, runs Click (OnClick) once unless clicks are
// locked.  The user toggles with CycleState: unchecked -> checked (-> grayed first with
// AllowGrayed), checked -> unchecked, grayed -> checked; a left press and release over the
// control, Space (pressed glyph while it is held, the toggle when it is released), the caption's
// accelerator, or Space typed into an in-place box.  ReadOnly (RequestEditing) stops the user, not
// the program.  While the owner loads, State is kept and applied at Loaded; without a value
// source the box then holds the unchecked value of the streamed settings.
//
// The unit kxCheckBox registers TkxCheckBoxProperties ("CheckBox|Represents a check box control
// that allows selecting an option"), its filter helper TkxFilterCheckBoxHelper and the class
// TkxCheckBox, and builds the check-mark mask; its end takes back the helper and the class and
// frees the mask.
#pragma once

#include "controls/edit_controls/check_box/kx_check_box_properties.h"
#include "controls/edit_controls/check_box/kx_check_box_view.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/actions/control_action_link.h"

class TkxCustomCheckBox : public TkxCustomEdit {
  PR_CLASS(TkxCustomCheckBox, TkxCustomEdit)

 public:
  explicit TkxCustomCheckBox(TComponent* AOwner) : TkxCustomCheckBox(AOwner, false) {}
  TkxCustomCheckBox(TComponent* AOwner, bool AIsInplace)
      : TkxCustomCheckBox(AOwner, AIsInplace, &TkxCustomCheckBoxProperties::Create) {}

  TkxCustomCheckBoxProperties* ActiveProperties() const {
    return static_cast<TkxCustomCheckBoxProperties*>(GetActiveProperties());
  }
  TkxCustomCheckBoxViewInfo* GetCheckBoxViewInfo() const {
    return static_cast<TkxCustomCheckBoxViewInfo*>(GetViewInfo());
  }

  // True exactly when checked (a grayed box reads False); False sets unchecked.
  bool Checked() const { return State() == cbsChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbsChecked : cbsUnchecked); }
  TkxCheckBoxState State() const { return ActiveProperties()->EditValueToState(GetEditValue()); }
  void SetState(TkxCheckBoxState Value);
  // Checked stays with a linked action's state: State is written only when it differs from it.
  bool IsStateStored() const;
  // The user's toggle.
  virtual void CycleState();
  TkxCheckGlyphState GlyphState() const { return GetCheckBoxViewInfo()->CheckGlyphState; }

  TkxCustomEditPropertiesClass GetPropertiesClass() const override {
    return &TkxCustomCheckBoxProperties::Create;
  }
  bool UsesParentColorByDefault() override { return true; }
  // The style's Edges are not used.
  TkxContainerStyleValues GetUnsupportedStyleValues() override;
  bool NeedsWindowRegion() override;
  TRect GetVisibleBounds() override;
  bool UsesParentBackground() override;
  Variant GetClearValue() const override { return ActiveProperties()->ValueUnchecked(); }
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) override;
  TkxEditSizeProperties GetEditSizeProperties() override;
  // A state change the view info has not shown yet is shown and clicked; a legacy caption moves in.
  void PropertiesChanged(TObject* Sender) override;
  void UpdateButtonStates(const TkxCustomEditViewInfo& Previous) override;
  void FillViewDataState(TkxCustomEditViewData& ViewData) override;
  void Dispatch(TMessage& Message) override;

 protected:
  // Without double clicks, 121 wide, holding the unchecked value.
  TkxCustomCheckBox(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  void InternalSetEditValue(const Variant& Value) override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(char& Key) override;
  void DoEditKeyUp(Word& Key, TShiftState Shift) override;
  bool ClicksWhileLoading() override { return HasDataStorage(); }
  void DoExit() override;
  void DoTextChanged() override;
  void Loaded() override;
  TClass GetActionLinkClass() const override;
  void ActionChange(TObject* Sender, bool CheckDefaults) override;

 private:
  friend class TkxCheckBoxActionLink;
  void CMDialogChar(TMessage& Message);
  void SetGlyphStateShown(TkxCheckGlyphState AState);
  // An action's Checked: without Click or change events.
  void SetCheckedQuietly(bool Value);

  bool spaceKeyPressed_ = false;
  bool inLoaded_ = false;
  bool statePending_ = false;
  TkxCheckBoxState pendingState_ = cbsUnchecked;
};

class TkxCheckBox : public TkxCustomCheckBox {
  PR_CLASS(TkxCheckBox, TkxCustomCheckBox)

 public:
  explicit TkxCheckBox(TComponent* AOwner) : TkxCustomCheckBox(AOwner, false, &TkxCheckBoxProperties::Create) {}

  TkxCheckBoxProperties* Properties() const {
    return static_cast<TkxCheckBoxProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxCheckBoxProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCheckBoxProperties::Create; }
};

// Carries an action's Checked to the box while the box is not grayed and shows the action's state.
class TkxCheckBoxActionLink : public TWinControlActionLink {
  PR_CLASS(TkxCheckBoxActionLink, TWinControlActionLink)

 public:
  using TWinControlActionLink::TWinControlActionLink;
  bool IsCheckedLinked() override;
  // Without Click or change events.
  void SetChecked(bool Value) override;

 protected:
  void AssignClient(TObject* AClient) override;

 private:
  TkxCustomCheckBox* checkBox_ = nullptr;
};

extern const Unit kxCheckBoxUnit;
