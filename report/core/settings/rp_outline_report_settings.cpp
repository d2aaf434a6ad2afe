/*
 * Publishes a report's outline switches on top of the inherited CreateNode and registers the class
 * for streaming. Each setter stores its value before calling the inherited NotifyParticipant,
 * while Assign leaves that call to the base class.
 */
#include "report/core/settings/rp_outline_report_settings.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/objects/rp_relative.h"

PR_PUBLISH(TrpOutlineReportSettings) {
  p.Property("CreatePageNodes", &TrpOutlineReportSettings::CreatePageNodes,
             &TrpOutlineReportSettings::SetCreatePageNodes)
      .Default(true);
  p.Property("Enabled", &TrpOutlineReportSettings::Enabled, &TrpOutlineReportSettings::SetEnabled).Default(true);
  p.Property("Visible", &TrpOutlineReportSettings::Visible, &TrpOutlineReportSettings::SetVisible).Default(true);
}

void TrpOutlineReportSettings::SetCreatePageNodes(bool Value) {
  createPageNodes_ = Value;
  NotifyParticipant();
}

void TrpOutlineReportSettings::SetEnabled(bool Value) {
  enabled_ = Value;
  if (!Value) visible_ = false;
  NotifyParticipant();
}

void TrpOutlineReportSettings::SetVisible(bool Value) {
  // A request to show is dropped, not remembered: with Enabled false, SetVisible(true) stores
  // false, so Enabled has to be set first.
  visible_ = enabled_ && Value;
  NotifyParticipant();
}

void TrpOutlineReportSettings::Assign(TPersistent* Source) {
  // The fields are copied ahead of the base call, so its notification finds them already in place.
  // A plain TrpOutlineSettings fails the cast and leaves these three unchanged.
  if (const auto* other = dynamic_cast<const TrpOutlineReportSettings*>(Source)) {
    createPageNodes_ = other->createPageNodes_;
    enabled_ = other->enabled_;
    visible_ = other->visible_;
  }
  TrpOutlineSettings::Assign(Source);
}

namespace {

void InitializeOutlineReportSettings() {
  RegisterClass(TrpOutlineReportSettings::StaticClass());
}

void FinalizeOutlineReportSettings() {
  UnRegisterClass(TrpOutlineReportSettings::StaticClass());
}

}  // namespace

const Unit rpOutlineReportSettingsUnit = {"rpOutlineReportSettings", InitializeOutlineReportSettings, FinalizeOutlineReportSettings};
