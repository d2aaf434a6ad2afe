/*
 * Builds the outline tree of a report while the report generates. TrpOutline::Initialize mirrors
 * the report's participants in a tree of creators; these listen to report and band events and open
 * entries, each under the nearest outer creator that has one. At a page end the outline drops the
 * entries of groups moved to the next page, lets the creators add page entries, settles what no
 * creator points at, and notes the page number so that the same page is not handled twice.
 * AddOutlineDrawCommand then puts a copy of the active tree on the engine's page. Initialize must
 * run before events or draw commands are handled, since it makes the tree they use.
 */
#include "report/output/outline/rp_outline.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/settings/rp_outline_report_settings.h"
#include "report/core/settings/rp_outline_settings.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/output/outline/rp_outline_draw_command.h"

PR_IMPLEMENT_CLASS(TrpOutlineNodeCreator)
PR_IMPLEMENT_CLASS(TrpOutlineReportNodeCreator)
PR_IMPLEMENT_CLASS(TrpOutlineGroupNodeCreator)
PR_IMPLEMENT_CLASS(TrpOutline)

namespace {

constexpr Integer kOutlineEventGenerationStart = 91;
// Message 18 stands before the page number in a page entry's caption; message 1040 is the caption
// of a report entry whose description gives none.
constexpr Integer kOutlineMessagePage = 18;
constexpr Integer kOutlineMessageMain = 1040;
constexpr char kOutlineNoOutlineCaption[] = "NoOutline: DrillDown not supported";

// The creators of the tree under Root, Root first, depth first.
void CollectCreators(TrpOutlineNodeCreator* Root, std::vector<TrpOutlineNodeCreator*>& List) {
  // An outer creator is listed before its nested ones, and TrpOutline::EventNotify calls PageEnded
  // in that order: an outer entry is asked for waiting children while the nested creators still
  // hold their targets.
  if (Root == nullptr) return;
  List.push_back(Root);
  for (Integer i = 0; i < Root->ChildCount(); ++i)
    CollectCreators(static_cast<TrpOutlineNodeCreator*>(Root->Children(i)), List);
}

// One drill-down sub report that is not expanded is enough for true; those with ExpandAll set do
// not count. Initialize then builds no creators.
bool HasUnexpandedDrillDown(const TrpCustomReport* Report) {
  std::vector<TrpComponent*> subReports;
  Report->GetAllSubReports(subReports);
  return std::any_of(subReports.begin(), subReports.end(), [](TrpComponent* Component) {
    auto* subReport = dynamic_cast<TrpSubReport*>(Component);
    return subReport != nullptr && subReport->IsDrillDown() && !subReport->ExpandAll();
  });
}

}  // namespace

// --- TrpOutlineNodeCreator ------------------------------------------------------------------------

TrpOutlineNodeCreator::~TrpOutlineNodeCreator() {
  // The entries may outlive their creator, so their back pointers are cleared here.
  for (TrpOutlineNode* node : pageNodeTargets_) node->SetNodeCreator(nullptr);
}

// A freed entry must vanish from both places the base class keeps it, or the next page end would
// use a dead pointer. The group creator extends this for its own two pointers.
void TrpOutlineNodeCreator::NodeDestroyed(TrpOutlineNode* Node) {
  std::erase(pageNodeTargets_, Node);
  if (Node == currentEntry_) currentEntry_ = nullptr;
}

// Null for the root creator, which ends the upward walk in OpenEntry.
TrpOutlineNodeCreator* TrpOutlineNodeCreator::ParentCreator() const {
  return dynamic_cast<TrpOutlineNodeCreator*>(Parent());
}

// Must come before an event can reach the creator: OpenEntry uses outline_ without a test, and
// PageNo gives 0 while mainReport_ is null.
void TrpOutlineNodeCreator::Setup(TrpCustomReport* MainReport, TrpRelative* Participant, TrpOutline* Outline) {
  mainReport_ = MainReport;
  participant_ = Participant;
  outline_ = Outline;
  // Either side hears of the other's end.
  if (participant_ != nullptr) AddNotify(participant_);
}

