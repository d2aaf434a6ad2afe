/*
 * Keeps the CreateNode choice and passes changes on to the component given at construction. The
 * setter and Assign both store first and then go through NotifyParticipant, which descendants call
 * as well.
 */
#include "report/core/settings/rp_outline_settings.h"

#include "platform/classes/components/interface.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/objects/rp_relative.h"

PR_PUBLISH(TrpOutlineSettings) {
  p.Property("CreateNode", &TrpOutlineSettings::CreateNode, &TrpOutlineSettings::SetCreateNode).Default(true);
}

TrpOutlineSettings::TrpOutlineSettings(TrpRelative* Participant) : participant_(Participant) {}

void TrpOutlineSettings::NotifyParticipant() {
  if (participant_ == nullptr) return;
  const TComponentState state = participant_->ComponentState();
  // Streaming writes published properties through the same setters, so without this test a
  // participant still being loaded would be asked to reset for each value read.
  if (state.Contains(csReading) || state.Contains(csLoading)) return;
  if (auto* participant = Supports<IrpOutlineParticipant>(participant_)) participant->ResetReport();
}

void TrpOutlineSettings::SetCreateNode(bool Value) {
  createNode_ = Value;
  NotifyParticipant();
}

void TrpOutlineSettings::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpOutlineSettings*>(Source);
  // A null source, or one of another class, is left to the base class; this method then neither
  // copies nor notifies.
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  createNode_ = other->createNode_;
  NotifyParticipant();
}

namespace {

void InitializeOutlineSettings() {
  RegisterClass(TrpOutlineSettings::StaticClass());
}

void FinalizeOutlineSettings() {
  UnRegisterClass(TrpOutlineSettings::StaticClass());
}

}  // namespace

const Unit rpOutlineSettingsUnit = {"rpOutlineSettings", InitializeOutlineSettings, FinalizeOutlineSettings};
