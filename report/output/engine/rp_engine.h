// TrpEngine: the page engine.  It paginates a banded report: the report's bands are dealt into ten
// band lists, printed list by list onto one working page at a time (page style, header, title,
// column header, group header, detail, group footer, summary, column footer, footer), with page
// and column ends, page numbers (also per group that restarts them), one or two passes, and the
// pages that the publisher's request asks for.  It drives the report's data pipeline and the detail
// band's own, steps them record by record with group breaks, and saves its state per page into
// the report's page cache so that any page can be generated again.
//
// Lengths are thousandths of a millimetre; vertical positions are measured from the top of the
// paper.  State set: 1 initialised, 2 first pass, 4 second pass, 8 no data, 16 and 32 title and
// summary on a page of their own, 64/128/256 section sub-report states.  Print state set: the
// band-kind bits of the bands that may print now.
//
// Per-page record (72 bytes, see docs/report-output.md "Page engine"): the list position, the
// traversal flags, the band-save counter, the state and print-state bits, both pipelines'
// positions and the text files' line counter.  A pipeline bookmark belongs to exactly one holder (a saved state or one cache
// record) and is freed once, when that holder lets it go.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "report/core/reports/rp_custom_engine.h"

class TrpCustomBand;
class TrpDataPipeline;
class TrpDetailBand;
class TrpPageRequest;

inline constexpr Integer kEngineRecordSize = 72;

// Indexes of the engine's band lists, in list order.
enum TrpEngineList : Integer {
  elPageStyle, elHeader, elTitle, elColumnHeader, elGroupHeader, elDetail, elGroupFooter, elSummary, elColumnFooter,
  elFooter, elListCount
};

// Where a pipeline stood: its traversal state bits, record number, traversal count and, when the
// pipeline supports them, a bookmark the holder owns.
struct TrpPipelinePosition {
  bool saved = false;
  Byte state = 0;
  bool hasBookmark = false;
  Integer bookmark = 0;
  Integer recordNo = 0;
  Integer traversalCount = 0;
};

class TrpEngine : public TrpCustomEngine {
  PR_CLASS(TrpEngine, TrpCustomEngine)

 public:
  explicit TrpEngine(TComponent* Report);
  ~TrpEngine() override;

  bool IsGeneratingNewPage() override;
  bool GetColumnEnded(Integer Column) override;
  bool GetColumnStarted(Integer Column) override;
  TrpBand* GetCurrentBand() override { return currentBand_; }
  Integer GetCurrentBandStage() override { return currentList_; }
  // Paper height less the bottom margin, the visible column footers and the visible footers.
  Integer GetPageBottom() override;
  Integer GetPageCount() override;
  Integer GetPageNo() override;
  bool GetPrintedOnPage() const override;
  void SetColumnEnded(Integer Column, bool Value) override;
  void SetColumnStarted(Integer Column, bool Value) override;
  // False when the page being made is already held in the report's page cache.
  bool NeedsPageGeneration() override;
  void DetachPipelines() override;
  void Stop() override;
  void PageLimitReached() override;
  void Init() override;
  void ProcessPageRequest(TrpPageRequest* Request) override;
  void Reset() override;
  void SetPageCount(Integer Value) override;
  void RestorePipelinePositions() override;
  void SetPrintedOnPage(bool Value) override;
  void ProcessPendingRecord() override { TraverseRecord(); }
  void RecordPrinted() override { NextRecord(); }
  void ProcessPageStart() override { TraverseRecord(); }
  void CountBandGeneration(bool Fresh) override;
  Integer GetUsedHeight() const override { return pageSpaceUsed_; }
  void SetUsedHeight(Integer Value) override { pageSpaceUsed_ = Value; }
  bool GetEndOfReport() const override { return endOfData_; }
  bool GetEndOfData() const override { return endOfData_; }
  bool GetPageCountFinal() const override { return firstPassDone_; }
  void SetPageCountFinal(bool Value) override { firstPassDone_ = Value; }
  void SetGroupRestart(bool Value) override { recordMoved_ = Value; }
  TrpGroup* GetCurrentGroup() const override { return PageNumberingGroup(); }

  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  // The cache is cut back to Page: the bookmarks of its records from Page on are freed, and with
  // them the states saved so far.
  void TruncateCache(Integer Page) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

