// The page engine's data side: attaching the pipelines, stepping them record by record with group
// breaks, and saving and restoring their positions per page.
//
// The report's pipeline is traversed, else the detail band's own; with both, the report's is the
// master and the detail band's is stepped within each master record.  A pipeline position keeps
// a bookmark of its own (taken for it, never shared), so each bookmark is freed exactly once: when
// its state is replaced or discarded, or when the page cache drops the record that holds it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_band_role.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/bands/rp_component.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/output/engine/rp_engine.h"

namespace {

constexpr Word kEngineDataNoData = 8;
constexpr Word kEngineDataGroupHeaders = 64;
constexpr Word kEngineDataGroupFooters = 128;
constexpr Word kEngineDataDetail = 256;
constexpr Word kEngineDataFootersAndSummary = 130;
constexpr Word kEngineDataPageReprints = 4 | 16 | 64;
constexpr Integer kEngineDataMessageCannotOpen = 40;
constexpr Integer kEngineDataEventValues = 35;

// The per-page record, byte by byte (docs/report-output.md, "Page engine").
constexpr std::size_t kRecordList = 0;
constexpr std::size_t kRecordIndex = 4;
constexpr std::size_t kRecordFlags = 8;            // RecordMoved, ColumnHeadersDone, EndOfData, AdvancePending
constexpr std::size_t kRecordBandSaveCount = 12;
constexpr std::size_t kRecordTraversed = 16;       // report pipeline, detail pipeline
constexpr std::size_t kRecordStates = 18;          // six bytes: state bits 1, 8, 16, 32, 64, 128
constexpr std::size_t kRecordPrintStates = 24;     // nine bytes: print-state bits 1 .. 256
constexpr std::size_t kRecordReportPipeline = 36;
constexpr std::size_t kRecordDetailPipeline = 52;
constexpr std::size_t kRecordSaveLineCount = 68;
constexpr Word kRecordStateBits[] = {1, 8, 16, 32, 64, 128};
// A pipeline position in the record: state bits at 0, bookmark present at 1, bookmark at 4,
// record number at 8, traversal count at 12.
constexpr std::size_t kPositionSize = 16;

void PutInteger(Byte* Record, std::size_t Offset, Integer Value) { std::memcpy(Record + Offset, &Value, sizeof Value); }

Integer GetInteger(const Byte* Record, std::size_t Offset) {
  Integer value = 0;
  std::memcpy(&value, Record + Offset, sizeof value);
  return value;
}

void PutPosition(Byte* Record, std::size_t Offset, const TrpPipelinePosition& Position) {
  Record[Offset] = Position.state;
  Record[Offset + 1] = Position.hasBookmark ? 1 : 0;
  Record[Offset + 2] = Position.saved ? 1 : 0;
  PutInteger(Record, Offset + 4, Position.bookmark);
  PutInteger(Record, Offset + 8, Position.recordNo);
  PutInteger(Record, Offset + 12, Position.traversalCount);
}

TrpPipelinePosition GetPosition(const Byte* Record, std::size_t Offset) {
  TrpPipelinePosition position;
  position.state = Record[Offset];
  position.hasBookmark = Record[Offset + 1] != 0;
  position.saved = Record[Offset + 2] != 0;
  position.bookmark = GetInteger(Record, Offset + 4);
  position.recordNo = GetInteger(Record, Offset + 8);
  position.traversalCount = GetInteger(Record, Offset + 12);
  return position;
}

static_assert(kRecordSaveLineCount + sizeof(Integer) == kEngineRecordSize);

}  // namespace

// --- pipelines -----------------------------------------------------------------------------------

