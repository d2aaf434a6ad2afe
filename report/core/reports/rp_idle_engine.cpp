/*
 * Answers for a report that generates no pages: a page count of zero clears everything through
 * Reset, and another count is only stored.
 */
#include "report/core/reports/rp_idle_engine.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"

PR_IMPLEMENT_CLASS(TrpIdleEngine)

Integer TrpIdleEngine::GetPageBottom() {
  const TrpPageDef* def = GetPage()->GetPageDef();
  // With a height of 297000 and a margin of 10000 this is 287000.
  return def->mmHeight() - def->mmMarginBottom();
}

void TrpIdleEngine::Reset() {
  SetAbsolutePageNo(0);
  SetAbsolutePageCount(0);
  SetState(0);
  SetPrintState(0);
}

void TrpIdleEngine::SetPageCount(Integer Value) {
  if (Value != 0) {
    SetAbsolutePageCount(Value);
    return;
  }
  Reset();
}
