/*
 * Turns key presses, button presses, wheel turns and typed text into one number kept within
 * bounds. Button, key, timer and wheel input meet in Spin, which asks ComputeSpinValue for the
 * next value, shows its text and posts it when immediate posting is on. Typing and clipboard
 * changes leave text that is read back through TextToValue when the value is needed.
 * internalValue_ and the two typed-text flags decide which of the two counts, so a path that
 * changes the text must set the flags first. keyboardPressed_ and repeatTimer_ hold the pressed
 * state until StopSpinning clears both.
 */
#include "controls/edit_controls/spin_edit/kx_spin_edit.h"

#include <cmath>
#include <limits>

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/edit_controls/numeric/kx_numeric_edit_utils.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit_view.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/controls/kx_timer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxCustomSpinEdit)

PR_PUBLISH(TkxSpinEdit) {
  PublishTextEditMembers(p);
  p.Property("Value", &TkxSpinEdit::Value, &TkxCustomSpinEdit::SetValue).Stored(&TkxSpinEdit::IsValueStored);
}

namespace {
TkxEditorUnitClasses SpinEditUnitClasses() {
  return {ClassOf<TkxSpinEdit>(), ClassOf<TkxSpinEditProperties>(), ClassOf<TkxFilterSpinEditHelper>(),
          &sSpinEditRegistryText};
}
}  // namespace

const Unit kxSpinEditUnit = {"kxSpinEdit", [] { RegisterEditorUnitClasses(SpinEditUnitClasses()); },
                             [] { UnregisterEditorUnitClasses(SpinEditUnitClasses()); }};

namespace {

using SpinWide = __int128;

// The spin button a spin key steps, or -1: Up 1, Down 0, PageUp 3, PageDown 2.
Integer SpinButtonOfKey(Word Key) {
  switch (Key) {
    case VK_UP: return 1;
    case VK_DOWN: return 0;
    case VK_PRIOR: return 3;
    case VK_NEXT: return 2;
    default: return -1;
  }
}

bool IsForwardSpinButton(Integer AButton) { return AButton == 1 || AButton == 3; }

// A float step's sum as the decimal number its 15 significant digits write (2.51 - 1 is
// 1.5099999999999998 in binary, 1.51 here), unless that number lies outside [Min, Max]: the value
// a step holds is the one shown, and the editing text shows every digit of what it holds.
double DecimalStep(double Sum, double Min, double Max) {
  double decimal = 0;
  if (!TryStrToFloat(FloatToStr(Sum), decimal) || decimal < Min || decimal > Max) return Sum;
  return decimal;
}

// The step of spin arithmetic in one number kind: T is SpinWide for integers (exact, no overflow), double
// for floats.  Answers false when the limit mode refuses.
template <class T>
bool StepWithinBounds(T Value, T Increment, T Min, T Max, T Lowest, T Highest, Integer Mode, T& Result) {
  // The allowed increments, limited to the value type's range [Lowest, Highest].
  const auto limited = [&](T d) { return d > Highest ? Highest : d < Lowest ? Lowest : d; };
  // ComputeSpinValue calls this only with Value inside [Min, Max], so low is at most 0 and high at
  // least 0.
  const T low = limited(Min - Value), high = limited(Max - Value);
  if (low <= Increment && Increment <= high) {
    Result = Value + Increment;
    return true;
  }
  // The increment has already failed the range test, so being at or above low means that it
  // overshoots Max; otherwise it undershoots Min.
  const bool top = Increment >= low;
  switch (Mode) {
    case 0: return false;
    case 1: Result = top ? Max : Min; return true;
    // Wrapping counts the jump from one bound to the other as one unit. With Min 0, Max 10, Value
    // 9 and Increment 3, high is 1 and the result is 0 + 3 - 1 - 1 = 1, the walk 10, 0, 1. A float
    // can land short of the bound: 9.5 plus 1 gives -0.5, which the next line raises to 0.
    default: Result = top ? Min + Increment - 1 - high : Max + Increment + 1 - low; break;
  }
  if (Result < Min) Result = Min;   // an increment wider than the range wraps once only
  if (Result > Max) Result = Max;
  return true;
}

}  // namespace

