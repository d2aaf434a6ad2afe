// TrpSubReport: a stretchable component that owns a report of its own (its child report) and prints
// it from inside its band, driving the child engine one child page at a time.
//
//   pbChild (default)  the child's bands flow into the band at the component's place and width,
//                      stretching down the page and on over the following pages until the child
//                      report is complete (its header and footer do not print)
//   pbFixed            the child prints into a box of the component's size: its first page each
//                      time, or with TraverseAllData its data continues in such a box page by page
//   pbSection          whole pages of the child take the place of the parent's pages, from an
//                      empty parent page on, each section with NewPrintJob in a print job of its
//                      own (the print job hooks)
//
// Drill-down: a component of the same band expands and collapses each printed instance (its key:
// the enclosing instances' Counts and its own, "%8d" each, joined by "|"); a collapsed instance uses
// no space.  The handlers it installs in the drill-down component go with the link when either side
// is freed.
//
// Page record (48 bytes): 0 DrawComponent, 1 generating shifters, 2 KeptTogether, 4-7 shifter
// resume index, 8 OverFlow, 9 PartialGeneration, 10 section started, 12-15 Count, 16 child run,
// 24-27 cached-page answer, 28 child finished, 32-35 requested child page, 36-39 child page count,
// 40 child run complete.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/units.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/bands/rp_stretchable.h"

class TStringList;
class TrpChildReport;
class TrpCustomEngine;
class TrpCustomReport;
class TrpDrawCommand;
class TrpOutlineSettings;

inline constexpr Integer kSubReportRecordSize = 48;

class TrpSubReport : public TrpStretchable, public IrpSubReportComponent, public IrpOutlineParticipant {
  PR_CLASS(TrpSubReport, TrpStretchable)

 public:
  explicit TrpSubReport(TComponent* AOwner);
  ~TrpSubReport() override;

  // Creates the child report for MasterReport (nothing without one or with a child already).
  void CreateReport(TrpCustomReport* MasterReport);
  TrpChildReport* GetReport() const { return report_; }
  // The child report's default bands follow PrintBehavior.
  void UpdateChildDefaultBands();
  void DesignChanged();

  TrpPrintBehaviorType PrintBehavior() const { return printBehavior_; }
  // pbSection is refused in a region.
  void SetPrintBehavior(TrpPrintBehaviorType Value);
  bool NewPrintJob() const { return newPrintJob_; }
  void SetNewPrintJob(bool Value);
  bool ResetPageNo() const { return resetPageNo_; }
  // Only under pbSection.
  void SetResetPageNo(bool Value);
  bool TraverseAllData() const { return traverseAllData_; }
  void SetTraverseAllData(bool Value);
  bool ExpandAll() const { return expandAll_; }
  // The drill-down component; one that left the band is dropped on this read (not while written).
  TrpComponent* GetDrillDownComponent();
  // The stored link, for the stream.
  TrpComponent* DrillDownComponent() const { return drillDownComponent_; }
  // Only under pbChild; no two sub-reports of a band share one.
  void SetDrillDownComponent(TrpComponent* Value);
  TrpOutlineSettings* OutlineSettings() const { return outlineSettings_.get(); }
  void SetOutlineSettings(TrpOutlineSettings* Value);
  Integer Count() const override { return count_; }
  // A pbChild child whose box cannot grow (a static band, no stop position) printed what its box
  // holds and left the rest of its records out during the last run.
  bool CutShort() const { return cutShort_; }

  // Drill-down.
  bool IsDrillDown();
  bool DrillDownExpanded();
  std::string CurrentReportKey() const;
  std::string CurrentExpansionKey() const;
  Integer ExpansionCount() const;
  std::string Expansions(Integer Index) const;
  Integer IndexOfExpansion(const std::string& Key) const;
  void AddExpansion(const std::string& Key);
  void RemoveExpansion(const std::string& Key);
  void ClearExpansions();
  void DrillDownCommandCreate(TObject* Sender, TObject* DrawCommand);
  void DrillDownCommandClick(TObject* Sender, TObject* DrawCommand);

  void ResetChildState();
  void ResetSectionState();
  // The child engine's question how many of its pages are cached: the sub-report's answer.
  void AnswerCachedPageCount(TrpCustomEngine* Engine, Integer& CachedPageCount);

