// TscTrpCommunicatorRTTI: the scripting description of TrpCommunicator: "UserName", a read-write
// String, through GetUserName and SetUserName.  It adds no names to the property list (a
// descendant that publishes UserName lists it through its published tables).
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/scripting/sc_base_descriptions.h"

class TscTrpCommunicatorRTTI : public TscTComponentRTTI {
  SC_DESCRIPTION(TscTrpCommunicatorRTTI, TscTComponentRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers TscTrpCommunicatorRTTI at start-up and unregisters it at exit.
extern const Unit rpCommUnit;
