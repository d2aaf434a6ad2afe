// TrpReport: the main report, the report component a program uses.  On top of the banded report
// it runs the print flow's report side: parameters (OnInitializeParameters, event 136) and the
// auto-search criteria with their dialog before a print, each page request of the publisher handed
// to the page engine and each finished page back to the publisher, cancellation passed on to the
// child report generating at the moment; it owns the page cache (bound to the engine's page-count,
// save, restore and clear callbacks), the outline settings and the parameters.
//
// Outline: the report creates its outline (of the class the outline seam names; none without one)
// on the first page request of a generation, re-initialises it whenever a page request starts a
// new generation, and at the end of each of its pages (not while printing as a sub-report) has it
// put a copy of its tree on the page when OutlineSettings.Enabled.  The outline lives until the
// next ResetPrintState outside Printing.
//
// Page cache: the state of every cacheable object of the report is saved as page AbsolutePageNo
// when the engine finishes a page, and page AbsolutePageNo - 1 is restored to regenerate page
// AbsolutePageNo; the cache is cleared (and the report's objects registered anew) when the engine
// starts over.  The manager is the report's and is registered with it, so DumpCaches reaches it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/core/runtime/units.h"
#include "report/core/objects/rp_auto_search_provider.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/reports/rp_banded_report.h"
#include "report/core/reports/rp_custom_outline.h"

class TStrings;
class TrpAutoSearchField;
class TrpCacheManager;
class TrpCustomAutoSearchDialog;
class TrpOutlineReportSettings;
class TrpParameterList;

using TrpChildTemplateEvent = Event<void(TObject* Sender, TrpCustomReport* ChildReport)>;
using TrpReportInitializeEvent = Event<void(TObject* Sender, bool& aCancel)>;

// Events the report sends as a communicator (after the event properties of the same meaning).
inline constexpr Integer kEventAfterAutoSearchDialogCreate = 10;
inline constexpr Integer kEventAutoSearchDialogClose = 11;
inline constexpr Integer kEventGetAutoSearchValues = 12;
inline constexpr Integer kEventAutoSearchCriteriaCreated = 66;
inline constexpr Integer kEventBeforeAutoSearchDialogCreate = 72;
inline constexpr Integer kEventBeforeOpenDataPipelines = 134;
inline constexpr Integer kEventAfterOpenDataPipelines = 135;
inline constexpr Integer kEventReportInitializeParameters = 136;
inline constexpr Integer kEventOutlineNodeCreate = 88;

class TrpReport : public TrpBandedReport, public IrpOutlineParticipant, public IrpAutoSearchProvider {
  PR_CLASS(TrpReport, TrpBandedReport)

 public:
  explicit TrpReport(TComponent* AOwner);
  ~TrpReport() override;

  // The parent report's main report, else the report itself.
  TrpCustomReport* GetMainReport() const override;
  void NotifyChildTemplate(TrpCustomReport* ChildReport) override { OnSubReportTemplateLoaded(this, ChildReport); }

  // The child report generating at the moment (a sub-report sets it around each child page);
  // nil when none.
  TrpCustomReport* ActiveChildReport() const { return activeChildReport_; }
  void SetActiveChildReport(TrpCustomReport* Value) { activeChildReport_ = Value; }

