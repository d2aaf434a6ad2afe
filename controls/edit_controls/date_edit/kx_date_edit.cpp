/*
 * Reads and shows dates as text, edits them through a mask, a regular expression or free text, and
 * offers a popup calendar. Kind and InputKind decide the mask, which ApplyInputKind rebuilds on
 * changes; TextToDate and PrepareValue convert between text and date. For a date-only editor
 * savedTime_ keeps the time of day the text does not show, and SetDate, validation and text
 * conversion add it back. The calendar is created on the first popup request, filled in
 * ConfigurePopupWindow and writes its choice back through ApplyCalendarDate.
 */
#include "controls/edit_controls/date_edit/kx_date_edit.h"

#include <algorithm>
#include <cmath>

#include "controls/edit_controls/calendar/kx_month_list_box.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit_publishing.h"
#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/masks/kx_edit_errors.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/editors/values/kx_date_text.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/values/kx_format_info.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/editors/values/kx_smart_date.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/classes/kx_variants.h"
#include "controls/foundation/container/kx_container_style.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/os/system/clock.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/system/message_beep.h"

PR_PUBLISH(TkxDateEditPropertiesValues) {
  using P = TkxDateEditPropertiesValues;
  p.Property("MaxDate", &P::MaxDate, &P::SetMaxDate).Default(false);
  p.Property("MinDate", &P::MinDate, &P::SetMinDate).Default(false);
}

PR_PUBLISH(TkxDateEditProperties) {
  using P = TkxDateEditProperties;
  p.Property("Alignment", &P::PublishedAlignment, &P::SetAlignment).Stored(&P::IsAlignmentStored);
  p.Property("ArrowsForYear", &P::ArrowsForYear, &P::SetArrowsForYear).Default(true);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("ButtonGlyph", &P::ButtonGlyph, &P::SetButtonGlyph);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  // The default set of buttons depends on Kind, so a predicate decides on storing instead of a
  // fixed default. InputKind is handled the same way.
  p.Property("DateButtons", &P::DateButtons, &P::SetDateButtons).Stored(&P::IsDateButtonsStored);
  p.Property("DateOnError", &P::DateOnError, &P::SetDateOnError).Default(deNoChange);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("InputKind", &P::InputKind, &P::SetInputKind).Stored(&P::IsInputKindStored);
  // Kind follows DateButtons and InputKind in this order. That does no harm: both carry an
  // assigned flag, so a later change of Kind leaves assigned values alone.
  p.Property("Kind", &P::Kind, &P::SetKind).Default(ckDate);
  p.Property("MaxDate", &P::MaxDate, &P::SetMaxDate).Stored(&P::IsMaxValueStored);
  p.Property("MinDate", &P::MinDate, &P::SetMinDate).Stored(&P::IsMinValueStored);
  p.Property("PostPopupValueOnTab", &P::PostPopupValueOnTab, &P::SetPostPopupValueOnTab).Default(false);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("SaveTime", &P::SaveTime, &P::SetSaveTime).Default(true);
  p.Property("ShowTime", &P::ShowTime, &P::SetShowTime).Default(true);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("WeekNumbers", &P::WeekNumbers, &P::SetWeekNumbers).Default(false);
  p.Property("YearsInMonthList", &P::YearsInMonthList, &P::SetYearsInMonthList).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseUp", &P::OnCloseUp);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnInitPopup", &P::OnInitPopup);
  p.Property("OnPopup", &P::OnPopup);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxDateEdit) {
  PublishTextEditMembers(p);
  p.Property("Date", &TkxDateEdit::Date, &TkxDateEdit::SetDate);
}

PR_IMPLEMENT_CLASS(TkxCustomDateEditProperties)
PR_IMPLEMENT_CLASS(TkxPopupCalendar)
PR_IMPLEMENT_CLASS(TkxDateEditPopupWindow)
PR_IMPLEMENT_CLASS(TkxCustomDateEdit)
PR_IMPLEMENT_CLASS(TkxFilterDateEditHelper)

namespace {

// The days a date may be: 0001-01-01 to 9999-12-31 (its time of day included).
constexpr TDateTime kFirstValidDate = 1 - DateDelta;
// This is midnight at the start of the last day. SetDate therefore compares with the next day:
// 2958465.75 is accepted and 2958466 is not.
constexpr TDateTime kLastValidDate = 2958465;

TkxEditorUnitClasses DateEditUnitClasses() {
  return {ClassOf<TkxDateEdit>(), ClassOf<TkxDateEditProperties>(), ClassOf<TkxFilterDateEditHelper>(),
          &sDateEditRegistryText};
}

// Midnight cannot be told from a date without a time: both have a zero fraction.
bool DateHasTimePart(TDateTime Date) { return TimeOnlyPart(Date) != 0; }

// Int(Date) + sign(Date) x Time: a time of day added away from day 0, as date-time values count.
TDateTime DateWithTime(TDateTime Date, TDateTime Time) {
  // A time already in Date is dropped first: 45000.25 with 0.5 gives 45000.5. Before day 0 the
  // fraction still counts as time forward in the day, so -10.25 with 0.5 gives -10.5, not -9.5.
  return std::trunc(Date) + GetSignFactor(Date) * std::fabs(Time);
}

}  // namespace

const Unit kxCalendarUnit = {"kxCalendar", [] { RegisterEditorUnitClasses(DateEditUnitClasses()); },
                             [] { UnregisterEditorUnitClasses(DateEditUnitClasses()); }};

// --- TkxDateEditPropertiesValues ---

void TkxDateEditPropertiesValues::SetDateButtons(bool Value) {
  if (StoreIfChanged(dateButtons_, Value)) NotifyOwnerChanged();
}

void TkxDateEditPropertiesValues::SetInputKind(bool Value) {
  if (StoreIfChanged(inputKind_, Value)) NotifyOwnerChanged();
}

void TkxDateEditPropertiesValues::Assign(TPersistent* Source) {
  // The owner's update is held open so that several flag changes do not reach it one by one; the
  // scope exit ends it even when a step throws.
  BeginOwnerUpdate();
  const ScopeExit endUpdate([this] { EndOwnerUpdate(); });
  inherited::Assign(Source);
  // A source of another flags type still passes its common flags through the inherited call; the
  // two date flags then stay as they are.
  if (auto* source = dynamic_cast<TkxDateEditPropertiesValues*>(Source)) {
    SetDateButtons(source->dateButtons_);
    SetInputKind(source->inputKind_);
  }
}

