// TrpDataPipeline: the report library's one view of data.  Reports, bands, groups and components
// ask a pipeline to open, to move record by record through its traversal range, to say whether it
// stands at the start or past the end of that range, and to give field values by name.  The data
// itself comes from a descendant (the text pipeline); the answers here are those of a pipeline
// without data: closed, no fields, no records.
//
// Traversal: First, then Next until GetEOF; Last and Prior for backward ranges.  MoveBy is the
// records per step and the direction (negative: backwards); RangeBegin and RangeEnd bound the
// range (StartBookmark is the record that was current when the engine started).  TraversalState
// holds FirstRecord, LastRecord and NoRecords as UpdateState last found them.  RecordNo counts
// records in traversal order from 0 (-1 after a link reset); TraversalCount counts Next steps since
// First.  A detail pipeline (a master and links) is kept on the records whose keys match the
// master's current record; a master whose details all ask for it skips records without details.
//
// A pipeline is no streamed child of a report object (HasParent False) and streams its design
// position.  Its listeners hear of record-position changes of its master (37).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/controls/control_types.h"
#include "report/core/data/rp_link_range_index.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TPicture;
class TStream;
class TrpDataPipelineList;
class TrpField;
class TrpMasterFieldLink;
struct TGUID;

// Event codes a pipeline sends (its handlers fire first, except OnDataChange, which fires after).
inline constexpr Integer kPipelineRecordPositionChange = 37;
inline constexpr Integer kPipelineMasterRecordPositionChange = 38;
inline constexpr Integer kPipelineTraversal = 39;
inline constexpr Integer kPipelineGotoBookmark = 40;
inline constexpr Integer kPipelineDataChange = 41;
inline constexpr Integer kPipelineFirst = 42;
inline constexpr Integer kPipelineNext = 43;
inline constexpr Integer kPipelinePrior = 44;
inline constexpr Integer kPipelineLast = 45;
inline constexpr Integer kPipelineBeforeOpen = 130;
inline constexpr Integer kPipelineAfterOpen = 131;
inline constexpr Integer kPipelineBeforeClose = 132;
inline constexpr Integer kPipelineAfterClose = 133;

// TraversalState flags.
inline constexpr Byte FirstRecord = 1;
inline constexpr Byte LastRecord = 2;
inline constexpr Byte NoRecords = 4;

// What a link found of a record that the user must hear of (TrpDataPipeline::TellRecord): its key
// matches no record of the master the report went through, it matches two records of the master
// (it prints under both), or its key reads as no number where the link compares numbers.
enum class TrpLinkFinding { WithoutMaster, UnderTwoMasters, KeyNoNumber };

class TrpDataPipeline : public TrpRelative {
  PR_CLASS(TrpDataPipeline, TrpRelative)

 public:
  explicit TrpDataPipeline(TComponent* AOwner);
  ~TrpDataPipeline() override;

  // --- traversal ---------------------------------------------------------------------------------
  void Open();
  void Close();
  bool Active() const { return GetActive(); }
  void First();
  void Last();
  void Next();
  void Prior();
  bool GetBOF();
  bool GetEOF();
  void UpdateState();
  void DataChanged();
  void IncludeTraversalState(Byte Flags) { traversalState_ |= Flags; }
  void ExcludeTraversalState(Byte Flags) { traversalState_ &= static_cast<Byte>(~Flags); }
  bool HasTraversalState(Byte Flag) const { return (traversalState_ & Flag) != 0; }
  Byte TraversalState() const { return traversalState_; }
  void MoveRecords(Integer Count);
  void SkipNext();
  void SkipPrior();
  // Announces that a report traverses the current record (prints it): OnTraversal, event 39.
  virtual void DoOnTraversal();
  // Called by the report for each of its pipelines at the start of every generation.
  virtual void InitTraversal(const std::vector<TrpDataPipeline*>& Pipelines);
  void SetRecordNo(Integer Value);
  Integer RecordNo() const { return recordNo_; }
  Integer TraversalCount() const { return traversalCount_; }
  // Where a saved position puts the pipeline back, its count goes back with it.
  void SetTraversalCount(Integer Value) { traversalCount_ = Value; }
  bool DataTraversed() const { return dataTraversed_; }
  // Whether the traversal went through every record of the data one by one and stands past the
  // last: its range the first record to the last, one record a step, no bookmark list; a linked
  // pipeline so under every record of a master that did.  Each record passed was shown to the
  // details (a record-position change), so a detail's key no master asked for is in no record of
  // the master the report went through.
  bool ReadWhole();
  Integer EOFRecordNo() const { return eofRecordNo_; }
  bool CheckDetails() const { return checkDetails_; }
  const std::vector<TrpDataPipeline*>& DetailPipelines() const { return detailPipelines_; }
  // The records this master left out for want of details since its traversal began (each once,
  // however often the run passed it).
  Integer SkippedRecordCount() const { return static_cast<Integer>(skippedRecords_.size()); }
  bool NoDetailRecords() const { return noDetailRecords_; }
  bool LinkPositioningEnabled() const { return linkPositioningEnabled_; }
  Integer StartBookmark() const { return startBookmark_; }
  void SetStartBookmark(Integer Value) { startBookmark_ = Value; }
  std::vector<Integer>& BookmarkList() { return bookmarkList_; }

