/*
 * Holds an editor's settings and tells the editor about changes through a single callback,
 * OnPropertiesChanged. Changes funnel into Changed, which runs the callback or, while an update is
 * open, changes are locked or the owning component is being destroyed, only marks a change as
 * pending; the outermost EndUpdate can then report it once. The two bounds and the read-only state
 * pair a value with a flag in a separate flags object, and with the flag clear the provider or a
 * constant answers. Alignment is kept as a stored copy plus a proxy that callers read and edit,
 * written back by the proxy's change handler. A global list of live objects lets a dying provider
 * find the objects that still point to it.
 */
#include "controls/editors/framework/kx_edit_properties.h"

#include <algorithm>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_view_data.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/classes/kx_free_notificator.h"
#include "controls/foundation/classes/kx_variants.h"
#include "platform/classes/components/component.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/variant/variant_access.h"

PR_PUBLISH(TkxCustomEditPropertiesValues) {
  using V = TkxCustomEditPropertiesValues;
  // Not streamed on its own: the owner's SetReadOnly raises this flag as it stores the value, so
  // loading a ReadOnly value brings the flag back.
  p.Property("ReadOnly", &V::ReadOnly, &V::SetReadOnly).Stored(false);
}

PR_PUBLISH(TkxEditAlignment) {
  using A = TkxEditAlignment;
  // Writing depends on the assigned flag, not the value: a Horz set explicitly to taLeftJustify is
  // stored although it equals the initial value.
  p.Property("Horz", &A::Horz, &A::SetHorz).NoDefault().Stored(&A::IsHorzStored);
  p.Property("Vert", &A::Vert, &A::SetVert).NoDefault().Stored(&A::IsVertStored);
}

PR_IMPLEMENT_CLASS(TkxCustomEditDefaultValuesProvider)
PR_IMPLEMENT_CLASS(TkxCustomEditProperties)

namespace {

// Pointers here are not owned: the constructor of each properties object adds it and the
// destructor removes it. The function-local static is built on first use, so the list exists even
// for an object created during static initialisation.
std::vector<TkxCustomEditProperties*>& Instances() {
  static std::vector<TkxCustomEditProperties*> instances;
  return instances;
}

std::unique_ptr<TkxRegisteredClasses>& Registry() {
  static std::unique_ptr<TkxRegisteredClasses> registry;
  return registry;
}

TkxCustomEditPropertiesValues* CreateValuesFlags(TkxCustomEditProperties* AOwner) {
  return new TkxCustomEditPropertiesValues(AOwner);
}

TkxEditButtons* CreateButtons(TPersistent* AOwner, TkxEditButtonClass AButtonClass) {
  return new TkxEditButtons(AOwner, AButtonClass);
}

// The variant as text for the validation comparison; a value that has no text compares as "".
std::string TextOf(const Variant& V) {
  try {
    return VarToStr(V);
  } catch (const Exception&) {
    // Two values without text therefore compare as equal, and RunValidateEvent treats such a value
    // as unchanged by the handlers.
    return {};
  }
}

}  // namespace

const std::vector<TkxCustomEditProperties*>& EditPropertiesInstances() { return Instances(); }

TkxRegisteredClasses& GetEditPropertiesRegistry() {
  // The reference returned is good only until FreeEditPropertiesRegistry; a later call builds a
  // new, empty registry, so callers should not keep it across that point.
  if (Registry() == nullptr) {
    Registry() = std::make_unique<TkxRegisteredClasses>(false);
    Registry()->SetKeepSorted(true);
  }
  return *Registry();
}

void FreeEditPropertiesRegistry() { Registry().reset(); }

// --- TkxCustomEditDefaultValuesProvider ---

TkxCustomEditDefaultValuesProvider::~TkxCustomEditDefaultValuesProvider() { DetachFromAllProperties(); }

