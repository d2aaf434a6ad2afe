/*
 * Generates a report's pages for a page request. ProcessPageRequest runs GeneratePages once, or
 * twice for a two-pass report whose page count is not yet known; Init prepares a run, and
 * GeneratePage then makes one page at a time. Bands are sorted into lists by kind, and
 * currentList_ and currentIndex_ mark where printing stopped, so the next page or column resumes
 * with the same band. A band without room ends the column or page, and EndPage then saves the
 * pipelines' positions, prints the footers and completes the page's description.
 */
#include "report/output/engine/rp_engine.h"

#include <algorithm>

#include "platform/gdi/image_codecs/decode_cancel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/system/clock.h"
#include "platform/ui/graphics/colors.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_band_role.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/bands/rp_page_style.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/core/printables/rp_font.h"
#include "report/output/draw_commands/rp_draw_text.h"

PR_IMPLEMENT_CLASS(TrpEngine)

namespace {

// State set.
constexpr Word kEngineInitialised = 1;
constexpr Word kEngineNoData = 8;
constexpr Word kEngineTitleOwnPage = 16;
constexpr Word kEngineSummaryOwnPage = 32;
constexpr Word kEngineSectionStarting = 64;
constexpr Word kEngineSectionPrinting = 128;
constexpr Word kEngineSectionFinished = 256;
// Print state set (band kinds).
constexpr Word kPrintTitle = 1;
constexpr Word kPrintPageBands = 4;
constexpr Word kPrintFooter = 8;
constexpr Word kPrintColumnHeader = 16;
constexpr Word kPrintColumnFooter = 32;
constexpr Word kPrintGroupHeader = 64;
constexpr Word kPrintGroupFooter = 128;
constexpr Word kPrintDetail = 256;
// 128 + 2: the group footers, and the summary's bit, which has no constant of its own and appears
// as a plain 2 in BuildBandLists.
constexpr Word kPrintFootersAndSummary = 130;
// Communicator events.
constexpr Integer kEngineEventFirstPage = 13;
constexpr Integer kEngineEventFirstPassDone = 14;
constexpr Integer kEngineEventPageBeforeFirst = 141;
constexpr Integer kEngineEventRunStarting = 134;
constexpr Integer kEngineEventRunStarted = 135;
constexpr Integer kEngineMessageColumnConvert = 42;
constexpr Integer kEngineMessageColumnPosition = 43;
constexpr Integer kEngineHorizontalAxis = 0;
constexpr Integer kEngineVerticalAxis = 1;
constexpr Integer kEngineMessageNoData = 1034;
// The no-data text's box, in screen pixels.
constexpr float kEngineNoDataWidthPixels = 110;
constexpr float kEngineNoDataHeightPixels = 18;

// Both ends belong to the range. The callers' ranges, such as elHeader to elDetail, depend on the
// order of the list constants.
bool InList(Integer List, Integer First, Integer Last) { return List >= First && List <= Last; }

// Null when the band is no TrpCustomBand, so callers test the answer before asking for its used
// space.
TrpCustomBand* AsCustomBand(TrpBand* Band) { return dynamic_cast<TrpCustomBand*>(Band); }

}  // namespace

// The engine owns its request. ProcessPageRequest copies the caller's into it, so page numbers and
// settings changed during generation do not reach the caller's object.
TrpEngine::TrpEngine(TComponent* Report) : TrpCustomEngine(Report), request_(std::make_unique<TrpPageRequest>()) {
  SetCacheRecordSize(kEngineRecordSize);
  EventMask().set(static_cast<std::size_t>(kEventPipelineChanged));
}

TrpEngine::~TrpEngine() {
  ReleasePageEndStates();
  ReleaseRequestStates();
}

// --- answers to the report and its bands ---------------------------------------------------------

bool TrpEngine::IsGeneratingNewPage() {
  if (!busy_) return false;
  const auto* main = Report() != nullptr ? dynamic_cast<const TrpReport*>(Report()->GetMainReport()) : nullptr;
  if (main == nullptr || !main->CachePages()) return true;
  // With a page cache, only the page after the cached ones is new: with 4 pages cached, page 5 is,
  // while pages 1 to 4 are merely made again.
  return AbsolutePageNo() == CachedPageCount() + 1;
}

bool TrpEngine::GetColumnEnded(Integer Column) {
  // Init sizes the column lists only for left-to-right reports. A column outside them reads as not
  // ended or not started, and setting one has no effect.
  return Column >= 0 && Column < static_cast<Integer>(columnEndedList_.size()) &&
         columnEndedList_[static_cast<std::size_t>(Column)];
}

bool TrpEngine::GetColumnStarted(Integer Column) {
  return Column >= 0 && Column < static_cast<Integer>(columnStarted_.size()) &&
         columnStarted_[static_cast<std::size_t>(Column)];
}

void TrpEngine::SetColumnEnded(Integer Column, bool Value) {
  if (Column >= 0 && Column < static_cast<Integer>(columnEndedList_.size()))
    columnEndedList_[static_cast<std::size_t>(Column)] = Value;
}

void TrpEngine::SetColumnStarted(Integer Column, bool Value) {
  if (Column >= 0 && Column < static_cast<Integer>(columnStarted_.size()))
    columnStarted_[static_cast<std::size_t>(Column)] = Value;
}

Integer TrpEngine::GetPageBottom() {
  if (Report() == nullptr) throw EPrintError("TrpEngine.GetPageBottom: No Report assigned to this engine.");
  // The footers' designed heights are reserved whether or not they have printed yet: a page 297000
  // high with a 10000 bottom margin, a 5000 column footer and a 15000 footer has its bottom at
  // 267000.
  const TrpPageDef* def = GetPage()->GetPageDef();
  Integer bottom = def->mmHeight() - def->mmMarginBottom();
  for (TrpEngineList list : {elColumnFooter, elFooter})
    for (TrpBand* band : lists_[list])
      if (band->Visible()) bottom -= band->mmHeight();
  return bottom;
}

bool TrpEngine::TitleOnOwnFirstPage() const {
  if (Report() == nullptr) return false;
  const auto* title = dynamic_cast<const TrpReportBand*>(Report()->GetBand(btTitle, 0));
  return title != nullptr && title->NewPage() && title->Visible();
}

Integer TrpEngine::GetPageNo() {
  TrpGroup* group = PageNumberingGroup();
  // Group numbering holds only during a request, and a title on a first page of its own keeps the
  // absolute number 1.
  if (busy_ && group != nullptr && !(AbsolutePageNo() == 1 && TitleOnOwnFirstPage())) return group->PageNo();
  return AbsolutePageNo();
}

Integer TrpEngine::GetPageCount() {
  TrpGroup* group = PageNumberingGroup();
  // When a group numbers the pages, the title's own page answers itself as the count and so reads
  // as page 1 of 1.
  if (AbsolutePageNo() == 1 && TitleOnOwnFirstPage())
    return group != nullptr ? AbsolutePageNo() : AbsolutePageCount();
  if (busy_ && group != nullptr) return group->PageCount();
  return AbsolutePageCount();
}

// A child report prints on its parent's page, so content printed by the parent, or by the parent's
// own parent, counts as well.
bool TrpEngine::GetPrintedOnPage() const {
  if (pageHasContent_) return true;
  const TrpCustomReport* parent = dynamic_cast<TrpChildReport*>(Report()) != nullptr ? Report()->ParentReport() : nullptr;
  return parent != nullptr && parent->Engine()->GetPrintedOnPage();
}

