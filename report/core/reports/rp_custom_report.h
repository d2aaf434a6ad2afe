// TrpCustomReport: the banded report without output specifics.  It owns its bands (kept sorted by
// band rank), its groups (outermost first), its extra objects and its page engine; it holds the
// column layout, the report's data pipeline, the page limit and pass setting, the units of the
// published lengths and the report events that the engine fires, and it keeps the user names of
// the objects of the report unique.
//
// Lengths are thousandths of a millimetre unless a name says otherwise; ColumnPositions are
// decimal texts of thousandths (shown in Units outside streaming).
//
// Invariants: a band is in the band list iff its Report is this report; a group is in the group
// list iff its Report is this report; the band list is in the order of the bands' GetRank texts
// (letter case ignored); Columns >= 1.  Bands and groups take the report's owner when they join.
// A report being destroyed answers DumpCaches with nothing, and never calls into a parent report
// that is being destroyed.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/components/event.h"
#include "report/core/data/rp_pipeline_owner.h"
#include "report/core/cache/rp_cache_owner.h"
#include "report/core/printables/rp_reference_problem.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/types/rp_types.h"

class TBitmap;
class TStringList;
class TStrings;
class TrpBand;
class TrpCacheManager;
class TrpCacheable;
class TrpComponent;
class TrpBandObjectNames;
class TrpReportUserNames;
class TrpCustomEngine;
class TrpDataPipeline;
class TrpDesigner;
class TrpGroup;
class TrpPage;
class TrpReportTemplate;

inline constexpr Byte kNotifyTemplateLoaded = 4;
inline constexpr Integer kEventBandAdded = 123;
inline constexpr Integer kEventBandRemoved = 124;
// Report events sent to listeners after the event properties fire.
inline constexpr Integer kEventReportEndColumn = 15;
inline constexpr Integer kEventReportEndFirstPass = 16;
inline constexpr Integer kEventReportEndPage = 17;
inline constexpr Integer kEventReportEndSecondPass = 18;
inline constexpr Integer kEventReportStartColumn = 19;
inline constexpr Integer kEventReportStartFirstPass = 20;
inline constexpr Integer kEventReportStartPage = 21;
inline constexpr Integer kEventReportStartSecondPass = 22;
inline constexpr Integer kEventReportNoData = 87;
inline constexpr Integer kEventEngineRequest = 91;
inline constexpr Integer kEventPipelineChanged = 132;

using TrpNoDataEvent =
    Event<void(TObject* Sender, TObject* aDialog, bool& aShowDialog, TObject* aDrawCommand, bool& aAddDrawCommand)>;
// A number that Component's box could not show whole printed as the fill mark on absolute page
// Page (docs/report-components.md, "Numbers a box cannot hold"); Value is the number.
using TrpHiddenNumberEvent =
    Event<void(TObject* Sender, TComponent* Component, Integer Page, const std::string& Value)>;
// Component's box, lower than one line of its font, printed nothing of its text Value on absolute
// page Page (a memo of a fixed height: docs/report-components.md, "Numbers a box cannot hold").
using TrpTextTooLowEvent = TrpHiddenNumberEvent;

class TrpCustomReport : public TrpProducer, public IrpCacheOwner, public IrpPipelineOwner {
  PR_CLASS(TrpCustomReport, TrpProducer)

 public:
  // The report's engine is made from the page-engine class (rp_report_classes.h), a
  // TrpIdleEngine when there is none.
  explicit TrpCustomReport(TComponent* AOwner);
  ~TrpCustomReport() override;

  // Virtual operations, in the order of the class's slots.
  virtual void NotifyChildTemplate(TrpCustomReport* /*ChildReport*/) {}
  // Ignored while reading, loading or between BeginUpdate and EndUpdate; tells the form designer.
  virtual void SetModified(bool Value);
  virtual void AlignBands();
  // The engine's page-end callback: OnEndPage, event 17, and the page limit.
  virtual void EndPage();
  virtual void PublishPage() {}
  // The outermost report of a sub-report chain (the report itself when it is no sub-report).
  virtual TrpCustomReport* GetMainReport() const = 0;
  // Appends the key of the sub-report instance the report prints in: for each enclosing
  // sub-report, from the innermost outwards, its Count as "%8d" and "|"; nothing for a report
  // that is no sub-report's.
  virtual void GetReportKey(std::string& /*Key*/) const {}
  virtual std::string GetClassDescription() const { return ClassName(); }
  // The picture a designer shows for a report it cannot draw: the bitmap resource
  // "RPNOREPORTBITMAP" (24 x 24, a sheet struck through), a new bitmap of the caller's.
  virtual std::unique_ptr<TBitmap> GetDesignBitmap() const;
  virtual void ResetLookAhead();
  virtual void StartOfReport();
  virtual void StartOfPass();

