/*
 * Lets a script work with templates by name: ask what a property or method is, read it, assign it
 * or call it. Each lookup tests the names it knows without regard to case and hands any other name
 * to the inherited version, so reading "Offset" through TscTrpReportTemplateRTTI climbs two levels
 * to TscTrpCustomTemplateRTTI. Where an object is involved it is cast first, and one of another
 * class takes the same way up. The record, read and write methods each spell out the properties
 * and have to agree, while the methods of TrpTemplate share one table.
 */
#include "report/core/templates/rp_template_rtti.h"

#include <array>

#include "platform/classes/components/component.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/templates/rp_report_template.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpTemplateDBSettingsRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpCustomTemplateRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpTemplateRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpReportTemplateRTTI)

namespace {

using TemplateCall = void (TrpTemplate::*)();

// Pairs the name a script uses with the member function run for it. The pointer type admits just
// functions of TrpTemplate without parameters or result, so a method that needs arguments cannot
// join the table.
struct TemplateMethodEntry {
  const char* name;
  TemplateCall call;
};

// The listing, the record and the call all draw on these rows, so a new row makes a method
// available in all three. The count has to follow the rows: one row too many does not compile, and
// one too few would leave an entry with a null name for FindTemplateMethod to compare.
constexpr std::array<TemplateMethodEntry, 5> kTemplateMethods = {{
    {"LoadFromDatabase", &TrpTemplate::LoadFromDatabase},
    {"LoadFromFile", &TrpTemplate::LoadFromFile},
    {"New", &TrpTemplate::New},
    {"SaveToDatabase", &TrpTemplate::SaveToDatabase},
    {"SaveToFile", &TrpTemplate::SaveToFile},
}};

// Gives the row that matches apart from case, or null, which callers take as the sign to ask the
// inherited description. The pointer leads into the constant table, so it stays valid and is not
// to be freed.
const TemplateMethodEntry* FindTemplateMethod(std::string_view Name) {
  for (const TemplateMethodEntry& entry : kTemplateMethods)
    if (SameText(Name, entry.name)) return &entry;
  return nullptr;
}

// Groups the three text properties because they share one kind of record. GetPropRec passes their
// name on as the caller spelled it, so "namefield" reaches PropToRec in that form, while
// "folderid" becomes "FolderID".
bool TemplateDBStringName(std::string_view Name) {
  return SameText(Name, "Name") || SameText(Name, "NameField") || SameText(Name, "TemplateField");
}

}  // namespace

TClass TscTrpTemplateDBSettingsRTTI::RefClass() const { return TrpTemplateDBSettings::StaticClass(); }

void TscTrpTemplateDBSettingsRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "FolderID");
}

// Decides by the name alone; Class is merely passed on to the inherited version. The boolean is
// false for all five properties, in step with SetPropValue, which has a branch for each.
bool TscTrpTemplateDBSettingsRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "DataPipeline")) ClassPropToRec("DataPipeline", TrpDataPipeline::StaticClass(), false, Rec);
  else if (SameText(Name, "FolderID")) PropToRec("FolderID", sdtInteger, false, Rec);
  else if (TemplateDBStringName(Name)) PropToRec(Name, sdtString, false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

// Fills the member of Value that fits the kind GetPropRec reports for the name, such as
// IntegerValue for "FolderID", recorded as sdtInteger. The two must change together, since nothing
// here checks one against the other.
bool TscTrpTemplateDBSettingsRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* settings = dynamic_cast<TrpTemplateDBSettings*>(Object);
  if (settings == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "DataPipeline")) Value.ObjectValue = settings->DataPipeline();
  else if (SameText(Name, "FolderID")) Value.IntegerValue = settings->FolderID();
  else if (SameText(Name, "Name")) Value.StringValue = settings->Name();
  else if (SameText(Name, "NameField")) Value.StringValue = settings->NameField();
  else if (SameText(Name, "TemplateField")) Value.StringValue = settings->TemplateField();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTrpTemplateDBSettingsRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* settings = dynamic_cast<TrpTemplateDBSettings*>(Object);
  // A null object fails the cast as well, so it too goes to the inherited version and no setter
  // runs.
  if (settings == nullptr) return inherited::SetPropValue(Object, Name, Value);
  // The value arrives as a plain object. Null, or an object that is no TrpDataPipeline, reaches
  // the setter as null, and the method still returns true.
  if (SameText(Name, "DataPipeline")) settings->SetDataPipeline(dynamic_cast<TrpDataPipeline*>(Value.ObjectValue));
  else if (SameText(Name, "FolderID")) settings->SetFolderID(Value.IntegerValue);
  else if (SameText(Name, "Name")) settings->SetName(Value.StringValue);
  else if (SameText(Name, "NameField")) settings->SetNameField(Value.StringValue);
  else if (SameText(Name, "TemplateField")) settings->SetTemplateField(Value.StringValue);
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

TClass TscTrpCustomTemplateRTTI::RefClass() const { return TrpCustomTemplate::StaticClass(); }

