/*
 * Places the bands that belong to no group: header, footer and title can skip themselves in
 * CheckPrintConditions, while the footers and the summary choose their place in CalcPrintPosition.
 * A band ends the page by setting OutOfSpace; title and summary remember in newPageDone_ that
 * NewPage has been served, so their next round goes on instead of breaking again. They also mark
 * the engine's state, and the page bands read the summary's mark in the first pass to recognise
 * the last page.
 */
#include "report/core/bands/rp_page_bands.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/types/rp_messages.h"

PR_PUBLISH(TrpPageBand) {
  p.Property("PrintOnFirstPage", &TrpPageBand::PrintOnFirstPage, &TrpPageBand::SetPrintOnFirstPage).Default(true);
  p.Property("PrintOnLastPage", &TrpPageBand::PrintOnLastPage, &TrpPageBand::SetPrintOnLastPage).Default(true);
}
PR_PUBLISH(TrpReportBand) { p.Property("NewPage", &TrpReportBand::NewPage, &TrpReportBand::SetNewPage).Default(false); }
PR_IMPLEMENT_CLASS(TrpBasicBand)
PR_IMPLEMENT_CLASS(TrpHeaderBand)
PR_IMPLEMENT_CLASS(TrpFooterBand)
PR_IMPLEMENT_CLASS(TrpTitleBand)
PR_IMPLEMENT_CLASS(TrpSummaryBand)
PR_IMPLEMENT_CLASS(TrpColumnHeaderBand)
PR_IMPLEMENT_CLASS(TrpColumnFooterBand)

namespace {

// Engine state values of the report bands.
constexpr Word kPageBandsTitleState = 16;
constexpr Word kPageBandsSummaryState = 32;
constexpr std::size_t kReportBandNewPageDoneByte = 18;

}  // namespace

// --- basic band ----------------------------------------------------------------------------------

std::string TrpBasicBand::GetDefaultCaption() const { return LoadMessageText(CaptionIndex()); }
// Padding to eight places makes ranks sort as text in number order: 9 stays before 10, which bare
// digits would reverse.
std::string TrpBasicBand::GetRank() const { return Format("%8d", {RankNumber()}); }
std::string TrpBasicBand::GetDefaultUserName() { return FixedUserName(); }

Integer TrpBasicBand::PagePrintableBottom() const {
  TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr) return 0;
  const TrpPageDef* def = engine->GetPage()->GetPageDef();
  return def->mmHeight() - def->mmMarginBottom();
}

// --- page bands ----------------------------------------------------------------------------------

void TrpPageBand::SetOption(bool& Field, bool Value) {
  if (Report() == nullptr || Field == Value) return;
  Field = Value;
  Report()->ResetPrintState();
  Change();
}

void TrpPageBand::SetPrintOnFirstPage(bool Value) { SetOption(printOnFirstPage_, Value); }
void TrpPageBand::SetPrintOnLastPage(bool Value) { SetOption(printOnLastPage_, Value); }

void TrpPageBand::CheckPrintConditions() {
  TrpCustomEngine* engine = ReportEngine();
  if (Report() == nullptr || engine == nullptr) {
    SetGenerationComplete(true);
    return;
  }
  if (!printOnFirstPage_ && engine->GetPageNo() == 1) SetGenerationComplete(true);
  if (printOnLastPage_) return;
  const Word state = engine->State();
  // The first pass has no final page count to compare with, so it relies on the report being
  // complete or on the state set by TrpSummaryBand::CheckPrintConditions. The second pass compares
  // numbers: page 5 of 5 is skipped, page 4 is not.
  if ((state & kEngineFirstPass) != 0) {
    if (engine->ReportComplete() || (state & kPageBandsSummaryState) != 0) SetGenerationComplete(true);
  } else if ((state & kEngineSecondPass) != 0 && engine->GetPageNo() == engine->GetPageCount()) {
    SetGenerationComplete(true);
  }
}

TrpHeaderBand::TrpHeaderBand(TComponent* AOwner) : TrpPageBand(AOwner) { SetCaptionIndex(193); }

TrpFooterBand::TrpFooterBand(TComponent* AOwner) : TrpPageBand(AOwner) { SetCaptionIndex(190); }

void TrpFooterBand::CalcPrintPosition() {
  TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr) return;
  // Measured up from the printable bottom: at 287000, a footer 13000 high starts at 274000 and
  // ends exactly on the margin.
  SetPageBottom(PagePrintableBottom());
  SetStartingPosition(GetPageBottom() - mmHeight());
  SetPrintRect(TRect{engine->PrintPositionLeft(), GetStartingPosition(), engine->PrintPositionRight(),
                     GetStartingPosition() + mmHeight()});
  SetCurrentPosition(GetStartingPosition());
}

// --- report bands --------------------------------------------------------------------------------

void TrpReportBand::SetNewPage(bool Value) {
  if (Report() == nullptr || newPage_ == Value) return;
  newPage_ = Value;
  Change();
  Report()->ResetPrintState();
}

void TrpReportBand::InitObjects() {
  TrpBasicBand::InitObjects();
  newPageDone_ = false;
}

// Keeps the flag with the page: a title or summary resumed without it would end the page for
// NewPage a second time.
void TrpReportBand::FillCacheRecord(Byte* Record) const {
  TrpBasicBand::FillCacheRecord(Record);
  Record[kReportBandNewPageDoneByte] = newPageDone_ ? 1 : 0;
}

