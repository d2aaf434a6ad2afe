/*
 * Edits a time of day as masked text that can be typed over or stepped with spin buttons. The
 * properties pick the mask and display format from the time format and the 12/24-hour setting.
 * Typed keys pass through CanEnterChar, which corrects a digit pair that would go out of range,
 * while spinning works in seconds since midnight read from the displayed text. The edited text
 * holds only the time, so the edit keeps the whole days in datePart_ and adds them back when text
 * or seconds become an edit value. The format listener, created when the unit starts, builds the
 * shared 12-hour masks from the locale.
 */
#include "controls/edit_controls/time_edit/kx_time_edit.h"

#include <array>
#include <cmath>

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/os/system/clock.h"

// A Default only tells streaming which value to leave out; it does not set the property. It has to
// equal the value a new properties object starts with, or an unchanged setting would come back
// different after saving and loading.
PR_PUBLISH(TkxTimeEditProperties) {
  using P = TkxTimeEditProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoCorrectHours", &P::AutoCorrectHours, &P::SetAutoCorrectHours).Default(true);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(false);
  p.Property("Circular", &P::Circular, &P::SetCircular).Default(false);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("ShowDate", &P::ShowDate, &P::SetShowDate).Default(false);
  p.Property("TimeFormat", &P::TimeFormat, &P::SetTimeFormat).Default(tfHourMinSec);
  p.Property("UseCtrlIncrement", &P::UseCtrlIncrement, &P::SetUseCtrlIncrement).Default(false);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("Use24HourFormat", &P::Use24HourFormat, &P::SetUse24HourFormat).Default(true);
  p.Property("UseTimeFormatWhenUnfocused", &P::UseTimeFormatWhenUnfocused, &P::SetUseTimeFormatWhenUnfocused)
      .Default(true);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxTimeEdit) {
  PublishTextEditMembers(p);
  PublishEditValue(p);
  // Time is a view of the edit value, which is published above, so storing it too would save the
  // same data twice.
  p.Property("Time", &TkxCustomTimeEdit::Time, &TkxCustomTimeEdit::SetTime).Type(DateTimeTypeInfo()).Stored(false);
}

PR_IMPLEMENT_CLASS(TkxCustomTimeEditProperties)
PR_IMPLEMENT_CLASS(TkxCustomTimeEdit)
PR_IMPLEMENT_CLASS(TkxTimeEditFormatListener)
PR_IMPLEMENT_CLASS(TkxFilterTimeEditHelper)

