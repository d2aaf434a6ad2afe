// The masked editor's settings (unit kxMaskEdit): the mask kind and text, case insensitivity of
// regular expressions, lenient validation and the display of blanks and literals while not
// focused.  A mask is in use when the effective mask holds any character other than space, #0,
// tab, line feed, form feed and carriage return; without one the settings are the text editor's.
//
// The unit kxMaskEdit registers TkxMaskEditProperties ("MaskEdit|Represents a generic masked edit
// control.") and TkxFilterMaskEditHelper for it; its end unregisters the helper.
#pragma once

#include <memory>
#include <string>

#include "controls/editors/mask_edit/kx_mask_edit_mode.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"

class TkxCustomMaskEditProperties : public TkxCustomTextEditProperties {
  PR_CLASS(TkxCustomMaskEditProperties, TkxCustomTextEditProperties)

 public:
  explicit TkxCustomMaskEditProperties(TPersistent* AOwner);
  ~TkxCustomMaskEditProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomMaskEditProperties(AOwner); }

  bool AlwaysShowBlanksAndLiterals() const { return alwaysShowBlanksAndLiterals_; }
  void SetAlwaysShowBlanksAndLiterals(bool Value);
  // Always True while CharCase is not ecNormal.
  bool CaseInsensitive() const { return caseInsensitive_; }
  void SetCaseInsensitive(bool Value);
  // The effective mask: for emkStandard with no stored mask the provider's default mask.
  std::string EditMask() const;
  // A changed mask is first applied to a probe mode of the current kind: a mask that cannot be
  // used raises EkxMaskEditError and nothing is stored.
  void SetEditMask(const std::string& Value);
  // The mask as stored.
  const std::string& StoredEditMask() const { return editMask_; }
  bool IgnoreMaskBlank() const { return ignoreMaskBlank_; }
  void SetIgnoreMaskBlank(bool Value);
  TkxEditMaskKind MaskKind() const { return maskKind_; }
  void SetMaskKind(TkxEditMaskKind Value);
  // The mask's empty value, kept up to date by the editor.
  const std::string& GetEmptyMaskText() const { return emptyString_; }
  void SetEmptyMaskText(const std::string& Value) { emptyString_ = Value; }

  virtual TkxMaskEditModeClass GetModeClass(TkxEditMaskKind Kind) const;
  // True when a text edit value is the mask's value text (PrepareValue fits it into the mask); the
  // date and time editors read texts as dates and times of their own and answer False.
  virtual bool IsEditValueMaskText() const { return true; }
  // Empty, or only characters of the set space, #0, #9, #10, #12, #13.
  static bool IsMaskEmpty(const std::string& Mask);
  bool IsMasked() const { return !IsMaskEmpty(EditMask()); }
  // Whether the mask holds Text whole (the mode's FitsWhole: a display text with TextHasLiterals, a
  // value text without); always without a mask.
  bool MaskHoldsWhole(const std::string& Text, bool TextHasLiterals) const;
  // MaskHoldsWhole where texts are mask texts; always where they are not (dates, times: the
  // editor's own reading judges them).
  bool TextFitsMask(const std::string& Text, bool TextHasLiterals) const;
  // The same for an edit value, by its text (Null and an array: the empty text).
  bool ValueFitsMask(const Variant& Value) const;

  // Stores the mask without probing it (the editor puts back a mask its kind switch emptied).
  void RestoreEditMask(const std::string& Value) { editMask_ = Value; }

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  void SetCharCase(TEditCharCase Value) override;
  // The formatting mode goes; then the change is reported.
  void Changed() override;
  TkxTextEditLookupDataClass GetLookupDataClass() const override;
  TClass GetEditClass() const override;
  bool AcceptsEditValue(const Variant& Value, bool AEditFocused) const override;
  Byte GetFormatSourceOptions() const override;
  // A value the mask cannot hold whole (ValueFitsMask) is shown as its text, whole; any other is
  // fitted into the mask.
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;

 protected:
  // While masked the maximum length is 0.
  void MaskChanged();

 private:
  // The mode that formats values for display, (re)made for the current kind and mask.
  TkxMaskEditCustomMode* FormattingMode() const;

  bool alwaysShowBlanksAndLiterals_ = false;
  bool caseInsensitive_ = true;
  std::string editMask_;
  std::string emptyString_;
  bool ignoreMaskBlank_ = false;
  TkxEditMaskKind maskKind_ = emkStandard;
  bool maxLengthGuard_ = false;
  mutable std::unique_ptr<TkxMaskEditCustomMode> formattingMode_;
};

// The settings of TkxMaskEdit, published.
class TkxMaskEditProperties : public TkxCustomMaskEditProperties {
  PR_CLASS(TkxMaskEditProperties, TkxCustomMaskEditProperties)

 public:
  using TkxCustomMaskEditProperties::TkxCustomMaskEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxMaskEditProperties(AOwner); }
};

// The filter control of a masked column.
class TkxFilterMaskEditHelper : public TkxFilterTextEditHelper {
  PR_CLASS(TkxFilterMaskEditHelper, TkxFilterTextEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  // 1-6, 9 and 10; 7 and 8 only without a mask (and when the base offers them); 11-14 when
  // AExtended.
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                 TkxValueTypeClass AValueTypeClass, bool AExtended) const override;
  // The text helper's preparation; a regular-expression mask types with automatic literals, and
  // AutoSelect is on exactly when no mask is in use.
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

extern const Unit kxMaskEditUnit;
