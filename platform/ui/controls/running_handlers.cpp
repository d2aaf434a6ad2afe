/*
 * Links handler calls into a list with no allocation of its own, which works only while calls end
 * in the reverse order of their start, as locals in nested scopes do.
 */
#include "platform/ui/controls/running_handlers.h"

#include "platform/ui/controls/win_control.h"

TRunningHandlers::~TRunningHandlers() {
  for (TCall* call = innermost_; call != nullptr; call = call->outer_) call->handlers_ = nullptr;
}

TRunningHandlers::TCall::TCall(TRunningHandlers& Handlers, TComponent* Component)
    : handlers_(&Handlers), component_(Component), outer_(Handlers.innermost_) {
  Handlers.innermost_ = this;
}

TRunningHandlers::TCall::~TCall() {
  if (handlers_ == nullptr) return;   // the component went under the call
  handlers_->innermost_ = outer_;
  if (outer_ == nullptr) TWinControl::HandlersReturnedIn(component_);
}