  // IrpSubReportComponent.
  TComponent* ChildReport() const override;
  std::string SubReportCaption() const override { return Caption(); }
  bool ParentPrinterSetup() const override { return parentPrinterSetup_; }
  void SetParentPrinterSetup(bool Value) override;
  // Relinks the child report (the child report's parent write calls it).
  void SetReport(TComponent* ChildReport) override;
  void SetExpandAll(bool Value) override;
  bool PrintsAsSection() const override { return printBehavior_ == pbSection; }

  // IrpOutlineParticipant.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  const std::vector<TrpRelative*>& GetChildParticipants() override;
  TrpRelative* GetParentParticipant() override;
  TClass GetNodeCreatorClass() override;
  TrpOutlineSettings* GetOutlineSettings() override { return outlineSettings_.get(); }
  void ResetReport() override;

  void EnsureReport() override;
  // The child report's references.
  void CheckReferences(TrpReferenceProblems& Problems) override;
  // Passed to the child report.
  void RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName, const std::string& NewName) override;
  void ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) override;
  void GetDataPipelines(std::vector<TrpDataPipeline*>& List) override;
  // The child report follows when it had the same owner.
  void ChangeOwner(TComponent* NewOwner) override;
  std::string GetCaption() override;
  bool HasFillColor() const override { return false; }
  bool HasLineColor() const override { return false; }
  bool ReservedQuery() const override { return false; }
  void LanguageChanged() override;
  void SetUserName(const std::string& Value) override;
  void SetDataPipeline(TrpDataPipeline* Value) override;
  void SetBand(TrpBand* Value) override;
  void SetRegion(TrpComponent* Value) override;
  void SetShiftRelativeTo(TrpStretchable* Value) override;
  void SetParentWidth(bool Value) override;
  void StartOfReport() override;
  void StartOfPass() override;
  void Init() override;
  void StartGeneration() override;
  void EndGeneration() override;
  Integer CalcCurrentPosition() override;
  void CalcSpaceUsed() override;
  // Moves the child page's draw commands onto Page, below and right of PrintRect.
  void CreateDrawCommand(TrpPage* Page) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  // Event 90 of the band report's engine: SectionPageComplete.
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  TrpCustomReport* BandReport() const;
  // With ParentPrinterSetup the child takes its band report's printer setup (paper, margins,
  // orientation) for the run; columns that divided its own page divide that one.
  void FollowParentPrinterSetup();
  void GenerateChild();
  // The box a flowing child lays its pages out in ends at the right edge its band prints to: a
  // child report's band is laid out in the box that holds it, narrower than the child's page.
  void EndAtBandEdge();
  void GenerateFixed();
  void GenerateSection();
  void SectionPageComplete();
  // Keeps the records of the section's earlier pages in step with the child's page count.
  void UpdateCachedSectionRecords();
  void StartNewPrintJob();
  void EndNewPrintJob();
  // The band report's engine state: through the band report when it is its own main report, else
  // directly on its engine.
  void ChangeSectionState(Word Remove, Word Add);
  // Asks the child engine for the requested child page, its cache callbacks held off meanwhile.
  void RequestChildPage();
  void SetChildPage(Integer Height, Integer Width);
  void HookDrillDown(bool Hook);
  void ResetChildEngine();

  bool sectionStarted_ = false;
  bool expandAll_ = false;
  bool childRunComplete_ = false;
  Integer count_ = 0;
  TrpComponent* drillDownComponent_ = nullptr;
  std::unique_ptr<TStringList> expansions_;
  Integer cachedPageAnswer_ = 0;
  bool mainBandReport_ = false;
  bool newPrintJob_ = false;
  std::vector<TrpRelative*> participants_;
  std::unique_ptr<TrpOutlineSettings> outlineSettings_;
  bool sectionOutput_ = false;
  bool parentPrinterSetup_ = true;
  TrpPrintBehaviorType printBehavior_ = pbChild;
  TrpChildReport* report_ = nullptr;
  Integer childPageCount_ = 0;
  bool childFinished_ = false;
  bool generating_ = false;
  Integer requestedChildPage_ = 1;
  bool resetPageNo_ = true;
  Integer savedStopPosition_ = 0;
  bool allSections_ = false;
  bool childRun_ = false;
  bool cutShort_ = false;
  bool traverseAllData_ = false;
  // The print job of a section with NewPrintJob (through the print job hooks).
  TObject* printJob_ = nullptr;
};

// Registers TrpSubReport as a report component ("Advanced Components", position 1) at start-up
// and unregisters it at exit; after the component registry's unit.
extern const Unit rpSubRptUnit;