  // Generated pages go into the page cache.  The writer does nothing while Printing or when the
  // value is unchanged; else the report is modified and its print state reset.
  bool CachePages() const { return cachePages_; }
  void SetCachePages(bool Value);
  TrpCacheManager* PageCache() const { return pageCache_; }
  // The name of the editor the designer opens for the parameters; published, never streamed.
  const std::string& ParametersEditor() const { return parametersEditor_; }
  void SetParametersEditor(const std::string& Value) { parametersEditor_ = Value; }
  // Drops the cached pages from PageNo on (PageNo - 1 stay) and tells the engine the page count.
  void ResetFromPage(Integer PageNo);
  TrpOutlineReportSettings* OutlineSettings() const { return outlineSettings_.get(); }
  void SetOutlineSettings(TrpOutlineReportSettings* Value);
  // The outline, nil until a page request (or GetOutline) creates it.
  TrpCustomOutline* Outline() const { return outline_.get(); }
  // The outline, created and initialised when missing; nil when no outline class is registered.
  TrpCustomOutline* GetOutline();
  // When OutlineSettings.Enabled, the outline puts its draw command on the engine's working page.
  void AddOutlineDrawCommand();
  // Sends event 88 with NodeCreator, Node and Accept (by reference) first, then OnOutlineNodeCreate.
  virtual void DoOutlineNodeCreate(TObject* NodeCreator, TrpOutlineNode* Node, bool& Accept);
  TrpOutlineNodeCreateEvent OnOutlineNodeCreate;
  // Walks the reports of the tree (this one and every child report): action 0 resets each
  // report's engine, 1 sets ExpandAll of each child report's sub-report, 2 clears it.
  void ForEachReport(Integer Action);

  // The report's parameters: created on first use (owned by the report's owner, a child of the
  // report), streamed after the report's other children.
  TrpParameterList* Parameters();
  TrpParameterList* ParametersIfAny() const { return parameters_; }
  void FreeParameters();
  // A parameter list joining replaces the report's list; an auto-search field joins the fields.
  void AddChild(TrpRelative* Child) override;
  void InsertChild(Integer Index, TrpRelative* Child) override;
  Integer IndexOfChild(TrpRelative* Child) const override;
  void RemoveChild(TrpRelative* Child) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  // The print flow.  Print: the parameters, then the auto search, and only when both agree the
  // producer's print.
  void Print() override;
  virtual bool InitializeParameters();
  bool RunAutoSearch();
  // The auto-search dialog (when ShowAutoSearchDialog is on and a form is registered for it);
  // true unless the user cancelled it.
  bool DisplayAutoSearchDialog() override;
  // Unless generation is under way or cancelled: the publisher caches as CachePages says and every
  // report of the tree resets its engine; then the producer's.
  void PrintToDevices() override;
  // A page request of the publisher: the producer's event, then the engine makes the pages (a
  // failing engine is left reset and not busy); a request satisfied without a page while
  // NoDataBehaviors holds ndBlankPage cancels the report.
  void DoOnPageRequest(TObject* Sender, TrpPageRequest* aPageRequest) override;
  // The engine's working page goes to the publisher.
  void PublishPage() override;
  // The producer's, then the active child report's, then the engine stops.
  void Cancel() override;
  // The custom report's, then, unless Printing, the outline goes.
  void ResetPrintState() override;
  // The custom report's page end, then (not as a sub-report) the outline's draw command.
  void EndPage() override;
  void Transfer(TObject* Source) override;
  void ConvertFromVersion(Integer Version) override;
  void Loaded() override;
  void SetLanguage(TrpLanguageType Value) override;
  // The report's pipelines prepare their traversal, then the custom report's start, then the
  // report's open pipeline stands on its first record.
  void StartOfReport() override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void ChangeOwner(TComponent* NewOwner) override;
  // Message 374, ": " and the user name of DataPipeline (message 1134 without one).
  std::string GetDescription() const;
  // The publisher's status text.
  std::string GetStatus() const;
  void SetStatus(const std::string& Value);

