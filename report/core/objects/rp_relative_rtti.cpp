/*
 * Gives scripts access by name to a relative's parent, place, child counts and child flags.
 * GetPropRec describes a property's type and whether it can be written, while GetPropValue and
 * SetPropValue do the work on the object through its own methods, so script writes keep the parent
 * and child lists in step. Unknown names go on to the inherited description.
 */
#include "report/core/objects/rp_relative_rtti.h"

#include "platform/core/strings/ansi_strings.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/scripting/sc_rtti_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpRelativeRTTI)

TClass TscTrpRelativeRTTI::RefClass() const { return TrpRelative::StaticClass(); }

bool TscTrpRelativeRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The boolean argument marks a property read-only. It must agree with SetPropValue: the names
  // given true here are those it refuses.
  if (SameText(Name, "Parent")) ClassPropToRec("Parent", TrpRelative::StaticClass(), false, Rec);
  else if (SameText(Name, "FreeingChildren")) PropToRec("FreeingChildren", sdtBoolean, true, Rec);
  else if (SameText(Name, "OrderedChildren")) PropToRec("OrderedChildren", sdtBoolean, true, Rec);
  else if (SameText(Name, "ChildType")) PropToRec("ChildType", sdtInteger, false, Rec);
  else if (SameText(Name, "Position")) PropToRec("Position", sdtInteger, false, Rec);
  else if (SameText(Name, "AllChildCount")) PropToRec("AllChildCount", sdtInteger, true, Rec);
  else if (SameText(Name, "ChildCount")) PropToRec("ChildCount", sdtInteger, true, Rec);
  else if (SameText(Name, "Index")) PropToRec("Index", sdtInteger, true, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpRelativeRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* relative = dynamic_cast<TrpRelative*>(Object);
  if (relative == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // The value goes into the field that matches the type declared in GetPropRec. AllChildCount is
  // virtual and may differ from ChildCount in a descendant; Index and Position give the same
  // number, -1 without a parent.
  if (SameText(Name, "AllChildCount")) Value.IntegerValue = relative->GetAllChildCount();
  else if (SameText(Name, "ChildCount")) Value.IntegerValue = relative->ChildCount();
  else if (SameText(Name, "ChildType")) Value.IntegerValue = relative->ChildType();
  else if (SameText(Name, "FreeingChildren")) Value.BooleanValue = relative->FreeingChildren();
  else if (SameText(Name, "Index")) Value.IntegerValue = relative->Index();
  else if (SameText(Name, "OrderedChildren")) Value.BooleanValue = relative->OrderedChildren();
  else if (SameText(Name, "Parent")) Value.ObjectValue = relative->Parent();
  else if (SameText(Name, "Position")) Value.IntegerValue = relative->Position();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTrpRelativeRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* relative = dynamic_cast<TrpRelative*>(Object);
  if (relative == nullptr) return inherited::SetPropValue(Object, Name, Value);
  // Writing ChildType takes the object out of its parent's list and adds it again, which by
  // default puts it last. A Parent value that is nil or no relative detaches the object. Position
  // is clamped: with three children, writing 5 moves the object to 2. Read-only names answer false
  // here without asking the inherited description.
  if (SameText(Name, "ChildType")) relative->SetChildType(Value.IntegerValue);
  else if (SameText(Name, "Parent")) relative->SetParent(dynamic_cast<TrpRelative*>(Value.ObjectValue));
  else if (SameText(Name, "Position")) relative->SetPosition(Value.IntegerValue);
  else if (SameText(Name, "AllChildCount") || SameText(Name, "ChildCount") || SameText(Name, "Index") ||
           SameText(Name, "FreeingChildren") || SameText(Name, "OrderedChildren"))
    return false;
  else return inherited::SetPropValue(Object, Name, Value);
  // True says the name was handled, not that something changed: an object whose HasParent is false
  // ignores writes to Parent and ChildType.
  return true;
}

const Unit rpRelativeRTTIUnit = {"rpRelativeRTTI", [] { RegisterRTTIClass(&TscTrpRelativeRTTI::Class()); },
                                 [] { UnregisterRTTIClass(&TscTrpRelativeRTTI::Class()); }};
