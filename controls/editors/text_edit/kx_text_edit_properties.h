// The text editor's settings (unit kxTextEdit): character case, password echo, maximum length,
// caret and selection display, incremental search and the lookup items, the display and edit
// formats of numeric descendants with their value bounds, and the conversions between edit value
// and text.  TkxTextEditPropertiesValues adds the assigned flags of the display format, the edit
// format and the maximum length.  The properties listen to the format controller: a change of the
// locale's formats reaches the editors as one change (FormatChanged).
//
// The unit kxTextEdit registers TkxTextEditProperties with the registry of properties classes
// ("TextEdit|Represents a single line text editor") and TkxFilterTextEditHelper with the
// filter-edits controller; its end unregisters both.
#pragma once

#include <bitset>
#include <memory>
#include <string>

#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/text_edit/kx_inner_text_edit.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/ui/controls/ime_mode.h"

class TStringList;
class TkxCustomTextEditLookupData;

PR_ENUM_TYPEINFO(TkxEditEchoMode, eemNormal, eemPassword)

// How the editor shows itself: normal, without a caret (no typing), only its buttons, or only its
// buttons at their own widths.
PR_ENUM(TkxTextEditViewStyle, vsNormal, vsHideCursor, vsButtonsOnly, vsButtonsAutoWidth)

// (Sender, a text that is not a lookup item was set as the display value in free-text style)
using TkxNewLookupDisplayTextEvent = Event<void(TObject* Sender, const std::string& AText)>;

// The factory of an editor's lookup object; its owner is the editor.
using TkxTextEditLookupDataClass = TkxCustomTextEditLookupData* (*)(TPersistent* AOwner);

// How typing relates to the lookup items: free text, free text completed from the list, only list
// items, or no typing at all.
enum TkxTextEntryStyle { tesFreeText, tesListAssisted, tesListOnly, tesNoTyping };

class TkxTextEditPropertiesValues : public TkxCustomEditPropertiesValues {
  PR_CLASS(TkxTextEditPropertiesValues, TkxCustomEditPropertiesValues)

 public:
  using TkxCustomEditPropertiesValues::TkxCustomEditPropertiesValues;
  static TkxCustomEditPropertiesValues* Create(TkxCustomEditProperties* AOwner) {
    return new TkxTextEditPropertiesValues(AOwner);
  }

  bool DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(bool Value);
  bool EditFormat() const { return editFormat_; }
  void SetEditFormat(bool Value);
  bool MaxLength() const { return maxLength_; }
  void SetMaxLength(bool Value);

  // The base flags and the three flags, inside one update of the owner.
  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;

  // Stored when set while the owner's string is empty and the owner publishes the property.
  bool IsDisplayFormatStored() const;
  bool IsEditFormatStored() const;

 private:
  bool displayFormat_ = false;
  bool editFormat_ = false;
  bool maxLength_ = false;
};

class TkxCustomTextEditProperties : public TkxCustomEditProperties, public IkxFormatListener {
  PR_CLASS(TkxCustomTextEditProperties, TkxCustomEditProperties)

