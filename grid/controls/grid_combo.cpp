// The grid library's combo box; see grid_combo.h.
#include "grid/controls/grid_combo.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/core/ansi_strings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_messages.h"
#include "platform/user/send_message.h"
#include "platform/user/virtual_keys.h"
#include "platform/window_classes/combo_box_window.h"

PR_PUBLISH(TPSGCustomCombo) {}
PR_PUBLISH(TPSGComboBox) {
  p.Property("AutoFocus", &TPSGComboBox::AutoFocus, &TPSGComboBox::SetAutoFocus).Default(false);
  p.Property("ButtonWidth", &TPSGComboBox::ButtonWidth, &TPSGComboBox::SetButtonWidth);
  p.Property("DropWidth", &TPSGComboBox::DropWidth, &TPSGComboBox::SetDropWidth).Default(0);
  p.Property("Etched", &TPSGComboBox::Etched, &TPSGComboBox::SetEtched).Default(false);
  p.Property("Flat", &TPSGComboBox::Flat, &TPSGComboBox::SetFlat).Default(true);
  p.Property("FocusBorder", &TPSGComboBox::FocusBorder, &TPSGComboBox::SetFocusBorder).Default(false);
  p.Property("Version", &TPSGComboBox::Version, &TPSGComboBox::SetVersion);
}
// ---- TPSGCustomCombo ----

TPSGCustomCombo::TPSGCustomCombo(TComponent* AOwner) : TFlatCombo(AOwner) { SetCtl3D(false); }

std::string TPSGCustomCombo::Version() const { return "1.2.0.1"; }