  // --- master and range --------------------------------------------------------------------------
  TrpDataPipeline* MasterDataPipeline() const { return master_; }
  // Outside reading and loading the master name read is dropped (the master carries its own).
  void SetMasterDataPipeline(TrpDataPipeline* Value);
  // The master's name read from a stream, written back while nothing answers it
  // (rp_pipeline_name.h); "" once the master is freed.
  const std::string& MasterDataPipelineName() const { return masterName_; }
  void ResolveMasterDataPipeline(TrpDataPipelineList* List);
  Integer MoveBy() const { return moveBy_; }
  void SetMoveBy(Integer Value);
  TrpRangeBeginType RangeBegin() const { return rangeBegin_; }
  void SetRangeBegin(TrpRangeBeginType Value);
  TrpRangeEndType RangeEnd() const { return rangeEnd_; }
  void SetRangeEnd(TrpRangeEndType Value);
  Integer RangeEndCount() const { return rangeEndCount_; }
  void SetRangeEndCount(Integer Value);
  bool SkipWhenNoRecords() const { return skipWhenNoRecords_; }
  void SetSkipWhenNoRecords(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value) { visible_ = Value; }

  // --- the data (descendants) --------------------------------------------------------------------
  virtual void GetLinkedPipelines(const std::vector<TrpDataPipeline*>& Pipelines);
  virtual bool IsDataBOF() { return true; }
  virtual bool IsDataEOF() { return true; }
  virtual bool GetActive() const { return false; }
  // The data view's published "SQL"; no data view exists in this system.
  virtual TObject* GetSQL() { return nullptr; }
  virtual Integer GetBookmark() { return 0; }
  virtual void FreeBookmark(Integer /*Bookmark*/) {}
  virtual void GotoBookmark(Integer Bookmark);
  virtual Integer CompareBookmarks(Integer A, Integer B) const { return A < B ? -1 : (A > B ? 1 : 0); }
  virtual std::string GetDataSourceName() { return {}; }
  // The record at Bookmark as a message names it within its data ("line 3"); the bookmark by default.
  virtual std::string RecordName(Integer Bookmark);
  // Tells the user what a link found of the record at Bookmark (Text, made only when told), once a
  // record over every pass and open; a pipeline without a way to tell (the default) says nothing.
  virtual void TellRecord(TrpLinkFinding /*Finding*/, Integer /*Bookmark*/,
                          const std::function<std::string()>& /*Text*/) {}
  TComponent* GetDataView() const { return nullptr; }

