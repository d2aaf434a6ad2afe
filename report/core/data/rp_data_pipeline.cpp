/*
 * Walks a pipeline's records over a range (its first, last or current record, or a count) or over
 * a list of bookmarks, and keeps a master and its details in step. InitTraversal gathers the
 * details to check, then First and Next move through Step, which goes by the links when the
 * pipeline is linked and by the data otherwise. After a move the traversal state is worked out
 * anew from GetBOF and GetEOF, and handlers and listeners are told. A master's change of record
 * reaches its details as an event through EventNotify. Master records whose checked details all
 * lack records are stepped over without counting as traversal steps of a range.
 */
#include "report/core/data/rp_data_pipeline.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/runtime/guid.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/data/rp_data_pipeline_list.h"
#include "report/core/data/rp_pipeline_name.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/utilities/rp_soundness.h"

PR_IMPLEMENT_CLASS(TrpDataPipeline)

TrpDataPipeline::TrpDataPipeline(TComponent* AOwner) : TrpRelative(AOwner) {
  // EventNotify acts on this event alone, when the master sends it; it is how a detail learns that
  // its master moved.
  EventMask().set(kPipelineRecordPositionChange);
}

TrpDataPipeline::~TrpDataPipeline() {
  Destroying();
  if (master_ != nullptr) {
    master_->RemoveEventNotify(this);
    RemoveNotify(master_);
    // The master hears of the removal no more (the link is gone): it forgets this detail here.
    master_->ForgetDetail(this);
  }
  // The details were given this pipeline as a listener in GetLinkedPipelines; that tie is undone
  // here while the list still names them.
  for (TrpDataPipeline* detail : detailPipelines_) RemoveNotify(detail);
}

bool TrpDataPipeline::IsReadingLoadingOrDestroying() const {
  const TComponentState state = ComponentState();
  return state.Contains(csReading) || state.Contains(csLoading) || state.Contains(csDestroying);
}

// --- open and close -----------------------------------------------------------------------------

void TrpDataPipeline::Fire(TNotifyEvent& Handler, Integer EventID) {
  // The pipeline's own handler runs before the listeners, so what it changes is already in place
  // when they hear of the event.
  Handler(this);
  SendEventNotify(this, EventID, nullptr);
}

void TrpDataPipeline::DoAfterClose() { Fire(AfterClose, kPipelineAfterClose); }
void TrpDataPipeline::DoAfterOpen() { Fire(AfterOpen, kPipelineAfterOpen); }
void TrpDataPipeline::DoBeforeClose() { Fire(BeforeClose, kPipelineBeforeClose); }
void TrpDataPipeline::DoBeforeOpen() { Fire(BeforeOpen, kPipelineBeforeOpen); }
void TrpDataPipeline::DoOnTraversal() { Fire(OnTraversal, kPipelineTraversal); }

void TrpDataPipeline::Open() {
  DoBeforeOpen();
  OpenData();
  // The state is worked out before AfterOpen, so a handler there can already ask whether the data
  // holds records.
  UpdateState();
  DoAfterOpen();
}

void TrpDataPipeline::Close() {
  DoBeforeClose();
  CloseData();
  // Cleared here as well because DataChanged returns early while loading or moving and would then
  // leave the state of the closed data standing.
  traversalState_ = 0;
  DataChanged();
  DoAfterClose();
}

// --- state --------------------------------------------------------------------------------------

void TrpDataPipeline::UpdateState() {
  traversalState_ = 0;
  if (ComponentState().Contains(csDestroying) || !GetActive()) return;
  const bool bof = GetBOF();
  const bool eof = GetEOF();
  // Begin and end at once mean an empty range. First and Last do nothing in that state, so it must
  // be refreshed when the data changes, as DataChanged does.
  if (bof && eof) traversalState_ = NoRecords;
  else if (bof) traversalState_ = FirstRecord;
  else if (eof) traversalState_ = LastRecord;
}

void TrpDataPipeline::DataChanged() {
  // While MoveRecords runs, moving_ holds back the notices of the single steps; it calls here once
  // when the move is done.
  if (IsReadingLoadingOrDestroying() || FreeingChildren() || IsCreatingFields() || moving_) return;
  UpdateState();
  SendNotify(this, kNotifyDataLinkChanged);
  SendEventNotify(this, kPipelineDataChange, nullptr);
  OnDataChange(this);
}