void TkxCustomEditDefaultValuesProvider::DetachFromAllProperties() {
  // A copy: releasing may run code that creates or frees properties objects.
  const std::vector<TkxCustomEditProperties*> instances = Instances();
  for (TkxCustomEditProperties* properties : instances) {
    IkxEditDefaultValuesProvider* provider = properties->GetDefaultValuesProvider();
    // Identity is tested through GetProviderObject because, with two bases, the interface pointer
    // and this can be different addresses. The base ReleaseDefaultValuesProvider only clears the
    // pointer and reports no change.
    if (provider != nullptr && provider->GetProviderObject() == this) properties->ReleaseDefaultValuesProvider();
  }
}

// --- TkxCustomEditPropertiesValues ---

TPersistent* TkxCustomEditPropertiesValues::GetOwner() const { return owner_; }
void TkxCustomEditPropertiesValues::BeginOwnerUpdate() { owner_->BeginUpdate(); }
void TkxCustomEditPropertiesValues::EndOwnerUpdate() { owner_->EndUpdate(true); }
void TkxCustomEditPropertiesValues::NotifyOwnerChanged() { owner_->Changed(); }

// Only the flag changes; the owner keeps its value field. With no provider, assigning MaxValue 50
// and clearing the flag makes the limit read 0, and raising the flag again brings 50 back.
void TkxCustomEditPropertiesValues::SetFlag(bool& Flag, bool Value) {
  if (Flag == Value) return;
  Flag = Value;
  NotifyOwnerChanged();
}

void TkxCustomEditPropertiesValues::SetMaxValue(bool Value) { SetFlag(maxValue_, Value); }
void TkxCustomEditPropertiesValues::SetMinValue(bool Value) { SetFlag(minValue_, Value); }
void TkxCustomEditPropertiesValues::SetReadOnly(bool Value) { SetFlag(readOnly_, Value); }

// Copies which bounds are assigned, not their values. The update bracket merges up to three flag
// changes into one report, and a source of another class is left to the inherited Assign.
void TkxCustomEditPropertiesValues::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomEditPropertiesValues*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginOwnerUpdate();
  SetMaxValue(source->MaxValue());
  SetMinValue(source->MinValue());
  SetReadOnly(source->ReadOnly());
  EndOwnerUpdate();
}

void TkxCustomEditPropertiesValues::RestoreDefaults() {
  BeginOwnerUpdate();
  SetMaxValue(false);
  SetMinValue(false);
  SetReadOnly(false);
  EndOwnerUpdate();
}

bool TkxCustomEditPropertiesValues::IsMaxValueStored() const {
  // The flag is tested first, so the base GetMaxValueLimit answers with the assigned value and not
  // the provider's: an assigned 0 makes the flag stored, an assigned 100 does not.
  return maxValue_ && owner_->GetMaxValueLimit() == 0 && GetPropInfo(owner_, "MaxValue") != nullptr;
}

bool TkxCustomEditPropertiesValues::IsMinValueStored() const {
  return minValue_ && owner_->GetMinValueLimit() == 0 && GetPropInfo(owner_, "MinValue") != nullptr;
}

// --- TkxEditAlignment ---

void TkxEditAlignment::DoChanged() {
  if (OnChanged) OnChanged(this);
}

void TkxEditAlignment::SetHorz(TAlignment Value) {
  // The first assignment counts as a change even when the value is the same: on a new object
  // SetHorz(taLeftJustify) raises the flag and notifies, and a second identical call does nothing.
  if (isHorzAssigned_ && horz_ == Value) return;
  isHorzAssigned_ = true;
  horz_ = Value;
  DoChanged();
}

void TkxEditAlignment::SetVert(TkxEditVertAlignment Value) {
  if (vert_ == Value) return;
  vert_ = Value;
  DoChanged();
}

// horz_ keeps its old value and vert_ is untouched, so readers must check the flag before trusting
// horz_. The handler runs even if Horz was not assigned.
void TkxEditAlignment::Reset() {
  isHorzAssigned_ = false;
  DoChanged();
}