void TrpEngine::SetPrintedOnPage(bool Value) {
  pageHasContent_ = Value;
  TrpCustomReport* parent = dynamic_cast<TrpChildReport*>(Report()) != nullptr ? Report()->ParentReport() : nullptr;
  if (parent == nullptr) return;
  // The parent's page decorations and reprinted group headers are no content of its page.
  TrpCustomEngine* engine = parent->Engine();
  if (InList(engine->GetCurrentBandStage(), elHeader, elColumnHeader)) return;
  const auto* header = dynamic_cast<const TrpGroupHeaderBand*>(engine->GetCurrentBand());
  if (header != nullptr && header->Group() != nullptr && header->Group()->ReprintOnSubsequentPage()) return;
  engine->SetPrintedOnPage(Value);
}

bool TrpEngine::NeedsPageGeneration() {
  UpdateCachedPageCount();
  // With 4 pages cached, pages 1 to 4 need no generation, but page 5 does, and so does page 0,
  // where no page has been made yet.
  return !(AbsolutePageNo() != 0 && AbsolutePageNo() <= CachedPageCount());
}

// Ends the data, not the page: with these bits on, the group footers and the summary still print.
void TrpEngine::Stop() {
  endOfData_ = true;
  IncludePrintState(kPrintFootersAndSummary);
}

void TrpEngine::PageLimitReached() {
  // Declaring the report complete as well keeps NextPageNo from asking for another page when all
  // pages are wanted.
  Stop();
  SetReportComplete(true);
}

void TrpEngine::CountBandGeneration(bool Fresh) {
  // A band that continues is no new band of the report, but it counts as one on the page.
  if (Fresh) SetReportBandCount(ReportBandCount() + 1);
  SetPageBandCount(PageBandCount() + 1);
  // Every output takes a line of its own, a band going on over a page or column end too (it
  // printed after the new page's header).
  TrpCustomReport* main = Report()->GetMainReport();
  // Lines are numbered by the main report's engine, so parent and child bands share one sequence.
  TrpCustomEngine* numbering = main != nullptr && main->Engine() != nullptr ? main->Engine() : this;
  numbering->SetSaveLineCount(numbering->SaveLineCount() + 1);
  SetBandSaveNo(numbering->SaveLineCount());
}

bool TrpEngine::IsChildOrSection() const {
  return dynamic_cast<TrpChildReport*>(Report()) != nullptr || Report()->PrintingAsSubReport();
}

TrpDetailBand* TrpEngine::DetailBand() const { return dynamic_cast<TrpDetailBand*>(Report()->GetBand(btDetail, 0)); }

void TrpEngine::ProcessMessages() {
  if (Report() != nullptr) Report()->ProcessMessages();
}

// --- run state -----------------------------------------------------------------------------------

void TrpEngine::Reset() {
  // A page under way still uses this state, so a reset during a request is ignored.
  if (busy_) return;
  // Read before SetPrinting(false) wipes it. Only a main run that really started gets
  // EndPrintNotify, the counterpart of Init's BeginPrintNotify.
  const bool runStarted = Printing();
  GetPage()->FreeChildren();
  SetAbsolutePageNo(0);
  SetAbsolutePageCount(0);
  SetState(0);
  SetPrintState(0);
  SetPrinting(false);
  firstPassDone_ = false;
  firstPassEventSent_ = secondPassEventSent_ = firstPassEndSent_ = secondPassEndSent_ = false;
  if (runStarted && Report() != nullptr && !IsChildOrSection()) Report()->EndPrintNotify();
}

void TrpEngine::SetPageCount(Integer Value) {
  // A count other than 0 is taken over as it stands. 0 also clears the state, so Init prepares a
  // new run at the next request. Either way the page is emptied and the first pass counts as not
  // done.
  if (Value != 0) {
    SetAbsolutePageCount(Value);
  } else {
    SetAbsolutePageNo(0);
    SetAbsolutePageCount(0);
    SetState(0);
    SetPrintState(0);
  }
  GetPage()->FreeChildren();
  firstPassDone_ = false;
  firstPassEventSent_ = secondPassEventSent_ = firstPassEndSent_ = secondPassEndSent_ = false;
}

// --- requests ------------------------------------------------------------------------------------

void TrpEngine::ProcessPageRequest(TrpPageRequest* Request) {
  // Handlers and message processing run during generation, and a request made from them must not
  // start a second one on the same state.
  if (busy_) return;
  busy_ = true;
  // A cancel asked for from another thread (a signal) reaches a picture being decoded.
  const gdi::DecodeCancelScope pictures(Report()->RunProducer()->CancelRequestFlag());
  try {
    request_->Assign(Request);
    // A page range is no page setting of its own: every page is generated and the devices keep
    // the odd or even ones (a range left as it is would never end the request).
    if (request_->PageSetting() == psPageRange) request_->SetPageSetting(psAll);
    ReleaseRequestStates();
    pageEndKept_ = false;
    // The pipelines' places are noted here and restored at the end, so a request leaves the data
    // where it found it.
    requestReport_ = CapturePosition(reportPipeline_);
    requestDetail_ = CapturePosition(detailPipeline_);
    // A child report goes on where its last page ended; a new run (not initialised) starts afresh.
    if (Report()->PrintingAsSubReport() && pageEndReport_.saved && (State() & kEngineInitialised)) {
      MovePipelineTo(reportPipeline_, pageEndReport_);
      MovePipelineTo(detailPipeline_, pageEndDetail_);
    }
    // The first pass is due for a new run, and also when an earlier request ended before the last
    // page was reached.
    const bool firstPassDue = !(State() & kEngineInitialised) || !firstPassDone_;
    if (Report()->PassSetting() == psTwoPass && dynamic_cast<TrpChildReport*>(Report()) == nullptr && firstPassDue) {
      const TrpPageSettingType setting = request_->PageSetting();
      // The first round goes through all pages to find the page count, and the second serves the
      // setting that was asked for. A child report skips this and follows its main report's pass.
      request_->SetPageSetting(psAll);
      GeneratePages();
      request_->SetPageSetting(setting);
      // A stop during the first round leaves no reliable page count, so the second is not begun.
      if (!StopFlag()) GeneratePages();
    } else {
      GeneratePages();
    }
    // A child report goes on where its page ended; a request that ended no page keeps where it stopped.
    if (Report()->PrintingAsSubReport() && !pageEndKept_) SavePipelinePositions();
    MovePipelineTo(reportPipeline_, requestReport_);
    MovePipelineTo(detailPipeline_, requestDetail_);
    ReleaseRequestStates();
  } catch (...) {
    ReleaseRequestStates();
    // Without this, each later request would return at once.
    busy_ = false;
    throw;
  }
  busy_ = false;
}

void TrpEngine::GeneratePages() {
  // Cleared before Init and FirstPageNo, because either may end the request at once, on missing
  // data or an empty page list, and the loop below must see that.
  SetDonePrinting(false);
  SetStopFlag(false);
  SetReportComplete(false);
  // A request that makes no page (a child report without data) uses no height of its parent's.
  pageSpaceUsed_ = 0;
  Init();
  Report()->SendEventNotify(Report(), kEventEngineRequest, nullptr);
  FirstPageNo();
  while (!DonePrinting() && !StopFlag()) {
    pageSpaceUsed_ = 0;
    StartPass();
    GeneratePage();
    // Must run before NextPageNo, since it compares the page just made with the page count.
    EndPassCheck();
    NextPageNo();
    ProcessMessages();
  }
}

void TrpEngine::StartPass() {
  // Exactly one pass bit is set again below. The main report decides between one and two passes,
  // so a child cannot be in a different pass. The event flags, cleared by Init, let each start
  // event fire once a run.
  RemoveState(kEngineFirstPass | kEngineSecondPass);
  const bool twoPass = Report()->GetMainReport()->PassSetting() == psTwoPass;
  AddState(twoPass && firstPassDone_ ? kEngineSecondPass : kEngineFirstPass);
  if (FirstPass() && !firstPassEventSent_) {
    firstPassEventSent_ = true;
    Report()->DoStartFirstPass();
  }
  if (SecondPass() && !secondPassEventSent_) {
    secondPassEventSent_ = true;
    Report()->DoStartSecondPass();
  }
}

