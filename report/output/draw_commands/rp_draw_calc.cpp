/*
 * Adds a calculation kind to a text command. For the page-count and page-set kinds, asking whether
 * the command is pending also rewrites its text from the page it stands on.
 */
#include "report/output/draw_commands/rp_draw_calc.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_page.h"
#include "report/core/utilities/rp_system_variables.h"

PR_PUBLISH(TrpDrawCalc) { p.Property("CalcType", &TrpDrawCalc::CalcType, &TrpDrawCalc::SetCalcType).Default(ctDate); }

void TrpDrawCalc::Assign(TPersistent* Source) {
  TrpDrawText::Assign(Source);
  if (const auto* other = dynamic_cast<const TrpDrawCalc*>(Source)) calcType_ = other->calcType_;
}

bool TrpDrawCalc::IsLookAheadPending() {
  const TrpPage* page = Page();
  // Without a page, or for another kind, the text stays as it is.
  if (page == nullptr || (calcType_ != ctPageCount && calcType_ != ctPageSet && calcType_ != ctPageSetDesc))
    return false;
  std::string text = Text();
  FormatSystemVariable(CalcTypeToVarType(calcType_), page->PageNo(), page->PageCount(), page->PrintDateTime(),
                       page->LanguageIndex(), true, text);
  SetText(text);
  return true;
}
