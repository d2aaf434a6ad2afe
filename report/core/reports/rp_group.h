// TrpGroup: a group of a report's detail records that breaks when a break value changes.
//
// The break value is a data field of a pipeline (btDataField) or the text of a component of the
// report (btCustomField, found by Name).  The group owns its header and footer bands, numbers its
// pages (FirstPageNo .. LastPageNo, absolute page numbers), can keep itself on one page by
// regenerating from a state saved when it started (keep-together, with its own cache manager and a
// copy of the engine's page), can start a new page or column at a break, and takes part in the
// report outline.  The page engine drives it: CheckBreak per record, the break events through the
// group bands, ApplyKeepTogether when the group does not fit, NoteBreakOrder at each break, by which
// the group finds data not in its order (a value that comes back after another: OutOfOrder).
//
// Cache record, 24 bytes per page: FirstPageNo at 0, LastPageNo at 4, Breaking at 8 (one byte),
// BreakNo at 12, FirstColumn at 16, KeptTogether at 21 (one byte); the other bytes are 0.
//
// Invariants: the group is in its report's group list iff its Report is that report, and then both
// its bands belong to the report too.  The group owns its bands and frees them with itself; it is
// linked with them, with its pipeline and with its cache manager, so any of them freed on its own
// is forgotten.  KeepTogether excludes NewPage and NewColumn.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/core/runtime/units.h"
#include "report/core/cache/rp_cacheable.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/printables/rp_reference_problem.h"
#include "report/core/types/rp_types.h"

class TrpBand;
class TrpCacheManager;
class TrpComponent;
class TrpCustomEngine;
class TrpCustomReport;
class TrpDataPipeline;
class TrpDataPipelineList;
class TrpGroup;
class TrpOutlineSettings;
class TrpPage;

using TrpGetBreakValueEvent = Event<void(TObject* Sender, std::string& BreakValue)>;

// Event codes a group sends its listeners.
inline constexpr Integer kEventGroupAfterBreak = 27;
inline constexpr Integer kEventGroupBeforeBreak = 28;
inline constexpr Integer kEventGroupBeforeHeader = 29;
inline constexpr Integer kEventGroupBeforeFooter = 30;
inline constexpr Integer kEventGroupGetBreakValue = 31;  // by-reference text "BreakValue"
inline constexpr Integer kEventGroupBreakState = 68;

inline constexpr Integer kGroupCacheRecordSize = 24;

class TrpGroup : public TrpCacheable, public IrpOutlineParticipant {
  PR_CLASS(TrpGroup, TrpCacheable)

 public:
  explicit TrpGroup(TComponent* AOwner);
  ~TrpGroup() override;

  // Virtual operations, in the order of the class's slots.
  // Engine initialisation: page numbers and column 1, break values cleared.
  virtual void Init();
  virtual void ApplyKeepTogether();
  virtual void UpdateBandCaptions();
  virtual void StartOfPass() {}
  virtual void ConvertVersion(Integer Version);

  TrpCustomReport* Report() const { return report_; }
  // Leaves the current report (with both bands) and joins Value (with both bands).
  void SetReport(TrpCustomReport* Value);
  TrpBand* HeaderBand() const { return headerBand_; }
  TrpBand* FooterBand() const { return footerBand_; }
  // With a report, the old band leaves it and the new one joins it.
  void SetHeaderBand(TrpBand* Value);
  void SetFooterBand(TrpBand* Value);
  // The group's place in its report's group list (0 is the outermost), -1 without report.
  Integer GroupNo() const;
  Integer Index() const { return GroupNo(); }
  TrpUnitType Units() const { return units_; }
  void SetUnits(TrpUnitType Value) { units_ = Value; }