void TrpEngine::EndPassCheck() {
  // A pass ends only on the last page, and only once the page count is final.
  if (!firstPassDone_ || AbsolutePageNo() != AbsolutePageCount()) return;
  if (FirstPass()) {
    if (firstPassEndSent_) return;
    firstPassEndSent_ = true;
    Report()->DoEndFirstPass();
    RemoveState(kEngineFirstPass);
  } else if (SecondPass() && !secondPassEndSent_) {
    secondPassEndSent_ = true;
    Report()->DoEndSecondPass();
    RemoveState(kEngineSecondPass);
  }
}

void TrpEngine::Init() {
  TrpCustomReport* report = Report();
  // The bit survives from request to request, so a run is prepared once. Reset or SetPageCount(0)
  // clears it.
  if (State() & kEngineInitialised) {
    // A further pass of the same generation only runs the no-data handling again.
    if (State() & kEngineNoData) NoDataAtInit();
    return;
  }
  noDataDialogShown_ = false;
  // A run starts from its pipelines' first records: a page restored from the cache before it (a
  // child report's new run on a parent page) moves them nowhere.
  repositionPending_ = false;
  stuckBand_ = nullptr;
  stuckPage_ = 0;
  const bool mainRun = !IsChildOrSection();
  // A child report or section shares the main report's run and does not announce one of its own.
  const bool runStarting = mainRun && !Printing();
  if (runStarting) {
    SendEventNotify(this, kEngineEventRunStarting, nullptr);  // the report, a listener, fires its event
    report->BeginPrintNotify();
  }
  if (mainRun) {
    if (!GetPage()->PrinterSetup()->IsEqual(report->PrinterSetup())) GetPage()->SetPrinterSetup(report->PrinterSetup());
    GetPage()->SetReport(report);
  }
  // The pipelines are attached before the start of the report is announced, so its handlers
  // already find them.
  AttachPipelines();
  if (runStarting) {
    report->StartOfReport();
    SetPrinting(true);
    SendEventNotify(this, kEngineEventRunStarted, nullptr);
  }
  report->StartOfPass();
  // Cleared before CheckForData, so the no-data bit tested after it belongs to this run.
  SetState(0);
  SetPrintState(0);
  DoClearCache();
  firstPassDone_ = false;
  firstPassEventSent_ = secondPassEventSent_ = firstPassEndSent_ = secondPassEndSent_ = false;
  recordMoved_ = advancePending_ = stepUnderWay_ = false;
  endOfData_ = false;
  CheckForData();
  if (State() & kEngineNoData) NoDataAtInit();
  advancePending_ = true;
  reportMoved_ = detailMoved_ = true;
  reportPipelineTraversed_ = reportPipeline_ != nullptr;
  detailPipelineTraversed_ = detailPipeline_ != nullptr;
  pageHasContent_ = false;
  InitGroups();
  BuildBandLists();
  for (Integer i = 0; i < report->BandCount(); ++i) report->Bands(i)->InitObjects();
  IncludePrintState(kPrintGroupHeader);
  TrpCustomReport* main = report->GetMainReport();
  // A child report takes over the main report's time, so all pages of a run carry the same one.
  SetPrintDateTime(main != nullptr && main != report ? main->Engine()->PrintDateTime() : Now());
  AddState(kEngineInitialised | kEngineFirstPass);
  SetReportBandCount(0);
  SetSaveLineCount(0);
  SetAbsolutePageNo(0);
  SetAbsolutePageCount(0);
  SetPageBandCount(0);
  IncludePrintState(kPrintTitle);
  const TrpDetailBand* detail = DetailBand();
  // A single column needs no column handling, so even a top-to-bottom report then prints as plain
  // pages.
  topToBottomColumns_ = report->Columns() >= 2 && detail != nullptr && detail->ColumnTraversal() == ctTopToBottom;
  columnEnded_ = false;
  currentList_ = elTitle;
  currentIndex_ = 0;
  // GeneratePage begins by restoring saved positions, so the first page needs a set saved here.
  SavePipelinePositions();
  StartPass();
  // At least one entry, even when the report gives no column count.
  const std::size_t columns = static_cast<std::size_t>(std::max(report->Columns(), 1));
  if (detail != nullptr && detail->ColumnTraversal() == ctLeftToRight) {
    columnStarted_.assign(columns, false);
    columnEndedList_.assign(columns, false);
  }
}

void TrpEngine::InitGroups() {
  TrpCustomReport* report = Report();
  SetPageNumberingGroup(nullptr);
  SetKeepTogetherGroup(nullptr);
  for (Integer i = 0; i < report->GroupCount(); ++i) {
    TrpGroup* group = report->Groups(i);
    // The lowest-numbered, and so outermost, group that both starts a page and resets the number
    // governs page numbering.
    if (PageNumberingGroup() == nullptr && group->NewPage() && group->ResetPageNo()) SetPageNumberingGroup(group);
    group->Init();
    group->ResetBreak();
    group->PrepareKeepTogether();
  }
  Integer highestNewPage = -1;
  // Walked from the innermost group outwards, so the innermost suitable group is kept together. If
  // that is group 0 while group 2 starts new pages, it is dropped again below.
  for (Integer i = report->GroupCount() - 1; i >= 0; --i) {
    TrpGroup* group = report->Groups(i);
    if (group->NewPage()) highestNewPage = std::max(highestNewPage, i);
    if (KeepTogetherGroup() == nullptr && group->KeepTogether() && !group->NewPage()) SetKeepTogetherGroup(group);
  }
  // An inner group that starts new pages makes keeping an outer one together useless.
  if (KeepTogetherGroup() != nullptr && KeepTogetherGroup()->GroupNo() < highestNewPage) SetKeepTogetherGroup(nullptr);
}

void TrpEngine::BuildBandLists() {
  TrpCustomReport* report = Report();
  if (report->BandCount() == 0) report->CreateDefaultBands();
  // Records are printed by the detail band: a report without one gets an empty one.
  if (report->GetBand(btDetail, 0) == nullptr && GetBandClass(btDetail) != nullptr)
    if (auto* detail = dynamic_cast<TrpBand*>(CreateReportComponent(report, GetBandClass(btDetail)))) {
      // Without height, the band steps through the records but takes no room on the page.
      detail->SetHeightMM(0);
      detail->SetReport(report);
    }
  for (auto& list : lists_) list.clear();
  std::vector<TrpBand*> sorted;
  for (Integer i = 0; i < report->BandCount(); ++i) sorted.push_back(report->Bands(i));
  // A stable sort keeps bands of equal rank in the order in which the report holds them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](TrpBand* A, TrpBand* B) { return CompareText(A->GetRank(), B->GetRank()) < 0; });
  for (TrpBand* band : sorted) {
    const Word kind = band->GetBandKindFlag();
    TrpEngineList list = elListCount;
    // The first matching kind wins. Page styles and page headers share one bit, so the band's
    // class has to tell them apart.
    if (kind & kPrintTitle) list = elTitle;
    else if (kind & kPrintGroupHeader) list = elGroupHeader;
    else if ((kind & kPrintPageBands) && dynamic_cast<TrpPageStyle*>(band) != nullptr) list = elPageStyle;
    else if ((kind & kPrintPageBands) && dynamic_cast<TrpPageBand*>(band) != nullptr) list = elHeader;
    else if (kind & kPrintColumnHeader) list = elColumnHeader;
    else if (kind & kPrintDetail) list = elDetail;
    else if (kind & kPrintGroupFooter) list = elGroupFooter;
    else if (kind & 32) list = elColumnFooter;
    else if (kind & kPrintFooter) list = elFooter;
    else if (kind & 2) list = elSummary;
    // A band of an unknown kind enters no list and so is never printed from one.
    if (list != elListCount) lists_[list].push_back(band);
  }
  // The band whose end completes the report once the data is used up: the last summary, else the
  // last group footer, else the last detail band.
  lastBand_ = nullptr;
  for (TrpEngineList list : {elSummary, elGroupFooter, elDetail})
    if (lastBand_ == nullptr && !lists_[list].empty()) lastBand_ = lists_[list].back();
}

