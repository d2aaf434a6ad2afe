// TscTrpPrinterSetupRTTI: the scripting description of the printer setup: its published
// properties, and the read-only "Active", "Bin", "BinNames", "PaperNames", "PrinterDescription",
// "PrinterNames", "PrinterInfo", "PageDef", "PrintableHeight" and "PrintableWidth"; "Units" and
// "DelegateCopies" are writable.  The property list adds "Bin", "Units" and "DelegateCopies" to
// the published names.  Registered by the printer unit.
#pragma once

#include "report/core/scripting/sc_base_descriptions.h"

class TscTrpPrinterSetupRTTI : public TscTObjectRTTI {
  SC_DESCRIPTION(TscTrpPrinterSetupRTTI, TscTObjectRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};