namespace {

constexpr Integer kSecondsPerDay = 86400;
// Seconds of one step of each part: hour, minute, second, designator.
constexpr Integer kTimePartSeconds[4] = {3600, 60, 1, 43200};

// The 12-hour masks, rebuilt from the locale; the 24-hour masks are fixed.
std::array<std::string, 3> twelveHourMasks = {"00:00:00 LL;1;0", "00:00 LL;1;0", "00 LL;1;0"};
// Indexed by the time format, longest first. RebuildTimeEditMasks cuts the digit part out of
// these, so both mask tables must keep the same order.
constexpr const char* kTwentyFourHourMasks[3] = {"00:00:00;1;0", "00:00;1;0", "00;1;0"};
// GetTimePart also reads these strings as a map from text position to part, so the letters must
// stay in the columns where the masks put the digits.
constexpr const char* kTimeDisplayFormats[3] = {"hh:nn:ss", "hh:nn", "hh"};

std::unique_ptr<TkxTimeEditFormatListener>& TimeEditFormatListener() {
  static std::unique_ptr<TkxTimeEditFormatListener> listener;
  return listener;
}

bool SameDesignatorLetter(char A, char B) { return UpCase(A) == UpCase(B); }

// The text with Value written over it from the 0-based Start.
std::string Overwritten(std::string Text, std::size_t Start, const std::string& Value) {
  // Stops at the end of the text, so the length never changes: "12:30" with "075" written at 3
  // gives "12:07".
  for (std::size_t i = 0; i < Value.size() && Start + i < Text.size(); ++i) Text[Start + i] = Value[i];
  return Text;
}

// Writes Value over the text from the 1-based Start, keeping the caret where it was.
void WriteTimePart(TkxCustomMaskEdit* Edit, Integer Start, const std::string& Value) {
  const Integer caret = Edit->SelStart();
  Edit->WriteDisplayedText(Overwritten(Edit->GetDisplayedText(), std::size_t(Start - 1), Value));
  Edit->SetSelStartInternally(caret);
}

void MoveTimeCaret(TkxCustomMaskEdit* Edit, Integer Position0) {
  Edit->SetSelStartInternally(Position0);
  Edit->SetSelLengthInternally(1);
}

// Returns true when the key, perhaps changed to the designator's own case, should go in at
// Position, and false when it is refused or the whole designator has already been written here.
bool ProcessDesignatorChar(TkxCustomMaskEdit* Edit, char& Key, Integer Position, const TkxTimeEditTimePartInfo& Info) {
  std::string am = FormatSettings.TimeAMString, pm = FormatSettings.TimePMString;
  if (Info.DesignatorKind == 0) am = "A", pm = "P";
  if (Info.DesignatorKind == 1) am = "AM", pm = "PM";
  // Ends as the first index where the two designators differ, ignoring case: 0 for AM and PM. Only
  // a key at that index can tell one from the other.
  std::size_t d = 0;
  while (d < am.size() && d < pm.size() && SameDesignatorLetter(am[d], pm[d])) ++d;
  const auto offset = std::size_t(Position - Info.Start);
  const std::string text = Edit->GetDisplayedText();
  if (offset < d) {
    if (!SameDesignatorLetter(Key, am[offset])) return false;
    Key = am[offset];
    return true;
  }
  // Past the deciding letter a key may only repeat what is shown, such as the M of PM. The space
  // before the designator lands here too, because a Position below Info.Start wraps the unsigned
  // offset to a huge number.
  if (offset > d) {
    const std::size_t at = std::size_t(Position - 1);
    if (at >= text.size() || !SameDesignatorLetter(Key, text[at])) return false;
    Key = text[at];
    return true;
  }
  const std::string* chosen = d < am.size() && SameDesignatorLetter(Key, am[d])   ? &am
                              : d < pm.size() && SameDesignatorLetter(Key, pm[d]) ? &pm
                                                                        : nullptr;
  if (chosen == nullptr) return false;
  // The deciding letter replaces the whole designator: p typed on the A of "10:30:00 AM" writes PM
  // from position 10 and puts the caret at 11, the end of the text.
  WriteTimePart(Edit, Info.Start, *chosen);
  MoveTimeCaret(Edit, Info.Start - 1 + Integer(chosen->size()));
  return false;
}

}  // namespace

std::string TimeEditDisplayFormat(TkxTimeEditTimeFormat AFormat, bool AUse24HourFormat) {
  return std::string(kTimeDisplayFormats[AFormat]) + (AUse24HourFormat ? "" : " ampm");
}

std::string TimeEditMask(TkxTimeEditTimeFormat AFormat, bool AUse24HourFormat) {
  return AUse24HourFormat ? kTwentyFourHourMasks[AFormat] : twelveHourMasks[AFormat];
}

void RebuildTimeEditMasks() {
  // 0.5 is noon, so the text carries the PM designator, as in "12:00:00 PM". The loop starts at
  // index 8, right after the time, and turns " PM" into " cc", which makes the first mask
  // "00:00:00 cc;1;0".
  const std::string noon = FormatDateTime("hh:mm:ss AMPM", 0.5);
  std::string suffix;
  for (std::size_t i = 8; i < noon.size(); ++i) suffix += noon[i] == ' ' ? ' ' : 'c';
  // Drops a trailing space, so a locale with no PM text gets masks that end at the digits.
  suffix = TrimRight(suffix);
  // Characters kept for each time format: hh:nn:ss, hh:nn and hh, without the mask's ";1;0" tail,
  // which is added again after the suffix.
  constexpr std::size_t kKept[3] = {8, 5, 2};
  for (std::size_t i = 0; i < 3; ++i)
    twelveHourMasks[i] = std::string(kTwentyFourHourMasks[i]).substr(0, kKept[i]) + suffix + ";1;0";
}

namespace {
TkxEditorUnitClasses TimeEditUnitClasses() {
  return {ClassOf<TkxTimeEdit>(), ClassOf<TkxTimeEditProperties>(), ClassOf<TkxFilterTimeEditHelper>(),
          &sTimeEditRegistryText};
}
}  // namespace