 public:
  explicit TkxCustomTextEditProperties(TPersistent* AOwner);
  ~TkxCustomTextEditProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomTextEditProperties(AOwner); }

  TkxTextEditPropertiesValues* AssignedValues() const;

  TEditCharCase CharCase() const { return charCase_; }
  virtual void SetCharCase(TEditCharCase Value);
  TkxEditEchoMode EchoMode() const { return echoMode_; }
  void SetEchoMode(TkxEditEchoMode Value);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char Value);
  bool HideCursor() const { return hideCursor_; }
  void SetHideCursor(bool Value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool Value);
  bool IncrementalSearch() const { return incrementalSearch_; }
  void SetIncrementalSearch(bool Value);
  TStringList* LookupItems() const { return lookupItems_.get(); }
  // The stored value while its flag is set, else GetDefaultMaxLength.  A negative value stores 0.
  Integer MaxLength() const;
  void SetMaxLength(Integer Value);
  bool IsMaxLengthStored() const { return AssignedValues()->MaxLength(); }

  // The provider's text limit, or 0 without a provider.
  virtual Integer GetDefaultMaxLength() const;
  virtual TkxTextEntryStyle GetEditingStyle() const { return hideCursor_ ? tesNoTyping : tesFreeText; }
  // True when a line of LookupItems equals AText, ignoring case under the user's locale.
  virtual bool FindLookupItem(const std::string& AText) const;
  // Password echo (PasswordChar, "*" for #0, one per byte), else the character case.
  virtual void ApplyEchoMode(std::string& Text) const;
  // A list style accepts only lookup items; an accepted text takes the character case.
  virtual bool CheckEditValue(std::string& Value, bool AEditFocused) const;
  // With exactly one bound flag set, that bound alone (0 lower, 1 upper); else both when the
  // upper limit is above the lower.
  virtual bool IsValueBoundDefined(Integer ABound) const;
  bool IsValueBoundsDefined() const { return IsValueBoundDefined(0) || IsValueBoundDefined(1); }

  // --- Formats and values ---
  // The locale's formats changed: one change reported, IsFormatChanging True meanwhile.
  void FormatChanged() override;
  bool IsFormatChanging() const { return formatChanging_; }
  // Converts DisplayValue through AEdit; a number or date outside an assigned bound sets Error
  // with "Value out of bounds".
  virtual void ValidateValueBounds(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit);
  virtual void GetDefaultEditValue(Variant& Value) const { Value = Variant(std::string()); }
  virtual void GetDefaultDisplayFormat(std::string& Format) const { Format.clear(); }
  // The page size of lookup navigation.
  virtual Integer GetDropDownRowCount() const { return 8; }
  virtual TkxTextEditLookupDataClass GetLookupDataClass() const;
  // True keeps thousand separators in the editing text of numeric descendants.
  virtual bool IsEditValueFormatted(bool) const { return false; }
  // The format while editing: the assigned edit format; else, without an in-place editor, a
  // provider's text handler; else the provider's edit format; else the display format only with
  // UseDisplayFormatWhenEditing (a provider's currency data is reported either way).
  virtual void GetEditFormatInfo(bool& AIsCurrency, bool& AIsOnGetTextAssigned, std::string& AFormat,
                                 TkxCustomEdit* AEdit) const;
  // An edit format applies while focused (GetEditFormatInfo): the editing text is its own.
  bool HasEditFormat() const;
  virtual bool IsEditValueNumeric() const { return false; }
  virtual bool IsPopupKey(Word, TShiftState) const { return false; }
  virtual bool IsMultiLine() const { return false; }
  // True while a popup is open sends the key to the lookup's list.
  virtual bool IsLookupListKey(Word, TShiftState) const { return false; }
  // The maximum length changed (its value or its flag).
  virtual void MaxLengthChanged() { Changed(); }
  virtual bool UseLookupData() const { return GetLookupDataClass() != nullptr; }
  bool IsIncrementalSearchActive() const;
  // Value as text: PrepareValue when the value is acceptable, else a date in the default date-time
  // layout or the plain text.
  void FormatValueToText(const Variant& Value, bool AEditFocused, std::string& Result) const;

  std::string DisplayFormat() const;
  void SetDisplayFormat(const std::string& Value);
  bool IsDisplayFormatStored() const { return AssignedValues()->DisplayFormat(); }
  std::string EditFormat() const;
  void SetEditFormat(const std::string& Value);
  bool IsEditFormatStored() const { return AssignedValues()->EditFormat(); }
  bool UseDisplayFormatWhenEditing() const { return useDisplayFormatWhenEditing_; }
  void SetUseDisplayFormatWhenEditing(bool Value);
  TkxTextEditViewStyle ViewStyle() const;
  void SetViewStyle(TkxTextEditViewStyle Value);

  // --- Further settings ---
  // In tesListOnly, keep and show the typed prefix as a find selection.
  bool FindSelectionInListOnly() const { return findSelectionInListOnly_; }
  void SetFindSelectionInListOnly(bool Value);
  // With an open list, moving through the lookup items changes the text at once.
  bool UpdateTextOnListNavigation() const { return updateTextOnListNavigation_; }
  void SetUpdateTextOnListNavigation(bool Value) { updateTextOnListNavigation_ = Value; }
  // The lookup may match a whole item exactly when it follows the text.
  bool ExactLookup() const { return exactLookup_; }
  void SetExactLookup(bool Value);
  // Characters the editor always accepts as typed.
  std::bitset<256>& AcceptedChars() { return acceptedChars_; }
  const std::bitset<256>& AcceptedChars() const { return acceptedChars_; }
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode Value);
  std::string ImeName() const { return imeName_; }
  void SetImeName(const std::string& Value);
  bool OEMConvert() const { return oemConvert_; }
  void SetOEMConvert(bool Value);
  bool LookupItemsSorted() const;
  void SetLookupItemsSorted(bool Value);
  void SetLookupItems(TStringList* Value);
  void SetAssignedValues(TkxTextEditPropertiesValues* Value) { TkxCustomEditProperties::SetAssignedValues(Value); }

  TkxNewLookupDisplayTextEvent OnNewLookupDisplayText;

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  void AlignmentChanged(TObject* Sender) override;
  void SetAlignment(TkxEditAlignment* Value) override;
  Byte GetFormatSourceOptions() const override { return 1; }
  std::string GetInvalidInputText(Integer AErrorKind) const override;
  bool AreEditValuesEqual(const Variant& V1, const Variant& V2) const override;
  // AEditFocused is not used: the focus state comes from AByFocus and FormatsByFocus.
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  Word GetButtonsFeatureFlags() const override;
  bool AcceptsEditValue(const Variant& Value, bool AEditFocused) const override;
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;

  bool CanValidate() const override { return true; }
  bool SplitsChangeNotifications() const override { return true; }
  bool ComparesOnValueSet() const override { return true; }
  bool HasExternalDisplayText(bool) const override { return true; }
  bool AllowsTyping() const override { return GetEditingStyle() != tesNoTyping; }
  TkxCustomEditPropertiesValuesClass GetValuesFlagsClass() const override;
  // The text layout and paint record (kx_text_edit_view_data.h, kx_text_edit_view_info.h).
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TClass GetEditClass() const override;

 private:
  TEditCharCase charCase_ = ecNormal;
  TkxEditEchoMode echoMode_ = eemNormal;
  char passwordChar_ = 0;
  bool hideCursor_ = false;
  bool hideSelection_ = true;
  bool incrementalSearch_ = true;
  Integer maxLength_ = 0;
  std::unique_ptr<TStringList> lookupItems_;
  std::string displayFormat_;
  std::string editFormat_;
  bool findSelectionInListOnly_ = true;
  bool formatChanging_ = false;
  TImeMode imeMode_ = imDontCare;
  std::string imeName_;
  bool updateTextOnListNavigation_ = false;
  bool exactLookup_ = false;
  bool oemConvert_ = false;
  bool useDisplayFormatWhenEditing_ = false;
  std::bitset<256> acceptedChars_;
};

// The settings of TkxTextEdit, published.
class TkxTextEditProperties : public TkxCustomTextEditProperties {
  PR_CLASS(TkxTextEditProperties, TkxCustomTextEditProperties)

 public:
  using TkxCustomTextEditProperties::TkxCustomTextEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxTextEditProperties(AOwner); }
};

// The filter control of a text column: a text editor with selection on entry and a caret.
class TkxFilterTextEditHelper : public TkxCustomFilterEditHelper {
  PR_CLASS(TkxFilterTextEditHelper, TkxCustomFilterEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
  // AValue through the editor's AssignEditValue.
  void SetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AProperties, const Variant& AValue) const override;
};

extern const Unit kxTextEditUnit;
