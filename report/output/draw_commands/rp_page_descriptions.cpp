/*
 * Lets scripts read and change draw commands and pages by name. Each description answers for its
 * own names, compared without regard to case, and hands the others to the class it inherits from.
 * A name therefore has to be spelled alike in the methods that handle it: the record gives its
 * type, and the value or call methods do the work. For page methods, GetParams also fixes the
 * parameter positions that CallMethod reads and writes.
 */
#include "report/output/draw_commands/rp_page_descriptions.h"

#include "platform/core/strings/ansi_strings.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/output/draw_commands/rp_draw_text.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpDrawCommandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpPageRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpDrawTextRTTI)

TClass TscTrpDrawCommandRTTI::RefClass() const { return TrpDrawCommand::StaticClass(); }

// Describes a property by class alone, without an object. The Boolean passed to PropToRec marks a
// read-only property, so it has to agree with what SetPropValue accepts.
bool TscTrpDrawCommandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "Page")) ClassPropToRec("Page", TrpPage::StaticClass(), false, Rec);
  else if (SameText(Name, "Clickable")) PropToRec("Clickable", sdtBoolean, true, Rec);
  else if (SameText(Name, "RedrawPage")) PropToRec("RedrawPage", sdtBoolean, false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpDrawCommandRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* command = dynamic_cast<TrpDrawCommand*>(Object);
  // An object that is not a draw command cannot answer these names, so even "Page" goes to the
  // inherited lookup.
  if (command == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "Page")) Value.ObjectValue = command->Page();
  else if (SameText(Name, "Clickable")) Value.BooleanValue = command->Clickable();
  else if (SameText(Name, "RedrawPage")) Value.BooleanValue = command->RedrawPage();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTrpDrawCommandRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* command = dynamic_cast<TrpDrawCommand*>(Object);
  if (command == nullptr) return inherited::SetPropValue(Object, Name, Value);
  // The cast turns an object that is not a page into nullptr, and SetPage is still called with it.
  if (SameText(Name, "Page")) command->SetPage(dynamic_cast<TrpPage*>(Value.ObjectValue));
  else if (SameText(Name, "RedrawPage")) command->SetRedrawPage(Value.BooleanValue);
  else if (SameText(Name, "Clickable")) return false;
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

TClass TscTrpPageRTTI::RefClass() const { return TrpPage::StaticClass(); }

// The inherited names come first, then the page's own. DrawCommands is listed as a method although
// GetPropRec describes it as an array property, because its elements are fetched through
// CallMethod.
void TscTrpPageRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "DrawCommandCount");
  AddMethodName(Names, "DrawCommands");
  AddMethodName(Names, "RemoveDrawCommand");
}

bool TscTrpPageRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "DrawCommandCount")) PropToRec("DrawCommandCount", sdtInteger, true, Rec);
  else if (SameText(Name, "DrawCommands")) ArrayPropToRec("DrawCommands", Rec);
  else if (SameText(Name, "RemoveDrawCommand")) MethodToRec("RemoveDrawCommand", true, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpPageRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* page = dynamic_cast<TrpPage*>(Object);
  // The count is the one value read here. The array and the method need parameters and are served
  // by CallMethod.
  if (page == nullptr || !SameText(Name, "DrawCommandCount")) return inherited::GetPropValue(Object, Name, Value);
  Value.IntegerValue = page->GetDrawCommandCount();
  return true;
}

bool TscTrpPageRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                Byte Flag) const {
  auto* page = dynamic_cast<TrpPage*>(Object);
  if (page == nullptr || Params == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  if (SameText(MethodName, "DrawCommands")) {
    // Starts out of range, so an index that is never filled in is refused by the check below.
    Integer index = -1;
    Params->GetParamValue(0, index);
    // With 3 commands the indexes 0 to 2 are valid; -1 or 3 returns false and leaves the result
    // parameter unset.
    if (index < 0 || index >= page->GetDrawCommandCount()) return false;
    Params->SetParamValue<TObject*>(1, page->GetDrawCommands(index));
    return true;
  }
  if (SameText(MethodName, "RemoveDrawCommand")) {
    TObject* command = nullptr;
    Params->GetParamValue(0, command);
    // True reports that the call was handled, not that a command was removed: an object of another
    // class reaches the page as nullptr.
    page->RemoveDrawCommand(dynamic_cast<TrpDrawCommand*>(command));
    return true;
  }
  return inherited::CallMethod(Object, MethodName, Params, Flag);
}

// The order matters: CallMethod takes Index from position 0 and puts Result at position 1. The
// caller owns the returned list.
std::unique_ptr<TscParamList> TscTrpPageRTTI::GetParams(std::string_view MethodName) const {
  auto params = std::make_unique<TscParamList>();
  if (SameText(MethodName, "DrawCommands")) {
    params->AddParam("Index", sdtInteger);
    params->AddParam("Result", sdtClass, TrpDrawCommand::StaticClass());
  } else if (SameText(MethodName, "RemoveDrawCommand")) {
    params->AddParam("aDrawCommand", sdtClass, TObject::StaticClass());
  } else {
    return inherited::GetParams(MethodName);
  }
  return params;
}

// Adds no properties of its own; a text command answers scripts with those of
// TscTrpDrawCommandRTTI.
TClass TscTrpDrawTextRTTI::RefClass() const { return TrpDrawText::StaticClass(); }