// Compares the current record with StartBookmark in the traversal direction: AtOrBefore asks whether
// the record lies at or before the start, otherwise whether it lies past it.
bool TrpDataPipeline::StartCompare(bool AtOrBefore) {
  const Integer bookmark = GetBookmark();
  const Integer c = CompareBookmarks(bookmark, startBookmark_);
  FreeBookmark(bookmark);
  // A step backward turns the signs round. With a step of -1 and a current record after the start,
  // c is positive: the traversal has yet to reach the start, so it lies before it.
  if (AtOrBefore) return moveBy_ <= 0 ? c >= 0 : c <= 0;
  return moveBy_ <= 0 ? c < 0 : c > 0;
}

bool TrpDataPipeline::GetBOF() {
  // The bookmark list comes first, then the links, then the data itself; GetEOF asks in the same
  // order, so both ends are judged by the same source.
  if (!bookmarkList_.empty()) return traversalCount_ == 0;
  if (IsLinked()) {
    if (noDetailRecords_) return true;
    switch (rangeBegin_) {
      case rbFirstRecord: return LinkBeginReached();
      case rbLastRecord: return LinkEndReached();
      case rbCurrentRecord: return !dataTraversed_;
    }
    return true;
  }
  switch (rangeBegin_) {
    case rbFirstRecord: return IsDataBOF();
    case rbLastRecord: return IsDataEOF();
    case rbCurrentRecord:
      // Before any move, a range of the current record alone, or one starting at the data's first
      // record, is at its begin; after a move none is. Only the remaining case needs the costlier
      // bookmark comparison.
      if (dataTraversed_ || rangeEnd_ == reCurrentRecord || IsDataBOF()) return !dataTraversed_;
      return StartCompare(true);
  }
  return true;
}

bool TrpDataPipeline::GetBookmarkListEOF() const {
  // With three bookmarks, counts 0 to 2 stand on a record and 3 means that the last one has been
  // passed.
  return traversalCount_ == static_cast<Integer>(bookmarkList_.size());
}

bool TrpDataPipeline::GetEOF() {
  if (!bookmarkList_.empty()) return GetBookmarkListEOF();
  if (IsLinked()) {
    if (noDetailRecords_) return true;
    switch (rangeEnd_) {
      case reFirstRecord: return LinkBeginReached();
      case reLastRecord: return LinkEndReached();
      case reCurrentRecord: return traversalCount_ == 1;
      case reCount:
        // The count is an upper limit: with a count of 5, a step of 1 and only three linked
        // records, the traversal ends at the end of the links.
        return traversalCount_ >= rangeEndCount_ || (moveBy_ > 0 && LinkEndReached()) ||
               (moveBy_ < 0 && LinkBeginReached());
    }
    return true;
  }
  bool eof = true;
  switch (rangeEnd_) {
    case reFirstRecord: eof = IsDataBOF(); break;
    case reLastRecord: eof = IsDataEOF(); break;
    case reCurrentRecord:
      // The start record itself belongs to the range, so a range running up to it from elsewhere
      // ends only when StartCompare finds the record past it. A range of the current record alone
      // ends with the first Next, which sets dataTraversed_.
      if (IsDataBOF() && IsDataEOF()) eof = true;
      else if (!dataTraversed_) eof = false;
      else if (rangeBegin_ != rbCurrentRecord && !IsDataEOF()) eof = StartCompare(false);
      else eof = true;
      break;
    case reCount:
      eof = traversalCount_ >= rangeEndCount_ || (moveBy_ > 0 && IsDataEOF()) || (moveBy_ < 0 && IsDataBOF());
      break;
  }
  // Keeps the record number at which the end was first seen, for Last to restore. InitTraversal
  // sets it back to -1; until then later calls leave it alone.
  if (eof && eofRecordNo_ < 0) eofRecordNo_ = recordNo_;
  return eof;
}

