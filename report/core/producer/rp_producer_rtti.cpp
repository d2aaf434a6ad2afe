/*
 * Makes a report producer reachable from scripts by name: its properties, events and two methods
 * are described, read, written and called through text lookups that ignore case. GetPropRec
 * describes a member, mostly from the constant tables, while GetPropValue, SetPropValue and
 * CallMethod test the name again and call the producer's own getters, setters and methods, so a
 * new member needs an entry in more than one place. A name not recognised here, or an object that
 * is not a producer, goes on to the ancestor's method. The unit at the end puts the descriptor and
 * the streamable classes in their registries and takes them out again.
 */
#include "report/core/producer/rp_producer_rtti.h"

#include <memory>

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/pictures/icon.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/settings/rp_text_search_settings.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpProducerRTTI)

namespace {

struct ProducerEventName {
  const char* name;
  Integer eventID;
};
// Ties an event's script name to the code the producer's dispatcher sends for it, so the two must
// agree: DoOnPreviewFormClose notifies with kEventPreviewFormClose (6), and "OnPreviewFormClose"
// carries the same 6 here. OnPrintingComplete has no entry because DoOnPrintingComplete calls only
// its handler and sends no code.
constexpr ProducerEventName kProducerEvents[] = {
    {"AfterPrint", kEventPrintEnded},           {"BeforePrint", kEventPrintStarted},
    {"OnCancel", kEventProducerCancel},         {"OnCancelDialogCreate", kEventCancelDialogCreate},
    {"OnCancelDialogClose", kEventCancelDialogClose}, {"OnPreviewFormCreate", kEventPreviewFormCreate},
    {"OnPreviewFormClose", kEventPreviewFormClose},   {"OnPrintDialogCreate", kEventPrintDialogCreate},
    {"OnPrintDialogClose", kEventPrintDialogClose},   {"OnAssignPreviewFormSettings", kEventAssignPreviewFormSettings},
    {"OnPageRequest", kEventProducerPageRequest}};

struct ProducerPropName {
  const char* name;
  // Decides which field of TscValue carries the property: sdtBoolean goes with BooleanValue,
  // sdtString with StringValue and sdtInteger with IntegerValue. The branch for the name in
  // GetPropValue has to fill that same field.
  TscScriptDataType type;
  bool readOnly;
};
// Used only to describe the properties. A new entry also needs its branch in GetPropValue, else
// the name is described here but its read falls through to the ancestor.
constexpr ProducerPropName kProducerProps[] = {
    {"AllowPrintToArchive", sdtBoolean, false}, {"AllowPrintToFile", sdtBoolean, false},
    {"EnableProcessMessages", sdtBoolean, false}, {"ModalCancelDialog", sdtBoolean, false},
    {"ModalPreview", sdtBoolean, false},        {"SavePrinterSetup", sdtBoolean, false},
    {"ShowAutoSearchDialog", sdtBoolean, false}, {"ShowCancelDialog", sdtBoolean, false},
    {"ShowPrintDialog", sdtBoolean, false},     {"Converted", sdtBoolean, true},
    {"ConvertedFromPre40", sdtBoolean, true},   {"Printing", sdtBoolean, true},
    {"Producing", sdtBoolean, true},            {"ArchiveFileName", sdtString, false},
    {"DeviceType", sdtString, false},           {"TextFileName", sdtString, false},
    {"Version", sdtString, true},               {"CurrentPage", sdtInteger, true},
    {"LanguageIndex", sdtInteger, true},        {"VersionNo", sdtInteger, true}};

struct ProducerClassProp {
  const char* name;
  // A function instead of a class value, so that the table can be constexpr; the class is asked
  // for only when a lookup matches the name. It gives the declared class of the property, which
  // the object held at run time may descend from.
  TClass (*refClass)();
};
constexpr ProducerClassProp kProducerClassProps[] = {
    {"CancelDialog", &TrpCustomCancelDialog::StaticClass}, {"FileDevice", &TrpFileDevice::StaticClass},
    {"PreviewForm", &TrpCustomPreviewer::StaticClass},     {"PreviewFormSettings", &TrpPreviewFormSettings::StaticClass},
    {"PrinterSetup", &TrpPrinterSetup::StaticClass},       {"PrintDialog", &TrpCustomPrintDialog::StaticClass},
    {"PrinterDevice", &TrpPrinterDevice::StaticClass},     {"Publisher", &TrpPublisher::StaticClass},
    {"TextSearchSettings", &TrpTextSearchSettings::StaticClass}, {"Icon", &TIcon::StaticClass},
    {"Printer", &TObject::StaticClass}};

// Expects a name that is already matched against kProducerClassProps. The last return therefore
// stands for "Printer", the one table name without a test of its own; a new table entry without a
// test here would be answered with the printer. Apart from the printer, the objects stay owned by
// the producer, and a dialog, device or preview that does not exist at the moment comes back as
// null.
TObject* ProducerClassValue(TrpProducer* Producer, std::string_view Name) {
  if (SameText(Name, "CancelDialog")) return Producer->CancelDialog();
  if (SameText(Name, "FileDevice")) return Producer->FileDevice();
  if (SameText(Name, "PreviewForm")) return Producer->PreviewForm();
  if (SameText(Name, "PreviewFormSettings")) return Producer->PreviewFormSettings();
  if (SameText(Name, "PrinterSetup")) return Producer->PrinterSetup();
  if (SameText(Name, "PrintDialog")) return Producer->PrintDialog();
  if (SameText(Name, "PrinterDevice")) return Producer->PrinterDevice();
  if (SameText(Name, "Publisher")) return Producer->Publisher();
  if (SameText(Name, "TextSearchSettings")) return Producer->TextSearchSettings();
  if (SameText(Name, "Icon")) return Producer->Icon();
  return Producer->GetPrinter();
}

}  // namespace

