/*
 * Keeps a check box's settings and translates between edit values and the three check states, and
 * lets a filter row choose between the checked and unchecked values. Edit values reach the display
 * through PrepareValue: EditValueToState reads the ordinal it produces, and text formatting,
 * comparison and the filter helper build on that state. Setters that affect the look call
 * Changed(), while AllowGrayed and the display texts are stored silently. The three check values
 * depend on each other, so single writes pass one shared test and Assign replaces them as a group.
 * The filter helper ties its list positions to two of these values, so filling, reading and
 * selecting must agree on the item order.
 */
#include "controls/edit_controls/check_box/kx_check_box_properties.h"

#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/check_box/kx_check_box_view.h"
#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/edit_controls/kx_filer_variants.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/components/component.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/pictures/bitmap.h"

PR_IMPLEMENT_CLASS(TkxCheckBoxStyle)
PR_IMPLEMENT_CLASS(TkxCustomCheckBoxProperties)
PR_IMPLEMENT_CLASS(TkxFilterCheckBoxHelper)

PR_PUBLISH(TkxCheckBoxProperties) {
  using P = TkxCheckBoxProperties;
  PublishEditAlignment(p);
  // A value equal to its Default is left out of a stream, so these constants have to match the
  // initial field values: glyphCount_ starts at 6 and nullStyle_ at nssGrayedChecked. If one
  // changed alone, a reloaded check box would come back with a different setting.
  p.Property("AllowGrayed", &P::AllowGrayed, &P::SetAllowGrayed).Default(false);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  // The default display texts come from resources, not from a constant, so a Stored test decides
  // instead of Default.
  p.Property("DisplayChecked", &P::DisplayChecked, &P::SetDisplayChecked).Stored(&P::IsDisplayCheckedStored);
  p.Property("DisplayGrayed", &P::DisplayGrayed, &P::SetDisplayGrayed).Stored(&P::IsDisplayGrayedStored);
  p.Property("DisplayUnchecked", &P::DisplayUnchecked, &P::SetDisplayUnchecked)
      .Stored(&P::IsDisplayUncheckedStored);
  p.Property("FullFocusRect", &P::FullFocusRect, &P::SetFullFocusRect).Default(false);
  // Reading Glyph can create an empty strip; HasGlyph asks for pixels, so such a strip is not
  // written.
  p.Property("Glyph", &P::Glyph, &P::SetGlyph).Stored(&P::HasGlyph);
  p.Property("GlyphCount", &P::GlyphCount, &P::SetGlyphCount).Default(6);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("MultiLine", &P::MultiLine, &P::SetMultiLine).Default(false);
  p.Property("NullStyle", &P::NullStyle, &P::SetNullStyle).Default(nssGrayedChecked);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("UseAlignmentWhenInplace", &P::UseAlignmentWhenInplace, &P::SetUseAlignmentWhenInplace)
      .Default(false);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
}

namespace {

bool IsExactlyBoolean(const Variant& Value, bool Expected) {
  return VarSameTypeAndValue(Value, Variant(Expected));
}

}  // namespace

// The callback given to glyph_ passes changes of the strip on to Changed(). The starting values
// True, Null and False already differ pairwise, which the later checks rely on.
TkxCustomCheckBoxProperties::TkxCustomCheckBoxProperties(TPersistent* AOwner)
    : TkxCustomEditProperties(AOwner),
      displayChecked_(LoadResStringOrReplacement(&sCheckBoxChecked)),
      displayGrayed_(LoadResStringOrReplacement(&sCheckBoxGrayed)),
      displayUnchecked_(LoadResStringOrReplacement(&sCheckBoxUnchecked)),
      glyph_([this] { Changed(); }),
      valueChecked_(true),
      valueGrayed_(Null()),
      valueUnchecked_(false) {}

TkxCustomCheckBoxProperties::~TkxCustomCheckBoxProperties() = default;

// Compares with the resource text as it loads now. A text equal to it is not streamed, and the
// constructor fills it in again when the object is created for reading.
bool TkxCustomCheckBoxProperties::IsDisplayCheckedStored() const {
  return displayChecked_ != LoadResStringOrReplacement(&sCheckBoxChecked);
}
bool TkxCustomCheckBoxProperties::IsDisplayGrayedStored() const {
  return displayGrayed_ != LoadResStringOrReplacement(&sCheckBoxGrayed);
}
bool TkxCustomCheckBoxProperties::IsDisplayUncheckedStored() const {
  return displayUnchecked_ != LoadResStringOrReplacement(&sCheckBoxUnchecked);
}