void TkxEditAlignment::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxEditAlignment*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // Fields are copied directly because SetHorz would raise the assigned flag even for an
  // unassigned source, and each setter would notify separately.
  vert_ = source->vert_;
  horz_ = source->horz_;
  isHorzAssigned_ = source->isHorzAssigned_;
  DoChanged();
}

// --- TkxCustomEditProperties: construction ---

TkxCustomEditProperties::TkxCustomEditProperties(TPersistent* AOwner) : TkxInterfacedPersistent(AOwner) {
  Instances().push_back(this);
  freeNotificator_ = std::make_unique<TkxFreeNotificator>(nullptr);
  freeNotificator_->OnFreeNotification = [this](TComponent* AComponent) { HandleFreeNotification(AComponent); };
  alignmentProxy_ = std::make_unique<TkxEditAlignment>(this);
  alignmentProxy_->OnChanged = [this](TObject* Sender) { AlignmentChanged(Sender); };
  RecreateValuesFlagsAndButtons();
  // A virtual call in a constructor reaches the base version, which returns true. A descendant
  // with another default must set the field itself, or the setting would look changed and count as
  // stored.
  useLeftAlignmentOnEditing_ = GetDefaultUseLeftAlignmentOnEditing();
  // This copy gets no change handler, so Assign and Reset on it are silent and the calling method
  // must report the change itself.
  storedAlignment_ = std::make_unique<TkxEditAlignment>(this);
}

TkxCustomEditProperties::~TkxCustomEditProperties() {
  ReleaseDefaultValuesProvider();
  // The handler is dropped before the buttons are freed, so nothing they signal while going away
  // can reach ButtonsChanged on a half-destroyed object.
  buttons_->OnChange = nullptr;
  buttons_.reset();
  storedAlignment_.reset();
  assignedValues_.reset();
  alignmentProxy_.reset();
  freeNotificator_.reset();
  std::erase(Instances(), this);
}

// The old flags and buttons are destroyed with their contents, and pointers obtained from
// AssignedValues or Buttons become invalid. No change is reported, so this belongs in
// construction, before settings are made.
void TkxCustomEditProperties::RecreateValuesFlagsAndButtons() {
  assignedValues_.reset(GetValuesFlagsClass()(this));
  if (buttons_ != nullptr) buttons_->OnChange = nullptr;
  buttons_.reset(GetButtonsClass()(this, TkxEditButtons::GetButtonClass()));
  buttons_->OnChange = [this](TObject* Sender) { ButtonsChanged(Sender); };
}

TkxCustomEditPropertiesValuesClass TkxCustomEditProperties::GetValuesFlagsClass() const { return &CreateValuesFlags; }
TkxEditButtonsClass TkxCustomEditProperties::GetButtonsClass() const { return &CreateButtons; }

std::unique_ptr<TkxCustomEditProperties> TkxCustomEditProperties::CreateInstanceOfSameClass() const {
  // The runtime class does the creating, so a descendant gets an object of its own class without
  // overriding this, and the downcast holds for the same reason. The caller owns the result.
  return std::unique_ptr<TkxCustomEditProperties>(static_cast<TkxCustomEditProperties*>(ClassType()->Create(nullptr)));
}

// --- Changes ---

void TkxCustomEditProperties::BeginUpdate() {
  // A change left pending earlier, for example under SetChangesLocked, is forgotten here; the
  // outermost EndUpdate reports only what happened inside the block.
  if (updateCount_ == 0) changePending_ = false;
  ++updateCount_;
}

void TkxCustomEditProperties::EndUpdate(bool AInvokeChanged) {
  // An EndUpdate without a matching BeginUpdate is ignored, which keeps the counter from going
  // negative and unbalancing later blocks.
  if (updateCount_ < 1) return;
  --updateCount_;
  // With two nested blocks and several changes inside, the count goes 2, 1, 0 and Changed runs
  // once, at 0. If AInvokeChanged is false there, the change stays marked as pending and is not
  // reported.
  if (updateCount_ == 0 && AInvokeChanged && changePending_) Changed();
}