// --- TkxCustomSpinEdit ---

TkxCustomSpinEdit::TkxCustomSpinEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomMaskEdit(AOwner, AIsInplace, APropertiesClass) {
  // The start value is 0 in the value type, without the clamping of ClampedZero. IsValueStored
  // relies on this start when it leaves an ordinal 0 out of the stored properties.
  internalValue_ = ActiveProperties()->ToValueType(Variant(0));
  AssignEditValueQuietly(Variant(0));
  keyboardPressed_ = 0;
}

TkxCustomSpinEdit::~TkxCustomSpinEdit() = default;

TkxContainerStyleValues TkxCustomSpinEdit::GetUnsupportedStyleValues() {
  // Clearing these three bits takes the button styles out of the inherited unsupported set, so
  // this editor supports them.
  return TkxCustomMaskEdit::GetUnsupportedStyleValues() &
         ~(StyleValueBit(esvButtonStyle) | StyleValueBit(esvButtonTransparency) | StyleValueBit(esvGradientButtons));
}

Variant TkxCustomSpinEdit::ClampedZero() {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  return properties->ClampValue(properties->ToValueType(Variant(0)));
}

Variant TkxCustomSpinEdit::GetIncrement(Integer AButton) {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  const double increment = AButton >= 2 ? properties->LargeIncrement() : properties->Increment();
  const bool backward = AButton == 0 || AButton == 2;
  if (properties->ValueType() == vtFloat) return Variant(backward ? -increment : increment);
  // Rounding comes before the negation, so both directions step by the same amount. An Increment
  // of 0.4 rounds to 0 here, and Spin then finds the text unchanged and returns false. The
  // negation saturates because the lowest Int64 has no positive counterpart.
  const Int64 rounded = SaturatedRoundToInt64(increment);
  return Variant(backward ? SaturatedNegate(rounded) : rounded);
}

Variant TkxCustomSpinEdit::GetValue() {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  Variant value;
  if (InternalFocused()) {
    if (typedTextCurrent_) {
      std::string error;
      // The answer is ignored on purpose of the fallback: for unreadable text TextToValue hands
      // back the internal value. Empty text can give Null, which the numeric test below turns into
      // the clamped zero.
      TextToValue(GetDisplayedText(), false, error, value);
    } else {
      value = internalValue_;
    }
    if (!VarIsNumeric(value)) value = ClampedZero();
  } else {
    const Variant edit = GetEditValue();
    // Without focus the edit value decides, and it may be a number, a text or neither. A text is
    // parsed by the properties alone, so OnGetValue is not asked on this path.
    const std::string text = VarIsStr(edit) ? edit.AsString() : std::string();
    if (VarIsNumeric(edit)) value = edit;
    else if (!text.empty() && properties->TryStrToValue(text, value)) {
    } else value = ClampedZero();
  }
  return properties->ToValueType(value);
}

void TkxCustomSpinEdit::SetValue(const Variant& Value) { InternalSetEditValue(ActiveProperties()->NumberOf(Value)); }

void TkxCustomSpinEdit::InternalSetEditValue(const Variant& Value) {
  // Null, numbers and the empty string pass through unread; only a non-empty text goes to
  // NumberOf. SetValue converts beforehand, so its number takes this branch.
  if (!VarIsStr(Value) || Value.AsString().empty()) return TkxCustomMaskEdit::InternalSetEditValue(Value);
  TkxCustomMaskEdit::InternalSetEditValue(ActiveProperties()->NumberOf(Value));
}

std::string TkxCustomSpinEdit::ValueToText(const Variant& Value) {
  Variant display;
  ActiveProperties()->PrepareValue(Value, display, InternalFocused());
  return VarToStr(display);
}

