/*
 * Implements a popup editor whose own text is the display of the calculator in its popup, with the
 * settings, streaming and filter helper that go with it. A number travels two ways: PrepareValue
 * turns an edit value into text, and TextToEditValue turns the text back into a Double or Null.
 * Typed keys are screened first by IsCalcTextChar, and what it lets through unfinished is judged
 * later by ValidateDisplayValue. The popup's life runs through PreparePopupContent,
 * ConfigurePopupWindow, HandlePopupShown and HandlePopupClosed; the last relies on the text and
 * modified flags saved by the one before it. The calculator may be freed before the editor, so
 * calculator_ is tested for null wherever it is used after construction.
 */
#include "controls/edit_controls/calc_edit/kx_calc_edit.h"

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/edit_controls/numeric/kx_numeric_edit_utils.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/editors/values/kx_number_text.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"

PR_PUBLISH(TkxCalcEditPropertiesValues) {
  using P = TkxCalcEditPropertiesValues;
  // This is the flag telling that a precision was set explicitly, not the number of digits.
  p.Property("Precision", &P::Precision, &P::SetPrecision).Default(false);
}

PR_PUBLISH(TkxCalcEditProperties) {
  using P = TkxCalcEditProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(true);
  p.Property("ButtonGlyph", &P::ButtonGlyph, &P::SetButtonGlyph);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("DisplayFormat", &P::DisplayFormat, &P::SetDisplayFormat).Stored(&P::IsDisplayFormatStored);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  // Streamed only when assigned, so digits supplied by a default-values provider are not frozen
  // into the form.
  p.Property("Precision", &P::Precision, &P::SetPrecision).Stored(&P::IsPrecisionStored);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("QuickClose", &P::QuickClose, &P::SetQuickClose).Default(false);
  p.Property("ScientificFormat", &P::ScientificFormat, &P::SetScientificFormat).Default(false);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("UseThousandSeparator", &P::UseThousandSeparator, &P::SetUseThousandSeparator).Default(false);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseUp", &P::OnCloseUp);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnInitPopup", &P::OnInitPopup);
  p.Property("OnPopup", &P::OnPopup);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxCalcEdit) {
  PublishTextEditMembers(p);
  PublishBiDiMode(p);
  PublishParentBiDiMode(p);
  PublishEditValue(p);
  // Not streamed, because it is another view of the edit value published just above.
  p.Property("Value", &TkxCustomCalcEdit::Value, &TkxCustomCalcEdit::SetValue).Stored(false);
}

PR_IMPLEMENT_CLASS(TkxCustomCalcEditProperties)
PR_IMPLEMENT_CLASS(TkxPopupCalculator)
PR_IMPLEMENT_CLASS(TkxCustomCalcEdit)
PR_IMPLEMENT_CLASS(TkxFilterCalcEditHelper)

namespace {

// Registration and unregistration both take their classes from here, so the two lists cannot drift
// apart.
TkxEditorUnitClasses CalcEditUnitClasses() {
  return {ClassOf<TkxCalcEdit>(), ClassOf<TkxCalcEditProperties>(), ClassOf<TkxFilterCalcEditHelper>(),
          &sCalcEditRegistryText};
}

// The upper limit for Precision, the default without a provider, and the digits PrepareValue uses
// when Precision is 0.
constexpr Byte kCalcEditMaxPrecision = 15;
// HandlePopupClosed compares the editor's text with this exactly, so it has to match what the
// calculator writes on a failed calculation.
constexpr char kCalcEditErrorText[] = "Error";

// The mantissa of an exponent form ("1.20300E+3") without the zeros ending its fraction, and
// without the decimal separator when nothing is left after it.
std::string CalcEditTrimMantissa(const std::string& Text) {
  // Without an exponent the position is npos, and substr then takes the whole text as the
  // mantissa.
  const std::size_t exponent = Text.find_first_of("Ee");
  std::string mantissa = Text.substr(0, exponent);
  // Zeros are cut only behind a decimal separator; otherwise "100E+2" would shrink to "1E+2",
  // another number.
  if (mantissa.find(FormatSettings.DecimalSeparator) != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    // "5.000E+2" has become "5." here and loses the separator too, giving "5E+2" in the end;
    // "1.20300E+3" gives "1.203E+3".
    if (!mantissa.empty() && mantissa.back() == FormatSettings.DecimalSeparator) mantissa.pop_back();
  }
  return exponent == std::string::npos ? mantissa : mantissa + Text.substr(exponent);
}

}  // namespace

