/*
 * Lets scripts read and write a printer setup's properties by name. A constant table ties each
 * name to its value type, a read-only flag, a reader and, for writable properties, a writer. The
 * description's methods ask this table first and hand the name to the inherited description when
 * the table returns false, so a name in both places is answered by the table. Listing the names is
 * separate: it extends the inherited list and does not walk the table, so a new property may need
 * a change in both places.
 */
#include "report/output/printer/rp_printer_setup_rtti.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/output/printer/rp_printer_list.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpPrinterSetupRTTI)

namespace {

using PrinterSetupRT = TrpPrinterSetup;

// The setup's name lists, as the objects a script holds.
template <const TStrings* (TrpPrinterSetup::*List)() const>
void ReadSetupList(TrpPrinterSetup& Setup, TscValue& Value) {
  // The pointer itself is passed on, with no copy made here. The cast only removes const to fit
  // the value's object slot; it does not make the list the script's to change.
  Value.ObjectValue = const_cast<TStrings*>((Setup.*List)());
}
// "Active" has no getter of that name: it reports whether the setup's notifications are enabled.
void ReadSetupActive(TrpPrinterSetup& Setup, TscValue& Value) { Value.BooleanValue = Setup.NotificationsEnabled(); }

// In each row the flag and the writer must agree: true goes with no writer, false with one. Class
// rows pass nullptr for the writer to reach the class field after it, and enum rows pass nullptr
// for the class to reach the type name, so the position of each nullptr matters. "PrinterName"
// gives the name as set in the setup, while "PrinterDescription" reads the resolved name.
const TscPropEntry kSetupEntries[] = {
    {"Active", sdtBoolean, true, ScReadBy<PrinterSetupRT, ReadSetupActive>},
    {"Bin", sdtInteger, true, ScRead<&PrinterSetupRT::GetBin>},
    {"BinNames", sdtClass, true, ScReadBy<PrinterSetupRT, ReadSetupList<&PrinterSetupRT::GetBinNames>>, nullptr,
     &TStrings::StaticClass},
    {"PaperNames", sdtClass, true, ScReadBy<PrinterSetupRT, ReadSetupList<&PrinterSetupRT::GetPaperNames>>, nullptr,
     &TStrings::StaticClass},
    {"PrinterDescription", sdtString, true, ScRead<&PrinterSetupRT::GetResolvedPrinterName>},
    {"PrinterNames", sdtClass, true, ScReadBy<PrinterSetupRT, ReadSetupList<&PrinterSetupRT::GetPrinterNames>>, nullptr,
     &TStrings::StaticClass},
    {"PrinterInfo", sdtClass, true, ScRead<&PrinterSetupRT::PrinterInfo>, nullptr, &TrpPrinterInfo::StaticClass},
    {"PageDef", sdtClass, true, ScRead<&PrinterSetupRT::PageDef>, nullptr, &TrpPageDef::StaticClass},
    {"PrintableHeight", sdtSingle, true, ScRead<&PrinterSetupRT::GetPrintableHeight>},
    {"PrintableWidth", sdtSingle, true, ScRead<&PrinterSetupRT::GetPrintableWidth>},
    {"Units", sdtEnum, false, ScRead<&PrinterSetupRT::Units>, ScWrite<&PrinterSetupRT::SetUnits>, nullptr,
     "TrpUnitType"},
    {"BinName", sdtString, false, ScRead<&PrinterSetupRT::BinName>, ScWrite<&PrinterSetupRT::SetBinName>},
    {"Collation", sdtBoolean, false, ScRead<&PrinterSetupRT::Collation>, ScWrite<&PrinterSetupRT::SetCollation>},
    {"Copies", sdtInteger, false, ScRead<&PrinterSetupRT::Copies>, ScWrite<&PrinterSetupRT::SetCopies>},
    {"DelegateCopies", sdtBoolean, false, ScRead<&PrinterSetupRT::DelegateCopies>,
     ScWrite<&PrinterSetupRT::SetDelegateCopies>},
    {"DocumentName", sdtString, false, ScRead<&PrinterSetupRT::DocumentName>,
     ScWrite<&PrinterSetupRT::SetDocumentName>},
    {"Duplex", sdtEnum, false, ScRead<&PrinterSetupRT::Duplex>, ScWrite<&PrinterSetupRT::SetDuplex>, nullptr,
     "TrpDuplexType"},
    {"MarginBottom", sdtSingle, false, ScRead<&PrinterSetupRT::MarginBottom>,
     ScWrite<&PrinterSetupRT::SetMarginBottom>},
    {"MarginLeft", sdtSingle, false, ScRead<&PrinterSetupRT::MarginLeft>, ScWrite<&PrinterSetupRT::SetMarginLeft>},
    {"MarginRight", sdtSingle, false, ScRead<&PrinterSetupRT::MarginRight>, ScWrite<&PrinterSetupRT::SetMarginRight>},
    {"MarginTop", sdtSingle, false, ScRead<&PrinterSetupRT::MarginTop>, ScWrite<&PrinterSetupRT::SetMarginTop>},
    {"Orientation", sdtEnum, false, ScRead<&PrinterSetupRT::Orientation>, ScWrite<&PrinterSetupRT::SetOrientation>,
     nullptr, "TPrinterOrientation"},
    {"PaperHeight", sdtSingle, false, ScRead<&PrinterSetupRT::PaperHeight>, ScWrite<&PrinterSetupRT::SetPaperHeight>},
    {"PaperName", sdtString, false, ScRead<&PrinterSetupRT::GetPaperName>, ScWrite<&PrinterSetupRT::SetPaperName>},
    {"PaperWidth", sdtSingle, false, ScRead<&PrinterSetupRT::PaperWidth>, ScWrite<&PrinterSetupRT::SetPaperWidth>},
    {"PrinterName", sdtString, false, ScRead<&PrinterSetupRT::PrinterName>, ScWrite<&PrinterSetupRT::SetPrinterName>},
};
constexpr TscPropTable kSetupProps(kSetupEntries);

}  // namespace

TClass TscTrpPrinterSetupRTTI::RefClass() const { return TrpPrinterSetup::StaticClass(); }

void TscTrpPrinterSetupRTTI::GetPropList(TClass Class, TStrings* Names) const {
  // The inherited names come first and these three are added to them. Other table entries, such as
  // "PageDef" or "PrinterInfo", are not added here, yet GetPropRec and GetPropValue still look
  // them up in the table by name.
  inherited::GetPropList(Class, Names);
  for (const char* Name : {"Bin", "Units", "DelegateCopies"}) AddPropName(Names, Name);
}

bool TscTrpPrinterSetupRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The inherited lookup runs only when the table returns false, so Rec is not overwritten after a
  // match.
  return kSetupProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpPrinterSetupRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kSetupProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpPrinterSetupRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  // A false result covers the table and the inherited description together, so it means that
  // neither of them accepted the write.
  return kSetupProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}
