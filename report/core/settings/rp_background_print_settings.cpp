/*
 * Publishes and copies the background-print settings, and registers their class through the unit's
 * start and exit routines.
 */
#include "report/core/settings/rp_background_print_settings.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TrpBackgroundPrintSettings) {
  // Active is listed before Enabled; set in that order outside BeginRead and EndRead, a True here
  // would be dropped because Enabled is still False.
  p.Property("Active", &TrpBackgroundPrintSettings::Active, &TrpBackgroundPrintSettings::SetActive).Default(false);
  p.Property("Enabled", &TrpBackgroundPrintSettings::Enabled, &TrpBackgroundPrintSettings::SetEnabled)
      .Default(false);
}

void TrpBackgroundPrintSettings::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpBackgroundPrintSettings*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Writing the fields directly bypasses SetActive, so a source with Active True and Enabled False
  // is copied exactly so.
  enabled_ = other->enabled_;
  active_ = other->active_;
}

namespace {

void InitializeBackgroundPrintSettings() {
  RegisterClass(TrpBackgroundPrintSettings::StaticClass());
}

void FinalizeBackgroundPrintSettings() {
  UnRegisterClass(TrpBackgroundPrintSettings::StaticClass());
}

}  // namespace

const Unit rpBackgroundPrintSettingsUnit = {"rpBackgroundPrintSettings", InitializeBackgroundPrintSettings, FinalizeBackgroundPrintSettings};