TClass TscTrpProducerRTTI::RefClass() const { return TrpProducer::StaticClass(); }

// The first match wins, and Rec receives the spelling of the table, not the caller's. For
// "showcanceldialog" the event table and OnSaveText do not match, then kProducerProps does, and
// Rec is filled with "ShowCancelDialog", sdtBoolean and not read-only.
bool TscTrpProducerRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  for (const ProducerEventName& event : kProducerEvents) {
    if (!SameText(Name, event.name)) continue;
    EventToRec(event.name, event.eventID, false, Rec);
    return true;
  }
  // Kept out of the event table because it is described with the flag set to true, where the
  // table's events pass false; GetParams supplies its parameter list.
  if (SameText(Name, "OnSaveText")) {
    EventToRec("OnSaveText", kEventSaveText, true, Rec);
    return true;
  }
  for (const ProducerPropName& prop : kProducerProps) {
    if (!SameText(Name, prop.name)) continue;
    PropToRec(prop.name, prop.type, prop.readOnly, Rec);
    return true;
  }
  for (const ProducerClassProp& prop : kProducerClassProps) {
    if (!SameText(Name, prop.name)) continue;
    ClassPropToRec(prop.name, prop.refClass(), true, Rec);
    return true;
  }
  // Enumerations pass the name of their type as text, since the value itself travels as a plain
  // integer. Methods are found through this same lookup, and CallMethod needs a branch for each
  // one described here.
  if (SameText(Name, "Language")) EnumPropToRec("Language", "TrpLanguageType", true, Rec);
  else if (SameText(Name, "TextFileType")) EnumPropToRec("TextFileType", "TrpFileType", false, Rec);
  else if (SameText(Name, "Cancel")) MethodToRec("Cancel", false, Rec);
  else if (SameText(Name, "SendMail")) MethodToRec("SendMail", false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpProducerRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  // The cast gives null for a null Object as well as for one of another class, so both go to the
  // ancestor.
  auto* producer = dynamic_cast<TrpProducer*>(Object);
  if (producer == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Fills the value and answers true in one step, which lets each Boolean property below be a
  // single return.
  const auto flag = [&](bool Flag) {
    Value.BooleanValue = Flag;
    return true;
  };
  if (SameText(Name, "AllowPrintToArchive")) return flag(producer->AllowPrintToArchive());
  if (SameText(Name, "AllowPrintToFile")) return flag(producer->AllowPrintToFile());
  if (SameText(Name, "EnableProcessMessages")) return flag(producer->EnableProcessMessages());
  if (SameText(Name, "ModalCancelDialog")) return flag(producer->ModalCancelDialog());
  if (SameText(Name, "ModalPreview")) return flag(producer->ModalPreview());
  if (SameText(Name, "SavePrinterSetup")) return flag(producer->SavePrinterSetup());
  if (SameText(Name, "ShowAutoSearchDialog")) return flag(producer->ShowAutoSearchDialog());
  if (SameText(Name, "ShowCancelDialog")) return flag(producer->ShowCancelDialog());
  if (SameText(Name, "ShowPrintDialog")) return flag(producer->ShowPrintDialog());
  if (SameText(Name, "Converted")) return flag(producer->Converted());
  if (SameText(Name, "ConvertedFromPre40")) return flag(producer->ConvertedFromPre40());
  if (SameText(Name, "Printing")) return flag(producer->Printing());
  if (SameText(Name, "Producing")) return flag(producer->Producing());
  if (SameText(Name, "ArchiveFileName")) Value.StringValue = producer->ArchiveFileName();
  else if (SameText(Name, "DeviceType")) Value.StringValue = producer->DeviceType();
  else if (SameText(Name, "TextFileName")) Value.StringValue = producer->TextFileName();
  else if (SameText(Name, "Version")) Value.StringValue = producer->Version();
  else if (SameText(Name, "CurrentPage")) Value.IntegerValue = producer->CurrentPage();
  else if (SameText(Name, "LanguageIndex")) Value.IntegerValue = producer->LanguageIndex();
  else if (SameText(Name, "VersionNo")) Value.IntegerValue = producer->VersionNo();
  // Enumerations travel as 4-byte values.
  else if (SameText(Name, "Language")) Value.IntegerValue = producer->Language();
  else if (SameText(Name, "TextFileType")) Value.IntegerValue = producer->TextFileType();
  else {
    // The table is searched first so that an unknown name reaches the ancestor and not the printer
    // fallback of ProducerClassValue.
    for (const ProducerClassProp& prop : kProducerClassProps) {
      if (!SameText(Name, prop.name)) continue;
      // A null object still counts as found: reading "PreviewForm" while no preview is open yields
      // null and true.
      Value.ObjectValue = ProducerClassValue(producer, Name);
      return true;
    }
    return inherited::GetPropValue(Object, Name, Value);
  }
  return true;
}

// Writes go through the producer's setters, so their rules hold for scripts too. True means that
// the name was recognised, not that the value was taken: setting ShowCancelDialog to false during
// a run leaves the flag as it was, because SetOutputFlag ignores it while printing, and the answer
// is still true. SavePrinterSetup and ShowAutoSearchDialog are stored even then.
bool TscTrpProducerRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* producer = dynamic_cast<TrpProducer*>(Object);
  if (producer == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "AllowPrintToArchive")) producer->SetAllowPrintToArchive(Value.BooleanValue);
  else if (SameText(Name, "AllowPrintToFile")) producer->SetAllowPrintToFile(Value.BooleanValue);
  else if (SameText(Name, "ArchiveFileName")) producer->SetArchiveFileName(Value.StringValue);
  else if (SameText(Name, "DeviceType")) producer->SetDeviceType(Value.StringValue);
  else if (SameText(Name, "Language")) producer->SetLanguage(static_cast<TrpLanguageType>(Value.IntegerValue));
  else if (SameText(Name, "ModalCancelDialog")) producer->SetModalCancelDialog(Value.BooleanValue);
  else if (SameText(Name, "ModalPreview")) producer->SetModalPreview(Value.BooleanValue);
  else if (SameText(Name, "PreviewFormSettings"))
    producer->SetPreviewFormSettings(dynamic_cast<TrpPreviewFormSettings*>(Value.ObjectValue));
  else if (SameText(Name, "ShowCancelDialog")) producer->SetShowCancelDialog(Value.BooleanValue);
  else if (SameText(Name, "ShowPrintDialog")) producer->SetShowPrintDialog(Value.BooleanValue);
  else if (SameText(Name, "TextFileName")) producer->SetTextFileName(Value.StringValue);
  else if (SameText(Name, "TextFileType")) producer->SetTextFileType(static_cast<TrpFileType>(Value.IntegerValue));
  else if (SameText(Name, "TextSearchSettings"))
    producer->SetTextSearchSettings(dynamic_cast<TrpTextSearchSettings*>(Value.ObjectValue));
  else if (SameText(Name, "SavePrinterSetup")) producer->SetSavePrinterSetup(Value.BooleanValue);
  else if (SameText(Name, "ShowAutoSearchDialog")) producer->SetShowAutoSearchDialog(Value.BooleanValue);
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