bool TkxCustomEditProperties::IsOwnerBeingDestroyed() const {
  auto* owner = dynamic_cast<TComponent*>(GetOwner());
  return owner != nullptr && owner->ComponentState().Contains(csDestroying);
}

void TkxCustomEditProperties::Changed() {
  // Unlocking with SetChangesLocked(false) does not send the pending change by itself; it takes
  // another call to Changed.
  if (AreChangesLocked() || IsOwnerBeingDestroyed()) {
    changePending_ = true;
    return;
  }
  changePending_ = false;
  if (!OnPropertiesChanged) return;
  // A depth and not a bool, because a handler that changes a setting re-enters Changed, and
  // IsInChangeHandler must stay true until the outer call returns. The scope guard lowers it even
  // when the handler throws.
  ++changeHandlerDepth_;
  const ScopeExit atEnd([&] { --changeHandlerDepth_; });
  OnPropertiesChanged(this);
}

// The proxy may show a provider's alignment while Horz is unassigned. If the provider answers
// taRightJustify and only Vert is edited, taRightJustify is stored with the flag still false, so
// the stored horz_ means nothing without its flag.
void TkxCustomEditProperties::AlignmentChanged(TObject*) {
  storedAlignment_->horz_ = alignmentProxy_->horz_;
  storedAlignment_->isHorzAssigned_ = alignmentProxy_->isHorzAssigned_;
  storedAlignment_->vert_ = alignmentProxy_->vert_;
  Changed();
}

void TkxCustomEditProperties::SetAlignment(TkxEditAlignment* Value) {
  storedAlignment_->Assign(Value);
  Changed();
}

void TkxCustomEditProperties::ButtonsChanged(TObject*) { Changed(); }

void TkxCustomEditProperties::HandleFreeNotification(TComponent*) {}

// --- Settings ---

template <class T>
void TkxCustomEditProperties::SetBound(bool& Flag, T& Field, const T& Value) {
  // An unassigned bound accepts an equal value as a change: on a new object SetMaxValue(0) raises
  // the flag and reports, though maxValue_ is already 0. From then on that 0 hides the provider's
  // bound.
  if (Flag && Field == Value) return;
  Flag = true;
  Field = Value;
  Changed();
}

void TkxCustomEditProperties::SetMaxValue(double Value) { SetBound(assignedValues_->maxValue_, maxValue_, Value); }
void TkxCustomEditProperties::SetMinValue(double Value) { SetBound(assignedValues_->minValue_, minValue_, Value); }
void TkxCustomEditProperties::SetReadOnly(bool Value) { SetBound(assignedValues_->readOnly_, readOnly_, Value); }

double TkxCustomEditProperties::GetMaxValueLimit() const {
  if (assignedValues_->MaxValue()) return maxValue_;
  // A result of 0 can be an assigned 0, a provider's 0 or no answer at all; only the assigned flag
  // tells the first case apart.
  return provider_ != nullptr ? provider_->GetDefaultUpperBound() : 0;
}

double TkxCustomEditProperties::GetMinValueLimit() const {
  if (assignedValues_->MinValue()) return minValue_;
  return provider_ != nullptr ? provider_->GetDefaultLowerBound() : 0;
}

bool TkxCustomEditProperties::ReadOnly() const {
  if (assignedValues_->ReadOnly()) return readOnly_;
  return provider_ != nullptr && provider_->IsDefaultReadOnly();
}

void TkxCustomEditProperties::SetAutoSelect(bool Value) {
  if (autoSelect_ == Value) return;
  autoSelect_ = Value;
  Changed();
}

void TkxCustomEditProperties::SetButtonsViewStyle(TkxEditButtonsViewStyle Value) {
  if (buttonsViewStyle_ == Value) return;
  buttonsViewStyle_ = Value;
  Changed();
}

void TkxCustomEditProperties::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  Changed();
}

