// The radio group (unit kxRadioGroup): the button group whose buttons are radio buttons and whose
// edit value is the checked item's value.  TkxRadioGroupItem (with Value), TkxRadioGroupItems,
// TkxCustomRadioGroupProperties / TkxRadioGroupProperties (DefaultCaption, DefaultValue), the child
// button TkxCustomRadioGroupButton, TkxCustomRadioGroup / TkxRadioGroup and the filter helper
// TkxFilterRadioGroupHelper.
//
// Values: an item with a Value matches an edit value of exactly that type and value; an item whose
// Value is Null matches an edit value whose text is its Caption.  The checked item gives the edit
// value (its Value, or its Caption when the Value is Null); no checked item gives DefaultValue.
// ItemIndex written is clamped to -1 .. count - 1.  While the group loads or updates, ItemIndex is
// only kept and applied at Loaded or Updated.  The columns are Columns, at most the item count, at
// least 1.  The buttons are made from the items and never streamed.
//
// A button clicked by the user checks only when the group may be changed (ReadOnly, OnEditing);
// an exception raised while a button handles the click goes to the application's exception
// handler.  Tab stops at the checked button; a group with nothing checked is skipped.
//
// The unit registers TkxRadioGroupProperties ("RadioGroup|Represents a group of radio buttons"),
// its filter helper and the class TkxRadioGroup.
#pragma once

#include <string>

#include "controls/edit_controls/combo_box/kx_combo_box_properties.h"
#include "controls/edit_controls/group_box/kx_button_group.h"
#include "controls/edit_controls/radio_button/kx_radio_button.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/units.h"

class TkxCustomRadioGroup;

inline constexpr TResStringRec sRadioGroupDefaultCaption = {65208, ""};
inline constexpr TResStringRec sRadioGroupRegistryText = {65180, "RadioGroup|Represents a group of radio buttons"};

class TkxRadioGroupItem : public TkxButtonGroupItem {
  PR_CLASS(TkxRadioGroupItem, TkxButtonGroupItem)

 public:
  explicit TkxRadioGroupItem(TCollection* Collection) : TkxButtonGroupItem(Collection) {}
  // The value first, then the base.
  void Assign(TPersistent* Source) override;
  const Variant& Value() const { return value_; }
  // Exactly the current value: ignored.
  void SetValue(const Variant& Value);

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  Variant value_ = Null();
};

class TkxRadioGroupItems : public TkxButtonGroupItems {
  PR_CLASS(TkxRadioGroupItems, TkxButtonGroupItems)

 public:
  explicit TkxRadioGroupItems(TkxCustomButtonGroupProperties* AOwner)
      : TkxButtonGroupItems(AOwner, TkxRadioGroupItem::StaticClass()) {}
  TkxRadioGroupItem* Add() { return static_cast<TkxRadioGroupItem*>(TkxButtonGroupItems::Add()); }
};

class TkxCustomRadioGroupProperties : public TkxCustomButtonGroupProperties {
  PR_CLASS(TkxCustomRadioGroupProperties, TkxCustomButtonGroupProperties)

 public:
  explicit TkxCustomRadioGroupProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomRadioGroupProperties(AOwner); }

  TkxRadioGroupItem* RadioItem(Integer AIndex) const { return static_cast<TkxRadioGroupItem*>(Items()->Items(AIndex)); }
  // The first matching item (see the header); -1 for none.
  Integer EditValueToItemIndex(const Variant& AValue) const;
  // The item's Value (its Caption when Null) for an index; DefaultValue for -1.
  Variant ItemIndexToEditValue(Integer AIndex) const;

  std::string DefaultCaption() const { return defaultCaption_; }
  void SetDefaultCaption(std::string Value) { defaultCaption_ = std::move(Value); }
  bool IsDefaultCaptionStored() const;
  const Variant& DefaultValue() const { return defaultValue_; }
  void SetDefaultValue(const Variant& Value);

  // Columns at most the item count, at least 1.
  Integer GetColumnCount() const override;
  void Assign(TPersistent* Source) override;
  TClass GetEditClass() const override;
  bool SplitsChangeNotifications() const override { return true; }
  bool ComparesOnValueSet() const override { return true; }
  bool AllowsTyping() const override { return true; }
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  // The same item index.
  bool AreEditValuesEqual(const Variant& V1, const Variant& V2) const override;
  // The matching item's Caption, DefaultCaption for none.
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  Word GetButtonsFeatureFlags() const override {
    return Word(TkxCustomButtonGroupProperties::GetButtonsFeatureFlags() | (1 << 4) | (1 << 9));
  }
  // The item index as an integer.
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  std::string defaultCaption_;
  Variant defaultValue_ = Null();
};

// A radio group's button drawn by the group's view info; a classic glyph of a copy lies one pixel
// further right.
class TkxRadioGroupButtonViewInfo : public TkxGroupBoxButtonViewInfo {
  PR_CLASS(TkxRadioGroupButtonViewInfo, TkxGroupBoxButtonViewInfo)