  // Data traversal: the step after a printed record, and the step or announcement before a band
  // that needs the current record.
  void NextRecord();
  void TraverseRecord();
  // The detail band printed part of the current record, or passed it unseen (kEventRecordOnPage):
  // each total counts the record at the pass that lays out the value it sums.
  void RecordBandPrinted();

  bool Busy() const { return busy_; }
  bool EndOfData() const { return endOfData_; }
  bool FirstPassDone() const { return firstPassDone_; }
  bool DetailStarted() const { return detailStarted_; }
  void SetDetailStarted(bool Value) { detailStarted_ = Value; }
  const std::vector<TrpBand*>& BandList(TrpEngineList List) const { return lists_[List]; }
  // Pages made (GeneratePage calls) since the engine was created: what tests count.
  Integer PagesGenerated() const { return pagesGenerated_; }

  // Bands no page can hold (rp_engine_room.cpp).  Called after Band generated on the page; Repeat
  // when it is what every page repeats (page style, page and column headers and footers, a group
  // header printed again).  A band left for the next page although nothing but such repeats
  // printed before it, which is left so again on that next page, would make pages for good: the
  // run ends with CannotFitText.
  void BandGenerated(TrpBand* Band, bool Repeat);
  // "Static height title band Title1 cannot fit on page", followed by what took the page's room:
  // " below the reprinted group headers A, B" and " above the footers F".
  std::string CannotFitText(TrpBand* Band);

 private:
  // Band of List prints now as a repeat of every page (see BandGenerated).
  bool IsPageRepeat(TrpBand* Band, Integer List) const;
  // Page loop.
  void GeneratePages();
  void GeneratePage();
  void StartPass();
  void EndPassCheck();
  void StartPage();
  void PageDecorations();
  void PrintTitle();
  void PrintBands(Integer List, Integer Index);
  void PrintBandList(Integer List, Integer Index, bool RememberPosition);
  bool BandHasContent(TrpBand* Band) const;
  void KeepTogetherCheck(TrpBand* Band);
  void ReprintGroupHeaders();
  // The group headers done: a group without a header band ends its break, as a header band does.
  void GroupHeadersDone();
  // The group footers done: the record moves on, as the outermost group's footer band asks.
  void GroupFootersDone();
  void EndPage();
  void LastPageAdjust();
  void FinishPageInfo();
  void DecideDrawPage();
  void BuildBandLists();
  void InitGroups();
  void ProcessMessages();
  // Page numbers of the request.
  void FirstPageNo();
  void NextPageNo();
  bool NextListedPage();
  void CheckRequestDone();
  // Reads the list line at ListPosition into PageRequested; False when missing or unusable.
  bool ReadListedPage(Integer Position);
  void SetGroupPageMarks();
  bool TitleOnOwnFirstPage() const;
  bool IsChildOrSection() const;
  // Top-to-bottom columns.
  void StartColumn();
  // Places the print position at the current column; false when the column lies beyond the right
  // margin.  A missing or unreadable column position fails the report.
  bool SetColumnPosition();
  void EndColumn();
  // The page ends, or in column mode the column.
  void EndPageOrColumn();
  // No data: at Init (a blank page ends the request; the no-data dialog) and at EndPage (the
  // no-data text and dialog of a blank report).
  void NoDataAtInit();
  void NoDataAtEndPage();
  // Makes the no-data dialog when a form is registered for it (nil otherwise), lets OnNoData see
  // it with Text, and shows it when the show flag stays set.  Answers the add-text flag.
  bool RunNoDataHandler(bool WithDialog, TObject* Text, bool AddText);
  // Pipelines and traversal.
  void AttachPipelines();
  void OpenPipeline(TrpDataPipeline* Pipeline, bool TakeStartBookmark);
  void CheckForData();
  void CheckGroupBreaks();
  void StepForward();
  void StepBack();
  void AnnounceTraversal();
  void SavePipelinePositions();
  TrpPipelinePosition CapturePosition(TrpDataPipeline* Pipeline) const;
  // The position a page's cache record keeps for Pipeline: where it stands, or, for the child report
  // of a sub-report, where its last page ended (PageEnd): each request moves the pipeline back to
  // where the request found it, and the next page, also one generated again from the cache, goes
  // on from the last page's end.  The record takes a bookmark of its own.
  TrpPipelinePosition PositionToCache(TrpDataPipeline* Pipeline, const TrpPipelinePosition& PageEnd);
  void MovePipelineTo(TrpDataPipeline* Pipeline, const TrpPipelinePosition& Position);
  void ReleasePosition(TrpDataPipeline* Pipeline, TrpPipelinePosition& Position);
  void ReleasePageEndStates();
  void ReleaseRequestStates();
  TrpDataPipeline* DetailPipeline() const { return detailPipeline_; }
  TrpDetailBand* DetailBand() const;