void TrpEngine::AttachPipelines() {
  TrpCustomReport* report = Report();
  // A child report over a pipeline its master steps prints the master's current record, as one
  // without a pipeline does: stepping it would print other records and move the master's.
  reportPipeline_ = EnclosingReportSteps(report, report->DataPipeline()) ? nullptr : report->DataPipeline();
  const TrpDetailBand* detail = DetailBand();
  TrpDataPipeline* own = detail != nullptr ? detail->DataPipeline() : nullptr;
  if (EnclosingReportSteps(report, own)) own = nullptr;
  detailPipeline_ = own != nullptr && own != reportPipeline_ ? own : nullptr;
  for (TrpDataPipeline* pipeline : {reportPipeline_, detailPipeline_}) {
    if (pipeline == nullptr) continue;
    AddNotify(pipeline);
    pipeline->AddEventNotify(this);
    OpenPipeline(pipeline, !IsChildOrSection());
  }
  std::vector<TrpDataPipeline*> all;
  report->GetDataPipelines(all);
  for (TrpDataPipeline* pipeline : all) {
    if (pipeline == reportPipeline_ || pipeline == detailPipeline_) continue;
    if (std::find(otherPipelines_.begin(), otherPipelines_.end(), pipeline) != otherPipelines_.end()) continue;
    otherPipelines_.push_back(pipeline);
    AddNotify(pipeline);
    if (!pipeline->Active()) pipeline->Open();
  }
}

void TrpEngine::OpenPipeline(TrpDataPipeline* Pipeline, bool TakeStartBookmark) {
  const std::string prefix = Pipeline->GetUserName() + ": " + LoadMessageText(kEngineDataMessageCannotOpen);
  try {
    if (!Pipeline->Active()) Pipeline->Open();
  } catch (const EDataError& E) {
    Report()->CancelPublisher(EPrintError(prefix + "\n\n" + E.Message()));
    return;
  }
  if (!Pipeline->Active()) {
    Report()->CancelPublisher(EPrintError(prefix));
    return;
  }
  if (TakeStartBookmark && Pipeline == reportPipeline_) {
    if (hasStartBookmark_) reportPipeline_->FreeBookmark(startBookmark_);
    startBookmark_ = Pipeline->GetBookmark();
    hasStartBookmark_ = true;
    Pipeline->SetStartBookmark(startBookmark_);
  }
  Pipeline->First();
}

void TrpEngine::DetachPipelines() {
  ReleasePageEndStates();
  ReleaseRequestStates();
  for (TrpDataPipeline* pipeline : {reportPipeline_, detailPipeline_}) {
    if (pipeline == nullptr) continue;
    if (pipeline == reportPipeline_ && hasStartBookmark_) pipeline->FreeBookmark(startBookmark_);
    pipeline->RemoveEventNotify(this);
    RemoveNotify(pipeline);
    pipeline->Close();
  }
  hasStartBookmark_ = false;
  for (TrpDataPipeline* pipeline : otherPipelines_) {
    RemoveNotify(pipeline);
    pipeline->Close();
  }
  otherPipelines_.clear();
  reportPipeline_ = detailPipeline_ = nullptr;
}

void TrpEngine::CheckForData() {
  TrpDataPipeline* pipeline = reportPipeline_ != nullptr ? reportPipeline_ : detailPipeline_;
  if (pipeline == nullptr || !pipeline->GetEOF()) {
    RemoveState(kEngineDataNoData);
    return;
  }
  // A report without data prints as a blank report: its bands without the detail.
  AddState(kEngineDataNoData);
  endOfData_ = true;
  ExcludePrintState(kEngineDataDetail);
  IncludePrintState(kEngineDataFootersAndSummary);
}

void TrpEngine::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomEngine::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || Sender == nullptr) return;
  if (Sender == reportPipeline_ || Sender == detailPipeline_) {
    // The pipeline is going: its positions hold nothing to free any more.
    for (TrpPipelinePosition* position : {&pageEndReport_, &pageEndDetail_, &requestReport_, &requestDetail_})
      *position = TrpPipelinePosition{};
    if (Sender == reportPipeline_) {
      reportPipeline_ = nullptr;
      hasStartBookmark_ = false;
    } else {
      detailPipeline_ = nullptr;
    }
  }
  std::erase(otherPipelines_, Sender);
}

void TrpEngine::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomEngine::EventNotify(Sender, EventID, Params);
  if (EventID == kEventPipelineChanged && Sender != nullptr && (Sender == reportPipeline_ || Sender == detailPipeline_)) {
    ReleasePageEndStates();
    ReleaseRequestStates();
  }
}

// --- traversal -----------------------------------------------------------------------------------

namespace {

void StepPipelineBack(TrpDataPipeline* Pipeline) {
  if (Pipeline->GetEOF()) Pipeline->Last();
  else Pipeline->Prior();
}

}  // namespace