  // Bands and groups.
  Integer BandCount() const { return static_cast<Integer>(bands_.size()); }
  TrpBand* Bands(Integer Index) const { return bands_.at(static_cast<std::size_t>(Index)); }
  Integer IndexOfBand(const TrpBand* Band) const;
  Integer GroupCount() const { return static_cast<Integer>(groups_.size()); }
  TrpGroup* Groups(Integer Index) const { return groups_.at(static_cast<std::size_t>(Index)); }
  Integer IndexOfGroup(const TrpGroup* Group) const;
  // Group header and footer: that band of group GroupIndex (nil out of range); any other kind: the
  // first band of the kind's class; nil for anything else.
  TrpBand* GetBand(TrpBandType BandType, Integer GroupIndex) const;
  // Called by the band's and the group's SetReport.
  void AddBand(TrpBand* Band);
  void RemoveBand(TrpBand* Band);
  void SortBands();
  void AddGroup(TrpGroup* Group);
  void RemoveGroup(TrpGroup* Group);
  // Only without bands: the default kinds (header, detail, footer; the column bands with Columns
  // >= 2) from the band-class table.
  void CreateDefaultBands();
  // The kinds CreateDefaultBands makes.
  TSet<TrpBandType> DefaultBands() const { return defaultBands_; }
  void SetDefaultBands(TSet<TrpBandType> Value) { defaultBands_ = Value; }
  void FreeBandsAndGroups();
  // Further children the report owns and streams (its extra objects).
  Integer ExtraObjectCount() const { return static_cast<Integer>(extraObjects_.size()); }
  TComponent* ExtraObjects(Integer Index) const { return extraObjects_.at(static_cast<std::size_t>(Index)); }
  void AddExtraObject(TComponent* Object);
  void RemoveExtraObject(TComponent* Object);
  void FreeExtraObjects();

  // The engine's values.
  TrpCustomEngine* Engine() const { return engine_; }
  Integer AbsolutePageNo() const;
  Integer AbsolutePageCount() const;
  Integer PageNo() const;
  Integer PageCount() const;
  Integer CurrentColumn() const;
  bool FirstPass() const;
  bool SecondPass() const;
  bool DonePrinting() const;
  void Stop();
  void PageLimitReached();
  // The engine's state set (a child report passes the change on to its parent report).
  virtual void AddEngineState(Word Flags);
  virtual void RemoveEngineState(Word Flags);
  // mmColumnWidth in screen pixels, truncated.
  Integer spColumnWidth() const;