// --- the page loop -------------------------------------------------------------------------------

void TrpEngine::GeneratePage() {
  ++pagesGenerated_;
  UpdateCachedPageCount();
  // A page is built on the state of the page before it, so that page must be cached: page 5 needs
  // at least 4 cached pages.
  if (AbsolutePageNo() - 1 <= CachedPageCount()) DoRestoreCache();
  RestorePipelinePositions();
  if (State() & (kEngineSectionStarting | kEngineSectionPrinting)) {
    // A section has the page to itself, so the parent's page styles and headers are left out.
    StartPage();
    pageHasContent_ = false;
    // A section in the title band goes on over this page: the title is not done until it ends.
    PrintTitle();
  } else {
    PageDecorations();
    // When group footers are still to print, the record and the groups' break values must stay
    // with the old group. ReprintGroupHeaders makes up for this once the footers are done.
    if (currentList_ != elGroupFooter) {
      TraverseRecord();
      for (Integer i = 0; i < Report()->GroupCount(); ++i) Report()->Groups(i)->InitBreakValue();
    }
    // Whatever list in this range was interrupted, the page starts at the group headers, so those
    // that are due print before the details go on.
    if (InList(currentList_, elHeader, elDetail)) {
      currentList_ = elGroupHeader;
      currentIndex_ = 0;
    } else if (currentList_ == elGroupFooter && !topToBottomColumns_) {
      ReprintGroupHeaders();
    }
  }
  PrintBands(currentList_, currentIndex_);
}

void TrpEngine::PageDecorations() {
  pageHasContent_ = false;
  // Printing the decorations moves currentList_, so the place where the last page stopped is put
  // back afterwards. The order is styles, title, header, and each step is skipped if an earlier
  // one ended the page.
  const Integer list = currentList_;
  const Integer index = currentIndex_;
  StartPage();
  if (!pageEnded_) {
    IncludePrintState(kPrintPageBands);
    PrintBandList(elPageStyle, 0, false);
    ExcludePrintState(kPrintPageBands);
  }
  PrintTitle();
  if (!pageEnded_) {
    IncludePrintState(kPrintPageBands);
    currentList_ = elHeader;
    PrintBandList(elHeader, 0, false);
    currentList_ = list;
    currentIndex_ = index;
  }
  // Each page prints the column headers and footers afresh.
  std::fill(columnStarted_.begin(), columnStarted_.end(), false);
  std::fill(columnEndedList_.begin(), columnEndedList_.end(), false);
}

// The title bands, while the title is due; the page's lists go on where they were unless the title
// ends the page.
void TrpEngine::PrintTitle() {
  if (!(PrintState() & kPrintTitle)) return;
  const Integer list = currentList_;
  const Integer index = currentIndex_;
  currentList_ = elTitle;
  PrintBandList(elTitle, 0, false);
  // The title's bit and currentList_ stay set in this case, so the next page goes on with the
  // title.
  if (pageEnded_) return;
  ExcludePrintState(kPrintTitle);
  currentList_ = list;
  currentIndex_ = index;
}

void TrpEngine::StartPage() {
  // The band's print count is a limit for one page.
  if (TrpDetailBand* detail = DetailBand()) detail->SetCount(0);
  if (AbsolutePageNo() == 1) Report()->SendEventNotify(Report(), kEngineEventFirstPage, nullptr);
  Report()->DoStartPage();
  if (AbsolutePageNo() == 1 && !(State() & kEngineNoData)) IncludePrintState(kPrintDetail);
  const TrpPageDef* def = GetPage()->GetPageDef();
  // Top and bottom both start at the top margin, an empty area that the bands then extend
  // downwards.
  SetPrintPosition(def->mmMarginLeft(), def->mmMarginTop(), def->mmWidth() - def->mmMarginRight(), def->mmMarginTop());
  detailStarted_ = false;
  columnHeadersDone_ = false;
  SetCurrentColumn(0);
  columnTop_ = 0;
  pageEnded_ = false;
  pageAdvanced_ = false;
  pageReprints_.clear();
  SetPageBandCount(0);
  // The count grows only during the first pass, and only on a page beyond it: page 5 raises a
  // count of 4, while page 3 made again leaves it alone.
  if (!firstPassDone_ && AbsolutePageNo() > AbsolutePageCount()) {
    SetAbsolutePageCount(AbsolutePageNo());
    SetGroupPageMarks();
  }
  GetPage()->FreeChildren();
  // Until DecideDrawPage has answered, the page is described as a calculation only. EndPage runs
  // FinishPageInfo again with the final answer.
  SetDrawPage(false);
  FinishPageInfo();
  DecideDrawPage();
  TrpCustomReport* report = Report();
  // All bands learn whether the page is drawn before the first of them starts its page.
  for (Integer i = 0; i < report->BandCount(); ++i) report->Bands(i)->SetDrawPage(DrawPage());
  for (Integer i = 0; i < report->BandCount(); ++i) report->Bands(i)->StartOfPage();
}

void TrpEngine::PrintBands(Integer List, Integer Index) {
  currentList_ = List;
  currentIndex_ = Index;
  bool first = true;
  // The first round runs even when a section is already starting. A section that starts during a
  // round ends the loop, because it needs a page of its own.
  while (currentList_ <= elGroupFooter && !pageEnded_ && !StopFlag() && (first || !(State() & kEngineSectionStarting))) {
    first = false;
    // Column 0 means that no column has begun on this page.
    if (topToBottomColumns_ && (columnEnded_ || CurrentColumn() == 0)) {
      columnEnded_ = false;
      const Integer list = currentList_;
      const Integer index = currentIndex_;
      StartColumn();
      currentList_ = list;
      currentIndex_ = index;
      // A column header that found no room ended its column (or the page): the next one starts.
      if (columnEnded_ || pageEnded_) continue;
      if (currentList_ == elGroupFooter) {
        // It prints the footers left too and moves on to the list after them, which the loop
        // takes up as any other (printed here at once, the summary printed twice).
        ReprintGroupHeaders();
        continue;
      } else if (currentList_ == elGroupHeader || currentList_ == elDetail) {
        // A new column repeats the group headers' turn before the details, just as a new page
        // does.
        PrintBandList(elGroupHeader, 0, false);
        currentList_ = elDetail;
        currentIndex_ = 0;
      }
    }
    // After an end of column or page, the list and index stay as they are, so printing resumes at
    // the band that found no room.
    if (!(topToBottomColumns_ && columnEnded_) && !pageEnded_) {
      PrintBandList(currentList_, currentIndex_, true);
      if (!pageEnded_ && !(topToBottomColumns_ && columnEnded_)) {
        if (currentList_ == elGroupFooter) {
          GroupFootersDone();
          // Footers lead back to the headers of the next group, and to the summary only when no
          // records are left.
          currentList_ = endOfData_ ? elSummary : elGroupHeader;
        } else {
          ++currentList_;
        }
        currentIndex_ = 0;
      }
    }
    ProcessMessages();
  }
  if (StopFlag()) return;
  // The loop stops ahead of the summary list, which prints here once the data has ended.
  if (!pageEnded_ && endOfData_) {
    if (currentList_ != elSummary) {
      currentList_ = elSummary;
      currentIndex_ = 0;
    }
    PrintBandList(elSummary, currentIndex_, true);
    // A report without any band that ends it is done once its data is.
    if (!pageEnded_ && lastBand_ == nullptr) SetReportComplete(true);
  }
  // A page that filled up was ended by the band that overflowed; this ends one that ran out of
  // bands.
  if (!pageEnded_ && !StopFlag()) EndPageOrColumn();
}