  // Break values.
  TrpBreakType BreakType() const { return breakType_; }
  // Ignored without a report, while it prints, or unchanged.
  void SetBreakType(TrpBreakType Value);
  const std::string& BreakName() const { return breakName_; }
  // For btCustomField outside loading the named component must be a text, else the name clears.
  void SetBreakName(const std::string& Value);
  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // Outside reading and loading the pipeline name follows (rp_pipeline_name.h); a freed pipeline is
  // forgotten with its name.
  void SetDataPipeline(TrpDataPipeline* Value);
  // The component whose text is the break value (btCustomField), found by Name in the report's
  // bands; nil otherwise.
  TrpComponent* GetBreakComponent();
  // The value of the current record: from the field or component, then OnGetBreakValue, then the
  // listeners of event 31.
  std::string GetBreakValue();
  std::string CurrentValue() { return GetBreakValue(); }
  const std::string& BreakValue() const { return breakValue_; }
  const std::string& PriorValue() const { return priorValue_; }
  bool Breaking() const { return breaking_; }
  Integer BreakNo() const { return breakNo_; }
  // The summary takes back the break its last group counted for the end of the data.
  void SetBreakNo(Integer Value) { breakNo_ = Value; }
  // Called by the engine for each record: a changed value (letter case counts) or an empty
  // pipeline is a break.
  void CheckBreak();
  void SetBreaking();
  // The header printed the break.
  void ClearBreaking() { breaking_ = false; }
  void InitBreakValue();
  void ResetBreak();
  // Library message 331, the group number and the break field's alias; empty without report.
  std::string Description();

  // Whether the data field's values came out of order during the run: a value came back after
  // another, within the records of the enclosing group's value and of the master record (a group
  // breaks at every change of its value, and the text pipeline does not sort).  The value that came
  // back first is kept.  Records are noted in traversal order the first time a run reaches them,
  // so pages generated again note nothing.
  bool OutOfOrder() const { return outOfOrder_; }
  const std::string& OutOfOrderValue() const { return outOfOrderValue_; }
  // The engine's call at a record it steps to where the group breaks; NewScope when an enclosing
  // group broke there too (its values start anew).
  void NoteBreakOrder(bool NewScope);
  // A run starts: nothing found out of order yet.
  void ForgetBreakOrder();

  // Page numbering, absolute page numbers.
  Integer FirstPageNo() const { return firstPageNo_; }
  void SetFirstPageNo(Integer Value) { firstPageNo_ = Value; }
  Integer LastPageNo() const { return lastPageNo_; }
  Integer FirstColumn() const { return firstColumn_; }
  void SetFirstColumn(Integer Value) { firstColumn_ = Value; }
  Integer PageNo() const;
  Integer PageCount() const { return lastPageNo_ - firstPageNo_ + 1; }
  bool FirstPage() const;
  // LastPageNo becomes the engine's absolute page, also in the cached records of this break.
  void UpdateLastPageNo();

  // Layout rules read by the engine.
  bool KeepTogether() const { return keepTogether_; }
  void SetKeepTogether(bool Value);
  bool KeptTogether() const { return keptTogether_; }
  bool NewPage() const { return newPage_; }
  void SetNewPage(bool Value);
  bool NewColumn() const { return newColumn_; }
  void SetNewColumn(bool Value);
  bool HeaderForOrphanedFooter() const { return headerForOrphanedFooter_; }
  void SetHeaderForOrphanedFooter(bool Value);
  bool ReprintOnSubsequentColumn() const { return reprintOnSubsequentColumn_; }
  void SetReprintOnSubsequentColumn(bool Value);
  bool ReprintOnSubsequentPage() const { return reprintOnSubsequentPage_; }
  void SetReprintOnSubsequentPage(bool Value);
  bool ResetPageNo() const { return resetPageNo_; }
  void SetResetPageNo(bool Value);
  Integer mmNewColumnThreshold() const { return mmNewColumnThreshold_; }
  Integer mmNewPageThreshold() const { return mmNewPageThreshold_; }
  // In Units, vertical.
  float NewColumnThreshold() const;
  void SetNewColumnThreshold(float Value);
  float NewPageThreshold() const;
  void SetNewPageThreshold(float Value);
  Integer Tag() const { return tag_; }
  void SetTag(Integer Value) { tag_ = Value; }
  TrpOutlineSettings* OutlineSettings() const { return outlineSettings_.get(); }
  void SetOutlineSettings(TrpOutlineSettings* Value);

  // Break events.
  void DoBeforeGroupBreak();
  void DoAfterGroupBreak();
  void DoBeforeHeader();
  void DoBeforeFooter();
  // The header band's call: the before-break event when its break flag is up and it is neither
  // overflowing nor partly generated.
  void CheckBeforeBreak();
  // The footer band's call: the after-break event, the keep-together state ends, one break more.
  void AfterBreak();

  // Keep-together.  PrepareKeepTogether runs at the start of a run, KeepTogetherStart when the
  // header starts the group, ApplyKeepTogether when the engine regenerates the group on a new page.
  void PrepareKeepTogether();
  void ResetKeepTogetherCache();
  void KeepTogetherStart();
  TrpCacheManager* CacheManager() const { return cacheManager_.get(); }
  TrpPage* SavedPage() const { return savedPage_.get(); }