bool TkxCustomSpinEdit::TextToValue(const std::string& AText, bool RaiseErrors, std::string& ErrorText,
                                    Variant& Value) {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  // Empty text counts as a successful reading and returns before any handler or error text comes
  // into play.
  if (AText.empty()) {
    IkxEditDefaultValuesProvider* provider = properties->GetDefaultValuesProvider();
    Value = provider != nullptr && provider->ReservedQuery() ? ClampedZero() : Null();
    return true;
  }
  bool error = !properties->TryStrToValue(AText, Value);
  if (error) {
    auto* repository = dynamic_cast<TkxCustomSpinEditProperties*>(RepositoryProperties());
    // The editor's own properties are asked first, then the repository's, and the second handler
    // runs only while the error still stands. The cast above yields null when the repository item
    // is absent or of another class.
    for (TkxCustomSpinEditProperties* source :
         {static_cast<TkxCustomSpinEditProperties*>(Properties()), repository}) {
      if (source == nullptr || !source->OnGetValue || !error) continue;
      try {
        source->OnGetValue(this, AText, Value, ErrorText, error);
      } catch (const Exception& e) {
        // With RaiseErrors a handler's exception passes through whatever ExceptionOnInvalidInput
        // says. Otherwise its message becomes the error text and no further handler is asked.
        if (RaiseErrors) throw;
        ErrorText = e.Message();
        error = true;
        break;
      }
    }
  }
  if (error) {
    if (ErrorText.empty()) ErrorText = LoadResStringOrReplacement(&sSpinEditInvalidNumericValue);
    // With ExceptionOnInvalidInput off, the caller gets false and an empty ErrorText, and nothing
    // is thrown here even when RaiseErrors is set.
    if (!properties->ExceptionOnInvalidInput()) ErrorText.clear();
    else if (RaiseErrors) throw EkxEditError(ErrorText);
    Value = internalValue_;
  }
  Value = properties->ToValueType(Value);
  return !error;
}

bool TkxCustomSpinEdit::ComputeSpinValue(Integer AButton, Variant& NewValue) {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  const Variant value = GetValue();
  const Variant min = properties->GetEffectiveMinValue(), max = properties->GetEffectiveMaxValue();
  const Integer mode = properties->GetSpinLimitMode();
  // A value outside the bounds is brought to a bound without using the increment. With bounds 10
  // to 20 and value 3, a forward step gives 10; a backward step gives 20 in mode 2 and is refused
  // in the others.
  if (VarCompareValue(value, min) == vrLessThan) {
    if (IsForwardSpinButton(AButton)) NewValue = min;
    else if (mode == 2) NewValue = max;
    else return false;
  } else if (VarCompareValue(value, max) == vrGreaterThan) {
    if (!IsForwardSpinButton(AButton)) NewValue = max;
    else if (mode == 2) NewValue = min;
    else return false;
  } else if (properties->ValueType() == vtInt) {
    // Max - Value can reach 2^64 - 1, which Int64 cannot hold, so the sums are done in 128 bits.
    // The result lies between Min and Max, so the cast back loses nothing.
    SpinWide result = 0;
    if (!StepWithinBounds<SpinWide>(value.AsInt64(), GetIncrement(AButton).AsInt64(), min.AsInt64(), max.AsInt64(),
                                std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(), mode, result))
      return false;
    NewValue = Variant(static_cast<Int64>(result));
  } else {
    double result = 0;
    if (!StepWithinBounds<double>(value.AsDouble(), GetIncrement(AButton).AsDouble(), min.AsDouble(), max.AsDouble(),
                                  -kMaxEditFloat, kMaxEditFloat, mode, result))
      return false;
    NewValue = Variant(DecimalStep(result, min.AsDouble(), max.AsDouble()));
  }
  NewValue = properties->ToValueType(NewValue);
  return true;
}

