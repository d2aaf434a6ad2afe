/*
 * Lays out a report's bands on pages for tests and supplies simple printables and a detail band
 * engine to fill them. Run calls Init before each pass, and each pass sends page after page
 * through GeneratePage, which takes bands from nextBand_ on and leaves off at the first one out of
 * space. That index is also the engine's cache record, so Regenerate can resume in the middle of a
 * report. TFakeBandEngine sets the static CurrentRecord before it generates its band, because the
 * printables read it when they fill their draw commands.
 */
#include "tests/support/report/fake_page_engine.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "tests/support/report/page_dump.h"

// DumpPage looks for a published property named "Text"; without this entry a box's dump line would
// end after its height.
PR_PUBLISH(TTestDrawBox) { p.Property("Text", &TTestDrawBox::Text); }
PR_IMPLEMENT_CLASS(TFixedPrintable)
PR_IMPLEMENT_CLASS(TContentStretchable)
PR_IMPLEMENT_CLASS(TFakePageEngine)
PR_IMPLEMENT_CLASS(TFakeBandEngine)

void SetA4TenMillimetreMargins(TrpPageDef* Page) {
  Page->SetmmWidth(210000);
  Page->SetmmHeight(297000);
  Page->SetmmMarginLeft(10000);
  Page->SetmmMarginRight(10000);
  Page->SetmmMarginTop(10000);
  Page->SetmmMarginBottom(10000);
}

TFixedPrintable::TFixedPrintable(TComponent* AOwner) : TrpComponent(AOwner) {
  SetDrawCommandClass(TTestDrawBox::StaticClass());
  // Must match the single Byte that SaveToCache writes and RestoreFromCache reads.
  SetCacheRecordSize(1);
}

void TFixedPrintable::SaveToCache(Integer Page) {
  const Byte drawn = DrawComponent() ? 1 : 0;
  WriteCacheRecord(Page, &drawn);
}

void TFixedPrintable::RestoreFromCache(Integer Page) {
  Byte drawn = 0;
  ReadCacheRecord(Page, &drawn);
  SetDrawComponent(drawn != 0);
}

// Returning without SetGenerationComplete(true) is how the printable reports that it did not fit.
// A printable with nothing to draw counts as complete, so it does not ask for another page.
void TFixedPrintable::Generate() {
  const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
  if (ReprintOnOverFlow() && band != nullptr && band->GetOverFlow()) ForceDraw();
  DoOnPrint();
  if (!DrawComponent() || !Visible() || band == nullptr) {
    SetGenerationComplete(true);
    return;
  }
  Integer top = band->GetPrintRect().Top + mmTop();
  // Follows the band's growth: with a design height of 10000 and 14000 used, the printable moves
  // down by 4000.
  if (GetShiftWithParent() && band->GetSpaceUsed() > 0) top += band->GetSpaceUsed() - band->mmHeight();
  if (band->GetPartialGeneration()) top -= band->GetPartialAdjustment();
  // One thousandth of tolerance: with a page bottom of 287000, a lower edge at 287001 still fits
  // and one at 287002 does not.
  if (top + mmHeight() > band->GetPageBottom() + 1) return;
  const Integer left = band->GetPrintRect().Left + mmLeft();
  SetPrintRect(TRect{left, top, left + mmWidth(), top + mmHeight()});
  SetSpaceUsed(mmHeight());
  SetGenerationComplete(true);
}

namespace {

// The static_cast relies on both printables choosing TTestDrawBox as their draw command class in
// their constructors. The box comes from PrintRect, so that must be set before the command is
// filled.
void FillDrawBox(const TrpPrintable* Printable, TrpDrawCommand* DrawCommand) {
  auto* box = static_cast<TTestDrawBox*>(DrawCommand);
  const TRect& rect = Printable->PrintRect();
  box->SetLeft(rect.Left);
  box->SetTop(rect.Top);
  box->SetWidth(rect.Right - rect.Left);
  box->SetHeight(rect.Bottom - rect.Top);
  box->Text = Printable->Caption();
  // A caption ending in '#' shows the record being printed.
  if (!box->Text.empty() && box->Text.back() == '#') {
    // The mark is removed before the number is added: "Row #" becomes "Row 7" while CurrentRecord
    // is 7.
    box->Text.pop_back();
    box->Text += std::to_string(TFakeBandEngine::CurrentRecord);
  }
}

}  // namespace

void TFixedPrintable::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpComponent::PropertiesToDrawCommand(DrawCommand);
  FillDrawBox(this, DrawCommand);
}

TContentStretchable::TContentStretchable(TComponent* AOwner) : TrpStretchable(AOwner) {
  SetDrawCommandClass(TTestDrawBox::StaticClass());
}