void TrpEngine::StepForward() {
  if (reportPipeline_ != nullptr && detailPipeline_ != nullptr) {
    // The details of the master record first; past its last detail the next master record with
    // its first detail.
    detailPipeline_->Next();
    detailMoved_ = true;
    if (!detailPipeline_->GetEOF()) return;
    reportPipeline_->Next();
    reportMoved_ = true;
    detailPipeline_->First();
    return;
  }
  TrpDataPipeline* pipeline = reportPipeline_ != nullptr ? reportPipeline_ : detailPipeline_;
  if (pipeline == nullptr) return;
  pipeline->Next();
  (pipeline == reportPipeline_ ? reportMoved_ : detailMoved_) = true;
}

void TrpEngine::StepBack() {
  if (reportPipeline_ != nullptr && detailPipeline_ != nullptr) {
    // The detail steps back while it has a record before it in the master record; else the
    // master steps back and stands on its last detail, so that the next step forward leaves it.
    if (!reportPipeline_->GetEOF() && !detailPipeline_->GetEOF() && detailPipeline_->TraversalCount() > 0) {
      detailPipeline_->Prior();
      detailMoved_ = true;
      return;
    }
    StepPipelineBack(reportPipeline_);
    detailPipeline_->Last();
    reportMoved_ = detailMoved_ = true;
    return;
  }
  TrpDataPipeline* pipeline = reportPipeline_ != nullptr ? reportPipeline_ : detailPipeline_;
  if (pipeline == nullptr) return;
  StepPipelineBack(pipeline);
  (pipeline == reportPipeline_ ? reportMoved_ : detailMoved_) = true;
}

void TrpEngine::NextRecord() {
  stepUnderWay_ = true;
  ExcludePrintState(kEngineDataPageReprints);
  IncludePrintState(kEngineDataDetail);
  if (endOfData_) return;
  CheckGroupBreaks();
  TrpDataPipeline* pipeline = reportPipeline_ != nullptr ? reportPipeline_ : detailPipeline_;
  if (pipeline == nullptr || pipeline->GetEOF()) {
    endOfData_ = true;
    IncludePrintState(kEngineDataFootersAndSummary);
    StepBack();
  } else if (PrintState() & kEngineDataGroupFooters) {
    StepBack();
  } else {
    advancePending_ = true;
  }
}

void TrpEngine::TraverseRecord() {
  if (!recordMoved_ && !advancePending_) return;
  stepUnderWay_ = false;
  if (recordMoved_) {
    recordMoved_ = advancePending_ = false;
    CheckGroupBreaks();
    AnnounceTraversal();
    if (!(PrintState() & 2)) ExcludePrintState(kEngineDataGroupFooters);
    IncludePrintState(kEngineDataDetail | kEngineDataGroupHeaders);
  } else {
    advancePending_ = false;
    AnnounceTraversal();
  }
  for (Integer i = 0; i < Report()->GroupCount(); ++i) Report()->Groups(i)->InitBreakValue();
}

void TrpEngine::AnnounceTraversal() {
  if (reportPipeline_ != nullptr && reportMoved_) reportPipeline_->DoOnTraversal();
  if (detailPipeline_ != nullptr && detailMoved_) detailPipeline_->DoOnTraversal();
  reportMoved_ = detailMoved_ = false;
  SendEventNotify(this, kEngineDataEventValues, nullptr);
}

void TrpEngine::RecordBandPrinted() { SendEventNotify(this, kEventRecordOnPage, nullptr); }