// Shared body of the plain setters: an equal value returns early, so writing a setting again does
// not report a change.
template <class T>
void TkxCustomCheckBoxProperties::StoreIfDifferent(T& Field, const T& Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TkxCustomCheckBoxProperties::SetFullFocusRect(bool Value) { StoreIfDifferent(fullFocusRect_, Value); }
void TkxCustomCheckBoxProperties::SetMultiLine(bool Value) { StoreIfDifferent(multiLine_, Value); }
void TkxCustomCheckBoxProperties::SetNullStyle(TkxCheckBoxNullValueShowingStyle Value) {
  StoreIfDifferent(nullStyle_, Value);
}
void TkxCustomCheckBoxProperties::SetUseAlignmentWhenInplace(bool Value) {
  StoreIfDifferent(useAlignmentWhenInplace_, Value);
}

void TkxCustomCheckBoxProperties::SetGlyphCount(Integer Value) {
  if (glyphCount_ == Value) return;
  glyphCount_ = Value;
  // Existing() looks at the strip without creating it, whereas Get() could make an empty one just
  // to answer this test. Without a strip the count has no effect on the picture.
  if (glyph_.Existing() != nullptr) Changed();
}

TBitmap* TkxCustomCheckBoxProperties::Glyph() const { return glyph_.Get(); }

void TkxCustomCheckBoxProperties::SetGlyph(TBitmap* Value) { glyph_.Set(Value); }

bool TkxCustomCheckBoxProperties::HasGlyph() const { return glyph_.HasPixels(); }

TBitmap* TkxCustomCheckBoxProperties::GetGlyph() const { return HasGlyph() ? glyph_.Existing() : nullptr; }

// Without an owner component this is false, so the checks on the three values apply in full.
bool TkxCustomCheckBoxProperties::IsOwnerLoading() const {
  const TComponent* owner = FindOwnerComponent();
  return owner != nullptr && owner->ComponentState().Contains(csLoading);
}

// The new value is compared with the field's own current value too, so writing the same value
// again is dropped without a change report. With the defaults, SetValueChecked(False) is ignored
// because ValueUnchecked is still False. Swapping the two after loading therefore needs a detour
// through a free value: checked to 2, unchecked to True, then checked to False.
bool TkxCustomCheckBoxProperties::AcceptsCheckValue(const Variant& Value, bool ANullAllowed) const {
  if (IsOwnerLoading()) return true;
  if (!ANullAllowed && Value.IsNull()) return false;
  return !VarSameTypeAndValue(Value, valueChecked_) && !VarSameTypeAndValue(Value, valueGrayed_) &&
         !VarSameTypeAndValue(Value, valueUnchecked_);
}

// A refused value leaves the field as it was, with no error and no report, so callers that must
// know have to read the value back.
void TkxCustomCheckBoxProperties::StoreCheckValue(Variant& Field, const Variant& Value, bool ANullAllowed) {
  if (!AcceptsCheckValue(Value, ANullAllowed)) return;
  Field = Value;
  Changed();
}

void TkxCustomCheckBoxProperties::SetValueChecked(const Variant& Value) { StoreCheckValue(valueChecked_, Value, false); }
// Null is allowed here, as it is the default grayed value, but it still has to differ from the
// other two.
void TkxCustomCheckBoxProperties::SetValueGrayed(const Variant& Value) { StoreCheckValue(valueGrayed_, Value, true); }
void TkxCustomCheckBoxProperties::SetValueUnchecked(const Variant& Value) {
  StoreCheckValue(valueUnchecked_, Value, false);
}

void TkxCustomCheckBoxProperties::DefineProperties(TFiler* Filer) {
  TkxCustomEditProperties::DefineProperties(Filer);
  // There is a reader but no writer, so the caption is taken from a stream and not put back into
  // one.
  Filer->DefineProperty(
      "Caption",
      [this](TReader* Reader) {
        const std::string text = Reader->ReadString();
        // Set before the comparison, so that a streamed caption counts as assigned even when its
        // text equals the present one, for example when both are empty.
        captionAssigned_ = true;
        if (text == caption_) return;
        caption_ = text;
        Changed();
      },
      nullptr, false);
  // Reading goes through the setter, which applies the loading rule and reports the change;
  // writing takes the field directly. Field is captured by reference, so it has to be a member
  // that outlives the filer's use of the callbacks.
  const auto define = [Filer](const char* Name, Variant& Field, bool AStored, auto Setter) {
    Filer->DefineProperty(
        Name, [Setter](TReader* Reader) { Setter(ReadFilerVariant(Reader)); },
        [&Field](TWriter* Writer) { WriteFilerVariant(Writer, Field); }, AStored);
  };
  // The values are defined one after another. A stream with checked False and unchecked True makes
  // both False for a moment when read in this order, which is why the setters accept everything
  // while the owner loads.
  define("ValueChecked", valueChecked_, !IsExactlyBoolean(valueChecked_, true),
         [this](const Variant& V) { SetValueChecked(V); });
  define("ValueGrayed", valueGrayed_, !valueGrayed_.IsNull(), [this](const Variant& V) { SetValueGrayed(V); });
  define("ValueUnchecked", valueUnchecked_, !IsExactlyBoolean(valueUnchecked_, false),
         [this](const Variant& V) { SetValueUnchecked(V); });
}

void TkxCustomCheckBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomCheckBoxProperties*>(Source);
  // A source of another kind is left entirely to the base class; nothing below applies to it.
  if (source == nullptr) return TkxCustomEditProperties::Assign(Source);
  BeginUpdate();
  // Ends the update on every way out, including the early return taken when the source's three
  // values are unusable.
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxCustomEditProperties::Assign(Source);
  // These four fields are written directly because their setters do not report changes either.
  allowGrayed_ = source->allowGrayed_;
  displayChecked_ = source->displayChecked_;
  displayGrayed_ = source->displayGrayed_;
  displayUnchecked_ = source->displayUnchecked_;
  SetFullFocusRect(source->fullFocusRect_);
  // GetGlyph() gives null for a missing or empty strip, so the source does not get a strip created
  // by being copied, and the target drops its own.
  SetGlyph(source->GetGlyph());
  SetGlyphCount(source->glyphCount_);
  SetMultiLine(source->multiLine_);
  SetNullStyle(source->nullStyle_);
  SetUseAlignmentWhenInplace(source->useAlignmentWhenInplace_);
  // The values are checked and stored as a group, past the single setters. Copying False, Null,
  // True onto the defaults one by one would fail at the first step, since False still equals the
  // target's ValueUnchecked.
  const Variant& checked = source->valueChecked_;
  const Variant& grayed = source->valueGrayed_;
  const Variant& unchecked = source->valueUnchecked_;
  // A source can break these rules because loading accepts every value. The target then keeps its
  // own three values, while the settings copied above stay copied.
  if (checked.IsNull() || unchecked.IsNull() || VarSameTypeAndValue(checked, grayed) ||
      VarSameTypeAndValue(checked, unchecked) || VarSameTypeAndValue(grayed, unchecked))
    return;
  valueChecked_ = checked;
  valueGrayed_ = grayed;
  valueUnchecked_ = unchecked;
  Changed();
}