void TkxCustomEditProperties::SetUseLeftAlignmentOnEditing(bool Value) {
  if (useLeftAlignmentOnEditing_ == Value) return;
  useLeftAlignmentOnEditing_ = Value;
  Changed();
}

void TkxCustomEditProperties::SetUseMouseWheel(bool Value) {
  if (useMouseWheel_ == Value) return;
  useMouseWheel_ = Value;
  Changed();
}

// --- Alignment ---

TComponent* TkxCustomEditProperties::FindOwnerComponent() const {
  // The climb passes through owners that are not components, whereas IsOwnerBeingDestroyed looks
  // at the direct owner only.
  for (TPersistent* p = const_cast<TkxCustomEditProperties*>(this); p != nullptr; p = GetPersistentOwner(p))
    if (auto* component = dynamic_cast<TComponent*>(p)) return component;
  return nullptr;
}

bool TkxCustomEditProperties::IsAlignmentStored() const {
  return storedAlignment_->IsHorzAssigned() || storedAlignment_->Vert() != taTopJustify;
}

TAlignment TkxCustomEditProperties::GetEffectiveHorzAlignment() const {
  // With a provider set, its answer is returned even when Horz is assigned; Alignment calls this
  // method only for an unassigned Horz.
  if (provider_ != nullptr) return provider_->GetDefaultHorzAlignment();
  // From the stored alignment, not the proxy (refreshed only when Alignment is read); a Horz that
  // is not assigned is the unit default whatever value it kept.
  return storedAlignment_->IsHorzAssigned() ? storedAlignment_->Horz() : taLeftJustify;
}

// Each read refreshes and returns the same proxy object, so a pointer kept from an earlier call
// shows the new values too. Edits through it reach the stored alignment by way of
// AlignmentChanged.
TkxEditAlignment* TkxCustomEditProperties::Alignment() {
  alignmentProxy_->OnChanged = nullptr;
  alignmentProxy_->horz_ = storedAlignment_->horz_;
  alignmentProxy_->isHorzAssigned_ = storedAlignment_->isHorzAssigned_;
  alignmentProxy_->vert_ = storedAlignment_->vert_;
  TComponent* component = FindOwnerComponent();
  // A form writer sees only assigned values; the handler stays off until the next read.
  if (IsAlignmentStored() && component != nullptr && component->ComponentState().Contains(csWriting))
    return alignmentProxy_.get();
  // Only the proxy's value is filled in, not its flag: callers see the alignment in effect while
  // IsHorzAssigned still says false.
  if (!storedAlignment_->IsHorzAssigned()) alignmentProxy_->horz_ = GetEffectiveHorzAlignment();
  alignmentProxy_->OnChanged = [this](TObject* Sender) { AlignmentChanged(Sender); };
  return alignmentProxy_.get();
}

// --- Provider ---

void TkxCustomEditProperties::SetDefaultValuesProvider(IkxEditDefaultValuesProvider* Value) {
  // The pointer is not owned, and null is accepted, after which the getters fall back to
  // constants. The same provider set twice is not filtered out and reports again for an editor.
  provider_ = Value;
  if (dynamic_cast<TkxCustomEdit*>(GetOwner()) != nullptr) Changed();
}

bool TkxCustomEditProperties::IsModifiable() const {
  // An explicitly assigned ReadOnly of false settles the matter before the provider is asked, so
  // it overrides a provider that is read-only or refuses modification.
  if (assignedValues_->ReadOnly() && !readOnly_) return true;
  if (ReadOnly()) return false;
  return provider_ == nullptr || (provider_->AllowsModification() && provider_->CanEnterEditMode());
}

bool TkxCustomEditProperties::IsDisplayFormatFromProvider(bool AEditFocused) const {
  const Byte options = GetFormatSourceOptions();
  // Bit 0 is required, so options 0 and 2 end here. The base options are 0, which means the
  // provider's format is used only by a descendant that overrides GetFormatSourceOptions.
  if (AEditFocused || (options & 1) == 0 || provider_ == nullptr) return false;
  return provider_->HasDisplayFormat((options & 2) == 0);
}