// Once the participant is forgotten, OpenEntry finds no settings and the entry starts active.
void TrpOutlineNodeCreator::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpRelative::Notify(Sender, Operation);
  if (Operation == 0 && Sender == participant_) participant_ = nullptr;
}

void TrpOutlineNodeCreator::SetCurrentEntry(TrpOutlineNode* Value) { currentEntry_ = Value; }

// Creators without a current entry are passed over when the parent is sought. With a report, an
// outer group and an inner group, where the outer group has no entry yet, the inner group's entry
// goes directly under the report's; with no entry anywhere above, it goes under the tree root.
TrpOutlineNode* TrpOutlineNodeCreator::OpenEntry(const std::string& Caption, TrpOutlineNodeType NodeType,
                                                 Integer PageReference) {
  TrpOutlineNode* parentEntry = outline_->TreeRoot();
  for (TrpOutlineNodeCreator* around = ParentCreator(); around != nullptr; around = around->ParentCreator()) {
    if (around->CurrentEntry() != nullptr) {
      parentEntry = around->CurrentEntry();
      break;
    }
  }
  TrpOutlineNode* node = TrpOutlineNode::Make(parentEntry, Caption, NodeType, PageReference);
  node->SetUnfinished(true);
  auto* participant = dynamic_cast<IrpOutlineParticipant*>(participant_);
  const TrpOutlineSettings* settings = participant != nullptr ? participant->GetOutlineSettings() : nullptr;
  // A participant without outline settings gets an active entry.
  node->SetActive(settings == nullptr || settings->CreateNode());
  currentEntry_ = node;
  // The handler is asked only about an entry still active. A refusal makes the entry inactive but
  // leaves it in the tree and current, so nested entries still find their parent; a refused page
  // entry, by contrast, is freed in AddPageNodes.
  if (node->Active()) {
    bool accept = true;
    outline_->DoOutlineNodeCreate(participant_, node, accept);
    node->SetActive(accept);
  }
  AddPageNodeTarget(node);
  return node;
}

void TrpOutlineNodeCreator::AddPageNodeTarget(TrpOutlineNode* Node) {
  // An entry listed twice would get two page entries at one page end.
  if (std::find(pageNodeTargets_.begin(), pageNodeTargets_.end(), Node) == pageNodeTargets_.end())
    pageNodeTargets_.push_back(Node);
  Node->SetNodeCreator(this);
}

// Gives the waiting entries their page entry for the page just ended. An entry still open is
// listed again by PageEnded, so a group running over pages 3 to 5 can get one entry for each of
// the three pages.
void TrpOutlineNodeCreator::AddPageNodes() {
  const auto* report = dynamic_cast<const TrpReport*>(mainReport_);
  const bool pageNodes = report != nullptr && report->OutlineSettings()->CreatePageNodes();
  const Integer pageNo = PageNo();
  // The list is emptied even when page entries are switched off, so nothing carries over to the
  // next page unless PageEnded puts it back.
  const std::vector<TrpOutlineNode*> targets = std::exchange(pageNodeTargets_, {});
  for (TrpOutlineNode* node : targets) {
    const bool childWaits = node->HasWaitingChild();
    node->SetNodeCreator(nullptr);
    // Where a child entry waits too, the page entry is left to the child rather than repeated at
    // both levels.
    if (!pageNodes || childWaits) continue;
    TrpOutlineNode* page =
        TrpOutlineNode::Make(node, LoadMessageText(kOutlineMessagePage) + " " + IntToStr(pageNo), ntPage, pageNo);
    bool accept = true;
    outline_->DoOutlineNodeCreate(participant_, page, accept);
    if (!accept) FreeObject(page);
    node->SettlePageEntries();
  }
}

// 0 without a main report; CreateReportNode raises the number to at least 1.
Integer TrpOutlineNodeCreator::PageNo() const {
  return mainReport_ != nullptr ? mainReport_->Engine()->AbsolutePageNo() : 0;
}

