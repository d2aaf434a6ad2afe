/*
 * Forwards questions about value and edit state to the editor, whose modified flag is the only
 * edit state used here: SetEditMode sets it, and IsValueModified and IsInEditState both read it.
 * Defaults come from a provider that is created once and then kept.
 */
#include "controls/editors/framework/kx_edit_data_binding.h"

#include "controls/editors/framework/kx_custom_edit.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxEditDataBinding)

TkxEditDataBinding::TkxEditDataBinding(TkxCustomEdit* AEdit) : edit_(AEdit) {}

TkxEditDataBinding::~TkxEditDataBinding() = default;

TPersistent* TkxEditDataBinding::GetOwner() const { return edit_; }

TkxEditDefaultValuesProviderClass TkxEditDataBinding::GetDefaultValuesProviderClass() const {
  // Returns a factory, not an object; Provider calls it once and owns the result. A descendant
  // overrides this method to supply its own provider.
  return [](TPersistent* AOwner) { return new TkxCustomEditDefaultValuesProvider(AOwner); };
}

TkxCustomEditDefaultValuesProvider* TkxEditDataBinding::Provider() const {
  if (provider_ == nullptr) provider_.reset(GetDefaultValuesProviderClass()(nullptr));
  return provider_.get();
}

void TkxEditDataBinding::DefaultValuesChanged() {
  TkxCustomEditProperties* shared = edit_->RepositoryProperties();
  if (shared == nullptr) return edit_->Properties()->Changed();
  // The item's properties serve other editors too: only this editor takes the change in.
  shared->BeginUpdate();
  // Called inside the update bracket, which is then closed with false, so the direct call below is
  // what informs this editor.
  shared->Changed();
  shared->EndUpdate(false);
  edit_->PropertiesChanged(shared);
}

Variant TkxEditDataBinding::GetDisplayValue() { return Variant(edit_->ReadDisplayText()); }

bool TkxEditDataBinding::IsValueModified() { return edit_->EditModified(); }

bool TkxEditDataBinding::IsInEditState() { return edit_->EditModified(); }

Variant TkxEditDataBinding::GetStoredValue() { return edit_->GetEditValue(); }

void TkxEditDataBinding::Reset() { edit_->RevertValue(); }

void TkxEditDataBinding::SetDisplayValue(const Variant& Value) { edit_->ApplyDisplayValue(Value); }

bool TkxEditDataBinding::SetEditMode() {
  edit_->SetEditModified(true);
  return true;
}

// At design time the modified flag is disregarded.
bool TkxEditDataBinding::HasNoPendingEdit() { return edit_->IsDesigning() || !edit_->EditModified(); }

void TkxEditDataBinding::SetModifiedIfFocused() {
  if (edit_->Focused()) edit_->SetEditModified(true);
}

void TkxEditDataBinding::UpdateDisplayValue() { edit_->SynchronizeDisplayValue(); }