void TrpEngine::EndPageOrColumn() {
  if (topToBottomColumns_) EndColumn();
  else EndPage();
}

void TrpEngine::PrintBandList(Integer List, Integer Index, bool RememberPosition) {
  const std::vector<TrpBand*>& bands = lists_[static_cast<std::size_t>(List)];
  const Integer count = static_cast<Integer>(bands.size());
  bool overflow = false;
  while (Index < count && !overflow && !StopFlag()) {
    TrpBand* band = bands[static_cast<std::size_t>(Index)];
    currentBand_ = band;
    // A detail band in a later column measures its space from the column's top: the space used by
    // the columns before it is put aside.
    const bool laterColumnDetail =
        topToBottomColumns_ && CurrentColumn() > 1 && dynamic_cast<TrpDetailBand*>(band) != nullptr;
    // Both values are taken before the band generates and are combined again with what it used.
    const Integer asideSpace = pageSpaceUsed_;
    const Integer asideBottom = PrintPositionBottom();
    if (laterColumnDetail) pageSpaceUsed_ = 0;
    const bool repeat = IsPageRepeat(band, List);
    band->Generate();
    BandGenerated(band, repeat);
    if (StopFlag()) {
      currentBand_ = nullptr;
      return;
    }
    if (BandHasContent(band)) SetPrintedOnPage(true);
    if (laterColumnDetail)
      pageSpaceUsed_ = PrintPositionBottom() < asideBottom ? asideSpace + (asideBottom - PrintPositionBottom()) : asideSpace;
    else
      pageSpaceUsed_ = std::max(pageSpaceUsed_, PrintPositionBottom());
    const TrpCustomBand* custom = AsCustomBand(band);
    // On an overflow the index stays on this band, so the same band continues on the next page or
    // column.
    overflow = custom != nullptr && custom->GetOutOfSpace();
    if (overflow) KeepTogetherCheck(band);
    if (endOfData_ && band == lastBand_ && !overflow) SetReportComplete(true);
    ProcessMessages();
    if (!overflow) ++Index;
  }
  if (List == elGroupHeader && !overflow) {
    // With the group headers done, the kinds that come before them on a page are no longer due.
    ExcludePrintState(kPrintTitle | kPrintPageBands | kPrintColumnHeader);
    GroupHeadersDone();
  }
  // An interrupted list remembers the band that overflowed; a finished list of three bands
  // remembers index 2, an empty one 0.
  if (RememberPosition) currentIndex_ = Index < count ? Index : std::max(count - 1, 0);
  // EndPage itself prints the footers through this method. Without the test on the footer bit, a
  // footer that found no room would start EndPage again from within.
  if (overflow && !(PrintState() & kPrintFooter) && !StopFlag()) EndPageOrColumn();
  currentBand_ = nullptr;
}

bool TrpEngine::BandHasContent(TrpBand* Band) const {
  if (pageHasContent_) return true;
  // A header that is reprinted on each page does not by itself make the page one with content.
  if (const auto* header = dynamic_cast<const TrpGroupHeaderBand*>(Band);
      header != nullptr && header->Group() != nullptr && header->Group()->ReprintOnSubsequentPage())
    return false;
  if (InList(currentList_, elHeader, elColumnHeader)) return false;
  const TrpCustomBand* custom = AsCustomBand(Band);
  return custom != nullptr && custom->GetSpaceUsed() > 0;
}

void TrpEngine::KeepTogetherCheck(TrpBand* Band) {
  TrpGroup* keep = KeepTogetherGroup();
  if (keep == nullptr) return;
  // A detail band without room applies the rule, as does a band of the kept group or of one inside
  // it: if group 1 is kept together, a band of group 2 counts and one of group 0 does not.
  bool apply = dynamic_cast<TrpDetailBand*>(Band) != nullptr;
  if (const auto* groupBand = dynamic_cast<const TrpGroupBand*>(Band); groupBand != nullptr && groupBand->Group() != nullptr)
    apply = groupBand->Group()->GroupNo() >= keep->GroupNo();
  if (apply) keep->ApplyKeepTogether();
}

void TrpEngine::ReprintGroupHeaders() {
  const std::vector<TrpBand*>& footers = lists_[elGroupFooter];
  const std::vector<TrpBand*>& headers = lists_[elGroupHeader];
  TrpGroup* group = nullptr;
  if (currentIndex_ < static_cast<Integer>(footers.size()))
    if (const auto* footer = dynamic_cast<const TrpGroupBand*>(footers[static_cast<std::size_t>(currentIndex_)]))
      group = footer->Group();
  // For a footer of group 2, headers 0 and 1 are reprinted, and header 2 too if the group wants a
  // header over an orphaned footer. Without a group the result is -1 and nothing is reprinted.
  const Integer last = group == nullptr ? -1 : group->GroupNo() - (group->HeaderForOrphanedFooter() ? 0 : 1);
  std::vector<bool> flags;
  for (TrpBand* band : headers) {
    auto* role = dynamic_cast<IrpGroupBand*>(band);
    // The break flags are set aside so the headers generate as repeats and not as the start of new
    // groups. They are restored before the footers print.
    flags.push_back(role != nullptr && role->BreakFlag());
    if (role != nullptr) role->SetBreakFlag(false);
  }
  for (Integer i = 0; i <= last && i < static_cast<Integer>(headers.size()) && !pageEnded_; ++i) {
    currentBand_ = headers[static_cast<std::size_t>(i)];
    currentBand_->Generate();
    BandGenerated(currentBand_, true);
  }
  currentBand_ = nullptr;
  ExcludePrintState(kPrintTitle | kPrintPageBands | kPrintColumnHeader);
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (auto* role = dynamic_cast<IrpGroupBand*>(headers[i])) role->SetBreakFlag(flags[i]);
  PrintBandList(elGroupFooter, currentIndex_, true);
  // A footer that ended its column goes on in the next one.
  if (pageEnded_ || (topToBottomColumns_ && columnEnded_)) return;
  GroupFootersDone();
  currentList_ = endOfData_ ? elSummary : elGroupHeader;
  currentIndex_ = 0;
  // The next group compares its records with values taken now, after the old group's footers are
  // done.
  for (Integer i = 0; i < Report()->GroupCount(); ++i) Report()->Groups(i)->InitBreakValue();
  const auto* lastFooter = footers.empty() ? nullptr : dynamic_cast<const TrpGroupBand*>(footers.back());
  // For a group that starts a new page, the record is left to GeneratePage, which traverses it
  // when that page begins.
  if (lastFooter != nullptr && lastFooter->Group() != nullptr && !lastFooter->Group()->NewPage()) TraverseRecord();
}

// A group's header band ends the group's break once it has printed
// (TrpGroupHeaderBand::EndGenerationPass); a group without one would break again at every record.
void TrpEngine::GroupHeadersDone() {
  TrpCustomReport* report = Report();
  for (Integer i = 0; i < report->GroupCount(); ++i)
    if (report->Groups(i)->HeaderBand() == nullptr) report->Groups(i)->ClearBreaking();
}