bool TkxCustomEditProperties::UsesProviderDisplayFormat() const {
  const Byte options = GetFormatSourceOptions();
  // Holds only when HasExternalDisplayText answers false for true and true for false. The base
  // answers false to both, so a descendant must override it as well as the options.
  return (options & 1) != 0 && !HasExternalDisplayText(true) && HasExternalDisplayText(false) &&
         provider_ != nullptr && provider_->HasDisplayFormat((options & 2) == 0);
}

// --- Values ---

std::string TkxCustomEditProperties::GetInvalidInputText(Integer) const {
  return "Invalid input value. Use escape key to abandon changes";
}

Word TkxCustomEditProperties::GetButtonsFeatureFlags() const { return buttons_->Count() > 0 ? 32 : 0; }

void TkxCustomEditProperties::FormatDisplayText(const Variant&, bool, bool, std::string& Text) const { Text.clear(); }

void TkxCustomEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool) const { Dest = Source; }

// Both values pass through the virtual PrepareValue first, so a descendant's normalisation decides
// what counts as equal.
bool TkxCustomEditProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  Variant a, b;
  PrepareValue(V1, a, false);
  PrepareValue(V2, b, false);
  return VariantsEqual(a, b);
}

void TkxCustomEditProperties::RestoreDefaults() {
  BeginUpdate();
  // The editor is told even when only the alignment was assigned.
  if (storedAlignment_->IsHorzAssigned()) Changed();
  // Must follow the test above, since Reset clears the flag that it reads. Vert keeps its value.
  storedAlignment_->Reset();
  // This opens a nested update, so the count runs 1, 2, 1 and its own end reports nothing; the
  // EndUpdate below sends the single report.
  assignedValues_->RestoreDefaults();
  EndUpdate(true);
}

void TkxCustomEditProperties::RunValidateEvent(TObject* ASender, TkxCustomEditProperties* AOwnProperties,
                                               TkxCustomEditProperties* ARepositoryProperties,
                                               const std::function<std::string()>& ACurrentDisplayText,
                                               Variant& DisplayValue, std::string& ErrorText, bool& Error) {
  const bool own = AOwnProperties != nullptr && AOwnProperties->OnValidate;
  const bool shared = ARepositoryProperties != nullptr && ARepositoryProperties->OnValidate;
  // With no handler on either side, the value, text and error state stay exactly as the caller
  // passed them.
  if (!own && !shared) return;
  const Variant before = DisplayValue;
  if (own) AOwnProperties->OnValidate(ASender, DisplayValue, ErrorText, Error);
  // The second handler receives whatever the first left in the value, text and Error, so it can
  // also withdraw an error.
  if (shared) ARepositoryProperties->OnValidate(ASender, DisplayValue, ErrorText, Error);
  // Runs on the final Error, after both handlers. If "abc" is rejected and left alone, it is
  // replaced by the editor's current text; if a handler rejected it but wrote "0", the "0" stays.
  // Only text is compared, so a number 5 turned into the string "5" counts as unchanged.
  if (Error && TextOf(DisplayValue) == TextOf(before)) DisplayValue = Variant(ACurrentDisplayText());
}

// --- Assign ---

void TkxCustomEditProperties::CopyBoundFrom(const TkxCustomEditProperties& Source) {
  TkxCustomEditPropertiesValues& own = *assignedValues_;
  const TkxCustomEditPropertiesValues& theirs = *Source.assignedValues_;
  // Each flag is cleared and then raised again through the owner's setter, so the steps between
  // report changes; callers must hold an update open, as Assign does. The raw fields are copied
  // because the getters could return a provider's answer.
  own.SetMaxValue(false);
  if (theirs.MaxValue()) SetMaxValue(Source.maxValue_);
  own.SetMinValue(false);
  if (theirs.MinValue()) SetMinValue(Source.minValue_);
  own.SetReadOnly(false);
  if (theirs.ReadOnly()) SetReadOnly(Source.readOnly_);
}

void TkxCustomEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  // Closes the update on an exception too, and on normal exit only after everything below is
  // copied, so the change handler sees the complete settings.
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  SetAutoSelect(source->AutoSelect());
  buttons_->Assign(source->Buttons());
  SetButtonsViewStyle(source->ButtonsViewStyle());
  beepOnError_ = source->beepOnError_;
  clearKey_ = source->clearKey_;
  clickKey_ = source->clickKey_;
  SetUseLeftAlignmentOnEditing(source->UseLeftAlignmentOnEditing());
  // Both objects now share the provider without owning it. The pointer is set directly, and the
  // report comes from the open update.
  provider_ = source->provider_;
  SetAlignment(source->Alignment());
  CopyBoundFrom(*source);
  immediatePost_ = source->immediatePost_;
  SetTransparent(source->Transparent());
  SetUseMouseWheel(source->UseMouseWheel());
  validateOnEnter_ = source->validateOnEnter_;
  // The user's event handlers are copied, but OnPropertiesChanged is not: it links this object to
  // its own editor.
  OnButtonClick = source->OnButtonClick;
  OnChange = source->OnChange;
  OnEditValueChanged = source->OnEditValueChanged;
  OnValidate = source->OnValidate;
}

// --- The editor family's classes and layout ---

TClass TkxCustomEditProperties::GetEditClass() const { return ClassOf<TkxCustomEdit>(); }

TkxCustomEditViewDataClass TkxCustomEditProperties::GetViewDataClass() const {
  // A lambda without captures converts to the plain function pointer the class reference needs. It
  // returns a raw new object, which CreateViewData takes into a unique_ptr at once.
  return [](TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle, bool AIsInplace) {
    return new TkxCustomEditViewData(AProperties, AStyle, AIsInplace);
  };
}

TkxEditViewInfoClass TkxCustomEditProperties::GetViewInfoClass() const {
  // The explicit return type is required: a function pointer returning the derived class would not
  // convert to TkxEditViewInfoClass.
  return []() -> TkxContainerViewInfo* { return new TkxCustomEditViewInfo(); };
}

TkxContainerStyleClass TkxCustomEditProperties::GetStyleClass() const { return &TkxEditStyle::Create; }

std::unique_ptr<TkxCustomEditViewData> TkxCustomEditProperties::CreateViewData(TkxContainerStyle* AStyle,
                                                                              bool AIsInplace, bool AHideText) {
  std::unique_ptr<TkxCustomEditViewData> viewData(GetViewDataClass()(this, AStyle, AIsInplace));
  viewData->HideText = AHideText;
  return viewData;
}

TSize TkxCustomEditProperties::MeasureEditValue(TCanvas* Canvas, TkxContainerStyle* AStyle, bool AIsInplace,
                                                const Variant& EditValue,
                                                const TkxEditSizeProperties& ASizeProperties) {
  // The temporary view data lives until the full expression ends, so it outlasts the measuring and
  // is then freed; the size is returned by value.
  return CreateViewData(AStyle, AIsInplace)->MeasureEditor(Canvas, EditValue, ASizeProperties);
}

void TkxCustomEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                   TkxCustomEdit* AEdit) {
  if (!CanValidate()) return;
  // The default text is in place before the handlers run so that they can replace it. It may
  // remain when no error is found, so callers must go by Error and not by a non-empty text.
  if (ErrorText.empty()) ErrorText = GetInvalidInputText(0);
  // AEdit must not be null once CanValidate is true. Its display text is passed as a function
  // because it is read only if a rejected value was left unchanged.
  RunValidateEvent(
      AEdit, AEdit->Properties(), AEdit->RepositoryProperties(), [AEdit] { return AEdit->ReadDisplayText(); },
      DisplayValue, ErrorText, Error);
}