void TkxDateEditPropertiesValues::RestoreDefaults() {
  BeginOwnerUpdate();
  const ScopeExit endUpdate([this] { EndOwnerUpdate(); });
  inherited::RestoreDefaults();
  SetDateButtons(false);
  SetInputKind(false);
}

// --- TkxCustomDateEditProperties ---

TkxCustomDateEditProperties::TkxCustomDateEditProperties(TPersistent* AOwner) : TkxCustomPopupEditProperties(AOwner) {
  // The flags must be rebuilt before ApplyInputKind below, which reads them through
  // AssignedValues. During the base constructor the virtual GetValuesFlagsClass of this class was
  // not yet reachable.
  RecreateValuesFlagsAndButtons();
  SetCaseInsensitive(true);
  SetImmediateDropDown(false);
  SetPopupSizeable(false);
  // Gives the editor the mask that fits the initial Kind; without it the mask would stay unset
  // until the first change.
  ApplyInputKind();
}

TkxDateEditPropertiesValues* TkxCustomDateEditProperties::AssignedValues() const {
  return static_cast<TkxDateEditPropertiesValues*>(TkxCustomEditProperties::AssignedValues());
}

TkxCustomEditPropertiesValuesClass TkxCustomDateEditProperties::GetValuesFlagsClass() const {
  return &TkxDateEditPropertiesValues::Create;
}

TClass TkxCustomDateEditProperties::GetEditClass() const { return ClassOf<TkxDateEdit>(); }

TkxCustomEditPopupWindowClass TkxCustomDateEditProperties::GetPopupWindowClass() const {
  return &TkxDateEditPopupWindow::Create;
}

TkxMaskEditModeClass TkxCustomDateEditProperties::GetModeClass(TkxEditMaskKind Kind) const {
  // The standard mask gets a mode that knows date fields, which the separator key and pasting
  // depend on.
  if (Kind == emkStandard) return &TkxDateEditMaskStandardMode::Create;
  return inherited::GetModeClass(Kind);
}

void TkxCustomDateEditProperties::SetArrowsForYear(bool Value) {
  if (StoreIfChanged(arrowsForYear_, Value)) Changed();
}

// Unassigned, the set follows Kind: a date-time editor offers btnNow where a date editor offers
// btnToday.
TDateButtons TkxCustomDateEditProperties::DateButtons() const {
  if (AssignedValues()->DateButtons()) return dateButtons_;
  return kind_ == ckDateTime ? TDateButtons{btnClear, btnNow} : TDateButtons{btnClear, btnToday};
}

void TkxCustomDateEditProperties::SetDateButtons(TDateButtons Value) {
  // An equal set returns early only when already assigned. Setting the set that is in effect by
  // default still pins it against a later change of Kind.
  if (AssignedValues()->DateButtons() && Value == dateButtons_) return;
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(true); });
  dateButtons_ = Value;
  AssignedValues()->SetDateButtons(true);
  Changed();
}

void TkxCustomDateEditProperties::SetDateOnError(TDateOnError Value) {
  if (StoreIfChanged(dateOnError_, Value)) Changed();
}

// Unassigned, a date-time editor uses the fixed mask and a date editor the regular expression, so
// changing Kind can change the way of typing too.
TkxInputKind TkxCustomDateEditProperties::InputKind() const {
  if (AssignedValues()->InputKind()) return inputKind_;
  return kind_ == ckDateTime ? ikMask : ikRegExpr;
}

void TkxCustomDateEditProperties::SetInputKind(TkxInputKind Value) {
  if (AssignedValues()->InputKind() && Value == inputKind_) return;
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(true); });
  inputKind_ = Value;
  AssignedValues()->SetInputKind(true);
  Changed();
}

// Changed runs ApplyInputKind when changes are not locked, so the mask follows the new Kind
// without a further call.
void TkxCustomDateEditProperties::SetKind(TkxCalendarKind Value) {
  if (StoreIfChanged(kind_, Value)) Changed();
}

void TkxCustomDateEditProperties::SetSaveTime(bool Value) {
  if (StoreIfChanged(saveTime_, Value)) Changed();
}

void TkxCustomDateEditProperties::SetShowTime(bool Value) {
  if (StoreIfChanged(showTime_, Value)) Changed();
}

void TkxCustomDateEditProperties::SetWeekNumbers(bool Value) {
  if (StoreIfChanged(weekNumbers_, Value)) Changed();
}

void TkxCustomDateEditProperties::SetYearsInMonthList(bool Value) {
  if (StoreIfChanged(yearsInMonthList_, Value)) Changed();
}

void TkxCustomDateEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomDateEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  inherited::Assign(Source);
  // Fields are copied directly because the setters would mark DateButtons and InputKind as
  // assigned. Their flags are copied separately, so a source that follows Kind yields a copy that
  // does too.
  arrowsForYear_ = source->arrowsForYear_;
  dateButtons_ = source->dateButtons_;
  AssignedValues()->SetDateButtons(source->AssignedValues()->DateButtons());
  dateOnError_ = source->dateOnError_;
  inputKind_ = source->inputKind_;
  AssignedValues()->SetInputKind(source->AssignedValues()->InputKind());
  kind_ = source->kind_;
  saveTime_ = source->saveTime_;
  showTime_ = source->showTime_;
  weekNumbers_ = source->weekNumbers_;
  yearsInMonthList_ = source->yearsInMonthList_;
  Changed();
}

// Picks the mask for the current InputKind and Kind from the format controller. Free input clears
// the mask text, and that alone makes the editor unmasked here; the mask kind is left as it was.
void TkxCustomDateEditProperties::ApplyInputKind() {
  // Setting the mask can call Changed, which would come back here. The flag breaks that loop and
  // is restored on leaving the scope.
  const ScopedValue<bool> applying(applyingInputKind_, true);
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(false); });
  const TkxFormatController* formats = GetFormatController();
  switch (InputKind()) {
    case ikMask:
      SetMaskKind(emkStandard);
      SetEditMask(kind_ == ckDate ? formats->ClassicDateMask : formats->ClassicDateTimeMask);
      break;
    case ikRegExpr:
      SetMaskKind(emkRegExprEx);
      SetEditMask(kind_ == ckDate ? formats->DateRegExprMask : formats->DateTimeRegExprMask);
      break;
    default: SetEditMask(std::string()); break;
  }
}

