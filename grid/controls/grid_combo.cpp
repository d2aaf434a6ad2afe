// The grid library's combo box; see grid_combo.h.
#include "grid/controls/grid_combo.h"

#include <algorithm>

#include "grid/controls/grid_combo_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"

// Registers what the two combo classes publish, nothing for the base and the shared combo list for
// TPSGComboBox, and turns Ctl3D off at construction to match the flat look, which is on from the
// start.
PR_PUBLISH(TPSGCustomCombo) {}
PR_PUBLISH(TPSGComboBox) { PublishGridComboMembers(p); }

// ---- TPSGCustomCombo ----

TPSGCustomCombo::TPSGCustomCombo(TComponent* AOwner) : TFlatCombo(AOwner) { SetCtl3D(false); }

std::string TPSGCustomCombo::Version() const { return "1.2.0.1"; }