void TrpEngine::CheckGroupBreaks() {
  TrpCustomReport* report = Report();
  const Integer groups = report->GroupCount();
  Integer broken = groups;
  const bool reportMovedBefore = reportMoved_;
  reportMoved_ = false;
  StepForward();
  TrpDataPipeline* moved = reportMoved_ || detailPipeline_ == nullptr ? reportPipeline_ : detailPipeline_;
  reportMoved_ = reportMoved_ || reportMovedBefore;
  if (stepUnderWay_) {
    for (Integer i = groups - 1; i >= 0; --i) {
      TrpGroup* group = report->Groups(i);
      bool breaks = false;
      if (moved != nullptr && group->DataPipeline() == moved && moved->GetEOF()) {
        breaks = true;
      } else {
        group->CheckBreak();
        breaks = group->Breaking();
      }
      if (breaks) broken = i;
    }
  }
  if (broken >= groups) return;
  bool afterNewPage = false;
  const bool atEnd = moved != nullptr && moved->GetEOF();
  for (Integer i = broken; i < groups; ++i) {
    TrpGroup* group = report->Groups(i);
    if (stepUnderWay_) group->SetBreaking();
    if (stepUnderWay_ && !atEnd) group->NoteBreakOrder(i > broken);
    // The headers inside a group that starts a new page need not break the page again.
    if (afterNewPage)
      if (auto* header = dynamic_cast<TrpGroupHeaderBand*>(group->HeaderBand())) header->SetAlreadyPageBreak(true);
    afterNewPage = afterNewPage || group->NewPage();
  }
  IncludePrintState(kEngineDataGroupHeaders | kEngineDataGroupFooters);
}

// --- positions -----------------------------------------------------------------------------------

TrpPipelinePosition TrpEngine::CapturePosition(TrpDataPipeline* Pipeline) const {
  TrpPipelinePosition position;
  if (Pipeline == nullptr) return position;
  position.saved = true;
  position.state = static_cast<Byte>(Pipeline->TraversalState() & (FirstRecord | LastRecord | NoRecords));
  position.recordNo = Pipeline->RecordNo();
  position.traversalCount = Pipeline->TraversalCount();
  if (Pipeline->Active()) {
    position.bookmark = Pipeline->GetBookmark();
    position.hasBookmark = true;
  }
  return position;
}

void TrpEngine::MovePipelineTo(TrpDataPipeline* Pipeline, const TrpPipelinePosition& Position) {
  if (Pipeline == nullptr || !Position.saved) return;
  // The record number and state before the move: a linked pipeline standing on its last record
  // keeps its number, and its range checks read it; and the detail pipelines that follow the move
  // find their master's records by its number and state (read before, the record the pipeline left
  // gave them the rows of the master it stood on last, or none).
  Pipeline->ExcludeTraversalState(FirstRecord | LastRecord | NoRecords);
  Pipeline->SetRecordNo(Position.recordNo);
  Pipeline->IncludeTraversalState(Position.state);
  if (Position.hasBookmark && Pipeline->Active()) Pipeline->GotoBookmark(Position.bookmark);
  Pipeline->SetTraversalCount(Position.traversalCount);
}

void TrpEngine::ReleasePosition(TrpDataPipeline* Pipeline, TrpPipelinePosition& Position) {
  if (Position.hasBookmark && Pipeline != nullptr) Pipeline->FreeBookmark(Position.bookmark);
  Position = TrpPipelinePosition{};
}

void TrpEngine::ReleasePageEndStates() {
  ReleasePosition(reportPipeline_, pageEndReport_);
  ReleasePosition(detailPipeline_, pageEndDetail_);
}

void TrpEngine::ReleaseRequestStates() {
  ReleasePosition(reportPipeline_, requestReport_);
  ReleasePosition(detailPipeline_, requestDetail_);
}

void TrpEngine::SavePipelinePositions() {
  if (!IsChildOrSection()) {
    const auto* mainEngine = dynamic_cast<const TrpEngine*>(Report()->GetMainReport()->Engine());
    if (firstPassDone_ || (mainEngine != nullptr && mainEngine->FirstPassDone())) return;
  }
  ReleasePageEndStates();
  pageEndReport_ = CapturePosition(reportPipeline_);
  pageEndDetail_ = CapturePosition(detailPipeline_);
  pageEndKept_ = busy_;
  TrpCustomEngine* mainEngine = Report()->GetMainReport()->Engine();
  if (mainEngine->NeedsPageGeneration()) DoSaveCache();
}

void TrpEngine::RestorePipelinePositions() {
  if (!repositionPending_) return;
  repositionPending_ = false;
  MovePipelineTo(reportPipeline_, restoredReport_);
  MovePipelineTo(detailPipeline_, restoredDetail_);
}

// --- page cache ----------------------------------------------------------------------------------

