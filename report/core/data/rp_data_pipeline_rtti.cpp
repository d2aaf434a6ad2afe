/*
 * Lets report scripts describe and use the members of pipelines and fields by name. For a name,
 * GetPropRec gives the kind and type and GetParams the parameters; GetPropValue, SetPropValue or
 * CallMethod then acts on the object itself. Each of these methods tests the names in its own
 * chain, so a member added to one usually needs a branch in the others. An object of another
 * class, or a name a chain does not know, is passed on to the inherited description.
 */
#include "report/core/data/rp_data_pipeline_rtti.h"

#include "platform/classes/components/component.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_master_field_link.h"
#include "report/core/scripting/sc_property_table.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpDataPipelineRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpFieldRTTI)

namespace {

// Pairs the name of an event with the code GetPropRec hands to EventToRec.
struct TscPipelineEvent {
  const char* name;
  Integer code;
};
// Only GetPropRec reads this table; the other methods have no branch for events and leave them to
// the inherited description.
constexpr TscPipelineEvent kPipelineEvents[] = {
    {"OnRecordPositionChange", kPipelineRecordPositionChange},
    {"OnMasterRecordPositionChange", kPipelineMasterRecordPositionChange},
    {"OnTraversal", kPipelineTraversal},
    {"OnGotoBookmark", kPipelineGotoBookmark},
    {"OnDataChange", kPipelineDataChange},
    {"OnFirst", kPipelineFirst},
    {"OnNext", kPipelineNext},
    {"OnPrior", kPipelinePrior},
    {"OnLast", kPipelineLast},
    {"BeforeOpen", kPipelineBeforeOpen},
    {"AfterOpen", kPipelineAfterOpen},
    {"BeforeClose", kPipelineBeforeClose},
    {"AfterClose", kPipelineAfterClose},
};

// Shared by GetPropRec, GetPropValue and SetPropValue, so the three agree on these names. A name
// added here also needs its own test in PipelineFlag.
constexpr const char* kPipelineReadOnlyFlags[] = {"Active",      "BOF",        "DataTraversed", "EOF",
                                                  "FirstRecord", "LastRecord", "NoRecords"};
// GetPropRec and SetPropValue take the counts from this list, but GetPropValue tests each name by
// itself; a new count needs a branch there as well.
constexpr const char* kPipelineCounts[] = {"TraversalCount", "FieldCount", "LinkCount"};

// "FieldValues" is also the default array property, reached by the empty name.
bool IsPipelineFieldValues(std::string_view Name) { return Name.empty() || SameText(Name, "FieldValues"); }

bool PipelineFlag(TrpDataPipeline* Pipeline, std::string_view Name) {
  if (SameText(Name, "Active")) return Pipeline->GetActive();
  if (SameText(Name, "BOF")) return Pipeline->GetBOF();
  if (SameText(Name, "DataTraversed")) return Pipeline->DataTraversed();
  if (SameText(Name, "EOF")) return Pipeline->GetEOF();
  if (SameText(Name, "FirstRecord")) return Pipeline->HasTraversalState(FirstRecord);
  if (SameText(Name, "LastRecord")) return Pipeline->HasTraversalState(LastRecord);
  // Name comes from kPipelineReadOnlyFlags, as GetPropValue checks before calling, so only
  // "NoRecords" is left here. Any other name without a test above would also be answered as
  // "NoRecords".
  return Pipeline->HasTraversalState(NoRecords);
}

}  // namespace

TClass TscTrpDataPipelineRTTI::RefClass() const { return TrpDataPipeline::StaticClass(); }

// Adds to the names the inherited description gives. GetPropRec answers for more names than are
// added here, such as "Links" and "AfterClose".
void TscTrpDataPipelineRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"FieldObjects", "FieldValues", "GetFieldValue", "FirstRecord", "LastRecord", "NoRecords"})
    AddPropName(Names, name);
  for (const char* name : {"IsLinked", "AddLink", "FreeLinks"}) AddMethodName(Names, name);
}