  // Auto-search criteria (IrpAutoSearchProvider).
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  Integer GetAutoSearchFieldCount() const override { return static_cast<Integer>(autoSearchFields_.size()); }
  TrpAutoSearchField* GetAutoSearchField(Integer Index) const override;
  // Sends event 66 with the new field ("aAutoSearchField").
  TrpAutoSearchField* CreateAutoSearchCriteria(const std::string& DataPipelineName, const std::string& FieldName,
                                               TrpSearchOperatorType Operator, const std::string& Expression,
                                               bool Mandatory) override;
  TrpAutoSearchField* CreateAutoSearchField(const std::string& TableName, const std::string& FieldName,
                                            const std::string& FieldAlias, TrpDataType DataType,
                                            TrpSearchOperatorType Operator, const std::string& Expression,
                                            bool Mandatory) override;
  // The first field whose pipeline and field names match, ignoring ASCII letter case; nil.
  TrpAutoSearchField* AutoSearchCriteriaByName(const std::string& DataPipelineName, const std::string& FieldName) const;
  // The descriptions of all fields joined by blanks, the first one marked first.
  std::string GetAutoSearchDescription() const;
  // One line per field with a search expression; the first field is marked first even when its
  // line is left out.
  void GetAutoSearchDescriptionLines(TStrings* Lines) const;
  TrpCustomAutoSearchDialog* AutoSearchDialog() const { return autoSearchDialog_.get(); }
  bool InAutoSearchRun() const { return inAutoSearchRun_; }

  virtual void AutoSearchDialogClosed() { DoOnAutoSearchDialogClose(); }
  virtual void DoAfterOpenDataPipelines() { FireReportNotify(AfterOpenDataPipelines, kEventAfterOpenDataPipelines); }
  virtual void DoBeforeOpenDataPipelines() {
    FireReportNotify(BeforeOpenDataPipelines, kEventBeforeOpenDataPipelines);
  }
  virtual void DoAfterAutoSearchDialogCreate() {
    FireReportNotify(AfterAutoSearchDialogCreate, kEventAfterAutoSearchDialogCreate);
  }
  virtual void DoBeforeAutoSearchDialogCreate() {
    FireReportNotify(BeforeAutoSearchDialogCreate, kEventBeforeAutoSearchDialogCreate);
  }
  virtual void DoOnAutoSearchDialogClose() { FireReportNotify(OnAutoSearchDialogClose, kEventAutoSearchDialogClose); }
  virtual void DoOnGetAutoSearchValues() { FireReportNotify(OnGetAutoSearchValues, kEventGetAutoSearchValues); }

  TNotifyEvent AfterAutoSearchDialogCreate;
  TNotifyEvent AfterOpenDataPipelines;
  TNotifyEvent BeforeAutoSearchDialogCreate;
  TNotifyEvent BeforeOpenDataPipelines;
  TNotifyEvent OnAutoSearchDialogClose;
  TNotifyEvent OnGetAutoSearchValues;
  TrpReportInitializeEvent OnInitializeParameters;

  // What obsolete stream properties held.
  const std::string& DataSourceName() const { return dataSourceName_; }
  Byte OldOrientation() const { return oldOrientation_; }
  const std::string& OldPrintingCompleteName() const { return oldPrintingCompleteName_; }

  // Not published: a child report whose layout lives in a template was loaded.
  TrpChildTemplateEvent OnSubReportTemplateLoaded;
  // What an older stream held as "RowSpacing" (in Units, 0 when none): the detail band's bottom
  // offset in such streams.
  float RowSpacing() const { return rowSpacing_; }

  // IrpOutlineParticipant.
  const std::vector<TrpRelative*>& GetChildParticipants() override;
  TrpRelative* GetParentParticipant() override { return nullptr; }
  TClass GetNodeCreatorClass() override;
  TrpOutlineSettings* GetOutlineSettings() override;
  void ResetReport() override { ResetPrintState(); }

 protected:
  // Outside design time an extra object whose class streams only at design time is left out.
  bool StreamsExtraObject(TComponent* Object) const override;
  void DefineProperties(TFiler* Filer) override;

 private:
  void FireReportNotify(TNotifyEvent& Handler, Integer EventID);
  void AddAutoSearchField(TrpAutoSearchField* Field, Integer Index);
  void TransferAutoSearchFields(TrpReport* Source);
  TrpAutoSearchField* NewAutoSearchField(TrpSearchOperatorType Operator, const std::string& Expression,
                                         bool Mandatory);