// The footer band of the outermost group restarts the record once the footers are done
// (TrpGroupFooterBand::FinishGenerate); a report whose outermost group has no footer band, or a
// footer of another group only, gets the same step here.  Without it the break would be met again
// at every record and the report would make pages for good.
void TrpEngine::GroupFootersDone() {
  if (!endOfData_ && (PrintState() & kPrintGroupFooter)) SetGroupRestart(true);
}

void TrpEngine::EndPage() {
  // Set first, so the loops that led here stop as soon as they regain control.
  pageEnded_ = true;
  // In column mode the column's end saved the positions and stepped back already.
  if (!topToBottomColumns_) {
    // Saved before StepBack moves the pipelines, so the next page resumes from the saved place and
    // not from the one stepped back to.
    SavePipelinePositions();
    if (advancePending_) StepBack();
  }
  TrpCustomReport* report = Report();
  for (Integer i = 0; i < report->BandCount(); ++i) report->Bands(i)->EndOfPage();
  // The footer bit marks footers already under way, and a section's page gets none of the parent's
  // footers.
  if (!(PrintState() & kPrintFooter) && !(State() & (kEngineSectionPrinting | kEngineSectionFinished))) {
    IncludePrintState(kPrintFooter);
    PrintBandList(elFooter, 0, false);
  }
  DoEndPage();
  // The first pass is over when the last band has printed in full after the end of the data. The
  // flag makes the event fire once.
  if (FirstPass() && endOfData_ && ReportComplete() && !firstPassDone_) {
    firstPassDone_ = true;
    report->SendEventNotify(report, kEngineEventFirstPassDone, nullptr);
    if (!IsChildOrSection() && Printing()) report->ResetLookAhead();
  }
  // In a one-pass report the flag may have been set just above, so its last page is adjusted too.
  if (firstPassDone_ && AbsolutePageNo() == AbsolutePageCount() && DrawPage()) LastPageAdjust();
  if ((State() & kEngineNoData) && pageSpaceUsed_ > 0) NoDataAtEndPage();
  DoPageEnding();
  // The description is written again because only now are the last page, the page count and the
  // drawing decision settled.
  FinishPageInfo();
  if (!IsChildOrSection()) report->TellPageTexts(GetPage());
  CheckRequestDone();
  DoPageComplete();
  // Cleared last, so the guard against a second round of footers holds for the whole page end.
  ExcludePrintState(kPrintFooter);
}

void TrpEngine::LastPageAdjust() {
  TrpPage* page = GetPage();
  // Commands are collected first and freed at the very end, since freeing one during a loop could
  // shift the list it walks by index.
  std::vector<TrpDrawCommand*> removed;
  const auto bandOf = [](const TrpDrawCommand* Command) { return dynamic_cast<TrpBand*>(Command->Band()); };
  const auto removeCommandsOf = [&](const TrpBand* Band) {
    for (Integer i = 0; i < page->GetDrawCommandCount(); ++i)
      if (bandOf(page->GetDrawCommands(i)) == Band) removed.push_back(page->GetDrawCommands(i));
  };
  Integer headerSpace = 0;
  for (TrpBand* band : lists_[elHeader]) {
    const auto* header = dynamic_cast<const TrpPageBand*>(band);
    if (const TrpCustomBand* custom = AsCustomBand(band)) headerSpace = std::max(headerSpace, custom->GetSpaceUsed());
    if (header == nullptr || header->PrintOnLastPage()) continue;
    removeCommandsOf(band);
    for (Integer i = 0; i < page->GetDrawCommandCount(); ++i) {
      TrpDrawCommand* command = page->GetDrawCommands(i);
      const TrpBand* owner = bandOf(command);
      const bool stays = owner == band || dynamic_cast<const TrpTitleBand*>(owner) != nullptr ||
                         dynamic_cast<const TrpFooterBand*>(owner) != nullptr ||
                         dynamic_cast<const TrpColumnFooterBand*>(owner) != nullptr;
      // Without the header, the page's contents close the gap: with a header space of 20000, a
      // command at 60000 moves up to 40000. The title and the page and column footers keep their
      // places.
      if (!stays) command->SetTop(command->Top() - headerSpace);
    }
  }
  Integer footerSpace = 0;
  for (TrpBand* band : lists_[elFooter]) {
    const auto* footer = dynamic_cast<const TrpPageBand*>(band);
    const TrpCustomBand* custom = AsCustomBand(band);
    footerSpace = custom != nullptr && custom->GetSpaceUsed() > footerSpace ? custom->GetSpaceUsed() : band->mmHeight();
    if (footer == nullptr || footer->PrintOnLastPage()) continue;
    removeCommandsOf(band);
    for (Integer i = 0; i < page->GetDrawCommandCount(); ++i) {
      TrpDrawCommand* command = page->GetDrawCommands(i);
      // The column footers move down into the space that the removed page footer leaves.
      if (dynamic_cast<const TrpColumnFooterBand*>(bandOf(command)) != nullptr) command->SetTop(command->Top() + footerSpace);
    }
  }
  for (TrpDrawCommand* command : removed) FreeObject(command);
}

void TrpEngine::FinishPageInfo() {
  TrpPage* page = GetPage();
  TrpCustomReport* report = Report();
  const TrpPassSettingType passSetting = report->GetMainReport()->PassSetting();
  page->SetAbsolutePageNo(AbsolutePageNo());
  page->SetAbsolutePageCount(AbsolutePageCount());
  if (TrpGroup* group = PageNumberingGroup()) page->SetControlGroupBreakNo(group->BreakNo());
  page->SetDocumentName(report->PrinterSetup()->DocumentName());
  page->SetFirstPage(AbsolutePageNo() == 1);
  // Reaching the page count is not enough, because during the first pass the newest page always
  // equals the count.
  page->SetLastPage(ReportComplete() && AbsolutePageNo() == AbsolutePageCount());
  page->SetPassSetting(passSetting);
  // On a section's page the number and count already on the page are left untouched.
  if (!(State() & (kEngineSectionStarting | kEngineSectionPrinting | kEngineSectionFinished))) {
    page->SetPageNo(GetPageNo());
    page->SetPageCount(GetPageCount());
  }
  page->SetPrintDateTime(PrintDateTime());
  // In a one-pass report each page of the pass is final; in a two-pass report only a drawn page of
  // the second pass is.
  page->SetFinal((passSetting == psOnePass && FirstPass()) || (passSetting == psTwoPass && SecondPass() && DrawPage()));
  page->SetCalculation(!DrawPage());
  DoPageReady();
}

void TrpEngine::DecideDrawPage() {
  TrpCustomReport* main = Report()->GetMainReport();
  const bool twoPass = main->PassSetting() == psTwoPass;
  bool draw = false;
  if ((!twoPass && FirstPass()) || (twoPass && SecondPass())) draw = true;
  else if (twoPass && FirstPass()) draw = request_->PageRequested() == AbsolutePageNo();
  const bool caching = main->Publisher() != nullptr && main->Publisher()->CachePages();
  // A caching publisher keeps each page that may be drawn, whatever was asked for. Otherwise the
  // request decides: on the way to a requested page 7, pages 1 to 6 are only calculated.
  if (!(draw && caching)) {
    switch (request_->PageSetting()) {
      case psPageList:
      case psSinglePage: draw = request_->PageRequested() == AbsolutePageNo(); break;
      case psFirstPage: draw = AbsolutePageNo() == 1; break;
      // The last page is known only after the first pass has ended, so it is not drawn the first
      // time it is reached here.
      case psLastPage: draw = firstPassDone_ && AbsolutePageNo() == AbsolutePageCount(); break;
      default: break;
    }
  }
  SetDrawPage(draw);
}

// --- top-to-bottom columns -----------------------------------------------------------------------