void TContentStretchable::Init() {
  TrpStretchable::Init();
  printed_ = 0;
}

// printed_ carries over from page to page. With ContentHeight 30000 and room for 12000, the first
// call uses 12000 and overflows; the next has 18000 left. The lower limit of 0 keeps a top below
// the page bottom from giving a negative height.
void TContentStretchable::CalcSpaceUsed() {
  if (!CanStretch()) return;  // its design height, set by the stretchable
  const Integer left = ContentHeight - printed_;
  const Integer room = PageBottom() - PrintRect().Top;
  const Integer used = std::max(std::min(left, room), 0);
  printed_ += used;
  SetSpaceUsed(used);
  SetOverFlow(printed_ < ContentHeight);
}

void TContentStretchable::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpStretchable::PropertiesToDrawCommand(DrawCommand);
  FillDrawBox(this, DrawCommand);
}

void TTestDrawBox::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  if (const auto* other = dynamic_cast<const TTestDrawBox*>(Source)) {
    Text = other->Text;
  }
}

namespace {

// Covers the one Integer, nextBand_, that SaveToCache and RestoreFromCache move; a change to that
// record must change this too.
constexpr Integer kFakeEngineRecordSize = 4;

}  // namespace

TFakePageEngine::TFakePageEngine(TComponent* Report) : TrpCustomEngine(Report) {
  SetCacheRecordSize(kFakeEngineRecordSize);
}

// A header or footer that prints in columns is not a page band here, so it takes its turn in the
// ordinary band sequence.
bool TFakePageEngine::IsPageBand(const TrpBand* Band, Word KindFlag) {
  return Band->GetBandKindFlag() == KindFlag && !Band->PrintsInColumns();
}

// Each visible footer raises the bottom: on a 297000 page with a 10000 margin and one 5000 footer,
// the result is 282000.
Integer TFakePageEngine::GetPageBottom() {
  const TrpPageDef* def = GetPage()->GetPageDef();
  Integer bottom = def->mmHeight() - def->mmMarginBottom();
  TrpCustomReport* report = Report();
  for (Integer i = 0; i < report->BandCount(); ++i)
    if (IsPageBand(report->Bands(i), 8) && report->Bands(i)->Visible()) bottom -= report->Bands(i)->mmHeight();
  return bottom;
}

void TFakePageEngine::Reset() {
  SetAbsolutePageNo(0);
  SetAbsolutePageCount(0);
  SetState(0);
  // Every band kind may print (a band generates while its kind is in the print-state set).
  SetPrintState(0xFFFF);
  SetStopFlag(false);
  nextBand_ = 0;
}

void TFakePageEngine::CountBandGeneration(bool Fresh) {
  ++allGenerations;
  if (Fresh) ++freshGenerations;
}

void TFakePageEngine::Init() {
  Reset();
  dumps_.clear();
  TrpCustomReport* report = Report();
  DoClearCache();
  // Skipped during a page request, where the report's own printer setup would overwrite the size
  // the requester gave.
  if (!keepPageSetup_) GetPage()->SetPrinterSetup(report->PrinterSetup());
  for (Integer i = 0; i < report->BandCount(); ++i) {
    report->Bands(i)->SetDrawPage(true);
    report->Bands(i)->StartOfReport();
    report->Bands(i)->StartOfPass();
    report->Bands(i)->InitObjects();
  }
  AddState(kEngineFirstPass);
}

void TFakePageEngine::Run(Integer MaxPages) {
  pageCountFinal_ = false;
  Init();
  RunPass(MaxPages);
  if (Report()->PassSetting() != psTwoPass) return;
  // Init resets the page count and the state through Reset, so the first pass's count is kept here
  // and put back afterwards, and the pass flags are switched only after Init.
  const Integer pages = AbsolutePageCount();
  Init();
  RemoveState(kEngineFirstPass);
  AddState(kEngineSecondPass);
  SetAbsolutePageCount(pages);
  pageCountFinal_ = true;
  RunPass(MaxPages);
}

void TFakePageEngine::RunPass(Integer MaxPages) {
  SetPrinting(true);
  SetReportComplete(false);
  // Page bands do not count as work left, so a report made up of nothing but headers and footers
  // yields no pages.
  const auto pending = [this] {
    for (Integer i = nextBand_; i < Report()->BandCount(); ++i)
      if (!IsPageBand(Report()->Bands(i), 4) && !IsPageBand(Report()->Bands(i), 8)) return true;
    return false;
  };
  while (pending() && AbsolutePageNo() < MaxPages && !StopFlag()) {
    SetAbsolutePageNo(AbsolutePageNo() + 1);
    GeneratePage();
    if (keepDumps) dumps_.push_back(DumpPage(GetPage()));
  }
  SetAbsolutePageCount(AbsolutePageNo());
  SetPrinting(false);
}

