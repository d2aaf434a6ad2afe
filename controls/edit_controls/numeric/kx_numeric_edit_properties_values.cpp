/*
 * Keeps one assigned flag beside the text editor's own and tells the owner when it flips. Copying
 * and resetting run inside an owner update, which the scope guard closes even when an inherited
 * step throws.
 */
#include "controls/edit_controls/numeric/kx_numeric_edit_properties_values.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/store_if_changed.h"

PR_IMPLEMENT_CLASS(TkxNumericEditPropertiesValues)

void TkxNumericEditPropertiesValues::SetOwnFlag(bool Value) {
  if (StoreIfChanged(ownFlag_, Value)) NotifyOwnerChanged();
}

void TkxNumericEditPropertiesValues::Assign(TPersistent* Source) {
  BeginOwnerUpdate();
  const ScopeExit endUpdate([&] { EndOwnerUpdate(); });
  inherited::Assign(Source);
  auto* source = dynamic_cast<TkxNumericEditPropertiesValues*>(Source);
  // The class must match exactly, because a related class may publish the same flag for another
  // setting.
  if (source != nullptr && source->ClassType() == ClassType()) SetOwnFlag(source->ownFlag_);
}

void TkxNumericEditPropertiesValues::RestoreDefaults() {
  BeginOwnerUpdate();
  const ScopeExit endUpdate([&] { EndOwnerUpdate(); });
  inherited::RestoreDefaults();
  SetOwnFlag(false);
}