TkxCustomEditViewDataClass TkxCustomCheckBoxProperties::GetViewDataClass() const {
  return &TkxCustomCheckBoxViewData::Create;
}

// The view data casts the view info statically to TkxCustomCheckBoxViewInfo, so a descendant that
// returns another class here has to derive it from that one.
TkxEditViewInfoClass TkxCustomCheckBoxProperties::GetViewInfoClass() const {
  return &TkxCustomCheckBoxViewInfo::Create;
}

TClass TkxCustomCheckBoxProperties::GetEditClass() const { return ClassOf<TkxCheckBox>(); }

// Goes through the virtual PrepareValue, so a descendant that overrides the mapping also changes
// the texts, the comparison and the drawn state.
TkxCheckBoxState TkxCustomCheckBoxProperties::EditValueToState(const Variant& Value) const {
  Variant display;
  PrepareValue(Value, display, false);
  return TkxCheckBoxState(display.AsInteger());
}

Variant TkxCustomCheckBoxProperties::StateToEditValue(Integer AState) const {
  switch (AState) {
    case cbsUnchecked: return valueUnchecked_;
    case cbsChecked: return valueChecked_;
    case cbsGrayed: return valueGrayed_;
    default: return Variant();
  }
}

// Grayed is the starting point and valueGrayed_ is not compared at all; whatever matches neither
// other value stays grayed. With the defaults True gives 1, False gives 0, and Null or a string
// such as "x" gives 2.
void TkxCustomCheckBoxProperties::PrepareValue(const Variant& Source, Variant& Dest, bool) const {
  TkxCheckBoxState state = cbsGrayed;
  if (VarSameTypeAndValue(Source, valueChecked_)) state = cbsChecked;
  else if (VarSameTypeAndValue(Source, valueUnchecked_)) state = cbsUnchecked;
  Dest = Variant(int(state));
}

