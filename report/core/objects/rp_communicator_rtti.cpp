/*
 * Lets scripts describe, read and write a communicator's UserName by name. The three overrides
 * each answer for that one name, compared without regard to case, and pass everything else to the
 * inherited description; the unit at the end puts the description into the registry and takes it
 * out again.
 */
#include "report/core/objects/rp_communicator_rtti.h"

#include "platform/core/strings/ansi_strings.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/scripting/sc_rtti_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCommunicatorRTTI)

TClass TscTrpCommunicatorRTTI::RefClass() const { return TrpCommunicator::StaticClass(); }

bool TscTrpCommunicatorRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (!SameText(Name, "UserName")) return inherited::GetPropRec(Class, Name, Rec);
  PropToRec("UserName", sdtString, false, Rec);
  return true;
}

bool TscTrpCommunicatorRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* communicator = dynamic_cast<TrpCommunicator*>(Object);
  // An object of another class takes the same way out as an unknown name, so the cast result is
  // not used below unless it is non-null.
  if (communicator == nullptr || !SameText(Name, "UserName")) return inherited::GetPropValue(Object, Name, Value);
  Value.StringValue = communicator->GetUserName();
  return true;
}

bool TscTrpCommunicatorRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* communicator = dynamic_cast<TrpCommunicator*>(Object);
  if (communicator == nullptr || !SameText(Name, "UserName")) return inherited::SetPropValue(Object, Name, Value);
  communicator->SetUserName(Value.StringValue);
  return true;
}

const Unit rpCommUnit = {"rpComm", [] { RegisterRTTIClass(&TscTrpCommunicatorRTTI::Class()); },
                         [] { UnregisterRTTIClass(&TscTrpCommunicatorRTTI::Class()); }};