bool TrpDataPipeline::ReadWhole() {
  // A bookmark list, another step or a narrower range can leave records out, so reaching the end
  // then proves nothing about the whole data.
  if (!bookmarkList_.empty() || moveBy_ != 1 || rangeBegin_ != rbFirstRecord || rangeEnd_ != reLastRecord)
    return false;
  // A linked pipeline stands on one master record's rows at a time, so only a master that went
  // through all of its records can answer for it.
  if (IsLinked()) return master_ != nullptr && master_->ReadWhole();
  return GetActive() && IsDataEOF();
}

// --- moving -------------------------------------------------------------------------------------

void TrpDataPipeline::PositionAtRangeBegin(TrpRangeBeginType Begin) {
  switch (Begin) {
    case rbFirstRecord:
      if (IsLinked()) LinkFirst();
      else GotoFirstRecord();
      // The first place in the range may be a record whose details are empty, so positioning goes
      // on to one that counts.
      SkipForward();
      break;
    case rbLastRecord:
      if (IsLinked()) LinkLast();
      else GotoLastRecord();
      SkipBackward();
      break;
    case rbCurrentRecord:
      // Without a start bookmark the data stays where it stands.
      if (startBookmark_ > 0) GotoBookmark(startBookmark_);
      break;
  }
}

void TrpDataPipeline::First() {
  dataTraversed_ = false;
  traversalCount_ = 0;
  // A linked pipeline's number also tells the link positioning whether its key values are still
  // current, so it is not started over here.
  if (!IsLinked()) recordNo_ = 0;
  // An empty range is left without positioning and without OnFirst.
  if (HasTraversalState(NoRecords)) return;
  if (!bookmarkList_.empty()) GotoBookmark(bookmarkList_.front());
  else PositionAtRangeBegin(rangeBegin_);
  if (IsLinked()) {
    // Positioning by the links may itself have found no rows for the master. If it found some,
    // this pipeline's own details still decide: when all rows were skipped, it counts as empty.
    if (!HasTraversalState(NoRecords)) IncludeTraversalState(DetailsHaveRecords() ? FirstRecord : NoRecords);
  } else if (GetEOF()) {
    IncludeTraversalState(NoRecords);
  } else {
    UpdateState();
    // Added by hand because records may have been skipped: standing on the third record, GetBOF is
    // false although this is the first one of the traversal.
    IncludeTraversalState(FirstRecord);
  }
  Fire(OnFirst, kPipelineFirst);
}

void TrpDataPipeline::Last() {
  // The end was reached before, so its record number is known and is taken over instead of being
  // counted again.
  if (!IsLinked() && eofRecordNo_ > 0) recordNo_ = eofRecordNo_;
  if (HasTraversalState(NoRecords)) return;
  if (!bookmarkList_.empty()) {
    GotoBookmark(bookmarkList_.back());
  } else {
    switch (rangeEnd_) {
      case reFirstRecord: PositionAtRangeBegin(rbFirstRecord); break;
      case reLastRecord: PositionAtRangeBegin(rbLastRecord); break;
      case reCurrentRecord: PositionAtRangeBegin(rbCurrentRecord); break;
      case reCount:
        // A counted end has no fixed place in the data, so it is found by walking there from the
        // start; OnFirst and OnNext fire on the way.
        First();
        while (traversalCount_ < rangeEndCount_ && !GetEOF()) Next();
        break;
    }
  }
  UpdateState();
  // Standing on the last record need not read as the end of the range, as with a counted range, so
  // the state is added after UpdateState has rebuilt it.
  IncludeTraversalState(LastRecord);
  Fire(OnLast, kPipelineLast);
}

// One traversal step of Count records through the links or the data.
void TrpDataPipeline::Step(Integer Count) {
  if (IsLinked()) LinkMoveBy(Count);
  else MoveRecords(Count);
}

void TrpDataPipeline::Next() {
  if (!bookmarkList_.empty()) {
    // The count may go one past the last bookmark, which is how the end is told; the data then
    // stays on the last record.
    ++traversalCount_;
    ++recordNo_;
    if (traversalCount_ < static_cast<Integer>(bookmarkList_.size()))
      GotoBookmark(bookmarkList_[static_cast<std::size_t>(traversalCount_)]);
  } else {
    // GetEOF is asked before the count and dataTraversed_ change, as both decide its answer. A
    // range of the current record alone never moves the data: the lines after this one are enough
    // to end it.
    if (!GetEOF() && !RangeIsCurrentToCurrent()) Step(moveBy_);
    dataTraversed_ = true;
    ++traversalCount_;
  }
  // Skipping comes before UpdateState and OnNext, so both see the record where the step really
  // ends.
  SkipForward();
  UpdateState();
  Fire(OnNext, kPipelineNext);
}

