/*
 * Finds a control's labels through published type info, so no label class has to be known here.
 */
#include "platform/ui/controls/focus_labels.h"

#include "platform/classes/type_info/property_table.h"
#include "platform/ui/controls/win_control.h"

std::vector<TControl*> FocusLabelsOf(const TWinControl* control) {
  std::vector<TControl*> labels;
  const TWinControl* parent = control->Parent();
  if (parent == nullptr) return labels;
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    TControl* sibling = parent->Controls(i);
    const TPropInfo* focus = GetPropInfo(sibling, "FocusControl");
    // The tkClass check must come first, because GetObjectProp reads the value as an object.
    if (focus != nullptr && focus->Kind() == tkClass && GetObjectProp(sibling, focus) == control)
      labels.push_back(sibling);
  }
  return labels;
}
