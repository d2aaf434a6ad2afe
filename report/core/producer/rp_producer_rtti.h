// TscTrpProducerRTTI: the scripting description of TrpProducer: its events (with their
// communicator event codes; "OnSaveText" with the var parameter Text), its output settings
// (writable), its state flags, version and language (read-only), the objects of a run (read-only
// classes) and the method "Cancel".  Every other name goes to the relative's description.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/objects/rp_relative_rtti.h"

class TscTrpProducerRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpProducerRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

// Registers TrpProducer for streaming and TscTrpProducerRTTI at start-up; both go at exit.
extern const Unit rpProdUnit;