bool TkxCustomSpinEdit::Spin(Integer AButton) {
  LockChangeEvents(true);
  // Declared right after the lock so that each early return below releases it.
  const ScopeExit unlock([&] { LockChangeEvents(false, true); });
  if (!RequestEditing()) return false;
  if (!TypedTextReads()) {
    MessageBeep(0);
    return false;
  }
  Variant value;
  if (!ComputeSpinValue(AButton, value)) return false;
  const std::string oldText = GetDisplayedText();
  const std::string newText = ValueToText(value);
  // Text and selection are read before ShowText replaces them; the old selection is needed again
  // when PreservesSelectionOnSpin is set.
  const Integer selStart = SelStart(), selLength = SelLength();
  internalValue_ = value;
  // Cleared before ShowText, because HandleTextChanged copies this flag and would otherwise mark
  // the stepped text as typed.
  typedTextPending_ = false;
  // The step's number is a value given whole: marked when the mask cannot hold it.
  ShowText(newText, !ActiveProperties()->ValueFitsMask(value));
  typedTextCurrent_ = false;
  // The same text means no visible step, as when a value at Max is clamped to Max again. The
  // editor is then not marked modified and nothing is posted.
  if (newText == oldText) return false;
  SetEditModified(true);
  if (ActiveProperties()->PreservesSelectionOnSpin()) SetSelection(selStart, selLength);
  else SetSelection(Integer(GetDisplayedText().size()), 0);
  if (ActiveProperties()->ImmediatePost() && IsEditingActive() && ValidateInput(false)) InternalPostEditValue(false);
  return true;
}

// --- Holding buttons and keys ---

Integer TkxCustomSpinEdit::PressedSpinButton() {
  const TkxCustomEditViewInfo* info = GetViewInfo();
  // PressedButton is a position among the laid-out buttons, while the ButtonIndex returned below
  // tells which step to take, so the two must not be interchanged.
  if (info == nullptr || info->PressedButton < 0 || info->PressedButton >= info->ButtonCount()) return -1;
  return info->Button(info->PressedButton).ButtonIndex;
}

void TkxCustomSpinEdit::ButtonPressed(Integer AButtonIndex) {
  TkxCustomMaskEdit::ButtonPressed(AButtonIndex);
  // While a spin key is held, a mouse press neither steps nor starts the timer.
  if (keyboardPressed_ != 0) return;
  Spin(GetViewInfo()->Button(AButtonIndex).ButtonIndex);
  StartRepeating();
}

void TkxCustomSpinEdit::StartRepeating() {
  IkxEditDefaultValuesProvider* provider = ActiveProperties()->GetDefaultValuesProvider();
  if (ActiveProperties()->ReadOnly() || (provider != nullptr && !provider->HasAvailableData())) return;
  // The timer has no owner component; the unique_ptr alone holds it, and assigning here frees an
  // earlier one. Its handler captures this, which holds because the timer is a member of the
  // editor.
  repeatTimer_ = std::make_unique<TkxTimer>(nullptr);
  repeatTimer_->SetInterval(kSpinFirstRepeatInterval);
  TNotifyEvent tick;
  tick = [this](TObject* Sender) { RepeatTimerTick(Sender); };
  repeatTimer_->SetOnTimer(tick);
}

void TkxCustomSpinEdit::RepeatTimerTick(TObject*) {
  if (repeatTimer_ == nullptr) return;
  // The first tick switches from the long delay to the short one; later ticks find the interval
  // already changed.
  if (repeatTimer_->Interval() == kSpinFirstRepeatInterval) repeatTimer_->SetInterval(kSpinRepeatInterval);
  const Integer button = PressedSpinButton();
  // When no button shows pressed the tick does nothing but the timer runs on, so stepping resumes
  // if the button shows pressed again.
  if (button != -1) Spin(button);
}

void TkxCustomSpinEdit::ShowSpinButtonStates() {
  RecalcViewInfoAtCursor();
  Invalidate();
}

void TkxCustomSpinEdit::StopSpinning() {
  // Read before the fields are cleared, so that calls with nothing held, such as those from
  // ordinary typing, skip the new layout and repaint.
  const bool wasSpinning = keyboardPressed_ != 0 || repeatTimer_ != nullptr;
  keyboardPressed_ = 0;
  repeatTimer_.reset();
  if (MouseCapture()) SetMouseCapture(false);
  if (wasSpinning && HandleAllocated()) ShowSpinButtonStates();
}

void TkxCustomSpinEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  const Integer button = SpinButtonOfKey(Key);
  // With UseCtrlIncrement set, a spin key without Ctrl falls through to the inherited key
  // handling.
  if (button != -1 && (!properties->UseCtrlIncrement() || Shift.Contains(ssCtrl))) {
    if (!IsEditingActive() && !RequestEditing()) {
      Key = 0;
      return;
    }
    // The offset of 1 keeps 0 free for no key: Down is stored as 1 and Up as 2.
    keyboardPressed_ = Byte(button + 1);
    if (MouseCapture()) SetMouseCapture(false);
    ShowSpinButtonStates();
    Spin(button);
    Key = 0;
    return;
  }
  StopSpinning();
  // Set before the inherited handling, which may change the text. A key that changes nothing does
  // no harm to the reading, since the flag counts only from the next text change.
  if (Key != VK_ESCAPE) typedTextPending_ = true;
  if (!properties->CanEdit() && IsValueChangingKey(Key, Shift)) {
    // The inherited handler is skipped for a refused key, so the after-key-down handler is run
    // here, while Key still holds its code.
    RunAfterKeyDownHandler(Key, Shift);
    Key = 0;
    return;
  }
  TkxCustomMaskEdit::DoEditKeyDown(Key, Shift);
}

void TkxCustomSpinEdit::KeyUp(Word& Key, TShiftState Shift) {
  // Tested first because the inherited KeyUp takes Key by reference and may change it.
  const bool spinKey = SpinButtonOfKey(Key) != -1;
  TkxCustomMaskEdit::KeyUp(Key, Shift);
  if (spinKey) StopSpinning();
}

void TkxCustomSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TkxCustomMaskEdit::MouseUp(Button, Shift, X, Y);
  StopSpinning();
}

void TkxCustomSpinEdit::DblClick() {
  // A double click over a button leaves the repeat running, so quick clicking does not cut off a
  // held press.
  if (GetButtonAt(ScreenToClient(ReadCursorScreenPos())) == -1) StopSpinning();
  TkxCustomMaskEdit::DblClick();
}

void TkxCustomSpinEdit::DoFocusChanged() {
  // The release of a held key may go to another window once focus moves, so the hold ends here.
  StopSpinning();
  TkxCustomMaskEdit::DoFocusChanged();
}

bool TkxCustomSpinEdit::RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) {
  const bool result = TkxCustomMaskEdit::RefreshContainer(P, Button, Shift, IsMouseEvent);
  // As long as the mouse is captured the timer is kept, even with the cursor off the button.
  if (repeatTimer_ != nullptr && GetViewInfo()->PressedButton == -1 && PressedCaptureIndex() == -1 &&
      !MouseCapture())
    StopSpinning();
  return result;
}

bool TkxCustomSpinEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (!CanProcessMouseWheel(Shift)) return TkxCustomMaskEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
  // The size of the wheel turn does not matter: each call makes one step with the small increment.
  // The wheel counts as handled even when Spin refuses.
  Spin(WheelDelta < 0 ? 0 : 1);
  return true;
}

// --- Typing ---

bool TkxCustomSpinEdit::IsValidSpinChar(char Key) {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  // A plain char may be signed, so characters above 127 would give a negative index into the
  // accepted set.
  const auto code = static_cast<unsigned char>(Key);
  // Without editing rights control characters still pass, for example Ctrl+C, but backspace would
  // change the text.
  if (!properties->CanEdit()) return code < 32 && Key != '\b';
  if (code < 32) return true;
  if (properties->OnGetValue) return true;
  if (properties->AcceptedChars().test(code)) return true;
  return IsNumberTextChar(Key) && IsTypableText(TextWithTyped(*this, std::string(1, Key)), true);
}

bool TkxCustomSpinEdit::IsTypableText(const std::string& Text, bool KeepsMarks) {
  if (ActiveProperties()->OnGetValue || IsMasked()) return true;
  const TNumberTextShape shape = ScanNumberText(Text, false);
  return shape.Typable && (KeepsMarks || !shape.Foreign);
}

void TkxCustomSpinEdit::DoEditKeyPress(char& Key) {
  // Mapped before the test, so that the character checked is the one that is inserted.
  Key = TypedNumberSeparator(Key);
  const auto code = static_cast<unsigned char>(Key);
  if (code >= 32 || Key == '\b') {
    if (IsValidSpinChar(Key)) {
      typedTextPending_ = true;
    } else {
      Key = 0;
      MessageBeep(0);
      return;
    }
  }
  TkxCustomMaskEdit::DoEditKeyPress(Key);
}

