// The scripting descriptions of the bands.
//
// TscTrpBandRTTI: the band's events (23 to 26), caption, sizes in Units, thousandths of a
// millimetre and screen pixels, print settings, report, and its object, save and variable lists
// (the array properties "Objects", "Saves" and "Variables": "Index" in, the component out).
// TscTrpCustomBandRTTI: the read-only generation state of a band.
// The kinds: the page, footer and column footer bands mark "PrintHeight" read-only in its record
// (the band description still reads and writes it); the report band adds "NewPage", the detail
// band "BandsPerRecord", "BandsPerRecordCount" (its band engine's prints of the current record, 0
// without engine), "DataPipeline" and "PrintCount", the group band "Description", "Generation",
// "SaveGeneration" and "Group", the group header band "AlreadyPageBreak".  Every description
// passes the names it does not handle to its parent's.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/cache/rp_cacheable_rtti.h"

class TscTrpBandRTTI : public TscTrpCacheableRTTI {
  SC_DESCRIPTION(TscTrpBandRTTI, TscTrpCacheableRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpCustomBandRTTI : public TscTrpBandRTTI {
  SC_DESCRIPTION(TscTrpCustomBandRTTI, TscTrpBandRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
};

class TscTrpPageBandRTTI : public TscTrpCustomBandRTTI {
  SC_DESCRIPTION(TscTrpPageBandRTTI, TscTrpCustomBandRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
};

class TscTrpFooterBandRTTI : public TscTrpPageBandRTTI {
  SC_DESCRIPTION(TscTrpFooterBandRTTI, TscTrpPageBandRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
};

class TscTrpColumnFooterBandRTTI : public TscTrpCustomBandRTTI {
  SC_DESCRIPTION(TscTrpColumnFooterBandRTTI, TscTrpCustomBandRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
};

class TscTrpReportBandRTTI : public TscTrpCustomBandRTTI {
  SC_DESCRIPTION(TscTrpReportBandRTTI, TscTrpCustomBandRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpDetailBandRTTI : public TscTrpCustomBandRTTI {
  SC_DESCRIPTION(TscTrpDetailBandRTTI, TscTrpCustomBandRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpGroupBandRTTI : public TscTrpCustomBandRTTI {
  SC_DESCRIPTION(TscTrpGroupBandRTTI, TscTrpCustomBandRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpGroupHeaderBandRTTI : public TscTrpGroupBandRTTI {
  SC_DESCRIPTION(TscTrpGroupHeaderBandRTTI, TscTrpGroupBandRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
};

// Registers the band descriptions at start-up and unregisters them at exit.
extern const Unit rpBandsRTTIUnit;