const Unit kxCalcEditUnit = {"kxCalcEdit", [] { RegisterEditorUnitClasses(CalcEditUnitClasses()); },
                             [] { UnregisterEditorUnitClasses(CalcEditUnitClasses()); }};

// --- TkxCustomCalcEditProperties ---

TkxCustomCalcEditProperties::TkxCustomCalcEditProperties(TPersistent* AOwner)
    : TkxCustomPopupEditProperties(AOwner) {
  // Virtual calls made while the base constructor runs cannot reach this class's
  // GetValuesFlagsClass, so the flags are built again here. AssignedValues casts them without a
  // check and depends on their being of the calc type.
  RecreateValuesFlagsAndButtons();
  SetPopupDefaults(250, 200, 100, 100, false);
  SetBeepOnError(true);
  SetImmediateDropDown(false);
}

TkxCalcEditPropertiesValues* TkxCustomCalcEditProperties::AssignedValues() const {
  return static_cast<TkxCalcEditPropertiesValues*>(TkxCustomEditProperties::AssignedValues());
}

TkxCustomEditPropertiesValuesClass TkxCustomCalcEditProperties::GetValuesFlagsClass() const {
  return &TkxCalcEditPropertiesValues::Create;
}

TClass TkxCustomCalcEditProperties::GetEditClass() const { return ClassOf<TkxCalcEdit>(); }

Byte TkxCustomCalcEditProperties::Precision() const {
  Integer precision = kCalcEditMaxPrecision;
  // An assigned precision wins over the provider's, even when it is 0.
  if (AssignedValues()->Precision()) precision = precision_;
  else if (IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider())
    precision = provider->GetDefaultDigits();
  // The limit is applied before narrowing to Byte: 300 digits from a provider read as 15, whereas
  // narrowing first would give 44.
  return Byte(precision > kCalcEditMaxPrecision ? kCalcEditMaxPrecision : precision);
}

void TkxCustomCalcEditProperties::SetPrecision(Byte Value) {
  // An equal number alone is no reason to return: setting 15 on fresh settings, where precision_
  // is already 15, must still raise the assigned flag so that it overrides the provider and is
  // streamed.
  if (AssignedValues()->Precision() && precision_ == Value) return;
  BeginUpdate();
  // Runs on leaving the scope, by an exception too, so the update opened above is always closed.
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  precision_ = Value;
  AssignedValues()->SetPrecision(true);
  Changed();
}

void TkxCustomCalcEditProperties::SetQuickClose(bool Value) {
  if (StoreIfChanged(quickClose_, Value)) Changed();
}

void TkxCustomCalcEditProperties::SetScientificFormat(bool Value) {
  if (StoreIfChanged(scientificFormat_, Value)) Changed();
}

void TkxCustomCalcEditProperties::SetUseThousandSeparator(bool Value) {
  if (StoreIfChanged(useThousandSeparator_, Value)) Changed();
}

void TkxCustomCalcEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomCalcEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  inherited::Assign(Source);
  SetBeepOnError(source->BeepOnError());
  // The flag is cleared first, so a source without its own precision leaves this object following
  // its provider again. The source's raw field is copied, not its limited reading.
  AssignedValues()->SetPrecision(false);
  if (source->AssignedValues()->Precision()) SetPrecision(source->precision_);
  SetQuickClose(source->QuickClose());
  SetScientificFormat(source->ScientificFormat());
  SetUseThousandSeparator(source->UseThousandSeparator());
}

