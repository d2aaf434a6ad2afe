/*
 * Gives a system variable's text its kind and refills page numbers from the command's page. Two
 * helpers sort the kinds: dates and times get a loose comparison, page numbers count as look-ahead
 * values. IsLookAheadPending does the refilling itself and writes the result through SetText, so
 * calling it changes the command.
 */
#include "report/output/draw_commands/rp_draw_var.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/variant/variant.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/scripting/sc_rtti.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/pages/rp_page.h"
#include "report/core/utilities/rp_system_variables.h"

PR_PUBLISH(TrpDrawVar) { p.Property("VarType", &TrpDrawVar::VarType, &TrpDrawVar::SetVarType).Default(vtDate); }

namespace {

bool DrawVarIsDateOrTime(TrpVarType VarType) {
  return VarType == vtDate || VarType == vtDateTime || VarType == vtPrintDateTime || VarType == vtTime;
}

bool DrawVarIsPageNumber(TrpVarType VarType) {
  return VarType == vtPageCount || VarType == vtPageSet || VarType == vtPageSetDesc || VarType == vtPageNo ||
         VarType == vtPageNoDesc;
}

}  // namespace

void TrpDrawVar::Assign(TPersistent* Source) {
  TrpDrawText::Assign(Source);
  // A source of another class gives only its text part, and varType_ keeps its value.
  if (const auto* other = dynamic_cast<const TrpDrawVar*>(Source)) varType_ = other->varType_;
}

bool TrpDrawVar::IsEqual(const TrpDrawCommand* Other) const {
  const auto* other = dynamic_cast<const TrpDrawVar*>(Other);
  // Tested before the base comparison, so neither the texts nor the exact kinds matter: a vtDate
  // equals a vtTime.
  if (DrawVarIsDateOrTime(varType_) && other != nullptr && DrawVarIsDateOrTime(other->varType_)) return true;
  return TrpDrawText::IsEqual(Other) && other != nullptr && varType_ == other->varType_;
}

bool TrpDrawVar::IsLookAhead() const { return DrawVarIsPageNumber(varType_); }

bool TrpDrawVar::IsLookAheadPending() {
  const TrpPage* page = Page();
  if (page == nullptr || !DrawVarIsPageNumber(varType_)) return false;
  TComponent* component = TextComponent();
  // Only these two kinds are plain integers that a display format can take: on page 3 a vtPageNo
  // formats the number 3.
  if (component != nullptr && (varType_ == vtPageCount || varType_ == vtPageNo)) {
    TscValue format;
    if (TscRTTIClass description = GetRTTI(component->ClassType()))
      description->GetPropValue(component, "DisplayFormat", format);
    const Integer number = varType_ == vtPageCount ? page->PageCount() : page->PageNo();
    SetText(FormatDisplayValue(format.StringValue, dtInteger, Variant(number)));
    return true;
  }
  // Starts from the current text, which stays where the formatter changes nothing.
  std::string text = Text();
  FormatSystemVariable(varType_, page->PageNo(), page->PageCount(), page->PrintDateTime(), page->LanguageIndex(), true,
                       text);
  SetText(text);
  return true;
}