void TrpDataPipeline::Prior() {
  if (!bookmarkList_.empty()) {
    if (traversalCount_ > 0) {
      --recordNo_;
      GotoBookmark(bookmarkList_[static_cast<std::size_t>(traversalCount_ - 1)]);
      --traversalCount_;
    }
  } else {
    // Steps against the direction of traversal: with a step of -1 the data moves one record
    // forward.
    if (!GetBOF() && !RangeIsCurrentToCurrent()) Step(-moveBy_);
    --traversalCount_;
  }
  SkipBackward();
  UpdateState();
  Fire(OnPrior, kPipelinePrior);
}

void TrpDataPipeline::MoveRecords(Integer Count) {
  moving_ = true;
  // Runs when the method is left, by an exception too, and after recordNo_ has its new value.
  // moving_ must be cleared first, since DataChanged does nothing while it is set.
  const auto done = ScopeExit([this] {
    moving_ = false;
    DataChanged();
    DoOnRecordPositionChange();
  });
  // A move by 0 at number 0 places the data on its first record.
  if (Count == 0 && recordNo_ == 0) GotoFirstRecord();
  const Integer moved = std::abs(MoveRecordsBy(Count));
  // recordNo_ counts along the traversal, not along the data. With a step of -1, Next moves by -1
  // and the number grows by 1; Prior moves by 1 and it shrinks by 1.
  const bool forward = (Count > 0 && moveBy_ >= 0) || (Count <= 0 && moveBy_ < 0);
  recordNo_ += forward ? moved : -moved;
}

void TrpDataPipeline::SkipNext() {
  if (!bookmarkList_.empty()) {
    const auto next = static_cast<std::size_t>(traversalCount_) + 1;
    if (next < bookmarkList_.size()) GotoBookmark(bookmarkList_[next]);
  } else if (!RangeIsCurrentToCurrent()) {
    // Moves without raising traversalCount_ or firing OnNext, so a skipped record uses up nothing
    // of a counted range.
    Step(moveBy_);
  }
  UpdateState();
}

void TrpDataPipeline::SkipPrior() {
  if (!bookmarkList_.empty()) {
    if (traversalCount_ > 0) GotoBookmark(bookmarkList_[static_cast<std::size_t>(traversalCount_ - 1)]);
  } else if (!RangeIsCurrentToCurrent()) {
    Step(-moveBy_);
  }
  UpdateState();
}

bool TrpDataPipeline::DetailsHaveRecords() {
  if (!checkDetails_) return true;
  // One detail with records is enough to keep the master record. A linked detail must also stand
  // on a row whose keys equal the master's; a comparison other than 0 means that it holds none for
  // this record.
  return std::any_of(detailPipelines_.begin(), detailPipelines_.end(), [](TrpDataPipeline* detail) {
    return !detail->HasTraversalState(NoRecords) && (!detail->IsLinked() || detail->GetLinkCompareResult() == 0);
  });
}

void TrpDataPipeline::SkipForward() {
  while (!DetailsHaveRecords() && !GetEOF()) {
    // The number is noted before the step changes it.
    skippedRecords_.insert(recordNo_);
    SkipNext();
    // The data has left its starting place even though no Next was made; GetBOF and GetEOF of a
    // range at the current record depend on knowing this.
    dataTraversed_ = true;
  }
}

void TrpDataPipeline::SkipBackward() {
  while (!DetailsHaveRecords() && !GetBOF()) {
    SkipPrior();
    dataTraversed_ = true;
  }
}

void TrpDataPipeline::SetRecordNo(Integer Value) {
  // A linked pipeline in the last-record state keeps its number, whatever is asked.
  if (IsLinked() && HasTraversalState(LastRecord)) return;
  recordNo_ = Value;
}

// Moves nothing and ignores the bookmark: it only announces the new place, so the data should
// already stand there when this is called.
void TrpDataPipeline::GotoBookmark(Integer /*Bookmark*/) { DoOnGotoBookmark(); }