void TkxCustomDateEditProperties::Changed() {
  // The mask is updated before the inherited notification, so listeners find it in step with the
  // new settings.
  if (!applyingInputKind_ && !AreChangesLocked()) ApplyInputKind();
  inherited::Changed();
}

// ABound 1 asks about the maximum, other values about the minimum, and a date of 0 means no bound.
// With both set they count only if the maximum is later: 45000 and 45010 define both, 45010 and
// 45000 neither, nor do two equal dates. With one set, only that side is defined.
bool TkxCustomDateEditProperties::IsValueBoundDefined(Integer ABound) const {
  const TDateTime min = MinDate(), max = MaxDate();
  if (min != 0 && max != 0) return max > min;
  return ABound == 1 ? max != 0 : min != 0;
}

// --- Texts and dates ---

std::string TkxCustomDateEditProperties::EmptyDateText(bool AEditing) const {
  std::string text = GetEmptyMaskText();
  const TkxFormatController* formats = GetFormatController();
  // The midnight digits are put in only where a date-time mask is being edited and its layout is
  // known; otherwise the mask's own blank text serves.
  if (!AEditing || kind_ != ckDateTime || InputKind() != ikMask || formats->PinnedClassicDateTimeMask) return text;
  // The time is taken to stand at the end of the text. For a text of 19 characters with a time of
  // 8, the first 11 stay blank and the last 8 come from a formatted midnight, such as "00:00:00".
  const std::size_t n = std::size_t(GetFormatLength(formats->TimeLayout));
  std::string midnight;
  DateTimeToEditText(true, true, true, midnight, 0);
  // Both lengths are checked because the subtractions below are unsigned and would wrap around for
  // a shorter text.
  if (n > text.size() || n > midnight.size()) return text;
  return text.substr(0, text.size() - n) + midnight.substr(midnight.size() - n);
}

// Unfocused, the time shows for a date-time editor or when ShowTime asks for it. While editing, a
// masked date-time text has time positions to fill, so midnight is shown too; a date-only editor
// shows the time only in free input, as its masks have no place for it.
bool TkxCustomDateEditProperties::IsTimeShown(bool AEditing, TDateTime Date) const {
  if (!AEditing) return kind_ == ckDateTime || showTime_;
  if (kind_ == ckDateTime) return DateHasTimePart(Date) || InputKind() == ikMask;
  return showTime_ && DateHasTimePart(Date) && InputKind() == ikStandard;
}

// Gives Null for an empty text and for one that does not parse, unless DateOnError is deToday,
// when the current date or moment replaces the bad text.
Variant TkxCustomDateEditProperties::TextToDate(const std::string& Text) const {
  // The editing form of the empty text must be compared as well: with its midnight digits it is
  // neither blank nor equal to the plain mask.
  if (Text == GetEmptyMaskText() || Text == EmptyDateText(true) || Trim(Text).empty()) return Null();
  TDateTime date = NullDate;
  const bool parsed = GetFormatController()->UsePlatformFormats ? TryEditTextToDateTime(Text, false, date)
                                                                 : TextToDateValue(Text, date);
  // A parsed NullDate counts as a failure, because that value stands for no date throughout the
  // editor.
  if (parsed && date != NullDate) return Variant::FromDateTime(date);
  if (dateOnError_ == deToday) return Variant::FromDateTime(kind_ == ckDateTime ? Now() : Date());
  return Null();
}

std::string TkxCustomDateEditProperties::DateToEditingText(TDateTime Date) const {
  std::string text;
  DateTimeToEditText(InputKind() == ikMask, kind_ == ckDateTime, true, text, Date);
  return TrimRight(text);
}

// Conversion goes from value to date to text. Empty values take the empty mask text, and a text
// source is parsed first so that it comes out in the editor's own format. A value that gives no
// date raises EkxEditError, so callers must be ready for an exception.
void TkxCustomDateEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  const bool empty = Source.IsNull() || Source.IsEmpty() || (VarIsStr(Source) && Source.AsString().empty()) ||
                     ((VarIsNumeric(Source) || IsDateVariant(Source)) && Source.AsDouble() == NullDate);
  if (empty) {
    Dest = Variant(EmptyDateText(AEditFocused));
    return;
  }
  TDateTime date;
  if (VarIsStr(Source)) {
    const Variant parsed = TextToDate(Source.AsString());
    if (parsed.IsNull() || parsed.AsDouble() == NullDate)
      throw EkxEditError(LoadResStringOrReplacement(&sDateEditCouldNotConvert));
    date = parsed.AsDouble();
  } else if (VarIsNumeric(Source) || IsDateVariant(Source)) {
    date = Source.AsDouble();
  } else {
    throw EkxEditError(LoadResStringOrReplacement(&sDateEditCouldNotConvert));
  }
  // The time is cut before formatting, so a hidden time cannot slip into the text. The edit value
  // itself is not touched.
  if (!IsTimeShown(AEditFocused, date)) date = DateOnlyPart(date);
  std::string text;
  if (AEditFocused) DateTimeToEditText(InputKind() == ikMask, kind_ == ckDateTime, true, text, date);
  else DateTimeToDisplayTextEx(true, text, date);
  Dest = Variant(TrimRight(text));
  // The mask gets the finished date text as its source, so it is applied to the formatted date and
  // not to the raw value.
  if (AEditFocused && IsMasked()) inherited::PrepareValue(Dest, Dest, AEditFocused);
}

// Answers without throwing. With DateOnError set to deToday, an unreadable text that is not empty
// is accepted too, since TextToDate puts the current date in its place.
bool TkxCustomDateEditProperties::AcceptsEditValue(const Variant& Value, bool) const {
  try {
    if (!VarIsStr(Value))
      return Value.IsNull() || Value.IsEmpty() || IsDateVariant(Value) || VarIsNumeric(Value);
    const Variant date = TextToDate(Value.AsString());
    return !date.IsNull() && date.AsDouble() != NullDate;
  } catch (...) {
    return false;
  }
}