const Unit kxTimeEditUnit = {"kxTimeEdit",
                             [] {
                               // The listener comes first because its constructor builds the
                               // 12-hour masks, which should fit the locale before the editor
                               // classes are registered. The closing code undoes the steps in
                               // reverse order.
                               TimeEditFormatListener() = std::make_unique<TkxTimeEditFormatListener>();
                               RegisterEditorUnitClasses(TimeEditUnitClasses());
                             },
                             [] {
                               UnregisterEditorUnitClasses(TimeEditUnitClasses());
                               TimeEditFormatListener().reset();
                             }};

// --- TkxTimeEditFormatListener ---

TkxTimeEditFormatListener::TkxTimeEditFormatListener() : TkxInterfacedPersistent(nullptr) {
  GetFormatController()->AddListener(this);
  RebuildTimeEditMasks();
}

TkxTimeEditFormatListener::~TkxTimeEditFormatListener() {
  // This lookup may return null, and then there is no controller left to unregister from.
  if (TkxFormatController* controller = FindFormatController()) controller->RemoveListener(this);
}

// --- TkxCustomTimeEditProperties ---

TkxCustomTimeEditProperties::TkxCustomTimeEditProperties(TPersistent* AOwner) : TkxCustomSpinEditProperties(AOwner) {
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(false); });
  SetValueType(vtFloat);
  ApplyTableMask();
  SetIgnoreMaskBlank(true);
  SetIncrement(1.0);
  // The spin value counts seconds since midnight, the unit of GetValue and SetValue, so the range
  // 0 to 86399 covers 00:00:00 to 23:59:59.
  SetMinValue(0);
  SetMaxValue(kSecondsPerDay - 1);
  SetAlwaysShowBlanksAndLiterals(true);
}

// Has to run after a change of timeFormat_ or use24HourFormat_ and before Changed, so that whoever
// is notified already finds the fitting mask.
void TkxCustomTimeEditProperties::ApplyTableMask() { SetEditMask(TimeEditMask(timeFormat_, use24HourFormat_)); }

void TkxCustomTimeEditProperties::SetShowDate(bool Value) {
  if (StoreIfChanged(showDate_, Value)) Changed();
}

void TkxCustomTimeEditProperties::SetTimeFormat(TkxTimeEditTimeFormat Value) {
  if (!StoreIfChanged(timeFormat_, Value)) return;
  ApplyTableMask();
  Changed();
}

void TkxCustomTimeEditProperties::SetUse24HourFormat(bool Value) {
  if (!StoreIfChanged(use24HourFormat_, Value)) return;
  ApplyTableMask();
  Changed();
}

void TkxCustomTimeEditProperties::SetUseTimeFormatWhenUnfocused(bool Value) {
  if (StoreIfChanged(useTimeFormatWhenUnfocused_, Value)) Changed();
}

void TkxCustomTimeEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomTimeEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  inherited::Assign(Source);
  SetAutoCorrectHours(source->AutoCorrectHours());
  SetShowDate(source->ShowDate());
  SetTimeFormat(source->TimeFormat());
  SetUse24HourFormat(source->Use24HourFormat());
  SetUseTimeFormatWhenUnfocused(source->UseTimeFormatWhenUnfocused());
}

// Gives the 1-based position of a part's first character. Hours, minutes and seconds start at 1, 4
// and 7; the designator follows the last digit pair and a space, at 10 for hh:nn:ss, 7 for hh:nn
// and 4 for hh.
Integer TkxCustomTimeEditProperties::GetTimePartStart(Integer APart) const {
  return APart == 3 ? 10 - 3 * Integer(timeFormat_) : 3 * APart + 1;
}

Integer TkxCustomTimeEditProperties::GetTimePart(Integer APosition) const {
  Integer position = APosition;
  if (MaxLength() > 0 && MaxLength() < position) position = MaxLength();
  const Integer digits = DigitsLength();
  // In 12-hour mode everything behind the digits belongs to the designator, including the space
  // before it.
  if (!use24HourFormat_ && position > digits) return 3;
  const std::string format = UpperCase(std::string(kTimeDisplayFormats[timeFormat_]));
  const auto length = Integer(format.size());
  Integer at = std::min(std::max(position, 1), length);
  char ch = format[std::size_t(at - 1)];
  // A separator counts with the part to its right: position 3 of HH:NN:SS is a colon, so the N
  // after it is read and the result is 1, the minutes.
  if (ch != 'H' && ch != 'N' && ch != 'S' && at < length) ch = format[std::size_t(at)];
  return ch == 'H' ? 0 : ch == 'N' ? 1 : 2;
}

