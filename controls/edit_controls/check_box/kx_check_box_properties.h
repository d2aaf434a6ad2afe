// The check box's settings (unit kxCheckBox): the states TkxCheckBoxState, how a grayed value shows
// (TkxCheckBoxNullValueShowingStyle), the style TkxCheckBoxStyle (no border of the editor's own),
// TkxCustomCheckBoxProperties / TkxCheckBoxProperties and the filter helper TkxFilterCheckBoxHelper.
//
// The edit value is any variant; three values map it onto the states: exactly ValueChecked is
// checked, else exactly ValueUnchecked unchecked, else grayed (Null, Empty and every other value).
// The three values stay pairwise different and the checked and unchecked ones never Null: a write
// that would break that is ignored (while the owner loads from a stream every write is taken).
// They stream as the values "ValueChecked", "ValueGrayed" and "ValueUnchecked", each written only
// when it differs from its default (True, Null, False).  A stream's "Caption" property (older
// images kept the caption here) is taken over by the check box at its next settings change.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/combo_box/kx_combo_box_properties.h"
#include "controls/edit_controls/kx_settings_glyph.h"
#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_edit_styles.h"
#include "platform/core/strings/res_string.h"

class TBitmap;

PR_ENUM(TkxCheckBoxState, cbsUnchecked, cbsChecked, cbsGrayed)
PR_ENUM(TkxCheckBoxNullValueShowingStyle, nssUnchecked, nssInactive, nssGrayedChecked)

inline constexpr TResStringRec sCheckBoxChecked = {65205, "True"};
inline constexpr TResStringRec sCheckBoxGrayed = {65206, ""};
inline constexpr TResStringRec sCheckBoxUnchecked = {65207, "False"};
inline constexpr TResStringRec sCheckBoxRegistryText = {
    65168, "CheckBox|Represents a check box control that allows selecting an option"};

// The check box draws no border of its own: its style's border style shapes the box instead.
class TkxCheckBoxStyle : public TkxEditStyle {
  PR_CLASS(TkxCheckBoxStyle, TkxEditStyle)

 public:
  using TkxEditStyle::TkxEditStyle;
  static TkxContainerStyle* Create(TPersistent* AOwner, Byte AState, TkxContainerStyle* AParentStyle,
                                   bool ADirectAccess) {
    return new TkxCheckBoxStyle(AOwner, AState, AParentStyle, ADirectAccess);
  }
  bool HasBorder() const { return false; }
};

class TkxCustomCheckBoxProperties : public TkxCustomEditProperties {
  PR_CLASS(TkxCustomCheckBoxProperties, TkxCustomEditProperties)