void TFakePageEngine::GeneratePageBands(Word KindFlag) {
  TrpCustomReport* report = Report();
  for (Integer i = 0; i < report->BandCount(); ++i)
    if (IsPageBand(report->Bands(i), KindFlag)) report->Bands(i)->Generate();
}

void TFakePageEngine::GeneratePage() {
  TrpCustomReport* report = Report();
  TrpPage* page = GetPage();
  page->FreeChildren();
  page->SetAbsolutePageNo(AbsolutePageNo());
  page->SetAbsolutePageCount(AbsolutePageCount());
  page->SetPageNo(GetPageNo());
  page->SetPageCount(GetPageCount());
  const TrpPageDef* def = page->GetPageDef();
  SetPrintPosition(def->mmMarginLeft(), def->mmMarginTop(), def->mmWidth() - def->mmMarginRight(),
                   def->mmMarginTop());
  usedHeight_ = 0;
  SetPrintedOnPage(false);
  for (Integer i = 0; i < report->BandCount(); ++i) report->Bands(i)->StartOfPage();
  ++pagesStarted;
  GeneratePageBands(4);
  // Stop takes effect between bands: the current band finishes, and the page still gets its
  // footers and is saved.
  while (nextBand_ < report->BandCount() && !StopFlag()) {
    auto* band = dynamic_cast<TrpCustomBand*>(report->Bands(nextBand_));
    if (IsPageBand(band, 4) || IsPageBand(band, 8)) {
      ++nextBand_;
      continue;
    }
    currentBand_ = band;
    band->Generate();
    if (band->GetSpaceUsed() > 0) SetPrintedOnPage(true);
    // nextBand_ stays on the band that ran out of space, so the next page starts by generating it
    // again.
    if (band->GetOutOfSpace()) break;
    ++nextBand_;
  }
  currentBand_ = nullptr;
  // Set ahead of the footers, so that GetEndOfReport is already true when those of the last page
  // generate.
  if (nextBand_ >= report->BandCount()) SetReportComplete(true);
  GeneratePageBands(8);
  for (Integer i = 0; i < report->BandCount(); ++i) report->Bands(i)->EndOfPage();
  ++pagesEnded;
  // nextBand_ is final by now, so the record saved for this page says where the following one
  // starts.
  DoSaveCache();
  DoPageComplete();
}

void TFakePageEngine::Regenerate(Integer PageNo) {
  SetPrinting(true);
  SetAbsolutePageNo(PageNo);
  // The first page has no earlier record to restore, so it starts from band 0 with its objects
  // initialised again.
  if (PageNo > 1) {
    DoRestoreCache();
  } else {
    nextBand_ = 0;
    for (Integer i = 0; i < Report()->BandCount(); ++i) Report()->Bands(i)->InitObjects();
  }
  GeneratePage();
  const std::size_t index = static_cast<std::size_t>(PageNo - 1);
  // Pages skipped on the way get empty dumps: asking for page 5 with two dumps held makes entries
  // 3 and 4 empty.
  if (dumps_.size() <= index) dumps_.resize(index + 1);
  dumps_[index] = DumpPage(GetPage());
  SetPrinting(false);
}

void TFakePageEngine::ProcessPageRequest(TrpPageRequest* Request) {
  if (Request->PageSetting() != psSinglePage) return;
  const Integer wanted = Request->PageRequested();
  // A requester (a sub-report) has sized the page: it stays as given.
  keepPageSetup_ = true;
  // A page already dumped is generated alone; any later one runs the report from its start, with
  // the wanted page as the limit. With keepDumps off, a run leaves no dumps, so the next request
  // runs the report again.
  if (wanted <= static_cast<Integer>(dumps_.size())) Regenerate(wanted);
  else Run(wanted);
  keepPageSetup_ = false;
}

void TFakePageEngine::SaveToCache(Integer Page) { WriteCacheRecord(Page, &nextBand_); }
void TFakePageEngine::RestoreFromCache(Integer Page) { ReadCacheRecord(Page, &nextBand_); }

void TFakeBandEngine::Generate() {
  auto* band = dynamic_cast<TrpDetailBand*>(Band());
  while (RecordValue() < RecordCount) {
    CurrentRecord = RecordValue() + 1;
    band->GenerateBand();
    // Leaves before the record value advances, so the record that did not fit is generated again
    // on the next page.
    if (band->GetOutOfSpace()) return;
    SetRecordValue(RecordValue() + 1);
  }
  State().generationComplete = true;
}