bool TscTrpDataPipelineRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The empty name passes this first test and is handed on as it came, not turned into
  // "FieldValues"; GetParams and CallMethod accept it in the same way.
  if (IsPipelineFieldValues(Name) || ScNameIn(Name, {"FieldObjects", "Fields", "Links"})) ArrayPropToRec(Name, Rec);
  else if (ScNameIn(Name, {"GetFieldValue", "AddLink", "IsLinked", "FreeLinks"})) MethodToRec(Name, true, Rec);
  else if (ScNameIn(Name, kPipelineReadOnlyFlags)) PropToRec(Name, sdtBoolean, true, Rec);
  else if (ScNameIn(Name, {"SkipWhenNoRecords", "Visible"})) PropToRec(Name, sdtBoolean, false, Rec);
  else if (ScNameIn(Name, kPipelineCounts)) PropToRec(Name, sdtInteger, true, Rec);
  else if (SameText(Name, "CurrentField")) ClassPropToRec(Name, TrpField::StaticClass(), true, Rec);
  else if (SameText(Name, "DataView")) ClassPropToRec(Name, TComponent::StaticClass(), true, Rec);
  else if (SameText(Name, "MasterDataPipeline")) ClassPropToRec(Name, TrpDataPipeline::StaticClass(), false, Rec);
  else {
    // Reached when no property or method matched. "OnNext", for example, is recorded with
    // kPipelineNext; a name that is no event either goes to the inherited description.
    for (const TscPipelineEvent& event : kPipelineEvents) {
      if (!SameText(Name, event.name)) continue;
      EventToRec(Name, event.code, false, Rec);
      return true;
    }
    return inherited::GetPropRec(Class, Name, Rec);
  }
  return true;
}

// The order of the AddParam calls fixes the indexes CallMethod uses: the inputs count from 0 and
// Result comes last. For "AddLink" the master pipeline is 0, the two aliases are 1 and 2, and
// Result is 3. Change the order in both methods together.
std::unique_ptr<TscParamList> TscTrpDataPipelineRTTI::GetParams(std::string_view MethodName) const {
  auto params = std::make_unique<TscParamList>();
  if (IsPipelineFieldValues(MethodName) || SameText(MethodName, "GetFieldValue")) {
    params->AddParam("FieldName", sdtString);
    params->AddParam("Result", sdtVariant);
  } else if (SameText(MethodName, "FieldObjects")) {
    params->AddParam("FieldName", sdtString);
    params->AddParam("Result", sdtClass, TrpField::StaticClass());
  } else if (SameText(MethodName, "Fields") || SameText(MethodName, "Links")) {
    // Both take one index and differ only in the class of the result, which the inner test picks.
    params->AddParam("Index", sdtInteger);
    params->AddParam("Result", sdtClass,
                     SameText(MethodName, "Fields") ? TrpField::StaticClass() : TrpMasterFieldLink::StaticClass());
  } else if (SameText(MethodName, "AddLink")) {
    params->AddParam("MasterPipeline", sdtClass, TrpDataPipeline::StaticClass());
    params->AddParam("MasterFieldAlias", sdtString);
    params->AddParam("DetailFieldAlias", sdtString);
    params->AddParam("Result", sdtClass, TrpMasterFieldLink::StaticClass());
  } else if (SameText(MethodName, "IsLinked")) {
    params->AddParam("Result", sdtBoolean);
  } else if (!SameText(MethodName, "FreeLinks")) {
    // "FreeLinks" does not come in here: it has neither parameters nor a result, so it gets the
    // empty list below.
    return inherited::GetParams(MethodName);
  }
  return params;
}

