// TrpCustomEngine: the base of the engine that paginates a report.
//
// It holds what the report, its bands, groups and components read while a report generates: page
// numbers and counts, the current column, the state sets, the page under construction, the print
// position, the printing and done flags, the current keep-together group, and the callbacks
// through which the engine asks its report to end a page, publish it and save, restore or clear
// the page cache.  The page engine of the output library implements the abstract operations; without
// one a report runs a TrpIdleEngine.  Each report creates one engine, owned by the report.
//
// State set: mask 2 is the first pass, mask 4 the second; the title and summary bands use further
// bits.  Print state set: the band-kind bits of the bands being printed (title 1, summary 2, header
// and page style 4, footer 8, column header 16, column footer 32, group header 64, group footer
// 128, detail 256).  Lengths are thousandths of a millimetre.
#pragma once

#include <memory>

#include "platform/classes/components/event.h"
#include "platform/core/runtime/types.h"
#include "report/core/cache/rp_cacheable.h"

class TrpBand;
class TrpCustomEngine;
class TrpCustomReport;
class TrpGroup;
class TrpPage;
class TrpPageRequest;

// Sent by the page engine to its listeners at each pass in which the detail band prints part of the
// current record (or, invisible, passes it): a page or column total counts the record at the pass
// that lays out the value it sums (at the first, where the band prints no such value), on that page
// and in that column, whichever page its values were read on.
inline constexpr Integer kEventRecordOnPage = 143;

using TrpEngineEvent = Event<void(TrpCustomEngine* Engine)>;
using TrpEnginePageCountEvent = Event<void(TrpCustomEngine* Engine, Integer& CachedPageCount)>;

inline constexpr Word kEngineFirstPass = 2;
inline constexpr Word kEngineSecondPass = 4;
inline constexpr Integer kEventPageComplete = 90;

class TrpCustomEngine : public TrpCacheable {
  PR_CLASS(TrpCustomEngine, TrpCacheable)

 public:
  // Report: the report whose pages the engine makes (its owner).
  explicit TrpCustomEngine(TComponent* Report);
  ~TrpCustomEngine() override;
  // Resets the engine once it exists whole.
  void AfterConstruction() override;

  // Virtual operations, in the order of the class's slots.
  virtual bool IsGeneratingNewPage() = 0;
  virtual bool GetColumnEnded(Integer Column) = 0;
  virtual bool GetColumnStarted(Integer Column) = 0;
  virtual TrpBand* GetCurrentBand() = 0;
  virtual Integer GetCurrentBandStage() = 0;
  virtual Integer GetPageBottom() = 0;
  virtual Integer GetPageCount() { return absolutePageCount_; }
  virtual Integer GetPageNo() { return absolutePageNo_; }
  virtual bool GetPrintedOnPage() const { return printedOnPage_; }
  virtual void SetColumnEnded(Integer Column, bool Value) = 0;
  virtual void SetColumnStarted(Integer Column, bool Value) = 0;
  virtual bool NeedsPageGeneration() = 0;
  virtual void DetachPipelines() = 0;
  virtual void Stop() {}
  virtual void PageLimitReached() {}
  virtual void Init() = 0;
  virtual void ProcessPageRequest(TrpPageRequest* Request) = 0;
  virtual void Reset() = 0;
  virtual void SetPageCount(Integer Value) = 0;
  virtual void RestorePipelinePositions() = 0;
  virtual void SetPrintedOnPage(bool Value) { printedOnPage_ = Value; }
  virtual void ProcessPendingRecord() = 0;
  virtual void RecordPrinted() = 0;

  // What bands, groups and sub-reports ask of the page engine during a run; this base answers as
  // an engine that generates nothing.
  // Runs what starts a page's content (the page bands of its top).
  virtual void ProcessPageStart() {}
  // Counts a band generation: every one, and the fresh ones (not continuing an overflow) apart.
  virtual void CountBandGeneration(bool /*Fresh*/) {}
  virtual Integer GetUsedHeight() const { return 0; }
  virtual void SetUsedHeight(Integer /*Value*/) {}
  virtual bool GetEndOfReport() const { return false; }
  virtual bool GetEndOfData() const { return false; }
  virtual bool GetPageCountFinal() const { return false; }
  virtual void SetPageCountFinal(bool /*Value*/) {}
  virtual void SetGroupRestart(bool /*Value*/) {}
  // The group whose records are being generated, nil when none.
  virtual TrpGroup* GetCurrentGroup() const { return nullptr; }

  void SetPrintPosition(Integer Left, Integer Top, Integer Right, Integer Bottom);
  // The left print position returns to the page's left margin.
  void ResetPrintPositionLeft();
  TrpPage* GetPage() const { return page_.get(); }
  void AddState(Word Mask) { state_ |= Mask; }
  void RemoveState(Word Mask) { state_ &= static_cast<Word>(~Mask); }
  void IncludePrintState(Word Mask) { printState_ |= Mask; }
  void ExcludePrintState(Word Mask) { printState_ &= static_cast<Word>(~Mask); }
  void SetStopFlag(bool Value) { stopFlag_ = Value; }
  // Fires OnPageComplete, then sends event 90.
  void DoPageComplete();
  void DoPageEnding();
  // Asks the report how many pages its page cache holds (OnPageCountRequest).
  void UpdateCachedPageCount();
  void DoEndPage() { OnEndPage(this); }
  void DoPageReady() { OnPageReady(this); }
  void DoRestoreCache() { OnRestoreCache(this); }
  void DoClearCache() { OnClearCache(this); }
  void DoSaveCache() { OnSaveCache(this); }