// The boolean is true for "DatabaseSettings", "Description" and "Owner", the three that
// SetPropValue has no branch for. Enumerations are recorded by type name, so "TrpFormatType" and
// "TrpSaveToType" have to stay the names that rp_enum_types.cpp registers if a lookup in that list
// is to find them.
bool TscTrpCustomTemplateRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "DatabaseSettings"))
    ClassPropToRec("DatabaseSettings", TrpTemplateDBSettings::StaticClass(), true, Rec);
  else if (SameText(Name, "Description")) PropToRec("Description", sdtString, true, Rec);
  else if (SameText(Name, "FileName")) PropToRec("FileName", sdtString, false, Rec);
  else if (SameText(Name, "Format")) EnumPropToRec("Format", "TrpFormatType", false, Rec);
  else if (SameText(Name, "Offset")) PropToRec("Offset", sdtInteger, false, Rec);
  else if (SameText(Name, "Owner")) ClassPropToRec("Owner", TComponent::StaticClass(), true, Rec);
  else if (SameText(Name, "SaveTo")) EnumPropToRec("SaveTo", "TrpSaveToType", false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpCustomTemplateRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* custom = dynamic_cast<TrpCustomTemplate*>(Object);
  if (custom == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Hands out the settings object itself, so a script changes a setting through
  // TscTrpTemplateDBSettingsRTTI and not by assigning this property.
  if (SameText(Name, "DatabaseSettings")) Value.ObjectValue = custom->DatabaseSettings();
  else if (SameText(Name, "Description")) Value.StringValue = custom->GetDescription();
  else if (SameText(Name, "FileName")) Value.StringValue = custom->FileName();
  else if (SameText(Name, "Format")) Value.EnumValue = custom->Format();
  else if (SameText(Name, "Offset")) Value.IntegerValue = custom->Offset();
  else if (SameText(Name, "Owner")) Value.ObjectValue = custom->Owner();
  else if (SameText(Name, "SaveTo")) Value.EnumValue = custom->SaveTo();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTrpCustomTemplateRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* custom = dynamic_cast<TrpCustomTemplate*>(Object);
  if (custom == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "FileName")) custom->SetFileName(Value.StringValue);
  else if (SameText(Name, "Format")) custom->SetFormat(static_cast<TrpFormatType>(Value.EnumValue));
  else if (SameText(Name, "Offset")) custom->SetOffset(Value.IntegerValue);
  else if (SameText(Name, "SaveTo")) custom->SetSaveTo(static_cast<TrpSaveToType>(Value.EnumValue));
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

TClass TscTrpTemplateRTTI::RefClass() const { return TrpTemplate::StaticClass(); }

// Adds the method names from the table after the inherited names; the four properties of this
// level are not added here.
void TscTrpTemplateRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const TemplateMethodEntry& entry : kTemplateMethods) AddMethodName(Names, entry.name);
}

// A name gets a method record here exactly when CallMethod can find it, because both search the
// same table.
bool TscTrpTemplateRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "FileExtension") || SameText(Name, "FileFilter")) PropToRec(Name, sdtString, false, Rec);
  else if (SameText(Name, "Root")) ClassPropToRec("Root", TComponent::StaticClass(), true, Rec);
  else if (SameText(Name, "ReadOnly")) PropToRec("ReadOnly", sdtBoolean, true, Rec);
  else if (FindTemplateMethod(Name) != nullptr) MethodToRec(Name, false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpTemplateRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                    Byte Flag) const {
  auto* templ = dynamic_cast<TrpTemplate*>(Object);
  const TemplateMethodEntry* entry = FindTemplateMethod(MethodName);
  // Both the object's class and the name must match before anything runs. Params and Flag serve
  // the inherited version alone: the five methods take no arguments, so whatever a script passes
  // to them is ignored.
  if (templ == nullptr || entry == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  (templ->*entry->call)();
  return true;
}

bool TscTrpTemplateRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* templ = dynamic_cast<TrpTemplate*>(Object);
  if (templ == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "FileExtension")) Value.StringValue = templ->FileExtension();
  else if (SameText(Name, "FileFilter")) Value.StringValue = templ->FileFilter();
  else if (SameText(Name, "Root")) Value.ObjectValue = templ->Root();
  else if (SameText(Name, "ReadOnly")) Value.BooleanValue = templ->GetReadOnly();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTrpTemplateRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* templ = dynamic_cast<TrpTemplate*>(Object);
  if (templ == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "FileExtension")) templ->SetFileExtension(Value.StringValue);
  else if (SameText(Name, "FileFilter")) templ->SetFileFilter(Value.StringValue);
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

TClass TscTrpReportTemplateRTTI::RefClass() const { return TrpReportTemplate::StaticClass(); }

bool TscTrpReportTemplateRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (!SameText(Name, "Report")) return inherited::GetPropRec(Class, Name, Rec);
  ClassPropToRec("Report", TComponent::StaticClass(), true, Rec);
  return true;
}

// Tests object and name together, as there is one property. The class has no SetPropValue of its
// own, so an assignment to "Report" passes through both template levels, neither of which has a
// branch for it.
bool TscTrpReportTemplateRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* templ = dynamic_cast<TrpReportTemplate*>(Object);
  if (templ == nullptr || !SameText(Name, "Report")) return inherited::GetPropValue(Object, Name, Value);
  Value.ObjectValue = templ->Report();
  return true;
}