bool TscTrpDataPipelineRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                        Byte Flag) const {
  auto* pipeline = dynamic_cast<TrpDataPipeline*>(Object);
  // Arguments and results both travel in Params, so without it even "FreeLinks", which needs none,
  // goes to the inherited method.
  if (pipeline == nullptr || Params == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  if (IsPipelineFieldValues(MethodName)) {
    // The key is the alias here and the field name in "GetFieldValue": a field named CUSTNO with
    // the alias Customer is reached as Customer here and as CUSTNO there.
    Params->SetParamValue(1, pipeline->FieldValueByAlias(ScParam<std::string>(Params, 0)));
  } else if (SameText(MethodName, "GetFieldValue")) {
    Params->SetParamValue(1, pipeline->GetFieldValue(ScParam<std::string>(Params, 0)));
  } else if (SameText(MethodName, "FieldObjects")) {
    // The explicit TObject* stores the base pointer, the type in which "AddLink" reads its object
    // parameter; without it the type would be deduced as a pointer to the field class.
    Params->SetParamValue<TObject*>(1, pipeline->FieldByAlias(ScParam<std::string>(Params, 0)));
  } else if (SameText(MethodName, "Fields")) {
    Params->SetParamValue<TObject*>(1, pipeline->GetField(ScParam<Integer>(Params, 0)));
  } else if (SameText(MethodName, "Links")) {
    Params->SetParamValue<TObject*>(1, pipeline->GetLink(ScParam<Integer>(Params, 0)));
  } else if (SameText(MethodName, "AddLink")) {
    // A null argument, or an object that is no pipeline, becomes a null master here, and AddLink
    // is called with it all the same.
    auto* master = dynamic_cast<TrpDataPipeline*>(ScParam<TObject*>(Params, 0));
    Params->SetParamValue<TObject*>(
        3, pipeline->AddLink(master, ScParam<std::string>(Params, 1), ScParam<std::string>(Params, 2)));
  } else if (SameText(MethodName, "IsLinked")) {
    // There are no inputs, so Result stands at index 0.
    Params->SetParamValue(0, pipeline->IsLinked());
  } else if (SameText(MethodName, "FreeLinks")) {
    pipeline->FreeLinks();
  } else {
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  }
  return true;
}

bool TscTrpDataPipelineRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* pipeline = dynamic_cast<TrpDataPipeline*>(Object);
  if (pipeline == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Each branch fills the member of Value that fits the type GetPropRec gives for the name:
  // BooleanValue for sdtBoolean, IntegerValue for sdtInteger, ObjectValue for a class. A property
  // whose type changes there must change its member here.
  if (ScNameIn(Name, kPipelineReadOnlyFlags)) Value.BooleanValue = PipelineFlag(pipeline, Name);
  else if (SameText(Name, "SkipWhenNoRecords")) Value.BooleanValue = pipeline->SkipWhenNoRecords();
  else if (SameText(Name, "Visible")) Value.BooleanValue = pipeline->Visible();
  else if (SameText(Name, "TraversalCount")) Value.IntegerValue = pipeline->TraversalCount();
  else if (SameText(Name, "FieldCount")) Value.IntegerValue = pipeline->GetFieldCount();
  else if (SameText(Name, "LinkCount")) Value.IntegerValue = pipeline->GetLinkCount();
  else if (SameText(Name, "CurrentField")) Value.ObjectValue = pipeline->GetCurrentField();
  else if (SameText(Name, "DataView")) Value.ObjectValue = pipeline->GetDataView();
  else if (SameText(Name, "MasterDataPipeline")) Value.ObjectValue = pipeline->MasterDataPipeline();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// Read-only names end with false and are not offered to the inherited description. For
// "MasterDataPipeline" the cast turns an object that is no pipeline into null, so assigning one
// has the same effect as assigning nil.
bool TscTrpDataPipelineRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* pipeline = dynamic_cast<TrpDataPipeline*>(Object);
  if (pipeline == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "SkipWhenNoRecords")) pipeline->SetSkipWhenNoRecords(Value.BooleanValue);
  else if (SameText(Name, "Visible")) pipeline->SetVisible(Value.BooleanValue);
  else if (SameText(Name, "MasterDataPipeline"))
    pipeline->SetMasterDataPipeline(dynamic_cast<TrpDataPipeline*>(Value.ObjectValue));
  else if (ScNameIn(Name, kPipelineReadOnlyFlags) || ScNameIn(Name, kPipelineCounts) ||
           ScNameIn(Name, {"CurrentField", "DataView"}))
    return false;
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

TClass TscTrpFieldRTTI::RefClass() const { return TrpField::StaticClass(); }

// The types given here decide which member of Value GetPropValue fills, so the two chains have to
// change together.
bool TscTrpFieldRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "AsDouble")) PropToRec(Name, sdtDouble, true, Rec);
  else if (SameText(Name, "AsPicture")) ClassPropToRec(Name, TPicture::StaticClass(), true, Rec);
  else if (SameText(Name, "AsString")) PropToRec(Name, sdtString, true, Rec);
  else if (SameText(Name, "IsNull")) PropToRec(Name, sdtBoolean, true, Rec);
  else if (SameText(Name, "DataPipeline")) ClassPropToRec(Name, TrpDataPipeline::StaticClass(), true, Rec);
  else if (SameText(Name, "Value")) PropToRec(Name, sdtVariant, true, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

// The field stores no value: its getters ask the pipeline at each call. A field without a pipeline
// still answers, with 0 for "AsDouble", an empty "AsString", a null "AsPicture" and true for
// "IsNull".
bool TscTrpFieldRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* field = dynamic_cast<TrpField*>(Object);
  if (field == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "AsDouble")) Value.DoubleValue = field->AsDouble();
  else if (SameText(Name, "AsPicture")) Value.ObjectValue = field->AsPicture();
  else if (SameText(Name, "AsString")) Value.StringValue = field->AsString();
  else if (SameText(Name, "IsNull")) Value.BooleanValue = field->IsNull();
  else if (SameText(Name, "DataPipeline")) Value.ObjectValue = field->DataPipeline();
  else if (SameText(Name, "Value")) Value.VariantValue = field->Value();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}