// A masked text is judged by its mask; without a mask the text must read as a date other than
// NullDate.
bool TkxCustomDateEditProperties::CheckEditValue(std::string& Value, bool AEditFocused) const {
  if (IsMasked()) return inherited::CheckEditValue(Value, AEditFocused);
  TDateTime date = NullDate;
  return TryEditTextToDateTime(Value, false, date) && date != NullDate;
}

// APosition counts from 1. Succeeds only on an hour, minute, second or am/pm position of a masked
// date-time text whose mask is not pinned; the layout describes only a mask built from it.
bool TkxCustomDateEditProperties::GetTimePartInfo(Integer APosition, TkxTimeEditTimePartInfo& Info) const {
  const TkxFormatController* formats = GetFormatController();
  if (kind_ != ckDateTime || InputKind() != ikMask || formats->PinnedClassicDateTimeMask) return false;
  Byte kind = 0, amPmStyle = 0;
  Integer start = 0, length = 0;
  if (!FindFormatItemAt(formats->DateTimeLayout, APosition, kind, start, length, amPmStyle)) return false;
  // The range test relies on the time kinds lying together between fikHour and fikAmPm;
  // milliseconds fall inside it and are excluded separately.
  if (kind < fikHour || kind > fikAmPm || kind == fikMillisecond) return false;
  Info.Part = kind == fikHour ? 0 : kind == fikMinute ? 1 : kind == fikSecond ? 2 : 3;
  Info.Start = start;
  Info.Length = length;
  Info.DesignatorKind = amPmStyle;
  Info.Use24HourFormat = true;
  // An hour item whose text begins with "12" marks a 12-hour clock. Without an hour item the
  // 24-hour setting stays.
  for (const TkxDateTimeFormatItem& item : formats->DateTimeLayout.ItemList)
    if (item.Kind == fikHour) Info.Use24HourFormat = item.Text.rfind("12", 0) != 0;
  return true;
}

// Erased time digits become "0" so the time stays readable, while date positions become spaces.
// The am/pm position gives a null character, as neither filler would suit a designator.
char TkxCustomDateEditProperties::GetMaskBlankChar(Integer APosition) const {
  TkxTimeEditTimePartInfo info;
  if (!GetTimePartInfo(APosition, info)) return ' ';
  return info.Part == 3 ? '\0' : '0';
}

// APosition counts from 1. The output arguments may be filled even when the result is false, so
// they are to be used only after true.
bool TkxCustomDateEditProperties::GetDateFieldAt(Integer APosition, Byte& Kind, Integer& Start, Integer& Length) const {
  const TkxFormatController* formats = GetFormatController();
  const bool pinned = kind_ == ckDateTime ? formats->PinnedClassicDateTimeMask : formats->PinnedClassicDateMask;
  if (InputKind() != ikMask || pinned) return false;
  Byte amPmStyle = 0;
  const TkxDateTimeFormatInfo& layout = kind_ == ckDateTime ? formats->DateTimeLayout : formats->DateLayout;
  if (!FindFormatItemAt(layout, APosition, Kind, Start, Length, amPmStyle)) return false;
  if (Kind == fikYear) return true;
  return (Kind == fikDay || Kind == fikMonth) && Length == 2;   // names are letters, not digits
}

// Finds the first year field and reports whether it lacks digits. In a dd.mm.yyyy layout
// "01.02.20" has two of four characters, and "01.02.20  " has all four but two are blanks; both
// are short.
bool TkxCustomDateEditProperties::HasShortYear(const std::string& Text) const {
  for (Integer position = 1; position <= Integer(Text.size()); ++position) {
    Byte kind = 0;
    Integer start = 0, length = 0;
    if (!GetDateFieldAt(position, kind, start, length)) continue;
    if (kind != fikYear) {
      // Jumps to the field's last position, and the loop's increment then moves past it.
      position = start + length - 1;
      continue;
    }
    const std::string year = Text.substr(std::size_t(start - 1), std::size_t(length));
    return Integer(year.size()) < length || year.find_first_not_of("0123456789") != std::string::npos;
  }
  return false;
}

// --- Validation ---

void TkxCustomDateEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                       TkxCustomEdit* AEdit) {
  // This pointer is null when AEdit is not a date edit, and the saved time is then left out of the
  // work. AEdit itself must not be null, as it is used throughout.
  auto* edit = dynamic_cast<TkxCustomDateEdit*>(AEdit);
  ErrorText = LoadResStringOrReplacement(&sDateEditInvalidDate);
  Error = false;
  // Both forms of the empty text count, since the display may come from a focused or an unfocused
  // editor.
  const auto isEmptyText = [this](const Variant& Display) {
    const std::string text = VarToStr(Display);
    return text == EmptyDateText(true) || text == EmptyDateText(false) || Trim(text).empty();
  };
  const auto parse = [](const Variant& Display, TDateTime& Date) {
    return TextToDateValue(VarToStr(Display), Date) && Date != 0;
  };
  bool handled = false;
  // This test comes before parsing and before the OnValidate handler: a short year ends validation
  // here and DateOnError is not consulted.
  if (!isEmptyText(DisplayValue) && HasShortYear(VarToStr(DisplayValue))) {
    // A year typed short would read as another date (the mask's blanks dropped): refused.
    Error = true;
    DisplayValue = Variant(AEdit->ReadDisplayText());
    return;
  }
  try {
    TDateTime date = 0;
    if (!isEmptyText(DisplayValue)) Error = !parse(DisplayValue, date);
    // The handler may sit on the editor's own properties or on the repository's. Its presence
    // matters because DateOnError is applied only where no handler can decide.
    const bool hasHandler = static_cast<bool>(AEdit->Properties()->OnValidate) ||
                            (AEdit->RepositoryProperties() != nullptr && AEdit->RepositoryProperties()->OnValidate);
    if (hasHandler) {
      // The handler receives a readable date in the editing format rather than in the form it was
      // typed.
      if (!Error && !isEmptyText(DisplayValue)) DisplayValue = Variant(DateToEditingText(date));
      RunValidateEvent(
          AEdit, AEdit->Properties(), AEdit->RepositoryProperties(), [AEdit] { return AEdit->ReadDisplayText(); },
          DisplayValue, ErrorText, Error);
      // An error left by the handler also keeps the display value the handler chose; the old text
      // is not put back over it.
      handled = Error;
      // The handler may have replaced the text, so it is parsed again and the earlier date is not
      // trusted.
      if (!Error && !isEmptyText(DisplayValue)) Error = !parse(DisplayValue, date);
    } else if (Error) {
      // What a text that is no date becomes; deNoChange keeps the value the editor had.
      if (dateOnError_ == deToday) date = kind_ == ckDateTime ? Now() : Date();
      else if (dateOnError_ == deNull || edit == nullptr) date = NullDate;
      else date = edit->GetDate();
      Error = false;
    }
    if (Error) {
      if (!handled) DisplayValue = Variant(AEdit->ReadDisplayText());
      return;
    }
    // An unreadable text turned into NullDate by DateOnError fails this test and falls through to
    // the clearing below.
    if (date != NullDate && !isEmptyText(DisplayValue)) {
      if (IsValueBoundsDefined() && ((IsValueBoundDefined(0) && date < MinDate()) ||
                                     (IsValueBoundDefined(1) && date > MaxDate()))) {
        Error = true;
        ErrorText = LoadResStringOrReplacement(&sDateEditValueOutOfBounds);
        DisplayValue = Variant(AEdit->ReadDisplayText());
        return;
      }
      if (kind_ == ckDate && edit != nullptr) {
        // A time typed into a date-only editor replaces the saved one. Otherwise the saved time is
        // added back: "45000" as a day with 0.75 saved gives 45000.75. With SaveTime off the saved
        // time is dropped.
        if (DateHasTimePart(date)) edit->savedTime_ = TimeOnlyPart(date);
        else if (saveTime_) date = DateWithTime(date, edit->savedTime_);
        else edit->savedTime_ = 0;
      }
      DisplayValue = Variant::FromDateTime(date);
      return;
    }
    // No date (or an empty text): the value is cleared, with the saved time.
    if (edit != nullptr) edit->savedTime_ = 0;
    DisplayValue = Null();
  } catch (...) {
    // An exception from a handler or a conversion becomes a validation error, and the displayed
    // text is put back unless the handler had already set one.
    Error = true;
    if (!handled) DisplayValue = Variant(AEdit->ReadDisplayText());
  }
}

// --- TkxDateEditMaskStandardMode ---

char TkxDateEditMaskStandardMode::GetBlankChar(Integer Position) {
  auto* properties = dynamic_cast<TkxCustomDateEditProperties*>(GetActiveProperties());
  // The mode counts positions from 0 and the properties from 1, hence the added one.
  return properties != nullptr ? properties->GetMaskBlankChar(Position + 1) : TkxMaskEditStandardMode::GetBlankChar(Position);
}

bool TkxDateEditMaskStandardMode::PressChar(char& Key) {
  // Inside a date field the separator completes the field and is not typed. Elsewhere it goes on
  // to the mask like other keys.
  if (Key == FormatSettings.DateSeparator && FinishDateField()) return false;
  return TkxMaskEditStandardMode::PressChar(Key);
}

// Completes a partly typed day or month with leading zeros and moves to the next field. In
// dd.mm.yyyy, "5" leaves the caret at 1, so first is 0, typed is 1 and the field becomes "05".
// False means that the caret is in no date field and the key is still unhandled.
bool TkxDateEditMaskStandardMode::FinishDateField() {
  auto* properties = dynamic_cast<TkxCustomDateEditProperties*>(GetActiveProperties());
  TkxCustomMaskEdit* edit = Edit();
  if (properties == nullptr || edit == nullptr) return false;
  const Integer caret = edit->SelStart();
  Byte kind = 0;
  Integer start = 0, length = 0;
  if (!properties->GetDateFieldAt(caret + 1, kind, start, length)) return false;
  const Integer first = start - 1;
  const Integer typed = caret - first;
  std::string text = edit->GetDisplayedText();
  // At the start of a field there is nothing to complete, but the key still counts as handled. A
  // separator typed after the caret has already moved on therefore changes nothing.
  if (typed <= 0 || first + length > Integer(text.size())) return true;
  const std::string digits = text.substr(std::size_t(first), std::size_t(typed));
  // A year is not padded with zeros: "24" stays at the left with blanks after it, and HasShortYear
  // later refuses it instead of its being read as year 0024.
  std::string field = kind == fikYear ? digits : std::string(std::size_t(length - typed), '0') + digits;
  for (Integer position = first + Integer(field.size()); position < first + length; ++position)
    field += GetBlankChar(position);
  text.replace(std::size_t(first), std::size_t(length), field);
  edit->WriteDisplayedText(text);
  // The caret skips the literal after the field, and the minimum keeps it inside the text when the
  // field was the last.
  const Integer next = SkipLiterals(first + length, 1);
  edit->SetSelStart(std::min(next, Integer(text.size())));
  return true;
}

// --- TkxPopupCalendar ---

void TkxPopupCalendar::UpdateHotTrackRegion() {
  // A calendar whose popup is closed must not keep a highlighted region, or it would show again at
  // the next opening.
  if (edit_ != nullptr && !edit_->IsPopupVisible()) return SetHotTrackRegion(chrNone);
  inherited::UpdateHotTrackRegion();
}

void TkxPopupCalendar::RequestHide(TObject* Sender, Byte AReason) {
  inherited::RequestHide(Sender, AReason);
  OnHidePopup(Sender, AReason);
}