void TrpEngine::StartColumn() {
  // A title or summary alone on its page prints across the full width.
  if (State() & (kEngineTitleOwnPage | kEngineSummaryOwnPage)) return;
  // The first column fixes the height at which the page's other columns start.
  if (CurrentColumn() == 0) columnTop_ = PrintPositionTop();
  TrpCustomReport* report = Report();
  if (CurrentColumn() >= report->Columns()) return;
  // Columns count from 1 in this mode, unlike the 0-based columns of the left-to-right band
  // engine.
  SetCurrentColumn(CurrentColumn() + 1);
  if (!SetColumnPosition() || columnHeadersDone_) return;
  const Integer list = currentList_;
  const Integer index = currentIndex_;
  report->DoStartColumn();
  IncludePrintState(kPrintColumnHeader);
  currentList_ = elColumnHeader;
  pageHasContent_ = false;
  PrintBandList(elColumnHeader, 0, false);
  // After the last column no more headers print on this page; StartPage clears the flag.
  if (CurrentColumn() == report->Columns()) columnHeadersDone_ = true;
  currentList_ = list;
  currentIndex_ = index;
}

bool TrpEngine::SetColumnPosition() {
  TrpCustomReport* report = Report();
  const TrpPageDef* def = GetPage()->GetPageDef();
  const Integer right = def->mmWidth() - def->mmMarginRight();
  const Integer width = report->mmColumnWidth();
  const TStrings* positions = report->ColumnPositions();
  const Integer column = CurrentColumn();
  Integer left = 0;
  bool fits = false;
  if (positions == nullptr || positions->Count() == 0) {
    // With a margin of 10000 and a width of 60000, column 3 starts at 130000 and fits if the right
    // edge lies at 190000 or beyond.
    left = def->mmMarginLeft() + (column - 1) * width;
    fits = left + width <= right;
  } else {
    // Cancels the report with the column's number and answers false, so the caller treats the
    // column as one that does not fit.
    const auto fail = [&](Integer Message) {
      report->CancelPublisher(EPrintError(FormatMessageText(Message, {IntToStr(column)}) + "."));
      return false;
    };
    if (column > positions->Count()) return fail(kEngineMessageColumnPosition);
    double value = 0;
    if (!TryStrToFloat(Trim(positions->Strings(column - 1)), value)) return fail(kEngineMessageColumnConvert);
    left = ToMMThousandths(static_cast<float>(value), report->Units(), kEngineHorizontalAxis, report->GetPrinter());
    // For a listed position only the left edge must lie on the page; the column's width is not
    // checked.
    fits = left <= right;
  }
  // The position moves only for a column that fits; otherwise the caller's stays in force.
  if (fits) SetPrintPosition(left, columnTop_, right, columnTop_);
  return fits;
}

void TrpEngine::EndColumn() {
  columnEnded_ = true;
  TrpCustomReport* report = Report();
  const bool ownPageWithoutDetail = (State() & (kEngineTitleOwnPage | kEngineSummaryOwnPage)) && !detailStarted_;
  // A page that started no column (the summary alone) has no column footers to print, nor has a
  // section's page (the child's own bands fill it, as no page footer of the parent prints there).
  const bool columnFooters = !ownPageWithoutDetail && CurrentColumn() > 0 &&
                             !(State() & (kEngineSectionPrinting | kEngineSectionFinished));
  bool forcedBreak = ownPageWithoutDetail;
  if (!forcedBreak) {
    const auto* header = dynamic_cast<const TrpGroupHeaderBand*>(currentBand_);
    const TrpGroup* group = header != nullptr ? header->Group() : nullptr;
    // A group that wants a new page, but no new column, ends the whole page. So does a continued
    // header whose group sets a page threshold and no column threshold.
    forcedBreak = group != nullptr && ((group->NewPage() && !group->NewColumn()) ||
                                       (header->GetOverFlow() && group->mmNewPageThreshold() != 0 &&
                                        group->mmNewColumnThreshold() == 0));
  }
  // A trial of the next column, when there is one.
  bool nextFits = false;
  if (CurrentColumn() < report->Columns()) {
    // SetColumnPosition moves the print position as it tests, so position and column are put back
    // after the trial.
    const Integer left = PrintPositionLeft(), top = PrintPositionTop();
    const Integer right = PrintPositionRight(), bottom = PrintPositionBottom();
    SetCurrentColumn(CurrentColumn() + 1);
    nextFits = SetColumnPosition();
    SetCurrentColumn(CurrentColumn() - 1);
    SetPrintPosition(left, top, right, bottom);
  }
  const bool endsPage = CurrentColumn() == report->Columns() || (endOfData_ && currentList_ > elGroupFooter) ||
                        !nextFits || forcedBreak ||
                        (State() & (kEngineSectionStarting | kEngineSectionPrinting | kEngineSectionFinished));
  // EndPage does not save the positions in column mode, so they are saved here, before StepBack
  // moves the pipelines.
  if (endsPage) SavePipelinePositions();
  if (advancePending_) {
    StepBack();
    recordMoved_ = nextFits;
  }
  if (columnFooters) {
    IncludePrintState(kPrintColumnFooter);
    PrintBandList(elColumnFooter, 0, false);
    report->DoEndColumn();
    ExcludePrintState(kPrintColumnFooter);
  }
  // If the page goes on, columnEnded_ makes PrintBands start the next column.
  if (!endsPage) return;
  const TrpPageDef* def = GetPage()->GetPageDef();
  // The page footers span the whole width, so the column's side edges are replaced by the margins.
  SetPrintPosition(def->mmMarginLeft(), PrintPositionTop(), def->mmWidth() - def->mmMarginRight(), PrintPositionBottom());
  EndPage();
}

// --- no data -------------------------------------------------------------------------------------

void TrpEngine::NoDataAtInit() {
  const TrpNoDataBehaviors behaviors = Report()->NoDataBehaviors();
  // Without this behaviour the page is still made, and NoDataAtEndPage may then place a text on
  // it.
  if (!behaviors.Contains(ndBlankPage)) return;
  // The request ends without a page.
  SetDonePrinting(true);
  SetReportComplete(true);
  SetPrinting(false);
  // There is no page to hold a text, so none is offered to the handler.
  RunNoDataHandler(behaviors.Contains(ndMessageDialog), nullptr, false);
}

void TrpEngine::NoDataAtEndPage() {
  const TrpNoDataBehaviors behaviors = Report()->NoDataBehaviors();
  if (!behaviors.Contains(ndBlankReport)) return;
  TrpPage* page = GetPage();
  // The text belongs to this method until it is released to the page, so one that the handler
  // turns down is freed here.
  std::unique_ptr<TrpDrawText, TObjectDeleter> text;
  if (behaviors.Contains(ndMessageOnPage)) {
    text.reset(NewObject<TrpDrawText>(page));
    text->SetAutoSize(true);
    text->Font()->SetName("Arial");
    text->Font()->SetSize(12);
    text->Font()->SetColor(clBlack);
    text->SetText(LoadMessageText(kEngineMessageNoData));
    text->SetTransparent(true);
    text->SetWordWrap(false);
    const Integer width = ToMMThousandths(kEngineNoDataWidthPixels, utScreenPixels, kEngineHorizontalAxis, nullptr);
    const Integer height = ToMMThousandths(kEngineNoDataHeightPixels, utScreenPixels, kEngineVerticalAxis, nullptr);
    const TrpPageDef* def = page->GetPageDef();
    const Integer printableWidth = def->mmWidth() - def->mmMarginLeft() - def->mmMarginRight();
    // Centred in the printable area: across its width and down the space the page used.
    text->SetWidth(width);
    text->SetHeight(height);
    // On a page 210000 wide with side margins of 10000, a text 30000 wide starts at 90000.
    text->SetLeft(def->mmMarginLeft() + (printableWidth - width) / 2);
    text->SetTop(def->mmMarginTop() + (pageSpaceUsed_ - height) / 2);
  }
  if (RunNoDataHandler(behaviors.Contains(ndMessageDialog), text.get(), text != nullptr) && text != nullptr)
    text.release()->SetPage(page);
}