 public:
  explicit TkxCustomCheckBoxProperties(TPersistent* AOwner);
  ~TkxCustomCheckBoxProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomCheckBoxProperties(AOwner); }

  // The state a value shows (PrepareValue's integer).
  TkxCheckBoxState EditValueToState(const Variant& Value) const;
  // The value of a state (0 unchecked, 1 checked, 2 grayed); Empty for any other number.
  Variant StateToEditValue(Integer AState) const;
  // The glyph strip when one was assigned and has pixels; null otherwise (never creates it).
  TBitmap* GetGlyph() const;
  // In place, the check box shows no caption.
  virtual bool ShowsCaptionInplace() const { return false; }

  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool Value) { allowGrayed_ = Value; }
  // Set by a stream's legacy "Caption"; the check box takes the text over and clears it.
  const std::string& Caption() const { return caption_; }
  bool IsCaptionAssigned() const { return captionAssigned_; }
  void ClearCaptionAssigned() { captionAssigned_ = false; }
  std::string DisplayChecked() const { return displayChecked_; }
  void SetDisplayChecked(std::string Value) { displayChecked_ = std::move(Value); }
  bool IsDisplayCheckedStored() const;
  std::string DisplayGrayed() const { return displayGrayed_; }
  void SetDisplayGrayed(std::string Value) { displayGrayed_ = std::move(Value); }
  bool IsDisplayGrayedStored() const;
  std::string DisplayUnchecked() const { return displayUnchecked_; }
  void SetDisplayUnchecked(std::string Value) { displayUnchecked_ = std::move(Value); }
  bool IsDisplayUncheckedStored() const;
  bool FullFocusRect() const { return fullFocusRect_; }
  void SetFullFocusRect(bool Value);
  // The strip, made empty on first read (its changes are reported).
  TBitmap* Glyph() const;
  // Null frees the strip; a bitmap is copied.  Always reports a change.
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const;
  Integer GlyphCount() const { return glyphCount_; }
  // Reports a change only while a strip exists.
  void SetGlyphCount(Integer Value);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool Value);
  TkxCheckBoxNullValueShowingStyle NullStyle() const { return nullStyle_; }
  void SetNullStyle(TkxCheckBoxNullValueShowingStyle Value);
  bool UseAlignmentWhenInplace() const { return useAlignmentWhenInplace_; }
  void SetUseAlignmentWhenInplace(bool Value);
  const Variant& ValueChecked() const { return valueChecked_; }
  void SetValueChecked(const Variant& Value);
  const Variant& ValueGrayed() const { return valueGrayed_; }
  void SetValueGrayed(const Variant& Value);
  const Variant& ValueUnchecked() const { return valueUnchecked_; }
  void SetValueUnchecked(const Variant& Value);

  // --- Overrides ---
  // From check-box properties, in one update: the framework's settings, AllowGrayed, the display
  // texts, FullFocusRect, the glyph and its count, MultiLine, NullStyle, UseAlignmentWhenInplace,
  // and the three values together when they are pairwise different and neither the checked nor
  // the unchecked one is Null.
  void Assign(TPersistent* Source) override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TkxContainerStyleClass GetStyleClass() const override { return &TkxCheckBoxStyle::Create; }
  TClass GetEditClass() const override;
  bool SplitsChangeNotifications() const override { return true; }
  bool ComparesOnValueSet() const override { return true; }
  bool AllowsTyping() const override { return true; }
  // Two values are equal when they show the same state.
  bool AreEditValuesEqual(const Variant& V1, const Variant& V2) const override;
  // DisplayUnchecked, DisplayChecked or DisplayGrayed of the value's state.
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  Byte GetEditKindFlags() const override { return 4; }
  // Bits 0, 2, 3, 5, 7, 8 and 10 (1453).
  Word GetButtonsFeatureFlags() const override { return 1453; }
  // Only the space toggles.
  bool IsToggleKey(char Key) const override { return Key == ' '; }
  // Exactly one of the three values.
  bool AcceptsEditValue(const Variant& Value, bool AEditFocused) const override;
  // The state's ordinal as an integer.
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  template <class T>
  void StoreIfDifferent(T& Field, const T& Value);
  // The owner component is being read from a stream.
  bool IsOwnerLoading() const;
  // Value may replace Field: loading, or (unless ANullAllowed) not Null, and equal to none of the three.
  bool AcceptsCheckValue(const Variant& Value, bool ANullAllowed) const;
  void StoreCheckValue(Variant& Field, const Variant& Value, bool ANullAllowed);

  bool allowGrayed_ = false;
  std::string caption_;
  bool captionAssigned_ = false;
  std::string displayChecked_;
  std::string displayGrayed_;
  std::string displayUnchecked_;
  bool fullFocusRect_ = false;
  mutable TkxSettingsGlyph glyph_;
  Integer glyphCount_ = 6;
  bool multiLine_ = false;
  TkxCheckBoxNullValueShowingStyle nullStyle_ = nssGrayedChecked;
  bool useAlignmentWhenInplace_ = false;
  Variant valueChecked_;
  Variant valueGrayed_;
  Variant valueUnchecked_;
};

class TkxCheckBoxProperties : public TkxCustomCheckBoxProperties {
  PR_CLASS(TkxCheckBoxProperties, TkxCustomCheckBoxProperties)

 public:
  using TkxCustomCheckBoxProperties::TkxCustomCheckBoxProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCheckBoxProperties(AOwner); }
};

// A filter editor for check boxes: a fixed-list combo box of the checked and unchecked values'
// display texts (item 0 checked, 1 unchecked; no item for grayed), compared by display text.
class TkxFilterCheckBoxHelper : public TkxFilterComboBoxHelper {
  PR_CLASS(TkxFilterCheckBoxHelper, TkxFilterComboBoxHelper)

 public:
  void GetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties, std::string& DisplayText,
                      Variant& Value) const override;
  // Bits 1, 2, 9 and 10 (1542).
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties*, TkxValueTypeClass, bool) const override {
    return 1542;
  }
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
  void SetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                      const Variant& AValue) const override;
  bool UseDisplayValue() const override { return true; }
};