template <class F>
void TkxCustomSpinEdit::AsUserTextChange(F Change) {
  // The refusal applies only with focus. The flag is set before Change runs, so the text change
  // inside it already counts as typed.
  if (InternalFocused() && !ActiveProperties()->CanEdit()) return;
  typedTextPending_ = true;
  Change();
}

bool TkxCustomSpinEdit::TypedTextReads() {
  // Text that was not typed came from a value, so only typed text in a focused editor needs
  // reading.
  if (!InternalFocused() || !typedTextCurrent_) return true;
  Variant read;
  std::string error;
  return TextToValue(GetDisplayedText(), false, error, read);
}

void TkxCustomSpinEdit::PasteFromClipboard() {
  AsUserTextChange([this] {
    if (!IsClipboardFormatAvailable(CF_TEXT)) return;
    if (ActiveProperties()->OnGetValue || IsMasked()) return TkxCustomMaskEdit::PasteFromClipboard();
    // Blanks around an amount are trimmed, as the currency edit trims them (a spreadsheet's cell
    // comes with its line end).
    const std::string pasted = Trim(ClipboardText(HandleAllocated() ? WindowHandle() : nullptr));
    // The checks judge the whole text as it would stand after the paste, while only the pasted
    // piece is inserted below, as an undoable change.
    std::string text = TextWithTyped(*this, pasted);
    if (!IsTypableText(text, false) || !ActiveProperties()->CheckEditValue(text, InternalFocused())) {
      MessageBeep(0);
      return;
    }
    ReplaceSelectionUndoably(pasted);
  });
}

void TkxCustomSpinEdit::CutToClipboard() {
  AsUserTextChange([this] { TkxCustomMaskEdit::CutToClipboard(); });
}

void TkxCustomSpinEdit::ClearSelection() {
  AsUserTextChange([this] { TkxCustomMaskEdit::ClearSelection(); });
}

void TkxCustomSpinEdit::HandleTextChanged() {
  // The pending flag is copied, not used up: it stays set until a step clears it.
  typedTextCurrent_ = typedTextPending_;
  TkxCustomMaskEdit::HandleTextChanged();
}

// --- Values and the framework ---

void TkxCustomSpinEdit::SynchronizeDisplayValue() {
  TkxCustomSpinEditProperties* properties = ActiveProperties();
  const Variant edit = GetEditValue();
  // Set before the inherited call so that the internal value already matches the edit value there.
  // SynchronizeEditValue runs the other way round, since the inherited call produces the edit
  // value it reads.
  internalValue_ = properties->AcceptsEditValue(edit, InternalFocused()) ? properties->NormalizeValue(edit)
                                                                         : ClampedZero();
  TkxCustomMaskEdit::SynchronizeDisplayValue();
}

void TkxCustomSpinEdit::SynchronizeEditValue() {
  TkxCustomMaskEdit::SynchronizeEditValue();
  internalValue_ = ActiveProperties()->NormalizeValue(GetEditValue());
}

void TkxCustomSpinEdit::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  std::string error;
  // Errors are requested, so unreadable text throws when ExceptionOnInvalidInput is set; otherwise
  // the edit value becomes the last internal value.
  TextToValue(VarToStr(DisplayValue), true, error, EditValue);
}

void TkxCustomSpinEdit::PropertiesChanged(TObject* Sender) {
  TkxCustomMaskEdit::PropertiesChanged(Sender);
  // Only a value the user has modified is clamped to changed bounds: with Max lowered to 50, a
  // modified 80 becomes 50 and an unmodified 80 stays.
  if (ComponentState().Contains(csDesigning) || !EditModified()) return;
  if (ActiveProperties()->IsValueBoundsDefined()) SetValue(ActiveProperties()->ClampValue(GetValue()));
}

// --- TkxSpinEdit ---

bool TkxSpinEdit::IsValueStored() {
  const Variant value = GetValue();
  // Only an ordinal zero is left out; a floating-point 0 is not ordinal and is stored.
  return !(VarIsOrdinal(value) && value.AsInt64() == 0);
}
