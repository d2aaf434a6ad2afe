// TrpOutlineSettings: whether a report, group or sub-report (the participant) makes an entry in
// the report outline.  Every write and every Assign tells the participant, through its outline
// interface, to have its report reset its print state, unless the participant is being read or
// loaded; a participant that is nil or has no outline interface is told nothing.
#pragma once

#include "platform/classes/components/persistent.h"
#include "platform/core/runtime/units.h"

class TrpRelative;

class TrpOutlineSettings : public TPersistent {
  PR_CLASS(TrpOutlineSettings, TPersistent)

 public:
  using TCreateArg = TrpRelative*;
  explicit TrpOutlineSettings(TrpRelative* Participant);
  // From other outline settings: CreateNode, then the participant is told.
  void Assign(TPersistent* Source) override;

  TrpRelative* Participant() const { return participant_; }
  bool CreateNode() const { return createNode_; }
  void SetCreateNode(bool Value);

 protected:
  void NotifyParticipant();

 private:
  TrpRelative* participant_;
  bool createNode_ = true;
};

// Registers TrpOutlineSettings for streaming at start-up, and undoes it at exit.
extern const Unit rpOutlineSettingsUnit;