bool TrpOutlineNodeCreator::PageProcessed() const { return outline_ != nullptr && outline_->PageProcessed(); }

// --- TrpOutlineReportNodeCreator ------------------------------------------------------------------

TrpOutlineReportNodeCreator::TrpOutlineReportNodeCreator(TComponent* AOwner) : TrpOutlineNodeCreator(AOwner) {
  EventMask().set(kOutlineEventGenerationStart);
}

// For a sub report this is the report inside it, not the component itself. Attach listens to that
// report, and EventNotify compares the sender with it, so both must use this method.
TrpCustomReport* TrpOutlineReportNodeCreator::OwnReport() const {
  if (auto* subReport = dynamic_cast<TrpSubReport*>(NodeCreatorComponent())) return subReport->GetReport();
  return dynamic_cast<TrpCustomReport*>(NodeCreatorComponent());
}

void TrpOutlineReportNodeCreator::Attach() {
  if (TrpCustomReport* report = OwnReport()) report->AddEventNotify(this);
}

void TrpOutlineReportNodeCreator::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpOutlineNodeCreator::EventNotify(Sender, EventID, Params);
  // Events of other reports are let through without effect, before the checks that raise an error.
  if (EventID != kOutlineEventGenerationStart || Sender != OwnReport()) return;
  if (Outline() == nullptr) throw EOutlineError("TrpOutlineReportNodeCreator.EventNotify: Outline is nil");
  if (NodeCreatorComponent() == nullptr)
    throw EOutlineError("TrpOutlineReportNodeCreator.EventNotify: NodeCreatorComponent is nil");
  if (PageProcessed()) return;
  const auto* subReport = dynamic_cast<const TrpSubReport*>(NodeCreatorComponent());
  // The main report fails the cast and gets its entry; a sub report gets one only when it prints
  // as a section. Without one, entries of creators inside it go to the next outer entry.
  if (subReport == nullptr || subReport->PrintsAsSection()) CreateReportNode();
}

void TrpOutlineReportNodeCreator::CreateReportNode() {
  // A second start while the entry is open adds nothing.
  if (EntryOpen()) return;
  const auto* report = dynamic_cast<const TrpReport*>(NodeCreatorComponent());
  std::string caption = report != nullptr ? report->GetDescription() : static_cast<TrpChildReport*>(OwnReport())->GetDescription();
  // The caption ends before the first colon: "Orders: May" gives "Orders", and a description
  // without a colon is kept whole. One that begins with a colon comes out empty and takes the
  // message text.
  caption = caption.substr(0, caption.find(':'));
  if (caption.empty()) caption = LoadMessageText(kOutlineMessageMain);
  OpenEntry(caption, report != nullptr ? ntReport : ntSubReport, std::max<Integer>(PageNo(), 1));
}

void TrpOutlineReportNodeCreator::PageEnded() {
  const TrpCustomReport* report = OwnReport();
  // Closing comes before AddPageNodes, yet the entry still gets its last page entry, because it is
  // already in the target list; being closed, it is not listed again for another page.
  if (CurrentEntry() != nullptr && report != nullptr && report->Engine()->ReportComplete()) CloseEntry();
  AddPageNodes();
  if (EntryOpen()) AddPageNodeTarget(CurrentEntry());
}

// --- TrpOutlineGroupNodeCreator -------------------------------------------------------------------

TrpOutlineGroupNodeCreator::TrpOutlineGroupNodeCreator(TComponent* AOwner) : TrpOutlineNodeCreator(AOwner) {
  EventMask().set(kEventBandAfterGenerate);
  EventMask().set(kEventBandBeforeGenerate);
}

TrpGroup* TrpOutlineGroupNodeCreator::Group() const { return dynamic_cast<TrpGroup*>(NodeCreatorComponent()); }

