// TscTrpCustomReportRTTI: the scripting description of TrpCustomReport: the report events (15 to 22
// and "OnNoData", 87, with its four parameters), the engine's page and pass values, the band and
// group lists (array properties "Bands" and "Groups"), "GetBand", the methods
// "CreateDefaultBands", "Stop" and "PageLimitReached", and the column, page-limit, pass, data and
// unit settings.  Its event list leaves out "OnPrintingComplete".  Every other name goes to the
// producer's description.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/producer/rp_producer_rtti.h"

class TscTrpCustomReportRTTI : public TscTrpProducerRTTI {
  SC_DESCRIPTION(TscTrpCustomReportRTTI, TscTrpProducerRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  void GetEventList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers TscTrpCustomReportRTTI at start-up and unregisters it at exit.
extern const Unit rpCustomReportRTTIUnit;