// Turns the popup's keys into hiding, choosing or handing the key to the editor. The inherited
// call goes first, so the state of the month list is read after it.
void TkxPopupCalendar::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  const bool listShown = IsVisiblePopupWindow(MonthList());
  // Hiding and choosing run outside callbacks that may destroy the calendar, so members are
  // touched afterwards only while the link is alive.
  const TkxScopedObjectLink self(this);
  switch (Key) {
    case VK_TAB:
      // In a date-time popup Tab is left to the inherited handling. In a date-only one it may post
      // the date first and then goes to the editor, which handles it as its own key.
      if (Kind() == ckDateTime || edit_ == nullptr) return;
      if (edit_->ActiveProperties()->PostPopupValueOnTab()) OnDateChosen(this);
      if (self.Alive()) edit_->DoEditKeyDown(Key, Shift);
      return;
    case VK_RETURN:
      // With the month list open, Enter neither closes the popup nor chooses a date.
      if (listShown) return;
      // The popup is asked to hide before the date is applied, so the editor is updated after the
      // request to close.
      RequestHide(this, 4);
      if (self.Alive()) OnDateChosen(this);
      return;
    case VK_ESCAPE:
      // An open list of months is closed by itself and the calendar stays; a list showing years,
      // or none, lets Escape close the popup.
      if (!listShown || MonthList()->ShowsYears()) RequestHide(this, 3);
      else MonthList()->ClosePopup();
      return;
    case VK_UP:
    case VK_DOWN:
      // The comparison is exact: Alt together with Shift or Ctrl does not count.
      if (Shift == TShiftState{ssAlt}) RequestHide(this, 2);
      return;
    case VK_F4:
      // Alt+F4 is left alone, as it is the system's key for closing a window.
      if (!Shift.Contains(ssAlt)) RequestHide(this, 2);
      return;
    default: return;
  }
}

void TkxPopupCalendar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  const TRect client = ClientRect();
  // Dragging out of the calendar with the left button held puts the selection back on the editor's
  // date, so leaving abandons the drag.
  if (edit_ == nullptr || !Shift.Contains(ssLeft) || PtInRect(&client, TPoint{X, Y})) return;
  SelectDate(edit_->GetDate(), false);
  InvalidateDayArea();
}

// --- TkxDateEditPopupWindow ---

bool TkxDateEditPopupWindow::IsCalendarKey(Word Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) {
    TWinControl* focused = ActiveControl();
    if (dynamic_cast<TkxButton*>(focused) != nullptr) return true;
    // The parents are walked because the focused control may be an inner child of the time edit.
    for (TWinControl* c = focused; c != nullptr; c = c->Parent())
      if (auto* timeEdit = dynamic_cast<TkxCustomTimeEdit*>(c)) return !timeEdit->EditModified();
    return false;
  }
  if (Key == VK_UP || Key == VK_DOWN) return Shift == TShiftState{ssAlt};
  return Key == VK_F4 && !Shift.Contains(ssAlt);
}

void TkxDateEditPopupWindow::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  auto* edit = dynamic_cast<TkxCustomDateEdit*>(Edit());
  // A key of 0 was already used up by the inherited handler and must not act a second time.
  if (Key == 0 || edit == nullptr || edit->Calendar() == nullptr || !IsCalendarKey(Key, Shift)) return;
  // The calendar closes the popup; the key goes no further (the calendar may be the focused control).
  Word key = Key;
  Key = 0;
  edit->Calendar()->KeyDown(key, Shift);
}

// --- TkxCustomDateEdit ---

TkxCustomDateEdit::TkxCustomDateEdit(TComponent* AOwner, bool AIsInplace,
                                     TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomPopupEdit(AOwner, AIsInplace, APropertiesClass) {
  // The calendar's keys work inside the editor's own message loop.
  if (PopupWindow() != nullptr) PopupWindow()->RunsModalLoop = false;
}

// Gives NullDate for no value, for an unreadable text and for other types. A text value goes
// through DisplayValueToEditValue, so the saved time can be part of the result.
TDateTime TkxCustomDateEdit::GetDate() {
  const Variant value = GetEditValue();
  if (value.IsNull()) return NullDate;
  if (VarIsNumeric(value) || IsDateVariant(value)) return value.AsDouble();
  if (VarIsStr(value)) {
    Variant date;
    DisplayValueToEditValue(value, date, false);
    return date.IsNull() ? NullDate : date.AsDouble();
  }
  return NullDate;
}

void TkxCustomDateEdit::SetDate(TDateTime Value) {
  if (Value == NullDate) return InternalSetEditValue(Null());
  // Days outside 0001-01-01 .. 9999-12-31 (or NaN) are no date: shown, they read "0/0/0000".
  if (!(Value >= kFirstValidDate && Value < kLastValidDate + 1))
    throw EConvertError("'" + FloatToStr(Value) + "' is not a valid date");
  TkxCustomDateEditProperties* properties = ActiveProperties();
  // A date without a time takes over the saved one: with 0.75 saved, setting 45001 stores
  // 45001.75. This must come before InternalSetEditValue, which resets savedTime_ from the value
  // it is given.
  if (properties->Kind() == ckDate && !DateHasTimePart(Value) && properties->SaveTime())
    Value = DateWithTime(Value, savedTime_);
  InternalSetEditValue(Variant::FromDateTime(Value));
}

Variant TkxCustomDateEdit::TextToEditValue() {
  Variant value;
  DisplayValueToEditValue(Variant(Text()), value, true);
  return value;
}

void TkxCustomDateEdit::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  TkxCustomDateEditProperties* properties = ActiveProperties();
  EditValue = properties->TextToDate(VarToStr(DisplayValue));
  if (EditValue.IsNull()) return;
  TDateTime date = EditValue.AsDouble();
  // The day comes from the text and the time from savedTime_, since a date-only text normally
  // shows no time and would otherwise lose it.
  if (date != NullDate && properties->Kind() == ckDate && properties->SaveTime()) date = DateWithTime(date, savedTime_);
  EditValue = Variant::FromDateTime(date);
}

void TkxCustomDateEdit::InternalSetEditValue(const Variant& Value) {
  TkxCustomDateEditProperties* properties = ActiveProperties();
  if (properties->Kind() == ckDate && !ComponentState().Contains(csDestroying)) {
    TDateTime date = 0;
    // The saved time belongs to the current value, so it is cleared first: Null, an unreadable
    // text or SaveTime off leaves none behind. It is set before the inherited call so that
    // conversions made during it use the new time.
    savedTime_ = 0;
    if (!properties->SaveTime()) {
    } else if (VarIsStr(Value)) {
      if (TryEditTextToDateTime(Value.AsString(), false, date)) savedTime_ = TimeOnlyPart(date);
    } else if (VarIsNumeric(Value) || IsDateVariant(Value)) {
      savedTime_ = TimeOnlyPart(Value.AsDouble());
    }
  }
  inherited::InternalSetEditValue(Value);
}

