// TrpOutline: builds the outline tree of a report while it generates, and puts a copy of it on
// every page (rp_outline_draw_command.h).
//
// The tree is made by node creators, one per participant (the report, each section or child
// sub-report, each group; IrpOutlineParticipant), arranged as the participants are: each creator's
// parent is the creator of the participant around it.  A creator listens to the events of its
// participant's report or bands and opens an entry for it under the entry of the nearest creator
// around it that has one (else under the root); at each page end the outline lets the creators
// close their finished entries and, with the main report's CreatePageNodes, add a "Page N" entry
// under each entry that received content on the page and has no open entry below it.
//
// Pages regenerated after their end was processed (the preview going back) change nothing.  A
// report with a drill-down sub-report that does not expand all gets no outline: its only entry
// is "NoOutline: DrillDown not supported", and every page's copy is Completed.
//
// Errors raise EOutlineError with the texts the operations name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/units.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/reports/rp_custom_outline.h"
#include "report/output/outline/rp_outline_node.h"

class TrpCustomEngine;
class TrpCustomReport;
class TrpGroup;
class TrpOutline;

// Event codes the outline and its creators follow.
inline constexpr Integer kOutlineEventFirstPassEnd = 16;
inline constexpr Integer kOutlineEventPageEnd = 17;
inline constexpr Integer kOutlineEventPageStart = 21;

class TrpOutlineNodeCreator : public TrpRelative {
  PR_CLASS(TrpOutlineNodeCreator, TrpRelative)

 public:
  explicit TrpOutlineNodeCreator(TComponent* AOwner) : TrpRelative(AOwner) {}
  // Nodes still waiting for page entries forget this creator.
  ~TrpOutlineNodeCreator() override;

  // Virtual operations, in the order of the class's slots.
  // Starts listening to the participant's report or bands.
  virtual void Attach() = 0;
  virtual void PageEnded() = 0;
  // Node is being freed: it leaves PageNodeTargets.
  virtual void NodeDestroyed(TrpOutlineNode* Node);

  TrpOutlineNode* CurrentEntry() const { return currentEntry_; }
  TrpCustomReport* MainReport() const { return mainReport_; }
  TrpRelative* NodeCreatorComponent() const { return participant_; }
  TrpOutline* Outline() const { return outline_; }
  const std::vector<TrpOutlineNode*>& PageNodeTargets() const { return pageNodeTargets_; }
  TrpOutlineNodeCreator* ParentCreator() const;
  // Set up by the outline: the main report, the participant and the outline.
  void Setup(TrpCustomReport* MainReport, TrpRelative* Participant, TrpOutline* Outline);

  void Notify(TrpCommunicator* Sender, Byte Operation) override;

 protected:
  void SetCurrentEntry(TrpOutlineNode* Value);
  bool EntryOpen() const { return currentEntry_ != nullptr && currentEntry_->Unfinished(); }
  void CloseEntry() {
    if (currentEntry_ != nullptr) currentEntry_->SetUnfinished(false);
  }
  // A new open entry under the entry of the nearest creator around this one that has one (else
  // under the root): Active as the participant's CreateNode and the outline's node-create event
  // allow; it becomes the current entry and waits for page entries.
  TrpOutlineNode* OpenEntry(const std::string& Caption, TrpOutlineNodeType NodeType, Integer PageReference);
  void AddPageNodeTarget(TrpOutlineNode* Node);
  // With the main report's CreatePageNodes, a page entry under each waiting node that has no
  // waiting child; the list empties either way.
  void AddPageNodes();
  // The main report's engine's page number.
  Integer PageNo() const;
  bool PageProcessed() const;

 private:
  TrpOutlineNode* currentEntry_ = nullptr;
  TrpCustomReport* mainReport_ = nullptr;
  TrpRelative* participant_ = nullptr;
  std::vector<TrpOutlineNode*> pageNodeTargets_;
  TrpOutline* outline_ = nullptr;
};

// The creator of a report or a sub-report: an entry per generation (for a sub-report only when it
// prints as a section), closed once its report printed its last band.
class TrpOutlineReportNodeCreator : public TrpOutlineNodeCreator {
  PR_CLASS(TrpOutlineReportNodeCreator, TrpOutlineNodeCreator)

 public:
  explicit TrpOutlineReportNodeCreator(TComponent* AOwner);
  void Attach() override;
  void PageEnded() override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

 private:
  // The participant's report: the report itself, or the sub-report's child report.
  TrpCustomReport* OwnReport() const;
  void CreateReportNode();
};

// The creator of a group: an entry per group value, opened by the header (or by the first detail
// when the header does not show) and closed by a footer that did not overflow.
class TrpOutlineGroupNodeCreator : public TrpOutlineNodeCreator {
  PR_CLASS(TrpOutlineGroupNodeCreator, TrpOutlineNodeCreator)

 public:
  explicit TrpOutlineGroupNodeCreator(TComponent* AOwner);
  void Attach() override;
  void PageEnded() override;
  void NodeDestroyed(TrpOutlineNode* Node) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  // At page end, before PageEnded: an open entry that is not the page's first, of a keep-together
  // group that will start again on the next page, goes, and the prior entry is current again.
  void DropMovedGroupNode();

  TrpGroup* Group() const;
  TrpOutlineNode* FirstEntryOnPage() const { return firstEntryOnPage_; }
  bool HeaderShown() const { return headerShown_; }
  TrpOutlineNode* PriorEntry() const { return priorEntry_; }

 private:
  void CreateGroupNode();
  bool NestedGroupKeptTogether() const;

  TrpOutlineNode* firstEntryOnPage_ = nullptr;
  bool headerShown_ = false;
  TrpOutlineNode* priorEntry_ = nullptr;
};

class TrpOutline : public TrpCustomOutline {
  PR_CLASS(TrpOutline, TrpCustomOutline)

 public:
  explicit TrpOutline(TComponent* AOwner);
  // Frees the creator tree, then the entries.
  ~TrpOutline() override;

  void Initialize() override;
  void AddOutlineDrawCommand() override;
  TObject* NodeObject(TrpOutlineNode* Node) const override { return Node; }
  // Once True stays True; else whether the report printed its last band or is in its second pass.
  bool IsFinished();
  // A creator of Participant's creator class under ParentCreator, attached, with the creators of
  // the participant's child participants below it.
  TrpOutlineNodeCreator* CreateNodeCreator(TrpRelative* Participant, TrpOutlineNodeCreator* ParentCreator);

  bool Finished() const { return finished_; }
  Integer LastPageDone() const { return lastPageDone_; }
  TrpOutlineNode* TreeRoot() const { return treeRoot_.get(); }
  TrpOutlineNode* NoOutlineEntry() const { return noOutlineEntry_; }
  TrpOutlineNodeCreator* RootCreator() const { return rootCreator_.get(); }
  // Whether the end of the engine's current page was processed already.
  bool PageProcessed() const;
  TrpCustomEngine* Engine() const;

  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

 private:
  void FreeCreators();
  void ListenToPages(bool Value);

  bool finished_ = false;
  Integer lastPageDone_ = 0;
  TrpOutlineNodePtr treeRoot_;
  TrpOutlineNode* noOutlineEntry_ = nullptr;
  std::unique_ptr<TrpOutlineNodeCreator, TObjectDeleter> rootCreator_;
};

// Registers TrpOutlineNode and TrpOutlineDrawCommand for streaming and names the outline and its
// node creators to the report core at start-up; undone at exit.
extern const Unit rpOutlineUnit;