TkxTimeEditTimePartInfo TkxCustomTimeEditProperties::GetTimePartInfo(Integer APosition) const {
  TkxTimeEditTimePartInfo info;
  info.Part = GetTimePart(APosition);
  info.Start = GetTimePartStart(info.Part);
  info.Length = GetTimePartLength(info.Part);
  info.DesignatorKind = GetDesignatorKind();
  info.Use24HourFormat = use24HourFormat_;
  return info;
}

// Only the standard mask kind gets the mode that fills blank digits with 0.
TkxMaskEditModeClass TkxCustomTimeEditProperties::GetModeClass(TkxEditMaskKind Kind) const {
  return Kind == emkStandard ? &TkxTimeEditMaskMode::Create : inherited::GetModeClass(Kind);
}

void TkxCustomTimeEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  const std::string table = DisplayFormatOfTable();
  // An empty value shows nothing while unfocused, but a focused edit needs digits to type over and
  // so starts at midnight.
  if (Source.IsNull() || Source.IsEmpty()) {
    Dest = Variant(AEditFocused ? TrimRight(FormatDateTime(table, 0)) : std::string());
    return;
  }
  // Thrown outside the try below, so a value of an unusable type reaches the caller as an error,
  // while unreadable text is caught and replaced by the current date and time.
  if (!VarIsStr(Source) && !VarIsNumeric(Source) && Source.VarType() != varDate)
    throw EConvertError(LoadResStringOrReplacement(&sTimeEditCouldNotConvert));
  std::string text;
  try {
    TDateTime value = 0;
    if (VarIsStr(Source)) {
      if (!TryStrToDateTime(Source.AsString(), value)) throw EConvertError(Source.AsString());
    } else {
      value = Source.AsDouble();
    }
    const bool hasDate = std::trunc(value) != 0;
    // A focused edit takes the table's format, since its text must fit the mask. Unfocused, a date
    // that is to be shown wins over UseTimeFormatWhenUnfocused: with ShowDate on, 45000.5 gives
    // date and time, 0.5 the time alone.
    if (AEditFocused || (useTimeFormatWhenUnfocused_ && !(showDate_ && hasDate))) text = FormatDateTime(table, value);
    else if (showDate_ && hasDate) text = DateTimeToStr(value);
    else text = TimeToStr(value);
  } catch (const EConvertError&) {
    text = DateTimeToStr(Now());
  }
  Dest = Variant(TrimRight(text));
}

void TkxCustomTimeEditProperties::GetDefaultEditValue(Variant& Value) const {
  Value = Variant(TrimRight(FormatDateTime(DisplayFormatOfTable(), 0)));
}

bool TkxCustomTimeEditProperties::CheckEditValue(std::string& Value, bool) const {
  TDateTime value = 0;
  if (!TryStrToDateTime(Value, value)) return false;
  // Rewrites the caller's text in the edit's own format, dropping the date and the parts not
  // shown: with hh:nn, 10:30:45 becomes 10:30. On failure Value stays as it was.
  Value = TrimRight(FormatDateTime(DisplayFormatOfTable(), value));
  return true;
}

bool TkxCustomTimeEditProperties::AcceptsEditValue(const Variant& Value, bool AEditFocused) const {
  if (VarIsStr(Value)) {
    // A copy, so the rewriting done by CheckEditValue does not reach the value being tested.
    std::string text = Value.AsString();
    return CheckEditValue(text, AEditFocused);
  }
  return Value.IsNull() || Value.IsEmpty() || Value.VarType() == varDate || VarIsNumeric(Value);
}

void TkxCustomTimeEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                       TkxCustomEdit* AEdit) {
  if (ErrorText.empty()) ErrorText = LoadResStringOrReplacement(&sTimeEditCouldNotConvert);
  // Goes straight to the TkxCustomEditProperties version, past any check of the spin edit.
  TkxCustomEditProperties::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

TClass TkxCustomTimeEditProperties::GetEditClass() const { return ClassOf<TkxTimeEdit>(); }

// --- TkxTimeEditMaskMode ---

char TkxTimeEditMaskMode::GetBlankChar(Integer Position) {
  auto* properties = dynamic_cast<TkxCustomTimeEditProperties*>(GetActiveProperties());
  // Position is 0-based here, hence the + 1. Designator places get no fill character, as a 0 there
  // could not be part of AM or PM.
  if (properties != nullptr && properties->GetTimePart(Position + 1) == 3) return '\0';
  return '0';
}

// --- The character correction ---

bool ProcessTimePartChar(TkxCustomMaskEdit* Edit, char& Key, Integer Position, const TkxTimeEditTimePartInfo& Info) {
  // True lets the caller enter Key at Position; false means the key is refused or the part is
  // already written. For digits, the 1-based Position has to lie on one of the pair's two
  // characters.
  if (Info.Part == 3) return ProcessDesignatorChar(Edit, Key, Position, Info);
  if (Key < '0' || Key > '9') return true;
  const std::string text = Edit->GetDisplayedText();
  const auto start = std::size_t(Info.Start - 1);
  if (start + 2 > text.size()) return true;
  std::string pair = text.substr(start, 2);
  const auto offset = std::size_t(Position) - 1 - start;
  // Hours run from 1 to 12 with a designator and from 0 to 23 without; minutes and seconds run
  // from 0 to 59.
  const Integer low = Info.Part == 0 && !Info.Use24HourFormat ? 1 : 0;
  const Integer high = Info.Part == 0 ? (Info.Use24HourFormat ? 23 : 12) : 59;
  const auto inRange = [&](const std::string& Digits) {
    Integer value = 0;
    return TryStrToInt(Digits, value) && value >= low && value <= high;
  };
  std::string typed = pair;
  typed[offset] = Key;
  // The key is tried beside the digit that stays: 3 over the 4 of 14 gives 13, which goes in the
  // normal way.
  if (inRange(typed)) return true;
  if (offset == 0) {
    // The largest possible first digit: 2 for 24-hour hours, 1 for 12-hour hours, 5 for minutes
    // and seconds.
    const char maxFirst = char('0' + high / 10);
    if (Key == '0') {
      // A leading 0 fails when a 12-hour hour would become 00. On 10 the old first digit moves to
      // second place, giving 01, and the caret goes there.
      WriteTimePart(Edit, Info.Start, std::string("0") + pair[0]);
      MoveTimeCaret(Edit, Integer(start) + 1);
    } else if (Key > maxFirst) {
      // A digit too big to come first is taken as the whole value: 7 over the 1 of 12 becomes 07,
      // and the caret skips the separator to the next part.
      WriteTimePart(Edit, Info.Start, std::string("0") + Key);
      MoveTimeCaret(Edit, Integer(start) + 3);
    } else {
      // The digit can come first, but not with the old second one: 2 over the 1 of 19 would make
      // 29, so 20 is written and the caret waits on the second digit.
      WriteTimePart(Edit, Info.Start, std::string(1, Key) + "0");
      MoveTimeCaret(Edit, Integer(start) + 1);
    }
    return false;
  }
  // As second digit, 0 fails when a 12-hour hour would become 00. Key is set to the null character
  // and the text is not touched here.
  if (Key == '0') {
    Key = '\0';
    return true;
  }
  // The old first digit makes the pair too big, so it becomes 0 and the key still goes in: 7 over
  // the 3 of 23 gives 07. The result is true because only the first digit has been written so far.
  WriteTimePart(Edit, Info.Start, "0");
  MoveTimeCaret(Edit, Integer(start) + 1);
  return true;
}

// --- TkxCustomTimeEdit ---

TkxCustomTimeEdit::TkxCustomTimeEdit(TComponent* AOwner, bool AIsInplace,
                                     TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomSpinEdit(AOwner, AIsInplace, APropertiesClass) {}

Variant TkxCustomTimeEdit::TimeTextToEditValue(const std::string& AText) {
  TkxCustomTimeEditProperties* properties = ActiveProperties();
  // The 1-based position right after the digits: 9, 6 or 3 for the three time formats. In 12-hour
  // mode the text is split there into digits and designator.
  const Integer from = 9 - 3 * Integer(properties->TimeFormat());
  std::string text = AText;
  if (!properties->Use24HourFormat()) text = text.substr(0, std::size_t(std::max(from - 1, 0)));
  // Completes an hour-only text before parsing, so 07 is read as 07:00.
  if (text.size() == 2) text += ":00";
  if (!properties->Use24HourFormat()) {
    const std::string tail = AText.size() >= std::size_t(from) ? AText.substr(std::size_t(from - 1)) : std::string();
    // The designator is put back in the locale's spelling for parsing. A tail in which the AM text
    // is not found counts as PM.
    text += " " + (tail.find(FormatSettings.TimeAMString) != std::string::npos ? FormatSettings.TimeAMString
                                                                               : FormatSettings.TimePMString);
  }
  TDateTime t = 0;
  if (Trim(text).empty() || !TryStrToTime(text, t)) t = 0;
  // Before day 0 the fraction still counts away from zero, so the time is subtracted: day -2 at
  // 06:00 is -2.25, not -1.75.
  const double value = datePart_ < 0 ? datePart_ - t : datePart_ + t;
  return value != 0 ? Variant::FromDateTime(value) : Variant(0.0);
}

TTime TkxCustomTimeEdit::Time() {
  TDateTime value = 0;
  // While the edit has the focus, its text may be newer than the edit value.
  if (InternalFocused()) {
    value = TimeTextToEditValue(Text()).AsDouble();
  } else {
    const Variant edit = GetEditValue();
    if (VarIsStr(edit)) value = StrToDateTime(edit.AsString());
    else if (!edit.IsNull() && !edit.IsEmpty()) value = edit.AsDouble();
  }
  // Drops the days and the sign, so 2.25 and -2.25 both give 0.25, which is 06:00.
  return std::fabs(value - std::trunc(value));
}

void TkxCustomTimeEdit::SetTime(TTime Value) {
  // Takes only the time from Value and keeps the edit's date: 0.25 set on day 45000 stores
  // 45000.25.
  const double t = std::fabs(Value - std::trunc(Value));
  InternalSetEditValue(Variant::FromDateTime(datePart_ < 0 ? datePart_ - t : datePart_ + t));
}

void TkxCustomTimeEdit::InternalSetEditValue(const Variant& Value) {
  // Remembers the whole days of the new value, since the edited text cannot carry them. An empty
  // or unacceptable value leaves day 0.
  if (Value.IsNull() || Value.IsEmpty() || !ActiveProperties()->AcceptsEditValue(Value, InternalFocused())) {
    datePart_ = 0;
  } else if (VarIsStr(Value)) {
    TDateTime parsed = 0;
    datePart_ = TryStrToDateTime(Value.AsString(), parsed) ? std::trunc(parsed) : 0;
  } else {
    datePart_ = std::trunc(Value.AsDouble());
  }
  // Texts are times here, read by the time edit's own rules, not the spin edit's numbers.
  TkxCustomMaskEdit::InternalSetEditValue(Value);
}

// Clearing gives midnight on the kept date, not an empty value.
void TkxCustomTimeEdit::ClearValue() { SetTime(0); }

// Reads two-digit groups at the fixed columns 0, 3 and 6. On false, Seconds may already hold a
// partial sum, which is why GetValue resets it.
bool TkxCustomTimeEdit::TryGetSeconds(Int64& Seconds) {
  TkxCustomTimeEditProperties* properties = ActiveProperties();
  const std::string text = GetDisplayedText();
  const auto digitsAt = [&](std::size_t Start, Integer& Value) {
    return Start + 2 <= text.size() && TryStrToInt(text.substr(Start, 2), Value);
  };
  Integer hours = 0, minutes = 0, seconds = 0;
  if (!digitsAt(0, hours)) return false;
  // Folds 12 to 0 before the afternoon's 43200 is added: 12:30:00 PM gives 0 + 1800 + 43200 =
  // 45000, and 12:30:00 AM gives 1800.
  if (!properties->Use24HourFormat()) hours %= 12;
  Seconds = Int64(hours) * 3600;
  if (properties->TimeFormat() != tfHour) {
    if (!digitsAt(3, minutes)) return false;
    Seconds += Int64(minutes) * 60;
  }
  if (properties->TimeFormat() == tfHourMinSec) {
    if (!digitsAt(6, seconds)) return false;
    Seconds += seconds;
  }
  const std::string pm = FormatSettings.TimePMString;
  if (!properties->Use24HourFormat() && !pm.empty() && text.size() >= pm.size() &&
      text.compare(text.size() - pm.size(), pm.size(), pm) == 0)
    Seconds += 43200;
  return true;
}

Variant TkxCustomTimeEdit::GetValue() {
  Int64 seconds = 0;
  if (!TryGetSeconds(seconds)) seconds = 0;
  return Variant(double(seconds));
}

void TkxCustomTimeEdit::SetValue(const Variant& Value) {
  // Turns seconds into a fraction of a day: 43200 becomes 0.5, noon. Values that are not numeric
  // are ignored.
  if (VarIsNumeric(Value)) SetTime(Value.AsDouble() * 1000 / 86400000);
}

std::string TkxCustomTimeEdit::ValueToText(const Variant& Value) {
  return TkxCustomSpinEdit::ValueToText(Variant(Value.AsDouble() * 1000 / 86400000));
}

Variant TkxCustomTimeEdit::GetIncrement(Integer AButton) {
  // The part at the caret sets the step; SelStart is 0-based and GetTimePart 1-based.
  const Integer part = ActiveProperties()->GetTimePart(SelStart() + 1);
  double increment = kTimePartSeconds[part];
  // Buttons 2 and 3 are the fast ones, but only minutes and seconds speed up: on the minutes,
  // button 3 gives 600 and button 2 gives -600, while hours still move by 3600.
  if ((part == 1 || part == 2) && AButton >= 2) increment *= 10;
  const bool backward = AButton == 0 || AButton == 2;
  if (part == 3) {
    // The designator toggles: +12 hours before noon, -12 hours from noon on, whichever button.
    Int64 seconds = 0;
    TryGetSeconds(seconds);
    return Variant(seconds < 43200 ? increment : -increment);
  }
  return Variant(backward ? -increment : increment);
}

bool TkxCustomTimeEdit::Spin(Integer AButton) {
  Int64 seconds = 0;
  if (!TryGetSeconds(seconds)) return false;   // an empty 12-hour text has no time to step
  TkxCustomTimeEditProperties* properties = ActiveProperties();
  // Worked out before the inherited Spin, which can change the text and the caret. Without a
  // window handle it stays -1 and the selection is left alone.
  Integer selStart = -1, selLength = 1;
  if (HandleAllocated()) {
    const Integer caret = SelStart();
    if (properties->GetTimePart(caret + 1) == 3 && !properties->Use24HourFormat()) {
      const std::string text = GetDisplayedText();
      selStart = properties->DigitsLength();
      while (selStart < Integer(text.size()) && text[std::size_t(selStart)] == ' ') ++selStart;
      // Uses the length of the designator shown after the toggle: from 43200 on the time is PM now
      // and becomes AM.
      selLength = Integer((seconds >= 43200 ? FormatSettings.TimeAMString : FormatSettings.TimePMString).size());
    } else {
      // The 0-based place of the part's second digit. A caret at 2, before the first separator,
      // counts with the minutes, as in GetTimePart.
      selStart = caret <= 1 ? 1 : caret <= 4 ? 4 : 7;
    }
  }
  const bool changed = TkxCustomSpinEdit::Spin(AButton);
  if (selStart >= 0) SetSelection(selStart, selLength);
  return changed;
}

bool TkxCustomTimeEdit::CanEnterChar(char& Key, Integer Position) {
  // Key may come back changed, and part of the text may already be rewritten even when the result
  // is true.
  return ProcessTimePartChar(this, Key, Position, ActiveProperties()->GetTimePartInfo(Position));
}

void TkxCustomTimeEdit::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  // The conversion adds datePart_, so confirming an edited time keeps the date of the former
  // value.
  EditValue = TimeTextToEditValue(VarToStr(DisplayValue));
}

void TkxCustomTimeEdit::PropertiesChanged(TObject* Sender) {
  // An unfocused edit rebuilds its display from the edit value under the new settings; with the
  // focus, the text being typed is not rebuilt here.
  if (!InternalFocused()) SynchronizeDisplayValue();
  if (HandleAllocated()) SetSelStartInternally(Integer(GetDisplayedText().size()));
  TkxCustomSpinEdit::PropertiesChanged(Sender);
}

// --- TkxFilterTimeEditHelper ---

TClass TkxFilterTimeEditHelper::GetFilterEditorClass() const { return ClassOf<TkxTimeEdit>(); }

void TkxFilterTimeEditHelper::InitializeFilterEdit(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties) const {
  inherited::InitializeFilterEdit(AEdit, AEditProperties);
  // Done after the inherited setup, so the filter's editor begins at midnight.
  if (auto* edit = dynamic_cast<TkxCustomTimeEdit*>(AEdit)) edit->SetTime(0);
}
