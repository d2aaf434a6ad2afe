/*
 * Derives short names from class names and finds numbered names for components.
 * GetUniqueComponentName gathers the numbers already used after the prefix, and LowestFreeNumber
 * sorts them and looks for the first gap.
 */
#include "report/core/utilities/rp_name_utils.h"

#include "platform/classes/components/component.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"

std::string ClassNameAfterT(const TObject* Component) { return Component->ClassName().substr(1); }

std::string ClassNameAfterPrefix(const TObject* Component) {
  const std::string& name = Component->ClassName();
  // The length test matters because substr throws when its start lies beyond the end.
  return name.size() <= 3 ? std::string() : name.substr(3);
}

Integer LowestFreeNumber(TStringList* List) {
  List->Sort();
  for (Integer i = 0; i < List->Count(); ++i) {
    // With 1, 2 and 4 in the list, the third position holds 4 instead of 3, so 3 is the answer.
    if (StrToIntDef(List->Strings(i), 0) != i + 1) return i + 1;
  }
  return List->Count() + 1;
}

std::string GetUniqueComponentName(TComponent* Owner, std::string_view Prefix, const TComponent* Component) {
  if (Owner == nullptr) return std::string(Prefix);
  TStringList numbers;
  for (Integer i = 0; i < Owner->ComponentCount(); ++i) {
    const TComponent* other = Owner->Components(i);
    // Component itself is passed over, so the number it already carries counts as free.
    if (other == Component || !other->InheritsFrom(Component->ClassType())) continue;
    const std::string& name = other->Name();
    if (name.size() <= Prefix.size() || CompareText(name.substr(0, Prefix.size()), Prefix) != 0) continue;
    const Integer number = StrToIntDef(std::string_view(name).substr(Prefix.size()), 0);
    // A rest that is no number reads as 0 and reserves nothing: with prefix "Label", "LabelX" is
    // ignored.
    if (number > 0) numbers.Add(Format("%8d", {number}));
  }
  return std::string(Prefix) + IntToStr(LowestFreeNumber(&numbers));
}