void TkxCustomDateEdit::InternalSetDisplayValue(const Variant& Value) {
  // Only a string is treated as display text; dates, numbers and Null are stored as edit values
  // and go through the saved-time handling.
  if (VarIsStr(Value)) return inherited::InternalSetDisplayValue(Value);
  InternalSetEditValue(Value);
}

void TkxCustomDateEdit::CheckEditingFormat() {
  // Outside design mode a pending edit is left to validation, so that a change of settings does
  // not overwrite what the user is typing.
  if (ActiveProperties()->IsValueBoundsDefined() && (IsDesigning() || !EditModified())) ApplyEditingFormat();
}

// Pulls a date outside the bounds back to the nearer bound. NullDate is left alone, so an empty
// editor does not become MinDate.
void TkxCustomDateEdit::ApplyEditingFormat() {
  const TDateTime date = GetDate();
  if (date == NullDate) return;
  TkxCustomDateEditProperties* properties = ActiveProperties();
  const bool modified = EditModified();
  if (properties->IsValueBoundDefined(0) && date < properties->MinDate()) SetDate(properties->MinDate());
  else if (properties->IsValueBoundDefined(1) && date > properties->MaxDate()) SetDate(properties->MaxDate());
  // Clamping is not a user's edit, so the modified flag gets back the value it had before SetDate.
  SetEditModified(modified);
}

// In a focused editor with the date mask, the clipboard is typed key by key so that pasted text
// meets the same field rules as typing. It is all or nothing: one refused character restores the
// former text, selection and flags.
void TkxCustomDateEdit::PasteFromClipboard() {
  auto* mode = dynamic_cast<TkxDateEditMaskStandardMode*>(Mode());
  if (!InternalFocused() || !IsMasked() || mode == nullptr || !IsClipboardFormatAvailable(CF_TEXT))
    return inherited::PasteFromClipboard();
  const std::string before = GetDisplayedText();
  const Integer selStart = SelStart(), selLength = SelLength();
  const bool modified = EditModified(), modifiedAfterEnter = ModifiedAfterEnter();
  bool typed = false;
  LockChangeEvents(true);
  // The lambda holds typed by reference, so unlocking reports the final outcome and not the false
  // it starts with.
  const ScopeExit unlock([&] { LockChangeEvents(false, typed); });
  typed = TypePastedText(*mode, Trim(ClipboardText(WindowHandle())));
  if (typed) return;
  WriteDisplayedText(before);
  SetSelection(selStart, selLength);
  // The flags are restored last, so that rewriting the text and the selection cannot leave them
  // changed.
  SetModifiedAfterEnter(modifiedAfterEnter);
  SetEditModified(modified);
}

bool TkxCustomDateEdit::TypePastedText(TkxDateEditMaskStandardMode& Mode, const std::string& Text) {
  for (char key : Text) {
    // Line breaks, tabs and other control characters are skipped. The cast keeps characters above
    // 127 from being negative and skipped with them.
    if (static_cast<unsigned char>(key) < 32) continue;
    const bool separator = key == FormatSettings.DateSeparator;
    if (!CanKeyPressProceed(key)) return false;
    const std::string text = GetDisplayedText();
    const Integer caret = SelStart();
    Mode.PressChar(key);
    // A refused character changes neither text nor caret. Both are compared because typing a digit
    // over the same digit moves only the caret. A separator is exempt, as it may rightly do
    // nothing at the start of a field: "5.6.2024" relies on it for padding, "05.06.2024" may not
    // need it.
    if (!separator && GetDisplayedText() == text && SelStart() == caret) {
      MessageBeep(0);
      return false;
    }
  }
  return true;
}

bool TkxCustomDateEdit::CanEnterChar(char& Key, Integer Position) {
  TkxTimeEditTimePartInfo info;
  // Time positions have their own digit rules; date positions stay with the mask's.
  if (ActiveProperties()->GetTimePartInfo(Position, info)) return ProcessTimePartChar(this, Key, Position, info);
  return inherited::CanEnterChar(Key, Position);
}

// --- The popup ---

void TkxCustomDateEdit::CreateCalendar() {
  calendar_ = MakeCalendar();
  // Asks to be told when the calendar is destroyed; Notification then clears the pointer, which
  // the null tests in the popup methods depend on.
  calendar_->FreeNotification(this);
  calendar_->SetEdit(this);
  calendar_->SetParent(PopupWindow());
  // The calendar does not close the window itself: its request to hide ends here and carries the
  // reason along.
  calendar_->OnHidePopup = [this](TObject*, Byte AReason) { ClosePopupWithReason(AReason); };
  for (TkxButton* button : {calendar_->TodayButton(), calendar_->NowButton(), calendar_->ClearButton(),
                            calendar_->OkButton()})
    button->LookAndFeel()->SetMaster(PopupLookAndFeel());
  calendar_->TimeEdit()->GetStyle()->LookAndFeel()->SetMaster(PopupLookAndFeel());
}

void TkxCustomDateEdit::RequestPopup() {
  // The calendar must exist before the inherited call, because CanShowPopup refuses without it and
  // ConfigurePopupWindow uses it untested.
  if (calendar_ == nullptr) CreateCalendar();
  inherited::RequestPopup();
}

bool TkxCustomDateEdit::CanShowPopup() { return calendar_ != nullptr; }

TSize TkxCustomDateEdit::GetPopupContentSize() {
  return calendar_ != nullptr ? TSize{calendar_->Width(), calendar_->Height()} : TSize{0, 0};
}

void TkxCustomDateEdit::PlacePopupContent(const TRect& R) {
  // Only the position comes from R; the calendar keeps the size its own layout gave it.
  if (calendar_ != nullptr) calendar_->SetBounds(R.Left, R.Top, calendar_->Width(), calendar_->Height());
}

