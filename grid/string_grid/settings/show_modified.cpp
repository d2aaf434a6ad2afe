// TShowModified; see show_modified.h.
#include "grid/string_grid/settings/show_modified.h"

#include "platform/classes/type_info/publisher.h"

// Publishes a colour and an on/off switch; setting the colour raises OnChange, while the switch
// has no handler of its own here.
PR_PUBLISH(TShowModified) {
  p.Property("Color", &TShowModified::Color, &TShowModified::SetColor).Type(ColorTypeInfo()).Default(clYellow);
  p.Property("Enabled", &TShowModified::Enabled, &TShowModified::SetEnabled).Default(false);
}

void TShowModified::SetColor(TColor Value) {
  color_ = Value;
  OnChange(this);
}

// Writes the fields directly, so OnChange does not fire; null or another type changes nothing.
void TShowModified::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TShowModified*>(Source);
  if (source == nullptr) return;
  color_ = source->color_;
  Enabled_ = source->Enabled_;
}