  std::array<std::vector<TrpBand*>, elListCount> lists_;
  Integer currentList_ = elTitle;
  Integer currentIndex_ = 0;
  TrpBand* currentBand_ = nullptr;
  TrpBand* lastBand_ = nullptr;
  bool pageEnded_ = false;
  bool topToBottomColumns_ = false;
  bool columnEnded_ = false;
  Integer columnTop_ = 0;
  bool columnHeadersDone_ = false;
  // A two-pass report shows the no-data dialog once per generation.
  bool noDataDialogShown_ = false;
  std::vector<bool> columnStarted_;
  std::vector<bool> columnEndedList_;
  std::unique_ptr<TrpPageRequest> request_;
  Integer listPosition_ = 0;
  Integer pageSpaceUsed_ = 0;

  bool busy_ = false;
  bool endOfData_ = false;
  bool firstPassDone_ = false;
  bool pageHasContent_ = false;
  bool detailStarted_ = false;
  bool recordMoved_ = false;
  bool advancePending_ = false;
  bool stepUnderWay_ = false;
  bool firstPassEventSent_ = false;
  bool secondPassEventSent_ = false;
  bool firstPassEndSent_ = false;
  bool secondPassEndSent_ = false;
  Integer pagesGenerated_ = 0;
  // Something other than repeats printed on this page; the group headers reprinted on it; the band
  // left for the next page on the page stuckPage_ without anything else printed there.
  bool pageAdvanced_ = false;
  std::vector<TrpBand*> pageReprints_;
  TrpBand* stuckBand_ = nullptr;
  Integer stuckPage_ = 0;

  TrpDataPipeline* reportPipeline_ = nullptr;
  TrpDataPipeline* detailPipeline_ = nullptr;
  std::vector<TrpDataPipeline*> otherPipelines_;
  // The pipelines moved since their traversal was last announced.
  bool reportMoved_ = false;
  bool detailMoved_ = false;
  bool reportPipelineTraversed_ = false;
  bool detailPipelineTraversed_ = false;
  // Positions saved at page end (for the next page) and before a request (put back after it).
  TrpPipelinePosition pageEndReport_, pageEndDetail_;
  // The page end of the current request was kept where its page ended (before the engine stepped
  // back), which the close of the request must not replace.
  bool pageEndKept_ = false;
  TrpPipelinePosition requestReport_, requestDetail_;
  // The positions of the last restored cache record (its bookmarks stay the record's).
  TrpPipelinePosition restoredReport_, restoredDetail_;
  bool repositionPending_ = false;
  Integer startBookmark_ = 0;
  bool hasStartBookmark_ = false;
};