  TrpCustomReport* Report() const { return report_; }
  Integer AbsolutePageNo() const { return absolutePageNo_; }
  void SetAbsolutePageNo(Integer Value) { absolutePageNo_ = Value; }
  Integer AbsolutePageCount() const { return absolutePageCount_; }
  void SetAbsolutePageCount(Integer Value) { absolutePageCount_ = Value; }
  TrpGroup* PageNumberingGroup() const { return pageNumberingGroup_; }
  void SetPageNumberingGroup(TrpGroup* Value) { pageNumberingGroup_ = Value; }
  TrpGroup* KeepTogetherGroup() const { return keepTogetherGroup_; }
  void SetKeepTogetherGroup(TrpGroup* Value) { keepTogetherGroup_ = Value; }
  Integer CurrentColumn() const { return currentColumn_; }
  void SetCurrentColumn(Integer Value) { currentColumn_ = Value; }
  // The page is generated for output and not only counted (the bands' DrawPage).
  bool DrawPage() const { return drawPage_; }
  void SetDrawPage(bool Value) { drawPage_ = Value; }
  Word State() const { return state_; }
  void SetState(Word Value) { state_ = Value; }
  bool FirstPass() const { return (state_ & kEngineFirstPass) != 0; }
  bool SecondPass() const { return (state_ & kEngineSecondPass) != 0; }
  bool DonePrinting() const { return donePrinting_; }
  void SetDonePrinting(bool Value) { donePrinting_ = Value; }
  // The report's last band has been generated.
  bool ReportComplete() const { return reportComplete_; }
  void SetReportComplete(bool Value) { reportComplete_ = Value; }
  Integer CachedPageCount() const { return cachedPageCount_; }
  Word PrintState() const { return printState_; }
  void SetPrintState(Word Value) { printState_ = Value; }
  TDateTime PrintDateTime() const { return printDateTime_; }
  void SetPrintDateTime(TDateTime Value) { printDateTime_ = Value; }
  bool Printing() const { return printing_; }
  void SetPrinting(bool Value) { printing_ = Value; }
  Integer PrintPositionLeft() const { return printLeft_; }
  Integer PrintPositionTop() const { return printTop_; }
  Integer PrintPositionRight() const { return printRight_; }
  Integer PrintPositionBottom() const { return printBottom_; }
  Integer PageBandCount() const { return pageBandCount_; }
  void SetPageBandCount(Integer Value) { pageBandCount_ = Value; }
  Integer ReportBandCount() const { return reportBandCount_; }
  void SetReportBandCount(Integer Value) { reportBandCount_ = Value; }
  // The text files' line of the band output being generated (its texts' BandSaveNo): the outputs of
  // a report and of the child reports it prints are numbered together, in the order they print, by
  // the main report's engine (SaveLineCount), so that a child's rows never share a line with
  // another record's.
  Integer BandSaveNo() const { return bandSaveNo_; }
  void SetBandSaveNo(Integer Value) { bandSaveNo_ = Value; }
  // The band outputs numbered so far in the run (the main report's engine's count).
  Integer SaveLineCount() const { return saveLineCount_; }
  void SetSaveLineCount(Integer Value) { saveLineCount_ = Value; }
  // When set, the report's CancelPublisher does not raise the failure again.
  bool SwallowFailure() const { return swallowFailure_; }
  void SetSwallowFailure(bool Value) { swallowFailure_ = Value; }
  bool StopFlag() const { return stopFlag_; }

  TNotifyEvent OnPageComplete;
  TNotifyEvent OnPageEnding;
  TrpEnginePageCountEvent OnPageCountRequest;
  TrpEngineEvent OnEndPage;
  TrpEngineEvent OnPageReady;
  TrpEngineEvent OnRestoreCache;
  TrpEngineEvent OnClearCache;
  TrpEngineEvent OnSaveCache;

 private:
  TrpCustomReport* report_;
  Integer absolutePageNo_ = 0;
  Integer absolutePageCount_ = 0;
  TrpGroup* pageNumberingGroup_ = nullptr;
  TrpGroup* keepTogetherGroup_ = nullptr;
  Integer currentColumn_ = 0;
  bool drawPage_ = false;
  Word state_ = 0;
  bool donePrinting_ = false;
  bool reportComplete_ = false;
  Integer cachedPageCount_ = 0;
  std::unique_ptr<TrpPage, TObjectDeleter> page_;
  Word printState_ = 0;
  TDateTime printDateTime_ = 0;
  bool printing_ = false;
  Integer printLeft_ = 0, printTop_ = 0, printRight_ = 0, printBottom_ = 0;
  Integer pageBandCount_ = 0;
  bool printedOnPage_ = false;
  Integer reportBandCount_ = 0;
  Integer bandSaveNo_ = 0;
  Integer saveLineCount_ = 0;
  bool swallowFailure_ = false;
  bool stopFlag_ = false;
};