  // --- fields (TrpCustomDataPipeline supplies them) ----------------------------------------------
  virtual bool GetAutoCreateFields() const { return false; }
  virtual void SetAutoCreateFields(bool /*Value*/) {}
  virtual TrpField* GetCurrentField() const { return nullptr; }
  virtual bool IsCreatingFields() const { return false; }
  virtual Integer GetFieldCount() { return 0; }
  virtual TrpField* GetField(Integer /*Index*/) { return nullptr; }
  virtual Integer GetLinkCount() const { return 0; }
  virtual TrpMasterFieldLink* GetLink(Integer /*Index*/) const { return nullptr; }
  virtual bool IsFieldNull(const std::string& /*FieldName*/) { return true; }
  virtual bool GetFieldNames(std::vector<std::string>& List);
  virtual bool GetFieldAliases(std::vector<std::string>& List);
  virtual TAlignment GetFieldAlignment(const std::string& /*FieldName*/) { return taLeftJustify; }
  virtual double GetFieldAsDouble(const std::string& /*FieldName*/) { return 0; }
  virtual TGUID GetFieldAsGUID(const std::string& FieldName);
  virtual TPicture* GetFieldAsPicture(const std::string& /*FieldName*/) { return nullptr; }
  virtual std::string GetFieldAsString(const std::string& /*FieldName*/) { return {}; }
  virtual TrpDataType GetFieldDataType(const std::string& /*FieldName*/) { return dtNotKnown; }
  virtual Integer GetFieldDisplayWidth(const std::string& /*FieldName*/) { return 0; }
  virtual Integer GetFieldSize(const std::string& /*FieldName*/) { return 0; }
  virtual Variant GetFieldValue(const std::string& /*FieldName*/) { return Null(); }
  virtual std::string GetFieldAlias(const std::string& FieldName) { return FieldName; }
  virtual std::string GetFieldName(const std::string& /*FieldAlias*/) { return {}; }
  virtual TrpField* GetFieldForAlias(const std::string& /*Alias*/) { return nullptr; }
  virtual TrpField* GetFieldForName(const std::string& /*Name*/) { return nullptr; }
  virtual Integer IndexOfFieldName(const std::string& /*Name*/) { return -1; }
  virtual Integer IndexOfField(TrpField* /*Field*/) const { return -1; }
  virtual bool IsSupportedDataType(TrpDataType /*DataType*/) const { return true; }
  // Position of FieldName in the list GetFieldNames gives; -1 when absent.
  Integer IndexOfFieldInNames(const std::string& FieldName);
  Variant FieldValueByAlias(const std::string& FieldAlias);
  TrpField* FieldByAlias(const std::string& FieldAlias) { return GetFieldForAlias(FieldAlias); }

  // Hooks of data-aware components over editable data; the pipelines of this system are read-only.
  virtual bool ExcludesFieldAtDesignTime(const std::string& /*FieldName*/) { return false; }
  virtual bool Locate(const std::string& /*FieldName*/, const Variant& /*Value*/) { return false; }
  virtual void Edit() {}
  virtual void Insert() {}
  virtual void Post() {}
  virtual void SetFieldValue(const std::string& /*FieldName*/, const Variant& /*Value*/) {}
  virtual void ReadFieldToStream(const std::string& /*FieldName*/, TStream* /*Stream*/) {}
  virtual void WriteFieldFromStream(const std::string& /*FieldName*/, TStream* /*Stream*/) {}

  // --- links (TrpCustomDataPipeline supplies them) -----------------------------------------------
  virtual TrpMasterFieldLink* AddLink(TrpDataPipeline* /*Master*/, const std::string& /*MasterFieldAlias*/,
                                      const std::string& /*DetailFieldAlias*/) {
    return nullptr;
  }
  virtual bool IsLinked() const { return false; }
  virtual void FreeLinks() {}
  virtual Integer GetLinkCompareResult() { return 0; }
  virtual void LinkFirst() {}
  virtual void LinkLast() {}
  virtual void LinkMoveBy(Integer /*Count*/) {}
  virtual bool LinkBeginReached() { return true; }
  virtual bool LinkEndReached() { return true; }
  virtual void InitLinkState() { linkPositioningEnabled_ = true; }
  virtual void ResetLinkState();

  bool HasParent() const override { return false; }
  bool StreamsDesignInfo() const override { return true; }
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void ReadState(TReader* Reader) override;

