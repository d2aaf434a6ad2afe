/*
 * Keeps the engine's shared run state and passes page events on to the report and other listeners.
 */
#include "report/core/reports/rp_custom_engine.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"

PR_IMPLEMENT_CLASS(TrpCustomEngine)

TrpCustomEngine::TrpCustomEngine(TComponent* Report)
    : TrpCacheable(Report), report_(dynamic_cast<TrpCustomReport*>(Report)), page_(NewObject<TrpPage>(nullptr)) {}

// Defined here, where TrpPage is complete; the header only declares it.
TrpCustomEngine::~TrpCustomEngine() = default;

void TrpCustomEngine::AfterConstruction() {
  TrpCacheable::AfterConstruction();
  // Reset is abstract here, so the constructor could not reach the derived engine's version.
  Reset();
}

void TrpCustomEngine::SetPrintPosition(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  printLeft_ = Left;
  printTop_ = Top;
  printRight_ = Right;
  printBottom_ = Bottom;
}

void TrpCustomEngine::ResetPrintPositionLeft() { printLeft_ = page_->GetPageDef()->mmMarginLeft(); }

void TrpCustomEngine::DoPageComplete() {
  OnPageComplete(this);
  SendEventNotify(this, kEventPageComplete, nullptr);
}

void TrpCustomEngine::DoPageEnding() { OnPageEnding(this); }

// The count goes by reference: a handler that leaves it alone keeps the previous value.
void TrpCustomEngine::UpdateCachedPageCount() { OnPageCountRequest(this, cachedPageCount_); }
