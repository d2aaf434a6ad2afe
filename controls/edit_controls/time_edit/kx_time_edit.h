// The time edit (unit kxTimeEdit): the spin edit specialised for a time of day.  The text follows a
// fixed classic mask ("00:00:00", with the locale's AM/PM designator in 12-hour mode); the buttons,
// keys and wheel step the hour, minute, second or designator under the caret, and typed digits are
// corrected so that each part stays in range.  The spin value is the number of seconds since
// midnight (0 .. 86399, refused at the ends unless Circular); the edit value is a date-time that
// keeps the date part it was given.
//
// The 12-hour masks follow the locale: the designator positions are one "c" per character of the
// PM designator (so a three-letter designator gives "ccc"), rebuilt by the format listener whenever
// the locale's formats change.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/spin_edit/kx_spin_edit.h"
#include "controls/editors/mask_edit/kx_mask_edit_standard_mode.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/foundation/classes/kx_interfaced_persistent.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/units.h"

PR_ENUM(TkxTimeEditTimeFormat, tfHourMinSec, tfHourMin, tfHour)

// The time edit's texts (numbers 65140 to 65141).
inline constexpr TResStringRec sTimeEditRegistryText = {65140, "TimeEdit|Represents an editor displaying time values"};
inline constexpr TResStringRec sTimeEditCouldNotConvert = {65141, "Could not convert to time"};

// One part of a time text: 0 hour, 1 minute, 2 second, 3 designator; Start is 1-based.
struct TkxTimeEditTimePartInfo {
  Integer Part = 0;
  Integer Start = 1;
  Integer Length = 2;
  // 0 "A"/"P", 1 "AM"/"PM", 2 the locale's designators.
  Integer DesignatorKind = 2;
  bool Use24HourFormat = true;
};

// The format table: the display format and the edit mask of a format and hour mode.
std::string TimeEditDisplayFormat(TkxTimeEditTimeFormat AFormat, bool AUse24HourFormat);
std::string TimeEditMask(TkxTimeEditTimeFormat AFormat, bool AUse24HourFormat);
// The 12-hour masks made again from the locale's PM designator.
void RebuildTimeEditMasks();

class TkxCustomTimeEditProperties : public TkxCustomSpinEditProperties {
  PR_CLASS(TkxCustomTimeEditProperties, TkxCustomSpinEditProperties)

 public:
  explicit TkxCustomTimeEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomTimeEditProperties(AOwner); }

  bool AutoCorrectHours() const { return autoCorrectHours_; }
  void SetAutoCorrectHours(bool Value) { autoCorrectHours_ = Value; }
  bool ShowDate() const { return showDate_; }
  void SetShowDate(bool Value);
  TkxTimeEditTimeFormat TimeFormat() const { return timeFormat_; }
  void SetTimeFormat(TkxTimeEditTimeFormat Value);
  bool Use24HourFormat() const { return use24HourFormat_; }
  void SetUse24HourFormat(bool Value);
  bool UseTimeFormatWhenUnfocused() const { return useTimeFormatWhenUnfocused_; }
  void SetUseTimeFormatWhenUnfocused(bool Value);

  // --- The virtual operations of the time properties ---
  virtual TkxTimeEditTimePartInfo GetTimePartInfo(Integer APosition) const;
  virtual Integer GetTimePartLength(Integer) const { return 2; }
  // The designator: 10 - 3 x TimeFormat; the other parts 3 x Part + 1.
  virtual Integer GetTimePartStart(Integer APart) const;
  virtual Integer GetDesignatorKind() const { return 2; }

  // The part at the 1-based Position (see the description of the mask).
  Integer GetTimePart(Integer APosition) const;
  // The table's display format of the current settings, and its text for a time.
  std::string DisplayFormatOfTable() const { return TimeEditDisplayFormat(timeFormat_, use24HourFormat_); }
  // The characters of the time digits: 8, 5 or 2.
  Integer DigitsLength() const { return 8 - 3 * Integer(timeFormat_); }
  // Applies the table's mask for the current settings.
  void ApplyTableMask();

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  bool ClampsAtLimits() const override { return false; }
  bool ValidatesValueText() const override { return false; }
  bool PreservesSelectionOnSpin() const override { return true; }
  Variant NormalizeValue(const Variant&) const override { return Variant(0.0); }
  bool IsEditValueNumeric() const override { return false; }
  Byte GetFormatSourceOptions() const override { return 3; }
  bool HasExternalDisplayText(bool AEditFocused) const override { return IsDisplayFormatFromProvider(AEditFocused); }
  TkxMaskEditModeClass GetModeClass(TkxEditMaskKind Kind) const override;
  bool IsEditValueMaskText() const override { return false; }
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  void GetDefaultEditValue(Variant& Value) const override;
  bool CheckEditValue(std::string& Value, bool AEditFocused) const override;
  bool AcceptsEditValue(const Variant& Value, bool AEditFocused) const override;
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;
  TClass GetEditClass() const override;

 private:
  bool autoCorrectHours_ = true;
  bool showDate_ = false;
  TkxTimeEditTimeFormat timeFormat_ = tfHourMinSec;
  bool use24HourFormat_ = true;
  bool useTimeFormatWhenUnfocused_ = true;
};