  TNotifyEvent AfterClose;
  TNotifyEvent AfterOpen;
  TNotifyEvent BeforeClose;
  TNotifyEvent BeforeOpen;
  TNotifyEvent OnDataChange;
  TNotifyEvent OnFirst;
  TNotifyEvent OnGotoBookmark;
  TNotifyEvent OnLast;
  TNotifyEvent OnMasterRecordPositionChange;
  TNotifyEvent OnNext;
  TNotifyEvent OnPrior;
  TNotifyEvent OnRecordPositionChange;
  TNotifyEvent OnTraversal;

 protected:
  virtual void OpenData() {}
  virtual void CloseData() {}
  virtual void GotoFirstRecord() { DoOnRecordPositionChange(); }
  virtual void GotoLastRecord() { DoOnRecordPositionChange(); }
  virtual Integer MoveRecordsBy(Integer /*Count*/) { return 0; }
  virtual void DoAfterClose();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoBeforeOpen();
  virtual void DoOnRecordPositionChange();
  virtual void DoOnMasterRecordPositionChange();
  void DoOnGotoBookmark();
  void DefineProperties(TFiler* Filer) override;
  // Being read, loaded or destroyed: no notifications, no field building.
  bool IsReadingLoadingOrDestroying() const;
  void SetLinkPositioningEnabled(bool Value) { linkPositioningEnabled_ = Value; }
  void SetNoDetailRecords(bool Value) { noDetailRecords_ = Value; }
  void SetRecordNoDirect(Integer Value) { recordNo_ = Value; }

  // The link cache (see TrpCustomDataPipeline).
  Integer lastDetailRecNo_ = -1;
  Integer lastMasterRecNo_ = -1;
  Integer lastCompareResult_ = 0;
  std::vector<Variant> detailKeyValues_;   // empty: not set up (null)
  std::vector<Variant> masterKeyValues_;
  std::unique_ptr<TrpLinkRangeIndex> linkRangeIndex_;

 private:
  void Fire(TNotifyEvent& Handler, Integer EventID);
  bool RangeIsCurrentToCurrent() const {
    return rangeBegin_ == rbCurrentRecord && rangeEnd_ == reCurrentRecord;
  }
  bool StartCompare(bool AtOrBefore);
  bool GetBookmarkListEOF() const;
  void PositionAtRangeBegin(TrpRangeBeginType Begin);
  void Step(Integer Count);
  bool DetailsHaveRecords();
  void SkipForward();
  void SkipBackward();
  bool InMasterChain(const TrpDataPipeline* Candidate) const;
  // Takes Detail off the details checked for records (it left this master or is being freed); with
  // none left, no master record is skipped for want of details.
  void ForgetDetail(const TrpCommunicator* Detail);
  // Where asserts are compiled: every detail listed names this pipeline as its master and is listed
  // once, and the chain of masters from this pipeline has no cycle.  Checked when the details are
  // gathered (at the start of a traversal), when one is forgotten and when the master changes.
  void AssertLinksSound() const;
  friend struct TrpDataPipelineTestDoor;   // tests break the links on purpose to see the check fire
  // Binds a legacy handler named in the stream to the event TargetName.
  void ReadLegacyHandler(TReader* Reader, const char* TargetName);

  std::vector<Integer> bookmarkList_;
  Integer startBookmark_ = 0;
  bool dataTraversed_ = false;
  Integer eofRecordNo_ = -1;
  std::vector<TrpDataPipeline*> detailPipelines_;
  bool checkDetails_ = false;
  // The record numbers skipped forward for want of details.
  std::set<Integer> skippedRecords_;
  TrpDataPipeline* master_ = nullptr;
  std::string masterName_;
  Integer moveBy_ = 1;
  TrpRangeEndType rangeEnd_ = reLastRecord;
  Integer rangeEndCount_ = 0;
  TrpRangeBeginType rangeBegin_ = rbFirstRecord;
  bool skipWhenNoRecords_ = true;
  Byte traversalState_ = 0;
  Integer traversalCount_ = 0;
  bool visible_ = true;
  bool noDetailRecords_ = false;
  bool linkPositioningEnabled_ = false;
  Integer recordNo_ = 0;
  bool moving_ = false;
};