// Listens to the header, the footer and the first detail band, leaving out those the group lacks.
// The detail band stands in for a header that does not show.
void TrpOutlineGroupNodeCreator::Attach() {
  TrpGroup* group = Group();
  if (group == nullptr) return;
  for (TrpBand* band : {group->HeaderBand(), group->FooterBand(),
                        group->Report() != nullptr ? group->Report()->GetBand(btDetail, 0) : nullptr})
    if (band != nullptr) band->AddEventNotify(this);
}

void TrpOutlineGroupNodeCreator::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpOutlineNodeCreator::EventNotify(Sender, EventID, Params);
  TrpGroup* group = Group();
  if (group == nullptr || PageProcessed()) return;
  if (EventID == kEventBandBeforeGenerate && Sender == group->HeaderBand()) {
    // Kept for the detail band's later event: a header of zero height or not visible opens no
    // entry, and the first detail band then does. Further detail bands change nothing, as
    // CreateGroupNode returns while an entry is open.
    headerShown_ = group->HeaderBand()->mmHeight() > 0 && group->HeaderBand()->Visible();
    if (headerShown_) CreateGroupNode();
  } else if (EventID == kEventBandBeforeGenerate && group->Report() != nullptr &&
             Sender == group->Report()->GetBand(btDetail, 0)) {
    if (!headerShown_) CreateGroupNode();
  } else if (EventID == kEventBandAfterGenerate && Sender == group->FooterBand()) {
    const auto* footer = dynamic_cast<const TrpCustomBand*>(group->FooterBand());
    // A footer that overflows has more to print, so the entry stays open until a footer generates
    // without overflow.
    if (footer == nullptr || !footer->GetOverFlow()) CloseEntry();
  }
}

void TrpOutlineGroupNodeCreator::CreateGroupNode() {
  if (EntryOpen()) return;
  // Read before OpenEntry replaces the current entry; DropMovedGroupNode goes back to it.
  priorEntry_ = CurrentEntry();
  TrpOutlineNode* node = OpenEntry(Group()->CurrentValue(), ntGroup, PageNo());
  if (firstEntryOnPage_ == nullptr) firstEntryOnPage_ = node;
}

bool TrpOutlineGroupNodeCreator::NestedGroupKeptTogether() const {
  std::vector<TrpOutlineNodeCreator*> nested;
  CollectCreators(const_cast<TrpOutlineGroupNodeCreator*>(this), nested);
  // The search starts after the first element, which is this creator itself.
  return std::any_of(nested.begin() + 1, nested.end(), [](TrpOutlineNodeCreator* Creator) {
    const auto* group = dynamic_cast<TrpOutlineGroupNodeCreator*>(Creator);
    return group != nullptr && group->Group() != nullptr && group->Group()->KeptTogether();
  });
}

// Takes back the entry of a kept-together group still open at the page end, so the group can get a
// new one on the page it moves to. If groups A and B closed on page 2 and C is still open, C's
// entry is freed and B's is current again. An entry that was first on the page stays, as does one
// with a kept-together group nested inside.
void TrpOutlineGroupNodeCreator::DropMovedGroupNode() {
  const TrpGroup* group = Group();
  if (!EntryOpen() || CurrentEntry() == firstEntryOnPage_ || group == nullptr || !group->KeepTogether() ||
      NestedGroupKeptTogether())
    return;
  TrpOutlineNode* prior = priorEntry_;
  // Freeing the entry tells this creator (it waits for page entries), which forgets it.
  FreeObject(CurrentEntry());
  SetCurrentEntry(prior);
}

void TrpOutlineGroupNodeCreator::PageEnded() {
  AddPageNodes();
  firstEntryOnPage_ = nullptr;
  if (EntryOpen()) {
    AddPageNodeTarget(CurrentEntry());
    // An entry that runs on counts as the first of the next page, so the next page end does not
    // drop it.
    firstEntryOnPage_ = CurrentEntry();
  }
}

