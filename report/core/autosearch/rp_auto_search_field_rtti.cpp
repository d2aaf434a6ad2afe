/*
 * Describes the members of TrpAutoSearchField that scripts may use beyond the inherited ones, and
 * carries out the script's access to them. GetPropList names the members, GetPropRec gives the
 * type of each, and GetPropValue, CallMethod and GetParams do the reading and calling. A member
 * added here must be handled consistently in these routines, because each matches names on its
 * own. Whatever a routine does not recognise it passes to the inherited description.
 */
#include "report/core/autosearch/rp_auto_search_field_rtti.h"

#include "platform/core/strings/ansi_strings.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/scripting/sc_property_table.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpAutoSearchFieldRTTI)

TClass TscTrpAutoSearchFieldRTTI::RefClass() const { return TrpAutoSearchField::StaticClass(); }

void TscTrpAutoSearchFieldRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddMethodName(Names, "DisableCriteria");
  for (const char* name : {"DataView", "Value", "Values", "ValueCount"}) AddPropName(Names, name);
}

// Names are compared without regard to case, so "valuecount" finds "ValueCount". Rec is filled by
// whichever branch matches first.
bool TscTrpAutoSearchFieldRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "DataView")) ClassPropToRec("DataView", TComponent::StaticClass(), true, Rec);
  else if (SameText(Name, "Value")) PropToRec(Name, sdtVariant, true, Rec);
  else if (SameText(Name, "Values")) ArrayPropToRec("Values", Rec);
  else if (SameText(Name, "ValueCount")) PropToRec(Name, sdtInteger, true, Rec);
  else if (SameText(Name, "DisableCriteria")) MethodToRec(Name, false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpAutoSearchFieldRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                           Byte Flag) const {
  auto* field = dynamic_cast<TrpAutoSearchField*>(Object);
  if (field == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  // "Values" needs an index, so it is answered here and not in GetPropValue: a script's Values[1]
  // arrives with 1 as parameter 0, laid out as GetParams describes.
  if (SameText(MethodName, "Values")) ScSetResult<Variant>(Params, field->GetValues(ScParam<Integer>(Params, 0)));
  else if (SameText(MethodName, "DisableCriteria")) field->DisableCriteria();
  else return inherited::CallMethod(Object, MethodName, Params, Flag);
  return true;
}

std::unique_ptr<TscParamList> TscTrpAutoSearchFieldRTTI::GetParams(std::string_view MethodName) const {
  if (SameText(MethodName, "Values")) return ScIndexedParams(sdtVariant);
  return inherited::GetParams(MethodName);
}

bool TscTrpAutoSearchFieldRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* field = dynamic_cast<TrpAutoSearchField*>(Object);
  if (field == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Each result goes into the member of Value that fits the type declared in GetPropRec; the two
  // must stay in step.
  if (SameText(Name, "DataView")) Value.ObjectValue = field->DataView();
  else if (SameText(Name, "Value")) Value.VariantValue = field->GetValue();
  else if (SameText(Name, "ValueCount")) Value.IntegerValue = field->GetValueCount();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}