std::string TrpDataPipeline::RecordName(Integer Bookmark) { return "the record at " + std::to_string(Bookmark); }

void TrpDataPipeline::DoOnGotoBookmark() {
  Fire(OnGotoBookmark, kPipelineGotoBookmark);
  DoOnRecordPositionChange();
}

void TrpDataPipeline::DoOnRecordPositionChange() {
  // ResetLinkState turns linkPositioningEnabled_ off. Until it is on again, moves of a linked
  // pipeline go unannounced, and its own details do not follow them.
  if (IsLinked() && !linkPositioningEnabled_) return;
  Fire(OnRecordPositionChange, kPipelineRecordPositionChange);
}

void TrpDataPipeline::DoOnMasterRecordPositionChange() {
  Fire(OnMasterRecordPositionChange, kPipelineMasterRecordPositionChange);
}

// --- traversal set-up ---------------------------------------------------------------------------

void TrpDataPipeline::GetLinkedPipelines(const std::vector<TrpDataPipeline*>& Pipelines) {
  for (TrpDataPipeline* pipeline : Pipelines) {
    if (pipeline == this || pipeline->MasterDataPipeline() != this) continue;
    // A detail is listed once, which AssertLinksSound relies on. AddNotify lets Notify drop a
    // detail that is removed later.
    if (std::find(detailPipelines_.begin(), detailPipelines_.end(), pipeline) != detailPipelines_.end()) continue;
    detailPipelines_.push_back(pipeline);
    AddNotify(pipeline);
  }
}

// Belongs before First: it clears what an earlier traversal left behind and decides whether master
// records without detail records are skipped.
void TrpDataPipeline::InitTraversal(const std::vector<TrpDataPipeline*>& Pipelines) {
  InitLinkState();
  dataTraversed_ = false;
  eofRecordNo_ = -1;
  checkDetails_ = false;
  detailPipelines_.clear();
  skippedRecords_.clear();
  GetLinkedPipelines(Pipelines);
  // A detail that does not skip when empty needs its master record even without rows. One such
  // detail therefore turns the check off for all of them.
  if (std::any_of(detailPipelines_.begin(), detailPipelines_.end(),
                  [](TrpDataPipeline* detail) { return !detail->SkipWhenNoRecords(); }))
    detailPipelines_.clear();
  checkDetails_ = !detailPipelines_.empty();
  AssertLinksSound();
}

void TrpDataPipeline::ForgetDetail(const TrpCommunicator* Detail) {
  // Detail is compared by address as the base type and never cast down, because Notify passes on
  // any sender, even one that is no pipeline or is being destroyed. A sender that is not listed
  // changes nothing.
  std::erase_if(detailPipelines_, [Detail](TrpDataPipeline* d) { return static_cast<TrpCommunicator*>(d) == Detail; });
  // With the check left on, an empty list would answer that no detail has records, and every
  // master record would be skipped.
  if (detailPipelines_.empty()) checkDetails_ = false;
  AssertLinksSound();
}

void TrpDataPipeline::AssertLinksSound() const {
#ifndef NDEBUG
  // Checked in debug builds only: each detail is listed once and names this pipeline as its
  // master, and the chain of masters does not loop.
  assert(HoldsEachOnce(detailPipelines_));
  for (const TrpDataPipeline* detail : detailPipelines_) assert(detail->master_ == this);
  std::vector<const TrpDataPipeline*> chain;
  for (const TrpDataPipeline* p = this; p != nullptr; p = p->master_) {
    assert(std::find(chain.begin(), chain.end(), p) == chain.end());
    chain.push_back(p);
  }
#endif
}

void TrpDataPipeline::ResetLinkState() {
  recordNo_ = -1;
  linkPositioningEnabled_ = false;
  if (!IsLinked()) return;
  noDetailRecords_ = false;
  // The key values, the record numbers they were read at and the range index belong together;
  // keeping one of them would compare new records against old keys.
  lastDetailRecNo_ = lastMasterRecNo_ = -1;
  detailKeyValues_.clear();
  masterKeyValues_.clear();
  linkRangeIndex_.reset();
}

// --- master -------------------------------------------------------------------------------------