bool TkxCustomCalcEditProperties::TryTextToValue(const std::string& Text, double& Value) const {
  return TryNumberTextToFloat(Text, Value, TNumberReading::Typing);
}

bool TkxCustomCalcEditProperties::TextToEditValue(const std::string& Text, Variant& EditValue) const {
  std::string text = Text;
  // Separators are dropped under the same two settings that make PrepareValue insert them, so its
  // output reads back: with "," as separator, "1,234.5" becomes "1234.5" and then 1234.5.
  if (useThousandSeparator_ && !scientificFormat_) std::erase(text, FormatSettings.ThousandSeparator);
  // Set before parsing, so a failure leaves Null; DisplayToEditValue ignores the result and relies
  // on this.
  EditValue = Null();
  if (Trim(text).empty()) return true;
  double value = 0;
  if (!TryStrToFloat(text, value, FormatSettings)) return false;
  EditValue = Variant(value);
  return true;
}

bool TkxCustomCalcEditProperties::HasExternalDisplayText(bool AEditFocused) const {
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  // The provider's format counts only while unfocused, and a DisplayFormat assigned here takes
  // precedence over it.
  return !AEditFocused && !AssignedValues()->DisplayFormat() && provider != nullptr &&
         provider->HasDisplayFormat(false);
}

bool TkxCustomCalcEditProperties::AcceptsEditValue(const Variant& Value, bool) const {
  if (Value.IsNull() || Value.IsEmpty() || VarIsNumeric(Value)) return true;
  if (!VarIsStr(Value)) return false;
  double value = 0;
  // An empty string is accepted because PrepareValue and Value treat it as no value. Other strings
  // must parse, since both pass them to StrToFloat, which raises an error on text that is no
  // number.
  return Value.AsString().empty() || TryStrToFloat(Value.AsString(), value, FormatSettings);
}

void TkxCustomCalcEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  if (Source.IsNull() || Source.IsEmpty() || (VarIsStr(Source) && Source.AsString().empty())) {
    Dest = Variant(std::string());
    return;
  }
  const double value = VarIsStr(Source) ? StrToFloat(Source.AsString()) : Source.AsDouble();
  // The focused editor skips DisplayFormat, since its text must be readable again by
  // TextToEditValue; a format may add characters that are no part of a number.
  if (!AEditFocused && AssignedValues()->DisplayFormat()) {
    Dest = Variant(FormatFloat(DisplayFormat(), value));
    return;
  }
  // A precision of 0 stands for the full 15 digits.
  const Integer precision = Precision() == 0 ? kCalcEditMaxPrecision : Precision();
  std::string text = FloatToStrF(value, scientificFormat_ ? ffExponent : ffGeneral, precision, 0);
  if (scientificFormat_) text = CalcEditTrimMantissa(text);
  else if (useThousandSeparator_) FormatNumberWithThousandSeparators(text);
  Dest = Variant(text);
}

void TkxCustomCalcEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                       TkxCustomEdit* AEdit) {
  // A mark typing kept (a bracket, a separator the locale does not read there) is refused here, and
  // so is a beginning of a number without its digits ("1e", ","); "-" alone is no value, as ever.
  // The calc edit has no mask, whose validation would clear the error: the text editor's runs.
  const std::string text = VarToStr(DisplayValue);
  const TNumberTextShape shape = ScanNumberText(text, useThousandSeparator_);
  // An empty text passes, so that the value can be cleared; it becomes Null. "-" passes as well,
  // and TextToEditValue cannot read it, so it also ends as Null.
  Error = shape.Foreign || (shape.Typable && !shape.Complete && !text.empty() && text != "-");
  TkxCustomTextEditProperties::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

// --- TkxPopupCalculator ---

// Enter and Esc are the calculator's own ("=" and "C" before closing), never the popup window's
// dialog keys.
TkxPopupCalculator::TkxPopupCalculator(TkxCustomCalcEdit* AEdit) : TkxCustomCalculator(AEdit, true), edit_(AEdit) {
  SetDialogKeys(DialogKeys() + TkxDialogKeys{dkAll});
}

void TkxPopupCalculator::ResetPressedButton() { ReleaseKeyPressedButton(); }

std::string TkxPopupCalculator::FormatDisplayText() { return edit_->Text(); }

void TkxPopupCalculator::SetDisplayText(const std::string& Text) { edit_->SetTextIfEditingAllowed(Text); }

TkxLookAndFeelPainterClass TkxPopupCalculator::GetCalculatorPainter() {
  if (TkxLookAndFeelPainterClass skin = edit_->GetViewInfo()->SkinPainter) return skin;
  return edit_->GetCurrentStyle()->LookAndFeel()->GetPainterClass();
}

void TkxPopupCalculator::KeyDown(Word& Key, TShiftState Shift) {
  // The calculator acts first, so the result of Enter or the clearing by Esc is already in the
  // editor's text when the close is requested below. Key is passed by reference, so the switch
  // sees whatever the calculator left in it.
  TkxCustomCalculator::KeyDown(Key, Shift);
  // Shift can also hold mouse button states; keeping just these three lets the exact comparisons
  // below work while a button is down.
  const TShiftState modifiers = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
  switch (Key) {
    case VK_TAB: return edit_->KeyDown(Key, Shift);
    case VK_RETURN: return RequestPopupClose(4);
    // HandlePopupClosed recognises a cancel by this number, so the two must agree.
    case VK_ESCAPE: return RequestPopupClose(3);
    case VK_UP:
    case VK_DOWN:
      // The comparison is exact: Ctrl+Alt+Down does not close, and plain arrows do nothing here.
      if (modifiers == TShiftState{ssAlt}) RequestPopupClose(2);
      return;
    case VK_F4:
      // Alt+F4 is left out because it is the system's key for closing a window.
      if (!modifiers.Contains(ssAlt)) RequestPopupClose(2);
      return;
    case VK_INSERT:
      if (modifiers == TShiftState{ssShift}) PasteDisplay();
      else if (modifiers == TShiftState{ssCtrl}) CopyDisplay();
      return;
    default: return;
  }
}

void TkxPopupCalculator::KeyPress(char& Key) {
  TkxCustomCalculator::KeyPress(Key);
  // Tested after the calculator has handled the key, so the finished result is what the closing
  // popup leaves behind.
  if (Key == '=' && edit_->ActiveProperties()->QuickClose()) RequestPopupClose(4);
}

// --- TkxCustomCalcEdit ---

TkxCustomCalcEdit::TkxCustomCalcEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomPopupEdit(AOwner, AIsInplace, APropertiesClass) {
  // A new editor holds 0, not Null. The calculator does not exist yet at this point, so code
  // reached from here must cope with a null calculator_.
  SetValue(0);
  calculator_.reset(new TkxPopupCalculator(this));
  if (PopupWindow() != nullptr) {
    // The calculator's keys work inside the editor's own message loop.
    PopupWindow()->RunsModalLoop = false;
    calculator_->SetParent(PopupWindow());
  }
  // ConfigurePopupWindow sets the font itself and sizes the calculator to fit it.
  calculator_->SetAutoFontSize(false);
  calculator_->OnPopupCloseRequest = [this](TObject*, Byte AReason) { ClosePopupWithReason(AReason); };
  PassSettingsToCalculator();
  // This reaches the editor's own settings; when others are active, such as a linked item's,
  // MakeCalculatorPopupControl puts the calculator there.
  Properties()->SetPopupControl(calculator_.get());
}

TkxCustomCalcEdit::~TkxCustomCalcEdit() {
  // Freed here while this class's members and overrides still work. reset empties the pointer
  // before deleting, so a removal notice arriving meanwhile finds no match in Notification.
  calculator_.reset();
}

void TkxCustomCalcEdit::Notification(TComponent* AComponent, TOperation Operation) {
  // Released, not reset: the calculator is already being destroyed by someone else, and deleting
  // it here would free it twice.
  if (Operation == opRemove && AComponent == calculator_.get()) calculator_.release();
  inherited::Notification(AComponent, Operation);
}

double TkxCustomCalcEdit::Value() const {
  const Variant value = GetEditValue();
  if (value.IsNull() || value.IsEmpty()) return 0;
  // The edit value may be a string, since AcceptsEditValue lets numeric text in.
  if (!VarIsStr(value)) return value.AsDouble();
  if (value.AsString().empty()) return 0;
  return StrToFloat(value.AsString());
}

void TkxCustomCalcEdit::SetValue(double X) { InternalSetEditValue(Variant(X)); }

bool TkxCustomCalcEdit::CanShowPopup() {
  IkxEditDefaultValuesProvider* provider = ActiveProperties()->GetDefaultValuesProvider();
  return calculator_ != nullptr && !ActiveProperties()->ReadOnly() &&
         (provider == nullptr || provider->HasAvailableData());
}

void TkxCustomCalcEdit::PreparePopupContent() {
  // The inherited step comes first because a program's OnInitPopup may put another control in the
  // settings; the next call replaces it with the calculator.
  inherited::PreparePopupContent();
  MakeCalculatorPopupControl();
}

void TkxCustomCalcEdit::MakeCalculatorPopupControl() {
  TkxCustomPopupEditProperties* properties = ActiveProperties();
  // Leaving early when nothing has to change avoids touching the change lock at all.
  if (calculator_ == nullptr || properties->PopupControl() == calculator_.get()) return;
  // A lock someone else holds (an open update included) stays theirs.
  const bool ownLock = !properties->AreChangesLocked();
  if (ownLock) properties->SetChangesLocked(true);
  const ScopeExit unlock([properties, ownLock] {
    if (ownLock) properties->SetChangesLocked(false);
  });
  properties->SetPopupControl(calculator_.get());
}

void TkxCustomCalcEdit::PassSettingsToCalculator() {
  if (calculator_ == nullptr) return;
  const TkxCustomCalcEditProperties* properties = ActiveProperties();
  calculator_->SetBeepOnError(properties->BeepOnError());
  // Passes the effective precision, with provider and limit applied, so the calculator and
  // PrepareValue start from the same number.
  calculator_->SetPrecision(properties->Precision());
}

void TkxCustomCalcEdit::ConfigurePopupWindow() {
  inherited::ConfigurePopupWindow();
  if (calculator_ == nullptr) return;
  calculator_->HandleNeeded();
  PassSettingsToCalculator();
  // The style's font may have changed since the last opening, so font and size are worked out
  // again each time the window is configured.
  calculator_->Font()->Assign(GetCurrentStyle()->GetEffectiveFont());
  // Without automatic font size the buttons are twice the font's height: a new layout.
  Integer width = calculator_->Width(), height = calculator_->Height();
  calculator_->CalculateSize(width, height);
  calculator_->SetBounds(calculator_->Left(), calculator_->Top(), width, height);
}

void TkxCustomCalcEdit::HandlePopupShown(TObject* Sender) {
  // Saved before the inherited handler runs, so changes made to the text in that handler count as
  // made in the popup and are undone by a cancel.
  openingText_ = Text();
  openingEditModified_ = EditModified();
  openingModifiedAfterEnter_ = ModifiedAfterEnter();
  inherited::HandlePopupShown(Sender);
  if (calculator_ != nullptr) calculator_->ResetPressedButton();
}

void TkxCustomCalcEdit::HandlePopupClosed(TObject* Sender) {
  // With 12.5 at opening, Esc writes 0 and closes with reason 3; the texts differ, so 12.5
  // returns. If they are equal, the modified flags stay as they are.
  if (CloseReason() == 3 && Text() != openingText_) {
    // Cancelled: what the calculator wrote (Esc itself clears it to 0 first) is taken back.
    SetText(openingText_);
    // Put back after the text, so that whatever SetText does to the flags does not last.
    SetEditModified(openingEditModified_);
    SetModifiedAfterEnter(openingModifiedAfterEnter_);
  }
  if (Text() == kCalcEditErrorText) InternalSetEditValue(Variant(0.0));
  if (ActiveProperties()->AutoSelect()) SelectAllText();
  else SetSelStart(Integer(Text().size()));
  // Called last, so the inherited handling sees the final text and selection.
  inherited::HandlePopupClosed(Sender);
}

void TkxCustomCalcEdit::PropertiesChanged(TObject* Sender) {
  if (ActiveProperties()->IsFormatChanging()) return;
  inherited::PropertiesChanged(Sender);
  // The base has handled the change by now; without a usable inner editor, the calculator is left
  // as it was.
  if (IsInnerEditUnavailable()) return;
  PassSettingsToCalculator();
  // The active settings may have become another object, whose PopupControl is not yet this
  // calculator.
  MakeCalculatorPopupControl();
}

void TkxCustomCalcEdit::PasteFromClipboard() {
  // Pasting goes through the calculator, the same way as Shift+Insert in the popup.
  if (calculator_ != nullptr && CanStartEditing() && CanModifyValue()) calculator_->PasteDisplay();
}

Variant TkxCustomCalcEdit::DisplayToEditValue() {
  Variant value;
  ActiveProperties()->TextToEditValue(Text(), value);
  return value;
}

void TkxCustomCalcEdit::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  ActiveProperties()->TextToEditValue(VarToStr(DisplayValue), EditValue);
}

