// TrpReport: the main report.  Here are the parts the objects of the report core use: its page
// cache (CachePages) bound to the engine's page-count, save, restore and clear callbacks, its
// outline participation and outline settings, the engine state it shares with its child reports,
// and the restart of generation at a page.  The print flow, devices, the publisher and the
// parameters join it with the output library.
//
// Page cache: the state of every cacheable object of the report is saved as page AbsolutePageNo
// when the engine finishes a page, and page AbsolutePageNo - 1 is restored to regenerate page
// AbsolutePageNo; the cache is cleared (and the report's objects registered anew) when the engine
// starts over.  The manager is the report's and is registered with it, so DumpCaches reaches it.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/event.h"
#include "platform/core/units.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/reports/rp_custom_report.h"

class TrpCacheManager;
class TrpOutlineReportSettings;
class TrpParameterList;

using TrpChildTemplateEvent = Event<void(TObject* Sender, TrpCustomReport* ChildReport)>;

class TrpReport : public TrpCustomReport, public IrpOutlineParticipant {
  PR_CLASS(TrpReport, TrpCustomReport)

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

  // Generated pages go into the page cache.
  bool CachePages() const { return cachePages_; }
  void SetCachePages(bool Value) { cachePages_ = Value; }
  TrpCacheManager* PageCache() const { return pageCache_; }
  // Drops the cached pages from PageNo on (PageNo - 1 stay) and tells the engine the page count.
  void ResetFromPage(Integer PageNo);
  TrpOutlineReportSettings* OutlineSettings() const { return outlineSettings_.get(); }
  void SetOutlineSettings(TrpOutlineReportSettings* Value);
  // Walks the reports of the tree (this one and every child report): action 0 resets each
  // report's engine, 1 sets ExpandAll of each child report's sub-report, 2 clears it.
  void ForEachReport(Integer Action);

  // The report's parameters: created on first use (owned by the report's owner, a child of the
  // report), streamed after the report's other children.
  TrpParameterList* Parameters();
  TrpParameterList* ParametersIfAny() const { return parameters_; }
  void FreeParameters();
  // A parameter list joining replaces the report's list.
  void AddChild(TrpRelative* Child) override;
  void RemoveChild(TrpRelative* Child) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  // Not published: a child report whose layout lives in a template was loaded.
  TrpChildTemplateEvent OnSubReportTemplateLoaded;
  // What an older stream held as "RowSpacing" (in Units, 0 when none): the detail band's bottom
  // offset in such streams.
  float RowSpacing() const { return rowSpacing_; }

  // IrpOutlineParticipant.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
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
  float rowSpacing_ = 0;
  TrpCustomReport* activeChildReport_ = nullptr;
  bool cachePages_ = false;
  TrpCacheManager* pageCache_ = nullptr;
  std::unique_ptr<TrpOutlineReportSettings> outlineSettings_;
  std::vector<TrpRelative*> participants_;
  TrpParameterList* parameters_ = nullptr;
};

// TrpChildReport: the report of a sub-report (its Parent).  Its main report is the main report of
// the report whose band holds its sub-report (nil when it has none); engine state goes to its own
// engine and then to its parent report; a reset of its print state resets the main report.
class TrpChildReport : public TrpCustomReport {
  PR_CLASS(TrpChildReport, TrpCustomReport)

 public:
  explicit TrpChildReport(TComponent* AOwner) : TrpCustomReport(AOwner) {}

  TrpCustomReport* GetMainReport() const override;
  void GetReportKey(std::string& Key) const override;
  void ResetPrintState() override;
  void AddEngineState(Word Flags) override;
  void RemoveEngineState(Word Flags) override;
  // A previous parent sub-report lets go of this report, a new one takes it.
  void SetParent(TrpRelative* Value) override;
  void PageDefChanged() override;
  void PrinterSetupChanged() override;

 private:
  // A printer setup made to differ from the parent report's switches the parent sub-report's
  // ParentPrinterSetup off.
  void ReleaseParentPrinterSetup();
};

// Registers TrpChildReport and TrpReport for streaming at start-up, and undoes it at exit.
extern const Unit rpReportUnit;