void TrpReportBand::TakeCacheRecord(const Byte* Record) {
  TrpBasicBand::TakeCacheRecord(Record);
  newPageDone_ = Record[kReportBandNewPageDoneByte] != 0;
}

TrpTitleBand::TrpTitleBand(TComponent* AOwner) : TrpReportBand(AOwner) { SetCaptionIndex(195); }

void TrpTitleBand::CheckPrintConditions() {
  if (Report() == nullptr) return;
  // True on the round after FinishGenerate ended the title's page: the title has printed, so it
  // completes and drops its state.
  if (NewPage() && Visible() && NewPageDone()) {
    SetGenerationComplete(true);
    Report()->RemoveEngineState(kPageBandsTitleState);
  } else {
    Report()->AddEngineState(kPageBandsTitleState);
  }
}

TrpCustomBand* TrpTitleBand::FinishGenerate() {
  if (NewPage() && Visible() && !NewPageDone()) {
    // The flag must go with OutOfSpace, or the next page would end after the title too. The title
    // state stays on until CheckPrintConditions runs again.
    SetNewPageDone(true);
    SetOutOfSpace(true);
  } else if (Report() != nullptr) {
    Report()->RemoveEngineState(kPageBandsTitleState);
  }
  return this;
}

TrpSummaryBand::TrpSummaryBand(TComponent* AOwner) : TrpReportBand(AOwner) { SetCaptionIndex(194); }

void TrpSummaryBand::CheckPrintConditions() {
  if (Report() == nullptr) return;
  Report()->AddEngineState(kPageBandsSummaryState);
  // The current group's break number is lowered by one, from 5 to 4 for example. The round after
  // the new page, and rounds continuing an overflow or partial generation, must not lower it
  // again.
  if (NewPage() && NewPageDone()) return;
  TrpCustomEngine* engine = ReportEngine();
  TrpGroup* group = engine != nullptr ? engine->GetCurrentGroup() : nullptr;
  if (group != nullptr && !GetOverFlow() && !GetPartialGeneration()) group->SetBreakNo(group->BreakNo() - 1);
}

void TrpSummaryBand::CalcPrintPosition() {
  if (NewPage() && !NewPageDone()) {
    // With NewPage the first call sets no position; the next one falls through and places the
    // summary. An invisible summary uses up the flag without ending the page.
    SetNewPageDone(true);
    if (Visible()) SetOutOfSpace(true);
    return;
  }
  TrpCustomEngine* engine = ReportEngine();
  if (engine != nullptr && Report()->Columns() > 1) {
    const auto* detail = dynamic_cast<const TrpDetailBand*>(Report()->GetBand(btDetail, 0));
    // Left-to-right columns let the summary start at the left at once. Otherwise, also without a
    // detail band, it waits for the first column: with a left margin of 6350 and a print position
    // at 70000 it runs out of space, and the next call tests again.
    if (detail != nullptr && detail->ColumnTraversal() == ctLeftToRight) {
      engine->ResetPrintPositionLeft();
    } else if (engine->PrintPositionLeft() != engine->GetPage()->GetPageDef()->mmMarginLeft()) {
      SetOutOfSpace(true);
      return;
    }
  }
  TrpReportBand::CalcPrintPosition();
}

void TrpSummaryBand::EndOfPage() {
  TrpReportBand::EndOfPage();
  if (Report() != nullptr) Report()->RemoveEngineState(kPageBandsSummaryState);
}

// --- column bands --------------------------------------------------------------------------------

TrpColumnHeaderBand::TrpColumnHeaderBand(TComponent* AOwner) : TrpBasicBand(AOwner) {
  SetCaptionIndex(188);
  SetHeightMM(0);
}

TrpColumnFooterBand::TrpColumnFooterBand(TComponent* AOwner) : TrpBasicBand(AOwner) {
  SetCaptionIndex(187);
  SetHeightMM(0);
}

void TrpColumnFooterBand::CalcPrintPosition() {
  TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr) return;
  SetPageBottom(PagePrintableBottom());
  // Prints below the line where the engine's columns end: with that line at 250000 and a height of
  // 13000 it covers 250000 to 263000.
  SetStartingPosition(engine->GetPageBottom());
  SetPrintRect(TRect{engine->PrintPositionLeft(), GetStartingPosition(), engine->PrintPositionRight(),
                     GetStartingPosition() + mmHeight()});
  SetCurrentPosition(GetStartingPosition());
}

void TrpColumnFooterBand::AfterObjectsGenerated() {
  TrpBasicBand::AfterObjectsGenerated();
  TrpCustomEngine* engine = ReportEngine();
  const bool inChildReport = dynamic_cast<TrpChildReport*>(Report()) != nullptr || Report()->PrintingAsSubReport();
  // Only an empty column footer of a child report or sub-report is moved; other footers keep the
  // rectangle from CalcPrintPosition.
  if (engine == nullptr || !inChildReport || GetSpaceUsed() != 0) return;
  SetPrintRect(TRect{engine->PrintPositionLeft(), engine->PrintPositionTop(), engine->PrintPositionRight(),
                     engine->PrintPositionBottom()});
}