bool TrpEngine::RunNoDataHandler(bool WithDialog, TObject* Text, bool AddText) {
  TrpCustomReport* report = Report();
  // A program without the preview library's forms has no no-data dialog: none is made.  The form
  // registered for the no-data dialog is any form of the library (the preview library's descends
  // from its cancel dialog), used through the form's own operations only.
  std::unique_ptr<TrpForm, TObjectDeleter> dialog;
  if (WithDialog)
    if (const TClass formClass = GetDialogClass(TrpCustomNoDataDialog::StaticClass())) {
      dialog.reset(CreateInstance<TrpForm>(formClass, nullptr));
      dialog->SetReport(report);
      dialog->SetLanguageIndex(report->LanguageIndex());
    }
  const bool twoPass = report->GetMainReport()->PassSetting() == psTwoPass;
  // A two-pass report comes through here in both passes, but its dialog must appear only once a
  // run. The handler still runs each time, and may have its say on showing the dialog.
  bool show = !(twoPass && noDataDialogShown_);
  report->DoNoData(dialog.get(), show, Text, AddText);
  if (dialog != nullptr && show) {
    dialog->ShowModal();
    if (twoPass) noDataDialogShown_ = true;
  }
  return AddText;
}

// --- page numbers --------------------------------------------------------------------------------

void TrpEngine::FirstPageNo() {
  UpdateCachedPageCount();
  if (request_->PageRequested() < AbsolutePageNo())
    Report()->SendEventNotify(Report(), kEngineEventPageBeforeFirst, nullptr);
  Integer pageNo = 1;
  switch (request_->PageSetting()) {
    case psPageList:
      listPosition_ = 0;
      // A list without any usable page ends the request before a page is made.
      if (!NextListedPage()) SetDonePrinting(true);
      pageNo = request_->PageRequested();
      break;
    case psSinglePage:
      // If the report is known to have 8 pages, a request for page 12 becomes one for page 8; 0 or
      // a negative number becomes 1.
      if (firstPassDone_ && AbsolutePageCount() < request_->PageRequested()) request_->SetPageRequested(AbsolutePageCount());
      else if (request_->PageRequested() <= 0) request_->SetPageRequested(1);
      pageNo = request_->PageRequested();
      break;
    // Before the first pass is done the last page is unknown, so generation goes on from the first
    // page not cached.
    case psLastPage: pageNo = firstPassDone_ ? AbsolutePageCount() : CachedPageCount() + 1; break;
    default: break;
  }
  // Generation restarts from the first page that is not cached.
  SetAbsolutePageNo(std::min(pageNo, CachedPageCount() + 1));
}

void TrpEngine::NextPageNo() {
  if (DonePrinting()) return;
  const TrpPageSettingType setting = request_->PageSetting();
  if (setting == psSinglePage && request_->PageRequested() < AbsolutePageNo())
    Report()->SendEventNotify(Report(), kEngineEventPageBeforeFirst, nullptr);
  Integer pageNo = AbsolutePageNo();
  switch (setting) {
    case psAll:
    case psPageRange:
      if (ReportComplete()) SetDonePrinting(true);
      else ++pageNo;
      break;
    case psPageList:
      if (NextListedPage()) pageNo = request_->PageRequested();
      else SetDonePrinting(true);
      break;
    case psSinglePage:
      // Reaching the page is not enough: if it was only calculated, it must be made once more to
      // be drawn.
      SetDonePrinting(DrawPage() && pageNo >= request_->PageRequested());
      if (!DonePrinting()) {
        if (firstPassDone_ && AbsolutePageCount() < request_->PageRequested()) request_->SetPageRequested(AbsolutePageCount());
        else if (request_->PageRequested() <= 0) request_->SetPageRequested(1);
        pageNo = request_->PageRequested();
      }
      break;
    case psFirstPage: SetDonePrinting(pageNo > 0); break;
    case psLastPage:
      // If the report completes on a page that was only calculated, the number stays, and the same
      // page is made again, now drawn because it is known to be the last.
      if (ReportComplete()) SetDonePrinting(DrawPage());
      else ++pageNo;
      break;
  }
  UpdateCachedPageCount();
  // Generation cannot skip pages: with 4 cached and page 9 wanted, page 5 comes next.
  if (pageNo > CachedPageCount() + 1) pageNo = firstPassDone_ ? CachedPageCount() : CachedPageCount() + 1;
  SetAbsolutePageNo(pageNo);
}

bool TrpEngine::ReadListedPage(Integer Position) {
  TStrings* list = request_->PageList();
  if (Position >= list->Count()) return false;
  const Integer page = StrToIntDef(Trim(list->Strings(Position)), 0);
  // The entry becomes the requested page even when it is refused. Text that is no number reads as
  // 0 and is refused, as is a page beyond a known page count.
  request_->SetPageRequested(page);
  return page > 0 && (!firstPassDone_ || page <= AbsolutePageCount());
}

bool TrpEngine::NextListedPage() {
  const Integer count = request_->PageList()->Count();
  for (; listPosition_ < count; ++listPosition_) {
    // Unusable entries are passed over for good.
    if (!ReadListedPage(listPosition_)) continue;
    // A page beyond the next one to be made stays in the list until generation reaches it.
    if (request_->PageRequested() <= AbsolutePageCount() + 1) ++listPosition_;
    return true;
  }
  return false;
}

void TrpEngine::CheckRequestDone() {
  const Integer pageNo = AbsolutePageNo();
  switch (request_->PageSetting()) {
    // Looks at the next entry without moving listPosition_, so NextPageNo can still take it.
    case psPageList: SetDonePrinting(!ReadListedPage(listPosition_)); break;
    case psSinglePage: SetDonePrinting(pageNo >= request_->PageRequested() && DrawPage()); break;
    case psFirstPage: SetDonePrinting(pageNo > 0 && DrawPage()); break;
    case psAll:
    // When a first pass only calculates the last page, DrawPage is false, and the request stays
    // open for the drawn one.
    case psLastPage: SetDonePrinting(ReportComplete() && DrawPage() && pageNo == AbsolutePageCount()); break;
    case psPageRange: break;
  }
}

void TrpEngine::SetGroupPageMarks() {
  if (PageNumberingGroup() == nullptr) return;
  TrpCustomReport* report = Report();
  // A page that begins with group footers or the summary still belongs to the old group, so no
  // group's first page is set on it.
  if (currentList_ != elGroupFooter && currentList_ != elSummary) {
    for (Integer i = 0; i < report->GroupCount(); ++i) {
      TrpGroup* group = report->Groups(i);
      const auto* header = dynamic_cast<const IrpGroupBand*>(group->HeaderBand());
      // A header that merely continues from the page before has already marked its group's first
      // page.
      const bool headerDue = header != nullptr && header->BreakFlag() && !header->Overflowing();
      if (group->ResetPageNo() && ((PrintState() & kPrintTitle) || headerDue)) group->SetFirstPageNo(AbsolutePageNo());
    }
  }
  // Pages taken by a section do not move the groups' last page.
  if (State() & (kEngineSectionStarting | kEngineSectionPrinting)) return;
  // A page that only the summary takes is numbered on from the last group's pages, so it counts
  // among them too (never "Page 2 of 1").
  for (Integer i = 0; i < report->GroupCount(); ++i)
    if (report->Groups(i)->ResetPageNo()) report->Groups(i)->UpdateLastPageNo();
}