class TkxTimeEditProperties : public TkxCustomTimeEditProperties {
  PR_CLASS(TkxTimeEditProperties, TkxCustomTimeEditProperties)

 public:
  using TkxCustomTimeEditProperties::TkxCustomTimeEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxTimeEditProperties(AOwner); }
};

// The classic mode of the time mask: designator positions have no blank character.
class TkxTimeEditMaskMode : public TkxMaskEditStandardMode {
 public:
  using TkxMaskEditStandardMode::TkxMaskEditStandardMode;
  static TkxMaskEditCustomMode* Create(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties) {
    return new TkxTimeEditMaskMode(AEdit, AProperties);
  }
  char GetBlankChar(Integer Position) override;
};

// The character correction of a time part at the 1-based Position of Edit's text (see Info): true
// lets the (possibly replaced) character be placed; false means it was consumed (the text was
// written here); a Key set to #0 is refused.  The date edit uses it for its own time mask.
bool ProcessTimePartChar(TkxCustomMaskEdit* Edit, char& Key, Integer Position, const TkxTimeEditTimePartInfo& Info);

class TkxCustomTimeEdit : public TkxCustomSpinEdit {
  PR_CLASS(TkxCustomTimeEdit, TkxCustomSpinEdit)

 public:
  explicit TkxCustomTimeEdit(TComponent* AOwner) : TkxCustomTimeEdit(AOwner, false) {}
  TkxCustomTimeEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomTimeEdit(AOwner, AIsInplace, &TkxCustomTimeEditProperties::Create) {}

  TkxCustomTimeEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomTimeEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomTimeEditProperties::Create; }

  // The time of day, in [0, 1).
  TTime Time();
  void SetTime(TTime Value);
  double DatePart() const { return datePart_; }

  // The seconds the text shows; false when its digit positions do not hold digits.
  bool TryGetSeconds(Int64& Seconds);
  // The edit value of a display text (see DisplayToEditValue of the description).
  Variant TimeTextToEditValue(const std::string& AText);

  // --- Overrides of the spin edit ---
  Variant GetIncrement(Integer AButton) override;
  // Seconds; a text without digits (an empty 12-hour editor) counts as 0.
  Variant GetValue() override;
  std::string ValueToText(const Variant& Value) override;
  void SetValue(const Variant& Value) override;
  // The part under the caret is stepped and selected again; a text whose positions hold no digits
  // (an empty 12-hour editor) is not stepped.
  bool Spin(Integer AButton) override;
  bool CanEnterChar(char& Key, Integer Position) override;
  void ClearValue() override;
  Variant DisplayToEditValue() override { return TimeTextToEditValue(Text()); }
  Variant GetValueToValidate() override { return DisplayToEditValue(); }
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  void PropertiesChanged(TObject* Sender) override;

 protected:
  TkxCustomTimeEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);
  bool IsValidSpinChar(char) override { return true; }
  // The editing text is the plain text editor's: the digits, not the mask's value with blanks.
  std::string InternalGetEditingText() override { return ReadDisplayText(); }
  void InternalSetEditValue(const Variant& Value) override;

 private:
  double datePart_ = 0;
};

class TkxTimeEdit : public TkxCustomTimeEdit {
  PR_CLASS(TkxTimeEdit, TkxCustomTimeEdit)

 public:
  explicit TkxTimeEdit(TComponent* AOwner) : TkxCustomTimeEdit(AOwner, false, &TkxTimeEditProperties::Create) {}

  TkxTimeEditProperties* Properties() const { return static_cast<TkxTimeEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxTimeEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxTimeEditProperties::Create; }
};

// The one listener that rebuilds the 12-hour masks when the locale's formats change.
class TkxTimeEditFormatListener : public TkxInterfacedPersistent, public IkxFormatListener {
  PR_CLASS(TkxTimeEditFormatListener, TkxInterfacedPersistent)

 public:
  TkxTimeEditFormatListener();
  ~TkxTimeEditFormatListener() override;
  void FormatChanged() override { RebuildTimeEditMasks(); }
};

class TkxFilterTimeEditHelper : public TkxFilterSpinEditHelper {
  PR_CLASS(TkxFilterTimeEditHelper, TkxFilterSpinEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  void InitializeFilterEdit(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties) const override;
};

extern const Unit kxTimeEditUnit;