 public:
  static TkxEditButtonViewInfo* Create() { return new TkxRadioGroupButtonViewInfo(); }
  void CalcGlyphBounds(TSize AGlyphSize, TAlignment AAlignment, bool APaintingCopy) override;
};

// A radio group drawn without its button windows: radio glyphs (the theme's radio part for native
// buttons, else the painter of the buttons' look) beside the item captions.
class TkxCustomRadioGroupViewInfo : public TkxButtonGroupViewInfo {
  PR_CLASS(TkxCustomRadioGroupViewInfo, TkxButtonGroupViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxCustomRadioGroupViewInfo(); }
  TkxEditButtonViewInfoClass GetButtonViewInfoClass() const override { return &TkxRadioGroupButtonViewInfo::Create; }
  // Clipped to the button: the radio glyph, checked for the checked item, never focused.
  void PaintButtonGlyph(TkxCanvas& Canvas, TkxGroupBoxButtonViewInfo& AButton) override;
  // The caption beside the glyph; a standalone focused group frames the checked item's caption.
  void PaintButtonCaption(TkxCanvas& Canvas, TkxGroupBoxButtonViewInfo& AButton) override;
  // A transparent background, or a native radio part that lets the background through.
  bool ButtonNeedsBackground(const TkxGroupBoxButtonViewInfo& AButton) const override;

  Integer CheckedIndex = -1;
};

class TkxCustomRadioGroupViewData : public TkxButtonGroupViewData {
  PR_CLASS(TkxCustomRadioGroupViewData, TkxButtonGroupViewData)

 public:
  using TkxButtonGroupViewData::TkxButtonGroupViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxCustomRadioGroupViewData(AProperties, AStyle, AIsInplace);
  }

  // Glyphs left of the captions, the painter's radio glyph size, the style's colour.
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // The checked item is the value's (item 0 for drawing without a value); theme states follow.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  // Left offset 6 and width adjustment -6 standalone, 1 and -2 in place; with a canvas the glyph
  // size and the gaps of classic (7, 3) or native (5, 1) buttons.
  void GetButtonMetrics(bool AGivenWidth, TCanvas* Canvas, TkxButtonGroupButtonMetrics& AMetrics) const override;
  // Native buttons: part 2, states 1 normal, 2 hot, 3 pressed, 4 disabled, 4 more when checked.
  void CalculateButtonThemeState(TkxGroupBoxButtonViewInfo& AButton) override;

 private:
  Integer checkedIndex_ = -1;
};

class TkxRadioGroupProperties : public TkxCustomRadioGroupProperties {
  PR_CLASS(TkxRadioGroupProperties, TkxCustomRadioGroupProperties)

 public:
  using TkxCustomRadioGroupProperties::TkxCustomRadioGroupProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxRadioGroupProperties(AOwner); }
};

// A radio button of a group: its checks go through the group, its keys and clicks are the group's.
class TkxCustomRadioGroupButton : public TkxRadioButton {
  PR_CLASS(TkxCustomRadioGroupButton, TkxRadioButton)

 public:
  explicit TkxCustomRadioGroupButton(TComponent* AOwner);
  ~TkxCustomRadioGroupButton() override;

  TkxCustomRadioGroup* Group() const { return group_; }
  // A check that does not call back into the group.
  void InternalSetChecked(bool Value);
  void SetChecked(bool Value) override;
  // The look is the group's: its look-and-feel's native test, its parent background, its
  // transparency (standalone only), and the background a host gives an in-place group (drawn
  // under the button in the group's coordinates).
  bool IsGroupInplace() override;
  bool IsNativeStyle() override;
  bool UsesNativeParentBackground() override;
  bool IsTransparentOverParent() override;
  bool HasParentBackground() override;
  void FillBackground() override;
  bool CanFocus() override;
  void Click() override;
  // Its group's drag, the dialog codes the group wants, focus changes reported to the group, and
  // the click notification guarded (see the header).
  void Dispatch(TMessage& Message) override;
  // The group's inner-control handling sees every message first (its popup menu's shortcuts, the
  // context menu); what it declines the button handles.
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  // An action the button does not take goes to the group's data binding.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

 protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  void CNCommand(TMessage& Message);

  TkxCustomRadioGroup* group_;
  bool focusingByMouse_ = false;
  bool internalCheck_ = false;
  bool clickLock_ = false;
};

class TkxCustomRadioGroup : public TkxCustomButtonGroup {
  PR_CLASS(TkxCustomRadioGroup, TkxCustomButtonGroup)

 public:
  explicit TkxCustomRadioGroup(TComponent* AOwner) : TkxCustomRadioGroup(AOwner, false) {}
  TkxCustomRadioGroup(TComponent* AOwner, bool AIsInplace)
      : TkxCustomRadioGroup(AOwner, AIsInplace, &TkxCustomRadioGroupProperties::Create) {}