bool TkxCustomCalcEdit::IsCalcTextChar(char Key) {
  const bool grouped = ActiveProperties()->UseThousandSeparator();
  // A grouped text is grouped again after every change: a typed thousand separator would vanish
  // into the digits, so it is refused.
  if (!IsNumberTextChar(Key) || (grouped && Key == FormatSettings.ThousandSeparator)) return false;
  // A beginning of a number ("-", ",5" on its way, "1e" before "1e3") is kept for the digits to
  // come, so that they are never joined to the digits before ("1e3" was 13 after a beep).
  const std::string typed = TextWithTyped(*this, std::string(1, Key));
  // The whole resulting text is judged, not the single key: typing 5 over the selected "23" of
  // "1234" tests "154".
  const TNumberTextShape shape = ScanNumberText(typed, grouped);
  double value = 0;
  // A complete number must also be in range: after "1e30" a typed 9 would give "1e309", beyond the
  // largest Double, and is refused.
  return shape.Foreign || (shape.Typable && !shape.Complete) || ActiveProperties()->TryTextToValue(typed, value);
}

void TkxCustomCalcEdit::DoEditKeyPress(char& Key) {
  // Converted before the test, so the character tested is the one that will be inserted.
  Key = TypedNumberSeparator(Key);
  // Control characters such as Backspace skip the test. The cast matters where char is signed:
  // characters above 127 would be negative and pass as control characters.
  if (Byte(Key) >= 32 && !IsCalcTextChar(Key)) {
    if (ActiveProperties()->BeepOnError()) MessageBeep(0);
    // A zero key tells the caller that the key is used up, so nothing is inserted.
    Key = 0;
    return;
  }
  TkxCustomMaskEdit::DoEditKeyPress(Key);
}

// --- TkxFilterCalcEditHelper ---

TClass TkxFilterCalcEditHelper::GetFilterEditorClass() const { return ClassOf<TkxCalcEdit>(); }

TkxFilterOperators TkxFilterCalcEditHelper::GetSupportedFilterOperators(TkxCustomEditProperties*, TkxValueTypeClass,
                                                                        bool AExtended) const {
  return NumericFilterOperators(AExtended);
}

void TkxFilterCalcEditHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                   TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  // In a filter, "=" therefore finishes the calculation and closes the popup in one step; settings
  // of another class are left alone.
  if (auto* properties = dynamic_cast<TkxCustomCalcEditProperties*>(AProperties)) properties->SetQuickClose(true);
}