void TrpEngine::SaveToCache(Integer Page) {
  Byte record[kEngineRecordSize] = {};
  PutInteger(record, kRecordList, currentList_);
  PutInteger(record, kRecordIndex, currentIndex_);
  record[kRecordFlags] = recordMoved_ ? 1 : 0;
  record[kRecordFlags + 1] = columnHeadersDone_ ? 1 : 0;
  record[kRecordFlags + 2] = endOfData_ ? 1 : 0;
  record[kRecordFlags + 3] = advancePending_ ? 1 : 0;
  PutInteger(record, kRecordBandSaveCount, ReportBandCount());
  PutInteger(record, kRecordSaveLineCount, SaveLineCount());
  record[kRecordTraversed] = reportPipelineTraversed_ ? 1 : 0;
  record[kRecordTraversed + 1] = detailPipelineTraversed_ ? 1 : 0;
  for (std::size_t i = 0; i < std::size(kRecordStateBits); ++i)
    record[kRecordStates + i] = (State() & kRecordStateBits[i]) != 0 ? 1 : 0;
  for (std::size_t i = 0; i < 9; ++i) record[kRecordPrintStates + i] = (PrintState() & (1u << i)) != 0 ? 1 : 0;
  // The record takes bookmarks of its own.
  PutPosition(record, kRecordReportPipeline, PositionToCache(reportPipeline_, pageEndReport_));
  PutPosition(record, kRecordDetailPipeline, PositionToCache(detailPipeline_, pageEndDetail_));
  WriteCacheRecord(Page, record);
}

TrpPipelinePosition TrpEngine::PositionToCache(TrpDataPipeline* Pipeline, const TrpPipelinePosition& PageEnd) {
  if (Pipeline == nullptr || !PageEnd.saved || !Report()->PrintingAsSubReport()) return CapturePosition(Pipeline);
  TrpPipelinePosition current = CapturePosition(Pipeline);
  MovePipelineTo(Pipeline, PageEnd);
  const TrpPipelinePosition atEnd = CapturePosition(Pipeline);
  MovePipelineTo(Pipeline, current);
  ReleasePosition(Pipeline, current);
  return atEnd;
}

void TrpEngine::RestoreFromCache(Integer Page) {
  Byte record[kEngineRecordSize] = {};
  ReadCacheRecord(Page, record);
  currentList_ = GetInteger(record, kRecordList);
  currentIndex_ = GetInteger(record, kRecordIndex);
  recordMoved_ = record[kRecordFlags] != 0;
  columnHeadersDone_ = record[kRecordFlags + 1] != 0;
  endOfData_ = record[kRecordFlags + 2] != 0;
  advancePending_ = record[kRecordFlags + 3] != 0;
  SetReportBandCount(GetInteger(record, kRecordBandSaveCount));
  SetSaveLineCount(GetInteger(record, kRecordSaveLineCount));
  reportPipelineTraversed_ = record[kRecordTraversed] != 0;
  detailPipelineTraversed_ = record[kRecordTraversed + 1] != 0;
  for (std::size_t i = 0; i < std::size(kRecordStateBits); ++i) {
    if (record[kRecordStates + i] != 0) AddState(kRecordStateBits[i]);
    else RemoveState(kRecordStateBits[i]);
  }
  SetPrintState(0);
  for (std::size_t i = 0; i < 9; ++i)
    if (record[kRecordPrintStates + i] != 0) IncludePrintState(static_cast<Word>(1u << i));
  ReleasePageEndStates();
  // The record keeps its bookmarks; the engine only reads them when it repositions.
  restoredReport_ = GetPosition(record, kRecordReportPipeline);
  restoredDetail_ = GetPosition(record, kRecordDetailPipeline);
  repositionPending_ = true;
}

void TrpEngine::TruncateCache(Integer Page) {
  ReleasePageEndStates();
  for (Integer page = std::max(Page, 0); page <= LastCachedPage(); ++page) {
    Byte record[kEngineRecordSize] = {};
    ReadCacheRecord(page, record);
    TrpPipelinePosition report = GetPosition(record, kRecordReportPipeline);
    TrpPipelinePosition detail = GetPosition(record, kRecordDetailPipeline);
    ReleasePosition(reportPipeline_, report);
    ReleasePosition(detailPipeline_, detail);
  }
  restoredReport_ = restoredDetail_ = TrpPipelinePosition{};
  repositionPending_ = false;
}