// Neither method handled here takes arguments, so Params and Flag matter only to the ancestor.
// Cancel runs at once on the calling thread, unlike RequestCancel, which leaves the work to the
// run's own thread.
bool TscTrpProducerRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                    Byte Flag) const {
  auto* producer = dynamic_cast<TrpProducer*>(Object);
  if (producer == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  if (SameText(MethodName, "Cancel")) producer->Cancel();
  else if (SameText(MethodName, "SendMail")) producer->SendMail();
  else return inherited::CallMethod(Object, MethodName, Params, Flag);
  return true;
}

// The caller owns the returned list. Its one parameter bears the name "Text" that the producer's
// event 9 uses, and there it stands for the caller's own string, so a handler can change the line
// being saved.
std::unique_ptr<TscParamList> TscTrpProducerRTTI::GetParams(std::string_view MethodName) const {
  if (!SameText(MethodName, "OnSaveText")) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  params->AddParam("Text", sdtString, nullptr, {}, false, true);
  return params;
}

// The second function undoes the first in reverse order: the resource module is registered first
// and removed last, so it is present for as long as the classes and their descriptor are
// registered. Whatever is added to one function needs its counterpart in the other.
const Unit rpProdUnit = {"rpProd",
                         [] {
                           RegisterResourceModule(kReportResourceModule);
                           RegisterClasses({TrpProducer::StaticClass(), TrpPrinterSetup::StaticClass()});
                           RegisterRTTIClass(&TscTrpProducerRTTI::Class());
                         },
                         [] {
                           UnregisterRTTIClass(&TscTrpProducerRTTI::Class());
                           UnRegisterClasses({TrpProducer::StaticClass(), TrpPrinterSetup::StaticClass()});
                           UnregisterResourceModule(kReportResourceModule);
                         }};