  // Pipelines and names.
  void ResolvePipelineReferences(TrpDataPipelineList* List);
  // A stored pipeline name nothing resolved; a data field break on a field the pipeline (the
  // group's, else the report's) lacks, or with no pipeline at all.
  void CheckReferences(TrpReferenceProblems& Problems);
  void ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName);
  void RenameBreakField(const std::string& OldName, const std::string& NewName);
  void RenameBreakComponent(const std::string& OldName, const std::string& NewName);

  TNotifyEvent AfterGroupBreak;
  TNotifyEvent BeforeGroupBreak;
  TrpGetBreakValueEvent OnGetBreakValue;

  // IrpOutlineParticipant.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  const std::vector<TrpRelative*>& GetChildParticipants() override;
  TrpRelative* GetParentParticipant() override;
  TClass GetNodeCreatorClass() override;
  TrpOutlineSettings* GetOutlineSettings() override { return outlineSettings_.get(); }
  void ResetReport() override;

  void RestoreFromCache(Integer Page) override;
  void SaveToCache(Integer Page) override;
  void TruncateCache(Integer Page) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;
  void Loaded() override;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  // The break field's value as text.  A field of a number, date, time or Boolean type breaks on
  // its value, not its text: 36526 and 36526.75 are one day of a dtDate field, "1.50" and "1.5" one
  // dtDouble; a text that does not convert raises EDataError "Invalid Value".  Any other field
  // breaks on its text.
  std::string BreakFieldValue();
  void SetBand(TrpBand*& Field, TrpBand* Value);
  bool IsReadingOrLoading() const;
  void ResetOwnReport();
  // The engine of the report, nil without report.
  TrpCustomEngine* Engine() const;
  bool IsEnginesKeepTogetherGroup() const;
  void PropagateLastPageNo();
  // The break component serves (Add) or stops serving the group, when it is a text.
  void ServeBreakComponent(TrpComponent* Component, bool Add);
  // Whether the group notes the order of its values: it breaks on a data field and found none out
  // of order yet.
  bool NotesBreakOrder() const;
  // The record of the pipeline's master, -1 without master: a master record's details are a scope.
  Integer MasterRecord() const;

  TrpCustomReport* report_ = nullptr;
  TrpBand* headerBand_ = nullptr;
  TrpBand* footerBand_ = nullptr;
  TrpUnitType units_ = utInches;
  TrpComponent* breakComponent_ = nullptr;
  bool breaking_ = false;
  Integer breakNo_ = 0;
  TrpBreakType breakType_ = btDataField;
  std::string breakName_;
  std::string breakValue_;
  std::unique_ptr<TrpCacheManager, TObjectDeleter> cacheManager_;   // a manager its owner frees leaves through Notify
  TrpDataPipeline* dataPipeline_ = nullptr;
  std::string storedPipelineName_;
  Integer firstColumn_ = 0;
  Integer firstPageNo_ = 0;
  bool headerForOrphanedFooter_ = true;
  bool keepTogether_ = false;
  bool keptTogether_ = false;
  Integer lastPageNo_ = 0;
  bool newColumn_ = false;
  bool newPage_ = false;
  Integer mmNewColumnThreshold_ = 0;
  Integer mmNewPageThreshold_ = 0;
  std::vector<TrpRelative*> participants_;
  std::unique_ptr<TrpOutlineSettings> outlineSettings_;
  std::unique_ptr<TrpPage, TObjectDeleter> savedPage_;
  std::string priorValue_;
  bool reprintOnSubsequentColumn_ = true;
  bool reprintOnSubsequentPage_ = true;
  bool resetPageNo_ = false;
  bool clearingCache_ = false;
  bool reresolveBreakComponent_ = false;
  Integer tag_ = 0;
  // The break order: the values whose groups began in the current scope, the pipeline's record
  // last noted and the master record the scope belongs to.
  std::unordered_set<std::string> scopeValues_;
  Integer lastNotedRecord_ = -1;
  Integer scopeMasterRecord_ = -1;
  bool outOfOrder_ = false;
  std::string outOfOrderValue_;
  // What older streams held.
  std::string legacyFieldName_;
  float legacyNewPageThreshold_ = 0;
  bool legacyReprintOnSubsequent_ = false;
};

// Registers TrpGroup for streaming at start-up, and undoes it at exit.
extern const Unit rpClassUnit;
