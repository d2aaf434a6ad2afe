// IrpOutlineParticipant: what reports, groups and sub-reports offer the report outline: the
// participants below them, the one above, the class of the node creator that makes their entries,
// their outline settings, and a reset of their report's print state.  Not reference counted.
#pragma once

#include <vector>

#include "platform/classes/components/interface.h"

class TrpOutlineSettings;
class TrpRelative;

class IrpOutlineParticipant : public IInterface {
 public:
  virtual const std::vector<TrpRelative*>& GetChildParticipants() = 0;
  virtual TrpRelative* GetParentParticipant() = 0;
  virtual TClass GetNodeCreatorClass() = 0;
  virtual TrpOutlineSettings* GetOutlineSettings() = 0;
  // The participant has its report reset its print state.
  virtual void ResetReport() = 0;

 protected:
  ~IrpOutlineParticipant() = default;
};