  // Settings.
  bool AutoStop() const { return autoStop_; }
  void SetAutoStop(bool Value) { autoStop_ = Value; }
  // Never below 1.  With a designer, objects beyond the new column width are asked about.
  Integer Columns() const { return columns_; }
  void SetColumns(Integer Value);
  Integer mmColumnWidth() const { return mmColumnWidth_; }
  // Takes Setup as its printer setup (a child report its parent's); columns that divided its page
  // (no other width was given) divide the page it takes.
  void TakePrinterSetup(TrpPrinterSetup* Setup);
  // In Units.
  float ColumnWidth() const;
  void SetColumnWidth(float Value);
  // While streaming the stored list itself; otherwise a list in Units whose changes write back.
  TStrings* ColumnPositions() const;
  void SetColumnPositions(TStrings* Value);
  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // The report listens to its pipeline; a freed pipeline is forgotten (its name too) and AutoStop
  // comes back on.  Outside reading and loading the pipeline name follows (rp_pipeline_name.h).
  void SetDataPipeline(TrpDataPipeline* Value);
  TrpNoDataBehaviors NoDataBehaviors() const { return noDataBehaviors_; }
  // Blank page and blank report exclude each other (the newly added wins); one is always left;
  // a blank page drops the message on the page.
  void SetNoDataBehaviors(TrpNoDataBehaviors Value);
  Integer PageLimit() const { return pageLimit_; }
  void SetPageLimit(Integer Value);
  TrpPassSettingType PassSetting() const { return passSetting_; }
  void SetPassSetting(TrpPassSettingType Value);
  bool SaveAsTemplate() const { return saveAsTemplate_; }
  void SetSaveAsTemplate(bool Value) { saveAsTemplate_ = Value; }
  bool PrintingAsSubReport() const { return printingAsSubReport_; }
  void SetPrintingAsSubReport(bool Value) { printingAsSubReport_ = Value; }
  TrpUnitType Units() const { return units_; }
  // The printer setup, every group and every band (and its objects) take the unit.
  void SetUnits(TrpUnitType Value);
  bool Modified() const { return modified_; }
  // The report's template (owned); the setter copies the settings.
  TrpReportTemplate* Template() const { return template_.get(); }
  void SetTemplate(TrpReportTemplate* Value);
  // The design environment's designer of the report; nil at run time.  Child reports follow.
  TrpDesigner* ReportDesigner() const { return reportDesigner_; }
  void SetReportDesigner(TrpDesigner* Value);
  // The main report: a run's cancel request is made to it.
  TrpProducer* RunProducer() override { return MainReportOrSelf(); }
  TrpCustomReport* ParentReport() const { return parentReport_; }
  void SetParentReport(TrpCustomReport* Value);

  // Modification signals are held back between the first BeginUpdate and the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  // Page caches.
  void AddCacheManager(TrpCacheManager* Manager);
  void RemoveCacheManager(TrpCacheManager* Manager);
  Integer CacheManagerCount() const { return static_cast<Integer>(cacheManagers_.size()); }
  // The parent report's caches, then every registered manager discards its pages from page 0;
  // nothing while the report is destroyed, and a parent being destroyed is left alone.
  void DumpCaches();
  // The engine, every group, every band and its objects, then the child reports' objects.
  void ForEachCacheable(const std::function<void(TrpCacheable*)>& Proc) override;
  void StopPrintingOnCacheFailure() override;

