#include "report/output/printer/rp_printer_setup_rtti.h"

#include "platform/classes/tstrings.h"
#include "platform/core/ansi_strings.h"
#include "report/core/seams/rp_page_def.h"
#include "report/core/seams/rp_printer_setup.h"
#include "report/output/printer/rp_printer_list.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpPrinterSetupRTTI)

namespace {

using SetupGetter = void (*)(TrpPrinterSetup* Setup, TscValue& Value);
using SetupSetter = void (*)(TrpPrinterSetup* Setup, const TscValue& Value);

// One property of the description: its type (a class for objects, an enumeration's name for
// enumerations) and how it is read and, unless read-only, written.
struct SetupProperty {
  const char* Name;
  TscScriptDataType DataType;
  TClass (*Class)();
  const char* EnumTypeName;
  SetupGetter Get;
  SetupSetter Set;
};

TObject* SetupListObject(const TStrings* List) { return const_cast<TStrings*>(List); }

const SetupProperty kSetupProperties[] = {
    {"Active", sdtBoolean, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.BooleanValue = S->NotificationsEnabled(); }, nullptr},
    {"Bin", sdtInteger, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.IntegerValue = S->GetBin(); }, nullptr},
    {"BinNames", sdtObject, [] { return TStrings::StaticClass(); }, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.ObjectValue = SetupListObject(S->GetBinNames()); }, nullptr},
    {"PaperNames", sdtObject, [] { return TStrings::StaticClass(); }, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.ObjectValue = SetupListObject(S->GetPaperNames()); }, nullptr},
    {"PrinterDescription", sdtString, nullptr, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.StringValue = S->GetResolvedPrinterName(); }, nullptr},
    {"PrinterNames", sdtObject, [] { return TStrings::StaticClass(); }, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.ObjectValue = SetupListObject(S->GetPrinterNames()); }, nullptr},
    {"PrinterInfo", sdtObject, [] { return TrpPrinterInfo::StaticClass(); }, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.ObjectValue = S->PrinterInfo(); }, nullptr},
    {"PageDef", sdtObject, [] { return TrpPageDef::StaticClass(); }, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.ObjectValue = S->PageDef(); }, nullptr},
    {"PrintableHeight", sdtSingle, nullptr, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->GetPrintableHeight(); }, nullptr},
    {"PrintableWidth", sdtSingle, nullptr, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->GetPrintableWidth(); }, nullptr},
    {"Units", sdtEnum, nullptr, "TrpUnitType", [](TrpPrinterSetup* S, TscValue& V) { V.EnumValue = static_cast<Byte>(S->Units()); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetUnits(static_cast<TrpUnitType>(V.EnumValue)); }},
    {"BinName", sdtString, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.StringValue = S->BinName(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetBinName(V.StringValue); }},
    {"Collation", sdtBoolean, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.BooleanValue = S->Collation(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetCollation(V.BooleanValue); }},
    {"Copies", sdtInteger, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.IntegerValue = S->Copies(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetCopies(V.IntegerValue); }},
    {"DelegateCopies", sdtBoolean, nullptr, nullptr,
     [](TrpPrinterSetup* S, TscValue& V) { V.BooleanValue = S->DelegateCopies(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetDelegateCopies(V.BooleanValue); }},
    {"DocumentName", sdtString, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.StringValue = S->DocumentName(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetDocumentName(V.StringValue); }},
    {"Duplex", sdtEnum, nullptr, "TrpDuplexType", [](TrpPrinterSetup* S, TscValue& V) { V.EnumValue = static_cast<Byte>(S->Duplex()); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetDuplex(static_cast<TrpDuplexType>(V.EnumValue)); }},
    {"MarginBottom", sdtSingle, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->MarginBottom(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetMarginBottom(V.SingleValue); }},
    {"MarginLeft", sdtSingle, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->MarginLeft(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetMarginLeft(V.SingleValue); }},
    {"MarginRight", sdtSingle, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->MarginRight(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetMarginRight(V.SingleValue); }},
    {"MarginTop", sdtSingle, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->MarginTop(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetMarginTop(V.SingleValue); }},
    {"Orientation", sdtEnum, nullptr, "TPrinterOrientation",
     [](TrpPrinterSetup* S, TscValue& V) { V.EnumValue = static_cast<Byte>(S->Orientation()); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetOrientation(static_cast<TPrinterOrientation>(V.EnumValue)); }},
    {"PaperHeight", sdtSingle, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->PaperHeight(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetPaperHeight(V.SingleValue); }},
    {"PaperName", sdtString, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.StringValue = S->GetPaperName(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetPaperName(V.StringValue); }},
    {"PaperWidth", sdtSingle, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.SingleValue = S->PaperWidth(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetPaperWidth(V.SingleValue); }},
    {"PrinterName", sdtString, nullptr, nullptr, [](TrpPrinterSetup* S, TscValue& V) { V.StringValue = S->PrinterName(); },
     [](TrpPrinterSetup* S, const TscValue& V) { S->SetPrinterName(V.StringValue); }},
};

const SetupProperty* FindSetupProperty(std::string_view Name) {
  for (const SetupProperty& Property : kSetupProperties) {
    if (SameText(Name, Property.Name)) return &Property;
  }
  return nullptr;
}

}  // namespace

TClass TscTrpPrinterSetupRTTI::RefClass() const { return TrpPrinterSetup::StaticClass(); }

void TscTrpPrinterSetupRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* Name : {"Bin", "Units", "DelegateCopies"}) AddPropName(Names, Name);
}

bool TscTrpPrinterSetupRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  const SetupProperty* Property = FindSetupProperty(Name);
  if (Property == nullptr) return inherited::GetPropRec(Class, Name, Rec);
  const bool ReadOnly = Property->Set == nullptr;
  if (Property->Class != nullptr) ClassPropToRec(Property->Name, Property->Class(), ReadOnly, Rec);
  else if (Property->EnumTypeName != nullptr) EnumPropToRec(Property->Name, Property->EnumTypeName, ReadOnly, Rec);
  else PropToRec(Property->Name, Property->DataType, ReadOnly, Rec);
  return true;
}

bool TscTrpPrinterSetupRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* Setup = dynamic_cast<TrpPrinterSetup*>(Object);
  const SetupProperty* Property = FindSetupProperty(Name);
  if (Setup == nullptr || Property == nullptr) return inherited::GetPropValue(Object, Name, Value);
  Property->Get(Setup, Value);
  return true;
}

bool TscTrpPrinterSetupRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* Setup = dynamic_cast<TrpPrinterSetup*>(Object);
  const SetupProperty* Property = FindSetupProperty(Name);
  if (Setup == nullptr || Property == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (Property->Set == nullptr) return false;
  Property->Set(Setup, Value);
  return true;
}
