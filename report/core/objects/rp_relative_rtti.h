// TscTrpRelativeRTTI: the scripting description of TrpRelative: "AllChildCount", "ChildCount",
// "ChildType", "FreeingChildren", "Index", "OrderedChildren", "Parent" (a TrpRelative) and
// "Position"; "ChildType", "Parent" and "Position" are writable.  Every other name goes to the
// communicator's description.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/objects/rp_communicator_rtti.h"

class TscTrpRelativeRTTI : public TscTrpCommunicatorRTTI {
  SC_DESCRIPTION(TscTrpRelativeRTTI, TscTrpCommunicatorRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers TscTrpRelativeRTTI at start-up and unregisters it at exit.
extern const Unit rpRelativeRTTIUnit;