  float rowSpacing_ = 0;
  std::string dataSourceName_;
  Byte oldOrientation_ = 0;
  std::string oldPrintingCompleteName_;
  std::vector<TrpAutoSearchField*> autoSearchFields_;
  std::unique_ptr<TrpCustomAutoSearchDialog, TObjectDeleter> autoSearchDialog_;
  bool inAutoSearchRun_ = false;
  TrpCustomReport* activeChildReport_ = nullptr;
  bool cachePages_ = false;
  std::string parametersEditor_;
  TrpCacheManager* pageCache_ = nullptr;
  std::unique_ptr<TrpOutlineReportSettings> outlineSettings_;
  std::vector<TrpRelative*> participants_;
  TrpParameterList* parameters_ = nullptr;
  std::unique_ptr<TrpCustomOutline, TObjectDeleter> outline_;
};

// TrpChildReport: the report of a sub-report (its Parent).  It has its own bands, engine and
// printer setup, but takes its identity, print state, status text and cancellation from its report
// tree: its main report is the main report of the report whose band holds its sub-report (nil when
// it has none); engine state goes to its own engine and then to its parent report; a reset of its
// print state resets the main report only.
class TrpChildReport : public TrpBandedReport {
  PR_CLASS(TrpChildReport, TrpBandedReport)

 public:
  explicit TrpChildReport(TComponent* AOwner) : TrpBandedReport(AOwner) {}

  // A sub-report's user name is unique over the whole tree: the main report answers it.
  std::string GetUniqueUserName(TComponent* Component) override;
  // The main report of the parent sub-report's band's report (nil without one), kept while the
  // links of the report tree stay as they were (rp_link_version.h): asked for by every object of
  // every nested report, a walk each time cost a record the square of the depth (200 levels over
  // 1,000 records: 6-7 s).
  TrpCustomReport* GetMainReport() const override;
  void GetReportKey(std::string& Key) const override;
  void ResetPrintState() override;
  void AddEngineState(Word Flags) override;
  void RemoveEngineState(Word Flags) override;
  // A previous parent sub-report lets go of this report, a new one takes it.
  void SetParent(TrpRelative* Value) override;
  void ReadState(TReader* Reader) override;
  void PageDefChanged() override;
  void PrinterSetupChanged() override;
  // The custom report's transfer; never saved as a template afterwards.  The report keeps its own
  // place under its sub-report: a template load backs the report up into a free-standing copy and
  // brings the read one over, and neither may take the sub-report's child or leave it without one.
  void Transfer(TObject* Source) override;
  // The producer's cancel and the engine stops; a parent report that is itself a child report is
  // cancelled too (the main report is not cancelled from here).
  void Cancel() override;
  // Unless saved as a template, the parent report is modified as well.
  void SetModified(bool Value) override;
  // The caption of its sub-report; empty without one.
  std::string GetDescription() const;
  // The main report's status text; empty, or nothing, without a main report.
  std::string GetStatus() const;
  void SetStatus(const std::string& Value);

 protected:
  bool StandsInSubReport() const override { return true; }

 private:
  // A printer setup made to differ from the parent report's switches the parent sub-report's
  // ParentPrinterSetup off.
  void ReleaseParentPrinterSetup();
  // GetMainReport's walk.
  TrpCustomReport* FindMainReport() const;

  // Set while Transfer runs: SetParent leaves the report where it is.
  bool transferring_ = false;
  // The sub-report that already held a child report when the stream named it as this one's.
  TrpRelative* crowdedSubReport_ = nullptr;
  mutable TrpCustomReport* mainReport_ = nullptr;
  mutable UInt64 mainReportVersion_ = 0;   // the links' version mainReport_ was found at; 0: never
};

// Registers TrpChildReport, TrpReport and TrpReportTemplate for streaming at start-up, and undoes it
// at exit.
extern const Unit rpReportUnit;
