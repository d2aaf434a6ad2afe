// The labels of a control: its siblings whose published FocusControl is the control.  Their
// access key gives it the keys (a check box's is also ticked), their caption names it, and they
// draw a caption-less check box's focus, so they repaint when its focus comes or goes.
#pragma once

#include <vector>

class TControl;
class TWinControl;

// In the parent's order; none for a control without a parent.
std::vector<TControl*> FocusLabelsOf(const TWinControl* control);