  TkxCustomRadioGroupProperties* ActiveProperties() const {
    return static_cast<TkxCustomRadioGroupProperties*>(GetActiveProperties());
  }
  TkxCustomRadioGroupButton* RadioButton(Integer AIndex) const {
    return static_cast<TkxCustomRadioGroupButton*>(Buttons(AIndex));
  }
  // The checked button's index (-1 for none); while loading the stored index.
  Integer ItemIndex() const;
  void SetItemIndex(Integer Value);
  // A button became checked other than through the group.
  void ButtonChecked(TkxCustomRadioGroupButton* AButton);
  // A button's click reaches the group's OnClick (not while streaming or updating).
  void ButtonClicked();

  TkxCustomEditPropertiesClass GetPropertiesClass() const override {
    return &TkxCustomRadioGroupProperties::Create;
  }
  Variant GetClearValue() const override { return ActiveProperties()->DefaultValue(); }
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) override;
  // The checked button's turn; the group itself never takes it.
  void GetTabOrderList(std::vector<TWinControl*>& List) override;
  // The group places its buttons itself (right to left under a right-to-left BiDi mode): flipping
  // moves none of them.
  void FlipChildren(bool) override {}
  void SetFocus() override;
  bool IsContainerFocused() override;
  // The editor's preparation, then the checked button (button 0 when none) takes the focus.
  void PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) override;
  // The group's and its buttons'.
  void SetDragMode(TDragMode Value) override;
  void ApplyDragKind(TDragKind Value) override;
  bool IsOwnScrollControl(TControl* AControl) override;
  void ParentBackgroundChanged() override;
  // The group's focus-change handling, for a button that gained or lost the focus.
  void ButtonFocusChanged() { DoFocusChanged(); }
  bool WantsTab() { return WantsTabKey(); }
  void Dispatch(TMessage& Message) override;
  // As Loaded: the ItemIndex kept while updating is applied.
  void Updated() override;
  // None: the buttons are made from the items, never streamed.
  void GetChildren(TGetChildProc, TComponent*) override {}

 protected:
  // ADataBindingClass: null for the standalone binding.
  TkxCustomRadioGroup(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                      TkxEditDataBindingClass ADataBindingClass = nullptr);

  TWinControl* CreateButton() override;
  HDC GetButtonDC(Integer AIndex) const override { return RadioButton(AIndex)->CanvasHandle(); }
  void UpdateButtons() override;
  // The base's, then the look-and-feel kind of the buttons' style, the disabled style's font
  // colour on disabled buttons and the group's Transparent.
  void UpdateButtonStyles() override;
  // At design time a group over its parent's background is repainted whole.
  void Resize() override;
  void InternalSetEditValue(const Variant& Value) override;
  // Ends a stretch in which ItemIndex was only kept: it is applied (see SyncAfterLoading).
  void Loaded() override;

 private:
  // Loading, reading or updating: the item index is only kept, the buttons wait.
  bool IsStreamingOrUpdating() const;
  // The same or designed: the item index read is the kept one.
  bool KeepsItemIndex() const;
  // Quietly: the edit value becomes DefaultValue (without a data store), then the kept ItemIndex
  // is applied and the buttons follow.
  void SyncAfterLoading();
  void ApplyEditValue(const Variant& Value, bool AForced);
  void CheckButton(Integer AIndex, bool AForced);
  void CMDialogChar(TMessage& Message);

  Integer storedItemIndex_ = -1;
};

class TkxRadioGroup : public TkxCustomRadioGroup {
  PR_CLASS(TkxRadioGroup, TkxCustomRadioGroup)

 public:
  explicit TkxRadioGroup(TComponent* AOwner) : TkxCustomRadioGroup(AOwner, false, &TkxRadioGroupProperties::Create) {}

  TkxRadioGroupProperties* Properties() const {
    return static_cast<TkxRadioGroupProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxRadioGroupProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxRadioGroupProperties::Create; }
};

// A filter editor for radio groups: a fixed-list combo box of the item captions, compared by
// display text.
class TkxFilterRadioGroupHelper : public TkxFilterComboBoxHelper {
  PR_CLASS(TkxFilterRadioGroupHelper, TkxFilterComboBoxHelper)

 public:
  void GetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties, std::string& DisplayText,
                      Variant& Value) const override;
  // Bits 1, 2, 9 and 10 (1542), with 13 and 14 for the extended set.
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties*, TkxValueTypeClass,
                                                 bool AExtended) const override {
    return AExtended ? 1542 | 0x6000 : 1542;
  }
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
  void SetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                      const Variant& AValue) const override;
  bool UseDisplayValue() const override { return true; }
};

extern const Unit kxRadioGroupUnit;
