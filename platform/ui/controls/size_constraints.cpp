/*
 * Keeps a control's four size limits non-negative and consistent with each other, and publishes
 * them with 0 as the default. A setter clamps its value, returns early when nothing changes, and
 * adjusts the opposite limit before Change raises OnChange, so a listener sees a consistent pair.
 */
#include "platform/ui/controls/size_constraints.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control.h"

PR_PUBLISH(TSizeConstraints) {
  p.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
  p.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
  p.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
  p.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

void TSizeConstraints::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TSizeConstraints*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // Copies the fields directly instead of calling the setters, so OnChange fires once, after all
  // four are in place.
  minHeight_ = source->minHeight_;
  maxHeight_ = source->maxHeight_;
  minWidth_ = source->minWidth_;
  maxWidth_ = source->maxWidth_;
  Change();
}

void TSizeConstraints::SetMaxHeight(Integer Value) {
  if (Value < 0) Value = 0;
  if (maxHeight_ == Value) return;
  maxHeight_ = Value;
  // With a minimum of 100, a maximum of 80 pulls the minimum down to 80; a maximum of 0 is no
  // limit and leaves it at 100.
  if (Value > 0 && Value < minHeight_) minHeight_ = Value;
  Change();
}

void TSizeConstraints::SetMaxWidth(Integer Value) {
  if (Value < 0) Value = 0;
  if (maxWidth_ == Value) return;
  maxWidth_ = Value;
  if (Value > 0 && Value < minWidth_) minWidth_ = Value;
  Change();
}

void TSizeConstraints::SetMinHeight(Integer Value) {
  if (Value < 0) Value = 0;
  if (minHeight_ == Value) return;
  minHeight_ = Value;
  if (maxHeight_ > 0 && Value > maxHeight_) maxHeight_ = Value;
  Change();
}

void TSizeConstraints::SetMinWidth(Integer Value) {
  if (Value < 0) Value = 0;
  if (minWidth_ == Value) return;
  minWidth_ = Value;
  if (maxWidth_ > 0 && Value > maxWidth_) maxWidth_ = Value;
  Change();
}

void TSizeConstraints::Change() { OnChange(this); }

TPersistent* TSizeConstraints::GetOwner() const { return control_; }