// Both extra pointers are cleared before the base class forgets the entry, since the outline reads
// them when it collects the held entries.
void TrpOutlineGroupNodeCreator::NodeDestroyed(TrpOutlineNode* Node) {
  if (Node == firstEntryOnPage_) firstEntryOnPage_ = nullptr;
  if (Node == priorEntry_) priorEntry_ = nullptr;
  TrpOutlineNodeCreator::NodeDestroyed(Node);
}

// --- TrpOutline -----------------------------------------------------------------------------------

TrpOutline::TrpOutline(TComponent* AOwner) : TrpCustomOutline(AOwner) { ListenToPages(true); }

TrpOutline::~TrpOutline() {
  // Creators go before the tree because their destructor still writes to entries in it.
  FreeCreators();
  treeRoot_.reset();
}

// Switched off when Initialize gives up on an outline and on again by the next Initialize that
// builds one.
void TrpOutline::ListenToPages(bool Value) {
  for (Integer code : {kOutlineEventFirstPassEnd, kOutlineEventPageEnd, kOutlineEventPageStart})
    EventMask().set(static_cast<std::size_t>(code), Value);
}

void TrpOutline::FreeCreators() { rootCreator_.reset(); }

TrpCustomEngine* TrpOutline::Engine() const { return Report() != nullptr ? Report()->Engine() : nullptr; }

// Asks by page number: with page 3 done, pages 1 to 3 count as processed and page 4 does not.
// Before the first page end the answer is false, as it is without an engine.
bool TrpOutline::PageProcessed() const {
  const TrpCustomEngine* engine = Engine();
  return lastPageDone_ > 0 && engine != nullptr && lastPageDone_ >= engine->AbsolutePageNo();
}

void TrpOutline::Initialize() {
  if (Report() == nullptr) throw EOutlineError("TrpOutline.Initialize: Report is nil.");
  lastPageDone_ = 0;
  // The old creators go while the entries they point at still exist; the tree is replaced only
  // after that.
  FreeCreators();
  noOutlineEntry_ = nullptr;
  treeRoot_.reset(TrpOutlineNode::Make(nullptr, "", ntRoot, -1));
  // The outline is then a single placeholder entry, finished from the start. As rootCreator_ stays
  // null, page ends do nothing.
  if (HasUnexpandedDrillDown(Report())) {
    finished_ = true;
    noOutlineEntry_ = TrpOutlineNode::Make(treeRoot_.get(), kOutlineNoOutlineCaption, ntNoOutline, -1);
    noOutlineEntry_->SetUnfinished(true);
    ListenToPages(false);
    return;
  }
  finished_ = false;
  rootCreator_.reset(CreateNodeCreator(Report(), nullptr));
  ListenToPages(true);
}

// Builds the creator for a participant and, through recursion, those below it. The caller keeps
// only the root; nested creators are reached through their parent.
TrpOutlineNodeCreator* TrpOutline::CreateNodeCreator(TrpRelative* Participant, TrpOutlineNodeCreator* ParentCreator) {
  auto* participant = dynamic_cast<IrpOutlineParticipant*>(Participant);
  if (participant == nullptr)
    throw EOutlineError(
        "TrpOutline.CreateNodeCreator: The outline participant does not support the IrpOutlineParticipant "
        "interface.");
  const TClass creatorClass = participant->GetNodeCreatorClass();
  // A participant without a creator class ends the branch: its children are not visited either.
  if (creatorClass == nullptr) return nullptr;
  auto* creator = CreateInstance<TrpOutlineNodeCreator>(creatorClass, nullptr);
  // The root's participant is itself the main report; nested creators take the main report over
  // from their parent.
  creator->Setup(ParentCreator != nullptr ? ParentCreator->MainReport() : dynamic_cast<TrpCustomReport*>(Participant),
                 Participant, this);
  creator->SetParent(ParentCreator);
  creator->Attach();
  // A copy: the participant refills its list on every call.
  const std::vector<TrpRelative*> children = participant->GetChildParticipants();
  for (TrpRelative* child : children) CreateNodeCreator(child, creator);
  return creator;
}

