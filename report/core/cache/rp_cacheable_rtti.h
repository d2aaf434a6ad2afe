// TscTrpCacheableRTTI: the scripting description of TrpCacheable: "CacheCount", "CachePageCount",
// "CachePosition" and "CacheRecordSize" (Integer) and "CacheStream" (a TStream), all read-only.
// Every other name goes to the relative's description.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/objects/rp_relative_rtti.h"

class TscTrpCacheableRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpCacheableRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
};

// Registers TscTrpCacheableRTTI at start-up and unregisters it at exit.
extern const Unit rpCacheUnit;