  // Objects and names.
  std::string GetUserName() const override { return "Report"; }
  // The report, then each band and its objects, then the groups; else a communicator of the owner
  // that is no band, component or group.  The objects and the owner's others are found through
  // ObjectNames and the report's own list of others, not by a walk over every component.
  TComponent* FindUserName(const std::string& Name) override;
  // The objects FindUserName looks for; the bands tell it of their objects, the objects of their names.
  TrpBandObjectNames* ObjectNames() const { return objectNames_.get(); }
  // A band keeps its own; any other object gets its class name without "Trp" and the lowest
  // number not used by another object of its class in the report's bands (for a sub-report: in
  // the whole report tree).
  std::string GetUniqueUserName(TComponent* Component) override;
  // Appends the sub-report objects of the bands that have a child report (recursively for All).
  void GetSubReports(std::vector<TrpComponent*>& List) const;
  void GetAllSubReports(std::vector<TrpComponent*>& List) const;
  // The outline participants below the report: the sub-reports of the bands before the detail
  // band, the first group (without groups the detail band's sub-reports), then the sub-reports of
  // the bands after it.  Without a detail band every band counts as lying before it.
  void GetOutlineChildren(std::vector<TrpRelative*>& List) const;
  // Participant itself when its children hold Target, else the first find depth first; nil.
  static TrpRelative* FindParentParticipant(TrpRelative* Participant, TrpRelative* Target);
  void ResolvePipelineReferences();
  // What the report refers to that nothing answers, after ResolvePipelineReferences: its own
  // pipeline name, its groups' pipelines and break fields, and every band's and object's references
  // (a sub-report's child report included), in report order.
  void CheckReferences(TrpReferenceProblems& Problems);
  // What the run found unanswered while printing (a data-aware bar code's refused values), each
  // once; kept until cleared.
  TrpReferenceProblems& RunProblems() { return runProblems_; }
  // Adds the report's pipeline, the detail band's own and every object's, each once.
  void GetDataPipelines(std::vector<TrpDataPipeline*>& List) const override;
  // When the main report holds an extra object of the class registered as "TdaDataModule", the
  // pipelines that object owns.
  void GetDataModulePipelines(std::vector<TrpDataPipeline*>& List) const;
  // Notification operation 4 to every linked object (after a template was loaded).
  void SendTemplateNotify() { SendNotify(this, kNotifyTemplateLoaded); }
  void ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName);
  void RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName, const std::string& NewName);

  // Report events.
  void DoEndColumn() { FireReportEvent(OnEndColumn, kEventReportEndColumn); }
  void DoEndFirstPass() { FireReportEvent(OnEndFirstPass, kEventReportEndFirstPass); }
  void DoEndSecondPass() { FireReportEvent(OnEndSecondPass, kEventReportEndSecondPass); }
  void DoStartColumn() { FireReportEvent(OnStartColumn, kEventReportStartColumn); }
  void DoStartFirstPass() { FireReportEvent(OnStartFirstPass, kEventReportStartFirstPass); }
  void DoStartPage() { FireReportEvent(OnStartPage, kEventReportStartPage); }
  void DoStartSecondPass() { FireReportEvent(OnStartSecondPass, kEventReportStartSecondPass); }
  void DoNoData(TObject* aDialog, bool& aShowDialog, TObject* aDrawCommand, bool& aAddDrawCommand);
  TNotifyEvent OnEndColumn;
  TNotifyEvent OnEndFirstPass;
  TNotifyEvent OnEndPage;
  TNotifyEvent OnEndSecondPass;
  TrpNoDataEvent OnNoData;
  TNotifyEvent OnStartColumn;
  TNotifyEvent OnStartFirstPass;
  TNotifyEvent OnStartPage;
  TNotifyEvent OnStartSecondPass;
  // Fires OnHiddenNumber once per component and page of a run (a page generated again, or in both
  // passes, is told once), when that page is complete and still holds the component's text: a
  // text laid out on a page and moved on (a group kept together) is told for the page it prints on.
  void TellHiddenNumber(TComponent* Component, Integer Page, const std::string& Value);
  TrpHiddenNumberEvent OnHiddenNumber;
  // Fires OnTextTooLow once per component and page of a run, likewise.
  void TellTextTooLow(TComponent* Component, Integer Page, const std::string& Value);
  TrpTextTooLowEvent OnTextTooLow;
  // Tells, in the order they were noted, what TellHiddenNumber and TellTextTooLow noted for Page,
  // now complete, of the components it holds.
  void TellPageTexts(const TrpPage* Page);

  // The bands realign to a new page.
  void PageDefChanged() override;
  // The setup takes Units; the child reports of sub-reports printing with their parent's setup
  // take it.
  void PrinterSetupChanged() override;
  // A new printable width with objects beyond it is asked about (message 328, with a designer).
  void ValidatePageDef(TrpPageDef* PageDef, bool& Ok) override;
  void LanguageChanged() override;
  // Stops the engine and raises EPrintError "Cannot generate report." with E's message, unless
  // the engine swallows failures.
  void CancelPublisher(const Exception& E) override;
  // By the devices the main report's publisher feeds: true unless every one is a screen device;
  // before a run attaches any, by DeviceType as the producer decides.
  bool IsPrintingToDevice() const override;
  // The producer's, then the child reports of the direct sub-reports the same way.
  void BeginPrintNotify() override;
  void InitializeParametersNotify() override;
  // Each child report ends its run and goes, then the report ends its own run and goes.
  void DestroyingNotify() override;

  // The producer's reset, then, unless the report is read or loaded or resets are held back, the
  // engine's.
  void ResetPrintState() override;
  // The report's, then every band's, every group's, the engine's and every extra object's.
  void IncludeState(Word Bits) override;
  void ExcludeState(Word Bits) override;
  using TrpProducer::ExcludeState;
  using TrpProducer::IncludeState;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void ChangeOwner(TComponent* NewOwner) override;
  void DesignNotify(Integer Code, Integer Value, TObject* Object) override;
  void SetName(const std::string& NewName) override;
  // Moves bands, groups, extra objects and every setting of Source (a custom report) here.
  void Transfer(TObject* Source) override;
  // Older streams: column positions in Units, the legacy column width, two passes.
  void ConvertVersion(Integer Version);
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void ReadState(TReader* Reader) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  // Whether GetChildren hands the extra object to the writer (every one here).
  virtual bool StreamsExtraObject(TComponent* /*Object*/) const { return true; }
  // Whether the report may be read inside a sub-report (a child report) rather than on its own.
  virtual bool StandsInSubReport() const { return false; }

 private:
  bool IsGroupBand(const TrpBand* Band) const;
  // GetMainReport, the report itself when it has none.
  TrpCustomReport* MainReportOrSelf() const;
  bool IsReadingOrLoading() const;
  bool IsDesigning() const { return HasState(kStateDesign); }
  Integer PrintableWidth() const;
  void FireReportEvent(TNotifyEvent& Handler, Integer EventID);
  // Asks with Message (only with a designer) when objects lie beyond Width; OK frees them.
  bool ConfirmColumnWidth(Integer Width, Integer Message);
  // Mode "Check": true at the first object beyond the limit; "Free": frees every such object.
  bool ObjectsBeyond(bool FreeThem, Integer Width);
  void AddColumnBands();
  // Both column bands are freed (outside the design state), after a question when they hold objects.
  bool RemoveColumnBands();
  void ColumnPositionsChanged(TObject* Sender);
  void DiscardCachedPages();
  void ReplacePipelineInComponents(TrpDataPipeline* New, TrpDataPipeline* Old);
  // The child reports of the sub-reports in the report's bands.
  std::vector<TrpCustomReport*> ChildReports() const;
  // Loads the report's own template (SaveAsTemplate); a child report's read warnings, while its
  // template has no listener, go to Main's template after the child's file name.
  void LoadOwnTemplate(TrpCustomReport* Main);
  // Where asserts are compiled.  AssertBandListed and AssertGroupListed: the band (group) is in its
  // list once and names this report; AssertBandsSound: so is every band and group, and the groups'
  // headers and footers are bands of the list, no band the header or footer of two groups or both
  // of one (the order of the bands follows their classes' ranks, which the list's sort keeps).
  // Adding a band or a group checks it (the lists hold tens at most); the whole walk is made as a
  // report run starts, when a group's SetReport has attached both its bands.
  void AssertBandListed(const TrpBand* Band) const;
  void AssertGroupListed(const TrpGroup* Group) const;
  void AssertBandsSound() const;
  friend struct TrpCustomReportTestDoor;   // tests break the lists on purpose to see the checks fire

  bool autoStop_ = true;
  std::vector<TrpBand*> bands_;
  std::vector<TrpCacheManager*> cacheManagers_;
  Integer columns_ = 1;
  std::unique_ptr<TStringList> columnPositionsScratch_;
  Integer mmColumnWidth_ = 0;
  TrpDataPipeline* dataPipeline_ = nullptr;
  std::string storedPipelineName_;
  TrpReferenceProblems runProblems_;
  // The components and pages OnHiddenNumber and OnTextTooLow told of during the run, and what
  // either is to tell of pages not yet complete.
  using TextsTold = std::set<std::pair<const TComponent*, Integer>>;
  TextsTold hiddenNumbersTold_;
  TextsTold tooLowTextsTold_;
  struct PageText {
    TrpHiddenNumberEvent* event;
    TextsTold* told;
    TComponent* component;
    Integer page;
    std::string value;
  };
  std::vector<PageText> pageTexts_;
  TSet<TrpBandType> defaultBands_{btHeader, btDetail, btFooter};
  TrpCustomEngine* engine_ = nullptr;
  std::unique_ptr<TStringList> columnPositions_;
  std::vector<TrpGroup*> groups_;
  bool modified_ = false;
  TrpNoDataBehaviors noDataBehaviors_{ndBlankPage};
  Integer pageLimit_ = 0;
  TrpCustomReport* parentReport_ = nullptr;
  TrpPassSettingType passSetting_ = psOnePass;
  bool printingAsSubReport_ = false;
  TrpDesigner* reportDesigner_ = nullptr;
  bool saveAsTemplate_ = false;
  TrpUnitType units_ = utInches;
  Integer updateCount_ = 0;
  float legacyColumnWidth_ = 0;
  std::vector<TComponent*> extraObjects_;
  std::unique_ptr<TrpReportTemplate> template_;
  std::unique_ptr<TrpBandObjectNames> objectNames_;
  std::unique_ptr<TrpReportUserNames> userNames_;
};