// Different grayed values count as equal: with the defaults, Null and the string "x" both map to
// 2.
bool TkxCustomCheckBoxProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  return EditValueToState(V1) == EditValueToState(V2);
}

void TkxCustomCheckBoxProperties::FormatDisplayText(const Variant& Value, bool, bool, std::string& Text) const {
  switch (EditValueToState(Value)) {
    case cbsUnchecked: Text = displayUnchecked_; break;
    case cbsChecked: Text = displayChecked_; break;
    default: Text = displayGrayed_; break;
  }
}

// Stricter than the display mapping: a value outside the three is shown as grayed but refused as
// input. The base class has to agree as well.
bool TkxCustomCheckBoxProperties::AcceptsEditValue(const Variant& Value, bool AEditFocused) const {
  return TkxCustomEditProperties::AcceptsEditValue(Value, AEditFocused) &&
         (VarSameTypeAndValue(Value, valueChecked_) || VarSameTypeAndValue(Value, valueGrayed_) ||
          VarSameTypeAndValue(Value, valueUnchecked_));
}

// --- TkxFilterCheckBoxHelper ---

void TkxFilterCheckBoxHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                   TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  // The base class sets up the combo box first; the list style and items below then replace what
  // it chose.
  TkxFilterComboBoxHelper::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* combo = dynamic_cast<TkxCustomComboBoxProperties*>(AProperties);
  auto* check = dynamic_cast<TkxCustomCheckBoxProperties*>(AEditProperties);
  if (combo == nullptr || check == nullptr) return;
  combo->SetDropDownListStyle(lsFixedList);
  combo->SetDefaultValuesProvider(nullptr);
  std::string text;
  // Cleared first so that repeated calls do not pile up items. The order matters: GetFilterValue
  // and SetFilterValue take index 0 as checked and 1 as unchecked.
  combo->Items()->Clear();
  check->FormatDisplayText(check->ValueChecked(), false, true, text);
  combo->Items()->Add(text);
  check->FormatDisplayText(check->ValueUnchecked(), false, true, text);
  combo->Items()->Add(text);
}

void TkxFilterCheckBoxHelper::GetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                                             std::string& DisplayText, Variant& Value) const {
  auto* combo = dynamic_cast<TkxCustomComboBox*>(AEdit);
  auto* check = dynamic_cast<TkxCustomCheckBoxProperties*>(AEditProperties);
  const Integer index = combo != nullptr ? combo->GetItemIndex() : -1;
  // No selection, an index past the two items or a wrong properties class all give Null with an
  // empty text.
  if (check == nullptr || index < 0 || index > 1) {
    Value = Null();
    DisplayText.clear();
    return;
  }
  Value = index == 0 ? check->ValueChecked() : check->ValueUnchecked();
  check->FormatDisplayText(Value, false, true, DisplayText);
}

void TkxFilterCheckBoxHelper::SetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                                             const Variant& AValue) const {
  auto* combo = dynamic_cast<TkxCustomComboBox*>(AEdit);
  auto* check = dynamic_cast<TkxCustomCheckBoxProperties*>(AEditProperties);
  if (combo == nullptr || check == nullptr) return;
  const TkxCheckBoxState state = check->EditValueToState(AValue);
  // A grayed state selects nothing, so reading the filter back gives Null whatever value was put
  // in.
  combo->SetItemIndex(state == cbsChecked ? 0 : state == cbsUnchecked ? 1 : -1);
}
