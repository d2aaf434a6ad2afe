/*
 * Ties a non-control component to a TkxControl: a TkxControl given as parent is asked to attach
 * the child, and destruction asks the stored control to detach it.
 */
#include "controls/foundation/controls/kx_control_child_component.h"

#include "controls/foundation/controls/kx_control.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxControlChildComponent)

TkxControlChildComponent::TkxControlChildComponent(TComponent* AOwner) : TkxComponent(AOwner) { Initialize(); }

// Initialize runs inside the delegated constructor, so control_ is still null there; with
// AssignOwner set, AControl must not be null.
TkxControlChildComponent::TkxControlChildComponent(TkxControl* AControl, bool AssignOwner)
    : TkxControlChildComponent(AssignOwner ? AControl->Owner() : nullptr) {
  SetControl(AControl);
}

TkxControlChildComponent::~TkxControlChildComponent() {
  if (control_ != nullptr) control_->DetachChildComponent(this);
}

TComponent* TkxControlChildComponent::GetParentComponent() const { return control_; }

void TkxControlChildComponent::SetParentComponent(TComponent* Value) {
  TkxComponent::SetParentComponent(Value);
  if (auto* control = dynamic_cast<TkxControl*>(Value)) control->AttachChildComponent(this);
}