// Loads the calendar from the current settings and date before the popup is shown. It needs
// calendar_ to exist, which RequestPopup ensures.
void TkxCustomDateEdit::ConfigurePopupWindow() {
  inherited::ConfigurePopupWindow();
  TkxCustomDateEditProperties* properties = ActiveProperties();
  TkxPopupCalendar* calendar = calendar_;
  calendar->HandleNeeded();
  calendar->SetColor(GetActiveStyle()->GetColor());
  calendar->SetFlat(PopupLookAndFeel()->GetEffectiveKind() != lfStandard);
  // Detached while the calendar is filled, so that setting its date below cannot write into the
  // editor; the last line connects it again.
  calendar->OnDateChosen = nullptr;
  TDateTime start = NullDate;
  // With typing pending, the calendar opens on the typed date rather than the stored one. If the
  // text is no date, start stays NullDate.
  if (InternalFocused() && EditModified()) {
    const Variant typed = properties->TextToDate(Text());
    if (!typed.IsNull()) start = typed.AsDouble();
  } else {
    start = GetDate();
  }
  // Stored before the fallback to today, so ApplyCalendarDate can tell an editor that had a date,
  // and a time to keep, from an empty one.
  dateAtPopup_ = start;
  if (start == NullDate) start = Date();
  calendar->SetKind(properties->Kind());
  calendar->SetDateButtons(properties->DateButtons());
  calendar->SetArrowsForYear(properties->ArrowsForYear());
  calendar->SetWeekNumbers(properties->WeekNumbers());
  calendar->SetYearsInMonthList(properties->YearsInMonthList());
  const TkxDateTimeFormatInfo& layout = GetFormatController()->DateTimeLayout;
  // The finest unit in the layout decides how much of the time is edited; a layout without time
  // parts gets hours, minutes and seconds.
  calendar->SetTimeFormat(layout.KindPresent[fikSecond]   ? tfHourMinSec
                          : layout.KindPresent[fikMinute] ? tfHourMin
                          : layout.KindPresent[fikHour]   ? tfHour
                                                          : tfHourMinSec);
  bool twentyFour = true;
  for (const TkxDateTimeFormatItem& item : layout.ItemList)
    if (item.Kind == fikHour) twentyFour = item.Text.rfind("24", 0) == 0;
  calendar->SetUse24HourFormat(twentyFour);
  // For an empty editor start is today's date, so the time edit begins at midnight.
  if (properties->Kind() == ckDateTime) calendar->TimeEdit()->SetTime(TimeOnlyPart(start));
  calendar->SetShownMonth(DateOnlyPart(start));
  calendar->SetSelectedDate(DateOnlyPart(start));
  calendar->Font()->Assign(GetActiveStyle()->GetEffectiveFont());
  // The colour is set after Assign, which would otherwise overwrite it with the editor's text
  // colour.
  calendar->Font()->SetColor(clBtnText);
  // Fonts, buttons and time format affect the size, so the layout is calculated once they are in
  // place.
  calendar->CalculateLayout();
  calendar->OnDateChosen = [this](TObject* Sender) { ApplyCalendarDate(Sender); };
}

void TkxCustomDateEdit::HandlePopupShown(TObject* Sender) {
  inherited::HandlePopupShown(Sender);
  if (calendar_ == nullptr) return;
  calendar_->CalculateLayout();
  calendar_->UpdateHotTrackRegion();
}

void TkxCustomDateEdit::HandlePopupClosed(TObject* Sender) {
  // Handlers run by the inherited call may destroy the editor, so calendar_ is read only if it is
  // still alive.
  const TkxScopedObjectLink self(this);
  inherited::HandlePopupClosed(Sender);
  if (self.Alive() && calendar_ != nullptr) calendar_->UpdateHotTrackRegion();
}

void TkxCustomDateEdit::Notification(TComponent* AComponent, TOperation Operation) {
  // Cleared before the inherited call, so nothing there can reach the dying calendar; the next
  // RequestPopup creates a new one.
  if (Operation == opRemove && AComponent == calendar_) calendar_ = nullptr;
  inherited::Notification(AComponent, Operation);
}

void TkxCustomDateEdit::ApplyCalendarDate(TObject*) {
  TkxCustomDateEditProperties* properties = ActiveProperties();
  TDateTime date = calendar_->SelectedDate();
  if (date != NullDate) {
    if (properties->Kind() == ckDateTime) date = DateWithTime(date, calendar_->TimeEdit()->Time());
    else if (properties->SaveTime() && dateAtPopup_ != NullDate) date = DateWithTime(date, TimeOnlyPart(dateAtPopup_));
  }
  const Variant value = date == NullDate ? Null() : Variant::FromDateTime(date);
  Variant shown;
  properties->PrepareValue(value, shown, InternalFocused());
  // Equal dates are not enough to stop here: the text may hold typing that was not validated, and
  // it must then be replaced by the chosen date.
  if (GetDate() == date && Text() == VarToStr(shown)) return;
  // The data side may refuse editing, and then neither value nor text is changed.
  if (!RequestEditing()) return;
  LockChangeEvents(true, true);
  const ScopeExit unlock([this] { LockChangeEvents(false); });
  InternalSetEditValue(value);
  // Set after the value is stored, so that the choice counts as a pending edit.
  SetEditModified(true);
  SynchronizeDisplayValue();
  SelectAllText();
}

// --- TkxFilterDateEditHelper ---

TClass TkxFilterDateEditHelper::GetFilterEditorClass() const { return ClassOf<TkxDateEdit>(); }

TkxFilterOperators TkxFilterDateEditHelper::GetSupportedFilterOperators(TkxCustomEditProperties*, TkxValueTypeClass,
                                                                        bool AExtended) const {
  TkxFilterOperators operators = 0;
  // The result is a set of bits, one per operator ordinal. The extended list only adds to the
  // basic one.
  for (const Integer ordinal : {1, 2, 3, 4, 5, 6, 9, 10}) operators |= FilterOperatorBit(ordinal);
  if (AExtended)
    for (Integer ordinal = 11; ordinal <= 36; ++ordinal) operators |= FilterOperatorBit(ordinal);
  return operators;
}

void TkxFilterDateEditHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                   TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* properties = dynamic_cast<TkxCustomDateEditProperties*>(AProperties);
  if (properties == nullptr) return;
  // Applied after the inherited call, so these win over what it set. Buttons and input kind become
  // assigned and no longer follow Kind, so a date-time filter offers btnToday too.
  properties->SetDateButtons(TDateButtons{btnClear, btnToday});
  // A text that is no date clears the filter value instead of silently keeping the previous one.
  properties->SetDateOnError(deNull);
  properties->SetInputKind(ikRegExpr);
  properties->SetSaveTime(true);
}