bool TrpDataPipeline::InMasterChain(const TrpDataPipeline* Candidate) const {
  // A chain read from a stream may already loop; stop once every pipeline was seen.
  std::vector<const TrpDataPipeline*> seen;
  for (const TrpDataPipeline* p = Candidate; p != nullptr; p = p->master_) {
    if (p == this) return true;
    if (std::find(seen.begin(), seen.end(), p) != seen.end()) return false;
    seen.push_back(p);
  }
  return false;
}

void TrpDataPipeline::SetMasterDataPipeline(TrpDataPipeline* Value) {
  // Refuses, without an error, a master that would close a loop. If A has master B, giving B the
  // master A walks from A's master, finds B itself and stops.
  if (Value == master_ || Value == this || (Value != nullptr && InMasterChain(Value->master_))) return;
  if (master_ != nullptr) {
    // The links join fields of the old master, so they go before the tie to it does.
    FreeLinks();
    master_->RemoveEventNotify(this);
    RemoveNotify(master_);
    // master_ is already nil when the old master drops this detail, so neither side names the
    // other afterwards.
    std::exchange(master_, nullptr)->ForgetDetail(this);
  }
  master_ = Value;
  if (master_ != nullptr) {
    // Two separate ties: the first brings the notice of the master's removal to Notify, the second
    // its events to EventNotify.
    AddNotify(master_);
    master_->AddEventNotify(this);
  }
  // While loading, the name is still needed to find the master. Later it must go, or
  // ResolveMasterDataPipeline could bring back a master that was set to nil.
  if (!IsReadingLoadingOrDestroying()) masterName_.clear();
  AssertLinksSound();
}

void TrpDataPipeline::ResolveMasterDataPipeline(TrpDataPipelineList* List) {
  if (master_ != nullptr || masterName_.empty() || List == nullptr) return;
  // A null result equals the present master_, so nothing changes and the name stays for another
  // try with a fuller list.
  SetMasterDataPipeline(List->FindByName(masterName_));
}

void TrpDataPipeline::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpRelative::Notify(Sender, Operation);
  if (Operation != kNotifyRemove) return;
  // The master is going away, so the pointer is dropped at once and the links to its fields with
  // it.
  if (Sender == master_) {
    master_ = nullptr;
    masterName_.clear();
    FreeLinks();
  }
  ForgetDetail(Sender);
}

void TrpDataPipeline::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpRelative::EventNotify(Sender, EventID, Params);
  if (Sender == master_ && EventID == kPipelineRecordPositionChange) DoOnMasterRecordPositionChange();
}

// --- properties ---------------------------------------------------------------------------------

void TrpDataPipeline::SetMoveBy(Integer Value) {
  // A step of 0 would never reach the end of the range: the writer ignores it, a stream's 0 is 1.
  if (Value == 0) {
    if (!ComponentState().Contains(csReading)) return;
    Value = 1;
  }
  moveBy_ = Value;
  DataChanged();
}

void TrpDataPipeline::SetSkipWhenNoRecords(bool Value) {
  // A master reads this flag of its details in InitTraversal, so a change during a traversal takes
  // effect with the next one.
  skipWhenNoRecords_ = Value;
  DataChanged();
}

void TrpDataPipeline::SetRangeEndCount(Integer Value) {
  rangeEndCount_ = Value;
  DataChanged();
}

void TrpDataPipeline::SetRangeBegin(TrpRangeBeginType Value) {
  rangeBegin_ = Value;
  // The step follows from both ends: last to first or last to a count gives -1, first to last
  // gives 1. This overwrites a step set before, so SetMoveBy belongs after the range. While
  // reading, the streamed step is kept.
  if (!ComponentState().Contains(csReading))
    moveBy_ = (rangeEnd_ == reFirstRecord || (rangeBegin_ == rbLastRecord && rangeEnd_ != reLastRecord)) ? -1 : 1;
  DataChanged();
}

void TrpDataPipeline::SetRangeEnd(TrpRangeEndType Value) {
  rangeEnd_ = Value;
  // The rule of SetRangeBegin, applied again because either end may be set first. Going from
  // first-to-last to last-to-first, setting the begin still gives 1 and only setting the end turns
  // it to -1.
  if (!ComponentState().Contains(csReading))
    moveBy_ = (rangeEnd_ == reFirstRecord || (rangeBegin_ == rbLastRecord && rangeEnd_ != reLastRecord)) ? -1 : 1;
  DataChanged();
}