// Needs the tree made by Initialize. The command belongs to the smart pointer until SetPage has
// returned, so an exception on the way deletes it.
void TrpOutline::AddOutlineDrawCommand() {
  TrpCustomEngine* engine = Engine();
  if (engine == nullptr) return;
  std::unique_ptr<TrpOutlineDrawCommand, TObjectDeleter> command(new TrpOutlineDrawCommand(nullptr));
  // Shares every entry that did not change since the previous page's copy.
  command->SetOutlineEntries(treeRoot_->ActiveCopy());
  command->SetCompleted(IsFinished());
  command->SetPage(engine->GetPage());
  command.release();
}

// Once true, the answer stays true until Initialize resets it; a complete report or a second pass
// makes it so.
bool TrpOutline::IsFinished() {
  if (!finished_) {
    const TrpCustomEngine* engine = Engine();
    finished_ = engine != nullptr && (engine->ReportComplete() || engine->SecondPass());
  }
  return finished_;
}

void TrpOutline::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomOutline::EventNotify(Sender, EventID, Params);
  // The last test makes a repeated page end for the same page harmless, which would otherwise add
  // its page entries twice.
  if (EventID != kOutlineEventPageEnd || Sender != Report() || rootCreator_ == nullptr || PageProcessed()) return;
  std::vector<TrpOutlineNodeCreator*> creators;
  CollectCreators(rootCreator_.get(), creators);
  // All moved groups are dropped before the first PageEnded, which would give their entries page
  // entries and reset the first-on-page mark the drop depends on.
  for (TrpOutlineNodeCreator* creator : creators)
    if (auto* group = dynamic_cast<TrpOutlineGroupNodeCreator*>(creator)) group->DropMovedGroupNode();
  for (TrpOutlineNodeCreator* creator : creators) creator->PageEnded();
  // The entries done with settle; those a creator still points at stay nodes (it may reopen one
  // as its current entry, or add entries under it).
  std::vector<const TrpOutlineNode*> held;
  for (TrpOutlineNodeCreator* creator : creators) {
    held.push_back(creator->CurrentEntry());
    if (const auto* group = dynamic_cast<const TrpOutlineGroupNodeCreator*>(creator)) {
      held.push_back(group->PriorEntry());
      held.push_back(group->FirstEntryOnPage());
    }
  }
  treeRoot_->SettleFinishedEntries(
      [&held](const TrpOutlineNode* Node) { return std::find(held.begin(), held.end(), Node) != held.end(); });
  // Set last, after the page's work is done; from here the creators ignore events until the engine
  // reaches a higher page number.
  lastPageDone_ = Engine()->AbsolutePageNo();
}

// --- start-up -------------------------------------------------------------------------------------

namespace {

// The classes in force before start-up, put back by FinalizeOutlineUnit.
TClass previousOutline = nullptr;
TClass previousReportNodeCreator = nullptr;
TClass previousGroupNodeCreator = nullptr;

void InitializeOutlineUnit() {
  RegisterClasses({TrpOutlineNode::StaticClass(), TrpOutlineDrawCommand::StaticClass()});
  previousOutline = SetOutlineClass(TrpOutline::StaticClass());
  previousReportNodeCreator = SetOutlineReportNodeCreatorClass(TrpOutlineReportNodeCreator::StaticClass());
  previousGroupNodeCreator = SetOutlineGroupNodeCreatorClass(TrpOutlineGroupNodeCreator::StaticClass());
}

void FinalizeOutlineUnit() {
  SetOutlineClass(previousOutline);
  SetOutlineReportNodeCreatorClass(previousReportNodeCreator);
  SetOutlineGroupNodeCreatorClass(previousGroupNodeCreator);
  UnRegisterClasses({TrpOutlineNode::StaticClass(), TrpOutlineDrawCommand::StaticClass()});
}

}  // namespace

const Unit rpOutlineUnit = {"rpOutline", InitializeOutlineUnit, FinalizeOutlineUnit};