// --- fields -------------------------------------------------------------------------------------

bool TrpDataPipeline::GetFieldNames(std::vector<std::string>& List) {
  // The base knows no fields: the list comes back empty, and false tells IndexOfFieldInNames to
  // answer -1.
  List.clear();
  return false;
}

bool TrpDataPipeline::GetFieldAliases(std::vector<std::string>& List) {
  List.clear();
  return false;
}

TGUID TrpDataPipeline::GetFieldAsGUID(const std::string& /*FieldName*/) { return TGUID{}; }

Integer TrpDataPipeline::IndexOfFieldInNames(const std::string& FieldName) {
  std::vector<std::string> names;
  if (!GetFieldNames(names)) return -1;
  // Names must match exactly, letter case included.
  const auto it = std::find(names.begin(), names.end(), FieldName);
  return it == names.end() ? -1 : static_cast<Integer>(it - names.begin());
}

Variant TrpDataPipeline::FieldValueByAlias(const std::string& FieldAlias) {
  const std::string name = GetFieldName(FieldAlias);
  Variant value = GetFieldValue(name);
  if (!value.IsNull() && !value.IsEmpty()) return value;
  // A null value becomes a plain one of the field's type, such as 0 for numbers and dates or false
  // for a boolean, so callers can compute with it. Other types keep the null.
  switch (GetFieldDataType(name)) {
    case dtBoolean: return Variant(false);
    case dtDate: case dtTime: case dtDateTime: case dtInteger: case dtSingle: case dtDouble: case dtExtended:
    case dtCurrency: case dtLongint:
      return Variant(0);
    case dtChar: case dtString: case dtMemo: return Variant(std::string());
    default: return value;
  }
}

// --- streaming ----------------------------------------------------------------------------------

void TrpDataPipeline::ReadLegacyHandler(TReader* Reader, const char* TargetName) {
  // The name is read before anything can return, so the reader stands behind this value even when
  // no method is found.
  const std::string methodName = Reader->ReadIdent();
  TComponent* root = Reader->Root();
  const TMethodEntry* method = root != nullptr ? FindMethodEntry(root->ClassType(), methodName) : nullptr;
  bool error = false;
  if (method == nullptr && Reader->OnFindMethod) Reader->OnFindMethod(Reader, methodName, method, error);
  // A name that cannot be resolved is dropped and loading goes on.
  if (method == nullptr || root == nullptr) return;
  SetMethodProp(this, GetPropInfo(this, TargetName), method, root);
}

void TrpDataPipeline::DefineProperties(TFiler* Filer) {
  TrpRelative::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpDataPipeline*>(Filer->Ancestor());
  const std::string name = StreamedPipelineName(master_, masterName_);
  // A component that descends from a streamed ancestor writes the name only where it differs, even
  // when it is now empty; without an ancestor, only a name that is not empty is written.
  const bool write = ancestor != nullptr ? StreamedPipelineName(ancestor->master_, ancestor->masterName_) != name
                                         : !name.empty();
  Filer->DefineProperty(
      "MasterDataPipelineName", [this](TReader* r) { masterName_ = r->ReadString(); },
      [name](TWriter* w) { w->WriteString(name); }, write);
  // OnClose and OnOpen are accepted when reading and assigned to AfterClose and AfterOpen; they
  // are never written.
  Filer->DefineProperty(
      "OnClose", [this](TReader* r) { ReadLegacyHandler(r, "AfterClose"); }, nullptr, false);
  Filer->DefineProperty(
      "OnOpen", [this](TReader* r) { ReadLegacyHandler(r, "AfterOpen"); }, nullptr, false);
}

void TrpDataPipeline::ReadState(TReader* Reader) {
  const std::string streamed = TrpHReaderUtils::ReadIdentProperty(Reader, "MasterDataPipeline");
  // Only the name is taken here; ResolveMasterDataPipeline turns it into a pipeline later. A
  // MasterDataPipelineName read by the inherited ReadState comes after and replaces it.
  if (!streamed.empty()) masterName_ = streamed;
  TrpRelative::ReadState(Reader);
}
